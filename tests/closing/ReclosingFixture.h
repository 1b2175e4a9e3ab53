#pragma once
// An order closed, reopened and closed again, as the reclosing stories tell
// it: an administrator logged in and the order of the stories, 100,00 (two
// filters from stock and a 50,00 service), with the step that reopens it in
// "Altera O.S." ("O.S. em aberto" Sim), as from a window left open on it
// while it was closed.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "closing/PaymentWindowFixture.h"
#include "orders/frmOSAltera.h"
#include "support/CounterSteps.h"

class ReclosingFixture : public PaymentWindow {
  protected:
    void SetUp() override {
        PaymentWindow::SetUp();
        if (!db().hasTable("Senha")) {
            ASSERT_TRUE(CreateSenhaTable(db()));
        }
        ASSERT_TRUE(
            db().exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)"));
        CodOperador = 1;
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
    }
    void TearDown() override {
        Forms::discardAll();
        PaymentWindow::TearDown();
    }

  public:
    // Public: the story tables of the tests call it.
    void reopenOrder() {
        frmOSAltera* w = CounterSteps::alteration(os, true);
        ASSERT_NE(w, nullptr);
        CounterSteps::reopenIn(w, &boxes_);  // "Confirma Alteração" Sim
        ASSERT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(),
                  1);
    }
};
