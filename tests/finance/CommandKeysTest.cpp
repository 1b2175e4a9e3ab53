// The letter keys the finance lists take as commands, as the operator uses
// them: a row clicked on its description (not its code), the key pressed, the
// boxes answered. The key acts on the row clicked, that row stays the one
// drawn selected (and named in the code panel), and the next key or button
// acts on it again; another row whose text begins with the key's letter is
// never reached by the list's own type-ahead search.
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QTabWidget>
#include <functional>

#include "finance/Accounts.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "support/OperatorSteps.h"

using Accounts::Table;

namespace {

class CommandKeysTest : public FinanceFixture {
  protected:
    qint64 account(Table t, const QString& description) {
        return db().insert(Accounts::tableName(t), {{"Data", PtBr::toDbDate(today)},
                                                    {"Descricao", description},
                                                    {"Valor", 100.0},
                                                    {"Vencimento", PtBr::toDbDate(today)},
                                                    {"Pago", 0}});
    }
    qint64 client(const QString& name) { return db().insert("Clientes", {{"Nome", name}}); }
    qint64 order(qint64 clientCode) {
        return db().insert("OrdemServico", {{"CodCliente", clientCode},
                                            {"DataIn", PtBr::toDbDate(today)},
                                            {"Valor", 100.0},
                                            {"EmAberto", 0},
                                            {"Pago", 0}});
    }
    qint64 cheque(const QString& bank) {
        return db().insert("Cheques", {{"CodOs", 0},
                                       {"Data", PtBr::toDbDate(today)},
                                       {"Banco", bank},
                                       {"Conta", "1234-5"},
                                       {"Numero", "000101"},
                                       {"Valor", 50.0},
                                       {"Vencimento", PtBr::toDbDate(today)},
                                       {"Pago", 0}});
    }
    qint64 sale(const QString& clientName) {
        const qint64 c = client(clientName);
        return db().insert("Fiados", {{"CodOs", order(c)},
                                      {"CodCliente", c},
                                      {"Data", PtBr::toDbDate(today)},
                                      {"Valor", 80.0},
                                      {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                      {"Pago", 0}});
    }
    qint64 flag(const char* table, qint64 code) {
        return db()
            .scalar(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE Codigo = ?")
                        .arg(QLatin1String(table)),
                    {code})
            .toLongLong();
    }
    template <class W>
    W* open() {
        ModoAbertura = ModoNormal;
        W* w = qobject_cast<W*>(Forms::show(Forms::nameOf<W>()));
        EXPECT_NE(w, nullptr);
        if (w) QApplication::setActiveWindow(w);
        return w;
    }
    static frmMoviContasPRBaixa* settling() { return Forms::find<frmMoviContasPRBaixa>(); }
    static qint64 settlingTarget() { return settling() ? settling()->receivable() : 0; }
    static QString codePanel(QWidget* w) {
        return w->findChild<QLabel*>(QStringLiteral("lblCodigo"))->text();
    }
};

// One command key of one window. `make` writes the rows and opens the window
// and returns it; `clicked` is the row the operator clicks and `other` a row
// whose text in the clicked column begins with the key's letter. `answer`
// scripts the key's boxes, `done` checks what the key did, `next` takes the
// window's next action and checks it acted on `clicked` again.
struct Rows {
    QWidget* window = nullptr;
    ListView* list = nullptr;
    qint64 clicked = 0;
    qint64 other = 0;
    bool codePanel = false;  // the window names the selected row in "lblCodigo"
};
struct KeyCase {
    const char* name;
    Qt::Key key;
    int column;  // the column clicked: a description, never the code
    std::function<Rows()> make;
    std::function<void(ScriptedDialogs&)> answer;
    std::function<void(const Rows&)> done;
    std::function<void(const Rows&)> next;
};

}  // namespace

TEST_F(CommandKeysTest, AKeyActsOnTheRowClickedAndLeavesItSelected) {
    const auto accounts = [this](Table table, const QString& clickedText, const QString& otherText) {
        // The other row first: a refill that selects the first row is seen.
        Rows r;
        r.other = account(table, otherText);
        r.clicked = account(table, clickedText);
        auto* f = open<frmMoviContasPR>();
        if (!f) return r;
        ctl<QTabWidget>(f, "tabContas")->setCurrentIndex(table == Table::Receber ? 0 : 1);
        r.window = f;
        r.list = f->list(table);
        r.codePanel = true;
        return r;
    };
    // Excluir, answered No: the row it offers to delete is named in the code
    // panel as it asks.
    const auto excluirNamesTheRow = [this](const Rows& r) {
        boxes.answer(MsgResult::No);
        clickButton(r.window, "btnExcluir");
        EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
        EXPECT_EQ(codePanel(r.window), PtBr::code(r.clicked));
        EXPECT_EQ(count(Accounts::tableName(Table::Receber)) +
                      count(Accounts::tableName(Table::Pagar)),
                  2);
    };

    const std::vector<KeyCase> cases = {
        {"accounts receivable, P opens the settling dialog", Qt::Key_P, 2,
         [&] {
             return accounts(Table::Receber, QStringLiteral("CARNÊ Nº 0003-03"),
                             QStringLiteral("PAG. PARCIAL O.S.: 0003"));
         },
         [](ScriptedDialogs&) {},
         [](const Rows& r) { EXPECT_EQ(settlingTarget(), r.clicked); },
         [this](const Rows& r) {
             // A second "P" (the dialog closed) aims the dialog at it again.
             settling()->unload();
             flushClosed();
             r.list->setFocus();
             QTest::keyClick(r.list, Qt::Key_P);
             EXPECT_EQ(settlingTarget(), r.clicked);
             EXPECT_EQ(boxes.count(), 0);
         }},
        {"accounts payable, P pays it", Qt::Key_P, 2,
         [&] {
             return accounts(Table::Pagar, QStringLiteral("AGUA E ESGOTO"),
                             QStringLiteral("PEÇAS DO FORNECEDOR"));
         },
         [this](ScriptedDialogs& b) {
             b.answerInput(PtBr::date(today)).answerInput(QStringLiteral("100,00"));
         },
         [this](const Rows& r) {
             EXPECT_NE(flag("ContasPagar", r.clicked), 0);
             EXPECT_EQ(flag("ContasPagar", r.other), 0);
         },
         excluirNamesTheRow},
        {"accounts receivable, A shows the clients' names", Qt::Key_A, 2,
         [&] {
             const qint64 beto = client(QStringLiteral("BETO"));
             const qint64 o = order(beto);
             return accounts(Table::Receber,
                             QStringLiteral("CHEQUE CÓD 0009/%1-00").arg(PtBr::code(o)),
                             QStringLiteral("ALUGUEL DA SALA"));
         },
         [](ScriptedDialogs&) {},
         [](const Rows& r) {
             EXPECT_EQ(r.list->text(listRowOf(r.list, r.clicked), 2),
                       "CHEQUE CLIENTE: BETO");
         },
         excluirNamesTheRow},
        {"cheques, P clears the cheque", Qt::Key_P, 3,
         [&] {
             Rows r;
             r.clicked = cheque(QStringLiteral("BANCO DO BRASIL"));
             r.other = cheque(QStringLiteral("PANAMERICANO"));
             r.window = open<frmMoviCheques>();
             r.list = r.window ? ctl<ListView>(r.window, "Lista") : nullptr;
             r.codePanel = true;
             return r;
         },
         [](ScriptedDialogs& b) { b.answer(MsgResult::No); },  // not into the cash book
         [this](const Rows& r) {
             EXPECT_EQ(flag("Cheques", r.clicked), -1);
             EXPECT_EQ(flag("Cheques", r.other), 0);
         },
         [this](const Rows& r) {
             // A second "P" (a slip undone) un-clears the same cheque.
             QTest::keyClick(r.list, Qt::Key_P);
             EXPECT_EQ(flag("Cheques", r.clicked), 0);
             EXPECT_EQ(flag("Cheques", r.other), 0);
         }},
        {"sales on credit, P marks the sale paid", Qt::Key_P, 2,
         [&] {
             Rows r;
             r.clicked = sale(QStringLiteral("ANA SILVA"));
             r.other = sale(QStringLiteral("PAULO SOUZA"));
             r.window = open<frmMoviFiados>();
             r.list = r.window ? ctl<ListView>(r.window, "Lista") : nullptr;
             if (r.window)  // "Todas": a paid sale stays listed
                 ctl<QComboBox>(r.window, "cboOS")->setCurrentIndex(2);
             return r;
         },
         [](ScriptedDialogs& b) { b.answer(MsgResult::No); },  // not into the cash book
         [this](const Rows& r) {
             EXPECT_NE(flag("Fiados", r.clicked), 0);
             EXPECT_EQ(flag("Fiados", r.other), 0);
         },
         [this](const Rows& r) {
             QTest::keyClick(r.list, Qt::Key_P);
             EXPECT_EQ(flag("Fiados", r.clicked), 0);
             EXPECT_EQ(flag("Fiados", r.other), 0);
         }},
    };

    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::discardAll();
        flushClosed();
        for (const char* table : {"ContasReceber", "ContasPagar", "Cheques", "Fiados", "Caixa"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        boxes.clear();
        const Rows r = c.make();
        ASSERT_NE(r.list, nullptr);
        // The other row is one the list's search by the key's letter would reach.
        ASSERT_GT(listRowOf(r.list, r.other), 0);
        ASSERT_TRUE(r.list->text(listRowOf(r.list, r.other), c.column)
                        .startsWith(QKeySequence(c.key).toString()));

        c.answer(boxes);
        clickRowAndPress(r.list, r.clicked, c.column, c.key);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(boxes.allAnswered());
        c.done(r);
        ASSERT_GT(r.list->selectedIndex(), 0);
        EXPECT_EQ(r.list->text(r.list->selectedIndex()), PtBr::code(r.clicked));
        if (r.codePanel) {
            EXPECT_EQ(codePanel(r.window), PtBr::code(r.clicked));
        }
        c.next(r);
        EXPECT_TRUE(boxes.allAnswered());
    }
}
