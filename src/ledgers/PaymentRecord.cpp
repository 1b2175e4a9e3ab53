// The payment's record (Pagamentos) and the links of its rows to it.
#include "ledgers/Payments.h"

#include <cmath>

#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

// Maps each Side to the table holding its rows; a value outside the four cases falls through to an
// empty QString.
QString tableName(Side side) {
    switch (side) {
        case Side::Cheque:
            return QStringLiteral("Cheques");
        case Side::Sale:
            return QStringLiteral("Fiados");
        case Side::Receivable:
            return QStringLiteral("ContasReceber");
        case Side::Payable:
            return QStringLiteral("ContasPagar");
    }
    return {};
}

// Inserts one Pagamentos row and returns what db.insert returns. An order of 0 or less is stored
// as NULL, and so are a discount or interest of 0 or less. The charge, closing total, closing item
// and consumables flag use -1 for "none": any negative value stores NULL. For example,
// chargedCents -1 with interestCents 500 leaves ValorOS, ValorOSPlano and JurosPlano all NULL,
// while Juros still gets 5.00.
qint64 create(Database& db, qint64 order, const QDate& date, Kind kind, qint64 discountCents,
              qint64 interestCents, qint64 chargedCents, qint64 closingTotalCents,
              qint64 closingItem, int closingCountedConsumables) {
    return db.insert(QStringLiteral("Pagamentos"),
                     {{QStringLiteral("CodOs"), order > 0 ? QVariant(order) : QVariant()},
                      {QStringLiteral("Data"), PtBr::toDbDate(date)},
                      {QStringLiteral("Tipo"), static_cast<int>(kind)},
                      {QStringLiteral("Desconto"),
                       discountCents > 0 ? QVariant(PtBr::fromCents(discountCents)) : QVariant()},
                      {QStringLiteral("Juros"),
                       interestCents > 0 ? QVariant(PtBr::fromCents(interestCents)) : QVariant()},
                      {QStringLiteral("ValorOS"),
                       chargedCents >= 0 ? QVariant(PtBr::fromCents(chargedCents)) : QVariant()},
                      // The plan's own figures, which a reclosing never changes.
                      {QStringLiteral("ValorOSPlano"),
                       chargedCents >= 0 ? QVariant(PtBr::fromCents(chargedCents)) : QVariant()},
                      {QStringLiteral("JurosPlano"), chargedCents >= 0 && interestCents > 0
                                                         ? QVariant(PtBr::fromCents(interestCents))
                                                         : QVariant()},
                      {QStringLiteral("TotalFechamento"),
                       closingTotalCents >= 0 ? QVariant(PtBr::fromCents(closingTotalCents))
                                              : QVariant()},
                      {QStringLiteral("ItemFechamento"),
                       closingItem >= 0 ? QVariant(closingItem) : QVariant()},
                      {QStringLiteral("MaterialFechamento"),
                       closingCountedConsumables >= 0 ? QVariant(closingCountedConsumables ? 1 : 0)
                                                      : QVariant()}});
}

// Reads the consumables flag from the order's newest payment that recorded one, newest meaning
// highest Codigo. ok must point to a bool. It is false when the read failed.
std::optional<bool> closingCountsConsumables(Database& db, qint64 order, bool* ok) {
    std::optional<bool> counts;
    *ok = db.forEachRow(QStringLiteral("SELECT MaterialFechamento FROM Pagamentos WHERE CodOs = ? "
                                       "AND MaterialFechamento IS NOT NULL ORDER BY Codigo DESC "
                                       "LIMIT 1"),
                        {order},
                        [&](const Database::RowReader& r) { counts = r.toInt64(0) != 0; });
    // On a failed read, any flag already seen is discarded, so nullopt can mean either no record
    // or a failure, and only ok tells which.
    return *ok ? counts : std::nullopt;
}

// Sets the side row's CodPagamento to payment. The table name is put into the SQL text itself, not
// passed as a bound parameter.
bool link(Database& db, Side side, qint64 codigo, qint64 payment) {
    return db.exec(
        QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(tableName(side)),
        {payment, codigo});
}

// Returns the payment linked to the side's row. A NULL CodPagamento reads as 0 through toLongLong.
qint64 of(Database& db, Side side, qint64 codigo) {
    return db
        .scalar(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Codigo = ?").arg(tableName(side)),
                {codigo})
        .toLongLong();
}

// Turns a stored amount into cents, giving nullopt for NULL, for non-numeric types such as a text
// "12,34", or for values outside range.
std::optional<qint64> storedCents(const QVariant& stored) {
    if (stored.isNull()) return std::nullopt;
    switch (stored.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            break;
        default:
            return std::nullopt;  // a text, a blob
    }
    const double v = stored.toDouble();
    // (Compared as a double first: an absurd value never reaches the
    // conversion to whole cents.)
    if (!std::isfinite(v) || v < 0 || v >= 1e9) return std::nullopt;
    const qint64 cents = PtBr::toCents(v);
    // The converted result is checked as well, against 100000000000, which is 1e9 in cents.
    if (cents < 0 || cents >= 100000000000LL) return std::nullopt;
    return cents;
}

}  // namespace Payments
