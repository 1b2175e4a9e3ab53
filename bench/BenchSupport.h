#pragma once
// What every group of benchmark operations shares: the bare-SQLite statement
// that is each operation's baseline, the list of operations, and the
// environment (the program's data file and the same connection, bare).
//
// An area adds its operations in its own file bench/ops/<area>.cpp:
//
//   VELUTRA_BENCH_GROUP(finance) {
//       Database& db = *Bench::env().db;
//       auto bare = std::make_shared<Bench::RawStatement>(Bench::env().raw, "SELECT ...");
//       Bench::add("finance.book_fill", [&db] { ... }, [bare] { bare->run(); });
//   }
//
// Groups run after the core operations, in the order of their names.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QSqlDriver>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/ListView.h"
#include "platform/TextTable.h"
#include "registers/RegisterCommon.h"

namespace Bench {

// ---- bare SQLite ---------------------------------------------------------------

inline sqlite3* rawHandle(Database& db) {
    const QVariant h = db.connection().driver()->handle();
    return *static_cast<sqlite3* const*>(h.constData());
}

// One statement prepared once; run() binds the values, steps through every
// row and reads every column in its stored type, as a caller would.
class RawStatement {
  public:
    RawStatement(sqlite3* db, const QString& sql) : db_(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(db, text.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st_,
                               nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "baseline statement failed: %s\n  %s\n", sqlite3_errmsg(db),
                         text.constData());
            st_ = nullptr;
        }
    }
    ~RawStatement() { sqlite3_finalize(st_); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    void bind(const QVariantList& values) {
        int i = 0;
        for (const QVariant& v : values) {
            ++i;
            switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                    sqlite3_bind_int64(st_, i, v.toLongLong());
                    break;
                case QMetaType::Double:
                    sqlite3_bind_double(st_, i, v.toDouble());
                    break;
                default:
                    if (!v.isValid() || v.isNull()) {
                        sqlite3_bind_null(st_, i);
                    } else {
                        const QByteArray t = v.toString().toUtf8();
                        sqlite3_bind_text(st_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                    }
            }
        }
    }

    // Rows read; the column values are folded into `sink` so nothing is skipped.
    long long run(const QVariantList& values = {}) {
        if (!st_) return -1;
        bind(values);
        long long rows = 0;
        const int n = sqlite3_column_count(st_);
        while (sqlite3_step(st_) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st_, c)) {
                    case SQLITE_INTEGER:
                        sink_ += sqlite3_column_int64(st_, c);
                        break;
                    case SQLITE_FLOAT:
                        sink_ += (long long)sqlite3_column_double(st_, c);
                        break;
                    case SQLITE_TEXT:
                        sink_ += sqlite3_column_bytes(st_, c) + *sqlite3_column_text(st_, c);
                        break;
                    default:
                        break;
                }
            }
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        benchmark::DoNotOptimize(sink_);
        return rows;
    }

    long long insert(const QVariantList& values) {
        bind(values);
        sqlite3_step(st_);
        sqlite3_reset(st_);
        return sqlite3_last_insert_rowid(db_);
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    long long sink_ = 0;
};

inline void rawExec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// ---- a bare Qt list: the least a list of rows can cost on screen ----------------

class BareModel : public QAbstractTableModel {
  public:
    int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const QStringList& r = rows_.at(i.row());
        return i.column() < r.size() ? QVariant(r.at(i.column())) : QVariant();
    }
    void setRows(const QVector<QStringList>& rows, int columns) {
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        endResetModel();
    }

  private:
    QVector<QStringList> rows_;
    int columns_ = 0;
};

// ---- the operations --------------------------------------------------------------

struct Operation {
    std::string name;
    std::function<void()> program;  // empty: not in the program yet
    std::function<void()> baseline;
    std::function<void()> after;  // run after each program run, outside the timing
};

inline std::vector<Operation>& operations() {
    static std::vector<Operation> ops;
    return ops;
}

inline void add(std::string name, std::function<void()> program, std::function<void()> baseline,
                std::function<void()> after = {}) {
    operations().push_back(
        {std::move(name), std::move(program), std::move(baseline), std::move(after)});
}

struct Env {
    QString workFile;
    Database* db = nullptr;  // the program's data file (BancoDados)
    sqlite3* raw = nullptr;  // the same connection, bare
    std::vector<long long> stockParts;
};

inline Env& env() {
    static Env e;
    return e;
}

// The rows and widgets of the list fill that ran last. A list fill keeps its
// rows (as a table and as string rows) and its two filled lists only while its
// own operation runs: the next list fill releases them, so the run holds one
// list's rows at a time rather than every list's.
struct ListFillInUse {
    std::string name;
    std::function<void()> release;
};
inline ListFillInUse& listFillInUse() {
    static ListFillInUse inUse;
    return inUse;
}
inline void useListFill(const std::string& name, std::function<void()> release) {
    ListFillInUse& u = listFillInUse();
    if (u.name == name) return;
    if (u.release) u.release();
    u.name = name;
    u.release = std::move(release);
}

// A list and its bare baseline: the window's fill of the rows it already read,
// each list shown with the window's number of columns. The program fills from
// a copy of its compact table (the window hands its table over), the baseline
// from the same texts as string lists.
inline void addListFill(const std::string& name, std::function<TextTable()> rows, int columns) {
    auto table = std::make_shared<TextTable>();
    auto data = std::make_shared<QVector<QStringList>>();
    auto list = std::make_shared<ListView>();
    for (int c = 0; c < columns; ++c) list->addColumn(QStringLiteral("Coluna %1").arg(c), 1500);
    list->resize(900, 600);
    list->show();
    auto model = std::make_shared<BareModel>();
    auto view = std::make_shared<QTreeView>();
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setModel(model.get());
    view->resize(900, 600);
    view->show();
    QCoreApplication::processEvents();
    // Weak: the list and its rows go with the operation (before the
    // application), whatever fill ran last.
    auto release = [wtable = std::weak_ptr<TextTable>(table),
                    wdata = std::weak_ptr<QVector<QStringList>>(data),
                    wlist = std::weak_ptr<ListView>(list),
                    wmodel = std::weak_ptr<BareModel>(model), columns] {
        if (auto t = wtable.lock()) *t = TextTable();
        if (auto d = wdata.lock()) *d = {};
        if (auto l = wlist.lock()) l->setTable(TextTable());
        if (auto m = wmodel.lock()) m->setRows({}, columns);
    };
    add(
        name,
        [name, table, rows, list, release] {
            useListFill(name, release);
            if (table->isEmpty()) *table = rows();
            Registers::fillList(list.get(), TextTable(*table));
            QCoreApplication::processEvents();
        },
        [name, data, rows, columns, model, view, release] {
            useListFill(name, release);
            if (data->isEmpty()) *data = rows().toRows();
            model->setRows(*data, columns);
            QCoreApplication::processEvents();
        });
}


using GroupFunction = void (*)();
inline std::map<std::string, GroupFunction>& groups() {
    static std::map<std::string, GroupFunction> g;
    return g;
}
inline bool registerGroup(const char* name, GroupFunction f) {
    groups()[name] = f;
    return true;
}

}  // namespace Bench

#define VELUTRA_BENCH_GROUP(name)                                                       \
    static void velutraBenchGroup_##name();                                            \
    [[maybe_unused]] static const bool velutraBenchGroupRegistered_##name =            \
        Bench::registerGroup(#name, &velutraBenchGroup_##name);                        \
    static void velutraBenchGroup_##name()
