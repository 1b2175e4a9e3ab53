#pragma once
// The start-up sequence as plain steps: the start-up window (frmSplash) runs
// them in order and shows their outcomes in its log; tests call them directly.
#include <QString>
#include <QStringList>
#include <functional>

class QScreen;
class QWidget;

namespace StartUp {

// ---- One running instance ----------------------------------------------------
// Takes the lock file of the program folder. False when another running
// program holds it. A folder where no lock file can be made (read only) cannot
// tell, and counts as free. The lock is held until releaseInstanceLock() or the
// end of the process.
bool takeInstanceLock(const QString& programFolder);
void releaseInstanceLock();
// The lock file's path inside a program folder.
QString lockFilePath(const QString& programFolder);
// The notice of a refused second start.
QString secondInstanceText();

// ---- Program-wide values ----------------------------------------------------
// ArquivoConfig: config.ini in the program folder.
void setConfigPath();
// The screen's width in twips (1440 to the inch, at the screen's logical dots
// per inch); 0 without a screen.
int screenWidthTwips(const QScreen* screen);
// The background picture of the main window for a screen width in twips,
// relative to the program folder.
QString backgroundFor(int widthTwips);
// The values read before and after the settings get their defaults:
// ArquivoFundo, NomeEmpresa, the defaults of config.ini, ArquivoDados,
// ArquivoCEP, AutoCompleteAtivo (its default written when empty) and
// ArquivoLogo.
void readValues(int widthTwips);

// ---- Data files ---------------------------------------------------------------
// The postal-code file when [Config] CEP is "On": opened read only. Returns the
// outcome for the log (" - OK", " - Arquivo não encontrado!", " - <reason>" or
// " - Desativado"); a failure writes "Off" to [Config] CEP.
QString openPostalCodeFile();

struct DataFileOutcome {
    bool ok = false;
    bool created = false;  // a missing file was created with table Senha
    QString reason;        // a failure's reason in the operator's words, with the path
    QString error;         // SQLite's own message of the failure
};
// Opens ArquivoDados into BancoDados(), creating a missing file with the
// operators table (and the program's own "dados" folder when that file is the
// one missing). A file that opens but cannot be written fails too (closed
// again): the program cannot keep its work there. Shows nothing.
DataFileOutcome openDataFile();
// Why the data file at `path` cannot be opened or created, as the operator
// can act on it: its folder is missing, it is a folder, there is no permission,
// or it is not a data file. Looks at the file system only.
QString dataFileReason(const QString& path);
// Why a data file that opened cannot be written: no permission to write it
// (the file system refuses it), or else a file this program can only read.
QString readOnlyReason(const QString& path);
// The text of the box that ends the program when the data file fails.
QString dataFileFailureText(const DataFileOutcome& outcome);

// ---- Payments of earlier versions ------------------------------------------------
// A data file below the version that marks its payments linked: its tables
// brought to this version (CriarDB) and its payments' rows linked
// (PaymentLinks::linkEarlierRows), which runs again at each start until it has
// succeeded. The start-up log's line: the time the linking took, or its
// failure; empty for a file linked before or one with nothing to link (a
// file that holds the operators only is left to the main window's load).
QString linkPayments();

// ---- Rows the program cannot use -------------------------------------------------
// The start-up log's lines naming what the data file holds that the program
// will not use as it stands: a payment table in the way (PaymentTables::
// unfit), unless the linking has just said it (`linkingSaid`), and each
// table whose stored dates it cannot read (StoredDates::logLines), and the
// earlier remainders it cannot tell apart (PaymentLinks::twinLines). Empty for
// a file that holds the operators only (the main window's load makes its
// tables).
QStringList unusableRows(bool linkingSaid);

// ---- Pauses and the start-up window ---------------------------------------------
// The pause after each stage (WaitSeconds(1) by default). Tests install one
// that returns at once; an empty function restores the default.
void setPause(std::function<void()> pause);
void pause();
// The start-up window while it is open (frmSplash sets itself), else nullptr:
// a successful login closes it.
void setSplash(QWidget* splash);
QWidget* splash();

}  // namespace StartUp
