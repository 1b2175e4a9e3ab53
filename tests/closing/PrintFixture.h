#pragma once
// What the printout tests share: a small order as the order query window
// shows it, fixed print settings, and the printed lines of a recorder.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

#include "closing/OrderPrint.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/PrintRecorder.h"
#include "support/QtPrinters.h"

namespace PrintFixture {

inline OrderPrint::Context context() {
    OrderPrint::Context c;
    c.nomeEmpresa = QStringLiteral("OFICINA TESTE");
    c.endereco = QStringLiteral("RUA DAS FLORES, 120");
    c.bairro = QStringLiteral("CENTRO - SÃO JOSÉ");
    c.telefone = QStringLiteral("(11) 4321-0000");
    c.today = QDate(2026, 12, 14);
    c.printFormaPagto = true;
    return c;
}

// A logo picture in a folder of its own for the run.
inline QString logoFile() {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/logo.bmp");
    if (!QFile::exists(path)) {
        QImage img(120, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(path, "BMP");
    }
    return path;
}

inline QStringList row(const char* code, const char* kind, const char* qty, const QString& desc,
                       const char* unit, const char* total) {
    return {QString::fromLatin1(code), QString::fromLatin1(kind), QString::fromLatin1(qty), desc,
            QString::fromLatin1(unit), QString::fromLatin1(total)};
}

// Order 0012 of client 7 with two parts, a typed line, a service and an
// outsourced service (one-list: all in `pecas`; tabbed: split).
inline OrderPrint::Order smallOrder(bool tabbed) {
    OrderPrint::Order o;
    o.codigo = QStringLiteral("0012");
    o.dataIn = QStringLiteral("10/12/2026 08:30:00");
    o.dataOut = QStringLiteral("14/12/2026 17:05:10");
    o.codCliente = QStringLiteral("7");
    o.nome = QStringLiteral("JOSÉ DA CONCEIÇÃO");
    o.fone1 = QStringLiteral("(11) 5555-0101");
    o.celular = QStringLiteral("(11) 99999-0202");
    o.marca = QStringLiteral("VW GOL 1.0");
    o.ano = QStringLiteral("2010/2011");
    o.placas = QStringLiteral("ABC-1234");
    o.km = QStringLiteral("123456");
    o.observacao = QStringLiteral("CLIENTE PEDE REVISÃO DOS FREIOS");
    o.mecanico = QStringLiteral("ANTÔNIO");
    o.chassi = QStringLiteral("9BWZZZ377VT004251");
    const QStringList p1 =
        row("0003", "P", "02", QStringLiteral("FILTRO DE ÓLEO"), "25,90", "51,80");
    const QStringList p2 =
        row("0008", "P", "4,500", QStringLiteral("ÓLEO 5W30"), "32,00", "144,00");
    const QStringList a1 =
        row("0000", "A", "01", QStringLiteral("ARRUELA DO CÁRTER"), "3,50", "3,50");
    const QStringList s1 =
        row("0021", "S", "01", QStringLiteral("TROCA DE ÓLEO"), "40,00", "40,00");
    const QStringList x1 = row("0000", tabbed ? "A" : "X", "01",
                               QStringLiteral("RETÍFICA DO CABEÇOTE"), "1.250,00", "1.250,00");
    o.tabbed = tabbed;
    if (tabbed) {
        o.pecas = {p1, p2, a1};
        o.servicosRows = {s1};
        o.tercerizados = {x1};
        o.totalP = QStringLiteral("199,30");
        o.totalS = QStringLiteral("40,00");
        o.totalT = QStringLiteral("1.250,00");
    } else {
        // The window's labels of one list: "P", "S" and "A" rows; the "X"
        // row counts in the order's total only.
        o.pecas = {p1, p2, a1, s1, x1};
        o.totalP = QStringLiteral("195,80");
        o.totalS = QStringLiteral("40,00");
        o.totalT = QStringLiteral("3,50");
    }
    o.valor = QStringLiteral("1.489,30");
    return o;
}

// An order with `n` numbered part rows.
inline OrderPrint::Order longOrder(int n, bool tabbed) {
    OrderPrint::Order o = smallOrder(tabbed);
    o.pecas.clear();
    o.servicosRows.clear();
    o.tercerizados.clear();
    for (int i = 1; i <= n; ++i)
        o.pecas.push_back({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("P"), QStringLiteral("01"),
                           QStringLiteral("PEÇA NÚMERO %1").arg(i), QStringLiteral("1,00"),
                           QStringLiteral("1,00")});
    o.valor = o.totalP = QStringLiteral("%1,00").arg(n);
    o.totalS = o.totalT = QStringLiteral("0,00");
    return o;
}

// The lines of every page, right spaces trimmed.
inline QStringList pageLines(const PrintRecorder& r, int page) {
    QStringList out;
    for (const QString& l : r.pageLines(page)) {
        QString t = l;
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        out << t;
    }
    return out;
}

}  // namespace PrintFixture
