// Pictures of the cheques, credit-sales, client-account, origins and notices
// windows filled with a small workshop's data, for a person to look at. Made
// on request:
//   VELUTRA_PICTURES=1 test_finance --gtest_filter='*CreditScreenshots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-finance2).
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "CreditWindowsFixture.h"
#include "common/ReportOutput.h"
#include "platform/PdfPrintSurface.h"
#include "support/Shots.h"

namespace {

// Returns SHOTS_DIR when it is set, or else the default folder. It creates the folder on every
// call, and hands the path back even if mkpath fails.
QString shotsDir() {
    const QString d = qEnvironmentVariableIsSet("SHOTS_DIR")
                          ? qEnvironmentVariable("SHOTS_DIR")
                          : QStringLiteral("/tmp/shots-finance2");
    QDir().mkpath(d);
    return d;
}

class CreditScreenshots : public CreditWindowsFixture {
  protected:
    // ModoAbertura is set before Forms::show so the window opens in `mode`. processEvents lets
    // pending layout and painting run before grab(). The ASSERT_NE ends only this helper, not the
    // test that called it.
    void shoot(const QString& form, int mode, const QString& file) {
        ModoAbertura = static_cast<qint16>(mode);
        Form* f = Forms::show(form);
        ASSERT_NE(f, nullptr);
        f->show();
        QCoreApplication::processEvents();
        const QString path = shotsDir() + '/' + file;
        EXPECT_TRUE(f->grab().save(path)) << path.toStdString();
    }
};

}  // namespace

TEST_F(CreditScreenshots, Windows) {
    MAKES_PICTURES_ON_REQUEST();
    const qint64 ana = addClient("ANA MARIA D'ÁVILA SOUZA");
    const qint64 bruno = addClient("BRUNO LIMA");
    const qint64 o1 = addOrder(ana);
    const qint64 o2 = addOrder(bruno);
    // Six cheques. Odd i belong to Ana's order, even i to none. Only i = 2 is paid, and only i = 1
    // has a note. For i = 3: number 00853, 502,00, due in three days. Due dates run from six days
    // ago (i = 0) to nine days ahead (i = 5).
    for (int i = 0; i < 6; ++i)
        db().insert("Cheques", {{"CodOs", i % 2 ? o1 : 0},
                                {"Data", day(today.addDays(-i))},
                                {"Banco", i % 2 ? "BANCO DO BRASIL" : "ITAÚ UNIBANCO"},
                                {"Conta", "12345-6"},
                                {"Numero", QStringLiteral("00%1").arg(850 + i)},
                                {"Valor", 125.5 * (i + 1)},
                                {"Vencimento", day(today.addDays(i * 3 - 6))},
                                {"Pago", i == 2 ? -1 : 0},
                                {"Observacoes", i == 1 ? QVariant("PRÉ-DATADO") : QVariant()}});
    addSale(o1, ana, 480.0, today.addDays(10));
    addSale(o2, bruno, 1250.9, today.addDays(3));
    // Amounts are in cents, with `true` posting money in. Ana gets 480,00 and 350,50 in and 200,00
    // out.
    accountRow(ana, today.addDays(-40), "ORDEM SERVIÇO Nº " + PtBr::code(o1), 48000, true);
    accountRow(ana, today.addDays(-20), "PAGAMENTO: CARNÊ Nº 0001-01", 20000, false);
    accountRow(ana, today.addDays(-5), "COMPRA DE PNEUS", 35050, true);
    accountRow(bruno, today.addDays(-3), "ORDEM SERVIÇO Nº " + PtBr::code(o2), 125090, true);
    // Only row 0 is SERVIÇOS DE OFICINA, and it has 0 in Dinheiro and Duplicata. Rows 1 to 3 are
    // VENDA BALCÃO with 100,00·i and 12,50·i.
    for (int i = 0; i < 4; ++i)
        db().insert("LivroOrigem", {{"Data", day(today.addDays(-i))},
                                    {"Origem", i ? "VENDA BALCÃO" : "SERVIÇOS DE OFICINA"},
                                    {"Dinheiro", 100.0 * i},
                                    {"Avista", 50.0},
                                    {"Aprazo", 0.0},
                                    {"Duplicata", 12.5 * i}});
    db().insert("ContasPagar", {{"Data", day(today)},
                                {"Descricao", "ALUGUEL DO GALPÃO"},
                                {"Valor", 2500.0},
                                {"Vencimento", day(today.addDays(5))},
                                {"Pago", 0}});
    // This receivable fell due two days ago, while the payable above falls due in five days.
    db().insert("ContasReceber", {{"Data", day(today)},
                                  {"Descricao", "CARNÊ Nº 0001-02"},
                                  {"Valor", 140.0},
                                  {"Vencimento", day(today.addDays(-2))},
                                  {"Pago", 0}});

    shoot("frmMoviCheques", ModoNormal, "cheques.png");
    shoot("frmMoviFiados", ModoNormal, "fiados.png");
    // CodRegistro picks the client whose account frmMoviFiadosConta opens on.
    CodRegistro = static_cast<qint32>(ana);
    shoot("frmMoviFiadosConta", ModoNormal, "conta.png");
    // The entry fields with accented capitals, to see them whole.
    {
        // Uses the account window left open by the shot before, so the typed text shows in the
        // next picture.
        Form* conta = Forms::find("frmMoviFiadosConta");
        conta->findChild<QLineEdit*>("txtData")->setText(PtBr::date(today));
        conta->findChild<QLineEdit*>("txtDescricao")
            ->setText("ÁGUA, ÓLEO E SERVIÇO ÚNICO - ÂNGELO");
        conta->findChild<QLineEdit*>("txtValor")->setText("1.234,56");
        shoot("frmMoviFiadosConta", ModoNormal, "conta-campos.png");
    }
    // Discarding and flushing runs the deferred deletes, so the next show of the account window
    // starts in ModoClientesPendentes rather than reusing the typed-on one.
    Forms::discardAll();
    flush();
    shoot("frmMoviFiadosConta", ModoClientesPendentes, "conta-passos.png");
    shoot("frmMoviLivroOrigem", ModoNormal, "origem.png");
    shoot("frmInfoAviso", ModoNormal, "avisos.png");
    // The origins report printed, as a PDF.
    {
        // The capture lasts only for this block, so only this btnPrint click is sent to the PDF
        // file.
        PdfPrintSurface pdf(shotsDir() + "/origem-relatorio.pdf");
        PrinterOutput::Capture to(pdf);
        Forms::find("frmMoviLivroOrigem")->findChild<QPushButton*>("btnPrint")->click();
    }
    // The origins report in the preview.
    Forms::find("frmMoviLivroOrigem")->findChild<QPushButton*>("btnPrevisualizar")->click();
    // The preview opened by btnPrevisualizar is looked up by name. It is resized and its events
    // processed before the grab, so the picture shows it at 1000×900.
    Form* preview = Forms::find("frmRelaPreVisualiza");
    ASSERT_NE(preview, nullptr);
    preview->resize(1000, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->grab().save(shotsDir() + "/origem-relatorio.png"));
}
