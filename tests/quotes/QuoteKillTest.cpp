// Saving a new quote with its items, and deleting one with its items, killed
// at random moments: the data file holds all of it or none of it, and stays
// whole.
#include <gtest/gtest.h>

#include <QDate>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "quotes/Quotes.h"
#include "support/KillTrial.h"

namespace {

// Every saved quote carries this many lines; both state checks compare the OrcaPecas count with
// it.
constexpr int kItems = 40;

// Builds kItems lines with codes 1 to 40, quantity 1.5, description "ITEM i" and a unit value of
// 1025*i cents, each marked "P".
std::vector<Quotes::Item> items() {
    std::vector<Quotes::Item> out;
    for (int i = 1; i <= kItems; ++i)
        out.push_back({i, 1.5, QStringLiteral("ITEM %1").arg(i), 1025 * i, QStringLiteral("P")});
    return out;
}

Quotes::Header header() {
    Quotes::Header h;
    h.data = QDate(2024, 3, 15);
    h.marcaModelo = QStringLiteral("VW GOL");
    h.ano = QStringLiteral("2010");
    h.nomeCliente = QStringLiteral("ANA SOUZA");
    // Adds 1.5 times each unit value in integer cents, so odd codes lose the half cent. For code
    // 1: 1025*3/2 = 3075/2 = 1537.
    for (const auto& it : items()) h.valorCents += it.valorUnitCents * 3 / 2;
    return h;
}

}  // namespace

// Registers the action under the same name that o.action gives below. Each trial runs it on its
// own database and may be killed at any moment.
VELUTRA_KILL_TRIAL_ACTION(saveNewQuote) { Quotes::saveNewQuote(db, header(), items()); }

// Deletes quote 1, which is the single quote that this trial's setup saves into a freshly created
// file.
VELUTRA_KILL_TRIAL_ACTION(deleteQuote) { Quotes::deleteQuote(db, 1); }

TEST(QuoteKill, AQuoteIsSavedWithAllItsItemsOrNotAtAll) {
    KillTrial::Options o;
    o.action = QStringLiteral("saveNewQuote");
    // Each trial starts from an empty, newly created data file.
    o.setup = [](Database& db) { CriarDB(db); };
    // Sorts what a killed trial left behind. No quote and no lines means nothing happened (None);
    // exactly one quote with all 40 lines means All; any other mix means Part, which the test
    // requires to be zero.
    o.state = [](Database& db) {
        const qint64 quotes = db.scalar(QStringLiteral("SELECT count(*) FROM Orcamento")).toLongLong();
        const qint64 lines = db.scalar(QStringLiteral("SELECT count(*) FROM OrcaPecas")).toLongLong();
        if (quotes == 0 && lines == 0) return KillTrial::None;
        return quotes == 1 && lines == kItems ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_EQ(r.part, 0);
    std::printf("[ kill trials ] saving a quote: %s\n", qPrintable(r.summary()));
}

// The same kill check in reverse: setup first saves a whole quote, and then the delete is killed
// partway.
TEST(QuoteKill, ADeletedQuoteGoesWithAllItsItemsOrStaysWhole) {
    KillTrial::Options o;
    o.action = QStringLiteral("deleteQuote");
    o.setup = [](Database& db) {
        CriarDB(db);
        Quotes::saveNewQuote(db, header(), items());
    };
    o.state = [](Database& db) {
        const qint64 quotes = db.scalar(QStringLiteral("SELECT count(*) FROM Orcamento")).toLongLong();
        const qint64 lines = db.scalar(QStringLiteral("SELECT count(*) FROM OrcaPecas")).toLongLong();
        // Here the untouched file is None and an empty one is All. One quote with fewer lines, or
        // lines without their quote, counts as Part.
        if (quotes == 1 && lines == kItems) return KillTrial::None;
        return quotes == 0 && lines == 0 ? KillTrial::All : KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_EQ(r.part, 0);
    std::printf("[ kill trials ] deleting a quote: %s\n", qPrintable(r.summary()));
}
