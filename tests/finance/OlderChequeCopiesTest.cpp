// A post-dated cheque whose receivable an earlier version wrote twice: two
// "CHEQUE CÓD 0001/0012-00" rows of one 37,00 cheque. Both copies stand for
// the one cheque, so whatever the counter does with them after the upgrade
// (settling each in part and in full, the same day or not, clearing and
// un-clearing the cheque with its reversal taken or declined, reopening a
// copy without its reversal), the books end up holding the cheque's 37,00
// once: a settlement that finds the money in already asks "… Lançar
// novamente?" (answered No, as Enter does) and posts only what is lacking.
//
// The rows are written as the earlier version wrote them, the file upgraded
// by the first start's linking, and the stories go through the real
// accounts, settling and cheques windows; the books are read back in cents
// with plain SQL.
#include <functional>

#include "finance/OlderFileFixture.h"

namespace {

constexpr qint64 kCheque = 3700;

// The operator at the boxes: "… Lançar novamente?" answered No (Enter), the
// reversal as the story says, every other question Yes; every text kept.
class Operator : public OperatorAtTheBoxes {
  protected:
    MsgResult decide(const QString& text) override {
        static const QRegularExpression reverse(QStringLiteral("estorno\\s*\\?"));
        if (reverse.match(text).hasMatch()) return reversal;
        if (text.contains(QStringLiteral("novamente?"))) return MsgResult::No;
        return MsgResult::Yes;
    }
};

class OlderChequeCopies : public OlderFileFixture {
  protected:
    // ---- the older file ----

    // The cheque and its receivable written twice, as the earlier version's
    // closing left them; cleared by that version (its entry in the cash
    // book) when `cleared`.
    void olderCheque(bool cleared) {
        const QDate taken = today.addDays(-40), due = today.addDays(-10);
        cheque = add("Cheques", {{"CodOs", kOrder},
                                 {"Data", PtBr::toDbDate(taken)},
                                 {"Banco", "BRADESCO"},
                                 {"Numero", "000123"},
                                 {"Valor", PtBr::fromCents(kCheque)},
                                 {"Vencimento", PtBr::toDbDate(due)},
                                 {"Pago", cleared ? -1 : 0}});
        for (qint64* copy : {&first, &second})
            *copy = receivable(PostingTexts::postDatedCheque(cheque, kOrder), kCheque, taken, due);
        if (cleared)
            post(Books::Book::Caixa, due, kCheque, Books::Direction::In,
                 PostingTexts::clearedCheque(cheque, kOrder));
    }

    // ---- the windows, each settlement's dialog closed by its saving ----

    void settleFull(qint64 receivable) {
        lastSettled = receivable;
        OlderFileFixture::settleFull(receivable);
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
    }
    // In part today, the rest due in ten days; the remainder's code.
    qint64 settlePart(qint64 receivable, const QString& amount) {
        lastSettled = receivable;
        const qint64 rest = OlderFileFixture::settlePart(receivable, amount);
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
        return rest;
    }
    // "P" on the cheque in the cheques window: cleared, or un-cleared.
    void toggleCheque() { pressOnCheque(cheque); }
    // "P" on a paid receivable: reopened (asked, Yes), the reversal as the
    // operator answers it.
    void reopen(qint64 receivable) { pressOnReceivable(receivable); }

    Operator op;
    qint64 cheque = 0, first = 0, second = 0;
    qint64 lastSettled = 0;  // the receivable the story settled last
};

}  // namespace

// Each story ends with a settlement that finds the cheque's money in the books
// already: it asks, and with No brings in only what the one cheque lacks.
TEST_F(OlderChequeCopies, TheCopiesOfOneChequeBringItsMoneyInOnce) {
    struct Case {
        const char* story;
        bool clearedBefore;
        std::function<void()> walk;
    };
    const Case cases[] = {
        {"the second copy settled in full, the first in part and then its remainder, all on one "
         "day",
         false,
         [this] {
             settleFull(second);  // the cheque's 37,00 comes in
             const qint64 rest = settlePart(first, "15,92");
             ASSERT_GT(rest, 0);
             op.seen.clear();
             settleFull(rest);
         }},
        {"cleared before the upgrade; each copy settled in part, the cheque un-cleared with the "
         "reversal declined, a copy settled again",
         true,
         [this] {
             settlePart(second, "15,92");
             settlePart(first, "0,57");
             op.reversal = MsgResult::No;
             toggleCheque();
             op.seen.clear();
             settleFull(second);
         }},
        {"each copy settled in part into a book, one reopened without its reversal, the other "
         "settled in full",
         false,
         [this] {
             settlePart(first, "10,00");   // 10,00 in
             settlePart(second, "30,00");  // asked; No brings the 27,00 lacking
             op.reversal = MsgResult::No;
             reopen(first);
             op.seen.clear();
             settleFull(second);
         }},
        {"cleared before the upgrade, a copy settled in part, the cheque un-cleared with its "
         "reversal, the other copy and its remainder settled in part on the same day",
         true,
         [this] {
             settlePart(second, "20,00");
             op.reversal = MsgResult::Yes;
             toggleCheque();                                 // the 37,00 taken out
             const qint64 rest = settlePart(first, "2,00");  // 2,00 in
             ASSERT_GT(rest, 0);
             settlePart(rest, "30,00");  // 30,00 in; 5,00 of the cheque left
             op.seen.clear();
             settlePart(second, "10,00");  // asked; No brings the 5,00 lacking
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Forms::discardAll();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        op.reversal = MsgResult::No;
        op.seen.clear();
        olderCheque(c.clearedBefore);
        upgrade();
        c.walk();
        EXPECT_EQ(booksCents(), kCheque) << op.seen.join(" / ").toStdString() << "\n"
                                         << rowsDump().toStdString();
        EXPECT_TRUE(paid("ContasReceber", lastSettled)) << op.seen.join(" / ").toStdString();
        EXPECT_TRUE(op.seen.join('\n').contains(QStringLiteral("novamente?")))
            << "the last settlement did not ask: " << op.seen.join(" / ").toStdString();
    }
}
