#pragma once
// The parts and services invoices on pre-printed fiscal forms: the rows an
// order gives each invoice, the running invoice numbers kept in config.ini,
// and the two pages, drawn on any PrintSurface (positions in millimetres,
// "courier New"). The invoice window frmNota gathers the orders and asks
// for the prints.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Database;
class PrintSurface;

namespace Invoices {

// The client block of both invoices (labels of the invoice window).
struct Client {
    qint64 codigo = 0;
    QString nome, cpf, endereco, bairro, cep, cidade, fone, uf, rg;
};

// What one order brings to the invoices.
struct OrderRows {
    qint64 codigo = 0;
    qint64 codCliente = 0;
    QString placa;  // "" when the vehicle is gone
    // Parts invoice rows (kinds P and A): code "0000", description, fiscal
    // class, tax situation, unit name, quantity, unit value, line total, ICMS.
    QVector<QStringList> pecas;
    // Services invoice rows (kinds S and Z): quantity, unit name, the
    // service's description, unit value, line total.
    QVector<QStringList> servicos;
};

enum class ReadStatus { Ok, OrderNotFound };

// The order's rows in the order the data file returns its items; nullopt
// (status OrderNotFound) when there is no such order. Its client is read
// apart (readClient), after the window's checks.
std::optional<OrderRows> readOrder(Database& db, qint64 codigo, ReadStatus* status = nullptr);
std::optional<Client> readClient(Database& db, qint64 codCliente);

// Row limits of the forms.
inline constexpr int MaxPartsRows = 23;
inline constexpr int MaxServiceRows = 39;

// What a print takes from the invoice window.
struct Invoice {
    Client client;
    QVector<QStringList> rows;    // the invoice's own rows (as above)
    QVector<QStringList> orders;  // parts invoice: order code, plate
    QString total;                // "###,##0.00"
};

// The pages (scale, font and the document's end included).
void printParts(PrintSurface& out, const Invoice& invoice, const QString& number,
                const QDateTime& now);
void printServices(PrintSurface& out, const Invoice& invoice, const QString& number,
                   const QDateTime& now);

// ---- running numbers ([CONFIG] NotaPeca and NotaServico, plain) ----
inline const QString KeyParts = QStringLiteral("NotaPeca");
inline const QString KeyServices = QStringLiteral("NotaServico");
// The number after a stored one: its leading digits plus one, "000000" (an
// empty or non-numeric text counts as 0).
QString numberAfter(const QString& stored);
// The number the next invoice of that kind carries.
QString nextNumber(const QString& key);
// Stores that the next invoice has printed: the key read again, plus one.
// False when config.ini could not be written.
bool confirmPrinted(const QString& key);

}  // namespace Invoices
