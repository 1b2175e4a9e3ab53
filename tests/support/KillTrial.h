#pragma once
// Kill trials: does an action leave the data file whole when the process dies
// in the middle of it?
//
// A trial runs the action in a child process (this same test program started
// again, with environment variables naming the action), kills the child with
// SIGKILL after a random delay, then opens the data file as the program would
// (which rolls back a half-written transaction from its journal), checks
// `PRAGMA integrity_check` and asks the test's `state` function whether the
// file holds all of the action, none of it, or part of it. Part of it fails
// the trial; so does "none" after the child said the action had returned.
//
// Usage (see docs/reliability.md):
//
//   // At file scope: the action the child runs, by name. `db` is BancoDados(),
//   // opened on the trial's data file with the program's own settings.
//   VELUTRA_KILL_TRIAL_ACTION(saveOrder) {
//       OrderSave::saveNewOrder(db, header(), items());
//   }
//
//   TEST(OrderSaveKill, AllOrNothing) {
//       KillTrial::Options o;
//       o.action = "saveOrder";
//       o.setup = [](Database& db) { CriarDB(db); /* fixture rows */ };
//       o.state = [](Database& db) {
//           const qint64 n = db.scalar("SELECT count(*) FROM OSPecas").toLongLong();
//           return n == 0 ? KillTrial::None : n == 3 ? KillTrial::All : KillTrial::Part;
//       };
//       const KillTrial::Report r = KillTrial::run(o);
//       EXPECT_TRUE(r.ok()) << r.summary().toStdString();
//   }
//
// The delays are drawn from a generator seeded with `seed` (or
// $VELUTRA_KILL_TRIAL_SEED), uniformly between 0 and a little more than the
// time one uninterrupted run of the action took (measured first, as trial 0),
// counted from the moment the child starts the action. $VELUTRA_KILL_TRIALS
// sets the number of trials of every run (for the longer run by hand).
//
// Every test program's main calls KillTrial::childMain first, so any test
// program can register and run actions.
#include <QString>
#include <QStringList>
#include <functional>

class Database;

namespace KillTrial {

enum Seen { None, All, Part };

using Action = void (*)(Database& db);

struct Options {
    QString action;                        // name given to VELUTRA_KILL_TRIAL_ACTION
    QString argument;                      // handed to the child: KillTrial::argument()
    std::function<void(Database&)> setup;  // fills the fresh data file once
    std::function<Seen(Database&)> state;  // what a file holds after a trial
    int trials = 8;                        // kills (after the one uninterrupted run)
    quint64 seed = 20240229;               // $VELUTRA_KILL_TRIAL_SEED overrides
    // Longest delay before the kill, in microseconds; 0 = 1.25 times the
    // uninterrupted run's time.
    qint64 maxDelayUs = 0;
};

struct Report {
    quint64 seed = 0;
    int trials = 0;        // kills attempted
    int killedDuring = 0;  // the child had not finished the action when killed
    int finished = 0;      // the action had returned before the kill
    int none = 0, all = 0, part = 0;
    qint64 actionUs = 0;   // time of the uninterrupted run
    QStringList failures;  // one line per failed trial (integrity, part, crash, hang)
    bool ok() const { return failures.isEmpty(); }
    QString summary() const;
};

// Runs the trials; never throws. Blocks until every child has ended.
Report run(const Options& options);

// Registers `action` under `name` (through VELUTRA_KILL_TRIAL_ACTION).
bool registerAction(const char* name, Action action);

// In a child: the Options::argument of the run. "" elsewhere.
QString argument();

// Called first by every test program's main (after the application object):
// in a child started by run() it runs the named action and returns the exit
// status for main to return; elsewhere it returns -1 and main goes on.
int childMain();

}  // namespace KillTrial

#define VELUTRA_KILL_TRIAL_ACTION(name)                             \
    static void killTrialAction_##name(Database& db);               \
    [[maybe_unused]] static const bool killTrialRegistered_##name = \
        KillTrial::registerAction(#name, &killTrialAction_##name);  \
    static void killTrialAction_##name([[maybe_unused]] Database& db)
