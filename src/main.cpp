// The program starts with its start-up window; everything else follows from
// its load (the login, then the main window).
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "common/Modulo.h"
#include "shell/frmSplash.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    // Qt's own texts (dialog buttons, context menus) in Portuguese.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    installDefaultDialogTitle();

    // The start-up runs inside the event loop, so that ending the program from
    // any of its steps (or from the login) leaves the loop at once.
    auto* splash = new frmSplash();
    QTimer::singleShot(0, splash, [splash] { splash->Form_Load(); });
    const int code = app.exec();
    delete splash;
    return code;
}
