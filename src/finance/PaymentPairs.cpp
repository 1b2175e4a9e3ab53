#include "finance/PaymentPairs.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "ledgers/PaymentLinks.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace PaymentPairs {

namespace {

qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

// How many other paid accounts of `table` have the same text and amount and
// may have made a book row of no payment: one whose payment holds a book row
// has its money there, and explains none of those rows.
qint64 otherPaid(Database& db, const QString& table, qint64 codigo, const QString& text,
                 qint64 cents) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 AS t WHERE Codigo <> ? AND Descricao = ? "
                               "AND IFNULL(Pago, 0) <> 0 AND ROUND(Valor * 100) = ? AND NOT "
                               "(t.CodPagamento IS NOT NULL AND (EXISTS (SELECT 1 FROM Caixa "
                               "WHERE CodPagamento = t.CodPagamento) OR EXISTS (SELECT 1 FROM "
                               "Banco1 WHERE CodPagamento = t.CodPagamento) OR EXISTS (SELECT 1 "
                               "FROM Banco2 WHERE CodPagamento = t.CodPagamento)))")
                    .arg(table),
                {codigo, text, cents})
        .toLongLong();
}

// The newest of the rows of the three books (in `column`, of `cents`) whose
// text is one of `texts`, when there are more of them than `others`. A row
// the linking gave to a payment is that payment's money, whatever its text:
// only rows of no payment count.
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
                               "ROUND(%2 * 100) = ? AND CodPagamento IS NULL")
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

}  // namespace

QString bookCaption(Books::Book book) { return Books::caption(book); }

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

namespace {

// What the linking rule would join to the row `codigo` of `side`: run in a
// savepoint that is rolled back, so nothing is written.
template <class Read>
qint64 ruleWouldLink(Database& db, qint64 order, Read read) {
    if (order <= 0) return 0;
    Database::Transaction t(db);  // never committed
    if (!PaymentLinks::linkRows(db, order)) return 0;
    return read();
}

qint64 sideOf(Database& db, const QString& table, qint64 payment) {
    if (payment <= 0) return 0;
    return db
        .scalar(QStringLiteral("SELECT Codigo FROM %1 WHERE CodPagamento = ? ORDER BY Codigo")
                    .arg(table),
                {payment})
        .toLongLong();
}

}  // namespace

qint64 receivableOfCheque(Database& db, qint64 cheque, qint64 order) {
    if (cheque <= 0 || order <= 0) return 0;
    return ruleWouldLink(db, order, [&] {
        const qint64 payment = Payments::of(db, Payments::Side::Cheque, cheque);
        const qint64 r = sideOf(db, QStringLiteral("ContasReceber"), payment);
        return r > 0 &&
                       isChequeText(
                           PostingTexts::parse(
                               db.scalar(QStringLiteral("SELECT Descricao FROM ContasReceber WHERE "
                                                        "Codigo = ?"),
                                         {r})
                                   .toString())
                               .kind)
                   ? r
                   : 0;
    });
}

qint64 receivableOfSale(Database& db, qint64 sale) {
    const qint64 order =
        db.scalar(QStringLiteral("SELECT CodOs FROM Fiados WHERE Codigo = ?"), {sale}).toLongLong();
    return ruleWouldLink(db, order, [&] {
        return sideOf(db, QStringLiteral("ContasReceber"),
                      Payments::of(db, Payments::Side::Sale, sale));
    });
}

qint64 saleOfReceivable(Database& db, qint64 codigo) {
    const QString text =
        db.scalar(QStringLiteral("SELECT Descricao FROM ContasReceber WHERE Codigo = ?"), {codigo})
            .toString();
    const PostingTexts::Parsed p = PostingTexts::parse(text);
    if (p.kind != PostingTexts::Kind::CustomPending) return 0;
    return ruleWouldLink(db, p.order, [&] {
        return sideOf(db, QStringLiteral("Fiados"),
                      Payments::of(db, Payments::Side::Receivable, codigo));
    });
}

bool isChequeText(PostingTexts::Kind k) {
    return k == PostingTexts::Kind::PostDatedCheque || k == PostingTexts::Kind::InstalmentCheque ||
           k == PostingTexts::Kind::CustomCheque;
}

QString reverseQuestion(const Payments::State& state) {
    const qint64 cents = state.payable ? -state.inBooks : state.inBooks;
    // Each book that holds some of the money, with what it holds.
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
    QStringList held;
    for (int i = 0; i < 3; ++i) {
        const qint64 in = state.payable ? -state.perBook[i] : state.perBook[i];
        if (in == 0) continue;
        QString text = QStringLiteral("no %1").arg(bookCaption(books[i]));
        if (state.perBookDate[i].isValid())
            text += QStringLiteral(" em %1").arg(PtBr::date(state.perBookDate[i]));
        held << text + QStringLiteral(" (R$ %1)").arg(ListTexts::money(in));
    }
    if (held.size() == 1)
        return QStringLiteral("Este pagamento foi lançado %1. Lançar o estorno?").arg(held.front());
    if (held.size() > 1) {
        const QString last = held.takeLast();
        return QStringLiteral(
                   "Este pagamento foi lançado %1 e %2, total R$ %3.\r\nLançar o estorno?")
            .arg(held.join(QStringLiteral(", ")), last, ListTexts::money(cents));
    }
    const std::optional<Entry> entry = entryOf(state);
    return QStringLiteral("Este pagamento foi lançado no %1 em %2 (R$ %3). Lançar o estorno?")
        .arg(bookCaption(entry ? entry->book : Books::Book::Caixa),
             entry ? PtBr::date(entry->date) : QString(), ListTexts::money(cents));
}

QString storedPhrase(const QVariant& stored) {
    const QString text = stored.isNull() ? QString() : stored.toString();
    if (text.trimmed().isEmpty()) return QStringLiteral("gravado em branco");
    return QStringLiteral("gravado como \"%1\"").arg(text);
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

// The payment of the row `codigo` of `side`: the one it has, else the one the
// linking rule gives it over its order's rows, else one of its own.
qint64 paymentOf(Database& db, Payments::Side side, qint64 codigo, qint64 order) {
    Database::Transaction t(db);
    if (order > 0 && !PaymentLinks::linkRows(db, order)) return -1;
    const qint64 payment = PaymentLinks::ownPayment(db, side, codigo);
    if (payment <= 0) return payment;
    if (!t.commit()) return -1;
    return payment;
}

// The row's CodPagamento and order (its CodOs, or for a receivable the order
// its text names); nullopt when the row is gone, a negative payment when the
// read failed.
struct Row {
    qint64 payment = 0;
    qint64 order = 0;
};
std::optional<Row> rowOf(Database& db, Payments::Side side, qint64 codigo) {
    std::optional<Row> out;
    const bool receivable = side == Payments::Side::Receivable;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT CodPagamento, %1, %2 FROM %3 WHERE Codigo = ?")
            .arg(side == Payments::Side::Payable ? QStringLiteral("0") : QStringLiteral("CodOs"),
                 receivable ? QStringLiteral("Descricao") : QStringLiteral("''"),
                 Payments::tableName(side)),
        {codigo}, [&](const Database::RowReader& r) {
            Row row;
            row.payment = r.isNull(0) ? 0 : r.toInt64(0);
            row.order = r.isNull(1) ? 0 : r.toInt64(1);
            if (receivable) {
                const PostingTexts::Parsed p = PostingTexts::parse(r.text(2));
                if (p.order > 0) row.order = p.order;
                if (!p.isOrder()) row.order = 0;
            }
            out = row;
        });
    if (!ok) return Row{-1, 0};
    return out;
}

qint64 paymentOfRow(Database& db, Payments::Side side, qint64 codigo) {
    const std::optional<Row> row = rowOf(db, side, codigo);
    if (!row) return 0;
    if (row->payment != 0) return row->payment;
    return paymentOf(db, side, codigo, row->order);
}

}  // namespace

qint64 paymentOfCheque(Database& db, qint64 cheque) {
    return paymentOfRow(db, Payments::Side::Cheque, cheque);
}

qint64 paymentOfSale(Database& db, qint64 sale) {
    return paymentOfRow(db, Payments::Side::Sale, sale);
}

qint64 paymentOfReceivable(Database& db, qint64 receivable) {
    return paymentOfRow(db, Payments::Side::Receivable, receivable);
}

Payments::State stateWithoutWriting(Database& db, const std::function<qint64()>& link) {
    Payments::State failed;
    failed.ok = false;
    return withoutWriting(
        db,
        [&] {
            const qint64 p = link();
            return p < 0 ? failed : Payments::state(db, p);
        },
        failed);
}

qint64 paymentOfPayable(Database& db, qint64 payable) {
    return paymentOfRow(db, Payments::Side::Payable, payable);
}

namespace {

// A text of an order's payment money (not a discount, a stock sale or an
// account debit).
bool isPaymentMoney(PostingTexts::Kind k) {
    switch (k) {
        case PostingTexts::Kind::None:
        case PostingTexts::Kind::Discount:
        case PostingTexts::Kind::StockSale:
        case PostingTexts::Kind::AccountDebit:
        case PostingTexts::Kind::CustomAccountDebit:
            return false;
        default:
            return true;
    }
}

// Which half of a custom-plan instalment `payment` is when the first
// start's linking left it apart from its other half (a sale corrected by
// hand beside its receivable as it was): a payment the linking made (no
// closing's charge recorded on it) that holds only a sale of `order`, or only
// pending receivables of `order` ("O.S. PENDENTE: … Nº 0012-01") with their
// remainders. A closing of this version writes both halves into one payment.
enum class Half { None, Sale, Receivable, Failed };
Half loneHalf(Database& db, qint64 payment, qint64 order) {
    if (payment <= 0) return Half::None;
    std::vector<QVariantList> head;
    if (!db.forEachRow(
            QStringLiteral("SELECT ValorOS IS NULL, (SELECT COUNT(*) FROM Fiados WHERE "
                           "CodPagamento = ?), (SELECT COUNT(*) FROM Fiados WHERE CodPagamento = "
                           "? AND CodOs = ?), (SELECT COUNT(*) FROM Cheques WHERE CodPagamento = "
                           "?) + (SELECT COUNT(*) FROM ContasPagar WHERE CodPagamento = ?) FROM "
                           "Pagamentos WHERE Codigo = ?"),
            {payment, payment, order, payment, payment, payment},
            [&](const Database::RowReader& r) {
                head.push_back({r.value(0), r.value(1), r.value(2), r.value(3)});
            }))
        return Half::Failed;
    if (head.empty() || !head.front().value(0).toBool() || head.front().value(3).toLongLong() > 0)
        return Half::None;
    const qint64 sales = head.front().value(1).toLongLong();
    if (sales > 1 || sales != head.front().value(2).toLongLong()) return Half::None;
    int pending = 0, others = 0;
    if (!db.forEachRow(
            QStringLiteral("SELECT Descricao FROM ContasReceber WHERE CodPagamento = ?"), {payment},
            [&](const Database::RowReader& r) {
                const PostingTexts::Parsed p = PostingTexts::parse(r.text(0));
                if (p.order == order && p.kind == PostingTexts::Kind::CustomPending)
                    ++pending;
                else if (p.order != order || p.kind != PostingTexts::Kind::PartialRemainder)
                    ++others;
            }))
        return Half::Failed;
    if (sales == 1) return pending + others == 0 ? Half::Sale : Half::None;
    return pending > 0 && others == 0 ? Half::Receivable : Half::None;
}

// The other half of the lone half `payment`: the one of its position, as
// the linking pairs them: the sales of the order and its pending
// receivables, each in order of entry, when they are as many (else nothing
// tells which it is). 0 when `payment` is no lone half or the half at its
// position is none, -1 when a read fails.
qint64 otherHalfOf(Database& db, qint64 order, qint64 payment) {
    const Half mine = loneHalf(db, payment, order);
    if (mine == Half::Failed) return -1;
    if (mine == Half::None) return 0;
    std::vector<qint64> sales, pending;  // their payments, in order of entry
    const QString pattern = QLatin1Char('%') + QString::number(order) + QLatin1Char('%');
    if (!db.forEachRow(QStringLiteral("SELECT IFNULL(CodPagamento, 0) FROM Fiados WHERE CodOs = ? "
                                      "ORDER BY Codigo"),
                       {order},
                       [&](const Database::RowReader& r) { sales.push_back(r.toInt64(0)); }) ||
        !db.forEachRow(QStringLiteral("SELECT IFNULL(CodPagamento, 0), Descricao FROM ContasReceber "
                                      "WHERE Descricao LIKE ? ORDER BY Codigo"),
                       {pattern}, [&](const Database::RowReader& r) {
                           const PostingTexts::Parsed p = PostingTexts::parse(r.text(1));
                           if (p.order == order && p.kind == PostingTexts::Kind::CustomPending &&
                               !p.partialPayment && !p.accountPayment)
                               pending.push_back(r.toInt64(0));
                       }))
        return -1;
    if (sales.size() != pending.size()) return 0;
    const std::vector<qint64>& own = mine == Half::Sale ? sales : pending;
    const std::vector<qint64>& theirs = mine == Half::Sale ? pending : sales;
    const auto at = std::find(own.begin(), own.end(), payment);
    if (at == own.end()) return 0;
    const qint64 other = theirs[static_cast<size_t>(at - own.begin())];
    if (other <= 0 || other == payment) return 0;
    const Half half = loneHalf(db, other, order);
    if (half == Half::Failed) return -1;
    if (half != (mine == Half::Sale ? Half::Receivable : Half::Sale)) return 0;
    return other;
}

// The money the other half of the lone half `payment` brought into the
// books, each book's part a row. Nothing when `payment` is no lone half, or
// the half at its position is no lone half or has no money in.
bool halfMoney(Database& db, qint64 order, qint64 payment, std::vector<Unclaimed::Row>* rows) {
    const qint64 other = otherHalfOf(db, order, payment);
    if (other < 0) return false;
    if (other == 0) return true;
    const Payments::State money = Payments::state(db, other);
    if (!money.ok) return false;
    if (money.inBooks <= 0) return true;
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
    for (int b = 0; b < 3; ++b) {
        if (money.perBook[b] <= 0) continue;
        std::vector<QString> text;
        if (!db.forEachRow(QStringLiteral("SELECT Descricao FROM %1 WHERE CodPagamento = ? AND "
                                          "Entrada > 0 ORDER BY Data DESC, Codigo DESC LIMIT 1")
                               .arg(Books::tableName(books[b])),
                           {other}, [&](const Database::RowReader& r) { text.push_back(r.text(0)); }))
            return false;
        rows->push_back(Unclaimed::Row{books[b], 0, money.perBookDate[b],
                                       text.empty() ? QString() : text.front(), money.perBook[b],
                                       other});
    }
    return true;
}

}  // namespace

Unclaimed unclaimedMoney(Database& db, qint64 order, qint64 lacking, qint64 payment) {
    Unclaimed out;
    if (order <= 0 || lacking <= 0) return out;
    auto failed = [&] {
        out.ok = false;
        out.error = db.lastError();
        if (out.error.isEmpty()) out.error = QStringLiteral("Falha ao ler o banco de dados");
        return out;
    };
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
    std::vector<Unclaimed::Row> all;
    // The order's number written in any width is in its text; the parser
    // then reads it whole.
    const QString pattern = QLatin1Char('%') + QString::number(order) + QLatin1Char('%');
    for (const Books::Book book : books) {
        const bool ok = db.forEachRow(
            QStringLiteral("SELECT Codigo, Data, Descricao, Entrada FROM %1 WHERE (CodPagamento "
                           "IS NULL OR CodPagamento = 0) AND Entrada > 0 AND Descricao LIKE ?")
                .arg(Books::tableName(book)),
            {pattern}, [&](const Database::RowReader& r) {
                const QString text = r.text(2);
                const PostingTexts::Parsed p = PostingTexts::parse(text);
                if (p.order != order || !isPaymentMoney(p.kind)) return;
                const qint64 cents = PtBr::toCents(r.toDouble(3));
                if (cents <= 0) return;
                const auto when = PtBr::fromDb(QVariant(r.text(1)));
                all.push_back(
                    Unclaimed::Row{book, r.toInt64(0), when ? when->date() : QDate(), text, cents});
            });
        if (!ok) return failed();
    }
    // In order of entry: by day, then as the books list them.
    std::stable_sort(all.begin(), all.end(), [](const Unclaimed::Row& a, const Unclaimed::Row& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.book != b.book) return static_cast<int>(a.book) < static_cast<int>(b.book);
        return a.codigo < b.codigo;
    });
    // Never more than the document lacks: an entry that would pass it stays
    // for the order's other documents (two entries of 40,00 and two sales of
    // 50,00: each sale takes one). Only when no entry fits at all is the
    // oldest tied whole (one entry that paid two sales at once), as before.
    for (const Unclaimed::Row& row : all) {
        if (out.cents + row.cents > lacking) continue;
        out.rows.push_back(row);
        out.cents += row.cents;
        if (out.cents == lacking) break;
    }
    if (out.rows.empty() && !all.empty()) {
        out.rows.push_back(all.front());
        out.cents = all.front().cents;
    }
    // What is still lacking may be the money the other half of the
    // instalment brought in, when the linking left the two apart: that half
    // comes whole (its document with its money).
    if (out.cents < lacking) {
        std::vector<Unclaimed::Row> half;
        if (!halfMoney(db, order, payment, &half)) return failed();
        for (const Unclaimed::Row& row : half) {
            out.rows.push_back(row);
            out.cents += row.cents;
        }
    }
    return out;
}

Unclaimed unclaimedFor(Database& db, qint64 order, const std::function<qint64()>& link,
                       qint64 (Payments::State::*lacking)() const) {
    Unclaimed failed;
    failed.ok = false;
    return withoutWriting(
        db,
        [&] {
            const qint64 p = link();
            const Payments::State money = p > 0 ? Payments::state(db, p) : Payments::State{};
            if (p < 0 || !money.ok) {
                failed.error = db.lastError();
                return failed;
            }
            return unclaimedMoney(db, order, p > 0 ? (money.*lacking)() : 0, p);
        },
        failed);
}

qint64 claimUnclaimed(Database& db, qint64 order, qint64 lacking, qint64 payment) {
    if (payment <= 0) return -1;
    const Unclaimed u = unclaimedMoney(db, order, lacking, payment);
    if (!u.ok) return -1;
    qint64 half = 0;
    for (const Unclaimed::Row& row : u.rows) {
        if (row.half > 0) {
            half = row.half;
            continue;
        }
        if (!db.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?")
                         .arg(Books::tableName(row.book)),
                     {payment, row.codigo}))
            return -1;
    }
    if (half > 0) {
        // The two halves become one payment, as the linking joins a sale and
        // its pending receivable that agree: every row of the other half,
        // its document and its money, now carries this payment, which is of
        // the order and holds a sale.
        const QString tables[] = {
            Books::tableName(Books::Book::Caixa),      Books::tableName(Books::Book::Banco1),
            Books::tableName(Books::Book::Banco2),      Books::tableName(Books::Book::ContaFiado),
            Payments::tableName(Payments::Side::Cheque), Payments::tableName(Payments::Side::Sale),
            Payments::tableName(Payments::Side::Receivable),
            Payments::tableName(Payments::Side::Payable)};
        for (const QString& table : tables)
            if (!db.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE CodPagamento = ?")
                             .arg(table),
                         {payment, half}))
                return -1;
        if (!db.exec(QStringLiteral("UPDATE Pagamentos SET CodOs = ?, Tipo = ? WHERE Codigo = ?"),
                     {order, static_cast<int>(Payments::Kind::Sale), payment}) ||
            !db.exec(QStringLiteral("DELETE FROM Pagamentos WHERE Codigo = ?"), {half}))
            return -1;
    }
    return u.cents;
}

qint64 creditOtherHalf(Database& db, qint64 order, qint64 payment, const QDate& date) {
    if (order <= 0 || payment <= 0) return 0;
    const qint64 other = otherHalfOf(db, order, payment);
    if (other <= 0) return other;
    const Payments::State s = Payments::state(db, other);
    if (!s.ok) return -1;
    return Payments::creditAccount(db, other, s.accountDebt, date, QString(), &s);
}

bool reverseOtherHalf(Database& db, qint64 order, qint64 payment, const QDate& date) {
    if (order <= 0 || payment <= 0) return true;
    const qint64 other = otherHalfOf(db, order, payment);
    if (other <= 0) return other == 0;
    const Payments::State s = Payments::state(db, other);
    if (!s.ok) return false;
    if (s.inBooks != 0 || s.openReceivables != s.receivables || s.accountDebt >= s.accountDebited)
        return true;
    return Payments::reverse(db, other, date);
}

QString unclaimedQuestion(const Unclaimed& u) {
    const auto where = [](const Unclaimed::Row& r) {
        return QStringLiteral("no %1 em %2").arg(bookCaption(r.book), PtBr::date(r.date));
    };
    // Money a lone half of the instalment brought in is explained by that
    // document alone, which has no other side.
    const bool halves = std::any_of(u.rows.begin(), u.rows.end(),
                                    [](const Unclaimed::Row& r) { return r.half > 0; });
    const bool loose = std::any_of(u.rows.begin(), u.rows.end(),
                                   [](const Unclaimed::Row& r) { return r.half == 0; });
    const QString explained = !halves  ? QStringLiteral("que nenhum documento explica")
                              : !loose ? QStringLiteral("que só um documento sem par explica")
                                       : QStringLiteral("que nenhum documento, ou só um sem par, "
                                                        "explica");
    if (u.rows.size() == 1) {
        const Unclaimed::Row& r = u.rows.front();
        return QStringLiteral("Há R$ %1 desta O.S. %2 %3 (\"%4\"). Lançar assim mesmo?")
            .arg(ListTexts::money(r.cents), where(r), explained, r.description);
    }
    QStringList lines;
    for (const Unclaimed::Row& r : u.rows)
        lines << QStringLiteral("R$ %1 %2 (\"%3\")")
                     .arg(ListTexts::money(r.cents), where(r), r.description);
    return QStringLiteral("Há R$ %1 desta O.S. nos livros %2:\r\n%3\r\nLançar assim mesmo?")
        .arg(ListTexts::money(u.cents), explained, lines.join(QStringLiteral(";\r\n")));
}

}  // namespace PaymentPairs
