/*
 * Checks the order cost calculator two ways: through the alteration window's calculate button on a
 * window that is loaded but not shown, and through CostCalc::calculate on an input built by hand.
 * The fixture opens workshop 1 and writes one client, car, part and open order holding two of that
 * part, so both routes read the same data file. Labour is hours times the hourly rate and parts
 * are cost times quantity. Admin expenses apply to that sum, profit to the result, and ISS and
 * Simples each to the total after profit. A refused rate must end the click at one exclamation box
 * and leave the results empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "OrderWindowFixture.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/CostCalc.h"
#include "orders/frmOSAltera.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

class CostCalcFixture : public OrderWindowFixture {
  protected:
    // The part costs 10,00 and sells at 25,00. The order's value of 50,00 is two at the sale
    // price, while the calculation must use the cost. A fatal failure in opening the workshop
    // stops SetUp here.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWorkshop("1"));
        Forms::registerForm(QStringLiteral("frmOSAltera"), [] { return new frmOSAltera; });
        Database& db = BancoDados();
        const qint64 cli = db.insert("Clientes", {{"Nome", "ANA"}});
        const qint64 vei = db.insert("Veiculos", {{"CodCliente", cli}, {"MarcaModelo", "GOL"}});
        filtro = db.insert("Pecas", {{"Nome", "FILTRO"},
                                     {"PS", "P"},
                                     {"UM", 0},
                                     {"ValorCusto", 10.0},
                                     {"ValorVenda", 25.0}});
        os =
            db.insert("OrdemServico",
                      {{"CodCliente", cli}, {"CodVeiculo", vei}, {"EmAberto", 1}, {"Valor", 50.0}});
        db.insert("OSPecas", {{"CodOS", os},
                              {"CodPeca", filtro},
                              {"Quantidade", 2.0},
                              {"Descricao", "FILTRO"},
                              {"ValorUnit", 25.0},
                              {"PSA", "P"}});
    }
    // Reads a label if one has that name, else a line edit; the name must belong to one of the
    // two, as findChild returns null otherwise.
    QString text(QWidget* w, const char* name) {
        if (auto* l = w->findChild<QLabel*>(name)) return l->text();
        return w->findChild<QLineEdit*>(name)->text();
    }
    // Sets the text directly, so no key or lost-focus handler of the box runs.
    void set(QWidget* w, const char* name, const QString& t) {
        w->findChild<QLineEdit*>(name)->setText(t);
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    // Record keys of the part and the order written in SetUp.
    qint64 filtro = 0, os = 0;
};

using CostCalculator = CostCalcFixture;

TEST_F(CostCalculator, WorkedExampleOnTheAlterationWindow) {
    auto* w = Forms::get<frmOSAltera>();
    // Its tab cannot be brought forward; its defaults are set all the same.
    EXPECT_FALSE(w->findChild<QTabWidget*>("tabItems")->isTabEnabled(4));
    EXPECT_EQ(text(w, "txtHorasTrabalhadas"), "1");
    EXPECT_EQ(text(w, "lblValorMO"), "18,60");
    EXPECT_EQ(text(w, "txtPDespesa"), "18");
    EXPECT_EQ(text(w, "txtPTaxaLucro"), "60");
    EXPECT_EQ(text(w, "txtPISS"), "00");
    EXPECT_EQ(text(w, "txtPSimples"), "00");

    Forms::control<QLineEdit>("frmOSAltera", "txtCodOS")->setText(QString::number(os));
    // The subtotal label is still 0,00, so it adds nothing to the total traced below.
    EXPECT_EQ(text(w, "lblTotalT"), "0,00");
    // Traced: labour is 1 × 18,60 = 18,60 and parts are 2 × 10,00 = 20,00 from the order's item.
    // Admin at 18% of 38,60 is 6,948, shown 6,95. Profit at 60% of 45,55 is 27,33. With no ISS or
    // Simples the total is 45,55 + 27,33 = 72,88.
    w->btnCalcular_Click();
    EXPECT_EQ(text(w, "lblTotalMO"), "18,60");
    EXPECT_EQ(text(w, "txtCustoPecas"), "20,00");  // cost price, not the sale value
    EXPECT_EQ(text(w, "lblDespesasAdmin"), "6,95");
    EXPECT_EQ(text(w, "lblLucro"), "27,33");
    EXPECT_EQ(text(w, "lblISS"), "0,00");
    EXPECT_EQ(text(w, "lblSimples"), "0,00");
    EXPECT_EQ(text(w, "lblCustoTotal"), "72,88");

    set(w, "txtPISS", "5");
    set(w, "txtPSimples", "6");
    // ISS and Simples both take 72,88, the total after profit. 5% gives 3,644, shown 3,64, and 6%
    // gives 4,3728, shown 4,37, so the total is 72,88 + 3,64 + 4,37 = 80,89.
    w->btnCalcular_Click();
    EXPECT_EQ(text(w, "lblISS"), "3,64");
    EXPECT_EQ(text(w, "lblSimples"), "4,37");
    EXPECT_EQ(text(w, "lblCustoTotal"), "80,89");
    // Valid rates raise no box at all.
    EXPECT_EQ(boxes_.count(), 0);
}

TEST_F(CostCalculator, RunningTotalsAndEdgeCases) {
    Database& db = BancoDados();
    CostCalc::Input e;
    // Only the row of kind P counts. The same part as kind S and the typed A row add nothing, so
    // the steps match the window's example, starting at 18,60 + 20,00 = 38,6. Steps are written
    // without trailing zeros.
    e.rows = {
        {PtBr::code(filtro), "P", "02"}, {"0000", "A", "01"}, {PtBr::code(filtro), "S", "05"}};
    CostCalc::Result r = CostCalc::calculate(db, e);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.steps, QStringList({"38,6", "45,55", "72,88", "72,88"}));

    // A typed cost stays as typed and counts as typed; the third subtotal enters.
    e.custoPecas = "150";
    // 18,60 labour + 150 typed cost + 1.000,00 subtotal gives 1168,6.
    e.subtotalT = "1.000,00";
    r = CostCalc::calculate(db, e);
    EXPECT_EQ(r.custoPecas, "150");
    EXPECT_EQ(r.steps.front(), "1168,6");

    // No part row: the worked-out cost is 0,00. Hours with a fraction.
    e = CostCalc::Input();
    // 2,5 hours × 18,60 gives 46,50.
    e.horas = "2,5";
    r = CostCalc::calculate(db, e);
    EXPECT_EQ(r.custoPecas, "0,00");
    EXPECT_EQ(r.totalMO, "46,50");

    // A part that is no longer registered counts nothing; an empty rate label
    // (after the window was cleared) counts as nothing.
    e = CostCalc::Input();
    e.rows = {{"9999", "P", "3"}};
    e.valorHora = "";
    r = CostCalc::calculate(db, e);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.custoPecas, "0,00");
    // An empty rate with the default hour gives zero labour, and with no counted part every step
    // is zero, written as 0.
    EXPECT_EQ(r.total, "0");

    // totalText takes cents: 10000 is 100 with no decimals, 3860 drops its trailing zero, and 5
    // keeps its leading 0.
    EXPECT_EQ(CostCalc::totalText(10000), "100");
    EXPECT_EQ(CostCalc::totalText(3860), "38,6");
    EXPECT_EQ(CostCalc::totalText(5), "0,05");
}

TEST_F(CostCalculator, ARefusedRateStopsAtItsOwnMessageAndKeepsTheFocus) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"txtPDespesa", "", "Taxa de Despesas Administrativas Inválida"},
        {"txtPTaxaLucro", "ABC", "Taxa de Lucro Inválida"},
        {"txtPISS", "-1", "Taxa de ISS Inválida"},
        {"txtPSimples", "X", "Taxa de Simples Inválida"},
        {"txtHorasTrabalhadas", "", "Horas Trabalhadas Inválida"},
    };
    // Each case gets a fresh window with default rates because the window is discarded at the end
    // of the loop. Every rate before the refused field therefore holds a valid default.
    for (const Case& c : cases) {
        auto* w = Forms::show<frmOSAltera>();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        set(w, c.field, c.value);
        // A later box holding letters too: the first refusal ends the click.
        if (QString(c.field) != "txtHorasTrabalhadas") set(w, "txtHorasTrabalhadas", "ZZ");
        // Focus is placed away from the refused box, and the refusal must not move it.
        auto* focus = w->findChild<QLineEdit*>("txtCodOS");
        focus->setFocus();
        // The answer is queued before the click, because the box appears during it.
        boxes_.answer(MsgResult::OK);
        w->btnCalcular_Click();
        ASSERT_EQ(boxes_.count(), 1) << c.field;
        EXPECT_EQ(boxes_.last().text, c.message);
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        // Both results stay empty, because the refusal comes before anything is written.
        EXPECT_EQ(text(w, "lblCustoTotal"), "");
        EXPECT_EQ(text(w, "lblTotalMO"), "");
        EXPECT_EQ(QApplication::focusWidget(), focus);
        boxes_.clear();
        Forms::discardAll();
    }
}

}  // namespace
