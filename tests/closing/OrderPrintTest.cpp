// The printed service order in its three layouts, drawn on the recorder from
// plain data: lines and positions against tables of expected lines, the
// payment section of each tab, and the page breaks of long orders and plans.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "closing/OrderPage.h"
#include "closing/OrderPrint.h"
#include "closing/PrintFixture.h"
#include "platform/PrintRecorder.h"

using namespace PrintFixture;
using OrderPrint::Payment;
using OrderPrint::Source;

namespace {

// Measures one text line at a given size in the fixed-width font with a fresh recorder. The tests
// build expected Y positions from this, as the layouts advance, e.g. title Y = 5 + lineHeight(24).
double lineHeight(double points) {
    PrintRecorder r;
    r.setFontName(QStringLiteral("Courier New"));
    r.setFontSize(points);
    return r.textHeight();
}

// The first recorded text that begins with `start` on a page.
const PrintRecorder::Text* findText(const PrintRecorder& r, int page, const QString& start) {
    // Texts are searched in the order they were drawn, so the first match wins; nullptr is
    // returned when nothing on the page matches.
    for (const auto& t : r.texts())
        if (t.page == page && t.text.startsWith(start)) return &t;
    return nullptr;
}

// Every text of the page's body ends above `bottom` (the footer's texts
// stand at 26 and below).
void expectAbove(const PrintRecorder& r, int page, double bottom) {
    for (const auto& t : r.pageTexts(page)) {
        // When the bottom is the footer rule (26 up to 27), texts at Y 26 or lower belong to the
        // footer and are skipped. Any other bottom, such as layout 1's page height, checks every
        // text.
        if (t.y >= 26 - 1e-9 && bottom >= 26 - 1e-9 && bottom < 27) continue;
        // A text ends one line of its own font size below its Y; 1e-6 absorbs rounding.
        EXPECT_LE(t.y + lineHeight(t.fontSize), bottom + 1e-6) << t.text.toStdString();
    }
}

// The 96-character item table header; ItemRowsAreSixFieldsIn96Characters checks that width.
const QString kHeader = OrderPage::kItemHeader;
// Layout 3 prints the first five of these and replaces the mileage line with one that adds the
// mechanic.
const QStringList kDataLines = {
    "DATA ENTRADA........: 10/12/2026 08:30:00            DATA SAÍDA...: 14/12/2026 17:05:10",
    "CÓD. / NOME CLIENTE.: 0007 - JOSÉ DA CONCEIÇÃO",
    "FONE 1..............: (11) 5555-0101                 CELULAR......: (11) 99999-0202",
    "VEÍCULO MARCA/MODELO: VW GOL 1.0",
    "ANO.................: 2010/2011                      PLACAS.......: ABC-1234",
    "QUILOMETRAGEM.......: 123456",
};
// Each row holds a code, a type letter, a quantity, a description, a unit price and a row total.
// Every pair of string pieces joins into one printed line.
const QStringList kOneListRows = {
    "0003     P           02   FILTRO DE ÓLEO                                      25,90        "
    "51,80",
    "0008     P        4,500   ÓLEO 5W30                                           32,00       "
    "144,00",
    "0000     A           01   ARRUELA DO CÁRTER                                    3,50         "
    "3,50",
    "0021     S           01   TROCA DE ÓLEO                                       40,00        "
    "40,00",
    "0000     X           01   RETÍFICA DO CABEÇOTE                             1.250,00     "
    "1.250,00",
};
// The one list's subtotals, per kind of row as the window's labels hold
// them ("T.A." the typed rows); the outsourced row counts in the total only.
const QStringList kOneListSubtotals = {
    "                                                             VALOR TOTAL PEÇAS....:       "
    "195,80",
    "                                                             VALOR TOTAL SERVIÇOS.:       "
    " 40,00",
    "                                                             VALOR TOTAL AVULSOS..:       "
    "  3,50",
    "                                                             VALOR TOTAL OUTROS...:     "
    "1.250,00",
};
// The total equals the four subtotals added: 195,80 + 40,00 + 3,50 + 1.250,00 = 1.489,30.
const QString kTotal =
    "                                                                  VALOR TOTAL.....:     "
    "1.489,30";
// Layout 1's footer: five centred lines, printed once after the body.
const QStringList kFooter1 = {
    "                                          OFICINA TESTE",
    "                                       RUA DAS FLORES, 120",
    "                                        CENTRO - SÃO JOSÉ",
    "                                         (11) 4321-0000",
    "                                        DATA: 14/12/2026",
};
// Layouts 2 and 3 print this at 8 points under a rule at Y 26, as the last line of every page.
const QString kAddress =
    "                                RUA DAS FLORES, 120 - CENTRO - SÃO JOSÉ - (11) 4321-0000";

// Appends to a copy, so an expected page can be written as one chain of + over lists and single
// lines.
QStringList operator+(QStringList a, const QString& b) {
    a << b;
    return a;
}
// n empty strings, which is how the recorder reports blank lines.
QStringList blanks(int n) { return QStringList(n, QString()); }

// The payment section of each tab as printed (title included).
QStringList paymentLines(const Payment& p) {
    // Every section starts with the centred title and one blank line. A tab outside 0 to 5 falls
    // to default and prints the title alone, which tab 9 relies on in layout 1.
    const QStringList title = {"                               FORMA DE PAGAMENTO", ""};
    switch (p.tab) {
        case 0:
            return title +
                   QStringList{
                       "                           Pagamento à vista no valor de R$ 1.489,30."};
        // The bare "150" from paymentFor prints as 150,00 right-aligned, and its unpadded due date
        // prints zero-padded.
        case 1:
            return title + QStringList{
                               "                                Pagamento com cheque pré:",
                               "                                BANCO......: BANCO ITAÚ",
                               "                                Nº CONTA...: 0001-99",
                               "                                Nº CHEQUE..: 850012",
                               "                                VALOR......:     150,00",
                               "                                VENCIMENTO.: 05/01/2027",
                           };
        // Plan rows are printed under the column header, one line per instalment.
        case 2:
            return title + QStringList{
                               "                              Pagamento parcelado com Carnê:",
                               "                                 PARCELA - VENCIMENTO - VALOR",
                               "                                      01   14/01/2027       744,65",
                               "                                      02   14/02/2027       744,65",
                           };
        case 3:
            return title + QStringList{
                               "                              Pagamento parcelado com Cheques:",
                               "                              BANCO......: BANCO ITAÚ",
                               "                              Nº CONTA...: 0001-99",
                               "                                 PARCELA - VENCIMENTO - VALOR",
                               "                                      01   14/01/2027       744,65",
                               "                                      02   14/02/2027       744,65",
                           };
        // Only the due date, printed exactly as given.
        case 4:
            return title + QStringList{
                               "                                Outras formas de pagamento:",
                               "                                VENCIMENTO.: 13/01/2027",
                           };
        // This tab adds a document column, so its lines start 20 spaces in rather than 32.
        case 5:
            return title +
                   QStringList{
                       "                    Pagamento Personalizado:",
                       "                    BANCO......: BANCO ITAÚ",
                       "                    Nº CONTA...: 0001-99",
                       "                    PARCELA - VENCIMENTO - VALOR      - DOCUMENTO",
                       "                         01   14/12/2026       489,30   DINHEIRO À VISTA",
                       "                         02   14/01/2027     1.000,00   CHEQUE PRÉ",
                   };
        default:
            return title;
    }
}

// Builds a payment that carries every field any tab reads. Each tab prints only its own fields, so
// one builder serves every expected section in paymentLines.
Payment paymentFor(int tab) {
    Payment p;
    p.tab = tab;
    p.amount = "1.489,30";
    p.bank = "BANCO ITAÚ";
    p.account = "0001-99";
    p.chequeNo = "850012";
    p.value = "150";
    p.dueDate = tab == 4 ? "13/01/2027" : "5/1/2027";
    // Only the plan-based tabs get instalments; the custom tab's plan also names a document per
    // row.
    if (tab == 2 || tab == 3)
        p.plan = {{"01", "14/01/2027", "744,65"}, {"02", "14/02/2027", "744,65"}};
    if (tab == 5)
        p.plan = {{"01", "14/12/2026", "489,30", "DINHEIRO À VISTA"},
                  {"02", "14/01/2027", "1.000,00", "CHEQUE PRÉ"}};
    return p;
}

}  // namespace

// ---- layout 1 ----------------------------------------------------------------------------------

TEST(OrderLayout1, QueryWindowCopyLinesAndPositions) {
    // Calling without a payment prints the query window's copy. The whole page is compared line by
    // line, then single texts are checked for position and style.
    PrintRecorder r;
    OrderPrint::Context ctx = context();
    ctx.logo = logoFile();
    OrderPrint::layout1(r, smallOrder(false), ctx);
    const QStringList expected =
        QStringList{"", "        ORDEM DE SERVIÇO Nº 0012", ""} + kDataLines + QStringList{""} +
        QStringList{kHeader} + kOneListRows + kOneListSubtotals + kTotal + blanks(3) +
        QStringList{"OBS:CLIENTE PEDE REVISÃO DOS FREIOS"} + blanks(3) + kFooter1;
    EXPECT_EQ(pageLines(r, 1), expected);
    // Exactly one page and one ended document: the layout opens and closes the document once.
    EXPECT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.documentsEnded(), 1);

    // Positions: the title under a blank 24-point line at Y 5, the data lines
    // under a blank 10-point line, the logo 12 by 4 cm at (4, 1.5).
    const auto* title = findText(r, 1, "        ORDEM");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->y, 5 + lineHeight(24), 1e-6);
    EXPECT_EQ(title->fontSize, 24);
    EXPECT_TRUE(title->bold);
    const auto* first = findText(r, 1, "DATA ENTRADA");
    ASSERT_TRUE(first);
    // A blank line and the title at 24 points, then a blank line at 10 points: 5 + 2 × h24 + h10.
    EXPECT_NEAR(first->y, 5 + 2 * lineHeight(24) + lineHeight(10), 1e-6);
    EXPECT_TRUE(first->bold);
    EXPECT_EQ(first->fontName, "Courier New");
    // Label and value are separate texts: the label is bold and the value regular.
    const auto* value = findText(r, 1, "10/12/2026 08:30:00");
    ASSERT_TRUE(value);
    EXPECT_FALSE(value->bold);
    ASSERT_EQ(r.pictures().size(), 1);
    EXPECT_EQ(r.pictures()[0].x, 4);
    EXPECT_EQ(r.pictures()[0].y, 1.5);
    EXPECT_EQ(r.pictures()[0].width, 12);
    EXPECT_EQ(r.pictures()[0].height, 4);
    // The query window's footer is bold (bold still on from the total).
    EXPECT_TRUE(findText(r, 1, "                                          OFICINA TESTE")->bold);
    // The item header is drawn both underlined and bold.
    const auto* header = findText(r, 1, "CÓDIGO - T");
    EXPECT_TRUE(header->underline);
    EXPECT_TRUE(header->bold);
}

TEST(OrderLayout1, ClosingWindowCopyForEachPaymentTab) {
    // Tabs 0 to 5 each have their own section; 9 checks the title-only fallback.
    for (int tab : {0, 1, 2, 3, 4, 5, 9}) {
        SCOPED_TRACE(tab);
        PrintRecorder r;
        const Payment pay = paymentFor(tab);
        OrderPrint::layout1(r, smallOrder(false), context(), &pay);
        const QStringList expected = QStringList{"", "        ORDEM DE SERVIÇO Nº 0012", ""} +
                                     kDataLines + QStringList{""} + QStringList{kHeader} +
                                     kOneListRows + kOneListSubtotals + kTotal + blanks(3) +
                                     QStringList{"OBS:CLIENTE PEDE REVISÃO DOS FREIOS"} +
                                     blanks(3) + paymentLines(pay) + blanks(2) + kFooter1;
        EXPECT_EQ(pageLines(r, 1), expected);
        // The payment section leaves bold off: the footer is regular.
        EXPECT_FALSE(
            findText(r, 1, "                                          OFICINA TESTE")->bold);
        EXPECT_TRUE(findText(r, 1, "                               FORMA DE PAGAMENTO")->bold);
    }
}

// Without an observation, the query copy drops the observation line and keeps its blank lines.
// Three blanks before and three after give six blanks between the total and the footer.
TEST(OrderLayout1, WithoutObservationBlankLinesAsEachCopyPrintsThem) {
    OrderPrint::Order o = smallOrder(false);
    o.observacao.clear();
    PrintRecorder query;
    OrderPrint::layout1(query, o, context());
    QStringList lines = pageLines(query, 1);
    const int total = static_cast<int>(lines.indexOf(kTotal));
    EXPECT_EQ(lines.mid(total + 1, 7), blanks(6) + kFooter1.first());

    const Payment pay = paymentFor(0);
    PrintRecorder closing;
    OrderPrint::layout1(closing, o, context(), &pay);
    lines = pageLines(closing, 1);
    // The closing copy puts three blank lines between the total and the payment title.
    EXPECT_EQ(lines.mid(lines.indexOf(kTotal) + 1, 4), blanks(3) + paymentLines(pay).first());
}

// ---- layout 2 ----------------------------------------------------------------------------------

// A long order in layout 1 goes on over pages; its last page always holds
// rows with the total and the footer, never the head and the footer alone,
// with or without the payment section.
TEST(OrderLayout1, TheFooterStaysWithTheLastRows) {
    OrderPrint::Payment cash;
    cash.tab = 0;
    cash.amount = "100,00";
    // Every row count from 20 to 90 runs as a query copy (nullptr) and as a closing copy with a
    // cash payment. This passes every point where rows start spilling onto a new page.
    for (const OrderPrint::Payment* pay : {static_cast<const OrderPrint::Payment*>(nullptr),
                                           static_cast<const OrderPrint::Payment*>(&cash)}) {
        for (int n = 20; n <= 90; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 rows, %2").arg(n).arg(pay ? "closing" : "query")
                             .toStdString());
            PrintRecorder r;
            OrderPrint::layout1(r, longOrder(n, false), context(), pay);
            const int pages = r.pageCount();
            const QStringList last = pageLines(r, pages);
            int rowsOnLast = 0;
            // Rows are recognised by "PEÇA NÚMERO", the text longOrder puts in each row's
            // description.
            for (const QString& l : last) rowsOnLast += l.contains("PEÇA NÚMERO");
            EXPECT_GT(rowsOnLast, 0) << last.join('\n').toStdString();
            EXPECT_TRUE(last.join('\n').contains("VALOR TOTAL.....:"));
            EXPECT_TRUE(last.join('\n').contains("DATA: 14/12/2026"));
            int rows = 0;
            for (int p = 1; p <= pages; ++p)
                for (const QString& l : pageLines(r, p)) rows += l.contains("PEÇA NÚMERO");
            // Counted over all pages, the rows add up to n: none is lost or printed twice.
            EXPECT_EQ(rows, n);
        }
    }
}

TEST(OrderLayout2, SmallOrderLinesAndPositions) {
    // The same order with and without a booklet payment. The closing copy adds five blank lines
    // and the section before the address.
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing);
        PrintRecorder r;
        const Payment pay = paymentFor(2);
        OrderPrint::Context ctx = context();
        ctx.logo = logoFile();
        OrderPrint::layout2(r, smallOrder(false), ctx, closing ? &pay : nullptr);
        QStringList expected =
            QStringList{"                                        ORDEM DE SERVIÇO Nº 0012"} +
            kDataLines +
            QStringList{"OBSERVAÇÕES.........: CLIENTE PEDE REVISÃO DOS FREIOS", "", kHeader} +
            kOneListRows + kOneListSubtotals + kTotal;
        if (closing) expected += blanks(5) + paymentLines(pay);
        expected += QStringList{"", kAddress};
        EXPECT_EQ(pageLines(r, 1), expected);
        EXPECT_EQ(r.pageCount(), 1);
        const auto* title = findText(r, 1, "ORDEM DE SERVIÇO");
        // Positions are in cm: the title stands at (12, 2) at 14 points.
        EXPECT_DOUBLE_EQ(title->x, 12);
        EXPECT_DOUBLE_EQ(title->y, 2);
        EXPECT_EQ(title->fontSize, 14);
        EXPECT_DOUBLE_EQ(findText(r, 1, "DATA ENTRADA")->y, 4);
        // The footer rule is 96 underlined spaces at Y 26, so the line it draws is as wide as the
        // item table.
        const auto* rule = findText(r, 1, QString(96, ' '));
        ASSERT_TRUE(rule);
        EXPECT_DOUBLE_EQ(rule->y, 26);
        EXPECT_TRUE(rule->underline);
        EXPECT_EQ(rule->fontSize, 10);
        const auto* address = findText(r, 1, kAddress);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->fontSize, 8);
        // Layout 2's logo box starts at (0, 1) and is 3.5 high.
        EXPECT_EQ(r.pictures()[0].x, 0);
        EXPECT_EQ(r.pictures()[0].y, 1);
        EXPECT_EQ(r.pictures()[0].height, 3.5);
    }
}

// With the payment section switched off, passing a payment leaves every line as the query copy
// prints it.
TEST(OrderLayout2, SwitchedOffPaymentSectionPrintsWhatTheQueryWindowPrints) {
    OrderPrint::Context ctx = context();
    ctx.printFormaPagto = false;
    const Payment pay = paymentFor(1);
    PrintRecorder query, closing;
    OrderPrint::layout2(query, smallOrder(false), ctx);
    OrderPrint::layout2(closing, smallOrder(false), ctx, &pay);
    EXPECT_EQ(closing.allLines(), query.allLines());
}

TEST(OrderLayout2, PagesOf40Then45RowsEachWithHeadAndFooter) {
    // Page 1 holds 40 rows and later pages 45. 41 rows start page 2 at row 41, 85 = 40 + 45 still
    // fit on two pages, and 86 open page 3 at row 86.
    const struct {
        int rows;
        int pages;
        QList<int> firstRowOfPage;
    } cases[] = {
        {0, 1, {}}, {40, 1, {1}}, {41, 2, {1, 41}}, {85, 2, {1, 41}}, {86, 3, {1, 41, 86}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        PrintRecorder r;
        OrderPrint::layout2(r, longOrder(c.rows, false), context());
        EXPECT_EQ(r.pageCount(), c.pages);
        EXPECT_EQ(r.documentsEnded(), 1);
        QStringList rows;
        for (int p = 1; p <= r.pageCount(); ++p) {
            const QStringList lines = pageLines(r, p);
            EXPECT_TRUE(lines.first().endsWith("ORDEM DE SERVIÇO Nº 0012")) << p;
            EXPECT_EQ(lines.last(), kAddress) << p;
            for (const QString& l : lines)
                if (l.contains("PEÇA NÚMERO")) rows << l;
            // firstRowOfPage lists only pages that start with a row; the empty order's page has
            // none.
            if (p <= c.firstRowOfPage.size()) {
                EXPECT_TRUE(
                    lines.at(lines.indexOf(kHeader) + 1)
                        .contains(QStringLiteral("PEÇA NÚMERO %1").arg(c.firstRowOfPage[p - 1])));
            }
            // Nothing of the body reaches the footer.
            expectAbove(r, p, 26);
        }
        EXPECT_EQ(rows.size(), c.rows);
        const QStringList all = r.allLines();
        // No items: no total.
        EXPECT_EQ(all.filter("VALOR TOTAL").size(), c.rows ? 1 : 0);
    }
    // A payment section that the page cannot hold after row 40 goes on to a
    // page of its own under the head (without the item header), never into
    // the footer.
    {
        PrintRecorder r;
        const Payment pay = paymentFor(1);
        OrderPrint::layout2(r, longOrder(40, false), context(), &pay);
        ASSERT_EQ(r.pageCount(), 2);
        // Each long-order row is worth 1,00, so 40 rows total 40,00 and 41 rows total 41,00.
        EXPECT_TRUE(pageLines(r, 1).filter("VALOR TOTAL.....:        40,00").size() == 1);
        const QStringList page2 = pageLines(r, 2);
        EXPECT_FALSE(page2.contains(kHeader));
        EXPECT_TRUE(page2.contains("                               FORMA DE PAGAMENTO"));
        EXPECT_EQ(page2.last(), kAddress);
        // No items: no payment section either.
        PrintRecorder empty;
        OrderPrint::layout2(empty, longOrder(0, false), context(), &pay);
        EXPECT_TRUE(empty.allLines().filter("FORMA DE PAGAMENTO").isEmpty());
        // An order without items still prints the item header.
        EXPECT_TRUE(pageLines(empty, 1).contains(kHeader));
    }
    // 41 items: the total, the payment section and the footer on page 2.
    PrintRecorder r;
    const Payment pay = paymentFor(0);
    OrderPrint::layout2(r, longOrder(41, false), context(), &pay);
    const QStringList page2 = pageLines(r, 2);
    // Page 2's only row comes right after the header. 0041 is the 41st row's code, and the total
    // line follows it directly.
    const int last = static_cast<int>(page2.indexOf(kHeader)) + 1;
    EXPECT_TRUE(page2.at(last).startsWith("0041"));
    EXPECT_TRUE(page2.at(last + 1).endsWith("VALOR TOTAL.....:        41,00"));
    EXPECT_TRUE(page2.contains("                               FORMA DE PAGAMENTO"));
}

TEST(OrderLayout2, ZeroValuePrintsNoTotalLine) {
    OrderPrint::Order o = smallOrder(false);
    // An order value of "0,00" leaves out the total line.
    o.valor = "0,00";
    PrintRecorder r;
    OrderPrint::layout2(r, o, context());
    EXPECT_TRUE(r.allLines().filter("VALOR TOTAL").isEmpty());
}

// ---- layout 3 ----------------------------------------------------------------------------------

TEST(OrderLayout3, QueryWindowCopyLines) {
    PrintRecorder r;
    OrderPrint::Order o = smallOrder(true);
    // The service description appears only on the query copy, under its own title.
    o.servicos = "TROCA DE ÓLEO E FILTRO, VERIFICADO O NÍVEL DO FLUIDO DE FREIO";
    OrderPrint::layout3(r, o, context(), Source::QueryWindow);
    // Layout 3 splits the order into titled sections, each with the item header. The parts
    // subtotal is 51,80 + 144,00 + 3,50 = 199,30, and adding 40,00 and 1.250,00 gives the order's
    // total of 1.489,30.
    const QStringList expected = {
        "                                        ORDEM DE SERVIÇO Nº 0012",
        "",
        "",
        kDataLines[0],
        kDataLines[1],
        kDataLines[2],
        kDataLines[3],
        kDataLines[4],
        "CHASSI..............: 9BWZZZ377VT004251",
        "QUILOMETRAGEM.......: 123456                  MECÂNICO RESP.......: ANTÔNIO",
        "OBSERVAÇÕES.........: CLIENTE PEDE REVISÃO DOS FREIOS",
        "",
        "                                RELAÇÃO DE PEÇAS:",
        kHeader,
        kOneListRows[0],
        kOneListRows[1],
        kOneListRows[2],
        "                                                             VALOR TOTAL PEÇAS....:       "
        "199,30",
        "",
        "                              RELAÇÃO DE SERVIÇOS:",
        kHeader,
        kOneListRows[3],
        "",
        "Descrição dos Serviços Executados:",
        "TROCA DE ÓLEO E FILTRO, VERIFICADO O NÍVEL DO FLUIDO DE FREIO",
        "",
        "                                                             VALOR TOTAL SERVIÇOS.:       "
        " 40,00",
        "",
        "                             SERVIÇOS TERCERIZADOS:",
        kHeader,
        "0000     A           01   RETÍFICA DO CABEÇOTE                             1.250,00     "
        "1.250,00",
        "                                                         VALOR TOTAL TERCERIZADOS.:     "
        "1.250,00",
        "",
        "                             TOTAL O.S....: 1.489,30",
        "",
        "",
        kAddress,
    };
    EXPECT_EQ(pageLines(r, 1), expected);
    EXPECT_EQ(r.pageCount(), 1);
    // Positions: two blank lines from Y 4, then the data lines.
    EXPECT_NEAR(findText(r, 1, "DATA ENTRADA")->y, 4 + 2 * lineHeight(10), 1e-6);
    const auto* sectionTitle = findText(r, 1, "                                RELAÇÃO DE PEÇAS:");
    EXPECT_EQ(sectionTitle->fontSize, 12);
    EXPECT_TRUE(sectionTitle->underline);
    // The last footer's rule stays as wide as the item table (10 points).
    EXPECT_EQ(findText(r, 1, QString(96, ' '))->fontSize, 10);
}

// The lists of a window in the one-list layout printed in layout 3 (the
// setting changed while the window stayed open): the one list under the
// parts title, a subtotal line for each kind of row it holds, then the
// order's total. Rows of one kind print that kind's subtotal only.
TEST(OrderLayout3, TheOneListIsFollowedByTheSubtotalOfEachKindItHolds) {
    // A one-list order given to layout 3.
    PrintRecorder r;
    OrderPrint::layout3(r, smallOrder(false), context(), Source::QueryWindow);
    const QStringList lines = pageLines(r, 1);
    const int title =
        static_cast<int>(lines.indexOf("                                RELAÇÃO DE PEÇAS:"));
    ASSERT_GE(title, 0);
    // Twelve lines after the title: the header, five rows, four subtotals, a blank line and the
    // order's total.
    EXPECT_EQ(lines.mid(title + 1, 12),
              QStringList{kHeader} + kOneListRows + kOneListSubtotals + QStringList{""} +
                  QStringList{"                             TOTAL O.S....: 1.489,30"});
    EXPECT_TRUE(lines.filter("RELAÇÃO DE SERVIÇOS").isEmpty());

    OrderPrint::Order services = smallOrder(false);
    // Keeps only the service row and sets the order value to match.
    services.pecas = {services.pecas.at(3)};  // the service only
    services.valor = "40,00";
    PrintRecorder one;
    OrderPrint::layout3(one, services, context(), Source::QueryWindow);
    const QStringList oneLines = pageLines(one, 1);
    const int at = static_cast<int>(oneLines.indexOf(kOneListRows[3]));
    ASSERT_GE(at, 0);
    // Only the services subtotal follows the row; TOTAL O.S. does not contain "VALOR TOTAL ", so
    // the count is 1.
    EXPECT_EQ(oneLines.at(at + 1), kOneListSubtotals[1]);
    EXPECT_EQ(oneLines.filter("VALOR TOTAL ").size(), 1);
}

// The tabbed lists printed in layouts 1 and 2 (the setting changed while the
// window stayed open): every list's rows in the one item table, then the
// subtotal of each list, then the order's total.
TEST(OrderPrint, TheTabbedListsInLayouts1And2PrintEveryRowWithEachListsSubtotal) {
    // The parts list's three rows, the service row and the outsourced row, all in one table.
    const QStringList tabbedRows = {
        kOneListRows[0], kOneListRows[1], kOneListRows[2], kOneListRows[3],
        "0000     A           01   RETÍFICA DO CABEÇOTE                             1.250,00     "
        "1.250,00"};
    const QStringList subtotals = {
        "                                                             VALOR TOTAL PEÇAS....:       "
        "199,30",
        "                                                             VALOR TOTAL SERVIÇOS.:       "
        " 40,00",
        "                                                         VALOR TOTAL TERCERIZADOS.:     "
        "1.250,00",
    };
    for (int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        PrintRecorder r;
        if (layout == 1) OrderPrint::layout1(r, smallOrder(true), context());
        if (layout == 2) OrderPrint::layout2(r, smallOrder(true), context());
        const QStringList lines = pageLines(r, 1);
        const int header = static_cast<int>(lines.indexOf(kHeader));
        ASSERT_GE(header, 0);
        // Nine lines after the header: five rows, three subtotals and the total.
        EXPECT_EQ(lines.mid(header + 1, 9), tabbedRows + subtotals + kTotal);
    }
}

TEST(OrderLayout3, ClosingWindowCopyHasNoQueryExtrasAndThePaymentSection) {
    for (int tab : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(tab);
        PrintRecorder r;
        OrderPrint::Order o = smallOrder(true);
        o.servicos = "NÃO SAI NA VIA DO FECHAMENTO";
        const Payment pay = paymentFor(tab);
        OrderPrint::layout3(r, o, context(), Source::ClosingWindow, &pay);
        const QStringList lines = pageLines(r, 1);
        // The closing copy has no chassis line, no mechanic and no service description.
        EXPECT_FALSE(lines.join("\n").contains("CHASSI"));
        EXPECT_FALSE(lines.join("\n").contains("MECÂNICO"));
        EXPECT_FALSE(lines.join("\n").contains("NÃO SAI"));
        // Without the mechanic, the mileage line ends after its value.
        EXPECT_TRUE(lines.contains("QUILOMETRAGEM.......: 123456"));
        const int total =
            static_cast<int>(lines.indexOf("                             TOTAL O.S....: 1.489,30"));
        ASSERT_GT(total, 0);
        // Three blank lines separate the order's total from the payment section.
        EXPECT_EQ(lines.mid(total + 1, 3), blanks(3));
        EXPECT_EQ(lines.mid(total + 4, paymentLines(pay).size()), paymentLines(pay));
        EXPECT_EQ(lines.last(), kAddress);
    }
}

TEST(OrderLayout3, CustomisationLeavesTheLastFooterOffTheQueryWindowCopyOnly) {
    OrderPrint::Context ctx = context();
    // The setting leaves out the footer on the query copy's last page only; the closing copy keeps
    // it.
    ctx.footerOffLastPage = true;
    PrintRecorder query;
    OrderPrint::layout3(query, longOrder(60, true), ctx, Source::QueryWindow);
    ASSERT_EQ(query.pageCount(), 2);
    EXPECT_EQ(pageLines(query, 1).last(), kAddress);
    EXPECT_NE(pageLines(query, 2).last(), kAddress);
    PrintRecorder closing;
    OrderPrint::layout3(closing, longOrder(60, true), ctx, Source::ClosingWindow);
    EXPECT_EQ(pageLines(closing, 2).last(), kAddress);
}

TEST(OrderLayout3, LongOrderGoesOnUnderTheSectionTitleWithNoRowLostOrTwice) {
    for (int n : {41, 60, 120}) {
        SCOPED_TRACE(n);
        PrintRecorder r;
        OrderPrint::Order o = longOrder(n, true);
        // One service row after the long parts list, so the page breaks fall among the parts.
        o.servicosRows = {row("0021", "S", "01", "TROCA DE ÓLEO", "40,00", "40,00")};
        o.totalS = "40,00";
        const Payment pay = paymentFor(0);
        OrderPrint::layout3(r, o, context(), Source::ClosingWindow, &pay);
        ASSERT_GE(r.pageCount(), 2);
        QStringList rows;
        for (int p = 1; p <= r.pageCount(); ++p) {
            const QStringList lines = pageLines(r, p);
            EXPECT_TRUE(lines.first().endsWith("ORDEM DE SERVIÇO Nº 0012"));
            EXPECT_EQ(lines.last(), kAddress);
            for (const QString& l : lines)
                if (l.contains("PEÇA NÚMERO")) rows << l;
            // A page that goes on with the parts shows their title and header first.
            const int firstRow =
                static_cast<int>(lines.indexOf(QRegularExpression("^\\d{4}     P ")));
            if (p > 1 && firstRow > 0) {
                EXPECT_EQ(lines.at(firstRow - 1), kHeader);
                EXPECT_EQ(lines.at(firstRow - 2),
                          "                                RELAÇÃO DE PEÇAS:");
            }
            expectAbove(r, p, 26);
        }
        EXPECT_EQ(rows.size(), n);
        // As a set, the rows keep all n entries, so no row was printed twice.
        EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), n);
        EXPECT_EQ(r.allLines().filter("FORMA DE PAGAMENTO").size(), 1);
        EXPECT_EQ(r.allLines().filter("TOTAL O.S....").size(), 1);
    }
}

// ---- long plans, observations and amounts ----------------------------------------------------

TEST(OrderPrint, A99InstalmentPlanGoesOnToNewPagesUnderItsHeader) {
    Payment pay;
    pay.tab = 2;
    // Every instalment has the same date and amount, so each plan row ends with the same text.
    for (int i = 1; i <= 99; ++i)
        pay.plan.push_back(
            {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), "14/01/2027", "15,04"});
    for (int layout : {1, 2, 3}) {
        SCOPED_TRACE(layout);
        PrintRecorder r;
        const OrderPrint::Order o = smallOrder(layout == 3);
        if (layout == 1) OrderPrint::layout1(r, o, context(), &pay);
        if (layout == 2) OrderPrint::layout2(r, o, context(), &pay);
        if (layout == 3) OrderPrint::layout3(r, o, context(), Source::ClosingWindow, &pay);
        ASSERT_GE(r.pageCount(), 2);
        // Layout 1 has no footer on every page, so its body may run to the page's height. Layouts
        // 2 and 3 must stop above the rule at Y 26.
        const double bottom = layout == 1 ? r.pageHeight() : 26;
        QStringList planRows;
        for (int p = 1; p <= r.pageCount(); ++p) {
            const QStringList lines = pageLines(r, p);
            // Every page that carries part of the plan repeats its column header.
            EXPECT_TRUE(
                lines.contains("                                 PARCELA - VENCIMENTO - VALOR"))
                << p;
            for (const QString& l : lines)
                if (l.endsWith("14/01/2027        15,04")) planRows << l;
            if (layout != 1) {
                EXPECT_EQ(lines.last(), kAddress);
            }
            expectAbove(r, p, bottom);
        }
        EXPECT_EQ(planRows.size(), 99);
        EXPECT_EQ(r.documentsEnded(), 1);
        // Layout 1's footer block comes once, whole, at the end.
        if (layout == 1) {
            const QStringList last = pageLines(r, r.pageCount());
            // The footer's five lines close the last page.
            EXPECT_EQ(last.mid(last.size() - 5), kFooter1);
        }
    }
}

TEST(OrderPrint, ALongObservationIsPrintedWholeWrapped) {
    OrderPrint::Order o = smallOrder(false);
    // Six copies of a 39-character phrase, trimmed, give 233 characters, more than one line can
    // hold.
    o.observacao = QString("VERIFICAR RUÍDO NA SUSPENSÃO DIANTEIRA ").repeated(6).trimmed();
    ASSERT_GT(o.observacao.size(), 200);
    PrintRecorder r1, r2;
    OrderPrint::layout1(r1, o, context());
    OrderPrint::layout2(r2, o, context());
    for (const PrintRecorder* r : {&r1, &r2}) {
        QString printed;
        // Strips each layout's label, joins the pieces with spaces and collapses the spacing. An
        // exact match shows the wrapping lost or repeated nothing.
        for (const QString& l : r->allLines())
            if (l.contains("VERIFICAR") || l.contains("SUSPENSÃO"))
                printed += l.trimmed().remove("OBSERVAÇÕES.........: ").remove("OBS:") + " ";
        EXPECT_EQ(printed.simplified(), o.observacao);
    }
    EXPECT_EQ(pageLines(r2, 1).mid(7, 3),
              (QStringList{"OBSERVAÇÕES.........: VERIFICAR RUÍDO NA SUSPENSÃO DIANTEIRA VERIFICAR "
                           "RUÍDO NA SUSPENSÃO DIANTEIRA",
                           "                      VERIFICAR RUÍDO NA SUSPENSÃO DIANTEIRA VERIFICAR "
                           "RUÍDO NA SUSPENSÃO DIANTEIRA",
                           "                      VERIFICAR RUÍDO NA SUSPENSÃO DIANTEIRA VERIFICAR "
                           "RUÍDO NA SUSPENSÃO DIANTEIRA"}));
}

TEST(OrderPrint, AmountsOfAMillionKeepTheirCents) {
    OrderPrint::Order o = smallOrder(false);
    // Twelve-character amounts fill their columns: the row's two amounts are split by one space,
    // and the total by one space after the colon.
    o.pecas = {row("0100", "P", "01", "MOTOR COMPLETO", "1.234.567,89", "1.234.567,89")};
    o.valor = "1.234.567,89";
    PrintRecorder r;
    OrderPrint::layout1(r, o, context());
    const QStringList lines = pageLines(r, 1);
    EXPECT_TRUE(
        lines.contains("0100     P           01   MOTOR COMPLETO                               "
                       "1.234.567,89 1.234.567,89"));
    EXPECT_TRUE(
        lines.contains("                                                                  VALOR "
                       "TOTAL.....: 1.234.567,89"));
}

TEST(OrderPage, ItemRowsAreSixFieldsIn96Characters) {
    // The 50-character description is cut to 44 characters from column 26, and an empty row is
    // padded to 96. The total label is 83 wide, so a 13-character amount ends at column 96 (83 +
    // 13).
    EXPECT_EQ(OrderPage::kItemHeader.size(), 96);
    const QString r =
        OrderPage::itemRowText({"0003", "P", "02", QString(50, 'D'), "25,90", "51,80"});
    EXPECT_EQ(r.size(), 96);
    EXPECT_EQ(r.mid(26, 44), QString(44, 'D'));
    EXPECT_EQ(OrderPage::itemRowText({}).size(), 96);
    EXPECT_EQ(OrderPage::totalLabel("VALOR TOTAL.....:").size(), 83);
}

TEST(OrderPrint, ALongObservationInTheHeadMovesRowsToTheNextPageNotIntoTheFooter) {
    for (int layout : {2, 3}) {
        SCOPED_TRACE(layout);
        // Layout 2's first page holds 40 rows, so the three-line observation pushes some of them
        // onto page 2.
        OrderPrint::Order o = longOrder(40, layout == 3);
        o.observacao = QString("VERIFICAR RUÍDO NA SUSPENSÃO DIANTEIRA ").repeated(6).trimmed();
        PrintRecorder r;
        const Payment pay = paymentFor(0);
        if (layout == 2) OrderPrint::layout2(r, o, context(), &pay);
        if (layout == 3) OrderPrint::layout3(r, o, context(), Source::ClosingWindow, &pay);
        ASSERT_GE(r.pageCount(), 2);
        int rows = 0;
        for (int p = 1; p <= r.pageCount(); ++p) {
            expectAbove(r, p, 26);
            rows += pageLines(r, p).filter("PEÇA NÚMERO").size();
            // Every page repeats the whole observation in its head.
            EXPECT_EQ(pageLines(r, p).filter("VERIFICAR RUÍDO").size(), 3) << p;
        }
        EXPECT_EQ(rows, 40);
    }
}

TEST(OrderLayout2, PositionsOfEveryLineOfTheSmallOrder) {
    PrintRecorder r;
    OrderPrint::layout2(r, smallOrder(false), context());
    // Each data line lies one 10-point line below the one before: Y = 4 + k × lh.
    const double lh = lineHeight(10);
    // 2.54 cm per inch over 72 points per inch, times a 6-point character advance.
    const double cw = 2.54 * 6 / 72;  // one character at 10 points, in cm
    struct Expected {
        QString start;
        double x, y;
        double size;
        bool bold;
    };
    // Lines by index: data 0 to 5, observation 6, blank 7, header 8, rows 9 to 13, subtotals 14 to
    // 17, total 18. Values start at column 22, the exit-date label at 42 and the amounts at 83.
    const QList<Expected> table = {
        {"ORDEM DE SERVIÇO Nº 0012", 12, 2, 14, true},
        {"DATA ENTRADA........: ", 0, 4, 10, true},
        {"10/12/2026 08:30:00 ", 22 * cw, 4, 10, false},
        {"           DATA SAÍDA...: ", 42 * cw, 4, 10, true},
        {"CÓD. / NOME CLIENTE.: ", 0, 4 + lh, 10, true},
        {"FONE 1..............: ", 0, 4 + 2 * lh, 10, true},
        {"                CELULAR......: ", 37 * cw, 4 + 2 * lh, 10, true},
        {"VEÍCULO MARCA/MODELO: ", 0, 4 + 3 * lh, 10, true},
        {"ANO.................: ", 0, 4 + 4 * lh, 10, true},
        {"QUILOMETRAGEM.......: ", 0, 4 + 5 * lh, 10, true},
        {"OBSERVAÇÕES.........: ", 0, 4 + 6 * lh, 10, true},
        {"CÓDIGO - T -", 0, 4 + 8 * lh, 10, true},
        {"0003     P", 0, 4 + 9 * lh, 10, false},
        {"0000     X", 0, 4 + 13 * lh, 10, false},
        {QString(61, ' ') + "VALOR TOTAL PEÇAS....:", 0, 4 + 14 * lh, 10, true},
        {QString(61, ' ') + "VALOR TOTAL OUTROS...:", 0, 4 + 17 * lh, 10, true},
        {"     1.250,00", 83 * cw, 4 + 17 * lh, 10, true},
        {QString(66, ' ') + "VALOR TOTAL.....:", 0, 4 + 18 * lh, 10, true},
        {"     1.489,30", 83 * cw, 4 + 18 * lh, 10, true},
        {QString(96, ' '), 0, 26, 10, false},
        {kAddress.left(40), 0, 26 + lh, 8, false},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.start.toStdString());
        const auto* t = findText(r, 1, e.start);
        ASSERT_TRUE(t);
        // Liberation Mono's advance is Courier New's to within 0.05 mm a line.
        EXPECT_NEAR(t->x, e.x, 5e-3);
        EXPECT_NEAR(t->y, e.y, 1e-6);
        EXPECT_EQ(t->fontSize, e.size);
        EXPECT_EQ(t->bold, e.bold);
        EXPECT_EQ(t->fontName, "Courier New");
    }
}

namespace {
// A printer whose printable area leaves 6.35 mm on each side of an A4 sheet.
class NarrowPrinter : public PrintRecorder {
  protected:
    // 12.7 mm is two quarter-inch borders, taken off both the width and the height.
    QSizeF pageSizeMm() const override { return QSizeF(210 - 12.7, 297 - 12.7); }
};
}  // namespace

TEST(OrderPage, APrinterNarrowerThanTheLineGetsThePageScaledDownNotCut) {
    NarrowPrinter narrow;
    OrderPrint::layout1(narrow, smallOrder(false), context());
    PrintRecorder measure;
    measure.setFontName("Courier New");
    measure.setFontSize(10);
    // The width the layout needs: one 96-character line at 10 points.
    const double needed = measure.textWidth(QString(96, ' '));
    // The fit factor is the printable width over the needed width; a value below 1 shrinks the
    // page.
    EXPECT_NEAR(narrow.fit(), 19.73 / needed, 1e-6);
    // In the layout's own units the page is as wide as the line: nothing is cut.
    EXPECT_NEAR(narrow.pageWidth(), needed, 1e-6);
    // The lines are the same as on a full page.
    PrintRecorder full;
    OrderPrint::layout1(full, smallOrder(false), context());
    // A full page holds the line, so nothing is scaled.
    EXPECT_EQ(full.fit(), 1.0);
    EXPECT_EQ(narrow.allLines(), full.allLines());
}

// ---- the logo ----------------------------------------------------------------------------------

TEST(OrderLogo, EveryLayoutPrintsTheLogoInItsBoxWithItsOwnProportions) {
    struct Shape {
        const char* what;
        QSize size;
    };
    // Width-to-height ratios run from 0.375 (tall) up to 35.2 (the strip), on both sides of each
    // box's own ratio.
    const Shape shapes[] = {
        {"wide, as saved from a 240 x 90 picture", {1067, 400}},
        {"the box's own shape", {1408, 400}},
        {"square", {400, 400}},
        {"tall", {150, 400}},
        {"a thin strip", {1408, 40}},
    };
    struct Box {
        int layout;
        double x, y, width, height;
    };
    // x, y, width and height in cm for each layout's logo box.
    const Box boxes[] = {{1, 4, 1.5, 12, 4}, {2, 0, 1, 12, 3.5}, {3, 0, 1, 12, 3.5}};
    QTemporaryDir dir;
    for (const Shape& s : shapes) {
        const QString logo = dir.filePath(QStringLiteral("logo.bmp"));
        QImage img(s.size, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        ASSERT_TRUE(img.save(logo, "BMP"));
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(s.what) + ", layout " + std::to_string(b.layout));
            PrintRecorder r;
            OrderPrint::Context ctx = context();
            ctx.logo = logo;
            if (b.layout == 1) OrderPrint::layout1(r, smallOrder(false), ctx);
            if (b.layout == 2) OrderPrint::layout2(r, smallOrder(false), ctx);
            if (b.layout == 3) OrderPrint::layout3(r, smallOrder(true), ctx, Source::QueryWindow);
            ASSERT_EQ(r.pictures().size(), 1);
            const auto& p = r.pictures()[0];
            // From the box's corner, inside it, one side filling it.
            EXPECT_NEAR(p.x, b.x, 1e-9);
            EXPECT_NEAR(p.y, b.y, 1e-9);
            EXPECT_LE(p.width, b.width + 1e-9);
            EXPECT_LE(p.height, b.height + 1e-9);
            // One side must fill the box. A square in layout 1's 12 by 4 box comes out 4 by 4, and
            // the strip in the same box comes out 12 wide and about 0.34 high.
            EXPECT_TRUE(std::abs(p.width - b.width) < 1e-9 || std::abs(p.height - b.height) < 1e-9);
            // The picture keeps its width-to-height ratio: it is scaled, never stretched.
            EXPECT_NEAR(p.width / p.height, s.size.width() / double(s.size.height()), 1e-6);
        }
    }
}
