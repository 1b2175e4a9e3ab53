// Counter steps for money settled, typed over or moved at another computer
// while a question is on screen. Shared by the reclosing test files.
//
// The money windows' re-checks, worked at the counter
// through the real windows on a new data file: an order of 65,00 (a filter
// of 25,00 and 40,00 of labour) in a booklet of two (32,50 each), at no
// interest, its instalments settled into the Livro Caixa or Banco 01,
// reopened with or without their reversal or deleted, while the settling
// dialog or a question of Contas a Receber (or a payable's in Contas a
// Pagar) is on screen and another computer acts on the same document or its
// book rows; a raise on an instalment part of whose money came in; and
// booklets and sales at 3% a month all paid, closed again for less and
// reversed. After each step the books and the documents are read back with
// plain SQL.
#pragma once
#include <algorithm>
#include "closing/CounterOrderFixture.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "support/ActedWhileAsked.h"

namespace {

class ActedMeanwhileSteps : public CounterOrder {
  protected:
    // The receivable settled in full, today, into the Livro Caixa, as
    // another computer's settling dialog saves it.
    void settledElsewhere(qint64 receivable) {
        Accounts::Settlement s;
        s.receivable = receivable;
        s.paymentDate = QDate::currentDate();
        s.postBook = true;
        s.book = Books::Book::Caixa;
        s.postClient = false;
        const Accounts::SettleOutcome done = Accounts::Settle(db(), s);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
    bool paid(qint64 receivable) {
        return sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {receivable}) !=
               0;
    }
    // The newest row of book `b` that carries the order's money.
    qint64 newestRowOf(qint64 o, const char* b) {
        return sql(QStringLiteral("SELECT MAX(Codigo) FROM %1 WHERE CodPagamento IN (SELECT "
                                  "Codigo FROM Pagamentos WHERE CodOs = ?)")
                       .arg(QLatin1String(b)),
                   {o});
    }
    // Book `book`'s row `row` typed over to `cents` in the cash book, as
    // another computer's "Alterar" writes it.
    void typedOverElsewhere(Books::Book book, const char* table, qint64 row, qint64 cents) {
        const QString text =
            db().scalar(QStringLiteral("SELECT Descricao FROM %1 WHERE Codigo = ?")
                            .arg(QLatin1String(table)),
                        {row})
                .toString();
        const CashBook::Entry e{QDate::currentDate(), text, cents, Books::Direction::In};
        const CashBook::Outcome done = CashBook::Alter(db(), book, row, e);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
};

// ---- the settling dialog left open ----



// ---- Contas a Receber's questions and another computer ----





// ---- where the money already posted is said to stand ----


// ---- an instalment deleted with its money in ----


// ---- a raise on an instalment part of whose money came in ----


// ---- reversals after a lower reclosing, at 3% a month ----

class EveryPlanReversedSteps : public ActedMeanwhileSteps {
  protected:
    void SetUp() override {
        ActedMeanwhileSteps::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // The custom plan's rows typed, their sum above the 65,00 accepted as
    // the plan's interest ("Fechar assim mesmo?" Sim), the print offer
    // declined.
    void closeCustom(qint64 o, const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(o));
        typeCustom(plan);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
};



}  // namespace
