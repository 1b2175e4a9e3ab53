#pragma once
// Supplier entry notes (NotasEntradas) and their lines (NotasPecas): saving a
// note with its cost prices and stock rows, deleting it, its paid mark and
// observations, and the rows of the windows that list notes and their items.
//
// Money is handled in whole cents and quantities in thousandths; every write
// that spans several rows is one transaction.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "platform/TextTable.h"

class Database;
class ListView;

namespace EntryNotes {

// The longest texts the tables keep.
inline constexpr int ObservationsMax = 200;  // NotasEntradas.Observacoes
inline constexpr int DescriptionMax = 200;   // NotasPecas.Descricao

// The kind letters of a note's lines.
inline const QString KindPart = QStringLiteral("P");
inline const QString KindFree = QStringLiteral("A");

struct Line {
    qint64 codPeca = 0;        // 0 for a free line
    QString psa;               // "P" part line, "A" free line
    qint64 quantityMilli = 0;  // thousandths
    QString descricao;
    qint64 unitCents = 0;
};

// A part as the entry note window takes it: by its code (the text's leading
// number) or its external code (the whole text, bound as typed); of several,
// the lowest code.
struct Part {
    qint64 codigo = 0;
    QString nome;
    QString ps;  // "P" part, "S" service
    int um = 0;
    qint64 costCents = 0;
};
std::optional<Part> findPart(Database& db, const QString& typed);
// The supplier's name; nullopt when no supplier has that code.
std::optional<QString> supplierName(Database& db, qint64 codigo);

// The largest line or note total a note holds, in cents (9.999.999.999,99):
// larger products would no longer be read back or stored to the cent.
inline constexpr qint64 MaxTotalCents = 999'999'999'999;

// A line's total in cents: quantity x unit cost, half away from zero. The
// product is taken wide, so the largest fields give their true total (past
// MaxTotalCents, which the window refuses) rather than a wrapped number.
qint64 lineTotalCents(qint64 quantityMilli, qint64 unitCents);
// The note's total: the sum of its lines in cents.
qint64 totalCents(const std::vector<Line>& lines);

struct SaveResult {
    qint64 codigo = -1;  // the new note's code; -1 when nothing was written
    QString error;       // why, when nothing was written
    bool ok() const { return codigo > 0; }
};
// Saves a note in one transaction: the NotasEntradas row (Valor = the sum of
// the lines, unpaid, dated `data`), one NotasPecas row per line in order, the
// cost price of each bought part that differs from the line's unit cost, and
// for each part line whose part has stock control an "ENTRADA NOTA: " row in
// the ledger (two lines of one part post two rows, the second counting on the
// first). All of it or nothing.
SaveResult save(Database& db, qint64 codForn, const QDate& data, const std::vector<Line>& lines,
                const QVariant& observacoes);

// Deletes the note and its lines in one transaction; its stock rows and the
// cost prices it set stay. False when nothing was deleted.
bool remove(Database& db, qint64 codNota);

// The paid mark: `paid` with the payment date, or unpaid with an empty date.
// A paid mark without a date (invalid QDate) keeps the date the note has.
bool setPaid(Database& db, qint64 codNota, bool paid, const QDate& dataPagto = QDate());
// Whether the note exists and is paid.
std::optional<bool> isPaid(Database& db, qint64 codNota);
// Rewrites the note's observations; false when the note does not exist.
bool setObservations(Database& db, qint64 codNota, const QString& text);

// Situations of the listings (list index of the windows' drop-down).
enum Situation { Paid = 0, Unpaid = 1, All = 2 };

// The consultation's note rows of a period (both days whole): code "0000",
// supplier name, date, value "###,##0.00", "Sim"/"Não", payment date,
// observations; in code order; notes whose supplier is gone are left out.
TextTable consultationRows(Database& db, const QDate& from, const QDate& to, int situation);

// One supplier's note rows of a period: "Sim"/"Não", code, date, value,
// payment date, observations; with the paid marks and the totals in cents.
struct SupplierNotes {
    TextTable rows{6};
    QVector<bool> paid;
    qint64 totalCents = 0;
    qint64 paidCents = 0;
    qint64 unpaidCents = 0;
};
SupplierNotes supplierRows(Database& db, qint64 codForn, const QDate& from, const QDate& to,
                           int situation);

// The item rows of one note (LinhaItem) with each item's NotasPecas.Codigo.
struct NoteItems {
    QVector<QStringList> rows;
    QVector<qint64> codes;
};
NoteItems itemRows(Database& db, qint64 codNota);

// The item list of the consultation windows (lstPecas): its six columns, and
// its rows for one note (emptied first; nothing more for a code of 0 or less),
// each tagged with its item's code.
void setupItemColumns(ListView* list);
void showItems(Database& db, qint64 codNota, ListView* list);

}  // namespace EntryNotes
