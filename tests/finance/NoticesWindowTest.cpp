/*
 * Seeds payables, receivables, cheques and client account rows straight into the database, then
 * opens the notices window and checks its four lists. The lists are payables and receivables due
 * within fifteen days either side of today, open cheques, and clients' balances, each closed by a
 * total row. Every row must be written before open is called: opening the window again while it is
 * open brings it forward without reading the data again. The last test also checks that the
 * general balance and the debtors' report read the same client balance as the window.
 */
#include "CreditWindowsFixture.h"
#include "finance/Notices.h"
#include "finance/frmInfoAviso.h"
#include "reports/MoneyReports.h"
#include "reports/PartsSold.h"

namespace {

class NoticesWindowTest : public CreditWindowsFixture {
  protected:
    // Writes a payable or receivable, dated today, into the named table. pago is stored as 1 or 0.
    void account(const char* table, const QString& text, double valor, const QDate& due,
                 bool pago = false) {
        db().insert(QString::fromLatin1(table), {{"Data", day(today)},
                                                 {"Descricao", text},
                                                 {"Valor", valor},
                                                 {"Vencimento", day(due)},
                                                 {"Pago", pago ? 1 : 0}});
    }
    // Returns the new cheque's code. pago is stored as given, so -1 marks a cleared cheque, as the
    // test below uses it.
    qint64 cheque(double valor, const QDate& due, int pago) {
        return db().insert("Cheques", {{"CodOs", 0},
                                       {"Data", day(today)},
                                       {"Valor", valor},
                                       {"Vencimento", day(due)},
                                       {"Pago", pago}});
    }
    // Collects the first column of every row. Rows are read from 1 through count inclusive.
    QStringList firsts(ListView* l) {
        QStringList out;
        for (int i = 1; i <= l->count(); ++i) out << l->text(i);
        return out;
    }
};

}  // namespace

TEST_F(NoticesWindowTest, FourListsAroundToday) {
    account("ContasPagar", "LUZ", 80.00, today.addDays(-15));
    account("ContasPagar", "AGUA", 20.50, today.addDays(15));
    // At sixteen days, ANTES and DEPOIS fall just outside the fifteen-day span, and PAGA is
    // already paid, so only LUZ and AGUA are listed.
    account("ContasPagar", "ANTES", 1.00, today.addDays(-16));
    account("ContasPagar", "DEPOIS", 1.00, today.addDays(16));
    account("ContasPagar", "PAGA", 1.00, today, true);
    account("ContasReceber", "CHEQUE CÓD 0003/0012-01", 50.00, today);
    account("ContasReceber", "CARNÊ Nº 0012-02", 75.00, today.addDays(3));
    for (int i = 0; i < 6; ++i) cheque(1.0, today.addDays(40), 0);  // codes 1..6, outside
    const qint64 seven = cheque(33.30, today.addDays(2), 0);
    cheque(99.00, today, -1);  // cleared
    const qint64 ana = addClient("ANA");
    const qint64 bia = addClient("BIA");
    const qint64 caio = addClient("CAIO");
    accountRow(ana, QDate(2024, 1, 1), "X", 10000, true);
    accountRow(ana, QDate(2024, 2, 1), "Y", 10000, false);  // back to zero: not listed
    accountRow(bia, QDate(2024, 1, 5), "X", 2500, false);   // negative: listed, lowers the total
    accountRow(caio, QDate(2024, 3, 9), "X", 4000, true);
    db().exec("DELETE FROM Clientes WHERE Codigo = ?", {caio});

    auto* f = open<frmInfoAviso>();
    EXPECT_EQ(f->windowTitle(),
              "Oficina Teste - [Vencimento de Contas de: " + PtBr::date(today.addDays(-15)) +
                  " à " + PtBr::date(today.addDays(15)) + "]");
    ListView* pagar = list(f, "Lista_0");
    EXPECT_EQ(firsts(pagar), (QStringList{"LUZ", "AGUA", "TOTAL:"}));
    EXPECT_EQ(pagar->row(2), (QStringList{"AGUA", "20,50", PtBr::date(today.addDays(15))}));
    // The total row adds the listed amounts, 80,00 + 20,50 = 100,50, and shows a single space in
    // the due-date column.
    EXPECT_EQ(pagar->row(3), (QStringList{"TOTAL:", "100,50", " "}));
    EXPECT_EQ(pagar->columnText(2), "Vencimento");
    // The cheque receivable is left to the cheques list.
    EXPECT_EQ(list(f, "Lista_1")->row(1),
              (QStringList{"CARNÊ Nº 0012-02", "75,00", PtBr::date(today.addDays(3))}));
    EXPECT_EQ(list(f, "Lista_1")->row(2), (QStringList{"TOTAL:", "75,00", " "}));
    EXPECT_EQ(list(f, "Lista_2")->row(1), (QStringList{"CHEQUE CÓD: " + PtBr::code(seven), "33,30",
                                                       PtBr::date(today.addDays(2))}));
    EXPECT_EQ(list(f, "Lista_2")->text(1), "CHEQUE CÓD: 0007");
    // Two rows are expected: cheque 0007 and the total. The cheques due in forty days and the
    // cleared one are left out.
    EXPECT_EQ(list(f, "Lista_2")->count(), 2);
    ListView* pend = list(f, "Lista_3");
    EXPECT_EQ(pend->columnText(1), "Saldo Devedor");
    EXPECT_EQ(firsts(pend), (QStringList{"BIA", "REGISTRO NÃO LOCALIZADO", "TOTAL:"}));
    EXPECT_EQ(pend->row(1), (QStringList{"BIA", "-25,00", "05/01/2024"}));
    // ANA's last row brings her back to zero, so she is not listed. CAIO's 40,00 stays under
    // REGISTRO NÃO LOCALIZADO because his client row was deleted. The total is 40,00 - 25,00 =
    // 15,00.
    EXPECT_EQ(pend->row(3), (QStringList{"TOTAL:", "15,00", " "}));

    // Opened again while open: brought forward, not refilled.
    account("ContasPagar", "NOVA", 5.00, today);
    open<frmInfoAviso>();
    // NOVA is due today, yet the count is still 3, which shows the window was not refilled.
    EXPECT_EQ(pagar->count(), 3);
}

TEST_F(NoticesWindowTest, EmptyListsAndACheckReceivableAlone) {
    account("ContasReceber", "CHEQUE CÓD 0003/0012-00", 50.00, today);
    auto* f = open<frmInfoAviso>();
    EXPECT_EQ(list(f, "Lista_0")->count(), 0);
    EXPECT_EQ(list(f, "Lista_2")->count(), 0);
    // Only a cheque's receivable: the zero total row alone.
    EXPECT_EQ(firsts(list(f, "Lista_1")), QStringList{"TOTAL:"});
    // Column 1 of the first row holds the amount.
    EXPECT_EQ(list(f, "Lista_1")->text(1, 1), "0,00");
    // With no balance to show, the pending list holds this single mixed-case row and no total row.
    EXPECT_EQ(firsts(list(f, "Lista_3")), QStringList{"Registro não Localizado"});
}

TEST_F(NoticesWindowTest, ACustomPlanChequeIsCountedInTheChequesListOnly) {
    // A custom plan's cheque: the cheque itself and its receivable, which
    // names the client before the cheque's code.
    const qint64 c = cheque(75.00, today, 0);
    account("ContasReceber", "CHEQUE: ANA - CÓD " + PtBr::code(c) + "/0012-02", 75.00, today);
    account("ContasReceber", "CARNÊ Nº 0012-01", 30.00, today);
    auto* f = open<frmInfoAviso>();
    // The receivable that names the client before the cheque code is dropped, just like the plain
    // cheque form.
    EXPECT_EQ(firsts(list(f, "Lista_1")), (QStringList{"CARNÊ Nº 0012-01", "TOTAL:"}));
    EXPECT_EQ(list(f, "Lista_1")->text(2, 1), "30,00");
    // Row 2 of the cheques list is its total, so the cheque's 75,00 is counted there only.
    EXPECT_EQ(list(f, "Lista_2")->text(2, 1), "75,00");
}

// A client account row whose date another program stored in another form
// ("25/03/2026" sorts after every ISO date as text) is no balance of the
// client: the notices window, the general balance and the debtors' report
// read the last row of a date the program reads.
TEST_F(NoticesWindowTest, AnAccountRowOfAnUnreadableDateIsNoClientsBalance) {
    const qint64 ana = addClient("ANA");
    accountRow(ana, QDate(2024, 1, 1), "X", 10000, true);
    // Raw SQL keeps the date as dd/mm/yyyy text. Its Saldo of 999 must show up in none of the
    // three readings.
    ASSERT_TRUE(
        db().exec("INSERT INTO ContaFiado (CodCliente, Data, Descricao, Entrada, Saldo) "
                  "VALUES (?, '25/03/2026', 'Y', 50, 999)",
                  {ana}));
    auto* f = open<frmInfoAviso>();
    ListView* pend = list(f, "Lista_3");
    ASSERT_EQ(pend->count(), 2);
    EXPECT_EQ(pend->row(1), (QStringList{"ANA", "100,00", "01/01/2024"}));
    EXPECT_EQ(pend->row(2), (QStringList{"TOTAL:", "100,00", " "}));

    const Reports::Balance lines = Reports::balance(db(), today, today);
    EXPECT_EQ(lines[Reports::ClientDebts].count, 1);
    // The report's totals are in cents: 10000 is 100,00.
    EXPECT_EQ(lines[Reports::ClientDebts].total, 10000);
    const Reports::List debtors = Reports::debtorsList(db());
    ASSERT_EQ(debtors.rows.size(), 2);
    // mid(2) skips the debtor row's first two columns, leaving the balance and its date.
    EXPECT_EQ(debtors.rows.front().mid(2), (QStringList{"100,00", "01/01/2024"}));
}
