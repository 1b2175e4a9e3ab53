#include "closing/Closing.h"

#include <algorithm>
#include <cmath>

#include "ledgers/Books.h"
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

    bool failed(const QString& what) {
        error = what;
        const QString reason = db_.lastError();
        if (!reason.isEmpty()) error += QStringLiteral(": ") + reason;
        return false;
    }

    // A new payment of the order; 0 (with the reason kept) when it cannot be
    // written.
    // The closing's discount goes on its first payment (the cash tab's one
    // payment), so a later reclosing counts it as settled.
    qint64 payment(Payments::Kind kind, qint64 discountCents = -1) {
        if (discountCents < 0) discountCents = first_ ? discount() : 0;
        first_ = false;
        const qint64 code = Payments::create(db_, r_.order, today_, kind, discountCents);
        if (code < 0) {
            failed(QStringLiteral("pagamento"));
            return 0;
        }
        return code;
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

    // The new cheque's Codigo, or -1.
    qint64 cheque(qint64 payment, const Cheque& c, qint64 cents, const QDate& due) {
        const qint64 code = db_.insert(QStringLiteral("Cheques"),
                                       {{QStringLiteral("CodOs"), r_.order},
                                        {QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Banco"), nullIfEmpty(c.banco)},
                                        {QStringLiteral("Conta"), nullIfEmpty(c.conta)},
                                        {QStringLiteral("Numero"), nullIfEmpty(c.numero)},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), PtBr::toDbDate(due)},
                                        {QStringLiteral("Pago"), 0},
                                        {QStringLiteral("CodPagamento"), payment}});
        if (code < 0) failed(QStringLiteral("cheque"));
        return code;
    }

    bool receivable(qint64 payment, const QString& description, qint64 cents, const QDate& due) {
        if (description.size() > PostingTexts::DescriptionMax)
            return failed(QStringLiteral("descrição longa demais: ") + description);
        const qint64 code = db_.insert(QStringLiteral("ContasReceber"),
                                       {{QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Descricao"), description},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), PtBr::toDbDate(due)},
                                        {QStringLiteral("Pago"), 0},
                                        {QStringLiteral("CodPagamento"), payment}});
        return code >= 0 || failed(QStringLiteral("conta a receber \"") + description + '"');
    }

    bool creditSale(qint64 payment, qint64 cents, const QDate& due) {
        const qint64 code = db_.insert(QStringLiteral("Fiados"),
                                       {{QStringLiteral("CodOs"), r_.order},
                                        {QStringLiteral("CodCliente"), r_.client},
                                        {QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), PtBr::toDbDate(due)},
                                        {QStringLiteral("Pago"), 0},
                                        {QStringLiteral("CodPagamento"), payment}});
        return code >= 0 || failed(QStringLiteral("venda a prazo"));
    }

    // What the closing grants off what the earlier payments left.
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
            return payment(Payments::Kind::Cash, discount()) > 0;
        switch (r_.tab) {
            case TabAVista: {
                // A reclosed order brings in only what its earlier payments
                // left.
                const qint64 in = std::max<qint64>(0, r_.totalCents - r_.earlierCents);
                const qint64 p = payment(Payments::Kind::Cash, discount());
                return p > 0 &&
                       book(p, Books::Book::Caixa, PostingTexts::cashSale(os), in,
                            Books::Direction::In) &&
                       (discount() <= 0 || book(p, Books::Book::Caixa, PostingTexts::discount(os),
                                                discount(), Books::Direction::Out));
            }
            case TabChequePre: {
                const qint64 p = payment(Payments::Kind::Cheque);
                const qint64 code = p > 0 ? cheque(p, r_.cheque, r_.chequeCents, r_.due) : -1;
                return code >= 0 && receivable(p, PostingTexts::postDatedCheque(code, os),
                                               r_.chequeCents, r_.due);
            }
            case TabCarne:
                for (const PlanRow& row : r_.plan) {
                    const qint64 p = payment(Payments::Kind::Booklet);
                    if (p <= 0 || !receivable(p, PostingTexts::bookletInstalment(os, row.number),
                                              row.cents, row.due))
                        return false;
                }
                return true;
            case TabParcCheque:
                for (const PlanRow& row : r_.plan) {
                    const qint64 p = payment(Payments::Kind::Cheque);
                    const qint64 code = p > 0 ? cheque(p, row.cheque, row.cents, row.due) : -1;
                    if (code < 0 ||
                        !receivable(p, PostingTexts::instalmentCheque(code, os, row.number),
                                    row.cents, row.due))
                        return false;
                }
                return true;
            case TabOutros: {
                const qint64 p = payment(Payments::Kind::Sale);
                return p > 0 && creditSale(p, r_.amountCents, r_.due) &&
                       book(p, Books::Book::ContaFiado, PostingTexts::accountDebit(os),
                            r_.amountCents, Books::Direction::In);
            }
            case TabPersonalizado:
                for (const PlanRow& row : r_.plan) {
                    if (!customRow(row)) return false;
                }
                return true;
            default:
                error = QStringLiteral("forma de pagamento desconhecida");
                return false;
        }
    }

    bool customRow(const PlanRow& row) {
        const qint64 os = r_.order;
        const qint64 p = payment(row.document == Document::DinheiroAVista   ? Payments::Kind::Cash
                                 : row.document == Document::DinheiroAPrazo ? Payments::Kind::Sale
                                                                            : Payments::Kind::Cheque);
        if (p <= 0) return false;
        switch (row.document) {
            case Document::DinheiroAVista:
                return book(p, Books::Book::Caixa, PostingTexts::customCash(os, row.number),
                            row.cents, Books::Direction::In);
            case Document::DinheiroAPrazo:
                return creditSale(p, row.cents, row.due) &&
                       book(p, Books::Book::ContaFiado,
                            PostingTexts::customAccountDebit(os, row.number), row.cents,
                            Books::Direction::In) &&
                       receivable(p, PostingTexts::customPending(r_.clientName, os, row.number),
                                  row.cents, row.due);
            case Document::ChequePre: {
                const qint64 code = cheque(p, row.cheque, row.cents, row.due);
                return code >= 0 &&
                       receivable(p,
                                  PostingTexts::customCheque(r_.clientName, code, os, row.number),
                                  row.cents, row.due);
            }
        }
        return true;
    }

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
        // A reclosed order whose earlier closing sold on credit is paid only
        // when none of its sales is left unpaid.
        if (ok && (closedBefore || r_.earlierCents > 0))
            ok = db_.exec(QStringLiteral("UPDATE OrdemServico SET Pago = 0 WHERE Codigo = ? AND "
                                         "EXISTS (SELECT 1 FROM Fiados WHERE CodOs = ? AND "
                                         "IFNULL(Pago, 0) = 0)"),
                          {r_.order, r_.order});
        if (!ok) return failed(QStringLiteral("ordem de serviço"));
        const auto stored = PtBr::fromDb(db_.scalar(
            QStringLiteral("SELECT DataOut FROM OrdemServico WHERE Codigo = ?"), {r_.order}));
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
    QDate today_;
    QString todayDb_;
};

// Why the order cannot be closed as the operator saw it; "" when it can.
QString orderRefusal(Database& db, const Request& r, bool* paymentsChanged) {
    const QString os = PtBr::code(r.order);
    const auto open =
        db.rows(QStringLiteral("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?"), {r.order});
    if (open.empty())
        return QStringLiteral("A Ordem de Serviço ") + os + QStringLiteral(" não foi encontrada");
    if (open.front().value(0).toLongLong() == 0)
        return QStringLiteral("A Ordem de Serviço ") + os + QStringLiteral(" já está fechada");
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
    const Payments::OrderPayments earlier = Payments::orderPayments(db, r.order);
    if (!earlier.ok)
        return QStringLiteral("Os pagamentos da Ordem de Serviço ") + os +
               QStringLiteral(" não puderam ser lidos: ") + db.lastError();
    if (earlier.settled != r.earlierCents || earlier.fingerprint != r.earlierFingerprint) {
        *paymentsChanged = true;
        return QStringLiteral("Os pagamentos anteriores da Ordem de Serviço ") + os +
               QStringLiteral(" foram alterados depois que esta janela os leu");
    }
    qint64 cents = 0;
    for (const OrderQuery::Item& it : OrderQuery::items(db, r.order))
        if (it.psa != Items::KindMaterial) cents += PtBr::toCents(it.lineTotal());
    if (cents != r.totalCents)
        return QStringLiteral("Os itens da Ordem de Serviço ") + os +
               QStringLiteral(" foram alterados: o total de R$ ") + PtBr::formatUnits(cents, 2) +
               QStringLiteral(" não confere com o total mostrado");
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
    result.error = orderRefusal(db, request, &result.paymentsChanged);
    if (!result.error.isEmpty()) return result;
    Writer w(db, request);
    w.closedBefore = !db.scalar(QStringLiteral("SELECT DataOut FROM OrdemServico WHERE Codigo = ?"),
                                {request.order})
                          .isNull();
    const bool nothingLeft = w.nothingToPay() && (w.closedBefore || request.earlierCents > 0);
    if (!w.payments() || !w.orderRow(&result.dataOut) || !w.stock()) {
        result.error = w.error;
        return result;
    }
    if (!transaction.commit()) {
        result.error = QStringLiteral("gravação: ") + db.lastError();
        return result;
    }
    result.ok = true;
    result.nothingLeft = nothingLeft;
    return result;
}

}  // namespace Closing
