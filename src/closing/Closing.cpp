#include "closing/Closing.h"

#include "ledgers/Books.h"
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

    bool failed(const QString& what) {
        error = what;
        const QString reason = db_.lastError();
        if (!reason.isEmpty()) error += QStringLiteral(": ") + reason;
        return false;
    }

    bool book(Books::Book b, const QString& description, qint64 cents, Books::Direction dir) {
        Books::Posting p;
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
    qint64 cheque(const Cheque& c, qint64 cents, const QDate& due) {
        const qint64 code = db_.insert(QStringLiteral("Cheques"),
                                       {{QStringLiteral("CodOs"), r_.order},
                                        {QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Banco"), nullIfEmpty(c.banco)},
                                        {QStringLiteral("Conta"), nullIfEmpty(c.conta)},
                                        {QStringLiteral("Numero"), nullIfEmpty(c.numero)},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), PtBr::toDbDate(due)},
                                        {QStringLiteral("Pago"), 0}});
        if (code < 0) failed(QStringLiteral("cheque"));
        return code;
    }

    bool receivable(const QString& description, qint64 cents, const QDate& due) {
        if (description.size() > PostingTexts::DescriptionMax)
            return failed(QStringLiteral("descrição longa demais: ") + description);
        const qint64 code = db_.insert(QStringLiteral("ContasReceber"),
                                       {{QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Descricao"), description},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), PtBr::toDbDate(due)},
                                        {QStringLiteral("Pago"), 0}});
        return code >= 0 || failed(QStringLiteral("conta a receber \"") + description + '"');
    }

    bool creditSale(qint64 cents, const QDate& due) {
        const qint64 code = db_.insert(QStringLiteral("Fiados"),
                                       {{QStringLiteral("CodOs"), r_.order},
                                        {QStringLiteral("CodCliente"), r_.client},
                                        {QStringLiteral("Data"), todayDb_},
                                        {QStringLiteral("Valor"), amount(cents)},
                                        {QStringLiteral("Vencimento"), PtBr::toDbDate(due)},
                                        {QStringLiteral("Pago"), 0}});
        return code >= 0 || failed(QStringLiteral("venda a prazo"));
    }

    bool payments() {
        const qint64 os = r_.order;
        switch (r_.tab) {
            case TabAVista: {
                if (!book(Books::Book::Caixa, PostingTexts::cashSale(os), r_.totalCents,
                          Books::Direction::In))
                    return false;
                const qint64 discount = r_.totalCents - r_.amountCents;
                return discount <= 0 || book(Books::Book::Caixa, PostingTexts::discount(os),
                                             discount, Books::Direction::Out);
            }
            case TabChequePre: {
                const qint64 code = cheque(r_.cheque, r_.chequeCents, r_.due);
                return code >= 0 &&
                       receivable(PostingTexts::postDatedCheque(code, os), r_.chequeCents, r_.due);
            }
            case TabCarne:
                for (const PlanRow& row : r_.plan)
                    if (!receivable(PostingTexts::bookletInstalment(os, row.number), row.cents,
                                    row.due))
                        return false;
                return true;
            case TabParcCheque:
                for (const PlanRow& row : r_.plan) {
                    const qint64 code = cheque(row.cheque, row.cents, row.due);
                    if (code < 0 ||
                        !receivable(PostingTexts::instalmentCheque(code, os, row.number), row.cents,
                                    row.due))
                        return false;
                }
                return true;
            case TabOutros:
                return creditSale(r_.amountCents, r_.due) &&
                       book(Books::Book::ContaFiado, PostingTexts::accountDebit(os), r_.amountCents,
                            Books::Direction::In);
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
        switch (row.document) {
            case Document::DinheiroAVista:
                return book(Books::Book::Caixa, PostingTexts::customCash(os, row.number), row.cents,
                            Books::Direction::In);
            case Document::DinheiroAPrazo:
                return creditSale(row.cents, row.due) &&
                       book(Books::Book::ContaFiado,
                            PostingTexts::customAccountDebit(os, row.number), row.cents,
                            Books::Direction::In) &&
                       receivable(PostingTexts::customPending(r_.clientName, os, row.number),
                                  row.cents, row.due);
            case Document::ChequePre: {
                const qint64 code = cheque(row.cheque, row.cents, row.due);
                return code >= 0 &&
                       receivable(PostingTexts::customCheque(r_.clientName, code, os, row.number),
                                  row.cents, row.due);
            }
        }
        return true;
    }

    bool orderRow(QDateTime* dataOut) {
        const QString out = PtBr::toDbDateTime(r_.now);
        bool ok;
        if (r_.tab == TabOutros) {
            ok = db_.exec(QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0, "
                                         "Pago = 0 WHERE Codigo = ?"),
                          {out, r_.order});
        } else {
            ok =
                db_.exec(QStringLiteral("UPDATE OrdemServico SET DataOut = ?, EmAberto = 0, "
                                        "Pago = 1, DataPagto = ?, FormaPagto = ? WHERE Codigo = ?"),
                         {out, todayDb_, formaPagto(r_.tab), r_.order});
        }
        if (!ok) return failed(QStringLiteral("ordem de serviço"));
        const auto stored = PtBr::fromDb(db_.scalar(
            QStringLiteral("SELECT DataOut FROM OrdemServico WHERE Codigo = ?"), {r_.order}));
        *dataOut = stored ? *stored : r_.now;
        return true;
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
        for (const QVariantList& row : rows) {
            const qint64 code = LancaNoEstoque(db_, row.value(0).toLongLong(), today_, description,
                                               StockOperation::Out, row.value(1).toDouble());
            if (code < 0)
                return failed(QStringLiteral("estoque da peça ") +
                              PtBr::code(row.value(0).toLongLong()));
        }
        return true;
    }

  private:
    Database& db_;
    const Request& r_;
    QDate today_;
    QString todayDb_;
};

// Why the order cannot be closed as the operator saw it; "" when it can.
QString orderRefusal(Database& db, const Request& r) {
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
    result.error = orderRefusal(db, request);
    if (!result.error.isEmpty()) return result;
    Writer w(db, request);
    if (!w.payments() || !w.orderRow(&result.dataOut) || !w.stock()) {
        result.error = w.error;
        return result;
    }
    if (!transaction.commit()) {
        result.error = QStringLiteral("gravação: ") + db.lastError();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace Closing
