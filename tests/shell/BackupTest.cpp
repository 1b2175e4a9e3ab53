/*
 * Tests the four backup menu items of Backup against real processes: each item asks through a
 * scripted message box, starts a script from the program folder and reports the outcome. SetUp
 * builds a fresh program folder with settings, a created database and a known LastBackup value, so
 * each test can compare against that text to see whether a backup counted as successful.
 * fakeScript writes shell scripts that record their arguments and exit with a chosen code, and ran
 * and argsOf read that record back. The later tests copy the scripts shipped in the source tree's
 * dist folder and check that data really survives a backup and restore.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "shell/Backup.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// Texts the items are expected to show, compared character for character.
const QString kInsertDisk = QStringLiteral("Insira um Disco Limpo no drive A:");
const QString kRestoreNotice =
    QStringLiteral("Para Restaurar o banco de dados, você dererá reiniciar o programa");
const QString kRestoreDisk =
    QStringLiteral("Insira o disco com o backup do banco de dados no drive A:");
const QString kRestorePicturesDisk =
    QStringLiteral("Insira o disco com o backup de figuras no drive A:");

// The scripts shipped with the program, in the source folder's dist/.
QString distFolder() {
    // The source folder is a macro expanded into this literal at build time; an empty result makes
    // shipRealScripts fail its assertion rather than copy nothing.
    const QString dist = QStringLiteral(VELUTRA_SOURCE_DIR "/dist");
    // The database backup script being present is taken as the whole dist folder being present.
    return QFileInfo::exists(dist + QStringLiteral("/BACKUPDA.BAT")) ? dist : QString();
}

class BackupItems : public ::testing::Test {
  protected:
    void SetUp() override {
        // Program values and end requests are reset first, so state left by an earlier test cannot
        // leak in; TearDown resets the values again.
        resetProgramValues();
        Program::resetEndRequests();
        // The settings file has to point into the temporary folder before EnsureConfigDefaults
        // writes its defaults there.
        ArquivoConfig = home.file("config.ini");
        ASSERT_TRUE(EnsureConfigDefaults());
        NomeEmpresa = QStringLiteral("Oficina Teste");
        ArquivoDados = home.file("dados/dados.db");
        Database& db = BancoDados();
        ASSERT_TRUE(db.create(ArquivoDados)) << db.lastError().toStdString();
        CriarDB(db);
        // A fixed LastBackup text lets every test detect any later write by comparing against
        // exactly this string.
        ASSERT_TRUE(WriteIni("Config", "LastBackup", "01/02/2026 08:30:00"));
    }
    void TearDown() override { resetProgramValues(); }

    // A stand-in script: notes its arguments, says something and ends with
    // the exit code given.
    void fakeScript(const QString& name, int exitCode) {
        QFile f(home.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script's first argument is the folder it writes its record into. printf puts each
        // argument on its own line so argsOf can split them back apart. %1 becomes the script name
        // and %2 the exit code.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$1/args-%1.txt\"\n"
                               "echo \"resultado de %1\"\n"
                               "exit %2\n")
                    .arg(name)
                    .arg(exitCode)
                    .toUtf8());
        f.close();
        // Without the execute bits the item could not start the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    QStringList argsOf(const QString& name) {
        QFile f(home.file("args-" + name + ".txt"));
        // A missing record file yields an empty list, which also means the script never ran.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool ran(const QString& name) { return QFileInfo::exists(home.file("args-" + name + ".txt")); }

    void shipRealScripts() {
        const QString dist = distFolder();
        ASSERT_FALSE(dist.isEmpty());
        for (const QString& name : {Backup::BackupDados, Backup::BackupFiguras,
                                    Backup::RestoreDados, Backup::RestoreFiguras})
            ASSERT_TRUE(QFile::copy(dist + "/" + name, home.file(name))) << name.toStdString();
    }
    // Waits up to two minutes. A null process means the item started nothing, which every caller
    // here counts as a failure.
    static void finish(QProcess* p) {
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->waitForFinished(120000));
    }
    static QString config(const QString& key) { return ReadIni("Config", key); }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    // Passed to the items that start processes; as a fixture member it lives until the test ends.
    QObject owner;
};

}  // namespace

TEST_F(BackupItems, CancelStartsNothingWritesNothingAndKeepsTheProgramRunning) {
    for (const QString& name :
         {Backup::BackupDados, Backup::BackupFiguras, Backup::RestoreDados, Backup::RestoreFiguras})
        fakeScript(name, 0);

    // Each answer is queued before the item that consumes it. The database restore first shows an
    // information notice, so it needs OK for that notice and Cancel for its disk prompt.
    boxes.answer(MsgResult::Cancel);
    EXPECT_EQ(Backup::itmBackBackBD(&owner), nullptr);
    boxes.answer(MsgResult::Cancel);
    EXPECT_EQ(Backup::itmBackBackFI(&owner), nullptr);
    boxes.answer(MsgResult::OK).answer(MsgResult::Cancel);
    EXPECT_FALSE(Backup::itmBackRestBD());
    boxes.answer(MsgResult::Cancel);
    EXPECT_EQ(Backup::itmBackRestFI(&owner), nullptr);

    // Five boxes in all: one disk prompt per item, plus the restore notice that comes before the
    // database restore's prompt.
    EXPECT_EQ(boxes.texts(), QStringList({kInsertDisk, kInsertDisk, kRestoreNotice, kRestoreDisk,
                                          kRestorePicturesDisk}));
    // Indexes 0, 1, 3 and 4 are the disk prompts; index 2 is the notice, checked just below.
    for (int i : {0, 1, 3, 4}) {
        EXPECT_EQ(boxes.boxes()[i].buttons, MsgButtons::OKCancel) << i;
        EXPECT_EQ(boxes.boxes()[i].icon, MsgIcon::Exclamation) << i;
        EXPECT_EQ(boxes.boxes()[i].title, "Oficina Teste") << i;
    }
    EXPECT_EQ(boxes.boxes()[2].icon, MsgIcon::Information);
    EXPECT_EQ(boxes.boxes()[2].buttons, MsgButtons::OK);
    for (const QString& name :
         {Backup::BackupDados, Backup::BackupFiguras, Backup::RestoreDados, Backup::RestoreFiguras})
        EXPECT_FALSE(ran(name)) << name.toStdString();
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");
    EXPECT_EQ(Program::endRequests(), 0);
}

TEST_F(BackupItems, LastBackupIsWrittenOnlyWhenTheScriptSucceeds) {
    // Exit code 1: the failure is told with the script's words; the date stays.
    fakeScript(Backup::BackupDados, 1);
    // Two OKs: one for the disk prompt, one for the failure report the exit code 1 causes.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    finish(Backup::itmBackBackBD(&owner));
    // The database backup script receives the program folder and then the data file.
    EXPECT_EQ(argsOf(Backup::BackupDados), QStringList({home.path(), ArquivoDados}));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith(
        QStringLiteral("O backup do banco de dados não foi concluído.")));
    // The failure report quotes what the script printed.
    EXPECT_TRUE(boxes.last().text.contains("resultado de BACKUPDA.BAT"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");

    // Exit code 0: the moment the backup started.
    fakeScript(Backup::BackupDados, 0);
    boxes.clear();
    boxes.answer(MsgResult::OK);
    // One second of slack before the start covers a timestamp written in whole seconds, which cuts
    // off the milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    // QPointer becomes null if the process object is deleted, so finish fails its assertion
    // instead of using a dangling pointer.
    QPointer<QProcess> p = Backup::itmBackBackBD(&owner);
    finish(p);
    const QDateTime after = QDateTime::currentDateTime();
    // On success only the disk prompt appears, with no report box after it.
    EXPECT_EQ(boxes.count(), 1);
    const QDateTime written =
        QDateTime::fromString(config("LastBackup"), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ASSERT_TRUE(written.isValid()) << config("LastBackup").toStdString();
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
}

TEST_F(BackupItems, OtherItemsLeaveLastBackupAloneAndReportFailures) {
    fakeScript(Backup::BackupFiguras, 0);
    fakeScript(Backup::RestoreFiguras, 2);
    boxes.answer(MsgResult::OK);
    finish(Backup::itmBackBackFI(&owner));
    // The picture scripts get only the program folder as their argument.
    EXPECT_EQ(argsOf(Backup::BackupFiguras), QStringList({home.path()}));
    EXPECT_EQ(boxes.count(), 1);

    // RestoreFiguras exits with 2, so a second OK is queued for the failure report.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    finish(Backup::itmBackRestFI(&owner));
    EXPECT_EQ(argsOf(Backup::RestoreFiguras), QStringList({home.path()}));
    EXPECT_TRUE(boxes.last().text.startsWith(
        QStringLiteral("A restauração das figuras não foi concluída.")));
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");
    EXPECT_EQ(Program::endRequests(), 0);
}

TEST_F(BackupItems, AMissingScriptIsReportedAndTheProgramGoesOn) {
    // No script was written, so nothing can start: the second OK answers the report naming the
    // missing file, and the item returns null.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    EXPECT_EQ(Backup::itmBackBackBD(&owner), nullptr);
    EXPECT_TRUE(
        boxes.last().text.startsWith(QStringLiteral("Não foi possível executar o arquivo")));
    EXPECT_TRUE(boxes.last().text.contains("BACKUPDA.BAT"));

    boxes.clear();
    // The database restore needs three OKs: the notice, the disk prompt and the missing-script
    // report. A failed start must not ask the program to end.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK).answer(MsgResult::OK);
    EXPECT_FALSE(Backup::itmBackRestBD());
    EXPECT_TRUE(boxes.last().text.contains("RESTORDA.BAT"));
    EXPECT_EQ(Program::endRequests(), 0);
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");
}

TEST_F(BackupItems, DatabaseRestoreStartsItsScriptAndEndsTheProgram) {
    fakeScript(Backup::RestoreDados, 0);
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    // A successful start returns true and asks the program to end exactly once.
    EXPECT_TRUE(Backup::itmBackRestBD());
    EXPECT_EQ(Program::endRequests(), 1);
    EXPECT_EQ(boxes.count(), 2);
    // The script runs on its own; it is told which process to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return argsOf(Backup::RestoreDados).size() == 3; }, 60000));
    EXPECT_EQ(argsOf(Backup::RestoreDados),
              QStringList({home.path(), ArquivoDados,
                           QString::number(QCoreApplication::applicationPid())}));
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");
}

TEST_F(BackupItems, ShippedScriptsBackUpAndRestoreTheDataFileAndConfig) {
    shipRealScripts();
    Database& db = BancoDados();
    ASSERT_TRUE(db.exec("INSERT INTO Combos (Codigo, Texto) VALUES (1, 'ANTES')"));

    boxes.answer(MsgResult::OK);
    finish(Backup::itmBackBackBD(&owner));
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(" | ").toStdString();
    // Any change from the seeded text shows the real script reported success.
    EXPECT_NE(config("LastBackup"), "01/02/2026 08:30:00");
    const QStringList archives =
        QDir(home.file("backup")).entryList({"dados-*.tar.gz"}, QDir::Files);
    ASSERT_EQ(archives.size(), 1);

    // Changes after the backup are undone by the restore, settings included.
    ASSERT_TRUE(db.exec("INSERT INTO Combos (Codigo, Texto) VALUES (1, 'DEPOIS')"));
    ASSERT_TRUE(WriteIni("Config", "Nome", "Mudou"));
    // The database is closed before the restore replaces its file, and opened again afterwards to
    // read what was restored.
    db.close();

    QProcess restore;
    // The restore script is run directly rather than through the item, so the program is not asked
    // to end and the test can inspect the result.
    restore.start(home.file(Backup::RestoreDados), {home.path(), ArquivoDados});
    ASSERT_TRUE(restore.waitForFinished(120000));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAll().toStdString();
    ASSERT_EQ(db.open(ArquivoDados), Database::OpenResult::Ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Combos").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Texto FROM Combos").toString(), "ANTES");
    // The settings file is restored too: Nome goes back to the value it had at backup time,
    // undoing the later write.
    EXPECT_EQ(config("Nome"), "Velutra");
}

TEST_F(BackupItems, ShippedDatabaseBackupFailsWithoutTheDataFile) {
    shipRealScripts();
    // Pointing ArquivoDados at a file that does not exist must make the shipped script fail.
    ArquivoDados = home.file("dados/nao-existe.db");
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    finish(Backup::itmBackBackBD(&owner));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Arquivo de dados não encontrado")));
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");
    // The failed backup must not create the missing data file.
    EXPECT_FALSE(QFileInfo::exists(ArquivoDados));
}

TEST_F(BackupItems, ShippedScriptsBackUpAndRestoreThePictures) {
    shipRealScripts();
    // Two small bitmaps in the data folder give the pictures backup something to archive.
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(home.file("dados/logo.bmp"), "BMP"));
    ASSERT_TRUE(logo.save(home.file("dados/bg800.bmp"), "BMP"));

    boxes.answer(MsgResult::OK);
    finish(Backup::itmBackBackFI(&owner));
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(QDir(home.file("backup")).entryList({"figuras-*.tar.gz"}, QDir::Files).size(), 1);

    // One picture is removed before the restore, so its return shows that the restore put it back.
    ASSERT_TRUE(QFile::remove(home.file("dados/logo.bmp")));
    boxes.answer(MsgResult::OK);
    finish(Backup::itmBackRestFI(&owner));
    EXPECT_EQ(boxes.count(), 2) << boxes.texts().join(" | ").toStdString();
    EXPECT_FALSE(QImage(home.file("dados/logo.bmp")).isNull());
    EXPECT_EQ(config("LastBackup"), "01/02/2026 08:30:00");
    EXPECT_EQ(Program::endRequests(), 0);
}
