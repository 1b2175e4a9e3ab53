#pragma once
// The cost calculator of the alteration window: labour (hours times the
// hourly rate), the cost price of the order's parts and the order's third
// subtotal make the workshop's cost; administrative expenses are taken on the
// cost, profit on cost plus expenses, ISS and Simples both on cost plus
// expenses plus profit. Every figure is exact to the cent.
#include <QString>
#include <QStringList>
#include <QVector>

class Database;

namespace CostCalc {

// The calculator's inputs as its boxes and labels hold them.
struct Input {
    QString horas = QStringLiteral("1");
    QString valorHora = QStringLiteral("18,60");
    QString custoPecas;  // typed; empty or not a number: worked out from the parts
    QString pDespesa = QStringLiteral("18");
    QString pLucro = QStringLiteral("60");
    QString pISS = QStringLiteral("00");
    QString pSimples = QStringLiteral("00");
    QString subtotalT;  // the window's third subtotal
    // The rows of the first item list: code "0000", kind letter, quantity.
    struct Row {
        QString codigo, tipo, quantidade;
    };
    QVector<Row> rows;
};

// What the calculator shows after a click.
struct Result {
    QString error;         // the refusal message; the rest is empty when set
    QString errorControl;  // objectName of the refused box
    QString totalMO;
    QString custoPecas;  // the box's text afterwards (as typed when it was a number)
    QString despesas, lucro, iss, simples;
    QString total;  // the price, written as the calculator writes its running total
    // The running total after each step that writes it (cost; plus expenses;
    // plus profit; plus taxes).
    QStringList steps;
    bool ok() const { return error.isEmpty(); }
};

// Runs the calculator. Parts' cost prices are read from `db` (a part that is
// not registered or has no cost counts as 0).
Result calculate(Database& db, const Input& e);

// The running total's text: the amount to the cent with a decimal comma,
// no thousands separator and no trailing zeros (38,6; 100; 72,88).
QString totalText(qint64 cents);

}  // namespace CostCalc
