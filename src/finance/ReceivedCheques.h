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

#include "finance/PaymentPairs.h"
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

enum class Saved { Written, Missing, Failed, AmountLocked };
// Alters the cheque: Data becomes today, the typed fields are written; CodOs
// and the cleared mark stay as they were. A new amount on a cleared cheque
// whose cash entry stands is refused (AmountLocked, nothing written).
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

// The cheque's own cleared entry still stands in the cash book (it was
// cleared with its entry, and maybe un-cleared since).
std::optional<PaymentPairs::Entry> ownEntry(Database& db, const Cheque& cheque);
// The cheque's money is in a book already: its own entry stands, or its
// receivable was settled with a book entry of the cheque's amount that still
// stands. A receivable settled without a book entry does not count.
std::optional<PaymentPairs::Entry> standingEntry(Database& db, const Cheque& cheque);
bool alreadyPosted(Database& db, const Cheque& cheque);

// Marks the cheque cleared (when it was not) or not cleared (when it was),
// in one transaction with its receivable: clearing marks the receivable paid
// on `today`; un-clearing opens it again when it has no book entry of its own
// (the clearing was what settled it). A cheque becoming cleared with `post`
// gets its cash-book entry (Caixa, in, dated `today`), unless its money is in
// a book already; un-clearing never posts. False, with nothing written, on
// failure.
bool toggleCleared(Database& db, const Cheque& cheque, bool post, const QDate& today);

// An alteration of a cleared cheque whose cash entry stands may not change
// its amount: the entry would keep the old one.
inline const QString kValorCompensado = QStringLiteral(
    "Este cheque está compensado e o seu valor já foi lançado no Livro Caixa: o valor não pode "
    "ser alterado. Desmarque a compensação (tecla P) antes de alterar o valor.");

}  // namespace ReceivedCheques
