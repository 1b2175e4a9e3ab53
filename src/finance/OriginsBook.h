#pragma once
// The book of origins (table LivroOrigem, kept only where the customisation
// code is "1-1"): one row per entry with its date, the origin of the money
// and four amounts by means of payment; the listing of a period with its
// totals, the rows typed by hand and the printed "RELATÓRIO DE ORIGENS".
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "registers/RegisterCommon.h"

class Database;

namespace OriginsBook {

// The list's rows (code, date, origin, cash, cheque at sight, post-dated
// cheque, trade bill) of the entries dated from `from` to `to`, in code order,
// and the totals row ("", "", "Total:", the four sums) when there is a row.
struct Listing {
    QVector<QStringList> rows;
    bool ok = true;
};
Listing list(Database& db, const QDate& from, const QDate& to);

// The typed fields.
struct Entry {
    QString data;
    QString origem;
    QString dinheiro;
    QString avista;
    QString aprazo;
    QString duplicata;
};
// "Data Inválida" (txtData), "Origem Inválida" (txtOrigem, empty), a text
// longer than the column (txtOrigem).
Registers::FieldCheck check(const Entry& entry);
// An amount as it is written: a text that is not a number (or is negative)
// counts as 0.
qint64 amount(const QString& text);

qint64 insert(Database& db, const Entry& entry);  // the new code, or -1
enum class Saved { Written, Missing, Failed };
Saved update(Database& db, qint64 codigo, const Entry& entry);
bool remove(Database& db, qint64 codigo);

// The printed report's column header.
inline const QString kReportHeader = QStringLiteral(
    "DATA       - ORIGEM                           - DINHEIRO   - CHEQUE AV. - CHEQUE PRÉ - "
    "DUPLICATA ");

}  // namespace OriginsBook
