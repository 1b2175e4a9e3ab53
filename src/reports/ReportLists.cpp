/*
 * Fills the report window's list reports and describes how each one prints. Each list function
 * runs one query through db.forEachRow and turns every result row into text cells with the
 * ReportCells helpers. When nothing matches, the stock, parts and supplier lists set emptyMessage
 * and keep no rows, while the visits, shopping and birthday lists get one not-found row. Each
 * layout starts from standardLayout and sets a header and rowLines, where each entry gives a row
 * cell index, a width and a padding side. The parts and shopping layouts read a cell past the
 * list's own, so their rows must first pass through partsPrintRows or shoppingPrintRows.
 */
#include "reports/ReportLists.h"

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"
#include "reports/ReportCells.h"

namespace Reports {

namespace {

using ReportPage::Cell;
using ReportPage::Fit;
using ReportPage::Label;

constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

using ReportCells::code;
using ReportCells::day;
using ReportCells::text;

// Shortens the calls in the row callbacks. The unit comes from the same row's UM column, so each
// callback reads the unit before it formats any quantity.
QString qty(const Database::RowReader& r, int col, int unit) {
    return ReportCells::quantity(r, col, unit);
}

// The three label lines most reports print, with the longer date literal.
QList<ReportPage::LabelLine> standardLabels() {
    return {{Label::today(QStringLiteral("Data.............: "))},
            {Label::rowCount(QStringLiteral("Nº de Registros..: "))},
            {Label::showing(QStringLiteral("Exibindo.....: de: "))}};
}

// Every layout below starts from this one and then sets its own header and rowLines.
// supplierNotesLayout and birthdayLayout also change labelLines and blankLines.
ReportPage::Layout standardLayout(const QString& title) {
    ReportPage::Layout page;
    page.title = {title};
    page.titleWidth = 40;
    page.nameWidth = 96;
    page.labelLines = standardLabels();
    page.blankLines = 2;
    page.rowFontSize = 10;
    page.rowsPerPage = 50;
    return page;
}

// Replaces the rows with one row holding NotFoundRow. Clearing icon keeps it consistent, since an
// empty icon vector means no row carries the icon.
void notFound(List& list) {
    list.rows = {{NotFoundRow}};
    list.icon.clear();
}

}  // namespace

// Explicit rows take precedence. A list filled through the table has empty rows, so its buffered
// cells are read back as text and copied into a QList.
QList<QStringList> List::allRows() const {
    if (!rows.isEmpty()) return rows;
    const QVector<QStringList> all = table.toRows();
    return QList<QStringList>(all.begin(), all.end());
}

// Months 1 to 12 map to names[month - 1], so March (3) gives names[2], "março". Any other number
// gives a null QString. The literals hold accented UTF-8 text, which is why they are decoded with
// fromUtf8.
QString monthName(int month) {
    static const char* const names[] = {"janeiro", "fevereiro", "março",    "abril",
                                        "maio",    "junho",     "julho",    "agosto",
                                        "setembro", "outubro",  "novembro", "dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// ---- stock and parts -------------------------------------------------------------

List stockList(Database& db) {
    // Cells come out in column order: code, name, application, unit, minimum and current stock.
    // Both quantities are formatted by the part's unit. A part with no ledger row has a Null
    // current stock, and quantity() turns that into "".
    List list;
    list.columns = {{QStringLiteral("Código"), 1000},
                    {QStringLiteral("Descrição"), 3000},
                    {QStringLiteral("Aplicação"), 2750},
                    {QStringLiteral("Unid. Medida"), 1000},
                    {QStringLiteral("Estoque Mínimo"), 1500, kRight},
                    {QStringLiteral("Estoque Atual"), 1500, kRight}};
    // The current stock is the part's newest ledger row, found through the
    // ledger's part index: one query, no look-up per part.
    db.forEachRow(
        QStringLiteral("SELECT Codigo, Nome, MarcaModelo, UM, EstoqueMinimo, "
                       "(SELECT Estoque FROM Estoque WHERE CodPeca = Pecas.Codigo "
                       "ORDER BY Codigo DESC LIMIT 1) FROM Pecas WHERE ControlaEstoque <> 0 "
                       "ORDER BY Nome, Codigo"),
        {}, [&](const Database::RowReader& r) {
            const int unit = int(r.toInt64(3));
            list.rows.push_back({code(r, 0), text(r, 1), text(r, 2),
                                 FormatQtyByUnit(0, unit, true), qty(r, 4, unit),
                                 qty(r, 5, unit)});
            // Every row carries the icon, so icon stays exactly as long as rows.
            list.icon.push_back(true);
        });
    // No row matched, so the window shows the message box instead of a list.
    if (list.rows.isEmpty()) list.emptyMessage = NotFoundMessage;
    return list;
}

// Money is formatted from the stored double, and a Null price becomes "". Cell 3 keeps the kind
// text, which partsPrintRows later puts in front of the code. No icon is pushed, so no parts row
// carries one.
List partsList(Database& db) {
    List list;
    list.columns = {{QStringLiteral("Código"), 1000},
                    {QStringLiteral("Descrição"), 3000},
                    {QStringLiteral("Aplicação"), 2750},
                    {QStringLiteral("Peça/Serviço"), 500, kCentre},
                    {QStringLiteral("Valor de Custo"), 1000, kRight},
                    {QStringLiteral("Valor de Venda"), 1500, kRight},
                    {QStringLiteral("Estoque Mínimo"), 1500, kRight},
                    {QStringLiteral("Cont. Estoque"), 500, kRight}};
    db.forEachRow(
        QStringLiteral("SELECT Codigo, Nome, MarcaModelo, PS, ValorCusto, ValorVenda, "
                       "EstoqueMinimo, ControlaEstoque, UM FROM Pecas "
                       "ORDER BY PS, Nome, MarcaModelo, Codigo"),
        {}, [&](const Database::RowReader& r) {
            const int unit = int(r.toInt64(8));
            list.rows.push_back(
                {code(r, 0), text(r, 1), text(r, 2), text(r, 3),
                 r.isNull(4) ? QString() : PtBr::money(r.toDouble(4)),
                 r.isNull(5) ? QString() : PtBr::money(r.toDouble(5)), qty(r, 6, unit),
                 r.toInt64(7) != 0 ? QStringLiteral("Sim") : QStringLiteral("Não")});
        });
    if (list.rows.isEmpty()) list.emptyMessage = NotFoundMessage;
    return list;
}

ReportPage::Layout stockLayout() {
    ReportPage::Layout page = standardLayout(QStringLiteral("LISTA DE ESTOQUE GERAL"));
    page.header = {QStringLiteral("CÓDIGO - DESCRIÇÃO                 - APLICAÇÃO            - "
                                  "UNID.MEDI. - E.MÍNIMO   - E. ATUAL  ")};
    // Both quantity cells pad on the left, so their digits line up on the right edge of their
    // 10-character fields.
    page.rowLines = {{{0, 6, Fit::PadRight},
                      {1, 25, Fit::PadRight},
                      {2, 20, Fit::PadRight},
                      {3, 10, Fit::PadRight},
                      {4, 10, Fit::PadLeft},
                      {5, 10, Fit::PadLeft}}};
    return page;
}

// Index 8 is the joined kind and code from partsPrintRows; cells 0 and 3 are never printed on
// their own. The C.E field is 3 wide, exactly the length of "Sim" or "Não".
ReportPage::Layout partsLayout(bool withCost) {
    ReportPage::Layout page = standardLayout(QStringLiteral("RELATÓRIO DE PEÇAS/SERVIÇOS"));
    // The printed code carries the kind letter in front (P0012): the rows this
    // layout prints have that text in an extra last cell (partsPrintRows).
    if (withCost) {
        page.header = {QStringLiteral("CÓDIGO - DESCRIÇÃO              - APLICAÇÃO         - "
                                      "V. CUSTO   - V. VENDA   - EST. MIN.  - C.E")};
        page.rowLines = {{{8, 6, Fit::PadRight},
                          {1, 22, Fit::PadRight},
                          {2, 17, Fit::PadRight},
                          {4, 10, Fit::PadLeft},
                          {5, 10, Fit::PadLeft},
                          {6, 10, Fit::PadLeft},
                          {7, 3, Fit::PadLeft}}};
    } else {
        page.header = {QStringLiteral("CÓDIGO - DESCRIÇÃO              - APLICAÇÃO                "
                                      "      - V. VENDA   - EST. MIN.  - C.E")};
        // Without the cost column, its 10 characters and their 3-character separator go to the
        // application field: 17 + 10 + 3 = 30.
        page.rowLines = {{{8, 6, Fit::PadRight},
                          {1, 22, Fit::PadRight},
                          {2, 30, Fit::PadRight},
                          {5, 10, Fit::PadLeft},
                          {6, 10, Fit::PadLeft},
                          {7, 3, Fit::PadLeft}}};
    }
    return page;
}

// ---- one supplier's entry notes ---------------------------------------------------

List supplierNotes(Database& db, qint64 supplier, const QDate& first, const QDate& last,
                   int situation) {
    // Five columns of 1800 twips each. Value and Pago are then set to right alignment by their
    // index.
    List list;
    for (const char* h : {"Código", "Data", "Valor", "Observações", "Pago"})
        list.columns.push_back({QString::fromUtf8(h), 1800});
    list.columns[2].alignment = kRight;
    list.columns[4].alignment = kRight;
    // The same notes as the supplier's own notes window shows.
    const EntryNotes::SupplierNotes notes =
        EntryNotes::supplierRows(db, supplier, first, last, situation);
    // value() returns "" for a missing index, so a short row still fills all five cells. The
    // payment date (index 4) is not shown.
    for (const QStringList& n : notes.rows.toRows()) {
        // n: paid, code, date, value, payment date, observations
        list.rows.push_back({n.value(1), n.value(2), n.value(3), n.value(5), n.value(0)});
        list.icon.push_back(true);
    }
    // With no notes there is no totals row, only the message.
    if (list.rows.isEmpty()) {
        list.emptyMessage = NotFoundMessage;
        return list;
    }
    const QString space = QStringLiteral(" ");
    // The totals row is appended after the notes, and its false icon entry keeps icon as long as
    // rows. totalCents is turned back into a money amount before it is formatted.
    list.rows.push_back({space, QStringLiteral("Total: "),
                         PtBr::money(PtBr::fromCents(notes.totalCents)), space, space});
    list.icon.push_back(false);
    return list;
}

ReportPage::Layout supplierNotesLayout(const QString& supplierName, const QDate& first,
                                       const QDate& last, const QString& situationText) {
    ReportPage::Layout page = standardLayout(QStringLiteral("NOTAS DE ENTRADA DE FORNECEDOR"));
    // Four label lines replace the standard three. The last line holds three labels, and padding
    // the situation to 20 characters puts the count and "showing" labels at the same position
    // whatever the situation text is.
    page.labelLines = {
        {Label::today(QStringLiteral("Data.......: "))},
        {Label::text(QStringLiteral("Fornecedor.: "), supplierName)},
        {Label::text(QStringLiteral("Período....: "), QStringLiteral("de ") + PtBr::date(first) +
                                                          QStringLiteral(" até ") + PtBr::date(last))},
        {Label::text(QStringLiteral("Situação...: "), PadRight(situationText, 20)),
         Label::rowCount(QStringLiteral("Nº de Registros..: ")),
         Label::showing(QStringLiteral("Exibindo.....: de: "))}};
    page.blankLines = 1;
    page.header = {QStringLiteral("CÓDIGO - DATA       - VALOR      - PAGO - OBSERVAÇÕES          "
                                  "                                 ")};
    // The printed order differs from the list's: Pago (cell 4) comes before the observations (cell
    // 3), to match the header.
    page.rowLines = {{{0, 6, Fit::PadRight},
                      {1, 10, Fit::PadLeft},
                      {2, 10, Fit::PadLeft},
                      {4, 4, Fit::PadRight},
                      {3, 54, Fit::PadRight}}};
    return page;
}

// ---- visits ----------------------------------------------------------------------

List clientVisits(Database& db) {
    // The fifth column is 10 twips wide and holds the last visit as yyyymmdd text. In that form,
    // sorting the text orders the rows as the dates fall.
    List list;
    list.columns = {{QStringLiteral("Código Cliente"), 1000},
                    {QStringLiteral("Nome Cliente"), 5000},
                    {QStringLiteral("Visitas"), 1500, kRight},
                    {QStringLiteral("Data Últ. Visita"), 1500, kCentre},
                    {QStringLiteral("Data Últ. Visita"), 10, kCentre}};
    // The orders counted once, grouped by client, then joined to the names.
    db.forEachRow(
        QStringLiteral("SELECT c.Codigo, c.Nome, v.n, v.ultima FROM Clientes c JOIN "
                       "(SELECT CodCliente, COUNT(*) AS n, MAX(DataIn) AS ultima "
                       "FROM OrdemServico WHERE CodCliente IS NOT NULL GROUP BY CodCliente) v "
                       "ON v.CodCliente = c.Codigo ORDER BY c.Nome, c.Codigo"),
        {}, [&](const Database::RowReader& r) {
            // day() gives "dd/mm/yyyy" or "". Only the full ten characters are rearranged: year
            // from position 6, month from 3 and day from 0 give "yyyymmdd". Otherwise the sortable
            // cell stays empty.
            const QString last = day(r, 3);
            const QString sortable =
                last.size() == 10 ? last.mid(6, 4) + last.mid(3, 2) + last.left(2) : QString();
            // count() pads to two digits, so 7 orders show as "07".
            list.rows.push_back({code(r, 0), text(r, 1), ReportCells::count(r.toInt64(2)),
                                 last, sortable});
        });
    if (list.rows.isEmpty()) notFound(list);
    return list;
}

List vehicleVisits(Database& db) {
    List list;
    list.columns = {{QStringLiteral("Código Veículo"), 1000},
                    {QStringLiteral("Marca/Modelo"), 3000},
                    {QStringLiteral("Nome Cliente"), 3500},
                    {QStringLiteral("Visitas"), 1500, kRight},
                    {QStringLiteral("Data Últ. Visita"), 1500, kCentre}};
    // The LEFT JOIN keeps a vehicle whose client row is missing, and that vehicle's Null name
    // prints as "".
    db.forEachRow(
        QStringLiteral("SELECT ve.Codigo, ve.MarcaModelo, c.Nome, v.n, v.ultima FROM Veiculos ve "
                       "JOIN (SELECT CodVeiculo, COUNT(*) AS n, MAX(DataIn) AS ultima "
                       "FROM OrdemServico WHERE CodVeiculo IS NOT NULL GROUP BY CodVeiculo) v "
                       "ON v.CodVeiculo = ve.Codigo "
                       "LEFT JOIN Clientes c ON c.Codigo = ve.CodCliente ORDER BY ve.Codigo"),
        {}, [&](const Database::RowReader& r) {
            list.rows.push_back({code(r, 0), text(r, 1), text(r, 2),
                                 ReportCells::count(r.toInt64(3)), day(r, 4)});
        });
    if (list.rows.isEmpty()) notFound(list);
    return list;
}

// The client layout prints cells 0 to 3 only, so the sortable date in cell 4 never reaches paper.
ReportPage::Layout visitsLayout(bool clients) {
    ReportPage::Layout page = standardLayout(clients ? QStringLiteral("VISITAS DE CLIENTES")
                                                     : QStringLiteral("VISITAS DE VEÍCULOS"));
    // Each header stands over its column: a client's row has no make and
    // model, its name takes their room too.
    if (clients)
        page.header = {
            QStringLiteral("COD.CLI - NOME CLIENTE                                   "
                           "             - VISITAS    - DATA U.LAN.")};
    else
        page.header = {
            QStringLiteral("COD.CLI - MARCA/VEÍCULO        - NOME CLIENTE              "
                           "           - VISITAS    - DATA U.LAN.")};
    // The client name's 59 characters cover the vehicle layout's make and name fields plus the
    // separator between them: 20 + 3 + 36 = 59.
    if (clients)
        page.rowLines = {{{0, 7, Fit::PadRight},
                          {1, 59, Fit::PadRight},
                          {2, 10, Fit::PadLeft},
                          {3, 10, Fit::PadRight}}};
    else
        page.rowLines = {{{0, 7, Fit::PadRight},
                          {1, 20, Fit::PadRight},
                          {2, 36, Fit::PadRight},
                          {3, 10, Fit::PadLeft},
                          {4, 10, Fit::PadRight}}};
    return page;
}

// ---- shopping list and birthdays --------------------------------------------------

List shoppingList(Database& db) {
    List list;
    list.columns = {{QStringLiteral("Código Peça"), 1000},
                    {QStringLiteral("Nome Peça"), 5000},
                    {QStringLiteral("Estoque Mínimo"), 1500, kRight},
                    {QStringLiteral("Estoque Atual"), 1500, kRight}};
    // A part with no ledger row or no minimum has nothing to compare: Null
    // comparisons leave it out.
    db.forEachRow(
        QStringLiteral("SELECT Codigo, Nome, EstoqueMinimo, Atual, UM FROM ("
                       "SELECT Codigo, Nome, EstoqueMinimo, UM, (SELECT Estoque FROM Estoque "
                       "WHERE CodPeca = Pecas.Codigo ORDER BY Codigo DESC LIMIT 1) AS Atual "
                       "FROM Pecas WHERE ControlaEstoque <> 0) WHERE Atual < EstoqueMinimo "
                       "ORDER BY Codigo"),
        {}, [&](const Database::RowReader& r) {
            const int unit = int(r.toInt64(4));
            list.rows.push_back({code(r, 0), text(r, 1), qty(r, 2, unit), qty(r, 3, unit)});
        });
    if (list.rows.isEmpty()) notFound(list);
    return list;
}

List birthdayList(Database& db, const QDate& today) {
    List list;
    list.columns = {{QStringLiteral("Código"), 1000},
                    {QStringLiteral("Nome Cliente"), 5000},
                    {QStringLiteral("Data Nasc."), 1500, kCentre},
                    {QStringLiteral("Idade"), 1500, kCentre}};
    // strftime('%m') yields a two-digit month as text, so it is cast to an integer before it is
    // compared with today.month(). A Null birth date gives Null and never matches.
    db.forEachRow(
        QStringLiteral("SELECT Codigo, Nome, DataNascimento FROM Clientes "
                       "WHERE CAST(strftime('%m', DataNascimento) AS INTEGER) = ? ORDER BY Codigo"),
        {today.month()}, [&](const Database::RowReader& r) {
            const QString born = day(r, 2);
            // A birth date that day() cannot read gives a text shorter than ten characters, and
            // that client is skipped.
            if (born.size() != 10) return;
            // The last four characters are the birth year. Subtracting that year from today's
            // gives the age reached this year, whether or not the birthday has passed yet.
            list.rows.push_back({code(r, 0), text(r, 1), born,
                                 QString::number(today.year() - born.right(4).toInt())});
        });
    if (list.rows.isEmpty()) notFound(list);
    return list;
}

ReportPage::Layout shoppingLayout() {
    ReportPage::Layout page = standardLayout(QStringLiteral("LISTA DE COMPRAS"));
    page.header = {QStringLiteral("COD.PEÇ - NOME PEÇA                                - EST.MÍNIMO - "
                                  "EST. ATUAL - COMPRAR:         ")};
    // The line to write the quantity on ends each row (an extra last cell,
    // shoppingPrintRows).
    page.rowLines = {{{0, 7, Fit::PadRight},
                      {1, 40, Fit::PadRight},
                      {2, 10, Fit::PadLeft},
                      {3, 10, Fit::PadLeft},
                      {4, 10, Fit::PadRight}}};
    return page;
}

// Works on a copy, so the window's own rows stay untouched. Padding to four cells makes the line
// always land at index 4, where shoppingLayout reads it; a one-cell not-found row gets three empty
// cells first.
QList<QStringList> shoppingPrintRows(const QList<QStringList>& rows) {
    QList<QStringList> out = rows;
    for (QStringList& r : out) {
        while (r.size() < 4) r << QString();
        r << QStringLiteral("__________");
    }
    return out;
}

// Padding to eight cells makes index 3 safe to read and puts the joined text at index 8, where
// partsLayout reads it. A kind "P" and code "0012" give "P0012".
QList<QStringList> partsPrintRows(const QList<QStringList>& rows) {
    QList<QStringList> out = rows;
    for (QStringList& r : out) {
        while (r.size() < 8) r << QString();
        r << r[3] + r[0];
    }
    return out;
}

// A fourth label line names the birthday month.
ReportPage::Layout birthdayLayout(const QDate& today) {
    ReportPage::Layout page = standardLayout(QStringLiteral("ANIVERSARIANTES DO MÊS"));
    page.labelLines.push_back(
        {Label::text(QStringLiteral("Aniv. do mês de..: "), monthName(today.month()))});
    page.blankLines = 1;
    // The indent of 7 matches the row opening: an empty cell of 4 (index -1) plus its 3-character
    // separator.
    page.headerIndent = 7;
    page.header = {QStringLiteral("COD.CLI - NOME CLIENTE                                       - "
                                  "DATA NASC. - IDADE")};
    // Seven spaces open each row: an empty cell of four and its separator.
    page.rowLines = {{{-1, 4, Fit::PadRight},
                      {0, 7, Fit::PadRight},
                      {1, 50, Fit::PadRight},
                      {2, 10, Fit::PadLeft},
                      {3, 5, Fit::PadLeft}}};
    return page;
}

}  // namespace Reports
