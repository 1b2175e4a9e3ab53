// Closing an order without the window: the rows of each payment form, the
// order's row and the stock issue, and the refusals that leave the file as it
// was.
#include "ClosingFixture.h"
#include "closing/Closing.h"
#include "ledgers/Books.h"
#include "ledgers/PostingTexts.h"

namespace {

using Closing::PlanRow;
using PaymentPlans::Document;

// Calls Closing::closeOrder directly on the fixture's data file, with no window, and reads back
// every table the closing writes to check each payment form's rows, the order's row and the stock
// issues.
class CloseOrder : public ClosingFixture {
  protected:
    // The request covers the fixture's whole order, 18500 cents charged and 18500 paid, for silva,
    // stamped today at 15:30:12; each test changes only the fields its case needs before closing.
    Closing::Request request(int tab) {
        Closing::Request r;
        r.order = os;
        r.tab = tab;
        r.totalCents = 18500;
        r.amountCents = 18500;
        r.client = silva;
        r.clientName = QStringLiteral("TRANSPORTES ALFA");
        r.now = QDateTime(QDate::currentDate(), QTime(15, 30, 12));
        return r;
    }
    // The order code as PtBr::code writes it, the form the expected posting texts are built from.
    QString osText() const { return PtBr::code(os); }
    // The same moment as request's `now`, in the database's date-time format, so DataOut can be
    // compared as text.
    QString stamp() const {
        return PtBr::toDbDateTime(QDateTime(QDate::currentDate(), QTime(15, 30, 12)));
    }
    // The order's closed state and the stock issues of its stock-controlled
    // part: two item rows and the consumable (the kind letter is not looked
    // at), each from the balance the one before left.
    // `paidMark`: the order's Pago, when it differs from a closing that
    // writes its payment form.
    void expectClosed(bool paid, const QString& forma, bool paidMark = true) {
        // One order row: DataOut is the closing's stamp and EmAberto 0; when paid, Pago is 1 or 0
        // by `paidMark`, followed by today and `forma`; when unpaid, Pago is 0 and DataPagto and
        // FormaPagto are NULL.
        EXPECT_EQ(rows("OrdemServico", "DataOut, EmAberto, Pago, DataPagto, FormaPagto"),
                  QStringList({stamp() + "|0|" +
                               (paid ? QString(paidMark ? "1|" : "0|") + today() + "|" + forma
                                     : QString("0|NULL|NULL"))}));
        const QString venda = PostingTexts::stockSale(os);
        // The filter starts with ten in stock, so the issues of 2, 3 and the consumable's 1 leave
        // 8, 5 and 4; OLEO has ControlaEstoque 0 and the service and loose item are not parts, so
        // they add no rows.
        EXPECT_EQ(
            rows("Estoque", "CodPeca, Data, Descricao, Entrada, Saida, Estoque",
                 "Descricao LIKE 'VENDA%'"),
            QStringList({QString("%1|%2|%3|NULL|2.00|8.00").arg(filtro).arg(today(), venda),
                         QString("%1|%2|%3|NULL|3.00|5.00").arg(filtro).arg(today(), venda),
                         QString("%1|%2|%3|NULL|1.00|4.00").arg(filtro).arg(today(), venda)}));
    }
};

// A paid amount below the total posts the full total in and the gap out as a discount: 185,00 in,
// then 10,00 out, for a balance of 175,00. Neither Caixa row carries the order in CodOs, and no
// other payment table is touched.
TEST_F(CloseOrder, CashWithADiscountPostsTheTotalAndTheDiscount) {
    auto r = request(Closing::TabAVista);
    r.amountCents = 17500;
    const auto res = Closing::closeOrder(db(), r);
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    EXPECT_EQ(res.dataOut.toString("yyyy-MM-dd HH:mm:ss"), stamp());
    EXPECT_EQ(rows("Caixa", "Data, Descricao, Entrada, Saida, Saldo, CodOs"),
              QStringList({today() + "|O.S. " + osText() + "|185.00|NULL|185.00|NULL",
                           today() + "|DESCONTO DA O.S. " + osText() + "|NULL|10.00|175.00|NULL"}));
    expectClosed(true, "À VISTA");
    for (const char* t : {"Cheques", "ContasReceber", "Fiados", "ContaFiado"})
        EXPECT_TRUE(rows(t, "*").isEmpty()) << t;
}

// An opening row of 100,00 is put in Caixa first, so the order's single row must carry the book
// balance on: 100,00 + 185,00 = 285,00.
TEST_F(CloseOrder, CashWithoutADiscountIsOneRowOnTheBookBalance) {
    ASSERT_TRUE(Books::LancaNoLivro(db(), {Books::Book::Caixa, 0, QDate(2024, 1, 5), "ABERTURA",
                                           10000, Books::Direction::In, std::nullopt})
                    .ok);
    ASSERT_TRUE(Closing::closeOrder(db(), request(Closing::TabAVista)).ok);
    EXPECT_EQ(
        rows("Caixa", "Descricao, Entrada, Saida, Saldo"),
        QStringList({"ABERTURA|100.00|NULL|100.00", "O.S. " + osText() + "|185.00|NULL|285.00"}));
}

// The cheque is for 200,00 against a total of 185,00, and its row keeps that amount; the empty
// bank and account are stored as NULL, and no Caixa row is written.
TEST_F(CloseOrder, APostDatedChequeIsACheckAndItsReceivable) {
    auto r = request(Closing::TabChequePre);
    r.chequeCents = 20000;
    r.due = QDate(2030, 5, 6);
    r.cheque = {QString(), QString(), QStringLiteral("000123")};
    ASSERT_TRUE(Closing::closeOrder(db(), r).ok);
    EXPECT_EQ(
        rows("Cheques", "CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, Pago, Observacoes"),
        QStringList({QString("%1|%2|NULL|NULL|000123|200.00|2030-05-06 00:00:00|0|NULL")
                         .arg(os)
                         .arg(today())}));
    // The cheque's code is known only after the closing, and the receivable's text must name it.
    const qint64 cheque = db().scalar("SELECT Codigo FROM Cheques").toLongLong();
    // The receivable links to the cheque by code and to the order by its text, "/<order>-00", not
    // by CodOs, which stays NULL.
    EXPECT_EQ(rows("ContasReceber", "Data, Descricao, Valor, Vencimento, Pago, DataPagto, CodOs"),
              QStringList({today() + "|CHEQUE CÓD " + PtBr::code(cheque) + "/" + osText() +
                           "-00|200.00|2030-05-06 00:00:00|0|NULL|NULL"}));
    EXPECT_TRUE(rows("Caixa", "*").isEmpty());
    expectClosed(true, "CHEQUE-PRÉ");
}

TEST_F(CloseOrder, InstalmentPlansPostOneReceivableOrOneChequeWithItsReceivablePerRow) {
    // With no interest, 18500 over three rows splits into 6167, 6167 and 6166, the remainder left
    // in the last row (checked at the next Valor comparison).
    const auto plan = PaymentPlans::instalmentPlan(18500, 3, 0, QDate::currentDate());
    std::vector<PlanRow> rowsIn;
    for (const auto& p : plan)
        rowsIn.push_back({p.number, p.due, p.cents, Document::DinheiroAVista, {}});

    // The booklet tab posts one receivable per plan row, named "CARNÊ Nº <order>-0<n>", due on the
    // row's date and unpaid.
    auto booklet = request(Closing::TabCarne);
    booklet.plan = rowsIn;
    ASSERT_TRUE(Closing::closeOrder(db(), booklet).ok);
    QStringList expected;
    for (const auto& p : plan)
        expected << today() + "|CARNÊ Nº " + osText() + "-0" + QString::number(p.number) + "|" +
                        QString::number(p.cents / 100.0, 'f', 2) + "|" + day(p.due) + "|0";
    EXPECT_EQ(rows("ContasReceber", "Data, Descricao, Valor, Vencimento, Pago"), expected);
    EXPECT_EQ(rows("ContasReceber", "Valor"), QStringList({"61.67", "61.67", "61.66"}));
    expectClosed(true, "PARCELADO CARNÊ");

    // Another order by cheques: each cheque, then its receivable with its code.
    const qint64 os2 = order(silva, gol);
    item(os2, servico, 1, "ALINHAMENTO", 185, "S");
    auto cheques = request(Closing::TabParcCheque);
    cheques.order = os2;
    cheques.plan = rowsIn;
    // The second cheque gets an empty number, which is stored as NULL; the other two are numbered
    // CH1 and CH3 by position.
    for (size_t k = 0; k < cheques.plan.size(); ++k)
        cheques.plan[k].cheque = {"BANCO X", "123",
                                  k == 1 ? QString() : QString("CH%1").arg(k + 1)};
    ASSERT_TRUE(Closing::closeOrder(db(), cheques).ok);
    const auto codes = db().rows("SELECT Codigo FROM Cheques ORDER BY Codigo");
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(
        rows("Cheques", "Banco, Conta, Numero, Valor"),
        QStringList({"BANCO X|123|CH1|61.67", "BANCO X|123|NULL|61.67", "BANCO X|123|CH3|61.66"}));
    // Cheque codes are read in Codigo order and paired with the rows by position, so each
    // receivable's text names the cheque of the same row.
    QStringList texts;
    for (int k = 0; k < 3; ++k)
        texts << "CHEQUE CÓD " + PtBr::code(codes[k].value(0).toLongLong()) + "/" +
                     PtBr::code(os2) + "-0" + QString::number(k + 1);
    EXPECT_EQ(rows("ContasReceber", "Descricao", "Descricao LIKE 'CHEQUE%'"), texts);
    EXPECT_EQ(rows("OrdemServico", "FormaPagto", "Codigo = " + QString::number(os2)).value(0),
              "PARCELADO CHEQUE");
}

// Maria already owes 150,00 and silva 70,00 on separate accounts; closing on Maria's account must
// chain only from her 150,00.
TEST_F(CloseOrder, OnTheClientsAccountTheDebtChainsOnThatClientOnlyAndTheOrderStaysUnpaid) {
    ASSERT_TRUE(Books::LancaNoLivro(db(), {Books::Book::ContaFiado, maria, QDate(2024, 2, 1),
                                           "ANTERIOR", 15000, Books::Direction::In, std::nullopt})
                    .ok);
    ASSERT_TRUE(Books::LancaNoLivro(db(), {Books::Book::ContaFiado, silva, QDate(2024, 2, 2),
                                           "OUTRO", 7000, Books::Direction::In, std::nullopt})
                    .ok);
    // The request's client is switched to Maria while the order belongs to silva: the debt goes to
    // the request's client, and only 50,00 of the 185,00 is put on the account.
    auto r = request(Closing::TabOutros);
    r.client = maria;
    r.amountCents = 5000;
    r.totalCents = 18500;
    r.due = QDate(2030, 1, 2);
    ASSERT_TRUE(Closing::closeOrder(db(), r).ok);
    EXPECT_EQ(
        rows("Fiados", "CodOs, CodCliente, Data, Valor, Vencimento, Pago"),
        QStringList(
            {QString("%1|%2|%3|50.00|2030-01-02 00:00:00|0").arg(os).arg(maria).arg(today())}));
    // 150,00 + 50,00 = 200,00 on Maria's account; silva's 70,00 has no effect on this balance.
    EXPECT_EQ(rows("ContaFiado", "CodCliente, Descricao, Entrada, Saida, Saldo",
                   "Descricao LIKE 'ORDEM%'"),
              QStringList(
                  {QString("%1|ORDEM SERVIÇO Nº %2|50.00|NULL|200.00").arg(maria).arg(osText())}));
    EXPECT_TRUE(rows("Caixa", "*").isEmpty());
    EXPECT_TRUE(rows("ContasReceber", "*").isEmpty());
    expectClosed(false, QString());
}

// Each row is posted by its own document: the cash rows 1 and 4 go to Caixa from the 100,00
// opening (130,00, then 150,00), row 2 goes on the account as a credit sale with a pending
// receivable, and row 3 becomes a cheque with its receivable.
TEST_F(CloseOrder, ACustomPlanPostsEachRowByItsDocument) {
    ASSERT_TRUE(Books::LancaNoLivro(db(), {Books::Book::Caixa, 0, QDate(2024, 1, 5), "ABERTURA",
                                           10000, Books::Direction::In, std::nullopt})
                    .ok);
    auto r = request(Closing::TabPersonalizado);
    const QDate d1 = QDate::currentDate(), d2(2030, 2, 3), d3(2030, 3, 4);
    r.plan = {{1, d1, 3000, Document::DinheiroAVista, {}},
              {2, d2, 4000, Document::DinheiroAPrazo, {}},
              {3, d3, 5000, Document::ChequePre, {"BANCO Y", "99", "777"}},
              {4, d1, 2000, Document::DinheiroAVista, {}}};
    ASSERT_TRUE(Closing::closeOrder(db(), r).ok);
    const QString o = osText();
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada, Saldo"),
              QStringList({"ABERTURA|100.00|100.00", "O.S. " + o + " Parcela 01|30.00|130.00",
                           "O.S. " + o + " Parcela 04|20.00|150.00"}));
    EXPECT_EQ(rows("Fiados", "CodCliente, Valor, Vencimento"),
              QStringList({QString("%1|40.00|%2").arg(silva).arg(day(d2))}));
    EXPECT_EQ(rows("ContaFiado", "Descricao, Entrada, Saldo"),
              QStringList({"ORDEM SERVIÇO Nº " + o + " PARCELA 02|40.00|40.00"}));
    const qint64 cheque = db().scalar("SELECT Codigo FROM Cheques").toLongLong();
    EXPECT_EQ(rows("Cheques", "CodOs, Banco, Conta, Numero, Valor, Vencimento"),
              QStringList({QString("%1|BANCO Y|99|777|50.00|%2").arg(os).arg(day(d3))}));
    EXPECT_EQ(rows("ContasReceber", "Descricao, Valor, Vencimento"),
              QStringList({"O.S. PENDENTE: TRANSPORTES ALFA - Nº " + o + "-02|40.00|" + day(d2),
                           "CHEQUE: TRANSPORTES ALFA - CÓD " + PtBr::code(cheque) + "/" + o +
                               "-03|50.00|" + day(d3)}));
    // An on-credit row is a sale on the client's account: the order is paid
    // once none of its sales is unpaid, as after any settlement or marking.
    expectClosed(true, "PAGAMENTO PERSONALIZADO", false);
}

// A 150-character name is cut so the receivable text is exactly DescriptionMax long, while the
// order and row suffix stays whole and PostingTexts::parse still reads back the order code.
TEST_F(CloseOrder, ALongClientNameIsCutAndTheParsedTailStaysWhole) {
    auto r = request(Closing::TabPersonalizado);
    r.clientName = QString(150, QLatin1Char('N'));
    r.plan = {{12, QDate(2030, 2, 3), 18500, Document::DinheiroAPrazo, {}}};
    ASSERT_TRUE(Closing::closeOrder(db(), r).ok);
    const QString text = rows("ContasReceber", "Descricao").value(0);
    EXPECT_EQ(text.size(), PostingTexts::DescriptionMax);
    EXPECT_TRUE(text.endsWith(" - Nº " + osText() + "-12")) << text.toStdString();
    EXPECT_EQ(PostingTexts::parse(text).order, os);
}

TEST_F(CloseOrder, AnOrderNumberOfFiveDigitsIsWrittenWhole) {
    // The items are moved to 12345 before the order row is renumbered, so they still belong to the
    // order when it is closed.
    ASSERT_TRUE(db().exec("UPDATE OSPecas SET CodOS = 12345 WHERE CodOS = ?", {os}));
    ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Codigo = 12345 WHERE Codigo = ?", {os}));
    os = 12345;
    auto r = request(Closing::TabAVista);
    // 18000 paid against 18500 adds a discount row, so both cash texts with the five-digit code
    // are checked.
    r.amountCents = 18000;
    ASSERT_TRUE(Closing::closeOrder(db(), r).ok);
    EXPECT_EQ(rows("Caixa", "Descricao"), QStringList({"O.S. 12345", "DESCONTO DA O.S. 12345"}));
    EXPECT_EQ(rows("Estoque", "Descricao", "Descricao LIKE 'VENDA%'").value(0), "VENDA O.S. 12345");
}

// Each refusal is checked against a snapshot of every table a closing writes; any stray row would
// show up as a difference.
TEST_F(CloseOrder, RefusalsLeaveTheFileAsItWas) {
    const QStringList before = everything();
    // No such order.
    auto missing = request(Closing::TabAVista);
    missing.order = 9999;
    auto res = Closing::closeOrder(db(), missing);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, "A Ordem de Serviço 9999 não foi encontrada");
    // Items changed since the total was shown.
    item(os, servico, 1, "EXTRA", 7, "S");
    const QStringList withItem = everything();
    res = Closing::closeOrder(db(), request(Closing::TabAVista));
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(res.error.contains("192,00")) << res.error.toStdString();
    EXPECT_EQ(everything(), withItem);
    ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE Descricao = 'EXTRA'"));
    // With the extra item deleted, the file is back to the first snapshot, so the next closing
    // starts from the fixture's state.
    EXPECT_EQ(everything(), before);
    // Closed already (by a first closing): a second one is refused.
    ASSERT_TRUE(Closing::closeOrder(db(), request(Closing::TabAVista)).ok);
    const QStringList closed = everything();
    // A second closing on another tab is refused as already closed, and the first closing's rows
    // are left as they were.
    res = Closing::closeOrder(db(), request(Closing::TabCarne));
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, "A Ordem de Serviço " + osText() + " já está fechada");
    EXPECT_EQ(everything(), closed);
}

// The total the closing checks is the items' lines, each to the cent, as
// the windows of the layout show them: the tab layout leaves a consumable
// priced by hand out (it charges nothing there), the one-list layout counts
// it; a fractional quantity's line is rounded on its own. The other layout's
// total, and a cent off this one's, are refused, naming this one's.
class CloseOrderTotals : public CloseOrder,
                         public ::testing::WithParamInterface<std::tuple<const char*, qint64, const char*>> {};

// The ESTOPA consumable is priced at 9,99 and 1.25 × 7,77 = 9,7125 is added, rounded on its own
// line to 9,71; the non-consumable lines sum to 185,00 + 9,71 = 194,71, that is 19471 cents.
TEST_P(CloseOrderTotals, TheTotalCheckedIsTheItemsLinesToTheCentAsTheLayoutCountsThem) {
    const auto [layout, consumable, entered] = GetParam();
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", layout));
    ASSERT_TRUE(db().exec("UPDATE OSPecas SET ValorUnit = 9.99 WHERE Descricao = 'ESTOPA'"));
    item(os, oleo, 1.25, "OLEO A GRANEL", 7.77, "P");
    const qint64 lines = PtBr::toCents(
        db().scalar("SELECT SUM(ROUND(Quantidade * ValorUnit, 2)) FROM OSPecas WHERE CodOS = ? "
                    "AND PSA <> 'K'",
                    {os})
            .toDouble());
    ASSERT_EQ(lines, 19471);
    const qint64 total = lines + consumable;
    const QString shown = PtBr::formatUnits(total, 2);
    const QStringList before = everything();
    auto r = request(Closing::TabAVista);
    // The first wrong total is the other layout's: without the consumable when this layout counts
    // it, or with its 999 when this layout does not. The second is one cent short. Each must be
    // refused, name `shown`, and leave the file as it was.
    for (const qint64 wrong : {consumable ? lines : lines + 999, total - 1}) {
        r.totalCents = r.amountCents = wrong;
        const auto res = Closing::closeOrder(db(), r);
        EXPECT_FALSE(res.ok);
        EXPECT_TRUE(res.error.contains(shown)) << res.error.toStdString();
        EXPECT_EQ(everything(), before);
    }
    r.totalCents = r.amountCents = total;
    const auto res = Closing::closeOrder(db(), r);
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    EXPECT_EQ(rows("Caixa", "Descricao, Entrada"),
              QStringList({"O.S. " + osText() + "|" + entered}));
}

// Layout "3" leaves the consumable out (194,71); layout "1" counts it (19471 + 999 = 20470, posted
// as 204.70).
INSTANTIATE_TEST_SUITE_P(Layouts, CloseOrderTotals,
                         ::testing::Values(std::make_tuple("3", qint64(0), "194.71"),
                                           std::make_tuple("1", qint64(999), "204.70")));

// A debt put on an account that no client has (the order's client deleted
// since, or a code of 0) would sit where no account window ever shows it:
// refused, nothing written, for the credit tab and for a custom plan's
// on-credit row; the other documents of a custom plan need no client.
TEST_F(CloseOrder, ADebtIsNeverPutOnAClientThatIsNotRegistered) {
    // The snapshot is taken before a client is made and deleted; Clientes is not among the
    // compared tables, so that round trip does not affect the comparisons.
    const QStringList before = everything();
    const qint64 gone = insert("Clientes", {{"Nome", "APAGADO"}});
    ASSERT_TRUE(db().exec("DELETE FROM Clientes WHERE Codigo = ?", {gone}));
    auto onAccount = request(Closing::TabOutros);
    onAccount.due = QDate(2030, 1, 2);
    auto custom = request(Closing::TabPersonalizado);
    custom.plan = {{1, QDate::currentDate(), 3000, Document::DinheiroAVista, {}},
                   {2, QDate(2030, 2, 3), 15500, Document::DinheiroAPrazo, {}}};
    // A deleted client's code and a code of 0 must both be refused, with the code named, for the
    // credit tab and for the custom plan with an on-credit row.
    for (qint64 client : {gone, qint64(0)}) {
        for (Closing::Request* r : {&onAccount, &custom}) {
            SCOPED_TRACE(r->tab);
            r->client = client;
            const auto res = Closing::closeOrder(db(), *r);
            EXPECT_FALSE(res.ok);
            EXPECT_EQ(res.error,
                      "O Cliente " + PtBr::code(client) +
                          " não está cadastrado: o débito não pode ser lançado na conta");
            EXPECT_EQ(everything(), before);
        }
    }
    // After the loop the custom request still has client 0; with its on-credit row replaced by a
    // cheque, nothing needs a client and the closing succeeds.
    custom.plan.pop_back();
    custom.plan.push_back({2, QDate(2030, 2, 3), 15500, Document::ChequePre, {"B", "C", "N"}});
    EXPECT_TRUE(Closing::closeOrder(db(), custom).ok);
}

TEST_F(CloseOrder, AFailureHalfWayRollsEverythingBack) {
    // The stock ledger refuses the second issue: the payments, the order row
    // and the first issue written before it are all undone.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER no_second BEFORE INSERT ON Estoque "
                  "WHEN NEW.Estoque < 6 BEGIN SELECT RAISE(ABORT, 'estoque travado'); END"));
    auto r = request(Closing::TabPersonalizado);
    r.plan = {{1, QDate::currentDate(), 3000, Document::DinheiroAVista, {}},
              {2, QDate(2030, 2, 3), 4000, Document::DinheiroAPrazo, {}},
              {3, QDate(2030, 3, 4), 5000, Document::ChequePre, {"B", "C", "N"}}};
    const QStringList before = everything();
    // The first issue leaves 8 in stock and passes the trigger; the second would leave 5, below 6,
    // so the trigger aborts it partway through the closing.
    const auto res = Closing::closeOrder(db(), r);
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(res.error.contains("estoque travado")) << res.error.toStdString();
    EXPECT_EQ(everything(), before);
    // The failed closing must not leave a transaction open on the connection.
    EXPECT_FALSE(db().inTransaction());
}

}  // namespace
