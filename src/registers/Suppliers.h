#pragma once
// The rules of the supplier register that are not about widgets: the checks
// of a save, adding, altering and deleting a supplier, reading one, and the
// statements of the searches.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"

class Database;

namespace Suppliers {

// The 27 state abbreviations, alphabetical; "SP" is the default.
QStringList estados();

// A supplier as the register's fields hold it (texts as shown).
struct Fornecedor {
    QString nome;
    QString contato;
    QString endereco;
    QString numero;  // whole number 0..32767, or empty
    QString complemento;
    QString bairro;
    QString cidade;
    QString estado = QStringLiteral("SP");
    QString cep;
    QString pontoReferencia;
    QString fone1;
    QString fone2;
    QString celular;
    QString cnpj;
    QString email;
    QString observacoes;
};

enum class Campo {
    Nenhum,
    Nome,
    Contato,
    Endereco,
    Numero,
    Complemento,
    Bairro,
    Cidade,
    CEP,
    PontoReferencia,
    Fone1,
    Fone2,
    Celular,
    CNPJ,
    Email,
    Observacoes
};
struct Recusa {
    Campo campo = Campo::Nenhum;
    QString mensagem;
    bool ok() const { return campo == Campo::Nenhum; }
};

// The checks of a save: the name must be there; the house number, when given,
// must be a whole number the data file can hold; no text may pass its column.
Recusa ConfereCampos(const Fornecedor& f);

// Adds the supplier with today's registration date; returns the new Codigo or
// -1. Empty texts are stored as Null, the e-mail in lower case.
qint64 IncluiFornecedor(Database& db, const Fornecedor& f,
                        const QDate& hoje = QDate::currentDate());

enum class Resultado { Ok, NaoLocalizado, Falhou };
bool ExisteFornecedor(Database& db, qint64 codigo);
// Rewrites every column but Codigo and DataCadastro.
Resultado AlteraFornecedor(Database& db, qint64 codigo, const Fornecedor& f);
// Deletes the supplier (a code that no longer exists deletes nothing).
bool ExcluiFornecedor(Database& db, qint64 codigo);

struct FornecedorGravado {
    qint64 codigo = 0;
    QDate dataCadastro;
    Fornecedor campos;
};
std::optional<FornecedorGravado> LeFornecedor(Database& db, qint64 codigo);

// ---- list and searches ----
// The entries of the search choice, by position ("Código" ... "E-mail").
QStringList camposPesquisa();
inline constexpr int PesquisaCodigo = 0;
inline constexpr int PesquisaDataCadastro = 1;
inline constexpr int PesquisaNome = 2;

struct Consulta {
    QString sql;
    QVariantList valores;
};
// nullopt when the text does not suit the field (a code that is not a whole
// number, a date that is not a date).
std::optional<Consulta> SqlPesquisa(int posicao, const QString& texto);
Consulta SqlTodos();  // every supplier by name
// The six list cells of each supplier found, in the statement's order.
TextTable Linhas(Database& db, const Consulta& consulta, bool* ok = nullptr);

}  // namespace Suppliers
