/*
 * Tests the window for accounts receivable and payable and its settling dialog, driving them as an
 * operator does and then reading the tables back with plain SQL. The fixture puts accounts
 * straight into the table that Accounts::tableName names, opens the window through Forms, and
 * presses keys on the list row that holds a given code. Each test queues the answers for its
 * message and input boxes before the action that asks them, then checks the texts asked, the
 * account rows, and the entries written to Caixa, Banco1 and ContaFiado. The tests also set the
 * globals ModoAbertura, CodRegistro and CodOperador, which the window reads or sets.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "ledgers/Payments.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

class AccountsWindowTest : public FinanceFixture {
  protected:
    // Inserts one account dated today and returns the code from the insert, which the tests use to
    // find its row. The amount is stored from cents, so 10001 becomes 100,01. Only a paid account
    // gets a payment date (today); an unpaid one gets a null one.
    qint64 account(Table t, const QString& description, qint64 cents, const QDate& due,
                   bool paid = false) {
        return db().insert(Accounts::tableName(t),
                           {{"Data", PtBr::toDbDate(today)},
                            {"Descricao", description},
                            {"Valor", PtBr::fromCents(cents)},
                            {"Vencimento", PtBr::toDbDate(due)},
                            {"Pago", paid ? 1 : 0},
                            {"DataPagto", paid ? QVariant(PtBr::toDbDate(today)) : QVariant()}});
    }
    // The open mode is set first because a double-click on an order leaves ModoVerOS in this
    // global. EXPECT is used rather than ASSERT because gtest's fatal assertions only work in
    // functions that return void.
    frmMoviContasPR* open() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Receivables are the first tab (index 0) and payables the second.
    void showTab(frmMoviContasPR* f, Table t) {
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(t == Table::Receber ? 0 : 1);
    }
    static int rowOf(ListView* l, qint64 code) { return listRowOf(l, code); }
    // List rows count from 1, so a row index of 0 or less means the code is not listed. The list
    // is selected and given focus before the key so the key goes to that list and acts on that
    // row.
    void pressKey(frmMoviContasPR* f, Table t, qint64 code, Qt::Key key) {
        ListView* l = f->list(t);
        const int i = rowOf(l, code);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        l->setFocus();
        QTest::keyClick(l, key);
    }
    // Only the code and name are inserted, which is all the labels and name replacements below
    // read.
    void client(qint64 code, const QString& name) {
        ASSERT_TRUE(db().exec("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)", {code, name}));
    }
    void order(qint64 code, qint64 clientCode) {
        ASSERT_TRUE(db().exec("INSERT INTO OrdemServico (Codigo, CodCliente) VALUES (?, ?)",
                              {code, clientCode}));
    }
    // The columns come in a fixed order, and the tests read them by position: 3 is Valor, 5 is
    // Pago, 6 is DataPagto and 7 is CodOs. A missing code gives an empty list.
    QVariantList row(Table t, qint64 code) {
        const auto rows = db().rows(
            QStringLiteral("SELECT Codigo, Data, Descricao, Valor, Vencimento, Pago, DataPagto, "
                           "CodOs FROM %1 WHERE Codigo = ?")
                .arg(Accounts::tableName(t)),
            {code});
        return rows.empty() ? QVariantList() : rows.front();
    }
    // Gives null once the settling dialog has closed, so tests use it to check whether a save
    // closed the dialog.
    frmMoviContasPRBaixa* dialog() {
        return qobject_cast<frmMoviContasPRBaixa*>(
            Forms::find(QStringLiteral("frmMoviContasPRBaixa")));
    }
};

}  // namespace

// The three totals cover only the accounts inside the default period, so the one due in 40 days is
// left out. Receivables total 100,01 + 200,02 + 0,33 = 300,36. Of that, 200,02 is received (the
// paid one) and 100,34 is still to receive.
TEST_F(AccountsWindowTest, ListsCarryTheirOrdersAndExactTotals) {
    order(12345, 0);  // the order a double-click opens
    account(Table::Receber, QStringLiteral("CARNÊ Nº 0012-03"), 10001, today.addDays(2));
    account(Table::Receber, QStringLiteral("CARNÊ Nº 12345-02"), 20002, today.addDays(1), true);
    account(Table::Receber, QStringLiteral("PAG. PARCIAL O.S.: 0077"), 33, today.addDays(1));
    account(Table::Receber, QStringLiteral("ALUGUEL SALA"), 1, today.addDays(40));  // outside
    account(Table::Pagar, QStringLiteral("ALUGUEL 2024-03"), 150000, today);
    account(Table::Pagar, QStringLiteral("PAG. PARCIAL O.S.: 0077"), 10, today, true);
    auto* f = open();
    ListView* r = f->list(Table::Receber);
    // Three accounts plus the three total rows.
    ASSERT_EQ(r->count(), 6);
    // The first two columns are skipped; the rest are description, amount, due date, paid flag and
    // payment date.
    EXPECT_EQ(r->row(1).mid(2),
              QStringList({"CARNÊ Nº 12345-02", "200,02", PtBr::date(today.addDays(1)), "Sim",
                           PtBr::date(today)}));
    EXPECT_EQ(r->text(2, 2), "PAG. PARCIAL O.S.: 0077");
    EXPECT_EQ(r->text(3, 2), "CARNÊ Nº 0012-03");
    EXPECT_EQ(r->text(3, 5), "Não");
    // Each tag is the order number read from the description: "12345-02" gives 12345, "O.S.: 0077"
    // gives 77 and "0012-03" gives 12.
    EXPECT_EQ(r->tag(1).toLongLong(), 12345);
    EXPECT_EQ(r->tag(2).toLongLong(), 77);
    EXPECT_EQ(r->tag(3).toLongLong(), 12);
    EXPECT_EQ(r->row(4), QStringList({"", "", "Total de Contas:", "300,36", "", "", ""}));
    EXPECT_EQ(r->text(5, 2), "Total de Contas Recebidas:");
    EXPECT_EQ(r->text(5, 3), "200,02");
    EXPECT_EQ(r->text(6, 2), "Total de Contas à Receber:");
    EXPECT_EQ(r->text(6, 3), "100,34");

    ListView* p = f->list(Table::Pagar);
    // Two payables and three totals. Only the unpaid 1.500,00 counts as still to pay; the paid
    // 0,10 does not.
    ASSERT_EQ(p->count(), 5);
    EXPECT_FALSE(p->tag(1).isValid());  // a year and month are not an order
    EXPECT_EQ(p->text(4, 2), "Total de Contas Pagas:");
    EXPECT_EQ(p->text(5, 2), "Total de Contas à Pagar:");
    EXPECT_EQ(p->text(5, 3), "1.500,00");

    // A double-click opens the order of the tag; a total row does nothing.
    boxes.setLenient(true);
    r->setSelectedIndex(1);
    // The argument picks the list (0 for receivables, 1 for payables). The double-click puts the
    // row's tag into CodRegistro and switches the open mode.
    f->Lista_DblClick(0);
    EXPECT_EQ(CodRegistro, 12345);
    EXPECT_EQ(ModoAbertura, ModoVerOS);
    // Cleared so that the next check shows the total row set nothing.
    CodRegistro = 0;
    r->setSelectedIndex(4);
    f->Lista_DblClick(0);
    EXPECT_EQ(CodRegistro, 0);

    // An empty period: one placeholder row and no totals.
    ctl<QDateEdit>(f, "txtDataInicio")->setDate(today.addYears(-3));
    ctl<QDateEdit>(f, "txtDataFim")->setDate(today.addYears(-2));
    click(f, "btnPreenche");
    // Refilling with no accounts in the period leaves one placeholder row with code "0000" in
    // place of the data and totals.
    ASSERT_EQ(r->count(), 1);
    EXPECT_EQ(r->row(1), QStringList({"0000", "", "Registro Não Localizado", " ", "", "", ""}));
    EXPECT_EQ(p->count(), 5);  // the other list keeps its rows
}

// The typed text is matched as written. A quote does not break the query, and "%" and "_" are not
// wildcards: "10%" does not match "100 OFF", and "a_1" does not match "BOMBAX1". The case "peca"
// matches both "PEÇA" and "PECA", so case and the cedilla are ignored.
TEST_F(AccountsWindowTest, TheFilterMatchesWhatIsTypedEvenQuotesAndWildcards) {
    account(Table::Receber, QStringLiteral("PEÇA D'ÁGUA 10% OFF"), 100, today);
    account(Table::Receber, QStringLiteral("PECA DAGUA 100 OFF"), 200, today);
    account(Table::Receber, QStringLiteral("BOMBA_1"), 300, today);
    account(Table::Receber, QStringLiteral("BOMBAX1"), 400, today);
    auto* f = open();
    ctl<QCheckBox>(f, "chkFiltrar")->setChecked(true);
    ListView* r = f->list(Table::Receber);
    const std::vector<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("d'água"), {"PEÇA D'ÁGUA 10% OFF"}},
        {QStringLiteral("10%"), {"PEÇA D'ÁGUA 10% OFF"}},
        {QStringLiteral("a_1"), {"BOMBA_1"}},
        {QStringLiteral("peca"), {"PEÇA D'ÁGUA 10% OFF", "PECA DAGUA 100 OFF"}},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // Each fill asks for the criterion in an input box, answered here with the case's text.
        boxes.answerInput(typed);
        click(f, "btnPreenche");
        EXPECT_EQ(boxes.last().text, "Digite seu critério de pesquisa");
        QStringList got;
        // The last three rows are totals, so they are left out of the descriptions compared.
        for (int i = 1; i <= r->count() - 3; ++i) got << r->text(i, 2);
        EXPECT_EQ(got, expected);
    }
    // An empty answer lists every account.
    boxes.answerInput(QString());
    click(f, "btnPreenche");
    // Four accounts and three totals. The amount total is 1,00 + 2,00 + 3,00 + 4,00 = 10,00.
    EXPECT_EQ(r->count(), 4 + 3);
    EXPECT_EQ(r->text(5, 3), "10,00");
}

TEST_F(AccountsWindowTest, InsertAlterAndDeleteActOnTheirOwnTable) {
    auto* f = open();
    showTab(f, Table::Pagar);
    // Only the due date must not be in the past; an account date a year back is taken.
    type(f, "txtData", PtBr::date(today.addYears(-1)));  // an old account date is fine
    ctl<QComboBox>(f, "txtDescricao")->setEditText(QStringLiteral("LUZ"));
    type(f, "txtValor", QStringLiteral("123,45"));
    type(f, "txtVencimento", PtBr::date(today));
    click(f, "btnIncluir");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(count("ContasPagar"), 1);
    EXPECT_EQ(count("ContasReceber"), 0);
    ListView* p = f->list(Table::Pagar);
    // One new payable plus three totals. The insert refills only the list of the tab on show.
    ASSERT_EQ(p->count(), 4);
    EXPECT_EQ(f->list(Table::Receber)->count(), 1);  // not filled again

    // Refusals: the message, the field, nothing written.
    struct Case {
        QString data, descricao, valor, vencimento, message;
    };
    const QString now = PtBr::date(today);
    // The cases in order are: 30 February is no date, an empty description, a description one
    // character over the 100 limit, an amount with a letter O for a zero, an empty due date, and a
    // due date of yesterday.
    const std::vector<Case> cases = {
        {"30/02/2026", "X", "1", now, "Data Inválida"},
        {now, "", "1", now, "Descrição Inválida"},
        {now, QString(101, 'X'), "1", now,
         "O Campo ultrapassou o limite máximo de caracteres (100)"},
        {now, "X", "1O", now, "Valor Inválido"},
        {now, "X", "1", "", "Data de Vencimento Inválida"},
        {now, "X", "1", PtBr::date(today.addDays(-1)), "Data de Vencimento Já Passou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ctl<QLineEdit>(f, "txtData")->setText(c.data);
        ctl<QComboBox>(f, "txtDescricao")->setEditText(c.descricao);
        ctl<QLineEdit>(f, "txtValor")->setText(c.valor);
        ctl<QLineEdit>(f, "txtVencimento")->setText(c.vencimento);
        // One OK is queued for each refusal's message box, and the handler is called directly so
        // each case shows exactly one box.
        boxes.answer(MsgResult::OK);
        f->btnIncluir_Click();
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(count("ContasPagar"), 1);
    }

    // The alteration keeps the paid flag, payment date and order link.
    const qint64 code = p->text(1).toLongLong();
    // Set behind the window, so the alteration is checked to keep fields the form itself never
    // edits.
    db().exec("UPDATE ContasPagar SET Pago = 1, DataPagto = ?, CodOs = 9 WHERE Codigo = ?",
              {PtBr::toDbDate(today), code});
    click(f, "btnPreenche");
    p->setSelectedIndex(1);
    // The first click loads the selected row into the fields and locks the tabs; the second click
    // saves the edited fields.
    click(f, "btnAlterar");
    EXPECT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "123,45");
    EXPECT_FALSE(ctl<QTabWidget>(f, "tabContas")->isEnabled());
    type(f, "txtValor", QStringLiteral("200"));
    ctl<QLineEdit>(f, "txtVencimento")->setText(PtBr::date(today.addDays(3)));
    click(f, "btnAlterar");
    const QVariantList r = row(Table::Pagar, code);
    // Columns 3, 5, 6 and 7 are Valor, Pago, DataPagto and CodOs: the amount takes the new value
    // and the other three are kept.
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 200.0);
    EXPECT_EQ(r[5].toInt(), 1);
    EXPECT_FALSE(r[6].isNull());
    EXPECT_EQ(r[7].toLongLong(), 9);
    EXPECT_FALSE(f->isAltering());

    // Deletion: the row selected in the list on show; a row clicked in the
    // other list is never deleted from behind its tab.
    p->setSelectedIndex(1);
    // A click on row 1 of the payables list (list 1) while the receivables tab is switched to
    // next.
    f->Lista_ItemClick(1, 1);
    showTab(f, Table::Receber);
    const int asked = boxes.count();
    // With the receivables tab on show, the delete acts on its list, which has only the
    // placeholder. Nothing is asked and the payable clicked in the other list stays.
    click(f, "btnExcluir");  // the receivables list holds only "Registro Não Localizado"
    EXPECT_EQ(boxes.count(), asked);
    EXPECT_EQ(count("ContasPagar"), 1);
    showTab(f, Table::Pagar);
    boxes.answer(MsgResult::Yes);
    click(f, "btnExcluir");
    EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
    EXPECT_EQ(count("ContasPagar"), 0);
}

TEST_F(AccountsWindowTest, PayingAPayablePostsOneExitAndReopeningPostsNothing) {
    const qint64 code = account(Table::Pagar, QStringLiteral("FORNECEDOR ALFA"), 10000, today);
    auto* f = open();
    showTab(f, Table::Pagar);
    // The two input boxes are the payment date, which defaults to today, and the amount, which
    // defaults to the whole 100,00. They are answered with two days ago and 80.
    boxes.answerInput(PtBr::date(today.addDays(-2))).answerInput(QStringLiteral("80"));
    pressKey(f, Table::Pagar, code, Qt::Key_P);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].defaultText, PtBr::date(today));
    EXPECT_EQ(boxes.boxes()[1].defaultText, "100,00");
    QVariantList r = row(Table::Pagar, code);
    // The account keeps the amount actually paid, 80, and the answered date.
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 80.0);
    EXPECT_EQ(r[5].toInt(), 1);
    EXPECT_EQ(PtBr::fromDb(r[6])->date(), today.addDays(-2));
    const auto cash = db().rows("SELECT Data, Descricao, Entrada, Saida, Saldo FROM Caixa");
    ASSERT_EQ(cash.size(), 1u);
    // The cash exit is dated the day it is posted, not the payment date answered. Its balance is
    // -80 because it is the first row of an empty book.
    EXPECT_EQ(PtBr::fromDb(cash[0][0])->date(), today);  // dated today
    EXPECT_EQ(cash[0][1].toString(), "FORNECEDOR ALFA");
    EXPECT_TRUE(cash[0][2].isNull());
    EXPECT_DOUBLE_EQ(cash[0][3].toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(cash[0][4].toDouble(), -80.0);
    EXPECT_EQ(f->list(Table::Pagar)->text(1, 5), "Sim");

    // A clerk cannot reopen it; the administrator can, and the cash book
    // keeps its one exit.
    CodOperador = 2;
    pressKey(f, Table::Pagar, code, Qt::Key_P);
    EXPECT_EQ(row(Table::Pagar, code)[5].toInt(), 1);
    CodOperador = 1;
    boxes.clear();
    // The first box asks to reopen (Yes) and the second offers the reversing entry (No).
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressKey(f, Table::Pagar, code, Qt::Key_P);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Esta conta foi paga em " + PtBr::date(today.addDays(-2)) + ". Reabrir a conta?");
    // Its exit stands, so the reversing entry is offered; answered No.
    EXPECT_EQ(boxes.boxes()[1].text, "Este pagamento foi lançado no Livro Caixa em " +
                                         PtBr::date(today) + " (R$ 80,00). Lançar o estorno?");
    r = row(Table::Pagar, code);
    EXPECT_EQ(r[5].toInt(), 0);
    EXPECT_TRUE(r[6].isNull());
    // Reopening clears the flag and the date but leaves the amount at the 80 paid, not the
    // original 100.
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 80.0);
    EXPECT_EQ(count("Caixa"), 1);

    // Cancel or a text that is no date changes nothing.
    boxes.answerInput(QString());
    pressKey(f, Table::Pagar, code, Qt::Key_P);
    boxes.answerInput(QStringLiteral("31/02/2026"));
    pressKey(f, Table::Pagar, code, Qt::Key_P);
    boxes.answerInput(PtBr::date(today)).answerInput(QStringLiteral("abc"));
    pressKey(f, Table::Pagar, code, Qt::Key_P);
    EXPECT_EQ(row(Table::Pagar, code)[5].toInt(), 0);
    EXPECT_EQ(count("Caixa"), 1);
}

TEST_F(AccountsWindowTest, ThePartialSettlementOfTheWorkedExample) {
    client(42, QStringLiteral("JOSÉ DA SILVA"));
    order(123, 42);
    // The bank starts at 500,00, so the partial payment's balance below is 600,00. The client's
    // account gets its own debit of 300,00 for the order, which is not linked to the receivable.
    post(Books::Book::Banco1, QDate(2024, 1, 2), 50000);
    post(Books::Book::ContaFiado, QDate(2024, 1, 2), 30000, Books::Direction::In,
         QStringLiteral("ORDEM SERVIÇO Nº 0123"), 42);
    const qint64 code = account(Table::Receber, QStringLiteral("CARNÊ Nº 0123-01"), 30000, today);
    auto* f = open();
    pressKey(f, Table::Receber, code, Qt::Key_P);
    frmMoviContasPRBaixa* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->receivable(), code);
    EXPECT_EQ(ctl<QLabel>(d, "lblDescricao")->text(), "CARNÊ Nº 0123-01");
    EXPECT_EQ(ctl<QLabel>(d, "lblValor")->text(), "300,00");
    // The order number comes from the description, and through that order the client code and
    // name.
    EXPECT_EQ(ctl<QLabel>(d, "lblCodOS")->text(), "0123");
    EXPECT_EQ(ctl<QLabel>(d, "lblCodCliente")->text(), "0042");
    EXPECT_EQ(ctl<QLabel>(d, "lblNome")->text(), "JOSÉ DA SILVA");
    EXPECT_TRUE(ctl<QCheckBox>(d, "chkCaixa")->isChecked());
    // A booklet never went through the client's account: the operator ticks
    // it here.
    EXPECT_FALSE(ctl<QCheckBox>(d, "chkCliente")->isChecked());
    ctl<QCheckBox>(d, "chkCliente")->setChecked(true);

    // The second tab settles in part: a payment date, the amount paid and a new due date for the
    // remainder.
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    type(d, "txtDataPagto", QStringLiteral("05/03/2024"));
    type(d, "txtValor", QStringLiteral("100"));
    d->txtValor_LostFocus();
    // 300,00 less the 100 paid leaves 200,00, shown once the amount field is left.
    EXPECT_EQ(ctl<QLabel>(d, "lblSaldo")->text(), "200,00");
    type(d, "txtNovaData", QStringLiteral("05/04/2024"));
    ctl<QRadioButton>(d, "optBanco1")->setChecked(true);

    // The receipt of the partial payment, before saving.
    click(d, "btnOSPrint");
    const QStringList receipt = trimmed(printer.pageLines(1));
    const int nome = receipt.indexOf(QStringLiteral("Nome..........: JOSÉ DA SILVA"));
    ASSERT_GT(nome, 0) << receipt.join('\n').toStdString();
    EXPECT_EQ(receipt.mid(nome, 4),
              QStringList({QStringLiteral("Nome..........: JOSÉ DA SILVA"),
                           "Valor Extenso.: CEM REAIS", "Valor Original: 300,00",
                           QStringLiteral("Referente.....: CARNÊ Nº 0123-01")}));
    EXPECT_EQ(receipt[nome + 4],
              "Data..........: 05/03/2024      NOVA DATA PAGAMENTO....: 05/04/2024");
    // The amount took the money format when the field was left.
    EXPECT_EQ(printer.pageTexts(1)[0].text, "  RECIBO R$ 100,00");
    EXPECT_EQ(printer.pageTexts(1)[1].text, "    PAGAMENTO PARCIAL");
    // Only the bank's first entry exists, so printing the receipt has posted nothing.
    EXPECT_EQ(count("Banco1"), 1);  // printing writes nothing

    click(d, "btnSalvar");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(dialog(), nullptr);  // closed after saving

    const QVariantList settled = row(Table::Receber, code);
    // The settled receivable is cut to the 100 paid and marked paid on the payment date.
    EXPECT_DOUBLE_EQ(settled[3].toDouble(), 100.0);
    EXPECT_EQ(settled[5].toInt(), 1);
    EXPECT_EQ(PtBr::fromDb(settled[6])->date(), QDate(2024, 3, 5));
    const auto remainder = db().rows(
        "SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto, CodOs FROM ContasReceber "
        "WHERE Codigo <> ?",
        {code});
    ASSERT_EQ(remainder.size(), 1u);
    // The remainder is a new receivable: dated the payment day, described by its order, worth the
    // 200,00 left, due on the new date, unpaid, and linked to order 123.
    EXPECT_EQ(PtBr::fromDb(remainder[0][0])->date(), QDate(2024, 3, 5));
    EXPECT_EQ(remainder[0][1].toString(), "PAG. PARCIAL O.S.: 0123");
    EXPECT_DOUBLE_EQ(remainder[0][2].toDouble(), 200.0);
    EXPECT_EQ(PtBr::fromDb(remainder[0][3])->date(), QDate(2024, 4, 5));
    EXPECT_EQ(remainder[0][4].toInt(), 0);
    EXPECT_TRUE(remainder[0][5].isNull());
    EXPECT_EQ(remainder[0][6].toLongLong(), 123);

    const auto bank = db().rows(
        "SELECT Data, Descricao, Entrada, Saida, Saldo, CodOs FROM Banco1 "
        "ORDER BY Codigo");
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(PtBr::fromDb(bank[1][0])->date(), QDate(2024, 3, 5));
    // The book entry puts "P.P. " before the description, and its balance is 500 + 100 = 600.
    EXPECT_EQ(bank[1][1].toString(), "P.P. CARNÊ Nº 0123-01");
    EXPECT_DOUBLE_EQ(bank[1][2].toDouble(), 100.0);
    EXPECT_TRUE(bank[1][3].isNull());
    EXPECT_DOUBLE_EQ(bank[1][4].toDouble(), 600.0);
    EXPECT_EQ(bank[1][5].toLongLong(), 123);
    EXPECT_EQ(count("Caixa"), 0);
    const auto acct = db().rows(
        "SELECT Descricao, Entrada, Saida, Saldo FROM ContaFiado WHERE CodCliente = 42 "
        "ORDER BY Codigo");
    // The booklet's debt was never on the client's account: even ticked, the
    // account is not credited for it (its balance would fall below what the
    // client owes there).
    ASSERT_EQ(acct.size(), 1u);
    EXPECT_EQ(acct[0][0].toString(), "ORDEM SERVIÇO Nº 0123");

    // The list shows the settled receivable and its remainder.
    ListView* r = f->list(Table::Receber);
    EXPECT_EQ(r->text(rowOf(r, code), 5), "Sim");
}

TEST_F(AccountsWindowTest, AFullSettlementAndTheRefusedOnes) {
    client(7, QStringLiteral("ANA"));
    order(12345, 7);
    const qint64 code = account(Table::Receber, QStringLiteral("CARNÊ Nº 12345-02"), 12345, today);
    auto* f = open();
    pressKey(f, Table::Receber, code, Qt::Key_P);
    frmMoviContasPRBaixa* d = dialog();
    ASSERT_NE(d, nullptr);
    // The order number is shown with at least four digits, so 123 appears as "0123" above and
    // 12345 shows whole.
    EXPECT_EQ(ctl<QLabel>(d, "lblCodOS")->text(), "12345");

    // Bad input: the message, the field, nothing written.
    struct Case {
        int tab;
        QString date, value, newDue, message, field;
    };
    // Tab 0 is the full payment, whose date field is txtVencimento; tab 1 is the partial one. The
    // amounts refused are empty, zero, and 123,46, one cent above the 123,45 owed. The last field
    // named in each case is the one expected to take the focus with all its text selected.
    const std::vector<Case> cases = {
        {0, "", "", "", "Data de Pagamento Inválida", "txtVencimento"},
        {0, "31/04/2026", "", "", "Data de Pagamento Inválida", "txtVencimento"},
        {1, "01/03/2026", "", "01/04/2026", "Valor Pagamento Inválido", "txtValor"},
        {1, "01/03/2026", "0", "01/04/2026", "Valor Pagamento Inválido", "txtValor"},
        {1, "01/03/2026", "123,46", "01/04/2026", "Valor Pagamento Inválido", "txtValor"},
        {1, "01/03/2026", "10", "", "Novo Vencimento Inválido", "txtNovaData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(c.tab);
        ctl<QLineEdit>(d, c.tab == 0 ? "txtVencimento" : "txtDataPagto")->setText(c.date);
        ctl<QLineEdit>(d, "txtValor")->setText(c.value);
        ctl<QLineEdit>(d, "txtNovaData")->setText(c.newDue);
        boxes.answer(MsgResult::OK);
        d->btnSalvar_Click();
        EXPECT_EQ(boxes.last().text, c.message);
        auto* field = ctl<QLineEdit>(d, c.field.toLatin1().constData());
        // The refused field has its whole text selected, ready to be typed over.
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(count("ContasReceber"), 1);
        EXPECT_EQ(count("Caixa"), 0);
    }

    // Full payment into the cash book; the client's account, ticked by the
    // operator, never held the booklet's debt and is not credited.
    ctl<QCheckBox>(d, "chkCliente")->setChecked(true);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(0);
    ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(today));
    click(d, "btnSalvar");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(row(Table::Receber, code)[5].toInt(), 1);
    EXPECT_DOUBLE_EQ(row(Table::Receber, code)[3].toDouble(), 123.45);
    const auto cash = db().rows("SELECT Descricao, Entrada, CodOs FROM Caixa");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0][0].toString(), "CARNÊ Nº 12345-02");
    EXPECT_DOUBLE_EQ(cash[0][1].toDouble(), 123.45);
    EXPECT_EQ(cash[0][2].toLongLong(), 12345);
    // No row on client 7's account: the box was ticked, but the receivable's debt never reached
    // that account.
    EXPECT_TRUE(chain(Books::Book::ContaFiado, 7).empty());

    // A dialog aimed at a receivable paid or deleted meanwhile writes nothing.
    const qint64 other = account(Table::Receber, QStringLiteral("SERVIÇO AVULSO"), 5000, today);
    click(f, "btnPreenche");
    pressKey(f, Table::Receber, other, Qt::Key_P);
    d = dialog();
    ASSERT_NE(d, nullptr);
    // This description names no order, so no client is shown.
    EXPECT_EQ(ctl<QLabel>(d, "lblCodCliente")->text(), "");
    // Marked paid behind the open dialog; the save reads the row again and refuses.
    db().exec("UPDATE ContasReceber SET Pago = 1 WHERE Codigo = ?", {other});
    ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(today));
    boxes.answer(MsgResult::OK);
    click(d, "btnSalvar");
    EXPECT_TRUE(boxes.last().text.contains(Accounts::kContaJaPaga));
    db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {other});
    boxes.answer(MsgResult::OK);
    click(d, "btnSalvar");
    EXPECT_TRUE(boxes.last().text.contains("Registro Não Localizado"));
    EXPECT_EQ(count("Caixa"), 1);
    EXPECT_EQ(count("ContaFiado"), 0);
    // After both refusals the dialog stays open, and the cash book holds only the first
    // settlement.
    EXPECT_NE(dialog(), nullptr);
}

// The amount paid in part takes the money format when the operator leaves
// it, as the other amount fields do, and the balance left follows it.
TEST_F(AccountsWindowTest, TheAmountPaidInPartTakesTheMoneyFormatOnLeavingIt) {
    const qint64 code = account(Table::Receber, QStringLiteral("CARNÊ Nº 0003-03"), 41340, today);
    auto* f = open();
    pressKey(f, Table::Receber, code, Qt::Key_P);
    frmMoviContasPRBaixa* d = dialog();
    ASSERT_NE(d, nullptr);
    // The dialog must be the active window for focus to move when Enter leaves the field, which is
    // what this test relies on.
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    auto* valor = ctl<QLineEdit>(d, "txtValor");
    // The receivable is 413,40, so the balance left is 413,40 less the formatted amount. 1.234,00
    // is more than is owed and gives a negative -820,60.
    const struct {
        const char* typed;
        const char* shown;
        const char* left;
    } cases[] = {{"200", "200,00", "213,40"}, {"12,5", "12,50", "400,90"},
                 {"1234", "1.234,00", "-820,60"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(valor, QString::fromLatin1(c.typed));  // Enter moves on
        EXPECT_FALSE(valor->hasFocus());
        EXPECT_EQ(valor->text(), c.shown);
        EXPECT_EQ(ctl<QLabel>(d, "lblSaldo")->text(), c.left);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AccountsWindowTest, KeysActOnTheListThatGotThemAndAShowsClientNames) {
    client(5, QStringLiteral("BETO"));
    order(31, 5);
    const qint64 cheque =
        account(Table::Receber, QStringLiteral("CHEQUE CÓD 0009/0031-00"), 100, today);
    const qint64 pending =
        account(Table::Receber, QStringLiteral("O.S. PENDENTE: XX - Nº 0031-01"), 100, today);
    const qint64 payable = account(Table::Pagar, QStringLiteral("AGUA"), 100, today);
    auto* f = open();
    // "A" replaces the descriptions of rows whose order has a client with that client's name. The
    // change is only in the list: the stored description is checked below to be unchanged.
    pressKey(f, Table::Receber, cheque, Qt::Key_A);
    ListView* r = f->list(Table::Receber);
    EXPECT_EQ(r->text(rowOf(r, cheque), 2), "CHEQUE CLIENTE: BETO");
    EXPECT_EQ(r->text(rowOf(r, pending), 2), "O.S. PENDENTE: BETO");
    EXPECT_EQ(
        db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {cheque}).toString(),
        "CHEQUE CÓD 0009/0031-00");

    // "P" in the payables list while the receivables tab is on show pays
    // the payable, not a receivable with the same row.
    f->list(Table::Pagar)->setSelectedIndex(rowOf(f->list(Table::Pagar), payable));
    boxes.answerInput(PtBr::date(today)).answerInput(QStringLiteral("1,00"));
    // List 1 is the payables list. The key acts on that list's selection whatever tab is on show.
    // Paying a payable uses the input boxes and opens no dialog.
    f->Lista_KeyDown(1, Qt::Key_P);
    EXPECT_EQ(row(Table::Pagar, payable)[5].toInt(), 1);
    EXPECT_EQ(row(Table::Receber, cheque)[5].toInt(), 0);
    EXPECT_EQ(dialog(), nullptr);
    // A total row does nothing.
    r->setSelectedIndex(r->count());
    f->Lista_KeyDown(0, Qt::Key_P);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(AccountsWindowTest, ComposedTextsAreCutToTheirColumn) {
    // A receivable whose text fills its column: "P.P. " and "PAGAMENTO: " in
    // front must not make the book and account rows overflow (or fail).
    client(3, QStringLiteral("CIA"));
    // 6 characters of "CARNÊ " plus 94 X make exactly the column's 100.
    const QString longText = QStringLiteral("CARNÊ ") + QString(94, QLatin1Char('X'));
    ASSERT_EQ(longText.size(), 100);
    const qint64 code = account(Table::Receber, longText, 5000, today);
    // The receivable's debt is on the client's account (one payment), so the
    // settlement credits the account too.
    const qint64 payment = Payments::create(db(), 0, today, Payments::Kind::Receivable);
    ASSERT_TRUE(Payments::link(db(), Payments::Side::Receivable, code, payment));
    ASSERT_TRUE(Payments::post(db(), payment,
                               posting(Books::Book::ContaFiado, today, 5000, Books::Direction::In,
                                       QStringLiteral("DÉBITO"), 3))
                    .ok);
    // Settled directly through Accounts::Settle, without the dialog: 10,00 paid out of 50,00, with
    // the rest due in 30 days. The entry is then read from Caixa.
    Accounts::Settlement s;
    s.receivable = code;
    s.partial = true;
    s.paymentDate = today;
    s.paidCents = 1000;
    s.newDue = today.addDays(30);
    const Accounts::SettleOutcome done = Accounts::Settle(db(), s);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    const QString book = db().scalar("SELECT Descricao FROM Caixa").toString();
    // "P.P. " plus the 100 characters would be 105, so the book entry is cut back to 100.
    EXPECT_EQ(book, (QStringLiteral("P.P. ") + longText).left(100));
    const QString acct =
        db().scalar("SELECT Descricao FROM ContaFiado WHERE Saida IS NOT NULL").toString();
    EXPECT_EQ(acct, (QStringLiteral("PAGAMENTO: ") + longText).left(100));
    // The remainder of a receivable without an order keeps no order.
    const auto rem = db().rows("SELECT Descricao, Valor, CodOs FROM ContasReceber WHERE Codigo = ?",
                               {done.remainderCode});
    ASSERT_EQ(rem.size(), 1u);
    // 50,00 less the 10,00 paid leaves 40. The description names no order, so the remainder's
    // CodOs stays null.
    EXPECT_DOUBLE_EQ(rem[0][1].toDouble(), 40.0);
    EXPECT_TRUE(rem[0][2].isNull());
}

TEST_F(AccountsWindowTest, AReceivableIsReopenedByTheAdministratorOnlyAndNothingIsPostedAgain) {
    const qint64 code =
        account(Table::Receber, QStringLiteral("SERVIÇO DE FUNILARIA"), 25000, today);
    auto* f = open();
    pressKey(f, Table::Receber, code, Qt::Key_P);
    frmMoviContasPRBaixa* d = dialog();
    ASSERT_NE(d, nullptr);
    type(d, "txtVencimento", PtBr::date(today));
    click(d, "btnOSPrint");  // the full-payment receipt
    const QStringList receipt = trimmed(printer.pageLines(1));
    // The receivable has no client, so the name line is empty and the amount in words follows it
    // directly.
    const int nome = receipt.indexOf("Nome..........:");
    ASSERT_GT(nome, 0) << receipt.join('\n').toStdString();
    EXPECT_EQ(receipt.mid(nome, 4),
              QStringList({"Nome..........:", "Valor Extenso.: DUZENTOS E CINQUENTA REAIS",
                           QStringLiteral("Referente.....: SERVIÇO DE FUNILARIA"),
                           "Data..........: " + PtBr::date(today)}));
    EXPECT_EQ(printer.pageTexts(1)[0].text, "  RECIBO R$ 250,00");
    click(d, "btnSalvar");
    ASSERT_EQ(row(Table::Receber, code)[5].toInt(), 1);
    ASSERT_EQ(count("Caixa"), 1);

    // Operator 2, a clerk, pressing the key on a paid receivable gets neither the reopening
    // question nor the dialog.
    CodOperador = 2;  // a clerk: nothing happens, nothing is said
    pressKey(f, Table::Receber, code, Qt::Key_P);
    EXPECT_EQ(row(Table::Receber, code)[5].toInt(), 1);
    EXPECT_EQ(dialog(), nullptr);
    CodOperador = 1;
    // Yes to reopening, No to the reversing entry.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressKey(f, Table::Receber, code, Qt::Key_P);
    const QVariantList r = row(Table::Receber, code);
    EXPECT_EQ(r[5].toInt(), 0);
    EXPECT_TRUE(r[6].isNull());
    EXPECT_EQ(dialog(), nullptr);  // reopening does not open the settling
    EXPECT_EQ(count("Caixa"), 1);  // and, answered No, takes nothing back
    EXPECT_EQ(f->list(Table::Receber)->text(rowOf(f->list(Table::Receber), code), 5), "Não");
    // The question before reopening, then the offer of the reversing entry.
    EXPECT_EQ(boxes.texts(),
              QStringList({"Esta conta foi paga em " + PtBr::date(today) + ". Reabrir a conta?",
                           "Este pagamento foi lançado no Livro Caixa em " + PtBr::date(today) +
                               " (R$ 250,00). Lançar o estorno?"}));
}

TEST_F(AccountsWindowTest, KeysOfTheFields) {
    auto* f = open();
    // F1 in the due date: one calendar month after today.
    auto* due = ctl<QLineEdit>(f, "txtVencimento");
    due->setFocus();
    QTest::keyClick(due, Qt::Key_F1);
    // F1 fills the due date with one calendar month after today, as PtBr::addMonths counts it.
    EXPECT_EQ(due->text(), PtBr::date(PtBr::addMonths(today, 1)));
    // Letters never reach the amount; Enter on the focused fill button fills.
    auto* valor = ctl<QLineEdit>(f, "txtValor");
    valor->clear();
    valor->setFocus();
    // The letter is filtered out as it is typed, and the digits and comma stay.
    QTest::keyClicks(valor, "12a,5");
    EXPECT_EQ(valor->text(), "12,5");
    account(Table::Receber, QStringLiteral("NOVA"), 100, today);
    // An account added after the window opened is not listed until the next fill.
    EXPECT_EQ(f->list(Table::Receber)->count(), 1);  // "Registro Não Localizado"
    auto* fill = ctl<QPushButton>(f, "btnPreenche");
    fill->setFocus();
    QTest::keyClick(fill, Qt::Key_Return);
    // Enter on the focused fill button fills the list: one account plus three totals.
    EXPECT_EQ(f->list(Table::Receber)->count(), 4);
}

TEST_F(AccountsWindowTest, TheSettingThatAlwaysPostsGreysBothBoxes) {
    // With this setting on, every settlement posts to a book and to the client's account, so the
    // dialog ticks both boxes and locks them.
    ASSERT_TRUE(WriteIni("Config", "LancarRegAutCRLivroCaixa", "S"));
    const qint64 code = account(Table::Receber, QStringLiteral("AVULSA"), 100, today);
    auto* f = open();
    pressKey(f, Table::Receber, code, Qt::Key_P);
    frmMoviContasPRBaixa* d = dialog();
    ASSERT_NE(d, nullptr);
    for (const char* box : {"chkCaixa", "chkCliente"}) {
        EXPECT_TRUE(ctl<QCheckBox>(d, box)->isChecked()) << box;
        EXPECT_FALSE(ctl<QCheckBox>(d, box)->isEnabled()) << box;
    }
    // The book can still be chosen.
    EXPECT_TRUE(ctl<QRadioButton>(d, "optBanco2")->isEnabled());
}

TEST_F(AccountsWindowTest, TheRememberedDescriptions) {
    auto* f = open();
    auto* box = ctl<QComboBox>(f, "txtDescricao");
    box->setEditText(QStringLiteral("ALUGUEL D'ÁGUA"));
    // The add button stores the typed text in the combo and in the Combos table. The remove button
    // deletes the row matching the typed text.
    click(f, "btnDescricaoAdd");
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(db().scalar("SELECT Texto FROM Combos WHERE Codigo = 4").toString(),
              QStringLiteral("ALUGUEL D'ÁGUA"));
    box->setEditText(QStringLiteral("ALUGUEL D'ÁGUA"));
    click(f, "btnDescricaoRemove");
    EXPECT_EQ(count("Combos"), 0);
}

TEST_F(AccountsWindowTest, AFailureHalfWayWritesNothingAndSaysSo) {
    client(42, QStringLiteral("JOSÉ"));
    order(123, 42);
    const qint64 code = account(Table::Receber, QStringLiteral("CARNÊ Nº 0123-01"), 30000, today);
    const qint64 payable = account(Table::Pagar, QStringLiteral("LUZ"), 5000, today);
    // The last write of each action fails (a booklet's settlement writes no
    // client-account row: its book entry is the last).
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER falha_conta BEFORE INSERT ON ContaFiado "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER falha_banco BEFORE INSERT ON Banco1 "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER falha_caixa BEFORE INSERT ON Caixa "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    auto* f = open();
    pressKey(f, Table::Receber, code, Qt::Key_P);
    frmMoviContasPRBaixa* d = dialog();
    ASSERT_NE(d, nullptr);
    ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
    type(d, "txtDataPagto", PtBr::date(today));
    type(d, "txtValor", "100");
    type(d, "txtNovaData", PtBr::date(today.addMonths(1)));
    ctl<QRadioButton>(d, "optBanco1")->setChecked(true);
    ctl<QCheckBox>(d, "chkCliente")->setChecked(true);
    boxes.answer(MsgResult::OK);
    click(d, "btnSalvar");
    // The partial settlement into Banco1 fails at the bank entry. The receivable keeps its 300,00
    // and unpaid flag, no remainder is written, and the dialog stays open so the operator can
    // retry.
    EXPECT_TRUE(boxes.last().text.startsWith("A baixa não foi gravada"))
        << boxes.last().text.toStdString();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(row(Table::Receber, code)[5].toInt(), 0);
    EXPECT_DOUBLE_EQ(row(Table::Receber, code)[3].toDouble(), 300.0);
    EXPECT_EQ(count("ContasReceber"), 1);
    EXPECT_EQ(count("Banco1"), 0);

    showTab(f, Table::Pagar);
    // The payable's date and amount are answered, then OK for the failure message, since the cash
    // exit cannot be inserted.
    boxes.answerInput(PtBr::date(today)).answerInput("50").answer(MsgResult::OK);
    pressKey(f, Table::Pagar, payable, Qt::Key_P);
    EXPECT_TRUE(boxes.last().text.startsWith("O pagamento não foi gravado"));
    EXPECT_EQ(row(Table::Pagar, payable)[5].toInt(), 0);
    EXPECT_EQ(count("Caixa"), 0);
}

// A list longer than its view: after every fill the selected first row is in
// view, not the totals at the list's end, so the row a key acts on is the row
// the operator sees.
TEST_F(AccountsWindowTest, AFillShowsTheSelectedRowOfALongList) {
    // Sixty receivables of 10,00 plus their index in cents, due over the next ten days, so the
    // list gets 60 rows and three totals.
    for (int i = 0; i < 60; ++i)
        account(Table::Receber, QStringLiteral("CONTA %1").arg(i, 2, 10, QLatin1Char('0')),
                1000 + i, today.addDays(i % 10));
    auto* f = open();
    // The resize and processEvents let the layout settle before rects in the view are measured.
    f->resize(900, 500);
    QCoreApplication::processEvents();
    ListView* l = f->list(Table::Receber);
    ASSERT_EQ(l->count(), 63);
    // The selected index counts from 1 and model rows from 0, hence i - 1. The check passes only
    // when row 1 is selected and drawn inside the viewport.
    const auto selectedInView = [l] {
        const int i = l->selectedIndex();
        const QRect r = l->visualRect(l->model()->index(i - 1, 0));
        return i == 1 && l->viewport()->rect().contains(r);
    };
    // The list does not fit its view.
    ASSERT_FALSE(l->viewport()->rect().contains(l->visualRect(l->model()->index(62, 0))));
    EXPECT_TRUE(selectedInView());
    // Scrolled to its end by the operator, then "Preencher".
    l->scrollToBottom();
    QCoreApplication::processEvents();
    click(f, "btnPreenche");
    QCoreApplication::processEvents();
    EXPECT_TRUE(selectedInView());
    // The code label follows the selected first row after the fill.
    EXPECT_EQ(ctl<QLabel>(f, "lblCodigo")->text(), l->text(1));
}
