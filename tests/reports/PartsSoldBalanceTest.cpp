/*
 * Checks two report computations against rows written straight into a fresh data file. The first
 * is the parts-and-services sold list, which merges order lines by part code within a date period.
 * The second is the general balance, which sums orders, entry notes, receivables, payables, loose
 * cheques and client debts into counts and cent totals. Each is run both as a plain function over
 * the database and through its window, whose fill button shows the figures and reports read
 * failures in a message box. The failure cases rename a table so that a read fails, and the
 * failed-balance case renames it back before the next pass.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ReportFixture.h"
#include "ledgers/Books.h"
#include "platform/ListView.h"
#include "reports/PartsSold.h"
#include "reports/frmBalanco.h"
#include "reports/frmRelatorio.h"
#include "support/QtPrinters.h"
#include "support/Shots.h"
#include "support/Postings.h"

namespace {

using Rows = QList<QStringList>;

// Adds two row writers to the shared fixture: one for order lines, and one for money rows in any
// table whose date column, value and paid flag the caller names.
class PartsSoldBalance : public ReportFixture {
  protected:
    // Writes one OSPecas line. kind is the PSA flag ("P", "S" or "A") that the report filters on,
    // and part 0 stands for a line typed without a registered part.
    void line(qint64 os, qint64 part, double qty, const QString& text, double unit, const char* kind) {
        db().insert("OSPecas", {{"CodOS", os},
                                {"CodPeca", part},
                                {"Quantidade", qty},
                                {"Descricao", text},
                                {"ValorUnit", unit},
                                {"PSA", QString::fromLatin1(kind)}});
    }
    // more carries extra columns for tables that need them, such as the CodOs of a cheque.
    void money(const char* table, const char* dateColumn, const char* date, double value, int paid,
               const Database::Values& more = {}) {
        Database::Values v{{QString::fromLatin1(dateColumn), QString::fromLatin1(date)},
                           {"Valor", value},
                           {"Pago", paid}};
        // Extra columns are appended after the date, value and paid columns, so the insert lists
        // them last.
        v.insert(v.end(), more.begin(), more.end());
        // A fatal assertion here leaves only this helper; the calling test keeps running, with the
        // failed insert and the database error on record.
        ASSERT_GT(db().insert(QString::fromLatin1(table), v), 0) << db().lastError().toStdString();
    }
};

// Worked totals: the spark plug sells 4 at 10,00 and 2 at 12,00, shown as one row with quantity 06
// and total 40 + 24 = 64,00, carrying the first line's text and price. Oil is 3.5 x 33.333 =
// 116.6655, shown as 116,67. The grand total is 64,00 + 116,67 + 150,00 = 330,67. Lines of kind A
// and the order opened at midnight after the period are left out, while 23:59:59 on the last day
// is kept.
TEST_F(PartsSoldBalance, PartsSoldMergeLinesOfOneCodeAcrossOrders) {
    const qint64 vela = part("VELA", "P", 0, 1.0, true);
    const qint64 oleo = part("OLEO", "P", 2, 1.0, true);
    const qint64 revisao = part("REVISAO", "S", 0, 0.0, false);
    const qint64 a = order(1, 1, "2024-03-01 08:00:00");
    const qint64 b = order(1, 1, "2024-03-31 23:59:59");
    const qint64 late = order(1, 1, "2024-04-01 00:00:00");
    line(a, vela, 4, "VELA NGK", 10.0, "P");
    line(b, vela, 2, "VELA NGK NOVA", 12.0, "P");  // the price changed: the total follows
    line(a, oleo, 3.5, "OLEO 5W30", 33.333, "P");
    line(b, revisao, 1, "REVISAO", 150.0, "S");
    line(a, 0, 1, "LINHA DIGITADA", 5.0, "A");  // typed lines never count
    line(late, vela, 100, "VELA", 10.0, "P");
    const Reports::List all =
        Reports::partsSold(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos");
    EXPECT_EQ(all.rows,
              (Rows{{PtBr::code(vela), "VELA NGK", "06", "10,00", "64,00"},
                    {PtBr::code(oleo), "OLEO 5W30", "3,500", "33,33", "116,67"},
                    {PtBr::code(revisao), "REVISAO", "01", "150,00", "150,00"},
                    {" ", "TOTAL:", " ", " ", "330,67"}}));
    // The service filter keeps the service row and the total, two rows; the parts filter keeps the
    // two part rows and the total, three rows.
    EXPECT_EQ(Reports::partsSold(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), "Serviços").rows.size(), 2);
    EXPECT_EQ(Reports::partsSold(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), "Peças").rows.size(), 3);
    // With no order in the period the list is empty and carries a message, unlike the case below,
    // where the not-found text is a row of the list itself.
    const Reports::List none = Reports::partsSold(db(), QDate(2020, 1, 1), QDate(2020, 1, 31), "Todos");
    EXPECT_EQ(none.emptyMessage, "Registro não localizado");
    EXPECT_TRUE(none.rows.isEmpty());
    // Orders in the period but no line of the kind.
    const qint64 c = order(1, 1, "2024-05-10 10:00:00");
    line(c, revisao, 1, "REVISAO", 10.0, "S");
    EXPECT_EQ(Reports::partsSold(db(), QDate(2024, 5, 1), QDate(2024, 5, 31), "Peças").rows,
              (Rows{{"Registro não Localizado"}}));
    // Nothing is left in the data file.
    EXPECT_FALSE(db().hasTable("RelaPecas"));
}

TEST_F(PartsSoldBalance, TheDialogFillsTheReportWindowAndCloses) {
    const qint64 vela = part("VELA", "P", 0, 1.0, true);
    line(order(1, 1, PtBr::toDbDate(QDate::currentDate())), vela, 2, "VELA", 10.0, "P");
    // Another report is open: it is closed rather than mixed with this one.
    ModoAbertura = ModoRelaCompras;
    ASSERT_TRUE(Forms::show<frmRelatorio>());
    auto* dialog = Forms::show(QStringLiteral("frmRelaSelecaoPecas"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "OFICINA TESTE - [Relatório de Peças e Serviços]");
    // The fill closes the dialog and reuses the report window already open, switching its mode and
    // title to the parts-sold listing.
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    EXPECT_FALSE(Forms::isOpen("frmRelaSelecaoPecas"));
    auto* w = Forms::find<frmRelatorio>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->reportMode(), ModoRelaPecasVendidas);
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Relatório de Peças/Serviços Vendidos]");
    // Two rows: the one spark plug row, 2 x 10,00 = 20,00, and the total row.
    ASSERT_EQ(w->list()->count(), 2);
    EXPECT_EQ(w->list()->text(1, 4), "20,00");
    // A second run over the open window replaces its rows.
    dialog = Forms::show(QStringLiteral("frmRelaSelecaoPecas"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    EXPECT_EQ(w->list()->count(), 2);
}

// Renaming the orders table makes the first query fail. The list must carry error text naming that
// table and no empty message, so the window shows a read failure rather than the no-order message.
TEST_F(PartsSoldBalance, AFailedFirstReadIsSaidAsAFailureNotAsNoOrder) {
    // The orders cannot be read (a damaged data file).
    ASSERT_TRUE(db().exec("ALTER TABLE OrdemServico RENAME TO OrdemServicoGuardada"));
    const Reports::List broken =
        Reports::partsSold(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos");
    EXPECT_TRUE(broken.emptyMessage.isEmpty());
    EXPECT_TRUE(broken.error.contains("OrdemServico")) << broken.error.toStdString();

    // Queues the OK answer for the message box that the failed fill raises.
    boxes_.answer(MsgResult::OK);
    auto* dialog = Forms::show(QStringLiteral("frmRelaSelecaoPecas"));
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    ASSERT_FALSE(boxes_.texts().isEmpty());
    EXPECT_TRUE(boxes_.last().text.startsWith("Não foi possível ler os dados do relatório: "))
        << boxes_.last().text.toStdString();
    EXPECT_FALSE(boxes_.texts().contains(Reports::NoOrderMessage));
}

// Worked figures in cents: orders of 100,10 paid plus 50,00 open give 2, 15010, 10010 and 5000,
// and the 999,00 order five minutes into April falls outside the period. The cheque with CodOs 0
// and paid flag -1 counts as a loose paid cheque, while the one tied to order 12 is not counted.
// Client 2's debt is paid back to zero and not counted, so only client 1's 4000 remains, even
// though both postings are dated before the period.
TEST_F(PartsSoldBalance, BalanceLinesAndTotalsFromTheData) {
    const char* in = "2024-03-15 00:00:00";
    money("OrdemServico", "DataIn", "2024-03-31 15:00:00", 100.10, 1);
    money("OrdemServico", "DataIn", "2024-03-01 00:00:00", 50.0, 0);
    money("OrdemServico", "DataIn", "2024-04-01 00:05:00", 999.0, 1);  // after the period
    money("NotasEntradas", "Data", in, 30.0, 1);
    money("ContasReceber", "Vencimento", in, 20.0, 0);
    money("ContasPagar", "Vencimento", in, 200.0, 0);
    money("Cheques", "Vencimento", in, 15.0, -1, {{"CodOs", 0}});
    money("Cheques", "Vencimento", in, 70.0, 0, {{"CodOs", 12}});  // taken at a closing
    auto post = [&](qint64 client, QDate d, qint64 cents, Books::Direction dir) {
        ASSERT_TRUE(
            Books::LancaNoLivro(db(), posting(Books::Book::ContaFiado, d, cents, dir, "X", client))
                .ok);
    };
    post(1, QDate(2024, 1, 1), 4000, Books::Direction::In);
    post(2, QDate(2024, 1, 1), 1000, Books::Direction::In);
    post(2, QDate(2024, 1, 2), 1000, Books::Direction::Out);  // paid up
    const Reports::Balance b = Reports::balance(db(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    auto eq = [](const Reports::BalanceLine& l, qint64 count, qint64 total, qint64 paid, qint64 open) {
        EXPECT_EQ(l.count, count);
        EXPECT_EQ(l.total, total);
        EXPECT_EQ(l.paid, paid);
        EXPECT_EQ(l.open, open);
    };
    eq(b[Reports::Orders], 2, 15010, 10010, 5000);
    eq(b[Reports::EntryNotes], 1, 3000, 3000, 0);
    eq(b[Reports::Receivables], 1, 2000, 0, 2000);
    eq(b[Reports::Payables], 1, 20000, 0, 20000);
    eq(b[Reports::LooseCheques], 1, 1500, 1500, 0);
    eq(b[Reports::ClientDebts], 1, 4000, 0, 4000);
    // With all six lines selected, entry notes and payables enter with a minus sign. The total is
    // 15010 - 3000 + 2000 - 20000 + 1500 + 4000 = -490 cents, paid is 8510, open is -9000, and the
    // count adds up to 2+1+1+1+1+1 = 7.
    const Reports::BalanceLine all = Reports::balanceTotals(b, {true, true, true, true, true, true});
    eq(all, 7, 15010 - 3000 + 2000 - 20000 + 1500 + 4000, 10010 - 3000 + 1500,
       5000 + 2000 - 20000 + 4000);
    // With no line selected, every figure is zero.
    const Reports::BalanceLine none = Reports::balanceTotals(b, {});
    eq(none, 0, 0, 0, 0);
}

// One paid order of 10,00 and one open payable of 50,00 are dated today. Their total, 10,00 -
// 50,00 = -40,00, shows in red; unticking the payables line recomputes it to 10,00 in blue without
// another fill.
TEST_F(PartsSoldBalance, BalanceWindowFillsAndRecolours) {
    money("OrdemServico", "DataIn", PtBr::toDbDate(QDate::currentDate()).toUtf8().constData(), 10.0, 1);
    money("ContasPagar", "Vencimento", PtBr::toDbDate(QDate::currentDate()).toUtf8().constData(),
          50.0, 0);
    auto* w = Forms::show<frmBalanco>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Balanço Geral]");
    // Before the fill the count label holds "0", and afterwards the two-digit "01".
    EXPECT_EQ(w->findChild<QLabel*>("lblLinha1_0")->text(), "0");
    QTest::mouseClick(w->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    EXPECT_EQ(w->findChild<QLabel*>("lblLinha1_0")->text(), "01");
    EXPECT_EQ(w->findChild<QLabel*>("lblLinha1_1")->text(), "10,00");
    auto* total = w->findChild<QLabel*>("lblTotal_1");
    EXPECT_EQ(total->text(), "-40,00");
    EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::mouseClick(w->findChild<QCheckBox*>("chk4"), Qt::LeftButton);  // without the payables
    EXPECT_EQ(total->text(), "10,00");
    EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w->findChild<QLabel*>("lblTotal_0")->text(), "01");
}

// A read that fails mid-way (a damaged data file) is said as a failure, and the
// figures on show stay as they were instead of turning to zeros.
TEST_F(PartsSoldBalance, AFailedBalanceReadIsSaidAndKeepsTheFiguresOnShow) {
    money("OrdemServico", "DataIn", PtBr::toDbDate(QDate::currentDate()).toUtf8().constData(), 10.0, 1);
    auto* w = Forms::show<frmBalanco>();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
    ASSERT_EQ(w->findChild<QLabel*>("lblLinha1_1")->text(), "10,00");

    // Each table is renamed to the same name, Guardada, so it must be renamed back at the end of
    // the pass before the next table can take that name.
    for (const char* table : {"OrdemServico", "ContaFiado"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO Guardada").arg(table)));
        QString error;
        // The direct call must name the missing table in its error text.
        Reports::balance(db(), QDate::currentDate(), QDate::currentDate(), &error);
        EXPECT_TRUE(error.contains(table)) << error.toStdString();

        boxes_.answer(MsgResult::OK);
        QTest::mouseClick(w->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
        ASSERT_FALSE(boxes_.texts().isEmpty());
        EXPECT_TRUE(boxes_.last().text.startsWith("Não foi possível ler os dados do relatório: "))
            << boxes_.last().text.toStdString();
        // After the failed fill, the labels still hold the figures of the earlier successful fill.
        EXPECT_EQ(w->findChild<QLabel*>("lblLinha1_0")->text(), "01");
        EXPECT_EQ(w->findChild<QLabel*>("lblLinha1_1")->text(), "10,00");
        EXPECT_EQ(w->findChild<QLabel*>("lblTotal_1")->text(), "10,00");
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Guardada RENAME TO %1").arg(table)));
    }
}

}  // namespace

namespace {

// A picture of the balance for a person to look at; not run by CI
// (--gtest_also_run_disabled_tests; $SHOTS_DIR, default /tmp/shots-reports).
TEST_F(PartsSoldBalance, DISABLED_Screenshot) {
    // Writes forty orders, alternating open and paid, plus one large payable, to show a long
    // balance with a negative total; the fill is called directly instead of through a click.
    const QString today = PtBr::toDbDate(QDate::currentDate());
    for (int i = 0; i < 40; ++i) money("OrdemServico", "DataIn", today.toUtf8().constData(), 1234.56 + i, i % 2);
    money("ContasPagar", "Vencimento", today.toUtf8().constData(), 50000.0, 0);
    auto* w = Forms::show<frmBalanco>();
    w->btnPreenche_Click();
    Shots::save(w, "balance.png", "/tmp/shots-reports");
}

}  // namespace
