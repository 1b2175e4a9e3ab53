// Pictures of the stock and entry-note windows as the operator sees them, for
// a person to look at. Made on request:
//   VELUTRA_PICTURES=1 test_stock --gtest_filter='*Screenshots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-stock).
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "StockWindowFixture.h"
#include "common/ReportOutput.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StockLedger.h"
#include "platform/PdfPrintSurface.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"
#include "stock/frmMoviEntradaPeca.h"
#include "stock/frmMoviEntradaPecaConsulta.h"
#include "stock/frmMoviEntradaPecaConsultaFornecedor.h"
#include "stock/frmMoviEstoque.h"
#include "stock/frmRelaSelecaoNotasEntradas.h"
#include "support/Shots.h"

namespace {

// SHOTS_DIR is used whenever it is set; the folder and any missing parents are made on each call.
QString shotsDir() {
    const QString d = qEnvironmentVariableIsSet("SHOTS_DIR") ? qEnvironmentVariable("SHOTS_DIR")
                                                             : QStringLiteral("/tmp/shots-stock");
    QDir().mkpath(d);
    return d;
}

void save(QWidget* w, const QString& file) {
    // expandedTo only grows the window, to at least its size hint and never below its current
    // size; processEvents lets the new layout be painted before the grab.
    w->resize(w->sizeHint().expandedTo(w->size()));
    QCoreApplication::processEvents();
    const QString path = shotsDir() + '/' + file;
    // A PNG that cannot be written fails the test and names its path.
    EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
}

class StockScreenshots : public StockWindowFixture {};

TEST_F(StockScreenshots, TheStockWindows) {
    MAKES_PICTURES_ON_REQUEST();
    boxes.setLenient(true);
    const qint64 casa = supplier("CASA DAS PEÇAS LTDA");
    const qint64 filtro = part("FILTRO DE ÓLEO TECFIL PSL55", 0, 18.9, true, "7788");
    const qint64 oleo = part("ÓLEO MOTOR 5W30 SINTÉTICO", 2, 32.5, true);
    const QDate today = QDate::currentDate();
    // The filtro ledger: opening 12, out 2 for a sale, in 5, then a count of 14, which sets the
    // balance to 14 whatever the running 15 was.
    addOpeningStock(db(), filtro, 12.0, today.addDays(-25));
    addOpeningStock(db(), oleo, 20.0, today.addDays(-25));
    LancaNoEstoque(db(), filtro, today.addDays(-20), PostingTexts::stockSale(10157),
                   StockOperation::Out, 2.0);
    LancaNoEstoque(db(), filtro, today.addDays(-10), "COMPRA BALCÃO", StockOperation::In, 5.0);
    LancaNoEstoque(db(), filtro, today.addDays(-3), "CONTAGEM MENSAL", StockOperation::Count, 14.0);
    // Six notes four days apart, from today back to 20 days ago; the odd ones carry the
    // observation and i = 0 and i = 3 are marked paid on the day i days back.
    for (int i = 0; i < 6; ++i) {
        const auto r = EntryNotes::save(db(), casa, today.addDays(-i * 4),
                                        {{filtro, "P", 6000, "FILTRO DE ÓLEO TECFIL PSL55", 1890},
                                         {oleo, "P", 4500, "ÓLEO MOTOR 5W30 SINTÉTICO", 3250},
                                         {0, "A", 1000, "FRETE", 2500}},
                                        i % 2 ? QVariant("ENTREGA PARCIAL") : QVariant());
        if (i % 3 == 0) EntryNotes::setPaid(db(), r.codigo, true, today.addDays(-i));
    }

    auto* stock = open<frmMoviEstoque>();
    typeAndLeave(stock, "txtCodPeca", QString::number(filtro));
    save(stock, "frmMoviEstoque.png");
    Forms::discardAll();

    auto* note = open<frmMoviEntradaPeca>();
    typeAndLeave(note, "txtCodFornecedor", QString::number(casa));
    typeAndLeave(note, "txtCodPeca", QString::number(filtro));
    typeAndLeave(note, "txtQuantidade", "6");
    click(note, "btnItemAdd");
    typeAndLeave(note, "txtCodPeca", QString::number(oleo));
    typeAndLeave(note, "txtQuantidade", "4,5");
    click(note, "btnItemAdd");
    // The third item has no part code: the description is typed without leaving the field, and
    // leaving the value field takes 25 as the price.
    typeAndLeave(note, "txtQuantidade", "1");
    type(note, "txtDescricao", "FRETE");
    typeAndLeave(note, "txtValor", "25");
    click(note, "btnItemAdd");
    save(note, "frmMoviEntradaPeca.png");
    Forms::discardAll();

    auto* consulta = open<frmMoviEntradaPecaConsulta>();
    ListView* l = ctl<ListView>(consulta, "Lista");
    l->setSelectedIndex(2);
    // Emitting the click after the selection fills the items list of note 2 as an operator's click
    // would.
    emit l->itemClicked(2);
    save(consulta, "frmMoviEntradaPecaConsulta.png");
    Forms::discardAll();

    auto* dialog = open<frmRelaSelecaoNotasEntradas>(ModoConsultaNotasFornecedor);
    typeAndLeave(dialog, "txtCodForn", QString::number(casa));
    ctl<QComboBox>(dialog, "cboPago")->setCurrentIndex(2);
    save(dialog, "frmRelaSelecaoNotasEntradas.png");
    // The button opens the supplier's notes window, found by its type; it is shown so that the
    // grab has it on screen.
    click(dialog, "btnPreenche");
    auto* supplierNotes = Forms::find<frmMoviEntradaPecaConsultaFornecedor>();
    ASSERT_NE(supplierNotes, nullptr);
    supplierNotes->show();
    save(supplierNotes, "frmMoviEntradaPecaConsultaFornecedor.png");
    // The printed listing as a PDF (pdftoppm -png makes pictures of it).
    PdfPrintSurface pdf(shotsDir() + "/NotasEntradaFornecedor.pdf");
    // While the capture lives, the listing printed by the button goes into the PDF file.
    PrinterOutput::Capture capture(pdf);
    supplierNotes->btnPrint_Click();
}

}  // namespace
