// Money of an order in a data file of an earlier version that no document
// claims: a sale's marking entry ("O.S. 0012") or a settlement entry that the
// first start's linking could not pair with one document (twin on-credit rows,
// an order closed twice on the account, a receivable lowered by hand). A
// window that brings in new money for that order asks first, showing that
// money, No the default; answered No, the money is tied to the document being
// settled and only what the document lacks beyond it is posted; answered Yes,
// the new money is posted and the entry stays as it was.
//
// The stories go through the real pending-orders, accounts, settling and
// cheques windows; the books are read back in cents with plain SQL.
#include <QComboBox>
#include <QTabWidget>

#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;

class UnclaimedOrderMoney : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // ---- rows as the earlier version wrote them (no payment) ----

    qint64 add(const char* table, const Database::Values& v) {
        const qint64 code = db().insert(QString::fromLatin1(table), v);
        EXPECT_GT(code, 0) << table;
        return code;
    }
    void book(Books::Book b, const QDate& day, qint64 cents, const QString& text,
              qint64 client = 0, Books::Direction d = Books::Direction::In) {
        const Books::PostResult r = Books::LancaNoLivro(db(), posting(b, day, cents, d, text, client));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A custom-plan row sold on the client's account: the sale, the
    // account's debit and the pending receivable, one after another.
    struct PlanRow {
        qint64 sale = 0;
        qint64 pending = 0;
    };
    PlanRow creditRow(qint64 cents, const QDate& day, int number = 1) {
        PlanRow row;
        row.sale = add("Fiados", {{"CodOs", kOrder},
                                  {"CodCliente", kClient},
                                  {"Data", PtBr::toDbDate(day)},
                                  {"Valor", PtBr::fromCents(cents)},
                                  {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                  {"Pago", 0}});
        book(Books::Book::ContaFiado, day, cents, PostingTexts::customAccountDebit(kOrder, number),
             kClient);
        row.pending = add("ContasReceber",
                          {{"Data", PtBr::toDbDate(day)},
                           {"Descricao", PostingTexts::customPending(
                                             QStringLiteral("TRANSPORTES ALFA"), kOrder, number)},
                           {"Valor", PtBr::fromCents(cents)},
                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                           {"Pago", 0}});
        return row;
    }
    // The earlier version's "P" in O.S. Pendentes: the sale paid and, when
    // asked to post, "O.S. 0012" in the cash book; it never touched the
    // receivable.
    void markedByEarlierVersion(qint64 sale, qint64 cents, const QDate& day, bool posted = true) {
        ASSERT_TRUE(db().exec("UPDATE Fiados SET Pago = 1 WHERE Codigo = ?", {sale}));
        if (posted) book(Books::Book::Caixa, day, cents, PostingTexts::cashSale(kOrder));
    }
    // The earlier version's settlement in full of a receivable.
    void settledByEarlierVersion(qint64 receivable, qint64 cents, const QDate& day,
                                 bool posted = true) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(day), receivable}));
        const QString text =
            db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {receivable})
                .toString();
        if (posted) book(Books::Book::Caixa, day, cents, text);
        book(Books::Book::ContaFiado, day, cents, PostingTexts::accountPayment(text), kClient,
             Books::Direction::Out);
    }
    // The first start of the earlier file: every row without its payment, the
    // file below the linked version, then the linking.
    void upgrade() {
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados",
                              "ContaFiado"})
            ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1 SET CodPagamento = NULL")
                                      .arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }

    // The money tables empty again and no window open, for the next case.
    void fresh() {
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados",
                              "ContaFiado", "Pagamentos"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Pago = 0"));
    }

    // ---- the windows ----

    frmMoviFiados* pending() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        EXPECT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        return f;
    }
    // "P" on the sale in O.S. Pendentes.
    void pressOnSale(qint64 sale) { pressKeyOnRow(ctl<ListView>(pending(), "Lista"), sale); }

    frmMoviContasPR* accounts() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(0);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "P" on a paid receivable: the reopening asked and answered Yes, and
    // the reversal, when `reversal` says it is offered, answered with it.
    void reopen(qint64 receivable, std::optional<MsgResult> reversal = std::nullopt) {
        boxes.answer(MsgResult::Yes);
        if (reversal) boxes.answer(*reversal);
        pressKeyOnRow(accounts()->list(Table::Receber), receivable);
    }
    frmMoviContasPRBaixa* openSettling(qint64 receivable) {
        pressKeyOnRow(accounts()->list(Table::Receber), receivable);
        return qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    }
    void settleFull(qint64 receivable) {
        frmMoviContasPRBaixa* d = openSettling(receivable);
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(today));
        click(d, "btnSalvar");
    }
    void settlePart(qint64 receivable, const QString& amount) {
        frmMoviContasPRBaixa* d = openSettling(receivable);
        ASSERT_NE(d, nullptr);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        type(d, "txtDataPagto", PtBr::date(today));
        type(d, "txtValor", amount);
        type(d, "txtNovaData", PtBr::date(today.addDays(10)));
        click(d, "btnSalvar");
    }

    // ---- the figures, read with plain SQL ----

    qint64 sum(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    // The net money of the three books, in cents.
    qint64 booksCents() {
        qint64 total = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            total += sum(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                        "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1")
                             .arg(QLatin1String(t)));
        return total;
    }
    qint64 todayCents() {
        return sum(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM Caixa WHERE date(Data) = ?",
            {today.toString(Qt::ISODate)});
    }
    // Book rows of no payment that name the order.
    qint64 unlinkedOfOrder() {
        return sum(
            "SELECT COUNT(*) FROM Caixa WHERE IFNULL(CodPagamento, 0) = 0 AND Descricao LIKE "
            "'%0012%'");
    }
    bool paid(const char* table, qint64 code) {
        return sum(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                       .arg(QLatin1String(table)),
                   {code}) != 0;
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

// The three earlier files whose sale's marking (or settlement) entry the
// linking leaves unpaired with one document.
struct Story {
    const char* name;
    qint64 sale;      // the sale's amount
    qint64 standing;  // the entry no document claims
    const char* text; // its text
};
const Story kStories[] = {
    // The plan row written twice: two sales of 50,00, one marked paid.
    {"twin on-credit rows", 5000, 5000, "O.S. 0012"},
    // Closed on the account, reopened and closed again on it for the whole.
    {"closed twice on the account", 9000, 9000, "O.S. 0012"},
    // The receivable lowered 65,00 -> 50,00 by hand and settled; the sale
    // marked paid with nothing posted.
    {"receivable lowered by hand", 6500, 5000,
     "O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-01"},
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
        return QString::fromLatin1(s.name) == "twin on-credit rows"            ? before.addDays(2)
               : QString::fromLatin1(s.name) == "closed twice on the account" ? before.addDays(6)
                                                                               : before.addDays(3);
    }
};

// Un-marked in O.S. Pendentes (no reversal is offered: the sale's payment has
// no money in the books) and marked again: the posting asked, then the
// order's unclaimed money; No posts only what the sale lacks beyond it.
TEST_F(UnclaimedOrderMoneyStories, MarkingASaleAgainAsksAboutTheOrdersUnclaimedMoney) {
    for (const Story& s : kStories) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(s.name) + (answer == MsgResult::No ? " / No" : " / Yes"));
            fresh();
            const PlanRow row = write(s);
            ASSERT_EQ(booksCents(), s.standing);

            pressOnSale(row.sale);  // un-marked
            ASSERT_FALSE(paid("Fiados", row.sale));
            boxes.answer(MsgResult::Yes).answer(answer);
            pressOnSale(row.sale);  // marked again
            EXPECT_TRUE(paid("Fiados", row.sale));
            const qint64 posted = answer == MsgResult::No ? s.sale - s.standing : s.sale;
            EXPECT_EQ(todayCents(), posted);
            EXPECT_EQ(booksCents(), s.standing + posted);
            EXPECT_EQ(unlinkedOfOrder(), answer == MsgResult::No ? 0 : 1);
            EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(boxes.count(), 2) << boxes.texts().join('|').toStdString();
            if (boxes.count() == 2) {
                EXPECT_EQ(boxes.boxes()[1].text,
                          question(s.standing, entryDay(s), QString::fromUtf8(s.text)));
                EXPECT_EQ(boxes.boxes()[1].buttons, MsgButtons::YesNoDefaultNo);
            }
        }
    }
}

// The same money through Contas a Receber: the sale's receivable reopened (no
// reversal is offered: its payment has no money in the books) and settled
// again, in full, or in part and then its remainder. Answered No, the entry
// is the payment's money: the part posts nothing and says where the money is,
// and the remainder finds the payment whole ("… Lançar novamente?", No).
// Answered Yes, each settlement posts its amount and asks again.
TEST_F(UnclaimedOrderMoneyStories, SettlingTheReceivableAgainAsksAboutTheOrdersUnclaimedMoney) {
    for (const Story& s : kStories) {
        if (s.sale != s.standing) continue;  // the receivable lowered by hand: below
        for (const bool inPart : {false, true}) {
            for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
                SCOPED_TRACE(std::string(s.name) + (inPart ? " / in part" : " / in full") +
                             (answer == MsgResult::No ? " / No" : " / Yes"));
                fresh();
                const PlanRow row = write(s);
                ASSERT_EQ(booksCents(), s.standing);

                reopen(row.pending);
                ASSERT_FALSE(paid("ContasReceber", row.pending));
                ASSERT_FALSE(paid("Fiados", row.sale));
                boxes.clear();
                const QString asked = question(s.standing, entryDay(s), QString::fromUtf8(s.text));
                const QString where = QStringLiteral("Este pagamento já foi lançado no Livro Caixa em ") +
                                      PtBr::date(entryDay(s));
                QStringList expected;
                if (!inPart) {
                    boxes.answer(answer);
                    expected << asked;
                    if (answer == MsgResult::No) {
                        boxes.answer(MsgResult::OK);
                        expected << where;
                    }
                    settleFull(row.pending);
                } else {
                    boxes.answer(answer);
                    expected << asked;
                    if (answer == MsgResult::No) {
                        boxes.answer(MsgResult::OK);
                        expected << where;
                    }
                    settlePart(row.pending, QStringLiteral("20,00"));
                    const qint64 rest = sum(
                        "SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%'");
                    ASSERT_GT(rest, 0);
                    if (answer == MsgResult::No) {
                        boxes.answer(MsgResult::No);
                        expected << where + QStringLiteral(". Lançar novamente?");
                    } else {
                        boxes.answer(MsgResult::Yes);
                        expected << asked;
                    }
                    settleFull(rest);
                }
                EXPECT_EQ(boxes.texts(), expected);
                EXPECT_EQ(boxes.boxes()[0].buttons, MsgButtons::YesNoDefaultNo);
                EXPECT_TRUE(boxes.allAnswered());
                EXPECT_TRUE(paid("ContasReceber", row.pending));
                EXPECT_TRUE(paid("Fiados", row.sale));
                const qint64 posted = answer == MsgResult::No ? 0 : s.sale;
                EXPECT_EQ(todayCents(), posted);
                EXPECT_EQ(booksCents(), s.standing + posted);
                EXPECT_EQ(unlinkedOfOrder(), answer == MsgResult::No ? 0 : 1);
            }
        }
    }
}

// The receivable lowered by hand and settled is a payment of its own (its
// debit holds another amount, so it pairs with no sale): reopened, its
// settlement entry is its own money, offered for reversal and asked about
// again ("… Lançar novamente?"), never as the order's unclaimed money on top.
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
        EXPECT_EQ(boxes.texts(),
                  QStringList{QStringLiteral("Este pagamento já foi lançado no Livro Caixa em ") +
                              PtBr::date(entryDay(s)) + QStringLiteral(". Lançar novamente?")});
        EXPECT_TRUE(boxes.allAnswered());
        EXPECT_EQ(todayCents(), answer == MsgResult::No ? 0 : s.standing);
        EXPECT_TRUE(paid("Fiados", row.sale));  // its sale is apart, as it was
    }
}

// Two twin sales both marked paid by the earlier version, each with its
// "O.S. 0012" entry: neither entry pairs. Marking one again ties only the
// entry that covers it; the other stays for its twin, whose marking asks
// about it in turn.
TEST_F(UnclaimedOrderMoney, EachTwinTakesOnlyTheEntryThatCoversIt) {
    const PlanRow first = creditRow(5000, before);
    const PlanRow second = creditRow(5000, before);
    markedByEarlierVersion(first.sale, 5000, before.addDays(1));
    markedByEarlierVersion(second.sale, 5000, before.addDays(2));
    upgrade();
    ASSERT_EQ(unlinkedOfOrder(), 2);

    for (const PlanRow& row : {first, second}) {
        pressOnSale(row.sale);  // un-marked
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
    EXPECT_EQ(sum("SELECT COUNT(DISTINCT CodPagamento) FROM Caixa"), 2);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("Fiados", second.sale));
}

// A cheque of the order cleared in Relação de Cheques while a sale's marking
// entry of the order is unclaimed: asked, No ties the entry to the cheque and
// posts only what the cheque lacks beyond it (60,00 - 50,00); Yes posts the
// whole cheque and leaves the entry as it was.
TEST_F(UnclaimedOrderMoney, ClearingAChequeAsksAboutTheOrdersUnclaimedMoney) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::No ? "No" : "Yes");
        fresh();
        const PlanRow first = creditRow(5000, before);
        creditRow(5000, before);
        markedByEarlierVersion(first.sale, 5000, before.addDays(1));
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
        auto* cheques =
            qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        ASSERT_NE(cheques, nullptr);
        ctl<QPushButton>(cheques, "btnPreenche")->click();
        boxes.answer(MsgResult::Yes).answer(answer);
        pressKeyOnRow(ctl<ListView>(cheques, "Lista"), cheque);
        EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.last().text,
                  question(5000, before.addDays(1), QStringLiteral("O.S. 0012")));
        EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(sum("SELECT Pago FROM Cheques WHERE Codigo = ?", {cheque}), -1);
        EXPECT_EQ(todayCents(), answer == MsgResult::No ? 1000 : 6000);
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
        const qint64 payment = add("Pagamentos", {{"CodOs", kOrder},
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
    const PlanRow first = creditRow(5000, before);
    creditRow(5000, before);
    markedByEarlierVersion(first.sale, 5000, before.addDays(1));
    upgrade();
    pressOnSale(first.sale);  // un-marked
    const auto snapshot = [this] {
        QStringList all;
        for (const char* t : {"Caixa", "Fiados", "ContasReceber", "ContaFiado", "Pagamentos"})
            for (const QVariantList& r :
                 db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY Codigo").arg(QLatin1String(t)))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                all << cells.join('|');
            }
        return all;
    };
    const QStringList was = snapshot();
    ASSERT_TRUE(db().exec(
        "CREATE TEMP TRIGGER falha_vinculo BEFORE UPDATE OF CodPagamento ON main.Caixa "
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
