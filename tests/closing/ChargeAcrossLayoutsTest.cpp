// An order with a priced consumable among its lines, closed on a computer of
// one item layout ([Config] LayoutOS: 1, one list, whose total counts the
// consumables; 3, the tabs, whose total leaves them out) and closed again on
// a computer of the other. The order charges its lines as its first closing
// counted them, whatever the computer that closes it again shows as its
// total: a line added there is asked at its own price, and an unchanged
// order asks nothing and gives nothing back. Every step goes through the
// real windows; the money is read back from the data file with plain SQL.
#include "closing/CounterOrderFixture.h"

namespace {

class ChargeAcrossLayouts : public CounterOrder {};

// 65,00 of filter and labour and a consumable (ESTOPA) priced at 5,00.
// Closed in cash where `first` is the layout: the one list shows and charges
// 70,00, the tabs 65,00. Reopened where `second` is, a line of `added`
// typed on there when given, and closed again in cash. What the closing
// window asked then, and what the books hold after.
// The program took each closing's window total as the order's charge: the
// one-list order reclosed on the tabs with a line of 10,00 added asked 5,00
// (75,00 shown less 70,00 paid), and the tab order reclosed unchanged on the
// one list asked 5,00 more for a consumable its first closing never charged.
TEST_F(ChargeAcrossLayouts, AReclosingChargesTheLinesAsTheFirstClosingCountedThem) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        const char* added;  // a line typed on before the reclosing; none when null
        qint64 charged;     // what the first closing brought in
        const char* asked;  // what the reclosing window asks
        qint64 inBooks;     // the order's money after the reclosing
    };
    const Case cases[] = {
        {"one list, then the tabs, a line added", "1", "3", "10,00", 7000, "10,00", 8000},
        {"one list, then the tabs, unchanged", "1", "3", nullptr, 7000, "0,00", 7000},
        {"the tabs, then one list, unchanged", "3", "1", nullptr, 6500, "0,00", 6500},
        {"the tabs, then one list, a line added", "3", "1", "10,00", 6500, "10,00", 7500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", c.first));
        const qint64 o = order65();
        item(o, filtro, 1, "ESTOPA", 5, "K");
        // The stored total as the alteration window of that layout writes it.
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {c.charged / 100.0, o}));
        ASSERT_TRUE(handOver(o));
        ASSERT_EQ(text("lblValor"), PtBr::formatUnits(c.charged, 2));
        tab(Closing::TabAVista);
        closeOn(Closing::TabAVista, {MsgResult::Yes, MsgResult::No});
        ASSERT_EQ(inBooks(o), c.charged) << rowsOf(o);
        boxes_.clear();

        ASSERT_TRUE(WriteIni("Config", "LayoutOS", c.second));
        QString asked;
        QString said;
        if (c.added) {
            said = recloseWithLine(o, "REGULAGEM", c.added, &asked);
        } else {
            reopenOrder(o);
            said = recloseInCash(o, &asked);
        }
        EXPECT_EQ(asked, QString::fromLatin1(c.asked)) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), c.inBooks) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    }
}

}  // namespace
