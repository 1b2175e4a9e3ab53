#pragma once
// Changing a stored service order: reading it for the alteration window,
// adding, removing and editing an item together with the order's value,
// saving the header fields, moving the order to another client and deleting
// it with its items. Each change is whole: a change that touches two rows
// runs in one transaction, so an item is never stored without the order's
// new value (or the other way round).
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <vector>

class Database;

namespace OrderEdit {

// What a closing writes into the order (its open and paid marks, the payment's
// date and form, the closing moment), as a window read it.
struct Marks {
    bool emAberto = false;
    bool pago = false;
    QString dataPagto;  // "dd/mm/yyyy", "" when none
    QString formaPagto;
    QString dataOut;    // as stored, "" when none
    bool operator==(const Marks&) const = default;
};

// The order as the alteration window shows it (vehicle, client, header).
struct Order {
    qint64 codVeiculo = 0;
    QString marcaModelo, ano, placas, combustivel, cor;
    QString km, observacao;
    qint64 codCliente = 0;
    QString nome, fone1, celular;
    double valor = 0;
    QString dataPagto;  // "dd/mm/yyyy", "" when none
    QString formaPagto;
    bool pago = false;
    bool emAberto = false;
    QString dataOut;  // as stored, "" when none
    QString descricao, mecanico;
    Marks marks() const { return {emAberto, pago, dataPagto, formaPagto, dataOut}; }
};
// nullopt when no order has that code, or its client or vehicle is missing.
std::optional<Order> load(Database& db, qint64 codigo);
bool exists(Database& db, qint64 codigo);

// An item as its list row holds it, in numbers.
struct Item {
    qint64 codPeca = 0;  // 0 for a hand-typed line
    double quantidade = 0;
    QString descricao;
    double valorUnit = 0;  // to the cent
    QString psa;           // kind letter stored
};
// Longest description an item keeps (OSPecas.Descricao).
int maxDescription(Database& db);

// Changed: an item write from a window whose total is not the stored items'
// (another computer changed them since it loaded the order). Reopened: a
// header save that would mark closed an order reopened after its closing.
enum class Result { Ok, NotFound, ClientNotFound, Refused, Closed, Changed, Reopened, Failed };

// An item is written only while its order is open: each item write reads the
// order's EmAberto inside its own transaction, so a window that loaded the
// order before it was closed elsewhere (at the counter) never adds to, takes
// from or changes what the closing charged. Closed: nothing written.
// A closed order's items are changed only by reopening it in the same
// transaction (Reopen, asked of the operator first): its closing moment stays,
// so its next closing is a reclosing that settles the payments with the new
// total, and a closed order's total never moves while it stays closed.
enum class WhenClosed { Refuse, Reopen };

// Adds the item to the order and sets the order's Valor, together; the new
// item's Codigo goes to `codigo`. NotFound when no order has that code,
// Refused when the description is too long for its column, Failed when the
// write failed; nothing is written but on Ok.
Result addItem(Database& db, qint64 codOS, const Item& item, double valorOrdem,
               qint64* codigo = nullptr);
// Deletes the item and sets the order's Valor, together. Nothing changed
// but on Ok.
Result removeItem(Database& db, qint64 codOS, qint64 codItem, double valorOrdem,
                  WhenClosed whenClosed = WhenClosed::Refuse);

// Rewrites the stored item and the order's Valor, together. An empty
// `item.psa` keeps the kind letter the item was stored with. NotFound when no
// item has that Codigo; Refused when the description does not fit.
Result updateItem(Database& db, qint64 codOS, qint64 codItem, const Item& item, double valorOrdem,
                  WhenClosed whenClosed = WhenClosed::Refuse);

// The header fields of the alteration window, as typed.
struct Header {
    QString km, observacao;
    bool emAberto = false;
    bool pago = false;
    QString dataPagto;  // "dd/mm/yyyy" or ""
    QString formaPagto, descricao, mecanico;
};
// Which header field is too long for its column (its column name: "KM",
// "Observacao", "FormaPagto", "Descricao", "Mecanico") and that column's size;
// an empty name when all fit.
struct Overflow {
    QString column;
    int size = 0;
    bool ok() const { return column.isEmpty(); }
};
Overflow checkHeader(Database& db, const Header& c);
// Writes KM, Observacao, EmAberto, Pago, DataPagto, FormaPagto, Descricao and
// Mecanico (empty texts as Null); never the client, vehicle, dates of entry
// and exit or the value. Refused when a text does not fit or the payment
// date is not a date. The header goes in only over the order as the window
// loaded it (`asLoaded`): the marks are read again inside the transaction,
// and an order closed (or paid, or closed and reopened) since is Closed,
// nothing written, so a window opened before the closing never writes its
// out-of-date open mark, paid mark, date and form over the closing's. An
// order reopened after its closing (it has its closing moment) is not marked
// closed here: Reopened, nothing written; only its closing settles its
// payments with the total its items have now.
Result saveHeader(Database& db, qint64 codOS, const Header& c, const Marks& asLoaded);

// Moves the order to a registered client.
Result changeClient(Database& db, qint64 codOS, qint64 codCliente);

// The order's money in each book that holds some (Payments::orderInBooks).
struct Money {
    bool ok = true;  // false when the read failed
    struct Held {
        QString book;  // "Livro Caixa", "Banco 01", "Banco 02"
        qint64 cents = 0;
        QDate date;    // the newest day that brought it in
    };
    std::vector<Held> books;
};
Money moneyInBooks(Database& db, qint64 codOS);
// "Esta O.S. tem R$ 50,00 no Livro Caixa em 15/12/2026. Estorne o pagamento
// antes de excluí-la." (each book in turn when several hold some).
QString refusalText(const Money& money);

// Deletes the order and all its items, together. Deleting a code that names
// no order deletes nothing and succeeds. An order whose payments left money
// in a book is not deleted: Refused, with that money in `money`, so the
// money stays accounted to an order that exists (its payment is reversed
// first, in the finance windows). Failed when a read or a write fails;
// nothing is deleted but on Ok.
Result remove(Database& db, qint64 codOS, Money* money = nullptr);

}  // namespace OrderEdit
