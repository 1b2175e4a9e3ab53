// Times the program's operations on a ten-year synthetic workshop, each side by
// side with its bare-SQLite baseline (the plain query or writes yielding the
// same rows through the sqlite3 API, on the same connection) in the same run,
// and prints one line per operation:
//
//   name  program_ms  baseline_ms  ratio
//
// then the peak resident memory of the run.
//
// Options (see usage() below; Google Benchmark's own --benchmark_* flags and
// --v= pass through, anything else is refused with the usage and exit code 2
// before a file is made):
//   --scale=<factor>   size of the workshop (1 = ten busy years), default 1
//   --seed=<n>         generator seed, default 1
//   --data-dir=<dir>   where the generated file is kept, default build/bench-data
//                      of the source folder (the one ./scripts/bench.sh uses),
//                      wherever the program is started from
//   --generate-only    make the file when it is missing, then stop
//
// The benchmarks run on a copy of the generated file in a temporary program
// folder, so the writes they time never change the kept file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTreeView>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "WorkshopGenerator.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/OrderEdit.h"
#include "orders/OrderQuery.h"
#include "orders/OrderSave.h"
#include "platform/Database.h"
#include "platform/ListView.h"
#include "registers/Clients.h"
#include "registers/Parts.h"
#include "registers/RegisterCommon.h"
#include "registers/Suppliers.h"
#include "registers/Vehicles.h"

namespace {

using namespace Bench;

// Registers the single-operation benchmarks that sit outside the groups. Each add pairs the
// program's call with a baseline on the same connection: db for the program, and its raw sqlite3
// handle for the baseline. Statements and inputs are prepared here, once, before any timing. The
// lambdas copy the shared_ptrs, so a prepared statement lives as long as any copy of its
// benchmark.
void registerOperations() {
    Env& e = env();
    Database& db = *e.db;
    sqlite3* raw = e.raw;

    // Opening the data file and the schema creation and upgrades that run at
    // every start.
    {
        // A connection of its own, not the shared one, so opening and closing it at every run
        // leaves the connection of every other operation open. The shared_ptr keeps it alive
        // inside the lambda's copies.
        auto opened = std::make_shared<Database>(QStringLiteral("bench-open"));
        add(
            "start.open_and_CriarDB",
            [opened] {
                // Each run pays for the whole start: it opens the work file, runs CriarDB's schema
                // creation and upgrades, then closes. Nothing carries over from one run to the
                // next.
                opened->open(env().workFile);
                CriarDB(*opened);
                opened->close();
            },
            [] {
                // The bare counterpart opens the same file read-write without the create flag.
                // Reading sqlite_master makes SQLite load the schema, then the handle is closed
                // again.
                sqlite3* h = nullptr;
                const QByteArray path = env().workFile.toUtf8();
                sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
                rawExec(h, "SELECT name FROM sqlite_master");
                sqlite3_close(h);
            });
    }

    // ---- parts and services register ----
    {
        // Prepared once outside the timing; run() only binds and steps it, so the baseline
        // measures execution, not preparation.
        auto all = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Codigo, Nome, MarcaModelo, PS, UM, ValorCusto, ValorVenda, "
                                "EstoqueMinimo, ControlaEstoque FROM Pecas "
                                "ORDER BY PS, Nome, MarcaModelo, Codigo"));
        add(
            "parts.list",
            [&db] { benchmark::DoNotOptimize(Parts::listRows(db, Parts::allQuery())); },
            [all] { all->run(); });
        addListFill(
            "parts.list.fill", [&db] { return Parts::listRows(db, Parts::allQuery()); }, 9);
        // The baseline wraps the text as "%freio%", so LIKE matches it anywhere in Nome.
        const QString text = QStringLiteral("freio");
        auto search = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Codigo, Nome, MarcaModelo, PS, UM, ValorCusto, ValorVenda, "
                                "EstoqueMinimo, ControlaEstoque FROM Pecas WHERE Nome LIKE ? "
                                "ORDER BY PS, Nome, MarcaModelo, Codigo"));
        add(
            "parts.search.name",
            [&db, text] {
                benchmark::DoNotOptimize(
                    Parts::listRows(db, *Parts::searchQuery(Parts::SearchName, text)));
            },
            [search, text] { search->run({QStringLiteral("%") + text + QStringLiteral("%")}); });

        // A new part with its opening stock row: two rows in one transaction.
        auto insPeca = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Pecas (Nome, MarcaModelo, PS, UM, ValorCusto, "
                                "ValorVenda, EstoqueMinimo, ControlaEstoque, CodExterno, ICMS, "
                                "ClassFiscal) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        auto insEstoque = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO Estoque (CodPeca, Data, Descricao, Entrada, Saida, "
                                "Estoque) VALUES (?,?,?,?,?,?)"));
        // The program takes the figures as typed text with a decimal comma. The baseline binds the
        // numbers they stand for: "120,00" becomes 120.0, "199,90" becomes 199.9, the minimum
        // becomes 2.0 and the opening stock becomes 5.0.
        Parts::Fields p;
        p.nome = QStringLiteral("FILTRO DE AR ESPORTIVO");
        p.marcaModelo = QStringLiteral("K&N - VW GOL 1.0");
        p.custo = QStringLiteral("120,00");
        p.venda = QStringLiteral("199,90");
        p.estoqueMinimo = QStringLiteral("2");
        p.estoqueAtual = QStringLiteral("5");
        add(
            "parts.insert", [&db, p] { benchmark::DoNotOptimize(Parts::insert(db, p)); },
            [raw, insPeca, insEstoque] {
                // BEGIN and COMMIT make the two inserts one transaction, with one commit per run,
                // as the program's insert has. The part's new code from the first insert is bound
                // as CodPeca of the stock row. Each run adds rows to the working copy.
                rawExec(raw, "BEGIN");
                const long long code =
                    insPeca->insert({QStringLiteral("FILTRO DE AR ESPORTIVO"),
                                     QStringLiteral("K&N - VW GOL 1.0"), QStringLiteral("P"), 0,
                                     120.0, 199.9, 2.0, -1, QVariant(), QVariant(), QVariant()});
                // The opening stock row records 5 both as Entrada and as the running Estoque,
                // leaving Saida null.
                insEstoque->insert({code, QStringLiteral("2025-01-02 00:00:00"),
                                    QStringLiteral("ENTRADA INICIAL"), 5.0, QVariant(), 5.0});
                rawExec(raw, "COMMIT");
            });
    }

    // ---- supplier register ----
    {
        auto all = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Codigo, Nome, Contato, Fone1, Fone2, Celular "
                                "FROM Fornecedores ORDER BY Nome, Codigo"));
        add(
            "suppliers.list",
            [&db] { benchmark::DoNotOptimize(Suppliers::listRows(db, Suppliers::allQuery())); },
            [all] { all->run(); });
        addListFill(
            "suppliers.list.fill", [&db] { return Suppliers::listRows(db, Suppliers::allQuery()); },
            6);
        const QString text = QStringLiteral("silva");
        auto search = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT Codigo, Nome, Contato, Fone1, Fone2, Celular "
                                "FROM Fornecedores WHERE Nome LIKE ? ORDER BY Nome, Codigo"));
        add(
            "suppliers.search.name",
            [&db, text] {
                benchmark::DoNotOptimize(
                    Suppliers::listRows(db, *Suppliers::searchQuery(Suppliers::SearchName, text)));
            },
            [search, text] { search->run({QStringLiteral("%") + text + QStringLiteral("%")}); });
    }

    // ---- clients and vehicles registers ----
    {
        const QString cols = QStringLiteral(
            "SELECT Codigo, Nome, Endereco, Numero, Bairro, Cidade, Fone1, Fone2, Celular, CPF, "
            "Email FROM Clientes ");
        auto clients =
            std::make_shared<RawStatement>(raw, cols + QStringLiteral("ORDER BY Nome, Codigo"));
        add(
            "clients.list",
            [&db] { benchmark::DoNotOptimize(Clients::listRows(db, Clients::allSql(), {})); },
            [clients] { clients->run(); });
        addListFill(
            "clients.list.fill", [&db] { return Clients::listRows(db, Clients::allSql(), {}); },
            11);
        auto clientSearch = std::make_shared<RawStatement>(
            raw, cols + QStringLiteral("WHERE Nome LIKE ? ORDER BY Nome, Codigo"));
        const QString name = QStringLiteral("joao silva");
        // The search text is lower case; the baseline binds it as "%joao silva%" with no change of
        // case.
        add(
            "clients.search.name",
            [&db, name] {
                const Clients::Search q = Clients::search(2, name);
                benchmark::DoNotOptimize(Clients::listRows(db, q.sql, q.params));
            },
            [clientSearch, name] {
                clientSearch->run({QLatin1Char('%') + name + QLatin1Char('%')});
            });

        const QString vcols = QStringLiteral(
            "SELECT Veiculos.Codigo, Clientes.Nome, Veiculos.MarcaModelo, Veiculos.Ano, "
            "Veiculos.Cor, Veiculos.Placas, Veiculos.Combustivel, Veiculos.Observacoes FROM "
            "Veiculos JOIN Clientes ON Clientes.Codigo = Veiculos.CodCliente ");
        auto vehicles = std::make_shared<RawStatement>(
            raw, vcols + QStringLiteral(
                             "ORDER BY Veiculos.MarcaModelo, Clientes.Nome, Veiculos.Codigo"));
        add(
            "vehicles.list",
            [&db] { benchmark::DoNotOptimize(Vehicles::listRows(db, Vehicles::allSql(), {})); },
            [vehicles] { vehicles->run(); });
        addListFill(
            "vehicles.list.fill", [&db] { return Vehicles::listRows(db, Vehicles::allSql(), {}); },
            8);
        // Unlike the vehicle list, the plate search orders by Veiculos.Codigo alone, matching
        // "%ab%" anywhere in Placas.
        auto vehicleSearch = std::make_shared<RawStatement>(
            raw, vcols + QStringLiteral("WHERE Veiculos.Placas LIKE ? ORDER BY Veiculos.Codigo"));
        const QString plate = QStringLiteral("ab");
        add(
            "vehicles.search.plate",
            [&db, plate] {
                const Vehicles::Search q = Vehicles::search(2, plate);
                benchmark::DoNotOptimize(Vehicles::listRows(db, q.sql, q.params));
            },
            [vehicleSearch, plate] {
                vehicleSearch->run({QLatin1Char('%') + plate + QLatin1Char('%')});
            });
    }

    // ---- order query, alteration and saving ----
    {
        const QString head = QStringLiteral(
            "SELECT OrdemServico.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Placas, "
            "Clientes.Nome FROM OrdemServico, Veiculos, Clientes WHERE (Veiculos.Codigo = "
            "OrdemServico.CodVeiculo AND Clientes.Codigo = OrdemServico.CodCliente)");
        const QString order = QStringLiteral(" ORDER BY OrdemServico.Codigo");
        struct ListCase {
            const char* name;
            int filter;
            const char* condition;
        };
        // Each filter constant of OrderQuery is paired with the WHERE fragment its bare query
        // appends. "All" appends nothing, so its baseline is head plus the order by.
        for (const ListCase& c : {ListCase{"orders.list.open", OrderQuery::FilterOpen,
                                           " AND OrdemServico.EmAberto <> 0"},
                                  ListCase{"orders.list.closed", OrderQuery::FilterClosed,
                                           " AND OrdemServico.EmAberto = 0"},
                                  ListCase{"orders.list.all", OrderQuery::FilterAll, ""}}) {
            // The fragment goes between the fixed join condition in head and the trailing ORDER
            // BY. That order keeps the SQL valid.
            auto st =
                std::make_shared<RawStatement>(raw, head + QLatin1String(c.condition) + order);
            const int filter = c.filter;
            add(
                c.name,
                [&db, filter] {
                    benchmark::DoNotOptimize(
                        OrderQuery::listRows(db, OrderQuery::allQuery(filter)));
                },
                [st] { st->run(); });
        }
        addListFill(
            "orders.list.all.fill",
            [&db] { return OrderQuery::listRows(db, OrderQuery::allQuery(OrderQuery::FilterAll)); },
            4);

        // Here the search condition comes first and the join condition after it, so select +
        // condition + join reads as "WHERE cond AND (join)".
        const QString join = QStringLiteral(
            " AND (Veiculos.Codigo = OrdemServico.CodVeiculo AND Clientes.Codigo = "
            "OrdemServico.CodCliente)");
        const QString select = QStringLiteral(
            "SELECT OrdemServico.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Placas, "
            "Clientes.Nome FROM OrdemServico, Veiculos, Clientes WHERE ");
        struct SearchCase {
            const char* name;
            int position;
            QString text;
            QString condition;
            QVariantList values;
        };
        // Each case gives the program the text as typed and the baseline the bound values it
        // should come to. For example, the date "10/03/2020" becomes the whole day, from
        // 2020-03-10 00:00:00 to 23:59:59, and the code "1234" is bound as the integer 1234.
        const SearchCase searches[] = {
            {"orders.search.client",
             OrderQuery::SearchClient,
             QStringLiteral("JOAO SILVA"),
             QStringLiteral("Clientes.Nome LIKE ?"),
             {QStringLiteral("%JOAO SILVA%")}},
            {"orders.search.model",
             OrderQuery::SearchMakeModel,
             QStringLiteral("CORSA"),
             QStringLiteral("Veiculos.MarcaModelo LIKE ?"),
             {QStringLiteral("%CORSA%")}},
            {"orders.search.plate",
             OrderQuery::SearchPlates,
             QStringLiteral("AB"),
             QStringLiteral("Veiculos.Placas LIKE ?"),
             {QStringLiteral("%AB%")}},
            {"orders.search.date_in",
             OrderQuery::SearchDateIn,
             QStringLiteral("10/03/2020"),
             QStringLiteral("OrdemServico.DataIn BETWEEN ? AND ?"),
             {QStringLiteral("2020-03-10 00:00:00"), QStringLiteral("2020-03-10 23:59:59")}},
            {"orders.search.code",
             OrderQuery::SearchCode,
             QStringLiteral("1234"),
             QStringLiteral("OrdemServico.Codigo = ?"),
             {1234}},
        };
        for (const SearchCase& c : searches) {
            auto st = std::make_shared<RawStatement>(raw, select + c.condition + join);
            const int position = c.position;
            const QString text = c.text;
            const QVariantList values = c.values;
            add(
                c.name,
                [&db, position, text] {
                    benchmark::DoNotOptimize(
                        OrderQuery::listRows(db, *OrderQuery::searchQuery(position, text)));
                },
                [st, values] { st->run(values); });
        }

        // One order: its header with client and vehicle, then its items.
        auto header = std::make_shared<RawStatement>(
            raw, QStringLiteral(
                     "SELECT OrdemServico.Codigo, Veiculos.MarcaModelo, Veiculos.Placas, "
                     "Veiculos.Ano, Clientes.Nome, OrdemServico.DataIn, OrdemServico.DataOut, "
                     "OrdemServico.Valor, OrdemServico.KM, OrdemServico.EmAberto, "
                     "OrdemServico.Pago, OrdemServico.Observacao, OrdemServico.CodCliente, "
                     "OrdemServico.DataPagto, OrdemServico.FormaPagto, OrdemServico.Descricao, "
                     "OrdemServico.Mecanico, Veiculos.Chassi FROM OrdemServico, Veiculos, "
                     "Clientes WHERE Veiculos.Codigo = OrdemServico.CodVeiculo AND "
                     "Clientes.Codigo = OrdemServico.CodCliente AND OrdemServico.Codigo = ?"));
        auto items = std::make_shared<RawStatement>(
            raw, QStringLiteral("SELECT OSPecas.Codigo, OSPecas.CodPeca, OSPecas.Quantidade, "
                                "OSPecas.Descricao, OSPecas.ValorUnit, OSPecas.PSA, Pecas.UM "
                                "FROM OSPecas LEFT JOIN Pecas ON Pecas.Codigo = OSPecas.CodPeca "
                                "WHERE OSPecas.CodOS = ? ORDER BY OSPecas.Codigo"));
        // max() on an empty table gives NULL, which toLongLong turns into 0. Holding the count at
        // least 1 keeps pick's modulo from dividing by zero.
        const long long orders = std::max(
            1LL, db.scalar(QStringLiteral("SELECT max(Codigo) FROM OrdemServico")).toLongLong());
        // The same sequence of orders on both sides.
        auto pick = [orders](long long& n) { return 1 + (n++ * 7919) % orders; };
        // One counter per side, so the program and the baseline walk the same codes in the same
        // order, however many iterations each one runs.
        auto np = std::make_shared<long long>(0), nb = std::make_shared<long long>(0);
        add(
            "orders.details",
            [&db, pick, np] {
                const qint64 code = pick(*np);
                benchmark::DoNotOptimize(OrderQuery::loadDetail(db, code));
                benchmark::DoNotOptimize(OrderQuery::items(db, code));
            },
            [header, items, pick, nb] {
                const long long code = pick(*nb);
                header->run({code});
                items->run({code});
            });

        auto alter = std::make_shared<RawStatement>(
            raw,
            QStringLiteral(
                "SELECT Veiculos.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Placas, "
                "Veiculos.Combustivel, Veiculos.Cor, OrdemServico.KM, OrdemServico.Observacao, "
                "Clientes.Codigo, Clientes.Nome, Clientes.Fone1, Clientes.Celular, "
                "OrdemServico.Valor, OrdemServico.DataPagto, OrdemServico.FormaPagto, "
                "OrdemServico.Pago, OrdemServico.EmAberto, OrdemServico.Descricao, "
                "OrdemServico.Mecanico FROM Veiculos, OrdemServico, Clientes WHERE "
                "Veiculos.Codigo = OrdemServico.CodVeiculo AND Clientes.Codigo = "
                "OrdemServico.CodCliente AND OrdemServico.Codigo = ?"));
        // Fresh counters for this operation, so its sequence starts at code 1 again, independent
        // of orders.details.
        auto ap = std::make_shared<long long>(0), ab = std::make_shared<long long>(0);
        add(
            "orders.open_for_alteration",
            [&db, pick, ap] {
                const qint64 code = pick(*ap);
                benchmark::DoNotOptimize(OrderEdit::load(db, code));
                benchmark::DoNotOptimize(OrderQuery::items(db, code));
            },
            [alter, items, pick, ab] {
                const long long code = pick(*ab);
                alter->run({code});
                items->run({code});
            });

        // Saving a new order of 20 items: the header and twenty item rows in
        // one transaction, against the same rows written bare.
        auto insOS = std::make_shared<RawStatement>(
            raw,
            QStringLiteral("INSERT INTO OrdemServico (CodCliente, CodVeiculo, DataIn, DataOut, "
                           "KM, Observacao, Valor, EmAberto, Pago, DataPagto, FormaPagto, "
                           "Descricao, Mecanico) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        auto insItem = std::make_shared<RawStatement>(
            raw, QStringLiteral("INSERT INTO OSPecas (CodOS, CodPeca, Quantidade, Descricao, "
                                "ValorUnit, PSA) VALUES (?,?,?,?,?,?)"));
        // The header's total matches its items: 20 items at 61.73 each make 1234.6. The baseline
        // binds EmAberto 1, Pago 0 and no DataOut, DataPagto or FormaPagto.
        OrderSave::Header h;
        h.codCliente = 1;
        h.codVeiculo = 1;
        h.dataIn = QDateTime(QDate(2025, 1, 2), QTime(10, 30));
        h.km = QStringLiteral("85000");
        h.valor = 1234.6;
        h.descricao = QStringLiteral("REVISÃO GERAL");
        h.mecanico = QStringLiteral("TIÃO");
        std::vector<OrderSave::Item> lines;
        // Item i gets part code i + 1 and quantity 1, so the twenty lines name parts 1 to 20.
        for (int i = 0; i < 20; ++i)
            lines.push_back(
                {i + 1, 1.0, QStringLiteral("FILTRO DE ÓLEO"), 61.73, QStringLiteral("P")});
        add(
            "orders.save_20_items",
            [&db, h, lines] { benchmark::DoNotOptimize(OrderSave::saveNewOrder(db, h, lines)); },
            [raw, insOS, insItem] {
                rawExec(raw, "BEGIN");
                // The new order's code returned by the insert is bound as CodOS of every item row.
                const long long code = insOS->insert(
                    {1, 1, QStringLiteral("2025-01-02 10:30:00"), QVariant(),
                     QStringLiteral("85000"), QVariant(), 1234.6, 1, 0, QVariant(), QVariant(),
                     QStringLiteral("REVISÃO GERAL"), QStringLiteral("TIÃO")});
                for (int i = 0; i < 20; ++i)
                    insItem->insert({code, i + 1, 1.0, QStringLiteral("FILTRO DE ÓLEO"), 61.73,
                                     QStringLiteral("P")});
                rawExec(raw, "COMMIT");
            });
    }
}

// ---- results -----------------------------------------------------------------------

class TableReporter : public benchmark::BenchmarkReporter {
  public:
    // Prints nothing for the context; the table printed after the run replaces Google Benchmark's
    // own header.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // With repetitions, Google Benchmark also reports aggregate rows (mean, median and the
            // like). Only the individual iteration runs are kept.
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            if (r.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", name.c_str(), r.error_message.c_str());
                continue;
            }
            // Per-iteration wall time in the benchmark's own unit. Every benchmark is registered
            // with kMillisecond and UseRealTime, which makes this wall-clock milliseconds.
            const double ms = r.GetAdjustedRealTime();  // the unit is milliseconds
            auto it = ms_.find(name);
            // The lowest time over repetitions wins. For example, runs of 4.2, 3.9 and 4.0 ms keep
            // 3.9.
            if (it == ms_.end() || ms < it->second) ms_[name] = ms;  // best of repetitions
        }
    }
    const std::map<std::string, double>& results() const { return ms_; }

  private:
    std::map<std::string, double> ms_;
};

// Rows follow operations() in the order they were added, not the map's alphabetical order. Each
// operation is looked up by its "/program" and "/baseline" names.
void printTable(const std::map<std::string, double>& ms) {
    std::printf("%-30s %12s %12s %8s\n", "name", "program_ms", "baseline_ms", "ratio");
    for (const Operation& op : operations()) {
        const auto p = ms.find(op.name + "/program");
        const auto b = ms.find(op.name + "/baseline");
        char program[32] = "n/a", baseline[32] = "n/a", ratio[32] = "n/a";
        if (p != ms.end()) std::snprintf(program, sizeof program, "%.4f", p->second);
        if (b != ms.end()) std::snprintf(baseline, sizeof baseline, "%.4f", b->second);
        // A ratio needs both sides and a baseline above zero; otherwise it stays "n/a". With 6.0
        // ms against 2.0 ms it prints 3.00.
        if (p != ms.end() && b != ms.end() && b->second > 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", p->second / b->second);
        // An operation with neither side in the results was excluded by --benchmark_filter and
        // gets no row. One with a single side still prints, with "n/a" for the other.
        if (p == ms.end() && b == ms.end()) continue;  // filtered out
        std::printf("%-30s %12s %12s %8s\n", op.name.c_str(), program, baseline, ratio);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // ru_maxrss is read as kilobytes, its unit on Linux, so dividing by 1024 gives MiB for the
    // whole process so far.
    std::printf("peak resident memory: %.1f MiB\n", double(ru.ru_maxrss) / 1024.0);
}

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: velutra_bench [--scale=<factor>] [--seed=<n>] [--data-dir=<dir>]\n"
                 "                     [--generate-only] [--benchmark_...=<value>...]\n"
                 "\n"
                 "Times the program's operations on a generated workshop against bare SQLite.\n"
                 "  --scale=<factor>   size of the workshop, 1 = ten busy years (default 1)\n"
                 "  --seed=<n>         generator seed (default 1)\n"
                 "  --data-dir=<dir>   where the generated file is kept\n"
                 "                     (default %s)\n"
                 "  --generate-only    make the file when it is missing, then stop\n"
                 "  --help             this text\n"
                 "Google Benchmark's own flags (--benchmark_filter=<regex>,\n"
                 "--benchmark_min_time=<s>, --benchmark_repetitions=<n>, ...) pass through.\n",
                 VELUTRA_BENCH_DATA_DIR);
}

void printHelp() {
    usage(stdout);
    std::printf("\nGoogle Benchmark's flags:\n");
    benchmark::PrintDefaultHelp();
}

// A whole positive number, or nothing.
bool parseSeed(const char* text, unsigned long long& seed) {
    // The first character must be a digit. strtoull would otherwise accept an empty string,
    // leading blanks or a sign, and "-1" would wrap to a huge value. errno catches overflow
    // (ERANGE), and the end check rejects trailing text such as "12x".
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    seed = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

// The checks reject, in turn: text with no number at all ("abc"), trailing text ("2x"), inf and
// nan (also "1e400", which overflows to infinity), and zero or negative scales. "0.5" passes.
bool parseScale(const char* text, double& scale) {
    char* end = nullptr;
    scale = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(scale) && scale > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a platform chosen by the caller, Qt runs offscreen, so the windows can be built and
    // painted with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::GeneratorOptions options;
    QString dataDir = QString::fromLocal8Bit(VELUTRA_BENCH_DATA_DIR);
    bool generateOnly = false;
    // Every option is checked before anything is generated: a mistyped one
    // must not leave a workshop of the default size in some folder.
    std::vector<char*> rest{argv[0]};
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        // Yields the text after the prefix when the argument starts with it, and null otherwise.
        // For example, "--seed=7" against "--seed=" gives "7", and "--seed=" alone gives an empty
        // string, which parseSeed rejects.
        auto value = [&](const char* prefix) -> const char* {
            const size_t n = std::strlen(prefix);
            return arg.compare(0, n, prefix) == 0 ? argv[a] + n : nullptr;
        };
        if (const char* v = value("--scale=")) {
            if (!parseScale(v, options.scale)) {
                std::fprintf(stderr, "velutra_bench: the scale must be a positive number: %s\n",
                             argv[a]);
                return 2;
            }
        } else if (const char* v2 = value("--seed=")) {
            if (!parseSeed(v2, options.seed)) {
                std::fprintf(stderr, "velutra_bench: the seed must be a whole number: %s\n",
                             argv[a]);
                return 2;
            }
        } else if (const char* v3 = value("--data-dir=")) {
            // An empty folder would make the kept file's path relative to wherever the program was
            // started, so it is refused.
            if (*v3 == '\0') {
                std::fprintf(stderr, "velutra_bench: --data-dir= needs a folder\n");
                return 2;
            }
            dataDir = QString::fromLocal8Bit(v3);
        } else if (arg == "--generate-only") {
            generateOnly = true;
        } else if (arg == "-h" || arg == "--help") {
            printHelp();
            return 0;
        } else {
            rest.push_back(argv[a]);
        }
    }
    // Google Benchmark takes its own flags out; whatever is left is unknown.
    int bargc = int(rest.size());
    // Initialize removes the flags it recognises from rest and lowers bargc. Anything past argv[0]
    // afterwards is an option nobody understood.
    benchmark::Initialize(&bargc, rest.data(), printHelp);
    if (bargc > 1) {
        for (int a = 1; a < bargc; ++a)
            std::fprintf(stderr, "velutra_bench: unknown option: %s\n", rest[size_t(a)]);
        usage(stderr);
        return 2;
    }
    // Qt is given only the program name, so it parses none of the benchmark flags. qtArgc must
    // outlive app, since QApplication keeps a reference to it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    // The kept file: made once per seed and scale.
    QDir().mkpath(dataDir);
    const QString kept = QDir(dataDir).absoluteFilePath(Bench::workshopFileName(options));
    // An existing kept file is reused as is; only a missing one is generated.
    if (!QFile::exists(kept)) {
        // Generation writes to a ".partial" name and is renamed only on success. A failed or
        // interrupted generation therefore never leaves a file under the kept name for the next
        // run to take as complete. A leftover partial is removed first.
        const QString partial = kept + QStringLiteral(".partial");
        QFile::remove(partial);
        std::fprintf(stderr, "generating %s (scale %g, seed %llu)...\n", qPrintable(kept),
                     options.scale, options.seed);
        const Bench::GeneratorResult g = Bench::generateWorkshop(partial, options);
        if (!g.ok) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(g.error));
            QFile::remove(partial);
            return 1;
        }
        // The per-table row counts and the timings go to stderr, keeping stdout for the results
        // table.
        for (const auto& [table, count] : g.rows)
            std::fprintf(stderr, "  %-14s %9lld\n", table.c_str(), count);
        std::fprintf(stderr, "generated in %.1f s; payments linked at the first start in %.2f s\n",
                     g.seconds, g.linkSeconds);
        if (!QFile::rename(partial, kept)) {
            std::fprintf(stderr, "cannot keep %s\n", qPrintable(kept));
            return 1;
        }
    }
    // With --generate-only the run ends here, once the kept file exists, whether it was just made
    // or already there.
    if (generateOnly) return 0;

    // A temporary program folder holding a copy of the file.
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    // The copy is placed at dados/dados.db inside the folder, and the program's configuration and
    // data paths point into that folder. Whatever the program writes stays in the folder and
    // leaves the kept file alone.
    QDir(folder.path()).mkpath(QStringLiteral("dados"));
    Env& e = env();
    e.workFile = folder.filePath(QStringLiteral("dados/dados.db"));
    if (!QFile::copy(kept, e.workFile)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(kept));
        return 1;
    }
    // The copy is made readable and writable by its owner, whatever permissions it came with, so
    // the timed writes can change it.
    QFile(e.workFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ArquivoConfig = folder.filePath(QStringLiteral("config.ini"));
    ArquivoDados = e.workFile;
    if (BancoDados().open(e.workFile) != Database::OpenResult::Ok) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(e.workFile),
                     qPrintable(BancoDados().lastError()));
        return 1;
    }
    // The schema creation and upgrades run once on the shared connection before any timing, so
    // later operations find the file in the state a started program would.
    CriarDB(BancoDados());  // as the main window does at every start
    e.db = &BancoDados();
    e.raw = rawHandle(BancoDados());
    // The codes of parts whose stock is controlled are kept in env(). If there are none, part 1 is
    // used, so the list is never empty.
    for (const QVariantList& r :
         e.db->rows(QStringLiteral("SELECT Codigo FROM Pecas WHERE ControlaEstoque <> 0")))
        e.stockParts.push_back(r.at(0).toLongLong());
    if (e.stockParts.empty()) e.stockParts.push_back(1);

    // The operations here come first in the table, then those of each group, in the order groups()
    // yields them; each group's function adds its own.
    registerOperations();
    for (const auto& [name, group] : Bench::groups()) group();
    for (const Operation& op : operations()) {
        // The program side is registered only when the operation has one, while a baseline is
        // always registered.
        if (op.program) {
            auto f = op.program;
            auto after = op.after;
            benchmark::RegisterBenchmark((op.name + "/program").c_str(),
                                         [f, after](benchmark::State& s) {
                                             for (auto _ : s) {
                                                 f();
                                                 // The after step closes or tidies what a run left
                                                 // behind. It runs with the clock paused, so it
                                                 // counts in neither side's time; without one, the
                                                 // loop goes straight on.
                                                 if (!after) continue;
                                                 s.PauseTiming();
                                                 after();
                                                 s.ResumeTiming();
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        auto b = op.baseline;
        // The baseline loop has no pause: a baseline is timed whole, transaction statements
        // included.
        benchmark::RegisterBenchmark((op.name + "/baseline").c_str(),
                                     [b](benchmark::State& s) {
                                         for (auto _ : s) b();
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    TableReporter reporter;
    // Every benchmark, or those left by --benchmark_filter, runs here, and the custom reporter
    // collects the times instead of Google Benchmark's console output.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(reporter.results());
    std::fflush(stdout);
    // Statements and widgets go before the connection and the application.
    benchmark::ClearRegisteredBenchmarks();
    operations().clear();
    return 0;
}
