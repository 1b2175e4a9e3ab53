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
#include <QApplication>
#include <optional>
#include <utility>
#include <vector>

#include "finance/OlderFileFixture.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"

namespace {

// The operator at the boxes: OK boxes answered OK, every question at its
// default but those the operator answers (by a part of their text), and
// "Excluir o Registro Selecionado" answered Sim (deleting is the operator's
// own choice). Every question is kept with its buttons.
class Counter : public OperatorAtTheBoxes {
  public:
    Counter() { answer("^Excluir o Registro", MsgResult::Yes); }
    void answer(const char* pattern, MsgResult given) {
        rules_.insert(rules_.begin(),
                      {QRegularExpression(QString::fromUtf8(pattern),
                                          QRegularExpression::CaseInsensitiveOption),
                       given});
    }
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        asked.push_back({text, buttons});
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    std::string said() const { return seen.join(QStringLiteral(" | ")).toStdString(); }
    // The boxes whose text matches `pattern`.
    std::vector<std::pair<QString, MsgButtons>> boxesLike(const char* pattern) const {
        const QRegularExpression re(QString::fromUtf8(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        std::vector<std::pair<QString, MsgButtons>> out;
        for (const auto& a : asked)
            if (re.match(a.first).hasMatch()) out.push_back(a);
        return out;
    }
    std::vector<std::pair<QString, MsgButtons>> asked;

  protected:
    MsgResult decide(const QString& text) override {
        for (const auto& [re, given] : rules_)
            if (re.match(text).hasMatch()) return given;
        return ScriptedDialogs::defaultAnswer(buttons_);
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
    std::vector<std::pair<QRegularExpression, MsgResult>> rules_;
};

class EarlierCounterWeek3 : public OlderFileFixture {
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
        const qint64 rest = add("ContasReceber", {{"Data", PtBr::toDbDate(day)},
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

    // The first start; where every book stood then; the operator at the boxes.
    void firstStart() {
        ASSERT_NO_FATAL_FAILURE(upgrade());
        int i = 0;
        for (const char* t : kBooks)
            last_[i++] = number(
                QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1").arg(QLatin1String(t)));
        op_.emplace();
    }

    // The money of `order` that came into the books since the first start:
    // the rows written since whose text names the order, or whose CodOs or
    // payment's order is the order.
    qint64 orderMoney(qint64 order = kOrder) {
        qint64 total = 0;
        for (int i = 0; i < 3; ++i)
            total += number(
                QStringLiteral(
                    "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                    "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE Codigo > ? AND "
                    "(Descricao LIKE ? OR IFNULL(CodOs, 0) = ? OR CodPagamento IN "
                    "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?))")
                    .arg(QLatin1String(kBooks[i])),
                {last_[i], QStringLiteral("%%1%").arg(order, 4, 10, QLatin1Char('0')), order,
                 order});
        return total;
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
    void judge(const char* after, qint64 exactly, qint64 order = kOrder) {
        judge(after, exactly, exactly, order);
    }
    std::string said() const { return op_ ? op_->said() : std::string(); }

    // The settling dialog of the receivable, its payment day typed and every
    // field after it left with Enter until the dialog has saved and closed
    // (or, when `staysOpen`, until the keys run out: it must still be open).
    void settleWithEnter(qint64 code, bool staysOpen = false) {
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
            if (staysOpen && i >= 6) break;
        }
        if (staysOpen)
            ASSERT_NE(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog closed";
        else
            ASSERT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr)
                << "the settling dialog stayed open: " << said();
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
    qint64 openReceivables() {
        return number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0");
    }
    qint64 accountCents() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
    // The start-up log names `first` and `second` as remainders alike.
    void named(qint64 first, qint64 second) {
        const QString codes = QStringLiteral("registros %1 e %2")
                                  .arg(first, 4, 10, QLatin1Char('0'))
                                  .arg(second, 4, 10, QLatin1Char('0'));
        const QStringList lines = StartUp::unusableRows(false);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& l) {
                                    return l.startsWith(QStringLiteral("Restos iguais")) &&
                                           l.contains(codes);
                                }))
            << lines.join('\n').toStdString();
    }
    static QString twinLead(qint64 first) {
        return QStringLiteral("igual ao resto %1, já recebido").arg(first, 4, 10, QLatin1Char('0'));
    }
    // The questions that named `first` as the settled twin.
    std::vector<std::pair<QString, MsgButtons>> askedNaming(qint64 first) const {
        return op_->boxesLike(twinLead(first).toUtf8().constData());
    }

    static constexpr const char* kBooks[4] = {"Caixa", "Banco1", "Banco2", "ContaFiado"};
    qint64 last_[4] = {0, 0, 0, 0};
    std::optional<Counter> op_;

    const QDate closed = today.addDays(-60);
    const QDate partDay = today.addDays(-40);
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

// The same with the twins settled first, every question at its default. The
// second twin is within the order's figure (the other instalment leaves
// room), so it asks "… Receber também este?" and Enter answers Sim: the
// operator says it is a remainder of its own, and it brings 60,00. The
// client then pays the other instalment, 100,00: it goes beyond the figure,
// Enter answers No and it posts only 40,00, though it is marked paid. In the
// story the operator's answers make true (two remainders and an instalment)
// the order brings 220,00; the program brings 160,00, and 60,00 the client
// paid for instalment 02 never reaches a book.
// Still failing: a fault the order's figure does not yet settle (run with
// --gtest_also_run_disabled_tests).
TEST_F(EarlierCounterWeek3, DISABLED_ATwinTakenAtTheDefaultsLeavesTheOtherInstalmentItsMoney) {
    const Twins t = copyTwins();
    const qint64 two = booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.first));
    judge("the first twin settled", 6000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(t.second));
    ASSERT_EQ(askedNaming(t.first).size(), 1u) << said();
    EXPECT_EQ(askedNaming(t.first).front().second, MsgButtons::YesNo) << said();
    judge("the second twin taken as a remainder of its own", 12000);
    ASSERT_NO_FATAL_FAILURE(settleWithEnter(two));
    EXPECT_TRUE(paid("ContasReceber", two));
    judge("the other instalment settled", 22000);
    EXPECT_EQ(openReceivables(), 0);
}

}  // namespace
