/*
 * Holds the item lists' shared rules. These cover column setup and the order-layout setting, the
 * cells of a new row, and reading figures exactly to the cent. They also decide which list a new
 * or stored item goes to and what kind it is saved under, and they sum the lists into the window's
 * totals. The placement rules, savedKind and listForSavedKind use the same kind letters, so a row
 * saved from a list goes back to that list when it is loaded in the tab layout.
 */
#include "orders/Items.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <cmath>

#include "common/Funcoes.h"
#include "platform/ChangeLabel.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

namespace Items {

namespace {

// "Quantidade" is wider than its 884 twips in the list's font: its column
// takes the whole caption, which otherwise read "Quantida".
void captionWhole(ListView* list, int col) {
    // The size hint is in pixels and is turned into twips at 15 per pixel. The column only ever
    // widens here.
    QHeaderView* h = list->header();
    if (h->sectionSizeHint(col) > h->sectionSize(col))
        list->setColumnWidthTwips(col, h->sectionSizeHint(col) * 15);
}

}  // namespace

void setupItemColumns(ListView* list) {
    if (!list) return;
    // The columns are cleared first, so setting a list up again does not add a second set. The
    // widths are in twips.
    list->clearColumns();
    list->addColumn(QStringLiteral("Código"), 764);
    list->addColumn(QStringLiteral("Tipo"), 500);
    list->addColumn(QStringLiteral("Quantidade"), 884, Qt::AlignRight);
    list->addColumn(QStringLiteral("Descrição"), 4575);
    list->addColumn(QStringLiteral("V. Unit."), 1244, Qt::AlignRight);
    list->addColumn(QStringLiteral("V. Total"), 1184, Qt::AlignRight);
    captionWhole(list, 2);
}

void setupMaterialColumns(ListView* list) {
    if (!list) return;
    list->clearColumns();
    list->addColumn(QStringLiteral("Código"), 764);
    list->addColumn(QStringLiteral("Quantidade"), 884, Qt::AlignRight);
    list->addColumn(QStringLiteral("Descrição"), 5575);
    captionWhole(list, 1);
}

// A value that is not finite or lies outside ±1e9 gives 0, so the cast to int cannot overflow; a
// fraction is cut toward zero (2.7 gives 2).
int layoutNumber(const QString& setting) {
    const double v = PtBr::val(setting);
    if (!std::isfinite(v) || v < -1e9 || v > 1e9) return 0;
    return static_cast<int>(v);
}

int currentLayout() {
    return layoutNumber(ReadIni(QStringLiteral("Config"), QStringLiteral("LayoutOS")));
}

void applyLayout(QTabWidget* tabs, QLabel* thirdSubtotalCaption, bool tabLayout,
                 bool hideMaterialTab) {
    // Only the one-list layout is applied: it shows tab 0, hides tabs 1 and 2, hides tab 3 only
    // when asked, and renames the third subtotal "T.A.". A later call with tabLayout true does not
    // show the tabs again.
    if (tabLayout) return;
    if (tabs) {
        tabs->setCurrentIndex(0);
        tabs->setTabVisible(1, false);
        tabs->setTabVisible(2, false);
        if (hideMaterialTab) tabs->setTabVisible(3, false);
    }
    if (thirdSubtotalCaption) thirdSubtotalCaption->setText(QStringLiteral("T.A."));
}

bool tabLayoutShown(const QTabWidget* tabs) {
    // The layout is read back from the visibility of tab 1, which applyLayout hides in the
    // one-list layout.
    return tabs && tabs->count() > 1 && tabs->isTabVisible(1);
}

QStringList LinhaItem(qint64 code, const QString& kind, const QString& quantityText,
                      const QString& description, double unitValue, double total) {
    return {PtBr::code(code),  kind, quantityText, description, PtBr::money(unitValue),
            PtBr::money(total)};
}

QStringList materialRow(qint64 code, const QString& quantityText, const QString& description) {
    return {PtBr::code(code), quantityText, description};
}

double lineTotal(double quantity, double unitValue) {
    // The unit value is made whole cents before the quantity is applied, so the line total is
    // exact to the cent.
    return PtBr::fromCents(PtBr::lineCents(quantity, PtBr::toCents(unitValue)));
}

std::optional<double> readNumber(const QString& text) { return PtBr::parseNumber(text); }

qint64 readCents(const QString& text) {
    const auto v = PtBr::parseNumber(text);
    // A text that is not a number counts as 0 cents.
    return v ? PtBr::toCents(*v) : 0;
}

// Worked in the tab layout: a typed line goes to the list of the tab shown, with tab 0 or any
// unknown tab taking the first list. On tab 3 only a coded part is taken, into the material list.
// Otherwise a coded item goes by its kind letter whichever tab is shown: a service entered while
// the parts tab is shown still goes to Services, and any other kind gets None.
Placement placeNewItem(bool tabLayout, int tabShown, bool coded, const QString& kindTag) {
    if (!tabLayout) return Placement::First;
    if (tabShown == 3) return coded ? Placement::Material : Placement::RefusedTyped;
    if (!coded) {
        switch (tabShown) {
            case 1:
                return Placement::Services;
            case 2:
                return Placement::Outsourced;
            default:
                return Placement::First;
        }
    }
    if (kindTag == KindPart) return Placement::First;
    if (kindTag == KindService) return Placement::Services;
    return Placement::None;
}

QString savedKind(ListKind list, const QString& rowKind) {
    switch (list) {
        case ListKind::First:
            return rowKind;
        case ListKind::Services:
            // A row in the services list that is not a service is saved as KindOtherService.
            return rowKind == KindService ? KindService : KindOtherService;
        case ListKind::Outsourced:
            return KindOutsourced;
        case ListKind::Material:
            return KindMaterial;
    }
    // Reached only for a value outside the enum; the row's own kind is kept.
    return rowKind;
}

ListKind listForSavedKind(const QString& psa, bool tabLayout) {
    if (!tabLayout) return ListKind::First;
    // This inverts savedKind: both service kinds come back to the services list, and an unknown
    // kind comes back to the first list.
    if (psa == KindService || psa == KindOtherService) return ListKind::Services;
    if (psa == KindOutsourced) return ListKind::Outsourced;
    if (psa == KindMaterial) return ListKind::Material;
    return ListKind::First;
}

// In the tab layout each list gives its own subtotal. In the one-list layout the kind column
// decides, and a kind other than part, service or typed counts only in the grand total. The
// material list is never summed, and a missing list adds nothing.
Totals computeTotals(const ListView* first, const ListView* services, const ListView* outsourced,
                     bool tabLayout) {
    Totals t;
    auto sumList = [&](const ListView* list, qint64* sub) {
        if (!list) return;
        for (const QStringList& cells : list->listModel()->rows()) {
            const qint64 c = readCents(cells.value(ColTotal));
            t.total += c;
            if (sub) *sub += c;
        }
    };
    if (tabLayout) {
        sumList(first, &t.p);
        sumList(services, &t.s);
        sumList(outsourced, &t.t);
        return t;
    }
    if (!first) return t;
    for (const QStringList& cells : first->listModel()->rows()) {
        const qint64 c = readCents(cells.value(ColTotal));
        t.total += c;
        const QString kind = cells.value(ColKind);
        if (kind == KindPart)
            t.p += c;
        else if (kind == KindService)
            t.s += c;
        else if (kind == KindTyped)
            t.t += c;
    }
    return t;
}

void setLabelText(QLabel* label, const QString& text) {
    if (!label) return;
    // QLabel::setText is not virtual, so a ChangeLabel is cast first to reach its own setText.
    if (auto* cl = qobject_cast<ChangeLabel*>(label))
        cl->setText(text);
    else
        label->setText(text);
}

void SomarItems(const WindowLists& w) {
    const Totals t = computeTotals(w.first, w.services, w.outsourced, w.tabLayout);
    // Each sum is turned from cents back to money text only here, at the end.
    setLabelText(w.total, PtBr::money(PtBr::fromCents(t.total)));
    setLabelText(w.totalP, PtBr::money(PtBr::fromCents(t.p)));
    setLabelText(w.totalS, PtBr::money(PtBr::fromCents(t.s)));
    setLabelText(w.totalT, PtBr::money(PtBr::fromCents(t.t)));
}

}  // namespace Items
