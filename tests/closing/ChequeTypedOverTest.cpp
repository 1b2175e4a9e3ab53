// A post-dated cheque of 100,00 (the order of two 25,00 filters and a 50,00
// service) corrected in "Cheques Recebidos" ("Alterar"), around a settlement
// of its receivable or a reclosing that charges less, then cleared with "P"
// and its posting taken. What the cheque's clearing brings into the cash
// book is read back from the data file with plain SQL, in cents: the
// cheque's receivable as it stands, with what the cheque was typed over by
// hand once nothing of it was open (a raise is owed whichever side is
// recorded; a cheque typed down with its receivable and settled was a
// write-off, and raising it again asks the raise).
#include <QComboBox>
#include <QDateEdit>
#include <functional>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviCheques.h"
#include "support/ChequeSteps.h"

namespace {

class ChequeTypedOver : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviCheques", [] { return new frmMoviCheques; });
    }

  public:
    // Public: the case tables call them.
    void closeChequePre() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        close(Closing::TabChequePre);
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM Cheques"), 10000);
    }
    qint64 cheque() { return code("SELECT Codigo FROM Cheques"); }
    qint64 receivable() { return code("SELECT Codigo FROM ContasReceber ORDER BY Codigo"); }

    frmMoviCheques* cheques() {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviCheques>();
        EXPECT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "Alterar" on the cheque's row, its amount typed over, "Salvar", each
    // question answered as the test queued it.
    void typeChequeOver(const QString& amount) {
        frmMoviCheques* f = cheques();
        ASSERT_NO_FATAL_FAILURE(
            ::typeChequeOver(f, cheque(), amount, boxes_, ChequeQuestions::Scripted));
        f->unload();
    }
    // "P" on the cheque, each question answered as given.
    void pressOnCheque(std::initializer_list<MsgResult> answers) {
        frmMoviCheques* f = cheques();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), cheque());
        f->unload();
    }
    // The order reopened, its service taken off (it then charges 50,00) and
    // closed again on what was paid before.
    void reclose() {
        reopenOrder();
        takeOff(false);
        ASSERT_TRUE(handOver(os));
        ASSERT_EQ(text("lblValor"), "0,00");
        closeOnEarlierPayments();
        ASSERT_EQ(code(QStringLiteral("SELECT EmAberto FROM OrdemServico WHERE Codigo = %1")
                           .arg(os)
                           .toUtf8()
                           .constData()),
                  0);
    }
    // "P" on the settled receivable in "Contas a Receber": "Reabrir a
    // conta?" and the reversal, each answered as given.
    void reopenReceivable(std::initializer_list<MsgResult> answers) {
        frmMoviContasPR* f = accounts();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable());
        f->unload();
    }
    qint64 caixa() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
    }
};

// Typed down from 100,00 to 70,00 while its receivable was open (the
// receivable follows: 30,00 written off), the receivable settled into the
// cash book, then the cheque raised again in "Alterar": the raise is owed,
// and clearing the cheque brings it in. Alike with the order reclosed for
// less between the settlement and the raise, and with the raise going
// above what the closing wrote.
TEST_F(ChequeTypedOver, ARaiseAfterACorrectionDownAndASettlementIsBroughtInByTheClearing) {
    struct Case {
        const char* name;
        bool reclosed;      // the order reclosed at 50,00 after the settlement
        const char* to;     // the cheque raised to
        qint64 cashBook;    // the cash book once the cheque is cleared
    };
    const std::vector<Case> cases = {
        {"raised to 85,00", false, "85,00", 8500},
        {"reclosed, raised to 85,00", true, "85,00", 8500},
        {"raised to 110,00", false, "110,00", 11000},
        {"reclosed, raised to 110,00", true, "110,00", 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder("Juros", "0");
        closeChequePre();
        typeChequeOver("70,00");
        ASSERT_EQ(cents("SELECT Valor FROM ContasReceber"), 7000);
        settle(receivable());
        ASSERT_EQ(caixa(), 7000);
        if (c.reclosed) reclose();
        typeChequeOver(QString::fromLatin1(c.to));
        pressOnCheque({MsgResult::Yes});  // "Lançar Recebimento do Cheque no Livro Caixa"
        EXPECT_EQ(code("SELECT COUNT(*) FROM Cheques WHERE Pago = -1"), 1);
        EXPECT_EQ(caixa(), c.cashBook) << boxes_.texts().join('|').toStdString();
        EXPECT_EQ(openReceivables(true), 0);
        boxes_.clear();
        Forms::discardAll();
    }
}

// Cleared with its posting (100,00 in), the order reclosed at 50,00 (50,00
// to give back), the cheque un-cleared with its reversal (its receivable
// reopens at the paper, 100,00: the bank pays the cheque's whole amount), then
// raised by 10,00 in "Alterar": its open receivable takes the raise (110,00),
// and clearing the cheque brings in what the receivable asks, never the raise
// twice.
TEST_F(ChequeTypedOver, ARaiseTakenByTheOpenReceivableIsBroughtInOnce) {
    freshOrder("Juros", "0");
    closeChequePre();
    pressOnCheque({MsgResult::Yes});
    ASSERT_EQ(caixa(), 10000);
    reclose();
    pressOnCheque({MsgResult::Yes});  // the reversal
    ASSERT_EQ(caixa(), 0);
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 10000);
    ASSERT_EQ(cents("SELECT Valor FROM Cheques"), 10000);
    typeChequeOver("110,00");
    ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 11000);
    pressOnCheque({MsgResult::Yes});
    EXPECT_EQ(code("SELECT COUNT(*) FROM Cheques WHERE Pago = -1"), 1);
    EXPECT_EQ(caixa(), 11000) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(openReceivables(true), 0);
}

// Typed down to 70,00 with its receivable, the receivable settled, the
// cheque raised to 85,00, then the receivable reopened with its reversal:
// it asks the whole cheque again (85,00), and clearing the cheque brings
// that in, the raise once.
TEST_F(ChequeTypedOver, AReopenedReceivableTakesTheChequesRaise) {
    freshOrder("Juros", "0");
    closeChequePre();
    typeChequeOver("70,00");
    settle(receivable());
    ASSERT_EQ(caixa(), 7000);
    typeChequeOver("85,00");
    reopenReceivable({MsgResult::Yes, MsgResult::Yes});  // reopen; the reversal
    ASSERT_EQ(caixa(), 0) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"),
              8500);
    pressOnCheque({MsgResult::Yes});
    EXPECT_EQ(caixa(), 8500) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(openReceivables(true), 0);
}

}  // namespace
