// A question asked before an action must write nothing: the cheques window's
// refused edit on a real data file, its rows read back with plain SQL.
#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/ReceivedCheques.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;

class ReviewedMoneyFaults : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        ASSERT_TRUE(db().exec("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)",
                              {kClient, QStringLiteral("TRANSPORTES ALFA")}));
        ASSERT_TRUE(
            db().exec("INSERT INTO OrdemServico (Codigo, CodCliente, EmAberto, Pago) VALUES "
                      "(?, ?, 0, 0)",
                      {kOrder, kClient}));
    }

    // Every row of the money tables, as text: two dumps are equal when
    // nothing was written between them.
    QString dump() {
        QString out;
        for (const char* t : {"Pagamentos", "Cheques", "ContasReceber", "Fiados", "Caixa", "Banco1",
                              "Banco2", "ContaFiado"}) {
            for (const QVariantList& r :
                 db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY Codigo").arg(t))) {
                out += QString::fromLatin1(t) + QLatin1Char(':');
                for (const QVariant& v : r)
                    out += (v.isNull() ? QStringLiteral("~") : v.toString()) + '|';
                out += '\n';
            }
        }
        return out;
    }
    qint64 cents(const QString& sql, const QVariantList& values = {}) {
        return PtBr::toCents(db().scalar(sql, values).toDouble());
    }

    // A cheque of the order as a version before payment codes wrote it: no
    // payment, its receivable "CHEQUE CÓD 0001/0012-00" beside it.
    struct OldCheque {
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    OldCheque oldCheque(qint64 chequeCents, qint64 receivableCents) {
        OldCheque c;
        c.cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(today)},
                                           {"Banco", "BRADESCO"},
                                           {"Valor", PtBr::fromCents(chequeCents)},
                                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                           {"Pago", ReceivedCheques::NotCleared}});
        EXPECT_GT(c.cheque, 0);
        c.receivable = db().insert("ContasReceber",
                                   {{"Data", PtBr::toDbDate(today)},
                                    {"Descricao", PostingTexts::postDatedCheque(c.cheque, kOrder)},
                                    {"Valor", PtBr::fromCents(receivableCents)},
                                    {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                    {"Pago", 0},
                                    {"CodOs", kOrder}});
        EXPECT_GT(c.receivable, 0);
        return c;
    }
    // The earlier file's first start: the rows written so far are linked.
    void upgrade() {
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }
};

// The cheques window, refusing an amount below what the cheque has received,
// asks how much that is to word its message: the question writes nothing
// (the refused update wrote nothing either).
TEST_F(ReviewedMoneyFaults, TheReceivedAmountOfARefusedChequeEditWritesNothing) {
    const OldCheque c = oldCheque(12000, 12000);
    // The receivable settled in the cash book by the earlier version.
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), c.receivable}));
    post(Books::Book::Caixa, today, 12000, Books::Direction::In,
         PostingTexts::postDatedCheque(c.cheque, kOrder));
    upgrade();
    const QString before = dump();

    ReceivedCheques::Entry e;
    e.banco = QStringLiteral("BRADESCO");
    e.valor = QStringLiteral("50,00");
    e.vencimento = PtBr::date(today.addDays(5));
    EXPECT_EQ(ReceivedCheques::update(db(), c.cheque, e, today),
              ReceivedCheques::Saved::BelowReceived);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(ReceivedCheques::receivedCents(db(), c.cheque), 12000);
    EXPECT_EQ(dump(), before) << "the question wrote";
}

}  // namespace
