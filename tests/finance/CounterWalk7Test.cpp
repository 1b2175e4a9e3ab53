// Shapes the counter's walk found, cut down to their fewest steps and driven
// through the real windows: the order of 100,00 (two 25,00 filters and a
// 50,00 service) closed in the closing window, its documents settled or
// reopened in Contas a Receber, the order reopened, an item taken off and
// closed again. What the client pays and is still asked is read back from the
// data file with plain SQL, in cents.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "closing/TypedOnFixture.h"

namespace {

class CounterWalk7 : public TypedOnFixture {
  public:
    // A booklet of `instalments` at the [Config] rate.
    void closeBooklet(int instalments) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        boxes_.clear();
    }
    qint64 instalment(int n) {
        return code(QStringLiteral("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE "
                                   "'CARNÊ%-%1'")
                        .arg(n, 2, 10, QLatin1Char('0'))
                        .toUtf8()
                        .constData());
    }
    // "Pagamento Total" in the settling dialog with "Lançar no Livro Caixa"
    // unticked: the counter took the money, no book gets it.
    void settleWithoutBook(qint64 receivable) {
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
    // "P" on a paid receivable in Contas a Receber: "Reabrir a conta?" Yes
    // (its money is in no book: no reversal is asked).
    void reopen(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
    }
    qint64 interestOnFile() { return cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos"); }
};

}  // namespace

// Seed 23007 of the counter's walk, cut down: a booklet of three at 3%
// (34,40, 34,40 and 34,39 for an order of 100,00), the second instalment
// settled into the cash book and the first settled with no book ticked; the
// order reopened, its 50,00 service taken off and closed again ("… valor a
// devolver"); then the first instalment reopened (no reversal: its money is
// in no book). The client has paid 34,40; the order charges 50,00 and the
// interest its plan still carries. What the books hold and the documents
// still ask come to no more than that, and the payments settle no more than
// the 50,00 of the order.
// The reopened instalment once asked 18,11, 17,08 of it for the order, while
// the settled one counted 33,34 for it (its interest cut from 1,94 to 1,06 at
// the reclosing): 50,42 for an order of 50,00, 42 cents charged above it.
TEST_F(CounterWalk7, AnInstalmentReopenedAfterALowerReclosingAsksNoMoreThanTheOrder) {
    freshOrder("Juros", "0,03");
    closeBooklet(3);
    if (HasFatalFailure()) return;
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10600);
    const qint64 first = instalment(1), second = instalment(2);
    settle(second);
    if (HasFatalFailure()) return;
    settleWithoutBook(first);
    if (HasFatalFailure()) return;
    ASSERT_EQ(books(), cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {second}));
    reopenOrder();
    if (HasFatalFailure()) return;
    takeOff(false);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    boxes_.clear();
    reopen(first);
    if (HasFatalFailure()) return;
    ASSERT_EQ(code("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = " +
                   QByteArray::number(first)),
              0)
        << said.toStdString();
    EXPECT_LE(books() + openReceivables(true), 5000 + interestOnFile()) << said.toStdString();
    EXPECT_LE(cents("SELECT IFNULL(SUM(ValorOS), 0) FROM Pagamentos"), 5000) << said.toStdString();
}
