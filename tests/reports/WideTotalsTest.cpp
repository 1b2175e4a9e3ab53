// Totals of ten million and more (thirteen characters and up, wider than the
// ten places of a printed value column) print whole, with their thousands
// points, ending where their column ends; never as asterisks, never cut, and
// never touching their label.
#include <QRegularExpression>

#include "ReportFixture.h"
#include "common/PaginaRelatorio.h"
#include "platform/PrintRecorder.h"
#include "reports/MoneyReports.h"
#include "reports/PartsSold.h"
#include "support/QtPrinters.h"

namespace {

class WideTotals : public ReportFixture {
  protected:
    // Every printed line of every page.
    static QStringList printed(const ReportPage::Layout& page, const QList<QStringList>& rows) {
        PrintRecorder printer;
        printer.setLandscape(page.landscape);
        const int pages = PaginaRelatorio(printer, page, rows, "OFICINA TESTE", QDate(2026, 12, 14));
        QStringList lines;
        for (int p = 1; p <= pages; ++p) lines += printer.pageLines(p);
        return lines;
    }
    // Where cell `cell` of the first row line ends (one past its last character).
    static int columnEnd(const ReportPage::Layout& page, int cell) {
        int end = 0;
        for (int i = 0; i <= cell; ++i) end += page.rowLines[0][i].width + (i ? 3 : 0);
        return end;
    }
    // The one printed line that holds `label`.
    static QString lineWith(const QStringList& lines, const QString& label) {
        const QStringList found = lines.filter(label);
        return found.size() == 1 ? found.first() : QStringLiteral("<%1 lines>").arg(found.size());
    }
    void receivable(double value, bool paid) {
        db().insert("ContasReceber", {{"Data", "2024-03-01 00:00:00"},
                                      {"Descricao", "CARNÊ Nº 0012-01"},
                                      {"Valor", value},
                                      {"Vencimento", "2024-03-10 00:00:00"},
                                      {"Pago", paid ? 1 : 0}});
    }
};

// The whole amount, one space or more before it, ending at `end`.
void expectWholeAt(const QString& line, const QString& amount, int end) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_FALSE(line.contains(QLatin1Char('*')));
    const int at = static_cast<int>(line.indexOf(QLatin1Char(' ') + amount));
    ASSERT_GE(at, 0);
    EXPECT_EQ(at + 1 + amount.size(), end);
}

TEST_F(WideTotals, PartsSoldOverTenYears) {
    const qint64 motor = part("MOTOR RETIFICADO", "P", 0, 0, false);
    const qint64 os = order(client("ANA"), 1, "2024-03-10 10:00:00");
    db().insert("OSPecas", {{"CodOS", os},
                            {"CodPeca", motor},
                            {"Quantidade", 1},
                            {"Descricao", "MOTOR RETIFICADO"},
                            {"ValorUnit", 257322588.32},
                            {"PSA", "P"}});
    const Reports::List list =
        Reports::partsSold(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos");
    ASSERT_EQ(list.rows.size(), 2);
    const ReportPage::Layout page = Reports::partsSoldLayout();
    const QStringList lines = printed(page, list.rows);
    expectWholeAt(lineWith(lines, "TOTAL:"), "257.322.588,32", columnEnd(page, 4));
    // The part's own row has no blank room: its amounts drop their points and
    // keep a space between them, whole.
    const QString row = lineWith(lines, "MOTOR RETIFICADO");
    EXPECT_TRUE(row.endsWith(" 257322588,32 257322588,32")) << row.toStdString();
    EXPECT_FALSE(row.contains(QLatin1Char('*')));
}

TEST_F(WideTotals, OrdersReport) {
    const qint64 ana = client("ANA");
    const qint64 gol = vehicle(ana, "GOL");
    for (double v : {9999999.99, 2500000.00}) {
        const qint64 c = order(ana, gol, "2024-03-10 10:00:00");
        db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?", {v, c});
    }
    const Reports::List list = Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    ASSERT_EQ(list.allRows().last()[6], "12.499.999,99");
    const ReportPage::Layout page =
        Reports::ordersLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos");
    expectWholeAt(lineWith(printed(page, list.allRows()), "TOTAL:"), "12.499.999,99",
                  columnEnd(page, 6));
}

// Receivables of 68.195.188,75 in all; 2.610.413,85 received printed with its
// points too (it fits the room its label leaves).
TEST_F(WideTotals, ReceivablesWithTheirThreeTotals) {
    receivable(2610413.85, true);
    receivable(65584774.90, false);
    const Reports::List list =
        Reports::accountsList(db(), 1, QDate(2024, 3, 1), QDate(2024, 3, 31), 2, 0, false);
    const ReportPage::Layout page =
        Reports::accountsLayout(1, QDate(2024, 3, 1), QDate(2024, 3, 31), "Todas");
    const QStringList lines = printed(page, list.rows);
    const int end = columnEnd(page, 2);
    expectWholeAt(lineWith(lines, "Total de Contas:"), "68.195.188,75", end);
    expectWholeAt(lineWith(lines, "Total de Contas Recebidas:"), "2.610.413,85", end);
    expectWholeAt(lineWith(lines, "Total de Contas à Receber:"), "65.584.774,90", end);
}

TEST_F(WideTotals, DebtorsTotal) {
    const qint64 ana = client("ANA");
    db().insert("ContaFiado", {{"CodCliente", ana}, {"Data", "2024-06-01 00:00:00"},
                               {"Saldo", 123456789.01}});
    const Reports::List list = Reports::debtorsList(db());
    const ReportPage::Layout page = Reports::debtorsLayout();
    const QStringList lines = printed(page, list.rows);
    expectWholeAt(lineWith(lines, "TOTAL"), "123.456.789,01", columnEnd(page, 2));
}

// The cheques' totals end under the cheques' values, one space at least after
// their label ("Compensados:36.267.371,76" was printed).
TEST_F(WideTotals, ChequeTotalsNeverTouchTheirLabels) {
    for (double v : {36267371.76, 99.50})
        db().insert("Cheques", {{"CodOs", 0},
                                {"Data", "2024-03-01 00:00:00"},
                                {"Banco", "ITAU"},
                                {"Valor", v},
                                {"Vencimento", "2024-03-10 00:00:00"},
                                {"Pago", v > 100 ? -1 : 0}});
    const Reports::List list = Reports::chequesList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    const ReportPage::Layout page =
        Reports::chequesLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos os Cheques");
    const QStringList lines = printed(page, list.rows);
    const int end = columnEnd(page, 6);
    EXPECT_EQ(end, 98);
    expectWholeAt(lineWith(lines, "Total de Cheques:"), "36.267.471,26", end);
    expectWholeAt(lineWith(lines, "Total de Cheques Compensados:"), "36.267.371,76", end);
    expectWholeAt(lineWith(lines, "Total de Cheques não Compensados:"), "99,50", end);
    // The ordinary totals keep their old form: label and value fill 98 places.
    EXPECT_EQ(lineWith(lines, "não Compensados:"),
              PadLeft("Total de Cheques não Compensados:", 85) + PadLeft("99,50", 13));
}

}  // namespace
