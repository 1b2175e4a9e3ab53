/*
 * Keeps the program folder lookup and a replaceable end action in file-level state; end() counts
 * each request before running the handler or quitting the event loop.
 */
#include "platform/Program.h"

#include <QCoreApplication>
#include <QDir>

namespace Program {
namespace {
std::function<void()> endHandler;
int requests = 0;
}  // namespace

QString folder() {
    const QString home = qEnvironmentVariable("VELUTRA_HOME");
    QString dir = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    while (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
    return dir;
}

QString path(const QString& relative) {
    QString r = relative;
    while (r.startsWith('/') || r.startsWith('\\')) r.remove(0, 1);
    // Leading slashes and backslashes are stripped first, so "\dados\logo.bmp" becomes
    // "<folder>/dados/logo.bmp" without a double separator.
    r.replace('\\', '/');
    return folder() + '/' + r;
}

void end() {
    // The request is counted even when a handler replaces quitting, so a test can assert how many
    // ends were asked.
    ++requests;
    if (endHandler) {
        endHandler();
        return;
    }
    QCoreApplication::exit(0);
}

void setEndHandler(std::function<void()> handler) { endHandler = std::move(handler); }
int endRequests() { return requests; }
void resetEndRequests() { requests = 0; }

}  // namespace Program
