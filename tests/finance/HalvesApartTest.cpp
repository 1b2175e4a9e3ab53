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
#include "finance/OlderFileFixture.h"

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
