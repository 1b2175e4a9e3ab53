// Pictures of the quote windows and PDFs of the printed quote in its three
// layouts, for a person to look at. Made on request:
//   VELUTRA_PICTURES=1 test_quotes --gtest_filter='*Screenshots*'
// The files go to $SHOTS_DIR (default /tmp/shots-quotes).
#include <QDir>
#include <QImage>
#include <QPainter>

#include "platform/PdfPrintSurface.h"
#include "platform/PtBr.h"
#include "quotes/QuoteFixture.h"
#include "quotes/QuotePrint.h"
#include "quotes/frmConfigOrcamento.h"
#include "quotes/frmOSOrcaAltera.h"
#include "quotes/frmOSOrcaConsulta.h"
#include "quotes/frmOSOrcaNovo.h"
#include "support/Shots.h"

namespace {

QString shotsDir() {
    const QString d = qEnvironmentVariableIsSet("SHOTS_DIR") ? qEnvironmentVariable("SHOTS_DIR")
                                                             : QStringLiteral("/tmp/shots-quotes");
    QDir().mkpath(d);
    return d;
}

// Lets pending layout and paint events run before the grab, so the picture shows the window as
// just filled in. A failed save is recorded as a failure, but the test goes on.
void save(QWidget* w, const QString& file) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(shotsDir() + '/' + file));
}

class QuoteScreenshots : public QuoteFixture {};

TEST_F(QuoteScreenshots, WindowsAndPrintedLayouts) {
    MAKES_PICTURES_ON_REQUEST();
    // The Config and Orcamento values are written before any window opens and before any layout is
    // drawn, so every read at load or print time sees them.
    ASSERT_TRUE(WriteIni("Config", "Endereco", "RUA DAS OFICINAS, 120"));
    ASSERT_TRUE(WriteIni("Config", "Bairro", "CENTRO - SANTOS/SP"));
    ASSERT_TRUE(WriteIni("Config", "Telefone", "(13) 3222-0000"));
    ASSERT_TRUE(WriteIni("Config", "Juros", "0,05"));
    ASSERT_TRUE(WriteIni("Config", "Desconto", "0,10"));
    ASSERT_TRUE(WriteIni("Orcamento", "P3", "0"));
    // A plain 600×180 picture with centred text is saved to ArquivoLogo. Every QuotePrint::draw
    // call below is given that file, so each layout has a logo to place.
    QImage logo(600, 180, QImage::Format_RGB32);
    logo.fill(QColor(230, 236, 250));
    {
        QPainter g(&logo);
        g.setFont(QFont("Liberation Sans", 48, QFont::Bold));
        g.drawText(logo.rect(), Qt::AlignCenter, "OFICINA TESTE");
    }
    ASSERT_TRUE(logo.save(ArquivoLogo));

    auto* f = open<frmOSOrcaNovo>();
    typeAndLeave("txtCodCliente", QString::number(ana));
    typeIn("cboMarca", "VW GOL 1.0 TREND");
    edit("txtObs")->setText("TROCAR PASTILHAS NA PRÓXIMA REVISÃO");
    addItem(QString::number(filtro), "1", "", "");
    addItem(QString::number(oleo), "3,5", "", "");
    addItem(QString::number(alinhamento), "1", "", "");
    // The free-text labour line: its description is typed into the combo first, and the row added
    // next has an empty code.
    combo("txtDescricao")->setEditText(QStringLiteral("MÃO DE OBRA ELÉTRICA"));
    addItem("", "2", "", "85");
    save(f, "novo.png");
    // The queued answers are used in order by the boxes the insert raises: Yes to the first, No to
    // the second.
    boxes.answer(MsgResult::Yes).answer(MsgResult::No);
    f->btnIncluir_Click();
    // The highest Codigo after the insert is taken as the number of the quote just saved. The
    // alter window loads it and the PDFs print it.
    const qint64 n = BancoDados().scalar("SELECT MAX(Codigo) FROM Orcamento").toLongLong();
    // A long quote for the paging.
    QVector<QStringList> many;
    // There are 41 rows of 10,00 each, so the total set for them is 41 × 10,00 = 410,00.
    for (int i = 1; i <= 41; ++i)
        many.push_back({PtBr::code(i), "P", "01", QStringLiteral("PEÇA DE REPOSIÇÃO %1").arg(i),
                        "10,00", "10,00"});

    auto* q = open<frmOSOrcaConsulta>();
    // Row 1 is loaded before the picture is taken, so the query window shows a quote's items
    // rather than an empty grid.
    q->Lista_ItemClick(1);
    save(q, "consulta.png");
    // The preview of layout 3 from the query window.
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "3"));
    boxes.answer(MsgResult::Yes);
    q->btnPrevisualizar_Click();
    // When no preview window is open, the test takes no picture and records no failure.
    if (Form* preview = Forms::find("frmRelaPreVisualiza")) {
        preview->resize(900, 700);
        save(preview, "preview-layout3.png");
    }
    ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
    auto* a = open<frmOSOrcaAltera>();
    typeAndLeave("txtCodOrcamento", QString::number(n));
    save(a, "altera.png");
    save(open<frmConfigOrcamento>(), "config.png");

    QuotePrint::Document doc;
    doc.number = QString::number(n);
    doc.date = PtBr::date(QDate::currentDate());
    doc.codCliente = PtBr::code(ana);
    doc.nome = "ANA SOUZA";
    doc.fone = "(13) 3222-1111";
    doc.marca = "VW GOL 1.0 TREND";
    doc.ano = "2010";
    // Rows and total are read from the alter window after it has loaded quote n, so the PDFs print
    // what was stored, not what was typed.
    doc.rows = a->control<ListView>("Lista")->listModel()->rows();
    doc.total = a->control<QLabel>("lblTotal")->text();
    doc.obs = "TROCAR PASTILHAS NA PRÓXIMA REVISÃO";
    const QuotePrint::Settings s = QuotePrint::readSettings();
    // Each layout writes its own file. The surface lives for a single pass of the loop.
    for (int layout = 1; layout <= 3; ++layout) {
        PdfPrintSurface pdf(shotsDir() + QStringLiteral("/orcamento-layout%1.pdf").arg(layout));
        QuotePrint::draw(pdf, layout, doc, s, ArquivoLogo);
    }
    doc.rows = many;
    doc.total = "410,00";
    for (int layout = 1; layout <= 3; ++layout) {
        PdfPrintSurface pdf(shotsDir() + QStringLiteral("/orcamento-41-layout%1.pdf").arg(layout));
        QuotePrint::draw(pdf, layout, doc, s, ArquivoLogo);
    }
    // Texts as long as their fields take: they print whole.
    doc.rows = a->control<ListView>("Lista")->listModel()->rows();
    doc.total = a->control<QLabel>("lblTotal")->text();
    doc.nome = QStringLiteral(
        "AUTO PEÇAS E SERVIÇOS AUTOMOTIVOS IRMÃOS CONCEIÇÃO & FILHOS LTDA - "
        "FILIAL CENTRO - ATENDIMENTO A FROTAS E LOCADORAS");
    doc.obs = QStringLiteral(
        "TROCAR PASTILHAS NA PRÓXIMA REVISÃO. O CLIENTE PEDIU QUE SE VERIFIQUE "
        "TAMBÉM O RUÍDO NA SUSPENSÃO DIANTEIRA AO PASSAR EM LOMBADAS E A "
        "LUZ DO PAINEL QUE ACENDE COM O MOTOR FRIO; LIGAR ANTES DE TROCAR "
        "QUALQUER PEÇA QUE NÃO ESTEJA NESTE ORÇAMENTO.");
    // Only layout 2 is drawn with the long name and long note.
    PdfPrintSurface pdf(shotsDir() + QStringLiteral("/orcamento-longos-layout2.pdf"));
    QuotePrint::draw(pdf, 2, doc, s, ArquivoLogo);
}

}  // namespace
