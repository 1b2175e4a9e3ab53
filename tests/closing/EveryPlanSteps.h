// Counter steps for an order closed on every plan (the client's account, a
// booklet, a post-dated cheque, a custom plan), "P" pressed on its sale or
// cheque and a receivable reopened. Shared by the reclosing test files.
//
// The one account per payment on new files: an
// order of 100,00 (two 25,00 filters and a 50,00 service) closed in the
// closing window, its documents typed over, settled, cleared or marked in the
// finance windows, reopened, its service taken off and closed again. Each
// test drives the real windows and reads what the client owes, what the books
// hold and what is still asked back from the data file with plain SQL, in
// cents, against the workshop owner's own figure.
#pragma once
#include <QComboBox>
#include <QRegularExpression>
#include <functional>
#include <vector>
#include "closing/TypedOnFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviFiados.h"
#include "finance/frmMoviFiadosConta.h"
#include "platform/PrintRecorder.h"
#include "platform/SystemPrinter.h"

namespace {

class EveryPlanSteps : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
        Forms::registerForm("frmMoviCheques", [] { return new frmMoviCheques; });
    }

  public:
    // Public: the case tables call them.
    ScriptedDialogs& boxes() { return boxes_; }

    void fresh(const char* interest = "0") {
        freshOrder("Juros", interest);
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    }

    // ---- closings ----
    void closeOnAccount(const char* discount = "") {
        ASSERT_TRUE(handOver(os));
        if (*discount) typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabOutros);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(Closing::TabOutros);
        ASSERT_TRUE(bothClosed());
    }
    void closeBooklet(int instalments) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }
    void closeChequePre() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(Closing::TabChequePre);
        ASSERT_TRUE(bothClosed());
    }
    // A custom plan of one row: 100,00 on the client's account in 30 days.
    void closeCustomOnCredit() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(30)));
        typeAndLeave(edit("txtValor_5"), "100,00");
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
    }

    // A custom plan with `discount` off, each row (amount, document: 0 cash,
    // 1 on credit, 2 post-dated cheque) due ten days after the one before.
    void closeCustom(const char* discount, const std::vector<std::pair<const char*, int>>& rows,
                     bool above) {
        ASSERT_TRUE(handOver(os));
        if (*discount) typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabPersonalizado);
        int n = 0;
        for (const auto& [v, doc] : rows) {
            ++n;
            typeAndLeave(edit("txtParcela_5"), QString::number(n));
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(10 * n)));
            typeAndLeave(edit("txtValor_5"), QString::fromLatin1(v));
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
            click(button("btnItemAdd"));
        }
        boxes_.answer(MsgResult::Yes);             // the closing
        if (above) boxes_.answer(MsgResult::Yes);  // rows above what is to pay: as typed
        boxes_.answer(MsgResult::No);              // no printout
        for (const auto& [v, doc] : rows)
            if (doc == 2) boxes_.answerInput("BRADESCO").answerInput("555").answerInput("CH-9");
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    }
    // A booklet of `instalments` with `discount` off.
    void closeBookletOff(const char* discount, int instalments) {
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), discount);
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }

    // ---- the finance windows ----
    // "P" on the order's sale in "O.S. Pendentes" (every situation listed).
    void pressP(std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale());
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // "P" on the cheque in "Cheques Recebidos".
    void pressOnCheque(std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviCheques>();
        ASSERT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), code("SELECT Codigo FROM Cheques"));
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // "P" on a receivable settled: reopened, its reversal answered as given.
    void reopenReceivable(qint64 receivable, std::initializer_list<MsgResult> answers) {
        frmMoviContasPR* f = accounts();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    qint64 onlyReceivable() { return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo"); }
    void settleAll() {
        for (const auto& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY Codigo"))
            settle(r.value(0).toLongLong());
    }
    void reopenWithoutService() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
    }

    // ---- read back with plain SQL ----
    qint64 sale() { return code("SELECT Codigo FROM Fiados ORDER BY Codigo"); }
    // What is still asked of the client: open receivables, and sales on the
    // account that have none.
    qint64 stillAsked() {
        return openReceivables(true) +
               cents(
                   "SELECT IFNULL(SUM(Valor), 0) FROM Fiados f WHERE IFNULL(f.Pago, 0) = 0 AND "
                   "NOT EXISTS (SELECT 1 FROM ContasReceber r WHERE r.CodPagamento = "
                   "f.CodPagamento)");
    }
    qint64 owed() {
        return cents(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM ContaFiado "
            "WHERE CodCliente = ?",
            {silva});
    }
    static qint64 giveBackSaid(const QString& said) {
        static const QRegularExpression re(
            QStringLiteral("em R\\$ ([0-9.,]+) \\(dinheiro recebido ou cheques\\)"));
        const auto m = re.match(said);
        if (!m.hasMatch()) return 0;
        QString t = m.captured(1);
        t.remove('.').replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
    static QString money(qint64 cents) { return PtBr::formatUnits(cents, 2); }
};

}  // namespace
