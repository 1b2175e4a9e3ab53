// The two long reports of the report window as the operator gets them: the
// orders of a period (kept as a compact table of cells) and the parts and
// services sold (summed in one pass over the period's lines). What the list
// shows, what it prints and what a double-click opens are the texts the
// reports always gave, on a small workshop with the awkward values: accents,
// Null columns, a date without its time, fractions that do not add up exactly
// in binary, ties, lines of other kinds and codes no longer registered.
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "ReportFixture.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "platform/ListView.h"
#include "platform/PrintRecorder.h"
#include "reports/MoneyReports.h"
#include "reports/PartsSold.h"
#include "reports/frmRelatorio.h"
#include "support/QtPrinters.h"

namespace {

using Rows = QList<QStringList>;

class CompactReports : public ReportFixture {
  protected:
    // Fills the dialog's period (and kind or situation), presses "Preenche"
    // and returns the report window it fills.
    frmRelatorio* run(const char* dialogName, const QDate& first, const QDate& last,
                      const char* combo, int index) {
        auto* dialog = Forms::show(QString::fromLatin1(dialogName));
        EXPECT_TRUE(dialog);
        if (!dialog) return nullptr;
        dialog->findChild<QDateEdit*>("txtDataInicio")->setDate(first);
        dialog->findChild<QDateEdit*>("txtDataFim")->setDate(last);
        dialog->findChild<QComboBox*>(QString::fromLatin1(combo))->setCurrentIndex(index);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnPreenche"), Qt::LeftButton);
        return Forms::find<frmRelatorio>();
    }
    // What the printer gets from "Imprimir", page by page.
    static QList<QStringList> printedPages(frmRelatorio* w) {
        PrintRecorder printer;
        PrinterOutput::Capture capture(printer);
        QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
        QList<QStringList> pages;
        for (int p = 1; p <= printer.pageCount(); ++p) pages << printer.pageLines(p);
        return pages;
    }
    // The pages the text report page prints for `rows`.
    static QList<QStringList> pagesOf(const ReportPage::Layout& layout, const Rows& rows) {
        PrintRecorder printer;
        PaginaRelatorio(printer, layout, rows, NomeEmpresa, QDate::currentDate());
        QList<QStringList> pages;
        for (int p = 1; p <= printer.pageCount(); ++p) pages << printer.pageLines(p);
        return pages;
    }
    void line(qint64 os, QVariant part, QVariant qty, const QString& text, QVariant unit,
              const char* kind) {
        ASSERT_GT(db().insert("OSPecas", {{"CodOS", os},
                                          {"CodPeca", part},
                                          {"Quantidade", qty},
                                          {"Descricao", text},
                                          {"ValorUnit", unit},
                                          {"PSA", QString::fromLatin1(kind)}}),
                  0);
    }
};

// ---- the orders of a period --------------------------------------------------

TEST_F(CompactReports, OrdersAreListedPrintedAndOpenedAsBefore) {
    const qint64 joao = client("JOÃO DA CONCEIÇÃO");
    const qint64 ana = client("ANA");
    const qint64 gol = vehicle(joao, "VW GOL 1.0 ÁÉÍ");
    db().exec("UPDATE Veiculos SET Placas = 'ABC1234' WHERE Codigo = ?", {gol});
    const qint64 uno = vehicle(ana, "FIAT UNO");
    const qint64 closed = order(joao, gol, "2024-03-01 08:15:00");
    db().exec(
        "UPDATE OrdemServico SET DataOut = '2024-03-02 17:00:05', KM = '12345', Valor = "
        "1234.5, EmAberto = 0, Pago = -1, DataPagto = '2024-03-02 00:00:00', FormaPagto = "
        "'À VISTA', Observacao = 'TROCA DE ÓLEO' WHERE Codigo = ?",
        {closed});
    const qint64 open = order(ana, uno, "2024-03-15 10:00:00");  // every other column Null
    db().exec("UPDATE OrdemServico SET EmAberto = -1, Pago = 0 WHERE Codigo = ?", {open});
    const qint64 last = order(joao, gol, "2024-03-31 23:59:59");
    db().exec(
        "UPDATE OrdemServico SET DataOut = '2024-04-01', KM = '0', Valor = 0.1, EmAberto "
        "= 0, Pago = 0, DataPagto = '2024-04-05 10:00:00', FormaPagto = 'CARNÊ' WHERE "
        "Codigo = ?",
        {last});
    order(ana, uno, "2024-04-01 00:00:00");  // the day after

    frmRelatorio* w = run("frmRelaSelecaoOS", QDate(2024, 3, 1), QDate(2024, 3, 31), "cboPago", 2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->reportMode(), ModoRelaOS);
    const Rows expected = {
        {PtBr::code(closed), "JOÃO DA CONCEIÇÃO", "VW GOL 1.0 ÁÉÍ", "01/03/2024 08:15:00",
         "02/03/2024 17:00:05", "12345", "1.234,50", "Não", "Sim", "02/03/2024", "À VISTA",
         "TROCA DE ÓLEO", "ABC1234"},
        {PtBr::code(open), "ANA", "FIAT UNO", "15/03/2024 10:00:00", " ", "", "", "Sim", "Não", "",
         "", "", ""},
        {PtBr::code(last), "JOÃO DA CONCEIÇÃO", "VW GOL 1.0 ÁÉÍ", "31/03/2024 23:59:59",
         "01/04/2024 00:00:00", "0", "0,10", "Não", "Não", "05/04/2024", "CARNÊ", "", "ABC1234"},
        {" ", "TOTAL:", " ", " ", " ", " ", "1.234,60", " ", " ", " ", " ", " ", ""}};
    EXPECT_EQ(w->listRows(), expected);
    // The same rows straight from the report, and painted as they read.
    EXPECT_EQ(Reports::ordersList(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), 2).allRows(),
              expected);
    const QAbstractItemModel* model = w->list()->model();
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QString("JOÃO DA CONCEIÇÃO"));
    EXPECT_EQ(model->data(model->index(2, 4)).toString(), QString("01/04/2024 00:00:00"));
    // Printed as those rows print on the orders' page.
    const ReportPage::Layout layout =
        Reports::ordersLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos");
    EXPECT_EQ(printedPages(w), pagesOf(layout, expected));

    // A double-click opens the order of its row; the totals row opens nothing.
    w->list()->setSelectedIndex(2);
    w->Lista_DblClick();
    EXPECT_EQ(CodRegistro, open);
    EXPECT_TRUE(Forms::isOpen("frmOSConsulta"));
    EXPECT_EQ(ModoAbertura, ModoRelaOS);
    Forms::find(QStringLiteral("frmOSConsulta"))->unload();
    CodRegistro = 0;
    w->list()->setSelectedIndex(4);
    w->Lista_DblClick();
    EXPECT_EQ(CodRegistro, 0);
    EXPECT_FALSE(Forms::isOpen("frmOSConsulta"));
    ASSERT_TRUE(w->unload());

    // Nothing in the period: the single not-found row, listed and printed.
    w = run("frmRelaSelecaoOS", QDate(2025, 1, 1), QDate(2025, 1, 31), "cboPago", 2);
    ASSERT_TRUE(w);
    const Rows none = {{" ", "Registro Não Localizado"}};
    EXPECT_EQ(w->listRows(), none);
    EXPECT_EQ(printedPages(w),
              pagesOf(Reports::ordersLayout(QDate(2025, 1, 1), QDate(2025, 1, 31), "Todos"), none));
}

// Thirty orders print on two pages of 28 rows, the second with the last two
// and the totals row, whatever holds the rows.
TEST_F(CompactReports, ALongOrdersListPagesAsBefore) {
    const qint64 ana = client("ANA");
    const qint64 gol = vehicle(ana, "GOL");
    for (int i = 0; i < 30; ++i) {
        const qint64 c =
            order(ana, gol, QString("2024-03-%1 10:00:00").arg(i + 1, 2, 10, QChar('0')));
        db().exec("UPDATE OrdemServico SET Valor = ?, EmAberto = -1, Pago = 0 WHERE Codigo = ?",
                  {i + 0.5, c});
    }
    frmRelatorio* w = run("frmRelaSelecaoOS", QDate(2024, 3, 1), QDate(2024, 3, 31), "cboPago", 2);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->list()->count(), 31);
    EXPECT_EQ(w->list()->text(31, 6), "450,00");
    const QList<QStringList> pages = printedPages(w);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("Exibindo.....: de: 29 à 31"));
    EXPECT_EQ(pages, pagesOf(Reports::ordersLayout(QDate(2024, 3, 1), QDate(2024, 3, 31), "Todos"),
                             w->listRows()));
}

// A period that holds most of the orders is read in code order rather than
// through the index of opening moments: the same orders, in code order, with
// the same cells, whichever way they were read.
TEST_F(CompactReports, APeriodOfMostOrdersListsTheSameRowsAsAShortOne) {
    const qint64 ana = client("ANA");
    const qint64 gol = vehicle(ana, "GOL");
    {
        Database::Transaction t(db());
        for (int i = 0; i < 1500; ++i) {
            // Opening moments out of code order; every tenth order after the period.
            const QDate day = i % 10 == 9 ? QDate(2025, 1, 1 + i % 28)
                                          : QDate(2024, 1, 1).addDays((i * 7919) % 366);
            const qint64 c = order(ana, gol, PtBr::toDbDate(day).left(10) + " 10:00:00");
            db().exec("UPDATE OrdemServico SET Valor = ?, Pago = ? WHERE Codigo = ?",
                      {i + 0.25, i % 3 ? -1 : 0, c});
        }
        ASSERT_TRUE(t.commit());
    }
    for (int situation : {2, 0, 1}) {
        SCOPED_TRACE(situation);
        frmRelatorio* w =
            run("frmRelaSelecaoOS", QDate(2024, 1, 1), QDate(2024, 12, 31), "cboPago", situation);
        ASSERT_TRUE(w);
        QStringList codes;
        qint64 cents = 0;
        db().forEachRow(
            QStringLiteral("SELECT Codigo, CAST(ROUND(Valor * 100) AS INTEGER) FROM "
                           "OrdemServico WHERE DataIn BETWEEN ? AND ?%1 ORDER BY Codigo")
                .arg(situation == 0   ? " AND Pago <> 0"
                     : situation == 1 ? " AND COALESCE(Pago, 0) = 0"
                                      : ""),
            PtBr::dayBounds(QDate(2024, 1, 1), QDate(2024, 12, 31)),
            [&](const Database::RowReader& r) {
                codes << PtBr::code(r.toInt64(0));
                cents += r.toInt64(1);
            });
        ASSERT_GT(codes.size(), 400);
        const QList<QStringList> rows = w->listRows();
        ASSERT_EQ(rows.size(), codes.size() + 1);
        QStringList listed;
        for (int i = 0; i < codes.size(); ++i) listed << rows[i].value(0);
        EXPECT_EQ(listed, codes);
        EXPECT_EQ(rows.last().value(6), PtBr::formatUnits(cents, 2));
        EXPECT_EQ(rows.first().value(3).right(9), " 10:00:00");
        ASSERT_TRUE(w->unload());
    }
}

// ---- the parts and services sold ---------------------------------------------

// The rows the report gave when one grouped query summed the lines (SUM and
// MIN(Codigo) in SQL): the oracle the one-pass sums must match, including the
// order of equal quantities and the last bit of every sum.
Rows groupedQueryRows(Database& db, const QDate& first, const QDate& last, const QString& kinds) {
    Rows rows;
    qint64 total = 0;
    db.forEachRow(
        QStringLiteral(
            "SELECT i.CodPeca, i.Descricao, i.ValorUnit, SUM(i.Quantidade) AS q, "
            "SUM(CAST(ROUND(i.ValorUnit * i.Quantidade * 100) AS INTEGER)), p.UM, "
            "MIN(i.Codigo) FROM OSPecas i JOIN OrdemServico o ON o.Codigo = i.CodOS LEFT JOIN "
            "Pecas p ON p.Codigo = i.CodPeca WHERE o.DataIn BETWEEN ? AND ? AND i.PSA IN (%1) "
            "AND i.CodPeca IS NOT NULL GROUP BY i.CodPeca ORDER BY q DESC, i.CodPeca")
            .arg(kinds),
        PtBr::dayBounds(first, last), [&](const Database::RowReader& r) {
            rows.push_back({PtBr::code(r.toInt64(0)), r.isNull(1) ? QString() : r.text(1),
                            FormatQtyByUnit(r.toDouble(3), r.isNull(5) ? 0 : int(r.toInt64(5))),
                            PtBr::money(r.toDouble(2)),
                            PtBr::money(PtBr::fromCents(r.toInt64(4)))});
            total += r.toInt64(4);
        });
    if (rows.isEmpty()) return {{"Registro não Localizado"}};
    rows.push_back({" ", "TOTAL:", " ", " ", PtBr::money(PtBr::fromCents(total))});
    return rows;
}

TEST_F(CompactReports, PartsSoldListAndPrintTheGroupedQuerysRows) {
    const qint64 oleo = part("OLEO 5W30", "P", 2, 1.0, true);  // litres, three places
    const qint64 palheta = part("PALHETA", "P", 0, 1.0, true);
    const qint64 vela = part("VELA", "P", 0, 1.0, true);
    const qint64 filtro = part("FILTRO", "P", 0, 1.0, true);
    const qint64 revisao = part("REVISÃO", "S", 0, 0.0, false);
    const qint64 filtroAr = part("FILTRO DE AR", "P", 0, 1.0, true);
    const qint64 gone = 9999;  // a code no longer registered: unit 0
    // The order opened last is registered first: its lines carry the lower
    // line codes but come last in the period, and the description and unit
    // value of a code are still those of its lowest line code.
    const qint64 later = order(1, 1, "2024-03-20 09:00:00");
    const qint64 earlier = order(1, 1, "2024-03-02 09:00:00");
    const qint64 outside = order(1, 1, "2024-04-01 00:00:00");
    line(later, oleo, 0.1, "ÓLEO PRIMEIRA LINHA", 33.333, "P");
    line(later, vela, 2, "VELA NGK", 12.5, "P");
    line(later, revisao, 1, "REVISÃO GERAL", 150.0, "S");
    line(earlier, oleo, 0.2, "OLEO DEPOIS", 35.0, "P");
    line(earlier, oleo, 0.7, "OLEO DEPOIS", 35.0, "p");  // a lower-case kind counts as its kind
    line(earlier, palheta, 2, "PALHETA", 20.0, "P");     // ties with the candles: by code
    line(earlier, gone, 1.5, "PEÇA APAGADA", 10.0, "P");
    line(earlier, revisao, QVariant(), "SEM QUANTIDADE", 99.0, "S");
    line(later, filtroAr, QVariant(), "FILTRO DE AR", 45.0, "P");  // no quantity at all: last
    line(earlier, filtroAr, QVariant(), "FILTRO DE AR", 45.0, "P");
    line(earlier, QVariant(), 5, "LINHA SEM CÓDIGO", 1.0, "P");
    line(earlier, vela, 3, "LINHA DIGITADA", 1.0, "A");  // typed lines never count
    line(outside, vela, 100, "VELA", 10.0, "P");
    line(earlier, gone, -2.5, "DEVOLUÇÃO", 10.0, "P");  // a return: below zero, before Null
    line(later, oleo, 0.1, "OLEO", QVariant(), "P");    // no unit value: 0 for its line
    // Fractions whose binary sums depend on the order they are added in.
    for (double q : {0.1, 0.2, 0.3, 0.1, 0.7, 0.05}) line(later, filtro, q, "FILTRO", 3.3, "P");
    for (double q : {0.7, 0.05, 0.1}) line(earlier, filtro, q, "FILTRO", 3.3, "P");

    struct Case {
        int kindIndex;
        QString kinds;
    };
    const Case cases[] = {{0, "'P', 'S'"}, {1, "'P'"}, {2, "'S'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindIndex);
        frmRelatorio* w = run("frmRelaSelecaoPecas", QDate(2024, 3, 1), QDate(2024, 3, 31),
                              "cboTipo", c.kindIndex);
        ASSERT_TRUE(w);
        const Rows expected =
            groupedQueryRows(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), c.kinds);
        EXPECT_EQ(w->listRows(), expected);
        EXPECT_EQ(printedPages(w), pagesOf(Reports::partsSoldLayout(), expected));
        ASSERT_TRUE(w->unload());
    }
    // The awkward cases are in the rows compared: the first line's texts, the
    // tie in order of code, the code no longer registered.
    const Rows all = groupedQueryRows(db(), QDate(2024, 3, 1), QDate(2024, 3, 31), "'P', 'S'");
    const auto rowOf = [&](qint64 code) {
        for (const QStringList& r : all)
            if (r.value(0) == PtBr::code(code)) return r;
        return QStringList();
    };
    EXPECT_EQ(rowOf(oleo).value(1), "ÓLEO PRIMEIRA LINHA");
    EXPECT_EQ(rowOf(oleo).value(3), "33,33");
    EXPECT_EQ(rowOf(gone).value(1), "PEÇA APAGADA");
    EXPECT_LT(all.indexOf(rowOf(palheta)), all.indexOf(rowOf(vela)));
    EXPECT_EQ(all.size(), 8);  // seven codes and the totals row
    EXPECT_EQ(all[6].value(0), PtBr::code(filtroAr));
    // Each sum to its last bit: the quantities in a code's order of lines.
    Database::RealSum sum;
    for (double q : {0.7, 0.05, 0.1, 0.1, 0.2, 0.3, 0.1, 0.7, 0.05}) sum.add(q);
    EXPECT_EQ(sum.value(),
              db().scalar("SELECT SUM(q) FROM (SELECT 0.7 AS q UNION ALL SELECT 0.05 UNION ALL "
                          "SELECT 0.1 UNION ALL SELECT 0.1 UNION ALL SELECT 0.2 UNION ALL SELECT "
                          "0.3 UNION ALL SELECT 0.1 UNION ALL SELECT 0.7 UNION ALL SELECT 0.05)")
                  .toDouble());
}

}  // namespace
