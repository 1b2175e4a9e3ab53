#pragma once
// The register of received cheques (table Cheques): the listing of a period of
// due dates with its three totals, a cheque entered by hand, its alteration and
// deletion, and the cleared mark with its cash-book entry.
//
// Pago keeps its stored values: -1 cleared, 0 not; only -1 counts as cleared.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"
#include "registers/RegisterCommon.h"

class Database;

namespace ReceivedCheques {

inline constexpr int Cleared = -1;
inline constexpr int NotCleared = 0;

// The list's rows (code, order, entry date, bank, account, number, amount,
// due date, "Sim"/"Não", notes) with each row's order (0 for a cheque entered
// by hand), and the totals of the rows listed.
struct Listing {
    TextTable rows{10};
    QVector<qint64> orders;
    QVector<char> icons;  // 1 for a cheque of an order
    qint64 toClear = 0;
    qint64 cleared = 0;
    qint64 total = 0;
    bool ok = true;  // false when the query failed
};
// The cheques due from `from` to `to` (both included), in order of entry date
// and code.
Listing list(Database& db, const QDate& from, const QDate& to);

// The typed fields of a cheque.
struct Entry {
    QString banco;
    QString conta;
    QString numero;
    QString valor;
    QString vencimento;
    QString observacoes;
};
// "Valor inválido" (txtValor), "Data de Vencimento inválida" (txtData), and a
// text longer than its column (the column's field).
Registers::FieldCheck check(const Entry& entry);

// A new cheque entered by hand: CodOs 0, Data today, Pago 0. The new code, or
// -1 when the checks refuse or the write fails.
qint64 insert(Database& db, const Entry& entry, const QDate& today);

enum class Saved { Written, Missing, Failed };
// Alters the cheque: Data becomes today, the typed fields are written; CodOs
// and the cleared mark stay as they were.
Saved update(Database& db, qint64 codigo, const Entry& entry, const QDate& today);

bool remove(Database& db, qint64 codigo);

struct Cheque {
    qint64 codigo = 0;
    qint64 codOs = 0;
    qint64 cents = 0;
    bool cleared = false;
};
std::optional<Cheque> find(Database& db, qint64 codigo);

// The cash-book text of a cleared cheque: "CHEQUE CÓD 0031/0012".
QString postingText(const Cheque& cheque);

// The cheque's money is in a book already: its cleared entry is still in the
// cash book (it was cleared with its entry, then un-cleared), or its
// receivable was settled in the accounts window.
bool alreadyPosted(Database& db, const Cheque& cheque);

// Marks the cheque cleared (when it was not) or not cleared (when it was).
// A cheque becoming cleared with `post` gets its cash-book entry (Caixa, in,
// dated `today`) in the same transaction, unless its money is in a book
// already; un-clearing never posts. False, with nothing written, on failure.
bool toggleCleared(Database& db, const Cheque& cheque, bool post, const QDate& today);

}  // namespace ReceivedCheques
