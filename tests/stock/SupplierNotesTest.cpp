// The supplier notes selection dialog and the window of one supplier's notes
// on a real data file: the supplier resolved and refused, where the dialog
// leads, the notes ticked and unticked with their totals at once in the data
// file, and the printed listing with its three totals lines.
#include <QComboBox>
#include <QDateEdit>

#include "StockWindowFixture.h"
#include "common/Funcoes.h"
#include "common/ReportOutput.h"
#include "platform/ChangeLabel.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"
#include "stock/frmMoviEntradaPecaConsultaFornecedor.h"
#include "stock/frmRelaSelecaoNotasEntradas.h"

namespace {

// These tests drive the entry-notes selection dialog and the supplier notes window against a real
// data file seeded in SetUp. SetUp gives the supplier casa three notes and the supplier outro one.
// Note a is dated two days back, b is yesterday's and already paid, and c is today's, so casa's
// totals start at 170,49 in all, 50,50 paid and 119,99 unpaid. Most tests reach the window through
// openFor, then act on it with tick and read it back with totals and printedTotals. The fields
// hold the supplier and note codes that SetUp wrote.
class SupplierNotes : public StockWindowFixture {
  protected:
    void SetUp() override {
        StockWindowFixture::SetUp();
        casa = supplier("CASA DAS PEÇAS");
        outro = supplier("AUTO CENTER");
        const QDate today = QDate::currentDate();
        a = note(casa, today.addDays(-2), 1000, 10000);  // 100,00
        b = note(casa, today.addDays(-1), 2000, 2525);   // 50,50
        c = note(casa, today, 1000, 1999);               // 19,99
        note(outro, today, 1000, 500);
        // Note b is paid yesterday, so an "All" listing starts with one ticked row, and a later
        // re-tick can show that the payment day becomes today.
        EntryNotes::setPaid(db(), b, true, today.addDays(-1));
    }
    qint64 note(qint64 forn, const QDate& d, qint64 qtyMilli, qint64 unitCents) {
        // Each note has one item, with the quantity in thousandths and the price in cents: 2000
        // and 2525 give 2 × 25,25 = 50,50. The observation is "OBS " followed by the supplier's
        // code.
        const auto r = EntryNotes::save(db(), forn, d, {{0, "A", qtyMilli, "PECA", unitCents}},
                                        QStringLiteral("OBS %1").arg(forn));
        // EXPECT rather than ASSERT, so a failed save does not stop the test here; the failure
        // still shows in the result.
        EXPECT_TRUE(r.ok());
        return r.codigo;
    }
    // The dialog from the movements menu, with the supplier typed and the
    // situation chosen, then "Preenche".
    frmMoviEntradaPecaConsultaFornecedor* openFor(qint64 forn, int situation) {
        // This opening mode is what sends Preenche to the notes window; with ModoNormal it leads
        // to the report instead (see the last test).
        auto* d = open<frmRelaSelecaoNotasEntradas>(ModoConsultaNotasFornecedor);
        typeAndLeave(d, "txtCodForn", QString::number(forn));
        // The situation is used as the combo index, so EntryNotes::All and Unpaid must match the
        // order of cboPago's items.
        ctl<QComboBox>(d, "cboPago")->setCurrentIndex(situation);
        click(d, "btnPreenche");
        // nullptr when Preenche opened no window; the callers assert on it where it matters.
        return Forms::find<frmMoviEntradaPecaConsultaFornecedor>();
    }
    QStringList totals(QWidget* w) {
        // Same order as the printed totals lines: all notes, paid, not paid.
        return {text(w, "lblTotal"), text(w, "lblPagas"), text(w, "lblNaoPagas")};
    }
    // The last three lines of the first page printed by Imprimir: the totals.
    QStringList printedTotals(frmMoviEntradaPecaConsultaFornecedor* w) {
        PrintRecorder printer;
        // For the lifetime of `capture`, printing goes to `printer` instead of a device.
        PrinterOutput::Capture capture(printer);
        w->btnPrint_Click();
        const QStringList lines = printer.pageLines(1);
        // A page with fewer than three lines is returned whole, so a failure shows everything that
        // was printed.
        return lines.size() < 3 ? lines : lines.mid(lines.size() - 3);
    }
    ListView* list(QWidget* w) { return ctl<ListView>(w, "Lista"); }
    // Ticks or unticks row `i` as the operator does, with the space bar.
    void tick(QWidget* w, int i) {
        // Rows are numbered from 1, as in row(1) and isChecked(1) below.
        list(w)->setSelectedIndex(i);
        // The list needs the focus so the space key reaches it and not whichever control had it
        // before.
        list(w)->setFocus();
        QTest::keyClick(list(w), Qt::Key_Space);
    }

    qint64 casa = 0, outro = 0, a = 0, b = 0, c = 0;
};

TEST_F(SupplierNotes, TheDialogResolvesTheSupplierAndRefusesAMissingOne) {
    auto* d = open<frmRelaSelecaoNotasEntradas>();
    EXPECT_EQ(d->windowTitle(), "OFICINA TESTE - [Relatório Notas Entrada]");
    EXPECT_EQ(ctl<QDateEdit>(d, "txtDataInicio")->date(),
              PtBr::addMonths(QDate::currentDate(), -1));
    EXPECT_EQ(ctl<QDateEdit>(d, "txtDataFim")->date(), QDate::currentDate());
    EXPECT_EQ(text(d, "cboPago"), "Não Pagos");
    typeAndLeave(d, "txtCodForn", QString::number(casa));
    // Once the field is left, the typed code is shown in PtBr::code form and the supplier's name
    // is resolved.
    EXPECT_EQ(text(d, "txtCodForn"), PtBr::code(casa));
    EXPECT_EQ(text(d, "lblFornecedor"), "CASA DAS PEÇAS");
    // The answer is queued before the box is asked; the box then takes it.
    boxes.answer(MsgResult::OK);
    typeAndLeave(d, "txtCodForn", "777");
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Fornecedor não localizado"}));
    EXPECT_TRUE(text(d, "lblFornecedor").isEmpty());
    // The refused code is left focused and selected, ready to be typed over.
    EXPECT_TRUE(focusedSelected(d, "txtCodForn"));
    boxes.clear();
    boxes.answer(MsgResult::OK);
    // With no supplier resolved, Preenche refuses with a message of its own and opens nothing.
    d->btnPreenche_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Fornecedor inválido"}));
    // A code typed over the shown supplier and not resolved is refused too.
    typeAndLeave(d, "txtCodForn", QString::number(casa));
    // setText does not run the leaving handler, so the label still shows CASA DAS PEÇAS while the
    // field holds "ABC"; Preenche must check the field itself.
    ctl<QLineEdit>(d, "txtCodForn")->setText("ABC");
    boxes.answer(MsgResult::OK);
    d->btnPreenche_Click();
    EXPECT_EQ(boxes.last().text, "Código do Fornecedor inválido");
    EXPECT_FALSE(Forms::isOpen("frmMoviEntradaPecaConsultaFornecedor"));
}

TEST_F(SupplierNotes, TickedAndUntickedNotesAreWrittenAtOnceWithTheirTotals) {
    auto* w = openFor(casa, EntryNotes::All);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Consulta Notas de Entrada de Fornecedor]");
    EXPECT_FALSE(Forms::find("frmRelaSelecaoNotasEntradas")->isVisible());
    // The notes are listed oldest first: a, b, c.
    EXPECT_EQ(column(list(w), 1), QStringList({PtBr::code(a), PtBr::code(b), PtBr::code(c)}));
    // Columns: paid, code, date, value, payment day, observation.
    EXPECT_EQ(list(w)->row(2),
              QStringList({"Sim", PtBr::code(b), PtBr::date(QDate::currentDate().addDays(-1)),
                           "50,50", PtBr::date(QDate::currentDate().addDays(-1)),
                           "OBS " + QString::number(casa)}));
    EXPECT_FALSE(list(w)->isChecked(1));
    EXPECT_TRUE(list(w)->isChecked(2));
    // 100,00 + 50,50 + 19,99 = 170,49, of which only b's 50,50 is paid.
    EXPECT_EQ(totals(w), QStringList({"170,49", "50,50", "119,99"}));

    const QString today = PtBr::date(QDate::currentDate());
    // Ticking writes straight away; there is no save step before the data file reads it.
    tick(w, 1);  // paid today
    EXPECT_EQ(EntryNotes::isPaid(db(), a), true);
    EXPECT_EQ(db().scalar("SELECT DataPagto FROM NotasEntradas WHERE Codigo = ?", {a}).toString(),
              PtBr::toDbDate(QDate::currentDate()));
    // Columns 0 and 4 are the paid flag and the payment day.
    EXPECT_EQ(list(w)->row(1).mid(0, 1) + list(w)->row(1).mid(4, 1), QStringList({"Sim", today}));
    // a's 100,00 moves to paid: 150,50 paid, with 19,99 left unpaid.
    EXPECT_EQ(totals(w), QStringList({"170,49", "150,50", "19,99"}));
    tick(w, 2);  // unpaid
    EXPECT_EQ(EntryNotes::isPaid(db(), b), false);
    EXPECT_TRUE(db().scalar("SELECT DataPagto FROM NotasEntradas WHERE Codigo = ?", {b}).isNull());
    // An unpaid row shows a single space as its payment day.
    EXPECT_EQ(list(w)->row(2).mid(0, 1) + list(w)->row(2).mid(4, 1), QStringList({"Não", " "}));
    // With b unticked, paid is 100,00 and unpaid is 50,50 + 19,99 = 70,49.
    EXPECT_EQ(totals(w), QStringList({"170,49", "100,00", "70,49"}));
    tick(w, 2);  // paid again: today, not its earlier day
    EXPECT_EQ(db().scalar("SELECT DataPagto FROM NotasEntradas WHERE Codigo = ?", {b}).toString(),
              PtBr::toDbDate(QDate::currentDate()));
    EXPECT_EQ(totals(w), QStringList({"170,49", "150,50", "19,99"}));
    // None of these ticks asked a question.
    EXPECT_EQ(boxes.count(), 0);

    // A click on a note shows its items.
    list(w)->setSelectedIndex(3);
    // The click signal is emitted directly, after the row has been selected as a click would
    // select it.
    emit list(w)->itemClicked(3);
    ASSERT_EQ(ctl<ListView>(w, "lstPecas")->count(), 1);
    EXPECT_EQ(ctl<ListView>(w, "lstPecas")->text(1, 5), "19,99");

    // Closing the window unloads the dialog.
    w->unload();
    // The dialog was hidden while the window was open (see the check on isVisible above);
    // unloading the window closes the dialog too.
    EXPECT_FALSE(Forms::isOpen("frmRelaSelecaoNotasEntradas"));
}

TEST_F(SupplierNotes, UnpaidNotesTickedStayListedUntilTheWindowOpensAnew) {
    auto* w = openFor(casa, EntryNotes::Unpaid);
    EXPECT_EQ(column(list(w), 1), QStringList({PtBr::code(a), PtBr::code(c)}));
    // Only a and c are listed: 100,00 + 19,99.
    EXPECT_EQ(totals(w), QStringList({"119,99", "0,00", "119,99"}));
    tick(w, 2);
    // The ticked row stays in the list of unpaid notes while the window is open.
    EXPECT_EQ(list(w)->count(), 2);
    EXPECT_EQ(list(w)->text(2), "Sim");
    EXPECT_EQ(totals(w), QStringList({"119,99", "19,99", "100,00"}));
    w->unload();
    w = openFor(casa, EntryNotes::Unpaid);
    // Reopened, the filter reads the data file again, and c, now paid, is gone.
    EXPECT_EQ(column(list(w), 1), QStringList({PtBr::code(a)}));
}

TEST_F(SupplierNotes, NoNoteGivesTheMessageAndAnEmptyWindow) {
    const qint64 nada = supplier("SEM NOTAS");
    boxes.answer(MsgResult::OK);
    auto* w = openFor(nada, EntryNotes::All);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes.last().text, "Nenhum Registro Localizado com sua pesquisa");
    EXPECT_EQ(list(w)->count(), 0);
    // With no rows, all three totals are zero, and each is printed right-aligned in ten places
    // below.
    EXPECT_EQ(totals(w), QStringList({"0,00", "0,00", "0,00"}));
    // Its printout has the heading and the three totals lines.
    EXPECT_EQ(printedTotals(w),
              QStringList({"TOTAL NOTAS.......:         0,00", "TOTAL NOTAS PAGAS.:         0,00",
                           "T. NOTAS NÃO PAGAS:         0,00"}));
}

TEST_F(SupplierNotes, ThePrintedListingFollowsTheListAndPagesItsTotals) {
    // Three notes from SetUp plus 45 notes of 1,00 each, all for casa.
    for (int i = 0; i < 45; ++i) note(casa, QDate::currentDate(), 1000, 100);  // 48 notes
    auto* w = openFor(casa, EntryNotes::All);
    ASSERT_EQ(list(w)->count(), 48);
    // The tick is written before printing, so the listing shows a as paid today.
    tick(w, 1);
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    w->btnPrint_Click();
    EXPECT_EQ(printer.pageCount(), 2);
    EXPECT_EQ(printer.documentsEnded(), 1);
    const QStringList one = printer.pageLines(1);
    EXPECT_TRUE(one.contains(PadCentre("NOTAS DE ENTRADA DE FORNECEDOR", 40)));
    EXPECT_TRUE(one.contains("Fornecedor.: CASA DAS PEÇAS"));
    EXPECT_TRUE(one.contains("Período....: de " +
                             PtBr::date(PtBr::addMonths(QDate::currentDate(), -1)) + " até " +
                             PtBr::date(QDate::currentDate())));
    // Situation and record count are padded to fixed widths on one line.
    EXPECT_TRUE(one.contains("Situação...: " + PadRight("Todos", 20) + "Nº de Registros..: " +
                             PadRight("48", 15) + "Exibindo.....: de: 1 à 48"));
    const QString header =
        "CÓDIGO - DATA       - VALOR      - PAGO - DATA PAGTO - OBSERVAÇÕES" + QString(30, ' ');
    const int h = one.indexOf(header);
    ASSERT_GE(h, 0);
    // The first note, ticked in the window, prints "Sim" and today's date.
    const QString today = PtBr::date(QDate::currentDate());
    // Fields are padded to widths of 6, 10, 10, 4, 10 and 42, joined by three spaces, with the
    // value right-aligned.
    EXPECT_EQ(one.at(h + 1), PadRight(PtBr::code(a), 6) + "   " +
                                 PadRight(PtBr::date(QDate::currentDate().addDays(-2)), 10) +
                                 "   " + PadLeft("100,00", 10) + "   " + PadRight("Sim", 4) +
                                 "   " + PadRight(today, 10) + "   " +
                                 PadRight("OBS " + QString::number(casa), 42));
    // The header is at h and the 48 rows run from h+1 to h+48, so the first two totals lines
    // finish page one.
    EXPECT_EQ(one.at(h + 49), "TOTAL NOTAS.......:   " + PadLeft(text(w, "lblTotal"), 10));
    EXPECT_EQ(one.at(h + 50), "TOTAL NOTAS PAGAS.:   " + PadLeft(text(w, "lblPagas"), 10));
    const QStringList two = printer.pageLines(2);
    // The third totals line is carried over to page two and ends it.
    EXPECT_EQ(two.last(), "T. NOTAS NÃO PAGAS:   " + PadLeft(text(w, "lblNaoPagas"), 10));

    // The preview shows the same two pages.
    w->btnPrevisualizar_Click();
    Form* preview = Forms::find("frmRelaPreVisualiza");
    ASSERT_NE(preview, nullptr);
    // The preview counts the same two pages that printing produced.
    EXPECT_EQ(preview->findChild<QLabel*>("lblPaginas")->text(), "2");
    // The preview's Print asks the window through its hidden label.
    PrintRecorder again;
    PrinterOutput::Capture capture2(again);
    auto* lblPrint = ctl<ChangeLabel>(w, "lblPrint");
    // Raising the hidden label's number is how the preview's Print asks the window to print.
    lblPrint->setText(QString::number(lblPrint->text().toInt() + 1));
    EXPECT_EQ(again.pageCount(), 2);
}

// A total of ten million has thirteen places, more than the ten under
// "VALOR": it prints whole, one space after its label, never cut.
TEST_F(SupplierNotes, ATotalOfTenMillionPrintsWholeAfterItsLabel) {
    // 1234567890 cents is 12.345.678,90; adding a's 100,00 and c's 19,99 gives 12.345.798,89.
    note(casa, QDate::currentDate(), 1000, 1234567890);  // 12.345.678,90
    auto* w = openFor(casa, EntryNotes::Unpaid);
    ASSERT_EQ(text(w, "lblTotal"), "12.345.798,89");
    // The 13-place total overflows its ten places, so only one space of the label's three-space
    // gap remains before it.
    EXPECT_EQ(printedTotals(w),
              QStringList({"TOTAL NOTAS.......: 12.345.798,89", "TOTAL NOTAS PAGAS.:         0,00",
                           "T. NOTAS NÃO PAGAS: 12.345.798,89"}));
}

TEST_F(SupplierNotes, FromTheReportsMenuTheDialogLeadsToTheReport) {
    bool reportOpened = false;
    // The factory records that the report was asked for and returns a plain Form, so the report's
    // own code does not run.
    Forms::registerForm("frmRelatorio", [&reportOpened] {
        reportOpened = true;
        return new Form;
    });
    auto* d = open<frmRelaSelecaoNotasEntradas>(ModoNormal);
    typeAndLeave(d, "txtCodForn", QString::number(casa));
    click(d, "btnPreenche");
    EXPECT_TRUE(reportOpened);
    // The dialog leaves ModoAbertura set to the report's mode for the form it opened.
    EXPECT_EQ(ModoAbertura, ModoRelaNotasFornecedor);
    EXPECT_FALSE(Forms::isOpen("frmMoviEntradaPecaConsultaFornecedor"));
}

}  // namespace
