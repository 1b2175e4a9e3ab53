// The main window's due-date check and the login's operator look-up, reached
// without a window: a real data file made by the schema creation in a
// temporary program folder.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "shell/DueNotices.h"
#include "shell/Operators.h"
#include "support/NewDataFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// Gives each test a new data file in its own program folder. SetUp lowers the operators' hash
// strength so that adding operators stays quick. TearDown puts back the Interactive strength and
// resets the program values, so later tests see the usual setting.
class ShellLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before any body runs if the data file could not be
        // made.
        ASSERT_TRUE(openNewDataFile(home, db));
        Operators::setHashStrength(Operators::HashStrength::Minimal);
    }
    void TearDown() override {
        Operators::setHashStrength(Operators::HashStrength::Interactive);
        resetProgramValues();
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    Database db{QStringLiteral("shell-lookup-test")};
    // A fixed day makes every due date below a known offset from it, whatever the clock says.
    const QDate today{2026, 3, 10};
};

// For each table, every case inserts one row, asks whether anything is pending, then deletes the
// table's rows. Each answer therefore rests on that single row alone.
TEST_F(ShellLookupTest, DueNoticesLookFifteenDaysEachWayInEveryTable) {
    // A freshly made data file has nothing due.
    EXPECT_FALSE(DueNotices::pending(db, today));
    // Fiados rows are tied to this client, which is inserted once and kept for every case.
    const qint64 client = db.insert("Clientes", {{"Nome", "MARIA"}});
    ASSERT_GT(client, 0);

    struct Case {
        int days;
        int pago;
        bool due;
    };
    // Both ends of the window count; a day beyond it, or a paid row, does not.
    const Case cases[] = {{0, 0, true},   {-15, 0, true}, {15, 0, true},  {-16, 0, false},
                          {16, 0, false}, {0, 1, false},  {0, -1, false}, {-3, 0, true}};
    // Reading the cases: -15 and 15 are due and -16 and 16 are not, so the window is today ± 15
    // days with both ends included. A Pago of 1 or of -1 both hide the row, so any non-zero Pago
    // counts as paid.
    for (const char* table : {"ContasPagar", "ContasReceber", "Cheques", "Fiados"}) {
        for (const Case& c : cases) {
            // The trace names the table, the day offset and the Pago value, so a failure says
            // which case broke.
            SCOPED_TRACE(QStringLiteral("%1 %2 dias pago=%3")
                             .arg(table)
                             .arg(c.days)
                             .arg(c.pago)
                             .toStdString());
            // The due date is stored through PtBr::toDbDate, the same format the data file uses
            // for dates.
            Database::Values row = {{"Valor", 10.0},
                                    {"Vencimento", PtBr::toDbDate(today.addDays(c.days))},
                                    {"Pago", c.pago}};
            // Only credit sales carry a client code.
            if (QString::fromLatin1(table) == "Fiados") row.emplace_back("CodCliente", client);
            ASSERT_GT(db.insert(table, row), 0);
            EXPECT_EQ(DueNotices::pending(db, today), c.due);
            // Without this delete, a due row left from an earlier case would make the later
            // not-due cases report true.
            ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(table)));
        }
    }

    // A credit sale counts only with its client on file.
    ASSERT_GT(db.insert("Fiados", {{"CodCliente", 999},
                                   {"Valor", 10.0},
                                   {"Vencimento", PtBr::toDbDate(today)},
                                   {"Pago", 0}}),
              0);
    // Client 999 is not on file, so this otherwise due credit sale is ignored.
    EXPECT_FALSE(DueNotices::pending(db, today));
}

// With ContasPagar gone, the check returns false instead of failing. A due cheque five days ahead
// then still turns it true, so the other tables are still read.
TEST_F(ShellLookupTest, DueNoticesSkipAMissingTable) {
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE ContasPagar")));
    EXPECT_FALSE(DueNotices::pending(db, today));
    ASSERT_GT(
        db.insert("Cheques",
                  {{"Valor", 10.0}, {"Vencimento", PtBr::toDbDate(today.addDays(5))}, {"Pago", 0}}),
        0);
    EXPECT_TRUE(DueNotices::pending(db, today));
}

TEST_F(ShellLookupTest, LoginLookupFindsTheOperatorAndHisAdministratorFlag) {
    // The Senha table may already exist in a new data file; it is created only when absent.
    if (!db.hasTable(QStringLiteral("Senha"))) {
        ASSERT_TRUE(CreateSenhaTable(db));
    }
    ASSERT_EQ(Operators::add(db, 1, QStringLiteral("ANA"), QStringLiteral("SEGRED"), true),
              Operators::Result::Ok);
    ASSERT_EQ(Operators::add(db, 7, QStringLiteral("BETO"), QStringLiteral("SEGRED"), false),
              Operators::Result::Ok);

    const Operators::LoginLookup ana = Operators::lookupForLogin(db, 1);
    EXPECT_FALSE(ana.failed);
    ASSERT_TRUE(ana.found.has_value());
    EXPECT_EQ(ana.found->codigo, 1);
    EXPECT_EQ(ana.found->nome, "ANA");
    EXPECT_TRUE(ana.found->admin);

    const Operators::LoginLookup beto = Operators::lookupForLogin(db, 7);
    ASSERT_TRUE(beto.found.has_value());
    EXPECT_EQ(beto.found->nome, "BETO");
    EXPECT_FALSE(beto.found->admin);

    // Any non-zero flag is an administrator (older files keep -1).
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Senha SET Admin = -1 WHERE Codigo = 7")));
    // Writing -1 straight into Admin shows that the look-up treats any non-zero value as an
    // administrator.
    EXPECT_TRUE(Operators::lookupForLogin(db, 7).found->admin);

    // A code with no row is neither a failure nor a find. The caller can tell "no such operator"
    // apart from "could not read".
    const Operators::LoginLookup none = Operators::lookupForLogin(db, 2);
    EXPECT_FALSE(none.failed);
    EXPECT_FALSE(none.found.has_value());
}

// A missing Senha table reads as "not found". A Senha table without an Admin column is reported as
// failed, with the error text naming that column.
TEST_F(ShellLookupTest, LoginLookupTellsAMissingTableFromAFailingOne) {
    if (db.hasTable(QStringLiteral("Senha"))) {
        ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE Senha")));
    }
    const Operators::LoginLookup missing = Operators::lookupForLogin(db, 1);
    EXPECT_FALSE(missing.failed);
    EXPECT_FALSE(missing.found.has_value());

    // A table the query cannot read is a failure with SQLite's message.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Senha (Codigo INTEGER, Nome TEXT)")));
    const Operators::LoginLookup broken = Operators::lookupForLogin(db, 1);
    EXPECT_TRUE(broken.failed);
    EXPECT_FALSE(broken.found.has_value());
    EXPECT_TRUE(broken.errorText.contains(QStringLiteral("Admin")))
        << broken.errorText.toStdString();
}

}  // namespace
