// Pictures of the register windows as the operator sees them, filled with a
// small workshop's data, for a person to look at. Made on request:
//   VELUTRA_PICTURES=1 test_registers --gtest_filter='*Screenshots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-reg).
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include "ClientVehicleFixture.h"
#include "platform/ListView.h"
#include "registers/frmCadaCliente.h"
#include "registers/frmCadaFornecedor.h"
#include "registers/frmCadaPecas.h"
#include "registers/frmCadaVeiculos.h"
#include "support/Shots.h"

namespace {

// Returns the folder named by SHOTS_DIR, or /tmp/shots-reg when the variable is unset. It creates
// the folder on every call, so the save in shoot finds it. QDir::mkpath also returns true when the
// folder already exists, so calling it again for each picture does no harm.
QString shotsDir() {
    const QString d = qEnvironmentVariableIsSet("SHOTS_DIR") ? qEnvironmentVariable("SHOTS_DIR")
                                                             : QStringLiteral("/tmp/shots-reg");
    QDir().mkpath(d);
    return d;
}

class RegisterScreenshots : public RegisterFixture {
  protected:
    // Sets PreencheCadastroAutomatico before any window opens, and fills every register so that
    // each picture has rows to show. The first ASSERT stops the test before any data is written if
    // the setting cannot be stored.
    void SetUp() override {
        RegisterFixture::SetUp();
        ASSERT_TRUE(WriteIni("Config", "PreencheCadastroAutomatico", "S"));
        // Ana is inserted directly rather than through addClient so that address, phones,
        // documents, birth date, credit limit and notes all appear in the client picture. Her
        // accented, apostrophed name shows how such text is drawn.
        const qint64 ana = db().insert("Clientes", {{"DataCadastro", "2024-03-05 00:00:00"},
                                                    {"Nome", "ANA MARIA D'ÁVILA SOUZA"},
                                                    {"Endereco", "RUA DAS ACÁCIAS"},
                                                    {"Numero", 1234},
                                                    {"Complemento", "APTO 12"},
                                                    {"Bairro", "BOA VISTA"},
                                                    {"Cidade", "RECIFE"},
                                                    {"Estado", "PE"},
                                                    {"CEP", "50.050-000"},
                                                    {"Fone1", "(81) 3222-1111"},
                                                    {"Fone2", "(81) 3222-2222"},
                                                    {"Celular", "(81) 9999-0000"},
                                                    {"RG", "12.345.678-9"},
                                                    {"CPF", "52998224725"},
                                                    {"DataNascimento", "1980-03-05 00:00:00"},
                                                    {"LimiteCredito", 1500},
                                                    {"Email", "ana@example.com"},
                                                    {"Observacoes", "CLIENTE DESDE 2010"}});
        // Bruno's code is kept because the second vehicle below is his.
        const qint64 bruno = addClient("BRUNO LIMA");
        addClient("CARLOS EDUARDO PEREIRA DOS SANTOS", "11222333000181");
        addVehicle(ana, "VW GOL 1.0 TREND", "ABC1234");
        addVehicle(bruno, "FIAT UNO MILLE", "XYZ9876");
        // This third vehicle is inserted directly so that year, colour, fuel, chassis and notes
        // are filled. addVehicle is only given make and plate, and Ana then owns two vehicles.
        db().insert("Veiculos", {{"CodCliente", ana},
                                 {"MarcaModelo", "CHEVROLET ONIX LTZ"},
                                 {"Ano", "2019/2020"},
                                 {"Cor", "PRATA"},
                                 {"Placas", "QWE5678"},
                                 {"Combustivel", "FLEX"},
                                 {"Chassi", "9BWZZZ377VT004251"},
                                 {"Observacoes", "TROCA DE ÓLEO A CADA 5.000 KM"}});
        // The Estoque row below refers to CodPeca 1, which is the code this first part inserted is
        // expected to receive.
        db().insert("Pecas", {{"Nome", "FILTRO DE ÓLEO"},
                              {"MarcaModelo", "VW GOL"},
                              {"PS", "P"},
                              {"UM", 0},
                              {"ValorCusto", 12.5},
                              {"ValorVenda", 25.9},
                              {"EstoqueMinimo", 2},
                              {"ControlaEstoque", -1},
                              {"CodExterno", "FLT-77"}});
        // An initial entry of 7 leaves a balance of 7 for the filter. That is above its
        // EstoqueMinimo of 2.
        db().insert("Estoque", {{"CodPeca", 1},
                                {"Data", "2024-03-05 00:00:00"},
                                {"Descricao", "ENTRADA INICIAL"},
                                {"Entrada", 7},
                                {"Estoque", 7}});
        db().insert("Pecas", {{"Nome", "ÓLEO 5W30"},
                              {"MarcaModelo", "SHELL"},
                              {"PS", "P"},
                              {"UM", 2},
                              {"ValorCusto", 20},
                              {"ValorVenda", 32.5},
                              {"EstoqueMinimo", 1.5},
                              {"ControlaEstoque", -1}});
        // This is a service (PS "S") with no stock control. ServiceLoadedInPartsRegister finds it
        // by its name prefix.
        db().insert("Pecas", {{"Nome", "ALINHAMENTO E BALANCEAMENTO"},
                              {"MarcaModelo", "SERVIÇO"},
                              {"PS", "S"},
                              {"UM", 0},
                              {"ValorCusto", 0},
                              {"ValorVenda", 80},
                              {"ControlaEstoque", 0}});
        db().insert("Fornecedores", {{"DataCadastro", "2024-01-10 00:00:00"},
                                     {"Nome", "AUTO PEÇAS CENTRAL LTDA"},
                                     {"Contato", "JOÃO"},
                                     {"Endereco", "AV. BRASIL"},
                                     {"Numero", 500},
                                     {"Bairro", "CENTRO"},
                                     {"Cidade", "SÃO PAULO"},
                                     {"Estado", "SP"},
                                     {"CEP", "01.000-000"},
                                     {"Fone1", "(11) 3333-4444"},
                                     {"CNPJ", "11222333000181"},
                                     {"Email", "vendas@example.com"}});
        // The second supplier has only a date, a name and a state, so its list row shows empty
        // contact and phone columns.
        db().insert("Fornecedores", {{"DataCadastro", "2024-02-11 00:00:00"},
                                     {"Nome", "IRMÃOS ÁVILA DISTRIBUIDORA ÉLITE"},
                                     {"Estado", "PA"}});
    }

    // Shows the window, loads its first row when asked and saves the picture.
    void shoot(const QString& form, const QString& file, bool clickFirstRow = true) {
        // ModoAbertura is a global that the window reads when it opens. It is reset before each
        // window so that every register opens as from the menu, whatever the last window left in
        // it.
        ModoAbertura = ModoNormal;
        Form* f = Forms::show(form);
        ASSERT_NE(f, nullptr);
        // Makes this window the active one before the row click and the grab, so that they act on
        // it and not on a window opened earlier.
        QApplication::setActiveWindow(f);
        if (clickFirstRow) {
            auto* lista = f->findChild<ListView*>("Lista");
            ASSERT_NE(lista, nullptr);
            // Rows count from 1, so clickListRow(f, 1) needs at least one row. The ASSERT stops
            // here with a clear failure instead of clicking nothing.
            ASSERT_GT(lista->count(), 0);
            clickListRow(f, 1);
        }
        // Lets pending repaints after the click run, so the grab shows the loaded record rather
        // than the empty fields.
        QCoreApplication::processEvents();
        const QString path = shotsDir() + '/' + file;
        // The failure message carries the path, and because this is an EXPECT the remaining
        // windows are still shot.
        EXPECT_TRUE(f->grab().save(path)) << path.toStdString();
    }
};

TEST_F(RegisterScreenshots, EachRegister) {
    MAKES_PICTURES_ON_REQUEST();
    shoot("frmCadaCliente", "frmCadaCliente.png");
    shoot("frmCadaVeiculos", "frmCadaVeiculos.png");
    shoot("frmCadaPecas", "frmCadaPecas.png");
    shoot("frmCadaFornecedor", "frmCadaFornecedor.png");
    // frmCadaFast is shot without a row click, so it is neither required to have a list nor to
    // have rows.
    shoot("frmCadaFast", "frmCadaFast.png", false);
}

TEST_F(RegisterScreenshots, ServiceLoadedInPartsRegister) {
    MAKES_PICTURES_ON_REQUEST();
    ModoAbertura = ModoNormal;
    Form* f = Forms::show("frmCadaPecas");
    ASSERT_NE(f, nullptr);
    auto* lista = f->findChild<ListView*>("Lista");
    ASSERT_NE(lista, nullptr);
    // Walks rows 1 to count() and clicks each one whose column 2 starts with ALINHAMENTO. With the
    // data above only the service matches. If nothing matched, the picture would show empty
    // fields.
    for (int i = 1; i <= lista->count(); ++i) {
        if (lista->text(i, 2).startsWith("ALINHAMENTO")) {
            clickListRow(f, i);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->grab().save(shotsDir() + "/frmCadaPecas-servico.png"));
}

}  // namespace
