#pragma once
// The payment plans of the closing window and the money arithmetic behind the
// window's figures, as plain functions in whole cents:
//  - the instalment plan of the booklet and cheque tabs (equal shares of the
//    amount to pay plus simple monthly interest, due a calendar month apart);
//  - the custom plan's rows and the balance still to plan;
//  - the maximum discount and the change.
// Rates (the interest and discount settings) are decimal fractions ("0,05"),
// kept here in millionths so that no figure goes through floating point.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace PaymentPlans {

// ---- money and rates as the window's texts hold them --------------------------
// A money text read to whole cents ("1.234,56" -> 123456, "10" -> 1000).
// nullopt for an empty text, letters, several commas, a misplaced point or a
// negative amount.
std::optional<qint64> readMoney(const QString& text);
// The same for a figure that may be below zero ("-1.234,56"), as the window's
// balance and credit labels show them.
std::optional<qint64> readSignedMoney(const QString& text);
// Cents written "###,##0.00".
QString money(qint64 cents);
// A rate setting ("0,05", "0,10", "0") in millionths (50000, 100000, 0);
// nullopt for a text that is not a number or is negative. An empty text is 0.
std::optional<qint64> readRate(const QString& text);

// The largest discount allowed on `totalCents` at `rateMillionths`, rounded
// half away from zero to the cent.
qint64 maxDiscount(qint64 totalCents, qint64 rateMillionths);

// ---- instalment plans (booklet and cheques) ------------------------------------
inline constexpr int MinInstalments = 1;
inline constexpr int MaxInstalments = 99;

struct Instalment {
    int number = 0;  // 1, 2, ...
    QDate due;
    qint64 cents = 0;
};

// The plan's total: the amount plus one month's simple interest on the whole
// amount for every instalment after the first, rounded to the cent.
qint64 planTotal(qint64 amountCents, int count, qint64 rateMillionths);

// `count` instalments (clamped to 1..99) that add up to planTotal: each is the
// total's share rounded to the cent and the last takes what remains (100,00 in
// 3 = 33,33 + 33,33 + 33,34). When rounded shares would leave the last one
// below zero (a few cents in many instalments) the shares are cut down instead.
// The first is due one month after `today` for a single instalment, `today`
// otherwise; each next one a calendar month after the one before it (a day
// the month lacks becomes its last day, and later dates keep that day).
std::vector<Instalment> instalmentPlan(qint64 amountCents, int count, qint64 rateMillionths,
                                       const QDate& today);

// The interest each row of a plan carries, when its rows add up to more than
// the amount to pay it was built on (the plan's interest): the excess shared
// out in proportion to the rows, each share rounded to the cent and never more
// than its row, the shares adding up to exactly the excess. All 0 when the
// rows add up to the amount or less.
std::vector<qint64> interestShares(qint64 amountCents, const std::vector<qint64>& rows);

// ---- the custom plan --------------------------------------------------------------
enum class Document { DinheiroAVista = 0, DinheiroAPrazo = 1, ChequePre = 2 };
// "DINHEIRO À VISTA", "DINHEIRO À PRAZO", "CHEQUE PRÉ".
QString documentText(Document d);
std::optional<Document> documentFromText(const QString& text);

struct CustomRow {
    int number = 0;
    QDate due;
    qint64 cents = 0;
    Document document = Document::DinheiroAVista;
};

// What is still to plan: the amount to pay less every row of the plan (may be
// below zero).
qint64 customBalance(qint64 amountCents, const std::vector<CustomRow>& rows);

// The number and due date proposed for the row after `row`: one more, a
// calendar month later.
CustomRow nextProposal(const CustomRow& row);

// Instalment and row numbers as the lists show them: "01", "09", "100".
QString rowNumber(int number);

}  // namespace PaymentPlans
