// An earlier version's order closed again in this program after the first
// start: reopened by the keys of "Alterar/Excluir O.S." or from the closed
// order, a line added, taken off or typed over, closed again lower,
// unchanged or higher, one after another, beside settlements, cheques,
// sales and write-offs the earlier version or this program wrote. The books
// and the documents are read back with plain SQL: what came in since the
// first start, less what the closings said to give back, plus what is still
// asked is what the order charges now.
#include <QApplication>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "closing/CounterFixture.h"
#include "closing/ReclosingFixture.h"
#include "closing/frmOSFormaPagto.h"
#include "finance/Accounts.h"
#include "finance/CreditSales.h"
#include "finance/EarlierAlterationFixture.h"
#include "finance/EarlierReclosingFixture.h"
#include "finance/OlderFileFixture.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListTexts.h"
#include "shell/StartUp.h"
#include "support/OperatorSteps.h"

// ==========================================================================
// The earlier version left an order of 200,00 on two booklet instalments of
// 100,00, nothing paid, or sold it on the client's account (a sale with its
// pending receivable). After the first start the operator types an instalment
// up or down in "Alterar", reopens the order and closes it again in cash
// three times in a row (a line added, then taken off, then nothing changed),
// and settles what is left with Enter; or marks the sale paid, closes the
// order again unchanged, un-marks the sale with its reversal and marks it
// again. The books and the documents are read back with plain SQL: the money
// that came in since the first start, less what the closings said to give
// back, plus what is still asked is what the order charges with what was
// typed on its documents.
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

class EarlierReclosedInCash : public OlderFileFixture {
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
struct TypedCase {
    const char* row;
    const char* name;
    const char* typed;
    qint64 price;  // the booklet as typed
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.row; }

class EarlierTypedOver : public EarlierReclosedInCash,
                         public ::testing::WithParamInterface<TypedCase> {
  protected:
    void story(const TypedCase& c) {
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

TEST_P(EarlierTypedOver, ThenThreeReclosingsInARowKeepWhatWasTyped) { story(GetParam()); }

// Rows: typed up to 120,00 (a late fee); typed down to 80,00: the 20,00 forgiven stays forgiven when the 50,00
// line is added and taken off again; the order ends where it stood before
// the line, at 180,00.
// It failed before: the closing that took the line off lowered the booklet
// by 30,00 only ("reduzidos em R$ 30,00"), counting the 20,00 forgiven
// against the 50,00 the order came down by, though the order charged its
// 200,00 at the upgrade again, and said nothing was to be given back: the
// order ended at 200,00, the client asked again the 20,00 the workshop had
// let go.
INSTANTIATE_TEST_SUITE_P(
    Instalments, EarlierTypedOver,
    ::testing::Values(TypedCase{"UpToALateFee", "typed up to 120,00", "120,00", 22000},
                      TypedCase{"DownToAWriteOff", "typed down to 80,00", "80,00", 18000}),
    [](const ::testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.row); });

// The earlier version sold the order of 200,00 on the client's account (the
// sale, the account's debit and the pending receivable, due in five days).
// After the first start the sale is marked paid in O.S. Pendentes with its
// posting (200,00 into the cash book); the order reopened and closed again
// with nothing changed (nothing asked, nothing given back); the sale
// un-marked with its reversal answered Sim (the 200,00 out again, the
// receivable asking it) and marked again with its posting. The books hold
// the 200,00 once, nothing is asked, and the client's account owes nothing.
TEST_F(EarlierReclosedInCash, AnEarlierSaleMarkedThenClosedAgainUnmarkedAndMarkedAgain) {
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

// ==========================================================================
// Reopened by its keys. The earlier version left an order of 200,00 (two
// typed lines of 100,00, REVISAO and MAO DE OBRA) closed on two booklet
// instalments of 100,00, nothing paid. After the first start the operator
// changes the closed order the way "Alterar/Excluir O.S." allows it: a row
// removed with the Delete key or typed over with the Insert key, the question
// "… está fechada … Reabrir a O.S.?" answered Não (nothing may change) or
// Sim, and the order closed again on the cash tab; what is left is settled
// with Enter, the first instalment settled in part before the reopening or
// not. The books and the documents are read back with plain SQL: the money
// that came in since the first start, less what the closing said to give
// back, plus what is still asked is what the order charges now.
namespace {

class EarlierReopenedByKeys : public EarlierAlteration {};

// The Delete key on REVISAO and the Insert key on MAO DE OBRA answered Não:
// nothing is written anywhere, and the question's default is Não.
TEST_F(EarlierReopenedByKeys, NaoToTheReopeningQuestionWritesNothing) {
    booklet(1);
    booklet(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const QStringList before = everyRow();
    press(Qt::Key_Delete, "REVISAO", MsgResult::No);
    press(Qt::Key_Insert, "MAO DE OBRA", MsgResult::No);
    EXPECT_EQ(everyRow(), before) << why();
    const auto asked = op_->boxesLike("Reabrir a O.S.");
    ASSERT_EQ(asked.size(), 2u) << why();
    for (const auto& [text, buttons] : asked) EXPECT_EQ(buttons, MsgButtons::YesNoDefaultNo);
}

// REVISAO removed with the Delete key (the order 100,00), MAO DE OBRA typed
// up to 150,00 with the Insert key (250,00), or typed down to 60,00 (160,00);
// with the first instalment settled in part (30,00 typed over in the
// settling dialog) before, or not. Closed again in cash, the order asks
// what it grew by and nothing else; what came in since the first start,
// less what is given back, plus what is still asked is what it charges, and
// once the rest is settled with Enter the books hold exactly that.
TEST_F(EarlierReopenedByKeys, ReopenedByItsKeysThenClosedAgainInCash) {
    struct Case {
        const char* name;
        Qt::Key key;
        const char* what;
        const char* unit;
        qint64 price;
        const char* charged;
    };
    const std::vector<Case> cases = {
        {"REVISAO removed", Qt::Key_Delete, "REVISAO", "", 10000, "0,00"},
        {"MAO DE OBRA up to 150,00", Qt::Key_Insert, "MAO DE OBRA", "150", 25000, "50,00"},
        {"MAO DE OBRA down to 60,00", Qt::Key_Insert, "MAO DE OBRA", "60", 16000, "0,00"},
    };
    for (const bool part : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (part ? ", a part settled" : ""));
            if (op_) op_.reset();
            ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
            ASSERT_NO_FATAL_FAILURE(twoLines());
            ASSERT_TRUE(db().exec(
                "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = 1 WHERE Codigo = ?",
                {kOrder}));
            const qint64 one = booklet(1);
            booklet(2);
            ASSERT_NO_FATAL_FAILURE(firstStart());
            ASSERT_EQ(stillAsked(), 20000);
            if (part) {
                frmMoviContasPRBaixa* d = openSettling(one);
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
                QTest::keyClicks(at(), "30,00");
                QTest::keyClick(at(), Qt::Key_Return);
                QTest::keyClicks(at(), PtBr::date(today.addDays(10)).remove(QLatin1Char('/')));
                for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
                    QTest::keyClick(at(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                }
                ASSERT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr) << why();
                Forms::discardAll();
                ASSERT_EQ(orderMoney(), 3000) << why();
            }

            press(c.key, c.what, MsgResult::Yes, QString::fromLatin1(c.unit));
            ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1)
                << why();
            EXPECT_EQ(
                number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
                c.price);
            op_->seen.clear();
            const auto shown = closedAgainInCash([this] { return why(); });
            EXPECT_EQ(shown.value_or(QString()), c.charged) << why();
            const qint64 back = givenBack();
            EXPECT_EQ(orderMoney() - back + stillAsked(), c.price) << why();
            chained();

            settleWithEnterAll();
            EXPECT_EQ(stillAsked(), 0) << why();
            EXPECT_EQ(orderMoney() - back, c.price) << why();
            chained();
        }
    }
}


// The earlier version closed the order of 200,00 in cash ("O.S. 0012" in
// the cash book) or sold it on the client's account (the sale and the
// account's debit "ORDEM SERVIÇO Nº 0012"). After the first start REVISAO is
// removed with the Delete key (the order 100,00) and the order closed again
// in cash; then MAO DE OBRA typed up to 150,00 with the Insert key (the
// order 150,00) and closed again. Each reclosing asks only what the order
// grew by above what the earlier closing charged, says what was received
// above it, and lowers the sale: the 200,00 received before the first start
// (or what the sale still asks), plus what came in since, less what the last
// closing says to give back, is what the order charges; the client's account
// owes what the sale asks.
TEST_F(EarlierReopenedByKeys, AnEarlierCashOrAccountClosingReopenedByItsKeys) {
    for (const bool onAccount : {false, true}) {
        SCOPED_TRACE(onAccount ? "sold on the account" : "closed in cash");
        if (op_) op_.reset();
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        ASSERT_NO_FATAL_FAILURE(twoLines());
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET Valor = 200, EmAberto = 0, Pago = ?, FormaPagto = ?, "
            "DataPagto = ? WHERE Codigo = ?",
            {onAccount ? 0 : 1, onAccount ? QString() : QStringLiteral("À VISTA"),
             PtBr::toDbDate(closed), kOrder}));
        qint64 sold = 0;
        if (onAccount) {
            sold = sale(20000, closed, closed.addDays(30));
            book(Books::Book::ContaFiado, closed, 20000, PostingTexts::accountDebit(kOrder),
                 kClient);
        } else {
            book(Books::Book::Caixa, closed, 20000, PostingTexts::cashSale(kOrder));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 before = onAccount ? 0 : 20000;
        const auto saleAsks = [&] {
            return number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados WHERE Codigo = ? "
                          "AND IFNULL(Pago, 0) = 0",
                          {sold});
        };
        struct Step {
            Qt::Key key;
            const char* what;
            const char* unit;
            qint64 price;
            const char* asked;
        };
        for (const Step& step : {Step{Qt::Key_Delete, "REVISAO", "", 10000, "0,00"},
                                 Step{Qt::Key_Insert, "MAO DE OBRA", "150", 15000,
                                      onAccount ? "50,00" : "0,00"}}) {
            SCOPED_TRACE(step.what);
            press(step.key, step.what, MsgResult::Yes, QString::fromLatin1(step.unit));
            op_->seen.clear();
            EXPECT_EQ(closedAgainInCash([this] { return why(); }).value_or(QString()), step.asked)
                << why();
            EXPECT_EQ(before + orderMoney() - givenBack() + saleAsks() + stillAsked(), step.price)
                << why();
            EXPECT_EQ(accountCents(), saleAsks()) << why();
            chained();
        }
    }
}

}  // namespace

// ==========================================================================
// Closed again three times in a row. The earlier version left an order of
// 200,00 (two typed lines of 100,00, REVISAO and MAO DE OBRA) closed on two
// booklet instalments of 100,00, nothing paid. After the first start the
// operator settles the first instalment with Enter, closes the order again
// three times in a row (lower, unchanged, higher) through the keys of
// "Alterar/Excluir O.S.", and reverses the settlement in Contas a Receber,
// answering its questions both ways. The books and the documents are read
// back with plain SQL: the money that came in since the first start, less
// what the newest closing said to give back, plus what is still asked is what
// the order charges.
namespace {

class EarlierReclosedInARow : public EarlierAlteration {};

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
TEST_F(EarlierReclosedInARow, ThreeReclosingsInARowThenTheSettlementReversed) {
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
TEST_F(EarlierReclosedInARow, AnEarlierOrdersChequeClearedAndUnclearedAroundTwoReclosings) {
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

// ==========================================================================
// The write-off kept by the lines its closing charged for
// (Payments::writeOffs) on an earlier version's order upgraded by the real
// first start and worked through the real windows ("Altera O.S.", the order's
// reclosing, Contas a Receber), every question at its default; the money of
// the order judged with plain SQL on the data file, in cents.
namespace {

class EarlierReclosingWriteOffs : public EarlierReclosing {
  protected:
    // The order of 100,00 marked closed again as it is written.
    EarlierReclosingWriteOffs() : EarlierReclosing(true) {}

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
TEST_F(EarlierReclosingWriteOffs, AnEarlierOrdersOwnLineTakenOffTakesItsWriteOffWhateverWasAddedSince) {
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
// What is sound: as on a new file (the sale falls by the raise),
// the 12,23 the cheque asks again is part of the order's price, so the
// order's other open documents, the earlier booklet's, fall by it to 50,97,
// and the order's money ends at its 100,00.
// What the program did: the raise lowered only the documents of this
// program's payments (recordChequeTypedOver's boundTheOthers passed over
// the payments with Pagamentos.Anterior, the earlier version's); the
// booklet still asked 63,20 and the order took in 112,23 for 100,00. Now
// what the order's own documents do not give of the raise comes off the
// earlier version's open instalments, and off the order's figure with them.
TEST_F(EarlierReclosingWriteOffs, AChequeTypedBackUpLowersTheEarlierDocumentsOfItsOrder) {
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
TEST_F(EarlierReclosingWriteOffs, AChequeTypedBackUpAndDownAgainAsksTheEarlierDocumentsAgain) {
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

// ==========================================================================
// Orders of an earlier version's file, upgraded by the real first start and
// worked through the real windows (accounts, settling, pending orders,
// cheques, the order's reclosing), with every question at its default; the
// money of the order judged with plain SQL on the data file. Each case's
// comment tells the shape, then the sound figure the test holds the program
// to.
namespace {

class EarlierReclosingStories : public EarlierReclosing {
  protected:
    // An instalment cheque of the order of `cents`, not cleared, due in
    // `days`, with its receivable: the cheque's code and the receivable's.
    std::pair<qint64, qint64> chequeOf(qint64 cents, int days, int instalment = 1) {
        const ChequeRow row = instalmentCheque(cents, instalment, days);
        return {row.cheque, row.receivable};
    }
    // The order reopened and closed again on its earlier payments (the cash
    // tab, nothing left to pay), after `change` (the order's lines changed
    // while open), with the boxes of the closing answered.
    template <class Change>
    void reclosed(Change change) {
        op_.reset();
        AtTheReclosing closing;
        ASSERT_NO_FATAL_FAILURE(reopenOrder());
        change();
        frmOSFormaPagto* pay = handOver();
        ASSERT_NE(pay, nullptr);
        ASSERT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "0,00") << closing.said().toStdString();
        closeOnCashTab(pay);
        Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << closing.said().toStdString();
        closingSaid_ = closing.said();
    }
};

// ---------------------------------------------------------------------------
// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, all still open. The operator reopens the order in
// "Altera O.S." and closes it again unchanged (nothing left to pay), then
// settles every open instalment at the defaults. The reclosing reads what
// the earlier payments settle from their documents as they stand, so it
// finds the order charging less than they settle and lowers the newest open
// instalment, the order's figure with it:
// - instalment 01 written twice (two "CARNÊ Nº 0012-01" rows: one
//   instalment, the figure counts it once, 100,00): the copy counts as 50,00
//   settled, so 02 is lowered to nothing and marked paid, the figure falls
//   to 50,00, and settling 01 and its copy brings 50,00 (the copy's question
//   "… passa o que esta O.S. ainda devia … Lançar novamente?", default No);
// - instalment 01 raised by hand to 60,00 after the first start (a raise is
//   owed: the figure goes to 110,00): the raise counts as settled, 02 falls
//   to 40,00 and 100,00 comes in.
// Money lost. Sound: an unchanged reclosing lowers no open document (what
// a raise adds is owed, a copy settles nothing), and settling brings what
// the order's documents left owed: 100,00, and 110,00 with the raise.
TEST_F(EarlierReclosingStories, AnUnchangedReclosingLowersNothingOfAnEarlierOrder) {
    for (const bool copied : {true, false}) {
        SCOPED_TRACE(copied ? "instalment 01 written twice"
                            : "instalment 01 raised to 60,00 after the first start");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
        std::vector<qint64> rows{bookletOf50(1)};
        if (copied) rows.push_back(bookletOf50(1));
        rows.push_back(bookletOf50(2));
        ASSERT_NO_FATAL_FAILURE(firstStart());
        if (!copied) {
            ASSERT_NO_FATAL_FAILURE(alterAmount(rows.front(), "60,00"));
        }
        const qint64 sound = copied ? 10000 : 11000;
        // Each receivable's code, amount in cents and paid mark.
        const auto amounts = [&] {
            QStringList out;
            for (const QVariantList& r :
                 db().rows("SELECT Codigo, ROUND(Valor * 100), IFNULL(Pago, 0) FROM "
                           "ContasReceber ORDER BY Codigo"))
                out << QStringLiteral("%1: %2 %3").arg(r[0].toLongLong()).arg(r[1].toLongLong())
                           .arg(r[2].toLongLong() ? "paid" : "open");
            return out.join(QStringLiteral(", ")).toStdString();
        };
        const auto before = amounts();
        op_.reset();
        {
            AtTheReclosing closing;
            ASSERT_NO_FATAL_FAILURE(reopenOrder());
            frmOSFormaPagto* pay = handOver();
            ASSERT_NE(pay, nullptr);
            ASSERT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "0,00")
                << closing.said().toStdString();
            closeOnCashTab(pay);
            Forms::discardAll();
            ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
                << closing.said().toStdString();
            EXPECT_EQ(amounts(), before) << "the unchanged reclosing changed the open documents: "
                                         << closing.said().toStdString();
        }
        noteBooks();
        for (const qint64 code : rows)
            if (!paid("ContasReceber", code)) settle(code);
        judge("every open instalment settled at the defaults after the reclosing", sound);
    }
}

// ---------------------------------------------------------------------------
// The same order (100,00, booklet of two instalments of 50,00 all open,
// instalment 01 written twice). The operator reopens it and adds an item of
// 50,00 (the order now 150,00): the payment window shows "0,00" to pay, the
// copy of 01 being read as 50,00 already settled, so the added item is
// never charged. Sound: 50,00 to pay (the documents stand for 100,00).
TEST_F(EarlierReclosingStories, AnItemAddedToAnOrderWithABookletRowWrittenTwiceIsCharged) {
    bookletOf50(1);
    bookletOf50(1);
    bookletOf50(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    op_.reset();
    AtTheReclosing closing;
    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    add("OSPecas", {{"CodOS", kOrder},
                    {"CodPeca", 0},
                    {"Quantidade", 1},
                    {"Descricao", "ALINHAMENTO"},
                    {"ValorUnit", 50.0},
                    {"PSA", "A"}});
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 150 WHERE Codigo = ?", {kOrder}));
    frmOSFormaPagto* pay = handOver();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), "50,00") << closing.said().toStdString();
    Forms::discardAll();
}

// ---------------------------------------------------------------------------
// Due dates another program wrote in a form this program reads as a date (the
// start-up names none of them): a bare day ("2026-12-01") or a day and a time
// joined by "T" ("2026-12-31T10:00:00"). Two open receivables of the order,
// one due on the first day of the accounts window's period as it opens
// (fifteen days ago) stored as a bare day, one due on its last day (in
// fifteen days) stored with "T". The list compares the stored text with
// "yyyy-MM-dd 00:00:00" and "yyyy-MM-dd 23:59:59": the bare day sorts
// before the first bound, the "T" after the last, so neither row is listed,
// and the notice of rows not listed stays hidden (it counts only dates the
// program cannot read). The operator never sees either instalment, while
// rows of those days stored as the program writes them are listed. The
// cheques window does the same with a cheque due on its period's first day
// stored as a bare day. Sound:
// each row is listed in the period its day falls in, or named as not
// listed.
TEST_F(EarlierReclosingStories, ADueDateReadAsADayIsListedOnThePeriodsEdges) {
    const QDate first = today.addDays(-15);
    const QDate last = today.addDays(15);
    struct Case {
        const char* name;
        QString stored;
    };
    const Case cases[] = {
        {"the program's own form on the period's first day", PtBr::toDbDate(first)},
        {"the program's own form on the period's last day", PtBr::toDbDate(last)},
        {"a bare day on the period's first day", first.toString(QStringLiteral("yyyy-MM-dd"))},
        {"a day and a time joined by T on its last day",
         last.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:00:00")},
    };
    std::vector<std::pair<const Case*, qint64>> rows;
    for (const Case& c : cases) {
        const qint64 code = bookletOf50(int(rows.size()) + 1);
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo = ?",
                              {c.stored, code}));
        rows.push_back({&c, code});
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    // The start-up reads them as dates: it names none.
    for (const QString& line : StartUp::unusableRows(false))
        EXPECT_FALSE(line.contains(QStringLiteral("ContasReceber"))) << line.toStdString();

    frmMoviContasPR* f = accounts();
    ASSERT_NE(f, nullptr);
    QLabel* notListed = ctl<QLabel>(f, "lblNaoListados_0");
    for (const auto& [c, code] : rows) {
        SCOPED_TRACE(c->name);
        const bool listed = listRowOf(f->list(Accounts::Table::Receber), code) > 0;
        const bool named =
            notListed->isVisibleTo(f) && notListed->text().contains(PtBr::code(code));
        EXPECT_TRUE(listed || named) << "stored as \"" << c->stored.toStdString() << "\"";
    }
    Forms::discardAll();

    // The cheques window, its period from the first day to the last: a
    // cheque due on the first day stored as a bare day.
    const qint64 cheque = chequeOf(5000, -15, 3).first;
    const qint64 asWritten = chequeOf(5000, -15, 4).first;  // as the program writes it
    ASSERT_TRUE(db().exec("UPDATE Cheques SET Vencimento = ? WHERE Codigo = ?",
                          {first.toString(QStringLiteral("yyyy-MM-dd")), cheque}));
    ModoAbertura = ModoNormal;
    auto* w = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
    ASSERT_NE(w, nullptr);
    const auto dates = w->findChildren<QDateEdit*>();
    ASSERT_GE(dates.size(), 2);
    dates[0]->setDate(first);
    dates[1]->setDate(last);
    ctl<QPushButton>(w, "btnPreenche")->click();
    QLabel* chequesNotListed = ctl<QLabel>(w, "lblNaoListados");
    EXPECT_TRUE(listRowOf(ctl<ListView>(w, "Lista"), cheque) > 0 ||
                (chequesNotListed->isVisibleTo(w) &&
                 chequesNotListed->text().contains(PtBr::code(cheque))))
        << "the cheque due on the period's first day, stored as a bare day";
    EXPECT_GT(listRowOf(ctl<ListView>(w, "Lista"), asWritten), 0);
    Forms::discardAll();
}

// ---------------------------------------------------------------------------
// A raise typed by hand after the first start is owed whichever side is
// recorded (the order's figure grows by it in the edit's transaction). An
// order of 100,00 closed by the earlier version on one document still open:
// a sale on the client's account with its pending receivable ("O.S.
// PENDENTE: … Nº 0012-01"), or an instalment cheque with its receivable
// ("CHEQUE CÓD …/0012-01"). After the first start the operator raises the
// receivable to 120,00 in "Alterar" (the figure goes to 120,00), then
// records the other side: "P" on the sale in O.S. Pendentes, or on the
// cheque in the cheques window, every question at its default. The marking
// or clearing brings in the sale's or cheque's own 100,00 and marks the
// raised receivable paid with it: the 20,00 the order still owes never
// comes in. Sound: 120,00 in the books, as settling the receivable brings.
TEST_F(EarlierReclosingStories, ARaiseTypedAfterTheUpgradeIsBroughtInByTheOtherSide) {
    for (const bool cheque : {false, true}) {
        SCOPED_TRACE(cheque ? "the cheque cleared" : "the sale marked");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        qint64 side = 0, pendingOrCheque = 0;
        if (cheque) {
            std::tie(side, pendingOrCheque) = chequeOf(10000, 5);
        } else {
            const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
            side = row.sale;
            pendingOrCheque = row.pending;
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        ASSERT_NO_FATAL_FAILURE(alterAmount(pendingOrCheque, "120,00"));
        EXPECT_EQ(number("SELECT ROUND(Devido * 100) FROM OSAnteriores WHERE CodOs = ?", {kOrder}),
                  12000);

        if (cheque)
            pressOnCheque(side);
        else
            pressOnSale(side);
        Forms::discardAll();
        if (!paid("ContasReceber", pendingOrCheque)) settle(pendingOrCheque);
        judge("the other side recorded, then the receivable if still open", 12000);
    }
}

// ---------------------------------------------------------------------------
// A receivable names its cheque by the cheque's own code, whether or not the
// cheque's row still stands. An order of 100,00 closed by the earlier
// version on one instalment cheque; the cheque's receivable ("CHEQUE CÓD
// 0001/0012-01", 100,00) written twice, as a save clicked twice writes it;
// then the cheque's row deleted by the earlier version. Sound: one
// instalment, 100,00 (the second settlement asks, and its default No brings
// nothing).
// The first start once joined two receivables naming one cheque into one
// document only when the cheque stood; with it gone each got a payment of
// its own, the order's figure counted the instalment twice (200,00), and
// settling both at the defaults brought 200,00 with no question.
TEST_F(EarlierReclosingStories, ReceivablesNamingOneDeletedChequeAreOneInstalment) {
    const auto [cheque, first] = chequeOf(10000, 5);
    const qint64 second = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000,
                                     closed, today.addDays(5), true);
    ASSERT_TRUE(db().exec("DELETE FROM Cheques WHERE Codigo = ?", {cheque}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(first);
    settle(second);
    judge("both receivables settled at the defaults", 10000);
}

// ---------------------------------------------------------------------------
// A write-off this program's own windows made on an earlier document stays
// written off. One instalment of an earlier order of 100,00, all open at the
// first start: a custom plan's row sold on the client's account (sale,
// debit "… PARCELA 01", pending receivable "… Nº 0012-01"), or an
// instalment cheque with its receivable ("CHEQUE CÓD …/0012-01"). The
// operator settles the receivable in part in Contas a Receber, 40,00 into
// the cash book (the remainder of 60,00 joins the instalment's payment),
// then forgives part of the rest: types the remainder down to 50,00 in
// "Alterar", or deletes it ("Excluir"). "P" on the sale in O.S. Pendentes,
// or on the cheque in the cheques window, every question at its default,
// then brings in 60,00: an earlier sale lacks what its receivables did not
// settle (100,00 less the 40,00 part), an earlier cheque what is not in the
// books, whatever the open remainder was lowered to, and the order's figure
// was not lowered with it. Sound: what the documents as they stand leave
// owed, 50,00 after the lowering (90,00 in all) and nothing after the
// deletion (40,00 in all), as for a sale or cheque of this program's own
// closing.
TEST_F(EarlierReclosingStories, ARemainderForgivenAfterTheUpgradeStaysForgivenWhenTheOtherSideIsRecorded) {
    for (const int shape : {0, 1, 2, 3}) {
        const bool deleted = shape & 1;
        const bool cheque = shape & 2;
        SCOPED_TRACE(cheque ? "an instalment cheque, cleared" : "a sale, marked");
        SCOPED_TRACE(deleted ? "the remainder deleted" : "the remainder typed down to 50,00");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        qint64 side = 0, receivableCode = 0;
        if (cheque) {
            std::tie(side, receivableCode) = chequeOf(10000, 5);
        } else {
            const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
            side = row.sale;
            receivableCode = row.pending;
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 rest = settlePart(receivableCode, QStringLiteral("40,00"));
        Forms::discardAll();
        ASSERT_GT(rest, 0);
        judge("the part settled", 4000);
        if (deleted) {
            ASSERT_NO_FATAL_FAILURE(deleteReceivable(rest));
        } else {
            ASSERT_NO_FATAL_FAILURE(alterAmount(rest, "50,00"));
        }

        if (cheque)
            pressOnCheque(side);
        else
            pressOnSale(side);
        Forms::discardAll();
        if (!deleted && !paid("ContasReceber", rest)) settle(rest);
        judge("the other side recorded at the defaults", deleted ? 4000 : 9000);
    }
}

// ---------------------------------------------------------------------------
// An earlier order closed again for less lowers what is still open, once.
// An order of 100,00 closed by the earlier version on a custom plan's row
// sold on the client's account (sale, debit "… PARCELA 01", pending
// receivable "… Nº 0012-01"); the earlier version settled the pending
// receivable in part, 40,00 into the cash book, leaving a remainder of
// 60,00 open, the sale unmarked. After the first start the operator
// reopens the order, brings the labour down from 50,00 to 20,00 (the order
// now 70,00) and closes it again (nothing left to pay). The reclosing
// takes the sale, whose receivable is settled, for a sale whose rest was
// written off, and lowers the sale and its debit by 30,00 (to 70,00); the
// remainder, a document of its own, stays at 60,00 and the order's figure
// at 60,00 ("… que ainda têm R$ 60,00 em aberto").
// Settling the remainder at the defaults then brings 60,00: 100,00 for an
// order of 70,00. Sound: the client pays what the order now charges, 30,00
// more (70,00 in all).
TEST_F(EarlierReclosingStories, AnOrderClosedAgainForLessLowersTheRemainderThatIsOpen) {
    const PlanRow row = creditRow(10000, closed, 1, today.addDays(5));
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reclosed([&] {
        ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = 20 WHERE CodOS = ? AND "
                              "Descricao = ?",
                              {kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {kOrder}));
    }));
    noteBooks();
    if (!paid("ContasReceber", rest)) settle(rest);
    if (!paid("Fiados", row.sale)) {
        pressOnSale(row.sale);
        Forms::discardAll();
    }
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("the remainder settled and the sale marked at the defaults", 3000);
}

// ---------------------------------------------------------------------------
// Deleting a document of an earlier order forgives what it still owed, and
// a document the earlier version settled owed nothing. An order of 200,00
// closed by the earlier version on a booklet of two instalments of 100,00;
// the earlier version settled 01 in full (100,00 into the cash book), 02
// is open: the order's figure is 100,00. After the first start the
// operator reopens 01 by mistake ("P" in Contas a Receber, "Reabrir a
// conta?" Sim; no reversal is offered, none of its money is linked), then
// deletes it ("Excluir"): the deletion lowers the figure by the 100,00 the
// reopened row asks, to nothing, so settling 02 at the defaults meets "…
// passa o que esta O.S. ainda devia … Lançar novamente?" and its default No
// brings nothing. Money lost. Sound: 02's 100,00 comes in (what 01 asked
// after its reopening was in the books already; deleting it forgives
// nothing the order still owed).
TEST_F(EarlierReclosingStories, AnEarlierSettledRowReopenedAndDeletedForgivesNothing) {
    const qint64 one = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                  today.addDays(-5), true);
    const qint64 two = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                  today.addDays(5), true);
    ASSERT_NO_FATAL_FAILURE(settledByEarlierVersion(one, 10000, partDay));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnReceivable(one);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", one)) << op_->said().toStdString();
    ASSERT_NO_FATAL_FAILURE(deleteReceivable(one));
    settle(two);
    judge("02 settled at the defaults", 10000);
}

// ---------------------------------------------------------------------------
// Checked and sound, beside the sale above: the same reclosing for less on a
// booklet. An order of 100,00 closed by the earlier version on a booklet of
// two instalments of 50,00; the earlier version settled 01 in part, 20,00
// into the cash book, leaving a remainder of 30,00 open; 02 open. Closed
// again at 70,00 (the labour from 50,00 to 20,00), the reclosing lowers
// what stays open by 30,00 (and the order's figure with it), and settling
// what stays open at the defaults brings the 50,00 the order still charges
// beyond the 20,00 part.
TEST_F(EarlierReclosingStories, ABookletOrderClosedAgainForLessBringsWhatItNowCharges) {
    const qint64 one = bookletOf50(1);
    const qint64 two = bookletOf50(2);
    const qint64 rest = settledInPart(one, 2000, partDay, Books::Book::Caixa, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reclosed([&] {
        ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = 20 WHERE CodOS = ? AND "
                              "Descricao = ?",
                              {kOrder, "MAO DE OBRA"}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 70 WHERE Codigo = ?", {kOrder}));
    }));
    noteBooks();
    for (const qint64 code : {rest, two})
        if (!paid("ContasReceber", code)) settle(code);
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("what stayed open settled at the defaults", 5000);
}

// ---------------------------------------------------------------------------
// Remainders alike are named whatever form their day is stored in. A booklet
// instalment of 100,00 settled in part by the earlier version (40,00 into
// the cash book), its remainder of 60,00 written twice, the second row's
// day stored as a bare day ("2026-11-06", a form the program reads; the
// first as "2026-11-06 00:00:00"). The first start reads the second as the
// first written twice (alike in order, day, due date and amount) and counts
// it nothing, yet the start-up log names no "Restos iguais" (it groups the
// rows by their stored text), and settling the first and then the second
// never asks whether the second is another remainder (the question compares
// the stored text too): its 60,00 can only come in through "… Lançar
// novamente?". Sound: the log names the two rows and the settling of the
// second asks, as they do when both days are stored alike.
TEST_F(EarlierReclosingStories, RemaindersAlikeAreNamedWhateverFormTheirDayIsStoredIn) {
    for (const bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "the second's day stored as a bare day"
                          : "both days stored as the program writes them");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        const qint64 instalment = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000,
                                             closed, today.addDays(-30), true);
        const QDate due = today.addDays(5);
        const qint64 rest = settledInPart(instalment, 4000, partDay, Books::Book::Caixa, due);
        const qint64 copy =
            receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay, due, true);
        if (bare) {
            ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                                  {partDay.toString(QStringLiteral("yyyy-MM-dd")), copy}));
        }
        ASSERT_NO_FATAL_FAILURE(firstStart());
        // The first start read the second as the first written twice.
        ASSERT_EQ(number("SELECT IFNULL(p.Copia, 0) FROM Pagamentos p JOIN ContasReceber r ON "
                         "r.CodPagamento = p.Codigo WHERE r.Codigo = ?",
                         {copy}),
                  1);
        const QStringList lines = StartUp::unusableRows(false);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& l) {
                                    return l.startsWith(QStringLiteral("Restos iguais")) &&
                                           l.contains(PtBr::code(rest)) &&
                                           l.contains(PtBr::code(copy));
                                }))
            << lines.join(QStringLiteral(" | ")).toStdString();
        // Settling the first and then the second asks whether the second is
        // another remainder.
        settle(rest);
        settle(copy);
        EXPECT_TRUE(op_->saw("igual ao resto")) << op_->said().toStdString();
        Forms::discardAll();
    }
}

}  // namespace

// ==========================================================================
// The reclosing's lowering of the open documents of an earlier version's
// order: the client's account debits, a lowered sale whose debit is gone, money
// received above the new total, a sale marked after its remainder was deleted.
// Each test asserts the sound behaviour, with the figures read back from the
// data file with plain SQL.
namespace open_documents {

namespace {

class EarlierReclosingOfOpenDocuments : public ReclosingFixture {
  protected:
    qint64 cents(const QString& sql, const QVariantList& p = {}) {
        return PtBr::toCents(db().scalar(sql, p).toDouble());
    }
    // The client's account as its rows add up (debits less credits).
    qint64 accountOwes() {
        return cents(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
            "ContaFiado WHERE CodCliente = ?",
            {silva});
    }
    qint64 unpaidSales() {
        return cents("SELECT IFNULL(SUM(Valor), 0) FROM Fiados WHERE IFNULL(Pago, 0) = 0");
    }
    // Every balance of the client's account is the running sum of its rows
    // in (Data, Codigo) order.
    bool accountChainHolds() {
        qint64 running = 0;
        bool holds = true;
        for (const QVariantList& r :
             db().rows("SELECT IFNULL(Entrada, 0), IFNULL(Saida, 0), Saldo FROM ContaFiado "
                       "WHERE CodCliente = ? ORDER BY Data, Codigo",
                       {silva})) {
            running += PtBr::toCents(r[0].toDouble()) - PtBr::toCents(r[1].toDouble());
            holds = holds && PtBr::toCents(r[2].toDouble()) == running;
        }
        return holds;
    }
    // An older file's order closed on the client's account twice: two sales
    // of 100,00 and two account debits, written without codes as the earlier
    // version wrote them, then linked as at the upgrade. `secondDebit`: the
    // second debit as it stands (typed over by hand when not 100,00).
    void soldTwiceByAnEarlierVersion(double secondDebit = 100.0) {
        const QString day = PtBr::toDbDate(QDate::currentDate().addDays(-40));
        const QString due = PtBr::toDbDate(QDate::currentDate().addDays(-10));
        double balance = 0;
        for (const double debit : {100.0, secondDebit}) {
            ASSERT_GT(insert("Fiados", {{"CodOs", os},
                                        {"CodCliente", silva},
                                        {"Data", day},
                                        {"Valor", 100.0},
                                        {"Vencimento", due},
                                        {"Pago", 0}}),
                      0);
            balance += debit;
            ASSERT_GT(insert("ContaFiado", {{"CodCliente", silva},
                                            {"Data", day},
                                            {"Descricao", PostingTexts::accountDebit(os)},
                                            {"Entrada", debit},
                                            {"Saida", 0.0},
                                            {"Saldo", balance}}),
                      0);
        }
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 0, Pago = 0, DataOut = ? WHERE "
                      "Codigo = ?",
                      {day + QStringLiteral(" 10:00:00"), os}));
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }
    // The order reopened, its 50,00 service taken off, and closed again on
    // its earlier payments.
    void reclosedWithoutTheService() {
        reopenOrder();
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 50 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblTotal"), "50,00");
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
    }
};

}  // namespace

// A file of an earlier version where the order was closed on the client's
// account twice (two sales of 100,00, two account debits "ORDEM SERVIÇO Nº"):
// the linking leaves both debits without a payment, as the order has two
// sales. Reopened, its 50,00 service taken off and closed again on its
// earlier payments: the sales are lowered to what the order charges, but the
// client's account keeps both debits and owes 200,00 for a 50,00 order. The
// client never owes more than the order now charges.
TEST_F(EarlierReclosingOfOpenDocuments, ReclosingLowersTheAccountDebitsOfAnUpgradedOrderSoldTwice) {
    soldTwiceByAnEarlierVersion();
    ASSERT_EQ(accountOwes(), 20000);
    ASSERT_EQ(unpaidSales(), 20000);

    reclosedWithoutTheService();
    ASSERT_TRUE(bothClosed());

    // The sales were lowered to the order's 50,00 ...
    EXPECT_EQ(unpaidSales(), 5000);
    // ... and the client's account must follow them.
    EXPECT_EQ(accountOwes(), 5000) << "the account keeps the debits the sales no longer hold";
    EXPECT_TRUE(accountChainHolds());
    EXPECT_EQ(cents("SELECT Saldo FROM ContaFiado WHERE CodCliente = ? ORDER BY Data DESC, "
                    "Codigo DESC LIMIT 1",
                    {silva}),
              5000);
    // Each debit lowered is its sale's now: a later settlement finds it.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ContaFiado WHERE CodCliente = ? AND "
                          "IFNULL(CodPagamento, 0) = 0",
                          {silva})
                  .toInt(),
              0);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// The same order where the second debit was typed over by hand (90,00): the
// second sale's debit cannot be told, and lowering the sale alone would leave
// the client owing more than the order charges. The closing is refused with
// the figures, and nothing is written.
TEST_F(EarlierReclosingOfOpenDocuments, ReclosingRefusesWhenTheDebitOfALoweredSaleCannotBeFound) {
    soldTwiceByAnEarlierVersion(90.0);
    ASSERT_EQ(accountOwes(), 19000);
    const QString account = QStringLiteral(
        "SELECT group_concat(Codigo || ':' || IFNULL(Entrada, '') || ':' || IFNULL(Saldo, '') || "
        "':' || IFNULL(CodPagamento, ''), ' ') FROM ContaFiado");
    const QString sales = QStringLiteral(
        "SELECT group_concat(Codigo || ':' || Valor || ':' || IFNULL(Pago, 0), ' ') FROM Fiados");
    const QString accountBefore = db().scalar(account).toString();
    const QString salesBefore = db().scalar(sales).toString();

    reclosedWithoutTheService();
    const QString said = boxes_.count() ? boxes_.last().text : QString();
    EXPECT_TRUE(said.startsWith("A Ordem de Serviço não foi fechada; nada foi gravado."))
        << said.toStdString();
    EXPECT_TRUE(said.contains("A venda a prazo de R$ 100,00 da O.S. " + PtBr::code(os) +
                              " seria reduzida em R$ 100,00"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("(R$ 50,00)")) << said.toStdString();
    EXPECT_EQ(db().scalar(account).toString(), accountBefore);
    EXPECT_EQ(db().scalar(sales).toString(), salesBefore);
    EXPECT_EQ(db().scalar("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {os}).toInt(), 1);
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
}

// An order of 100,00 paid in cash with a 10,00 discount (90,00 received),
// reopened, its 50,00 service taken off and closed again: the message tells
// the operator to give back "R$ 50,00" as money received above the new total,
// while only 90,00 was received for an order that now charges 50,00. What the
// client paid above what the order charges is 40,00; the discount granted was
// never money received.
TEST_F(EarlierReclosingOfOpenDocuments, MoneyReceivedAboveTheNewTotalLeavesOutTheDiscount) {
    const struct {
        const char* name;
        double service;     // the service's new price; 0: taken off
        const char* total;  // the order's new total
        const char* above;  // the money said to be above it; nullptr: none
    } cases[] = {
        // The 10,00 discount is kept, as it is when the order was left on
        // the account and its sale is lowered: the order now asks 40,00.
        {"service taken off: 90,00 received for 50,00", 0, "50,00", "50,00"},
        // 95,00 with the discount kept asks 85,00.
        {"service cut to 45,00: 90,00 received for 95,00", 45, "95,00", "5,00"},
    };
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM Caixa"));
        ASSERT_TRUE(db().exec("DELETE FROM Pagamentos"));
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {os}));
        item(os, filtro, 2, "FILTRO", 25, "P");
        item(os, servico, 1, "ALINHAMENTO", 50, "S");
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = 100, EmAberto = 1, Pago = 0, "
                      "DataOut = NULL WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(handOver(os));
        typeAndLeave(edit("txtDesconto"), "10");
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
        const QString caixa = QStringLiteral(
            "SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
        ASSERT_EQ(cents(caixa), 9000);

        reopenOrder();
        if (c.service > 0)
            ASSERT_TRUE(
                db().exec("UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = "
                          "'ALINHAMENTO'",
                          {c.service, os}));
        else
            ASSERT_TRUE(db().exec(
                "DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?", {50 + c.service, os}));
        ASSERT_TRUE(handOver(os));
        EXPECT_EQ(text("lblTotal"), c.total);
        EXPECT_EQ(text("lblValor"), "0,00");
        tab(0);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        ASSERT_TRUE(bothClosed());
        const QString said = boxes_.count() ? boxes_.last().text : QString();
        // Received 90,00 (read back from the cash book).
        EXPECT_EQ(cents(caixa), 9000);
        EXPECT_TRUE(said.startsWith("Nada resta a pagar nesta O.S.")) << said.toStdString();
        if (c.above)
            EXPECT_TRUE(said.contains(QStringLiteral("passam o total da O.S. em R$ ") + c.above))
                << said.toStdString();
        else
            EXPECT_FALSE(said.contains("passam o total")) << said.toStdString();
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// A custom plan's 100,00 on credit, its receivable then handled in Contas a
// Receber, and its sale marked paid with "P" in O.S. Pendentes. Once a part
// was settled, the receivables as they stand are what the client owes: 90,00
// settled in part and the 10,00 remainder deleted is a write-off (90,00 for
// 90,00), and the marking brings nothing more; the remainder lowered by hand
// brings in what it stands for. Before any settlement the marking brings in
// what the receivable asks as typed, as settling it would: raised by hand, the
// raise is owed; lowered, the rest is written off, whichever side is
// recorded. The posting question names what it brings in beside the 100,00
// the row shows.
TEST_F(EarlierReclosingOfOpenDocuments, MarkingASaleAfterItsRemainderWasDeletedBringsNothingMore) {
    enum class Then { Delete, Lower, None };
    const struct {
        const char* name;
        qint64 settled;    // settled in part into the cash book; 0: none
        Then remainder;    // what was done to the remainder
        qint64 typedOver;  // the receivable typed over by hand; 0: not
        bool asked;        // "Lançar pagamento …" asked (answered Yes)
        qint64 caixa;      // the cash book after the marking
    } cases[] = {
        {"90,00 settled, the 10,00 remainder deleted", 9000, Then::Delete, 0, false, 9000},
        {"90,00 settled, the remainder lowered to 4,00", 9000, Then::Lower, 0, true, 9400},
        {"nothing settled, the receivable raised to 120,00", 0, Then::None, 12000, true, 12000},
        {"nothing settled, the receivable lowered to 95,00", 0, Then::None, 9500, true, 9500},
    };
    const QString caixa =
        QStringLiteral("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM Caixa");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Caixa", "Pagamentos", "Fiados", "ContasReceber", "ContaFiado"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 1, Pago = 0, DataOut = NULL "
                      "WHERE Codigo = ?",
                      {os}));
        ASSERT_TRUE(handOver(os));
        tab(5);
        typeAndLeave(edit("txtParcela_5"), "1");
        typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addDays(30)));
        typeAndLeave(edit("txtValor_5"), "100");
        ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
        click(button("btnItemAdd"));
        boxes_.answer(MsgResult::Yes);
        boxes_.answer(MsgResult::No);  // no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
        const qint64 receivable =
            db().scalar("SELECT Codigo FROM ContasReceber ORDER BY Codigo").toLongLong();
        const qint64 saleCode = db().scalar("SELECT Codigo FROM Fiados").toLongLong();
        ASSERT_GT(receivable, 0);
        ASSERT_GT(saleCode, 0);
        const QString text =
            db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {receivable})
                .toString();
        const auto typeOver = [&](qint64 code, qint64 amount) {
            ASSERT_TRUE(Accounts::Alter(
                            db(), Accounts::Table::Receber, code,
                            {QDate::currentDate(), text, amount, QDate::currentDate().addMonths(1)})
                            .ok);
            ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code}), amount);
        };
        if (c.typedOver) typeOver(receivable, c.typedOver);
        if (c.settled) {
            Accounts::Settlement s;
            s.receivable = receivable;
            s.partial = true;
            s.paymentDate = QDate::currentDate();
            s.paidCents = c.settled;
            s.newDue = QDate::currentDate().addMonths(1);
            ASSERT_TRUE(Accounts::Settle(db(), s).ok);
            const qint64 remainder =
                db().scalar("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0")
                    .toLongLong();
            ASSERT_GT(remainder, 0);
            ASSERT_EQ(cents("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {remainder}),
                      10000 - c.settled);
            if (c.remainder == Then::Delete)
                ASSERT_TRUE(Accounts::Delete(db(), Accounts::Table::Receber, remainder).ok);
            else if (c.remainder == Then::Lower)
                typeOver(remainder, 400);
        }
        ASSERT_EQ(cents(caixa), c.settled);

        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        const int before = boxes_.count();
        boxes_.answer(c.asked ? MsgResult::Yes : MsgResult::OK);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), saleCode);
        f->unload();
        ASSERT_EQ(boxes_.count(), before + 1) << boxes_.texts().join('|').toStdString();
        const QString said = boxes_.last().text;
        if (c.asked)
            EXPECT_EQ(said,
                      QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa: R$ %1, "
                                     "o que este pagamento ainda pede (a lista mostra R$ "
                                     "100,00)")
                          .arg(PtBr::formatUnits(c.caixa - c.settled, 2)));
        else
            EXPECT_TRUE(said.startsWith("Este pagamento já foi lançado")) << said.toStdString();
        EXPECT_EQ(db().scalar("SELECT Pago FROM Fiados WHERE Codigo = ?", {saleCode}).toInt(), 1);
        EXPECT_EQ(cents(caixa), c.caixa);
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

}  // namespace open_documents

// ==========================================================================
// An earlier version's order worked at the counter on the new program's
// windows: its halves joined by the first start, a sale marked, the order
// reopened, lowered and closed again; every book, the client's account and the
// open receivables read back with plain SQL.
namespace at_the_counter {

namespace {

class EarlierHalvesAtTheCounter : public AtTheCounter {
  protected:
    // Every row of the order's money, for a failure's message.
    std::string rowsOf(qint64 order) {
        QStringList out;
        const QString ofOrder =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(order);
        out << rows("Pagamentos", "Codigo, Tipo, Valor, ValorOS, Juros",
                    QStringLiteral("CodOs = %1").arg(order));
        out << rows("ContasReceber", "Codigo, Descricao, Valor, Pago, CodPagamento", ofOrder);
        out << rows("Fiados", "Codigo, Valor, Pago, CodPagamento",
                    QStringLiteral("CodOs = %1").arg(order));
        out << rows("Cheques", "Codigo, Valor, Compensado, CodPagamento",
                    QStringLiteral("CodOs = %1").arg(order));
        for (const char* b : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
            out << rows(b, "Codigo, Descricao, Entrada, Saida, Saldo, CodPagamento", ofOrder);
        return out.join("\n").toStdString();
    }
    // The reopened order handed over and closed on the cash tab with what the
    // window asks; the closing's last message.
    QString recloseInCash(qint64 order, const QString& toPay) {
        EXPECT_TRUE(handOver(order));
        EXPECT_EQ(text("lblValor"), toPay);
        tab(0);
        const int before = boxes_.count();
        boxes_.setLenient(true);  // the confirmation, then what the closing says
        click(button("btnFechar_0"));
        boxes_.setLenient(false);
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        return boxes_.count() > before ? boxes_.last().text : QString();
    }
    qint64 openOf(qint64 order) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
            "IFNULL(Pago, 0) = 0 AND (CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?) OR CodOs = ?)",
            {order, order});
    }
};

}  // namespace

// An order of an earlier version closed in a custom plan of two instalments
// of 50,00 on the client's account, instalment 01's sale corrected by hand to
// 55,00 beside its receivable as it was. The upgrade pairs the sale with the
// receivable of its due date, and the instalment's account debit with them.
// At the counter: the sale is marked paid with its 55,00 posted (its
// receivable settled with it, the account credited the 50,00 debit); the
// order is reopened in "Altera O.S.", its 50,00 service taken off, and closed
// again; the second instalment, which the order no longer charges, asks
// nothing more. The client paid 55,00 once, owes nothing on the account, and
// no receivable of the order stays open beside money to give back.
TEST_F(EarlierHalvesAtTheCounter, AnUpgradedOrderReclosedAfterItsHalvesWereJoined) {
    const qint64 g = newOrder();
    ASSERT_TRUE(
        db().exec("UPDATE OrdemServico SET EmAberto = 0, Pago = 0, FormaPagto = 5, "
                  "DataOut = ? WHERE Codigo = ?",
                  {PtBr::toDbDate(QDate::currentDate().addDays(-20)), g}));
    const QDate closed = QDate::currentDate().addDays(-20);
    qint64 sales[2] = {}, pending[2] = {};
    for (int n = 1; n <= 2; ++n) {
        sales[n - 1] = insert("Fiados", {{"CodOs", g},
                                         {"CodCliente", silva},
                                         {"Data", PtBr::toDbDate(closed)},
                                         {"Valor", 50.0},
                                         {"Vencimento", PtBr::toDbDate(closed.addDays(30 * n))},
                                         {"Pago", 0}});
        Books::Posting debit;
        debit.book = Books::Book::ContaFiado;
        debit.client = silva;
        debit.date = closed;
        debit.description = PostingTexts::customAccountDebit(g, n);
        debit.cents = 5000;
        ASSERT_TRUE(Books::LancaNoLivro(db(), debit).ok);
        pending[n - 1] = insert(
            "ContasReceber", {{"Data", PtBr::toDbDate(closed)},
                              {"Descricao", PostingTexts::customPending("TRANSPORTES ALFA", g, n)},
                              {"Valor", 50.0},
                              {"Vencimento", PtBr::toDbDate(closed.addDays(30 * n))},
                              {"Pago", 0}});
    }
    ASSERT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?", {sales[0]}));
    for (const char* t :
         {"Caixa", "Banco1", "Banco2", "ContasReceber", "Cheques", "Fiados", "ContaFiado"})
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1 SET CodPagamento = NULL").arg(t)));
    ASSERT_TRUE(db().exec("DELETE FROM Pagamentos"));
    ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);

    pressOnSale(sales[0], {MsgResult::Yes});
    EXPECT_EQ(net("Caixa"), 5500);
    EXPECT_EQ(owed(), 5000) << rowsOf(g);
    // The sale and the receivable of its due date are one payment: the
    // marking settled the receivable too.
    EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {pending[0]}), 0);
    expectDay("sale marked", {5500, 0, 0, 5000, 5000});
    if (HasFailure()) ADD_FAILURE() << rowsOf(g);

    reopenOrder(g);
    removeLine(g, "ALINHAMENTO");
    const QString said = recloseInCash(g, "0,00");
    EXPECT_TRUE(said.startsWith("Nada resta a pagar")) << said.toStdString();
    EXPECT_EQ(openOf(g), 0) << said.toStdString() << "\n" << rowsOf(g);
    EXPECT_EQ(owed(), 0) << rowsOf(g);
    EXPECT_EQ(net("Caixa"), 5500);
    EXPECT_EQ(brokenChains(), QStringList());
    EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    // The second sale asks for nothing more: marked, nothing is posted.
    const qint64 second = sql("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {sales[1]});
    if (!second) {
        boxes_.setLenient(true);
        pressOnSale(sales[1], {MsgResult::Yes});
        boxes_.setLenient(false);
        EXPECT_EQ(net("Caixa"), 5500) << boxes_.texts().join(" | ").toStdString() << "\n"
                                      << rowsOf(g);
    }
}

}  // namespace at_the_counter
