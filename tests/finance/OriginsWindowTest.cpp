/*
 * Drives the origins-book window through its fixture: rows are entered, refused, altered and
 * deleted in LivroOrigem, the list and its totals row are checked, and printed reports are
 * captured in a PrintRecorder. type() fills the date, origin and four amount fields, while
 * addOrigin() seeds rows straight into the table so the window lists them when opened. Message
 * boxes are answered ahead of time with boxes.answer, so each answer is queued before the click
 * that raises its box. Printing is recorded only inside the scope of a PrinterOutput::Capture.
 */
#include <QDateEdit>
#include <QPushButton>

#include "CreditWindowsFixture.h"
#include "common/ReportOutput.h"
#include "finance/OriginsBook.h"
#include "finance/frmMoviLivroOrigem.h"
#include "platform/PrintRecorder.h"
#include "shell/frmRelaPreVisualiza.h"

namespace {

class OriginsWindowTest : public CreditWindowsFixture {
  protected:
    // Amounts go in the order dinheiro, à vista, a prazo, duplicata. amounts.value(i) gives an
    // empty string for a missing entry, so passing {} empties all four fields.
    void type(frmMoviLivroOrigem* f, const QString& data, const QString& origem,
              const QStringList& amounts) {
        ctl<QLineEdit>(f, "txtData")->setText(data);
        ctl<QLineEdit>(f, "txtOrigem")->setText(origem);
        const char* names[4] = {"txtDinheiro", "txtAvista", "txtAPrazo", "txtDuplicata"};
        for (int i = 0; i < 4; ++i) ctl<QLineEdit>(f, names[i])->setText(amounts.value(i));
    }
    // Only Dinheiro gets a value; the other three amounts are zero. The inserted row's id is
    // returned.
    qint64 addOrigin(const QDate& d, const QString& origem, double dinheiro) {
        return db().insert("LivroOrigem", {{"Data", day(d)},
                                           {"Origem", origem},
                                           {"Dinheiro", dinheiro},
                                           {"Avista", 0.0},
                                           {"Aprazo", 0.0},
                                           {"Duplicata", 0.0}});
    }
    // The report's lines with the trailing blanks of the page dropped.
    static QStringList lines(const PrintRecorder& r, int page) { return r.pageLines(page); }
};

}  // namespace

TEST_F(OriginsWindowTest, EntersAltersDeletesAndListsTheTotals) {
    auto* f = open<frmMoviLivroOrigem>();
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Livro de Origem]");
    // The window opens with its period starting 30 days before today.
    EXPECT_EQ(ctl<QDateEdit>(f, "txtDataInicio")->date(), today.addDays(-30));
    ListView* l = list(f);
    ASSERT_EQ(l->count(), 1);
    // An empty table still shows one placeholder row, which is why the count is 1 and not 0.
    EXPECT_EQ(l->row(1), (QStringList{"0000", "", "Registro Não Localizado", " "}));

    // Refusals: the field focused and selected, nothing written.
    type(f, "30/02/2026", "VENDA", {});
    // The answer is queued before the click, because the box appears during the click.
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(f, "btnIncluir")->click();
    EXPECT_EQ(boxes.last().text, "Data Inválida");
    EXPECT_TRUE(focusedAndSelected(ctl<QWidget>(f, "txtData")));
    // A valid date with an empty origin reaches the second check.
    type(f, PtBr::date(today), "", {});
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(f, "btnIncluir")->click();
    EXPECT_EQ(boxes.last().text, "Origem Inválida");
    EXPECT_TRUE(focusedAndSelected(ctl<QWidget>(f, "txtOrigem")));
    // Neither refusal wrote a row.
    EXPECT_EQ(count("LivroOrigem"), 0);

    // Amounts that are not numbers go in as zero.
    type(f, PtBr::date(today), "VENDA BALCAO", {"1.500,00", "ABC", "", "20,5"});
    ctl<QPushButton>(f, "btnIncluir")->click();
    type(f, PtBr::date(today), "OFICINA", {"10,00", "0,00", "30,00", "0,00"});
    ctl<QPushButton>(f, "btnIncluir")->click();
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->row(1), (QStringList{"0001", PtBr::date(today), "VENDA BALCAO", "1.500,00", "0,00",
                                      "0,00", "20,50"}));
    EXPECT_EQ(l->row(3), (QStringList{"", "", "Total:", "1.510,00", "0,00", "30,00", "20,50"}));
    // After an insert the fields are emptied.
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtOrigem")->text().isEmpty());

    // A click on a row takes it into the fields; Alterar writes it back.
    f->Lista_ItemClick(2);
    EXPECT_EQ(ctl<QLineEdit>(f, "txtOrigem")->text(), "OFICINA");
    ctl<QLineEdit>(f, "txtDinheiro")->setText("15,00");
    ctl<QPushButton>(f, "btnAlterar")->click();
    // Row 2's Dinheiro changes from 10 to 15, so the total in column 3 of the totals row becomes
    // 1.500 + 15 = 1.515.
    EXPECT_EQ(l->text(3, 3), "1.515,00");
    // The totals row empties the fields and the choice: Alterar then does nothing.
    f->Lista_ItemClick(3);
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtOrigem")->text().isEmpty());
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QPushButton>(f, "btnExcluir")->click();
    // Neither Alterar nor Excluir wrote anything, so both rows remain.
    EXPECT_EQ(count("LivroOrigem"), 2);

    // The row chosen was deleted meanwhile: "Código Não Localizado".
    f->Lista_ItemClick(1);
    // The row is removed behind the window's back, so the chosen code no longer exists.
    db().exec("DELETE FROM LivroOrigem WHERE Codigo = 1");
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(f, "btnAlterar")->click();
    EXPECT_EQ(boxes.last().text, "Código Não Localizado");

    f->Lista_ItemClick(1);
    boxes.answer(MsgResult::Yes);
    ctl<QPushButton>(f, "btnExcluir")->click();
    // Only the confirmation text is checked here.
    EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
}

TEST_F(OriginsWindowTest, TheReportPrintsTheListAsShownFiftyRowsAPage) {
    // Dinheiro runs from 1 to 50. The names are zero-padded to two digits, so ORIGEM 01 to ORIGEM
    // 50 also sort correctly as text.
    for (int i = 1; i <= 50; ++i)
        addOrigin(today, QStringLiteral("ORIGEM %1").arg(i, 2, 10, QChar('0')), i);
    auto* f = open<frmMoviLivroOrigem>();
    ASSERT_EQ(list(f)->count(), 51);
    PrintRecorder r;
    {
        PrinterOutput::Capture capture(r);
        ctl<QPushButton>(f, "btnPrint")->click();
    }
    EXPECT_EQ(r.documentsEnded(), 1);
    // 50 data rows plus the totals row, at 50 rows a page, give two pages; the second holds only
    // the totals.
    ASSERT_EQ(r.pageCount(), 2);
    const QStringList one = lines(r, 1);
    const QStringList two = lines(r, 2);
    EXPECT_TRUE(one.contains(PadCentre("RELATÓRIO DE ORIGENS", 40)));
    EXPECT_TRUE(one.contains("Período..........: de " + PtBr::date(today.addDays(-30)) + " até " +
                             PtBr::date(today)));
    EXPECT_TRUE(one.contains("Nº de Registros..: " + PadRight("50", 15)));
    EXPECT_TRUE(one.contains("Exibindo.....: de: 1 à 50"));
    const int header = one.indexOf(OriginsBook::kReportHeader);
    ASSERT_GE(header, 0);
    EXPECT_EQ(one[header].size(), 97);
    EXPECT_EQ(one[header + 1], PadRight(PtBr::date(today), 10) + "   " + PadRight("ORIGEM 01", 32) +
                                   "   " + PadLeft("1,00", 10) + "   " + PadLeft("0,00", 10) +
                                   "   " + PadLeft("0,00", 10) + "   " + PadLeft("0,00", 10) +
                                   "   ");
    // The width is 10 + 32 + 4 × 10 for the fields, plus six 3-space gaps, for 100 characters.
    EXPECT_EQ(one[header + 1].size(), 100);
    // Page one holds the header line followed by exactly 50 rows.
    EXPECT_EQ(one.size(), header + 51);
    EXPECT_TRUE(two.contains("Exibindo.....: de: 51 à 50"));
    // The total is 1 + 2 + … + 50 = 1.275.
    EXPECT_EQ(two.last(), PadRight("", 10) + "   " + PadRight("Total:", 32) + "   " +
                              PadLeft("1.275,00", 10) + "   " + PadLeft("0,00", 10) + "   " +
                              PadLeft("0,00", 10) + "   " + PadLeft("0,00", 10) + "   ");

    // Sorted by a column, the report follows the list's order.
    list(f)->sortByColumn(2, Qt::DescendingOrder);
    PrintRecorder sorted;
    {
        PrinterOutput::Capture capture(sorted);
        // The report is called directly, with the printer as its destination.
        f->LivroOrigem(DestinoImpressora);
    }
    EXPECT_TRUE(sorted.pageLines(1)[header + 1].contains("Total:"));
    EXPECT_TRUE(sorted.pageLines(1)[header + 2].contains("ORIGEM 50"));
}

TEST_F(OriginsWindowTest, ThePreviewsPrintButtonPrintsTheReportAgain) {
    addOrigin(today, "VENDA", 5.0);
    auto* f = open<frmMoviLivroOrigem>();
    ctl<QPushButton>(f, "btnPrevisualizar")->click();
    EXPECT_EQ(ModoAbertura, ModoRelaLivroOrigem);
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(label(preview, "lblPaginas"), "1");
    PrintRecorder r;
    {
        PrinterOutput::Capture capture(r);
        ctl<QPushButton>(preview, "btnPrint")->click();
    }
    EXPECT_EQ(r.documentsEnded(), 1);
    EXPECT_TRUE(r.allLines().join('\n').contains("VENDA"));
    EXPECT_EQ(label(f, "lblPrint"), "1");
}

TEST_F(OriginsWindowTest, ThePrintButtonsSayWhatTheyDoAndTheAmountsAreAlike) {
    auto* f = open<frmMoviLivroOrigem>();
    EXPECT_EQ(ctl<QPushButton>(f, "btnPrevisualizar")->text(), "Visualizar");
    EXPECT_EQ(ctl<QPushButton>(f, "btnPrint")->text(), "Imprimir");
    // The window is shown and events are processed so the layout gives the fields real widths
    // before they are compared.
    f->show();
    QCoreApplication::processEvents();
    const int w = ctl(f, "txtDinheiro")->width();
    for (const char* a : {"txtAvista", "txtAPrazo", "txtDuplicata"})
        EXPECT_EQ(ctl(f, a)->width(), w) << a;
}
