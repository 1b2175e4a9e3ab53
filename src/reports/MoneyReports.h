#pragma once
// The money reports of the report window: how one order is being paid, the
// orders of a period, payables and receivables due in a period, the debtors
// and the received cheques. Each list is read by one query (or one per kind of
// row) and summed in whole cents; an order's rows are found by its number
// read whole from their texts (PostingTexts), never by a text prefix that the
// rows of a longer order number share.
#include <QString>

#include "reports/ReportLists.h"

class Database;

namespace Reports {

// ---- payment breakdown of one order --------------------------------------------
enum class BreakdownKind { Cheques = -1, Booklet = 0, Custom = 2 };
List paymentBreakdown(Database& db, BreakdownKind kind, qint64 order);

// ---- orders of a period (by opening day), 0 paid, 1 unpaid, other all ------------
List ordersList(Database& db, const QDate& first, const QDate& last, int situation);
// `situationText` is the dialog's choice as printed ("TODOS").
ReportPage::Layout ordersLayout(const QDate& first, const QDate& last,
                                const QString& situationText);

// ---- payables (kind 0) or receivables (1) due in a period ----------------------
// show: 0 paid only, 1 unpaid only, other all; order: 0 registration, 1 due
// date, 2 value, 3 paid flag. With `clientNames`, a cheque receivable shows
// the client of its order instead of its text.
List accountsList(Database& db, int kind, const QDate& first, const QDate& last, int show,
                  int order, bool clientNames);
ReportPage::Layout accountsLayout(int kind, const QDate& first, const QDate& last,
                                  const QString& showText);

// ---- debtors: clients whose account does not stand at zero ----------------------
List debtorsList(Database& db);
ReportPage::Layout debtorsLayout();

// ---- received cheques due in a period; 0 cleared, 1 not cleared, other all ------
List chequesList(Database& db, const QDate& first, const QDate& last, int situation);
ReportPage::Layout chequesLayout(const QDate& first, const QDate& last,
                                 const QString& situationText);

}  // namespace Reports
