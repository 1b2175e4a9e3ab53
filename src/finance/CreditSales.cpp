/*
 * Lists and searches credit sales (Fiados joined to their client) into a byte table, reads one
 * sale, and marks a sale paid or unpaid through the sale's payment. Every listing goes through
 * read with kSelect's columns, so the cell order and the orders and icons vectors stay in step
 * with the rows. togglePaid runs in one transaction and first checks the figures the window
 * showed. For an unpaid sale it may post the missing money to Caixa before marking the sale and
 * settling its payment. For a paid sale it may reverse the payment, then reopens it.
 */
#include "finance/CreditSales.h"

#include <algorithm>

#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

namespace CreditSales {

namespace {

// Ends in a space so a JOIN, WHERE or ORDER BY can be appended; the inner join leaves out sales
// whose client row does not exist.
const QString kSelect = QStringLiteral(
    "SELECT Fiados.Codigo, Fiados.CodOs, Clientes.Nome, Fiados.Data, Fiados.Valor, "
    "Fiados.Vencimento, Fiados.Pago FROM Fiados JOIN Clientes ON Clientes.Codigo = "
    "Fiados.CodCliente ");

Listing read(Database& db, const QString& sql, const QVariantList& params, bool showPaid) {
    Listing out;
    const QByteArray sim = QStringLiteral("Sim").toUtf8();
    const QByteArray nao = QStringLiteral("Não").toUtf8();
    TextTable& t = out.rows;
    out.ok = db.forEachRow(sql, params, [&](const Database::RowReader& r) {
        const qint64 order = r.toInt64(1);
        ListTexts::appendCode(t, r.toInt64(0));
        ListTexts::appendCode(t, order);
        r.appendText(2, t);
        ListTexts::appendDate(t, r.utf8(3));
        // Seven cells per row: code, order code, client name, date, value (empty for Null), due
        // date, paid. The paid cell is "Sim" or "Não" only when showPaid; otherwise it is empty,
        // so the row still has seven cells.
        if (r.isNull(4))
            t.appendEmpty();
        else
            ListTexts::appendMoney(t, ListTexts::cents(r.toDouble(4)));
        ListTexts::appendDate(t, r.utf8(5));
        if (showPaid)
            t.append(r.toInt64(6) != 0 ? sim : nao);
        else
            t.appendEmpty();
        out.orders.append(order);
        out.icons.append(order != 0 ? 1 : 0);
    });
    return out;
}

}  // namespace

Listing list(Database& db, Situation situation) {
    QString where;
    // Any other Situation adds no WHERE and lists every sale; both filters read a Null Pago as
    // unpaid.
    if (situation == Pagas)
        where = QStringLiteral("WHERE IFNULL(Fiados.Pago, 0) <> 0 ");
    else if (situation == NaoPagas)
        where = QStringLiteral("WHERE IFNULL(Fiados.Pago, 0) = 0 ");
    return read(db, kSelect + where + QStringLiteral("ORDER BY Fiados.Vencimento, Fiados.Codigo"),
                {}, true);
}

Listing search(Database& db, Field field, const QString& text) {
    if (text.isEmpty()) return {};
    QString join;
    QString column;
    switch (field) {
        case NomeCliente:
            column = QStringLiteral("Clientes.Nome");
            break;
        case Fone1:
            column = QStringLiteral("Clientes.Fone1");
            break;
        case Celular:
            column = QStringLiteral("Clientes.Celular");
            break;
        case Placa:
            join = QStringLiteral(
                "JOIN OrdemServico ON OrdemServico.Codigo = Fiados.CodOs "
                "JOIN Veiculos ON Veiculos.Codigo = OrdemServico.CodVeiculo ");
            column = QStringLiteral("Veiculos.Placas");
            break;
    }
    // A Field outside the four cases leaves column empty and returns an empty Listing. A search
    // covers only unpaid sales, which is why the paid cell is left empty.
    if (column.isEmpty()) return {};
    const QString sql = kSelect + join + QStringLiteral("WHERE IFNULL(Fiados.Pago, 0) = 0 AND ") +
                        column + QStringLiteral(" LIKE ?") + Registers::kLikeEscape +
                        QStringLiteral(" ORDER BY Fiados.Vencimento, Fiados.Codigo");
    return read(db, sql, {Registers::containsPattern(text)}, false);
}

std::optional<Sale> find(Database& db, qint64 codigo) {
    const auto rows = db.rows(
        QStringLiteral("SELECT Codigo, CodOs, CodCliente, Valor, Pago, Vencimento FROM Fiados "
                       "WHERE Codigo = ?"),
        {codigo});
    if (rows.empty()) return std::nullopt;
    const QVariantList& r = rows.front();
    Sale s;
    s.codigo = r[0].toLongLong();
    s.codOs = r[1].toLongLong();
    s.codCliente = r[2].toLongLong();
    s.cents = ListTexts::cents(r[3]);
    s.paid = r[4].toLongLong() != 0;
    if (const auto due = PtBr::fromDb(r[5])) s.vencimento = due->date();
    return s;
}

bool orderExists(Database& db, qint64 order) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM OrdemServico WHERE Codigo = ?"), {order})
        .isValid();
}

qint64 payment(Database& db, const Sale& sale) {
    return PaymentPairs::paymentOfSale(db, sale.codigo);
}

Payments::State moneyOf(Database& db, const Sale& sale) {
    return PaymentLinks::ownPaymentState(db, Payments::Side::Sale, sale.codigo);
}

std::optional<PaymentPairs::Entry> standingEntry(Database& db, const Sale& sale) {
    const Payments::State s = moneyOf(db, sale);
    // No entry when the state read fails, when there is no payment, or when the sale still lacks
    // money.
    if (!s.ok || s.payment <= 0 || s.saleMissing() > 0) return std::nullopt;
    return PaymentPairs::entryOf(s);
}

qint64 toPost(Database& db, const Sale& sale) {
    const Payments::State s = moneyOf(db, sale);
    // (A sale of no payment yet is read as its own payment would be.)
    return s.ok && (s.payment > 0 || s.sale > 0)
               ? PaymentPairs::postedAtDefaults(db, s, s.saleMissing())
               : qint64(-1);
}

QString markRefusal(Database& db, qint64 codigo) {
    const auto rows =
        db.rows(QStringLiteral("SELECT CodOs, Valor FROM Fiados WHERE Codigo = ?"), {codigo});
    // An empty text means no refusal: either the sale is gone or its stored value reads as cents.
    // Otherwise the message names the order and the stored value.
    if (rows.empty() || Payments::storedCents(rows.front().value(1))) return QString();
    return QStringLiteral(
               "O valor da O.S. pendente %1 (%2) não é um valor em reais: a O.S. pendente não "
               "foi marcada como paga.")
        .arg(PtBr::code(rows.front().value(0).toLongLong()),
             PaymentPairs::storedPhrase(rows.front().value(1)));
}

PaymentPairs::OrderAsk orderAsk(Database& db, const Sale& sale) {
    // The first callback finds the payment linked to the sale; the second gives a payment's
    // missing sale amount, or -1 when its state cannot be read.
    return PaymentPairs::orderAsk(
        db, [&] { return PaymentLinks::linkedPayment(db, Payments::Side::Sale, sale.codigo); },
        [&](qint64 p) {
            const Payments::State s = Payments::state(db, p);
            return s.ok ? s.saleMissing() : qint64(-1);
        });
}

bool togglePaid(Database& db, const Sale& sale, bool post, const QDate& today, bool reverse,
                bool beyondOrder, const ShownFigures::Figures* shown, QString* changed) {
    Database::Transaction t(db);
    // When shown is given, a change to the sale since the window showed it refuses before anything
    // is written. changed receives the check's text, which is empty when the check passes.
    if (shown) {
        const QString why =
            ShownFigures::refusal(db, ShownFigures::Document::Sale, sale.codigo, *shown);
        if (changed) *changed = why;
        if (!why.isEmpty()) return false;
    }
    if (!sale.paid && !markRefusal(db, sale.codigo).isEmpty()) return false;
    const qint64 p = payment(db, sale);
    if (p <= 0) return false;
    if (!sale.paid) {
        const Payments::State money = Payments::state(db, p);
        if (!money.ok) return false;
        // The amount that would be posted is compared with the shown figures before any posting.
        if (post && shown) {
            const qint64 named = PaymentPairs::postedAtDefaults(db, money, money.saleMissing());
            if (named < 0) return false;
            const QString why = ShownFigures::postRefusal(named, *shown);
            if (changed) *changed = why;
            if (!why.isEmpty()) return false;
        }
        const qint64 missing =
            post ? PaymentPairs::withinOrder(db, p, money.saleMissing(), beyondOrder) : 0;
        if (missing < 0) return false;
        // A cash entry is posted only for money still missing: an entry dated today, described by
        // the sale's order.
        if (post && missing > 0 &&
            !Payments::post(db, p,
                            Books::Posting{.book = Books::Book::Caixa,
                                           .date = today,
                                           .description = PostingTexts::cashSale(sale.codOs),
                                           .cents = missing,
                                           .direction = Books::Direction::In,
                                           .codOs = std::nullopt})
                 .ok)
            return false;
        if (!Payments::markSale(db, sale.codigo, true) ||
            !Payments::settle(db, p, today, true, QString()))
            return false;
    } else {
        if (reverse && shown) {
            // nullopt means the check itself failed; an empty text means it passed.
            const std::optional<QString> why = ShownFigures::reverseRefusalNow(db, p, *shown);
            if (!why) return false;
            if (changed) *changed = *why;
            if (!why->isEmpty()) return false;
        }
        if (reverse && !Payments::reverse(db, p, today)) return false;
        if (!Payments::reopen(db, p, today)) return false;
    }
    return t.commit();
}

}  // namespace CreditSales
