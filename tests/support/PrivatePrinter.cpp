/*
 * Runs a private CUPS server for the printer tests. The constructor finds the CUPS tools, writes a
 * files configuration, a server configuration and a PPD into a temporary folder named after the
 * process, starts cupsd detached, waits for its socket, then points CUPS_SERVER at it and makes
 * MARGENS the default queue. A failing step sets whyNot_ and returns with running_ false. The
 * destructor stops the server, removes the folder and restores CUPS_SERVER, whatever step was
 * reached. jobsReceived asks lpstat through run, and Shown switches SystemPrinter's hiding of
 * machine printers off for its lifetime.
 */
#include "support/PrivatePrinter.h"

#include <grp.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>

#include "platform/SystemPrinter.h"

namespace {

// An A4 page whose printable area leaves 18 points at the sides and 36 at the
// top and the bottom. The queue takes the PDF Qt sends as it is (the filter
// "-"), so no driver or filter package is needed.
const char kPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "MARGENS.PPD"
*Manufacturer: "Velutra"
*Product: "(Margens)"
*ModelName: "Margens"
*ShortNickName: "Margens"
*NickName: "Margens"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// Searches PATH first, then the sbin folders, since cupsd and lpadmin may sit outside a user's
// PATH; an empty result means the tool is not installed.
QString findTool(const QString& name) {
    QString exe = QStandardPaths::findExecutable(name);
    if (exe.isEmpty())
        exe = QStandardPaths::findExecutable(name,
                                             {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                              QStringLiteral("/usr/local/sbin")});
    return exe;
}

// Truncates any earlier file; true only when it opened and every byte was written.
bool write(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

}  // namespace

PrivatePrinter::PrivatePrinter() {
    const QString cupsd = findTool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || findTool(QStringLiteral("lpadmin")).isEmpty() ||
        findTool(QStringLiteral("lpstat")).isEmpty()) {
        whyNot_ = QStringLiteral("cupsd, lpadmin or lpstat is not installed (package cups)");
        return;
    }
    // One folder a run, the same for every server of the run (see the header).
    dir_ = QDir::tempPath() +
           QStringLiteral("/velutra-printer-%1").arg(QCoreApplication::applicationPid());
    const QDir d(dir_);
    // mkpath relative to d also creates dir_ itself.
    for (const char* sub : {"spool", "cache", "state"}) d.mkpath(QLatin1String(sub));
    const QByteArray root = dir_.toLocal8Bit();
    // The server runs as whoever runs the tests, and so do its jobs; that
    // user's own group administers it.
    const struct group* own = ::getgrgid(::getegid());
    // Falls back to "root" when the group id has no entry.
    const QByteArray group = own ? QByteArray(own->gr_name) : QByteArray("root");
    QByteArray files =
        "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " +
        root + "/cache\nStateDir " + root + "/state\nTempDir " + root + "/spool\nErrorLog " + root +
        "/error_log\nAccessLog " + root + "/access_log\nPageLog " + root + "/page_log\n";
    files.prepend("SystemGroup " + group + "\n");
    const QByteArray conf = "Listen " + root +
                            "/cups.sock\nBrowsing No\n<Location />\n  Order allow,deny\n"
                            "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                            "    Order deny,allow\n  </Limit>\n</Policy>\n";
    if (!write(dir_ + "/cups-files.conf", files) || !write(dir_ + "/cupsd.conf", conf) ||
        !write(dir_ + "/margens.ppd", kPpd)) {
        whyNot_ = QStringLiteral("cannot write the server's files in ") + dir_;
        return;
    }
    const QString socket = dir_ + QStringLiteral("/cups.sock");
    // Runs of one process share this folder, so a socket left there would end the wait below
    // before this server listens.
    QFile::remove(socket);
    // With -f, cupsd stays in the foreground, so pid_ is the server's own process, which the
    // destructor signals.
    if (!QProcess::startDetached(cupsd,
                                 {QStringLiteral("-f"), QStringLiteral("-c"), dir_ + "/cupsd.conf",
                                  QStringLiteral("-s"), dir_ + "/cups-files.conf"},
                                 dir_, &pid_)) {
        whyNot_ = QStringLiteral("cupsd did not start");
        return;
    }
    // Waits at most 100 × 100 ms, that is 10 seconds, for cupsd to create its socket.
    for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i) QThread::msleep(100);
    if (!QFileInfo::exists(socket)) {
        QFile log(dir_ + "/error_log");
        // When the log cannot be opened, readAll gives nothing and the reason ends at the colon;
        // otherwise its last 400 bytes are shown.
        log.open(QIODevice::ReadOnly);
        whyNot_ = QStringLiteral("cupsd did not listen on its socket: ") +
                  QString::fromLocal8Bit(log.readAll().right(400));
        return;
    }
    // Saved before the overwrite so the destructor can restore the value, or unset it when there
    // was none.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    previousServer_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    QString out;
    // -E enables the queue and accepts jobs, and file:/dev/null discards what it prints. The
    // second call makes it the default queue; out holds the output of the last call that ran.
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), queue(), QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("file:/dev/null"), QStringLiteral("-P"), dir_ + "/margens.ppd"},
             &out) ||
        !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue()}, &out)) {
        whyNot_ = QStringLiteral("the queue could not be made: ") + out;
        return;
    }
    running_ = true;
}

PrivatePrinter::~PrivatePrinter() {
    // pid_ stays 0 unless cupsd started. Signal 0 only probes, so the loop waits up to 50 × 100 ms
    // for the process to end.
    if (pid_ > 0) {
        ::kill(pid_t(pid_), SIGTERM);
        for (int i = 0; i < 50 && ::kill(pid_t(pid_), 0) == 0; ++i) QThread::msleep(100);
    }
    // dir_ is empty only when the tools were missing.
    if (!dir_.isEmpty()) QDir(dir_).removeRecursively();
    if (hadServer_)
        qputenv("CUPS_SERVER", previousServer_);
    else
        qunsetenv("CUPS_SERVER");
}

// stdout and stderr are merged into out, which is filled even on failure. Success needs an exit
// within 30 s, a normal exit and code 0.
bool PrivatePrinter::run(const QString& tool, const QStringList& args, QString* out) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(findTool(tool), args);
    const bool ok =
        p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (out) *out = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// -W all includes completed jobs, and lpstat -o lists one line per job, so the non-empty lines
// count every job received.
int PrivatePrinter::jobsReceived() const {
    QString out;
    if (!running_ ||
        !run(QStringLiteral("lpstat"),
             {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue()}, &out))
        return -1;
    return int(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

PrivatePrinter::Shown::Shown() { SystemPrinter::setMachinePrintersHidden(false); }

// Hides the machine printers again regardless of their state before the constructor.
PrivatePrinter::Shown::~Shown() { SystemPrinter::setMachinePrintersHidden(true); }
