/*
 * Builds the shared date picker and fills a ListView with rows, then tags each row that has a
 * nonzero order with the order icon and that order's code; orderOfRow reads the tag back using the
 * same 1-based row index.
 */
#include "finance/FinanceControls.h"

#include <QDate>
#include <QDateEdit>

#include "finance/ListTexts.h"
#include "platform/Form.h"
#include "platform/ListView.h"

namespace FinanceControls {

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& toolTip) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setFont(Form::houseFont());
    d->setDate(QDate::currentDate());
    if (!toolTip.isEmpty()) d->setToolTip(toolTip);
    return d;
}

namespace {
// The list's rows are numbered from 1, so order i goes to row i + 1; a shorter orders vector
// leaves the remaining rows untouched, and an order of 0 gets neither icon nor tag.
void markOrders(ListView* list, const QVector<qint64>& orders) {
    const QIcon icon = ListTexts::orderIcon();
    for (int i = 0; i < orders.size() && i < list->count(); ++i) {
        if (orders[i] == 0) continue;
        list->setIcon(i + 1, icon);
        list->setTag(i + 1, orders[i]);
    }
}
}  // namespace

void fillList(ListView* list, const QVector<QStringList>& rows, const QVector<qint64>& orders) {
    list->setRows(rows);
    markOrders(list, orders);
}

void fillList(ListView* list, TextTable rows, const QVector<qint64>& orders) {
    list->setTable(std::move(rows));
    markOrders(list, orders);
}

qint64 orderOfRow(ListView* list, int index) {
    if (index < 1 || index > list->count()) return 0;
    return list->tag(index).toLongLong();
}

}  // namespace FinanceControls
