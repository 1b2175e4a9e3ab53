#include "registers/RegisterWindow.h"

#include <QLabel>
#include <utility>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/KeyRule.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/WindowBuild.h"

namespace Registers {

RegisterWindow::RegisterWindow(Records records) : records_(std::move(records)) {}

RegisterWindow::Records RegisterWindow::queryRecords(
    HandBack::Register kind, std::optional<Query> (*searchQuery)(int field, const QString& text),
    Query (*allQuery)(), TextTable (*listRows)(Database& db, const Query& q, bool* ok),
    std::function<void(qint64 code)> show) {
    Records r{kind, nullptr, nullptr, std::move(show)};
    // No ok pointer is passed, so a failed read of every record is not reported.
    r.all = [allQuery, listRows] { return listRows(BancoDados(), allQuery(), nullptr); };
    r.found = [searchQuery, listRows](int field, const QString& text, bool* ok) {
        const std::optional<Query> q = searchQuery(field, text);
        // When searchQuery rejects the text, the result is an empty table and *ok is left
        // untouched, so searchTyped's false makes the window say the text does not suit the field.
        return q ? listRows(BancoDados(), *q, ok) : TextTable();
    };
    return r;
}

void RegisterWindow::setUpKeys(const QList<QWidget*>& order) {
    WindowBuild::chainTabOrder(order);
    KeyRule::install(this, {.enterPassesPickers = true});
    FocusFilter::buttonsTakeFocus(this);
    setCancelButton(btnVoltar_);
}

void RegisterWindow::removeOnShow(const QLabel* lblCodigo,
                                  DeleteResult (*remove)(Database& db, qint64 code),
                                  const QString& inUse, const QString& failed) {
    qint64 code = 0;
    if (!codeOnShow(lblCodigo, &code)) return;
    // The code is checked first, so the question is never asked when no record is on show.
    if (!confirmDeletion(QStringLiteral("Deseja excluir o registro atual"))) return;
    switch (remove(BancoDados(), code)) {
        case DeleteResult::InUse:
            MsgBox(inUse, MsgButtons::OK, MsgIcon::Exclamation);
            return;
        case DeleteResult::Failed:
            // The caller's text and the database's error are joined with nothing between them.
            MsgBox(failed + BancoDados().lastError(), MsgButtons::OK, MsgIcon::Critical);
            return;
        case DeleteResult::Deleted:
            btnTodos_Click();
            return;
    }
}

void RegisterWindow::btnVoltar_Click() { unload(); }

void RegisterWindow::btnTodos_Click() {
    fillList(Lista_, records_.all());
    selectRowOnShow();
}

void RegisterWindow::btnPesquisar_Click() {
    searchTyped(records_.found);
    selectRowOnShow();
}

void RegisterWindow::selectRowOnShow() {
    qint64 code = 0;
    // Before setCodeLabel the label is null; that case and an unreadable code both fall to index
    // 0, which stands for no selection.
    if (lblCodigo_ && parseCode(lblCodigo_->text(), &code))
        ListTexts::selectCode(Lista_, code);
    else
        Lista_->setSelectedIndex(0);
}

void RegisterWindow::btnLocalizar_Click() {
    // Localizar goes through Lista_ItemClick, so the row's code is parsed the same way a click
    // parses it.
    locateTyped([this](int i) { Lista_ItemClick(i); }, records_.locateColumn);
}

void RegisterWindow::Lista_ItemClick(int index) {
    qint64 code = 0;
    if (!parseCode(Lista_->text(index), &code)) return;  // outside the list
    records_.show(code);
}

void RegisterWindow::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    // Index 0 is no row, so nothing is handed back.
    if (i < 1) return;
    HandBack::pick(records_.kind, this, Lista_->text(i));
}

}  // namespace Registers
