// A money window left open while the document it shows is changed elsewhere
// (a reclosing lowers it, another window pays it, another computer on the same
// data file corrects or clears it): the window's action is refused with the
// document's new figure, writes nothing, and the window shows the document
// again. The data file is read back with plain SQL: every money table as it
// was before the action.
#include <QComboBox>
#include <QLabel>
#include <functional>
#include <utility>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviFiados.h"

namespace {

class StaleMoneyWindows : public TypedOnFixture {
  public:
    // For the tables of cases.
    using ClosingFixture::boxes_;
    using OrderWindowFixture::db;
    using PaymentWindow::ctl;

    // The order of 100,00 closed in a booklet of two instalments of 52,50
    // (5% of interest).
    void booklet() {
        TypedOnFixture::freshOrder("Juros", "0,05");
        ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
        ASSERT_TRUE(handOver(os));
        tab(Closing::TabCarne);
        click(button("btnParcelasAdd_2"));
        boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
        click(button("btnFechar_2"));
        ASSERT_TRUE(bothClosed());
        ASSERT_EQ(cents("SELECT SUM(Valor) FROM ContasReceber"), 10500);
        boxes_.clear();
    }
    // The order of 100,00 closed on a custom plan with 4,00 off: 50,00 on
    // the client's account (a sale with its "O.S. PENDENTE" receivable) and a
    // post-dated cheque of 46,00.
    void customPlan() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        boxes_.clear();
    }
    // The second instalment of the booklet.
    qint64 secondInstalment() {
        return code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CARNÊ%-02'");
    }
    qint64 sale() { return code("SELECT Codigo FROM Fiados"); }
    qint64 cheque() { return code("SELECT Codigo FROM Cheques"); }
    // A new payable of 80,00 due in ten days.
    void newPayable() {
        Accounts::Account a;
        a.date = QDate::currentDate();
        a.description = QStringLiteral("ALUGUEL DA OFICINA");
        a.cents = 8000;
        a.due = QDate::currentDate().addDays(10);
        EXPECT_TRUE(Accounts::Insert(db(), Accounts::Table::Pagar, a).ok);
        payable_ = code("SELECT MAX(Codigo) FROM ContasPagar");
    }
    qint64 payable() const { return payable_; }
    qint64 payable_ = 0;

    // The order reopened, one of its two filters taken off (it now charges
    // 75,00) and closed again on what was paid before, through the closing
    // window.
    void filterTakenOffAndReclosed() {
        reopenOrder();
        ASSERT_TRUE(db().exec(
            "UPDATE OSPecas SET Quantidade = 1 WHERE CodOS = ? AND Descricao = 'FILTRO'", {os}));
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 75 WHERE Codigo = ?", {os}));
        ASSERT_TRUE(handOver(os));
        closeOnEarlierPayments();
        boxes_.clear();
    }

    // ---- the windows left open ----
    frmMoviContasPR* accountsWindow() { return Forms::find<frmMoviContasPR>(); }
    ListView* receivables() { return accountsWindow()->list(Accounts::Table::Receber); }
    ListView* payables() { return accountsWindow()->list(Accounts::Table::Pagar); }
    // The accounts window with the receivable's row selected.
    void accountsOn(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        const int i = listRowOf(f->list(Accounts::Table::Receber), receivable);
        ASSERT_GT(i, 0);
        f->list(Accounts::Table::Receber)->setSelectedIndex(i);
    }
    // "P" on the receivable in the accounts window: its settling dialog.
    void settlingDialogOn(qint64 receivable) {
        frmMoviContasPR* f = accounts();
        ASSERT_NE(f, nullptr);
        pressKeyOnRow(f->list(Accounts::Table::Receber), receivable);
        ASSERT_NE(Forms::find<frmMoviContasPRBaixa>(), nullptr);
    }
    frmMoviFiados* salesWindow() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviFiados*>(Forms::show(QStringLiteral("frmMoviFiados")));
        EXPECT_NE(f, nullptr);
        ctl<QComboBox>(f, "cboOS")->setCurrentIndex(CreditSales::Todas);
        ctl<QPushButton>(f, "btnTodos")->click();
        return f;
    }
    frmMoviCheques* chequesWindow() {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        EXPECT_NE(f, nullptr);
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim"))
            end->setDate(QDate::currentDate().addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        return f;
    }
    ListView* salesList() { return ctl<ListView>(Forms::find<frmMoviFiados>(), "Lista"); }
    ListView* chequesList() { return ctl<ListView>(Forms::find<frmMoviCheques>(), "Lista"); }
    // "Alterar" in the cheques window on the cheque's row: its fields loaded.
    void chequeAlterationOn(qint64 code) {
        frmMoviCheques* f = chequesWindow();
        const int i = listRowOf(chequesList(), code);
        ASSERT_GT(i, 0);
        chequesList()->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_EQ(ctl<QPushButton>(f, "btnAlterar")->text(), "Salvar");
    }
    // The alteration saved with one field typed over.
    void chequeSaved(const char* field, const QString& text) {
        auto* f = Forms::find<frmMoviCheques>();
        ASSERT_NE(f, nullptr);
        auto* edit = ctl<QLineEdit>(f, field);
        edit->setFocus();
        edit->setText(text);
        QTest::mouseClick(ctl<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
    }
    // A cell of the row of `code` as the list shows it now.
    static QString cell(ListView* l, qint64 code, int column) {
        const int i = listRowOf(l, code);
        return i > 0 ? l->text(i, column) : QStringLiteral("(not listed)");
    }

    // Everything a money action may write, row by row.
    QStringList money() {
        QStringList all;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber",
                              "ContasPagar", "Fiados", "ContaFiado", "Pagamentos", "OrdemServico"})
            all << QString::fromLatin1(t) << rows(t, "*");
        return all;
    }
    // The warning that refused the action (the last box with an exclamation).
    QString refusal() {
        for (auto b = boxes_.boxes().rbegin(); b != boxes_.boxes().rend(); ++b)
            if (b->icon == MsgIcon::Exclamation) return b->text;
        return QString();
    }
};

struct Case {
    const char* name;
    std::function<void(StaleMoneyWindows&)> story;      // the closing and what came after
    std::function<void(StaleMoneyWindows&)> show;       // the window opened, left open
    std::function<void(StaleMoneyWindows&)> meanwhile;  // the document changed elsewhere
    std::function<void(StaleMoneyWindows&)> act;        // the operator acts in that window
    const char* said;                                   // the refusal names the new figure
    std::function<QString(StaleMoneyWindows&)> shownAfter;
    const char* expectedShown;  // what the window shows again
};

}  // namespace

// (Failed before the change: the dialog that showed 52,50 booked the 26,25
// left by the reclosing and marked the instalment paid; "Alterar" wrote the
// 52,50 back; O.S. Pendentes marked paid the sale lowered to 25,00, un-marked
// a sale paid meanwhile with its reversal; the accounts window reopened and
// reversed a receivable it showed open; the cheques window cleared a cheque
// corrected meanwhile at its new amount and un-cleared one it showed not
// cleared.)
TEST_F(StaleMoneyWindows, AnActionOnADocumentChangedSinceItWasShownWritesNothing) {
    using S = StaleMoneyWindows;
    const QString today = PtBr::date(QDate::currentDate());
    const auto booklet = [](S& t) { t.booklet(); };
    const auto custom = [](S& t) { t.customPlan(); };
    const auto reclosed = [](S& t) { t.filterTakenOffAndReclosed(); };
    const auto dialogOnSecond = [](S& t) { t.settlingDialogOn(t.secondInstalment()); };
    const auto dialogShows = [](S& t) {
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        return d ? t.ctl<QLabel>(d, "lblValor")->text() : QStringLiteral("(closed)");
    };
    const std::vector<Case> cases = {
        {"settling dialog, Pagamento Total, instalment lowered by a reclosing", booklet,
         dialogOnSecond, reclosed,
         [today](S& t) {
             auto* d = Forms::find<frmMoviContasPRBaixa>();
             ASSERT_NE(d, nullptr);
             t.ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(0);
             t.ctl<QLineEdit>(d, "txtVencimento")->setText(today);
             t.ctl<QPushButton>(d, "btnSalvar")->click();
         },
         "R$ 26,25", dialogShows, "26,25"},
        {"settling dialog, Pagamento Parcial, instalment lowered by a reclosing", booklet,
         dialogOnSecond, reclosed,
         [today](S& t) {
             auto* d = Forms::find<frmMoviContasPRBaixa>();
             ASSERT_NE(d, nullptr);
             t.ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
             t.ctl<QLineEdit>(d, "txtDataPagto")->setText(today);
             t.ctl<QLineEdit>(d, "txtValor")->setText("20,00");
             d->txtValor_LostFocus();
             t.ctl<QLineEdit>(d, "txtNovaData")
                 ->setText(PtBr::date(QDate::currentDate().addMonths(3)));
             t.ctl<QPushButton>(d, "btnSalvar")->click();
         },
         "R$ 26,25", dialogShows, "26,25"},
        {"accounts window, \"Alterar\" left open, only the due date changed", booklet,
         [](S& t) {
             t.accountsOn(t.secondInstalment());
             QTest::mouseClick(t.ctl<QPushButton>(t.accountsWindow(), "btnAlterar"),
                               Qt::LeftButton);
             ASSERT_TRUE(t.accountsWindow()->isAltering());
             ASSERT_EQ(t.ctl<QLineEdit>(t.accountsWindow(), "txtValor")->text(), "52,50");
         },
         reclosed,
         [](S& t) {
             auto* due = t.ctl<QLineEdit>(t.accountsWindow(), "txtVencimento");
             due->setFocus();
             due->setText(PtBr::date(QDate::currentDate().addMonths(4)));
             QTest::mouseClick(t.ctl<QPushButton>(t.accountsWindow(), "btnAlterar"),
                               Qt::LeftButton);
         },
         "R$ 26,25", [](S& t) { return S::cell(t.receivables(), t.secondInstalment(), 3); },
         "26,25"},
        {"accounts window, \"P\" on a receivable shown open, paid since in O.S. Pendentes", custom,
         [](S& t) { t.accountsOn(t.onCredit()); },
         [](S& t) {
             frmMoviFiados* f = t.salesWindow();
             t.boxes_.answer(MsgResult::Yes);  // "Lançar pagamento…"
             pressKeyOnRow(t.salesList(), t.sale());
             f->unload();
             ASSERT_EQ(t.code("SELECT Pago FROM Fiados"), 1);
         },
         [](S& t) { pressKeyOnRow(t.receivables(), t.onCredit()); }, "agora está paga",
         [](S& t) { return S::cell(t.receivables(), t.onCredit(), 5); }, "Sim"},
        {"accounts window, \"P\" on a receivable shown paid, reopened since in O.S. Pendentes",
         [](S& t) {
             t.customPlan();
             t.settle(t.onCredit());
             ASSERT_EQ(t.code("SELECT Pago FROM Fiados"), 1);
         },
         [](S& t) { t.accountsOn(t.onCredit()); },
         [](S& t) {
             frmMoviFiados* f = t.salesWindow();
             t.boxes_.answer(MsgResult::Yes);  // the reversal
             pressKeyOnRow(t.salesList(), t.sale());
             f->unload();
             ASSERT_EQ(t.code("SELECT Pago FROM Fiados"), 0);
         },
         [](S& t) { pressKeyOnRow(t.receivables(), t.onCredit()); }, "agora está em aberto",
         [](S& t) { return S::cell(t.receivables(), t.onCredit(), 5); }, "Não"},
        {"O.S. Pendentes, \"P\" on a sale lowered by a reclosing", custom,
         [](S& t) { t.salesWindow(); }, reclosed,
         [](S& t) { pressKeyOnRow(t.salesList(), t.sale()); }, "R$ 25,00",
         [](S& t) { return S::cell(t.salesList(), t.sale(), 4); }, "25,00"},
        {"O.S. Pendentes, \"P\" on a sale shown unpaid, paid since in Contas a Receber", custom,
         [](S& t) { t.salesWindow(); }, [](S& t) { t.settle(t.onCredit()); },
         [](S& t) { pressKeyOnRow(t.salesList(), t.sale()); }, "agora está paga",
         [](S& t) { return S::cell(t.salesList(), t.sale(), 6); }, "Sim"},
        // Nothing in this program changes a cheque behind the cheques window:
        // another computer on the same data file does, with its own windows.
        {"Relação de Cheques, \"P\" on a cheque corrected at another computer", custom,
         [](S& t) { t.chequesWindow(); },
         [](S& t) {
             const ReceivedCheques::Entry e{
                 "BRADESCO", "555", "CH-9", "50,00", PtBr::date(QDate::currentDate().addDays(40)),
                 ""};
             ASSERT_EQ(ReceivedCheques::update(t.db(), t.cheque(), e, QDate::currentDate()),
                       ReceivedCheques::Saved::Written);
         },
         [](S& t) { pressKeyOnRow(t.chequesList(), t.cheque()); }, "R$ 50,00",
         [](S& t) { return S::cell(t.chequesList(), t.cheque(), 6); }, "50,00"},
        {"Relação de Cheques, \"P\" on a cheque shown not cleared, cleared at another computer",
         custom, [](S& t) { t.chequesWindow(); },
         [](S& t) {
             const auto c = ReceivedCheques::find(t.db(), t.cheque());
             ASSERT_TRUE(c);
             ASSERT_TRUE(ReceivedCheques::toggleCleared(t.db(), *c, true, QDate::currentDate()));
         },
         [](S& t) { pressKeyOnRow(t.chequesList(), t.cheque()); }, "agora está compensado",
         [](S& t) { return S::cell(t.chequesList(), t.cheque(), 8); }, "Sim"},
        // "Alterar" left open with the amount loaded: typing over the due
        // date alone must not write the old amount back.
        {"Relação de Cheques, \"Alterar\" left open, corrected at another computer", custom,
         [](S& t) {
             t.chequeAlterationOn(t.cheque());
             ASSERT_EQ(t.ctl<QLineEdit>(Forms::find<frmMoviCheques>(), "txtValor")->text(),
                       "46,00");
         },
         [](S& t) {
             const ReceivedCheques::Entry e{
                 "BRADESCO", "555", "CH-9", "50,00", PtBr::date(QDate::currentDate().addDays(40)),
                 ""};
             ASSERT_EQ(ReceivedCheques::update(t.db(), t.cheque(), e, QDate::currentDate()),
                       ReceivedCheques::Saved::Written);
         },
         [](S& t) { t.chequeSaved("txtData", PtBr::date(QDate::currentDate().addDays(50))); },
         "R$ 50,00", [](S& t) { return S::cell(t.chequesList(), t.cheque(), 6); }, "50,00"},
        {"Relação de Cheques, \"Alterar\" left open, cleared at another computer", custom,
         [](S& t) { t.chequeAlterationOn(t.cheque()); },
         [](S& t) {
             const auto c = ReceivedCheques::find(t.db(), t.cheque());
             ASSERT_TRUE(c);
             ASSERT_TRUE(ReceivedCheques::toggleCleared(t.db(), *c, true, QDate::currentDate()));
         },
         [](S& t) { t.chequeSaved("txtObs", "DEPOSITAR NA SEXTA"); }, "agora está compensado",
         [](S& t) { return S::cell(t.chequesList(), t.cheque(), 8); }, "Sim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.story(*this);
        if (HasFatalFailure()) return;
        c.show(*this);
        if (HasFatalFailure()) return;
        c.meanwhile(*this);
        if (HasFatalFailure()) return;
        const QStringList before = money();
        boxes_.clear();
        // Whatever the window asks is answered Yes: the refusal must come
        // before any question could bring money in or take it out.
        boxes_.setPermissive(true);
        c.act(*this);
        boxes_.setPermissive(false);
        EXPECT_EQ(money(), before) << boxes_.texts().join(" | ").toStdString();
        const QString said = refusal();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_TRUE(said.contains("enquanto esta janela estava aberta")) << said.toStdString();
        EXPECT_TRUE(said.endsWith("Nada foi alterado.")) << said.toStdString();
        EXPECT_EQ(c.shownAfter(*this), QString::fromUtf8(c.expectedShown));
        Forms::discardAll();
        boxes_.clear();
    }
}

namespace {

// Boxes that let another computer change the document while a question of
// the window is on screen: the change is made when a box whose text holds
// `when` is asked, then the box is answered Yes.
class ChangedDuringQuestion : public ScriptedDialogs {
  public:
    ChangedDuringQuestion(QString when, std::function<void()> change)
        : when_(std::move(when)), change_(std::move(change)) {
        setPermissive(true);
    }
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        if (change_ && text.contains(when_)) std::exchange(change_, nullptr)();
        return ScriptedDialogs::message(text, buttons, icon, title);
    }
    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        if (change_ && prompt.contains(when_)) std::exchange(change_, nullptr)();
        return ScriptedDialogs::input(prompt, title, defaultText);
    }
    QString refusal() const {
        for (auto b = boxes().rbegin(); b != boxes().rend(); ++b)
            if (b->icon == MsgIcon::Exclamation) return b->text;
        return QString();
    }

  private:
    QString when_;
    std::function<void()> change_;
};

struct Race {
    const char* name;
    std::function<void(StaleMoneyWindows&)> show;
    const char* question;  // on screen when the other computer acts
    std::function<void(StaleMoneyWindows&)> change;
    std::function<void(StaleMoneyWindows&)> act;
    const char* said;
    QStringList typed = {};  // the input boxes' answers, in order
};

}  // namespace

// The window's own look before its questions found the document as shown;
// the other computer changes it while the question is on screen. The
// action's transaction reads it again and writes nothing.
// (Failed before the change: the cheque cleared at its corrected 50,00, the
// sale marked at the 25,00 the reclosing left, the receivable settled at the
// 60,00 typed elsewhere, and the altered receivable reopened with its
// reversal; the sale marked and the cheque cleared at what their receivable
// was typed over to elsewhere, after the question had named the row's
// amount.)
TEST_F(StaleMoneyWindows, ADocumentChangedWhileTheWindowAsksWritesNothing) {
    using S = StaleMoneyWindows;
    const std::vector<Race> races = {
        {"Relação de Cheques: corrected elsewhere while clearing is asked",
         [](S& t) { t.chequesWindow(); }, "Lançar Recebimento do Cheque",
         [](S& t) {
             const ReceivedCheques::Entry e{
                 "BRADESCO", "555", "CH-9", "50,00", PtBr::date(QDate::currentDate().addDays(40)),
                 ""};
             ASSERT_EQ(ReceivedCheques::update(t.db(), t.cheque(), e, QDate::currentDate()),
                       ReceivedCheques::Saved::Written);
         },
         [](S& t) { pressKeyOnRow(t.chequesList(), t.cheque()); }, "R$ 50,00"},
        // The reclosing made at the other computer, its boxes answered Yes.
        {"O.S. Pendentes: lowered by a reclosing while the posting is asked",
         [](S& t) { t.salesWindow(); }, "Lançar pagamento da O.S. pendente",
         [](S& t) {
             t.filterTakenOffAndReclosed();
             ASSERT_EQ(t.cents("SELECT Valor FROM Fiados"), 2500);
         },
         [](S& t) { pressKeyOnRow(t.salesList(), t.sale()); }, "R$ 25,00"},
        // The row unchanged, the figure the posting question named is not:
        // the sale's receivable (or the cheque's) typed over elsewhere.
        {"O.S. Pendentes: its receivable typed over while the posting is asked",
         [](S& t) { t.salesWindow(); }, "Lançar pagamento da O.S. pendente",
         [](S& t) {
             Accounts::Account a;
             a.date = QDate::currentDate();
             a.description = QStringLiteral("O.S. PENDENTE CORRIGIDA");
             a.cents = 6000;
             a.due = QDate::currentDate().addDays(20);
             ASSERT_TRUE(Accounts::Alter(t.db(), Accounts::Table::Receber, t.onCredit(), a).ok);
         },
         [](S& t) { pressKeyOnRow(t.salesList(), t.sale()); }, "R$ 60,00"},
        {"Relação de Cheques: its receivable typed over while clearing is asked",
         [](S& t) { t.chequesWindow(); }, "Lançar Recebimento do Cheque",
         [](S& t) {
             const qint64 r =
                 t.code("SELECT Codigo FROM ContasReceber WHERE Descricao LIKE 'CHEQUE%'");
             Accounts::Account a;
             a.date = QDate::currentDate();
             a.description =
                 t.db()
                     .scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {r})
                     .toString();
             a.cents = 5600;
             a.due = QDate::currentDate().addDays(40);
             ASSERT_TRUE(Accounts::Alter(t.db(), Accounts::Table::Receber, r, a).ok);
         },
         [](S& t) { pressKeyOnRow(t.chequesList(), t.cheque()); }, "R$ 56,00"},
        // The sale marked with its posting and un-marked keeping the money:
        // settling its receivable asks "… Lançar novamente?".
        {"settling dialog: altered elsewhere while posting again is asked",
         [](S& t) {
             frmMoviFiados* f = t.salesWindow();
             t.boxes_.answer(MsgResult::Yes);  // "Lançar pagamento…"
             pressKeyOnRow(t.salesList(), t.sale());
             t.boxes_.answer(MsgResult::No);  // no reversal
             pressKeyOnRow(t.salesList(), t.sale());
             f->unload();
             ASSERT_EQ(t.code("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 "
                              "AND Descricao LIKE 'O.S. PENDENTE%'"),
                       1);
             t.settlingDialogOn(t.onCredit());
             auto* d = Forms::find<frmMoviContasPRBaixa>();
             ASSERT_NE(d, nullptr);
             t.ctl<QLineEdit>(d, "txtVencimento")->setText(PtBr::date(QDate::currentDate()));
         },
         "Lançar novamente?",
         [](S& t) {
             Accounts::Account a;
             a.date = QDate::currentDate();
             a.description = QStringLiteral("O.S. PENDENTE CORRIGIDA");
             a.cents = 6000;
             a.due = QDate::currentDate().addDays(20);
             ASSERT_TRUE(Accounts::Alter(t.db(), Accounts::Table::Receber, t.onCredit(), a).ok);
         },
         [](S& t) {
             t.ctl<QPushButton>(Forms::find<frmMoviContasPRBaixa>(), "btnSalvar")->click();
         },
         "R$ 60,00"},
        {"Contas a Receber: altered elsewhere while reopening is asked",
         [](S& t) {
             t.settle(t.onCredit());
             t.accountsOn(t.onCredit());
         },
         "Reabrir a conta?",
         [](S& t) {
             Accounts::Account a;
             a.date = QDate::currentDate();
             a.description = QStringLiteral("O.S. PENDENTE CORRIGIDA");
             a.cents = 6000;
             a.due = QDate::currentDate().addDays(20);
             ASSERT_TRUE(Accounts::Alter(t.db(), Accounts::Table::Receber, t.onCredit(), a).ok);
         },
         [](S& t) { pressKeyOnRow(t.receivables(), t.onCredit()); }, "R$ 60,00"},
        // Paying a payable asks its date and amount first.
        {"Contas a Pagar: altered elsewhere while the amount paid is asked",
         [](S& t) {
             t.newPayable();
             t.accounts();
         },
         "Digite o Valor Pago",
         [](S& t) {
             Accounts::Account a;
             a.date = QDate::currentDate();
             a.description = QStringLiteral("ALUGUEL DA OFICINA");
             a.cents = 9500;
             a.due = QDate::currentDate().addDays(10);
             ASSERT_TRUE(Accounts::Alter(t.db(), Accounts::Table::Pagar, t.payable(), a).ok);
         },
         [](S& t) { pressKeyOnRow(t.payables(), t.payable()); }, "R$ 95,00",
         {PtBr::date(QDate::currentDate()), "80,00"}},
        {"Contas a Pagar: paid elsewhere while the amount paid is asked",
         [](S& t) {
             t.newPayable();
             t.accounts();
         },
         "Digite o Valor Pago",
         [](S& t) {
             ASSERT_TRUE(Accounts::PayPayable(t.db(), t.payable(), QDate::currentDate(), 8000,
                                              QDate::currentDate())
                             .ok);
         },
         [](S& t) { pressKeyOnRow(t.payables(), t.payable()); }, "agora está paga",
         {PtBr::date(QDate::currentDate()), "80,00"}},
    };
    for (const Race& r : races) {
        SCOPED_TRACE(r.name);
        customPlan();
        if (HasFatalFailure()) return;
        r.show(*this);
        if (HasFatalFailure()) return;
        QStringList before;
        {
            ChangedDuringQuestion asks(QString::fromUtf8(r.question), [&] {
                r.change(*this);
                before = money();
            });
            for (const QString& text : r.typed) asks.answerInput(text);
            r.act(*this);
            EXPECT_FALSE(before.isEmpty()) << asks.texts().join(" | ").toStdString();
            EXPECT_EQ(money(), before) << asks.texts().join(" | ").toStdString();
            const QString said = asks.refusal();
            EXPECT_TRUE(said.contains(QString::fromUtf8(r.said))) << said.toStdString();
            EXPECT_TRUE(said.contains("enquanto esta janela estava aberta")) << said.toStdString();
        }
        Forms::discardAll();
        boxes_.clear();
    }
}
