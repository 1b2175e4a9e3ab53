#include "shell/Backup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "shell/ConfigMenu.h"

namespace Backup {

namespace {

QString scriptPath(const QString& name) { return Program::path(name); }

bool askToGoOn(const QString& text) {
    return MsgBox(text, MsgButtons::OKCancel, MsgIcon::Exclamation) == MsgResult::OK;
}

void reportNotStarted(const QString& path, const QString& reason) {
    MsgBox(QStringLiteral("Não foi possível executar o arquivo %1.\r\n%2")
               .arg(QDir::toNativeSeparators(path), reason),
           MsgButtons::OK, MsgIcon::Exclamation);
}

// The last lines the script wrote, for the message that reports a failure.
QString tail(QProcess* process) {
    const QString out = QString::fromUtf8(process->readAll()).trimmed();
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (lines.size() > 3) lines.removeFirst();
    return lines.join(QStringLiteral("\r\n"));
}

// Starts the script; when it ends with exit code 0 `onSuccess` runs, any other
// end is reported with `failure` and the script's last lines. The process
// belongs to `owner` and deletes itself once it has ended.
QProcess* start(QObject* owner, const QString& name, const QStringList& arguments,
                const QString& failure, std::function<void()> onSuccess) {
    const QString path = scriptPath(name);
    if (!QFileInfo::exists(path)) {
        reportNotStarted(path, QStringLiteral("O arquivo não existe."));
        return nullptr;
    }
    auto* process = new QProcess(owner);
    process->setProgram(path);
    process->setArguments(arguments);
    process->setWorkingDirectory(Program::folder());
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start();
    if (!process->waitForStarted()) {
        reportNotStarted(path, process->errorString());
        delete process;
        return nullptr;
    }
    QObject::connect(process, &QProcess::finished, process,
                     [process, failure, onSuccess](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0) {
                             if (onSuccess) onSuccess();
                         } else {
                             QString text = failure;
                             const QString detail = tail(process);
                             if (!detail.isEmpty()) text += QStringLiteral("\r\n") + detail;
                             MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
                         }
                         process->deleteLater();
                     });
    return process;
}

}  // namespace

QProcess* itmBackBackBD(QObject* owner) {
    if (!askToGoOn(QStringLiteral("Insira um Disco Limpo no drive A:"))) return nullptr;
    const QDateTime started = QDateTime::currentDateTime();
    // The date of the last backup is what the reminder counts from: it is
    // kept only once the copy has really been made.
    return start(owner, BackupDados, {Program::folder(), ArquivoDados},
                 QStringLiteral("O backup do banco de dados não foi concluído."), [started]() {
                     if (!WriteIni(QStringLiteral("Config"), QStringLiteral("LastBackup"),
                                   PtBr::dateTime(started)))
                         MsgBox(ConfigMenu::notSavedMessage(), MsgButtons::OK,
                                MsgIcon::Exclamation);
                 });
}

QProcess* itmBackBackFI(QObject* owner) {
    if (!askToGoOn(QStringLiteral("Insira um Disco Limpo no drive A:"))) return nullptr;
    return start(owner, BackupFiguras, {Program::folder()},
                 QStringLiteral("O backup das figuras não foi concluído."), {});
}

bool itmBackRestBD() {
    MsgBox(QStringLiteral("Para Restaurar o banco de dados, você dererá reiniciar o programa"),
           MsgButtons::OK, MsgIcon::Information);
    if (!askToGoOn(QStringLiteral("Insira o disco com o backup do banco de dados no drive A:")))
        return false;
    const QString path = scriptPath(RestoreDados);
    if (!QFileInfo::exists(path)) {
        reportNotStarted(path, QStringLiteral("O arquivo não existe."));
        return false;
    }
    // Detached: it outlives the program, and waits for this process to be
    // gone before it replaces the data file.
    const QStringList arguments{Program::folder(), ArquivoDados,
                                QString::number(QCoreApplication::applicationPid())};
    if (!QProcess::startDetached(path, arguments, Program::folder())) {
        reportNotStarted(path, QStringLiteral("O sistema não permitiu iniciá-lo."));
        return false;
    }
    Program::end();
    return true;
}

QProcess* itmBackRestFI(QObject* owner) {
    if (!askToGoOn(QStringLiteral("Insira o disco com o backup de figuras no drive A:")))
        return nullptr;
    return start(owner, RestoreFiguras, {Program::folder()},
                 QStringLiteral("A restauração das figuras não foi concluída."), {});
}

}  // namespace Backup
