// A week at the counter as a new operator works it, through the real windows:
// orders closed on every tab, reopened in "Altera O.S." with a line added or
// taken off and closed again, receivables typed over, settled in full and in
// part into different books, reopened, cheques cleared and un-cleared, sales
// marked, un-marked and marked again. After each day every book, the client's
// account and the open receivables are read back with plain SQL and compared
// with the bookkeeper's own arithmetic, written out in the test.
#include <QCheckBox>
#include <QDateEdit>

#include "closing/PaymentWindowFixture.h"
#include "common/ReportOutput.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "orders/frmOSAltera.h"
#include "platform/PrintRecorder.h"
#include "support/OperatorSteps.h"
#include "support/Shots.h"

namespace {

using Accounts::Table;

class CounterWeek : public PaymentWindow {
  protected:
    void SetUp() override {
        PaymentWindow::SetUp();
        if (!db().hasTable("Senha")) {
            ASSERT_TRUE(CreateSenhaTable(db()));
        }
        ASSERT_TRUE(
            db().exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)"));
        CodOperador = 1;
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        ASSERT_TRUE(db().exec("DELETE FROM OrdemServico WHERE Codigo = ?", {os}));
    }
    void TearDown() override {
        Forms::discardAll();
        PaymentWindow::TearDown();
    }

    // A new open order of 100,00: two filters from stock and a 50,00 service.
    qint64 newOrder() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 2, "FILTRO", 25, "P");
        item(o, servico, 1, "ALINHAMENTO", 50, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 100 WHERE Codigo = ?", {o}));
        return o;
    }
    static QString day(int days) { return PtBr::date(QDate::currentDate().addDays(days)); }

    // ---- the closing window ----

    // The closing's boxes as given, then the window must be gone.
    void closeOn(int tabIndex, std::initializer_list<MsgResult> answers) {
        for (MsgResult a : answers) boxes_.answer(a);
        click(button(QStringLiteral("btnFechar_%1").arg(tabIndex)));
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    struct Row {
        int document;  // 0 cash, 1 on credit, 2 post-dated cheque
        int days;
        const char* amount;
    };
    void typeCustom(const std::vector<Row>& plan) {
        tab(5);
        for (size_t i = 0; i < plan.size(); ++i) {
            typeAndLeave(edit("txtParcela_5"), QString::number(i + 1));
            typeAndLeave(edit("txtData_5"), day(plan[i].days));
            typeAndLeave(edit("txtValor_5"), QString::fromLatin1(plan[i].amount));
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(plan[i].document))
                ->setChecked(true);
            click(button("btnItemAdd"));
        }
    }

    // ---- "Altera O.S." ----

    frmOSAltera* alteration(qint64 order) {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setText(QString::number(order));
        w->txtCodOS_LostFocus();
        return w;
    }
    // "O.S. em aberto" Sim, saved.
    void reopenOrder(qint64 order) {
        frmOSAltera* w = alteration(order);
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        boxes_.answer(MsgResult::Yes);  // "Confirma Alteração"
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        Forms::discardAll();
        ASSERT_EQ(
            db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {order}).toInt(), 1);
    }
    // A typed line added in the alteration window.
    void addLine(qint64 order, const QString& what, const QString& amount) {
        frmOSAltera* w = alteration(order);
        typeAndLeave(ctl<QLineEdit>(w, "txtQuantidade"), "1");
        typeAndLeave(ctl<QLineEdit>(w, "txtValor"), amount);
        ctl<QComboBox>(w, "txtDescricao")->setEditText(what);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }
    // The line of `what` taken off in the alteration window.
    void removeLine(qint64 order, const QString& what) {
        frmOSAltera* w = alteration(order);
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        lista->setSelectedIndex(at);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }

    // ---- the finance windows ----

    template <class T>
    T* window(const char* name) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<T*>(Forms::show(QString::fromLatin1(name)));
        EXPECT_NE(f, nullptr) << name;
        if (auto* end = f->template findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        return f;
    }
    frmMoviContasPR* accounts() {
        auto* f = window<frmMoviContasPR>("frmMoviContasPR");
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "Alterar" on the receivable, its amount typed over.
    void alterAmount(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        l->setSelectedIndex(listRowOf(l, code));
        f->Lista_ItemClick(0, listRowOf(l, code));
        ctl<QPushButton>(f, "btnAlterar")->click();
        ctl<QLineEdit>(f, "txtValor")->setText(amount);
        ctl<QPushButton>(f, "btnAlterar")->click();
        ASSERT_FALSE(f->isAltering()) << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    // The settling dialog: in full (cents 0) or in part, on `when`, into
    // `book`; what the dialog showed as the amount is returned.
    QString settle(qint64 receivable, qint64 cents, int when, const char* book,
                   std::initializer_list<MsgResult> answers = {}) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        EXPECT_NE(d, nullptr);
        if (!d) return {};
        const QString shown = ctl<QLabel>(d, "lblValor")->text();
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, book)->setChecked(true);
        if (cents > 0) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            ctl<QLineEdit>(d, "txtDataPagto")->setText(day(when));
            ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(cents, 2));
            d->txtValor_LostFocus();
            ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        } else {
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(when));
        }
        for (MsgResult a : answers) boxes_.answer(a);
        ctl<QPushButton>(d, "btnSalvar")->click();
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr)
            << "the dialog stayed open: " << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
        return shown;
    }
    void pressOnReceivable(qint64 receivable, std::initializer_list<MsgResult> answers) {
        auto* f = accounts();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(f->list(Table::Receber), receivable);
        Forms::discardAll();
    }
    void pressOnSale(qint64 sale, std::initializer_list<MsgResult> answers) {
        auto* f = window<frmMoviFiados>("frmMoviFiados");
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        Forms::discardAll();
    }
    void pressOnCheque(qint64 cheque, std::initializer_list<MsgResult> answers) {
        auto* f = window<frmMoviCheques>("frmMoviCheques");
        ctl<QPushButton>(f, "btnPreenche")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque);
        Forms::discardAll();
    }

    // ---- the data file, read plainly ----

    qint64 sql(const QString& s, const QVariantList& p = {}) {
        return db().scalar(s, p).toLongLong();
    }
    qint64 net(const char* book) {
        return sql(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
                                  "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1")
                       .arg(QLatin1String(book)));
    }
    qint64 openReceivables() {
        return sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                   "IFNULL(Pago, 0) = 0");
    }
    // The client's account: the last Saldo in (Data, Codigo) order, and the
    // running sum it must equal.
    qint64 owed() {
        return sql(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
            "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM ContaFiado WHERE CodCliente = ?",
            {silva});
    }
    // Every row's Saldo is the running sum in (Data, Codigo) order.
    QStringList brokenChains() {
        QStringList out;
        const auto chain = [&](const QString& table, const QString& where) {
            qint64 running = 0;
            for (const QVariantList& r :
                 db().rows(QStringLiteral("SELECT Codigo, ROUND(IFNULL(Entrada, 0) * 100), "
                                          "ROUND(IFNULL(Saida, 0) * 100), ROUND(Saldo * 100) "
                                          "FROM %1 %2 ORDER BY Data, Codigo")
                               .arg(table, where))) {
                running += r[1].toLongLong() - r[2].toLongLong();
                if (r[3].toLongLong() != running)
                    out << QStringLiteral("%1 row %2: Saldo %3, running sum %4")
                               .arg(table)
                               .arg(r[0].toLongLong())
                               .arg(r[3].toLongLong())
                               .arg(running);
            }
        };
        for (const char* b : {"Caixa", "Banco1", "Banco2"}) chain(QString::fromLatin1(b), {});
        chain("ContaFiado", QStringLiteral("WHERE CodCliente = %1").arg(silva));
        return out;
    }
    struct Day {
        qint64 caixa, banco1, banco2, owed, open;
    };
    void expectDay(const char* name, const Day& d) {
        SCOPED_TRACE(name);
        EXPECT_EQ(net("Caixa"), d.caixa);
        EXPECT_EQ(net("Banco1"), d.banco1);
        EXPECT_EQ(net("Banco2"), d.banco2);
        EXPECT_EQ(owed(), d.owed);
        EXPECT_EQ(openReceivables(), d.open);
        EXPECT_EQ(brokenChains(), QStringList());
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    }
    QString lastQuestion() const {
        for (auto it = boxes_.boxes().rbegin(); it != boxes_.boxes().rend(); ++it)
            if (it->buttons != MsgButtons::OK) return it->text;
        return {};
    }
};

}  // namespace

TEST_F(CounterWeek, EveryBookMatchesTheBookkeepersArithmeticEachDay) {
    // ---- Monday ----
    // A: cash with a 10,00 discount.
    const qint64 a = newOrder();
    ASSERT_TRUE(handOver(a));
    typeAndLeave(edit("txtDesconto"), "10");
    EXPECT_EQ(text("lblValor"), "90,00");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    // B: a booklet of two at 3%: 103,00 in 51,50 and 51,50.
    const qint64 b = newOrder();
    ASSERT_TRUE(handOver(b));
    tab(2);
    click(button("btnParcelasAdd_2"));
    ASSERT_EQ(ctl<ListView>(pagto_, "Lista_2")->text(1, 2), "51,50");
    closeOn(2, {MsgResult::Yes, MsgResult::No});
    // C: on the client's own account.
    const qint64 c = newOrder();
    ASSERT_TRUE(handOver(c));
    tab(4);
    typeAndLeave(edit("txtData_4"), day(10));
    closeOn(4, {MsgResult::Yes, MsgResult::No});
    expectDay("Monday", {9000, 0, 0, 10000, 10300});

    // ---- Tuesday ----
    // A reopened, a 30,00 wash added, closed again in cash: 30,00 to pay.
    reopenOrder(a);
    addLine(a, "LAVAGEM", "30");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {a}), 13000);
    ASSERT_TRUE(handOver(a));
    EXPECT_EQ(text("lblValor"), "30,00") << "A: 130,00 less 90,00 paid and 10,00 granted";
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    // B's first instalment settled in full into Banco 01, back-dated.
    const qint64 b1 = sql("SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)", {b});
    EXPECT_EQ(settle(b1, 0, -3, "optBanco1"), "51,50");
    // C reopened, its 50,00 service taken off, closed again: the client owes
    // 50,00 on the account and on the receivable.
    reopenOrder(c);
    removeLine(c, "ALINHAMENTO");
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {c}), 5000);
    ASSERT_TRUE(handOver(c));
    tab(0);
    boxes_.setLenient(true);  // whatever the reclosing says about the lowering
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 cSale = sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {c});
    EXPECT_EQ(sql("SELECT ROUND(Valor * 100) FROM Fiados WHERE Codigo = ?", {cSale}), 5000);
    expectDay("Tuesday", {12000, 5150, 0, 5000, 5150});

    // ---- Wednesday ----
    // D: custom plan, 40,00 cash, 30,00 on credit, 30,00 post-dated cheque.
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "40"}, {1, 30, "30"}, {2, 20, "30"}});
    boxes_.answer(MsgResult::Yes);
    boxes_.answerInput("ITAU").answerInput("1").answerInput("501");
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const qint64 dCredit = sql(
        "SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND Descricao NOT LIKE 'CHEQUE%'", {d});
    const qint64 dCheque = sql("SELECT Codigo FROM Cheques WHERE CodOs = ?", {d});
    expectDay("Wednesday, D closed", {16000, 5150, 0, 8000, 5150 + 3000 + 3000});
    // The on-credit instalment raised to 35,00, 20,00 taken into the cash
    // book, the 15,00 remainder into Banco 02.
    alterAmount(dCredit, "35,00");
    settle(dCredit, 2000, -2, "optCaixa");
    const qint64 dRest = sql("SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)", {d});
    ASSERT_NE(dRest, dCredit);
    EXPECT_EQ(settle(dRest, 0, -1, "optBanco2"), "15,00");
    expectDay("Wednesday, D's instalment settled", {18000, 5150, 1500, 5000, 5150 + 3000});
    // The paid remainder reopened with its reversal: both parts come out of
    // their books, the whole 35,00 is open again and the account owes it.
    boxes_.clear();
    pressOnReceivable(dRest, {MsgResult::Yes, MsgResult::Yes});
    const QString reversal = lastQuestion();
    EXPECT_TRUE(reversal.contains("Livro Caixa") && reversal.contains("20,00") &&
                reversal.contains("Banco 02") && reversal.contains("15,00") &&
                reversal.contains("35,00"))
        << reversal.toStdString();
    expectDay("Wednesday, D's instalment reopened", {16000, 5150, 0, 8000, 5150 + 3000 + 3500});
    // Settled again in full in the cash book, what stands open of it: the
    // 35,00 typed over, as the dialogs showed it before.
    qint64 shownAgain = 0;
    for (int guard = 0; guard < 3; ++guard) {
        const qint64 open = sql(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0 AND Descricao NOT LIKE 'CHEQUE%'",
            {d});
        if (!open) break;
        shownAgain += PtBr::toCents(*PtBr::parseNumber(settle(open, 0, 0, "optCaixa")));
    }
    EXPECT_EQ(shownAgain, 3500);
    expectDay("Wednesday, D's instalment settled again", {19500, 5150, 0, 5000, 5150 + 3000});
    // D's cheque cleared, un-cleared with no reversal, cleared again.
    pressOnCheque(dCheque, {MsgResult::Yes});
    expectDay("Wednesday, cheque cleared", {22500, 5150, 0, 5000, 5150});
    pressOnCheque(dCheque, {MsgResult::No});
    pressOnCheque(dCheque, {MsgResult::OK});
    expectDay("Wednesday", {22500, 5150, 0, 5000, 5150});

    // ---- Thursday ----
    // E: two instalment cheques at 3%, 51,50 each; reopened, 20,00 added,
    // closed again in cash: 20,00 to pay, the interest pays nothing of it.
    const qint64 e = newOrder();
    ASSERT_TRUE(handOver(e));
    tab(3);
    type(ctl<QComboBox>(pagto_, "txtBanco_3"), "ITAU");
    typeAndLeave(edit("txtConta_3"), "9");
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes).answerInput("601").answerInput("602").answer(MsgResult::No);
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    reopenOrder(e);
    addLine(e, "LAVAGEM", "20");
    ASSERT_TRUE(handOver(e));
    EXPECT_EQ(text("lblValor"), "20,00");
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    const qint64 e1 = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {e});
    pressOnCheque(e1, {MsgResult::Yes});
    expectDay("Thursday, E", {22500 + 2000 + 5150, 5150, 0, 5000, 5150 + 5150});
    // C's sale marked paid, un-marked with its reversal, marked again.
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday, C marked", {29650 + 5000, 5150, 0, 0, 5150 + 5150});
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday, C un-marked", {29650, 5150, 0, 5000, 5150 + 5150});
    pressOnSale(cSale, {MsgResult::Yes});
    expectDay("Thursday", {29650 + 5000, 5150, 0, 0, 5150 + 5150});

    // ---- Friday ----
    // B's second instalment: 30,00 into the cash book, the 21,50 into Banco 02.
    const qint64 b2 = sql(
        "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0", {b});
    settle(b2, 3000, 0, "optCaixa");
    const qint64 bRest = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?) AND IFNULL(Pago, 0) = 0", {b});
    EXPECT_EQ(settle(bRest, 0, 0, "optBanco2"), "21,50");
    expectDay("Friday", {34650 + 3000, 5150, 2150, 0, 5150});
    // Every order's paid mark as the bookkeeper reads it: no sale on the
    // account left unpaid.
    for (qint64 o : {a, b, c, d, e})
        EXPECT_EQ(sql("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {o}), 1) << o;
}

// An on-credit instalment raised by hand (30,00 to 35,00), 20,00 settled into
// the cash book and the 15,00 remainder into Banco 02, then the paid remainder
// reopened in Contas a Receber with its reversal: the 35,00 the client was
// charged stands open again, and settled again it brings the 35,00 back.
TEST_F(CounterWeek, AReopenedRaisedInstalmentKeepsWhatWasTypedOver) {
    const qint64 d = newOrder();
    ASSERT_TRUE(handOver(d));
    typeCustom({{0, 0, "70"}, {1, 30, "30"}});
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
    Forms::discardAll();
    const QString ofD = QStringLiteral(
        "SELECT %1 FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
        "WHERE CodOs = %2) AND IFNULL(Pago, 0) = 0");
    const qint64 credit = sql(ofD.arg("MIN(Codigo)").arg(d));
    alterAmount(credit, "35,00");
    settle(credit, 2000, -2, "optCaixa");
    const qint64 rest = sql(ofD.arg("MIN(Codigo)").arg(d));
    EXPECT_EQ(settle(rest, 0, -1, "optBanco2"), "15,00");
    ASSERT_EQ(net("Caixa"), 7000 + 2000);
    ASSERT_EQ(net("Banco2"), 1500);
    pressOnReceivable(rest, {MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(net("Caixa"), 7000);
    EXPECT_EQ(net("Banco2"), 0);
    EXPECT_EQ(sql(ofD.arg("IFNULL(SUM(ROUND(Valor * 100)), 0)").arg(d)), 3500)
        << "open after the reopening";
    for (int guard = 0; guard < 3; ++guard) {
        const qint64 open = sql(ofD.arg("MIN(Codigo)").arg(d));
        if (!open) break;
        settle(open, 0, 0, "optCaixa");
    }
    EXPECT_EQ(net("Caixa"), 7000 + 3500);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(brokenChains(), QStringList());
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
}
