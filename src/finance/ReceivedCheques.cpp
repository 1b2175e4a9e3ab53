#include "finance/ReceivedCheques.h"

#include <algorithm>

#include "common/Funcoes.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace ReceivedCheques {

namespace {

// What the cheque's payment has received: its money in the books, or the
// receivables settled, whichever is more.
qint64 received(Database& db, const Payments::State& money) {
    const qint64 settled =
        PtBr::toCents(db.scalar(QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber "
                                               "WHERE CodPagamento = ? AND IFNULL(Pago, 0) <> 0"),
                                {money.payment})
                          .toDouble());
    return std::max(money.inBooks, settled);
}

QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

Database::Values columns(const Entry& e, const QDate& today) {
    return {{QStringLiteral("Data"), PtBr::toDbDate(today)},
            {QStringLiteral("Banco"), nullIfEmpty(e.banco)},
            {QStringLiteral("Conta"), nullIfEmpty(e.conta)},
            {QStringLiteral("Numero"), nullIfEmpty(e.numero)},
            {QStringLiteral("Valor"), ListTexts::stored(*ListTexts::parseAmount(e.valor))},
            {QStringLiteral("Vencimento"), PtBr::toDbDate(*PtBr::parseDate(e.vencimento))},
            {QStringLiteral("Observacoes"), nullIfEmpty(e.observacoes)}};
}

}  // namespace

Listing list(Database& db, const QDate& from, const QDate& to) {
    Listing out;
    const QString sql = QStringLiteral(
        "SELECT Codigo, CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, Pago, Observacoes "
        "FROM Cheques WHERE Vencimento BETWEEN %1 ORDER BY Data, Codigo");
    const SqlDateBounds range = SqlDateRange(PtBr::date(from), 5, PtBr::date(to));
    const QByteArray sim = QStringLiteral("Sim").toUtf8();
    const QByteArray nao = QStringLiteral("Não").toUtf8();
    TextTable& t = out.rows;
    out.ok = db.forEachRow(sql.arg(range.sql), range.values, [&](const Database::RowReader& r) {
        const qint64 order = r.toInt64(1);
        const qint64 cents = ListTexts::cents(r.toDouble(6));
        const bool cleared = !r.isNull(8) && r.toInt64(8) == Cleared;
        ListTexts::appendCode(t, r.toInt64(0));
        ListTexts::appendCode(t, order);
        ListTexts::appendDate(t, r.utf8(2));
        r.appendText(3, t);
        r.appendText(4, t);
        r.appendText(5, t);
        ListTexts::appendMoney(t, cents);
        ListTexts::appendDate(t, r.utf8(7));
        t.append(cleared ? sim : nao);
        r.appendText(9, t);
        out.orders.append(order);
        out.icons.append(order != 0 ? 1 : 0);
        out.total += cents;
        (cleared ? out.cleared : out.toClear) += cents;
    });
    return out;
}

Registers::FieldCheck check(const Entry& e) {
    if (!ListTexts::parseAmount(e.valor))
        return {QStringLiteral("txtValor"), QStringLiteral("Valor inválido")};
    if (!PtBr::parseDate(e.vencimento))
        return {QStringLiteral("txtData"), QStringLiteral("Data de Vencimento inválida")};
    const struct {
        const QString& text;
        const char* control;
        int size;
    } texts[] = {{e.banco, "txtBanco", 50},
                 {e.conta, "txtConta", 50},
                 {e.numero, "txtNumCheque", 50},
                 {e.observacoes, "txtObs", 250}};
    for (const auto& t : texts)
        if (t.text.size() > t.size)
            return {QString::fromLatin1(t.control), Registers::tooLongMessage(t.size)};
    return Registers::passed();
}

qint64 insert(Database& db, const Entry& e, const QDate& today) {
    if (!check(e).ok()) return -1;
    Database::Values v = columns(e, today);
    v.push_back({QStringLiteral("CodOs"), 0});
    v.push_back({QStringLiteral("Pago"), NotCleared});
    return db.insert(QStringLiteral("Cheques"), v);
}

Saved update(Database& db, qint64 codigo, const Entry& e, const QDate& today,
             const ShownFigures::Figures* shown, QString* changed) {
    if (!check(e).ok()) return Saved::Failed;
    // Read again in the write's transaction: what the window loaded must
    // still be what the cheque holds.
    Database::Transaction t(db);
    const std::optional<Cheque> before = find(db, codigo);
    if (!before) return Saved::Missing;
    if (shown) {
        const QString why =
            ShownFigures::refusal(db, ShownFigures::Document::Cheque, codigo, *shown);
        if (changed) *changed = why;
        if (!why.isEmpty()) return Saved::Changed;
    }
    const qint64 amount = *ListTexts::parseAmount(e.valor);
    if (amount == before->cents)
        return db.update(QStringLiteral("Cheques"), columns(e, today), codigo) && t.commit()
                   ? Saved::Written
                   : Saved::Failed;
    const qint64 p = payment(db, *before);
    if (p < 0) return Saved::Failed;
    const Payments::State money = Payments::state(db, p);
    if (!money.ok) return Saved::Failed;
    if (before->cleared && money.inBooks > 0) return Saved::AmountLocked;
    if (amount < received(db, money)) return Saved::BelowReceived;
    // A raise is owed whichever side is recorded: an earlier order owes it too.
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT Valor FROM Cheques WHERE Codigo = ?"), {codigo});
    if (const std::optional<qint64> was = Payments::storedCents(stored);
        was && amount > *was && !PaymentPairs::raiseOrderFigure(db, p, amount - *was))
        return Saved::Failed;
    // ... and a lowering lowers it by what the cheque's instalment no longer owes.
    const PaymentPairs::Instalment instalment =
        PaymentPairs::instalmentOf(db, Payments::Side::Cheque, codigo);
    if (!instalment.ok) return Saved::Failed;
    if (!db.update(QStringLiteral("Cheques"), columns(e, today), codigo)) return Saved::Failed;
    // The open receivables stand for the rest of the cheque: the newest of
    // them takes the difference.
    if (money.openReceivables > 0) {
        const auto open = db.rows(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber WHERE "
                                                 "CodPagamento = ? AND IFNULL(Pago, 0) = 0 "
                                                 "ORDER BY Codigo DESC LIMIT 1"),
                                  {p});
        if (open.empty()) return Saved::Failed;
        const qint64 rest = ListTexts::cents(open.front().value(1)) + amount - before->cents;
        if (rest < 0) return Saved::BelowReceived;
        if (!db.update(QStringLiteral("ContasReceber"),
                       {{QStringLiteral("Valor"), PtBr::fromCents(rest)}},
                       open.front().value(0).toLongLong()))
            return Saved::Failed;
    }
    // The correction is recorded on the payment, the cheque and its open
    // receivable both written: with none of its receivables open, the cheque
    // carries it, and clearing it asks it. After a reclosing that charged
    // less, raised, what it asks again of the order's price is what the
    // order's other documents no longer ask; lowered, what its raises took
    // from them they ask again, and only a lowering beyond that is a
    // write-off.
    if (!Payments::recordChequeTypedOver(db, money, amount - before->cents)) return Saved::Failed;
    if (!PaymentPairs::lowerOrderFigure(db, instalment)) return Saved::Failed;
    return t.commit() ? Saved::Written : Saved::Failed;
}

qint64 receivedCents(Database& db, qint64 cheque) {
    const std::optional<Cheque> c = find(db, cheque);
    if (!c) return 0;
    // A cheque of no payment yet received nothing: its payment of its own
    // would hold no book row and no other receivable.
    const qint64 p = PaymentLinks::linkedPayment(db, Payments::Side::Cheque, c->codigo);
    return p > 0 ? received(db, Payments::state(db, p)) : qint64(0);
}

QString clearRefusal(Database& db, qint64 codigo) {
    const auto rows =
        db.rows(QStringLiteral("SELECT Valor FROM Cheques WHERE Codigo = ?"), {codigo});
    if (rows.empty() || Payments::storedCents(rows.front().value(0))) return QString();
    return QStringLiteral(
               "O valor do cheque %1 (%2) não é um valor em reais. Corrija-o com \"Alterar\" "
               "antes de marcar a compensação.")
        .arg(PtBr::code(codigo), PaymentPairs::storedPhrase(rows.front().value(0)));
}

QString belowReceivedMessage(qint64 receivedCents) {
    return QStringLiteral("Este cheque já tem R$ %1 recebidos: o valor não pode ser menor.")
        .arg(ListTexts::money(receivedCents));
}

bool remove(Database& db, qint64 codigo, const ShownFigures::Figures* shown, QString* changed) {
    // A cheque of an earlier order deleted lowers what the order owes by what
    // its instalment no longer owes (its receivables may still stand for it).
    Database::Transaction t(db);
    // Read again in the deletion's transaction: a cheque the operator no
    // longer sees as it stands is never deleted (nor its order lowered) unseen.
    if (shown) {
        const QString why =
            ShownFigures::refusal(db, ShownFigures::Document::Cheque, codigo, *shown);
        if (changed) *changed = why;
        if (!why.isEmpty()) return false;
    }
    const PaymentPairs::Instalment instalment =
        PaymentPairs::instalmentOf(db, Payments::Side::Cheque, codigo);
    return instalment.ok &&
           db.exec(QStringLiteral("DELETE FROM Cheques WHERE Codigo = ?"), {codigo}) &&
           PaymentPairs::lowerOrderFigure(db, instalment) && t.commit();
}

std::optional<Cheque> find(Database& db, qint64 codigo) {
    const auto rows =
        db.rows(QStringLiteral("SELECT Codigo, CodOs, Valor, Pago FROM Cheques WHERE Codigo = ?"),
                {codigo});
    if (rows.empty()) return std::nullopt;
    const QVariantList& r = rows.front();
    Cheque c;
    c.codigo = r[0].toLongLong();
    c.codOs = r[1].toLongLong();
    c.cents = ListTexts::cents(r[2]);
    c.cleared = !r[3].isNull() && r[3].toLongLong() == Cleared;
    return c;
}

QString postingText(const Cheque& cheque) {
    return PostingTexts::clearedCheque(cheque.codigo, cheque.codOs);
}

qint64 payment(Database& db, const Cheque& cheque) {
    return PaymentPairs::paymentOfCheque(db, cheque.codigo);
}

Payments::State moneyOf(Database& db, const Cheque& cheque) {
    return PaymentLinks::ownPaymentState(db, Payments::Side::Cheque, cheque.codigo);
}

std::optional<PaymentPairs::Entry> standingEntry(Database& db, const Cheque& cheque) {
    // Whole is what clearing would bring nothing for: a receivable typed
    // down and settled leaves the cheque's rest written off, not missing.
    const Payments::State s = moneyOf(db, cheque);
    if (!s.ok || s.payment <= 0 || s.chequeMissing() > 0) return std::nullopt;
    return PaymentPairs::entryOf(s);
}

qint64 toPost(Database& db, const Cheque& cheque) {
    const Payments::State s = moneyOf(db, cheque);
    // (A cheque of no payment yet is read as its own payment would be.)
    return s.ok && (s.payment > 0 || s.cheque > 0)
               ? PaymentPairs::postedAtDefaults(db, s, s.chequeMissing())
               : qint64(-1);
}

PaymentPairs::OrderAsk orderAsk(Database& db, const Cheque& cheque) {
    return PaymentPairs::orderAsk(
        db, [&] { return PaymentLinks::linkedPayment(db, Payments::Side::Cheque, cheque.codigo); },
        [&](qint64 p) {
            const Payments::State s = Payments::state(db, p);
            return s.ok ? s.chequeMissing() : qint64(-1);
        });
}

bool toggleCleared(Database& db, const Cheque& cheque, bool post, const QDate& today, bool reverse,
                   bool beyondOrder, const ShownFigures::Figures* shown, QString* changed) {
    Database::Transaction t(db);
    if (shown) {
        const QString why =
            ShownFigures::refusal(db, ShownFigures::Document::Cheque, cheque.codigo, *shown);
        if (changed) *changed = why;
        if (!why.isEmpty()) return false;
    }
    const int mark = cheque.cleared ? NotCleared : Cleared;
    if (mark == Cleared && !clearRefusal(db, cheque.codigo).isEmpty()) return false;
    if (!db.exec(QStringLiteral("UPDATE Cheques SET Pago = ? WHERE Codigo = ?"),
                 {mark, cheque.codigo}))
        return false;
    const qint64 p = payment(db, cheque);
    if (p < 0) return false;
    if (p > 0) {
        if (mark == Cleared) {
            const Payments::State money = Payments::state(db, p);
            if (!money.ok) return false;
            if (post && shown) {
                const qint64 named =
                    PaymentPairs::postedAtDefaults(db, money, money.chequeMissing());
                if (named < 0) return false;
                const QString why = ShownFigures::postRefusal(named, *shown);
                if (changed) *changed = why;
                if (!why.isEmpty()) return false;
            }
            const qint64 missing =
                post ? PaymentPairs::withinOrder(db, p, money.chequeMissing(), beyondOrder) : 0;
            if (missing < 0) return false;
            if (post && missing > 0 &&
                !Payments::post(db, p,
                                Books::Posting{.book = Books::Book::Caixa,
                                               .date = today,
                                               .description = postingText(cheque),
                                               .cents = missing,
                                               .direction = Books::Direction::In,
                                               .codOs = std::nullopt})
                     .ok)
                return false;
            // (The cash entry changed no side and no account row.)
            if (!Payments::settle(db, p, today, true, QString(), &money)) return false;
        } else {
            if (reverse && shown) {
                const std::optional<QString> why = ShownFigures::reverseRefusalNow(db, p, *shown);
                if (!why) return false;
                if (changed) *changed = *why;
                if (!why->isEmpty()) return false;
            }
            if (reverse && !Payments::reverse(db, p, today)) return false;
            if (!Payments::reopen(db, p, today)) return false;
        }
    }
    return t.commit();
}

}  // namespace ReceivedCheques
