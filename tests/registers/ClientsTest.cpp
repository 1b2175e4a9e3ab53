#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "ClientVehicleFixture.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/Clients.h"
#include "registers/frmCadaCliente.h"

namespace {

class ClientRegister : public RegisterFixture {
  protected:
    // PreencheCadastroAutomatico is written before the window is shown. With autoFill false the
    // list starts empty, as the end of the first test checks.
    frmCadaCliente* open(int mode, bool autoFill = true) {
        WriteIni("Config", "PreencheCadastroAutomatico", autoFill ? "S" : "N");
        return openRegister<frmCadaCliente>("frmCadaCliente", mode);
    }
    template <class T = QLineEdit>
    T* w(const QString& name) {
        return ctl<T>("frmCadaCliente", name);
    }
    ListView* lista() { return w<ListView>("Lista"); }
    void click(const QString& button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    // Types into a field and leaves it the way the operator does (Enter).
    void typeAndLeave(const QString& field, const QString& text) {
        ::typeAndLeave(w(field), text);
    }
    // Name, address and number are the fields the checks refuse when empty, so these three values
    // let an insert pass.
    void fillMinimum(const QString& nome) {
        w("txtNome")->setText(nome);
        w("txtEndereco")->setText("RUA DAS FLORES");
        w("txtNumero")->setText("12");
    }
    int rowOf(const QString& code) { return listRowOf("frmCadaCliente", code); }
    // The order follows a real click: the list takes the focus, the row is selected, then
    // Lista_ItemClick loads it. A missing code stops the test with that code in the message.
    void clickRow(const QString& code) {
        const int i = rowOf(code);
        ASSERT_GT(i, 0) << code.toStdString();
        lista()->setFocus();  // a click on the list takes the focus first
        lista()->setSelectedIndex(i);
        frm()->Lista_ItemClick(i);
    }
    // The click lands 5 px inside the section at half the header's height, so it always hits
    // column `column`.
    void clickHeader(int column) {
        QHeaderView* h = lista()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }
    frmCadaCliente* frm() { return qobject_cast<frmCadaCliente*>(Forms::find("frmCadaCliente")); }
};

}  // namespace

TEST_F(ClientRegister, OpeningModesSetCaptionAndFocusAndTheAutomaticFillListsByName) {
    addClient("ZULMIRA");
    addClient("ANA");
    // Each mode maps to a caption suffix and the field that must hold the focus; a null focus
    // means that mode is not checked for it. Mode 27 shows that an unnamed mode gets the menu
    // caption.
    struct {
        int mode;
        const char* caption;
        const char* focus;
    } cases[] = {
        {ModoNormal, " - [Cadastro de Clientes]", nullptr},
        {ModoBuscaClienteVeiculo, " - [Consulta Código de Clientes]", "txtTexto"},
        {ModoBuscaClienteOrca, " - [Consulta Código de Clientes]", "txtTexto"},
        {ModoBuscaClienteConta, " - [Consulta Código de Clientes]", "txtTexto"},
        {ModoNovoClienteVeiculo, " - [Incluir Cliente]", "txtNome"},
        {ModoNovoClienteOrca, " - [Incluir Cliente]", "txtNome"},
        {ModoNovoVeiculoOS, " - [Cadastro de Clientes]", nullptr},
        {ModoBuscaClienteFast, " - [Cadastro de Clientes]", nullptr},
        {ModoBuscaClientePagto, " - [Cadastro de Clientes]", nullptr},
        {27, " - [Cadastro de Clientes]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Windows are discarded each pass, so each mode gets a fresh window. Forms::show hands
        // back the already open one, as the end of the pick test shows.
        Forms::discardAll();
        flushClosed();
        frmCadaCliente* f = open(c.mode);
        EXPECT_EQ(f->windowTitle(), QString("Oficina Teste") + c.caption);
        if (c.focus) {
            EXPECT_TRUE(focused(w<QWidget>(c.focus)));
        }
        EXPECT_EQ(w<QComboBox>("cboPesquisa")->currentText(), "Nome");
        EXPECT_EQ(w<QComboBox>("cboPessoa")->currentText(), "Física");
        EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "SP");
        ASSERT_EQ(lista()->count(), 2);
        // ANA was added second, so her code is 0002, yet she is listed first: the automatic fill
        // orders by name.
        EXPECT_EQ(lista()->text(1, 1), "ANA");
        EXPECT_EQ(lista()->text(1), "0002");
        EXPECT_EQ(lista()->columnCount(), 11);
    }
    Forms::discardAll();
    flushClosed();
    open(ModoNormal, false);
    EXPECT_EQ(lista()->count(), 0);
}

TEST_F(ClientRegister, ATypedClientIsStoredAsTypedAndTheWindowIsReadyForTheNext) {
    open(ModoNormal);
    // Typed in lower case with an apostrophe; stored upper-cased with accent and apostrophe
    // intact.
    typeAndLeave("txtNome", "joão d'ávila");
    typeAndLeave("txtEndereco", "RUA A");
    // The thousands dot is dropped, so 1.234 is stored as 1234. The phone digits are stored masked
    // as (11) 2222-3333, and 05031980 is stored as 1980-03-05.
    typeAndLeave("txtNumero", "1.234");
    typeAndLeave("txtFone1", "1122223333");
    typeAndLeave("txtCPF", "52998224725");
    typeAndLeave("txtDataNascimento", "05031980");
    w("txtEmail")->setText("ANA@EXEMPLO.COM");
    w<QComboBox>("cboEstado")->setCurrentText("RJ");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma a Inclusão"}));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Question);
    EXPECT_EQ(boxes.last().title, "Oficina Teste");

    const auto rows = db().rows(
        "SELECT Nome, Numero, Fone1, CPF, DataNascimento, Email, LimiteCredito, Estado, "
        "DataCadastro, Bairro FROM Clientes");
    ASSERT_EQ(rows.size(), 1u);
    const QVariantList& r = rows[0];
    EXPECT_EQ(r[0].toString(), "JOÃO D'ÁVILA");  // upper-cased as typed, accents kept
    EXPECT_EQ(r[1].toInt(), 1234);
    EXPECT_EQ(r[2].toString(), "(11) 2222-3333");
    EXPECT_EQ(r[3].toString(), "52998224725");
    EXPECT_EQ(r[4].toString(), "1980-03-05 00:00:00");
    EXPECT_EQ(r[5].toString(), "ana@exemplo.com");
    EXPECT_EQ(r[6].toDouble(), 0.0);  // empty credit limit stores 0
    EXPECT_EQ(r[7].toString(), "RJ");
    // DataCadastro is today's date, not a typed one.
    EXPECT_EQ(r[8].toString(), QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
    EXPECT_TRUE(r[9].isNull());
    // Listed again, fields cleared, state back to SP, ready for the next.
    EXPECT_EQ(lista()->count(), 1);
    EXPECT_EQ(w("txtNome")->text(), "");
    EXPECT_EQ(w("txtLimite")->text(), "");
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "SP");
    EXPECT_TRUE(focused(w("txtNome")));
    EXPECT_TRUE(Forms::isOpen("frmCadaCliente"));
}

TEST_F(ClientRegister, FieldChecksRefuseInOrderAndWriteNothing) {
    open(ModoNormal);
    struct {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"txtNome", "", "Nome Inválido"},
        {"txtDataNascimento", "31/02/2020", "Data de Nascimento Inválida"},
        {"txtEndereco", "", "Endereço Inválido"},
        {"txtNumero", "", "Número do Endereço Inválido"},
        {"txtNumero", "40000", "Número do Endereço Inválido"},  // beyond the column
        {"txtNumero", "12,5", "Número do Endereço Inválido"},
        {"txtNumero", "1A", "Número do Endereço Inválido"},  // pasted
        {"txtLimite", "ABC", "Limite de Crédito Inválido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        fillMinimum("ANA");
        w("txtDataNascimento")->clear();
        w("txtLimite")->clear();
        w(c.field)->setText(c.value);
        boxes.clear();
        boxes.answer(MsgResult::OK);
        click("btnIncluir");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(focused(w(c.field)));
        EXPECT_EQ(w(c.field)->selectedText(), w(c.field)->text());
    }
    EXPECT_EQ(count("Clientes"), 0);

    // No to the question: nothing stored, the "0,00" put in stays.
    fillMinimum("ANA");
    w("txtLimite")->clear();
    boxes.clear();
    boxes.answer(MsgResult::No);
    click("btnIncluir");
    EXPECT_EQ(count("Clientes"), 0);
    EXPECT_EQ(w("txtLimite")->text(), "0,00");

    // Over-long texts never reach the data file cut.
    Clients::Fields f;
    f.nome = "ANA";
    f.endereco = "RUA";
    f.numero = "1";
    f.complemento = QString(31, 'X');
    const Registers::FieldCheck c = Clients::check(f);
    EXPECT_EQ(c.control, "txtComplemento");
    EXPECT_EQ(c.message, "O Campo ultrapassou o limite máximo de caracteres (30)");
}

TEST_F(ClientRegister, AnInsertInAnAddModeHandsThePlainCodeBackAndKeepsTheMode) {
    // 56 inserts then a delete of all rows: the next codes are 57, 58 and 59, so deleted codes are
    // not reused.
    for (int i = 0; i < 56; ++i) addClient(QString("C%1").arg(i));  // next code is 57
    db().exec("DELETE FROM Clientes");
    struct {
        int mode;
        const char* form;
    } cases[] = {{ModoNovoClienteVeiculo, "frmCadaVeiculos"},
                 {ModoNovoVeiculoOS, "frmCadaVeiculos"},
                 {ModoNovoClienteOrca, "frmOSOrcaNovo"}};
    int expected = 57;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        // The mode is put in the name so no duplicate-name box takes a queued answer.
        fillMinimum(QString("NOVO %1").arg(c.mode));  // no duplicate-name warning
        boxes.answer(MsgResult::Yes);
        click("btnIncluir");
        EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
        auto* code = ctl<QLineEdit>(c.form, "txtCodCliente");
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->text(), QString::number(expected++));
        EXPECT_TRUE(focused(code));
        EXPECT_EQ(ModoAbertura, c.mode);
        Forms::discardAll();
        flushClosed();
    }
    // A pick mode is not an add mode: the register stays and refills.
    open(ModoBuscaClienteVeiculo);
    fillMinimum("OUTRO");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_TRUE(Forms::isOpen("frmCadaCliente"));
    // Four rows: the three add-mode inserts plus OUTRO, as the pick mode refilled the list instead
    // of closing.
    EXPECT_EQ(lista()->count(), 4);
    EXPECT_FALSE(Forms::isOpen("frmCadaVeiculos"));
}

TEST_F(ClientRegister, DoubleClickOrEnterHandsTheListedCodeByTheModeInForceAtThatMoment) {
    addClient("ANA");
    const qint64 bia = addClient("BIA");
    // A five-digit code is handed back as 12345; the four-digit code 1 comes back padded as 0001.
    db().exec("UPDATE Clientes SET Codigo = 12345 WHERE Codigo = ?", {bia});  // five digits
    struct {
        int mode;
        const char* form;
    } cases[] = {{ModoBuscaClienteVeiculo, "frmCadaVeiculos"},
                 {ModoBuscaClienteOrca, "frmOSOrcaNovo"},
                 {ModoBuscaClienteFast, "frmCadaFast"},
                 {ModoBuscaClientePagto, "frmOSFormaPagto"}};
    // Passes alternate between Enter on the list and a direct itemActivated, so both routes are
    // covered across the four pick modes.
    bool byEnter = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        lista()->setSelectedIndex(2);
        if (byEnter) {
            QTest::keyClick(lista(), Qt::Key_Return);
        } else {
            emit lista()->itemActivated(2);
        }
        byEnter = !byEnter;
        EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
        auto* code = ctl<QLineEdit>(c.form, "txtCodCliente");
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->text(), "12345");
        EXPECT_TRUE(focused(code));
        EXPECT_EQ(ModoAbertura, c.mode);
        Forms::discardAll();
        flushClosed();
    }
    // Menu or add modes: nothing happens, the window stays.
    for (int mode : {ModoNormal, ModoNovoClienteVeiculo, ModoNovoClienteOrca}) {
        open(mode);
        QTest::keyClick(lista(), Qt::Key_Return);
        EXPECT_TRUE(Forms::isOpen("frmCadaCliente"));
        Forms::discardAll();
        flushClosed();
    }
    // Opened from the menu, later asked for by the vehicle register: the
    // caption stays, the pick follows the new mode.
    frmCadaCliente* f = open(ModoNormal);
    ModoAbertura = ModoBuscaClienteVeiculo;
    EXPECT_EQ(Forms::show("frmCadaCliente"), f);
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Cadastro de Clientes]");
    lista()->setSelectedIndex(1);
    emit lista()->itemActivated(1);
    EXPECT_EQ(ctl<QLineEdit>("frmCadaVeiculos", "txtCodCliente")->text(), "0001");
}

TEST_F(ClientRegister, ThePickForTheCreditAccountWritesCodePhoneAndName) {
    addClient("ANA");
    addClient("BIA");
    open(ModoBuscaClienteConta);
    // The row is loaded first, as the first click of a double-click does, so the phone and name
    // come from the loaded client.
    clickRow("0002");  // the first click of a double-click loads the row
    emit lista()->itemActivated(lista()->selectedIndex());
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    EXPECT_EQ(ctl<QLabel>("frmMoviFiadosConta", "lblCodigo")->text(), "0002");
    EXPECT_EQ(ctl<QLabel>("frmMoviFiadosConta", "lblFone")->text(), "(11) 2222-3333");
    EXPECT_EQ(ctl<QLabel>("frmMoviFiadosConta", "lblNome")->text(), "BIA");
    EXPECT_TRUE(focused(ctl<QLineEdit>("frmMoviFiadosConta", "txtData")));
}

TEST_F(ClientRegister, SearchesBindTheTypedTextAndRefuseTextThatDoesNotSuitTheField) {
    for (const char* n :
         {"SILVA SAURO", "ANA SILVA", "D'ÁVILA", "JOSÉ 100%", "JOSE 1000", "A_B", "AXB"})
        addClient(n);
    db().exec("UPDATE Clientes SET Codigo = 12 WHERE Nome = 'AXB'");
    open(ModoNormal, false);
    auto* combo = w<QComboBox>("cboPesquisa");
    // Position 0 searches by code, 1 by registration date and 2 by name. Each call returns the
    // listed names in list order.
    const auto search = [&](int position, const QString& text) {
        combo->setCurrentIndex(position);
        w("txtTexto")->setText(text);
        click("btnPesquisar");
        QStringList names;
        for (int i = 1; i <= lista()->count(); ++i) names << lista()->text(i, 1);
        return names;
    };
    EXPECT_EQ(search(2, "SILVA"), QStringList({"ANA SILVA", "SILVA SAURO"}));
    // The lower-case, unaccented d'avila finds D'ÁVILA, and the apostrophe is taken as text.
    EXPECT_EQ(search(2, "d'avila"), QStringList({"D'ÁVILA"}));
    // % and _ match only themselves: 100% finds JOSÉ 100% but not JOSE 1000, and A_B finds A_B but
    // not AXB.
    EXPECT_EQ(search(2, "100%"), QStringList({"JOSÉ 100%"}));
    EXPECT_EQ(search(2, "A_B"), QStringList({"A_B"}));
    EXPECT_EQ(search(2, "ZZZ"), QStringList());
    // Codes match as numbers, so 12 and 0012 both find AXB.
    EXPECT_EQ(search(0, "12"), QStringList({"AXB"}));
    EXPECT_EQ(search(0, "0012"), QStringList({"AXB"}));
    // All seven rows share the DataCadastro that addClient writes, 2024-03-05.
    EXPECT_EQ(search(1, "05/03/2024").size(), 7);
    EXPECT_EQ(search(2, ""), QStringList());
    EXPECT_EQ(boxes.count(), 0);
    // Each bad value follows a good name search, so its empty result shows the list was emptied.
    // After it, a box and the focus go back to txtTexto. The unchanged count of 7 shows the OR
    // text did not run as SQL.
    for (const auto& bad :
         {std::pair{0, "AB"}, std::pair{1, "32/13/2024"}, std::pair{0, "1 OR 1=1"}}) {
        search(2, "SILVA");
        boxes.answer(MsgResult::OK);
        EXPECT_EQ(search(bad.first, bad.second), QStringList());
        EXPECT_EQ(boxes.last().text, "Tipo de Dados Inválido para Pesquisa");
        EXPECT_TRUE(focused(w("txtTexto")));
    }
    EXPECT_EQ(count("Clientes"), 7);
}

TEST_F(ClientRegister, LocateSelectsTheFirstNameThatBeginsWithTheTextAndLoadsIt) {
    addClient("MARIA");
    addClient("SILVIO");
    addClient("SILVANA");
    open(ModoNormal);
    // sil in lower case picks SILVANA, the first name in name order that begins with it, over
    // SILVIO.
    w("txtTexto")->setText("sil");
    click("btnLocalizar");
    EXPECT_EQ(lista()->text(lista()->selectedIndex(), 1), "SILVANA");
    EXPECT_EQ(w("txtNome")->text(), "SILVANA");
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), "0003");
    // No name begins with the text: the row already selected is loaded again.
    w("txtNome")->setText("mudado");
    w("txtTexto")->setText("XYZ");
    click("btnLocalizar");
    EXPECT_EQ(w("txtNome")->text(), "SILVANA");
    // Sorting: code ascending, code descending, then name.
    clickHeader(0);
    EXPECT_EQ(lista()->text(1), "0001");
    clickHeader(0);
    EXPECT_EQ(lista()->text(1), "0003");
    clickHeader(1);
    EXPECT_EQ(lista()->text(1, 1), "MARIA");
    // A later fill keeps the chosen order.
    addClient("ABEL");
    click("btnTodos");
    EXPECT_EQ(lista()->text(1, 1), "ABEL");
}

TEST_F(ClientRegister, AClickedClientShowsItsTaxNumberPersonTypeAndAmounts) {
    // The CPF has 11 digits, the CNPJ 14 and the odd one 12. The odd number is shown raw and
    // counts as Jurídica.
    const qint64 cpf = addClient("PESSOA", "52998224725");
    const qint64 cnpj = addClient("EMPRESA", "11222333000181");
    const qint64 odd = addClient("ESTRANHO", "123456789012");
    db().exec(
        "UPDATE Clientes SET LimiteCredito = 1500, DataNascimento = '1980-03-05 00:00:00', "
        "CEP = '01.310-100', Estado = 'PE' WHERE Codigo = ?",
        {cpf});
    open(ModoNormal);
    clickRow(PtBr::code(cpf));
    EXPECT_EQ(w("txtCPF")->text(), "529.982.247-25");
    EXPECT_EQ(w<QComboBox>("cboPessoa")->currentText(), "Física");
    EXPECT_EQ(w("txtLimite")->text(), "1.500,00");
    EXPECT_EQ(w("txtDataNascimento")->text(), "05/03/1980");
    EXPECT_EQ(w("txtCEP")->text(), "01.310-100");
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "PE");  // kept, so an update keeps it
    EXPECT_EQ(w<QLabel>("lblDataCadastro")->text(), "05/03/2024");
    clickRow(PtBr::code(cnpj));
    EXPECT_EQ(w("txtCPF")->text(), "11.222.333/0001-81");
    EXPECT_EQ(w<QComboBox>("cboPessoa")->currentText(), "Jurídica");
    // The CNPJ client has no limit or birth date; the previous client's values do not carry over.
    EXPECT_EQ(w("txtLimite")->text(), "");
    EXPECT_EQ(w("txtDataNascimento")->text(), "");
    clickRow(PtBr::code(odd));
    EXPECT_EQ(w("txtCPF")->text(), "123456789012");
    EXPECT_EQ(w<QComboBox>("cboPessoa")->currentText(), "Jurídica");

    // Inserting with a loaded client on show stores a second one, digits only.
    clickRow(PtBr::code(cpf));
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(db().scalar("SELECT CPF FROM Clientes WHERE Codigo = 4").toString(), "52998224725");
    EXPECT_EQ(db().scalar("SELECT Estado FROM Clientes WHERE Codigo = 4").toString(), "PE");
    EXPECT_EQ(w<QComboBox>("cboEstado")->count(), 27);
}

// The state list once lacked Pernambuco: a workshop there could not register
// its clients with their own state.
TEST_F(ClientRegister, TheStateListHasAllTwentySevenUnitsPernambucoIncluded) {
    const qint64 odd = addClient("ESTADO ANTIGO");
    db().exec("UPDATE Clientes SET Estado = 'ZZ' WHERE Codigo = ?", {odd});
    open(ModoNormal);
    auto* estado = w<QComboBox>("cboEstado");
    ASSERT_EQ(estado->count(), 27);
    // The 27 entries are in alphabetical order of code, which puts PE at 15 and SP, the default,
    // at 25.
    EXPECT_EQ(estado->itemText(15), "PE");
    EXPECT_EQ(estado->currentText(), "SP");
    EXPECT_EQ(estado->currentIndex(), 25);

    fillMinimum("JOSE DO RECIFE");
    estado->setCurrentText("PE");
    ASSERT_EQ(estado->currentText(), "PE");
    boxes.answer(MsgResult::Yes);
    click("btnIncluir");
    EXPECT_EQ(db().scalar("SELECT Estado FROM Clientes WHERE Nome = 'JOSE DO RECIFE'").toString(),
              "PE");
    EXPECT_EQ(estado->currentText(), "SP");  // the clear after the insert

    // A stored state the list lacks is shown (and so kept by an update) and
    // goes away again with the clear.
    clickRow(PtBr::code(odd));
    EXPECT_EQ(estado->currentText(), "ZZ");
    EXPECT_EQ(estado->count(), 28);
    boxes.answer(MsgResult::Yes);
    click("btnCancelar");
    EXPECT_EQ(estado->count(), 27);
    EXPECT_EQ(estado->currentText(), "SP");
}

TEST_F(ClientRegister, UpdateAndDeleteActOnTheClientOnShow) {
    const qint64 ana = addClient("ANA");
    const qint64 bia = addClient("BIA");
    addVehicle(bia, "GOL", "ABC1234");
    open(ModoNormal);
    // Nothing on show.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    click("btnAlterar");
    click("btnExcluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Código Inválido", "Código Inválido"}));
    EXPECT_TRUE(focused(lista()));

    clickRow(PtBr::code(ana));
    w("txtBairro")->setText("CENTRO");
    boxes.answer(MsgResult::Yes);
    click("btnAlterar");
    // The update changes the district but keeps the original DataCadastro. Afterwards lblCodigo is
    // empty and the window stays open.
    EXPECT_EQ(db().scalar("SELECT Bairro FROM Clientes WHERE Codigo = ?", {ana}).toString(),
              "CENTRO");
    EXPECT_EQ(db().scalar("SELECT DataCadastro FROM Clientes WHERE Codigo = ?", {ana}).toString(),
              "2024-03-05 00:00:00");
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), "");
    EXPECT_TRUE(Forms::isOpen("frmCadaCliente"));

    // A client whose vehicles still name it is not deleted.
    clickRow(PtBr::code(bia));
    boxes.clear();
    // Yes answers the delete question and OK the in-use message. Since BIA's vehicle names her,
    // both clients remain.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    click("btnExcluir");
    EXPECT_EQ(boxes.last().text, Clients::kInUseMessage);
    EXPECT_EQ(count("Clientes"), 2);

    clickRow(PtBr::code(ana));
    boxes.answer(MsgResult::Yes);
    click("btnExcluir");
    EXPECT_EQ(count("Clientes"), 1);
    // After the delete, ANA is still on show. A second delete of the removed code raises no box,
    // while an update then reports Código não localizado.
    EXPECT_EQ(w("txtNome")->text(), "ANA");  // still on show
    boxes.answer(MsgResult::Yes);
    click("btnExcluir");  // again: removes nothing, says nothing
    boxes.clear();
    boxes.answer(MsgResult::OK);
    click("btnAlterar");
    EXPECT_EQ(boxes.texts(), QStringList({"Código não localizado"}));
}

TEST_F(ClientRegister, LeavingNameAndTaxNumberWarnsWithoutRefusing) {
    addClient("JOÃO DA SILVA");
    open(ModoNormal);
    boxes.answer(MsgResult::OK);
    // joao da silva, unaccented and in lower case, matches JOÃO DA SILVA. The box only warns, and
    // the focus still moves on to txtCEP.
    typeAndLeave("txtNome", "joao da silva");
    EXPECT_EQ(boxes.texts(), QStringList({"Nome de Cliente Já Cadastrado"}));
    EXPECT_TRUE(focused(w("txtCEP")));  // the focus moved on

    boxes.clear();
    typeAndLeave("txtCPF", "52998224725");  // valid CPF
    EXPECT_EQ(boxes.count(), 0);
    boxes.answer(MsgResult::OK);
    typeAndLeave("txtCPF", "52998224726");
    // The box text is whatever CheckCPF returns for the bad number.
    EXPECT_EQ(boxes.last().text, CheckCPF("52998224726"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    // A valid CPF while "Jurídica" is chosen gets the CNPJ verdict.
    w<QComboBox>("cboPessoa")->setCurrentIndex(1);
    boxes.answer(MsgResult::OK);
    typeAndLeave("txtCPF", "52998224725");
    EXPECT_EQ(boxes.last().text, CheckCNPJ("52998224725"));
    EXPECT_EQ(w("txtCPF")->text(), "52998224725");
}

TEST_F(ClientRegister, TypingMasksAndClearing) {
    open(ModoNormal);
    QLineEdit* cep = w("txtCEP");
    cep->setFocus();
    // The mask drops the letter and adds the dots and hyphen.
    QTest::keyClicks(cep, "01310A100");  // the letter never arrives
    EXPECT_EQ(cep->text(), "01.310-100");
    QTest::keyClick(cep, Qt::Key_Backspace);
    QTest::keyClick(cep, Qt::Key_Backspace);
    QTest::keyClick(cep, Qt::Key_Backspace);
    // Four backspaces remove three digits; the fourth falls on the hyphen, which is put back at
    // once, leaving 01.310-.
    QTest::keyClick(cep, Qt::Key_Backspace);  // over the hyphen: put back at once
    EXPECT_EQ(cep->text(), "01.310-");
    // 1500 is formatted to 1.500,00 on leaving the field.
    typeAndLeave("txtLimite", "1500");
    EXPECT_EQ(w("txtLimite")->text(), "1.500,00");
    w("txtTexto")->setText("ALGO");
    w<QComboBox>("cboPessoa")->setCurrentIndex(1);
    w<QComboBox>("cboEstado")->setCurrentText("RJ");
    // Cancel clears the fields, the search text and the state back to SP. It keeps the person type
    // Jurídica, focuses txtNome and raises no box.
    click("btnCancelar");
    EXPECT_EQ(cep->text(), "");
    EXPECT_EQ(w("txtTexto")->text(), "");
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "SP");
    EXPECT_EQ(w<QComboBox>("cboPessoa")->currentText(), "Jurídica");
    EXPECT_TRUE(focused(w("txtNome")));
    // Escape closes without a question.
    QTest::keyClick(w("txtNome"), Qt::Key_Escape);
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    EXPECT_EQ(boxes.count(), 0);
}
