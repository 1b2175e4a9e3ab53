/*
 * Checks the money reports of an order and of a period: payment breakdowns (booklet, custom plan
 * and cheques), the orders list, receivable and payable accounts, debtors and cheques, plus how
 * their rows print. Each fixture test fills tables through the small insert helpers below or the
 * fixture's client, vehicle and order helpers. It then calls a Reports function that returns a
 * List of string rows with per-row icon flags, and compares cells in pt-BR formats. The printing
 * tests hand those rows and a layout to PaginaRelatorio, then read the PrintRecorder's page lines
 * to check widths and where values end. The last test compares ReportCells::money with PtBr::money
 * over chosen cents and a dense sweep.
 */
#include "ReportFixture.h"
#include "common/PaginaRelatorio.h"
#include "ledgers/Books.h"
#include "ledgers/PostingTexts.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "reports/MoneyReports.h"
#include "reports/ReportCells.h"
#include "support/Postings.h"
#include "support/QtPrinters.h"

namespace {

using Rows = QList<QStringList>;

// Orders 1234, 10157 and 12345 share digits: a row of one must never be read
// as a row of another.
class MoneyReports : public ReportFixture {
  protected:
    // Writes one account row, into ContasReceber unless another table is named (the payables test
    // passes ContasPagar). The entry date is always 2024-03-01, Pago is stored as 1 or 0, and
    // DataPagto stays null when no paid date is given.
    void receivable(const QString& text, double value, const char* due, bool paid = false,
                    const char* paidOn = nullptr, const char* table = "ContasReceber") {
        db().insert(table, {{"Data", "2024-03-01 00:00:00"},
                            {"Descricao", text},
                            {"Valor", value},
                            {"Vencimento", QString::fromLatin1(due)},
                            {"Pago", paid ? 1 : 0},
                            {"DataPagto", paidOn ? QVariant(QString::fromLatin1(paidOn)) : QVariant()}});
    }
    // Binds the cheque to an order through CodOs, where 0 marks one entered by hand, and stores
    // Pago as given. The tests pass -1 for a paid cheque, which the reports show as "Sim", and 0
    // for an unpaid one. Returns the new row's key.
    qint64 cheque(qint64 os, double value, const char* due, int paid, const char* bank = "ITAU") {
        return db().insert("Cheques", {{"CodOs", os},
                                       {"Data", "2024-03-01 00:00:00"},
                                       {"Banco", bank},
                                       {"Conta", "123"},
                                       {"Numero", "000777"},
                                       {"Valor", value},
                                       {"Vencimento", QString::fromLatin1(due)},
                                       {"Pago", paid}});
    }
    // Adds a Caixa entry with its amount in Entrada, dated 2024-03-01 unless a date is given.
    void cash(const QString& text, double value, const char* date = "2024-03-01 00:00:00") {
        db().insert("Caixa", {{"Data", date}, {"Descricao", text}, {"Entrada", value}});
    }
};

// Each order gets two booklet instalments valued at the order number over 100, so order 1234 gives
// 12,34. Instalment 1 is paid on 2024-03-20 and instalment 2 is left open, which shows as "Não"
// with an empty paid date.
TEST_F(MoneyReports, BookletBreakdownReadsTheOrderWhole) {
    for (qint64 os : {1234LL, 12345LL, 10157LL})
        for (int n = 1; n <= 2; ++n)
            receivable(PostingTexts::bookletInstalment(os, n), double(os) / 100, "2024-04-01 00:00:00",
                       n == 1, n == 1 ? "2024-03-20 00:00:00" : nullptr);
    // Only the two rows of 1234 may come back, although 12345 and 10157 share its leading digits.
    const Reports::List list =
        Reports::paymentBreakdown(db(), Reports::BreakdownKind::Booklet, 1234);
    EXPECT_EQ(list.rows, (Rows{{"01/03/2024", "CARNÊ Nº 1234-01", "12,34", "01/04/2024", "Sim",
                                "20/03/2024"},
                               {"01/03/2024", "CARNÊ Nº 1234-02", "12,34", "01/04/2024", "Não", ""}}));
    // An order with no rows yields a single row, a blank cell followed by the not-found message.
    EXPECT_EQ(Reports::paymentBreakdown(db(), Reports::BreakdownKind::Booklet, 99).rows,
              (Rows{{" ", "Registro Não Localizado"}}));
}

// A custom plan mixes Caixa entries, shown as "PAGAMENTO À VISTA", with receivable rows shown by
// their stored text. Rows come out by instalment number, not insert order.
TEST_F(MoneyReports, CustomPlanBreakdownListsEachInstalmentOnceInOrder) {
    const QString name = QStringLiteral("TRANSPORTES ALFA");
    cash(PostingTexts::customCash(10157, 3), 30.0);
    // A cash entry is paid when made, so instalment 1 dated 2024-03-02 shows 02/03/2024 both as
    // its due date and as its paid date.
    cash(PostingTexts::customCash(10157, 1), 20.0, "2024-03-02 00:00:00");
    cash(PostingTexts::customCash(1015, 2), 99.0);   // another order
    receivable(PostingTexts::customCheque(name, 42, 10157, 2), 50.0, "2024-05-01 00:00:00");
    receivable(PostingTexts::customPending(name, 10157, 4), 40.0, "2024-06-01 00:00:00");
    // Orders 1015, 157 and 110157 are substrings or superstrings of 10157, and none of their rows
    // may be listed.
    receivable(PostingTexts::customPending(name, 157, 5), 1.0, "2024-06-01 00:00:00");
    receivable(PostingTexts::customPending(name, 110157, 6), 1.0, "2024-06-01 00:00:00");
    const Reports::List list =
        Reports::paymentBreakdown(db(), Reports::BreakdownKind::Custom, 10157);
    EXPECT_EQ(list.rows,
              (Rows{{"01", "PAGAMENTO À VISTA", "20,00", "02/03/2024", "Sim", "02/03/2024"},
                    {"02", PostingTexts::customCheque(name, 42, 10157, 2), "50,00", "01/05/2024",
                     "Não", ""},
                    {"03", "PAGAMENTO À VISTA", "30,00", "01/03/2024", "Sim", "01/03/2024"},
                    {"04", PostingTexts::customPending(name, 10157, 4), "40,00", "01/06/2024",
                     "Não", ""}}));
}

// An instalment settled in part: its remainders are listed under it with
// their paid state, found by the instalment's payment (their texts name no
// instalment); a remainder of another payment, or of none, is not.
TEST_F(MoneyReports, BreakdownListsTheRemaindersOfAPartialSettlement) {
    // Remainders are matched to an instalment through CodPagamento, because a remainder's own text
    // only names the order.
    const QString name = QStringLiteral("TRANSPORTES ALFA");
    const auto payment = [&](qint64 os) {
        return db().insert("Pagamentos", {{"CodOs", os}, {"Data", "2024-03-01"}});
    };
    const auto account = [&](const QString& text, double value, const char* data, const char* due,
                             bool paid, const char* paidOn, qint64 pay) {
        db().insert("ContasReceber",
                    {{"Data", QString::fromLatin1(data)},
                     {"Descricao", text},
                     {"Valor", value},
                     {"Vencimento", QString::fromLatin1(due)},
                     {"Pago", paid ? 1 : 0},
                     {"DataPagto", paidOn ? QVariant(QString::fromLatin1(paidOn)) : QVariant()},
                     {"CodPagamento", pay > 0 ? QVariant(pay) : QVariant()}});
    };
    // A custom plan of order 2000: 300,00 in cash, 413,40 on credit settled
    // 200,00 in part and then marked paid.
    cash(PostingTexts::customCash(2000, 1), 300.0);
    // Instalment 2 and the 213,40 remainder share this payment, and 200,00 plus 213,40 gives the
    // 413,40 on credit.
    const qint64 onCredit = payment(2000);
    account(PostingTexts::customPending(name, 2000, 2), 200.0, "2024-03-01 00:00:00",
            "2024-04-01 00:00:00", true, "2024-03-10 00:00:00", onCredit);
    // Instalment 3 has its own payment, so no remainder is listed under it.
    const qint64 other = payment(2000);
    account(PostingTexts::customPending(name, 2000, 3), 50.0, "2024-03-01 00:00:00",
            "2024-05-01 00:00:00", false, nullptr, other);
    // Listed right under instalment 2 and carrying its number "02", with the remainder's own due
    // and paid dates.
    account(PostingTexts::partialRemainder(2000), 213.4, "2024-03-10 00:00:00",
            "2024-04-10 00:00:00", true, "2024-03-20 00:00:00", onCredit);
    // With CodPagamento null this row matches no instalment, so it is left out.
    account(PostingTexts::partialRemainder(2000), 9.0, "2024-03-10 00:00:00",
            "2024-04-10 00:00:00", false, nullptr, 0);  // linked to nothing
    EXPECT_EQ(Reports::paymentBreakdown(db(), Reports::BreakdownKind::Custom, 2000).rows,
              (Rows{{"01", "PAGAMENTO À VISTA", "300,00", "01/03/2024", "Sim", "01/03/2024"},
                    {"02", PostingTexts::customPending(name, 2000, 2), "200,00", "01/04/2024",
                     "Sim", "10/03/2024"},
                    {"02", PostingTexts::partialRemainder(2000), "213,40", "10/04/2024", "Sim",
                     "20/03/2024"},
                    {"03", PostingTexts::customPending(name, 2000, 3), "50,00", "01/05/2024",
                     "Não", ""}}));

    // A booklet instalment of order 1234 settled 20,00 in part, twice.
    const qint64 instalment = payment(1234);
    // Both remainders below share this instalment's payment and follow it in their entry-date
    // order, 05/03 then 06/03. Instalment 2 comes last.
    account(PostingTexts::bookletInstalment(1234, 1), 20.0, "2024-03-01 00:00:00",
            "2024-04-01 00:00:00", true, "2024-03-05 00:00:00", instalment);
    account(PostingTexts::bookletInstalment(1234, 2), 50.0, "2024-03-01 00:00:00",
            "2024-05-01 00:00:00", false, nullptr, payment(1234));
    account(PostingTexts::partialRemainder(1234), 20.0, "2024-03-05 00:00:00",
            "2024-04-05 00:00:00", true, "2024-03-06 00:00:00", instalment);
    account(PostingTexts::partialRemainder(1234), 10.0, "2024-03-06 00:00:00",
            "2024-04-06 00:00:00", false, nullptr, instalment);
    // Booklet rows start with the row's entry date, where custom-plan rows start with the
    // instalment number.
    EXPECT_EQ(Reports::paymentBreakdown(db(), Reports::BreakdownKind::Booklet, 1234).rows,
              (Rows{{"01/03/2024", PostingTexts::bookletInstalment(1234, 1), "20,00", "01/04/2024",
                     "Sim", "05/03/2024"},
                    {"05/03/2024", PostingTexts::partialRemainder(1234), "20,00", "05/04/2024",
                     "Sim", "06/03/2024"},
                    {"06/03/2024", PostingTexts::partialRemainder(1234), "10,00", "06/04/2024",
                     "Não", ""},
                    {"01/03/2024", PostingTexts::bookletInstalment(1234, 2), "50,00", "01/05/2024",
                     "Não", ""}}));
}

// Cheques are picked by their CodOs column, so the hand-entered cheque with CodOs 0 is not part of
// order 1234.
TEST_F(MoneyReports, ChequeBreakdownByTheOrderColumn) {
    cheque(1234, 100.0, "2024-04-01 00:00:00", -1);
    cheque(0, 5.0, "2024-04-01 00:00:00", 0);  // entered by hand
    const Reports::List list =
        Reports::paymentBreakdown(db(), Reports::BreakdownKind::Cheques, 1234);
    ASSERT_EQ(list.rows.size(), 1);
    // Cells 4 to 6 hold value, due date and paid state. Pago -1 reads "Sim".
    EXPECT_EQ(list.rows[0].mid(4, 3), (QStringList{"100,00", "01/04/2024", "Sim"}));
}

TEST_F(MoneyReports, OrdersOfAPeriodWithTheirTotal) {
    const qint64 ana = client("ANA");
    const qint64 gol = vehicle(ana, "VW GOL");
    db().exec("UPDATE Veiculos SET Placas = 'ABC1234' WHERE Codigo = ?", {gol});
    // Sets the order's value and paid state, with EmAberto always the opposite of Pago.
    auto os = [&](const char* in, double value, bool paid) {
        const qint64 c = order(ana, gol, QString::fromLatin1(in));
        db().exec("UPDATE OrdemServico SET Valor = ?, Pago = ?, EmAberto = ? WHERE Codigo = ?",
                  {value, paid ? 1 : 0, paid ? 0 : 1, c});
        return c;
    };
    const qint64 first = os("2024-03-01 00:00:00", 100.10, true);
    // A moment at 23:59:59 on the last day still falls inside the period, while the next midnight
    // does not.
    const qint64 last = os("2024-03-31 23:59:59", 0.20, false);
    os("2024-04-01 00:00:00", 999.0, false);      // the day after
    // Client 999 does not exist, and the order is dropped rather than shown with a blank name.
    order(999, gol, "2024-03-10 10:00:00");        // its client is gone: not listed
    const Reports::List all =
        Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    // Two orders plus the total row. The total is 100,10 + 0,20 = 100,30, and the order on
    // 2024-04-01 is not counted.
    ASSERT_EQ(all.allRows().size(), 3);
    EXPECT_EQ(all.allRows()[0][0], PtBr::code(first));
    EXPECT_EQ(all.allRows()[1][0], PtBr::code(last));
    EXPECT_EQ(all.allRows()[1][4], " ");  // no closing moment
    EXPECT_EQ(all.allRows()[2], (QStringList{" ", "TOTAL:", " ", " ", " ", " ", "100,30", " ", " ",
                                             " ", " ", " ", ""}));
    // Order rows carry an icon and the total row does not.
    EXPECT_EQ(all.icon, (QVector<bool>{true, true, false}));
    // Situation 0 gives one order and the total. Situation 1 starts with the unpaid order.
    EXPECT_EQ(Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 0).allRows().size(),
              2);
    EXPECT_EQ(Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 1).allRows()[0][0],
              PtBr::code(last));
    // A period with no orders yields only the not-found row, with no total.
    EXPECT_EQ(Reports::ordersList(db(), QDate(2025, 1, 1), QDate(2025, 1, 31), 2).allRows(),
              (Rows{{" ", "Registro Não Localizado"}}));

    // Two printed lines a row, 120 characters, the second underlined.
    PrintRecorder printer;
    PaginaRelatorio(printer, Reports::ordersLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos"),
                    all.allRows(), "OFICINA TESTE", QDate(2026, 12, 14));
    const QStringList lines = printer.pageLines(1);
    const int header = lines.indexOf(QRegularExpression("^C\\.O\\.S\\. .*"));
    ASSERT_GE(header, 0);
    // From the header on, the column header's two lines and the first order's two lines are each
    // exactly 120 characters.
    for (int i = header; i < header + 4; ++i) EXPECT_EQ(lines[i].size(), 120) << i;
    EXPECT_TRUE(lines.contains(QString("O.S. Entre.......: 01/03/2024 à 31/03/2024          "
                                       "Situação.........: TODOS          ")));
    // The first order's first line starts with its code and the client name, and its plate is
    // followed by the entry date.
    EXPECT_TRUE(lines[header + 2].startsWith(PtBr::code(first) + "     ANA "));
    EXPECT_TRUE(lines[header + 2].contains("ABC1234    01/03/2024"));
}

// A year's total passes a million: printed in its ten places it must not be
// cut into a different amount. The amounts take the blank room before them
// (the empty exit date, the total's empty cells) and print whole.
TEST_F(MoneyReports, AmountsWiderThanTheirColumnAreNeverCut) {
    const qint64 ana = client("ANA");
    const qint64 gol = vehicle(ana, "GOL");
    // The two values add to exactly 99.999.999,99, the total row's amount.
    for (double v : {1234567.89, 98765432.10}) {
        const qint64 c = order(ana, gol, "2024-03-10 10:00:00");
        db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?", {v, c});
    }
    const Reports::List list = Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    EXPECT_EQ(list.allRows()[0][6], "1.234.567,89");
    EXPECT_EQ(list.allRows().last()[6], "99.999.999,99");
    PrintRecorder printer;
    PaginaRelatorio(printer, Reports::ordersLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos"),
                    list.allRows(), "OFICINA TESTE", QDate(2026, 12, 14));
    const QString page = printer.pageLines(1).join('\n');
    EXPECT_TRUE(page.contains(" 1.234.567,89")) << page.toStdString();
    EXPECT_TRUE(page.contains(" 98.765.432,10"));
    EXPECT_TRUE(page.contains(" 99.999.999,99"));
    // The page may hold no asterisk anywhere.
    EXPECT_FALSE(page.contains(QLatin1Char('*')));
}

TEST_F(MoneyReports, AccountsWithTheirThreeTotalsAndClientNames) {
    const qint64 ana = client("ANA");
    const qint64 os = order(ana, vehicle(ana, "GOL"), "2024-03-01 10:00:00");
    receivable(PostingTexts::postDatedCheque(31, os), 100.0, "2024-03-10 00:00:00", true,
               "2024-03-10 00:00:00");
    receivable(PostingTexts::customCheque("ANA", 32, os, 1), 50.5, "2024-03-11 00:00:00");
    receivable("ALUGUEL", 0.25, "2024-03-31 00:00:00");
    receivable("FORA DO PERIODO", 9.0, "2024-04-01 00:00:00");
    // Kind 1 reads receivables. Rows 0 to 2 are the three accounts due in March, and the one due
    // on 2024-04-01 is left out.
    const Reports::List list = Reports::accountsList(db(), 1, QDate(2024, 3, 1),
                                                     QDate(2024, 3, 31), 2, 1, true);
    ASSERT_EQ(list.rows.size(), 6);
    // A post-dated cheque's text is replaced by the client's name, found through its order.
    EXPECT_EQ(list.rows[0][1], "CHEQUE CLIENTE: ANA");
    EXPECT_EQ(list.rows[1][1], PostingTexts::customCheque("ANA", 32, os, 1));  // another form
    // 100,00 + 50,50 + 0,25 = 150,75. Only the 100,00 is paid, which leaves 50,75 to receive.
    EXPECT_EQ(list.rows[3], (QStringList{"", "Total de Contas:", "150,75", " ", " ", ""}));
    EXPECT_EQ(list.rows[4], (QStringList{"", "Total de Contas Recebidas:", "100,00", " ", " ", ""}));
    EXPECT_EQ(list.rows[5], (QStringList{"", "Total de Contas à Receber:", "50,75", " ", " ", ""}));
    // Payables, unpaid only, by value.
    receivable("LUZ", 30.0, "2024-03-05 00:00:00", false, nullptr, "ContasPagar");
    receivable("AGUA", 20.0, "2024-03-06 00:00:00", false, nullptr, "ContasPagar");
    receivable("PAGA", 1.0, "2024-03-06 00:00:00", true, "2024-03-06 00:00:00", "ContasPagar");
    const Reports::List payables =
        Reports::accountsList(db(), 0, QDate(2024, 3, 1), QDate(2024, 3, 31), 1, 2, false);
    // AGUA at 20,00 comes before LUZ at 30,00. Row 2 is the overall total.
    EXPECT_EQ(payables.rows[0][1], "AGUA");
    EXPECT_EQ(payables.rows[1][1], "LUZ");
    EXPECT_EQ(payables.rows[3][1], "Total de Contas Pagas:");
    // PAGA is not listed, so the paid total counts nothing.
    EXPECT_EQ(payables.rows[3][2], "0,00");
    EXPECT_EQ(payables.rows[4][1], "Total de Contas à Pagar:");
}

TEST_F(MoneyReports, DebtorsByTheLastRowInDateOrder) {
    const qint64 ana = client("ANA");
    const qint64 bia = client("BIA");
    const qint64 zeca = client("ZECA");
    auto post = [&](qint64 who, QDate date, qint64 cents, Books::Direction d) {
        // Posting goes through LancaNoLivro into the ContaFiado book, and each call must succeed.
        ASSERT_TRUE(
            Books::LancaNoLivro(db(), posting(Books::Book::ContaFiado, date, cents, d, "X", who))
                .ok);
    };
    post(ana, QDate(2024, 5, 1), 10000, Books::Direction::In);
    post(ana, QDate(2024, 4, 1), 2500, Books::Direction::In);  // back-dated: 125,00 stands
    post(bia, QDate(2024, 1, 1), 5000, Books::Direction::In);
    post(bia, QDate(2024, 2, 1), 5000, Books::Direction::Out);  // paid up: not listed
    post(zeca, QDate(2023, 12, 1), 1010, Books::Direction::Out);  // a credit: listed, negative
    db().insert("ContaFiado", {{"CodCliente", 77}, {"Data", "2024-06-01 00:00:00"}, {"Saldo", 1.0}});
    // Each client's balance is the Saldo of their latest row by date, not by insert order. Zero
    // balances are skipped, while credits and unknown clients are kept.
    const Reports::List list = Reports::debtorsList(db());
    // The total is -10,10 + 125,00 + 1,00 = 115,90. Here the rows run from the oldest last date to
    // the newest.
    EXPECT_EQ(list.rows, (Rows{{PtBr::code(zeca), "ZECA", "-10,10", "01/12/2023"},
                               {PtBr::code(ana), "ANA", "125,00", "01/05/2024"},
                               {"", "REGISTRO NÃO LOCALIZADO", "1,00", "01/06/2024"},
                               {"", "TOTAL", "115,90", " "}}));
    // Only rows for known clients carry an icon.
    EXPECT_EQ(list.icon, (QVector<bool>{true, true, false, false}));
}

TEST_F(MoneyReports, NoAccountRowsGiveTheMessageAndAZeroTotal) {
    // With no ContaFiado rows the message is written "Registro não Localizado", unlike the
    // debtors' unknown-client text, and it is followed by a zero total.
    EXPECT_EQ(Reports::debtorsList(db()).rows,
              (Rows{{"", "Registro não Localizado", "", ""}, {"", "TOTAL", "0,00", " "}}));
}

TEST_F(MoneyReports, ChequesWithTotalsPrintedInTheirOwnFormOnALandscapePage) {
    // Only cheques due inside the period are listed, so the 2024-04-11 one is left out.
    cheque(12345, 100.0, "2024-03-10 00:00:00", -1);
    cheque(0, 20.5, "2024-03-11 00:00:00", 0);
    cheque(1234, 7.0, "2024-04-11 00:00:00", 0);  // due after the period
    const Reports::List list =
        Reports::chequesList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    // Two cheques followed by three totals: all cheques, then 100,00 and 20,50.
    ASSERT_EQ(list.rows.size(), 5);
    EXPECT_EQ(list.rows[0][1], "12345");
    EXPECT_EQ(list.rows[0][8], "Sim");
    // A cheque with CodOs 0 shows "0000", while 12345 shows in full.
    EXPECT_EQ(list.rows[1][1], "0000");
    EXPECT_EQ(list.icon, (QVector<bool>{true, false, false, false, false}));
    EXPECT_EQ(list.rows[2][5], "Total de Cheques:");
    EXPECT_EQ(list.rows[2][6], "120,50");
    EXPECT_EQ(list.rows[3][6], "100,00");
    EXPECT_EQ(list.rows[4][6], "20,50");
    // Situation 0 keeps one cheque and the three totals.
    EXPECT_EQ(Reports::chequesList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 0).rows.size(), 4);

    PrintRecorder printer;
    const ReportPage::Layout page =
        Reports::chequesLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos os Cheques");
    // The recorder takes its orientation from the layout, and the recorded page must come out
    // landscape.
    printer.setLandscape(page.landscape);
    PaginaRelatorio(printer, page, list.rows, "OFICINA TESTE", QDate(2026, 12, 14));
    const QStringList lines = printer.pageLines(1);
    const int header = lines.indexOf(QRegularExpression("^Cod\\.Ch .*"));
    ASSERT_GE(header, 0);
    // The header and the first cheque's line are 167 characters wide.
    EXPECT_EQ(lines[header].size(), 167);
    EXPECT_EQ(lines[header + 1].size(), 167);
    // The totals' value ends where the cheques' values end.
    const QString total = lines[header + 3];
    EXPECT_EQ(total.size(), 98);
    EXPECT_EQ(total.trimmed(), "Total de Cheques:       120,50");
    // "100,00" ends at character 98, the exact length of the total line.
    EXPECT_EQ(lines[header + 1].indexOf("100,00") + 6, total.size());
    EXPECT_TRUE(printer.pageTexts(1).first().landscape);
}

}  // namespace

// The report cells write whole cents straight; the text must stay the one the
// amount's double gave, at every size and sign, and past the exact range too.
TEST(ReportCellsMoney, WholeCentsReadAsTheAmountsDoubleDid) {
    // The values cover zero, single cents, signs, many digit counts and values past 2^53. There a
    // double cannot hold every cent, so the expected text is whatever the rounded double prints.
    const qint64 cases[] = {0,          1,           -1,          5,          99,
                            100,        101,         -101,        123456,     -123456,
                            100000000,  99999999999, 123456789012, 999999999999999,
                            -999999999999999, 9999999999999, 10000000000000, -10000000000000,
                            12345678901234567};
    for (const qint64 c : cases)
        EXPECT_EQ(ReportCells::money(c), PtBr::money(PtBr::fromCents(c))) << c;
    // Every seventh cent from -3000,00 to 3000,00 is checked. ASSERT stops at the first mismatch
    // so the output stays short.
    for (qint64 c = -300000; c <= 300000; c += 7)
        ASSERT_EQ(ReportCells::money(c), PtBr::money(PtBr::fromCents(c))) << c;
}
