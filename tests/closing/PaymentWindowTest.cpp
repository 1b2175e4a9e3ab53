// The closing-and-payment window driven as the operator drives it: the order
// query window opened to close an order hands the order over, the operator
// fills a tab and presses its closing button; the rows in the data file, the
// order's state and the windows afterwards.
#include "closing/PaymentWindowFixture.h"

namespace {

// ---- hand-over and header ----------------------------------------------------------------

TEST_F(PaymentWindow, TheOrderQueryWindowFillsTheHeaderAndShowsTheWindow) {
    // handOver returns null when the payment window did not appear, and the ASSERT stops the test
    // there.
    ASSERT_TRUE(handOver(os));
    EXPECT_EQ(pagto_->windowTitle(), "OFICINA TESTE - [Forma de Pagamento de O.S.]");
    EXPECT_EQ(text("lblCodigo"), PtBr::code(os));
    // Total and amount to pay agree until a discount is typed; lblValor is the one that follows
    // the discount.
    EXPECT_EQ(text("lblTotal"), "185,00");
    EXPECT_EQ(text("lblValor"), "185,00");
    EXPECT_EQ(text("lblNome"), "TRANSPORTES ALFA");
    // The order's client code is kept in the name label's Tag property, not in its text.
    EXPECT_EQ(label("lblNome")->property("Tag").toString(), QString::number(silva));
    EXPECT_EQ(text("lblPlacas"), "ABC1234");
    EXPECT_EQ(edit("txtValor_0")->text(), "185,00");
    // The custom plan's balance starts at the amount to pay before any row exists.
    EXPECT_EQ(text("lblSaldo_5"), "185,00");
    auto* tabs = ctl<QTabWidget>(pagto_, "tabPagto");
    EXPECT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->currentIndex(), 0);
    const QStringList captions = {"À Vista",          "Cheque Pré", "Parcelado Carnê",
                                  "Parcelado Cheque", "Outros",     "Personalizado"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(button("btnFechar_3")->text(), "Fechar O.S. com Pagto. Parc. Cheque");
    EXPECT_EQ(ctl<QGroupBox>(pagto_, "Frame1")->title(), "Lançar Débito em outra conta:");

    // Cancelar closes the window, nothing written; Escape too.
    const QStringList before = everything();
    click(button("btnVoltar"));
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));
    // The query window stays open, so the next handOver reuses it instead of opening a new one.
    EXPECT_TRUE(Forms::isOpen("frmOSConsulta"));
    ASSERT_TRUE(handOver(os));
    QTest::keyClick(edit("txtValor_0"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_EQ(everything(), before);
}

// The maximum is 10% of 123,45, which is 12,345 and rounds to 12,35. So 12,36 is refused and 12,35
// is accepted, leaving 123,45 − 12,35 = 111,10 to pay.
TEST_F(PaymentWindow, TheDiscountIsCheckedAgainstTheMaximumRoundedToTheCent) {
    // An order of 123,45 at a maximum of 10%: 12,345 rounds to 12,35.
    const qint64 o = order(silva, gol);
    item(o, servico, 1, "ALINHAMENTO", 123.45, "S");
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(handOver(o));
    auto* desconto = edit("txtDesconto");
    // The OK is queued before typing because the refusal box appears when the field is left with
    // Tab.
    boxes_.answer(MsgResult::OK);
    typeAndLeave(desconto, "12,36");
    expectRefusal("Desconto máximo é de R$ 12,35", desconto);
    EXPECT_EQ(text("lblValor"), "123,45");
    typeAndLeave(desconto, "12,35");
    EXPECT_EQ(text("lblValor"), "111,10");
    EXPECT_EQ(desconto->text(), "12,35");
    EXPECT_EQ(edit("txtValor_0")->text(), "111,10");  // the tab follows the amount to pay
    // Several commas are not money: the message, and the amount stays.
    boxes_.answer(MsgResult::OK);
    typeAndLeave(desconto, "1,2,3");
    expectRefusal("Valor de Desconto inválido", desconto);
    EXPECT_EQ(text("lblValor"), "111,10");
    // Emptied: the total again.
    typeAndLeave(desconto, "");
    EXPECT_EQ(text("lblValor"), "123,45");

    // With the default maximum of 0 any discount is refused.
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0"));
    boxes_.answer(MsgResult::OK);
    typeAndLeave(desconto, "1");
    expectRefusal("Desconto máximo é de R$ 0,00", desconto);
    // At a maximum of 0, a typed 0 is still accepted and is rewritten in the money format.
    typeAndLeave(desconto, "0");
    EXPECT_EQ(desconto->text(), "0,00");
    EXPECT_TRUE(boxes_.allAnswered());
}

// The value fields group 1234567,89 with dots, while the cash book stores it as a plain decimal
// with a point.
TEST_F(PaymentWindow, ALargeAmountWrittenIntoTheValueFieldsStaysWhole) {
    const qint64 big = order(silva, gol);
    item(big, servico, 1, "RETIFICA GERAL DA FROTA", 1234567.89, "S");
    ASSERT_TRUE(handOver(big));
    EXPECT_EQ(edit("txtValor_0")->text(), "1.234.567,89");
    tab(1);
    EXPECT_EQ(edit("txtValor_1")->text(), "1.234.567,89");
    tab(0);
    close(0);
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(rows("Caixa", "Entrada"), QStringList({"1234567.89"}));
}

// Adding a bank writes the typed name as a Combos row under Codigo 2 and empties the edit text.
// Tab 3's box loads the list only when its tab is chosen, and removing from that box deletes the
// row for every tab.
TEST_F(PaymentWindow, TheBankListIsKeptFromTheBankBoxes) {
    ASSERT_TRUE(handOver(os));
    tab(1);
    auto* banco1 = ctl<QComboBox>(pagto_, "txtBanco_1");
    banco1->setEditText("CAIXA ECONOMICA");
    click(button("btnBancoAdd_1"));
    EXPECT_EQ(rows("Combos", "Codigo, Texto", "Codigo = 2"), QStringList({"2|CAIXA ECONOMICA"}));
    EXPECT_EQ(banco1->count(), 1);
    EXPECT_EQ(banco1->currentText(), "");
    // Another tab's box takes the list when its tab is chosen.
    tab(3);
    auto* banco3 = ctl<QComboBox>(pagto_, "txtBanco_3");
    EXPECT_EQ(banco3->itemText(0), "CAIXA ECONOMICA");
    banco3->setEditText("CAIXA ECONOMICA");
    click(button("btnBancoRemove_3"));
    EXPECT_TRUE(rows("Combos", "Texto", "Codigo = 2").isEmpty());
    EXPECT_EQ(banco3->count(), 0);
}

// ---- the six ways ----------------------------------------------------------------------------

TEST_F(PaymentWindow, CashWithDiscountAndChange) {
    // A maximum of 10% on 185,00 allows up to 18,50, so 10 passes. Paying 200 against 175,00
    // leaves 25,00 of change.
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(handOver(os));
    typeAndLeave(edit("txtDesconto"), "10");
    EXPECT_EQ(text("lblValor"), "175,00");
    EXPECT_EQ(edit("txtValor_0")->text(), "175,00");
    typeAndLeave(edit("txtValor_0"), "200");
    EXPECT_EQ(edit("txtValor_0")->text(), "200,00");
    EXPECT_EQ(text("lblTroco"), "25,00");
    close(0);
    // The first box is the confirmation asked before anything is written.
    EXPECT_EQ(boxes_.boxes().value(0).text, "Fechar O.S. com Pagamento À Vista");
    EXPECT_EQ(boxes_.boxes().value(0).icon, MsgIcon::Question);
    ASSERT_TRUE(bothClosed());
    const QString o = PtBr::code(os);
    // The cash book gets the full 185,00 as an entry and then the discount as an exit. The running
    // balance goes 185,00 then 175,00, and neither row carries the order code.
    EXPECT_EQ(rows("Caixa", "Data, Descricao, Entrada, Saida, Saldo, CodOs"),
              QStringList({today() + "|O.S. " + o + "|185.00|NULL|185.00|NULL",
                           today() + "|DESCONTO DA O.S. " + o + "|NULL|10.00|175.00|NULL"}));
    EXPECT_EQ(orderState(os), "0|1|" + today() + "|À VISTA");
    EXPECT_EQ(stockIssues(), "2.00|8.00 3.00|5.00 1.00|4.00");
    const QString out = rows("OrdemServico", "DataOut").value(0);
    // Only the date part is compared, because the stored closing moment may carry a time after it.
    EXPECT_TRUE(out.startsWith(QDate::currentDate().toString("yyyy-MM-dd"))) << out.toStdString();
    EXPECT_TRUE(boxes_.allAnswered());
}

// A single post-dated cheque writes no cash row. It writes one cheque row and one receivable, both
// due on the typed date.
TEST_F(PaymentWindow, OnePostDatedCheque) {
    ASSERT_TRUE(handOver(os));
    tab(1);
    EXPECT_EQ(edit("txtValor_1")->text(), "185,00");
    auto* banco = ctl<QComboBox>(pagto_, "txtBanco_1");
    // The bank is typed in lower case; the stored row shows it in upper case.
    type(banco, "banco do brasil");
    typeAndLeave(edit("txtConta_1"), "12345");
    typeAndLeave(edit("txtNumCheque_1"), "000777");
    const QDate due = QDate::currentDate().addDays(30);
    type(edit("txtData_1"), due.toString("ddMMyyyy"));  // the slashes come by themselves
    EXPECT_EQ(edit("txtData_1")->text(), PtBr::date(due));
    close(1);
    ASSERT_TRUE(bothClosed());
    const qint64 cheque = db().scalar("SELECT Codigo FROM Cheques").toLongLong();
    EXPECT_EQ(rows("Cheques", "CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, Pago"),
              QStringList({QString("%1|%2|BANCO DO BRASIL|12345|000777|185.00|%3|0")
                               .arg(os)
                               .arg(today(), day(due))}));
    EXPECT_EQ(rows("ContasReceber", "Data, Descricao, Valor, Vencimento, Pago"),
              QStringList({today() + "|" + PostingTexts::postDatedCheque(cheque, os) + "|185.00|" +
                           day(due) + "|0"}));
    EXPECT_TRUE(rows("Caixa", "*").isEmpty());
    EXPECT_EQ(orderState(os), "0|1|" + today() + "|CHEQUE-PRÉ");
    EXPECT_EQ(stockIssues(), "2.00|8.00 3.00|5.00 1.00|4.00");
}

// The booklet tab opens with one instalment due a month on. Two presses raise it to three. 185,00
// / 3 = 61,666…, which rounds to 61,67 twice and leaves 61,66. The receivables fall due today,
// then a month on, then a month after that.
TEST_F(PaymentWindow, InstalmentsByBooklet) {
    ASSERT_TRUE(handOver(os));
    tab(2);
    auto* lista = ctl<ListView>(pagto_, "Lista_2");
    ASSERT_EQ(lista->count(), 1);  // one instalment, due a month on
    EXPECT_EQ(lista->row(1),
              QStringList({"01", PtBr::date(QDate::currentDate().addMonths(1)), "185,00"}));
    click(button("btnParcelasAdd_2"));
    click(button("btnParcelasAdd_2"));
    EXPECT_EQ(text("lblParcelas_2"), "03");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->row(3).value(2), "61,66");  // 61,67 + 61,67 + 61,66
    close(2);
    ASSERT_TRUE(bothClosed());
    const QDate t = QDate::currentDate();
    const QString o = PtBr::code(os);
    EXPECT_EQ(rows("ContasReceber", "Data, Descricao, Valor, Vencimento, Pago"),
              QStringList({today() + "|CARNÊ Nº " + o + "-01|61.67|" + day(t) + "|0",
                           today() + "|CARNÊ Nº " + o + "-02|61.67|" + day(t.addMonths(1)) + "|0",
                           today() + "|CARNÊ Nº " + o + "-03|61.66|" +
                               day(t.addMonths(1).addMonths(1)) + "|0"}));
    EXPECT_EQ(orderState(os), "0|1|" + today() + "|PARCELADO CARNÊ");
    EXPECT_EQ(stockIssues(), "2.00|8.00 3.00|5.00 1.00|4.00");
}

// One press makes two cheques of 185,00 / 2 = 92,50. The two numbers are asked between the
// confirmation and the print offer, which gives four boxes in all.
TEST_F(PaymentWindow, InstalmentsByChequesAskEveryNumberFirst) {
    ASSERT_TRUE(handOver(os));
    tab(3);
    type(ctl<QComboBox>(pagto_, "txtBanco_3"), "ITAU");
    typeAndLeave(edit("txtConta_3"), "999");
    click(button("btnParcelasAdd_3"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    // The second answer has 26 characters; the stored number keeps its first 20.
    boxes_.answerInput("A1").answerInput(QString(26, QLatin1Char('9')));
    click(button("btnFechar_3"));
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(boxes_.count(), 4);
    EXPECT_EQ(boxes_.boxes()[1].text, "Digite o Número do Cheque da 01ª Parcela");
    EXPECT_EQ(boxes_.boxes()[2].text, "Digite o Número do Cheque da 02ª Parcela");
    EXPECT_EQ(boxes_.boxes()[2].title, "OFICINA TESTE");
    const auto codes = db().rows("SELECT Codigo FROM Cheques ORDER BY Codigo");
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(rows("Cheques", "CodOs, Banco, Conta, Numero, Valor"),
              QStringList({QString("%1|ITAU|999|A1|92.50").arg(os),
                           QString("%1|ITAU|999|%2|92.50").arg(os).arg(QString(20, '9'))}));
    EXPECT_EQ(rows("ContasReceber", "Descricao"),
              QStringList({PostingTexts::instalmentCheque(codes[0].value(0).toLongLong(), os, 1),
                           PostingTexts::instalmentCheque(codes[1].value(0).toLongLong(), os, 2)}));
    EXPECT_EQ(orderState(os), "0|1|" + today() + "|PARCELADO CHEQUE");
}

// The other client starts with a 150,00 debit on their account, so their available limit reads
// 1.000,00 − 150,00 = 850,00.
TEST_F(PaymentWindow, OnAnotherClientsAccount) {
    ASSERT_TRUE(Books::LancaNoLivro(db(), {Books::Book::ContaFiado, maria, QDate(2024, 2, 1),
                                           "ANTERIOR", 15000, Books::Direction::In, std::nullopt})
                    .ok);
    ASSERT_TRUE(handOver(os));
    tab(4);
    EXPECT_EQ(text("lblLC"), "500,00");  // the order's client: limit, no account rows
    EXPECT_TRUE(edit("txtData_4")->hasFocus());
    // The code is typed bare and rewritten in the padded code format when the field is left.
    typeAndLeave(edit("txtCodCliente"), QString::number(maria));
    EXPECT_EQ(edit("txtCodCliente")->text(), PtBr::code(maria));
    EXPECT_EQ(text("lblNomeCliente"), "MARIA SOUZA");
    EXPECT_EQ(text("lblLC"), "850,00");  // 1.000,00 less the 150,00 she owes
    const QDate due = QDate::currentDate().addDays(10);
    typeAndLeave(edit("txtData_4"), PtBr::date(due));
    close(4);
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(
        rows("Fiados", "CodOs, CodCliente, Data, Valor, Vencimento, Pago"),
        QStringList({QString("%1|%2|%3|185.00|%4|0").arg(os).arg(maria).arg(today(), day(due))}));
    // The account's running balance goes from 150,00 to 150,00 + 185,00 = 335,00.
    EXPECT_EQ(
        rows("ContaFiado", "CodCliente, Descricao, Entrada, Saida, Saldo"),
        QStringList(
            {QString("%1|ANTERIOR|150.00|NULL|150.00").arg(maria),
             QString("%1|%2|185.00|NULL|335.00").arg(maria).arg(PostingTexts::accountDebit(os))}));
    // Closed, not paid, the payment date and form left as they were.
    EXPECT_EQ(orderState(os), "0|0|NULL|NULL");
    // The debit goes to the other client's account; the order itself keeps its own client.
    EXPECT_EQ(rows("OrdemServico", "CodCliente").value(0), QString::number(silva));
    EXPECT_TRUE(rows("Caixa", "*").isEmpty());
    EXPECT_TRUE(rows("ContasReceber", "*").isEmpty());
    EXPECT_EQ(stockIssues(), "2.00|8.00 3.00|5.00 1.00|4.00");
}

// The add helper types a number, an optional date and a value, picks the document by its radio
// index, and presses add, all as the operator does.
TEST_F(PaymentWindow, ACustomPlanOfEveryDocument) {
    ASSERT_TRUE(handOver(os));
    tab(5);
    auto* parcela = edit("txtParcela_5");
    auto* data = edit("txtData_5");
    auto* valor = edit("txtValor_5");
    const auto add = [&](const char* n, const QString& d, const char* v, int doc) {
        typeAndLeave(parcela, n);
        if (!d.isEmpty()) typeAndLeave(data, d);
        typeAndLeave(valor, v);
        ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(doc))->setChecked(true);
        click(button("btnItemAdd"));
    };
    const QDate t = QDate::currentDate();
    const QDate d2 = t.addDays(20), d3 = t.addDays(40);
    // Cash now ignores the typed date and is dated today. The window then proposes number 02 due a
    // month on and puts the focus back on the number.
    add("1", "01/01/2000", "50", 0);  // cash now: the date typed gives way to today
    EXPECT_EQ(parcela->text(), "02");
    EXPECT_EQ(data->text(), PtBr::date(t.addMonths(1)));
    EXPECT_TRUE(parcela->hasFocus());
    // The balance goes 185 − 50 = 135, then −60 and −75, reaching 0.
    EXPECT_EQ(text("lblSaldo_5"), "135,00");
    add("2", PtBr::date(d2), "60", 1);
    add("3", PtBr::date(d3), "75", 2);
    EXPECT_EQ(text("lblSaldo_5"), "0,00");
    auto* lista = ctl<ListView>(pagto_, "Lista_5");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->row(1), QStringList({"01", PtBr::date(t), "50,00", "DINHEIRO À VISTA"}));
    EXPECT_EQ(lista->row(3), QStringList({"03", PtBr::date(d3), "75,00", "CHEQUE PRÉ"}));
    type(ctl<QComboBox>(pagto_, "txtBanco_5"), "BRADESCO");
    typeAndLeave(edit("txtConta_5"), "555");

    // Only the cheque row asks for bank, account and number, in that order. Bank and account
    // default to the tab's fields, and the number starts empty: five boxes counting the
    // confirmation and the print offer.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);  // closing; no printout
    boxes_.answerInput("BRADESCO").answerInput("555").answerInput("CH-9");
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(boxes_.count(), 5);
    EXPECT_EQ(boxes_.boxes()[1].text, "Digite o nome do Banco da parcela 03");
    EXPECT_EQ(boxes_.boxes()[1].title, "Cadastro do Cheque Pré");
    EXPECT_EQ(boxes_.boxes()[1].defaultText, "BRADESCO");
    EXPECT_EQ(boxes_.boxes()[2].text, "Digite o Nº da conta do cheque da parcela 03");
    EXPECT_EQ(boxes_.boxes()[2].defaultText, "555");
    EXPECT_EQ(boxes_.boxes()[3].text, "Digite o Nº do cheque da parcela 03");
    EXPECT_EQ(boxes_.boxes()[3].defaultText, "");

    const QString o = PtBr::code(os);
    const qint64 cheque = db().scalar("SELECT Codigo FROM Cheques").toLongLong();
    // Each document posts to its own books: cash to the cash book, on-credit to the on-credit
    // register, the client's account and the receivables, and the cheque to the cheques and the
    // receivables.
    EXPECT_EQ(rows("Caixa", "Data, Descricao, Entrada, Saldo"),
              QStringList({today() + "|O.S. " + o + " Parcela 01|50.00|50.00"}));
    EXPECT_EQ(rows("Fiados", "CodCliente, Valor, Vencimento"),
              QStringList({QString("%1|60.00|%2").arg(silva).arg(day(d2))}));
    EXPECT_EQ(rows("ContaFiado", "Descricao, Entrada, Saldo"),
              QStringList({"ORDEM SERVIÇO Nº " + o + " PARCELA 02|60.00|60.00"}));
    EXPECT_EQ(rows("Cheques", "Banco, Conta, Numero, Valor, Vencimento"),
              QStringList({"BRADESCO|555|CH-9|75.00|" + day(d3)}));
    EXPECT_EQ(rows("ContasReceber", "Descricao, Valor"),
              QStringList({"O.S. PENDENTE: TRANSPORTES ALFA - Nº " + o + "-02|60.00",
                           "CHEQUE: TRANSPORTES ALFA - CÓD " + PtBr::code(cheque) + "/" + o +
                               "-03|75.00"}));
    // Its on-credit row is a sale on the client's account, unpaid yet.
    EXPECT_EQ(orderState(os), "0|0|" + today() + "|PAGAMENTO PERSONALIZADO");
    EXPECT_EQ(stockIssues(), "2.00|8.00 3.00|5.00 1.00|4.00");
}

// setText fills the fields without leaving them, and adding the row still reads them.
TEST_F(PaymentWindow, ACustomPlanShortOfTheAmountIsClosedOnlyAfterAQuestion) {
    ASSERT_TRUE(handOver(os));
    tab(5);
    edit("txtParcela_5")->setText("1");
    edit("txtData_5")->setText(PtBr::date(QDate::currentDate()));
    edit("txtValor_5")->setText("50");
    ctl<QRadioButton>(pagto_, "optDocumento_0")->setChecked(true);
    click(button("btnItemAdd"));
    ASSERT_EQ(text("lblSaldo_5"), "135,00");
    const QStringList before = everything();
    const QString question = QStringLiteral(
        "A soma das parcelas (50,00) é menor que o valor a pagar (185,00). Fechar assim mesmo?");

    // No: nothing changes, the window stays with its plan.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_EQ(boxes_.count(), 2);
    EXPECT_EQ(boxes_.last().text, question);
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Question);
    EXPECT_EQ(boxes_.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_EQ(ctl<ListView>(pagto_, "Lista_5")->count(), 1);

    // Yes: closed with exactly its rows, as before.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(boxes_.boxes()[3].text, question);
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada"),
              QStringList({"O.S. " + PtBr::code(os) + " Parcela 01|50.00"}));
    // With only a cash row the order is marked paid, unlike a custom plan with an on-credit row.
    EXPECT_EQ(orderState(os), "0|1|" + today() + "|PAGAMENTO PERSONALIZADO");
    EXPECT_TRUE(boxes_.allAnswered());
}

// A 51-character bank is refused with the limit notice and asked again. The new prompt proposes
// the first 50 characters.
TEST_F(PaymentWindow, ACustomChequeAnswerLongerThanItsColumnIsAskedAgain) {
    ASSERT_TRUE(handOver(os));
    tab(5);
    edit("txtParcela_5")->setText("1");
    edit("txtData_5")->setText(PtBr::date(QDate::currentDate().addDays(5)));
    edit("txtValor_5")->setText("185");
    ctl<QRadioButton>(pagto_, "optDocumento_2")->setChecked(true);
    click(button("btnItemAdd"));
    const QString tooLong(51, QLatin1Char('B'));
    // Confirmation, the too-long notice, then no printout.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK).answer(MsgResult::No);
    // Bank too long, bank, empty account, number; the empty answer is stored as NULL.
    boxes_.answerInput(tooLong).answerInput("BANCO B").answerInput("").answerInput("N1");
    click(button("btnFechar_5"));
    ASSERT_TRUE(bothClosed());
    ASSERT_GE(boxes_.count(), 6);
    EXPECT_EQ(boxes_.boxes()[2].text, "O Campo ultrapassou o limite máximo de caracteres (50)");
    EXPECT_EQ(boxes_.boxes()[3].text, "Digite o nome do Banco da parcela 01");
    EXPECT_EQ(boxes_.boxes()[3].defaultText, tooLong.left(50));
    // Cancel (an empty answer) leaves the account empty.
    EXPECT_EQ(rows("Cheques", "Banco, Conta, Numero"), QStringList({"BANCO B|NULL|N1"}));
    EXPECT_TRUE(boxes_.allAnswered());
}

// F1 in the client code field sets the opening mode to client search and opens the client
// register; the register's pick writes the code back into the field.
TEST_F(PaymentWindow, F1FindsTheOtherClientInTheRegisterAndThePickIsLookedUp) {
    ASSERT_TRUE(handOver(os));
    tab(4);
    auto* codigo = edit("txtCodCliente");
    codigo->setFocus();
    QTest::keyClick(codigo, Qt::Key_F1);
    EXPECT_EQ(ModoAbertura, ModoBuscaClientePagto);
    Form* registro = Forms::find("frmCadaCliente");
    ASSERT_NE(registro, nullptr);
    // The register hands the picked row's code back into the field.
    ASSERT_TRUE(HandBack::pick(HandBack::Register::Clientes, registro, PtBr::code(maria)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Forms::isOpen("frmCadaCliente"));
    EXPECT_EQ(codigo->text(), PtBr::code(maria));
    pagto_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pagto_));
    codigo->setFocus();
    // The name and the client to charge are looked up only when the field is left.
    leave(codigo);
    EXPECT_EQ(text("lblNomeCliente"), "MARIA SOUZA");
    EXPECT_EQ(pagto_->clientToCharge(), maria);
}

// Dialogs that note, when the print offer is asked, what the printouts would
// read then: the order query window's closing moment and the stored order.
class PrintOfferWatch : public ScriptedDialogs {
  public:
    // On the print offer, notes the closing moment shown in the query window, the closing moment
    // stored for the closed order, and whether a transaction is still open. Every box then goes on
    // to the scripted answer.
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        if (text.startsWith("Imprime Ordem de Serviço Nº ")) {
            if (Form* q = Forms::find("frmOSConsulta"))
                dataOut = q->findChild<QLabel*>("lblDataOut")->text();
            stored = BancoDados()
                         .scalar("SELECT DataOut FROM OrdemServico WHERE EmAberto = 0")
                         .toString();
            inTransaction = BancoDados().inTransaction();
        }
        return ScriptedDialogs::message(text, buttons, icon, title);
    }
    QString dataOut, stored;
    // Starts true so that a print offer never seen cannot pass as a commit already done.
    bool inTransaction = true;
};

TEST_F(PaymentWindow, ThePrintOfferComesAfterTheCommitWithTheClosingMomentShown) {
    ASSERT_TRUE(handOver(os));
    PrintOfferWatch watch;
    watch.answer(MsgResult::Yes).answer(MsgResult::No);
    click(button("btnFechar_0"));
    ASSERT_TRUE(bothClosed());
    ASSERT_EQ(watch.count(), 2);
    EXPECT_EQ(watch.boxes()[1].text, "Imprime Ordem de Serviço Nº " + PtBr::code(os));
    EXPECT_FALSE(watch.inTransaction);  // committed before the question
    ASSERT_FALSE(watch.stored.isEmpty());
    // The moment shown in the query window is the stored one in the date-and-time format.
    EXPECT_EQ(watch.dataOut, PtBr::dateTime(*PtBr::fromDb(watch.stored)));
}

// ---- refusals --------------------------------------------------------------------------------

TEST_F(PaymentWindow, CashAndChequeRefusals) {
    ASSERT_TRUE(handOver(os));
    const QStringList before = everything();
    auto* recebido = edit("txtValor_0");
    // An empty text, several commas and a value one cent short all give the same shortfall
    // message. Each one is refused only after the confirmation is answered Yes.
    for (const char* bad : {"", "12,3,4", "184,99"}) {
        SCOPED_TRACE(bad);
        type(recebido, bad);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_0"));
        expectRefusal("Valor Recebido Inferior ao Total da Ordem de Serviço", recebido);
    }
    // No to the confirmation: nothing at all.
    boxes_.answer(MsgResult::No);
    click(button("btnFechar_0"));
    EXPECT_EQ(everything(), before);

    tab(1);
    auto* valor = edit("txtValor_1");
    auto* data = edit("txtData_1");
    const auto refusedWith = [&](const QString& v, const QString& d, const QString& message,
                                 QWidget* field) {
        valor->setText(v);
        data->setText(d);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_1"));
        expectRefusal(message, field);
    };
    const QDate t = QDate::currentDate();
    // A value below the total and an unreadable value are refused alike; an impossible date and a
    // date two days past are refused on the date field.
    refusedWith("100,00", PtBr::date(t), "Valor Recebido Inferior ao Total da Ordem de Serviço",
                valor);
    refusedWith("1a", PtBr::date(t), "Valor Recebido Inferior ao Total da Ordem de Serviço", valor);
    refusedWith("185,00", "31/02/2024", "Data de Vencimento Inválida", data);
    refusedWith("185,00", PtBr::date(t.addDays(-2)), "Data de Vencimento do Cheque Pré já passou",
                data);
    // A bank name longer than the cheque's column.
    ctl<QComboBox>(pagto_, "txtBanco_1")->setEditText(QString(51, QLatin1Char('B')));
    refusedWith("185,00", PtBr::date(t), "O Campo ultrapassou o limite máximo de caracteres (50)",
                ctl<QComboBox>(pagto_, "txtBanco_1"));
    // None of the refusals wrote anything.
    EXPECT_EQ(everything(), before);
    // Yesterday passes.
    ctl<QComboBox>(pagto_, "txtBanco_1")->setEditText(QString());
    valor->setText("185,00");
    // Yesterday is still accepted, while two days ago is refused.
    data->setText(PtBr::date(t.addDays(-1)));
    close(1);
    EXPECT_TRUE(bothClosed());
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(PaymentWindow, AccountRefusalsAndTheClientLookup) {
    // With PermiteLC off, a limit of 184,99 cannot cover 185,00, so the limit refusal comes with
    // no field to focus.
    ASSERT_TRUE(WriteIni("Config", "PermiteLC", "N"));
    ASSERT_TRUE(db().exec("UPDATE Clientes SET LimiteCredito = 184.99 WHERE Codigo = ?", {silva}));
    ASSERT_TRUE(handOver(os));
    const QStringList before = everything();
    tab(4);
    EXPECT_EQ(text("lblLC"), "184,99");
    auto* data = edit("txtData_4");
    const QDate t = QDate::currentDate();
    const auto refusedWith = [&](const QString& d, const QString& message, QWidget* field) {
        data->setText(d);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
        click(button("btnFechar_4"));
        expectRefusal(message, field);
    };
    refusedWith("32/01/2030", "Data de Vencimento Inválida", data);
    refusedWith(PtBr::date(t.addDays(-2)), "Data de Vencimento já passou", data);
    refusedWith(PtBr::date(t), "Limite de Crédito Indisponível.", nullptr);

    // An unknown code: the message, the name cleared, the field selected.
    auto* codigo = edit("txtCodCliente");
    // An unknown code clears the name and puts the available limit back to the order's own client.
    typeAndLeave(codigo, QString::number(maria));
    EXPECT_EQ(text("lblNomeCliente"), "MARIA SOUZA");
    boxes_.answer(MsgResult::OK);
    typeAndLeave(codigo, "999");
    expectRefusal("Código do Cliente não Localizado ou não Cadastrado", codigo);
    EXPECT_EQ(text("lblNomeCliente"), "");
    EXPECT_EQ(text("lblLC"), "184,99");  // the order's own client again
    // Emptying the field clears the name: the debt stays with the order's client.
    typeAndLeave(codigo, QString::number(maria));
    // The other client has no debt in this test, so the whole 1.000,00 is available.
    EXPECT_EQ(text("lblLC"), "1.000,00");
    typeAndLeave(codigo, "");
    EXPECT_EQ(text("lblNomeCliente"), "");
    // An empty code leaves the debit on the order's client.
    EXPECT_EQ(pagto_->clientToCharge(), silva);
    EXPECT_EQ(everything(), before);

    // At exactly the limit it passes, on the order's client.
    ASSERT_TRUE(db().exec("UPDATE Clientes SET LimiteCredito = 185 WHERE Codigo = ?", {silva}));
    data->setText(PtBr::date(t));
    close(4);
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(rows("Fiados", "CodCliente"), QStringList({QString::number(silva)}));
    EXPECT_TRUE(boxes_.allAnswered());
}

TEST_F(PaymentWindow, PlanRefusals) {
    ASSERT_TRUE(handOver(os));
    const QStringList before = everything();
    tab(5);
    // Closing an empty custom list is refused with the focus on the number field.
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_5"));
    expectRefusal("Lista de pagamentos vazia", edit("txtParcela_5"));

    auto* parcela = edit("txtParcela_5");
    auto* data = edit("txtData_5");
    auto* valor = edit("txtValor_5");
    ctl<QRadioButton>(pagto_, "optDocumento_1")->setChecked(true);
    // Each bad row is refused on its own field, adds nothing to the list and leaves the balance at
    // 185,00.
    const auto refusedWith = [&](const char* n, const char* d, const char* v,
                                 const QString& message, QWidget* field) {
        parcela->setText(n);
        data->setText(d);
        valor->setText(v);
        boxes_.answer(MsgResult::OK);
        click(button("btnItemAdd"));
        expectRefusal(message, field);
        EXPECT_EQ(ctl<ListView>(pagto_, "Lista_5")->count(), 0);
        EXPECT_EQ(text("lblSaldo_5"), "185,00");
    };
    refusedWith("", "10/10/2030", "10", "Número da parcela inválido", parcela);
    refusedWith("1", "10/10/2030", "1,2,3", "Valor da parcela inválido", valor);
    refusedWith("1", "10/10/2030", "abc", "Valor da parcela inválido", valor);
    refusedWith("1", "31/02/2030", "10", "Data de Vencimento da parcela inválida", data);

    // An interest rate that is not a number builds no plan, and an empty plan
    // closes nothing.
    ASSERT_TRUE(WriteIni("Config", "Juros", "cinco"));
    boxes_.answer(MsgResult::OK);
    tab(2);
    EXPECT_EQ(boxes_.last().text, "A taxa de juros das configurações não é um número válido");
    EXPECT_EQ(ctl<ListView>(pagto_, "Lista_2")->count(), 0);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_2"));
    expectRefusal("Lista de pagamentos vazia", button("btnParcelasAdd_2"));
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(boxes_.allAnswered());
}

// ---- plans and balance ----------------------------------------------------------------------

TEST_F(PaymentWindow, TheCountStaysWithinOneAndNinetyNineAndThePlanFollowsTheAmount) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
    ASSERT_TRUE(handOver(os));
    tab(3);
    auto* lista = ctl<ListView>(pagto_, "Lista_3");
    // Minus from one stays at 01, and 100 presses stop at 99.
    click(button("btnParcelasMenos_3"));
    EXPECT_EQ(text("lblParcelas_3"), "01");
    for (int i = 0; i < 100; ++i) click(button("btnParcelasAdd_3"));
    EXPECT_EQ(text("lblParcelas_3"), "99");
    ASSERT_EQ(lista->count(), 99);
    // 185,00 plus 98 months at 5%: 1.091,50 in 99.
    qint64 sum = 0;
    for (int i = 1; i <= 99; ++i) sum += *PaymentPlans::readMoney(lista->text(i, 2));
    EXPECT_EQ(sum, 109150);
    EXPECT_EQ(lista->text(99, 1), PtBr::date(QDate::currentDate().addMonths(98)));

    // A discount typed on tab 0: tab 3 shows a plan of the new amount.
    for (int i = 0; i < 97; ++i) click(button("btnParcelasMenos_3"));
    EXPECT_EQ(text("lblParcelas_3"), "02");
    tab(0);
    // 10% of 185,00 allows exactly 18,50, leaving 166,50. Its interest is 832,5 cents, which
    // rounds to 833, so the plan is 17483 cents; half of that is 8741,5, which rounds to 8742, and
    // the last takes 8741.
    typeAndLeave(edit("txtDesconto"), "18,50");
    tab(3);
    ASSERT_EQ(lista->count(), 2);
    // 166,50 + 8,33 of interest = 174,83 in two: 87,42 and what remains.
    EXPECT_EQ(lista->text(1, 2), "87,42");
    EXPECT_EQ(lista->text(2, 2), "87,41");
}

TEST_F(PaymentWindow, TheCustomBalanceStartsFromTheAmountToPayAndFollowsIt) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(handOver(os));
    typeAndLeave(edit("txtDesconto"), "5");
    tab(5);
    // A 5 discount leaves 180,00. The balance is red while positive, magenta at zero and blue when
    // overpaid.
    EXPECT_EQ(text("lblSaldo_5"), "180,00");
    auto* saldo = label("lblSaldo_5");
    EXPECT_EQ(saldo->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    edit("txtParcela_5")->setText("1");
    edit("txtValor_5")->setText("100");
    click(button("btnItemAdd"));
    EXPECT_EQ(text("lblSaldo_5"), "80,00");
    // The discount changed after a row was added: the balance follows it.
    tab(0);
    // Emptying the discount gives back 185,00, so the balance becomes 185 − 100 = 85.
    typeAndLeave(edit("txtDesconto"), "");
    EXPECT_EQ(text("lblSaldo_5"), "85,00");
    tab(5);
    edit("txtValor_5")->setText("85");
    click(button("btnItemAdd"));
    EXPECT_EQ(text("lblSaldo_5"), "0,00");
    EXPECT_EQ(saldo->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    edit("txtValor_5")->setText("1");
    click(button("btnItemAdd"));
    EXPECT_EQ(text("lblSaldo_5"), "-1,00");
    EXPECT_EQ(saldo->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Removing a row gives its value back, whatever the value field holds.
    auto* lista = ctl<ListView>(pagto_, "Lista_5");
    // List rows are counted from 1. The first row holds 100, so removing it leaves 185 − 85 − 1 =
    // 99 whatever the value field still holds.
    lista->setSelectedIndex(1);
    click(button("btnItemRemove"));
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(text("lblSaldo_5"), "99,00");
    // Number 99 proposes 100 next.
    edit("txtParcela_5")->setText("99");
    click(button("btnItemAdd"));
    EXPECT_EQ(edit("txtParcela_5")->text(), "100");
}

// A discount, a custom row and another client are set up on the first order so that each can be
// seen reset when the second order arrives.
TEST_F(PaymentWindow, ADifferentOrderHandedOverStartsAFreshClosing) {
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    const qint64 other = order(maria, gol);
    item(other, servico, 1, "ALINHAMENTO", 40, "S");
    ASSERT_TRUE(handOver(os));
    typeAndLeave(edit("txtDesconto"), "10");
    tab(5);
    edit("txtParcela_5")->setText("1");
    edit("txtValor_5")->setText("50");
    click(button("btnItemAdd"));
    tab(4);
    typeAndLeave(edit("txtCodCliente"), QString::number(maria));
    ASSERT_EQ(text("lblNomeCliente"), "MARIA SOUZA");

    // The same window receives the other order.
    ASSERT_TRUE(handOver(other));
    EXPECT_EQ(text("lblCodigo"), PtBr::code(other));
    EXPECT_EQ(edit("txtDesconto")->text(), "");
    EXPECT_EQ(text("lblValor"), "40,00");
    EXPECT_EQ(ctl<ListView>(pagto_, "Lista_5")->count(), 0);
    EXPECT_EQ(text("lblSaldo_5"), "40,00");
    EXPECT_EQ(edit("txtCodCliente")->text(), "");
    EXPECT_EQ(text("lblNomeCliente"), "");
    // The client to charge becomes the new order's own client, not the one typed for the first
    // order.
    EXPECT_EQ(pagto_->clientToCharge(), maria);  // the new order's own client
    EXPECT_EQ(ctl<QTabWidget>(pagto_, "tabPagto")->currentIndex(), 0);
    EXPECT_EQ(edit("txtValor_0")->text(), "40,00");
    close(0);
    ASSERT_TRUE(bothClosed());
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada"),
              QStringList({"O.S. " + PtBr::code(other) + "|40.00"}));
}

// ---- failures inside the transaction -------------------------------------------------------

TEST_F(PaymentWindow, AFailureRollsBackSaysSoAndLeavesTheWindowOpen) {
    ASSERT_TRUE(handOver(os));
    const QStringList before = everything();
    // A trigger aborts every insert into Estoque, so the closing fails inside its transaction. The
    // message keeps the database's text, and every table is left as before.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER no_issue BEFORE INSERT ON Estoque "
                  "BEGIN SELECT RAISE(ABORT, 'estoque travado'); END"));
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    EXPECT_TRUE(
        boxes_.last().text.startsWith("A Ordem de Serviço não foi fechada; nada foi gravado."));
    EXPECT_TRUE(boxes_.last().text.contains("estoque travado"));
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_TRUE(Forms::isOpen("frmOSConsulta"));
    EXPECT_EQ(everything(), before);
    // The trigger is dropped so that the following steps can write again.
    ASSERT_TRUE(db().exec("DROP TRIGGER no_issue"));

    // Closed elsewhere meanwhile: refused inside the transaction.
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 0 WHERE Codigo = ?", {os}));
    // A new snapshot, because the update above already changed the order.
    const QStringList closedElsewhere = everything();
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    EXPECT_TRUE(boxes_.last().text.contains("já está fechada"));
    EXPECT_EQ(everything(), closedElsewhere);
    // Reopened so that the next step reaches the total check instead of the closed-order check.
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET EmAberto = 1 WHERE Codigo = ?", {os}));

    // An item added meanwhile: the total shown no longer holds.
    item(os, servico, 1, "EXTRA", 7, "S");
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(button("btnFechar_0"));
    // Both totals are said: what the order has now, and what the window shows.
    EXPECT_TRUE(boxes_.last().text.endsWith(
        " foram alterados: o total agora é R$ 192,00, e esta janela mostra R$ 185,00"))
        << boxes_.last().text.toStdString();
    EXPECT_TRUE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_TRUE(rows("Caixa", "*").isEmpty());
    EXPECT_TRUE(boxes_.allAnswered());
}

}  // namespace
