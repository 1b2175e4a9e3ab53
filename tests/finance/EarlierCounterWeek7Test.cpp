// A day of the seventh week at the counter on a data file of an earlier
// version. The earlier version left an order of 200,00 on two booklet
// instalments of 100,00, nothing paid, or sold it on the client's account
// (a sale with its pending receivable). After the first start the operator
// types an instalment up or down in "Alterar", reopens the order and closes
// it again in cash three times in a row (a line added, then taken off,
// then nothing changed), and settles what is left with Enter; or marks the
// sale paid, closes the order again unchanged, un-marks the sale with its
// reversal and marks it again. The books and the documents are read back
// with plain SQL: the money that came in since the first start, less what
// the closings said to give back, plus what is still asked is what the
// order charges with what was typed on its documents.
#include <QApplication>
#include <optional>
#include <utility>
#include <vector>

#include "closing/frmOSFormaPagto.h"
#include "finance/OlderFileFixture.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListTexts.h"

namespace {

// The operator at the boxes: every question at its default (the button Enter
// presses) but those the story answers (by a part of their text).
class Operator : public OperatorAtTheBoxes {
  public:
    void answer(const char* pattern, MsgResult given) {
        rules_.insert(rules_.begin(),
                      {QRegularExpression(QString::fromUtf8(pattern),
                                          QRegularExpression::CaseInsensitiveOption),
                       given});
    }
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    std::string said() const { return seen.join(QStringLiteral(" | ")).toStdString(); }
    QString all() const { return seen.join(QStringLiteral(" | ")); }

  protected:
    MsgResult decide(const QString& text) override {
        for (const auto& rule : rules_)
            if (rule.first.match(text).hasMatch()) return rule.second;
        return ScriptedDialogs::defaultAnswer(buttons_);
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
    std::vector<std::pair<QRegularExpression, MsgResult>> rules_;
};

class EarlierCounterWeek7 : public OlderFileFixture {
  protected:
    void SetUp() override {
        OlderFileFixture::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 100.0},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, KM = '1000', "
            "Valor = 200 WHERE Codigo = ?",
            {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed), kOrder}));
    }

    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(4 + n), true);
    }
    void firstStart() {
        ASSERT_NO_FATAL_FAILURE(upgrade());
        int i = 0;
        for (const char* t : kBooks)
            last_[i++] = number(
                QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1").arg(QLatin1String(t)));
        op_.emplace();
        op_->answer("^Fechar O.S.", MsgResult::Yes);
        op_->answer("^Confirma", MsgResult::Yes);
        op_->answer("^Imprime", MsgResult::No);
    }
    // The order's money that came into the three books since the first start.
    qint64 orderMoney() {
        qint64 total = 0;
        for (int i = 0; i < 3; ++i)
            total += number(
                QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                               "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE Codigo > ? AND "
                               "(Descricao LIKE ? OR IFNULL(CodOs, 0) = ? OR CodPagamento IN "
                               "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?))")
                    .arg(QLatin1String(kBooks[i])),
                {last_[i], QStringLiteral("%0012%"), kOrder, kOrder});
        return total;
    }
    qint64 stillAsked() {
        return number(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) "
            "= 0");
    }
    void chained() {
        expectChained(Books::Book::Caixa);
        expectChained(Books::Book::Banco1);
        expectChained(Books::Book::Banco2);
        expectChained(Books::Book::ContaFiado, kClient);
    }
    std::string why() { return (op_ ? op_->said() : std::string()) + "\n" + rowsDump().toStdString(); }
    qint64 givenBack() const {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(op_ ? op_->all() : QString());
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }

    // The settling dialog on its "Pagamento Parcial" tab worked with the
    // keyboard: the day typed, Enter, the amount typed over, Enter, the new
    // due date typed, then Enter until it is gone.
    void settlePartWithEnter(qint64 code, const QString& amount) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        auto* day = ctl<QLineEdit>(d, "txtDataPagto");
        day->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const auto at = [&]() -> QWidget* {
            QWidget* w = QApplication::focusWidget();
            return w ? w : d;
        };
        QTest::keyClicks(at(), PtBr::date(today).remove(QLatin1Char('/')));
        QTest::keyClick(at(), Qt::Key_Return);
        QTest::keyClicks(at(), amount);
        QTest::keyClick(at(), Qt::Key_Return);
        QTest::keyClicks(at(), PtBr::date(today.addDays(10)).remove(QLatin1Char('/')));
        for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QTest::keyClick(at(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
        Forms::discardAll();
    }
    void settleWithEnter(qint64 code) {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        auto* day = ctl<QLineEdit>(d, "txtVencimento");
        day->setFocus(Qt::OtherFocusReason);
        day->selectAll();
        QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
        for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
        Forms::discardAll();
    }

    // ---- the order reopened, a line added or taken off, closed again ----
    frmOSAltera* alteration() {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        w->txtCodOS_LostFocus();
        return w;
    }
    void reopenOrder() {
        frmOSAltera* w = alteration();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
    }
    void addLine(const QString& what, const QString& amount) {
        frmOSAltera* w = alteration();
        auto* qty = ctl<QLineEdit>(w, "txtQuantidade");
        qty->setFocus();
        QTest::keyClicks(qty, "1");
        auto* value = ctl<QLineEdit>(w, "txtValor");
        value->setFocus();
        QTest::keyClicks(value, amount);
        ctl<QComboBox>(w, "txtDescricao")->setEditText(what);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemAdd"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }
    void removeLine(const QString& what) {
        frmOSAltera* w = alteration();
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        lista->setSelectedIndex(at);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }
    // Closed again on the cash tab; what the closing showed it charged.
    QString closeInCash() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return {};
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        auto* pay = Forms::find<frmOSFormaPagto>();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        const QString charged = ctl<QLabel>(pay, "lblValor")->text();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << why();
        return charged;
    }

    // "Alterar" in Contas a Receber: the receivable's amount typed over.
    void alterReceivable(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ListTexts::selectCode(f->list(Accounts::Table::Receber), code);
        click(f, "btnAlterar");
        type(f, "txtValor", amount);
        click(f, "btnAlterar");
        Forms::discardAll();
    }

    static constexpr const char* kBooks[3] = {"Caixa", "Banco1", "Banco2"};
    qint64 last_[3] = {0, 0, 0};
    std::optional<Operator> op_;
    const QDate closed = today.addDays(-60);
};

// The second instalment typed over in "Alterar" after the first start, up
// to 120,00 (a late fee) or down to 80,00 (20,00 forgiven); the order then
// reopened with 50,00 of labour added and closed in cash (50,00 asked),
// reopened with that line taken off and closed again (nothing asked: the
// 50,00 paid in cash is given back or left to pay the booklet), and closed
// once more with nothing changed (nothing asked, nothing more given back).
// What came in, less what was given back, plus what the booklet asks is
// the 200,00 and what was typed on the instalment; once the booklet is
// settled with Enter the books hold that.
class EarlierTypedOver : public EarlierCounterWeek7 {
  protected:
    struct Case {
        const char* name;
        const char* typed;
        qint64 price;  // the booklet as typed
    };
    void story(const Case& c) {
        SCOPED_TRACE(c.name);
        if (op_) op_.reset();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = ?",
                              {kOrder, "REGULAGEM"}));
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?",
            {kOrder}));
        booklet(1);
        const qint64 two = booklet(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_EQ(stillAsked(), 20000);

        ASSERT_NO_FATAL_FAILURE(alterReceivable(two, c.typed));
        ASSERT_EQ(stillAsked(), c.price) << why();

        qint64 back = 0;
        ASSERT_NO_FATAL_FAILURE(reopenOrder());
        addLine("REGULAGEM", "50,00");
        EXPECT_EQ(closeInCash(), "50,00") << why();
        EXPECT_EQ(orderMoney(), 5000) << why();
        EXPECT_EQ(orderMoney() + stillAsked(), c.price + 5000) << why();
        chained();

        ASSERT_NO_FATAL_FAILURE(reopenOrder());
        removeLine("REGULAGEM");
        op_->seen.clear();
        EXPECT_EQ(closeInCash(), "0,00") << why();
        back = givenBack();
        EXPECT_EQ(orderMoney() - back + stillAsked(), c.price) << why();
        chained();

        ASSERT_NO_FATAL_FAILURE(reopenOrder());
        op_->seen.clear();
        EXPECT_EQ(closeInCash(), "0,00") << why();
        EXPECT_EQ(givenBack(), 0) << why();
        EXPECT_EQ(orderMoney() - back + stillAsked(), c.price) << why();
        chained();

        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
            settleWithEnter(r.value(0).toLongLong());
        EXPECT_EQ(stillAsked(), 0) << why();
        EXPECT_EQ(orderMoney() - back, c.price) << why();
        chained();
    }
};

TEST_F(EarlierTypedOver, UpToALateFeeThenThreeReclosingsInARow) {
    story({"typed up to 120,00", "120,00", 22000});
}

// Typed down to 80,00: the 20,00 forgiven stays forgiven when the 50,00
// line is added and taken off again; the order ends where it stood before
// the line, at 180,00.
// It failed before: the closing that took the line off lowered the booklet
// by 30,00 only ("reduzidos em R$ 30,00"), counting the 20,00 forgiven
// against the 50,00 the order came down by, though the order charged its
// 200,00 at the upgrade again, and said nothing was to be given back: the
// order ended at 200,00, the client asked again the 20,00 the workshop had
// let go.
TEST_F(EarlierTypedOver, DownThenALineAddedAndTakenOffKeepsTheWriteOff) {
    story({"typed down to 80,00", "80,00", 18000});
}

// The earlier version sold the order of 200,00 on the client's account (the
// sale, the account's debit and the pending receivable, due in five days).
// After the first start the sale is marked paid in O.S. Pendentes with its
// posting (200,00 into the cash book); the order reopened and closed again
// with nothing changed (nothing asked, nothing given back); the sale
// un-marked with its reversal answered Sim (the 200,00 out again, the
// receivable asking it) and marked again with its posting. The books hold
// the 200,00 once, nothing is asked, and the client's account owes nothing.
TEST_F(EarlierCounterWeek7, AnEarlierSaleMarkedThenClosedAgainUnmarkedAndMarkedAgain) {
    const PlanRow row = creditRow(20000, closed, 1);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_->answer("Lançar", MsgResult::Yes);
    op_->answer("estorno", MsgResult::Yes);
    ASSERT_EQ(stillAsked(), 20000);

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << why();
    ASSERT_EQ(orderMoney(), 20000) << why();
    EXPECT_EQ(stillAsked(), 0) << why();

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    EXPECT_EQ(closeInCash(), "0,00") << why();
    EXPECT_EQ(givenBack(), 0) << why();
    EXPECT_EQ(orderMoney(), 20000) << why();
    EXPECT_EQ(stillAsked(), 0) << why();

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_FALSE(paid("Fiados", row.sale)) << why();
    EXPECT_EQ(orderMoney(), 0) << why();
    EXPECT_EQ(stillAsked(), 20000) << why();

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << why();
    EXPECT_EQ(orderMoney(), 20000) << why();
    EXPECT_EQ(stillAsked(), 0) << why();
    EXPECT_EQ(number("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) "
                     "* 100)), 0) FROM ContaFiado WHERE CodCliente = ?",
                     {kClient}),
              0)
        << why();
    chained();
}

}  // namespace
