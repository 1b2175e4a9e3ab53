#pragma once
// The printed service order in its three layouts, with or without the
// payment section, drawn on any PrintSurface from plain data: the order as
// the order query window shows it (or as the data file holds it), the
// payment of the closing window, and the settings of the moment. Tests draw
// them on the recorder and compare lines; the windows open the printer or the
// preview and call them.
//
// Every layout keeps its lines on the sheet (OrderPage): an order, a plan or
// an observation longer than a page goes on to further pages, each with the
// layout's head and footer.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

class Database;
class PrintSurface;

namespace OrderPrint {

// One order, every value as text as the order query window shows it (Part of
// its labels and item lists). Item rows are the six LinhaItem texts.
struct Order {
    QString codigo;      // "0000"
    QString dataIn;      // "dd/mm/yyyy hh:mm:ss"
    QString dataOut;     // idem, "" for an open order
    QString codCliente;  // the client's Codigo as text
    QString nome;
    QString fone1, celular;  // from the client register
    QString marca, ano, placas, chassi, km, mecanico, observacao, servicos;
    // How the window holds the items, fixed when it was opened: one list
    // (`pecas` holds every item) or the tabbed lists (parts and typed items,
    // services, outsourced services). The printed layout, read at print
    // time, may be another one: every layout prints the rows of every list.
    bool tabbed = false;
    QVector<QStringList> pecas, servicosRows, tercerizados;
    QString valor;  // the order's total as shown, "###,##0.00"
    // The window's subtotals: tabbed, the sum of each list; one list, of the
    // "P", "S" and "A" rows ("T.A."), other letters counting in `valor` only.
    QString totalP, totalS, totalT;
};

// What the earlier closings of a reopened order brought, in whole cents: the
// money received, the discount they granted and what is still open, each
// open amount with its due date (earliest first).
struct Earlier {
    qint64 receivedCents = 0;
    qint64 discountCents = 0;
    struct Open {
        QDate due;
        qint64 cents = 0;
    };
    std::vector<Open> open;
};

// The payment section: the payment tab (0 cash, 1 post-dated cheque, 2
// booklet, 3 cheques, 4 client's account, 5 custom plan) and that tab's
// fields as the closing window holds them.
struct Payment {
    int tab = -1;
    QString amount;    // tab 0: the amount to pay
    // A reclosed order: its earlier payments, printed above the new payment,
    // what was received apart from what is still open (nullopt for an order
    // closed once).
    std::optional<Earlier> earlier;
    QString bank;      // tabs 1, 3, 5
    QString account;   // tabs 1, 3, 5
    QString chequeNo;  // tab 1
    QString value;     // tab 1: the cheque's value as typed
    QString dueDate;   // tabs 1 and 4, as typed
    // Tabs 2, 3: number "00", due date, value; tab 5 also the document.
    QVector<QStringList> plan;
};

// What a printout reads from the settings and the program at print time.
struct Context {
    QString nomeEmpresa;
    QString endereco, bairro, telefone;  // [Config], decoded
    QString logo;                        // ArquivoLogo
    QDate today;
    bool printFormaPagto = false;    // [Config] PrintFormaPagto is "S"
    bool footerOffLastPage = false;  // [Config] Personalizacao is "2-2" (query window, layout 3)
    // Reads them now.
    static Context current();
};

// Which window prints: the order query window prints no payment section and
// adds, in layout 3, the chassis, the mechanic and the description of the
// services; the closing window prints the payment section.
enum class Source { QueryWindow, ClosingWindow };

// Every printed list of rows is followed by subtotals that account for
// exactly its rows: the sections of the tabbed lists in layout 3 by their
// section totals; the one list printed in layout 3 by a subtotal line per
// kind of row it holds; the item table of layouts 1 and 2, which holds every
// row, by a subtotal line per list (tabbed) or per kind of row (one list)
// before the order's total when it holds more than one.

// Layout 1: one flow of lines (continued on further pages with the head
// repeated), the footer block at its end. `payment` is printed by the closing
// window's copy.
void layout1(PrintSurface& out, const Order& order, const Context& ctx,
             const Payment* payment = nullptr);
// Layout 2: pages of 40 rows, then 45, head and footer on each.
void layout2(PrintSurface& out, const Order& order, const Context& ctx,
             const Payment* payment = nullptr);
// Layout 3: the parts, services and outsourced sections, then the order
// total; the query window's copy adds chassis, mechanic and the description
// of the services.
void layout3(PrintSurface& out, const Order& order, const Context& ctx, Source source,
             const Payment* payment = nullptr);

// The order read from the data file, as the query window would show it when
// its row is selected (items split by kind in the tabbed layout). nullopt
// when the order, its vehicle or its client is gone.
std::optional<Order> fromDatabase(Database& db, qint64 codigo, bool tabLayout);

// What the payments `payments` (Pagamentos codes) brought as the data file
// holds them now, read from each payment's account as the closing window
// shows it (Payments::orderPayments): the money that came in, and what it
// still leaves open (cheques held included) over its open documents with
// their due dates (its open receivables and their remainders, else its
// unpaid sale, else its cheque), the money in its books paying the earliest
// due first. A document reopened beside its money in the books asks
// nothing. nullopt when a read fails.
std::optional<Earlier> readEarlier(Database& db, const std::vector<qint64>& payments);

// The client's phone and mobile from the register ("" when none).
void lookUpPhones(Database& db, Order& order);

// A money text printed to the cent ("1234,5" -> "1.234,50"); a text that is
// not a number as it is.
QString moneyText(const QString& text);
// A date text as "dd/mm/yyyy" (a date and time keeps only the date); a text
// that is not a date as it is.
QString dateText(const QString& text);

}  // namespace OrderPrint
