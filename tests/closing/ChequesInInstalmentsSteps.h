// Counter steps for orders closed on cheques in instalments and cleared, and
// what the books hold against what is said to be given back. Shared by the
// reclosing test files.
//
// At the counter on a new data file, as a new operator works it through the
// real windows, with [Config] `Juros` at 0,03: orders of 65,00
// (a 25,00 filter and 40,00 of service) closed by cheques in instalments
// ("Parcelado Cheque") and on a custom plan that mixes cash, the client's
// account and a post-dated cheque; some cheques cleared with their posting,
// then the order reopened and closed again on the cash tab lower, higher or
// unchanged, twice in a row. After each step the books, the client's account
// and the open documents are read back with plain SQL and held against the
// workshop owner's own arithmetic: what came in, less what the closing says
// to give back, plus what is still asked is what the order charges with the
// interest of its plan.
#pragma once
#include "closing/CounterOrderFixture.h"

namespace {

class ChequesInInstalmentsSteps : public CounterOrder {
  protected:
    void SetUp() override {
        CounterOrder::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // "Parcelado Cheque" in `count` cheques, their numbers typed in the
    // boxes that ask them; the closing confirmed, the print offer declined.
    void closeCheques(qint64 o, int count) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabParcCheque);
        for (int i = 1; i < count; ++i) click(button("btnParcelasAdd_3"));
        boxes_.answer(MsgResult::Yes);
        for (int i = 0; i < count; ++i) boxes_.answerInput(QString::number(700 + i));
        boxes_.answer(MsgResult::No);
        click(button("btnFechar_3"));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    std::vector<qint64> chequesOf(qint64 o) {
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Cheques WHERE CodOs = ? ORDER BY Vencimento, Codigo",
                       {o}))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // The cheque cleared in Relação de Cheques ("P"), its posting answered Sim.
    void clear(qint64 cheque) { pressOnCheque(cheque, {MsgResult::Yes}); }
    // What came in, less what the closing said to give back, plus what the
    // order's documents still ask.
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
    }
};




















}  // namespace
