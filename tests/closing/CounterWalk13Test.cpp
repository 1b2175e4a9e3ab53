// A settlement reopened after the order was closed again for less: a booklet
// of four instalments at the plan's rate, two settled into the cash book, one
// settled with nothing posted (no money came in for it), one left open; the
// order reopened, its service brought down to 1,00 and closed again (the open
// instalment cut to nothing, the unbooked one counted as settled); then the
// unbooked one reopened in "Contas a Receber". The order's price is its items
// and the plan's interest in proportion to them (not what the payments' rows
// carry as interest once the reopened one was brought down): the documents
// then ask what that price lacks after the money in the books, no more and no
// less. Each figure is read back from the data file with plain SQL, in cents.
#include "closing/TypedOnFixture.h"

namespace {

class CounterWalk13 : public TypedOnFixture {
  protected:
    // "P" on the receivable in "Contas a Receber", its dialog saved with
    // the posting unticked: settled, nothing in any book.
    void settleUnbooked(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
        ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(QDate::currentDate()));
        ctl<QPushButton>(d, "btnSalvar")->click();
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        f->unload();
    }
    // "P" on the settled receivable: "Reabrir a conta?" answered Yes (it
    // has no money in the books, so no reversal is asked).
    void reopenReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
};

}  // namespace

// 100,00 in four instalments with the plan's interest I; the first and the
// last settled into the cash book (about 50,00 + I/2 in), the third settled
// with nothing posted, the second open. The order brought down to 51,00: its
// price 51,00 + I x 51/100 (rounded), a little more than the money in. The
// third reopened: the documents ask that price less the money in the books.
// (With I = 9,00: 54,50 in, the price 51,00 + 4,59 = 55,59, so 1,09 asked;
// the payments' rows then carry 3,43 of interest, the reopened one brought
// down to its 1,09, but the order's price does not fall with that split.)
TEST_F(CounterWalk13, AReversalAfterALowerReclosingAsksWhatThePriceLacksAfterTheMoney) {
    freshOrder("Juros", "0,03");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    for (int i = 0; i < 3; ++i) click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    std::vector<qint64> rows;
    for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
        rows.push_back(r[0].toLongLong());
    ASSERT_EQ(rows.size(), 4u);
    const qint64 interest = interestCarried();
    ASSERT_GT(interest, 0);
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10000 + interest);

    settle(rows[0]);
    settle(rows[3]);
    settleUnbooked(rows[2]);
    const qint64 money = books();
    ASSERT_EQ(money, cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {rows[0]}) +
                         cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {rows[3]}));

    reopenOrder();
    ASSERT_TRUE(db().exec(
        "UPDATE OSPecas SET ValorUnit = 1 WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 51 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    const qint64 price = 5100 + (interest * 5100 + 5000) / 10000;
    ASSERT_GT(price, money) << said.toStdString();
    ASSERT_EQ(openReceivables(true), 0) << said.toStdString();
    ASSERT_EQ(books(), money);

    reopenReceivable(rows[2]);
    EXPECT_EQ(books(), money);
    EXPECT_EQ(openReceivables(true), price - money)
        << "interest now carried " << interestCarried() << ", price " << price << ", money "
        << money;
}
