/*
 * Turns a masked postal code into its numeric key, reads that key's row from CEPS, and runs the
 * lookup the registers call. lookup checks the text with keyOf, then the [Config] CEP setting,
 * then that BancoCEP gives a file, and only then calls find.
 */
#include "registers/Cep.h"

#include <QSqlQuery>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"

namespace Cep {

QString Address::street() const {
    // With an empty kind the bare street is returned, and with an empty street the kind alone, so
    // no stray space appears.
    if (tipo.isEmpty()) return rua;
    if (rua.isEmpty()) return tipo;
    return tipo + QLatin1Char(' ') + rua;
}

std::optional<qint64> keyOf(const QString& maskedText) {
    if (maskedText.size() != 10) return std::nullopt;
    // Positions 2 and 6 hold the mask's '.' and '-' and are skipped unchecked: "01.310-100" gives
    // "01310100", and toLongLong drops the leading zero.
    const QString digits = maskedText.mid(0, 2) + maskedText.mid(3, 3) + maskedText.mid(7, 3);
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return digits.toLongLong();
}

std::optional<Address> find(Database& cepDb, qint64 key) {
    if (!cepDb.isOpen()) return std::nullopt;
    QSqlQuery q = cepDb.query(
        QStringLiteral("SELECT Tipo, Rua, Bairro, Cidade, Estado FROM CEPS WHERE CEP = ?"), {key});
    if (!q.isActive() || !q.next()) return std::nullopt;
    const auto text = [&q](int i) {
        return q.value(i).isNull() ? QString() : q.value(i).toString();
    };
    // NULL columns become empty strings; only the state is trimmed.
    return Address{text(0), text(1), text(2), text(3), text(4).trimmed()};
}

Outcome lookup(const QString& maskedText, Address* out) {
    const std::optional<qint64> key = keyOf(maskedText);
    if (!key) return Outcome::NotRun;
    if (ReadIni(QStringLiteral("Config"), QStringLiteral("CEP")) == QLatin1String("Off"))
        return Outcome::NotRun;
    // The file is opened only when the setting reads "On"; with any other
    // value there is nothing to ask.
    Database* cepDb = BancoCEP();
    if (!cepDb) return Outcome::NotRun;
    const std::optional<Address> a = find(*cepDb, *key);
    // A closed file, a failed query and a missing row all end here as NotFound.
    if (!a) return Outcome::NotFound;
    // `out` may be null when only the outcome is wanted.
    if (out) *out = *a;
    return Outcome::Found;
}

}  // namespace Cep
