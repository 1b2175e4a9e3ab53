/*
 * Exercises the supplier register through its own widgets. SuppliersTest opens frmCadaFornecedor
 * in a given mode, reaches its controls by object name through ctl, and writes supplier rows
 * straight into Fornecedores with addSupplier. Each test queues answers on boxes before the click
 * that raises a message box, because the box is answered as it appears. The test then checks the
 * recorded box texts, the focus, the list rows (counted from 1) and the stored rows. Tests that
 * reach other windows first call Forms::discardAll and flushClosed, so that no window left by an
 * earlier case is found.
 */
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ClientVehicleFixture.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/Suppliers.h"
#include "registers/frmCadaFornecedor.h"

namespace {

class SuppliersTest : public RegisterFixture {
  protected:
    frmCadaFornecedor* open(int mode = ModoNormal) {
        return openRegister<frmCadaFornecedor>("frmCadaFornecedor", mode);
    }
    // The default type QWidget lets w(name) be compared directly with QApplication::focusWidget().
    template <class T = QWidget>
    T* w(const QString& name) {
        return ctl<T>("frmCadaFornecedor", name);
    }
    QLineEdit* edit(const QString& name) { return w<QLineEdit>(name); }
    ListView* lista() { return w<ListView>("Lista"); }
    // The fixed contact, state MG and phone are what the list's contact and phone columns and the
    // state combo are checked against. The date defaults to 2024-03-05.
    qint64 addSupplier(const QString& nome, const QString& data = "2024-03-05 00:00:00") {
        return db().insert("Fornecedores", {{"DataCadastro", data},
                                            {"Nome", nome},
                                            {"Contato", "ANA"},
                                            {"Estado", "MG"},
                                            {"Fone1", "(31) 3333-4444"}});
    }
    int rowOf(qint64 code) { return listRowOf("frmCadaFornecedor", code); }
    void clickRow(qint64 code) { clickListRow("frmCadaFornecedor", code); }
};

}  // namespace

// ZETA is inserted first, so it gets code 1. The list is in name order, however, so ALFA is row 1
// and ZETA, shown as "0001", is row 2.
TEST_F(SuppliersTest, OpeningListsEverySupplierAndAddingWithOnlyANameStoresNulls) {
    addSupplier("ZETA PECAS");
    addSupplier("ALFA DISTRIBUIDORA");
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Cadastro de Fornecedores]");
    EXPECT_EQ(w<QComboBox>("cboPesquisa")->currentText(), "Nome");
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "SP");
    EXPECT_EQ(w<QComboBox>("cboEstado")->count(), 27);
    EXPECT_EQ(QApplication::focusWidget(), edit("txtNome"));
    ASSERT_EQ(lista()->count(), 2);
    EXPECT_EQ(lista()->text(1, 1), "ALFA DISTRIBUIDORA");
    EXPECT_EQ(lista()->row(2),
              (QStringList{"0001", "ZETA PECAS", "ANA", "(31) 3333-4444", "", ""}));

    // The name is typed in lower case and found stored as 'BETA AUTOPEÇAS', which is upper case
    // with the accent kept.
    typeText(edit("txtNome"), "beta autopeças");
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnIncluir")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Confirma a Inclusão"});
    const auto r = db().rows("SELECT * FROM Fornecedores WHERE Nome = 'BETA AUTOPEÇAS'");
    ASSERT_EQ(r.size(), 1u);
    // Column 1 holds the registration date (today's, because the form sets it) and column 9 holds
    // the state, which was left at the combo's default SP. Only the name was typed, so every other
    // column checked must be NULL and not an empty string.
    EXPECT_EQ(r[0][1].toString(), PtBr::toDbDate(QDate::currentDate()));
    EXPECT_EQ(r[0][9].toString(), "SP");
    for (int col : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17})
        EXPECT_TRUE(r[0][col].isNull()) << col;
    EXPECT_EQ(lista()->count(), 3);
    EXPECT_TRUE(edit("txtNome")->text().isEmpty());
    // An insert from the menu clears the fields but leaves the window open.
    EXPECT_TRUE(Forms::isOpen("frmCadaFornecedor"));
}

TEST_F(SuppliersTest, ChecksRefuseBadFieldsAndWriteNothing) {
    open();
    struct Case {
        const char* nome;
        const char* numero;
        const char* message;
        const char* focus;
    };
    // 32768 is one above 32767, the largest number accepted further down. A decimal comma and
    // trailing letters are refused the same way.
    const Case cases[] = {
        {"", "", "Nome Inválido", "txtNome"},
        {"X", "32768", "Número Inválido", "txtNumero"},  // beyond the column
        {"X", "12,5", "Número Inválido", "txtNumero"},
        {"X", "1a", "Número Inválido", "txtNumero"},  // pasted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        // The recorder is cleared before each case so that texts() holds only that case's single
        // message.
        boxes.clear();
        edit("txtNome")->setText(c.nome);
        edit("txtNumero")->setText(c.numero);
        boxes.answer(MsgResult::OK);
        w<QPushButton>("btnIncluir")->click();
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), w(c.focus));
    }
    EXPECT_EQ(count("Fornecedores"), 0);

    // A house number the column holds, an e-mail typed in capitals.
    boxes.clear();
    // txtNome still holds "X" from the last case, so this insert has a valid name. Only the number
    // changes, to the largest one accepted.
    edit("txtNumero")->setText("32767");
    edit("txtEmail")->setFocus();
    // The field shows the typed e-mail in capitals, but the stored value checked below is in lower
    // case.
    QTest::keyClicks(edit("txtEmail"), "vendas@alfa.com");
    EXPECT_EQ(edit("txtEmail")->text(), "VENDAS@ALFA.COM");
    // Answering No to the confirmation writes nothing. The same click answered Yes then stores one
    // row.
    boxes.answer(MsgResult::No);
    w<QPushButton>("btnIncluir")->click();
    EXPECT_EQ(count("Fornecedores"), 0);
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnIncluir")->click();
    const auto r = db().rows("SELECT Numero, Email FROM Fornecedores");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toInt(), 32767);
    EXPECT_EQ(r[0][1].toString(), "vendas@alfa.com");
}

TEST_F(SuppliersTest, AlterKeepsTheDateDeleteKeepsTheFieldsAndBothNeedASupplier) {
    const qint64 a = addSupplier("ALFA");
    open();
    // Two OKs are queued because each button raises its own box when no record is on show.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    w<QPushButton>("btnExcluir")->click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Código Inválido", "Código Inválido"}));
    EXPECT_EQ(QApplication::focusWidget(), lista());

    boxes.clear();
    // Loading the row shows the stored 2024-03-05 as 05/03/2024 and selects its state, MG, in the
    // combo.
    clickRow(a);
    EXPECT_EQ(w<QLabel>("lblCodigo")->text(), PtBr::code(a));
    EXPECT_EQ(w<QLabel>("lblDataCadastro")->text(), "05/03/2024");
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "MG");
    edit("txtContato")->setText("BIA");
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnAlterar")->click();
    auto r =
        db().rows("SELECT DataCadastro, Contato, Estado FROM Fornecedores WHERE Codigo = ?", {a});
    // An update leaves DataCadastro as stored and changes the contact. Afterwards the fields are
    // cleared and the state combo falls back to SP.
    EXPECT_EQ(r[0][0].toString(), "2024-03-05 00:00:00");
    EXPECT_EQ(r[0][1].toString(), "BIA");
    EXPECT_EQ(r[0][2].toString(), "MG");
    EXPECT_TRUE(w<QLabel>("lblCodigo")->text().isEmpty());
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "SP");

    boxes.clear();
    clickRow(a);
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnExcluir")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Deseja excluir o registro atual"});
    EXPECT_EQ(count("Fornecedores"), 0);
    EXPECT_EQ(lista()->count(), 0);
    // Deleting leaves the deleted record in the fields. The following update therefore looks up a
    // code that no longer exists and reports that instead of writing.
    EXPECT_EQ(edit("txtNome")->text(), "ALFA");  // the fields still show it
    // Altering it now finds nothing and writes nothing.
    boxes.clear();
    boxes.answer(MsgResult::OK);
    w<QPushButton>("btnAlterar")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Código não localizado"});
    EXPECT_EQ(count("Fornecedores"), 0);
}

TEST_F(SuppliersTest, PicksAndTheInsertHandBackByMode) {
    const qint64 a = addSupplier("ALFA");
    struct Case {
        int mode;
        const char* form;
        const char* field;
        int modeAfter;
    };
    // For each opening mode the case gives the window and field that receive the picked code, and
    // the value ModoAbertura must hold afterwards. The search for an entry note resets it to
    // ModoNormal, while the two report modes keep their own value.
    const Case cases[] = {
        {ModoBuscaFornecedorEntrada, "frmMoviEntradaPeca", "txtCodFornecedor", ModoNormal},
        {ModoRelaNotasFornecedor, "frmRelaSelecaoNotasEntradas", "txtCodForn",
         ModoRelaNotasFornecedor},
        {ModoConsultaNotasFornecedor, "frmRelaSelecaoNotasEntradas", "txtCodForn",
         ModoConsultaNotasFornecedor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Forms::discardAll();
        flushClosed();
        auto* f = open(c.mode);
        EXPECT_EQ(f->windowTitle(), c.mode == ModoBuscaFornecedorEntrada
                                        ? "Oficina Teste - [Consulta de Código de Fornecedor]"
                                        : "Oficina Teste - [Cadastro de Fornecedores]");
        // Selects the row and presses Return on the list. The register closes, the target field
        // receives the code padded as PtBr::code gives it, and focus moves to that field.
        lista()->setSelectedIndex(rowOf(a));
        lista()->setFocus();
        QTest::keyClick(lista(), Qt::Key_Return);
        flushClosed();
        EXPECT_FALSE(Forms::isOpen("frmCadaFornecedor"));
        auto* target = ctl<QLineEdit>(c.form, c.field);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->text(), PtBr::code(a));
        EXPECT_EQ(QApplication::focusWidget(), target);
        EXPECT_EQ(ModoAbertura, c.modeAfter);
    }

    // From the menu a pick does nothing.
    Forms::discardAll();
    flushClosed();
    open(ModoNormal);
    lista()->setSelectedIndex(rowOf(a));
    QTest::keyClick(lista(), Qt::Key_Return);
    flushClosed();
    EXPECT_TRUE(Forms::isOpen("frmCadaFornecedor"));

    // Added for an entry note: the new code in plain digits, the register
    // closes, the field is resolved when next left.
    Forms::discardAll();
    flushClosed();
    // When a supplier is added for an entry note, the new code reaches the field as plain
    // QString::number digits and not padded. ModoAbertura keeps the adding mode.
    open(ModoNovoFornecedorEntrada);
    edit("txtNome")->setText("GAMA");
    boxes.answer(MsgResult::Yes);
    w<QPushButton>("btnIncluir")->click();
    flushClosed();
    EXPECT_FALSE(Forms::isOpen("frmCadaFornecedor"));
    const qint64 gama =
        db().scalar("SELECT Codigo FROM Fornecedores WHERE Nome = 'GAMA'").toLongLong();
    EXPECT_EQ(ctl<QLineEdit>("frmMoviEntradaPeca", "txtCodFornecedor")->text(),
              QString::number(gama));
    EXPECT_EQ(ModoAbertura, ModoNovoFornecedorEntrada);
}

TEST_F(SuppliersTest, PostalCodeMaskLookupAndTaxNumberWarning) {
    // A small postal-code file, as the start-up opens it.
    {
        // Builds a two-row postal-code table in CEP.db. The inner block ends this builder object
        // before openBancoCEP opens the same file.
        Database cep("cep_build");
        ASSERT_TRUE(cep.create(home.file("CEP.db")));
        ASSERT_TRUE(
            cep.exec("CREATE TABLE CEPS (CEP INTEGER, Tipo TEXT, Rua TEXT, Bairro TEXT, "
                     "Cidade TEXT, Estado TEXT)"));
        ASSERT_TRUE(
            cep.exec("INSERT INTO CEPS VALUES (1310100, 'AVENIDA', 'PAULISTA', "
                     "'BELA VISTA', 'SAO PAULO', 'SP')"));
        ASSERT_TRUE(
            cep.exec("INSERT INTO CEPS VALUES (30130010, 'RUA', 'DA BAHIA', 'CENTRO', "
                     "'BELO HORIZONTE', 'MG')"));
    }
    ASSERT_EQ(openBancoCEP(home.file("CEP.db")), Database::OpenResult::Ok);
    ASSERT_TRUE(WriteIni("Config", "CEP", "On"));
    open();
    QLineEdit* cep = edit("txtCEP");
    cep->setFocus();
    // The letter is not accepted. The eight digits 30130010 are shown as 30.130-010 and match the
    // second row, so Tab fills street type plus street, district, city and state MG, then moves
    // focus to the number.
    QTest::keyClicks(cep, "3013001a0");
    EXPECT_EQ(cep->text(), "30.130-010");
    QTest::keyClick(cep, Qt::Key_Tab);
    EXPECT_EQ(edit("txtEndereco")->text(), "RUA DA BAHIA");
    EXPECT_EQ(edit("txtBairro")->text(), "CENTRO");
    EXPECT_EQ(edit("txtCidade")->text(), "BELO HORIZONTE");
    EXPECT_EQ(w<QComboBox>("cboEstado")->currentText(), "MG");
    EXPECT_EQ(QApplication::focusWidget(), edit("txtNumero"));

    // Switched off: nothing is looked up.
    ASSERT_TRUE(WriteIni("Config", "CEP", "Off"));
    edit("txtEndereco")->clear();
    cep->clear();
    cep->setFocus();
    QTest::keyClicks(cep, "01310100");
    QTest::keyClick(cep, Qt::Key_Tab);
    EXPECT_TRUE(edit("txtEndereco")->text().isEmpty());

    // A tax number of the wrong length warns and keeps the value.
    QLineEdit* cpf = edit("txtCPF");
    cpf->setFocus();
    // Twelve digits are one more than the eleven the message asks for. The value is kept after the
    // warning.
    QTest::keyClicks(cpf, "123456789012");
    boxes.answer(MsgResult::OK);
    QTest::keyClick(cpf, Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList{"É Necessário um CPF com 11 Dígitos"});
    EXPECT_EQ(cpf->text(), "123456789012");
    closeBancoCEP();
}

TEST_F(SuppliersTest, SearchesAndLocate) {
    const qint64 a = addSupplier("ALFA PEÇAS", "2024-03-05 00:00:00");
    const qint64 b = addSupplier("BETA 50%", "2024-03-06 00:00:00");
    const qint64 c = addSupplier("CASA DAS PECAS", "2024-03-06 00:00:00");
    auto* f = open();
    // Sets the search choice and text, clicks Pesquisar, and returns the codes in column 0 of
    // every listed row.
    const auto search = [&](int choice, const QString& text) {
        w<QComboBox>("cboPesquisa")->setCurrentIndex(choice);
        edit("txtTexto")->setText(text);
        w<QPushButton>("btnPesquisar")->click();
        QStringList codes;
        for (int i = 1; i <= lista()->count(); ++i) codes << lista()->text(i);
        return codes;
    };
    EXPECT_EQ(w<QComboBox>("cboPesquisa")->count(), 13);
    EXPECT_EQ(search(0, QString::number(b)), QStringList{PtBr::code(b)});
    // Choice 2 searches the name. "pecas" matches both "ALFA PEÇAS" and "CASA DAS PECAS", so the
    // match ignores case and accent and need not start the name. "50%" matches only "BETA 50%", so
    // the % is taken literally.
    EXPECT_EQ(search(2, "pecas"), (QStringList{PtBr::code(a), PtBr::code(c)}));
    EXPECT_EQ(search(2, "50%"), QStringList{PtBr::code(b)});
    // Choice 1 is the registration date, entered as dd/MM/yyyy. Choice 6 with "mg" lists all three
    // suppliers, whose state is MG.
    EXPECT_EQ(search(1, "06/03/2024"), (QStringList{PtBr::code(b), PtBr::code(c)}));
    EXPECT_EQ(search(6, "mg"), (QStringList{PtBr::code(a), PtBr::code(b), PtBr::code(c)}));
    EXPECT_EQ(boxes.count(), 0);
    // "AB" given as a code and 31/02/2024, which is no real date, are both refused with the same
    // message. They leave the list empty and put focus back in the text field.
    for (const auto& [choice, text] : {std::pair{0, "AB"}, std::pair{1, "31/02/2024"}}) {
        boxes.clear();
        boxes.answer(MsgResult::OK);
        EXPECT_EQ(search(choice, text), QStringList{});
        EXPECT_EQ(boxes.texts(), QStringList{"Tipo de Dados Inválido para Pesquisa"});
        EXPECT_EQ(QApplication::focusWidget(), edit("txtTexto"));
    }

    // Lists every supplier again before locating. "cas" is the start of "CASA DAS PECAS", so that
    // row is selected and loaded.
    f->btnTodos_Click();
    edit("txtTexto")->setText("cas");
    w<QPushButton>("btnLocalizar")->click();
    EXPECT_EQ(lista()->selectedIndex(), rowOf(c));
    EXPECT_EQ(edit("txtNome")->text(), "CASA DAS PECAS");
    // Only the beginning of a name counts.
    edit("txtTexto")->setText("PECAS");
    w<QPushButton>("btnLocalizar")->click();
    EXPECT_EQ(lista()->selectedIndex(), rowOf(c));
}

// The list opens in name order but as sorted by its first column: a first
// click on "Código" sorts by code descending, a second ascending; another
// column starts ascending.
TEST_F(SuppliersTest, TheFirstClickOnCodeSortsDescending) {
    // Inserted as ZETA 0001, ALFA 0002 and MEIO 0003, so name order and code order differ.
    addSupplier("ZETA PECAS");
    addSupplier("ALFA DISTRIBUIDORA");
    addSupplier("MEIO");
    open();
    const auto column = [this](int col) {
        QStringList texts;
        for (int i = 1; i <= lista()->count(); ++i) texts << lista()->text(i, col);
        return texts;
    };
    EXPECT_EQ(column(1), (QStringList{"ALFA DISTRIBUIDORA", "MEIO", "ZETA PECAS"}));
    QHeaderView* header = lista()->header();
    const auto clickHeader = [&](int col) {
        // Clicks 5 pixels inside the section's left edge, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };
    clickHeader(0);
    // The first click on the code column gives 0003, 0002, 0001. Each further click on the same
    // column reverses the order.
    EXPECT_EQ(column(0), (QStringList{"0003", "0002", "0001"}));
    clickHeader(0);
    EXPECT_EQ(column(0), (QStringList{"0001", "0002", "0003"}));
    clickHeader(1);
    EXPECT_EQ(column(1), (QStringList{"ALFA DISTRIBUIDORA", "MEIO", "ZETA PECAS"}));
    clickHeader(1);
    EXPECT_EQ(column(1), (QStringList{"ZETA PECAS", "MEIO", "ALFA DISTRIBUIDORA"}));
}
