/*
 * Runs the start-up window's load, `frmSplash::Form_Load`, against a temporary program folder. It
 * then checks the log lines, the recorded message boxes, the end requests, the login count, the
 * program-wide values and the settings file. SetUp swaps StartUp's pause and frmSenha's modal
 * runner for callbacks that only count, so a start runs to the end without waiting. TearDown
 * clears both callbacks, releases the instance lock and resets the program values and end
 * requests. A test that starts again in the same process must release the lock and reset the
 * values first, as `restart()` does. Otherwise the leftover lock or values from the earlier start
 * change what the next one does.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Ini.h"
#include "platform/Program.h"
#include "shell/StartUp.h"
#include "shell/frmSenha.h"
#include "shell/frmSplash.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// The first line of every data-file failure box. The tests cut it off and split what follows into
// the reason and SQLite's message.
const QString kDataFailure =
    QStringLiteral("Não foi possível abrir o banco de dados do sistema.\n");

// An ASSERT inside this void helper only returns from the helper; the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A postal-code file with its table.
void makePostalCodeFile(const QString& path) {
    // This handle has its own connection name, so it does not share a connection with the
    // program's own data handles.
    Database cep(QStringLiteral("testCepMaker"));
    ASSERT_TRUE(cep.create(path));
    ASSERT_TRUE(cep.exec(QStringLiteral("CREATE TABLE CEPS (CEP TEXT, Logradouro TEXT)")));
    // Closed so that the start-up can open the file on its own.
    cep.close();
}

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        Program::resetEndRequests();
        // Each pause is counted. If a test set onPause_, it runs inside the pause, while the start
        // is still under way.
        StartUp::setPause([this] {
            ++pauses_;
            if (onPause_) onPause_();
        });
        // The login is not shown modally here: the runner only notes it,
        // with what its load found.
        frmSenha::setModalRunner([this](frmSenha& login) {
            ++logins_;
            noticeBlinks_ = login.tmrAnima()->isActive();
        });
    }
    void TearDown() override {
        frmSenha::setModalRunner({});
        StartUp::setPause({});
        // Releasing the lock keeps the next test's start from being refused as a second instance.
        StartUp::releaseInstanceLock();
        resetProgramValues();
        Program::resetEndRequests();
    }

    // Runs the start-up window's load; returns the log's lines.
    QStringList start() {
        // The splash lives only during this call, so its picture, bar, version and log are read
        // before it is destroyed.
        frmSplash splash;
        splash.Form_Load();
        hadPicture_ = splash.hasPicture();
        barHidden_ = splash.findChild<QProgressBar*>(QStringLiteral("pnlBarra"))->isHidden();
        version_ = splash.findChild<QLabel*>(QStringLiteral("lblVersao"))->text();
        // SkipEmptyParts drops the empty piece after a final newline, so the list holds only real
        // log lines.
        return splash.logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A second start of the same folder, as a new run would make it.
    QStringList restart() {
        // The lock this process still holds would otherwise refuse the new start, as the last
        // lines of the second-instance test show.
        StartUp::releaseInstanceLock();
        resetProgramValues();
        return start();
    }
    // Reads a key of the Config section. By default the value is decoded; passing false returns it
    // as stored.
    QString config(const QString& key, bool decode = true) {
        return ReadIni(QStringLiteral("Config"), key, decode);
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    int pauses_ = 0;
    int logins_ = 0;
    bool noticeBlinks_ = false;
    bool hadPicture_ = false;
    bool barHidden_ = false;
    QString version_;
    std::function<void()> onPause_;
};

TEST_F(StartUpTest, FirstStartWritesTheSettingsCreatesTheDataFileAndShowsTheLogin) {
    ASSERT_FALSE(QFile::exists(home_.file("config.ini")));

    const QStringList log = start();

    // A full first start writes exactly three log lines. The missing postal-code file is reported
    // but does not stop the start.
    EXPECT_EQ(log, (QStringList{"Inicializando Variáveis - Ok",
                                "Iniciando Banco de CEP's - Arquivo não encontrado!",
                                "Iniciando Banco de Dados - OK"}));
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(Program::endRequests(), 0);
    // A complete start pauses three times; the close-button test acts on the first of these
    // pauses.
    EXPECT_EQ(pauses_, 3);
    EXPECT_EQ(logins_, 1);
    // The login's notice blinks because the new data file has no operator yet.
    EXPECT_TRUE(noticeBlinks_);  // a new data file has no operator
    EXPECT_TRUE(barHidden_);
    EXPECT_FALSE(hadPicture_);  // no splash.bmp: no picture, no complaint
    EXPECT_EQ(version_, QStringLiteral("Versão 2.1.34"));

    // The settings file sits in the program folder. The data, postal-code and logo files default
    // to the paths checked below.
    EXPECT_EQ(ArquivoConfig, home_.file("config.ini"));
    EXPECT_EQ(NomeEmpresa, QStringLiteral("Velutra"));
    EXPECT_EQ(config("Nome"), QStringLiteral("Velutra"));
    EXPECT_EQ(config("LayoutOS"), QStringLiteral("1"));
    EXPECT_EQ(ArquivoDados, home_.file("dados/dados.db"));
    EXPECT_EQ(ArquivoCEP, home_.file("CEP.db"));
    EXPECT_EQ(ArquivoLogo, home_.file("dados/logo.bmp"));
    EXPECT_TRUE(AutoCompleteAtivo);
    EXPECT_EQ(config("AutoComplete"), QStringLiteral("S"));
    // The missing postal-code file switched the lookup off.
    EXPECT_EQ(config("CEP"), QStringLiteral("Off"));
    EXPECT_EQ(BancoCEP(), nullptr);

    ASSERT_TRUE(BancoDados().isOpen());
    EXPECT_EQ(BancoDados().path(), home_.file("dados/dados.db"));
    // The new data file holds only the Senha table, with these five columns in this order.
    EXPECT_EQ(BancoDados().tables(), QStringList{"Senha"});
    EXPECT_EQ(BancoDados().columns("Senha"),
              (QStringList{"Codigo", "Nome", "Senha", "Admin", "Acessos"}));

    // The next start finds the lookup off and opens the data file it made.
    BancoDados().exec(QStringLiteral("INSERT INTO Senha (Codigo, Nome) VALUES (1, 'ANA')"));
    const QStringList second = restart();
    // QStringList::value returns an empty string for a missing line, so a short log fails the
    // comparison instead of crashing.
    EXPECT_EQ(second.value(1), QStringLiteral("Iniciando Banco de CEP's - Desativado"));
    EXPECT_EQ(second.value(2), QStringLiteral("Iniciando Banco de Dados - OK"));
    EXPECT_EQ(BancoDados().scalar(QStringLiteral("SELECT count(*) FROM Senha")).toInt(), 1);
    EXPECT_FALSE(noticeBlinks_);
    EXPECT_EQ(logins_, 2);
}

// A program folder holding the executable alone: the first start makes the
// data folder and the data file and reaches the login.
TEST_F(StartUpTest, AFirstStartWithoutTheDataFolderCreatesItAndTheDataFile) {
    // Removing the data folder leaves only the program folder itself.
    ASSERT_TRUE(QDir(home_.file("dados")).removeRecursively());
    const QStringList log = start();
    EXPECT_EQ(log.value(2), QStringLiteral("Iniciando Banco de Dados - OK"));
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(Program::endRequests(), 0);
    EXPECT_EQ(logins_, 1);
    EXPECT_TRUE(QFile::exists(home_.file("dados/dados.db")));
    EXPECT_EQ(BancoDados().tables(), QStringList{"Senha"});
}

TEST_F(StartUpTest, PostalCodeFileIsOpenedReadOnlyOrSwitchedOffWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        bool opens;
    } cases[] = {
        {"valid", [](const QString& p) { makePostalCodeFile(p); }, true},
        {"damaged", [](const QString& p) { writeFile(p, QByteArray(4096, 'x')); }, false},
    };
    // Each case gets its own folder. The lock is released and the values reset so that the earlier
    // case's start neither refuses this one nor leaks into it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home;
        StartUp::releaseInstanceLock();
        resetProgramValues();
        // The postal-code file is looked for at the program folder's root.
        c.prepare(home.file("CEP.db"));

        const QStringList log = start();
        ASSERT_EQ(log.size(), 3);
        // logins_ adds up across cases, so the check is only that a login was reached.
        EXPECT_GT(logins_, 0);
        if (c.opens) {
            EXPECT_EQ(log[1], QStringLiteral("Iniciando Banco de CEP's - OK"));
            ASSERT_NE(BancoCEP(), nullptr);
            EXPECT_EQ(config("CEP"), QStringLiteral("On"));
            // Read only: the program never writes into it.
            EXPECT_FALSE(BancoCEP()->exec(QStringLiteral("INSERT INTO CEPS VALUES ('1', 'x')")));
        } else {
            // A damaged file still gives its line the same prefix. It is followed by a reason
            // other than "OK", which the next two checks require to be non-empty.
            EXPECT_TRUE(log[1].startsWith(QStringLiteral("Iniciando Banco de CEP's - ")));
            EXPECT_NE(log[1], QStringLiteral("Iniciando Banco de CEP's - OK"));
            EXPECT_GT(log[1].size(), QStringLiteral("Iniciando Banco de CEP's - ").size());
            EXPECT_EQ(BancoCEP(), nullptr);
            EXPECT_EQ(config("CEP"), QStringLiteral("Off"));
        }
        EXPECT_EQ(log[2], QStringLiteral("Iniciando Banco de Dados - OK"));
        StartUp::releaseInstanceLock();  // before its folder goes
    }
}

TEST_F(StartUpTest, ADataFileThatCannotBeOpenedOrCreatedEndsTheProgramWithTheReason) {
    // Each reason in the operator's words names the path, and SQLite's own
    // message follows on the next line.
    struct Case {
        const char* name;
        std::function<void(TempProgramFolder&)> prepare;
        // Each case breaks the data file differently and gives the reason's opening words plus the
        // path the reason must end with.
        const char* reason;  // the reason's first words
        const char* path;    // relative to the program folder
    } cases[] = {
        {"damaged data file",
         [](TempProgramFolder& h) {
             // 300 copies of a 16-byte line make 4800 bytes of plain text in place of a data file.
             writeFile(h.file("dados/dados.db"), QByteArray("not a data file\n").repeated(300));
         },
         "O arquivo não é um arquivo de dados do sistema ou está danificado: ", "dados/dados.db"},
        {"folder of FileDB missing",
         [](TempProgramFolder& h) {
             // FileDB points at a file inside a folder that does not exist.
             ASSERT_TRUE(Ini::write(h.file("config.ini"), "Config", "FileDB",
                                    h.file("naoexiste/dados.db")));
         },
         "A pasta do arquivo de dados não existe: ", "naoexiste"},
        {"FileDB names a folder",
         [](TempProgramFolder& h) {
             // FileDB names the data folder itself rather than a file.
             ASSERT_TRUE(Ini::write(h.file("config.ini"), "Config", "FileDB", h.file("dados")));
         },
         "O caminho indicado é uma pasta, não um arquivo de dados: ", "dados"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home;
        StartUp::releaseInstanceLock();
        resetProgramValues();
        Program::resetEndRequests();
        // The fixture's recorder and login count carry over between cases, so they are cleared
        // here.
        boxes_.clear();
        logins_ = 0;
        c.prepare(home);

        // The answer is queued before the start so that the failure box gets it without waiting.
        boxes_.answer(MsgResult::OK);
        const QStringList log = start();

        ASSERT_EQ(boxes_.count(), 1);
        const RecordedBox& box = boxes_.last();
        EXPECT_TRUE(box.text.startsWith(kDataFailure)) << box.text.toStdString();
        // After the fixed first line, exactly two lines must remain: the reason, then SQLite's
        // message. A newline inside either one would break this count.
        const QStringList lines = box.text.mid(kDataFailure.size()).split('\n');
        ASSERT_EQ(lines.size(), 2) << box.text.toStdString();
        const QString reason = lines[0];
        // `home.file` gives the full path, so the reason ends with the absolute path. For example,
        // the prefix for "dados/dados.db" is followed by the temporary folder plus
        // "/dados/dados.db".
        EXPECT_EQ(reason, QString::fromUtf8(c.reason) + home.file(c.path));
        EXPECT_FALSE(lines[1].isEmpty());  // SQLite's message
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Velutra"));
        // The log shows the same reason after the data step's prefix.
        EXPECT_EQ(log.value(2), QStringLiteral("Iniciando Banco de Dados - ") + reason);
        // A data failure asks once for the program to end, and no login is shown.
        EXPECT_EQ(Program::endRequests(), 1);
        EXPECT_EQ(logins_, 0);
        EXPECT_FALSE(BancoDados().isOpen());
        StartUp::releaseInstanceLock();  // before its folder goes
    }
}

TEST_F(StartUpTest, AReadOnlyProgramFolderEndsTheProgramAtTheDataFile) {
    // Tries to create a file in the folder and removes it again if that worked.
    const auto writable = [](const QString& folder) {
        QFile probe(folder + QStringLiteral("/probe"));
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok) probe.remove();
        return ok;
    };
    const QFileDevice::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
    // The data folder and the program folder both lose write permission before the check.
    QFile::setPermissions(home_.file("dados"), readOnly);
    QFile::setPermissions(home_.path(), readOnly);
    QString folder = home_.path();
    // If writing still works despite the permissions, both folders are opened again first, so that
    // the temporary folder can be removed later.
    if (writable(folder)) {
        // This user writes through permissions; a folder of a read-only file
        // system stands in.
        QFile::setPermissions(home_.path(), open);
        QFile::setPermissions(home_.file("dados"), open);
        folder = QStringLiteral("/proc");
        // The test is skipped only when neither folder refuses writing.
        if (writable(folder)) GTEST_SKIP() << "no read-only folder to be found";
        qputenv("VELUTRA_HOME", folder.toUtf8());
    }

    boxes_.answer(MsgResult::OK);
    const QStringList log = start();

    // Permissions are restored right after the start, before any ASSERT can leave the test early.
    // Otherwise the temporary folder could not be removed.
    QFile::setPermissions(home_.path(), open);
    QFile::setPermissions(home_.file("dados"), open);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text.startsWith(kDataFailure));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Critical);
    EXPECT_EQ(Program::endRequests(), 1);
    EXPECT_EQ(logins_, 0);
    // The log keeps its three lines, and the data step's line carries the reason.
    EXPECT_EQ(log.size(), 3);
    // Neither the settings file nor the data file was written into the read-only folder.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/config.ini")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/dados/dados.db")));
    // The company name default is still set in memory although it could not be written.
    EXPECT_EQ(NomeEmpresa, QStringLiteral("Velutra"));
}

TEST_F(StartUpTest, ASecondInstanceIsRefusedBeforeAnythingIsReadOrWritten) {
    // This lock on StartUp's own lock path plays the part of another running copy.
    QLockFile running(StartUp::lockFilePath(home_.path()));
    // A zero timeout takes the lock at once or fails, without waiting.
    ASSERT_TRUE(running.tryLock(0));

    boxes_.answer(MsgResult::OK);
    // The splash is kept here, instead of going through start(), so its visibility can be checked
    // after the load.
    frmSplash splash;
    splash.Form_Load();

    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text,
              QStringLiteral("Este programa já está aberto.\r\nEsta instância será fechada..."));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes_.last().buttons, MsgButtons::OK);
    EXPECT_EQ(boxes_.last().title, QStringLiteral("Velutra - Trevalis"));
    EXPECT_EQ(Program::endRequests(), 1);
    EXPECT_EQ(logins_, 0);
    EXPECT_FALSE(splash.isVisible());
    // Nothing was logged, read or written before the refusal: no settings path, no files and no
    // open data file.
    EXPECT_TRUE(splash.logText().isEmpty());
    EXPECT_TRUE(ArquivoConfig.isEmpty());
    EXPECT_FALSE(QFile::exists(home_.file("config.ini")));
    EXPECT_FALSE(QFile::exists(home_.file("dados/dados.db")));
    EXPECT_FALSE(BancoDados().isOpen());

    // Once the other program is gone, the start goes on.
    running.unlock();
    boxes_.clear();
    EXPECT_EQ(start().size(), 3);
    EXPECT_EQ(logins_, 1);
    // And this run now keeps the next one out.
    QLockFile next(StartUp::lockFilePath(home_.path()));
    // The start now holds the lock until TearDown releases it.
    EXPECT_FALSE(next.tryLock(0));
}

TEST_F(StartUpTest, SettingsAlreadyWrittenAreKept) {
    const QString ini = home_.file("config.ini");
    ASSERT_TRUE(Ini::write(ini, "Config", "Nome", EncodeSetting("Oficina do Zé")));
    ASSERT_TRUE(Ini::write(ini, "Config", "AutoComplete", EncodeSetting("N")));
    // Lowercase "on" does not switch the postal-code look-up on: the log says it is off, and the
    // value is left as written.
    ASSERT_TRUE(Ini::write(ini, "Config", "CEP", EncodeSetting("on")));  // not "On"
    // The raw stored value is kept so the check below can show that the start did not rewrite it.
    const QString autoCompleteBefore = Ini::read(ini, "Config", "AutoComplete");

    const QStringList log = start();

    EXPECT_EQ(NomeEmpresa, QStringLiteral("Oficina do Zé"));
    EXPECT_FALSE(AutoCompleteAtivo);
    EXPECT_EQ(Ini::read(ini, "Config", "AutoComplete"), autoCompleteBefore);
    EXPECT_EQ(log.value(1), QStringLiteral("Iniciando Banco de CEP's - Desativado"));
    EXPECT_EQ(config("CEP"), QStringLiteral("on"));
    EXPECT_EQ(logins_, 1);
}

TEST_F(StartUpTest, ADamagedSettingIsReportedByTheSettingsStoreAndTheStartGoesOn) {
    const QString ini = home_.file("config.ini");
    // The value is written raw, not through EncodeSetting, so reading it fails.
    ASSERT_TRUE(Ini::write(ini, "Config", "AutoComplete", "@@@@"));
    boxes_.setLenient(true);

    const QStringList log = start();

    ASSERT_GE(boxes_.count(), 1);
    // Every box raised during this start is titled "PROGRAM ERROR".
    for (const RecordedBox& b : boxes_.boxes())
        EXPECT_EQ(b.title, QStringLiteral("PROGRAM ERROR")) << b.text.toStdString();
    // The unreadable setting turns auto-complete off but stays in the file unchanged. The start
    // still reaches the data file and the login.
    EXPECT_FALSE(AutoCompleteAtivo);
    EXPECT_EQ(Ini::read(ini, "Config", "AutoComplete"), QStringLiteral("@@@@"));
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(log.value(2), QStringLiteral("Iniciando Banco de Dados - OK"));
    EXPECT_EQ(Program::endRequests(), 0);
    EXPECT_EQ(logins_, 1);
}

TEST_F(StartUpTest, TheCloseButtonDuringAPauseEndsTheStart) {
    // At the first pause, the test clicks btnFechar on the live splash, found through
    // frmSplash::instance().
    onPause_ = [] {
        frmSplash* splash = frmSplash::instance();
        ASSERT_NE(splash, nullptr);
        QTest::mouseClick(splash->findChild<QPushButton*>(QStringLiteral("btnFechar")),
                          Qt::LeftButton);
    };

    const QStringList log = start();

    EXPECT_EQ(Program::endRequests(), 1);
    EXPECT_EQ(pauses_, 1);
    // Only the first step's line is there, without its result, because the start stopped during
    // the pause that follows it.
    EXPECT_EQ(log, QStringList{"Inicializando Variáveis"});
    EXPECT_EQ(logins_, 0);
    // The start ended before the data step, so no data file was made.
    EXPECT_FALSE(QFile::exists(home_.file("dados/dados.db")));
}

TEST_F(StartUpTest, TheSplashPictureIsShownWhenPresent) {
    // Any small BMP saved as dados/splash.bmp is enough for the splash to show a picture.
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(home_.file("dados/splash.bmp"), "BMP"));
    start();
    EXPECT_TRUE(hadPicture_);
}

TEST(StartUpBackground, ChosenByTheScreenWidthInTwips) {
    struct Case {
        int pixels, dpi;
        const char* picture;
    } cases[] = {
        {1280, 96, "/dados/bg1280.bmp"},   // 19200 twips
        {1280, 120, "/dados/bg1024.bmp"},  // 15360 twips
        {1024, 96, "/dados/bg1024.bmp"},  {1440, 96, "/dados/bg800.bmp"},
        {800, 96, "/dados/bg800.bmp"},    {1366, 96, "/dados/bg800.bmp"},
    };
    // Twips are pixels × 1440 / dpi. 1280 at 96 dpi is 19200 and picks bg1280. 1280 at 120 dpi and
    // 1024 at 96 dpi are both 15360 and pick bg1024. Here 21600, 20490 and 12000 all fall to
    // bg800.
    for (const Case& c : cases)
        EXPECT_EQ(StartUp::backgroundFor(c.pixels * 1440 / c.dpi), QString::fromLatin1(c.picture))
            << c.pixels << "@" << c.dpi;
}

}  // namespace

// A data file of an earlier version: the start-up links its payments' rows
// before the login and says how long it took; a linking that fails is said in
// the log and done at the next start; a file linked before says nothing.
TEST_F(StartUpTest, AnEarlierDataFileIsLinkedBeforeTheLoginAndAFailureIsTriedAgain) {
    const QString path = home_.file("dados/dados.db");
    {
        Database earlier(QStringLiteral("testEarlierFile"));
        ASSERT_TRUE(earlier.create(path));
        // Each table is made from its current definition with the CodPagamento column removed, as
        // in a file from before that column.
        for (const char* t : {"Senha", "Caixa", "ContasReceber", "Cheques"}) {
            QString definition = TableDefinition(QString::fromLatin1(t));
            definition.remove(QStringLiteral(",CodPagamento.Long"));
            ASSERT_TRUE(CreateTable(earlier, QString::fromLatin1(t), definition)) << t;
        }
        // Cheque 31 of order 12, and a receivable whose description names that cheque. The linking
        // is expected to give both rows the same payment code.
        ASSERT_TRUE(earlier.exec(
            "INSERT INTO Cheques (Codigo, CodOs, Valor, Pago) VALUES (31, 12, 120, 0)"));
        ASSERT_TRUE(earlier.exec(
            "INSERT INTO ContasReceber (Descricao, Valor, Pago) VALUES ('CHEQUE CÓD 0031/0012-00', "
            "120, 0)"));
        // The file busy at the first start: every change of a cheque refused.
        ASSERT_TRUE(
            earlier.exec("CREATE TRIGGER busy BEFORE UPDATE ON Cheques BEGIN SELECT "
                         "RAISE(ABORT, 'database is locked'); END"));
        earlier.close();
    }

    // The start still reaches the login. A fourth log line reports the linking, and it carries the
    // trigger's message.
    QStringList log = start();
    ASSERT_EQ(log.size(), 4) << log.join('|').toStdString();
    EXPECT_EQ(log.value(2), QStringLiteral("Iniciando Banco de Dados - OK"));
    EXPECT_TRUE(log.value(3).startsWith(QStringLiteral("Vínculos dos pagamentos - ")));
    EXPECT_TRUE(log.value(3).contains(QStringLiteral("database is locked")))
        << log.value(3).toStdString();
    EXPECT_EQ(logins_, 1);
    // The failed linking left no Pagamentos rows and a user_version below 2, so the next start
    // tries again.
    EXPECT_EQ(BancoDados().scalar("SELECT COUNT(*) FROM Pagamentos").toInt(), 0);
    EXPECT_LT(BancoDados().scalar("PRAGMA user_version").toInt(), 2);

    // The trigger is dropped through the program's own open data file before the next start.
    ASSERT_TRUE(BancoDados().exec("DROP TRIGGER busy"));
    log = restart();
    ASSERT_EQ(log.size(), 4) << log.join('|').toStdString();
    // A linking that works logs ": " followed by the time it took, ending in " s".
    EXPECT_TRUE(log.value(3).startsWith(QStringLiteral("Vínculos dos pagamentos: ")))
        << log.value(3).toStdString();
    EXPECT_TRUE(log.value(3).endsWith(QStringLiteral(" s")));
    // The cheque now has a payment code, and the receivable that names it shares that code.
    const qint64 payment =
        BancoDados().scalar("SELECT CodPagamento FROM Cheques WHERE Codigo = 31").toLongLong();
    EXPECT_GT(payment, 0);
    EXPECT_EQ(BancoDados().scalar("SELECT CodPagamento FROM ContasReceber").toLongLong(), payment);

    // The third start finds the file already linked and writes no fourth line. logins_ counts all
    // three starts.
    log = restart();
    EXPECT_EQ(log.size(), 3) << log.join('|').toStdString();
    EXPECT_EQ(logins_, 3);
}
