/*
 * Checks that CriarDB builds the program's tables in a fixed order, with the columns, declared
 * types, sizes, collations and indexes their definitions give. It also checks that CreateTable
 * turns a definition text of name.type;size items into either a table or an error box. Each test
 * gets an empty database and an ini file in a temporary folder; WriteIni and CriarDB share that
 * file, so its Personalizacao value decides whether LivroOrigem is made. Some tests first build
 * older layouts with CreateTable and then check that CriarDB appends or widens columns while
 * keeping rows, counters and indexes.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// These are the tables CriarDB must report after Senha, in this order. Tests compare whole lists,
// so any entry added or moved here has to match the creation order.
const QStringList kTwenty = {
    "Combos",
    "Clientes",
    "Veiculos",
    "Pecas",
    "Fornecedores",
    "Estoque",
    "OrdemServico",
    "OSPecas",
    "Caixa",
    "Banco1",
    "Banco2",
    "ContasReceber",
    "ContasPagar",
    "Cheques",
    "Fiados",
    "ContaFiado",
    "Orcamento",
    "OrcaPecas",
    "NotasEntradas",
    "NotasPecas",
    // the payments the rows of one payment share
    "Pagamentos",
    // what each order of an upgraded earlier file still owed at its upgrade
    "OSAnteriores",
};

class Schema : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        NomeEmpresa = "Oficina Teste";
        // The ini file lives in the temporary folder, so a Personalizacao written by one test
        // cannot reach another.
        ArquivoConfig = home.file("config.ini");
        ASSERT_TRUE(db.create(home.file("dados/dados.db"))) << db.lastError().toStdString();
    }
    void TearDown() override {
        db.close();
        resetProgramValues();
    }

    QString declaredType(const QString& table, const QString& column) {
        return db.scalar("SELECT type FROM pragma_table_info(?) WHERE name = ?", {table, column})
            .toString();
    }
    // The column names a definition text gives, in order.
    static QStringList namesOf(const QString& definition) {
        // Keeps the text before the first dot of each comma item, so
        // "Codigo.Counter,Nome.Text;200" gives Codigo and Nome. An item with no dot is kept whole,
        // because QString::left with a negative count returns the full string.
        QStringList names;
        for (const QString& item : definition.split(',')) names << item.left(item.indexOf('.'));
        return names;
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    Database db{"schema-test"};
};

}  // namespace

TEST_F(Schema, CriarDBCreatesTheTwentyTablesInOrder) {
    // Senha is made first and separately, which is why it leads the expected table list.
    ASSERT_TRUE(CreateSenhaTable(db));
    CriarDB(db);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(db.tables(), QStringList{"Senha"} + kTwenty);
    for (const QString& table : kTwenty) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(db.columns(table), namesOf(TableDefinition(table)));
    }
    EXPECT_EQ(db.columns("Clientes").first(), "Codigo");
    EXPECT_EQ(
        db.columns("Pecas"),
        QStringList({"Codigo", "Nome", "MarcaModelo", "PS", "UM", "ValorCusto", "ValorVenda",
                     "EstoqueMinimo", "ControlaEstoque", "CodExterno", "ICMS", "ClassFiscal"}));
    EXPECT_EQ(db.columns("Senha"), QStringList({"Codigo", "Nome", "Senha", "Admin", "Acessos"}));
    // Senha.Senha holds a password hash.
    EXPECT_EQ(columnSize(db, "Senha", "Senha"), 255);
    EXPECT_EQ(declaredType("Senha", "Codigo"), "SMALLINT");  // typed by the operator

    // Types and sizes as stored.
    EXPECT_EQ(columnSize(db, "Clientes", "Nome"), 200);
    EXPECT_EQ(columnSize(db, "Fornecedores", "Estado"), 2);
    EXPECT_EQ(columnSize(db, "Combos", "Texto"), 250);
    // A size of 0 is reported both for a column that is not text and for a column that does not
    // exist.
    EXPECT_EQ(columnSize(db, "Clientes", "LimiteCredito"), 0);
    EXPECT_EQ(columnSize(db, "Clientes", "NaoExiste"), 0);
    EXPECT_EQ(declaredType("Combos", "Codigo"), "SMALLINT");  // a list number, not a counter
    EXPECT_EQ(declaredType("Caixa", "Codigo"), "INTEGER");
    EXPECT_EQ(declaredType("Caixa", "Saldo"), "REAL");
    EXPECT_EQ(declaredType("Caixa", "CodOs"), "INTEGER");
    EXPECT_EQ(declaredType("Caixa", "Data"), "TEXT");
    EXPECT_EQ(declaredType("Cheques", "Pago"), "SMALLINT");
    EXPECT_EQ(declaredType("Fiados", "Pago"), "BOOLEAN");
    EXPECT_FALSE(db.hasTable("LivroOrigem"));  // customisation code not "1-1"

    // Counters are never reused.
    const qint64 first = db.insert("Caixa", {{"Descricao", "A"}});
    const qint64 second = db.insert("Caixa", {{"Descricao", "B"}});
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(db.exec("DELETE FROM Caixa WHERE Codigo = ?", {second}));
    EXPECT_EQ(db.insert("Caixa", {{"Descricao", "C"}}), second + 1);

    // Text columns compare names like the original engine: case and accents folded.
    db.insert("Clientes", {{"Nome", "JOÃO DA SILVA"}});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Clientes WHERE Nome = ?", {"joão da silva"}).toInt(),
              1);

    // Indexes for the program's lookups exist and change no column.
    EXPECT_TRUE(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                          "tbl_name = 'OSPecas' AND sql LIKE '%CodOS%'")
                    .toInt() > 0);
    // What an order's earlier closings issued is found by its exact text
    // through an index, not by reading the whole stock ledger.
    QStringList plan;
    // Column 3 of each plan row is SQLite's detail text. COLLATE BINARY makes the comparison match
    // the index's byte-order key, so the planner can search that index.
    db.forEachRow("EXPLAIN QUERY PLAN SELECT CodPeca FROM Estoque WHERE Descricao = ? COLLATE "
                  "BINARY",
                  {"VENDA O.S. 0012"},
                  [&](const Database::RowReader& r) { plan << r.text(3); });
    EXPECT_TRUE(plan.join(' ').contains("USING INDEX")) << plan.join(' ').toStdString();
}

// The index on the stock ledger's texts is keyed in plain byte order, so a
// connection without the program's own collations (a backup tool, a script)
// still writes the ledger.
TEST_F(Schema, TheStockLedgerStaysWritableWithoutTheProgramsCollations) {
    ASSERT_TRUE(CreateSenhaTable(db));
    CriarDB(db);
    // This leaves only the plain connection below with the file open. That connection registers
    // none of the program's collations, and SQLite refuses to write through an index whose
    // collation the connection lacks, so the insert and update would fail if the ledger's index
    // used one.
    db.close();
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase("QSQLITE", "plain");
        plain.setDatabaseName(home.file("dados/dados.db"));
        ASSERT_TRUE(plain.open());
        QSqlQuery q(plain);
        EXPECT_TRUE(q.exec("INSERT INTO Estoque (CodPeca, Descricao, Saida) VALUES (1, "
                           "'VENDA O.S. 0012', 1)"))
            << q.lastError().text().toStdString();
        EXPECT_TRUE(q.exec("UPDATE Estoque SET Descricao = 'VENDA O.S. 0013'"))
            << q.lastError().text().toStdString();
        // The query is finished and the connection closed inside the block, so no object still
        // uses "plain" when removeDatabase runs after it.
        q.finish();
        plain.close();
    }
    QSqlDatabase::removeDatabase("plain");
}

TEST_F(Schema, CriarDBWithCustomisationCreatesLivroOrigem) {
    ASSERT_TRUE(CreateSenhaTable(db));
    // CriarDB reads this value from the ini file, and "1-1" adds LivroOrigem after every other
    // table.
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
    CriarDB(db);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(db.tables(), QStringList{"Senha"} + kTwenty + QStringList{"LivroOrigem"});
    EXPECT_EQ(db.columns("LivroOrigem"), QStringList({"Codigo", "Data", "Origem", "Dinheiro",
                                                      "Avista", "Aprazo", "Duplicata"}));
    EXPECT_EQ(declaredType("LivroOrigem", "Duplicata"), "REAL");  // carried from Aprazo
    EXPECT_EQ(columnSize(db, "LivroOrigem", "Origem"), 100);

    // Any other code leaves the table out.
    Database other("schema-test-other");
    ASSERT_TRUE(other.create(home.file("dados/outro.db")));
    // With the ini now holding 2-2, this second file, on its own connection, gets no LivroOrigem.
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "2-2"));
    CriarDB(other);
    EXPECT_FALSE(other.hasTable("LivroOrigem"));
    other.close();
}

TEST_F(Schema, CriarDBTwiceCreatesNothingAndUpgradesFailSilently) {
    ASSERT_TRUE(CreateSenhaTable(db));
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
    CriarDB(db);
    const QStringList tables = db.tables();
    // Column lists are stored in the same order as tables, so index i pairs them again after the
    // second run.
    std::vector<QStringList> columns;
    for (const QString& t : tables) columns.push_back(db.columns(t));
    db.insert("Pecas", {{"Nome", "PASTILHA"}});

    // On the second run every table is already present. It must add no table or column and show no
    // box, the upgrade steps that meet existing columns stay silent, and the row inserted between
    // the runs survives.
    CriarDB(db);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(db.tables(), tables);
    for (int i = 0; i < tables.size(); ++i) EXPECT_EQ(db.columns(tables[i]), columns[i]);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Pecas").toString(), "PASTILHA");
}

TEST_F(Schema, UpgradesAppendTheColumnsOfAnOlderFile) {
    // Tables as an earlier version made them, without the later columns.
    ASSERT_TRUE(CreateTable(db, "Pecas",
                            "Codigo.Counter,Nome.Text;200,MarcaModelo.text;200,PS.text;1,"
                            "UM.Integer,ValorCusto.Single,ValorVenda.Single,"
                            "EstoqueMinimo.Single,ControlaEstoque.Integer"));
    ASSERT_TRUE(CreateTable(db, "Caixa",
                            "Codigo.Counter,Data.Date,Descricao.Text;100,Entrada.Single,"
                            "Saida.Single,Saldo.Single"));
    ASSERT_TRUE(CreateTable(db, "OrdemServico",
                            "Codigo.Counter,CodCliente.Long,CodVeiculo.Long,DataIn.Date,"
                            "DataOut.Date,KM.text;10,Observacao.text;250,Valor.Single,"
                            "EmAberto.boolean,Pago.boolean,DataPagto.Date,FormaPagto.text;40"));
    db.insert("Pecas", {{"Nome", "FILTRO"}});
    CriarDB(db);
    EXPECT_EQ(boxes.count(), 0);
    for (const QString table : {"Pecas", "Caixa", "OrdemServico"}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(db.columns(table), namesOf(TableDefinition(table)));
    }
    // Appended text columns take their sizes from the current definition.
    EXPECT_EQ(columnSize(db, "Pecas", "ClassFiscal"), 20);
    EXPECT_EQ(columnSize(db, "OrdemServico", "Mecanico"), 200);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Pecas").toString(), "FILTRO");
}

// Files made when the mobile columns held fourteen characters get them widened
// to fifteen at the next start, every row, code and index kept.
TEST_F(Schema, TheMobileColumnsOfAnOlderFileAreWidenedKeepingTheirRows) {
    for (const char* table : {"Clientes", "Fornecedores"}) {
        // The older layout is the current definition with the mobile size lowered to 14. The
        // replace depends on the definition containing "Celular.Text;15", which the assertion
        // below confirms for Clientes.
        QString old = TableDefinition(table);
        old.replace("Celular.Text;15", "Celular.Text;14");
        ASSERT_TRUE(CreateTable(db, table, old));
    }
    ASSERT_EQ(columnSize(db, "Clientes", "Celular"), 14);
    const qint64 ana = db.insert("Clientes", {{"Nome", "ANA"}, {"Celular", "(11) 9876-5432"}});
    // BIA is inserted and then deleted, so the counter's high mark stands above the only surviving
    // row. The insert after the widening shows the rebuilt table kept that mark.
    const qint64 bia = db.insert("Clientes", {{"Nome", "BIA"}});
    ASSERT_TRUE(db.exec("DELETE FROM Clientes WHERE Codigo = ?", {bia}));  // its code stays used
    db.insert("Fornecedores", {{"Nome", "PEÇAS SA"}, {"Celular", "(21) 2222-3333"}});

    CriarDB(db);
    for (const char* table : {"Clientes", "Fornecedores"}) {
        EXPECT_EQ(columnSize(db, table, "Celular"), 15) << table;
        EXPECT_EQ(db.columns(table), namesOf(TableDefinition(table))) << table;
    }
    // No table named Clientes_Novo may be left behind after the widening.
    EXPECT_FALSE(db.hasTable("Clientes_Novo"));
    const auto rows = db.rows("SELECT Codigo, Nome, Celular FROM Clientes");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toLongLong(), ana);
    EXPECT_EQ(rows[0][2].toString(), "(11) 9876-5432");
    EXPECT_EQ(db.rows("SELECT Celular FROM Fornecedores")[0][0].toString(), "(21) 2222-3333");
    EXPECT_GT(db.insert("Clientes", {{"Nome", "CAIO"}}), bia);  // a deleted code is not reused
    EXPECT_TRUE(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                          "tbl_name = 'Clientes'")
                    .toInt() > 0);
    // SQLite's integrity check returns the single text ok only when it finds no damage, and it
    // covers the rebuilt tables and their indexes.
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(Schema, WholeTableNamesAreMatched) {
    // A table whose name begins with Caixa does not stand for Caixa.
    ASSERT_TRUE(CreateTable(db, "CaixaAntiga", "Codigo.Counter,Data.Date"));
    ASSERT_TRUE(CreateTable(db, "ClientesVelhos", "Codigo.Counter"));
    CriarDB(db);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(db.hasTable("Caixa"));
    EXPECT_TRUE(db.hasTable("Clientes"));
    EXPECT_EQ(db.columns("Caixa"), namesOf(TableDefinition("Caixa")));
    // ... and a name in other letters is the same table.
    Database other("schema-test-case");
    ASSERT_TRUE(other.create(home.file("dados/caixa.db")));
    // SQLite table names ignore case, so CAIXA holding only Codigo is taken as Caixa. CriarDB then
    // adds just the upgrade columns, not the full definition.
    ASSERT_TRUE(other.exec("CREATE TABLE CAIXA (Codigo INTEGER)"));
    CriarDB(other);
    EXPECT_EQ(boxes.count(), 0);
    // (the upgrade still appends its column to the table that is there)
    EXPECT_EQ(other.columns("Caixa"), QStringList({"Codigo", "CodOs", "CodPagamento", "CodReceber"}));
    other.close();
}

TEST_F(Schema, CreateTableDefinitions) {
    struct Case {
        const char* definition;
        const char* column;
        const char* type;  // declared type
    };
    // Each case creates its own table, T1, T2 and so on, and checks one column. The mappings are:
    // Long to INTEGER, Integer to SMALLINT, Counter to INTEGER, and Boolean kept. A stray closing
    // parenthesis after Single still gives REAL.
    const Case cases[] = {
        {"A.Counter,B.text;5", "B", "VARCHAR(5)"},     // type words in any case
        {"A.Counter,B.Long;4", "B", "VARCHAR(4)"},     // ";" makes any word text
        {"A.Counter,B.Date,C.Qualquer", "C", "TEXT"},  // unknown word: the type before
        {"A.Counter,B.Single,C.Single)", "C", "REAL"},
        {"A.Counter,B.Text;30,C.Outro", "C", "VARCHAR(30)"},  // text carries its size
        {"A.Counter,B.LONG", "B", "INTEGER"},
        {"A.Counter,B.Integer", "B", "SMALLINT"},
        {"A.Counter,B.Boolean", "B", "BOOLEAN"},
        {"A.COUNTER", "A", "INTEGER"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        const QString table = QString("T%1").arg(++n);
        ASSERT_TRUE(CreateTable(db, table, c.definition));
        EXPECT_EQ(declaredType(table, c.column), c.type);
    }
    // The size after ";" applies even to a Long column, which becomes a text column of 4.
    EXPECT_EQ(columnSize(db, "T2", "B"), 4);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Schema, CreateTableFailuresShowTheErrorBoxAndCreateNothing) {
    // Combos exists beforehand, so the first case fails on SQLite's "already exists" error.
    ASSERT_TRUE(CreateTable(db, "Combos", TableDefinition("Combos")));
    struct Case {
        const char* table;
        const char* definition;
        const char* reason;  // part of the description after the line break
    };
    // An empty reason matches any description, since every string contains the empty one; the
    // other cases expect the text to name the offending column. Codigo.Qualquer fails because the
    // first column has no earlier type to copy.
    const Case cases[] = {
        {"Combos", "Codigo.integer,Texto.Text;250", "already exists"},
        {"SemTamanho", "Codigo.Counter,Nome.Text", "Nome"},
        {"SemPonto", "Codigo.Counter,Nome", "Nome"},
        {"SemTipo", "Codigo.Qualquer", "Codigo"},
        {"TamanhoRuim", "Codigo.Counter,Nome.Text;abc", "Nome"},
        {"DoisContadores", "Codigo.Counter,Outro.Counter", ""},
        {"Repetido", "Codigo.Counter,Nome.Text;5,Nome.Text;5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        boxes.clear();
        boxes.answer(MsgResult::OK);
        EXPECT_FALSE(CreateTable(db, c.table, c.definition));
        ASSERT_EQ(boxes.count(), 1);
        // Each box must open with the table name and a line break, and must carry a non-empty
        // description after it.
        const QString prefix = QString("Erro na Criação da Tabela ") + c.table + "\r\n";
        EXPECT_TRUE(boxes.last().text.startsWith(prefix)) << boxes.last().text.toStdString();
        EXPECT_GT(boxes.last().text.size(), prefix.size());
        EXPECT_TRUE(boxes.last().text.contains(c.reason)) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.last().title, "Oficina Teste");
    }
    // Only Combos remains, so no failed definition leaves a partial table behind.
    EXPECT_EQ(db.tables(), QStringList{"Combos"});

    // No open data file.
    db.close();
    boxes.clear();
    boxes.answer(MsgResult::OK);
    // With the data file closed, creation fails and still reports through one box.
    EXPECT_FALSE(CreateTable(db, "Nova", "Codigo.Counter"));
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(Schema, CriarDBGoesOnPastATableItCannotCreate) {
    // A view named like a table makes that one table fail; the rest is made.
    ASSERT_TRUE(db.exec("CREATE VIEW Estoque AS SELECT 1 AS x"));
    boxes.answer(MsgResult::OK);
    CriarDB(db);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("Erro na Criação da Tabela Estoque\r\n"));
    EXPECT_TRUE(db.hasTable("OrdemServico"));
    EXPECT_TRUE(db.hasTable("NotasPecas"));
}

TEST_F(Schema, TableDefinitionsOfTheWorkTables) {
    // RelaPecas is not among the tables CriarDB makes, yet TableDefinition still returns a
    // definition for it.
    EXPECT_EQ(namesOf(TableDefinition("RelaPecas")),
              QStringList({"CodPeca", "Descricao", "Quantidade", "Unit", "Total"}));
    // The lowercase "caixa" finds the same text as Banco2, and Banco2's definition is not empty
    // because the first test matched its columns. So the lookup ignores case, and both tables
    // share one layout.
    EXPECT_EQ(TableDefinition("caixa"), TableDefinition("Banco2"));
    EXPECT_EQ(TableDefinition("ContasReceber"), TableDefinition("ContasPagar"));
    EXPECT_EQ(TableDefinition("Inexistente"), "");
}
