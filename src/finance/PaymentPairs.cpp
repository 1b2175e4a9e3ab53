#include "finance/PaymentPairs.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace PaymentPairs {

namespace {

qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

// How many other paid accounts of `table` have the same text and amount.
qint64 otherPaid(Database& db, const QString& table, qint64 codigo, const QString& text,
                 qint64 cents) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo <> ? AND Descricao = ? AND "
                               "IFNULL(Pago, 0) <> 0 AND ROUND(Valor * 100) = ?")
                    .arg(table),
                {codigo, text, cents})
        .toLongLong();
}

// The newest of the rows of the three books (in `column`, of `cents`) whose
// text is one of `texts`, when there are more of them than `others`.
std::optional<Entry> standingRow(Database& db, const QStringList& texts, const QString& column,
                                 qint64 cents, qint64 others,
                                 std::initializer_list<Books::Book> books = {Books::Book::Caixa,
                                                                             Books::Book::Banco1,
                                                                             Books::Book::Banco2}) {
    qint64 found = 0;
    std::optional<Entry> newest;
    for (const Books::Book book : books) {
        for (const QString& text : texts) {
            const auto rows = db.rows(
                QStringLiteral("SELECT Data FROM %1 WHERE Descricao = ? AND %2 IS NOT NULL AND "
                               "ROUND(%2 * 100) = ?")
                    .arg(Books::tableName(book), column),
                {text, cents});
            for (const QVariantList& r : rows) {
                ++found;
                const auto when = PtBr::fromDb(r.value(0));
                const QDate d = when ? when->date() : QDate();
                if (!newest || d > newest->date) newest = Entry{book, d};
            }
        }
    }
    if (found > others) return newest;
    return std::nullopt;
}

// The pending receivables of `order` due on `due`, by instalment.
std::vector<qint64> pendingOf(Database& db, qint64 order, const QVariant& due) {
    std::vector<std::pair<int, qint64>> found;
    db.forEachRow(QStringLiteral("SELECT Codigo, Descricao FROM ContasReceber WHERE Descricao "
                                 "LIKE ? AND date(Vencimento) = date(?) AND CodPagamento IS NULL "
                                 "ORDER BY Codigo"),
                  {QStringLiteral("O.S. PENDENTE: %"), due}, [&](const Database::RowReader& r) {
                      const PostingTexts::Parsed p = PostingTexts::parse(r.text(1));
                      if (p.kind == PostingTexts::Kind::CustomPending && p.order == order)
                          found.emplace_back(p.instalment, r.toInt64(0));
                  });
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<qint64> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// The sales of `order` due on `due`, in order of entry.
std::vector<qint64> salesOf(Database& db, qint64 order, const QVariant& due) {
    std::vector<qint64> out;
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT Codigo FROM Fiados WHERE CodOs = ? AND date(Vencimento) = "
                                "date(?) AND CodPagamento IS NULL ORDER BY Codigo"),
                 {order, due}))
        out.push_back(r.value(0).toLongLong());
    return out;
}

}  // namespace

QString bookCaption(Books::Book book) {
    switch (book) {
        case Books::Book::Banco1:
            return QStringLiteral("Banco 01");
        case Books::Book::Banco2:
            return QStringLiteral("Banco 02");
        default:
            return QStringLiteral("Livro Caixa");
    }
}

QString alreadyPostedMessage(const Entry& entry) {
    return QStringLiteral("Este pagamento já foi lançado no %1 em %2")
        .arg(bookCaption(entry.book), PtBr::date(entry.date));
}

QString postAgainQuestion(const Entry& entry) {
    return alreadyPostedMessage(entry) + QStringLiteral(". Lançar novamente?");
}

std::optional<Entry> receivableEntry(Database& db, qint64 codigo) {
    const auto rows = db.rows(
        QStringLiteral("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?"), {codigo});
    if (rows.empty()) return std::nullopt;
    const QString description = rows.front().value(0).toString();
    const qint64 cents = centsOf(rows.front().value(1));
    const qint64 others =
        otherPaid(db, QStringLiteral("ContasReceber"), codigo, description, cents);
    return standingRow(
        db,
        {description.left(PostingTexts::DescriptionMax), PostingTexts::partialPayment(description)},
        QStringLiteral("Entrada"), cents, others);
}

std::optional<Entry> payableEntry(Database& db, qint64 codigo, qint64 cents) {
    const QVariant description =
        db.scalar(QStringLiteral("SELECT Descricao FROM ContasPagar WHERE Codigo = ?"), {codigo});
    if (!description.isValid()) return std::nullopt;
    const QString text = description.toString();
    const qint64 others = otherPaid(db, QStringLiteral("ContasPagar"), codigo, text, cents);
    return standingRow(db, {text.left(PostingTexts::DescriptionMax)}, QStringLiteral("Saida"),
                       cents, others, {Books::Book::Caixa});
}

qint64 receivableOfCheque(Database& db, qint64 cheque, qint64 order) {
    if (cheque <= 0 || order <= 0) return 0;
    qint64 found = 0;
    db.forEachRow(
        QStringLiteral("SELECT Codigo, Descricao FROM ContasReceber WHERE Descricao LIKE ? "
                       "AND CodPagamento IS NULL ORDER BY Codigo"),
        {QStringLiteral("%CÓD ") + PtBr::code(cheque) + QStringLiteral("/%")},
        [&](const Database::RowReader& r) {
            if (found) return;
            const PostingTexts::Parsed p = PostingTexts::parse(r.text(1));
            if (isChequeText(p.kind) && p.cheque == cheque && p.order == order)
                found = r.toInt64(0);
        });
    return found;
}

qint64 receivableOfSale(Database& db, qint64 sale) {
    const auto rows =
        db.rows(QStringLiteral("SELECT CodOs, Vencimento FROM Fiados WHERE Codigo = ?"), {sale});
    if (rows.empty()) return 0;
    const qint64 order = rows.front().value(0).toLongLong();
    const QVariant due = rows.front().value(1);
    if (order <= 0 || due.isNull()) return 0;
    const std::vector<qint64> sales = salesOf(db, order, due);
    const auto at = std::find(sales.begin(), sales.end(), sale);
    const std::vector<qint64> pending = pendingOf(db, order, due);
    const size_t k = size_t(at - sales.begin());
    return at != sales.end() && k < pending.size() ? pending[k] : 0;
}

qint64 saleOfReceivable(Database& db, qint64 codigo) {
    const auto rows =
        db.rows(QStringLiteral("SELECT Descricao, Vencimento FROM ContasReceber WHERE Codigo = ?"),
                {codigo});
    if (rows.empty()) return 0;
    const PostingTexts::Parsed p = PostingTexts::parse(rows.front().value(0).toString());
    const QVariant due = rows.front().value(1);
    if (p.kind != PostingTexts::Kind::CustomPending || p.order <= 0 || due.isNull()) return 0;
    const std::vector<qint64> pending = pendingOf(db, p.order, due);
    const auto at = std::find(pending.begin(), pending.end(), codigo);
    const std::vector<qint64> sales = salesOf(db, p.order, due);
    const size_t k = size_t(at - pending.begin());
    return at != pending.end() && k < sales.size() ? sales[k] : 0;
}

bool isChequeText(PostingTexts::Kind k) {
    return k == PostingTexts::Kind::PostDatedCheque || k == PostingTexts::Kind::InstalmentCheque ||
           k == PostingTexts::Kind::CustomCheque;
}

QString reverseQuestion(const Payments::State& state) {
    const qint64 cents = state.payable ? -state.inBooks : state.inBooks;
    const std::optional<Entry> entry = entryOf(state);
    return QStringLiteral("Este pagamento foi lançado no %1 em %2 (R$ %3). Lançar o estorno?")
        .arg(bookCaption(entry ? entry->book : Books::Book::Caixa),
             entry ? PtBr::date(entry->date) : QString(), ListTexts::money(cents));
}

std::optional<Entry> entryOf(const Payments::State& state) {
    if (!state.newest) return std::nullopt;
    return Entry{state.newest->book, state.newest->date};
}

std::optional<Entry> wholeEntry(const Payments::State& state) {
    if (state.missing() > 0) return std::nullopt;
    return entryOf(state);
}

namespace {

constexpr Payments::Side kCheque = Payments::Side::Cheque;
constexpr Payments::Side kSale = Payments::Side::Sale;
constexpr Payments::Side kReceivable = Payments::Side::Receivable;

// The settlement rows of a receivable written before payments had codes: its
// book entries (its text, or "P.P. " and it) and its client-account payment
// ("PAGAMENTO: " and it). Only for the closing's texts, which name their
// order and instalment and so stand for one receivable.
bool linkSettlementRows(Database& db, qint64 payment, const QString& text) {
    const QString whole = text.left(PostingTexts::DescriptionMax);
    for (const Books::Book b : {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2})
        if (!db.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE CodPagamento IS NULL "
                                    "AND Entrada IS NOT NULL AND Descricao IN (?, ?)")
                         .arg(Books::tableName(b)),
                     {payment, whole, PostingTexts::partialPayment(text)}))
            return false;
    return db.exec(QStringLiteral("UPDATE ContaFiado SET CodPagamento = ? WHERE CodPagamento IS "
                                  "NULL AND Saida IS NOT NULL AND Descricao = ?"),
                   {payment, PostingTexts::accountPayment(text)});
}

// Links the receivable `codigo` (when it has no payment yet) to `payment`,
// with its settlement rows.
bool joinReceivable(Database& db, qint64 codigo, qint64 payment) {
    if (codigo <= 0 || Payments::of(db, kReceivable, codigo) > 0) return true;
    const QString text =
        db.scalar(QStringLiteral("SELECT Descricao FROM ContasReceber WHERE Codigo = ?"), {codigo})
            .toString();
    return Payments::link(db, kReceivable, codigo, payment) &&
           linkSettlementRows(db, payment, text);
}

// The one unlinked row of `table` with this text (of this client), linked.
bool linkOnlyRow(Database& db, const QString& sql, const QVariantList& values, qint64 payment,
                 const QString& table) {
    const auto rows = db.rows(sql, values);
    if (rows.size() != 1) return true;
    return db.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(table),
                   {payment, rows.front().value(0)});
}

QDate dateOf(const QVariant& v) {
    const auto when = PtBr::fromDb(v);
    return when ? when->date() : QDate();
}

}  // namespace

qint64 paymentOfCheque(Database& db, qint64 cheque) {
    const auto rows = db.rows(
        QStringLiteral("SELECT CodOs, CodPagamento, Data FROM Cheques WHERE Codigo = ?"), {cheque});
    if (rows.empty()) return 0;
    if (const qint64 linked = rows.front().value(1).toLongLong(); linked > 0) return linked;
    const qint64 order = rows.front().value(0).toLongLong();
    Database::Transaction t(db);
    const qint64 receivable = receivableOfCheque(db, cheque, order);
    qint64 payment = receivable > 0 ? Payments::of(db, kReceivable, receivable) : 0;
    if (payment <= 0)
        payment = Payments::create(db, order, dateOf(rows.front().value(2)), Payments::Kind::Cheque);
    if (payment < 0 || !Payments::link(db, kCheque, cheque, payment) ||
        !joinReceivable(db, receivable, payment) ||
        !db.exec(QStringLiteral("UPDATE Caixa SET CodPagamento = ? WHERE CodPagamento IS NULL AND "
                                "Entrada IS NOT NULL AND Descricao = ?"),
                 {payment, PostingTexts::clearedCheque(cheque, order)}) ||
        !t.commit())
        return -1;
    return payment;
}

qint64 paymentOfSale(Database& db, qint64 sale) {
    const auto rows = db.rows(QStringLiteral("SELECT CodOs, CodPagamento, Data, CodCliente, Valor "
                                             "FROM Fiados WHERE Codigo = ?"),
                              {sale});
    if (rows.empty()) return 0;
    if (const qint64 linked = rows.front().value(1).toLongLong(); linked > 0) return linked;
    const qint64 order = rows.front().value(0).toLongLong();
    const qint64 client = rows.front().value(3).toLongLong();
    const qint64 cents = centsOf(rows.front().value(4));
    Database::Transaction t(db);
    const qint64 receivable = receivableOfSale(db, sale);
    qint64 payment = receivable > 0 ? Payments::of(db, kReceivable, receivable) : 0;
    if (payment <= 0)
        payment = Payments::create(db, order, dateOf(rows.front().value(2)), Payments::Kind::Sale);
    if (payment < 0 || !Payments::link(db, kSale, sale, payment) ||
        !joinReceivable(db, receivable, payment))
        return -1;
    if (order > 0) {
        // The account's debit of the sale: the custom plan's instalment, or
        // the one sale of an order closed on the client's account.
        QString debit;
        if (receivable > 0) {
            const PostingTexts::Parsed p = PostingTexts::parse(
                db.scalar(QStringLiteral("SELECT Descricao FROM ContasReceber WHERE Codigo = ?"),
                          {receivable})
                    .toString());
            debit = PostingTexts::customAccountDebit(order, p.instalment);
        } else if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Fiados WHERE CodOs = ?"), {order})
                       .toLongLong() == 1) {
            debit = PostingTexts::accountDebit(order);
        }
        if (!debit.isEmpty() &&
            !linkOnlyRow(db,
                         QStringLiteral("SELECT Codigo FROM ContaFiado WHERE CodPagamento IS NULL "
                                        "AND Entrada IS NOT NULL AND CodCliente = ? AND "
                                        "Descricao = ?"),
                         {client, debit}, payment, QStringLiteral("ContaFiado")))
            return -1;
        // Its marking's cash entry, when no other sale of the order has its
        // amount.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Fiados WHERE CodOs = ? AND "
                                     "ROUND(Valor * 100) = ?"),
                      {order, cents})
                    .toLongLong() == 1 &&
            !db.exec(QStringLiteral("UPDATE Caixa SET CodPagamento = ? WHERE CodPagamento IS NULL "
                                    "AND Entrada IS NOT NULL AND Descricao = ? AND "
                                    "ROUND(Entrada * 100) = ?"),
                     {payment, PostingTexts::cashSale(order), cents}))
            return -1;
    }
    if (!t.commit()) return -1;
    return payment;
}

qint64 paymentOfReceivable(Database& db, qint64 receivable) {
    const auto rows = db.rows(
        QStringLiteral("SELECT Descricao, CodPagamento, Data FROM ContasReceber WHERE Codigo = ?"),
        {receivable});
    if (rows.empty()) return 0;
    if (const qint64 linked = rows.front().value(1).toLongLong(); linked > 0) return linked;
    const QString text = rows.front().value(0).toString();
    const PostingTexts::Parsed p = PostingTexts::parse(text);
    Database::Transaction t(db);
    qint64 payment = 0;
    if (isChequeText(p.kind) && !p.partialPayment && !p.accountPayment) {
        if (db.scalar(QStringLiteral("SELECT CodOs FROM Cheques WHERE Codigo = ?"), {p.cheque})
                    .toLongLong() == p.order &&
            p.order > 0)
            payment = paymentOfCheque(db, p.cheque);
    } else if (p.kind == PostingTexts::Kind::CustomPending) {
        if (const qint64 sale = saleOfReceivable(db, receivable); sale > 0)
            payment = paymentOfSale(db, sale);
    }
    if (payment < 0) return -1;
    const bool ownText = p.isOrder() && p.kind != PostingTexts::Kind::PartialRemainder &&
                         !p.partialPayment && !p.accountPayment;
    if (payment == 0) {
        payment = Payments::create(db, ownText ? p.order : 0, dateOf(rows.front().value(2)),
                                   ownText && p.kind == PostingTexts::Kind::BookletInstalment
                                       ? Payments::Kind::Booklet
                                       : Payments::Kind::Receivable);
        if (payment < 0) return -1;
    }
    if (Payments::of(db, kReceivable, receivable) <= 0) {
        if (!Payments::link(db, kReceivable, receivable, payment)) return -1;
        if (ownText && !linkSettlementRows(db, payment, text)) return -1;
    }
    if (!t.commit()) return -1;
    return payment;
}

qint64 paymentOfPayable(Database& db, qint64 payable) {
    return Payments::ensure(db, Payments::Side::Payable, payable);
}

}  // namespace PaymentPairs
