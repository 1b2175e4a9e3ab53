// What the data file holds of one payment (State), read by its code.
#include "ledgers/Payments.h"

#include <algorithm>
#include <map>
#include <vector>

#include "ledgers/PaymentDetails.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

using namespace detail;

namespace {

// The cheque whose document a receivable's text names by its code; 0 when none.
qint64 chequeNamedBy(const QString& text) {
    const PostingTexts::Parsed p = PostingTexts::parse(text);
    const bool namesCheque = p.kind == PostingTexts::Kind::PostDatedCheque ||
                             p.kind == PostingTexts::Kind::InstalmentCheque ||
                             p.kind == PostingTexts::Kind::CustomCheque;
    return namesCheque && p.cheque > 0 ? p.cheque : 0;
}

}  // namespace

qint64 State::missing() const {
    // An earlier version's payment counts only the money this program moved:
    // what that version had settled of it is in its order's figure, which
    // bounds what the windows bring in for the order (PaymentLinks).
    return std::max<qint64>(0, whole - (payable ? -inBooks : inBooks));
}

qint64 State::receivablesMissing() const {
    if (receivables == 0 || payable) return missing();
    // An earlier version's cheque or sale stands for its whole instalment as
    // typed since the upgrade, while its receivables may keep only the part
    // a settlement in part left them (its remainder apart, a payment of its
    // own): money its cheque or sale brought covers no raise on them.
    const qint64 standsFor = isEarlier && (cheque || sale)
                                 ? std::max(receivablesWhole, whole + typedSince)
                                 : receivablesWhole;
    return std::max<qint64>(0, standsFor - inBooks);
}

qint64 State::chequeStandsFor() const {
    if (receivables == 0 || payable) return -1;
    // An earlier version's cheque: what its receivables were typed over since
    // the upgrade is a raise owed or a write-off, as on a new file.
    if (isEarlier) return cheque ? std::max<qint64>(0, whole + typedSince) : -1;
    if (closingAsked < 0) return -1;
    // What the cheque was typed over with none of them open, as recorded: a
    // lowering takes back a raise, never what they stand for.
    if (chequeTypedOn) return receivablesWhole + std::max<qint64>(0, *chequeTypedOn);
    // Not recorded (never corrected since it was):
    // While a receivable is open it takes every change of the cheque, so
    // what they stand for is the cheque as typed over. Once all are settled
    // a raise of the cheque stays on the cheque: what it stands above both
    // what its closing wrote and its receivables.
    return receivablesWhole + std::max<qint64>(0, whole - std::max(receivablesWhole, closingAsked));
}

qint64 State::chequeMissing() const {
    const qint64 standsFor = chequeStandsFor();
    if (standsFor < 0) return missing();
    return std::max<qint64>(0, standsFor - inBooks);
}

qint64 State::saleMissing() const {
    // Before any of its receivables is settled the sale's own amount is what
    // comes in, or what they were raised to by hand.
    if (receivables == 0) return missing();
    // An earlier version's sale as typed since the upgrade: its own amount
    // with what its receivables were typed over by hand since.
    const qint64 typed = std::max<qint64>(0, whole + typedSince);
    if (openReceivables == receivables) {
        if (isEarlier) return std::max(missing(), std::max<qint64>(0, typed - inBooks));
        if (receivablesWhole == whole) return missing();
        // Typed over by hand: what settling them brings is what marking the
        // sale brings too.
        return receivablesMissing();
    }
    // An earlier version's settlement in part left its remainder apart, a
    // payment of its own: the sale lacks what its receivables did not settle.
    if (isEarlier)
        return std::min(std::max<qint64>(0, typed - inBooks),
                        std::max<qint64>(0, typed - receivablesPaid));
    // Receivables raised by hand above the sale: what the open ones ask as
    // typed is owed, as settling them would bring it in.
    if (receivablesWhole > whole) return std::min(receivablesMissing(), receivablesOpen);
    return std::min(missing(), receivablesOpen);
}

namespace {

// The columns a payment's record and its sides are read in: the record first
// (0, its code, order, kind, discount, earlier money, charge with interest and
// the three hand adjustments), then each side (1 a cheque, 2 a sale with its
// client, 3 a payable, 4 a receivable with its text: its code, amount and
// paid mark).
const char* const kSidesOfPayment =
    "SELECT 0, Codigo, CodOs, Tipo, Desconto, Anterior, ValorOS + IFNULL(Juros, 0), "
    "AjusteCheque, AjusteReceber, AjusteLivros FROM Pagamentos WHERE "
    "Codigo = ? "
    "UNION ALL SELECT 1, Codigo, Valor, Pago, NULL, NULL, NULL, NULL, NULL, NULL FROM "
    "Cheques WHERE CodPagamento = ? "
    "UNION ALL SELECT 2, Codigo, Valor, Pago, CodCliente, NULL, NULL, NULL, NULL, NULL FROM "
    "Fiados WHERE CodPagamento = ? "
    "UNION ALL SELECT 3, Codigo, Valor, Pago, NULL, NULL, NULL, NULL, NULL, NULL FROM "
    "ContasPagar WHERE CodPagamento = ? "
    "UNION ALL SELECT 4, Codigo, Valor, Pago, Descricao, NULL, NULL, NULL, NULL, NULL "
    "FROM ContasReceber WHERE CodPagamento = ?";

// The state from the rows `sides` reads in those columns and, for a payment
// the data file holds (`payment` above 0), its book and client-account rows.
State readState(Database& db, qint64 payment, const QString& sides, const QVariantList& params) {
    State s;
    s.payment = payment;
    // Three reads by the payment's code: its sides (and its order), its book
    // rows, its client-account rows.
    qint64 chequeCents = 0, saleCents = 0, payableCents = 0;
    // What its receivables stand for: each row as it stands (a settlement in
    // part keeps the part and writes the rest as a remainder, so the two
    // stand for the receivable whichever row the remainder came from), the
    // rows naming one cheque once, as their largest (copies of its one
    // document). Beside a copy of an earlier order's row this may pass what
    // the instalment asks: the order's figure bounds that money.
    std::map<qint64, qint64> largestOfCheque;  // the cheque's code: its largest row
    s.ok = db.forEachRow(sides, params, [&](const Database::RowReader& r) {
            const qint64 code = r.toInt64(1);
            // An amount that is no money counts as none (the windows refuse
            // to settle such a row).
            const qint64 cents = r.toInt64(0) == 0 ? 0 : storedCents(r.value(2)).value_or(0);
            const bool paid = !r.isNull(3) && r.toInt64(3) != 0;
            switch (r.toInt64(0)) {
                case 0:
                    s.order = r.toInt64(2);
                    s.kind = static_cast<Kind>(r.isNull(3) ? 0 : r.toInt64(3));
                    s.discount = r.isNull(4) ? 0 : PtBr::toCents(r.toDouble(4));
                    s.isEarlier = !r.isNull(5);
                    s.earlier = s.isEarlier ? std::max<qint64>(0, PtBr::toCents(r.toDouble(5))) : 0;
                    s.closingAsked =
                        r.isNull(6) ? -1
                                    : std::max<qint64>(0, PtBr::toCents(r.toDouble(6)) - s.discount);
                    if (!r.isNull(7)) s.chequeTypedOn = PtBr::toCents(r.toDouble(7));
                    s.typedSince = s.isEarlier && !r.isNull(8) ? PtBr::toCents(r.toDouble(8)) : 0;
                    s.booksTypedOver = r.isNull(9) ? 0 : PtBr::toCents(r.toDouble(9));
                    break;
                case 1:
                    if (!s.cheque) s.cheque = code, chequeCents = cents, s.chequeCleared = paid;
                    break;
                case 2:
                    if (!s.sale)
                        s.sale = code, saleCents = cents, s.salePaid = paid,
                        s.client = r.toInt64(4);
                    break;
                case 3:
                    if (!s.payable) s.payable = code, payableCents = cents;
                    break;
                default:
                    ++s.receivables;
                    if (const qint64 cheque = chequeNamedBy(r.text(4)))
                        largestOfCheque[cheque] = std::max(largestOfCheque[cheque], cents);
                    else
                        s.receivablesWhole += cents;
                    if (!paid) ++s.openReceivables, s.receivablesOpen += cents;
                    if (paid) s.receivablesPaid += cents;
            }
        });
    for (const auto& [cheque, cents] : largestOfCheque) s.receivablesWhole += cents;
    const qint64 receivableCents = s.receivablesWhole;
    // The rows that brought the money in, per book in order of entry: a
    // reversal takes back out all the book held of the payment, so the rows
    // before it no longer stand and the day named is that of a row after it
    // (every row's, when none stands).
    std::vector<BookRow> standing[3], moved[3];
    s.ok = s.ok &&
           (payment <= 0 ||
           db.forEachRow(
               QStringLiteral(
                   "SELECT 0, Data, Descricao, Entrada, Saida, Codigo FROM Caixa WHERE "
                   "CodPagamento = ? UNION ALL SELECT 1, Data, Descricao, Entrada, Saida, Codigo "
                   "FROM Banco1 WHERE CodPagamento = ? UNION ALL SELECT 2, Data, Descricao, "
                   "Entrada, Saida, Codigo FROM Banco2 WHERE CodPagamento = ? ORDER BY 1, 6"),
               {payment, payment, payment}, [&](const Database::RowReader& r) {
                   const int i = static_cast<int>(r.toInt64(0));
                   const qint64 in = r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3));
                   const qint64 out = r.isNull(4) ? 0 : PtBr::toCents(r.toDouble(4));
                   s.perBook[i] += in - out;
                   s.inBooks += in - out;
                   const bool moves = s.payable ? out > 0 : in > 0;
                   if (!moves) {
                       if ((s.payable ? in : out) > 0 && r.text(2).startsWith(kReversal))
                           standing[i].clear();
                       return;
                   }
                   const auto when = PtBr::fromDb(QVariant(r.text(1)));
                   const BookRow row{kBooks[i], when ? when->date() : QDate(), r.text(2)};
                   standing[i].push_back(row);
                   moved[i].push_back(row);
               }));
    const bool anyStanding = std::any_of(std::begin(standing), std::end(standing),
                                         [](const std::vector<BookRow>& b) { return !b.empty(); });
    for (int i = 0; i < 3; ++i)
        for (const BookRow& row : anyStanding ? standing[i] : moved[i]) {
            if (!s.perBookDate[i].isValid() || row.date > s.perBookDate[i])
                s.perBookDate[i] = row.date;
            if (!s.newest || row.date >= s.newest->date) s.newest = row;
        }
    s.ok =
        s.ok &&
        (payment <= 0 ||
        db.forEachRow(QStringLiteral("SELECT CodCliente, Entrada, Saida, Descricao FROM ContaFiado "
                                     "WHERE CodPagamento = ? ORDER BY Data, Codigo"),
                      {payment}, [&](const Database::RowReader& r) {
                          if (s.client == 0) s.client = r.toInt64(0);
                          const qint64 in = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                          const qint64 out = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
                          s.accountDebt += in - out;
                          if (in > 0 && !r.text(3).startsWith(kReversal)) s.accountDebited += in;
                      }));
    switch (s.kind) {
        case Kind::Cheque:
            // A cheque deleted (the client took it back) leaves its
            // receivables as the client's debt: they are what it stands for.
            s.whole = s.cheque ? chequeCents : receivableCents;
            break;
        case Kind::Sale:
            s.whole = saleCents;
            break;
        case Kind::Booklet:
        case Kind::Receivable:
            s.whole = receivableCents;
            break;
        case Kind::Payable:
            s.whole = payableCents;
            break;
        case Kind::Cash:
            s.whole = std::max<qint64>(0, s.inBooks);
            break;
        case Kind::Unknown:
            // A payment the upgrade has not given its kind yet: read from the
            // side it has.
            if (s.cheque)
                s.whole = chequeCents;
            else if (s.sale)
                s.whole = saleCents;
            else if (s.receivables)
                s.whole = receivableCents;
            else if (s.payable)
                s.whole = payableCents;
            else
                s.whole = std::max<qint64>(0, s.inBooks);
    }
    return s;
}

}  // namespace

State state(Database& db, qint64 payment) {
    if (payment <= 0) {
        State s;
        s.payment = payment;
        return s;
    }
    return readState(db, payment, QString::fromLatin1(kSidesOfPayment),
                     {payment, payment, payment, payment, payment});
}

State stateOfOwn(Database& db, Side side, qint64 codigo, qint64 order, Kind kind) {
    // The record as Payments::create writes it for the row alone (no
    // discount, charge nor adjustment), and the row as its only side.
    const QString row =
        side == Side::Cheque ? QStringLiteral("1, Codigo, Valor, Pago, NULL")
        : side == Side::Sale ? QStringLiteral("2, Codigo, Valor, Pago, CodCliente")
        : side == Side::Payable ? QStringLiteral("3, Codigo, Valor, Pago, NULL")
                                : QStringLiteral("4, Codigo, Valor, Pago, Descricao");
    return readState(
        db, 0,
        QStringLiteral("SELECT 0, 0, ?, ?, NULL, NULL, NULL, NULL, NULL, NULL UNION ALL SELECT "
                       "%1, NULL, NULL, NULL, NULL, NULL FROM %2 WHERE Codigo = ?")
            .arg(row, tableName(side)),
        {order > 0 ? order : 0, static_cast<int>(kind), codigo});
}

qint64 receivableInBooks(Database& db, qint64 receivable) {
    qint64 net = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT Entrada, Saida FROM Caixa WHERE CodReceber = ? UNION ALL "
                       "SELECT Entrada, Saida FROM Banco1 WHERE CodReceber = ? UNION ALL "
                       "SELECT Entrada, Saida FROM Banco2 WHERE CodReceber = ?"),
        {receivable, receivable, receivable}, [&](const Database::RowReader& r) {
            net += (r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0))) -
                   (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1)));
        });
    return ok ? net : -1;
}

}  // namespace Payments
