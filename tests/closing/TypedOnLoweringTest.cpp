// A booklet instalment typed up by hand in Contas a Receber ("Alterar"), the
// order then reopened and items taken off it: the reclosing lowers the open
// documents, and what was typed on by hand goes with them once all that
// instalment charged is above what the order charges now. The client is never
// asked for money on an order whose closing says money is to be given back,
// and what the client paid on an instalment still counts as paid.
// Every figure is read back from the data file with plain SQL, in cents.
#include <QCheckBox>
#include <QDateEdit>
#include <functional>
#include <vector>

#include "closing/ReclosingFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "support/OperatorSteps.h"

namespace {

using Accounts::Table;

class TypedOnLowering : public ReclosingFixture {
  public:
    // The order back as the fixture made it (100,00: two filters and a
    // 50,00 service), open, nothing paid, [Config] `Juros` 0,05.
    void freshOrder() {
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(db().exec("DELETE FROM Estoque WHERE Descricao LIKE 'VENDA%'"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, "
                      "DataOut = NULL, DataPagto = NULL, FormaPagto = NULL WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
        Forms::discardAll();
        boxes_.clear();
    }
    // The booklet tab closed in two instalments (52,50 each at 5%).
    void closeBooklet() {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10500);
    }

    frmMoviContasPR* accounts() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "Alterar" on the receivable's row, its amount typed over, "Alterar"
    // again to save.
    void typeOver(qint64 receivable, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, receivable);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_TRUE(f->isAltering());
        auto* valor = ctl<QLineEdit>(f, "txtValor");
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, amount);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_FALSE(f->isAltering()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // The receivable settled in the dialog into the cash book: in full, or
    // in part with `part` cents.
    void settle(qint64 receivable, qint64 part = 0) {
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        const QString today = PtBr::date(QDate::currentDate());
        if (part > 0) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            ctl<QLineEdit>(d, "txtDataPagto")->setText(today);
            ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(part, 2));
            d->txtValor_LostFocus();
            ctl<QLineEdit>(d, "txtNovaData")
                ->setText(PtBr::date(QDate::currentDate().addMonths(1)));
        } else {
            ctl<QLineEdit>(d, "txtVencimento")->setText(today);
        }
        ctl<QPushButton>(d, "btnSalvar")->click();
        ASSERT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr) << "the dialog stayed open";
        f->unload();
    }
    // Items taken off the reopened order: its 50,00 service, and one of its
    // two filters when `filterToo` (the order then charges 25,00).
    void takeOff(bool filterToo) {
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        if (filterToo) {
            ASSERT_TRUE(db().exec(
                "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {filterToo ? 25.0 : 50.0, os}));
    }
    // The reopened order closed on the cash tab with nothing left to pay;
    // the message it gives.
    QString closeOnEarlierPayments() {
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        EXPECT_TRUE(bothClosed());
        return boxes_.count() ? boxes_.last().text : QString();
    }

    // ---- what the data file holds ----
    qint64 cents(const char* sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(QString::fromUtf8(sql), p).toDouble());
    }
    qint64 code(const char* sql) { return db().scalar(QString::fromUtf8(sql)).toLongLong(); }
    qint64 instalment(int n) {
        return db()
            .scalar("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE ? ORDER BY Codigo",
                    {QStringLiteral("CARNÊ Nº %-%1").arg(n, 2, 10, QChar('0'))})
            .toLongLong();
    }
    qint64 books() {
        qint64 sum = 0;
        for (const char* t : {"Caixa", "Banco1", "Banco2"})
            sum += PtBr::toCents(db().scalar(QStringLiteral("SELECT IFNULL(SUM(IFNULL(Entrada, 0) "
                                                            "- IFNULL(Saida, 0)), 0) FROM ") +
                                             t)
                                     .toDouble());
        return sum;
    }
    qint64 open() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0");
    }
};

}  // namespace

// Two booklet instalments of 52,50 (50,00 each and 2,50 of interest) on an
// order of 100,00; one of them typed over by hand, the order reopened and
// items taken off. What the client is still asked, what the books hold, and
// what the closing says, as a workshop owner reckons them:
TEST_F(TypedOnLowering, WhatWasTypedOnGoesWithTheInstalmentsCharge) {
    struct Case {
        const char* name;
        std::function<void(TypedOnLowering&)> story;
        bool filterToo;      // the order comes down to 25,00, else to 50,00
        qint64 books;        // what the client paid, in the three books
        qint64 open;         // what is still asked of the client
        const char* said;    // in the closing's message
        const char* unsaid;  // never in it ("" for none)
        // Reopened again and given a 40,00 service: what is asked (the order
        // less what the client paid for it and what is still open for it,
        // their interest excluded).
        qint64 lacks;
    };
    const std::vector<Case> cases = {
        // The first paid (52,50), the second raised to 60,00, the order down
        // to 25,00: 27,50 above what it charges is the client's to get back
        // (the 2,50 of interest paid for paying later stays), and the
        // instalment raised, all of whose 50,00 is gone, asks nothing.
        {"first paid, second raised, down to 25,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(1));
             t.typeOver(t.instalment(2), "60,00");
         },
         true, 5250, 0, "em R$ 25,00 (dinheiro recebido ou cheques): valor a devolver", "",
         1500},
        // The same down to 50,00: the first pays for it all, nothing is to
        // be given back and the raised instalment asks nothing either.
        {"first paid, second raised, down to 50,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(1));
             t.typeOver(t.instalment(2), "60,00");
         },
         false, 5250, 0, "reduzidos em R$ 57,50", "devolver", 4000},
        // 10,00 paid on the second, its remainder (42,50) raised to 50,00,
        // the first open, the order down to 25,00: the 10,00 paid (9,58 of it
        // for the order, 0,42 interest) is kept as paid; the first is lowered
        // to what is still lacking, 15,42, with its share of the interest
        // (0,77): 16,19, and nothing is to be given back.
        {"part of the second paid, its remainder raised, down to 25,00",
         [](TypedOnLowering& t) {
             t.settle(t.instalment(2), 1000);
             t.typeOver(t.code("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                               "Descricao LIKE 'PAG. PARCIAL%'"),
                        "50,00");
         },
         true, 1000, 1619, "reduzidos em R$ ", "devolver", 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        closeBooklet();
        c.story(*this);
        reopenOrder();
        takeOff(c.filterToo);
        ASSERT_TRUE(handOver(os));
        const QString said = closeOnEarlierPayments();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        if (*c.unsaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.unsaid))) << said.toStdString();
        }
        EXPECT_EQ(books(), c.books);
        EXPECT_EQ(open(), c.open);
        // Never both: money asked and money to be given back.
        EXPECT_FALSE(open() > 0 && said.contains("devolver")) << said.toStdString();
        // A document lowered to nothing is paid.
        EXPECT_EQ(code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 AND "
                       "IFNULL(Valor, 0) <= 0"),
                  0);

        // Reopened and given a 40,00 service: what the order lacks after what
        // the client paid for it is asked, and closed in cash the books get
        // it.
        reopenOrder();
        item(os, servico, 1, "BALANCEAMENTO", 40, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 40 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblValor"), PtBr::formatUnits(c.lacks, 2));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        EXPECT_EQ(books(), c.books + c.lacks);
        boxes_.clear();
    }
}
