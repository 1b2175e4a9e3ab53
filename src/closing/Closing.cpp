#include "closing/Closing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "closing/Reclosing.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StockLedger.h"
#include "orders/Items.h"
#include "orders/OrderQuery.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Closing {

namespace {

using PaymentPlans::Document;

QVariant nullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant amount(qint64 cents) { return PtBr::fromCents(cents); }

// The writes of one closing; the first failure stops them and keeps its reason.
class Writer {
  public:
    Writer(Database& db, const Request& r)
        : db_(db), r_(r), today_(r.now.date()), todayDb_(PtBr::toDbDate(today_)) {}

    QString error;
    // The order has its closing moment already: it was closed and reopened.
    bool closedBefore = false;
    // The windows' layout leaves the consumables out of the order's total
    // (the tabs; the one-list layout counts them): the closing's total is
    // counted so, and the lines added since a payment's closing alike.
    bool tabLayout = false;

    bool failed(const QString& what) {
        error = what;
        const QString reason = db_.lastError();
        if (!reason.isEmpty()) error += QStringLiteral(": ") + reason;
        return false;
    }

    // written.
    // The closing's discount goes on its first payment (the cash tab's one
    // payment), so a later reclosing counts it as settled.
    // `interestCents`: the interest of the plan the payment carries, which
    // pays for no item, so a later reclosing does not count it as settling
    // the order.
    // `documentCents`: what its documents stand for as the closing writes
    // them (the payment's amount by its kind: a cash payment's net entry, a
    // cheque, a sale, a booklet instalment).
    qint64 payment(Payments::Kind kind, qint64 documentCents, qint64 discountCents = -1,
                   qint64 interestCents = 0) {
        if (discountCents < 0) discountCents = closingDiscount();
        first_ = false;
        // What the payment settles of the order is kept on it, as this
        // closing charges it: an amount typed over later is what the client
        // owes on that document, but never changes what a reclosing counts
        // as paid. The order's total it charges is kept with it too, and the
        // highest code of the lines it charges for: a write-off of the
        // payment later comes off a reclosing's excess only as far as those
        // lines fall below it (a line added after it is no part of it).
        // The lines are the closing's: read once, before its first payment.
        if (lastLine_ < 0 &&
            !db_.forEachRow(
                QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM OSPecas WHERE CodOS = ?"),
                {r_.order}, [&](const Database::RowReader& row) {
                    // An order of no lines: every line is added after it.
                    lastLine_ = std::max<qint64>(0, row.toInt64(0));
                })) {
            failed(QStringLiteral("pagamento"));
            return 0;
        }
        const qint64 code =
            Payments::create(db_, r_.order, today_, kind, discountCents, interestCents,
                             std::max<qint64>(0, documentCents + discountCents - interestCents),
                             std::max<qint64>(0, r_.totalCents), std::max<qint64>(0, lastLine_),
                             tabLayout ? 0 : 1);
        if (code < 0) {
            failed(QStringLiteral("pagamento"));
            return 0;
        }
        return code;
    }

    // The interest of each row of an instalment or custom plan: what the
    // plan adds to the amount to pay.
    std::vector<qint64> planInterest() const {
        std::vector<qint64> rows;
        for (const PlanRow& row : r_.plan) rows.push_back(row.cents);
        return PaymentPlans::interestShares(r_.amountCents, rows);
    }

    bool book(qint64 payment, Books::Book b, const QString& description, qint64 cents,
              Books::Direction dir) {
        Books::Posting p;
        p.codPagamento = payment;
        p.book = b;
        p.client = b == Books::Book::ContaFiado ? r_.client : 0;
        p.date = today_;
        p.description = description;
        p.cents = cents;
        p.direction = dir;
        const Books::PostResult res = Books::LancaNoLivro(db_, p);
        if (!res.ok) {
            error =
                QStringLiteral("lançamento \"") + description + QStringLiteral("\": ") + res.error;
            return false;
        }
        return true;
    }

    // The new cheque's Codigo, or -1. (This and the next two take the due
    // day as stored, PtBr::toDbDate, worked out once per row of the plan.)
    qint64 cheque(qint64 payment, const Cheque& c, qint64 cents, const QString& due) {
        const qint64 code = db_.insert(QStringLiteral("Cheques"),
                                       {{QStringLiteral("CodOs"), r_.order},
                                        {QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Banco"), nullIfEmpty(c.banco)},
                                        {QStringLiteral("Conta"), nullIfEmpty(c.conta)},
                                        {QStringLiteral("Numero"), nullIfEmpty(c.numero)},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), due},
                                        {QStringLiteral("Pago"), 0},
                                        {QStringLiteral("CodPagamento"), payment}});
        if (code < 0) failed(QStringLiteral("cheque"));
        return code;
    }

    bool receivable(qint64 payment, const QString& description, qint64 cents, const QString& due) {
        if (description.size() > PostingTexts::DescriptionMax)
            return failed(QStringLiteral("descrição longa demais: ") + description);
        const qint64 code = db_.insert(QStringLiteral("ContasReceber"),
                                       {{QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Descricao"), description},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), due},
                                        {QStringLiteral("Pago"), 0},
                                        {QStringLiteral("CodPagamento"), payment}});
        return code >= 0 || failed(QStringLiteral("conta a receber \"") + description + '"');
    }

    bool creditSale(qint64 payment, qint64 cents, const QString& due) {
        const qint64 code = db_.insert(QStringLiteral("Fiados"),
                                       {{QStringLiteral("CodOs"), r_.order},
                                        {QStringLiteral("CodCliente"), r_.client},
                                        {QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), due},
                                        {QStringLiteral("Pago"), 0},
                                        {QStringLiteral("CodPagamento"), payment}});
        return code >= 0 || failed(QStringLiteral("venda a prazo"));
    }

    // What the closing grants off what the earlier payments left.
    // The closing's discount, recorded on its first payment only.
    qint64 closingDiscount() const { return first_ ? discount() : 0; }
    qint64 discount() const {
        return std::max<qint64>(0, r_.totalCents - r_.earlierCents - r_.amountCents);
    }
    // Nothing to pay now and no discount to record: no payment is written.
    bool nothingToPay() const { return r_.amountCents <= 0 && discount() <= 0; }

    bool payments() {
        const qint64 os = r_.order;
        if (nothingToPay()) return true;
        // Nothing to pay but a discount (it takes all that was left): the
        // cash tab books it as a cash closing does; on another tab no
        // document of 0,00 is written, the discount is recorded alone.
        if (r_.amountCents <= 0 && r_.tab != TabAVista)
            return payment(Payments::Kind::Cash, 0, discount()) > 0;
        switch (r_.tab) {
            case TabAVista: {
                // A reclosed order brings in only what its earlier payments
                // left.
                const qint64 in = std::max<qint64>(0, r_.totalCents - r_.earlierCents);
                const qint64 p = payment(Payments::Kind::Cash, in - discount(), discount());
                return p > 0 &&
                       book(p, Books::Book::Caixa, PostingTexts::cashSale(os), in,
                            Books::Direction::In) &&
                       (discount() <= 0 || book(p, Books::Book::Caixa, PostingTexts::discount(os),
                                                discount(), Books::Direction::Out));
            }
            case TabChequePre: {
                // A cheque above the amount to pay carries the client's price
                // for paying later, as a plan's interest does.
                const qint64 p = payment(Payments::Kind::Cheque, r_.chequeCents, -1,
                                         std::max<qint64>(0, r_.chequeCents - r_.amountCents));
                const QString due = PtBr::toDbDate(r_.due);
                const qint64 code = p > 0 ? cheque(p, r_.cheque, r_.chequeCents, due) : -1;
                return code >= 0 &&
                       receivable(p, PostingTexts::postDatedCheque(code, os), r_.chequeCents, due);
            }
            case TabCarne: {
                const std::vector<qint64> interest = planInterest();
                for (size_t i = 0; i < r_.plan.size(); ++i) {
                    const PlanRow& row = r_.plan[i];
                    const qint64 p = payment(Payments::Kind::Booklet, row.cents, -1, interest[i]);
                    if (p <= 0 || !receivable(p, PostingTexts::bookletInstalment(os, row.number),
                                              row.cents, PtBr::toDbDate(row.due)))
                        return false;
                }
                return true;
            }
            case TabParcCheque: {
                const std::vector<qint64> interest = planInterest();
                for (size_t i = 0; i < r_.plan.size(); ++i) {
                    const PlanRow& row = r_.plan[i];
                    const qint64 p = payment(Payments::Kind::Cheque, row.cents, -1, interest[i]);
                    const QString due = PtBr::toDbDate(row.due);
                    const qint64 code = p > 0 ? cheque(p, row.cheque, row.cents, due) : -1;
                    if (code < 0 ||
                        !receivable(p, PostingTexts::instalmentCheque(code, os, row.number),
                                    row.cents, due))
                        return false;
                }
                return true;
            }
            case TabOutros: {
                const qint64 p = payment(Payments::Kind::Sale, r_.amountCents);
                return p > 0 && creditSale(p, r_.amountCents, PtBr::toDbDate(r_.due)) &&
                       book(p, Books::Book::ContaFiado, PostingTexts::accountDebit(os),
                            r_.amountCents, Books::Direction::In);
            }
            case TabPersonalizado: {
                // Rows that add up to more than the amount to pay (accepted as
                // typed) carry that excess as interest, shared over the rows.
                const std::vector<qint64> interest = planInterest();
                // Rows that add up to less (accepted at the window's
                // question) let the client have the order for what they ask:
                // the shortfall is granted as a discount typed in the closing
                // is, on the plan's newest payment, so what the plan's
                // payments settle is the amount to pay and a later reclosing
                // asks none of it again.
                qint64 planned = 0;
                for (const PlanRow& row : r_.plan) planned += std::max<qint64>(0, row.cents);
                const qint64 shortfall = std::max<qint64>(0, r_.amountCents - planned);
                for (size_t i = 0; i < r_.plan.size(); ++i) {
                    qint64 granted = closingDiscount();
                    if (i + 1 == r_.plan.size()) granted += shortfall;
                    if (!customRow(r_.plan[i], interest[i], granted)) return false;
                }
                return true;
            }
            default:
                error = QStringLiteral("forma de pagamento desconhecida");
                return false;
        }
    }

    // One row of a custom plan as a payment of its own, granting
    // `discountCents` (the closing's discount, the plan's shortfall).
    bool customRow(const PlanRow& row, qint64 interestCents, qint64 discountCents) {
        const qint64 os = r_.order;
        const qint64 p =
            payment(row.document == Document::DinheiroAVista   ? Payments::Kind::Cash
                    : row.document == Document::DinheiroAPrazo ? Payments::Kind::Sale
                                                               : Payments::Kind::Cheque,
                    row.cents, discountCents, interestCents);
        if (p <= 0) return false;
        const QString due =
            row.document == Document::DinheiroAVista ? QString() : PtBr::toDbDate(row.due);
        switch (row.document) {
            case Document::DinheiroAVista:
                return book(p, Books::Book::Caixa, PostingTexts::customCash(os, row.number),
                            row.cents, Books::Direction::In);
            case Document::DinheiroAPrazo:
                return creditSale(p, row.cents, due) &&
                       book(p, Books::Book::ContaFiado,
                            PostingTexts::customAccountDebit(os, row.number), row.cents,
                            Books::Direction::In) &&
                       receivable(p, PostingTexts::customPending(r_.clientName, os, row.number),
                                  row.cents, due);
            case Document::ChequePre: {
                const qint64 code = cheque(p, row.cheque, row.cents, due);
                return code >= 0 &&
                       receivable(p,
                                  PostingTexts::customCheque(r_.clientName, code, os, row.number),
                                  row.cents, due);
            }
        }
        return true;
    }

    // After a closing on the earlier payments alone: what they still leave
    // open (cheques held too, with what their receivables were raised by
    // hand above them), read from their accounts as the closing left them.
    bool readWhatStands() {
        const Payments::OrderPayments after = Payments::orderPayments(db_, r_.order);
        if (!after.ok) return failed(QStringLiteral("pagamentos anteriores"));
        stillOpen = after.asks;
        return true;
    }

    qint64 stillOpen = 0;

    bool orderRow(QDateTime* dataOut) {
        const QString out = PtBr::toDbDateTime(r_.now);
        bool ok;
        if (nothingToPay() && (closedBefore || r_.earlierCents > 0)) {
            // Closed on its earlier payments: its payment form and day stay.
            ok = db_.exec(QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0, "
                                         "Pago = 1 WHERE Codigo = ?"),
                          {out, r_.order});
        } else if (r_.tab == TabOutros && !nothingToPay()) {
            ok = db_.exec(QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0, "
                                         "Pago = 0 WHERE Codigo = ?"),
                          {out, r_.order});
        } else {
            ok =
                db_.exec(QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0, "
                                        "Pago = 1, DataPagto = ?, FormaPagto = ? WHERE Codigo = ?"),
                         {out, todayDb_, reclosedForm(), r_.order});
        }
        // One meaning of the paid mark, here as wherever a sale is marked or
        // settled: the order is paid exactly when none of its sales on the
        // client's account is left unpaid. An order sold on the account, by
        // the whole or by a custom plan's on-credit rows, is unpaid until the
        // last of them is paid, so money coming in never turns it unpaid.
        if (ok)
            ok = db_.exec(QStringLiteral("UPDATE OrdemServico SET Pago = NOT EXISTS (SELECT 1 "
                                         "FROM Fiados WHERE Fiados.CodOs = OrdemServico.Codigo "
                                         "AND IFNULL(Fiados.Pago, 0) = 0) WHERE Codigo = ?"),
                          {r_.order});
        if (!ok) return failed(QStringLiteral("ordem de serviço"));
        // The moment as stored (to the second): the text just written.
        const auto stored = PtBr::fromDb(QVariant(out));
        *dataOut = stored ? *stored : r_.now;
        return true;
    }

    // The payment form a closing writes. An order closed again keeps a form
    // that opens its payment breakdown (which lists every payment of the
    // order, this closing's too), so its earlier plan and what is still open
    // of it stay reachable from the order; otherwise the tab's form.
    QString reclosedForm() {
        const QString form = formaPagto(r_.tab);
        if (!closedBefore && r_.earlierCents <= 0) return form;
        const QString kept =
            db_.scalar(QStringLiteral("SELECT FormaPagto FROM OrdemServico WHERE Codigo = ?"),
                       {r_.order})
                .toString();
        return OrderQuery::breakdownMode(kept) != 0 ? kept : form;
    }

    bool stock() {
        // Every stock-controlled item on its own row, in the order stored, so a
        // part on two rows gets two issues, the second from the first's balance.
        const auto rows = db_.rows(
            QStringLiteral("SELECT OSPecas.CodPeca, OSPecas.Quantidade FROM OSPecas "
                           "JOIN Pecas ON Pecas.Codigo = OSPecas.CodPeca "
                           "WHERE OSPecas.CodOS = ? AND COALESCE(Pecas.ControlaEstoque, 0) <> 0 "
                           "ORDER BY OSPecas.Codigo"),
            {r_.order});
        if (!db_.lastError().isEmpty()) return failed(QStringLiteral("itens da ordem de serviço"));
        const QString description = PostingTexts::stockSale(r_.order);
        // What earlier closings of a reopened order (one that has its closing
        // moment already) issued, by part: only the difference moves now. The
        // ledger has no index on its texts, and the text is the program's own:
        // compared byte for byte.
        std::vector<std::pair<qint64, double>> issued;
        if (closedBefore)
            db_.forEachRow(
                QStringLiteral("SELECT CodPeca, SUM(IFNULL(Saida, 0)) - SUM(IFNULL(Entrada, 0)) "
                               "FROM Estoque WHERE Descricao = ? COLLATE BINARY GROUP BY CodPeca "
                               "ORDER BY MIN(Codigo)"),
                {description}, [&](const Database::RowReader& r) {
                    issued.push_back({r.toInt64(0), r.toDouble(1)});
                });
        if (issued.empty()) {
            for (const QVariantList& row : rows)
                if (!move(row.value(0).toLongLong(), row.value(1).toDouble(), description))
                    return false;
            return true;
        }
        std::vector<std::pair<qint64, double>> wanted;  // by part, in the order stored
        for (const QVariantList& row : rows) {
            const qint64 part = row.value(0).toLongLong();
            auto it = std::find_if(wanted.begin(), wanted.end(),
                                   [part](const auto& w) { return w.first == part; });
            if (it == wanted.end())
                wanted.push_back({part, row.value(1).toDouble()});
            else
                it->second += row.value(1).toDouble();
        }
        for (const auto& [part, quantity] : issued)
            if (std::none_of(wanted.begin(), wanted.end(),
                             [part = part](const auto& w) { return w.first == part; }))
                wanted.push_back({part, 0.0});
        for (const auto& [part, quantity] : wanted) {
            double before = 0;
            for (const auto& i : issued)
                if (i.first == part) before = i.second;
            const double delta = std::round((quantity - before) * 1000.0) / 1000.0;
            if (delta != 0 && !move(part, delta, description)) return false;
        }
        return true;
    }

    // Issues `quantity` of the part (a negative quantity goes back into
    // stock).
    bool move(qint64 part, double quantity, const QString& description) {
        const qint64 code = LancaNoEstoque(db_, part, today_, description,
                                           quantity >= 0 ? StockOperation::Out : StockOperation::In,
                                           std::abs(quantity));
        if (code < 0) return failed(QStringLiteral("estoque da peça ") + PtBr::code(part));
        return true;
    }

  private:
    Database& db_;
    const Request& r_;
    bool first_ = true;
    // The highest code of the order's lines as this closing charges them;
    // -1 until its first payment reads it.
    qint64 lastLine_ = -1;
    QDate today_;
    QString todayDb_;
};

// Why the order cannot be closed as the operator saw it; "" when it can.
// `tabLayout`: the windows' layout leaves the consumables out of the total.
// `closedBefore`: the order has its closing moment already (it was closed and
// reopened), read with its open mark.
QString orderRefusal(Database& db, const Request& r, bool tabLayout, bool* paymentsChanged,
                     Payments::OrderPayments* read, bool* closedBefore) {
    const QString os = PtBr::code(r.order);
    const auto open = db.rows(
        QStringLiteral("SELECT EmAberto, DataOut FROM OrdemServico WHERE Codigo = ?"), {r.order});
    if (open.empty())
        return QStringLiteral("A Ordem de Serviço ") + os + QStringLiteral(" não foi encontrada");
    if (open.front().value(0).toLongLong() == 0)
        return QStringLiteral("A Ordem de Serviço ") + os + QStringLiteral(" já está fechada");
    *closedBefore = !open.front().value(1).isNull();
    // A debt goes on a registered client's account, where the account
    // windows show it; on a code that no client has it would be lost.
    bool debt = r.tab == TabOutros;
    if (r.tab == TabPersonalizado)
        for (const PlanRow& row : r.plan) debt = debt || row.document == Document::DinheiroAPrazo;
    if (debt &&
        (r.client <= 0 ||
         db.rows(QStringLiteral("SELECT 1 FROM Clientes WHERE Codigo = ?"), {r.client}).empty()))
        return QStringLiteral("O Cliente ") + PtBr::code(r.client) +
               QStringLiteral(" não está cadastrado: o débito não pode ser lançado na conta");
    const Payments::OrderPayments& earlier = *read = Payments::orderPayments(db, r.order);
    if (!earlier.ok)
        return QStringLiteral("Os pagamentos da Ordem de Serviço ") + os +
               QStringLiteral(" não puderam ser lidos: ") + db.lastError();
    if (earlier.settled != r.earlierCents || earlier.fingerprint != r.earlierFingerprint) {
        *paymentsChanged = true;
        return QStringLiteral("Os pagamentos anteriores da Ordem de Serviço ") + os +
               QStringLiteral(" foram alterados depois que esta janela os leu");
    }
    // The window's total counts the consumables in the one-list layout and
    // leaves them out in the tab layout: the items must make that total in
    // the layout the windows use (a priced consumable changed elsewhere
    // changes the one-list total only).
    const OrderQuery::ItemTotals cents = OrderQuery::itemTotals(db, r.order);
    if (!cents.shows(r.totalCents, tabLayout))
        return QStringLiteral("Os itens da Ordem de Serviço ") + os +
               QStringLiteral(" foram alterados: o total agora é R$ ") +
               PtBr::formatUnits(cents.inLayout(tabLayout), 2) +
               QStringLiteral(", e esta janela mostra R$ ") + PtBr::formatUnits(r.totalCents, 2);
    return QString();
}

}  // namespace

QString formaPagto(int tab) {
    switch (tab) {
        case TabAVista:
            return QStringLiteral("À VISTA");
        case TabChequePre:
            return QStringLiteral("CHEQUE-PRÉ");
        case TabCarne:
            return QStringLiteral("PARCELADO CARNÊ");
        case TabParcCheque:
            return QStringLiteral("PARCELADO CHEQUE");
        case TabPersonalizado:
            return QStringLiteral("PAGAMENTO PERSONALIZADO");
        default:
            return QString();
    }
}

Charge chargeOf(Database& db, qint64 order, qint64 shown, bool tabLayout) {
    Charge c;
    c.cents = shown;
    c.tabLayout = tabLayout;
    const std::optional<bool> counts = Payments::closingCountsConsumables(db, order, &c.ok);
    if (!c.ok || !counts || *counts != tabLayout) return c;
    const OrderQuery::ItemTotals items = OrderQuery::itemTotals(db, order);
    c.ok = items.ok;
    if (!c.ok) return c;
    c.tabLayout = !*counts;
    c.cents = std::max<qint64>(0, shown + items.inLayout(c.tabLayout) - items.inLayout(tabLayout));
    return c;
}

bool readEarlierPayments(Database& db, Request& request) {
    const Payments::OrderPayments earlier = Payments::orderPayments(db, request.order);
    request.earlierCents = earlier.settled;
    request.earlierFingerprint = earlier.fingerprint;
    return earlier.ok;
}

Result closeOrder(Database& db, const Request& request) {
    Result result;
    if (!request.now.isValid()) {
        result.error = QStringLiteral("data de fechamento inválida");
        return result;
    }
    Database::Transaction transaction(db);
    if (!db.inTransaction()) {
        result.error = QStringLiteral("o arquivo de dados está ocupado: ") + db.lastError();
        return result;
    }
    Payments::OrderPayments earlier;
    const bool tabLayout = Items::isTabLayout(Items::currentLayout());
    bool closedBefore = false;
    result.error = orderRefusal(db, request, tabLayout, &result.paymentsChanged, &earlier,
                                &closedBefore);
    if (!result.error.isEmpty()) return result;
    // The order's lines counted as its earlier closings counted them: the
    // window's total is its layout's.
    const Charge charge = chargeOf(db, request.order, request.totalCents, tabLayout);
    if (!charge.ok) {
        result.error = QStringLiteral("pagamentos anteriores: ") + db.lastError();
        return result;
    }
    Request charged = request;
    charged.totalCents = charge.cents;
    result.chargedCents = charge.cents;
    Writer w(db, charged);
    w.tabLayout = charge.tabLayout;
    w.closedBefore = closedBefore;
    const bool nothingLeft = w.nothingToPay() && (w.closedBefore || charged.earlierCents > 0);
    // Closed again on its earlier payments for less than they settle: its
    // open documents come down first.
    Reclosing::Lowered lowered;
    if (nothingLeft && charged.earlierCents > charged.totalCents) {
        lowered = Reclosing::lowerOpenDocuments(db, charged, charge.tabLayout, earlier);
        if (!lowered.ok) {
            result.error = lowered.error;
            return result;
        }
    }
    if (!w.payments() || !w.orderRow(&result.dataOut) || !w.stock() ||
        (nothingLeft && !w.readWhatStands())) {
        result.error = w.error;
        return result;
    }
    if (!transaction.commit()) {
        result.error = QStringLiteral("gravação: ") + db.lastError();
        return result;
    }
    result.ok = true;
    result.nothingLeft = nothingLeft;
    result.loweredCents = lowered.cents;
    result.receivedAboveCents = lowered.receivedAboveCents;
    result.openCents = w.stillOpen;
    return result;
}

}  // namespace Closing
