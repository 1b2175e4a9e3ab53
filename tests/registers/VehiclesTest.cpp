/*
 * Exercises the vehicle register frmCadaVeiculos in its menu, find and add-for-order modes. The
 * fixture writes PreencheCadastroAutomatico before each opening. Its w and click take an optional
 * window name, so the same helpers reach frmOSAbre and frmCadaCliente when the register hands a
 * code to them. Tests queue answers on boxes before the click that raises a box, then check box
 * texts, focus, stored rows and the global ModoAbertura. That global is both read when a window
 * opens and changed by the tests themselves.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ClientVehicleFixture.h"
#include "platform/ListView.h"
#include "registers/Vehicles.h"
#include "registers/frmCadaVeiculos.h"

namespace {

class VehicleRegister : public RegisterFixture {
  protected:
    Form* open(int mode) {
        WriteIni("Config", "PreencheCadastroAutomatico", "S");
        return openRegister<Form>("frmCadaVeiculos", mode);
    }
    template <class T = QLineEdit>
    T* w(const QString& name, const QString& form = "frmCadaVeiculos") {
        return ctl<T>(form, name);
    }
    ListView* lista() { return w<ListView>("Lista"); }
    void click(const QString& b, const QString& form = "frmCadaVeiculos") {
        QTest::mouseClick(w<QPushButton>(b, form), Qt::LeftButton);
    }
    // This member hides the global typeAndLeave, so the :: prefix is needed to reach it after
    // resolving the field by name.
    void typeAndLeave(const QString& field, const QString& text,
                      const QString& form = "frmCadaVeiculos") {
        ::typeAndLeave(w(field, form), text);
    }
    void setMarca(const QString& t) { w<QComboBox>("cboMarca")->setEditText(t); }
};

}  // namespace

TEST_F(VehicleRegister, OpeningModesAndTheListByMakeThenOwner) {
    const qint64 ana = addClient("ANA");
    const qint64 bia = addClient("BIA");
    addVehicle(bia, "VW GOL", "BBB1111");
    addVehicle(ana, "VW GOL", "AAA1111");
    addVehicle(ana, "FIAT UNO", "CCC1111");
    // Owner 999 was never added, so this vehicle has no client row and the list count stays at 3.
    addVehicle(999, "SEM DONO", "ZZZ9999");  // its owner is gone: never listed
    struct {
        int mode;
        const char* caption;
        const char* focus;
    } cases[] = {{ModoNormal, " - [Cadastro de Veículos]", nullptr},
                 {ModoBuscaVeiculoOS, " - [Consulta Código de Veículos]", "txtTexto"},
                 {ModoNovoVeiculoOS, " - [Incluir Veículo]", "txtCodCliente"}};
    // Each mode has its own caption. Only the two non-menu modes have a field that must have
    // focus, and the menu case's nullptr skips that check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Forms::discardAll();
        flushClosed();
        Form* f = open(c.mode);
        EXPECT_EQ(f->windowTitle(), QString("Oficina Teste") + c.caption);
        if (c.focus) {
            EXPECT_TRUE(focused(w<QWidget>(c.focus)));
        }
        EXPECT_EQ(w<QComboBox>("cboPesquisa")->currentText(), "Nome do Cliente");
        ASSERT_EQ(lista()->count(), 3);
        // The list is ordered by make and then by owner, so FIAT UNO (ANA) comes first, then VW
        // GOL for ANA, then VW GOL for BIA.
        EXPECT_EQ(lista()->text(1, 2), "FIAT UNO");
        EXPECT_EQ(lista()->text(2, 1), "ANA");
        EXPECT_EQ(lista()->text(3, 1), "BIA");
    }
}

TEST_F(VehicleRegister, TheOwnerCodeIsResolvedAndAVehicleWithoutOwnerOrMakeIsRefused) {
    addClient("ANA");
    addClient("BIA");
    open(ModoNormal);
    // Leaving the field resolves "2" to "0002" and shows the owner's name.
    typeAndLeave("txtCodCliente", "2");
    EXPECT_EQ(w("txtCodCliente")->text(), "0002");
    EXPECT_EQ(w<QLabel>("lblNomeCliente")->text(), "BIA");
    boxes.answer(MsgResult::OK);
    // An unknown code raises the message, clears the name label and leaves the typed "77" as it
    // was. The include that follows is then refused and focus goes back to the code field.
    typeAndLeave("txtCodCliente", "77");
    EXPECT_EQ(boxes.last().text, "Código do Cliente não Localizado ou não Cadastrado");
    EXPECT_EQ(w<QLabel>("lblNomeCliente")->text(), "");
    EXPECT_EQ(w("txtCodCliente")->text(), "77");
    setMarca("GOL");
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    EXPECT_EQ(boxes.last().text, "Código do Cliente Inválido");
    EXPECT_TRUE(focused(w("txtCodCliente")));
    // Letters pasted into the code never reach a statement.
    w("txtCodCliente")->setText("1 OR 1=1");
    boxes.answer(MsgResult::OK);
    QTest::keyClick(w("txtCodCliente"), Qt::Key_Return);
    EXPECT_EQ(boxes.last().text, "Código do Cliente não Localizado ou não Cadastrado");

    typeAndLeave("txtCodCliente", "1");
    setMarca("");
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    EXPECT_EQ(boxes.last().text, "Marca/Modelo Inválido");
    EXPECT_EQ(count("Veiculos"), 0);

    // The owner deleted after the code was resolved is no owner.
    setMarca("GOL");
    // The owner is deleted after code 1 was resolved and the name shown. The include still
    // refuses, so the owner is checked again when saving.
    db().exec("DELETE FROM Clientes WHERE Codigo = 1");
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    EXPECT_EQ(boxes.last().text, "Código do Cliente Inválido");
    EXPECT_EQ(count("Veiculos"), 0);
}

TEST_F(VehicleRegister, AnInsertStoresTheVehicleAndThePlateOnlyWarns) {
    const qint64 ana = addClient("ANA");
    addVehicle(ana, "FIAT UNO", "ABC1234");
    open(ModoNormal);
    typeAndLeave("txtCodCliente", "1");
    setMarca("VW GOL");
    typeAndLeave("txtAno", "20102011");
    EXPECT_EQ(w("txtAno")->text(), "2010/2011");
    boxes.answer(MsgResult::OK);
    // "abc1234" matches the existing plate ABC1234 once upper-cased. That only raises a notice,
    // and the insert below still stores the plate.
    typeAndLeave("txtPlaca", "abc1234");
    EXPECT_EQ(boxes.last().text, "Placa já cadastrada");
    w("txtChassi")->setText("9BWZZZ377VT004251");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    // The first vehicle has code 1, so the new one is code 2. The colour was never typed and is
    // stored as NULL.
    const auto rows = db().rows(
        "SELECT CodCliente, MarcaModelo, Ano, Cor, Placas, Chassi FROM "
        "Veiculos WHERE Codigo = 2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toLongLong(), ana);
    EXPECT_EQ(rows[0][1].toString(), "VW GOL");
    EXPECT_EQ(rows[0][2].toString(), "2010/2011");
    EXPECT_TRUE(rows[0][3].isNull());
    EXPECT_EQ(rows[0][4].toString(), "ABC1234");
    EXPECT_EQ(rows[0][5].toString(), "9BWZZZ377VT004251");
    // The window stays, refilled and cleared (the chassis too).
    EXPECT_EQ(lista()->count(), 2);
    EXPECT_EQ(w("txtChassi")->text(), "");
    EXPECT_EQ(w<QLabel>("lblNomeCliente")->text(), "");
    EXPECT_TRUE(focused(w("txtCodCliente")));
}

TEST_F(VehicleRegister, AYearTypedAloneIsStoredWithoutTheMasksSlash) {
    addClient("ANA");
    open(ModoNormal);
    typeAndLeave("txtCodCliente", "1");
    setMarca("VW GOL");
    // Three digits are refused as a year. "2010" is shown as "2010/" by the mask, but is stored as
    // "2010" without the slash.
    typeAndLeave("txtAno", "201");
    boxes.answer(MsgResult::OK);
    click("btnIncluir");
    EXPECT_EQ(boxes.last().text, "Ano/Modelo Inválido");
    EXPECT_TRUE(focused(w("txtAno")));
    EXPECT_EQ(count("Veiculos"), 0);
    typeAndLeave("txtAno", "2010");
    EXPECT_EQ(w("txtAno")->text(), "2010/");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(db().scalar("SELECT Ano FROM Veiculos").toString(), "2010");
}

TEST_F(VehicleRegister, PickAndInsertHandTheVehicleToTheOrderByTheModeInForce) {
    const qint64 ana = addClient("ANA");
    addVehicle(ana, "VW GOL", "ABC1234");
    open(ModoNormal);
    // In menu mode, activating a row neither closes the window nor hands anything on.
    emit lista()->itemActivated(1);  // menu mode: nothing
    EXPECT_TRUE(Forms::isOpen("frmCadaVeiculos"));
    // ModoAbertura is set directly on the open window to stand for the order's find button. Return
    // with no row selected still picks nothing.
    ModoAbertura = ModoBuscaVeiculoOS;  // brought forward by the order's find button
    lista()->setFocus();
    QTest::keyClick(lista(), Qt::Key_Return);  // no row drawn selected: nothing is picked
    EXPECT_TRUE(Forms::isOpen("frmCadaVeiculos"));
    QTest::keyClick(lista(), Qt::Key_Down);  // the first row, shown in the fields
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), "0001");
    // Return now closes the register and puts the padded "0001" into the order's vehicle field.
    // ModoAbertura keeps the find mode.
    QTest::keyClick(lista(), Qt::Key_Return);
    EXPECT_FALSE(Forms::isOpen("frmCadaVeiculos"));
    EXPECT_EQ(w("txtCodVeiculo", "frmOSAbre")->text(), "0001");
    EXPECT_EQ(ModoAbertura, ModoBuscaVeiculoOS);

    flushClosed();
    open(ModoNovoVeiculoOS);
    typeAndLeave("txtCodCliente", "1");
    setMarca("FIAT UNO");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_FALSE(Forms::isOpen("frmCadaVeiculos"));
    // A vehicle added for an order reaches it as plain digits ("2") rather than padded, and focus
    // lands in the order's field.
    EXPECT_EQ(w("txtCodVeiculo", "frmOSAbre")->text(), "2");
    EXPECT_TRUE(focused(w("txtCodVeiculo", "frmOSAbre")));
    EXPECT_EQ(ModoAbertura, ModoNovoVeiculoOS);
}

TEST_F(VehicleRegister, AVehicleAddedForAnOrderGetsANewOwnerAndStillGoesToTheOrder) {
    addClient("ANA");
    open(ModoNovoVeiculoOS);
    // The add button opens the client register without changing ModoAbertura. The client saved
    // there closes that window and hands its code, "2", to txtCodCliente.
    click("btnClienteAdd");
    EXPECT_EQ(ModoAbertura, ModoNovoVeiculoOS);
    Form* clientes = Forms::find("frmCadaCliente");
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(clientes->windowTitle(), "Oficina Teste - [Cadastro de Clientes]");
    QApplication::setActiveWindow(clientes);
    w("txtNome", "frmCadaCliente")->setText("CLIENTE NOVO");
    w("txtEndereco", "frmCadaCliente")->setText("RUA B");
    w("txtNumero", "frmCadaCliente")->setText("5");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir", "frmCadaCliente");
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    QLineEdit* owner = w("txtCodCliente");
    EXPECT_EQ(owner->text(), "2");
    EXPECT_TRUE(focused(owner));
    EXPECT_EQ(ModoAbertura, ModoNovoVeiculoOS);
    QApplication::setActiveWindow(Forms::find("frmCadaVeiculos"));
    // Return leaves the field, which resolves "2" to "0002" and the new client's name. The vehicle
    // insert then still closes and hands "1" to the order.
    QTest::keyClick(owner, Qt::Key_Return);  // leaving resolves it
    EXPECT_EQ(owner->text(), "0002");
    EXPECT_EQ(w<QLabel>("lblNomeCliente")->text(), "CLIENTE NOVO");
    setMarca("VW GOL");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_FALSE(Forms::isOpen("frmCadaVeiculos"));
    EXPECT_EQ(w("txtCodVeiculo", "frmOSAbre")->text(), "1");
    EXPECT_EQ(db().scalar("SELECT CodCliente FROM Veiculos WHERE Codigo = 1").toInt(), 2);
}

TEST_F(VehicleRegister, AfterTheOwnerLookupAnAddingWindowNoLongerHandsItsVehicleBack) {
    addClient("ANA");
    open(ModoNovoVeiculoOS);
    // The find button sets ModoAbertura to ModoBuscaClienteVeiculo. After the client pick, this
    // window's insert keeps it open, frmOSAbre stays closed and the vehicle is still stored.
    click("btnClienteFind");
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteVeiculo);
    Form* clientes = Forms::find("frmCadaCliente");
    EXPECT_EQ(clientes->windowTitle(), "Oficina Teste - [Consulta Código de Clientes]");
    clickListRow(clientes, 1);  // a double-click's first click picks the row
    emit w<ListView>("Lista", "frmCadaCliente")->itemActivated(1);
    EXPECT_EQ(w("txtCodCliente")->text(), "0001");
    QApplication::setActiveWindow(Forms::find("frmCadaVeiculos"));
    QTest::keyClick(w("txtCodCliente"), Qt::Key_Return);
    setMarca("VW GOL");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_TRUE(Forms::isOpen("frmCadaVeiculos"));
    EXPECT_FALSE(Forms::isOpen("frmOSAbre"));
    EXPECT_EQ(count("Veiculos"), 1);
}

TEST_F(VehicleRegister, SearchLocateUpdateAndDelete) {
    const qint64 avila = addClient("JOSÉ D'ÁVILA");
    const qint64 bia = addClient("BIA");
    addVehicle(avila, "FORD KA", "KKK1111");
    addVehicle(bia, "VW GOL", "GGG1111");
    // Order 1 names vehicle 2 (BIA's VW GOL), which makes that vehicle undeletable below.
    db().insert("OrdemServico", {{"CodCliente", bia}, {"CodVeiculo", 2}});
    open(ModoNormal);
    w<QComboBox>("cboPesquisa")->setCurrentIndex(0);
    // Choice 0 searches the owner's name. "d'avila" finds "JOSÉ D'ÁVILA", so case and accents are
    // ignored and the apostrophe is searched as typed.
    w("txtTexto")->setText("d'avila");
    click("btnPesquisar");
    ASSERT_EQ(lista()->count(), 1);
    EXPECT_EQ(lista()->text(1, 2), "FORD KA");
    w<QComboBox>("cboPesquisa")->setCurrentIndex(2);
    // A "%" on choice 2 finds nothing. The notice is shown, every vehicle is listed again and
    // focus returns to the text field.
    w("txtTexto")->setText("%");
    boxes.answer(MsgResult::OK);
    click("btnPesquisar");
    EXPECT_EQ(boxes.last().text, "Pesquisa sem Resultado!");
    EXPECT_EQ(lista()->count(), 2);  // all listed again
    EXPECT_TRUE(focused(w("txtTexto")));

    w("txtTexto")->setText("vw");
    click("btnLocalizar");
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), "0002");
    EXPECT_EQ(w<QComboBox>("cboMarca")->currentText(), "VW GOL");
    EXPECT_EQ(w<QLabel>("lblNomeCliente")->text(), "BIA");

    // An order names this vehicle: not deleted.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    click("btnExcluir");
    EXPECT_EQ(boxes.last().text, Vehicles::kInUseMessage);
    EXPECT_EQ(count("Veiculos"), 2);

    w("txtCor")->setText("PRATA");
    boxes.answer(MsgResult::Yes);
    // The update stores the colour and then clears the fields, so lblCodigo is empty.
    click("btnAlterar");
    EXPECT_EQ(db().scalar("SELECT Cor FROM Veiculos WHERE Codigo = 2").toString(), "PRATA");
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), "");

    // FORD KA sorts first, so row 1 is vehicle 1. It has no order and is deleted. The update that
    // follows finds no stored vehicle for the fields still on show.
    lista()->setSelectedIndex(1);
    emit lista()->itemClicked(1);
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), "0001");
    boxes.answer(MsgResult::Yes);
    click("btnExcluir");
    EXPECT_EQ(count("Veiculos"), 1);
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    click("btnAlterar");
    EXPECT_EQ(boxes.last().text, "Código Não Localizado");
}

TEST_F(VehicleRegister, AStoredPlateOrChassisLongerThanTheFieldShowsWholeAndIsWrittenBackWhole) {
    const qint64 owner = addClient("ANA");
    // A 40-character chassis and a hyphenated plate are inserted directly, bypassing the fields'
    // own length limits.
    const QString chassi = QString(40, 'C');
    const qint64 v = db().insert("Veiculos", {{"CodCliente", owner},
                                              {"MarcaModelo", "FIAT UNO"},
                                              {"Placas", "ABC-1234"},
                                              {"Chassi", chassi}});
    open(ModoNormal);
    ASSERT_EQ(lista()->count(), 1);
    lista()->setSelectedIndex(1);
    // Calls the click handler directly after selecting row 1. Both values load whole, and the
    // update writes them back unchanged.
    qobject_cast<frmCadaVeiculos*>(Forms::find("frmCadaVeiculos"))->Lista_ItemClick(1);
    EXPECT_EQ(w("txtPlaca")->text(), "ABC-1234");
    EXPECT_EQ(w("txtChassi")->text(), chassi);
    w("txtCor")->setText("AZUL");
    boxes.answer(MsgResult::Yes);
    click("btnAlterar");
    EXPECT_EQ(boxes.texts(), QStringList{"Confirma a Alteração"});
    const auto row = db().rows("SELECT Placas, Chassi, Cor FROM Veiculos WHERE Codigo = ?", {v});
    EXPECT_EQ(row[0][0].toString(), "ABC-1234");
    EXPECT_EQ(row[0][1].toString(), chassi);
    EXPECT_EQ(row[0][2].toString(), "AZUL");

    // What the operator types still stops at the field's own limit.
    typeAndLeave("txtPlaca", "XYZ98765");
    EXPECT_EQ(w("txtPlaca")->text(), "XYZ9876");
}
