// An order's money in a data file of an earlier version, where book entries
// of the order ("O.S. 0012", a settlement's text) stand that no document can
// be shown to have made: a sale's marking, a settlement of a receivable
// lowered by hand, an entry typed by hand, markings the earlier version
// undid, twin rows of one instalment.
//
// The order is the unit of money: the first start keeps what its documents
// as they stand still leave owed (each instalment once, a write-off written
// off), and no window asks about entries "que nenhum documento explica". What
// the earlier version settled is out of that figure; a window brings in what
// the order still lacks, and beyond it asks "Este pagamento de R$ … passa o
// que esta O.S. ainda devia …\r\nLançar novamente?", No the default (No
// brings only what is left, maybe nothing, and still marks the document
// paid; Yes brings it in). Once every document is settled with Enter, the
// order brought in its figure once.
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
    // The question beyond the order's figure: R$ `wanted` asked for, R$
    // `left` still owed.
    static QString orderQuestion(qint64 wanted, qint64 left) {
        return QStringLiteral(
                   "Este pagamento de R$ %1 passa o que esta O.S. ainda devia desde a conversão do "
                   "arquivo de dados (R$ %2): o resto já foi lançado.\r\nLançar novamente?")
            .arg(PtBr::formatUnits(wanted, 2), PtBr::formatUnits(left, 2));
    }
    static QString posting() {
        return QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa");
    }
    bool asked(const QString& text) const { return boxes.texts().contains(text); }

    // Every document of the order still open settled with each question at
    // its default (Enter): the sales marked in O.S. Pendentes, then the
    // receivables settled in full. The boxes scripted before stay as they
    // were answered.
    void settleEverythingWithEnter() {
        boxes.setAnswerDefaults(true);
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM Fiados WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo")) {
            pressOnSale(r.value(0).toLongLong());
            Forms::discardAll();
        }
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo")) {
            settleFull(r.value(0).toLongLong());
            Forms::discardAll();
        }
        boxes.setAnswerDefaults(false);
        EXPECT_EQ(number("SELECT COUNT(*) FROM Fiados WHERE IFNULL(Pago, 0) = 0"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
    }

    const QDate before = today.addDays(-20);
};

// Three earlier files whose sale the earlier version marked paid (its
// receivable paid too) beside an entry of the order.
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

// Earlier files with an entry of the order beside a sale (and its
// receivable) still open; `document` is that sale.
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
};

// Un-marking the sale in O.S. Pendentes: the money the earlier version
// received is in no row of this program, so no reversal is offered and the
// books stay. Marked again, its posting answered Yes: the order owed nothing
// at the upgrade (its one instalment was settled; a twin of it is the same
// instalment), so the sale's money passes the order's figure and No, the
// default, brings nothing. A receivable lowered by hand keeps its write-off:
// the 15,00 forgiven is never charged again. Every other document settled
// with Enter brings nothing either.
TEST_F(UnclaimedOrderMoneyStories, UnMarkingAndMarkingAgainBringsNothingTheEarlierVersionReceived) {
    for (const Story& s : kStories) {
        SCOPED_TRACE(s.name);
        fresh();
        const PlanRow row = write(s);
        ASSERT_EQ(booksCents(), s.standing);

        pressOnSale(row.sale);  // un-marked, nothing asked
        EXPECT_EQ(boxes.texts(), QStringList{});
        ASSERT_FALSE(paid("Fiados", row.sale));
        ASSERT_FALSE(paid("ContasReceber", row.pending));
        EXPECT_EQ(booksCents(), s.standing);

        boxes.answer(MsgResult::Yes).answer(MsgResult::No);
        pressOnSale(row.sale);  // marked again
        EXPECT_EQ(boxes.texts(), (QStringList{posting(), orderQuestion(s.sale, 0)}));
        EXPECT_EQ(boxes.boxes().value(1).buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_TRUE(paid("Fiados", row.sale));
        EXPECT_TRUE(paid("ContasReceber", row.pending));
        EXPECT_EQ(todayCents(), 0);
        EXPECT_EQ(booksCents(), s.standing);

        Forms::discardAll();
        settleEverythingWithEnter();
        EXPECT_EQ(todayCents(), 0) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(booksCents(), s.standing);
    }
}

// The same through Contas a Receber: the sale's receivable reopened (no
// reversal offered; it keeps its amount as it stands) and settled again, in
// full, or 20,00 in part and then its remainder. Each settlement passes the
// order's figure (it owed nothing at the upgrade) and is asked "… Lançar
// novamente?" (No the default): No brings nothing and marks it paid. Every
// other document settled with Enter brings nothing either.
TEST_F(UnclaimedOrderMoneyStories, ReopeningAndSettlingAgainBringsNothingTheEarlierVersionReceived) {
    for (const Story& s : kStories) {
        for (const bool inPart : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (inPart ? " / in part" : " / in full"));
            fresh();
            const PlanRow row = write(s);
            ASSERT_EQ(booksCents(), s.standing);
            const qint64 amount =
                number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {row.pending});

            reopen(row.pending);
            ASSERT_FALSE(paid("ContasReceber", row.pending));
            ASSERT_FALSE(paid("Fiados", row.sale));
            EXPECT_TRUE(boxes.allAnswered());
            EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                             {row.pending}),
                      amount);
            boxes.clear();

            QStringList expected;
            if (!inPart) {
                boxes.answer(MsgResult::No);
                expected << orderQuestion(amount, 0);
                settleFull(row.pending);
            } else {
                boxes.answer(MsgResult::No);
                expected << orderQuestion(2000, 0);
                settlePart(row.pending, QStringLiteral("20,00"));
                EXPECT_EQ(todayCents(), 0);
                const qint64 rest = number(
                    "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%'");
                ASSERT_GT(rest, 0);
                boxes.answer(MsgResult::No);
                expected << orderQuestion(amount - 2000, 0);
                settleFull(rest);
            }
            EXPECT_EQ(boxes.texts(), expected);
            for (const RecordedBox& b : boxes.boxes()) {
                EXPECT_EQ(b.buttons, MsgButtons::YesNoDefaultNo);
            }
            EXPECT_TRUE(boxes.allAnswered());
            EXPECT_TRUE(paid("ContasReceber", row.pending));
            EXPECT_TRUE(paid("Fiados", row.sale));
            EXPECT_EQ(todayCents(), 0);
            EXPECT_EQ(booksCents(), s.standing);

            Forms::discardAll();
            settleEverythingWithEnter();
            EXPECT_EQ(todayCents(), 0) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(booksCents(), s.standing);
        }
    }
}

// The receivable lowered by hand (65,00 -> 50,00) and settled by the earlier
// version, reopened and settled again: its order owed nothing at the upgrade,
// so it is asked "… Lançar novamente?"; No brings nothing; Yes brings the
// receivable as it stands (50,00), never the 15,00 written off.
TEST_F(UnclaimedOrderMoneyStories, AReceivableLoweredByHandKeepsItsWriteOff) {
    const Story& s = kStories[2];
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::No ? "No" : "Yes");
        fresh();
        const PlanRow row = write(s);
        reopen(row.pending);
        ASSERT_FALSE(paid("ContasReceber", row.pending));
        boxes.clear();
        boxes.answer(answer);
        settleFull(row.pending);
        EXPECT_EQ(boxes.texts(), QStringList{orderQuestion(s.standing, 0)});
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.boxes()[0].buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(todayCents(), answer == MsgResult::No ? 0 : s.standing);
        EXPECT_TRUE(paid("Fiados", row.sale));
    }
}

// Two twin sales (one instalment written twice) both marked paid by the
// earlier version, each with its "O.S. 0012" entry. Un-marking each offers
// no reversal (its money is the earlier version's); marked again with its
// posting answered Yes, each passes the order's figure (its one instalment
// was settled: it owed nothing), and No, the default, brings nothing in.
TEST_F(UnclaimedOrderMoney, TwinsMarkedBeforeTheUpgradeBringNothingAgain) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before);
    markedByEarlierVersion(first.sale, 5000, before.addDays(1));
    markedByEarlierVersion(second.sale, 5000, before.addDays(2));
    upgrade();

    for (const PlanRow& row : {first, second}) {
        boxes.clear();
        pressOnSale(row.sale);  // un-marked, nothing asked
        EXPECT_FALSE(paid("Fiados", row.sale));
        boxes.answer(MsgResult::Yes).answer(MsgResult::No);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(boxes.texts(), (QStringList{posting(), orderQuestion(5000, 0)}));
    }
    EXPECT_EQ(booksCents(), 10000);
    EXPECT_EQ(todayCents(), 0);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// Marking the sale still open in O.S. Pendentes beside an entry of the order
// no document made: the posting asked (Yes), nothing else; the sale's whole
// amount, what the order's documents left owed, comes in. Un-marked with its
// reversal declined and marked again, it brings nothing more and says where
// its money is.
TEST_F(UnclaimedOrderMoneyStories, MarkingASaleBringsInWhatTheOrderOwes) {
    for (const Unpaired& u : kUnpaired) {
        SCOPED_TRACE(u.name);
        fresh();
        const PlanRow row = write(u);
        const qint64 was = booksCents();

        boxes.answer(MsgResult::Yes);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.texts(),
                  QStringList{QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa")});
        EXPECT_TRUE(paid("Fiados", row.sale));
        EXPECT_TRUE(paid("ContasReceber", row.pending));
        EXPECT_EQ(todayCents(), u.sale);
        EXPECT_EQ(booksCents(), was + u.sale);

        boxes.clear();
        boxes.answer(MsgResult::No);  // the reversal declined
        pressOnSale(row.sale);
        ASSERT_FALSE(paid("Fiados", row.sale));
        boxes.answer(MsgResult::OK);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        ASSERT_EQ(boxes.count(), 2) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.last().text, alreadyPosted(today));
        EXPECT_TRUE(paid("Fiados", row.sale));
        EXPECT_EQ(booksCents(), was + u.sale);
    }
}

// The same through Contas a Receber, the receivable settled in full, or 20,00
// in part and then its remainder: nothing asked, the document's amount comes
// in once.
TEST_F(UnclaimedOrderMoneyStories, SettlingAReceivableBringsInWhatTheOrderOwes) {
    for (const Unpaired& u : kUnpaired) {
        for (const bool inPart : {false, true}) {
            SCOPED_TRACE(std::string(u.name) + (inPart ? " / in part" : " / in full"));
            fresh();
            const PlanRow row = write(u);
            const qint64 was = booksCents();
            if (!inPart) {
                settleFull(row.pending);
            } else {
                settlePart(row.pending, QStringLiteral("20,00"));
                EXPECT_EQ(todayCents(), 2000);
                const qint64 rest = number(
                    "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%'");
                ASSERT_GT(rest, 0);
                settleFull(rest);
            }
            EXPECT_EQ(boxes.texts(), QStringList{});
            EXPECT_TRUE(paid("ContasReceber", row.pending));
            EXPECT_TRUE(paid("Fiados", row.sale));
            EXPECT_EQ(todayCents(), u.sale);
            EXPECT_EQ(booksCents(), was + u.sale);
        }
    }
}

// Markings the earlier version undid (it offered no reversal): twin sales of
// one instalment both unpaid, their two "O.S. 0012" entries standing. The
// documents leave the instalment owed once: marking the first brings its
// 50,00; marking its twin goes beyond the order's figure and is asked, No
// the default, which brings nothing and marks it paid.
TEST_F(UnclaimedOrderMoney, TwinsUnmarkedByTheEarlierVersionBringTheirInstalmentOnce) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before);
    markedByEarlierVersion(first.sale, 5000, before.addDays(1));
    markedByEarlierVersion(second.sale, 5000, before.addDays(2));
    ASSERT_TRUE(db().exec("UPDATE Fiados SET Pago = 0"));  // un-marked
    upgrade();

    boxes.answer(MsgResult::Yes);
    pressOnSale(first.sale);
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa")});
    EXPECT_EQ(todayCents(), 5000);
    boxes.clear();

    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressOnSale(second.sale);
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts(),
              (QStringList{QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa"),
                           orderQuestion(5000, 0)}));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[1].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(booksCents(), 15000);
    EXPECT_EQ(todayCents(), 5000);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// Two entries of 40,00 "O.S. 0012" that no document made, and two sales of
// 50,00 of the order, both open: the documents leave 100,00 owed, and
// marking each brings its 50,00, nothing asked beyond the posting.
TEST_F(UnclaimedOrderMoney, EntriesNoDocumentMadeLeaveTheSalesTheirMoney) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before, 2);
    book(Books::Book::Caixa, before.addDays(1), 4000, PostingTexts::cashSale(kOrder));
    book(Books::Book::Caixa, before.addDays(2), 4000, PostingTexts::cashSale(kOrder));
    upgrade();

    for (const PlanRow& row : {first, second}) {
        boxes.clear();
        boxes.answer(MsgResult::Yes);
        pressOnSale(row.sale);
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('|').toStdString();
    }
    EXPECT_EQ(todayCents(), 10000);
    EXPECT_EQ(booksCents(), 18000);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// A cheque of the order cleared in Relação de Cheques beside an entry of the
// order no document made (30,00): the posting asked (Yes), nothing else; the
// cheque's 60,00 comes in.
TEST_F(UnclaimedOrderMoney, ClearingAChequeBringsInItsMoneyBesideAnEntryNoDocumentMade) {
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

    ModoAbertura = ModoNormal;
    auto* cheques = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(cheques, nullptr);
    ctl<QPushButton>(cheques, "btnPreenche")->click();
    boxes.answer(MsgResult::Yes);
    pressKeyOnRow(ctl<ListView>(cheques, "Lista"), cheque);
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT Pago FROM Cheques WHERE Codigo = ?", {cheque}), -1);
    EXPECT_EQ(todayCents(), 6000);
    EXPECT_EQ(booksCents(), 9000);
}

// An entry typed by hand into the cash book of a new file, whatever its text
// (the order's payment money, a receivable's, a discount, another order's):
// no document made it, so marking the order's sale asks only the posting
// and brings in the sale's 80,00.
TEST_F(UnclaimedOrderMoney, AnEntryTypedByHandIsNoSalesMoney) {
    const char* const texts[] = {
        "O.S. 0012",           "O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-01",
        "P.P. CARNÊ Nº 0012-02", "O.S. 12",
        "MOVIMENTO 12",        "DESCONTO DA O.S. 0012",
        "VENDA O.S. 0012",     "O.S. 0120",
        "O.S. 10012",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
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
        book(Books::Book::Caixa, before.addDays(1), 3000, QString::fromUtf8(text));
        boxes.answer(MsgResult::Yes);
        pressOnSale(sale);
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.count(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(todayCents(), 8000);
        EXPECT_TRUE(paid("Fiados", sale));
    }
}

// A write that fails fails the action: the window says so and every table is
// as it was (the sale unpaid, nothing posted); the settling dialog the same.
TEST_F(UnclaimedOrderMoney, AFailedWriteWritesNothing) {
    // An "O.S. 0012" entry of 30,00 that no document made.
    const PlanRow first = creditRow(8000, before);
    book(Books::Book::Caixa, before.addDays(1), 3000, PostingTexts::cashSale(kOrder));
    upgrade();
    const auto snapshot = [this] {
        QStringList all;
        for (const char* t :
             {"Caixa", "Fiados", "ContasReceber", "ContaFiado", "Pagamentos", "OSAnteriores"})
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
        db().exec("CREATE TEMP TRIGGER falha_escrita BEFORE UPDATE OF Pago ON main.ContasReceber "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressOnSale(first.sale);
    ASSERT_GT(boxes.count(), 0);
    EXPECT_TRUE(boxes.last().text.startsWith("A O.S. pendente não foi gravada"))
        << boxes.last().text.toStdString();
    EXPECT_EQ(snapshot(), was);

    boxes.clear();
    boxes.answer(MsgResult::OK);
    settleFull(first.pending);
    ASSERT_GT(boxes.count(), 0);
    EXPECT_TRUE(boxes.last().text.startsWith("A baixa não foi gravada"))
        << boxes.last().text.toStdString();
    EXPECT_EQ(snapshot(), was);
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    ASSERT_TRUE(db().exec("DROP TRIGGER falha_escrita"));
}
