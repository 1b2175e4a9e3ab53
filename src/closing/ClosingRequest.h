#pragma once
// What the closing window asks of a closing: the payment form (numbered as
// the window's tabs), its cheques and plan rows, and the earlier payments of
// a reopened order as the window read them. Apart from Closing.h so that the
// reclosing's lowering, which the closing calls, reads the request without
// standing on the closing itself.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "closing/PaymentPlans.h"

namespace Closing {

enum Tab : int {
    TabAVista = 0,         // cash
    TabChequePre = 1,      // one post-dated cheque
    TabCarne = 2,          // instalments by booklet
    TabParcCheque = 3,     // instalments by cheques
    TabOutros = 4,         // a debit on a client's credit account
    TabPersonalizado = 5,  // a custom plan
};
inline constexpr int TabCount = 6;

// A cheque's bank, account and number as the operator gave them; an empty
// text is written as Null.
struct Cheque {
    QString banco;
    QString conta;
    QString numero;
};

// One row of the plan of tabs 2, 3 and 5.
struct PlanRow {
    int number = 0;  // as the plan shows it
    QDate due;
    qint64 cents = 0;
    PaymentPlans::Document document = PaymentPlans::Document::DinheiroAVista;  // tab 5
    Cheque cheque;  // tab 3: the number; tab 5 cheque rows: all three
};

struct Request {
    qint64 order = 0;
    int tab = TabAVista;
    qint64 totalCents = 0;   // the order total the operator saw (before discount)
    qint64 amountCents = 0;  // the amount to pay now (what is left, less the discount)
    // The client charged on tab 4 and by the on-credit rows of tab 5, and the
    // name the custom plan's texts carry.
    qint64 client = 0;
    QString clientName;
    // Tab 1: the cheque and its value; tabs 1 and 4: the due date.
    Cheque cheque;
    qint64 chequeCents = 0;
    QDate due;
    // Tabs 2, 3, 5.
    std::vector<PlanRow> plan;
    // The closing moment (DataOut); its date is the date of every row.
    QDateTime now;
    // What the earlier closings of a reopened order settle (each payment's
    // amount and the discount its closing granted) and the fingerprint of
    // their rows, as the window read them (Payments::orderPayments).
    // amountCents is what they leave less the discount typed now; the closing
    // posts only that, and is refused when the payments changed since.
    qint64 earlierCents = 0;
    QByteArray earlierFingerprint;
};

}  // namespace Closing
