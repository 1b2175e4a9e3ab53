// One payment, one posting: a cheque taken at a closing is a Cheques row and a
// receivable, an on-credit row of a custom plan a Fiados row, a client-account
// debit and a receivable. Each pair driven through its two real windows, in
// each order: the money reaches the books once, the client's account is paid
// off only for a debt it held, and the second side says where the money is.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/Notices.h"
#include "finance/PaymentPairs.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

enum class Pair { PostDatedCheque, InstalmentCheque, CustomCheque, CustomPending };

const char* nameOf(Pair p) {
    switch (p) {
        case Pair::PostDatedCheque:
            return "post-dated cheque";
        case Pair::InstalmentCheque:
            return "instalment cheque";
        case Pair::CustomCheque:
            return "custom-plan cheque";
        case Pair::CustomPending:
            return "custom-plan sale on credit";
    }
    return "";
}

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;
constexpr qint64 kCents = 18550;

class PaymentPairsTest : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // The rows an earlier version's closing wrote for one payment of the
    // pair, due in `days`, with no payment: upgrade() links them.
    struct Written {
        qint64 cheque = 0;
        qint64 sale = 0;
        qint64 receivable = 0;
    };
    Written closingRows(Pair p, int days = 10, qint64 cents = kCents, int instalment = 2) {
        Written w;
        const QDate due = today.addDays(days);
        QString text;
        if (p == Pair::CustomPending) {
            w.sale = db().insert("Fiados", {{"CodOs", kOrder},
                                            {"CodCliente", kClient},
                                            {"Data", PtBr::toDbDate(today)},
                                            {"Valor", PtBr::fromCents(cents)},
                                            {"Vencimento", PtBr::toDbDate(due)},
                                            {"Pago", 0}});
            post(Books::Book::ContaFiado, today, cents, Books::Direction::In,
                 PostingTexts::customAccountDebit(kOrder, instalment), kClient);
            text =
                PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, instalment);
        } else {
            w.cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                               {"Data", PtBr::toDbDate(today)},
                                               {"Banco", "BRADESCO"},
                                               {"Valor", PtBr::fromCents(cents)},
                                               {"Vencimento", PtBr::toDbDate(due)},
                                               {"Pago", 0}});
            text = p == Pair::PostDatedCheque ? PostingTexts::postDatedCheque(w.cheque, kOrder)
                   : p == Pair::InstalmentCheque
                       ? PostingTexts::instalmentCheque(w.cheque, kOrder, instalment)
                       : PostingTexts::customCheque(QStringLiteral("TRANSPORTES ALFA"), w.cheque,
                                                    kOrder, instalment);
        }
        w.receivable = db().insert("ContasReceber", {{"Data", PtBr::toDbDate(today)},
                                                     {"Descricao", text},
                                                     {"Valor", PtBr::fromCents(cents)},
                                                     {"Vencimento", PtBr::toDbDate(due)},
                                                     {"Pago", 0}});
        return w;
    }

    // The earlier file's first start: the pairs the rows state are linked.
    void upgrade() {
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }

    static int rowOf(ListView* l, qint64 code) { return listRowOf(l, code); }
    void pressP(ListView* l, qint64 code) { pressKeyOnRow(l, code); }
    template <class T>
    T* window(const char* name) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<T*>(Forms::show(QString::fromLatin1(name)));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // "P" on the cheque in the cheques window.
    void clearCheque(qint64 cheque) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        pressP(ctl<ListView>(f, "Lista"), cheque);
    }
    // "P" on the sale in the pending-orders window, every situation shown.
    void toggleSale(qint64 sale) {
        auto* f = window<frmMoviFiados>("frmMoviFiados");
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        pressP(ctl<ListView>(f, "Lista"), sale);
    }
    // "P" on the receivable in the accounts window: the settling dialog.
    frmMoviContasPRBaixa* openSettling(qint64 receivable) {
        auto* f = window<frmMoviContasPR>("frmMoviContasPR");
        ctl<QPushButton>(f, "btnPreenche")->click();
        pressP(f->list(Table::Receber), receivable);
        return qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    }
    // Settles in full today, "Lançar:" as given, "Lançar Conta Cliente" as
    // the dialog proposes it.
    void settle(qint64 receivable, bool lancar = true) {
        frmMoviContasPRBaixa* d = openSettling(receivable);
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(lancar);
        type(d, "txtVencimento", PtBr::date(today));
        click(d, "btnSalvar");
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog stayed open";
    }
    // Reopens the paid receivable in the accounts window (the question is
    // answered Yes; the reversing entry, offered when the payment's money is
    // in a book, as `reversal` says).
    void reopen(qint64 receivable, MsgResult reversal = MsgResult::No) {
        auto* f = window<frmMoviContasPR>("frmMoviContasPR");
        ctl<QPushButton>(f, "btnPreenche")->click();
        boxes.answer(MsgResult::Yes);
        if (Accounts::moneyInBooks(db(), Table::Receber, receivable)) boxes.answer(reversal);
        pressP(f->list(Table::Receber), receivable);
    }

    bool paid(const char* table, qint64 code) {
        return db().scalar(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                               .arg(QLatin1String(table)),
                           {code})
                   .toLongLong() != 0;
    }
    qint64 cashIn() {
        return PtBr::toCents(db().scalar("SELECT IFNULL(SUM(Entrada), 0) FROM Caixa").toDouble());
    }
    qint64 accountPayments() {
        return db()
            .scalar("SELECT COUNT(*) FROM ContaFiado WHERE Descricao LIKE 'PAGAMENTO:%'")
            .toLongLong();
    }
    QString already() const { return PaymentPairs::alreadyPostedMessage({Books::Book::Caixa, today}); }
    static QString question(Pair p) {
        return p == Pair::CustomPending
                   ? QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa")
                   : QStringLiteral("Lançar Recebimento do Cheque no Livro Caixa");
    }
    // The other side of the pair, marked by the operator who answers `post`
    // when asked.
    void markOtherSide(Pair p, const Written& w) {
        if (p == Pair::CustomPending)
            toggleSale(w.sale);
        else
            clearCheque(w.cheque);
    }
};

}  // namespace

TEST_F(PaymentPairsTest, EachPairPostsItsMoneyOnceInEitherOrder) {
    const Pair pairs[] = {Pair::PostDatedCheque, Pair::InstalmentCheque, Pair::CustomCheque,
                          Pair::CustomPending};
    for (const Pair p : pairs) {
        for (const bool receivableFirst : {false, true}) {
            SCOPED_TRACE(std::string(nameOf(p)) +
                         (receivableFirst ? ", receivable settled first" : ", other side first"));
            Forms::discardAll();
            for (const char* t : {"Caixa", "Cheques", "ContasReceber", "Fiados", "ContaFiado",
                                  "Pagamentos", "OSAnteriores"})
                ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
            ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Pago = 0"));
            boxes.clear();
            const Written w = closingRows(p);
            upgrade();
            const bool sale = p == Pair::CustomPending;

            if (!receivableFirst) {
                // The cheque cleared (the sale marked paid) with its entry.
                boxes.answer(MsgResult::Yes);
                markOtherSide(p, w);
                EXPECT_EQ(boxes.texts(), QStringList{question(p)});
                EXPECT_EQ(cashIn(), kCents);
                // Its receivable is paid with it: listed "Sim", no notice.
                EXPECT_TRUE(paid("ContasReceber", w.receivable));
                auto* accounts = window<frmMoviContasPR>("frmMoviContasPR");
                ctl<QPushButton>(accounts, "btnPreenche")->click();
                ListView* l = accounts->list(Table::Receber);
                EXPECT_EQ(l->text(rowOf(l, w.receivable), 5), "Sim");
                for (const QStringList& notice : Notices::receivables(db(), today))
                    EXPECT_NE(notice.value(0), l->text(rowOf(l, w.receivable), 2));
                if (sale) {
                    // The receivable reopened without the reversing entry and
                    // settled again: the settlement asks before posting a
                    // second time, with No as the default button, and posts
                    // nothing.
                    reopen(w.receivable);
                    boxes.answer(MsgResult::No);
                    settle(w.receivable);
                    EXPECT_EQ(boxes.last().text, already() + ". Lançar novamente?");
                    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
                } else {
                    // The receivable of a cleared cheque is not reopened: the
                    // cheque is un-cleared in its own window.
                    auto* f = window<frmMoviContasPR>("frmMoviContasPR");
                    ctl<QPushButton>(f, "btnPreenche")->click();
                    boxes.answer(MsgResult::OK);
                    pressP(f->list(Table::Receber), w.receivable);
                    EXPECT_EQ(boxes.last().text, QStringLiteral("A conta não foi reaberta: ") +
                                                     Accounts::kChequeCompensado);
                }
            } else {
                // The receivable settled in the accounts window with its entry.
                settle(w.receivable);
                EXPECT_EQ(cashIn(), kCents);
                if (sale) {
                    // Settling it marked the sale paid, and the order.
                    EXPECT_TRUE(paid("Fiados", w.sale));
                    EXPECT_TRUE(paid("OrdemServico", kOrder));
                    // Unmarked by a slip (the reversing entry declined) and
                    // marked again: nothing more. While unmarked the
                    // receivable is open with it.
                    boxes.answer(MsgResult::No);
                    toggleSale(w.sale);
                    EXPECT_FALSE(paid("Fiados", w.sale));
                    EXPECT_FALSE(paid("ContasReceber", w.receivable));
                } else {
                    // A cheque keeps its own cleared mark.
                    EXPECT_FALSE(paid("Cheques", w.cheque));
                }
                const int before = boxes.count();
                boxes.answer(MsgResult::OK);
                markOtherSide(p, w);
                ASSERT_EQ(boxes.count(), before + 1) << boxes.texts().join('|').toStdString();
                EXPECT_EQ(boxes.last().text, already());
                EXPECT_TRUE(paid(sale ? "Fiados" : "Cheques", sale ? w.sale : w.cheque));
            }
            EXPECT_EQ(cashIn(), kCents);
            EXPECT_EQ(count("Caixa"), 1);
            EXPECT_TRUE(paid("ContasReceber", w.receivable));
            // A client's account is paid off once for the debt it held,
            // whichever side recorded the payment.
            EXPECT_EQ(accountPayments(), sale ? 1 : 0);
            EXPECT_TRUE(boxes.allAnswered());
        }
    }
}

TEST_F(PaymentPairsTest, ASettlementWithoutABookEntryLeavesTheChequeToPost) {
    for (const Pair p : {Pair::PostDatedCheque, Pair::CustomCheque, Pair::CustomPending}) {
        SCOPED_TRACE(nameOf(p));
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "Cheques", "ContasReceber", "Fiados", "ContaFiado",
                              "Pagamentos", "OSAnteriores"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        const Written w = closingRows(p);
        upgrade();
        // "Lançar:" unticked: no book row.
        settle(w.receivable, false);
        EXPECT_TRUE(paid("ContasReceber", w.receivable));
        EXPECT_EQ(count("Caixa"), 0);
        if (p == Pair::CustomPending) {
            // The sale was marked paid by the settlement; the operator
            // unmarks it and marks it again: the money is in no book yet.
            toggleSale(w.sale);
        }
        boxes.answer(MsgResult::Yes);
        markOtherSide(p, w);
        EXPECT_EQ(boxes.last().text, question(p));
        EXPECT_EQ(cashIn(), kCents);
        EXPECT_TRUE(boxes.allAnswered());
    }
}

TEST_F(PaymentPairsTest, TheSettlingDialogPaysOffTheClientsAccountOnlyForADebtItHeld) {
    const Written cheque = closingRows(Pair::InstalmentCheque);
    const Written pending = closingRows(Pair::CustomPending, 12);
    const qint64 booklet =
        db().insert("ContasReceber", {{"Data", PtBr::toDbDate(today)},
                                      {"Descricao", PostingTexts::bookletInstalment(kOrder, 1)},
                                      {"Valor", 100.0},
                                      {"Vencimento", PtBr::toDbDate(today)},
                                      {"Pago", 0}});
    upgrade();
    const struct {
        qint64 receivable;
        bool ticked;
    } cases[] = {{cheque.receivable, false},
                 {booklet, false},
                 {pending.receivable, true},
                 {cheque.receivable, false}};
    for (const auto& c : cases) {
        frmMoviContasPRBaixa* d = openSettling(c.receivable);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(ctl<QLabel>(d, "lblCodCliente")->text(), "0042");
        EXPECT_EQ(ctl<QCheckBox>(d, "chkCliente")->isChecked(), c.ticked)
            << ctl<QLabel>(d, "lblDescricao")->text().toStdString();
        EXPECT_TRUE(ctl<QCheckBox>(d, "chkCaixa")->isChecked());
    }
    // Ticked by the operator for a booklet, the box credits nothing: the
    // account never held the booklet's debt.
    frmMoviContasPRBaixa* d = openSettling(booklet);
    ctl<QCheckBox>(d, "chkCliente")->setChecked(true);
    type(d, "txtVencimento", PtBr::date(today));
    click(d, "btnSalvar");
    EXPECT_TRUE(paid("ContasReceber", booklet));
    EXPECT_EQ(accountPayments(), 0);
}

TEST_F(PaymentPairsTest, TwoSalesDueTheSameDayPairWithTheirOwnReceivables) {
    const Written first = closingRows(Pair::CustomPending, 10, 5000, 2);
    const Written second = closingRows(Pair::CustomPending, 10, 7000, 3);
    const Written later = closingRows(Pair::CustomPending, 40, 9000, 4);
    upgrade();
    settle(second.receivable);
    EXPECT_TRUE(paid("Fiados", second.sale));
    EXPECT_FALSE(paid("Fiados", first.sale));
    EXPECT_FALSE(paid("Fiados", later.sale));
    // The order is paid only when its last sale is.
    EXPECT_FALSE(paid("OrdemServico", kOrder));
}

TEST_F(PaymentPairsTest, AClearedChequeWithItsEntryKeepsItsAmountUntilUncleared) {
    const Written w = closingRows(Pair::PostDatedCheque);
    boxes.answer(MsgResult::Yes);
    clearCheque(w.cheque);
    ASSERT_EQ(cashIn(), kCents);
    auto* f = window<frmMoviCheques>("frmMoviCheques");
    ListView* l = ctl<ListView>(f, "Lista");
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    auto* valor = ctl<QLineEdit>(f, "txtValor");
    const auto alter = [&](const QString& amount) {
        l->setSelectedIndex(rowOf(l, w.cheque));
        alterar->click();
        ASSERT_EQ(alterar->text(), "Salvar");
        valor->setText(amount);
        ctl<QLineEdit>(f, "txtObs")->setText("ANOTADO");
        alterar->click();
    };
    boxes.answer(MsgResult::OK);
    alter("200,00");
    EXPECT_EQ(boxes.last().text, ReceivedCheques::kValorCompensado);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(alterar->text(), "Salvar");  // still editing, nothing written
    EXPECT_EQ(f->focusWidget(), valor);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Valor FROM Cheques").toDouble(), 185.50);
    EXPECT_TRUE(db().scalar("SELECT Observacoes FROM Cheques").isNull());
    // The same amount with other changes passes.
    valor->setText("185,50");
    alterar->click();
    EXPECT_EQ(alterar->text(), "Alterar");
    EXPECT_EQ(db().scalar("SELECT Observacoes FROM Cheques").toString(), "ANOTADO");
    // Un-cleared (the reversing entry declined), the amount may change.
    boxes.answer(MsgResult::No);
    pressP(l, w.cheque);
    EXPECT_FALSE(paid("Cheques", w.cheque));
    alter("200,00");
    EXPECT_EQ(alterar->text(), "Alterar");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Valor FROM Cheques").toDouble(), 200.0);
    EXPECT_TRUE(boxes.allAnswered());
}

TEST_F(PaymentPairsTest, ReopeningAsksAndPayingAgainAsksBeforeASecondEntry) {
    auto* f = window<frmMoviContasPR>("frmMoviContasPR");
    ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(1);
    const auto payable = [&](const QString& text) {
        return db().insert("ContasPagar", {{"Data", PtBr::toDbDate(today)},
                                           {"Descricao", text},
                                           {"Valor", 1500.0},
                                           {"Vencimento", PtBr::toDbDate(today)},
                                           {"Pago", 0}});
    };
    const qint64 rent = payable("ALUGUEL");
    ctl<QPushButton>(f, "btnPreenche")->click();
    ListView* l = f->list(Table::Pagar);
    boxes.answerInput(PtBr::date(today)).answerInput("1.500,00");
    pressP(l, rent);
    ASSERT_EQ(count("Caixa"), 1);

    // "P" on the paid rent: asked first; No leaves it paid.
    boxes.answer(MsgResult::No);
    pressP(l, rent);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Esta conta foi paga em %1. Reabrir a conta?").arg(PtBr::date(today)));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Question);
    EXPECT_TRUE(paid("ContasPagar", rent));
    // Yes reopens it; its exit stands, so the reversing entry is offered:
    // declined.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressP(l, rent);
    EXPECT_FALSE(paid("ContasPagar", rent));
    // Paid again while its exit stands: asked; No pays without a second exit.
    boxes.answerInput(PtBr::date(today)).answerInput("1.500,00").answer(MsgResult::No);
    pressP(l, rent);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Este pagamento já foi lançado no Livro Caixa em "
                                                "%1. Lançar novamente?")
                                     .arg(PtBr::date(today)));
    EXPECT_TRUE(paid("ContasPagar", rent));
    EXPECT_EQ(count("Caixa"), 1);
    // Next month's rent of the same text and amount is paid without a word.
    const qint64 next = payable("ALUGUEL");
    ctl<QPushButton>(f, "btnPreenche")->click();
    const int asked = boxes.count();
    boxes.answerInput(PtBr::date(today)).answerInput("1.500,00");
    pressP(l, next);
    EXPECT_EQ(boxes.count(), asked + 2);
    EXPECT_EQ(count("Caixa"), 2);

    // A receivable: reopened after a question, settled again after another.
    ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(0);
    const Written w = closingRows(Pair::InstalmentCheque);
    settle(w.receivable);
    ASSERT_EQ(cashIn(), kCents);
    reopen(w.receivable);
    EXPECT_FALSE(paid("ContasReceber", w.receivable));
    boxes.answer(MsgResult::No);
    settle(w.receivable);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Este pagamento já foi lançado no Livro Caixa em "
                                                "%1. Lançar novamente?")
                                     .arg(PtBr::date(today)));
    EXPECT_TRUE(paid("ContasReceber", w.receivable));
    EXPECT_EQ(cashIn(), kCents);
    EXPECT_TRUE(boxes.allAnswered());
}
