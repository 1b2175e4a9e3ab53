#pragma once
// The four item lists of an order window on its tab control: the parts, the
// services (the services' description above them), the outsourced services
// and the consumables, in that order. The alteration and query windows build
// them here, and the opening and alteration windows find the list of a tab
// here.
#include <QString>

#include "orders/Items.h"

class QLineEdit;
class QWidget;

namespace ItemTabs {

// Makes the four lists, children of `owner` (the parts list named
// `partsName`, the others lstServicos, lstTercerizados and lstMaterial), and
// adds them to `tabs` as "Relação de Peças", "Relação de Serviços" (with
// "Descrição Serviços:" and `servicesText` above its list), "Serviços
// Tercerizados" and `materialCaption`. The rows stay in the order they were
// stored and added: a header click does not sort them.
void build(QTabWidget* tabs, QWidget* owner, QLineEdit* servicesText,
           const QString& materialCaption, const char* partsName, ListView*& parts,
           ListView*& services, ListView*& outsourced, ListView*& material);

// The window's list shown on tab `tab` (0 to 3; any other tab the first
// list). In the one-list layout every item is in the first list.
ListView* listOfTab(const Items::WindowLists& w, int tab);

}  // namespace ItemTabs
