// The register lists read into compact tables: each cell is the text the list
// showed before (codes, accented names, Null as "", money and quantities as
// formatted, yes/no), whatever type the data file holds the value in.
#include <gtest/gtest.h>

#include "ClientVehicleFixture.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/Clients.h"
#include "registers/Parts.h"
#include "registers/Suppliers.h"

namespace {

// Adds nothing to the register fixture; db() and addClient are all these tests use.
class ListTablesTest : public RegisterFixture {};

}  // namespace

TEST_F(ListTablesTest, PartsListCellsAsShown) {
    struct Case {
        QVariantMap values;
        QStringList cells;  // from the name on
    };
    // Values mix types on purpose: integer and double codes, numbers held as strings, Nulls. For
    // example, ValorCusto 1234.5 lists as 1.234,50, ValorVenda 2.675 as 2,68, a Null EstoqueMinimo
    // as a single space, and ControlaEstoque -1 as Sim.
    const QVector<Case> cases = {
        {{{"Nome", "ÁGUA DESTILADA"}, {"MarcaModelo", "GENÉRICA"}, {"PS", "P"}, {"UM", 2},
          {"ValorCusto", 1234.5}, {"ValorVenda", 1234567.891}, {"EstoqueMinimo", 2.5},
          {"ControlaEstoque", -1}},
         {"ÁGUA DESTILADA", "GENÉRICA", "P", "LITROS", "1.234,50", "1.234.567,89", "2,500", "Sim"}},
        {{{"Nome", "BUCHA"}, {"MarcaModelo", ""}, {"PS", "P"}, {"UM", 0}, {"ValorCusto", 7},
          {"ValorVenda", QVariant()}, {"EstoqueMinimo", 3}, {"ControlaEstoque", -1}},
         {"BUCHA", "", "P", "UNIDADE", "7,00", "", "03", "Sim"}},
        {{{"Nome", "CORREIA"}, {"MarcaModelo", QVariant()}, {"PS", "P"}, {"UM", 3},
          {"ValorCusto", "12.5"}, {"ValorVenda", 2.675}, {"EstoqueMinimo", QVariant()},
          {"ControlaEstoque", 0}},
         {"CORREIA", "", "P", "GALÃO", "12,50", "2,68", " ", "Não"}},
        {{{"Nome", "MÃO DE OBRA"}, {"MarcaModelo", "GERAL"}, {"PS", "S"}, {"UM", 0},
          {"ValorCusto", 0.0}, {"ValorVenda", -0.005}, {"EstoqueMinimo", QVariant()},
          {"ControlaEstoque", 0}},
         {"MÃO DE OBRA", "GERAL", "S", "UNIDADE", "0,00", "-0,01", " ", "Não"}},
    };
    QVector<QStringList> expected;
    for (const Case& c : cases) {
        Database::Values values;
        for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
            values.emplace_back(it.key(), it.value());
        // The code comes from the insert, so the expected first cell is built with PtBr::code
        // rather than written by hand.
        const qint64 code = db().insert("Pecas", values);
        ASSERT_GT(code, 0) << db().lastError().toStdString();
        expected << (QStringList{PtBr::code(code)} + c.cells);
    }
    bool ok = false;
    const TextTable table = Parts::listRows(db(), Parts::allQuery(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(table.toRows(), expected);

    // In a list: the same texts, painted and read.
    ListView lv;
    // Nine columns: the code plus the eight expected cells.
    for (int c = 0; c < 9; ++c) lv.addColumn(QString::number(c));
    Registers::fillList(&lv, table);
    ASSERT_EQ(lv.count(), expected.size());
    // ListView rows count from 1 and model indexes from 0, hence i - 1 against expected and the
    // model.
    for (int i = 1; i <= lv.count(); ++i) {
        EXPECT_EQ(lv.row(i), expected[i - 1]);
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(lv.model()->data(lv.model()->index(i - 1, c)).toString(),
                      expected[i - 1][c]);
    }
}

TEST_F(ListTablesTest, ClientAndSupplierListsKeepNullsAndNumbersAsText) {
    const qint64 ana = addClient("ANA CONCEIÇÃO", "123.456.789-09");
    const qint64 beto = addClient("BETO");
    bool ok = false;
    const TextTable clients = Clients::listRows(db(), Clients::allSql(), {}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(clients.rowCount(), 2);
    EXPECT_EQ(clients.text(0, 0), PtBr::code(ana));
    EXPECT_EQ(clients.text(0, 1), QString("ANA CONCEIÇÃO"));
    EXPECT_EQ(clients.text(1, 0), PtBr::code(beto));
    const QStringList beto_ = clients.rowList(1);
    EXPECT_TRUE(beto_.contains("10"));  // Numero, an integer
    EXPECT_TRUE(beto_.contains(""));    // CPF, Null

    // Contato is stored as Null and must list as an empty cell; the expected row has six cells,
    // the code first.
    const qint64 sup = db().insert("Fornecedores", {{"Nome", "AUTOPEÇAS SÃO JOSÉ"},
                                                    {"Contato", QVariant()},
                                                    {"Fone1", "(11) 3333-4444"}});
    const TextTable suppliers = Suppliers::listRows(db(), Suppliers::allQuery(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(suppliers.toRows(),
              (QVector<QStringList>{
                  {PtBr::code(sup), "AUTOPEÇAS SÃO JOSÉ", "", "(11) 3333-4444", "", ""}}));

    // A failed statement is no rows, with *ok false.
    const TextTable none = Clients::listRows(db(), "SELECT Nada FROM Clientes", {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(none.isEmpty());
}
