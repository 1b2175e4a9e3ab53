#pragma once
// The client register's rules that are not about widgets: the field checks, the
// row written by an insert or an update, deleting, the duplicate-name warning,
// the searches and the list.
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "registers/RegisterCommon.h"

class Database;

namespace Clients {

// The detail fields as typed (masked texts included).
struct Fields {
    QString nome, cep, endereco, numero, complemento, bairro, cidade, estado;
    QString pontoReferencia, fone1, fone2, celular, rg, cpf, dataNascimento, limite;
    QString email, observacoes;
};

// The checks of insert and update, in their order. An empty credit limit
// becomes "0,00" and passes.
Registers::FieldCheck check(Fields& f);

// Adds the client (registration date today); its new code, or -1.
qint64 insert(Database& db, const Fields& f);
// Writes the fields over client `code` (code and registration date kept).
bool update(Database& db, qint64 code, const Fields& f);
bool exists(Database& db, qint64 code);

using DeleteResult = Registers::DeleteResult;
// Deletes the client unless vehicles, orders, quotes or credit-account rows
// still name it.
DeleteResult remove(Database& db, qint64 code);
inline const QString kInUseMessage = QStringLiteral(
    "Cliente possui Veículos, Ordens de Serviço, Orçamentos ou Conta Cadastrados. "
    "Exclusão não permitida");

// "Nome de Cliente Já Cadastrado": another row (or this one) has the name,
// case and accents aside.
bool nameExists(Database& db, const QString& nome);

// The searches of cboPesquisa by position. `valid` false: the text does not
// suit the field ("Tipo de Dados Inválido para Pesquisa").
struct Search {
    QString sql;
    QVariantList params;
    bool valid = true;
};
Search search(int position, const QString& text);
QStringList searchFields();
inline const QString kSearchError = QStringLiteral("Tipo de Dados Inválido para Pesquisa");
// Every client, by name.
QString allSql();
// The list rows of a statement from search() or allSql().
TextTable listRows(Database& db, const QString& sql, const QVariantList& params,
                   bool* ok = nullptr);

// One client as the detail fields show it.
struct Loaded {
    qint64 codigo = 0;
    QString dataCadastro;  // "dd/mm/yyyy"
    Fields f;              // cpf as stored; nascimento "dd/mm/yyyy"; limite "###,##0.00"
};
std::optional<Loaded> load(Database& db, qint64 code);

// The tax number shown for a stored one: punctuated for 11 or 14 digits, as
// stored for any other length (so that an update writes it back unchanged).
QString shownDocNumber(const QString& stored);

}  // namespace Clients
