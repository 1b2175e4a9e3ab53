// "Excluir" in Relação de Cheques and in "Contas do Cliente" left open while
// the row it deletes is changed elsewhere (a reclosing lowers a sale's debit,
// another computer on the same data file corrects, moves or clears a cheque or
// types a row over), before the operator presses it or while its question is
// on screen: the deletion is refused with the row's new figure, writes
// nothing, and the list shows the row again, still the one chosen, so the
// next "Excluir" deletes what the operator now sees. A row unchanged is
// deleted at once. The data file is read back with plain SQL.
#include <QDateEdit>
#include <functional>
#include <utility>
#include <vector>

#include "closing/TypedOnFixture.h"
#include "finance/ClientAccount.h"
#include "finance/ReceivedCheques.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviFiadosConta.h"
#include "support/ActedWhileAsked.h"

namespace {

class DeletingWhatTheListShowed : public TypedOnFixture {
  public:
    using ClosingFixture::boxes_;
    using OrderWindowFixture::db;

    // The order of 100,00 closed on a custom plan with 4,00 off: 50,00 on
    // the client's account (its debit row in "Contas do Cliente") and a
    // post-dated cheque of 46,00. Beside them, listed first, a cheque
    // entered by hand the day before and an earlier row of the client's
    // account: a list shown again on its first row would delete them.
    void customPlan() {
        TypedOnFixture::freshOrder("Desconto", "0,10");
        ASSERT_TRUE(WriteIni("Config", "Juros", "0"));
        closeCustomPlan();
        if (HasFatalFailure()) return;
        cheque_ = code("SELECT Codigo FROM Cheques");
        debit_ = code("SELECT Codigo FROM ContaFiado WHERE Entrada > 0");
        ASSERT_GT(cheque_, 0);
        ASSERT_GT(debit_, 0);
        client_ = code("SELECT CodCliente FROM ContaFiado WHERE Entrada > 0");
        const ReceivedCheques::Entry hand{
            "ITAU", "777", "CH-1", "30,00", PtBr::date(QDate::currentDate().addDays(15)), ""};
        handCheque_ = ReceivedCheques::insert(db(), hand, QDate::currentDate().addDays(-1));
        ASSERT_GT(handCheque_, 0);
        const ClientAccount::Entry earlier{PtBr::date(QDate::currentDate().addDays(-30)),
                                           QStringLiteral("SALDO ANTERIOR"), "30,00", true};
        handRow_ = ClientAccount::insert(db(), client_, earlier);
        ASSERT_GT(handRow_, 0);
        boxes_.clear();
    }
    qint64 cheque() const { return cheque_; }
    qint64 debit() const { return debit_; }

    // The order reopened, one of its two filters taken off (it now charges
    // 75,00) and closed again on what was paid before: the sale and its debit
    // fall to 25,00.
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
    enum class Window { Cheques, Account };
    QWidget* open(Window w) {
        ModoAbertura = ModoNormal;
        if (w == Window::Cheques) {
            auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
            EXPECT_NE(f, nullptr);
            if (!f) return nullptr;
            ctl<QDateEdit>(f, "txtDataFim")->setDate(QDate::currentDate().addYears(1));
            clickButton(f, "btnPreenche");
            return f;
        }
        CodRegistro = static_cast<qint32>(client_);
        auto* f =
            qobject_cast<frmMoviFiadosConta*>(Forms::show(QStringLiteral("frmMoviFiadosConta")));
        EXPECT_NE(f, nullptr);
        return f;
    }
    static QWidget* window(Window w) {
        return w == Window::Cheques ? static_cast<QWidget*>(Forms::find<frmMoviCheques>())
                                    : static_cast<QWidget*>(Forms::find<frmMoviFiadosConta>());
    }
    ListView* list(Window w) { return ctl<ListView>(window(w), "Lista"); }
    // The document the window deletes, and the one beside it listed first.
    qint64 target(Window w) const { return w == Window::Cheques ? cheque_ : debit_; }
    qint64 neighbour(Window w) const { return w == Window::Cheques ? handCheque_ : handRow_; }
    // How many rows of the data file hold `code` in the window's table.
    qint64 stored(Window w, qint64 code) {
        return db()
            .scalar(w == Window::Cheques ? "SELECT COUNT(*) FROM Cheques WHERE Codigo = ?"
                                         : "SELECT COUNT(*) FROM ContaFiado WHERE Codigo = ?",
                    {code})
            .toLongLong();
    }
    // The row of the target clicked (its description or number) and
    // "Excluir" pressed.
    void clickRowAndDelete(Window w) {
        clickRowOf(list(w), target(w), w == Window::Cheques ? 5 : 2);
        if (HasFatalFailure()) return;
        clickButton(window(w), "btnExcluir");
    }
    // A cell of the target's row as the list shows it now.
    QString cell(Window w, int column) {
        const int i = listRowOf(list(w), target(w));
        return i > 0 ? list(w)->text(i, column) : QStringLiteral("(not listed)");
    }

    // Everything a deletion may write, row by row.
    QStringList money() {
        QStringList all;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber",
                              "ContasPagar", "Fiados", "ContaFiado", "Pagamentos", "OrdemServico"})
            all << QString::fromLatin1(t) << rows(t, "*");
        return all;
    }
    static QString refusal(const ScriptedDialogs& boxes) {
        for (auto b = boxes.boxes().rbegin(); b != boxes.boxes().rend(); ++b)
            if (b->icon == MsgIcon::Exclamation) return b->text;
        return QString();
    }

  private:
    qint64 cheque_ = 0, debit_ = 0, client_ = 0, handCheque_ = 0, handRow_ = 0;
};

using W = DeletingWhatTheListShowed::Window;

struct Case {
    const char* name;
    W window;
    std::function<void(DeletingWhatTheListShowed&)> change;  // elsewhere; none: unchanged
    bool whileAsked;  // made while "Excluir o Registro Selecionado" is on screen
    QString said;     // in the refusal
    int column;       // the list's cell that shows the change
    QString shown;    // what it reads then
};

// Another computer's correction of the cheque: 40,00.
void chequeCorrected(DeletingWhatTheListShowed& t) {
    const ReceivedCheques::Entry e{
        "BRADESCO", "555", "CH-9", "40,00", PtBr::date(QDate::currentDate().addDays(40)), ""};
    ASSERT_EQ(ReceivedCheques::update(t.db(), t.cheque(), e, QDate::currentDate()),
              ReceivedCheques::Saved::Written);
}
// Another computer clears the cheque, its money posted.
void chequeCleared(DeletingWhatTheListShowed& t) {
    const auto c = ReceivedCheques::find(t.db(), t.cheque());
    ASSERT_TRUE(c);
    ASSERT_TRUE(ReceivedCheques::toggleCleared(t.db(), *c, true, QDate::currentDate()));
}
// Another computer moves the cheque's due date, its amount left alone.
void chequeMoved(DeletingWhatTheListShowed& t) {
    ASSERT_TRUE(t.db().exec("UPDATE Cheques SET Vencimento = ? WHERE Codigo = ?",
                            {PtBr::toDbDate(QDate::currentDate().addDays(70)), t.cheque()}));
}
// Another computer types the client's debit row over: 45,00.
void debitTypedOver(DeletingWhatTheListShowed& t) {
    const QString date = PtBr::date(
        PtBr::fromDb(t.db().scalar("SELECT Data FROM ContaFiado WHERE Codigo = ?", {t.debit()}))
            ->date());
    const ClientAccount::Entry e{
        date,
        t.db().scalar("SELECT Descricao FROM ContaFiado WHERE Codigo = ?", {t.debit()}).toString(),
        "45,00", true};
    ASSERT_EQ(ClientAccount::update(t.db(), t.debit(), e), ClientAccount::Saved::Written);
}

}  // namespace

// (Failed before the change: the cheque corrected, moved or cleared
// elsewhere and the debit a reclosing lowered to 25,00 were deleted unseen,
// with no word of the change.)
TEST_F(DeletingWhatTheListShowed, ExcluirOnARowChangedSinceItWasShownDeletesNothing) {
    using S = DeletingWhatTheListShowed;
    const QString moved = PtBr::date(QDate::currentDate().addDays(70));
    const std::vector<Case> cases = {
        {"Relação de Cheques, nothing changed", W::Cheques, nullptr, false, {}, 6, {}},
        {"Relação de Cheques, corrected at another computer", W::Cheques, chequeCorrected, false,
         "o valor agora é R$ 40,00 (a janela mostrava R$ 46,00)", 6, "40,00"},
        {"Relação de Cheques, due date moved at another computer", W::Cheques, chequeMoved, false,
         QStringLiteral("o vencimento agora é ") + moved, 7, moved},
        {"Relação de Cheques, cleared at another computer", W::Cheques, chequeCleared, false,
         "agora está compensado", 8, "Sim"},
        {"Relação de Cheques, corrected while the deletion is asked", W::Cheques, chequeCorrected,
         true, "o valor agora é R$ 40,00", 6, "40,00"},
        {"Relação de Cheques, cleared while the deletion is asked", W::Cheques, chequeCleared, true,
         "agora está compensado", 8, "Sim"},
        {"Contas do Cliente, nothing changed", W::Account, nullptr, false, {}, 3, {}},
        {"Contas do Cliente, the sale's debit lowered by a reclosing", W::Account,
         [](S& t) {
             t.filterTakenOffAndReclosed();
             ASSERT_EQ(t.cents("SELECT Entrada FROM ContaFiado WHERE Codigo = ?", {t.debit()}),
                       2500);
         },
         false, "o valor agora é R$ 25,00 (a janela mostrava R$ 50,00)", 3, "25,00"},
        {"Contas do Cliente, typed over at another computer", W::Account, debitTypedOver, false,
         "o valor agora é R$ 45,00 (a janela mostrava R$ 50,00)", 3, "45,00"},
        {"Contas do Cliente, typed over while the deletion is asked", W::Account, debitTypedOver,
         true, "o valor agora é R$ 45,00", 3, "45,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        customPlan();
        if (HasFatalFailure()) return;
        ASSERT_NE(open(c.window), nullptr);
        if (c.change && !c.whileAsked) c.change(*this);
        if (HasFatalFailure()) return;
        QStringList before = money();
        QString said;
        if (c.whileAsked) {
            ActedWhileAsked asks(QStringLiteral("Excluir o Registro Selecionado"), [&] {
                c.change(*this);
                before = money();
            });
            clickRowAndDelete(c.window);
            said = refusal(asks);
        } else {
            boxes_.clear();
            // Whatever the window asks is answered Sim.
            boxes_.setPermissive(true);
            clickRowAndDelete(c.window);
            boxes_.setPermissive(false);
            said = refusal(boxes_);
        }
        if (HasFatalFailure()) return;

        if (!c.change) {
            // As shown: deleted at once, its neighbour kept.
            EXPECT_EQ(said, QString());
            EXPECT_EQ(stored(c.window, target(c.window)), 0);
            EXPECT_EQ(stored(c.window, neighbour(c.window)), 1);
            EXPECT_EQ(listRowOf(list(c.window), target(c.window)), 0);
        } else {
            EXPECT_EQ(money(), before) << boxes_.texts().join(" | ").toStdString();
            EXPECT_EQ(stored(c.window, target(c.window)), 1);
            EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
            EXPECT_TRUE(said.contains("enquanto esta janela estava aberta")) << said.toStdString();
            EXPECT_TRUE(said.endsWith("Nada foi alterado.")) << said.toStdString();
            // Shown again as it stands, still the row chosen.
            EXPECT_EQ(cell(c.window, c.column), c.shown);
            EXPECT_EQ(list(c.window)->selectedIndex(), listRowOf(list(c.window), target(c.window)));
            // The next "Excluir" (no row clicked) deletes what the operator
            // now sees, and only it.
            boxes_.clear();
            boxes_.answer(MsgResult::Yes);
            clickButton(window(c.window), "btnExcluir");
            EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join(" | ").toStdString();
            EXPECT_EQ(refusal(boxes_), QString());
            EXPECT_EQ(stored(c.window, target(c.window)), 0);
            EXPECT_EQ(stored(c.window, neighbour(c.window)), 1);
        }
        Forms::discardAll();
        boxes_.clear();
    }
}
