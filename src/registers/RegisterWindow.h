#pragma once
// A register window whose list sits beside its record (clients, vehicles,
// suppliers, parts). The list and search handlers that do the same in each of
// them are written once here, over the rows and the record the window names
// in its Records; a window whose Pesquisar, Localizar or pick says or does
// something of its own overrides that handler. Each window keeps its fields,
// its record buttons (Incluir, Alterar, Excluir, Limpar Campos) and its load.
//
//     frmCadaFornecedor::frmCadaFornecedor()
//         : RegisterWindow(queryRecords(HandBack::Register::Fornecedores,
//                                       Suppliers::searchQuery, Suppliers::allQuery,
//                                       Suppliers::listRows, [this](qint64 c) { ... })) {
//         buildSearchRow(...); buildRecordButtons(...); ...; connectHandlers(this);
#include <QList>
#include <functional>

#include "platform/Form.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"
#include "registers/RegisterControls.h"

class Database;

namespace Registers {

class RegisterWindow : public Form, protected RegisterControls {
    Q_OBJECT
  public:
    // Voltar: closes the register.
    void btnVoltar_Click();
    // Todos Registros: every record into the list (its sort kept).
    void btnTodos_Click();
    // Pesquisar: the records the typed text finds in the chosen field.
    virtual void btnPesquisar_Click();
    // Localizar: the first row whose name begins with the typed text, shown.
    virtual void btnLocalizar_Click();
    // A click on a row shows its record.
    void Lista_ItemClick(int index);
    // A double-click (or Enter) on a row hands its code back to the window
    // that asked for it, by the opening mode.
    virtual void Lista_DblClick();

  protected:
    // What the window lists and shows.
    struct Records {
        HandBack::Register kind;  // whose pick a double-click hands back
        std::function<TextTable()> all;
        // The rows `text` finds in search field `field`; false in *ok when the
        // text does not suit that field (or the read failed). Unused by a
        // window with a Pesquisar of its own.
        std::function<TextTable(int field, const QString& text, bool* ok)> found;
        // Loads record `code` into the detail fields (nothing when it is gone).
        std::function<void(qint64 code)> show;
        // The list column Localizar looks in (1 is the code; 2 the name).
        int locateColumn = 2;
    };
    explicit RegisterWindow(Records records);

    // Excluir of a record that other records may still name: the code on
    // show, the question, then `remove`; `inUse` is said when the record is
    // still named, `failed` followed by the database's reason when the
    // deletion failed, and the list is filled again when it went.
    void removeOnShow(const QLabel* lblCodigo, DeleteResult (*remove)(Database& db, qint64 code),
                      const QString& inUse, const QString& failed);

    // The label that shows the code of the record on show. The list draws
    // that record's row selected, or none: after every fill (Todos Registros,
    // Pesquisar, the refill after a save or a deletion) and every clearing of
    // the fields (`selectRowOnShow`), so a key or a pick never acts on a row
    // the fields do not show.
    void setCodeLabel(const QLabel* lblCodigo) { lblCodigo_ = lblCodigo; }
    // Selects the row of the record on show and scrolls it into view; none
    // when the fields show no record or the list does not hold it (the first
    // arrow key then selects the first row and shows it). Each window's
    // clearing of its fields ends with it.
    void selectRowOnShow();

    // The keys of a register: Tab and Enter walk `order` (Enter passing the
    // option and picture buttons), a clicked button takes the focus, and
    // Escape presses Voltar.
    void setUpKeys(const QList<QWidget*>& order);

    // The Records of a data unit that words its list statements as Queries.
    static Records queryRecords(HandBack::Register kind,
                                std::optional<Query> (*searchQuery)(int field, const QString& text),
                                Query (*allQuery)(),
                                TextTable (*listRows)(Database& db, const Query& q, bool* ok),
                                std::function<void(qint64 code)> show);

  private:
    Records records_;
    const QLabel* lblCodigo_ = nullptr;
};

}  // namespace Registers
