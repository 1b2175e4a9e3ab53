// Earlier orders cut down from the older-files walk's settling dialogs left
// filled while another window acted on a document of the same order, then
// saved. Built row by row as the earlier version wrote them, upgraded by the
// real first start, worked through the real windows with every other
// question at its default, and judged as a whole: what came into the books
// for the order since the first start, read back with plain SQL, against
// what its documents left owed.
#include <ostream>

#include "finance/EarlierOrderMoney.h"

namespace {

class OlderWalkStale : public EarlierOrderMoney {
  protected:
    // An instalment cheque with its receivable, and at times the receivable
    // written twice (a second click on the earlier version's save): every
    // field alike, both naming the cheque by its code.
    struct Instalment {
        ChequeRow row;
        qint64 copy = 0;
    };
    Instalment chequeOf(int n, bool twice = false) {
        Instalment out;
        out.row = chequeWithItsReceivable(10000, n, closed, today.addDays(n));
        if (twice) {
            EXPECT_TRUE(db().exec(
                "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) "
                "SELECT Data, Descricao, Valor, Vencimento, 0, CodOs FROM ContasReceber WHERE "
                "Codigo = ?",
                {out.row.receivable}));
            out.copy = number("SELECT MAX(Codigo) FROM ContasReceber");
        }
        return out;
    }
    // The settling dialog of the receivable filled: in full, or in part for
    // `part` (the rest due in thirty days), paid on `day`, into `into` (none:
    // no book ticked). Left on screen, not saved.
    frmMoviContasPRBaixa* filled(qint64 receivable, std::optional<qint64> part,
                                 std::optional<Books::Book> into, const QDate& day) {
        frmMoviContasPRBaixa* d = openSettling(receivable);
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        if (part) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            type(d, "txtDataPagto", PtBr::date(day));
            type(d, "txtValor", PtBr::formatUnits(*part, 2));
            type(d, "txtNovaData", PtBr::date(day.addDays(30)));
        } else {
            type(d, "txtVencimento", PtBr::date(day));
        }
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(into.has_value());
        const char* option = !into || *into == Books::Book::Caixa ? "optCaixa"
                             : *into == Books::Book::Banco1       ? "optBanco1"
                                                                  : "optBanco2";
        ctl<QRadioButton>(d, option)->setChecked(true);
        return d;
    }
    void saved(frmMoviContasPRBaixa* d) {
        ASSERT_NE(d, nullptr);
        click(d, "btnSalvar");
        Forms::discardAll();
    }
    void settled(qint64 receivable, std::optional<qint64> part, std::optional<Books::Book> into,
                 const QDate& day) {
        saved(filled(receivable, part, into, day));
    }
    // "P" on a settled receivable in Contas a Receber: reopened with the
    // rest of its payment, its money left in the books or reversed.
    void reopened(qint64 receivable, bool reversed) {
        op_->answer("estorno", reversed ? MsgResult::Yes : MsgResult::No);
        pressOnReceivable(receivable);
        op_->answer("", MsgResult::No);
        EXPECT_FALSE(paid("ContasReceber", receivable)) << op_->said().toStdString();
    }
};

// ---------------------------------------------------------------------------
// Seed 106025 of the older-files walk, cut down. Four instalment cheques of
// 100,00 with their receivables; the fourth's receivable written twice. The
// earlier version settled the third's receivable in part for 30,00 into the
// cash book and its remainder of 70,00 in part for 30,00 with no book ticked,
// leaving 40,00: the order owes 100,00 + 100,00 + 40,00 + 100,00 = 340,00.
// The remainder is settled with no book, the first cheque cleared (100,00),
// the fourth's receivable settled in part for 81,13 into Banco 01 and its
// copy in full into the cash book (100,00: within what the order owes). The
// settling of the second's receivable is filled (into Banco 01), the copy is
// reopened with the part beside it, its money left in the books, and the
// dialog saved: the order still lacks 58,87 of its figure, which is what it
// brings, asking "… Lançar novamente?" (No) of the rest. It brought its
// 100,00 without a question (381,13 for 340,00): the reckoning of the order
// read what the cheque's payment held above the cheque, once its two
// receivables were open again, as money posted again, covering no other
// document, though each had brought its own part within the figure.
TEST_F(OlderWalkStale, AReopenedCopyOfAChequesReceivableLeavesItsMoneyTheOrders) {
    const Instalment one = chequeOf(1), two = chequeOf(2), three = chequeOf(3),
                     four = chequeOf(4, true);
    const qint64 rest = settledInPart(three.row.receivable, 3000, partDay, Books::Book::Caixa);
    const qint64 left = settledInPart(rest, 3000, partDay.addDays(10), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settled(left, std::nullopt, std::nullopt, today.addDays(-20));
    pressOnCheque(one.row.cheque);
    Forms::discardAll();
    judge("the first cheque cleared", 10000);
    settled(four.row.receivable, 8113, Books::Book::Banco1, today.addDays(-15));
    settled(four.copy, std::nullopt, Books::Book::Caixa, today.addDays(-10));
    judge("the fourth's receivable and its copy settled", 28113);

    frmMoviContasPRBaixa* d = filled(two.row.receivable, std::nullopt, Books::Book::Banco1,
                                     today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(reopened(four.copy, false));
    ASSERT_FALSE(paid("ContasReceber", four.row.receivable)) << op_->said().toStdString();
    judge("the copy reopened", 28113);
    op_->seen.clear();
    ASSERT_NO_FATAL_FAILURE(saved(d));
    judge("the second's receivable settled", 34000);
    EXPECT_TRUE(op_->saw("novamente")) << op_->said().toStdString();
    EXPECT_TRUE(paid("ContasReceber", two.row.receivable)) << op_->said().toStdString();
}

// ---------------------------------------------------------------------------
// The same on two instalment cheques of 100,00, the first's receivable
// written twice (200,00 owed): the first's receivable settled in part for
// 81,13 into Banco 01 and its copy in full into the cash book (181,13), one
// of the two reopened (the other with it), its money left in the books or
// reversed, and the second's receivable settled in full into Banco 01, its
// dialog filled before the reopening or after. Left in the books, the
// order lacks 18,87, which the settlement brings, asking of the rest;
// reversed, it lacks 200,00 and brings the 100,00.
struct ReopenedCase {
    bool copyReopened;  // the copy reopened (else the part, the copy with it)
    bool filledFirst;   // the dialog filled before the reopening, saved after
    bool reversed;      // the reversal answered Sim
    qint64 sound;       // the order's money in the books at the end
    bool asked;         // "… Lançar novamente?" asked at the save
    const char* name;
};
void PrintTo(const ReopenedCase& c, std::ostream* os) { *os << c.name; }

class ReopenedBesideItsCopy : public OlderWalkStale,
                              public ::testing::WithParamInterface<ReopenedCase> {};

TEST_P(ReopenedBesideItsCopy, TheNextSettlementBringsWhatTheOrderLacks) {
    const ReopenedCase& t = GetParam();
    const Instalment one = chequeOf(1, true), two = chequeOf(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settled(one.row.receivable, 8113, Books::Book::Banco1, today.addDays(-15));
    settled(one.copy, std::nullopt, Books::Book::Caixa, today.addDays(-10));
    judge("the first's receivable and its copy settled", 18113);

    const qint64 reopen = t.copyReopened ? one.copy : one.row.receivable;
    frmMoviContasPRBaixa* d = nullptr;
    if (t.filledFirst)
        d = filled(two.row.receivable, std::nullopt, Books::Book::Banco1, today.addDays(-5));
    ASSERT_NO_FATAL_FAILURE(reopened(reopen, t.reversed));
    judge("reopened", t.reversed ? 0 : 18113);
    if (!t.filledFirst) {
        Forms::discardAll();
        d = filled(two.row.receivable, std::nullopt, Books::Book::Banco1, today.addDays(-5));
    }
    op_->seen.clear();
    ASSERT_NO_FATAL_FAILURE(saved(d));
    judge("the second's receivable settled", t.sound);
    EXPECT_EQ(op_->saw("novamente"), t.asked) << op_->said().toStdString();
}

const ReopenedCase kReopenedCases[] = {
    {true, true, false, 20000, true, "CopyReopenedWhileTheDialogIsFilled"},
    {false, true, false, 20000, true, "PartReopenedWhileTheDialogIsFilled"},
    {true, false, false, 20000, true, "CopyReopenedBeforeTheDialog"},
    {false, false, false, 20000, true, "PartReopenedBeforeTheDialog"},
    {true, true, true, 10000, false, "CopyReopenedAndReversedWhileTheDialogIsFilled"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ReopenedBesideItsCopy, ::testing::ValuesIn(kReopenedCases),
                         [](const ::testing::TestParamInfo<ReopenedCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------
// Seed 53132 of the older-files walk, cut down. Four instalment cheques of
// 51,00 with their receivables, each settled in part by the earlier version.
// The first's for 20,40 (30,60 left), its remainder's day retyped and the
// remainder written twice, then settled in part for 15,00 (15,60 left); the
// second's and the third's for 25,50 on one day (25,50 left each, rows alike
// in every field), the second's remainder settled in part for 15,00 on the
// day of the first's (10,50 left); the fourth's for 20,40 (30,60 left, its
// day retyped). The order owes 30,60 + 15,60 + 10,50 + 25,50 = 82,20: the
// open 30,60 beside its settled twin is the copy, the 25,50 beside the
// second's settled remainder is the third's own. The 15,60 is settled, the
// fourth cheque cleared (51,00), and the fourth's remainder settled, its
// dialog filled before the cheque is un-cleared (its reversal declined) and
// saved after, or settled at once: it brings the 15,60 the order lacks and
// asks "… Lançar novamente?" (No) of the rest. It brings 20,70 (87,30 for
// 82,20): the first start read each settled remainder as having stood at
// what it kept and any remainder of its settlement's day, both at once at
// 25,50, so the third's own 25,50 was left with no settlement and read as
// the copy, and the copy of 30,60 was counted.
struct AlikeRestsCase {
    bool stale;  // the dialog filled before the cheque is un-cleared, saved after
    const char* name;
};
void PrintTo(const AlikeRestsCase& c, std::ostream* os) { *os << c.name; }

class SettledRestsOfOneDay : public OlderWalkStale,
                             public ::testing::WithParamInterface<AlikeRestsCase> {};

TEST_P(SettledRestsOfOneDay, EachStoodAtItsOwnRemainder) {
    const auto cheque = [&](int n) {
        return chequeWithItsReceivable(5100, n, closed, closed.addMonths(n));
    };
    const ChequeRow one = cheque(1), two = cheque(2), three = cheque(3), four = cheque(4);
    const QDate second = closed.addDays(30);
    const qint64 firstRest = settledInPart(one.receivable, 2040, closed.addDays(20),
                                           Books::Book::Banco1, today.addDays(4));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(closed), firstRest}));
    // Written twice: every field alike.
    ASSERT_TRUE(db().exec(
        "INSERT INTO ContasReceber (Data, Descricao, Valor, Vencimento, Pago, CodOs) SELECT Data, "
        "Descricao, Valor, Vencimento, 0, CodOs FROM ContasReceber WHERE Codigo = ?",
        {firstRest}));
    const qint64 fifteenSixty =
        settledInPart(firstRest, 1500, second, Books::Book::Banco1, today.addDays(6));
    const qint64 secondRest = settledInPart(two.receivable, 2550, closed.addDays(17),
                                            Books::Book::Banco2, today.addDays(2));
    settledInPart(secondRest, 1500, second, Books::Book::Caixa, today.addDays(6));
    settledInPart(three.receivable, 2550, closed.addDays(17), Books::Book::Caixa, today.addDays(2));
    const qint64 fourthRest = settledInPart(four.receivable, 2040, closed.addDays(13),
                                            Books::Book::Caixa, today.addDays(1));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(closed.addDays(5)), fourthRest}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settled(fifteenSixty, std::nullopt, Books::Book::Caixa, today.addDays(-20));
    pressOnCheque(four.cheque);
    Forms::discardAll();
    judge("the 15,60 settled and the fourth cheque cleared", 6660);

    op_->answer("estorno", MsgResult::No);
    if (GetParam().stale) {
        frmMoviContasPRBaixa* d =
            filled(fourthRest, std::nullopt, Books::Book::Banco2, today.addDays(-5));
        pressOnCheque(four.cheque);
        ASSERT_FALSE(paid("Cheques", four.cheque)) << op_->said().toStdString();
        judge("the fourth cheque un-cleared, its money left", 6660);
        op_->seen.clear();
        ASSERT_NO_FATAL_FAILURE(saved(d));
    } else {
        op_->seen.clear();
        settled(fourthRest, std::nullopt, Books::Book::Banco2, today.addDays(-5));
    }
    judge("the fourth's remainder settled", 8220);
    EXPECT_TRUE(op_->saw("novamente")) << op_->said().toStdString();
}

const AlikeRestsCase kAlikeRestsCases[] = {
    {true, "SavedAfterTheChequeUncleared"},
    {false, "SettledAtOnce"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SettledRestsOfOneDay, ::testing::ValuesIn(kAlikeRestsCases),
                         [](const ::testing::TestParamInfo<AlikeRestsCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
