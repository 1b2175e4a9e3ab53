/*
 * These tests drive the pending-orders window (frmMoviFiados): its list by situation and due date,
 * its search by field, the "P" key that marks a sale paid or unpaid, the Caixa entry it may post,
 * and the button that opens the client's account. The fixture seeds two clients, one order in a
 * single instalment, one in two, and one already paid. The helpers read the Pago flags straight
 * from the file and press "P" on the row of a given sale. Each test opens the window afresh and
 * answers the boxes ahead of the key presses.
 */
#include <QComboBox>
#include <QPushButton>

#include "CreditWindowsFixture.h"
#include "finance/frmMoviFiados.h"

namespace {

class CreditSalesWindowTest : public CreditWindowsFixture {
  protected:
    void SetUp() override {
        CreditWindowsFixture::SetUp();
        // The phones are set up for the search by phone, field 1.
        ana = addClient("ANA SILVA", "(11) 3333-1111");
        bruno = addClient("BRUNO O'BRIEN", "(21) 4444-2222");
        // The plate is for the plate search: "1D2" matches only Bruno's sales.
        const qint64 car = db().insert("Veiculos", {{"CodCliente", bruno}, {"Placas", "ABC1D23"}});
        single = addOrder(ana);
        twoParts = addOrder(bruno, car);
        // The due dates are s1 in 10 days, p1 in 5 and p2 in 35, so the unpaid list reads p1, s1,
        // p2.
        s1 = addSale(single, ana, 150.00, today.addDays(10), false);
        p1 = addSale(twoParts, bruno, 60.00, today.addDays(5), false);
        p2 = addSale(twoParts, bruno, 40.00, today.addDays(35), false);
        // A paid sale of a paid order is shown only under "Pagas" and "Todas".
        paid = addSale(addOrder(ana, 0, true), ana, 20.00, today.addDays(1), true);
    }
    QStringList codes(ListView* l) {
        QStringList out;
        for (int i = 1; i <= l->count(); ++i) out << l->text(i);
        return out;
    }
    bool orderPaid(qint64 o) {
        return db().scalar("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {o}).toLongLong() != 0;
    }
    bool salePaid(qint64 s) {
        return db().scalar("SELECT Pago FROM Fiados WHERE Codigo = ?", {s}).toLongLong() != 0;
    }
    // pressP fails the test if the sale is not listed, then selects its row and sends "P" to the
    // list itself.
    void pressP(frmMoviFiados* f, qint64 sale) {
        ListView* l = list(f);
        ASSERT_GT(rowOf(l, sale), 0);
        l->setSelectedIndex(rowOf(l, sale));
        QTest::keyClick(l, Qt::Key_P);
    }
    qint64 ana = 0, bruno = 0, single = 0, twoParts = 0, s1 = 0, p1 = 0, p2 = 0, paid = 0;
};

}  // namespace

TEST_F(CreditSalesWindowTest, FiltersBySituationInDueOrder) {
    auto* f = open<frmMoviFiados>();
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Ordens de Serviços Pendentes]");
    auto* situacao = ctl<QComboBox>(f, "cboOS");
    EXPECT_EQ(situacao->currentText(), "Não Pagas");
    EXPECT_EQ(ctl<QComboBox>(f, "cboPesquisa")->currentText(), "Nome Cliente");
    ListView* l = list(f);
    EXPECT_EQ(codes(l), (QStringList{PtBr::code(p1), PtBr::code(s1), PtBr::code(p2)}));
    EXPECT_EQ(l->row(2),
              (QStringList{PtBr::code(s1), PtBr::code(single), "ANA SILVA", PtBr::date(today),
                           "150,00", PtBr::date(today.addDays(10)), "Não"}));
    // The row's tag holds the order code, not the sale code.
    EXPECT_EQ(l->tag(2).toLongLong(), single);

    // The situation indexes are 0 Pagas, 1 Não Pagas (the default) and 2 Todas.
    situacao->setCurrentIndex(0);  // Pagas
    EXPECT_EQ(codes(l), QStringList{PtBr::code(paid)});
    EXPECT_EQ(l->text(1, 6), "Sim");
    situacao->setCurrentIndex(2);  // Todas
    EXPECT_EQ(l->count(), 4);

    // A client deleted: its sales leave the list.
    db().exec("DELETE FROM Clientes WHERE Codigo = ?", {bruno});
    ctl<QPushButton>(f, "btnTodos")->click();
    // Under "Todas", Ana's two sales remain: s1 and the paid one.
    EXPECT_EQ(l->count(), 2);
    db().exec("DELETE FROM Fiados");
    ctl<QPushButton>(f, "btnTodos")->click();
    ASSERT_EQ(l->count(), 1);
    // The not-found row carries code "0000" and fills only four cells.
    EXPECT_EQ(l->row(1), (QStringList{"0000", "", "Registro Não Localizado", " "}));
}

TEST_F(CreditSalesWindowTest, SearchesUnpaidSalesByEveryFieldWithTheTextBound) {
    auto* f = open<frmMoviFiados>();
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(0);  // Pagas shown; the search ignores it
    auto* campo = ctl<QComboBox>(f, "cboPesquisa");
    auto* texto = ctl<QLineEdit>(f, "txtTexto");
    ListView* l = list(f);
    const struct {
        int field;
        const char* text;
        QStringList expected;
    } cases[] = {
        {0, "SILVA", {PtBr::code(s1)}},
        {0, "O'BRIEN", {PtBr::code(p1), PtBr::code(p2)}},
        {0, "100%", {"0000"}},
        {1, "3333-1111", {PtBr::code(s1)}},
        {2, "99999", {PtBr::code(p1), PtBr::code(s1), PtBr::code(p2)}},
        {3, "1D2", {PtBr::code(p1), PtBr::code(p2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        campo->setCurrentIndex(c.field);
        texto->setText(QString::fromUtf8(c.text));
        ctl<QPushButton>(f, "btnPesquisar")->click();
        EXPECT_EQ(codes(l), c.expected);
        if (c.expected.first() != "0000") {
            // Search results leave the "Pago" column empty, while the situation filter fills it
            // with Sim or Não.
            EXPECT_EQ(l->text(1, 6), "");
        }
    }
    EXPECT_EQ(ctl<QComboBox>(f, "cboOS")->currentIndex(), 0);
    // An empty text leaves the list as it is.
    texto->clear();
    ctl<QPushButton>(f, "btnPesquisar")->click();
    // The list still holds the last search's result, the "1D2" plate match.
    EXPECT_EQ(codes(l), (QStringList{PtBr::code(p1), PtBr::code(p2)}));

    // Localizar finds by the beginning of the client's name in the list.
    ctl<QPushButton>(f, "btnTodos")->click();
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    texto->setText("bru");
    ctl<QPushButton>(f, "btnLocalizar")->click();
    EXPECT_EQ(l->text(l->selectedIndex(), 2), "BRUNO O'BRIEN");
}

TEST_F(CreditSalesWindowTest, AnOrderInTwoInstalmentsIsPaidOnlyAfterBoth) {
    auto* f = open<frmMoviFiados>();
    boxes.answer(MsgResult::Yes);
    pressP(f, p1);
    EXPECT_EQ(boxes.texts(), QStringList{"Lançar pagamento da O.S. pendente no Livro Caixa"});
    EXPECT_TRUE(salePaid(p1));
    EXPECT_FALSE(orderPaid(twoParts));  // the second instalment is still due
    // The cash row takes the instalment's 60,00 as Entrada and as Saldo, the only row, and leaves
    // Saida and CodOs null.
    auto cash = db().rows("SELECT Descricao, Entrada, Saldo, Saida, CodOs FROM Caixa");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0][0].toString(), "O.S. " + PtBr::code(twoParts));
    EXPECT_DOUBLE_EQ(cash[0][1].toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(cash[0][2].toDouble(), 60.0);
    EXPECT_TRUE(cash[0][3].isNull());
    EXPECT_TRUE(cash[0][4].isNull());
    // "Não Pagas" shown: the paid sale left the list at the refill.
    EXPECT_EQ(rowOf(list(f), p1), 0);

    // Answered No: the sale and the order are paid, with no cash entry.
    boxes.answer(MsgResult::No);
    pressP(f, p2);
    EXPECT_TRUE(salePaid(p2));
    EXPECT_TRUE(orderPaid(twoParts));
    EXPECT_EQ(count("Caixa"), 1);

    // Back to unpaid: no question, no posting, the order unpaid again.
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    pressP(f, p2);
    // Un-marking asks nothing: still only the two earlier boxes.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(salePaid(p2));
    EXPECT_FALSE(orderPaid(twoParts));
    EXPECT_EQ(count("Caixa"), 1);
}

TEST_F(CreditSalesWindowTest, ASaleWithoutAnOrderIsLeftAloneAndTheAccountButtonOpensTheClient) {
    // A sale with order 0 has no tag, and "P" neither asks nor marks it.
    const qint64 loose = addSale(0, ana, 5.00, today, false);
    auto* f = open<frmMoviFiados>();
    pressP(f, loose);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(salePaid(loose));
    EXPECT_FALSE(list(f)->tag(rowOf(list(f), loose)).isValid());

    list(f)->setSelectedIndex(rowOf(list(f), p2));
    // The button sets ModoAbertura and CodRegistro from the selected row and opens that client's
    // account.
    ctl<QPushButton>(f, "btnConta")->click();
    EXPECT_EQ(ModoAbertura, ModoNormal);
    EXPECT_EQ(CodRegistro, bruno);
    Form* conta = Forms::find("frmMoviFiadosConta");
    ASSERT_NE(conta, nullptr);
    EXPECT_EQ(label(conta, "lblNome"), "BRUNO O'BRIEN");
}

TEST_F(CreditSalesWindowTest, AMarkWhosePostingFailsLeavesSaleAndOrderAsTheyWere) {
    auto* f = open<frmMoviFiados>();
    // Every insert into Caixa is made to fail, so the posting after Yes fails.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER no_cash BEFORE INSERT ON Caixa BEGIN "
                  "SELECT RAISE(ABORT, 'livro fechado'); END"));
    // Yes asks for the posting, and OK closes the error box that follows.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressP(f, s1);
    EXPECT_TRUE(boxes.last().text.startsWith("A O.S. pendente não foi gravada."));
    // Neither the sale nor the order keeps the mark when the posting fails.
    EXPECT_FALSE(salePaid(s1));
    EXPECT_FALSE(orderPaid(single));
    EXPECT_EQ(count("Caixa"), 0);
}

TEST_F(CreditSalesWindowTest, ASaleMarkedPaidAgainIsNotPostedTwice) {
    auto* f = open<frmMoviFiados>();
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    // Paid with its entry, back to unpaid by mistake, paid again: one entry,
    // and the operator is told where it is.
    // (Un-marking offers the reversing entry: answered No.)
    boxes.answer(MsgResult::Yes).answer(MsgResult::No).answer(MsgResult::OK);
    pressP(f, p1);
    pressP(f, p1);
    pressP(f, p1);
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text,
              "Este pagamento já foi lançado no Livro Caixa em " + PtBr::date(today));
    EXPECT_TRUE(salePaid(p1));
    EXPECT_EQ(count("Caixa"), 1);
    // The order's other instalment has its own money: asked and posted.
    boxes.answer(MsgResult::Yes);
    pressP(f, p2);
    EXPECT_EQ(boxes.count(), 4);
    EXPECT_EQ(count("Caixa"), 2);
    // The two cash entries are p1's 60,00 and p2's 40,00.
    EXPECT_EQ(db().scalar("SELECT SUM(Entrada) FROM Caixa").toDouble(), 100.0);
}

TEST_F(CreditSalesWindowTest, TheAccountButtonSaysWhatItOpens) {
    auto* f = open<frmMoviFiados>();
    EXPECT_EQ(ctl<QPushButton>(f, "btnConta")->text(), "Conta do Cliente");
    EXPECT_EQ(ctl<QPushButton>(f, "btnConta")->toolTip(), "Visualizar Contas do Cliente");
}

TEST_F(CreditSalesWindowTest, AfterPTheMarkedSaleStaysSelectedOrNoneIs) {
    auto* f = open<frmMoviFiados>();
    ListView* l = list(f);
    // "Todas": the sale is still listed and still selected.
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    boxes.answer(MsgResult::No);
    pressP(f, s1);
    // Under "Todas", the marked sale keeps the selection, so a second "P" reaches the same sale
    // and un-marks it.
    EXPECT_EQ(l->text(l->selectedIndex()), PtBr::code(s1));
    QTest::keyClick(l, Qt::Key_P);
    EXPECT_FALSE(salePaid(s1));
    // "Não Pagas": the paid sale leaves the list and no other sale is
    // selected in its place, so a second "P" marks nothing.
    ctl<QComboBox>(f, "cboOS")->setCurrentIndex(1);
    boxes.answer(MsgResult::No);
    pressP(f, s1);
    EXPECT_TRUE(salePaid(s1));
    // Index 0 means no row is selected after the refill.
    EXPECT_EQ(l->selectedIndex(), 0);
    QTest::keyClick(l, Qt::Key_P);
    EXPECT_FALSE(salePaid(p1));
    EXPECT_FALSE(salePaid(p2));
    // Only the two No answers were shown: the stray "P" opened no box.
    EXPECT_EQ(boxes.count(), 2);
}
