// A payment's money follows its documents as they stand now, told through the
// real accounts, settling, cheques and pending-orders windows: a receivable
// whose amount was typed over with "Alterar" brings in what the settling
// dialog showed; a reversal row keeps the order of the row it reverses; an
// amount stored that is no money is refused with a message, never settled as
// nothing; and the reversal question names every book that holds the money.
// Every figure is read back from the data file with plain SQL, in cents.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <map>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "support/OperatorSteps.h"
#include "support/Shots.h"

using Accounts::Table;

namespace {

constexpr qint64 kClient = 42;
constexpr qint64 kOrder = 12;

class DocumentsAsTheyStand : public FinanceFixture {
  protected:
    void SetUp() override {
        FinanceFixture::SetUp();
        clientWithClosedOrder(kClient, kOrder);
    }

    // A payment as a closing writes it (Pagamentos with its kind); `order`
    // 0 writes none, as a payment of a row of its own.
    qint64 payment(Payments::Kind kind, qint64 order = kOrder) {
        const qint64 p =
            db().insert("Pagamentos", {{"CodOs", order > 0 ? QVariant(order) : QVariant()},
                                       {"Data", PtBr::toDbDate(today)},
                                       {"Tipo", static_cast<int>(kind)}});
        EXPECT_GT(p, 0);
        return p;
    }
    qint64 receivable(const QString& text, const QVariant& valor, qint64 pay = 0) {
        Database::Values v{{"Data", PtBr::toDbDate(today)},
                           {"Descricao", text},
                           {"Valor", valor},
                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                           {"Pago", 0},
                           {"CodOs", kOrder}};
        if (pay > 0) v.push_back({"CodPagamento", pay});
        const qint64 code = db().insert("ContasReceber", v);
        EXPECT_GT(code, 0);
        return code;
    }
    // An on-credit instalment of a custom plan: the sale, the account's
    // debit and the "O.S. PENDENTE" receivable, one payment.
    struct Sale {
        qint64 payment = 0;
        qint64 sale = 0;
        qint64 receivable = 0;
    };
    Sale sale(qint64 cents, int instalment = 1) {
        Sale s;
        s.payment = payment(Payments::Kind::Sale);
        s.sale = db().insert("Fiados", {{"CodOs", kOrder},
                                        {"CodCliente", kClient},
                                        {"Data", PtBr::toDbDate(today)},
                                        {"Valor", PtBr::fromCents(cents)},
                                        {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                        {"Pago", 0},
                                        {"CodPagamento", s.payment}});
        Books::Posting debit =
            posting(Books::Book::ContaFiado, today, cents, Books::Direction::In,
                    PostingTexts::customAccountDebit(kOrder, instalment), kClient);
        debit.codPagamento = s.payment;
        EXPECT_TRUE(Books::LancaNoLivro(db(), debit).ok);
        s.receivable = receivable(
            PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, instalment),
            PtBr::fromCents(cents), s.payment);
        return s;
    }
    // A post-dated cheque with its receivable, one payment.
    struct Cheque {
        qint64 payment = 0;
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    Cheque cheque(const QVariant& valor) {
        Cheque c;
        c.payment = payment(Payments::Kind::Cheque);
        c.cheque = db().insert("Cheques", {{"CodOs", kOrder},
                                           {"Data", PtBr::toDbDate(today)},
                                           {"Banco", "BRADESCO"},
                                           {"Valor", valor},
                                           {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                           {"Pago", 0},
                                           {"CodPagamento", c.payment}});
        c.receivable =
            receivable(PostingTexts::postDatedCheque(c.cheque, kOrder), valor, c.payment);
        return c;
    }
    // A booklet instalment: its receivable alone.
    qint64 booklet(qint64 cents) {
        return receivable(PostingTexts::bookletInstalment(kOrder, 1), PtBr::fromCents(cents),
                          payment(Payments::Kind::Booklet));
    }

    frmMoviContasPR* accounts(Table t = Table::Receber) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviContasPR*>(Forms::show(QStringLiteral("frmMoviContasPR")));
        EXPECT_NE(f, nullptr);
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(t == Table::Receber ? 0 : 1);
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    // "Alterar" on the receivable's row, its amount typed over, "Alterar"
    // again to save.
    void alterAmount(qint64 code, const QString& amount) {
        frmMoviContasPR* f = accounts();
        ListView* l = f->list(Table::Receber);
        const int i = listRowOf(l, code);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        click(f, "btnAlterar");
        ASSERT_TRUE(f->isAltering());
        type(f, "txtValor", amount);
        click(f, "btnAlterar");
        ASSERT_FALSE(f->isAltering()) << boxes.texts().join('|').toStdString();
    }
    frmMoviContasPRBaixa* openSettling(qint64 code) {
        pressKeyOnRow(accounts()->list(Table::Receber), code);
        return qobject_cast<frmMoviContasPRBaixa*>(Forms::find("frmMoviContasPRBaixa"));
    }
    // Settled in full on `day` into `book`; what the dialog showed as the
    // total is returned.
    QString settleFull(qint64 code, const QDate& day, const char* book = "optCaixa") {
        frmMoviContasPRBaixa* d = openSettling(code);
        if (!d) return QString();
        const QString shown = ctl<QLabel>(d, "lblValor")->text();
        type(d, "txtVencimento", PtBr::date(day));
        ctl<QRadioButton>(d, book)->setChecked(true);
        click(d, "btnSalvar");
        return shown;
    }
    void settlePart(qint64 code, const QDate& day, const QString& amount,
                    const char* book = "optCaixa") {
        frmMoviContasPRBaixa* d = openSettling(code);
        ASSERT_NE(d, nullptr);
        ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
        type(d, "txtDataPagto", PtBr::date(day));
        type(d, "txtValor", amount);
        type(d, "txtNovaData", PtBr::date(today.addDays(10)));
        ctl<QRadioButton>(d, book)->setChecked(true);
        click(d, "btnSalvar");
    }
    qint64 remainderOf(qint64 pay) {
        return db()
            .scalar(
                "SELECT MAX(Codigo) FROM ContasReceber WHERE CodPagamento = ? AND "
                "IFNULL(Pago, 0) = 0",
                {pay})
            .toLongLong();
    }

    qint64 net(const char* book, const QString& where = QString(),
               const QVariantList& values = {}) {
        return db()
            .scalar(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
                                   "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1%2")
                        .arg(QLatin1String(book),
                             where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    values)
            .toLongLong();
    }
    qint64 allBooks() { return net("Caixa") + net("Banco1") + net("Banco2"); }
    bool paid(const char* table, qint64 code) {
        return db().scalar(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                               .arg(QLatin1String(table)),
                           {code})
                   .toLongLong() != 0;
    }
    QStringList questions() const {
        QStringList out;
        for (const auto& b : boxes.boxes())
            if (b.buttons != MsgButtons::OK) out << b.text;
        return out;
    }
};

}  // namespace

// A receivable raised by hand with "Alterar" (100,00 to 120,00) and settled:
// the book gets the 120,00 the settling dialog showed and the counter took
// in, with no question, settled in full or in a part and its remainder,
// beside a sale, a cheque or alone. Lowered (100,00 to 80,00) it brings in
// the 80,00 and its payment is paid: the rest is written off.
TEST_F(DocumentsAsTheyStand, AReceivableTypedOverBringsInWhatTheDialogShowed) {
    enum class Of { Sale, Cheque, Booklet };
    const struct {
        const char* name;
        Of of;
        const char* typed;
        const char* part;  // settled in part first, then the remainder in full
        qint64 book;
    } cases[] = {
        {"a sale's receivable raised, in full", Of::Sale, "120,00", nullptr, 12000},
        {"a cheque's receivable raised, in full", Of::Cheque, "120,00", nullptr, 12000},
        {"a booklet's receivable raised, in full", Of::Booklet, "120,00", nullptr, 12000},
        {"a sale's receivable raised, in two parts", Of::Sale, "120,00", "60,00", 12000},
        {"a cheque's receivable raised, in two parts", Of::Cheque, "120,00", "60,00", 12000},
        {"a sale's receivable lowered, in full", Of::Sale, "80,00", nullptr, 8000},
        {"a sale's receivable lowered, in two parts", Of::Sale, "80,00", "30,00", 8000},
        {"a cheque's receivable lowered, in full", Of::Cheque, "80,00", nullptr, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        for (const char* t :
             {"Caixa", "ContasReceber", "Pagamentos", "Fiados", "ContaFiado", "Cheques"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Pago = 0"));
        qint64 code = 0, pay = 0, saleCode = 0;
        switch (c.of) {
            case Of::Sale: {
                const Sale s = sale(10000);
                code = s.receivable, pay = s.payment, saleCode = s.sale;
                break;
            }
            case Of::Cheque: {
                const Cheque ch = cheque(100.0);
                code = ch.receivable, pay = ch.payment;
                break;
            }
            case Of::Booklet:
                code = booklet(10000);
                pay = db().scalar("SELECT CodPagamento FROM ContasReceber WHERE Codigo = ?", {code})
                          .toLongLong();
                break;
        }
        alterAmount(code, QString::fromLatin1(c.typed));
        if (HasFatalFailure()) return;
        if (c.part) {
            settlePart(code, today.addDays(-1), QString::fromLatin1(c.part));
            const qint64 rest = remainderOf(pay);
            ASSERT_GT(rest, code);
            settleFull(rest, today);
        } else {
            EXPECT_EQ(settleFull(code, today), QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(net("Caixa"), c.book);
        EXPECT_EQ(questions(), QStringList()) << "no money of it was in a book";
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ContasReceber WHERE CodPagamento = ? AND "
                              "IFNULL(Pago, 0) = 0",
                              {pay})
                      .toLongLong(),
                  0);
        if (saleCode) {
            EXPECT_TRUE(paid("Fiados", saleCode));
            EXPECT_TRUE(paid("OrdemServico", kOrder));
        }
        expectChained(Books::Book::Caixa);
    }
}

// A receivable of a payment of its own (no order on the payment), whose rows
// carry the order: settled, reopened with the reversal and settled again.
// Each reversal row carries the order of the row it reverses, so the book's
// money by order is what stands: 65,00 for a 65,00 receivable.
TEST_F(DocumentsAsTheyStand, AReversalKeepsTheOrderOfTheRowItReverses) {
    const qint64 own = payment(Payments::Kind::Receivable, 0);
    const qint64 code = receivable(
        PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, 1), 65.0, own);
    settleFull(code, today.addDays(-2));
    ASSERT_EQ(net("Caixa", "CodOs = ?", {kOrder}), 6500);

    boxes.answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen, reverse
    pressKeyOnRow(accounts()->list(Table::Receber), code);
    ASSERT_FALSE(paid("ContasReceber", code));
    EXPECT_EQ(net("Caixa"), 0);
    EXPECT_EQ(net("Caixa", "CodOs = ?", {kOrder}), 0) << "the reversal lost its order";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Caixa WHERE Descricao LIKE 'ESTORNO: %' AND "
                          "IFNULL(CodOs, 0) <> ?",
                          {kOrder})
                  .toLongLong(),
              0);

    settleFull(code, today);
    EXPECT_EQ(net("Caixa"), 6500);
    EXPECT_EQ(net("Caixa", "CodOs = ?", {kOrder}), 6500);
    expectChained(Books::Book::Caixa);
    EXPECT_TRUE(boxes.allAnswered());
}

// A receivable whose stored amount is no money (kept as text, blank,
// negative, absurd) is refused at "P" with a message naming its description
// and the amount as stored: never marked paid with nothing in the book. The
// settlement itself refuses it too, in full or in part.
TEST_F(DocumentsAsTheyStand, AReceivableOfNoMoneyIsRefusedWithItsName) {
    const struct {
        const char* name;
        QVariant stored;
        const char* shown;
    } cases[] = {
        {"kept as text", QStringLiteral("1.234,56"), "gravado como \"1.234,56\""},
        {"letters", QStringLiteral("abc"), "gravado como \"abc\""},
        {"blank", QStringLiteral(""), "gravado em branco"},
        {"negative", -50.0, "gravado como \"-50\""},
        {"absurd", 1e300, "gravado como \"1e+300\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        boxes.setLenient(true);
        ASSERT_TRUE(db().exec("DELETE FROM ContasReceber"));
        const qint64 pay = payment(Payments::Kind::Booklet);
        const qint64 code = receivable(QStringLiteral("REBOQUE DO CAMINHÃO"), c.stored, pay);
        ASSERT_EQ(db().scalar("SELECT typeof(Valor) FROM ContasReceber WHERE Codigo = ?", {code})
                      .toString(),
                  c.stored.typeId() == QMetaType::QString ? "text" : "real");

        pressKeyOnRow(accounts()->list(Table::Receber), code);
        EXPECT_EQ(Forms::find("frmMoviContasPRBaixa"), nullptr);
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("O valor da conta \"REBOQUE DO CAMINHÃO\" (%1) não é um valor em "
                                 "reais. Corrija-o com \"Alterar\" antes da baixa.")
                      .arg(QString::fromUtf8(c.shown)));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);

        for (const bool partial : {false, true}) {
            Accounts::Settlement s;
            s.receivable = code;
            s.partial = partial;
            s.paymentDate = today;
            s.paidCents = partial ? 1000 : 0;
            s.newDue = today.addDays(10);
            const Accounts::SettleOutcome done = Accounts::Settle(db(), s);
            EXPECT_FALSE(done.ok) << (partial ? "in part" : "in full");
            EXPECT_TRUE(done.error.contains(QStringLiteral("REBOQUE DO CAMINHÃO")))
                << done.error.toStdString();
        }
        EXPECT_FALSE(paid("ContasReceber", code));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ContasReceber").toLongLong(), 1);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Caixa").toLongLong(), 0);
    }
}

// A cheque whose stored amount is no money is not cleared ("1.234,56" kept
// as text brought 1,23 in; "abc" and -50 brought nothing), and a sale of
// -60,00 is not marked paid in O.S. Pendentes: each says why, naming it.
TEST_F(DocumentsAsTheyStand, AChequeOrASaleOfNoMoneyIsRefusedWithItsName) {
    const struct {
        const char* name;
        QVariant stored;
        const char* shown;
    } cheques[] = {
        {"kept as text", QStringLiteral("1.234,56"), "gravado como \"1.234,56\""},
        {"letters", QStringLiteral("abc"), "gravado como \"abc\""},
        {"negative", -50.0, "gravado como \"-50\""},
    };
    boxes.setLenient(true);  // "Lançar Recebimento do Cheque no Livro Caixa" Yes, if asked
    for (const auto& c : cheques) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        const Cheque ch = cheque(c.stored);
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        ASSERT_NE(f, nullptr);
        ctl<QPushButton>(f, "btnPreenche")->click();
        pressKeyOnRow(ctl<ListView>(f, "Lista"), ch.cheque);
        EXPECT_FALSE(paid("Cheques", ch.cheque));
        EXPECT_FALSE(paid("ContasReceber", ch.receivable));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Caixa").toLongLong(), 0);
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("O valor do cheque %1 (%2) não é um valor em reais. Corrija-o "
                                 "com \"Alterar\" antes de marcar a compensação.")
                      .arg(PtBr::code(ch.cheque), QString::fromUtf8(c.shown)));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    }

    Forms::discardAll();
    boxes.clear();
    // The sale alone, as an older file may hold it (its debit of -60,00
    // would be no posting either).
    Sale s;
    s.payment = payment(Payments::Kind::Sale);
    s.sale = db().insert("Fiados", {{"CodOs", kOrder},
                                    {"CodCliente", kClient},
                                    {"Data", PtBr::toDbDate(today)},
                                    {"Valor", -60.0},
                                    {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                    {"Pago", 0},
                                    {"CodPagamento", s.payment}});
    s.receivable =
        receivable(PostingTexts::customPending(QStringLiteral("TRANSPORTES ALFA"), kOrder, 1),
                   -60.0, s.payment);
    ModoAbertura = ModoNormal;
    auto* sales = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
    ASSERT_NE(sales, nullptr);
    ctl<QComboBox>(sales, "cboOS")->setCurrentIndex(2);
    ctl<QPushButton>(sales, "btnTodos")->click();
    pressKeyOnRow(ctl<ListView>(sales, "Lista"), s.sale);
    EXPECT_FALSE(paid("Fiados", s.sale));
    EXPECT_FALSE(paid("ContasReceber", s.receivable));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Caixa").toLongLong(), 0);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("O valor da O.S. pendente 0012 (gravado como \"-60\") não é um valor "
                             "em reais: a O.S. pendente não foi marcada como paga."));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
}

// 30,00 of a 70,00 on-credit instalment settled in part into the cash book,
// its 40,00 remainder into Banco 01; "P" on the paid remainder: the reopening
// question names the part settled before and the sale, which reopen with it,
// and the reversal question names each book with its amount and date, and
// the total. Answered Yes, both books give their money back.
TEST_F(DocumentsAsTheyStand, TheReversalQuestionNamesEachBookAndWhatReopens) {
    const struct {
        const char* name;
        QDate part, rest;
    } cases[] = {
        {"one day", today.addDays(-1), today.addDays(-1)},
        {"two days", today.addDays(-3), today.addDays(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        for (const char* t :
             {"Caixa", "Banco1", "ContasReceber", "Pagamentos", "Fiados", "ContaFiado"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + t));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Pago = 0"));
        const Sale s = sale(7000, 2);
        settlePart(s.receivable, c.part, "30,00", "optCaixa");
        const qint64 rest = remainderOf(s.payment);
        ASSERT_GT(rest, s.receivable);
        settleFull(rest, c.rest, "optBanco1");
        ASSERT_EQ(net("Caixa"), 3000);
        ASSERT_EQ(net("Banco1"), 4000);
        ASSERT_TRUE(paid("Fiados", s.sale));
        ASSERT_TRUE(questions().isEmpty()) << questions().join('|').toStdString();

        boxes.answer(MsgResult::Yes).answer(MsgResult::Yes);  // reopen, reverse
        pressKeyOnRow(accounts()->list(Table::Receber), rest);
        EXPECT_EQ(questions(),
                  QStringList(
                      {QStringLiteral("Esta conta foi paga em %1.\r\nDo mesmo pagamento, serão "
                                      "reabertas também: a conta \"O.S. PENDENTE: TRANSPORTES "
                                      "ALFA - Nº 0012-02\" (R$ 30,00, paga em %2); e a venda da "
                                      "O.S. 0012 em O.S. Pendentes (R$ 70,00).\r\nReabrir a conta?")
                           .arg(PtBr::date(c.rest), PtBr::date(c.part)),
                       QStringLiteral("Este pagamento foi lançado no Livro Caixa em %1 (R$ 30,00) "
                                      "e no Banco 01 em %2 (R$ 40,00), total R$ 70,00.\r\n"
                                      "Lançar o estorno?")
                           .arg(PtBr::date(c.part), PtBr::date(c.rest))}));
        EXPECT_EQ(net("Caixa"), 0);
        EXPECT_EQ(net("Banco1"), 0);
        EXPECT_FALSE(paid("ContasReceber", s.receivable));
        EXPECT_FALSE(paid("ContasReceber", rest));
        EXPECT_FALSE(paid("Fiados", s.sale));
        EXPECT_TRUE(boxes.allAnswered());
    }
}

// The reversal question of the story above as the real box draws it over the
// accounts window, on a screen of 1366×768, for a look by hand:
// VELUTRA_PICTURES=1 SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
// xvfb-run -s "-screen 0 1366x768x24" tests/test_finance
// --gtest_filter='*ReversalQuestionShot*'
TEST_F(DocumentsAsTheyStand, ReversalQuestionShot) {
    MAKES_PICTURES_ON_REQUEST();
    const Sale s = sale(7000, 2);
    settlePart(s.receivable, today.addDays(-3), "30,00", "optCaixa");
    const qint64 rest = remainderOf(s.payment);
    settleFull(rest, today.addDays(-1), "optBanco1");
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    pressKeyOnRow(accounts()->list(Table::Receber), rest);
    const QStringList asked = questions();
    ASSERT_EQ(asked.size(), 2);
    // The same questions again, on the real boxes.
    setDialogs(nullptr);
    frmMoviContasPR* f = accounts();
    f->window()->resize(1366, 768);
    int shot = 0;
    for (const QString& text : asked) {
        const QString file = QStringLiteral("reopen-%1.png").arg(++shot);
        QTimer::singleShot(300, [file] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            const QPixmap screen = QApplication::primaryScreen()->grabWindow(0);
            EXPECT_TRUE(
                (screen.isNull() ? box->grab() : screen)
                    .save(Shots::dir(QStringLiteral("/tmp/shots")) + QLatin1Char('/') + file));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MsgBox(text, MsgButtons::YesNo, MsgIcon::Question);
    }
    setDialogs(&boxes);
}

// A payable whose stored amount is no money is paid with the amount typed:
// the box proposes none (it proposed "0,00", or a figure of nonsense for an
// absurd amount), and the cash book gets what was typed.
TEST_F(DocumentsAsTheyStand, APayableOfNoMoneyIsPaidWithTheAmountTyped) {
    const struct {
        const char* name;
        QVariant stored;
    } cases[] = {
        {"letters", QStringLiteral("abc")},
        {"negative", -50.0},
        {"absurd", 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        boxes.clear();
        ASSERT_TRUE(db().exec("DELETE FROM Caixa"));
        const qint64 code = db().insert("ContasPagar", {{"Data", PtBr::toDbDate(today)},
                                                        {"Descricao", "ALUGUEL DO GALPÃO"},
                                                        {"Valor", c.stored},
                                                        {"Vencimento", PtBr::toDbDate(today)},
                                                        {"Pago", 0}});
        frmMoviContasPR* f = accounts(Table::Pagar);
        boxes.answerInput(PtBr::date(today)).answerInput("50,00");
        pressKeyOnRow(f->list(Table::Pagar), code);
        ASSERT_GE(boxes.count(), 2);
        EXPECT_EQ(boxes.boxes().at(1).text, QStringLiteral("Digite o Valor Pago"));
        EXPECT_EQ(boxes.boxes().at(1).defaultText, QString());
        EXPECT_TRUE(paid("ContasPagar", code));
        EXPECT_EQ(db().scalar("SELECT ROUND(Valor * 100) FROM ContasPagar WHERE Codigo = ?", {code})
                      .toLongLong(),
                  5000);
        EXPECT_EQ(net("Caixa"), -5000);
        EXPECT_TRUE(boxes.allAnswered());
    }
}
