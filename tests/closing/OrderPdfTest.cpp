// Writes each layout of the small order as a PDF into the build folder
// (printouts/), on a page with a printer's usual unprintable border, so the
// pages can be looked at as the customer gets them (pdftoppm -png).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "closing/OrderPrint.h"
#include "closing/PrintFixture.h"
#include "platform/PdfPrintSurface.h"

using namespace PrintFixture;

namespace {

QString outputDir() {
    const QString dir = qEnvironmentVariable("PRINTOUTS_DIR", QDir::currentPath() + "/printouts");
    QDir().mkpath(dir);
    return dir;
}

// A stand-in logo: the workshop's name on a framed picture.
QString makeLogo(const QString& dir) {
    QImage img(1200, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::darkBlue, 12));
    p.drawRect(6, 6, 1188, 388);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(120);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("OFICINA TESTE"));
    p.end();
    const QString path = dir + "/logo.png";
    img.save(path);
    return path;
}

}  // namespace

TEST(OrderPdf, EachLayoutWrittenForLooking) {
    const QString dir = outputDir();
    OrderPrint::Context ctx = context();
    ctx.logo = makeLogo(dir);
    OrderPrint::Payment plan;
    plan.tab = 5;
    plan.bank = QStringLiteral("BANCO DO BRASIL");
    plan.account = QStringLiteral("12345-6");
    plan.plan = {{"01", "14/12/2026", "489,30", QStringLiteral("DINHEIRO À VISTA")},
                 {"02", "14/01/2027", "500,00", QStringLiteral("CHEQUE PRÉ")},
                 {"03", "14/02/2027", "500,00", QStringLiteral("DINHEIRO À PRAZO")}};
    const QMarginsF border(5, 5, 5, 5);
    struct Case {
        const char* name;
        int layout;
        int items;
        bool payment;
    } cases[] = {{"os-layout1", 1, 0, true},
                 {"os-layout2", 2, 0, true},
                 {"os-layout3", 3, 0, false},
                 {"os-layout2-41", 2, 41, true},
                 {"os-layout3-41", 3, 41, true}};
    for (const Case& c : cases) {
        const QString file = dir + "/" + c.name + ".pdf";
        QFile::remove(file);
        PdfPrintSurface pdf(file, border);
        OrderPrint::Order o =
            c.items ? longOrder(c.items, c.layout == 3) : smallOrder(c.layout == 3);
        const OrderPrint::Payment* pay = c.payment ? &plan : nullptr;
        if (c.layout == 1) OrderPrint::layout1(pdf, o, ctx, pay);
        if (c.layout == 2) OrderPrint::layout2(pdf, o, ctx, pay);
        if (c.layout == 3)
            OrderPrint::layout3(
                pdf, o, ctx,
                pay ? OrderPrint::Source::ClosingWindow : OrderPrint::Source::QueryWindow, pay);
        EXPECT_FALSE(pdf.failed()) << c.name;
        EXPECT_GT(QFile(file).size(), 1000) << c.name;
    }
}
