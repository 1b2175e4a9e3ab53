// The figure of an earlier version's order after the first start: what its
// documents still left owed at the upgrade. Worked through the real
// accounts, settling, pending-orders and cheques windows as a new operator
// works (every question at its default, or "… Lançar novamente?" and the
// reversal as each story sets them), the money the order brings into the
// books is read back with plain SQL and judged as a whole: at the defaults it
// never exceeds, and once everything is settled it equals, that figure; with
// "Lançar novamente?" answered Sim it never ends below it.
#include <QApplication>

#include "closing/frmOSFormaPagto.h"
#include "finance/OlderFileFixture.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListTexts.h"

// ==========================================================================
// The shapes settling, marking and clearing meet, each written as the earlier
// version left it, upgraded by the first start, then worked through the real
// accounts, settling, pending-orders and cheques windows with every question
// answered at its default (the button Enter presses). The money the order
// brings into the books is read back with plain SQL and judged as a whole: it
// never exceeds, and once everything is settled it equals, what the order's
// documents still left owed at the upgrade.
namespace {

class EarlierOrderFigure : public OlderFileFixture {
  protected:
    void SetUp() override {
        OlderFileFixture::SetUp();
        boxes.setAnswerDefaults(true);
    }

    // A booklet instalment of the order, closed sixty days ago.
    qint64 bookletInstalment(int n, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed,
                          today.addDays(-30 + 30 * (n - 1)), true);
    }
    // The row written a second time, as a save clicked twice wrote it.
    qint64 savedTwice(qint64 code) {
        EXPECT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT "
            "Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber WHERE Codigo = ?",
            {code}));
        return number("SELECT MAX(Codigo) FROM ContasReceber");
    }
    // The receivable's day retyped in "Alterar".
    void dayRetyped(qint64 code, const QDate& day) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(day), code}));
    }
    // Settled in full today at the counter, the windows closed after.
    void settleAtCounter(qint64 code) {
        settleFull(code, today);
        Forms::discardAll();
    }
    std::string said() const { return boxes.texts().join(QStringLiteral(" | ")).toStdString(); }

    const QDate closed = today.addDays(-60);
    const QDate partDay = today.addDays(-40);
    const QDate laterDay = today.addDays(-25);
};

// ---------------------------------------------------------------------------
// A remainder written twice (a save clicked twice) is one document: its copy
// owes nothing. Told by counting every settlement of the remainder's day, a
// copy escaped when another settlement of that day made no remainder alike:
// an instalment settled in full beside the one settled in part, a remainder
// given a due date of its own, or a remainder of another day whose day was
// retyped onto it. The copy was then counted in the order's figure and
// settling it brought its money in again with no question. The same when
// the earlier version settled the copy (in full, or in part with a
// remainder of its own) and left the first row open: the row left open is
// the settled remainder's twin and owes nothing more.

enum class CopyShape {
    FullAndPartOneDay,
    PartsOneDayOwnDueDates,
    RetypedDayOntoPartsDay,
    CopySettledByEarlierVersion,
    CopySettledInPartByEarlierVersion
};
struct CopyCase {
    CopyShape shape;
    const char* name;
};
const CopyCase kCopyCases[] = {
    {CopyShape::FullAndPartOneDay, "FullAndPartOneDay"},
    {CopyShape::PartsOneDayOwnDueDates, "PartsOneDayOwnDueDates"},
    {CopyShape::RetypedDayOntoPartsDay, "RetypedDayOntoPartsDay"},
    {CopyShape::CopySettledByEarlierVersion, "CopySettledByEarlierVersion"},
    {CopyShape::CopySettledInPartByEarlierVersion, "CopySettledInPartByEarlierVersion"},
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class EarlierRemainderCopy : public EarlierOrderFigure,
                             public ::testing::WithParamInterface<CopyCase> {};

TEST_P(EarlierRemainderCopy, SettlingTheRemainderAndItsCopyBringsTheRemainderOnce) {
    const CopyCase& c = GetParam();
    std::vector<qint64> open;  // every open receivable after the upgrade
    qint64 owed = 0;           // what the order's documents still left owed
    switch (c.shape) {
        case CopyShape::FullAndPartOneDay: {
            // 01 settled in full and 02 in part (30,00) on one day: 70,00 owed.
            const qint64 one = bookletInstalment(1, 10000);
            const qint64 two = bookletInstalment(2, 10000);
            settledByEarlierVersion(one, 10000, partDay);
            const qint64 rest = settledInPart(two, 3000, partDay, Books::Book::Caixa);
            open = {rest, savedTwice(rest)};
            owed = 7000;
            break;
        }
        case CopyShape::PartsOneDayOwnDueDates: {
            // 01 and 02 settled in part (40,00 and 30,00) on one day, each
            // remainder with its own due date: 60,00 and 70,00 owed.
            const qint64 one = bookletInstalment(1, 10000);
            const qint64 two = bookletInstalment(2, 10000);
            const qint64 restOne =
                settledInPart(one, 4000, partDay, Books::Book::Caixa, today.addDays(5));
            const qint64 restTwo =
                settledInPart(two, 3000, partDay, Books::Book::Banco1, today.addDays(12));
            open = {restOne, restTwo, savedTwice(restTwo)};
            owed = 13000;
            break;
        }
        case CopyShape::RetypedDayOntoPartsDay: {
            // 01 and 02 settled in part on one day (40,00 and 30,00), 03 in
            // part (50,00) on a later day; 03's remainder has its day retyped
            // to the first day and is written twice: 60 + 70 + 50 owed.
            const qint64 one = bookletInstalment(1, 10000);
            const qint64 two = bookletInstalment(2, 10000);
            const qint64 three = bookletInstalment(3, 10000);
            const qint64 restOne = settledInPart(one, 4000, partDay, Books::Book::Caixa);
            const qint64 restTwo = settledInPart(two, 3000, partDay, Books::Book::Caixa);
            const qint64 restThree =
                settledInPart(three, 5000, laterDay, Books::Book::Caixa, today.addDays(12));
            dayRetyped(restThree, partDay);
            open = {restOne, restTwo, restThree, savedTwice(restThree)};
            owed = 18000;
            break;
        }
        case CopyShape::CopySettledByEarlierVersion: {
            // 01 (100,00) settled in part (40,00); its remainder written twice
            // and the copy settled in full (60,00): nothing owed.
            const qint64 one = bookletInstalment(1, 10000);
            const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
            settledByEarlierVersion(savedTwice(rest), 6000, laterDay);
            open = {rest};
            owed = 0;
            break;
        }
        case CopyShape::CopySettledInPartByEarlierVersion: {
            // ... the copy settled in part (20,00): its remainder's 40,00 owed.
            const qint64 one = bookletInstalment(1, 10000);
            const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
            const qint64 last =
                settledInPart(savedTwice(rest), 2000, laterDay, Books::Book::Caixa);
            open = {rest, last};
            owed = 4000;
            break;
        }
    }
    ASSERT_NO_FATAL_FAILURE(upgrade());

    for (const qint64 code : open) {
        settleAtCounter(code);
        EXPECT_LE(broughtIn(), owed) << "after receivable " << code << "\nboxes: " << said()
                                     << "\nrows:\n"
                                     << rowsDump().toStdString();
    }
    EXPECT_EQ(broughtIn(), owed) << "boxes: " << said() << "\nrows:\n"
                                 << rowsDump().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, EarlierRemainderCopy, ::testing::ValuesIn(kCopyCases),
                         [](const ::testing::TestParamInfo<CopyCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

// ---------------------------------------------------------------------------
// An earlier order reopened and closed again unchanged: what its documents
// left owed is what the client still owes, a write-off included. A booklet of
// two instalments of 50,00 for a 100,00 order; the first settled by the
// earlier version, the second typed down to 45,00 by hand (5,00 forgiven),
// or settled in part (20,00) with its remainder typed down from 30,00 to
// 25,00. Reopened in "Altera O.S." and closed again, the closing must find
// nothing left (the write-off stays written off), and settling what is open
// brings in what the documents left owed, no more. The same for a file
// upgraded by the release that kept no total of the order: the tables
// brought up to date at the next start give it one.


namespace {

enum class WriteOff { OpenInstalmentTypedDown, RemainderTypedDown };
struct ReclosedCase {
    WriteOff shape;
    const char* name;
    bool upgradedWithoutTotal = false;
};
const ReclosedCase kReclosedCases[] = {
    {WriteOff::OpenInstalmentTypedDown, "OpenInstalmentTypedDown"},
    {WriteOff::RemainderTypedDown, "RemainderTypedDown"},
    {WriteOff::OpenInstalmentTypedDown, "OpenInstalmentTypedDownUpgradedWithoutTotal", true},
    {WriteOff::RemainderTypedDown, "RemainderTypedDownUpgradedWithoutTotal", true},
};
void PrintTo(const ReclosedCase& c, std::ostream* os) { *os << c.name; }

class EarlierOrderClosing : public EarlierOrderFigure {
  protected:
    void SetUp() override {
        EarlierOrderFigure::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        // The order of 100,00: a vehicle, two typed lines, closed sixty days ago.
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 50.0},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, KM = '1000', "
            "Valor = 100 WHERE Codigo = ?",
            {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed), kOrder}));
    }

    // "Altera O.S.": the order put back in the open ("O.S. em aberto" Sim).
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();  // "Confirma Alteração": Sim
        w->unload();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
    }
    // The order query window in its closing mode: the order's row clicked,
    // its closing button pressed; the payment window.
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
    }
};

class EarlierOrderReclosed : public EarlierOrderClosing,
                             public ::testing::WithParamInterface<ReclosedCase> {};

TEST_P(EarlierOrderReclosed, ReclosingUnchangedChargesNothingAndTheOpenDocumentsBringWhatWasOwed) {
    const ReclosedCase& c = GetParam();
    const qint64 one = bookletInstalment(1, 5000);
    const qint64 two = bookletInstalment(2, 5000);
    settledByEarlierVersion(one, 5000, partDay);
    qint64 open = two;
    qint64 owed = 0;
    switch (c.shape) {
        case WriteOff::OpenInstalmentTypedDown:
            typedOver(two, 4500);
            owed = 4500;
            break;
        case WriteOff::RemainderTypedDown:
            open = settledInPart(two, 2000, partDay, Books::Book::Caixa);
            typedOver(open, 2500);
            owed = 2500;
            break;
    }
    ASSERT_NO_FATAL_FAILURE(upgrade());
    if (c.upgradedWithoutTotal) {
        // As the release before left it: no total kept; then the next start.
        ASSERT_TRUE(db().exec("ALTER TABLE OSAnteriores DROP COLUMN ValorOS"))
            << db().lastError().toStdString();
        CriarDB(db());
        ASSERT_EQ(number("SELECT ROUND(ValorOS * 100) FROM OSAnteriores WHERE CodOs = ?", {kOrder}),
                  10000);
    }

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    frmOSFormaPagto* pay = handOver();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "0,00")
        << "the reclosing asks again what the earlier version's hand edit forgave";
    ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // "Fechar O.S. com Pagamento À Vista": Sim; the print offer: Não.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
    QCoreApplication::processEvents();
    Forms::discardAll();
    EXPECT_LE(broughtIn(), 0) << "the reclosing took money in: " << said() << "\nrows:\n"
                              << rowsDump().toStdString();

    settleAtCounter(open);
    EXPECT_EQ(broughtIn(), owed) << said() << "\nrows:\n" << rowsDump().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WriteOffs, EarlierOrderReclosed, ::testing::ValuesIn(kReclosedCases),
                         [](const ::testing::TestParamInfo<ReclosedCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// An earlier order closed again for less (the labour's price retyped from
// 50,00 to 30,00 after it was reopened): its open instalment comes down by
// what the order no longer charges, once. Two booklet instalments of 50,00
// for a 100,00 order, the first settled by the earlier version: closed again
// at 80,00 the open instalment falls to 30,00; reopened and closed again
// unchanged, nothing more falls, and settling it brings in 30,00.

// The operator at a reclosing's boxes: the closing confirmed, the print
// offer declined, every other question at its default.
class ClosingOperator : public OperatorAtTheBoxes {
  public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }

  protected:
    MsgResult decide(const QString& text) override {
        if (text.startsWith(QStringLiteral("Fechar O.S."))) return MsgResult::Yes;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return ScriptedDialogs::defaultAnswer(buttons_);
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
};

TEST_F(EarlierOrderClosing, ReclosedForLessThenUnchangedLowersTheOpenInstalmentOnce) {
    const qint64 one = bookletInstalment(1, 5000);
    const qint64 two = bookletInstalment(2, 5000);
    settledByEarlierVersion(one, 5000, partDay);
    ASSERT_NO_FATAL_FAILURE(upgrade());
    ClosingOperator op;
    const auto twoCents = [&] {
        return number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {two});
    };
    // The cash tab of the payment window, with nothing left to pay.
    const auto closeWithNothingLeft = [&] {
        frmOSFormaPagto* pay = handOver();
        ASSERT_NE(pay, nullptr);
        ASSERT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "0,00")
            << op.seen.join(" | ").toStdString();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op.seen.join(" | ").toStdString();
    };

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = 30 WHERE CodOS = ? AND Descricao = ?",
                          {kOrder, "MAO DE OBRA"}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 80 WHERE Codigo = ?", {kOrder}));
    ASSERT_NO_FATAL_FAILURE(closeWithNothingLeft());
    EXPECT_EQ(twoCents(), 3000) << op.seen.join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(closeWithNothingLeft());
    EXPECT_EQ(twoCents(), 3000) << "closed again unchanged, the instalment fell again: "
                                << op.seen.join(" | ").toStdString();
    EXPECT_FALSE(paid("ContasReceber", two));
    EXPECT_EQ(broughtIn(), 0);

    settleAtCounter(two);
    EXPECT_EQ(broughtIn(), 3000) << op.seen.join(" | ").toStdString() << "\nrows:\n"
                                 << rowsDump().toStdString();
}

// ---------------------------------------------------------------------------
// An earlier order that was open when the file was upgraded (the earlier
// version let it be reopened after its closing, and an item of 20,00 was
// added): its documents settle what they stand for, not its total then. Two
// booklet instalments of 50,00, the first settled by the earlier version, the
// order now 120,00: closing it asks for the 20,00 the documents do not cover.

TEST_F(EarlierOrderClosing, AnOrderOpenAtTheUpgradeChargesWhatItsDocumentsDoNotCover) {
    const qint64 one = bookletInstalment(1, 5000);
    bookletInstalment(2, 5000);
    settledByEarlierVersion(one, 5000, partDay);
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "ALINHAMENTO"},
                    {"ValorUnit", 20.0},
                    {"PSA", "A"}});
    ASSERT_TRUE(
        db().exec("UPDATE OrdemServico SET Valor = 120, EmAberto = 1 WHERE Codigo = ?", {kOrder}));
    ASSERT_NO_FATAL_FAILURE(upgrade());

    frmOSFormaPagto* pay = handOver();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "20,00");
    Forms::discardAll();
}

}  // namespace

// ---------------------------------------------------------------------------
// Two remainders of two instalments are two documents even when one's day was
// retyped in "Alterar" onto the other's and both fall due on one date: the
// booklet's 01 settled in part (40,00) on one day, 02 (30,00) on a later day,
// both remainders due on the same date, and 02's remainder's day retyped to
// the first day. Counting the day's settlements alone, an upgrade took the
// second remainder for a copy of the
// first (alike, beyond the one settlement of that day) and counts it nothing:
// settling both at the counter with every question at its default brings
// 60,00 of the 130,00 the order's documents left owed, and the second
// settlement's question says the money "já foi lançado" when it never was.

namespace {

TEST_F(EarlierOrderFigure, ARemainderWhoseDayWasRetypedOntoAnothersIsNoCopy) {
    const qint64 one = bookletInstalment(1, 10000);
    const qint64 two = bookletInstalment(2, 10000);
    const QDate due = today.addDays(5);
    const qint64 restOne = settledInPart(one, 4000, partDay, Books::Book::Caixa, due);
    const qint64 restTwo = settledInPart(two, 3000, laterDay, Books::Book::Caixa, due);
    dayRetyped(restTwo, partDay);
    ASSERT_NO_FATAL_FAILURE(upgrade());

    settleAtCounter(restOne);
    settleAtCounter(restTwo);
    EXPECT_EQ(broughtIn(), 13000) << "boxes: " << said() << "\nrows:\n"
                                  << rowsDump().toStdString();
    EXPECT_FALSE(boxesSaid({"já foi lançado"})) << said();
}

}  // namespace

// ---------------------------------------------------------------------------
// The order's bound after a posting again that was later reversed. Two
// booklet instalments of 100,00, both open at the upgrade (200,00 owed).
// The operator settles 01 (100,00), reopens it keeping its money in the
// books, settles it again answering Sim to "… Lançar novamente?" (100,00
// more), settles 02 at the defaults (the order's figure is used up: the
// question's default Não brings nothing), then reopens 01 with its reversal
// (both 100,00 go back out) and settles it again. Every document is settled
// and 100,00 is in the books for a 200,00 order: 02 was settled on money that
// was taken back out. A Sim may bring more than the order owed, never less.

namespace {

// Every question at its default, but "… Lançar novamente?" and the offer of
// a reversal as the story sets them.
class CounterOperator : public OperatorAtTheBoxes {
  public:
    MsgResult again = MsgResult::No;
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("novamente"))) return again;
        if (text.contains(QStringLiteral("estorno"))) return reversal;
        return ScriptedDialogs::defaultAnswer(buttons_);
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
};

TEST_F(EarlierOrderFigure, ASettlementBoundByMoneyPostedAgainAndThenReversedLosesNothing) {
    const qint64 one = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                  today.addDays(3), true);
    const qint64 two = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                  today.addDays(10), true);
    ASSERT_NO_FATAL_FAILURE(upgrade());
    CounterOperator op;

    settleAtCounter(one);
    op.reversal = MsgResult::No;  // reopened, the money kept in the books
    pressOnReceivable(one);
    Forms::discardAll();
    op.again = MsgResult::Yes;  // settled again, posted again
    settleAtCounter(one);
    ASSERT_EQ(broughtIn(), 20000) << op.seen.join(" | ").toStdString();
    op.again = MsgResult::No;  // every question at its default from here
    settleAtCounter(two);
    op.reversal = MsgResult::Yes;  // reopened with its reversal
    pressOnReceivable(one);
    Forms::discardAll();
    op.reversal = MsgResult::No;
    settleAtCounter(one);

    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_GE(broughtIn(), 20000) << "boxes: " << op.seen.join(" | ").toStdString()
                                  << "\nrows:\n"
                                  << rowsDump().toStdString();
}

// ---------------------------------------------------------------------------
// Money a document holds because it was posted while the document asked more
// stays the order's when the document is lowered after. A booklet instalment
// of 100,00 settled in part (40,00) by the earlier version, its remainder of
// 60,00 written twice (the copy owes nothing: 60,00 owed). The remainder is
// settled (60,00 in), reopened keeping its money, typed down to 30,00 in
// "Alterar" and settled again (its money is in: nothing more). The copy then
// brings nothing at the defaults: the 60,00 came in for the order.

TEST_F(EarlierOrderFigure, MoneyOfADocumentLoweredAfterItCameInStaysTheOrders) {
    const qint64 one = bookletInstalment(1, 10000);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    const qint64 copy = savedTwice(rest);
    ASSERT_NO_FATAL_FAILURE(upgrade());
    CounterOperator op;

    settleAtCounter(rest);
    ASSERT_EQ(broughtIn(), 6000) << op.seen.join(" | ").toStdString();
    pressOnReceivable(rest);  // reopened, the money kept in the books
    Forms::discardAll();
    frmMoviContasPR* f = accounts();
    ASSERT_NE(f, nullptr);
    ListTexts::selectCode(f->list(Accounts::Table::Receber), rest);
    click(f, "btnAlterar");
    type(f, "txtValor", QStringLiteral("30,00"));
    click(f, "btnAlterar");
    Forms::discardAll();
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}),
              3000);
    settleAtCounter(rest);
    settleAtCounter(copy);

    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(broughtIn(), 6000) << "boxes: " << op.seen.join(" | ").toStdString() << "\nrows:\n"
                                 << rowsDump().toStdString();
}

}  // namespace

// ==========================================================================
// Worked as a new operator works: dates typed and every field left with Enter
// in the settling dialog, sales marked in O.S. Pendentes, cheques cleared,
// receivables reopened and changed in "Alterar", windows left open while
// another acts on the same order. After each action the books and the
// documents are read back with plain SQL and the order's money is judged as a
// whole: with every question at its default it never exceeds, and once
// everything is settled it equals, what the order's documents left owed at
// the upgrade; with "Lançar novamente?" answered Sim it never ends below it.
namespace {

// Every question at its default, but "… Lançar novamente?" and the offer of
// a reversal as the story sets them.
class AnsweringOperator : public OperatorAtTheBoxes {
  public:
    MsgResult again = MsgResult::No;
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    std::string said() const { return seen.join(QStringLiteral(" | ")).toStdString(); }

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("novamente"))) return again;
        if (text.contains(QStringLiteral("estorno"))) return reversal;
        return ScriptedDialogs::defaultAnswer(buttons_);
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
};

class EarlierOrderFigureAtTheCounter : public OlderFileFixture {
  protected:
    qint64 bookletInstalment(int n, qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed,
                          today.addDays(-5 + 7 * (n - 1)), true);
    }
    // The settling dialog of the receivable, its payment day typed and every
    // field after it left with Enter until the dialog has saved and closed.
    void settleWithEnter(qint64 code, bool closeAll = true) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        auto* day = ctl<QLineEdit>(d, "txtVencimento");
        day->setFocus(Qt::OtherFocusReason);
        day->selectAll();
        QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
        for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr)
            << "the settling dialog stayed open";
        if (closeAll) Forms::discardAll();
    }
    // The net money of the client's account (debits in, credits out).
    qint64 accountCents() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
    qint64 openReceivables() {
        return number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0");
    }
    // The first start, and where each book's rows stood then.
    void upgradeNow() {
        ASSERT_NO_FATAL_FAILURE(upgrade());
        int i = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            lastRow_[i++] = number(
                QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1").arg(QLatin1String(t)));
    }
    // Every book row written since the upgrade belongs to a payment: nothing
    // half written.
    void everyBookRowHasItsPayment() {
        int i = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo > ? AND "
                                            "CodPagamento IS NULL")
                                 .arg(QLatin1String(t)),
                             {lastRow_[i++]}),
                      0)
                << t;
    }
    std::string dump() { return rowsDump().toStdString(); }

    const QDate closed = today.addDays(-60);
    const QDate partDay = today.addDays(-40);
    const QDate laterDay = today.addDays(-25);
    qint64 lastRow_[3] = {0, 0, 0};
};

// ---------------------------------------------------------------------------
// Three booklet instalments of 100,00; the earlier version settled 01 in part
// (40,00 into the cash book) and then its remainder in full (60,00): 01 is
// paid, 200,00 owed. 02 and 03 settled at the counter with Enter through
// every field bring 200,00 at the defaults, and no less when "Lançar
// novamente?" is answered Sim.

struct AgainCase {
    MsgResult again;
    const char* name;
};
const AgainCase kAgainCases[] = {{MsgResult::No, "Defaults"}, {MsgResult::Yes, "SimToAgain"}};
void PrintTo(const AgainCase& c, std::ostream* os) { *os << c.name; }

class EarlierWholeRemainder : public EarlierOrderFigureAtTheCounter,
                              public ::testing::WithParamInterface<AgainCase> {};

TEST_P(EarlierWholeRemainder, TheOtherInstalmentsBringWhatWasOwed) {
    const qint64 one = bookletInstalment(1, 10000);
    const qint64 two = bookletInstalment(2, 10000);
    const qint64 three = bookletInstalment(3, 10000);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    settledByEarlierVersion(rest, 6000, laterDay);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;
    op.again = GetParam().again;

    for (const qint64 code : {two, three}) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(code));
        if (op.again == MsgResult::No) {
            EXPECT_LE(broughtIn(), 20000) << op.said() << "\n" << dump();
        }
    }
    EXPECT_EQ(openReceivables(), 0);
    if (op.again == MsgResult::No) {
        EXPECT_EQ(broughtIn(), 20000) << op.said() << "\n" << dump();
    } else {
        EXPECT_GE(broughtIn(), 20000) << op.said() << "\n" << dump();
    }
    EXPECT_FALSE(op.saw("nenhum documento explica")) << op.said();
    everyBookRowHasItsPayment();
}

INSTANTIATE_TEST_SUITE_P(Answers, EarlierWholeRemainder, ::testing::ValuesIn(kAgainCases),
                         [](const ::testing::TestParamInfo<AgainCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// A custom plan on the client's account (sale, account debit and pending
// receivable per instalment, two of 100,00), nothing settled before the
// upgrade: sale 01 marked in O.S. Pendentes, then its pending receivable
// settled; 02's receivable settled, then its sale marked. 200,00 comes in and
// the client's account nets to nothing.

TEST_F(EarlierOrderFigureAtTheCounter, ACustomPlanSettledFromBothSidesBringsEachInstalmentOnce) {
    const PlanRow one = creditRow(10000, closed, 1, today.addDays(-30));
    const PlanRow two = creditRow(10000, closed, 2, today.addDays(0));
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    ASSERT_EQ(accountCents(), 20000);
    AnsweringOperator op;

    pressOnSale(one.sale);
    Forms::discardAll();
    EXPECT_EQ(broughtIn(), 10000) << op.said() << "\n" << dump();
    // Marking the sale settles its pending receivable with it.
    if (!paid("ContasReceber", one.pending)) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(one.pending));
    }
    EXPECT_EQ(broughtIn(), 10000) << op.said() << "\n" << dump();
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(two.pending));
    if (!paid("Fiados", two.sale)) {
        pressOnSale(two.sale);
        Forms::discardAll();
    }

    EXPECT_EQ(broughtIn(), 20000) << op.said() << "\n" << dump();
    EXPECT_TRUE(paid("Fiados", one.sale));
    EXPECT_TRUE(paid("Fiados", two.sale));
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(accountCents(), 0) << op.said();
    everyBookRowHasItsPayment();
}

// ---------------------------------------------------------------------------
// Two custom-plan instalments of 100,00 settled in part (25,00 each) by the
// earlier version on one day, 01 into the cash book, 02 with no book; 02's
// remainder typed down to 70,00 (5,00 forgiven): 75,00 + 70,00 owed. Marking
// both sales and settling both remainders at the defaults brings 145,00.

TEST_F(EarlierOrderFigureAtTheCounter, SalesMarkedBesideRemaindersApartBringWhatWasOwed) {
    const PlanRow one = creditRow(10000, closed, 1, today.addDays(-30));
    const PlanRow two = creditRow(10000, closed, 2, today.addDays(0));
    const qint64 restOne = settledInPart(one.pending, 2500, partDay, Books::Book::Caixa);
    const qint64 restTwo = settledInPart(two.pending, 2500, partDay, std::nullopt);
    typedOver(restTwo, 7000);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;

    pressOnSale(one.sale);
    Forms::discardAll();
    EXPECT_LE(broughtIn(), 14500) << op.said();
    pressOnSale(two.sale);
    Forms::discardAll();
    EXPECT_LE(broughtIn(), 14500) << op.said();
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(restOne));
    EXPECT_LE(broughtIn(), 14500) << op.said();
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(restTwo));

    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 14500) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

}  // namespace

// ---------------------------------------------------------------------------
// Instalment cheques whose receivables the earlier version settled in part,
// then their remainders in part again (see OlderTwinChains): 25,00 left of
// each, 50,00 owed. Clearing both cheques and settling what stays open, every
// question at its default, brings 50,00.

namespace {

class EarlierChequesCleared : public OlderTwinChains {};

TEST_F(EarlierChequesCleared, ClearedChequesAndTheirRemaindersBringWhatWasOwed) {
    boxes.setAnswerDefaults(true);
    const Twins t = twinsSettledInPart(Plan::Cheques, 5000, 2500, true, {1, 2});
    ASSERT_NO_FATAL_FAILURE(upgrade());
    markOrClear(Plan::Cheques, t);
    EXPECT_LE(broughtIn(), 5000) << rowsDump().toStdString();
    for (const qint64 code : {t.last[0], t.last[1]})
        if (!paid("ContasReceber", code)) settleIntoCash(code);
    EXPECT_LE(broughtIn(), 5000);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(broughtIn(), 5000) << boxes.texts().join(" | ").toStdString() << "\n"
                                 << rowsDump().toStdString();
}

// The same with "Lançar novamente?" answered Sim wherever it is asked: never
// less than the 50,00 owed.
TEST_F(EarlierChequesCleared, ClearedChequesAndRemaindersWithSimBringNoLessThanWasOwed) {
    const Twins t = twinsSettledInPart(Plan::Cheques, 5000, 2500, true, {1, 2});
    ASSERT_NO_FATAL_FAILURE(upgrade());
    AnsweringOperator op;
    op.again = MsgResult::Yes;
    markOrClear(Plan::Cheques, t);
    for (const qint64 code : {t.last[0], t.last[1]})
        if (!paid("ContasReceber", code)) settleIntoCash(code);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_GE(broughtIn(), 5000) << op.said() << "\n" << rowsDump().toStdString();
}

// Two instalment cheques of 100,00 with their receivables, nothing settled
// before the upgrade; the first cheque raised to 120,00 in "Alterar" of the
// cheques window (a raise is owed), then both cleared and whatever stays
// open settled, every question at its default: 220,00 comes in.
TEST_F(EarlierChequesCleared, AChequeRaisedAfterTheUpgradeBringsItsRaise) {
    const Instalment one = instalment(Plan::Cheques, 1);
    const Instalment two = instalment(Plan::Cheques, 2);
    ASSERT_NO_FATAL_FAILURE(upgrade());
    AnsweringOperator op;

    ModoAbertura = ModoNormal;
    auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(f, nullptr);
    const auto dates = f->findChildren<QDateEdit*>();
    ASSERT_GE(dates.size(), 2);
    dates[0]->setDate(QDate(2000, 1, 1));
    dates[1]->setDate(QDate(2099, 12, 31));
    ctl<QPushButton>(f, "btnPreenche")->click();
    ListTexts::selectCode(ctl<ListView>(f, "Lista"), one.cheque);
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QLineEdit>(f, "txtValor")->setText(QStringLiteral("120,00"));
    ctl<QPushButton>(f, "btnAlterar")->click();
    Forms::discardAll();
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {one.cheque}),
              12000)
        << op.said();

    for (const qint64 cheque : {one.cheque, two.cheque}) {
        pressOnCheque(cheque);
        Forms::discardAll();
        EXPECT_LE(broughtIn(), 22000) << op.said() << "\n" << rowsDump().toStdString();
    }
    const auto open =
        db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
    for (const QVariantList& r : open) settleIntoCash(r.front().toLongLong());
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    EXPECT_EQ(broughtIn(), 22000) << op.said() << "\n" << rowsDump().toStdString();
}

}  // namespace

// ---------------------------------------------------------------------------
// A write-off reopened: a booklet instalment typed down from 50,00 to 45,00
// and settled by the earlier version (45,00 in the cash book), beside a
// second instalment of 20,00 still open: 20,00 owed. The first is reopened
// at the counter (its reversal declined, or accepted), settled again with
// Enter through every field, then the second. The reopened receivable asks
// its 45,00, and the order brings 20,00 in net whichever answer was given.

namespace {

struct ReversalCase {
    MsgResult reversal;
    const char* name;
};
const ReversalCase kReversalCases[] = {{MsgResult::No, "ReversalDeclined"},
                                       {MsgResult::Yes, "ReversalAccepted"}};
void PrintTo(const ReversalCase& c, std::ostream* os) { *os << c.name; }

class EarlierWriteOffSettledAgain : public EarlierOrderFigureAtTheCounter,
                             public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(EarlierWriteOffSettledAgain, SettlingAgainBringsNoMoreThanTheOrderOwed) {
    const qint64 one = bookletInstalment(1, 5000);
    const qint64 two = bookletInstalment(2, 2000);
    typedOver(one, 4500);
    settledByEarlierVersion(one, 4500, partDay);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;
    op.reversal = GetParam().reversal;

    pressOnReceivable(one);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", one)) << op.said();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {one}), 4500)
        << "the reopened receivable asks what it asked when it was settled";
    EXPECT_LE(broughtIn(), 2000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(one));
    EXPECT_LE(broughtIn(), 2000) << op.said() << "\n" << dump();
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));

    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 2000) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

INSTANTIATE_TEST_SUITE_P(Answers, EarlierWriteOffSettledAgain, ::testing::ValuesIn(kReversalCases),
                         [](const ::testing::TestParamInfo<ReversalCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// A receivable of an earlier order raised or lowered in "Alterar" after the
// upgrade: two booklet instalments of 100,00, 01 settled by the earlier
// version, 02 typed over to 120,00 or 80,00 then settled with Enter: a raise
// is owed, a lowering forgives, and the order brings the typed figure.

struct TypedCase {
    const char* amount;
    qint64 cents;
    const char* name;
};
const TypedCase kTypedCases[] = {{"120,00", 12000, "Raised"}, {"80,00", 8000, "Lowered"}};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class EarlierReceivableRetyped : public EarlierOrderFigureAtTheCounter,
                                 public ::testing::WithParamInterface<TypedCase> {};

TEST_P(EarlierReceivableRetyped, SettlingBringsTheTypedFigure) {
    const TypedCase& c = GetParam();
    const qint64 one = bookletInstalment(1, 10000);
    const qint64 two = bookletInstalment(2, 10000);
    settledByEarlierVersion(one, 10000, partDay);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;

    frmMoviContasPR* f = accounts();
    ASSERT_NE(f, nullptr);
    ListTexts::selectCode(f->list(Accounts::Table::Receber), two);
    click(f, "btnAlterar");
    type(f, "txtValor", QString::fromLatin1(c.amount));
    click(f, "btnAlterar");
    Forms::discardAll();
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {two}),
              c.cents)
        << op.said();
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));

    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), c.cents) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

INSTANTIATE_TEST_SUITE_P(Amounts, EarlierReceivableRetyped, ::testing::ValuesIn(kTypedCases),
                         [](const ::testing::TestParamInfo<TypedCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// A window left open while another acts on the same instalment: a custom
// plan's instalment of 100,00 (sale, account debit, pending receivable),
// nothing settled before the upgrade. The settling dialog of its pending
// receivable is opened and left on screen; the sale is marked in O.S.
// Pendentes; then the operator goes back to the dialog and presses Enter
// through it. 100,00 comes in, once; the client's account nets to nothing.

TEST_F(EarlierOrderFigureAtTheCounter, ASettlingDialogLeftOpenWhileTheSaleIsMarkedBringsNothingMore) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;

    frmMoviContasPRBaixa* d = openSettling(row.pending);
    ASSERT_NE(d, nullptr);
    frmMoviFiados* f = pending();
    ASSERT_NE(f, nullptr);
    pressKeyOnRow(ctl<ListView>(f, "Lista"), row.sale);
    f->unload();
    flushClosed();
    ASSERT_TRUE(paid("Fiados", row.sale)) << op.said();
    EXPECT_EQ(broughtIn(), 10000) << op.said();

    ASSERT_NE(Forms::find("frmMoviContasPRBaixa"), nullptr);
    auto* day = ctl<QLineEdit>(d, "txtVencimento");
    day->setFocus(Qt::OtherFocusReason);
    day->selectAll();
    QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
    for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : d, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    Forms::discardAll();

    EXPECT_EQ(broughtIn(), 10000) << op.said() << "\n" << dump();
    EXPECT_TRUE(paid("ContasReceber", row.pending));
    EXPECT_EQ(accountCents(), 0) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

}  // namespace

// ---------------------------------------------------------------------------
// An earlier order reopened in "Altera O.S." and closed again in cash: the
// order of 100,00 (two lines of 50,00) on a booklet of two instalments of
// 50,00, the first settled in part (20,00) by the earlier version, its
// remainder of 30,00 and the second open: 80,00 owed. Closed again unchanged
// it charges nothing; with an item of 20,00 added it charges 20,00; with the
// labour line of 50,00 taken off it charges nothing and its open documents
// fall by 50,00. Settling what stays open brings the rest: in all the order
// brings 80,00, 100,00 and 30,00.


namespace {

// The operator at a reclosing's boxes: the closing confirmed, the print
// offer declined, every other question at its default.
class ReclosingOperator : public AnsweringOperator {
  protected:
    MsgResult decide(const QString& text) override {
        if (text.startsWith(QStringLiteral("Fechar O.S."))) return MsgResult::Yes;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return AnsweringOperator::decide(text);
    }
};

enum class Change { Unchanged, ItemAdded, ItemTakenOff };
struct ReclosingCase {
    Change change;
    const char* name;
    const char* charged;  // what the payment window asks
    qint64 whole;         // what the order brings in all
};
const ReclosingCase kReclosingCases[] = {
    {Change::Unchanged, "Unchanged", "0,00", 8000},
    {Change::ItemAdded, "ItemAdded", "20,00", 10000},
    {Change::ItemTakenOff, "ItemTakenOff", "0,00", 3000},
};
void PrintTo(const ReclosingCase& c, std::ostream* os) { *os << c.name; }

class EarlierOrderReclosing : public EarlierOrderFigureAtTheCounter {
  protected:
    void SetUp() override {
        EarlierOrderFigureAtTheCounter::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 50.0},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, KM = '1000', "
            "Valor = 100 WHERE Codigo = ?",
            {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed), kOrder}));
    }
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
    }
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
    }
};

class EarlierOrderChangedAndReclosed : public EarlierOrderReclosing,
                          public ::testing::WithParamInterface<ReclosingCase> {};

TEST_P(EarlierOrderChangedAndReclosed, TheOrderBringsWhatItsDocumentsOwedAndWhatItNowCharges) {
    const ReclosingCase& c = GetParam();
    const qint64 one = bookletInstalment(1, 5000);
    bookletInstalment(2, 5000);
    settledInPart(one, 2000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    ReclosingOperator op;

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    switch (c.change) {
        case Change::Unchanged:
            break;
        case Change::ItemAdded:
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", "ALINHAMENTO"},
                            {"ValorUnit", 20.0},
                            {"PSA", "A"}});
            ASSERT_TRUE(
                db().exec("UPDATE OrdemServico SET Valor = 120 WHERE Codigo = ?", {kOrder}));
            break;
        case Change::ItemTakenOff:
            ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                                  {kOrder, "MAO DE OBRA"}));
            ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {kOrder}));
            break;
    }
    frmOSFormaPagto* pay = handOver();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), QString::fromLatin1(c.charged)) << op.said();
    ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
    QCoreApplication::processEvents();
    Forms::discardAll();
    ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
        << op.said();
    EXPECT_LE(broughtIn(), c.whole) << op.said() << "\n" << dump();

    const auto open =
        db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
    for (const QVariantList& r : open) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(r.front().toLongLong()));
        EXPECT_LE(broughtIn(), c.whole) << op.said() << "\n" << dump();
    }
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), c.whole) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

INSTANTIATE_TEST_SUITE_P(Changes, EarlierOrderChangedAndReclosed, ::testing::ValuesIn(kReclosingCases),
                         [](const ::testing::TestParamInfo<ReclosingCase>& i) {
                             return std::string(i.param.name);
                         });

// The same order with an item of 20,00 added, closed again on the booklet
// tab in two instalments at 5% interest (10,50 each): the order brings the
// 80,00 its earlier documents owed, the 20,00 it now charges and the 1,00 of
// interest, 101,00 in all.
TEST_F(EarlierOrderReclosing, AnItemAddedAndClosedOnABookletWithInterestBringsItsInterest) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
    const qint64 one = bookletInstalment(1, 5000);
    bookletInstalment(2, 5000);
    settledInPart(one, 2000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    ReclosingOperator op;

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "ALINHAMENTO"},
                    {"ValorUnit", 20.0},
                    {"PSA", "A"}});
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 120 WHERE Codigo = ?", {kOrder}));
    frmOSFormaPagto* pay = handOver();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "20,00") << op.said();
    ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QTest::mouseClick(ctl<QPushButton>(pay, "btnParcelasAdd_2"), Qt::LeftButton);
    QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_2"), Qt::LeftButton);
    QCoreApplication::processEvents();
    Forms::discardAll();
    ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
        << op.said();
    ASSERT_EQ(number("SELECT SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                     "AND Data = ?",
                     {PtBr::toDbDate(today)}),
              2100)
        << op.said() << "\n"
        << dump();
    // Their due dates brought into the accounts window's period.
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE IFNULL(Pago, 0) = 0",
                          {PtBr::toDbDate(today)}));

    const auto open =
        db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
    for (const QVariantList& r : open) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(r.front().toLongLong()));
        EXPECT_LE(broughtIn(), 10100) << op.said() << "\n" << dump();
    }
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 10100) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

}  // namespace

// ---------------------------------------------------------------------------
// A custom plan's instalment of 100,00 on the client's account, nothing
// settled before the upgrade: its pending receivable settled in part at the
// counter (30,00), then the sale marked in O.S. Pendentes, then whatever
// stays open settled. 100,00 comes in, never more.

namespace {

TEST_F(EarlierOrderFigureAtTheCounter, ASaleMarkedAfterItsReceivableWasSettledInPartBringsTheRest) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;

    const qint64 rest = settlePart(row.pending, QStringLiteral("30,00"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << op.said();
    EXPECT_EQ(broughtIn(), 3000) << op.said();
    pressOnSale(row.sale);
    Forms::discardAll();
    EXPECT_LE(broughtIn(), 10000) << op.said() << "\n" << dump();
    if (!paid("ContasReceber", rest)) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(rest));
    }
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_TRUE(paid("Fiados", row.sale));
    EXPECT_EQ(broughtIn(), 10000) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

// A sale of an earlier custom plan (100,00) marked at the counter, un-marked
// (its reversal declined, or accepted) and marked again: 100,00 in, net.

class EarlierSaleUnmarked : public EarlierOrderFigureAtTheCounter,
                         public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(EarlierSaleUnmarked, MarkedAgainBringsTheSaleOnce) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;
    op.reversal = GetParam().reversal;

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_EQ(broughtIn(), 10000) << op.said();
    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_FALSE(paid("Fiados", row.sale)) << op.said();
    pressOnSale(row.sale);
    Forms::discardAll();
    if (!paid("ContasReceber", row.pending)) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(row.pending));
    }
    EXPECT_TRUE(paid("Fiados", row.sale));
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 10000) << op.said() << "\n" << dump();
    EXPECT_EQ(accountCents(), 0) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

INSTANTIATE_TEST_SUITE_P(Answers, EarlierSaleUnmarked, ::testing::ValuesIn(kReversalCases),
                         [](const ::testing::TestParamInfo<ReversalCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

// ---------------------------------------------------------------------------
// A custom plan's instalment of 50,00 whose pending receivable was typed down
// to 45,00 and settled by the earlier version (45,00 in the cash book), its
// sale left unpaid: nothing owed. The sale is marked at the counter, then the
// receivable reopened (its reversal declined, or accepted) and settled again
// with Enter. In all the order brings nothing in net: the forgiven 5,00 stays
// forgiven.

namespace {

class EarlierSettledSideReopened : public EarlierOrderFigureAtTheCounter,
                                public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(EarlierSettledSideReopened, TheInstalmentSettledOnOneSideBringsNothingMore) {
    const PlanRow row = creditRow(5000, closed, 1, today.addDays(-5));
    typedOver(row.pending, 4500);
    settledByEarlierVersion(row.pending, 4500, partDay);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;
    op.reversal = GetParam().reversal;

    pressOnSale(row.sale);
    Forms::discardAll();
    EXPECT_LE(broughtIn(), 0) << op.said() << "\n" << dump();
    pressOnReceivable(row.pending);
    Forms::discardAll();
    if (!paid("ContasReceber", row.pending)) {
        EXPECT_EQ(
            number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {row.pending}),
            4500);
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(row.pending));
    }
    if (!paid("Fiados", row.sale)) {
        pressOnSale(row.sale);
        Forms::discardAll();
    }
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 0) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

INSTANTIATE_TEST_SUITE_P(Answers, EarlierSettledSideReopened, ::testing::ValuesIn(kReversalCases),
                         [](const ::testing::TestParamInfo<ReversalCase>& i) {
                             return std::string(i.param.name);
                         });

// Two earlier booklet instalments of 100,00, both settled in part on one day
// by the earlier version (30,00 into the cash book, 20,00 with no book), each
// remainder written twice, 01's copy with its day retyped: 70,00 + 80,00
// owed. Every open receivable settled with Enter, "Lançar novamente?"
// answered Sim: never less than 150,00.

TEST_F(EarlierOrderFigureAtTheCounter, RemaindersWrittenTwiceSettledWithSimBringNoLessThanWasOwed) {
    const qint64 one = bookletInstalment(1, 10000);
    const qint64 two = bookletInstalment(2, 10000);
    const qint64 restOne = settledInPart(one, 3000, partDay, Books::Book::Caixa);
    const qint64 restTwo = settledInPart(two, 2000, partDay, std::nullopt);
    for (const qint64 rest : {restOne, restTwo})
        ASSERT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT "
            "Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber WHERE Codigo = ?",
            {rest}));
    const qint64 copyOne = number("SELECT MAX(Codigo) FROM ContasReceber") - 1;
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(laterDay), copyOne}));
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;
    op.again = MsgResult::Yes;

    const auto open =
        db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
    ASSERT_EQ(open.size(), 4u);
    for (const QVariantList& r : open)
        if (!paid("ContasReceber", r.front().toLongLong())) {
            ASSERT_NO_FATAL_FAILURE(settleWithEnter(r.front().toLongLong()));
        }
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_GE(broughtIn(), 15000) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

}  // namespace

// ---------------------------------------------------------------------------
// A cheques window left open while the accounts window settles the same
// instalment: an earlier instalment cheque of 100,00 and its receivable,
// nothing settled before the upgrade. The cheques window lists the cheque;
// the receivable is settled with Enter in the accounts window; back in the
// cheques window, still showing the cheque as it was, "P" clears it.
// 100,00 comes in, once.

namespace {

class EarlierStaleChequeList : public OlderTwinChains {
  protected:
    std::string said() const { return boxes.texts().join(QStringLiteral(" | ")).toStdString(); }
};

TEST_F(EarlierStaleChequeList, ClearingFromAStaleListBringsNothingMore) {
    boxes.setAnswerDefaults(true);
    const Instalment one = instalment(Plan::Cheques, 1);
    // Due today, so the accounts window lists it.
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), one.receivable}));
    ASSERT_NO_FATAL_FAILURE(upgrade());

    ModoAbertura = ModoNormal;
    auto* cheques = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(cheques, nullptr);
    const auto dates = cheques->findChildren<QDateEdit*>();
    ASSERT_GE(dates.size(), 2);
    dates[0]->setDate(QDate(2000, 1, 1));
    dates[1]->setDate(QDate(2099, 12, 31));
    ctl<QPushButton>(cheques, "btnPreenche")->click();

    frmMoviContasPRBaixa* d = openSettling(one.receivable);
    ASSERT_NE(d, nullptr);
    type(d, "txtVencimento", PtBr::date(today));
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    click(d, "btnSalvar");
    ASSERT_TRUE(paid("ContasReceber", one.receivable)) << said();
    const qint64 afterSettling = broughtIn();
    EXPECT_LE(afterSettling, kEach) << said();
    ASSERT_FALSE(paid("Cheques", one.cheque));

    ASSERT_NE(Forms::find("frmMoviCheques"), nullptr);
    pressKeyOnRow(ctl<ListView>(cheques, "Lista"), one.cheque);
    Forms::discardAll();
    EXPECT_TRUE(paid("Cheques", one.cheque)) << said();
    EXPECT_LE(broughtIn(), kEach) << said() << "\n" << rowsDump().toStdString();
    EXPECT_EQ(broughtIn(), kEach) << said() << "\n" << rowsDump().toStdString();
}

}  // namespace

// ---------------------------------------------------------------------------
// Odd rows of a custom plan. A pending receivable written twice for one sale
// of 100,00 (a second "O.S. PENDENTE" of the same instalment and due date):
// the sale marked and both receivables settled bring 100,00. A sale of 0,00
// beside an account debit of 130,00: marked, it brings nothing and credits
// the client's account nothing, which keeps owing 130,00.

namespace {

TEST_F(EarlierOrderFigureAtTheCounter, APendingReceivableWrittenTwiceBringsItsInstalmentOnce) {
    const QDate due = today.addDays(-5);
    const PlanRow row = creditRow(10000, closed, 1, due);
    const qint64 copy = receivable(pendingText(1), 10000, closed, due);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;

    pressOnSale(row.sale);
    Forms::discardAll();
    EXPECT_LE(broughtIn(), 10000) << op.said();
    for (const qint64 code : {row.pending, copy})
        if (!paid("ContasReceber", code)) {
            ASSERT_NO_FATAL_FAILURE(settleWithEnter(code));
            EXPECT_LE(broughtIn(), 10000) << op.said() << "\n" << dump();
        }
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 10000) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

TEST_F(EarlierOrderFigureAtTheCounter, ASaleOfNothingBesideADebitCreditsTheAccountNothing) {
    const qint64 s = sale(0, closed, today.addDays(-5));
    accountDebit(13000, closed, 1);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;

    pressOnSale(s);
    Forms::discardAll();
    EXPECT_EQ(broughtIn(), 0) << op.said();
    EXPECT_EQ(accountCents(), 13000) << op.said() << "\n" << dump();
}

}  // namespace

// ---------------------------------------------------------------------------
// Amounts typed over in the settling dialog of an earlier booklet instalment
// of 100,00 (and one of 50,00 open beside it: 150,00 owed): a part of 150,00
// is refused with nothing written; a part of 40,00 brings 40,00 and leaves a
// remainder of 60,00; the remainder and the other instalment settled with
// Enter bring the rest, 150,00 in all.

namespace {

TEST_F(EarlierOrderFigureAtTheCounter, AmountsTypedOverInTheSettlingDialogBringWhatWasOwed) {
    const qint64 one = bookletInstalment(1, 10000);
    const qint64 two = bookletInstalment(2, 5000);
    ASSERT_NO_FATAL_FAILURE(upgradeNow());
    AnsweringOperator op;
    const qint64 rows = number("SELECT COUNT(*) FROM ContasReceber");

    EXPECT_EQ(settlePart(one, QStringLiteral("150,00")), 0);
    Forms::discardAll();
    EXPECT_TRUE(op.saw("inválido")) << op.said();
    EXPECT_EQ(broughtIn(), 0);
    EXPECT_FALSE(paid("ContasReceber", one));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber"), rows);

    const qint64 rest = settlePart(one, QStringLiteral("40,00"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << op.said();
    EXPECT_EQ(broughtIn(), 4000) << op.said();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}),
              6000);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), rest}));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(rest));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));
    EXPECT_EQ(openReceivables(), 0);
    EXPECT_EQ(broughtIn(), 15000) << op.said() << "\n" << dump();
    everyBookRowHasItsPayment();
}

}  // namespace
