// The compact list table: cells read from the data file show exactly the texts
// the string-list rows showed (accents, Null, numbers, money), and a list
// filled with a table sorts, selects, edits and removes as a list of string
// rows does.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "platform/Database.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/TextTable.h"
#include "support/TempProgramFolder.h"

namespace {

// Clicks the middle of a column's header section, the way an operator would click it. The x is the
// section's left edge plus half its width, and the y is half the header's height. The sort tests
// below depend on this to sort and to reverse a sort.
void clickHeader(ListView& lv, int col) {
    QHeaderView* h = lv.header();
    const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// Every text a list shows, row by row, as painted (DisplayRole).
QVector<QStringList> shown(const ListView& lv) {
    // Reads every cell through the model's DisplayRole, so two lists are compared by what they
    // paint and not only by what ListView's own text accessors return.
    QVector<QStringList> out;
    const QAbstractItemModel* m = lv.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
        out << cells;
    }
    return out;
}

// Appends cells row by row, `columns` of them for each row. A row with fewer texts gets empty
// cells, because QStringList::value returns an empty string past its end. Texts past `columns` are
// dropped.
TextTable tableOf(const QVector<QStringList>& rows, int columns) {
    TextTable t(columns);
    for (const QStringList& r : rows)
        for (int c = 0; c < columns; ++c) t.append(QStringView(r.value(c)));
    return t;
}

// Two lists with the same three columns. One is filled through setRows and the other through
// setTable. Each test does the same actions on both and then expects them to match.
class TwoLists : public ::testing::Test {
  protected:
    ListView plain, compact;  // the same rows, as string lists and as a table
    void SetUp() override {
        for (ListView* lv : {&plain, &compact}) {
            lv->addColumn("Código", 1000);
            lv->addColumn("Nome", 3000);
            lv->addColumn("Valor", 1500, Qt::AlignRight);
            lv->resize(600, 300);
        }
    }
    void fill(const QVector<QStringList>& rows) {
        plain.setRows(rows);
        compact.setTable(tableOf(rows, 3));
    }
    // Compares the two lists in every way a window reads them: the count, the painted texts, each
    // row, each cell and the selection.
    void expectSame() {
        // Stops here when the counts differ, so the loop below never reads past the end of the
        // shorter list.
        ASSERT_EQ(compact.count(), plain.count());
        EXPECT_EQ(shown(compact), shown(plain));
        // List indexes start at 1. Column 3 is one past the three columns, so the inner loop also
        // checks that both lists answer the same for a column they do not have.
        for (int i = 1; i <= plain.count(); ++i) {
            EXPECT_EQ(compact.row(i), plain.row(i)) << i;
            for (int c = 0; c < 4; ++c) EXPECT_EQ(compact.text(i, c), plain.text(i, c));
        }
        EXPECT_EQ(compact.selectedIndex(), plain.selectedIndex());
    }
};

}  // namespace

TEST(TextTable, CellsFromTheDataFileShowAsTheirTextsDid) {
    TempProgramFolder home;
    Database db;
    ASSERT_TRUE(db.create(home.file("dados/dados.db")));
    ASSERT_TRUE(db.exec("CREATE TABLE T (Codigo INTEGER PRIMARY KEY, V)"));
    // The values cover every kind of cell the data file holds: accented text, an empty string,
    // Null, large and zero integers, fractions, a large double, a blob, and text with an emoji, a
    // tab or padding spaces.
    const QVariantList values = {
        QString("JOÃO DA CONCEIÇÃO"),
        QString("ÁGUA ÉBANO ÍNDIO ÔNIBUS ÜBER ç ñ"),
        QString(""),
        QVariant(),  // Null
        qint64(-1234567890123),
        qint64(0),
        1234.5,
        0.1 + 0.2,
        1e20,
        QByteArray("bytes \xC3\xA9"),
        QString("emoji \U0001F697 e tab\tfim"),
        QString("  espaços  "),
    };
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(db.exec("INSERT INTO T (Codigo, V) VALUES (?, ?)", {i + 1, values[i]}));

    const QString sql = "SELECT Codigo, V FROM T ORDER BY Codigo";
    // The string-row path reads the same query first, and its texts are what the table has to
    // reproduce.
    const QVector<QStringList> before = db.textRows(sql);
    TextTable table(2);
    // Each result row appends two cells, one for Codigo and one for V, so the twelve inserted
    // values give twelve table rows.
    ASSERT_TRUE(db.forEachRow(sql, {}, [&table](const Database::RowReader& r) {
        for (int c = 0; c < r.count(); ++c) r.appendText(c, table);
    }));
    ASSERT_EQ(table.rowCount(), values.size());
    EXPECT_EQ(table.toRows(), before);
    EXPECT_EQ(table.text(0, 1), QString("JOÃO DA CONCEIÇÃO"));
    // Row 3 holds the Null, and it reads back as an empty text.
    EXPECT_EQ(table.text(3, 1), "");
    // A fraction read from the data file keeps its plain form with a point, with no money
    // formatting.
    EXPECT_EQ(table.text(6, 1), "1234.5");
    // Out of range returns an empty text for both a row past the end and column 2 of a two-column
    // table.
    EXPECT_EQ(table.text(99, 0), "");  // outside: empty, as a row list's value()
    EXPECT_EQ(table.text(0, 2), "");
}

TEST(TextTable, TextsWrittenAsUtf8ComeBackTheSame) {
    // The lone surrogate cannot survive UTF-8. For that reason each text is expected back as
    // fromUtf8(toUtf8()) gives it, not as it was written.
    const QStringList texts = {"", "A", "GALÃO", "Não", "1.234.567,89", "\U0001F697 ok",
                               QString(QChar(0xD800)) + "x"};  // a lone surrogate, as toUtf8 writes it
    TextTable t(1);
    for (const QString& s : texts) t.append(QStringView(s));
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(t.text(i, 0), QString::fromUtf8(texts[i].toUtf8())) << i;
    EXPECT_EQ(t.text(2, 0), QString("GALÃO"));
}

// Several amounts sit exactly on a half at the third decimal (1.005, 999.995, 2.675, 0.125). For
// each one, scaling to cents and writing the cents must give the same text as PtBr::money.
TEST(TextTable, MoneyAndCodesWrittenAsTheirStringForms) {
    const double amounts[] = {0,     0.5,    1.005,      -0.01,      999.995,    1234.5,
                              -1e6,  12.345, 987654.321, 1234567.89, 2.675,      0.125};
    char buf[32];
    for (const double v : amounts) {
        qint64 cents = 0;
        ASSERT_TRUE(PtBr::scaledUnits(v, 2, &cents));
        // writeUnits writes into buf and returns the length it wrote, so the text is built from
        // exactly that many bytes.
        EXPECT_EQ(QString::fromLatin1(buf, PtBr::writeUnits(cents, 2, buf)), PtBr::money(v)) << v;
    }
    // 1500 units with three decimals reads "1,500", with the comma as the decimal separator.
    EXPECT_EQ(QString::fromLatin1(buf, PtBr::writeUnits(1500, 3, buf)), "1,500");
    // Codes are padded to four digits after the sign, and a longer code is written whole.
    EXPECT_EQ(QString::fromLatin1(buf, PtBr::writeCode(7, buf)), "0007");
    EXPECT_EQ(QString::fromLatin1(buf, PtBr::writeCode(-7, buf)), "-0007");
    EXPECT_EQ(QString::fromLatin1(buf, PtBr::writeCode(123456, buf)), "123456");
}

TEST_F(TwoLists, ATableShowsWhatTheRowsShowed) {
    fill({{"0001", "JOÃO", "1.234,50"},
          {"0002", "", ""},
          {"0003", "ÁGUA", "-0,01"},
          {"0004", "Ônibus \U0001F697", "0,00"}});
    expectSame();
    EXPECT_EQ(compact.text(4, 1), QString("Ônibus \U0001F697"));
    // A freshly filled list selects its first row.
    EXPECT_EQ(compact.selectedIndex(), 1);
    EXPECT_EQ(compact.listModel()->rows(), plain.listModel()->rows());
}

// The longest text of a column is counted in characters in a table as in
// string rows: an accented text takes more bytes than characters, and a
// table that counted bytes sized its column by a shorter text.
TEST_F(TwoLists, AccentedTextsSizeTheColumnsAsStringRowsDo) {
    const QString accented = QString("ÇÃ").repeated(12);          // 24 characters, 48 bytes
    const QString plainText = QString("ABCDEFGHIJ").repeated(4);  // 40 characters, 40 bytes
    // Each emoji is two UTF-16 units, so 21 emoji count as 42 units and beat the 40 of the plain
    // text.
    const QString emoji = QString("\U0001F697").repeated(21);     // 42 units, 84 bytes
    struct Case {
        const char* name;
        QVector<QStringList> rows;
        QString longest;
    };
    const Case cases[] = {
        {"accents before", {{"0001", accented, "1,00"}, {"0002", plainText, "2,00"}}, plainText},
        {"accents after", {{"0001", plainText, "1,00"}, {"0002", accented, "2,00"}}, plainText},
        {"beyond 16 bits", {{"0001", plainText, "1,00"}, {"0002", emoji, "2,00"}}, emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.rows);
        plain.show();
        compact.show();
        expectSame();
        EXPECT_EQ(plain.listModel()->longest().value(1).text, c.longest);
        EXPECT_EQ(compact.listModel()->longest().value(1).text, c.longest);
        // The length is counted in QString units: 40 in the first two cases and 42 in the emoji
        // case. It is not counted in UTF-8 bytes.
        EXPECT_EQ(compact.listModel()->longest().value(1).textLength, c.longest.size());
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(compact.header()->sectionSize(col), plain.header()->sectionSize(col)) << col;
    }
}

TEST_F(TwoLists, HeaderClicksSortAndReverseAsBeforeWithTheSelectionFollowing) {
    fill({{"0001", "amor", "10,00"},
          {"0002", "ÁGUA", "2,00"},
          {"0003", "agua", "2,00"},
          {"0004", "", "1.000,00"},
          {"0005", "Zeca", "3,50"},
          {"0006", "ébano", "10,00"},
          {"0007", "AGUA", "0,00"},
          {"0008", "straße", "5,00"}});
    // Row 5 is "0005". The loop checks that this row stays selected through every sort.
    plain.setSelectedIndex(5);
    compact.setSelectedIndex(5);
    // A second click on the same column reverses the order, and a click on a new column sorts by
    // that column.
    for (const int col : {1, 1, 2, 0, 2, 2, 1}) {
        clickHeader(plain, col);
        clickHeader(compact, col);
        EXPECT_EQ(compact.sortColumn(), col);
        EXPECT_EQ(compact.sortOrder(), plain.sortOrder());
        expectSame();
        EXPECT_EQ(compact.text(compact.selectedIndex()), "0005");
    }
    // By name: case and accents aside, ties in their earlier order.
    clickHeader(compact, 0);
    clickHeader(compact, 1);
    QStringList names;
    for (int i = 1; i <= compact.count(); ++i) names << compact.text(i, 1);
    EXPECT_EQ(names, (QStringList{"", "ÁGUA", "agua", "AGUA", "amor", "ébano", "straße", "Zeca"}));
    // When the order is reversed, the tied names still keep their earlier order instead of coming
    // out reversed.
    clickHeader(compact, 1);
    names.clear();
    for (int i = 1; i <= compact.count(); ++i) names << compact.text(i, 1);
    EXPECT_EQ(names, (QStringList{"Zeca", "straße", "ébano", "amor", "ÁGUA", "agua", "AGUA", ""}));
}

TEST_F(TwoLists, EditsAfterATableFillWorkAsOnRows) {
    const QVector<QStringList> rows = {
        {"0001", "ANA", "1,00"}, {"0002", "BRUNO", "2,00"}, {"0003", "CARLA", "3,00"}};
    fill(rows);
    clickHeader(plain, 1);
    // The two clicks sort by name and then reverse it, so row 2 is BRUNO in both lists.
    clickHeader(plain, 1);  // descending: CARLA, BRUNO, ANA
    clickHeader(compact, 1);
    clickHeader(compact, 1);
    // The tag goes on BRUNO's row, so it should leave the list when that row is removed.
    for (ListView* lv : {&plain, &compact}) lv->setTag(2, QString("tag BRUNO"));
    plain.setSelectedIndex(2);
    compact.setSelectedIndex(2);

    plain.removeItem(2);
    compact.removeItem(2);
    expectSame();
    EXPECT_EQ(compact.row(1), (QStringList{"0003", "CARLA", "3,00"}));
    // ANA moves into the removed row's place and takes the selection.
    EXPECT_EQ(compact.text(compact.selectedIndex(), 1), "ANA");
    // Row 2 is now ANA, and the removed row's tag did not pass to it.
    EXPECT_FALSE(compact.tag(2).isValid());

    for (ListView* lv : {&plain, &compact}) {
        // addItem returns the new row's index, 3 here. Only two cells are set on that row, so
        // row() returns two texts.
        const int i = lv->addItem("0009");
        lv->setSubItem(i, 1, "ÉRICA");
        lv->setText(1, "0033");
    }
    expectSame();
    EXPECT_EQ(compact.count(), 3);
    EXPECT_EQ(compact.row(3), (QStringList{"0009", "ÉRICA"}));
    EXPECT_EQ(compact.text(1), "0033");

    plain.clear();
    compact.clear();
    EXPECT_EQ(compact.count(), 0);
    // An empty list answers every index with an empty text.
    EXPECT_EQ(compact.text(1), "");
    // A list that went back to string rows can take a table again.
    compact.setTable(tableOf(rows, 3));  // a table again after string rows
    EXPECT_EQ(compact.count(), 3);
    EXPECT_EQ(compact.text(3, 1), "CARLA");
}

TEST_F(TwoLists, AHundredThousandRows) {
    const int n = 100000;
    TextTable t(3);
    t.reserve(n, 24);
    char buf[32];
    for (int i = 0; i < n; ++i) {
        // Codes run from 100000 to 199999. They are six digits, so writeCode adds no padding.
        t.append(QByteArrayView(buf, PtBr::writeCode(100000 + i, buf)));
        // Even rows are named "Ñome", odd rows "NOME", and the number is i % 1000.
        t.append(QStringView(i % 2 ? QStringLiteral("NOME %1").arg(i % 1000)
                                   : QStringLiteral("Ñome %1").arg(i % 1000)));
        // Units with two decimals: the last row, i = 99999, reads "999,99".
        t.append(QByteArrayView(buf, PtBr::writeUnits(i, 2, buf)));
    }
    compact.setTable(std::move(t));
    ASSERT_EQ(compact.count(), n);
    EXPECT_EQ(compact.selectedIndex(), 1);
    EXPECT_EQ(compact.text(n), "199999");
    EXPECT_EQ(compact.text(n, 2), "999,99");
    compact.setSelectedIndex(n);
    clickHeader(compact, 0);
    clickHeader(compact, 0);  // descending by code
    EXPECT_EQ(compact.text(1), "199999");
    EXPECT_EQ(compact.selectedIndex(), 1);
    EXPECT_EQ(compact.text(n), "100000");
    // Only even i can have i % 1000 == 0, so all 100 rows named "Ñome 0" come first. The sort is
    // stable, so they keep the descending code order, and the first of them is i = 99000, code
    // 199000.
    clickHeader(compact, 1);  // by name, accents aside, stable
    EXPECT_EQ(compact.text(1, 1), QString("Ñome 0"));
    EXPECT_EQ(compact.text(1), "199000");  // the first "Ñome 0" in the descending order
    // The selected row, 199999, is followed by the selection through the name sort.
    EXPECT_EQ(compact.text(compact.selectedIndex()), "199999");
    compact.removeItem(1);
    EXPECT_EQ(compact.count(), n - 1);
}

// Cells of every length, empty ones among them and one of 200 KB, read back
// whole and in place in a table, its copy and a copy assigned over another
// table.
TEST(TextTable, CellsReadBackWholeInATableAndItsCopies) {
    // Every seventh cell is empty. Cell 12345 is 200 KB of 'x' followed by "FIM". Every other cell
    // is its number, then up to 60 copies of one letter, then "ÇÃ".
    const auto cellText = [](int i) -> QByteArray {
        if (i % 7 == 0) return QByteArray();
        if (i == 12345) return QByteArray(200 * 1024, 'x') + "FIM";
        return QByteArray::number(i) + QByteArray(i % 61, char('a' + i % 26)) + "ÇÃ";
    };
    const int rows = 20000;
    TextTable t(2);
    // Cell i goes to row i / 2 and column i % 2, so cell 12345 is row 6172, column 1.
    for (int i = 0; i < rows * 2; ++i) t.append(QByteArrayView(cellText(i)));
    ASSERT_EQ(t.rowCount(), rows);
    TextTable copy(t);
    TextTable assigned(5);
    assigned.append(QByteArrayView("old"));
    // Assigning replaces both the five columns and the "old" cell of the target table.
    assigned = t;
    for (const TextTable* table : {&t, &copy, &assigned}) {
        ASSERT_EQ(table->rowCount(), rows);
        ASSERT_EQ(table->columnCount(), 2);
        for (int i = 0; i < rows * 2; ++i)
            ASSERT_EQ(table->utf8(i / 2, i % 2), QByteArrayView(cellText(i))) << i;
    }
    EXPECT_EQ(t.text(12345 / 2, 1).right(3), "FIM");
    // A row one past the end returns an empty view.
    EXPECT_TRUE(t.utf8(rows, 0).isEmpty());
    t.clear();
    EXPECT_TRUE(t.isEmpty());
    // The empty cell fills column 0 of a new row, and the next append fills column 1 of the same
    // row.
    t.appendEmpty();
    t.append(QStringView(u"JOÃO"));
    EXPECT_EQ(t.text(0, 1), "JOÃO");
    EXPECT_EQ(t.text(0, 0), "");
    // Clearing the source table leaves the copy's rows in place.
    EXPECT_EQ(copy.rowCount(), rows);  // the copy keeps its own cells
}
