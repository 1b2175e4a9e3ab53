/*
 * Checks the list reports built from the data file: stock, parts, client and vehicle visits,
 * shopping list, birthdays and supplier entry notes. Each is checked both as the rows the window
 * shows and as the fixed-width lines PaginaRelatorio prints through a PrintRecorder. printedRows
 * trims a printed first page to the lines from the column header on, so a test can compare the
 * header, data rows and line widths directly. Empty results are checked for either an empty
 * message or a single not-found row, depending on the report.
 */
#include <QRegularExpression>
#include <QSet>

#include "ReportFixture.h"
#include "common/PaginaRelatorio.h"
#include "platform/PrintRecorder.h"
#include "reports/ReportLists.h"
#include "support/QtPrinters.h"

namespace {

using Rows = QList<QStringList>;

class ReportLists : public ReportFixture {};

// The lines a layout prints for `rows` on its first page, from the header on.
QStringList printedRows(const ReportPage::Layout& layout, const Rows& rows) {
    // The company name and print date are fixed, so the printed lines are the same on every run.
    PrintRecorder recorder;
    PaginaRelatorio(recorder, layout, rows, QStringLiteral("OFICINA TESTE"), QDate(2026, 12, 14));
    QStringList lines = recorder.pageLines(1);
    const QString header = layout.header.value(0);
    while (!lines.isEmpty() && !lines.first().contains(header)) lines.removeFirst();
    return lines;
}

// Rows come sorted by name, with ÓLEO after FILTRO. The uncontrolled PALHETA is left out, and the
// service with no ledger row shows an empty stock. Unit code 2 prints as LITROS with three
// decimals (4,000 and 2,500), and code 0 as UNIDADE with two digits (02 and 03).
TEST_F(ReportLists, StockListsControlledPartsByNameWithTheirCurrentStock) {
    const qint64 oleo = part("ÓLEO 5W30", "P", 2, 4.0, true, "GOL");
    stockRow(oleo, 10.0);
    stockRow(oleo, 2.5);  // the newest row is the current stock
    const qint64 alinhamento = part("ALINHAMENTO", "S", 0, 0.0, true);  // a service, no ledger row
    const qint64 filtro = part("FILTRO DE AR", "P", 0, 2.0, true, "UNO");
    stockRow(filtro, 3.0);
    part("PALHETA", "P", 0, 1.0, false);  // not stock-controlled
    const Reports::List list = Reports::stockList(db());
    EXPECT_EQ(list.rows,
              (Rows{{PtBr::code(alinhamento), "ALINHAMENTO", "", "UNIDADE", "00", ""},
                    {PtBr::code(filtro), "FILTRO DE AR", "UNO", "UNIDADE", "02", "03"},
                    {PtBr::code(oleo), "ÓLEO 5W30", "GOL", "LITROS", "4,000", "2,500"}}));
    EXPECT_EQ(list.icon, (QVector<bool>{true, true, true}));
    EXPECT_TRUE(list.emptyMessage.isEmpty());

    const QStringList lines = printedRows(Reports::stockLayout(), list.rows);
    ASSERT_GE(lines.size(), 4);
    // Six fields of widths 6, 25, 20, 10, 10 and 10, joined by three spaces: 81 + 5 x 3 = 96
    // characters.
    for (const QString& l : lines.mid(0, 4)) EXPECT_EQ(l.size(), 96) << l.toStdString();
    // Index 2 is the second data row, filtro, because ALINHAMENTO comes right after the header.
    EXPECT_EQ(lines[2], QStringList({PtBr::code(filtro).leftJustified(6),
                                     QString("FILTRO DE AR").leftJustified(25),
                                     QString("UNO").leftJustified(20), "UNIDADE   ",
                                     QString("02").rightJustified(10),
                                     QString("03").rightJustified(10)})
                            .join("   "));
}

TEST_F(ReportLists, EmptyStockAndPartsListsSayNothingWasFound) {
    EXPECT_EQ(Reports::stockList(db()).emptyMessage, "Nenhum Registro Localizado com sua pesquisa");
    EXPECT_EQ(Reports::partsList(db()).emptyMessage, "Nenhum Registro Localizado com sua pesquisa");
}

// Parts come first by name (ANEL, then VELA), then the service. A null minimum prints empty, unit
// code 1 gives 0,250, and a price of 1234.5 gives 1.234,50.
TEST_F(ReportLists, PartsListPutsPartsBeforeServicesAndPrintsTheKindBeforeTheCode) {
    const qint64 troca = part("ALINHAMENTO", "S", 0, QVariant(), false, "", 0, 80);
    const qint64 vela = part("VELA", "P", 0, 4.0, true, "GOL", 12.5, 1234.5);
    const qint64 anel = part("ANEL", "P", 1, 0.25, false, "UNO", 3, 7);
    const Reports::List list = Reports::partsList(db());
    EXPECT_EQ(list.rows,
              (Rows{{PtBr::code(anel), "ANEL", "UNO", "P", "3,00", "7,00", "0,250", "Não"},
                    {PtBr::code(vela), "VELA", "GOL", "P", "12,50", "1.234,50", "04", "Sim"},
                    {PtBr::code(troca), "ALINHAMENTO", "", "S", "0,00", "80,00", "", "Não"}}));

    // partsPrintRows puts the kind letter in front of the code, which is how the printed lines
    // below begin.
    const Rows printable = Reports::partsPrintRows(list.rows);
    const QStringList withCost = printedRows(Reports::partsLayout(true), printable);
    // The layout without cost drops the cost column, so 12,50 does not appear.
    const QStringList without = printedRows(Reports::partsLayout(false), printable);
    ASSERT_GE(withCost.size(), 4);
    ASSERT_GE(without.size(), 4);
    EXPECT_TRUE(withCost[2].startsWith("P" + PtBr::code(vela) + " "));
    EXPECT_TRUE(withCost[3].startsWith("S" + PtBr::code(troca) + " "));
    EXPECT_TRUE(withCost[2].contains("     12,50     1.234,50"));
    EXPECT_FALSE(without[2].contains("12,50"));
    for (const QString& l : {withCost[0], withCost[2], without[0], without[2]})
        EXPECT_EQ(l.size(), 96) << l.toStdString();
}

// ANA has seven orders, one each month from January to July 2024, so her count is 07, her last day
// is 15/07/2024, and 20240715 is its sortable form. BIA is counted through the order's client even
// though the vehicle's owner is unregistered, and that owner's name comes out empty in the vehicle
// list. Clients and vehicles without orders are left out.
TEST_F(ReportLists, VisitsCountEveryOrderAndShowTheLatestDay) {
    const qint64 ana = client("ANA");
    const qint64 bia = client("BIA");
    client("CAIO");  // no order: not listed
    const qint64 gol = vehicle(ana, "VW GOL");
    const qint64 orphan = vehicle(999, "FIAT UNO");  // its owner is not registered
    vehicle(bia, "FORD KA");                          // never brought in
    for (int i = 1; i <= 7; ++i)
        order(ana, gol, QStringLiteral("2024-0%1-15 10:00:00").arg(i));
    order(bia, orphan, "2025-03-01 08:30:00");
    const Reports::List clients = Reports::clientVisits(db());
    EXPECT_EQ(clients.rows, (Rows{{PtBr::code(ana), "ANA", "07", "15/07/2024", "20240715"},
                                  {PtBr::code(bia), "BIA", "01", "01/03/2025", "20250301"}}));
    const Reports::List vehicles = Reports::vehicleVisits(db());
    EXPECT_EQ(vehicles.rows, (Rows{{PtBr::code(gol), "VW GOL", "ANA", "07", "15/07/2024"},
                                   {PtBr::code(orphan), "FIAT UNO", "", "01", "01/03/2025"}}));

    // The client's name takes the width of the make and owner fields together.
    const QStringList lines = printedRows(Reports::visitsLayout(true), clients.rows);
    EXPECT_EQ(lines[1], PtBr::code(ana).leftJustified(7) + "   " + QString("ANA").leftJustified(59) +
                            "   " + QString("07").rightJustified(10) + "   15/07/2024");
    // 7 + 3 + 59 + 3 + 10 + 3 + 10 = 95 characters.
    EXPECT_EQ(lines[1].size(), 95);  // the date stands under its header field
}

TEST_F(ReportLists, NoVisitsGiveTheSingleNotFoundRow) {
    EXPECT_EQ(Reports::clientVisits(db()).rows, (Rows{{"Registro não Localizado"}}));
    EXPECT_EQ(Reports::vehicleVisits(db()).rows, (Rows{{"Registro não Localizado"}}));
    EXPECT_EQ(Reports::shoppingList(db()).rows, (Rows{{"Registro não Localizado"}}));
}

// A part is listed only when it is stock-controlled, has a minimum, has at least one ledger row
// and has stock below that minimum. Equal stock is not below it, and -2 under a minimum of 0 is.
TEST_F(ReportLists, ShoppingListHasOnlyControlledPartsBelowTheirMinimum) {
    struct Case {
        const char* name;
        QVariant minimum;
        QVariant stock;  // invalid: no ledger row
        bool controlled;
        bool listed;
    };
    const Case cases[] = {
        {"ABAIXO", 5.0, 2.0, true, true},       {"IGUAL", 5.0, 5.0, true, false},
        {"NEGATIVO", 0.0, -2.0, true, true},    {"SEM LINHA", 5.0, QVariant(), true, false},
        {"SEM MINIMO", QVariant(), 1.0, true, false},
        {"SEM CONTROLE", 5.0, 1.0, false, false},
    };
    QSet<QString> expected;
    for (const Case& c : cases) {
        const qint64 p = part(c.name, "P", 0, c.minimum, c.controlled);
        if (c.stock.isValid()) stockRow(p, c.stock.toDouble());
        if (c.listed) expected.insert(c.name);
    }
    const Reports::List list = Reports::shoppingList(db());
    QSet<QString> names;
    for (const QStringList& r : list.rows) names.insert(r.value(1));
    EXPECT_EQ(names, expected);
    // Listed rows come by name, ABAIXO before NEGATIVO, and the two-digit format keeps the sign,
    // as in -02.
    EXPECT_EQ(list.rows[0].mid(1), (QStringList{"ABAIXO", "05", "02"}));
    EXPECT_EQ(list.rows[1].mid(1), (QStringList{"NEGATIVO", "00", "-02"}));

    const QStringList lines = printedRows(Reports::shoppingLayout(),
                                          Reports::shoppingPrintRows(list.rows));
    EXPECT_EQ(lines[0].size(), 96);
    EXPECT_EQ(lines[1].size(), 89);
    // The printed row ends with a blank underline after the minimum and stock columns.
    EXPECT_TRUE(lines[1].endsWith("05           02   __________"));
}

// Only December birthdays count, and the age is the given date's year less the birth year: 2026 -
// 2000 = 26 and 2026 - 2025 = 1. The January client and the one with no date are left out.
TEST_F(ReportLists, BirthdaysOfTheMonthWithTheAgeReachedThisYear) {
    const qint64 dez = client("NATAL", "2000-12-31 00:00:00");
    const qint64 ontem = client("ANO PASSADO", "2025-12-31 00:00:00");
    client("JANEIRO", "1990-01-01 00:00:00");
    client("SEM DATA");
    const Reports::List list = Reports::birthdayList(db(), QDate(2026, 12, 1));
    EXPECT_EQ(list.rows, (Rows{{PtBr::code(dez), "NATAL", "31/12/2000", "26"},
                               {PtBr::code(ontem), "ANO PASSADO", "31/12/2025", "1"}}));
    // Any day of the month gives the same list.
    EXPECT_EQ(Reports::birthdayList(db(), QDate(2026, 12, 31)).rows, list.rows);

    const ReportPage::Layout page = Reports::birthdayLayout(QDate(2026, 12, 14));
    PrintRecorder recorder;
    PaginaRelatorio(recorder, page, list.rows, "OFICINA TESTE", QDate(2026, 12, 14));
    const QStringList all = recorder.pageLines(1);
    EXPECT_TRUE(all.contains("Aniv. do mês de..: dezembro"));
    const QStringList lines = printedRows(page, list.rows);
    EXPECT_EQ(lines[0], "       COD.CLI - NOME CLIENTE                                       - "
                        "DATA NASC. - IDADE");
    // Data rows are 88 characters long and indented seven spaces, under the header's COD.CLI.
    EXPECT_EQ(lines[1].size(), 88);
    EXPECT_TRUE(lines[1].startsWith("       " + PtBr::code(dez)));
}

// Fifty rows fit on a page, so 51 rows print as 1 to 50 on page 1 and 51 to 51 on page 2, and
// PaginaRelatorio returns the page count, 2.
TEST_F(ReportLists, FiftyOneRowsMakeTwoPagesWithTheirRowNumbers) {
    Rows rows;
    for (int i = 1; i <= 51; ++i) rows.push_back({PtBr::code(i), QStringLiteral("PECA %1").arg(i)});
    PrintRecorder recorder;
    EXPECT_EQ(PaginaRelatorio(recorder, Reports::shoppingLayout(), Reports::shoppingPrintRows(rows),
                              "OFICINA TESTE", QDate(2026, 12, 14)),
              2);
    EXPECT_TRUE(recorder.pageLines(1).contains("Exibindo.....: de: 1 à 50"));
    EXPECT_TRUE(recorder.pageLines(2).contains("Exibindo.....: de: 51 à 51"));
    EXPECT_TRUE(recorder.pageLines(2).contains("Nº de Registros..: 51             "));
}

}  // namespace

namespace {

// Adds a writer for supplier entry notes, which stores paid as 1 or 0.
class SupplierNotesReport : public ReportFixture {
  protected:
    qint64 note(qint64 supplier, const char* date, double value, bool paid, const char* obs) {
        return db().insert("NotasEntradas", {{"CodForn", supplier},
                                             {"Data", QString::fromLatin1(date)},
                                             {"Valor", value},
                                             {"Observacoes", QString::fromUtf8(obs)},
                                             {"Pago", paid ? 1 : 0}});
    }
};

// Supplier 7's two March notes total 100,10 + 0,20 = 100,30. The April note and supplier 8's note
// are left out, and the total row has no icon.
TEST_F(SupplierNotesReport, OneSuppliersNotesOfThePeriodWithTheirTotal) {
    const qint64 first = note(7, "2024-03-01 00:00:00", 100.10, true, "NOTA 1");
    const qint64 last = note(7, "2024-03-31 00:00:00", 0.20, false, "");
    note(7, "2024-04-01 00:00:00", 9.0, false, "DEPOIS");
    note(8, "2024-03-10 00:00:00", 9.0, false, "OUTRO FORNECEDOR");
    const Reports::List all =
        Reports::supplierNotes(db(), 7, QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    EXPECT_EQ(all.rows, (QList<QStringList>{
                            {PtBr::code(first), "01/03/2024", "100,10", "NOTA 1", "Sim"},
                            {PtBr::code(last), "31/03/2024", "0,20", "", "Não"},
                            {" ", "Total: ", "100,30", " ", " "}}));
    EXPECT_EQ(all.icon, (QVector<bool>{true, true, false}));
    // With situation 1 instead of 2, the list has two rows instead of three.
    EXPECT_EQ(Reports::supplierNotes(db(), 7, QDate(2024, 3, 1), QDate(2024, 3, 31), 1).rows.size(), 2);
    EXPECT_EQ(Reports::supplierNotes(db(), 9, QDate(2024, 3, 1), QDate(2024, 3, 31), 2).emptyMessage,
              "Nenhum Registro Localizado com sua pesquisa");

    PrintRecorder recorder;
    PaginaRelatorio(recorder,
                    Reports::supplierNotesLayout("AUTO PEÇAS SUL", QDate(2024, 3, 1),
                                                 QDate(2024, 3, 31), "Todos"),
                    all.rows, "OFICINA TESTE", QDate(2026, 12, 14));
    const QStringList lines = recorder.pageLines(1);
    EXPECT_TRUE(lines.contains("Fornecedor.: AUTO PEÇAS SUL"));
    EXPECT_TRUE(lines.contains("Período....: de 01/03/2024 até 31/03/2024"));
    // The record count, 3, includes the total row.
    EXPECT_TRUE(lines.contains(QString("Situação...: ") + QString("Todos").leftJustified(20) +
                               "Nº de Registros..: " + QString("3").leftJustified(15) +
                               "Exibindo.....: de: 1 à 3"));
    const int header = lines.indexOf(QRegularExpression("^CÓDIGO - DATA .*"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(lines[header].size(), 96);
    // Widths 6 + 13 + 13 + 10 + 54 = 96: code, date, right-aligned value, paid flag and notes.
    EXPECT_EQ(lines[header + 1], PtBr::code(first).leftJustified(6) + "   01/03/2024       100,10   Sim    " +
                                     QString("NOTA 1").leftJustified(54));
}

}  // namespace
