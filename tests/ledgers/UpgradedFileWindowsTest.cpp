// Files of an earlier version, upgraded at the first start and then worked
// through the real windows: the earlier version's closings, settlements,
// markings and hand edits are written row by row as it wrote them (no
// payment codes), the first start links them, and the counter settles,
// clears and marks what is left. Whatever the linking cannot pair for sure,
// the money of a document is never brought into the cash book twice: the
// books are read back with plain SQL.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <optional>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "support/LenientDefaults.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 9200;
const QString kName = QStringLiteral("TRANSPORTES ALFA");

class UpgradedFileWindows : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // ---- the earlier version's rows ------------------------------------------------------

    struct PlanRow {
        qint64 sale = 0;
        qint64 pending = 0;
    };
    // A custom plan's row sold on the client's account: the sale, the
    // account's debit and the pending receivable, one after another.
    PlanRow creditRow(int number, qint64 cents) {
        PlanRow row;
        const QDate due = closed.addDays(30 * number);
        row.sale = db().insert("Fiados", {{"CodOs", kOrder},
                                          {"CodCliente", kClient},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Valor", PtBr::fromCents(cents)},
                                          {"Vencimento", PtBr::toDbDate(due)},
                                          {"Pago", 0}});
        post(Books::Book::ContaFiado, closed, cents, Books::Direction::In,
             PostingTexts::customAccountDebit(kOrder, number), kClient);
        row.pending = receivable(PostingTexts::customPending(kName, kOrder, number), cents, due);
        return row;
    }
    qint64 receivable(const QString& text, qint64 cents, const QDate& due) {
        return db().insert("ContasReceber", {{"Data", PtBr::toDbDate(closed)},
                                             {"Descricao", text},
                                             {"Valor", PtBr::fromCents(cents)},
                                             {"Vencimento", PtBr::toDbDate(due)},
                                             {"Pago", 0}});
    }
    QString textOf(qint64 code) {
        return db()
            .scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {code})
            .toString();
    }
    qint64 amountOf(qint64 code) {
        return PtBr::toCents(
            db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code}).toDouble());
    }
    // Settled in full on `on` for its amount as it reads, into the cash book.
    void settledWhole(qint64 code, const QDate& on) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(on), code}));
        post(Books::Book::Caixa, on, amountOf(code), Books::Direction::In, textOf(code));
    }
    // Settled in part on `on`: the receivable keeps what was paid, the book
    // (none when `book` is empty) gets "P.P. " and its text, and the remainder
    // is a new receivable dated that day.
    qint64 settledInPart(qint64 code, qint64 paidCents, const QDate& on,
                         std::optional<Books::Book> book = Books::Book::Caixa) {
        const QString text = textOf(code);
        const qint64 open = amountOf(code);
        EXPECT_TRUE(
            db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
                      {PtBr::toDbDate(on), PtBr::fromCents(paidCents), code}));
        const qint64 rest = db().insert(
            "ContasReceber", {{"Data", PtBr::toDbDate(on)},
                              {"Descricao", PostingTexts::partialRemainder(kOrder)},
                              {"Valor", PtBr::fromCents(open - paidCents)},
                              {"Vencimento", PtBr::toDbDate(on.addDays(30))},
                              {"Pago", 0},
                              {"CodOs", kOrder}});
        if (book)
            post(*book, on, paidCents, Books::Direction::In, PostingTexts::partialPayment(text));
        return rest;
    }
    void amountTypedOver(const char* table, qint64 code, qint64 cents) {
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1 SET Valor = ? WHERE Codigo = ?")
                                  .arg(QLatin1String(table)),
                              {PtBr::fromCents(cents), code}));
    }
    // The earlier version's "P" in the pending orders: the sale marked paid
    // and its amount put into the cash book; the receivable left as it was.
    void saleMarked(qint64 sale, const QDate& on) {
        ASSERT_TRUE(db().exec("UPDATE Fiados SET Pago = 1 WHERE Codigo = ?", {sale}));
        const qint64 cents = PtBr::toCents(
            db().scalar("SELECT Valor FROM Fiados WHERE Codigo = ?", {sale}).toDouble());
        post(Books::Book::Caixa, on, cents, Books::Direction::In, PostingTexts::cashSale(kOrder));
    }
    // The first start of the file: its rows hold no payment yet.
    void firstStart() {
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        const PaymentLinks::Outcome o = PaymentLinks::linkEarlierRows(db());
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        ASSERT_TRUE(o.earlierRows);
    }

    // ---- the counter, through the windows ------------------------------------------------

    template <class T>
    T* window(const char* name) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<T*>(Forms::show(QString::fromLatin1(name)));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // "P" on the receivable in the accounts window, settled in full today
    // into the cash book; a "… Lançar novamente?" is answered with its
    // default No. Whether that question came.
    bool settle(qint64 code) {
        auto* f = window<frmMoviContasPR>("frmMoviContasPR");
        ctl<QDateEdit>(f, "txtDataInicio")->setDate(closed.addYears(-1));
        ctl<QDateEdit>(f, "txtDataFim")->setDate(today.addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        pressKeyOnRow(f->list(Table::Receber), code);
        auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        EXPECT_NE(d, nullptr) << "no settling dialog for " << code;
        if (!d) return false;
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        type(d, "txtVencimento", PtBr::date(today));
        const int before = boxes.count();
        boxes.answer(MsgResult::No);
        boxes.setLenient(true);  // the "already posted" notice after No
        click(d, "btnSalvar");
        boxes.setLenient(false);
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
        bool asked = false;
        for (int i = before; i < boxes.count(); ++i)
            asked = asked || boxes.boxes().at(i).text.endsWith(QStringLiteral("Lançar novamente?"));
        if (!asked) boxes.clear();  // the queued No was not needed
        return asked;
    }
    // "P" on the sale in the pending orders, every situation shown; the
    // counter answers Yes to posting it.
    void markSale(qint64 sale) {
        ASSERT_FALSE(paid("Fiados", sale));
        auto* f = window<frmMoviFiados>("frmMoviFiados");
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        boxes.setLenient(true);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        boxes.setLenient(false);
    }
    // "P" on the cheque in the cheques window, posted when asked.
    void clearCheque(qint64 cheque) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        boxes.setLenient(true);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque);
        boxes.setLenient(false);
    }

    bool paid(const char* table, qint64 code) {
        return db().scalar(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                               .arg(QLatin1String(table)),
                           {code})
                   .toLongLong() != 0;
    }
    qint64 paymentOf(const char* table, qint64 code) {
        return db().scalar(QStringLiteral("SELECT IFNULL(CodPagamento, 0) FROM %1 WHERE Codigo = ?")
                               .arg(QLatin1String(table)),
                           {code})
            .toLongLong();
    }
    // The cash book's money, entries less exits, in cents.
    qint64 cash() {
        return db()
            .scalar(
                "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM Caixa")
            .toLongLong();
    }

    const QDate closed = today.addDays(-90);
    // The counter presses Enter through every question: a "… novamente?"
    // gets its default No.
    LenientDefaults::Scope defaults;
};

}  // namespace

// Three equal instalments; the earlier version's "P" marked sale 01 paid and
// put its 100,00 into the cash book, leaving receivable 01 open. Sale and
// receivable 01 are one payment (its order and due date), and the order
// still owes the 200,00 of 02 and 03: the order is the unit, so whichever
// receivables are settled, the first 200,00 come in without a word and the
// last one asks before posting again, its default No posting nothing.
TEST_F(UpgradedFileWindows, AnInstalmentMarkedPaidBeforeTheUpgradeIsNotPostedAgain) {
    const PlanRow first = creditRow(1, 10000);
    const PlanRow second = creditRow(2, 10000);
    const PlanRow third = creditRow(3, 10000);
    saleMarked(first.sale, closed.addDays(20));
    firstStart();
    EXPECT_EQ(paymentOf("Fiados", first.sale), paymentOf("ContasReceber", first.pending));

    EXPECT_FALSE(settle(first.pending));
    EXPECT_EQ(cash(), 20000);
    EXPECT_TRUE(paid("ContasReceber", first.pending));
    EXPECT_FALSE(settle(second.pending));
    EXPECT_EQ(cash(), 30000);
    EXPECT_TRUE(paid("Fiados", second.sale));
    EXPECT_TRUE(settle(third.pending)) << "the order's money brought in a second time";
    EXPECT_EQ(cash(), 30000);
    EXPECT_TRUE(paid("Fiados", third.sale));
}

// An instalment edited by hand before the upgrade and settled: lowered
// 100,00 -> 95,00; settled 70,00 in part and its remainder lowered 30,00 ->
// 25,00; settled 90,00 in part and its 10,00 remainder deleted. A write-off
// stays written off: the order still owes the 200,00 of 02 and 03, and "P"
// on sale 01 followed by settling 02 and 03 (every question at its default)
// brings in those 200,00, never the written-off part on top of them.
TEST_F(UpgradedFileWindows, AnInstalmentEditedByHandIsNotBroughtInAgainByItsSale) {
    enum class Edit { Lowered, RemainderLowered, RemainderDeleted };
    for (const Edit edit : {Edit::Lowered, Edit::RemainderLowered, Edit::RemainderDeleted}) {
        SCOPED_TRACE(int(edit));
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Fiados", "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const PlanRow first = creditRow(1, 10000);
        const PlanRow second = creditRow(2, 10000);
        const PlanRow third = creditRow(3, 10000);
        const QDate on = closed.addDays(20);
        switch (edit) {
            case Edit::Lowered:
                amountTypedOver("ContasReceber", first.pending, 9500);
                settledWhole(first.pending, on);
                break;
            case Edit::RemainderLowered: {
                const qint64 rest = settledInPart(first.pending, 7000, on);
                amountTypedOver("ContasReceber", rest, 2500);
                settledWhole(rest, on.addDays(5));
                break;
            }
            case Edit::RemainderDeleted: {
                const qint64 rest = settledInPart(first.pending, 9000, on);
                ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {rest}));
                break;
            }
        }
        const qint64 before = cash();
        firstStart();
        markSale(first.sale);
        EXPECT_TRUE(paid("Fiados", first.sale));
        EXPECT_GE(cash(), before);
        EXPECT_LE(cash(), before + 20000) << "the written-off part brought in";
        settle(second.pending);
        settle(third.pending);
        EXPECT_TRUE(paid("Fiados", third.sale));
        EXPECT_EQ(cash() - before, 20000) << "the order's money brought in twice, or lost";
    }
}

// A remainder settled in part again on a later day: each of two
// instalments' remainders settled 20,00 in part on one day into the cash
// book (two "P.P. PAG. PARCIAL O.S." entries alike). Which remainder is whose
// is not known: the order is the unit. Marking instalment 01's sale brings in
// at most what the order's remainders still hold (instalment 02's 50,00, as
// it happens), and the last remainder then asks before bringing it in again:
// the order's money comes in once.
TEST_F(UpgradedFileWindows, EqualPartsOfTwoRemaindersOnOneDayKeepTheirInstalments) {
    const PlanRow first = creditRow(1, 10000);
    const PlanRow second = creditRow(2, 10000);
    const QDate d1 = closed.addDays(10), d2 = closed.addDays(20);
    const qint64 restA = settledInPart(first.pending, 4000, d1);
    const qint64 restB = settledInPart(second.pending, 3000, d1);
    const qint64 lastA = settledInPart(restA, 2000, d2);
    const qint64 lastB = settledInPart(restB, 2000, d2);
    ASSERT_EQ(cash(), 11000);
    firstStart();

    EXPECT_FALSE(settle(lastA));
    EXPECT_EQ(cash(), 15000);
    // Settling the last open document of the instalment marks its sale paid;
    // a sale left unpaid is marked by the counter.
    if (!paid("Fiados", first.sale)) markSale(first.sale);
    EXPECT_EQ(cash(), 20000) << "the sale brought in more than the order's remainders hold";
    EXPECT_TRUE(settle(lastB)) << "the order's money brought in again without a question";
    EXPECT_EQ(cash(), 20000);
    if (!paid("Fiados", second.sale)) markSale(second.sale);
    EXPECT_EQ(cash(), 20000);
}

// Two instalments settled in part on one day: 01 into the cash book (70,00
// kept, a 30,00 remainder), 02 with no book ticked (45,00 kept, a 55,00
// remainder the operator lowered by hand to 50,00). 02's remainder makes no
// instalment whole: a window's linking of the order never gives instalment
// 01, whole already with its own remainder, a second one. Each remainder
// settled brings its own money in.
TEST_F(UpgradedFileWindows, AnInstalmentIsNeverGivenASecondRemainder) {
    const PlanRow first = creditRow(1, 10000);
    const PlanRow second = creditRow(2, 10000);
    const QDate on = closed.addDays(10);
    const qint64 restA = settledInPart(first.pending, 7000, on);
    const qint64 restB = settledInPart(second.pending, 4500, on, std::nullopt);
    amountTypedOver("ContasReceber", restB, 5000);
    firstStart();

    EXPECT_FALSE(settle(restB));
    EXPECT_EQ(cash(), 12000) << "02's remainder posted less than the counter took in";
    EXPECT_FALSE(settle(restA));
    EXPECT_EQ(cash(), 15000);
}

// Two instalments of 50,00; the earlier version marked sale 02 paid with its
// "O.S." entry; sale 01's amount was corrected by hand to 55,00. Each sale
// pairs with the receivable of its own due date, so the order owes the
// 55,00 of instalment 01 (its largest document): settling receivable 01
// (never paid) brings its 50,00 in without a question, and receivable 02,
// paid with its sale, asks before posting again, its default No bringing in
// only the 5,00 the order still owes.
TEST_F(UpgradedFileWindows, ASaleCorrectedByHandDoesNotPairAcrossInstalments) {
    const PlanRow first = creditRow(1, 5000);
    const PlanRow second = creditRow(2, 5000);
    saleMarked(second.sale, closed.addDays(20));
    amountTypedOver("Fiados", first.sale, 5500);
    firstStart();

    EXPECT_FALSE(settle(first.pending)) << "receivable 01, never paid, was taken for paid";
    EXPECT_EQ(cash(), 10000);
    EXPECT_TRUE(settle(second.pending));
    EXPECT_EQ(cash(), 10500);
}

// One cheque of 60,00 whose receivable the earlier version wrote twice: both
// name the cheque by its code, so both are that cheque's money. Cleared and
// settled in either order, the cash book holds the cheque's 60,00 once.
TEST_F(UpgradedFileWindows, AChequeReceivableWrittenTwiceIsTheChequesMoneyOnce) {
    for (const bool chequeFirst : {true, false}) {
        SCOPED_TRACE(chequeFirst ? "cheque cleared first" : "receivable settled first");
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Cheques", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const qint64 cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                                      {"Data", PtBr::toDbDate(closed)},
                                                      {"Banco", "BRADESCO"},
                                                      {"Valor", 60.0},
                                                      {"Vencimento", PtBr::toDbDate(today)},
                                                      {"Pago", 0}});
        const QString text = PostingTexts::customCheque(kName, cheque, kOrder, 2);
        const qint64 a = receivable(text, 6000, today);
        const qint64 b = receivable(text, 6000, today);
        firstStart();

        if (chequeFirst) clearCheque(cheque);
        for (const qint64 r : {a, b})
            if (!paid("ContasReceber", r)) settle(r);
        if (!chequeFirst) clearCheque(cheque);
        EXPECT_TRUE(paid("Cheques", cheque));
        EXPECT_TRUE(paid("ContasReceber", a));
        EXPECT_TRUE(paid("ContasReceber", b));
        EXPECT_EQ(cash(), 6000);
    }
}

// The same cheque's receivable written twice, one copy settled 20,00 in part
// before the upgrade (its 40,00 remainder open): the copy and its remainder
// are one chain of the cheque's 60,00, the other copy is the same money.
// Settling the other copy and the remainder, in either order, and clearing
// the cheque bring in the 40,00 the cheque still lacks, no more.
TEST_F(UpgradedFileWindows, ACopyOfAChequesReceivableSettledInPartCountsOnce) {
    for (const bool copyFirst : {true, false}) {
        SCOPED_TRACE(copyFirst ? "the other copy first" : "the remainder first");
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Cheques", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const qint64 cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                                      {"Data", PtBr::toDbDate(closed)},
                                                      {"Banco", "BRADESCO"},
                                                      {"Valor", 60.0},
                                                      {"Vencimento", PtBr::toDbDate(today)},
                                                      {"Pago", 0}});
        const QString text = PostingTexts::postDatedCheque(cheque, kOrder);
        const qint64 a = receivable(text, 6000, today);
        const qint64 b = receivable(text, 6000, today);
        const qint64 rest = settledInPart(a, 2000, closed.addDays(5));
        ASSERT_EQ(cash(), 2000);
        firstStart();

        for (const qint64 r : copyFirst ? std::vector<qint64>{b, rest} : std::vector<qint64>{rest, b})
            if (!paid("ContasReceber", r)) settle(r);
        if (!paid("Cheques", cheque)) clearCheque(cheque);
        EXPECT_TRUE(paid("ContasReceber", b));
        EXPECT_TRUE(paid("ContasReceber", rest));
        EXPECT_EQ(cash(), 6000) << "the cheque's money brought in twice";
    }
}

// A cheque of 50,00 cleared before the upgrade whose receivable the earlier
// version wrote twice, one copy settled 21,64 in part with no book ticked
// (28,36 left open). Un-cleared after the upgrade, the copy reopened no
// longer says the day of its part, yet it and its remainder stay one chain
// of the cheque's 50,00 and the other copy is the same money. With the
// reversal declined the 50,00 stays in the cash book; taken, settling the
// other copy brings the 50,00 back in. Either way settling the lowered copy
// then asks before bringing its 21,64 in again, and No posts nothing.
TEST_F(UpgradedFileWindows, AChequeUnclearedAsksBeforeALoweredCopyIsPostedAgain) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversal taken" : "reversal declined");
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Cheques", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const qint64 cheque =
            db().insert("Cheques", {{"CodOs", kOrder},
                                    {"Data", PtBr::toDbDate(closed)},
                                    {"Banco", "BRADESCO"},
                                    {"Valor", 50.0},
                                    {"Vencimento", PtBr::toDbDate(closed.addDays(10))},
                                    {"Pago", -1}});
        post(Books::Book::Caixa, closed.addDays(10), 5000, Books::Direction::In,
             PostingTexts::clearedCheque(cheque, kOrder));
        const QString text = PostingTexts::postDatedCheque(cheque, kOrder);
        const qint64 a = receivable(text, 5000, closed.addDays(10));
        const qint64 b = receivable(text, 5000, closed.addDays(10));
        const qint64 rest = settledInPart(a, 2164, closed.addDays(20), std::nullopt);
        ASSERT_EQ(cash(), 5000);
        firstStart();

        // "P" on the cleared cheque un-clears it; the reversal as drawn.
        {
            auto* f = window<frmMoviCheques>("frmMoviCheques");
            const auto dates = f->findChildren<QDateEdit*>();
            ASSERT_GE(dates.size(), 2);
            dates[0]->setDate(closed.addYears(-1));
            dates[1]->setDate(today.addYears(1));
            ctl<QPushButton>(f, "btnPreenche")->click();
            boxes.answer(reversed ? MsgResult::Yes : MsgResult::No);
            boxes.setLenient(true);
            pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque);
            boxes.setLenient(false);
        }
        ASSERT_FALSE(paid("Cheques", cheque));
        ASSERT_FALSE(paid("ContasReceber", a)) << "un-clearing left the copy settled";
        ASSERT_EQ(cash(), reversed ? 0 : 5000);

        if (reversed) {
            EXPECT_FALSE(settle(b)) << "asked though the cheque's money was taken out";
            EXPECT_EQ(cash(), 5000);
        }
        EXPECT_TRUE(settle(a)) << "the copy's 21,64 was posted again with no question";
        EXPECT_TRUE(paid("ContasReceber", a));
        EXPECT_EQ(cash(), 5000) << "the cheque's money brought in twice";
        EXPECT_EQ(paid("ContasReceber", b), reversed);
        EXPECT_FALSE(paid("ContasReceber", rest));
    }
}

// An instalment whose receivable was settled before the upgrade while its
// sale was left unmarked (the earlier version never marked the other side):
// lowered by hand 100,00 -> 95,00 and settled (a write-off of 5,00), settled
// in full with no book ticked, or settled 20,00 in part with no book ticked
// (80,00 left open). "P" on the sale after the upgrade brings in what its
// receivables did not settle: 5,00, nothing and 80,00. The order is the
// unit: once its other documents are settled too (every question at its
// default), the books hold what it still owed at the upgrade, once: 100,00,
// 100,00 and 180,00; the written-off 5,00 is never brought in on top.
TEST_F(UpgradedFileWindows, MarkingASaleBringsInWhatItsReceivablesLeaveOpen) {
    enum class Before { LoweredAndSettled, SettledWithNoBook, PartWithNoBook };
    const struct {
        const char* name;
        Before before;
        qint64 brought;
        qint64 owed;  // what the order owed at the upgrade
    } cases[] = {
        {"lowered by hand and settled", Before::LoweredAndSettled, 500, 10000},
        {"settled with no book", Before::SettledWithNoBook, 0, 10000},
        {"20,00 in part with no book", Before::PartWithNoBook, 8000, 18000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Fiados", "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const PlanRow first = creditRow(1, 10000);
        const PlanRow second = creditRow(2, 10000);
        const QDate on = closed.addDays(20);
        qint64 rest = 0;
        switch (c.before) {
            case Before::LoweredAndSettled:
                amountTypedOver("ContasReceber", first.pending, 9500);
                settledWhole(first.pending, on);
                break;
            case Before::SettledWithNoBook:
                ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE "
                                      "Codigo = ?",
                                      {PtBr::toDbDate(on), first.pending}));
                break;
            case Before::PartWithNoBook:
                rest = settledInPart(first.pending, 2000, on, std::nullopt);
                break;
        }
        const qint64 before = cash();
        firstStart();
        markSale(first.sale);
        EXPECT_TRUE(paid("Fiados", first.sale));
        EXPECT_EQ(cash() - before, c.brought);
        if (rest) EXPECT_FALSE(settle(rest));
        // Asked when the sale brought some of the order's money in.
        EXPECT_EQ(settle(second.pending), c.brought > 0) << "the order's money brought in again";
        EXPECT_EQ(cash() - before, c.owed);
    }
}

// An instalment cheque of 100,00 whose receivable was settled 30,00 in part
// into the cash book, and its 70,00 remainder 30,00 in part again with no
// book ticked, before the upgrade. The documents leave 40,00 owed (a part
// settled with no book ticked is settled): settling the last remainder and
// then clearing the cheque, or clearing the cheque alone, brings those 40,00
// in once.
TEST_F(UpgradedFileWindows, ARemainderOfARemainderOfAnInstalmentChequeIsTheChequesMoney) {
    for (const bool remainderFirst : {false, true}) {
        SCOPED_TRACE(remainderFirst ? "the remainder settled first" : "the cheque cleared");
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Cheques", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const qint64 cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                                      {"Data", PtBr::toDbDate(closed)},
                                                      {"Banco", "BRADESCO"},
                                                      {"Valor", 100.0},
                                                      {"Vencimento", PtBr::toDbDate(today)},
                                                      {"Pago", 0}});
        const qint64 own =
            receivable(PostingTexts::instalmentCheque(cheque, kOrder, 2), 10000, today);
        const qint64 rest = settledInPart(own, 3000, closed.addDays(5));
        const qint64 last = settledInPart(rest, 3000, closed.addDays(9), std::nullopt);
        ASSERT_EQ(cash(), 3000);
        firstStart();

        if (remainderFirst) settle(last);
        if (!paid("Cheques", cheque)) clearCheque(cheque);
        EXPECT_TRUE(paid("Cheques", cheque));
        EXPECT_EQ(cash(), 7000) << "the cheque's money brought in twice";
    }
}
