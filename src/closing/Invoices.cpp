/*
 * Turns an order's items and client into the text rows of the parts and services invoices, draws
 * each invoice on its pre-printed form by placing fixed-width text at millimetre positions, and
 * keeps the running invoice numbers in config.ini. readOrder splits an order's items by kind into
 * parts rows and services rows. The window gathers rows into an Invoice, and printParts or
 * printServices lays out the header, client block, rows and totals, then ends the document.
 * nextNumber only reads the stored number and adds one; the stored value moves on only when
 * confirmPrinted writes that next number back.
 */
#include "closing/Invoices.h"

#include <QSqlQuery>
#include <functional>

#include "common/Funcoes.h"
#include "orders/Items.h"
#include "platform/Database.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"

namespace Invoices {

namespace {

// A Null column gives an empty text; every field this file reads passes through here.
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A fiscal field of the register: a single space when it holds nothing.
QString orSpace(const QVariant& v) {
    const QString t = textOf(v);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// left puts the text at the start of its width (PadRight), right at its end (PadLeft), centred in
// its middle.
QString left(const QString& t, int w) { return PadRight(t, w); }
QString right(const QString& t, int w) { return PadLeft(t, w); }
QString centred(const QString& t, int w) { return PadCentre(t, w); }

// Each page starts from the same state: millimetre positions and 10-point plain Courier New, which
// the fixed character widths below rely on to fall into the form's boxes.
void startPage(PrintSurface& out) {
    out.setScaleMode(PrintSurface::Scale::Millimetres);
    out.setFontName(QStringLiteral("courier New"));
    out.setFontSize(10);
    out.setFontBold(false);
    out.setFontUnderline(false);
}

// The absolute position is set before each print, so a block lands in its box whatever was printed
// before it.
void at(PrintSurface& out, double x, double y, const QString& text) {
    out.setCurrentX(x);
    out.setCurrentY(y);
    out.print(text);
}

// The postcode loses its dots and the phone its parentheses before they take their fixed widths.
QString noDots(QString t) { return t.remove(QLatin1Char('.')); }
QString noParens(QString t) { return t.remove(QLatin1Char('(')).remove(QLatin1Char(')')); }
QString gap(int n) { return QString(n, QLatin1Char(' ')); }

// Where a form wants its client block: three lines at y1, y2, y3 (name, CPF
// and date; address, district, postcode and date; city, phone, state, RG and
// time), each field in its own width, one space between fields but for the
// gaps each form sets before the dates, the RG and the time.
struct ClientColumns {
    double y1, y2, y3;
    int nome, cpf, endereco, bairro, cep, cidade, fone, uf, rg;
    int dateGap1, dateGap2, rgGap, timeGap;
};
// clang-format off
constexpr ClientColumns kPartsClient{
    .y1 = 33, .y2 = 39, .y3 = 46,
    .nome = 56, .cpf = 17, .endereco = 38, .bairro = 19, .cep = 15,
    .cidade = 32, .fone = 18, .uf = 3, .rg = 18,
    .dateGap1 = 3, .dateGap2 = 3, .rgGap = 1, .timeGap = 3};
// The services form has narrower fields, and its client lines sit 2 mm lower than on the parts
// form.
constexpr ClientColumns kServicesClient{
    .y1 = 35, .y2 = 41, .y3 = 48,
    .nome = 37, .cpf = 14, .endereco = 26, .bairro = 16, .cep = 9,
    .cidade = 20, .fone = 12, .uf = 2, .rg = 15,
    .dateGap1 = 3, .dateGap2 = 2, .rgGap = 2, .timeGap = 2};
// clang-format on

void printClient(PrintSurface& out, const Client& c, const QDateTime& now, const ClientColumns& w) {
    // The same day fills the date boxes of the first and second lines; the third line ends with
    // the time as hh:mm, centred in 10 characters.
    const QString today = PtBr::date(now.date());
    at(out, 0, w.y1,
       left(c.nome, w.nome) + gap(1) + left(c.cpf, w.cpf) + gap(w.dateGap1) + left(today, 10));
    at(out, 0, w.y2,
       left(c.endereco, w.endereco) + gap(1) + left(c.bairro, w.bairro) + gap(1) +
           left(noDots(c.cep), w.cep) + gap(w.dateGap2) + left(today, 10));
    at(out, 0, w.y3,
       left(c.cidade, w.cidade) + gap(1) + left(noParens(c.fone), w.fone) + gap(1) +
           left(c.uf, w.uf) + gap(w.rgGap) + left(c.rg, w.rg) + gap(w.timeGap) +
           centred(now.toString(QStringLiteral("hh:mm")), 10));
}

// The rows of a form in the small print, one a line from `y` down.
void printRows(PrintSurface& out, double y, const QVector<QStringList>& rows,
               const std::function<QString(const QStringList&)>& line) {
    // Rows print at 8 points from x 0 and y, one print per row; the size goes back to 10 so the
    // totals that follow print at the page's size.
    out.setFontSize(8);
    out.setCurrentX(0);
    out.setCurrentY(y);
    for (const QStringList& r : rows) out.print(line(r));
    out.setFontSize(10);
}

}  // namespace

// nullopt when the query fails or no client has that code. The address joins street and number as
// "street, number", so a client with neither still gets ", ".
std::optional<Client> readClient(Database& db, qint64 codCliente) {
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Nome, CPF, Endereco, Numero, Bairro, CEP, Cidade, Fone1, Estado, "
                       "RG FROM Clientes WHERE Codigo = ?"),
        {codCliente});
    if (!q.isActive() || !q.next()) return std::nullopt;
    Client c;
    c.codigo = codCliente;
    c.nome = textOf(q.value(0));
    c.cpf = textOf(q.value(1));
    c.endereco = textOf(q.value(2)) + QStringLiteral(", ") + textOf(q.value(3));
    c.bairro = textOf(q.value(4));
    c.cep = textOf(q.value(5));
    c.cidade = textOf(q.value(6));
    c.fone = textOf(q.value(7));
    c.uf = textOf(q.value(8));
    c.rg = textOf(q.value(9));
    return c;
}

// fail writes status only when the caller passed one.
std::optional<OrderRows> readOrder(Database& db, qint64 codigo, ReadStatus* status) {
    const auto fail = [&](ReadStatus s) -> std::optional<OrderRows> {
        if (status) *status = s;
        return std::nullopt;
    };
    QSqlQuery o = db.query(
        QStringLiteral("SELECT Codigo, CodCliente, CodVeiculo FROM OrdemServico WHERE Codigo = ?"),
        {codigo});
    // A failed query reads the same as a missing order: OrderNotFound.
    if (!o.isActive() || !o.next()) return fail(ReadStatus::OrderNotFound);
    OrderRows r;
    r.codigo = o.value(0).toLongLong();
    r.codCliente = o.value(1).toLongLong();
    const qint64 codVeiculo = o.value(2).toLongLong();
    r.placa = DLookup(db, QStringLiteral("Placas"), QStringLiteral("Veiculos"),
                      QStringLiteral("Codigo = ?"), {codVeiculo})
                  .toString();

    // The items in stored order, each with its register row (one query).
    QSqlQuery it = db.query(
        QStringLiteral("SELECT OSPecas.CodPeca, OSPecas.Quantidade, OSPecas.Descricao, "
                       "OSPecas.ValorUnit, OSPecas.PSA, Pecas.Codigo, Pecas.UM, Pecas.ICMS, "
                       "Pecas.ClassFiscal FROM OSPecas LEFT JOIN Pecas ON Pecas.Codigo = "
                       "OSPecas.CodPeca WHERE OSPecas.CodOS = ? ORDER BY OSPecas.Codigo"),
        {r.codigo});
    // The loop also stops when the items query is not active, so a failed query gives an order
    // with no rows and status Ok.
    while (it.isActive() && it.next()) {
        // The LEFT JOIN leaves Pecas.Codigo Null for an item with no register row; such an item
        // gets code 0, unit 0, and a single space as fiscal class and ICMS.
        const bool registered = !it.value(5).isNull();
        const int unit = registered ? it.value(6).toInt() : 0;
        const QVariant quantity = it.value(1);
        // The unit value is rounded to cents before the line total is taken, so the printed total
        // follows the printed unit value.
        const double unitValue = PtBr::roundCents(it.value(3).toDouble());
        const double lineTotal = Items::lineTotal(quantity.toDouble(), unitValue);
        const QString qty = FormatQtyByUnit(quantity, unit);
        const QString unitName = FormatQtyByUnit(QVariant(), unit, true);
        const QString kind = textOf(it.value(4));
        const QString desc = textOf(it.value(2));
        // Kinds P and A go to the parts invoice and S and Z to the services one; an item of any
        // other kind is on neither.
        if (kind == Items::KindPart || kind == Items::KindTyped) {
            // Nine fields in the order of printParts' columns (widths 5, 50, 12, 2, 3, 5, 8, 11,
            // 4); the tax situation is always a single space.
            r.pecas.push_back({PtBr::code(registered ? it.value(5).toLongLong() : 0), desc,
                               registered ? orSpace(it.value(8)) : QStringLiteral(" "),
                               QStringLiteral(" "), unitName, qty, PtBr::money(unitValue),
                               PtBr::money(lineTotal),
                               registered ? orSpace(it.value(7)) : QStringLiteral(" ")});
        } else if (kind == Items::KindService || kind == Items::KindOtherService) {
            r.servicos.push_back(
                {qty, unitName, desc, PtBr::money(unitValue), PtBr::money(lineTotal)});
        }
    }
    if (status) *status = ReadStatus::Ok;
    return r;
}

// ---- pages ------------------------------------------------------------------------------------

void printParts(PrintSurface& out, const Invoice& inv, const QString& number,
                const QDateTime& now) {
    startPage(out);
    // The number is printed twice: at the top right and at the end of the nature line, after 55
    // spaces.
    at(out, 120, 8, QStringLiteral(" X"));
    at(out, 165, 8, number);
    at(out, 0, 23,
       left(QStringLiteral("VENDAS"), 29) + QStringLiteral(" ") + left(QStringLiteral("5102"), 4) +
           QStringLiteral(" ") + QString(55, QLatin1Char(' ')) + left(number, 7));
    printClient(out, inv.client, now, kPartsClient);
    printRows(out, 58, inv.rows, [](const QStringList& r) {
        // A missing field prints as blanks of its width, so a short row keeps the later columns in
        // place.
        const auto f = [&](int i) { return i < r.size() ? r.at(i) : QString(); };
        return left(f(0), 5) + QStringLiteral("  ") + left(f(1), 50) + QStringLiteral(" ") +
               left(f(2), 12) + QStringLiteral(" ") + left(f(3), 2) + QStringLiteral(" ") +
               left(f(4), 3) + QStringLiteral(" ") + left(f(5), 5) + right(f(6), 8) +
               QStringLiteral(" ") + right(f(7), 11) + QStringLiteral(" ") + left(f(8), 4);
    });
    // Every tax box prints 0,00; only the last box of each of the two total lines carries the
    // invoice total.
    const QString zero = QStringLiteral("0,00");
    at(out, 0, 135,
       QString(31, QLatin1Char(' ')) + centred(zero, 17) + QStringLiteral("   ") +
           centred(zero, 17) + QStringLiteral("   ") + centred(inv.total, 13));
    at(out, 0, 141,
       centred(zero, 12) + QStringLiteral("   ") + centred(zero, 13) + QStringLiteral("   ") +
           centred(zero, 17) + QStringLiteral("   ") + centred(zero, 17) + QStringLiteral("   ") +
           centred(inv.total, 13));
    // Each order's code and plate print from where the label left off, one print per order.
    at(out, 0, 172, QStringLiteral("REF. OS - PLACA"));
    // A plate of eight characters ("ABC-1234") keeps its last digit: nothing
    // follows it on its line.
    for (const QStringList& o : inv.orders)
        out.print(left(o.value(0), 7) + QStringLiteral("   ") +
                  left(o.value(1), std::max<int>(7, o.value(1).size())));
    out.endDoc();
}

void printServices(PrintSurface& out, const Invoice& inv, const QString& number,
                   const QDateTime& now) {
    startPage(out);
    // The number, at x 120 and y 10, and again at the end of the nature line after 33 spaces.
    at(out, 120, 10, number);
    at(out, 0, 25,
       left(QStringLiteral("SERVIÇOS"), 37) + QString(33, QLatin1Char(' ')) + left(number, 7));
    printClient(out, inv.client, now, kServicesClient);
    printRows(out, 59, inv.rows, [](const QStringList& r) {
        const auto f = [&](int i) { return i < r.size() ? r.at(i) : QString(); };
        return left(f(0), 5) + QStringLiteral(" ") + left(f(1), 5) + QStringLiteral(" ") +
               left(f(2), 42) + QStringLiteral(" ") + right(f(3), 11) + QStringLiteral(" ") +
               right(f(4), 14);
    });
    // The total fills two boxes at the same x, 13 mm apart.
    at(out, 115, 184, inv.total);
    at(out, 115, 197, inv.total);
    out.endDoc();
}

// ---- numbers ----------------------------------------------------------------------------------

QString numberAfter(const QString& stored) {
    // Only the leading digits count: "000123" gives 123 and "000124"; "12A" gives 12 and "000013";
    // an empty text gives 0 and "000001".
    qint64 n = 0;
    for (QChar ch : stored.trimmed()) {
        if (!ch.isDigit()) break;
        n = n * 10 + ch.digitValue();
        // Digits past nine are not added, so n cannot overflow a qint64 whatever the stored text's
        // length.
        if (n > 99999999) break;
    }
    return PtBr::format(static_cast<double>(n + 1), QStringLiteral("000000"));
}

QString nextNumber(const QString& key) {
    return numberAfter(ReadIni(QStringLiteral("CONFIG"), key, false));
}

// The key is read again rather than using the number that was printed, so what is written is one
// more than whatever config.ini holds at this moment.
bool confirmPrinted(const QString& key) {
    return WriteIni(QStringLiteral("CONFIG"), key, nextNumber(key), false);
}

}  // namespace Invoices
