// The order windows with the real registers behind their find and add buttons:
// a vehicle added for a new order whose owner is added on the way, and a part
// picked for the alteration window rather than for the opening window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/frmOSAbre.h"
#include "orders/frmOSAltera.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/HandBack.h"
#include "registers/frmCadaCliente.h"
#include "registers/frmCadaPecas.h"
#include "registers/frmCadaVeiculos.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// Each test gets a new data file in a temporary program folder, the one-list layout, and the real
// order and register windows.
class RegisterChain : public ::testing::Test {
  protected:
    void SetUp() override {
        // Windows left by an earlier test are discarded and their closing is processed before the
        // new data file is opened, so none of them still holds the old one.
        Forms::discardAll();
        flushClosed();
        ASSERT_TRUE(openNewDataFile(home, QStringLiteral("Oficina Teste")));
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
        ASSERT_TRUE(WriteIni("Config", "PreencheCadastroAutomatico", "S"));
        // The real windows, whatever stand-ins other test files registered.
        Forms::registerForm("frmOSAbre", [] { return new frmOSAbre; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        Forms::registerForm("frmCadaVeiculos", [] { return new frmCadaVeiculos; });
        Forms::registerForm("frmCadaCliente", [] { return new frmCadaCliente; });
        Forms::registerForm("frmCadaPecas", [] { return new frmCadaPecas; });
    }
    void TearDown() override {
        Forms::discardAll();
        flushClosed();
        resetProgramValues();
    }
    // Returns null when the form is not open or has no child of that name and type. Callers assert
    // on it or use it directly.
    template <class T = QLineEdit>
    static T* ctl(const QString& form, const QString& name) {
        Form* f = Forms::find(form);
        return f ? f->findChild<T*>(name) : nullptr;
    }
    static void click(const QString& form, const QString& button) {
        auto* b = ctl<QPushButton>(form, button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        // A real mouse click, so the button's clicked handler runs just as it would for the
        // operator.
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The operator leaves the field with Enter, so its lost-focus handler runs.
    static void leave(QWidget* field) {
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The folder the fresh data file is created in for this test.
    TempProgramFolder home;
    // Each dialog the windows raise takes the next queued answer, which is why answers are queued
    // before the click that raises them.
    ScriptedDialogs boxes;
};

TEST_F(RegisterChain, AVehicleAddedForANewOrderWithANewOwnerReachesTheOrder) {
    ModoAbertura = ModoNormal;
    ASSERT_NE(Forms::show<frmOSAbre>(), nullptr);

    // Adding a vehicle from the opening window must open the vehicle register in the
    // new-vehicle-for-an-order mode.
    click("frmOSAbre", "btnVeiculoAdd");
    ASSERT_TRUE(Forms::isOpen("frmCadaVeiculos"));
    EXPECT_EQ(ModoAbertura, ModoNovoVeiculoOS);

    click("frmCadaVeiculos", "btnClienteAdd");
    ASSERT_TRUE(Forms::isOpen("frmCadaCliente"));
    EXPECT_EQ(ModoAbertura, ModoNovoVeiculoOS);  // asking for an owner keeps the order's mode
    ctl("frmCadaCliente", "txtNome")->setText("MARIA DAS DORES");
    ctl("frmCadaCliente", "txtEndereco")->setText("RUA DO SOL");
    ctl("frmCadaCliente", "txtNumero")->setText("45");
    // The Yes is queued first because the click raises the confirmation itself.
    boxes.answer(MsgResult::Yes);
    click("frmCadaCliente", "btnIncluir");
    // Closed windows are processed so that isOpen reflects the register's own unload.
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    const qint64 client = BancoDados()
                              .scalar("SELECT Codigo FROM Clientes WHERE Nome = 'MARIA DAS DORES'")
                              .toLongLong();
    ASSERT_GT(client, 0);
    auto* codCliente = ctl("frmCadaVeiculos", "txtCodCliente");
    ASSERT_NE(codCliente, nullptr);
    // The new owner's code is handed back to the vehicle window as a plain number. Leaving the
    // field then shows it in the PtBr::code form.
    EXPECT_EQ(codCliente->text(), QString::number(client));
    EXPECT_EQ(ModoAbertura, ModoNovoVeiculoOS);

    leave(codCliente);
    EXPECT_EQ(codCliente->text(), PtBr::code(client));
    ctl<QComboBox>("frmCadaVeiculos", "cboMarca")->setCurrentText("FIAT PALIO");
    ctl("frmCadaVeiculos", "txtPlaca")->setText("PEX2024");
    boxes.answer(MsgResult::Yes);
    click("frmCadaVeiculos", "btnIncluir");
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaVeiculos"));
    const qint64 vehicle =
        BancoDados().scalar("SELECT Codigo FROM Veiculos WHERE Placas = 'PEX2024'").toLongLong();
    ASSERT_GT(vehicle, 0);
    // The vehicle row must carry the owner added along the way.
    EXPECT_EQ(BancoDados()
                  .scalar("SELECT CodCliente FROM Veiculos WHERE Codigo = ?", {vehicle})
                  .toLongLong(),
              client);

    auto* codVeiculo = ctl("frmOSAbre", "txtCodVeiculo");
    ASSERT_NE(codVeiculo, nullptr);
    // The vehicle's code reaches the opening window. Leaving the field fills in the owner's name
    // and the vehicle's make.
    EXPECT_EQ(codVeiculo->text(), QString::number(vehicle));
    leave(codVeiculo);
    EXPECT_EQ(ctl<QLabel>("frmOSAbre", "lblNome")->text(), "MARIA DAS DORES");
    EXPECT_EQ(ctl<QLabel>("frmOSAbre", "lblMarca")->text(), "FIAT PALIO");
    // Only the client and vehicle confirmations were raised.
    EXPECT_EQ(boxes.count(), 2);  // the two confirmations, nothing else
}

TEST_F(RegisterChain, APartPickedFromTheAlterationWindowGoesBackToIt) {
    BancoDados().insert("Pecas", {{"Nome", "FILTRO DE AR"},
                                  {"MarcaModelo", "GERAL"},
                                  {"PS", "P"},
                                  {"UM", 0},
                                  {"ValorVenda", 30},
                                  {"ControlaEstoque", 0}});
    // The opening window asked last.
    HandBack::setPartsAsker("frmOSAbre");
    ModoAbertura = ModoNormal;
    ASSERT_NE(Forms::show<frmOSAltera>(), nullptr);

    for (const char* button : {"btnPecaFind", "btnPecaAdd"}) {
        SCOPED_TRACE(button);
        HandBack::setPartsAsker("frmOSAbre");
        click("frmOSAltera", button);
        EXPECT_EQ(HandBack::partsAsker(), "frmOSAltera");
        EXPECT_TRUE(Forms::isOpen("frmCadaPecas"));
        // The parts register is unloaded and flushed before the next button, so each button opens
        // it afresh.
        if (Form* p = Forms::find("frmCadaPecas")) p->unload();
        flushClosed();
    }

    click("frmOSAltera", "btnPecaFind");
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaOS);
    auto* lista = ctl<ListView>("frmCadaPecas", "Lista");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 1);
    lista->setSelectedIndex(1);
    // The double-click handler is called directly on the selected row. It hands the part back to
    // whichever window was recorded as the asker.
    qobject_cast<frmCadaPecas*>(Forms::find("frmCadaPecas"))->Lista_DblClick();
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaPecas"));
    // The picked part's code arrives in the alteration window, in its formatted four-digit form.
    EXPECT_EQ(ctl("frmOSAltera", "txtCodPeca")->text(), "0001");
    // The opening window was never opened by the hand-back, and the mode is back to normal once
    // the pick is done.
    EXPECT_FALSE(Forms::isOpen("frmOSAbre"));
    EXPECT_EQ(ModoAbertura, ModoNormal);
}

}  // namespace
