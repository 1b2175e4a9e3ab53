// Fills the report list with 100,000 rows, shows it, and sorts it once by a
// text column and once more reversed; prints the times.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "platform/ListView.h"

int main(int argc, char** argv) {
    // Unless the caller chose a Qt platform, the offscreen one is used, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // The row count comes from the first argument, otherwise 100,000.
    const int n = argc > 1 ? QString(argv[1]).toInt() : 100000;

    ListView lv;
    lv.addColumn("Código", 900);
    lv.addColumn("Nome", 4000);
    lv.addColumn("Cidade", 2500);
    lv.addColumn("Saldo", 1500, Qt::AlignRight);
    lv.resize(900, 600);
    lv.show();
    // Lets the shown, empty list finish its first layout and paint before any clock starts.
    QCoreApplication::processEvents();

    // The rows as a window has them from its query, built before the clock runs.
    QVector<QStringList> data;
    data.reserve(n);
    for (int i = 1; i <= n; ++i)
        data.append({QString::number(i).rightJustified(6, '0'),
                     QStringLiteral("CLIENTE %1 DA SILVA").arg((i * 7919) % n),
                     i % 3 ? QStringLiteral("SÃO PAULO") : QStringLiteral("Curitiba"),
                     QStringLiteral("%1,%2").arg(i % 9999).arg(i % 100, 2, 10, QChar('0'))});

    QElapsedTimer t;
    t.start();
    lv.beginFill();
    for (const QStringList& r : data) lv.addRow(r);
    lv.endFill();
    // Processing events inside the timing counts the repaint as part of the fill.
    QCoreApplication::processEvents();
    out << "fill " << n << " rows (beginFill/addRow/endFill): " << t.elapsed() << " ms\n";

    t.restart();
    lv.setRows(data);
    QCoreApplication::processEvents();
    out << "fill " << n << " rows (setRows): " << t.elapsed() << " ms\n";

    t.restart();
    // The third path clears the list and fills it one cell at a time.
    lv.clear();
    for (const QStringList& r : data) {
        const int idx = lv.addItem(r.at(0));
        for (int c = 1; c < r.size(); ++c) lv.setSubItem(idx, c, r.at(c));
    }
    QCoreApplication::processEvents();
    out << "fill " << n << " rows (addItem/setSubItem): " << t.elapsed() << " ms\n";

    t.restart();
    lv.sortByColumn(1, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    out << "sort by name: " << t.elapsed() << " ms\n";

    t.restart();
    lv.sortByColumn(1, Qt::DescendingOrder);
    QCoreApplication::processEvents();
    out << "sort reversed: " << t.elapsed() << " ms\n";

    t.restart();
    lv.setSelectedIndex(n);
    lv.ensureVisible(n);
    QCoreApplication::processEvents();
    out << "select and scroll to the last row: " << t.elapsed() << " ms\n";
    return 0;
}
