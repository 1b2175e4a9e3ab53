// A day of the ninth week at the counter on a data file of an earlier
// version. The earlier version left an order of 200,00 (two typed lines of
// 100,00, REVISAO and MAO DE OBRA) closed on two booklet instalments of
// 100,00, nothing paid. After the first start the operator settles the
// first instalment with Enter, closes the order again three times in a row
// (lower, unchanged, higher) through the keys of "Alterar/Excluir O.S.",
// and reverses the settlement in Contas a Receber, answering its questions
// both ways. The books and the documents are read back with plain SQL: the
// money that came in since the first start, less what the newest closing
// said to give back, plus what is still asked is what the order charges.
#include "finance/EarlierCounterFixture.h"

namespace {

// The operator at the boxes, with the texts typed into the input boxes
// that follow, in order; installed for one step.
class Typing : public Dialogs {
  public:
    Typing(Dialogs& boxes, QStringList typed)
        : boxes_(boxes), typed_(std::move(typed)), previous_(&dialogs()) {
        setDialogs(this);
    }
    ~Typing() override { setDialogs(previous_); }
    Typing(const Typing&) = delete;
    Typing& operator=(const Typing&) = delete;
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        return boxes_.message(text, buttons, icon, title);
    }
    QString input(const QString& prompt, const QString& title, const QString& shown) override {
        boxes_.input(prompt, title, shown);
        return typed_.isEmpty() ? QString() : typed_.takeFirst();
    }
    QString openFile(const QString& t, const QString& d, const QString& f) override {
        return boxes_.openFile(t, d, f);
    }

  private:
    Dialogs& boxes_;
    QStringList typed_;
    Dialogs* previous_;
};

class EarlierCounterWeek9 : public EarlierCounter {
  protected:
    void SetUp() override {
        EarlierCounter::SetUp();
        earlierOrder(closed, 100);
    }
    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(4 + n), true);
    }
    void started() override {
        EarlierCounter::started();
        op_->answer("^Fechar O.S.", MsgResult::Yes);
        op_->answer("^Imprime", MsgResult::No);
    }
    qint64 givenBack() const { return EarlierCounter::givenBack(op_ ? op_->all() : QString()); }

    // The closed order in "Alterar/Excluir O.S.", `key` pressed on the row
    // of `what`; the reopening question answered `answer`, an Insert's five
    // boxes (only the unit value typed) answered `unit`.
    void press(Qt::Key key, const QString& what, MsgResult answer, const QString& unit = {}) {
        op_->answer("Reabrir a O.S.\\?$", answer);
        Typing typing(*op_, {QString(), QString(), QString(), QString(), unit});
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        const QRect r = lista->visualRect(lista->model()->index(at - 1, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        ASSERT_EQ(lista->selectedIndex(), at);
        QTest::keyClick(lista, key);
        QCoreApplication::processEvents();
        Forms::discardAll();
    }
    QStringList everyRow() {
        QStringList all;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "ContasReceber", "Cheques",
                              "Fiados", "Pagamentos", "OSAnteriores", "OrdemServico", "OSPecas"})
            all << QString::fromLatin1(t) + ":" << rowsOf(t);
        return all;
    }
    QStringList rowsOf(const char* table) {
        QStringList out;
        for (const QVariantList& r :
             db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)))) {
            QStringList cells;
            for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The order's two lines of 100,00 as the earlier version left them.
    void twoLines() {
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {kOrder}));
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 100.0},
                            {"PSA", "A"}});
    }
    void settleWithEnterAll() {
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
            settleWithEnter(r.value(0).toLongLong());
    }
};

// The first instalment settled with Enter (100,00 into the books). REVISAO
// removed with the Delete key (Sim) and the order closed again in cash: it
// asks nothing, the order charges 100,00. Closed again untouched: it asks
// nothing and writes nothing in the books. MAO DE OBRA typed up to 150,00
// with the Insert key and closed again: it asks the 50,00. After each
// closing what came in since the first start, less what the closing says to
// give back, plus what is still asked is the order's price. Then the first
// instalment's settlement reopened in Contas a Receber: answered Não,
// nothing is written; answered Sim with its money taken back out, the
// books lose the 100,00 and the instalment asks it again, the order's sum
// unchanged. Everything still open settled with Enter: the books hold the
// 150,00 beyond what was given back.
TEST_F(EarlierCounterWeek9, ThreeReclosingsInARowThenTheSettlementReversed) {
    const qint64 one = booklet(1);
    booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(stillAsked(), 20000);
    settleWithEnter(one);
    ASSERT_EQ(orderMoney(), 10000) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    qint64 back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    const QStringList books = rowsOf("Caixa") + rowsOf("Banco1") + rowsOf("Banco2") +
                              rowsOf("ContasReceber");
    reopenOrder(Windows::Closed);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    EXPECT_EQ(givenBack(), back) << why();
    EXPECT_EQ(rowsOf("Caixa") + rowsOf("Banco1") + rowsOf("Banco2") + rowsOf("ContasReceber"),
              books)
        << why();

    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, "150");
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "50,00") << why();
    back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 15000) << why();
    chained();

    const QStringList before = everyRow();
    op_->answer("Reabrir a conta\\?$", MsgResult::No);
    pressOnReceivable(one);
    Forms::discardAll();
    EXPECT_EQ(everyRow(), before) << why();

    const qint64 in = orderMoney();
    op_->answer("Reabrir a conta\\?$", MsgResult::Yes);
    op_->answer("estorno\\?$", MsgResult::Yes);
    pressOnReceivable(one);
    Forms::discardAll();
    EXPECT_EQ(orderMoney(), in - 10000) << why();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 15000) << why();
    chained();

    settleWithEnterAll();
    EXPECT_EQ(stillAsked(), 0) << why();
    EXPECT_EQ(orderMoney() - back, 15000) << why();
    chained();
}

// The earlier version closed the order of 200,00 on two cheques of 100,00,
// nothing cleared. After the first start the first cheque is cleared in
// Relação de Cheques (100,00 into the books); REVISAO removed with the
// Delete key (Sim) and the order closed again in cash (100,00: the cheques
// are paper, the closing names what is to be given back); the first cheque
// un-cleared with its money taken back out; MAO DE OBRA typed up to 150,00
// with the Insert key and the order closed again; every cheque cleared.
// After each step what came in since the first start, less what the newest
// closing says to give back, plus what is still asked is the order's price.
TEST_F(EarlierCounterWeek9, AnEarlierOrdersChequeClearedAndUnclearedAroundTwoReclosings) {
    ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
    ASSERT_NO_FATAL_FAILURE(twoLines());
    ASSERT_TRUE(db().exec(
        "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?", {kOrder}));
    const ChequeRow one = chequeWithItsReceivable(10000, 1, closed, today.addDays(5));
    const ChequeRow two = chequeWithItsReceivable(10000, 2, closed, today.addDays(35));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_EQ(stillAsked(), 20000);
    op_->answer("Livro Caixa", MsgResult::Yes);
    pressOnCheque(one.cheque);
    Forms::discardAll();
    ASSERT_EQ(orderMoney(), 10000) << why();
    ASSERT_EQ(orderMoney() + stillAsked(), 20000) << why();

    press(Qt::Key_Delete, "REVISAO", MsgResult::Yes);
    op_->seen.clear();
    EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), "0,00") << why();
    qint64 back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    op_->answer("estorno\\?$", MsgResult::Yes);
    pressOnCheque(one.cheque);
    Forms::discardAll();
    EXPECT_EQ(orderMoney(), 0) << why();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 10000) << why();
    chained();

    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::Yes, "150");
    op_->seen.clear();
    closedAgainInCash([this] { return why(); });
    back = givenBack();
    EXPECT_EQ(orderMoney() - back + stillAsked(), 15000) << why();
    chained();

    for (const qint64 c : {one.cheque, two.cheque})
        if (number("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {c}) == 0) {
            pressOnCheque(c);
            Forms::discardAll();
        }
    EXPECT_EQ(stillAsked(), 0) << why();
    EXPECT_EQ(orderMoney() - back, 15000) << why();
    chained();
}

}  // namespace
