#pragma once
// A test's program begins on a new data file in its temporary program folder,
// made by the schema creation, in one of the two ways the tests need: with the
// settings file and the data file named directly, or opened the way the
// start-up opens them.
#include <QString>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "shell/StartUp.h"
#include "support/TempProgramFolder.h"

// Fresh program values, the settings file in `home` and a new data file there,
// opened on `db`. False when the data file did not open.
inline bool openNewDataFile(const TempProgramFolder& home, Database& db) {
    resetProgramValues();
    ArquivoConfig = home.file(QStringLiteral("config.ini"));
    if (!db.create(home.file(QStringLiteral("dados/dados.db")))) return false;
    CriarDB(db);
    return true;
}

// The same on the program's own data file, with `workshop` as the title of
// the boxes.
inline bool openNewDataFile(const TempProgramFolder& home, const QString& workshop) {
    if (!openNewDataFile(home, BancoDados())) return false;
    NomeEmpresa = workshop;
    return true;
}

// Fresh program values, then the settings read and the data file opened (made
// when missing) by the start-up, from the program folder VELUTRA_HOME names,
// and the test workshop's name. False when the data file did not open.
inline bool startOnNewDataFile() {
    resetProgramValues();
    StartUp::setConfigPath();
    StartUp::readValues(0);
    if (!StartUp::openDataFile().ok) return false;
    CriarDB();
    NomeEmpresa = QStringLiteral("OFICINA TESTE");
    return true;
}
