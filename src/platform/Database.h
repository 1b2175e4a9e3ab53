#pragma once
// The data file: SQLite behind a small interface that windows and shared
// procedures use. Every value reaches SQL as a bound parameter.
//
// Conventions of the stored data:
//  - a counter column is INTEGER PRIMARY KEY AUTOINCREMENT (codes are never reused);
//  - dates are ISO text "yyyy-MM-dd HH:mm:ss" (dates without time at midnight);
//  - yes/no columns hold 1/0 (two integer flags keep -1/0); readers take non-zero as true;
//  - the connection has a collation NOCASE_PT and a LIKE that fold case and
//    accents (Ç = c, Ã = a, É = e), so "joão" LIKE 'JOAO%' is true.
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TextTable;
struct sqlite3;
struct sqlite3_stmt;

class Database {
  public:
    enum class OpenResult { Ok, NotFound, Failed };

    // Each Database owns one named Qt connection.
    explicit Database(const QString& connectionName = QString());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file; a missing file is NotFound and creates nothing.
    OpenResult open(const QString& path, bool readOnly = false);
    // Creates a new, empty file (fails when it already exists).
    bool create(const QString& path);
    void close();
    bool isOpen() const;
    // True when the open file cannot be written: SQLite opened it for reading
    // only (asked to, or because the file system refuses writing it, or its
    // format is one this SQLite may only read).
    bool isReadOnly() const;
    // SQLite's message when a write cannot reach the file, "" when it can: a
    // change that changes nothing (the version mark written again as it is)
    // is begun and undone, so SQLite takes its write lock and makes its
    // journal beside the file. Finds a file opened for reading only, and a
    // folder that takes no journal (a read-only share that lets the file
    // itself be written). A file another program is writing at this moment
    // says nothing either way and passes.
    QString writeRefusal();
    QString path() const;
    // SQLite's message for the last failure ("" when the last call worked).
    QString lastError() const;

    // Runs a statement with bound values; false on failure (see lastError).
    bool exec(const QString& sql, const QVariantList& params = {});
    // Runs a query with bound values and returns it positioned before the
    // first row (forward only). On failure the query is inactive and
    // lastError is set.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // All rows, each a list of column values (for small results).
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& params = {});

    // One row of a read through SQLite itself (forEachRow, textRows): the
    // values are read in place, without a QVariant per value unless asked.
    // Columns are 0-based.
    class RowReader {
      public:
        int count() const { return columns_; }
        bool isNull(int col) const;
        qint64 toInt64(int col) const;   // 0 for Null
        double toDouble(int col) const;  // 0 for Null
        // The value as QVariant::toString gives it for value(col): integers in
        // decimal, reals in their shortest form, texts as stored; Null is "".
        QString text(int col) const;
        // The value as QSqlQuery::value gives it: qint64, double, QString or
        // QByteArray; Null is a null QString.
        QVariant value(int col) const;
        // The stored text of a text cell as UTF-8, valid until the next row
        // (empty for Null and for a cell that is not text).
        QByteArrayView utf8(int col) const;
        // Appends the cell to `table` as text(col) gives it, with no string
        // made on the way (the stored UTF-8 is copied as it is).
        void appendText(int col, TextTable& table) const;

      private:
        friend class Database;
        RowReader(sqlite3_stmt* st, int columns) : st_(st), columns_(columns) {}
        sqlite3_stmt* st_;
        int columns_;
    };
    // A sum of reals that adds them as SQL's SUM() does in the SQLite in use
    // (with Kahan-Babuska-Neumaier compensation from SQLite 3.43 on, plain
    // before): a sum made in code over a query's rows, taken in the order
    // SUM() would take them, is the very number SUM() gives.
    class RealSum {
      public:
        RealSum();
        void add(double value);
        double value() const;

      private:
        double sum_ = 0;
        double error_ = 0;
        bool compensated_;
    };
    // Runs a query with bound values and calls `row` for each row, in order.
    // The statement is prepared once per SQL text and kept for the next call.
    // False on failure (see lastError); rows already passed stay passed.
    bool forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const RowReader&)>& row);
    // All rows, each cell as RowReader::text gives it (for lists). Empty on
    // failure, with *ok false.
    QVector<QStringList> textRows(const QString& sql, const QVariantList& params = {},
                                  bool* ok = nullptr);

    using Values = std::vector<std::pair<QString, QVariant>>;
    // Adds a row and returns its new Codigo (the row id), or -1 on failure.
    qint64 insert(const QString& table, const Values& values);
    // Changes the row whose Codigo is given; false on failure.
    bool update(const QString& table, const Values& values, qint64 codigo);

    QStringList tables() const;                       // user tables, in creation order
    QStringList columns(const QString& table) const;  // in their order
    bool hasTable(const QString& table) const;        // exact name, case-insensitive

    // The underlying connection (for models that need it).
    QSqlDatabase connection() const;

    // True while a transaction is open on the connection.
    bool inTransaction() const;

    // All-or-nothing writes: begins on construction, rolls back on
    // destruction unless commit() succeeded. Opened inside another
    // transaction it is a savepoint: its commit releases the savepoint (the
    // outer transaction still decides) and its rollback undoes only its own
    // writes.
    class Transaction {
      public:
        explicit Transaction(Database& db);
        ~Transaction();
        bool commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Database& db_;
        bool active_ = false;
        QString savepoint_;  // empty for the outermost transaction
    };

  private:
    void setError(const QString& e) const { lastError_ = e; }
    bool openFile(const QString& path, bool readOnly);
    bool installFunctions();
    void finalizeStatements();
    // forEachRow, with `row` returning false to stop early.
    bool readRows(const QString& sql, const QVariantList& params,
                  const std::function<bool(const RowReader&)>& row);
    struct StatementCache;
    QString name_;
    QString path_;
    mutable QString lastError_;
    sqlite3* raw_ = nullptr;  // the open connection's handle, for the kept statements
    std::unique_ptr<StatementCache> statements_;
    int savepointDepth_ = 0;  // savepoints open inside the transaction
};
