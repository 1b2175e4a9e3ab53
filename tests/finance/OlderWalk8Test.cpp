// Earlier orders shrunk from the older-files walk with its known shapes on
// (VELUTRA_OLDER_KNOWN): an instalment written twice beside a raise typed
// over, the order then closed again in this program; and a raise typed over
// on the part an earlier settlement left on a sale's pending receivable.
// Built row by row as the earlier version wrote them, upgraded by the real
// first start, worked through the real windows with every question at its
// default, and judged by the books read back with plain SQL.
#include <QLabel>
#include <QTest>
#include <ostream>

#include "closing/frmOSFormaPagto.h"
#include "finance/EarlierOrderMoney.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/ListView.h"

namespace {

class OlderWalk8 : public EarlierOrderMoney {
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
    // A booklet instalment `number` of `cents`, and at times a second row
    // alike (a second click on the earlier version's save); the first's code.
    qint64 instalment(int number, qint64 cents, bool twice) {
        const qint64 row = receivable(PostingTexts::bookletInstalment(kOrder, number), cents, closed,
                                      today.addDays(number));
        if (twice)
            receivable(PostingTexts::bookletInstalment(kOrder, number), cents, closed,
                       today.addDays(number));
        return row;
    }
    // The earlier version's settlement in full into the cash book.
    void settledInFull(qint64 row, qint64 cents, const QDate& day) {
        ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(day), row}));
        book(Books::Book::Caixa, day,  cents,
             db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {row}).toString());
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
    // Closed again on a booklet of `count` instalments ([Config] Juros
    // 0,05); what its new receivables ask, in cents.
    qint64 closeOnBooklet(int count) {
        EXPECT_TRUE(WriteIni("Config", "Juros", "0,05"));
        op_->answer("^Imprime", MsgResult::No);
        const qint64 last = number("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return 0;
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(2);
        QCoreApplication::processEvents();
        for (int i = 1; i < count; ++i)
            QTest::mouseClick(ctl<QPushButton>(pay, "btnParcelasAdd_2"), Qt::LeftButton);
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << op_->said().toStdString();
        return number("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE Codigo > ?",
                      {last});
    }
    // Every open receivable settled at the defaults, in code order.
    void settleEveryOpenRow() {
        for (const QVariantList& r :
             db().rows("SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
            settle(r.front().toLongLong());
    }
};

// ---------------------------------------------------------------------------
// Shrunk from the walk with its known shapes on (seeds 96250 and 96831): a
// raise typed by hand is owed, and beside an instalment written twice a
// reclosing counted it as paying for the item it adds. A booklet of two
// instalments of 100,00 (200,00): 01 settled in part by the earlier version
// (40,00 into the cash book), its remainder of 60,00 open; 02 written twice
// (a second click on its save) and settled in full into the cash book, the
// second row left open, no debt of its own (the order's figure is the two
// instalments'). At the first start the order owes the 60,00. The remainder
// is typed over to 66,00 in "Alterar" (the interest of paying late), in two
// of the cases settled then; the order reopened, a line of 20,00 added and
// closed again. In cash the closing asked 14,00, the item less the raise; on
// a booklet of two at the 5% of [Config] Juros its receivables asked 14,70
// (14,00 with interest), so the 6,00 of the raise was never brought in: the
// row written twice settled its instalment a second time. Proves the
// closing asks the item, 20,00 in cash and 21,00 on the booklet, as with no
// row written twice
// (OlderWalk6.ARaiseTypedOverIsNotTakenFromWhatAReclosingCharges), and the
// raise stays owed on its receivable.
struct ReclosingCase {
    const char* name;
    bool remainderSettled;  // the raised remainder settled before the reopening
    bool booklet;           // closed again on a booklet of two, else in cash
    qint64 asks;            // sound: what the reclosing charges
};
void PrintTo(const ReclosingCase& c, std::ostream* os) { *os << c.name; }

class OlderWalk8Reclosing : public OlderWalk8,
                            public ::testing::WithParamInterface<ReclosingCase> {};

TEST_P(OlderWalk8Reclosing, ARaiseBesideAnInstalmentWrittenTwiceIsNotTakenFromIt) {
    const ReclosingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(orderOf(20000));
    const qint64 one = instalment(1, 10000, false);
    const qint64 two = instalment(2, 10000, true);
    const qint64 rest = settledInPart(one, 4000, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(settledInFull(two, 10000, partDay.addDays(2)));
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(rest, QStringLiteral("66,00")));
    qint64 in = 0;
    if (c.remainderSettled) {
        settle(rest);
        in += 6600;
        judge("the raised remainder settled", in);
    }

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(2000));
    if (c.booklet) {
        EXPECT_EQ(closeOnBooklet(2), c.asks) << op_->said().toStdString() << "\n"
                                             << rowsDump().toStdString();
    } else {
        EXPECT_EQ(closeInCash(), PtBr::formatUnits(c.asks, 2)) << op_->said().toStdString();
        in += c.asks;
        judge("closed again in cash with an item of 20,00", in);
    }
    if (!c.remainderSettled) {
        settle(rest);
        in += 6600;
        judge("the raised remainder settled after", in);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderWalk8Reclosing,
    ::testing::Values(
        ReclosingCase{"RemainderOpenClosedInCash", false, false, 2000},
        ReclosingCase{"RemainderSettledClosedInCash_seed96250", true, false, 2000},
        ReclosingCase{"RemainderOpenClosedOnABooklet_seed96831", false, true, 2100},
        ReclosingCase{"RemainderSettledClosedOnABooklet", true, true, 2100}),
    [](const ::testing::TestParamInfo<ReclosingCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// Shrunk from the walk with its known shapes on (seed 96584): the same, the
// raise typed on the instalment written twice itself. A booklet of two
// instalments of 100,00, both open, 02 written twice (a second click on the
// earlier version's save): the order owes 200,00 at the first start. One
// row of 02 typed over to 106,00 in "Alterar" (6,00 owed more, whichever
// of the two rows is the copy); the order reopened, a line of 20,00 added
// and closed again on a booklet of two at the 5% of [Config] Juros: its
// receivables asked 14,70, the item less the raise with interest. Proves
// they ask 21,00, the item with interest, as with no row written twice.
TEST_F(OlderWalk8, ARaiseOnAnInstalmentWrittenTwiceIsNotTakenFromAReclosing) {
    ASSERT_NO_FATAL_FAILURE(orderOf(20000));
    instalment(1, 10000, false);
    const qint64 two = instalment(2, 10000, true);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(typeOver(two, QStringLiteral("106,00")));

    ASSERT_NO_FATAL_FAILURE(reopenOrder());
    ASSERT_NO_FATAL_FAILURE(itemAdded(2000));
    EXPECT_EQ(closeOnBooklet(2), 2100) << op_->said().toStdString() << "\n"
                                       << rowsDump().toStdString();
}

// ---------------------------------------------------------------------------
// Shrunk from the walk with its known shapes on (seed 97022): a raise typed
// over on the part an earlier settlement left on a pending receivable was
// read as in the books already when the sale beside it had brought more
// than that part. A custom plan of two rows of 60,00 sold on the client's
// account; the earlier version settled row 02's pending receivable in part
// (42,00 into the cash book) and its remainder in full (18,00 into Banco 02;
// in the seed typed down to 13,00 first, 5,00 written off), sale 02 left
// open; row 01 open: the order owes 60,00 at the first start. The operator
// reopens row 02's receivable (nothing of this program's to reverse), marks
// sale 02 (60,00 comes in: what the order owed), settles row 01 and marks
// its sale (nothing comes in, the order's 60,00 being in), reopens row 02's
// receivable again keeping the money (the reversal declined), types it over
// from 42,00 to 45,78 in "Alterar" (3,78 owed more) and settles it. That
// settlement asked "Este pagamento já foi lançado … Lançar novamente?" and
// at its default No brought nothing, as the sale's 60,00 passed the 45,78,
// leaving 60,00 in. Proves 63,78 comes in, the order's 60,00 and the raise,
// as when the earlier version had settled row 02 in full.
struct PartRaiseCase {
    const char* name;
    qint64 remainder;  // what the earlier version settled the remainder for (18,00 less what it wrote off)
};
void PrintTo(const PartRaiseCase& c, std::ostream* os) { *os << c.name; }

class OlderWalk8PartRaise : public OlderWalk8,
                            public ::testing::WithParamInterface<PartRaiseCase> {};

TEST_P(OlderWalk8PartRaise, ARaiseOnThePartLeftOnAReceivableIsOwedBesideItsSale) {
    const PartRaiseCase& c = GetParam();
    const PlanRow one = creditRow(6000, closed, 1, today.addDays(5));
    const PlanRow two = creditRow(6000, closed, 2, today.addDays(6));
    const qint64 rest = settledInPart(two.pending, 4200, partDay, Books::Book::Caixa);
    ASSERT_NO_FATAL_FAILURE(typedOver(rest, c.remainder));
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(partDay.addDays(2)), rest}));
    book(Books::Book::Banco2, partDay.addDays(2), c.remainder,
         PostingTexts::partialRemainder(kOrder));
    ASSERT_NO_FATAL_FAILURE(firstStart());

    pressOnReceivable(two.pending);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", two.pending)) << op_->said().toStdString();
    pressOnSale(two.sale);
    Forms::discardAll();
    judge("sale 02 marked", 6000);
    settle(one.pending);
    if (!paid("Fiados", one.sale)) {
        pressOnSale(one.sale);
        Forms::discardAll();
    }
    judge("row 01 settled", 6000);
    op_->answer("estorno", MsgResult::No);
    pressOnReceivable(two.pending);
    Forms::discardAll();
    ASSERT_FALSE(paid("ContasReceber", two.pending)) << op_->said().toStdString();
    ASSERT_NO_FATAL_FAILURE(typeOver(two.pending, QStringLiteral("45,78")));
    settle(two.pending);
    if (!paid("Fiados", two.sale)) {
        pressOnSale(two.sale);
        Forms::discardAll();
    }
    judge("row 02's receivable raised and settled", 6378);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderWalk8PartRaise,
    ::testing::Values(PartRaiseCase{"RemainderSettledInFull", 1800},
                      PartRaiseCase{"RemainderWrittenDown_seed97022", 1300}),
    [](const ::testing::TestParamInfo<PartRaiseCase>& i) { return std::string(i.param.name); });

}  // namespace
