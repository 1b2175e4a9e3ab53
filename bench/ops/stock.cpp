// The stock ledger and the entry notes.
//  - stock.SaldoEstoque: a stock part's current stock, against the bare
//    newest-row query.
//  - stock.movements_10y: the stock window's rows of the part with the most
//    ledger rows over the ten years (read and formatted by the part's unit,
//    sale rows told by the shared parser), against the bare query of those
//    rows; stock.movements_10y_fill: the window's list filled with them,
//    against a bare Qt list.
//  - stock.save_note_30: an entry note of 30 stock-part lines saved as the
//    window saves it (note, lines, cost prices, one ledger row per line with
//    its balance through SaldoEstoque, one transaction), against the same
//    rows written bare in one transaction (each balance read bare first).
//  - stock.notes_consultation: the consultation's rows of every note of the
//    ten years with its supplier (read and formatted), against the bare join;
//    stock.notes_consultation_fill: the window's list filled with them,
//    against a bare Qt list.
#include <QCoreApplication>

#include "BenchSupport.h"
#include "ledgers/StockLedger.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"

VELUTRA_BENCH_GROUP(stock) {
    using namespace Bench;
    Database& db = *env().db;
    sqlite3* raw = env().raw;

    // ---- a part's current stock ----
    {
        auto last = std::make_shared<RawStatement>(
            raw, QStringLiteral(
                     "SELECT Estoque FROM Estoque WHERE CodPeca = ? ORDER BY Codigo DESC LIMIT 1"));
        auto i = std::make_shared<size_t>(0);
        auto j = std::make_shared<size_t>(0);
        add(
            "stock.SaldoEstoque",
            [&db, i] {
                const auto& parts = env().stockParts;
                benchmark::DoNotOptimize(SaldoEstoque(db, parts[(*i)++ % parts.size()]));
            },
            [last, j] {
                const auto& parts = env().stockParts;
                last->run({parts[(*j)++ % parts.size()]});
            });
    }

    // ---- ten years of one part's movements in the stock window ----
    {
        const auto busiest = db.rows(QStringLiteral(
            "SELECT e.CodPeca, p.UM FROM Estoque e JOIN Pecas p ON p.Codigo = e.CodPeca "
            "WHERE p.ControlaEstoque <> 0 GROUP BY e.CodPeca ORDER BY COUNT(*) DESC LIMIT 1"));
        if (!busiest.empty()) {
            const qint64 part = busiest.front().value(0).toLongLong();
            const int unit = busiest.front().value(1).toInt();
            const QDate from(2015, 1, 1), to(2024, 12, 31);
            auto bare = std::make_shared<RawStatement>(
                raw, QStringLiteral("SELECT Codigo, Data, Descricao, Entrada, Saida, Estoque "
                                    "FROM Estoque WHERE CodPeca = ? AND Data BETWEEN ? AND ? "
                                    "ORDER BY Codigo"));
            add(
                "stock.movements_10y",
                [&db, part, unit, from, to] {
                    benchmark::DoNotOptimize(
                        StockLedger::listMovements(db, part, unit, from, to, to));
                },
                [bare, part, from, to] {
                    bare->run({part, PtBr::toDbDate(from),
                               PtBr::toDbDate(to) + QStringLiteral(" 23:59:59")});
                });
            addListFill(
                "stock.movements_10y_fill",
                [&db, part, unit, from, to] {
                    return StockLedger::listMovements(db, part, unit, from, to, to).rows;
                },
                6);
        }
    }

    // ---- saving a 30-line note ----
    {
        std::vector<EntryNotes::Line> lines;
        const auto& parts = env().stockParts;
        for (int k = 0; k < 30; ++k)
            lines.push_back({parts[size_t(k * 7) % parts.size()], QStringLiteral("P"),
                             1000 + k * 250, QStringLiteral("FILTRO DE ÓLEO"), 1234 + k});
        const qint64 supplier = db.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Fornecedores"))
                                    .toLongLong();
        auto cents = std::make_shared<qint64>(0);
        add(
            "stock.save_note_30",
            [&db, lines, supplier, cents]() mutable {
                // A cost that changes on every run, so every run writes it.
                ++*cents;
                for (EntryNotes::Line& l : lines) l.unitCents = 1234 + (*cents % 2);
                benchmark::DoNotOptimize(
                    EntryNotes::save(db, supplier, QDate(2025, 1, 2), lines, QVariant()));
            },
            [raw, lines, supplier,
             insNote = std::make_shared<RawStatement>(
                 raw, QStringLiteral("INSERT INTO NotasEntradas (CodForn, Data, Valor, "
                                     "Observacoes, Pago, DataPagto) VALUES (?,?,?,?,0,NULL)")),
             insLine = std::make_shared<RawStatement>(
                 raw, QStringLiteral("INSERT INTO NotasPecas (CodNota, CodPeca, Quantidade, "
                                     "Descricao, ValorUnit, PSA) VALUES (?,?,?,?,?,?)")),
             setCost = std::make_shared<RawStatement>(
                 raw, QStringLiteral("UPDATE Pecas SET ValorCusto = ? WHERE Codigo = ?")),
             balance = std::make_shared<RawStatement>(
                 raw, QStringLiteral("SELECT Estoque FROM Estoque WHERE CodPeca = ? "
                                     "ORDER BY Codigo DESC LIMIT 1")),
             insStock = std::make_shared<RawStatement>(
                 raw, QStringLiteral("INSERT INTO Estoque (CodPeca, Data, Descricao, Entrada, "
                                     "Saida, Estoque) VALUES (?,?,?,?,NULL,?)")),
             runs = std::make_shared<qint64>(0)] {
                rawExec(raw, "BEGIN");
                ++*runs;
                const long long note = insNote->insert(
                    {supplier, QStringLiteral("2025-01-02 00:00:00"), 500.0, QVariant()});
                for (const EntryNotes::Line& l : lines)
                    insLine->insert({note, l.codPeca, double(l.quantityMilli) / 1000.0,
                                     l.descricao, double(1234 + (*runs % 2)) / 100.0, l.psa});
                for (const EntryNotes::Line& l : lines) {
                    setCost->insert({double(1234 + (*runs % 2)) / 100.0, l.codPeca});
                    balance->run({l.codPeca});
                    insStock->insert({l.codPeca, QStringLiteral("2025-01-02 00:00:00"),
                                      QStringLiteral("ENTRADA NOTA: 9999"),
                                      double(l.quantityMilli) / 1000.0, 10.0});
                }
                rawExec(raw, "COMMIT");
            });
    }

    // ---- the notes consultation over ten years ----
    {
        const QDate from(2015, 1, 1), to(2024, 12, 31);
        auto bare = std::make_shared<RawStatement>(
            raw,
            QStringLiteral(
                "SELECT n.Codigo, f.Nome, n.Data, n.Valor, n.Pago, n.DataPagto, n.Observacoes "
                "FROM NotasEntradas n JOIN Fornecedores f ON f.Codigo = n.CodForn "
                "WHERE n.Data BETWEEN ? AND ? ORDER BY n.Codigo"));
        add(
            "stock.notes_consultation",
            [&db, from, to] {
                benchmark::DoNotOptimize(
                    EntryNotes::consultationRows(db, from, to, EntryNotes::All));
            },
            [bare, from, to] {
                bare->run(
                    {PtBr::toDbDate(from), PtBr::toDbDate(to) + QStringLiteral(" 23:59:59")});
            });
        addListFill(
            "stock.notes_consultation_fill",
            [&db, from, to] { return EntryNotes::consultationRows(db, from, to, EntryNotes::All); },
            7);
    }
}
