#include "finance/Accounts.h"

#include <QStringList>
#include <algorithm>

#include "common/Funcoes.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

namespace Accounts {

QString tableName(Table t) {
    return t == Table::Receber ? QStringLiteral("ContasReceber") : QStringLiteral("ContasPagar");
}

QString totalAllLabel() { return QStringLiteral("Total de Contas:"); }
QString totalPaidLabel(Table t) {
    return t == Table::Receber ? QStringLiteral("Total de Contas Recebidas:")
                               : QStringLiteral("Total de Contas Pagas:");
}
QString totalOpenLabel(Table t) {
    return t == Table::Receber ? QStringLiteral("Total de Contas à Receber:")
                               : QStringLiteral("Total de Contas à Pagar:");
}

namespace {

// The order a description names. Every text the closing and the settling
// write ends in a digit, so the others are passed over without parsing.
qint64 orderIn(QByteArrayView utf8) {
    if (utf8.size() <= 10) return 0;
    const char last = utf8.back();
    if (last < '0' || last > '9') return 0;
    return PostingTexts::orderNumber(QString::fromUtf8(utf8));
}

void appendTotal(TextTable& table, const QString& label, qint64 cents) {
    table.appendEmpty();
    table.appendEmpty();
    table.append(QStringView(label));
    table.append(QStringView(ListTexts::money(cents)));
    table.appendEmpty();
    table.appendEmpty();
    table.appendEmpty();
}

CashBook::Outcome failed(Database& db) {
    const QString why = db.lastError();
    return CashBook::Outcome::refused(
        why.isEmpty() ? QStringLiteral("Falha ao gravar no banco de dados") : why);
}

Database::Values accountValues(const Account& a) {
    return {{QStringLiteral("Data"), PtBr::toDbDate(a.date)},
            {QStringLiteral("Descricao"), a.description},
            {QStringLiteral("Valor"), PtBr::fromCents(a.cents)},
            {QStringLiteral("Vencimento"), PtBr::toDbDate(a.due)}};
}

bool flagOf(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

// The newest book row whose money the settlement of `receivable` brought in.
std::optional<PaymentPairs::Entry> newestOfReceivable(Database& db, qint64 receivable) {
    std::optional<PaymentPairs::Entry> newest;
    db.forEachRow(
        QStringLiteral("SELECT 0, Data FROM Caixa WHERE CodReceber = ? AND Entrada > 0 UNION ALL "
                       "SELECT 1, Data FROM Banco1 WHERE CodReceber = ? AND Entrada > 0 UNION ALL "
                       "SELECT 2, Data FROM Banco2 WHERE CodReceber = ? AND Entrada > 0"),
        {receivable, receivable, receivable}, [&](const Database::RowReader& r) {
            constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1,
                                              Books::Book::Banco2};
            const auto when = PtBr::fromDb(QVariant(r.text(1)));
            const QDate d = when ? when->date() : QDate();
            if (!newest || d >= newest->date) newest = PaymentPairs::Entry{books[r.toInt64(0)], d};
        });
    return newest;
}

// Where a receivable's payment already stands, as the windows name it: the
// receivable's own newest row, unless the payment's money is in more than
// one book (its other side brought the rest into another), when each is
// named, so the clerk looking for it finds all of it.
std::optional<PaymentPairs::Entry> whereItStands(Database& db, qint64 receivable, qint64 own,
                                                 const Payments::State& s) {
    const std::optional<PaymentPairs::Entry> all = PaymentPairs::entryOf(s);
    if (own > 0 && (!all || all->books.isEmpty())) return newestOfReceivable(db, receivable);
    return all;
}

// What a settlement of `paid` of the receivable posts unless the operator
// asks to post again: what the receivable's own money in the books lacks of
// the amount (a part settled before, reopened without its reversal, is still
// there), and never more than the payment's receivables, as they stand now,
// miss in the books (its other side, a cheque's clearing or a sale's
// marking, may have brought it in; a receivable raised by hand asks for its
// new amount). A receivable of an earlier version's order whose payment
// holds less than it asks, all of it money the payment's other receivables
// brought in under their own codes (`apart`: a copy beside a receivable
// settled in part, reopened and settled again), is not measured by the
// payment: that money is theirs, and the order's figure bounds what it
// brings (PaymentLinks).
qint64 lackingOf(qint64 paid, qint64 own, const Payments::State& payment, bool apart) {
    const qint64 asked = std::max<qint64>(0, paid - own);
    if (apart) return asked;
    return std::min(asked, payment.receivablesMissing());
}

// The money of `payment` in the books that its settled receivables other
// than `codigo` brought in under their own codes, each at most its amount as
// it stands; -1 when the read fails.
qint64 othersOwnMoney(Database& db, qint64 payment, qint64 codigo) {
    QString own;
    for (const char* book : {"Caixa", "Banco1", "Banco2"})
        own += (own.isEmpty() ? QString() : QStringLiteral(" + ")) +
               QStringLiteral(
                   "IFNULL((SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM %1 "
                   "WHERE CodPagamento = r.CodPagamento AND CodReceber = r.Codigo), 0)")
                   .arg(QLatin1String(book));
    qint64 total = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT r.Valor, %1 FROM ContasReceber AS r WHERE r.CodPagamento = ? AND "
                       "r.Codigo <> ? AND IFNULL(r.Pago, 0) <> 0")
            .arg(own),
        {payment, codigo}, [&](const Database::RowReader& r) {
            const qint64 amount = Payments::storedCents(r.value(0)).value_or(0);
            total += std::clamp<qint64>(PtBr::toCents(r.toDouble(1)), 0, amount);
        });
    return ok ? total : -1;
}

// The earlier order's figure of a payment (PaymentLinks::orderLeft), read at
// the first step that asks for it and passed along to the next: a settlement
// asks it both for whether its payment's money is apart and for what the
// order still lacks, with nothing written in between.
class OrderFigure {
  public:
    OrderFigure(Database& db, qint64 payment) : db_(db), payment_(payment) {}
    const PaymentLinks::OrderLeft& get() {
        if (!read_) {
            left_ = PaymentLinks::orderLeft(db_, payment_);
            read_ = true;
        }
        return left_;
    }

  private:
    Database& db_;
    qint64 payment_;
    bool read_ = false;
    PaymentLinks::OrderLeft left_;
};

// Whether a settlement of `paid` of the receivable `codigo` of `payment`
// (as `s` reads it) stands apart from the payment's money (see lackingOf):
// 1, 0, or -1 when a read fails.
int apartFromPayment(Database& db, qint64 payment, qint64 codigo, qint64 paid,
                     const Payments::State& s, OrderFigure& figure) {
    if (!s.isEarlier || s.inBooks >= paid) return 0;
    const PaymentLinks::OrderLeft& left = figure.get();
    if (!left.ok) return -1;
    if (!left.applies) return 0;
    const qint64 others = othersOwnMoney(db, payment, codigo);
    if (others < 0) return -1;
    return s.inBooks <= others ? 1 : 0;
}

int apartFromPayment(Database& db, qint64 payment, qint64 codigo, qint64 paid,
                     const Payments::State& s) {
    OrderFigure figure(db, payment);
    return apartFromPayment(db, payment, codigo, paid, s, figure);
}

QString readFailure(Database& db) {
    const QString why = db.lastError();
    return why.isEmpty() ? QStringLiteral("Falha ao ler o banco de dados") : why;
}

// Why the receivable of `payment` may not be reopened: its cheque stands
// cleared (reopening only the receivable would leave a cleared cheque whose
// money the reversal took out of the books; the cheque is un-cleared in its
// own window, which reopens the receivable with it). A failed read is said
// too. Empty when it may.
QString refusalOf(Database& db, qint64 payment) {
    const Payments::State s = Payments::state(db, payment);
    if (!s.ok) return readFailure(db);
    if (s.cheque <= 0) return QString();
    bool cleared = false;
    if (!db.forEachRow(QStringLiteral("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?"),
                       {s.cheque},
                       [&](const Database::RowReader& r) { cleared = r.toInt64(0) != 0; }))
        return readFailure(db);
    return cleared ? kChequeCompensado : QString();
}

// What reopening the receivable `codigo` reopens besides it: the other paid
// receivables of its payment (a part settled before its remainder, the
// remainder of a part) and its sale, each with its amount. Writes nothing.
QStringList reopenedWith(Database& db, qint64 codigo) {
    QStringList out;
    // (A receivable of no payment yet reopens nothing besides it.)
    const qint64 payment = PaymentLinks::linkedPayment(db, Payments::Side::Receivable, codigo);
    if (payment <= 0) return out;
    db.forEachRow(
        QStringLiteral("SELECT Descricao, Valor, DataPagto FROM ContasReceber WHERE "
                       "CodPagamento = ? AND Codigo <> ? AND IFNULL(Pago, 0) <> 0 "
                       "ORDER BY Codigo"),
        {payment, codigo}, [&](const Database::RowReader& r) {
            const auto on = PtBr::fromDb(r.value(2));
            const qint64 cents = Payments::storedCents(r.value(1)).value_or(0);
            out << QStringLiteral("a conta \"%1\" (R$ %2%3)")
                       .arg(r.text(0).trimmed(), ListTexts::money(cents),
                            on ? QStringLiteral(", paga em %1").arg(PtBr::date(on->date()))
                               : QString());
        });
    db.forEachRow(
        QStringLiteral("SELECT CodOs, Valor FROM Fiados WHERE CodPagamento = ? AND "
                       "IFNULL(Pago, 0) <> 0 ORDER BY Codigo"),
        {payment}, [&](const Database::RowReader& r) {
            const qint64 cents = Payments::storedCents(r.value(1)).value_or(0);
            out << QStringLiteral("a venda da O.S. %1 em O.S. Pendentes (R$ %2)")
                       .arg(PtBr::code(r.toInt64(0)), ListTexts::money(cents));
        });
    return out;
}

}  // namespace

ListRows Rows(Database& db, Table t, const QDate& from, const QDate& to, const QString& filter,
              bool* ok) {
    ListRows out;
    QString sql = QStringLiteral(
                      "SELECT Codigo, Data, Descricao, Valor, Vencimento, Pago, DataPagto FROM %1 "
                      "WHERE Vencimento BETWEEN ? AND ?")
                      .arg(tableName(t));
    QVariantList values = PtBr::dayBounds(from, to);
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" AND Descricao LIKE ?") + Registers::kLikeEscape;
        values << Registers::containsPattern(filter);
    }
    // Room for every row at once, so the rows are never copied while the
    // table grows (counted on the due-date index; a filtered fill is not
    // counted, the filter would read every description twice).
    const int expected =
        filter.isEmpty()
            ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Vencimento BETWEEN ? AND ?")
                            .arg(tableName(t)),
                        values)
                  .toInt()
            : 0;
    out.table.reserve(expected + 3, 72);
    out.order.reserve(expected + 3);
    sql += QStringLiteral(" ORDER BY Vencimento, Codigo");
    const bool done = db.forEachRow(sql, values, [&out](const Database::RowReader& r) {
        char buf[32];
        out.table.append(QByteArrayView(buf, PtBr::writeCode(r.toInt64(0), buf)));
        CashBook::appendDate(r, 1, out.table);
        r.appendText(2, out.table);
        CashBook::appendMoney(r, 3, out.table, QByteArrayView("0,00", 4));
        CashBook::appendDate(r, 4, out.table);
        const bool paid = !r.isNull(5) && r.toInt64(5) != 0;
        out.table.append(paid ? QByteArrayView("Sim", 3) : QByteArrayView("N\xc3\xa3o", 4));
        CashBook::appendDate(r, 6, out.table);
        const qint64 cents = r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3));
        out.totalCents += cents;
        (paid ? out.paidCents : out.openCents) += cents;
        out.order.append(orderIn(out.table.utf8(out.table.rowCount() - 1, 2)));
    });
    if (ok) *ok = done;
    if (!done) out = ListRows();
    out.accounts = out.table.rowCount();
    if (out.accounts == 0) {
        out.notFound = true;
        out.table.append(QStringView(u"0000"));
        out.table.appendEmpty();
        out.table.append(QStringView(CashBook::kRegistroNaoLocalizado));
        out.table.append(QByteArrayView(" ", 1));
        out.table.appendEmpty();
        out.table.appendEmpty();
        out.table.appendEmpty();
        out.order.append(0);
        return out;
    }
    appendTotal(out.table, totalAllLabel(), out.totalCents);
    appendTotal(out.table, totalPaidLabel(t), out.paidCents);
    appendTotal(out.table, totalOpenLabel(t), out.openCents);
    out.order.append({0, 0, 0});
    return out;
}

Outcome Insert(Database& db, Table t, const Account& a) {
    Database::Values values = accountValues(a);
    values.push_back({QStringLiteral("Pago"), 0});
    Database::Transaction transaction(db);
    if (db.insert(tableName(t), values) < 0) return failed(db);
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

ShownFigures::Document document(Table t) {
    return t == Table::Receber ? ShownFigures::Document::Receivable
                               : ShownFigures::Document::Payable;
}

namespace {
// The account read again inside the action's transaction: changed since the
// window showed it, the refusal that says how (and `*changed` set).
QString changedSince(Database& db, Table t, qint64 codigo, const ShownFigures::Figures* shown,
                     bool* changed) {
    if (!shown) return QString();
    const QString why = ShownFigures::refusal(db, document(t), codigo, *shown);
    if (changed) *changed = !why.isEmpty();
    return why;
}
}  // namespace

Outcome Alter(Database& db, Table t, qint64 codigo, const Account& a,
              const ShownFigures::Figures* shown, bool* changed) {
    Database::Transaction transaction(db);
    if (!db.scalar(QStringLiteral("SELECT Codigo FROM %1 WHERE Codigo = ?").arg(tableName(t)),
                   {codigo})
             .isValid())
        return Outcome::refused(CashBook::kRegistroNaoLocalizado);
    if (const QString why = changedSince(db, t, codigo, shown, changed); !why.isEmpty())
        return Outcome::refused(why);
    // A receivable of an earlier order raised by hand raises what the order owes.
    qint64 raise = 0, payment = 0, typedOver = 0;
    if (t == Table::Receber &&
        !db.forEachRow(QStringLiteral("SELECT Valor, CodPagamento FROM ContasReceber WHERE "
                                      "Codigo = ?"),
                       {codigo}, [&](const Database::RowReader& r) {
                           const std::optional<qint64> before = Payments::storedCents(r.value(0));
                           if (before && a.cents > *before) raise = a.cents - *before;
                           if (before) typedOver = a.cents - *before;
                           payment = r.toInt64(1);
                       }))
        return failed(db);
    // ... and lowered, lowers it by what its instalment no longer owes.
    const PaymentPairs::Instalment instalment =
        t == Table::Receber ? PaymentPairs::instalmentOf(db, Payments::Side::Receivable, codigo)
                            : PaymentPairs::Instalment{};
    if (!instalment.ok) return failed(db);
    // A raise is owed but pays for no item of the order: an earlier
    // payment, read from its documents as they stand, keeps settling what
    // it settled before its first raise.
    if (raise > 0 && payment > 0) {
        const Payments::State before = Payments::state(db, payment);
        if (!before.ok ||
            (before.isEarlier &&
             !db.exec(QStringLiteral("UPDATE Pagamentos SET ValorOS = ? WHERE Codigo = ? AND "
                                     "ValorOS IS NULL"),
                      {PtBr::fromCents(before.settles()), payment})))
            return failed(db);
    }
    if (!db.update(tableName(t), accountValues(a), codigo)) return failed(db);
    // (Recorded on an earlier payment: what its cheque or sale stands for as
    // typed is measured from it.)
    if (!Payments::recordTypedOver(db, payment, typedOver)) return failed(db);
    if (!PaymentPairs::raiseOrderFigure(db, payment, raise)) return failed(db);
    if (!PaymentPairs::lowerOrderFigure(db, instalment)) return failed(db);
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

Outcome Delete(Database& db, Table t, qint64 codigo, const ShownFigures::Figures* shown,
               bool* changed) {
    Database::Transaction transaction(db);
    if (const QString why = changedSince(db, t, codigo, shown, changed); !why.isEmpty())
        return Outcome::refused(why);
    // A receivable of an earlier order deleted (forgiven) lowers what the
    // order owes by what its instalment no longer owes.
    const PaymentPairs::Instalment instalment =
        t == Table::Receber ? PaymentPairs::instalmentOf(db, Payments::Side::Receivable, codigo)
                            : PaymentPairs::Instalment{};
    if (!instalment.ok) return failed(db);
    // An open receivable of an earlier payment deleted is written off on it.
    qint64 payment = 0, forgiven = 0;
    if (t == Table::Receber &&
        !db.forEachRow(QStringLiteral("SELECT Valor, CodPagamento, IFNULL(Pago, 0) FROM "
                                      "ContasReceber WHERE Codigo = ?"),
                       {codigo}, [&](const Database::RowReader& r) {
                           payment = r.toInt64(1);
                           if (r.toInt64(2) == 0)
                               forgiven = Payments::storedCents(r.value(0)).value_or(0);
                       }))
        return failed(db);
    if (!Payments::recordTypedOver(db, payment, -forgiven) ||
        !db.exec(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(tableName(t)), {codigo}) ||
        !PaymentPairs::lowerOrderFigure(db, instalment) || !transaction.commit())
        return failed(db);
    return Outcome::done();
}

Outcome Reopen(Database& db, Table t, qint64 codigo, bool reverse, const QDate& today,
               const ShownFigures::Figures* shown, bool* changed) {
    Database::Transaction transaction(db);
    const auto rows =
        db.rows(QStringLiteral("SELECT Pago FROM %1 WHERE Codigo = ?").arg(tableName(t)), {codigo});
    if (rows.empty()) return Outcome::refused(CashBook::kRegistroNaoLocalizado);
    if (const QString why = changedSince(db, t, codigo, shown, changed); !why.isEmpty())
        return Outcome::refused(why);
    if (!flagOf(rows.front().value(0))) return Outcome::done();
    const qint64 payment = paymentOf(db, t, codigo);
    if (payment < 0) return failed(db);
    if (t == Table::Receber && payment > 0) {
        if (const QString why = refusalOf(db, payment); !why.isEmpty())
            return Outcome::refused(why);
    }
    if (reverse && payment > 0 && shown) {
        // The reversal takes out what its question named, or nothing.
        const std::optional<QString> why = ShownFigures::reverseRefusalNow(db, payment, *shown);
        if (!why) return failed(db);
        if (!why->isEmpty()) {
            if (changed) *changed = true;
            return Outcome::refused(*why);
        }
    }
    if (reverse && payment > 0 && !Payments::reverse(db, payment, today)) return failed(db);
    if (t == Table::Receber && payment > 0) {
        if (!Payments::reopen(db, payment, today)) return failed(db);
    } else if (!db.update(tableName(t),
                          {{QStringLiteral("Pago"), 0}, {QStringLiteral("DataPagto"), QVariant()}},
                          codigo)) {
        return failed(db);
    }
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

qint64 paymentOf(Database& db, Table t, qint64 codigo) {
    return t == Table::Receber ? PaymentPairs::paymentOfReceivable(db, codigo)
                               : PaymentPairs::paymentOfPayable(db, codigo);
}

// The payment the row has (0: none yet), read only.
qint64 linkedOf(Database& db, Table t, qint64 codigo) {
    return PaymentLinks::linkedPayment(
        db, t == Table::Receber ? Payments::Side::Receivable : Payments::Side::Payable, codigo);
}

std::optional<Payments::State> moneyInBooks(Database& db, Table t, qint64 codigo) {
    // (A row of no payment yet has no money in the books.)
    const qint64 payment = linkedOf(db, t, codigo);
    if (payment <= 0) return std::nullopt;
    Payments::State s = Payments::state(db, payment);
    if (!s.ok || s.inBooks == 0) return std::nullopt;
    return s;
}

QString reopenRefusal(Database& db, Table t, qint64 codigo) {
    if (t != Table::Receber) return QString();
    // (A receivable of no payment yet is of no cheque.)
    const qint64 payment = linkedOf(db, t, codigo);
    if (payment <= 0) return payment < 0 ? readFailure(db) : QString();
    return refusalOf(db, payment);
}

QString notMoneyMessage(const QString& description, const QVariant& stored) {
    return QStringLiteral(
               "O valor da conta \"%1\" (%2) não é um valor em reais. Corrija-o com "
               "\"Alterar\" antes da baixa.")
        .arg(description.trimmed(), PaymentPairs::storedPhrase(stored));
}

QString settleRefusal(Database& db, qint64 codigo) {
    const auto rows = db.rows(
        QStringLiteral("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?"), {codigo});
    if (rows.empty()) return QString();
    if (Payments::storedCents(rows.front().value(1))) return QString();
    return notMoneyMessage(rows.front().value(0).toString(), rows.front().value(1));
}

QString reopenQuestion(Database& db, Table t, qint64 codigo) {
    const auto paidOn = PtBr::fromDb(db.scalar(
        QStringLiteral("SELECT DataPagto FROM %1 WHERE Codigo = ?").arg(tableName(t)), {codigo}));
    const QString paid =
        paidOn ? QStringLiteral("Esta conta foi paga em %1.").arg(PtBr::date(paidOn->date()))
               : QStringLiteral("Esta conta está paga.");
    const QStringList others = t == Table::Receber ? reopenedWith(db, codigo) : QStringList();
    if (others.isEmpty()) return paid + QStringLiteral(" Reabrir a conta?");
    QString list = others.back();
    if (others.size() > 1)
        list = QStringList(others.mid(0, others.size() - 1)).join(QStringLiteral("; ")) +
               QStringLiteral("; e ") + list;
    return paid + QStringLiteral("\r\nDo mesmo pagamento, serão reabertas também: ") + list +
           QStringLiteral(".\r\nReabrir a conta?");
}

Outcome PayPayable(Database& db, qint64 codigo, const QDate& paymentDate, qint64 cents,
                   const QDate& today, bool post, bool postAgain,
                   const ShownFigures::Figures* shown, bool* changed) {
    if (!paymentDate.isValid()) return Outcome::refused(QStringLiteral("Data Inválida"));
    if (cents <= 0) return Outcome::refused(QStringLiteral("Valor Inválido"));
    Database::Transaction transaction(db);
    const auto rows = db.rows(
        QStringLiteral("SELECT Descricao, Pago FROM ContasPagar WHERE Codigo = ?"), {codigo});
    if (rows.empty()) return Outcome::refused(CashBook::kRegistroNaoLocalizado);
    if (const QString why = changedSince(db, Table::Pagar, codigo, shown, changed); !why.isEmpty())
        return Outcome::refused(why);
    if (flagOf(rows.front().value(1))) return Outcome::refused(kContaJaPaga);
    const QString description = rows.front().value(0).toString();
    const qint64 payment = PaymentPairs::paymentOfPayable(db, codigo);
    if (payment < 0) return failed(db);
    if (!db.update(QStringLiteral("ContasPagar"),
                   {{QStringLiteral("Valor"), PtBr::fromCents(cents)},
                    {QStringLiteral("Pago"), 1},
                    {QStringLiteral("DataPagto"), PtBr::toDbDate(paymentDate)}},
                   codigo))
        return failed(db);
    // What the payment took out before (a reopened payable whose exit stands).
    const Payments::State was = Payments::state(db, payment);
    if (!was.ok) return failed(db);
    const qint64 out = -was.inBooks;
    const qint64 exitCents = postAgain ? cents : std::max<qint64>(0, cents - out);
    if (post && exitCents > 0) {
        Books::Posting exit;
        exit.book = Books::Book::Caixa;
        exit.date = today;
        exit.description = description.left(PostingTexts::DescriptionMax);
        exit.cents = exitCents;
        exit.direction = Books::Direction::Out;
        const Books::PostResult posted = Payments::post(db, payment, exit);
        if (!posted.ok) return Outcome::refused(posted.error);
    }
    if (!transaction.commit()) return failed(db);
    return Outcome::done();
}

qint64 clientOfOrder(Database& db, qint64 order) {
    if (order <= 0) return 0;
    return DLookup(db, QStringLiteral("CodCliente"), QStringLiteral("OrdemServico"),
                   QStringLiteral("Codigo = ?"), {order})
        .toLongLong();
}

QString clientName(Database& db, qint64 client) {
    if (client <= 0) return QString();
    return DLookup(db, QStringLiteral("Nome"), QStringLiteral("Clientes"),
                   QStringLiteral("Codigo = ?"), {client})
        .toString();
}

ReceivableInfo DescribeReceivable(Database& db, qint64 codigo) {
    ReceivableInfo info;
    const auto rows = db.rows(
        QStringLiteral("SELECT Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber "
                       "WHERE Codigo = ?"),
        {codigo});
    if (rows.empty()) return info;
    const QVariantList& row = rows.front();
    info.found = true;
    const auto date = PtBr::fromDb(row.value(0));
    info.data = date ? PtBr::date(date->date()) : QString();
    info.descricao = row.value(1).toString();
    info.cents = row.value(2).isNull() ? 0 : PtBr::toCents(row.value(2).toDouble());
    const auto due = PtBr::fromDb(row.value(3));
    info.vencimento = due ? PtBr::date(due->date()) : QString();
    info.paid = flagOf(row.value(4));
    info.order = PostingTexts::orderNumber(info.descricao);
    if (info.order == 0 && !row.value(5).isNull()) info.order = row.value(5).toLongLong();
    info.client = clientOfOrder(db, info.order);
    info.clientName = clientName(db, info.client);
    // (A receivable of no payment yet holds nothing on the client's account.)
    const qint64 payment = PaymentLinks::linkedPayment(db, Payments::Side::Receivable, codigo);
    if (payment > 0) {
        const Payments::State s = Payments::state(db, payment);
        info.accountDebt = s.ok && s.accountDebt > 0;
    }
    return info;
}

SettleOutcome Settle(Database& db, const Settlement& s) {
    SettleOutcome result;
    auto refuse = [&result](const QString& why) {
        result.error = why;
        return result;
    };
    auto failedWrite = [&result, &db]() {
        result.error = db.lastError();
        if (result.error.isEmpty())
            result.error = QStringLiteral("Falha ao gravar no banco de dados");
        return result;
    };
    if (!s.paymentDate.isValid()) return refuse(QStringLiteral("Data de Pagamento Inválida"));

    Database::Transaction transaction(db);
    const auto rows = db.rows(
        QStringLiteral("SELECT Descricao, Valor, Pago, CodOs FROM ContasReceber WHERE Codigo = ?"),
        {s.receivable});
    if (rows.empty()) return refuse(CashBook::kRegistroNaoLocalizado);
    const QVariantList& row = rows.front();
    if (flagOf(row.value(2))) return refuse(kContaJaPaga);
    // The dialog left open while a reclosing lowered the receivable shows
    // what the counter took: the new figure is said, nothing settled.
    if (s.shown) {
        const QString why =
            ShownFigures::refusal(db, ShownFigures::Document::Receivable, s.receivable, *s.shown);
        if (!why.isEmpty()) {
            result.changed = true;
            return refuse(why);
        }
    }
    const QString description = row.value(0).toString();
    // An amount that is no money is never settled as nothing.
    const std::optional<qint64> stored = Payments::storedCents(row.value(1));
    if (!stored) return refuse(notMoneyMessage(description, row.value(1)));
    const qint64 open = *stored;
    qint64 order = PostingTexts::orderNumber(description);
    if (order == 0 && !row.value(3).isNull()) order = row.value(3).toLongLong();
    const QVariant codOs = order > 0 ? QVariant(order) : QVariant();

    // A "partial" payment of the whole open value settles the receivable in
    // full: no remainder of 0,00 is left open.
    if (s.partial && (s.paidCents <= 0 || s.paidCents > open))
        return refuse(kValorPagamentoInvalido);
    const bool partial = s.partial && s.paidCents != open;
    if (partial && !s.newDue.isValid()) return refuse(QStringLiteral("Novo Vencimento Inválido"));
    const qint64 paid = s.partial ? s.paidCents : open;
    const qint64 payment = PaymentPairs::paymentOfReceivable(db, s.receivable);
    if (payment <= 0) return failedWrite();
    if (s.anotherRemainder && !PaymentPairs::raiseOrderFigure(db, payment, open))
        return failedWrite();
    // What the payment still misses in the books before this settlement, and
    // the money an earlier settlement of this very receivable left there.
    const Payments::State before = Payments::state(db, payment);
    if (!before.ok) return failedWrite();
    const qint64 own = Payments::receivableInBooks(db, s.receivable);
    if (own < 0) return failedWrite();
    // What it brings in unless the operator asked to post again: what it
    // lacks, within what its earlier order lacks.
    OrderFigure figure(db, payment);
    const int apart = apartFromPayment(db, payment, s.receivable, paid, before, figure);
    if (apart < 0) return failedWrite();
    const qint64 lacking = lackingOf(paid, own, before, apart == 1);
    const qint64 within =
        s.postBook && !s.postAgain
            ? PaymentPairs::withinOrder(db, payment, lacking, s.beyondOrder, &figure.get())
            : lacking;
    if (within < 0) return failedWrite();

    Database::Values settled{{QStringLiteral("Pago"), 1},
                             {QStringLiteral("DataPagto"), PtBr::toDbDate(s.paymentDate)}};
    if (partial) settled.push_back({QStringLiteral("Valor"), PtBr::fromCents(paid)});
    if (!db.update(QStringLiteral("ContasReceber"), settled, s.receivable)) return failedWrite();
    if (partial) {
        const QString remainderText = order > 0 ? PostingTexts::partialRemainder(order)
                                                : QStringLiteral("PAG. PARCIAL O.S.: ");
        result.remainderCode = db.insert(QStringLiteral("ContasReceber"),
                                         {{QStringLiteral("Data"), PtBr::toDbDate(s.paymentDate)},
                                          {QStringLiteral("Descricao"), remainderText},
                                          {QStringLiteral("Valor"), PtBr::fromCents(open - paid)},
                                          {QStringLiteral("Vencimento"), PtBr::toDbDate(s.newDue)},
                                          {QStringLiteral("Pago"), 0},
                                          {QStringLiteral("DataPagto"), QVariant()},
                                          {QStringLiteral("CodOs"), codOs},
                                          {QStringLiteral("CodPagamento"), payment}});
        if (result.remainderCode < 0) return failedWrite();
    }
    if (s.postBook) {
        const qint64 cents = s.postAgain ? paid : within;
        if (cents > 0) {
            Books::Posting entry;
            entry.book = s.book;
            entry.date = s.paymentDate;
            entry.description = partial ? PostingTexts::partialPayment(description)
                                        : description.left(PostingTexts::DescriptionMax);
            entry.cents = cents;
            entry.direction = Books::Direction::In;
            if (order > 0) entry.codOs = order;
            entry.codReceber = s.receivable;
            const Books::PostResult posted = Payments::post(db, payment, entry);
            if (!posted.ok) return refuse(posted.error);
        } else if (paid > 0 && lacking == 0) {
            result.alreadyPosted = whereItStands(db, s.receivable, own, before);
        }
    }
    // (The settlement's own writes have not touched the client's account.)
    const qint64 credited =
        s.postClient ? Payments::creditAccount(db, payment, paid, s.paymentDate,
                                               PostingTexts::accountPayment(description), &before)
                     : 0;
    if (credited < 0) return failedWrite();
    // The last open receivable of the payment settled: every side is paid.
    if (!partial && before.openReceivables <= 1) {
        Payments::State after = before;
        after.openReceivables = 0;
        after.accountDebt -= credited;
        if (!Payments::settle(db, payment, s.paymentDate, s.postClient,
                              PostingTexts::accountPayment(description), &after))
            return failedWrite();
    }
    if (!transaction.commit()) return failedWrite();
    result.ok = true;
    return result;
}

std::optional<Earlier> postedBefore(Database& db, qint64 codigo, qint64 paidCents) {
    // A receivable of no payment yet was never settled: no book row holds
    // its money.
    const qint64 payment =
        PaymentLinks::linkedPayment(db, Payments::Side::Receivable, codigo);
    if (payment <= 0) return std::nullopt;
    const Payments::State s = Payments::state(db, payment);
    const qint64 own = Payments::receivableInBooks(db, codigo);
    if (!s.ok || own < 0) return std::nullopt;  // the settlement fails with the reason
    if (own > 0 || s.newest) {
        const int apart = apartFromPayment(db, payment, codigo, paidCents, s);
        if (apart < 0) return std::nullopt;  // the settlement fails with the reason
        const qint64 lacking = lackingOf(paidCents, own, s, apart == 1);
        if (paidCents <= 0 || lacking >= paidCents) return std::nullopt;
        const auto where = whereItStands(db, codigo, own, s);
        if (!where) return std::nullopt;
        return Earlier{*where, lacking};
    }
    // A receivable of no order of a file of an earlier version (no
    // order's figure bounds it): a settlement row of its text, which no
    // row links to it.
    if (s.isEarlier && s.order <= 0)
        if (const auto byText = PaymentPairs::receivableEntry(db, codigo))
            return Earlier{*byText, 0};
    return std::nullopt;
}

PaymentPairs::OrderAsk orderAsk(Database& db, qint64 codigo, qint64 paidCents) {
    return PaymentPairs::orderAsk(
        db, [&] { return PaymentLinks::linkedPayment(db, Payments::Side::Receivable, codigo); },
        [&](qint64 p) {
            const Payments::State s = Payments::state(db, p);
            const qint64 own = Payments::receivableInBooks(db, codigo);
            const int apart = s.ok ? apartFromPayment(db, p, codigo, paidCents, s) : -1;
            return s.ok && own >= 0 && apart >= 0 ? lackingOf(paidCents, own, s, apart == 1)
                                                  : qint64(-1);
        });
}

std::optional<PaymentPairs::Entry> payablePostedBefore(Database& db, qint64 codigo, qint64 cents) {
    const qint64 payment = PaymentLinks::linkedPayment(db, Payments::Side::Payable, codigo);
    if (payment < 0) return std::nullopt;  // the payment fails with the reason
    // A payable of no payment yet holds no book row: its cash exit is
    // looked for by its text (a row gone has none).
    if (payment == 0) return PaymentPairs::payableEntry(db, codigo, cents);
    const Payments::State s = Payments::state(db, payment);
    if (!s.ok) return std::nullopt;  // the payment fails with the reason
    // Asked only when nothing of the amount is missing: a larger amount
    // posts its difference without a question.
    if (s.newest) return -s.inBooks >= cents ? PaymentPairs::entryOf(s) : std::nullopt;
    return PaymentPairs::payableEntry(db, codigo, cents);
}

}  // namespace Accounts
