#pragma once
// The service orders sold on the client's account (table Fiados, one row per
// sale: the whole order, or one instalment of a custom plan): their listing by
// situation, the search among the unpaid ones, and the paid mark with the
// order's own paid flag and the optional cash-book entry.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"

class Database;

namespace CreditSales {

// The items of the situation list, in its order.
enum Situation { Pagas = 0, NaoPagas = 1, Todas = 2 };
// The items of the search-field list, in its order.
enum Field { NomeCliente = 0, Fone1 = 1, Celular = 2, Placa = 3 };

// Rows of the list (code, order, client name, date, amount, due date, paid
// "Sim"/"Não"), each with its order (0 when none); a sale whose client no
// longer exists is not listed. In order of due date.
struct Listing {
    TextTable rows{7};
    QVector<qint64> orders;
    QVector<char> icons;  // 1 for a sale of an order
    bool ok = true;
};
Listing list(Database& db, Situation situation);
// The unpaid sales whose client's field (or the order's vehicle plate)
// contains `text` anywhere, case and accents folded; the paid column stays
// empty. An empty text finds nothing.
Listing search(Database& db, Field field, const QString& text);

struct Sale {
    qint64 codigo = 0;
    qint64 codOs = 0;
    qint64 codCliente = 0;
    qint64 cents = 0;
    bool paid = false;
};
std::optional<Sale> find(Database& db, qint64 codigo);
bool orderExists(Database& db, qint64 order);

// The sale's money is in the cash book already: it was marked paid with its
// entry and then unpaid. The entries "O.S. 0042" of the order with the sale's
// amount outnumber the order's other paid sales of that amount.
bool alreadyPosted(Database& db, const Sale& sale);

// Inverts the sale's paid mark; the order is then paid exactly when every
// sale of it is paid (an order sold in instalments is paid after its last
// one). A sale becoming paid with `post` gets its cash-book entry "O.S. 0042"
// (Caixa, in, dated `today`, the sale's amount), unless its money is in the
// cash book already. One transaction; false with nothing written on failure.
bool togglePaid(Database& db, const Sale& sale, bool post, const QDate& today);

}  // namespace CreditSales
