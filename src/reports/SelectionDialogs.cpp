/*
 * Selection dialogs that gather a report's period and options before the report window opens.
 * ReportSelectionDialog builds a framed grid with a fill button and a back button. Each subclass
 * constructor adds its rows through addPeriod, addChoice and addRow, which take the next grid row
 * in call order, and then calls finish. The base fill handler stores the dialog's mode in
 * ModoAbertura before it shows frmRelatorio. frmRelaSelecaoPecas has its own handler that fills
 * the report window directly with the chosen dates and type.
 */
#include "reports/SelectionDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "common/ReportOutput.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "reports/frmRelatorio.h"

VELUTRA_REGISTER_FORM(frmRelaSelecaoOS)
VELUTRA_REGISTER_FORM(frmRelaSelecaoContasPR)
VELUTRA_REGISTER_FORM(frmRelaSelecaoCheques)
VELUTRA_REGISTER_FORM(frmRelaSelecaoPecas)

ReportSelectionDialog::ReportSelectionDialog(qint16 mode, const QString& caption,
                                             const QString& frame)
    : mode_(mode), caption_(caption) {
    auto* box = new QGroupBox(frame, this);
    box->setObjectName(QStringLiteral("Frame1"));
    box->setFont(WindowBuild::houseFont(true));
    // Every added row goes into this grid at row_, which each add method advances.
    grid_ = new QGridLayout(box);
    btnPreenche_ = WindowBuild::iconButton(this, QStringLiteral("btnPreenche"),
                                           QStyle::SP_DialogApplyButton);
    btnPreenche_->setToolTip(QStringLiteral("Clique aqui para exibir o relatório"));
    btnVoltar_ = WindowBuild::iconButton(this, QStringLiteral("btnVoltar"), QStyle::SP_ArrowBack);
    btnVoltar_->setToolTip(QStringLiteral("Clique aqui para Voltar à Tela Inicial"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPreenche_);
    buttons->addWidget(btnVoltar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    setCancelButton(btnVoltar_);
    connect(btnPreenche_, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(btnVoltar_, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
}

// The combo is read-only and opens on items[index], so an index of 2 preselects the third item.
// Its label goes in column 0 and the combo in column 1, on the same grid row.
QComboBox* ReportSelectionDialog::addChoice(const QString& name, const QString& label,
                                            const QStringList& items, int index) {
    auto* combo = new QComboBox(this);
    // The object name is how the dialog looks the combo up later, as frmRelaSelecaoPecas does with
    // findChild("cboTipo").
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->addItems(items);
    combo->setCurrentIndex(index);
    grid_->addWidget(WindowBuild::label(this, QStringLiteral("Rotulos"), label), row_, 0);
    grid_->addWidget(combo, row_++, 1);
    return combo;
}

// Takes two grid rows, start above end, with each picker opening on the date passed in.
void ReportSelectionDialog::addPeriod(const QDate& first, const QDate& last) {
    txtDataInicio_ = WindowBuild::datePicker(this, QStringLiteral("txtDataInicio"),
                                             QStringLiteral("Selecione a Data de Início de Registros"));
    txtDataFim_ = WindowBuild::datePicker(this, QStringLiteral("txtDataFim"),
                                          QStringLiteral("Selecione a data Final de Registros"));
    txtDataInicio_->setDate(first);
    txtDataFim_->setDate(last);
    grid_->addWidget(WindowBuild::label(this, QStringLiteral("Rotulos"), QStringLiteral("Período de:")),
                     row_, 0);
    grid_->addWidget(txtDataInicio_, row_++, 1);
    grid_->addWidget(WindowBuild::label(this, QStringLiteral("Rotulos"), QStringLiteral("Até:")),
                     row_, 0);
    grid_->addWidget(txtDataFim_, row_++, 1);
}

// A widget added this way spans both grid columns, like the name check box in the accounts dialog.
void ReportSelectionDialog::addRow(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }

// Called at the end of each constructor, after every row exists. Column 1 stretches so the
// controls widen with the dialog; the width is 420 and the height comes from the finished layout's
// size hint.
void ReportSelectionDialog::finish() {
    grid_->setColumnStretch(1, 1);
    KeyRule::install(this);
    resize(420, sizeHint().height());
}

// The mode is stored before the report window is shown.
void ReportSelectionDialog::btnPreenche_Click() {
    ModoAbertura = mode_;
    Forms::show(QStringLiteral("frmRelatorio"));
}

void ReportSelectionDialog::btnVoltar_Click() { unload(); }

// ---- the three dialogs ----------------------------------------------------------------

frmRelaSelecaoOS::frmRelaSelecaoOS()
    : ReportSelectionDialog(ModoRelaOS, QStringLiteral(" - [Relatório de Ordens de Serviços]"),
                            QStringLiteral("Ordens de Serviços:")) {
    const QDate today = QDate::currentDate();
    addPeriod(today.addMonths(-1), today);
    addChoice(QStringLiteral("cboPago"), QStringLiteral("Situação:"),
              {QStringLiteral("Pagos"), QStringLiteral("Não Pagos"), QStringLiteral("Todos")}, 2);
    finish();
}

// Each dialog's Form_Load centres it and builds its title from NomeEmpresa followed by
// formCaption().
void frmRelaSelecaoOS::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + formCaption());
}

frmRelaSelecaoContasPR::frmRelaSelecaoContasPR()
    : ReportSelectionDialog(ModoRelaContas,
                            QStringLiteral(" - [Relatório de Contas a Pagar/Receber]"),
                            QStringLiteral("Contas a Pagar / Receber:")) {
    // Defaults to payables, all accounts, ordered by due date (index 1). The period goes in last,
    // so it sits below the check box, defaulting to 15 days before and after today.
    addChoice(QStringLiteral("cboContas"), QStringLiteral("Contas:"),
              {QStringLiteral("Pagar"), QStringLiteral("Receber")}, 0);
    addChoice(QStringLiteral("cboExibir"), QStringLiteral("Exibir:"),
              {QStringLiteral("Contas Pagas/Recebidas"), QStringLiteral("Contas Não Pagas/Recebidas"),
               QStringLiteral("Todas as Contas")},
              2);
    addChoice(QStringLiteral("cboOrdem"), QStringLiteral("Ordenar por:"),
              {QStringLiteral("Data Cadastro"), QStringLiteral("Data Vencimento"),
               QStringLiteral("Valor"), QStringLiteral("Pago")},
              1);
    auto* name = new QCheckBox(QStringLiteral("Trocar Cód. Cheque por Nome do Cliente"), this);
    name->setObjectName(QStringLiteral("chkNome"));
    addRow(name);
    const QDate today = QDate::currentDate();
    addPeriod(today.addDays(-15), today.addDays(15));
    finish();
}

void frmRelaSelecaoContasPR::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + formCaption());
}

// The frame has no caption. The period defaults to one month before and one month after today.
frmRelaSelecaoCheques::frmRelaSelecaoCheques()
    : ReportSelectionDialog(ModoRelaCheques, QStringLiteral(" - [Relatório de Cheques]"),
                            QString()) {
    const QDate today = QDate::currentDate();
    addPeriod(today.addMonths(-1), today.addMonths(1));
    addChoice(QStringLiteral("cboPago"), QStringLiteral("Situação:"),
              {QStringLiteral("Cheques Compensados"), QStringLiteral("Cheques Não Compensados"),
               QStringLiteral("Todos os Cheques")},
              2);
    finish();
}

void frmRelaSelecaoCheques::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + formCaption());
}

frmRelaSelecaoPecas::frmRelaSelecaoPecas()
    : ReportSelectionDialog(ModoRelaPecasVendidas,
                            QStringLiteral(" - [Relatório de Peças e Serviços]"),
                            QStringLiteral("Ordens de Serviços:")) {
    const QDate today = QDate::currentDate();
    addPeriod(today.addMonths(-1), today);
    // Defaults to all kinds, index 0.
    addChoice(QStringLiteral("cboTipo"), QStringLiteral("Tipo:"),
              {QStringLiteral("Todos"), QStringLiteral("Peças"), QStringLiteral("Serviços")}, 0);
    finish();
}

void frmRelaSelecaoPecas::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + formCaption());
}

void frmRelaSelecaoPecas::btnPreenche_Click() {
    // A report window open on another report is closed first: its print
    // would otherwise run that report's procedure on this list.
    if (auto* open = Forms::find<frmRelatorio>(); open && open->reportMode() != ModoRelaPecasVendidas)
        if (!open->unload()) return;
    ModoAbertura = ModoRelaPecasVendidas;
    // If no report window is available, the dialog stays open.
    auto* report = Forms::get<frmRelatorio>();
    if (!report) return;
    // Both dates are passed as PtBr date text, and the type as the combo's visible text, such as
    // "Peças".
    report->RelaPecasVendidas(DestinoLista, PtBr::date(txtDataInicio_->date()),
                              PtBr::date(txtDataFim_->date()),
                              findChild<QComboBox*>(QStringLiteral("cboTipo"))->currentText());
    // The filled report is shown before this dialog unloads itself.
    Forms::show(report);
    unload();
}
