// A plan's interest across reclosings: the plan's rate follows what the order
// still charges, to the cent, kept by booklets reclosed at the same charge and by
// files of the release before.
#include <QComboBox>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "closing/CounterOrderFixture.h"
#include "closing/EveryPlanSteps.h"
#include "closing/PlansAboveTheOrderSteps.h"
#include "closing/TypedOnFixture.h"
#include "common/Funcoes.h"
#include "finance/frmMoviFiados.h"
#include "finance/frmMoviFiadosConta.h"

// An order reclosed for less twice: a sale on the client's account asking
// more than the order (the client's interest), marked paid in "O.S.
// Pendentes" with its money posted; the order reopened, its service taken off
// and closed again (money to give back), then reopened and closed again, with
// nothing more taken off or with a filter off too. The plan's interest is its
// rate on what the order charges, whichever reclosing brought it there: the
// second reclosing must not take it in proportion a second time. Each figure
// is read back from the data file with plain SQL, in cents.
namespace second_reclosing {

namespace {

class PlanRateOverReclosings : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
    }
    // A custom plan of one row on the client's account of `amount`, above
    // the order, the operator saying to close all the same.
    void closeOnCredit(const char* amount) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addMonths(1)));
        typeAndLeave(edit("txtValor_5"), amount);
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        // the plan above the amount; closing; no printout
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    }
    // "P" on the sale in "O.S. Pendentes" (every situation listed), the
    // boxes answered as given.
    void pressP(qint64 sale, std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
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
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
    qint64 settledForTheOrder() {
        return cents("SELECT IFNULL(SUM(ROUND(ValorOS * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
};

struct SecondReclosing {
    const char* name;
    bool filterToo;    // the second reclosing takes a filter off too
    qint64 total;      // what the order then charges
    qint64 interest;   // 3,00 on 100,00: the plan's rate on it
};

}  // namespace

// 103,00 on the account for the order of 100,00 (3,00 of interest), marked
// paid with its 103,00 posted; the order brought down to 50,00 and closed
// again: its interest 1,50, 51,50 the price, 51,50 to be given back. Then
// reopened and closed again: at 50,00 still the price stays 51,50 (interest
// 1,50), at 25,00 it is 25,75 (interest 0,75). What the payment carries and
// settles still comes to the 103,00 it asked.
// This failed before the plan's own figures were kept on the payment: at
// 25,00 the second reclosing left 0,37 of interest and gave back 77,63 (the
// 1,50 the first reclosing left taken in proportion to 25,00 of the 101,50
// it settles, not of the 50,00 it was the price of), where the plan's rate
// makes 0,75 and 77,25.
TEST_F(PlanRateOverReclosings, ASecondLowerReclosingKeepsThePlansRateOnTheOrder) {
    for (const SecondReclosing& c :
         {SecondReclosing{"nothing more taken off", false, 5000, 150},
          SecondReclosing{"a filter taken off too", true, 2500, 75}}) {
        SCOPED_TRACE(c.name);
        freshOrder("Juros", "0");
        closeOnCredit("103,00");
        const qint64 sale = code("SELECT Codigo FROM Fiados");
        ASSERT_GT(sale, 0);
        ASSERT_EQ(interestCarried(), 300);
        pressP(sale, {MsgResult::Yes});  // "Lançar pagamento…": Yes
        ASSERT_EQ(books(), 10300);

        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        const QString first = closeOnEarlierPayments();
        ASSERT_EQ(interestCarried(), 150) << first.toStdString();
        ASSERT_EQ(books() - giveBackSaid(first), 5000 + 150) << first.toStdString();

        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString second = closeOnEarlierPayments();
        EXPECT_EQ(interestCarried(), c.interest) << second.toStdString();
        EXPECT_EQ(books() - giveBackSaid(second), c.total + c.interest) << second.toStdString();
        EXPECT_EQ(settledForTheOrder() + interestCarried(), 10300);
    }
}

// A booklet of two instalments at the plan's rate, both settled into the
// cash book; the order brought down to 25,00 and closed again, its interest
// following the plan's rate on the 25,00 (a quarter of what the first
// closing charged in interest on the 100,00, rounded): the newest
// instalment then settles its whole 51,50 for the order, bearing none, the
// first the rest with that interest. Reopened and closed again with nothing
// changed: the price is the same, so is the interest and what is given back
// (not the first instalment's interest taken in proportion a second time,
// as if the plan's rate were worked on the figures the first reclosing
// made).
// This failed before the plan's own figures were kept on the payment: the
// second reclosing left 0,37 of interest (the first instalment's 0,75 cut
// again by 25,75 of its 50,75) and gave back 77,63, not 77,25.
TEST_F(PlanRateOverReclosings, ABookletReclosedTwiceAtTheSameChargeKeepsItsInterest) {
    freshOrder("Juros", "0,03");
    ASSERT_TRUE(handOver(os));
    tab(Closing::TabCarne);
    click(button("btnParcelasAdd_2"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    click(button("btnFechar_2"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    ASSERT_EQ(cents("SELECT COUNT(*) / 100.0 FROM ContasReceber"), 2);
    const qint64 interest = interestCarried();
    ASSERT_GT(interest, 0);
    ASSERT_EQ(settledForTheOrder(), 10000);
    const qint64 asked = cents("SELECT SUM(Valor) FROM ContasReceber");
    ASSERT_EQ(asked, 10000 + interest);
    for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
        settle(r[0].toLongLong());
    ASSERT_EQ(books(), asked);

    reopenOrder();
    takeOff(true);
    ASSERT_TRUE(handOver(os));
    const QString first = closeOnEarlierPayments();
    const qint64 atQuarter = (interest * 2500 + 5000) / 10000;
    ASSERT_EQ(interestCarried(), atQuarter) << first.toStdString();
    ASSERT_EQ(books() - giveBackSaid(first), 2500 + atQuarter) << first.toStdString();

    reopenOrder();
    ASSERT_TRUE(handOver(os));
    const QString second = closeOnEarlierPayments();
    EXPECT_EQ(interestCarried(), atQuarter) << second.toStdString();
    EXPECT_EQ(giveBackSaid(second), giveBackSaid(first)) << second.toStdString();
    EXPECT_EQ(settledForTheOrder() + interestCarried(), asked);
}

}  // namespace second_reclosing

// The plan's own figures kept on each payment
// (Pagamentos.ValorOSPlano and JurosPlano) and of the reclosing's lowering
// that prices from them, worked at the counter through the real windows on a
// new data file, and on a file of the release before those figures were kept
// (its payments' rows have no such columns: the start-up adds them, Null).
// After each step the books and the open documents are read back with plain
// SQL and held against the workshop's own arithmetic, in cents.
namespace rate_kept {

namespace {

struct Step {
    const char* off;   // the line taken off, or
    const char* back;  // a line of 35,00 put back; neither: closed again unchanged
    qint64 total;      // what the order then charges
};
struct Walk {
    const char* name;
    bool moneyIn;
    std::vector<Step> steps;
    bool releaseBefore = true;
};

struct Uncleared {
    const char* name;
    const char* rate;  // [Config] Juros
    int cheques;       // 0: the cheque-pré tab; else "Parcelado Cheque" in that many
    size_t again;      // the cheque un-cleared and cleared again
    bool reverse;      // the un-clearing's reversal answered Sim
    std::vector<qint64> amount;
    qint64 price, back;
};

struct PutOnAndOff {
    const char* name;
    const char* amount;
    qint64 cents;
};

class PlanRateKept : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // An open order of 100,00: a filter of 25,00, 40,00 of labour and 35,00
    // of a wash.
    qint64 order100() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 40, "S");
        item(o, servico, 1, "LAVAGEM", 35, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {o}));
        return o;
    }
    qint64 interestOf(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) FROM Pagamentos WHERE CodOs = ?",
                   {o});
    }
    // What the order's documents make the client pay in all: the money in
    // and what is still open, less what the closing said to give back.
    qint64 priceAfter(qint64 o, const QString& said) {
        return inBooks(o) + openOf(o) - givenBack(said);
    }
    // The plan's rate on what an order of `whole` now charges (`total`): its
    // interest less what goes with what it no longer charges, rounded once.
    static qint64 planPrice(qint64 interest, qint64 total, qint64 whole = 10000) {
        const qint64 cut = whole - total;
        return total + interest - (cut * interest + whole / 2) / whole;
    }
    void walk(const Walk& w);
    void lineOnAndOffAgain(const PutOnAndOff& c);
    void unclearAfterALowerReclosing(const Uncleared& c);
    // "Parcelado Cheque" in `count` cheques, their numbers typed in the
    // boxes that ask them; the closing confirmed, the print offer declined.
    void closeCheques(qint64 o, int count) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        for (int i = 1; i < count; ++i) click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(900 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM Cheques WHERE CodOs = ? ORDER BY Vencimento, Codigo", {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // The cheque-pré tab: one post-dated cheque of the whole order.
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "781");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    // "Excluir" on the cheque's row in Relação de Cheques, answered Sim.
    void deleteCheque(qint64 cheque) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, cheque);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(f, "btnExcluir")->click();
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        ASSERT_EQ(sql("SELECT COUNT(*) FROM Cheques WHERE Codigo = ?", {cheque}), 0);
    }
    bool cleared(qint64 cheque) {
        return sql("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {cheque}) != 0;
    }
    QString reclose(qint64 o, const std::function<void()>& change) {
        reopenOrder(o);
        change();
        return recloseInCash(o);
    }
    // The data file made one of the release before the plan's figures were
    // kept: the two columns dropped, then the start-up's schema step run
    // again, which adds them back with each payment's ValorOS and Juros as
    // they stand.
    void asAFileOfTheReleaseBefore() {
        for (const char* column : {"ValorOSPlano", "JurosPlano"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("ALTER TABLE Pagamentos DROP COLUMN %1").arg(QLatin1String(column))))
                << db().lastError().toStdString();
        CriarDB(db());
        ASSERT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE ValorOSPlano IS ValorOS AND "
                      "JurosPlano IS Juros"),
                  sql("SELECT COUNT(*) FROM Pagamentos"));
    }
};

// A booklet of two at 3% (100,00: 103,00) closed by the release before the
// plan's figures were kept on the payment (or, as a guard, on a new file),
// both instalments settled into the cash book or none; this release started
// on that file (the columns added, Null). Then the order reopened and closed
// again on the cash tab, step by step: a line taken off, closed again with
// nothing changed, or a line put back. At every reclosing that leaves the
// order below what the payments settle the price is the booklet's own rate
// on what the order then charges (66,95 at 65,00, 41,20 at 40,00), as on a
// new file (RepricedPlan): the closing that made the payments wrote ValorOS
// and Juros as the plan, and nothing lowered them before the start. An
// unchanged reclosing gives back what the one before said; a line put back
// is paid whole, never above the plan's price at the new charge.
void PlanRateKept::walk(const Walk& w) {
    const qint64 o = order100();
    closeBooklet(o, 2);
    const qint64 interest = interestOf(o);
    ASSERT_EQ(interest, 300) << rowsOf(o);
    if (w.releaseBefore) {
        ASSERT_NO_FATAL_FAILURE(asAFileOfTheReleaseBefore());
    }
    if (w.moneyIn) {
        yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
        yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 10300) << rowsOf(o);
    }
    qint64 before = planPrice(interest, 10000), backBefore = 0;
    for (size_t i = 0; i < w.steps.size(); ++i) {
        const Step& st = w.steps[i];
        SCOPED_TRACE("reclosing " + std::to_string(i + 1));
        const QString said = reclose(o, [&] {
            if (st.off) removeLine(o, QString::fromLatin1(st.off));
            if (st.back) addLine(o, QString::fromLatin1(st.back), "35,00");
        });
        const qint64 price = priceAfter(o, said);
        if (st.back) {
            EXPECT_GE(price, before + 3500) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_LE(price, planPrice(interest, st.total)) << said.toStdString();
        } else {
            EXPECT_EQ(price, planPrice(interest, st.total)) << said.toStdString() << "\n"
                                                            << rowsOf(o);
        }
        if (!st.off && !st.back && i > 0) {
            EXPECT_EQ(givenBack(said), backBefore) << said.toStdString();
        }
        before = price;
        backBefore = givenBack(said);
    }
    const bool putBack =
        std::any_of(w.steps.begin(), w.steps.end(), [](const Step& st) { return st.back; });
    if (!putBack) {
        EXPECT_EQ(inBooks(o), w.moneyIn ? 10300 : 0) << rowsOf(o);
    }
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace

// Guards: the walks above that the program keeps right (nothing settled,
// or two reclosings for less in a row), and the same walks on a new file.
TEST_F(PlanRateKept, AFileOfTheReleaseBeforeKeepsThePlansRateOverReclosings) {
    const std::vector<Walk> walks = {
        {"nothing settled: the wash off, the filter off",
         false,
         {{"LAVAGEM", nullptr, 6500}, {"FILTRO", nullptr, 4000}}},
        {"the money in: the wash off, the filter off",
         true,
         {{"LAVAGEM", nullptr, 6500}, {"FILTRO", nullptr, 4000}}},
        {"nothing settled: the wash off, unchanged",
         false,
         {{"LAVAGEM", nullptr, 6500}, {nullptr, nullptr, 6500}}},
        {"nothing settled: the wash off, the filter off, unchanged",
         false,
         {{"LAVAGEM", nullptr, 6500}, {"FILTRO", nullptr, 4000}, {nullptr, nullptr, 4000}}},
        {"nothing settled: the wash off, the wash put back",
         false,
         {{"LAVAGEM", nullptr, 6500}, {nullptr, "LAVAGEM NOVA", 10000}}},
        {"a new file, the money in: the wash off, unchanged",
         true,
         {{"LAVAGEM", nullptr, 6500}, {nullptr, nullptr, 6500}},
         false},
        {"a new file, the money in: the wash off, the filter off, unchanged",
         true,
         {{"LAVAGEM", nullptr, 6500}, {"FILTRO", nullptr, 4000}, {nullptr, nullptr, 4000}},
         false},
        {"a new file, the money in: the wash off, the wash put back",
         true,
         {{"LAVAGEM", nullptr, 6500}, {nullptr, "LAVAGEM NOVA", 10000}},
         false},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        walk(w);
        boxes_.clear();
    }
}

// The money in (103,00 in the cash book) on a file of the release before:
// after a reclosing for less, a later reclosing prices the order at the
// plan's rate as on a new file (the guards above): 36,05 and 61,80 to give
// back, and a wash put back paid whole. (The upgrade once added ValorOSPlano
// and JurosPlano with no fill, so a payment written before read as planned at
// its current figures, which each reclosing after the start lowered: the
// interest came off a second time, 36,37 and 62,05 to give back, the wash
// paid a cent short. Now the upgrade fills them with ValorOS and Juros as they
// stand, still the plan's at the start.)
TEST_F(PlanRateKept, AFileOfTheReleaseBeforeKeepsThePlansRateWithTheMoneyIn) {
    const std::vector<Walk> walks = {
        {"the wash off, unchanged", true, {{"LAVAGEM", nullptr, 6500}, {nullptr, nullptr, 6500}}},
        {"the wash off, the filter off, unchanged",
         true,
         {{"LAVAGEM", nullptr, 6500}, {"FILTRO", nullptr, 4000}, {nullptr, nullptr, 4000}}},
        {"the wash off, the wash put back",
         true,
         {{"LAVAGEM", nullptr, 6500}, {nullptr, "LAVAGEM NOVA", 10000}}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        walk(w);
        boxes_.clear();
    }
}

// Cheques of an order of 65,00, every one cleared with its posting before
// the order is reopened, its filter taken off and closed again in cash
// (40,00, the cheques counting as paid: 25,00 to give back; at 3% 41,20 and
// 25,75): one cheque-pré of 65,00, one "Parcelado Cheque" cheque of 65,00,
// or two (32,50 each; at 3% 33,48 and 33,47). Then one cheque un-cleared in
// Relação de Cheques with its reversal answered Sim (its money taken back out
// of the cash book) or Não (its money stays), and cleared again with the
// posting answered Sim. Un-clearing and clearing the same cheque again
// changes nothing: its receivable opens again at the paper's amount, the bank
// pays the cheque's whole amount whenever it is cleared, so the books end
// holding every cheque (no more when the reversal was declined); less what
// the reclosing said to give back, the client paid what the order charges.
void PlanRateKept::unclearAfterALowerReclosing(const Uncleared& c) {
    ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
    const qint64 o = order65();
    if (c.cheques == 0)
        closeChequePre(o);
    else
        closeCheques(o, c.cheques);
    const std::vector<qint64> cheques = chequesOf(o);
    ASSERT_EQ(cheques.size(), c.amount.size()) << rowsOf(o);
    for (const qint64 cheque : cheques) pressOnCheque(cheque, {MsgResult::Yes});
    qint64 all = 0;
    for (const qint64 a : c.amount) all += a;
    ASSERT_EQ(inBooks(o), all) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o);
    ASSERT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(inBooks(o), all) << rowsOf(o);

    const qint64 cheque = cheques[c.again];
    const qint64 out = c.reverse ? c.amount[c.again] : 0;
    boxes_.answer(c.reverse ? MsgResult::Yes : MsgResult::No);
    yesToAll([&] { pressOnCheque(cheque, {}); });
    ASSERT_FALSE(cleared(cheque)) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), all - out) << rowsOf(o);
    // (With the money kept, what its receivable shows open again is left
    // apart: the clearing after it brings nothing either way.)
    if (c.reverse) {
        EXPECT_EQ(openOf(o), c.amount[c.again]) << rowsOf(o);
    }
    yesToAll([&] { pressOnCheque(cheque, {}); });
    EXPECT_TRUE(cleared(cheque)) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(inBooks(o), all) << boxes_.texts().join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), c.price) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The reversal declined: the cheque's money stays in the books, and clearing
// it again brings nothing more.
TEST_F(PlanRateKept, AChequeClearedBeforeALowerReclosingUnclearedWithNoReversal) {
    const std::vector<Uncleared> cases = {
        {"cheque-pré", "0", 0, 0, false, {6500}, 4000, 2500},
        {"one cheque in instalments", "0", 1, 0, false, {6500}, 4000, 2500},
        {"two, the second again", "0", 2, 1, false, {3250, 3250}, 4000, 2500},
    };
    for (const Uncleared& c : cases) {
        SCOPED_TRACE(c.name);
        unclearAfterALowerReclosing(c);
        boxes_.clear();
    }
}

// The reversal answered Sim: the cheque's money taken back out of the cash
// book, so clearing it again brings the cheque's whole amount again, one
// cheque or one of two, whichever was cleared first: less what the reclosing
// said to give back, the client paid the order's 40,00 (41,20). (It once
// reopened the receivable at the price less the money the other cheques
// brought in, 40,00 for one cheque, 7,50 or 7,72 for one of two, and the
// clearing posted only that: the books ended at the price while the 25,00
// (25,75) to give back still stood, and the bank's money was in no book.)
TEST_F(PlanRateKept, AChequeClearedBeforeALowerReclosingUnclearedAndClearedAgain) {
    const std::vector<Uncleared> cases = {
        {"cheque-pré", "0", 0, 0, true, {6500}, 4000, 2500},
        {"one cheque in instalments", "0", 1, 0, true, {6500}, 4000, 2500},
        {"two, the second again", "0", 2, 1, true, {3250, 3250}, 4000, 2500},
        {"two, the first again", "0", 2, 0, true, {3250, 3250}, 4000, 2500},
        {"two at 3%, the second again", "0,03", 2, 1, true, {3348, 3347}, 4120, 2575},
    };
    for (const Uncleared& c : cases) {
        SCOPED_TRACE(c.name);
        unclearAfterALowerReclosing(c);
        boxes_.clear();
    }
}

// Two cheques at 3% on an order of 65,00 (33,48 and 33,47), one of them
// deleted in Relação de Cheques (the client took it back), its receivable
// left open as the client's debt; the order reopened, a line taken off and
// closed again in cash: the filter (40,00: 41,20 at the plan's rate) or the
// labour (25,00: 25,75). With no paper behind it the open receivable falls
// like any document while the other cheque stays as given; what the cheque
// kept holds above the price is given back. Then the cheque kept cleared and
// the receivable settled into the cash book: less what the closing said to
// give back, the client paid the order at the plan's rate, nothing open,
// whichever cheque was deleted.
TEST_F(PlanRateKept, ADeletedChequesReceivableFallsBesideAChequeKeptAtThePlansRate) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        size_t deleted;
        const char* line;
        qint64 price;
    };
    const std::vector<Case> cases = {
        {"the second deleted, the filter off", 1, "FILTRO", 4120},
        {"the first deleted, the filter off", 0, "FILTRO", 4120},
        {"the second deleted, the labour off", 1, "MAO DE OBRA", 2575},
        {"the first deleted, the labour off", 0, "MAO DE OBRA", 2575},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeCheques(o, 2);
        const std::vector<qint64> cheques = chequesOf(o);
        ASSERT_EQ(cheques.size(), 2u) << rowsOf(o);
        ASSERT_NO_FATAL_FAILURE(deleteCheque(cheques[c.deleted]));
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.line));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(said), c.price) << said.toStdString() << "\n"
                                                                     << rowsOf(o);
        pressOnCheque(cheques[1 - c.deleted], {MsgResult::Yes});
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                       {o}))
            yesToAll([&] { settle(r.value(0).toLongLong(), 0, 0, "optCaixa"); });
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% on an order of 65,00 (33,48 and 33,47, nothing
// settled); the order reopened, a line added and closed again on the cash
// tab, its money paid in cash; then reopened, that line taken off again and
// closed again. The order is back where it was: it charges 65,00 in the
// booklet at the plan's rate, 66,95, so what the books hold plus what is
// still open, less what is given back, is 66,95, whatever the line cost.
void PlanRateKept::lineOnAndOffAgain(const PutOnAndOff& c) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
    const QString up = reclose(o, [&] { addLine(o, "REGULAGEM", QString::fromLatin1(c.amount)); });
    ASSERT_EQ(inBooks(o), c.cents) << up.toStdString() << "\n" << rowsOf(o);
    const QString down = reclose(o, [&] { removeLine(o, "REGULAGEM"); });
    EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(down), 6695) << down.toStdString() << "\n"
                                                              << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

TEST_F(PlanRateKept, ALinePaidInCashThenTakenOffAgainLeavesTheBookletsPrice) {
    const std::vector<PutOnAndOff> cases = {
        {"a line of 10,00", "10,00", 1000},
        {"a line of 70,00", "70,00", 7000},
    };
    for (const PutOnAndOff& c : cases) {
        SCOPED_TRACE(c.name);
        lineOnAndOffAgain(c);
        boxes_.clear();
    }
}

// The same with a line of 32,50 or 40,00: the cash at least the newest
// instalment's charge. The program cut the newest instalment whole (33,47,
// its 0,97 of interest with it) and the older one by the rest with none, and
// gave nothing back ("A O.S. foi fechada com os pagamentos anteriores, que
// ainda têm R$ 25,97 em aberto. Os documentos em aberto desta O.S. foram
// reduzidos em R$ 40,98 …"; 33,47 with the 32,50): the client paid 65,97,
// 0,98 of the plan's interest lost, where the price the closing worked out
// (Payments::priceOf, the cash cut first, bearing none) was still 66,95.
// It shows that a document cut in the place of the cash newer than it keeps
// its interest even where the cash takes all its charge, while the excess
// is no more than the documents can take (nothing to give back): the newest
// instalment is left asking its 0,97 and the older one is cut by the rest
// with none, so the client pays 66,95.
TEST_F(PlanRateKept, ALineAtLeastAnInstalmentPaidInCashThenTakenOffAgain) {
    const std::vector<PutOnAndOff> cases = {
        {"a line of 32,50", "32,50", 3250},
        {"a line of 40,00", "40,00", 4000},
    };
    for (const PutOnAndOff& c : cases) {
        SCOPED_TRACE(c.name);
        lineOnAndOffAgain(c);
        boxes_.clear();
    }
}

// A booklet of two at 3% on an order of 65,00 (66,95), both instalments
// settled into the cash book or none; a line of 10,00 added and paid in cash
// (76,95 in all); then closed again without the filter (50,00), closed
// again unchanged, and the filter put back (a new one of 25,00: 75,00). The
// cash bears no interest and is cut first, newest first, so at 50,00 the
// booklet keeps its rate on what it then finances (51,50), whether its money
// came in or not; an unchanged reclosing keeps that price and what it gives
// back; the filter put back is paid whole and never above where the order
// stood at 75,00.
TEST_F(PlanRateKept, ALinePaidInCashThenALowerAnUnchangedAndAHigherReclosing) {
    for (const bool moneyIn : {false, true}) {
        SCOPED_TRACE(moneyIn ? "the money in" : "nothing settled");
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        if (moneyIn) {
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
            yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
        }
        const qint64 booklet = moneyIn ? 6695 : 0;
        const QString up = reclose(o, [&] { addLine(o, "REGULAGEM", "10,00"); });
        ASSERT_EQ(inBooks(o), booklet + 1000) << up.toStdString() << "\n" << rowsOf(o);
        const QString down = reclose(o, [&] { removeLine(o, "FILTRO"); });
        EXPECT_EQ(priceAfter(o, down), 5150) << down.toStdString() << "\n" << rowsOf(o);
        const QString same = reclose(o, [] {});
        EXPECT_EQ(priceAfter(o, same), 5150) << same.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(same), givenBack(down)) << same.toStdString();
        const QString back = reclose(o, [&] { addLine(o, "FILTRO NOVO", "25,00"); });
        EXPECT_GE(priceAfter(o, back), 5150 + 2500) << back.toStdString() << "\n" << rowsOf(o);
        EXPECT_LE(priceAfter(o, back), 7695) << back.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace rate_kept

namespace plans_above {

class PlanInterestPlansAboveTheOrder : public PlansAboveTheOrderSteps {};

// A custom plan of 70,00 for the order of 65,00: 30,00 in cash today and
// 40,00 on the client's account in a month, or on a post-dated cheque
// (the 5,00 above the order is the plan's interest, 5/65 of what it
// finances). The order reopened, its filter taken off and closed again in
// cash: it charges 40,00 at the plan's rate, 40,00 x 70/65 = 43,08
// (43,0769 rounded once). The 30,00 is in the cash book; what came in,
// less what the closing says to give back (the cheque is not lowered:
// 26,92), plus what the sale or the cheque still asks is 43,08, and the
// client's account owes what the sale asks.
// The program ended the order at 43,07. With the sale it lowered the sale
// to 13,07 (what the sale settled cut by the 25,00, its 2,86 of interest
// cut in proportion and rounded on its own, 0,93); with the cheque it said
// 26,93 was to be given back. The plan's interest was rounded payment by
// payment, the cash row keeping its own share, not once over the plan as a
// booklet's is (Payments::plans took a booklet's instalments alone as one
// plan). The same order on a post-dated cheque of 70,00 alone, or on two
// sales of 35,00, ends at 43,08 (AChequeAboveTheOrderClosedAgainLower).
TEST_F(PlanInterestPlansAboveTheOrder, ACustomPlanAboveTheOrderClosedAgainLowerKeepsThePlansRate) {
    struct Case {
        const char* name;
        int document;  // of the second row: 1 on the account, 2 a cheque
        qint64 back;
    };
    const std::vector<Case> cases = {
        {"cash and the client's account", 1, 0},
        {"cash and a post-dated cheque", 2, 2692},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.document == 1) {
            closeCustomAbove(o, {{0, 0, "30"}, {1, 30, "40"}});
        } else {
            ASSERT_TRUE(handOver(o));
            typeCustom({{0, 0, "30"}, {2, 30, "40"}});
            boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
            for (const char* t : {"ITAU", "12345", "901"}) boxes_.answerInput(t);
            boxes_.answer(MsgResult::No);
            click(button("btnFechar_5"));
            ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
            Forms::discardAll();
        }
        ASSERT_EQ(inBooks(o), 3000) << rowsOf(o);
        ASSERT_EQ(inBooks(o) + openOf(o), 7000) << rowsOf(o);

        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString();
        EXPECT_EQ(accounted(o, said), 4308) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(owed(), sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE "
                              "CodOs = ? AND IFNULL(Pago, 0) = 0",
                              {o}))
            << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace plans_above

namespace every_plan {

class PlanInterestEveryPlan : public EveryPlanSteps {};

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
TEST_F(PlanInterestEveryPlan, ThePlansInterestFollowsTheOrderToTheCent) {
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

}  // namespace every_plan

namespace at_the_counter {

class PlanInterestAtTheCounter : public CounterOrder {};

// An order of 65,00 closed in a booklet of two at 3% (66,95), reopened with
// 30,17 of service added and closed in a second booklet of two at 3% (31,08);
// then reopened, an item taken off and closed again on the cash tab. Each
// closing's booklet keeps its own interest: the service taken off takes the
// second booklet whole (66,95 still asked), the filter taken off (25,00)
// cuts the second booklet by 25,00 and its 3% (5,33 left of it: 72,28 asked
// in all, the order's 70,17 with the interest of its two plans). Nothing is
// given back and nothing new is asked.
TEST_F(PlanInterestAtTheCounter, TwoBookletsOfOneRateFromTwoClosingsKeepTheirInterestAtAReclosing) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        const char* takenOff;
        qint64 asked;  // what the two booklets still ask after the reclosing
    };
    const std::vector<Case> cases = {
        {"the added service taken off", "REGULAGEM", 6695},
        {"the filter taken off", "FILTRO", 7228},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        reopenOrder(o);
        addLine(o, "REGULAGEM", "30,17");
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695 + 3108) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.takenOff));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString();
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.asked) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace at_the_counter

// A booklet with [Config] Juros on the order of 100,00 (two 25,00 filters
// and a 50,00 service) closed in the closing window, settled or not in the
// settling dialog, the order reopened, brought down and closed again, and
// a settlement reopened with its reversal afterwards; or a custom plan of
// sales on the client's account asking more than the order, marked in "O.S.
// Pendentes", one marking undone after the reclosing. The interest the
// client pays follows what the order still charges, to the cent, whether
// the money had come in or not. Each figure is read back from the data file
// with plain SQL, in cents.
namespace to_the_cent {

namespace {

class InterestToTheCent : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
    }
    void fresh(const char* rate) { freshOrder("Juros", rate); }

    void closeBooklet(int instalments) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }
    // The reopened order brought down to `total` cents: its service charges
    // what is left above its two filters, or goes with one of them.
    void bringDownTo(qint64 total) {
        if (total >= 5000) {
            ASSERT_TRUE(db().exec(
                "UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'",
                {PtBr::fromCents(total - 5000), os}));
        } else {
            ASSERT_TRUE(db().exec(
                "DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
            ASSERT_TRUE(db().exec("UPDATE OSPecas SET Quantidade = 1, ValorUnit = ? WHERE CodOS "
                                  "= ? AND Descricao = 'FILTRO'",
                                  {PtBr::fromCents(total), os}));
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(total), os}));
    }
    // "P" on a settled receivable in Contas a Receber: reopened, and its
    // reversal answered Yes.
    void reopenWithReversal(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }

    // A custom plan of three rows on the client's account that ask more
    // than the order (the client's interest), the operator saying to close
    // all the same, due a month apart from next month.
    void closeCustomOnCredit(const char* first, const char* second, const char* third) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, int months, const char* v) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addMonths(months)));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", 1, first);
        add("2", 2, second);
        add("3", 3, third);
        // the plan above the amount; closing; no printout
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    }
    // "P" on a sale in "O.S. Pendentes" (every situation listed), the boxes
    // answered as given.
    void pressP(qint64 sale, std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // ---- read back with plain SQL ----
    // The sales on the client's account, oldest first.
    std::vector<qint64> sales() {
        std::vector<qint64> out;
        for (const auto& r : db().rows("SELECT Codigo FROM Fiados ORDER BY Codigo"))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // What the client's account says the client owes.
    qint64 owed() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                     "ContaFiado");
    }
    // The booklet's instalments, oldest payment first.
    std::vector<qint64> instalments() {
        std::vector<qint64> out;
        for (const auto& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY CodPagamento, "
                                       "Codigo"))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    qint64 stillAsked() { return openReceivables(true); }
    // The interest the order's payments still carry.
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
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
};

}  // namespace

// The order brought down to where the cut ends with a whole instalment: the
// newest instalments' own interest, each rounded when the booklet was made,
// is not the plan's share of what they charged. The client still pays the
// order and the plan's interest in proportion to what it now charges,
// rounded once (3 at 1% to 66,66: 1,33 of 2,00; 6 at 1% to 33,34: 1,67 of
// 5,00), the money in or not.
TEST_F(InterestToTheCent, ACutEndingWithAWholeInstalmentKeepsThePlansShare) {
    struct Case {
        const char* rate;
        int instalments;
        qint64 total;
    };
    const std::vector<Case> cases = {{"0,01", 3, 6666}, {"0,01", 6, 3334}};
    for (const Case& c : cases)
        for (const bool settled : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 to %3, %4")
                             .arg(c.instalments)
                             .arg(c.rate)
                             .arg(c.total)
                             .arg(settled ? "all in" : "nothing in")
                             .toStdString());
            fresh(c.rate);
            closeBooklet(c.instalments);
            const qint64 interest = cents("SELECT SUM(Valor) FROM ContasReceber") - 10000;
            ASSERT_GT(interest, 0);
            if (settled)
                for (const qint64 r : instalments()) settle(r);
            reopenOrder();
            bringDownTo(c.total);
            ASSERT_TRUE(handOver(os));
            const QString said = closeOnEarlierPayments();
            const qint64 sound = c.total + (interest * c.total + 5000) / 10000;
            EXPECT_EQ(books() - giveBackSaid(said) + stillAsked(), sound) << said.toStdString();
            boxes_.clear();
        }
}

// Two instalments at 3% (51,50 each): the newer settled, the older settled
// in part (40,00, its remainder due later); the order reopened, a filter
// taken off (75,00) and closed again: the remainder goes and 14,25 is to be
// given back. Then the older settlement reopened with its reversal: its
// 40,00 leaves the books and the instalment asks again its part of the
// order. What the client then pays is the order and the interest its
// payments still carry, to the cent; and the order reopened and closed again
// with nothing changed asks the same. Once the instalment asked 25,44, its
// part of a price whose interest went at the newer instalment's rate (0,31
// with the 14,25 the payments settled above the order), while the interest
// taken off at reopening was its own (0,43): the payments settled 0,12 more
// than the order charged, the client was asked 0,12 above the order and its
// interest, and the unchanged reclosing took 0,12 more off.
TEST_F(InterestToTheCent, AReversalAfterALowerReclosingTakesTheInterestThePriceTook) {
    fresh("0,03");
    closeBooklet(2);
    const std::vector<qint64> r = instalments();
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10300);
    settle(r[1]);
    settle(r[0], 4000);
    ASSERT_EQ(books(), 9150);
    reopenOrder();
    bringDownTo(7500);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(giveBackSaid(said), 1425) << said.toStdString();
    EXPECT_EQ(stillAsked(), 0);

    reopenWithReversal(r[0]);
    EXPECT_EQ(books(), 5150);
    const qint64 asked = stillAsked();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(books() + asked, 7500 + interestCarried());

    reopenOrder();
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    EXPECT_EQ(stillAsked(), asked);
    EXPECT_EQ(books(), 5150);
}

// A custom plan of three rows on the client's account, 33,00, 33,00 and
// 37,00, on the order of 100,00 (3,00 of interest). The newest sale is
// marked paid with its money in the cash book, the middle one's receivable
// settled in part (0,28, its remainder due later), the oldest marked with no
// posting; the order reopened, its service taken off (50,00) and closed
// again: the remainder goes and the newest sale's interest above the price
// turns into what it settles. Then the oldest marking is undone (its credit
// taken back). What the client pays (in the books, plus what the documents
// ask) is the order and the interest its payments still carry, and the
// client's account owes what the documents ask. Once the reopened sale
// asked its part of a price whose interest was worked at the newest sale's
// changed rate while the interest taken off at reopening was its own: the
// client was asked 0,28 above the order and its interest.
TEST_F(InterestToTheCent, ASaleUnmarkedAfterALowerReclosingAsksItsOwnPart) {
    fresh("0");
    closeCustomOnCredit("33,00", "33,00", "37,00");
    const std::vector<qint64> s = sales();
    ASSERT_EQ(s.size(), 3u);
    ASSERT_EQ(cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos"), 300);
    pressP(s[2], {MsgResult::Yes});  // "Lançar pagamento…": Yes
    settle(code("SELECT Codigo FROM ContasReceber ORDER BY Codigo LIMIT 1 OFFSET 1"), 28);
    pressP(s[0], {MsgResult::No});  // marked with no posting
    ASSERT_EQ(books(), 3728);
    reopenOrder();
    bringDownTo(5000);
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    pressP(s[0], {});  // un-marked: no money of it in a book, nothing to reverse
    const qint64 asked = stillAsked();
    EXPECT_EQ(books(), 3728);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(books() + asked, 5000 + interestCarried());
    EXPECT_EQ(owed(), asked);
}

}  // namespace to_the_cent

// An order of 100,00 (a filter of 25,00, 40,00 of labour and 35,00 of a
// wash) closed in a booklet of two at 3%, then reopened and closed again
// several times through the real windows: items taken off, put back, or
// nothing changed. Whatever the reclosings before it, the price an order
// makes at a charge is the booklet's own rate on what it charges, as the
// first closing wrote the plan: a reclosing for less lowers what the
// payments settle and turns their interest into it, and a later reclosing
// that read the plan's rate from those figures would take the interest off
// a second time. Every figure is read back from the data file with plain
// SQL and held against the workshop's own arithmetic, in cents.
namespace repriced_plan {

namespace {

class RepricedPlan : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    qint64 order100() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 40, "S");
        item(o, servico, 1, "LAVAGEM", 35, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {o}));
        return o;
    }
    // The booklet's interest as its closing wrote it.
    qint64 interestOf(qint64 o) {
        return sql("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) FROM Pagamentos WHERE CodOs = ?",
                   {o});
    }
    // What the order's documents make the client pay in all after a
    // reclosing: the money in and what is still open, less what the closing
    // said to give back.
    qint64 priceAfter(qint64 o, const QString& said) {
        return inBooks(o) + openOf(o) - givenBack(said);
    }
    // The booklet's rate on what the order charges: its interest less what
    // goes with the 100,00 it no longer charges, in proportion, rounded once.
    static qint64 planPrice(qint64 interest, qint64 total) {
        const qint64 cut = 10000 - total;
        return total + interest - (cut * interest + 5000) / 10000;
    }
    // Reopened, `change` made in "Altera O.S.", closed again on the cash tab.
    QString reclose(qint64 o, const std::function<void()>& change) {
        reopenOrder(o);
        change();
        return recloseInCash(o);
    }
};

struct Mode {
    const char* name;
    bool moneyIn;  // both instalments settled into the cash book first
};
const Mode kModes[] = {{"the money in", true}, {"nothing settled", false}};

}  // namespace

// Lowered twice (the wash off, then the filter), then closed again
// unchanged: at every reclosing the price is the booklet's rate on what the
// order then charges, and the unchanged one gives back what the one before
// said. Alike whether the money had come in or not.
TEST_F(RepricedPlan, LowerLowerThenUnchangedKeepsThePlansPrice) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        const qint64 o = order100();
        closeBooklet(o, 2);
        const qint64 interest = interestOf(o);
        ASSERT_GT(interest, 0);
        if (m.moneyIn) {
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
            yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
            ASSERT_EQ(inBooks(o), 10000 + interest) << rowsOf(o);
        }
        const QString first = reclose(o, [&] { removeLine(o, "LAVAGEM"); });
        EXPECT_EQ(priceAfter(o, first), planPrice(interest, 6500))
            << first.toStdString() << "\n" << rowsOf(o);
        const QString second = reclose(o, [&] { removeLine(o, "FILTRO"); });
        EXPECT_EQ(priceAfter(o, second), planPrice(interest, 4000))
            << second.toStdString() << "\n" << rowsOf(o);
        const QString third = reclose(o, [] {});
        EXPECT_EQ(priceAfter(o, third), planPrice(interest, 4000))
            << third.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(third), givenBack(second)) << third.toStdString();
        EXPECT_EQ(inBooks(o), m.moneyIn ? 10000 + interest : 0) << rowsOf(o);
        if (!m.moneyIn) EXPECT_EQ(givenBack(third), 0) << third.toStdString();
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// Lowered twice, then the filter put back (a new one of 25,00): the item
// costs alike whether the money had come in or not (with the money in, what
// was to be given back pays for it, as the new cash payment does without).
TEST_F(RepricedPlan, AnItemPutBackAfterTwoLowerReclosingsCostsAlike) {
    std::vector<qint64> price;
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        const qint64 o = order100();
        closeBooklet(o, 2);
        const qint64 interest = interestOf(o);
        ASSERT_GT(interest, 0);
        if (m.moneyIn) {
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
            yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
        }
        const QString first = reclose(o, [&] { removeLine(o, "LAVAGEM"); });
        EXPECT_EQ(priceAfter(o, first), planPrice(interest, 6500)) << first.toStdString();
        const QString second = reclose(o, [&] { removeLine(o, "FILTRO"); });
        EXPECT_EQ(priceAfter(o, second), planPrice(interest, 4000)) << second.toStdString();
        const QString back = reclose(o, [&] { addLine(o, "FILTRO NOVO", "25,00"); });
        price.push_back(priceAfter(o, back));
        // Never more than the order at the plan's price, and the 25,00 of
        // the filter is paid for whole.
        EXPECT_LE(price.back(), planPrice(interest, 6500)) << back.toStdString() << "\n"
                                                           << rowsOf(o);
        EXPECT_GE(price.back(), planPrice(interest, 4000) + 2500) << back.toStdString();
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0], price[1]);
}

// With the money in: lowered to 40,00, the filter put back (65,00: still
// less than what the payments settle, so a lowering again), then taken off
// again: the order ends at the price it made at 40,00 the first time, and
// that reclosing closed unchanged once more keeps it.
TEST_F(RepricedPlan, LowerHigherLowerEndsAtTheFirstLowerPrice) {
    const qint64 o = order100();
    closeBooklet(o, 2);
    const qint64 interest = interestOf(o);
    ASSERT_GT(interest, 0);
    yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
    yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
    const QString down = reclose(o, [&] {
        removeLine(o, "LAVAGEM");
        removeLine(o, "FILTRO");
    });
    const qint64 at40 = priceAfter(o, down);
    EXPECT_EQ(at40, planPrice(interest, 4000)) << down.toStdString() << "\n" << rowsOf(o);
    const QString up = reclose(o, [&] { addLine(o, "FILTRO NOVO", "25,00"); });
    EXPECT_GE(priceAfter(o, up), at40 + 2500) << up.toStdString() << "\n" << rowsOf(o);
    EXPECT_LE(priceAfter(o, up), planPrice(interest, 6500)) << up.toStdString();
    const QString again = reclose(o, [&] { removeLine(o, "FILTRO NOVO"); });
    EXPECT_EQ(priceAfter(o, again), at40) << again.toStdString() << "\n" << rowsOf(o);
    const QString unchanged = reclose(o, [] {});
    EXPECT_EQ(priceAfter(o, unchanged), at40) << unchanged.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(unchanged), givenBack(again)) << unchanged.toStdString();
    EXPECT_EQ(inBooks(o), 10000 + interest) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace repriced_plan
