/*
 * Tests the stock ledger. LancaNoEstoque writes one Estoque row per movement and carries the
 * part's running balance into that row. SaldoEstoque reads the balance back from the part's newest
 * row. Opening stock, the fixed descriptions and the period filters of the ledger and the
 * entry-note lists are tested as well. SetUp gives each test a new database file in a temporary
 * program folder, and rowsOf reads a part's rows back so their columns can be checked.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/StockLedger.h"
#include "platform/Database.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

namespace {

class StockLedgerTest : public ::testing::Test {
  protected:
    // The ASSERT stops the test at once if the file cannot be created; the tests then rely on the
    // tables being present after CriarDB.
    void SetUp() override {
        ASSERT_TRUE(db.create(home.file("dados/dados.db")));
        CriarDB(db);
    }
    struct Row {
        QString data, descricao;
        QVariant entrada, saida, estoque;
    };
    // Rows are ordered by Codigo, which is insertion order rather than Data. That makes back() the
    // newest row written, the same row whose Estoque the balance is read from.
    std::vector<Row> rowsOf(qint64 peca) {
        std::vector<Row> out;
        for (const QVariantList& r :
             db.rows("SELECT Data, Descricao, Entrada, Saida, Estoque FROM Estoque "
                     "WHERE CodPeca = ? ORDER BY Codigo",
                     {peca}))
            out.push_back({r[0].toString(), r[1].toString(), r[2], r[3], r[4]});
        return out;
    }

    TempProgramFolder home;
    Database db{QStringLiteral("ledger_test")};
    // A fixed day keeps the stored Data text predictable, with midnight as its time.
    const QDate today = QDate(2026, 3, 10);
};

}  // namespace

TEST_F(StockLedgerTest, APartWithoutRowsHasNoStockAndItsFirstEntryStartsFromZero) {
    EXPECT_EQ(SaldoEstoque(db, 7), 0.0);
    ASSERT_GT(LancaNoEstoque(db, 7, today, "COMPRA", StockOperation::In, 4.0), 0);
    const auto rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].data, "2026-03-10 00:00:00");
    EXPECT_EQ(rows[0].descricao, "COMPRA");
    EXPECT_EQ(rows[0].entrada.toDouble(), 4.0);
    EXPECT_TRUE(rows[0].saida.isNull());
    EXPECT_EQ(rows[0].estoque.toDouble(), 4.0);
    EXPECT_EQ(SaldoEstoque(db, 7), 4.0);
}

TEST_F(StockLedgerTest, EachOperationCarriesTheBalanceForward) {
    struct Step {
        StockOperation op;
        QString quantity;       // as the lists hold it
        double entrada, saida;  // -1: Null
        // The expected balance after the step, also the Estoque of the row it writes.
        double saldo;
    };
    // Traced: 10 in gives 10; 5 out gives 5; 8 out gives -3; a count of 7 fills both Entrada and
    // Saida and sets 7; "2,5" in Brazilian notation adds 2.5 for 9.5; "1.234,500" reads as 1234.5
    // for 1244; an exit of 0 writes 0, not Null.
    const Step steps[] = {
        {StockOperation::In, "10", 10, -1, 10},
        {StockOperation::Out, "5", -1, 5, 5},
        {StockOperation::Out, "8", -1, 8, -3},  // no check against the stock
        {StockOperation::Count, "7", 7, 7, 7},  // a count sets the stock
        {StockOperation::In, "2,5", 2.5, -1, 9.5},
        {StockOperation::In, "1.234,500", 1234.5, -1, 1244},
        {StockOperation::Out, "0", -1, 0, 1244},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.quantity.toStdString());
        // This passes the quantity as text, so the Brazilian number parsing is exercised, not the
        // double overload.
        ASSERT_GT(LancaNoEstoque(db, 3, today, "MOV", s.op, s.quantity), 0);
        const Row last = rowsOf(3).back();
        if (s.entrada < 0)
            EXPECT_TRUE(last.entrada.isNull());
        else
            EXPECT_DOUBLE_EQ(last.entrada.toDouble(), s.entrada);
        if (s.saida < 0)
            EXPECT_TRUE(last.saida.isNull());
        else
            EXPECT_DOUBLE_EQ(last.saida.toDouble(), s.saida);
        EXPECT_DOUBLE_EQ(last.estoque.toDouble(), s.saldo);
        EXPECT_DOUBLE_EQ(SaldoEstoque(db, 3), s.saldo);
    }
    // Another part's ledger is its own.
    EXPECT_EQ(SaldoEstoque(db, 4), 0.0);
}

TEST_F(StockLedgerTest, TheNewestRowByCodeWinsWhateverItsDate) {
    LancaNoEstoque(db, 9, today, "VENDA", StockOperation::In, 10.0);
    LancaNoEstoque(db, 9, today, orderSaleText(157), StockOperation::Out, 3.0);
    // A manual entry dated last month, typed after today's sale.
    LancaNoEstoque(db, 9, today.addMonths(-1), "AJUSTE", StockOperation::In, 1.0);
    // 10 in, 3 out, then 1 in gives 8. The backdated row still counts because it is the newest by
    // Codigo.
    EXPECT_EQ(SaldoEstoque(db, 9), 8.0);

    // Deleting the newest row makes the previous balance current again; with
    // no row left the stock is 0.
    ASSERT_TRUE(db.exec("DELETE FROM Estoque WHERE Codigo = (SELECT MAX(Codigo) FROM Estoque)"));
    // With the backdated row gone, the sale row's balance of 7 is current again.
    EXPECT_EQ(SaldoEstoque(db, 9), 7.0);
    // Removes every row of part 9, so the balance falls back to the empty-ledger value of 0.
    ASSERT_TRUE(deletePartStock(db, 9));
    EXPECT_EQ(SaldoEstoque(db, 9), 0.0);

    // A newest row whose balance is Null reads as no stock.
    db.insert("Estoque", {{"CodPeca", 9}, {"Data", "2026-03-10 00:00:00"}, {"Descricao", "X"}});
    EXPECT_EQ(SaldoEstoque(db, 9), 0.0);
}

TEST_F(StockLedgerTest, FractionsDoNotCreepIntoTheBalance) {
    for (int i = 0; i < 10; ++i)
        LancaNoEstoque(db, 5, today, "LITRO", StockOperation::In, QStringLiteral("0,1"));
    // Ten additions of 0.1 must equal 1.0 exactly, so the stored balance cannot carry binary
    // drift.
    EXPECT_EQ(SaldoEstoque(db, 5), 1.0);
    EXPECT_EQ(FormatQtyByUnit(SaldoEstoque(db, 5), 0), "01");
    for (int i = 0; i < 3; ++i)
        LancaNoEstoque(db, 5, today, "LITRO", StockOperation::Out, QStringLiteral("0,333"));
    // 1 minus three exits of 0.333 leaves exactly 0.001.
    EXPECT_EQ(SaldoEstoque(db, 5), 0.001);
}

// Each rejected call returns -1 and writes no row: text that is not a number, an empty quantity, a
// 51-character description and an invalid date.
TEST_F(StockLedgerTest, BadInputWritesNothing) {
    LancaNoEstoque(db, 2, today, "INICIO", StockOperation::In, 5.0);
    EXPECT_EQ(LancaNoEstoque(db, 2, today, "MOV", StockOperation::In, QStringLiteral("abc")), -1);
    EXPECT_EQ(LancaNoEstoque(db, 2, today, "MOV", StockOperation::In, QString()), -1);
    EXPECT_EQ(LancaNoEstoque(db, 2, today, QString(51, 'A'), StockOperation::In, 1.0), -1);
    EXPECT_EQ(LancaNoEstoque(db, 2, QDate(), "MOV", StockOperation::In, 1.0), -1);
    // Only the starting row remains, so the balance stays at its 5.
    EXPECT_EQ(rowsOf(2).size(), 1u);
    EXPECT_EQ(SaldoEstoque(db, 2), 5.0);
    // Fifty characters fit.
    EXPECT_GT(LancaNoEstoque(db, 2, today, QString(50, 'A'), StockOperation::In, 1.0), 0);
}

TEST_F(StockLedgerTest, OpeningRowAndFixedDescriptions) {
    ASSERT_GT(addOpeningStock(db, 11, 5.0, today), 0);
    // A zero opening still writes a row, with Entrada 0 rather than Null.
    ASSERT_GT(addOpeningStock(db, 12, 0.0, today), 0);
    const Row a = rowsOf(11).front();
    EXPECT_EQ(a.descricao, "ENTRADA INICIAL");
    EXPECT_EQ(a.entrada.toDouble(), 5.0);
    EXPECT_TRUE(a.saida.isNull());
    EXPECT_EQ(a.estoque.toDouble(), 5.0);
    EXPECT_EQ(a.data, "2026-03-10 00:00:00");
    const Row b = rowsOf(12).front();
    EXPECT_EQ(b.entrada.toDouble(), 0.0);
    EXPECT_FALSE(b.entrada.isNull());
    EXPECT_EQ(b.estoque.toDouble(), 0.0);
    // The ledger goes on from the opening row.
    LancaNoEstoque(db, 11, today, entryNoteText(12), StockOperation::In, 3.0);
    EXPECT_EQ(SaldoEstoque(db, 11), 8.0);

    // Codes are padded to four digits, and longer codes are written whole.
    EXPECT_EQ(orderSaleText(157), "VENDA O.S. 0157");
    EXPECT_EQ(entryNoteText(12), "ENTRADA NOTA: 0012");
    EXPECT_EQ(entryNoteText(12345), "ENTRADA NOTA: 12345");
    EXPECT_EQ(StartText, "INÍCIO");
}

// A period takes its last day whole, whatever time of day a row holds: the
// stock ledger of a part, the entry-notes consultation and one supplier's
// notes.
TEST_F(StockLedgerTest, PeriodsTakeTheirLastDayWhole) {
    const qint64 forn = db.insert("Fornecedores", {{"Nome", "CASA DAS PEÇAS"}});
    ASSERT_GT(forn, 0);
    struct Moment {
        const char* data;
        bool listed;  // in the period 01/03/2026 to 10/03/2026
    };
    // The moments probe both edges: the last second before the first day, the first day's
    // midnight, three times on the last day, and the next day's midnight.
    const Moment moments[] = {{"2026-02-28 23:59:59", false}, {"2026-03-01 00:00:00", true},
                              {"2026-03-10 00:00:00", true},  {"2026-03-10 13:45:00", true},
                              {"2026-03-10 23:59:59", true},  {"2026-03-11 00:00:00", false}};
    QStringList expectedLedger, expectedNotes;
    for (const Moment& m : moments) {
        const qint64 row = db.insert("Estoque", {{"CodPeca", 7},
                                                 {"Data", m.data},
                                                 {"Descricao", m.data},
                                                 {"Entrada", 1.0},
                                                 {"Estoque", 1.0}});
        const qint64 note = db.insert(
            "NotasEntradas", {{"CodForn", forn}, {"Data", m.data}, {"Valor", 1.0}, {"Pago", 0}});
        ASSERT_GT(row, 0);
        ASSERT_GT(note, 0);
        if (m.listed) {
            expectedLedger << m.data;
            expectedNotes << PtBr::code(note);
        }
    }
    const QDate from(2026, 3, 1), to(2026, 3, 10);
    const StockLedger::Listing ledger = StockLedger::listMovements(db, 7, 0, from, to, today);
    QStringList ledgerRows;
    // Column 2 shows the moment's text, which was stored in both Data and Descricao.
    for (int i = 0; i < ledger.rows.rowCount(); ++i) ledgerRows << ledger.rows.text(i, 2);
    EXPECT_EQ(ledgerRows, expectedLedger);

    const TextTable notes = EntryNotes::consultationRows(db, from, to, EntryNotes::All);
    QStringList noteRows;
    for (int i = 0; i < notes.rowCount(); ++i) noteRows << notes.text(i, 0);
    EXPECT_EQ(noteRows, expectedNotes);

    const EntryNotes::SupplierNotes mine = EntryNotes::supplierRows(db, forn, from, to, EntryNotes::All);
    QStringList supplierRows;
    for (int i = 0; i < mine.rows.rowCount(); ++i) supplierRows << mine.rows.text(i, 1);
    EXPECT_EQ(supplierRows, expectedNotes);

    // The bound is compared as text. At the position after the day, a space sorts below 'T', so
    // any time on the last day stays under the bound. Any date on the next day already differs in
    // its last digit and sorts above it.
    EXPECT_EQ(PtBr::toDbDayEnd(to), "2026-03-10T99:99:99");
    EXPECT_EQ(PtBr::dayBounds(from, to), QVariantList({"2026-03-01", "2026-03-10T99:99:99"}));
}
