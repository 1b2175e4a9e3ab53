#pragma once
// The Backup menu: each item asks the operator to go ahead and starts one of
// the four scripts of the program folder (BACKUPDA.BAT, BACKUPFI.BAT,
// RESTORDA.BAT, RESTORFI.BAT). The scripts archive into, and restore from,
// their backup folder; the program only starts them and hears how they ended.
#include <QString>

class QObject;
class QProcess;

namespace Backup {

inline const QString BackupDados = QStringLiteral("BACKUPDA.BAT");
inline const QString BackupFiguras = QStringLiteral("BACKUPFI.BAT");
inline const QString RestoreDados = QStringLiteral("RESTORDA.BAT");
inline const QString RestoreFiguras = QStringLiteral("RESTORFI.BAT");

// Database backup. After OK starts BACKUPDA.BAT with the program folder and
// the data file; [Config] LastBackup gets the moment it was started only when
// the script ends with exit code 0; any other end is reported. Returns the
// running script (owned by `owner`, deleted when it ends), or nullptr when
// cancelled or when it could not be started (reported).
QProcess* itmBackBackBD(QObject* owner);
// Pictures backup: BACKUPFI.BAT with the program folder; a failure is reported.
QProcess* itmBackBackFI(QObject* owner);
// Database restore: the notice, then after OK starts RESTORDA.BAT (detached,
// with the program folder, the data file and this process's id, so that it
// waits for the program to be gone) and ends the program. A script that cannot
// be started is reported and the program goes on. True when it was started.
bool itmBackRestBD();
// Pictures restore: RESTORFI.BAT with the program folder; the program goes on.
QProcess* itmBackRestFI(QObject* owner);

}  // namespace Backup
