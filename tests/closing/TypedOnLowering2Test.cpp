// A custom plan's on-credit row (a sale on the client's account with its
// pending receivable) whose receivable is typed up by hand in Contas a
// Receber ("Alterar"), the order then reopened and items taken off: the
// reclosing lowers the receivable as it stands, what was typed on it
// included, not only the sale's own amount. The client is never left asked
// for money on an order whose closing says money is to be given back, and the
// client's account never owes (nor credits) more than what is left of it.
// Every figure is read back from the data file with plain SQL, in cents.
#include <QCheckBox>
#include <QDateEdit>
#include <functional>
#include <vector>

#include "closing/ReclosingFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "support/OperatorSteps.h"

namespace {

using Accounts::Table;

class TypedOnSale : public ReclosingFixture {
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

// An order of 100,00 closed with 4,00 off on a custom plan: 50,00 on the
// client's account and a cheque of 46,00. The on-credit row's receivable
// typed up to 55,00, the order reopened and items taken off. What the client
// is still asked, what the account and the books hold, and what the closing
// says, as a workshop owner reckons them:
TEST_F(TypedOnSale, AReceivableRaisedOverItsSaleGoesWhole) {
    struct Case {
        const char* name;
        std::function<void(TypedOnSale&)> story;
        bool filterToo;      // the order comes down to 25,00, else to 50,00
        qint64 books;        // what the client paid, in the three books
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it ("" for none)
        // Reopened again and given a 40,00 service: what is asked (the order
        // less what the client paid for it: the cheque, the discount, the
        // money received on the account).
        qint64 lacks;
    };
    const std::vector<Case> cases = {
        // Down to 50,00: the cheque and the discount pay for it all; the
        // raised receivable, all of whose 50,00 is gone, asks nothing, and
        // nothing is to be given back.
        {"raised, down to 50,00", [](TypedOnSale& t) { t.typeOver(t.onCredit(), "55,00"); }, false,
         0, "reduzidos em R$ 55,00", "devolver", 4000},
        // Down to 25,00: 21,00 of the cheque is above what it charges.
        {"raised, down to 25,00", [](TypedOnSale& t) { t.typeOver(t.onCredit(), "55,00"); }, true,
         0, "em R$ 21,00 (dinheiro recebido ou cheques): valor a devolver", "", 1500},
        // 20,00 paid on the raised receivable, its remainder (35,00) open,
        // down to 50,00: the 20,00 stays paid, the remainder goes, and the
        // cheque with the 20,00 pass what the order charges by 16,00.
        {"raised, 20,00 paid on it, down to 50,00",
         [](TypedOnSale& t) {
             t.typeOver(t.onCredit(), "55,00");
             t.settlePart(t.onCredit(), 2000);
         },
         false, 2000, "em R$ 16,00 (dinheiro recebido ou cheques): valor a devolver", "", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeCustomPlan();
        c.story(*this);
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        if (*c.unsaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        }
        EXPECT_EQ(books(), c.books);
        // Nothing is asked of the client: not in Contas a Receber, not on
        // the account, and the sale is paid.
        EXPECT_EQ(open(), 0);
        EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
        EXPECT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "IFNULL(Valor, 0) <= 0"),
                  0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                        "ContaFiado"),
                  0);
        // The account credits what the client paid on it, no more, no less.
        EXPECT_EQ(cents("SELECT IFNULL(SUM(IFNULL(Saida, 0)), 0) FROM ContaFiado"), c.books);

        // Reopened and given a 40,00 service: what the order lacks after what
        // the client paid for it is asked, and closed in cash the books get
        // it.
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 40, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 40 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), PtBr::formatUnits(c.lacks, 2));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(books(), c.books + c.lacks);
        boxes_.clear();
    }
}
