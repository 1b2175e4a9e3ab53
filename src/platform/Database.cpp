#include "platform/Database.h"

#include <sqlite3.h>

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <charconv>
#include <cmath>

#include "platform/PtBr.h"
#include "platform/TextTable.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;

// ---------------------------------------------------------------------------
// Folding of case and accents for the collation and LIKE.
//
// Texts are compared code point by code point after folding: ASCII and the
// Latin-1 letters go through one table (lower case to upper case, accented
// letters to their base letter: "ã" -> 'A', "Ç" -> 'C'); every other code
// point compares as itself. No allocation: the UTF-8 is walked in place.

struct FoldTable {
    char32_t map[256];
    constexpr FoldTable() : map() {
        for (int i = 0; i < 256; ++i) map[i] = char32_t(i);
        for (int c = 'a'; c <= 'z'; ++c) map[c] = char32_t(c - 'a' + 'A');
        // Latin-1 upper and lower case letters, 0xC0..0xFF.
        const char base[64 + 1] =
            "AAAAAAACEEEEIIII"   // C0-CF: ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ (Æ kept below)
            "DNOOOOO*OUUUUY**"   // D0-DF: ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß
            "AAAAAAACEEEEIIII"   // E0-EF: àáâãäåæçèéêëìíîï
            "DNOOOOO*OUUUUY*Y";  // F0-FF: ðñòóôõö÷øùúûüýþÿ
        for (int i = 0; i < 64; ++i)
            if (base[i] != '*') map[0xC0 + i] = char32_t(base[i]);
        map[0xC6] = map[0xE6] = 0xC6;  // Æ æ
        map[0xD0] = map[0xF0] = 0xD0;  // Ð ð
        map[0xDE] = map[0xFE] = 0xDE;  // Þ þ
    }
};
constexpr FoldTable kFold;

// Reads the next code point of [p, end) and advances p. A malformed byte is
// taken as itself so that any input is walked to its end.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    if ((c & 0xE0) == 0xC0 && p < end && (p[0] & 0xC0) == 0x80) {
        return char32_t(((c & 0x1F) << 6) | (*p++ & 0x3F));
    }
    if ((c & 0xF0) == 0xE0 && end - p >= 2 && (p[0] & 0xC0) == 0x80 && (p[1] & 0xC0) == 0x80) {
        const char32_t cp = char32_t(((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F));
        p += 2;
        return cp;
    }
    if ((c & 0xF8) == 0xF0 && end - p >= 3 && (p[0] & 0xC0) == 0x80 && (p[1] & 0xC0) == 0x80 &&
        (p[2] & 0xC0) == 0x80) {
        const char32_t cp = char32_t(((c & 0x07) << 18) | ((p[0] & 0x3F) << 12) |
                                     ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        p += 3;
        return cp;
    }
    return c;
}

inline char32_t fold(char32_t c) { return c < 256 ? kFold.map[c] : c; }

inline char32_t nextFolded(const unsigned char*& p, const unsigned char* end) {
    if (*p < 0x80) return kFold.map[*p++];
    return fold(nextCodePoint(p, end));
}

int compareFolded(void*, int lenA, const void* a, int lenB, const void* b) {
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    const auto ea = pa + lenA;
    const auto eb = pb + lenB;
    while (pa < ea && pb < eb) {
        const char32_t ca = nextFolded(pa, ea);
        const char32_t cb = nextFolded(pb, eb);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return 0;
}

// LIKE with "%" (any run) and "_" (one character) and an optional escape
// character that makes the next pattern character literal. Iterative: on a
// mismatch after a "%" the match resumes one character further along the
// text, so the cost is bounded by pattern length times text length.
bool likeMatch(const unsigned char* p, const unsigned char* pe, const unsigned char* s,
               const unsigned char* se, char32_t escape, bool hasEscape) {
    const unsigned char* starP = nullptr;  // pattern after the last "%"
    const unsigned char* starS = nullptr;  // text position that "%" swallowed up to
    while (true) {
        if (p < pe) {
            const unsigned char* pNext = p;
            const char32_t pc = nextCodePoint(pNext, pe);
            bool literal = false;
            char32_t want = pc;
            if (hasEscape && pc == escape) {
                if (pNext >= pe) return false;  // a trailing escape matches nothing
                want = nextCodePoint(pNext, pe);
                literal = true;
            }
            if (!literal && want == U'%') {
                // Collapse runs of "%" and remember where to resume.
                p = pNext;
                starP = p;
                starS = s;
                continue;
            }
            if (s < se) {
                const unsigned char* sNext = s;
                const char32_t sc = nextCodePoint(sNext, se);
                if ((!literal && want == U'_') || fold(want) == fold(sc)) {
                    p = pNext;
                    s = sNext;
                    continue;
                }
            }
        } else if (s >= se) {
            return true;
        }
        // Mismatch: let the last "%" swallow one more character.
        if (!starP || starS >= se) return false;
        nextCodePoint(starS, se);
        p = starP;
        s = starS;
    }
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // like(pattern, text [, escape]) -- "text LIKE pattern ESCAPE e".
    const auto pattern = sqlite3_value_text(argv[0]);
    const int patternLen = sqlite3_value_bytes(argv[0]);
    const auto text = sqlite3_value_text(argv[1]);
    const int textLen = sqlite3_value_bytes(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0;
    bool hasEscape = false;
    if (argc == 3) {
        const auto e = sqlite3_value_text(argv[2]);
        const int eLen = sqlite3_value_bytes(argv[2]);
        const unsigned char* ep = e;
        const unsigned char* ee = e ? e + eLen : nullptr;
        if (!e || eLen == 0 || (escape = nextCodePoint(ep, ee), ep != ee)) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        hasEscape = true;
    }
    sqlite3_result_int(
        ctx,
        likeMatch(pattern, pattern + patternLen, text, text + textLen, escape, hasEscape) ? 1 : 0);
}

// The message SQLite gave, without Qt's own words around it.
QString messageOf(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    if (!db.isEmpty()) return db;
    const QString text = e.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Values as the data file keeps them: dates as ISO text, a null text as
// empty text (only an invalid QVariant stands for NULL).
QVariant storable(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            return d.isValid() ? QVariant(PtBr::toDbDate(d)) : QVariant();
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.isValid() ? QVariant(PtBr::toDbDateTime(dt)) : QVariant();
        }
        case QMetaType::QString:
            if (v.toString().isNull()) return QVariant(QStringLiteral(""));
            return v;
        case QMetaType::Bool:
            return QVariant(v.toBool() ? 1 : 0);
        default:
            return v;
    }
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
              QString& error) {
    error.clear();
    QSqlQuery q(db);
    if (!db.isOpen()) {
        error = QStringLiteral("the data file is not open");
        return q;
    }
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        error = messageOf(q.lastError());
        return q;
    }
    for (const QVariant& p : params) q.addBindValue(storable(p));
    if (!q.exec()) error = messageOf(q.lastError());
    return q;
}

QAtomicInteger<quint64> connectionCounter;

// Binds as the Qt driver would bind the same value after storable().
int bindValue(sqlite3_stmt* st, int i, const QVariant& value) {
    const QVariant v = storable(value);
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return sqlite3_bind_int64(st, i, v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(st, i, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
}

// Text of the rest of an SQL text after its first statement, when it is more
// than blanks and a final ";".
bool hasMoreStatements(const char* tail) {
    if (!tail) return false;
    for (; *tail; ++tail)
        if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';')
            return true;
    return false;
}

}  // namespace

// Statements prepared once per SQL text and kept while the file is open. A
// statement in use (a read calling back into another read of the same text)
// is not shared: the inner read prepares its own for that call.
struct Database::StatementCache {
    struct Entry {
        sqlite3_stmt* statement = nullptr;
        bool busy = false;
    };
    static constexpr int kMaxKept = 64;
    QHash<QString, Entry> entries;
};

Database::Database(const QString& connectionName)
    : name_(connectionName), statements_(std::make_unique<StatementCache>()) {
    if (name_.isEmpty())
        name_ = QStringLiteral("velutra-db-%1").arg(connectionCounter.fetchAndAddRelaxed(1) + 1);
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
}

Database::~Database() {
    finalizeStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

Database::OpenResult Database::open(const QString& path, bool readOnly) {
    close();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        // Checked first: SQLite itself would create an empty file.
        setError(QStringLiteral("file not found: %1").arg(path));
        return OpenResult::NotFound;
    }
    return openFile(path, readOnly) ? OpenResult::Ok : OpenResult::Failed;
}

bool Database::create(const QString& path) {
    close();
    if (path.isEmpty()) {
        setError(QStringLiteral("no file name"));
        return false;
    }
    if (QFileInfo::exists(path)) {
        setError(QStringLiteral("file already exists: %1").arg(path));
        return false;
    }
    return openFile(path, false);
}

bool Database::openFile(const QString& path, bool readOnly) {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        setError(messageOf(db.lastError()));
        db.close();
        return false;
    }
    path_ = path;
    // SQLite opens any file lazily; reading the schema finds a file that is
    // not a database (or is damaged) now rather than at the first search.
    QString error;
    {
        QSqlQuery probe = run(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, error);
        if (error.isEmpty() && !probe.next()) error = messageOf(probe.lastError());
    }
    if (error.isEmpty() && !installFunctions()) error = lastError_;
    if (error.isEmpty()) {
        // No relations are declared; the default rollback journal keeps the
        // data in one file, which the backup copies whole.
        QString ignored;
        run(db, QStringLiteral("PRAGMA foreign_keys = OFF"), {}, ignored);
        if (!readOnly) run(db, QStringLiteral("PRAGMA journal_mode = DELETE"), {}, ignored);
    }
    if (!error.isEmpty()) {
        finalizeStatements();
        db.close();
        path_.clear();
        setError(error);
        return false;
    }
    setError(QString());
    return true;
}

bool Database::installFunctions() {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        setError(QStringLiteral("no SQLite handle"));
        return false;
    }
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
    if (!raw) {
        setError(QStringLiteral("no SQLite handle"));
        return false;
    }
    raw_ = raw;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc =
        sqlite3_create_collation_v2(raw, "NOCASE_PT", SQLITE_UTF8, nullptr, compareFolded, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(raw, "like", 2, flags, nullptr, likeFunction, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(raw, "like", 3, flags, nullptr, likeFunction, nullptr,
                                        nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setError(QString::fromUtf8(sqlite3_errmsg(raw)));
        return false;
    }
    return true;
}

void Database::finalizeStatements() {
    // SQLite does not close a connection that still has statements.
    for (const StatementCache::Entry& e : std::as_const(statements_->entries))
        sqlite3_finalize(e.statement);
    statements_->entries.clear();
    raw_ = nullptr;
}

void Database::close() {
    finalizeStatements();
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isOpen()) db.close();
    path_.clear();
}

bool Database::isOpen() const { return QSqlDatabase::database(name_, false).isOpen(); }

bool Database::isReadOnly() const { return raw_ && sqlite3_db_readonly(raw_, "main") == 1; }

QString Database::writeRefusal() {
    if (!raw_ || !isOpen()) return QStringLiteral("the data file is not open");
    if (inTransaction()) return {};  // the writes of that transaction already went
    const QVariant version = scalar(QStringLiteral("PRAGMA user_version"));
    if (!exec(QStringLiteral("BEGIN"))) return lastError();
    QString refused;
    if (!exec(QStringLiteral("PRAGMA user_version = %1").arg(version.toLongLong()))) {
        const int code = sqlite3_errcode(raw_) & 0xff;
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) refused = lastError();
    }
    exec(QStringLiteral("ROLLBACK"));
    setError(refused);
    return refused;
}

QString Database::path() const { return path_; }

QString Database::lastError() const { return lastError_; }

bool Database::exec(const QString& sql, const QVariantList& params) {
    // Through the kept statements: the program's writes are a bounded set of
    // texts, each prepared once.
    return readRows(sql, params, [](const RowReader&) { return true; });
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params) {
    QString error;
    QSqlQuery q = run(connection(), sql, params, error);
    setError(error);
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QVariant value;
    const bool ok = readRows(sql, params, [&value](const RowReader& r) {
        if (r.count() > 0) value = r.value(0);
        return false;  // the first row is all that is wanted
    });
    return ok ? value : QVariant();
}

std::vector<QVariantList> Database::rows(const QString& sql, const QVariantList& params) {
    std::vector<QVariantList> out;
    const bool ok = readRows(sql, params, [&out](const RowReader& r) {
        QVariantList row;
        row.reserve(r.count());
        for (int c = 0; c < r.count(); ++c) row.append(r.value(c));
        out.push_back(std::move(row));
        return true;
    });
    if (!ok) out.clear();
    return out;
}

bool Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const RowReader&)>& row) {
    return readRows(sql, params, [&row](const RowReader& r) {
        row(r);
        return true;
    });
}

QVector<QStringList> Database::textRows(const QString& sql, const QVariantList& params, bool* ok) {
    QVector<QStringList> out;
    const bool done = readRows(sql, params, [&out](const RowReader& r) {
        QStringList cells;
        cells.reserve(r.count());
        for (int c = 0; c < r.count(); ++c) cells.append(r.text(c));
        out.append(std::move(cells));
        return true;
    });
    if (!done) out.clear();
    if (ok) *ok = done;
    return out;
}

bool Database::readRows(const QString& sql, const QVariantList& params,
                        const std::function<bool(const RowReader&)>& row) {
    if (!raw_ || !isOpen()) {
        setError(QStringLiteral("the data file is not open"));
        return false;
    }
    auto& kept = statements_->entries;
    sqlite3_stmt* st = nullptr;
    bool shared = false;  // st is the kept statement of this text
    if (auto it = kept.find(sql); it != kept.end() && !it->busy) {
        st = it->statement;
        it->busy = true;
        shared = true;
    } else {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(raw_, text.constData(), int(text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &st, &tail);
        if (rc != SQLITE_OK || !st) {
            setError(rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(raw_))
                                     : QStringLiteral("no statement"));
            sqlite3_finalize(st);
            return false;
        }
        if (hasMoreStatements(tail)) {
            sqlite3_finalize(st);
            setError(QStringLiteral("only one statement at a time"));
            return false;
        }
        if (it == kept.end()) {
            if (kept.size() >= StatementCache::kMaxKept) {
                // Rarely reached: the program has a bounded set of texts.
                for (auto k = kept.begin(); k != kept.end();) {
                    if (k->busy) {
                        ++k;
                    } else {
                        sqlite3_finalize(k->statement);
                        k = kept.erase(k);
                    }
                }
            }
            kept.insert(sql, {st, true});
            shared = true;
        }
    }
    // Whatever happens below, the statement is left reset (holding no lock)
    // and free for the next call.
    struct Release {
        Database* db;
        const QString& sql;
        sqlite3_stmt* st;
        bool shared;
        ~Release() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            if (!shared) {
                sqlite3_finalize(st);
                return;
            }
            auto it = db->statements_->entries.find(sql);
            if (it != db->statements_->entries.end()) it->busy = false;
        }
    } release{this, sql, st, shared};

    if (sqlite3_bind_parameter_count(st) != params.size()) {
        setError(QStringLiteral("parameter count mismatch"));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(st, i + 1, params.at(i)) != SQLITE_OK) {
            setError(QString::fromUtf8(sqlite3_errmsg(raw_)));
            return false;
        }
    }
    const int columns = sqlite3_column_count(st);
    const RowReader reader(st, columns);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!row(reader)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        setError(QString::fromUtf8(sqlite3_errmsg(raw_)));
        return false;
    }
    setError(QString());
    return true;
}

bool Database::RowReader::isNull(int col) const {
    return sqlite3_column_type(st_, col) == SQLITE_NULL;
}

qint64 Database::RowReader::toInt64(int col) const { return sqlite3_column_int64(st_, col); }

double Database::RowReader::toDouble(int col) const { return sqlite3_column_double(st_, col); }

QString Database::RowReader::text(int col) const {
    switch (sqlite3_column_type(st_, col)) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(st_, col));
        case SQLITE_FLOAT:
            // As QVariant::toString writes a double (SQLite's own text differs).
            return QString::number(sqlite3_column_double(st_, col), 'g',
                                   QLocale::FloatingPointShortest);
        case SQLITE_BLOB: {
            const char* b = static_cast<const char*>(sqlite3_column_blob(st_, col));
            return QString::fromUtf8(b, sqlite3_column_bytes(st_, col));
        }
        default: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
            return QString::fromUtf8(t, sqlite3_column_bytes(st_, col));
        }
    }
}

QByteArrayView Database::RowReader::utf8(int col) const {
    if (sqlite3_column_type(st_, col) != SQLITE_TEXT) return {};
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return QByteArrayView(t, sqlite3_column_bytes(st_, col));
}

Database::RealSum::RealSum() : compensated_(sqlite3_libversion_number() >= 3043000) {}

void Database::RealSum::add(double r) {
    if (!compensated_) {
        sum_ += r;
        return;
    }
    const double s = sum_;
    const double t = s + r;
    if (std::fabs(s) > std::fabs(r))
        error_ += (s - t) + r;
    else
        error_ += (r - t) + s;
    sum_ = t;
}

double Database::RealSum::value() const {
    return compensated_ && std::isfinite(error_) ? sum_ + error_ : sum_;
}

void Database::RowReader::appendText(int col, TextTable& table) const {
    switch (sqlite3_column_type(st_, col)) {
        case SQLITE_NULL:
            table.appendEmpty();
            return;
        case SQLITE_INTEGER: {
            char buf[24];
            const auto res = std::to_chars(buf, buf + sizeof buf, sqlite3_column_int64(st_, col));
            table.append(QByteArrayView(buf, res.ptr - buf));
            return;
        }
        case SQLITE_FLOAT:
            table.append(QStringView(text(col)));
            return;
        case SQLITE_BLOB: {
            const char* b = static_cast<const char*>(sqlite3_column_blob(st_, col));
            table.append(QByteArrayView(b, sqlite3_column_bytes(st_, col)));
            return;
        }
        default: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
            table.append(QByteArrayView(t, sqlite3_column_bytes(st_, col)));
            return;
        }
    }
}

QVariant Database::RowReader::value(int col) const {
    switch (sqlite3_column_type(st_, col)) {
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st_, col)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st_, col));
        case SQLITE_BLOB: {
            const char* b = static_cast<const char*>(sqlite3_column_blob(st_, col));
            return QVariant(QByteArray(b, sqlite3_column_bytes(st_, col)));
        }
        default:
            return QVariant(text(col));
    }
}

qint64 Database::insert(const QString& table, const Values& values) {
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    QVariantList params;
    if (values.empty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names;
        QStringList marks;
        for (const auto& [column, value] : values) {
            names << quoteIdentifier(column);
            marks << QStringLiteral("?");
            params << value;
        }
        sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
               marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!readRows(sql, params, [](const RowReader&) { return true; })) return -1;
    return sqlite3_last_insert_rowid(raw_);
}

bool Database::update(const QString& table, const Values& values, qint64 codigo) {
    if (values.empty()) {
        setError(QString());
        return true;
    }
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : values) {
        sets << quoteIdentifier(column) + QStringLiteral(" = ?");
        params << value;
    }
    params << codigo;
    const QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table) +
                        QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE \"Codigo\" = ?");
    if (!readRows(sql, params, [](const RowReader&) { return true; })) return false;
    // A row that is not there is not reported as changed.
    if (sqlite3_changes(raw_) == 0) {
        setError(QStringLiteral("no row with Codigo = %1 in %2").arg(codigo).arg(table));
        return false;
    }
    return true;
}

QStringList Database::tables() const {
    QString error;
    QStringList names;
    {
        QSqlQuery q = run(connection(),
                          QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"),
                          {}, error);
        while (error.isEmpty() && q.next()) names << q.value(0).toString();
    }
    setError(error);
    return names;
}

QStringList Database::columns(const QString& table) const {
    QString error;
    QStringList names;
    {
        QSqlQuery q =
            run(connection(), QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
                {table}, error);
        while (error.isEmpty() && q.next()) names << q.value(0).toString();
    }
    setError(error);
    return names;
}

bool Database::hasTable(const QString& table) const {
    const QStringList names = tables();
    for (const QString& n : names)
        if (QString::compare(n, table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(name_, false); }

Database::Transaction::Transaction(Database& db) : db_(db) {
    // Inside a transaction already, this one is a savepoint of it: a function
    // that must be all-or-nothing on its own (a posting, a re-chain) is still
    // one step of the caller's larger action.
    if (db_.raw_ && sqlite3_get_autocommit(db_.raw_) == 0) {
        // Named by depth, so the few savepoint texts are kept statements too.
        savepoint_ = QStringLiteral("vt_%1").arg(++db_.savepointDepth_);
        active_ = db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
        return;
    }
    active_ = db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Database::Transaction::~Transaction() {
    if (!active_) return;
    // Keep the message of whatever failed inside the transaction.
    const QString error = db_.lastError();
    if (savepoint_.isEmpty()) {
        db_.exec(QStringLiteral("ROLLBACK"));
    } else {
        db_.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
        db_.exec(QStringLiteral("RELEASE ") + savepoint_);
        --db_.savepointDepth_;
    }
    db_.setError(error);
}

bool Database::Transaction::commit() {
    if (!active_) {
        if (db_.lastError().isEmpty()) db_.setError(QStringLiteral("no transaction"));
        return false;
    }
    if (!db_.exec(savepoint_.isEmpty() ? QStringLiteral("COMMIT")
                                       : QStringLiteral("RELEASE ") + savepoint_))
        return false;
    if (!savepoint_.isEmpty()) --db_.savepointDepth_;
    active_ = false;
    return true;
}

bool Database::inTransaction() const { return raw_ && sqlite3_get_autocommit(raw_) == 0; }
