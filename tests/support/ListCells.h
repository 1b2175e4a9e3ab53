#pragma once
// What a list shows of its cells and captions, measured where the style draws
// them: the room a cell's text gets beside its icon and margins, and the
// cells and captions of a column that do not fit it (drawn cut, "397…").
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "platform/ListView.h"

namespace ListCells {

// The pixels the text of item `index` (1-based), column `col`, is drawn in.
inline int textRoom(ListView* list, int index, int col) {
    struct Layout : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    } layout;
    const QModelIndex mi = list->model()->index(index - 1, col);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.rect = list->visualRect(mi);
    option.decorationSize = QSize(list->iconSide(), list->iconSide());
    layout.initStyleOption(&option, mi);
    const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return text.width() - 2 * margin;
}

// The cells of column `col` drawn cut, as "item: text".
inline QStringList cutCells(ListView* list, int col) {
    QStringList out;
    const QFontMetrics fm(list->font());
    for (int i = 1; i <= list->count(); ++i) {
        const QString text = list->text(i, col);
        if (fm.horizontalAdvance(text) > textRoom(list, i, col))
            out << QStringLiteral("%1: %2").arg(i).arg(text);
    }
    return out;
}

// The captions drawn cut: a header section narrower than its caption.
inline QStringList cutCaptions(ListView* list) {
    QStringList out;
    QHeaderView* h = list->header();
    for (int c = 0; c < list->columnCount(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
        const int margins = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        if (h->fontMetrics().horizontalAdvance(list->columnText(c)) + margins > h->sectionSize(c))
            out << list->columnText(c);
    }
    return out;
}

// The sum of the shown columns' widths, to compare with the list's viewport.
inline int columnsWidth(ListView* list) {
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) total += list->header()->sectionSize(c);
    return total;
}

}  // namespace ListCells
