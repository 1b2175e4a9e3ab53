// Orders of an earlier version's file, upgraded by the real first start and
// worked through the real windows: the question about remainders alike (one
// remainder written twice, or two real ones) and the money of the order,
// judged with plain SQL on the data file. Each case's comment tells the
// fault as it was found, then the sound figure the test holds the program to.
#include <vector>

#include "finance/EarlierOrderMoney.h"
#include "shell/StartUp.h"

namespace {

class SeniorReview5 : public EarlierOrderMoney {
  protected:
    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(-30), true);
    }
    // An instalment still open, due in `n` weeks.
    qint64 openBooklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(7 * n), true);
    }
    // A receivable's amount as stored, in cents, read with plain SQL.
    qint64 storedCents(qint64 code) {
        return number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {code});
    }
    // "60,00" for 6000, written out here (the oracle formats its own figure).
    static QString reais(qint64 cents) {
        return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    // Whether the start-up log names any remainders alike.
    static bool remaindersAlikeNamed() {
        const QStringList lines = StartUp::unusableRows(false);
        return std::any_of(lines.begin(), lines.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("Restos iguais"));
        });
    }
};

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00. On one day the earlier version settled
// the first in part (40,00 into the cash book), its save clicked twice, so
// the remainder of 60,00 is written twice, and settled the second in full
// with no book ticked. The first start counts both remainders. After the
// first remainder is settled, the operator settles its twin in part,
// 20,00, the rest due later. The question names the row as "Este resto de
// R$ 20,00 é igual ao resto …, já recebido (mesma O.S., data, vencimento e
// valor)": 20,00 is the part being paid, not the remainder, which stands at
// 60,00 like its twin. Sound: the question names the remainder's own amount
// as stored, 60,00 (the part may follow, but not as the remainder's).
TEST_F(SeniorReview5, TheTwinQuestionOfAPartNamesTheRemaindersOwnAmount) {
    const qint64 first = booklet(1);
    const qint64 second = booklet(2);
    const QDate remainderDue = today.addDays(5);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa, remainderDue);
    const qint64 copy = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                   remainderDue, true);
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay), second}));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    settle(rest);
    judge("the first remainder settled", 6000);
    const qint64 asStored = storedCents(copy);
    ASSERT_EQ(asStored, 6000);
    settlePart(copy, QStringLiteral("20,00"));
    Forms::discardAll();
    const QString lead = QStringLiteral("Este resto de R\\$ %1 é igual ao resto");
    ASSERT_TRUE(op_->saw("igual ao resto")) << op_->said().toStdString();
    EXPECT_TRUE(op_->saw(lead.arg(reais(asStored)).toUtf8().constData()))
        << op_->said().toStdString();
    EXPECT_FALSE(op_->saw(lead.arg(reais(2000)).toUtf8().constData()))
        << op_->said().toStdString();
    judge("the part of the second taken within the order's figure", 8000);
}

// ---------------------------------------------------------------------------
// Two receivables of 100,00 open when the file is upgraded: two booklet
// instalments of the order, or two receivables of no order typed by hand
// for two other clients ("PAG. PARCIAL O.S.: " is then the remainders'
// text). This program then settles each in part on one day for 40,00 (the
// rest due in ten days): it writes the two remainders of 60,00 itself, each
// in the payment of its own receivable, so they are alike in text, day, due
// date and amount, yet nothing about them is in doubt. Settling the first
// and then the second: the second asks "Este resto de R$ 60,00 é igual ao
// resto …, já recebido … pode ser o mesmo resto gravado duas vezes", and the
// start-up log names the two as "Restos iguais", of rows this program wrote
// after the upgrade. Sound: no such question, no such line, and 200,00 in
// the books.
TEST_F(SeniorReview5, RemaindersThisProgramWroteAreNeverAskedAboutAsAlike) {
    for (const bool ofOrder : {true, false}) {
        SCOPED_TRACE(ofOrder ? "two instalments of the order" : "two receivables of no order");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const qint64 first = ofOrder ? openBooklet(1)
                                     : receivable(QStringLiteral("CONSERTO DE PORTAO - JOAO"),
                                                  10000, closed, today.addDays(7));
        const qint64 second = ofOrder ? openBooklet(2)
                                      : receivable(QStringLiteral("PECAS AVULSAS - MARIA"), 10000,
                                                   closed, today.addDays(14));
        ASSERT_NO_FATAL_FAILURE(firstStart());

        const qint64 rest1 = settlePart(first, QStringLiteral("40,00"));
        Forms::discardAll();
        const qint64 rest2 = settlePart(second, QStringLiteral("40,00"));
        Forms::discardAll();
        ASSERT_GT(rest1, 0);
        ASSERT_GT(rest2, 0);
        EXPECT_EQ(broughtIn(), 8000);
        // The two rows this program wrote, each of its own receivable's payment.
        ASSERT_NE(paymentOf("ContasReceber", rest1), paymentOf("ContasReceber", rest2));
        EXPECT_EQ(paymentOf("ContasReceber", rest1), paymentOf("ContasReceber", first));
        EXPECT_EQ(paymentOf("ContasReceber", rest2), paymentOf("ContasReceber", second));
        EXPECT_FALSE(remaindersAlikeNamed()) << "at the next start";

        settle(rest1);
        settle(rest2);
        EXPECT_FALSE(op_->saw("igual ao resto")) << op_->said().toStdString();
        EXPECT_EQ(broughtIn(), 20000) << op_->said().toStdString();
        EXPECT_TRUE(paid("ContasReceber", rest2));
    }
}

// ---------------------------------------------------------------------------
// Two booklet instalments of 100,00, the first written twice by the earlier
// version (two "CARNÊ Nº 0012-01" rows: one instalment), both open at the
// first start. The order's figure counts instalment 01 once: 200,00. The
// operator then changes instalment 02 by hand: deletes it ("Excluir",
// forgiven), lowers it to 10,00 ("Alterar"), or types 150,00 over it by
// mistake and corrects it back to 100,00. Then instalment 01 is settled,
// then its copy, then instalment 02 when it stands, every question at its
// default. The figure follows a raise but never a lowering or a deletion,
// so the copy finds room under it and brings the instalment in again with
// no question, and instalment 02 (when lowered) is then told the order's
// money "já foi lançado": 200,00 in the books, 250,00 after the corrected
// typo. Sound: the order's documents as they stand, each instalment once,
// what was forgiven staying forgiven: 100,00 (deleted), 110,00 (lowered),
// 200,00 (typed over and corrected).
// Still failing: a fault the order's figure does not yet settle (run with
// --gtest_also_run_disabled_tests).
TEST_F(SeniorReview5, AnInstalmentChangedByHandLeavesNoRoomForACopyToComeInAgain) {
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // amounts typed over instalment 02 ("" deletes it)
        qint64 sound;                    // the order's money once all is settled
    };
    const Case cases[] = {
        {"instalment 02 deleted", {""}, 10000},
        {"instalment 02 lowered to 10,00", {"10,00"}, 11000},
        {"instalment 02 typed over with 150,00 and corrected", {"150,00", "100,00"}, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const qint64 first = openBooklet(1);
        const qint64 copy = openBooklet(1);
        const qint64 second = openBooklet(2);
        ASSERT_NO_FATAL_FAILURE(firstStart());

        for (const char* amount : c.typed) {
            frmMoviContasPR* f = accounts();
            ASSERT_NE(f, nullptr);
            ListView* l = f->list(Accounts::Table::Receber);
            const int row = listRowOf(l, second);
            ASSERT_GT(row, 0);
            l->setSelectedIndex(row);
            if (!*amount) {
                op_->answer("Excluir o Registro", MsgResult::Yes);
                click(f, "btnExcluir");
                ASSERT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {second}),
                          0);
            } else {
                click(f, "btnAlterar");
                type(f, "txtValor", QString::fromLatin1(amount));
                click(f, "btnAlterar");
                ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                                 {second}),
                          QString::fromLatin1(amount).remove(',').toLongLong());
            }
            Forms::discardAll();
        }

        settle(first);
        judge("instalment 01 settled", 10000);
        settle(copy);
        // The order is the unit: the copy may take what instalment 02 still
        // owes (its question's No brings in only what is left), never more.
        EXPECT_LE(orderMoney(), c.sound) << "its copy settled at the defaults";
        if (number("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {second}) > 0)
            settle(second);
        judge("all settled at the defaults", c.sound);
    }
}

// ---------------------------------------------------------------------------
// One booklet instalment of 100,00 settled in part by the earlier version
// (40,00 into the cash book), its save clicked twice: two remainders of
// 60,00 alike, which the first start reads as one written twice. Then the
// first of the two is settled in part for 20,00 (the rest, 40,00, due
// later), by the earlier version before the first start or by this program
// after it. Settling the second asks only the order's question ("Este
// pagamento de R$ 60,00 passa o que esta O.S. ainda devia … o resto já foi
// lançado"), never naming the first: a twin settled in part no longer
// stands at the amount the question compares, yet it is the row the first
// start measured the second against (it stood at 60,00 before its
// settlement). Sound: the question of the second names the first as its
// twin, as it does when the first was settled in full.
TEST_F(SeniorReview5, ATwinSettledInPartIsStillNamedWhenTheOtherIsSettled) {
    for (const bool byEarlierVersion : {true, false}) {
        SCOPED_TRACE(byEarlierVersion ? "the first settled in part by the earlier version"
                                      : "the first settled in part by this program");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const qint64 instalment = booklet(1);
        const QDate remainderDue = today.addDays(5);
        const qint64 first =
            settledInPart(instalment, 4000, partDay, Books::Book::Caixa, remainderDue);
        const qint64 second = receivable(PostingTexts::partialRemainder(kOrder), 6000, partDay,
                                         remainderDue, true);
        if (byEarlierVersion) {
            settledInPart(first, 2000, today.addDays(-20), Books::Book::Caixa,
                          today.addDays(15));
            ASSERT_NO_FATAL_FAILURE(firstStart());
        } else {
            ASSERT_NO_FATAL_FAILURE(firstStart());
            ASSERT_GT(settlePart(first, QStringLiteral("20,00")), 0);
            Forms::discardAll();
        }
        ASSERT_TRUE(paid("ContasReceber", first));

        settle(second);
        EXPECT_TRUE(op_->saw(QStringLiteral("igual ao resto %1")
                                 .arg(first, 4, 10, QLatin1Char('0'))
                                 .toUtf8()
                                 .constData()))
            << op_->said().toStdString();
    }
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, debit
// "… PARCELA 01", pending receivable "… Nº 0012-01"), the pending receivable
// written twice by the earlier version, and one of the two settled in full
// by it (100,00 into the cash book, "PAGAMENTO: …" crediting the account
// 100,00). The client owes nothing on the order: the account holds the
// debit and its credit. After the first start the operator marks the sale
// paid in O.S. Pendentes, or settles the open pending receivable in Contas
// a Receber, every question at its default: nothing comes into the books
// (right), but when the row settled was the copy (the second), its credit
// went with the copy and the sale's side credits the account 100,00 again:
// the account shows the client 100,00 in their favour that nobody paid.
// Sound: no money in the books and the client's account for the order at
// 0,00 (what the client owes, debits less credits), whichever row was
// settled and whichever side is recorded.
TEST_F(SeniorReview5, ASaleWhosePendingCopyWasSettledCreditsTheAccountOnce) {
    for (const int shape : {0, 1, 2, 3}) {
        const bool copySettled = shape & 1;
        const bool viaReceivable = shape & 2;
        SCOPED_TRACE(copySettled ? "the copy (second row) settled" : "the first row settled");
        SCOPED_TRACE(viaReceivable ? "the open receivable settled" : "the sale marked");
        ASSERT_NO_FATAL_FAILURE(emptyMoneyTables());
        Forms::discardAll();
        const QDate due = today.addDays(2);
        const PlanRow row = creditRow(10000, closed, 1, due);
        const qint64 copy = receivable(pendingText(1), 10000, closed, due);
        ASSERT_NO_FATAL_FAILURE(
            settledByEarlierVersion(copySettled ? copy : row.pending, 10000, partDay));
        const auto owedOnAccount = [&] {
            return number(
                "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * "
                "100)), 0) FROM ContaFiado WHERE CodCliente = ?",
                {kClient});
        };
        ASSERT_EQ(owedOnAccount(), 0);
        ASSERT_NO_FATAL_FAILURE(firstStart());

        if (viaReceivable) {
            settle(copySettled ? row.pending : copy);
        } else {
            pressOnSale(row.sale);
            Forms::discardAll();
        }
        judge("recorded at the defaults", 0);
        EXPECT_EQ(owedOnAccount(), 0) << "boxes: " << op_->said().toStdString();
    }
}

// ---------------------------------------------------------------------------
// A custom plan's row sold on the client's account for 100,00 (sale, debit
// "… PARCELA 01", pending receivable "… Nº 0012-01"). The earlier version
// settled the pending receivable in part, 40,00 (into the cash book, and
// "PAGAMENTO: O.S. PENDENTE …" crediting the account 40,00), then its
// remainder in full, 60,00 (into the cash book, and "PAGAMENTO: PAG.
// PARCIAL O.S.: 0012" crediting the account 60,00); the sale was left
// unmarked. The client owes nothing: the account holds the debit and its
// two credits. After the first start the operator marks the sale paid in
// O.S. Pendentes, every question at its default: nothing comes into the
// books (right), but the remainder's credit went with the remainder's own
// payment, and the marking credits the account 60,00 again: the client is
// shown 60,00 in their favour that nobody paid. Sound: no money in the
// books, and the client's account for the order at 0,00.
TEST_F(SeniorReview5, MarkingASaleWhoseRemainderWasSettledCreditsTheAccountOnce) {
    const QDate due = today.addDays(2);
    const PlanRow row = creditRow(10000, closed, 1, due);
    const QString text = pendingText(1);
    const qint64 rest =
        settledInPart(row.pending, 4000, partDay, Books::Book::Caixa, today.addDays(-25));
    book(Books::Book::ContaFiado, partDay, 4000, PostingTexts::accountPayment(text), kClient,
         Books::Direction::Out);
    ASSERT_NO_FATAL_FAILURE(settledByEarlierVersion(rest, 6000, today.addDays(-25)));
    const auto owedOnAccount = [&] {
        return number(
            "SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - ROUND(IFNULL(Saida, 0) * 100)), "
            "0) FROM ContaFiado WHERE CodCliente = ?",
            {kClient});
    };
    ASSERT_EQ(owedOnAccount(), 0);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnSale(row.sale);
    Forms::discardAll();
    judge("the sale marked at the defaults", 0);
    EXPECT_EQ(owedOnAccount(), 0) << "boxes: " << op_->said().toStdString();
    EXPECT_TRUE(paid("Fiados", row.sale));
}

}  // namespace
