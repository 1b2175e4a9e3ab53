#pragma once
// The small pieces the finance lists of cheques, credit sales, client accounts,
// origins and notices share: a stored date shown "dd/mm/yyyy", a stored amount
// shown "###,##0.00" (or a blank for Null), a typed amount read into cents,
// and the picture that marks the rows of an order.
#include <QIcon>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

#include "platform/TextTable.h"

class ListView;

namespace ListTexts {

// A stored date ("yyyy-MM-dd hh:mm:ss") as "dd/mm/yyyy"; "" for Null or a
// text that is no date.
QString date(const QVariant& stored);
QString date(QStringView stored);
// Cents as "###,##0.00".
QString money(qint64 cents);
// A stored amount in cents (Null as 0).
qint64 cents(const QVariant& stored);
qint64 cents(double stored);
// A stored amount as "###,##0.00", or a single space for Null.
QString moneyOrBlank(const QVariant& stored);

// A typed amount in whole cents: "1.234,56", "12,5", "7"; nullopt for a text
// that is not a number, a negative one, or one of 10^11 cents or more (more
// than the ten characters of an amount field hold).
std::optional<qint64> parseAmount(const QString& text);

// Cents as stored in a money column (a real with two decimals).
inline double stored(qint64 cents) { return double(cents) / 100.0; }

// Cells appended to a list's table with no string made on the way: a stored
// date "yyyy-MM-dd..." as "dd/mm/yyyy" (empty when it is not one), cents as
// "###,##0.00", a code as "0000", a fixed text.
void appendDate(TextTable& table, QByteArrayView stored);
void appendMoney(TextTable& table, qint64 cents);
void appendCode(TextTable& table, qint64 code);
inline void appendText(TextTable& table, QByteArrayView utf8) { table.append(utf8); }

// The picture of the rows that belong to a service order.
QIcon orderIcon();

// Selects the row whose first column is `code` as "0000"; none when no row
// is (so a key meant for that row acts on no other).
void selectCode(ListView* list, qint64 code);

}  // namespace ListTexts
