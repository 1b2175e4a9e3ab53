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
                                 "LIKE ? AND date(Vencimento) = date(?) ORDER BY Codigo"),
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
                                "date(?) ORDER BY Codigo"),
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
                       "ORDER BY Codigo"),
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

bool markReceivable(Database& db, qint64 codigo, bool paid, const QDate& date) {
    return db.update(
        QStringLiteral("ContasReceber"),
        {{QStringLiteral("Pago"), paid ? 1 : 0},
         {QStringLiteral("DataPagto"), paid ? QVariant(PtBr::toDbDate(date)) : QVariant()}},
        codigo);
}

bool isChequeText(PostingTexts::Kind k) {
    return k == PostingTexts::Kind::PostDatedCheque || k == PostingTexts::Kind::InstalmentCheque ||
           k == PostingTexts::Kind::CustomCheque;
}

std::optional<Entry> wholeReceivableEntry(Database& db, qint64 receivable, qint64 cents) {
    if (receivable == 0) return std::nullopt;
    const QVariant value =
        db.scalar(QStringLiteral("SELECT Valor FROM ContasReceber WHERE Codigo = ?"), {receivable});
    if (ListTexts::cents(value) != cents) return std::nullopt;
    return receivableEntry(db, receivable);
}

bool followSide(Database& db, qint64 receivable, bool paid,
                const std::optional<Books::Posting>& posting, const QDate& today) {
    const bool receivablePaid =
        receivable > 0 &&
        db.scalar(QStringLiteral("SELECT IFNULL(Pago, 0) <> 0 FROM ContasReceber WHERE Codigo = ?"),
                  {receivable})
            .toBool();
    if (paid) {
        if (posting && !Books::LancaNoLivro(db, *posting).ok) return false;
        if (receivable > 0 && !receivablePaid && !markReceivable(db, receivable, true, today))
            return false;
    } else if (receivablePaid && !receivableEntry(db, receivable)) {
        if (!markReceivable(db, receivable, false, today)) return false;
    }
    return true;
}

}  // namespace PaymentPairs
