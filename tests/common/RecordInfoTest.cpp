/*
 * Checks the information boxes ShowInfo builds for a client, a vehicle or a part from a code,
 * against a fresh database that CriarDB makes in a temporary folder. SetUp inserts two clients, an
 * ownerless vehicle and a vehicle owned by the first client, so every code is predictable. Each
 * test scripts an OK answer for each box it expects and reads the box back through shown(), which
 * also checks the icon, buttons and title. Keys that find nothing must leave no box at all.
 */
#include <gtest/gtest.h>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "support/SampleRecords.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

class RecordInfo : public ::testing::Test {
  protected:
    // Program globals are reset here and again in TearDown, so values set by one test do not carry
    // into the next. One of these is the company name that every box uses as its title.
    void SetUp() override {
        resetProgramValues();
        NomeEmpresa = "Oficina Teste";
        installDefaultDialogTitle();
        ASSERT_TRUE(BancoDados().create(home.file("dados/dados.db")));
        CriarDB(BancoDados());
        Database& db = BancoDados();
        ana = db.insert("Clientes", {{"Nome", "ANA SOUZA"},
                                     {"Endereco", "RUA DAS FLORES"},
                                     {"Numero", 12},
                                     {"Complemento", "APTO 3"},
                                     {"Bairro", "CENTRO"},
                                     {"Cidade", "SANTOS"},
                                     {"Fone1", "(13) 3222-1111"},
                                     {"Fone2", QVariant()},
                                     {"Celular", "(13) 9999-0000"},
                                     {"Observacoes", "PAGA EM DIA"}});
        bruno = db.insert("Clientes", {{"Nome", "BRUNO D'AVILA"}, {"Endereco", "AV. BRASIL"}});
        // This vehicle's owner code 999 matches no client. It is inserted before the Gol, so it
        // takes code 1 and the Gol takes code 2, which the vehicle test asserts.
        db.insert("Veiculos",
                  {{"CodCliente", 999}, {"MarcaModelo", "SEM DONO"}, {"Placas", "ZZZ9999"}});
        gol = insertGol(db, ana, QStringLiteral("RISCO NA PORTA"));
    }
    void TearDown() override { resetProgramValues(); }

    // Requires exactly one recorded box. On any other count it returns an empty string, so the
    // caller's comparison fails instead of reading a missing entry. Clearing the record lets a
    // later call in the same test count from zero.
    QString shown() {
        EXPECT_EQ(boxes.count(), 1);
        if (boxes.count() != 1) return QString();
        EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
        EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.last().title, "Oficina Teste");
        const QString t = boxes.last().text;
        boxes.clear();
        return t;
    }
    // A cost of 1234.5 makes the expected text show both the dot grouping and the comma decimal,
    // 1.234,50. The arguments um, controla and minimo set the unit, stock control and minimum,
    // which are the fields the part tests vary.
    qint64 addPart(const QString& nome, int um, int controla, double minimo) {
        return BancoDados().insert("Pecas", {{"Nome", nome},
                                             {"MarcaModelo", "GERAL"},
                                             {"PS", "P"},
                                             {"UM", um},
                                             {"ValorCusto", 1234.5},
                                             {"ValorVenda", 19.9},
                                             {"EstoqueMinimo", minimo},
                                             {"ControlaEstoque", controla}});
    }
    void addStock(qint64 part, double estoque) {
        BancoDados().insert("Estoque", {{"CodPeca", part}, {"Estoque", estoque}});
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    qint64 ana = 0, bruno = 0, gol = 0;
};

}  // namespace

TEST_F(RecordInfo, ClientBox) {
    boxes.answer(MsgResult::OK);
    // Ana is the first client, so her code 1 becomes the key 0001, the same width the box repeats.
    ShowInfo(InfoCliente, QString("%1").arg(ana, 4, 10, QChar('0')));
    // The Null Fone2 comes out as an empty value after its tabs, and the observations start on
    // their own line after a blank one.
    EXPECT_EQ(shown(),
              "Código Cliente:\t0001\r\n"
              "Nome Cliente:\tANA SOUZA\r\n"
              "Endereço:\tRUA DAS FLORES, 12\r\n"
              "Complemento:\tAPTO 3\r\n"
              "Bairro:\t\tCENTRO\r\n"
              "Cidade:\t\tSANTOS\r\n"
              "Fone1:\t\t(13) 3222-1111\r\n"
              "Fone2:\t\t\r\n"
              "Celular:\t\t(13) 9999-0000\r\n\r\n"
              "Observações:\r\nPAGA EM DIA");
    // A client whose number is Null: the address followed by ", ".
    boxes.answer(MsgResult::OK);
    ShowInfo(InfoCliente, QString::number(bruno));
    EXPECT_TRUE(shown().contains("Endereço:\tAV. BRASIL, \r\n"));
}

TEST_F(RecordInfo, ClientKeyThatIsNoCodeOrFindsNothingShowsNothing) {
    // A name, an empty key, a key with quotes, a comma list, an unknown code and a negative code
    // each find nothing, so no box appears.
    for (const QString& key : {QString("ANA"), QString(""), QString("' OR 'A'='A"), QString("1,5"),
                               QString("9999"), QString("-1")})
        ShowInfo(InfoCliente, key);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RecordInfo, VehicleBoxByCodeOrPlateWithTheOwnersName) {
    const QString expected =
        "Código:\t\t0002\r\n"
        "Nome Cliente:\tANA SOUZA\r\n"
        "Marca/Modelo:\tVW GOL\r\n"
        "Ano:\t\t2010/2011\r\n"
        "Cor:\t\tPRATA\r\n"
        "Placas:\t\tABC1234\r\n"
        "Combustível:\tFLEX\r\n"
        "Observações:\r\nRISCO NA PORTA\r\n";
    // The ownerless vehicle took code 1, so the Gol must be code 2 for the key 0002 below to find
    // it.
    ASSERT_EQ(gol, 2);
    boxes.answer(MsgResult::OK);
    ShowInfo(InfoVeiculo, "0002");
    const QString byCode = shown();
    EXPECT_EQ(byCode, expected);
    EXPECT_FALSE(byCode.contains("9BWZZZ"));
    boxes.answer(MsgResult::OK);
    ShowInfo(InfoVeiculo, "ABC1234");
    EXPECT_EQ(shown(), expected);
    // A plate made only of digits is taken as a code; a vehicle without an
    // owner and an unknown plate show nothing.
    ShowInfo(InfoVeiculo, "1234");
    ShowInfo(InfoVeiculo, "ZZZ9999");
    ShowInfo(InfoVeiculo, "1");
    ShowInfo(InfoVeiculo, "' OR 'A'='A");
    ShowInfo(InfoVeiculo, "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RecordInfo, PartBoxShowsTheNewestStockRow) {
    // Unit 2 with stock control -1 gives a box in litres with three decimals. Of the three ledger
    // rows, 4 is the newest, so neither the first value 10 nor the sum 21,5 is shown.
    const qint64 oil = addPart("OLEO 20W50", 2, -1, 2.0);
    addStock(oil, 10.0);
    addStock(oil, 7.5);
    addStock(oil, 4.0);
    boxes.answer(MsgResult::OK);
    ShowInfo(InfoPeca, QString::number(oil));
    EXPECT_EQ(shown(),
              "Cód. Peça:\t0001\r\n"
              "Nome Peça:\tOLEO 20W50\r\n"
              "Aplicação:\tGERAL\r\n"
              "Unidade Med.:\tLITROS\r\n"
              "Valor Custo:\t1.234,50\r\n"
              "Valor Venda:\t19,90\r\n"
              "Estoque Mín.:\t2,000\r\n"
              "Estoque Atual:\t4,000\r\n");
}

TEST_F(RecordInfo, PartBoxByUnitAndStockControl) {
    // Unit 0 prints quantities as two-digit whole numbers, so minimum 2.0 and stock 5.0 show as 02
    // and 05.
    const qint64 filtro = addPart("FILTRO", 0, -1, 2.0);
    addStock(filtro, 5.0);
    boxes.answer(MsgResult::OK);
    ShowInfo(InfoPeca, QString::number(filtro));
    const QString text = shown();
    EXPECT_TRUE(text.contains("Unidade Med.:\tUNIDADE\r\n"));
    EXPECT_TRUE(text.contains("Estoque Mín.:\t02\r\n"));
    EXPECT_TRUE(text.endsWith("Estoque Atual:\t05\r\n"));

    // With stock control 0 the box ends at the sale price, even though a ledger row exists.
    const qint64 servico = addPart("MAO DE OBRA", 0, 0, 0.0);
    addStock(servico, 0.0);
    boxes.answer(MsgResult::OK);
    ShowInfo(InfoPeca, QString::number(servico));
    EXPECT_TRUE(shown().endsWith("Valor Venda:\t19,90\r\n"));

    // No stock row, unknown part, a key that is no code, another kind.
    const qint64 semEstoque = addPart("SEM ESTOQUE", 0, -1, 1.0);
    ShowInfo(InfoPeca, QString::number(semEstoque));
    ShowInfo(InfoPeca, "999");
    ShowInfo(InfoPeca, "FILTRO");
    // Both 3 and -1 fall outside the three kinds used above.
    ShowInfo(3, "1");
    ShowInfo(-1, "1");
    EXPECT_EQ(boxes.count(), 0);
}
