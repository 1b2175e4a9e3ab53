/*
 * Puts the four item lists on tabs 0 to 3 in a fixed order: parts, services, outsourced,
 * consumables. listOfTab maps a tab index back to its list by that same order, so the tab order in
 * build and the switch in listOfTab must agree.
 */
#include "orders/ItemTabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "orders/ItemEntry.h"
#include "platform/ListView.h"

namespace ItemTabs {

void build(QTabWidget* tabs, QWidget* owner, QLineEdit* servicesText,
           const QString& materialCaption, const char* partsName, ListView*& parts,
           ListView*& services, ListView*& outsourced, ListView*& material) {
    parts = ItemEntry::itemList(owner, partsName);
    services = ItemEntry::itemList(owner, "lstServicos");
    outsourced = ItemEntry::itemList(owner, "lstTercerizados");
    material = ItemEntry::itemList(owner, "lstMaterial");

    // The services tab's page is this container, with the description line over the list, not the
    // list itself.
    auto* servicos = new QWidget;
    auto* sv = new QVBoxLayout(servicos);
    auto* desc = new QHBoxLayout;
    desc->addWidget(new QLabel(QStringLiteral("Descrição Serviços:"), servicos));
    desc->addWidget(servicesText, 1);
    sv->addLayout(desc);
    sv->addWidget(services, 1);

    tabs->addTab(parts, QStringLiteral("Relação de Peças"));
    tabs->addTab(servicos, QStringLiteral("Relação de Serviços"));
    tabs->addTab(outsourced, QStringLiteral("Serviços Tercerizados"));
    tabs->addTab(material, materialCaption);
}

ListView* listOfTab(const Items::WindowLists& w, int tab) {
    // In the one-list layout every tab answers the first list.
    if (!w.tabLayout) return w.first;
    switch (tab) {
        case 1:
            return w.services;
        case 2:
            return w.outsourced;
        case 3:
            return w.material;
        default:
            return w.first;
    }
}

}  // namespace ItemTabs
