/*
 * Runs the logo setting window: the logo file is read into a work picture fitted to the logo's box
 * and shown as a third-size preview. The picture is written back only when the save button is
 * pressed. Form_Load fills the pictures from LogoPath() through showPicture, and the load button
 * replaces the work picture with a chosen bitmap through the same function. The save button hands
 * work_ to SaveLogo. work_ is the only state the buttons share; Image2 and Picture1 are hidden
 * full-size copies of it.
 */
#include "shell/frmConfigLogo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "shell/Logo.h"

// Makes frmConfigLogo known to Forms, which the main window's Logo item checks before it opens the
// window by its name.
VELUTRA_REGISTER_FORM(frmConfigLogo)

namespace {

// The frame has no maximise button; it can be minimised.
void fixFrameButtons(Form* form) {
    QMdiSubWindow* sub = form->subWindow();
    if (!sub) return;
    const Qt::WindowFlags wanted = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                   Qt::WindowMinimizeButtonHint;
    // Called on every activation: when the flags already match, nothing is touched, so the frame
    // is not hidden and shown again each time.
    if (sub->windowFlags() == wanted) return;
    sub->setWindowFlags(wanted);
    sub->show();  // a change of flags hides the frame
}
}  // namespace

frmConfigLogo::frmConfigLogo() {
    // The preview is the logo's box at a third of its size; the logo stands
    // in its middle with its own proportions, as it is saved and printed.
    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setFrameShape(QFrame::Box);
    Image1_->setAlignment(Qt::AlignCenter);
    // Both sides are divided by three: a logo box of 600 by 300 pixels gives a preview of 200 by
    // 100.
    Image1_->setFixedSize(LogoPixelSize() / 3);

    // Held off screen: the logo's box at its full size, and the work picture saved.
    Image2_ = new QLabel(this);
    Image2_->setObjectName(QStringLiteral("Image2"));
    Image2_->setAlignment(Qt::AlignCenter);
    Image2_->setFixedSize(LogoPixelSize());
    Image2_->hide();
    Picture1_ = new QLabel(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->hide();

    auto* Command1 = new QPushButton(QStringLiteral("Carrega"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Carrega Imagem para Logo"));
    auto* Command6 = new QPushButton(this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command6->setIconSize(QSize(24, 24));
    Command6->setToolTip(QStringLiteral("Salvar a Imagem atial como Logo"));
    auto* btnVoltar = new QPushButton(this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnVoltar->setIconSize(QSize(24, 24));
    btnVoltar->setToolTip(QStringLiteral("Clique aqui para voltar à Tela Inicial"));
    for (QPushButton* b : {Command1, Command6, btnVoltar}) b->setMinimumSize(48, 36);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command6);
    buttons->addWidget(btnVoltar);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Image1_, 0, Qt::AlignHCenter);
    main->addLayout(buttons);

    setTabOrder(Command1, Command6);
    setTabOrder(Command6, btnVoltar);
    setCancelButton(btnVoltar);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
}

void frmConfigLogo::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Configuração de Logo]"));
    // A missing or unreadable logo opens the window with empty pictures.
    showPicture(LogoPath());
}

void frmConfigLogo::Form_Activate() { fixFrameButtons(this); }

bool frmConfigLogo::showPicture(const QString& path) {
    const QImage picture = LoadLogoPicture(path);
    // The null check comes before work_ is touched, so a failed read keeps the earlier work
    // picture and its previews as they were.
    if (picture.isNull()) return false;
    work_ = ScaleToLogo(picture);
    const QPixmap pixmap = QPixmap::fromImage(work_);
    // contentsRect leaves out the box frame, so the scaled picture fits inside the drawn border
    // rather than under it.
    const QSize inFrame = Image1_->contentsRect().size();
    // KeepAspectRatio fits the limiting side: a work picture twice as wide as the preview's shape
    // fills its width and is centred vertically by the label's alignment.
    Image1_->setPixmap(pixmap.scaled(inFrame, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image2_->setPixmap(pixmap);
    Picture1_->setPixmap(pixmap);
    // Picture1 is sized to the work picture itself, not to the logo's box.
    Picture1_->resize(work_.size());
    return true;
}

void frmConfigLogo::Command1_Click() {
    const QString file =
        dialogs().openFile(QStringLiteral("Selecione uma Imagem com seu Logo"), QString(),
                           QStringLiteral("*.bmp - Arquivos BMP (bitmaps) (*.bmp)"));
    // An empty name means the dialog was cancelled; nothing changes.
    if (file.isEmpty()) return;
    // The dialog's filter only suggests .bmp files; a name typed by hand is checked here as well.
    if (!IsBitmapFileName(file)) {
        MsgBox(QStringLiteral("Formato de arquivo inválido. É somente aceito arquivos com "
                              "extensão .BMP"),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!showPicture(file))
        MsgBox(QStringLiteral("Não foi possível ler a imagem \"%1\". O logo atual foi mantido.")
                   .arg(file),
               MsgButtons::OK, MsgIcon::Exclamation);
}

void frmConfigLogo::Command6_Click() {
    // work_ stays null when neither the stored logo at load nor any chosen file could be read.
    if (work_.isNull()) {
        MsgBox(QStringLiteral("Não há imagem para gravar. Carregue uma imagem com o botão "
                              "Carrega."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Writes the fitted work picture rather than the chosen file, to the same path that Form_Load
    // reads.
    if (SaveLogo(work_, LogoPath()))
        MsgBox(QStringLiteral("Gravação efetuada com sucesso!"), MsgButtons::OK,
               MsgIcon::Information);
    else
        MsgBox(QStringLiteral("Ocorreu um erro na gravação"), MsgButtons::OK, MsgIcon::Exclamation);
}

// Closing drops an unsaved work picture; the logo file is written only by Command6_Click.
void frmConfigLogo::btnVoltar_Click() { unload(); }
