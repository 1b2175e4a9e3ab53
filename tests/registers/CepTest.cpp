/*
 * Covers the postal-code lookup of the client register. The fixture builds a three-row CEPS table
 * in CEP.db under the program folder and switches Config CEP to On. It then opens that file with
 * openBancoCEP and shows frmCadaCliente in normal mode as the active window. Cep::keyOf is checked
 * against masked codes. Typing eight digits and Enter into txtCEP must fill the address fields and
 * the state, or leave them alone when the code is unknown, incomplete or the lookup is switched
 * off. A last test shows the opened file refuses writes but still answers finds.
 */
#include <QComboBox>
#include <QPushButton>

#include "ClientVehicleFixture.h"
#include "registers/Cep.h"
#include "registers/frmCadaCliente.h"

namespace {

// A small postal-code file beside the program, as the start-up opens it.
class PostalCode : public RegisterFixture {
  protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        {
            // The builder connection lives in its own scope and is closed before openBancoCEP
            // opens the same file.
            Database cep("cepBuilder");
            ASSERT_TRUE(cep.create(home.file("CEP.db")));
            ASSERT_TRUE(
                cep.exec("CREATE TABLE CEPS (CEP INTEGER, Tipo TEXT, Rua TEXT, "
                         "Bairro TEXT, Cidade TEXT, Estado TEXT)"));
            // Codes are stored as integers, so the leading zero of 01.310-100 is lost: 1310100.
            // The INSERT results go unchecked.
            cep.exec(
                "INSERT INTO CEPS VALUES (1310100, 'AVENIDA', 'PAULISTA', 'BELA VISTA', "
                "'SÃO PAULO', 'SP')");
            cep.exec(
                "INSERT INTO CEPS VALUES (20040002, 'RUA', 'DA ASSEMBLEIA', 'CENTRO', "
                "'RIO DE JANEIRO', 'RJ')");
            // The Recife row has NULL district and city, for the partial-fill test.
            cep.exec("INSERT INTO CEPS VALUES (50010000, 'PRAÇA', 'DO DIÁRIO', NULL, NULL, 'PE')");
            cep.close();
        }
        WriteIni("Config", "CEP", "On");
        ASSERT_EQ(openBancoCEP(home.file("CEP.db")), Database::OpenResult::Ok);
        ModoAbertura = ModoNormal;
        form = Forms::show("frmCadaCliente");
        QApplication::setActiveWindow(form);
    }
    QLineEdit* w(const QString& name) { return ctl<QLineEdit>("frmCadaCliente", name); }
    QComboBox* estado() { return ctl<QComboBox>("frmCadaCliente", "cboEstado"); }
    // The field is cleared, then only digits are typed; the field's mask adds the dots and hyphen
    // (01310100 shows as 01.310-100). Return is what starts the lookup.
    void typeCep(const QString& digits) {
        QLineEdit* cep = w("txtCEP");
        cep->setFocus();
        cep->clear();
        QTest::keyClicks(cep, digits);
        QTest::keyClick(cep, Qt::Key_Return);
    }
    Form* form = nullptr;
};

}  // namespace

TEST_F(PostalCode, KeyOfACompleteMaskedCode) {
    // A complete mask gives the digits as a number. Seven digits, a fifth digit before the hyphen,
    // a letter or an empty text each give a false result.
    EXPECT_EQ(Cep::keyOf("01.310-100"), 1310100);
    EXPECT_EQ(Cep::keyOf("20.040-002"), 20040002);
    EXPECT_FALSE(Cep::keyOf("01.310-10"));
    EXPECT_FALSE(Cep::keyOf("01310-1000"));
    EXPECT_FALSE(Cep::keyOf("0A.310-100"));
    EXPECT_FALSE(Cep::keyOf(""));
}

TEST_F(PostalCode, AKnownCodeFillsTheAddressAndMovesToTheHouseNumber) {
    // The old address and state MG are there to prove the lookup overwrites them.
    w("txtEndereco")->setText("ANTIGO");
    estado()->setCurrentText("MG");
    typeCep("01310100");
    EXPECT_EQ(w("txtCEP")->text(), "01.310-100");
    EXPECT_EQ(w("txtEndereco")->text(), "AVENIDA PAULISTA");
    EXPECT_EQ(w("txtBairro")->text(), "BELA VISTA");
    EXPECT_EQ(w("txtCidade")->text(), "SÃO PAULO");
    EXPECT_EQ(estado()->currentText(), "SP");
    EXPECT_TRUE(focused(w("txtNumero")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PostalCode, UnknownIncompleteOrSwitchedOffCodesChangeNothing) {
    w("txtEndereco")->setText("RUA MANTIDA");
    // Each of these three calls hits a different reason to change nothing; the address set first
    // must survive all of them.
    typeCep("99999999");  // not in the file: a beep only
    typeCep("0131");      // incomplete
    WriteIni("Config", "CEP", "Off");
    typeCep("01310100");
    // After this value is written, the file is closed, so the last call has no database to search.
    WriteIni("Config", "CEP", "S");  // neither On nor Off: the file is closed
    closeBancoCEP();
    typeCep("01310100");
    EXPECT_EQ(w("txtEndereco")->text(), "RUA MANTIDA");
    EXPECT_EQ(w("txtBairro")->text(), "");
    EXPECT_EQ(boxes.count(), 0);
}

// A Recife postal code: the district is empty in the file, and its state, once
// missing from the client register's list, is now chosen.
TEST_F(PostalCode, ARowWithoutDistrictStillFillsWhatItHasAndChoosesPernambuco) {
    estado()->setCurrentText("BA");
    // The district is wiped to empty because the row has NULL there. The state moves from BA to
    // PE.
    w("txtBairro")->setText("X");
    typeCep("50010000");
    EXPECT_EQ(w("txtEndereco")->text(), "PRAÇA DO DIÁRIO");
    EXPECT_EQ(w("txtBairro")->text(), "");
    EXPECT_EQ(estado()->currentText(), "PE");
}

TEST_F(PostalCode, TheFileIsOpenedReadOnly) {
    ASSERT_NE(BancoCEP(), nullptr);
    // A DELETE that fails and a find that still returns the row show a read-only connection.
    EXPECT_FALSE(BancoCEP()->exec("DELETE FROM CEPS"));
    EXPECT_EQ(Cep::find(*BancoCEP(), 20040002)->cidade, "RIO DE JANEIRO");
}
