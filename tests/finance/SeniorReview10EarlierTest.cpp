// A senior review of an earlier version's order upgraded by the real first
// start and worked through the real windows (accounts, settling, the cash
// book, the order's reclosing), every question at its default; the money of
// the order judged with plain SQL on the data file.
//
// (Apart from SeniorReview10Test.cpp: the counter's fixture and the
// earlier-file fixtures cannot meet in one source file.)
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "closing/frmOSFormaPagto.h"
#include "finance/EarlierOrderMoney.h"
#include "finance/frmMoviCaixa.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"

namespace {

// The operator at a reclosing's boxes: the closing confirmed, the print
// offer declined, every other question at its default.
class AtTheReclosing : public OperatorAtTheBoxes {
  public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    QString said() const { return seen.join(QStringLiteral(" | ")); }

  protected:
    MsgResult decide(const QString& text) override {
        if (text.startsWith(QStringLiteral("Fechar O.S."))) return MsgResult::Yes;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        if (text.startsWith(QStringLiteral("Excluir o Registro"))) return MsgResult::Yes;
        return buttons_ == MsgButtons::YesNoDefaultNo ? MsgResult::No : MsgResult::Yes;
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
};

class SeniorReview10Earlier : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        // The order of 100,00: a vehicle, two typed lines of 50,00, closed
        // sixty days ago.
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 50.0},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, KM = '1000', "
            "Valor = 100 WHERE Codigo = ?",
            {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed), kOrder}));
    }

    // A booklet instalment of the order of 50,00, still open, due in `n`
    // weeks.
    qint64 bookletOf50(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 5000, closed,
                          today.addDays(7 * n), true);
    }

    // The order reopened in "Altera O.S." and closed again on its earlier
    // payments (the cash tab) with nothing changed; the amount the payment
    // window showed to pay.
    QString reclosed() {
        op_.reset();
        AtTheReclosing closing;
        reopenOrder();
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        const QString shown = ctl<QLabel>(pay, "lblValor")->text();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << closing.said().toStdString();
        closingSaid_ += closing.said() + QStringLiteral(" || ");
        op_.emplace();
        return shown;
    }
    QString closingSaid_;

    // "Altera O.S.": the order put back in the open ("O.S. em aberto" Sim).
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();  // "Confirma Alteração": Sim
        w->unload();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
    }
    // The order query window in its closing mode: the order's row clicked,
    // its closing button pressed; the payment window.
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
    }

    // The newest cash-book row written since the first start.
    qint64 newestCashRow() {
        return number("SELECT IFNULL(MAX(Codigo), 0) FROM Caixa WHERE Codigo > ?",
                      {lastBefore_[0]});
    }
    // A row of the cash book deleted by hand in the cash book window (an
    // administrator: "Excluir", answered Sim).
    void deleteCashRow(qint64 row) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCaixa*>(Forms::show(QStringLiteral("frmMoviCaixa")));
        ASSERT_NE(f, nullptr);
        if (auto* start = f->findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(today.addYears(-1));
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim")) end->setDate(today.addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, row);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        AtTheReclosing deleting;
        ctl<QPushButton>(f, "btnExcluir")->click();
        Forms::discardAll();
        ASSERT_EQ(number("SELECT COUNT(*) FROM Caixa WHERE Codigo = ?", {row}), 0);
    }

    // Every receivable of the order still open, settled at the defaults.
    void settleAllOpen() {
        op_.emplace();
        const auto open = db().rows(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
        for (const QVariantList& r : open)
            if (!paid("ContasReceber", r[0].toLongLong())) settle(r[0].toLongLong());
    }
};

}  // namespace

// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, both open at the first start. Instalment 01 is
// settled at the defaults into the cash book, and that cash row is then
// deleted by hand in the cash book window: the 50,00 never came in. The
// order reopened with nothing changed and closed again on the cash tab, and
// 02 settled at the defaults: sound, the closing asks the 50,00 the books
// lost again, and 100,00 comes into the books in all, as on a new file
// (CounterWeek5.MoneyTakenOutOfTheBooksByHandIsAskedAgainAtAReclosing).
// The program once asked 0,00, bringing in 50,00 for the order of 100,00.
TEST_F(SeniorReview10Earlier, ABookRowOfAnEarlierOrderDeletedByHandIsAskedAgainAtAReclosing) {
    const qint64 one = bookletOf50(1);
    bookletOf50(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    settle(one);
    judge("01 settled at the defaults", 5000);
    const qint64 row = newestCashRow();
    ASSERT_GT(row, 0) << rowsDump().toStdString();
    ASSERT_NO_FATAL_FAILURE(deleteCashRow(row));
    judge("its cash row deleted by hand", 0);
    EXPECT_EQ(reclosed(), "50,00") << closingSaid_.toStdString();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again, every open instalment settled at the defaults", 10000);
}

// The order of 100,00 closed in cash by the earlier version: its cash-book
// row "O.S. 0012" of 100,00, or of 50,00 beside a booklet instalment of
// 50,00 still open. At the first start the cash row is a cash payment of
// its own. That row is then deleted by hand in the cash book window: its
// money never came in. The order reopened with nothing changed and closed
// again on the cash tab asks it again (100,00, or 50,00 with the instalment
// still open and asked apart), and once every open instalment is settled at
// the defaults the order has brought in its 100,00 since the first start.
// The program once asked 0,00 with the instalment open, the order's total at
// the upgrade still counting the deleted row (closed in cash alone it asked
// 100,00 already).
TEST_F(SeniorReview10Earlier, AnEarlierCashClosingsRowDeletedByHandIsAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        qint64 cash;        // the closing's cash row
        bool instalment;    // a booklet instalment of 50,00 beside it, open
        const char* asked;  // what the reclosing asks
    };
    const std::vector<Case> cases = {
        {"closed in cash", 10000, false, "100,00"},
        {"half in cash, an instalment open", 5000, true, "50,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyMoneyTables();
        closingSaid_.clear();
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
        book(Books::Book::Caixa, closed, c.cash, PostingTexts::cashSale(kOrder));
        if (c.instalment) bookletOf50(1);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
        ASSERT_NO_FATAL_FAILURE(deleteCashRow(row));
        judge("the closing's cash row deleted by hand", 0);
        EXPECT_EQ(reclosed(), c.asked) << closingSaid_.toStdString();
        settleAllOpen();
        SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
        judge("closed again, every open instalment settled at the defaults", 10000);
    }
}
