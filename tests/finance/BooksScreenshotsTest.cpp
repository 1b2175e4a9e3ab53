// Pictures of the cash book, accounts and settling windows with a few rows,
// and PDFs of the receipts and the book listing, for a person to look at.
// Made on request:
//   VELUTRA_PICTURES=1 test_finance --gtest_filter='*BooksScreenshots*'
// The files go to $SHOTS_DIR (default /tmp/shots-fin1).
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>

#include "finance/FinanceFixture.h"
#include "finance/Receipts.h"
#include "finance/frmMoviCaixa.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "platform/PdfPrintSurface.h"
#include "support/Shots.h"

namespace {

// Reads SHOTS_DIR on every call and falls back to /tmp/shots-fin1 when it is unset, so each saved
// file follows the current environment.
QString shotsDir() {
    const QString d = qEnvironmentVariableIsSet("SHOTS_DIR") ? qEnvironmentVariable("SHOTS_DIR")
                                                             : QStringLiteral("/tmp/shots-fin1");
    // mkpath also succeeds when the folder already exists, so every call can make sure it is there
    // before a file is written into it.
    QDir().mkpath(d);
    return d;
}

class BooksScreenshots : public FinanceFixture {
  protected:
    void save(QWidget* w, const QString& name) {
        // The window only grows, to at least 900 by 560, and events are processed so its layout
        // settles at that size before the grab.
        w->resize(w->size().expandedTo(QSize(900, 560)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(shotsDir() + "/" + name + ".png"));
    }
};

}  // namespace

TEST_F(BooksScreenshots, Windows) {
    MAKES_PICTURES_ON_REQUEST();
    using Books::Book;
    using Books::Direction;
    db().exec("INSERT INTO Clientes (Codigo, Nome) VALUES (42, 'JOSÉ DA SILVA')");
    db().exec("INSERT INTO OrdemServico (Codigo, CodCliente) VALUES (123, 42)");
    // Two rows for the same order, an in and its discount out, followed by an expense and a large
    // in, give the picture mixed directions and balances.
    post(Book::Caixa, today, 35000, Direction::In, "O.S. 0123");
    post(Book::Caixa, today, 1500, Direction::Out, "DESCONTO DA O.S. 0123");
    post(Book::Caixa, today, 12050, Direction::Out, "CONTA DE LUZ");
    post(Book::Caixa, today, 800000, Direction::In, "APORTE DE CAPITAL");
    ModoAbertura = ModoNormal;
    auto* caixa = Forms::show(QStringLiteral("frmMoviCaixa"));
    save(caixa, "frmMoviCaixa");
    caixa->unload();
    // Reopening in the book-listing mode gives the report layout of the same window, which is
    // pictured and then printed.
    ModoAbertura = ModoRelaLivroCaixa;
    caixa = Forms::show(QStringLiteral("frmMoviCaixa"));
    save(caixa, "frmMoviCaixa-relatorio");
    {
        // The braces keep the PDF surface and its capture to just the one print call, before the
        // window is unloaded.
        PdfPrintSurface pdf(shotsDir() + "/livro-caixa.pdf");
        PrinterOutput::Capture to(pdf);
        qobject_cast<frmMoviCaixa*>(caixa)->btnPrint_Click();
    }
    caixa->unload();

    // Three instalments of 300,00 fall due 3, 6 and 9 days out, and only the first is marked paid.
    for (int i = 1; i <= 3; ++i)
        db().insert("ContasReceber", {{"Data", PtBr::toDbDate(today)},
                                      {"Descricao", QStringLiteral("CARNÊ Nº 0123-0%1").arg(i)},
                                      {"Valor", 300.0},
                                      {"Vencimento", PtBr::toDbDate(today.addDays(i * 3))},
                                      {"Pago", i == 1 ? 1 : 0}});
    db().insert("ContasPagar", {{"Data", PtBr::toDbDate(today)},
                                {"Descricao", QStringLiteral("ALUGUEL DO GALPÃO")},
                                {"Valor", 2500.0},
                                {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                {"Pago", 0}});
    ModoAbertura = ModoNormal;
    auto* contas = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
    save(contas, "frmMoviContasPR");
    ListView* r = contas->list(Accounts::Table::Receber);
    // The second receivable row is selected and the P key is pressed on the list, which is what
    // brings up the settling window that is looked up next.
    r->setSelectedIndex(2);
    r->setFocus();
    QTest::keyClick(r, Qt::Key_P);
    auto* baixa = Forms::find(QStringLiteral("frmMoviContasPRBaixa"));
    ASSERT_NE(baixa, nullptr);
    // The second tab is chosen, the payment date and a partial amount of 100,00 are typed, and the
    // lost-focus handler is called directly so the window acts on that amount before a new due
    // date one month on is typed.
    ctl<QTabWidget>(baixa, "tabPagto")->setCurrentIndex(1);
    type(baixa, "txtDataPagto", PtBr::date(today));
    type(baixa, "txtValor", "100,00");
    qobject_cast<frmMoviContasPRBaixa*>(baixa)->txtValor_LostFocus();
    type(baixa, "txtNovaData", PtBr::date(today.addMonths(1)));
    // The settling window is grabbed at its own size, without going through save's resizing.
    baixa->grab().save(shotsDir() + "/frmMoviContasPRBaixa.png");
    {
        PdfPrintSurface pdf(shotsDir() + "/recibo-parcial.pdf");
        PrinterOutput::Capture to(pdf);
        qobject_cast<frmMoviContasPRBaixa*>(baixa)->btnOSPrint_Click();
    }
}
