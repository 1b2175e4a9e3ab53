#pragma once
// What the three quote windows build alike: the year list, the editable
// drop-downs, the item list and the caption labels, the client code typed,
// the header as stored, and the checks and question before a print.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

#include "platform/Controls.h"

class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QWidget;

namespace Quotes {
struct Header;
}
namespace ItemEntry {
struct Fields;
}
namespace QuotePrint {
struct Document;
}

namespace QuoteWindows {

// A narrow button beside a field (find "...", add "+", forget "-").
QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* tip = "");

// The item entry row the new and the editing window share: the part code with
// its find and add buttons, the quantity, the description with its remember
// and forget buttons, the unit value, the add and remove buttons, the item
// list and the total. Built in this order, with the names the windows use.
struct ItemEntryWidgets {
    QLineEdit* txtCodPeca = nullptr;
    QPushButton* btnPecaFind = nullptr;
    QPushButton* btnPecaAdd = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QComboBox* txtDescricao = nullptr;
    QPushButton* btnMarcaAdd = nullptr;
    QPushButton* btnMarcaRemove = nullptr;
    QLineEdit* txtValor = nullptr;
    QPushButton* btnItemAdd = nullptr;
    QPushButton* btnItemRemove = nullptr;
    ListView* Lista = nullptr;
    QLabel* lblTotal = nullptr;
};
ItemEntryWidgets itemEntry(QWidget* parent);

// The row above the item list: its caption, then the total at the right
// (captions `listCaption` and `totalCaption` of the window's array).
QHBoxLayout* totalsRow(QWidget* parent, int listCaption, int totalCaption, QLabel* total);
// The window's bottom row: the print button at the left, the others at the
// right in the order given.
QHBoxLayout* buttonRow(QPushButton* print, std::initializer_list<QPushButton*> others);
// Stacks an editing window: the header grid, the entry row and its buttons,
// the totals row, the item list (taking the spare height) and the bottom row.
void stackWindow(QWidget* window, QLayout* grid, QLayout* entry, QLayout* entryButtons,
                 QLayout* totals, ListView* lista, QLayout* buttons);

// A caption label of the window's "Rotulos" array (clearing leaves it).
QLabel* caption(QWidget* parent, int index, const QString& text);
// The item list: the six item columns, not sorted by the operator.
ListView* itemList(QWidget* parent, const char* name);
// The years from the current one down to 1960, the current one selected.
void fillYears(QComboBox* years);
// The year list and the remembered make/model and description lists, filled
// when an editing window opens.
void loadLists(QComboBox* years, QComboBox* marca, QComboBox* descricao);
// Selects the year `text` when the list holds it; false (selection kept)
// otherwise.
bool selectYear(QComboBox* years, const QString& text);

// The client code as it is stored: Null for an empty field, the number for a
// whole number; nullopt for any other text (letters pasted in).
std::optional<QVariant> clientCode(const QLineEdit* field);

// Refuses a make/model longer than its column, or a client code that is not
// a number, with a message and the field focused; true when both pass.
bool checkHeaderFields(QComboBox* marca, QLineEdit* codCliente);

// A line typed in the item fields (a code, a description or a unit value)
// that was not added to the list: the operator is asked whether to go on
// without it; No focuses the code field. True when there is no such line or
// the answer is Yes.
bool goOnWithoutPendingLine(const ItemEntry::Fields& entry);

// The checks every printed quote makes first: an empty make/model ("Marca
// Inválida", focus on `marcaFocus`) and an empty item list ("Lista de
// Peças/Serviços Vazia", focus on `itemsFocus`). True when both pass.
bool printChecks(const QString& marca, QWidget* marcaFocus, int rowCount, QWidget* itemsFocus);
// The Yes/No question before a print; true on Yes.
bool askPrint(const QString& question);

// The make/model list (`index` 0) or the item description list (any other
// index) takes or gives up its box's text: `action` as ComboTexts takes it.
void editListTexts(QComboBox* marca, QComboBox* descricao, int index, int action);
// Opens the parts register in `mode` (search or new part) for `asker`, so the
// part chosen comes back to that window.
void showPartsWindow(const QString& asker, qint16 mode);
// The client, vehicle, items, total and notes of an editing window, as printed.
void fillDocument(QuotePrint::Document& doc, const QLineEdit* codCliente, const QLineEdit* nome,
                  const QLineEdit* fone, const QComboBox* marca, const QComboBox* ano,
                  const ListView* lista, const QLabel* total, const QLineEdit* obs);

inline const QString kConfirmaImpressao = QStringLiteral("Confirma impressão do orçamento");

}  // namespace QuoteWindows
