// An order closed in a booklet, reopened with an item added, and its closing
// window left open while an instalment of the booklet is raised by hand in
// Contas a Receber. The closing is refused with the figures of the earlier
// payments read again, as the window shows them: what came in, what is still
// open and what is left to pay. A raise typed by hand is owed on its
// instalment but pays for no item, so what is left to pay is the item added;
// the next confirmation closes on it. What the data file holds is read back
// with plain SQL, in cents.
#include "closing/TypedOnFixture.h"

namespace {

class ReclosingCovered : public TypedOnFixture {
  public:
    // The booklet of two instalments of 50,00.
    void closeBooklet() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10000);
    }
    qint64 instalment(int n) {
        return db()
            .scalar("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE ?",
                    {QStringLiteral("CARNÊ%-0%1").arg(n)})
            .toLongLong();
    }
    // A 14,00 labour line on the reopened order (114,00).
    void addLabour() {
        item(os, servico, 1, "MÃO DE OBRA", 14, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 114 WHERE Codigo = ?", {os}));
    }
    qint64 count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
};

struct Case {
    const char* name;
    bool firstSettled;      // instalment 01 settled into the cash book before the reopening
    const char* cameIn;     // "Pago anteriormente" as the window and the refusal show it
    const char* stillOpen;  // "Em aberto" once 02 is raised to 80,00
};

TEST_F(ReclosingCovered, ARaiseWhileTheClosingWindowIsOpenIsShownApartFromWhatCameIn) {
    for (const Case& c : {Case{"nothing came in", false, "0,00", "130,00"},
                          Case{"01 settled first", true, "50,00", "80,00"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(freshOrder("Juros", "0"));
        ASSERT_NO_FATAL_FAILURE(closeBooklet());
        if (c.firstSettled) ASSERT_NO_FATAL_FAILURE(settle(instalment(1)));
        ASSERT_NO_FATAL_FAILURE(reopenOrder());
        ASSERT_NO_FATAL_FAILURE(addLabour());

        ASSERT_TRUE(handOver(os));
        frmOSFormaPagto* closingWindow = pagto_;
        EXPECT_EQ(text("lblAnterior"), c.cameIn);
        EXPECT_EQ(text("lblValor"), "14,00");

        // Instalment 02 raised from 50,00 to 80,00 while the window stands open.
        ASSERT_NO_FATAL_FAILURE(typeOver(instalment(2), "80,00"));
        ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {instalment(2)}),
                  8000);

        pagto_ = closingWindow;
        pagto_->activateWindow();
        tab(0);
        const qint64 cashBefore = books();
        boxes_.clear();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
        ASSERT_GT(boxes_.count(), 0);
        const QString said = boxes_.last().text;
        SCOPED_TRACE(said.toStdString());
        // Nothing written.
        EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(),
                  1);
        EXPECT_EQ(count("Pagamentos"), 2);
        EXPECT_EQ(books(), cashBefore);
        // The refusal names what came in as the window shows it, the
        // instalments still open apart, and the item added as what is left.
        EXPECT_TRUE(said.contains(QStringLiteral("Pago anteriormente: R$ %1\n").arg(c.cameIn)));
        EXPECT_TRUE(said.contains(QStringLiteral("Em aberto: R$ %1\n").arg(c.stillOpen)));
        EXPECT_TRUE(said.contains("Resta a pagar: R$ 14,00\n"));
        EXPECT_EQ(text("lblAnterior"), c.cameIn);
        EXPECT_EQ(text("lblEmAberto"), c.stillOpen);
        EXPECT_EQ(text("lblValor"), "14,00");

        // Confirmed again: the 14,00 comes into the cash book, the
        // instalments stand as typed, and the order is closed.
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_0"));
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(books(), cashBefore + 1400);
        EXPECT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 13000);
        EXPECT_EQ(cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"),
                  c.firstSettled ? 8000 : 13000);
        EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(),
                  0);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
}

}  // namespace
