// A senior review of the payments' accounts on a new data file, worked as an
// operator works it through the real windows (the closing, "Altera O.S.", the
// cash book, Contas a Receber, O.S. Pendentes): orders of 65,00 (a 25,00
// filter and 40,00 of service), hand edits in the cash book window, and
// reclosings. After each story the books and the open documents are read
// back with plain SQL and held against the workshop owner's own arithmetic:
// what the books hold, less what is given back, plus what is still asked is
// what the order charges.
#include <QRegularExpression>
#include <functional>

#include "closing/CounterFixture.h"
#include "common/Funcoes.h"
#include "finance/frmMoviCaixa.h"

namespace {

class SeniorReview10 : public CounterWeek {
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
TEST_F(SeniorReview10, ACashClosingsRowTakenOutByHandIsAskedAgainAtAReclosing) {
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
TEST_F(SeniorReview10, PaidOffTheBooksAfterAHandDeletedRowIsNotAskedAgain) {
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
TEST_F(SeniorReview10, AFileOfTheReleaseBeforeRecordsAHandDeletionOnItsPayment) {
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
TEST_F(SeniorReview10, LongerBookletsReclosedForLessEndAtOnePrice) {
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
TEST_F(SeniorReview10, ABookletRowTakenOutByHandThenALowerReclosingWithInterest) {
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
TEST_F(SeniorReview10, AClosingWindowLeftOpenWhileACashRowIsDeletedByHand) {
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
