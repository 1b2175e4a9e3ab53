// A post-dated cheque whose receivable an earlier version wrote twice: two
// "CHEQUE CÓD 0001/0012-00" rows of one 37,00 cheque. Both copies stand for
// the one cheque, so whatever the counter does with them after the upgrade
// (settling each in part and in full, the same day or not, clearing and
// un-clearing the cheque with its reversal taken or declined, reopening a
// copy without its reversal), the books end up holding the cheque's 37,00
// once: a settlement that finds the money in already asks "… Lançar
// novamente?" (answered No, as Enter does) and posts only what is lacking.
//
// The rows are written as the earlier version wrote them, the file upgraded
// by the first start's linking, and the stories go through the real
// accounts, settling and cheques windows; the books are read back in cents
// with plain SQL.
#include <QDateEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>

#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "platform/Dialogs.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;
constexpr qint64 kCheque = 3700;

// The operator at the boxes: "… Lançar novamente?" answered No (Enter), the
// reversal as the story says, every other question Yes; every text kept.
class Operator : public Dialogs {
  public:
    Operator() : previous_(&dialogs()) { setDialogs(this); }
    ~Operator() override { setDialogs(previous_); }
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

    MsgResult reversal = MsgResult::No;
    QStringList seen;

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon, const QString&) override {
        seen << text;
        if (buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel) return MsgResult::OK;
        static const QRegularExpression reverse(QStringLiteral("estorno\\s*\\?"));
        if (reverse.match(text).hasMatch()) return reversal;
        if (text.contains(QStringLiteral("novamente?"))) return MsgResult::No;
        return MsgResult::Yes;
    }
    QString input(const QString& prompt, const QString&, const QString&) override {
        seen << prompt;
        return QString();
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }

  private:
    Dialogs* previous_;
};

class OlderChequeCopies : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // ---- the older file ----

    qint64 add(const char* table, const Database::Values& v) {
        const qint64 code = db().insert(QString::fromLatin1(table), v);
        EXPECT_GT(code, 0) << table;
        return code;
    }
    // The cheque and its receivable written twice, as the earlier version's
    // closing left them; cleared by that version (its entry in the cash
    // book) when `cleared`.
    void olderCheque(bool cleared) {
        const QDate taken = today.addDays(-40), due = today.addDays(-10);
        cheque = add("Cheques", {{"CodOs", kOrder},
                                 {"Data", PtBr::toDbDate(taken)},
                                 {"Banco", "BRADESCO"},
                                 {"Numero", "000123"},
                                 {"Valor", PtBr::fromCents(kCheque)},
                                 {"Vencimento", PtBr::toDbDate(due)},
                                 {"Pago", cleared ? -1 : 0}});
        for (qint64* copy : {&first, &second})
            *copy =
                add("ContasReceber", {{"Data", PtBr::toDbDate(taken)},
                                      {"Descricao", PostingTexts::postDatedCheque(cheque, kOrder)},
                                      {"Valor", PtBr::fromCents(kCheque)},
                                      {"Vencimento", PtBr::toDbDate(due)},
                                      {"Pago", 0}});
        if (cleared)
            post(Books::Book::Caixa, due, kCheque, Books::Direction::In,
                 PostingTexts::clearedCheque(cheque, kOrder));
    }
    // The first start of the earlier file: no row has its payment, then the
    // linking.
    void upgrade() {
        for (const char* t :
             {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(
                QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(QLatin1String(t))));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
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
    frmMoviContasPRBaixa* openSettling(qint64 receivable) {
        pressKeyOnRow(accounts()->list(Table::Receber), receivable);
        return qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    }
    void settleFull(qint64 receivable) {
        lastSettled = receivable;
        frmMoviContasPRBaixa* d = openSettling(receivable);
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(today));
        click(d, "btnSalvar");
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
    }
    // In part today, the rest due in ten days; the remainder's code.
    qint64 settlePart(qint64 receivable, const QString& amount) {
        lastSettled = receivable;
        const qint64 last = db().scalar("SELECT MAX(Codigo) FROM ContasReceber").toLongLong();
        frmMoviContasPRBaixa* d = openSettling(receivable);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        type(d, "txtDataPagto", PtBr::date(today));
        type(d, "txtValor", amount);
        type(d, "txtNovaData", PtBr::date(today.addDays(10)));
        click(d, "btnSalvar");
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
        return db()
            .scalar("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber WHERE Codigo > ?", {last})
            .toLongLong();
    }
    // "P" on the cheque in the cheques window: cleared, or un-cleared.
    void toggleCheque() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        ASSERT_NE(f, nullptr);
        const auto dates = f->findChildren<QDateEdit*>();
        ASSERT_GE(dates.size(), 2);
        dates[0]->setDate(QDate(2000, 1, 1));
        dates[1]->setDate(QDate(2099, 12, 31));
        ctl<QPushButton>(f, "btnPreenche")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque);
    }
    // "P" on a paid receivable: reopened (asked, Yes), the reversal as the
    // operator answers it.
    void reopen(qint64 receivable) { pressKeyOnRow(accounts()->list(Table::Receber), receivable); }

    // ---- the figures, read with plain SQL ----

    // The net money of the three books, in cents.
    qint64 booksCents() {
        qint64 total = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            total += db().scalar(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) "
                                                "- ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1")
                                     .arg(QLatin1String(t)))
                         .toLongLong();
        return total;
    }
    bool paid(qint64 receivable) {
        return db().scalar("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?",
                           {receivable})
                   .toLongLong() != 0;
    }
    // The receivables and the book rows, for a failure's message.
    QString rows() {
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

    Operator op;
    qint64 cheque = 0, first = 0, second = 0;
    qint64 lastSettled = 0;  // the receivable the story settled last
};

}  // namespace

// Each story ends with a settlement that finds the cheque's money in the books
// already: it asks, and with No brings in only what the one cheque lacks.
TEST_F(OlderChequeCopies, TheCopiesOfOneChequeBringItsMoneyInOnce) {
    struct Case {
        const char* story;
        bool clearedBefore;
        std::function<void()> walk;
    };
    const Case cases[] = {
        {"the second copy settled in full, the first in part and then its remainder, all on one "
         "day",
         false,
         [this] {
             settleFull(second);  // the cheque's 37,00 comes in
             const qint64 rest = settlePart(first, "15,92");
             ASSERT_GT(rest, 0);
             op.seen.clear();
             settleFull(rest);
         }},
        {"cleared before the upgrade; each copy settled in part, the cheque un-cleared with the "
         "reversal declined, a copy settled again",
         true,
         [this] {
             settlePart(second, "15,92");
             settlePart(first, "0,57");
             op.reversal = MsgResult::No;
             toggleCheque();
             op.seen.clear();
             settleFull(second);
         }},
        {"each copy settled in part into a book, one reopened without its reversal, the other "
         "settled in full",
         false,
         [this] {
             settlePart(first, "10,00");   // 10,00 in
             settlePart(second, "30,00");  // asked; No brings the 27,00 lacking
             op.reversal = MsgResult::No;
             reopen(first);
             op.seen.clear();
             settleFull(second);
         }},
        {"cleared before the upgrade, a copy settled in part, the cheque un-cleared with its "
         "reversal, the other copy and its remainder settled in part on the same day",
         true,
         [this] {
             settlePart(second, "20,00");
             op.reversal = MsgResult::Yes;
             toggleCheque();                                 // the 37,00 taken out
             const qint64 rest = settlePart(first, "2,00");  // 2,00 in
             ASSERT_GT(rest, 0);
             settlePart(rest, "30,00");  // 30,00 in; 5,00 of the cheque left
             op.seen.clear();
             settlePart(second, "10,00");  // asked; No brings the 5,00 lacking
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Forms::discardAll();
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados",
                              "ContaFiado", "Pagamentos"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        op.reversal = MsgResult::No;
        op.seen.clear();
        olderCheque(c.clearedBefore);
        upgrade();
        c.walk();
        EXPECT_EQ(booksCents(), kCheque) << op.seen.join(" / ").toStdString() << "\n"
                                         << rows().toStdString();
        EXPECT_TRUE(paid(lastSettled)) << op.seen.join(" / ").toStdString();
        EXPECT_TRUE(op.seen.join('\n').contains(QStringLiteral("novamente?")))
            << "the last settlement did not ask: " << op.seen.join(" / ").toStdString();
    }
}
