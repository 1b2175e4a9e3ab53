#pragma once
// The counter's steps, one way for every test that works an order at the
// real windows, whether its data file is new or of an earlier version:
// Contas a Receber and its settling dialog, "P" on a receivable, a sale in
// O.S. Pendentes or a cheque, "Altera O.S." putting an order back in the
// open, the order query handing an order over to the payment window, and the
// order's money and rows read back with plain SQL, in cents.
//
// The steps take what they drive (the window, the data file, the scripted
// boxes) and leave the checks to the fixture that calls them. Where two
// stories work a window differently (a list shown up to a year ahead or as
// it opens, a field focused before it is typed over or only set), the way
// is a parameter.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "closing/frmOSFormaPagto.h"
#include "common/Modulo.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "support/OperatorSteps.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

namespace CounterSteps {

// The window's control named `name` (a failure when it has none).
template <class T>
T* control(QWidget* w, const char* name) {
    auto* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// ---- the finance windows ----

// The dates a list window lists between before its list is filled.
enum class Span {
    AsItOpens,        // the window's own dates
    UpToAYearAhead,   // its end a year from today
    AYearEitherSide,  // from a year back to a year ahead
    EveryDate,        // its two dates from 2000 to 2099 (a failure when it has not two)
};

// The window `name` of the finance menu, opened as the menu opens it, its
// dates as `span` says; nullptr (and a failure) when it did not open.
template <class W>
W* openWindow(const char* name, Span span) {
    ModoAbertura = ModoNormal;
    auto* f = qobject_cast<W*>(Forms::show(QString::fromLatin1(name)));
    EXPECT_NE(f, nullptr) << name;
    if (!f) return nullptr;
    const QDate today = QDate::currentDate();
    switch (span) {
        case Span::AsItOpens:
            break;
        case Span::AYearEitherSide:
            if (auto* start = f->template findChild<QDateEdit*>("txtDataInicio"))
                start->setDate(today.addYears(-1));
            [[fallthrough]];
        case Span::UpToAYearAhead:
            if (auto* end = f->template findChild<QDateEdit*>("txtDataFim"))
                end->setDate(today.addYears(1));
            break;
        case Span::EveryDate: {
            const auto dates = f->template findChildren<QDateEdit*>();
            EXPECT_GE(dates.size(), 2);
            if (dates.size() < 2) return nullptr;
            dates[0]->setDate(QDate(2000, 1, 1));
            dates[1]->setDate(QDate(2099, 12, 31));
            break;
        }
    }
    return f;
}

// How Contas a Receber is opened: its dates, and its receivables' tab
// brought forward first.
struct AccountsView {
    Span span = Span::UpToAYearAhead;
    bool receivablesTab = false;
};
// Contas a Receber opened and its list filled ("Preencher").
inline frmMoviContasPR* openAccounts(AccountsView view = {}) {
    auto* f = openWindow<frmMoviContasPR>("frmMoviContasPR", view.span);
    if (!f) return nullptr;
    if (view.receivablesTab) control<QTabWidget>(f, "tabContas")->setCurrentIndex(0);
    control<QPushButton>(f, "btnPreenche")->click();
    return f;
}
// "P" on the receivable in Contas a Receber: the settling dialog of an open
// one (returned; nullptr when none opened), the reopening of a paid one.
inline frmMoviContasPRBaixa* pressOnReceivable(frmMoviContasPR* f, qint64 receivable) {
    pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
    return Forms::find<frmMoviContasPRBaixa>();
}
// The receivable's row selected in Contas a Receber's list, and clicked
// (its fields filled) when `clicked`.
inline void selectReceivable(frmMoviContasPR* f, qint64 receivable, bool clicked) {
    ListView* l = f->list(Accounts::Table::Receber);
    const int i = listRowOf(l, receivable);
    ASSERT_GT(i, 0) << "receivable " << receivable << " is not listed";
    l->setSelectedIndex(i);
    if (clicked) f->Lista_ItemClick(0, i);
}
// "Excluir" clicked in Contas a Receber; the test answers its question.
inline void clickDelete(frmMoviContasPR* f) {
    QTest::mouseClick(control<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
}

// The settling dialog filled as the operator fills it.
struct Settling {
    QDate day;                   // the payment day
    std::optional<QString> part; // in part: the amount paid, as typed (none: in full)
    QDate remainderDue;          // in part: the remainder's new due day
    bool intoBook = false;       // "Lançar" ticked ...
    const char* book = nullptr;  // ... and this book's option ("optCaixa", "optBanco1" ...)
    bool focused = false;        // each field focused before it is typed over
    bool amountLeft = true;      // in part: the amount's leaving handler run once it is typed
};
inline void fillSettling(frmMoviContasPRBaixa* d, const Settling& s) {
    const auto typeOver = [&](const char* name, const QString& text) {
        auto* e = control<QLineEdit>(d, name);
        if (s.focused) e->setFocus();
        e->setText(text);
    };
    if (s.intoBook) control<QCheckBox>(d, "chkCaixa")->setChecked(true);
    if (s.book) control<QRadioButton>(d, s.book)->setChecked(true);
    if (!s.part) {
        typeOver("txtVencimento", PtBr::date(s.day));
        return;
    }
    control<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    typeOver("txtDataPagto", PtBr::date(s.day));
    typeOver("txtValor", *s.part);
    if (s.amountLeft) d->txtValor_LostFocus();
    typeOver("txtNovaData", PtBr::date(s.remainderDue));
}
// "Salvar" in the settling dialog: clicked with the mouse, or pressed.
inline void saveSettling(frmMoviContasPRBaixa* d, bool withTheMouse) {
    if (withTheMouse)
        QTest::mouseClick(control<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    else
        control<QPushButton>(d, "btnSalvar")->click();
}

// The list window `name` (the cash book, Relação de Cheques: an
// administrator) listing a year either side of today, its row `row`
// selected and clicked, in `f`.
template <class W>
void selectInListing(const char* name, qint64 row, W*& f) {
    f = openWindow<W>(name, Span::AYearEitherSide);
    ASSERT_NE(f, nullptr);
    control<QPushButton>(f, "btnPreenche")->click();
    auto* l = control<ListView>(f, "Lista");
    const int i = listRowOf(l, row);
    ASSERT_GT(i, 0) << name << " row " << row << " not listed";
    l->setSelectedIndex(i);
    f->Lista_ItemClick(i);
}
// O.S. Pendentes with all the sales listed ("Todas", "Todos").
inline frmMoviFiados* openPending(Span span) {
    auto* f = openWindow<frmMoviFiados>("frmMoviFiados", span);
    if (!f) return nullptr;
    control<QComboBox>(f, "cboOS")->setCurrentIndex(2);
    control<QPushButton>(f, "btnTodos")->click();
    return f;
}
// Relação de Cheques with its list filled for `span`.
inline frmMoviCheques* openCheques(Span span) {
    auto* f = openWindow<frmMoviCheques>("frmMoviCheques", span);
    if (!f) return nullptr;
    control<QPushButton>(f, "btnPreenche")->click();
    return f;
}

// ---- "Altera O.S." ----

// The alteration window on the order: its code set and the field left;
// "Salvar" enabled before the code is left when `saveEnabledFirst` (as from a
// window left open on the order). nullptr (and a failure) when it did not open.
inline frmOSAltera* alteration(qint64 order, bool saveEnabledFirst = false) {
    auto* w = Forms::show<frmOSAltera>();
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    control<QLineEdit>(w, "txtCodOS")->setText(QString::number(order));
    if (saveEnabledFirst) control<QPushButton>(w, "btnIncluir")->setEnabled(true);
    w->txtCodOS_LostFocus();
    return w;
}
// "O.S. em aberto" Sim and saved, the window unloaded. "Confirma Alteração"
// is answered Sim through `confirm` when given, else by the test's operator.
inline void reopenIn(frmOSAltera* w, ScriptedDialogs* confirm) {
    control<QPushButton>(w, "btnIncluir")->setEnabled(true);
    control<QRadioButton>(w, "optSim2")->setChecked(true);
    if (confirm) confirm->answer(MsgResult::Yes);
    control<QPushButton>(w, "btnIncluir")->click();
    w->unload();
}
// The (last) line showing `what` selected and taken off, the window unloaded.
inline void removeLineIn(frmOSAltera* w, const QString& what) {
    auto* lista = control<ListView>(w, "Lista");
    int at = 0;
    for (int i = 1; i <= lista->count(); ++i)
        if (lista->row(i).join('|').contains(what)) at = i;
    ASSERT_GT(at, 0) << what.toStdString();
    lista->setSelectedIndex(at);
    QTest::mouseClick(control<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
    w->unload();
}

// ---- the closing ----

// The order query in its closing mode.
inline frmOSConsulta* queryToClose() {
    ModoAbertura = ModoFechaOS;
    auto* query = Forms::show<frmOSConsulta>();
    EXPECT_NE(query, nullptr);
    return query;
}
// The order's row clicked with the mouse in the order query's list.
inline void clickOrderRow(frmOSConsulta* query, qint64 order) {
    auto* list = control<ListView>(query, "Lista");
    for (int i = 1; i <= list->count(); ++i)
        if (list->text(i) == PtBr::code(order)) {
            const QRect r = list->visualRect(list->model()->index(i - 1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        }
}
// The query's closing button pressed: the payment window (nullptr when none
// opened).
inline frmOSFormaPagto* pressClose(frmOSConsulta* query) {
    control<QPushButton>(query, "btnFechar")->click();
    return Forms::find<frmOSFormaPagto>();
}

// ---- the data file, read plainly ----

inline qint64 number(Database& db, const QString& sql, const QVariantList& values = {}) {
    return db.scalar(sql, values).toLongLong();
}
// How the rows of a table show a real: as stored, or to the cent.
enum class Reals { AsStored, ToTheCent };
// The rows `sql` reads, the cells joined by "|" (Null as "NULL").
inline QStringList tableRows(Database& db, const QString& sql, Reals reals) {
    QStringList out;
    for (const QVariantList& r : db.rows(sql)) {
        QStringList cells;
        for (const QVariant& v : r) {
            if (v.isNull())
                cells << QStringLiteral("NULL");
            else if (reals == Reals::ToTheCent && v.typeId() == QMetaType::Double)
                cells << QString::number(v.toDouble(), 'f', 2);
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
// What a reclosing's message said is to be given back, in cents.
inline qint64 givenBack(const QString& said) {
    static const QRegularExpression back(
        QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
    const QRegularExpressionMatch m = back.match(said);
    if (!m.hasMatch()) return 0;
    return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
           m.captured(2).toLongLong();
}
// The order's money in book `b`, from the rows of its payments.
inline qint64 bookOf(Database& db, qint64 order, const char* b) {
    return number(db,
                  QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
                                 "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 "
                                 "WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                 "WHERE CodOs = ?)")
                      .arg(QLatin1String(b)),
                  {order});
}
// The order's money in the three books, from the rows of its payments.
inline qint64 inBooks(Database& db, qint64 order) {
    qint64 sum = 0;
    for (const char* b : {"Caixa", "Banco1", "Banco2"}) sum += bookOf(db, order, b);
    return sum;
}
// What the order's open receivables still ask.
inline qint64 openReceivablesOf(Database& db, qint64 order) {
    return number(db,
                  "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                  "IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                  "WHERE CodOs = ?)",
                  {order});
}
// What the order's documents still ask: open receivables, and unpaid sales
// on the account that have none.
inline qint64 openOf(Database& db, qint64 order) {
    return openReceivablesOf(db, order) +
           number(db,
                  "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados f WHERE "
                  "IFNULL(f.Pago, 0) = 0 AND f.CodOs = ? AND NOT EXISTS (SELECT 1 FROM "
                  "ContasReceber r WHERE r.CodPagamento = f.CodPagamento)",
                  {order});
}
// What came in, less what the closing said to give back, plus what the
// order's documents still ask.
inline qint64 accounted(Database& db, qint64 order, const QString& said) {
    return inBooks(db, order) - givenBack(said) + openOf(db, order);
}
// The money of `order` that came into the three books (Caixa, Banco1,
// Banco2) after their rows `lastRows` (one a book, in that order): the rows
// written since whose text names the order, or whose CodOs or payment's
// order is the order (a row deleted by hand is gone from it).
inline qint64 orderMoneySince(Database& db, const qint64* lastRows, qint64 order) {
    static const char* const books[3] = {"Caixa", "Banco1", "Banco2"};
    qint64 total = 0;
    for (int i = 0; i < 3; ++i)
        total += number(
            db,
            QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                           "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE Codigo > ? AND "
                           "(Descricao LIKE ? OR IFNULL(CodOs, 0) = ? OR CodPagamento IN "
                           "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?))")
                .arg(QLatin1String(books[i])),
            {lastRows[i], QStringLiteral("%%1%").arg(order, 4, 10, QLatin1Char('0')), order,
             order});
    return total;
}

}  // namespace CounterSteps
