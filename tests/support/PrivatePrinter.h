#pragma once
// A print server of the test program's own, for the tests of the printer
// surface: cupsd listening on a socket in a folder of this run, one queue
// (MARGENS) made its default, an A4 page with margins, every job thrown away.
// The tests print on it and count its jobs, and never reach the machine's
// printers. While it runs, CUPS_SERVER names its socket.
//
//     PrivatePrinter server;
//     if (!server.running()) GTEST_SKIP() << server.whyNot().toStdString();
//     PrivatePrinter::Shown shown;  // the program sees the private queue
//     ... print ...
//     EXPECT_EQ(server.jobsReceived(), 1);
//
// The printing client keeps the first server it was pointed at for the rest of
// the process, so every server of one run listens on the same socket, and no
// test may look at the printers before the first one has started (the test
// main hides them from every other test).
#include <QMarginsF>
#include <QString>
#include <QStringList>

class PrivatePrinter {
  public:
    // Starts the server; running() tells whether it came up.
    PrivatePrinter();
    ~PrivatePrinter();
    PrivatePrinter(const PrivatePrinter&) = delete;
    PrivatePrinter& operator=(const PrivatePrinter&) = delete;

    bool running() const { return running_; }
    // Why it is not running: cupsd missing, or what failed.
    QString whyNot() const { return whyNot_; }

    static QString queue() { return QStringLiteral("MARGENS"); }
    // The margins of the queue's page: 18 points (6.35 mm) at the sides and
    // 36 points (12.7 mm) at the top and the bottom.
    static QMarginsF marginsMm() { return QMarginsF(6.35, 12.7, 6.35, 12.7); }

    // Every job the queue has received, printed or not (-1: it could not be
    // asked).
    int jobsReceived() const;

    // The machine's printers shown to the program while it lives (the test
    // main hides them): with the server running they are the private queue.
    struct Shown {
        Shown();
        ~Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
    };

  private:
    bool run(const QString& tool, const QStringList& args, QString* out = nullptr) const;

    QString dir_;
    qint64 pid_ = 0;
    bool running_ = false;
    QString whyNot_;
    QByteArray previousServer_;
    bool hadServer_ = false;
};
