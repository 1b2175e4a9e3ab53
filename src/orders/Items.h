#pragma once
// The item rows of the service-order windows (opening, alteration, query):
// the six-column item row, the three-column consumables row, the kind letters,
// the one-list / tabbed layout switch, where a new item goes, which letter a
// row is saved with, and the totals of a window's lists.
//
// Totals are exact: every line total is read to the cent and summed in whole
// cents, so a long order never drifts by a cent.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class ListView;
class QLabel;
class QTabWidget;

namespace Items {

// ---- Kind letters (OSPecas.PSA) -----------------------------------------------
inline const QString KindPart = QStringLiteral("P");          // a registered part
inline const QString KindService = QStringLiteral("S");       // a registered service
inline const QString KindTyped = QStringLiteral("A");         // a hand-typed line
inline const QString KindOtherService = QStringLiteral("Z");  // services list, not registered
inline const QString KindOutsourced = QStringLiteral("X");    // outsourced service
inline const QString KindMaterial = QStringLiteral("K");      // consumable material

// ---- Columns of the six-column item row ---------------------------------------
enum Column { ColCode = 0, ColKind = 1, ColQty = 2, ColDesc = 3, ColUnit = 4, ColTotal = 5 };
// ... and of the consumables row.
enum MaterialColumn { MatCode = 0, MatQty = 1, MatDesc = 2 };

// The four item lists of an order window, in tab order.
enum class ListKind { First = 0, Services = 1, Outsourced = 2, Material = 3 };

// Header captions, widths and alignment of the item lists.
void setupItemColumns(ListView* list);      // the six-column lists
void setupMaterialColumns(ListView* list);  // the consumables list

// ---- Layout (LayoutOS) ----------------------------------------------------------
// The layout number of a [Config] LayoutOS text: its leading digits (empty or
// not a number: 0).
int layoutNumber(const QString& setting);
// Above 2 the windows show four tabbed lists; 2 or less one list.
inline bool isTabLayout(int layoutNumber) { return layoutNumber > 2; }
// Reads [Config] LayoutOS from the settings file now.
int currentLayout();
// Applies the layout to a window's tab control: in the one-list layout tabs 1
// and 2 are hidden, and tab 3 too when `hideMaterialTab`; the third subtotal's
// caption becomes "T.A." (in the tabbed layout it stays "T.T.:").
void applyLayout(QTabWidget* tabs, QLabel* thirdSubtotalCaption, bool tabLayout,
                 bool hideMaterialTab);
// Once a window is loaded its layout is told by whether tab 1 is visible.
bool tabLayoutShown(const QTabWidget* tabs);

// ---- Rows -----------------------------------------------------------------------
// The six texts of an item row (LinhaItem): code "0000", kind letter, quantity
// text as given, description, unit value and line total "###,##0.00".
QStringList LinhaItem(qint64 code, const QString& kind, const QString& quantityText,
                      const QString& description, double unitValue, double lineTotal);
// The consumables row: code "0000", quantity text, description.
QStringList materialRow(qint64 code, const QString& quantityText, const QString& description);

// Quantity times unit value, exact to the cent (half away from zero); the
// quantity is taken to the millionth and the unit value to the cent.
double lineTotal(double quantity, double unitValue);
// A number as the item texts write it ("1.234,56", "01", "2,500"); nullopt for
// a text that is not one.
std::optional<double> readNumber(const QString& text);
// A money text read to whole cents (not a number: 0).
qint64 readCents(const QString& text);

// ---- Placement of a new item ------------------------------------------------------
// Where the item entry puts a new item. `tabShown` is the tab in view (0 to 3);
// `coded` says whether the code field holds a code, `kindTag` the kind letter
// that the code's lookup found. Refused: a hand-typed item on the consumables
// tab; None: a coded item of an unknown kind in the tabbed layout.
enum class Placement { First, Services, Outsourced, Material, RefusedTyped, None };
Placement placeNewItem(bool tabLayout, int tabShown, bool coded, const QString& kindTag);

// ---- Saving -----------------------------------------------------------------------
// The letter a row of a list is saved with: the first list keeps the row's own
// letter; the services list "S" for "S", else "Z"; the outsourced list "X";
// the consumables list "K".
QString savedKind(ListKind list, const QString& rowKind);
// The list that a saved row goes back into when an order is shown: "P" and "A"
// (and any unknown letter) the first list, "S" and "Z" the services list, "X"
// the outsourced list, "K" the consumables list; every row the first list in
// the one-list layout.
ListKind listForSavedKind(const QString& psa, bool tabLayout);

// ---- Totals -----------------------------------------------------------------------
struct Totals {
    qint64 total = 0;  // cents, the grand total
    qint64 p = 0;      // parts (tabbed: the first list; one list: kind "P")
    qint64 s = 0;      // services (tabbed: the services list; one list: kind "S")
    qint64 t = 0;      // outsourced (tabbed) or hand-typed "A" (one list)
};
// The totals of a window's lists (any list may be nullptr). Only column 5 of
// the six-column lists counts; consumables never count.
Totals computeTotals(const ListView* first, const ListView* services, const ListView* outsourced,
                     bool tabLayout);

// The lists and labels of one order window.
struct WindowLists {
    ListView* first = nullptr;
    ListView* services = nullptr;
    ListView* outsourced = nullptr;
    ListView* material = nullptr;
    QLabel* total = nullptr;
    QLabel* totalP = nullptr;
    QLabel* totalS = nullptr;
    QLabel* totalT = nullptr;
    bool tabLayout = false;
};
// Recomputes the four total labels from the lists, each "###,##0.00".
void SomarItems(const WindowLists& w);

// Writes a label's text so that a label with a change handler sees the change.
void setLabelText(QLabel* label, const QString& text);

}  // namespace Items
