#include "orders/OrderEdit.h"

#include <QSqlQuery>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace OrderEdit {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
bool flag(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

bool writeValue(Database& db, qint64 codOS, double valorOrdem) {
    return db.exec(QStringLiteral("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?"),
                   {PtBr::roundCents(valorOrdem), codOS});
}

// The order as an item write finds it inside its transaction: Ok while it is
// open, Closed once closed (EmAberto false or Null, as the window's load
// reads it), NotFound when it is gone.
Result openState(Database& db, qint64 codOS) {
    const auto rows =
        db.rows(QStringLiteral("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?"), {codOS});
    if (rows.empty() || rows.front().isEmpty()) return Result::NotFound;
    return flag(rows.front().front()) ? Result::Ok : Result::Closed;
}

int columnSizeOr(Database& db, const QString& tabela, const QString& column, int padrao) {
    const int n = columnSize(db, tabela, column);
    return n > 0 ? n : padrao;
}

}  // namespace

std::optional<Order> load(Database& db, qint64 codigo) {
    QSqlQuery q = db.query(
        QStringLiteral(
            "SELECT Veiculos.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Placas, "
            "Veiculos.Combustivel, Veiculos.Cor, OrdemServico.KM, OrdemServico.Observacao, "
            "Clientes.Codigo, Clientes.Nome, Clientes.Fone1, Clientes.Celular, "
            "OrdemServico.Valor, OrdemServico.DataPagto, OrdemServico.FormaPagto, "
            "OrdemServico.Pago, OrdemServico.EmAberto, OrdemServico.Descricao, "
            "OrdemServico.Mecanico FROM OrdemServico "
            "JOIN Veiculos ON Veiculos.Codigo = OrdemServico.CodVeiculo "
            "JOIN Clientes ON Clientes.Codigo = OrdemServico.CodCliente "
            "WHERE OrdemServico.Codigo = ?"),
        {codigo});
    if (!q.isActive() || !q.next()) return std::nullopt;
    Order o;
    o.codVeiculo = q.value(0).toLongLong();
    o.marcaModelo = text(q.value(1));
    o.ano = text(q.value(2));
    o.placas = text(q.value(3));
    o.combustivel = text(q.value(4));
    o.cor = text(q.value(5));
    o.km = text(q.value(6));
    o.observacao = text(q.value(7));
    o.codCliente = q.value(8).toLongLong();
    o.nome = text(q.value(9));
    o.fone1 = text(q.value(10));
    o.celular = text(q.value(11));
    o.valor = PtBr::roundCents(q.value(12).toDouble());
    if (const auto d = PtBr::fromDb(q.value(13))) o.dataPagto = PtBr::date(d->date());
    o.formaPagto = text(q.value(14));
    o.pago = flag(q.value(15));
    o.emAberto = flag(q.value(16));
    o.descricao = text(q.value(17));
    o.mecanico = text(q.value(18));
    return o;
}

bool exists(Database& db, qint64 codigo) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM OrdemServico WHERE Codigo = ?"), {codigo})
        .isValid();
}

int maxDescription(Database& db) {
    return columnSizeOr(db, QStringLiteral("OSPecas"), QStringLiteral("Descricao"), 255);
}

Result addItem(Database& db, qint64 codOS, const Item& item, double valorOrdem, qint64* codigo) {
    if (item.descricao.size() > maxDescription(db)) return Result::Refused;
    Database::Transaction t(db);
    if (const Result state = openState(db, codOS); state != Result::Ok) return state;
    const qint64 novo = db.insert(QStringLiteral("OSPecas"),
                                  {{QStringLiteral("CodOS"), codOS},
                                   {QStringLiteral("CodPeca"), item.codPeca},
                                   {QStringLiteral("Quantidade"), item.quantidade},
                                   {QStringLiteral("Descricao"), item.descricao},
                                   {QStringLiteral("ValorUnit"), PtBr::roundCents(item.valorUnit)},
                                   {QStringLiteral("PSA"), item.psa}});
    if (novo < 0 || !writeValue(db, codOS, valorOrdem) || !t.commit()) return Result::Failed;
    if (codigo) *codigo = novo;
    return Result::Ok;
}

Result removeItem(Database& db, qint64 codOS, qint64 codItem, double valorOrdem) {
    Database::Transaction t(db);
    if (const Result state = openState(db, codOS); state != Result::Ok) return state;
    if (!db.exec(QStringLiteral("DELETE FROM OSPecas WHERE Codigo = ?"), {codItem}))
        return Result::Failed;
    if (!writeValue(db, codOS, valorOrdem)) return Result::Failed;
    return t.commit() ? Result::Ok : Result::Failed;
}

Result updateItem(Database& db, qint64 codOS, qint64 codItem, const Item& item, double valorOrdem) {
    if (item.descricao.size() > maxDescription(db)) return Result::Refused;
    Database::Transaction t(db);
    const QVariant guardado =
        db.scalar(QStringLiteral("SELECT PSA FROM OSPecas WHERE Codigo = ?"), {codItem});
    const bool existe =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM OSPecas WHERE Codigo = ?"), {codItem})
            .toLongLong() > 0;
    if (!existe) return Result::NotFound;
    if (const Result state = openState(db, codOS); state != Result::Ok) return state;
    const QVariant psa = item.psa.isEmpty() ? guardado : QVariant(item.psa);
    if (!db.exec(QStringLiteral("UPDATE OSPecas SET CodPeca = ?, Quantidade = ?, Descricao = ?, "
                                "ValorUnit = ?, PSA = ? WHERE Codigo = ?"),
                 {item.codPeca, item.quantidade, item.descricao, PtBr::roundCents(item.valorUnit),
                  psa, codItem}))
        return Result::Failed;
    if (!writeValue(db, codOS, valorOrdem)) return Result::Failed;
    return t.commit() ? Result::Ok : Result::Failed;
}

Overflow checkHeader(Database& db, const Header& c) {
    const QString tabela = QStringLiteral("OrdemServico");
    const struct {
        const char* column;
        const QString* texto;
        int padrao;
    } fields[] = {{"KM", &c.km, 10},
                  {"Observacao", &c.observacao, 250},
                  {"FormaPagto", &c.formaPagto, 40},
                  {"Descricao", &c.descricao, 255},
                  {"Mecanico", &c.mecanico, 200}};
    for (const auto& field : fields) {
        const QString column = QString::fromLatin1(field.column);
        const int n = columnSizeOr(db, tabela, column, field.padrao);
        if (field.texto->size() > n) return {column, n};
    }
    return {};
}

Result saveHeader(Database& db, qint64 codOS, const Header& c) {
    if (!checkHeader(db, c).ok()) return Result::Refused;
    QVariant dataPagto;
    if (!c.dataPagto.isEmpty()) {
        const auto d = PtBr::parseDate(c.dataPagto);
        if (!d) return Result::Refused;
        dataPagto = PtBr::toDbDate(*d);
    }
    if (!exists(db, codOS)) return Result::NotFound;
    const bool ok = db.exec(
        QStringLiteral("UPDATE OrdemServico SET KM = ?, Observacao = ?, Pago = ?, EmAberto = ?, "
                       "DataPagto = ?, FormaPagto = ?, Descricao = ?, Mecanico = ? "
                       "WHERE Codigo = ?"),
        {nullIfEmpty(c.km), nullIfEmpty(c.observacao), c.pago ? 1 : 0, c.emAberto ? 1 : 0,
         dataPagto, nullIfEmpty(c.formaPagto), nullIfEmpty(c.descricao), nullIfEmpty(c.mecanico),
         codOS});
    return ok ? Result::Ok : Result::Failed;
}

Result changeClient(Database& db, qint64 codOS, qint64 codCliente) {
    if (!exists(db, codOS)) return Result::NotFound;
    if (!db.scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Codigo = ?"), {codCliente})
             .isValid())
        return Result::ClientNotFound;
    return db.exec(QStringLiteral("UPDATE OrdemServico SET CodCliente = ? WHERE Codigo = ?"),
                   {codCliente, codOS})
               ? Result::Ok
               : Result::Failed;
}

bool remove(Database& db, qint64 codOS) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("DELETE FROM OrdemServico WHERE Codigo = ?"), {codOS}))
        return false;
    if (!db.exec(QStringLiteral("DELETE FROM OSPecas WHERE CodOS = ?"), {codOS})) return false;
    return t.commit();
}

}  // namespace OrderEdit
