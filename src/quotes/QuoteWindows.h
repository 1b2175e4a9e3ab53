#pragma once
// What the three quote windows share: the printed quote's procedures, and for
// the new and the alteration window one base (QuoteEditWindow) that makes the
// client, vehicle and observation fields with the item entry row, lays out
// the list and the bottom row, and answers the handlers whose logic is the
// same in both; the list texts, the client code typed, the header as stored,
// and the checks and question before a print.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

#include "orders/ItemEntry.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "quotes/Quotes.h"

class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QWidget;

namespace QuotePrint {
struct Document;
}

namespace QuoteWindows {

using ItemEntry::caption;
using ItemEntry::smallButton;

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

inline const QString kConfirmaImpressao = QStringLiteral("Confirma impressão do orçamento");

}  // namespace QuoteWindows

// A quote window that prints: the three layouts' procedures, each printing
// what the window shows (`print`, acao 4 the printer, 5 the preview).
class QuotePrintingWindow : public Form {
    Q_OBJECT
  public:
    void ImprimeOrcaLay1();
    void ImprimeOrcaLay2(int acao);
    void ImprimeOrcaLay3(int acao);

  protected:
    // A print button: layout 1 on the printer, layouts 2 and 3 by `acao`;
    // any other layout prints nothing.
    void printByLayout(int layout, int acao);
    virtual void print(int layout, int acao) = 0;
};

// The new-quote and quote-alteration windows: the controls both have, made
// in the base and laid out by each window; the handlers whose logic is the
// same in both; the helpers the others use. Each window lays out its own
// grid, adds its own buttons and answers its own handlers.
class QuoteEditWindow : public QuotePrintingWindow {
    Q_OBJECT
  public:
    QuoteEditWindow();

    // The make/model list (index 0) and the description list (1) take or
    // give up their box's text.
    void btnMarcaAdd_Click(int index);
    void btnMarcaRemove_Click(int index);
    void btnPecaFind_Click();
    void btnPecaAdd_Click();
    void txtCodPeca_LostFocus();
    virtual void txtCodCliente_LostFocus() = 0;
    virtual void btnItemAdd_Click() = 0;
    virtual void btnItemRemove_Click() = 0;

  protected:
    // The window's rules and handlers, once every control is made: the keys,
    // `back` as the cancel button, the client code, the item row, the list
    // buttons, the print button and Delete in the list.
    void installBehaviour(QPushButton* back);
    // The title, the centring, the year and remembered lists, the focus on
    // `first`.
    void loadWindow(const QString& title, QWidget* first);

    ItemEntry::Fields entryFields() const { return row_.fields(); }
    void setTotalCents(qint64 cents);
    qint64 totalCents() const;
    // Empties the list and its total.
    void clearList();
    // Forgets the part the last lookup found, with the code and unit tags.
    void forgetPart();

    // Shows the registered client that the code field names (name and
    // phone); nothing happens for an empty or unreadable code.
    enum class Client { NoCode, NotFound, Shown };
    Client showClient();
    // The header as the fields hold it (today's date, no value yet).
    Quotes::Header header() const;

    // A typed code is added only as the last lookup found it: a code typed
    // over since names no part ("Código não Localizado", the code focused).
    bool codeAsFound();
    // After a line was added at `index`: it is shown, the total becomes
    // `totalCents`, and the row is emptied for the next line.
    void lineAdded(int index, qint64 totalCents);

    // The checks before a print (make/model, items).
    bool printChecked();
    // Fills the client, vehicle, items, total and notes into `doc` and prints
    // it in `layout` by `acao`.
    void printDocument(QuotePrint::Document& doc, int layout, int acao);

    QComboBox* cboMarca_ = nullptr;
    QPushButton* btnMarcaAdd_[2] = {};
    QPushButton* btnMarcaRemove_[2] = {};
    QComboBox* cboAno_ = nullptr;
    QLineEdit* txtCodCliente_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QLineEdit* txtFone1_ = nullptr;
    QLineEdit* txtObs_ = nullptr;
    ItemEntry::Row row_;
    ListView* Lista_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QPushButton* btnPrint_ = nullptr;

    QString foundPartCode_;
};
