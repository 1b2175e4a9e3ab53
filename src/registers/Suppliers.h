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
#include "registers/RegisterCommon.h"

class Database;

namespace Suppliers {

// The 27 state abbreviations, alphabetical; "SP" is the default.
QStringList states();

// A supplier as the register's fields hold it (texts as shown).
struct Fields {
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

enum class Field {
    None,
    Name,
    Contact,
    Address,
    Number,
    Complement,
    District,
    City,
    PostalCode,
    Landmark,
    Phone1,
    Phone2,
    Mobile,
    TaxNumber,
    Email,
    Notes
};
using Refusal = Registers::Refusal<Field>;

// The checks of a save: the name must be there; the house number, when given,
// must be a whole number the data file can hold; no text may pass its column.
Refusal check(const Fields& f);

// Adds the supplier with today's registration date; returns the new Codigo or
// -1. Empty texts are stored as Null, the e-mail in lower case.
qint64 insert(Database& db, const Fields& f, const QDate& hoje = QDate::currentDate());

enum class Result { Ok, NotFound, Failed };
bool exists(Database& db, qint64 codigo);
// Rewrites every column but Codigo and DataCadastro.
Result update(Database& db, qint64 codigo, const Fields& f);
// Deletes the supplier (a code that no longer exists deletes nothing).
bool remove(Database& db, qint64 codigo);

struct Loaded {
    qint64 codigo = 0;
    QDate dataCadastro;
    Fields fields;
};
std::optional<Loaded> load(Database& db, qint64 codigo);

// ---- list and searches ----
// The entries of the search choice, by position ("Código" ... "E-mail").
QStringList searchFields();
inline constexpr int SearchCode = 0;
inline constexpr int SearchRegistrationDate = 1;
inline constexpr int SearchName = 2;

using Query = Registers::Query;
// nullopt when the text does not suit the field (a code that is not a whole
// number, a date that is not a date).
std::optional<Query> searchQuery(int posicao, const QString& texto);
Query allQuery();  // every supplier by name
// The six list cells of each supplier found, in the statement's order.
TextTable listRows(Database& db, const Query& consulta, bool* ok = nullptr);

}  // namespace Suppliers
