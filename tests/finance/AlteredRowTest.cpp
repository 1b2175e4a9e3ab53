// After "Alterar" and "Salvar" every finance list keeps the altered row
// selected and in view, its code in the window's code panel, as after "P":
// the next key or button acts on that row and not on the list's first one.
// Each list is long enough to scroll, and the row altered is far down it.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "CreditWindowsFixture.h"
#include "finance/frmMoviCaixa.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiadosConta.h"
#include "finance/frmMoviLivroOrigem.h"
#include "platform/ListTexts.h"

namespace {

class AlteredRow : public CreditWindowsFixture {
  protected:
    void SetUp() override {
        CreditWindowsFixture::SetUp();
        if (!db().hasTable(QStringLiteral("Senha"))) CreateSenhaTable(db());
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)")));
        CodOperador = 1;  // Alterar is the administrator's in the books and accounts
    }
    qint64 account(const char* table, const QString& text, double valor, const QDate& due,
                   bool paid = false) {
        return db().insert(QString::fromLatin1(table),
                           {{"Data", day(today)},
                            {"Descricao", text},
                            {"Valor", valor},
                            {"Vencimento", day(due)},
                            {"Pago", paid ? 1 : 0},
                            {"DataPagto", paid ? QVariant(day(today)) : QVariant()}});
    }
    // The rows before and after the one altered: it is neither the first row
    // of its list nor in view when the list shows its first rows.
    qint64 accounts(const char* table) {
        account(table, QStringLiteral("CONTA 01"), 10.0, today.addDays(5));
        account(table, QStringLiteral("CONTA 02 PAGA"), 20.0, today, true);
        const qint64 altered = account(table, QStringLiteral("CONTA 03"), 30.0, today.addDays(12));
        for (int i = 4; i < 60; ++i)
            account(table, QStringLiteral("CONTA %1").arg(i, 2, 10, QLatin1Char('0')), i,
                    today.addDays(1 + i % 9));
        return altered;
    }
    static bool inView(ListView* l, int row) {
        const QRect r = l->visualRect(l->model()->index(row - 1, 0));
        return r.isValid() && l->viewport()->rect().contains(r.center());
    }
    static QString selectedCode(ListView* l) {
        const int i = l->selectedIndex();
        return i > 0 ? l->text(i) : QString();
    }
    static void typeOver(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        typeText(e, text);
    }
    QString amountOf(const char* table, const char* column, qint64 code) {
        return ListTexts::money(PtBr::toCents(
            db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ?")
                            .arg(QString::fromLatin1(column), QString::fromLatin1(table)),
                        {code})
                .toDouble()));
    }
};

struct Window {
    const char* name;
    const char* table;
    const char* amountColumn;
    const char* list;
    // The code panel of the window ("" when it has none).
    const char* panel;
    const char* amountField;
    // The rows, with the one to alter (its code returned).
    std::function<qint64()> rows;
    std::function<Form*()> open;
    // Saved by a second press of Alterar (Salvar); one press otherwise, after
    // a click on the row.
    bool twoStep;
};

}  // namespace

TEST_F(AlteredRow, TheAlteredRowStaysSelectedInViewAndIsTheOneActedOnNext) {
    const std::vector<Window> windows = {
        {"Contas a Receber", "ContasReceber", "Valor", "Lista_0", "lblCodigo", "txtValor",
         [this] { return accounts("ContasReceber"); },
         [this] { return open<frmMoviContasPR>(); }, true},
        {"Contas a Pagar", "ContasPagar", "Valor", "Lista_1", "lblCodigo", "txtValor",
         [this] { return accounts("ContasPagar"); },
         [this] {
             auto* f = open<frmMoviContasPR>();
             f->findChild<QTabWidget*>(QStringLiteral("tabContas"))->setCurrentIndex(1);
             return f;
         },
         true},
        {"Livro Caixa", "Caixa", "Entrada", "Lista", "lblCodigo", "txtValor",
         [this] {
             qint64 altered = 0;
             for (int i = 1; i < 60; ++i) {
                 const Books::PostResult r = Books::LancaNoLivro(
                     db(), posting(Books::Book::Caixa, today, 100 * i, Books::Direction::In,
                                   QStringLiteral("MOVIMENTO %1").arg(i)));
                 const qint64 c = r.codigo;
                 if (i == 50) altered = c;
             }
             return altered;
         },
         [this] { return open<frmMoviCaixa>(); }, true},
        {"Cheques", "Cheques", "Valor", "Lista", "lblCodigo", "txtValor",
         [this] {
             qint64 altered = 0;
             for (int i = 1; i < 60; ++i) {
                 const qint64 c = db().insert("Cheques", {{"CodOs", 0},
                                                             {"Data", day(today)},
                                                             {"Banco", "BANCO DO BRASIL"},
                                                             {"Conta", "1234-5"},
                                                             {"Numero", QString::number(100 + i)},
                                                             {"Valor", double(i)},
                                                             {"Vencimento", day(today)},
                                                             {"Pago", 0}});
                 if (i == 50) altered = c;
             }
             return altered;
         },
         [this] { return open<frmMoviCheques>(); }, true},
        {"Conta do Cliente", "ContaFiado", "Entrada", "Lista", "", "txtValor",
         [this] {
             const qint64 ana = addClient(QStringLiteral("ANA SILVA"));
             qint64 altered = 0;
             for (int i = 1; i < 60; ++i) {
                 const qint64 c = accountRow(ana, today.addDays(-60 + i),
                                                QStringLiteral("ENTRADA %1").arg(i), 100 * i, true);
                 if (i == 10) altered = c;  // the list opens at its end: this row is out of view
             }
             CodRegistro = static_cast<qint32>(ana);
             return altered;
         },
         [this] { return open<frmMoviFiadosConta>(); }, true},
        {"Livro de Origem", "LivroOrigem", "Dinheiro", "Lista", "", "txtDinheiro",
         [this] {
             qint64 altered = 0;
             for (int i = 1; i < 60; ++i) {
                 const qint64 c = db().insert("LivroOrigem", {{"Data", day(today)},
                                                                 {"Origem", QStringLiteral("ORIGEM %1").arg(i)},
                                                                 {"Dinheiro", double(i)},
                                                                 {"Avista", 0.0},
                                                                 {"Aprazo", 0.0},
                                                                 {"Duplicata", 0.0}});
                 if (i == 50) altered = c;
             }
             return altered;
         },
         [this] { return open<frmMoviLivroOrigem>(); }, false},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const qint64 code = w.rows();
        ASSERT_GT(code, 0);
        Form* f = w.open();
        ASSERT_NE(f, nullptr);
        f->resize(900, 520);
        f->show();
        QCoreApplication::processEvents();
        ListView* l = list(f, w.list);
        ASSERT_GT(l->count(), 40);
        const int rowBefore = rowOf(l, code);
        ASSERT_GT(rowBefore, 1);

        // The operator clicks the row, presses Alterar, types the amount over
        // and saves.
        clickRowOf(l, code, 1);
        ASSERT_EQ(selectedCode(l), PtBr::code(code));
        auto* alterar = ctl<QPushButton>(f, "btnAlterar");
        if (w.twoStep) QTest::mouseClick(alterar, Qt::LeftButton);
        typeOver(ctl<QLineEdit>(f, w.amountField), QStringLiteral("777,00"));
        QTest::mouseClick(alterar, Qt::LeftButton);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(alterar->text(), "Alterar");
        EXPECT_EQ(amountOf(w.table, w.amountColumn, code), "777,00");

        // The list shows the altered row, selected, and the panel names it.
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedCode(l), PtBr::code(code));
        const int row = rowOf(l, code);
        ASSERT_GT(row, 0);
        EXPECT_TRUE(inView(l, row)) << "row " << row << " of " << l->count();
        if (*w.panel) {
            EXPECT_EQ(label(f, w.panel), PtBr::code(code));
        }

        // The next Alterar takes the altered row into the fields again.
        if (w.twoStep) {
            QTest::mouseClick(alterar, Qt::LeftButton);
            EXPECT_EQ(alterar->text(), "Salvar");
            EXPECT_EQ(ctl<QLineEdit>(f, w.amountField)->text(), "777,00");
            QTest::mouseClick(ctl<QPushButton>(f, "btnVoltar"), Qt::LeftButton);
            EXPECT_EQ(alterar->text(), "Alterar");
        } else {
            // Excluir acts on the row drawn selected: answered No, nothing goes.
            boxes.answer(MsgResult::No);
            QTest::mouseClick(ctl<QPushButton>(f, "btnExcluir"), Qt::LeftButton);
            ASSERT_EQ(boxes.count(), 1);
            boxes.clear();
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("txtData"))->property("tag"),
                      PtBr::code(code));
        }
        Forms::discardAll();
        flush();
        boxes.clear();
    }
}

// The case met at the counter: receivable 0003 altered, the list then drew
// 0002 (a paid account, first by its due date) selected and "P" acted on it.
TEST_F(AlteredRow, PAfterAnAlterationSettlesTheAlteredReceivable) {
    const qint64 code = accounts("ContasReceber");
    ASSERT_EQ(code, 3);
    auto* f = open<frmMoviContasPR>();
    f->resize(900, 520);
    f->show();
    QCoreApplication::processEvents();
    ListView* l = list(f, "Lista_0");
    ASSERT_EQ(l->text(1), "0002");
    clickRowOf(l, code, 2);
    auto* alterar = ctl<QPushButton>(f, "btnAlterar");
    QTest::mouseClick(alterar, Qt::LeftButton);
    typeOver(ctl<QLineEdit>(f, "txtValor"), QStringLiteral("35,00"));
    QTest::mouseClick(alterar, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(selectedCode(l), "0003");
    EXPECT_EQ(label(f, "lblCodigo"), "0003");

    l->setFocus();
    QTest::keyClick(l, Qt::Key_P);
    auto* dialog = qobject_cast<frmMoviContasPRBaixa*>(
        Forms::find(QStringLiteral("frmMoviContasPRBaixa")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->receivable(), 3);
    EXPECT_EQ(label(dialog, "lblValor"), "35,00");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
}
