/*
 * A list widget and its model, with rows kept either as string lists or as a compact TextTable
 * plus a row order. Per-row extras (tag, icon, colour, bold, check) live in a side vector that
 * grows lazily. ListView is a QTreeView over the model that numbers rows from 1, takes column
 * widths in twips and does its own sorting. As rows arrive, the model records each column's
 * longest figure and longest text. fitColumns reads that record: figures get their whole width,
 * while texts share spare room or give it back down to a readable width. A bulk fill
 * (beginFill/addRow/endFill), setRows or setTable ends in a model reset, which triggers a fit. Any
 * edit that needs a mutable row first turns the compact table into string lists.
 */
#include "platform/ListView.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

// ---------------------------------------------------------------- model

ListViewModel::ListViewModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // In compact form order_ maps each view row to a table row, so its length is the row count.
    return compact_ ? int(order_.size()) : int(rows_.size());
}

const QVector<QStringList>& ListViewModel::rows() const {
    materialise();
    return rows_;
}

// The row is not range-checked; the caller must pass a valid 0-based row.
QStringList& ListViewModel::cells(int row) {
    materialise();
    return rows_[row];
}

QString ListViewModel::cellText(int row, int col) const {
    if (compact_)
        return row >= 0 && row < order_.size() ? table_.text(order_.at(row), col) : QString();
    // Rows out of range, and columns past the end of a short row, read as an empty string.
    return row >= 0 && row < rows_.size() ? rows_.at(row).value(col) : QString();
}

QStringList ListViewModel::rowCells(int row) const {
    if (compact_)
        return row >= 0 && row < order_.size() ? table_.rowList(order_.at(row)) : QStringList();
    return row >= 0 && row < rows_.size() ? rows_.at(row) : QStringList();
}

// One-way conversion with the sort order applied, so rows_ comes out in view order. The model
// stays in string form until the next resetTable. It is called from const readers, so the table,
// order and rows members must be mutable.
void ListViewModel::materialise() const {
    if (!compact_) return;
    QVector<QStringList> rows;
    rows.reserve(order_.size());
    for (const int r : std::as_const(order_)) rows.append(table_.rowList(r));
    rows_ = std::move(rows);
    table_ = TextTable();
    order_ = {};
    compact_ = false;
}

namespace {

// Digits with the signs of codes, amounts, dates, times and quantities.
char16_t unit(QChar c) { return c.unicode(); }
// Bytes of a multibyte character are all 0x80 or more, so they never match a digit or a listed
// sign and they make the text a non-figure.
char16_t unit(char c) { return char16_t(uchar(c)); }  // a byte of UTF-8

template <typename Text>
bool isFigure(const Text& text) {
    // At least one digit is needed: "1.234,56", "-5%" and "12:30" are figures, while "--" or a
    // lone space is not.
    bool digit = false;
    for (const auto ch : text) {
        const char16_t c = unit(ch);
        if (c >= u'0' && c <= u'9') {
            digit = true;
            continue;
        }
        switch (c) {
            case u'.':
            case u',':
            case u'/':
            case u':':
            case u'-':
            case u'+':
            case u'%':
            case u' ':
                continue;
            default:
                return false;
        }
    }
    return digit;
}

// The length of QString::fromUtf8(utf8) for valid UTF-8: one unit for each
// character, two for one beyond the 16-bit range.
qsizetype utf16Length(QByteArrayView utf8) {
    qsizetype n = 0;
    for (const char ch : utf8) {
        const uchar b = uchar(ch);
        // Each byte that is not a continuation byte (10xxxxxx) starts a character. A four-byte
        // lead (0xF0 and up) adds a second unit for its surrogate pair. So "Ã" (C3 83) counts 1
        // and a four-byte character counts 2.
        if ((b & 0xC0) != 0x80) ++n;
        if (b >= 0xF0) ++n;
    }
    return n;
}

}  // namespace

void ListViewModel::clearLongest() {
    // The change mark is set only when there was something to forget, so clearing an empty record
    // asks for no refit.
    if (!longest_.isEmpty()) longestChanged_ = true;
    longest_.clear();
}

void ListViewModel::noteRow(const QStringList& cells) {
    // The record grows to the widest row seen and never shrinks here.
    if (longest_.size() < cells.size()) longest_.resize(cells.size());
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const QString& cell = cells.at(c);
        Longest& l = longest_[c];
        const qsizetype n = cell.size();
        // A cell no longer than both bests cannot beat either, so the isFigure scan is skipped.
        if (n <= l.figureLength && n <= l.textLength) continue;
        const bool figure = isFigure(cell);
        // Figures and texts are kept apart because fitColumns gives figures their full width but
        // lets texts shrink.
        qsizetype& best = figure ? l.figureLength : l.textLength;
        // On a tie the first cell seen stays.
        if (n <= best) continue;
        best = n;
        (figure ? l.figure : l.text) = cell;
        longestChanged_ = true;
    }
}

void ListViewModel::noteTable() {
    const int columns = table_.columnCount();
    if (longest_.size() < columns) longest_.resize(columns);
    const int rows = table_.rowCount();
    // Row after row, as the cells lie in the table (a pass per column read
    // the whole table once for each column).
    QVector<int> figureRow(columns, -1), textRow(columns, -1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Longest& l = longest_[c];
            const QByteArrayView cell = table_.utf8(r, c);
            // A cell is never longer in characters than in bytes, so most
            // cells are passed over by their byte count alone.
            if (cell.size() <= l.figureLength && cell.size() <= l.textLength) continue;
            // Characters as the string of the cell counts them (UTF-16 units),
            // so that the table keeps the same longest texts as string rows.
            const qsizetype n = utf16Length(cell);
            if (n <= l.figureLength && n <= l.textLength) continue;
            if (isFigure(cell)) {
                if (n > l.figureLength) l.figureLength = n, figureRow[c] = r;
            } else if (n > l.textLength) {
                l.textLength = n, textRow[c] = r;
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        Longest& l = longest_[c];
        // text() builds a QString only for the winning rows.
        if (figureRow[c] >= 0) l.figure = table_.text(figureRow[c], c);
        if (textRow[c] >= 0) l.text = table_.text(textRow[c], c);
        if (figureRow[c] >= 0 || textRow[c] >= 0) longestChanged_ = true;
    }
}

int ListViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    // Indexes past the row count read as no data.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int col = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return cellText(index.row(), col);
        case Qt::TextAlignmentRole:
            if (col < columns_.size())
                return QVariant::fromValue(columns_.at(col).alignment | Qt::AlignVCenter);
            return {};
        case Qt::DecorationRole:
            if (col != 0) return {};
            // A row without an icon of its own gets the transparent blank once room is reserved,
            // so the first column's texts line up across all rows.
            if (const Extras* e = extras(index.row()); e && !e->icon.isNull()) return e->icon;
            if (!blankIcon_.isNull()) return blankIcon_;
            return {};
        case Qt::ForegroundRole:
            if (const Extras* e = extras(index.row()); e && e->colour.isValid()) return e->colour;
            return {};
        case Qt::FontRole:
            if (const Extras* e = extras(index.row()); e && e->bold) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::UserRole:
            if (const Extras* e = extras(index.row())) return e->tag;
            return {};
        case Qt::CheckStateRole:
            // Rows that have no extras yet read as unchecked.
            if (!checkable_ || col != 0) return {};
            if (const Extras* e = extras(index.row()); e && e->checked) return Qt::Checked;
            return Qt::Unchecked;
        default:
            return {};
    }
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (checkable_ && index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ListViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkable_ || role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 ||
        index.row() >= rowCount())
        return false;
    // Anything other than Qt::Checked, PartiallyChecked included, counts as unchecked.
    const bool checked = value.toInt() == Qt::Checked;
    Extras& e = extrasFor(index.row());
    // An unchanged state reports success without signals, so checkToggled fires only on a real
    // change.
    if (e.checked == checked) return true;
    e.checked = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkToggled(index.row(), checked);
    return true;
}

void ListViewModel::setCheckable(bool on) {
    if (checkable_ == on) return;
    // A reset is used because the flags and check role of every row change at once.
    beginResetModel();
    checkable_ = on;
    endResetModel();
}

const ListViewModel::Extras* ListViewModel::extras(int row) const {
    // extras_ may be shorter than the rows; a null result means all defaults.
    return row >= 0 && row < extras_.size() ? &extras_.at(row) : nullptr;
}

ListViewModel::Extras& ListViewModel::extrasFor(int row) {
    // The vector grows to cover every row, not just this one, so sort and removal keep it aligned
    // with the rows.
    if (extras_.size() < rowCount()) extras_.resize(rowCount());
    return extras_[row];
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    const Column& column = columns_.at(section);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return column.text;
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment alignment = column.alignment;
        // A caption wider than its section is drawn left-aligned, whatever the column's alignment.
        if (headerFits_ && !headerFits_(section, column.text)) alignment = Qt::AlignLeft;
        return QVariant::fromValue(alignment | Qt::AlignVCenter);
    }
    return {};
}

namespace {

// The text a column is sorted by: letters compared without regard to case or
// accents, so "ÁGUA" sits with "AGUA" and before "AMOR".
QString sortKey(const QString& s) {
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    // ASCII needs only upper-casing.
    if (ascii) return s.toUpper();
    // Form D splits "Á" into "A" plus a combining acute; dropping the non-spacing marks leaves
    // "A".
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out.append(c);
    return out.toUpper();
}

// The sort keys of one column, all in one buffer: key i is the text from
// ends[i - 1] (0 for the first) to ends[i].
struct SortKeys {
    QString text;
    QVector<qsizetype> ends;

    void add(const QString& cell) {
        text.append(sortKey(cell));
        // ends are cumulative: cells "ab" and "cde" give text "ABCDE" and ends {2, 5}, so key(1)
        // is mid(2, 3), "CDE".
        ends.append(text.size());
    }
    // A cell in UTF-8: plain ASCII is upper-cased straight into the buffer.
    void add(QByteArrayView utf8) {
        const bool ascii =
            std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
        // Non-ASCII cells take the full accent-stripping path of sortKey.
        if (!ascii) return add(QString::fromUtf8(utf8));
        for (const char c : utf8)
            text.append(QChar(c >= 'a' && c <= 'z' ? char16_t(c - 'a' + 'A') : char16_t(c)));
        ends.append(text.size());
    }
    QStringView key(int i) const {
        const qsizetype begin = i == 0 ? 0 : ends.at(i - 1);
        return QStringView(text).mid(begin, ends.at(i) - begin);
    }
};

}  // namespace

void ListViewModel::sort(int column, Qt::SortOrder order) {
    const int n = rowCount();
    if (column < 0 || n < 2) return;
    SortKeys keys;
    keys.ends.reserve(n);
    if (compact_) {
        qsizetype bytes = 0;
        // The byte total is an upper bound on the key length, exact for ASCII, so the buffer is
        // reserved once.
        for (int i = 0; i < n; ++i) bytes += table_.utf8(order_.at(i), column).size();
        keys.text.reserve(bytes);
        for (int i = 0; i < n; ++i) keys.add(table_.utf8(order_.at(i), column));
    } else {
        for (int i = 0; i < n; ++i) {
            const QStringList& cells = rows_.at(i);
            // Rows too short for the column sort as empty text, which puts them first in ascending
            // order.
            keys.add(column < cells.size() ? cells.at(column) : QString());
        }
    }
    QVector<int> perm(n);  // perm[newRow] = oldRow
    std::iota(perm.begin(), perm.end(), 0);
    // Keys are compared by UTF-16 unit after case and accents are flattened.
    const auto less = [&keys](int a, int b) { return keys.key(a).compare(keys.key(b)) < 0; };
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), less);
    else
        std::stable_sort(perm.begin(), perm.end(), [&less](int a, int b) { return less(b, a); });

    // Persistent indexes, such as the selection and the current row, are moved between these two
    // signals so they follow their rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> newRowOf(n);
    // The inverse permutation: perm {2, 0, 1} gives newRowOf {1, 2, 0}.
    for (int i = 0; i < n; ++i) newRowOf[perm[i]] = i;
    if (compact_) {
        QVector<int> sorted(n);
        // In compact form only the row order moves; the table bytes stay where they are.
        for (int i = 0; i < n; ++i) sorted[i] = order_.at(perm[i]);
        order_ = std::move(sorted);
    } else {
        QVector<QStringList> sorted;
        sorted.reserve(n);
        for (int i = 0; i < n; ++i) sorted.append(std::move(rows_[perm[i]]));
        rows_ = std::move(sorted);
    }
    if (!extras_.isEmpty()) {
        // extras_ can be shorter than the rows, so it is padded first; otherwise perm would index
        // past its end.
        extras_.resize(n);
        QVector<Extras> sortedExtras;
        sortedExtras.reserve(n);
        for (int i = 0; i < n; ++i) sortedExtras.append(std::move(extras_[perm[i]]));
        extras_ = std::move(sortedExtras);
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from)
        to.append(idx.isValid() ? index(newRowOf[idx.row()], idx.column()) : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListViewModel::addColumn(const Column& c) {
    const int col = int(columns_.size());
    // Inside a bulk fill the enclosing reset covers the change, so no insert signals are sent.
    if (bulk_) {
        columns_.append(c);
        return;
    }
    beginInsertColumns({}, col, col);
    columns_.append(c);
    endInsertColumns();
}

void ListViewModel::clearColumns() {
    if (bulk_) {
        columns_.clear();
        return;
    }
    beginResetModel();
    columns_.clear();
    endResetModel();
}

void ListViewModel::appendRow(QStringList cells) {
    // Appending needs string rows, so a compact table is converted first.
    materialise();
    const int r = int(rows_.size());
    if (!bulk_) beginInsertRows({}, r, r);
    noteRow(cells);
    rows_.append(std::move(cells));
    // Once extras exist they are kept as long as the rows; an empty extras vector stays empty.
    if (!extras_.isEmpty()) extras_.resize(rows_.size());
    if (!bulk_) endInsertRows();
}

void ListViewModel::removeRow0(int row) {
    if (row < 0 || row >= rowCount()) return;
    if (!bulk_) beginRemoveRows({}, row, row);
    // In compact form only the order entry goes; the row's bytes remain in the table unseen.
    if (compact_)
        order_.removeAt(row);
    else
        rows_.removeAt(row);
    if (row < extras_.size()) extras_.removeAt(row);
    if (!bulk_) endRemoveRows();
}

// A reset drops the extras, the reserved icon room and the longest record, so icons, colours, bold
// and checks must be set again after it.
void ListViewModel::resetRows(QVector<QStringList> rows) {
    if (!bulk_) beginResetModel();
    rows_ = std::move(rows);
    table_ = TextTable();
    order_ = {};
    compact_ = false;
    extras_.clear();
    blankIcon_ = QIcon();
    clearLongest();
    for (const QStringList& cells : std::as_const(rows_)) noteRow(cells);
    if (!bulk_) endResetModel();
}

void ListViewModel::resetTable(TextTable table) {
    if (!bulk_) beginResetModel();
    rows_ = {};
    // The table starts in its own row order: order_ = 0, 1, 2, ...
    order_.resize(table.rowCount());
    std::iota(order_.begin(), order_.end(), 0);
    table_ = std::move(table);
    compact_ = true;
    extras_.clear();
    blankIcon_ = QIcon();
    clearLongest();
    noteTable();
    if (!bulk_) endResetModel();
}

void ListViewModel::clearRows() { resetRows({}); }

void ListViewModel::reserveIconRoom(const QSize& size) {
    // Only the first call makes the blank; later calls keep its size.
    if (!blankIcon_.isNull() || size.isEmpty()) return;
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    blankIcon_ = QIcon(blank);
    longestChanged_ = true;  // the first column's texts now stand beside an icon
    // Column 0 of every row repaints, now with the blank icon beside it.
    if (!bulk_ && rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void ListViewModel::textsChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    materialise();
    // noteRow only raises the bests, so shortening a text leaves the old longest in the record.
    noteRow(rows_.at(row));
    rowChanged(row);
}

void ListViewModel::rowChanged(int row) {
    if (bulk_ || row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, std::max(0, int(columns_.size()) - 1)));
}

void ListViewModel::rowsChanged(int first, int last) {
    // last is clamped to the final row; an empty or inverted range sends nothing.
    last = std::min(last, rowCount() - 1);
    if (bulk_ || first < 0 || first > last) return;
    emit dataChanged(index(first, 0), index(last, std::max(0, int(columns_.size()) - 1)));
}

void ListViewModel::beginBulk() {
    if (bulk_) return;
    // The reset opened here is closed by endBulk, and everything in between sends no signals.
    // Nested calls are ignored, so a single endBulk ends the bulk fill.
    beginResetModel();
    bulk_ = true;
}

void ListViewModel::endBulk() {
    if (!bulk_) return;
    bulk_ = false;
    // Closing the reset emits modelReset, which the view answers with a column fit.
    endResetModel();
}

// ---------------------------------------------------------------- view

namespace {

// Rows tall enough for the accents of capital letters. A row is as tall as the
// font's line, and in the fixed-pitch house font the accent of a capital
// ("Ó", "Ã") rises above that line: centred in a row of the line's height it
// was cut off, so "ÓLEO" read "OLEO". The row grows by what the accented
// capitals need above the line and below it, the same on both sides so that
// the centred text keeps them inside.
class RowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A bold row's font is resolved against the view's font, so the height is measured in the font
    // the row is drawn with.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QFont font = option.font;
        if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>().resolve(option.font);
        size.setHeight(std::max(size.height(), ListView::rowHeightFor(font)));
        return size;
    }
};

}  // namespace

// Returns the font's line height plus twice the larger overhang of the accented capitals, plus 2.
// For example, height 16 with ascent 13 and ink top -15 gives above 2; ink bottom 3 with descent 3
// gives below 1; the result is 16 + 4 + 2 = 22.
int ListView::rowHeightFor(const QFont& font) {
    static const QString accented = QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÇÀÜ");
    const QFontMetrics fm(font);
    const QRect ink = fm.boundingRect(accented);
    const int above = std::max(0, -ink.top() - fm.ascent());
    // The rect's bottom is inclusive, hence the + 1.
    const int below = std::max(0, ink.bottom() + 1 - fm.descent());
    return fm.height() + 2 * std::max(above, below) + 2;
}

ListView::ListView(QWidget* parent) : QTreeView(parent), model_(new ListViewModel(this)) {
    setModel(model_);
    setItemDelegate(new RowDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);  // we sort on our own terms (see onHeaderClicked)
    setFocusPolicy(Qt::StrongFocus);
    header()->setVisible(true);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setSortIndicatorShown(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The model calls this from headerData to decide whether a caption may keep its column's
    // alignment.
    model_->setHeaderFits([this](int section, const QString& caption) {
        // the style's margins on both sides of a header caption
        const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
        return header()->fontMetrics().horizontalAdvance(caption) + margins <=
               header()->sectionSize(section);
    });
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths set by code or by the user are remembered in given_ as the width asked for. The
        // fit's own resizes happen with fitting_ set and are not, so one fit never becomes the
        // base of the next.
        if (!fitting_ && section < given_.size()) given_[section] = size;
        // The caption's alignment depends on the section width, so the header is asked to read it
        // again.
        emit model_->headerDataChanged(Qt::Horizontal, section, section);
    });

    // A fill made through the model (beginBulk/endBulk, resetRows, resetTable)
    // sizes the columns as a fill through the view does.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!fitting_) fitColumnsIfLonger();
    });

    connect(header(), &QHeaderView::sectionClicked, this, &ListView::onHeaderClicked);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& idx) {
        // Rows are reported counted from 1.
        if (idx.isValid()) emit itemClicked(idx.row() + 1);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        if (idx.isValid()) emit itemActivated(idx.row() + 1);
    });
    connect(model_, &ListViewModel::checkToggled, this,
            [this](int row, bool checked) { emit itemChecked(row + 1, checked); });
}

int ListView::addColumn(const QString& text, int widthTwips, Qt::Alignment alignment) {
    model_->addColumn({text, alignment});
    const int col = model_->columnCount() - 1;
    given_.resize(col + 1);
    // The given width is the least the column gets; a fit may widen it for its figures and texts.
    given_[col] = twipsToPixels(widthTwips);
    header()->resizeSection(col, twipsToPixels(widthTwips));
    if (count() > 0) fitColumns();
    return col;
}

void ListView::clearColumns() {
    given_.clear();
    model_->clearColumns();
    // The sort state refers to the columns just removed.
    sortColumn_ = -1;
    clickColumn_ = -1;
    header()->setSortIndicatorShown(false);
}

int ListView::columnCount() const { return model_->columnCount(); }

QString ListView::columnText(int col) const {
    return col >= 0 && col < model_->columns().size() ? model_->columns().at(col).text : QString();
}

// Reads back the actual width after fitting, not the given one, at 15 twips per pixel.
int ListView::columnWidthTwips(int col) const { return header()->sectionSize(col) * 15; }

void ListView::setColumnWidthTwips(int col, int widthTwips) {
    if (col < 0 || col >= columnCount()) return;
    given_.resize(columnCount());
    given_[col] = twipsToPixels(widthTwips);
    header()->resizeSection(col, twipsToPixels(widthTwips));
    if (count() > 0) fitColumns();
}

// ---------------------------------------------------------------- column widths

namespace {

// Below this a column is hidden on purpose (as WindowBuild::fitHeaders).
constexpr int kHiddenBelowTwips = 100;
// A text column keeps room for this many capitals (a client's name, a
// description) when its list is narrower than its columns.
constexpr int kReadableCapitals = 25;

// Shares `amount` among `wants` in proportion, none getting more than it wants.
QVector<int> shared(const QVector<int>& wants, int amount) {
    // The total is 64-bit so that many large wants cannot overflow.
    qint64 total = 0;
    for (const int w : wants) total += w;
    if (total <= amount) return wants;
    QVector<int> out(wants.size());
    int given = 0;
    for (int i = 0; i < wants.size(); ++i) {
        // Shares are rounded down. Wants {1, 1, 1} with amount 2 first give {0, 0, 0}; the loop
        // below then makes them {1, 1, 0}.
        out[i] = int(qint64(wants[i]) * amount / total);
        given += out[i];
    }
    // What the rounding down left goes a pixel at a time to those still short.
    for (int i = 0; i < wants.size() && given < amount; ++i)
        if (out[i] < wants[i]) ++out[i], ++given;
    return out;
}

}  // namespace

int ListView::cellRoomBesidesText(int col) const {
    // The item's text margins on both sides, and a little to spare.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int room = 2 * margin + 4;
    // Icon room counts only while the model holds a blank icon, that is, once some row has an
    // icon.
    if (col == 0 && model_->hasIconRoom()) room += iconSide() + 2 * margin;
    if (col == 0 && checkBoxes())
        room += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 2 * margin;
    return room;
}

// Pixel widths of the column's longest figure and longest text, each with the cell's margins
// added; 0 where there is none.
ListView::Need ListView::needOf(int col) const {
    const QVector<ListViewModel::Longest>& longest = model_->longest();
    if (col < 0 || col >= longest.size()) return {};
    const ListViewModel::Longest& l = longest.at(col);
    QFont f = font();
    // Once any row is bold, all texts are measured bold, since the longest may be in a bold row.
    if (bold_) f.setBold(true);
    const QFontMetrics fm(f);
    const int room = cellRoomBesidesText(col);
    Need need;
    if (l.figureLength > 0) need.figure = fm.horizontalAdvance(l.figure) + room;
    // A longest text that is only spaces counts as no text.
    if (!l.text.trimmed().isEmpty()) need.text = fm.horizontalAdvance(l.text) + room;
    return need;
}

int ListView::givenWidth(int col) const {
    // Columns with no recorded width use their current section size.
    return col < given_.size() ? given_.at(col) : header()->sectionSize(col);
}

// The width every column would take unshared: hidden columns as given, the others the widest of
// given width, figure and text.
int ListView::wholeColumnsWidth() const {
    int total = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const int given = givenWidth(c);
        if (given < twipsToPixels(kHiddenBelowTwips)) {
            total += given;
            continue;
        }
        const Need need = needOf(c);
        total += std::max({given, need.figure, need.text});
    }
    return total;
}

void ListView::fitColumns() {
    // Taken first, even when the fit then returns early.
    model_->takeLongestChanged();
    const int n = columnCount();
    if (n == 0 || fitting_) return;
    QVector<int> width(n), textWants(n, 0);
    QVector<bool> blank(n, false);  // shown, but no row has anything in it
    int total = 0;
    for (int c = 0; c < n; ++c) {
        width[c] = givenWidth(c);
        // Columns under the hidden limit keep their given width and take no part in the sharing;
        // the others are never narrower than their longest figure.
        if (width[c] >= twipsToPixels(kHiddenBelowTwips)) {
            const Need need = needOf(c);
            width[c] = std::max(width[c], need.figure);
            textWants[c] = need.text;
            blank[c] = need.figure == 0 && need.text == 0;
        }
        total += width[c];
    }
    // The texts share the room left; a list not shown yet has none to share,
    // and an empty list keeps the widths it was made with.
    if (isVisible() && count() > 0) {
        const int view = viewport()->width();
        QVector<int> change(n, 0);
        if (total < view) {
            // Each text column asks for what it lacks. For example, with view 500 and total 400,
            // lacks {150, 50} share the 100 spare as {75, 25}.
            for (int c = 0; c < n; ++c) change[c] = std::max(0, textWants[c] - width[c]);
            change = shared(change, view - total);
            for (int c = 0; c < n; ++c) width[c] += change[c];
        } else if (total > view) {
            // The texts give back what the figures took beyond the list's
            // width, and what their own widths take beyond it. First the room
            // no text uses (the empty columns down to their caption), then,
            // when that is not enough, the texts down to a readable width: a
            // name of some 25 capitals, or the longest text when shorter (the
            // whole text is in the cell's tip). Past that the list scrolls
            // sideways: a name is never cut to its first letters to keep the
            // last columns in sight.
            const int readable = fontMetrics().horizontalAdvance(QString(kReadableCapitals, 'N')) +
                                 cellRoomBesidesText(1);
            // Nothing gives back its caption's room: every header reads whole.
            QVector<int> least(n);
            for (int c = 0; c < n; ++c) {
                const int caption = header()->sectionSizeHint(c);
                // Blank columns may shrink to their caption. Text columns may shrink to the
                // readable width, or to their own longest text when that is shorter, but never
                // below the caption. Figure-only columns give nothing back.
                least[c] = blank[c] ? caption
                                    : std::max(caption, std::min(readable, textWants[c] > 0
                                                                               ? textWants[c]
                                                                               : readable));
                if (textWants[c] > 0)
                    change[c] = std::max(0, width[c] - std::max(least[c], textWants[c]));
                if (blank[c]) change[c] = std::max(0, width[c] - least[c]);
            }
            change = shared(change, total - view);
            for (int c = 0; c < n; ++c) width[c] -= change[c], total -= change[c];
            // Second round: text columns go below their text width, down to the least set above;
            // whatever still exceeds the view scrolls sideways.
            if (total > view) {
                for (int c = 0; c < n; ++c)
                    change[c] = textWants[c] > 0 ? std::max(0, width[c] - least[c]) : 0;
                change = shared(change, total - view);
                for (int c = 0; c < n; ++c) width[c] -= change[c];
            }
        }
    }
    // With fitting_ set, the resizes below neither overwrite given_ nor start another fit.
    fitting_ = true;
    for (int c = 0; c < n; ++c)
        if (header()->sectionSize(c) != width[c]) header()->resizeSection(c, width[c]);
    fitting_ = false;
}

void ListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // The shares depend on the viewport width, so every resize refits.
    if (!fitting_ && count() > 0) fitColumns();
}

void ListView::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    // Before the list is shown the texts get no share, so the first showing refits.
    if (count() > 0) fitColumns();
}

int ListView::addItem(const QString& text) {
    model_->appendRow(QStringList{text});
    // During a bulk fill, selection and fitting wait for endFill.
    if (!model_->inBulk()) {
        selectFirstIfNone();
        fitColumnsIfLonger();
    }
    return count();
}

void ListView::setSubItem(int index, int col, const QString& text) {
    if (!valid(index) || col < 1) return;
    // cells() converts a compact table to string rows; the model's rows are 0-based.
    QStringList& cells = model_->cells(index - 1);
    while (cells.size() <= col) cells.append(QString());
    cells[col] = text;
    model_->textsChanged(index - 1);
    fitColumnsIfLonger();
}

void ListView::setText(int index, const QString& text) {
    if (!valid(index)) return;
    QStringList& cells = model_->cells(index - 1);
    // A row with no cells gets its item text as the first cell.
    if (cells.isEmpty())
        cells.append(text);
    else
        cells[0] = text;
    model_->textsChanged(index - 1);
    fitColumnsIfLonger();
}

QString ListView::text(int index, int col) const {
    if (!valid(index) || col < 0) return {};
    return model_->cellText(index - 1, col);
}

QStringList ListView::row(int index) const {
    return valid(index) ? model_->rowCells(index - 1) : QStringList();
}

int ListView::count() const { return model_->rowCount(); }

void ListView::clear() {
    // The rows that made bold_ true are gone.
    bold_ = false;
    model_->clearRows();
    fitColumnsIfLonger();
}

void ListView::removeItem(int index) {
    if (!valid(index)) return;
    const int selected = selectedIndex();
    model_->removeRow0(index - 1);
    // The list keeps a selected row while it has rows: the one that took the
    // removed row's place, or the new last row.
    if (selected == index && count() > 0) setSelectedIndex(std::min(index, count()));
}

void ListView::beginFill() {
    // clearRows inside the bulk fill sends no signals of its own; the reset closes in endFill.
    bold_ = false;
    model_->beginBulk();
    model_->clearRows();
}

int ListView::addRow(const QStringList& cells) {
    // An empty cell list still gets one cell, so every row has its item text.
    model_->appendRow(cells.isEmpty() ? QStringList{QString()} : cells);
    if (!model_->inBulk()) {
        selectFirstIfNone();
        fitColumnsIfLonger();
    }
    return count();
}

void ListView::endFill() {
    model_->endBulk();
    // endBulk's reset has already triggered a fit through the modelReset connection; this selects
    // the first row and checks the fit again.
    selectFirstIfNone();
    fitColumnsIfLonger();
}

void ListView::setRows(const QVector<QStringList>& rows) {
    // The rows are kept as given (shared, not copied) unless one is empty:
    // every row has at least its item text.
    bold_ = false;
    const bool anyEmpty =
        std::any_of(rows.cbegin(), rows.cend(), [](const QStringList& r) { return r.isEmpty(); });
    if (!anyEmpty) {
        model_->resetRows(rows);
    } else {
        QVector<QStringList> out = rows;
        for (QStringList& cells : out)
            if (cells.isEmpty()) cells.append(QString());
        model_->resetRows(std::move(out));
    }
    selectFirstIfNone();
    fitColumnsIfLonger();
}

void ListView::setTable(TextTable table) {
    // A table has at least one column, so every row has its item text.
    bold_ = false;
    model_->resetTable(std::move(table));
    selectFirstIfNone();
    fitColumnsIfLonger();
}

void ListView::setTag(int index, const QVariant& tag) {
    // Tags are not displayed, so no repaint is asked for.
    if (valid(index)) model_->extrasFor(index - 1).tag = tag;
}

QVariant ListView::tag(int index) const {
    if (!valid(index)) return QVariant();
    const ListViewModel::Extras* e = model_->extras(index - 1);
    return e ? e->tag : QVariant();
}

void ListView::setIcon(int index, const QIcon& icon) {
    if (!valid(index)) return;
    model_->extrasFor(index - 1).icon = icon;
    model_->rowChanged(index - 1);
    // The first non-null icon reserves room in every row and refits, since column 0 now needs room
    // for it.
    if (!icon.isNull() && !model_->hasIconRoom()) noteFirstIcon();
}

void ListView::setIcons(const QVector<bool>& marks, const QIcon& icon) {
    // Marks beyond the row count are ignored; marks are indexed by 0-based row.
    const int n = std::min(int(marks.size()), count());
    int first = -1, last = -1;
    for (int r = 0; r < n; ++r) {
        if (!marks[r]) continue;
        model_->extrasFor(r).icon = icon;
        if (first < 0) first = r;
        last = r;
    }
    if (first < 0) return;
    // One signal covers first..last, including the unmarked rows between them.
    model_->rowsChanged(first, last);
    if (!icon.isNull() && !model_->hasIconRoom()) noteFirstIcon();
}

void ListView::noteFirstIcon() {
    reserveIconRoom();
    fitColumns();
}

void ListView::reserveIconRoom() { model_->reserveIconRoom(QSize(iconSide(), iconSide())); }

int ListView::iconSide() const {
    return iconSize().isValid() ? iconSize().width()
                                : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
}

void ListView::setRowBold(int index, bool bold) {
    if (!valid(index)) return;
    model_->extrasFor(index - 1).bold = bold;
    model_->rowChanged(index - 1);
    // bold_ stays true until the next clear or fill; unbolding a row does not narrow the columns.
    if (bold && !bold_) {
        bold_ = true;
        fitColumns();
    }
}

void ListView::setRowColour(int index, const QColor& colour) {
    if (!valid(index)) return;
    model_->extrasFor(index - 1).colour = colour;
    model_->rowChanged(index - 1);
}

void ListView::setCheckBoxes(bool on) {
    // setCheckable resets the model, which drops the selection, so it is restored afterwards.
    const int selected = selectedIndex();
    model_->setCheckable(on);
    if (selected) setSelectedIndex(selected);
    if (count() > 0) fitColumns();
}

void ListView::setChecked(int index, bool checked) {
    if (!valid(index)) return;
    model_->extrasFor(index - 1).checked = checked;
    // Only a check made through the model's setData reports itemChecked; this call sends no such
    // signal.
    model_->rowChanged(index - 1);
}

bool ListView::isChecked(int index) const {
    if (!valid(index)) return false;
    const ListViewModel::Extras* e = model_->extras(index - 1);
    return e && e->checked;
}

int ListView::selectedIndex() const {
    const QItemSelectionModel* sm = selectionModel();
    if (!sm) return 0;
    const QModelIndex cur = sm->currentIndex();
    // The current row wins when it is selected; otherwise the first selected row; 0 when none.
    if (cur.isValid() && sm->isRowSelected(cur.row(), {})) return cur.row() + 1;
    const QModelIndexList rows = sm->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void ListView::setSelectedIndex(int index) {
    QItemSelectionModel* sm = selectionModel();
    if (!valid(index)) {
        // No current row either, so the first arrow key selects the first
        // row (and reports it as a click) instead of the second.
        sm->clear();
        QTreeView::setCurrentIndex(QModelIndex());
        return;
    }
    // The whole row is selected and made current in one step.
    sm->setCurrentIndex(model_->index(index - 1, 0),
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::ensureVisible(int index) {
    if (valid(index)) scrollTo(model_->index(index - 1, 0), QAbstractItemView::EnsureVisible);
}

void ListView::setSortOnHeaderClick(bool on) { sortOnHeaderClick_ = on; }

void ListView::setStartingSortColumn(int col) {
    // A starting column applies only before any sort. Since clickColumn_ names it with ascending
    // order, the first click on that column sorts it descending.
    if (col < 0 || col >= columnCount() || sortColumn_ >= 0) return;
    clickColumn_ = col;
    sortOrder_ = Qt::AscendingOrder;
}

void ListView::sortByColumn(int col, Qt::SortOrder order) {
    if (col < 0 || col >= columnCount()) return;
    model_->sort(col, order);
    sortColumn_ = col;
    clickColumn_ = col;
    sortOrder_ = order;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(col, order);
    const int sel = selectedIndex();
    // The selected row is brought back into view after its position moved.
    if (sel) ensureVisible(sel);
}

void ListView::onHeaderClicked(int section) {
    if (sortOnHeaderClick_) {
        // Clicking the column last sorted ascending sorts it descending; any other click,
        // including a third on the same column, sorts ascending.
        const Qt::SortOrder order = (section == clickColumn_ && sortOrder_ == Qt::AscendingOrder)
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortByColumn(section, order);
    }
    // Reported whether or not the click sorted.
    emit columnClicked(section);
}

void ListView::selectFirstIfNone() {
    if (count() > 0 && selectedIndex() == 0) setSelectedIndex(1);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Read before the window acts: its command may refill the list.
    const bool command = commandKeys_.contains(key);
    // Every key is reported first, with the row selected at that moment.
    emit keyPressed(key, selectedIndex());
    // Command keys stop here, so the tree view does not also move or act.
    if (command) {
        event->accept();
        return;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no row selected, Enter reports nothing but is still consumed.
            if (const int i = selectedIndex()) emit itemActivated(i);
            event->accept();
            return;
        case Qt::Key_Delete:
            emit deletePressed(selectedIndex());
            event->accept();
            return;
        case Qt::Key_Insert:
            emit insertPressed(selectedIndex());
            event->accept();
            return;
        default:
            break;
    }
    // The flag marks moves made by keys, so currentChanged reports them as clicks; mouse clicks
    // already arrive through clicked.
    keyboardMove_ = true;
    QTreeView::keyPressEvent(event);
    keyboardMove_ = false;
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (keyboardMove_ && current.isValid()) emit itemClicked(current.row() + 1);
}
