// What a second review of the older-files money found, each a story whose
// figures are read back from the data file with plain SQL.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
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
        for (const char* t : {"Caixa", "ContasReceber", "ContasPagar", "Pagamentos", "OSAnteriores"})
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
        // The earlier file's first start.
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
        const QString asked = QStringLiteral("Este pagamento já foi lançado no Livro Caixa em "
                                             "%1. Lançar novamente?")
                                  .arg(PtBr::date(earlier));

        boxes.answer(MsgResult::Yes);
        settle(c.table, next, QStringLiteral("150,00"));
        EXPECT_TRUE(boxes.texts().contains(asked)) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(cashCents(c.column), 30000);
        EXPECT_EQ(number(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?").arg(table),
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

// A custom-plan instalment whose sale was corrected by hand 50,00 -> 55,00
// before the upgrade: the upgrade pairs the sale with its pending receivable
// (same order, same due date), so the receivable settled in full brings
// 50,00 in and marks the sale with it. "P" on the sale then reopens the pair;
// a write refused in the middle of it leaves the file as it was (the sale
// and receivable paid, no row moved, no new money). Done again with the
// reversal declined, and the sale marked once more with no posting, the
// instalment's money stays in the books once.
TEST_F(SeniorReview2, AReopenedPairFailingInTheMiddleWritesNothing) {
    constexpr qint64 kClient = 42, kOrder = 12;
    clientWithClosedOrder(kClient, kOrder);
    const QDate day = today.addDays(-20);
    qint64 sale = 0, pending = 0;
    for (int n = 1; n <= 2; ++n) {
        const qint64 s = db().insert("Fiados", {{"CodOs", kOrder},
                                                {"CodCliente", kClient},
                                                {"Data", PtBr::toDbDate(day)},
                                                {"Valor", 50.0},
                                                {"Vencimento", PtBr::toDbDate(today.addDays(n))},
                                                {"Pago", 0}});
        ASSERT_TRUE(Books::LancaNoLivro(db(), posting(Books::Book::ContaFiado, day, 5000,
                                                      Books::Direction::In,
                                                      PostingTexts::customAccountDebit(kOrder, n),
                                                      kClient))
                        .ok);
        const qint64 r = db().insert(
            "ContasReceber",
            {{"Data", PtBr::toDbDate(day)},
             {"Descricao",
              PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, n)},
             {"Valor", 50.0},
             {"Vencimento", PtBr::toDbDate(today.addDays(n))},
             {"Pago", 0}});
        if (n == 1) sale = s, pending = r;
    }
    ASSERT_TRUE(db().exec("UPDATE Fiados SET Valor = 55 WHERE Codigo = ?", {sale}));
    ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    const auto paymentOf = [&](const char* table, qint64 code) {
        return number(QStringLiteral("SELECT IFNULL(CodPagamento, 0) FROM %1 WHERE Codigo = ?")
                          .arg(QLatin1String(table)),
                      {code});
    };
    ASSERT_EQ(paymentOf("Fiados", sale), paymentOf("ContasReceber", pending));

    settle(Table::Receber, pending, QStringLiteral("50,00"));
    ASSERT_EQ(cashCents("Entrada"), 5000);
    EXPECT_EQ(number("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 1);
    Forms::discardAll();
    boxes.clear();

    // Every row of every table that carries a payment, as it stands.
    const auto snapshot = [&] {
        QStringList out;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "Cheques", "Fiados",
                              "ContasReceber", "ContasPagar"})
            for (const QVariantList& r :
                 db().rows(QStringLiteral("SELECT Codigo, IFNULL(CodPagamento, 0), IFNULL(Pago, "
                                          "0) FROM %1 ORDER BY Codigo")
                               .arg(QLatin1String(t))))
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(QLatin1String(t), r.value(0).toString(), r.value(1).toString(),
                                r.value(2).toString());
        for (const QVariantList& r :
             db().rows(QStringLiteral("SELECT Codigo, IFNULL(CodOs, 0), IFNULL(Tipo, 0) FROM "
                                      "Pagamentos ORDER BY Codigo")))
            out << QStringLiteral("Pagamentos %1 %2 %3")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return out;
    };
    const auto pressOnSale = [&] {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);  // Todas
        ctl<QPushButton>(f, "btnTodos")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
    };
    const QString reversal = QStringLiteral(
        "Este pagamento foi lançado no Livro Caixa em %1 (R$ 50,00). Lançar o estorno?")
                                 .arg(PtBr::date(today));
    const QStringList before = snapshot();
    ASSERT_TRUE(db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON ContasReceber BEGIN SELECT "
                          "RAISE(ABORT, 'recusado'); END"));
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressOnSale();
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts().value(0), reversal);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(cashCents("Entrada") - cashCents("Saida"), 5000);
    Forms::discardAll();
    boxes.clear();

    ASSERT_TRUE(db().exec("DROP TRIGGER refuse"));
    boxes.answer(MsgResult::No);
    pressOnSale();
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 0);
    EXPECT_EQ(number("SELECT Pago FROM ContasReceber WHERE Codigo = ?", {pending}), 0);
    Forms::discardAll();
    boxes.clear();
    // Marked again without posting: the instalment's 50,00 stands once.
    boxes.answer(MsgResult::No);
    pressOnSale();
    EXPECT_TRUE(boxes.allAnswered()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT Pago FROM Fiados WHERE Codigo = ?", {sale}), 1);
    EXPECT_EQ(cashCents("Entrada") - cashCents("Saida"), 5000);
    for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "Cheques", "Fiados",
                          "ContasReceber", "ContasPagar"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodPagamento IS NOT NULL "
                                        "AND CodPagamento NOT IN (SELECT Codigo FROM Pagamentos)")
                             .arg(QLatin1String(t))),
                  0)
            << t;
}

}  // namespace
