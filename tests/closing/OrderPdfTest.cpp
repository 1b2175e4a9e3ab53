// Writes each layout of the small order as a PDF into the build folder
// (printouts/), on a page with a printer's usual unprintable border, so the
// pages can be looked at as the customer gets them (pdftoppm -png).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "closing/Invoices.h"
#include "closing/OrderPrint.h"
#include "closing/PrintFixture.h"
#include "platform/PdfPrintSurface.h"

using namespace PrintFixture;

namespace {

// Reads the folder from PRINTOUTS_DIR, falls back to printouts/ under the working directory, and
// creates it with any missing parents, so every PDF below has somewhere to go.
QString outputDir() {
    const QString dir = qEnvironmentVariable("PRINTOUTS_DIR", QDir::currentPath() + "/printouts");
    QDir().mkpath(dir);
    return dir;
}

// A stand-in logo: the workshop's name on a framed picture.
QString makeLogo(const QString& dir) {
    // A 1200 by 400 picture is three times as wide as it is tall, which is the shape of layout 1's
    // 12 by 4 cm logo box.
    QImage img(1200, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::darkBlue, 12));
    // The frame is inset by half the 12-pixel pen width, so the whole stroke stays inside the
    // image.
    p.drawRect(6, 6, 1188, 388);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(120);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("OFICINA TESTE"));
    p.end();
    // The layouts are given this path as their logo file through ctx.logo.
    const QString path = dir + "/logo.png";
    img.save(path);
    return path;
}

}  // namespace

// Each PDF is checked only for a surface that reports no failure and, in the first loop, for a
// size above 1000 bytes. Whether the pages look right is left to a person viewing them.
TEST(OrderPdf, EachLayoutWrittenForLooking) {
    const QString dir = outputDir();
    OrderPrint::Context ctx = context();
    ctx.logo = makeLogo(dir);
    // One custom-tab payment with three instalments serves every case whose payment flag is set.
    OrderPrint::Payment plan;
    plan.tab = 5;
    plan.bank = QStringLiteral("BANCO DO BRASIL");
    plan.account = QStringLiteral("12345-6");
    plan.plan = {{"01", "14/12/2026", "489,30", QStringLiteral("DINHEIRO À VISTA")},
                 {"02", "14/01/2027", "500,00", QStringLiteral("CHEQUE PRÉ")},
                 {"03", "14/02/2027", "500,00", QStringLiteral("DINHEIRO À PRAZO")}};
    // The unprintable border used by every case except the one whose name ends in "narrow".
    const QMarginsF border(5, 5, 5, 5);
    // The name gives the file name and, by its ending, the border. An items count of 0 selects the
    // small order and any other count a long order with that many rows. The payment flag chooses
    // between a copy with the plan and one without it.
    struct Case {
        const char* name;
        int layout;
        int items;
        bool payment;
    } cases[] = {{"os-layout1", 1, 0, true},     {"os-layout2", 2, 0, true},
                 {"os-layout3", 3, 0, false},    {"os-layout2-41", 2, 41, true},
                 {"os-layout3-41", 3, 41, true}, {"os-layout2-narrow", 2, 0, true},
                 {"os-layout1-37", 1, 37, false}};
    for (const Case& c : cases) {
        const QString file = dir + "/" + c.name + ".pdf";
        // Removing the old file first means the size check tests this run's output and not a
        // leftover.
        QFile::remove(file);
        // One page on a printer that leaves a quarter of an inch each side:
        // the page comes out scaled down to it, whole.
        const QMarginsF quarterInch(6.35, 6.35, 6.35, 6.35);
        PdfPrintSurface pdf(file, QString(c.name).endsWith("narrow") ? quarterInch : border);
        OrderPrint::Order o =
            c.items ? longOrder(c.items, c.layout == 3) : smallOrder(c.layout == 3);
        const OrderPrint::Payment* pay = c.payment ? &plan : nullptr;
        if (c.layout == 1) OrderPrint::layout1(pdf, o, ctx, pay);
        if (c.layout == 2) OrderPrint::layout2(pdf, o, ctx, pay);
        // Layout 3 also needs the source window: a payment means the closing window and no payment
        // the query window.
        if (c.layout == 3)
            OrderPrint::layout3(
                pdf, o, ctx,
                pay ? OrderPrint::Source::ClosingWindow : OrderPrint::Source::QueryWindow, pay);
        EXPECT_FALSE(pdf.failed()) << c.name;
        // A file under 1000 bytes counts as not written.
        EXPECT_GT(QFile(file).size(), 1000) << c.name;
    }

    // A reclosed order: what its earlier closing brought above the new
    // payment, the money received apart from the instalment still open.
    OrderPrint::Payment reclosed;
    // Tab 0 is the cash tab, so its section prints the new amount together with what the earlier
    // closing brought.
    reclosed.tab = 0;
    reclosed.earlier = OrderPrint::Earlier{17000, 0, {{QDate(2027, 2, 15), 6550}}};
    reclosed.amount = QStringLiteral("30,00");
    for (int layout : {1, 2, 3}) {
        const QString file = dir + QStringLiteral("/os-layout%1-reclosed.pdf").arg(layout);
        QFile::remove(file);
        PdfPrintSurface pdf(file, border);
        const OrderPrint::Order o = smallOrder(layout == 3);
        if (layout == 1) OrderPrint::layout1(pdf, o, ctx, &reclosed);
        if (layout == 2) OrderPrint::layout2(pdf, o, ctx, &reclosed);
        if (layout == 3)
            OrderPrint::layout3(pdf, o, ctx, OrderPrint::Source::ClosingWindow, &reclosed);
        EXPECT_FALSE(pdf.failed());
    }

    // A 99-instalment booklet: the plan goes on to further pages.
    OrderPrint::Payment booklet;
    booklet.tab = 2;
    // Instalment numbers are zero-padded to two digits. Each due date is one month after the
    // previous one, so instalment 13 falls a year after the first.
    for (int i = 1; i <= 99; ++i)
        booklet.plan.push_back({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                QDate(2027, 1, 14).addMonths(i - 1).toString("dd/MM/yyyy"),
                                "15,04"});
    for (int layout : {1, 2, 3}) {
        const QString file = dir + QStringLiteral("/os-layout%1-plan99.pdf").arg(layout);
        QFile::remove(file);
        PdfPrintSurface pdf(file, border);
        const OrderPrint::Order o = smallOrder(layout == 3);
        if (layout == 1) OrderPrint::layout1(pdf, o, ctx, &booklet);
        if (layout == 2) OrderPrint::layout2(pdf, o, ctx, &booklet);
        if (layout == 3)
            OrderPrint::layout3(pdf, o, ctx, OrderPrint::Source::ClosingWindow, &booklet);
        EXPECT_FALSE(pdf.failed());
    }
}

// One client and one order list are shared by a parts invoice and a services invoice. The rows and
// the total are replaced between the two printouts.
TEST(OrderPdf, InvoicesWrittenForLooking) {
    const QString dir = outputDir();
    Invoices::Invoice inv;
    inv.client = {7,        "JOSÉ DA CONCEIÇÃO", "123.456.789-09", "RUA DAS FLORES, 120",
                  "CENTRO", "01.310-100",        "SÃO PAULO",      "(11) 5555-0101",
                  "SP",     "12.345.678-9"};
    inv.rows = {
        {"0003", "FILTRO DE ÓLEO", "8421.23.00", " ", "UNIDADE", "02", "25,90", "51,80", "18"},
        {"0008", "ÓLEO 5W30", " ", " ", "LITROS", "4,500", "32,00", "144,00", " "}};
    inv.orders = {{"0012", "ABC-1234"}, {"0015", "ABC-1234"}};
    inv.total = "195,80";
    // A fixed time keeps the printed date the same on every run.
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 30));
    {
        // This surface lives only inside the braces, so the parts printout is finished before
        // inv.rows is replaced for services.
        PdfPrintSurface pdf(dir + "/nota-pecas.pdf", QMarginsF(5, 5, 5, 5));
        Invoices::printParts(pdf, inv, "000042", now);
        EXPECT_FALSE(pdf.failed());
    }
    // Service rows have five fields, where the parts rows above have nine.
    inv.rows = {{"01", "UNIDADE", "TROCA DE ÓLEO", "40,00", "40,00"},
                {"01", "UNIDADE", "ALINHAMENTO E BALANCEAMENTO", "80,00", "80,00"}};
    inv.total = "120,00";
    PdfPrintSurface pdf(dir + "/nota-servicos.pdf", QMarginsF(5, 5, 5, 5));
    Invoices::printServices(pdf, inv, "000007", now);
    EXPECT_FALSE(pdf.failed());
}
