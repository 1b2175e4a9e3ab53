// Counter steps for a line put on and taken off an order around a write-off,
// and items changed at another computer while a window stands open. Shared by
// the reclosing test files.
//
// The reopening by key and the closing's kept total, worked at the real
// windows: the closing window left showing an order whose items another
// computer changed since it read them (the one-list layout, a consumable with
// a price among the lines), and a write-off on a payment written before the
// closing's total was kept (Pagamentos.TotalFechamento Null) meeting a line
// added, paid and taken off again. Every figure is read back from the data
// file with plain SQL, in cents.
#pragma once
#include "closing/CounterOrderFixture.h"
#include "common/Funcoes.h"

namespace {

class LineOnAndOffSteps : public CounterOrder {
  protected:
    qint64 accounted(qint64 o, const QString& said) {
        return inBooks(o) - givenBack(said) + openOf(o);
    }
    // The alteration window with the order's number typed and Enter
    // pressed; `elsewhere` run; the row of `what` in its first list picked
    // and `key` pressed on it, the input boxes of the Insert key answered
    // `inputs`.
    void pressOnLine(qint64 o, Qt::Key key, const QString& what, const QStringList& inputs,
                     const std::function<void()>& elsewhere = {}) {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* code = ctl<QLineEdit>(w, "txtCodOS");
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QString::number(o));
        QTest::keyClick(code, Qt::Key_Return);
        QCoreApplication::processEvents();
        // What another computer writes while this window shows the order.
        if (elsewhere) elsewhere();
        auto* l = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= l->count(); ++i)
            if (l->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        l->setSelectedIndex(at);
        for (const QString& s : inputs) boxes_.answerInput(s);
        boxes_.setLenient(true);
        QTest::keyClick(l, key);
        QCoreApplication::processEvents();
        boxes_.setLenient(false);
        Forms::discardAll();
    }
    QString reclose(qint64 o, const std::function<void()>& change) {
        reopenOrder(o);
        change();
        return recloseInCash(o);
    }
    // The order of 65,00 with a consumable of 5,00 (ESTOPA) among its lines
    // (what the Insert key on its row writes in the one-list layout when a
    // unit value is typed: AnUnchangedOrderChargesTheSameWhateverTheLayout
    // below does it at the window), in the one-list layout, which counts it:
    // 70,00. Handed over to the closing window, which shows 70,00.
    qint64 order70OnOneList() {
        EXPECT_TRUE(WriteIni("Config", "LayoutOS", "1"));
        const qint64 o = order65();
        item(o, filtro, 1, "ESTOPA", 5, "K");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {o}));
        EXPECT_TRUE(handOver(o));
        EXPECT_EQ(text("lblValor"), "70,00");
        return o;
    }
    // What another computer's alteration window (one-list layout too) leaves
    // in the file after typing the filter over at `filter`: the line and the
    // order's Valor, every row counted.
    void filterTypedOverElsewhere(qint64 o, double filter) {
        ASSERT_TRUE(db().exec(
            "UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = 'FILTRO'", {filter, o}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {filter + 40 + 5, o}));
    }
    // The cash tab's closing button, every question Sim.
    void pressCashClosing() {
        tab(Closing::TabAVista);
        yesToAll([&] { click(button("btnFechar_0")); });
    }
    // The write-off story of the two tests below: a booklet of two of 32,50,
    // the second typed down to 30,00 and settled (2,50 written off); when
    // `columnAfter`, this release is then started on the file as the release
    // before it left it (the payments' closing total not kept: the column is
    // added at the start, Null). A line of 50,00 is added and paid in cash,
    // then taken off again. The closing's message of that last reclosing.
    QString writeOffThenALineOnAndOff(qint64 o, bool columnAfter) {
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        alterAmount(second, "30,00");
        settle(second, 0, 0, "optCaixa");
        EXPECT_EQ(inBooks(o), 3000) << rowsOf(o);
        EXPECT_EQ(openOf(o), 3250) << rowsOf(o);
        if (columnAfter) {
            EXPECT_TRUE(db().exec("ALTER TABLE Pagamentos DROP COLUMN TotalFechamento"))
                << db().lastError().toStdString();
            CriarDB(db());
            EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE TotalFechamento IS NULL"),
                      sql("SELECT COUNT(*) FROM Pagamentos"));
        }
        const QString up = reclose(o, [&] { addLine(o, "REGULAGEM", "50,00"); });
        EXPECT_EQ(inBooks(o), 8000) << up.toStdString() << "\n" << rowsOf(o);
        boxes_.clear();
        return reclose(o, [&] { removeLine(o, "REGULAGEM"); });
    }
};









}  // namespace
