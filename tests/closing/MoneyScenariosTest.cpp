// One payment, one record, through the windows a workshop uses in a day: an
// order closed in the closing window, its payment then settled, cleared,
// marked, reopened and altered in the accounts, cheques and pending-orders
// windows in every order. After each story the books hold the payment's money
// exactly once, the open accounts hold what is not in them, and the client's
// account owes what the client owes.
#include <QCheckBox>
#include <QDateEdit>

#include "closing/ReclosingFixture.h"
#include "common/ReportOutput.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "orders/frmOSAltera.h"
#include "platform/PrintRecorder.h"
#include "support/OperatorSteps.h"
#include "support/Postings.h"
#include "support/Shots.h"

namespace {

using Accounts::Table;

class MoneyScenarios : public ReclosingFixture {
  protected:
  public:
    ScriptedDialogs& boxes() { return boxes_; }
    Database& data() { return db(); }
    qint64 part() const { return filtro; }

    // ---- the closing window ----

    struct Row {
        int document;  // 0 cash, 1 on credit, 2 post-dated cheque
        int days;
        const char* amount;
    };
    // A custom plan typed row by row and closed; cheque rows are asked their
    // bank, account and number.
    void closeCustom(const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(os));
        tab(5);
        int cheques = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            typeAndLeave(edit("txtParcela_5"), QString::number(i + 1));
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(plan[i].days)));
            typeAndLeave(edit("txtValor_5"), QString::fromLatin1(plan[i].amount));
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(plan[i].document))
                ->setChecked(true);
            click(button("btnItemAdd"));
            cheques += plan[i].document == 2;
        }
        boxes_.answer(MsgResult::Yes);
        if (planned(plan) != 10000) boxes_.answer(MsgResult::Yes);  // "Fechar assim mesmo?"
        for (int c = 0; c < cheques; ++c)
            boxes_.answerInput("ITAU").answerInput("1").answerInput(QString::number(100 + c));
        boxes_.answer(MsgResult::No);  // no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
    }
    static qint64 planned(const std::vector<Row>& plan) {
        qint64 cents = 0;
        for (const Row& r : plan) cents += *PtBr::parseNumber(QString::fromLatin1(r.amount)) * 100;
        return cents;
    }
    void closeCheque(int days) {
        ASSERT_TRUE(handOver(os));
        tab(1);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        type(edit("txtData_1"), QDate::currentDate().addDays(days).toString("ddMMyyyy"));
        close(1);
        ASSERT_TRUE(bothClosed());
    }
    void closeCash() {
        ASSERT_TRUE(handOver(os));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
    }

    // ---- the finance windows ----

    template <class T>
    T* window(const char* name) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<T*>(Forms::show(QString::fromLatin1(name)));
        EXPECT_NE(f, nullptr) << name;
        if (auto* end = f->template findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        return f;
    }
    static int rowOf(ListView* l, qint64 code) { return listRowOf(l, code); }
    void pressP(ListView* l, qint64 code) { pressKeyOnRow(l, code); }
    frmMoviContasPR* accounts() {
        auto* f = window<frmMoviContasPR>("frmMoviContasPR");
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // The receivable settled in the dialog: in full, or in part with
    // `cents`, into the book and with "Conta Cliente" as given; a question
    // "… Lançar novamente?" answered as `again`.
    void settle(qint64 receivable, qint64 cents = 0, bool lancar = true, bool client = true,
                std::optional<MsgResult> again = std::nullopt) {
        auto* f = accounts();
        pressP(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(lancar);
        ctl<QCheckBox>(d, "chkCliente")->setChecked(client);
        const QString today = PtBr::date(QDate::currentDate());
        if (cents > 0) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            ctl<QLineEdit>(d, "txtDataPagto")->setText(today);
            ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(cents, 2));
            d->txtValor_LostFocus();
            ctl<QLineEdit>(d, "txtNovaData")
                ->setText(PtBr::date(QDate::currentDate().addMonths(1)));
        } else {
            ctl<QLineEdit>(d, "txtVencimento")->setText(today);
        }
        if (again) boxes_.answer(*again);
        ctl<QPushButton>(d, "btnSalvar")->click();
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
    }
    // "P" on a paid receivable: reopened, the reversing entry as given.
    void reopen(qint64 receivable, MsgResult reversal) {
        auto* f = accounts();
        boxes_.answer(MsgResult::Yes);
        if (Accounts::moneyInBooks(db(), Table::Receber, receivable)) boxes_.answer(reversal);
        pressP(f->list(Table::Receber), receivable);
    }
    // The receivable's due date altered in the accounts window.
    void postpone(qint64 receivable, const QDate& due) {
        auto* f = accounts();
        ListView* l = f->list(Table::Receber);
        l->setSelectedIndex(rowOf(l, receivable));
        f->Lista_ItemClick(0, rowOf(l, receivable));
        ctl<QPushButton>(f, "btnAlterar")->click();
        ctl<QLineEdit>(f, "txtVencimento")->setText(PtBr::date(due));
        ctl<QPushButton>(f, "btnAlterar")->click();
        ASSERT_FALSE(f->isAltering());
    }
    // "P" on the sale in "O.S. Pendentes"; the answers as given.
    void markSale(qint64 sale, std::initializer_list<MsgResult> answers) {
        auto* f = window<frmMoviFiados>("frmMoviFiados");
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressP(ctl<ListView>(f, "Lista"), sale);
    }
    // "P" on the cheque; the answers as given.
    void clearCheque(qint64 cheque, std::initializer_list<MsgResult> answers) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressP(ctl<ListView>(f, "Lista"), cheque);
    }
    // The cheque's amount corrected in the cheques window.
    void correctCheque(qint64 cheque, const QString& amount) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        ListView* l = ctl<ListView>(f, "Lista");
        l->setSelectedIndex(rowOf(l, cheque));
        f->Lista_ItemClick(rowOf(l, cheque));
        auto* alterar = ctl<QPushButton>(f, "btnAlterar");
        alterar->click();
        ctl<QLineEdit>(f, "txtValor")->setText(amount);
        alterar->click();
        ASSERT_EQ(alterar->text(), "Alterar");
    }

    // ---- what the data file holds ----

    qint64 cents(const char* sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(QString::fromUtf8(sql), p).toDouble());
    }
    qint64 book(const char* table = "Caixa") {
        return cents(QStringLiteral("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) "
                                    "FROM %1")
                         .arg(QLatin1String(table))
                         .toUtf8()
                         .constData());
    }
    qint64 allBooks() { return book("Caixa") + book("Banco1") + book("Banco2"); }
    qint64 open() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE Pago = 0");
    }
    qint64 owed() { return Books::currentBalance(db(), Books::Book::ContaFiado, silva); }
    qint64 code(const char* sql) { return db().scalar(QString::fromUtf8(sql)).toLongLong(); }
    qint64 sale() { return code("SELECT Codigo FROM Fiados ORDER BY Codigo"); }
    qint64 receivable() { return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo"); }
    qint64 openReceivable() {
        return code("SELECT Codigo FROM ContasReceber WHERE Pago = 0 ORDER BY Codigo");
    }
    qint64 cheque() { return code("SELECT Codigo FROM Cheques ORDER BY Codigo"); }
    bool salePaid(qint64 s) {
        return db().scalar("SELECT Pago FROM Fiados WHERE Codigo = ?", {s}).toInt() != 0;
    }
};

struct Story {
    const char* name;
    std::function<void(MoneyScenarios&)> steps;
    qint64 books;  // in the three books
    qint64 open;   // open receivables
    qint64 owed;   // the client's account
};

}  // namespace

TEST_F(MoneyScenarios, EachPaymentReachesTheBooksOnceWhicheverWindowsRecordIt) {
    const QDate later = QDate::currentDate().addMonths(2);
    const std::vector<Story> stories = {
        {"partial settlement, then the sale marked paid",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.settle(t.receivable(), 4000);
             t.markSale(t.sale(), {MsgResult::Yes});
         },
         10000, 0, 0},
        {"partial settlement, then the remainder settled",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.settle(t.receivable(), 4000);
             t.settle(t.openReceivable());
             EXPECT_TRUE(t.salePaid(t.sale()));
             EXPECT_EQ(t.data().scalar("SELECT Pago FROM OrdemServico").toInt(), 1);
         },
         10000, 0, 0},
        {"cheque settled in part, then cleared",
         [](MoneyScenarios& t) {
             t.closeCheque(30);
             t.settle(t.receivable(), 3000);
             t.clearCheque(t.cheque(), {MsgResult::Yes});
         },
         10000, 0, 0},
        {"due date postponed, settled in full, sale marked",
         [later](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.postpone(t.receivable(), later);
             t.settle(t.receivable());
             EXPECT_TRUE(t.salePaid(t.sale()));
             t.boxes().answer(MsgResult::OK);        // "já foi lançado", nothing posted
             t.markSale(t.sale(), {MsgResult::No});  // un-marked: reversal declined
             t.markSale(t.sale(), {});
         },
         10000, 0, 0},
        {"sale marked paid pays the client's account off",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.markSale(t.sale(), {MsgResult::Yes});
             EXPECT_EQ(t.open(), 0);
         },
         10000, 0, 0},
        {"edited cheque cleared after its receivable was settled",
         [](MoneyScenarios& t) {
             t.closeCheque(30);
             t.settle(t.receivable());
             t.correctCheque(t.cheque(), "120,00");
             t.clearCheque(t.cheque(), {MsgResult::Yes});
         },
         12000, 0, 0},
        {"cleared, un-cleared without reversal, corrected, cleared again",
         [](MoneyScenarios& t) {
             t.closeCheque(30);
             t.clearCheque(t.cheque(), {MsgResult::Yes});
             t.clearCheque(t.cheque(), {MsgResult::No});
             t.correctCheque(t.cheque(), "120,00");
             t.clearCheque(t.cheque(), {MsgResult::Yes});
         },
         12000, 0, 0},
        {"bounced cheque: reversed, then paid in cash",
         [](MoneyScenarios& t) {
             t.closeCheque(30);
             t.clearCheque(t.cheque(), {MsgResult::Yes});
             t.clearCheque(t.cheque(), {MsgResult::Yes});  // returned: reversal posted
             EXPECT_EQ(t.book(), 0);
             EXPECT_EQ(t.open(), 10000);
             t.settle(t.receivable());
         },
         10000, 0, 0},
        {"settled, reopened with its reversal, settled in part and its remainder",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.settle(t.receivable());
             t.reopen(t.receivable(), MsgResult::Yes);
             EXPECT_FALSE(t.salePaid(t.sale()));
             EXPECT_EQ(t.owed(), 10000);
             t.settle(t.receivable(), 6000);
             t.settle(t.openReceivable());
         },
         10000, 0, 0},
        {"settled without the book, reopened, settled again: the account once",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.settle(t.receivable(), 0, false, true);
             t.reopen(t.receivable(), MsgResult::No);
             t.settle(t.receivable(), 0, false, true);
         },
         0, 0, 0},
        {"two instalments typed 02 then 01, the 70,00 settled, the 30,00 marked",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "30"}, {1, 30, "70"}});
             const qint64 seventy =
                 t.code("SELECT Codigo FROM ContasReceber WHERE ROUND(Valor * 100) = 7000");
             const qint64 thirtySale =
                 t.code("SELECT Codigo FROM Fiados WHERE ROUND(Valor * 100) = 3000");
             t.settle(seventy);
             EXPECT_FALSE(t.salePaid(thirtySale));
             t.markSale(thirtySale, {MsgResult::Yes});
         },
         10000, 0, 0},
        {"two equal rows: one settled, the other marked, un-marked by a slip, marked again",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "50"}, {1, 30, "50"}});
             t.settle(t.receivable());
             const qint64 other = t.code("SELECT Codigo FROM Fiados WHERE Pago = 0");
             t.markSale(other, {MsgResult::Yes});
             t.markSale(other, {MsgResult::No});
             t.markSale(other, {MsgResult::OK});
         },
         10000, 0, 0},
        {"a question that posts again answers No on Enter",
         [](MoneyScenarios& t) {
             t.closeCustom({{1, 30, "100"}});
             t.settle(t.receivable());
             t.reopen(t.receivable(), MsgResult::No);
             t.settle(t.receivable(), 0, true, true, MsgResult::No);
             EXPECT_EQ(t.boxes().last().buttons, MsgButtons::YesNoDefaultNo);
         },
         10000, 0, 0},
        {"an order reopened and closed again",
         [](MoneyScenarios& t) {
             t.closeCash();
             t.reopenOrder();
             t.closeCash();
             EXPECT_EQ(t.data()
                           .scalar("SELECT COUNT(*) FROM Estoque WHERE Descricao LIKE "
                                   "'VENDA%'")
                           .toInt(),
                       1);
             EXPECT_EQ(SaldoEstoque(t.data(), t.part()), 8.0);
         },
         10000, 0, 0},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(s.name);
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 1, Pago = 0, DataOut = NULL, DataPagto = "
                      "NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        Forms::discardAll();
        boxes_.clear();
        s.steps(*this);
        EXPECT_EQ(allBooks(), s.books);
        EXPECT_EQ(open(), s.open);
        EXPECT_EQ(owed(), s.owed);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

TEST_F(MoneyScenarios, ALongerCustomPlanIsAskedLikeAShorterOne) {
    ASSERT_TRUE(handOver(os));
    tab(5);
    typeAndLeave(edit("txtParcela_5"), "1");
    typeAndLeave(edit("txtValor_5"), "120");
    ctl<QRadioButton>(pagto_, "optDocumento_0")->setChecked(true);
    click(button("btnItemAdd"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    EXPECT_EQ(boxes_.last().text,
              "A soma das parcelas (120,00) é maior que o valor a pagar (100,00). Fechar assim "
              "mesmo?");
    EXPECT_EQ(book(), 0);
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
}

// A picture of the closing window of an order closed, reopened with an item
// more and handed over again: the total and what is left to pay. By hand:
// VELUTRA_PICTURES=1 SHOTS_DIR=/tmp/shots xvfb-run -s "-screen 0 1366x768x24"
// tests/test_closing --gtest_filter='*ReclosingWindowShot*'
TEST_F(MoneyScenarios, ReclosingWindowShot) {
    MAKES_PICTURES_ON_REQUEST();
    closeCash();
    reopenOrder();
    item(os, servico, 1, "BALANCEAMENTO", 30, "S");
    ASSERT_TRUE(data().exec("UPDATE OrdemServico SET Valor = 130 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    pagto_->resize(900, 600);
    EXPECT_EQ(text("lblTotal"), "130,00");
    EXPECT_EQ(text("lblValor"), "30,00");
    Shots::save(pagto_, QStringLiteral("reclosing.png"), QStringLiteral("/tmp/shots"));
}

// ---- reclosing: an order closed, reopened and closed again --------------------------------

namespace {

class Reclosing : public MoneyScenarios {
  protected:
    void SetUp() override {
        MoneyScenarios::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    }
    // The cash tab closed with `discount` typed (none when empty).
    void closeCashWithDiscount(const QString& discount) {
        ASSERT_TRUE(handOver(os));
        if (!discount.isEmpty()) typeAndLeave(edit("txtDesconto"), discount);
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
    }
    // A part added to the reopened order (its total follows).
    void addPart(double value) {
        item(os, servico, 1, "BALANCEAMENTO", value, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = Valor + ? WHERE Codigo = ?", {value, os}));
    }
    qint64 count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    qint64 rowsOf(const char* sql) { return db().scalar(QString::fromUtf8(sql)).toLongLong(); }
    // "Pago Anteriormente" as the closing window shows it ("" when it does
    // not).
    QString earlierShown() {
        auto* l = pagto_->findChild<QLabel*>("lblAnterior");
        return l && l->isVisibleTo(pagto_) ? l->text() : QString();
    }
    static const QString kNothingLeft;
};

const QString Reclosing::kNothingLeft =
    QStringLiteral("Nada resta a pagar nesta O.S.: ela foi fechada com os pagamentos anteriores.");

}  // namespace

// An earlier discount counts as settled: reopened without a change, nothing is
// asked; with a part added, only the part. The discount is never typed again
// nor booked a second time.
TEST_F(Reclosing, AnEarlierDiscountCountsAsSettled) {
    closeCashWithDiscount("10");
    EXPECT_EQ(book(), 9000);
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM Caixa WHERE Descricao LIKE 'DESCONTO%'"), 1);

    // Reopened without any change: nothing is left, the cash tab posts nothing.
    reopenOrder();
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblTotal"), "100,00");
    // What came in, the discount apart beside it.
    EXPECT_EQ(earlierShown(), "90,00");
    EXPECT_EQ(text("lblDescontoAnterior"), "10,00");
    EXPECT_EQ(text("lblValor"), "0,00");
    EXPECT_EQ(edit("txtDesconto")->text(), "");
    tab(0);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(boxes_.last().text, kNothingLeft);
    EXPECT_EQ(book(), 9000);
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM Caixa WHERE Descricao LIKE 'DESCONTO%'"), 1);
    EXPECT_EQ(orderState(os).section('|', 0, 1), "0|1");

    // Reopened with a 25,00 part: 25,00 is asked and booked, no discount again.
    reopenOrder();
    addPart(25);
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblTotal"), "125,00");
    EXPECT_EQ(text("lblValor"), "25,00");
    tab(0);
    close(0);
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(book(), 11500);
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM Caixa WHERE Descricao LIKE 'DESCONTO%'"), 1);
    EXPECT_EQ(orderState(os).section('|', 0, 1), "0|1");
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// A discount typed at a reclosing is off what is left, and at most the rate
// of it; a later reclosing counts it as settled too, whatever tab took it.
TEST_F(Reclosing, ADiscountTypedAtAReclosingIsOffWhatIsLeft) {
    closeCashWithDiscount("");
    reopenOrder();
    addPart(50);
    ASSERT_TRUE(handOver(os));
    boxes_.answer(MsgResult::OK);
    typeAndLeave(edit("txtDesconto"), "6");
    expectRefusal("Desconto máximo é de R$ 5,00", edit("txtDesconto"));
    typeAndLeave(edit("txtDesconto"), "5");
    EXPECT_EQ(text("lblValor"), "45,00");
    // The booklet tab takes the 45,00; its payment records the discount.
    tab(2);
    close(2);
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 4500);
    EXPECT_EQ(cents("SELECT SUM(Desconto) FROM Pagamentos"), 500);
    reopenOrder();
    ASSERT_TRUE(handOver(os));
    // The cash that came in, the discount apart, the booklet open.
    EXPECT_EQ(earlierShown(), "100,00");
    EXPECT_EQ(text("lblDescontoAnterior"), "5,00");
    EXPECT_EQ(text("lblEmAberto"), "45,00");
    EXPECT_EQ(text("lblValor"), "0,00");
}

// Nothing left to pay, whatever tab is confirmed: no document of 0,00, the
// order closed and paid, its payment form as before, one message, the window
// closed.
TEST_F(Reclosing, NothingLeftWritesNoDocumentOnAnyTab) {
    for (int tabIndex = 0; tabIndex < Closing::TabCount; ++tabIndex) {
        SCOPED_TRACE(tabIndex);
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 1, Pago = 0, DataOut = NULL, "
                      "DataPagto = NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        Forms::discardAll();
        boxes_.clear();
        closeCashWithDiscount("");
        reopenOrder();
        const QStringList before = {rows("Caixa", "Codigo, Entrada, Saida").join(' '),
                                    QString::number(count("Pagamentos"))};
        boxes_.clear();
        ASSERT_TRUE(handOver(os));
        tab(tabIndex);
        // What an operator fills on the tab before pressing its button.
        if (tabIndex == Closing::TabParcCheque || tabIndex == Closing::TabCarne) {
            click(button(QStringLiteral("btnParcelasAdd_%1").arg(tabIndex)));
            click(button(QStringLiteral("btnParcelasAdd_%1").arg(tabIndex)));
        }
        if (tabIndex == Closing::TabChequePre) {
            type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
            typeAndLeave(edit("txtConta_1"), "1");
            typeAndLeave(edit("txtNumCheque_1"), "77");
            type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        }
        if (tabIndex == Closing::TabOutros)
            type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button(QStringLiteral("btnFechar_%1").arg(tabIndex)));
        EXPECT_TRUE(bothClosed());
        EXPECT_EQ(boxes_.count(), 2) << boxes_.texts().join('|').toStdString();
        EXPECT_EQ(boxes_.last().text, kNothingLeft);
        EXPECT_EQ(count("Cheques"), 0);
        EXPECT_EQ(count("ContasReceber"), 0);
        EXPECT_EQ(count("Fiados"), 0);
        EXPECT_EQ(count("ContaFiado"), 0);
        EXPECT_EQ((QStringList{rows("Caixa", "Codigo, Entrada, Saida").join(' '),
                               QString::number(count("Pagamentos"))}),
                  before);
        EXPECT_EQ(book(), 10000);
        EXPECT_EQ(orderState(os).section('|', 0, 1), "0|1");
        EXPECT_EQ(orderState(os).section('|', 3), "À VISTA");
        EXPECT_EQ(SaldoEstoque(db(), filtro), 8.0);
    }
}

// The closing window of a reopened order left open while an instalment of
// its booklet is raised 30,00 in Contas a Receber: the closing is refused
// before anything is written, the window shows the figures again, and the
// next confirmation closes on them; the raise is owed on the instalment and
// pays for nothing added to the order.
TEST_F(Reclosing, AClosingWhoseEarlierPaymentsChangedIsRefused) {
    ASSERT_TRUE(handOver(os));
    tab(2);
    click(button("btnParcelasAdd_2"));
    close(2);
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(count("ContasReceber"), 2);
    reopenOrder();
    addPart(25);
    ASSERT_TRUE(handOver(os));
    // The booklet is open: nothing came in.
    EXPECT_EQ(earlierShown(), "0,00");
    EXPECT_EQ(text("lblEmAberto"), "100,00");
    EXPECT_EQ(text("lblValor"), "25,00");
    frmOSFormaPagto* closingWindow = pagto_;

    // The first instalment raised from 50,00 to 80,00 through "Alterar".
    const qint64 first = receivable();
    auto* f = accounts();
    ListView* l = f->list(Table::Receber);
    l->setSelectedIndex(rowOf(l, first));
    f->Lista_ItemClick(0, rowOf(l, first));
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QLineEdit>(f, "txtValor")->setText("80,00");
    ctl<QPushButton>(f, "btnAlterar")->click();
    ASSERT_FALSE(f->isAltering());
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 13000);
    f->unload();

    // Back in the closing window: 25,00 received in cash.
    pagto_ = closingWindow;
    pagto_->activateWindow();
    tab(0);
    const QStringList before = everything();
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(), 1);
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_TRUE(boxes_.last().text.startsWith(
        "Os pagamentos anteriores desta O.S. foram alterados enquanto esta janela estava aberta"))
        << boxes_.last().text.toStdString();
    // The raise is more the client owes on the instalment, not payment for
    // the part added: the booklet still settles the 100,00 its closing
    // charged, so 25,00 is left to pay.
    EXPECT_TRUE(boxes_.last().text.contains("Resta a pagar: R$ 25,00"))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(earlierShown(), "0,00");
    EXPECT_EQ(text("lblEmAberto"), "130,00");
    EXPECT_EQ(text("lblValor"), "25,00");

    // Confirmed again on the figures shown: the 25,00 comes into the cash
    // book and the instalments stand as typed.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(rows("ContasReceber", "Valor").join(' '), "80.00 50.00");
    EXPECT_EQ(book(), 2500);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// A change that keeps the sum of the earlier payments (one instalment
// raised, the other lowered) is a change all the same.
TEST_F(Reclosing, AChangeThatKeepsTheSumIsSeen) {
    ASSERT_TRUE(handOver(os));
    tab(2);
    click(button("btnParcelasAdd_2"));
    close(2);
    ASSERT_TRUE(bothClosed());
    reopenOrder();
    addPart(25);
    ASSERT_TRUE(handOver(os));
    const qint64 first = receivable();
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Valor = 80 WHERE Codigo = ?", {first}));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Valor = 20 WHERE Codigo <> ?", {first}));
    tab(0);
    const QStringList before = everything();
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// The printed order of a reclosed order: what its earlier closing brought
// above the new payment, in each layout: the money received and, apart, the
// discount it granted.
TEST_F(Reclosing, APrintedReclosedOrderShowsWhatWasPaidBefore) {
    ASSERT_TRUE(WriteIni("Config", "PrintFormaPagto", "S"));
    closeCashWithDiscount("10");
    reopenOrder();
    addPart(25);
    for (const char* layout : {"1", "2", "3"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(handOver(os));
        PrintRecorder printer;
        PrinterOutput::Capture capture(printer);
        QStringList texts;
        // The copy the print offer would print, in the layout set.
        if (QString::fromLatin1(layout) == "1")
            pagto_->ImprimeOS(Closing::TabAVista);
        else if (QString::fromLatin1(layout) == "2")
            pagto_->PrintOSLay2(4, Closing::TabAVista);
        else
            pagto_->PrintOSLay3(4, Closing::TabAVista);
        for (const PrintRecorder::Text& t : printer.texts()) texts << t.text.trimmed();
        const int earlier = texts.indexOf(
            "Pagamentos anteriores recebidos: R$ 90,00; desconto concedido: R$ 10,00.");
        const int now = texts.indexOf("Pagamento à vista no valor de R$ 25,00.");
        EXPECT_GE(earlier, 0) << texts.join('\n').toStdString();
        EXPECT_EQ(now, earlier + 1);
        Forms::discardAll();
    }
    // After the closing, the offer prints the same.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    ASSERT_TRUE(handOver(os));
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    tab(0);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());
    QStringList texts;
    for (const PrintRecorder::Text& t : printer.texts()) texts << t.text.trimmed();
    EXPECT_TRUE(
        texts.contains("Pagamentos anteriores recebidos: R$ 90,00; desconto concedido: R$ 10,00."))
        << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("Pagamento à vista no valor de R$ 25,00."));
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// An order closed for the first time prints no earlier payments.
TEST_F(Reclosing, AFirstClosingPrintsNoEarlierPayments) {
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(earlierShown(), "");
    PrintRecorder printer;
    PrinterOutput::Capture capture(printer);
    pagto_->ImprimeOS(0);
    QStringList texts;
    for (const PrintRecorder::Text& t : printer.texts()) texts << t.text.trimmed();
    EXPECT_TRUE(texts.contains("Pagamento à vista no valor de R$ 100,00."))
        << texts.join('\n').toStdString();
    for (const QString& t : texts) EXPECT_FALSE(t.startsWith("Pagamentos anteriores"));
}

// A read of the earlier payments that fails closes nothing: the window says
// why and stays open.
TEST_F(Reclosing, AFailedReadOfTheEarlierPaymentsClosesNothing) {
    closeCashWithDiscount("");
    reopenOrder();
    addPart(25);
    ASSERT_TRUE(handOver(os));
    ASSERT_TRUE(db().exec("ALTER TABLE ContasPagar RENAME TO ContasPagarFora"));
    tab(0);
    const QStringList before = everything();
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    EXPECT_TRUE(
        boxes_.last().text.startsWith("Os pagamentos anteriores desta O.S. não puderam ser lidos"))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(), 1);
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    ASSERT_TRUE(db().exec("ALTER TABLE ContasPagarFora RENAME TO ContasPagar"));
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// An order of a data file of an earlier version, closed in cash there (once,
// or closed, reopened and closed again for the rest, so its cash book holds
// two "O.S. 0012" entries), upgraded at the first start, then reopened and
// closed again without a change: the book already holds the order's 100,00,
// so nothing is left to pay and nothing is posted.
TEST_F(Reclosing, AnOrderPaidInCashInAnEarlierFileIsNotAskedAgain) {
    const std::vector<std::vector<qint64>> cases = {{10000}, {6000, 4000}};
    for (const std::vector<qint64>& entries : cases) {
        SCOPED_TRACE(entries.size());
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        Forms::discardAll();
        boxes_.clear();
        // As the earlier version left it: closed and paid, its cash entries
        // without a payment, the file below the linked version.
        const QDate day = QDate::currentDate().addDays(-10);
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 0, Pago = 1, DataOut = ?, "
                      "DataPagto = ?, FormaPagto = 'À VISTA' WHERE Codigo = ?",
                      {PtBr::toDbDate(day), PtBr::toDbDate(day), os}));
        for (const qint64 c : entries)
            ASSERT_TRUE(
                Books::LancaNoLivro(db(), posting(Books::Book::Caixa, day, c, Books::Direction::In,
                                                  PostingTexts::cashSale(os)))
                    .ok);
        ASSERT_TRUE(db().exec("UPDATE Caixa SET CodPagamento = NULL"));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        ASSERT_EQ(book(), 10000);

        reopenOrder();
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblTotal"), "100,00");
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK).answer(MsgResult::No);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        EXPECT_EQ(book(), 10000);
        EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM Caixa"), qint64(entries.size()));
    }
}

// ---- reclosing: what the earlier payments settle, and the order's paid mark ----------------

namespace {

class ReclosingCharges : public Reclosing {
  public:
    // The order back as the fixture made it: open, 100,00, nothing paid.
    void freshOrder() {
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao <> 'FILTRO' AND "
                      "Descricao <> 'ALINHAMENTO'",
                      {os}));
        if (db().scalar("SELECT COUNT(*) FROM OSPecas WHERE CodOS = ? AND Descricao = "
                        "'ALINHAMENTO'",
                        {os})
                .toInt() == 0)
            item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, "
                      "DataOut = NULL, DataPagto = NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        Forms::discardAll();
        boxes_.clear();
    }
    // The instalment tab closed with `count` instalments (cheque numbers
    // answered on tab 3).
    void closeInstalments(int tabIndex, int count) {
        ASSERT_TRUE(handOver(os));
        tab(tabIndex);
        for (int i = 1; i < count; ++i)
            click(button(QStringLiteral("btnParcelasAdd_%1").arg(tabIndex)));
        boxes_.answer(MsgResult::Yes);
        if (tabIndex == Closing::TabParcCheque)
            for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(500 + i));
        boxes_.answer(MsgResult::No);
        click(button(QStringLiteral("btnFechar_%1").arg(tabIndex)));
        ASSERT_TRUE(bothClosed());
    }
    void closeOnAccount() {
        ASSERT_TRUE(handOver(os));
        tab(4);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(4);
        ASSERT_TRUE(bothClosed());
    }
    // The post-dated cheque tab closed with a cheque of `amount`.
    void closeChequeOf(const char* amount) {
        ASSERT_TRUE(handOver(os));
        tab(1);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        typeAndLeave(edit("txtValor_1"), QString::fromLatin1(amount));
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(1);
        ASSERT_TRUE(bothClosed());
    }
    // The 50,00 service taken off the reopened order.
    void removeService() {
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor - 50 WHERE Codigo = ?", {os}));
    }
    // Confirms the closing on the cash tab of a reopened order with nothing
    // left to pay; the message it gives.
    QString closeOnEarlierPayments() {
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        return boxes_.count() ? boxes_.last().text : QString();
    }
    int paid() {
        return db().scalar("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {os}).toInt() != 0;
    }
    qint64 onAccountOpen() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0");
    }
    // What the order's payments still leave open: open receivables, and
    // sales on the account that have none, less the money their payment has
    // in the cash book already (un-marked without the reversal).
    qint64 stillOpen() {
        return open() +
               cents("SELECT IFNULL(SUM(MAX(0, f.Valor - IFNULL((SELECT SUM(IFNULL(c.Entrada, 0) "
                     "- IFNULL(c.Saida, 0)) FROM Caixa c WHERE c.CodPagamento = "
                     "f.CodPagamento), 0))), 0) FROM Fiados f WHERE IFNULL(f.Pago, 0) = 0 AND "
                     "NOT EXISTS (SELECT 1 FROM ContasReceber r WHERE r.CodPagamento = "
                     "f.CodPagamento)");
    }
    // The message of a closing on the earlier payments alone: nothing left
    // only when nothing is open on any of them.
    QString closedOnEarlier() {
        const qint64 left = stillOpen();
        return left > 0 ? QStringLiteral("A O.S. foi fechada com os pagamentos anteriores, que "
                                         "ainda têm R$ ") +
                              PtBr::formatUnits(left, 2) + QStringLiteral(" em aberto.")
                        : kNothingLeft;
    }
};

}  // namespace

// The interest of an instalment plan is what the client pays for paying
// later, not payment for the items: an order closed in instalments with
// interest, reopened and given a 5,00 service, has 5,00 left to pay, and the
// cash book gets it.
TEST_F(ReclosingCharges, InstalmentInterestDoesNotPayForLaterItems) {
    struct Case {
        const char* name;
        int tab;
        int count;
        const char* rate;
        double added;       // added to the 100,00 order before its first closing
        qint64 planCents;   // what the plan charges, interest included
        const char* total;  // the order's total as first closed
    };
    const std::vector<Case> cases = {
        {"booklet, two instalments at 5%", Closing::TabCarne, 2, "0,05", 0, 10500, "100,00"},
        {"cheques, two instalments at 5%", Closing::TabParcCheque, 2, "0,05", 0, 10500, "100,00"},
        {"booklet, twelve instalments at 3% on 3.000,00", Closing::TabCarne, 12, "0,03", 2900,
         399000, "3.000,00"},
        {"cheques, three instalments at 5% on 100,00", Closing::TabParcCheque, 3, "0,05", 0, 11000,
         "100,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        if (c.added > 0) addPart(c.added);
        closeInstalments(c.tab, c.count);
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), c.planCents);

        reopenOrder();
        addPart(5);
        ASSERT_TRUE(handOver(os));
        // Nothing came in: the plan is shown open, never as paid.
        EXPECT_EQ(earlierShown(), "0,00");
        EXPECT_EQ(text("lblEmAberto"), PtBr::formatUnits(c.planCents, 2));
        EXPECT_EQ(text("lblValor"), "5,00");
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(allBooks(), 500);
        EXPECT_EQ(open(), c.planCents);

        // Reopened once more without a change: nothing is left.
        reopenOrder();
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), "0,00");
        // The plan is still open: not "Nada resta…".
        EXPECT_EQ(closeOnEarlierPayments(), closedOnEarlier());
        EXPECT_EQ(stillOpen(), c.planCents);
        EXPECT_EQ(allBooks(), 500);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// What a closing's documents ask above the amount to pay (a post-dated cheque
// of more than the order, a custom plan whose rows add up to more, accepted as
// typed) is the client's price for paying later, like a plan's interest: it
// pays for no later item. Reopened and given a 5,00 service, the order lacks
// 5,00, and the cash book gets it.
TEST_F(ReclosingCharges, DocumentsAboveTheAmountDoNotPayForLaterItems) {
    struct Case {
        const char* name;
        std::function<void(ReclosingCharges&)> close;
        qint64 documents;  // what the documents ask, the excess included
        const char* shown;  // "Pago Anteriormente": what came in
    };
    const std::vector<Case> cases = {
        {"a post-dated cheque of 105,00", [](ReclosingCharges& t) { t.closeChequeOf("105,00"); },
         10500, "0,00"},
        {"a custom plan of 40,00 in cash and 65,00 on credit",
         [](ReclosingCharges& t) {
             t.closeCustom({{0, 0, "40"}, {1, 30, "65"}});
         },
         10500, "40,00"},
        {"a custom plan of 50,00 on credit and a cheque of 60,00",
         [](ReclosingCharges& t) {
             t.closeCustom({{1, 30, "50"}, {2, 60, "60"}});
         },
         11000, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        c.close(*this);
        ASSERT_EQ(cents("SELECT IFNULL((SELECT SUM(Valor) FROM ContasReceber), 0) + "
                        "IFNULL((SELECT SUM(Entrada) FROM Caixa), 0)"),
                  c.documents);
        const qint64 before = allBooks();

        reopenOrder();
        addPart(5);
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(earlierShown(), c.shown);
        EXPECT_EQ(text("lblValor"), "5,00");
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(allBooks() - before, 500);

        // Reopened once more without a change: nothing is left.
        reopenOrder();
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), "0,00");
        EXPECT_EQ(closeOnEarlierPayments(), closedOnEarlier());
        EXPECT_EQ(allBooks() - before, 500);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// An item taken off a reopened order: the client never owes more than the
// order now charges. The documents still open are lowered by the excess,
// newest first, and the message says so; money already received above the new
// total is shown, never hidden.
TEST_F(ReclosingCharges, AnItemTakenOffLowersWhatIsStillOpen) {
    struct Case {
        const char* name;
        std::function<void(ReclosingCharges&)> close;
        qint64 books;      // in the three books
        qint64 open;       // open receivables
        qint64 onAccount;  // unpaid sales
        qint64 owed;       // the client's account
        const char* said;  // in the closing's message
    };
    const std::vector<Case> cases = {
        {"on the client's account", [](ReclosingCharges& t) { t.closeOnAccount(); }, 0, 0, 5000,
         5000, "Os documentos em aberto desta O.S. foram reduzidos em R$ 50,00"},
        {"in cash", [](ReclosingCharges& t) { t.closeCash(); }, 10000, 0, 0, 0,
         "Os pagamentos anteriores passam o total da O.S. em R$ 50,00"},
        // Its money stays in the cash book: the sale left unpaid is not lowered,
        // and the account, debited and credited, owes nothing.
        {"on the client's account, marked paid and un-marked",
         [](ReclosingCharges& t) {
             t.closeOnAccount();
             t.markSale(t.sale(), {MsgResult::Yes});
             t.markSale(t.sale(), {MsgResult::No});  // no reversal
         },
         10000, 0, 10000, 0, "Os pagamentos anteriores passam o total da O.S. em R$ 50,00"},
        {"booklet of two at 5%",
         [](ReclosingCharges& t) {
             ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
             t.closeInstalments(Closing::TabCarne, 2);
         },
         0, 5250, 0, 0, "reduzidos em R$ 52,50"},
        {"booklet of two, the first settled",
         [](ReclosingCharges& t) {
             t.closeInstalments(Closing::TabCarne, 2);
             t.settle(t.receivable());
         },
         5000, 0, 0, 0, "reduzidos em R$ 50,00"},
        {"custom plan: 40,00 in cash, 60,00 on credit",
         [](ReclosingCharges& t) {
             t.closeCustom({{0, 0, "40"}, {1, 30, "60"}});
         },
         4000, 1000, 1000, 1000, "reduzidos em R$ 50,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        c.close(*this);
        reopenOrder();
        removeService();
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblTotal"), "50,00");
        EXPECT_EQ(text("lblValor"), "0,00");
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.startsWith(closedOnEarlier())) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_EQ(allBooks(), c.books);
        EXPECT_EQ(open(), c.open);
        EXPECT_EQ(onAccountOpen(), c.onAccount);
        EXPECT_EQ(owed(), c.owed);
        EXPECT_EQ(SaldoEstoque(db(), filtro), 8.0);

        // Closed again without a change: nothing more is lowered or said.
        reopenOrder();
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), "0,00");
        const QString again = closeOnEarlierPayments();
        if (c.books < 5000) {
            EXPECT_EQ(again, closedOnEarlier());
        }
        EXPECT_EQ(allBooks(), c.books);
        EXPECT_EQ(open(), c.open);
        EXPECT_EQ(owed(), c.owed);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// The order's paid mark has one meaning after the closing, each settlement
// and each marking in "O.S. Pendentes": paid exactly when none of its sales on
// the client's account is left unpaid. Money coming in never turns it unpaid.
TEST_F(ReclosingCharges, MoneyComingInNeverTurnsAPaidOrderUnpaid) {
    // Two on-credit instalments: unpaid until the last is paid.
    freshOrder();
    closeCustom({{1, 30, "50"}, {1, 60, "50"}});
    EXPECT_EQ(paid(), 0);
    const qint64 first = receivable();
    settle(first);
    EXPECT_EQ(paid(), 0);
    const qint64 secondSale = code("SELECT Codigo FROM Fiados WHERE Pago = 0");
    markSale(secondSale, {MsgResult::Yes});
    EXPECT_EQ(paid(), 1);
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(allBooks(), 10000);

    // Cash and a post-dated cheque: paid at the closing, and still paid once
    // the cheque's receivable is settled.
    freshOrder();
    closeCustom({{0, 0, "50"}, {2, 30, "50"}});
    EXPECT_EQ(paid(), 1);
    settle(openReceivable());
    EXPECT_EQ(paid(), 1);

    // An on-credit instalment and a cheque: settling the cheque leaves it
    // unpaid, marking the sale pays it, un-marking the sale makes it unpaid.
    freshOrder();
    closeCustom({{1, 30, "50"}, {2, 30, "50"}});
    EXPECT_EQ(paid(), 0);
    settle(code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'"));
    EXPECT_EQ(paid(), 0);
    markSale(sale(), {MsgResult::Yes});
    EXPECT_EQ(paid(), 1);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// The lowering is part of the closing's one transaction: a write of it that
// fails leaves every table as it was and the order open; closed again, it
// lowers once.
TEST_F(ReclosingCharges, AFailedLoweringWritesNothing) {
    freshOrder();
    closeCustom({{0, 0, "40"}, {1, 30, "60"}});
    reopenOrder();
    removeService();
    ASSERT_TRUE(handOver(os));
    ASSERT_TRUE(
        db().exec("CREATE TEMP TRIGGER fails BEFORE UPDATE ON ContaFiado "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const QStringList before = everything();
    tab(0);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    EXPECT_TRUE(
        boxes_.last().text.startsWith("A Ordem de Serviço não foi fechada; nada foi gravado."))
        << boxes_.last().text.toStdString();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(), 1);
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    ASSERT_TRUE(db().exec("DROP TRIGGER fails"));

    const QString said = closeOnEarlierPayments();
    EXPECT_TRUE(said.contains("reduzidos em R$ 50,00")) << said.toStdString();
    EXPECT_EQ(owed(), 1000);
    EXPECT_EQ(open(), 1000);
    EXPECT_EQ(onAccountOpen(), 1000);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}
