/*
 * Exercises a SQLite wrapper that opens or creates the program's data file, runs bound statements,
 * reports each failure through lastError, and folds case and Portuguese accents in LIKE and in the
 * NOCASE_PT collation. The fixture creates a fresh file with an empty Clientes table before each
 * test, so codes start at 1. Transactions are scoped objects that roll back on destruction unless
 * committed, and nested ones act as savepoints. Prepared statements are kept per SQL text, and the
 * row reader must return the same values and types that a plain QSqlQuery gives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "platform/Database.h"
#include "support/TempProgramFolder.h"

namespace {

// Each test gets its own temporary folder and a database created in it, so no state passes between
// tests.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // create is used rather than open because the file does not exist yet; a failure stops the
        // test with SQLite's message.
        path_ = home_.file("dados/dados.db");
        ASSERT_TRUE(db_.create(path_)) << db_.lastError().toStdString();
        ASSERT_TRUE(
            db_.exec("CREATE TABLE Clientes (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "Nome TEXT, Data DATETIME, Valor REAL)"))
            << db_.lastError().toStdString();
    }

    // Collects the first column of every row as text, in query order; an empty list means either
    // no rows or a failed query.
    QStringList names(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        for (const auto& row : db_.rows(sql, params)) out << row.value(0).toString();
        return out;
    }

    TempProgramFolder home_;
    QString path_;
    Database db_;
};

// Neither the read-write nor the read-only open may create the file or any companion file: the
// data folder must stay empty, and NotFound is kept apart from other failures.
TEST(DatabaseOpen, MissingFileIsNotFoundAndCreatesNothing) {
    TempProgramFolder home;
    const QString path = home.file("dados/dados.db");
    Database db;
    EXPECT_EQ(db.open(path), Database::OpenResult::NotFound);
    EXPECT_EQ(db.open(path, true), Database::OpenResult::NotFound);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(
        QDir(home.file("dados")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(DatabaseOpen, CorruptFileFailsWithSqliteMessage) {
    TempProgramFolder home;
    const QString path = home.file("dados/dados.db");
    QByteArray garbage;
    // 8192 bytes from a fixed formula, so the file exists but SQLite rejects it; the expected
    // message is SQLite's own.
    for (int i = 0; i < 8192; ++i) garbage += char((i * 37 + 11) % 251);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    Database db;
    EXPECT_EQ(db.open(path), Database::OpenResult::Failed);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.lastError().contains("not a database")) << db.lastError().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A failed open must not rewrite or truncate a file it could not read.
    EXPECT_EQ(f.readAll(), garbage);  // left untouched
}

TEST(DatabaseOpen, FolderIsFailedNotNotFound) {
    TempProgramFolder home;
    Database db;
    // An existing path that is a folder is Failed, not NotFound, so NotFound means only that
    // nothing is there.
    EXPECT_EQ(db.open(home.file("dados")), Database::OpenResult::Failed);
    EXPECT_FALSE(db.lastError().isEmpty());
}

TEST(DatabaseOpen, CreateRefusesAnExistingFileAndReopens) {
    TempProgramFolder home;
    const QString path = home.file("dados/dados.db");
    {
        Database db;
        ASSERT_TRUE(db.create(path));
        EXPECT_TRUE(db.isOpen());
        EXPECT_EQ(db.path(), path);
        ASSERT_TRUE(
            db.exec("CREATE TABLE Senha (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT)"));
        // insert returns the new row's code, which is positive on success.
        EXPECT_GT(db.insert("Senha", {{"Nome", "ADMIN"}}), 0);
    }
    Database again;
    // create only makes new files; an existing file is refused even though open would accept it.
    EXPECT_FALSE(again.create(path));
    EXPECT_FALSE(again.lastError().isEmpty());
    // A path under folders that do not exist also fails.
    EXPECT_FALSE(again.create(home.file("nao/existe/dados.db")));
    ASSERT_EQ(again.open(path), Database::OpenResult::Ok) << again.lastError().toStdString();
    EXPECT_EQ(again.scalar("SELECT Nome FROM Senha").toString(), "ADMIN");
    // After open the connection uses the delete journal mode and leaves foreign keys off.
    EXPECT_EQ(again.scalar("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(again.scalar("PRAGMA foreign_keys").toInt(), 0);
}

TEST(DatabaseOpen, ReadOnlyRefusesWrites) {
    TempProgramFolder home;
    const QString path = home.file("dados/dados.db");
    {
        Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(
            db.exec("CREATE TABLE T (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT)"));
    }
    Database db;
    ASSERT_EQ(db.open(path, true), Database::OpenResult::Ok);
    // insert reports failure as -1, and the read-only message comes from SQLite.
    EXPECT_EQ(db.insert("T", {{"Nome", "x"}}), -1);
    EXPECT_TRUE(db.lastError().contains("readonly")) << db.lastError().toStdString();
    // The folding functions are there on a read-only connection too.
    EXPECT_EQ(db.scalar("SELECT 'JOÃO' LIKE 'joao'").toInt(), 1);
}

TEST(DatabaseOpen, ConnectionsAreIndependentAndRemoved) {
    TempProgramFolder home;
    QString name;
    {
        Database a;
        Database b;
        ASSERT_TRUE(a.create(home.file("a.db")));
        ASSERT_TRUE(b.create(home.file("b.db")));
        // Each Database has its own named Qt connection, so two files open at once do not share
        // tables.
        EXPECT_NE(a.connection().connectionName(), b.connection().connectionName());
        name = a.connection().connectionName();
        ASSERT_TRUE(a.exec("CREATE TABLE SoEmA (x)"));
        EXPECT_TRUE(a.hasTable("SoEmA"));
        EXPECT_FALSE(b.hasTable("SoEmA"));
    }
    // Destroying a Database removes its connection from Qt's registry of named connections.
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST_F(DatabaseTest, FailuresReturnFalseAndCarryTheMessage) {
    // exec returns false and keeps SQLite's text; the next successful call clears lastError to an
    // empty string.
    EXPECT_FALSE(db_.exec("SELEC nada"));
    EXPECT_TRUE(db_.lastError().contains("syntax error")) << db_.lastError().toStdString();
    EXPECT_TRUE(db_.exec("SELECT 1"));
    EXPECT_EQ(db_.lastError(), "");

    // query still returns the inactive QSqlQuery so the caller can check isActive, while the
    // message goes to lastError.
    QSqlQuery q = db_.query("SELECT * FROM NaoExiste");
    EXPECT_FALSE(q.isActive());
    EXPECT_TRUE(db_.lastError().contains("no such table")) << db_.lastError().toStdString();
    // On a failed query, scalar gives an invalid QVariant and rows an empty vector.
    EXPECT_FALSE(db_.scalar("SELECT * FROM NaoExiste").isValid());
    EXPECT_TRUE(db_.rows("SELECT * FROM NaoExiste").empty());
    EXPECT_FALSE(db_.lastError().isEmpty());
    EXPECT_EQ(db_.insert("NaoExiste", {{"Nome", "x"}}), -1);
    // update with an unknown column fails instead of quietly changing nothing.
    EXPECT_FALSE(db_.update("Clientes", {{"Coluna", "x"}}, 1));
    EXPECT_TRUE(db_.lastError().contains("no such column")) << db_.lastError().toStdString();

    // A closed database answers with a message too.
    db_.close();
    // After close every call fails with a message rather than acting on a stale connection.
    EXPECT_FALSE(db_.isOpen());
    EXPECT_FALSE(db_.exec("SELECT 1"));
    EXPECT_FALSE(db_.lastError().isEmpty());
    EXPECT_FALSE(db_.scalar("SELECT 1").isValid());
}

TEST_F(DatabaseTest, BoundValuesAreStoredAndMatchedExactly) {
    // Quotes, a statement separator and LIKE wildcards, all bound as values so none of them is
    // read as SQL.
    const QString tricky[] = {"D'Ávila", "' OR 'A'='A", "x\"; DROP TABLE Clientes; --", "%_\\"};
    for (const QString& name : tricky) ASSERT_GT(db_.insert("Clientes", {{"Nome", name}}), 0);
    for (const QString& name : tricky) {
        EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes WHERE Nome = ?", {name}).toInt(), 1)
            << name.toStdString();
        EXPECT_EQ(db_.scalar("SELECT Nome FROM Clientes WHERE Nome = ?", {name}).toString(), name);
    }
    // "A" matches no row, so the text "' OR 'A'='A" was stored and compared as a plain value.
    EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes WHERE Nome = ?", {"A"}).toInt(), 0);
    EXPECT_TRUE(db_.hasTable("Clientes"));
}

TEST_F(DatabaseTest, DatesBindAsStoredText) {
    // A QDate binds as text at midnight, so row a holds "2026-03-05 00:00:00".
    const qint64 a = db_.insert("Clientes", {{"Data", QDate(2026, 3, 5)}});
    const qint64 b =
        db_.insert("Clientes", {{"Data", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))}});
    // A null QVariant is stored as NULL, but a null QString is stored as text, as typeof shows
    // below.
    const qint64 c = db_.insert("Clientes", {{"Data", QVariant()}, {"Nome", QString()}});
    // Dates are stored as "YYYY-MM-DD HH:MM:SS" text, so BETWEEN compares text: both rows of 5
    // March fall between "2026-03-05 00:00:00" and "2026-03-05 23:59:59".
    EXPECT_EQ(db_.scalar("SELECT Data FROM Clientes WHERE Codigo = ?", {a}).toString(),
              "2026-03-05 00:00:00");
    EXPECT_EQ(db_.scalar("SELECT Data FROM Clientes WHERE Codigo = ?", {b}).toString(),
              "2026-03-05 14:07:09");
    EXPECT_TRUE(db_.scalar("SELECT Data FROM Clientes WHERE Codigo = ?", {c}).isNull());
    EXPECT_EQ(db_.scalar("SELECT typeof(Nome) FROM Clientes WHERE Codigo = ?", {c}).toString(),
              "text");
    // A whole day of a date-and-time column, bounded by bound dates.
    EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes WHERE Data BETWEEN ? AND ?",
                         {QDate(2026, 3, 5), QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59))})
                  .toInt(),
              2);
}

// AUTOINCREMENT never hands out a deleted code: after codes 1 and 2, deleting 2 still gives 3
// next, and after emptying the table the next is 4.
TEST_F(DatabaseTest, InsertGivesIncreasingCodesNeverReused) {
    const qint64 first = db_.insert("Clientes", {{"Nome", "A"}});
    const qint64 second = db_.insert("Clientes", {{"Nome", "B"}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ASSERT_TRUE(db_.exec("DELETE FROM Clientes WHERE Codigo = ?", {second}));
    EXPECT_EQ(db_.insert("Clientes", {{"Nome", "C"}}), 3);
    ASSERT_TRUE(db_.exec("DELETE FROM Clientes"));
    // An empty value map still inserts a row with every column at its default.
    EXPECT_EQ(db_.insert("Clientes", {}), 4);
}

TEST_F(DatabaseTest, UpdateChangesOneRowAndReportsAMissingOne) {
    const qint64 a = db_.insert("Clientes", {{"Nome", "A"}, {"Valor", 1.5}});
    const qint64 b = db_.insert("Clientes", {{"Nome", "B"}, {"Valor", 2.5}});
    // Only the row with code a changes; row b keeps its values, as the ordered read below checks.
    ASSERT_TRUE(db_.update("Clientes", {{"Nome", "A2"}, {"Valor", 10.25}}, a));
    EXPECT_EQ(db_.rows("SELECT Nome, Valor FROM Clientes ORDER BY Codigo"),
              (std::vector<QVariantList>{{"A2", 10.25}, {"B", 2.5}}));
    // A code with no row counts as a failure and leaves a message, so callers can tell a missing
    // row from a changed one.
    EXPECT_FALSE(db_.update("Clientes", {{"Nome", "X"}}, b + 100));
    EXPECT_FALSE(db_.lastError().isEmpty());
}

// tables lists user tables in the order they were created and leaves out indexes; columns keeps
// the declared order and exact names.
TEST_F(DatabaseTest, TablesInCreationOrderAndColumns) {
    ASSERT_TRUE(
        db_.exec("CREATE TABLE Veiculos (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Placa TEXT)"));
    ASSERT_TRUE(db_.exec(
        "CREATE TABLE Agenda (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, \"Com Espaço\" TEXT)"));
    ASSERT_TRUE(db_.exec("CREATE INDEX ixPlaca ON Veiculos (Placa)"));
    EXPECT_EQ(db_.tables(), QStringList({"Clientes", "Veiculos", "Agenda"}));  // no sqlite_sequence
    EXPECT_EQ(db_.columns("Clientes"), QStringList({"Codigo", "Nome", "Data", "Valor"}));
    EXPECT_EQ(db_.columns("Agenda"), QStringList({"Codigo", "Com Espaço"}));
    EXPECT_TRUE(db_.columns("NaoExiste").isEmpty());
    // hasTable ignores case but needs the whole name, so "Veiculo" does not match "Veiculos".
    EXPECT_TRUE(db_.hasTable("veiculos"));
    EXPECT_FALSE(db_.hasTable("Veiculo"));
    EXPECT_FALSE(db_.hasTable("ixPlaca"));
    // Quoted names work in insert and update.
    const qint64 id = db_.insert("Agenda", {{"Com Espaço", "x"}});
    ASSERT_GT(id, 0);
    EXPECT_TRUE(db_.update("Agenda", {{"Com Espaço", "y"}}, id));
}

// Leaving the scope without commit rolls back both inserts, so the count returns to 0.
TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        Database::Transaction t(db_);
        ASSERT_GT(db_.insert("Clientes", {{"Nome", "perdido"}}), 0);
        ASSERT_GT(db_.insert("Clientes", {{"Nome", "perdido também"}}), 0);
    }
    EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes").toInt(), 0);
    {
        Database::Transaction t(db_);
        ASSERT_GT(db_.insert("Clientes", {{"Nome", "mantido"}}), 0);
        EXPECT_TRUE(t.commit());
        // A second commit on the same transaction returns false, since it has already ended.
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(names("SELECT Nome FROM Clientes"), QStringList({"mantido"}));

    // A failing statement inside: the caller rolls back and still reads its message.
    {
        Database::Transaction t(db_);
        ASSERT_GT(db_.insert("Clientes", {{"Nome", "meio"}}), 0);
        // The failing insert does not end the transaction; the rollback at scope end also removes
        // "meio".
        EXPECT_EQ(db_.insert("Clientes", {{"NaoHa", 1}}), -1);
    }
    // The rollback does not clear the message of the statement that failed, so the caller can
    // still show it.
    EXPECT_TRUE(db_.lastError().contains("NaoHa")) << db_.lastError().toStdString();
    EXPECT_EQ(names("SELECT Nome FROM Clientes"), QStringList({"mantido"}));

    // The file is seen the same from a second connection.
    Database other;
    // A second connection sees only the committed row, so nothing was left pending on the first.
    ASSERT_EQ(other.open(path_), Database::OpenResult::Ok);
    EXPECT_EQ(other.scalar("SELECT count(*) FROM Clientes").toInt(), 1);
}

// A function that guards its own rows with a transaction is called both on
// its own and as one step of a larger action: inside, it is a savepoint that
// undoes only its own rows, and the outer rollback still undoes everything.
TEST_F(DatabaseTest, NestedTransactionIsASavepointOfTheOuterOne) {
    {
        // Rows: "fora" in the outer transaction, one inner scope left uncommitted and one
        // committed.
        Database::Transaction outer(db_);
        ASSERT_GT(db_.insert("Clientes", {{"Nome", "fora"}}), 0);
        {
            Database::Transaction inner(db_);
            ASSERT_GT(db_.insert("Clientes", {{"Nome", "dentro desfeito"}}), 0);
        }
        // Rolling back the inner savepoint leaves the outer transaction open.
        EXPECT_TRUE(db_.inTransaction());
        {
            Database::Transaction inner(db_);
            ASSERT_GT(db_.insert("Clientes", {{"Nome", "dentro mantido"}}), 0);
            EXPECT_TRUE(inner.commit());
        }
        // Only the uncommitted inner row is gone; the committed inner row stays visible inside the
        // outer transaction.
        EXPECT_EQ(names("SELECT Nome FROM Clientes ORDER BY Codigo"),
                  QStringList({"fora", "dentro mantido"}));
    }
    // The outer one was never committed: nothing stays, the inner commit included.
    EXPECT_FALSE(db_.inTransaction());
    // The outer rollback undoes every row, the committed inner one included.
    EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes").toInt(), 0);
    {
        Database::Transaction outer(db_);
        {
            Database::Transaction inner(db_);
            ASSERT_GT(db_.insert("Clientes", {{"Nome", "tudo"}}), 0);
            EXPECT_TRUE(inner.commit());
        }
        // With both committed, the row reaches the file.
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(names("SELECT Nome FROM Clientes"), QStringList({"tudo"}));
}

// One LIKE check: the text, the pattern, an optional one-character escape, and the expected 1 or
// 0.
struct LikeCase {
    const char* text;
    const char* pattern;
    const char* escape;  // nullptr: no ESCAPE clause
    int expected;
};

// LIKE folds case and accents on both sides, so "joão" matches "JOAO%" and "AÇÃO" matches "acao";
// "_" is one character and "%" any run.
TEST_F(DatabaseTest, LikeFoldsCaseAndAccents) {
    const LikeCase cases[] = {
        {"joão", "JOAO%", nullptr, 1},
        {"JOÃO DA SILVA", "%da silva", nullptr, 1},
        {"AÇÃO", "acao", nullptr, 1},
        {"ação", "AÇÃO", nullptr, 1},
        {"Ângela", "%ANGE%", nullptr, 1},
        {"ÁÀÂÃÄ ÉÊ Í ÓÔÕ ÚÜ Ç", "aaaaa ee i ooo uu c", nullptr, 1},
        {"áàâãä éê í óôõ úü ç", "AAAAA EE I OOO UU C", nullptr, 1},
        {"joão", "joa", nullptr, 0},
        {"joao", "jo_o", nullptr, 1},
        {"joão", "jo_o", nullptr, 1},  // "_" is one letter, accented or not
        {"joo", "jo_o", nullptr, 0},
        {"jo", "jo%", nullptr, 1},
        {"", "%", nullptr, 1},
        {"abc", "a%%c", nullptr, 1},
        {"abcbc", "%bc", nullptr, 1},
        {"aXbXc", "a%b%c", nullptr, 1},
        {"aXbX", "a%b%c", nullptr, 0},
        {"50%", "50\\%", "\\", 1},
        {"500", "50\\%", "\\", 0},
        {"100% certo", "%\\%%", "\\", 1},
        {"100 certo", "%\\%%", "\\", 0},
        {"a_b", "a!_b", "!", 1},
        {"axb", "a!_b", "!", 0},
        {"a!b", "a!!b", "!", 1},
        {"ç_x", "Ç!_%", "!", 1},
        {"aÇb", "aÇb", "Ç", 0},  // an escaped "b" is just "b": "aÇb" reads as "ab"
        {"ab", "aÇb", "Ç", 1},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString pattern = QString::fromUtf8(c.pattern);
        // With an escape the three-argument form is used, so escaped "%", "_" and the escape
        // itself match literally; for example "100% certo" matches "%\%%" but "100 certo" does
        // not.
        const QVariant v = c.escape ? db_.scalar("SELECT ? LIKE ? ESCAPE ?",
                                                 {text, pattern, QString::fromUtf8(c.escape)})
                                    : db_.scalar("SELECT ? LIKE ?", {text, pattern});
        EXPECT_EQ(v.toInt(), c.expected)
            << c.text << " LIKE " << c.pattern << " " << db_.lastError().toStdString();
    }
    // LIKE with NULL gives NULL, not 0.
    EXPECT_TRUE(db_.scalar("SELECT NULL LIKE 'a'").isNull());
    // An escape longer than one character is an error, so scalar gives an invalid value and the
    // message names ESCAPE.
    EXPECT_FALSE(db_.scalar("SELECT 'a' LIKE 'a' ESCAPE 'xy'").isValid());
    EXPECT_TRUE(db_.lastError().contains("ESCAPE")) << db_.lastError().toStdString();
}

TEST_F(DatabaseTest, LikeInAWhereClauseOverStoredNames) {
    for (const char* n : {"JOÃO PEDRO", "Joana", "joaquim", "MARIA", "João"})
        ASSERT_GT(db_.insert("Clientes", {{"Nome", QString::fromUtf8(n)}}), 0);
    // "joao%" folds to match "JOÃO PEDRO" and "João", but not "Joana" or "joaquim", whose fourth
    // letter differs.
    EXPECT_EQ(names("SELECT Nome FROM Clientes WHERE Nome LIKE ? ORDER BY Codigo", {"joao%"}),
              QStringList({QString::fromUtf8("JOÃO PEDRO"), QString::fromUtf8("João")}));
    // "JO%" matches every name but MARIA: 4 of 5.
    EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes WHERE Nome LIKE ?", {"JO%"}).toInt(), 4);
}

// Each case gives the sign of a compared with b under NOCASE_PT; names equal apart from case and
// accents compare as 0.
TEST_F(DatabaseTest, CollationFoldsCaseAndAccents) {
    struct Case {
        const char* a;
        const char* b;
        int sign;  // of a compared with b
    } const cases[] = {
        {"AÇÃO", "acao", 0}, {"ação", "AÇÃO", 0},     {"Álvaro", "alvaro", 0},
        {"Élio", "ELIO", 0}, {"Álvaro", "Bruno", -1}, {"Zé", "Álvaro", 1},
        {"abc", "abcd", -1}, {"", "a", -1},           {"Ana", "ANA", 0},
    };
    for (const auto& c : cases) {
        // The CASE turns the collation's < and = into -1, 0 or 1; for example "Zé" against
        // "Álvaro" folds to "ze" against "alvaro", giving 1.
        const int cmp = db_.scalar(
                               "SELECT CASE WHEN ? < ? COLLATE NOCASE_PT THEN -1 "
                               "WHEN ? = ? COLLATE NOCASE_PT THEN 0 ELSE 1 END",
                               {QString::fromUtf8(c.a), QString::fromUtf8(c.b),
                                QString::fromUtf8(c.a), QString::fromUtf8(c.b)})
                            .toInt();
        EXPECT_EQ(cmp, c.sign) << c.a << " vs " << c.b;
    }
}

// With folding, "Álvaro", "Ana" and "ângela" sort as "alvaro" < "ana" < "angela", before "Bruno";
// plain byte order would put the accented and lowercase names after "Zuleica".
TEST_F(DatabaseTest, OrderByNamePutsAccentedLettersInPlace) {
    for (const char* n : {"Bruno", "Álvaro", "carlos", "Ana", "Élcio", "ângela", "Zuleica", "Davi"})
        ASSERT_GT(db_.insert("Clientes", {{"Nome", QString::fromUtf8(n)}}), 0);
    const QStringList expected = {"Álvaro", "Ana",  "ângela", "Bruno",
                                  "carlos", "Davi", "Élcio",  "Zuleica"};
    QStringList want;
    for (const QString& s : expected) want << s;
    // Codigo breaks ties among names that fold the same, so the order is fixed.
    EXPECT_EQ(names("SELECT Nome FROM Clientes ORDER BY Nome COLLATE NOCASE_PT, Codigo"), want);
}

}  // namespace

namespace {

// Every storage type as the reader sees it and as QSqlQuery sees it: the list
// reads went from one to the other and must show the same texts.
TEST_F(DatabaseTest, ReaderGivesWhatQSqlQueryGivesForEveryStoredType) {
    // V has no declared type, so each value keeps the storage type it was bound with.
    ASSERT_TRUE(db_.exec("CREATE TABLE Mistura (Codigo INTEGER PRIMARY KEY, V)"));
    // The values cover NULL, integers, 2^53 + 1 (which a double cannot hold exactly), inexact
    // doubles, empty and multi-line text, a BLOB and a number-like string.
    const QVariantList values = {QVariant(),
                                 qlonglong(0),
                                 qlonglong(-42),
                                 qlonglong(9007199254740993LL),
                                 0.1 + 0.2,
                                 5.0,
                                 -1234.5,
                                 1e20,
                                 2.675,
                                 QString(""),
                                 QString("JOÃO D'ÁVILA"),
                                 QString("linha\nnova"),
                                 QByteArray("bytes"),
                                 QString("12,50"),
                                 1e-7};
    // Codigo is each value's index, so ordering by Codigo reads the values back in list order.
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(db_.exec("INSERT INTO Mistura (Codigo, V) VALUES (?, ?)", {i, values[i]}))
            << db_.lastError().toStdString();

    // QSqlQuery's reading is the reference the row reader must match.
    QSqlQuery q = db_.query("SELECT V, Codigo FROM Mistura ORDER BY Codigo");
    QStringList expectedTexts;
    QVariantList expectedValues;
    while (q.next()) {
        expectedTexts << q.value(0).toString();
        expectedValues << q.value(0);
    }
    ASSERT_EQ(expectedTexts.size(), values.size());

    QStringList texts;
    QVariantList read;
    // Room for 64 rows; the table has 15.
    bool nulls[64] = {};
    int n = 0;
    // The callback runs once per row with a reader valid only during that call.
    ASSERT_TRUE(db_.forEachRow("SELECT V, Codigo FROM Mistura ORDER BY Codigo", {},
                               [&](const Database::RowReader& r) {
                                   EXPECT_EQ(r.count(), 2);
                                   texts << r.text(0);
                                   read << r.value(0);
                                   // The bytes of a text cell are its stored UTF-8.
                                   if (r.value(0).typeId() == QMetaType::QString)
                                       EXPECT_EQ(QString::fromUtf8(r.utf8(0)), r.text(0));
                                   else
                                       EXPECT_TRUE(r.utf8(0).isEmpty());
                                   // Only row 0 holds NULL.
                                   nulls[n++] = r.isNull(0);
                               }));
    EXPECT_EQ(texts, expectedTexts);
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        // Type, nullness and value must all match: "12,50" stays text and the BLOB stays bytes.
        EXPECT_EQ(read[i].typeId(), expectedValues[i].typeId());
        EXPECT_EQ(read[i].isNull(), expectedValues[i].isNull());
        EXPECT_EQ(read[i], expectedValues[i]);
        EXPECT_EQ(nulls[i], i == 0);
    }
    // scalar and rows read the same way.
    EXPECT_TRUE(db_.scalar("SELECT V FROM Mistura WHERE Codigo = 0").isValid());
    EXPECT_TRUE(db_.scalar("SELECT V FROM Mistura WHERE Codigo = 0").isNull());
    // Code 999 has no row.
    EXPECT_FALSE(db_.scalar("SELECT V FROM Mistura WHERE Codigo = 999").isValid());
    EXPECT_EQ(db_.scalar("SELECT V FROM Mistura WHERE Codigo = 4").toDouble(), 0.1 + 0.2);
    // Code 7 holds 1e20, whose text is "1e+20".
    EXPECT_EQ(db_.textRows("SELECT V FROM Mistura WHERE Codigo = 7")[0][0], "1e+20");

    // Numbers read directly.
    qint64 big = 0;
    double real = 0;
    db_.forEachRow(
        "SELECT (SELECT V FROM Mistura WHERE Codigo = 3), "
        "(SELECT V FROM Mistura WHERE Codigo = 6)",
        {}, [&](const Database::RowReader& r) {
            // toInt64 keeps all 64 bits: 9007199254740993 does not pass through a double, which
            // would turn it into ...992.
            big = r.toInt64(0);
            real = r.toDouble(1);
        });
    EXPECT_EQ(big, 9007199254740993LL);
    EXPECT_EQ(real, -1234.5);
}

// Statements are kept per SQL text; each call binds its own values, a read
// inside a read of the same text gets its own statement, and a failure leaves
// the kept statement usable.
TEST_F(DatabaseTest, KeptStatementsRebindAndNest) {
    for (const char* name : {"ANA", "BRUNO", "CARLA"})
        ASSERT_GT(db_.insert("Clientes", {{"Nome", QString::fromLatin1(name)}}), 0);
    const QString byCode = "SELECT Nome FROM Clientes WHERE Codigo = ?";
    // The same text with a different bound value must give that value's row, not a stale result.
    EXPECT_EQ(db_.textRows(byCode, {1}), (QVector<QStringList>{{"ANA"}}));
    EXPECT_EQ(db_.textRows(byCode, {3}), (QVector<QStringList>{{"CARLA"}}));
    EXPECT_TRUE(db_.textRows(byCode, {9}).isEmpty());
    // A Null value binds as Null (matches nothing), not as the last value.
    EXPECT_TRUE(db_.textRows(byCode, {QVariant()}).isEmpty());

    const QString all = "SELECT Codigo, Nome FROM Clientes ORDER BY Codigo";
    QStringList pairs;
    // The inner read of the same text runs fully while the outer one is paused on a row, and the
    // outer continues afterwards.
    ASSERT_TRUE(db_.forEachRow(all, {}, [&](const Database::RowReader& outer) {
        const QVector<QStringList> inner = db_.textRows(all);
        EXPECT_EQ(inner.size(), 3);
        pairs << outer.text(1) + "/" + QString::number(inner.size());
    }));
    EXPECT_EQ(pairs, (QStringList{"ANA/3", "BRUNO/3", "CARLA/3"}));

    bool ok = true;
    // Two values for one placeholder fail: empty result, ok false, a message.
    EXPECT_TRUE(db_.textRows(byCode, {1, 2}, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(db_.lastError().isEmpty());
    // Text with two statements is refused, and the DELETE does not run, as the count of 3 shows.
    EXPECT_FALSE(
        db_.forEachRow("SELECT 1; DELETE FROM Clientes", {}, [](const Database::RowReader&) {}));
    EXPECT_EQ(db_.scalar("SELECT count(*) FROM Clientes").toInt(), 3);
    // The kept statement is still usable after failures, and success clears lastError.
    EXPECT_EQ(db_.textRows(byCode, {2}, &ok), (QVector<QStringList>{{"BRUNO"}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(db_.lastError(), "");

    // A kept statement follows a change of the table.
    ASSERT_TRUE(db_.exec("ALTER TABLE Clientes ADD COLUMN Apelido TEXT"));
    ASSERT_TRUE(db_.exec("UPDATE Clientes SET Nome = 'BETO' WHERE Codigo = 2"));
    EXPECT_EQ(db_.textRows(byCode, {2}), (QVector<QStringList>{{"BETO"}}));

    // Kept statements do not hold the file: a write transaction and closing work.
    {
        // Writes and commit succeed while kept statements exist.
        Database::Transaction t(db_);
        ASSERT_TRUE(db_.exec("DELETE FROM Clientes WHERE Codigo = 3"));
        EXPECT_TRUE(db_.textRows(byCode, {3}).isEmpty());
        ASSERT_TRUE(t.commit()) << db_.lastError().toStdString();
    }
    // After close the kept statements fail with ok false, and reopening the same path gives fresh
    // reads.
    db_.close();
    EXPECT_TRUE(db_.textRows(byCode, {1}, &ok).isEmpty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(db_.open(path_), Database::OpenResult::Ok) << db_.lastError().toStdString();
    EXPECT_EQ(db_.textRows(byCode, {1}), (QVector<QStringList>{{"ANA"}}));
    db_.close();
    // Once closed, the file can be removed.
    EXPECT_TRUE(QFile::remove(path_));
}

// Many different texts: the kept ones are let go in bulk and reads go on.
TEST_F(DatabaseTest, ManyStatementTextsStayCorrect) {
    // Each text differs by its number, so each makes its own kept statement; i + 1 checks every
    // result, for example "SELECT 199 + ?" with 1 gives "200".
    for (int i = 0; i < 200; ++i) {
        const QVector<QStringList> r = db_.textRows(QStringLiteral("SELECT %1 + ?").arg(i), {1});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0], QString::number(i + 1));
    }
}

}  // namespace
