// The cheques window on a real data file: its list and totals, entering,
// clearing and unclearing, altering and deleting a cheque, with its rows read
// back with plain SQL.
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include "CreditWindowsFixture.h"
#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviCheques.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"

namespace {

class ChequesWindowTest : public CreditWindowsFixture {
  protected:
    qint64 addCheque(qint64 order, const QDate& due, double valor, const QVariant& pago,
                     const QDate& entered = QDate(2024, 1, 2)) {
        return db().insert("Cheques", {{"CodOs", order},
                                       {"Data", day(entered)},
                                       {"Banco", "BANCO DO BRASIL"},
                                       {"Conta", "1234-5"},
                                       {"Numero", "000101"},
                                       {"Valor", valor},
                                       {"Vencimento", day(due)},
                                       {"Pago", pago}});
    }
    frmMoviCheques* window() { return open<frmMoviCheques>(); }
    QVariant pago(qint64 code) {
        return db().scalar("SELECT Pago FROM Cheques WHERE Codigo = ?", {code});
    }
    void pressP(frmMoviCheques* f, qint64 code) {
        ListView* l = list(f);
        l->setSelectedIndex(rowOf(l, code));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_P);
    }
};

}  // namespace

TEST_F(ChequesWindowTest, ListsThePeriodInEntryOrderWithItsThreeTotals) {
    const qint64 cleared = addCheque(0, today, 100.00, -1, QDate(2024, 1, 3));
    const qint64 open = addCheque(7, today.addDays(15), 250.50, 0, QDate(2024, 1, 2));
    const qint64 odd = addCheque(0, today.addDays(-15), 10.00, 1, QDate(2024, 1, 3));
    const qint64 nullFlag = addCheque(0, today, 5.25, QVariant(), QDate(2024, 1, 1));
    addCheque(0, today.addDays(16), 999.00, 0);  // outside the period
    auto* f = window();
    EXPECT_EQ(f->windowTitle(), "Oficina Teste - [Relação de Cheques]");
    EXPECT_EQ(ctl<QDateEdit>(f, "txtDataInicio")->date(), today.addDays(-15));
    EXPECT_EQ(ctl<QDateEdit>(f, "txtDataFim")->date(), today.addDays(15));
    ListView* l = list(f);
    ASSERT_EQ(l->count(), 4);
    EXPECT_EQ(l->columnCount(), 10);
    // Entry date, then code.
    EXPECT_EQ(l->text(1), PtBr::code(nullFlag));
    EXPECT_EQ(l->text(2), PtBr::code(open));
    EXPECT_EQ(l->text(3), PtBr::code(cleared));
    EXPECT_EQ(l->text(4), PtBr::code(odd));
    EXPECT_EQ(l->row(2),
              (QStringList{PtBr::code(open), "0007", "02/01/2024", "BANCO DO BRASIL", "1234-5",
                           "000101", "250,50", PtBr::date(today.addDays(15)), "Não", ""}));
    EXPECT_EQ(l->text(3, 8), "Sim");
    EXPECT_EQ(l->text(4, 8), "Não");  // only -1 is cleared
    EXPECT_EQ(l->text(1, 8), "Não");
    EXPECT_EQ(l->tag(2).toLongLong(), 7);
    EXPECT_FALSE(l->tag(1).isValid());
    EXPECT_EQ(label(f, "lblCompensado"), "100,00");
    EXPECT_EQ(label(f, "lblCompensar"), "265,75");
    EXPECT_EQ(label(f, "lblTotal"), "365,75");

    // An empty period: the placeholder row, the totals as they were.
    ctl<QDateEdit>(f, "txtDataInicio")->setDate(QDate(2000, 1, 1));
    ctl<QDateEdit>(f, "txtDataFim")->setDate(QDate(2000, 1, 31));
    ctl<QPushButton>(f, "btnPreenche")->click();
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->row(1).mid(0, 5), (QStringList{"0000", "", "", "Registro Não Localizado", " "}));
    EXPECT_EQ(label(f, "lblTotal"), "365,75");
    // "P" on it changes nothing and asks nothing.
    pressP(f, 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ChequesWindowTest, EnteringRefusesBadInputAndWritesAHandCheque) {
    auto* f = window();
    auto* valor = ctl<QLineEdit>(f, "txtValor");
    auto* data = ctl<QLineEdit>(f, "txtData");
    struct Case {
        const char* valor;
        const char* data;
        const char* message;
        const char* field;
    } cases[] = {
        {"12A", "10/03/2026", "Valor inválido", "txtValor"},
        {"", "10/03/2026", "Valor inválido", "txtValor"},
        {"12,50", "31/02/2026", "Data de Vencimento inválida", "txtData"},
        {"12,50", "10/13/2026", "Data de Vencimento inválida", "txtData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        valor->setText(QString::fromUtf8(c.valor));
        data->setText(QString::fromLatin1(c.data));
        boxes.answer(MsgResult::OK);
        ctl<QPushButton>(f, "btnIncluir")->click();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(focusedAndSelected(ctl<QWidget>(f, c.field)));
        EXPECT_EQ(count("Cheques"), 0);
    }
    // An over-long note is refused too (pasted past the field's limit).
    ctl<QLineEdit>(f, "txtObs")->setMaxLength(400);
    ctl<QLineEdit>(f, "txtObs")->setText(QString(251, 'X'));
    valor->setText("12,50");
    data->setText("10/03/2026");
    boxes.answer(MsgResult::OK);
    ctl<QPushButton>(f, "btnIncluir")->click();
    EXPECT_EQ(boxes.last().text, "O Campo ultrapassou o limite máximo de caracteres (250)");
    EXPECT_EQ(count("Cheques"), 0);
    ctl<QLineEdit>(f, "txtObs")->clear();

    ctl<QComboBox>(f, "txtBanco")->setEditText("ITAU");
    valor->setText("1.234,56");
    ctl<QPushButton>(f, "btnIncluir")->click();
    const auto rows = db().rows(
        "SELECT CodOs, Data, Banco, Conta, Valor, Vencimento, Pago, "
        "Observacoes FROM Cheques");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toLongLong(), 0);
    EXPECT_EQ(rows[0][1].toString(), day(today));
    EXPECT_EQ(rows[0][2].toString(), "ITAU");
    EXPECT_TRUE(rows[0][3].isNull());
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 1234.56);
    EXPECT_EQ(rows[0][5].toString(), "2026-03-10 00:00:00");
    EXPECT_EQ(rows[0][6].toLongLong(), 0);
    EXPECT_TRUE(rows[0][7].isNull());
    EXPECT_TRUE(valor->text().isEmpty());
    EXPECT_TRUE(ctl<QComboBox>(f, "txtBanco")->currentText().isEmpty());
}

TEST_F(ChequesWindowTest, ClearingPostsOnceAndUnclearingPostsNothing) {
    const qint64 c = addCheque(42, today, 300.00, 0);
    auto* f = window();
    ASSERT_EQ(list(f)->count(), 1);

    boxes.answer(MsgResult::Yes);
    pressP(f, c);
    EXPECT_EQ(boxes.texts(), QStringList{"Lançar Recebimento do Cheque no Livro Caixa"});
    EXPECT_EQ(pago(c).toLongLong(), -1);
    auto cash = db().rows("SELECT Data, Descricao, Entrada, Saida, Saldo, CodOs FROM Caixa");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0][0].toString(), day(today));
    EXPECT_EQ(cash[0][1].toString(), QStringLiteral("CHEQUE CÓD %1/0042").arg(PtBr::code(c)));
    EXPECT_DOUBLE_EQ(cash[0][2].toDouble(), 300.0);
    EXPECT_TRUE(cash[0][3].isNull());
    EXPECT_DOUBLE_EQ(cash[0][4].toDouble(), 300.0);
    EXPECT_TRUE(cash[0][5].isNull());
    EXPECT_EQ(list(f)->text(1, 8), "Sim");
    EXPECT_EQ(label(f, "lblCompensado"), "300,00");

    // Un-clearing offers the reversing entry; answered No, the cash book
    // stays as it is.
    boxes.answer(MsgResult::No);
    pressP(f, c);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "Este pagamento foi lançado no Livro Caixa em " +
                                     PtBr::date(today) + " (R$ 300,00). Lançar o estorno?");
    EXPECT_EQ(pago(c).toLongLong(), 0);
    EXPECT_EQ(count("Caixa"), 1);

    // Clearing again: cleared; its entry is still in the cash book, so
    // nothing is asked or posted, and the operator is told so.
    boxes.answer(MsgResult::OK);
    pressP(f, c);
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text,
              "Este pagamento já foi lançado no Livro Caixa em " + PtBr::date(today));
    EXPECT_EQ(pago(c).toLongLong(), -1);
    EXPECT_EQ(count("Caixa"), 1);
}

TEST_F(ChequesWindowTest, AlteringKeepsTheClearedMarkAndTheOrderAndCancelWritesNothing) {
    const qint64 c = addCheque(42, today, 300.00, -1);
    auto* f = window();
    ListView* l = list(f);
    l->setSelectedIndex(rowOf(l, c));
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    auto* voltar = ctl<QPushButton>(f, "btnVoltar");
    alterar->click();
    EXPECT_EQ(alterar->text(), "Salvar");
    EXPECT_EQ(voltar->text(), "Cancelar");
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "300,00");
    EXPECT_EQ(ctl<QComboBox>(f, "txtBanco")->currentText(), "BANCO DO BRASIL");
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(c));

    // A refused save keeps the window editing.
    ctl<QLineEdit>(f, "txtValor")->setText("ABC");
    boxes.answer(MsgResult::OK);
    alterar->click();
    EXPECT_EQ(boxes.last().text, "Valor inválido");
    EXPECT_EQ(alterar->text(), "Salvar");

    ctl<QLineEdit>(f, "txtValor")->setText("310,00");
    alterar->click();
    EXPECT_EQ(alterar->text(), "Alterar");
    // The totals of the refilled list stay in sight after the save.
    EXPECT_EQ(label(f, "lblTotal"), "310,00");
    EXPECT_EQ(label(f, "lblCompensado"), "310,00");
    // The code panel names the row the refill draws selected.
    ASSERT_EQ(l->selectedIndex(), 1);
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(c));
    EXPECT_EQ(voltar->text(), "Voltar");
    EXPECT_TRUE(l->isEnabled());
    const auto r = db().rows("SELECT CodOs, Data, Valor, Pago FROM Cheques");
    EXPECT_EQ(r[0][0].toLongLong(), 42);
    EXPECT_EQ(r[0][1].toString(), day(today));
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 310.0);
    EXPECT_EQ(r[0][3].toLongLong(), -1);  // still cleared

    alterar->click();
    ctl<QLineEdit>(f, "txtValor")->setText("1,00");
    voltar->click();
    EXPECT_EQ(alterar->text(), "Alterar");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Valor FROM Cheques").toDouble(), 310.0);
    EXPECT_TRUE(Forms::isOpen("frmMoviCheques"));
}

TEST_F(ChequesWindowTest, DeletingAsksFirstAndActsOnTheRowDrawnSelected) {
    const qint64 c = addCheque(0, today, 10.00, 0);
    auto* f = window();
    // Right after the load the first row is drawn selected and the code panel
    // names it: Excluir asks about that cheque.
    ASSERT_EQ(list(f)->selectedIndex(), 1);
    EXPECT_EQ(label(f, "lblCodigo"), PtBr::code(c));
    boxes.answer(MsgResult::No);
    ctl<QPushButton>(f, "btnExcluir")->click();
    EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
    EXPECT_EQ(count("Cheques"), 1);
    boxes.answer(MsgResult::Yes);
    ctl<QPushButton>(f, "btnExcluir")->click();
    EXPECT_EQ(count("Cheques"), 0);
    EXPECT_EQ(list(f)->text(1, 3), "Registro Não Localizado");
    // "Registro Não Localizado" is no cheque: nothing more is asked.
    EXPECT_EQ(label(f, "lblCodigo"), "");
    const int asked = boxes.count();
    ctl<QPushButton>(f, "btnExcluir")->click();
    f->Lista_ItemClick(1);
    ctl<QPushButton>(f, "btnExcluir")->click();
    EXPECT_EQ(boxes.count(), asked);
}

TEST_F(ChequesWindowTest, AClearingWhosePostingFailsLeavesTheChequeAsItWas) {
    const qint64 c = addCheque(42, today, 300.00, 0);
    auto* f = window();
    // A cash book that refuses the row: the mark and the posting go together.
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER no_cash BEFORE INSERT ON Caixa BEGIN "
                  "SELECT RAISE(ABORT, 'livro fechado'); END"));
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    pressP(f, c);
    EXPECT_TRUE(boxes.last().text.startsWith("O cheque não foi gravado."));
    EXPECT_EQ(pago(c).toLongLong(), 0);
    EXPECT_EQ(count("Caixa"), 0);
    EXPECT_EQ(list(f)->text(1, 8), "Não");
}

TEST_F(ChequesWindowTest, ADoubleClickOpensTheOrderOfAChequeOnly) {
    const qint64 client = addClient("ANA");
    const qint64 car = db().insert("Veiculos", {{"CodCliente", client}, {"Placas", "ABC1234"}});
    const qint64 order = addOrder(client, car);
    const qint64 hand = addCheque(0, today, 10.00, 0, QDate(2024, 1, 1));
    const qint64 ofOrder = addCheque(order, today, 20.00, 0, QDate(2024, 1, 2));
    auto* f = window();
    ListView* l = list(f);
    boxes.setLenient(true);
    l->setSelectedIndex(rowOf(l, hand));
    f->Lista_DblClick();
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
    l->setSelectedIndex(rowOf(l, ofOrder));
    f->Lista_DblClick();
    EXPECT_EQ(ModoAbertura, ModoVerOS);
    EXPECT_EQ(CodRegistro, order);
    Form* consulta = Forms::find("frmOSConsulta");
    ASSERT_NE(consulta, nullptr);
    EXPECT_TRUE(consulta->windowTitle().endsWith("[Consulta O.S. " + PtBr::code(order) + "]"));
}

TEST_F(ChequesWindowTest, AChequeWhoseMoneyIsAlreadyInABookIsNotPostedAgain) {
    const qint64 c = addCheque(42, today, 300.00, 0);
    const qint64 settled = addCheque(43, today, 80.00, 0);
    const qint64 open = addCheque(44, today, 55.00, 0);
    // The receivables the closing wrote for the last two; the first of them
    // was settled in the accounts window, which posted its money there.
    const QString settledText = "CHEQUE CÓD " + PtBr::code(settled) + "/0043-00";
    db().insert("ContasReceber", {{"Data", day(today)},
                                  {"Descricao", settledText},
                                  {"Valor", 80.0},
                                  {"Vencimento", day(today)},
                                  {"Pago", 1}});
    db().insert("Banco1", {{"Data", day(today.addDays(-1))},
                           {"Descricao", settledText},
                           {"Entrada", 80.0},
                           {"Saldo", 80.0},
                           {"CodOs", 43}});
    db().insert("ContasReceber",
                {{"Data", day(today)},
                 {"Descricao", "CHEQUE: ANA - CÓD " + PtBr::code(open) + "/0044-02"},
                 {"Valor", 55.0},
                 {"Vencimento", day(today)},
                 {"Pago", 0}});
    // Rows of an earlier version: the file's first start links them.
    ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
    ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    auto* f = window();

    // Cleared with its entry, un-cleared by mistake, cleared again: the
    // cheque's entry is still in the cash book, so nothing is asked or
    // posted, and the operator is told where the money is.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No).answer(MsgResult::OK);
    pressP(f, c);
    pressP(f, c);  // the reversing entry offered, answered No
    pressP(f, c);
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text,
              "Este pagamento já foi lançado no Livro Caixa em " + PtBr::date(today));
    EXPECT_EQ(pago(c).toLongLong(), -1);
    EXPECT_EQ(count("Caixa"), 1);

    // The settled receivable brought the money in already, in the earlier
    // version: its order owed nothing more at the upgrade, so the cheque's
    // money passes the order's figure and Enter (No) posts none of it.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressP(f, settled);
    EXPECT_EQ(boxes.count(), 5);
    EXPECT_EQ(boxes.last().text,
              "Este pagamento de R$ 80,00 passa o que esta O.S. ainda devia desde a conversão "
              "do arquivo de dados (R$ 0,00): o resto já foi lançado.\r\nLançar novamente?");
    EXPECT_EQ(pago(settled).toLongLong(), -1);
    EXPECT_EQ(count("Caixa"), 1);

    // A receivable still open does not: the question comes, Yes posts.
    boxes.answer(MsgResult::Yes);
    pressP(f, open);
    EXPECT_EQ(boxes.count(), 6);
    EXPECT_EQ(count("Caixa"), 2);

    // Once its earlier entry is deleted from the cash book, the cheque may be
    // posted again.
    ASSERT_TRUE(
        db().exec("DELETE FROM Caixa WHERE Descricao LIKE 'CHEQUE CÓD " + PtBr::code(c) + "/%'"));
    pressP(f, c);  // nothing of it in a book: no reversing entry offered
    boxes.answer(MsgResult::Yes);
    pressP(f, c);
    EXPECT_EQ(boxes.count(), 7);
    EXPECT_EQ(count("Caixa"), 2);
}

TEST_F(ChequesWindowTest, AlterarOnTheNotFoundRowDoesNothing) {
    auto* f = window();
    ListView* l = list(f);
    ASSERT_EQ(l->text(1, 3), "Registro Não Localizado");
    l->setSelectedIndex(1);
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    alterar->click();
    EXPECT_EQ(alterar->text(), "Alterar");
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(ctl<QComboBox>(f, "txtBanco")->currentText(), "");
    EXPECT_EQ(label(f, "lblCodigo"), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ChequesWindowTest, AfterPTheToggledChequeStaysSelected) {
    const qint64 first = addCheque(0, today, 10.00, 0, QDate(2024, 1, 1));
    const qint64 second = addCheque(0, today, 20.00, 0, QDate(2024, 1, 2));
    auto* f = window();
    ListView* l = list(f);
    boxes.answer(MsgResult::No);
    pressP(f, second);
    // The refill keeps the selection on the cheque just marked, so a second
    // "P" (to undo a slip) acts on it and not on the first row.
    EXPECT_EQ(l->text(l->selectedIndex()), PtBr::code(second));
    QTest::keyClick(l, Qt::Key_P);
    EXPECT_EQ(pago(second).toLongLong(), 0);
    EXPECT_EQ(pago(first).toLongLong(), 0);
}

// A question asked before an action writes nothing: the cheques window's
// refused edit of an earlier version's cheque.
namespace refused_edit {

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;

class ChequeEditRefused : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        ASSERT_TRUE(db().exec("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)",
                              {kClient, QStringLiteral("TRANSPORTES ALFA")}));
        ASSERT_TRUE(
            db().exec("INSERT INTO OrdemServico (Codigo, CodCliente, EmAberto, Pago) VALUES "
                      "(?, ?, 0, 0)",
                      {kOrder, kClient}));
    }

    // Every row of the money tables, as text: two dumps are equal when
    // nothing was written between them.
    QString dump() {
        QString out;
        for (const char* t : {"Pagamentos", "Cheques", "ContasReceber", "Fiados", "Caixa", "Banco1",
                              "Banco2", "ContaFiado"}) {
            for (const QVariantList& r :
                 db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY Codigo").arg(t))) {
                out += QString::fromLatin1(t) + QLatin1Char(':');
                for (const QVariant& v : r)
                    out += (v.isNull() ? QStringLiteral("~") : v.toString()) + '|';
                out += '\n';
            }
        }
        return out;
    }
    qint64 cents(const QString& sql, const QVariantList& values = {}) {
        return PtBr::toCents(db().scalar(sql, values).toDouble());
    }

    // A cheque of the order as a version before payment codes wrote it: no
    // payment, its receivable "CHEQUE CÓD 0001/0012-00" beside it.
    struct OldCheque {
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    OldCheque oldCheque(qint64 chequeCents, qint64 receivableCents) {
        OldCheque c;
        c.cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(today)},
                                           {"Banco", "BRADESCO"},
                                           {"Valor", PtBr::fromCents(chequeCents)},
                                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                           {"Pago", ReceivedCheques::NotCleared}});
        EXPECT_GT(c.cheque, 0);
        c.receivable = db().insert("ContasReceber",
                                   {{"Data", PtBr::toDbDate(today)},
                                    {"Descricao", PostingTexts::postDatedCheque(c.cheque, kOrder)},
                                    {"Valor", PtBr::fromCents(receivableCents)},
                                    {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                    {"Pago", 0},
                                    {"CodOs", kOrder}});
        EXPECT_GT(c.receivable, 0);
        return c;
    }
    // The earlier file's first start: the rows written so far are linked.
    void upgrade() {
        ASSERT_TRUE(db().exec("PRAGMA user_version = 0"));
        ASSERT_TRUE(PaymentLinks::linkEarlierRows(db()).ok);
    }
};

// The cheques window, refusing an amount below what the cheque has received,
// asks how much that is to word its message: the question writes nothing
// (the refused update wrote nothing either).
TEST_F(ChequeEditRefused, TheReceivedAmountOfARefusedChequeEditWritesNothing) {
    const OldCheque c = oldCheque(12000, 12000);
    // The receivable settled in the cash book by the earlier version.
    ASSERT_TRUE(db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                          {PtBr::toDbDate(today), c.receivable}));
    post(Books::Book::Caixa, today, 12000, Books::Direction::In,
         PostingTexts::postDatedCheque(c.cheque, kOrder));
    upgrade();
    const QString before = dump();

    ReceivedCheques::Entry e;
    e.banco = QStringLiteral("BRADESCO");
    e.valor = QStringLiteral("50,00");
    e.vencimento = PtBr::date(today.addDays(5));
    EXPECT_EQ(ReceivedCheques::update(db(), c.cheque, e, today),
              ReceivedCheques::Saved::BelowReceived);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(ReceivedCheques::receivedCents(db(), c.cheque), 12000);
    EXPECT_EQ(dump(), before) << "the question wrote";
}

}  // namespace

}  // namespace refused_edit
