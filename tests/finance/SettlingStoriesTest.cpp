// Settling and reopening receivables told as the counter lives them, through
// the real accounts, settling, cheques and pending-orders windows: a part
// settled, reopened and settled again; a "partial" payment of the whole open
// amount; a sale paid in two parts; a cheque's receivable reopened; actions
// whose write or read fails. The books are read back in cents with plain SQL,
// day by day.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <map>

#include "finance/Accounts.h"
#include "finance/CreditSales.h"
#include "finance/FinanceFixture.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;

class SettlingStoriesTest : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // A payment as a closing writes it (Pagamentos with its kind).
    qint64 payment(Payments::Kind kind, qint64 order = kOrder) {
        const qint64 p =
            db().insert("Pagamentos", {{"CodOs", order > 0 ? QVariant(order) : QVariant()},
                                       {"Data", PtBr::toDbDate(today)},
                                       {"Tipo", static_cast<int>(kind)}});
        EXPECT_GT(p, 0);
        return p;
    }
    qint64 receivable(const QString& text, qint64 cents, qint64 pay = 0, int days = 5) {
        Database::Values v{{"Data", PtBr::toDbDate(today)},
                           {"Descricao", text},
                           {"Valor", PtBr::fromCents(cents)},
                           {"Vencimento", PtBr::toDbDate(today.addDays(days))},
                           {"Pago", 0}};
        if (pay > 0) v.push_back({"CodPagamento", pay});
        if (text.contains("0012")) v.push_back({"CodOs", kOrder});
        return db().insert("ContasReceber", v);
    }
    // A sale on the client's account of a custom plan: the sale, the
    // account's debit and the "O.S. PENDENTE" receivable, one payment.
    struct Sale {
        qint64 payment = 0;
        qint64 sale = 0;
        qint64 receivable = 0;
    };
    Sale sale(qint64 cents, int instalment = 2) {
        Sale s;
        s.payment = payment(Payments::Kind::Sale);
        s.sale = db().insert("Fiados", {{"CodOs", kOrder},
                                        {"CodCliente", kClient},
                                        {"Data", PtBr::toDbDate(today)},
                                        {"Valor", PtBr::fromCents(cents)},
                                        {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                        {"Pago", 0},
                                        {"CodPagamento", s.payment}});
        Books::Posting debit =
            posting(Books::Book::ContaFiado, today, cents, Books::Direction::In,
                    PostingTexts::customAccountDebit(kOrder, instalment), kClient);
        debit.codPagamento = s.payment;
        EXPECT_TRUE(Books::LancaNoLivro(db(), debit).ok);
        s.receivable = receivable(
            PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, instalment),
            cents, s.payment);
        return s;
    }
    struct Cheque {
        qint64 payment = 0;
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    Cheque cheque(qint64 cents) {
        Cheque c;
        c.payment = payment(Payments::Kind::Cheque);
        c.cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(today)},
                                           {"Banco", "BRADESCO"},
                                           {"Valor", PtBr::fromCents(cents)},
                                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                           {"Pago", 0},
                                           {"CodPagamento", c.payment}});
        c.receivable =
            receivable(PostingTexts::postDatedCheque(c.cheque, kOrder), cents, c.payment);
        return c;
    }

    frmMoviContasPR* accounts(Table t = Table::Receber) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(t == Table::Receber ? 0 : 1);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "P" on the receivable in the accounts window.
    frmMoviContasPRBaixa* openSettling(qint64 code) {
        pressKeyOnRow(accounts()->list(Table::Receber), code);
        return qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    }
    // Settles in full on `day` into the cash book, "Lançar Conta Cliente" as
    // the dialog proposes it.
    void settleFull(qint64 code, const QDate& day) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(day));
        click(d, "btnSalvar");
    }
    void settlePart(qint64 code, const QDate& day, const QString& amount, const QDate& due) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        type(d, "txtDataPagto", PtBr::date(day));
        type(d, "txtValor", amount);
        type(d, "txtNovaData", due.isValid() ? PtBr::date(due) : QString());
        click(d, "btnSalvar");
    }
    // "P" on a paid receivable by the administrator: reopened after the
    // question, with the reversal answered as `reversal` when offered.
    void reopen(qint64 code, MsgResult reversal) {
        frmMoviContasPR* f = accounts();
        boxes.answer(MsgResult::Yes).answer(reversal);
        pressKeyOnRow(f->list(Table::Receber), code);
    }

    // The net money of each day of a book, in cents, read from the file.
    std::map<QDate, qint64> byDay(const char* book = "Caixa") {
        std::map<QDate, qint64> out;
        for (const QVariantList& r : db().rows(
                 QStringLiteral("SELECT date(Data), SUM(ROUND(IFNULL(Entrada, 0) * 100)) - "
                                "SUM(ROUND(IFNULL(Saida, 0) * 100)) FROM %1 GROUP BY date(Data)")
                     .arg(QLatin1String(book))))
            if (const qint64 net = r[1].toLongLong(); net != 0)
                out[QDate::fromString(r[0].toString(), Qt::ISODate)] = net;
        return out;
    }
    qint64 accountOwes() {
        return db()
            .scalar(
                "SELECT SUM(ROUND(IFNULL(Entrada, 0) * 100)) - "
                "SUM(ROUND(IFNULL(Saida, 0) * 100)) FROM ContaFiado WHERE CodCliente = ?",
                {kClient})
            .toLongLong();
    }
    bool paid(const char* table, qint64 code) {
        return db().scalar(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                               .arg(QLatin1String(table)),
                           {code})
                   .toLongLong() != 0;
    }
    qint64 cents(const QString& sql, const QVariantList& values = {}) {
        return PtBr::toCents(db().scalar(sql, values).toDouble());
    }
    QString again(const QDate& day) const {
        return QStringLiteral(
                   "Este pagamento já foi lançado no Livro Caixa em %1. Lançar "
                   "novamente?")
            .arg(PtBr::date(day));
    }
};

}  // namespace

// A receivable settled in part, reopened and settled again: the part already
// in the cash book is asked about before it is posted a second time, the
// remainder brings in only its own money, and each day of the book holds
// what came in that day.
TEST_F(SettlingStoriesTest, APartSettledReopenedAndSettledAgainIsInTheBookOnce) {
    const QDate day1 = today.addDays(-3), day2 = today.addDays(-2), day3 = today.addDays(-1);
    const struct {
        const char* name;
        MsgResult reversal;
        std::map<QDate, qint64> book;
    } cases[] = {
        // The reversal declined: the 40,00 stays on day 1; settling that part
        // again asks, and No posts nothing; the 60,00 remainder posts 60,00.
        {"reversal declined", MsgResult::No, {{day1, 4000}, {day3, 6000}}},
        // The reversal taken: the 40,00 left the book today, so the part is
        // posted again without a question.
        {"reversal taken",
         MsgResult::Yes,
         {{day1, 4000}, {day2, 4000}, {day3, 6000}, {today, -4000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const qint64 first = receivable(QStringLiteral("SERVIÇO DE GUINCHO"), 10000);
        settlePart(first, day1, "40,00", today.addDays(10));
        const qint64 rest = db().scalar("SELECT MAX(Codigo) FROM ContasReceber").toLongLong();
        ASSERT_NE(rest, first);
        ASSERT_EQ(byDay(), (std::map<QDate, qint64>{{day1, 4000}}));

        reopen(first, c.reversal);
        EXPECT_FALSE(paid("ContasReceber", first));
        EXPECT_FALSE(paid("ContasReceber", rest));
        const int before = boxes.count();
        if (c.reversal == MsgResult::No) boxes.answer(MsgResult::No);
        settleFull(first, day2);
        if (c.reversal == MsgResult::No) {
            ASSERT_EQ(boxes.count(), before + 1) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(boxes.last().text, again(day1));
            EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
        } else {
            EXPECT_EQ(boxes.count(), before) << boxes.texts().join('|').toStdString();
        }
        const int beforeRest = boxes.count();
        settleFull(rest, day3);
        EXPECT_EQ(boxes.count(), beforeRest) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(byDay(), c.book);
        EXPECT_EQ(cents("SELECT SUM(Entrada) - IFNULL(SUM(Saida), 0) FROM Caixa"), 10000);
        EXPECT_TRUE(paid("ContasReceber", first));
        EXPECT_TRUE(paid("ContasReceber", rest));
        expectChained(Books::Book::Caixa);
        EXPECT_TRUE(boxes.allAnswered());
    }
}

// Asked to post a part again, Yes posts its whole amount; the remainder then
// asks too (the payment has more in the book than it misses) and No posts
// only what the payment still misses.
TEST_F(SettlingStoriesTest, YesPostsThePartAgainAndTheRemainderOnlyWhatIsMissing) {
    const QDate day1 = today.addDays(-3), day2 = today.addDays(-2), day3 = today.addDays(-1);
    const qint64 first = receivable(QStringLiteral("SERVIÇO DE GUINCHO"), 10000);
    settlePart(first, day1, "40,00", today.addDays(10));
    const qint64 rest = db().scalar("SELECT MAX(Codigo) FROM ContasReceber").toLongLong();
    reopen(first, MsgResult::No);
    boxes.answer(MsgResult::Yes);
    settleFull(first, day2);
    EXPECT_EQ(boxes.last().text, again(day1));
    boxes.answer(MsgResult::No);
    settleFull(rest, day3);
    EXPECT_EQ(boxes.last().text, again(day2));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(byDay(), (std::map<QDate, qint64>{{day1, 4000}, {day2, 4000}, {day3, 2000}}));
    EXPECT_TRUE(paid("ContasReceber", first));
    EXPECT_TRUE(paid("ContasReceber", rest));
    EXPECT_TRUE(boxes.allAnswered());
}

// "Pagamento Parcial" of the whole open amount settles the receivable in
// full: no remainder of 0,00, and its sale and its order are paid with it.
TEST_F(SettlingStoriesTest, APartialPaymentOfTheWholeOpenAmountIsAFullSettlement) {
    for (const bool withDue : {true, false}) {
        SCOPED_TRACE(withDue ? "a new due date typed" : "no new due date");
        Forms::discardAll();
        for (const char* t : {"Caixa", "ContasReceber", "Pagamentos", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Pago = 0"));
        const Sale s = sale(9735);
        settlePart(s.receivable, today, "97,35", withDue ? today.addDays(10) : QDate());
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr)
            << boxes.texts().join('|').toStdString();
        EXPECT_EQ(count("ContasReceber"), 1);
        EXPECT_TRUE(paid("ContasReceber", s.receivable));
        EXPECT_DOUBLE_EQ(db().scalar("SELECT Valor FROM ContasReceber").toDouble(), 97.35);
        EXPECT_TRUE(paid("Fiados", s.sale));
        EXPECT_TRUE(paid("OrdemServico", kOrder));
        EXPECT_EQ(byDay(), (std::map<QDate, qint64>{{today, 9735}}));
        EXPECT_EQ(accountOwes(), 0);
    }
}

// A sale on the client's account settled in two parts: the remainder's
// settling dialog proposes "Lançar Conta Cliente" as the first part's did (the
// payment holds a debt in the account), so the account ends owing nothing.
TEST_F(SettlingStoriesTest, ASaleSettledInTwoPartsPaysOffTheClientsAccount) {
    const Sale s = sale(10000);
    frmMoviContasPRBaixa* d = openSettling(s.receivable);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(ctl<QCheckBox>(d, "chkCliente")->isChecked());
    settlePart(s.receivable, today.addDays(-1), "40,00", today.addDays(10));
    EXPECT_EQ(accountOwes(), 6000);
    const qint64 rest = db().scalar("SELECT MAX(Codigo) FROM ContasReceber").toLongLong();
    ASSERT_NE(rest, s.receivable);
    d = openSettling(rest);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ctl<QLabel>(d, "lblDescricao")->text(), PostingTexts::partialRemainder(kOrder));
    EXPECT_TRUE(ctl<QCheckBox>(d, "chkCliente")->isChecked());
    type(d, "txtVencimento", PtBr::date(today));
    click(d, "btnSalvar");
    EXPECT_EQ(accountOwes(), 0);
    EXPECT_TRUE(paid("Fiados", s.sale));
    EXPECT_TRUE(paid("OrdemServico", kOrder));
    EXPECT_EQ(byDay(), (std::map<QDate, qint64>{{today.addDays(-1), 4000}, {today, 6000}}));
    EXPECT_TRUE(boxes.allAnswered());
}

// The receivable of a cleared cheque is not reopened while the cheque stands
// cleared (the reversal would leave a cleared cheque with nothing in the
// books); un-clearing the cheque in its window reopens both.
TEST_F(SettlingStoriesTest, TheReceivableOfAClearedChequeIsNotReopened) {
    const Cheque c = cheque(18550);
    boxes.setLenient(true);  // every question answered Yes
    ModoAbertura = ModoNormal;
    auto* cheques = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(cheques, nullptr);
    ctl<QPushButton>(cheques, "btnPreenche")->click();
    pressKeyOnRow(ctl<ListView>(cheques, "Lista"), c.cheque);
    ASSERT_TRUE(paid("Cheques", c.cheque));
    ASSERT_TRUE(paid("ContasReceber", c.receivable));
    ASSERT_EQ(byDay(), (std::map<QDate, qint64>{{today, 18550}}));

    const int before = boxes.count();
    pressKeyOnRow(accounts()->list(Table::Receber), c.receivable);
    ASSERT_EQ(boxes.count(), before + 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Relação de Cheques")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(paid("Cheques", c.cheque));
    EXPECT_TRUE(paid("ContasReceber", c.receivable));
    EXPECT_EQ(byDay(), (std::map<QDate, qint64>{{today, 18550}}));

    // Un-cleared in its window with the reversal: both open, nothing in the book.
    cheques = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ctl<QPushButton>(cheques, "btnPreenche")->click();
    pressKeyOnRow(ctl<ListView>(cheques, "Lista"), c.cheque);
    EXPECT_FALSE(paid("Cheques", c.cheque));
    EXPECT_FALSE(paid("ContasReceber", c.receivable));
    EXPECT_EQ(cents("SELECT SUM(IFNULL(Entrada, 0)) - SUM(IFNULL(Saida, 0)) FROM Caixa"), 0);
}

// An action whose write fails writes nothing: no payment row and no link,
// even for an account that had none (typed by hand) and was linked only to be
// acted on.
TEST_F(SettlingStoriesTest, AnActionWhoseWriteFailsWritesNoPayment) {
    const qint64 payable = db().insert("ContasPagar", {{"Data", PtBr::toDbDate(today)},
                                                       {"Descricao", "LUZ"},
                                                       {"Valor", 50.0},
                                                       {"Vencimento", PtBr::toDbDate(today)},
                                                       {"Pago", 0}});
    const qint64 open = receivable(QStringLiteral("SERVIÇO DE GUINCHO"), 10000);
    const qint64 settled = receivable(QStringLiteral("REBOQUE"), 20000);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), settled}));
    ASSERT_TRUE(
        db().exec("CREATE TEMP TRIGGER falha_caixa BEFORE INSERT ON main.Caixa "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    ASSERT_TRUE(
        db().exec("CREATE TEMP TRIGGER falha_conta BEFORE UPDATE OF Pago ON main.ContasReceber "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    // The payable paid: its exit fails.
    frmMoviContasPR* f = accounts(Table::Pagar);
    boxes.answerInput(PtBr::date(today)).answerInput("50,00").answer(MsgResult::OK);
    pressKeyOnRow(f->list(Table::Pagar), payable);
    EXPECT_TRUE(boxes.last().text.startsWith("O pagamento não foi gravado"))
        << boxes.last().text.toStdString();
    // The receivable settled: its write fails.
    boxes.answer(MsgResult::OK);
    settleFull(open, today);
    EXPECT_TRUE(boxes.last().text.startsWith("A baixa não foi gravada"))
        << boxes.last().text.toStdString();
    Forms::discardAll();
    // The paid receivable reopened: its write fails.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressKeyOnRow(accounts()->list(Table::Receber), settled);
    EXPECT_TRUE(boxes.last().text.startsWith("A conta não foi reaberta"))
        << boxes.last().text.toStdString();

    EXPECT_EQ(count("Pagamentos"), 0);
    EXPECT_EQ(count("ContasPagar WHERE CodPagamento IS NOT NULL"), 0);
    EXPECT_EQ(count("ContasReceber WHERE CodPagamento IS NOT NULL"), 0);
    EXPECT_EQ(count("Caixa"), 0);
    EXPECT_FALSE(paid("ContasPagar", payable));
    EXPECT_FALSE(paid("ContasReceber", open));
    EXPECT_TRUE(paid("ContasReceber", settled));
    EXPECT_TRUE(boxes.allAnswered());
}

// A cheque entered by hand and a sale of an earlier version, of no payment
// yet: the cheques and pending-orders windows read where their money stands
// before they act, and that read links nothing; the action whose write fails
// leaves no payment behind.
TEST_F(SettlingStoriesTest, MarkingWhoseWriteFailsLinksNothing) {
    const qint64 cheque = db().insert("Cheques", {{"CodOs", 0},
                                                  {"Data", PtBr::toDbDate(today)},
                                                  {"Banco", "ITAU"},
                                                  {"Valor", 120.0},
                                                  {"Vencimento", PtBr::toDbDate(today)},
                                                  {"Pago", 0}});
    const qint64 saleCode = db().insert("Fiados", {{"CodOs", kOrder},
                                                   {"CodCliente", kClient},
                                                   {"Data", PtBr::toDbDate(today)},
                                                   {"Valor", 80.0},
                                                   {"Vencimento", PtBr::toDbDate(today)},
                                                   {"Pago", 0}});
    ASSERT_TRUE(
        db().exec("CREATE TEMP TRIGGER falha_caixa BEFORE INSERT ON main.Caixa "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    ModoAbertura = ModoNormal;
    auto* cheques = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(cheques, nullptr);
    ctl<QPushButton>(cheques, "btnPreenche")->click();
    // "Lançar Recebimento do Cheque no Livro Caixa" Yes: the entry fails.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressKeyOnRow(ctl<ListView>(cheques, "Lista"), cheque);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("O cheque não foi gravado")))
        << boxes.last().text.toStdString();
    auto* sales = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
    ASSERT_NE(sales, nullptr);
    ctl<QComboBox>(sales, "cboOS")->setCurrentIndex(2);
    ctl<QPushButton>(sales, "btnTodos")->click();
    // "Lançar pagamento da O.S. pendente no Livro Caixa" Yes: the entry fails.
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressKeyOnRow(ctl<ListView>(sales, "Lista"), saleCode);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("A O.S. pendente não foi gravada")))
        << boxes.last().text.toStdString();

    EXPECT_EQ(count("Pagamentos"), 0);
    EXPECT_EQ(count("Cheques WHERE CodPagamento IS NOT NULL"), 0);
    EXPECT_EQ(count("Fiados WHERE CodPagamento IS NOT NULL"), 0);
    EXPECT_FALSE(paid("Cheques", cheque));
    EXPECT_FALSE(paid("Fiados", saleCode));
    EXPECT_TRUE(boxes.allAnswered());
}

// A read of a payment's rows that fails fails the action with its reason:
// nothing is posted as if the payment had nothing in the books.
TEST_F(SettlingStoriesTest, AFailedReadOfThePaymentPostsNothing) {
    const qint64 hand = payment(Payments::Kind::Receivable, 0);
    const qint64 open = receivable(QStringLiteral("SERVIÇO DE GUINCHO"), 10000, hand);
    const qint64 settledPayment = payment(Payments::Kind::Receivable, 0);
    const qint64 settled = receivable(QStringLiteral("REBOQUE"), 20000, settledPayment);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), settled}));
    const qint64 payablePayment = payment(Payments::Kind::Payable, 0);
    const qint64 payable = db().insert("ContasPagar", {{"Data", PtBr::toDbDate(today)},
                                                       {"Descricao", "LUZ"},
                                                       {"Valor", 50.0},
                                                       {"Vencimento", PtBr::toDbDate(today)},
                                                       {"Pago", 0},
                                                       {"CodPagamento", payablePayment}});
    const Cheque c = cheque(18550);
    const Sale s = sale(9000, 3);
    // One of the three books can no longer be read.
    ASSERT_TRUE(db().exec("ALTER TABLE Banco2 RENAME TO Banco2x"));

    // Through the accounts window: refused before the settling dialog opens,
    // with the missing table named.
    boxes.answer(MsgResult::OK);
    EXPECT_EQ(openSettling(open), nullptr);
    EXPECT_TRUE(boxes.last().text.startsWith(
        QStringLiteral("A baixa não foi gravada: O arquivo de dados não tem a tabela Banco2.")))
        << boxes.last().text.toStdString();
    EXPECT_FALSE(paid("ContasReceber", open));
    // The other money actions.
    EXPECT_FALSE(Accounts::PayPayable(db(), payable, today, 5000, today).ok);
    EXPECT_FALSE(paid("ContasPagar", payable));
    EXPECT_FALSE(ReceivedCheques::toggleCleared(db(), *ReceivedCheques::find(db(), c.cheque), true,
                                                today, false));
    EXPECT_FALSE(paid("Cheques", c.cheque));
    EXPECT_FALSE(
        CreditSales::togglePaid(db(), *CreditSales::find(db(), s.sale), true, today, false));
    EXPECT_FALSE(paid("Fiados", s.sale));
    EXPECT_FALSE(Accounts::Reopen(db(), Table::Receber, settled, true, today).ok);
    EXPECT_TRUE(paid("ContasReceber", settled));

    EXPECT_EQ(count("Caixa"), 0);
    EXPECT_EQ(count("Banco1"), 0);
    EXPECT_EQ(accountOwes(), 9000);
    EXPECT_TRUE(boxes.allAnswered());
}
