/*
 * Builds and runs the quote settings window: five Sim/Não radio pairs, an instalment choice from
 * 00 to 24 and two text lines. These are stored as keys P1-P5, Parcelas, Texto1 and Texto2 in
 * section Orcamento of the ini file. The constructor only builds the widgets with their defaults,
 * Sim on every switch. Form_Load then replaces those defaults with what ReadIni returns, and
 * btnGravar_Click writes every key back before closing. A value read from the file that does not
 * fit its control is ignored, or leaves the control unselected.
 */
#include "quotes/frmConfigOrcamento.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/WindowBuild.h"
#include "quotes/QuoteWindows.h"

VELUTRA_REGISTER_FORM(frmConfigOrcamento)

namespace {
const QString kSection = QStringLiteral("Orcamento");
// Captions of switches P1 to P5, in order; row k of opt_ belongs to caption k here.
const char* const kSwitchCaptions[5] = {
    "Dar desconto no preço À Vista ?", "Exibir Pagamento para 30 Dias?",
    "Cobrar Juros em 30 Dias Direto ?", "Cobrar Juros no valor parcelado ?",
    "Exibir Formas de Pagamento ?"};
}  // namespace

frmConfigOrcamento::frmConfigOrcamento() {
    auto* frame = new QGroupBox(QStringLiteral("Configurações de Orçamento"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    for (int k = 0; k < 5; ++k) {
        auto* pic = new QWidget(frame);
        pic->setObjectName(QStringLiteral("picFundo_%1").arg(k));
        auto* h = new QHBoxLayout(pic);
        h->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(pic);
        // Each pair gets its own QButtonGroup, so checking one switch's Sim or Não never unchecks
        // another switch.
        for (int i = 0; i < 2; ++i) {
            opt_[k][i] =
                new QRadioButton(i == 0 ? QStringLiteral("Sim") : QStringLiteral("Não"), pic);
            opt_[k][i]->setObjectName(QStringLiteral("opt%1_%2").arg(k + 1).arg(i));
            group->addButton(opt_[k][i]);
            h->addWidget(opt_[k][i]);
        }
        h->addStretch(1);
        // Sim stays the default until Form_Load reads the file.
        opt_[k][0]->setChecked(true);
        grid->addWidget(QuoteWindows::caption(frame, k, QString::fromUtf8(kSwitchCaptions[k])), k,
                        0);
        grid->addWidget(pic, k, 1);
    }
    cboParcelas_ = new QComboBox(frame);
    cboParcelas_->setObjectName(QStringLiteral("cboParcelas"));
    // Each item's index equals the number it shows, from 0 to 24. Form_Load relies on this to
    // select the stored number by index.
    for (int n = 0; n <= 24; ++n)
        cboParcelas_->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    txtLinha1_ = WindowBuild::lineEdit(frame, "txtLinha1", 96);
    txtLinha2_ = WindowBuild::lineEdit(frame, "txtLinha2", 96);
    txtLinha1_->setMinimumWidth(480);
    grid->addWidget(QuoteWindows::caption(frame, 5, QStringLiteral("Parcelas Exibidas:")), 5, 0);
    grid->addWidget(cboParcelas_, 5, 1, Qt::AlignLeft);
    grid->addWidget(QuoteWindows::caption(frame, 6, QStringLiteral("Texto Linha 1:")), 6, 0);
    grid->addWidget(txtLinha1_, 6, 1);
    grid->addWidget(QuoteWindows::caption(frame, 7, QStringLiteral("Texto Linha 2:")), 7, 0);
    grid->addWidget(txtLinha2_, 7, 1);

    auto* btnGravar =
        WindowBuild::pushButton(this, "btnGravar", QStringLiteral("Gravar"),
                                QStringLiteral("Clique aqui para Gravar as Informações"));
    auto* btnCancelar =
        WindowBuild::pushButton(this, "btnCancelar", QStringLiteral("Cancelar"),
                                QStringLiteral("Clique aqui para voltar à Tela Inicial"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(buttons);

    KeyRule::install(this);
    setCancelButton(btnCancelar);
    FocusFilter::buttonsTakeFocus(this);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
}

void frmConfigOrcamento::Form_Load() {
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Config. de Orçamento]"));
    CentreForm(this, 0);
    for (int k = 0; k < 5; ++k) {
        const QString v = ReadIni(kSection, QStringLiteral("P%1").arg(k + 1));
        // Only "0" and "1" are accepted, and the value is used as the button index: "0" checks Sim
        // and "1" checks Não. Any other value keeps the default.
        if (v == QStringLiteral("0") || v == QStringLiteral("1"))
            opt_[k][v.toInt()]->setChecked(true);
    }
    bool ok = false;
    const int n = ReadIni(kSection, QStringLiteral("Parcelas")).trimmed().toInt(&ok);
    // A missing, non-numeric or out-of-range Parcelas leaves no item selected (index -1).
    cboParcelas_->setCurrentIndex(ok && n >= 0 && n <= 24 ? n : -1);
    txtLinha1_->setText(ReadIni(kSection, QStringLiteral("Texto1")));
    txtLinha2_->setText(ReadIni(kSection, QStringLiteral("Texto2")));
}

void frmConfigOrcamento::btnGravar_Click() {
    bool written = true;
    // Using &= rather than && makes every WriteIni run even after one fails, so each key that can
    // be written is written.
    for (int k = 0; k < 5; ++k)
        written &= WriteIni(kSection, QStringLiteral("P%1").arg(k + 1),
                            opt_[k][0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // The text saved is the two-digit item caption, such as "05", which Form_Load's trimmed toInt
    // reads back as 5. With no item selected the text is empty.
    written &= WriteIni(kSection, QStringLiteral("Parcelas"), cboParcelas_->currentText());
    written &= WriteIni(kSection, QStringLiteral("Texto1"), txtLinha1_->text());
    written &= WriteIni(kSection, QStringLiteral("Texto2"), txtLinha2_->text());
    if (!written) {
        // Nothing is reported as saved that the file did not take; the window
        // stays open with what was typed.
        MsgBox(QStringLiteral("Não foi possível gravar as configurações no arquivo config.ini"),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Gravação efetuada com sucesso"), MsgButtons::OK, MsgIcon::Information);
    // The window closes only after every write succeeded.
    unload();
}

void frmConfigOrcamento::btnCancelar_Click() { unload(); }
