/*
 * Builds and runs the about box: the title and version are filled at load from the program's
 * constants, and the support contacts come from the header's inline strings. The
 * system-information button looks the program up on the PATH at each press and starts it detached,
 * with a message when that fails. The mail address is a plain label made clickable through this
 * window's event filter. The filter turns a left-button release on it into Label3_Click, which
 * opens the mailto URL from mailUrl().
 */
#include "shell/frmInfo.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

VELUTRA_REGISTER_FORM(frmInfo)

QString FindSysInfoProgram() {
    // The names are tried in this order, so hardinfo2 wins when both are installed; findExecutable
    // gives an absolute path or an empty string.
    for (const char* name : {"hardinfo2", "hardinfo"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return QString();
}

namespace {

// Draws a standard style icon at 48 by 48 pixels, aligned to the top so it stays at the top of its
// column when the window grows.
QLabel* picture(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(parent->style()->standardIcon(pixmap).pixmap(48, 48));
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return l;
}

}  // namespace

frmInfo::frmInfo() {
    auto* Image1 = picture(this, QStringLiteral("Image1"), QStyle::SP_ComputerIcon);
    auto* Image2 = picture(this, QStringLiteral("Image2"), QStyle::SP_DriveHDIcon);

    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle_->font();
    big.setBold(true);
    big.setPointSizeF(14);
    lblTitle_->setFont(big);
    lblVersion_ = new QLabel(this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));

    auto* lblDescription = new QLabel(
        QStringLiteral("Sistema de gerenciamento de oficinas mecânicas: cadastros de clientes, "
                       "veículos, peças e serviços e fornecedores, ordens de serviço, orçamentos, "
                       "livro caixa, contas a pagar e receber, cheques, estoque de peças e "
                       "relatórios."),
        this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);

    // The phone and mobile fill %1 and %2 in that order; the address itself goes into Label3_
    // below, so only it acts as a link.
    auto* Label1 = new QLabel(QStringLiteral("Telefone para Contato / Suporte: %1\nCelular: %2\n"
                                             "E-mail:")
                                  .arg(SupportPhone, SupportMobile),
                              this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    Label3_ = new QLabel(SupportMail, this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    QFont link = Label3_->font();
    link.setUnderline(true);
    Label3_->setFont(link);
    // The blue text, underline and pointing cursor only make the label look like a link; its
    // clicks arrive through the event filter installed next.
    QPalette blue = Label3_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label3_->setPalette(blue);
    Label3_->setCursor(Qt::PointingHandCursor);
    Label3_->installEventFilter(this);

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses OK.
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle_);
    text->addWidget(lblVersion_);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    text->addSpacing(8);
    text->addWidget(Label1);
    text->addWidget(Label3_);
    text->addStretch(1);

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);

    auto* main = new QHBoxLayout(this);
    main->addLayout(pictures);
    // Only the text column takes the spare width (stretch 1); the pictures and the buttons keep
    // their own widths.
    main->addLayout(text, 1);
    main->addLayout(buttons);
    resize(560, 260);

    setCancelButton(cmdOK);  // OK is also what Escape presses
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmInfo::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(QStringLiteral("Sobre ") + AppTitle);
    // Built from the three numbers: 2, 1 and 5 give "Versão 2.1.5".
    lblVersion_->setText(QStringLiteral("Versão %1.%2.%3")
                             .arg(AppVersionMajor)
                             .arg(AppVersionMinor)
                             .arg(AppVersionRevision));
    lblTitle_->setText(AppTitle);
}

void frmInfo::cmdOK_Click() { unload(); }

void frmInfo::cmdSysInfo_Click() { StartSysInfo(); }

void frmInfo::StartSysInfo() {
    // Looked up on each press, so a program installed while the box is open is found.
    const QString program = FindSysInfoProgram();
    // Started on its own: the about box neither waits for it nor owns it.
    if (!program.isEmpty() && QProcess::startDetached(program, QStringList())) return;
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), MsgButtons::OK,
           MsgIcon::None, AppTitle);
}

QString frmInfo::mailUrl() {
    // The application title is appended as the mail's subject.
    return QStringLiteral("mailto:") + SupportMail + QStringLiteral("?subject=") + AppTitle;
}

void frmInfo::Label3_Click() {
    // The mail program opens on its own; without one nothing is said.
    QDesktopServices::openUrl(QUrl(mailUrl()));
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on Label3_ counts; a press, or a release of another button,
    // passes on.
    if (watched == Label3_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label3_Click();
        // Returning true consumes the release, so the label does not handle it as well.
        return true;
    }
    // Every other event goes to Form's own filter.
    return Form::eventFilter(watched, event);
}
