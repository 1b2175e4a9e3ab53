// Earlier orders shrunk from the older-files walk's windows left open, amounts
// typed over with interest and orders closed again in this program: built row
// by row as the earlier version wrote them, upgraded by the real first start,
// worked through the real windows, and judged by the books read back with
// plain SQL.
#include <QLabel>
#include <QTest>

#include "closing/frmOSFormaPagto.h"
#include "finance/EarlierOrderMoney.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListView.h"

namespace {

class OlderWalk6 : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
    }

    // The order as its closing left it: one line of `cents`, a vehicle, its
    // days.
    void orderOf(qint64 cents) {
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "REVISAO"},
                        {"ValorUnit", PtBr::fromCents(cents)},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, "
                              "KM = '1000', Valor = ? WHERE Codigo = ?",
                              {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed),
                               PtBr::fromCents(cents), kOrder}));
    }
    // "Altera O.S.": the order reopened.
    void reopenOrder() {
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        w->txtCodOS_LostFocus();
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1)
            << op_->said().toStdString();
    }
    // A line of `cents` added to the reopened order.
    void itemAdded(qint64 cents) {
        add("OSPecas", {{"CodOS", kOrder},
                        {"CodPeca", 0},
                        {"Quantidade", 1},
                        {"Descricao", "ALINHAMENTO"},
                        {"ValorUnit", PtBr::fromCents(cents)},
                        {"PSA", "A"}});
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = ROUND(Valor + ?, 2) WHERE Codigo = ?",
                              {PtBr::fromCents(cents), kOrder}));
    }
    // "Fechar" in the orders' query, the order picked: its closing window.
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
    }
    // Closed again on a booklet of `count` instalments ([Config] Juros
    // 0,05); the new receivables, in order.
    std::vector<qint64> closeOnBooklet(int count) {
        EXPECT_TRUE(WriteIni("Config", "Juros", "0,05"));
        op_->answer("^Imprime", MsgResult::No);
        const qint64 last = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(2);
        QCoreApplication::processEvents();
        for (int i = 1; i < count; ++i)
            QTest::mouseClick(ctl<QPushButton>(pay, "btnParcelasAdd_2"), Qt::LeftButton);
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        std::vector<qint64> out;
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE Codigo > ? ORDER BY Codigo", {last}))
            out.push_back(r.front().toLongLong());
        return out;
    }
    // Closed again in cash; what the closing asks, as shown.
    QString closeInCash() {
        op_->answer("^Imprime", MsgResult::No);
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        const QString asked = ctl<QLabel>(pay, "lblValor")->text();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        return asked;
    }
};

// Shrunk from the walk (seeds 90001, 90002; 80000-81399): a raise typed by
// hand is owed, yet a reclosing counts it as paying for the order's items.
// One booklet instalment of 100,00, settled in part by the earlier version
// (40,00 into the cash book): its remainder of 60,00 is typed over to 66,00
// in "Alterar" (the interest of paying late). The order reopened, a line of
// 20,00 added, closed again in cash: the closing asks 14,00, the item less
// the raise (sound: 20,00, the item; the raise stays owed on its
// receivable). Settled after, the remainder brings 66,00: 80,00 in all for
// 86,00 owed.
TEST_F(OlderWalk6, ARaiseTypedOverIsNotTakenFromWhatAReclosingCharges) {
    ASSERT_NO_FATAL_FAILURE(orderOf(10000));
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 rest = settledInPart(first, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(rest, QStringLiteral("66,00")));
    judge("the remainder typed over", 0);

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(2000));
    EXPECT_EQ(closeInCash(), QStringLiteral("20,00")) << op_->said().toStdString();
    judge("closed again in cash with an item of 20,00", 2000);
    settle(rest);
    judge("the remainder settled", 8600);
}

// Shrunk from the walk (seed 20261217): a reclosing counts an instalment
// written twice as two documents. Two booklet instalments of 100,00
// (200,00), the second written twice by the earlier version (a second click
// on its save), then settled in part for 25,00 with no book ticked, its
// remainder of 75,00 left open. The order owes 175,00 at the first start.
// Reopened, a line of 14,00 added and closed again in cash, it charges
// 14,00 (189,00 owed), yet the closing reads 275,00 open on 214,00 and
// lowers the open documents by 86,00 (the remainder to nothing, the copy to
// 89,00) and the order's figure with them: every row then settled at the
// defaults brings 89,00 (sound: 189,00).
TEST_F(OlderWalk6, AnInstalmentWrittenTwiceIsNotLoweredByAReclosingThatChargesMore) {
    ASSERT_NO_FATAL_FAILURE(orderOf(20000));
    receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed, today.addDays(3), true);
    const qint64 second = receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed,
                                     today.addDays(4), true);
    receivable(PostingTexts::bookletInstalment(kOrder, 2), 10000, closed, today.addDays(4), false);
    settledInPart(second, 2500, partDay, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(firstStart());

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(1400));
    closeInCash();
    const qint64 owed = 21400 - 2500;
    const qint64 afterClosing = orderMoney();
    const qint64 open = number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                         "IFNULL(Pago, 0) = 0");
    EXPECT_GE(afterClosing + open, owed) << "closed again: " << op_->said().toStdString() << "\n"
                                         << rowsDump().toStdString();
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
        settle(r.front().toLongLong());
    judge("every row settled at the defaults", owed);
}

// Shrunk from the walk (seed 80036): a raise typed over on an earlier
// instalment's receivable is lost when the other side of the instalment
// settles it. One instalment cheque of 100,00 with its receivable
// ("CHEQUE CÓD …-01"), nothing settled; the receivable typed over to 101,00
// in "Alterar" (the interest of paying late), which the order then owes;
// the cheque cleared in the cheques window, its posting taken: it brings
// 100,00 and marks the receivable paid (sound: 101,00, a raise is owed
// whichever side is recorded).
TEST_F(OlderWalk6, ClearingTheChequeOfARaisedReceivableBringsTheRaise) {
    ASSERT_NO_FATAL_FAILURE(orderOf(10000));
    const qint64 cheque = add("Cheques", {{"CodOs", kOrder},
                                          {"Data", PtBr::toDbDate(closed)},
                                          {"Banco", "BANCO"},
                                          {"Numero", "101"},
                                          {"Valor", PtBr::fromCents(10000)},
                                          {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                          {"Pago", 0}});
    const qint64 r = receivable(PostingTexts::instalmentCheque(cheque, kOrder, 1), 10000, closed,
                                today.addDays(5), true);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(r, QStringLiteral("101,00")));

    pressOnCheque(cheque);
    Forms::discardAll();
    ASSERT_TRUE(paid("Cheques", cheque)) << op_->said().toStdString();
    judge("the cheque cleared", 10100);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0"), 0);
}

// Checked while shrinking the walk's seeds 80128, 80754 and 81101, which
// reported a settlement told "Este pagamento já foi lançado …", naming
// another instalment's settlement, after that instalment's cheque was
// cleared while the dialog was open: the notice was the clearing's own (true
// of that cheque), which the walk had counted as the save's. Four
// instalment cheques of 100,00 with their receivables, nothing settled; the
// fourth and second receivables settled into Banco 02, the second's cheque
// then cleared (nothing more to bring), and the first receivable settled
// into the cash book, its dialog filled before the clearing or after. The
// first's 100,00 comes in, and the save says nothing of money posted.
struct NoticeCase {
    bool chequeNamesAnotherOrder;  // the second cheque's own row names order 0094
    bool dialogFilledFirst;        // the first's dialog open across the clearing
    const char* name;
};
class NoticeOfAnotherInstalment : public OlderWalk6,
                                  public ::testing::WithParamInterface<NoticeCase> {};
TEST_P(NoticeOfAnotherInstalment, IsNotGivenForAReceivableOfItsOwn) {
    const NoticeCase& t = GetParam();
    ASSERT_NO_FATAL_FAILURE(orderOf(40000));
    qint64 cheques[4] = {0, 0, 0, 0}, receivables[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        cheques[i] = add("Cheques", {{"CodOs", i == 1 && t.chequeNamesAnotherOrder ? 94 : kOrder},
                                     {"Data", PtBr::toDbDate(closed)},
                                     {"Banco", "BANCO"},
                                     {"Numero", QString::number(101 + i)},
                                     {"Valor", PtBr::fromCents(10000)},
                                     {"Vencimento", PtBr::toDbDate(today.addDays(5 + i))},
                                     {"Pago", 0}});
        receivables[i] = receivable(PostingTexts::instalmentCheque(cheques[i], kOrder, i + 1),
                                    10000, closed, today.addDays(5 + i), true);
    }
    ASSERT_NO_FATAL_FAILURE(firstStart());
    frmMoviContasPRBaixa* d = nullptr;
    for (int i : {3, 1}) {
        d = openSettling(receivables[i]);
        ASSERT_NE(d, nullptr);
        type(d, "txtVencimento", PtBr::date(today.addDays(i == 3 ? -45 : -40)));
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
        ctl<QRadioButton>(d, "optBanco2")->setChecked(true);
        click(d, "btnSalvar");
        Forms::discardAll();
    }
    judge("the fourth and second receivables settled", 20000);

    const auto clearSecond = [this, &cheques] {
        pressOnCheque(cheques[1]);
        Forms::discardAll();
    };
    if (!t.dialogFilledFirst) clearSecond();
    d = openSettling(receivables[0]);
    ASSERT_NE(d, nullptr);
    // (A day before the other settlements, as the walk typed it.)
    type(d, "txtVencimento", PtBr::date(today.addDays(-46)));
    ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
    ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
    if (t.dialogFilledFirst) {
        // (The accounts window the dialog came from stays; the cheques
        // window opens beside it.)
        pressOnCheque(cheques[1]);
        if (auto* cheques = Forms::find("frmMoviCheques")) cheques->unload();
    }
    judge("the second cheque cleared", 20000);
    op_->seen.clear();
    click(d, "btnSalvar");
    Forms::discardAll();
    judge("the first receivable settled", 30000);
    EXPECT_FALSE(op_->saw("já foi lançado")) << op_->said().toStdString();
}
const NoticeCase kNoticeCases[] = {{false, false, "ClearedBefore"},
                                   {false, true, "ClearedWhileTheDialogIsOpen"},
                                   {true, false, "ChequeOfAnotherOrderClearedBefore"},
                                   {true, true, "ChequeOfAnotherOrderClearedWhileTheDialogIsOpen"}};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, NoticeOfAnotherInstalment, ::testing::ValuesIn(kNoticeCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& i) {
                             return std::string(i.param.name);
                         });

// The same on a sale's side (seed 81000): a custom plan's instalment of
// 28,00 on the client's account (the sale, its account debit and its pending
// receivable, nothing settled); the pending receivable typed over to 30,24;
// the sale marked paid in O.S. Pendentes, its posting taken: it brings 28,00
// and marks the receivable paid (sound: 30,24).
TEST_F(OlderWalk6, MarkingTheSaleOfARaisedReceivableBringsTheRaise) {
    ASSERT_NO_FATAL_FAILURE(orderOf(2800));
    const PlanRow row = creditRow(2800, closed, 1, today.addDays(5));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(row.pending, QStringLiteral("30,24")));

    pressOnSale(row.sale);
    Forms::discardAll();
    ASSERT_TRUE(paid("Fiados", row.sale)) << op_->said().toStdString();
    judge("the sale marked", 3024);
}

// Shrunk from the walk (seed 81076): after a raise typed over on an earlier
// document, reopening a receivable of a reclosing lowers its remainder.
// One booklet instalment of 100,00, settled in part by the earlier version
// (10,00 into the cash book): its remainder of 90,00 is open. The order
// reopened, a line of 48,00 added, closed again on a booklet of two at 5%
// (25,20 each); then the earlier remainder typed over to 97,20 in
// "Alterar" (the interest of paying late: owed too). The first new
// instalment settled in part for 0,10 leaves 25,10 open; reopened without
// its reversal, its remainder falls to 17,79 (sound: it stays 25,10). Every
// row then settled at the defaults brings 140,29 in all (sound: 147,60, the
// raised remainder and the booklet's 50,40, the 0,10 once).
TEST_F(OlderWalk6, ARaiseOnAnEarlierRemainderLeavesTheReclosingsInstalmentsAlone) {
    ASSERT_NO_FATAL_FAILURE(orderOf(10000));
    const qint64 first = receivable(PostingTexts::bookletInstalment(kOrder, 1), 10000, closed,
                                    today.addDays(-30), true);
    const qint64 earlierRest = settledInPart(first, 1000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(4800));
    const std::vector<qint64> fresh = closeOnBooklet(2);
    ASSERT_EQ(fresh.size(), 2u) << rowsDump().toStdString();
    ASSERT_EQ(number("SELECT SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE Codigo > ?",
                     {earlierRest}),
              5040);
    // (Their due dates brought into the accounts window's days.)
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Vencimento = ? WHERE Codigo > ?",
                          {PtBr::toDbDate(today.addDays(3)), earlierRest}));
    ASSERT_NO_FATAL_FAILURE(typeOver(earlierRest, QStringLiteral("97,20")));

    const qint64 rest = settlePart(fresh[0], QStringLiteral("0,10"));
    Forms::discardAll();
    ASSERT_GT(rest, 0) << op_->said().toStdString();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}), 2510)
        << "settled in part\n" << rowsDump().toStdString();
    judge("the first new instalment settled in part", 10);
    op_->answer("estorno", MsgResult::No);
    pressOnReceivable(fresh[0]);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", fresh[0])) << op_->said().toStdString();
    EXPECT_EQ(number("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?", {rest}), 2510)
        << "reopened\n" << rowsDump().toStdString();
    for (const QVariantList& r :
         db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
        settle(r.front().toLongLong());
    judge("every row settled at the defaults", 10 + 14750);
}

}  // namespace
