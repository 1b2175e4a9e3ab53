// An order's money in a data file of an earlier version.
//
// Where the first start's linking pairs a sale's marking entry ("O.S. 0012")
// or a settlement entry with its document (twin on-credit rows, an order
// closed twice on the account, a receivable lowered by hand), that entry is
// the document's own money: un-marking the sale or reopening its receivable
// offers its reversal, and marking or settling it again brings in only what
// the document lacks beyond it.
//
// Where the linking can pair an entry with no one document (an amount no sale
// has, two entries of one marking, entries of markings undone), it is money
// of the order that no document claims. A window that brings in new money
// for that order asks first, showing that money, No the default; answered No,
// the money is tied to the document being settled and only what the document
// lacks beyond it is posted; answered Yes, the new money is posted and the
// entry stays as it was.
//
// The stories go through the real pending-orders, accounts, settling and
// cheques windows; the books are read back in cents with plain SQL.
#include "finance/OlderFileFixture.h"

namespace {

class UnclaimedOrderMoney : public OlderFileFixture {
  protected:
    // The money tables empty again and no window open, for the next case.
    void fresh() {
        Forms::discardAll();
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Pago = 0"));
    }

    // ---- the windows ----

    // "P" on a paid receivable: the reopening asked and answered Yes, and
    // the reversal, when `reversal` says it is offered, answered with it.
    void reopen(qint64 receivable, std::optional<MsgResult> reversal = std::nullopt) {
        boxes.answer(MsgResult::Yes);
        if (reversal) boxes.answer(*reversal);
        pressOnReceivable(receivable);
    }

    // ---- the figures, read with plain SQL ----

    qint64 todayCents() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM Caixa WHERE date(Data) = ?",
            {today.toString(Qt::ISODate)});
    }
    // Book rows of no payment that name the order.
    qint64 unlinkedOfOrder() {
        return number(
            "SELECT COUNT(*) FROM Caixa WHERE IFNULL(CodPagamento, 0) = 0 AND Descricao LIKE "
            "'%0012%'");
    }
    QString question(qint64 cents, const QDate& day, const QString& text) const {
        return QStringLiteral(
                   "Há R$ %1 desta O.S. no Livro Caixa em %2 que nenhum documento explica "
                   "(\"%3\"). Lançar assim mesmo?")
            .arg(PtBr::formatUnits(cents, 2), PtBr::date(day), text);
    }
    bool asked(const QString& text) const { return boxes.texts().contains(text); }

    const QDate before = today.addDays(-20);
};

// The three earlier files whose marking (or settlement) entry the linking
// pairs with the sale's payment.
struct Story {
    const char* name;
    qint64 sale;       // the sale's amount
    qint64 standing;   // the entry in the cash book
    const char* text;  // its text
};
const Story kStories[] = {
    // The plan row written twice: two sales of 50,00, one marked paid.
    {"twin on-credit rows", 5000, 5000, "O.S. 0012"},
    // Closed on the account, reopened and closed again on it for the whole.
    {"closed twice on the account", 9000, 9000, "O.S. 0012"},
    // The receivable lowered 65,00 -> 50,00 by hand and settled; the sale
    // marked paid with nothing posted.
    {"receivable lowered by hand", 6500, 5000, "O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-01"},
};

// Earlier files with an entry of the order that the linking pairs with no
// one document; `document` is the sale (and its receivable) that lacks money.
struct Unpaired {
    const char* name;
    qint64 sale;       // the amount of the document settled
    qint64 unclaimed;  // the entry that covers it
    int entryDay;      // its day, after `before`
    int entries;       // the order's entries left unlinked
};
const Unpaired kUnpaired[] = {
    // One sale of 80,00 on the account; an "O.S. 0012" entry of 30,00 that
    // no sale's amount agrees with (typed in the cash book by hand).
    {"an entry no sale agrees with", 8000, 3000, 1, 1},
    // Two instalments of 50,00; the first marked paid by the earlier
    // version, un-marked (it offered no reversal) and marked again: two
    // "O.S. 0012" entries for one marking.
    {"two entries of one marking", 5000, 5000, 1, 2},
};

}  // namespace

class UnclaimedOrderMoneyStories : public UnclaimedOrderMoney {
  protected:
    // Writes the story's earlier file and upgrades it; the sale marked paid
    // and its receivable paid.
    PlanRow write(const Story& s) {
        const QString name = QString::fromLatin1(s.name);
        PlanRow first;
        if (name == "twin on-credit rows") {
            first = creditRow(s.sale, before);
            creditRow(s.sale, before);
            markedByEarlierVersion(first.sale, s.sale, before.addDays(2));
            settledByEarlierVersion(first.pending, s.sale, before.addDays(2), false);
        } else if (name == "closed twice on the account") {
            first = creditRow(s.sale, before);
            creditRow(s.sale, before.addDays(4));
            markedByEarlierVersion(first.sale, s.sale, before.addDays(6));
            settledByEarlierVersion(first.pending, s.sale, before.addDays(6), false);
        } else {
            first = creditRow(s.sale, before);
            EXPECT_TRUE(db().exec("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?",
                                  {PtBr::fromCents(s.standing), first.pending}));
            settledByEarlierVersion(first.pending, s.standing, before.addDays(3));
            markedByEarlierVersion(first.sale, s.sale, before.addDays(3), false);
        }
        upgrade();
        return first;
    }
    QDate entryDay(const Story& s) const {
        return QString::fromLatin1(s.name) == "twin on-credit rows"           ? before.addDays(2)
               : QString::fromLatin1(s.name) == "closed twice on the account" ? before.addDays(6)
                                                                              : before.addDays(3);
    }
    QString reversal(const Story& s) const {
        return QStringLiteral(
                   "Este pagamento foi lançado no Livro Caixa em %1 (R$ %2). Lançar o "
                   "estorno?")
            .arg(PtBr::date(entryDay(s)), PtBr::formatUnits(s.standing, 2));
    }
    QString where(const Story& s) const { return alreadyPosted(entryDay(s)); }

    // Writes the unpaired story's earlier file and upgrades it: the document
    // that lacks the money, unpaid.
    PlanRow write(const Unpaired& u) {
        PlanRow document;
        if (QString::fromLatin1(u.name) == "an entry no sale agrees with") {
            document = creditRow(u.sale, before);
            book(Books::Book::Caixa, before.addDays(1), u.unclaimed,
                 PostingTexts::cashSale(kOrder));
        } else {
            const PlanRow first = creditRow(u.sale, before, 1);
            document = creditRow(u.sale, before, 2);
            markedByEarlierVersion(first.sale, u.sale, before.addDays(1));
            book(Books::Book::Caixa, before.addDays(2), u.sale, PostingTexts::cashSale(kOrder));
        }
        upgrade();
        return document;
    }
    QString question(const Unpaired& u) const {
        return UnclaimedOrderMoney::question(u.unclaimed, before.addDays(u.entryDay),
                                             QStringLiteral("O.S. 0012"));
    }
    using UnclaimedOrderMoney::question;
};

// Un-marking the sale in O.S. Pendentes offers the reversal of its entry (the
// linking made it the sale's money). Declined, marking the sale again brings
// in only what the sale lacks beyond it (nothing, and says where its money
// is; or the 15,00 the hand-lowered receivable wrote off, asked as a new
// posting); taken, the sale's money is posted again. Either way the books hold
// the sale once and the order's unclaimed money is never asked about.
TEST_F(UnclaimedOrderMoneyStories,
       UnMarkingOffersTheEntryBackAndMarkingAgainPostsOnlyWhatIsLacking) {
    for (const Story& s : kStories) {
        for (const MsgResult reverse : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(s.name) +
                         (reverse == MsgResult::No ? " / reversal declined" : " / reversed"));
            fresh();
            const PlanRow row = write(s);
            ASSERT_EQ(booksCents(), s.standing);
            ASSERT_EQ(unlinkedOfOrder(), 0);

            boxes.answer(reverse);
            pressOnSale(row.sale);  // un-marked
            ASSERT_FALSE(paid("Fiados", row.sale));
            ASSERT_FALSE(paid("ContasReceber", row.pending));
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, reversal(s));
            EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
            EXPECT_EQ(booksCents(), reverse == MsgResult::Yes ? 0 : s.standing);

            boxes.clear();
            const qint64 lacking = reverse == MsgResult::Yes ? s.sale : s.sale - s.standing;
            const QString expected =
                lacking == 0 ? where(s)
                             : QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa");
            boxes.answer(lacking == 0 ? MsgResult::OK : MsgResult::Yes);
            pressOnSale(row.sale);  // marked again
            EXPECT_EQ(boxes.texts(), QStringList{expected});
            EXPECT_TRUE(boxes.allAnswered());
            EXPECT_TRUE(paid("Fiados", row.sale));
            EXPECT_TRUE(paid("ContasReceber", row.pending));
            EXPECT_EQ(todayCents(), s.sale - s.standing);
            EXPECT_EQ(booksCents(), s.sale);
            EXPECT_EQ(unlinkedOfOrder(), 0);
        }
    }
}

// The same money through Contas a Receber: the sale's receivable reopened
// (its reversal offered; the reopening gives it the sale's whole amount
// again) and settled again, in full, or 20,00 in part and then its remainder.
// Reversal declined, each settlement whose money the entry holds asks "…
// Lançar novamente?" (No the default) and posts only what is lacking: the
// books hold the sale once. Reversed, each settlement posts its amount.
TEST_F(UnclaimedOrderMoneyStories,
       ReopeningOffersTheEntryBackAndSettlingAgainPostsOnlyWhatIsLacking) {
    for (const Story& s : kStories) {
        for (const bool inPart : {false, true}) {
            for (const MsgResult reverse : {MsgResult::No, MsgResult::Yes}) {
                SCOPED_TRACE(std::string(s.name) + (inPart ? " / in part" : " / in full") +
                             (reverse == MsgResult::No ? " / reversal declined" : " / reversed"));
                fresh();
                const PlanRow row = write(s);
                ASSERT_EQ(booksCents(), s.standing);

                reopen(row.pending, reverse);
                ASSERT_FALSE(paid("ContasReceber", row.pending));
                ASSERT_FALSE(paid("Fiados", row.sale));
                EXPECT_TRUE(boxes.allAnswered());
                EXPECT_EQ(boxes.last().text, reversal(s));
                EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                                 {row.pending}),
                          s.sale);
                boxes.clear();

                // Reversal declined, each settlement finds its money in the
                // book and asks, No the default, which posts only what is
                // lacking (the 15,00 the hand-lowered receivable wrote off).
                const QString again = where(s) + QStringLiteral(". Lançar novamente?");
                const bool declined = reverse == MsgResult::No;
                QStringList expected;
                if (!inPart) {
                    if (declined) {
                        boxes.answer(MsgResult::No);
                        expected << again;
                    }
                    settleFull(row.pending);
                } else {
                    if (declined) {
                        boxes.answer(MsgResult::No);
                        expected << again;
                    }
                    settlePart(row.pending, QStringLiteral("20,00"));
                    EXPECT_EQ(todayCents(), declined ? 0 : 2000 - s.standing);
                    const qint64 rest = number(
                        "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%'");
                    ASSERT_GT(rest, 0);
                    if (declined) {
                        boxes.answer(MsgResult::No);
                        expected << again;
                    }
                    settleFull(rest);
                }
                EXPECT_EQ(boxes.texts(), expected);
                for (const RecordedBox& b : boxes.boxes()) {
                    EXPECT_EQ(b.buttons, MsgButtons::YesNoDefaultNo);
                }
                EXPECT_TRUE(boxes.allAnswered());
                EXPECT_TRUE(paid("ContasReceber", row.pending));
                EXPECT_TRUE(paid("Fiados", row.sale));
                EXPECT_EQ(todayCents(), s.sale - s.standing);
                EXPECT_EQ(booksCents(), s.sale);
                EXPECT_EQ(unlinkedOfOrder(), 0);
            }
        }
    }
}

// The receivable lowered by hand and settled is its sale's payment (the
// account debit of its instalment holds the sale's amount): reopened with the
// reversal declined, it stands for the whole sale again, and its settlement
// entry is its own money, asked about as such ("… Lançar novamente?"), never
// as the order's unclaimed money on top. No posts the 15,00 the entry lacks;
// Yes posts the whole again.
TEST_F(UnclaimedOrderMoneyStories, AReceivableLoweredByHandKeepsItsOwnEntry) {
    const Story& s = kStories[2];
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::No ? "No" : "Yes");
        fresh();
        const PlanRow row = write(s);
        reopen(row.pending, MsgResult::No);  // the reversal declined
        ASSERT_FALSE(paid("ContasReceber", row.pending));
        boxes.clear();
        boxes.answer(answer);
        settleFull(row.pending);
        EXPECT_EQ(boxes.texts(), QStringList{where(s) + QStringLiteral(". Lançar novamente?")});
        EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(todayCents(), answer == MsgResult::No ? s.sale - s.standing : s.sale);
        EXPECT_TRUE(paid("Fiados", row.sale));
        EXPECT_EQ(unlinkedOfOrder(), 0);
    }
}

// Two twin sales both marked paid by the earlier version, each with its
// "O.S. 0012" entry: the marks and the entries are as many, so they pair in
// order of entry. Un-marking each offers the reversal of its own entry;
// declined, marking it again posts nothing and says where its money is.
TEST_F(UnclaimedOrderMoney, TwinsMarkedBeforeTheUpgradeKeepEachItsEntry) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before);
    markedByEarlierVersion(first.sale, 5000, before.addDays(1));
    markedByEarlierVersion(second.sale, 5000, before.addDays(2));
    upgrade();
    ASSERT_EQ(unlinkedOfOrder(), 0);

    for (const PlanRow& row : {first, second}) {
        const QDate day = before.addDays(row.sale == first.sale ? 1 : 2);
        boxes.clear();
        boxes.answer(MsgResult::No);
        pressOnSale(row.sale);  // un-marked, the reversal declined
        boxes.answer(MsgResult::OK);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(boxes.texts(),
                  (QStringList{QStringLiteral("Este pagamento foi lançado no Livro Caixa em %1 "
                                              "(R$ 50,00). Lançar o estorno?")
                                   .arg(PtBr::date(day)),
                               alreadyPosted(day)}));
    }
    EXPECT_EQ(unlinkedOfOrder(), 0);
    EXPECT_EQ(booksCents(), 10000);
    EXPECT_EQ(todayCents(), 0);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT CodPagamento) FROM Caixa"), 2);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// Marking the sale that lacks money in O.S. Pendentes: the posting asked,
// then the order's unclaimed money; No ties the entry that covers it and
// posts only what the sale lacks beyond it, Yes posts the whole sale and
// leaves the entry as it was.
TEST_F(UnclaimedOrderMoneyStories, MarkingASaleAsksAboutTheOrdersUnclaimedMoney) {
    for (const Unpaired& u : kUnpaired) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(u.name) + (answer == MsgResult::No ? " / No" : " / Yes"));
            fresh();
            const PlanRow row = write(u);
            const qint64 was = booksCents();
            ASSERT_EQ(unlinkedOfOrder(), u.entries);

            boxes.answer(MsgResult::Yes).answer(answer);
            pressOnSale(row.sale);
            EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(
                boxes.texts(),
                (QStringList{QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa"),
                             question(u)}));
            if (boxes.count() == 2) {
                EXPECT_EQ(boxes.boxes()[1].buttons, MsgButtons::YesNoDefaultNo);
            }
            EXPECT_TRUE(paid("Fiados", row.sale));
            EXPECT_TRUE(paid("ContasReceber", row.pending));
            const qint64 posted = answer == MsgResult::No ? u.sale - u.unclaimed : u.sale;
            EXPECT_EQ(todayCents(), posted);
            EXPECT_EQ(booksCents(), was + posted);
            EXPECT_EQ(unlinkedOfOrder(), u.entries - (answer == MsgResult::No ? 1 : 0));
        }
    }
}

// The same through Contas a Receber, the receivable settled in full, or 20,00
// in part and then its remainder. Answered No, the entry is the payment's
// money: the books end with the document's amount once (the entry and what
// it lacked); answered Yes, each settlement posts its amount.
TEST_F(UnclaimedOrderMoneyStories, SettlingAReceivableAsksAboutTheOrdersUnclaimedMoney) {
    for (const Unpaired& u : kUnpaired) {
        for (const bool inPart : {false, true}) {
            for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
                SCOPED_TRACE(std::string(u.name) + (inPart ? " / in part" : " / in full") +
                             (answer == MsgResult::No ? " / No" : " / Yes"));
                fresh();
                const PlanRow row = write(u);
                const qint64 was = booksCents();
                const bool covered = u.unclaimed >= u.sale;
                const QString where = alreadyPosted(before.addDays(u.entryDay));
                QStringList expected{question(u)};
                boxes.answer(answer);
                if (!inPart) {
                    if (answer == MsgResult::No && covered) {
                        boxes.answer(MsgResult::OK);
                        expected << where;
                    }
                    settleFull(row.pending);
                } else {
                    // The part: 20,00, what the counter took in, posted
                    // unless the entry covers the whole document.
                    if (answer == MsgResult::No && covered) {
                        boxes.answer(MsgResult::OK);
                        expected << where;
                    }
                    settlePart(row.pending, QStringLiteral("20,00"));
                    EXPECT_EQ(todayCents(), answer == MsgResult::No && covered ? 0 : 2000);
                    const qint64 rest = number(
                        "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%'");
                    ASSERT_GT(rest, 0);
                    if (answer == MsgResult::No) {
                        // The remainder's money is in the books in part:
                        // asked, No posts only what is lacking.
                        boxes.answer(MsgResult::No);
                        const QString newest = covered ? where : alreadyPosted(today);
                        expected << newest + QStringLiteral(". Lançar novamente?");
                    } else {
                        boxes.answer(MsgResult::Yes);
                        expected << question(u);
                    }
                    settleFull(rest);
                }
                EXPECT_EQ(boxes.texts(), expected);
                EXPECT_EQ(boxes.boxes()[0].buttons, MsgButtons::YesNoDefaultNo);
                EXPECT_TRUE(boxes.allAnswered());
                EXPECT_TRUE(paid("ContasReceber", row.pending));
                EXPECT_TRUE(paid("Fiados", row.sale));
                const qint64 posted = answer == MsgResult::No ? u.sale - u.unclaimed : u.sale;
                EXPECT_EQ(todayCents(), posted);
                EXPECT_EQ(booksCents(), was + posted);
                EXPECT_EQ(unlinkedOfOrder(), u.entries - (answer == MsgResult::No ? 1 : 0));
            }
        }
    }
}

// Entries of markings the earlier version undid (it offered no reversal):
// both twin sales unpaid, their two "O.S. 0012" entries unclaimed. Marking
// each ties only the entry that covers it; the other stays for its twin,
// whose marking asks about it in turn.
TEST_F(UnclaimedOrderMoney, EachTwinTakesOnlyTheEntryThatCoversIt) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before);
    markedByEarlierVersion(first.sale, 5000, before.addDays(1));
    markedByEarlierVersion(second.sale, 5000, before.addDays(2));
    ASSERT_TRUE(db().exec("UPDATE Fiados SET Pago = 0"));  // un-marked
    upgrade();
    ASSERT_EQ(unlinkedOfOrder(), 2);

    for (const PlanRow& row : {first, second}) {
        boxes.clear();
        boxes.answer(MsgResult::Yes).answer(MsgResult::No);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().text, question(5000, before.addDays(row.sale == first.sale ? 1 : 2),
                                              QStringLiteral("O.S. 0012")));
    }
    EXPECT_EQ(unlinkedOfOrder(), 0);
    EXPECT_EQ(booksCents(), 10000);
    EXPECT_EQ(todayCents(), 0);
    // Each sale's payment holds one entry.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT CodPagamento) FROM Caixa"), 2);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// Two entries of 40,00 that agree with no sale, and two sales of 50,00 of
// the order: each marking, answered No, takes only the entries that fit what
// its sale lacks, so the other sale still finds one; the books end at the
// two sales once (100,00), not 130,00.
TEST_F(UnclaimedOrderMoney, EntriesSmallerThanASaleAreSharedAmongItsSales) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before, 2);
    book(Books::Book::Caixa, before.addDays(1), 4000, PostingTexts::cashSale(kOrder));
    book(Books::Book::Caixa, before.addDays(2), 4000, PostingTexts::cashSale(kOrder));
    upgrade();
    ASSERT_EQ(unlinkedOfOrder(), 2);

    for (const PlanRow& row : {first, second}) {
        boxes.clear();
        boxes.answer(MsgResult::Yes).answer(MsgResult::No);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered());
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().text, question(4000, before.addDays(row.sale == first.sale ? 1 : 2),
                                              QStringLiteral("O.S. 0012")));
    }
    EXPECT_EQ(unlinkedOfOrder(), 0);
    EXPECT_EQ(todayCents(), 2000);
    EXPECT_EQ(booksCents(), 10000);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// A cheque of the order cleared in Relação de Cheques while an entry of the
// order is unclaimed (30,00, no sale's amount): asked, No ties the entry to
// the cheque and posts only what the cheque lacks beyond it (60,00 - 30,00);
// Yes posts the whole cheque and leaves the entry as it was.
TEST_F(UnclaimedOrderMoney, ClearingAChequeAsksAboutTheOrdersUnclaimedMoney) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::No ? "No" : "Yes");
        fresh();
        creditRow(8000, before);
        book(Books::Book::Caixa, before.addDays(1), 3000, PostingTexts::cashSale(kOrder));
        const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                              {"Data", PtBr::toDbDate(before)},
                                              {"Banco", "BRADESCO"},
                                              {"Valor", 60.0},
                                              {"Vencimento", PtBr::toDbDate(today)},
                                              {"Pago", 0}});
        add("ContasReceber", {{"Data", PtBr::toDbDate(before)},
                              {"Descricao", PostingTexts::postDatedCheque(cheque, kOrder)},
                              {"Valor", 60.0},
                              {"Vencimento", PtBr::toDbDate(today)},
                              {"Pago", 0}});
        upgrade();
        ASSERT_EQ(unlinkedOfOrder(), 1);

        ModoAbertura = ModoNormal;
        auto* cheques =
            qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        ASSERT_NE(cheques, nullptr);
        ctl<QPushButton>(cheques, "btnPreenche")->click();
        boxes.answer(MsgResult::Yes).answer(answer);
        pressKeyOnRow(ctl<ListView>(cheques, "Lista"), cheque);
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.last().text,
                  question(3000, before.addDays(1), QStringLiteral("O.S. 0012")));
        EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(number("SELECT Pago FROM Cheques WHERE Codigo = ?", {cheque}), -1);
        EXPECT_EQ(todayCents(), answer == MsgResult::No ? 3000 : 6000);
        EXPECT_EQ(booksCents(), answer == MsgResult::No ? 6000 : 9000);
        EXPECT_EQ(unlinkedOfOrder(), answer == MsgResult::No ? 0 : 1);
    }
}

// An entry typed by hand into the cash book of a new file: one whose text
// names the order's payment money ("O.S. 0012", a receivable's text) is money
// the operator recorded for it and is asked about; any other text, a discount
// or another order's entry is not.
TEST_F(UnclaimedOrderMoney, AnEntryTypedByHandCountsOnlyWhenItsTextIsTheOrdersMoney) {
    const struct {
        const char* text;
        bool asked;
    } cases[] = {
        {"O.S. 0012", true},
        {"O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-01", true},
        {"P.P. CARNÊ Nº 0012-02", true},
        {"O.S. 12", true},
        {"MOVIMENTO 12", false},
        {"DESCONTO DA O.S. 0012", false},
        {"VENDA O.S. 0012", false},
        {"O.S. 0120", false},
        {"O.S. 10012", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fresh();
        // A sale on the account as this version's closing writes it.
        const qint64 payment =
            add("Pagamentos", {{"CodOs", kOrder},
                               {"Data", PtBr::toDbDate(before)},
                               {"Tipo", static_cast<int>(Payments::Kind::Sale)}});
        const qint64 sale = add("Fiados", {{"CodOs", kOrder},
                                           {"CodCliente", kClient},
                                           {"Data", PtBr::toDbDate(before)},
                                           {"Valor", 80.0},
                                           {"Vencimento", PtBr::toDbDate(today)},
                                           {"Pago", 0},
                                           {"CodPagamento", payment}});
        book(Books::Book::Caixa, before.addDays(1), 3000, QString::fromUtf8(c.text));
        boxes.answer(MsgResult::Yes);
        if (c.asked) boxes.answer(MsgResult::No);
        pressOnSale(sale);
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.count(), c.asked ? 2 : 1) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(todayCents(), c.asked ? 5000 : 8000);
        EXPECT_TRUE(paid("Fiados", sale));
    }
}

// A write of the tie that fails fails the action: the window says so and
// every table is as it was (the sale unpaid, the entry unclaimed, nothing
// posted); the settling dialog the same.
TEST_F(UnclaimedOrderMoney, AFailedTieWritesNothing) {
    // An "O.S. 0012" entry of 30,00 that no sale's amount agrees with.
    const PlanRow first = creditRow(8000, before);
    book(Books::Book::Caixa, before.addDays(1), 3000, PostingTexts::cashSale(kOrder));
    upgrade();
    ASSERT_EQ(unlinkedOfOrder(), 1);
    const auto snapshot = [this] {
        QStringList all;
        for (const char* t : {"Caixa", "Fiados", "ContasReceber", "ContaFiado", "Pagamentos", "OSAnteriores"})
            for (const QVariantList& r : db().rows(
                     QStringLiteral("SELECT * FROM %1 ORDER BY Codigo").arg(QLatin1String(t)))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                all << cells.join('|');
            }
        return all;
    };
    const QStringList was = snapshot();
    ASSERT_TRUE(
        db().exec("CREATE TEMP TRIGGER falha_vinculo BEFORE UPDATE OF CodPagamento ON main.Caixa "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    boxes.answer(MsgResult::Yes).answer(MsgResult::No).answer(MsgResult::OK);
    pressOnSale(first.sale);
    EXPECT_TRUE(boxes.last().text.startsWith("A O.S. pendente não foi gravada"))
        << boxes.last().text.toStdString();
    EXPECT_EQ(snapshot(), was);

    boxes.clear();
    boxes.answer(MsgResult::No).answer(MsgResult::OK);
    settleFull(first.pending);
    EXPECT_TRUE(boxes.last().text.startsWith("A baixa não foi gravada"))
        << boxes.last().text.toStdString();
    EXPECT_EQ(snapshot(), was);
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    ASSERT_TRUE(db().exec("DROP TRIGGER falha_vinculo"));
}
