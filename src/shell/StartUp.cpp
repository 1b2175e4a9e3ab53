#include "shell/StartUp.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PaymentTables.h"
#include "ledgers/StoredDates.h"
#include "platform/Database.h"
#include "platform/Program.h"

namespace StartUp {
namespace {

std::unique_ptr<QLockFile> instanceLock;
std::function<void()> pauseAction;
QPointer<QWidget> splashWindow;

const QString kConfig = QStringLiteral("Config");

}  // namespace

// ---- One running instance ----------------------------------------------------

QString lockFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("velutra.lock"));
}

bool takeInstanceLock(const QString& programFolder) {
    if (instanceLock && instanceLock->isLocked()) return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath(programFolder));
    // Never stale by age: only a lock whose program is gone is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        instanceLock = std::move(lock);
        return true;
    }
    return lock->error() != QLockFile::LockFailedError;
}

void releaseInstanceLock() { instanceLock.reset(); }

QString secondInstanceText() {
    return QStringLiteral("Este programa já está aberto.\r\nEsta instância será fechada...");
}

// ---- Program-wide values ----------------------------------------------------

void setConfigPath() { ArquivoConfig = Program::path(QStringLiteral("config.ini")); }

int screenWidthTwips(const QScreen* screen) {
    if (!screen) return 0;
    const double dpi = screen->logicalDotsPerInchX();
    if (dpi <= 0) return 0;
    return qRound(screen->geometry().width() * 1440.0 / dpi);
}

QString backgroundFor(int widthTwips) {
    if (widthTwips == 15360) return QStringLiteral("/dados/bg1024.bmp");
    if (widthTwips == 19200) return QStringLiteral("/dados/bg1280.bmp");
    return QStringLiteral("/dados/bg800.bmp");
}

void readValues(int widthTwips) {
    ArquivoFundo = backgroundFor(widthTwips);

    NomeEmpresa = ReadIni(kConfig, QStringLiteral("Nome"));
    if (NomeEmpresa.isEmpty()) NomeEmpresa = QStringLiteral("Velutra");

    EnsureConfigDefaults();

    ArquivoDados = ReadIni(kConfig, QStringLiteral("FileDB"), false);
    ArquivoCEP = ReadIni(kConfig, QStringLiteral("FileCEP"), false);

    const QString autoComplete = ReadIni(kConfig, QStringLiteral("AutoComplete"));
    if (autoComplete.isEmpty()) {
        WriteIni(kConfig, QStringLiteral("AutoComplete"), QStringLiteral("S"));
        AutoCompleteAtivo = true;
    } else {
        AutoCompleteAtivo = autoComplete == QLatin1String("S");
    }

    ArquivoLogo = Program::path(QStringLiteral("dados/logo.bmp"));
}

// ---- Data files ---------------------------------------------------------------

QString openPostalCodeFile() {
    if (ReadIni(kConfig, QStringLiteral("CEP")) != QLatin1String("On"))
        return QStringLiteral(" - Desativado");

    QString outcome;
    switch (openBancoCEP(ArquivoCEP)) {
        case Database::OpenResult::Ok:
            return QStringLiteral(" - OK");
        case Database::OpenResult::NotFound:
            outcome = QStringLiteral(" - Arquivo não encontrado!");
            break;
        case Database::OpenResult::Failed:
            outcome = QStringLiteral(" - ") + postalCodeDatabaseError();
            break;
    }
    // The registers stop offering the lookup until an operator switches it on
    // again in the settings.
    WriteIni(kConfig, QStringLiteral("CEP"), QStringLiteral("Off"));
    return outcome;
}

DataFileOutcome openDataFile() {
    DataFileOutcome out;
    Database& db = BancoDados();
    const auto fail = [&] {
        out.error = db.lastError();
        out.reason = dataFileReason(ArquivoDados);
        return out;
    };
    switch (db.open(ArquivoDados)) {
        case Database::OpenResult::Ok:
            // Found now, before any table is made: every change of the day
            // would fail on such a file, each with SQLite's words. A file
            // opened for reading only, or one whose folder takes no journal
            // (a read-only share that lets the file itself be written): a
            // write that changes nothing is tried and undone, and SQLite's
            // own message of its refusal is shown after the reason.
            if (const QString refused = db.writeRefusal(); db.isReadOnly() || !refused.isEmpty()) {
                out.reason = readOnlyReason(ArquivoDados);
                out.error = refused;
                db.close();
                return out;
            }
            out.ok = true;
            return out;
        case Database::OpenResult::NotFound: {
            // The program's own data folder is made at the first start; a
            // folder named in the settings is the operator's and is not.
            const QFileInfo file(ArquivoDados);
            const QFileInfo standard(Program::path(QStringLiteral("dados/dados.db")));
            if (!file.dir().exists() && file.absoluteFilePath() == standard.absoluteFilePath())
                QDir().mkpath(file.absolutePath());
            if (!db.create(ArquivoDados)) return fail();
            out.ok = true;
            out.created = true;
            // A failure shows its own box; the login creates the table when it
            // finds it missing.
            CreateSenhaTable(db);
            return out;
        }
        case Database::OpenResult::Failed:
            return fail();
    }
    return out;
}

QString dataFileReason(const QString& path) {
    const QFileInfo file(path);
    const QString where = QDir::toNativeSeparators(file.absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (path.isEmpty()) return QStringLiteral("Nenhum arquivo de dados foi indicado.");
    if (!file.dir().exists())
        return QStringLiteral("A pasta do arquivo de dados não existe: %1").arg(folder);
    if (file.isDir())
        return QStringLiteral("O caminho indicado é uma pasta, não um arquivo de dados: %1")
            .arg(where);
    if (!file.exists()) {
        if (!QFileInfo(file.absolutePath()).isWritable())
            return QStringLiteral("Sem permissão para criar o arquivo de dados na pasta: %1")
                .arg(folder);
        return QStringLiteral("O arquivo de dados não pôde ser criado: %1").arg(where);
    }
    if (!file.isReadable() || !file.isWritable())
        return QStringLiteral("Sem permissão para ler e gravar o arquivo de dados: %1").arg(where);
    return QStringLiteral("O arquivo não é um arquivo de dados do sistema ou está danificado: %1")
        .arg(where);
}

QString readOnlyReason(const QString& path) {
    const QFileInfo file(path);
    const QString where = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!file.isWritable())
        return QStringLiteral("Sem permissão para gravar o arquivo de dados: %1").arg(where);
    return QStringLiteral("O arquivo de dados não pode ser gravado: %1").arg(where);
}

QString dataFileFailureText(const DataFileOutcome& outcome) {
    QString text = QStringLiteral("Não foi possível abrir o banco de dados do sistema.\n") +
                   outcome.reason;
    if (!outcome.error.isEmpty()) text += QStringLiteral("\n") + outcome.error;
    return text;
}

// ---- Payments of earlier versions -----------------------------------------------

QString linkPayments() {
    Database& db = BancoDados();
    // A file that holds the operators only has nothing to link yet: the main
    // window's load makes its tables. A cash book that is a view is a file of
    // its own tables, whose linking says what is in the way.
    if (!db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE name = "
                                  "'Caixa' COLLATE NOCASE AND type IN ('table', 'view'))"))
             .toBool())
        return {};
    if (db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong() >=
        PaymentLinks::LinkedVersion)
        return {};
    CriarDB(db);
    return PaymentLinks::logLine(PaymentLinks::linkEarlierRows(db));
}

// ---- Rows the program cannot use -------------------------------------------------

QStringList unusableRows(bool linkingSaid) {
    Database& db = BancoDados();
    if (!db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE name = "
                                  "'Caixa' COLLATE NOCASE AND type IN ('table', 'view'))"))
             .toBool())
        return {};
    QStringList lines;
    // A file linked before and changed since by another program: said at
    // every start, as the linking of an earlier file says it, and by the
    // money windows when they refuse.
    if (!linkingSaid) {
        const QString why = PaymentTables::unfit(db);
        if (!why.isEmpty()) lines << QStringLiteral("Tabelas dos pagamentos - ") + why;
    }
    lines << StoredDates::logLines(db);
    lines << PaymentLinks::twinLines(db);
    return lines;
}

// ---- Pauses and the login -------------------------------------------------------

void setPause(std::function<void()> p) { pauseAction = std::move(p); }

void pause() {
    if (pauseAction)
        pauseAction();
    else
        WaitSeconds(1);
}

void setSplash(QWidget* splash) { splashWindow = splash; }

QWidget* splash() { return splashWindow; }

}  // namespace StartUp
