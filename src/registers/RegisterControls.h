#pragma once
// The controls of a register whose list sits beside its record: the list with
// its search row (the text, the field searched, Pesquisar, Localizar and Todos
// Registros) and the record buttons (Incluir, Limpar Campos, Excluir, Alterar,
// Voltar), built, wired and used the same way. A register window inherits
// them next to Form, keeps its own fields, layout and handlers, and calls the
// shared steps from those handlers:
//
//     class frmCadaFornecedor : public Form, private Registers::RegisterControls
//     ...
//     buildSearchRow(this, Suppliers::searchFields(), localizarTip);
//     buildRecordButtons(this, incluirTip, cancelarTip, excluirTip);
//     ...
//     connectHandlers(this);  // btnIncluir_Click ... Lista_DblClick of the window
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Controls.h"
#include "platform/ListView.h"
#include "platform/TextTable.h"

class Database;
class QHBoxLayout;
class QWidget;

namespace Registers {

class RegisterControls {
  protected:
    // The list (objectName "Lista", the house font at 9 points), the text to
    // search (txtTexto), the field to search in (cboPesquisa with `fields`)
    // and the search buttons; the Localizar tip names the column it looks in.
    void buildSearchRow(QWidget* window, const QStringList& fields, const QString& localizarTip);
    // The record buttons; each window words the first three tips its own way.
    void buildRecordButtons(QWidget* window, const QString& incluirTip, const QString& cancelarTip,
                            const QString& excluirTip);
    // The record buttons in a row, flush right.
    QHBoxLayout* recordButtonRow() const;

    // Connects the buttons and the list to the window's handlers of the same
    // names.
    template <class Window>
    void connectHandlers(Window* w) {
        const auto click = [w](QPushButton* b, void (Window::*handler)()) {
            QObject::connect(b, &QPushButton::clicked, w, [w, handler] { (w->*handler)(); });
        };
        click(btnIncluir_, &Window::btnIncluir_Click);
        click(btnAlterar_, &Window::btnAlterar_Click);
        click(btnExcluir_, &Window::btnExcluir_Click);
        click(btnCancelar_, &Window::btnCancelar_Click);
        click(btnVoltar_, &Window::btnVoltar_Click);
        click(btnPesquisar_, &Window::btnPesquisar_Click);
        click(btnLocalizar_, &Window::btnLocalizar_Click);
        click(btnTodos_, &Window::btnTodos_Click);
        QObject::connect(Lista_, &ListView::itemClicked, w, [w](int i) { w->Lista_ItemClick(i); });
        QObject::connect(Lista_, &ListView::itemActivated, w, [w](int) { w->Lista_DblClick(); });
    }

    // Pesquisar: the list empties; an empty text searches nothing; otherwise
    // `rowsFor` gives the rows the typed text finds in the chosen field
    // (cboPesquisa's index), false in `ok` when the text does not suit that
    // field, which then says so.
    void searchTyped(
        const std::function<TextTable(int field, const QString& text, bool* ok)>& rowsFor);
    // Localizar: selects the first row whose text in `column` (2: the name)
    // begins with the typed text and shows that record with `show`.
    void locateTyped(const std::function<void(int index)>& show, int column = 2);
    // The code of the record on show (`lblCodigo`); false, after saying "Código
    // Inválido" and giving the list the focus, when there is none.
    bool codeOnShow(const QLabel* lblCodigo, qint64* code) const;
    // The code on show of a record still stored, for an alteration: false
    // after codeOnShow's message, or after "Código não localizado" when
    // `exists` no longer finds the record.
    bool storedCodeOnShow(const QLabel* lblCodigo, bool (*exists)(Database& db, qint64 code),
                          qint64* code) const;

    ListView* Lista_ = nullptr;
    QLineEdit* txtTexto_ = nullptr;
    QComboBox* cboPesquisa_ = nullptr;
    QPushButton* btnPesquisar_ = nullptr;
    QPushButton* btnLocalizar_ = nullptr;
    QPushButton* btnTodos_ = nullptr;
    QPushButton* btnIncluir_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QPushButton* btnExcluir_ = nullptr;
    QPushButton* btnAlterar_ = nullptr;
    QPushButton* btnVoltar_ = nullptr;
};

}  // namespace Registers
