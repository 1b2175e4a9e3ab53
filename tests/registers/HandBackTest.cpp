/*
 * Checks how a code chosen or inserted in a register window is handed back to the window that
 * asked for it. The outcome depends on the global ModoAbertura and, for parts, on the asker name
 * set with HandBack::setPartsAsker. Each test opens a throwaway source form, sets the mode and
 * calls pick, insert, deliver or pickClientAccount. It then checks the returned flag, whether the
 * source closed, and the receiving field's text, focus and selection. It also checks whether the
 * mode went back to ModoNormal.
 */
#include "ClientVehicleFixture.h"
#include "registers/HandBack.h"

namespace {

using HandBack::Action;
using HandBack::Register;

// Fixture whose SetUp must run before any hand-back, so the source form exists and parts have a
// default receiver.
class HandBackTest : public RegisterFixture {
  protected:
    // The source form is registered again for every test, and parts hand-backs go to frmOSAbre
    // until a test names another asker.
    void SetUp() override {
        RegisterFixture::SetUp();
        Forms::registerForm("frmRegistroTeste", []() -> Form* { return new Form(); });
        HandBack::setPartsAsker("frmOSAbre");
    }
    // Shows the source and makes it the active window, as a register is when its row is picked; a
    // successful hand-back is expected to close this form.
    Form* openSource() {
        Form* f = Forms::show("frmRegistroTeste");
        QApplication::setActiveWindow(f);
        return f;
    }
};

// One row of a table-driven case: register, action, the value written to ModoAbertura, the
// receiving form and line edit, and the expected mode afterwards.
struct Case {
    Register reg;
    Action action;
    int mode;
    const char* form;
    const char* field;
    // True only where ModoNormal is expected afterwards: every parts row and the supplier pick
    // into frmMoviEntradaPeca.
    bool resets;
};

}  // namespace

TEST_F(HandBackTest, EveryModeHandsTheCodeToItsWindowAndField) {
    const Case cases[] = {
        {Register::Clientes, Action::Pick, ModoBuscaClienteVeiculo, "frmCadaVeiculos",
         "txtCodCliente", false},
        {Register::Clientes, Action::Pick, ModoBuscaClienteOrca, "frmOSOrcaNovo", "txtCodCliente",
         false},
        {Register::Clientes, Action::Pick, ModoBuscaClienteFast, "frmCadaFast", "txtCodCliente",
         false},
        {Register::Clientes, Action::Pick, ModoBuscaClientePagto, "frmOSFormaPagto",
         "txtCodCliente", false},
        {Register::Clientes, Action::Insert, ModoNovoClienteVeiculo, "frmCadaVeiculos",
         "txtCodCliente", false},
        {Register::Clientes, Action::Insert, ModoNovoVeiculoOS, "frmCadaVeiculos", "txtCodCliente",
         false},
        {Register::Clientes, Action::Insert, ModoNovoClienteOrca, "frmOSOrcaNovo", "txtCodCliente",
         false},
        {Register::Veiculos, Action::Pick, ModoBuscaVeiculoOS, "frmOSAbre", "txtCodVeiculo", false},
        {Register::Veiculos, Action::Insert, ModoNovoVeiculoOS, "frmOSAbre", "txtCodVeiculo",
         false},
        {Register::Pecas, Action::Pick, ModoBuscaPecaOS, "frmOSAbre", "txtCodPeca", true},
        {Register::Pecas, Action::Insert, ModoNovaPecaOS, "frmOSAbre", "txtCodPeca", true},
        {Register::Pecas, Action::Pick, ModoBuscaPecaEntrada, "frmMoviEntradaPeca", "txtCodPeca",
         true},
        {Register::Pecas, Action::Insert, ModoNovaPecaEntrada, "frmMoviEntradaPeca", "txtCodPeca",
         true},
        {Register::Pecas, Action::Pick, ModoEstoquePeca, "frmMoviEstoque", "txtCodPeca", true},
        {Register::Fornecedores, Action::Pick, ModoBuscaFornecedorEntrada, "frmMoviEntradaPeca",
         "txtCodFornecedor", true},
        {Register::Fornecedores, Action::Pick, ModoRelaNotasFornecedor,
         "frmRelaSelecaoNotasEntradas", "txtCodForn", false},
        {Register::Fornecedores, Action::Pick, ModoConsultaNotasFornecedor,
         "frmRelaSelecaoNotasEntradas", "txtCodForn", false},
    };
    // Each case starts with no forms open and the close queue flushed, so a receiver left by the
    // previous case cannot pass the checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " mode " + std::to_string(c.mode));
        Forms::discardAll();
        flushClosed();
        ModoAbertura = static_cast<qint16>(c.mode);
        Form* source = openSource();
        // A pick passes the code as listed ("0057"), an insert the numeric key 57; the expected
        // text below follows the same split.
        const bool handed = c.action == Action::Pick ? HandBack::pick(c.reg, source, "0057")
                                                     : HandBack::insert(c.reg, source, 57);
        // ASSERT ends the case on a refusal, because every later check reads the receiving form.
        ASSERT_TRUE(handed);
        EXPECT_FALSE(Forms::isOpen("frmRegistroTeste"));  // the register closed
        auto* box = ctl<QLineEdit>(c.form, c.field);
        ASSERT_NE(box, nullptr);
        // A pick hands the code as listed, an insert its plain digits.
        EXPECT_EQ(box->text(), c.action == Action::Pick ? "0057" : "57");
        EXPECT_TRUE(Forms::find(c.form)->isVisible());
        EXPECT_TRUE(focused(box));
        // The whole code is selected, so typing replaces it rather than appending to it.
        EXPECT_EQ(box->selectedText(), box->text());
        // For example, the ModoBuscaPecaOS row expects ModoNormal, while the
        // ModoBuscaClienteVeiculo row gets its own value back.
        EXPECT_EQ(ModoAbertura, c.resets ? ModoNormal : c.mode);
    }
}

TEST_F(HandBackTest, ModesThatNameNoReceiverHandNothingAndKeepTheRegisterOpen) {
    const Case cases[] = {
        {Register::Clientes, Action::Pick, ModoNormal, "", "", false},
        {Register::Clientes, Action::Pick, ModoNovoClienteVeiculo, "", "", false},  // add mode
        {Register::Clientes, Action::Insert, ModoBuscaClienteVeiculo, "", "", false},
        {Register::Clientes, Action::Insert, ModoBuscaClienteFast, "", "", false},
        {Register::Veiculos, Action::Pick, ModoNovoVeiculoOS, "", "", false},
        {Register::Veiculos, Action::Insert, ModoBuscaVeiculoOS, "", "", false},
        // 19 and 38 mean other things to the parts and the client registers.
        {Register::Veiculos, Action::Pick, ModoBuscaClienteFast, "", "", false},
        {Register::Clientes, Action::Insert, ModoNovaPecaEntrada, "", "", false},
        {Register::Fornecedores, Action::Insert, ModoNovoClienteVeiculo, "", "", false},
    };
    // Forms are not discarded between these cases; each refusal leaves its source open, which the
    // checks below rely on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ModoAbertura = static_cast<qint16>(c.mode);
        Form* source = openSource();
        const bool handed = c.action == Action::Pick ? HandBack::pick(c.reg, source, "0001")
                                                     : HandBack::insert(c.reg, source, 1);
        // A refused hand-back returns false, keeps the source open and leaves ModoAbertura exactly
        // as set.
        EXPECT_FALSE(handed);
        EXPECT_TRUE(Forms::isOpen("frmRegistroTeste"));
        EXPECT_EQ(ModoAbertura, c.mode);
    }
    // StandIn::loads counts receiving windows built during the test; zero shows that every case
    // refused before loading one.
    EXPECT_EQ(StandIn::loads(), 0);  // no receiving window was loaded
}

// Parts receivers follow the asker name as well as the mode: the same parts modes go first to
// frmOSAltera, then to frmOSOrcaNovo.
TEST_F(HandBackTest, TheFourOrderAndQuoteWindowsEachReceiveTheirOwnPart) {
    HandBack::setPartsAsker("frmOSAltera");
    ModoAbertura = ModoBuscaPecaOS;
    ASSERT_TRUE(HandBack::pick(Register::Pecas, openSource(), "0003"));
    EXPECT_EQ(ctl<QLineEdit>("frmOSAltera", "txtCodPeca")->text(), "0003");
    // frmOSAbre, the SetUp default, must not be loaded once another asker is named.
    EXPECT_FALSE(Forms::isOpen("frmOSAbre"));
    EXPECT_EQ(ModoAbertura, ModoNormal);

    HandBack::setPartsAsker("frmOSOrcaNovo");
    ModoAbertura = ModoNovaPecaOS;
    ASSERT_TRUE(HandBack::insert(Register::Pecas, openSource(), 8));
    EXPECT_EQ(ctl<QLineEdit>("frmOSOrcaNovo", "txtCodPeca")->text(), "8");
    // The second hand-back leaves the first receiver's field as it was.
    EXPECT_EQ(ctl<QLineEdit>("frmOSAltera", "txtCodPeca")->text(), "0003");
}

TEST_F(HandBackTest, AReceiverThatIsNotBuiltInReceivesNothingAndNothingBreaks) {
    // An asker name with no registered form makes the pick fail instead of creating a window.
    HandBack::setPartsAsker("frmJanelaInexistente");
    ModoAbertura = ModoBuscaPecaOS;
    Form* source = openSource();
    EXPECT_FALSE(HandBack::pick(Register::Pecas, source, "0003"));
    EXPECT_TRUE(Forms::isOpen("frmRegistroTeste"));
    EXPECT_EQ(ModoAbertura, ModoBuscaPecaOS);  // nothing was handed, nothing reset
    // A receiver without the named field is refused the same way.
    EXPECT_FALSE(HandBack::deliver(source, "frmOSFormaPagto", "txtNaoExiste", "1"));
    EXPECT_TRUE(Forms::isOpen("frmRegistroTeste"));
    // No row selected: nothing handed.
    ModoAbertura = ModoBuscaVeiculoOS;
    // A null code is refused even though this mode has a receiver.
    EXPECT_FALSE(HandBack::pick(Register::Veiculos, source, QString()));
    EXPECT_TRUE(Forms::isOpen("frmRegistroTeste"));
}

// The first pick loads frmOSAbre once; the second, with it still open, reuses the same line edit.
TEST_F(HandBackTest, AnOpenReceiverIsNotLoadedAgainAndAClosedOneIsLoadedOnce) {
    ModoAbertura = ModoBuscaVeiculoOS;
    ASSERT_TRUE(HandBack::pick(Register::Veiculos, openSource(), "0001"));
    EXPECT_EQ(StandIn::loads(), 1);
    auto* box = ctl<QLineEdit>("frmOSAbre", "txtCodVeiculo");
    // Text typed into the receiver must be overwritten by the next pick, not kept.
    box->setText("digitado");
    ASSERT_TRUE(HandBack::pick(Register::Veiculos, openSource(), "0002"));
    EXPECT_EQ(StandIn::loads(), 1);
    EXPECT_EQ(ctl<QLineEdit>("frmOSAbre", "txtCodVeiculo"), box);
    EXPECT_EQ(box->text(), "0002");
}

// Unlike the other inserts, this mode writes the code without focusing the field and keeps
// ModoAbertura, yet still closes the source.
TEST_F(HandBackTest, ANewSupplierForTheEntryNoteIsWrittenWithoutTakingTheFocus) {
    ModoAbertura = ModoNovoFornecedorEntrada;
    ASSERT_TRUE(HandBack::insert(Register::Fornecedores, openSource(), 7));
    auto* box = ctl<QLineEdit>("frmMoviEntradaPeca", "txtCodFornecedor");
    EXPECT_EQ(box->text(), "7");
    EXPECT_FALSE(focused(box));
    EXPECT_EQ(ModoAbertura, ModoNovoFornecedorEntrada);
    EXPECT_FALSE(Forms::isOpen("frmRegistroTeste"));
}

TEST_F(HandBackTest, TheCreditAccountPickFillsTheThreeLabelsInOrder) {
    ModoAbertura = ModoBuscaClienteConta;
    Form* source = openSource();
    ASSERT_TRUE(HandBack::pickClientAccount(source, "0012", "(11) 2222-3333", "ANA"));
    auto* conta = dynamic_cast<StandIn*>(Forms::find("frmMoviFiadosConta"));
    ASSERT_NE(conta, nullptr);
    EXPECT_EQ(conta->triggers, QStringList({"lblCodigo", "lblFone", "lblNome"}));
    EXPECT_EQ(ctl<QLabel>("frmMoviFiadosConta", "lblCodigo")->text(), "0012");
    EXPECT_EQ(ctl<QLabel>("frmMoviFiadosConta", "lblFone")->text(), "(11) 2222-3333");
    EXPECT_EQ(ctl<QLabel>("frmMoviFiadosConta", "lblNome")->text(), "ANA");
    EXPECT_TRUE(focused(ctl<QLineEdit>("frmMoviFiadosConta", "txtData")));
    EXPECT_FALSE(Forms::isOpen("frmRegistroTeste"));
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteConta);
}
