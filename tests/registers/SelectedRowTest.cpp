// The row a register's list draws selected is the record its fields show, or
// none: after the list fills, after a save, a clearing and a deletion, in each
// of the four registers that share the list beside the record.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "ClientVehicleFixture.h"
#include "common/Funcoes.h"

namespace {

class SelectedRow : public RegisterFixture {
  protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        boxes.setLenient(true);  // every question answered Yes, every notice OK
    }
    // A real click on row `i` (from 1) of the list.
    static void clickRow(ListView* list, int i) {
        const QRect r = list->visualRect(list->model()->index(i - 1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

struct Register {
    const char* form;
    const char* table;
    std::function<void(Form*)> typeNew;  // the fields of a new record, typed
};

QLineEdit* edit(Form* f, const char* name) {
    return f->findChild<QLineEdit*>(QString::fromLatin1(name));
}

}  // namespace

TEST_F(SelectedRow, TheRowDrawnSelectedIsTheRecordOnShowOrNone) {
    const Register registers[] = {
        {"frmCadaCliente", "Clientes",
         [](Form* f) {
             typeText(edit(f, "txtNome"), "CARLA");
             typeText(edit(f, "txtEndereco"), "RUA B");
             typeText(edit(f, "txtNumero"), "5");
         }},
        {"frmCadaVeiculos", "Veiculos",
         [](Form* f) {
             typeAndLeave(edit(f, "txtCodCliente"), "1");
             f->findChild<QComboBox*>(QStringLiteral("cboMarca"))->setEditText("FIAT UNO");
         }},
        {"frmCadaFornecedor", "Fornecedores",
         [](Form* f) { typeText(edit(f, "txtNome"), "GAMA PECAS"); }},
        {"frmCadaPecas", "Pecas",
         [](Form* f) {
             typeText(edit(f, "txtNome"), "VELA");
             f->findChild<QComboBox*>(QStringLiteral("cboMarca"))->setEditText("GOL");
             typeAndLeave(edit(f, "txtCusto"), "10");
             typeAndLeave(edit(f, "txtVenda"), "20");
             typeAndLeave(edit(f, "txtEstoque"), "1");
             typeAndLeave(edit(f, "txtEstoqueAtual"), "3");
         }},
    };
    // Two records of each kind; ANA owns both vehicles.
    const qint64 ana = addClient("ANA");
    addClient("BIA");
    addVehicle(ana, "VW GOL", "ABC1234");
    addVehicle(ana, "FORD KA", "DEF5678");
    for (const char* nome : {"ALFA PECAS", "BETA PECAS"})
        db().insert("Fornecedores", {{"DataCadastro", "2024-03-05 00:00:00"}, {"Nome", nome}});
    for (const char* nome : {"FILTRO", "OLEO"})
        db().insert("Pecas", {{"Nome", nome},
                              {"MarcaModelo", "GOL"},
                              {"PS", "P"},
                              {"UM", 0},
                              {"ValorCusto", 1.0},
                              {"ValorVenda", 2.0},
                              {"ControlaEstoque", 0}});

    for (const Register& r : registers) {
        SCOPED_TRACE(r.form);
        Form* f = openRegister<Form>(r.form, ModoNormal);
        ASSERT_NE(f, nullptr);
        auto* list = f->findChild<ListView*>(QStringLiteral("Lista"));
        auto* code = f->findChild<QLabel*>(QStringLiteral("lblCodigo"));
        // The row drawn selected: that of the record on show, or none (0).
        const auto expectRowOnShow = [&](const char* step) {
            SCOPED_TRACE(step);
            const int onShow = code->text().isEmpty() ? 0 : listRowOf(r.form, code->text());
            EXPECT_EQ(list->selectedIndex(), onShow) << "on show: " << code->text().toStdString();
        };

        clickButton(f, "btnTodos");
        ASSERT_EQ(list->count(), 2);
        EXPECT_TRUE(code->text().isEmpty());
        expectRowOnShow("Todos Registros with empty fields");

        clickRow(list, 2);
        ASSERT_FALSE(code->text().isEmpty());
        expectRowOnShow("a click on a row");
        const QString clicked = code->text();
        clickButton(f, "btnTodos");
        EXPECT_EQ(code->text(), clicked);
        EXPECT_GT(list->selectedIndex(), 0);
        expectRowOnShow("Todos Registros with a record on show");

        clickButton(f, "btnCancelar");
        EXPECT_TRUE(code->text().isEmpty());
        expectRowOnShow("Limpar Campos");

        const int before = count(r.table);
        r.typeNew(f);
        clickButton(f, "btnIncluir");
        EXPECT_EQ(count(r.table), before + 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(list->count(), 3);
        EXPECT_TRUE(code->text().isEmpty());
        expectRowOnShow("Incluir");

        clickRow(list, 1);
        clickButton(f, "btnAlterar");
        EXPECT_TRUE(code->text().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        expectRowOnShow("Alterar");

        // The record just added has the highest code and nothing refers to it.
        const qint64 added =
            db().scalar(QStringLiteral("SELECT MAX(Codigo) FROM ") + r.table).toLongLong();
        clickRow(list, listRowOf(r.form, added));
        EXPECT_EQ(code->text(), PtBr::code(added));
        clickButton(f, "btnExcluir");
        EXPECT_EQ(count(r.table), before) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(listRowOf(r.form, added), 0);
        EXPECT_EQ(list->selectedIndex(), 0);  // the record deleted has no row

        // With none drawn selected, the first arrow key selects the first row
        // and shows it.
        clickButton(f, "btnCancelar");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->selectedIndex(), 1);
        EXPECT_EQ(code->text(), list->text(1));

        f->close();
        flushClosed();
    }
}
