#pragma once
// Days at the counter on a data file of an earlier version, worked as a
// new operator works: the first start, where every book stood then, the
// settling dialog left with Enter through every field, and the order's money
// read back with plain SQL. The order's own windows (reopened, closed again)
// come from EarlierOrderWindows.
#include <QApplication>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "finance/EarlierOrderWindowsFixture.h"

// The operator at the boxes: OK boxes answered OK, every question at its
// default (the button Enter presses) but those the story answers (by a part
// of their text, the latest answer first). Every question is kept with its
// buttons.
class OperatorAtTheCounter : public OperatorAtTheBoxes {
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
        asked.push_back({text, buttons});
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    std::string said() const { return all().toStdString(); }
    QString all() const { return seen.join(QStringLiteral(" | ")); }
    // The boxes whose text matches `pattern`.
    std::vector<std::pair<QString, MsgButtons>> boxesLike(const char* pattern) const {
        const QRegularExpression re(QString::fromUtf8(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        std::vector<std::pair<QString, MsgButtons>> out;
        for (const auto& a : asked)
            if (re.match(a.first).hasMatch()) out.push_back(a);
        return out;
    }
    std::vector<std::pair<QString, MsgButtons>> asked;

  protected:
    MsgResult decide(const QString& text) override {
        for (const auto& [re, given] : rules_)
            if (re.match(text).hasMatch()) return given;
        return ScriptedDialogs::defaultAnswer(buttons_);
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
    std::vector<std::pair<QRegularExpression, MsgResult>> rules_;
};

class EarlierCounter : public EarlierOrderWindows {
  protected:
    // The first start; where every book stood then; the operator at the boxes.
    void firstStart() {
        ASSERT_NO_FATAL_FAILURE(upgrade());
        started();
    }
    // Where every book (the client's account among them) stood at the first
    // start; the operator at the boxes (a story gives them its own answers).
    virtual void started() {
        int i = 0;
        for (const char* t : kBooks)
            last_[i++] = number(
                QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1").arg(QLatin1String(t)));
        op_.emplace();
    }

    // The operator confirms the closing and declines the print offer.
    void answerTheClosing() {
        op_->answer("^Fechar O.S.", MsgResult::Yes);
        op_->answer("^Imprime", MsgResult::No);
    }

    // The order handed over, the payment window showing `charged` to pay,
    // and closed again on the booklet tab in two instalments, every window
    // closed after; the new instalments, written today, ask `asked` in all.
    void closeAgainOnABookletOfTwo(const char* charged, qint64 asked) {
        frmOSFormaPagto* pay = handOver();
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), QString::fromLatin1(charged)) << said();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(2);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnParcelasAdd_2"), Qt::LeftButton);
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << said();
        ASSERT_EQ(number("SELECT SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE IFNULL(Pago, "
                         "0) = 0 AND Data = ?",
                         {PtBr::toDbDate(today)}),
                  asked)
            << said() << "\n"
            << rowsDump().toStdString();
    }

    // The money of `order` that came into the three books since the first
    // start: the rows written since whose text names the order, or whose
    // CodOs or payment's order is the order (a row deleted by hand is gone
    // from it).
    qint64 orderMoney(qint64 order = kOrder) {
        return CounterSteps::orderMoneySince(db(), last_, order);
    }
    // What the open receivables still ask.
    qint64 stillAsked() {
        return number(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) "
            "= 0");
    }
    qint64 openReceivables() {
        return number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0");
    }
    // The net of the client's account (debits in, credits out).
    qint64 accountCents() {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    }
    // Each book's balances run as the sum of its rows.
    void chained() {
        expectChained(Books::Book::Caixa);
        expectChained(Books::Book::Banco1);
        expectChained(Books::Book::Banco2);
        expectChained(Books::Book::ContaFiado, kClient);
    }
    std::string said() const { return op_ ? op_->said() : std::string(); }
    std::string why() { return said() + "\n" + rowsDump().toStdString(); }

    // ---- the settling dialog, with the keyboard ----

    // The payment day typed (real keys) over the dialog's "Vencimento".
    void typeTheDay(frmMoviContasPRBaixa* d) {
        auto* day = ctl<QLineEdit>(d, "txtVencimento");
        day->setFocus(Qt::OtherFocusReason);
        day->selectAll();
        QTest::keyClicks(day, PtBr::date(today).remove(QLatin1Char('/')));
    }
    // Enter from the focused field of the settling dialog until it has saved
    // and closed (or, when `staysOpen`, for a few presses: it must be open).
    void enterThrough(frmMoviContasPRBaixa* d, bool staysOpen = false) {
        for (int i = 0; i < 12 && Forms::find("frmMoviContasPRBaixa"); ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : d, Qt::Key_Return);
            QCoreApplication::processEvents();
            if (staysOpen && i >= 6) break;
        }
        if (staysOpen)
            EXPECT_NE(Forms::find("frmMoviContasPRBaixa"), nullptr) << "the dialog closed";
        else
            EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr)
                << "the settling dialog stayed open: " << said();
    }
    // The settling dialog of the receivable, its payment day typed and every
    // field after it left with Enter. What its "Valor Total" showed.
    QString settleWithEnter(qint64 code, bool staysOpen = false) {
        frmMoviContasPRBaixa* d = openSettling(code);
        EXPECT_NE(d, nullptr);
        if (!d) return {};
        const QString shown = ctl<QLabel>(d, "lblValor")->text();
        typeTheDay(d);
        enterThrough(d, staysOpen);
        Forms::discardAll();
        return shown;
    }

    static constexpr const char* kBooks[4] = {"Caixa", "Banco1", "Banco2", "ContaFiado"};
    qint64 last_[4] = {0, 0, 0, 0};
    std::optional<OperatorAtTheCounter> op_;

    const QDate closed = today.addDays(-60);
    const QDate partDay = today.addDays(-40);
};
