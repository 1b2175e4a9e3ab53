#pragma once
// The operators of table Senha: who they are, their passwords and the rule that
// the system never runs out of administrators. Windows call these functions;
// tests reach them with a Database of their own.
//
// A password is never stored, kept or shown as typed: Senha.Senha holds an
// Argon2id hash (libsodium's crypto_pwhash_str), and a typed password is only
// ever checked against that hash.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class Database;

namespace Operators {

// The longest code and password an operator types.
inline constexpr int MaxCodeLength = 2;
inline constexpr int MaxPasswordLength = 6;
inline constexpr int MaxNameLength = 30;

struct Operator {
    qint16 codigo = 0;
    QString nome;
    bool admin = false;
};

// ---- Password hashes --------------------------------------------------------
// How much work a new hash costs. Interactive is the program's strength; the
// minimal one exists so that tests create operators quickly. Checking a hash
// always uses the cost recorded in the hash itself.
enum class HashStrength { Interactive, Minimal };
void setHashStrength(HashStrength strength);
HashStrength hashStrength();

// The hash of a password ("" when the hashing library fails).
QString hashPassword(const QString& password);
// True when the password matches the hash; false for an empty or malformed
// hash.
bool verifyPassword(const QString& hash, const QString& password);

// ---- The table --------------------------------------------------------------
// The number of operators; nullopt when the count cannot be read (no table).
std::optional<int> count(Database& db);
// The operator with that code, nullopt when there is none (or no table).
std::optional<Operator> find(Database& db, int codigo);
// The login's look-up of a typed code: the operator found (his name and
// whether he is an administrator), or a failure of the data file with its
// native error code and message. No table, or no such code: neither.
struct LoginLookup {
    std::optional<Operator> found;
    bool failed = false;
    QString nativeErrorCode;
    QString errorText;
};
LoginLookup lookupForLogin(Database& db, int codigo);
// Every operator in code order.
std::vector<Operator> list(Database& db);
// True when the operator exists and the password matches his hash.
bool checkPassword(Database& db, int codigo, const QString& password);
// Number of administrators.
int adminCount(Database& db);
// True when this operator is an administrator and no other one exists.
bool isOnlyAdmin(Database& db, int codigo);

enum class Result {
    Ok,
    Exists,      // add: the code is already taken
    NotFound,    // change/remove: no operator with that code
    OnlyAdmin,   // remove: the only administrator stays
    EmptyField,  // an empty name or password
    TooLong,     // a name or password longer than its field
    HashFailed,  // the hashing library failed
    DbError,     // the data file refused the write
};

// Adds an operator with the hash of his password.
Result add(Database& db, int codigo, const QString& nome, const QString& password, bool admin);
// Changes the name, and the password when `newPassword` is given (an empty one
// keeps the stored hash). The administrator flag is never changed here.
Result change(Database& db, int codigo, const QString& nome,
              const std::optional<QString>& newPassword);
// Deletes an operator, refusing the only administrator.
Result remove(Database& db, int codigo);

}  // namespace Operators
