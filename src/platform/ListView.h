#pragma once
#include <functional>
// A report-style list over a model of our own, addressed as the windows
// address their lists: items are 1-based (0 = none), column 0 is the item's own
// text and column k its k-th sub-item. Widths are given in twips (1/1440 inch)
// and shown at 96 dpi (15 twips a pixel).
//
// Built to stay quick with 100,000 rows: no widget per row, uniform row
// heights, and a fill resets the model once (beginFill/addRow/endFill, setRows
// or setTable). Nothing is sorted while filling. The rows are held either as
// string lists or, after setTable, as one compact TextTable whose cells become
// strings only when painted or asked for; a change to a row's texts turns the
// table into string lists first.
//
// When rows arrive in an empty list the first row becomes the selected one, so a
// list with rows always has a selected row until the code clears it.
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QTreeView>
#include <QVariant>
#include <QVector>
#include <utility>

#include "platform/TextTable.h"

class ListViewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // What a row may carry besides its texts. Kept only once some row has one,
    // so a fill keeps the row texts exactly as given (implicitly shared).
    struct Extras {
        QVariant tag;
        QIcon icon;
        QColor colour;  // invalid = default
        bool bold = false;
        bool checked = false;  // the row's check box, while the list shows them
    };
    struct Column {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    explicit ListViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only the check box of column 0 can be set through the model (a click or
    // the space bar on it); it emits checkToggled.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Rows (their texts) and columns, 0-based here; the view turns 1-based
    // items into these. rows() and cells() turn a compact table into string
    // lists; cellText and rowCells read it as it is.
    const QVector<QStringList>& rows() const;
    QStringList& cells(int row);
    QString cellText(int row, int col) const;  // "" outside the list
    QStringList rowCells(int row) const;
    const Extras* extras(int row) const;  // nullptr when the row has none
    Extras& extrasFor(int row);           // made on first use
    QVector<Column>& columns() { return columns_; }
    const QVector<Column>& columns() const { return columns_; }

    void addColumn(const Column& c);
    void clearColumns();
    // Tells whether a caption fits its column as drawn; a caption that does not
    // is aligned left, so its beginning shows rather than its cut-off end.
    void setHeaderFits(std::function<bool(int section, const QString& caption)> fits) {
        headerFits_ = std::move(fits);
    }
    void appendRow(QStringList cells);  // one row, with its own insert notification
    void removeRow0(int row);
    void resetRows(QVector<QStringList> rows);
    void resetTable(TextTable table);
    void clearRows();
    void rowChanged(int row);
    void textsChanged(int row);  // a row's texts were changed through cells()
    void rowsChanged(int first, int last);
    void beginBulk();
    void endBulk();
    bool inBulk() const { return bulk_; }
    void setCheckable(bool on);
    bool checkable() const { return checkable_; }
    // Once a row has an icon, the rows without one get a blank of `size` in
    // its place, so that the first column's texts all begin at one edge. A new
    // fill forgets it.
    void reserveIconRoom(const QSize& size);
    // Whether the first column keeps an icon's room on every row (some row of
    // this fill has an icon).
    bool hasIconRoom() const { return !blankIcon_.isNull(); }

    // The longest text of each column (by cell index) among the rows given,
    // figures and other texts apart, kept up while rows arrive or change: the
    // view measures these few texts to size its columns instead of measuring
    // every cell. A figure is digits with the signs of codes, amounts, dates,
    // times and quantities ("0012", "-1.234,56", "01/03/2024 10:00").
    struct Longest {
        QString figure;
        QString text;
        qsizetype figureLength = 0;  // characters (UTF-16 units, a compact table's too)
        qsizetype textLength = 0;
    };
    const QVector<Longest>& longest() const { return longest_; }
    // Whether a longest text, or the icon room beside them, changed since the
    // last call.
    bool takeLongestChanged() { return std::exchange(longestChanged_, false); }

  signals:
    // The operator ticked or unticked row `row` (0-based).
    void checkToggled(int row, bool checked);

  private:
    void materialise() const;
    void noteRow(const QStringList& cells);
    void noteTable();
    void clearLongest();
    // Either rows_ (compact_ false) or table_ shown in the order of order_
    // (order_[row] = the table's row). Mutable: reading rows() of a compact
    // table turns it into the same texts as string lists.
    mutable QVector<QStringList> rows_;
    mutable TextTable table_;
    mutable QVector<int> order_;
    mutable bool compact_ = false;
    QVector<Extras> extras_;  // empty, or one per row
    QVector<Column> columns_;
    std::function<bool(int, const QString&)> headerFits_;
    bool bulk_ = false;
    bool checkable_ = false;
    QIcon blankIcon_;  // null until some row has an icon
    QVector<Longest> longest_;
    bool longestChanged_ = false;
};

class ListView : public QTreeView {
    Q_OBJECT
  public:
    explicit ListView(QWidget* parent = nullptr);

    // ---- columns (column 0 = the item text) ----
    // Adds a column; returns its number (0 for the first).
    int addColumn(const QString& text, int widthTwips = 1440,
                  Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns();  // the rows stay
    int columnCount() const;
    QString columnText(int col) const;
    int columnWidthTwips(int col) const;
    void setColumnWidthTwips(int col, int widthTwips);
    static int twipsToPixels(int twips) { return twips / 15; }

    // ---- items (1-based) ----
    int addItem(const QString& text);                          // returns the new item's index
    void setSubItem(int index, int col, const QString& text);  // col >= 1
    void setText(int index, const QString& text);              // the item text
    QString text(int index, int col = 0) const;                // "" outside the list
    QStringList row(int index) const;
    int count() const;
    void clear();
    void removeItem(int index);

    // Bulk fill: one model reset for the whole fill.
    void beginFill();                      // clears the rows
    int addRow(const QStringList& cells);  // cells[0] = item text; returns index
    void endFill();
    void setRows(const QVector<QStringList>& rows);
    void setTable(TextTable table);  // the same, kept compact

    // ---- per-row extras ----
    void setTag(int index, const QVariant& tag);
    QVariant tag(int index) const;
    void setIcon(int index, const QIcon& icon);
    // `icon` on every row whose mark is set (marks[0] for item 1), the list
    // repainted once for all of them.
    void setIcons(const QVector<bool>& marks, const QIcon& icon);
    // For a fill that wrote its rows' icons into the model itself: the rows
    // without one keep an icon's room, as after setIcon, and the first column
    // makes room for the icon beside its texts. A fill through the model
    // (beginBulk/endBulk) has its columns fitted when the model resets.
    void reserveIconRoom();
    void setRowBold(int index, bool bold);
    void setRowColour(int index, const QColor& colour);

    // ---- check boxes (in front of the item text) ----
    // A click on a box, or the space bar on the selected row, ticks or unticks
    // it and emits itemChecked; the program's own setChecked emits nothing.
    void setCheckBoxes(bool on);
    bool checkBoxes() const { return model_->checkable(); }
    void setChecked(int index, bool checked);
    bool isChecked(int index) const;

    // ---- keys the window takes as commands ----
    // Keys a window takes as its own commands on the selected row ("P" marks
    // it paid): the list emits keyPressed for them and goes no further, so it
    // neither moves by them nor searches its rows for their letter (the
    // type-ahead search of other letters stays), and the row acted on stays
    // the row drawn selected.
    void setCommandKeys(const QList<int>& keys) { commandKeys_ = keys; }
    const QList<int>& commandKeys() const { return commandKeys_; }

    // ---- selection ----
    int selectedIndex() const;         // 0 = none
    void setSelectedIndex(int index);  // 0 clears the selection
    void ensureVisible(int index);

    // ---- sorting by column text (case-insensitive, stable) ----
    // A click on a header sorts by that column; a second click on the same
    // column reverses the order. On by default.
    void setSortOnHeaderClick(bool on);
    bool sortOnHeaderClick() const { return sortOnHeaderClick_; }
    void sortByColumn(int col, Qt::SortOrder order);
    int sortColumn() const { return sortColumn_; }  // -1 = not sorted
    // A list not sorted yet takes `col` as already sorted ascending for the
    // header clicks: the first click on that column sorts it descending. The
    // rows stay in the order they were given.
    void setStartingSortColumn(int col);
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    ListViewModel* listModel() const { return model_; }

    // The height of a row in `font`: the font's line with room for the accents
    // of capital letters above and below it.
    static int rowHeightFor(const QFont& font);

    // ---- column widths ----
    // Every column is at least as wide as the widest figure in its rows (codes,
    // amounts, dates, quantities show whole), and at least as wide as it was
    // made (addColumn, setColumnWidthTwips, the operator's drag). Texts take
    // the room the list has left: a text column grows into spare room up to its
    // longest text, and gives back what the figures took beyond the list's
    // width. A column narrower than a hidden one (100 twips) is left hidden.
    // Measured on the longest texts only (ListViewModel::longest), so a fill of
    // 100,000 rows measures a handful of texts.
    // The width of all the columns with every text whole: what a window that
    // shows the list sizes itself by.
    int wholeColumnsWidth() const;
    // The pixels a cell needs besides its text's advance (the item margins, and
    // in column 0 the icon and the check box the rows carry).
    int cellRoomBesidesText(int col) const;
    // The first icon of a fill: column 0 keeps an icon's room on every row.
    void noteFirstIcon();
    int iconSide() const;  // the side of a row icon, in pixels

  signals:
    void itemClicked(int index);    // mouse click on a row, or keyboard move
    void itemActivated(int index);  // double-click on a row, or Enter
    void deletePressed(int index);
    void insertPressed(int index);
    // Every key press (Qt::Key), before the list acts on it; a command key
    // (setCommandKeys) is the window's alone.
    void keyPressed(int key, int index);
    void columnClicked(int col);          // header click; 0 = item column
    void itemChecked(int index, bool checked);  // the operator ticked or unticked a row

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Need {
        int figure = 0;  // pixels; 0 = no figure in the column
        int text = 0;    // 0 = no text but blanks
    };
    Need needOf(int col) const;
    int givenWidth(int col) const;
    void fitColumns();
    void fitColumnsIfLonger() {
        if (model_->takeLongestChanged()) fitColumns();
    }
    void onHeaderClicked(int section);
    void selectFirstIfNone();
    bool valid(int index) const { return index >= 1 && index <= count(); }

    ListViewModel* model_;
    bool sortOnHeaderClick_ = true;
    int sortColumn_ = -1;
    int clickColumn_ = -1;  // the column a header click reverses
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool keyboardMove_ = false;
    QList<int> commandKeys_;
    QVector<int> given_;  // each column's width as made, in pixels
    bool fitting_ = false;
    bool bold_ = false;  // some row is bold, since the last fill
};
