#pragma once
// Reclosings of an order on a new file whose documents were typed over by
// hand: the reclosing story's order put back fresh, closed on a custom plan
// (or by the test's own closing), a receivable typed over with "Alterar" in
// Contas a Receber or settled in its dialog, the order reopened, items taken
// off and closed again on what was paid before. What the data file holds is
// read back with plain SQL, in cents.
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "closing/ReclosingFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "support/OperatorSteps.h"

class TypedOnFixture : public ReclosingFixture {
  public:
    // The order back as the fixture made it (100,00: two filters and a
    // 50,00 service), open, nothing paid, with [Config] `setting` at `value`.
    void freshOrder(const char* setting, const char* value) {
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, "
                      "DataOut = NULL, DataPagto = NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(WriteIni("Config", setting, value));
        Forms::discardAll();
        boxes_.clear();
    }
    // The custom tab closed with 4,00 off: 50,00 on the client's account
    // (row 01, the closing's first payment, which carries the discount) and
    // a post-dated cheque of 46,00 (row 02). Discounts of 4% must be allowed.
    void closeCustomPlan() {
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), "4");
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, const QDate& d, const char* v, int doc) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(d));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", QDate::currentDate().addDays(20), "50", 1);
        add("2", QDate::currentDate().addDays(40), "46", 2);
        ASSERT_EQ(text("lblSaldo_5"), "0,00");
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        boxes_.answerInput("BRADESCO").answerInput("555").answerInput("CH-9");
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 5000);
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Cheques"), 4600);
    }
    // The receivable of the custom plan's on-credit row.
    qint64 onCredit() {
        return code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'O.S. PENDENTE%'");
    }

    frmMoviContasPR* accounts() { return CounterSteps::openAccounts(); }
    // "Alterar" on the receivable's row, its amount typed over, "Alterar"
    // again to save.
    void typeOver(qint64 receivable, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ASSERT_NO_FATAL_FAILURE(CounterSteps::selectReceivable(f, receivable, false));
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_TRUE(f->isAltering());
        auto* valor = ctl<QLineEdit>(f, "txtValor");
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, amount);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_FALSE(f->isAltering()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // The receivable settled in the dialog into the cash book: in full, or
    // in part with `part` cents, its remainder due in a month.
    void settle(qint64 receivable, qint64 part = 0) {
        frmMoviContasPR* f = accounts();
        auto* d = CounterSteps::pressOnReceivable(f, receivable);
        ASSERT_NE(d, nullptr);
        const QDate today = QDate::currentDate();
        CounterSteps::fillSettling(d, {.day = today,
                                       .part = part > 0 ? std::optional(PtBr::formatUnits(part, 2)) : std::nullopt,
                                       .remainderDue = today.addMonths(1),
                                       .intoBook = true});
        CounterSteps::saveSettling(d, false);
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        f->unload();
    }
    // Items taken off the reopened order: its 50,00 service, and one of its
    // two filters when `filterToo` (the order then charges 25,00).
    void takeOff(bool filterToo) {
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        if (filterToo) {
            ASSERT_TRUE(db().exec(
                "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {filterToo ? 25.0 : 50.0, os}));
    }
    // The reopened order closed on the cash tab with nothing left to pay;
    // the message it gives.
    QString closeOnEarlierPayments() {
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        return boxes_.count() ? boxes_.last().text : QString();
    }

    // ---- what the data file holds ----
    qint64 cents(const char* sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(QString::fromUtf8(sql), p).toDouble());
    }
    qint64 code(const char* sql) { return db().scalar(QString::fromUtf8(sql)).toLongLong(); }
    // What the client paid, in the three books.
    qint64 books() {
        qint64 sum = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            sum += PtBr::toCents(db().scalar(QStringLiteral("SELECT IFNULL(SUM(IFNULL(Entrada, 0) "
                                                            "- IFNULL(Saida, 0)), 0) FROM ") +
                                             t)
                                     .toDouble());
        return sum;
    }
    // What is still asked of the client in Contas a Receber; without the
    // receivables that stand for post-dated cheques unless `cheques`.
    qint64 openReceivables(bool cheques) {
        return cents(cheques ? "SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                               "IFNULL(Pago, 0) = 0"
                             : "SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                               "IFNULL(Pago, 0) = 0 AND Descricao NOT LIKE 'CHEQUE%'");
    }
};
