// The figures of a payment that the money code works out in one place
// (ledgers/PaymentFigures.h): the share of a plan's interest that goes with
// part of what it charged, and what was typed on a payment's documents by
// hand above its closing's charge. And a row of no payment read as the
// payment its first action would link it to, without writing one.
#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "ledgers/PaymentFigures.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "platform/Database.h"
#include "support/TempProgramFolder.h"

namespace {

struct ShareCase {
    const char* what;
    qint64 part, interest, base;
    qint64 share;  // worked by hand
};

TEST(InterestShare, GoesWithItsPartRoundedHalfUpAndNeverAboveTheInterest) {
    const ShareCase cases[] = {
        {"a quarter of R$ 200,00 carries a quarter of R$ 10,00", 5000, 1000, 20000, 250},
        {"R$ 0,01 of R$ 0,03 with R$ 0,01 of interest: 0,33 cent rounds down", 1, 1, 3, 0},
        {"R$ 0,02 of R$ 0,03 with R$ 0,01 of interest: 0,67 cent rounds up", 2, 1, 3, 1},
        {"half a cent rounds up", 1, 1, 2, 1},
        {"R$ 300,00 of R$ 200,00 carries no more than the R$ 10,00", 30000, 1000, 20000, 1000},
        {"a base of nothing counts as one cent", 3, 1000, 0, 1000},
        {"a base below nothing counts as one cent", 3, 1000, -5, 1000},
        {"nothing of the charge carries nothing", 0, 1000, 20000, 0},
        {"no interest, no share", 5000, 0, 20000, 0},
        {"R$ 33,33 of R$ 100,00 with R$ 7,00: 233,31 cents", 3333, 700, 10000, 233},
    };
    for (const ShareCase& c : cases)
        EXPECT_EQ(Payments::interestShare(c.part, c.interest, c.base), c.share) << c.what;
}

struct TypedCase {
    const char* what;
    qint64 whole, receivablesWhole, discount, settles, interest, takenOut;
    qint64 typedOn;  // worked by hand
};

TEST(TypedOnByHand, IsWhatTheDocumentsStandAboveTheClosingsCharge) {
    const TypedCase cases[] = {
        // R$ 120,00 + 5,00 of discount against R$ 110,00 + 10,00 charged.
        {"receivables raised above the cheque count", 10000, 12000, 500, 11000, 1000, 0, 500},
        {"a cheque raised above its receivables counts", 12000, 10000, 500, 11000, 1000, 0, 500},
        {"documents as the closing wrote them: nothing", 10500, 10500, 500, 10000, 1000, 0, 0},
        {"typed down: never below nothing", 9000, 9000, 500, 10000, 1000, 0, 0},
        {"money a hand edit took out is asked again, no raise", 10000, 12000, 500, 11000,
         1000, 300, 200},
        {"taken out beyond the raise: nothing", 10000, 12000, 500, 11000, 1000, 800, 0},
    };
    for (const TypedCase& c : cases) {
        Payments::State s;
        s.whole = c.whole;
        s.receivablesWhole = c.receivablesWhole;
        s.discount = c.discount;
        EXPECT_EQ(Payments::typedOnByHand(s, c.settles, c.interest, c.takenOut), c.typedOn)
            << c.what;
    }
}

class RowOfNoPayment : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.create(home.file("dados/dados.db")));
        CriarDB(db);
    }
    qint64 count(const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toLongLong();
    }
    TempProgramFolder home;
    Database db;
};

// A cheque typed by hand (of order 12, R$ 150,00, not cleared) and a
// receivable of its own (R$ 80,00, paid): read as the payments their first
// actions make, with nothing written.
TEST_F(RowOfNoPayment, ReadsAsItsOwnPaymentWithoutWritingOne) {
    const qint64 cheque = db.insert(QStringLiteral("Cheques"),
                                    {{QStringLiteral("CodOs"), 12},
                                     {QStringLiteral("Data"), QStringLiteral("2026-12-14")},
                                     {QStringLiteral("Valor"), 150.0},
                                     {QStringLiteral("Pago"), 0}});
    const qint64 receivable =
        db.insert(QStringLiteral("ContasReceber"),
                  {{QStringLiteral("Data"), QStringLiteral("2026-12-14")},
                   {QStringLiteral("Descricao"), QStringLiteral("SERVICO AVULSO")},
                   {QStringLiteral("Valor"), 80.0},
                   {QStringLiteral("Pago"), 1}});
    ASSERT_GT(cheque, 0);
    ASSERT_GT(receivable, 0);

    const Payments::State c =
        PaymentLinks::ownPaymentState(db, Payments::Side::Cheque, cheque);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.payment, 0);
    EXPECT_EQ(c.kind, Payments::Kind::Cheque);
    EXPECT_EQ(c.order, 12);
    EXPECT_EQ(c.cheque, cheque);
    EXPECT_FALSE(c.chequeCleared);
    EXPECT_EQ(c.whole, 15000);
    EXPECT_EQ(c.inBooks, 0);
    EXPECT_EQ(c.closingAsked, -1);
    EXPECT_EQ(c.chequeMissing(), 15000);

    const Payments::State r =
        PaymentLinks::ownPaymentState(db, Payments::Side::Receivable, receivable);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.kind, Payments::Kind::Receivable);
    EXPECT_EQ(r.order, 0);
    EXPECT_EQ(r.receivables, 1);
    EXPECT_EQ(r.openReceivables, 0);
    EXPECT_EQ(r.receivablesPaid, 8000);
    EXPECT_EQ(r.whole, 8000);

    EXPECT_EQ(count("Pagamentos"), 0);
    EXPECT_EQ(PaymentLinks::linkedPayment(db, Payments::Side::Cheque, cheque), 0);

    // The action links it: the payment then reads as the read said.
    const qint64 linked = PaymentLinks::ownPayment(db, Payments::Side::Cheque, cheque);
    ASSERT_GT(linked, 0);
    EXPECT_EQ(PaymentLinks::linkedPayment(db, Payments::Side::Cheque, cheque), linked);
    const Payments::State after =
        PaymentLinks::ownPaymentState(db, Payments::Side::Cheque, cheque);
    EXPECT_EQ(after.payment, linked);
    EXPECT_EQ(after.kind, c.kind);
    EXPECT_EQ(after.order, c.order);
    EXPECT_EQ(after.whole, c.whole);
    EXPECT_EQ(after.chequeMissing(), c.chequeMissing());

    // A row gone reads as a payment of nothing.
    const Payments::State gone = PaymentLinks::ownPaymentState(db, Payments::Side::Sale, 999);
    EXPECT_TRUE(gone.ok);
    EXPECT_EQ(gone.payment, 0);
    EXPECT_EQ(gone.sale, 0);
}

}  // namespace
