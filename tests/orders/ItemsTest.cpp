// Item rows, kinds, placement and totals of the order windows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

#include "orders/Items.h"
#include "platform/ChangeLabel.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

using namespace Items;

namespace {

// Fills the six item columns with the same text for unit value and line total, so any sum can only
// come from one of those two columns.
void addRow(ListView& list, const QString& kind, const QString& total) {
    list.addRow(
        {QStringLiteral("0001"), kind, QStringLiteral("01"), QStringLiteral("X"), total, total});
}

}  // namespace

TEST(ItemRows, RowsHaveTheColumnsAndFormatsOfTheLists) {
    ListView list;
    setupItemColumns(&list);
    ASSERT_EQ(list.columnCount(), 6);
    const char* captions[] = {"Código", "Tipo", "Quantidade", "Descrição", "V. Unit.", "V. Total"};
    // Widths are in twips and are compared after rounding through twipsToPixels at 15 twips a
    // pixel, so the check is on the pixel-rounded width.
    const int widths[] = {764, 500, 884, 4575, 1244, 1184};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(list.columnText(c), QString::fromUtf8(captions[c]));
        // shown at 15 twips a pixel; "Quantidade" is wider than its 884 twips
        // and its column takes the whole caption
        if (c == 2) {
            EXPECT_GE(list.columnWidthTwips(c), ListView::twipsToPixels(widths[c]) * 15);
            EXPECT_GE(list.header()->sectionSize(c), list.header()->sectionSizeHint(c));
        } else {
            EXPECT_EQ(list.columnWidthTwips(c), ListView::twipsToPixels(widths[c]) * 15);
        }
    }
    // The consumables list has three columns, matching the code, quantity and description that
    // materialRow produces.
    ListView material;
    setupMaterialColumns(&material);
    ASSERT_EQ(material.columnCount(), 3);
    EXPECT_EQ(material.columnText(1), QStringLiteral("Quantidade"));
    EXPECT_EQ(material.columnWidthTwips(2), ListView::twipsToPixels(5575) * 15);

    // LinhaItem pads the code to four digits and keeps the quantity text. Money is written with a
    // point for thousands and a comma for cents: 1234.5 gives "1.234,50".
    EXPECT_EQ(LinhaItem(7, KindPart, "02", "FILTRO", 1234.5, 2469),
              QStringList({"0007", "P", "02", "FILTRO", "1.234,50", "2.469,00"}));
    EXPECT_EQ(materialRow(12, "1,500", "ESTOPA"), QStringList({"0012", "1,500", "ESTOPA"}));
}

// lineTotal is compared in whole cents. Half cents round up: 1,5 × 0,05 = 0,075 gives 0,08, and
// 1,005 × 1 gives 1,01 even though the double nearest 1.005 is just below it. 9999999 × 99999,99 =
// 999999800000,01 checks a total near 10^12. -2 × 1,25 checks a negative line.
TEST(ItemRows, LineTotalIsExactToTheCent) {
    struct Case {
        double qty, unit, expected;
    } cases[] = {
        {1, 0.1, 0.10},        {3, 0.35, 1.05},
        {1.5, 0.05, 0.08},  // 0,075 rounds up
        {2.333, 10.01, 23.35}, {0.001, 4.99, 0.00},
        {1.005, 1, 1.01},      {9999999, 99999.99, 999999800000.01},
        {-2, 1.25, -2.50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PtBr::toCents(lineTotal(c.qty, c.unit)), PtBr::toCents(c.expected))
            << c.qty << " x " << c.unit;
}

// Only leading digits count. Empty text and "abc" give 0, and "3 " and "4x" give 3 and 4. Of these
// cases, only 3 and 4 choose the tab layout.
TEST(ItemRows, LayoutNumberIsTheLeadingNumberOfTheSetting) {
    struct Case {
        const char* text;
        int number;
        bool tabs;
    } cases[] = {{"", 0, false},  {"1", 1, false},   {"2", 2, false}, {"3", 3, true},
                 {"3 ", 3, true}, {"abc", 0, false}, {"4x", 4, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(layoutNumber(QString::fromLatin1(c.text)), c.number) << c.text;
        EXPECT_EQ(isTabLayout(layoutNumber(QString::fromLatin1(c.text))), c.tabs) << c.text;
    }
}

// With the tab layout off, tabs 1 and 2 are hidden. The current tab moves from the hidden 2 to 0.
// Tab 3 stays visible unless hideMaterial is set, and the caption becomes "T.A." without its
// colon. With the tab layout on, the caption is left as it was.
TEST(ItemRows, OneListLayoutHidesTabsAndRenamesTheThirdSubtotal) {
    for (bool hideMaterial : {true, false}) {
        QTabWidget tabs;
        for (int i = 0; i < 4; ++i) tabs.addTab(new QWidget, QString::number(i));
        tabs.setCurrentIndex(2);
        QLabel caption(QStringLiteral("T.T.:"));
        applyLayout(&tabs, &caption, false, hideMaterial);
        EXPECT_FALSE(tabLayoutShown(&tabs));
        EXPECT_TRUE(tabs.isTabVisible(0));
        EXPECT_FALSE(tabs.isTabVisible(1));
        EXPECT_FALSE(tabs.isTabVisible(2));
        EXPECT_EQ(tabs.isTabVisible(3), !hideMaterial);
        EXPECT_EQ(tabs.currentIndex(), 0);
        EXPECT_EQ(caption.text(), QStringLiteral("T.A."));
    }
    QTabWidget tabs;
    for (int i = 0; i < 4; ++i) tabs.addTab(new QWidget, QString::number(i));
    QLabel caption(QStringLiteral("T.T.:"));
    applyLayout(&tabs, &caption, true, true);
    EXPECT_TRUE(tabLayoutShown(&tabs));
    EXPECT_EQ(caption.text(), QStringLiteral("T.T.:"));
}

// The last case, a coded item with an empty kind on tab 0, is placed nowhere. A coded item with a
// kind is placed by its kind rather than by the tab it was entered on.
TEST(ItemRows, PlacementOfNewItemsFollowsLayoutTabAndKind) {
    struct Case {
        bool tabs;
        int tab;
        bool coded;
        const char* kind;
        Placement where;
    } cases[] = {
        // One list: everything in the first list, even on another tab index.
        {false, 0, true, "P", Placement::First},
        {false, 0, true, "S", Placement::First},
        {false, 0, false, "", Placement::First},
        {false, 0, true, "Q", Placement::First},
        // Tabbed, consumables tab: coded items of either kind, typed refused.
        {true, 3, true, "P", Placement::Material},
        {true, 3, true, "S", Placement::Material},
        {true, 3, false, "", Placement::RefusedTyped},
        // Tabbed, other tabs: coded by kind whatever the tab, typed by tab.
        {true, 1, true, "P", Placement::First},
        {true, 2, true, "S", Placement::Services},
        {true, 0, true, "S", Placement::Services},
        {true, 0, false, "", Placement::First},
        {true, 1, false, "", Placement::Services},
        {true, 2, false, "", Placement::Outsourced},
        {true, 0, true, "", Placement::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeNewItem(c.tabs, c.tab, c.coded, QString::fromLatin1(c.kind)), c.where)
            << c.tabs << " tab " << c.tab << " coded " << c.coded << " " << c.kind;
}

// First list: the shown letter is stored as it is. Services list: "S" stays, any other letter
// becomes "Z". Outsourced list: always "X". Consumables list: always "K". Reading back, the
// one-list layout puts every letter in the first list. The tab layout sends "P" and "A" to the
// first list, "S" and "Z" to services, "X" to outsourced and "K" to consumables.
TEST(ItemRows, SavedLettersAndTheListsTheyGoBackTo) {
    EXPECT_EQ(savedKind(ListKind::First, "P"), "P");
    EXPECT_EQ(savedKind(ListKind::First, "S"), "S");
    EXPECT_EQ(savedKind(ListKind::First, "A"), "A");
    EXPECT_EQ(savedKind(ListKind::Services, "S"), "S");
    EXPECT_EQ(savedKind(ListKind::Services, "A"), "Z");
    EXPECT_EQ(savedKind(ListKind::Services, "P"), "Z");
    EXPECT_EQ(savedKind(ListKind::Outsourced, "S"), "X");
    EXPECT_EQ(savedKind(ListKind::Outsourced, "A"), "X");
    EXPECT_EQ(savedKind(ListKind::Material, "P"), "K");

    for (const char* k : {"P", "A", "S", "Z", "X", "K"})
        EXPECT_EQ(listForSavedKind(k, false), ListKind::First) << k;
    EXPECT_EQ(listForSavedKind("P", true), ListKind::First);
    EXPECT_EQ(listForSavedKind("A", true), ListKind::First);
    EXPECT_EQ(listForSavedKind("S", true), ListKind::Services);
    EXPECT_EQ(listForSavedKind("Z", true), ListKind::Services);
    EXPECT_EQ(listForSavedKind("X", true), ListKind::Outsourced);
    EXPECT_EQ(listForSavedKind("K", true), ListKind::Material);
}

TEST(ItemTotals, EmptyListsShowZeroInEveryLabel) {
    ListView a, b, c, d;
    QLabel total("x"), p("x"), s("x"), t("x");
    for (bool tabs : {false, true}) {
        // SomarItems takes the four lists, then the grand-total label and the three subtotal
        // labels, then the layout flag. Empty lists write "0,00" into all four labels in both
        // layouts.
        SomarItems({&a, &b, &c, &d, &total, &p, &s, &t, tabs});
        for (QLabel* l : {&total, &p, &s, &t}) EXPECT_EQ(l->text(), QStringLiteral("0,00"));
    }
}

TEST(ItemTotals, TabbedLayoutCountsByListAndNeverConsumables) {
    ListView first, services, outsourced, material;
    addRow(first, "P", "10,00");
    addRow(first, "S", "5,50");  // appended by another window: the list decides
    addRow(services, "A", "100,00");
    addRow(services, "S", "0,25");
    addRow(outsourced, "A", "1.000,00");
    material.addRow({"0003", "02", "ESTOPA"});
    material.addRow({"0004", "01", "GRAXA"});
    QLabel total, p, s, t;
    // Tab layout: the first subtotal sums the whole first list whatever its letters: 10,00 + 5,50
    // = 15,50. Services gives 100,25 and outsourced 1.000,00, for a grand total of 1.115,75.
    // Consumables rows have no money column and add nothing.
    SomarItems({&first, &services, &outsourced, &material, &total, &p, &s, &t, true});
    EXPECT_EQ(total.text(), "1.115,75");
    EXPECT_EQ(p.text(), "15,50");
    EXPECT_EQ(s.text(), "100,25");
    EXPECT_EQ(t.text(), "1.000,00");
}

TEST(ItemTotals, OneListLayoutCountsByLetterAndOtherLettersOnlyInTheGrandTotal) {
    ListView first;
    addRow(first, "P", "1,10");
    addRow(first, "S", "2,20");
    addRow(first, "A", "3,30");
    addRow(first, "Z", "4,40");
    addRow(first, "P", "0,01");
    ChangeLabel total;
    int changes = 0;
    QObject::connect(&total, &ChangeLabel::changed, [&] { ++changes; });
    QLabel p, s, t;
    SomarItems({&first, nullptr, nullptr, nullptr, &total, &p, &s, &t, false});
    EXPECT_EQ(total.text(), "11,01");
    EXPECT_EQ(changes, 1);  // a label with a change handler sees the write
    EXPECT_EQ(p.text(), "1,11");
    EXPECT_EQ(s.text(), "2,20");
    EXPECT_EQ(t.text(), "3,30");
}

TEST(ItemTotals, LongOrdersAddUpToTheExactCent) {
    // Single-precision running sums drift here; whole cents do not.
    ListView first;
    for (int i = 0; i < 1000; ++i) addRow(first, "P", "1.234,57");
    addRow(first, "A", "0,01");
    // Totals holds whole cents: 1000 × 123457 = 123457000 for the parts, plus 1 cent on the "A"
    // line, gives 123457001.
    const Totals t = computeTotals(&first, nullptr, nullptr, false);
    EXPECT_EQ(t.total, 123457001);
    EXPECT_EQ(t.p, 123457000);
    EXPECT_EQ(t.t, 1);
    QLabel total, p, s, tt;
    SomarItems({&first, nullptr, nullptr, nullptr, &total, &p, &s, &tt, false});
    EXPECT_EQ(total.text(), "1.234.570,01");
}

TEST(ItemTotals, ALineTotalCountsAsItStandsNotAsQuantityTimesValue) {
    ListView first;
    first.addRow({"0000", "A", "02", "QUOTE LINE", "10,00", "15,00"});
    const Totals t = computeTotals(&first, nullptr, nullptr, false);
    // Quantity 02 at 10,00 would be 20,00. The total counts 1500 cents, so it is read from the
    // line-total column.
    EXPECT_EQ(t.total, 1500);
}
