#pragma once
// An earlier version's order of 100,00 closed again at the
// counter: the order (a vehicle, two typed lines of 50,00) closed sixty days
// ago, its documents written as the earlier version wrote them, then after
// the first start reopened in "Altera O.S.", perhaps changed, and closed
// again from the order query on the cash tab, with the operator at the
// reclosing's boxes; the money of the order judged with plain SQL.
#include <functional>
#include <optional>

#include "finance/EarlierOrderMoney.h"

// The operator at a reclosing's boxes: the closing confirmed ("Fechar
// O.S."), the print offer declined, a deletion ("Excluir o Registro")
// confirmed when the story says so, every other question at its default.
class AtTheReclosing : public AtDefaults {
  public:
    enum class Deletion { AtItsDefault, Confirmed };
    explicit AtTheReclosing(Deletion deletion = Deletion::AtItsDefault) : deletion_(deletion) {}

  protected:
    MsgResult decide(const QString& text) override {
        if (text.startsWith(QStringLiteral("Fechar O.S."))) return MsgResult::Yes;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        if (deletion_ == Deletion::Confirmed &&
            text.startsWith(QStringLiteral("Excluir o Registro")))
            return MsgResult::Yes;
        return AtDefaults::decide(text);
    }

  private:
    Deletion deletion_;
};

class EarlierReclosing : public EarlierOrderMoney {
  protected:
    // The order marked closed again as it is written when `markedClosed`.
    explicit EarlierReclosing(bool markedClosed = false) : markedClosed_(markedClosed) {}

    // The order of 100,00: a vehicle, two typed lines of 50,00, closed sixty
    // days ago.
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        earlierOrder(closed, 50, markedClosed_);
    }

    // A booklet instalment of the order of 50,00, still open, due in `n`
    // weeks (in the accounts window's list as it opens).
    qint64 bookletOf50(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 5000, closed,
                          today.addDays(7 * n), true);
    }

    // Contas a Receber with the receivable selected in its list, in `f`.
    void selectReceivable(qint64 code, frmMoviContasPR*& f) {
        f = accounts();
        ASSERT_NE(f, nullptr);
        CounterSteps::selectReceivable(f, code, false);
    }
    // "Alterar" in Contas a Receber: the receivable's amount typed over.
    void alterAmount(qint64 code, const char* amount) {
        frmMoviContasPR* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(selectReceivable(code, f));
        click(f, "btnAlterar");
        type(f, "txtValor", QString::fromLatin1(amount));
        click(f, "btnAlterar");
        Forms::discardAll();
        ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {code}),
                  QString::fromLatin1(amount).remove(',').remove('.').toLongLong());
    }
    // "Excluir" in Contas a Receber on the receivable, confirmed.
    void deleteReceivable(qint64 code) {
        frmMoviContasPR* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(selectReceivable(code, f));
        op_->answer("Excluir o Registro", MsgResult::Yes);
        CounterSteps::clickDelete(f);
        Forms::discardAll();
        ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {code}), 0);
    }

    // The row `row` of `table` deleted by hand in the window `name` (the
    // cash book or Relação de Cheques, an administrator): "Excluir",
    // answered Sim.
    template <class Window>
    void deleteInWindow(const char* name, const char* table, qint64 row) {
        Window* f = nullptr;
        ASSERT_NO_FATAL_FAILURE(selectInWindow(name, row, f));
        AtTheReclosing deleting(AtTheReclosing::Deletion::Confirmed);
        ctl<QPushButton>(f, "btnExcluir")->click();
        Forms::discardAll();
        ASSERT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?")
                             .arg(QLatin1String(table)),
                         {row}),
                  0);
    }

    // The order reopened in "Altera O.S." and closed again on its earlier
    // payments (the cash tab) after `change`, the operator at the
    // reclosing's boxes (a deletion as `deletion` says), their texts added to
    // closingSaid_; the operator at the defaults again after it when
    // `atDefaultsAfter`. What the payment window showed to pay.
    QString reclosedAfter(const std::function<void()>& change, AtTheReclosing::Deletion deletion,
                          bool atDefaultsAfter) {
        op_.reset();
        AtTheReclosing closing(deletion);
        reopenOrder();
        change();
        const std::optional<QString> shown =
            closedAgainInCash([&] { return closing.said().toStdString(); });
        if (!shown) return {};
        closingSaid_ += closing.said() + QStringLiteral(" || ");
        if (atDefaultsAfter) op_.emplace();
        return *shown;
    }
    QString closingSaid_;

    // What the order's receivables still ask, in cents.
    qint64 openOfOrder() { return CounterSteps::openReceivablesOf(db(), kOrder); }

    // Every receivable of the order still open, settled at the defaults.
    void settleAllOpen() {
        op_.emplace();
        const auto open =
            db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
        for (const QVariantList& r : open)
            if (!paid("ContasReceber", r[0].toLongLong())) settle(r[0].toLongLong());
    }

  private:
    bool markedClosed_;
};
