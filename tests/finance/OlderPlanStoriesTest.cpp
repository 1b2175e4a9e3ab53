// Plans of instalments in a data file of an earlier version, settled in part
// before the upgrade, and settled after it through the real accounts and
// settling windows.
//
// A remainder is a document of its own: the first start does not guess which
// receivable it came from, and counts it as itself in its order's figure
// (what the order's documents left owed). Whatever document a window acts on,
// the order brings in that figure once: beyond it, the window asks "…
// Lançar novamente?" with No the default. And a remainder whose money no book
// holds is settled without a question while its order still lacks it: the
// book rows of its text are other documents' money.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include "finance/OlderFileFixture.h"

namespace {

class OlderPlanStories : public OlderFileFixture {
  protected:
    // "P" on a paid receivable: the reopening answered Yes, its reversal No.
    void reopenWithoutReversal(qint64 code) {
        boxes.answer(MsgResult::Yes);
        boxes.answer(MsgResult::No);
        pressOnReceivable(code);
    }
    // A box asked "… Lançar novamente?".
    bool askedAgain() const { return boxesSaid({"novamente"}); }

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The order's documents leave
// 145,00 owed (the two remainders; each instalment was settled in part). The
// client pays the first instalment's 75,00 at the counter; the sale of the
// first instalment is then marked paid in O.S. Pendentes, its posting offered
// and answered Yes: the data cannot say that the first remainder was that
// instalment's, so the sale's 75,00 passes what its order still lacks and is
// asked "… Lançar novamente?"; No (the default) brings in that 70,00 and no
// more. The second instalment's remainder, paid afterwards, would go
// beyond the order's figure: asked "… Lançar novamente?", No (the default)
// marks it paid and brings nothing. The order's 145,00 came in once.
TEST_F(OlderPlanStories, ARemainderSettledOnItsOwnLeavesTheOrderItsFigureOnce) {
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();

    settleFull(firstRest, today);
    EXPECT_EQ(broughtIn(), 7500);
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();

    boxes.clear();
    boxes.answer(MsgResult::Yes);  // "Lançar pagamento da O.S. pendente no Livro Caixa"
    boxes.answer(MsgResult::No);   // beyond the order's figure: Enter's answer
    pressOnSale(first.sale);
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts().value(1),
              QStringLiteral("Este pagamento de R$ 75,00 passa o que esta O.S. ainda devia desde "
                             "a conversão do arquivo de dados (R$ 70,00): o resto já foi "
                             "lançado.\r\nLançar novamente?"));
    EXPECT_EQ(boxes.boxes().value(1).buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_EQ(broughtIn(), 7500 + 7000) << boxes.texts().join('|').toStdString();

    boxes.clear();
    boxes.answer(MsgResult::No);
    settleFull(secondRest, today);
    EXPECT_TRUE(paid("ContasReceber", secondRest));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Este pagamento de R$ 70,00 passa o que esta O.S. ainda "
                                         "devia desde a conversão do arquivo de dados (R$ 0,00): "
                                         "o resto já foi lançado.\r\nLançar novamente?")});
    EXPECT_EQ(boxes.boxes().value(0).buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(broughtIn(), 7500 + 7000);
}

// Two booklet instalments of 100,00, each settled in part for 50,00 on its
// own day and its remainder settled in part for 25,00 into the cash book on
// one day: two "P.P. PAG. PARCIAL O.S.: 0012" entries of 25,00 alike, two
// remainders of 25,00 left apart by the first start. The second instalment's
// first remainder is reopened without its reversal (its 25,00 stays in the
// book, its own money). The client pays the last 25,00 of the second
// instalment: it is posted without "… Lançar novamente?", as no book holds
// it; so is the first instalment's last 25,00, once the operator has said,
// asked at the remainder alike to the one just settled, that it is another
// remainder (Yes, the question's default).
TEST_F(OlderPlanStories, ARemainderOfAPaymentOfItsOwnIsNotAskedAboutOtherPaymentsEntries) {
    const qint64 first =
        receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, start, today.addDays(5));
    const qint64 second =
        receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, start, today.addDays(5));
    const qint64 firstRest = settledInPart(first, 5000, start.addDays(2), Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second, 5000, start.addDays(4), Books::Book::Caixa);
    const qint64 firstLast = settledInPart(firstRest, 2500, partDay, Books::Book::Caixa);
    const qint64 secondLast = settledInPart(secondRest, 2500, partDay, Books::Book::Caixa);
    upgrade();

    reopenWithoutReversal(secondRest);
    ASSERT_FALSE(paid("ContasReceber", secondRest));
    EXPECT_EQ(broughtIn(), 0);

    boxes.clear();
    settleFull(secondLast, today);
    EXPECT_TRUE(paid("ContasReceber", secondLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 2500);

    boxes.clear();
    boxes.answer(MsgResult::Yes);
    settleFull(firstLast, today);
    EXPECT_TRUE(boxes.allAnswered());
    EXPECT_TRUE(boxes.texts().value(0).startsWith(
        QStringLiteral("Este resto de R$ 25,00 é igual ao resto %1, já recebido")
            .arg(secondLast, 4, 10, QLatin1Char('0'))))
        << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes().value(0).buttons, MsgButtons::YesNo);
    EXPECT_TRUE(paid("ContasReceber", firstLast));
    EXPECT_FALSE(askedAgain()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(broughtIn(), 5000);
}

}  // namespace
