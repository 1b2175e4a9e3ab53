// A senior engineer's review of the one account per payment on new files: an
// order of 100,00 (two 25,00 filters and a 50,00 service) closed in the
// closing window, its documents typed over, settled, cleared or marked in the
// finance windows, reopened, its service taken off and closed again. Each
// test drives the real windows and reads what the client owes, what the books
// hold and what is still asked back from the data file with plain SQL, in
// cents, against the workshop owner's own figure.
#include <QComboBox>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviFiados.h"
#include "finance/frmMoviFiadosConta.h"
#include "platform/PrintRecorder.h"
#include "platform/SystemPrinter.h"

namespace {

class SeniorReview6 : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
        Forms::registerForm("frmMoviCheques", [] { return new frmMoviCheques; });
    }

  public:
    // Public: the case tables call them.
    ScriptedDialogs& boxes() { return boxes_; }

    void fresh(const char* interest = "0") {
        freshOrder("Juros", interest);
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    }

    // ---- closings ----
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

    // A custom plan with `discount` off, each row (amount, document: 0 cash,
    // 1 on credit, 2 post-dated cheque) due ten days after the one before.
    void closeCustom(const char* discount, const std::vector<std::pair<const char*, int>>& rows,
                     bool above) {
        ASSERT_TRUE(handOver(os));
        if (*discount) typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabPersonalizado);
        int n = 0;
        for (const auto& [v, doc] : rows) {
            ++n;
            typeAndLeave(edit("txtParcela_5"), QString::number(n));
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(10 * n)));
            typeAndLeave(edit("txtValor_5"), QString::fromLatin1(v));
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
            click(button("btnItemAdd"));
        }
        boxes_.answer(MsgResult::Yes);             // the closing
        if (above) boxes_.answer(MsgResult::Yes);  // rows above what is to pay: as typed
        boxes_.answer(MsgResult::No);              // no printout
        for (const auto& [v, doc] : rows)
            if (doc == 2) boxes_.answerInput("BRADESCO").answerInput("555").answerInput("CH-9");
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    }
    // A booklet of `instalments` with `discount` off.
    void closeBookletOff(const char* discount, int instalments) {
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }

    // ---- the finance windows ----
    // "P" on the order's sale in "O.S. Pendentes" (every situation listed).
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
    // "P" on the cheque in "Cheques Recebidos".
    void pressOnCheque(std::initializer_list<MsgResult> answers) {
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
    // "P" on a receivable settled: reopened, its reversal answered as given.
    void reopenReceivable(qint64 receivable, std::initializer_list<MsgResult> answers) {
        frmMoviContasPR* f = accounts();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    qint64 onlyReceivable() { return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo"); }
    void settleAll() {
        for (const auto& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            settle(r.value(0).toLongLong());
    }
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
               cents(
                   "SELECT IFNULL(SUM(Valor), 0) FROM Fiados f WHERE IFNULL(f.Pago, 0) = 0 AND "
                   "NOT EXISTS (SELECT 1 FROM ContasReceber r WHERE r.CodPagamento = "
                   "f.CodPagamento)");
    }
    qint64 owed() {
        return cents(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado "
            "WHERE CodCliente = ?",
            {silva});
    }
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

}  // namespace

// Paid in full on a document that goes down at a reclosing, reopened, its
// service taken off and closed again; then the payment's recording undone with
// its reversal answered Yes: the documents ask again no more than the order
// now charges, and the client's account owes what they ask. Shapes beside the
// sale alone and the booklet of one: a custom plan's on-credit row (a sale
// with its receivable), a sale closed with 10,00 off (the order then charges
// 40,00 with its discount), and a booklet of two at 5% whose instalments are
// reopened one after the other.
TEST_F(SeniorReview6, AReversalAfterALowerReclosingAsksNoMoreThanTheOrder) {
    struct Case {
        const char* name;
        const char* interest;
        std::function<void(SeniorReview6&)> pay;
        std::function<void(SeniorReview6&)> undo;
        qint64 paid, givenBack, asked, owed;
    };
    const auto reopenAll = [](SeniorReview6& t) {
        for (const auto& r : t.db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo DESC"))
            t.reopenReceivable(r.value(0).toLongLong(), {MsgResult::Yes, MsgResult::Yes});
    };
    const std::vector<Case> cases = {
        {"a custom on-credit row settled, reopened", "0",
         [](SeniorReview6& t) {
             t.closeCustomOnCredit();
             t.settleAll();
         },
         reopenAll, 10000, 5000, 5000, 5000},
        {"a custom on-credit sale marked, un-marked", "0",
         [](SeniorReview6& t) {
             t.closeCustomOnCredit();
             t.pressP({MsgResult::Yes});
         },
         [](SeniorReview6& t) { t.pressP({MsgResult::Yes}); }, 10000, 5000, 5000, 5000},
        {"a sale with 10,00 off marked, un-marked", "0",
         [](SeniorReview6& t) {
             t.closeOnAccount("10");
             t.pressP({MsgResult::Yes});
         },
         [](SeniorReview6& t) { t.pressP({MsgResult::Yes}); }, 9000, 5000, 4000, 4000},
        {"a booklet of two at 5% settled, the second reopened then the first", "0,05",
         [](SeniorReview6& t) {
             t.closeBooklet(2);
             t.settleAll();
         },
         reopenAll, 10500, 5250, 5250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.interest);
        c.pay(*this);
        ASSERT_EQ(books(), c.paid);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(giveBackSaid(said), c.givenBack) << said.toStdString();
        c.undo(*this);
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), c.asked);
        EXPECT_EQ(owed(), c.owed);
        boxes_.clear();
    }
}

// A custom plan's on-credit row (a sale with its receivable) marked paid in
// "O.S. Pendentes" with "Lançar pagamento…" answered No, then marked unpaid:
// the sale and its receivable are open again, and so is the client's debt.
TEST_F(SeniorReview6, UnmarkingACustomSaleMarkedWithNoPostingOwesItAgain) {
    fresh();
    closeCustomOnCredit();
    ASSERT_EQ(owed(), 10000);
    pressP({MsgResult::No});
    ASSERT_EQ(owed(), 0);
    ASSERT_EQ(stillAsked(), 0);
    pressP({});
    EXPECT_EQ(books(), 0);
    EXPECT_EQ(stillAsked(), 10000);
    EXPECT_EQ(owed(), 10000);
    EXPECT_EQ(cents("SELECT Saldo FROM ContaFiado ORDER BY Data DESC, Codigo DESC LIMIT 1"), 10000);
}

// A post-dated cheque of 100,00 cleared with its posting (or its receivable
// settled in the dialog), the order reopened, its service taken off and closed
// again: 50,00 to give back, worked with the cheque's money in. The cheque then
// comes back (un-cleared, or its receivable reopened) with the reversal
// answered Yes: the books hold nothing and the cheque's receivable asks the
// paper again, 100,00, since the bank pays the cheque's whole amount when it
// is cleared again; less the 50,00 the reclosing said to give back, the
// client paid the order's 50,00.
// (This once held the reopened receivable to the order's 50,00: cleared again,
// the books ended at 50,00 while the 50,00 to give back still stood, so the
// client had paid nothing for the order and the bank book no longer matched
// the bank's.)
TEST_F(SeniorReview6, AChequeReversedAfterALowerReclosingAsksThePaperAgain) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> pay;
        std::function<void(SeniorReview6&)> undo;
    };
    const auto clear = [](SeniorReview6& t) { t.pressOnCheque({MsgResult::Yes}); };
    const auto settle = [](SeniorReview6& t) { t.settleAll(); };
    const std::vector<Case> cases = {
        {"cleared and un-cleared in Cheques Recebidos", clear, clear},
        {"its receivable settled and reopened in Contas a Receber", settle,
         [](SeniorReview6& t) {
             t.reopenReceivable(t.onlyReceivable(), {MsgResult::Yes, MsgResult::Yes});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        closeChequePre();
        c.pay(*this);
        ASSERT_EQ(books(), 10000);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        ASSERT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        c.undo(*this);
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), 10000);
        c.pay(*this);  // recorded again, with its posting
        EXPECT_EQ(books(), 10000);
        EXPECT_EQ(stillAsked(), 0);
        EXPECT_EQ(books() - giveBackSaid(said), 5000);
        boxes_.clear();
    }
}

// A custom plan's on-credit row of 100,00 whose receivable is typed down to
// 80,00 in "Alterar": settling the receivable brings 80,00 into the books and
// marks the sale paid. Marking the sale in "O.S. Pendentes" instead, with its
// posting, should bring the same 80,00: what the client owes on the payment
// is one figure whichever window records it.
// The marking once brought the sale's 100,00 and marked the 80,00 receivable
// paid: 20,00 more than settling the same document.
TEST_F(SeniorReview6, AReceivableTypedDownBringsTheSameWhicheverSideIsRecorded) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> record;
    };
    const std::vector<Case> cases = {
        {"the receivable settled", [](SeniorReview6& t) { t.settle(t.onlyReceivable()); }},
        {"the sale marked", [](SeniorReview6& t) { t.pressP({MsgResult::Yes}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        closeCustomOnCredit();
        typeOver(onlyReceivable(), "80,00");
        c.record(*this);
        EXPECT_EQ(books(), 8000);
        EXPECT_EQ(stillAsked(), 0);
        EXPECT_EQ(owed(), 0);
        boxes_.clear();
    }
}

// A booklet of one instalment, or a custom plan's on-credit row, of 100,00
// typed down in "Alterar" (to 80,00: 20,00 written off; to 30,00: 70,00) and
// left open; the order reopened, its service taken off and closed again (it
// charges 50,00). Had the 80,00 been settled first, 30,00 would be given back
// and the client would end up paying 50,00; had the 30,00, nothing would be
// given back and the client would pay 30,00. Left open, the document should
// ask the same (no more than it asked, no more than the order charges), and
// the client's account owe what the document asks. (Cutting the whole 50,00
// off the open document would take the write-off off twice: 30,00 asked for
// 50,00, nothing at all for 30,00.)
TEST_F(SeniorReview6, ADocumentTypedDownAndLeftOpenAsksWhatTheOrderNowCharges) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> close;
        bool onAccount;
        const char* typed;
        qint64 asked;
    };
    const std::vector<Case> cases = {
        {"a booklet of one, to 80,00", [](SeniorReview6& t) { t.closeBooklet(1); }, false, "80,00",
         5000},
        {"a booklet of one, to 30,00", [](SeniorReview6& t) { t.closeBooklet(1); }, false, "30,00",
         3000},
        {"a custom on-credit row, to 80,00", [](SeniorReview6& t) { t.closeCustomOnCredit(); },
         true, "80,00", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(onlyReceivable(), QString::fromLatin1(c.typed));
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(giveBackSaid(said), 0) << said.toStdString();
        EXPECT_EQ(stillAsked(), c.asked) << said.toStdString();
        if (c.onAccount) {
            EXPECT_EQ(owed(), stillAsked());
        }
        boxes_.clear();
    }
}

// The same booklet of one, typed down and left open, reclosed at 50,00 as
// above; then reopened again and its service put back: the order charges
// 100,00 once more. Never reclosed, the client would pay what the document
// was typed down to (80,00, or 30,00: the rest written off); with the 80,00
// settled before the reclosing, its 30,00 to give back pays for the service
// put back and nothing more is asked. Left open, the document asks 50,00 (or
// 30,00), so the closing should ask 30,00 (or nothing): the same 80,00 (or
// 30,00) in the end. A reclosing that counted the written-off part as lowered
// too would ask 50,00 here: the write-off taken back.
TEST_F(SeniorReview6, AnItemPutBackAfterATypedDownReclosingAsksWhatTheWriteOffLeft) {
    struct Case {
        const char* typed;
        qint64 open;
        const char* asked;
    };
    const std::vector<Case> cases = {{"80,00", 5000, "30,00"}, {"30,00", 3000, "0,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh();
        closeBooklet(1);
        typeOver(onlyReceivable(), QString::fromLatin1(c.typed));
        reopenWithoutService();
        closeOnEarlierPayments();
        ASSERT_EQ(stillAsked(), c.open);
        reopenOrder();
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), QString::fromLatin1(c.asked));
        Forms::discardAll();
        boxes_.clear();
    }
}

// A booklet with [Config] Juros: the order of 100,00 reopened and brought
// down (to 50,00, or to 25,00 with a filter taken off too) and closed again,
// its money not yet in or all of it in. The plan's interest goes in
// proportion to what the order still charges, so the client ends up paying
// the order and that share of the interest (the documents' sum less 100,00),
// to the cent: every case below halves or quarters the interest exactly.
// Once the interest was cut per instalment, each with its rounded share, and
// a cent was lost or gained (7 at 3% to 50,00: 58,99 for 59,00; 8 at 3% to
// 50,00: 60,51 for 60,50; 6 at 7% to 25,00: 33,74 for 33,75; 9 at 5% to
// 25,00: 35,01 for 35,00), alike with the money in or not.
TEST_F(SeniorReview6, ThePlansInterestFollowsTheOrderToTheCent) {
    struct Case {
        const char* rate;
        int instalments;
        bool filterToo;
    };
    const std::vector<Case> cases = {
        {"0,03", 7, false}, {"0,03", 8, false}, {"0,07", 6, true}, {"0,05", 9, true}};
    for (const Case& c : cases)
        for (const bool settled : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 to %3, %4")
                             .arg(c.instalments)
                             .arg(c.rate)
                             .arg(c.filterToo ? "25,00" : "50,00")
                             .arg(settled ? "all in" : "nothing in")
                             .toStdString());
            fresh(c.rate);
            closeBooklet(c.instalments);
            const qint64 interest = cents("SELECT SUM(Valor) FROM ContasReceber") - 10000;
            ASSERT_GT(interest, 0);
            if (settled) settleAll();
            reopenOrder();
            takeOff(c.filterToo);
            ASSERT_TRUE(handOver(os));
            const QString said = closeOnEarlierPayments();
            const qint64 total = c.filterToo ? 2500 : 5000;
            // Exact here: the interest halves or quarters to whole cents.
            ASSERT_EQ(interest * total % 10000, 0);
            const qint64 sound = total + interest * total / 10000;
            EXPECT_EQ(books() - giveBackSaid(said) + stillAsked(), sound) << said.toStdString();
            boxes_.clear();
        }
}

// A booklet's instalment settled and then reopened in Contas a Receber with
// the reversal answered No (or a sale marked with its posting, then un-marked
// with the reversal answered No): the 100,00 stays in the books, and the
// closing window shows it as paid before with nothing open. The order then
// reopened, a 5,00 service added and closed in cash with its printout: the
// page should say what the window says, the 100,00 received and nothing open.
// (The page once printed "Em aberto: R$ 100,00 com vencimento em …" beside
// "Pagamentos anteriores recebidos: R$ 100,00": it asked the client again for
// money already in the books.)
TEST_F(SeniorReview6, ThePrintedOrderAsksNothingAlreadyInTheBooks) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> story;
    };
    const std::vector<Case> cases = {
        {"an instalment settled, reopened with no reversal",
         [](SeniorReview6& t) {
             t.closeBooklet(1);
             t.settleAll();
             t.reopenReceivable(t.onlyReceivable(), {MsgResult::Yes, MsgResult::No});
         }},
        {"a sale marked with its posting, un-marked with no reversal",
         [](SeniorReview6& t) {
             t.closeOnAccount();
             t.pressP({MsgResult::Yes});
             t.pressP({MsgResult::No});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.story(*this);
        ASSERT_EQ(books(), 10000);
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 5, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 5 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblAnterior"), money(books()));
        EXPECT_EQ(text("lblEmAberto"), "0,00");
        tab(Closing::TabAVista);
        auto printer = std::make_shared<PrintRecorder>();
        SystemPrinter::setOpener([printer](const QString&) { return printer; });
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_0"));
        SystemPrinter::setOpener({});
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        ASSERT_EQ(printer->documentsEnded(), 1);
        const QString page = printer->pageLines(1).join("\n");
        EXPECT_TRUE(page.contains("Pagamentos anteriores recebidos: R$ 100,00."))
            << page.toStdString();
        EXPECT_FALSE(page.contains("Em aberto:")) << page.toStdString();
        boxes_.clear();
    }
}

// A post-dated cheque of 100,00 whose receivable is raised by hand to 120,00
// in "Alterar" and left open: clearing the cheque brings the 120,00 (a raise
// is owed whichever side is recorded). The order reopened: the closing window
// should show the 120,00 as open on its earlier payments, as the printed page
// lists it; closed again for less, its message should say the 120,00 is still
// open, as clearing the cheque then brings it.
// The window's "em aberto" and the message once said 100,00 (the cheque's
// paper), while the document asked 120,00 and clearing it brought 120,00.
TEST_F(SeniorReview6, ARaisedChequeIsShownOpenAtWhatItsReceivableAsks) {
    fresh();
    closeChequePre();
    typeOver(onlyReceivable(), "120,00");
    reopenWithoutService();
    EXPECT_EQ(text("lblAnterior"), "0,00");
    EXPECT_EQ(text("lblEmAberto"), money(stillAsked()));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(stillAsked(), 12000);
    EXPECT_TRUE(said.contains("que ainda têm R$ 120,00 em aberto")) << said.toStdString();
    pressOnCheque({MsgResult::Yes});
    EXPECT_EQ(books(), 12000);
    EXPECT_EQ(stillAsked(), 0);
}

// The same raised cheque on the printed order: the order reopened, a 5,00
// service added and closed in cash with its printout. The page lists what is
// still open on the earlier payment as the window shows it, the 120,00 its
// receivable asks, not the cheque's 100,00 paper.
TEST_F(SeniorReview6, ThePrintedOrderListsARaisedChequeAtWhatItAsks) {
    fresh();
    closeChequePre();
    typeOver(onlyReceivable(), "120,00");
    reopenOrder();
    item(os, servico, 1, "BALANCEAMENTO", 5, "S");
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 5 WHERE Codigo = ?", {os}));
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(text("lblEmAberto"), "120,00");
    tab(Closing::TabAVista);
    auto printer = std::make_shared<PrintRecorder>();
    SystemPrinter::setOpener([printer](const QString&) { return printer; });
    boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_0"));
    SystemPrinter::setOpener({});
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(printer->documentsEnded(), 1);
    const QString page = printer->pageLines(1).join("\n");
    EXPECT_TRUE(page.contains("Em aberto: R$ 120,00")) << page.toStdString();
    EXPECT_FALSE(page.contains("Em aberto: R$ 100,00")) << page.toStdString();
    EXPECT_EQ(stillAsked(), 12000);
}

// A custom plan's on-credit row (or a booklet of one) whose receivable is
// raised by hand from 100,00 to 120,00 and settled; the order reopened, its
// service taken off and closed again: 50,00 to give back, so the client pays
// 70,00 (the order's 50,00 and the 20,00 raise), as a reclosing of the same
// raised document left open asks 70,00. The receivable then reopened with its
// reversal answered Yes: the books hold nothing, the document should ask the
// 70,00 the payment still asked, and the client's account owe what the sale
// and its receivable ask: the reversal never forgives the raise, and the sale
// falls only by what goes beyond it.
TEST_F(SeniorReview6, AReversalOfARaiseAfterALowerReclosingAsksWhatThePaymentAsked) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> close;
        bool onAccount;
    };
    const std::vector<Case> cases = {
        {"a custom on-credit row", [](SeniorReview6& t) { t.closeCustomOnCredit(); }, true},
        {"a booklet of one", [](SeniorReview6& t) { t.closeBooklet(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(onlyReceivable(), "120,00");
        settleAll();
        ASSERT_EQ(books(), 12000);
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        ASSERT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        reopenReceivable(onlyReceivable(), {MsgResult::Yes, MsgResult::Yes});
        EXPECT_EQ(books(), 0);
        EXPECT_EQ(stillAsked(), 7000);
        if (c.onAccount) {
            EXPECT_EQ(owed(), stillAsked());
            EXPECT_EQ(cents("SELECT Valor FROM Fiados"), stillAsked());
        }
        boxes_.clear();
    }
}

// A custom plan of 50,00 in cash and 50,00 on the client's account; the
// on-credit receivable raised by hand to 60,00 and settled. The order
// reopened, its service and a filter taken off (it charges 25,00) and closed
// again; the receivable then reopened with its reversal answered Yes. The
// client owes the order's 25,00 and the 10,00 raise, and the cash row holds
// 50,00 already: the reopened receivable asks nothing, the sale and the
// client's account owe nothing (the raise is owed, but what the cash holds
// above the order pays it first). Reopening the raise on top would charge the
// client 60,00 for 35,00.
TEST_F(SeniorReview6, AReversedRaiseIsPaidFirstByWhatTheOtherPaymentsHoldAboveTheOrder) {
    fresh();
    closeCustom("", {{"50,00", 0}, {"50,00", 1}}, false);
    ASSERT_EQ(books(), 5000);
    typeOver(onCredit(), "60,00");
    settle(onCredit());
    ASSERT_EQ(books(), 11000);
    reopenOrder();
    takeOff(true);
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    reopenReceivable(onCredit(), {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(books(), 5000);
    EXPECT_EQ(stillAsked(), 0);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(cents("SELECT Valor FROM Fiados"), 0);
}

// The 100,00 receivable of a custom plan's on-credit row, or of a post-dated
// cheque, raised by hand to 120,00 in "Alterar". In "O.S. Pendentes" the sale's
// row shows 100,00, in "Cheques Recebidos" the cheque's row shows 100,00, and
// "P" asks only "Lançar … no Livro Caixa": the counter takes the 100,00 the
// row shows. What the books get should be that figure, or the question should
// name what is to be posted. A raise is owed whichever side is recorded, so
// the books get the 120,00 and the question names it.
// The books once got 120,00 with no word of it (a cheque of 100,00 cleared
// for 120,00): 20,00 in the cash book that the drawer never had.
TEST_F(SeniorReview6, MarkingOrClearingPostsWhatTheRowShowedOrSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> close;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"a custom on-credit row's sale marked", [](SeniorReview6& t) { t.closeCustomOnCredit(); },
         false},
        {"a post-dated cheque cleared", [](SeniorReview6& t) { t.closeChequePre(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.close(*this);
        typeOver(onlyReceivable(), "120,00");
        boxes_.clear();
        ModoAbertura = ModoNormal;
        ListView* l = nullptr;
        Form* f = nullptr;
        qint64 row = 0;
        int amountColumn = 0;
        if (c.cheque) {
            auto* w = Forms::show<frmMoviCheques>();
            ASSERT_NE(w, nullptr);
            if (auto* end = w->findChild<QDateEdit*>("txtDataFim"))
                end->setDate(QDate::currentDate().addYears(1));
            ctl<QPushButton>(w, "btnPreenche")->click();
            f = w;
            row = code("SELECT Codigo FROM Cheques");
            amountColumn = 6;
        } else {
            auto* w = Forms::show<frmMoviFiados>();
            ASSERT_NE(w, nullptr);
            ctl<QComboBox>(w, "cboOS")->setCurrentIndex(2);
            ctl<QPushButton>(w, "btnTodos")->click();
            f = w;
            row = sale();
            amountColumn = 4;
        }
        l = ctl<ListView>(f, "Lista");
        const QString shown = l->row(listRowOf(l, row)).value(amountColumn);
        ASSERT_EQ(shown, "100,00");
        boxes_.answer(MsgResult::Yes);  // "Lançar … no Livro Caixa"
        pressKeyOnRow(l, row);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
        const bool named = boxes_.texts().join('|').contains("120,00");
        EXPECT_EQ(books(), 12000) << boxes_.texts().join('|').toStdString();
        EXPECT_TRUE(named) << "posted " << books()
                           << " after: " << boxes_.texts().join('|').toStdString();
        boxes_.clear();
    }
}

// Plans beside the booklet alone: a booklet of two with 10,00 off, and custom
// plans whose rows add up to more than the order (the excess is interest,
// shared over the rows) mixing the client's account with a post-dated cheque
// or with cash. Reopened, brought down to 50,00 (or 25,00) and closed again
// with their money not yet in or all in: the client ends up paying the order
// less its discount and the plan's interest in proportion to what the order
// still charges, alike both ways.
TEST_F(SeniorReview6, MixedPlansEndAtOnePriceWithTheirMoneyInOrNot) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> close;
        qint64 discount;
    };
    const std::vector<Case> cases = {
        {"a booklet of two with 10,00 off", [](SeniorReview6& t) { t.closeBookletOff("10", 2); },
         1000},
        {"60,00 on the account and a cheque of 50,00",
         [](SeniorReview6& t) {
             t.closeCustom("", {{"60,00", 1}, {"50,00", 2}}, true);
         },
         0},
        {"a cheque of 50,00 and 60,00 on the account",
         [](SeniorReview6& t) {
             t.closeCustom("", {{"50,00", 2}, {"60,00", 1}}, true);
         },
         0},
        {"30,00 in cash and 77,00 on the account",
         [](SeniorReview6& t) {
             t.closeCustom("", {{"30,00", 0}, {"77,00", 1}}, true);
         },
         0},
    };
    for (const Case& c : cases)
        for (const bool filterToo : {false, true})
            for (const bool settled : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, to %2, %3")
                                 .arg(c.name, filterToo ? "25,00" : "50,00",
                                      settled ? "all in" : "nothing in")
                                 .toStdString());
                fresh();
                c.close(*this);
                // What the plan's documents and money stand for above the
                // order less its discount: the interest.
                const qint64 interest = cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber") +
                                        books() - (10000 - c.discount);
                if (settled) settleAll();
                reopenOrder();
                takeOff(filterToo);
                ASSERT_TRUE(handOver(os));
                const QString said = closeOnEarlierPayments();
                const qint64 total = filterToo ? 2500 : 5000;
                ASSERT_EQ(interest * total % 10000, 0);
                EXPECT_EQ(books() - giveBackSaid(said) + stillAsked(),
                          total - c.discount + interest * total / 10000)
                    << said.toStdString();
                boxes_.clear();
            }
}

// Sold on the client's account for 100,00. "Contas do Cliente" is open on the
// client, "Alterar" pressed on the sale's debit row (100,00 in its fields),
// while the order is reopened, its service taken off and closed again: the
// sale and its debit fall to 50,00. The window then saves the row with only
// its date changed. Like the other money windows, it should refuse a row
// changed since it showed it, with the row's new figure, and write nothing:
// the account owes the 50,00 the sale asks.
// (The window once wrote its 100,00 back over the lowering, without a word:
// the client's account owed 100,00 beside a sale of 50,00.)
TEST_F(SeniorReview6, TheClientsAccountLeftOpenAcrossAReclosingWritesNothingStale) {
    fresh();
    closeOnAccount();
    ASSERT_EQ(owed(), 10000);
    CodRegistro = static_cast<qint32>(silva);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    int debit = 0;
    for (int i = 1; i <= l->count(); ++i)
        if (l->text(i, 3) == "100,00") debit = i;
    ASSERT_GT(debit, 0);
    l->setSelectedIndex(debit);
    f->Lista_ItemClick(debit);
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "100,00");

    reopenWithoutService();
    const QString said = closeOnEarlierPayments();
    ASSERT_EQ(cents("SELECT Valor FROM Fiados"), 5000) << said.toStdString();
    ASSERT_EQ(owed(), 5000);
    boxes_.clear();

    ctl<QLineEdit>(f, "txtData")->setText(PtBr::date(QDate::currentDate().addDays(1)));
    boxes_.answer(MsgResult::OK);  // the refusal, with the row's new figure
    alterar->click();
    EXPECT_EQ(owed(), 5000) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(cents("SELECT Valor FROM Fiados"), 5000);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.contains("o valor agora é R$ 50,00 (a janela mostrava R$ 100,00)"))
        << boxes_.last().text.toStdString();
    EXPECT_TRUE(boxes_.last().text.endsWith("Nada foi alterado.")) << boxes_.last().text.toStdString();
    f->unload();
}

// A document reopened beside its money (the reversal declined), then raised
// by hand from 100,00 to 110,00, and the order brought down to 50,00: the
// reclosing takes the 10,00 typed on off it, which leaves it asking nothing
// beyond the 100,00 already in the cash book. It is paid, nothing posted:
// nothing stays open while the 50,00 above the order is to be given back, and
// the client's account owes nothing.
TEST_F(SeniorReview6, ARaisedDocumentBesideItsMoneyIsPaidWhenTheReclosingLowersIt) {
    struct Case {
        const char* name;
        std::function<void(SeniorReview6&)> story;
    };
    const std::vector<Case> cases = {
        {"a booklet instalment settled, reopened with no reversal",
         [](SeniorReview6& t) {
             t.closeBooklet(1);
             t.settleAll();
             t.reopenReceivable(t.onlyReceivable(), {MsgResult::Yes, MsgResult::No});
         }},
        {"an on-credit row's sale marked with its posting, un-marked with no reversal",
         [](SeniorReview6& t) {
             t.closeCustomOnCredit();
             t.pressP({MsgResult::Yes});
             t.pressP({MsgResult::No});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.story(*this);
        ASSERT_EQ(books(), 10000);
        ASSERT_EQ(stillAsked(), 10000);
        typeOver(onlyReceivable(), "110,00");
        reopenWithoutService();
        const QString said = closeOnEarlierPayments();
        EXPECT_EQ(books(), 10000);
        EXPECT_EQ(stillAsked(), 0) << said.toStdString();
        EXPECT_EQ(giveBackSaid(said), 5000) << said.toStdString();
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(code("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        boxes_.clear();
    }
}
