// The client's account for a custom-plan instalment of an earlier version's
// file whose sale and pending receivable disagree in amount.
//
// A plan of two 50,00 instalments sold on the client's account: each a sale,
// the account's debit "ORDEM SERVIÇO Nº 0012 PARCELA nn" and a pending
// receivable. The first sale was corrected by hand to 55,00; the first start
// still pairs it with its receivable (same order, same due date): one
// payment. Whichever side is recorded first, the other is paid with it, and
// the account is credited for the first instalment once: the client owes the
// second instalment's 50,00 and nothing more, nothing less.
//
// The stories go through the real pending-orders, accounts and settling
// windows; the account is read back in cents with plain SQL.
#include "finance/OlderFileFixture.h"

namespace {

class HalvesAccount : public OlderFileFixture {
  protected:
    // A custom-plan row as the earlier version's closing wrote it, twenty
    // days ago, due in five days a row.
    PlanRow planRow(qint64 cents, int number) {
        return creditRow(cents, today.addDays(-20), number, today.addDays(5 * number));
    }
    // The receivable settled in part for `part`, or in full (nullptr).
    void settle(qint64 receivable, const char* part) {
        if (part)
            settlePart(receivable, QString::fromLatin1(part));
        else
            settleFull(receivable);
    }

    // ---- the account, read with plain SQL ----

    // What the client owes on the account: its debits less its credits.
    qint64 owed() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
    // The last running balance in (Data, Codigo) order.
    qint64 lastBalance() {
        return number(
            "SELECT ROUND(Saldo * 100) FROM ContaFiado WHERE CodCliente = ? ORDER BY Data DESC, "
            "Codigo DESC LIMIT 1",
            {kClient});
    }
    // The plan written, the first instalment's sale corrected by hand to
    // 55,00, and the file upgraded; `row` the plan's first row.
    void correctedAndUpgraded(PlanRow& row) {
        row = planRow(5000, 1);
        planRow(5000, 2);
        ASSERT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?", {row.sale}));
        upgrade();
    }
};

struct Case {
    const char* name;
    bool saleFirst;         // the sale marked first, else its receivable settled first
    const char* firstPart;  // the receivable settled first in part, or in full (nullptr)
    qint64 owedAfterFirst;  // the account after the first half
};
const Case kCases[] = {
    {"sale marked, then its receivable settled", true, nullptr, 5000},
    {"receivable settled, then its sale marked", false, nullptr, 5000},
    // 20,00 of the instalment's 50,00 credited; the sale marked settles it.
    {"receivable settled in part, then its sale marked", false, "20,00", 8000},
};

}  // namespace

TEST_F(HalvesAccount, TheInstalmentIsCreditedOnceWhicheverSideComesFirst) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        PlanRow row;
        ASSERT_NO_FATAL_FAILURE(correctedAndUpgraded(row));
        ASSERT_EQ(owed(), 10000);
        ASSERT_EQ(paymentOf("Fiados", row.sale), paymentOf("ContasReceber", row.pending));

        if (c.saleFirst) {
            boxes.answer(MsgResult::Yes);  // posted into the cash book
            pressOnSale(row.sale);
        } else {
            settle(row.pending, c.firstPart);
        }
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(owed(), c.owedAfterFirst);
        EXPECT_EQ(lastBalance(), c.owedAfterFirst);

        // Settled in part, the instalment is whole once its sale is marked.
        if (c.firstPart) {
            boxes.answer(MsgResult::Yes);
            pressOnSale(row.sale);
            EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        }
        EXPECT_FALSE(boxes.texts().join('|').contains("Lançar assim mesmo?"))
            << boxes.texts().join('|').toStdString();
        EXPECT_EQ(owed(), 5000);
        EXPECT_EQ(lastBalance(), 5000);
        EXPECT_EQ(number("SELECT COUNT(*) FROM Fiados WHERE Codigo = ? AND Pago = 1", {row.sale}),
                  1);
        EXPECT_TRUE(paid("ContasReceber", row.pending));
    }
}

// The sale marked, marked unpaid again with its money taken back out of the
// cash book, and marked again: the account owes the first instalment again
// while the sale stands unpaid, and is credited for it once when it is
// marked again.
TEST_F(HalvesAccount, ASaleMarkedUnpaidAgainOwesItsInstalmentAgain) {
    PlanRow row;
    ASSERT_NO_FATAL_FAILURE(correctedAndUpgraded(row));
    const auto caixa = [this] {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM Caixa");
    };
    struct Step {
        const char* name;
        qint64 caixa, owed;
    };
    const Step steps[] = {
        {"marked", 5500, 5000}, {"unmarked, reversed", 0, 10000}, {"marked again", 5500, 5000}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        boxes.clear();
        boxes.answer(MsgResult::Yes);  // the posting, or the reversal
        pressOnSale(row.sale);
        Forms::discardAll();
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(caixa(), step.caixa);
        EXPECT_EQ(owed(), step.owed);
        EXPECT_EQ(lastBalance(), step.owed);
    }
}
