// A senior review of the plan's own figures kept on each payment
// (Pagamentos.ValorOSPlano and JurosPlano) and of the reclosing's lowering
// that prices from them, worked at the counter through the real windows on a
// new data file, and on a file of the release before those figures were kept
// (its payments' rows have no such columns: the start-up adds them, Null).
// After each step the books and the open documents are read back with plain
// SQL and held against the workshop's own arithmetic, in cents.
#include "closing/CounterReviewFixture.h"
#include "common/Funcoes.h"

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

class SeniorReview14 : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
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
void SeniorReview14::walk(const Walk& w) {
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
TEST_F(SeniorReview14, AFileOfTheReleaseBeforeKeepsThePlansRateOverReclosings) {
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
TEST_F(SeniorReview14, AFileOfTheReleaseBeforeKeepsThePlansRateWithTheMoneyIn) {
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
void SeniorReview14::unclearAfterALowerReclosing(const Uncleared& c) {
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
TEST_F(SeniorReview14, AChequeClearedBeforeALowerReclosingUnclearedWithNoReversal) {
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
TEST_F(SeniorReview14, AChequeClearedBeforeALowerReclosingUnclearedAndClearedAgain) {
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
TEST_F(SeniorReview14, ADeletedChequesReceivableFallsBesideAChequeKeptAtThePlansRate) {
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
void SeniorReview14::lineOnAndOffAgain(const PutOnAndOff& c) {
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

TEST_F(SeniorReview14, ALinePaidInCashThenTakenOffAgainLeavesTheBookletsPrice) {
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
TEST_F(SeniorReview14, ALineAtLeastAnInstalmentPaidInCashThenTakenOffAgain) {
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
TEST_F(SeniorReview14, ALinePaidInCashThenALowerAnUnchangedAndAHigherReclosing) {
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
