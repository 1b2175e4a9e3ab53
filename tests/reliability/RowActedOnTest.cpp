// The row drawn selected is the row acted on. Every list window whose
// buttons act on "the order (quote, entry, account, cheque, sale, note)
// shown" opens with rows, and its acting button is pressed before any click:
// it must act on the row the list draws selected, or, where the window draws
// none until one is picked, on nothing. A click on another row then moves
// both. And after an alteration is saved the focus is back at the entry's
// first field, where Enter moves on instead of opening "Consulta O.S." of the
// list's selected row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "finance/FinanceFixture.h"
#include "support/EnterWalk.h"

namespace {

// Where the window's list stands before any click.
enum class Drawn {
    FirstRow,  // the first row, and the buttons act on it
    None,      // none, and the buttons act on nothing
};

class RowActedOn : public FinanceFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FinanceFixture::SetUp());
        const QString day = PtBr::toDbDate(today);
        for (const char* nome : {"JOAO DA SILVA", "MARIA SOUZA", "PEDRO LIMA"})
            clients << insert("Clientes", {{"Nome", nome}});
        const qint64 gol =
            insert("Veiculos", {{"CodCliente", clients[0]}, {"MarcaModelo", "VW GOL"}});
        for (int i = 0; i < 3; ++i) {
            orders << insert("OrdemServico", {{"CodCliente", clients[0]},
                                              {"CodVeiculo", gol},
                                              {"DataIn", day},
                                              {"Valor", 25.0 * (i + 1)},
                                              {"EmAberto", 1},
                                              {"Pago", 0}});
            insert("OSPecas", {{"CodOS", orders[i]},
                               {"CodPeca", 0},
                               {"Quantidade", 1.0},
                               {"Descricao", "SERVICO"},
                               {"ValorUnit", 25.0 * (i + 1)},
                               {"PSA", "A"}});
            insert("Orcamento", {{"Data", day},
                                 {"MarcaModelo", "VW GOL"},
                                 {"NomeCliente", "JOAO DA SILVA"},
                                 {"Valor", 10.0}});
            // Every money row belongs to an order, so Enter on any of them
            // would open "Consulta O.S.".
            const QString os = QStringLiteral("O.S. ") + PtBr::code(orders[i]);
            insert("Caixa", {{"Data", day},
                             {"Descricao", os},
                             {"Entrada", 10.0},
                             {"Saldo", 10.0 * (i + 1)},
                             {"CodOs", orders[i]}});
            insert("ContasReceber", {{"Data", day},
                                     {"Descricao", os},
                                     {"Valor", 10.0},
                                     {"Vencimento", day},
                                     {"Pago", 0},
                                     {"CodOs", orders[i]}});
            insert("Cheques", {{"CodOs", orders[i]},
                               {"Data", day},
                               {"Banco", "BANCO"},
                               {"Valor", 10.0},
                               {"Vencimento", day},
                               {"Pago", 0}});
            insert("Fiados", {{"CodOs", orders[i]},
                              {"CodCliente", clients[i]},
                              {"Data", day},
                              {"Valor", 10.0},
                              {"Vencimento", day},
                              {"Pago", 0}});
            post(Books::Book::ContaFiado, today, 1000, Books::Direction::In,
                 QStringLiteral("ORDEM SERVIÇO Nº ") + PtBr::code(orders[i]), clients[0]);
        }
        part = insert("Pecas", {{"Nome", "FILTRO"}, {"PS", "P"}, {"UM", 0}, {"ControlaEstoque", 1}});
        for (const char* text : {"INÍCIO", "VENDA O.S. 0001", "VENDA O.S. 0002"})
            insert("Estoque", {{"CodPeca", part},
                               {"Data", day},
                               {"Descricao", text},
                               {"Entrada", 0.0},
                               {"Estoque", 0.0}});
        const qint64 supplier = insert("Fornecedores", {{"Nome", "DISTRIBUIDORA"}});
        for (int i = 0; i < 3; ++i) {
            const qint64 note = insert("NotasEntradas", {{"CodForn", supplier},
                                                         {"Data", day},
                                                         {"Valor", 5.0},
                                                         {"Pago", 0}});
            insert("NotasPecas", {{"CodNota", note},
                                  {"CodPeca", part},
                                  {"Quantidade", 1.0},
                                  {"Descricao", "FILTRO"},
                                  {"ValorUnit", 5.0},
                                  {"PSA", "P"}});
        }
    }

    qint64 insert(const char* table, std::initializer_list<std::pair<const char*, QVariant>> v) {
        Database::Values values;
        for (const auto& [k, x] : v) values.push_back({QString::fromLatin1(k), x});
        const qint64 c = db().insert(QString::fromLatin1(table), values);
        EXPECT_GT(c, 0) << table << ": " << db().lastError().toStdString();
        return c;
    }
    QSet<qint64> codes(const char* table) {
        QSet<qint64> out;
        for (const QVariantList& r :
             db().rows(QStringLiteral("SELECT Codigo FROM ") + QString::fromLatin1(table)))
            out.insert(r[0].toLongLong());
        return out;
    }
    // Presses a delete button, answering Yes to every question, and names the
    // row of `table` that went ("" when none did).
    QString deletedBy(Form* f, const char* button, const char* table) {
        const QSet<qint64> before = codes(table);
        boxes.setLenient(true);
        click(f, button);
        boxes.setLenient(false);
        const QSet<qint64> gone = before - codes(table);
        EXPECT_LE(gone.size(), 1);
        return gone.isEmpty() ? QString() : PtBr::code(*gone.begin());
    }
    // A field of another window (opened by the action), read and then closed.
    QString fieldOf(const char* form, const char* field) {
        Form* other = Forms::find(QString::fromLatin1(form));
        if (!other) return QString();
        QString text;
        if (auto* l = other->findChild<QLabel*>(QString::fromLatin1(field)))
            text = l->text();
        else if (auto* e = other->findChild<QLineEdit*>(QString::fromLatin1(field)))
            text = e->text();
        other->unload();
        return text;
    }
    // The question names the order shown: the order print's confirmation.
    QString printAsks(Form* f) {
        const int before = boxes.count();
        boxes.answer(MsgResult::No);
        click(f, "btnOSPrint");
        if (boxes.count() == before) {
            boxes.clear();  // the unused answer
            return QString();
        }
        return boxes.last().text.section(QStringLiteral("Nº "), 1);
    }
    // The window's list (the accounts window's receivables).
    static ListView* listOf(Form* f) {
        if (auto* l = f->findChild<ListView*>(QStringLiteral("Lista"))) return l;
        return f->findChild<ListView*>(QStringLiteral("Lista_0"));
    }
    void clickRow(ListView* list, int index) {
        list->scrollTo(list->model()->index(index - 1, 0));
        const QRect r = list->visualRect(list->model()->index(index - 1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    QList<qint64> clients, orders;
    qint64 part = 0;
};

struct Case {
    const char* name;
    const char* form;
    qint16 mode;
    Drawn drawn;
    // Presses the acting button; the code of the row it acted on, "" for none.
    std::function<QString(Form*)> act;
};

}  // namespace

TEST_F(RowActedOn, TheActingButtonActsOnTheRowDrawnSelectedOrOnNone) {
    const auto query = [this](Form* f) { return printAsks(f); };
    const std::vector<Case> cases = {
        {"order query", "frmOSConsulta", ModoNormal, Drawn::None, query},
        {"order query picking for the alteration", "frmOSConsulta", ModoBuscaOSAltera, Drawn::None,
         query},
        {"order query picking for the invoice", "frmOSConsulta", ModoBuscaOSNota, Drawn::None,
         query},
        {"order query closing", "frmOSConsulta", ModoFechaOS, Drawn::None,
         [this](Form* f) {
             boxes.setLenient(true);
             click(f, "btnFechar");
             boxes.setLenient(false);
             return fieldOf("frmOSFormaPagto", "lblCodigo");
         }},
        {"quote query", "frmOSOrcaConsulta", ModoNormal, Drawn::None,
         [this](Form* f) {
             click(f, "btnOSAltera");
             return fieldOf("frmOSOrcaAltera", "txtCodOrcamento");
         }},
        {"cash book", "frmMoviCaixa", ModoNormal, Drawn::FirstRow,
         [this](Form* f) { return deletedBy(f, "btnExcluir", "Caixa"); }},
        {"accounts", "frmMoviContasPR", ModoNormal, Drawn::FirstRow,
         [this](Form* f) {
             // The code panel names the row the button is about to act on.
             const QString shown = f->findChild<QLabel*>("lblCodigo")->text();
             const QString acted = deletedBy(f, "btnExcluir", "ContasReceber");
             EXPECT_EQ(shown, acted);
             return acted;
         }},
        {"cheques", "frmMoviCheques", ModoNormal, Drawn::FirstRow,
         [this](Form* f) {
             const QString shown = f->findChild<QLabel*>("lblCodigo")->text();
             const QString acted = deletedBy(f, "btnExcluir", "Cheques");
             EXPECT_EQ(shown, acted);
             return acted;
         }},
        {"credit sales", "frmMoviFiados", ModoNormal, Drawn::FirstRow,
         [this](Form* f) {
             click(f, "btnConta");
             if (!Forms::find("frmMoviFiadosConta")) return QString();
             fieldOf("frmMoviFiadosConta", "lblCodigo");
             // The client whose account opened names the sale.
             return PtBr::code(db()
                                   .scalar(QStringLiteral("SELECT Codigo FROM Fiados "
                                                          "WHERE CodCliente = ?"),
                                           {CodRegistro})
                                   .toLongLong());
         }},
        {"client account", "frmMoviFiadosConta", ModoNormal, Drawn::None,
         [this](Form* f) { return deletedBy(f, "btnExcluir", "ContaFiado"); }},
        {"stock movements", "frmMoviEstoque", ModoEstoquePeca, Drawn::None,
         [this](Form* f) {
             // No button acts on a picked row; Enter on a sale row opens its
             // order.
             auto* list = listOf(f);
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Return);
             if (!Forms::find("frmOSConsulta")) return QString();
             fieldOf("frmOSConsulta", "lblCodigo");
             return PtBr::code(db()
                                   .scalar(QStringLiteral("SELECT Codigo FROM Estoque "
                                                          "WHERE Descricao = ?"),
                                           {QStringLiteral("VENDA O.S. ") +
                                            PtBr::code(CodRegistro)})
                                   .toLongLong());
         }},
        {"entry-note consultation", "frmMoviEntradaPecaConsulta", ModoNormal, Drawn::None,
         [this](Form* f) {
             return deletedBy(f, "btnExcluir", "NotasEntradas");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = [&] {
            ModoAbertura = c.mode;
            CodRegistro = qint32(c.mode == ModoEstoquePeca ? part : clients[0]);
            Form* f = Forms::show(QString::fromLatin1(c.form));
            EXPECT_NE(f, nullptr);
            return f;
        };
        Form* f = open();
        ASSERT_NE(f, nullptr);
        auto* list = listOf(f);
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 3);

        // Before any click.
        const int drawn = list->selectedIndex();
        EXPECT_EQ(drawn, c.drawn == Drawn::FirstRow ? 1 : 0);
        const QString expected = drawn ? list->text(drawn) : QString();
        EXPECT_EQ(c.act(f), expected);
        EXPECT_EQ(boxes.texts().filter(QStringLiteral("Você não pode Fechar")).size(),
                  c.mode == ModoFechaOS ? 1 : 0)
            << boxes.texts().join('|').toStdString();

        // A row picked: the button acts on it.
        if (!Forms::isOpen(QString::fromLatin1(c.form))) f = open();
        list = listOf(f);
        const int last = list->count();
        ASSERT_GE(last, 2);
        const QString picked = list->text(last - 1);
        // The stock window's sale rows are the later ones.
        clickRow(list, last - 1);
        EXPECT_EQ(list->selectedIndex(), last - 1);
        EXPECT_EQ(c.act(f), picked);
        Forms::discardAll();
        boxes.clear();
    }
}

// After a saved alteration the focus is on the entry's first field: the next
// Enter moves on, it does not open the order of the list's selected row.
TEST_F(RowActedOn, EnterAfterASavedAlterationStaysInTheEntry) {
    struct Window {
        const char* form;
        const char* firstField;
    };
    for (const Window& w : {Window{"frmMoviCaixa", "txtData"}, Window{"frmMoviContasPR", "txtData"},
                            Window{"frmMoviFiadosConta", "txtData"},
                            Window{"frmMoviCheques", "txtBanco"}}) {
        SCOPED_TRACE(w.form);
        ModoAbertura = ModoNormal;
        CodRegistro = qint32(clients[0]);
        Form* f = Forms::show(QString::fromLatin1(w.form));
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        auto* list = listOf(f);
        clickRow(list, 2);
        click(f, "btnAlterar");
        ASSERT_EQ(ctl<QPushButton>(f, "btnAlterar")->text(), "Salvar");
        click(f, "btnAlterar");
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
        ASSERT_EQ(ctl<QPushButton>(f, "btnAlterar")->text(), "Alterar");
        EXPECT_EQ(focusName(f), QString::fromLatin1(w.firstField));
        // The list's selected row belongs to an order.
        ASSERT_GT(list->selectedIndex(), 0);
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmOSConsulta")));
        EXPECT_NE(focusName(f), QStringLiteral("Lista"));
        Forms::discardAll();
    }
}
