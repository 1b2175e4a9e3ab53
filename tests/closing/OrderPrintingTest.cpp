// The printed order as the windows ask for it: the order query window's print
// and preview buttons in each layout, the closing window's printouts with the
// payment section of each tab, the print offer after a closing with its
// further copies, the print button, and an order query window closed
// meanwhile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextItem>
#include <map>

#include "closing/OrderPrint.h"
#include "closing/OrderPrinting.h"
#include "closing/PrintFixture.h"
#include "closing/frmOSFormaPagto.h"
#include "orders/OrderWindowFixture.h"
#include "orders/frmOSConsulta.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PdfPrintSurface.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "platform/SystemPrinter.h"
#include "shell/frmRelaPreVisualiza.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

class PrintingFixture : public OrderWindowFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWorkshop("1"));
        ASSERT_TRUE(WriteIni("Config", "Endereco", "RUA DAS FLORES, 120"));
        ASSERT_TRUE(WriteIni("Config", "Bairro", "CENTRO"));
        ASSERT_TRUE(WriteIni("Config", "Telefone", "(11) 4321-0000"));
        ASSERT_TRUE(WriteIni("Config", "PrintFormaPagto", "S"));
        printer_ = std::make_shared<PrintRecorder>();
        SystemPrinter::setOpener([this](const QString&) { return printer_; });
        client = insert("Clientes", {{"Nome", "JOSÉ DA CONCEIÇÃO"},
                                     {"Fone1", "(11) 5555-0101"},
                                     {"Celular", "(11) 99999-0202"},
                                     {"LimiteCredito", 5000.0}});
        vehicle = insert("Veiculos", {{"CodCliente", client},
                                      {"MarcaModelo", "VW GOL 1.0"},
                                      {"Ano", "2010/2011"},
                                      {"Placas", "ABC-1234"},
                                      {"Chassi", "9BWZZZ377VT004251"}});
    }
    void TearDown() override {
        SystemPrinter::setOpener({});
        OrderWindowFixture::TearDown();
    }

    // An open order with `parts` numbered parts, a service and an outsourced line.
    qint64 order(int parts) {
        const qint64 os = insert("OrdemServico", {{"CodCliente", client},
                                                  {"CodVeiculo", vehicle},
                                                  {"DataIn", "2026-12-10 08:30:00"},
                                                  {"KM", "123456"},
                                                  {"Observacao", "CLIENTE PEDE REVISÃO"},
                                                  {"Mecanico", "ANTÔNIO"},
                                                  {"Descricao", "TROCA DE ÓLEO E FILTRO"},
                                                  {"Valor", 0.0},
                                                  {"EmAberto", 1},
                                                  {"Pago", 0}});
        for (int i = 1; i <= parts; ++i) item(os, 0, 1, QStringLiteral("PEÇA %1").arg(i), 10, "P");
        item(os, 0, 1, "TROCA DE ÓLEO", 40, "S");
        item(os, 0, 1, "RETÍFICA", 100, "X");
        return os;
    }

    // The query window in `mode` with the order's row clicked.
    frmOSConsulta* showOrder(qint64 os, qint16 mode = ModoNormal) {
        ModoAbertura = mode;
        auto* w = Forms::show<frmOSConsulta>();
        auto* lista = ctl<ListView>(w, "Lista");
        for (int i = 1; i <= lista->count(); ++i) {
            if (lista->text(i) != PtBr::code(os)) continue;
            lista->setSelectedIndex(i);
            w->Lista_ItemClick(i);
        }
        EXPECT_EQ(text(w, "lblCodigo"), PtBr::code(os));
        return w;
    }
    // The closing window handed the order by the query window's closing button.
    frmOSFormaPagto* closingWindow(qint64 os) {
        frmOSConsulta* q = showOrder(os, ModoFechaOS);
        ctl<QPushButton>(q, "btnFechar")->click();
        auto* w = Forms::find<frmOSFormaPagto>();
        EXPECT_TRUE(w);
        return w;
    }
    static void setLayout(const char* layout) {
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", layout));
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    std::shared_ptr<PrintRecorder> printer_;
    qint64 client = 0, vehicle = 0;
};

using OrderPrinting_ = PrintingFixture;

// The text lines of a preview page as they are drawn on the sheet: the page
// widget renders onto a device that keeps the texts instead of pixels, and
// the pieces of a line (label and value) are joined left to right.
class TextOnlyEngine : public QPaintEngine {
  public:
    TextOnlyEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QPointF p = transform_.map(at);
        pieces[qRound(p.y())].emplace(p.x(), item.text());
    }
    Type type() const override { return QPaintEngine::User; }

    std::map<int, std::multimap<double, QString>> pieces;  // by y, then x

  private:
    QTransform transform_;
};

class TextOnlyDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextOnlyEngine engine;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
            case PdmHeight:
                return 4000;
            case PdmWidthMM:
            case PdmHeightMM:
                return 1000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }
};

QStringList previewLines(frmRelaPreVisualiza* preview, int page) {
    QWidget* pic = preview->pic(page);
    if (!pic) return {};
    TextOnlyDevice device;
    {
        QPainter painter(&device);
        pic->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QStringList lines;
    for (const auto& [y, row] : device.engine.pieces) {
        QString line;
        for (const auto& [x, text] : row) line += text;
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        lines << line;
    }
    return lines;
}

QStringList previewLines(frmRelaPreVisualiza* preview) {
    QStringList all;
    for (int n = 1; n <= preview->pageCount(); ++n) all += previewLines(preview, n);
    return all;
}

// What a printed order's lines say about its money: every item row's line
// total, each block of subtotal lines against the rows printed since the
// block before it, and the order's total against all rows.
struct PrintedMoney {
    int rows = 0;
    qint64 rowCents = 0;
    QStringList subtotals;  // "LABEL: value" as printed, label trimmed
    QStringList mismatches;
    std::optional<qint64> total;
};

qint64 centsOf(const QString& text) {
    return PtBr::toCents(PtBr::parseNumber(text).value_or(-1e9));
}

PrintedMoney readMoney(const QStringList& lines) {
    static const QRegularExpression rowLine(QStringLiteral(R"(^\d{4} {5}\S )"));
    static const QRegularExpression subtotalLine(
        QStringLiteral(R"(^ {40,}(VALOR TOTAL [A-ZÇÕ]+\.*:) +([\d.,]+)$)"));
    static const QRegularExpression totalLine(
        QStringLiteral(R"((VALOR TOTAL\.+:|TOTAL O\.S\.+:) +([\d.,]+)$)"));
    PrintedMoney m;
    qint64 sinceBlock = 0, block = 0;
    bool inBlock = false;
    const auto closeBlock = [&](const QString& where) {
        if (!inBlock) return;
        if (block != sinceBlock)
            m.mismatches << QStringLiteral("subtotals %1 under rows of %2 (before \"%3\")")
                                .arg(block)
                                .arg(sinceBlock)
                                .arg(where.trimmed());
        inBlock = false;
        block = sinceBlock = 0;
    };
    for (QString l : lines) {
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
        const auto sub = subtotalLine.match(l);
        if (sub.hasMatch()) {
            inBlock = true;
            block += centsOf(sub.captured(2));
            m.subtotals << sub.captured(1) + QStringLiteral(" ") + sub.captured(2);
            continue;
        }
        closeBlock(l);
        if (rowLine.match(l).hasMatch()) {
            ++m.rows;
            const qint64 c = centsOf(l.right(10).trimmed());
            m.rowCents += c;
            sinceBlock += c;
            continue;
        }
        const auto total = totalLine.match(l);
        if (total.hasMatch()) m.total = centsOf(total.captured(2));
    }
    closeBlock(QStringLiteral("end"));
    if (sinceBlock != 0)
        m.mismatches << QStringLiteral("rows of %1 with no subtotal under them").arg(sinceBlock);
    return m;
}

}  // namespace

TEST_F(OrderPrinting_, QueryWindowPrintsTheOrderItShowsInEachLayout) {
    for (const char* layout : {"1", "2", "3"}) {
        SCOPED_TRACE(layout);
        setLayout(layout);
        Forms::discardAll();
        printer_->clear();
        const qint64 os = order(3);
        frmOSConsulta* w = showOrder(os);
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(w, "btnOSPrint")->click();
        EXPECT_EQ(boxes_.last().text,
                  "Confirma impressão da Ordem de Serviço Nº " + PtBr::code(os));
        EXPECT_EQ(printer_->documentsEnded(), 1);
        // The query window's copy is the order as the data file holds it.
        const int n = QString::fromLatin1(layout).toInt();
        const auto stored = OrderPrint::fromDatabase(BancoDados(), os, n == 3);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->fone1, "(11) 5555-0101");
        PrintRecorder expected;
        const auto ctx = OrderPrint::Context::current();
        if (n == 1) OrderPrint::layout1(expected, *stored, ctx);
        if (n == 2) OrderPrint::layout2(expected, *stored, ctx);
        if (n == 3) OrderPrint::layout3(expected, *stored, ctx, OrderPrint::Source::QueryWindow);
        EXPECT_EQ(printer_->allLines(), expected.allLines());
        const QStringList lines = printer_->allLines();
        EXPECT_TRUE(lines.join("\n").contains("ORDEM DE SERVIÇO Nº " + PtBr::code(os)));
        EXPECT_TRUE(lines.join("\n").contains("(11) 99999-0202"));
        EXPECT_FALSE(lines.join("\n").contains("FORMA DE PAGAMENTO"));
        if (n == 3) {
            EXPECT_TRUE(lines.join("\n").contains("MECÂNICO RESP.......: ANTÔNIO"));
        }
    }
}

// Every layout prints every row of the order, each printed list followed by
// subtotals of exactly its rows, and the order's total: with the window in
// the one-list layout (its subtotals per kind of row, "T.A." the typed rows)
// and in the tabbed layout (per list), printed in the layout of its opening
// or in another one chosen while it stayed open, on the printer and in the
// preview.
TEST_F(OrderPrinting_, EveryLayoutPrintsAllRowsWithSubtotalsThatAddUp) {
    const QStringList oneList = {"VALOR TOTAL PEÇAS....: 30,00", "VALOR TOTAL SERVIÇOS.: 40,00",
                                 "VALOR TOTAL AVULSOS..: 5,00", "VALOR TOTAL OUTROS...: 100,00"};
    const QStringList tabbed = {"VALOR TOTAL PEÇAS....: 35,00", "VALOR TOTAL SERVIÇOS.: 40,00",
                                "VALOR TOTAL TERCERIZADOS.: 100,00"};
    // Three parts, a service, a typed line and an outsourced service.
    const qint64 os = order(3);
    item(os, 0, 1, "ARRUELA", 5, "A");
    for (const char* opened : {"1", "2", "3"}) {
        for (const char* printed : {"1", "2", "3"}) {
            SCOPED_TRACE(QStringLiteral("window opened in layout %1, printed in layout %2")
                             .arg(opened, printed)
                             .toStdString());
            setLayout(opened);
            Forms::discardAll();
            frmOSConsulta* w = showOrder(os);
            const bool tabs = QByteArray(opened) == "3";
            ASSERT_EQ(ctl<QTabWidget>(w, "tabItems")->isTabVisible(1), tabs);
            EXPECT_EQ(text(w, "lblValor"), "175,00");
            setLayout(printed);

            printer_->clear();
            boxes_.answer(MsgResult::Yes);
            ctl<QPushButton>(w, "btnOSPrint")->click();
            ASSERT_EQ(printer_->documentsEnded(), 1);
            std::vector<std::pair<const char*, QStringList>> outputs = {
                {"printer", printer_->allLines()}};
            if (QByteArray(printed) != "1" &&
                ctl<QPushButton>(w, "btnPrevisualizar")->isVisibleTo(w)) {
                ctl<QPushButton>(w, "btnPrevisualizar")->click();
                auto* preview = Forms::find<frmRelaPreVisualiza>();
                ASSERT_TRUE(preview);
                outputs.push_back({"preview", previewLines(preview)});
            }
            for (const auto& [where, lines] : outputs) {
                SCOPED_TRACE(where);
                const PrintedMoney m = readMoney(lines);
                EXPECT_EQ(m.rows, 6) << lines.join("\n").toStdString();
                EXPECT_EQ(m.rowCents, 17500);
                EXPECT_EQ(m.total, 17500);
                EXPECT_EQ(m.mismatches, QStringList()) << lines.join("\n").toStdString();
                EXPECT_EQ(m.subtotals, tabs ? tabbed : oneList) << lines.join("\n").toStdString();
            }
        }
    }
}

// The print layout changed while "Consultar O.S." stays open (its lists as
// its opening laid them out, four tabs): the preview in layout 2 lists all
// seven rows of the order with subtotals of the parts, services and
// outsourced lists under the order's total, as the window opened anew prints
// them in one list.
TEST_F(OrderPrinting_, ALayoutChangedWhileTheQueryWindowIsOpenStillPrintsEveryRow) {
    const qint64 os = order(4);  // four parts, a service, an outsourced service
    item(os, 0, 1, "REGULAGEM", 60, "Z");
    setLayout("3");
    frmOSConsulta* w = showOrder(os);
    ASSERT_EQ(ctl<ListView>(w, "lstPecas")->count(), 4);
    setLayout("2");
    ctl<QPushButton>(w, "btnPrevisualizar")->click();
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_TRUE(preview);
    const QStringList shown = previewLines(preview);
    PrintedMoney m = readMoney(shown);
    EXPECT_EQ(m.rows, 7) << shown.join("\n").toStdString();
    EXPECT_EQ(m.total, 24000);
    EXPECT_EQ(m.rowCents, 24000);
    EXPECT_EQ(m.mismatches, QStringList()) << shown.join("\n").toStdString();
    EXPECT_EQ(m.subtotals,
              QStringList({"VALOR TOTAL PEÇAS....: 40,00", "VALOR TOTAL SERVIÇOS.: 100,00",
                           "VALOR TOTAL TERCERIZADOS.: 100,00"}));
    EXPECT_TRUE(shown.join("\n").contains("REGULAGEM"));

    // The window opened anew holds one list: the same rows and total, its
    // subtotals by kind.
    preview->unload();
    w->unload();
    w = showOrder(os);
    ASSERT_EQ(ctl<ListView>(w, "lstPecas")->count(), 7);
    ctl<QPushButton>(w, "btnPrevisualizar")->click();
    preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_TRUE(preview);
    m = readMoney(previewLines(preview));
    EXPECT_EQ(m.rows, 7);
    EXPECT_EQ(m.total, 24000);
    EXPECT_EQ(m.mismatches, QStringList());
    EXPECT_EQ(m.subtotals,
              QStringList({"VALOR TOTAL PEÇAS....: 40,00", "VALOR TOTAL SERVIÇOS.: 40,00",
                           "VALOR TOTAL OUTROS...: 160,00"}));
}

TEST_F(OrderPrinting_, PreviewShowsThePagesWithoutAPrintButton) {
    for (const char* layout : {"2", "3"}) {
        SCOPED_TRACE(layout);
        setLayout(layout);
        Forms::discardAll();
        const qint64 os = order(41);
        frmOSConsulta* w = showOrder(os);
        ctl<QPushButton>(w, "btnPrevisualizar")->click();
        auto* preview = Forms::find<frmRelaPreVisualiza>();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->pageCount(), 2);
        EXPECT_EQ(text(preview, "lblPaginas"), "2");
        EXPECT_EQ(text(preview, "lblPagina"), "1");
        EXPECT_TRUE(preview->pic(1)->isVisible());
        EXPECT_FALSE(ctl<QPushButton>(preview, "btnPrint")->isVisible());
        EXPECT_EQ(printer_->documentsEnded(), 0);
        EXPECT_EQ(boxes_.count(), 0);
    }
}

TEST_F(OrderPrinting_, ClosingWindowPrintsEachLayoutWithThePaymentSectionOfEachTab) {
    const qint64 os = order(2);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    // Fields of every tab as the operator would leave them.
    ctl<QComboBox>(w, "txtBanco_1")->setEditText("BANCO ITAÚ");
    ctl<QLineEdit>(w, "txtConta_1")->setText("0001-99");
    ctl<QLineEdit>(w, "txtNumCheque_1")->setText("850012");
    ctl<QLineEdit>(w, "txtValor_1")->setText("150");
    ctl<QLineEdit>(w, "txtData_1")->setText("05/01/2027");
    ctl<ListView>(w, "Lista_2")
        ->setRows({{"01", "14/01/2027", "80,00"}, {"02", "14/02/2027", "80,00"}});
    ctl<ListView>(w, "Lista_3")->setRows({{"01", "14/01/2027", "160,00"}});
    ctl<QLineEdit>(w, "txtData_4")->setText("13/01/2027");
    ctl<ListView>(w, "Lista_5")->setRows({{"01", "14/12/2026", "160,00", "DINHEIRO À VISTA"}});
    const QStringList firstLine = {"Pagamento à vista no valor de R$ 160,00.",
                                   "Pagamento com cheque pré:",
                                   "Pagamento parcelado com Carnê:",
                                   "Pagamento parcelado com Cheques:",
                                   "Outras formas de pagamento:",
                                   "Pagamento Personalizado:"};
    const QStringList detail = {"160,00.",
                                "BANCO......: BANCO ITAÚ",
                                "02   14/02/2027",
                                "01   14/01/2027       160,00",
                                "VENCIMENTO.: 13/01/2027",
                                "01   14/12/2026       160,00   DINHEIRO À VISTA"};
    for (int layout = 1; layout <= 3; ++layout) {
        for (int tab = 0; tab < 6; ++tab) {
            SCOPED_TRACE(QStringLiteral("layout %1 tab %2").arg(layout).arg(tab).toStdString());
            printer_->clear();
            if (layout == 1) w->ImprimeOS(tab);
            if (layout == 2) w->PrintOSLay2(OrderPrinting::AcaoImprimir, tab);
            if (layout == 3) w->PrintOSLay3(OrderPrinting::AcaoImprimir, tab);
            EXPECT_EQ(printer_->documentsEnded(), 1);
            const QString all = printer_->allLines().join("\n");
            EXPECT_TRUE(all.contains("ORDEM DE SERVIÇO Nº " + PtBr::code(os)));
            EXPECT_TRUE(all.contains("FORMA DE PAGAMENTO"));
            EXPECT_TRUE(all.contains(firstLine[tab])) << all.toStdString();
            EXPECT_TRUE(all.contains(detail[tab])) << all.toStdString();
        }
    }
}

TEST_F(OrderPrinting_, PrintOfferPrintsAsManyCopiesAsAskedThenBothWindowsClose) {
    setLayout("2");
    const qint64 os = order(2);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    boxes_.setLenient(false);
    boxes_
        .answer(MsgResult::Yes)  // Fechar O.S. com Pagto. à Vista
        .answer(MsgResult::Yes)  // Imprime Ordem de Serviço Nº
        .answer(MsgResult::Yes)  // Imprimir Outra Via ?
        .answer(MsgResult::Yes)  // Imprimir Outra Via ?
        .answer(MsgResult::No);  // Imprimir Outra Via ?
    ctl<QPushButton>(w, "btnFechar_0")->click();
    const QStringList texts = boxes_.texts();
    ASSERT_EQ(texts.size(), 5) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts[1], "Imprime Ordem de Serviço Nº " + PtBr::code(os));
    EXPECT_EQ(texts[2], "Imprimir Outra Via ?");
    EXPECT_EQ(boxes_.boxes()[2].icon, MsgIcon::Question);
    EXPECT_EQ(printer_->documentsEnded(), 3);
    // Each copy carries the closing moment and the cash payment section.
    for (int copy = 1; copy <= 3; ++copy) {
        const QString page = printer_->pageLines(copy).join("\n");
        EXPECT_TRUE(page.contains("Pagamento à vista no valor de R$ 160,00.")) << copy;
        EXPECT_FALSE(page.contains("DATA SAÍDA...:                     ")) << copy;
    }
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
}

TEST_F(OrderPrinting_, AnOrderOpenedOnItsOwnPrintsAsItsRowInTheQueryWindowDoes) {
    const qint64 os = order(2);
    for (const char* layout : {"1", "3"}) {
        SCOPED_TRACE(layout);
        setLayout(layout);
        // The print of the order's row in the query window...
        frmOSConsulta* w = showOrder(os);
        printer_->clear();
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(w, "btnOSPrint")->click();
        const QStringList fromRow = printer_->allLines();
        w->unload();
        // ...and of the order opened on its own (a cash-book row's double-click).
        ModoAbertura = ModoVerOS;
        CodRegistro = static_cast<qint32>(os);
        w = Forms::show<frmOSConsulta>();
        printer_->clear();
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(w, "btnOSPrint")->click();
        ASSERT_EQ(printer_->documentsEnded(), 1);
        EXPECT_EQ(printer_->allLines(), fromRow);
        const QString all = printer_->allLines().join("\n");
        if (QByteArray(layout) == "3") {
            EXPECT_TRUE(all.contains("VALOR TOTAL PEÇAS....:        20,00"));
            EXPECT_TRUE(all.contains("VALOR TOTAL SERVIÇOS.:        40,00"));
            EXPECT_TRUE(all.contains("VALOR TOTAL TERCERIZADOS.:       100,00"));
            EXPECT_TRUE(all.contains("MECÂNICO RESP.......: ANTÔNIO"));
        } else {
            EXPECT_TRUE(all.contains("VALOR TOTAL.....:       160,00"));
        }
        w->unload();
        ModoAbertura = ModoNormal;
    }
}

TEST_F(OrderPrinting_, TheOfferNamesTheOrderClosedWhenAnotherRowWasClickedMeanwhile) {
    setLayout("1");
    const qint64 os = order(2);
    const qint64 other = order(1);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    // The operator clicks another order in the query window before closing.
    showOrder(other, ModoFechaOS);
    boxes_.setLenient(false);
    boxes_
        .answer(MsgResult::Yes)  // Fechar O.S. com Pagto. à Vista
        .answer(MsgResult::Yes)  // Imprime Ordem de Serviço Nº
        .answer(MsgResult::No);  // Imprimir Outra Via ?
    ctl<QPushButton>(w, "btnFechar_0")->click();
    const QStringList texts = boxes_.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts[1], "Imprime Ordem de Serviço Nº " + PtBr::code(os));
    ASSERT_EQ(printer_->documentsEnded(), 1);
    const QString all = printer_->allLines().join("\n");
    EXPECT_TRUE(all.contains("ORDEM DE SERVIÇO Nº " + PtBr::code(os)));
    EXPECT_FALSE(all.contains("ORDEM DE SERVIÇO Nº " + PtBr::code(other)));
}

TEST_F(OrderPrinting_, NoToTheOfferPrintsNothingAndAsksNoMore) {
    setLayout("3");
    const qint64 os = order(1);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    ctl<QPushButton>(w, "btnFechar_0")->click();
    EXPECT_EQ(boxes_.count(), 2);
    EXPECT_EQ(printer_->documentsEnded(), 0);
    EXPECT_FALSE(Forms::isOpen("frmOSFormaPagto"));
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
}

TEST_F(OrderPrinting_, PrintButtonPrintsLayout1WithTheChequeSectionWhateverTheLayout) {
    setLayout("3");
    const qint64 os = order(1);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    ctl<QPushButton>(w, "btnPrint")->click();
    EXPECT_EQ(boxes_.count(), 0);
    EXPECT_EQ(printer_->documentsEnded(), 1);
    const QStringList lines = printer_->pageLines(1);
    EXPECT_TRUE(lines.join("\n").contains("Pagamento com cheque pré:"));
    // Layout 1: the title centred in 40 characters at 24 points.
    EXPECT_TRUE(lines.contains("        ORDEM DE SERVIÇO Nº " + PtBr::code(os) + "        "));
}

// The closing window's print button prints layout 1 whatever the layout:
// from a query window in the tabbed layout it prints the rows of every list,
// each list's subtotal and the order's total; so does the print offer after
// the layout changed while both windows stayed open.
TEST_F(OrderPrinting_, TheClosingWindowPrintsEveryRowOfTheTabbedLists) {
    setLayout("3");
    const qint64 os = order(2);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    ctl<QPushButton>(w, "btnPrint")->click();
    ASSERT_EQ(printer_->documentsEnded(), 1);
    PrintedMoney m = readMoney(printer_->allLines());
    EXPECT_EQ(m.rows, 4) << printer_->allLines().join("\n").toStdString();
    EXPECT_EQ(m.total, 16000);
    EXPECT_EQ(m.mismatches, QStringList());
    EXPECT_EQ(m.subtotals,
              QStringList({"VALOR TOTAL PEÇAS....: 20,00", "VALOR TOTAL SERVIÇOS.: 40,00",
                           "VALOR TOTAL TERCERIZADOS.: 100,00"}));

    setLayout("2");
    printer_->clear();
    boxes_
        .answer(MsgResult::Yes)  // Fechar O.S. com Pagto. à Vista
        .answer(MsgResult::Yes)  // Imprime Ordem de Serviço Nº
        .answer(MsgResult::No);  // Imprimir Outra Via ?
    ctl<QPushButton>(w, "btnFechar_0")->click();
    ASSERT_EQ(printer_->documentsEnded(), 1);
    m = readMoney(printer_->allLines());
    EXPECT_EQ(m.rows, 4) << printer_->allLines().join("\n").toStdString();
    EXPECT_EQ(m.total, 16000);
    EXPECT_EQ(m.mismatches, QStringList());
    EXPECT_EQ(m.subtotals.size(), 3);
}

TEST_F(OrderPrinting_, AQueryWindowClosedMeanwhileLeavesTheOrderToTheDataFile) {
    const qint64 os = order(2);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    Forms::find("frmOSConsulta")->unload();
    ASSERT_FALSE(Forms::isOpen("frmOSConsulta"));
    w->ImprimeOS(0);
    const QString all = printer_->allLines().join("\n");
    EXPECT_TRUE(all.contains("ORDEM DE SERVIÇO Nº " + PtBr::code(os)));
    EXPECT_TRUE(all.contains("JOSÉ DA CONCEIÇÃO"));
    EXPECT_TRUE(all.contains("PEÇA 2"));
    EXPECT_TRUE(all.contains("VALOR TOTAL.....:       160,00"));
    // And so when it shows another order.
    const qint64 other = order(1);
    showOrder(other);
    printer_->clear();
    w->ImprimeOS(0);
    EXPECT_TRUE(printer_->allLines().join("\n").contains("ORDEM DE SERVIÇO Nº " + PtBr::code(os)));
}

// A picture of the preview of an order, for a person to look at. Made on
// request: VELUTRA_PICTURES=1 test_closing --gtest_filter='*Screenshot*'
TEST_F(OrderPrinting_, PreviewScreenshot) {
    MAKES_PICTURES_ON_REQUEST();
    setLayout("3");
    frmOSConsulta* w = showOrder(order(3));
    ctl<QPushButton>(w, "btnPrevisualizar")->click();
    auto* preview = Forms::find<frmRelaPreVisualiza>();
    ASSERT_TRUE(preview);
    preview->resize(900, 1100);
    Shots::save(preview, "preview-layout3.png", "/tmp/shots-closing");
}

// The print of an order opened on its own, as a PDF for a person to look at.
// Made on request:
//   VELUTRA_PICTURES=1 test_closing --gtest_filter='*OnItsOwnPdf*'
TEST_F(OrderPrinting_, AnOrderOpenedOnItsOwnPdf) {
    MAKES_PICTURES_ON_REQUEST();
    const qint64 os = order(3);
    QDir().mkpath("/tmp/shots-closing");
    for (const char* layout : {"1", "3"}) {
        setLayout(layout);
        const QString file = QStringLiteral("/tmp/shots-closing/os-vista-layout%1.pdf").arg(layout);
        auto pdf = std::make_shared<PdfPrintSurface>(file, QMarginsF(5, 5, 5, 5));
        SystemPrinter::setOpener([pdf](const QString&) { return pdf; });
        ModoAbertura = ModoVerOS;
        CodRegistro = static_cast<qint32>(os);
        auto* w = Forms::show<frmOSConsulta>();
        boxes_.answer(MsgResult::Yes);
        ctl<QPushButton>(w, "btnOSPrint")->click();
        EXPECT_FALSE(pdf->failed());
        w->unload();
    }
}

// The print of each layout from the window in the one-list and in the tabbed
// layout, as PDFs for a person to look at. Made on request:
//   VELUTRA_PICTURES=1 test_closing --gtest_filter='*EachWindowLayoutPdf*'
TEST_F(OrderPrinting_, EachLayoutFromEachWindowLayoutPdf) {
    MAKES_PICTURES_ON_REQUEST();
    const qint64 os = order(3);
    item(os, 0, 1, "ARRUELA", 5, "A");
    QDir().mkpath("/tmp/shots-closing");
    for (const char* opened : {"2", "3"}) {
        for (const char* printed : {"1", "2", "3"}) {
            setLayout(opened);
            Forms::discardAll();
            frmOSConsulta* w = showOrder(os);
            setLayout(printed);
            const QString file =
                QStringLiteral("/tmp/shots-closing/os-%1-layout%2.pdf")
                    .arg(QByteArray(opened) == "3" ? "tabbed" : "onelist", printed);
            auto pdf = std::make_shared<PdfPrintSurface>(file, QMarginsF(5, 5, 5, 5));
            SystemPrinter::setOpener([pdf](const QString&) { return pdf; });
            boxes_.answer(MsgResult::Yes);
            ctl<QPushButton>(w, "btnOSPrint")->click();
            EXPECT_FALSE(pdf->failed());
        }
    }
}

TEST_F(OrderPrinting_, OfferWithALayoutOutsideOneToThreeAsksBothQuestionsAndPrintsNothing) {
    setLayout("7");
    const qint64 os = order(1);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::No);
    EXPECT_EQ(OrderPrinting::offerPrint(PtBr::code(os), {}), 0);
    EXPECT_EQ(boxes_.texts(), QStringList({"Imprime Ordem de Serviço Nº " + PtBr::code(os),
                                           "Imprimir Outra Via ?"}));
    EXPECT_EQ(printer_->documentsEnded(), 0);
}

TEST_F(OrderPrinting_, AJobThatCouldNotPrintAsksForNoFurtherCopy) {
    if (!PrinterInfo::installedPrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    SystemPrinter::setOpener({});
    setLayout("2");
    const qint64 os = order(1);
    frmOSFormaPagto* w = closingWindow(os);
    ASSERT_TRUE(w);
    boxes_.answer(MsgResult::Yes).answer(MsgResult::OK);
    EXPECT_EQ(OrderPrinting::offerPrint(PtBr::code(os), {}), 0);
    EXPECT_EQ(boxes_.texts(), QStringList({"Imprime Ordem de Serviço Nº " + PtBr::code(os),
                                           "Nenhuma impressora instalada."}));
}

TEST_F(OrderPrinting_, NoOrderShownPrintsNothing) {
    setLayout("1");
    const qint64 os = order(1);
    auto* w = Forms::show<frmOSConsulta>();
    ASSERT_EQ(text(w, "lblCodigo"), "");
    w->PrintOSLay1();
    w->PrintOSLay2(OrderPrinting::AcaoImprimir);
    w->PrintOSLay3(OrderPrinting::AcaoVisualizar);
    EXPECT_EQ(printer_->documentsEnded(), 0);
    EXPECT_FALSE(Forms::isOpen("frmRelaPreVisualiza"));
    // An output code other than 4 or 5 draws nothing either.
    frmOSConsulta* shown = showOrder(os);
    shown->PrintOSLay2(3);
    EXPECT_EQ(printer_->documentsEnded(), 0);
    EXPECT_FALSE(Forms::isOpen("frmRelaPreVisualiza"));
    EXPECT_EQ(boxes_.count(), 0);
}
