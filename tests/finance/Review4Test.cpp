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
        const QString shown = reclosedAfter(change, AtTheReclosing::Deletion::AtItsDefault, true);
        const int from = closingSaid_.lastIndexOf(QStringLiteral(" || "), -5);
        *said = closingSaid_.mid(from < 0 ? 0 : from);
        return shown;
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
// What the program does: the earlier documents' write-off is bounded by the
// order's whole total against its total at the upgrade (Payments::writeOffs
// gives the upgrade's claim no lines, the 34,00 line counted as the earlier
// documents'), 100,00 - 84,00 = 16,00: 34,00 is said to be given back and
// 4,00 of the write-off stays forgiven, 80,00 for an order of 84,00.
TEST_F(Review4, DISABLED_AnEarlierOrdersOwnLineTakenOffTakesItsWriteOffWhateverWasAddedSince) {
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
    EXPECT_EQ(orderMoney() - givenBack(said) + openOfOrder(), 8400)
        << said.toStdString() << "\n"
        << rowsDump().toStdString();
}
