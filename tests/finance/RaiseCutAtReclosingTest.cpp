// A booklet instalment raised by hand in Contas a Receber and settled all but
// the raise, beside its twin settled in full without a raise: the same money
// came in for the same order. The order reopened, its service taken off and
// closed again (the open rest of the raise cut away, money to give back); the
// last instalment reopened with its reversal; the service put back. The
// closing window then asks alike in both: a raise typed by hand is no charge
// of the order and bears none of the plan's interest, so cutting it takes no
// interest with it. Read back from the closing window and with plain SQL, in
// cents.
#include <QTabWidget>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"

namespace {

class RaiseCutAtReclosing : public TypedOnFixture {
  public:
    // The order of 100,00 closed on a booklet of three at the plan's rate.
    std::vector<qint64> booklet() {
        std::vector<qint64> rows;
        freshOrder("Juros", "0,03");
        if (!handOver(os)) return rows;
        tab(Closing::TabCarne);
        for (int i = 0; i < 2; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
        for (const QVariantList& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            rows.push_back(r[0].toLongLong());
        boxes_.clear();
        return rows;
    }
    qint64 asks(qint64 receivable) {
        return cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {receivable});
    }
    // "P" on the paid receivable in Contas a Receber: reopened, with its
    // reversal.
    void reopenWithReversal(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen; reversal
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        f->unload();
        boxes_.clear();
    }
    // The service taken off and the order closed again on what came in.
    void lowered() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        boxes_.clear();
    }
    // The service put back: what the closing window asks.
    qint64 putBackAsks() {
        reopenOrder();
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {os}));
        if (!handOver(os)) return -1;
        QString shown = text("lblValor");  // "1.234,56"
        shown.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = shown.toDouble(&ok);
        return ok ? PtBr::toCents(value) : -1;
    }
};

}  // namespace

// The booklet of 100,00 at 3%: three instalments of about 35,33. The second
// settled in full, or raised by 1,00 to about 36,33 and settled all but that
// 1,00; the first and the last settled in full. Lowered to 50,00 (the
// raise's open 1,00 cut away), the last instalment reopened with its
// reversal (it asks nothing: the others pay the lowered price), the service
// put back: what the window asks must not hang on the raise.
// The counter walk's seed 32576, cut down. It failed before: the lowering
// took the plan's interest in proportion with the raise it cut (0,06 with
// the 1,00), so the order asked that much more once the service was back:
// 32,40 where its twin asked 32,34.
TEST_F(RaiseCutAtReclosing, ARaiseCutAtALowerReclosingTakesNoInterestWithIt) {
    struct Case {
        const char* name;
        std::function<void(RaiseCutAtReclosing&, qint64)> second;
    };
    const std::vector<Case> cases = {
        {"settled in full", [](RaiseCutAtReclosing& t, qint64 r) { t.settle(r); }},
        {"raised by 1,00, settled all but it",
         [](RaiseCutAtReclosing& t, qint64 r) {
             const qint64 was = t.asks(r);
             t.typeOver(r, PtBr::formatUnits(was + 100, 2));
             ASSERT_EQ(t.asks(r), was + 100);
             t.settle(r, was);
             ASSERT_EQ(t.cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                               "IFNULL(Pago, 0) = 0 AND Descricao LIKE 'PAG. PARCIAL%'"),
                       100);
         }},
    };
    std::vector<qint64> asked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<qint64> rows = booklet();
        ASSERT_EQ(rows.size(), 3u);
        const qint64 plan = asks(rows[0]) + asks(rows[1]) + asks(rows[2]);
        ASSERT_GT(plan, 10000);
        settle(rows[0]);
        c.second(*this, rows[1]);
        settle(rows[2]);
        ASSERT_EQ(books(), plan);
        lowered();
        ASSERT_EQ(openReceivables(true), 0);
        reopenWithReversal(rows[2]);
        EXPECT_EQ(openReceivables(true), 0);
        asked.push_back(putBackAsks());
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_GT(asked[0], 0);
    EXPECT_EQ(asked[1], asked[0]) << "the raise cut at the lowering changed what the order asks";
}
