#pragma once
// Controls and list steps the windows of cheques, credit sales, client
// accounts, origins and notices share.
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/TextTable.h"

class ListView;
class QDateEdit;
class QDate;
class QWidget;

namespace FinanceControls {

// A date picker "dd/MM/yyyy" with a pop-up calendar.
QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& toolTip);

// Replaces the list's rows; a row whose order is not 0 gets the order picture
// and the order's code as its tag (`orders` has one entry per row, or is
// empty).
void fillList(ListView* list, const QVector<QStringList>& rows,
              const QVector<qint64>& orders = {});

void fillList(ListView* list, TextTable rows, const QVector<qint64>& orders);

// The order in the tag of the list's row (0 when the row has none).
qint64 orderOfRow(ListView* list, int index);

}  // namespace FinanceControls
