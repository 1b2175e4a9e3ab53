/*
 * Keeps operator accounts in table Senha together with their libsodium password hashes. Lookups
 * and writes call find first, so a missing table reads as no operator. Writes check for empty and
 * too-long fields before any hashing. A file-wide setting sets the cost, and only new hashes use
 * it. Each typed password is copied to UTF-8 in a buffer that is zeroed when it goes. Removal runs
 * its checks and its delete inside one transaction.
 */
#include "shell/Operators.h"

#include <sodium.h>

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "platform/Database.h"

namespace Operators {
namespace {

// Read by hashPassword at the moment it hashes; changing it leaves hashes already stored as they
// are.
HashStrength strength = HashStrength::Interactive;

bool sodiumReady() {
    // sodium_init runs only on the first call. A failure is remembered, so every later hash and
    // check fails too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Overwrites a copy of a password before its memory is given back.
struct WipedBytes {
    QByteArray bytes;
    explicit WipedBytes(const QString& text) : bytes(text.toUtf8()) {}
    ~WipedBytes() {
        // Zeroes the UTF-8 copy the constructor made; the caller's QString is left as it is.
        if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};

// Reads an Admin value stored as text or as a number. Null, empty, "0" and "false" in any case
// give false, and any other text gives true ("2", "yes"). A number gives true when it is nonzero.
bool truthy(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !s.isEmpty() && s != QLatin1String("0") &&
               s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return v.toLongLong() != 0;
}

QString storedHash(Database& db, int codigo) {
    const QVariant v =
        db.scalar(QStringLiteral("SELECT Senha FROM Senha WHERE Codigo = ?"), {codigo});
    // A NULL hash becomes an empty string, which verifyPassword rejects.
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

void setHashStrength(HashStrength s) { strength = s; }
HashStrength hashStrength() { return strength; }

QString hashPassword(const QString& password) {
    if (!sodiumReady()) return {};
    const WipedBytes pw(password);
    const bool minimal = strength == HashStrength::Minimal;
    const unsigned long long ops =
        minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // crypto_pwhash_STRBYTES holds the encoded hash plus its terminating zero.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.bytes.constData(), size_t(pw.bytes.size()), ops, mem) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password) {
    // A hash of STRBYTES characters or more cannot have come from the buffer hashPassword fills,
    // so it is refused before libsodium reads it.
    if (hash.isEmpty() || hash.size() >= int(crypto_pwhash_STRBYTES) || !sodiumReady())
        return false;
    const QByteArray h = hash.toLatin1();
    const WipedBytes pw(password);
    return crypto_pwhash_str_verify(h.constData(), pw.bytes.constData(), size_t(pw.bytes.size())) ==
           0;
}

std::optional<int> count(Database& db) {
    if (!db.hasTable(QStringLiteral("Senha"))) return std::nullopt;
    const QVariant v = db.scalar(QStringLiteral("SELECT count(Codigo) FROM Senha"));
    // An invalid QVariant means the count gave no value at all; it is reported as nullopt, not 0.
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

std::optional<Operator> find(Database& db, int codigo) {
    if (!db.hasTable(QStringLiteral("Senha"))) return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT Codigo, Nome, Admin FROM Senha WHERE Codigo = ? ORDER BY rowid"),
        {codigo});
    if (rows.empty()) return std::nullopt;
    const QVariantList& r = rows.front();
    return Operator{qint16(r.value(0).toInt()), r.value(1).toString(), truthy(r.value(2))};
}

LoginLookup lookupForLogin(Database& db, int codigo) {
    LoginLookup out;
    QSqlQuery q = db.query(QStringLiteral("SELECT Nome, Admin FROM Senha WHERE Codigo = ? "
                                          "ORDER BY rowid"),
                           {codigo});
    // An inactive query means the SELECT itself failed, not that no row matched.
    if (!q.isActive()) {
        // Read before the table check, which clears the connection's message.
        const QString nativeCode = q.lastError().nativeErrorCode();
        const QString message = db.lastError();
        // Without the table the code is simply not found.
        if (db.hasTable(QStringLiteral("Senha"))) {
            out.failed = true;
            out.nativeErrorCode = nativeCode;
            out.errorText = message;
        }
        return out;
    }
    if (!q.next()) return out;
    const QVariant admin = q.value(1);
    // The flag is read as a number only here, unlike truthy in find: a text "true" counts as not
    // an administrator. The code is the typed one, not read back from the row.
    out.found = Operator{qint16(codigo), q.value(0).toString(),
                         !admin.isNull() && admin.toLongLong() != 0};
    return out;
}

std::vector<Operator> list(Database& db) {
    std::vector<Operator> out;
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT Codigo, Nome, Admin FROM Senha ORDER BY Codigo, rowid")))
        out.push_back({qint16(r.value(0).toInt()), r.value(1).toString(), truthy(r.value(2))});
    return out;
}

bool checkPassword(Database& db, int codigo, const QString& password) {
    // Calling find first means a missing table gives false before the stored hash is asked for.
    if (!find(db, codigo)) return false;
    return verifyPassword(storedHash(db, codigo), password);
}

int adminCount(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(Codigo) FROM Senha WHERE Admin <> 0")).toInt();
}

// True only when the operator exists, is flagged as administrator and the table counts exactly one
// administrator row with Admin <> 0.
bool isOnlyAdmin(Database& db, int codigo) {
    const auto op = find(db, codigo);
    return op && op->admin && adminCount(db) == 1;
}

Result add(Database& db, int codigo, const QString& nome, const QString& password, bool admin) {
    // The checks run in order: empty fields, then lengths (counted in QString characters), then a
    // taken code, then the costly hash. So a too-long name is reported before a taken code, and no
    // hash is computed for a refused entry.
    if (nome.isEmpty() || password.isEmpty()) return Result::EmptyField;
    if (nome.size() > MaxNameLength || password.size() > MaxPasswordLength) return Result::TooLong;
    if (find(db, codigo)) return Result::Exists;
    const QString hash = hashPassword(password);
    if (hash.isEmpty()) return Result::HashFailed;
    const bool ok = db.exec(
        QStringLiteral("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (?, ?, ?, ?)"),
        {codigo, nome, hash, admin ? 1 : 0});
    return ok ? Result::Ok : Result::DbError;
}

Result change(Database& db, int codigo, const QString& nome,
              const std::optional<QString>& newPassword) {
    if (nome.isEmpty()) return Result::EmptyField;
    // A new password that is given but empty falls to the name-only update and keeps the stored
    // hash. Its length is checked only when it will be hashed.
    const bool newHash = newPassword && !newPassword->isEmpty();
    if (nome.size() > MaxNameLength || (newHash && newPassword->size() > MaxPasswordLength))
        return Result::TooLong;
    if (!find(db, codigo)) return Result::NotFound;
    bool ok = false;
    if (newHash) {
        const QString hash = hashPassword(*newPassword);
        if (hash.isEmpty()) return Result::HashFailed;
        ok = db.exec(QStringLiteral("UPDATE Senha SET Nome = ?, Senha = ? WHERE Codigo = ?"),
                     {nome, hash, codigo});
    } else {
        ok = db.exec(QStringLiteral("UPDATE Senha SET Nome = ? WHERE Codigo = ?"), {nome, codigo});
    }
    return ok ? Result::Ok : Result::DbError;
}

Result remove(Database& db, int codigo) {
    // The check and the deletion go together, so that no second deletion can
    // slip between them and leave the system without an administrator.
    Database::Transaction transaction(db);
    // Both checks read inside the transaction, so they see the table as the delete will find it.
    if (!find(db, codigo)) return Result::NotFound;
    if (isOnlyAdmin(db, codigo)) return Result::OnlyAdmin;
    if (!db.exec(QStringLiteral("DELETE FROM Senha WHERE Codigo = ?"), {codigo}))
        return Result::DbError;
    // The delete stands only if the commit succeeds; a failed commit reports DbError.
    return transaction.commit() ? Result::Ok : Result::DbError;
}

}  // namespace Operators
