#include "ledgers/Payments.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

namespace {

constexpr Books::Book kBooks[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};

qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

const QString kReversal = QStringLiteral("ESTORNO: ");

// The consumables' kind (OSPecas.PSA), which the tab layout's total leaves
// out.
const char* const kMaterialKind = "K";

// The cheque whose document a receivable's text names by its code; 0 when none.
qint64 chequeNamedBy(const QString& text) {
    const PostingTexts::Parsed p = PostingTexts::parse(text);
    const bool namesCheque = p.kind == PostingTexts::Kind::PostDatedCheque ||
                             p.kind == PostingTexts::Kind::InstalmentCheque ||
                             p.kind == PostingTexts::Kind::CustomCheque;
    return namesCheque && p.cheque > 0 ? p.cheque : 0;
}

// What stays forgiven of the write-off of the `k`th payment of the order's
// payments as `w` took it: its charge not taken, and the share of the
// interest that went with it.
qint64 forgivenOf(const WriteOffs& w, size_t k) {
    if (w.charge[k] <= 0) return 0;
    return w.charge[k] - w.taken[k] + w.interest[k] -
           std::min(w.interest[k], PtBr::mulDivRound(w.taken[k], w.interest[k], w.charge[k]));
}


QString reversalText(const QString& text) {
    return (kReversal + text).left(PostingTexts::DescriptionMax);
}

}  // namespace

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

std::optional<bool> closingCountsConsumables(Database& db, qint64 order, bool* ok) {
    std::optional<bool> counts;
    *ok = db.forEachRow(QStringLiteral("SELECT MaterialFechamento FROM Pagamentos WHERE CodOs = ? "
                                       "AND MaterialFechamento IS NOT NULL ORDER BY Codigo DESC "
                                       "LIMIT 1"),
                        {order},
                        [&](const Database::RowReader& r) { counts = r.toInt64(0) != 0; });
    return *ok ? counts : std::nullopt;
}

bool link(Database& db, Side side, qint64 codigo, qint64 payment) {
    return db.exec(
        QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(tableName(side)),
        {payment, codigo});
}

qint64 of(Database& db, Side side, qint64 codigo) {
    return db
        .scalar(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Codigo = ?").arg(tableName(side)),
                {codigo})
        .toLongLong();
}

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
    if (cents < 0 || cents >= 100000000000LL) return std::nullopt;
    return cents;
}

State state(Database& db, qint64 payment) {
    State s;
    s.payment = payment;
    if (payment <= 0) return s;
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
    s.ok = db.forEachRow(
        QStringLiteral(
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
            "FROM ContasReceber WHERE CodPagamento = ?"),
        {payment, payment, payment, payment, payment}, [&](const Database::RowReader& r) {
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
               });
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
        db.forEachRow(QStringLiteral("SELECT CodCliente, Entrada, Saida, Descricao FROM ContaFiado "
                                     "WHERE CodPagamento = ? ORDER BY Data, Codigo"),
                      {payment}, [&](const Database::RowReader& r) {
                          if (s.client == 0) s.client = r.toInt64(0);
                          const qint64 in = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                          const qint64 out = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
                          s.accountDebt += in - out;
                          if (in > 0 && !r.text(3).startsWith(kReversal)) s.accountDebited += in;
                      });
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

namespace {
bool boundTheOthers(Database& db, const State& s);
bool raiseTheOthers(Database& db, const State& s, qint64 cents);
qint64 countedForOrder(Database& db, const State& s);
struct OverPrice {
    bool ok = true;
    // The order is closed for less than its payments settle: its price
    // bounds what its documents ask.
    bool applies = false;
    qint64 over = 0;
};
OverPrice overPrice(Database& db, qint64 order);
qint64 moveTheEarlier(Database& db, qint64 order, qint64 cents);

bool writeChequeTypedOn(Database& db, qint64 payment, qint64 cents) {
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteCheque = ? WHERE Codigo = ?"),
                   {PtBr::fromCents(cents), payment});
}

// What the cheque's raises typed by hand asked again of its order's price
// and the order's other documents gave up for it (Pagamentos.AjusteChequeOS),
// in cents; -1 when the read fails.
qint64 askedAgain(Database& db, qint64 payment) {
    qint64 cents = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT AjusteChequeOS FROM Pagamentos WHERE Codigo = ?"), {payment},
        [&](const Database::RowReader& r) {
            cents = r.isNull(0) ? 0 : std::max<qint64>(0, PtBr::toCents(r.toDouble(0)));
        });
    return ok ? cents : -1;
}
bool writeAskedAgain(Database& db, qint64 payment, qint64 cents) {
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteChequeOS = ? WHERE Codigo = ?"),
                   {cents > 0 ? QVariant(PtBr::fromCents(cents)) : QVariant(), payment});
}
// The payment's newest open receivable raised by `cents` (lowered, below 0).
bool shiftOpenReceivable(Database& db, qint64 payment, qint64 cents) {
    return db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ROUND(Valor * 100 + ?) / "
                                  "100.0 WHERE Codigo = (SELECT MAX(Codigo) FROM ContasReceber "
                                  "WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0)"),
                   {cents, payment});
}
}  // namespace

bool recordChequeTypedOver(Database& db, const State& before, qint64 delta) {
    // Only where clearing the cheque reads what its receivables stand for.
    const qint64 standsFor = before.chequeStandsFor();
    if (standsFor < 0 || before.payment <= 0 || before.isEarlier) return true;
    // The first correction records what the rows said the cheque stood
    // above its receivables until then.
    const qint64 was =
        before.chequeTypedOn ? *before.chequeTypedOn : standsFor - before.receivablesWhole;
    const qint64 now = was + (before.openReceivables == 0 ? delta : 0);
    if (!(before.chequeTypedOn && now == was) && !writeChequeTypedOn(db, before.payment, now))
        return false;
    if (delta == 0) return true;
    // One rule, whichever way the cheque was typed and whichever side takes
    // it (an open receivable, or the cheque once none is open): once a
    // reclosing charged less than the order's payments settle, the order's
    // price is fixed, and what the cheque counts of it (what came in, the
    // paper held and what it still asks, no more than its closing charged:
    // what it stands above that charge is owed on the cheque alone) is what
    // the order's other open documents do not ask. Raised, it asks again
    // part of what it let go: they fall by as much, as far as they are open;
    // what none of them can give is no part of what the order charges, so
    // the cheque does not ask it. Lowered, it gives that part up: they ask
    // it again, each no more than it still asks (stillAsks), so a cheque
    // typed up and back down leaves the order as it was.
    const qint64 kept = askedAgain(db, before.payment);
    if (kept < 0) return false;
    // With none of its receivables open, what its raises left unasked is
    // paper the cheque does not carry: it stands that much above its
    // receivables and what it carries (kept apart with what the others gave
    // up). It is measured as paper all the same: a raise after it fills the
    // room its closing's charge leaves above it, and a lowering takes it
    // first, as the paper it is.
    const bool noneOpen = before.openReceivables == 0;
    const qint64 unasked =
        noneOpen ? std::clamp<qint64>(before.whole - before.receivablesWhole -
                                          std::max<qint64>(0, was),
                                      0, kept)
                 : 0;
    const auto countedAsPaper = [&](State s, qint64 typedOn) {
        if (unasked > 0) s.chequeTypedOn = typedOn + unasked;
        return countedForOrder(db, s);
    };
    const qint64 counted = countedAsPaper(before, was);
    if (counted < 0) return false;
    const State after = state(db, before.payment);
    if (!after.ok) return false;
    const qint64 countedNow = countedAsPaper(after, now);
    if (countedNow < 0) return false;
    if (countedNow == counted) return true;
    const OverPrice typed = overPrice(db, after.order);
    if (!typed.ok) return false;
    // (Never reclosed for less: the order has no price that bounds its
    // documents, and a raise is owed, a lowering written off.)
    if (!typed.applies) return true;
    if (countedNow < counted) {
        // Typed back down, it first undoes what its raises asked again of
        // the price (kept apart on the payment): the documents that gave it
        // up ask it once more. A lowering beyond that is a write-off of the
        // cheque's own, which asks nothing of the others.
        // With none of its receivables open, the lowering comes first off
        // what the cheque carries of its raises within its closing's charge
        // beyond what the others gave up for them: the raise it asked on
        // its own. Typed straight to the lower figure it would have asked
        // that much less and left as much unasked, and the path the cheque
        // was typed along changes nothing it asks.
        const qint64 ownAsked =
            noneOpen ? std::max<qint64>(0, was -
                                               std::max<qint64>(0, before.whole -
                                                                       before.closingAsked) -
                                               (kept - unasked))
                     : 0;
        const qint64 given =
            std::min(std::max<qint64>(0, counted - countedNow - ownAsked), kept);
        if (given <= 0) return true;
        if (!writeAskedAgain(db, after.payment, kept - given)) return false;
        if (!raiseTheOthers(db, after, given)) return false;
        // The earlier version's documents of the order then, by what the
        // order still lacks of its price.
        const OverPrice raised = overPrice(db, after.order);
        if (!raised.ok) return false;
        const qint64 took = std::max<qint64>(0, raised.over - typed.over);
        const qint64 left = std::min(given - took, -raised.over);
        const qint64 moved = left > 0 ? moveTheEarlier(db, after.order, left) : 0;
        if (moved < 0) return false;
        // What none of them takes back is what the raise left unasked: its
        // open receivable asks it again, as before the raise; with none
        // open, the lowering came off the paper the cheque did not carry,
        // and it carries what it did (never more than that paper: the bank
        // pays no more than the cheque).
        const qint64 rest = given - took - moved;
        if (rest <= 0) return true;
        if (after.openReceivables > 0) return shiftOpenReceivable(db, after.payment, rest);
        const qint64 back = std::min(rest, unasked);
        return back <= 0 || writeChequeTypedOn(db, after.payment, now + back);
    }
    const qint64 asked = countedNow - counted;
    // The order's figures read as the cheque's paper counts (what its
    // raises left unasked among it), as `counted` is.
    const qint64 carried = countedForOrder(db, after);
    if (carried < 0) return false;
    const qint64 asPaper = countedNow - carried;
    // What the order's payments held and asked above its price before the
    // raise (money to give back): the raise adds nothing to it.
    const qint64 above = std::max<qint64>(0, typed.over + asPaper - asked);
    if (!boundTheOthers(db, after)) return false;
    const OverPrice bounded = overPrice(db, after.order);
    if (!bounded.ok) return false;
    qint64 beyond = std::clamp<qint64>(bounded.over + asPaper - above, 0, asked);
    qint64 lowered = 0;
    if (beyond > 0) {
        lowered = moveTheEarlier(db, after.order, -beyond);
        if (lowered < 0) return false;
        beyond -= lowered;
    }
    // What none of them gave up is left unasked only as far as the order's
    // other payments hold and ask above its price on their own: they have
    // paid the cheque's part of it, which the order would charge twice.
    // Where the price's money above it is the cheque's own, the raise is
    // owed on the cheque, as any raise typed by hand. What its raises left
    // unasked before is part of that already.
    beyond = std::clamp<qint64>(bounded.over + asPaper - lowered - countedNow - unasked, 0,
                                beyond);
    // What the others gave up is kept apart, for typing the cheque back
    // down to give it back to them; so is what the raise left unasked (its
    // open receivable left below the paper, or with none open, the paper
    // the cheque does not carry), which a lowering takes first. What the
    // raise filled of a price nothing asked (a write-off) is the cheque's
    // own: typed back down, it is written off again, never asked of another
    // document.
    const qint64 apart = (typed.over - bounded.over) + lowered + beyond;
    if (apart > 0 && !writeAskedAgain(db, after.payment, kept + apart)) return false;
    if (beyond <= 0) return true;
    // Not asked: its open receivable keeps that much less than the paper,
    // or the cheque carries that much less of the raise.
    if (after.openReceivables > 0)
        return shiftOpenReceivable(db, after.payment, -beyond);
    return writeChequeTypedOn(db, after.payment, now - beyond);
}

bool recordTypedOver(Database& db, qint64 payment, qint64 delta) {
    if (payment <= 0 || delta == 0) return true;
    return db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteReceber = (ROUND(IFNULL("
                                  "AjusteReceber, 0) * 100) + ?) / 100.0 WHERE Codigo = ? AND "
                                  "Anterior IS NOT NULL"),
                   {delta, payment});
}

Books::PostResult post(Database& db, qint64 payment, Books::Posting posting) {
    posting.codPagamento = payment;
    return Books::LancaNoLivro(db, posting);
}

namespace {
// What the client's account still holds owed for an earlier order: its rows
// of the order's earlier payments, and those of no payment whose text names
// the order. The earlier version credited a settlement under the settled
// row's text, so a remainder's or a copy's credit is in another payment of
// the order than the sale's debit; the order is the unit here too. -1 when
// the read fails.
qint64 earlierOrderOnAccount(Database& db, qint64 order, qint64 client) {
    qint64 owed = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT Entrada, Saida, Descricao, IFNULL(CodPagamento, 0), "
                       "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND "
                       "Anterior IS NOT NULL) FROM ContaFiado WHERE CodCliente = ?"),
        {order, client}, [&](const Database::RowReader& r) {
            const bool ofOrder = r.toInt64(4) != 0 ||
                                 (r.toInt64(3) == 0 && PostingTexts::parse(r.text(2)).order == order);
            if (!ofOrder) return;
            owed += (r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0))) -
                    (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1)));
        });
    return ok ? owed : -1;
}
}  // namespace

qint64 creditAccount(Database& db, qint64 payment, qint64 cents, const QDate& date,
                     const QString& description, const State* known) {
    const State s = known ? *known : state(db, payment);
    if (!s.ok) return -1;
    qint64 amount = std::min(cents, s.accountDebt);
    if (amount <= 0 || s.client <= 0) return 0;
    // An earlier order's payment credits no more than its order still owes
    // on the account: a credit never stands for money nobody paid.
    if (s.isEarlier && s.order > 0) {
        const qint64 owed = earlierOrderOnAccount(db, s.order, s.client);
        if (owed < 0) return -1;
        amount = std::min(amount, owed);
        if (amount <= 0) return 0;
    }
    QString text = description;
    if (text.isEmpty()) {
        text = PostingTexts::accountPayment(
            db.scalar(QStringLiteral("SELECT Descricao FROM ContaFiado WHERE CodPagamento = ? AND "
                                     "Entrada IS NOT NULL ORDER BY Codigo LIMIT 1"),
                      {payment})
                .toString());
    }
    Books::Posting p;
    p.book = Books::Book::ContaFiado;
    p.client = s.client;
    p.date = date;
    p.description = text.left(PostingTexts::DescriptionMax);
    p.cents = amount;
    p.direction = Books::Direction::Out;
    p.codPagamento = payment;
    return Books::LancaNoLivro(db, p).ok ? amount : -1;
}

bool trimAccountCredits(Database& db, qint64 payment) {
    qint64 over = 0;
    std::vector<std::pair<qint64, qint64>> credits;  // code, cents; newest first
    if (!db.forEachRow(QStringLiteral("SELECT Codigo, Entrada, Saida FROM ContaFiado WHERE "
                                      "CodPagamento = ? ORDER BY Data DESC, Codigo DESC"),
                       {payment}, [&](const Database::RowReader& r) {
                           const qint64 in = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                           const qint64 out = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
                           over += out - in;
                           if (out > 0) credits.push_back({r.toInt64(0), out});
                       }))
        return false;
    for (const auto& [code, out] : credits) {
        if (over <= 0) break;
        const qint64 cut = std::min(over, out);
        over -= cut;
        if (!db.exec(QStringLiteral("UPDATE ContaFiado SET Saida = ? WHERE Codigo = ?"),
                     {PtBr::fromCents(out - cut), code}))
            return false;
    }
    return true;
}

bool markSale(Database& db, qint64 sale, bool paid) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("UPDATE Fiados SET Pago = ? WHERE Codigo = ?"),
                 {paid ? 1 : 0, sale}))
        return false;
    // The order is paid when none of its sales is left unpaid.
    if (!db.exec(QStringLiteral(
                     "UPDATE OrdemServico SET Pago = NOT EXISTS (SELECT 1 FROM Fiados "
                     "WHERE Fiados.CodOs = OrdemServico.Codigo AND IFNULL(Fiados.Pago, 0) = 0) "
                     "WHERE Codigo = (SELECT CodOs FROM Fiados WHERE Codigo = ?) AND Codigo <> 0"),
                 {sale}))
        return false;
    return t.commit();
}

bool settle(Database& db, qint64 payment, const QDate& date, bool credit,
            const QString& description, const State* known) {
    Database::Transaction t(db);
    // (Marking the receivables paid changes nothing else a state holds.)
    const State s = known ? *known : state(db, payment);
    if (!s.ok) return false;
    if (s.openReceivables > 0 &&
        !db.exec(QStringLiteral("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE "
                                "CodPagamento = ? AND IFNULL(Pago, 0) = 0"),
                 {PtBr::toDbDate(date), payment}))
        return false;
    if (s.sale && !s.salePaid) {
        // An earlier version's sale whose money this program brought in and
        // took back out again stays open while it lacks more than its
        // receivables stand for: marking it would forgive what its order
        // still owes. (One whose receivable that version lowered and settled
        // is marked: a write-off stays written off.)
        bool mark = true;
        if (s.isEarlier) {
            const QVariant out = db.scalar(QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM Caixa WHERE CodPagamento = ?1 AND Saida > 0) + "
                "(SELECT COUNT(*) FROM Banco1 WHERE CodPagamento = ?1 AND Saida > 0) + "
                "(SELECT COUNT(*) FROM Banco2 WHERE CodPagamento = ?1 AND Saida > 0)"),
                {payment});
            if (!out.isValid()) return false;
            if (out.toLongLong() > 0) {
                const State after = state(db, payment);
                if (!after.ok) return false;
                mark = after.saleMissing() == 0;
            }
        }
        if (mark && !markSale(db, s.sale, true)) return false;
    }
    // An earlier version's sale credits the account no more than the sale:
    // a debit typed above it was no money received.
    const qint64 debt = s.isEarlier && s.sale ? std::min(s.accountDebt, s.whole) : s.accountDebt;
    if (credit && creditAccount(db, payment, debt, date, description, &s) < 0) return false;
    return t.commit();
}

namespace {

// What a closed order charges, from its stored total (`stored`): once a
// closing recorded whether its total counted the consumables, the order's
// lines counted so (a closed order's lines are those its last closing
// charged, whatever layout the window that wrote the stored total had);
// before that, the stored total, counting them when it is the lines' total
// with them (the alteration window wrote it in its layout).
struct OrderCharge {
    bool ok = true;
    qint64 total = 0;
    bool withConsumables = false;
};
OrderCharge orderCharge(Database& db, qint64 order, const OrderPayments& earlier, qint64 stored) {
    OrderCharge c;
    c.total = stored;
    c.withConsumables = stored != earlier.itemsCharged && stored == earlier.itemsEveryRow;
    const std::optional<bool> counts = closingCountsConsumables(db, order, &c.ok);
    // (The lines are read whenever a payment recorded its closing's lines,
    // as every closing that recorded the count did.)
    if (!c.ok || !counts ||
        std::none_of(earlier.payments.begin(), earlier.payments.end(),
                     [](const OrderPayments::Entry& e) { return e.closingItem >= 0; }))
        return c;
    c.withConsumables = *counts;
    c.total = *counts ? earlier.itemsEveryRow : earlier.itemsCharged;
    return c;
}

// Whether the interest the payments of an order closed for less than they
// settle carry is the price's already: a reclosing that charged less brought
// their interest down to the price the order then made (in proportion to
// what it still charges), and what they settle above the order is money paid
// for it, bearing no interest. Not for an earlier version's documents.
bool interestIsThePrices(const OrderPayments& earlier) {
    qint64 settles = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        if (e.earlier) return false;
        if (e.kind != Kind::Payable) settles += e.settles;
    }
    return settles == earlier.settled;
}

// What a payment counts for its order: the money received and the cheque
// held (`holds`), with what its documents still ask (`asks`), no more than
// what its closing charged (what it settles with its interest, less its
// discount) less what it holds. A raise typed by hand on a document still
// open is owed on it but pays for no item: it never makes the order's other
// payments ask less, nor the money held pay less.
struct Counted {
    qint64 holds = 0, asks = 0;
    qint64 total() const { return holds + asks; }
};
Counted counted(qint64 received, qint64 held, qint64 open, qint64 settles, qint64 interest,
                qint64 discount) {
    const qint64 asked = std::max<qint64>(0, settles + interest - discount);
    return {received + held, std::min(open, std::max<qint64>(0, asked - received - held))};
}
Counted counted(const OrderPayments::Entry& e) {
    return counted(e.received, e.held, e.open, e.settles, e.interest, e.discount);
}

// What the payment may still ask (stillAsks), with what the payments wrote
// off and the order leaves forgiven taken off it or not (`lessForgiven`).
qint64 asksOfThePrice(Database& db, const State& s, bool* ok, bool lessForgiven) {
    *ok = true;
    if (s.order <= 0 || s.isEarlier || s.payable) return -1;
    // A cheque whose receivables stand for the paper as given asks the
    // paper: the bank pays its whole amount whenever it is cleared, and what
    // a reclosing said to give back was worked with that paper counted as
    // paid, so un-clearing it with its reversal and clearing it again leaves
    // the books as they were.
    if (s.cheque && s.kind == Kind::Cheque && s.chequeStandsFor() >= s.whole) return -1;
    // Only a payment whose closing recorded what it charged for the order.
    bool charged = false;
    *ok = db.forEachRow(QStringLiteral("SELECT ValorOS FROM Pagamentos WHERE Codigo = ?"),
                        {s.payment},
                        [&](const Database::RowReader& r) { charged = !r.isNull(0); });
    if (!*ok || !charged) return -1;
    bool closed = false;
    qint64 total = 0;
    *ok = db.forEachRow(QStringLiteral("SELECT EmAberto, Valor FROM OrdemServico WHERE Codigo = ?"),
                        {s.order}, [&](const Database::RowReader& r) {
                            closed = !r.isNull(0) && r.toInt64(0) == 0;
                            total = storedCents(r.value(1)).value_or(0);
                        });
    if (!*ok || !closed) return -1;
    const OrderPayments earlier = orderPayments(db, s.order);
    const OrderCharge charge = orderCharge(db, s.order, earlier, total);
    if (!earlier.ok || !charge.ok) {
        *ok = false;
        return -1;
    }
    total = charge.total;
    if (total >= earlier.settled) return -1;
    qint64 others = 0, typedOn = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        if (e.payment != s.payment) {
            // Another payment counts what it holds and what its documents
            // still ask of what its closing charged: a raise typed on one of
            // them by hand is owed on that document alone.
            others += counted(e).total();
            continue;
        }
        // What was typed on its documents by hand above what its closing
        // charged is no part of the order's price, yet owed all the same: a
        // reversal never forgives it. What the other payments hold above the
        // price goes to it first, as to any part of what the order asks.
        typedOn = std::max<qint64>(
            0, std::max(s.whole, s.receivablesWhole) + s.discount - e.interest - e.settles);
    }
    // The price the reclosing charged and gave back on (priceOf): never the
    // interest the payments' rows carry, which a cheque held keeps as its
    // closing wrote it, since no reclosing lowers the client's paper.
    const qint64 price = priceOf(earlier, total);
    // What the payments wrote off and the reclosing left forgiven is never
    // asked again, as the money to give back counts it: a reopened document
    // asking it would leave it asked while the money above the price is
    // given back.
    const qint64 forgiven =
        lessForgiven ? writeOffs(earlier, total, charge.withConsumables).left : 0;
    return std::max<qint64>(0, price - forgiven - others + typedOn);
}

}  // namespace

qint64 stillAsks(Database& db, const State& s, bool* ok) {
    return asksOfThePrice(db, s, ok, true);
}

namespace {

// What the payments of the payment's order, which is closed, settle above
// what it now charges (0 when not above), with the payment's own figures
// among them (`mine`). What the order's other payments wrote off (typed down
// by hand and settled) they settle but never brought in: the part of it a
// reclosing's excess took is theirs, never this payment's to let go of; of
// it, only the part that is what they settle (the write-off's charge), its
// share of their interest being no part of what they settle. The
// part the reclosing left forgiven is let go of (stillAsks takes it off the
// price, as the money to give back counts it), so what they settle of it
// stands above the price as money to give back does, and bears no interest.
// `ok` false when a read fails; `above` -1 when the order is not closed or
// the payment is not among them.
struct SettledAbove {
    bool ok = true;
    qint64 above = -1;
    OrderPayments::Entry mine;
    // The payments' interest is the price's already (interestIsThePrices).
    bool repriced = false;
};
SettledAbove settledAbove(Database& db, const State& s) {
    SettledAbove out;
    if (s.order <= 0) return out;
    qint64 total = -1;
    out.ok = db.forEachRow(
        QStringLiteral("SELECT Valor FROM OrdemServico WHERE Codigo = ? AND EmAberto = 0"),
        {s.order},
        [&](const Database::RowReader& r) { total = storedCents(r.value(0)).value_or(-1); });
    if (!out.ok || total < 0) return out;
    const OrderPayments earlier = orderPayments(db, s.order);
    out.ok = earlier.ok;
    if (!out.ok) return out;
    const OrderCharge charge = orderCharge(db, s.order, earlier, total);
    out.ok = charge.ok;
    if (!out.ok) return out;
    total = charge.total;
    out.repriced = interestIsThePrices(earlier);
    const WriteOffs w = writeOffs(earlier, total, charge.withConsumables);
    qint64 othersWroteOff = 0;
    bool mine = false;
    for (size_t k = 0; k < earlier.payments.size(); ++k) {
        const OrderPayments::Entry& e = earlier.payments[k];
        if (e.payment != s.payment) {
            othersWroteOff +=
                w.charge[k] > 0 ? w.taken[k] : std::max<qint64>(0, e.writtenOff - forgivenOf(w, k));
            continue;
        }
        out.mine = e;
        mine = true;
    }
    if (mine) out.above = std::max<qint64>(0, earlier.settled - total - othersWroteOff);
    return out;
}

// The payment's reopened documents brought down to what it still asks, the
// newest first; a sale falls with them, its account debit in place.
bool boundToWhatItAsks(Database& db, qint64 payment) {
    const State s = state(db, payment);
    if (!s.ok) return false;
    // A cheque payment's receivables fall, never the cheque: the client's
    // paper stays as it was given.
    const bool chequeReceivables = s.kind == Kind::Cheque && s.receivables > 0;
    if (!chequeReceivables && (s.cheque || (s.kind != Kind::Sale && s.kind != Kind::Booklet &&
                                            s.kind != Kind::Receivable)))
        return true;
    bool ok = true;
    qint64 most = stillAsks(db, s, &ok);
    if (!ok) return false;
    if (most < 0) return true;
    // A booklet instalment, a receivable of its own or a sale on the account
    // lets go of its part of what the order's payments settle above the
    // order's charge with its own interest on that part, at its own rate, and
    // asks no more than that leaves: the price's interest was worked on the
    // payments as a reclosing cuts them, the newest first, whose rate a
    // reclosing may have changed (interest turned into what it settles), and
    // these documents carry this payment's interest. So what the payments
    // settle and carry meets what their documents ask to the cent. (A
    // cheque's payment keeps its charge: its receivables are bounded by the
    // price alone.)
    if ((s.kind == Kind::Booklet || s.kind == Kind::Receivable || s.kind == Kind::Sale) &&
        !s.cheque && most > 0) {
        const SettledAbove over = settledAbove(db, s);
        if (!over.ok) return false;
        const OrderPayments::Entry& e = over.mine;
        const qint64 above = std::min(over.above, e.settles);
        const qint64 typedOn = std::max<qint64>(
            0, std::max(s.whole, s.receivablesWhole) + s.discount - e.interest - e.settles);
        if (above > 0 && typedOn == 0) {
            // (Where the reclosing left the price's interest on the
            // payments, what they settle above the order bears none.)
            const qint64 interest =
                over.repriced
                    ? 0
                    : std::min(e.interest,
                               PtBr::mulDivRound(above, e.interest,
                                                 std::max<qint64>(1, e.settles - e.discount)));
            most = std::min(most, std::max<qint64>(0, e.settles + e.interest - e.discount -
                                                          above - interest));
        }
    }
    const qint64 asks = s.receivables > 0 ? s.receivablesOpen : (s.salePaid ? 0 : s.whole);
    const qint64 excess = asks - most;
    // (Receivables written off below what the payment still asks leave the
    // sale above it all the same: it falls too.)
    const bool saleAbove = s.sale && s.kind == Kind::Sale && s.whole > most;
    if (excess <= 0 && !saleAbove) return true;
    qint64 rest = excess;
    if (excess > 0 && s.receivables > 0 &&
        !db.forEachRow(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber WHERE "
                                      "CodPagamento = ? AND IFNULL(Pago, 0) = 0 ORDER BY Codigo "
                                      "DESC"),
                       {payment}, [&](const Database::RowReader& r) {
                           const qint64 cents = storedCents(r.value(1)).value_or(0);
                           const qint64 down = std::min(rest, cents);
                           if (down <= 0) return;
                           rest -= down;
                           const bool written =
                               cents - down > 0
                                   ? db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ? "
                                                            "WHERE Codigo = ?"),
                                             {PtBr::fromCents(cents - down), r.toInt64(0)})
                                   : db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = 0, "
                                                            "Pago = 1, DataPagto = Data WHERE "
                                                            "Codigo = ?"),
                                             {r.toInt64(0)});
                           if (!written) ok = false;
                       }))
        return false;
    if (!ok) return false;
    if (!s.sale || s.kind != Kind::Sale) return true;
    // The sale falls to what the payment still asks too: by the excess of
    // its receivables, or more when they stood below it (a write-off); when
    // they were raised by hand above it, by the excess beyond the raise only.
    const qint64 raised = std::max<qint64>(0, s.receivablesWhole - s.whole);
    const qint64 down = std::min(std::max(excess - raised, s.whole - most), s.whole);
    if (down <= 0) return true;
    if (!db.exec(QStringLiteral("UPDATE Fiados SET Valor = ? WHERE Codigo = ?"),
                 {PtBr::fromCents(s.whole - down), s.sale}))
        return false;
    qint64 debit = 0, was = 0;
    if (!db.forEachRow(QStringLiteral("SELECT Codigo, Entrada FROM ContaFiado WHERE CodPagamento = "
                                      "? AND Entrada > 0 AND Descricao NOT LIKE 'ESTORNO: %' "
                                      "ORDER BY Codigo DESC LIMIT 1"),
                       {payment}, [&](const Database::RowReader& r) {
                           debit = r.toInt64(0);
                           was = PtBr::toCents(r.toDouble(1));
                       }))
        return false;
    if (debit == 0 || s.client <= 0) return true;
    return db.exec(QStringLiteral("UPDATE ContaFiado SET Entrada = ? WHERE Codigo = ?"),
                   {PtBr::fromCents(std::max<qint64>(0, was - down)), debit}) &&
           trimAccountCredits(db, payment) &&
           Books::RecalculaSaldos(db, Books::Book::ContaFiado, s.client);
}

// What the payment's documents ask in all: its receivables, or its sale
// when that is more.
qint64 documentsOf(const State& s) {
    const qint64 receivables = s.receivablesOpen + s.receivablesPaid;
    return s.sale && s.kind == Kind::Sale ? std::max(receivables, s.whole) : receivables;
}

// What a payment's row says it settles of its order (`ValorOS`, -1 when
// Null) and the interest it carries (`Juros`, 0 when Null), in cents.
struct StoredCharge {
    bool ok = false;
    qint64 settles = -1;
    qint64 interest = 0;
};
StoredCharge storedCharge(Database& db, qint64 payment) {
    StoredCharge c;
    c.ok = db.forEachRow(QStringLiteral("SELECT ValorOS, Juros FROM Pagamentos WHERE Codigo = ?"),
                         {payment}, [&](const Database::RowReader& r) {
                             if (!r.isNull(0))
                                 c.settles = std::max<qint64>(0, PtBr::toCents(r.toDouble(0)));
                             c.interest = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                         });
    return c;
}

// The interest that goes with `cents` of a payment's documents at its
// plan's own rate (what its closing charged and the interest on it), or at
// the rate its row carries where the plan's figures were not kept; the same
// both ways, so a cheque typed up and back down leaves the row as it was.
qint64 interestAtPlanRate(const SettledAbove& over, qint64 payment, qint64 cents,
                          qint64 settles, qint64 interest, qint64 discount) {
    const bool plan = over.mine.payment == payment && over.mine.planSettles > 0;
    const qint64 charge = plan ? over.mine.planSettles : settles;
    const qint64 rate = plan ? over.mine.planInterest : interest;
    if (rate <= 0 || cents <= 0) return 0;
    return PtBr::mulDivRound(cents, rate, std::max<qint64>(1, charge + rate - discount));
}

// The payment's documents lowered by `cut` on reopening (brought down to
// what it still asks): what of its closing's charge neither came in nor is
// still asked is no longer settled. What it settles of the order
// (Pagamentos.ValorOS) falls by that part less the interest that goes with
// it, in proportion, as a reclosing's lowering takes it (to the cent: by what
// the order's payments settle above its charge where the documents came down
// by that with their interest), and its interest with it; so the order is
// never counted as paid by a payment that holds and asks nothing, and a
// later reclosing asks what is really left.
// A cheque's payment keeps what its closing charged: the cheque stays as
// given, and that charge is what tells a cheque raised by hand afterwards.
// `forARaise`: the documents came down because a cheque typed back up asks
// again part of what its write-off let go (boundTheOthers).
bool settleLess(Database& db, const State& now, qint64 cut, bool forARaise = false) {
    if (cut <= 0 || now.cheque) return true;
    const StoredCharge stored = storedCharge(db, now.payment);
    if (!stored.ok) return false;
    const qint64 settles = stored.settles, interest = std::max<qint64>(0, stored.interest);
    if (settles < 0) return true;
    const Account a = account(now, settles, interest);
    const qint64 asked = std::max<qint64>(0, settles + interest - now.discount);
    const qint64 gone = std::clamp<qint64>(asked - a.in - a.open - a.held, 0, cut);
    if (gone <= 0) return true;
    const Lowering l = lowering(gone, asked, std::min(interest, asked), 0, settles);
    qint64 drop = l.drop, interestCut = l.interestCut;
    // The documents came down by what the order's payments settle above its
    // charge with this payment's interest on it (boundToWhatItAsks): that
    // much goes from what it settles and the rest of the cut is interest,
    // rounded as the documents' cut was, which its share in proportion
    // meets to a cent. So what the payments settle and carry meets what
    // their documents ask to the cent.
    const SettledAbove over = settledAbove(db, now);
    if (!over.ok) return false;
    const qint64 above = std::min(over.above, settles);
    if (forARaise) {
        // The raised cheque asks again part of its write-off, its charge with
        // the interest that went with it: the documents that made room for
        // it give up as much of the order's price, their interest at their
        // plan's own rate. What the payments settle above the order here is
        // that write-off, never money that came in, so none of the cut goes
        // first bearing no interest: the sale's interest follows what it
        // still charges, and what the payments settle, less what stays
        // written off, is the order's price to the cent.
        interestCut = std::min(interest, interestAtPlanRate(over, now.payment, gone, settles,
                                                            interest, now.discount));
        drop = std::clamp<qint64>(gone - interestCut, 0, settles);
    } else if (above > 0 && over.repriced) {
        // The reclosing left the price's interest on the payments: what they
        // settle above the order goes first, bearing none, though it take
        // what this payment settles below its discount (the interest the
        // reclosing took off was turned into what the payments settle, so
        // taking it here again would leave the order settled above the same
        // order's whose money never came in, and a line added later asked
        // less); the rest of the cut takes its interest in proportion, all
        // of it once the whole charge is gone.
        const qint64 first = std::min(gone, above);
        const Lowering rest = lowering(gone - first, asked - first, std::min(interest, asked), 0,
                                       settles - first);
        drop = first + rest.drop;
        interestCut = rest.interestCut;
    } else if (above > 0 && gone >= above && gone - above <= std::min(interest, asked) &&
        std::abs(gone - above - l.interestCut) <= 1) {
        drop = above;
        interestCut = gone - above;
    }
    if (drop <= 0 && interestCut <= 0) return true;
    const qint64 left = interest - interestCut;
    return db.exec(QStringLiteral("UPDATE Pagamentos SET Juros = ?, ValorOS = ? WHERE Codigo = ?"),
                   {left > 0 ? QVariant(PtBr::fromCents(left)) : QVariant(),
                    PtBr::fromCents(settles - drop), now.payment});
}

// The client's account debited back `cents` of the payment's credits
// ("ESTORNO: " and the text of its newest credit).
bool debitBack(Database& db, qint64 payment, qint64 client, qint64 cents, const QDate& date) {
    const QString text =
        db.scalar(QStringLiteral("SELECT Descricao FROM ContaFiado WHERE CodPagamento = ? AND "
                                 "Saida IS NOT NULL ORDER BY Data DESC, Codigo DESC LIMIT 1"),
                  {payment})
            .toString();
    Books::Posting p;
    p.book = Books::Book::ContaFiado;
    p.client = client;
    p.date = date;
    p.description = reversalText(text);
    p.cents = cents;
    p.direction = Books::Direction::In;
    p.codPagamento = payment;
    return Books::LancaNoLivro(db, p).ok;
}

// What the payment counts for its order as the order's other payments read
// it (stillAsks): what came in for it and the cheque held, with what its
// documents still ask, all of it no more than its closing charged. -1 when a
// read fails; 0 for a payment whose closing recorded no charge.
qint64 countedForOrder(Database& db, const State& s) {
    const StoredCharge stored = storedCharge(db, s.payment);
    if (!stored.ok) return -1;
    const qint64 charged = stored.settles, interest = std::max<qint64>(0, stored.interest);
    if (charged < 0) return 0;
    const Account a = account(s, charged, interest);
    return counted(a.received, a.held, a.open, charged, interest, s.discount).total();
}

// What the order's payments hold and still ask (each no more than its
// closing charged) above the price it makes (below 0: below it). Applies only to an order closed for less than its
// payments settle: before that it has no price but its total, and nothing
// bounds its documents.
OverPrice overPrice(Database& db, qint64 order) {
    OverPrice out;
    if (order <= 0) return out;
    bool closed = false;
    qint64 total = 0;
    out.ok =
        db.forEachRow(QStringLiteral("SELECT EmAberto, Valor FROM OrdemServico WHERE Codigo = ?"),
                      {order}, [&](const Database::RowReader& r) {
                          closed = !r.isNull(0) && r.toInt64(0) == 0;
                          total = storedCents(r.value(1)).value_or(0);
                      });
    if (!out.ok || !closed) return out;
    const OrderPayments earlier = orderPayments(db, order);
    const OrderCharge charge = orderCharge(db, order, earlier, total);
    out.ok = earlier.ok && charge.ok;
    total = charge.total;
    if (!out.ok || total >= earlier.settled) return out;
    // The price the reclosing charged and gave back on (priceOf): never the
    // interest the payments' rows carry, which a cheque held keeps as its
    // closing wrote it, since no reclosing lowers the client's paper.
    const qint64 price = priceOf(earlier, total);
    qint64 counts = 0;
    for (const OrderPayments::Entry& e : earlier.payments) counts += counted(e).total();
    out.applies = true;
    out.over = counts - price;
    return out;
}

// The open receivables of the order's earlier version's documents (of no
// cheque nor sale, whose paper and account debit stay as they are) moved by
// `cents`: lowered (below 0), the newest first, a receivable lowered to
// nothing paid; or raised, the newest still open taking it. The order's
// figure (OSAnteriores.Devido) follows them, as a reclosing's lowering
// takes it: they owe that much less, or more. What was moved (never below
// 0), or -1 when a read or a write fails.
qint64 moveTheEarlier(Database& db, qint64 order, qint64 cents) {
    if (order <= 0 || cents == 0) return 0;
    std::vector<qint64> earlier;
    if (!db.forEachRow(QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND Anterior "
                                      "IS NOT NULL ORDER BY Codigo DESC"),
                       {order},
                       [&](const Database::RowReader& r) { earlier.push_back(r.toInt64(0)); }))
        return -1;
    const qint64 wanted = std::abs(cents);
    qint64 rest = wanted;
    for (const qint64 payment : earlier) {
        if (rest <= 0) break;
        const State p = state(db, payment);
        if (!p.ok) return -1;
        if (p.cheque || p.sale || p.openReceivables == 0) continue;
        std::vector<std::pair<qint64, qint64>> open;  // code, cents; the newest first
        if (!db.forEachRow(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber WHERE "
                                          "CodPagamento = ? AND IFNULL(Pago, 0) = 0 ORDER BY "
                                          "Codigo DESC"),
                           {payment}, [&](const Database::RowReader& r) {
                               open.push_back({r.toInt64(0), storedCents(r.value(1)).value_or(0)});
                           }))
            return -1;
        for (const auto& [code, was] : open) {
            if (rest <= 0) break;
            const qint64 by = cents > 0 ? rest : std::min(rest, was);
            if (by <= 0) continue;
            rest -= by;
            const bool written =
                cents > 0 || was - by > 0
                    ? db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?"),
                              {PtBr::fromCents(cents > 0 ? was + by : was - by), code})
                    : db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = 0, Pago = 1, "
                                             "DataPagto = Data WHERE Codigo = ?"),
                              {code});
            if (!written) return -1;
        }
    }
    const qint64 moved = wanted - rest;
    if (moved > 0 &&
        !db.exec(QStringLiteral("UPDATE OSAnteriores SET Devido = MAX(0, ROUND(IFNULL(Devido, 0) * "
                                "100) + ?) / 100.0 WHERE CodOs = ?"),
                 {cents > 0 ? moved : -moved, order}))
        return -1;
    return moved;
}

// The order's payments but `s`'s own, of this program's, with their open
// documents brought down to what each still asks, the newest first (as a
// reclosing cuts them), and what they settle with them (settleLess).
bool boundTheOthers(Database& db, const State& s) {
    if (s.order <= 0) return true;
    std::vector<qint64> others;
    if (!db.forEachRow(QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND Codigo "
                                      "<> ? AND Anterior IS NULL ORDER BY Codigo DESC"),
                       {s.order, s.payment},
                       [&](const Database::RowReader& r) { others.push_back(r.toInt64(0)); }))
        return false;
    for (const qint64 payment : others) {
        const State before = state(db, payment);
        if (!before.ok || !boundToWhatItAsks(db, payment)) return false;
        const State now = state(db, payment);
        if (!now.ok || !settleLess(db, now, documentsOf(before) - documentsOf(now), true))
            return false;
    }
    return true;
}

// The order's payments but `s`'s own, of this program's, with their open
// documents raised back by `cents` in all, the newest first, each to no more
// than the price leaves it (stillAsks before what stays forgiven is taken
// off): the way back of boundTheOthers, as the
// paper held that brought them down is given up. Every open side goes up
// alike (a receivable, the sale with its account debit) and what the
// payment settles with them, its interest at its plan's rate, as the
// raise took it (settleLess).
bool raiseTheOthers(Database& db, const State& s, qint64 cents) {
    if (s.order <= 0 || cents <= 0) return true;
    std::vector<qint64> others;
    if (!db.forEachRow(QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? AND Codigo "
                                      "<> ? AND Anterior IS NULL ORDER BY Codigo DESC"),
                       {s.order, s.payment},
                       [&](const Database::RowReader& r) { others.push_back(r.toInt64(0)); }))
        return false;
    qint64 rest = cents;
    for (const qint64 payment : others) {
        if (rest <= 0) break;
        const State p = state(db, payment);
        if (!p.ok) return false;
        // The documents boundToWhatItAsks brings down, still open.
        const bool chequeReceivables = p.kind == Kind::Cheque && p.receivables > 0;
        if (!chequeReceivables && (p.cheque || (p.kind != Kind::Sale && p.kind != Kind::Booklet &&
                                                p.kind != Kind::Receivable)))
            continue;
        if (p.receivables > 0 ? p.openReceivables == 0 : !p.sale || p.salePaid) continue;
        // Each to no more than the price leaves it, what the payments wrote
        // off counted in: while this raise-back is under way, what they
        // settle still stands as the raise lowered it, so the excess read now
        // falls short of the write-off the cheque gives up again and would
        // leave part of it as forgiven, which the raise-back is putting back
        // where it stood (no more than the raise took: `cents`).
        bool ok = true;
        const qint64 most = asksOfThePrice(db, p, &ok, false);
        if (!ok) return false;
        const qint64 asks = p.receivables > 0 ? p.receivablesOpen : p.whole;
        const qint64 up = std::min(rest, most - asks);
        if (most < 0 || up <= 0) continue;
        rest -= up;
        if (p.receivables > 0 && !shiftOpenReceivable(db, payment, up)) return false;
        if (p.sale && p.kind == Kind::Sale) {
            if (!db.exec(QStringLiteral("UPDATE Fiados SET Valor = ? WHERE Codigo = ?"),
                         {PtBr::fromCents(p.whole + up), p.sale}) ||
                !db.exec(QStringLiteral("UPDATE ContaFiado SET Entrada = ROUND(Entrada * 100 + "
                                        "?) / 100.0 WHERE Codigo = (SELECT MAX(Codigo) FROM "
                                        "ContaFiado WHERE CodPagamento = ? AND Entrada IS NOT "
                                        "NULL AND Descricao NOT LIKE 'ESTORNO: %')"),
                         {up, payment}) ||
                (p.client > 0 && !Books::RecalculaSaldos(db, Books::Book::ContaFiado, p.client)))
                return false;
        }
        // A cheque's payment keeps what its closing charged (settleLess).
        if (p.cheque) continue;
        const StoredCharge stored = storedCharge(db, payment);
        if (!stored.ok) return false;
        const qint64 settles = stored.settles, interest = stored.interest;
        if (settles < 0) continue;
        const SettledAbove over = settledAbove(db, p);
        if (!over.ok) return false;
        // (Its interest back as the raise took it: at the plan's rate.)
        const qint64 interestUp = std::min(
            up, interestAtPlanRate(over, payment, up, settles, interest, p.discount));
        if (!db.exec(QStringLiteral("UPDATE Pagamentos SET Juros = ?, ValorOS = ? WHERE Codigo = ?"),
                     {interest + interestUp > 0 ? QVariant(PtBr::fromCents(interest + interestUp))
                                                : QVariant(),
                      PtBr::fromCents(settles + up - interestUp), payment}))
            return false;
    }
    return true;
}

}  // namespace

bool reopen(Database& db, qint64 payment, const QDate& date) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("UPDATE ContasReceber SET Pago = 0, DataPagto = NULL WHERE "
                                "CodPagamento = ?"),
                 {payment}))
        return false;
    // What a hand edit took out of the books belonged to the settlement or
    // marking being undone: its documents open again and ask it whole, so a
    // later settlement or marking (posted or not) is measured afresh.
    if (!db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteLivros = NULL WHERE Codigo = ? AND "
                                "AjusteLivros IS NOT NULL"),
                 {payment}))
        return false;
    const State s = state(db, payment);
    if (!s.ok) return false;
    if (s.sale && s.salePaid && !markSale(db, s.sale, false)) return false;
    // The account's credits of the payment beyond the money it still has in
    // the books (a marking with no posting, a settlement whose money a
    // reversal took out) go with the marking or settlement they came from.
    // An earlier version's payment counts the money its documents had
    // settled by the upgrade as in the books: the credits that version wrote
    // for it stay.
    const qint64 credited = s.accountDebited - s.accountDebt;
    const qint64 over = credited - std::max<qint64>(0, s.inBooks + s.earlier);
    if (over > 0 && s.client > 0 &&
        !debitBack(db, payment, s.client, over, date))
        return false;
    // An earlier version's documents reopen as they stand: what they asked
    // when they were settled, never an amount from before a hand edit.
    if (s.isEarlier) return t.commit();
    if (!boundToWhatItAsks(db, payment)) return false;
    // Read again: the bound may have lowered the sale with its receivables,
    // and what they then stand for is the sale as it now stands.
    const State now = state(db, payment);
    if (!now.ok) return false;
    if (!settleLess(db, now, documentsOf(s) - documentsOf(now))) return false;
    // A cheque or sale whose amount was raised after its receivable was
    // settled: the reopened receivables stand for the whole of it again, so
    // the open amounts and the books stay in step. Receivables that add up to
    // more were typed over by the operator, and stand as typed: what the
    // settling dialogs showed and the counter took in is what reopens. A
    // cheque's receivables typed down by hand stand as typed too: only what
    // the cheque was raised by after they were settled comes back on them.
    if ((now.cheque || now.sale) && now.receivables > 0) {
        const qint64 standsFor = now.chequeStandsFor();
        const qint64 target = now.cheque && standsFor >= 0 ? standsFor : now.whole;
        const QVariant total =
            db.scalar(QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                                     "CodPagamento = ?"),
                      {payment});
        if (!total.isValid()) return false;  // a failed read: nothing is kept
        const qint64 sum = PtBr::toCents(total.toDouble());
        if (sum < target) {
            const auto newest = db.rows(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber "
                                                       "WHERE CodPagamento = ? ORDER BY Codigo "
                                                       "DESC LIMIT 1"),
                                        {payment});
            if (newest.empty()) return false;
            const qint64 rest = centsOf(newest.front().value(1)) + target - sum;
            if (rest >= 0 && !db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ? WHERE "
                                                     "Codigo = ?"),
                                      {PtBr::fromCents(rest), newest.front().value(0)}))
                return false;
            // The cheque's recorded raise is now the receivable's: it is not
            // asked twice.
            if (rest >= 0 && now.cheque && standsFor >= 0 && now.chequeTypedOn &&
                *now.chequeTypedOn > 0 &&
                !db.exec(QStringLiteral("UPDATE Pagamentos SET AjusteCheque = ? WHERE Codigo = ?"),
                         {PtBr::fromCents(std::max<qint64>(0, *now.chequeTypedOn - (target - sum))),
                          payment}))
                return false;
        }
    }
    return t.commit();
}

bool reverse(Database& db, qint64 payment, const QDate& date) {
    Database::Transaction t(db);
    const State s = state(db, payment);
    if (!s.ok) return false;
    // The money in each book, per receivable whose settlement brought it in
    // (0: money of no receivable, a cheque's clearing or a sale's marking),
    // so each reversing row takes out one receivable's money and carries it:
    // a reversed part no longer counts as that receivable's money in a book.
    // Grouped by the order the rows carry too (0: none): each reversing row
    // carries the order of the rows it reverses, so a sum by order nets to
    // what stands, whatever order the payment itself names.
    std::map<std::tuple<int, qint64, qint64>, qint64> net;
    const bool read = db.forEachRow(
        QStringLiteral("SELECT 0, CodReceber, Entrada, Saida, CodOs FROM Caixa WHERE "
                       "CodPagamento = ? UNION ALL SELECT 1, CodReceber, Entrada, Saida, CodOs "
                       "FROM Banco1 WHERE CodPagamento = ? UNION ALL SELECT 2, CodReceber, "
                       "Entrada, Saida, CodOs FROM Banco2 WHERE CodPagamento = ?"),
        {payment, payment, payment}, [&](const Database::RowReader& r) {
            const qint64 in = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
            const qint64 out = r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3));
            net[{static_cast<int>(r.toInt64(0)), r.isNull(1) ? 0 : r.toInt64(1),
                 r.isNull(4) ? 0 : r.toInt64(4)}] += in - out;
        });
    if (!read) return false;
    for (const auto& [key, cents] : net) {
        if (cents == 0) continue;
        const auto [i, receivable, order] = key;
        const QString text =
            db.scalar(QStringLiteral("SELECT Descricao FROM %1 WHERE CodPagamento = ? AND "
                                     "Descricao NOT LIKE 'ESTORNO: %' ORDER BY Data DESC, "
                                     "Codigo DESC LIMIT 1")
                          .arg(Books::tableName(kBooks[i])),
                      {payment})
                .toString();
        Books::Posting p;
        p.book = kBooks[i];
        p.date = date;
        p.description = reversalText(text);
        p.cents = std::abs(cents);
        p.direction = cents > 0 ? Books::Direction::Out : Books::Direction::In;
        if (order > 0) p.codOs = order;
        p.codReceber = receivable;
        if (!post(db, payment, p).ok) return false;
    }
    const qint64 credited = s.accountDebited - s.accountDebt;
    if (credited > 0 && s.client > 0) {
        if (!debitBack(db, payment, s.client, credited, date)) return false;
    }
    return t.commit();
}

OrderMoney orderInBooks(Database& db, qint64 order) {
    OrderMoney out;
    if (order <= 0) return out;
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
    // The order's number written in any width is in a text that names it;
    // the parser then reads it whole.
    const QString pattern = QLatin1Char('%') + QString::number(order) + QLatin1Char('%');
    for (int i = 0; i < 3; ++i) {
        const bool ok = db.forEachRow(
            QStringLiteral("SELECT b.Data, b.Descricao, b.Entrada, b.Saida, b.CodOs, p.CodOs "
                           "FROM %1 b LEFT JOIN Pagamentos p ON p.Codigo = b.CodPagamento "
                           "WHERE p.CodOs = ? OR b.CodOs = ? OR b.Descricao LIKE ?")
                .arg(Books::tableName(books[i])),
            {order, order, pattern}, [&](const Database::RowReader& r) {
                qint64 owner = r.toInt64(5);
                if (owner <= 0) owner = r.toInt64(4);
                if (owner <= 0) owner = PostingTexts::orderNumber(r.text(1));
                if (owner != order) return;
                const qint64 in = PtBr::toCents(r.toDouble(2));
                out.perBook[i] += in - PtBr::toCents(r.toDouble(3));
                if (in > 0) {
                    const auto when = PtBr::fromDb(QVariant(r.text(0)));
                    if (when && (!out.perBookDate[i].isValid() || when->date() > out.perBookDate[i]))
                        out.perBookDate[i] = when->date();
                }
            });
        if (!ok) {
            out.ok = false;
            return out;
        }
    }
    return out;
}

OrderPayments orderPayments(Database& db, qint64 order) {
    OrderPayments out;
    if (order <= 0) return out;
    // An order closed for the first time has none: one read by the order.
    bool any = false;
    out.ok = db.forEachRow(QStringLiteral("SELECT 1 FROM Pagamentos WHERE CodOs = ? LIMIT 1"),
                           {order}, [&](const Database::RowReader&) { any = true; });
    if (!out.ok || !any) return out;
    // The fingerprint first: one read of every row the order's payments own,
    // in a fixed order. The running balances are left out, since a posting of
    // another payment moves them.
    const QString mine =
        QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?1)");
    QString sql = QStringLiteral(
        "SELECT 'P', Codigo, Codigo, Tipo, Desconto, Juros, ValorOS, ValorOSPlano, JurosPlano, "
        "TotalFechamento, ItemFechamento, AjustePago FROM Pagamentos WHERE CodOs = ?1");
    for (const char* t : {"Cheques", "Fiados", "ContasReceber", "ContasPagar"})
        sql += QStringLiteral(
                   " UNION ALL SELECT '%1', Codigo, CodPagamento, Valor, Pago, NULL, "
                   "NULL, NULL, NULL, NULL, NULL, NULL FROM %1 WHERE ")
                   .arg(QLatin1String(t)) +
               mine;
    for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
        sql += QStringLiteral(
                   " UNION ALL SELECT '%1', Codigo, CodPagamento, Entrada, Saida, "
                   "Data, CodReceber, NULL, NULL, NULL, NULL, NULL FROM %1 WHERE ")
                   .arg(QLatin1String(t)) +
               mine;
    // ContaFiado has no CodReceber: its column reads Null.
    sql.replace(QStringLiteral("Data, CodReceber, NULL, NULL, NULL, NULL, NULL FROM ContaFiado"),
                QStringLiteral("Data, NULL, NULL, NULL, NULL, NULL, NULL FROM ContaFiado"));
    sql += QStringLiteral(" ORDER BY 1, 2");
    // Each payment with its interest and, when its closing recorded it, what
    // it settles of the order (-1: not recorded, a payment of an earlier
    // version, read from its documents); and the two as the closing that made
    // it wrote them (a payment written before they were kept: as they stand);
    // and what money held above the price paid of its raise typed by hand
    // (Pagamentos.AjustePago).
    struct Read {
        qint64 code, interest, charged, planInterest, planCharged, closingTotal, closingItem,
            paidARaise;
    };
    std::vector<Read> codes;
    out.ok = db.forEachRow(sql, {order}, [&](const Database::RowReader& r) {
        for (int i = 0; i < r.count(); ++i) {
            out.fingerprint += r.isNull(i) ? QByteArray("~") : r.text(i).toUtf8();
            out.fingerprint += '|';
        }
        out.fingerprint += '\n';
        if (r.text(0) != QLatin1String("P")) return;
        const auto figure = [&](int i, qint64 none) {
            return r.isNull(i) ? none : std::max<qint64>(0, PtBr::toCents(r.toDouble(i)));
        };
        const qint64 interest = figure(5, 0), charged = figure(6, -1);
        const bool planned = !r.isNull(7);
        codes.push_back({r.toInt64(1), interest, charged, planned ? figure(8, 0) : interest,
                         planned ? figure(7, -1) : charged, figure(9, -1),
                         r.isNull(10) ? -1 : std::max<qint64>(0, r.toInt64(10)),
                         figure(11, 0)});
    });
    if (!out.ok) return out;
    // What the order's lines charge now, and what those added after each
    // closing that recorded its lines charge: a write-off comes off a
    // reclosing's excess only as far as the lines its closing charged for
    // fell. Read only when some payment recorded them.
    struct Line {
        qint64 code, cents;
        bool material;
    };
    std::vector<Line> lines;
    if (std::any_of(codes.begin(), codes.end(), [](const Read& c) { return c.closingItem >= 0; })) {
        out.ok = db.forEachRow(
            QStringLiteral(
                "SELECT Codigo, Quantidade, ValorUnit, PSA FROM OSPecas WHERE CodOS = ?"),
            {order}, [&](const Database::RowReader& r) {
                const qint64 cents = PtBr::lineCents(
                    r.value(1).toDouble(), PtBr::toCents(PtBr::roundCents(r.value(2).toDouble())));
                const bool material = r.text(3) == QLatin1String(kMaterialKind);
                lines.push_back({r.toInt64(0), cents, material});
                out.itemsEveryRow += cents;
                if (!material) out.itemsCharged += cents;
            });
        if (!out.ok) return out;
    }
    // An order of an earlier version's file closed at the upgrade: its total
    // then, which its earlier documents settled as a whole.
    std::optional<qint64> upgradeTotal;
    // And what its figure says came in before the upgrade or is still owed
    // or came in since: more than that, its documents stand for copies.
    std::optional<qint64> figureSays;
    out.ok = db.forEachRow(
        QStringLiteral("SELECT ValorOS, Devido, (SELECT SUM(ROUND(IFNULL(Anterior, 0) * 100)) "
                       "FROM Pagamentos WHERE CodOs = ?1 AND Anterior IS NOT NULL) FROM "
                       "OSAnteriores WHERE CodOs = ?1 LIMIT 1"),
        {order}, [&](const Database::RowReader& r) {
            upgradeTotal = storedCents(r.value(0));
            if (const std::optional<qint64> owed = storedCents(r.value(1)))
                figureSays = *owed + (r.isNull(2) ? 0 : r.toInt64(2));
        });
    if (!out.ok) return out;
    qint64 earlierSettles = 0, earlierLost = 0, earlierWhole = 0;
    bool anyEarlier = false;
    qint64 earlierTotal = -1;  // the order's total left to them at the first start
    // Each payment's state and what it settles of the order and carries, a
    // hand edit's loss taken.
    struct Figures {
        State s;
        qint64 settles, interest, planSettles, planInterest, lost;
        bool fromBooks;
    };
    std::vector<Figures> read;
    read.reserve(codes.size());
    for (const Read& c : codes) {
        State s = state(db, c.code);
        if (!s.ok) {
            out.ok = false;
            return out;
        }
        qint64 settles = c.charged >= 0 ? c.charged : s.settles(c.interest);
        qint64 interest = c.interest;
        qint64 planSettles = c.planCharged >= 0 ? c.planCharged : s.settles(c.planInterest);
        qint64 planInterest = c.planInterest;
        // What a hand edit took out of the books for its settled documents
        // never came in and is not forgiven either: it settles nothing of
        // the order (with its share of the interest), so a reclosing asks
        // it again, or lowers the order's charge by it first.
        // A cash closing of an earlier version (no charge recorded) settles
        // what its books hold, which the hand edit took down already: only
        // the order's total at the upgrade, which counted it, falls by it.
        const bool fromBooks = s.kind == Kind::Cash && c.charged < 0;
        const qint64 lost =
            fromBooks ? std::max<qint64>(0, -s.booksTypedOver) : s.takenOutByHand();
        const auto takeLost = [&](qint64& charge, qint64& carried) {
            const qint64 asked = std::max<qint64>(1, charge + carried - s.discount);
            const qint64 share = std::min(carried, PtBr::mulDivRound(lost, carried, asked));
            charge = std::max<qint64>(0, charge - (lost - share));
            carried -= share;
        };
        if (lost > 0 && !fromBooks) {
            takeLost(settles, interest);
            takeLost(planSettles, planInterest);
        }
        read.push_back(
            {std::move(s), settles, interest, planSettles, planInterest, lost, fromBooks});
    }
    // What money held above the price paid, at reclosings that charged
    // less, of raises typed by hand (Pagamentos.AjustePago, on the raised
    // payment) pays for no item: the order's money pays those raises first,
    // the newest first (money received, or a cheque held; never a raised
    // payment's own, which paid its own charge first), and what carries
    // them settles that much less of the order and holds that much less
    // above its price, the raises staying paid. Whichever money it is: a row
    // that paid one deleted by hand and asked again, the money brought in
    // in its place carries it. What no money held carries (it left the books
    // since) is owed again: the order counts it as settled that much less
    // all the same, so a reclosing asks it.
    std::vector<qint64> carries(codes.size(), 0);
    qint64 raisesPaid = 0;
    for (size_t k = 0; k < codes.size(); ++k)
        if (!read[k].s.isEarlier) raisesPaid += codes[k].paidARaise;
    for (size_t k = codes.size(); k-- > 0 && raisesPaid > 0;) {
        const Figures& f = read[k];
        if (f.s.isEarlier || f.s.kind == Kind::Payable || codes[k].paidARaise > 0) continue;
        const Account a = account(f.s, f.settles, f.interest);
        carries[k] = std::clamp<qint64>(a.received + a.held, 0, raisesPaid);
        raisesPaid -= carries[k];
    }
    out.settled -= raisesPaid;
    for (size_t k = 0; k < codes.size(); ++k) {
        const Read& c = codes[k];
        const State& s = read[k].s;
        qint64 settles = read[k].settles;
        const qint64 interest = read[k].interest;
        const qint64 planSettles = read[k].planSettles, planInterest = read[k].planInterest;
        const qint64 lost = read[k].lost;
        const bool fromBooks = read[k].fromBooks;
        const qint64 settlesForItems = settles - carries[k];
        settles = std::max<qint64>(0, settlesForItems);
        const Account a = account(s, settles, interest);
        qint64 laterCharged = 0, laterEveryRow = 0;
        if (c.closingItem >= 0)
            for (const Line& l : lines)
                if (l.code > c.closingItem) {
                    laterEveryRow += l.cents;
                    if (!l.material) laterCharged += l.cents;
                }
        out.payments.push_back({c.code, s.kind, settles, interest, a.discount, a.in, a.received,
                                a.held, a.open, a.writtenOff, s.isEarlier, a.asks, planSettles,
                                planInterest, c.closingTotal, c.closingItem, laterCharged,
                                laterEveryRow, c.paidARaise});
        if (s.isEarlier) {
            anyEarlier = true;
            earlierSettles += settles;
            if (s.kind == Kind::Sale && s.receivables == 0) earlierWhole += settles;
            earlierLost += lost;
            if (c.closingTotal >= 0) earlierTotal = c.closingTotal;
        }
        out.writtenOff += a.writtenOff;
        out.settled += settlesForItems;
        out.discount += a.discount;
        out.interest += interest;
        out.in += a.in;
        out.received += a.received;
        out.held += a.held;
        out.open += a.open;
        out.asks += a.asks;
    }
    // The earlier documents of an order closed at the upgrade settle at
    // least that total, whatever they stand at now: what they fall short of
    // it (typed down by hand, a remainder deleted, settled for less) was
    // written off, settled, never money received. (The cash the earlier
    // version's closings brought in is no part of it: those payments settle
    // what their books hold, PaymentLinks.) Above it, no more than the
    // order's figure holds: a row written twice, which the figure counts
    // once, settles nothing of the order (a raise typed by hand, owed on its
    // document, pays for no item either: its payment keeps what it settled
    // before it, Pagamentos.ValorOS). Nor do the instalments of a plan (a
    // booklet's, a cheque's, a custom plan's rows and what their settlements
    // left) settle more than the order's total at the first start left to
    // them (Pagamentos.TotalFechamento of their payments) beside the account
    // closings' sales: what they asked above it was the plan's interest or a
    // raise the earlier version typed, owed on them but paying for no item,
    // so a reclosing that changes no line lowers nothing. An account
    // closing's sale charged the whole order: one closed twice on the
    // account is a second debt that a reclosing for less forgives.
    // What they stand for below that total (bounded by the figure: copies
    // counted once) is the write-off: settled, but never money received nor
    // still owed, so a reclosing for less takes it off the excess first.
    // What a hand edit took out of their books since was neither: that total
    // falls by it, so the reclosing asks it again.
    if (anyEarlier && upgradeTotal) {
        const qint64 floor = std::max<qint64>(0, *upgradeTotal - earlierLost);
        const qint64 plan = earlierSettles - earlierWhole;
        const qint64 documents =
            earlierTotal < 0
                ? earlierSettles
                : std::min(plan, std::max<qint64>(0, earlierTotal - earlierLost - earlierWhole)) +
                      earlierWhole;
        const qint64 stand = figureSays ? std::min(documents, *figureSays) : documents;
        out.settled += std::max(floor, stand) - earlierSettles;
        out.upgradeWrittenOff = std::max<qint64>(0, floor - stand);
        out.writtenOff += out.upgradeWrittenOff;
        out.upgradeTotal = *upgradeTotal;
    }
    return out;
}

namespace {

// What the payment's settled documents (or its sale marked) stand for; a
// cash payment's document is its closing, which brought in what it asked.
qint64 settledDocuments(const State& s) {
    if (s.kind == Kind::Cash) return std::max<qint64>(0, s.closingAsked);
    return s.receivables > 0 ? s.receivablesPaid : (s.sale && s.salePaid ? s.whole : 0);
}

// Its money in the books (what an earlier version settled counted in).
qint64 booksHold(const State& s) {
    return std::max<qint64>(0, (s.payable ? -s.inBooks : s.inBooks) + s.earlier);
}

// What hand edits took out of its books (never below 0).
qint64 handOut(const State& s) {
    return std::max<qint64>(0, s.payable ? s.booksTypedOver : -s.booksTypedOver);
}

}  // namespace

qint64 State::takenOutByHand() const {
    return std::clamp<qint64>(settledDocuments(*this) - booksHold(*this), 0, handOut(*this));
}

qint64 cameIn(const State& s) {
    // Documents settled (or a sale marked) with no posting were paid off the
    // books: what they stand for came in. What the books held of them and a
    // hand edit took out (a row deleted or typed down in the cash book
    // window) was not paid off them: it never came in.
    return std::max(booksHold(s), settledDocuments(s) - handOut(s));
}

Account account(const State& s, qint64 charged, qint64 interest) {
    Account a;
    a.discount = s.discount;
    a.in = cameIn(s);
    // What its documents asked as its closing wrote them (lowered with them
    // by a reclosing).
    const qint64 asked = std::max<qint64>(0, charged + interest - s.discount);
    a.received = std::min(a.in, asked);
    // What its documents still ask and is not in yet: its open receivables,
    // or a sale of its own left unpaid.
    qint64 open = 0;
    if (s.receivables > 0)
        open = std::min(s.receivablesOpen, s.receivablesMissing());
    else if ((s.sale && !s.salePaid) || (s.cheque && s.kind == Kind::Cheque))
        open = s.missing();
    // A cheque raised in "Alterar" once none of its receivables was open
    // carries the raise (State::chequeTypedOn): until it is cleared, what it
    // stands for above what came in is what clearing it brings, the paper
    // held, as an open receivable of it would be.
    const bool chequeRaised = s.cheque && s.kind == Kind::Cheque && !s.isEarlier &&
                              !s.chequeCleared && s.receivables > 0 &&
                              s.openReceivables == 0 && s.chequeTypedOn &&
                              *s.chequeTypedOn > 0;
    if (chequeRaised)
        open = std::min(s.chequeMissing(), std::max<qint64>(0, s.chequeStandsFor() - a.in));
    // The cheque held is paper of its own amount as it stands: a receivable
    // raised above it is owed, but held is only what the cheque is worth
    // beyond what came in; one typed down below it is a write-off, and
    // clearing the cheque brings what its receivables stand for as typed
    // (State::chequeMissing), so the paper counts no more than that.
    if (s.cheque && (s.kind == Kind::Cheque || s.kind == Kind::Unknown))
        a.held = std::min({open, std::max<qint64>(0, asked - a.received),
                           std::max<qint64>(0, s.whole - a.in)});
    else
        a.open = open;
    // All of it is asked, the paper held or not: a cheque's receivables
    // raised above the paper ask the raise too.
    a.asks = open;
    const bool nothingOpen =
        s.openReceivables == 0 && !(s.sale && !s.salePaid && s.receivables == 0) &&
        !(s.cheque && s.receivables == 0 && open > 0) && !(chequeRaised && open > 0);
    if (nothingOpen && !s.isEarlier && s.kind != Kind::Cash)
        a.writtenOff = std::max<qint64>(0, asked - a.in);
    // Something still open: what its documents were typed down below what
    // its closing wrote (an open instalment lowered by hand, a cheque
    // corrected down) is neither asked nor came in. A reclosing's lowering
    // takes off only what is open, so this part would otherwise still count
    // as settled. (A sale's is taken off with its debit by the lowering.)
    else if (!s.isEarlier && s.kind != Kind::Cash && !s.sale)
        a.writtenOff = std::max<qint64>(0, asked - a.in - a.open - a.held);
    return a;
}

Lowering lowering(qint64 open, qint64 whole, qint64 interest, qint64 typedOn, qint64 most) {
    whole = std::max<qint64>(1, whole);
    Lowering l;
    l.cut = open;
    // A raise typed by hand bears none of the interest: the cut takes it
    // first, with none, then the documents its closing charged, with their
    // share of the interest.
    l.interestCut = std::min(interest, PtBr::mulDivRound(std::max<qint64>(0, open - typedOn),
                                                         interest,
                                                         std::max<qint64>(1, whole - typedOn)));
    l.drop = std::clamp<qint64>(l.cut - l.interestCut - typedOn, 0, most);
    if (l.cut - l.interestCut - typedOn > most) {
        // The interest goes at the plan's rate on what its closing charged:
        // a raise typed by hand stays owed, and bears none of it.
        l.interestCut = std::min(
            interest, PtBr::mulDivRound(most, interest, std::max<qint64>(1, whole - interest - typedOn)));
        l.cut = std::min(open, most + l.interestCut);
        l.interestCut = l.cut - most;
        l.drop = most;
    }
    return l;
}

bool interestFree(const OrderPayments::Entry& e) {
    return e.kind == Kind::Cash && !e.earlier && e.interest <= 0 && e.planInterest <= 0;
}

std::vector<size_t> plans(const OrderPayments& earlier) {
    const std::vector<OrderPayments::Entry>& p = earlier.payments;
    std::vector<size_t> first(p.size());
    // A booklet's instalments, and the rows of a custom plan (money today,
    // sales on the client's account, post-dated cheques, each carrying its
    // share of the plan's interest): payments of a plan with interest.
    const auto instalment = [](const OrderPayments::Entry& e) {
        return (e.kind == Kind::Booklet || e.kind == Kind::Cash || e.kind == Kind::Sale ||
                e.kind == Kind::Cheque) &&
               !e.earlier && e.interest > 0 && e.settles - e.discount > 0;
    };
    for (size_t k = 0; k < p.size(); ++k) {
        first[k] = k;
        if (k == 0 || !instalment(p[k]) || !instalment(p[k - 1])) continue;
        // One rate: each share of the interest is its instalment's part to
        // within a cent or so of rounding, so the cross products of interest
        // and charge differ by no more than the two instalments' amounts.
        const OrderPayments::Entry& a = p[k - 1];
        const OrderPayments::Entry& b = p[k];
        const qint64 baseA = a.settles - a.discount, baseB = b.settles - b.discount;
        const qint64 apart = std::abs(a.interest * baseB - b.interest * baseA);
        if (apart <= 2 * (baseA + a.interest + baseB + b.interest)) first[k] = first[k - 1];
    }
    return first;
}

WriteOffs writeOffs(const OrderPayments& earlier, qint64 total, bool withConsumables) {
    const std::vector<OrderPayments::Entry>& p = earlier.payments;
    WriteOffs w;
    w.charge.assign(p.size(), 0);
    w.interest.assign(p.size(), 0);
    w.taken.assign(p.size(), 0);
    // Each plan's interest and what it charged (its discount apart): a
    // write-off's share of the interest is at its plan's rate.
    const std::vector<size_t> plan = plans(earlier);
    std::vector<qint64> planInterest(p.size(), 0), planBase(p.size(), 0);
    for (size_t k = 0; k < p.size(); ++k) {
        planInterest[plan[k]] += std::max<qint64>(0, p[k].interest);
        planBase[plan[k]] += p[k].settles - p[k].discount;
    }
    for (size_t k = 0; k < p.size(); ++k) {
        const OrderPayments::Entry& e = p[k];
        if (e.earlier || e.kind == Kind::Sale || e.writtenOff <= 0) continue;
        if (e.interest > 0)
            w.interest[k] = std::min(
                {e.interest, e.writtenOff,
                 PtBr::mulDivRound(e.writtenOff, planInterest[plan[k]],
                                   std::max<qint64>(1, planBase[plan[k]] + planInterest[plan[k]]))});
        w.charge[k] = e.writtenOff - w.interest[k];
    }
    w.upgrade = earlier.upgradeWrittenOff;
    // The room each write-off has: how far the lines its closing charged
    // for now charge below the total that closing charged, shared by the
    // write-offs of closings that charged no more, the lowest first (the
    // earlier version's documents, the oldest, before a payment of the same
    // figure). The lines added since that closing are no part of it: a line
    // added, paid and taken off again leaves the write-off where it was,
    // while one it paid for taken off takes it, whatever was added since
    // (a line edited in place kept its code, so it is the closing's own).
    // The lines added since count as the reclosing's total counts them,
    // the consumables in only when it counts them.
    const qint64 now = std::max<qint64>(0, total);
    const auto later = [&](const OrderPayments::Entry& e) {
        return e.closingItem < 0 ? 0 : (withConsumables ? e.laterEveryRow : e.laterCharged);
    };
    // A payment written before its closing's total was kept: the first later
    // closing that kept one charged its total for the order as the older
    // payments left it and what its own payments charged, which are the
    // payments after it that carry its total and line (one closing writes
    // them together); the lines added after it were added after the older
    // payment too.
    struct Known {
        qint64 closing = -1;  // what the order stood at before it
        size_t at = 0;        // its first payment
    };
    std::vector<Known> known(p.size());
    for (size_t k = p.size(); k-- > 0;) {
        if (p[k].closingTotal >= 0) {
            qint64 charged = 0;
            for (size_t j = k; j < p.size() && p[j].closingTotal == p[k].closingTotal &&
                               p[j].closingItem == p[k].closingItem;
                 ++j)
                if (p[j].kind != Kind::Payable) charged += std::max<qint64>(0, p[j].planSettles);
            known[k] = {std::max<qint64>(0, p[k].closingTotal - charged), k};
        } else if (k + 1 < p.size()) {
            known[k] = known[k + 1];
        }
    }
    struct Claim {
        qint64 closing;  // -1: not recorded, no bound but the excess
        size_t order;    // 0: the earlier version's documents, else 1 + index
        qint64 fall;     // how far its lines fell (when `closing` is recorded)
    };
    std::vector<Claim> claims;
    // The earlier version's documents were for the lines the order had at
    // the upgrade (their payments carry its highest line then): those added
    // since are no part of what they settled. An order upgraded before that
    // was kept counts its whole total now.
    if (w.upgrade > 0) {
        qint64 since = 0;
        for (const OrderPayments::Entry& e : p)
            if (e.earlier && e.closingItem >= 0) {
                since = later(e);
                break;
            }
        claims.push_back({earlier.upgradeTotal, 0,
                          earlier.upgradeTotal - std::max<qint64>(0, now - since)});
    }
    for (size_t k = 0; k < p.size(); ++k) {
        if (w.charge[k] <= 0) continue;
        const OrderPayments::Entry& e = p[k];
        if (e.closingTotal >= 0 || known[k].closing < 0) {
            claims.push_back(
                {e.closingTotal, k + 1, e.closingTotal - std::max<qint64>(0, now - later(e))});
            continue;
        }
        const qint64 since = e.closingItem >= 0 ? later(e) : later(p[known[k].at]);
        claims.push_back(
            {known[k].closing, k + 1, known[k].closing - std::max<qint64>(0, now - since)});
    }
    std::stable_sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
        const bool aKnown = a.closing >= 0, bKnown = b.closing >= 0;
        if (aKnown != bKnown) return aKnown;
        return aKnown && a.closing < b.closing;
    });
    const qint64 excess = std::max<qint64>(0, earlier.settled - std::max<qint64>(0, total));
    for (const Claim& c : claims) {
        qint64 room = excess - w.takenTotal;
        if (c.closing >= 0)
            room = std::min(room, std::max<qint64>(0, c.fall) - w.takenTotal);
        const qint64 charge = c.order == 0 ? w.upgrade : w.charge[c.order - 1];
        const qint64 taken = std::clamp<qint64>(room, 0, charge);
        (c.order == 0 ? w.upgradeTaken : w.taken[c.order - 1]) = taken;
        w.takenTotal += taken;
    }
    // What is not taken stays forgiven.
    w.left = w.upgrade - w.upgradeTaken;
    for (size_t k = 0; k < p.size(); ++k) w.left += forgivenOf(w, k);
    return w;
}

namespace {

// The price of the payments of an order of this program's alone charging
// `total` (priceOf), from their figures as `earlier` holds them.
qint64 cutPrice(const OrderPayments& earlier, qint64 total) {
    qint64 price = 0, settles = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        if (e.kind == Kind::Payable) continue;
        price += std::max<qint64>(0, e.settles + e.interest - e.discount);
        settles += e.settles;
    }
    qint64 excess = std::max<qint64>(0, earlier.settled - std::max<qint64>(0, total));
    // Newest first, whatever the payment: what the order no longer charges is
    // what its newest closings brought for it, so a line taken off takes the
    // payment made for it with its interest, a cheque as a document, and
    // money paid in cash with none (an older plan keeps the interest on what
    // it financed). The lowering cuts the open documents and gives back the
    // money and cheques, to the same price.
    const std::vector<size_t> plan = plans(earlier);
    for (size_t k = earlier.payments.size(); k-- > 0 && excess > 0;) {
        const OrderPayments::Entry& e = earlier.payments[k];
        if (e.kind == Kind::Payable || e.settles <= 0) continue;
        // A plan's payments go as one: the plan's interest follows what it
        // still charges, rounded once, whichever of its rows the cut reaches.
        qint64 whole = 0, interest = 0, planSettles = 0;
        for (size_t j = plan[k]; j <= k; ++j) {
            const OrderPayments::Entry& x = earlier.payments[j];
            const qint64 w = std::max<qint64>(1, x.settles + x.interest - x.discount);
            whole += w;
            interest += std::clamp<qint64>(x.interest, 0, w);
            planSettles += x.settles;
        }
        k = plan[k];
        const Lowering l = lowering(whole, whole, interest, 0, std::min(excess, planSettles));
        price -= l.cut;
        excess -= l.drop;
    }
    return std::max<qint64>(0, price - excess + std::max<qint64>(0, total - settles));
}

}  // namespace

qint64 priceOf(const OrderPayments& earlier, qint64 total) {
    // The price is what the payments' documents would ask if none of their
    // money had come in and a reclosing lowered them, newest first, by what
    // they settle above the order: each payment's cut taking its interest
    // with it (all of it when its whole charge goes, else in proportion; a
    // plan's rows as one, rounded once), a cheque or money paid in cash in
    // its turn as a document would be. So the same order ends at the same
    // price whether its money came in or not, and whatever document a line
    // was paid with, to the cent.
    bool anyEarlier = false;
    qint64 asked = 0, settles = 0;
    for (const OrderPayments::Entry& e : earlier.payments) {
        anyEarlier = anyEarlier || e.earlier;
        if (e.kind == Kind::Payable) continue;
        asked += std::max<qint64>(0, e.settles + e.interest - e.discount);
        settles += e.settles;
    }
    if (!anyEarlier && settles == earlier.settled) {
        // Worked on each plan's own figures, as the closing that made its
        // payments charged them: a reclosing for less lowered the figures
        // and turned interest into what they settle, so its rate read from
        // them would take the interest a second time. Never more than what
        // the payments ask now with what they settle above the order let go
        // of bearing none: money a reclosing for less turned from interest
        // into payment for the order, and an item put back later took, stays
        // paid.
        OrderPayments plan;
        plan.payments = earlier.payments;
        for (OrderPayments::Entry& e : plan.payments) {
            e.settles = e.planSettles;
            e.interest = e.planInterest;
            if (e.kind != Kind::Payable) plan.settled += e.settles;
        }
        return std::max<qint64>(0, std::min(cutPrice(plan, total), asked + total - settles));
    }
    qint64 interest = earlier.interest;
    if (earlier.settled > 0 && total < earlier.settled)
        interest = static_cast<qint64>(
            (static_cast<__int128>(earlier.interest) * std::max<qint64>(0, total) +
             earlier.settled / 2) /
            earlier.settled);
    return std::max<qint64>(0, total - earlier.discount) + interest;
}

qint64 toGiveBack(const OrderPayments& before, const OrderPayments& after, qint64 total,
                  bool withConsumables) {
    // A write-off the reclosing's excess did not take (the excess made by
    // newer money) stays forgiven: the client pays the price less it.
    const qint64 forgiven = writeOffs(before, total, withConsumables).left;
    qint64 holds = 0, asks = 0;
    for (const OrderPayments::Entry& e : after.payments) {
        const Counted c = counted(e);
        holds += c.holds;
        asks += c.asks;
    }
    // Never more than came in above the order's items less its discounts
    // and what stays forgiven: the price is never below that, its rounding
    // aside.
    return std::clamp<qint64>(holds + asks - (priceOf(before, total) - forgiven), 0,
                              std::clamp<qint64>(holds + before.discount + forgiven - total, 0,
                                                 holds));
}

}  // namespace Payments
