/*
 * Tests for the quick client-and-vehicle register, which the order window opens with the plate it
 * could not find. Each test drives the form's widgets and queues message-box answers with
 * boxes.answer before the action that raises the box. It then checks the Clientes and Veiculos
 * rows, the message texts and which widget holds focus. SetUp opens the order window first, so a
 * successful save can hand the new vehicle code back to it.
 */
#include <QComboBox>
#include <QPushButton>

#include "ClientVehicleFixture.h"
#include "platform/ListView.h"
#include "registers/frmCadaFast.h"

namespace {

class QuickRegistration : public RegisterFixture {
  protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        // The order window hands over the plate it could not find.
        ctl<QLineEdit>("frmOSAbre", "txtCodVeiculo");
        // The order window must be open, because the first two tests expect a save to put the
        // vehicle code into its txtCodVeiculo and focus it.
        Forms::show("frmOSAbre");
        // The plate is set before the quick form is shown, so the form opens with that plate
        // already filled in.
        Forms::control<QLineEdit>("frmCadaFast", "txtPlaca")->setText("XYZ9876");
        form = Forms::show("frmCadaFast");
        // Key clicks and focus checks need this form to be the active window; the find-button test
        // activates it again after the client list has closed.
        QApplication::setActiveWindow(form);
    }
    QLineEdit* w(const QString& name) { return ctl<QLineEdit>("frmCadaFast", name); }
    QComboBox* combo(const QString& name) { return ctl<QComboBox>("frmCadaFast", name); }
    void click(const QString& b) {
        QTest::mouseClick(ctl<QPushButton>("frmCadaFast", b), Qt::LeftButton);
    }
    // The tests rely on leaving the field: exit handlers reformat values (CEP 01310100 becomes
    // 01.310-100) and run the code, name and plate lookups.
    void typeAndLeave(const QString& field, const QString& text) {
        ::typeAndLeave(w(field), text);
    }
    Form* form = nullptr;
};

}  // namespace

TEST_F(QuickRegistration, ANewClientAndItsVehicleAreStoredAndTheVehicleGoesToTheOrder) {
    EXPECT_EQ(form->windowTitle(), "Oficina Teste - [Cadastro Rápido]");
    EXPECT_EQ(combo("cboEstado")->currentText(), "SP");
    EXPECT_EQ(combo("cboEstado")->count(), 27);
    typeAndLeave("txtNome", "maria joão");
    typeAndLeave("txtFone1", "1133334444");
    typeAndLeave("txtCEP", "01310100");
    EXPECT_EQ(w("txtCEP")->text(), "01.310-100");
    w("txtNumero")->setText("15");
    combo("cboEstado")->setCurrentText("PE");
    combo("cboMarca")->setEditText("VW GOL");
    // The Yes answer is queued for the "Confirma a Inclusão" question that btnIncluir raises.
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma a Inclusão"}));

    // The column order matters: indices 6 to 10 are the fields this form leaves unset, and the
    // loop below expects them to be NULL.
    const auto c = db().rows(
        "SELECT Nome, Fone1, CEP, Numero, Estado, DataCadastro, "
        "PontoReferencia, Fone2, RG, CPF, LimiteCredito FROM Clientes");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0][0].toString(), "MARIA JOÃO");
    EXPECT_EQ(c[0][1].toString(), "(11) 3333-4444");
    EXPECT_EQ(c[0][2].toString(), "01.310-100");
    EXPECT_EQ(c[0][3].toInt(), 15);
    EXPECT_EQ(c[0][4].toString(), "PE");
    // DataCadastro holds today's date at midnight, not the current time.
    EXPECT_EQ(c[0][5].toString(), QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
    for (int i = 6; i <= 10; ++i) EXPECT_TRUE(c[0][i].isNull()) << i;
    const auto v =
        db().rows("SELECT Codigo, CodCliente, MarcaModelo, Placas, Chassi FROM Veiculos");
    ASSERT_EQ(v.size(), 1u);
    // The vehicle points at client 1, the only row written into the empty Clientes table.
    EXPECT_EQ(v[0][1].toInt(), 1);
    EXPECT_EQ(v[0][2].toString(), "VW GOL");
    EXPECT_EQ(v[0][3].toString(), "XYZ9876");
    EXPECT_TRUE(v[0][4].isNull());

    EXPECT_FALSE(Forms::isOpen("frmCadaFast"));
    QLineEdit* code = ctl<QLineEdit>("frmOSAbre", "txtCodVeiculo");
    // The order window receives the new vehicle's Codigo, as text.
    EXPECT_EQ(code->text(), v[0][0].toString());
    EXPECT_TRUE(focused(code));
}

TEST_F(QuickRegistration, AClientChosenByCodeGetsOnlyTheVehicle) {
    addClient("ANA");
    typeAndLeave("txtCodCliente", "1");
    // A client found by code has the code redisplayed padded to four digits, so 1 shows as 0001.
    EXPECT_EQ(w("txtCodCliente")->text(), "0001");
    EXPECT_EQ(w("txtNome")->text(), "ANA");
    EXPECT_EQ(w("txtFone1")->text(), "(11) 2222-3333");
    // After a client is found, focus skips the client fields and goes to the brand combo.
    EXPECT_TRUE(focused(combo("cboMarca")));
    w("txtEndereco")->setText("MUDADO AQUI");  // not saved with a code given
    combo("cboMarca")->setEditText("FIAT UNO");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(count("Clientes"), 1);
    // With a client code given, the edited address is not written back, so the stored address
    // stays RUA A.
    EXPECT_EQ(db().scalar("SELECT Endereco FROM Clientes").toString(), "RUA A");
    EXPECT_EQ(db().scalar("SELECT CodCliente FROM Veiculos").toInt(), 1);
    EXPECT_EQ(ctl<QLineEdit>("frmOSAbre", "txtCodVeiculo")->text(), "1");
}

TEST_F(QuickRegistration, AnUnknownOrEmptyCodeClearsTheClientFields) {
    addClient("ANA");
    w("txtNome")->setText("DIGITADO");
    combo("cboEstado")->setCurrentText("RJ");
    // The OK answer is queued for the not-found message.
    boxes.answer(MsgResult::OK);
    typeAndLeave("txtCodCliente", "99");
    EXPECT_EQ(boxes.last().text, "Código do Cliente não localizado");
    EXPECT_EQ(w("txtCodCliente")->text(), "");
    EXPECT_EQ(w("txtNome")->text(), "");
    // Clearing restores the default state SP, not just blank text.
    EXPECT_EQ(combo("cboEstado")->currentText(), "SP");
    EXPECT_TRUE(focused(w("txtCodCliente")));
    w("txtNome")->setText("OUTRO");
    QTest::keyClick(w("txtCodCliente"), Qt::Key_Return);  // empty: clears again
    EXPECT_EQ(w("txtNome")->text(), "");
}

TEST_F(QuickRegistration, RefusalsAndWarningsWriteNothingOrOnlyWarn) {
    addClient("ANA");
    addVehicle(1, "GOL", "ABC1234");
    combo("cboMarca")->setEditText("VW GOL");
    // No name has been typed yet, so the click is refused with "Nome Inválido" and focus goes to
    // txtNome.
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    EXPECT_EQ(boxes.last().text, "Nome Inválido");
    EXPECT_TRUE(focused(w("txtNome")));
    boxes.answer(MsgResult::OK);
    typeAndLeave("txtNome", "ana");
    // Leaving a name that already exists, regardless of case, only warns.
    EXPECT_EQ(boxes.last().text, "Nome de Cliente Já Cadastrado");
    combo("cboMarca")->setEditText("");
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    EXPECT_EQ(boxes.last().text, "Marca/Modelo Inválido");
    combo("cboMarca")->setEditText("VW GOL");
    w("txtNumero")->setText("40000");
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    // A house number of 40000 is refused and focus moves to txtNumero.
    EXPECT_EQ(boxes.last().text, "Número do Endereço Inválido");
    EXPECT_TRUE(focused(w("txtNumero")));
    boxes.answer(MsgResult::OK);
    typeAndLeave("txtPlaca", "ABC1234");
    EXPECT_EQ(boxes.last().text, "Placa já cadastrada");
    EXPECT_TRUE(focused(w("txtPlaca")));
    EXPECT_EQ(count("Clientes"), 1);
    EXPECT_EQ(count("Veiculos"), 1);
    // The warnings never block: a second ANA with a second ABC1234 is saved.
    w("txtNumero")->clear();
    // Earlier texts are cleared so that texts() lists only what the next click raises.
    boxes.clear();
    // Answers are used in order: OK for the plate warning, raised again as focus leaves the plate,
    // then Yes for the confirmation.
    boxes.answer(MsgResult::OK).answer(MsgResult::Yes);  // leaving the plate warns again
    click("btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Placa já cadastrada", "Confirma a Inclusão"}));
    EXPECT_EQ(count("Clientes"), 2);
    EXPECT_EQ(count("Veiculos"), 2);
}

TEST_F(QuickRegistration, TheClientFindButtonPicksAClientIntoTheCodeField) {
    addClient("ANA");
    addClient("BIA");
    // The setting is written before the find button opens the client window.
    WriteIni("Config", "PreencheCadastroAutomatico", "S");
    click("btnClienteFind");
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteFast);
    auto* lista = ctl<ListView>("frmCadaCliente", "Lista");
    ASSERT_NE(lista, nullptr);
    // Row index 2 is expected to give code 0002, the second client, BIA.
    lista->setSelectedIndex(2);
    emit lista->itemActivated(2);
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    EXPECT_EQ(w("txtCodCliente")->text(), "0002");
    EXPECT_TRUE(focused(w("txtCodCliente")));
    // The opening mode stays set after the pick.
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteFast);
    QApplication::setActiveWindow(form);
    QTest::keyClick(w("txtCodCliente"), Qt::Key_Return);
    EXPECT_EQ(w("txtNome")->text(), "BIA");
}

// The order window hands over a plate as the operator typed it there; the
// typing limit of the field binds only what is typed here.
TEST_F(QuickRegistration, AHandedOverPlateLongerThanTheTypingLimitIsStoredWhole) {
    // setText is not limited the way typing is, so the handed-over eight characters stay.
    Forms::control<QLineEdit>("frmCadaFast", "txtPlaca")->setText("ABC-1234");
    EXPECT_EQ(w("txtPlaca")->text(), "ABC-1234");
    typeAndLeave("txtNome", "ana");
    combo("cboMarca")->setEditText("FIAT UNO");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    const auto v = db().rows("SELECT Placas FROM Veiculos");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0][0].toString(), "ABC-1234");
}

TEST_F(QuickRegistration, TypingIntoThePlateStopsAtSevenCharacters) {
    w("txtPlaca")->clear();
    w("txtPlaca")->setFocus();
    typeText(w("txtPlaca"), "ABC12345");
    // The eighth typed character is dropped.
    EXPECT_EQ(w("txtPlaca")->text(), "ABC1234");
}

// Eleven-digit mobile numbers are kept whole, from the typing to the data file.
TEST_F(QuickRegistration, AnElevenDigitMobileNumberIsStoredWhole) {
    typeAndLeave("txtNome", "ana");
    typeAndLeave("txtCelular", "11987654321");
    // The eleven digits are masked with a five-digit first part.
    EXPECT_EQ(w("txtCelular")->text(), "(11) 98765-4321");
    combo("cboMarca")->setEditText("FIAT UNO");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    const auto c = db().rows("SELECT Celular FROM Clientes");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0][0].toString(), "(11) 98765-4321");
}

// The model-year mask adds a slash after four digits: a year typed alone is
// stored as its four digits, a year with its model year whole, anything
// between is refused with the field's message and nothing is written.
TEST_F(QuickRegistration, AYearIsStoredAsDigitsAndAModelYearWholeOrRefused) {
    typeAndLeave("txtNome", "ana");
    combo("cboMarca")->setEditText("VW GOL");
    // Six digits and two digits both fall between the two forms the mask accepts.
    for (const char* partial : {"201020", "20"}) {
        SCOPED_TRACE(partial);
        typeAndLeave("txtAno", partial);
        boxes.answer(MsgResult::OK);
        click("btnIncluir");
        EXPECT_EQ(boxes.last().text, "Ano/Modelo Inválido");
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(focused(w("txtAno")));
        // The whole text is selected, so the next typing replaces it.
        EXPECT_EQ(w("txtAno")->selectedText(), w("txtAno")->text());
        EXPECT_EQ(count("Clientes"), 0);
        EXPECT_EQ(count("Veiculos"), 0);
    }
    typeAndLeave("txtAno", "2010");
    // The mask shows the slash after four digits, but the stored value below drops it.
    EXPECT_EQ(w("txtAno")->text(), "2010/");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(db().scalar("SELECT Ano FROM Veiculos").toString(), "2010");
}
