#pragma once
// What the finance windows share about their widgets: the entry buttons, a
// list filled with the rows of an order-linked table in one model reset (the
// order picture of ListTexts), and the opening of the order behind a row.
#include <QDate>
#include <QPushButton>
#include <QString>
#include <QVector>

#include "finance/PaymentPairs.h"
#include "finance/ShownFigures.h"
#include "platform/Controls.h"
#include "platform/TextTable.h"

namespace Payments {
struct State;
}

class QHBoxLayout;
class QLabel;
class QWidget;

namespace FinanceWindow {

// The entry buttons of the finance windows (btnIncluir, btnAlterar,
// btnExcluir, btnVoltar), with their captions and tips, in bold where the
// window's other buttons are; and the two states of a two-step alteration:
// altering disables insert and delete and turns "Alterar"/"Voltar" into
// "Salvar"/"Cancelar"; browsing turns them back (delete stays off for an
// operator without the administrator's right).
struct EntryButtons {
    QPushButton* incluir = nullptr;
    QPushButton* alterar = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* voltar = nullptr;
};
EntryButtons entryButtons(QWidget* parent, bool bold = false);
void setAltering(const EntryButtons& b, bool altering, bool admin);
// The four in a row after the room left, as every finance window shows them.
QHBoxLayout* entryRow(const EntryButtons& b);
// Each button's click runs the window's handler of its name.
template <class W>
void connectEntryButtons(const EntryButtons& b, W* window) {
    QObject::connect(b.incluir, &QPushButton::clicked, window,
                     [window] { window->btnIncluir_Click(); });
    QObject::connect(b.alterar, &QPushButton::clicked, window,
                     [window] { window->btnAlterar_Click(); });
    QObject::connect(b.excluir, &QPushButton::clicked, window,
                     [window] { window->btnExcluir_Click(); });
    QObject::connect(b.voltar, &QPushButton::clicked, window,
                     [window] { window->btnVoltar_Click(); });
}

// Puts the rows into the list in one reset; each row whose flag is set gets
// the order icon and, when its tag is not 0, the tag. The first row is
// selected; the view is scrolled to the last row when `scrollToEnd`.
void fill(ListView* list, TextTable rows, const QVector<char>& icon, const QVector<qint64>& tag,
          bool scrollToEnd = false);

// Shows the order query window on the order (ModoAbertura 10, CodRegistro);
// nothing for an order 0.
void showOrder(qint64 order);

// The logged-in operator holds the administrator's right.
bool operatorIsAdmin();

// A cheque un-cleared, a sale marked unpaid or an account reopened whose
// payment (its state `money`, as the window read it without writing) has
// money in the books: the operator is offered the reversing entry. True when
// it is to be posted. Nothing is asked when the read failed: the action then
// fails with the reason. What the question named is kept in `shown`
// (toReverse), so the action refuses money changed while it was on screen.
bool askReversal(const Payments::State& money, ShownFigures::Figures* shown = nullptr);

// A document of an earlier version's order about to bring in more than the
// order still lacks: the operator is asked, and Enter answers No, which keeps
// the action within it. True in `beyond` when answered Yes. False, having
// told `lead` and the reason, when the read failed: the window then does not
// act.
bool askOrder(const PaymentPairs::OrderAsk& ask, const QString& lead, bool* beyond);

// True when the data file's payment tables cannot take a payment's rows
// (PaymentTables::unfit): the operator is told `lead` and why, and the window
// does not act. Windows check before they ask anything.
bool refusedByTables(const QString& lead);
// The box text of a list a money window could not read: its own words, why
// when a payment table is in the way, then SQLite's message `engine`.
QString readFailureText(const QString& engine);

// A due-date list's line under the list, hidden while empty. A row whose
// due date the program cannot read (stored by another program as
// "30/04/2026") falls in no period; the line says how many rows of `table`
// the list could not show, with the first ones' codes and stored texts.
QLabel* notListedLabel(QWidget* parent, const QString& name);
void showNotListed(QLabel* label, const QString& table);

// A date typed "dd/mm/yyyy"; an invalid QDate when the text is not one.
QDate typedDate(const QLineEdit* field);

}  // namespace FinanceWindow
