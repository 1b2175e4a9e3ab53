// The kill-trial helper itself: a toy action of five rows, slow between rows so
// that most kills land in the middle of it. In one transaction every trial
// finds all or none of it; without a transaction some trial finds part of it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Database.h"
#include "support/KillTrial.h"

namespace {

constexpr int kToyRows = 5;

void insertToyRows(Database& db) {
    for (int i = 1; i <= kToyRows; ++i) {
        db.exec(QStringLiteral("INSERT INTO Toy (n) VALUES (?)"), {i});
        if (i < kToyRows) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

KillTrial::Options toyOptions(const char* action) {
    KillTrial::Options o;
    o.action = QString::fromLatin1(action);
    o.trials = 6;
    // The toy takes at least 100 ms (its sleeps), however loaded the machine:
    // kills drawn within 110 ms land inside it nearly always. A bound taken from
    // a first run slowed by load would put most kills after its end.
    o.maxDelayUs = 110000;
    o.setup = [](Database& db) { db.exec(QStringLiteral("CREATE TABLE Toy (n INTEGER)")); };
    o.state = [](Database& db) {
        const qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM Toy")).toLongLong();
        return n == 0 ? KillTrial::None : n == kToyRows ? KillTrial::All : KillTrial::Part;
    };
    return o;
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(toyInOneTransaction) {
    Database::Transaction tx(db);
    insertToyRows(db);
    tx.commit();
}

VELUTRA_KILL_TRIAL_ACTION(toyRowByRow) { insertToyRows(db); }

VELUTRA_KILL_TRIAL_ACTION(toyDoingNothing) {}

TEST(KillTrial, ActionInOneTransactionIsAllOrNothing) {
    const KillTrial::Report r = KillTrial::run(toyOptions("toyInOneTransaction"));
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_EQ(r.part, 0);
    EXPECT_GT(r.killedDuring, 0) << r.summary().toStdString();
    EXPECT_EQ(r.none + r.all, r.trials);
}

TEST(KillTrial, ActionWithoutTransactionIsCaughtHalfDone) {
    const KillTrial::Report r = KillTrial::run(toyOptions("toyRowByRow"));
    EXPECT_FALSE(r.ok());
    EXPECT_GT(r.part, 0) << r.summary().toStdString();
    EXPECT_TRUE(r.summary().contains(QStringLiteral("part of the action")));
}

TEST(KillTrial, ActionThatLeavesNothingFailsTheUninterruptedRun) {
    const KillTrial::Report r = KillTrial::run(toyOptions("toyDoingNothing"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.trials, 0);
    EXPECT_TRUE(r.failures.first().startsWith(QStringLiteral("uninterrupted run")))
        << r.summary().toStdString();
}

TEST(KillTrial, UnknownActionIsReported) {
    const KillTrial::Report r = KillTrial::run(toyOptions("noSuchAction"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failures.first(), QStringLiteral("no action named noSuchAction"));
}
