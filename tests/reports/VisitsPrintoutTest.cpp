// The printed visits reports: every header of the column line stands over the
// texts of its column.
#include <QPushButton>
#include <QTest>

#include "ReportFixture.h"
#include "common/ReportOutput.h"
#include "platform/PrintRecorder.h"
#include "reports/frmRelatorio.h"

namespace {

class VisitsPrintout : public ReportFixture {};

// The character columns a header field covers on its line: from its first
// letter to the separator before the next field (or the line's end).
struct Span {
    qsizetype first = -1;
    qsizetype end = -1;
};
Span fieldSpan(const QString& header, const QString& field) {
    const qsizetype first = header.indexOf(field);
    if (first < 0) return {};
    const qsizetype separator = header.indexOf(QStringLiteral(" - "), first);
    return {first, separator < 0 ? header.size() : separator};
}

}  // namespace

TEST_F(VisitsPrintout, EachHeaderStandsOverItsColumn) {
    const qint64 ana = client("ANA MARIA DOS SANTOS");
    const qint64 civic = vehicle(ana, "HONDA CIVIC");
    for (int i = 0; i < 7; ++i)
        order(ana, civic, QStringLiteral("2025-03-%1 09:00:00").arg(i + 10));
    const QString code = PtBr::code(ana);  // the client's and the vehicle's code alike
    ASSERT_EQ(PtBr::code(civic), code);

    const struct Case {
        qint16 mode;
        QList<QPair<QString, QString>> columns;  // header field, text printed under it
    } cases[] = {
        {ModoRelaVisitasClientes,
         {{"COD.CLI", code},
          {"NOME CLIENTE", "ANA MARIA DOS SANTOS"},
          {"VISITAS", "07"},
          {"DATA U.LAN.", "16/03/2025"}}},
        {ModoRelaVisitasVeiculos,
         {{"COD.CLI", code},
          {"MARCA/VEÍCULO", "HONDA CIVIC"},
          {"NOME CLIENTE", "ANA MARIA DOS SANTOS"},
          {"VISITAS", "07"},
          {"DATA U.LAN.", "16/03/2025"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ModoAbertura = c.mode;
        auto* w = Forms::show<frmRelatorio>();
        ASSERT_TRUE(w);
        PrintRecorder printer;
        PrinterOutput::Capture capture(printer);
        QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
        const QStringList lines = printer.pageLines(1);
        const qsizetype h = lines.indexOf(QRegularExpression("^COD\\.CLI - .*"));
        ASSERT_GE(h, 0) << lines.join('\n').toStdString();
        ASSERT_LT(h + 1, lines.size());
        const QString header = lines[h];
        const QString row = lines[h + 1];
        for (const auto& [field, text] : c.columns) {
            SCOPED_TRACE(field.toStdString());
            const Span span = fieldSpan(header, field);
            ASSERT_GE(span.first, 0) << header.toStdString();
            const qsizetype at = row.indexOf(text);
            ASSERT_GE(at, 0) << row.toStdString();
            EXPECT_GE(at, span.first) << header.toStdString() << "\n" << row.toStdString();
            EXPECT_LE(at + text.size(), span.end) << header.toStdString() << "\n"
                                                  << row.toStdString();
        }
        // A field that stands over nothing is no field of this report.
        if (c.mode == ModoRelaVisitasClientes) {
            EXPECT_FALSE(header.contains("MARCA/VEÍCULO"));
        }
        ASSERT_TRUE(w->unload());
    }
}
