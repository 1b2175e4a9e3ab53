// An instalment of an earlier version's file whose two halves disagree: a
// custom plan's sale corrected by hand in amount while its pending
// receivable was left as it was. The first start still pairs them (same
// order, same due date) as one payment, or leaves them apart where the
// rows cannot be paired; whichever side is recorded, marked, undone or done
// again, the instalment brings its money in once and the client's account
// moves as for one payment. The stories go through the real pending-orders,
// accounts and settling windows; the books and the account are read back in
// cents with plain SQL.
#include "finance/OlderFileFixture.h"

// ==========================================================================
// A custom-plan instalment of an earlier version's file whose sale and
// pending receivable disagree in amount.
//
// A custom plan's row is a sale on the client's account and its pending
// receivable ("O.S. PENDENTE: … Nº 0012-01"). Where the earlier version's
// operator corrected the sale's amount by hand (50,00 -> 55,00) and left the
// receivable as it was, the first start still pairs them (same order, same
// due date): one payment, whichever side is recorded. Recording one side
// pays the other with it and brings in what the side recorded lacks; the
// instalment never brings its money in twice, and nothing asks about money
// "que só um documento sem par explica".
//
// The stories go through the real pending-orders, accounts and settling
// windows; the books are read back in cents with plain SQL.
namespace {

const QString kPosting = QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa");

class HalvesApart : public OlderFileFixture {
  protected:
    // A custom-plan row as the earlier version's closing wrote it, twenty
    // days ago, due in five days a row.
    PlanRow planRow(qint64 cents, int number) {
        return creditRow(cents, today.addDays(-20), number, today.addDays(5 * number));
    }
    // A plan of two 50,00 instalments; the sales of `corrected` of them
    // corrected by hand to 55,00 before the upgrade, their receivables as
    // they were. The first start links the file.
    std::vector<PlanRow> writeAndUpgrade(int corrected) {
        std::vector<PlanRow> rows{planRow(5000, 1), planRow(5000, 2)};
        for (int i = 0; i < corrected; ++i)
            EXPECT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?",
                                  {rows[static_cast<size_t>(i)].sale}));
        upgrade();
        return rows;
    }
};

// One instalment's sides, one recorded and then the other offered again.
struct Case {
    const char* name;
    bool saleFirst;         // the sale marked first, else the receivable settled first
    const char* firstPart;  // the receivable's first settlement in part, or in full (nullptr)
    qint64 firstIn;         // what the first action brings in
    qint64 whole;           // the books once the instalment is whole
};
const Case kCases[] = {
    // Marked for the sale's 55,00, its receivable paid with it.
    {"sale marked", true, nullptr, 5500, 5500},
    // Settled for the receivable's 50,00, its sale marked with it.
    {"receivable settled", false, nullptr, 5000, 5000},
    // 20,00 settled in part: marking the sale brings in the 35,00 its
    // corrected amount still lacks, and settles the remainder with it: the
    // sale marked paid holds its 55,00 once, as when it is marked first.
    {"receivable settled in part, then its sale marked", false, "20,00", 2000, 5500},
};

}  // namespace

TEST_F(HalvesApart, ASaleCorrectedByHandIsOnePaymentWithItsReceivable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const std::vector<PlanRow> rows = writeAndUpgrade(1);
        const PlanRow row = rows.front();
        ASSERT_EQ(paymentOf("Fiados", row.sale), paymentOf("ContasReceber", row.pending));

        if (c.saleFirst) {
            boxes.answer(MsgResult::Yes);
            pressOnSale(row.sale);
            EXPECT_EQ(boxes.texts(), QStringList{kPosting});
        } else if (c.firstPart) {
            settlePart(row.pending, QString::fromLatin1(c.firstPart));
        } else {
            settleFull(row.pending);
        }
        ASSERT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(booksCents(), c.firstIn);
        if (c.firstPart) {
            boxes.clear();
            boxes.answer(MsgResult::Yes);
            pressOnSale(row.sale);
            // The row shows the sale's 55,00: the question names the rest.
            EXPECT_EQ(boxes.texts(),
                      QStringList{kPosting + QStringLiteral(": R$ %1, o que este pagamento ainda "
                                                            "pede (a lista mostra R$ 55,00)")
                                                 .arg(PtBr::formatUnits(c.whole - c.firstIn, 2))});
            EXPECT_TRUE(boxes.allAnswered());
        }
        EXPECT_FALSE(boxes.texts().join('|').contains(QStringLiteral("sem par")));
        EXPECT_EQ(booksCents(), c.whole);
        EXPECT_TRUE(paid("Fiados", row.sale));
        EXPECT_TRUE(paid("ContasReceber", row.pending));
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                         "AND Codigo <> ?",
                         {rows[1].pending}),
                  0);
        // The order as a whole: the second instalment settled too, each
        // instalment's money is in once.
        boxes.clear();
        settleFull(rows[1].pending);
        EXPECT_EQ(boxes.texts(), QStringList{});
        EXPECT_EQ(booksCents(), c.whole + 5000);
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
    }
}

// Both instalments' sales corrected by hand: each sale is paired with the
// receivable of its own instalment (the order's sales and pending
// receivables, each by its due date): the second instalment's sale marked
// pays its receivable and never the first one's, which settled posts its
// whole amount with nothing asked; each instalment's money comes in once.
TEST_F(HalvesApart, EachCorrectedSaleIsPairedWithItsOwnInstalment) {
    const std::vector<PlanRow> rows = writeAndUpgrade(2);

    boxes.answer(MsgResult::Yes);
    pressOnSale(rows[1].sale);  // the second sale: 55,00 in
    ASSERT_EQ(booksCents(), 5500);
    EXPECT_TRUE(paid("ContasReceber", rows[1].pending));
    EXPECT_FALSE(paid("ContasReceber", rows[0].pending));
    boxes.clear();

    settleFull(rows[0].pending);  // the first receivable: 50,00, nothing asked
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(booksCents(), 10500);

    for (const PlanRow& row : rows) {
        EXPECT_TRUE(paid("Fiados", row.sale));
        EXPECT_TRUE(paid("ContasReceber", row.pending));
        EXPECT_EQ(paymentOf("Fiados", row.sale), paymentOf("ContasReceber", row.pending));
    }
    EXPECT_NE(paymentOf("Fiados", rows[0].sale), paymentOf("Fiados", rows[1].sale));
    // No payment is left without its documents.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Pagamentos WHERE NOT EXISTS (SELECT 1 FROM Fiados WHERE "
                     "CodPagamento = Pagamentos.Codigo) AND NOT EXISTS (SELECT 1 FROM "
                     "ContasReceber WHERE CodPagamento = Pagamentos.Codigo)"),
              0);
}

// ==========================================================================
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

struct AccountCase {
    const char* name;
    bool saleFirst;         // the sale marked first, else its receivable settled first
    const char* firstPart;  // the receivable settled first in part, or in full (nullptr)
    qint64 owedAfterFirst;  // the account after the first half
};
const AccountCase kAccountCases[] = {
    {"sale marked, then its receivable settled", true, nullptr, 5000},
    {"receivable settled, then its sale marked", false, nullptr, 5000},
    // 20,00 of the instalment's 50,00 credited; the sale marked settles it.
    {"receivable settled in part, then its sale marked", false, "20,00", 8000},
};

}  // namespace

TEST_F(HalvesAccount, TheInstalmentIsCreditedOnceWhicheverSideComesFirst) {
    for (const AccountCase& c : kAccountCases) {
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

// ==========================================================================
// A marking undone and done again on the sale of an instalment whose halves
// disagree.
namespace {

// A custom plan of two 50,00 instalments sold on the client's account, as
// the earlier version wrote it; the first sale corrected by hand to 55,00
// (its halves left apart at the first start) or left as it was (the control:
// sale and receivable one payment).
class EarlierHalvesMarking : public OlderFileFixture {
  protected:
    qint64 owed() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
    PlanRow upgraded(bool corrected) {
        const PlanRow row = creditRow(5000, today.addDays(-20), 1, today.addDays(5));
        creditRow(5000, today.addDays(-20), 2, today.addDays(10));
        if (corrected) EXPECT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?", {row.sale}));
        upgrade();
        return row;
    }
};

// The sale marked paid with nothing posted ("Lançar pagamento … no Livro
// Caixa" answered No), marked unpaid again (no reversal is offered: nothing
// is in a book), then marked again posting it: an instalment whose halves
// stand apart (its sale corrected by hand) leaves the client's account as an
// instalment whose halves are one payment does, at every step, and its
// second instalment owed throughout.
TEST_F(EarlierHalvesMarking, AMarkingUndoneAndDoneAgainMovesTheAccountAsForOnePayment) {
    std::vector<qint64> seen[2];
    for (const bool corrected : {false, true}) {
        SCOPED_TRACE(corrected ? "sale corrected, halves apart" : "halves one payment");
        Forms::discardAll();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const PlanRow row = upgraded(corrected);
        std::vector<qint64>& owes = seen[corrected ? 1 : 0];
        owes.push_back(owed());
        boxes.setPermissive(true);
        for (const MsgResult post : {MsgResult::No, MsgResult::Yes}) {
            boxes.answer(post);  // "Lançar pagamento …"
            pressOnSale(row.sale);
            Forms::discardAll();
            EXPECT_TRUE(paid("Fiados", row.sale));
            owes.push_back(owed());
            if (post == MsgResult::No) {
                pressOnSale(row.sale);  // unpaid again, nothing to reverse
                Forms::discardAll();
                EXPECT_FALSE(paid("Fiados", row.sale));
                owes.push_back(owed());
            }
        }
        EXPECT_EQ(owes.back(), 5000) << boxes.texts().join('|').toStdString();
    }
    EXPECT_EQ(seen[1], seen[0]);
}

}  // namespace
