// A booklet with [Config] Juros on the order of 100,00 (two 25,00 filters
// and a 50,00 service) closed in the closing window, settled or not in the
// settling dialog, the order reopened, brought down and closed again, and
// a settlement reopened with its reversal afterwards; or a custom plan of
// sales on the client's account asking more than the order, marked in "O.S.
// Pendentes", one marking undone after the reclosing. The interest the
// client pays follows what the order still charges, to the cent, whether
// the money had come in or not. Each figure is read back from the data file
// with plain SQL, in cents.
#include <QComboBox>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/frmMoviFiados.h"

namespace {

class InterestToTheCent : public TypedOnFixture {
  protected:
    void SetUp() override {
        TypedOnFixture::SetUp();
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
    }
    void fresh(const char* rate) { freshOrder("Juros", rate); }

    void closeBooklet(int instalments) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
    }
    // The reopened order brought down to `total` cents: its service charges
    // what is left above its two filters, or goes with one of them.
    void bringDownTo(qint64 total) {
        if (total >= 5000) {
            ASSERT_TRUE(db().exec(
                "UPDATE OSPecas SET ValorUnit = ? WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'",
                {PtBr::fromCents(total - 5000), os}));
        } else {
            ASSERT_TRUE(db().exec(
                "DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'ALINHAMENTO'", {os}));
            ASSERT_TRUE(db().exec("UPDATE OSPecas SET Quantidade = 1, ValorUnit = ? WHERE CodOS "
                                  "= ? AND Descricao = 'FILTRO'",
                                  {PtBr::fromCents(total), os}));
        }
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?",
                              {PtBr::fromCents(total), os}));
    }
    // "P" on a settled receivable in Contas a Receber: reopened, and its
    // reversal answered Yes.
    void reopenWithReversal(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }

    // A custom plan of three rows on the client's account that ask more
    // than the order (the client's interest), the operator saying to close
    // all the same, due a month apart from next month.
    void closeCustomOnCredit(const char* first, const char* second, const char* third) {
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabPersonalizado);
        const auto add = [&](const char* n, int months, const char* v) {
            typeAndLeave(edit("txtParcela_5"), n);
            typeAndLeave(edit("txtData_5"), PtBr::date(QDate::currentDate().addMonths(months)));
            typeAndLeave(edit("txtValor_5"), v);
            ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
            click(button("btnItemAdd"));
        };
        add("1", 1, first);
        add("2", 2, second);
        add("3", 3, third);
        // the plan above the amount; closing; no printout
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join('|').toStdString();
    }
    // "P" on a sale in "O.S. Pendentes" (every situation listed), the boxes
    // answered as given.
    void pressP(qint64 sale, std::initializer_list<MsgResult> answers) {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviFiados>();
        ASSERT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(2);
        ctl<QPushButton>(f, "btnTodos")->click();
        for (MsgResult a : answers) boxes_.answer(a);
        pressKeyOnRow(ctl<ListView>(f, "Lista"), sale);
        ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
        f->unload();
    }
    // ---- read back with plain SQL ----
    // The sales on the client's account, oldest first.
    std::vector<qint64> sales() {
        std::vector<qint64> out;
        for (const auto& r : db().rows("SELECT Codigo FROM Fiados ORDER BY Codigo"))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    // What the client's account says the client owes.
    qint64 owed() {
        return cents("SELECT IFNULL(SUM(IFNULL(Entrada, 0) - IFNULL(Saida, 0)), 0) FROM "
                     "ContaFiado");
    }
    // The booklet's instalments, oldest payment first.
    std::vector<qint64> instalments() {
        std::vector<qint64> out;
        for (const auto& r : db().rows("SELECT Codigo FROM ContasReceber ORDER BY CodPagamento, "
                                       "Codigo"))
            out.push_back(r.value(0).toLongLong());
        return out;
    }
    qint64 stillAsked() { return openReceivables(true); }
    // The interest the order's payments still carry.
    qint64 interestCarried() {
        return cents("SELECT IFNULL(SUM(ROUND(Juros * 100)), 0) / 100.0 FROM Pagamentos WHERE "
                     "CodOs = ?",
                     {os});
    }
    static qint64 giveBackSaid(const QString& said) {
        static const QRegularExpression re(
            QStringLiteral("em R\\$ ([0-9.,]+) \\(dinheiro recebido ou cheques\\)"));
        const auto m = re.match(said);
        if (!m.hasMatch()) return 0;
        QString t = m.captured(1);
        t.remove('.').replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
};

}  // namespace

// The order brought down to where the cut ends with a whole instalment: the
// newest instalments' own interest, each rounded when the booklet was made,
// is not the plan's share of what they charged. The client still pays the
// order and the plan's interest in proportion to what it now charges,
// rounded once (3 at 1% to 66,66: 1,33 of 2,00; 6 at 1% to 33,34: 1,67 of
// 5,00), the money in or not.
TEST_F(InterestToTheCent, ACutEndingWithAWholeInstalmentKeepsThePlansShare) {
    struct Case {
        const char* rate;
        int instalments;
        qint64 total;
    };
    const std::vector<Case> cases = {{"0,01", 3, 6666}, {"0,01", 6, 3334}};
    for (const Case& c : cases)
        for (const bool settled : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 to %3, %4")
                             .arg(c.instalments)
                             .arg(c.rate)
                             .arg(c.total)
                             .arg(settled ? "all in" : "nothing in")
                             .toStdString());
            fresh(c.rate);
            closeBooklet(c.instalments);
            const qint64 interest = cents("SELECT SUM(Valor) FROM ContasReceber") - 10000;
            ASSERT_GT(interest, 0);
            if (settled)
                for (const qint64 r : instalments()) settle(r);
            reopenOrder();
            bringDownTo(c.total);
            ASSERT_TRUE(handOver(os));
            const QString said = closeOnEarlierPayments();
            const qint64 sound = c.total + (interest * c.total + 5000) / 10000;
            EXPECT_EQ(books() - giveBackSaid(said) + stillAsked(), sound) << said.toStdString();
            boxes_.clear();
        }
}

// Two instalments at 3% (51,50 each): the newer settled, the older settled
// in part (40,00, its remainder due later); the order reopened, a filter
// taken off (75,00) and closed again: the remainder goes and 14,25 is to be
// given back. Then the older settlement reopened with its reversal: its
// 40,00 leaves the books and the instalment asks again its part of the
// order. What the client then pays is the order and the interest its
// payments still carry, to the cent; and the order reopened and closed again
// with nothing changed asks the same. Once the instalment asked 25,44, its
// part of a price whose interest went at the newer instalment's rate (0,31
// with the 14,25 the payments settled above the order), while the interest
// taken off at reopening was its own (0,43): the payments settled 0,12 more
// than the order charged, the client was asked 0,12 above the order and its
// interest, and the unchanged reclosing took 0,12 more off.
TEST_F(InterestToTheCent, AReversalAfterALowerReclosingTakesTheInterestThePriceTook) {
    fresh("0,03");
    closeBooklet(2);
    const std::vector<qint64> r = instalments();
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10300);
    settle(r[1]);
    settle(r[0], 4000);
    ASSERT_EQ(books(), 9150);
    reopenOrder();
    bringDownTo(7500);
    ASSERT_TRUE(handOver(os));
    const QString said = closeOnEarlierPayments();
    EXPECT_EQ(giveBackSaid(said), 1425) << said.toStdString();
    EXPECT_EQ(stillAsked(), 0);

    reopenWithReversal(r[0]);
    EXPECT_EQ(books(), 5150);
    const qint64 asked = stillAsked();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(books() + asked, 7500 + interestCarried());

    reopenOrder();
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    EXPECT_EQ(stillAsked(), asked);
    EXPECT_EQ(books(), 5150);
}

// A custom plan of three rows on the client's account, 33,00, 33,00 and
// 37,00, on the order of 100,00 (3,00 of interest). The newest sale is
// marked paid with its money in the cash book, the middle one's receivable
// settled in part (0,28, its remainder due later), the oldest marked with no
// posting; the order reopened, its service taken off (50,00) and closed
// again: the remainder goes and the newest sale's interest above the price
// turns into what it settles. Then the oldest marking is undone (its credit
// taken back). What the client pays (in the books, plus what the documents
// ask) is the order and the interest its payments still carry, and the
// client's account owes what the documents ask. Once the reopened sale
// asked its part of a price whose interest was worked at the newest sale's
// changed rate while the interest taken off at reopening was its own: the
// client was asked 0,28 above the order and its interest.
TEST_F(InterestToTheCent, ASaleUnmarkedAfterALowerReclosingAsksItsOwnPart) {
    fresh("0");
    closeCustomOnCredit("33,00", "33,00", "37,00");
    const std::vector<qint64> s = sales();
    ASSERT_EQ(s.size(), 3u);
    ASSERT_EQ(cents("SELECT IFNULL(SUM(Juros), 0) FROM Pagamentos"), 300);
    pressP(s[2], {MsgResult::Yes});  // "Lançar pagamento…": Yes
    settle(code("SELECT Codigo FROM ContasReceber ORDER BY Codigo LIMIT 1 OFFSET 1"), 28);
    pressP(s[0], {MsgResult::No});  // marked with no posting
    ASSERT_EQ(books(), 3728);
    reopenOrder();
    bringDownTo(5000);
    ASSERT_TRUE(handOver(os));
    closeOnEarlierPayments();
    pressP(s[0], {});  // un-marked: no money of it in a book, nothing to reverse
    const qint64 asked = stillAsked();
    EXPECT_EQ(books(), 3728);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(books() + asked, 5000 + interestCarried());
    EXPECT_EQ(owed(), asked);
}
