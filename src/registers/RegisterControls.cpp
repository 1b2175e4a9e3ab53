/*
 * Creates the list, search and record controls that a register window inherits, then runs the
 * search steps and code checks its handlers share. buildSearchRow and buildRecordButtons fill the
 * protected widget pointers, which recordButtonRow, connectHandlers and the steps below all read,
 * so both builders must run first. searchTyped and locateTyped work from the typed text and the
 * chosen field or column. codeOnShow and storedCodeOnShow read the shown record's code from a
 * label and, in a message box, say why there is none.
 */
#include "registers/RegisterControls.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "registers/RegisterCommon.h"

namespace Registers {

void RegisterControls::buildSearchRow(QWidget* window, const QStringList& fields,
                                      const QString& localizarTip) {
    Lista_ = new ListView(window);
    Lista_->setObjectName(QStringLiteral("Lista"));
    QFont f = Form::houseFont();
    // Only this copy of the house font changes, so the other controls keep their size.
    f.setPointSizeF(9);
    Lista_->setFont(f);
    // The window is passed as each widget's parent, so it owns them; the members only point at
    // them.
    txtTexto_ = new QLineEdit(window);
    txtTexto_->setObjectName(QStringLiteral("txtTexto"));
    cboPesquisa_ = new QComboBox(window);
    cboPesquisa_->setObjectName(QStringLiteral("cboPesquisa"));
    // The combo's index is the field number that searchTyped hands to rowsFor, so `fields` must
    // list the fields in the positions the search statement expects.
    cboPesquisa_->addItems(fields);
    cboPesquisa_->setToolTip(
        QStringLiteral("Selecione o tipo de Campo que você deseja fazer uma pesquisa"));
    const SearchButtons finders = searchButtons(window, localizarTip);
    btnPesquisar_ = finders.pesquisar;
    btnLocalizar_ = finders.localizar;
    btnTodos_ = finders.todos;
}

void RegisterControls::buildRecordButtons(QWidget* window, const QString& incluirTip,
                                          const QString& cancelarTip, const QString& excluirTip) {
    const RecordButtons record = recordButtons(window, incluirTip, cancelarTip, excluirTip);
    btnIncluir_ = record.incluir;
    btnCancelar_ = record.cancelar;
    btnExcluir_ = record.excluir;
    btnAlterar_ = record.alterar;
    btnVoltar_ = record.voltar;
}

QHBoxLayout* RegisterControls::recordButtonRow() const {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : {btnIncluir_, btnCancelar_, btnExcluir_, btnAlterar_, btnVoltar_})
        row->addWidget(b);
    return row;
}

void RegisterControls::searchTyped(
    const std::function<TextTable(int field, const QString& text, bool* ok)>& rowsFor) {
    // The list empties before the empty-text test, so Pesquisar with no text leaves the list empty
    // rather than unchanged.
    Lista_->clear();
    const QString text = txtTexto_->text();
    if (text.isEmpty()) return;
    // ok starts false, so a rowsFor that never sets it counts as text that does not suit the
    // field.
    bool ok = false;
    TextTable rows = rowsFor(cboPesquisa_->currentIndex(), text, &ok);
    showSearchRows(Lista_, txtTexto_, ok, std::move(rows));
}

void RegisterControls::locateTyped(const std::function<void(int index)>& show, int column) {
    if (FindInList(Lista_, txtTexto_->text(), column, true, true) < 0) return;  // empty text
    const int i = Lista_->selectedIndex();
    // As in Lista_DblClick, index 0 is never acted on; only rows from 1 up reach `show`.
    if (i > 0) show(i);
}

bool RegisterControls::codeOnShow(const QLabel* lblCodigo, qint64* code) const {
    if (!parseCode(lblCodigo->text(), code)) {
        MsgBox(QStringLiteral("Código Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        Lista_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool RegisterControls::storedCodeOnShow(const QLabel* lblCodigo,
                                        bool (*exists)(Database& db, qint64 code),
                                        qint64* code) const {
    if (!codeOnShow(lblCodigo, code)) return false;
    // Unlike codeOnShow's refusal, this one leaves the focus where it was.
    if (!exists(BancoDados(), *code)) {
        MsgBox(QStringLiteral("Código não localizado"), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace Registers
