// Faults the counter walk found, cut down to the fewest steps through the real
// windows: a sale on the client's account whose receivable was settled in
// part into no book, its remainder cut to nothing by a reclosing, the part
// reopened and settled again, then the sale marked paid in O.S. Pendentes;
// and a receivable settled into a book, reopened with its money kept and
// settled again. Read back with plain SQL, in cents.
#include "closing/CounterReviewFixture.h"

namespace {

class CounterWalk15 : public CounterReview {
  protected:
    // The settling dialog on `receivable`: `cents` settled in part on today
    // (0: in full), into `book` or into none, the boxes answered as given.
    void settleFrom(qint64 receivable, qint64 cents, const char* book,
                    std::initializer_list<MsgResult> answers = {}) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(book != nullptr);
        if (book) ctl<QRadioButton>(d, book)->setChecked(true);
        if (cents > 0) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
            ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(cents, 2));
            d->txtValor_LostFocus();
            ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        } else {
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
        }
        for (MsgResult a : answers) boxes_.answer(a);
        // (What it says after, where the money stands, is only read.)
        yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr)
            << "the dialog stayed open: " << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    bool asked(const char* what) const {
        for (const QString& t : boxes_.texts())
            if (t.contains(QString::fromUtf8(what))) return true;
        return false;
    }
};

}  // namespace

// The counter walk's seed 44794, cut to fourteen actions: a sale of 63,93 on
// the client's account (a custom plan's row), its receivable settled in part
// for 39,08 into no book (the counter took the money), the order closed
// again lower (the remainder cut to nothing), the part reopened with its
// reversal (its remainder with it, at 0,00) and settled again in full into
// no book; marking the sale paid in O.S. Pendentes offered the cash-book
// posting of what its payment still missed, which was nothing.
// Here: the order of 100,00 on the client's account in thirty days, 50,00
// of its receivable settled into no book, the 50,00 service taken off and
// the order closed again (every document paid); the part reopened with its
// reversal and settled again into no book: the sale asks 50,00 and its
// remainder, open, nothing.
// What is sound: the sale's money came in with its receivable's settlement,
// so marking it paid offers no posting (there is nothing to bring in and
// nothing in a book to name) and posts nothing; the sale is paid.
// What the program did: it asked "Lançar pagamento da O.S. pendente no Livro
// Caixa: R$ 0,00, o que este pagamento ainda pede (a lista mostra R$ 50,00)"
// (the walk: "marking sale 1 (payment 7 misses 0) offers the posting").
TEST_F(CounterWalk15, MarkingASaleSettledIntoNoBookOffersNoPostingOfNothing) {
    const qint64 o = newOrder();
    ASSERT_TRUE(handOver(o));
    typeCustom({{1, 30, "100"}});
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    yesToAll([&] { click(button("btnFechar_5")); });
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    boxes_.clear();
    const qint64 sale = saleOf(o);
    const qint64 r = receivableOf(o, "O.S. PENDENTE%");
    ASSERT_GT(sale, 0) << rowsOf(o);
    ASSERT_GT(r, 0) << rowsOf(o);

    settleFrom(r, 5000, nullptr);
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    ASSERT_EQ(openOf(o), 5000) << rowsOf(o);
    boxes_.clear();

    const QString said = recloseWithout(o, "ALINHAMENTO");
    ASSERT_EQ(inBooks(o), 0) << said.toStdString() << "\n" << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << said.toStdString() << "\n" << rowsOf(o);
    boxes_.clear();

    // The part reopened (its remainder with it, at nothing) and settled
    // again in full into no book: the remainder stays open at 0,00.
    pressOnReceivable(r, {MsgResult::Yes, MsgResult::Yes});
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    boxes_.clear();
    settleFrom(r, 0, nullptr);
    ASSERT_FALSE(salePaid(sale)) << rowsOf(o);
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    ASSERT_EQ(openOf(o), 0) << rowsOf(o);
    boxes_.clear();

    boxes_.setLenient(true);
    pressOnSale(sale, {});
    boxes_.setLenient(false);
    EXPECT_FALSE(asked("Lançar pagamento")) << boxes_.texts().join(" | ").toStdString();
    EXPECT_TRUE(salePaid(sale)) << rowsOf(o);
    EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// The counter walk's seeds 44338 and 44346, each cut down, showed a
// receivable settled into Banco 01, reopened with its money kept (the
// reversal answered No) and settled again: in full at its 21,18 (44346), or
// in part for 85,89 after its cheque was raised from 75,87 to 89,02 (44338).
// The settlement asks "… Lançar novamente?"; at its default No it brings in
// what the receivable's own money in the book lacks of the amount: nothing,
// and 10,02 (75,87 + 10,02 = 85,89, the remainder 3,13 open: 89,02). The
// walk had expected 4,35 and 13,15 (what the payment missed): its record had
// not counted as the receivable's own the money its settling dialog brought
// while left open across a reclosing. Held here as the program does it.
// Here: a booklet of one instalment of 100,00 settled into Banco 01, reopened
// with its money kept; settled again in full, or raised to 120,00 and 110,00
// of it settled into the cash book.
TEST_F(CounterWalk15, AReceivableReopenedWithItsMoneyKeptBringsInOnlyWhatItsOwnMoneyLacks) {
    struct Case {
        const char* name;
        const char* raisedTo;  // nullptr: not typed over
        qint64 paid;           // 0: in full
        qint64 inBooks, open;
    };
    const Case cases[] = {
        {"settled again in full", nullptr, 0, 10000, 0},
        {"raised to 120,00 and 110,00 settled", "120,00", 11000, 11000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = newOrder();
        closeBooklet(o, 1);
        const qint64 r = receivableOf(o, "CARN%");
        ASSERT_GT(r, 0) << rowsOf(o);
        boxes_.clear();
        settleFrom(r, 0, "optBanco1");
        ASSERT_EQ(bookOf(o, "Banco1"), 10000) << rowsOf(o);
        pressOnReceivable(r, {MsgResult::Yes, MsgResult::No});
        ASSERT_EQ(bookOf(o, "Banco1"), 10000) << rowsOf(o);
        ASSERT_EQ(openOf(o), 10000) << rowsOf(o);
        if (c.raisedTo) {
            alterAmount(r, QString::fromLatin1(c.raisedTo));
            ASSERT_EQ(openOf(o), 12000) << rowsOf(o);
        }
        boxes_.clear();
        settleFrom(r, c.paid, "optCaixa", {MsgResult::No});
        EXPECT_TRUE(asked("novamente")) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.inBooks) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.open) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
