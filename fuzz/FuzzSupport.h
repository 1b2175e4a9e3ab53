#pragma once
// What every fuzz target shares: the input as text, a check that stops the run
// with a message (libFuzzer then saves the input), the application object and
// message boxes that answer by themselves.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Dialogs.h"

// A property that must hold for every input: a failure prints the condition
// and aborts, which libFuzzer reports as a crash with the input saved.
#define FUZZ_CHECK(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

namespace Fuzz {

// The input as the program receives typed or pasted text (UTF-8; invalid
// sequences become replacement characters, as Qt does for a paste).
inline QString text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Message and input boxes answer OK / Cancel and are counted, never shown.
class QuietDialogs : public Dialogs {
  public:
    int boxes = 0;
    MsgResult message(const QString&, MsgButtons buttons, MsgIcon, const QString&) override {
        ++boxes;
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                  : MsgResult::OK;
    }
    QString input(const QString&, const QString&, const QString&) override {
        ++boxes;
        return QString();
    }
    QString openFile(const QString&, const QString&, const QString&) override {
        ++boxes;
        return QString();
    }
};

// One application object for the whole run (widgets on the offscreen
// platform) with the quiet dialogs installed; returns them.
inline QuietDialogs& start() {
    static QuietDialogs* quiet = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto* d = new QuietDialogs;
        setDialogs(d);
        return d;
    }();
    return *quiet;
}

}  // namespace Fuzz
