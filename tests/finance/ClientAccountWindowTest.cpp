/*
 * Tests the client account window against the fixture's database: a client's account rows with
 * running balances, entering, altering and deleting rows, refusing bad input or rows changed
 * elsewhere, and stepping between clients who have an account. Each test seeds clients and rows,
 * opens the window and queues the answers its message boxes will get in boxes. It then drives
 * buttons, keys and list clicks, and reads the results back from the list, the labels and the
 * tables. The window reads the global CodRegistro as it opens, so openOn sets it before open; type
 * fills the four entry fields that Incluir and Salvar read.
 */
#include <QPushButton>
#include <QRadioButton>

#include "CreditWindowsFixture.h"
#include "finance/frmInfoAviso.h"
#include "finance/frmMoviFiadosConta.h"
#include "registers/frmCadaCliente.h"

namespace {

// Helpers shared by every test here; the rows and clients themselves come from the fixture's
// addClient and accountRow.
class ClientAccountWindowTest : public CreditWindowsFixture {
  protected:
    // The window takes its client from CodRegistro when it opens, so the code has to be stored
    // before open and not after. It is narrowed to qint32 to fit that global.
    frmMoviFiadosConta* openOn(qint64 client, int mode = ModoNormal) {
        CodRegistro = static_cast<qint32>(client);
        return open<frmMoviFiadosConta>(mode);
    }
    // List rows are numbered from 1, so the loop runs from 1 up to count inclusive and returns one
    // text per row, top to bottom. Column 5 is the running balance as these tests read it.
    QStringList column(ListView* l, int col) {
        QStringList out;
        for (int i = 1; i <= l->count(); ++i) out << l->text(i, col);
        return out;
    }
    // entrada chooses which of the two radio buttons is checked, so a row is entered either as
    // money owed (Entrada) or as a payment (Saida). Empty strings are passed through as they are,
    // which the refusal cases rely on.
    void type(frmMoviFiadosConta* f, const QString& data, const QString& text, const QString& valor,
              bool entrada) {
        ctl<QLineEdit>(f, "txtData")->setText(data);
        ctl<QLineEdit>(f, "txtDescricao")->setText(text);
        ctl<QLineEdit>(f, "txtValor")->setText(valor);
        ctl<QRadioButton>(f, entrada ? "optEntrada" : "optSaida")->setChecked(true);
    }
};

}  // namespace

// The two seeded rows give balances of 100,00 and then 100,00 − 30,00 = 70,00, oldest first.
TEST_F(ClientAccountWindowTest, ABackDatedRowMovesLaterBalancesAndTheNoticesShowTheCurrentDebt) {
    const qint64 ana = addClient("ANA SILVA");
    accountRow(ana, QDate(2024, 1, 10), "ORDEM SERVIÇO Nº 0007", 10000, true);
    accountRow(ana, QDate(2024, 1, 20), "PAGAMENTO: CARNÊ Nº 0007-01", 3000, false);
    auto* f = openOn(ana);
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Contas do Cliente]");
    EXPECT_EQ(label(f, "lblNome"), "ANA SILVA");
    EXPECT_EQ(label(f, "lblFone"), "(11) 2222-3333");
    EXPECT_FALSE(ctl<QWidget>(f, "lblCodigo")->isVisible());
    EXPECT_FALSE(ctl<QWidget>(f, "btnClienteFind")->isVisible());
    ListView* l = list(f);
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->row(1), (QStringList{"0001", "10/01/2024", "ORDEM SERVIÇO Nº 0007", "100,00", " ",
                                      "100,00"}));
    EXPECT_EQ(column(l, 5), (QStringList{"100,00", "70,00"}));

    // Dated 05/01, before both seeded rows, so the window must list it first and recompute the
    // later balances.
    type(f, "05/01/2024", "SALDO ANTERIOR", "50,00", true);
    ctl<QPushButton>(f, "btnIncluir")->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(column(l, 2), (QStringList{"SALDO ANTERIOR", "ORDEM SERVIÇO Nº 0007",
                                         "PAGAMENTO: CARNÊ Nº 0007-01"}));
    // 50,00, then 50,00 + 100,00 = 150,00, then 150,00 − 30,00 = 120,00.
    EXPECT_EQ(column(l, 5), (QStringList{"50,00", "150,00", "120,00"}));
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtData")->text().isEmpty());
    // Current balances are in cents: 12000 is the 120,00 on the last row by date.
    EXPECT_EQ(Books::currentBalance(db(), Books::Book::ContaFiado, ana), 12000);

    // The notices read the same current debt: the last row by date, not the
    // row added last.
    auto* avisos = open<frmInfoAviso>();
    // Lista_3 of the notices window lists clients who owe money, followed by a TOTAL row.
    ListView* pend = list(avisos, "Lista_3");
    ASSERT_EQ(pend->count(), 2);
    EXPECT_EQ(pend->row(1), (QStringList{"ANA SILVA", "120,00", "20/01/2024"}));
    EXPECT_EQ(pend->row(2), (QStringList{"TOTAL:", "120,00", " "}));
}

// Each case leaves one field bad. The window must show that field's message, put the caret in the
// field with its text selected, and leave ContaFiado empty.
TEST_F(ClientAccountWindowTest, BadInputIsRefusedWithTheFieldSelectedAndNothingWritten) {
    const qint64 ana = addClient("ANA SILVA");
    auto* f = openOn(ana);
    const struct {
        const char* data;
        const char* text;
        const char* valor;
        const char* message;
        const char* field;
    } cases[] = {
        {"31/02/2024", "X", "1,00", "Data Inválida", "txtData"},
        {"", "X", "1,00", "Data Inválida", "txtData"},
        {"01/02/2024", "", "1,00", "Descrição Inválida", "txtDescricao"},
        {"01/02/2024", "X", "1A", "Valor Inválido", "txtValor"},
        {"01/02/2024", "X", "", "Valor Inválido", "txtValor"},
    };
    // SCOPED_TRACE tags a failure with the case's message, so a failing case can be told apart
    // from the others.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(f, c.data, QString::fromUtf8(c.text), c.valor, true);
        boxes.answer(MsgResult::OK);
        ctl<QPushButton>(f, "btnIncluir")->click();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(focusedAndSelected(ctl<QWidget>(f, c.field)));
        EXPECT_EQ(count("ContaFiado"), 0);
    }
    // An unknown client (mode 0): the name says so, and no entry is taken
    // for it.
    Forms::discardAll();
    // Every open window is discarded and pending events are flushed, so the next window opens
    // fresh on the new code and not on the one already shown.
    flush();
    // No client has code 987, so the window shows the code itself ("0987") and says the client was
    // not found.
    auto* g = openOn(987);
    EXPECT_EQ(label(g, "lblNome"), "Código Não Localizado");
    EXPECT_EQ(label(g, "lblFone"), "");
    EXPECT_EQ(label(g, "lblCodigo"), "0987");
    type(g, "01/02/2024", "X", "1,00", true);
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(g, "btnIncluir")->click();
    EXPECT_EQ(boxes.last().text, "Código do Cliente Inválido");
    // With an unknown client the caret goes to the amount field, not to a field about the client.
    EXPECT_TRUE(focusedAndSelected(ctl<QWidget>(g, "txtValor")));
    EXPECT_EQ(count("ContaFiado"), 0);
}

// ANA's two rows are 100,00 and 50,00; BIA's 70,00 row is there to prove that re-chaining touches
// one client only.
TEST_F(ClientAccountWindowTest, AlteringIntoAPaymentAndDeletingReChainTheClientOnly) {
    const qint64 ana = addClient("ANA SILVA");
    const qint64 bia = addClient("BIA");
    const qint64 a1 = accountRow(ana, QDate(2024, 1, 10), "COMPRA", 10000, true);
    const qint64 a2 = accountRow(ana, QDate(2024, 1, 20), "COMPRA 2", 5000, true);
    accountRow(bia, QDate(2024, 1, 15), "COMPRA BIA", 7000, true);
    auto* f = openOn(ana);
    ListView* l = list(f);
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    auto* voltar = ctl<QPushButton>(f, "btnVoltar");
    // Nothing chosen: Alterar does nothing.
    alterar->click();
    EXPECT_EQ(alterar->text(), "Alterar");

    // Lista_ItemClick chooses the row, and Alterar then loads it into the fields and turns into
    // Salvar.
    f->Lista_ItemClick(rowOf(l, a1));
    alterar->click();
    EXPECT_EQ(alterar->text(), "Salvar");
    EXPECT_EQ(voltar->text(), "Cancelar");
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "100,00");
    EXPECT_TRUE(ctl<QRadioButton>(f, "optEntrada")->isChecked());
    ctl<QRadioButton>(f, "optSaida")->setChecked(true);
    ctl<QLineEdit>(f, "txtValor")->setText("40,00");
    // a1 becomes a payment of 40,00, so the balances become −40,00 and then −40,00 + 50,00 =
    // 10,00. BIA's 7000 cents must be unchanged.
    alterar->click();
    EXPECT_EQ(alterar->text(), "Alterar");
    EXPECT_TRUE(l->isEnabled());
    const auto r = db().rows("SELECT Entrada, Saida FROM ContaFiado WHERE Codigo = ?", {a1});
    EXPECT_TRUE(r[0][0].isNull());
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 40.0);
    EXPECT_EQ(column(l, 5), (QStringList{"-40,00", "10,00"}));
    EXPECT_EQ(Books::currentBalance(db(), Books::Book::ContaFiado, bia), 7000);

    // Cancelar writes nothing.
    f->Lista_ItemClick(rowOf(l, a2));
    alterar->click();
    ctl<QLineEdit>(f, "txtValor")->setText("1,00");
    // While altering, btnVoltar reads Cancelar: it leaves the alteration without writing anything.
    voltar->click();
    EXPECT_EQ(voltar->text(), "Voltar");
    EXPECT_EQ(column(l, 5), (QStringList{"-40,00", "10,00"}));

    boxes.answer(MsgResult::Yes);
    // a2 is still the chosen row, so a2 is deleted and only a1's −40,00 is left.
    ctl<QPushButton>(f, "btnExcluir")->click();
    EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
    EXPECT_EQ(column(l, 5), QStringList{"-40,00"});
    // Deleted: a further Excluir asks and deletes nothing.
    boxes.answer(MsgResult::Yes);
    ctl<QPushButton>(f, "btnExcluir")->click();
    // a1 and BIA's row remain, so the second Excluir deleted nothing.
    EXPECT_EQ(count("ContaFiado"), 2);
}

// A row changed by another computer while "Alterar" was on it: the save
// writes nothing, says what the row holds now beside what the window showed,
// and lists it again; the window is back out of its alteration.
TEST_F(ClientAccountWindowTest, ARowChangedSinceItWasShownIsNotWrittenOver) {
    // One concurrent change per case, with the phrase the refusal message must contain.
    struct Case {
        const char* name;
        const char* change;  // run on the row (?1 its code) while altering
        const char* said;
    };
    const Case cases[] = {
        {"amount lowered", "UPDATE ContaFiado SET Entrada = 50 WHERE Codigo = ?1",
         "o valor agora é R$ 50,00 (a janela mostrava R$ 100,00)"},
        {"turned into a payment",
         "UPDATE ContaFiado SET Entrada = NULL, Saida = 100 WHERE Codigo = ?1",
         "agora é um pagamento de R$ 100,00 (a janela mostrava uma entrada de R$ 100,00)"},
        {"date moved", "UPDATE ContaFiado SET Data = '2024-01-12 00:00:00' WHERE Codigo = ?1",
         "a data agora é 12/01/2024 (a janela mostrava 10/01/2024)"},
        {"description retyped", "UPDATE ContaFiado SET Descricao = 'COMPRA PNEU' WHERE Codigo = ?1",
         "O registro \"COMPRA PNEU\" foi alterado enquanto esta janela estava aberta: a "
         "descrição agora é \"COMPRA PNEU\" (a janela mostrava \"COMPRA\"). Nada foi alterado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied and a new client added on each pass, so every case starts from one
        // row of 100,00 dated 10/01/2024.
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 ana = addClient("ANA");
        const qint64 row = accountRow(ana, QDate(2024, 1, 10), "COMPRA", 10000, true);
        auto* f = openOn(ana);
        ListView* l = list(f);
        auto* alterar = ctl<QPushButton>(f, "btnAlterar");
        f->Lista_ItemClick(rowOf(l, row));
        alterar->click();
        ASSERT_EQ(alterar->text(), "Salvar");
        // The change runs after Alterar has loaded the row and before Salvar, with ?1 bound to the
        // row's code.
        ASSERT_TRUE(db().exec(c.change, {row}));
        // The snapshot is taken after the change, so a save that wrote anything, even the typed
        // 120,00, would make the rows differ.
        const auto before =
            db().rows("SELECT Data, Descricao, Entrada, Saida FROM ContaFiado WHERE Codigo = ?",
                      {row});
        ctl<QLineEdit>(f, "txtValor")->setText("120,00");
        boxes.answer(MsgResult::OK);
        alterar->click();
        // Exactly one message is expected; on failure, every message shown is printed joined by
        // '|'.
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.said)))
            << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.endsWith("Nada foi alterado."))
            << boxes.last().text.toStdString();
        EXPECT_EQ(db().rows("SELECT Data, Descricao, Entrada, Saida FROM ContaFiado WHERE "
                            "Codigo = ?",
                            {row}),
                  before);
        EXPECT_EQ(alterar->text(), "Alterar");
        EXPECT_TRUE(l->isEnabled());
        // Listed again as it stands.
        EXPECT_EQ(l->text(rowOf(l, row), 2), db().scalar("SELECT Descricao FROM ContaFiado").toString());
        // The window is closed and the recorded boxes cleared, so the next case starts with no
        // window and a message count of zero.
        f->unload();
        boxes.clear();
    }
}

// SEM CONTA has no rows and must be skipped. ANA's rows cancel out to zero, yet she is still
// stepped to.
TEST_F(ClientAccountWindowTest, SteppingThroughTheClientsWithAnAccount) {
    const qint64 a = addClient("ANA");
    addClient("SEM CONTA");
    const qint64 c = addClient("CARLOS");
    const qint64 d = addClient("DORA");
    accountRow(a, QDate(2024, 1, 1), "X", 100, true);
    accountRow(a, QDate(2024, 1, 2), "Y", 100, false);  // back to zero: still stepped to
    accountRow(c, QDate(2024, 1, 1), "X", 500, true);
    accountRow(c, QDate(2024, 1, 3), "X", 500, true);
    accountRow(d, QDate(2024, 1, 1), "X", 700, true);
    // In this mode the window opens on the first client with an account and shows the code and the
    // step buttons.
    auto* f = open<frmMoviFiadosConta>(ModoClientesPendentes);
    auto* prox = ctl<QPushButton>(f, "btnProximo");
    auto* ant = ctl<QPushButton>(f, "btnAnterior");
    EXPECT_TRUE(ctl<QWidget>(f, "lblCodigo")->isVisible());
    EXPECT_TRUE(prox->isVisible());
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(a));
    EXPECT_EQ(label(f, "lblNome"), "ANA");
    EXPECT_EQ(list(f)->count(), 2);
    ant->click();  // at the first client "<" changes nothing
    EXPECT_EQ(label(f, "lblNome"), "ANA");
    prox->click();
    EXPECT_EQ(label(f, "lblNome"), "CARLOS");
    EXPECT_EQ(list(f)->count(), 2);
    prox->click();
    EXPECT_EQ(label(f, "lblNome"), "DORA");
    prox->click();  // at the last ">" changes nothing
    EXPECT_EQ(label(f, "lblNome"), "DORA");
    ant->click();
    EXPECT_EQ(label(f, "lblNome"), "CARLOS");
    // CARLOS's first row is 500 cents, shown as 5,00.
    EXPECT_EQ(list(f)->text(1, 5), "5,00");
    // Stepping to another client leaves no entry chosen, so Alterar or Excluir cannot act on a row
    // of the previous client.
    EXPECT_TRUE(f->selectedEntry().isEmpty());
}

TEST_F(ClientAccountWindowTest, MenuOpeningWithNoAccountShowsNoClientAndRefusesAnEntry) {
    auto* f = open<frmMoviFiadosConta>(ModoClientesPendentes);
    EXPECT_FALSE(ctl<QWidget>(f, "btnClienteFind")->isVisible());
    EXPECT_EQ(label(f, "lblCodigo"), "");
    EXPECT_EQ(list(f)->count(), 0);
    type(f, "01/02/2024", "X", "1,00", true);
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(f, "btnIncluir")->click();
    EXPECT_EQ(boxes.last().text, "Código do Cliente Inválido");
    EXPECT_EQ(count("ContaFiado"), 0);
}

TEST_F(ClientAccountWindowTest, APickedClientIsListedWithNoEntryChosen) {
    const qint64 a = addClient("ANA");
    const qint64 b = addClient("BIA", "(11) 5555-6666");
    accountRow(a, QDate(2024, 1, 1), "X", 100, true);
    accountRow(b, QDate(2024, 1, 1), "ORDEM SERVIÇO Nº 0012 PARCELA 02", 300, true);
    auto* f = open<frmMoviFiadosConta>(ModoClientesPendentes);
    // Choosing ANA's row makes selectedEntry non-empty, so the next check shows that the client
    // change clears it.
    f->Lista_ItemClick(1);
    EXPECT_FALSE(f->selectedEntry().isEmpty());
    // The client register hands the client back through the code label.
    Forms::control<ChangeLabel>(f, "lblCodigo")->setText(PtBr::code(b));
    EXPECT_TRUE(f->selectedEntry().isEmpty());
    ASSERT_EQ(list(f)->count(), 1);
    EXPECT_EQ(list(f)->text(1, 2), "ORDEM SERVIÇO Nº 0012 PARCELA 02");
    // A description naming an order gets extra data on its first row.
    EXPECT_FALSE(list(f)->listModel()->extras(0) == nullptr);  // the order picture
}

TEST_F(ClientAccountWindowTest, TheClientRegisterHandsAPickedClientBack) {
    const qint64 a = addClient("ANA");
    const qint64 b = addClient("BIA", "(11) 5555-6666");
    accountRow(a, QDate(2024, 1, 1), "X", 100, true);
    accountRow(b, QDate(2024, 1, 1), "Y", 300, true);
    accountRow(b, QDate(2024, 1, 2), "Z", 100, false);
    auto* f = open<frmMoviFiadosConta>(ModoClientesPendentes);
    // The find button opens the client register in ModoBuscaClienteConta, the mode in which a
    // double-click hands the client back.
    ctl<QPushButton>(f, "btnClienteFind")->click();
    EXPECT_EQ(ModoAbertura, ModoBuscaClienteConta);
    auto* reg = qobject_cast<frmCadaCliente*>(Forms::find("frmCadaCliente"));
    ASSERT_NE(reg, nullptr);
    reg->btnTodos_Click();
    ListView* regList = list(reg);
    const int row = rowOf(regList, b);
    ASSERT_GT(row, 0);
    regList->setSelectedIndex(row);
    reg->Lista_ItemClick(row);
    reg->Lista_DblClick();
    // flush lets the register's deferred close and the hand-back run before the checks.
    flush();
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(b));
    EXPECT_EQ(label(f, "lblNome"), "BIA");
    EXPECT_EQ(label(f, "lblFone"), "(11) 5555-6666");
    EXPECT_EQ(list(f)->count(), 2);
    // BIA's balance is 3,00 − 1,00 = 2,00 on her second row.
    EXPECT_EQ(list(f)->text(2, 5), "2,00");
    EXPECT_EQ(f->focusWidget(), ctl<QWidget>(f, "txtData"));
    // Stepping goes on from the set's position: ">" shows the client after
    // the picked one's nearest neighbour that differs from it.
    ctl<QPushButton>(f, "btnProximo")->click();
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(b));
    ctl<QPushButton>(f, "btnAnterior")->click();
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(a));
}

TEST_F(ClientAccountWindowTest, AnEntryWhoseReChainFailsIsNotWritten) {
    const qint64 ana = addClient("ANA SILVA");
    accountRow(ana, QDate(2024, 1, 10), "COMPRA", 10000, true);
    auto* f = openOn(ana);
    // The trigger aborts every update of ContaFiado. A back-dated row has to rewrite the later
    // row's balance, so the whole entry must fail with it.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER no_rechain BEFORE UPDATE ON ContaFiado BEGIN "
                  "SELECT RAISE(ABORT, 'conta travada'); END"));
    type(f, "05/01/2024", "ANTERIOR", "50,00", true);
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(f, "btnIncluir")->click();
    EXPECT_TRUE(boxes.last().text.startsWith("O registro não foi gravado."));
    // Still only the seeded row, and the balance is still 10000 cents.
    EXPECT_EQ(count("ContaFiado"), 1);
    EXPECT_EQ(Books::currentBalance(db(), Books::Book::ContaFiado, ana), 10000);
    // The typed fields stay for another try.
    EXPECT_EQ(ctl<QLineEdit>(f, "txtDescricao")->text(), "ANTERIOR");
}

TEST_F(ClientAccountWindowTest, AlterarPutsTheCaretInTheDateAndEnterWalksToSalvar) {
    const qint64 ana = addClient("ANA SILVA");
    const qint64 a1 = accountRow(ana, QDate(2024, 1, 10), "COMPRA", 10000, true);
    auto* f = openOn(ana);
    // The window is shown and made active so that focus and key presses behave as they would for
    // an operator.
    f->show();
    QApplication::setActiveWindow(f);
    f->Lista_ItemClick(rowOf(list(f), a1));
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(alterar->text(), "Salvar");
    // The row is in the fields and the caret in the first of them, so the
    // operator types over the date instead of pressing Salvar at once.
    EXPECT_TRUE(focusedAndSelected(ctl(f, "txtData")));
    QStringList seen;
    // Each Return moves the caret to the next field. The order is date, type, description, amount,
    // and Return from the amount reaches Salvar without saving.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        seen << f->focusWidget()->objectName();
    }
    EXPECT_EQ(seen, (QStringList{"optEntrada", "txtDescricao", "txtValor"}));
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), alterar);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ClientAccountWindowTest, ALongAccountOpensOnItsLatestRowsAndCurrentBalance) {
    const qint64 ana = addClient("ANA SILVA");
    // Sixty rows of 1000 cents each on consecutive days give a final balance of 60 × 10,00 =
    // 600,00.
    for (int i = 0; i < 60; ++i)
        accountRow(ana, QDate(2024, 1, 1).addDays(i), QStringLiteral("COMPRA %1").arg(i), 1000,
                   true);
    auto* f = openOn(ana);
    f->show();
    // Events are processed so that the list is laid out and scrolled before its viewport is
    // checked.
    QCoreApplication::processEvents();
    ListView* l = list(f);
    ASSERT_EQ(l->count(), 60);
    // Oldest first, as a ledger reads, with the view on the last row: the
    // client's balance now.
    EXPECT_EQ(l->text(60, 5), "600,00");
    const QModelIndex last = l->model()->index(59, 0);
    // The last row's rectangle meets the visible area, so the view opened scrolled down to the
    // latest row.
    EXPECT_TRUE(l->viewport()->rect().intersects(l->visualRect(last)));
}
