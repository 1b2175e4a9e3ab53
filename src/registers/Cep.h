#pragma once
// The postal-code lookup: the postal-code file (CEP.db beside the program, or
// the file named by [Config] FileCEP) is an SQLite file opened read only into
// BancoCEP, with the table CEPS (CEP the postal code as a number, Tipo the kind
// of street, Rua, Bairro, Cidade, Estado the two-letter state).
#include <QString>
#include <optional>

class Database;

namespace Cep {

struct Address {
    QString tipo, rua, bairro, cidade, estado;
    // "Tipo Rua", as the address field shows it.
    QString street() const;
};

// The key of a complete masked postal code ("01.310-100" -> 1310100): the
// digits at characters 1-2, 4-6 and 8-10. nullopt unless the text has exactly
// 10 characters and those are digits.
std::optional<qint64> keyOf(const QString& maskedText);

// The row of that postal code in `cepDb`; nullopt when there is none or the
// file cannot answer.
std::optional<Address> find(Database& cepDb, qint64 key);

// The lookup as the registers run it: only for a complete code, only while
// [Config] CEP is not "Off" and the postal-code file is open.
enum class Outcome { NotRun, NotFound, Found };
Outcome lookup(const QString& maskedText, Address* out);

}  // namespace Cep
