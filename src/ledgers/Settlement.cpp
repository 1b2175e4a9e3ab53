// Posting for a payment, crediting its client's account, marking its sale
// and settling it.
#include "ledgers/Payments.h"

#include <algorithm>
#include <vector>

#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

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

}  // namespace Payments
