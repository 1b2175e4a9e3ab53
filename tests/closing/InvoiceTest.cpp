// The invoice window: orders added by number and picked from the order query
// window, the refusals, and both invoices printed on the recorder with their
// running numbers, stored only when the operator confirms the print.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "closing/Invoices.h"
#include "closing/PrintFixture.h"
#include "closing/frmNota.h"
#include "orders/OrderWindowFixture.h"
#include "orders/frmOSConsulta.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PrintRecorder.h"
#include "platform/PrinterPrintSurface.h"
#include "platform/PtBr.h"
#include "platform/SystemPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"
#include "support/Shots.h"

namespace {

// Builds a workshop database with two clients, two vehicles, three catalogue items and four
// orders, and registers the invoice and order query windows by name. Every printer the code opens
// is one shared PrintRecorder, so pages and finished documents from both invoice buttons can be
// read back and counted. gtest makes a new fixture for each test, so each test starts from this
// state.
class InvoiceFixture : public OrderWindowFixture {
  protected:
    void SetUp() override {
        // Wrapped so that a fatal failure inside openWorkshop ends SetUp here, before any row is
        // inserted into a database that did not open.
        ASSERT_NO_FATAL_FAILURE(openWorkshop("3"));
        // Registered by name so that Forms::show, Forms::find and the query window's pick can
        // create these windows.
        Forms::registerForm("frmNota", [] { return new frmNota; });
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        printer_ = std::make_shared<PrintRecorder>();
        // Each opened printer name is recorded, and the same recorder is handed back each time, so
        // documentsEnded adds up across both invoices and across repeated prints in one test.
        SystemPrinter::setOpener([this](const QString& name) {
            printedOn_ << name;
            return printer_;
        });

        // The first client has every field the invoice header prints; the second has only a name
        // and is used where an order of another client must be refused.
        silva = insert("Clientes", {{"Nome", "JOÃO DA SILVA"},
                                    {"CPF", "123.456.789-09"},
                                    {"Endereco", "RUA DAS FLORES"},
                                    {"Numero", 120},
                                    {"Bairro", "CENTRO"},
                                    {"CEP", "01.310-100"},
                                    {"Cidade", "SÃO PAULO"},
                                    {"Fone1", "(11) 5555-0101"},
                                    {"Estado", "SP"},
                                    {"RG", "12.345.678-9"}});
        maria = insert("Clientes", {{"Nome", "MARIA SOUZA"}});
        gol = insert("Veiculos",
                     {{"CodCliente", silva}, {"MarcaModelo", "VW GOL"}, {"Placas", "ABC-1234"}});
        uno = insert("Veiculos",
                     {{"CodCliente", maria}, {"MarcaModelo", "FIAT UNO"}, {"Placas", "XYZ9876"}});
        // The ICMS rate and fiscal class fill the parts list's last columns. UM 0 is listed as
        // "UNIDADE", and the oil's UM 2 as "LITROS" with a three-decimal quantity.
        filtro = insert("Pecas", {{"Nome", "FILTRO"},
                                  {"PS", "P"},
                                  {"UM", 0},
                                  {"ICMS", 18},
                                  {"ClassFiscal", "8421.23.00"}});
        oleo = insert("Pecas", {{"Nome", "OLEO"}, {"PS", "P"}, {"UM", 2}});
        troca = insert("Pecas", {{"Nome", "TROCA"}, {"PS", "S"}, {"UM", 0}});
        // Order 1 (open): a part, a part by the litre, a typed line, a
        // service, a services line, an outsourced service and a consumable.
        os1 = order(silva, gol, true);
        // Only the "P" and "A" lines reach the parts list and only "S" and "Z" reach the services
        // list. Parts come to 51,80 + 48,00 + 7,00 = 106,80 and services to 40,00 + 15,00 = 55,00;
        // the 1250 outsourced line is in neither.
        item(os1, filtro, 2, "FILTRO DE ÓLEO", 25.9, "P");
        item(os1, oleo, 1.5, "ÓLEO 5W30", 32, "P");
        item(os1, 0, 2, "ARRUELA", 3.5, "A");
        item(os1, troca, 1, "TROCA DE ÓLEO", 40, "S");
        item(os1, 0, 1, "LAVAGEM", 15, "Z");
        item(os1, 0, 1, "RETÍFICA", 1250, "X");
        item(os1, filtro, 1, "ESTOPA", 0, "K");
        // Order 2 (closed) of the same client: one part.
        os2 = order(silva, gol, false);
        // Closed, yet still accepted as a second order of the same client, adding 48,50 to reach
        // 155,30.
        item(os2, filtro, 1, "FILTRO DE AR", 48.5, "P");
        // Order 3: another client.
        os3 = order(maria, uno, true);
        item(os3, filtro, 1, "FILTRO", 10, "P");
        // Order 4: only outsourced and consumables.
        os4 = order(silva, gol, true);
        // Has only the kinds that neither list takes, so adding it is refused with the "no parts
        // nor services" message.
        item(os4, 0, 1, "RETÍFICA", 100, "X");
        item(os4, 0, 1, "ESTOPA", 0, "K");
    }
    void TearDown() override {
        // Cleared so that no later test's printer opener calls back into this destroyed fixture.
        SystemPrinter::setOpener({});
        OrderWindowFixture::TearDown();
    }

    // Inserts an unpaid order with a fixed entry date, open or closed as asked, and returns its
    // code for item() and add().
    qint64 order(qint64 cli, qint64 vei, bool open) {
        return insert("OrdemServico", {{"CodCliente", cli},
                                       {"CodVeiculo", vei},
                                       {"DataIn", "2026-12-10 08:00:00"},
                                       {"EmAberto", open ? 1 : 0},
                                       {"Pago", 0}});
    }

    // Waits for activation so that key clicks reach this window; EXPECT rather than ASSERT, so a
    // late activation is reported while the test goes on.
    frmNota* window() {
        auto* w = Forms::show<frmNota>();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Types the number and presses Enter in txtOS.
    void add(frmNota* w, const QString& number) {
        auto* box = ctl<QLineEdit>(w, "txtOS");
        box->setFocus();
        // Selecting first makes the typed number replace any text left in the box, such as a
        // refused entry.
        box->selectAll();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QVector<QStringList> rows(QWidget* w, const char* list) {
        QVector<QStringList> out;
        auto* l = ctl<ListView>(w, list);
        // ListView rows count from 1 up to count(), so the loop is inclusive.
        for (int i = 1; i <= l->count(); ++i) out << l->row(i);
        return out;
    }

    TempProgramFolder home_;
    // Answers message boxes in the order they were queued and records each shown box's text,
    // buttons and icon for the checks.
    ScriptedDialogs boxes_;
    std::shared_ptr<PrintRecorder> printer_;
    QStringList printedOn_;
    qint64 silva = 0, maria = 0, gol = 0, uno = 0, filtro = 0, oleo = 0, troca = 0;
    qint64 os1 = 0, os2 = 0, os3 = 0, os4 = 0;
};

using InvoiceWindow = InvoiceFixture;

}  // namespace

TEST_F(InvoiceWindow, AddingAnOrderFillsTheClientBothListsAndTheTotals) {
    frmNota* w = window();
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Impressão de Notas]");
    EXPECT_EQ(text(w, "lblTotalPecas"), "0,00");
    EXPECT_EQ(ctl<ListView>(w, "lstPecas")->columnText(8), "Alíquota ICMS");

    add(w, QString::number(os1));
    EXPECT_EQ(boxes_.count(), 0);
    EXPECT_EQ(text(w, "lblCodCliente"), PtBr::code(silva));
    EXPECT_EQ(text(w, "lblNome"), "JOÃO DA SILVA");
    EXPECT_EQ(text(w, "lblEndereco"), "RUA DAS FLORES, 120");
    EXPECT_EQ(text(w, "lblCEP"), "01.310-100");
    EXPECT_EQ(text(w, "lblUF"), "SP");
    EXPECT_EQ(text(w, "lblRG"), "12.345.678-9");
    // Whole units show two digits ("02") and litres three decimals ("1,500"). A typed line with no
    // part code shows "0000", and empty cells hold a single space.
    const QVector<QStringList> pecas = {
        {PtBr::code(filtro), "FILTRO DE ÓLEO", "8421.23.00", " ", "UNIDADE", "02", "25,90", "51,80",
         "18"},
        {PtBr::code(oleo), "ÓLEO 5W30", " ", " ", "LITROS", "1,500", "32,00", "48,00", " "},
        {"0000", "ARRUELA", " ", " ", "UNIDADE", "02", "3,50", "7,00", " "},
    };
    EXPECT_EQ(rows(w, "lstPecas"), pecas);
    const QVector<QStringList> servicos = {
        {"01", "UNIDADE", "TROCA DE ÓLEO", "40,00", "40,00"},
        {"01", "UNIDADE", "LAVAGEM", "15,00", "15,00"},
    };
    EXPECT_EQ(rows(w, "lstServicos"), servicos);
    EXPECT_EQ(rows(w, "lstOS"), (QVector<QStringList>{{PtBr::code(os1), "ABC-1234"}}));
    EXPECT_EQ(text(w, "lblTotalPecas"), "106,80");
    EXPECT_EQ(text(w, "lblTotalServicos"), "55,00");
    // A successful add empties the box for the next number.
    EXPECT_EQ(ctl<QLineEdit>(w, "txtOS")->text(), "");

    // A second order of the client adds its rows after the first's.
    add(w, PtBr::code(os2));
    EXPECT_EQ(rows(w, "lstPecas").size(), 4);
    EXPECT_EQ(rows(w, "lstPecas").last()[1], "FILTRO DE AR");
    // 106,80 from the first order plus 48,50 from the second.
    EXPECT_EQ(text(w, "lblTotalPecas"), "155,30");
    EXPECT_EQ(rows(w, "lstOS").size(), 2);
}

// Every column of the three lists shows its whole header.
TEST_F(InvoiceWindow, EveryListShowsItsHeadersWhole) {
    frmNota* w = window();
    for (const char* name : {"lstPecas", "lstServicos", "lstOS"}) {
        auto* list = w->findChild<ListView*>(name);
        ASSERT_TRUE(list) << name;
        // A section narrower than its size hint would cut the header text; the message names the
        // list and the column.
        for (int i = 0; i < list->columnCount(); ++i)
            EXPECT_GE(list->header()->sectionSize(i), list->header()->sectionSizeHint(i))
                << name << " "
                << list->model()->headerData(i, Qt::Horizontal).toString().toStdString();
    }
}

TEST_F(InvoiceWindow, RefusalsShowTheMessageAndAddNothing) {
    frmNota* w = window();
    add(w, QString::number(os1));
    // Captured after one good add; every refusal below must leave these four exactly as they were.
    const auto before = std::make_tuple(rows(w, "lstOS"), rows(w, "lstPecas"),
                                        rows(w, "lstServicos"), text(w, "lblTotalPecas"));
    auto* box = ctl<QLineEdit>(w, "txtOS");
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QString::number(os1), "O.S. Já adicionada"},
        {PtBr::code(os1), "O.S. Já adicionada"},
        {"9999", "Código da O.S. Não Localizado"},
        {QString::number(os3), "Você só pode adicionar O.S. do cliente: JOÃO DA SILVA"},
        {QString::number(os4),
         "A O.S. " + PtBr::code(os4) + " não tem peças nem serviços para as notas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // One OK is queued for each refusal so its message box closes.
        boxes_.answer(MsgResult::OK);
        add(w, c.typed);
        ASSERT_GE(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().text, c.message);
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        // The refused text stays, fully selected and focused, so typing again replaces it.
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_EQ(box->selectedText(), c.typed);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(std::make_tuple(rows(w, "lstOS"), rows(w, "lstPecas"), rows(w, "lstServicos"),
                                  text(w, "lblTotalPecas")),
                  before);
    }
    // A pasted text that is not a number finds no order.
    boxes_.answer(MsgResult::OK);
    // setText skips the per-key filter that drops letters, so "12A" reaches the add path through
    // the button.
    box->setText("12A");
    ctl<QPushButton>(w, "btnItemAdd")->click();
    EXPECT_EQ(boxes_.last().text, "Código da O.S. Não Localizado");
    // A letter typed beeps and does not arrive; Enter on an empty box does nothing.
    box->clear();
    QTest::keyClicks(box, "A");
    EXPECT_EQ(box->text(), "");
    // Counted here so that Enter on the empty box is shown to open no message.
    const int shown = boxes_.count();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(boxes_.count(), shown);
    EXPECT_EQ(std::get<0>(before), rows(w, "lstOS"));
}

TEST_F(InvoiceWindow, LineTotalsAddAsShown) {
    const qint64 os = order(maria, uno, true);
    // Each line shows 0,00 and so does the total: the total adds the rounded line values, whereas
    // the raw 0,004 + 0,004 = 0,008 would show as 0,01.
    item(os, 0, 1, "PARAFUSO", 0.004, "A");
    item(os, 0, 1, "PORCA", 0.004, "A");
    frmNota* w = window();
    add(w, QString::number(os));
    EXPECT_EQ(rows(w, "lstPecas")[0][7], "0,00");
    EXPECT_EQ(text(w, "lblTotalPecas"), "0,00");
}

TEST_F(InvoiceWindow, PicksFromTheQueryWindowOpenAClosedInvoiceWindowAndShowIt) {
    // In this mode, Enter on a row of the query window sends the order to the invoice window and
    // opens that window when it is closed.
    ModoAbertura = ModoBuscaOSNota;
    auto* query = Forms::show<frmOSConsulta>();
    ASSERT_FALSE(Forms::isOpen("frmNota"));
    auto* lista = ctl<ListView>(query, "Lista");
    ASSERT_GE(lista->count(), 2);
    lista->setFocus();
    lista->setSelectedIndex(1);  // os1 (open orders in code order)
    QTest::keyClick(lista, Qt::Key_Return);
    auto* nota = Forms::find<frmNota>();
    ASSERT_TRUE(nota);
    EXPECT_TRUE(nota->isVisible());
    EXPECT_EQ(rows(nota, "lstOS"), (QVector<QStringList>{{PtBr::code(os1), "ABC-1234"}}));
    EXPECT_TRUE(Forms::isOpen("frmOSConsulta"));
    // The same order again is refused; the query window stays for more picks.
    boxes_.answer(MsgResult::OK);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(boxes_.last().text, "O.S. Já adicionada");
    EXPECT_EQ(rows(nota, "lstOS").size(), 1);

    // The find button opens the query window in the invoice mode.
    ModoAbertura = ModoNormal;
    ctl<QPushButton>(nota, "btnOSFind")->click();
    EXPECT_EQ(ModoAbertura, ModoBuscaOSNota);
}

// ---- printing ---------------------------------------------------------------------------------

TEST_F(InvoiceWindow, PartsInvoicePrintsTheNextNumberStoredOnlyOnYes) {
    // The stored number is 000041, so this invoice prints 000042.
    ASSERT_TRUE(WriteIni("CONFIG", "NotaPeca", "000041", false));
    frmNota* w = window();
    add(w, QString::number(os1));
    add(w, QString::number(os2));

    // Queued before the click: the print finishes and then asks whether it came out well; No
    // leaves the stored number at 000041.
    boxes_.answer(MsgResult::No);
    ctl<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(boxes_.last().text, "A Impressão foi concluída com sucesso");
    EXPECT_EQ(boxes_.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Question);
    EXPECT_EQ(ReadIni("CONFIG", "NotaPeca", false), "000041");
    EXPECT_EQ(printer_->documentsEnded(), 1);

    const QStringList lines = PrintFixture::pageLines(*printer_, 1);
    const QString today = PtBr::date(QDate::currentDate());
    // Looks on page 1 for the text placed exactly at this point in millimetres; "<nothing>" makes
    // a miss readable in the failure.
    auto textAt = [&](double x, double y) {
        for (const auto& t : printer_->pageTexts(1))
            if (std::abs(t.x - x) < 1e-6 && std::abs(t.y - y) < 1e-6) return t.text;
        return QString("<nothing>");
    };
    EXPECT_EQ(textAt(120, 8), " X");
    EXPECT_EQ(textAt(165, 8), "000042");
    EXPECT_EQ(textAt(0, 23), "VENDAS                        5102 " + QString(55, ' ') + "000042 ");
    EXPECT_EQ(textAt(0, 33), PadRight("JOÃO DA SILVA", 56) + " 123.456.789-09      " + today);
    // The postal code without its dots, the phone without its parentheses.
    EXPECT_EQ(textAt(0, 39), PadRight("RUA DAS FLORES, 120", 38) + " " + PadRight("CENTRO", 19) +
                                 " " + PadRight("01310-100", 15) + "   " + today);
    EXPECT_TRUE(textAt(0, 46).startsWith(PadRight("SÃO PAULO", 32) + " " +
                                         PadRight("11 5555-0101", 18) + " SP  " +
                                         PadRight("12.345.678-9", 18) + "   "));
    EXPECT_EQ(textAt(0, 172), "REF. OS - PLACA");
    // The whole plate, also when it is longer than its 7 characters.
    EXPECT_TRUE(lines.contains(PtBr::code(os1) + "      ABC-1234"));
    EXPECT_TRUE(lines.contains(PtBr::code(os2) + "      ABC-1234"));
    const auto rowsText = printer_->pageTexts(1);
    // Eight-point texts are counted; the count matches the four parts rows of the two orders.
    int eightPoint = 0;
    for (const auto& t : rowsText)
        if (t.fontSize == 8) ++eightPoint;
    EXPECT_EQ(eightPoint, 4);
    EXPECT_EQ(rowsText.first().fontName, "courier New");
    EXPECT_EQ(rowsText.first().scale, PrintSurface::Scale::Millimetres);
    // Only the filter row is checked in full: code, description padding, fiscal class, the unit
    // cut to "UNI", quantity, unit price, line total and ICMS.
    for (const auto& t : rowsText) {
        if (t.fontSize != 8 || !t.text.startsWith(PtBr::code(filtro) + "  FILTRO DE ÓLEO"))
            continue;
        EXPECT_EQ(t.text, PtBr::code(filtro) + "  FILTRO DE ÓLEO" + QString(36, ' ') +
                              " 8421.23.00   " + "   UNI 02      25,90       51,80 18  ");
    }
    // The parts total of both orders, 155,30.
    EXPECT_TRUE(textAt(0, 135).endsWith("    155,30   "));

    // Yes stores the number; the next invoice carries the following one.
    boxes_.answer(MsgResult::Yes);
    // Yes stores the printed 000042, so the next parts number is 000043. documentsEnded is 2
    // because both prints went to the shared recorder.
    ctl<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(ReadIni("CONFIG", "NotaPeca", false), "000042");
    EXPECT_EQ(Invoices::nextNumber(Invoices::KeyParts), "000043");
    EXPECT_EQ(printer_->documentsEnded(), 2);
}

TEST_F(InvoiceWindow, ServicesInvoiceFromAnEmptyKeyAndItsPage) {
    // With an empty stored value, the first services invoice is numbered 000001.
    ASSERT_TRUE(WriteIni("CONFIG", "NotaServico", "", false));
    frmNota* w = window();
    add(w, QString::number(os1));
    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(ReadIni("CONFIG", "NotaServico", false), "000001");
    auto textAt = [&](double x, double y) {
        for (const auto& t : printer_->pageTexts(1))
            if (std::abs(t.x - x) < 1e-6 && std::abs(t.y - y) < 1e-6) return t.text;
        return QString("<nothing>");
    };
    EXPECT_EQ(textAt(120, 10), "000001");
    EXPECT_EQ(textAt(0, 25), "SERVIÇOS" + QString(29, ' ') + QString(33, ' ') + "000001 ");
    // The services total, 55,00, is printed at two places on the page.
    EXPECT_EQ(textAt(115, 184), "55,00");
    EXPECT_EQ(textAt(115, 197), "55,00");
    // The unit is cut to "UNIDA" on the services form.
    EXPECT_EQ(textAt(0, 59),
              "01    UNIDA TROCA DE ÓLEO" + QString(29, ' ') + "       40,00          40,00");
    // The orders are not listed on the services invoice.
    EXPECT_FALSE(PrintFixture::pageLines(*printer_, 1).join("\n").contains("REF. OS"));
    // Every number stays plain in config.ini.
    QFile ini(home_.file("config.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("NotaServico=000001"));
}

TEST_F(InvoiceWindow, RowLimitsOfTheForms) {
    // 24 parts and 40 services are one row over each form's limit, 23 and 39.
    const qint64 many = order(maria, uno, true);
    for (int i = 0; i < 24; ++i) item(many, filtro, 1, "FILTRO", 1, "P");
    for (int i = 0; i < 40; ++i) item(many, troca, 1, "TROCA", 1, "S");
    frmNota* w = window();
    add(w, QString::number(many));
    boxes_.answer(MsgResult::OK).answer(MsgResult::OK);
    ctl<QPushButton>(w, "Command1")->click();
    // Refused with a message: nothing is printed and the parts number stays "000000".
    EXPECT_EQ(boxes_.texts().at(0), "Número máximo de itens na nota de peças permitido é 23");
    ctl<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(boxes_.texts().at(1), "Número máximo de itens na nota de serviços permitido é 39");
    EXPECT_EQ(printer_->documentsEnded(), 0);
    EXPECT_EQ(ReadIni("CONFIG", "NotaPeca", false), "000000");

    // 23 and 39 rows print.
    Forms::discardAll();
    const qint64 fit = order(maria, uno, true);
    for (int i = 0; i < 23; ++i) item(fit, filtro, 1, "FILTRO", 1, "P");
    for (int i = 0; i < 39; ++i) item(fit, troca, 1, "TROCA", 1, "S");
    w = window();
    add(w, QString::number(fit));
    // No for each print: both documents end and neither number is stored.
    boxes_.answer(MsgResult::No).answer(MsgResult::No);
    ctl<QPushButton>(w, "Command1")->click();
    ctl<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(printer_->documentsEnded(), 2);
}

TEST_F(InvoiceWindow, ASettingsFileThatCannotBeWrittenSaysSo) {
    frmNota* w = window();
    add(w, QString::number(os1));
    // config.ini's folder is a plain file: nothing can be written there.
    QFile blocker(home_.file("bloqueio"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ArquivoConfig = home_.file("bloqueio/config.ini");
    // Yes confirms the print and OK closes the write-failure warning; exactly these two boxes must
    // show.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    ctl<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(boxes_.count(), 2);
    EXPECT_EQ(boxes_.last().text,
              "Não foi possível gravar o número da nota no arquivo config.ini. A próxima nota "
              "sairá com o mesmo número 000001.");
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
}

TEST_F(InvoiceWindow, NoPrinterInstalledTellsOnceAndNeitherAsksNorStores) {
    // Runs only where no system printer exists; the opener is cleared so that the real printer
    // list is used.
    if (!PrinterInfo::installedPrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    SystemPrinter::setOpener({});
    frmNota* w = window();
    EXPECT_EQ(ctl<QComboBox>(w, "cboPrinter")->count(), 0);
    add(w, QString::number(os1));
    boxes_.answer(MsgResult::OK);
    // A single message is shown, the print-confirm question is never asked, and the number stays
    // at "000000".
    ctl<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, "Nenhuma impressora instalada.");
    EXPECT_EQ(ReadIni("CONFIG", "NotaPeca", false), "000000");
}

// The leading digits are read and one is added ("12AB" gives 000013). No leading digit counts as
// zero, giving 000001. Results are padded to six digits, and 999999 grows to seven.
TEST(Invoices, NumberAfterTheStoredOne) {
    EXPECT_EQ(Invoices::numberAfter("000041"), "000042");
    EXPECT_EQ(Invoices::numberAfter(""), "000001");
    EXPECT_EQ(Invoices::numberAfter("7"), "000008");
    EXPECT_EQ(Invoices::numberAfter("12AB"), "000013");
    EXPECT_EQ(Invoices::numberAfter("ABC"), "000001");
    EXPECT_EQ(Invoices::numberAfter("999999"), "1000000");
}

// A picture of the invoice window with two orders, for a person to look at.
// Made on request:
//   VELUTRA_PICTURES=1 test_closing --gtest_filter='*Screenshot*'
// The PNG goes to $SHOTS_DIR (default /tmp/shots-closing).
TEST_F(InvoiceWindow, Screenshot) {
    MAKES_PICTURES_ON_REQUEST();
    frmNota* w = window();
    // Each dimension is the larger of the size hint and 980 by 620.
    w->resize(w->sizeHint().expandedTo(QSize(980, 620)));
    add(w, QString::number(os1));
    add(w, QString::number(os2));
    Shots::save(w, "frmNota.png", "/tmp/shots-closing");
}
