// An order of a data file of an earlier version is one unit of money.
//
// The stored rows of an earlier version cannot always say which document a
// book row paid (remainders alike, a remainder whose day was retyped, copies
// of rows, a cheque whose own row names no order). Whatever the windows do
// with the order's documents after the first start, the money they bring into
// the books for the order is judged as a whole: with every question answered
// at its default (Enter: No for "… Lançar novamente?" and for any question
// whose default is No; Yes for the offer to post a sale's or a cheque's
// money), what comes in once everything is settled is what the order's
// documents, as they stood at the first start, still left owed; a Yes to
// "… Lançar novamente?" may bring in more, never less. A sale marked paid
// credits the client's account no more than came in for it.
//
// Each story writes the earlier rows, runs the first start, acts through the
// real accounts and settling, pending-orders and cheques windows, and reads
// the books back with plain SQL: the money of the order is every book row
// written since the first start that names the order (by its text, its CodOs
// or its payment's order), in cents.
#include "finance/OlderFileFixture.h"

namespace {

enum class Again { No, Yes };  // the answer to "… Lançar novamente?"

// The operator at the boxes: every box's text kept; OK boxes answered OK;
// "… Lançar novamente?" as the story says; the reversal of a reopened
// payment as the story says (its default when the story says nothing);
// every other question at its default (No where the box's default is No,
// else Yes, which takes the offers to post).
class Operator : public OperatorAtTheBoxes {
  public:
    Operator(Again again, std::optional<MsgResult> reversal)
        : again_(again), reversal_(reversal) {}

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    QString said() const { return seen.join(QStringLiteral(" | ")); }

  protected:
    MsgResult decide(const QString& text) override {
        if (text.contains(QStringLiteral("novamente")))
            return again_ == Again::Yes ? MsgResult::Yes : MsgResult::No;
        if (text.contains(QStringLiteral("estorno")) && reversal_) return *reversal_;
        return buttons_ == MsgButtons::YesNoDefaultNo ? MsgResult::No : MsgResult::Yes;
    }

  private:
    Again again_;
    std::optional<MsgResult> reversal_;
    MsgButtons buttons_ = MsgButtons::OK;
};

class EarlierOrderUnit : public OlderFileFixture {
  protected:
    // ---- the first start ----

    // The earlier file upgraded; the last row of each book noted.
    void firstStart() {
        ASSERT_NO_FATAL_FAILURE(upgrade());
        for (int i = 0; i < 3; ++i)
            lastBefore_[i] = number(
                QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1").arg(QLatin1String(kBooks[i])));
    }

    // ---- the windows, each closed after its action ----

    // The operator who answers the boxes from now on.
    Operator& at(Again again, std::optional<MsgResult> reversal = std::nullopt) {
        op_.emplace(again, reversal);
        return *op_;
    }
    // Contas a Receber: "P" and the settling dialog saved as it opens (paid
    // today in full, into the book it ticks).
    void settle(qint64 receivable) {
        OlderFileFixture::settleFull(receivable, today);
        Forms::discardAll();
    }
    // Contas a Receber: "P" on a paid receivable, reopened.
    void reopen(qint64 receivable) {
        pressOnReceivable(receivable);
        Forms::discardAll();
    }
    // O.S. Pendentes: "P" on the sale, marked paid or unpaid again.
    void toggleSale(qint64 sale) {
        pressOnSale(sale);
        Forms::discardAll();
    }
    // Relação de Cheques: "P" on the cheque, cleared or un-cleared.
    void toggleCheque(qint64 cheque) {
        pressOnCheque(cheque);
        Forms::discardAll();
    }

    // ---- the figures, read with plain SQL ----

    // The money of the order that came into the books since the first start:
    // the rows written since whose text names the order ("0012"), or whose
    // CodOs or whose payment's order is the order.
    qint64 orderMoney() {
        qint64 total = 0;
        for (int i = 0; i < 3; ++i)
            total += number(
                QStringLiteral(
                    "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                    "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE Codigo > ? AND "
                    "(Descricao LIKE ? OR IFNULL(CodOs, 0) = ? OR CodPagamento IN "
                    "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?))")
                    .arg(QLatin1String(kBooks[i])),
                {lastBefore_[i], QStringLiteral("%0012%"), kOrder, kOrder});
        return total;
    }
    // Every book row's money written since the first start.
    qint64 allMoney() {
        qint64 total = 0;
        for (int i = 0; i < 3; ++i)
            total += number(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                           "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE "
                                           "Codigo > ?")
                                .arg(QLatin1String(kBooks[i])),
                            {lastBefore_[i]});
        return total;
    }
    // What the client owes on their account (its debits less its credits).
    qint64 accountBalance() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }

    // ---- the judgement ----

    // After an action: the money is the sound figure with every question at
    // its default, never below it with a Yes to "… Lançar novamente?"; and
    // no box said that no document explains money of the order.
    void judge(const char* after, qint64 money, qint64 sound, Again again) {
        SCOPED_TRACE(after);
        const std::string why = "boxes: " + (op_ ? op_->said().toStdString() : std::string()) +
                                "\nrows:\n" + rowsDump().toStdString();
        if (again == Again::No) {
            EXPECT_EQ(money, sound) << why;
        } else {
            EXPECT_GE(money, sound) << why;
        }
        if (op_) {
            EXPECT_FALSE(op_->saw("nenhum documento explica")) << why;
        }
    }
    void judge(const char* after, qint64 sound, Again again) {
        judge(after, orderMoney(), sound, again);
    }

    static constexpr const char* kBooks[3] = {"Caixa", "Banco1", "Banco2"};
    qint64 lastBefore_[3] = {0, 0, 0};
    std::optional<Operator> op_;

    const QDate closed = today.addDays(-60);
    const QDate partDay = today.addDays(-40);
    const QDate laterDay = today.addDays(-20);
};

const char* againName(Again a) { return a == Again::No ? "AtDefaults" : "YesToAgain"; }

// ---------------------------------------------------------------------------
// Three booklet instalments of 100,00. The earlier version settled the first
// in part (40,00) and then its remainder in full (60,00 into the cash book):
// the first instalment is whole, the order still owes 200,00. Or the first's
// part was taken with no book ticked; or the first and second were settled in
// part (40,00 each) on one day into the cash book and Banco 01 and one
// remainder was settled in full: the order owes the other remainder and the
// third instalment, 160,00. Settling the third instalment brings its 100,00
// in; settling the rest brings the order's whole figure.

enum class BookletShape { PartIntoCash, PartWithNoBook, TwoPartsIntoTwoBooks };
struct BookletCase {
    BookletShape shape;
    Again again;
};
std::string bookletName(const ::testing::TestParamInfo<BookletCase>& i) {
    const char* shape[] = {"PartIntoCash", "PartWithNoBook", "TwoPartsIntoTwoBooks"};
    return std::string(shape[static_cast<int>(i.param.shape)]) + "_" + againName(i.param.again);
}
void PrintTo(const BookletCase& c, std::ostream* os) { *os << bookletName({c, 0}); }

class EarlierBookletRemainder : public EarlierOrderUnit,
                                public ::testing::WithParamInterface<BookletCase> {};

TEST_P(EarlierBookletRemainder, TheOrdersFigureIsBroughtInWhateverTheRemainderStoodFor) {
    const BookletCase& c = GetParam();
    qint64 instalment[4] = {0, 0, 0, 0};
    for (int n = 1; n <= 3; ++n)
        instalment[n] = receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                                   today.addDays(10 * (n - 2)), true);
    qint64 open = instalment[2];  // what is left to settle after the third
    qint64 owed = 20000;
    switch (c.shape) {
        case BookletShape::PartIntoCash:
        case BookletShape::PartWithNoBook: {
            const auto into = c.shape == BookletShape::PartIntoCash
                                  ? std::optional<Books::Book>(Books::Book::Caixa)
                                  : std::nullopt;
            const qint64 rest = settledInPart(instalment[1], 4000, partDay, into);
            settledByEarlierVersion(rest, 6000, laterDay);
            break;
        }
        case BookletShape::TwoPartsIntoTwoBooks: {
            const qint64 first = settledInPart(instalment[1], 4000, partDay, Books::Book::Caixa);
            open = settledInPart(instalment[2], 4000, partDay, Books::Book::Banco1);
            settledByEarlierVersion(first, 6000, laterDay);
            owed = 16000;
            break;
        }
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    at(c.again);

    settle(instalment[3]);
    judge("the third instalment settled", 10000, c.again);
    settle(open);
    judge("the order settled", owed, c.again);
    if (c.again == Again::Yes) {
        // Settled again with its money left in the books: asked, and taken.
        at(c.again, MsgResult::No);
        reopen(open);
        settle(open);
        judge("a settlement reopened and settled again", owed, c.again);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierBookletRemainder,
    ::testing::Values(BookletCase{BookletShape::PartIntoCash, Again::No},
                      BookletCase{BookletShape::PartWithNoBook, Again::No},
                      BookletCase{BookletShape::TwoPartsIntoTwoBooks, Again::No},
                      BookletCase{BookletShape::PartWithNoBook, Again::Yes}),
    bookletName);

// ---------------------------------------------------------------------------
// Two instalments of a custom plan sold on the client's account, each
// settled in part on one day: the first into a book, the second with no book
// ticked and its remainder typed down by hand. The order owes the two
// remainders. "P" on the first sale in O.S. Pendentes (the client pays the
// first instalment's rest) brings that rest in; settling the second
// remainder brings it in; what follows (the first remainder, the second
// sale) brings nothing more, asked at its default.

struct ApartCase {
    const char* name;
    qint64 each;      // each instalment
    qint64 part;      // each part settled
    Books::Book into; // the first part's book
    qint64 typed;     // the second remainder typed down to
    Again again;
};
void PrintTo(const ApartCase& c, std::ostream* os) { *os << c.name; }

class EarlierSaleBesideRemainder : public EarlierOrderUnit,
                                   public ::testing::WithParamInterface<ApartCase> {};

TEST_P(EarlierSaleBesideRemainder, MarkingTheSaleBringsInItsRest) {
    const ApartCase& c = GetParam();
    const PlanRow first = creditRow(c.each, closed, 1);
    const PlanRow second = creditRow(c.each, closed, 2);
    const qint64 firstRest = settledInPart(first.pending, c.part, partDay, c.into);
    const qint64 secondRest = settledInPart(second.pending, c.part, partDay, std::nullopt);
    typedOver(secondRest, c.typed);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    at(c.again);

    const qint64 firstOwed = c.each - c.part;
    toggleSale(first.sale);
    judge("the first sale marked", firstOwed, c.again);
    EXPECT_TRUE(paid("Fiados", first.sale));
    settle(secondRest);
    judge("the second remainder settled", firstOwed + c.typed, c.again);
    settle(firstRest);
    judge("the first remainder settled", firstOwed + c.typed, c.again);
    toggleSale(second.sale);
    judge("the second sale marked", firstOwed + c.typed, c.again);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierSaleBesideRemainder,
    ::testing::Values(
        ApartCase{"FirstIntoCash", 10000, 2500, Books::Book::Caixa, 7000, Again::No},
        ApartCase{"FirstIntoBanco02", 16000, 4000, Books::Book::Banco2, 11000, Again::No},
        ApartCase{"FirstIntoCash_YesToAgain", 10000, 2500, Books::Book::Caixa, 7000, Again::Yes},
        ApartCase{"FirstIntoBanco02_YesToAgain", 16000, 4000, Books::Book::Banco2, 11000,
                  Again::Yes}),
    [](const ::testing::TestParamInfo<ApartCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// Cheques of the order whose receivables the earlier version settled in
// part, with remainders standing apart from them. Clearing the cheques and
// settling the remainders brings in what the order still owed, once.
//
// - Two instalment cheques of 100,00: each receivable settled in part on one
//   day (50,00 into the cash book, 30,00 into Banco 01), each remainder
//   settled in part again for 25,00 later: the order owes 25,00 + 45,00.
// - A post-dated cheque of 120,00 settled in part for 30,00: its 90,00
//   remainder had its day retyped in "Alterar", or was written twice: the
//   order owes 90,00.
// - A post-dated cheque of 60,00 whose receivable names it by its code while
//   the cheque's own row names no order, or another one, settled in part for
//   30,00: 30,00 owed (and the file holds no other money, so every book row
//   is this order's).

enum class ChequeShape { TwoInstalments, DayRetyped, RemainderTwice, NoOrder, AnotherOrder };
enum class ChequeOrder { ClearFirst, RemaindersFirst };
struct ChequeCase {
    const char* name;
    ChequeShape shape;
    ChequeOrder order;
    Again again;
};
void PrintTo(const ChequeCase& c, std::ostream* os) { *os << c.name; }

class EarlierChequeRemainders : public EarlierOrderUnit,
                                public ::testing::WithParamInterface<ChequeCase> {
  protected:
    qint64 cheque(qint64 cents, qint64 order, const QString& number) {
        return add("Cheques", {{"CodOs", order},
                               {"Data", PtBr::toDbDate(closed)},
                               {"Banco", "BRADESCO"},
                               {"Numero", number},
                               {"Valor", PtBr::fromCents(cents)},
                               {"Vencimento", PtBr::toDbDate(today.addDays(-5))},
                               {"Pago", 0}});
    }
};

TEST_P(EarlierChequeRemainders, ClearingAndSettlingBringInTheOrdersFigureOnce) {
    const ChequeCase& c = GetParam();
    std::vector<qint64> cheques, remainders;
    qint64 owed = 0;
    bool wholeFile = false;
    switch (c.shape) {
        case ChequeShape::TwoInstalments: {
            const qint64 parts[2] = {5000, 3000};
            const Books::Book books[2] = {Books::Book::Caixa, Books::Book::Banco1};
            for (int n = 1; n <= 2; ++n) {
                const qint64 ch = cheque(10000, kOrder, QString::number(100 + n));
                cheques.push_back(ch);
                const qint64 r = receivable(PostingTexts::instalmentCheque(ch, kOrder, n), 10000,
                                            closed, closed.addDays(30 * n), true);
                remainders.push_back(settledInPart(r, parts[n - 1], partDay, books[n - 1]));
            }
            for (qint64& rest : remainders)
                rest = settledInPart(rest, 2500, laterDay, Books::Book::Caixa);
            owed = 2500 + 4500;
            break;
        }
        case ChequeShape::DayRetyped:
        case ChequeShape::RemainderTwice: {
            const qint64 ch = cheque(12000, kOrder, QStringLiteral("201"));
            cheques.push_back(ch);
            const qint64 r = receivable(PostingTexts::postDatedCheque(ch, kOrder), 12000, closed,
                                        today.addDays(-5), true);
            const qint64 rest = settledInPart(r, 3000, partDay, Books::Book::Caixa);
            remainders.push_back(rest);
            if (c.shape == ChequeShape::DayRetyped) {
                ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                                      {PtBr::toDbDate(partDay.addDays(6)), rest}));
            } else {
                ASSERT_TRUE(db().exec(
                    "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) "
                    "SELECT Data, Descricao, Valor, Vencimento, Pago, CodOs FROM ContasReceber "
                    "WHERE Codigo = ?",
                    {rest}));
                remainders.push_back(number("SELECT MAX(Codigo) FROM ContasReceber"));
            }
            owed = 9000;
            break;
        }
        case ChequeShape::NoOrder:
        case ChequeShape::AnotherOrder: {
            const qint64 other = 77;
            if (c.shape == ChequeShape::AnotherOrder) clientWithClosedOrder(kClient + 1, other);
            const qint64 ch =
                cheque(6000, c.shape == ChequeShape::NoOrder ? 0 : other, QStringLiteral("301"));
            cheques.push_back(ch);
            const qint64 r = receivable(PostingTexts::postDatedCheque(ch, kOrder), 6000, closed,
                                        today.addDays(-5), true);
            remainders.push_back(settledInPart(r, 3000, partDay, Books::Book::Caixa));
            owed = 3000;
            wholeFile = true;
            break;
        }
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    at(c.again);

    const auto clear = [&] {
        for (const qint64 ch : cheques) toggleCheque(ch);
    };
    const auto settleRemainders = [&] {
        for (const qint64 rest : remainders) settle(rest);
    };
    if (c.order == ChequeOrder::ClearFirst) {
        clear();
        settleRemainders();
    } else {
        settleRemainders();
        clear();
    }
    for (const qint64 ch : cheques)
        EXPECT_NE(number("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {ch}), 0)
            << "cheque " << ch << " was not cleared";
    if (wholeFile)
        judge("the cheques cleared and the remainders settled", allMoney(), owed, c.again);
    else
        judge("the cheques cleared and the remainders settled", owed, c.again);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierChequeRemainders,
    ::testing::Values(
        ChequeCase{"TwoInstalments", ChequeShape::TwoInstalments, ChequeOrder::ClearFirst,
                   Again::No},
        ChequeCase{"TwoInstalmentsRemaindersFirst", ChequeShape::TwoInstalments,
                   ChequeOrder::RemaindersFirst, Again::No},
        ChequeCase{"DayRetyped", ChequeShape::DayRetyped, ChequeOrder::ClearFirst, Again::No},
        ChequeCase{"RemainderTwice", ChequeShape::RemainderTwice, ChequeOrder::ClearFirst,
                   Again::No},
        ChequeCase{"ChequeNamesNoOrder", ChequeShape::NoOrder, ChequeOrder::ClearFirst,
                   Again::No},
        ChequeCase{"ChequeNamesAnotherOrder", ChequeShape::AnotherOrder, ChequeOrder::ClearFirst,
                   Again::No},
        ChequeCase{"TwoInstalments_YesToAgain", ChequeShape::TwoInstalments,
                   ChequeOrder::ClearFirst, Again::Yes}),
    [](const ::testing::TestParamInfo<ChequeCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// An order of 65,00: 20,00 paid in cash at its closing and an instalment of
// 50,00 on the client's account whose receivable was typed down to 45,00 and
// settled by the earlier version (45,00 into the cash book), its sale marked
// paid. The 5,00 were forgiven: the order owes nothing. Its payment reopened
// (the sale un-marked, or the receivable reopened), with the reversal taken
// or declined, and recorded again (the sale marked, or the receivable
// settled): the order's books end at 65,00, what the reversal took out
// brought back and no more.

enum class Undo { UnmarkSale, ReopenReceivable };
enum class Redo { MarkSale, SettleReceivable };
struct WriteOffCase {
    Undo undo;
    MsgResult reversal;
    Redo redo;
    Again again;
};
std::string writeOffName(const ::testing::TestParamInfo<WriteOffCase>& i) {
    const WriteOffCase& c = i.param;
    return std::string(c.undo == Undo::UnmarkSale ? "Unmarked" : "Reopened") +
           (c.reversal == MsgResult::Yes ? "Reversed" : "Kept") +
           (c.redo == Redo::MarkSale ? "Marked" : "Settled") + "_" + againName(c.again);
}
void PrintTo(const WriteOffCase& c, std::ostream* os) { *os << writeOffName({c, 0}); }

class EarlierWriteOffReopened : public EarlierOrderUnit,
                                public ::testing::WithParamInterface<WriteOffCase> {};

TEST_P(EarlierWriteOffReopened, TheForgivenPartIsNotChargedAgain) {
    const WriteOffCase& c = GetParam();
    book(Books::Book::Caixa, closed, 2000, PostingTexts::customCash(kOrder, 1));
    const PlanRow row = creditRow(5000, closed, 2);
    typedOver(row.pending, 4500);
    settledByEarlierVersion(row.pending, 4500, partDay);
    markedByEarlierVersion(row.sale, 5000, partDay, false);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(booksCents(), 6500);
    at(c.again, c.reversal);

    if (c.undo == Undo::UnmarkSale)
        toggleSale(row.sale);
    else
        reopen(row.pending);
    ASSERT_FALSE(paid("Fiados", row.sale)) << op_->said().toStdString();
    ASSERT_FALSE(paid("ContasReceber", row.pending)) << op_->said().toStdString();

    if (c.redo == Redo::MarkSale)
        toggleSale(row.sale);
    else
        settle(row.pending);
    EXPECT_TRUE(paid("Fiados", row.sale));
    EXPECT_TRUE(paid("ContasReceber", row.pending));
    judge("the payment reopened and recorded again", 0, c.again);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierWriteOffReopened,
    ::testing::Values(
        WriteOffCase{Undo::UnmarkSale, MsgResult::Yes, Redo::MarkSale, Again::No},
        WriteOffCase{Undo::UnmarkSale, MsgResult::Yes, Redo::SettleReceivable, Again::No},
        WriteOffCase{Undo::UnmarkSale, MsgResult::No, Redo::MarkSale, Again::No},
        WriteOffCase{Undo::UnmarkSale, MsgResult::No, Redo::SettleReceivable, Again::No},
        WriteOffCase{Undo::ReopenReceivable, MsgResult::Yes, Redo::MarkSale, Again::No},
        WriteOffCase{Undo::ReopenReceivable, MsgResult::Yes, Redo::SettleReceivable, Again::No},
        WriteOffCase{Undo::ReopenReceivable, MsgResult::No, Redo::MarkSale, Again::No},
        WriteOffCase{Undo::ReopenReceivable, MsgResult::No, Redo::SettleReceivable, Again::No},
        WriteOffCase{Undo::ReopenReceivable, MsgResult::No, Redo::SettleReceivable, Again::Yes}),
    writeOffName);

// ---------------------------------------------------------------------------
// A custom plan's instalment of 100,00 on the client's account whose pending
// receivable ("O.S. PENDENTE: … Nº 0012-01") the earlier version wrote a
// second time, with no sale of its own. Whatever of the instalment was paid
// before (nothing, its sale marked with its money in the cash book, its
// first receivable settled), settling both copies and marking the sale
// brings the instalment in once.

enum class CopyBefore { Nothing, SaleMarked, FirstSettled };
struct CopyCase {
    CopyBefore before;
    Again again;
};
std::string copyName(const ::testing::TestParamInfo<CopyCase>& i) {
    const char* before[] = {"NothingPaid", "SaleMarked", "FirstSettled"};
    return std::string(before[static_cast<int>(i.param.before)]) + "_" + againName(i.param.again);
}
void PrintTo(const CopyCase& c, std::ostream* os) { *os << copyName({c, 0}); }

class EarlierPendingCopy : public EarlierOrderUnit,
                           public ::testing::WithParamInterface<CopyCase> {};

TEST_P(EarlierPendingCopy, TheInstalmentComesInOnce) {
    const CopyCase& c = GetParam();
    const QDate due = today.addDays(5);
    const PlanRow row = creditRow(10000, closed, 1, due);
    const qint64 copy = receivable(pendingText(1), 10000, closed, due);
    qint64 owed = 10000;
    if (c.before == CopyBefore::SaleMarked) {
        markedByEarlierVersion(row.sale, 10000, partDay);
        owed = 0;
    } else if (c.before == CopyBefore::FirstSettled) {
        settledByEarlierVersion(row.pending, 10000, partDay);
        owed = 0;
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    at(c.again);

    if (!paid("ContasReceber", row.pending)) {
        settle(row.pending);
        judge("the first receivable settled", owed, c.again);
    }
    settle(copy);
    judge("its copy settled", owed, c.again);
    EXPECT_TRUE(paid("ContasReceber", copy));
    if (!paid("Fiados", row.sale)) {
        toggleSale(row.sale);
        judge("the sale marked", owed, c.again);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierPendingCopy,
                         ::testing::Values(CopyCase{CopyBefore::Nothing, Again::No},
                                           CopyCase{CopyBefore::SaleMarked, Again::No},
                                           CopyCase{CopyBefore::FirstSettled, Again::No},
                                           CopyCase{CopyBefore::Nothing, Again::Yes}),
                         copyName);

// ---------------------------------------------------------------------------
// A sale of 0,00 of the order beside the account's debit of 130,00 for it
// (the order closed on the client's account). Marking the sale in O.S.
// Pendentes credits the client's account no more than came into the books
// for the order: what the client owes and what came in still make 130,00.
// Marked once, or marked, un-marked and marked again.

struct ZeroSaleCase {
    const char* name;
    bool again;  // un-marked and marked again
    Again yes;
};
void PrintTo(const ZeroSaleCase& c, std::ostream* os) { *os << c.name; }

class EarlierZeroSale : public EarlierOrderUnit,
                        public ::testing::WithParamInterface<ZeroSaleCase> {};

TEST_P(EarlierZeroSale, TheAccountIsCreditedNoMoreThanCameIn) {
    const ZeroSaleCase& c = GetParam();
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 130 WHERE Codigo = ?", {kOrder}));
    const qint64 zero = sale(0, closed, today.addDays(5));
    book(Books::Book::ContaFiado, closed, 13000, PostingTexts::accountDebit(kOrder), kClient);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(accountBalance(), 13000);
    at(c.yes);

    toggleSale(zero);
    if (c.again) {
        toggleSale(zero);
        toggleSale(zero);
    }
    EXPECT_TRUE(paid("Fiados", zero)) << op_->said().toStdString();
    judge("the sale marked: what the client owes and what came in", accountBalance() + orderMoney(),
          13000, c.yes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierZeroSale,
    ::testing::Values(ZeroSaleCase{"MarkedOnce", false, Again::No},
                      ZeroSaleCase{"MarkedAgain", true, Again::No},
                      ZeroSaleCase{"MarkedAgain_YesToAgain", true, Again::Yes}),
    [](const ::testing::TestParamInfo<ZeroSaleCase>& i) { return std::string(i.param.name); });

}  // namespace
