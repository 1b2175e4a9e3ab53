#pragma once
// An earlier version's order worked through the real windows with every
// question at its default, its money judged as a whole: what came into the
// books for the order since the first start, read back with plain SQL. The
// order's own windows (reopened, closed again) come from EarlierOrderWindows.
#include <QRegularExpression>
#include <optional>

#include "finance/EarlierOrderWindowsFixture.h"
#include "platform/ListView.h"

// The operator at the boxes: OK boxes answered OK, every question at its
// default (No where the box's default is No, else Yes, which takes the
// offers to post).
class AtDefaults : public OperatorAtTheBoxes {
  public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    QString said() const { return seen.join(QStringLiteral(" | ")); }

    // The operator's own answer to the questions whose text matches
    // `pattern` (the default to every other).
    void answer(const char* pattern, MsgResult given) {
        pattern_ = QRegularExpression(QString::fromUtf8(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
        given_ = given;
    }

  protected:
    MsgResult decide(const QString& text) override {
        if (!pattern_.pattern().isEmpty() && pattern_.match(text).hasMatch()) return given_;
        return buttons_ == MsgButtons::YesNoDefaultNo ? MsgResult::No : MsgResult::Yes;
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
    QRegularExpression pattern_;
    MsgResult given_ = MsgResult::Yes;
};

class EarlierOrderMoney : public EarlierOrderWindows {
  protected:
    // The earlier file upgraded; the last row of each book noted.
    void firstStart() {
        ASSERT_NO_FATAL_FAILURE(upgrade());
        noteBooks();
    }
    // The last row of each book noted, the operator at the boxes.
    void noteBooks() {
        for (int i = 0; i < 3; ++i)
            lastBefore_[i] = number(QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1")
                                        .arg(QLatin1String(kBooks[i])));
        op_.emplace();
    }
    // Contas a Receber: "P" and the settling dialog saved as it opens (paid
    // today in full, into the book it ticks).
    void settle(qint64 receivable) {
        OlderFileFixture::settleFull(receivable, today);
        Forms::discardAll();
    }
    // An instalment cheque of the order of `cents` written when it closed,
    // not cleared, due in `days`, with its receivable naming it.
    ChequeRow instalmentCheque(qint64 cents, int instalment, int days = 5) {
        return chequeWithItsReceivable(cents, instalment, closed, today.addDays(days));
    }
    // The money of the order that came into the books since the first start:
    // the rows written since whose text names the order, or whose CodOs or
    // whose payment's order is the order.
    qint64 orderMoney() { return CounterSteps::orderMoneySince(db(), lastBefore_, kOrder); }
    void judge(const char* after, qint64 sound) {
        SCOPED_TRACE(after);
        EXPECT_EQ(orderMoney(), sound)
            << "boxes: " << (op_ ? op_->said().toStdString() : std::string()) << "\nrows:\n"
            << rowsDump().toStdString();
    }

    // "Alterar" on the receivable's row in Contas a Receber, its amount typed
    // over, "Alterar" again to save.
    void typeOver(qint64 receivable, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ASSERT_NO_FATAL_FAILURE(selectReceivable(f, receivable));
        click(f, "btnAlterar");
        ASSERT_TRUE(f->isAltering()) << op_->said().toStdString();
        ctl<QLineEdit>(f, "txtValor")->setText(amount);
        click(f, "btnAlterar");
        ASSERT_FALSE(f->isAltering()) << op_->said().toStdString();
        f->unload();
        ASSERT_EQ(
            number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {receivable}),
            PtBr::toCents(PtBr::parseNumber(amount).value_or(0)));
    }
    // "Excluir" on the receivable's row, confirmed.
    void deleteReceivable(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        ASSERT_NO_FATAL_FAILURE(selectReceivable(f, receivable));
        op_->answer("^Excluir", MsgResult::Yes);
        CounterSteps::clickDelete(f);
        op_->answer("", MsgResult::Yes);
        f->unload();
        ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {receivable}), 0)
            << op_->said().toStdString();
    }
    // The receivable's row selected in Contas a Receber's list.
    void selectReceivable(frmMoviContasPR* f, qint64 receivable) {
        CounterSteps::selectReceivable(f, receivable, false);
    }

    static constexpr const char* kBooks[3] = {"Caixa", "Banco1", "Banco2"};
    qint64 lastBefore_[3] = {0, 0, 0};
    std::optional<AtDefaults> op_;

    const QDate closed = today.addDays(-60);
    const QDate partDay = today.addDays(-40);
};
