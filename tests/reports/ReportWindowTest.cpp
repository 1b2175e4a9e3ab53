/*
 * Drives the report window through its opening modes on the shared report fixture. Each test seeds
 * clients, parts, stock rows, orders or table rows, sets the global opening mode, then shows the
 * window or its selection dialog. It then checks the caption, the list rows, the sorting, the
 * double-click navigation and the printed pages. Printing goes into a PrintRecorder installed by
 * PrinterOutput::Capture for the test's scope, and message-box answers are queued on boxes_ before
 * the window asks. The Screenshots test writes PNG and PDF pictures only on request.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "ReportFixture.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "platform/ChangeLabel.h"
#include "platform/ListView.h"
#include "platform/PrintRecorder.h"
#include "reports/frmRelatorio.h"
#include "shell/PrintRequest.h"
#include "shell/frmRelaPreVisualiza.h"
#include "stock/frmRelaSelecaoNotasEntradas.h"

namespace {

// Report fixture plus two helpers used throughout: open sets the global mode before showing the
// window, and stockFixture seeds two stocked parts.
class ReportWindow : public ReportFixture {
  protected:
    // The mode is set first because the window picks its report from ModoAbertura while it is
    // shown. If a report window is already open, that window comes back unchanged, as
    // ASecondReportOpenedOverTheFirstKeepsTheFirstWhole shows.
    frmRelatorio* open(qint16 mode) {
        ModoAbertura = mode;
        auto* w = Forms::show<frmRelatorio>();
        EXPECT_TRUE(w);
        return w;
    }
    // Two parts with stock, AMORTECEDOR at 5.0 and BATERIA at 1.0, so the stock and parts reports
    // list two rows each. The AMORTECEDOR id is kept for the double-click test.
    void stockFixture() {
        const qint64 a = part("AMORTECEDOR", "P", 0, 2.0, true);
        stockRow(a, 5.0);
        stockAmortecedor = a;
        stockRow(part("BATERIA", "P", 0, 1.0, true), 1.0);
    }
    // Zero until stockFixture runs. It is compared with CodRegistro after a double-click on row 1.
    qint64 stockAmortecedor = 0;
};

// Each caption is the company name followed by the bracketed report title. Each row count follows
// from the seeded data: two rows for the two part reports, one row for each of the others.
TEST_F(ReportWindow, EachModeLoadsItsReportWithItsCaption) {
    stockFixture();
    // One client with one order on one vehicle, so each visit report holds a single row.
    const qint64 ana = client("ANA", "1980-12-05 00:00:00");
    order(ana, vehicle(ana, "GOL"), "2025-01-02 09:00:00");
    struct Case {
        qint16 mode;
        const char* caption;
        int rows;
    };
    const Case cases[] = {
        {ModoRelaEstoqueGeral, " - [Relatório de Estoque Geral de Peças]", 2},
        {ModoRelaPecas, " - [Relatório de Peças]", 2},
        {ModoRelaVisitasClientes, " - [Relatório de Visitas de Clientes]", 1},
        {ModoRelaVisitasVeiculos, " - [Relatório de Visitas de Veículos]", 1},
        {ModoRelaCompras, " - [Lista de Compras]", 1},
    };
    // The window is unloaded after each case, so the next open builds a fresh window in the new
    // mode instead of returning the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frmRelatorio* w = open(c.mode);
        EXPECT_EQ(w->windowTitle(), "OFICINA TESTE" + QString::fromUtf8(c.caption));
        EXPECT_EQ(w->list()->count(), c.rows);
        EXPECT_EQ(w->reportMode(), c.mode);
        ASSERT_TRUE(w->unload());
    }
    // The birthday caption ends with a period taken from the current date, so only its fixed start
    // is checked.
    frmRelatorio* w = open(ModoRelaAniversariantes);
    EXPECT_TRUE(w->windowTitle().startsWith("OFICINA TESTE - [Aniversariantes de "));
}

TEST_F(ReportWindow, PrintAndPreviewPrintTheListOfTheReportThatWasLoaded) {
    stockFixture();
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    frmRelatorio* w = open(ModoRelaEstoqueGeral);
    // Another window changes the opening mode meanwhile (the stock window
    // opened from a row sets 23): the stock report still prints.
    ModoAbertura = ModoRelaCompras;
    QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    // Exactly one document is ended per click of the print button.
    ASSERT_EQ(printer.documentsEnded(), 1);
    const QStringList lines = printer.pageLines(1);
    EXPECT_TRUE(lines.join('\n').contains("LISTA DE ESTOQUE GERAL"));
    EXPECT_TRUE(lines.join('\n').contains("AMORTECEDOR"));
    // The record-count line is matched whole, trailing spaces included, for the two stock rows.
    EXPECT_TRUE(lines.contains("Nº de Registros..: 2              "));

    QTest::mouseClick(w->findChild<QPushButton*>("btnPrevisualizar"), Qt::LeftButton);
    // Preview only opens the preview form. Printer output stays at one document until the request
    // below, which brings it to two.
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_TRUE(preview);
    // The preview's Print asks this window again, which prints once more.
    EXPECT_EQ(PedidoImpressao("frmRelatorio"), PrintRequestResult::Sent);
    EXPECT_EQ(printer.documentsEnded(), 2);
}

// The part's cost is 12.5. The two queued answers, Yes then No, go to the cost question asked at
// each print. So only the first copy carries 12,50, while both copies carry the part's code.
TEST_F(ReportWindow, PartsListAsksForTheCostAtEveryPrint) {
    part("VELA", "P", 0, 4.0, true, "GOL", 12.5, 30);
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    frmRelatorio* w = open(ModoRelaPecas);
    // Answers are consumed in order, one per message box shown.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    w->btnPrint_Click();
    w->btnPrint_Click();
    EXPECT_EQ(boxes_.texts(), (QStringList{"Imprimir Valor Custo", "Imprimir Valor Custo"}));
    const QString all = printer.allLines().join('\n');
    EXPECT_EQ(all.count("12,50"), 1);  // the first copy only
    EXPECT_EQ(all.count("P0001"), 2);
    // The list on screen keeps its cost column.
    EXPECT_EQ(w->list()->text(1, 4), "12,50");
}

// With no data the window shows the not-found box while it opens, so the OK answer must be queued
// before open. Printing still yields one page, with a count of zero.
TEST_F(ReportWindow, AnEmptyStockReportSaysSoAndPrintsTheHeadingOnly) {
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    boxes_.answer(MsgResult::OK);
    frmRelatorio* w = open(ModoRelaEstoqueGeral);
    EXPECT_EQ(boxes_.texts(), (QStringList{"Nenhum Registro Localizado com sua pesquisa"}));
    EXPECT_EQ(w->list()->count(), 0);
    w->btnPrint_Click();
    EXPECT_EQ(printer.pageCount(), 1);
    EXPECT_TRUE(printer.pageLines(1).contains("Nº de Registros..: 0              "));
}

// Opening in another mode while the window is up returns the same window with its mode and list
// untouched. So printing gives the stock heading and not the shopping-list heading.
TEST_F(ReportWindow, ASecondReportOpenedOverTheFirstKeepsTheFirstWhole) {
    stockFixture();
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    frmRelatorio* w = open(ModoRelaEstoqueGeral);
    frmRelatorio* again = open(ModoRelaCompras);
    EXPECT_EQ(again, w);
    EXPECT_EQ(w->reportMode(), ModoRelaEstoqueGeral);
    w->btnPrint_Click();
    EXPECT_TRUE(printer.allLines().join('\n').contains("LISTA DE ESTOQUE GERAL"));
    EXPECT_FALSE(printer.allLines().join('\n').contains("LISTA DE COMPRAS"));
}

// Three clients with 3, 1 and 12 orders on different dates: ANA in 2024, ZECA in 2023 and BIA in
// 2025. The list loads in name order.
TEST_F(ReportWindow, HeaderClicksSortOnlyTheVisitsAndCheques) {
    const qint64 zeca = client("ZECA");
    const qint64 ana = client("ANA");
    const qint64 bia = client("BIA");
    // Vehicle id 0 gives orders with no vehicle, which is enough for the client visit report.
    for (int i = 0; i < 3; ++i) order(ana, 0, "2024-05-01 10:00:00");
    order(zeca, 0, "2023-01-20 10:00:00");
    for (int i = 0; i < 12; ++i) order(bia, 0, "2025-02-10 10:00:00");
    frmRelatorio* w = open(ModoRelaVisitasClientes);
    // Names are read from column 1 for rows 1 to count; rows are numbered from 1 here.
    auto names = [&] {
        QStringList out;
        for (int i = 1; i <= w->list()->count(); ++i) out << w->list()->text(i, 1);
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"ANA", "BIA", "ZECA"}));
    w->Lista_ColumnClick(0);  // the unsorted list's key: only the order flips
    EXPECT_EQ(names(), (QStringList{"ANA", "BIA", "ZECA"}));
    w->Lista_ColumnClick(4);  // the hidden year-month-day column: by date
    // Ascending by date: ZECA 2023, ANA 2024, BIA 2025.
    EXPECT_EQ(names(), (QStringList{"ZECA", "ANA", "BIA"}));
    // A second click on the same column reverses the order.
    w->Lista_ColumnClick(4);
    EXPECT_EQ(names(), (QStringList{"BIA", "ANA", "ZECA"}));
    w->Lista_ColumnClick(2);  // visits as texts: "01" < "03" < "12"
    // Visit counts of 01 for ZECA, 03 for ANA and 12 for BIA give this order, which differs from
    // the descending-date order before the click.
    EXPECT_EQ(names(), (QStringList{"ZECA", "ANA", "BIA"}));
    ASSERT_TRUE(w->unload());

    // The stock report is the counter-case. Two sorting clicks on column 1 would bring the other
    // of its two rows to the top, so an unchanged first row shows that the clicks did not sort.
    stockFixture();
    w = open(ModoRelaEstoqueGeral);
    const QString first = w->list()->text(1, 1);
    w->Lista_ColumnClick(1);
    w->Lista_ColumnClick(1);
    EXPECT_EQ(w->list()->text(1, 1), first);
}

// A double-click on stock row 1 sets ModoAbertura to ModoEstoquePeca and CodRegistro to that row's
// part id.
TEST_F(ReportWindow, DoubleClickOnAStockRowOpensThatPartsMovements) {
    stockFixture();
    frmRelatorio* w = open(ModoRelaEstoqueGeral);
    w->list()->setSelectedIndex(1);
    w->Lista_DblClick();
    EXPECT_EQ(ModoAbertura, ModoEstoquePeca);
    EXPECT_EQ(CodRegistro, stockAmortecedor);
    ASSERT_TRUE(w->unload());

    // Nothing happens on a double-click in the reports that open nothing.
    ModoAbertura = ModoRelaPecas;
    w = open(ModoRelaPecas);
    // CodRegistro is reset so that any write by the double-click would show.
    CodRegistro = 0;
    w->list()->setSelectedIndex(1);
    w->Lista_DblClick();
    EXPECT_EQ(ModoAbertura, ModoRelaPecas);
    EXPECT_EQ(CodRegistro, 0);
}

// In all three payment modes CodRegistro 12 appears in the caption zero-padded to 0012, and both
// print buttons stay hidden.
TEST_F(ReportWindow, PaymentBreakdownModesHideThePrintButtons) {
    for (qint16 mode : {ModoPagtoCheque, ModoPagtoCarne, ModoPagtoPersonalizado}) {
        CodRegistro = 12;
        frmRelatorio* w = open(mode);
        EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Consulta Forma de Pagto O.S. 0012]");
        EXPECT_FALSE(w->findChild<QPushButton*>("btnPrint")->isVisible());
        EXPECT_FALSE(w->findChild<QPushButton*>("btnPrevisualizar")->isVisible());
        ASSERT_TRUE(w->unload());
    }
}

TEST_F(ReportWindow, ADialogsSelectionStaysWithTheReportItOpened) {
    // One cheque due today with Pago -1, for the cheques dialog to select.
    db().insert("Cheques", {{"CodOs", 12345},
                            {"Data", "2024-03-01 00:00:00"},
                            {"Valor", 80.0},
                            {"Vencimento", PtBr::toDbDate(QDate::currentDate())},
                            {"Pago", -1}});
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    auto* dialog = Forms::show(QStringLiteral("frmRelaSelecaoCheques"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "OFICINA TESTE - [Relatório de Cheques]");
    auto* situation = dialog->findChild<QComboBox*>("cboPago");
    ASSERT_TRUE(situation);
    // The dialog opens with its third situation already chosen.
    EXPECT_EQ(situation->currentIndex(), 2);
    situation->setCurrentIndex(0);  // cleared only
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    auto* w = Forms::find<frmRelatorio>();
    ASSERT_TRUE(w);
    // Preenche opens the report in cheques mode and hides the dialog without unloading it, since
    // the dialog is unloaded explicitly below.
    EXPECT_EQ(w->reportMode(), ModoRelaCheques);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(w->list()->count(), 4);  // one cheque and the three totals
    // The dialog is closed meanwhile: the report still prints its own
    // selection, on landscape pages, and the next printout is upright again.
    ASSERT_TRUE(dialog->unload());
    w->btnPrint_Click();
    ASSERT_FALSE(printer.texts().isEmpty());
    EXPECT_TRUE(printer.texts().first().landscape);
    EXPECT_TRUE(
        printer.allLines().contains(QRegularExpression(".*Situação......: Cheques Compensados$")));
    // A layout with only a header set is printed directly after the landscape report, to show that
    // landscape does not carry over to the next printout.
    const int before = printer.texts().size();
    ReportPage::Layout upright;
    upright.header = {"X"};
    PrintReportPage(DestinoImpressora, upright, {{"1"}}, "frmRelatorio");
    EXPECT_FALSE(printer.texts().at(before).landscape);
    // Closing the report closes the dialog it read (here already gone).
    ASSERT_TRUE(w->unload());
    EXPECT_FALSE(Forms::isOpen("frmRelaSelecaoCheques"));
}

// The accounts dialog's default period runs from 15 days before today to 15 days after. So the
// bill due today is listed, followed by a total row in Brazilian number format.
TEST_F(ReportWindow, TheAccountsReportReadsItsDialogAndClosesIt) {
    db().insert("ContasPagar", {{"Data", "2024-03-01 00:00:00"},
                                {"Descricao", "ALUGUEL"},
                                {"Valor", 1500.0},
                                {"Vencimento", PtBr::toDbDate(QDate::currentDate())},
                                {"Pago", 0}});
    ModoAbertura = ModoRelaContas;
    auto* dialog = Forms::show(QStringLiteral("frmRelaSelecaoContasPR"));
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    auto* w = Forms::find<frmRelatorio>();
    ASSERT_TRUE(w);
    const QString today = PtBr::date(QDate::currentDate());
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Relatório de Contas a Pagar de: " +
                                    PtBr::date(QDate::currentDate().addDays(-15)) + " à " +
                                    PtBr::date(QDate::currentDate().addDays(15)) + "]");
    EXPECT_EQ(w->list()->text(1, 1), "ALUGUEL");
    EXPECT_EQ(w->list()->text(2, 1), "Total de Contas:");
    EXPECT_EQ(w->list()->text(2, 2), "1.500,00");
    ASSERT_TRUE(w->unload());
    // Unloading the report also closed its selection dialog.
    EXPECT_FALSE(Forms::isOpen("frmRelaSelecaoContasPR"));
}

}  // namespace

// Pictures of the report window and of a printed page for a person to look
// at, made on request:
//   VELUTRA_PICTURES=1 test_reports --gtest_filter='*ReportWindow.Screenshots*'
// The files go to $SHOTS_DIR (default /tmp/shots-reports).
#include "platform/PdfPrintSurface.h"
#include "reports/MoneyReports.h"
#include "reports/ReportLists.h"
#include "support/Shots.h"

namespace {

// Skipped unless pictures are requested. Accented names and 60 more parts with stock 0 to 59 make
// a list long enough to span pages.
TEST_F(ReportWindow, Screenshots) {
    MAKES_PICTURES_ON_REQUEST();
    const QString dir = Shots::dir(QStringLiteral("/tmp/shots-reports"));
    const qint64 a = part("AMORTECEDOR DIANTEIRO ÁÉÍÓÚ", "P", 0, 2.0, true, "VW GOL 1.0 ÃÕ Ç");
    stockRow(a, 5.0);
    stockRow(part("ÓLEO DE MOTOR 5W30 SINTÉTICO", "P", 2, 4.0, true, "TODOS"), 2.5);
    for (int i = 0; i < 60; ++i)
        stockRow(part(QStringLiteral("PEÇA %1").arg(i), "P", 0, 1.0, true), i);
    frmRelatorio* w = open(ModoRelaEstoqueGeral);
    w->resize(900, 500);
    Shots::save(w, "report-stock.png", dir);
    PdfPrintSurface pdf(dir + "/report-stock.pdf");
    // The PDF is drawn from the window's own rows with the stock layout, not through the print
    // button, so no recorder or message box is involved.
    PaginaRelatorio(pdf, Reports::stockLayout(), w->listRows(), NomeEmpresa, QDate::currentDate());
    pdf.endDoc();

    // 45 cheques: two of every three on order 10157 and the rest on 0, with Pago alternating
    // between 0 and -1.
    for (int i = 0; i < 45; ++i)
        db().insert("Cheques", {{"CodOs", i % 3 ? 10157 : 0},
                                {"Data", "2024-03-01 00:00:00"},
                                {"Banco", "BANCO DO BRASIL S.A. AGÊNCIA CENTRO"},
                                {"Conta", "12345-6"},
                                {"Numero", QString::number(850000 + i)},
                                {"Valor", 1234.56 + i},
                                {"Vencimento", "2024-03-15 00:00:00"},
                                {"Pago", i % 2 ? -1 : 0},
                                {"Observacoes", "CHEQUE DE TERCEIRO, CONFERIR ASSINATURA"}});
    const Reports::List cheques =
        Reports::chequesList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    const ReportPage::Layout page =
        Reports::chequesLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos os Cheques");
    PdfPrintSurface landscape(dir + "/report-cheques.pdf");
    // The surface is switched to landscape before any page is drawn on it.
    landscape.setLandscape(true);
    PaginaRelatorio(landscape, page, cheques.rows, NomeEmpresa, QDate::currentDate());
    landscape.endDoc();

    // The other reports, one PDF each, from a small workshop.
    const qint64 ana = client("ANA MARIA DA CONCEIÇÃO",
                              "1980-" + QDate::currentDate().toString("MM") + "-05 00:00:00");
    const qint64 gol = vehicle(ana, "VW GOL 1.0 ÁÉÍÓÚ");
    // Three orders on 1, 2 and 3 March 2024, inside the March period used by the orders PDF below.
    for (int i = 0; i < 3; ++i) order(ana, gol, "2024-03-0" + QString::number(i + 1) + " 10:00:00");
    // Each PDF takes its orientation from its layout before the page is drawn.
    auto pdfOf = [&](const QString& name, const ReportPage::Layout& layout,
                     const QList<QStringList>& rows) {
        PdfPrintSurface out(dir + "/report-" + name + ".pdf");
        out.setLandscape(layout.landscape);
        PaginaRelatorio(out, layout, rows, NomeEmpresa, QDate::currentDate());
        out.endDoc();
    };
    pdfOf("visits", Reports::visitsLayout(true), Reports::clientVisits(db()).rows);
    pdfOf("shopping", Reports::shoppingLayout(),
          Reports::shoppingPrintRows(Reports::shoppingList(db()).rows));
    pdfOf("birthdays", Reports::birthdayLayout(QDate::currentDate()),
          Reports::birthdayList(db(), QDate::currentDate()).rows);
    pdfOf("parts", Reports::partsLayout(true),
          Reports::partsPrintRows(Reports::partsList(db()).rows));
    pdfOf("orders", Reports::ordersLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos"),
          Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2).allRows());
    pdfOf("debtors", Reports::debtorsLayout(), Reports::debtorsList(db()).rows);
}

}  // namespace

namespace {

// The supplier code typed in the dialog is looked up when the field loses focus. After that, the
// report holds two rows, the second showing 321,00, and its printout names the supplier.
TEST_F(ReportWindow, TheSupplierNotesReportFromItsDialog) {
    const qint64 supplier = db().insert("Fornecedores", {{"Nome", "AUTO PEÇAS SUL"}});
    db().insert("NotasEntradas", {{"CodForn", supplier},
                                  {"Data", PtBr::toDbDate(QDate::currentDate())},
                                  {"Valor", 321.0},
                                  {"Pago", 0}});
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    ModoAbertura = ModoNormal;
    auto* dialog = Forms::show(QStringLiteral("frmRelaSelecaoNotasEntradas"));
    ASSERT_TRUE(dialog);
    auto* code = dialog->findChild<QLineEdit*>("txtCodForn");
    ASSERT_TRUE(code);
    code->setText(QString::number(supplier));
    // The lost-focus handler is queued on the event loop, as a real focus change would be.
    // processEvents runs it before Preenche reads the supplier.
    QMetaObject::invokeMethod(dialog, [dialog] {
        static_cast<frmRelaSelecaoNotasEntradas*>(dialog)->txtCodForn_LostFocus();
    });
    QCoreApplication::processEvents();
    static_cast<frmRelaSelecaoNotasEntradas*>(dialog)->btnPreenche_Click();
    auto* w = Forms::find<frmRelatorio>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(),
              "OFICINA TESTE - [Relatório de Notas de Entrada do Fornecedor: AUTO PEÇAS SUL]");
    ASSERT_EQ(w->list()->count(), 2);
    EXPECT_EQ(w->list()->text(2, 2), "321,00");
    w->btnPrint_Click();
    EXPECT_TRUE(printer.allLines().contains("Fornecedor.: AUTO PEÇAS SUL"));
    ASSERT_TRUE(w->unload());
    // As with the other dialogs, closing the report also closed the notes dialog.
    EXPECT_FALSE(Forms::isOpen("frmRelaSelecaoNotasEntradas"));
}

}  // namespace

#include <QHeaderView>

namespace {

// What the operator reads on the window: each button says what it does and
// has its tip, and every shown column is wide enough for its header.
TEST_F(ReportWindow, ButtonsSayWhatTheyDoAndHeadersShowWhole) {
    // Seeds stock, one client and one order, so that every report checked below has data rows.
    stockFixture();
    const qint64 ana = client("ANA", "1980-12-05 00:00:00");
    order(ana, vehicle(ana, "GOL"), "2025-01-02 09:00:00");
    frmRelatorio* w = open(ModoRelaEstoqueGeral);
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"btnPrevisualizar", "Visualizar", "Pré-Visualizar a impressão"},
        {"btnPrint", "Imprimir", "Imprime o relatório"},
        {"btnVoltar", "Voltar", "Clique aqui para Voltar à Tela Inicial"},
    };
    for (const auto& b : buttons) {
        auto* button = w->findChild<QPushButton*>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tip));
    }
    ASSERT_TRUE(w->unload());

    for (qint16 mode : {ModoRelaEstoqueGeral, ModoRelaPecas, ModoRelaVisitasClientes,
                        ModoRelaVisitasVeiculos, ModoRelaCompras}) {
        SCOPED_TRACE(mode);
        w = open(mode);
        QHeaderView* header = w->list()->header();
        for (int i = 0; i < w->list()->columnCount(); ++i) {
            // Columns narrower than 10 pixels are taken as hidden and skipped.
            if (header->sectionSize(i) < 10) continue;  // a hidden column
            // Each shown column must be at least its header's size hint, so the header text is not
            // cut off.
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i))
                << w->list()->model()->headerData(i, Qt::Horizontal).toString().toStdString();
        }
        ASSERT_TRUE(w->unload());
    }
}

}  // namespace

namespace {

// The not-found row shows its message whole, whatever column holds it.
TEST_F(ReportWindow, TheNotFoundRowReadsWhole) {
    // With no data, each of these reports holds exactly one not-found row. Each non-empty cell of
    // that row must be narrower than its column, measured in the list's font.
    for (qint16 mode : {ModoRelaVisitasClientes, ModoRelaVisitasVeiculos, ModoRelaCompras}) {
        SCOPED_TRACE(mode);
        frmRelatorio* w = open(mode);
        ListView* list = w->list();
        ASSERT_EQ(list->count(), 1);
        const QFontMetrics metrics(list->font());
        for (int c = 0; c < list->columnCount(); ++c) {
            if (list->text(1, c).isEmpty()) continue;
            EXPECT_GT(list->header()->sectionSize(c), metrics.horizontalAdvance(list->text(1, c)))
                << list->text(1, c).toStdString();
        }
        ASSERT_TRUE(w->unload());
    }
}

}  // namespace
