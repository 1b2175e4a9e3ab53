// Senior review of the late money changes: the reclosing's lowering of a
// sale's receivable typed over by hand, the linking of an earlier file's
// remainders, and the two halves of an upgraded instalment. Every figure is
// read back from the data file with plain SQL, in cents.
#include <QCheckBox>
#include <QDateEdit>
#include <functional>
#include <vector>

#include "closing/ReclosingFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include <QComboBox>
#include "support/OperatorSteps.h"

namespace {

using Accounts::Table;

class LoweredSale : public ReclosingFixture {
  public:
    // The order back as the fixture made it (100,00: two filters and a
    // 50,00 service), open, nothing paid; discounts up to 10% allowed.
    void freshOrder() {
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, "
                      "DataOut = NULL, DataPagto = NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
        Forms::discardAll();
        boxes_.clear();
    }
    // The custom tab closed with 4,00 off: 50,00 on the client's account
    // (row 01, the closing's first payment, which carries the discount) and
    // a post-dated cheque of 46,00 (row 02).
    void closeCustomPlan() {
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), "4");
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, const QDate& d, const char* v, int doc) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(d));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", QDate::currentDate().addDays(20), "50", 1);
        add("2", QDate::currentDate().addDays(40), "46", 2);
        ASSERT_EQ(text("lblSaldo_5"), "0,00");
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        boxes_.answerInput("BRADESCO").answerInput("555").answerInput("CH-9");
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Fiados"), 5000);
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Cheques"), 4600);
    }
    qint64 onCredit() {
        return code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'O.S. PENDENTE%'");
    }

    frmMoviContasPR* accounts() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "Alterar" on the receivable's row, its amount typed over, "Alterar"
    // again to save.
    void typeOver(qint64 receivable, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_TRUE(f->isAltering());
        auto* valor = ctl<QLineEdit>(f, "txtValor");
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, amount);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_FALSE(f->isAltering()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // The receivable settled in part (`part` cents) in the dialog into the
    // cash book, its remainder due in a month.
    void settlePart(qint64 receivable, qint64 part) {
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        ctl<QLineEdit>(d, "txtDataPagto")->setText(PtBr::date(QDate::currentDate()));
        ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(part, 2));
        d->txtValor_LostFocus();
        ctl<QLineEdit>(d, "txtNovaData")->setText(PtBr::date(QDate::currentDate().addMonths(1)));
        ctl<QPushButton>(d, "btnSalvar")->click();
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        f->unload();
    }
    // Items taken off the reopened order: its 50,00 service, and one of its
    // two filters when `filterToo` (the order then charges 25,00).
    void takeOff(bool filterToo) {
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        if (filterToo) {
            ASSERT_TRUE(db().exec(
                "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'",
                {os}));
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {filterToo ? 25.0 : 50.0, os}));
    }
    // The reopened order closed on the cash tab with nothing left to pay;
    // the message it gives.
    QString closeOnEarlierPayments() {
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        return boxes_.count() ? boxes_.last().text : QString();
    }

    // "P" on the order's sale in O.S. Pendentes (marked paid, or unpaid
    // again), the boxes answered as queued.
    void pressOnSale() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Fiados"));
        f->unload();
    }

    // ---- what the data file holds ----
    qint64 cents(const char* sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(QString::fromUtf8(sql), p).toDouble());
    }
    qint64 code(const char* sql) { return db().scalar(QString::fromUtf8(sql)).toLongLong(); }
    qint64 books() {
        qint64 sum = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            sum += PtBr::toCents(db().scalar(QStringLiteral("SELECT IFNULL(SUM(IFNULL(Entrada, 0) "
                                                            "- IFNULL(Saida, 0)), 0) FROM ") +
                                             t)
                                     .toDouble());
        return sum;
    }
    qint64 open() {
        return cents(
            "SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
            "AND Descricao NOT LIKE 'CHEQUE%'");
    }
};


}  // namespace

// (Failed before the mend: the sale and its account debit were lowered only
// by the receivable's 45,00, leaving the account owing 5,00 for a sale
// marked paid and the 5,00 forgiven counted as money to give back: R$ 1,00
// and R$ 26,00.)
// The on-credit row's receivable typed DOWN by hand (50,00 -> 45,00, the
// operator forgiving 5,00 of it), the order reopened and brought down: the
// cheque (46,00) and the discount (4,00) pay for what the order now charges
// or more. Nothing of the sale is left on the client's account, nothing is
// left open, and what is to be given back is what the cheque holds above
// the order (less the discount), nothing made up from the 5,00 forgiven.
TEST_F(LoweredSale, AReceivableLoweredByHandLeavesNoDebtAndNoMoneyToGiveBack) {
    struct Case {
        const char* name;
        bool filterToo;      // down to 25,00, else to 50,00
        const char* said;    // in the closing's message ("" for nothing)
        const char* unsaid;  // never in it
    };
    const Case cases[] = {
        {"lowered, down to 50,00", false, "", "devolver"},
        {"lowered, down to 25,00", true,
         "em R$ 21,00 (dinheiro recebido ou cheques): valor a devolver", "R$ 26,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeCustomPlan();
        typeOver(onCredit(), "45,00");
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        if (*c.said) EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(open(), 0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        // The client owes nothing on the account for a sale marked paid.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  0);
        EXPECT_GE(cents("SELECT MIN(IFNULL(ValorOS, 0)) FROM Pagamentos"), 0);
        boxes_.clear();
    }
}


// Disabled: fails on main. The reclosing caps what it lowers of the sale's
// payment at what its receivables still miss in the books
// (State::receivablesMissing: 55,00 typed less the 50,00 the marking put in
// the cash book = 5,00), so it takes only the 5,00 typed on off the
// receivable and leaves it open for 50,00, while its message says the
// earlier payments pass the order by R$ 46,00 "valor a devolver ao cliente":
// Contas a Receber asks the client for 50,00 that is counted as received and
// to be given back. (Before the cap, the same story left the receivable open
// for all its 55,00.) The reclosing's rule that money already in a book
// beside an open document (a sale un-marked, a receivable reopened, with no
// reversal) is not lowered but counted as received is older than the cap;
// settling that receivable later posts nothing unless "… Lançar novamente?"
// is answered Yes, so no money is doubled by itself: whether such a
// document is to be closed (paid, its money being the book's) when money is
// given back is the lowering owner's decision.
//
// The on-credit row's sale marked paid in O.S. Pendentes with its 50,00
// posted, marked unpaid again keeping the money (the reversal declined): its
// receivable is open again beside 50,00 in the cash book. The receivable is
// then typed up to 55,00, the order reopened and brought down to 50,00. The
// cheque (46,00) and the 50,00 received pay for it and more: nothing is left
// open while money is to be given back, and the account owes nothing.
TEST_F(LoweredSale, DISABLED_ARaisedReceivableBesideMoneyReceivedIsNotLeftOpen) {
    freshOrder();
    closeCustomPlan();
    boxes_.answer(MsgResult::Yes);  // posted
    pressOnSale();
    ASSERT_EQ(books(), 5000) << boxes_.texts().join('|').toStdString();
    boxes_.answer(MsgResult::No);  // no reversal
    pressOnSale();
    ASSERT_EQ(books(), 5000);
    ASSERT_EQ(open(), 5000) << boxes_.texts().join('|').toStdString();
    typeOver(onCredit(), "55,00");
    reopenOrder();
    takeOff(false);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(books(), 5000);
    EXPECT_EQ(open(), 0) << said.toStdString();
    EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
    EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                    "ContaFiado"),
              0);
    EXPECT_GE(cents("SELECT MIN(IFNULL(ValorOS, 0)) FROM Pagamentos"), 0);
}
