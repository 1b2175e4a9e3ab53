// The printed quote on the print recorder: the lines of a whole layout-1
// document against a table, the payment options for the settings
// combinations (in cents, rounded once), the heads and feet of layouts 2 and
// 3, the font state, the paging of long quotes, and the prints from the
// three windows (numbered only right after a save, the questions of each).
#include <QDate>
#include <QImage>
#include <QRegularExpression>

#include "common/ReportOutput.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "quotes/QuoteFixture.h"
#include "quotes/QuotePrint.h"
#include "quotes/frmOSOrcaAltera.h"
#include "quotes/frmOSOrcaConsulta.h"
#include "quotes/frmOSOrcaNovo.h"
#include "shell/frmRelaPreVisualiza.h"

namespace {

// Drops trailing spaces only. Leading spaces carry the column layout and must still be compared.
QString rtrim(QString s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}
QStringList rtrimmed(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << rtrim(l);
    return out;
}

// Settings shared by the print tests. With parcelas "06" the payment block prints À VISTA, 30 DIAS
// and five instalment lines, 01 + 01 through 01 + 05.
QuotePrint::Settings defaults() {
    QuotePrint::Settings s;
    s.p1 = "0";
    s.p2 = "0";
    s.p3 = "1";
    s.p4 = "0";
    s.p5 = "0";
    s.parcelas = "06";
    s.texto1 = "ORÇAMENTO VÁLIDO POR 15 DIAS";
    s.texto2 = "VALORES SUJEITOS A ALTERÇÃO SEM PRÉVIO AVISO";
    s.desconto = "0";
    s.juros = "0";
    s.nomeEmpresa = "OFICINA TESTE";
    s.endereco = "RUA A, 1";
    s.bairro = "CENTRO";
    s.telefone = "(13) 3000-0000";
    return s;
}

// With rows == 2 it builds a fixed two-line quote totalling 91,80. Any other count gives lines
// coded PtBr::code(i), each 1,00, with the total equal to the row count.
QuotePrint::Document document(int rows = 2) {
    QuotePrint::Document d;
    d.number = "42";
    d.date = "09/03/2026";
    d.codCliente = "0001";
    d.nome = "ANA SOUZA";
    d.fone = "(13) 3222-1111";
    d.marca = "VW GOL";
    d.ano = "2010";
    if (rows == 2) {
        d.rows = {{"0001", "P", "02", "FILTRO DE OLEO", "25,90", "51,80"},
                  {"0000", "A", "01", "MAO DE OBRA", "40,00", "40,00"}};
        d.total = "91,80";
    } else {
        for (int i = 1; i <= rows; ++i)
            d.rows.push_back(
                {PtBr::code(i), "A", "01", QStringLiteral("ITEM %1").arg(i), "1,00", "1,00"});
        d.total = PtBr::money(rows);
    }
    d.obs = "TROCAR LOGO";
    return d;
}

TEST(QuotePrintBody, LayoutOneDocumentLineByLine) {
    PrintRecorder rec;
    // draw returns the number of pages it drew, here one.
    EXPECT_EQ(QuotePrint::draw(rec, 1, document(), defaults(), QString()), 1);
    // The instalments divide the total by n+1. Traced for 91,80: /2 = 45,90, /3 = 30,60, /4 =
    // 22,95, /5 = 18,36, /6 = 15,30.
    const QStringList expected = {
        "",
        "            ORÇAMENTO Nº 0042",
        "",
        "DATA................: 09/03/2026",
        "CÓDIGO DO CLIENTE...: 0001",
        "NOME DO CLIENTE.....: ANA SOUZA",
        "TELEFONE............: (13) 3222-1111",
        "VEÍCULO MARCA/MODELO: VW GOL",
        "ANO.................: 2010",
        "",
        "CÓDIGO - T -     QUANT. - DESCRIÇÃO                                    -   V. UNIT. -   "
        "V. TOTAL",
        "0001     P           02   FILTRO DE OLEO                                      25,90       "
        " 51,80",
        "0000     A           01   MAO DE OBRA                                         40,00       "
        " 40,00",
        "                                                                  VALOR TOTAL.....:       "
        " 91,80",
        "",
        "",
        "",
        "OBS:TROCAR LOGO",
        "                               FORMAS DE PAGAMENTO",
        "",
        "",
        "",
        "                                À VISTA...........: R$      91,80",
        "                                30 DIAS...........: R$      91,80",
        "                                01 + 01...........: R$      45,90",
        "                                01 + 02...........: R$      30,60",
        "                                01 + 03...........: R$      22,95",
        "                                01 + 04...........: R$      18,36",
        "                                01 + 05...........: R$      15,30",
        "",
        "",
        "",
        "                                  ORÇAMENTO VÁLIDO POR 15 DIAS",
        "                          VALORES SUJEITOS A ALTERÇÃO SEM PRÉVIO AVISO",
        "",
        "",
        "",
        "                                          OFICINA TESTE",
        "                                            RUA A, 1",
        "                                             CENTRO",
        "                                         (13) 3000-0000",
    };
    // The whole first page is compared line by line after trailing spaces are trimmed.
    EXPECT_EQ(rtrimmed(rec.pageLines(1)), expected);
    // Fonts: the title bold at 24, the payment heading at 12, labels bold and
    // values regular, the item heading bold and underlined.
    for (const PrintRecorder::Text& t : rec.texts()) {
        // The branches run in order, so each text is checked against only the first pattern it
        // matches.
        if (t.text.contains("ORÇAMENTO Nº")) {
            EXPECT_TRUE(t.bold);
            EXPECT_EQ(t.fontSize, 24);
        } else if (t.text.contains("FORMAS DE PAGAMENTO")) {
            EXPECT_EQ(t.fontSize, 12);
        } else if (t.text.startsWith("DATA....")) {
            EXPECT_TRUE(t.bold);
        } else if (t.text.startsWith("09/03/2026")) {
            EXPECT_FALSE(t.bold);
        } else if (t.text.startsWith("CÓDIGO - T")) {
            EXPECT_TRUE(t.bold && t.underline);
        } else if (!t.text.trimmed().isEmpty()) {
            EXPECT_EQ(t.fontSize, 10) << t.text.toStdString();
        }
        // Every text on the page, blank or not, must be in Courier New.
        EXPECT_EQ(t.fontName, "Courier New");
    }
}

// Each case sets the flags, instalment count, discount and monthly interest. A count of "03"
// yields two instalment lines, "01" and "00" yield none. In "interest" the rate adds once per
// month: 01 + 02 is 1000,00 * (1 + 2 * 0,05) / 3 = 366,67.
TEST(QuotePrintBody, PaymentOptionsForTheSettingsCombinations) {
    struct Case {
        const char* name;
        const char *p1, *p2, *p3, *p4, *parcelas, *desconto, *juros;
        qint64 total;
        QStringList expected;  // label and amount, leading spaces dropped
    } cases[] = {
        {"defaults",
         "0",
         "0",
         "1",
         "0",
         "06",
         "0",
         "0",
         100000,
         {"À VISTA...........: R$   1.000,00", "30 DIAS...........: R$   1.000,00",
          "01 + 01...........: R$     500,00", "01 + 02...........: R$     333,33",
          "01 + 03...........: R$     250,00", "01 + 04...........: R$     200,00",
          "01 + 05...........: R$     166,67"}},
        {"interest",
         "0",
         "0",
         "0",
         "0",
         "03",
         "0",
         "0,05",
         100000,
         {"À VISTA...........: R$   1.000,00", "30 DIAS...........: R$   1.050,00",
          "01 + 01...........: R$     525,00", "01 + 02...........: R$     366,67"}},
        {"interest not on instalments",
         "1",
         "0",
         "0",
         "1",
         "03",
         "0,10",
         "0,05",
         100000,
         {"À VISTA...........: R$   1.000,00", "30 DIAS...........: R$   1.050,00",
          "01 + 01...........: R$     500,00", "01 + 02...........: R$     333,33"}},
        {"discount, no 30 days",
         "0",
         "1",
         "0",
         "0",
         "01",
         "0,10",
         "0,05",
         100000,
         {"À VISTA...........: R$     900,00"}},
        {"no instalments",
         "0",
         "0",
         "1",
         "0",
         "00",
         "0",
         "0",
         100,
         {"À VISTA...........: R$       1,00", "30 DIAS...........: R$       1,00"}},
        // Rounded once, half away from zero: 0,05 x 0,10 = 0,005 -> 0,01 off.
        {"one rounding",
         "0",
         "1",
         "1",
         "0",
         "03",
         "0,10",
         "0,015",
         5,
         {"À VISTA...........: R$       0,05", "01 + 01...........: R$       0,03",
          "01 + 02...........: R$       0,02"}},
    };
    // Only the fields named in the case are overwritten; the rest come from defaults().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuotePrint::Settings s = defaults();
        s.p1 = c.p1;
        s.p2 = c.p2;
        s.p3 = c.p3;
        s.p4 = c.p4;
        s.parcelas = c.parcelas;
        s.desconto = c.desconto;
        s.juros = c.juros;
        QStringList got;
        for (const QString& l : QuotePrint::paymentLines(c.total, s)) {
            // Every payment line is 32 spaces of indent plus a 33-character label and amount. "À
            // VISTA...........: R$   1.000,00" is 33 characters, so it ends in column 65.
            EXPECT_TRUE(l.startsWith(QString(32, ' ')));
            EXPECT_EQ(l.size(), 65);  // every amount ends in column 65
            // Strips the indent so the test compares only label and amount with the expected list.
            got << l.mid(32);
        }
        EXPECT_EQ(got, c.expected);
    }
}

// With p5 = "1" and an empty observation, layout 3 prints neither the payment block nor "OBS:".
// The validity line then follows the total after three blank lines and stays bold.
TEST(QuotePrintBody, BlockOffAndNoObservationLeaveTheClosingLinesBold) {
    QuotePrint::Settings s = defaults();
    s.p5 = "1";
    QuotePrint::Document d = document();
    d.obs.clear();
    PrintRecorder rec;
    QuotePrint::draw(rec, 3, d, s, QString());
    const QStringList lines = rtrimmed(rec.pageLines(1));
    EXPECT_FALSE(lines.join('\n').contains("FORMAS DE PAGAMENTO"));
    EXPECT_FALSE(lines.join('\n').contains("OBS:"));
    // Finds the total line's position. ASSERT_GT stops the test when the line is missing, before
    // mid() reads from a bad position.
    const qsizetype total = lines.indexOf(QRegularExpression(".*VALOR TOTAL.*"));
    ASSERT_GT(total, 0);
    EXPECT_EQ(lines.mid(total + 1, 4),
              QStringList(
                  {"", "", "", "                                  ORÇAMENTO VÁLIDO POR 15 DIAS"}));
    for (const PrintRecorder::Text& t : rec.texts()) {
        if (t.text.contains("ORÇAMENTO VÁLIDO")) {
            EXPECT_TRUE(t.bold);
        }
    }
    // Layout 3: the address above the title, no foot.
    EXPECT_EQ(lines.mid(0, 6),
              QStringList({"", "                                            RUA A, 1",
                           "                                             CENTRO",
                           "                                         (13) 3000-0000", "",
                           "            ORÇAMENTO Nº 0042"}));
    // Layout 3 prints its address at the top, so no page ends with the company name.
    EXPECT_FALSE(lines.last().contains("OFICINA TESTE"));
}

// Layout 2 places texts by coordinates in centimetres: the title at (12, 2) in size 14, the labels
// from y 4, a 96-space underlined rule at y 26, and a size-8 foot 120 characters wide.
TEST(QuotePrintBody, LayoutTwoHeadAndFootStandWhereThePageSays) {
    TempProgramFolder home;
    // A 40 by 10 picture is 4:1. Fitted to the 12 by 3,5 box, its width reaches 12 first, so it
    // stands 12 / 4 = 3 high.
    QImage logo(40, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(home.file("logo.bmp")));
    PrintRecorder rec;
    QuotePrint::draw(rec, 2, document(), defaults(), home.file("logo.bmp"));
    const auto texts = rec.pageTexts(1);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts[0].text, "ORÇAMENTO Nº 0042");
    EXPECT_DOUBLE_EQ(texts[0].x, 12);
    EXPECT_DOUBLE_EQ(texts[0].y, 2);
    EXPECT_EQ(texts[0].fontSize, 14);
    bool header = false, rule = false, foot = false;
    for (const PrintRecorder::Text& t : texts) {
        if (t.text.startsWith("DATA....")) {
            EXPECT_DOUBLE_EQ(t.y, 4);
            header = true;
        }
        // The rule is a run of spaces as wide as the 96-character text width, drawn underlined.
        if (t.text == QString(96, ' ')) {
            EXPECT_DOUBLE_EQ(t.y, 26);
            EXPECT_TRUE(t.underline);
            rule = true;
        }
        if (t.text.contains("RUA A, 1 - CENTRO - (13) 3000-0000")) {
            EXPECT_EQ(t.fontSize, 8);
            EXPECT_EQ(t.text.size(), 120);
            foot = true;
        }
    }
    EXPECT_TRUE(header && rule && foot);
    // The logo's box is 12 by 3,5 cm at (0, 1); a 4:1 logo fills its width.
    ASSERT_EQ(rec.pictures().size(), 1);
    EXPECT_DOUBLE_EQ(rec.pictures()[0].x, 0);
    EXPECT_DOUBLE_EQ(rec.pictures()[0].y, 1);
    EXPECT_DOUBLE_EQ(rec.pictures()[0].width, 12);
    EXPECT_DOUBLE_EQ(rec.pictures()[0].height, 3);
}

// Every row printed once, in order; every page ends with the total, the
// closing lines and (layout 2) its foot; nothing below the printable area.
void checkPaging(int layout, const QuotePrint::Settings& s, int rows, int expectedPages,
                 int rowsOnFirstPage) {
    // Checks one layout and row count: the page count, the rows on page 1, that each row appears
    // once and in order, and that every page repeats the total and closing lines.
    SCOPED_TRACE(QStringLiteral("layout %1, %2 rows").arg(layout).arg(rows).toStdString());
    PrintRecorder rec;
    QuotePrint::Document d = document(rows);
    d.obs.clear();
    const int pages = QuotePrint::draw(rec, layout, d, s, QString());
    EXPECT_EQ(pages, expectedPages);
    EXPECT_EQ(rec.pageCount(), expectedPages);
    QStringList seen;
    for (int p = 1; p <= pages; ++p) {
        int onPage = 0;
        for (const PrintRecorder::Text& t : rec.pageTexts(p)) {
            // Item rows are recognised by a leading "0" plus "ITEM ". The first four characters
            // are the row code that PtBr::code gives.
            if (t.text.startsWith("0") && t.text.contains("ITEM ")) {
                seen << t.text.mid(0, 4);
                ++onPage;
            }
            // Each text is taken to reach 0.399 below its y and must still fit on the page. In
            // layout 2 all body text must also end above the foot rule at 26, leaving out the rule
            // itself and the size-8 foot.
            EXPECT_LE(t.y + 0.399, rec.pageHeight()) << t.text.toStdString();
            if (layout == 2 && t.text != QString(96, ' ') && t.fontSize != 8) {
                EXPECT_LE(t.y + 0.399, 26.0) << t.text.toStdString();
            }
        }
        if (p == 1) {
            EXPECT_EQ(onPage, rowsOnFirstPage);
        }
        const QStringList lines = rtrimmed(rec.pageLines(p));
        EXPECT_TRUE(lines.join('\n').contains("VALOR TOTAL.....:")) << p;
        EXPECT_TRUE(lines.join('\n').contains("VALORES SUJEITOS A ALTERÇÃO")) << p;
    }
    QStringList all;
    for (int i = 1; i <= rows; ++i) all << PtBr::code(i);
    EXPECT_EQ(seen, all);
}

// Each call gives the layout, settings, rows, expected pages and rows on page 1. In layout 2 with
// payments off, 41 rows split 40 + 1, 80 rows fit in 40 + 40, and 85 need a third page for the
// last 5.
TEST(QuotePrintBody, FortyOneRowsPageInLayoutsTwoAndThree) {
    QuotePrint::Settings off = defaults();
    off.p5 = "1";
    // Layout 2 with the payment block off: rows 1 to 40, then 41 alone.
    checkPaging(2, off, 40, 1, 40);
    checkPaging(2, off, 41, 2, 40);
    // A further page has room for 40 rows, not 45, above the rest of the
    // body and the foot at 26 cm: 85 rows take three pages.
    checkPaging(2, off, 80, 2, 40);
    checkPaging(2, off, 85, 3, 40);
    // With the payment options, or the taller head of layout 3, fewer rows
    // fit above the rest of the body: they go on to the next page.
    checkPaging(2, defaults(), 41, 2, 26);
    checkPaging(3, defaults(), 41, 2, 23);
    checkPaging(3, off, 41, 2, 38);
}

// Layout 1 is one flow: a quote longer than a page goes on to further pages
// under the head and the column header, and the total, the payment options
// and the closing lines follow the last row once, never alone on a page.
TEST(QuotePrintBody, LayoutOneLongQuotesEndOnceAfterTheLastRow) {
    // 30 to 110 rows take the quote from one page across several page breaks, including breaks
    // that land just before the closing block.
    for (int rows = 30; rows <= 110; ++rows) {
        SCOPED_TRACE(QStringLiteral("%1 rows").arg(rows).toStdString());
        PrintRecorder rec;
        const QuotePrint::Document d = document(rows);
        const int pages = QuotePrint::draw(rec, 1, d, defaults(), QString());
        ASSERT_EQ(rec.pageCount(), pages);
        QStringList seen;
        int totals = 0, options = 0, closings = 0;
        for (int p = 1; p <= pages; ++p) {
            const QStringList lines = rtrimmed(rec.pageLines(p));
            int onPage = 0;
            for (const QString& l : lines) {
                if (l.startsWith("0") && l.contains("ITEM ")) {
                    seen << l.left(4);
                    ++onPage;
                }
                // The bool adds 1 for each line that contains the text, so any repeat of the
                // total, options or closing lines over the whole document is caught.
                totals += l.contains("VALOR TOTAL.....:");
                options += l.contains("FORMAS DE PAGAMENTO");
                closings += l.contains("VALORES SUJEITOS A ALTERÇÃO");
            }
            // Every page holds rows under its column header.
            EXPECT_GT(onPage, 0) << "page " << p;
            EXPECT_TRUE(lines.join('\n').contains("CÓDIGO - T -")) << "page " << p;
            EXPECT_TRUE(lines.join('\n').contains("ORÇAMENTO Nº 0042")) << "page " << p;
            for (const PrintRecorder::Text& t : rec.pageTexts(p))
                EXPECT_LE(t.y + 0.399, rec.pageHeight()) << t.text.toStdString();
            if (p == pages) {
                const QString page = lines.join('\n');
                // On the last page the last row's code, followed by its "A" type, comes before the
                // total, so the total is never printed alone without a row above it.
                EXPECT_LT(page.indexOf(PtBr::code(rows) + "   A"), page.indexOf("VALOR TOTAL"));
            }
        }
        QStringList all;
        for (int i = 1; i <= rows; ++i) all << PtBr::code(i);
        EXPECT_EQ(seen, all);
        EXPECT_EQ(totals, 1);
        EXPECT_EQ(options, 1);
        EXPECT_EQ(closings, 1);
        // All pages belong to one printed document, ended exactly once.
        EXPECT_EQ(rec.documentsEnded(), 1);
    }
}

// ---- printing from the windows ---------------------------------------------

class QuotePrints : public QuoteFixture {
  protected:
    // While a PrinterOutput::Capture on it is alive, the fixture's windows print into this
    // recorder.
    PrintRecorder rec;
};

// Two scripted Yes answers: one confirms the insert, the next accepts the print question. That
// question carries number 0001 because it is the first quote in the new file. Afterwards both
// opening mode and record code must be back at 0.
TEST_F(QuotePrints, ThePrintAfterASaveIsNumberedAndAsksNothingMore) {
    PrinterOutput::Capture capture(rec);
    auto* f = open<frmOSOrcaNovo>();
    typeIn("cboMarca", "VW GOL");
    addItem(QString::number(filtro), "1", "", "");
    boxes.answer(MsgResult::Yes).answer(MsgResult::Yes);
    f->btnIncluir_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma Inclusão", "Imprimir Orçamento Nº 0001"}));
    EXPECT_EQ(rec.documentsEnded(), 1);
    EXPECT_TRUE(rec.pageLines(1).join('\n').contains("ORÇAMENTO Nº 0001"));
    EXPECT_EQ(ModoAbertura, 0);
    EXPECT_EQ(CodRegistro, 0);
}

// With ModoNovoClienteOrca and CodRegistro 0 set before printing, the window asks the plain
// question, and the page shows "ORÇAMENTO" without a number.
TEST_F(QuotePrints, ModeThirteenLeftByTheClientRegisterDoesNotNumberThePrint) {
    PrinterOutput::Capture capture(rec);
    auto* f = open<frmOSOrcaNovo>();
    typeIn("cboMarca", "VW GOL");
    addItem(QString::number(filtro), "1", "", "");
    // The client register opened to add a client leaves mode 13 behind.
    ModoAbertura = ModoNovoClienteOrca;
    CodRegistro = 0;
    boxes.answer(MsgResult::Yes);
    f->btnPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma impressão do orçamento"}));
    const QString page = rec.pageLines(1).join('\n');
    EXPECT_FALSE(page.contains("Nº"));
    EXPECT_TRUE(page.contains("ORÇAMENTO"));
    // No prints nothing; the checks come first.
    boxes.clear();
    boxes.answer(MsgResult::No);
    f->btnPrint_Click();
    EXPECT_EQ(rec.documentsEnded(), 1);
    // With the item list emptied, the print stops on the empty-list message and focus moves to the
    // client code, without asking to print.
    f->control<ListView>("Lista")->clear();
    boxes.clear();
    boxes.answer(MsgResult::OK);
    f->btnPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Lista de Peças/Serviços Vazia"}));
    EXPECT_TRUE(focused("txtCodCliente"));
}

// A quote dated 2020-05-04 is stored directly with one line. The checks then show which windows
// print the stored date and which print today's date.
TEST_F(QuotePrints, QueryAndAlterationWindowsAskAndDateAsTheirLayoutsSay) {
    Database& db = BancoDados();
    const qint64 n = db.insert("Orcamento", {{"Data", "2020-05-04 00:00:00"},
                                             {"MarcaModelo", "VW GOL"},
                                             {"Ano", "2010"},
                                             {"Valor", 25.9}});
    db.insert("OrcaPecas", {{"CodOrca", n},
                            {"CodPeca", filtro},
                            {"Quantidade", 1},
                            {"Descricao", "FILTRO DE OLEO"},
                            {"ValorUnit", 25.9},
                            {"PSA", "P"}});
    PrinterOutput::Capture capture(rec);
    const QString today = PtBr::date(QDate::currentDate());

    // Query window: nothing shown, nothing done; layout 2 preview asks nothing.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "2"));
    auto* q = open<frmOSOrcaConsulta>();
    // Print with no quote chosen in the query window does nothing and asks nothing.
    q->btnOSPrint_Click();
    EXPECT_EQ(boxes.count(), 0);
    q->Lista_ItemClick(1);
    q->btnPrevisualizar_Click();
    EXPECT_EQ(boxes.count(), 0);
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_NE(preview, nullptr);
    // Layout 2 sends the quote to the preview window as one page, with the preview's own print
    // button hidden.
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_FALSE(preview->control<QPushButton>("btnPrint")->isVisibleTo(preview));
    // Layout 3 asks before the preview too; No shows nothing new.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "3"));
    boxes.answer(MsgResult::Yes);
    // In layout 3 the query window asks first. Its page carries the quote's number, today's date
    // and an empty client code.
    q->btnOSPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma impressão do orçamento"}));
    QString page = rec.pageLines(1).join('\n');
    EXPECT_TRUE(page.contains("ORÇAMENTO Nº " + PtBr::code(n)));
    EXPECT_TRUE(page.contains("DATA................: " + today));
    EXPECT_TRUE(page.contains("CÓDIGO DO CLIENTE...:"));
    Forms::discardAll();
    flushClosed();

    // Alteration window, layout 1: the numbered question, the stored date.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    rec.clear();
    boxes.clear();
    auto* a = open<frmOSOrcaAltera>();
    // Typing the stored number and leaving the field loads the quote into the alteration window.
    typeAndLeave("txtCodOrcamento", QString::number(n));
    boxes.answer(MsgResult::Yes);
    a->btnPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma impressão do Orçamento Nº " + PtBr::code(n)}));
    page = rec.pageLines(1).join('\n');
    // In layout 1 the alteration window prints the stored date, 04/05/2020, not today's.
    EXPECT_TRUE(page.contains("DATA................: 04/05/2020"));
    // Layout 2 of this window draws into the preview without a question, and
    // refuses an emptied number.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "2"));
    boxes.clear();
    // Layout 2 in this window prints without a question.
    a->btnPrint_Click();
    EXPECT_EQ(boxes.count(), 0);
    edit("txtCodOrcamento")->clear();
    boxes.answer(MsgResult::OK);
    a->ImprimeOrcaLay2(4);
    // After the number field is emptied, the layout-2 print refuses with the invalid-code message
    // and puts focus back on the number field.
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Orçamento Inválida"}));
    EXPECT_TRUE(focused("txtCodOrcamento"));
}

}  // namespace

namespace {

// A long observation, client name or make/model prints whole on lines of
// its own under the first, never past the 96 characters of the text width;
// every page of a long quote still ends with the whole body above the foot.
TEST(QuotePrintBody, LongTextsPrintWholeWithinTheTextWidth) {
    // Layout 1 uses two rows. Layouts 2 and 3 use 41, so their quotes run to two pages.
    for (int layout : {1, 2, 3}) {
        SCOPED_TRACE(layout);
        // With 41 rows, layouts 2 and 3 break onto a second page; layout 1 keeps its two fixed
        // rows.
        QuotePrint::Document d = document(layout == 1 ? 2 : 41);
        QString obs;
        for (int i = 1; i <= 25; ++i)
            obs += QStringLiteral("PALAVRA%1 ").arg(i, 2, 10, QLatin1Char('0'));
        // 25 words of 10 characters, "PALAVRA01 " to "PALAVRA25 ", trim to 249 characters, so
        // left(250) keeps all of them. The name is 132 characters and the make/model 101, both
        // past the 96-character width.
        d.obs = obs.trimmed().left(250);
        d.nome = QString(120, QLatin1Char('N')) + QStringLiteral(" FIM DO NOME");
        d.marca =
            QStringLiteral("VW GOL ") + QString(90, QLatin1Char('M')) + QStringLiteral(" FIM");
        PrintRecorder rec;
        const int pages = QuotePrint::draw(rec, layout, d, defaults(), QString());
        QString all;
        for (int p = 1; p <= pages; ++p) {
            const QStringList lines = rtrimmed(rec.pageLines(p));
            // No trimmed line may be longer than the 96-character text width.
            for (const QString& l : lines) EXPECT_LE(l.size(), 96) << l.toStdString();
            const QString page = lines.join(QLatin1Char('\n'));
            // Every page carries the last word of the observation and the end of the closing
            // lines, so the wrapped text is printed whole on each page.
            EXPECT_TRUE(page.contains("PALAVRA25")) << "page " << p;
            EXPECT_TRUE(page.contains("ALTERÇÃO SEM PRÉVIO AVISO")) << "page " << p;
            all += page;
        }
        // Across the pages, the observation starts right after "OBS:", and the ends of the long
        // name and make/model are printed.
        EXPECT_TRUE(all.contains("OBS:PALAVRA01"));
        EXPECT_TRUE(all.contains("FIM DO NOME"));
        EXPECT_TRUE(all.contains("M FIM"));
    }
}

}  // namespace
