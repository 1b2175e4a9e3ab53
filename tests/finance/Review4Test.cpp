// A review of the write-off kept by the lines its closing charged for
// (Payments::writeOffs) on an earlier version's order upgraded by the real
// first start and worked through the real windows ("Altera O.S.", the
// order's reclosing, Contas a Receber), every question at its default; the
// money of the order judged with plain SQL on the data file, in cents.
//
// (Apart from Review4ClosingTest.cpp: the counter's fixture and the
// earlier-file fixtures cannot meet in one source file.)
#include "finance/EarlierReclosingFixture.h"

namespace {

class Review4 : public EarlierReclosing {
  protected:
    // The order of 100,00 marked closed again as it is written.
    Review4() : EarlierReclosing(true) {}

    // A typed line of `what` at `amount`, one of it, added in "Altera O.S.";
    // every window closed after.
    void addLine(const QString& what, const QString& amount) {
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        for (const auto& [name, text] :
             {std::pair{"txtQuantidade", QStringLiteral("1")}, std::pair{"txtValor", amount}}) {
            auto* field = ctl<QLineEdit>(w, name);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        ctl<QComboBox>(w, "txtDescricao")->setEditText(what);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }
    // The order closed again on the cash tab, the operator at the
    // reclosing's boxes; what the payment window showed to pay, and what the
    // closing said in `said`.
    QString reclosed(const std::function<void()>& change, QString* said) {
        const QString shown = reclosedAfter(change, AtTheReclosing::Deletion::AtItsDefault, false);
        op_.emplace();
        const int from = closingSaid_.lastIndexOf(QStringLiteral(" || "), -5);
        *said = closingSaid_.mid(from < 0 ? 0 : from);
        return shown;
    }
    // The order handed over and closed on one post-dated cheque ("Cheque
    // Pré") of `amount`, due in five days, the operator at the reclosing's
    // boxes; every window closed after.
    void closeOnChequePre(const QString& amount) {
        AtTheReclosing closing;
        frmOSFormaPagto* pay = handOver();
        ASSERT_NE(pay, nullptr);
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        ctl<QComboBox>(pay, "txtBanco_1")->setEditText(QStringLiteral("ITAU"));
        const QString due = today.addDays(5).toString(QStringLiteral("ddMMyyyy"));
        for (const auto& [name, text] :
             {std::pair{"txtConta_1", QStringLiteral("12345")},
              std::pair{"txtNumCheque_1", QStringLiteral("777")}, std::pair{"txtValor_1", amount},
              std::pair{"txtData_1", due}}) {
            auto* field = ctl<QLineEdit>(pay, name);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        closingSaid_ += closing.said() + QStringLiteral(" || ");
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << closing.said().toStdString();
    }
    // The story of a cheque typed back up on this order: the earlier
    // booklet of two of 50,00 (written before) open at the first start;
    // reopened, an 80,00 line added and closed on a post-dated cheque of
    // 80,00, typed down to 36,80 and its receivable settled; the line taken
    // off and closed again in cash: the booklet's open instalments fall to
    // 63,20, nothing to give back. The cheque in `cheque`.
    void chequeLetGoThenLowerReclosing(qint64& cheque) {
        ASSERT_NO_FATAL_FAILURE(firstStart());
        op_.reset();
        {
            AtTheReclosing altering;
            ASSERT_NO_FATAL_FAILURE(reopenOrder(Windows::Closed));
            ASSERT_NO_FATAL_FAILURE(addLine(QStringLiteral("REGULAGEM"), "80,00"));
        }
        ASSERT_NO_FATAL_FAILURE(closeOnChequePre("80,00"));
        op_.emplace();
        cheque = newCheque();
        ASSERT_GT(cheque, 0) << closingSaid_.toStdString() << "\n" << rowsDump().toStdString();
        ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "36,80"));
        const qint64 chequeReceivable = number(
            "SELECT MIN(Codigo) FROM ContasReceber WHERE CodPagamento = (SELECT CodPagamento FROM "
            "Cheques WHERE Codigo = ?)",
            {cheque});
        settle(chequeReceivable);
        judge("the cheque typed down to 36,80, its receivable settled", 3680);

        QString said;
        reclosed([&] { removeLine(QStringLiteral("REGULAGEM")); }, &said);
        ASSERT_EQ(openOfOrder(), 6320) << said.toStdString() << "\n" << rowsDump().toStdString();
        ASSERT_EQ(givenBack(said), 0) << said.toStdString();
    }
    // The order's cheque written by this program's closing (the one with a
    // payment of no earlier version).
    qint64 newCheque() {
        return number(
            "SELECT MIN(c.Codigo) FROM Cheques AS c JOIN Pagamentos AS p ON p.Codigo = "
            "c.CodPagamento WHERE p.CodOs = ? AND p.Anterior IS NULL",
            {kOrder});
    }
    // "Alterar" on the cheque's row in Relação de Cheques, its amount typed
    // over, "Salvar", the operator at the defaults.
    void typeChequeOver(qint64 cheque, const QString& amount) {
        frmMoviCheques* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(selectInWindow("frmMoviCheques", cheque, f));
        auto* alterar = ctl<QPushButton>(f, "btnAlterar");
        QTest::mouseClick(alterar, Qt::LeftButton);
        ASSERT_EQ(alterar->text(), "Salvar");
        auto* valor = ctl<QLineEdit>(f, "txtValor");
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, amount);
        QTest::mouseClick(alterar, Qt::LeftButton);
        ASSERT_EQ(alterar->text(), "Alterar") << (op_ ? op_->said().toStdString() : "");
        Forms::discardAll();
        ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM Cheques WHERE Codigo = ?", {cheque}),
                  QString(amount).remove(',').toLongLong());
    }
};

}  // namespace

// The order of 100,00 (REVISAO and MAO DE OBRA, 50,00 each) closed by the
// earlier version on a booklet of two of 50,00, both open at the first start.
// The second instalment typed down to 30,00 in Contas a Receber and both
// settled at the defaults: 80,00 came in, the documents stand 20,00 below the
// order's total at the upgrade (written off). Reopened, a 34,00 line added
// and closed again in cash (34,00 paid: 114,00 in); reopened, REVISAO (one
// of the lines the earlier documents were for) taken off and closed again
// in cash: the order charges 84,00.
// What is sound: as for a payment of this program's (WriteOffLines), the
// lines the written-off documents were for fell by 50,00, room for the whole
// 20,00 whatever was added since, so it comes off the 50,00 excess and
// 30,00 is to be given back: 114,00 - 30,00 = 84,00.
// What the program did: the earlier documents' write-off was bounded by the
// order's whole total against its total at the upgrade (Payments::writeOffs
// gave the upgrade's claim no lines, the 34,00 line counted as the earlier
// documents'), 100,00 - 84,00 = 16,00: 34,00 was said to be given back and
// 4,00 of the write-off stayed forgiven, 80,00 for an order of 84,00. The
// upgrade now writes the order's highest line on the earlier documents'
// payments (Pagamentos.ItemFechamento), so the lines added since are told
// apart.
TEST_F(Review4, AnEarlierOrdersOwnLineTakenOffTakesItsWriteOffWhateverWasAddedSince) {
    const qint64 first = bookletOf50(1);
    const qint64 second = bookletOf50(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(alterAmount(second, "30,00"));
    settle(first);
    settle(second);
    ASSERT_TRUE(paid("ContasReceber", first));
    ASSERT_TRUE(paid("ContasReceber", second));
    judge("the booklet settled, its second instalment typed down to 30,00", 8000);

    QString said;
    const QString up = reclosed([&] { addLine(QStringLiteral("REGULAGEM"), "34,00"); }, &said);
    ASSERT_EQ(up, "34,00") << closingSaid_.toStdString() << "\n" << rowsDump().toStdString();
    judge("a 34,00 line added and paid in cash", 11400);

    const QString down = reclosed([&] { removeLine(QStringLiteral("REVISAO")); }, &said);
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              8400);
    EXPECT_EQ(down, "0,00") << said.toStdString();
    EXPECT_EQ(givenBack(said), 3000) << said.toStdString() << "\n" << rowsDump().toStdString();
    EXPECT_EQ(orderMoney() - givenBack(said) + openOfOrder(), 8400) << said.toStdString() << "\n"
                                                                    << rowsDump().toStdString();
}

// The order of 100,00 closed by the earlier version on a booklet of two of
// 50,00, both open at the first start. Reopened, an 80,00 line added and
// closed on a post-dated cheque of 80,00 (this program's payment); the cheque
// typed down to 36,80 (43,20 let go) and its receivable settled at the
// defaults (36,80 in). Reopened, the 80,00 line taken off and closed again in
// cash: the cheque's write-off comes off the 80,00 excess and the booklet's
// open instalments fall by the other 36,80 (36,80 + 63,20 = 100,00: this
// holds). Then the cheque typed up to 49,03 in Relação de Cheques (12,23 of
// what it let go asked again), cleared, and the booklet settled, every
// question at its default.
// What is sound: as on a new file (Review3: the sale falls by the raise),
// the 12,23 the cheque asks again is part of the order's price, so the
// order's other open documents, the earlier booklet's, fall by it to 50,97,
// and the order's money ends at its 100,00.
// What the program did: the raise lowered only the documents of this
// program's payments (recordChequeTypedOver's boundTheOthers passed over
// the payments with Pagamentos.Anterior, the earlier version's); the
// booklet still asked 63,20 and the order took in 112,23 for 100,00. Now
// what the order's own documents do not give of the raise comes off the
// earlier version's open instalments, and off the order's figure with them.
TEST_F(Review4, AChequeTypedBackUpLowersTheEarlierDocumentsOfItsOrder) {
    const qint64 first = bookletOf50(1);
    const qint64 second = bookletOf50(2);
    qint64 cheque = 0;
    ASSERT_NO_FATAL_FAILURE(chequeLetGoThenLowerReclosing(cheque));

    ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "49,03"));
    EXPECT_EQ(openOfOrder(), 5097) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressOnCheque(cheque));
    Forms::discardAll();
    settle(first);
    settle(second);
    EXPECT_EQ(openOfOrder(), 0) << rowsDump().toStdString();
    judge("the cheque typed up to 49,03 and cleared, the booklet settled", 10000);
}

// The same story, the cheque typed up to 49,03 (the booklet falls to 50,97)
// and then back down to 36,80, where it stood, before it is cleared and the
// booklet settled, every question at its default.
// What is sound: the cheque is back where it was, so the order is as before
// the raise: the 12,23 it gives up is asked again of the earlier booklet
// (63,20, the order's figure with it, so settling it brings it in), and the
// order's money ends at its 100,00.
TEST_F(Review4, AChequeTypedBackUpAndDownAgainAsksTheEarlierDocumentsAgain) {
    const qint64 first = bookletOf50(1);
    const qint64 second = bookletOf50(2);
    qint64 cheque = 0;
    ASSERT_NO_FATAL_FAILURE(chequeLetGoThenLowerReclosing(cheque));

    ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "49,03"));
    ASSERT_EQ(openOfOrder(), 5097) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, "36,80"));
    EXPECT_EQ(openOfOrder(), 6320) << op_->said().toStdString() << "\n" << rowsDump().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressOnCheque(cheque));
    Forms::discardAll();
    settle(first);
    settle(second);
    EXPECT_EQ(openOfOrder(), 0) << rowsDump().toStdString();
    judge("the cheque typed up to 49,03 and back down to 36,80, cleared, the booklet settled",
          10000);
}
