// Enter walks the fields of each register in its tab order: never onto an
// option button or a small find/add button, never opening another window.
#include <QComboBox>

#include "ClientVehicleFixture.h"
#include "support/EnterWalk.h"

namespace {

struct Flow {
    const char* form;
    QStringList fields;  // the first takes the focus; Enter then walks the rest
};

class KeyboardFlow : public RegisterFixture {
  protected:
    void walk(const Flow& flow, const std::function<void(Form*)>& prepare = {}) {
        SCOPED_TRACE(flow.form);
        Forms::discardAll();
        flushClosed();
        ModoAbertura = ModoNormal;
        Form* f = Forms::show(QString::fromLatin1(flow.form));
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        if (prepare) prepare(f);
        auto* first = f->findChild<QWidget*>(flow.fields.first());
        ASSERT_NE(first, nullptr);
        const int open = Forms::openForms().size();
        EXPECT_EQ(walkEnter(f, first, flow.fields.size() - 1), flow.fields);
        EXPECT_EQ(Forms::openForms().size(), open);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    }
};

}  // namespace

TEST_F(KeyboardFlow, EnterWalksTheFieldsOfEachRegister) {
    const Flow flows[] = {
        {"frmCadaCliente",
         {"txtNome",  "txtCEP",      "txtEndereco", "txtNumero",         "txtComplemento",
          "txtBairro", "txtCidade",  "cboEstado",   "txtPontoReferencia", "txtFone1",
          "txtFone2", "txtCelular",  "txtRG",       "cboPessoa",          "txtCPF",
          "txtDataNascimento", "txtLimite", "txtEmail", "txtObservacoes", "btnIncluir"}},
        {"frmCadaFornecedor",
         {"txtNome", "txtContato", "txtCEP", "txtEndereco", "txtNumero", "txtComplemento",
          "txtBairro", "txtCidade", "cboEstado", "txtPontoReferencia", "txtFone1", "txtFone2",
          "txtCelular", "txtCPF", "txtEmail", "txtObservacoes", "btnIncluir"}},
        {"frmCadaVeiculos",
         {"txtCodCliente", "cboMarca", "txtAno", "txtCor", "txtPlaca", "txtCombustivel",
          "txtChassi", "txtObservacoes", "btnIncluir"}},
        {"frmCadaPecas",
         {"txtNome", "txtCodExterno", "cboMarca", "cboUnidade", "txtCusto", "txtVenda",
          "txtEstoque", "txtEstoqueAtual", "btnIncluir"}},
    };
    for (const Flow& flow : flows) walk(flow);
}

// With the fiscal fields shown, they come after the external code.
TEST_F(KeyboardFlow, ThePartsRegisterWalksItsFiscalFieldsWhenShown) {
    ASSERT_TRUE(WriteIni("Config", "Personalizacao", "2-2"));
    walk({"frmCadaPecas",
          {"txtNome", "txtCodExterno", "txtICMS", "txtClass", "cboMarca", "cboUnidade",
           "txtCusto", "txtVenda", "txtEstoque", "txtEstoqueAtual", "btnIncluir"}});
}

// The quick registration, opened by the order window with a plate.
TEST_F(KeyboardFlow, EnterWalksTheQuickRegistration) {
    ctl<QLineEdit>("frmOSAbre", "txtCodVeiculo");
    Forms::show("frmOSAbre");
    Forms::control<QLineEdit>("frmCadaFast", "txtPlaca")->setText("XYZ9876");
    Form* f = Forms::show("frmCadaFast");
    QApplication::setActiveWindow(f);
    const QStringList fields = {"txtCodCliente", "txtNome",   "txtFone1",    "txtCelular",
                                "txtCEP",        "txtEndereco", "txtNumero", "txtComplemento",
                                "txtBairro",     "txtCidade", "cboEstado",   "cboMarca",
                                "txtAno",        "txtCor",    "txtPlaca",    "txtCombustivel",
                                "btnIncluir"};
    const int open = Forms::openForms().size();
    EXPECT_EQ(walkEnter(f, f->findChild<QWidget*>("txtCodCliente"), fields.size() - 1), fields);
    EXPECT_EQ(Forms::openForms().size(), open);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
}

// Typing after Enter lands in the next field: nothing typed is lost on an
// option button (the fault of the parts register).
TEST_F(KeyboardFlow, TextTypedAfterEnterInThePartsRegisterReachesTheNextField) {
    ModoAbertura = ModoNormal;
    Form* f = Forms::show("frmCadaPecas");
    QApplication::setActiveWindow(f);
    auto* nome = f->findChild<QLineEdit*>("txtNome");
    nome->setFocus();
    typeText(nome, "vela");
    QTest::keyClick(nome, Qt::Key_Return);
    typeText(f->focusWidget(), "NGK-7");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCodExterno")->text(), "NGK-7");
}
