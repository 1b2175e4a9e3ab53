// A payment open again (its documents unpaid, bound to what it still asks)
// and its money taken back out of the books.
#include "ledgers/Payments.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "ledgers/PaymentDetails.h"
#include "ledgers/PaymentFigures.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

namespace {

qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

}  // namespace

namespace detail {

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
        const qint64 typedOn = typedOnByHand(s, e.settles, e.interest);
        if (above > 0 && typedOn == 0) {
            // (Where the reclosing left the price's interest on the
            // payments, what they settle above the order bears none.)
            const qint64 interest =
                over.repriced ? 0 : interestShare(above, e.interest, e.settles - e.discount);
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
bool settleLess(Database& db, const State& now, qint64 cut, bool forARaise) {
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

}  // namespace detail

using namespace detail;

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

}  // namespace Payments
