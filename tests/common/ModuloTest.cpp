/*
 * Checks the program-wide values kept by Modulo: the opening-mode and list constants and the
 * version text, and the title that message boxes take. It also checks what resetProgramValues
 * restores and how the postal-code data file opens and closes. Tests that change globals call
 * resetProgramValues at their start and end so state doesn't cross from one test to another.
 * ScriptedDialogs records each box so its title can be checked.
 */
#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

TEST(Modulo, OpeningModesHaveTheirValues) {
    // Each constant with its expected number, and its name for the failure message.
    struct Mode {
        qint16 constant;
        int value;
        const char* name;
    };
    // The table expects 19, 30 and 38 each for two modes and lists no mode at 15.
    const Mode modes[] = {
        {ModoNormal, 0, "ModoNormal"},
        {ModoBuscaClienteVeiculo, 1, "ModoBuscaClienteVeiculo"},
        {ModoNovoClienteVeiculo, 2, "ModoNovoClienteVeiculo"},
        {ModoBuscaVeiculoOS, 3, "ModoBuscaVeiculoOS"},
        {ModoNovoVeiculoOS, 4, "ModoNovoVeiculoOS"},
        {ModoBuscaPecaOS, 5, "ModoBuscaPecaOS"},
        {ModoNovaPecaOS, 6, "ModoNovaPecaOS"},
        {ModoBuscaOSAltera, 7, "ModoBuscaOSAltera"},
        {ModoNovaOSAltera, 8, "ModoNovaOSAltera"},
        {ModoFechaOS, 9, "ModoFechaOS"},
        {ModoVerOS, 10, "ModoVerOS"},
        {ModoClientesPendentes, 11, "ModoClientesPendentes"},
        {ModoBuscaClienteOrca, 12, "ModoBuscaClienteOrca"},
        {ModoNovoClienteOrca, 13, "ModoNovoClienteOrca"},
        {ModoBuscaOrcamento, 14, "ModoBuscaOrcamento"},
        {ModoBuscaFornecedorEntrada, 16, "ModoBuscaFornecedorEntrada"},
        {ModoNovoFornecedorEntrada, 17, "ModoNovoFornecedorEntrada"},
        {ModoBuscaPecaEntrada, 18, "ModoBuscaPecaEntrada"},
        {ModoNovaPecaEntrada, 19, "ModoNovaPecaEntrada"},
        {ModoBuscaClienteConta, 19, "ModoBuscaClienteConta"},
        {ModoRelaNotasFornecedor, 21, "ModoRelaNotasFornecedor"},
        {ModoRelaEstoqueGeral, 22, "ModoRelaEstoqueGeral"},
        {ModoEstoquePeca, 23, "ModoEstoquePeca"},
        {ModoPagtoCheque, 24, "ModoPagtoCheque"},
        {ModoPagtoCarne, 25, "ModoPagtoCarne"},
        {ModoRelaOS, 26, "ModoRelaOS"},
        {ModoRelaContas, 27, "ModoRelaContas"},
        {ModoRelaDevedores, 28, "ModoRelaDevedores"},
        {ModoRelaCheques, 29, "ModoRelaCheques"},
        {ModoRelaLivroCaixa, 30, "ModoRelaLivroCaixa"},
        {ModoRelaVisitasClientes, 30, "ModoRelaVisitasClientes"},
        {ModoRelaVisitasVeiculos, 31, "ModoRelaVisitasVeiculos"},
        {ModoRelaCompras, 32, "ModoRelaCompras"},
        {ModoRelaAniversariantes, 33, "ModoRelaAniversariantes"},
        {ModoConsultaNotasFornecedor, 34, "ModoConsultaNotasFornecedor"},
        {ModoRelaLivroOrigem, 35, "ModoRelaLivroOrigem"},
        {ModoPagtoPersonalizado, 36, "ModoPagtoPersonalizado"},
        {ModoRelaPecas, 37, "ModoRelaPecas"},
        {ModoRelaPecasVendidas, 38, "ModoRelaPecasVendidas"},
        {ModoBuscaClienteFast, 38, "ModoBuscaClienteFast"},
        {ModoBuscaClientePagto, 39, "ModoBuscaClientePagto"},
        {ModoBuscaOSNota, 40, "ModoBuscaOSNota"},
    };
    // The qint16 constant widens to int for the comparison.
    for (const Mode& m : modes) EXPECT_EQ(m.constant, m.value) << m.name;
    EXPECT_EQ(ListaMarcaModelo, 1);
    EXPECT_EQ(ListaBancos, 2);
    EXPECT_EQ(ListaDescricaoItens, 3);
    EXPECT_EQ(ListaDescricaoContas, 4);
    EXPECT_EQ(ListaMecanicos, 5);
    EXPECT_EQ(AppTitle, "Velutra - Trevalis");
    // AppVersion is the three version parts joined with points.
    EXPECT_EQ(
        AppVersion,
        QString("%1.%2.%3").arg(AppVersionMajor).arg(AppVersionMinor).arg(AppVersionRevision));
    EXPECT_EQ(AppVersion, "2.1.34");
}

TEST(Modulo, BoxesWithoutTitleCarryTheWorkshopName) {
    resetProgramValues();
    ScriptedDialogs boxes;
    boxes.setLenient(true);
    MsgBox("antes do nome");
    EXPECT_EQ(boxes.last().title, AppTitle);  // no workshop name known yet
    NomeEmpresa = "Auto Center Irmãos";
    // Once NomeEmpresa is set, a box without a title of its own takes it.
    MsgBox("depois");
    EXPECT_EQ(boxes.last().title, "Auto Center Irmãos");
    NomeEmpresa = "Novo Nome";  // changed from the settings menu: the next box uses it
    MsgBox("de novo");
    EXPECT_EQ(boxes.last().title, "Novo Nome");
    // An explicit title takes the place of the workshop name.
    MsgBox("com título", MsgButtons::OK, MsgIcon::None, "PROGRAM ERROR");
    EXPECT_EQ(boxes.last().title, "PROGRAM ERROR");
    resetProgramValues();
}

TEST(Modulo, ResetProgramValuesStartsAfresh) {
    TempProgramFolder home;
    // Sets every global that the reset is expected to restore, then opens the data file.
    ModoAbertura = ModoVerOS;
    CodRegistro = 1234;
    CodOperador = 7;
    AutoCompleteAtivo = true;
    NomeEmpresa = "X";
    ArquivoConfig = home.file("config.ini");
    ASSERT_TRUE(BancoDados().create(home.file("dados/dados.db")));
    // The address is kept so it can be compared after the reset.
    Database* first = &BancoDados();
    resetProgramValues();
    EXPECT_EQ(ModoAbertura, ModoNormal);
    EXPECT_EQ(CodRegistro, 0);
    EXPECT_EQ(CodOperador, 0);
    EXPECT_FALSE(AutoCompleteAtivo);
    EXPECT_TRUE(NomeEmpresa.isEmpty());
    EXPECT_TRUE(ArquivoConfig.isEmpty());
    // The reset closes the data file.
    EXPECT_FALSE(BancoDados().isOpen());
    EXPECT_EQ(&BancoDados(), first);  // one data file object for the whole run
}

TEST(Modulo, PostalCodeFileOpensReadOnlyAndCloses) {
    resetProgramValues();
    TempProgramFolder home;
    // Before any open, BancoCEP returns null.
    EXPECT_EQ(BancoCEP(), nullptr);
    // A missing file gives NotFound and leaves BancoCEP null.
    EXPECT_EQ(openBancoCEP(home.file("CEP.db")), Database::OpenResult::NotFound);
    EXPECT_EQ(BancoCEP(), nullptr);

    {
        // A separate named connection builds the file with one CEPS row and closes it before the
        // program opens the file.
        Database maker("cep-maker");
        ASSERT_TRUE(maker.create(home.file("CEP.db")));
        ASSERT_TRUE(
            maker.exec("CREATE TABLE CEPS (CEP INTEGER, Tipo TEXT, Rua TEXT, "
                       "Bairro TEXT, Cidade TEXT, Estado TEXT)"));
        ASSERT_TRUE(maker.exec("INSERT INTO CEPS VALUES (?, ?, ?, ?, ?, ?)",
                               {1310100, "AV", "PAULISTA", "BELA VISTA", "SÃO PAULO", "SP"}));
        maker.close();
    }
    // Opening an existing file gives Ok and a database that answers queries.
    EXPECT_EQ(openBancoCEP(home.file("CEP.db")), Database::OpenResult::Ok);
    ASSERT_NE(BancoCEP(), nullptr);
    EXPECT_EQ(BancoCEP()->scalar("SELECT Rua FROM CEPS WHERE CEP = ?", {1310100}).toString(),
              "PAULISTA");
    EXPECT_FALSE(BancoCEP()->exec("DELETE FROM CEPS"));  // read only
    // After closing, BancoCEP returns null again.
    closeBancoCEP();
    EXPECT_EQ(BancoCEP(), nullptr);
    resetProgramValues();
}
