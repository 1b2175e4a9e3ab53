// One account per payment, read alike by every window: an order of 100,00
// (two 25,00 filters and a 50,00 service) closed in the closing window, its
// documents typed over, settled or marked in the finance windows, reopened,
// its service taken off and closed again. What the closing window shows and
// says, and what the client ends up owing or paying, against the data file
// read back with plain SQL, in cents.
#include <QComboBox>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviFiados.h"
#include "platform/PrintRecorder.h"
#include "platform/SystemPrinter.h"

namespace {

class PaymentAccount : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
        Forms::registerForm("frmMoviCheques", [] { return new frmMoviCheques; });
    }

  public:
    // Public: the case tables call them.
    ScriptedDialogs& boxes() { return boxes_; }

    // The order back fresh, with [Config] Juros as given; discounts of up
    // to 10% allowed.
    void fresh(const char* interest = "0") {
        freshOrder("Juros", interest);
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    }

    // ---- closings ----
    void closeCash(const char* discount = "") {
        ASSERT_TRUE(handOver(os));
        if (*discount) typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabAVista);
        close(Closing::TabAVista);
        ASSERT_TRUE(bothClosed());
    }
    void closeOnAccount(const char* discount = "") {
        ASSERT_TRUE(handOver(os));
        if (*discount) typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabOutros);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(Closing::TabOutros);
        ASSERT_TRUE(bothClosed());
    }
    void closeBooklet(int instalments) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }
    void closeChequePre() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(Closing::TabChequePre);
        ASSERT_TRUE(bothClosed());
    }
    // A custom plan of one row: 100,00 on the client's account in 30 days.
    void closeCustomOnCredit() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(30)));
        typeAndLeave(edit("txtValor_5"), "100,00");
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
    }

    // ---- the finance windows ----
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
        f->unload();
    }
    // "P" on the cheque in "Cheques Recebidos", the boxes answered as given.
    void clearCheque(std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviCheques>();
        ASSERT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Cheques"));
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // Every receivable of the file, each typed down to `amount` and settled
    // in full into the cash book.
    void typeDownAndSettle(const QString& amount) {
        const auto codes = db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo");
        ASSERT_EQ(codes.size(), 1u);
        typeOver(codes.front().value(0).toLongLong(), amount);
        settle(codes.front().value(0).toLongLong());
    }
    void settleAll() {
        for (const auto& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            settle(r.value(0).toLongLong());
    }
    // Reopened, its service taken off (the order charges 50,00) and handed
    // over to the closing window again.
    void reopenWithoutService() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
    }

    // ---- read back with plain SQL ----
    qint64 sale() { return code("SELECT Codigo FROM Fiados ORDER BY Codigo"); }
    // What is still asked of the client: open receivables, and sales on the
    // account that have none.
    qint64 stillAsked() {
        return openReceivables(true) +
               cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados f WHERE IFNULL(f.Pago, 0) = 0 AND "
                     "NOT EXISTS (SELECT 1 FROM ContasReceber r WHERE r.CodPagamento = "
                     "f.CodPagamento)");
    }
    // What the client's account says the client owes.
    qint64 owed() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado "
                     "WHERE CodCliente = ?",
                     {silva});
    }
    qint64 lastBalance() {
        return cents("SELECT Saldo FROM ContaFiado WHERE CodCliente = ? ORDER BY Data DESC, "
                     "Codigo DESC LIMIT 1",
                     {silva});
    }
    // The money to give back a closing's message names (0 when none).
    static qint64 giveBackSaid(const QString& said) {
        static const QRegularExpression re(
            QStringLiteral("em R\\$ ([0-9.,]+) \\(dinheiro recebido ou cheques\\)"));
        const auto m = re.match(said);
        if (!m.hasMatch()) return 0;
        QString t = m.captured(1);
        t.remove('.').replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
    static QString money(qint64 cents) { return PtBr::formatUnits(cents, 2); }
};

const QString kNothingLeft =
    QStringLiteral("Nada resta a pagar nesta O.S.: ela foi fechada com os pagamentos anteriores.");

}  // namespace

// A document typed down from 100,00 to 80,00 in "Alterar" and settled: 20,00
// written off, 80,00 in. The order then charges 50,00: 30,00 is to be given
// back, never the 50,00 its closing charged above it.
TEST_F(PaymentAccount, AWriteOffIsNeverMoneyToGiveBack) {
    struct Case {
        const char* name;
        std::function<void(PaymentAccount&)> close;
    };
    const std::vector<Case> cases = {
        {"a booklet of one instalment", [](PaymentAccount& t) { t.closeBooklet(1); }},
        {"a post-dated cheque", [](PaymentAccount& t) { t.closeChequePre(); }},
        {"a custom plan's row on the account", [](PaymentAccount& t) { t.closeCustomOnCredit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeDownAndSettle("80,00");
        ASSERT_EQ(books(), 8000);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        // What came in above what the order now charges.
        const qint64 sound = books() - 5000;
        EXPECT_EQ(sound, 3000);
        EXPECT_EQ(giveBackSaid(said), sound) << said.toStdString();
        EXPECT_EQ(stillAsked(), 0);
    }
}

// The same order closed the same way, reopened, its 50,00 service taken off
// and closed again: what the client ends up paying (what came in, less what
// is to be given back, plus what is still asked) does not hang on whether
// the money had come in: the discount is kept whole, paid in cash or left
// on the account. "… reduzidos em R$ …" says what the documents lost, their
// interest included.
TEST_F(PaymentAccount, ThePriceAfterAReclosingIsTheSameWithTheMoneyInOrNot) {
    struct Case {
        const char* name;
        const char* interest;
        std::function<void(PaymentAccount&)> story;
        qint64 pays;          // what the client ends up paying
        const char* lowered;  // in the closing's message ("" for no lowering)
    };
    const std::vector<Case> cases = {
        {"10,00 off, paid in cash", "0", [](PaymentAccount& t) { t.closeCash("10"); }, 4000, ""},
        {"10,00 off, left on the account", "0",
         [](PaymentAccount& t) { t.closeOnAccount("10"); }, 4000, "reduzidos em R$ 50,00"},
        // The second instalment (50,00 and 2,50 of interest) goes whole.
        {"a booklet of two at 5%, open", "0,05", [](PaymentAccount& t) { t.closeBooklet(2); }, 5250,
         "reduzidos em R$ 52,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.interest);
        c.story(*this);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(books() - giveBackSaid(said) + stillAsked(), c.pays) << said.toStdString();
        if (*c.lowered) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.lowered))) << said.toStdString();
        }
    }
}

// An order arranged on the client's account or in a booklet, nothing
// received, reopened and its service taken off: the window shows what came in
// as paid and what is still open apart, and the closing says what stays open.
// Paid in cash, nothing is open and nothing is left to pay.
TEST_F(PaymentAccount, TheClosingTellsMoneyReceivedFromMoneyArranged) {
    struct Case {
        const char* name;
        std::function<void(PaymentAccount&)> close;
        qint64 openAfter;  // still asked after the reclosing
    };
    const std::vector<Case> cases = {
        {"on the client's account", [](PaymentAccount& t) { t.closeOnAccount(); }, 5000},
        {"a booklet of one", [](PaymentAccount& t) { t.closeBooklet(1); }, 5000},
        {"a booklet of two, the first settled",
         [](PaymentAccount& t) {
             t.closeBooklet(2);
             t.settle(t.code("SELECT MIN(Codigo) FROM ContasReceber"));
         },
         0},
        {"in cash", [](PaymentAccount& t) { t.closeCash(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        const qint64 in = books();
        const qint64 open = stillAsked();
        reopenWithoutService();
        EXPECT_EQ(text("lblAnterior"), money(in));
        EXPECT_EQ(text("lblEmAberto"), money(open));
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(stillAsked(), c.openAfter);
        if (stillAsked() > 0) {
            EXPECT_FALSE(said.contains("Nada resta a pagar")) << said.toStdString();
            EXPECT_TRUE(said.contains("R$ " + money(stillAsked()) + " em aberto"))
                << said.toStdString();
        } else {
            EXPECT_TRUE(said.startsWith(kNothingLeft)) << said.toStdString();
        }
    }
}

// Sold on the account, marked paid in "O.S. Pendentes" with "Lançar
// pagamento…" answered No, marked unpaid again: the sale is open again, and
// the client's account owes it again.
TEST_F(PaymentAccount, UnmarkingASaleTakesBackTheCreditItsMarkingGave) {
    fresh();
    closeOnAccount();
    ASSERT_EQ(owed(), 10000);
    pressP({MsgResult::No});
    ASSERT_EQ(cents("SELECT Pago FROM Fiados"), 100);
    ASSERT_EQ(books(), 0);
    pressP({});
    EXPECT_EQ(cents("SELECT Pago FROM Fiados"), 0);
    EXPECT_EQ(owed(), 10000);
    EXPECT_EQ(lastBalance(), 10000);
    // Marked again with its money: the account owes nothing, the books hold it once.
    pressP({MsgResult::Yes});
    EXPECT_EQ(books(), 10000);
    EXPECT_EQ(owed(), 0);
}

// The 100,00 receivable of a post-dated cheque or of a sale on the account
// raised to 120,00 in "Alterar": whichever side is recorded (the receivable
// settled, the cheque cleared, the sale marked, each with its posting), the
// books get the 120,00 the receivable asks and nothing stays open.
TEST_F(PaymentAccount, ARaiseIsOwedWhicheverSideIsRecorded) {
    struct Case {
        const char* name;
        std::function<void(PaymentAccount&)> close;
        std::function<void(PaymentAccount&)> record;
    };
    const auto receivable = [](PaymentAccount& t) {
        return t.code("SELECT Codigo FROM ContasReceber");
    };
    const std::vector<Case> cases = {
        {"a cheque's receivable settled", [](PaymentAccount& t) { t.closeChequePre(); },
         [&](PaymentAccount& t) { t.settle(receivable(t)); }},
        {"the cheque cleared", [](PaymentAccount& t) { t.closeChequePre(); },
         [](PaymentAccount& t) { t.clearCheque({MsgResult::Yes}); }},
        {"a sale's receivable settled", [](PaymentAccount& t) { t.closeCustomOnCredit(); },
         [&](PaymentAccount& t) { t.settle(receivable(t)); }},
        {"the sale marked", [](PaymentAccount& t) { t.closeCustomOnCredit(); },
         [](PaymentAccount& t) { t.pressP({MsgResult::Yes}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(receivable(*this), "120,00");
        c.record(*this);
        EXPECT_EQ(books(), 12000);
        EXPECT_EQ(stillAsked(), 0);
        EXPECT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber WHERE Pago <> 0"), 12000);
    }
}

// Paid in full (the sale marked with its posting, the booklet's instalment
// settled), reopened, its service taken off and closed again (50,00 to give
// back); then the payment reopened with its reversal answered Yes: the
// document asks again at most what the order now charges, and so does the
// client's account.
TEST_F(PaymentAccount, AReversalAfterALowerReclosingReopensWhatThePaymentStillAsks) {
    struct Case {
        const char* name;
        std::function<void(PaymentAccount&)> pay;
        std::function<void(PaymentAccount&)> undo;
        qint64 owed;  // the client's account afterwards
    };
    const std::vector<Case> cases = {
        {"a sale on the account marked and un-marked",
         [](PaymentAccount& t) {
             t.closeOnAccount();
             t.pressP({MsgResult::Yes});  // "Lançar pagamento…": Yes
         },
         [](PaymentAccount& t) { t.pressP({MsgResult::Yes}); },  // the reversal: Yes
         5000},
        {"a booklet's instalment settled and reopened",
         [](PaymentAccount& t) {
             t.closeBooklet(1);
             t.settleAll();
         },
         [](PaymentAccount& t) {
             frmMoviContasPR* f = t.accounts();
             t.boxes().answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen; reversal
             pressKeyOnRow(f->list(Accounts::Table::Receber),
                           t.code("SELECT Codigo FROM ContasReceber"));
             ASSERT_TRUE(t.boxes().allAnswered()) << t.boxes().texts().join('|').toStdString();
             f->unload();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.pay(*this);
        ASSERT_EQ(books(), 10000);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        ASSERT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        c.undo(*this);
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), 5000);
        EXPECT_EQ(owed(), c.owed);
        EXPECT_EQ(lastBalance(), c.owed);
    }
}

// The printed order of a reclosing says what came in as the closing window
// shows it: a cheque's receivable typed down to 80,00 and settled brought in
// 80,00, never the cheque's 100,00.
TEST_F(PaymentAccount, ThePrintedOrderSaysWhatCameIn) {
    fresh();
    closeChequePre();
    typeDownAndSettle("80,00");
    const qint64 in = books();
    ASSERT_EQ(in, 8000);
    reopenOrder();
    item(os, servico, 1, "BALANCEAMENTO", 5, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 5 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblAnterior"), money(in));
    tab(Closing::TabAVista);
    auto printer = std::make_shared<PrintRecorder>();
    SystemPrinter::setOpener([printer](const QString&) { return printer; });
    boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_0"));
    SystemPrinter::setOpener({});
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(printer->documentsEnded(), 1);
    const QString page = printer->pageLines(1).join("\n");
    EXPECT_TRUE(page.contains("Pagamentos anteriores recebidos: R$ " + money(in) + "."))
        << page.toStdString();
}
