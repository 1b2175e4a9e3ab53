// The order windows' lookups, reached without a window: a real data file made
// by the schema creation in a temporary program folder.
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/OrderLookup.h"
#include "platform/Database.h"
#include "support/NewDataFile.h"
#include "support/SampleRecords.h"
#include "support/TempProgramFolder.h"

namespace {

// Each test gets its own data file, made by the schema creation in a temporary program folder, and
// SetUp keeps the sample codes so tests can type them as text.
class OrderLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp ends it, and gtest then skips the test body, so no test runs
        // against a file that did not open.
        ASSERT_TRUE(openNewDataFile(home, db));
        // The text given here is what the first test reads back as the gol's observations.
        const LookupVehicles v = insertLookupVehicles(db, QStringLiteral("RISCO NA PORTA"));
        ana = v.ana;
        bruno = v.bruno;
        gol = v.gol;
        uno = v.uno;
        orphan = v.orphan;
        // Codes must be positive because the tests type them with QString::number, and zero is
        // also what these members hold before SetUp.
        ASSERT_GT(gol, 0);
        ASSERT_GT(uno, 0);
        ASSERT_GT(orphan, 0);
    }

    // Runs after every test, failed ones included, so resetProgramValues is called before the next
    // test begins.
    void TearDown() override { resetProgramValues(); }

    // Passes the fixture's database on; um and externo are QVariant so a test can store a null
    // with QVariant(), as the oil and the service do.
    qint64 part(const QString& nome, const QString& ps, const QVariant& um, double venda,
                const QVariant& externo) {
        return insertSalePart(db, nome, ps, um, venda, externo);
    }

    // Declared before db: members are destroyed in reverse order, so the database object goes
    // before the temporary folder that holds its file.
    TempProgramFolder home;
    Database db{QStringLiteral("order-lookup-test")};
    qint64 ana = 0, bruno = 0, gol = 0, uno = 0, orphan = 0;
};

TEST_F(OrderLookupTest, VehicleByCodePlateOrChassisWithItsOwner) {
    struct Case {
        QString typed;
        qint64 expected;
    };
    // Code with or without surrounding blanks, plate and chassis all reach the gol; the uno cases
    // show the match is not fixed to the first vehicle.
    const Case cases[] = {
        {QString::number(gol), gol},
        {QStringLiteral(" %1 ").arg(gol), gol},  // blanks around a code
        {QStringLiteral("ABC1234"), gol},
        {QStringLiteral("9BWZZZ377VT004251"), gol},
        {QStringLiteral("XYZ9876"), uno},
        {QStringLiteral("778899"), uno},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto v = OrderLookup::vehicle(db, c.typed);
        // ASSERT ends the test on the first miss, since the next line dereferences the optional.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->codigo, c.expected);
    }

    const auto v = OrderLookup::vehicle(db, QStringLiteral("ABC1234"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->marcaModelo, "VW GOL");
    EXPECT_EQ(v->ano, "2010/2011");
    EXPECT_EQ(v->cor, "PRATA");
    EXPECT_EQ(v->placas, "ABC1234");
    EXPECT_EQ(v->combustivel, "FLEX");
    EXPECT_EQ(v->observacoes, "RISCO NA PORTA");
    EXPECT_EQ(v->chassi, "9BWZZZ377VT004251");
    // The owner's code comes back as text, not as a number.
    EXPECT_EQ(v->codCliente, QString::number(ana));
    EXPECT_EQ(v->nome, "ANA SOUZA");
    EXPECT_EQ(v->fone1, "(13) 3222-1111");
    EXPECT_EQ(v->celular, "(13) 9999-0000");

    // Empty columns come back as empty texts.
    const auto u = OrderLookup::vehicle(db, QString::number(uno));
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->ano, "");
    EXPECT_EQ(u->fone1, "");
    EXPECT_EQ(u->nome, "BRUNO LIMA");
}

// The orphan vehicle exists but is not found, so a match needs its client row too; "ABC" shows
// that a plate must match whole.
TEST_F(OrderLookupTest, VehicleNotFound) {
    // Unknown code, plate and chassis; a vehicle whose client does not exist;
    // a plate given only in part; an empty text.
    for (const QString& typed :
         {QStringLiteral("98765"), QStringLiteral("ZZZ0000"), QString::number(orphan),
          QStringLiteral("ORF0001"), QStringLiteral("ABC"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(OrderLookup::vehicle(db, typed).has_value());
    }
    // Quotes in the text are only a value.
    EXPECT_FALSE(OrderLookup::vehicle(db, QStringLiteral("' OR 1=1 --")).has_value());
    // The three vehicles from SetUp are all still there, so the quoted text changed nothing in the
    // table.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Veiculos")).toInt(), 3);
}

TEST_F(OrderLookupTest, PartByCodeOrExternalCode) {
    const qint64 filtro = part("FILTRO DE OLEO", "P", 0, 25.9, "FLT-77");
    const qint64 oleo = part("OLEO 5W30", "P", 2, 32.5, QVariant());
    const qint64 alinhamento = part("ALINHAMENTO", "S", QVariant(), 80, QVariant());
    // An external code that reads as another part's code: the lower code wins.
    const qint64 numerico = part("PASTILHA", "P", 0, 110, QString::number(oleo));

    struct Case {
        QString typed;
        qint64 expected;
    };
    // "%1abc" finds the filter by its leading digits; the fourth case is the one where both oleo's
    // code and numerico's external code match.
    const Case cases[] = {
        {QString::number(filtro), filtro},
        {QStringLiteral("%1abc").arg(filtro), filtro},  // the leading number
        {QStringLiteral("FLT-77"), filtro},
        {QString::number(oleo), oleo},
        {QString::number(alinhamento), alinhamento},
        {QString::number(numerico), numerico},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto p = OrderLookup::part(db, c.typed);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->codigo, c.expected);
    }

    const auto f = OrderLookup::part(db, QStringLiteral("FLT-77"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->nome, "FILTRO DE OLEO");
    EXPECT_EQ(f->ps, "P");
    // A unit stored as the number 0 comes back as the text "0", while a null unit comes back
    // empty.
    EXPECT_EQ(f->um, "0");
    EXPECT_DOUBLE_EQ(f->valorVenda, 25.9);

    const auto s = OrderLookup::part(db, QString::number(alinhamento));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->ps, "S");
    EXPECT_EQ(s->um, "");  // no unit stored
    EXPECT_DOUBLE_EQ(s->valorVenda, 80);
}

// "FLT" is only part of an external code and "flt-77x" differs in case and length, so an external
// code must match whole.
TEST_F(OrderLookupTest, PartNotFound) {
    part("FILTRO DE OLEO", "P", 0, 25.9, "FLT-77");
    for (const QString& typed :
         {QStringLiteral("777"), QStringLiteral("FLT"), QStringLiteral("flt-77x"),
          QStringLiteral("' OR 1=1 --"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(OrderLookup::part(db, typed).has_value());
    }
}

}  // namespace
