// A new data file worked at the counter through the real windows: hand edits
// of one document of a payment that has several, a cash closing's row changed
// by hand, and reversals after a reclosing that charged less. After each step
// the books and the open documents are read back with plain SQL and held
// against the workshop owner's own arithmetic: what came in plus what is
// still asked is what the order charges, less nothing that came in and more
// nothing that did not.
#include "closing/CounterReviewFixture.h"

namespace {

class SeniorReview12 : public CounterReview {
  protected:
    void SetUp() override {
        CounterReview::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    }
    // The cash-book row a receivable's settlement wrote.
    qint64 cashRowOfReceivable(qint64 receivable) {
        return sql("SELECT MAX(Codigo) FROM Caixa WHERE CodReceber = ?", {receivable});
    }
    // Every open receivable of the order settled in full into the cash book.
    void settleAllOpen(qint64 o) {
        for (;;) {
            const qint64 r =
                sql("SELECT MIN(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                    "AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                    "CodOs = ?)",
                    {o});
            if (r <= 0) return;
            yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
            if (sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {r}) == 0) {
                ADD_FAILURE() << "not settled: " << r;
                return;
            }
        }
    }
    // Every open receivable of the order settled in full into the cash book,
    // every question at its default (a payment posted before: not again).
    void settleAllOpenAtDefaults(qint64 o) {
        boxes_.setAnswerDefaults(true);
        for (int i = 0; i < 10; ++i) {
            const qint64 r =
                sql("SELECT MIN(Codigo) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                    "AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE "
                    "CodOs = ?)",
                    {o});
            if (r <= 0) break;
            settle(r, 0, 0, "optCaixa");
        }
        boxes_.setAnswerDefaults(false);
    }
    // What the client's account owes of the order's payments.
    qint64 accountOf(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
            "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM ContaFiado WHERE "
            "CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
    static qint64 cents(const QString& shown) {
        QString s = shown;
        s.remove(QLatin1Char('.'));
        const QStringList parts = s.split(QLatin1Char(','));
        if (parts.size() != 2) return -1;
        return parts[0].toLongLong() * 100 + parts[1].toLongLong();
    }
};

// A booklet of one (65,00) settled in part, 30,00 into the cash book (a
// remainder of 35,00 in the same payment), the remainder settled in full;
// the first settlement's cash row then deleted or typed down to 10,00 by hand
// in the cash book window. One of the two receivables reopened in Contas a
// Receber, its reversal answered Sim or Não: what the books hold plus what
// the documents ask is the order's 65,00. Every open document then settled
// in full ("Lançar novamente?" at its default, Não, after a reopening with
// no reversal), and the order reopened and closed again unchanged: nothing
// asked, nothing to give back. The hand edit of one document
// is counted once, whichever document of the payment is reopened.
TEST_F(SeniorReview12, AHandEditOfOneDocumentOfAPaymentIsCountedOnceAtAReopening) {
    struct Case {
        const char* name;
        const char* typed;  // the first settlement's cash row ("": deleted)
        bool reopenFirst;   // else the remainder
        bool reverse;
        qint64 heldAfter;  // what the books hold once reopened
    };
    const std::vector<Case> cases = {
        {"deleted, the remainder reopened, reversal Sim", "", false, true, 0},
        {"deleted, the remainder reopened, reversal Nao", "", false, false, 3500},
        {"deleted, the first reopened, reversal Sim", "", true, true, 0},
        {"deleted, the first reopened, reversal Nao", "", true, false, 3500},
        {"typed down, the remainder reopened, reversal Sim", "10,00", false, true, 0},
        {"typed down, the remainder reopened, reversal Nao", "10,00", false, false, 4500},
        {"typed down, the first reopened, reversal Nao", "10,00", true, false, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 1);
        const qint64 first = receivableOf(o, "CARN%");
        ASSERT_GT(first, 0) << rowsOf(o);
        yesToAll([&] { settle(first, 3000, 0, "optCaixa"); });
        const qint64 remainder = receivableOf(o, "PAG. PARCIAL%");
        ASSERT_GT(remainder, 0) << rowsOf(o);
        ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {remainder}),
                  3500);
        yesToAll([&] { settle(remainder, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        const qint64 row = cashRowOfReceivable(first);
        ASSERT_GT(row, 0) << rowsOf(o);
        handEditCashRow(row, QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), *c.typed ? 4500 : 3500) << rowsOf(o);

        pressOnReceivable(c.reopenFirst ? first : remainder,
                          {MsgResult::Yes, c.reverse ? MsgResult::Yes : MsgResult::No});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        EXPECT_EQ(inBooks(o), c.heldAfter) << rowsOf(o);
        if (c.reverse) {
            EXPECT_EQ(inBooks(o) + openOf(o), 6500) << rowsOf(o);
            settleAllOpen(o);
            EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        } else {
            // Reopened with its money left in the books: settled again with
            // "Lançar novamente?" at its default, Não, only what the books
            // lack is posted: the money the hand edit took out.
            settleAllOpenAtDefaults(o);
            EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        }
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed on the cash tab (65,00 in the cash book), that
// row deleted or typed down to 45,00 by hand in the cash book window; the
// order reopened, changed or not, and closed again on the cash tab. What the
// reclosing asks is what the order charges less what the books hold of it,
// and what it gives back what they hold above it: never both.
TEST_F(SeniorReview12, ACashClosingsRowChangedByHandIsAskedOrGivenBackOnce) {
    struct Case {
        const char* name;
        const char* typed;     // "": deleted
        const char* takenOff;  // "": the order unchanged
        qint64 asks, back;
    };
    const std::vector<Case> cases = {
        {"deleted, unchanged", "", "", 6500, 0},
        {"deleted, the filter taken off", "", "FILTRO", 4000, 0},
        {"typed down, unchanged", "45,00", "", 2000, 0},
        {"typed down, the filter taken off", "45,00", "FILTRO", 0, 500},
        {"typed down, the service taken off", "45,00", "MAO DE OBRA", 0, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        QString first;
        recloseInCash(o, &first);
        ASSERT_EQ(first, "65,00");
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(newestCashRowOf(o), QString::fromLatin1(c.typed));
        const qint64 held = inBooks(o);
        reopenOrder(o);
        if (*c.takenOff) removeLine(o, QString::fromLatin1(c.takenOff));
        const qint64 charges =
            sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o});
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(cents(asked), c.asks) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), held + c.asks) << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(said), charges) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed on the cash tab, its row deleted by hand, closed
// again unchanged (65,00 asked and paid in cash again), then reopened with
// its filter taken off and closed again: 65,00 came in, the order charges
// 40,00, so 25,00 is given back and nothing is asked.
TEST_F(SeniorReview12, ACashRowDeletedByHandAndPaidAgainIsGivenBackOnceAtALowerReclosing) {
    const qint64 o = order65();
    recloseInCash(o);
    handEditCashRow(newestCashRowOf(o), QString());
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    reopenOrder(o);
    QString asked;
    recloseInCash(o, &asked);
    ASSERT_EQ(asked, "65,00") << rowsOf(o);
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% (66,95) with one or both instalments settled into
// the cash book; the order reopened, its filter taken off and closed again
// (40,00 and its 3%: 41,20). Then a settled instalment reopened in Contas a
// Receber, its reversal answered Sim: what the books hold plus what the
// documents ask is the 41,20 the order now costs, or what the books hold when
// that is more; never more than the order. Its reversal answered Não, it is
// settled again at the defaults: only what the books lack is posted (the
// reopened instalment's money is there; an instalment never settled brings
// its 7,72).
TEST_F(SeniorReview12, AReversalAfterALowerReclosingWithInterestAsksNoMoreThanTheOrder) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        bool bothSettled;
        bool reverse;
    };
    const std::vector<Case> cases = {
        {"both settled, the second reopened, reversal Sim", true, true},
        {"both settled, the second reopened, reversal Nao", true, false},
        {"the first settled and reopened, reversal Sim", false, true},
        {"the first settled and reopened, reversal Nao", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        ASSERT_EQ(openOf(o), 6695) << rowsOf(o);
        const qint64 first = receivableOf(o, "CARN%-01");
        const qint64 second = receivableOf(o, "CARN%-02");
        yesToAll([&] { settle(first, 0, 0, "optCaixa"); });
        if (c.bothSettled) yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString said = recloseInCash(o);
        const qint64 afterReclosing = inBooks(o) + openOf(o) - givenBack(said);
        EXPECT_EQ(afterReclosing, 4120) << said.toStdString() << "\n" << rowsOf(o);
        pressOnReceivable(c.bothSettled ? second : first,
                          {MsgResult::Yes, c.reverse ? MsgResult::Yes : MsgResult::No});
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
        if (c.reverse) {
            EXPECT_EQ(inBooks(o) + openOf(o), std::max<qint64>(4120, inBooks(o)))
                << said.toStdString() << "\n"
                << rowsOf(o);
        } else {
            // The money stayed in the books: settled again at the defaults,
            // only what the books lack comes in.
            settleAllOpenAtDefaults(o);
            EXPECT_EQ(openOf(o), 0) << rowsOf(o);
            EXPECT_EQ(inBooks(o), c.bothSettled ? 6695 : 4120) << rowsOf(o);
        }
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed in a booklet of one or in one on-credit row of
// the custom tab (a sale on the client's account with its receivable); the
// receivable typed down to 45,00 in "Alterar" and settled into the cash book
// (20,00 written off). Reopened, its filter taken off and closed again
// (40,00): 45,00 came in, so 5,00 is to be given back, nothing asked, the
// client's account owing nothing more. Reopened again and a 25,00 filter
// put back (65,00): the write-off stays written off whatever the document,
// so both ask the same, nothing (45,00 came in, 20,00 was forgiven).
TEST_F(SeniorReview12, AWriteOffKeptAtALowerReclosingIsAlikeForABookletAndASale) {
    struct Case {
        const char* name;
        bool sale;
    };
    const std::vector<Case> cases = {{"a booklet of one", false}, {"an on-credit row", true}};
    std::vector<QString> putBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.sale) {
            ASSERT_TRUE(handOver(o));
            typeCustom({{1, 30, "65"}});
            closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        } else {
            closeBooklet(o, 1);
        }
        const qint64 r =
            sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN "
                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                {o});
        ASSERT_GT(r, 0) << rowsOf(o);
        alterAmount(r, "45,00");
        yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 4500) << rowsOf(o);
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        const qint64 owedBefore = owed();

        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 500) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 4500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);

        reopenOrder(o);
        addLine(o, "FILTRO NOVO", "25,00");
        QString again;
        const QString said2 = recloseInCash(o, &again);
        putBack.push_back(again);
        EXPECT_EQ(again, "0,00") << said2.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 4500) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << said2.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    ASSERT_EQ(putBack.size(), 2u);
    EXPECT_EQ(putBack[0], putBack[1]);
}

// A booklet of two at 3% (65,00: 66,95) with the first instalment settled
// into the cash book or none; the order reopened, its filter taken off and
// closed again (40,00 and its 3%: 41,20), then reopened and closed again
// unchanged: what came in plus what is still asked stays 41,20, nothing
// asked at the counter, nothing given back.
TEST_F(SeniorReview12, AnUnchangedReclosingAfterALowerOneWithDocumentsOpenKeepsThePrice) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        bool firstSettled;
    };
    const std::vector<Case> cases = {{"the first settled", true}, {"none settled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (c.firstSettled)
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString first = recloseInCash(o);
        EXPECT_EQ(givenBack(first), 0) << first.toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), 4120) << first.toStdString() << "\n" << rowsOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), 4120) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed in a booklet of one or in one on-credit row of
// the custom tab; the receivable raised to 80,00 in "Alterar" (a late fee)
// and settled into the cash book. Reopened, its filter taken off and closed
// again (40,00): the raise is owed whatever the order charges, so of the
// 80,00 that came in 25,00 is to be given back, nothing asked, nothing left
// open, the client's account owing nothing more; alike for both documents.
TEST_F(SeniorReview12, ARaisedReceivableSettledThenALowerReclosingKeepsTheRaise) {
    struct Case {
        const char* name;
        bool sale;
    };
    const std::vector<Case> cases = {{"a booklet of one", false}, {"an on-credit row", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        if (c.sale) {
            ASSERT_TRUE(handOver(o));
            typeCustom({{1, 30, "65"}});
            closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        } else {
            closeBooklet(o, 1);
        }
        const qint64 r =
            sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN "
                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                {o});
        ASSERT_GT(r, 0) << rowsOf(o);
        alterAmount(r, "80,00");
        yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 8000) << rowsOf(o);
        const qint64 owedBefore = owed();

        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2500) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 8000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(owed(), owedBefore) << rowsOf(o);
        if (c.sale) EXPECT_TRUE(salePaid(saleOf(o))) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed with [Config] Juros 0,03 in a booklet of one
// (which bears no interest) or of two (66,95); every instalment typed down in
// "Alterar" so that 50,00 is asked in all, and settled into the cash book
// (the rest written off). Reopened, its filter taken off and closed again
// (40,00; with the booklet of two's 3%, 41,20): 50,00 came in, so 10,00 or
// 8,80 is to be given back, nothing asked; a write-off is never money
// received.
TEST_F(SeniorReview12, AWriteOffWithInterestThenALowerReclosingGivesBackWhatCameInAbove) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        int instalments;
        std::vector<const char*> typed;
        qint64 back;
    };
    const std::vector<Case> cases = {
        {"a booklet of one", 1, {"50,00"}, 1000},
        {"a booklet of two", 2, {"25,00", "25,00"}, 880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, c.instalments);
        const qint64 price = inBooks(o) + openOf(o);
        for (size_t i = 0; i < c.typed.size(); ++i) {
            const qint64 r =
                receivableOf(o, QStringLiteral("CARN%-0%1").arg(i + 1).toLatin1().constData());
            ASSERT_GT(r, 0) << rowsOf(o);
            alterAmount(r, QString::fromLatin1(c.typed[i]));
            yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
        }
        ASSERT_EQ(inBooks(o), 5000) << rowsOf(o);
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << "price was " << price << "\n"
                                           << said.toStdString() << "\n"
                                           << rowsOf(o);
        EXPECT_EQ(inBooks(o), 5000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// An order of 65,00 closed on the custom tab: 30,00 in cash and 35,00 on
// credit (a sale on the client's account with its receivable). The cash
// row deleted or typed down to 20,00 by hand in the cash book window; the
// order reopened, an item taken off and closed again on the cash tab. The
// money the hand edit took out never came in: what the books hold plus what
// is still open is what the order now charges, nothing given back, and the
// client's account owes what is still open.
TEST_F(SeniorReview12, ACashPartChangedByHandBesideAnOpenSaleAtALowerReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // "": deleted
        const char* takenOff;
        qint64 charges;
    };
    const std::vector<Case> cases = {
        {"deleted, the filter taken off", "", "FILTRO", 4000},
        {"deleted, the service taken off", "", "MAO DE OBRA", 2500},
        {"typed down, the filter taken off", "20,00", "FILTRO", 4000},
        {"typed down, the service taken off", "20,00", "MAO DE OBRA", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "30"}, {1, 30, "35"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        ASSERT_EQ(inBooks(o), 3000) << rowsOf(o);
        ASSERT_EQ(openOf(o), 3500) << rowsOf(o);
        ASSERT_EQ(accountOf(o), 3500) << rowsOf(o);
        handEditCashRow(newestCashRowOf(o), QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), *c.typed ? 2000 : 0) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.takenOff));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), c.charges) << "asked " << asked.toStdString() << "\n"
                                                     << said.toStdString() << "\n"
                                                     << rowsOf(o);
        EXPECT_EQ(accountOf(o), openOf(o)) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of two at 3% (65,00: 66,95), both instalments settled into the
// cash book or none; the order reopened, its filter taken off and closed
// again (40,00 and its 3%: 41,20), then reopened, a 25,00 filter put back and
// closed again on the cash tab, every question Yes. What the order ends up
// costing (what came in, less what is given back, plus what is still open)
// is the same whether its money had come in or not: 66,20, the 41,20 and the
// 25,00 put back, which the cash tab charges with no interest.
TEST_F(SeniorReview12, AnItemPutBackAfterALowerReclosingCostsAlikeWithTheMoneyInOrNot) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    std::vector<qint64> price;
    for (const bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "both settled" : "none settled");
        const qint64 o = order65();
        closeBooklet(o, 2);
        if (settled) {
            yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
            yesToAll([&] { settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa"); });
        }
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString lower = recloseInCash(o);
        EXPECT_EQ(inBooks(o) + openOf(o) - givenBack(lower), 4120) << lower.toStdString();
        reopenOrder(o);
        addLine(o, "FILTRO NOVO", "25,00");
        const QString said = recloseInCash(o);
        price.push_back(inBooks(o) + openOf(o) - givenBack(said));
        SCOPED_TRACE(said.toStdString() + "\n" + rowsOf(o));
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0], price[1]);
    EXPECT_EQ(price[0], 6620);
}

// A booklet of two at 3% (65,00: 66,95) both settled into the cash book; the
// order reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20; 25,75 to give back). Then the second instalment reopened in Contas
// a Receber with its reversal answered Sim (33,47 out of the books; it asks
// 7,72) and settled again with every question at its default, and the order
// reopened and closed again unchanged: 41,20 in the books, nothing asked,
// nothing to give back.
TEST_F(SeniorReview12, AnUnchangedReclosingAfterAReversedInstalmentSettledAgainKeepsThePrice) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
    yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
    ASSERT_EQ(inBooks(o), 6695) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString first = recloseInCash(o);
    ASSERT_EQ(givenBack(first), 2575) << first.toStdString() << "\n" << rowsOf(o);
    pressOnReceivable(second, {MsgResult::Yes, MsgResult::Yes});
    ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    settleAllOpenAtDefaults(o);
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    reopenOrder(o);
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 4120) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// A booklet of two at 3% (65,00: 66,95) both settled into the cash book; the
// order reopened, its filter taken off and closed again (40,00 and its 3%:
// 41,20): "… passam o total da O.S. em R$ 25,75 …". Then the order reopened
// and closed again unchanged, either straight away or after the second
// instalment was reopened in Contas a Receber with its reversal answered Não
// (its 33,47 stays in the books; it asks 7,72) and settled again with every
// question at its default (nothing posted). The books still hold 66,95 and
// the order still costs 41,20: 25,75 is to be given back, as the first
// reclosing said, nothing asked. This failed before the plan's own figures
// were kept on the payment: the program said 25,92, the unchanged reclosing
// moving 0,17 of the second payment's interest into what it settles of the
// order (ValorOS 33,25 to 33,42, Juros 0,22 to 0,05), so the price fell to
// 41,03: the closing's price lowered the plan again as if what the payments
// settle above the order still bore interest.
TEST_F(SeniorReview12, AnUnchangedReclosingAfterALowerOneKeepsThePrice) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    struct Case {
        const char* name;
        bool reopen;
    };
    const std::vector<Case> cases = {
        {"closed again straight away", false},
        {"the second reopened, reversal Nao, settled again at the defaults", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        yesToAll([&] { settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa"); });
        yesToAll([&] { settle(second, 0, 0, "optCaixa"); });
        ASSERT_EQ(inBooks(o), 6695) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, "FILTRO");
        const QString first = recloseInCash(o);
        ASSERT_EQ(givenBack(first), 2575) << first.toStdString() << "\n" << rowsOf(o);
        if (c.reopen) {
            pressOnReceivable(second, {MsgResult::Yes, MsgResult::No});
            ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
            settleAllOpenAtDefaults(o);
        }
        EXPECT_EQ(inBooks(o), 6695) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(inBooks(o), 6695) << rowsOf(o);
        EXPECT_EQ(givenBack(said), 2575) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace
