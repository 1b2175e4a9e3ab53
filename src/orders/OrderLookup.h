#pragma once
// The lookups of the service-order windows: the vehicle (with its owner) that
// a typed code, plate or chassis names, and the part or service that a typed
// code or external code names. Windows call these; tests reach them with a
// Database of their own.
#include <QString>
#include <QtGlobal>
#include <optional>

class Database;

namespace OrderLookup {

struct Vehicle {
    qint64 codigo = 0;
    QString marcaModelo;
    QString ano;
    QString cor;
    QString placas;
    QString combustivel;
    QString observacoes;
    QString chassi;
    QString codCliente;  // the owner's code as stored
    QString nome;
    QString fone1;
    QString celular;
};

// A text of digits only is a vehicle's code, any other text its plate; when
// neither finds one, the text is tried as the chassis. Only vehicles whose
// client exists are found; of several, the lowest code. Empty text: nullopt.
std::optional<Vehicle> vehicle(Database& db, const QString& typed);

struct Part {
    qint64 codigo = 0;
    QString nome;
    QString ps;  // kind letter: "P" part, "S" service
    QString um;  // unit of measure ("" when none)
    double valorVenda = 0;
};

// The part whose code is the text's leading number, or whose external code is
// the whole text; of several, the lowest code. Empty text: nullopt.
std::optional<Part> part(Database& db, const QString& typed);

// Opens the order query window on the one order `order` (ModoVerOS), as a
// book, stock or report row does for the order it names. An order that is no
// longer in the data file (deleted after its rows were written) is said with
// "Código da O.S. não localizado" instead of an empty window. False when
// nothing was opened.
bool showOrder(qint64 order);

}  // namespace OrderLookup
