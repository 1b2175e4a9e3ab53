/*
 * Runs a named action in a second copy of this test program, kills that copy at a random moment,
 * and judges the data file it leaves behind. run builds a template file once, then for trial 0 and
 * each later trial copies the template fresh and spawns a child. The child gets environment
 * variables naming the action, the file, a pipe descriptor and the argument, and it writes 'S' and
 * 'D' into that pipe. childMain is the child's side: it finds the action in the registry that
 * VELUTRA_KILL_TRIAL_ACTION fills, opens the file and writes those bytes around the action. check
 * reopens the file in the parent, runs integrity_check and asks Options::state for None, All or
 * Part.
 */
#include "support/KillTrial.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/Modulo.h"
#include "platform/Database.h"

// The parent's own environment, copied into each child's by spawn.
extern char** environ;

namespace KillTrial {

namespace {

// The four variables a child reads. spawn drops every inherited variable with this prefix, so a
// child never sees values left over from its parent.
constexpr char kActionVar[] = "VELUTRA_KILL_TRIAL_ACTION";
constexpr char kFileVar[] = "VELUTRA_KILL_TRIAL_FILE";
constexpr char kFdVar[] = "VELUTRA_KILL_TRIAL_FD";
constexpr char kArgVar[] = "VELUTRA_KILL_TRIAL_ARG";
// Wait for 'S', which covers process start and opening the file; the run time-out only bounds
// waiting for 'D' in trial 0.
constexpr int kStartTimeoutMs = 120000;  // a sanitizer build starts slowly
constexpr int kRunTimeoutMs = 300000;

// The child tells the parent through a pipe: 'S' when it starts the action,
// 'D' when the action has returned.
constexpr char kStarted = 'S';
constexpr char kDone = 'D';

// A function-local static, so the map exists before the first registerAction call made from
// another file's static initializer.
std::map<std::string, Action>& registry() {
    static std::map<std::string, Action> actions;
    return actions;
}

// pid -1 and fd -1 mean no child; finish puts it back to this.
struct Child {
    pid_t pid = -1;
    int fd = -1;  // read end of the pipe
};

// Compares only the prefix's length, so "VELUTRA_HOME=" with its '=' matches that exact name and
// no longer one.
bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Starts this test program again as a child that runs `action` on `file`.
bool spawn(const Options& o, const QString& folder, const QString& file, Child& child,
           QString& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The read end closes in the child at exec; the write end stays open there under the number
    // passed in kFdVar.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // only the write end goes to the child

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (startsWith(*e, "VELUTRA_KILL_TRIAL_") || startsWith(*e, "VELUTRA_HOME=")) continue;
        env.emplace_back(*e);
    }
    env.push_back(std::string(kActionVar) + '=' + o.action.toStdString());
    env.push_back(std::string(kFileVar) + '=' + file.toStdString());
    env.push_back(std::string(kFdVar) + '=' + std::to_string(fds[1]));
    env.push_back(std::string(kArgVar) + '=' + o.argument.toStdString());
    env.push_back("VELUTRA_HOME=" + folder.toStdString());
    // envp is filled only after env stops growing, since a later push_back could move the strings
    // its pointers point into.
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string exe = QCoreApplication::applicationFilePath().toStdString();
    // No arguments: the child knows its role from the environment alone.
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data());
    // The parent drops its write end in both cases, so its reads reach end of file once the child
    // has exited.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = QStringLiteral("posix_spawn: ") + QString::fromLocal8Bit(std::strerror(rc));
        return false;
    }
    child.pid = pid;
    child.fd = fds[0];
    return true;
}

// The next byte from the child: the byte, 0 at end of file, -1 on time-out.
int readByte(int fd, int timeoutMs) {
    // An interrupted poll or read is retried, and each retry waits the full time-out again. A
    // failed poll also returns -1, and a failed read returns 0 like end of file.
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int r = poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return -1;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? static_cast<unsigned char>(c) : 0;
    }
}

// Reaps the child (killing it first when asked) and reads what it still wrote.
// Returns the wait status; *done tells whether it wrote 'D'.
int finish(Child& child, bool kill, bool* done) {
    // waitpid blocks until the child is gone, so without the kill this waits for the child to end
    // by itself.
    if (kill) ::kill(child.pid, SIGKILL);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child's write end is closed by now, so this drains what is left and stops at end of
    // file. *done is only ever set true, never cleared.
    char buf[64];
    ssize_t n;
    while ((n = read(child.fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == kDone) *done = true;
    }
    close(child.fd);
    // Resets the pid and fd to the no-child values.
    child = Child{};
    return status;
}

// A child ended by SIGKILL reads "signal 9"; a normal return from childMain reads "exit 0".
QString describeStatus(int status) {
    if (WIFEXITED(status)) return QStringLiteral("exit %1").arg(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return QStringLiteral("signal %1").arg(WTERMSIG(status));
    return QStringLiteral("status %1").arg(status);
}

// Opens the file as the program does (a hot journal is rolled back here) and
// judges it. Empty when the file is whole; otherwise why not.
QString check(const Options& o, const QString& file, Seen* seen) {
    // Its own connection name, apart from the setup's "KillTrialSetup".
    Database db(QStringLiteral("KillTrialCheck"));
    if (db.open(file) != Database::OpenResult::Ok)
        return QStringLiteral("the data file does not open: ") + db.lastError();
    // integrity_check answers "ok" for a whole file; otherwise its text is put in the failure
    // line.
    const QString integrity = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok")) return QStringLiteral("integrity_check: ") + integrity;
    *seen = o.state(db);
    db.close();
    return QString();
}

// The old trial's folder is removed first, since QFile::copy does not overwrite an existing file.
bool copyFresh(const QString& from, const QString& folder, const QString& file) {
    QDir(folder).removeRecursively();
    return QDir().mkpath(folder + QStringLiteral("/dados")) && QFile::copy(from, file);
}

// An unset, empty or non-numeric variable gives the fallback.
quint64 envNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

}  // namespace

QString Report::summary() const {
    QString s = QStringLiteral(
                    "seed %1, %2 trials (%3 killed during the action, %4 after it), "
                    "all %5, none %6, part %7, one run %8 us")
                    .arg(seed)
                    .arg(trials)
                    .arg(killedDuring)
                    .arg(finished)
                    .arg(all)
                    .arg(none)
                    .arg(part)
                    .arg(actionUs);
    for (const QString& f : failures) s += QStringLiteral("\n  ") + f;
    return s;
}

// Returns true only so the macro can keep the result in a static bool, which makes the call run at
// static initialization. A second action with the same name replaces the first.
bool registerAction(const char* name, Action action) {
    registry()[name] = action;
    return true;
}

QString argument() { return qEnvironmentVariable(kArgVar); }

// Exit codes 90 to 93 tell apart a missing action, a file that does not open, and a failed write
// of 'S' or 'D'.
int childMain() {
    if (!qEnvironmentVariableIsSet(kActionVar)) return -1;
    const std::string name = qEnvironmentVariable(kActionVar).toStdString();
    const auto it = registry().find(name);
    if (it == registry().end()) {
        fprintf(stderr, "kill trial: no action named %s\n", name.c_str());
        return 90;
    }
    const int fd = qEnvironmentVariableIntValue(kFdVar);
    // The trial's file is set before BancoDados() is opened on it.
    ArquivoDados = qEnvironmentVariable(kFileVar);
    Database& db = BancoDados();
    if (db.open(ArquivoDados) != Database::OpenResult::Ok) {
        fprintf(stderr, "kill trial: %s\n", qPrintable(db.lastError()));
        return 91;
    }
    // 'S' is written after the open, so the kill delays count from the start of the action and not
    // from process start.
    if (write(fd, &kStarted, 1) != 1) return 92;
    it->second(db);
    if (write(fd, &kDone, 1) != 1) return 93;
    return 0;
}

Report run(const Options& o) {
    Report report;
    report.seed = envNumber("VELUTRA_KILL_TRIAL_SEED", o.seed);
    const int trials = int(envNumber("VELUTRA_KILL_TRIALS", quint64(o.trials)));
    if (!registry().count(o.action.toStdString())) {
        report.failures << QStringLiteral("no action named %1").arg(o.action);
        return report;
    }

    // QTemporaryDir removes itself and everything under it when run returns.
    QTemporaryDir root;
    const QString templateFile = root.filePath(QStringLiteral("template.db"));
    const QString folder = root.filePath(QStringLiteral("trial"));
    const QString file = folder + QStringLiteral("/dados/dados.db");
    {
        Database db(QStringLiteral("KillTrialSetup"));
        if (!db.create(templateFile)) {
            report.failures << QStringLiteral("setup: ") + db.lastError();
            return report;
        }
        if (o.setup) o.setup(db);
        db.close();
    }

    // Trial 0: the action runs to its end; it must leave All, and its time
    // bounds the delays of the kills.
    {
        Child child;
        QString error;
        if (!copyFresh(templateFile, folder, file) || !spawn(o, folder, file, child, error)) {
            report.failures << QStringLiteral("uninterrupted run: cannot start: ") + error;
            return report;
        }
        bool done = false;
        QElapsedTimer timer;
        // The timer starts after 'S', so actionUs measures the action alone. If the first byte is
        // not 'S', the second read is skipped, done stays false and the child is killed.
        int b = readByte(child.fd, kStartTimeoutMs);
        timer.start();
        if (b == kStarted) b = readByte(child.fd, kRunTimeoutMs);
        report.actionUs = timer.nsecsElapsed() / 1000;
        done = b == kDone;
        // Kills only a child that never wrote 'D'.
        const int status = finish(child, /*kill=*/!done, &done);
        Seen seen = None;
        const QString bad = done ? check(o, file, &seen) : QString();
        if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            report.failures << QStringLiteral("uninterrupted run did not finish (%1)")
                                   .arg(describeStatus(status));
            return report;
        }
        if (!bad.isEmpty() || seen != All) {
            report.failures << QStringLiteral("uninterrupted run: %1")
                                   .arg(bad.isEmpty() ? QStringLiteral("state is not All") : bad);
            return report;
        }
    }

    // For example, an actionUs of 2000 gives a span of 2500; an actionUs of 40 gives 50, raised to
    // the floor of 100.
    const qint64 span =
        o.maxDelayUs > 0 ? o.maxDelayUs : qMax<qint64>(report.actionUs * 5 / 4, 100);
    // The same seed draws the same delays, so a failing trial can be repeated.
    std::mt19937_64 random(report.seed);
    std::uniform_int_distribution<qint64> delays(0, span);
    for (int t = 1; t <= trials; ++t) {
        const qint64 delay = delays(random);
        ++report.trials;
        const QString where = QStringLiteral("trial %1 (kill after %2 us): ").arg(t).arg(delay);
        Child child;
        QString error;
        if (!copyFresh(templateFile, folder, file) || !spawn(o, folder, file, child, error)) {
            report.failures << where + QStringLiteral("cannot start: ") + error;
            continue;
        }
        const int b = readByte(child.fd, kStartTimeoutMs);
        bool done = false;
        if (b != kStarted) {
            const int status = finish(child, true, &done);
            report.failures << where + QStringLiteral("the child did not start the action (%1)")
                                           .arg(describeStatus(status));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        const int status = finish(child, true, &done);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            report.failures << where + QStringLiteral("the child ended by itself (%1)")
                                           .arg(describeStatus(status));
            continue;
        }
        // done comes from the pipe drained in finish, whatever the wait status showed.
        if (done)
            ++report.finished;
        else
            ++report.killedDuring;
        Seen seen = None;
        const QString bad = check(o, file, &seen);
        if (!bad.isEmpty()) {
            report.failures << where + bad;
            continue;
        }
        switch (seen) {
            // None is acceptable only if the child was killed before it wrote 'D'.
            case None:
                ++report.none;
                if (done)
                    report.failures
                        << where +
                               QStringLiteral("the action had returned, the file holds none of it");
                break;
            case All:
                ++report.all;
                break;
            case Part:
                ++report.part;
                report.failures << where + QStringLiteral("the file holds part of the action");
                break;
        }
    }
    // Clears the last trial's copy; the template goes when root is destroyed.
    QDir(folder).removeRecursively();
    return report;
}

}  // namespace KillTrial
