/*
 * Resolves where a register's picked or new record code goes, and delivers it. target searches a
 * fixed table by register, action and the current ModoAbertura. handOver writes the code through
 * deliver and, for entries that ask for it, puts ModoAbertura back to ModoNormal. Part entries
 * without a window name go to the window last set by setPartsAsker. pickClientAccount skips the
 * table and writes three labels of the credit-account window instead of a line edit.
 */
#include "registers/HandBack.h"

#include <QLabel>
#include <QLineEdit>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Form.h"
#include "platform/Forms.h"

namespace HandBack {

namespace {

// A function-local static, so the name is ready on first use and shared by setPartsAsker,
// partsAsker and handOver.
QString& asker() {
    static QString name = QStringLiteral("frmOSAbre");
    return name;
}

struct Entry {
    Register reg;
    Action action;
    int mode;
    Target target;
};

// Every hand-back of the registers, by register, action and mode.
const std::vector<Entry>& entries() {
    // target scans these entries first to last and returns the first match, so a repeated
    // register, action and mode would hide any later entry. The third and fourth values of a
    // Target are resetMode and focus.
    static const std::vector<Entry> table = {
        // Clients
        {Register::Clientes,
         Action::Pick,
         ModoBuscaClienteVeiculo,
         {QStringLiteral("frmCadaVeiculos"), QStringLiteral("txtCodCliente")}},
        {Register::Clientes,
         Action::Pick,
         ModoBuscaClienteOrca,
         {QStringLiteral("frmOSOrcaNovo"), QStringLiteral("txtCodCliente")}},
        {Register::Clientes,
         Action::Pick,
         ModoBuscaClienteFast,
         {QStringLiteral("frmCadaFast"), QStringLiteral("txtCodCliente")}},
        {Register::Clientes,
         Action::Pick,
         ModoBuscaClientePagto,
         {QStringLiteral("frmOSFormaPagto"), QStringLiteral("txtCodCliente")}},
        {Register::Clientes,
         Action::Insert,
         ModoNovoClienteVeiculo,
         {QStringLiteral("frmCadaVeiculos"), QStringLiteral("txtCodCliente")}},
        // A vehicle being added for an order asks for its owner without
        // changing the mode: the new client still goes to the vehicle register.
        {Register::Clientes,
         Action::Insert,
         ModoNovoVeiculoOS,
         {QStringLiteral("frmCadaVeiculos"), QStringLiteral("txtCodCliente")}},
        {Register::Clientes,
         Action::Insert,
         ModoNovoClienteOrca,
         {QStringLiteral("frmOSOrcaNovo"), QStringLiteral("txtCodCliente")}},
        // Vehicles
        {Register::Veiculos,
         Action::Pick,
         ModoBuscaVeiculoOS,
         {QStringLiteral("frmOSAbre"), QStringLiteral("txtCodVeiculo")}},
        {Register::Veiculos,
         Action::Insert,
         ModoNovoVeiculoOS,
         {QStringLiteral("frmOSAbre"), QStringLiteral("txtCodVeiculo")}},
        // Parts and services: every hand-back ends the lookup mode.
        {Register::Pecas,
         Action::Pick,
         ModoBuscaPecaOS,
         {QString(), QStringLiteral("txtCodPeca"), true}},
        {Register::Pecas,
         Action::Insert,
         ModoNovaPecaOS,
         {QString(), QStringLiteral("txtCodPeca"), true}},
        {Register::Pecas,
         Action::Pick,
         ModoBuscaPecaEntrada,
         {QStringLiteral("frmMoviEntradaPeca"), QStringLiteral("txtCodPeca"), true}},
        {Register::Pecas,
         Action::Insert,
         ModoNovaPecaEntrada,
         {QStringLiteral("frmMoviEntradaPeca"), QStringLiteral("txtCodPeca"), true}},
        {Register::Pecas,
         Action::Pick,
         ModoEstoquePeca,
         {QStringLiteral("frmMoviEstoque"), QStringLiteral("txtCodPeca"), true}},
        // Suppliers
        {Register::Fornecedores,
         Action::Pick,
         ModoBuscaFornecedorEntrada,
         {QStringLiteral("frmMoviEntradaPeca"), QStringLiteral("txtCodFornecedor"), true}},
        {Register::Fornecedores,
         Action::Pick,
         ModoRelaNotasFornecedor,
         {QStringLiteral("frmRelaSelecaoNotasEntradas"), QStringLiteral("txtCodForn")}},
        {Register::Fornecedores,
         Action::Pick,
         ModoConsultaNotasFornecedor,
         {QStringLiteral("frmRelaSelecaoNotasEntradas"), QStringLiteral("txtCodForn")}},
        // The entry note resolves a new supplier when its field is next left;
        // the field does not take the focus.
        {Register::Fornecedores,
         Action::Insert,
         ModoNovoFornecedorEntrada,
         {QStringLiteral("frmMoviEntradaPeca"), QStringLiteral("txtCodFornecedor"), false, false}},
    };
    return table;
}

bool handOver(Register reg, Action action, Form* source, const QString& text) {
    // An unlisted mode gives nullopt, and false tells the caller to keep the register open.
    const std::optional<Target> t = target(reg, action, ModoAbertura);
    if (!t) return false;
    // Example: a part picked under ModoBuscaPecaOS has an empty form, so it goes to txtCodPeca of
    // the window setPartsAsker last named, frmOSAbre at start.
    const QString form = t->form.isEmpty() ? asker() : t->form;
    if (!deliver(source, form, t->field, text, t->focus)) return false;
    // The mode is reset only after a successful delivery; after a failure it stays in force, so
    // the next pick is routed the same way.
    if (t->resetMode) ModoAbertura = ModoNormal;
    return true;
}

void closeSource(Form* source) {
    // Nothing happens for a null source or one whose close is already under way.
    if (source && !source->isClosing()) source->unload();
}

}  // namespace

std::optional<Target> target(Register reg, Action action, int mode) {
    for (const Entry& e : entries())
        if (e.reg == reg && e.action == action && e.mode == mode) return e.target;
    return std::nullopt;
}

void setPartsAsker(const QString& formName) { asker() = formName; }
QString partsAsker() { return asker(); }

bool pick(Register reg, Form* source, const QString& rowText) {
    if (rowText.isEmpty()) return false;  // no row selected: nothing to hand
    return handOver(reg, Action::Pick, source, rowText);
}

bool insert(Register reg, Form* source, qint64 newCode) {
    return handOver(reg, Action::Insert, source, insertText(newCode));
}

bool deliver(Form* source, const QString& form, const QString& field, const QString& text,
             bool focus) {
    // Both checks come before any write, so a failure changes nothing and leaves the source open.
    if (!Forms::isRegistered(form)) return false;
    auto* box = Forms::control<QLineEdit>(form, field);
    if (!box) return false;
    box->setText(text);
    // The source closes before the receiver is shown, in the same order that pickClientAccount
    // uses.
    closeSource(source);
    Form* receiver = Forms::find(form);
    // When find returns no window, nothing is shown, but the call still reports success because
    // the text was written.
    if (receiver) Forms::show(receiver);
    // With focus false, as in the new-supplier entry, the field's text is neither selected nor
    // focused.
    if (focus) FocusSelectAll(box);
    return true;
}

bool pickClientAccount(Form* source, const QString& code, const QString& fone,
                       const QString& nome) {
    const QString form = QStringLiteral("frmMoviFiadosConta");
    // An empty code hands nothing back and leaves the register open.
    if (code.isEmpty() || !Forms::isRegistered(form)) return false;
    Form* receiver = Forms::get(form);
    if (!receiver) return false;
    const auto write = [receiver](const QString& name, const QString& text) {
        // Through the trigger label's own setText, so its change handler runs.
        if (auto* cl = receiver->findChild<ChangeLabel*>(name))
            cl->setText(text);
        else if (auto* l = receiver->findChild<QLabel*>(name))
            l->setText(text);
    };
    // The code label is written first, and its change handler runs at this write.
    write(QStringLiteral("lblCodigo"), code);
    write(QStringLiteral("lblFone"), fone);
    write(QStringLiteral("lblNome"), nome);
    // The register goes first, so that its closing does not take the
    // activation back from the window that now has the focus.
    closeSource(source);
    Forms::show(receiver);
    FocusSelectAll(receiver->findChild<QWidget*>(QStringLiteral("txtData")));
    return true;
}

}  // namespace HandBack
