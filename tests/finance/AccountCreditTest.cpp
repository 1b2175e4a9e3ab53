// The client's account of an order sold on it, after the sale was marked
// paid and un-marked in "O.S. Pendentes" and the order reopened, an item
// taken off in "Altera O.S." and closed again: a payment's rows in the
// account never credit the client more than they debit. The reclosing
// lowers the sale and its debit to what the order now charges; a credit the
// account already held of the whole sale (a marking whose money reached no
// book) follows it down, so the client is never shown a credit no one paid.
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <vector>

#include "closing/ReclosingFixture.h"
#include "finance/frmMoviFiados.h"
#include "support/OperatorSteps.h"

namespace {

class AccountCredit : public ReclosingFixture {
  protected:
    void SetUp() override {
        ReclosingFixture::SetUp();
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    }

  public:
    // Public: the cases of the test's table call them.

    // The order closed on the client's account ("Outros"), due in 30 days.
    void closeOnAccount() {
        ASSERT_TRUE(handOver(os));
        tab(4);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(4);
        ASSERT_TRUE(bothClosed());
    }
    // A custom plan of one row: 100,00 on the client's account in 30 days.
    void closeCustomOnCredit() {
        ASSERT_TRUE(handOver(os));
        tab(5);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(30)));
        typeAndLeave(edit("txtValor_5"), "100,00");
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // close; no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
    }
    // "P" on the order's sale in "O.S. Pendentes" (every situation listed),
    // the boxes answered as given.
    void pressP(std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale());
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
    // The reopened order's 50,00 service taken off in "Altera O.S." with
    // the Delete key on its row (this workshop lists every item in one list).
    void takeServiceOff() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(os));
        w->txtCodOS_LostFocus();
        ctl<QTabWidget>(w, "tabItems")->setCurrentIndex(0);
        auto* lista = ctl<ListView>(w, "Lista");
        int row = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).contains("ALINHAMENTO")) row = i;
        ASSERT_GT(row, 0);
        lista->setSelectedIndex(row);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Delete);
        for (int i = 1; i <= lista->count(); ++i)
            ASSERT_FALSE(lista->row(i).contains("ALINHAMENTO"));
        w->unload();
        ASSERT_EQ(cents("SELECT Valor FROM OrdemServico WHERE Codigo = ?", {os}), 5000);
    }
    // Closed again on the cash tab with nothing left to pay; its message.
    QString closeOnEarlierPayments() {
        EXPECT_TRUE(handOver(os));
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        return boxes_.count() ? boxes_.last().text : QString();
    }

    // ---- read back with plain SQL ----
    qint64 cents(const char* sql, const QVariantList& args = {}) {
        return PtBr::toCents(db().scalar(QString::fromUtf8(sql), args).toDouble());
    }
    qint64 sale() { return db().scalar("SELECT Codigo FROM Fiados ORDER BY Codigo").toLongLong(); }
    qint64 saleOpen() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0");
    }
    qint64 books() {
        return cents(
            "SELECT IFNULL((SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM Caixa), 0) + "
            "IFNULL((SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM Banco1), 0) + "
            "IFNULL((SELECT SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)) FROM Banco2), 0)");
    }
    // What the client's account says the client owes: its debits less its
    // credits, and the balance of its last row in (Data, Codigo) order.
    qint64 owed() {
        return cents(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado "
            "WHERE CodCliente = ?",
            {silva});
    }
    qint64 lastBalance() {
        return cents(
            "SELECT Saldo FROM ContaFiado WHERE CodCliente = ? ORDER BY Data DESC, "
            "Codigo DESC LIMIT 1",
            {silva});
    }
    // The most any payment's rows in the account credit beyond their debits.
    qint64 creditedBeyondDebt() {
        return cents(
            "SELECT MAX(0, IFNULL(MAX(c), 0)) FROM (SELECT SUM(IFNULL(Saida, 0)) - "
            "SUM(IFNULL(Entrada, 0)) AS c FROM ContaFiado WHERE CodPagamento IS NOT "
            "NULL GROUP BY CodPagamento)");
    }
};

// A 100,00 order sold on the account; its sale marked and un-marked as each
// case tells; reopened, its 50,00 service taken off, closed again; then the
// sale marked paid once more with its money brought into the cash book.
TEST_F(AccountCredit, AReclosingNeverLeavesTheAccountCreditingMoreThanTheSaleAsks) {
    struct Case {
        const char* name;
        std::function<void(AccountCredit&)> close;
        std::function<void(AccountCredit&)> marks;
        qint64 books;  // in the three books after the reclosing
        qint64 owed;   // the client's account after the reclosing
    };
    const std::vector<Case> cases = {
        // Marked with no money in a book (no reversal is offered when
        // un-marked): the un-marking takes back the credit its marking gave,
        // so the account owes the 50,00 the sale now asks, as the sale does.
        {"on the account, marked with no posting and un-marked",
         [](AccountCredit& t) { t.closeOnAccount(); },
         [](AccountCredit& t) {
             t.pressP({MsgResult::No});  // "Lançar pagamento … no Livro Caixa": No
             t.pressP({});
         },
         0, 5000},
        {"a custom plan's sale on the account, marked with no posting and un-marked",
         [](AccountCredit& t) { t.closeCustomOnCredit(); },
         [](AccountCredit& t) {
             t.pressP({MsgResult::No});
             t.pressP({});
         },
         0, 5000},
        {"marked and un-marked twice with no posting", [](AccountCredit& t) { t.closeOnAccount(); },
         [](AccountCredit& t) {
             t.pressP({MsgResult::No});
             t.pressP({});
             t.pressP({MsgResult::No});
             t.pressP({});
         },
         0, 5000},
        // The money taken back out of the cash book with the reversal: the
        // account owes the sale as it now stands.
        {"marked with its posting and un-marked with the reversal",
         [](AccountCredit& t) { t.closeOnAccount(); },
         [](AccountCredit& t) {
             t.pressP({MsgResult::Yes});
             t.pressP({MsgResult::Yes});
         },
         0, 5000},
        // Never marked: the debit is lowered with the sale.
        {"never marked", [](AccountCredit& t) { t.closeOnAccount(); }, [](AccountCredit&) {}, 0,
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, DataOut = "
                      "NULL, DataPagto = NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        Forms::discardAll();
        boxes_.clear();

        c.close(*this);
        ASSERT_EQ(saleOpen(), 10000);
        c.marks(*this);
        ASSERT_EQ(saleOpen(), 10000);

        reopenOrder();
        takeServiceOff();
        const QString said = closeOnEarlierPayments();
        // The sale is still open for 50,00: not "Nada resta…".
        EXPECT_TRUE(said.startsWith("A O.S. foi fechada com os pagamentos anteriores, que ainda "
                                    "têm R$ 50,00 em aberto."))
            << said.toStdString();
        EXPECT_TRUE(said.contains("reduzidos em R$ 50,00")) << said.toStdString();
        EXPECT_EQ(saleOpen(), 5000);
        EXPECT_EQ(books(), c.books);
        EXPECT_EQ(creditedBeyondDebt(), 0);
        EXPECT_EQ(owed(), c.owed);
        EXPECT_EQ(lastBalance(), c.owed);

        // The sale marked paid, its 50,00 brought into the cash book: the
        // account owes nothing and credits nothing beyond the sale.
        pressP({MsgResult::Yes});
        EXPECT_EQ(saleOpen(), 0);
        EXPECT_EQ(books(), c.books + 5000);
        EXPECT_EQ(creditedBeyondDebt(), 0);
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(lastBalance(), 0);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

}  // namespace
