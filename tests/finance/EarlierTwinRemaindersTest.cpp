// Remainders of an earlier version's file that the stored rows cannot tell
// apart: two "PAG. PARCIAL O.S." rows of one order alike in day, due date
// and amount, either one remainder written twice (a save clicked twice) or
// two real ones. How the first start reads them, the question asked when
// the second is settled, and the order's money when they are settled in
// either order, in part, reopened, deleted, retyped or closed again, read
// back with plain SQL.
#include <optional>
#include <utility>
#include <vector>

#include "finance/EarlierCounterFixture.h"
#include "finance/EarlierOrderMoney.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"

// ==========================================================================
// Worked as a new operator works, on remainders the stored rows cannot tell
// apart: two "PAG. PARCIAL O.S." rows of one order alike in day, due date and
// amount, either one remainder written twice (a save clicked twice) or two
// real ones. They are settled in either order, one of them in part, one
// reopened, one deleted, in two orders, beside a cheque, a sale and another
// instalment, in a file linked by the release before. After each action every
// book and the documents are read back with plain SQL and the order's money
// is judged as a whole: at the defaults it never exceeds, and when everything
// is settled it equals, what the story makes true given the operator's
// answers; with "Lançar novamente?" answered Sim it never ends below what the
// order's documents left owed; nothing is half written.
namespace {

class EarlierTwinRemainders : public EarlierCounter {
  protected:
    static constexpr qint64 kOtherOrder = 13;

    qint64 booklet(int n, qint64 order = kOrder, qint64 cents = 10000) {
        return add("ContasReceber", {{"Data", PtBr::toDbDate(closed)},
                                     {"Descricao", PostingTexts::bookletInstalment(order, n)},
                                     {"Valor", PtBr::fromCents(cents)},
                                     {"Vencimento", PtBr::toDbDate(today.addDays(-5))},
                                     {"Pago", 0},
                                     {"CodOs", order}});
    }
    // The earlier version's settlement in part of `code` (of `order`) for
    // `paid` on `day` into `into` (none: no book ticked): the row keeps the
    // part, a remainder of the rest is written dated the day, due `due`.
    qint64 earlierPart(qint64 order, qint64 code, qint64 paid, const QDate& day,
                       std::optional<Books::Book> into, const QDate& due) {
        const auto row =
            db().rows("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?", {code});
        EXPECT_EQ(row.size(), 1u);
        if (row.empty()) return 0;
        const QString text = row.front().value(0).toString();
        const qint64 open = PtBr::toCents(row.front().value(1).toDouble());
        EXPECT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
            {PtBr::toDbDate(day), PtBr::fromCents(paid), code}));
        const qint64 rest =
            add("ContasReceber", {{"Data", PtBr::toDbDate(day)},
                                  {"Descricao", PostingTexts::partialRemainder(order)},
                                  {"Valor", PtBr::fromCents(open - paid)},
                                  {"Vencimento", PtBr::toDbDate(due)},
                                  {"Pago", 0},
                                  {"CodOs", order}});
        if (into) book(*into, day, paid, PostingTexts::partialPayment(text));
        return rest;
    }
    // The row `code` written again, as a save clicked twice writes it.
    qint64 writtenTwice(qint64 code) {
        EXPECT_TRUE(db().exec(
            "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, DataPagto, "
            "CodOs) SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto, CodOs FROM "
            "ContasReceber WHERE Codigo = ?",
            {code}));
        return number("SELECT MAX(Codigo) FROM ContasReceber");
    }

    struct Twins {
        qint64 first = 0, second = 0;  // the two remainders alike, in order of entry
        qint64 parent[2] = {0, 0};     // the booklet rows settled in part
    };
    // A remainder written twice: booklet 01 of 100,00 settled in part for
    // 40,00 into the cash book, the save clicked twice (60,00 owed once).
    Twins copyTwins(qint64 order = kOrder) {
        Twins t;
        t.parent[0] = booklet(1, order);
        t.first = earlierPart(order, t.parent[0], 4000, partDay, Books::Book::Caixa, restDue);
        t.second = writtenTwice(t.first);
        return t;
    }
    // Two real remainders alike: booklets 01 and 02 of 100,00 settled in part
    // on one day for 40,00 each, into the cash book and into Banco 01, the
    // remainders due on one day (120,00 owed).
    Twins realTwins(qint64 order = kOrder) {
        Twins t;
        t.parent[0] = booklet(1, order);
        t.parent[1] = booklet(2, order);
        t.first = earlierPart(order, t.parent[0], 4000, partDay, Books::Book::Caixa, restDue);
        t.second = earlierPart(order, t.parent[1], 4000, partDay, Books::Book::Banco1, restDue);
        return t;
    }

    // Where every book stood at the first start; the operator at the boxes,
    // "Excluir o Registro Selecionado" answered Sim (deleting is the
    // operator's own choice).
    void started() override {
        EarlierCounter::started();
        op_->answer("^Excluir o Registro", MsgResult::Yes);
    }

    // Nothing half written: every book row since the first start (the
    // client's account included) belongs to a payment, every receivable has
    // a payment, and a paid one its day.
    void nothingHalfWritten() {
        int i = 0;
        for (const char* t : kBooks)
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo > ? AND "
                                            "CodPagamento IS NULL")
                                 .arg(QLatin1String(t)),
                             {last_[i++]}),
                      0)
                << t;
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) <> 0 AND "
                         "DataPagto IS NULL"),
                  0);
    }
    // The order's money after an action, between `atLeast` and `atMost`.
    void judge(const char* after, qint64 atLeast, qint64 atMost, qint64 order = kOrder) {
        SCOPED_TRACE(after);
        const qint64 money = orderMoney(order);
        EXPECT_GE(money, atLeast) << said() << "\n" << rowsDump().toStdString();
        EXPECT_LE(money, atMost) << said() << "\n" << rowsDump().toStdString();
        nothingHalfWritten();
    }
    void judge(const char* after, qint64 exactly) { judge(after, exactly, exactly); }
    void judgeOf(qint64 order, const char* after, qint64 exactly) {
        judge(after, exactly, exactly, order);
    }

    // The settling dialog of the receivable, its payment day typed and every
    // field after it left with Enter until the dialog has saved and closed
    // (or, when `staysOpen`, until the keys run out: it must still be open).
    void settleWithEnter(qint64 code, bool staysOpen = false) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        typeTheDay(d);
        enterThrough(d, staysOpen);
        Forms::discardAll();
    }
    // "Excluir" of the receivable in Contas a Receber.
    void deleteReceivable(qint64 code) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(f->list(Accounts::Table::Receber), code);
        click(f, "btnExcluir");
        Forms::discardAll();
        ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {code}), 0)
            << said();
    }
    // "P" on a paid receivable: reopened (its reversal as the operator says).
    void reopen(qint64 code) {
        pressOnReceivable(code);
        Forms::discardAll();
        ASSERT_FALSE(paid("ContasReceber", code)) << said();
    }
    // The start-up log names `first` and `second` as remainders alike.
    void named(qint64 first, qint64 second) {
        const QString codes = QStringLiteral("registros %1 e %2")
                                  .arg(first, 4, 10, QLatin1Char('0'))
                                  .arg(second, 4, 10, QLatin1Char('0'));
        const QStringList lines = StartUp::unusableRows(false);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QStringLiteral("Restos iguais")) && l.contains(codes);
        })) << lines.join('\n').toStdString();
    }
    static QString twinLead(qint64 first) {
        return QStringLiteral("igual ao resto %1, já recebido").arg(first, 4, 10, QLatin1Char('0'));
    }
    // The questions that named `first` as the settled twin.
    std::vector<std::pair<QString, MsgButtons>> askedNaming(qint64 first) const {
        return op_->boxesLike(twinLead(first).toUtf8().constData());
    }

    const QDate restDue = today.addDays(5);
};

// ---------------------------------------------------------------------------
// A remainder written twice on its own (60,00 owed once), the two rows
// settled in either order with Enter through every field. The start-up names
// them; the second asks, naming the first, and beyond the order's figure
// Enter answers No: 60,00 comes in at the defaults, both rows end settled;
// answered Sim, 120,00 (never below the 60,00 owed).

struct OrderCase {
    bool secondFirst;  // the row entered second is settled first
    bool sim;          // the question answered Sim
    const char* name;
};
const OrderCase kOrderCases[] = {{false, false, "FirstThenSecondAtDefaults"},
                                 {true, false, "SecondThenFirstAtDefaults"},
                                 {false, true, "FirstThenSecondSim"},
                                 {true, true, "SecondThenFirstSim"}};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class WrittenTwiceAlone : public EarlierTwinRemainders,
                          public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WrittenTwiceAlone, SettledInEitherOrderBringsItOnceAtTheDefaults) {
    const OrderCase& c = GetParam();
    const Twins t = copyTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    named(t.first, t.second);
    if (c.sim) op_->answer("igual ao resto", MsgResult::Yes);
    const qint64 a = c.secondFirst ? t.second : t.first;
    const qint64 b = c.secondFirst ? t.first : t.second;

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(a));
    EXPECT_TRUE(op_->boxesLike("igual ao resto").empty()) << "the first settled asks nothing";
    judge("the first of the two settled", 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(b));
    const auto asked = askedNaming(a);
    ASSERT_EQ(asked.size(), 1u) << said();
    EXPECT_EQ(asked.front().second, MsgButtons::YesNoDefaultNo) << said();
    EXPECT_TRUE(asked.front().first.contains(QStringLiteral("Lançar novamente?"))) << said();
    judge("the second settled", c.sim ? 12000 : 6000);
    EXPECT_EQ(openReceivables(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, WrittenTwiceAlone, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Two real remainders alike (two settlements in part of one day, 120,00
// owed): the second settled after the first asks "… Receber também este?",
// Sim the default: 120,00 at the defaults. Answered Não it writes nothing
// and the dialog stays open; the row stays open.

TEST_F(EarlierTwinRemainders, RealRemaindersAlikeBringBothAtTheDefaults) {
    const Twins t = realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    named(t.first, t.second);

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    judge("the first settled", 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second));
    const auto asked = askedNaming(t.first);
    ASSERT_EQ(asked.size(), 1u) << said();
    EXPECT_EQ(asked.front().second, MsgButtons::YesNo);
    EXPECT_TRUE(asked.front().first.startsWith(
        QStringLiteral("Este resto de R$ 60,00 é igual ao resto %1, já recebido")
            .arg(t.first, 4, 10, QLatin1Char('0'))))
        << said();
    EXPECT_TRUE(asked.front().first.endsWith(QStringLiteral("Receber também este?"))) << said();
    judge("the second settled at the defaults", 12000);
    EXPECT_EQ(openReceivables(), 0);
}

TEST_F(EarlierTwinRemainders, RealRemaindersAlikeAnsweredNaoWriteNothing) {
    const Twins t = realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("Receber também este", MsgResult::No);
    const qint64 rows = number("SELECT COUNT(*) FROM ContasReceber");

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second, true));
    EXPECT_FALSE(askedNaming(t.first).empty()) << said();
    judge("the second answered Não", 6000);
    EXPECT_FALSE(paid("ContasReceber", t.second));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber"), rows);
    EXPECT_EQ(number("SELECT DataPagto IS NULL FROM ContasReceber WHERE Codigo = ?", {t.second}),
              1);

    // Told it is another remainder after all, it comes in.
    op_->answer("Receber também este", MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second));
    judge("the second answered Sim", 12000);
    EXPECT_EQ(openReceivables(), 0);
}

// ---------------------------------------------------------------------------
// A remainder written twice beside another instalment open (booklet 02 of
// 100,00): 160,00 owed as the file stood. With the instalment settled first,
// the second of the twins goes beyond the order's figure and Enter answers
// No: 160,00, both twins settled. With the twin answered Não at its own
// question, it stays open and is deleted ("Excluir"): 160,00 too.

struct BesideCase {
    bool instalmentFirst;
    bool twinNao;
    const char* name;
};
const BesideCase kBesideCases[] = {{true, false, "InstalmentFirstAtDefaults"},
                                   {false, true, "TwinAnsweredNaoThenDeleted"}};
void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class WrittenTwiceBesideAnInstalment : public EarlierTwinRemainders,
                                       public ::testing::WithParamInterface<BesideCase> {};

TEST_P(WrittenTwiceBesideAnInstalment, TheOrderBringsWhatWasOwed) {
    const BesideCase& c = GetParam();
    const Twins t = copyTwins();
    const qint64 two = booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    if (c.twinNao) op_->answer("Receber também este", MsgResult::No);

    if (c.instalmentFirst) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));
        judge("the other instalment settled", 10000);
    }
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    judge("the first twin settled", c.instalmentFirst ? 16000 : 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second, c.twinNao));
    EXPECT_FALSE(askedNaming(t.first).empty()) << said();
    judge("the second twin settled", c.instalmentFirst ? 16000 : 6000);
    if (c.twinNao) {
        EXPECT_FALSE(paid("ContasReceber", t.second));
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));
        judge("the other instalment settled", 16000);
        ASSERT_NO_FATAL_FAILURE(deleteReceivable(t.second));
        judge("the copy deleted", 16000);
    }
    EXPECT_EQ(openReceivables(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, WrittenTwiceBesideAnInstalment, ::testing::ValuesIn(kBesideCases),
                         [](const ::testing::TestParamInfo<BesideCase>& i) {
                             return std::string(i.param.name);
                         });

// The same with the twins settled first. The second twin is within the
// order's figure (the other instalment leaves room), so it asks "… Receber
// também este?"; the first start read it as the first written twice, so
// Enter answers Não: nothing is written and the other instalment then
// brings its 100,00 (160,00), the copy deleted after. Answered Sim, the
// operator says it is a remainder of its own: it brings 60,00 and the order
// owes it, so the other instalment still brings its 100,00 (220,00). (The
// question once defaulted to Sim and left the instalment 60,00 short.)
TEST_F(EarlierTwinRemainders, ATwinReadAsWrittenTwiceAsksWithNaoTheDefaultAndItsSimIsOwed) {
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "answered Sim" : "at Enter");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const Twins t = copyTwins();
        const qint64 two = booklet(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        if (sim) op_->answer("Receber também este", MsgResult::Yes);

        ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
        judge("the first twin settled", 6000);
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second, !sim));
        ASSERT_EQ(askedNaming(t.first).size(), 1u) << said();
        EXPECT_EQ(askedNaming(t.first).front().second, MsgButtons::YesNoDefaultNo) << said();
        EXPECT_EQ(paid("ContasReceber", t.second), sim);
        judge("the second twin", sim ? 12000 : 6000);
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));
        EXPECT_TRUE(paid("ContasReceber", two));
        judge("the other instalment settled", sim ? 22000 : 16000);
        if (!sim) ASSERT_NO_FATAL_FAILURE(deleteReceivable(t.second));
        judge("all done", sim ? 22000 : 16000);
        EXPECT_EQ(openReceivables(), 0);
    }
}

// ---------------------------------------------------------------------------
// One of the twins settled in part at the counter (20,00 typed over the
// 60,00 in the settling dialog), then the other with Enter, then what is
// left of the first. A remainder written twice brings 60,00 at the
// defaults; two real ones bring 120,00.

enum class Story { WrittenTwice, TwoReal };
struct StoryCase {
    Story story;
    MsgResult reversal;
    const char* name;
};
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.name; }
qint64 owedBy(Story s) { return s == Story::WrittenTwice ? 6000 : 12000; }

const StoryCase kPartCases[] = {{Story::WrittenTwice, MsgResult::No, "WrittenTwice"},
                                {Story::TwoReal, MsgResult::No, "TwoReal"}};

class TwinSettledInPart : public EarlierTwinRemainders,
                          public ::testing::WithParamInterface<StoryCase> {};

TEST_P(TwinSettledInPart, TheOrderBringsWhatTheStoryOwes) {
    const StoryCase& c = GetParam();
    const Twins t = c.story == Story::WrittenTwice ? copyTwins() : realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 owed = owedBy(c.story);

    EXPECT_EQ(settlePart(t.first, QStringLiteral("70,00")), 0) << "more than it asks";
    Forms::discardAll();
    EXPECT_TRUE(op_->saw("inválido")) << said();
    judge("a part above the remainder refused", 0);
    const qint64 rest = settlePart(t.first, QStringLiteral("20,00"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << said();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}),
              4000);
    judge("the first settled in part", 2000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second));
    judge("the second settled", 2000, owed, kOrder);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), rest}));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(rest));
    judge("what was left of the first settled", owed);
    EXPECT_EQ(openReceivables(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stories, TwinSettledInPart, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<StoryCase>& i) {
                             return std::string(i.param.name);
                         });

// The other way round: the first of two real remainders settled in full,
// then the second settled in part (20,00 of its 60,00), its question naming
// the first, then what is left of it: 120,00 at the defaults.
TEST_F(EarlierTwinRemainders, ASecondTwinSettledInPartBringsTheRest) {
    const Twins t = realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    const qint64 rest = settlePart(t.second, QStringLiteral("20,00"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << said();
    ASSERT_EQ(askedNaming(t.first).size(), 1u) << said();
    judge("the second settled in part", 8000);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), rest}));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(rest));
    judge("what was left of it settled", 12000);
    EXPECT_EQ(openReceivables(), 0);
}

// The question of that settlement in part names the remainder's own 60,00
// (it once said "Este resto de R$ 20,00 …", the part typed).
TEST_F(EarlierTwinRemainders, TheTwinQuestionOfAPartNamesTheRemaindersAmount) {
    const Twins t = realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    settlePart(t.second, QStringLiteral("20,00"));
    Forms::discardAll();
    const auto asked = askedNaming(t.first);
    ASSERT_EQ(asked.size(), 1u) << said();
    EXPECT_TRUE(asked.front().first.startsWith(QStringLiteral("Este resto de R$ 60,00 ")))
        << asked.front().first.toStdString();
}

// ---------------------------------------------------------------------------
// One of the twins settled, reopened at the counter (its reversal declined,
// or accepted), the other settled, then the reopened one again, all with
// Enter: a remainder written twice brings 60,00 in net, two real ones
// 120,00.

const StoryCase kReopenCases[] = {
    {Story::WrittenTwice, MsgResult::No, "WrittenTwiceReversalDeclined"},
    {Story::WrittenTwice, MsgResult::Yes, "WrittenTwiceReversalAccepted"},
    {Story::TwoReal, MsgResult::No, "TwoRealReversalDeclined"},
    {Story::TwoReal, MsgResult::Yes, "TwoRealReversalAccepted"}};

class TwinReopened : public EarlierTwinRemainders, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(TwinReopened, TheOrderBringsWhatTheStoryOwes) {
    const StoryCase& c = GetParam();
    const Twins t = c.story == Story::WrittenTwice ? copyTwins() : realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("estorno", c.reversal);
    const qint64 owed = owedBy(c.story);

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    judge("the first settled", 6000);
    ASSERT_NO_FATAL_FAILURE(reopen(t.first));
    judge("the first reopened", c.reversal == MsgResult::Yes ? 0 : 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second));
    judge("the second settled", 0, owed, kOrder);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    judge("the first settled again", owed);
    EXPECT_EQ(openReceivables(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stories, TwinReopened, ::testing::ValuesIn(kReopenCases),
                         [](const ::testing::TestParamInfo<StoryCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Two real remainders alike (120,00 owed), each settled in part at the
// counter on one day for 20,00, the rest of each due on one day: the two new
// remainders of 40,00 are alike too, but this program wrote each for a
// settlement of its own. Settled with Enter they bring 120,00 in all.

TEST_F(EarlierTwinRemainders, RemaindersThisProgramWroteAlikeBringTheirMoney) {
    const Twins t = realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());

    const qint64 restOne = settlePart(t.first, QStringLiteral("20,00"));
    Forms::discardAll();
    const qint64 restTwo = settlePart(t.second, QStringLiteral("20,00"));
    Forms::discardAll();
    ASSERT_GT(restOne, 0) << said();
    ASSERT_GT(restTwo, 0) << said();
    judge("both settled in part", 4000);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo IN (?, ?)",
                          {PtBr::toDbDate(today), restOne, restTwo}));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(restOne));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(restTwo));
    judge("both rests settled", 12000);
    EXPECT_EQ(openReceivables(), 0);
}

// Those two remainders of 40,00 are not named at the next start as "Restos
// iguais", and settling the second does not ask "… pode ser o mesmo resto
// gravado duas vezes …": no save of this program writes a remainder twice,
// so a Não from an operator who believed the question would leave a real
// 40,00 open. (The second earlier twin's own part is asked about, naming
// the first, settled in part before it: that question is the earlier rows'.)
TEST_F(EarlierTwinRemainders, RemaindersThisProgramWroteAreNeitherNamedNorAsked) {
    const Twins t = realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());

    const qint64 restOne = settlePart(t.first, QStringLiteral("20,00"));
    Forms::discardAll();
    const qint64 restTwo = settlePart(t.second, QStringLiteral("20,00"));
    Forms::discardAll();
    ASSERT_GT(restTwo, 0) << said();
    const QStringList lines = StartUp::unusableRows(false);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("Restos iguais"));
    })) << lines.join('\n').toStdString();
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo IN (?, ?)",
                          {PtBr::toDbDate(today), restOne, restTwo}));
    const size_t before = op_->boxesLike("igual ao resto").size();
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(restOne));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(restTwo));
    EXPECT_EQ(op_->boxesLike("igual ao resto").size(), before) << said();
    judge("both rests settled", 12000);
}

// ---------------------------------------------------------------------------
// One of the twins deleted ("Excluir") before anything is settled, then the
// other settled with Enter: 60,00, whichever was deleted and whatever the
// story (two real ones: the deleted one is forgiven).

struct DeleteCase {
    Story story;
    bool deleteFirst;
    const char* name;
};
const DeleteCase kDeleteCases[] = {{Story::WrittenTwice, false, "WrittenTwiceCopyDeleted"},
                                   {Story::WrittenTwice, true, "WrittenTwiceFirstDeleted"},
                                   {Story::TwoReal, false, "TwoRealSecondForgiven"},
                                   {Story::TwoReal, true, "TwoRealFirstForgiven"}};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class TwinDeleted : public EarlierTwinRemainders, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(TwinDeleted, TheOtherBringsItsRemainder) {
    const DeleteCase& c = GetParam();
    const Twins t = c.story == Story::WrittenTwice ? copyTwins() : realTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const qint64 gone = c.deleteFirst ? t.first : t.second;
    const qint64 kept = c.deleteFirst ? t.second : t.first;

    ASSERT_NO_FATAL_FAILURE(deleteReceivable(gone));
    judge("one deleted", 0);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(kept));
    EXPECT_TRUE(op_->boxesLike("igual ao resto|novamente").empty()) << said();
    judge("the other settled", 6000);
    EXPECT_EQ(openReceivables(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stories, TwinDeleted, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Twins in two orders: order 0012 holds two real remainders alike, order
// 0013 (of the same client, same days and amounts) a remainder written
// twice. Settled crosswise with Enter, every question at its default: each
// question names the twin of its own order, 0012 brings 120,00 and 0013
// 60,00.

TEST_F(EarlierTwinRemainders, TwinsInTwoOrdersAreAskedEachInItsOrder) {
    ASSERT_TRUE(
        db().exec("INSERT INTO OrdemServico (Codigo, CodCliente, EmAberto, Pago) VALUES "
                  "(?, ?, 0, 0)",
                  {kOtherOrder, kClient}));
    const Twins real = realTwins();
    const Twins copy = copyTwins(kOtherOrder);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    named(real.first, real.second);
    named(copy.first, copy.second);

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(copy.first));
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(real.first));
    judge("a twin of each settled", 6000);
    judgeOf(kOtherOrder, "a twin of each settled", 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(copy.second));
    ASSERT_EQ(askedNaming(copy.first).size(), 1u) << said();
    EXPECT_TRUE(askedNaming(real.first).empty()) << said();
    judgeOf(kOtherOrder, "the copy of 0013 settled", 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(real.second));
    ASSERT_EQ(askedNaming(real.first).size(), 1u) << said();
    EXPECT_EQ(askedNaming(real.first).front().second, MsgButtons::YesNo);
    judge("the second of 0012 settled", 12000);
    judgeOf(kOtherOrder, "the second of 0012 settled", 6000);
    EXPECT_EQ(openReceivables(), 0);
}

// ---------------------------------------------------------------------------
// A remainder written twice on an instalment cheque: the earlier version
// settled the cheque's receivable (100,00) in part for 40,00 into the cash
// book, the save clicked twice; the cheque itself is not cleared yet. The
// order owes 60,00. The cheque cleared in the cheques window and both twins
// settled with Enter bring 60,00 at the defaults; with "Lançar novamente?"
// answered Sim, no less.

class TwinsOnACheque : public EarlierTwinRemainders, public ::testing::WithParamInterface<bool> {};

TEST_P(TwinsOnACheque, ClearedAndSettledBringWhatWasOwed) {
    const bool sim = GetParam();
    const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Banco", "BANCO"},
                                          {"Numero", "101"},
                                          {"Valor", PtBr::fromCents(10000)},
                                          {"Vencimento", PtBr::toDbDate(today.addDays(-5))},
                                          {"Pago", 0}});
    const qint64 r = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000, closed,
                                today.addDays(-5), true);
    const qint64 first = earlierPart(kOrder, r, 4000, partDay, Books::Book::Caixa, restDue);
    const qint64 second = writtenTwice(first);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    if (sim) op_->answer("novamente", MsgResult::Yes);

    pressOnCheque(cheque);
    Forms::discardAll();
    EXPECT_TRUE(paid("Cheques", cheque)) << said();
    judge("the cheque cleared", 0, sim ? 1000000 : 6000);
    for (const qint64 code : {first, second})
        if (!paid("ContasReceber", code)) {
            ASSERT_NO_FATAL_FAILURE(settleWithEnter(code));
            judge("a twin settled", 0, sim ? 1000000 : 6000);
        }
    EXPECT_EQ(openReceivables(), 0);
    if (sim)
        judge("all settled, Sim", 6000, 1000000);
    else
        judge("all settled at the defaults", 6000);
}

INSTANTIATE_TEST_SUITE_P(Answers, TwinsOnACheque, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Sim" : "Defaults");
                         });

// The same cheque and twins, the cheques window left open on its list while
// both twins are settled in the accounts window with Enter; back in the
// cheques window, still showing the cheque as it was, "P" clears it: 60,00
// at the defaults, never more.
TEST_F(EarlierTwinRemainders, AChequesListLeftOpenWhileTheTwinsAreSettledBringsNothingMore) {
    const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Banco", "BANCO"},
                                          {"Numero", "101"},
                                          {"Valor", PtBr::fromCents(10000)},
                                          {"Vencimento", PtBr::toDbDate(today.addDays(-5))},
                                          {"Pago", 0}});
    const qint64 r = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000, closed,
                                today.addDays(-5), true);
    const qint64 first = earlierPart(kOrder, r, 4000, partDay, Books::Book::Caixa, restDue);
    const qint64 second = writtenTwice(first);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ModoAbertura = ModoNormal;
    auto* cheques = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(cheques, nullptr);
    const auto dates = cheques->findChildren<QDateEdit*>();
    ASSERT_GE(dates.size(), 2);
    dates[0]->setDate(QDate(2000, 1, 1));
    dates[1]->setDate(QDate(2099, 12, 31));
    ctl<QPushButton>(cheques, "btnPreenche")->click();

    for (const qint64 code : {first, second}) {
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
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << said();
        judge("a twin settled", 0, 6000);
    }
    ASSERT_NE(Forms::find("frmMoviCheques"), nullptr);
    pressKeyOnRow(ctl<ListView>(cheques, "Lista"), cheque);
    Forms::discardAll();
    EXPECT_TRUE(paid("Cheques", cheque)) << said();
    EXPECT_EQ(openReceivables(), 0);
    judge("the cheque cleared from the stale list", 6000);
}

// ---------------------------------------------------------------------------
// A remainder written twice on a custom plan's instalment sold on the
// client's account (sale, account debit and pending receivable of 100,00):
// the pending receivable settled in part for 40,00 into the cash book, the
// save clicked twice. The sale marked in O.S. Pendentes and both twins
// settled with Enter bring 60,00 at the defaults; the sale ends paid and the
// client's account nets to nothing.

TEST_F(EarlierTwinRemainders, TwinsBesideASaleMarkedBringWhatWasOwed) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(-5));
    const qint64 first =
        earlierPart(kOrder, row.pending, 4000, partDay, Books::Book::Caixa, restDue);
    const qint64 second = writtenTwice(first);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(accountCents(), 10000);

    pressOnSale(row.sale);
    Forms::discardAll();
    EXPECT_TRUE(paid("Fiados", row.sale)) << said();
    judge("the sale marked", 0, 6000);
    for (const qint64 code : {first, second})
        if (!paid("ContasReceber", code)) {
            ASSERT_NO_FATAL_FAILURE(settleWithEnter(code));
            judge("a twin settled", 0, 6000);
        }
    EXPECT_EQ(openReceivables(), 0);
    judge("all settled", 6000);
    // 40,00 before the first start and 60,00 since: the client owes nothing.
    EXPECT_EQ(accountCents(), 0) << said() << "\n" << rowsDump().toStdString();
}

// ---------------------------------------------------------------------------
// A remainder written twice in a file linked by the release before (its
// PRAGMA user_version 2): that release gave booklet 01 and its "P.P. " entry
// a payment, and left both remainders apart (of no payment), or joined the
// first remainder to the payment of the row it came from and left only the
// copy apart. The first start names the two rows, and settling the second
// after the first asks, naming the first; answered Não, the copy brings
// nothing: 60,00.

struct ReleaseCase {
    bool firstJoined;  // the release before joined the first remainder to its row's payment
    const char* name;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class TwinsOfTheReleaseBefore : public EarlierTwinRemainders,
                                public ::testing::WithParamInterface<bool> {
  protected:
    void linkedByTheReleaseBefore(const Twins& t, bool firstJoined) {
        for (const char* table :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(table))));
        ASSERT_TRUE(db().exec("DELETE FROM Pagamentos"));
        ASSERT_TRUE(db().exec("DELETE FROM OSAnteriores"));
        const qint64 payment = add("Pagamentos", {{"CodOs", kOrder},
                                                  {"Data", PtBr::toDbDate(closed)},
                                                  {"Tipo", int(Payments::Kind::Booklet)}});
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET CodPagamento = ? WHERE Codigo = ?",
                              {payment, t.parent[0]}));
        if (firstJoined)
            ASSERT_TRUE(db().exec("UPDATE ContasReceber SET CodPagamento = ? WHERE Codigo = ?",
                                  {payment, t.first}));
        ASSERT_TRUE(
            db().exec("UPDATE Caixa SET CodPagamento = ?, CodReceber = ? WHERE Descricao "
                      "LIKE 'P.P. %'",
                      {payment, t.parent[0]}));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 2"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        upgradedAt_ = booksCents();
        started();
    }
    void story(bool firstJoined) {
        const Twins t = copyTwins();
        ASSERT_NO_FATAL_FAILURE(linkedByTheReleaseBefore(t, firstJoined));
        named(t.first, t.second);

        ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
        judge("the first settled", 6000);
        op_->answer("igual ao resto", MsgResult::No);
        // Answered Não within the order's figure, the dialog stays open;
        // beyond it, the copy is settled with nothing brought in.
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second, firstJoined));
        EXPECT_EQ(askedNaming(t.first).size(), 1u) << said();
        judge("the copy answered Não", 6000);
    }
};

// Rows: both left apart by the release before, or (OneJoinedToItsRowsPayment)
// the first remainder in the payment the release before gave the row it came
// from. There the two rows were once not named at the start, and the copy
// was settled with no question: 120,00 came in for the 60,00 owed once, the
// operator never asked (the twin was looked for only among rows that were
// the first of an earlier payment). Sound, and so now: named, asked naming
// the first, and with Não 60,00.
TEST_P(TwinsOfTheReleaseBefore, AreNamedAndAsked) { story(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Links, TwinsOfTheReleaseBefore, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "OneJoinedToItsRowsPayment"
                                                        : "BothLeftApart");
                         });

// ---------------------------------------------------------------------------
// An earlier order with a remainder written twice reopened in "Altera O.S."
// and closed again in cash: the order of 100,00 (two lines of 50,00) on a
// booklet of one instalment, settled in part (40,00) by the earlier version,
// the save clicked twice: 60,00 owed once. Closed again unchanged it charges
// nothing; with an item of 20,00 added it charges 20,00. The open rows then
// settled with Enter, every question at its default: in all the order
// brings 60,00 and 80,00. (With a line taken off, below.)

}  // namespace

namespace {

enum class Change { Unchanged, ItemAdded, ItemTakenOff };
struct ReclosingCase {
    Change change;
    const char* name;
    const char* charged;
    qint64 whole;
};
const ReclosingCase kReclosingCases[] = {
    {Change::Unchanged, "Unchanged", "0,00", 6000},
    {Change::ItemAdded, "ItemAdded", "20,00", 8000},
    // With the line of 50,00 taken off, the reclosing lowers the first twin
    // from 60,00 to 10,00 and leaves the copy at 60,00. The order charges
    // 50,00 of which 40,00 were paid: 10,00 in all. (The order's figure once
    // stayed at 60,00, so the copy, no longer alike, still posted 50,00 at
    // Enter.)
    {Change::ItemTakenOff, "ItemTakenOff", "0,00", 1000}};
class TwinsReclosing : public EarlierTwinRemainders {
  protected:
    // The order of 100,00: a vehicle, two typed lines of 50,00.
    void SetUp() override {
        EarlierTwinRemainders::SetUp();
        earlierOrder(closed, 50);
    }
    void story(const ReclosingCase& c) {
        copyTwins();
        ASSERT_NO_FATAL_FAILURE(firstStart());
        answerTheClosing();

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
                ASSERT_TRUE(
                    db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {kOrder}));
                break;
        }
        ASSERT_NO_FATAL_FAILURE(
            closeAgainInCash(c.charged, Windows::Closed, [this] { return said(); }));
        judge("closed again", 0, c.whole, kOrder);

        const auto open =
            db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
        for (const QVariantList& r : open) {
            ASSERT_NO_FATAL_FAILURE(settleWithEnter(r.front().toLongLong()));
            judge("an open row settled", 0, c.whole, kOrder);
        }
        EXPECT_EQ(openReceivables(), 0);
        judge("everything settled", c.whole);
    }
};

void PrintTo(const ReclosingCase& c, std::ostream* os) { *os << c.name; }

class TwinsReclosed : public TwinsReclosing, public ::testing::WithParamInterface<ReclosingCase> {};

TEST_P(TwinsReclosed, TheOrderBringsWhatItOwedAndWhatItNowCharges) { story(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Changes, TwinsReclosed, ::testing::ValuesIn(kReclosingCases),
                         [](const ::testing::TestParamInfo<ReclosingCase>& i) {
                             return std::string(i.param.name);
                         });

// The same order with an item of 20,00 added, closed again on the booklet
// tab in two instalments at 5% interest (10,50 each): the order brings the
// 60,00 its remainder written twice owed once, the 20,00 it now charges and
// the 1,00 of interest, 81,00 in all, every question at its default.
TEST_F(TwinsReclosing, AnItemAddedAndClosedOnABookletWithInterestBringsItsInterest) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
    const Twins t = copyTwins();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    answerTheClosing();

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "ALINHAMENTO"},
                    {"ValorUnit", 20.0},
                    {"PSA", "A"}});
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 120 WHERE Codigo = ?", {kOrder}));
    ASSERT_NO_FATAL_FAILURE(closeAgainOnABookletOfTwo("20,00", 2100));
    judge("closed again", 0);
    // Their due dates brought into the accounts window's period.
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE IFNULL(Pago, 0) = 0",
                          {PtBr::toDbDate(today)}));

    const auto open =
        db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
    ASSERT_EQ(open.size(), 4u);
    for (const QVariantList& r : open) {
        ASSERT_NO_FATAL_FAILURE(settleWithEnter(r.front().toLongLong()));
        judge("an open row settled", 0, 8100, kOrder);
    }
    EXPECT_FALSE(askedNaming(t.first).empty()) << said();
    EXPECT_EQ(openReceivables(), 0);
    judge("everything settled", 8100);
}

}  // namespace

// ==========================================================================
// Earlier orders whose remainders are alike in every stored field: built row
// by row as the earlier version wrote them, upgraded by the real first start,
// worked through the real windows, and judged by the books read back with
// plain SQL.
namespace {

class EarlierAlikeRemainders : public EarlierOrderMoney {
  protected:
    // The order's total as its closing wrote it: `count` booklet
    // instalments of 100,00.
    void bookletOf(int count) {
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(10000 * count), kOrder}));
    }
    qint64 booklet(int n, qint64 cents = 10000) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), cents, closed,
                          today.addDays(-30), true);
    }
    // The question of a remainder alike named `first` as received.
    void askedNaming(qint64 first) {
        EXPECT_TRUE(op_->saw(QStringLiteral("igual ao resto %1, já recebido")
                                 .arg(first, 4, 10, QLatin1Char('0'))
                                 .toUtf8()
                                 .constData()))
            << op_->said().toStdString();
    }

    const QDate laterDay = today.addDays(-20);
};

// Three booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), its save clicked twice, so the
// remainder of 60,00 is written twice; the third was settled in part later
// and its remainder deleted (forgiven), which leaves the copy counted at the
// first start. The copy settled in part first (30,00) is no longer of the
// remainder's amount, yet it stood at it: settling the remainder after it
// asks, naming it. Answered No, nothing more comes in and the row stays open.
TEST_F(EarlierAlikeRemainders, ACopySettledInPartFirstStillMakesTheOtherAsk) {
    bookletOf(3);
    const qint64 first = booklet(1);
    booklet(2);
    const qint64 third = booklet(3);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    const qint64 forgiven =
        settledInPart(third, 3000, laterDay, Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    EXPECT_GT(settlePart(copy, QStringLiteral("30,00")), 0);
    Forms::discardAll();
    judge("the copy settled in part", 3000);
    op_->answer("igual ao resto", MsgResult::No);
    settle(rest);
    askedNaming(copy);
    judge("the remainder's settling answered No", 3000);
    EXPECT_FALSE(paid("ContasReceber", rest));
}

// Three booklet instalments of 100,00. On one day the earlier version
// settled the first in part (40,00 into the cash book), the remainder of
// 60,00 written twice, and the second in full (100,00 into the cash book);
// the third in part later, its remainder deleted (forgiven). The order owes
// 60,00, and one of the two rows alike may be a copy: what the other stands
// for is theirs alone. The second instalment reopened and settled again, at
// the defaults, brings in no more than the order owes; the remainder after
// it, nothing more.
TEST_F(EarlierAlikeRemainders, WhatATwinStandsForIsNotSpentByAnotherDocument) {
    bookletOf(3);
    const qint64 first = booklet(1);
    // (Due in the list's days, so the paid row is listed to be reopened.)
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(3), true);
    const qint64 third = booklet(3);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay, remainderDue, true);
    settledByEarlierVersion(second, 10000, partDay);
    const qint64 forgiven =
        settledInPart(third, 3000, laterDay, Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnReceivable(second);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", second)) << op_->said().toStdString();
    settle(second);
    judge("the second instalment reopened and settled at the defaults", 6000);
    settle(rest);
    judge("the remainder settled at the defaults", 6000);
}

// Two booklet instalments of 100,00, each settled in part for 40,00 into the
// cash book on two days, the two remainders of 60,00 due on one day; the
// second remainder's day was retyped onto the first's. The order holds as
// many settlements in part as remainders, so neither is a copy: settled at
// the defaults, both come in (120,00).
TEST_F(EarlierAlikeRemainders, TwoRealRemaindersWhoseDaysCameToBeOneComeInAtTheDefaults) {
    bookletOf(2);
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 rest2 = settledInPart(second, 4000, laterDay, Books::Book::Caixa, remainderDue);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), rest2}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest1);
    judge("the first remainder settled", 6000);
    settle(rest2);
    askedNaming(rest1);
    judge("the second remainder settled at the defaults", 12000);
    EXPECT_TRUE(paid("ContasReceber", rest2));
}

// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), the remainder of 60,00
// written twice, and the second in full with no book ticked. The second row
// settled first (60,00 in); the first then settled in part for 20,00 with no
// book ticked (no question: nothing goes into a book); what is left of it,
// 40,00, settled at the defaults brings nothing more: the order owed 60,00.
TEST_F(EarlierAlikeRemainders, ATwinSettledOffTheBooksLeavesItsRemainderNoWayPastTheFigure) {
    bookletOf(2);
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(copy);
    judge("the second row settled", 6000);
    const qint64 last = number("SELECT MAX(Codigo) FROM ContasReceber");
    frmMoviContasPRBaixa* d = openSettling(rest);
    ASSERT_NE(d, nullptr);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    type(d, "txtDataPagto", PtBr::date(today));
    type(d, "txtValor", QStringLiteral("20,00"));
    type(d, "txtNovaData", PtBr::date(today.addDays(10)));
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
    click(d, "btnSalvar");
    Forms::discardAll();
    const qint64 left = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber WHERE Codigo > ?",
                               {last});
    ASSERT_GT(left, 0) << op_->said().toStdString();
    judge("the first settled in part off the books", 6000);
    settle(left);
    judge("what is left of it settled at the defaults", 6000);
}

// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), the remainder of 60,00
// written twice, and the second in full with no book ticked. The first row
// settled in part for 20,00 and reopened with its money taken back out; the
// second row then settled (60,00 in). The first, settled again at the
// defaults, brings nothing more: the order owed 60,00.
TEST_F(EarlierAlikeRemainders, ATwinReopenedAfterASettlementInPartBringsNothingMore) {
    bookletOf(2);
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    EXPECT_GT(settlePart(rest, QStringLiteral("20,00")), 0);
    Forms::discardAll();
    judge("the first row settled in part", 2000);
    op_->answer("estorno", MsgResult::Yes);
    pressOnReceivable(rest);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", rest)) << op_->said().toStdString();
    judge("the first row reopened, its money taken back out", 0);
    settle(copy);
    judge("the second row settled", 6000);
    settle(rest);
    judge("the first row settled again at the defaults", 6000);
}

// Two instalments of 100,00 of each kind of plan. On one day the earlier
// version settled the first's receivable in part (40,00 into the cash book),
// the remainder of 60,00 written twice, and the second's receivable in full
// with no book ticked: it kept what its cheque, its sale or its booklet share
// asks, so it left no remainder, and the second row is a copy. Settled at the
// defaults, the remainder brings 60,00 in, and the copy, asked about with the
// remainder named, nothing more.
class EarlierAlikeRemaindersOnPlans : public EarlierAlikeRemainders, public ::testing::WithParamInterface<OlderPlan> {
  protected:
    // Instalment `n`'s receivable, as its closing wrote it beside its cheque
    // or its sale and the account's debit.
    qint64 instalmentOf(int n) {
        const QDate due = today.addDays(-30 + 30 * n);
        switch (GetParam()) {
            case OlderPlan::Booklet:
                return booklet(n);
            case OlderPlan::Cheques: {
                const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                                      {"Data", PtBr::toDbDate(closed)},
                                                      {"Banco", "BANCO"},
                                                      {"Numero", QString::number(100 + n)},
                                                      {"Valor", PtBr::fromCents(10000)},
                                                      {"Vencimento", PtBr::toDbDate(due)},
                                                      {"Pago", 0}});
                return receivable(PostingTexts::instalmentCheque(cheque, kOrder, n), 10000, closed,
                                  due, true);
            }
            case OlderPlan::Sales:
                sale(10000, closed, due);
                accountDebit(10000, closed, n);
                return receivable(pendingText(n), 10000, closed, due, true);
        }
        return 0;
    }
};

TEST_P(EarlierAlikeRemaindersOnPlans, ASettlementInFullWithNoBookLeavesTheCopyACopy) {
    bookletOf(2);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the remainder settled", 6000);
    settle(copy);
    askedNaming(rest);
    judge("the copy's settling at the defaults", 6000);
}

// Two instalments of 100,00 of each kind of plan. The earlier version
// settled the first's receivable in part (40,00 into the cash book), the
// remainder of 60,00 written twice, and on a later day the second's in part
// (90,00 into the cash book), its remainder of 10,00 deleted (forgiven). The
// second kept what its cheque, sale or share asks less 10,00, so no
// remainder of 60,00 can be its own retyped: the second row is a copy.
TEST_P(EarlierAlikeRemaindersOnPlans, ADeletedRemainderLeavesTheCopyACopy) {
    bookletOf(2);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    const qint64 forgiven =
        settledInPart(second, 9000, laterDay, Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the remainder settled", 6000);
    settle(copy);
    askedNaming(rest);
    judge("the copy's settling at the defaults", 6000);
}

// Two instalments of 100,00 of each kind of plan. The earlier version
// settled the first's receivable in part (90,00 into the cash book), its
// remainder of 10,00 deleted (forgiven); the second's in part (40,00), the
// remainder of 60,00 written twice, and later that remainder in part for
// 10,00, leaving 50,00. The remainder settled in part kept 10,00 as the
// forgiven one asked, yet only a row of 60,00 beside its twin can be one
// retyped away: the second row of 60,00 is a copy, and the order owes 50,00.
TEST_P(EarlierAlikeRemaindersOnPlans, ARemainderSettledInPartKeepingAForgivenAmountLeavesTheCopyACopy) {
    bookletOf(2);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const qint64 forgiven =
        settledInPart(first, 9000, partDay.addDays(-5), Books::Book::Caixa, today.addDays(8));
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(second, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    const qint64 left = settledInPart(rest, 1000, laterDay, Books::Book::Caixa, today.addDays(9));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(left);
    judge("what is left of the remainder settled", 5000);
    settle(copy);
    judge("the copy's settling at the defaults", 5000);
}

// Three instalments of 100,00 of each kind of plan. On one day the earlier
// version settled the first's receivable in part (30,00 into the cash book)
// and the second's (25,00, no book ticked, its remainder typed down from
// 75,00 to 70,00): two real remainders of 70,00 alike. On a later day the
// third's in part (40,00), its remainder of 60,00 retyped onto the first
// day. Every remainder is real: at the defaults all three come in (200,00).
TEST_P(EarlierAlikeRemaindersOnPlans, ARemainderRetypedOntoADayOfRealTwinsMakesNoCopy) {
    bookletOf(3);
    const qint64 first = instalmentOf(1);
    const qint64 second = instalmentOf(2);
    const qint64 third = instalmentOf(3);
    const QDate twinsDue = today.addDays(5);
    const qint64 rest1 = settledInPart(first, 3000, partDay, Books::Book::Caixa, twinsDue);
    const qint64 rest2 = settledInPart(second, 2500, partDay, std::nullopt, twinsDue);
    ASSERT_NO_FATAL_FAILURE(typedOver(rest2, 7000));
    const qint64 rest3 = settledInPart(third, 4000, laterDay, Books::Book::Caixa, today.addDays(9));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), rest3}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest1);
    settle(rest3);
    judge("the first and the retyped remainder settled", 13000);
    settle(rest2);
    askedNaming(rest1);
    judge("the second of the twins settled at the defaults", 20000);
}

std::string planName(const ::testing::TestParamInfo<OlderPlan>& info) {
    static const char* const names[] = {"Booklet", "Cheques", "Sales"};
    return names[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Plans, EarlierAlikeRemaindersOnPlans,
                         ::testing::Values(OlderPlan::Booklet, OlderPlan::Cheques,
                                           OlderPlan::Sales),
                         planName);

}  // namespace

// ==========================================================================
// Orders of an earlier version's file, upgraded by the real first start and
// worked through the real windows: the question about remainders alike (one
// remainder written twice, or two real ones) and the money of the order,
// judged with plain SQL on the data file. Each case's comment tells the
// fault, then the sound figure the test holds the program to.
namespace {

class EarlierAlikeQuestion : public EarlierOrderMoney {
  protected:
    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(-30), true);
    }
    // An instalment still open, due in `n` weeks.
    qint64 openBooklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(7 * n), true);
    }
    // A receivable's amount as stored, in cents, read with plain SQL.
    qint64 storedCents(qint64 code) {
        return number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {code});
    }
    // "60,00" for 6000, written out here (the oracle formats its own figure).
    static QString reais(qint64 cents) {
        return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    // Whether the start-up log names any remainders alike.
    static bool remaindersAlikeNamed() {
        const QStringList lines = StartUp::unusableRows(false);
        return std::any_of(lines.begin(), lines.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("Restos iguais"));
        });
    }
};

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), its save clicked twice, so
// the remainder of 60,00 is written twice, and settled the second in full
// with no book ticked. The first start counts both remainders. After the
// first remainder is settled, the operator settles its twin in part,
// 20,00, the rest due later. The question names the row as "Este resto de
// R$ 20,00 é igual ao resto …, já recebido (mesma O.S., data, vencimento e
// valor)": 20,00 is the part being paid, not the remainder, which stands at
// 60,00 like its twin. Sound: the question names the remainder's own amount
// as stored, 60,00 (the part may follow, but not as the remainder's).
TEST_F(EarlierAlikeQuestion, TheTwinQuestionOfAPartNamesTheRemaindersOwnAmount) {
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the first remainder settled", 6000);
    const qint64 asStored = storedCents(copy);
    ASSERT_EQ(asStored, 6000);
    settlePart(copy, QStringLiteral("20,00"));
    Forms::discardAll();
    const QString lead = QStringLiteral("Este resto de R\\$ %1 é igual ao resto");
    ASSERT_TRUE(op_->saw("igual ao resto")) << op_->said().toStdString();
    EXPECT_TRUE(op_->saw(lead.arg(reais(asStored)).toUtf8().constData()))
        << op_->said().toStdString();
    EXPECT_FALSE(op_->saw(lead.arg(reais(2000)).toUtf8().constData()))
        << op_->said().toStdString();
    judge("the part of the second taken within the order's figure", 8000);
}

// ---------------------------------------------------------------------------
// Two receivables of 100,00 open when the file is upgraded: two booklet
// instalments of the order, or two receivables of no order typed by hand
// for two other clients ("PAG. PARCIAL O.S.: " is then the remainders'
// text). This program then settles each in part on one day for 40,00 (the
// rest due in ten days): it writes the two remainders of 60,00 itself, each
// in the payment of its own receivable, so they are alike in text, day, due
// date and amount, yet nothing about them is in doubt. Settling the first
// and then the second: the second asks "Este resto de R$ 60,00 é igual ao
// resto …, já recebido … pode ser o mesmo resto gravado duas vezes", and the
// start-up log names the two as "Restos iguais", of rows this program wrote
// after the upgrade. Sound: no such question, no such line, and 200,00 in
// the books.
TEST_F(EarlierAlikeQuestion, RemaindersThisProgramWroteAreNeverAskedAboutAsAlike) {
    for (const bool ofOrder : {true, false}) {
        SCOPED_TRACE(ofOrder ? "two instalments of the order" : "two receivables of no order");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const qint64 first = ofOrder ? openBooklet(1)
                                     : receivable(QStringLiteral("CONSERTO DE PORTAO - JOAO"),
                                                  10000, closed, today.addDays(7));
        const qint64 second = ofOrder ? openBooklet(2)
                                      : receivable(QStringLiteral("PECAS AVULSAS - MARIA"), 10000,
                                                   closed, today.addDays(14));
        ASSERT_NO_FATAL_FAILURE(firstStart());

        const qint64 rest1 = settlePart(first, QStringLiteral("40,00"));
        Forms::discardAll();
        const qint64 rest2 = settlePart(second, QStringLiteral("40,00"));
        Forms::discardAll();
        ASSERT_GT(rest1, 0);
        ASSERT_GT(rest2, 0);
        EXPECT_EQ(broughtIn(), 8000);
        // The two rows this program wrote, each of its own receivable's payment.
        ASSERT_NE(paymentOf("ContasReceber", rest1), paymentOf("ContasReceber", rest2));
        EXPECT_EQ(paymentOf("ContasReceber", rest1), paymentOf("ContasReceber", first));
        EXPECT_EQ(paymentOf("ContasReceber", rest2), paymentOf("ContasReceber", second));
        EXPECT_FALSE(remaindersAlikeNamed()) << "at the next start";

        settle(rest1);
        settle(rest2);
        EXPECT_FALSE(op_->saw("igual ao resto")) << op_->said().toStdString();
        EXPECT_EQ(broughtIn(), 20000) << op_->said().toStdString();
        EXPECT_TRUE(paid("ContasReceber", rest2));
    }
}

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00, the first written twice by the earlier
// version (two "CARNÊ Nº 0012-01" rows: one instalment), both open at the
// first start. The order's figure counts instalment 01 once: 200,00. The
// operator then changes instalment 02 by hand: deletes it ("Excluir",
// forgiven), lowers it to 10,00 ("Alterar"), or types 150,00 over it by
// mistake and corrects it back to 100,00. Then instalment 01 is settled,
// then its copy, then instalment 02 when it stands, every question at its
// default. The figure follows a raise but never a lowering or a deletion,
// so the copy finds room under it and brings the instalment in again with
// no question, and instalment 02 (when lowered) is then told the order's
// money "já foi lançado": 200,00 in the books, 250,00 after the corrected
// typo. Sound: the order's documents as they stand, each instalment once,
// what was forgiven staying forgiven: 100,00 (deleted), 110,00 (lowered),
// 200,00 (typed over and corrected).
TEST_F(EarlierAlikeQuestion, AnInstalmentChangedByHandLeavesNoRoomForACopyToComeInAgain) {
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // amounts typed over instalment 02 ("" deletes it)
        qint64 sound;                    // the order's money once all is settled
    };
    const Case cases[] = {
        {"instalment 02 deleted", {""}, 10000},
        {"instalment 02 lowered to 10,00", {"10,00"}, 11000},
        {"instalment 02 typed over with 150,00 and corrected", {"150,00", "100,00"}, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const qint64 first = openBooklet(1);
        const qint64 copy = openBooklet(1);
        const qint64 second = openBooklet(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());

        for (const char* amount : c.typed) {
            frmMoviContasPR* f = accounts();
            ASSERT_NE(f, nullptr);
            ListView* l = f->list(Accounts::Table::Receber);
            const int row = listRowOf(l, second);
            ASSERT_GT(row, 0);
            l->setSelectedIndex(row);
            if (!*amount) {
                op_->answer("Excluir o Registro", MsgResult::Yes);
                click(f, "btnExcluir");
                ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {second}),
                          0);
            } else {
                click(f, "btnAlterar");
                type(f, "txtValor", QString::fromLatin1(amount));
                click(f, "btnAlterar");
                ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                                 {second}),
                          QString::fromLatin1(amount).remove(',').toLongLong());
            }
            Forms::discardAll();
        }

        settle(first);
        judge("instalment 01 settled", 10000);
        settle(copy);
        // The order is the unit: the copy may take what instalment 02 still
        // owes (its question's No brings in only what is left), never more.
        EXPECT_LE(orderMoney(), c.sound) << "its copy settled at the defaults";
        if (number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {second}) > 0)
            settle(second);
        judge("all settled at the defaults", c.sound);
    }
}

// ---------------------------------------------------------------------------
// One booklet instalment of 100,00 settled in part by the earlier version
// (40,00 into the cash book), its save clicked twice: two remainders of
// 60,00 alike, which the first start reads as one written twice. Then the
// first of the two is settled in part for 20,00 (the rest, 40,00, due
// later), by the earlier version before the first start or by this program
// after it. Settling the second asks only the order's question ("Este
// pagamento de R$ 60,00 passa o que esta O.S. ainda devia … o resto já foi
// lançado"), never naming the first: a twin settled in part no longer
// stands at the amount the question compares, yet it is the row the first
// start measured the second against (it stood at 60,00 before its
// settlement). Sound: the question of the second names the first as its
// twin, as it does when the first was settled in full.
TEST_F(EarlierAlikeQuestion, ATwinSettledInPartIsStillNamedWhenTheOtherIsSettled) {
    for (const bool byEarlierVersion : {true, false}) {
        SCOPED_TRACE(byEarlierVersion ? "the first settled in part by the earlier version"
                                      : "the first settled in part by this program");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const qint64 instalment = booklet(1);
        const QDate remainderDue = today.addDays(5);
        const qint64 first =
            settledInPart(instalment, 4000, partDay, Books::Book::Caixa, remainderDue);
        const qint64 second = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                         remainderDue, true);
        if (byEarlierVersion) {
            settledInPart(first, 2000, today.addDays(-20), Books::Book::Caixa,
                          today.addDays(15));
            ASSERT_NO_FATAL_FAILURE(firstStart());
        } else {
            ASSERT_NO_FATAL_FAILURE(firstStart());
            ASSERT_GT(settlePart(first, QStringLiteral("20,00")), 0);
            Forms::discardAll();
        }
        ASSERT_TRUE(paid("ContasReceber", first));

        settle(second);
        EXPECT_TRUE(op_->saw(QStringLiteral("igual ao resto %1")
                                 .arg(first, 4, 10, QLatin1Char('0'))
                                 .toUtf8()
                                 .constData()))
            << op_->said().toStdString();
    }
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, debit
// "… PARCELA 01", pending receivable "… Nº 0012-01"), the pending receivable
// written twice by the earlier version, and one of the two settled in full
// by it (100,00 into the cash book, "PAGAMENTO: …" crediting the account
// 100,00). The client owes nothing on the order: the account holds the
// debit and its credit. After the first start the operator marks the sale
// paid in O.S. Pendentes, or settles the open pending receivable in Contas
// a Receber, every question at its default: nothing comes into the books
// (right), but when the row settled was the copy (the second), its credit
// went with the copy and the sale's side credits the account 100,00 again:
// the account shows the client 100,00 in their favour that nobody paid.
// Sound: no money in the books and the client's account for the order at
// 0,00 (what the client owes, debits less credits), whichever row was
// settled and whichever side is recorded.
TEST_F(EarlierAlikeQuestion, ASaleWhosePendingCopyWasSettledCreditsTheAccountOnce) {
    for (const int shape : {0, 1, 2, 3}) {
        const bool copySettled = shape & 1;
        const bool viaReceivable = shape & 2;
        SCOPED_TRACE(copySettled ? "the copy (second row) settled" : "the first row settled");
        SCOPED_TRACE(viaReceivable ? "the open receivable settled" : "the sale marked");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const QDate due = today.addDays(2);
        const PlanRow row = creditRow(10000, closed, 1, due);
        const qint64 copy = receivable(pendingText(1), 10000, closed, due);
        ASSERT_NO_FATAL_FAILURE(
            settledByEarlierVersion(copySettled ? copy : row.pending, 10000, partDay));
        const auto owedOnAccount = [&] {
            return number(
                "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * "
                "100)), 0) FROM ContaFiado WHERE CodCliente = ?",
                {kClient});
        };
        ASSERT_EQ(owedOnAccount(), 0);
        ASSERT_NO_FATAL_FAILURE(firstStart());

        if (viaReceivable) {
            settle(copySettled ? row.pending : copy);
        } else {
            pressOnSale(row.sale);
            Forms::discardAll();
        }
        judge("recorded at the defaults", 0);
        EXPECT_EQ(owedOnAccount(), 0) << "boxes: " << op_->said().toStdString();
    }
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, debit
// "… PARCELA 01", pending receivable "… Nº 0012-01"). The earlier version
// settled the pending receivable in part, 40,00 (into the cash book, and
// "PAGAMENTO: O.S. PENDENTE …" crediting the account 40,00), then its
// remainder in full, 60,00 (into the cash book, and "PAGAMENTO: PAG.
// PARCIAL O.S.: 0012" crediting the account 60,00); the sale was left
// unmarked. The client owes nothing: the account holds the debit and its
// two credits. After the first start the operator marks the sale paid in
// O.S. Pendentes, every question at its default: nothing comes into the
// books (right), but the remainder's credit went with the remainder's own
// payment, and the marking credits the account 60,00 again: the client is
// shown 60,00 in their favour that nobody paid. Sound: no money in the
// books, and the client's account for the order at 0,00.
TEST_F(EarlierAlikeQuestion, MarkingASaleWhoseRemainderWasSettledCreditsTheAccountOnce) {
    const QDate due = today.addDays(2);
    const PlanRow row = creditRow(10000, closed, 1, due);
    const QString text = pendingText(1);
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(-25));
    book(Books::Book::ContaFiado, partDay, 4000, PostingTexts::accountPayment(text), kClient,
         Books::Direction::Out);
    ASSERT_NO_FATAL_FAILURE(settledByEarlierVersion(rest, 6000, today.addDays(-25)));
    const auto owedOnAccount = [&] {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    };
    ASSERT_EQ(owedOnAccount(), 0);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnSale(row.sale);
    Forms::discardAll();
    judge("the sale marked at the defaults", 0);
    EXPECT_EQ(owedOnAccount(), 0) << "boxes: " << op_->said().toStdString();
    EXPECT_TRUE(paid("Fiados", row.sale));
}

}  // namespace

// ==========================================================================
// Earlier orders with remainders written twice after their day was retyped,
// and raises typed over on earlier documents; built row by row as the earlier
// version wrote them, upgraded by the real first start, worked through the
// real windows with every question at its default, and judged by the books
// read back with plain SQL.
namespace {

class EarlierRetypedTwins : public EarlierOrderMoney {
  protected:
    void markOrUnmark(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }
};

// ---------------------------------------------------------------------------
// A custom plan of three rows of 51,00 (153,00), sold on the client's
// account. On one day the earlier version settled row 02 in part for 45,90
// into Banco 02 (its remainder of 5,10 then deleted: forgiven) and row 03 in
// part for 20,40 into Banco 01; row 03's remainder of 30,60 had its day
// retyped twelve days later in "Alterar" and was written twice (a save
// clicked twice); row 01 stayed open. The first start read the two rows of
// 30,60 as two real remainders, one for each settlement in part of that day,
// though row 02's left 5,10 and only row 03's can have left 30,60: the
// order's figure was 112,20, and settling everything at the defaults
// brought 112,20. Sound: what the documents leave owed, 51,00 and one
// remainder of 30,60 (81,60).
TEST_F(EarlierRetypedTwins, ARemainderWrittenTwiceAfterItsDayWasRetypedIsOne) {
    const PlanRow one = creditRow(5100, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(5100, closed, 2, today.addDays(35));
    const PlanRow three = creditRow(5100, closed, 3, today.addDays(65));
    const qint64 forgiven = settledInPart(two.pending, 4590, partDay, Books::Book::Banco2);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    const qint64 rest = settledInPart(three.pending, 2040, partDay, Books::Book::Banco1);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay.addDays(12)), rest}));
    const qint64 copy = add("ContasReceber",
                            {{"Data", PtBr::toDbDate(partDay.addDays(12))},
                             {"Descricao", PostingTexts::partialRemainder(kOrder)},
                             {"Valor", PtBr::fromCents(3060)},
                             {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                             {"Pago", 0},
                             {"CodOs", kOrder}});
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(one.pending);
    settle(rest);
    settle(copy);
    judge("the open rows settled", 8160);
    for (const qint64 sale : {two.sale, three.sale})
        if (!paid("Fiados", sale)) {
            pressOnSale(sale);
            Forms::discardAll();
        }
    judge("the sales marked after", 8160);
}

// ---------------------------------------------------------------------------
// A custom plan of two rows of 97,00 sold on the client's account; the
// earlier version settled row 01's pending receivable in part for 29,10
// into Banco 02, its remainder of 67,90 open, and row 02 open (164,90 owed).
// The operator marks sale 01 in O.S. Pendentes (67,90 comes in), un-marks it
// keeping the money in the cash book (the reversal declined: the receivable
// beside it reopens at 29,10), types that receivable over with interest
// (31,13: 2,03 owed more), marks sale 01 again (31,13 comes in: the sale as
// typed, 99,03, less its 67,90), settles the remainder and marks sale 02,
// every other question at its default. The sale's payment then held more
// than the sale's own 97,00, and the order's money counted what it held
// above that as posted again, covering no other document: marking sale 02
// brought 2,03 with no question. Sound: what the order owed with the raise,
// 166,93.
TEST_F(EarlierRetypedTwins, ARaiseOnAReceivableReopenedBesideItsSaleIsOwedOnce) {
    const PlanRow one = creditRow(9700, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(9700, closed, 2, today.addDays(35));
    const qint64 rest = settledInPart(one.pending, 2910, partDay, Books::Book::Banco2);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    markOrUnmark(one.sale);
    judge("sale 01 marked", 6790);
    op_->answer("estorno", MsgResult::No);
    markOrUnmark(one.sale);
    ASSERT_FALSE(paid("ContasReceber", one.pending)) << op_->said().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeOver(one.pending, "31,13"));
    markOrUnmark(one.sale);
    judge("sale 01 marked again", 9903);
    settle(rest);
    judge("the remainder settled", 16693);
    markOrUnmark(two.sale);
    judge("sale 02 marked", 16693);
}

// ---------------------------------------------------------------------------
// A booklet of three instalments of 69,00 (207,00), all open at the first
// start. The operator types 01 over to 89,00 (20,00 owed more: 227,00),
// settles it, reopens it keeping its money in the books (the reversal
// declined), settles it again answering Sim to "… Lançar novamente?" (89,00
// posted twice, by the operator's choice), then settles 02 and 03 with every
// question at its default. The money posted again is 01's alone: it pays for
// no other instalment, so 02 and 03 bring their 69,00 each (316,00 in all).
TEST_F(EarlierRetypedTwins, AnInstalmentRaisedAndPostedAgainPaysForNoOtherInstalment) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 207.0 WHERE Codigo = ?", {kOrder}));
    std::vector<qint64> rows;
    for (int i = 1; i <= 3; ++i)
        rows.push_back(receivable(PostingTexts::bookletInstalment(kOrder, i), 6900, closed,
                                  today.addDays(i)));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(typeOver(rows[0], "89,00"));
    settle(rows[0]);
    judge("01 settled as raised", 8900);
    op_->answer("estorno", MsgResult::No);
    pressOnReceivable(rows[0]);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", rows[0])) << op_->said().toStdString();
    op_->answer("já foi lançado no", MsgResult::Yes);
    settle(rows[0]);
    judge("01 posted again", 17800);
    settle(rows[1]);
    judge("02 settled", 24700);
    settle(rows[2]);
    judge("03 settled", 31600);
}

// ---------------------------------------------------------------------------
// A booklet of three instalments of 69,00 (207,00). The earlier version
// settled 01 in part for 62,10 into Banco 01 (its remainder of 6,90 then
// deleted: forgiven); 02 in part for 20,70 into the cash book and its
// remainder of 48,30 in part for 20,70 with no book ticked (27,60 left
// open); 03 in part for 27,60 into Banco 01, its remainder of 41,40 retyped
// onto 01's day and written twice. The first start read 01's settlement as
// the one that made one of the two rows of 41,40, though it left 6,90: the
// order's figure was 110,40, and settling every open row at the defaults
// brought 110,40. Sound: 27,60 and one remainder of 41,40 (69,00), which
// the first start reads since each remainder is matched with a settlement
// in part that can have left it.
TEST_F(EarlierRetypedTwins, ASettlementInPartLeavesOnlyARemainderOfWhatItLeft) {
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 207.0 WHERE Codigo = ?", {kOrder}));
    std::vector<qint64> rows;
    for (int i = 1; i <= 3; ++i)
        rows.push_back(receivable(PostingTexts::bookletInstalment(kOrder, i), 6900, closed,
                                  today.addDays(30 * i - 25)));
    const QDate day = partDay;
    const qint64 forgiven = settledInPart(rows[0], 6210, day.addDays(18), Books::Book::Banco1);
    ASSERT_TRUE(db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven}));
    const qint64 half = settledInPart(rows[1], 2070, day, Books::Book::Caixa);
    const qint64 open = settledInPart(half, 2070, day.addDays(3), std::nullopt);
    const qint64 rest = settledInPart(rows[2], 2760, day.addDays(17), Books::Book::Banco1);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(day.addDays(18)), rest}));
    const qint64 copy = add("ContasReceber",
                            {{"Data", PtBr::toDbDate(day.addDays(18))},
                             {"Descricao", PostingTexts::partialRemainder(kOrder)},
                             {"Valor", PtBr::fromCents(4140)},
                             {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                             {"Pago", 0},
                             {"CodOs", kOrder}});
    ASSERT_NO_FATAL_FAILURE(firstStart());

    for (const qint64 r : {open, rest, copy}) settle(r);
    judge("every open row settled", 6900);
}

}  // namespace
