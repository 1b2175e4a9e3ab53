// The client's account for the two halves of a custom-plan instalment that
// an earlier version's file keeps apart.
//
// A plan of two 50,00 instalments sold on the client's account: each a sale,
// the account's debit "ORDEM SERVIÇO Nº 0012 PARCELA nn" and a pending
// receivable. The first sale was corrected by hand to 55,00, so the first
// start leaves it apart from its receivable. Whichever half is settled first,
// and however the other half's question is answered, the account is
// credited for the first instalment once: the client owes the second
// instalment's 50,00 and nothing more, nothing less.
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

TEST_F(HalvesAccount, TheInstalmentIsCreditedOnceWhicheverHalfComesFirst) {
    for (const Case& c : kCases) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MsgResult::No ? " / No" : " / Yes"));
            Forms::discardAll();
            boxes.clear();
            ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
            PlanRow row;
            ASSERT_NO_FATAL_FAILURE(correctedAndUpgraded(row));
            ASSERT_EQ(owed(), 10000);
            ASSERT_NE(paymentOf("Fiados", row.sale), paymentOf("ContasReceber", row.pending));

            if (c.saleFirst) {
                boxes.answer(MsgResult::Yes);  // posted into the cash book
                pressOnSale(row.sale);
            } else {
                settle(row.pending, c.firstPart);
            }
            EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(owed(), c.owedAfterFirst);
            EXPECT_EQ(lastBalance(), c.owedAfterFirst);

            // The other half: "… Lançar assim mesmo?" answered both ways.
            if (c.saleFirst) {
                boxes.answer(answer);
                if (answer == MsgResult::No) boxes.answer(MsgResult::OK);  // nothing posted
                settle(row.pending, nullptr);
            } else {
                boxes.answer(MsgResult::Yes).answer(answer);
                pressOnSale(row.sale);
            }
            EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
            EXPECT_TRUE(boxes.texts().join('|').contains("Lançar assim mesmo?"))
                << boxes.texts().join('|').toStdString();
            EXPECT_EQ(owed(), 5000);
            EXPECT_EQ(lastBalance(), 5000);
            EXPECT_EQ(
                number("SELECT COUNT(*) FROM Fiados WHERE Codigo = ? AND Pago = 1", {row.sale}), 1);
        }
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
