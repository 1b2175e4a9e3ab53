/*
 * Gathers one client's service orders into a parts invoice and a services invoice and prints them.
 * An order number, typed or found through the search window, is read with its client. Its parts
 * rows and service rows are appended to two lists, and each list's total column is added into a
 * totals panel. The first order added fixes the client, and orders of any other client are
 * refused. The client panels are tied to fields of Invoices::Client by one table, which fills them
 * when an order is added and copies them back into the invoice when it prints. Printing takes the
 * next number for its invoice kind, and that number is recorded only after the operator confirms
 * the printout.
 */
#include "closing/frmNota.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/EscapeClose.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"
#include "platform/SystemPrinter.h"
#include "platform/WindowBuild.h"

VELUTRA_REGISTER_FORM(frmNota)

// The client's panels: each shows one field of the invoices' client block,
// and the prints read that field back from it.
struct frmNota::ClientPanel {
    // Pointer to the frmNota member holding this panel's label, reached through this->* so one
    // table serves every client panel.
    QLabel* frmNota::*label;
    const char* name;
    int width;
    // Pointer to the Client field shown in the panel; used in both directions: read in showClient,
    // written in invoice.
    QString Invoices::Client::*field;
};

// Built once on first call and shared by the constructor, showClient and invoice, so a new client
// field needs only one row here. lblCodCliente_ is kept out: it shows a formatted code and is not
// copied into the invoice.
std::span<const frmNota::ClientPanel> frmNota::clientPanels() {
    using C = Invoices::Client;
    static const ClientPanel panels[] = {
        {&frmNota::lblNome_, "lblNome", 280, &C::nome},
        {&frmNota::lblCPF_, "lblCPF", 140, &C::cpf},
        {&frmNota::lblEndereco_, "lblEndereco", 280, &C::endereco},
        {&frmNota::lblBairro_, "lblBairro", 140, &C::bairro},
        {&frmNota::lblCEP_, "lblCEP", 90, &C::cep},
        {&frmNota::lblCidade_, "lblCidade", 180, &C::cidade},
        {&frmNota::lblFone_, "lblFone", 120, &C::fone},
        {&frmNota::lblUF_, "lblUF", 40, &C::uf},
        {&frmNota::lblRG_, "lblRG", 140, &C::rg},
    };
    return panels;
}

frmNota::frmNota() {
    setObjectName(QStringLiteral("frmNota"));
    // Each caption gets the name Rotulos_N, numbered in the order caption is called, so moving a
    // caption call renames the ones after it.
    int rotulo = 0;
    const auto caption = [&](const QString& text) {
        auto* l = WindowBuild::label(this, QStringLiteral("Rotulos_%1").arg(rotulo++), text);
        return l;
    };

    txtOS_ = WindowBuild::lineEdit(this, QStringLiteral("txtOS"), 10);
    InstallKeyPressNumeric(txtOS_, false);
    txtOS_->setMinimumWidth(90);
    btnOSFind_ = WindowBuild::pushButton(this, QStringLiteral("btnOSFind"), QStringLiteral("..."),
                                         QStringLiteral("Localizar O.S."));
    btnItemAdd_ =
        WindowBuild::pushButton(this, QStringLiteral("btnItemAdd"), QStringLiteral("Adicionar"),
                                QStringLiteral("Adiciona a O.S. às notas"));
    btnItemRemove_ =
        WindowBuild::pushButton(this, QStringLiteral("btnItemRemove"), QStringLiteral("Remover"));
    // Nothing is taken off an invoice: closing the window starts it over.
    btnItemRemove_->setEnabled(false);
    lstOS_ = new ListView(this);
    lstOS_->setObjectName(QStringLiteral("lstOS"));
    lstPecas_ = new ListView(this);
    lstPecas_->setObjectName(QStringLiteral("lstPecas"));
    lstServicos_ = new ListView(this);
    lstServicos_->setObjectName(QStringLiteral("lstServicos"));
    // Rows keep the order they were added in; header clicks do not re-sort them.
    for (ListView* l : {lstOS_, lstPecas_, lstServicos_}) l->setSortOnHeaderClick(false);

    const auto panel = [&](const char* name, int width) {
        return WindowBuild::valuePanel(this, QString::fromLatin1(name), width);
    };
    lblCodCliente_ = panel("lblCodCliente", 60);
    // The client labels are created here through the table, before the grid below places lblNome_,
    // lblCPF_ and the rest.
    for (const ClientPanel& p : clientPanels()) this->*p.label = panel(p.name, p.width);
    lblTotalPecas_ = panel("lblTotalPecas", 100);
    lblTotalServicos_ = panel("lblTotalServicos", 100);
    for (QLabel* l : {lblTotalPecas_, lblTotalServicos_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The totals' text is their running sum: btnItemAdd_Click reads it back and adds each new
        // order's rows to it, so it must start at zero.
        l->setText(QStringLiteral("0,00"));
    }
    cboPrinter_ = new QComboBox(this);
    cboPrinter_->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter_->setMinimumWidth(220);
    Command1_ = WindowBuild::boldButton(this, QStringLiteral("Command1"),
                                        QStringLiteral("Imprimir Nota Peças"));
    Command2_ = WindowBuild::boldButton(this, QStringLiteral("Command2"),
                                        QStringLiteral("Imprimir Nota Serviços"));

    // ---- layout ----
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(caption(QStringLiteral("O.S.:")));
    orderRow->addWidget(txtOS_);
    orderRow->addWidget(btnOSFind_);
    orderRow->addWidget(btnItemAdd_);
    orderRow->addWidget(btnItemRemove_);
    orderRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(orderRow);
    left->addWidget(lstOS_, 1);

    auto* client = new QGridLayout;
    const auto put = [&](int r, int c, const QString& text, QWidget* w, int span = 1) {
        client->addWidget(caption(text), r, c);
        client->addWidget(w, r, c + 1, 1, span);
    };
    put(0, 0, QStringLiteral("Cliente:"), lblCodCliente_);
    put(0, 2, QStringLiteral("Nome Cliente:"), lblNome_, 3);
    put(1, 0, QStringLiteral("CPF/CNPJ:"), lblCPF_);
    put(1, 2, QStringLiteral("RG/Insc. Est.:"), lblRG_);
    put(2, 0, QStringLiteral("Endereço:"), lblEndereco_, 3);
    put(2, 4, QStringLiteral("Bairro:"), lblBairro_);
    put(3, 0, QStringLiteral("Cidade:"), lblCidade_);
    put(3, 2, QStringLiteral("UF:"), lblUF_);
    put(3, 4, QStringLiteral("CEP:"), lblCEP_);
    put(4, 0, QStringLiteral("Fone:"), lblFone_);
    client->setColumnStretch(3, 1);
    // The panels keep their height; the room left stays below them.
    client->setRowStretch(5, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(client, 3);

    auto* totals = new QHBoxLayout;
    totals->addWidget(caption(QStringLiteral("Valor Total Peças:")));
    totals->addWidget(lblTotalPecas_);
    totals->addSpacing(16);
    totals->addWidget(caption(QStringLiteral("Valor Total Serviços:")));
    totals->addWidget(lblTotalServicos_);
    totals->addStretch(1);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(caption(QStringLiteral("Selecione a Impressora:")));
    printRow->addWidget(cboPrinter_, 1);
    printRow->addWidget(Command1_);
    printRow->addWidget(Command2_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(caption(QStringLiteral("Relação de Peças:")));
    main->addWidget(lstPecas_, 2);
    main->addWidget(caption(QStringLiteral("Relação de Serviços:")));
    main->addWidget(lstServicos_, 1);
    main->addLayout(totals);
    main->addLayout(printRow);

    // Enter in the order field adds the order just as the Adicionar button does.
    connect(txtOS_, &QLineEdit::returnPressed, this, [this] { btnItemAdd_Click(); });
    connect(btnItemAdd_, &QPushButton::clicked, this, [this] { btnItemAdd_Click(); });
    connect(btnOSFind_, &QPushButton::clicked, this, [this] { btnOSFind_Click(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmNota::Form_Load() {
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Impressão de Notas]"));
    // No closing button of its own: Escape closes it, as its close box does.
    EscapeClose::install(this);
    CentreForm(this, 0);
    lstPecas_->clearColumns();
    lstPecas_->addColumn(QStringLiteral("Código"), 764);
    lstPecas_->addColumn(QStringLiteral("Descrição"), 3000);
    lstPecas_->addColumn(QStringLiteral("Class. Fiscal"), 500, Qt::AlignRight);
    lstPecas_->addColumn(QStringLiteral("Sit. Trib."), 254, Qt::AlignRight);
    lstPecas_->addColumn(QStringLiteral("Unidade"), 1200, Qt::AlignRight);
    lstPecas_->addColumn(QStringLiteral("Quantidade"), 1200, Qt::AlignRight);
    lstPecas_->addColumn(QStringLiteral("V. Unit."), 1244, Qt::AlignRight);
    lstPecas_->addColumn(QStringLiteral("V. Total"), 1184, Qt::AlignRight);
    lstPecas_->addColumn(QStringLiteral("Alíquota ICMS"), 500, Qt::AlignRight);
    lstServicos_->clearColumns();
    lstServicos_->addColumn(QStringLiteral("Quantidade"), 884);
    lstServicos_->addColumn(QStringLiteral("Unidade"), 1200, Qt::AlignRight);
    lstServicos_->addColumn(QStringLiteral("Especificação"), 4575);
    lstServicos_->addColumn(QStringLiteral("V. Unit."), 1244, Qt::AlignRight);
    lstServicos_->addColumn(QStringLiteral("V. Total"), 1184, Qt::AlignRight);
    lstOS_->clearColumns();
    lstOS_->addColumn(QStringLiteral("Cód OS."), 764);
    lstOS_->addColumn(QStringLiteral("Placa"), 1184, Qt::AlignHCenter);
    // "Class. Fiscal", "Sit. Trib.", "Alíquota ICMS" and "Quantidade" were cut.
    for (ListView* l : {lstPecas_, lstServicos_, lstOS_}) WindowBuild::fitHeaders(l);

    // The installed printers; the one current now is where printing goes
    // back to after each invoice.
    cboPrinter_->clear();
    // findText gives -1 when the current printer is not in the list, and then no entry is
    // selected.
    cboPrinter_->addItems(PrinterInfo::installedPrinters());
    impressora_ = PrinterInfo::currentPrinter();
    cboPrinter_->setCurrentIndex(cboPrinter_->findText(impressora_));
}

// Shows the warning, then selects the order field's text so the operator can type the next number
// over it.
void frmNota::refuse(const QString& message) {
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(txtOS_);
}

// Fills the panels through the table; the client's number is shown as PtBr::code formats it.
void frmNota::showClient(const Invoices::Client& c) {
    for (const ClientPanel& p : clientPanels()) (this->*p.label)->setText(c.*p.field);
    lblCodCliente_->setText(PtBr::code(c.codigo));
}

// Checks run in a fixed order: number, duplicate, order found, same client, client found, rows
// present. Only after all of them pass are the panels, lists and totals touched, so a refused
// order leaves the window as it was.
void frmNota::btnItemAdd_Click() {
    const QString typed = txtOS_->text().trimmed();
    if (typed.isEmpty()) return;
    // Only digits can be typed; a pasted text that is not an order number
    // finds no order.
    bool ok = false;
    // Fails on text that is not a whole number or is too large, and both go to the same refusal as
    // an unknown order.
    const qint64 codigo = typed.toLongLong(&ok);
    if (!ok || codigo <= 0) {
        refuse(QStringLiteral("Código da O.S. Não Localizado"));
        return;
    }
    const QString code = PtBr::code(codigo);
    // Rows are numbered from 1. The typed number is compared after PtBr::code formatting, so
    // typing 0042 after 42 finds the order already listed.
    for (int i = 1; i <= lstOS_->count(); ++i) {
        if (lstOS_->text(i) == code) {
            refuse(QStringLiteral("O.S. Já adicionada"));
            return;
        }
    }
    const auto order = Invoices::readOrder(BancoDados(), codigo);
    if (!order) {
        refuse(QStringLiteral("Código da O.S. Não Localizado"));
        return;
    }
    // The client panel is empty until the first order is added; then the parse fails, bound stays
    // false and any client is accepted. After that, the code shown there is read back and must
    // equal the new order's client.
    bool bound = false;
    const qint64 boundClient = lblCodCliente_->text().toLongLong(&bound);
    if (bound && boundClient != order->codCliente) {
        refuse(QStringLiteral("Você só pode adicionar O.S. do cliente: ") + lblNome_->text());
        return;
    }
    const auto client = Invoices::readClient(BancoDados(), order->codCliente);
    // Unlike refuse, this leaves focus where it was.
    if (!client) {
        MsgBox(QStringLiteral("Cliente Não Localizado"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // An order that gives neither invoice a row would only stand in the
    // list: it is not added.
    if (order->pecas.isEmpty() && order->servicos.isEmpty()) {
        refuse(QStringLiteral("A O.S. ") + code +
               QStringLiteral(" não tem peças nem serviços para as notas"));
        return;
    }
    showClient(*client);
    // Sums in cents. It starts from the panel's current total, adds each appended row's total
    // column, and writes the result back with two decimals. For example, 10,00 shown plus rows of
    // 5,50 and 4,50 gives 20,00.
    const auto append = [](ListView* list, QLabel* total, const QVector<QStringList>& rows,
                           int totalColumn) {
        qint64 cents = Items::readCents(total->text());
        for (const QStringList& r : rows) {
            list->addRow(r);
            cents += Items::readCents(r.value(totalColumn));
        }
        total->setText(PtBr::formatUnits(cents, 2));
    };
    // Column 7 of the parts list and column 4 of the services list are their V. Total columns, as
    // set in Form_Load.
    append(lstPecas_, lblTotalPecas_, order->pecas, 7);
    append(lstServicos_, lblTotalServicos_, order->servicos, 4);
    // The order list gets the formatted code, so later duplicate checks compare like with like.
    lstOS_->addRow({code, order->placa});
    txtOS_->clear();
    FocusSelectAll(txtOS_);
}

void frmNota::btnOSFind_Click() {
    // The shared opening mode is set before the search window is shown.
    ModoAbertura = ModoBuscaOSNota;
    Forms::show(QStringLiteral("frmOSConsulta"));
}

// The client block is copied from the panels as shown, so what is printed is what the window
// displays. The orders list and the total's text go into the invoice unchanged.
Invoices::Invoice frmNota::invoice(ListView* rows, QLabel* total) const {
    Invoices::Invoice inv;
    for (const ClientPanel& p : clientPanels()) inv.client.*p.field = (this->*p.label)->text();
    for (int i = 1; i <= rows->count(); ++i) inv.rows.push_back(rows->row(i));
    for (int i = 1; i <= lstOS_->count(); ++i) inv.orders.push_back(lstOS_->row(i));
    inv.total = total->text();
    return inv;
}

void frmNota::printInvoice(bool parts) {
    ListView* rows = parts ? lstPecas_ : lstServicos_;
    const int limit = parts ? Invoices::MaxPartsRows : Invoices::MaxServiceRows;
    // With too many rows nothing is printed and no number is taken.
    if (rows->count() > limit) {
        MsgBox(parts ? QStringLiteral("Número máximo de itens na nota de peças permitido é 23")
                     : QStringLiteral("Número máximo de itens na nota de serviços permitido é 39"),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The printer chosen by name; an unknown name prints on the current
    // printer. The program's current printer is never changed, so the next
    // printout of another window goes where it went before.
    const QString chosen = cboPrinter_->currentText();
    const QString printer = PrinterInfo::isInstalled(chosen) ? chosen : QString();
    const QString key = parts ? Invoices::KeyParts : Invoices::KeyServices;
    // The number is only read here; it is recorded by confirmPrinted below. If the job fails or
    // the operator answers No, the next invoice of this kind gets the same number.
    const QString number = Invoices::nextNumber(key);
    const Invoices::Invoice inv = invoice(rows, parts ? lblTotalPecas_ : lblTotalServicos_);
    const std::shared_ptr<PrintSurface> out = SystemPrinter::open(printer);
    if (parts)
        Invoices::printParts(*out, inv, number, QDateTime::currentDateTime());
    else
        Invoices::printServices(*out, inv, number, QDateTime::currentDateTime());
    // A job that never started (the operator was told why) printed no form.
    if (out->failed()) return;
    if (MsgBox(QStringLiteral("A Impressão foi concluída com sucesso"), MsgButtons::YesNo,
               MsgIcon::Question) != MsgResult::Yes)
        return;
    // Confirming records the number, so the next invoice of this kind takes the following one. If
    // it cannot be recorded, the operator is told that the number will repeat.
    if (!Invoices::confirmPrinted(key))
        MsgBox(QStringLiteral("Não foi possível gravar o número da nota no arquivo config.ini. "
                              "A próxima nota sairá com o mesmo número ") +
                   number + QStringLiteral("."),
               MsgButtons::OK, MsgIcon::Exclamation);
}

void frmNota::Command1_Click() { printInvoice(true); }

void frmNota::Command2_Click() { printInvoice(false); }
