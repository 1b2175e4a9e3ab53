// The quotes: the list of every quote and each search of the quote query
// window, filled into its list (one query each, the date made by SQLite);
// the items of one clicked quote with their units (one query, units joined);
// saving a quote of 20 items (one transaction). Baselines: the bare
// statements, and for the save the bare inserts in one transaction.
#include <QDate>

#include "BenchSupport.h"
#include "quotes/Quotes.h"

VELUTRA_BENCH_GROUP(quotes) {
    using namespace Bench;
    Database& db = *env().db;
    const qint64 quotes = db.scalar(QStringLiteral("SELECT MAX(Codigo) FROM Orcamento")).toLongLong();
    if (quotes <= 0) return;

    // The list fill goes into a list of the window's five columns.
    auto list = std::make_shared<ListView>();
    for (int c = 0; c < 5; ++c) list->addColumn(QStringLiteral("Coluna %1").arg(c), 1500);
    const auto fill = [&db, list](const Quotes::Consulta& c) {
        list->setTable(Quotes::listRows(db, c));
    };
    auto all = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT * FROM Orcamento ORDER BY Codigo"));
    add("quotes.list", [fill] { fill(Quotes::sqlAll()); }, [all] { all->run(); });

    struct Search {
        const char* name;
        int field;
        const char* text;
        const char* column;
    };
    static const Search searches[] = {
        {"quotes.search_nome", Quotes::PesquisaNome, "SILVA", "NomeCliente"},
        {"quotes.search_marca", Quotes::PesquisaMarcaModelo, "GOL", "MarcaModelo"},
        {"quotes.search_fone", Quotes::PesquisaFone, "3222", "Fone"},
    };
    for (const Search& s : searches) {
        const auto c = *Quotes::sqlSearch(s.field, QString::fromLatin1(s.text));
        auto bare = std::make_shared<RawStatement>(
            env().raw, QStringLiteral("SELECT * FROM Orcamento WHERE %1 LIKE ?")
                           .arg(QLatin1String(s.column)));
        const QString pattern = QStringLiteral("%") + QLatin1String(s.text) + QStringLiteral("%");
        add(s.name, [fill, c] { fill(c); }, [bare, pattern] { bare->run({pattern}); });
    }
    const auto byCode = *Quotes::sqlSearch(Quotes::PesquisaCodigo, QString::number(quotes / 2));
    auto bareCode = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT * FROM Orcamento WHERE Codigo = ?"));
    add("quotes.search_codigo", [fill, byCode] { fill(byCode); },
        [bareCode, quotes] { bareCode->run({quotes / 2}); });

    // A click on a quote: its items with their units, as list rows.
    auto items = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("SELECT * FROM OrcaPecas WHERE CodOrca = ?"));
    auto i = std::make_shared<qint64>(0);
    auto j = std::make_shared<qint64>(0);
    add(
        "quotes.items",
        [&db, i, quotes] {
            const auto stored = Quotes::items(db, 1 + (*i)++ % quotes);
            QVector<QStringList> rows;
            rows.reserve(stored.size());
            for (const Quotes::StoredItem& it : stored) rows.push_back(it.row());
            benchmark::DoNotOptimize(rows);
        },
        [items, j, quotes] { items->run({1 + (*j)++ % quotes}); });

    // Saving a quote of 20 items.
    std::vector<Quotes::Item> twenty;
    for (int k = 1; k <= 20; ++k)
        twenty.push_back({k, 1.5, QStringLiteral("ITEM %1").arg(k), 1000 + k, QStringLiteral("P")});
    Quotes::Header h;
    h.data = QDate(2026, 1, 5);
    h.marcaModelo = QStringLiteral("VW GOL");
    h.ano = QStringLiteral("2010");
    h.nomeCliente = QStringLiteral("CLIENTE DE TESTE");
    h.valorCents = 123456;
    auto head = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("INSERT INTO Orcamento (Data, MarcaModelo, Ano, CodCliente, "
                                  "NomeCliente, Fone, Observacoes, Valor) VALUES (?,?,?,?,?,?,?,?)"));
    auto line = std::make_shared<RawStatement>(
        env().raw, QStringLiteral("INSERT INTO OrcaPecas (CodOrca, CodPeca, Quantidade, Descricao, "
                                  "ValorUnit, PSA) VALUES (?,?,?,?,?,?)"));
    sqlite3* raw = env().raw;
    add("quotes.save_20_items", [&db, h, twenty] { Quotes::saveNewQuote(db, h, twenty); },
        [raw, head, line] {
            rawExec(raw, "BEGIN IMMEDIATE");
            const long long n = head->insert({QStringLiteral("2026-01-05 00:00:00"),
                                              QStringLiteral("VW GOL"), QStringLiteral("2010"),
                                              QVariant(), QStringLiteral("CLIENTE DE TESTE"),
                                              QVariant(), QVariant(), 1234.56});
            for (int k = 1; k <= 20; ++k)
                line->insert({n, k, 1.5, QStringLiteral("ITEM %1").arg(k), 10.01, QStringLiteral("P")});
            rawExec(raw, "COMMIT");
        });
}
