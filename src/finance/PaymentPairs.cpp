#include "finance/PaymentPairs.h"

#include <QStringList>
#include <algorithm>
#include <set>
#include <vector>

#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace PaymentPairs {

namespace {
// `part` (its book's table as %1) for each of the three books, joined by
// `joint`.
QString eachBook(const QString& part, const QString& joint) {
    QStringList parts;
    for (const char* book : {"Caixa", "Banco1", "Banco2"}) parts << part.arg(QLatin1String(book));
    return parts.join(joint);
}

// How many other paid accounts of `table` have the same text and amount and
// may have made a book row of no payment: one whose payment holds a book row
// has its money there, and explains none of those rows.
qint64 otherPaid(Database& db, const QString& table, qint64 codigo, const QString& text,
                 qint64 cents) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 AS t WHERE Codigo <> ? AND Descricao = ? "
                               "AND IFNULL(Pago, 0) <> 0 AND ROUND(Valor * 100) = ? AND NOT "
                               "(t.CodPagamento IS NOT NULL AND (%2))")
                    .arg(table, eachBook(QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE "
                                                        "CodPagamento = t.CodPagamento)"),
                                         QStringLiteral(" OR "))),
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

QString alreadyPostedMessage(const Entry& entry) {
    // The clerk looks for the money where the message says: naming only the
    // newest book's row would send him to part of it.
    if (entry.books.size() > 1) {
        QStringList held = entry.books;
        const QString last = held.takeLast();
        return QStringLiteral("Este pagamento já foi lançado %1 e %2")
            .arg(held.join(QStringLiteral(", ")), last);
    }
    return QStringLiteral("Este pagamento já foi lançado no %1 em %2")
        .arg(Books::caption(entry.book), PtBr::date(entry.date));
}

QString postAgainQuestion(const Entry& entry) {
    return alreadyPostedMessage(entry) + QStringLiteral(". Lançar novamente?");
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

std::optional<Entry> receivableEntry(Database& db, qint64 codigo) {
    const auto rows = db.rows(
        QStringLiteral("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?"), {codigo});
    if (rows.empty()) return std::nullopt;
    const QString description = rows.front().value(0).toString();
    const qint64 cents = Payments::storedCents(rows.front().value(1)).value_or(0);
    if (cents <= 0) return std::nullopt;
    const qint64 others =
        otherPaid(db, QStringLiteral("ContasReceber"), codigo, description, cents);
    return standingRow(
        db,
        {description.left(PostingTexts::DescriptionMax), PostingTexts::partialPayment(description)},
        QStringLiteral("Entrada"), cents, others);
}

namespace {

// Each book that holds some of the payment's money, with what it holds.
QStringList heldPhrases(const Payments::State& state) {
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
    QStringList held;
    for (int i = 0; i < 3; ++i) {
        const qint64 in = state.payable ? -state.perBook[i] : state.perBook[i];
        if (in == 0) continue;
        QString text = QStringLiteral("no %1").arg(Books::caption(books[i]));
        if (state.perBookDate[i].isValid())
            text += QStringLiteral(" em %1").arg(PtBr::date(state.perBookDate[i]));
        held << text + QStringLiteral(" (R$ %1)").arg(ListTexts::money(in));
    }
    return held;
}

}  // namespace

QString reverseQuestion(const Payments::State& state) {
    const qint64 cents = state.payable ? -state.inBooks : state.inBooks;
    QStringList held = heldPhrases(state);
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
        .arg(Books::caption(entry ? entry->book : Books::Book::Caixa),
             entry ? PtBr::date(entry->date) : QString(), ListTexts::money(cents));
}

QString storedPhrase(const QVariant& stored) {
    const QString text = stored.isNull() ? QString() : stored.toString();
    if (text.trimmed().isEmpty()) return QStringLiteral("gravado em branco");
    return QStringLiteral("gravado como \"%1\"").arg(text);
}

std::optional<Entry> entryOf(const Payments::State& state) {
    if (!state.newest) return std::nullopt;
    Entry e{state.newest->book, state.newest->date, heldPhrases(state)};
    if (e.books.size() < 2) e.books.clear();
    return e;
}

namespace {

// What the earlier order of a payment still lacks of its figure (`left`, read
// for that payment). A document whose money was posted again ("… Lançar
// novamente?" answered Sim while its own money stood in a book) holds that
// money as its own: it pays for no other document of the order, so a reversal
// of it leaves none of them settled on money that is gone. Such money is what a
// payment holds above what its documents stand for (its cheque or sale with
// what its receivables were raised by hand since: a raise is owed), the amounts
// of its receivables, settled or reopened since (a copy settled beside the row
// it repeats brought its own money, and keeps it when a cheque un-cleared
// with its reversal declined reopens both) and its largest single entry (a
// document lowered after its money came in keeps that money for the order).
PaymentLinks::OrderLeft leftOf(Database& db, PaymentLinks::OrderLeft left) {
    if (!left.ok || !left.applies) return left;
    // The order's earlier payments that hold more money than their largest
    // entry (entered more than once), with that entry: only such a payment
    // may hold money posted again.
    const QString rows =
        eachBook(QStringLiteral("SELECT CodPagamento AS c, ROUND(IFNULL(Entrada, 0) * 100) AS e, "
                                "ROUND(IFNULL(Saida, 0) * 100) AS s FROM %1 WHERE CodPagamento "
                                "IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?1 AND Anterior "
                                "IS NOT NULL)"),
                 QStringLiteral(" UNION ALL "));
    std::vector<std::pair<qint64, qint64>> twice;  // payment, its largest entry
    left.ok = db.forEachRow(
        QStringLiteral("SELECT c, MAX(e) FROM (%1) GROUP BY c HAVING SUM(e - s) > MAX(e)")
            .arg(rows),
        {left.order}, [&](const Database::RowReader& r) {
            twice.push_back({r.toInt64(0), r.toInt64(1)});
        });
    for (const auto& [code, largest] : twice) {
        if (!left.ok) break;
        const Payments::State s = Payments::state(db, code);
        left.ok = s.ok;
        // A cheque's or a sale's amount is its paper, which a raise typed on
        // its receivables does not carry; a booklet's or a receivable's
        // amount is its receivables as typed, the raise already in.
        const bool paper = s.kind == Payments::Kind::Cheque || s.kind == Payments::Kind::Sale ||
                           (s.kind == Payments::Kind::Unknown && (s.cheque || s.sale));
        const qint64 standsFor = s.whole + (paper ? std::max<qint64>(0, s.typedSince) : 0);
        left.since -=
            std::max<qint64>(0, s.inBooks - std::max({standsFor, s.receivablesWhole, largest,
                                                      s.receivablesPaid + s.receivablesOpen}));
    }
    return left;
}

}  // namespace

qint64 paymentOfCheque(Database& db, qint64 cheque) {
    return PaymentLinks::ownPayment(db, Payments::Side::Cheque, cheque);
}

qint64 paymentOfSale(Database& db, qint64 sale) {
    return PaymentLinks::ownPayment(db, Payments::Side::Sale, sale);
}

qint64 paymentOfReceivable(Database& db, qint64 receivable) {
    return PaymentLinks::ownPayment(db, Payments::Side::Receivable, receivable);
}

qint64 paymentOfPayable(Database& db, qint64 payable) {
    return PaymentLinks::ownPayment(db, Payments::Side::Payable, payable);
}

OrderAsk orderAsk(Database& db, const std::function<qint64()>& payment,
                  const std::function<qint64(qint64 payment)>& wanted) {
    OrderAsk failed;
    failed.ok = false;
    const qint64 p = payment();
    if (p < 0) {
        failed.error = db.lastError();
        return failed;
    }
    if (p == 0) return OrderAsk{};
    const PaymentLinks::OrderLeft left = leftOf(db, PaymentLinks::orderLeft(db, p));
    const qint64 want = left.ok && left.applies ? wanted(p) : 0;
    if (!left.ok || want < 0) {
        failed.error = db.lastError();
        return failed;
    }
    OrderAsk out;
    if (left.applies && want > left.left()) out.question = orderQuestion(left, want);
    return out;
}

qint64 withinOrder(Database& db, qint64 payment, qint64 wanted, bool beyond,
                   const PaymentLinks::OrderLeft* read) {
    if (beyond || wanted <= 0) return wanted;
    const PaymentLinks::OrderLeft first = read ? *read : PaymentLinks::orderLeft(db, payment);
    if (!first.ok) return -1;
    // The order's figure as read lacks no more than its full reckoning does
    // (that only gives back to the order money a document was posted again
    // with): when it already covers `wanted`, the reckoning, which groups
    // every book row of the order's payments, would bound nothing.
    if (!first.applies || first.left() >= wanted) return wanted;
    const PaymentLinks::OrderLeft left = leftOf(db, first);
    if (!left.ok) return -1;
    return PaymentLinks::withinOrder(left, wanted);
}

qint64 postedAtDefaults(Database& db, const Payments::State& s, qint64 wanted) {
    if (!s.isEarlier) return wanted;
    const qint64 within = withinOrder(db, s.payment, wanted, false);
    if (within < 0) return -1;
    return within > 0 ? within : wanted;
}

bool raiseOrderFigure(Database& db, qint64 payment, qint64 raise) {
    if (payment <= 0 || raise <= 0) return true;
    const PaymentLinks::OrderLeft left = PaymentLinks::orderLeft(db, payment);
    if (!left.ok) return false;
    if (!left.applies) return true;
    return db.exec(QStringLiteral("UPDATE OSAnteriores SET Devido = ? WHERE CodOs = ?"),
                   {PtBr::fromCents(left.owed + raise), left.order});
}

namespace {
// What the instalment of `key`'s payment still owes as its documents stand
// now: nothing when any of them is settled, else its largest open document.
// (A row of the instalment written twice in another payment is left to the
// order's figure: lowerOrderFigure forgives no more than the order lacks
// beyond what its other documents ask.)
qint64 owedNow(Database& db, const Instalment& key, bool* ok) {
    bool settled = false;
    qint64 largest = 0;
    *ok = true;
    for (const char* table : {"Cheques", "Fiados", "ContasReceber"})
        *ok = *ok &&
              db.forEachRow(QStringLiteral("SELECT IFNULL(Pago, 0), Valor FROM %1 WHERE "
                                           "CodPagamento = ?")
                                .arg(QLatin1String(table)),
                            {key.payment}, [&](const Database::RowReader& r) {
                                if (r.toInt64(0) != 0)
                                    settled = true;
                                else
                                    largest = std::max(
                                        largest, Payments::storedCents(r.value(1)).value_or(0));
                            });
    return *ok && !settled ? largest : 0;
}
}  // namespace

Instalment instalmentOf(Database& db, Payments::Side side, qint64 codigo) {
    Instalment key;
    const bool receivable = side == Payments::Side::Receivable;
    key.ok = db.forEachRow(
        QStringLiteral("SELECT CodPagamento, %1, Data, Vencimento FROM %2 WHERE Codigo = ?")
            .arg(receivable ? QStringLiteral("Descricao") : QStringLiteral("''"),
                 Payments::tableName(side)),
        {codigo}, [&](const Database::RowReader& r) {
            key.payment = r.isNull(0) ? 0 : r.toInt64(0);
            key.text = r.text(1);
            key.data = r.value(2);
            key.vencimento = r.value(3);
        });
    if (!key.ok || key.payment <= 0) return key;
    const PaymentLinks::OrderLeft left = PaymentLinks::orderLeft(db, key.payment);
    key.ok = left.ok;
    if (!left.ok || !left.applies) return key;
    key.applies = true;
    key.order = left.order;
    key.remainder = PostingTexts::isPartialRemainder(key.text);
    key.owed = owedNow(db, key, &key.ok);
    return key;
}

namespace {
// What the earlier order's documents still ask as they stand, each
// instalment once (owedNow): its open receivables grouped as owedNow groups
// them (one text; a remainder also one day and due date), and the open
// cheques and sales of payments with no receivable open.
qint64 openOfOrder(Database& db, qint64 order, bool* ok) {
    std::vector<qint64> receivables;
    *ok = db.forEachRow(
        QStringLiteral("SELECT r.Codigo FROM ContasReceber AS r JOIN Pagamentos AS p ON p.Codigo "
                       "= r.CodPagamento WHERE p.CodOs = ? AND p.Anterior IS NOT NULL AND "
                       "IFNULL(r.Pago, 0) = 0 ORDER BY r.Codigo"),
        {order}, [&](const Database::RowReader& r) { receivables.push_back(r.toInt64(0)); });
    std::set<QString> seen;
    std::set<qint64> payments;
    qint64 open = 0;
    for (const qint64 code : receivables) {
        if (!*ok) return 0;
        const Instalment key = instalmentOf(db, Payments::Side::Receivable, code);
        *ok = key.ok;
        if (!key.ok || !key.applies) continue;
        payments.insert(key.payment);
        const QString group = key.remainder ? key.text + QLatin1Char('|') + key.data.toString() +
                                                  QLatin1Char('|') + key.vencimento.toString()
                                            : key.text;
        if (seen.insert(group).second) open += key.owed;
    }
    for (const char* table : {"Cheques", "Fiados"}) {
        std::vector<qint64> rows;
        *ok = *ok &&
              db.forEachRow(QStringLiteral("SELECT t.Codigo, t.CodPagamento FROM %1 AS t JOIN "
                                           "Pagamentos AS p ON p.Codigo = t.CodPagamento WHERE "
                                           "p.CodOs = ? AND p.Anterior IS NOT NULL AND "
                                           "IFNULL(t.Pago, 0) = 0")
                                .arg(QLatin1String(table)),
                            {order}, [&](const Database::RowReader& r) {
                                if (!payments.count(r.toInt64(1))) rows.push_back(r.toInt64(0));
                            });
        for (const qint64 code : rows) {
            if (!*ok) return 0;
            const Instalment key = instalmentOf(
                db, table[0] == 'C' ? Payments::Side::Cheque : Payments::Side::Sale, code);
            *ok = key.ok;
            if (key.ok && key.applies && payments.insert(key.payment).second) open += key.owed;
        }
    }
    return open;
}
}  // namespace

bool lowerOrderFigure(Database& db, const Instalment& before) {
    if (!before.ok) return false;
    if (!before.applies) return true;
    bool ok = true;
    const qint64 after = owedNow(db, before, &ok);
    if (!ok) return false;
    // The document may stand for money already in: an earlier row settled
    // and reopened asks again what came in for it before the upgrade. The
    // order then lacks less than its documents ask, and the edit forgives
    // only what the order still lacked beyond what its other documents ask.
    const PaymentLinks::OrderLeft left = PaymentLinks::orderLeft(db, before.payment);
    const qint64 others = openOfOrder(db, before.order, &ok);
    if (!left.ok || !ok) return false;
    const qint64 forgiven =
        std::min(before.owed - after, std::max<qint64>(0, left.left() - others));
    return PaymentLinks::lowerFigure(db, before.order, forgiven);
}

QString twinQuestion(qint64 twin, qint64 cents, const QString& beyond) {
    const QString lead =
        QStringLiteral(
            "Este resto de R$ %1 é igual ao resto %2, já recebido (mesma O.S., data, "
            "vencimento e valor): pode ser o mesmo resto gravado duas vezes ou outro "
            "resto de mesmo valor.\r\n")
            .arg(ListTexts::money(cents), PtBr::code(twin));
    return lead + (beyond.isEmpty() ? QStringLiteral("Receber também este?") : beyond);
}

QString orderQuestion(const PaymentLinks::OrderLeft& left, qint64 wanted) {
    return QStringLiteral(
               "Este pagamento de R$ %1 passa o que esta O.S. ainda devia desde a conversão do "
               "arquivo de dados (R$ %2): o resto já foi lançado.\r\nLançar novamente?")
        .arg(ListTexts::money(wanted), ListTexts::money(left.left()));
}

}  // namespace PaymentPairs
