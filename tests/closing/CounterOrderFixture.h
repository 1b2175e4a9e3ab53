#pragma once
// An order of 65,00 at the counter (a filter of 25,00 and 40,00 of service)
// closed in a booklet or on the client's account, closed again on the cash tab,
// a cash-book row changed by hand, and the money read back from the data file
// with plain SQL (the books, the open documents, the payments' rows for a
// failure's message). CounterOrder runs with no interest; CounterPlans sets it.
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>

#include "closing/CounterFixture.h"
#include "finance/frmMoviCaixa.h"
#include "support/ChequeSteps.h"

// How CounterOrderSteps::pressKeyOnLine meets a window and its questions.
struct LinePress {
    // The window brought forward first, and the row picked as the keys pick
    // it when the mouse click did not take: a window beside another may not
    // take the click on the offscreen platform.
    bool windowBeside = false;
    // Every question past the scripted answer answered Sim.
    bool yesToTheRest = false;
};

class CounterOrderSteps : public AtTheCounter {
  protected:
    // An open order of 65,00: a filter of 25,00 and 40,00 of service.
    qint64 order65() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 40, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 65 WHERE Codigo = ?", {o}));
        return o;
    }
    void yesToAll(const std::function<void()>& action) {
        boxes_.setLenient(true);
        action();
        boxes_.setLenient(false);
    }
    // "Outros": the whole order debited on the client's account.
    void closeOnAccount(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(4);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(4, {MsgResult::Yes, MsgResult::No});
    }
    // The reopened order closed again on the cash tab, every question Yes;
    // every window closed after, or the others left as they stand. The
    // closing's messages joined, and what the window asked.
    QString recloseInCash(qint64 o, QString* asked = nullptr, Windows after = Windows::Closed) {
        EXPECT_TRUE(handOver(o));
        if (asked) *asked = text("lblValor");
        tab(0);
        const int before = boxes_.count();
        yesToAll([&] { click(button("btnFechar_0")); });
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        if (after == Windows::Closed) Forms::discardAll();
        return boxes_.texts().mid(before).join(" | ");
    }
    // The order reopened, the line of `what` taken off in the alteration
    // window, and closed again on the cash tab as recloseInCash does.
    QString recloseWithout(qint64 o, const QString& what, QString* asked = nullptr,
                           Windows after = Windows::Closed) {
        reopenOrder(o);
        removeLine(o, what);
        return recloseInCash(o, asked, after);
    }
    // The same with a typed line `what` of `amount` added instead.
    QString recloseWithLine(qint64 o, const QString& what, const QString& amount,
                            QString* asked = nullptr, Windows after = Windows::Closed) {
        reopenOrder(o);
        addLine(o, what, amount);
        return recloseInCash(o, asked, after);
    }
    // ---- "Alterar/Excluir O.S.", by the keys of its item list ----

    // The window with the order's number typed into it and Enter pressed.
    frmOSAltera* loadAlteration(qint64 o) {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QString::number(o));
        QTest::keyClick(code, Qt::Key_Return);
        QCoreApplication::processEvents();
        return w;
    }
    // The row of `what` in the window's item lists (one list, or the tabs'
    // parts, services and outsourced lists), its tab brought forward; its
    // list in `list`. 0 when no list shows it.
    static int lineRowOf(frmOSAltera* w, const QString& what, ListView** list = nullptr) {
        int tab = 0;
        for (const char* name : {"Lista", "lstServicos", "lstTercerizados"}) {
            auto* l = w->findChild<ListView*>(name);
            for (int i = 1; l && i <= l->count(); ++i)
                if (l->row(i).join('|').contains(what)) {
                    if (list) *list = l;
                    if (auto* tabs = w->findChild<QTabWidget*>(); tabs && tab > 0)
                        tabs->setCurrentIndex(tab);
                    return i;
                }
            ++tab;
        }
        return 0;
    }
    // The row clicked with the mouse, as the operator picks it before a key.
    static void clickLine(ListView* l, int at) {
        const QRect r = l->visualRect(l->model()->index(at - 1, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    // `key` pressed on the row of `what`, picked with the mouse; the
    // reopening question, when asked, answered `answer`; an Insert's five
    // boxes answered `inputs` once it goes on.
    void pressKeyOnLine(frmOSAltera* w, Qt::Key key, const QString& what, MsgResult answer,
                        const QStringList& inputs = {"", "", "", "", ""}, LinePress how = {}) {
        ListView* l = ctl<ListView>(w, "Lista");
        if (how.windowBeside) w->activateWindow();
        const int at = lineRowOf(w, what, &l);
        ASSERT_GT(at, 0) << what.toStdString() << " in " << l->count() << " rows, total "
                         << ctl<QLabel>(w, "lblTotal")->text().toStdString();
        clickLine(l, at);
        if (how.windowBeside && l->selectedIndex() != at) l->setSelectedIndex(at);
        ASSERT_EQ(l->selectedIndex(), at);
        if (how.yesToTheRest) boxes_.setLenient(true);
        boxes_.answer(answer);
        if (key == Qt::Key_Insert && answer == MsgResult::Yes)
            for (const QString& s : inputs) boxes_.answerInput(s);
        QTest::keyClick(l, key);
        QCoreApplication::processEvents();
        if (how.yesToTheRest) boxes_.setLenient(false);
    }

    // ---- Relação de Cheques ----

    // "Alterar" on the cheque's row, listed from a year back, its amount
    // typed over, "Salvar": every question Sim, or each answered as the test
    // queued it. Every window closed after.
    void typeChequeOver(qint64 cheque, const QString& amount,
                        ChequeQuestions questions = ChequeQuestions::AllYes) {
        auto* f = CounterSteps::openCheques(CounterSteps::Span::AYearEitherSide);
        ASSERT_NO_FATAL_FAILURE(::typeChequeOver(f, cheque, amount, boxes_, questions));
        Forms::discardAll();
    }
    // The order's first cheque.
    qint64 chequeOf(qint64 o) {
        return sql(
            "SELECT MIN(Codigo) FROM Cheques WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
    }

    // ---- the data file, read plainly ----

    // What came in, less what the closing said to give back, plus what the
    // order's documents still ask.
    qint64 accounted(qint64 o, const QString& said) {
        return CounterSteps::accounted(db(), o, said);
    }
    // The order's Valor as stored, in cents.
    qint64 valor(qint64 o) {
        return sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o});
    }
    // The order's lines as stored, consumables left out.
    qint64 itemsOf(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(Quantidade * ValorUnit * 100)), 0) FROM OSPecas "
            "WHERE CodOS = ? AND IFNULL(PSA, '') <> 'K'",
            {o});
    }
    // Every book and document as it stands.
    QStringList everyRow() {
        QStringList all;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "ContasReceber", "Cheques",
                              "Fiados", "Pagamentos", "OrdemServico", "OSPecas", "Estoque"})
            all << QString::fromLatin1(t) + ":" << rows(t, "*");
        return all;
    }
    // The client's account owes exactly what the order's unpaid sales ask.
    void expectAccountFollowsTheSales(qint64 o) {
        EXPECT_EQ(owed(), sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE "
                              "CodOs = ? AND IFNULL(Pago, 0) = 0",
                              {o}))
            << rowsOf(o);
    }
    static qint64 givenBack(const QString& said) { return CounterSteps::givenBack(said); }
    // The order's money in the three books, from the rows of its payments.
    qint64 inBooks(qint64 o) { return CounterSteps::inBooks(db(), o); }
    // The order's money in book `b`, from the rows of its payments.
    qint64 bookOf(qint64 o, const char* b) { return CounterSteps::bookOf(db(), o, b); }
    // What the order's documents still ask: open receivables, and unpaid
    // sales on the account that have none.
    qint64 openOf(qint64 o) { return CounterSteps::openOf(db(), o); }
    qint64 receivableOf(qint64 o, const char* like) {
        return sql(QStringLiteral("SELECT MIN(Codigo) FROM ContasReceber WHERE Descricao LIKE "
                                  "'%1' AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                  "WHERE CodOs = ?)")
                       .arg(QLatin1String(like)),
                   {o});
    }
    // The order's rows for a failure's message: its payments (its cheques
    // instead when `cheques`), receivables, sales and book rows, and the
    // boxes seen.
    std::string rowsOf(qint64 o, bool cheques = false) {
        QStringList out;
        const QString ofOrder =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(o);
        if (!cheques)
            out << rows("Pagamentos", "Codigo, Tipo, ValorOS, Juros, AjusteLivros",
                        QStringLiteral("CodOs = %1").arg(o));
        out << rows("ContasReceber", "Codigo, Descricao, Valor, Pago", ofOrder);
        if (cheques) out << rows("Cheques", "Codigo, Valor, Pago", ofOrder);
        out << rows("Fiados", "Codigo, Valor, Pago", ofOrder);
        for (const char* b : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
            out << rows(b, "Codigo, Descricao, Entrada, Saida", ofOrder);
        return out.join("\n").toStdString() + "\nboxes: " +
               boxes_.texts().join(" | ").toStdString();
    }
    // The cash book window (an administrator) listing the last year, its
    // row `row` selected (clicked) in `f`.
    void selectCashRow(qint64 row, frmMoviCaixa*& f) {
        CounterSteps::selectInListing("frmMoviCaixa", row, f);
    }
    // A row of the cash book changed by hand in the cash book window (an
    // administrator): deleted ("Excluir", answered Sim), or its amount typed
    // over in "Alterar".
    void handEditCashRow(qint64 row, const QString& amount) {
        frmMoviCaixa* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(selectCashRow(row, f));
        if (amount.isEmpty()) {
            boxes_.answer(MsgResult::Yes);
            ctl<QPushButton>(f, "btnExcluir")->click();
        } else {
            ctl<QPushButton>(f, "btnAlterar")->click();
            ctl<QLineEdit>(f, "txtValor")->setText(amount);
            ctl<QPushButton>(f, "btnAlterar")->click();
        }
        ASSERT_TRUE(boxes_.allAnswered());
        Forms::discardAll();
    }
};

class CounterOrder : public CounterOrderSteps {
  protected:
    void SetUp() override {
        CounterOrderSteps::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    }
    // A booklet of `instalments`, every question of the closing answered
    // Yes but the print offer.
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_2")); });
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    // "Excluir" on the receivable's row in Contas a Receber, answered Sim.
    void deleteReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ASSERT_NO_FATAL_FAILURE(CounterSteps::selectReceivable(f, receivable, true));
        yesToAll([&] { CounterSteps::clickDelete(f); });
        Forms::discardAll();
    }
    qint64 saleOf(qint64 o) { return sql("SELECT MIN(Codigo) FROM Fiados WHERE CodOs = ?", {o}); }
    bool salePaid(qint64 sale) {
        return sql("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sale}) != 0;
    }
    qint64 newestCashRowOf(qint64 o) {
        return sql("SELECT MAX(Codigo) FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM "
                   "Pagamentos WHERE CodOs = ?)",
                   {o});
    }
};
