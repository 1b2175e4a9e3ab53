// A week at the counter on a data file of an earlier version: the shapes a
// week of settling, marking and clearing met, each written as the earlier
// version left it, upgraded by the first start, then worked through the real
// accounts, settling, pending-orders and cheques windows with every question
// answered at its default (the button Enter presses). The money the order
// brings into the books is read back with plain SQL and judged as a whole:
// it never exceeds, and once everything is settled it equals, what the
// order's documents still left owed at the upgrade.
#include "finance/OlderFileFixture.h"
#include "platform/ListTexts.h"

namespace {

class EarlierCounterWeek : public OlderFileFixture {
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

class EarlierRemainderCopy : public EarlierCounterWeek,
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

#include "closing/frmOSFormaPagto.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"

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

class EarlierOrderClosing : public EarlierCounterWeek {
  protected:
    void SetUp() override {
        EarlierCounterWeek::SetUp();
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

TEST_F(EarlierCounterWeek, ARemainderWhoseDayWasRetypedOntoAnothersIsNoCopy) {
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

TEST_F(EarlierCounterWeek, ASettlementBoundByMoneyPostedAgainAndThenReversedLosesNothing) {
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

TEST_F(EarlierCounterWeek, MoneyOfADocumentLoweredAfterItCameInStaysTheOrders) {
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
