// A write-off against the lines its closing charged for, worked at the
// counter through the real windows. An order of 119,40 (a 25,00 filter,
// 44,40 of labour and a 50,00 alignment) closed on a post-dated cheque or a
// booklet of two; the cheque typed down in Relação de Cheques, or the first
// instalment typed down in Contas a Receber, to 45,37 below what the
// closing wrote, and settled (the workshop let the 45,37 go). Reopened, a
// 34,00 line added and closed again (a second cheque, or cash). Reopened
// once more, a line taken off and closed again in cash: the write-off comes
// off the reclosing's excess only as far as the lines its closing charged
// for fell, whatever was added since. After each reclosing the books and the
// open documents are read back with plain SQL: what came in, less what the
// closing says to give back, plus what is still asked is what the order
// charges less what stays written off (with the interest its plan still
// carries).
#include <QDateEdit>

#include "closing/CounterReviewFixture.h"
#include "common/Funcoes.h"

namespace {

class WriteOffLines : public CounterReview {
  protected:
    // An open order of 119,40: a filter of 25,00, 44,40 of labour and a
    // 50,00 alignment.
    qint64 order11940() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 44.40, "S");
        item(o, servico, 1, "ALINHAMENTO", 50, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 119.40 WHERE Codigo = ?", {o}));
        return o;
    }
    // One post-dated cheque ("Cheque Pré") of `amount`, due in a month,
    // every question Sim but the print offer.
    void closeChequePre(qint64 o, const QString& amount, const QString& number) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), number);
        typeAndLeave(edit("txtValor_1"), amount);
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        yesToAll([&] { click(button("btnFechar_1")); });
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
    }
    qint64 lastLine(qint64 o) {
        return sql("SELECT IFNULL(MAX(Codigo), 0) FROM OSPecas WHERE CodOS = ?", {o});
    }
    // The highest line code each payment of the order recorded, by payment.
    QStringList marks(qint64 o) {
        return rows("Pagamentos", "Codigo, ItemFechamento", QStringLiteral("CodOs = %1").arg(o));
    }

    enum class Paid { Cheque, Booklet };
    struct Story {
        const char* name;
        const char* rate;     // [Config] Juros
        Paid first;           // the first closing's document
        const char* typed;    // what the cheque or the first instalment is typed down to
        const char* removed;  // the line taken off at the last reclosing
        bool unmarked;        // the file made one whose payments recorded no lines
        qint64 back;          // what the last reclosing says to give back
        qint64 price;         // what the order then charges, less what stays written off
    };

    // The story of one case, up to and with the last reclosing; the
    // figures held against the case's.
    void tell(const Story& c) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteIni("Config", "Juros", c.rate));
        const qint64 o = order11940();
        const qint64 firstLines = lastLine(o);
        if (c.first == Paid::Cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "119,40", "601"));
        } else {
            closeBooklet(o, 2);
        }
        // Each payment of the closing records the order's highest line code.
        const QStringList firstMarks = marks(o);
        ASSERT_EQ(firstMarks.size(), c.first == Paid::Cheque ? 1 : 2) << rowsOf(o);
        for (const QString& m : firstMarks)
            EXPECT_TRUE(m.endsWith(QStringLiteral("|%1").arg(firstLines))) << m.toStdString();

        // The first document typed down and settled: the rest written off.
        if (c.first == Paid::Cheque) {
            const qint64 cheque = sql("SELECT MIN(Codigo) FROM Cheques WHERE CodOs = ?", {o});
            ASSERT_NO_FATAL_FAILURE(typeChequeOver(cheque, c.typed, ChequeQuestions::Scripted));
            settle(receivableOf(o, "%"), 0, 0, "optCaixa");
        } else {
            const qint64 first = receivableOf(o, "CARN%-01");
            alterAmount(first, c.typed);
            settle(first, 0, 0, "optCaixa");
            settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        }
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        const qint64 firstIn = inBooks(o);

        // A 34,00 line added and paid.
        reopenOrder(o);
        addLine(o, "REGULAGEM", "34,00");
        const qint64 secondLines = lastLine(o);
        ASSERT_GT(secondLines, firstLines);
        if (c.first == Paid::Cheque) {
            ASSERT_NO_FATAL_FAILURE(closeChequePre(o, "34,00", "602"));
        } else {
            QString asked;
            recloseInCash(o, &asked);
            ASSERT_EQ(asked, "34,00");
        }
        const QStringList recorded = marks(o);
        ASSERT_EQ(recorded.size(), c.first == Paid::Cheque ? 2 : 3) << rowsOf(o);
        EXPECT_TRUE(recorded.back().endsWith(QStringLiteral("|%1").arg(secondLines)))
            << recorded.join(" / ").toStdString();

        if (c.unmarked) {
            // A file of the release before the lines were kept: the column
            // dropped, and the start-up's schema step adds it back, Null.
            ASSERT_TRUE(db().exec("ALTER TABLE Pagamentos DROP COLUMN ItemFechamento"))
                << db().lastError().toStdString();
            CriarDB(db());
            ASSERT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE ItemFechamento IS NOT NULL"), 0);
        }

        // A line taken off and closed again in cash.
        reopenOrder(o);
        removeLine(o, c.removed);
        const QString said = recloseInCash(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o, true);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o, true);
        // Nothing more came in at the last reclosing: the cheque of 34,00
        // still held, or the cash of the second closing in the books.
        EXPECT_EQ(inBooks(o), firstIn + (c.first == Paid::Cheque ? 0 : 3400)) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
};

// The counter walk's seed 46188 at the windows: the alignment, one of the
// lines the written-off cheque paid for, taken off after the 34,00 line was
// added and paid. The cheque's lines fell by 50,00, so its whole write-off
// of 45,37 comes off the excess: 4,63 to give back, the order charging
// 103,40 (108,03 came in). At 3% the booklet's 122,98 (61,49 each) with its
// first instalment typed down to 16,12: 111,61 came in, the order charges
// 103,40 with its plan's interest on what the booklet still finances
// (3,58 on 119,40: 3,10), so 5,11. (The write-off came off only as far as
// the order's whole total fell below 119,40, 16,00, the 34,00 line counted
// as the cheque's: 34,00 to give back, 29,37 of the write-off kept.)
TEST_F(WriteOffLines, AnOriginalLineTakenOffTakesTheWriteOffWhateverWasAddedSince) {
    const std::vector<Story> stories = {
        {"cheques", "0", Paid::Cheque, "74,03", "ALINHAMENTO", false, 463, 10340},
        {"a booklet", "0", Paid::Booklet, "14,33", "ALINHAMENTO", false, 463, 10340},
        {"a booklet at 3%", "0,03", Paid::Booklet, "16,12", "ALINHAMENTO", false, 511, 10650},
        // The filter, 25,00 of the cheque's lines, taken off: the write-off
        // comes off by 25,00 and 20,37 of it stays. 108,03 came in for an
        // order of 128,40: nothing to give back, nothing asked. (It came off
        // by nothing, the order's whole total above 119,40: 25,00 to give
        // back.)
        {"cheques, the filter taken off", "0", Paid::Cheque, "74,03", "FILTRO", false, 0, 10803},
    };
    for (const Story& c : stories) ASSERT_NO_FATAL_FAILURE(tell(c));
}

// The line added after the write-off, paid and taken off again: the lines
// the cheque paid for did not fall, so the write-off stays written off and
// the 34,00 paid for the line goes back (the order charges 119,40 less the
// 45,37 let go).
TEST_F(WriteOffLines, ALineAddedAndTakenOffAgainLeavesTheWriteOff) {
    const std::vector<Story> stories = {
        {"cheques", "0", Paid::Cheque, "74,03", "REGULAGEM", false, 3400, 7403},
        {"a booklet", "0", Paid::Booklet, "14,33", "REGULAGEM", false, 3400, 7403},
    };
    for (const Story& c : stories) ASSERT_NO_FATAL_FAILURE(tell(c));
}

// A file whose payments recorded no lines (written before they were kept):
// the write-off comes off only as far as the order's whole total fell below
// what its closing charged, 16,00 of it, as before: 34,00 to give back.
TEST_F(WriteOffLines, PaymentsThatRecordedNoLinesKeepTheOrdersWholeTotal) {
    const std::vector<Story> stories = {
        {"cheques", "0", Paid::Cheque, "74,03", "ALINHAMENTO", true, 3400, 7403},
        {"a booklet", "0", Paid::Booklet, "14,33", "ALINHAMENTO", true, 3400, 7403},
    };
    for (const Story& c : stories) ASSERT_NO_FATAL_FAILURE(tell(c));
}

}  // namespace
