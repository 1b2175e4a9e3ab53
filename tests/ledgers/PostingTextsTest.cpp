#include <gtest/gtest.h>

#include "ledgers/PostingTexts.h"

namespace {

using PostingTexts::Kind;

struct TextCase {
    QString text;
    Kind kind;
    qint64 order;
    qint64 cheque;
    int instalment;
};

// Every text a closing writes, for a four-digit and a five-digit order, and
// read back by the one parser.
std::vector<TextCase> writtenTexts() {
    std::vector<TextCase> cases;
    for (qint64 order : {12LL, 12345LL}) {
        cases.push_back({PostingTexts::cashSale(order), Kind::CashSale, order, 0, -1});
        cases.push_back({PostingTexts::discount(order), Kind::Discount, order, 0, -1});
        cases.push_back(
            {PostingTexts::postDatedCheque(31, order), Kind::PostDatedCheque, order, 31, 0});
        cases.push_back(
            {PostingTexts::bookletInstalment(order, 3), Kind::BookletInstalment, order, 0, 3});
        cases.push_back({PostingTexts::instalmentCheque(10157, order, 12), Kind::InstalmentCheque,
                         order, 10157, 12});
        cases.push_back({PostingTexts::accountDebit(order), Kind::AccountDebit, order, 0, -1});
        cases.push_back({PostingTexts::customCash(order, 3), Kind::CustomCash, order, 0, 3});
        cases.push_back(
            {PostingTexts::customAccountDebit(order, 3), Kind::CustomAccountDebit, order, 0, 3});
        cases.push_back({PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), order, 3),
                         Kind::CustomPending, order, 0, 3});
        cases.push_back(
            {PostingTexts::customCheque(QStringLiteral("TRANSPORTES ALFA"), 31, order, 3),
             Kind::CustomCheque, order, 31, 3});
        cases.push_back(
            {PostingTexts::clearedCheque(10157, order), Kind::ClearedCheque, order, 10157, -1});
        cases.push_back({PostingTexts::stockSale(order), Kind::StockSale, order, 0, -1});
        cases.push_back(
            {PostingTexts::partialRemainder(order), Kind::PartialRemainder, order, 0, -1});
    }
    return cases;
}

TEST(PostingTextsTest, WritesTheStoredFormats) {
    EXPECT_EQ(PostingTexts::cashSale(12), "O.S. 0012");
    EXPECT_EQ(PostingTexts::discount(12), "DESCONTO DA O.S. 0012");
    EXPECT_EQ(PostingTexts::postDatedCheque(31, 12), "CHEQUE CÓD 0031/0012-00");
    EXPECT_EQ(PostingTexts::bookletInstalment(12, 3), "CARNÊ Nº 0012-03");
    EXPECT_EQ(PostingTexts::instalmentCheque(31, 12, 3), "CHEQUE CÓD 0031/0012-03");
    EXPECT_EQ(PostingTexts::accountDebit(12), "ORDEM SERVIÇO Nº 0012");
    EXPECT_EQ(PostingTexts::customCash(12, 3), "O.S. 0012 Parcela 03");
    EXPECT_EQ(PostingTexts::customAccountDebit(12, 3), "ORDEM SERVIÇO Nº 0012 PARCELA 03");
    EXPECT_EQ(PostingTexts::customPending("TRANSPORTES ALFA", 12, 3),
              "O.S. PENDENTE: TRANSPORTES ALFA - Nº 0012-03");
    EXPECT_EQ(PostingTexts::customCheque("TRANSPORTES ALFA", 31, 12, 3),
              "CHEQUE: TRANSPORTES ALFA - CÓD 0031/0012-03");
    EXPECT_EQ(PostingTexts::clearedCheque(31, 12), "CHEQUE CÓD 0031/0012");
    EXPECT_EQ(PostingTexts::clearedCheque(31, 0), "CHEQUE CÓD 0031/0000");
    EXPECT_EQ(PostingTexts::stockSale(12), "VENDA O.S. 0012");
    EXPECT_EQ(PostingTexts::partialRemainder(123), "PAG. PARCIAL O.S.: 0123");
    EXPECT_TRUE(PostingTexts::isPartialRemainder(PostingTexts::partialRemainder(12345)));
    EXPECT_TRUE(PostingTexts::isPartialRemainder("PAG. PARCIAL O.S.: "));
    EXPECT_FALSE(PostingTexts::isPartialRemainder(PostingTexts::cashSale(12)));
    // Longer codes are written whole.
    EXPECT_EQ(PostingTexts::cashSale(12345), "O.S. 12345");
    EXPECT_EQ(PostingTexts::postDatedCheque(10157, 12345), "CHEQUE CÓD 10157/12345-00");
}

TEST(PostingTextsTest, ParsesEveryWrittenTextWhole) {
    for (const TextCase& c : writtenTexts()) {
        SCOPED_TRACE(c.text.toStdString());
        for (const QString& prefix :
             {QString(), QStringLiteral("P.P. "), QStringLiteral("PAGAMENTO: ")}) {
            const PostingTexts::Parsed p = PostingTexts::parse(prefix + c.text + "  ");
            EXPECT_EQ(p.kind, c.kind);
            EXPECT_EQ(p.order, c.order);
            EXPECT_EQ(p.cheque, c.cheque);
            EXPECT_EQ(p.instalment, c.instalment);
            EXPECT_EQ(p.partialPayment, prefix.startsWith("P.P."));
            EXPECT_EQ(p.accountPayment, prefix.startsWith("PAGAMENTO"));
        }
    }
}

TEST(PostingTextsTest, ANameTooLongIsCutNeverTheTail) {
    const QString name(200, QLatin1Char('N'));
    const QString pending = PostingTexts::customPending(name + " - Nº 0001-01", 12345, 7);
    EXPECT_EQ(pending.size(), 100);
    EXPECT_TRUE(pending.endsWith(" - Nº 12345-07"));
    EXPECT_EQ(PostingTexts::parse(pending).order, 12345);
    EXPECT_EQ(PostingTexts::parse(pending).instalment, 7);

    const QString cheque = PostingTexts::customCheque(name, 42, 10157, 2);
    EXPECT_EQ(cheque.size(), 100);
    const PostingTexts::Parsed p = PostingTexts::parse(cheque);
    EXPECT_EQ(p.kind, Kind::CustomCheque);
    EXPECT_EQ(p.order, 10157);
    EXPECT_EQ(p.cheque, 42);
    // The settlement prefixes never let a text pass its column, and never cut
    // the tail of a custom-plan text (found by the fuzz target: a long name
    // made the payment of such a receivable lose its order).
    EXPECT_EQ(PostingTexts::partialPayment(cheque).size(), 100);
    for (const QString& paid :
         {PostingTexts::partialPayment(cheque), PostingTexts::accountPayment(cheque)}) {
        SCOPED_TRACE(paid.toStdString());
        const PostingTexts::Parsed q = PostingTexts::parse(paid);
        EXPECT_EQ(paid.size(), 100);
        EXPECT_EQ(q.kind, Kind::CustomCheque);
        EXPECT_EQ(q.order, 10157);
        EXPECT_EQ(q.cheque, 42);
        EXPECT_EQ(q.instalment, 2);
    }
    const PostingTexts::Parsed paidPending =
        PostingTexts::parse(PostingTexts::accountPayment(pending));
    EXPECT_TRUE(paidPending.accountPayment);
    EXPECT_EQ(paidPending.order, 12345);
    EXPECT_EQ(paidPending.instalment, 7);
    EXPECT_EQ(PostingTexts::accountPayment(PostingTexts::cashSale(12)), "PAGAMENTO: O.S. 0012");
}

TEST(PostingTextsTest, TextsWithoutAnOrderGiveNone) {
    for (const char* text :
         {"", "O.S. ", "O.S. 12A", "SALDO ANTERIOR", "CHEQUE CÓD 0031-0012-00", "CARNÊ Nº 0012",
          "O.S. 0012 Parcela", "VENDA O.S. -12", "ORDEM SERVIÇO Nº 0012 PARCELA X",
          "O.S. 99999999999999999999999", "PAGAMENTO: ", "ENTRADA NOTA: 0012"}) {
        SCOPED_TRACE(text);
        const PostingTexts::Parsed p = PostingTexts::parse(QString::fromUtf8(text));
        EXPECT_EQ(p.kind, Kind::None);
        EXPECT_EQ(p.order, 0);
    }
    // A name that holds the tail's own marker: the last one is the tail.
    EXPECT_EQ(PostingTexts::parse("O.S. PENDENTE: A - Nº 0001-01 - Nº 0077-02").order, 77);
}

// Found by the fuzz target: a client name with a line break (a register filled
// from outside the windows) made the custom-plan texts read as no order.
TEST(PostingTextsTest, ANameWithALineBreakStillGivesTheOrder) {
    for (const char* name : {"TRANSPORTES\nALFA", "A\r\nB", "\n", "TAB\tNOME"}) {
        SCOPED_TRACE(name);
        const QString client = QString::fromUtf8(name);
        const PostingTexts::Parsed pending =
            PostingTexts::parse(PostingTexts::customPending(client, 12345, 3));
        EXPECT_EQ(pending.kind, Kind::CustomPending);
        EXPECT_EQ(pending.order, 12345);
        EXPECT_EQ(pending.instalment, 3);
        const PostingTexts::Parsed cheque = PostingTexts::parse(
            PostingTexts::accountPayment(PostingTexts::customCheque(client, 31, 12, 2)));
        EXPECT_EQ(cheque.kind, Kind::CustomCheque);
        EXPECT_EQ(cheque.order, 12);
        EXPECT_EQ(cheque.cheque, 31);
        EXPECT_TRUE(cheque.accountPayment);
    }
}

// Found by the fuzz target: a long name cut in the middle of a character
// outside the basic plane (an emoji) left half of it, and the text no longer
// read as an order's.
TEST(PostingTextsTest, ANameCutNeverSplitsACharacter) {
    for (int pad = 0; pad < 4; ++pad) {
        const QString name = QString(pad, QLatin1Char('A')) +
                             QString(60, QChar(0x20)).replace(QChar(0x20), QStringLiteral("🚗"));
        SCOPED_TRACE(pad);
        const QString pending = PostingTexts::customPending(name, 1234567890, 3);
        EXPECT_LE(pending.size(), 100);
        EXPECT_FALSE(pending.back().isHighSurrogate());
        const PostingTexts::Parsed p = PostingTexts::parse(pending);
        EXPECT_EQ(p.kind, Kind::CustomPending);
        EXPECT_EQ(p.order, 1234567890);
        const QString cheque = PostingTexts::customCheque(name, 31, 1234567890, 3);
        EXPECT_EQ(PostingTexts::parse(cheque).order, 1234567890);
        const QString paid = PostingTexts::partialPayment(PostingTexts::cashSale(12) + name);
        EXPECT_LE(paid.size(), 100);
        for (qsizetype i = 0; i < paid.size(); ++i)
            EXPECT_FALSE(paid[i].isHighSurrogate() &&
                         (i + 1 == paid.size() || !paid[i + 1].isLowSurrogate()));
    }
}

// A printed column narrower than the stored text: the name gives way, the
// order and instalment stay; a text without a name is cut at its end.
TEST(PostingTextsTest, AColumnKeepsTheTailOfATextWithAName) {
    const struct {
        const char* text;
        int width;
        const char* fitted;
    } cases[] = {
        // Fits: as stored.
        {"ESTORNO: O.S. PENDENTE: ANA - Nº 0012-03", 44,
         "ESTORNO: O.S. PENDENTE: ANA - Nº 0012-03"},
        // Any prefixes before the name text stay whole.
        {"ESTORNO: PAGAMENTO: O.S. PENDENTE: JOSE DA SILVA - Nº 0012-03", 53,
         "ESTORNO: PAGAMENTO: O.S. PENDENTE: JOSE - Nº 0012-03"},
        {"PAGAMENTO: CHEQUE: AUTO PECAS BOA VIAGEM - CÓD 10157/12345-02", 44,
         "PAGAMENTO: CHEQUE: AUTO - CÓD 10157/12345-02"},
        // The first lead that reads as a name text is the text: a name may
        // hold the other lead.
        {"O.S. PENDENTE: CHEQUE: ESPECIAL LTDA - Nº 0012-03", 40,
         "O.S. PENDENTE: CHEQUE: ESPE - Nº 0012-03"},
        // No name to give way: cut at the end.
        {"ESTORNO: CHEQUE: DEVOLVIDO PELO BANCO SEM FUNDOS", 30, "ESTORNO: CHEQUE: DEVOLVIDO PEL"},
        {"ESTORNO: P.P. PAG. PARCIAL O.S.: 0012", 20, "ESTORNO: P.P. PAG. P"},
        // Too narrow for the tail itself: cut at the end.
        {"ESTORNO: P.P. O.S. PENDENTE: ANA - Nº 0012-03", 30, "ESTORNO: P.P. O.S. PENDENTE: A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString fitted = PostingTexts::fitToColumn(QString::fromUtf8(c.text), c.width);
        EXPECT_EQ(fitted, QString::fromUtf8(c.fitted));
        EXPECT_LE(fitted.size(), c.width);
    }
    // A name of characters outside the basic plane is never left with half of one.
    const QString cars = QString(30, QChar(0x20)).replace(QChar(0x20), QStringLiteral("🚗"));
    const QString fitted =
        PostingTexts::fitToColumn("ESTORNO: O.S. PENDENTE: AB" + cars + " - Nº 0012-03", 44);
    EXPECT_EQ(fitted, "ESTORNO: O.S. PENDENTE: AB🚗🚗 - Nº 0012-03");
}

}  // namespace
