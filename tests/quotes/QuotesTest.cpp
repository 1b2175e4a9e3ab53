// The stored quotes without a window: saving with items all or nothing, the
// searches (bound, "%" and "_" matching themselves, a code with letters
// running nothing), the items with their units in one query, the item
// changes with the quote's value, and the deletion with the items.
#include <QDate>

#include "platform/PtBr.h"

#include "quotes/QuoteFixture.h"
#include "quotes/Quotes.h"

namespace {

class QuotesData : public QuoteFixture {
  protected:
    // The date and year are fixed so the stored date text is known. The value is in cents: 11180
    // is stored as 111.80.
    Quotes::Header header(const QString& marca, const QString& nome, qint64 valorCents) {
        Quotes::Header h;
        h.data = QDate(2026, 3, 9);
        h.marcaModelo = marca;
        h.ano = "2010";
        h.nomeCliente = nome;
        h.valorCents = valorCents;
        return h;
    }
    // Runs the search and returns the first column (the codes) of each row. An empty optional, a
    // search refused before any SQL, gives an empty list.
    QStringList listed(const std::optional<Quotes::Consulta>& c) {
        QStringList out;
        if (!c) return out;
        const TextTable t = Quotes::listRows(BancoDados(), *c);
        for (int r = 0; r < t.rowCount(); ++r) out << t.text(r, 0);
        return out;
    }
};

TEST_F(QuotesData, SavesTheHeaderAndEveryItemTogether) {
    // Each item holds the part code, quantity, description, unit value in cents and type. The
    // total is 2 × 2590 + 1,5 × 4000 = 5180 + 6000 = 11180.
    const std::vector<Quotes::Item> items = {
        {filtro, 2, "FILTRO DE OLEO", 2590, "P"},
        {0, 1.5, "MAO DE OBRA", 4000, "A"},
    };
    auto h = header("VW GOL", "", 11180);
    h.codCliente = ana;
    const Quotes::Result r = Quotes::saveNewQuote(BancoDados(), h, items);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    Database& db = BancoDados();
    const auto o = db.rows("SELECT Data, MarcaModelo, CodCliente, NomeCliente, Fone, Valor "
                           "FROM Orcamento");
    ASSERT_EQ(o.size(), 1u);
    // The date is stored with a midnight time.
    EXPECT_EQ(o[0][0].toString(), "2026-03-09 00:00:00");
    EXPECT_EQ(o[0][2].toLongLong(), ana);
    EXPECT_TRUE(o[0][3].isNull());  // an empty name is Null
    EXPECT_TRUE(o[0][4].isNull());
    EXPECT_DOUBLE_EQ(o[0][5].toDouble(), 111.80);

    const auto stored = Quotes::items(db, r.codigo);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].row(),
              QStringList({PtBr::code(filtro), "P", "02", "FILTRO DE OLEO", "25,90", "51,80"}));
    // A typed line has no part: unit 0, its fraction kept.
    EXPECT_EQ(stored[1].row(), QStringList({"0000", "A", "1,500", "MAO DE OBRA", "40,00", "60,00"}));
}

TEST_F(QuotesData, AFailedItemLeavesNoQuoteBehind) {
    Database& db = BancoDados();
    // An item the table refuses: every row of the save goes back.
    ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE INSERT ON OrcaPecas WHEN NEW.PSA = 'X' "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    const std::vector<Quotes::Item> items = {{0, 1, "A", 100, "A"}, {0, 1, "B", 100, "X"}};
    const Quotes::Result r = Quotes::saveNewQuote(db, header("FIAT UNO", "", 200), items);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("recusado"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Orcamento").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 0);
}

TEST_F(QuotesData, SearchesBindTheirTextAndMatchWildcardsLiterally) {
    Database& db = BancoDados();
    // "silva" is part of both a's and b's names, and c's name holds the "_" character.
    const qint64 a = Quotes::saveNewQuote(db, header("VW GOL", "JOÃO SILVA", 0), {}).codigo;
    const qint64 b = Quotes::saveNewQuote(db, header("FIAT 100%", "SILVANA", 0), {}).codigo;
    const qint64 c = Quotes::saveNewQuote(db, header("FORD KA", "O'BRIEN_1", 0), {}).codigo;
    struct Case {
        int field;
        const char* text;
        QStringList expected;
    } cases[] = {
        {Quotes::PesquisaNome, "silva", {PtBr::code(a), PtBr::code(b)}},
        {Quotes::PesquisaNome, "joao", {PtBr::code(a)}},  // accents folded
        {Quotes::PesquisaNome, "O'BRIEN", {PtBr::code(c)}},
        {Quotes::PesquisaNome, "_", {PtBr::code(c)}},
        {Quotes::PesquisaNome, "%", {}},
        {Quotes::PesquisaMarcaModelo, "100%", {PtBr::code(b)}},
        {Quotes::PesquisaMarcaModelo, "0%", {PtBr::code(b)}},
        {Quotes::PesquisaCodigo, "0002", {PtBr::code(b)}},
        {Quotes::PesquisaCodigo, "99", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(listed(Quotes::sqlSearch(k.field, k.text)), k.expected);
    }
    // A code with letters makes no statement at all.
    for (const char* t : {"1 OR 1=1", "12a", "abc", "-1", ""})
        EXPECT_FALSE(Quotes::sqlSearch(Quotes::PesquisaCodigo, t).has_value()) << t;
    // The list: number order, the date as dd/mm/yyyy.
    const TextTable all = Quotes::listRows(db, Quotes::sqlAll());
    ASSERT_EQ(all.rowCount(), 3);
    EXPECT_EQ(all.text(0, 1), "09/03/2026");
    EXPECT_EQ(all.text(2, 4), "O'BRIEN_1");
}

TEST_F(QuotesData, ItemChangesAndTheQuoteValueGoTogether) {
    Database& db = BancoDados();
    const qint64 q = Quotes::saveNewQuote(db, header("VW GOL", "", 5000), {}).codigo;
    // The last argument is the quote's new total in cents: 5000 + 8000 = 13000, stored as 130.0.
    const qint64 item = Quotes::addItem(db, q, {alinhamento, 1, "ALINHAMENTO", 8000, "S"}, 13000);
    ASSERT_GT(item, 0);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Valor FROM Orcamento").toDouble(), 130.0);
    // No such quote: nothing written.
    EXPECT_EQ(Quotes::addItem(db, q + 1, {0, 1, "X", 100, "A"}, 100), -1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 1);
    // A refused value update takes the item back with it.
    ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Orcamento WHEN NEW.Valor > 1000 "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    EXPECT_EQ(Quotes::addItem(db, q, {0, 1, "Y", 200000, "A"}, 213000), -1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 1);
    // A total of 200000 cents (2000.00) is refused, so the deletion is rolled back too. A total of
    // 5000 then succeeds and gives 50.0.
    EXPECT_FALSE(Quotes::removeItem(db, q, item, 200000));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 1);
    EXPECT_TRUE(Quotes::removeItem(db, q, item, 5000));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 0);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Valor FROM Orcamento").toDouble(), 50.0);
}

TEST_F(QuotesData, DeletingAQuoteTakesItsItemsAndOnlyThem) {
    Database& db = BancoDados();
    const std::vector<Quotes::Item> two = {{0, 1, "A", 100, "A"}, {0, 1, "B", 100, "A"}};
    const qint64 a = Quotes::saveNewQuote(db, header("A", "", 200), two).codigo;
    const qint64 b = Quotes::saveNewQuote(db, header("B", "", 200), two).codigo;
    // Both quotes have items with the same descriptions, so only deleting by quote code leaves b's
    // two items.
    EXPECT_TRUE(Quotes::deleteQuote(db, a));
    EXPECT_FALSE(Quotes::quoteExists(db, a));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM OrcaPecas").toInt(), 2);
    EXPECT_EQ(Quotes::items(db, b).size(), 2);
}

}  // namespace
