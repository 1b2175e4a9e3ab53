#pragma once
// The vehicle register's rules that are not about widgets (checks, the row
// written, deleting, the plate warning, the owner look-up, the searches and the
// list), and the quick registration of a client with a vehicle.
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "registers/RegisterCommon.h"

class Database;

namespace Vehicles {

struct Fields {
    QString codCliente, marca, ano, cor, placa, combustivel, chassi, observacoes;
};

// The checks of insert and update: an owner code that names a client (the
// name shown beside it must be filled too), a make/model, texts that fit, a
// year that is empty, four digits or four digits, a slash and four digits
// ("Ano/Modelo Inválido"). A year typed alone is stored without the slash
// its mask added.
Registers::FieldCheck check(Database& db, const Fields& f, const QString& nomeCliente);

qint64 insert(Database& db, const Fields& f);  // the new code, or -1
bool update(Database& db, qint64 code, const Fields& f);
bool exists(Database& db, qint64 code);

using DeleteResult = Registers::DeleteResult;
// Deletes the vehicle unless service orders still name it.
DeleteResult remove(Database& db, qint64 code);
inline const QString kInUseMessage =
    QStringLiteral("Veículo possui Ordens de Serviço Cadastradas. Exclusão não permitida");

// "Placa já cadastrada": some vehicle has this plate.
bool plateExists(Database& db, const QString& placa);
// The name of client `codeText` (digits); nullopt when it names no client.
std::optional<QString> ownerName(Database& db, const QString& codeText);

QStringList searchFields();
struct Search {
    QString sql;
    QVariantList params;
};
Search search(int position, const QString& text);
QString allSql();
TextTable listRows(Database& db, const QString& sql, const QVariantList& params,
                   bool* ok = nullptr);

struct Loaded {
    qint64 codigo = 0;
    qint64 codCliente = 0;
    QString nomeCliente;
    Fields f;
};
// A vehicle with its owner (a vehicle whose owner is gone is not found).
std::optional<Loaded> load(Database& db, qint64 code);

// The quick registration: the client typed in the window (written only when no
// owner code is given) and the vehicle, both or neither.
struct QuickClient {
    QString nome, fone1, celular, cep, endereco, numero, complemento, bairro, cidade, estado;
};
Registers::FieldCheck checkQuick(Database& db, const QString& codCliente, const QuickClient& c,
                                 const QString& marca, const Fields& v);
// The new vehicle's code, or -1 with nothing written.
qint64 quickRegister(Database& db, const QString& codCliente, const QuickClient& c,
                     const Fields& v);

}  // namespace Vehicles
