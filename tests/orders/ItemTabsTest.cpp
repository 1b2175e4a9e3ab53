// The item tabs of the order windows: the four lists on their tabs and the
// list each tab stands for.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include "orders/ItemTabs.h"
#include "platform/ListView.h"

// Builds the four tabs into an empty window, with a separate line edit as the services description
// field. The fourth string becomes the last tab's caption and the fifth the first list's object
// name, as the checks below show.
TEST(ItemTabs, TheFourListsStandOnTheirTabsWithTheServicesDescription) {
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    auto* text = new QLineEdit(&window);
    Items::WindowLists l;
    ItemTabs::build(tabs, &window, text, "Material de Consumo", "Lista", l.first, l.services,
                    l.outsourced, l.material);

    ASSERT_EQ(tabs->count(), 4);
    const QStringList captions = {"Relação de Peças", "Relação de Serviços",
                                  "Serviços Tercerizados", "Material de Consumo"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs->tabText(i), captions[i]);
    // Tab 1 is not compared with the services list: that tab is a container page holding the
    // caption, the description field and the list.
    EXPECT_EQ(tabs->widget(0), l.first);
    EXPECT_EQ(tabs->widget(2), l.outsourced);
    EXPECT_EQ(tabs->widget(3), l.material);

    // The services tab holds its description caption and field above its list.
    QWidget* services = tabs->widget(1);
    EXPECT_TRUE(services->isAncestorOf(l.services));
    EXPECT_TRUE(services->isAncestorOf(text));
    const QList<QLabel*> labels = services->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), "Descrição Serviços:");

    // Each list must carry its object name, be found by that name from the window, and keep its
    // rows in order when a header is clicked.
    const QStringList names = {"Lista", "lstServicos", "lstTercerizados", "lstMaterial"};
    const ListView* lists[] = {l.first, l.services, l.outsourced, l.material};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lists[i]->objectName(), names[i]);
        EXPECT_EQ(window.findChild<ListView*>(names[i]), lists[i]);
        EXPECT_FALSE(lists[i]->sortOnHeaderClick()) << names[i].toStdString();
    }
}

TEST(ItemTabs, EachTabStandsForItsListAndOneListHoldsEverything) {
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    Items::WindowLists l;
    // A different caption and first-list name are passed here so the caption check proves the
    // argument reaches the fourth tab.
    ItemTabs::build(tabs, &window, new QLineEdit(&window), "Material Consumo", "lstPecas", l.first,
                    l.services, l.outsourced, l.material);
    EXPECT_EQ(tabs->tabText(3), "Material Consumo");

    // Indexes 0 to 3 pick their own list. The out-of-range 4 and -1 fall back to the first list.
    // With the tab layout off, every index gives the first list.
    const struct {
        int tab;
        ListView* tabbed;
    } cases[] = {{0, l.first},    {1, l.services}, {2, l.outsourced},
                 {3, l.material}, {4, l.first},    {-1, l.first}};
    for (const auto& c : cases) {
        l.tabLayout = true;
        EXPECT_EQ(ItemTabs::listOfTab(l, c.tab), c.tabbed) << c.tab;
        l.tabLayout = false;
        EXPECT_EQ(ItemTabs::listOfTab(l, c.tab), l.first) << c.tab;
    }
}
