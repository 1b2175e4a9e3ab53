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
#include "closing/CounterReviewFixture.h"

namespace {

class RepricedPlan : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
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
