// Plans of instalments in a data file of an earlier version whose remainders
// the first start could not give to the instalment they came from, walked on
// through the real windows after the upgrade: a payment reopened, with or
// without its reversal, and recorded again.
//
// A remainder left apart holds the rest of its instalment, whichever one that
// is: reopening an instalment's payment reopens what its documents hold (the
// part kept on its receivable), not the rest the remainder holds, so
// recording it again brings in what the reopening took out of the books, and
// never the remainder's money a second time.
//
// Every figure is read back from the data file with plain SQL, in cents.
#include <QComboBox>
#include <QRegularExpression>
#include <QTabWidget>

#include "finance/FinanceFixture.h"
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

// The operator at the boxes: the reversal as the case says; "… Lançar
// novamente?" and money no document explains answered No (the default);
// everything else Yes (or OK).
class Operator : public Dialogs {
  public:
    explicit Operator(MsgResult reversal) : previous_(&dialogs()), reversal_(reversal) {
        setDialogs(this);
    }
    ~Operator() override { setDialogs(previous_); }
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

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
        if (text.contains(QStringLiteral("estorno"))) return reversal_;
        if (text.contains(QStringLiteral("novamente")) ||
            text.contains(QStringLiteral("nenhum documento explica")))
            return MsgResult::No;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return MsgResult::Yes;
    }
    QString input(const QString& prompt, const QString&, const QString&) override {
        seen << prompt;
        return {};
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }

  private:
    Dialogs* previous_;
    MsgResult reversal_;
};

class OlderRest : public FinanceFixture {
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
              qint64 client = 0) {
        const Books::PostResult r =
            Books::LancaNoLivro(db(), posting(b, day, cents, Books::Direction::In, text, client));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A custom-plan row sold on the client's account: the sale, the
    // account's debit and the pending receivable, one after another.
    struct PlanRow {
        qint64 sale = 0;
        qint64 pending = 0;
    };
    PlanRow creditRow(qint64 cents, const QDate& day, int number) {
        PlanRow row;
        row.sale = add("Fiados", {{"CodOs", kOrder},
                                  {"CodCliente", kClient},
                                  {"Data", PtBr::toDbDate(day)},
                                  {"Valor", PtBr::fromCents(cents)},
                                  {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                  {"Pago", 0}});
        book(Books::Book::ContaFiado, day, cents, PostingTexts::customAccountDebit(kOrder, number),
             kClient);
        row.pending = add(
            "ContasReceber",
            {{"Data", PtBr::toDbDate(day)},
             {"Descricao",
              PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, number)},
             {"Valor", PtBr::fromCents(cents)},
             {"Vencimento", PtBr::toDbDate(today.addDays(5))},
             {"Pago", 0}});
        return row;
    }
    // The earlier version's settlement in part: the receivable keeps the part
    // paid, a remainder of the rest is written after it, dated the day, and
    // the part is posted as "P.P. " and its text into `into` (none: no book
    // ticked). The remainder's code.
    qint64 settledInPart(qint64 code, qint64 paid, const QDate& day,
                         std::optional<Books::Book> into) {
        const auto row =
            db().rows("SELECT Descricao, Valor FROM ContasReceber WHERE Codigo = ?", {code});
        EXPECT_EQ(row.size(), 1u);
        const QString text = row.front().value(0).toString();
        const qint64 open = PtBr::toCents(row.front().value(1).toDouble());
        EXPECT_TRUE(db().exec(
            "UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
            {PtBr::toDbDate(day), PtBr::fromCents(paid), code}));
        const qint64 rest = add("ContasReceber", {{"Data", PtBr::toDbDate(day)},
                                                  {"Descricao", PostingTexts::partialRemainder(kOrder)},
                                                  {"Valor", PtBr::fromCents(open - paid)},
                                                  {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                                  {"Pago", 0},
                                                  {"CodOs", kOrder}});
        if (into) book(*into, day, paid, PostingTexts::partialPayment(text));
        return rest;
    }
    void typedOver(qint64 code, qint64 cents) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(cents), code}));
    }
    // The first start of the earlier file: the file below the linked
    // version, then the linking.
    void upgrade() {
        for (const char* t :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        upgradedAt_ = booksCents();
    }

    // ---- the windows ----

    frmMoviContasPR* accounts() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(0);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // The settling dialog of the receivable, paid in full on `day` into the
    // cash book.
    void settleFull(qint64 code, const QDate& day) {
        pressKeyOnRow(accounts()->list(Table::Receber), code);
        auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(day));
        click(d, "btnSalvar");
        Forms::discardAll();
    }
    // "P" on a paid receivable in Contas a Receber: reopened.
    void reopenReceivable(qint64 code) {
        pressKeyOnRow(accounts()->list(Table::Receber), code);
        Forms::discardAll();
    }
    // "P" on the sale in O.S. Pendentes: marked paid, or unpaid again.
    void toggleSale(qint64 sale) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        Forms::discardAll();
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

    const QDate start = today.addDays(-60);
    const QDate partDay = today.addDays(-50);
    qint64 upgradedAt_ = 0;
};

enum Undo { UnmarkSale, ReopenReceivable };
enum Redo { MarkSale, SettleReceivable };
struct ReopenCase {
    const char* name;
    Undo undo;
    MsgResult reversal;
    Redo redo;
};
void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class OlderRestReopened : public OlderRest, public ::testing::WithParamInterface<ReopenCase> {};

// Two instalments of 100,00 of a custom plan, each settled in part for 25,00
// on one day: the first into Banco 01, the second with no book ticked and its
// remainder lowered by hand 75,00 -> 70,00. The first start cannot tell which
// remainder came from which instalment (75,00 makes either whole) and leaves
// both apart. The client pays the first instalment's 75,00 at the counter: the
// instalment is whole, 75,00 came in. Its payment is then reopened (its sale
// un-marked in O.S. Pendentes, or its receivable reopened in Contas a
// Receber), with or without the reversal of its 25,00, and recorded again
// (its sale marked, or its receivable settled into the cash book): what comes
// in is what the reversal took out, never the remainder's 75,00 again.
TEST_P(OlderRestReopened, AnInstalmentWhoseRemainderStandsApartBringsInOnlyWhatWasReversed) {
    const ReopenCase& c = GetParam();
    const PlanRow first = creditRow(10000, start, 1);
    const PlanRow second = creditRow(10000, start, 2);
    const qint64 firstRest = settledInPart(first.pending, 2500, partDay, Books::Book::Banco1);
    const qint64 secondRest = settledInPart(second.pending, 2500, partDay, std::nullopt);
    typedOver(secondRest, 7000);
    upgrade();
    ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo IN (?, ?) AND "
                     "CodPagamento IS NOT NULL",
                     {firstRest, secondRest}),
              0)
        << "the remainders were to stand apart";

    Operator op(c.reversal);
    settleFull(firstRest, today);
    toggleSale(first.sale);
    ASSERT_EQ(broughtIn(), 7500) << op.seen.join('|').toStdString();
    ASSERT_TRUE(paid("Fiados", first.sale));

    if (c.undo == UnmarkSale)
        toggleSale(first.sale);
    else
        reopenReceivable(first.pending);
    ASSERT_FALSE(paid("Fiados", first.sale)) << op.seen.join('|').toStdString();
    ASSERT_FALSE(paid("ContasReceber", first.pending));
    const qint64 reversed = c.reversal == MsgResult::Yes ? 2500 : 0;
    ASSERT_EQ(broughtIn(), 7500 - reversed) << op.seen.join('|').toStdString();

    op.seen.clear();
    if (c.redo == MarkSale)
        toggleSale(first.sale);
    else
        settleFull(first.pending, today);
    EXPECT_TRUE(paid("Fiados", first.sale));
    EXPECT_TRUE(paid("ContasReceber", first.pending));
    EXPECT_EQ(broughtIn(), 7500) << "the first instalment's 100,00 came in as "
                                 << broughtIn() + 2500 << ": " << op.seen.join('|').toStdString();
    // The second instalment's remainder is still its own money to bring in.
    EXPECT_FALSE(paid("ContasReceber", secondRest));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderRestReopened,
    ::testing::Values(
        ReopenCase{"UnmarkedReversedMarked", UnmarkSale, MsgResult::Yes, MarkSale},
        ReopenCase{"UnmarkedReversedSettled", UnmarkSale, MsgResult::Yes, SettleReceivable},
        ReopenCase{"UnmarkedKeptMarked", UnmarkSale, MsgResult::No, MarkSale},
        ReopenCase{"UnmarkedKeptSettled", UnmarkSale, MsgResult::No, SettleReceivable},
        ReopenCase{"ReopenedReversedMarked", ReopenReceivable, MsgResult::Yes, MarkSale},
        ReopenCase{"ReopenedReversedSettled", ReopenReceivable, MsgResult::Yes, SettleReceivable},
        ReopenCase{"ReopenedKeptMarked", ReopenReceivable, MsgResult::No, MarkSale},
        ReopenCase{"ReopenedKeptSettled", ReopenReceivable, MsgResult::No, SettleReceivable}),
    [](const ::testing::TestParamInfo<ReopenCase>& i) { return std::string(i.param.name); });

}  // namespace
