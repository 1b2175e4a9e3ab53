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

bool escreveValor(Database& db, qint64 codOS, double valorOrdem) {
    return db.exec(QStringLiteral("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?"),
                   {PtBr::roundCents(valorOrdem), codOS});
}

int tamanho(Database& db, const QString& tabela, const QString& coluna, int padrao) {
    const int n = columnSize(db, tabela, coluna);
    return n > 0 ? n : padrao;
}

}  // namespace

std::optional<Ordem> LeOrdem(Database& db, qint64 codigo) {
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
    Ordem o;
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

bool OrdemExiste(Database& db, qint64 codigo) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM OrdemServico WHERE Codigo = ?"), {codigo})
        .isValid();
}

int DescricaoMax(Database& db) {
    return tamanho(db, QStringLiteral("OSPecas"), QStringLiteral("Descricao"), 255);
}

qint64 AdicionaItem(Database& db, qint64 codOS, const Item& item, double valorOrdem) {
    if (item.descricao.size() > DescricaoMax(db)) return -1;
    Database::Transaction t(db);
    if (!OrdemExiste(db, codOS)) return -1;
    const qint64 codigo = db.insert(
        QStringLiteral("OSPecas"), {{QStringLiteral("CodOS"), codOS},
                                    {QStringLiteral("CodPeca"), item.codPeca},
                                    {QStringLiteral("Quantidade"), item.quantidade},
                                    {QStringLiteral("Descricao"), item.descricao},
                                    {QStringLiteral("ValorUnit"), PtBr::roundCents(item.valorUnit)},
                                    {QStringLiteral("PSA"), item.psa}});
    if (codigo < 0 || !escreveValor(db, codOS, valorOrdem) || !t.commit()) return -1;
    return codigo;
}

bool RemoveItem(Database& db, qint64 codOS, qint64 codItem, double valorOrdem) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("DELETE FROM OSPecas WHERE Codigo = ?"), {codItem})) return false;
    if (!escreveValor(db, codOS, valorOrdem)) return false;
    return t.commit();
}

Resultado AlteraItem(Database& db, qint64 codOS, qint64 codItem, const Item& item,
                     double valorOrdem) {
    if (item.descricao.size() > DescricaoMax(db)) return Resultado::Recusado;
    Database::Transaction t(db);
    const QVariant guardado =
        db.scalar(QStringLiteral("SELECT PSA FROM OSPecas WHERE Codigo = ?"), {codItem});
    const bool existe =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM OSPecas WHERE Codigo = ?"), {codItem})
            .toLongLong() > 0;
    if (!existe) return Resultado::NaoLocalizado;
    const QVariant psa = item.psa.isEmpty() ? guardado : QVariant(item.psa);
    if (!db.exec(QStringLiteral("UPDATE OSPecas SET CodPeca = ?, Quantidade = ?, Descricao = ?, "
                                "ValorUnit = ?, PSA = ? WHERE Codigo = ?"),
                 {item.codPeca, item.quantidade, item.descricao, PtBr::roundCents(item.valorUnit),
                  psa, codItem}))
        return Resultado::Falhou;
    if (OrdemExiste(db, codOS) && !escreveValor(db, codOS, valorOrdem)) return Resultado::Falhou;
    return t.commit() ? Resultado::Ok : Resultado::Falhou;
}

Excesso ConfereCabecalho(Database& db, const Cabecalho& c) {
    const QString tabela = QStringLiteral("OrdemServico");
    const struct {
        const char* coluna;
        const QString* texto;
        int padrao;
    } campos[] = {{"KM", &c.km, 10},
                  {"Observacao", &c.observacao, 250},
                  {"FormaPagto", &c.formaPagto, 40},
                  {"Descricao", &c.descricao, 255},
                  {"Mecanico", &c.mecanico, 200}};
    for (const auto& campo : campos) {
        const QString coluna = QString::fromLatin1(campo.coluna);
        const int n = tamanho(db, tabela, coluna, campo.padrao);
        if (campo.texto->size() > n) return {coluna, n};
    }
    return {};
}

Resultado SalvaCabecalho(Database& db, qint64 codOS, const Cabecalho& c) {
    if (!ConfereCabecalho(db, c).ok()) return Resultado::Recusado;
    QVariant dataPagto;
    if (!c.dataPagto.isEmpty()) {
        const auto d = PtBr::parseDate(c.dataPagto);
        if (!d) return Resultado::Recusado;
        dataPagto = PtBr::toDbDate(*d);
    }
    if (!OrdemExiste(db, codOS)) return Resultado::NaoLocalizado;
    const bool ok = db.exec(
        QStringLiteral("UPDATE OrdemServico SET KM = ?, Observacao = ?, Pago = ?, EmAberto = ?, "
                       "DataPagto = ?, FormaPagto = ?, Descricao = ?, Mecanico = ? "
                       "WHERE Codigo = ?"),
        {nullIfEmpty(c.km), nullIfEmpty(c.observacao), c.pago ? 1 : 0, c.emAberto ? 1 : 0,
         dataPagto, nullIfEmpty(c.formaPagto), nullIfEmpty(c.descricao), nullIfEmpty(c.mecanico),
         codOS});
    return ok ? Resultado::Ok : Resultado::Falhou;
}

Resultado TrocaCliente(Database& db, qint64 codOS, qint64 codCliente) {
    if (!OrdemExiste(db, codOS)) return Resultado::NaoLocalizado;
    if (!db.scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Codigo = ?"), {codCliente})
             .isValid())
        return Resultado::ClienteNaoLocalizado;
    return db.exec(QStringLiteral("UPDATE OrdemServico SET CodCliente = ? WHERE Codigo = ?"),
                   {codCliente, codOS})
               ? Resultado::Ok
               : Resultado::Falhou;
}

bool ExcluiOrdem(Database& db, qint64 codOS) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("DELETE FROM OrdemServico WHERE Codigo = ?"), {codOS}))
        return false;
    if (!db.exec(QStringLiteral("DELETE FROM OSPecas WHERE CodOS = ?"), {codOS})) return false;
    return t.commit();
}

}  // namespace OrderEdit
