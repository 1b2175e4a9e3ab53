/*
 * Keeps the two database objects the program shares: the data file, made on first request and
 * reused after that, and the postal-code file, which exists once an open is tried but is returned
 * by BancoCEP only while its last open succeeded. A post routine closes both when the application
 * object goes away, and resetProgramValues closes them and returns the program-wide values to
 * their start values.
 */
#include "common/Modulo.h"

#include <QCoreApplication>

#include "platform/Dialogs.h"

namespace {

// Neither object is ever deleted; they are only closed, so BancoDados() keeps returning the same
// object.
Database* dataFile = nullptr;
Database* postalCodeFile = nullptr;  // the connection object, kept once made
// BancoCEP() reads this flag, so the object can exist while BancoCEP() returns nullptr.
bool postalCodeOpen = false;
QString postalCodeError;

// Both files are closed when the application object goes away, before the Qt
// SQL drivers are unloaded.
void closeDatabasesAtExit() {
    if (dataFile) dataFile->close();
    if (postalCodeFile) postalCodeFile->close();
    postalCodeOpen = false;
}

void registerCloseAtExit() {
    static bool registered = false;
    // Without an application object the flag stays false, so a later call tries the registration
    // again.
    if (!registered && QCoreApplication::instance()) {
        qAddPostRoutine(closeDatabasesAtExit);
        registered = true;
    }
}

}  // namespace

Database& BancoDados() {
    if (!dataFile) {
        dataFile = new Database(QStringLiteral("BancoDados"));
        registerCloseAtExit();
        installDefaultDialogTitle();
    }
    return *dataFile;
}

Database* BancoCEP() { return postalCodeOpen ? postalCodeFile : nullptr; }

Database::OpenResult openBancoCEP(const QString& path) {
    if (!postalCodeFile) {
        postalCodeFile = new Database(QStringLiteral("BancoCEP"));
        registerCloseAtExit();
    }
    // Closing first and clearing the flag means a failed reopen leaves BancoCEP() null rather than
    // returning the previous file.
    postalCodeFile->close();
    postalCodeOpen = false;
    const Database::OpenResult result = postalCodeFile->open(path, /*readOnly=*/true);
    // Taken after every attempt, including a successful one.
    postalCodeError = postalCodeFile->lastError();
    postalCodeOpen = result == Database::OpenResult::Ok;
    return result;
}

QString postalCodeDatabaseError() { return postalCodeError; }

void closeBancoCEP() {
    if (postalCodeFile) postalCodeFile->close();
    postalCodeOpen = false;
}

void resetProgramValues() {
    if (dataFile) dataFile->close();
    closeBancoCEP();
    postalCodeError.clear();
    NomeEmpresa.clear();
    ModoAbertura = ModoNormal;
    CodRegistro = 0;
    AutoCompleteAtivo = false;
    CodOperador = 0;
    ArquivoConfig.clear();
    ArquivoDados.clear();
    ArquivoCEP.clear();
    ArquivoLogo.clear();
    ArquivoFundo.clear();
    installDefaultDialogTitle();
}

void installDefaultDialogTitle() {
    setDefaultDialogTitle([] { return NomeEmpresa.isEmpty() ? AppTitle : NomeEmpresa; });
}
