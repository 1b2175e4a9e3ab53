// The report-style list: 1-based items, sub-items, bulk fill of 100,000 rows,
// sorting by column text, selection, and the keys and clicks the windows use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "platform/ListView.h"

namespace {

// Header clicks as the operator makes them.
void clickHeader(ListView& lv, int col) {
    QHeaderView* h = lv.header();
    const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

QStringList column(const ListView& lv, int col) {
    QStringList out;
    for (int i = 1; i <= lv.count(); ++i) out << lv.text(i, col);
    return out;
}

class ListViewTest : public ::testing::Test {
  protected:
    ListView lv;
    void SetUp() override {
        lv.setObjectName("Lista");
        lv.addColumn("Código", 1000);
        lv.addColumn("Nome Cliente", 3000);
        lv.addColumn("Saldo", 1500, Qt::AlignRight);
        lv.resize(600, 300);
    }
    void fill(const QList<QStringList>& rows) {
        for (const QStringList& r : rows) {
            const int i = lv.addItem(r.value(0));
            for (int c = 1; c < r.size(); ++c) lv.setSubItem(i, c, r.at(c));
        }
    }
};

}  // namespace

TEST_F(ListViewTest, ItemsAreOneBasedWithSubItemsByColumn) {
    EXPECT_EQ(lv.columnCount(), 3);
    EXPECT_EQ(lv.columnText(1), "Nome Cliente");
    EXPECT_EQ(lv.header()->sectionSize(1), 200);  // 3000 twips at 96 dpi
    EXPECT_EQ(
        lv.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
            Qt::AlignRight,
        Qt::AlignRight);

    EXPECT_EQ(lv.count(), 0);
    EXPECT_EQ(lv.selectedIndex(), 0);
    EXPECT_EQ(lv.addItem("0001"), 1);
    EXPECT_EQ(lv.addItem("0002"), 2);
    lv.setSubItem(2, 1, "MARIA");
    lv.setSubItem(2, 2, "10,00");
    EXPECT_EQ(lv.text(2), "0002");
    EXPECT_EQ(lv.text(2, 1), "MARIA");
    EXPECT_EQ(lv.text(2, 2), "10,00");
    EXPECT_EQ(lv.text(1, 1), "");  // a sub-item never set
    EXPECT_EQ(lv.text(3), "");     // outside the list
    EXPECT_EQ(lv.text(0), "");
    lv.setSubItem(9, 1, "x");  // ignored, no crash
    EXPECT_EQ(
        lv.model()->data(lv.model()->index(1, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
        Qt::AlignRight);

    // Rows arriving in an empty list leave the first one selected.
    EXPECT_EQ(lv.selectedIndex(), 1);
    lv.setSelectedIndex(2);
    EXPECT_EQ(lv.selectedIndex(), 2);
    lv.setSelectedIndex(0);
    EXPECT_EQ(lv.selectedIndex(), 0);

    lv.setTag(2, 77);
    EXPECT_EQ(lv.tag(2).toInt(), 77);
    EXPECT_FALSE(lv.tag(1).isValid());

    lv.setText(1, "0009");
    EXPECT_EQ(lv.row(1), QStringList({"0009"}));
}

TEST_F(ListViewTest, RemoveAndClear) {
    fill({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    lv.setSelectedIndex(2);
    lv.removeItem(2);
    EXPECT_EQ(lv.count(), 2);
    EXPECT_EQ(column(lv, 1), QStringList({"A", "C"}));
    EXPECT_EQ(lv.selectedIndex(), 2);  // the row that took its place
    lv.removeItem(2);
    EXPECT_EQ(lv.selectedIndex(), 1);
    lv.removeItem(5);  // ignored
    lv.clear();
    EXPECT_EQ(lv.count(), 0);
    EXPECT_EQ(lv.selectedIndex(), 0);
    EXPECT_EQ(lv.columnCount(), 3);  // columns stay
    lv.addItem("x");
    EXPECT_EQ(lv.selectedIndex(), 1);

    lv.clearColumns();
    EXPECT_EQ(lv.columnCount(), 0);
    EXPECT_EQ(lv.count(), 1);
}

TEST_F(ListViewTest, BulkFillOfAHundredThousandRows) {
    const int n = 100000;
    lv.beginFill();
    for (int i = 1; i <= n; ++i)
        lv.addRow({QString::number(i).rightJustified(6, '0'), QStringLiteral("CLIENTE %1").arg(i),
                   QString::number(i % 997)});
    lv.endFill();
    EXPECT_EQ(lv.count(), n);
    EXPECT_EQ(lv.model()->rowCount(), n);
    EXPECT_EQ(lv.text(1), "000001");
    EXPECT_EQ(lv.text(n, 1), "CLIENTE 100000");
    EXPECT_EQ(lv.selectedIndex(), 1);
    lv.setSelectedIndex(n);
    lv.ensureVisible(n);
    EXPECT_EQ(lv.selectedIndex(), n);

    // Sorting keeps the selected row selected, wherever it goes.
    lv.sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(lv.text(1), "100000");
    EXPECT_EQ(lv.selectedIndex(), 1);

    // A second fill replaces the rows; setRows does the same in one call.
    QVector<QStringList> rows;
    for (int i = 0; i < n; ++i) rows.append({QString::number(i)});
    lv.setRows(rows);
    EXPECT_EQ(lv.count(), n);
    EXPECT_EQ(lv.text(n), QString::number(n - 1));
    lv.beginFill();
    lv.endFill();
    EXPECT_EQ(lv.count(), 0);
    EXPECT_EQ(lv.selectedIndex(), 0);
}

TEST_F(ListViewTest, HeaderClickSortsByTextAndASecondClickReverses) {
    lv.show();
    // Codes sort as text ("10" before "9"); names without regard to case or
    // accents; equal keys keep their order.
    fill({{"9", "bruno", "1"},
          {"10", "Álvaro", "2"},
          {"2", "ANA", "3"},
          {"30", "amor", "4"},
          {"4", "ana", "5"}});
    QSignalSpy columnClicked(&lv, &ListView::columnClicked);
    lv.setSelectedIndex(1);  // "9 bruno"

    clickHeader(lv, 0);
    EXPECT_EQ(column(lv, 0), QStringList({"10", "2", "30", "4", "9"}));
    clickHeader(lv, 1);
    EXPECT_EQ(column(lv, 1), QStringList({"Álvaro", "amor", "ANA", "ana", "bruno"}));
    EXPECT_EQ(lv.sortColumn(), 1);
    EXPECT_EQ(lv.sortOrder(), Qt::AscendingOrder);
    clickHeader(lv, 1);
    EXPECT_EQ(column(lv, 1), QStringList({"bruno", "ANA", "ana", "amor", "Álvaro"}));
    EXPECT_EQ(lv.sortOrder(), Qt::DescendingOrder);
    clickHeader(lv, 1);
    EXPECT_EQ(lv.sortOrder(), Qt::AscendingOrder);
    ASSERT_EQ(columnClicked.count(), 4);
    EXPECT_EQ(columnClicked.at(0).at(0).toInt(), 0);
    EXPECT_EQ(columnClicked.at(1).at(0).toInt(), 1);

    // The selected row follows its data.
    EXPECT_EQ(lv.text(lv.selectedIndex(), 1), "bruno");
    // Sub-items move with their row.
    EXPECT_EQ(lv.text(1, 2), "2");

    // With sorting on header click off the click is only reported.
    lv.setSortOnHeaderClick(false);
    clickHeader(lv, 2);
    EXPECT_EQ(column(lv, 1), QStringList({"Álvaro", "amor", "ANA", "ana", "bruno"}));
    EXPECT_EQ(columnClicked.count(), 5);
    EXPECT_EQ(columnClicked.last().at(0).toInt(), 2);
}

TEST_F(ListViewTest, ClicksAndKeysReportTheItem) {
    lv.show();
    fill({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    QSignalSpy clicked(&lv, &ListView::itemClicked);
    QSignalSpy activated(&lv, &ListView::itemActivated);
    QSignalSpy deleted(&lv, &ListView::deletePressed);
    QSignalSpy inserted(&lv, &ListView::insertPressed);
    QSignalSpy keys(&lv, &ListView::keyPressed);

    const QRect r2 = lv.visualRect(lv.model()->index(1, 0));
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, Qt::NoModifier, r2.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.last().at(0).toInt(), 2);
    EXPECT_EQ(lv.selectedIndex(), 2);
    // A click on the row already selected is reported again.
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, Qt::NoModifier, r2.center());
    EXPECT_EQ(clicked.count(), 2);

    QTest::mouseDClick(lv.viewport(), Qt::LeftButton, Qt::NoModifier, r2.center());
    ASSERT_GE(activated.count(), 1);
    EXPECT_EQ(activated.last().at(0).toInt(), 2);

    // Moving with the keyboard fills the detail like a click.
    clicked.clear();
    QTest::keyClick(&lv, Qt::Key_Down);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.last().at(0).toInt(), 3);
    // Code that selects a row does not.
    lv.setSelectedIndex(1);
    EXPECT_EQ(clicked.count(), 1);

    activated.clear();
    QTest::keyClick(&lv, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.last().at(0).toInt(), 1);

    QTest::keyClick(&lv, Qt::Key_Delete);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.last().at(0).toInt(), 1);
    QTest::keyClick(&lv, Qt::Key_Insert);
    ASSERT_EQ(inserted.count(), 1);
    QTest::keyClick(&lv, Qt::Key_P);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.last().at(0).toInt(), int(Qt::Key_P));
    EXPECT_EQ(keys.last().at(1).toInt(), 1);

    // Enter on an empty list activates nothing.
    lv.clear();
    activated.clear();
    QTest::keyClick(&lv, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 0);
}

// A key the window takes as a command is the window's alone: the row clicked
// (on its name) stays selected, and the list's search by a typed letter
// still finds the rows of the other letters.
TEST_F(ListViewTest, ACommandKeyLeavesTheSelectionWhereItIs) {
    lv.show();
    fill({{"0001", "ANA"}, {"0002", "CARLOS"}, {"0003", "PAULO"}, {"0004", "DORA"}});
    lv.setCommandKeys({Qt::Key_P, Qt::Key_A});
    QSignalSpy clicked(&lv, &ListView::itemClicked);
    QSignalSpy keys(&lv, &ListView::keyPressed);
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, Qt::NoModifier,
                      lv.visualRect(lv.model()->index(1, 1)).center());
    ASSERT_EQ(lv.selectedIndex(), 2);
    clicked.clear();

    for (const Qt::Key key : {Qt::Key_P, Qt::Key_A}) {
        QTest::keyClick(&lv, key);
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_EQ(keys.last().at(0).toInt(), int(key));
        EXPECT_EQ(keys.last().at(1).toInt(), 2);
        EXPECT_EQ(lv.selectedIndex(), 2);
        EXPECT_EQ(clicked.count(), 0);
    }
    // Another letter searches the clicked column as before.
    QTest::keyClick(&lv, Qt::Key_D);
    EXPECT_EQ(lv.selectedIndex(), 4);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.last().at(0).toInt(), 4);
    // Without command keys the letter is searched too (a new search, once
    // the time that joins typed letters into one word has passed).
    lv.setCommandKeys({});
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClick(&lv, Qt::Key_P);
    EXPECT_EQ(lv.selectedIndex(), 3);
}

TEST_F(ListViewTest, RowExtras) {
    fill({{"1"}, {"2"}});
    lv.setRowBold(1, true);
    lv.setRowColour(2, Qt::red);
    QPixmap pm(8, 8);
    pm.fill(Qt::blue);
    lv.setIcon(2, QIcon(pm));
    auto* m = lv.model();
    EXPECT_TRUE(m->data(m->index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::FontRole).isValid());
    EXPECT_EQ(m->data(m->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(m->data(m->index(1, 1), Qt::DecorationRole).isValid());
}

// Once one row has an icon, a row without one keeps an icon's room, so the
// codes of the first column begin at one edge (a cash book mixes order rows,
// which have one, with other rows); a new fill without icons has no room.
TEST_F(ListViewTest, RowsWithoutAnIconKeepItsRoomOnceOneRowHasOne) {
    auto* m = lv.model();
    auto decoration = [&](int row) { return m->data(m->index(row, 0), Qt::DecorationRole); };
    // Where the style puts a row's text, laid out as the view's delegate lays
    // out a cell (its rows differ from the plain delegate only in height).
    struct Layout : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    } layout;
    auto textLeft = [&](int row) {
        QStyleOptionViewItem option;
        option.initFrom(&lv);
        option.rect = lv.visualRect(m->index(row, 0));
        const int side = lv.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &lv);
        option.decorationSize = QSize(side, side);
        layout.initStyleOption(&option, m->index(row, 0));
        return lv.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &lv).left();
    };
    fill({{"4442"}, {"4444"}, {"4445"}});
    EXPECT_FALSE(decoration(0).isValid());
    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    lv.setIcons({true, false, true}, QIcon(pm));
    ASSERT_TRUE(decoration(1).isValid());
    EXPECT_FALSE(decoration(1).value<QIcon>().isNull());
    EXPECT_EQ(textLeft(1), textLeft(0));
    EXPECT_EQ(textLeft(1), textLeft(2));

    lv.clear();
    fill({{"1"}, {"2"}});
    EXPECT_FALSE(decoration(0).isValid());
    EXPECT_FALSE(decoration(1).isValid());
}

TEST(ListViewHeader, ACaptionWiderThanItsColumnShowsItsBeginningAndTheWholeCaptionInItsTip) {
    ListView list;
    list.addColumn(QStringLiteral("Quantidade"), 884, Qt::AlignRight);  // narrower than its caption
    list.addColumn(QStringLiteral("V. Total"), 1500, Qt::AlignRight);   // wide enough
    auto* model = list.model();
    auto alignment = [&](int col) {
        return Qt::Alignment(model->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    };
    EXPECT_TRUE(alignment(0) & Qt::AlignLeft);
    EXPECT_TRUE(alignment(1) & Qt::AlignRight);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Quantidade"));

    list.setColumnWidthTwips(0, 3000);  // widened: the column's own alignment again
    EXPECT_TRUE(alignment(0) & Qt::AlignRight);
}

namespace {

// The centre of row `index`'s check box as the style draws it.
QPoint checkBoxCentre(ListView& lv, int index) {
    const QModelIndex mi = lv.model()->index(index - 1, 0);
    QStyleOptionViewItem option;
    option.initFrom(&lv);
    option.rect = lv.visualRect(mi);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        lv.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &lv);
    return box.center();
}

TEST(ListViewCheckBoxes, TheOperatorsTicksAreSignalledAndTheProgramsAreNot) {
    ListView lv;
    lv.addColumn("Pago", 700);
    lv.addColumn("Código", 1000);
    lv.resize(400, 200);
    lv.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lv));
    lv.setCheckBoxes(true);
    lv.beginFill();
    lv.addRow({"Não", "0001"});
    lv.addRow({"Sim", "0002"});
    lv.addRow({"Não", "0003"});
    lv.endFill();
    QSignalSpy spy(&lv, &ListView::itemChecked);
    lv.setChecked(2, true);  // as a fill marks a paid row
    EXPECT_TRUE(lv.isChecked(2));
    EXPECT_FALSE(lv.isChecked(1));
    EXPECT_EQ(spy.count(), 0);

    // A click on the box of row 3 ticks it, once.
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxCentre(lv, 3));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    EXPECT_TRUE(lv.isChecked(3));
    // The space bar on the selected row unticks it.
    lv.setSelectedIndex(2);
    lv.setFocus();
    QTest::keyClick(&lv, Qt::Key_Space);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 2);
    EXPECT_FALSE(spy.at(1).at(1).toBool());
    EXPECT_FALSE(lv.isChecked(2));

    // The marks travel with their rows through a sort.
    lv.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(lv.text(1, 1), "0003");
    EXPECT_TRUE(lv.isChecked(1));
    EXPECT_FALSE(lv.isChecked(2));
    // A fresh fill starts unticked; a list without boxes has none to tick.
    lv.setRows({{"Não", "0009"}});
    EXPECT_FALSE(lv.isChecked(1));
    lv.setCheckBoxes(false);
    EXPECT_FALSE(lv.model()->data(lv.model()->index(0, 0), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(lv.model()->setData(lv.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
}

}  // namespace

namespace {

// The rows of ink (pixels darker than mid-grey) of a picture within `area`.
int inkRows(const QImage& picture, const QRect& area) {
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

// Capital letters keep their accents in a list: the text in a row has as much
// ink, top to bottom, as the same text drawn with nothing around it, at each
// font and size the windows give their lists. Set SHOTS_DIR to look at them.
TEST(ListViewAccents, AccentedCapitalsShowWholeInTheRows) {
    const QString text = QStringLiteral("ÁÉÍÓÚ ÂÊÔ ÃÕ Ç");
    QFont house(QStringLiteral("Courier New"));
    house.setStyleHint(QFont::TypeWriter);
    struct Case {
        const char* name;
        double points;
        bool bold;
    } cases[] = {{"8.25", 8.25, false}, {"9", 9, false}, {"9 bold", 9, true}, {"10", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = house;
        font.setPointSizeF(c.points);
        font.setBold(c.bold);

        ListView list;
        list.setFont(font);
        list.setStyleSheet(QStringLiteral("QTreeView { background: white; color: black; }"));
        list.addColumn(QStringLiteral("Nome"), 6000);
        list.setRows({{text}, {QStringLiteral("FILTRO DE ÓLEO")}, {QStringLiteral("IRMÃOS")}});
        list.resize(500, 200);
        list.show();
        list.setSelectedIndex(0);  // no highlight over the ink
        list.setCurrentIndex(QModelIndex());
        QCoreApplication::processEvents();
        const QImage shown = list.viewport()->grab().toImage();
        if (qEnvironmentVariableIsSet("SHOTS_DIR"))
            shown.save(qEnvironmentVariable("SHOTS_DIR") + QStringLiteral("/list-accents-%1.png")
                                                               .arg(QString::fromLatin1(c.name)));

        QImage alone(500, 100, QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(10, 60, text);
        }
        const QRect row = list.visualRect(list.model()->index(0, 0));
        ASSERT_TRUE(row.isValid());
        EXPECT_EQ(inkRows(shown, row), inkRows(alone, alone.rect()));
        EXPECT_GE(row.height(), ListView::rowHeightFor(font));
    }
}

namespace {

// The room a cell's text has: its column less the item's margins.
int textRoom(const ListView& lv, int col) {
    const int margin = lv.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lv) + 1;
    return lv.header()->sectionSize(col) - 2 * margin;
}

}  // namespace

// A five-digit code and a total of hundreds of millions show whole in columns
// made narrower than they are, however the list was filled; the name keeps a
// readable width (25 capitals) and the list scrolls sideways to the figures
// past it; a hidden column stays hidden.
TEST(ListViewWidths, CodesAndAmountsShowWholeNamesStayReadableAndTheListScrolls) {
    const QList<QStringList> rows = {
        {"0012", "ANA", "12,50", "x"},
        {"44444", "TRANSPORTADORA DE CARGAS DO VALE DO PARAÍBA LTDA", "257.322.588,32", "y"},
        {"0100", "BIA", "-6.992.167,00", "z"}};
    enum Fill { ItemBySubItem, BulkRows, SetRows, SetTable };
    for (const Fill fill : {ItemBySubItem, BulkRows, SetRows, SetTable}) {
        SCOPED_TRACE(int(fill));
        ListView lv;
        lv.addColumn("Código", 400);
        lv.addColumn("Cliente", 4500);  // made wider than the list is
        lv.addColumn("Saldo", 900, Qt::AlignRight);
        lv.addColumn("Oculta", 0);
        lv.resize(300, 200);
        lv.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lv));
        switch (fill) {
            case ItemBySubItem:
                for (const QStringList& r : rows) {
                    const int i = lv.addItem(r[0]);
                    for (int c = 1; c < r.size(); ++c) lv.setSubItem(i, c, r[c]);
                }
                break;
            case BulkRows:
                lv.beginFill();
                for (const QStringList& r : rows) lv.addRow(r);
                lv.endFill();
                break;
            case SetRows:
                lv.setRows(QVector<QStringList>(rows.begin(), rows.end()));
                break;
            case SetTable: {
                TextTable table(4);
                for (const QStringList& r : rows)
                    for (const QString& cell : r) table.append(QStringView(cell));
                lv.setTable(std::move(table));
                break;
            }
        }
        const QFontMetrics fm(lv.font());
        EXPECT_GE(textRoom(lv, 0), fm.horizontalAdvance("44444"));
        EXPECT_GE(textRoom(lv, 2), fm.horizontalAdvance("257.322.588,32"));
        EXPECT_GE(textRoom(lv, 2), fm.horizontalAdvance("-6.992.167,00"));
        EXPECT_EQ(lv.header()->sectionSize(3), 0);
        // The long name gives back what it takes beyond 25 capitals, and no
        // more: rather than cut it to its first letters, the list scrolls
        // sideways to bring the amounts into sight.
        const QString name = rows[1][1];
        EXPECT_GE(textRoom(lv, 1), fm.horizontalAdvance(QString(25, 'N')));
        EXPECT_LT(textRoom(lv, 1), fm.horizontalAdvance(name));
        int total = 0;
        for (int c = 0; c < 4; ++c) total += lv.header()->sectionSize(c);
        EXPECT_GT(total, lv.viewport()->width());
        QCoreApplication::processEvents();
        EXPECT_GT(lv.horizontalScrollBar()->maximum(), 0);
        lv.scrollTo(lv.model()->index(1, 2));
        const QRect amount = lv.visualRect(lv.model()->index(1, 2));
        EXPECT_TRUE(lv.viewport()->rect().contains(amount)) << amount.x() << "+" << amount.width();
        // Emptied, the columns go back to the widths they were made with.
        lv.clear();
        EXPECT_EQ(lv.header()->sectionSize(0), ListView::twipsToPixels(400));
        EXPECT_EQ(lv.header()->sectionSize(2), ListView::twipsToPixels(900));
    }
}

// A name shorter than 25 capitals stays whole in a list far narrower than its
// columns: it gives back only the room its text does not use.
TEST(ListViewWidths, AShortNameStaysWholeInANarrowList) {
    ListView lv;
    lv.addColumn("Código", 400);
    lv.addColumn("Nome", 4500);
    for (const char* caption : {"Valor", "Pago", "Saldo", "Juros"})
        lv.addColumn(QString::fromLatin1(caption), 1500, Qt::AlignRight);
    lv.resize(250, 200);
    lv.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lv));
    const QString name = QStringLiteral("JOSÉ DE ASSIS");
    lv.setRows({{"0001", name, "1.250,00", "1.000,00", "250,00", "12,50"},
                {"0002", "BIA", "10,00", "0,00", "10,00", "0,00"}});
    const QFontMetrics fm(lv.font());
    EXPECT_GE(textRoom(lv, 1), fm.horizontalAdvance(name));
    EXPECT_LT(lv.header()->sectionSize(1), ListView::twipsToPixels(4500));
    EXPECT_GT(lv.horizontalScrollBar()->maximum(), 0);
}

// A list with room to spare lets its descriptions show whole; a list not
// shown yet already widens its figures; and a width the program sets later is
// a floor too.
TEST(ListViewWidths, SpareRoomGoesToTheDescriptions) {
    ListView lv;
    lv.addColumn("Código", 400);
    lv.addColumn("Peça", 1500);
    lv.addColumn("Estoque Atual", 300, Qt::AlignRight);
    const QString name = QStringLiteral("Registro não Localizado");
    lv.setRows({{"12345", name, "21"}});
    const QFontMetrics fm(lv.font());
    EXPECT_GE(textRoom(lv, 0), fm.horizontalAdvance("12345"));
    EXPECT_GE(textRoom(lv, 2), fm.horizontalAdvance("21"));
    EXPECT_EQ(lv.header()->sectionSize(1), 100);  // not shown: nothing to share yet
    EXPECT_GE(lv.wholeColumnsWidth() - lv.header()->sectionSize(0) - lv.header()->sectionSize(2),
              fm.horizontalAdvance(name));
    lv.resize(700, 200);
    lv.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lv));
    EXPECT_GE(textRoom(lv, 1), fm.horizontalAdvance(name));
    lv.setColumnWidthTwips(2, 3000);
    EXPECT_EQ(lv.header()->sectionSize(2), 200);
}
