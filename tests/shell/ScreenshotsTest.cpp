// Pictures of the shell's windows for a person to look at, not assertions.
// Made on request:
//   VELUTRA_PICTURES=1 test_shell --gtest_filter='*Screenshots*'
// and find the PNG files in $SHOTS_DIR (default /tmp/shots).
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/PrintSurface.h"
#include "platform/Program.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "shell/frmConfigLogo.h"
#include "shell/frmInfo.h"
#include "shell/frmMDI.h"
#include "shell/frmRelaPreVisualiza.h"
#include "shell/frmSenha.h"
#include "shell/frmSenhaManut.h"
#include "shell/frmSplash.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

namespace {

QString shotsDir() {
    // Uses /tmp/shots when SHOTS_DIR is unset or empty, and creates the folder on every call so
    // each save finds it.
    QString dir = qEnvironmentVariable("SHOTS_DIR");
    if (dir.isEmpty()) dir = QStringLiteral("/tmp/shots");
    QDir().mkpath(dir);
    return dir;
}

void save(const QPixmap& picture, const QString& name) {
    // Each picture is a PNG named after its tag; a failed save fails the test and prints the path.
    const QString path = shotsDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

void save(QWidget* w, const QString& name) {
    // Runs pending events first so layouts and paints are done before the grab.
    QCoreApplication::processEvents();
    save(w->grab(), name);
}

// One picture of a window drawn over another, both centred on the screen as
// the start-up and the login place themselves.
QPixmap overlaid(QWidget* below, QWidget* above) {
    QPixmap out = below->grab();
    QPainter p(&out);
    const QPixmap top = above->grab();
    // Centres the top picture on the bottom one by halving the difference in size on each axis.
    p.drawPixmap((out.width() - top.width()) / 2, (out.height() - top.height()) / 2, top);
    return out;
}

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts each test from a fresh program state, with the start-up pause made a no-op so it
        // does not wait, and a data file open.
        StartedProgram::reset();
        StartUp::setPause([] {});
        ASSERT_TRUE(StartedProgram::openDataFile());
        NomeEmpresa = QStringLiteral("Auto Mecânica Modelo");
    }
    void TearDown() override {
        // Forms are discarded before the main window is deleted and the program is ended.
        Forms::discardAll();
        delete frmMDI::existing();
        StartedProgram::end();
    }
    void addAdmin() {
        // Operator 1 is given the administrator flag and operator 2 is not, so the pictures show
        // both kinds of row.
        ASSERT_EQ(Operators::add(BancoDados(), 1, QStringLiteral("ADMINISTRADOR"),
                                 QStringLiteral("123456"), true),
                  Operators::Result::Ok);
        ASSERT_EQ(Operators::add(BancoDados(), 2, QStringLiteral("BALCAO"),
                                 QStringLiteral("654321"), false),
                  Operators::Result::Ok);
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
};

}  // namespace

TEST_F(Screenshots, StartUpAndLogin) {
    MAKES_PICTURES_ON_REQUEST();
    // The start-up alone, with its log, then the login over it: with the
    // notice of a missing operator showing, and in its resting state.
    frmSplash* splashSeen = nullptr;
    // The login's modal run is replaced by this lambda, which takes the pictures while the
    // start-up window still exists.
    frmSenha::setModalRunner([&](frmSenha& login) {
        splashSeen = frmSplash::instance();
        ASSERT_NE(splashSeen, nullptr);
        save(splashSeen, QStringLiteral("01_splash"));
        login.show();
        save(&login, QStringLiteral("02_login_rest"));
        // Fires the notice timer by hand to show the notice in its visible state, then stops the
        // notice.
        login.tmrAnima_Timer();
        save(&login, QStringLiteral("03_login_notice"));
        save(overlaid(splashSeen, &login), QStringLiteral("04_splash_and_login"));
        login.stopNotice();
    });
    frmSplash splash;
    splash.Form_Load();
    // The start-up's load must have reached the login, or no pictures were taken.
    ASSERT_NE(splashSeen, nullptr);
}

TEST_F(Screenshots, Operators) {
    MAKES_PICTURES_ON_REQUEST();
    addAdmin();
    frmSenhaManut w;
    w.show();
    save(&w, QStringLiteral("05_operators"));
    w.Lista_ItemClick(1);
    save(&w, QStringLiteral("06_operators_row"));
}

TEST_F(Screenshots, MainWindowAndChildren) {
    MAKES_PICTURES_ON_REQUEST();
    addAdmin();
    // Operator 1 counts as logged in for the main window.
    CodOperador = 1;
    {
        // As its load leaves it: filling the screen.
        frmMDI* mdi = frmMDI::instance();
        // Gives the window time to settle on screen before the grab.
        QTest::qWait(200);
        save(mdi, QStringLiteral("09_main_as_loaded"));
        // Deleted so that each window size below starts from a new main window.
        delete mdi;
    }
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        frmMDI* mdi = frmMDI::instance();
        // The operator panel is set by hand, so each size shows the same panel.
        mdi->setOperatorPanel(QStringLiteral("Operador: 01"), QStringLiteral("01"),
                              QStringLiteral("ADMINISTRADOR"));
        mdi->showNormal();
        mdi->resize(size);
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        save(mdi, QStringLiteral("10_main_") + tag);

        Forms::show<frmInfo>();
        save(mdi, QStringLiteral("11_main_about_") + tag);
        // The child is discarded before the next one opens, so each picture shows one child.
        Forms::discardAll();
        Forms::show<frmConfigLogo>();
        save(mdi, QStringLiteral("12_main_logo_") + tag);
        Forms::discardAll();

        // A two-page report drawn in the preview inside the main window, in the same style as the
        // preview tests.
        frmRelaPreVisualiza* preview = Forms::get<frmRelaPreVisualiza>();
        PrintSurface& out = preview->beginPreview(QStringLiteral("frmRelatorio"));
        out.setScaleMode(PrintSurface::Scale::Centimetres);
        out.setFontName(QStringLiteral("Courier New"));
        out.setFontSize(10);
        for (int page = 1; page <= 2; ++page) {
            if (page > 1) out.newPage();
            out.line(1, 1, 19, 1);
            out.setCurrentX(2);
            out.setCurrentY(2);
            out.print(QStringLiteral("PÁGINA %1 - RELATÓRIO DE TESTE").arg(page));
        }
        preview->showPreview();
        save(mdi, QStringLiteral("13_main_preview_") + tag);
        // The preview is discarded before the main window is deleted.
        Forms::discardAll();
        delete mdi;
    }
}

TEST_F(Screenshots, ChildWindowsAlone) {
    MAKES_PICTURES_ON_REQUEST();
    addAdmin();
    save(Forms::show<frmInfo>(), QStringLiteral("20_about"));
    save(Forms::show<frmConfigLogo>(), QStringLiteral("21_logo"));
    frmRelaPreVisualiza* preview = Forms::get<frmRelaPreVisualiza>();
    preview->beginPreview(QStringLiteral("frmRelatorio"));
    preview->showPreview();
    save(preview, QStringLiteral("22_preview"));
}

TEST_F(Screenshots, Menus) {
    MAKES_PICTURES_ON_REQUEST();
    addAdmin();
    CodOperador = 1;
    frmMDI* mdi = frmMDI::instance();
    mdi->showNormal();
    mdi->resize(1024, 768);
    for (QAction* a : mdi->menuBar()->actions()) {
        QMenu* m = a->menu();
        if (!m) continue;
        // Each menu is popped up at the window's top-left corner, grabbed, then hidden; its
        // picture is named after its object name.
        m->popup(mdi->mapToGlobal(QPoint(0, 0)));
        save(m, QStringLiteral("30_menu_") + m->objectName());
        m->hide();
    }
    delete mdi;
}
