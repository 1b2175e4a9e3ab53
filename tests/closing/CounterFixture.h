#pragma once
// Days at the counter, as an operator works them at the real windows: a new
// data file with an administrator logged in, [Config] `Juros` 0,03 and
// `Desconto` 0,10, orders of 100,00 (two filters and a 50,00 service), the
// steps of the closing, "Altera O.S.", Contas a Receber, O.S. Pendentes and
// the cheques, and the books read back with plain SQL.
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
#include "support/CounterSteps.h"
#include "support/OperatorSteps.h"
#include "support/Shots.h"

class AtTheCounter : public PaymentWindow {
  protected:
    using Table = Accounts::Table;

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

    // Whether a step closes every window after it or leaves the other
    // windows as they stand.
    enum class Windows { Closed, Kept };

    frmOSAltera* alteration(qint64 order) { return CounterSteps::alteration(order); }
    // "O.S. em aberto" Sim, saved.
    void reopenOrder(qint64 order, Windows after = Windows::Closed) {
        CounterSteps::reopenIn(alteration(order), &boxes_);  // "Confirma Alteração" Sim
        windowsAfter(after);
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
    void removeLine(qint64 order, const QString& what, Windows after = Windows::Closed) {
        ASSERT_NO_FATAL_FAILURE(CounterSteps::removeLineIn(alteration(order), what));
        windowsAfter(after);
    }
    // After a step: every window closed, or the events of the one just
    // closed let run.
    static void windowsAfter(Windows after) {
        if (after == Windows::Closed)
            Forms::discardAll();
        else
            QCoreApplication::processEvents();
    }

    // ---- the finance windows ----

    template <class T>
    T* window(const char* name) {
        return CounterSteps::openWindow<T>(name, CounterSteps::Span::UpToAYearAhead);
    }
    frmMoviContasPR* accounts() { return CounterSteps::openAccounts(); }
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
        auto* d = CounterSteps::pressOnReceivable(accounts(), receivable);
        EXPECT_NE(d, nullptr);
        if (!d) return {};
        const QString shown = ctl<QLabel>(d, "lblValor")->text();
        const QDate today = QDate::currentDate();
        CounterSteps::fillSettling(
            d, {.day = today.addDays(when),
                .part = cents > 0 ? std::optional(PtBr::formatUnits(cents, 2)) : std::nullopt,
                .remainderDue = today.addDays(30),
                .intoBook = true,
                .book = book});
        for (MsgResult a : answers) boxes_.answer(a);
        CounterSteps::saveSettling(d, false);
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr)
            << "the dialog stayed open: " << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
        return shown;
    }
    void pressOnReceivable(qint64 receivable, std::initializer_list<MsgResult> answers) {
        auto* f = accounts();
        for (MsgResult a : answers) boxes_.answer(a);
        CounterSteps::pressOnReceivable(f, receivable);
        Forms::discardAll();
    }
    void pressOnSale(qint64 sale, std::initializer_list<MsgResult> answers) {
        auto* f = CounterSteps::openPending(CounterSteps::Span::UpToAYearAhead);
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        Forms::discardAll();
    }
    void pressOnCheque(qint64 cheque, std::initializer_list<MsgResult> answers) {
        auto* f = CounterSteps::openCheques(CounterSteps::Span::UpToAYearAhead);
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
        return sql(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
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
