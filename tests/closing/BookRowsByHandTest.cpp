// Rows of the books changed, deleted or moved by hand: the money taken out by hand
// is asked again at a reclosing, given back once, and a reversal or a marking
// takes out only what the books still hold.
#include <QRegularExpression>
#include <functional>

#include "closing/ChequesInInstalmentsSteps.h"
#include "closing/CounterFixture.h"
#include "closing/CounterOrderFixture.h"
#include "closing/OtherSideSteps.h"
#include "closing/SettleAllOpenSteps.h"
#include "common/Funcoes.h"
#include "finance/EarlierReclosingFixture.h"
#include "finance/frmMoviCaixa.h"
#include "finance/frmMoviFiadosConta.h"

// The payments' accounts on a new data file, worked as an
// operator works it through the real windows (the closing, "Altera O.S.", the
// cash book, Contas a Receber, O.S. Pendentes): orders of 65,00 (a 25,00
// filter and 40,00 of service), hand edits in the cash book window, and
// reclosings. After each story the books and the open documents are read
// back with plain SQL and held against the workshop owner's own arithmetic:
// what the books hold, less what is given back, plus what is still asked is
// what the order charges.
namespace rows_by_hand {

namespace {

class BookRowTakenOutByHand : public AtTheCounter {
  protected:
    // An open order of 65,00: a filter of 25,00 and 40,00 of service.
    qint64 order65() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 40, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 65 WHERE Codigo = ?", {o}));
        return o;
    }
    void closeInCash(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(0);
        closeOn(0, {MsgResult::Yes, MsgResult::No});
    }
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    }
    // "Outros": the whole order debited on the client's account.
    void closeOnAccount(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(4);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(4, {MsgResult::Yes, MsgResult::No});
    }
    void yesToAll(const std::function<void()>& action) {
        boxes_.setLenient(true);
        action();
        boxes_.setLenient(false);
    }
    // The settling dialog saved in full with "Lançar no Livro" unticked: the
    // instalment paid off the books.
    void settleOffTheBooks(qint64 receivable) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(false);
        ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
        ctl<QPushButton>(d, "btnSalvar")->click();
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr)
            << "the dialog stayed open: " << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    qint64 saleOf(qint64 o) { return sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}); }
    // The reopened order closed again on the cash tab, every question
    // answered Yes (lenient); the closing's messages joined.
    QString recloseInCash(qint64 o, QString* asked = nullptr) {
        EXPECT_TRUE(handOver(o));
        if (asked) *asked = text("lblValor");
        tab(0);
        const int before = boxes_.count();
        boxes_.setLenient(true);
        click(button("btnFechar_0"));
        boxes_.setLenient(false);
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        return boxes_.texts().mid(before).join(" | ");
    }
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
    // The order's money in the three books: the rows of its payments.
    qint64 inBooks(qint64 o) {
        qint64 sum = 0;
        for (const char* b : {"Caixa", "Banco1", "Banco2"})
            sum += sql(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
                                      "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 "
                                      "WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                      "WHERE CodOs = ?)")
                           .arg(QLatin1String(b)),
                       {o});
        return sum;
    }
    // What the order's documents still ask: open receivables, and sales on
    // the account that have none.
    qint64 openOf(qint64 o) {
        return sql(
                   "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE "
                   "IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                   "WHERE CodOs = ?)",
                   {o}) +
               sql("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM Fiados f WHERE "
                   "IFNULL(f.Pago, 0) = 0 AND f.CodOs = ? AND NOT EXISTS (SELECT 1 FROM "
                   "ContasReceber r WHERE r.CodPagamento = f.CodPagamento)",
                   {o});
    }
    qint64 receivableOf(qint64 o, const char* like) {
        return sql(QStringLiteral("SELECT MIN(Codigo) FROM ContasReceber WHERE Descricao LIKE "
                                  "'%1' AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                  "WHERE CodOs = ?)")
                       .arg(QLatin1String(like)),
                   {o});
    }
    // The newest cash-book row of the order's payments.
    qint64 newestCashRow(qint64 o) {
        return sql(
            "SELECT MAX(Codigo) FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM "
            "Pagamentos WHERE CodOs = ?)",
            {o});
    }
    std::string rowsOf(qint64 o) {
        QStringList out;
        const QString ofOrder =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(o);
        out << rows("Pagamentos", "Codigo, Tipo, ValorOS, Juros, Desconto, AjusteLivros",
                    QStringLiteral("CodOs = %1").arg(o));
        out << rows("ContasReceber", "Codigo, Descricao, Valor, Pago", ofOrder);
        out << rows("Cheques", "Codigo, Valor, Pago", ofOrder);
        out << rows("Fiados", "Codigo, Valor, Pago", ofOrder);
        for (const char* b : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
            out << rows(b, "Codigo, Descricao, Entrada, Saida", ofOrder);
        return out.join("\n").toStdString() + "\nboxes: " +
               boxes_.texts().join(" | ").toStdString();
    }
    // A row of the cash book changed by hand in the cash book window (an
    // administrator): deleted ("Excluir", answered Sim), or its amount typed
    // over in "Alterar".
    void handEditCashRow(qint64 row, const QString& amount) {
        auto* f = window<frmMoviCaixa>("frmMoviCaixa");
        if (auto* start = f->findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(QDate::currentDate().addYears(-1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, row);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        if (amount.isEmpty()) {
            boxes_.answer(MsgResult::Yes);
            ctl<QPushButton>(f, "btnExcluir")->click();
        } else {
            ctl<QPushButton>(f, "btnAlterar")->click();
            ctl<QLineEdit>(f, "txtValor")->setText(amount);
            ctl<QPushButton>(f, "btnAlterar")->click();
        }
        ASSERT_TRUE(boxes_.allAnswered());
        Forms::discardAll();
    }
};

}  // namespace

// An order of 65,00 closed in cash (its cash-book row of 65,00), that row
// then deleted or typed down by hand in the cash book window, the order
// reopened (its filter taken off or not) and closed again on the cash tab.
// What the books no longer hold never came in: the closing asks it again, so
// what the books hold, less what is given back, plus what is still asked is
// what the order charges, as for a booklet's settled instalment. Sound: the
// closing asks 65,00, 40,00, 25,00 and 0,00.
// The program once asked 0,00 in the first three: a cash row's loss was not read.
TEST_F(BookRowTakenOutByHand, ACashClosingsRowTakenOutByHandIsAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // the cash row's new amount ("": deleted)
        bool filterOff;     // the 25,00 filter taken off before the reclosing
        const char* asked;  // what the closing window asks
    };
    const std::vector<Case> cases = {
        {"deleted, nothing changed", "", false, "65,00"},
        {"deleted, the filter taken off", "", true, "40,00"},
        {"typed down to 40,00, nothing changed", "40,00", false, "25,00"},
        {"typed down to 40,00, the filter taken off", "40,00", true, "0,00"},
    };
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeInCash(o);
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(newestCashRow(o), QString::fromLatin1(c.typed));
        EXPECT_EQ(inBooks(o), *c.typed ? 4000 : 0) << rowsOf(o);
        reopenOrder(o);
        if (c.filterOff) removeLine(o, "FILTRO");
        const qint64 charges = c.filterOff ? 4000 : 6500;
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, c.asked) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString();
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), charges)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of one instalment (65,00) settled into the cash book, or a sale
// on the client's account (65,00) marked paid with its posting; that cash
// row then deleted by hand in the cash book window (the money never came
// in), the document reopened (nothing to reverse), and recorded again with
// no posting: the instalment settled with "Lançar no Livro" unticked, the
// sale marked with "Lançar pagamento…" answered No. The client paid it off
// the books, and a settlement with no posting counts as come in: the order
// reopened with nothing changed and closed again asks nothing, and the cash
// tab posts nothing. The hand edit recorded on the payment before its
// documents were reopened must not make that second recording read as money
// taken out by hand. Sound: the closing asks 0,00 and the books get nothing.
// The program once asked 65,00 again: the old deletion outlived the reopening.
TEST_F(BookRowTakenOutByHand, PaidOffTheBooksAfterAHandDeletedRowIsNotAskedAgain) {
    struct Case {
        const char* name;
        bool sale;
    };
    const std::vector<Case> cases = {
        {"booklet instalment settled with no posting", false},
        {"sale marked with no posting", true},
    };
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        if (c.sale) {
            closeOnAccount(o);
            pressOnSale(saleOf(o), {MsgResult::Yes});
        } else {
            closeBooklet(o, 1);
            settle(receivableOf(o, "CARN%"), 0, 0, "optCaixa");
        }
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(newestCashRow(o), "");
        ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
        if (c.sale)
            yesToAll([&] { pressOnSale(saleOf(o), {}); });
        else
            yesToAll([&] { pressOnReceivable(receivableOf(o, "CARN%"), {}); });
        ASSERT_EQ(openOf(o), 6500) << rowsOf(o);
        if (c.sale)
            pressOnSale(saleOf(o), {MsgResult::No});
        else
            settleOffTheBooks(receivableOf(o, "CARN%"));
        ASSERT_EQ(openOf(o), 0) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 0) << rowsOf(o);

        reopenOrder(o);
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A file written by the release before the books' hand edits were recorded
// on payments (its Pagamentos has no AjusteCheque, AjusteReceber or
// AjusteLivros), opened by this one: the start-up adds the columns, Null on
// every payment. A booklet of two (65,00: 32,50 each) both settled into the
// cash book before, the second's cash row then deleted by hand: the
// deletion is recorded on its payment (-32,50), and the order reopened with
// nothing changed and closed again asks the 32,50 the books lost, so what
// the books hold is what the order charges.
TEST_F(BookRowTakenOutByHand, AFileOfTheReleaseBeforeRecordsAHandDeletionOnItsPayment) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    for (const char* column : {"AjusteCheque", "AjusteReceber", "AjusteLivros"})
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Pagamentos DROP COLUMN %1")
                                  .arg(QLatin1String(column))))
            << db().lastError().toStdString();
    CriarDB(db());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE AjusteCheque IS NULL AND AjusteReceber "
                  "IS NULL AND AjusteLivros IS NULL"),
              sql("SELECT COUNT(*) FROM Pagamentos"));

    const qint64 row = newestCashRow(o);
    const qint64 payment = sql("SELECT CodPagamento FROM Caixa WHERE Codigo = ?", {row});
    handEditCashRow(row, "");
    EXPECT_EQ(sql("SELECT ROUND(AjusteLivros * 100) FROM Pagamentos WHERE Codigo = ?", {payment}),
              -3250);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Pagamentos WHERE AjusteLivros IS NOT NULL"), 1);
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
    reopenOrder(o);
    QString asked;
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "32,50") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_EQ(inBooks(o), 6500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

// Booklets of three and of seven at the counter's 3% on the order of 65,00
// (their interest read from the receivables the closing wrote), closed again
// for less with nothing, one or all but one of the instalments settled into
// the cash book first: the filter taken off (40,00) or the service taken off
// (25,00). The order ends at one price whichever instalments the money had
// come in for: what it now charges with the plan's interest in proportion
// (rounded once), so what the books hold, less what is given back, plus what
// is still asked is that price.
TEST_F(BookRowTakenOutByHand, LongerBookletsReclosedForLessEndAtOnePrice) {
    struct Case {
        const char* name;
        int instalments, settled;
        const char* line;  // the line taken off
        qint64 charges;    // what the order then charges, without interest
    };
    const std::vector<Case> cases = {
        {"three, nothing settled, the filter off", 3, 0, "FILTRO", 4000},
        {"three, the first settled, the filter off", 3, 1, "FILTRO", 4000},
        {"three, two settled, the filter off", 3, 2, "FILTRO", 4000},
        {"three, two settled, the service off", 3, 2, "MAO DE OBRA", 2500},
        {"seven, nothing settled, the filter off", 7, 0, "FILTRO", 4000},
        {"seven, the first settled, the filter off", 7, 1, "FILTRO", 4000},
        {"seven, six settled, the filter off", 7, 6, "FILTRO", 4000},
        {"seven, one settled, the service off", 7, 1, "MAO DE OBRA", 2500},
        {"seven, six settled, the service off", 7, 6, "MAO DE OBRA", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, c.instalments);
        const qint64 interest =
            sql("SELECT SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE CodPagamento IN "
                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                {o}) -
            6500;
        ASSERT_GT(interest, 0) << rowsOf(o);
        const qint64 price = c.charges + (interest * c.charges * 2 + 6500) / (2 * 6500);
        for (int k = 1; k <= c.settled; ++k)
            settle(receivableOf(o, QStringLiteral("CARN%-%1").arg(k, 2, 10, QLatin1Char('0'))
                                       .toLatin1()
                                       .constData()),
                   0, 0, "optCaixa");
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.line));
        const QString said = recloseInCash(o);
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), price)
            << "interest " << interest << "\n" << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// A booklet of three at 3% on the order of 65,00 (68,90), two instalments
// settled into the cash book and the second's cash row then deleted or typed
// down to 10,00 by hand; the order closed again for less (the filter taken
// off: 40,00 and the plan's interest in proportion, 42,40). What the books
// no longer hold never came in and was not forgiven: the closing asks it
// again or the lower charge takes it off first, so what the books hold,
// less what is given back, plus what is still asked is 42,40 (26,50 with the
// service taken off instead: 25,00 and its 6%), as when the second
// instalment had never been settled (LongerBookletsReclosedForLessEndAtOnePrice).
// The program once ended at 41,30, 41,87 and 26,30, the lost money's interest trimmed.
TEST_F(BookRowTakenOutByHand, ABookletRowTakenOutByHandThenALowerReclosingWithInterest) {
    struct Case {
        const char* name;
        const char* typed;  // the cash row's new amount ("": deleted)
        const char* line;
        qint64 charges;
    };
    const std::vector<Case> cases = {
        {"deleted, the filter off", "", "FILTRO", 4000},
        {"typed down to 10,00, the filter off", "10,00", "FILTRO", 4000},
        {"deleted, the service off", "", "MAO DE OBRA", 2500},
        {"typed down to 10,00, the service off", "10,00", "MAO DE OBRA", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 3);
        const qint64 interest =
            sql("SELECT SUM(ROUND(Valor * 100)) FROM ContasReceber WHERE CodPagamento IN "
                "(SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
                {o}) -
            6500;
        const qint64 price = c.charges + (interest * c.charges * 2 + 6500) / (2 * 6500);
        settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        handEditCashRow(newestCashRow(o), QString::fromLatin1(c.typed));
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.line));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), price)
            << "asked " << asked.toStdString() << ", interest " << interest << "\n"
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

// The closing window left open on a reopened booklet of two (65,00, both
// instalments settled into the cash book: nothing to pay) while the second
// instalment's cash row is deleted by hand in the cash book window. Closing
// then on the cash tab is refused with the figures read again (32,50 came
// in, 32,50 left to pay), nothing written: the order stays open and the
// books hold 32,50.
TEST_F(BookRowTakenOutByHand, AClosingWindowLeftOpenWhileACashRowIsDeletedByHand) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    reopenOrder(o);
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblValor"), "0,00");
    const qint64 row = newestCashRow(o);
    {
        auto* f = window<frmMoviCaixa>("frmMoviCaixa");
        if (auto* start = f->findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(QDate::currentDate().addYears(-1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, row);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(f, "btnExcluir")->click();
        ASSERT_TRUE(boxes_.allAnswered());
        f->unload();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
    ASSERT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    tab(0);
    const int before = boxes_.count();
    boxes_.setLenient(true);
    click(button("btnFechar_0"));
    boxes_.setLenient(false);
    const QString said = boxes_.texts().mid(before).join(" | ");
    EXPECT_TRUE(said.contains("foram alterados enquanto esta janela estava aberta"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Pago anteriormente: R$ 32,50")) << said.toStdString();
    EXPECT_TRUE(said.contains("Resta a pagar: R$ 32,50")) << said.toStdString();
    EXPECT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
    EXPECT_EQ(text("lblValor"), "32,50");
    Forms::discardAll();
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace rows_by_hand

namespace other_side {

class BookRowsByHandOtherSide : public OtherSideSteps {};

// A booklet of one (65,00) settled into the cash book, then the cash book's
// row of that settlement changed by hand in the cash book window: deleted, or
// typed down to 60,00. The instalment is then reopened in Contas a Receber
// with its reversal answered Sim. The reversal takes out of the book what
// the payment has there, never more: the order's money in the books ends at
// 0,00 (not below), and the instalment asks its 65,00 again.
TEST_F(BookRowsByHandOtherSide, AReversalAfterTheBooksRowWasChangedByHand) {
    struct Case {
        const char* name;
        const char* typed;  // "" the row deleted
    };
    const std::vector<Case> cases = {
        {"the cash row deleted", ""},
        {"the cash row typed down to 60,00", "60,00"},
    };
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 1);
        const qint64 r = receivableOf(o, "CARN%");
        EXPECT_EQ(settle(r, 0, 0, "optCaixa"), "65,00");
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        const qint64 row = sql(
            "SELECT MAX(Codigo) FROM Caixa WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
            "WHERE CodOs = ?)",
            {o});
        handEditCashRow(row, QString::fromLatin1(c.typed));
        EXPECT_EQ(inBooks(o), *c.typed ? 6000 : 0) << rowsOf(o);

        yesToAll([&] { pressOnReceivable(r, {}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), 6500) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A booklet of two (65,00: 32,50 each) both settled into the cash book, one
// settlement's cash row then deleted by hand in the cash book window; the
// order reopened, its filter taken off and closed again (40,00). The books
// hold 32,50 of the order's money, less than it now charges: nothing is to be
// given back, and what the books hold plus what is still asked is at most
// the 40,00 the order charges. The reversal reads the same books (see
// AReversalAfterTheBooksRowWasChangedByHand: it takes out only what the
// book holds). The program's figures: the closing window shows "Pago
// Anteriormente: 65,00" (sound: 32,50, what the books hold) and says "Os
// pagamentos anteriores passam o total da O.S. em R$ 25,00 … valor a
// devolver" with 32,50 in the books, so the client would end paying 7,50 for
// an order of 40,00; sound: 0,00 to give back.
// The program once counted the deleted row's instalment as money come in off
// the books (its paid mark), showing 65,00 and giving back 25,00.
TEST_F(BookRowsByHandOtherSide, AReclosingAfterACashRowWasDeletedGivesBackNoMoneyTheBooksLack) {
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    const qint64 o = order65();
    closeBooklet(o, 2);
    settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), "");
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);

    reopenOrder(o);
    removeLine(o, "FILTRO");
    // The closing window shows as received what the books hold.
    ASSERT_TRUE(handOver(o));
    EXPECT_EQ(text("lblAnterior"), "32,50");
    Forms::discardAll();
    const QString said = recloseInCash(o, nullptr, Windows::Kept);
    EXPECT_EQ(givenBack(said), 0) << said.toStdString();
    EXPECT_LE(inBooks(o) + openOf(o) - givenBack(said), 4000) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two (65,00: 32,50 each) both settled into the cash book, the
// second settlement's cash row then deleted or typed down by hand in the
// cash book window, the order reopened (its filter taken off or not) and
// closed again on the cash tab. What the books no longer hold never came in
// and was not forgiven either: the closing asks it again, or the order's
// lower charge takes it off first, so what the books hold, less what is
// given back, plus what is still asked is what the order charges.
TEST_F(BookRowsByHandOtherSide, MoneyTakenOutOfTheBooksByHandIsAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // the cash row's new amount ("": deleted)
        bool filterOff;     // the 25,00 filter taken off before the reclosing
        const char* asked;  // what the closing window asks
        qint64 back;        // what the closing says to give back
    };
    const std::vector<Case> cases = {
        {"deleted, the filter taken off", "", true, "7,50", 0},
        {"deleted, nothing changed", "", false, "32,50", 0},
        {"typed down to 20,00, the filter taken off", "20,00", true, "0,00", 1250},
        {"typed down to 20,00, nothing changed", "20,00", false, "12,50", 0},
    };
    ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), QString::fromLatin1(c.typed));
        EXPECT_EQ(inBooks(o), *c.typed ? 5250 : 3250) << rowsOf(o);
        reopenOrder(o);
        if (c.filterOff) removeLine(o, "FILTRO");
        const qint64 charges = c.filterOff ? 4000 : 6500;
        QString asked;
        const QString said = recloseInCash(o, &asked, Windows::Kept);
        EXPECT_EQ(asked, c.asked) << said.toStdString();
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString();
        EXPECT_EQ(inBooks(o) - givenBack(said) + openOf(o), charges)
            << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// The other side of a payment recorded with its posting (the cheque cleared,
// the sale on the account marked paid), the cash book's row of that posting
// deleted by hand in the cash book window, then the recording undone with its
// reversal answered Sim. The reversal takes out what the book still holds of
// the payment, nothing: the order's money in the books stays at 0,00 (never
// below), and the document asks its 65,00 again.
TEST_F(BookRowsByHandOtherSide, UndoingARecordingWhoseBookRowWasDeletedTakesOutNothing) {
    struct Case {
        const char* name;
        bool cheque;
    };
    const std::vector<Case> cases = {
        {"the cheque un-cleared", true},
        {"the sale un-marked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec("DELETE FROM ContaFiado"));
        const qint64 o = order65();
        const auto press = [&](std::initializer_list<MsgResult> answers) {
            pressOnOtherSide(o, c.cheque, answers);
        };
        closeOnChequeOrAccount(o, c.cheque);
        press({MsgResult::Yes});
        EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(sql("SELECT MAX(Codigo) FROM Caixa"), "");
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        yesToAll([&] { press({}); });
        EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
        EXPECT_GE(net("Caixa"), 0) << rowsOf(o);
        EXPECT_EQ(openOf(o), 6500) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// A sale on the client's account (65,00) whose debit row the operator deleted
// by hand in the client's account window ("Excluir", answered Sim): the
// account owes nothing. The sale is then marked paid in O.S. Pendentes with
// its posting: the cash book gets 65,00 and the account stays at what is still
// owed on it, nothing; never a credit of 65,00 for a debt it no longer held.
TEST_F(BookRowsByHandOtherSide, MarkingASaleWhoseDebitWasDeletedByHandCreditsNothing) {
    const qint64 o = order65();
    closeOnAccount(o);
    ASSERT_EQ(owed(), 6500);
    CodRegistro = static_cast<qint32>(silva);
    ModoAbertura = ModoNormal;
    auto* f = Forms::show<frmMoviFiadosConta>();
    ASSERT_NE(f, nullptr);
    ListView* l = ctl<ListView>(f, "Lista");
    int debit = 0;
    for (int i = 1; i <= l->count(); ++i)
        if (l->text(i, 3) == "65,00") debit = i;
    ASSERT_GT(debit, 0);
    l->setSelectedIndex(debit);
    f->Lista_ItemClick(debit);
    boxes_.answer(MsgResult::Yes);
    ctl<QPushButton>(f, "btnExcluir")->click();
    ASSERT_TRUE(boxes_.allAnswered());
    Forms::discardAll();
    ASSERT_EQ(owed(), 0) << rowsOf(o);

    pressOnSale(sql("SELECT Codigo FROM Fiados WHERE CodOs = ?", {o}), {MsgResult::Yes});
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(owed(), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace other_side

namespace cheques_in_instalments {

class BookRowsByHandChequesInInstalments : public ChequesInInstalmentsSteps {};

// Settlements typed with earlier payment days than rows already in the
// book: a booklet of two at 3% (33,48 and 33,47); the first instalment
// settled into Banco 01 today, then the second into Banco 01 dated ten days
// ago, then the second settled in part into Banco 02 dated five days ago
// after its settlement was reopened with its reversal; and the other
// order's cash closing between them. Every book's balances stay the running
// sum in (Data, Codigo) order, and the order's money is what came in.
TEST_F(BookRowsByHandChequesInInstalments, SettlementsDatedEarlierKeepTheRunningBalances) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    const qint64 second = receivableOf(o, "CARN%-02");
    settle(first, 0, 0, "optBanco1");
    settle(second, 0, -10, "optBanco1");
    EXPECT_EQ(bookOf(o, "Banco1"), 6695) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());

    const qint64 other = order65();
    ASSERT_TRUE(handOver(other));
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});

    yesToAll([&] { pressOnReceivable(second, {}); });
    EXPECT_EQ(bookOf(o, "Banco1"), 3348) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
    settle(second, 2000, -5, "optBanco2");
    EXPECT_EQ(bookOf(o, "Banco2"), 2000) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// A booklet of two at 3% (33,48 and 33,47) both settled into the cash book
// today, another order closed in cash today; then the cash row of the first
// settlement moved by hand in the cash book window ("Alterar") to ten days
// ago, its amount kept, and the first instalment reopened in Contas a
// Receber with its reversal answered Sim. The cash book's balances stay the
// running sum in (Data, Codigo) order, the reversal takes out the 33,48 the
// row holds, and the booklet asks it again.
TEST_F(BookRowsByHandChequesInInstalments, ACashRowMovedEarlierByHandThenItsSettlementReopened) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 0, 0, "optCaixa");
    settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
    const qint64 other = order65();
    ASSERT_TRUE(handOver(other));
    tab(0);
    closeOn(0, {MsgResult::Yes, MsgResult::No});
    const qint64 row = sql("SELECT Codigo FROM Caixa WHERE CodReceber = ?", {first});
    ASSERT_GT(row, 0);

    frmMoviCaixa* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(selectCashRow(row, f));
    ctl<QPushButton>(f, "btnAlterar")->click();
    ctl<QLineEdit>(f, "txtData")->setText(day(-10));
    yesToAll([&] { ctl<QPushButton>(f, "btnAlterar")->click(); });
    Forms::discardAll();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Caixa WHERE Codigo = ? AND date(Data) = date('now', "
                  "'localtime', '-10 days')",
                  {row}),
              1);
    EXPECT_EQ(brokenChains(), QStringList());

    yesToAll([&] { pressOnReceivable(first, {}); });
    EXPECT_EQ(inBooks(o), 3347) << rowsOf(o);
    EXPECT_EQ(inBooks(o) + openOf(o), 6695) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}

}  // namespace cheques_in_instalments

namespace at_the_counter {

class BookRowsByHandAtTheCounter : public CounterOrder {};

// A booklet of two (65,00: 32,50 each) both settled into the cash book, the
// second settlement's cash row deleted or typed down to 20,00 by hand in the
// cash book window; the order reopened, an item taken off and closed again
// on the cash tab; then the second instalment reopened in Contas a Receber
// with its reversal answered Sim. What it asks then is what the order
// charges less the money the books hold for the order's other payments:
// nothing when the order charges 25,00 (the service off), 7,50 when it
// charges 40,00 (the filter off) and only 32,50 came in; and nothing when the
// reclosing asked its 7,50 in cash.
TEST_F(BookRowsByHandAtTheCounter, AReversalAfterABookRowWasChangedByHandAsksWhatTheOrderLacks) {
    struct Case {
        const char* name;
        const char* typed;   // the cash row's new amount ("": deleted)
        const char* takenOff;
        qint64 charges;
        qint64 asks;         // what the reopened instalment asks
    };
    const std::vector<Case> cases = {
        {"deleted, the service taken off", "", "MAO DE OBRA", 2500, 0},
        {"typed down to 20,00, the service taken off", "20,00", "MAO DE OBRA", 2500, 0},
        {"deleted, the filter taken off", "", "FILTRO", 4000, 0},
        {"typed down to 20,00, the filter taken off", "20,00", "FILTRO", 4000, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        settle(receivableOf(o, "CARN%-01"), 0, 0, "optCaixa");
        settle(second, 0, 0, "optCaixa");
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(newestCashRowOf(o), QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), *c.typed ? 5250 : 3250) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.takenOff));
        const QString said = recloseInCash(o);
        const qint64 cameIn = inBooks(o);

        yesToAll([&] { pressOnReceivable(second, {}); });
        // The reversal took out what the books held for the second
        // instalment, never more.
        EXPECT_EQ(inBooks(o), cameIn - (*c.typed ? 2000 : 0)) << rowsOf(o);
        EXPECT_EQ(openOf(o), c.asks) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), std::max(c.charges, inBooks(o))) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace at_the_counter

namespace settle_all_open {

class BookRowsByHandSettleAllOpen : public SettleAllOpenSteps {};

// An order of 65,00 closed on the cash tab (65,00 in the cash book), that
// row deleted or typed down to 45,00 by hand in the cash book window; the
// order reopened, changed or not, and closed again on the cash tab. What the
// reclosing asks is what the order charges less what the books hold of it,
// and what it gives back what they hold above it: never both.
TEST_F(BookRowsByHandSettleAllOpen, ACashClosingsRowChangedByHandIsAskedOrGivenBackOnce) {
    struct Case {
        const char* name;
        const char* typed;     // "": deleted
        const char* takenOff;  // "": the order unchanged
        qint64 asks, back;
    };
    const std::vector<Case> cases = {
        {"deleted, unchanged", "", "", 6500, 0},
        {"deleted, the filter taken off", "", "FILTRO", 4000, 0},
        {"typed down, unchanged", "45,00", "", 2000, 0},
        {"typed down, the filter taken off", "45,00", "FILTRO", 0, 500},
        {"typed down, the service taken off", "45,00", "MAO DE OBRA", 0, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        QString first;
        recloseInCash(o, &first);
        ASSERT_EQ(first, "65,00");
        ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
        handEditCashRow(newestCashRowOf(o), QString::fromLatin1(c.typed));
        const qint64 held = inBooks(o);
        reopenOrder(o);
        if (*c.takenOff) removeLine(o, QString::fromLatin1(c.takenOff));
        const qint64 charges =
            sql("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {o});
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(cents(asked), c.asks) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o), held + c.asks) << rowsOf(o);
        EXPECT_EQ(inBooks(o) - givenBack(said), charges) << rowsOf(o);
        EXPECT_EQ(openOf(o), 0) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}
// An order of 65,00 closed on the cash tab, its row deleted by hand, closed
// again unchanged (65,00 asked and paid in cash again), then reopened with
// its filter taken off and closed again: 65,00 came in, the order charges
// 40,00, so 25,00 is given back and nothing is asked.
TEST_F(BookRowsByHandSettleAllOpen, ACashRowDeletedByHandAndPaidAgainIsGivenBackOnceAtALowerReclosing) {
    const qint64 o = order65();
    recloseInCash(o);
    handEditCashRow(newestCashRowOf(o), QString());
    ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
    reopenOrder(o);
    QString asked;
    recloseInCash(o, &asked);
    ASSERT_EQ(asked, "65,00") << rowsOf(o);
    ASSERT_EQ(inBooks(o), 6500) << rowsOf(o);
    reopenOrder(o);
    removeLine(o, "FILTRO");
    const QString said = recloseInCash(o, &asked);
    EXPECT_EQ(asked, "0,00") << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(givenBack(said), 2500) << said.toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(inBooks(o), 6500) << rowsOf(o);
    EXPECT_EQ(openOf(o), 0) << rowsOf(o);
    EXPECT_EQ(brokenChains(), QStringList());
}
// An order of 65,00 closed on the custom tab: 30,00 in cash and 35,00 on
// credit (a sale on the client's account with its receivable). The cash
// row deleted or typed down to 20,00 by hand in the cash book window; the
// order reopened, an item taken off and closed again on the cash tab. The
// money the hand edit took out never came in: what the books hold plus what
// is still open is what the order now charges, nothing given back, and the
// client's account owes what is still open.
TEST_F(BookRowsByHandSettleAllOpen, ACashPartChangedByHandBesideAnOpenSaleAtALowerReclosing) {
    struct Case {
        const char* name;
        const char* typed;  // "": deleted
        const char* takenOff;
        qint64 charges;
    };
    const std::vector<Case> cases = {
        {"deleted, the filter taken off", "", "FILTRO", 4000},
        {"deleted, the service taken off", "", "MAO DE OBRA", 2500},
        {"typed down, the filter taken off", "20,00", "FILTRO", 4000},
        {"typed down, the service taken off", "20,00", "MAO DE OBRA", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        ASSERT_TRUE(handOver(o));
        typeCustom({{0, 0, "30"}, {1, 30, "35"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
        ASSERT_EQ(inBooks(o), 3000) << rowsOf(o);
        ASSERT_EQ(openOf(o), 3500) << rowsOf(o);
        ASSERT_EQ(accountOf(o), 3500) << rowsOf(o);
        handEditCashRow(newestCashRowOf(o), QString::fromLatin1(c.typed));
        ASSERT_EQ(inBooks(o), *c.typed ? 2000 : 0) << rowsOf(o);
        reopenOrder(o);
        removeLine(o, QString::fromLatin1(c.takenOff));
        QString asked;
        const QString said = recloseInCash(o, &asked);
        EXPECT_EQ(givenBack(said), 0) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(inBooks(o) + openOf(o), c.charges) << "asked " << asked.toStdString() << "\n"
                                                     << said.toStdString() << "\n"
                                                     << rowsOf(o);
        EXPECT_EQ(accountOf(o), openOf(o)) << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        boxes_.clear();
    }
}

}  // namespace settle_all_open

// On an earlier version's order upgraded by the real first start, worked
// through the real windows (accounts, settling, the cash book, the order's
// reclosing), every question at its default: what was taken out by hand is asked
// again at a reclosing.
namespace earlier_rows_by_hand {

namespace {

class EarlierBookRowsByHand : public EarlierReclosing {
  protected:
    // The order reopened in "Altera O.S." and closed again on its earlier
    // payments (the cash tab) with nothing changed, a deletion confirmed;
    // the amount the payment window showed to pay.
    QString reclosed() {
        return reclosedAfter([] {}, AtTheReclosing::Deletion::Confirmed, true);
    }

    // The newest cash-book row written since the first start.
    qint64 newestCashRow() {
        return number("SELECT IFNULL(MAX(Codigo), 0) FROM Caixa WHERE Codigo > ?",
                      {lastBefore_[0]});
    }
    // A row of the cash book deleted by hand in the cash book window (an
    // administrator: "Excluir", answered Sim).
    void deleteCashRow(qint64 row) { deleteInWindow<frmMoviCaixa>("frmMoviCaixa", "Caixa", row); }
};

}  // namespace

// An order of 100,00 closed by the earlier version on a booklet of two
// instalments of 50,00, both open at the first start. Instalment 01 is
// settled at the defaults into the cash book, and that cash row is then
// deleted by hand in the cash book window: the 50,00 never came in. The
// order reopened with nothing changed and closed again on the cash tab, and
// 02 settled at the defaults: sound, the closing asks the 50,00 the books
// lost again, and 100,00 comes into the books in all, as on a new file
// (BookRowsByHandTest's MoneyTakenOutOfTheBooksByHandIsAskedAgainAtAReclosing).
// The program once asked 0,00, bringing in 50,00 for the order of 100,00.
TEST_F(EarlierBookRowsByHand, ABookRowOfAnEarlierOrderDeletedByHandIsAskedAgainAtAReclosing) {
    const qint64 one = bookletOf50(1);
    bookletOf50(2);
    ASSERT_NO_FATAL_FAILURE(firstStart());
    settle(one);
    judge("01 settled at the defaults", 5000);
    const qint64 row = newestCashRow();
    ASSERT_GT(row, 0) << rowsDump().toStdString();
    ASSERT_NO_FATAL_FAILURE(deleteCashRow(row));
    judge("its cash row deleted by hand", 0);
    EXPECT_EQ(reclosed(), "50,00") << closingSaid_.toStdString();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again, every open instalment settled at the defaults", 10000);
}

// The order of 100,00 closed in cash by the earlier version: its cash-book
// row "O.S. 0012" of 100,00, or of 50,00 beside a booklet instalment of
// 50,00 still open. At the first start the cash row is a cash payment of
// its own. That row is then deleted by hand in the cash book window: its
// money never came in. The order reopened with nothing changed and closed
// again on the cash tab asks it again (100,00, or 50,00 with the instalment
// still open and asked apart), and once every open instalment is settled at
// the defaults the order has brought in its 100,00 since the first start.
// The program once asked 0,00 with the instalment open, the order's total at
// the upgrade still counting the deleted row (closed in cash alone it asked
// 100,00 already).
TEST_F(EarlierBookRowsByHand, AnEarlierCashClosingsRowDeletedByHandIsAskedAgainAtAReclosing) {
    struct Case {
        const char* name;
        qint64 cash;        // the closing's cash row
        bool instalment;    // a booklet instalment of 50,00 beside it, open
        const char* asked;  // what the reclosing asks
    };
    const std::vector<Case> cases = {
        {"closed in cash", 10000, false, "100,00"},
        {"half in cash, an instalment open", 5000, true, "50,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyMoneyTables();
        closingSaid_.clear();
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {kOrder}));
        book(Books::Book::Caixa, closed, c.cash, PostingTexts::cashSale(kOrder));
        if (c.instalment) bookletOf50(1);
        ASSERT_NO_FATAL_FAILURE(firstStart());
        const qint64 row = number("SELECT MAX(Codigo) FROM Caixa");
        ASSERT_NO_FATAL_FAILURE(deleteCashRow(row));
        judge("the closing's cash row deleted by hand", 0);
        EXPECT_EQ(reclosed(), c.asked) << closingSaid_.toStdString();
        settleAllOpen();
        SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
        judge("closed again, every open instalment settled at the defaults", 10000);
    }
}

}  // namespace earlier_rows_by_hand
