// What a second review of the older-files money found, each a story whose
// figures are read back from the data file with plain SQL.
#include <QCheckBox>
#include <QTabWidget>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

class SeniorReview2 : public FinanceFixture {
  protected:
    qint64 number(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    qint64 cashCents(const char* column) {
        return number(QStringLiteral("SELECT IFNULL(SUM(ROUND(%1 * 100)), 0) FROM Caixa WHERE %1 "
                                     "IS NOT NULL")
                          .arg(QLatin1String(column)));
    }
    frmMoviContasPR* accounts(Table table) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(table == Table::Receber ? 0 : 1);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "P" on the open account: a receivable settled in full today in the
    // settling dialog with its entry in the cash book, a payable paid today
    // for its amount. Boxes the action raises are answered by the script.
    void settle(Table table, qint64 codigo, const QString& amount) {
        frmMoviContasPR* f = accounts(table);
        if (table == Table::Pagar) {
            boxes.answerInput(PtBr::date(today)).answerInput(amount);
            pressKeyOnRow(f->list(Table::Pagar), codigo);
            return;
        }
        pressKeyOnRow(f->list(Table::Receber), codigo);
        auto* d = qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        type(d, "txtVencimento", PtBr::date(today));
        click(d, "btnSalvar");
    }
};

// An account of an earlier version's file, settled there with its cash book
// entry and then reopened by hand (the entry stands, of no payment), and its
// next month of the same text and amount, open. The next month is settled
// first in this version (asked, since the earlier entry stands: answered
// Yes, it is a new month's money, its entry now of its own payment). The
// reopened account, settled again, must still be asked about its earlier
// entry: the next month's entry is its own payment's money, so it explains
// neither that entry nor counts as a month that may have made it. No posts
// nothing.
TEST_F(SeniorReview2, AReopenedEarlierAccountIsAskedAboutAfterItsTwinWasSettledInThisVersion) {
    struct Case {
        const char* name;
        Table table;
        const char* column;  // of the cash book
    };
    const Case cases[] = {{"receivable", Table::Receber, "Entrada"},
                          {"payable", Table::Pagar, "Saida"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        for (const char* t : {"Caixa", "ContasReceber", "ContasPagar", "Pagamentos"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        const QString table =
            c.table == Table::Receber ? QStringLiteral("ContasReceber") : QStringLiteral("ContasPagar");
        const QString text = QStringLiteral("MENSALIDADE OFICINA");
        const QDate earlier = today.addDays(-30);
        const auto account = [&](const QDate& day) {
            return db().insert(table, {{"Data", PtBr::toDbDate(day)},
                                       {"Descricao", text},
                                       {"Valor", 150.0},
                                       {"Vencimento", PtBr::toDbDate(day)},
                                       {"Pago", 0}});
        };
        // (Due today, both listed by the window.)
        const qint64 reopened = account(today);
        ASSERT_GT(db().insert("Caixa", {{"Data", PtBr::toDbDate(earlier)},
                                        {"Descricao", text},
                                        {QString::fromLatin1(c.column), 150.0}}),
                  0);
        const qint64 next = account(today);
        const QString asked = QStringLiteral("Este pagamento já foi lançado no Livro Caixa em "
                                             "%1. Lançar novamente?")
                                  .arg(PtBr::date(earlier));

        boxes.answer(MsgResult::Yes);
        settle(c.table, next, QStringLiteral("150,00"));
        ASSERT_TRUE(boxes.texts().contains(asked)) << boxes.texts().join('|').toStdString();
        ASSERT_EQ(cashCents(c.column), 30000);
        ASSERT_EQ(number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?").arg(table),
                         {next}),
                  1);
        boxes.clear();

        boxes.answer(MsgResult::No);
        settle(c.table, reopened, QStringLiteral("150,00"));
        EXPECT_TRUE(boxes.texts().contains(asked)) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(cashCents(c.column), 30000);
        EXPECT_EQ(number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?").arg(table),
                         {reopened}),
                  1);
        Forms::discardAll();
    }
}

}  // namespace
