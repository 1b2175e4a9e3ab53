#pragma once
// What the tests of data files of an earlier version share: the program
// folder and its data file (FinanceFixture) with a client and a closed order
// of theirs; the rows written one by one as the earlier version's windows
// wrote them, with no payment; the first start's linking; the real accounts,
// settling, pending-orders and cheques windows driven by key presses; the
// figures read back with plain SQL, in cents; and a dump of the rows for a
// failure's message.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "platform/Dialogs.h"
#include "support/CounterSteps.h"
#include "support/OperatorSteps.h"

// An operator at the boxes who keeps every text seen: OK boxes answered OK,
// input boxes left empty, every question as `decide` says.
class OperatorAtTheBoxes : public Dialogs {
  public:
    explicit OperatorAtTheBoxes(MsgResult reversal = MsgResult::No)
        : reversal(reversal), previous_(&dialogs()) {
        setDialogs(this);
    }
    ~OperatorAtTheBoxes() override { setDialogs(previous_); }
    OperatorAtTheBoxes(const OperatorAtTheBoxes&) = delete;
    OperatorAtTheBoxes& operator=(const OperatorAtTheBoxes&) = delete;

    MsgResult reversal;  // the answer to the offer of a reversal
    QStringList seen;

    bool saw(const char* pattern) const {
        const QRegularExpression re(QString::fromUtf8(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        return std::any_of(seen.begin(), seen.end(),
                           [&](const QString& t) { return re.match(t).hasMatch(); });
    }

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon, const QString&) override {
        seen << text;
        if (buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel) return MsgResult::OK;
        return decide(text);
    }
    QString input(const QString& prompt, const QString&, const QString&) override {
        seen << prompt;
        return {};
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }

  protected:
    // The answer to a question box.
    virtual MsgResult decide(const QString& text) = 0;

  private:
    Dialogs* previous_;
};

class OlderFileFixture : public FinanceFixture {
  protected:
    static constexpr qint64 kClient = 42;
    static constexpr qint64 kOrder = 12;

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
    void book(Books::Book b, const QDate& day, qint64 cents, const QString& text, qint64 client = 0,
              Books::Direction d = Books::Direction::In) {
        const Books::PostResult r =
            Books::LancaNoLivro(db(), posting(b, day, cents, d, text, client));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // An open receivable; of the order (its CodOs) when `ofOrder`.
    qint64 receivable(const QString& text, qint64 cents, const QDate& day, const QDate& due,
                      bool ofOrder = false) {
        Database::Values v{{"Data", PtBr::toDbDate(day)},
                           {"Descricao", text},
                           {"Valor", PtBr::fromCents(cents)},
                           {"Vencimento", PtBr::toDbDate(due)},
                           {"Pago", 0}};
        if (ofOrder) v.push_back({"CodOs", kOrder});
        return add("ContasReceber", v);
    }
    // An unpaid sale of the order on the client's account.
    qint64 sale(qint64 cents, const QDate& day, const QDate& due) {
        return add("Fiados", {{"CodOs", kOrder},
                              {"CodCliente", kClient},
                              {"Data", PtBr::toDbDate(day)},
                              {"Valor", PtBr::fromCents(cents)},
                              {"Vencimento", PtBr::toDbDate(due)},
                              {"Pago", 0}});
    }
    // The account's debit of a custom plan's row `number`.
    void accountDebit(qint64 cents, const QDate& day, int number) {
        book(Books::Book::ContaFiado, day, cents, PostingTexts::customAccountDebit(kOrder, number),
             kClient);
    }
    static QString pendingText(int number) {
        return PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, number);
    }
    // A custom-plan row sold on the client's account: the sale, the
    // account's debit and the pending receivable, one after another, both
    // due on `due` (in five days when not given).
    struct PlanRow {
        qint64 sale = 0;
        qint64 pending = 0;
    };
    PlanRow creditRow(qint64 cents, const QDate& day, int number = 1,
                      std::optional<QDate> due = std::nullopt) {
        const QDate when = due.value_or(today.addDays(5));
        PlanRow row;
        row.sale = sale(cents, day, when);
        accountDebit(cents, day, number);
        row.pending = receivable(pendingText(number), cents, day, when);
        return row;
    }
    // The earlier version's settlement in part: the receivable keeps the part
    // paid, a remainder of the rest (of the order, due on `remainderDue`, in
    // five days when not given) is written after it, dated the day, and the
    // part is posted as "P.P. " and its text into `into` (none: no book
    // ticked). The remainder's code.
    qint64 settledInPart(qint64 code, qint64 paid, const QDate& day,
                         std::optional<Books::Book> into,
                         std::optional<QDate> remainderDue = std::nullopt) {
        const auto row =
            db().rows("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?", {code});
        EXPECT_EQ(row.size(), 1u);
        if (row.empty()) return 0;
        const QString text = row.front().value(0).toString();
        const qint64 open = PtBr::toCents(row.front().value(1).toDouble());
        EXPECT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
            {PtBr::toDbDate(day), PtBr::fromCents(paid), code}));
        const qint64 rest = receivable(PostingTexts::partialRemainder(kOrder), open - paid, day,
                                       remainderDue.value_or(today.addDays(5)), true);
        if (into) book(*into, day, paid, PostingTexts::partialPayment(text));
        return rest;
    }
    // A receivable's amount typed over by hand.
    void typedOver(qint64 code, qint64 cents) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(cents), code}));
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
        for (const char* t :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        upgradedAt_ = booksCents();
    }
    // The money tables empty again, for the next case of a table.
    void emptyMoneyTables() {
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados",
                              "ContaFiado", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    }

    // ---- the windows ----

    frmMoviContasPR* accounts() {
        return CounterSteps::openAccounts(
            {.span = CounterSteps::Span::AsItOpens, .receivablesTab = true});
    }
    // "P" on the receivable in Contas a Receber: the settling dialog of an
    // open one, the reopening of a paid one.
    void pressOnReceivable(qint64 receivable) {
        CounterSteps::pressOnReceivable(accounts(), receivable);
    }
    frmMoviContasPRBaixa* openSettling(qint64 receivable) {
        return CounterSteps::pressOnReceivable(accounts(), receivable);
    }
    // Settled in full on `day` (with the books the dialog ticks, or the
    // cash book ticked when `intoCash`).
    void settleFull(qint64 receivable, const QDate& day, bool intoCash = false) {
        frmMoviContasPRBaixa* d = openSettling(receivable);
        ASSERT_NE(d, nullptr);
        CounterSteps::Settling full;
        full.day = day;
        full.intoBook = intoCash;
        full.book = intoCash ? "optCaixa" : nullptr;
        full.focused = true;
        CounterSteps::fillSettling(d, full);
        CounterSteps::saveSettling(d, true);
    }
    void settleFull(qint64 receivable) { settleFull(receivable, today); }
    // Settled in part today, the rest due in ten days; the code of the
    // remainder written, 0 when none.
    qint64 settlePart(qint64 receivable, const QString& amount) {
        const qint64 last = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        frmMoviContasPRBaixa* d = openSettling(receivable);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        CounterSteps::fillSettling(d, {.day = today,
                                       .part = amount,
                                       .remainderDue = today.addDays(10),
                                       .focused = true,
                                       .amountLeft = false});
        CounterSteps::saveSettling(d, true);
        return number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber WHERE Codigo > ?", {last});
    }
    // O.S. Pendentes with all the sales listed.
    frmMoviFiados* pending() { return CounterSteps::openPending(CounterSteps::Span::AsItOpens); }
    // "P" on the sale in O.S. Pendentes: marked paid, or unpaid again.
    void pressOnSale(qint64 sale) {
        frmMoviFiados* f = pending();
        ASSERT_NE(f, nullptr);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
    }
    // "P" on the cheque in the cheques window, every due date listed:
    // cleared, or un-cleared.
    void pressOnCheque(qint64 cheque) {
        frmMoviCheques* f = chequesListingAll();
        ASSERT_NE(f, nullptr);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque);
    }
    // Relação de Cheques opened with every due date listed (nullptr, the
    // test failed, when it cannot be).
    frmMoviCheques* chequesListingAll() {
        return CounterSteps::openCheques(CounterSteps::Span::EveryDate);
    }

    // ---- the figures, read with plain SQL ----

    qint64 number(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    // The net money of the three books, in cents.
    qint64 booksCents() {
        qint64 total = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            total += number(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                           "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1")
                                .arg(QLatin1String(t)));
        return total;
    }
    // What came into the books since the upgrade.
    qint64 broughtIn() { return booksCents() - upgradedAt_; }
    bool paid(const char* table, qint64 code) {
        return number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                          .arg(QLatin1String(table)),
                      {code}) != 0;
    }
    qint64 paymentOf(const char* table, qint64 code) {
        return number(QStringLiteral("SELECT IFNULL(CodPagamento, 0) FROM %1 WHERE Codigo = ?")
                          .arg(QLatin1String(table)),
                      {code});
    }
    // Whether a scripted box's text held any of `parts`.
    bool boxesSaid(std::initializer_list<const char*> parts) const {
        for (const QString& t : boxes.texts())
            for (const char* part : parts)
                if (t.contains(QString::fromUtf8(part))) return true;
        return false;
    }
    // The start of the settling's "… Lançar novamente?" for money in the
    // cash book on `day`.
    static QString alreadyPosted(const QDate& day) {
        return QStringLiteral("Este pagamento já foi lançado no Livro Caixa em ") + PtBr::date(day);
    }
    // The receivables and the book rows, for a failure's message.
    QString rowsDump() {
        QString out;
        const auto add = [&out](const QString& sql) {
            for (const QVariantList& r : db().rows(sql)) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                out += cells.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            }
        };
        add(QStringLiteral("SELECT Codigo, Descricao, Valor, Pago FROM ContasReceber"));
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            add(QStringLiteral("SELECT '%1', Descricao, Entrada, Saida FROM %1")
                    .arg(QLatin1String(t)));
        return out;
    }

    qint64 upgradedAt_ = 0;  // the books' money at the upgrade
};

// A case's text as a test's name: its letters and digits, the rest "_".
inline std::string caseName(const char* text) {
    QString name = QString::fromLatin1(text);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return name.toStdString();
}

// The plans of twin instalments: booklet instalments, instalment cheques
// or a custom plan's sales.
// Two equal instalments of one order (booklet instalments, instalment cheques
// or a custom plan's sales) of 100,00, closed sixty days ago, settled in part
// by the earlier version: each on one day, into two books, and remainders
// settled in part again on a later day.
enum class OlderPlan { Booklet, Cheques, Sales };

class OlderTwinChains : public OlderFileFixture {
  protected:
    static constexpr qint64 kEach = 10000;

    using Plan = OlderPlan;
    struct Instalment {
        qint64 receivable = 0, cheque = 0, sale = 0;
    };
    // The closing's rows of instalment `n`: its receivable (and its cheque,
    // or its sale and the account's debit).
    Instalment instalment(Plan plan, int n) {
        Instalment i;
        const QDate due = closed.addDays(30 * n);
        const auto ofOrder = [&](const QString& text) {
            return receivable(text, kEach, closed, closed.addDays(30), true);
        };
        switch (plan) {
            case Plan::Booklet:
                i.receivable = ofOrder(PostingTexts::bookletInstalment(kOrder, n));
                break;
            case Plan::Cheques:
                i.cheque = add("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(closed)},
                                           {"Banco", "BANCO"},
                                           {"Numero", QString::number(100 + n)},
                                           {"Valor", PtBr::fromCents(kEach)},
                                           {"Vencimento", PtBr::toDbDate(due)},
                                           {"Pago", 0}});
                i.receivable = ofOrder(PostingTexts::instalmentCheque(i.cheque, kOrder, n));
                break;
            case Plan::Sales:
                i.sale = sale(kEach, closed, due);
                accountDebit(kEach, closed, n);
                i.receivable = ofOrder(pendingText(n));
                break;
        }
        return i;
    }

    struct Twins {
        Instalment one, two;
        qint64 rest[2] = {0, 0};  // the remainders of the first settlements in part
        qint64 last[2] = {0, 0};  // ... of the second ones (0: not settled again)
    };
    // The twins, both settled in part for `firstPart` on `firstDay` (the
    // first into the cash book, the second into Banco 01); then the
    // remainders of the instalments `again` (1, 2), in that order, settled in
    // part for `secondPart` on `secondDay`, into the cash book when
    // `secondIntoBook`, else with no book ticked.
    Twins twinsSettledInPart(Plan plan, qint64 firstPart, qint64 secondPart, bool secondIntoBook,
                             std::initializer_list<int> again) {
        Twins t;
        t.one = instalment(plan, 1);
        t.two = instalment(plan, 2);
        t.rest[0] = settledInPart(t.one.receivable, firstPart, firstDay, Books::Book::Caixa,
                                  firstDay.addDays(30));
        t.rest[1] = settledInPart(t.two.receivable, firstPart, firstDay, Books::Book::Banco1,
                                  firstDay.addDays(30));
        const auto into = secondIntoBook ? std::optional<Books::Book>(Books::Book::Caixa)
                                         : std::optional<Books::Book>();
        for (const int n : again)
            t.last[n - 1] =
                settledInPart(t.rest[n - 1], secondPart, secondDay, into, secondDay.addDays(30));
        return t;
    }
    // After the first start: every receivable joined one of two payments,
    // each standing for a whole instalment, and every settlement entry is
    // its payment's. Whether there are two payments.
    bool eachInstalmentStandsWhole() {
        EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento IS NULL"), 0);
        const auto payments = db().rows(
            "SELECT CodPagamento, SUM(ROUND(Valor * 100)) FROM ContasReceber GROUP BY "
            "CodPagamento ORDER BY CodPagamento");
        EXPECT_EQ(payments.size(), 2u);
        for (const QVariantList& p : payments)
            EXPECT_EQ(p[1].toLongLong(), kEach) << p[0].toLongLong();
        for (const char* t : {"Caixa", "Banco1"})
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento IS NULL")
                                 .arg(QLatin1String(t))),
                      0)
                << t;
        return payments.size() == 2u;
    }
    // Settled in full today into the cash book, the windows closed.
    void settleIntoCash(qint64 receivable) {
        settleFull(receivable, today, true);
        Forms::discardAll();
    }
    bool askedAgain() const { return boxesSaid({"novamente", "já foi"}); }
    // The sales not paid yet marked in O.S. Pendentes, or the cheques
    // cleared, the windows closed after each.
    void markOrClear(Plan plan, const Twins& t) {
        if (plan == Plan::Sales) {
            for (const qint64 sale : {t.one.sale, t.two.sale})
                if (!paid("Fiados", sale)) {
                    pressOnSale(sale);
                    Forms::discardAll();
                }
        } else if (plan == Plan::Cheques) {
            for (const qint64 cheque : {t.one.cheque, t.two.cheque}) {
                pressOnCheque(cheque);
                Forms::discardAll();
            }
        }
    }

    const QDate closed = today.addDays(-60);
    const QDate firstDay = today.addDays(-40);
    const QDate secondDay = today.addDays(-30);
};
