#include "registers/Suppliers.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

namespace Suppliers {

namespace {

const QString kLista =
    QStringLiteral("SELECT Codigo, Nome, Contato, Fone1, Fone2, Celular FROM Fornecedores");
// Codigo after Nome orders suppliers that share a name, so the list order is fixed.
const QString kOrdem = QStringLiteral(" ORDER BY Nome, Codigo");

using Registers::houseNumber;
using Registers::nullIfEmpty;
QString text(const QVariant& v) { return NullToEmpty(v).toString(); }

// Positions 2 to 17 of Fornecedores.
Database::Values values(const Fields& f) {
    QVariant num;
    // An empty number leaves `num` null, so Numero is stored as Null; a text that houseNumber
    // rejects would be stored as 0, and check refuses such a text.
    if (!f.numero.isEmpty()) num = houseNumber(f.numero).value_or(0);
    // Nome goes in as typed, without nullIfEmpty, since check refuses an empty name.
    Database::Values v{{QStringLiteral("Nome"), f.nome},
                       {QStringLiteral("Contato"), nullIfEmpty(f.contato)}};
    Registers::appendAddressValues(v, f, num);
    v.insert(v.end(), {{QStringLiteral("CNPJ"), nullIfEmpty(f.cnpj)},
                       {QStringLiteral("Email"), nullIfEmpty(f.email.toLower())},
                       {QStringLiteral("Observacoes"), nullIfEmpty(f.observacoes)}});
    return v;
}

}  // namespace

QStringList states() { return Registers::allStates(); }

Refusal check(const Fields& f) {
    const auto tooLong = [](Field c, int max) {
        return Refusal{c, Registers::tooLongMessage(max)};
    };
    // The tests run in column order and the first failure wins: an empty name with an over-long
    // contact reports only Field::Name.
    if (f.nome.isEmpty()) return {Field::Name, QStringLiteral("Nome Inválido")};
    if (f.nome.size() > 200) return tooLong(Field::Name, 200);
    if (f.contato.size() > 200) return tooLong(Field::Contact, 200);
    if (f.endereco.size() > 200) return tooLong(Field::Address, 200);
    if (!f.numero.isEmpty() && !houseNumber(f.numero))
        return {Field::Number, QStringLiteral("Número Inválido")};
    if (f.complemento.size() > 30) return tooLong(Field::Complement, 30);
    if (f.bairro.size() > 50) return tooLong(Field::District, 50);
    if (f.cidade.size() > 80) return tooLong(Field::City, 80);
    if (f.cep.size() > 10) return tooLong(Field::PostalCode, 10);
    if (f.pontoReferencia.size() > 120) return tooLong(Field::Landmark, 120);
    if (f.fone1.size() > 14) return tooLong(Field::Phone1, 14);
    if (f.fone2.size() > 14) return tooLong(Field::Phone2, 14);
    if (f.celular.size() > 15) return tooLong(Field::Mobile, 15);
    if (f.cnpj.size() > 15) return tooLong(Field::TaxNumber, 15);
    if (f.email.size() > 100) return tooLong(Field::Email, 100);
    if (f.observacoes.size() > 200) return tooLong(Field::Notes, 200);
    return {};
}

qint64 insert(Database& db, const Fields& f, const QDate& hoje) {
    Database::Values v = values(f);
    // DataCadastro is put first, ahead of positions 2 to 17, and only on insert, so update never
    // changes it.
    v.insert(v.begin(), {QStringLiteral("DataCadastro"), PtBr::toDbDate(hoje)});
    return db.insert(QStringLiteral("Fornecedores"), v);
}

bool exists(Database& db, qint64 codigo) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM Fornecedores WHERE Codigo = ?"), {codigo})
        .isValid();
}

Result update(Database& db, qint64 codigo, const Fields& f) {
    // NotFound is kept apart from Failed so that a vanished supplier is not reported as a database
    // error.
    if (!exists(db, codigo)) return Result::NotFound;
    return db.update(QStringLiteral("Fornecedores"), values(f), codigo) ? Result::Ok
                                                                        : Result::Failed;
}

bool remove(Database& db, qint64 codigo) {
    return db.exec(QStringLiteral("DELETE FROM Fornecedores WHERE Codigo = ?"), {codigo});
}

std::optional<Loaded> load(Database& db, qint64 codigo) {
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Codigo, DataCadastro, Nome, Contato, Endereco, Numero, Complemento, "
                       "Bairro, Cidade, Estado, CEP, PontoReferencia, Fone1, Fone2, Celular, CNPJ, "
                       "Email, Observacoes FROM Fornecedores WHERE Codigo = ?"),
        {codigo});
    // A failed read and a missing code both give nullopt.
    if (!q.isActive() || !q.next()) return std::nullopt;
    Loaded g;
    g.codigo = q.value(0).toLongLong();
    // A DataCadastro that PtBr::fromDb cannot read leaves dataCadastro a null QDate.
    if (const auto d = PtBr::fromDb(q.value(1))) g.dataCadastro = d->date();
    Fields& f = g.fields;
    f.nome = text(q.value(2));
    f.contato = text(q.value(3));
    f.endereco = text(q.value(4));
    f.numero = q.value(5).isNull() ? QString() : q.value(5).toString();
    f.complemento = text(q.value(6));
    f.bairro = text(q.value(7));
    f.cidade = text(q.value(8));
    f.estado = text(q.value(9));
    f.cep = text(q.value(10));
    f.pontoReferencia = text(q.value(11));
    f.fone1 = text(q.value(12));
    f.fone2 = text(q.value(13));
    f.celular = text(q.value(14));
    f.cnpj = text(q.value(15));
    f.email = text(q.value(16));
    f.observacoes = text(q.value(17));
    return g;
}

QStringList searchFields() { return Registers::contactSearchFields(QStringLiteral("CNPJ")); }

std::optional<Query> searchQuery(int posicao, const QString& texto) {
    if (posicao == SearchCode) {
        // At most 18 digits keeps toLongLong within qint64: 999999999999999999 is below
        // 9223372036854775807.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
        const QString t = texto.trimmed();
        if (!digits.match(t).hasMatch()) return std::nullopt;
        return Query{kLista + QStringLiteral(" WHERE Codigo = ?") + kOrdem, {t.toLongLong()}};
    }
    if (posicao == SearchRegistrationDate) {
        if (!PtBr::isDate(texto.trimmed())) return std::nullopt;
        const SqlDateBounds b = SqlDateRange(texto.trimmed(), 3);
        // SqlDateRange supplies both the SQL fragment and its bound values.
        return Query{kLista + QStringLiteral(" WHERE DataCadastro BETWEEN ") + b.sql + kOrdem,
                     b.values};
    }
    static const char* const columns[] = {"Endereco", "Bairro", "Cidade",  "Estado", "CEP",
                                          "Fone1",    "Fone2",  "Celular", "CNPJ",   "Email"};
    // Positions 3 to 12 index the table from 0, so position 5 gives columns[2], Cidade; a position
    // outside 2 to 12 gives nullopt, which searchTyped reports as unsuitable text.
    QString column;
    if (posicao == SearchName)
        column = QStringLiteral("Nome");
    else if (posicao >= 3 && posicao <= 12)
        column = QLatin1String(columns[posicao - 3]);
    else
        return std::nullopt;
    // The column name comes only from the fixed table, and the typed text is bound as a parameter.
    return Query{kLista + QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ?") +
                     Registers::kLikeEscape + kOrdem,
                 {Registers::containsPattern(texto)}};
}

Query allQuery() { return Query{kLista + kOrdem, {}}; }

TextTable listRows(Database& db, const Query& consulta, bool* ok) {
    return Registers::codeRows(db, consulta.sql, consulta.params, ok);
}

}  // namespace Suppliers
