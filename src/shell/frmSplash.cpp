#include "shell/frmSplash.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Program.h"
#include "platform/WindowBuild.h"
#include "shell/StartUp.h"
#include "shell/frmSenha.h"

frmSplash::frmSplash() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    StartUp::setSplash(this);
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(AppTitle);
    // Larger than the login window, which opens centred over it: the log
    // stays readable above the login and the version below it.
    setFixedSize(640, 480);
    WindowBuild::houseLook(this);

    picture_ = WindowBuild::backdrop(this, QStringLiteral("picSplash"));

    // Without the picture the window still says which program is starting.
    lblTitulo_ = WindowBuild::at(WindowBuild::label(this, QStringLiteral("lblTitulo"), AppTitle),
                                 QRect(0, 200, width(), 60));
    lblTitulo_->setAlignment(Qt::AlignCenter);
    QFont title = WindowBuild::houseFont(true);
    title.setPointSizeF(20);
    lblTitulo_->setFont(title);

    // Above the login window, which opens centred over this one; a long
    // reason (a table of the data file in the way) wraps within it.
    lblStatus_ = WindowBuild::at(WindowBuild::label(this, QStringLiteral("lblStatus"), QString()),
                                 QRect(24, 8, 572, 66));
    lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStatus_->setWordWrap(true);

    pnlBarra_ = new QProgressBar(this);
    pnlBarra_->setObjectName(QStringLiteral("pnlBarra"));
    pnlBarra_->setGeometry(24, 416, 592, 18);
    pnlBarra_->setRange(0, 100);
    pnlBarra_->setValue(0);
    pnlBarra_->setTextVisible(false);

    lblVersao_ = WindowBuild::at(WindowBuild::label(this, QStringLiteral("lblVersao"), QString()),
                                 QRect(24, 446, 240, 20));

    btnFechar_ = new QPushButton(this);
    btnFechar_->setObjectName(QStringLiteral("btnFechar"));
    btnFechar_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnFechar_->setGeometry(width() - 34, 6, 28, 28);
    btnFechar_->setToolTip(QStringLiteral("Fechar"));
    connect(btnFechar_, &QPushButton::clicked, this, &frmSplash::btnFechar_Click);
}

frmSplash::~frmSplash() = default;

frmSplash* frmSplash::instance() { return qobject_cast<frmSplash*>(StartUp::splash()); }

QString frmSplash::logText() const { return lblStatus_->text(); }

void frmSplash::appendLog(const QString& text) { lblStatus_->setText(lblStatus_->text() + text); }

bool frmSplash::endAsked() const { return Program::endRequests() > endRequestsAtStart_; }

void frmSplash::btnFechar_Click() { Program::end(); }

void frmSplash::Form_Load() {
    endRequestsAtStart_ = Program::endRequests();

    // Before anything is read or written: a second running program is refused.
    if (!StartUp::takeInstanceLock(Program::folder())) {
        MsgBox(StartUp::secondInstanceText(), MsgButtons::OK, MsgIcon::Exclamation, AppTitle);
        Program::end();
        return;
    }

    const QPixmap picture(Program::path(QStringLiteral("dados/splash.bmp")));
    hasPicture_ = !picture.isNull();
    if (hasPicture_) picture_->setPixmap(picture);
    lblTitulo_->setVisible(!hasPicture_);

    StartUp::setConfigPath();

    CentreForm(this, 1);
    show();

    lblVersao_->setText(QStringLiteral("Versão ") + AppVersion);
    setCursor(Qt::WaitCursor);

    pnlBarra_->setValue(5);
    appendLog(QStringLiteral("Inicializando Variáveis"));
    StartUp::readValues(StartUp::screenWidthTwips(screen()));
    StartUp::pause();
    if (endAsked()) return;
    appendLog(QStringLiteral(" - Ok\n"));
    pnlBarra_->setValue(20);

    pnlBarra_->setValue(60);
    appendLog(QStringLiteral("Iniciando Banco de CEP's"));
    appendLog(StartUp::openPostalCodeFile() + QLatin1Char('\n'));
    StartUp::pause();
    if (endAsked()) return;

    pnlBarra_->setValue(80);
    appendLog(QStringLiteral("Iniciando Banco de Dados"));
    const StartUp::DataFileOutcome data = StartUp::openDataFile();
    if (!data.ok) {
        appendLog(QStringLiteral(" - ") + data.reason + QLatin1Char('\n'));
        unsetCursor();
        MsgBox(StartUp::dataFileFailureText(data), MsgButtons::OK, MsgIcon::Critical);
        Program::end();
        return;
    }
    appendLog(QStringLiteral(" - OK\n"));
    // A data file of an earlier version: its payments' rows are linked before
    // anyone works on it, and a failure is said here and tried again at the
    // next start. Then what the file holds that the program will not use is
    // named: a payment table in the way, dates it cannot read. A file made
    // just now gets its tables at the main window.
    if (!data.created) {
        const QString links = StartUp::linkPayments();
        if (!links.isEmpty()) appendLog(links + QLatin1Char('\n'));
        for (const QString& line : StartUp::unusableRows(!links.isEmpty()))
            appendLog(line + QLatin1Char('\n'));
    }

    StartUp::pause();
    if (endAsked()) return;
    pnlBarra_->setValue(100);
    pnlBarra_->hide();
    unsetCursor();

    frmSenha::runModal();
}
