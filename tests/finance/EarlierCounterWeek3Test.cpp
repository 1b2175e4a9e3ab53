// A third week at the counter on a data file of an earlier version, worked
// as a new operator works, on remainders the stored rows cannot tell apart:
// two "PAG. PARCIAL O.S." rows of one order alike in day, due date and
// amount, either one remainder written twice (a save clicked twice) or two
// real ones. They are settled in either order, one of them in part, one
// reopened, one deleted, in two orders, beside a cheque, a sale and another
// instalment, in a file linked by the release before. After each action
// every book and the documents are read back with plain SQL and the order's
// money is judged as a whole: at the defaults it never exceeds, and when
// everything is settled it equals, what the story makes true given the
// operator's answers; with "Lançar novamente?" answered Sim it never ends
// below what the order's documents left owed; nothing is half written.
#include <optional>
#include <utility>
#include <vector>

#include "finance/EarlierCounterFixture.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"

namespace {

class EarlierCounterWeek3 : public EarlierCounter {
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

class WrittenTwiceAlone : public EarlierCounterWeek3,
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

TEST_F(EarlierCounterWeek3, RealRemaindersAlikeBringBothAtTheDefaults) {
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

TEST_F(EarlierCounterWeek3, RealRemaindersAlikeAnsweredNaoWriteNothing) {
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

class WrittenTwiceBesideAnInstalment : public EarlierCounterWeek3,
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
TEST_F(EarlierCounterWeek3, ATwinReadAsWrittenTwiceAsksWithNaoTheDefaultAndItsSimIsOwed) {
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

class TwinSettledInPart : public EarlierCounterWeek3,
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
TEST_F(EarlierCounterWeek3, ASecondTwinSettledInPartBringsTheRest) {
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
TEST_F(EarlierCounterWeek3, TheTwinQuestionOfAPartNamesTheRemaindersAmount) {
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

class TwinReopened : public EarlierCounterWeek3, public ::testing::WithParamInterface<StoryCase> {};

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

TEST_F(EarlierCounterWeek3, RemaindersThisProgramWroteAlikeBringTheirMoney) {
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
TEST_F(EarlierCounterWeek3, RemaindersThisProgramWroteAreNeitherNamedNorAsked) {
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

class TwinDeleted : public EarlierCounterWeek3, public ::testing::WithParamInterface<DeleteCase> {};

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

TEST_F(EarlierCounterWeek3, TwinsInTwoOrdersAreAskedEachInItsOrder) {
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

class TwinsOnACheque : public EarlierCounterWeek3, public ::testing::WithParamInterface<bool> {};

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
TEST_F(EarlierCounterWeek3, AChequesListLeftOpenWhileTheTwinsAreSettledBringsNothingMore) {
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

TEST_F(EarlierCounterWeek3, TwinsBesideASaleMarkedBringWhatWasOwed) {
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

class TwinsOfTheReleaseBefore : public EarlierCounterWeek3 {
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

TEST_F(TwinsOfTheReleaseBefore, BothLeftApartAreNamedAndAsked) { story(false); }

// With the first remainder in the payment the release before gave the row
// it came from, the two rows were not named at the start, and the copy was
// settled with no question: 120,00 came in for the 60,00 owed once, the
// operator never asked (the twin was looked for only among rows that were
// the first of an earlier payment). Sound, and so now: named, asked naming
// the first, and with Não 60,00.
TEST_F(TwinsOfTheReleaseBefore, OneJoinedToItsRowsPaymentIsNamedAndAsked) { story(true); }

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
const ReclosingCase kReclosingCases[] = {{Change::Unchanged, "Unchanged", "0,00", 6000},
                                         {Change::ItemAdded, "ItemAdded", "20,00", 8000}};
class TwinsReclosing : public EarlierCounterWeek3 {
  protected:
    // The order of 100,00: a vehicle, two typed lines of 50,00.
    void SetUp() override {
        EarlierCounterWeek3::SetUp();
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

// With the line of 50,00 taken off, the reclosing lowers the first twin from
// 60,00 to 10,00 and leaves the copy at 60,00. The order charges 50,00 of
// which 40,00 were paid: 10,00 in all. (The order's figure once stayed at
// 60,00, so the copy, no longer alike, still posted 50,00 at Enter.)
TEST_F(TwinsReclosing, ALineTakenOffLowersWhatTheCopyCanBring) {
    story({Change::ItemTakenOff, "ItemTakenOff", "0,00", 1000});
}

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
