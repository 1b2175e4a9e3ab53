#pragma once
// What the cash book and accounts windows share about their widgets: a list
// filled with the rows of an order-linked table in one model reset (the order
// picture of ListTexts), F1 in a date field, and the opening of the order
// behind a row.
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/Controls.h"
#include "platform/TextTable.h"

class QWidget;

class QPushButton;

namespace FinanceWindow {

// The entry buttons of the cash book and accounts windows, with their
// captions and tips, and the two states of their two-step alteration:
// altering disables insert and delete and turns "Alterar"/"Voltar" into
// "Salvar"/"Cancelar"; browsing turns them back (delete stays off for an
// operator without the administrator's right).
struct EntryButtons {
    QPushButton* incluir = nullptr;
    QPushButton* alterar = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* voltar = nullptr;
};
EntryButtons entryButtons(QWidget* parent);
void setAltering(const EntryButtons& b, bool altering, bool admin);

// Puts the rows into the list in one reset; each row whose flag is set gets
// the order icon and, when its tag is not 0, the tag. The first row is
// selected; the view is scrolled to the last row when `scrollToEnd`.
void fill(ListView* list, TextTable rows, const QVector<char>& icon, const QVector<qint64>& tag,
          bool scrollToEnd = false);

// F1 in the field runs `handler`.
void onF1(QLineEdit* field, std::function<void()> handler);

// Shows the order query window on the order (ModoAbertura 10, CodRegistro);
// nothing for an order 0.
void showOrder(qint64 order);

// The logged-in operator holds the administrator's right.
bool operatorIsAdmin();

// A date typed "dd/mm/yyyy"; an invalid QDate when the text is not one.
QDate typedDate(const QLineEdit* field);

}  // namespace FinanceWindow
