// A senior review of the money windows' re-checks, worked at the counter
// through the real windows on a new data file: an order of 65,00 (a filter
// of 25,00 and 40,00 of labour) in a booklet of two (32,50 each), at no
// interest, its instalments settled into the Livro Caixa or Banco 01,
// reopened with or without their reversal or deleted, while the settling
// dialog or a question of Contas a Receber (or a payable's in Contas a
// Pagar) is on screen and another computer acts on the same document or its
// book rows; a raise on an instalment part of whose money came in; and
// booklets and sales at 3% a month all paid, closed again for less and
// reversed. After each step the books and the documents are read back with
// plain SQL.
#include <algorithm>

#include "closing/CounterReviewFixture.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "support/ActedWhileAsked.h"

namespace {

class SeniorReview17 : public CounterReview {
  protected:
    // The receivable settled in full, today, into the Livro Caixa, as
    // another computer's settling dialog saves it.
    void settledElsewhere(qint64 receivable) {
        Accounts::Settlement s;
        s.receivable = receivable;
        s.paymentDate = QDate::currentDate();
        s.postBook = true;
        s.book = Books::Book::Caixa;
        s.postClient = false;
        const Accounts::SettleOutcome done = Accounts::Settle(db(), s);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
    bool paid(qint64 receivable) {
        return sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {receivable}) !=
               0;
    }
    // The newest row of book `b` that carries the order's money.
    qint64 newestRowOf(qint64 o, const char* b) {
        return sql(QStringLiteral("SELECT MAX(Codigo) FROM %1 WHERE CodPagamento IN (SELECT "
                                  "Codigo FROM Pagamentos WHERE CodOs = ?)")
                       .arg(QLatin1String(b)),
                   {o});
    }
    // Book `book`'s row `row` typed over to `cents` in the cash book, as
    // another computer's "Alterar" writes it.
    void typedOverElsewhere(Books::Book book, const char* table, qint64 row, qint64 cents) {
        const QString text =
            db().scalar(QStringLiteral("SELECT Descricao FROM %1 WHERE Codigo = ?")
                            .arg(QLatin1String(table)),
                        {row})
                .toString();
        const CashBook::Entry e{QDate::currentDate(), text, cents, Books::Direction::In};
        const CashBook::Outcome done = CashBook::Alter(db(), book, row, e);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
};

// ---- the settling dialog left open ----

// The settling dialog of the booklet's second instalment (32,50) is left
// open while another computer settles that instalment in full into the
// Livro Caixa; then "Imprimir Recibo" in the dialog, as the clerk prints the
// receipt before saving. The instalment asks nothing any more: no receipt
// is printed, and the clerk is told it is paid now ("Salvar" refuses it as
// "já está paga" all the same), so the client never takes home a receipt
// for money this counter will not record.
// What the program does: it prints "RECIBO" for 32,50 from the dialog's
// labels as loaded. The print's re-check compares the figures the dialog
// showed but not whether the instalment is still open (the dialog clears
// that figure, shown_.paid, in frmMoviContasPRBaixa::target).
TEST_F(SeniorReview17, NoReceiptIsPrintedForAnInstalmentPaidMeanwhile) {
    PrintRecorder printer;
    PrinterOutput::Capture capture{printer};
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 second = receivableOf(o, "CARN%-02");
    frmMoviContasPR* f = accounts();
    pressKeyOnRow(f->list(Table::Receber), second);
    QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
    ASSERT_TRUE(d);
    ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "32,50");
    ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
    ASSERT_NO_FATAL_FAILURE(settledElsewhere(second));
    ASSERT_TRUE(paid(second));
    ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
    const QStringList before = everyRow();

    boxes_.clear();
    boxes_.setPermissive(true);
    ctl<QPushButton>(d, "btnOSPrint")->click();
    boxes_.setPermissive(false);
    QStringList printed;
    for (const PrintRecorder::Text& t : printer.texts()) printed << t.text;
    EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
    EXPECT_TRUE(boxes_.texts().join('|').contains("paga")) << boxes_.texts().join(" | ").toStdString();
    EXPECT_EQ(everyRow(), before);
    Forms::discardAll();
}

// The settling dialog of the booklet's second instalment (32,50) on the
// part-payment tab: "Imprimir Recibo" prints what the clerk typed as the
// part paid, with the instalment's amount as the original. A part above
// what the instalment asks is no part payment: "Salvar" refuses it
// ("Valor Pagamento Inválido"), and so is the receipt, which the client
// would otherwise take home for money the counter cannot record. Typed
// 40,00 on the 32,50; or typed 20,00, the order closed again meanwhile
// without the filter (the instalment falls to 7,50), "Imprimir Recibo"
// pressed (refused with the new figure, the dialog showing 7,50) and
// pressed again.
// What the program does: it prints "RECIBO R$ 40,00 … PAGAMENTO PARCIAL",
// "Valor Original: 32,50"; in the race, the second press prints "RECIBO
// R$ 20,00" against an original of 7,50: the re-check in
// frmMoviContasPRBaixa::btnOSPrint_Click compares the figures the dialog
// showed, never the part typed against what the instalment asks.
TEST_F(SeniorReview17, NoReceiptIsPrintedForAPartAboveWhatTheInstalmentAsks) {
    struct Case {
        const char* name;
        const char* part;
        bool lowered;  // the order closed again without the filter meanwhile
    };
    const Case cases[] = {
        {"40,00 typed on 32,50", "40,00", false},
        {"20,00 typed, the instalment lowered to 7,50", "20,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRecorder printer;
        PrinterOutput::Capture capture{printer};
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 second = receivableOf(o, "CARN%-02");
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), second);
        QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_TRUE(d);
        ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "32,50");
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
        ctl<QLineEdit>(d, "txtValor")->setText(QString::fromLatin1(c.part));
        d->txtValor_LostFocus();
        ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        boxes_.clear();
        boxes_.setPermissive(true);
        if (c.lowered) {
            reopenOrder(o, Windows::Kept);
            removeLine(o, "FILTRO", Windows::Kept);
            recloseInCash(o, nullptr, Windows::Kept);
            ASSERT_EQ(sql("SELECT ROUND(Valor * 100) FROM ContasReceber WHERE Codigo = ?",
                          {second}),
                      750)
                << rowsOf(o);
            ASSERT_TRUE(d);
            boxes_.setPermissive(true);  // (the reclosing's steps set the boxes back)
            ctl<QPushButton>(d, "btnOSPrint")->click();
            ASSERT_TRUE(printer.texts().empty());
            ASSERT_EQ(ctl<QLabel>(d, "lblValor")->text(), "7,50");
        }
        ctl<QPushButton>(d, "btnOSPrint")->click();
        boxes_.setPermissive(false);
        QStringList printed;
        for (const PrintRecorder::Text& t : printer.texts()) printed << t.text;
        EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
        EXPECT_TRUE(boxes_.texts().join('|').contains("Valor Pagamento Inválido"))
            << boxes_.texts().join(" | ").toStdString();
        EXPECT_FALSE(sql("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {second}))
            << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

// ---- Contas a Receber's questions and another computer ----

// Contas a Receber lists the booklet's first instalment open at 32,50; while
// "Excluir o Registro Selecionado" is on screen, another computer settles it
// in full into the Livro Caixa. Sim: the row is no longer what the operator
// chose to forgive (it is paid, its 32,50 in the book), so the deletion is
// refused with the new state and nothing is written: the instalment stays,
// paid, its money in the book with its document.
TEST_F(SeniorReview17, DeletingAnInstalmentPaidWhileTheQuestionIsOnScreenIsRefused) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    QStringList seen;
    QStringList after;
    {
        ActedWhileAsked race(QStringLiteral("Excluir o Registro"),
                             [&] { ASSERT_NO_FATAL_FAILURE(settledElsewhere(first)); });
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, first);
        ASSERT_GT(i, 0);
        ASSERT_EQ(l->text(i, 3), "32,50");
        l->setSelectedIndex(i);
        f->Lista_ItemClick(0, i);
        QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
        seen = race.texts();
        Forms::discardAll();
    }
    ASSERT_TRUE(seen.join('|').contains("Excluir o Registro")) << seen.join(" | ").toStdString();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {first}), 1)
        << seen.join(" | ").toStdString();
    EXPECT_TRUE(paid(first));
    EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
    EXPECT_EQ(openOf(o), 3250) << rowsOf(o);
    EXPECT_TRUE(seen.last().contains("agora está paga")) << seen.join(" | ").toStdString();
    EXPECT_EQ(brokenChains(), QStringList());
}

// The first instalment settled 20,00 in part into the Livro Caixa and its
// remainder (12,50) in full into Banco 01; "P" on the part, reopening both
// (Sim). The reversal question names "no Livro Caixa … (R$ 20,00) e no
// Banco 01 … (R$ 12,50), total R$ 32,50"; while it is on screen another
// computer types the cash row down to 7,50 and the bank row up to 25,00.
// Sim: the question named rows that no longer stand as it said them, so
// the reopening is refused with the new figures and nothing is written,
// as it is when the total changed: the instalment stays paid, the Livro
// Caixa holds 7,50 of it and Banco 01 25,00.
// What the program does: the total is still 32,50, so the re-check
// (ShownFigures::reverseRefusal, called from Accounts::Reopen) lets it
// through: it writes exits of 7,50 from the Livro Caixa and 25,00 from
// Banco 01, neither of them the figure the question gave the clerk, and
// reopens the instalment. Only the payment's total is compared, never
// what each book holds.
TEST_F(SeniorReview17, AReversalOfMoneyMovedBetweenBooksMeanwhileWritesNothing) {
    const qint64 o = order65();
    closeBooklet(o, 2);
    const qint64 first = receivableOf(o, "CARN%-01");
    settle(first, 2000, 0, "optCaixa");
    const qint64 rest = sql(
        "SELECT MAX(Codigo) FROM ContasReceber WHERE Descricao LIKE 'PAG. PARCIAL%' AND "
        "IFNULL(Pago, 0) = 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
        {o});
    ASSERT_GT(rest, 0) << rowsOf(o);
    settle(rest, 0, 0, "optBanco1");
    ASSERT_EQ(bookOf(o, "Caixa"), 2000) << rowsOf(o);
    ASSERT_EQ(bookOf(o, "Banco1"), 1250) << rowsOf(o);
    const qint64 cashRow = newestRowOf(o, "Caixa"), bankRow = newestRowOf(o, "Banco1");
    QStringList seen;
    {
        ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
            ASSERT_NO_FATAL_FAILURE(typedOverElsewhere(Books::Book::Caixa, "Caixa", cashRow, 750));
            ASSERT_NO_FATAL_FAILURE(
                typedOverElsewhere(Books::Book::Banco1, "Banco1", bankRow, 2500));
        });
        frmMoviContasPR* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), first);
        seen = race.texts();
        Forms::discardAll();
    }
    const QString asked = seen.join('|');
    ASSERT_TRUE(asked.contains("Lançar o estorno") && asked.contains("20,00") &&
                asked.contains("12,50"))
        << seen.join(" | ").toStdString();
    EXPECT_EQ(bookOf(o, "Caixa"), 750) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_EQ(bookOf(o, "Banco1"), 2500) << seen.join(" | ").toStdString() << "\n" << rowsOf(o);
    EXPECT_TRUE(paid(first)) << rowsOf(o);
    EXPECT_TRUE(seen.last().contains("7,50") && seen.last().contains("25,00"))
        << seen.join(" | ").toStdString();
}

// The first instalment settled into the Livro Caixa (32,50) and reopened
// without its reversal, its money left in the book; "P" again, and "Salvar"
// in the settling dialog asks "Este pagamento já foi lançado no Livro Caixa
// … Lançar novamente?". While it is on screen another computer types that
// cash row down to 20,00; the clerk answers Não, meaning "it is in the
// book already". The question named money no longer there: the settlement
// is refused with the new figure and nothing is written, as the cheque and
// sale windows refuse a posting whose figure changed, or it brings in the
// 12,50 the book now lacks, as it does when the row was typed down before
// "P"; either way the instalment's 32,50 is in the book or still asked.
// What the program does: it marks the instalment paid with nothing posted
// (the Não turned the posting off in frmMoviContasPRBaixa::btnSalvar_Click,
// and Accounts::Settle compares the dialog's figures, not what the question
// said stood in the books): the book holds 20,00 and nothing asks the other
// 12,50.
TEST_F(SeniorReview17, DISABLED_NotPostingAgainMoneyTypedDownMeanwhileLeavesNothingUnasked) {
    for (const bool meanwhile : {false, true}) {
        SCOPED_TRACE(meanwhile ? "typed down while the question is on screen"
                               : "typed down before \"P\"");
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 0, 0, "optCaixa");
        pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});
        ASSERT_FALSE(paid(first)) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
        const qint64 row = newestCashRowOf(o);
        if (!meanwhile)
            ASSERT_NO_FATAL_FAILURE(typedOverElsewhere(Books::Book::Caixa, "Caixa", row, 2000));
        QStringList seen;
        {
            ActedWhileAsked race(QStringLiteral("Lançar novamente"), [&] {
                if (meanwhile)
                    ASSERT_NO_FATAL_FAILURE(
                        typedOverElsewhere(Books::Book::Caixa, "Caixa", row, 2000));
            });
            race.answer(MsgResult::No);
            frmMoviContasPR* f = accounts();
            pressKeyOnRow(f->list(Table::Receber), first);
            QPointer<frmMoviContasPRBaixa> d = Forms::find<frmMoviContasPRBaixa>();
            ASSERT_TRUE(d);
            ctl<QCheckBox>(d, "chkCaixa")->setChecked(true);
            ctl<QRadioButton>(d, "optCaixa")->setChecked(true);
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
            ctl<QPushButton>(d, "btnSalvar")->click();
            seen = race.texts();
            Forms::discardAll();
        }
        ASSERT_TRUE(seen.join('|').contains("Lançar novamente")) << seen.join(" | ").toStdString();
        EXPECT_EQ(inBooks(o) + openOf(o), 6500) << seen.join(" | ").toStdString() << "\n"
                                                << rowsOf(o);
        boxes_.clear();
    }
}

// A payable of 80,00 ("FORNECEDOR ALFA") paid with "P" in Contas a Pagar
// (its 80,00 out of the Livro Caixa), then "P" again by the administrator
// to reopen it: while the reversal question names the 80,00, another
// computer types that exit down to 30,00. Sim: refused with the new figure,
// as a receivable's reversal is ("agora é R$ 30,00 (a pergunta dizia R$
// 80,00)": the money going out named as the clerk read it, never below
// nothing), nothing written: the payable stays paid and the 30,00 exit
// stands alone.
TEST_F(SeniorReview17, AReversalOfAPayableTypedDownMeanwhileWritesNothing) {
    const qint64 payable = db().insert(
        "ContasPagar", {{"Data", PtBr::toDbDate(QDate::currentDate())},
                        {"Descricao", "FORNECEDOR ALFA"},
                        {"Valor", 80.0},
                        {"Vencimento", PtBr::toDbDate(QDate::currentDate())},
                        {"Pago", 0}});
    ASSERT_GT(payable, 0);
    const auto listed = [&] {
        frmMoviContasPR* f = accounts();
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(1);
        return f->list(Table::Pagar);
    };
    boxes_.answerInput(day(0)).answerInput("80,00");
    pressKeyOnRow(listed(), payable);
    Forms::discardAll();
    ASSERT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
    ASSERT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasPagar WHERE Codigo = ?", {payable}), 0);
    ASSERT_EQ(net("Caixa"), -8000);
    const qint64 exit = sql("SELECT MAX(Codigo) FROM Caixa");
    QStringList seen;
    {
        ActedWhileAsked race(QStringLiteral("Lançar o estorno"), [&] {
            const CashBook::Entry e{QDate::currentDate(), "FORNECEDOR ALFA", 3000,
                                    Books::Direction::Out};
            const CashBook::Outcome done = CashBook::Alter(db(), Books::Book::Caixa, exit, e);
            ASSERT_TRUE(done.ok) << done.error.toStdString();
        });
        pressKeyOnRow(listed(), payable);
        seen = race.texts();
        Forms::discardAll();
    }
    ASSERT_TRUE(seen.join('|').contains("(R$ 80,00). Lançar o estorno?"))
        << seen.join(" | ").toStdString();
    EXPECT_NE(sql("SELECT IFNULL(Pago, 0) FROM ContasPagar WHERE Codigo = ?", {payable}), 0);
    EXPECT_EQ(net("Caixa"), -3000);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Caixa"), 1);
    EXPECT_TRUE(seen.last().contains("agora é R$ 30,00 (a pergunta dizia R$ 80,00)"))
        << seen.join(" | ").toStdString();
}

// ---- where the money already posted is said to stand ----

// The first instalment settled into one book, reopened with its reversal,
// settled again into the other book, and reopened without its reversal:
// its 32,50 stands in the second book alone (the first book's entry and
// exit net to nothing). Settled once more into the Livro Caixa, the dialog
// asks "Este pagamento já foi lançado no <book> em <today>. Lançar
// novamente?" (Não: nothing is posted): the book named is the one that
// holds the money, whichever book came first.
// What the program does: settled first into Banco 01 and then into the
// Livro Caixa, it names Banco 01, whose entry the reversal took back out,
// and the clerk looks for the 32,50 in a book that holds nothing of it.
// The receivable's own money in one book is named from its newest entry
// (newestOfReceivable, reached through whereItStands in Accounts.cpp),
// which passes over the reversals and, among entries of one day, keeps
// whichever book is read last.
TEST_F(SeniorReview17, DISABLED_MoneyAlreadyPostedIsSaidToStandInTheBookThatHoldsIt) {
    struct Case {
        const char* name;
        const char* first;   // the book settled into, then reversed
        const char* second;  // the book settled into and left
        const char* holds;   // as the books' tables are named
        const char* named;   // and as the question names it
        const char* notNamed;
    };
    const Case cases[] = {
        {"Banco 01, then the Livro Caixa", "optBanco1", "optCaixa", "Caixa", "Livro Caixa",
         "Banco 01"},
        {"the Livro Caixa, then Banco 01", "optCaixa", "optBanco1", "Banco1", "Banco 01",
         "Livro Caixa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 0, 0, c.first);
        pressOnReceivable(first, {MsgResult::Yes, MsgResult::Yes});
        ASSERT_EQ(inBooks(o), 0) << rowsOf(o);
        settle(first, 0, 0, c.second);
        pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});
        ASSERT_FALSE(paid(first)) << rowsOf(o);
        ASSERT_EQ(bookOf(o, c.holds), 3250) << rowsOf(o);
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);

        const int from = boxes_.count();
        boxes_.setLenient(true);
        settle(first, 0, 0, "optCaixa", {MsgResult::No});
        boxes_.setLenient(false);
        const QStringList said = boxes_.texts().mid(from);
        const QString again = said.filter("Lançar novamente").join('|');
        ASSERT_FALSE(again.isEmpty()) << said.join(" | ").toStdString();
        EXPECT_TRUE(again.contains(c.named)) << again.toStdString();
        EXPECT_FALSE(again.contains(c.notNamed)) << again.toStdString();
        EXPECT_TRUE(paid(first)) << rowsOf(o);
        EXPECT_EQ(inBooks(o), 3250) << rowsOf(o);
        EXPECT_EQ(bookOf(o, c.holds), 3250) << rowsOf(o);
        Forms::discardAll();
        boxes_.clear();
    }
}

// ---- an instalment deleted with its money in ----

// The booklet's first instalment settled into the Livro Caixa (32,50 in)
// and deleted with "Excluir" in Contas a Receber, paid as it stands or
// first reopened without its reversal. Its money paid it: the deletion
// forgives nothing, so the 32,50 still counts as money received. The order
// closed again without the filter (40,00): the second falls to 7,50 and
// nothing is given back; without the labour (25,00): the second falls to
// nothing and 7,50 is given back. A line of 10,00 put back after is asked
// whole. (A write-off counted as money received would leave the client
// owing 32,50 less, or a line put back paid by money never in.)
TEST_F(SeniorReview17, AnInstalmentDeletedWithItsMoneyInForgivesNothing) {
    struct Case {
        const char* name;
        bool reopened;
        const char* off;
        qint64 back, open, price;
    };
    const Case cases[] = {
        {"paid, the filter off", false, "FILTRO", 0, 750, 4000},
        {"paid, the labour off", false, "MAO DE OBRA", 750, 0, 2500},
        {"reopened, the filter off", true, "FILTRO", 0, 750, 4000},
        {"reopened, the labour off", true, "MAO DE OBRA", 750, 0, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        settle(first, 0, 0, "optCaixa");
        if (c.reopened) pressOnReceivable(first, {MsgResult::Yes, MsgResult::No});
        ASSERT_NO_FATAL_FAILURE(deleteReceivable(first));
        ASSERT_EQ(sql("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {first}), 0);
        ASSERT_EQ(inBooks(o), 3250) << rowsOf(o);
        QString said = recloseWithout(o, QString::fromLatin1(c.off));
        EXPECT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(openOf(o), c.open) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        said = recloseWithLine(o, "LAVAGEM", "10,00");
        EXPECT_EQ(accounted(o, said), c.price + 1000) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

// ---- a raise on an instalment part of whose money came in ----

// A booklet of two (32,50 each), the first typed up by 10,00 in "Alterar"
// (42,50: a raise owed whatever happens to the order), then the order
// closed again for less. The client owes what the order then charges and
// the 10,00 typed on, whether part of the first's money had come in before
// or none: the labour taken off (25,00): 35,00; the filter taken off with
// the second instalment settled (40,00): 50,00.
// With none of the first's money in the program asks that. With 35,00 of
// the first settled in part (7,50 of the raise left in its remainder) it
// cuts the remainder and the second whole (40,00) and gives back 7,50: the
// client pays 27,50. With the second settled and 10,00 of the first settled
// in part, it cuts the remainder (32,50, the raise with it) and gives back
// 2,50: the client pays 40,00. The raise is let go and money given back in
// its place, only because some of the raised instalment's money came in
// first: the reclosing (Writer in src/closing/Closing.cpp) reads the money
// the raised payment holds above its charge as what pays its raise
// (ownAbove less ownAboveBefore) and counts none of the money above the
// price as standing in its place (paidByMoney stays false where no cash or
// cheque is counted above), so the raise goes with the documents cut.
TEST_F(SeniorReview17, DISABLED_ARaiseStaysOwedWhenPartOfItsInstalmentCameIn) {
    struct Case {
        const char* name;
        bool secondSettled;
        qint64 firstPart;  // settled of the first in part; 0: none
        const char* off;
        qint64 price;
    };
    const Case cases[] = {
        {"the labour off, nothing of the first in", false, 0, "MAO DE OBRA", 3500},
        {"the labour off, 35,00 of the first in", false, 3500, "MAO DE OBRA", 3500},
        {"the second settled, the filter off, nothing of the first in", true, 0, "FILTRO", 5000},
        {"the second settled, the filter off, 10,00 of the first in", true, 1000, "FILTRO", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 o = order65();
        closeBooklet(o, 2);
        const qint64 first = receivableOf(o, "CARN%-01");
        alterAmount(first, "42,50");
        if (c.secondSettled) settle(receivableOf(o, "CARN%-02"), 0, 0, "optCaixa");
        if (c.firstPart > 0) settle(first, c.firstPart, 0, "optCaixa");
        const QString said = recloseWithout(o, QString::fromLatin1(c.off));
        EXPECT_EQ(accounted(o, said), c.price) << said.toStdString() << "\n" << rowsOf(o);
        EXPECT_EQ(brokenChains(), QStringList());
        Forms::discardAll();
        boxes_.clear();
    }
}

// ---- reversals after a lower reclosing, at 3% a month ----

class SeniorReview17Plans : public SeniorReview17 {
  protected:
    void SetUp() override {
        SeniorReview17::SetUp();
        ASSERT_TRUE(WriteIni("Config", "Juros", "0,03"));
    }
    // The custom plan's rows typed, their sum above the 65,00 accepted as
    // the plan's interest ("Fechar assim mesmo?" Sim), the print offer
    // declined.
    void closeCustom(qint64 o, const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(o));
        typeCustom(plan);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        Forms::discardAll();
        boxes_.clear();
    }
};

// A booklet at 3% a month, every instalment settled into the Livro Caixa,
// then the order closed again for less (money above the price to give back)
// and each settlement reopened with "P", its reversal Sim, one after another.
// Nothing is then in the books, and the documents ask what the same order
// asks whose money never came in, whichever instalment was reversed first;
// a line of 10,00 put back then is asked whole. A booklet of two (33,48 and
// 33,47) without the labour: 25,75 (25,00 at the booklet's rate), then
// 35,75; of three (22,97, 22,97 and 22,96) without the filter: 42,40, then
// 52,40; of four without the filter: 43,60, then 53,60.
// Newest first the program asks those figures. Oldest first it asks 25,00,
// 41,10 and 42,14: the first instalment, reversed while the others still
// hold money above the price, is brought down to nothing and marked paid at
// 0,00, its interest taken with it (Payments::reopen, boundToWhatItAsks and
// settleLess in src/ledgers/Payments.cpp); the later reversals take that
// money out, and nothing asks its interest again (0,75, 1,30, 1,46). The
// order the clerk reverses in lets that much go, and the line put back is
// asked on the lower price.
TEST_F(SeniorReview17Plans, DISABLED_EveryInstalmentReversedAfterALowerReclosingAsksTheSameWhicheverFirst) {
    struct Case {
        const char* name;
        int instalments;
        const char* off;
        qint64 in, back, price;
    };
    const Case cases[] = {
        {"a booklet of two, the labour off", 2, "MAO DE OBRA", 6695, 4120, 2575},
        {"a booklet of three, the filter off", 3, "FILTRO", 6890, 2650, 4240},
        {"a booklet of four, the filter off", 4, "FILTRO", -1, -1, 4360},
    };
    for (const Case& c : cases)
        for (const bool oldestFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (oldestFirst ? ", oldest first" : ", newest first"));
            const qint64 o = order65();
            closeBooklet(o, c.instalments);
            std::vector<qint64> booklet;
            for (const QVariantList& r :
                 db().rows("SELECT Codigo FROM ContasReceber WHERE CodPagamento IN (SELECT Codigo "
                           "FROM Pagamentos WHERE CodOs = ?) ORDER BY Vencimento, Codigo",
                           {o}))
                booklet.push_back(r.value(0).toLongLong());
            ASSERT_EQ(booklet.size(), size_t(c.instalments)) << rowsOf(o);
            for (const qint64 r : booklet) yesToAll([&] { settle(r, 0, 0, "optCaixa"); });
            if (c.in >= 0) ASSERT_EQ(inBooks(o), c.in) << rowsOf(o);
            QString said = recloseWithout(o, QString::fromLatin1(c.off));
            if (c.back >= 0)
                ASSERT_EQ(givenBack(said), c.back) << said.toStdString() << "\n" << rowsOf(o);
            if (!oldestFirst) std::reverse(booklet.begin(), booklet.end());
            for (const qint64 r : booklet) yesToAll([&] { pressOnReceivable(r, {}); });
            EXPECT_EQ(inBooks(o), 0) << rowsOf(o);
            EXPECT_EQ(openOf(o), c.price) << rowsOf(o);
            said = recloseWithLine(o, "LAVAGEM", "10,00");
            EXPECT_EQ(accounted(o, said), c.price + 1000) << said.toStdString() << "\n"
                                                          << rowsOf(o);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

// The same with sales on the client's account: a custom plan of 68,90 for
// the 65,00 (3,90 of interest), three sales of 22,97, 22,97 and 22,96, or
// 20,00 in cash and sales of 25,00 and 23,90; each sale marked paid in O.S.
// Pendentes into the Livro Caixa, the order closed again without the
// filter (42,40 at the plan's rate, the rest to give back), and each sale
// marked unpaid again with its reversal (Sim), one after another (the cash
// stays). The documents and the cash then make the 42,40 the same order
// makes whose sales were never paid, whichever sale was un-marked first;
// a line of 10,00 put back is asked whole (52,40).
// Newest first the program makes 42,40; oldest first 41,10 and 41,13:
// the first sale un-marked while the others held money above the price is
// brought down to nothing, and its share of the interest (1,30, 1,27) is
// never asked again once their money goes out (CreditSales::togglePaid,
// then Payments::reopen as above).
TEST_F(SeniorReview17Plans, DISABLED_EverySaleUnmarkedAfterALowerReclosingAsksTheSameWhicheverFirst) {
    struct Case {
        const char* name;
        std::vector<Row> plan;
    };
    const Case cases[] = {
        {"three sales", {{1, 30, "22,97"}, {1, 60, "22,97"}, {1, 90, "22,96"}}},
        {"cash and two sales", {{0, 0, "20,00"}, {1, 30, "25,00"}, {1, 60, "23,90"}}},
    };
    for (const Case& c : cases)
        for (const bool oldestFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (oldestFirst ? ", oldest first" : ", newest first"));
            const qint64 o = order65();
            ASSERT_NO_FATAL_FAILURE(closeCustom(o, c.plan));
            std::vector<qint64> sales;
            for (const QVariantList& r : db().rows(
                     "SELECT Codigo FROM Fiados WHERE CodOs = ? ORDER BY Vencimento, Codigo", {o}))
                sales.push_back(r.value(0).toLongLong());
            for (const qint64 sale : sales) yesToAll([&] { pressOnSale(sale, {}); });
            ASSERT_EQ(inBooks(o), 6890) << rowsOf(o);
            QString said = recloseWithout(o, "FILTRO");
            ASSERT_EQ(givenBack(said), 2650) << said.toStdString() << "\n" << rowsOf(o);
            if (!oldestFirst) std::reverse(sales.begin(), sales.end());
            for (const qint64 sale : sales) yesToAll([&] { pressOnSale(sale, {}); });
            for (const qint64 sale : sales) EXPECT_FALSE(salePaid(sale)) << rowsOf(o);
            EXPECT_EQ(inBooks(o) + openOf(o), 4240) << rowsOf(o);
            said = recloseWithLine(o, "LAVAGEM", "10,00");
            EXPECT_EQ(accounted(o, said), 5240) << said.toStdString() << "\n" << rowsOf(o);
            EXPECT_EQ(brokenChains(), QStringList());
            Forms::discardAll();
            boxes_.clear();
        }
}

}  // namespace
