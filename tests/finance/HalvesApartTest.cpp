// The two halves of a custom-plan instalment that an earlier version's file
// keeps apart.
//
// A custom plan's row is a sale on the client's account and its pending
// receivable ("O.S. PENDENTE: … Nº 0012-01"). Where the earlier version's
// operator corrected the sale's amount by hand (50,00 -> 55,00) and left the
// receivable as it was, the first start's linking cannot tell that they are
// one instalment (what disagrees stays apart): each becomes a payment of its
// own. The money one half brings into a book is then, for the order's lone
// halves of the other side, money that only an unpaired document explains:
// before the other half brings new money in, the window asks, No the
// default. Answered No, the two halves become one payment, and only what the
// instalment lacks beyond that money is posted; answered Yes, the new money
// is posted and the halves stay apart.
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

    QString question(qint64 cents, const QString& text) const {
        return QStringLiteral(
                   "Há R$ %1 desta O.S. no Livro Caixa em %2 que só um documento sem par explica "
                   "(\"%3\"). Lançar assim mesmo?")
            .arg(PtBr::formatUnits(cents, 2), PtBr::date(today), text);
    }
};

// One instalment's halves, one acted on after the other brought money in;
// the question's answer drawn both ways.
struct Case {
    const char* name;
    bool saleFirst;         // the sale marked first, else the receivable settled first
    const char* firstPart;  // the receivable's first settlement in part, or in full (nullptr)
    qint64 firstIn;         // what the first action brings in
    qint64 askedCents;      // the money the second action asks about
    const char* askedText;  // ... its book row's text
    qint64 afterNo;         // the books at the end, answered No
    qint64 afterYes;        // ... answered Yes
};
const Case kCases[] = {
    // Marked for the sale's 55,00; the receivable's 50,00 is in already.
    {"sale marked, then its receivable settled", true, nullptr, 5500, 5500, "O.S. 0012", 5500,
     10500},
    // Settled for 50,00: a receivable settled is its sale's money settled.
    {"receivable settled, then its sale marked", false, nullptr, 5000, 5000,
     "O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-01", 5000, 10500},
    // 20,00 settled in part: marking the sale brings in the 30,00 its
    // remainder leaves open, and settles the remainder.
    {"receivable settled in part, then its sale marked", false, "20,00", 2000, 2000,
     "P.P. O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-01", 5000, 7500},
};

}  // namespace

TEST_F(HalvesApart, MoneyOfOneHalfIsAskedAboutBeforeTheOtherBringsItAgain) {
    for (const Case& c : kCases) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MsgResult::No ? " / No" : " / Yes"));
            Forms::discardAll();
            boxes.clear();
            ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
            const std::vector<PlanRow> rows = writeAndUpgrade(1);
            const PlanRow row = rows.front();

            // The first half brings its money in, nothing asked about it.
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
            ASSERT_EQ(booksCents(), c.firstIn);
            // The linking kept them apart.
            ASSERT_NE(paymentOf("Fiados", row.sale), paymentOf("ContasReceber", row.pending));
            boxes.clear();

            // The other half asks about that money, No the default.
            QStringList expected;
            const bool no = answer == MsgResult::No;
            if (c.saleFirst) {
                // Answered No, nothing is posted, and the window says where
                // the instalment's money is.
                boxes.answer(answer);
                if (no) boxes.answer(MsgResult::OK);
                settleFull(row.pending);
            } else {
                boxes.answer(MsgResult::Yes).answer(answer);
                expected << kPosting;
                pressOnSale(row.sale);
            }
            expected << question(c.askedCents, QString::fromUtf8(c.askedText));
            if (c.saleFirst && no) expected << alreadyPosted(today);
            EXPECT_EQ(boxes.texts(), expected);
            ASSERT_GE(boxes.count(), expected.size());
            EXPECT_EQ(boxes.boxes()[expected.size() - (c.saleFirst && no ? 2 : 1)].buttons,
                      MsgButtons::YesNoDefaultNo);
            EXPECT_TRUE(boxes.allAnswered());
            EXPECT_EQ(booksCents(), no ? c.afterNo : c.afterYes);
            EXPECT_TRUE(paid("Fiados", row.sale));
            EXPECT_TRUE(paid("ContasReceber", row.pending));
            // Answered No, the halves are one payment from now on, with no
            // remainder of the instalment left open.
            if (no) {
                EXPECT_EQ(paymentOf("Fiados", row.sale), paymentOf("ContasReceber", row.pending));
                EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                                 "AND Codigo <> ?",
                                 {rows[1].pending}),
                          0);
            }
        }
    }
}

// Both instalments' sales corrected by hand: four halves apart. A half's
// other half is the one of its position (the order's sales and its pending
// receivables, each in order of entry): the money of the second instalment's
// sale is never asked about for the first instalment's receivable, which
// posts its whole amount; each half's money is asked about once, by its own
// instalment's other half.
TEST_F(HalvesApart, AHalfsMoneyIsAskedAboutOnlyForTheOtherHalfOfItsInstalment) {
    const std::vector<PlanRow> rows = writeAndUpgrade(2);

    boxes.answer(MsgResult::Yes);
    pressOnSale(rows[1].sale);  // the second sale: 55,00 in
    ASSERT_EQ(booksCents(), 5500);
    boxes.clear();

    settleFull(rows[0].pending);  // the first receivable: 50,00, nothing asked
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(booksCents(), 10500);

    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressOnSale(rows[0].sale);  // its receivable settled: nothing more
    EXPECT_EQ(boxes.texts(), (QStringList{kPosting, question(5000, pendingText(1))}));
    EXPECT_TRUE(boxes.allAnswered());
    EXPECT_EQ(booksCents(), 10500);
    boxes.clear();

    boxes.answer(MsgResult::No).answer(MsgResult::OK);
    settleFull(rows[1].pending);  // its sale's 55,00 counts: nothing posted
    EXPECT_EQ(boxes.texts(),
              (QStringList{question(5500, QStringLiteral("O.S. 0012")), alreadyPosted(today)}));
    EXPECT_TRUE(boxes.allAnswered());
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
