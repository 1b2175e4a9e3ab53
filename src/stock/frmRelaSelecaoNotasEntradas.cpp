/*
 * A dialog for choosing one supplier, a period and a paid situation for a report on that
 * supplier's entry notes. Leaving the code field looks the supplier up and records it in
 * shownSupplier_ with its name. The report button then checks that the field still names that
 * supplier before it opens the next window. supplierCode() returns 0 whenever the field and
 * shownSupplier_ disagree, so whatever reads the accessors gets either a supplier whose name is on
 * screen or 0.
 */
#include "stock/frmRelaSelecaoNotasEntradas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "stock/EntryNotes.h"

VELUTRA_REGISTER_FORM(frmRelaSelecaoNotasEntradas)

frmRelaSelecaoNotasEntradas::frmRelaSelecaoNotasEntradas() {
    using namespace WindowBuild;
    auto* frame = new QGroupBox(QStringLiteral("Fornecedor / Data:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    txtCodForn_ = lineEdit(frame, QStringLiteral("txtCodForn"), 8);
    txtCodForn_->setFixedWidth(90);
    auto* btnFornecedorFind = iconButton(frame, QStringLiteral("btnFornecedorFind"),
                                         QStyle::SP_FileDialogContentsView);
    btnFornecedorFind->setToolTip(
        QStringLiteral("Clique aqui para pesquisar o código do Fornecedor"));
    lblFornecedor_ = valuePanel(frame, QStringLiteral("lblFornecedor"), 300);
    lblFornecedor_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ListWindow::Period period(frame);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    cboPago_ = new QComboBox(frame);
    cboPago_->setObjectName(QStringLiteral("cboPago"));
    cboPago_->addItems(
        {QStringLiteral("Pagos"), QStringLiteral("Não Pagos"), QStringLiteral("Todos")});
    auto* btnPreenche = iconButton(this, QStringLiteral("btnPreenche"), QStyle::SP_DialogApplyButton);
    btnPreenche->setToolTip(QStringLiteral("Clique aqui para exibir o relatório"));
    auto* btnVoltar = iconButton(this, QStringLiteral("btnVoltar"), QStyle::SP_ArrowBack);
    btnVoltar->setToolTip(QStringLiteral("Clique aqui para Voltar à Tela Inicial"));

    auto* grid = new QGridLayout(frame);
    auto* code = new QHBoxLayout;
    code->addWidget(txtCodForn_);
    code->addWidget(btnFornecedorFind);
    code->addStretch(1);
    Captions caption(frame, {QStringLiteral("Rotulos_0"), QStringLiteral("Rotulos_1"),
                             QStringLiteral("Rotulos_3"), QStringLiteral("Rotulos_2"),
                             QStringLiteral("Rotulos_4")});
    grid->addWidget(caption(QStringLiteral("Cód. Forn.:"), txtCodForn_), 0, 0);
    grid->addLayout(code, 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Fornecedor:")), 1, 0);
    grid->addWidget(lblFornecedor_, 1, 1, 1, 3);
    period.cells(grid, 2, 0, caption);
    grid->addWidget(caption(QStringLiteral("Situação:"), cboPago_), 3, 0);
    grid->addWidget(cboPago_, 3, 1);
    grid->setColumnStretch(3, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(ListWindow::buttonRow({btnPreenche, btnVoltar}));
    resize(520, 240);

    // Enter moves on and letters arrive in capitals; Escape does nothing here.
    KeyRule::install(this);
    FocusFilter::buttonsTakeFocus(this);
    // The supplier lookup runs only here, when focus leaves the field, not on each keystroke; a
    // code typed and never left is not looked up.
    FocusFilter::onLostFocus(txtCodForn_, [this] { txtCodForn_LostFocus(); });
    connect(btnFornecedorFind, &QPushButton::clicked, this, [this] { btnFornecedorFind_Click(); });
    connect(btnPreenche, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
}

void frmRelaSelecaoNotasEntradas::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Relatório Notas Entrada]"));
    const QDate today = QDate::currentDate();
    // The period defaults to the month before today, through today.
    txtDataInicio_->setDate(PtBr::addMonths(today, -1));
    txtDataFim_->setDate(today);
    cboPago_->setCurrentIndex(EntryNotes::Unpaid);
}

void frmRelaSelecaoNotasEntradas::btnFornecedorFind_Click() {
    // A dialog opened for consulting keeps ModoConsultaNotasFornecedor, so btnPreenche still opens
    // the notes window after a search. Any other mode becomes the report mode before the supplier
    // window opens.
    if (ModoAbertura != ModoConsultaNotasFornecedor) ModoAbertura = ModoRelaNotasFornecedor;
    Forms::show(QStringLiteral("frmCadaFornecedor"));
}

void frmRelaSelecaoNotasEntradas::txtCodForn_LostFocus() {
    const QString typed = txtCodForn_->text().trimmed();
    // An empty or non-numeric entry changes nothing here. supplierCode() still returns 0 for it,
    // so the report button refuses it.
    if (typed.isEmpty() || !PtBr::isNumeric(typed)) return;
    const qint64 code = qint64(PtBr::val(typed));
    const auto name = EntryNotes::supplierName(BancoDados(), code);
    // An unknown code forgets the shown supplier and clears its name, so the report is refused
    // until a code that is found is entered.
    if (!name) {
        shownSupplier_ = 0;
        MsgBox(QStringLiteral("Código do Fornecedor não localizado"), MsgButtons::OK,
               MsgIcon::Exclamation, NomeEmpresa);
        FocusSelectAll(txtCodForn_);
        lblFornecedor_->clear();
        return;
    }
    shownSupplier_ = code;
    lblFornecedor_->setText(*name);
    // The field is rewritten in PtBr::code form. supplierCode() parses this text again and
    // compares the number with shownSupplier_, so reformatting keeps the two matched.
    txtCodForn_->setText(PtBr::code(code));
}

void frmRelaSelecaoNotasEntradas::btnPreenche_Click() {
    // The code must still name the supplier whose name is shown: a code that
    // is not a number, or one typed over since, is refused.
    if (supplierCode() == 0 || lblFornecedor_->text().isEmpty()) {
        MsgBox(QStringLiteral("Código do Fornecedor inválido"), MsgButtons::OK,
               MsgIcon::Exclamation, NomeEmpresa);
        FocusSelectAll(txtCodForn_);
        return;
    }
    // The report mode is set just before the report window opens. In consult mode the mode is left
    // unchanged and the supplier notes window opens instead.
    if (ModoAbertura != ModoConsultaNotasFornecedor) {
        ModoAbertura = ModoRelaNotasFornecedor;
        Forms::show(QStringLiteral("frmRelatorio"));
    } else {
        Forms::show(QStringLiteral("frmMoviEntradaPecaConsultaFornecedor"));
    }
}

void frmRelaSelecaoNotasEntradas::btnVoltar_Click() { unload(); }

// Example: "12" entered and found sets shownSupplier_ to 12, so this returns 12. If "13" is then
// typed without leaving the field, this returns 0 until the lookup runs again.
qint64 frmRelaSelecaoNotasEntradas::supplierCode() const {
    const QString typed = txtCodForn_->text().trimmed();
    if (typed.isEmpty() || !PtBr::isNumeric(typed)) return 0;
    const qint64 code = qint64(PtBr::val(typed));
    return code == shownSupplier_ ? code : 0;
}

QString frmRelaSelecaoNotasEntradas::supplierName() const { return lblFornecedor_->text(); }
QDate frmRelaSelecaoNotasEntradas::firstDay() const { return txtDataInicio_->date(); }
QDate frmRelaSelecaoNotasEntradas::lastDay() const { return txtDataFim_->date(); }
// The value is the combo index in the order the items were added: 0 paid, 1 unpaid, 2 all.
int frmRelaSelecaoNotasEntradas::situation() const { return cboPago_->currentIndex(); }
QString frmRelaSelecaoNotasEntradas::situationText() const { return cboPago_->currentText(); }
