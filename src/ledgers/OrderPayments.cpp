// What the earlier closings of an order paid, read from its payments, and
// the order's money in the books.
#include "ledgers/Payments.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ledgers/PaymentFigures.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

namespace {

// The consumables' kind (OSPecas.PSA), which the tab layout's total leaves
// out.
const char* const kMaterialKind = "K";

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

// One line of the order: its code, what it charges, and whether it is of
// the consumables.
struct Line {
    qint64 code, cents;
    bool material;
};

// An order of an earlier version's file closed at the upgrade: its total
// then, which its earlier documents settled as a whole; and what its figure
// says came in before the upgrade or is still owed or came in since: more
// than that, its documents stand for copies.
struct Upgrade {
    std::optional<qint64> total;
    std::optional<qint64> figureSays;
};

// Each payment's state and what it settles of the order and carries, a
// hand edit's loss taken.
struct Figures {
    State s;
    qint64 settles, interest, planSettles, planInterest, lost;
};

// What the earlier version's documents of the order settle, lost to hand
// edits and charged on the account, summed as the entries are made.
struct EarlierDocuments {
    bool any = false;
    qint64 settles = 0, lost = 0, whole = 0;
    qint64 total = -1;  // the order's total left to them at the first start
};

// The fingerprint and each payment's row: one read of every row the order's
// payments own, in a fixed order. The running balances are left out, since a
// posting of another payment moves them.
bool readPayments(Database& db, qint64 order, OrderPayments& out, std::vector<Read>& codes) {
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
    return db.forEachRow(sql, {order}, [&](const Database::RowReader& r) {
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
}

// What the order's lines charge now (OrderPayments::itemsCharged and
// itemsEveryRow), and each line, for what those added after each closing
// that recorded its lines charge: a write-off comes off a reclosing's excess
// only as far as the lines its closing charged for fell. Read only when
// some payment recorded them.
bool readLines(Database& db, qint64 order, const std::vector<Read>& codes, OrderPayments& out,
               std::vector<Line>& lines) {
    if (std::none_of(codes.begin(), codes.end(), [](const Read& c) { return c.closingItem >= 0; }))
        return true;
    return db.forEachRow(
        QStringLiteral("SELECT Codigo, Quantidade, ValorUnit, PSA FROM OSPecas WHERE CodOS = ?"),
        {order}, [&](const Database::RowReader& r) {
            const qint64 cents = PtBr::lineCents(
                r.value(1).toDouble(), PtBr::toCents(PtBr::roundCents(r.value(2).toDouble())));
            const bool material = r.text(3) == QLatin1String(kMaterialKind);
            lines.push_back({r.toInt64(0), cents, material});
            out.itemsEveryRow += cents;
            if (!material) out.itemsCharged += cents;
        });
}

// The order's figures at the upgrade of an earlier version's file
// (OSAnteriores), when it was closed then.
bool readUpgrade(Database& db, qint64 order, Upgrade& u) {
    return db.forEachRow(
        QStringLiteral("SELECT ValorOS, Devido, (SELECT SUM(ROUND(IFNULL(Anterior, 0) * 100)) "
                       "FROM Pagamentos WHERE CodOs = ?1 AND Anterior IS NOT NULL) FROM "
                       "OSAnteriores WHERE CodOs = ?1 LIMIT 1"),
        {order}, [&](const Database::RowReader& r) {
            u.total = storedCents(r.value(0));
            if (const std::optional<qint64> owed = storedCents(r.value(1)))
                u.figureSays = *owed + (r.isNull(2) ? 0 : r.toInt64(2));
        });
}

// Each payment's state and what it settles and carries, with what a hand
// edit took out of the books taken off. False when a read fails.
bool readFigures(Database& db, const std::vector<Read>& codes, std::vector<Figures>& read) {
    read.reserve(codes.size());
    for (const Read& c : codes) {
        State s = state(db, c.code);
        if (!s.ok) return false;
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
            const qint64 share = interestShare(lost, carried, charge + carried - s.discount);
            charge = std::max<qint64>(0, charge - (lost - share));
            carried -= share;
        };
        if (lost > 0 && !fromBooks) {
            takeLost(settles, interest);
            takeLost(planSettles, planInterest);
        }
        read.push_back({std::move(s), settles, interest, planSettles, planInterest, lost});
    }
    return true;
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
// since) is owed again (`unpaid`): the order counts it as settled that
// much less all the same, so a reclosing asks it. What each payment
// carries, by payment.
std::vector<qint64> raisesCarried(const std::vector<Read>& codes,
                                  const std::vector<Figures>& read, qint64& unpaid) {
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
    unpaid = raisesPaid;
    return carries;
}

// The payment's entry (its account, the lines added since its closing) added
// to the order's, with its sums; an earlier version's documents' figures
// summed apart too.
void addEntry(OrderPayments& out, const Read& c, const Figures& f, qint64 carried,
              const std::vector<Line>& lines, EarlierDocuments& earlier) {
    const State& s = f.s;
    const qint64 settlesForItems = f.settles - carried;
    const qint64 settles = std::max<qint64>(0, settlesForItems);
    const Account a = account(s, settles, f.interest);
    qint64 laterCharged = 0, laterEveryRow = 0;
    if (c.closingItem >= 0)
        for (const Line& l : lines)
            if (l.code > c.closingItem) {
                laterEveryRow += l.cents;
                if (!l.material) laterCharged += l.cents;
            }
    out.payments.push_back({c.code, s.kind, settles, f.interest, a.discount, a.in, a.received,
                            a.held, a.open, a.writtenOff, s.isEarlier, a.asks, f.planSettles,
                            f.planInterest, c.closingTotal, c.closingItem, laterCharged,
                            laterEveryRow, c.paidARaise});
    if (s.isEarlier) {
        earlier.any = true;
        earlier.settles += settles;
        if (s.kind == Kind::Sale && s.receivables == 0) earlier.whole += settles;
        earlier.lost += f.lost;
        if (c.closingTotal >= 0) earlier.total = c.closingTotal;
    }
    out.writtenOff += a.writtenOff;
    out.settled += settlesForItems;
    out.discount += a.discount;
    out.interest += f.interest;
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
void settleAtTheUpgrade(OrderPayments& out, const EarlierDocuments& earlier, const Upgrade& u) {
    if (!earlier.any || !u.total) return;
    const qint64 floor = std::max<qint64>(0, *u.total - earlier.lost);
    const qint64 plan = earlier.settles - earlier.whole;
    const qint64 documents =
        earlier.total < 0
            ? earlier.settles
            : std::min(plan, std::max<qint64>(0, earlier.total - earlier.lost - earlier.whole)) +
                  earlier.whole;
    const qint64 stand = u.figureSays ? std::min(documents, *u.figureSays) : documents;
    out.settled += std::max(floor, stand) - earlier.settles;
    out.upgradeWrittenOff = std::max<qint64>(0, floor - stand);
    out.writtenOff += out.upgradeWrittenOff;
    out.upgradeTotal = *u.total;
}

}  // namespace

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
    // The fingerprint and each payment's row.
    std::vector<Read> codes;
    out.ok = readPayments(db, order, out, codes);
    if (!out.ok) return out;
    // The order's lines, when a payment recorded its closing's.
    std::vector<Line> lines;
    out.ok = readLines(db, order, codes, out, lines);
    if (!out.ok) return out;
    // The order's figures at the upgrade of an earlier version's file.
    Upgrade upgrade;
    out.ok = readUpgrade(db, order, upgrade);
    if (!out.ok) return out;
    // Each payment's state and figures, a hand edit's loss taken.
    std::vector<Figures> read;
    out.ok = readFigures(db, codes, read);
    if (!out.ok) return out;
    // The raises typed by hand that money held above the price paid.
    qint64 unpaid = 0;
    const std::vector<qint64> carries = raisesCarried(codes, read, unpaid);
    out.settled -= unpaid;
    // Each payment's entry, summed.
    EarlierDocuments earlier;
    for (size_t k = 0; k < codes.size(); ++k)
        addEntry(out, codes[k], read[k], carries[k], lines, earlier);
    // The earlier version's documents settle at least the order's total then.
    settleAtTheUpgrade(out, earlier, upgrade);
    return out;
}

}  // namespace Payments
