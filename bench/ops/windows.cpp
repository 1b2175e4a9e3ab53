// The windows as the person at the screen waits for them, on the ten-year
// workshop: each window opened (built and loaded), its largest list filled
// (ten years, or every row of a register), shown, and the events run until the
// list is laid out and painted; the window is closed again outside the timing.
// The previews time the click on "Visualizar" of a filled window until the
// preview shows its first page. Each baseline is the bare query of the same
// rows, so the ratio says how much the window adds to reading them.
//
// window.all_open opens every window of the list at once (the cash book's
// preview too) and closes them only when it has finished. It is there only
// when VELUTRA_BENCH_ALL_WINDOWS is set, and is run alone, for the resident
// memory of a program with every window of the ten-year workshop open:
//
//   VELUTRA_BENCH_ALL_WINDOWS=1 ./scripts/bench.sh --benchmark_filter=window.all_open
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTabWidget>

#include "BenchSupport.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "shell/Operators.h"
#include "shell/frmMDI.h"
#include "shell/frmRelaPreVisualiza.h"

namespace {

using namespace Bench;

const QDate kFirst(2015, 1, 1);
const QDate kLast(2024, 12, 31);

// Posted events (layout requests, the show's expose and the paint) run until
// none is left.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

template <class T>
T* child(Form* f, const char* name) {
    return f ? f->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

void setPeriod(Form* f, const QDate& first, const QDate& last) {
    if (auto* d = child<QDateEdit>(f, "txtDataInicio")) d->setDate(first);
    if (auto* d = child<QDateEdit>(f, "txtDataFim")) d->setDate(last);
}

void click(Form* f, const char* button) {
    if (auto* b = child<QAbstractButton>(f, button)) b->click();
}

void choose(Form* f, const char* combo, int index) {
    if (auto* c = child<QComboBox>(f, combo)) c->setCurrentIndex(index);
}

void closeWindow(const QString& name) {
    if (Form* f = Forms::find(name)) f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

// One window: how it is opened and filled (returns the window) and the windows
// it leaves open (closed after each run, outside the timing).
struct WindowCase {
    std::string name;
    std::function<Form*()> open;
    QStringList leavesOpen;
    std::shared_ptr<RawStatement> bare;
    QVariantList values;
};

// A window that asks something while it is timed would wait for an answer:
// every box is answered with its first button and said on stderr.
class NoBoxes : public Dialogs {
  public:
    MsgResult message(const QString& text, MsgButtons, MsgIcon, const QString&) override {
        std::fprintf(stderr, "window benchmark: a box said: %s\n", qPrintable(text));
        return MsgResult::OK;
    }
    QString input(const QString&, const QString&, const QString& d) override { return d; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
};

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

}  // namespace

VELUTRA_BENCH_GROUP(windows) {
    Database& db = *env().db;
    sqlite3* raw = env().raw;
    static NoBoxes noBoxes;
    setDialogs(&noBoxes);
    // The windows open inside a main window's area, as in the program (a
    // top-level window of its own would pay for a backing store of its own
    // at every opening).
    static QMainWindow* frame = nullptr;
    static QMdiArea* area = nullptr;
    if (!frame) {
        frame = new QMainWindow;
        area = new QMdiArea(frame);
        frame->setCentralWidget(area);
        frame->resize(1366, 740);
        frame->show();
        settle();
    }
    Forms::setMdiArea(area);
    // The windows, the main window and the boxes' stand-in go when the
    // operations are dropped, before the connection and the application.
    struct Teardown {
        ~Teardown() {
            Forms::discardAll();
            Forms::setMdiArea(nullptr);
            delete frame;
            frame = nullptr;
            area = nullptr;
            setDialogs(nullptr);
        }
    };
    auto teardown = std::make_shared<Teardown>();
    CodOperador = 1;  // the administrator, as logged in
    auto bare = [raw](const char* sql) {
        return std::make_shared<RawStatement>(raw, QString::fromUtf8(sql));
    };
    const QVariantList tenYears = {day(kFirst), day(kLast.addDays(1))};
    const qint64 busiestPart =
        db.scalar(QStringLiteral("SELECT CodPeca FROM Estoque GROUP BY CodPeca ORDER BY COUNT(*) "
                                 "DESC, CodPeca LIMIT 1"))
            .toLongLong();
    const qint64 busiestClient =
        db.scalar(QStringLiteral("SELECT CodCliente FROM ContaFiado GROUP BY CodCliente ORDER BY "
                                 "COUNT(*) DESC, CodCliente LIMIT 1"))
            .toLongLong();

    const auto openForm = [](const char* name, qint16 mode) {
        ModoAbertura = mode;
        return Forms::get(QString::fromLatin1(name));
    };
    // Every row: the third choice of cboOS ("Todas", "Todos"), then Todos.
    const auto openWithAll = [openForm](const char* name) {
        Form* f = openForm(name, ModoNormal);
        choose(f, "cboOS", 2);
        click(f, "btnTodos");
        return f;
    };
    const auto openWithPeriod = [openForm](const char* name, qint16 mode) {
        Form* f = openForm(name, mode);
        setPeriod(f, kFirst, kLast);
        click(f, "btnPreenche");
        return f;
    };

    std::vector<WindowCase> cases;
    cases.push_back({"window.cash_book_10y",
                     [openWithPeriod] { return openWithPeriod("frmMoviCaixa", ModoNormal); },
                     {},
                     bare("SELECT Codigo, Data, Descricao, Entrada, Saida, Saldo, CodOs FROM Caixa "
                          "WHERE Data >= ? AND Data < ? ORDER BY Data, Codigo"),
                     tenYears});
    cases.push_back({"window.receivables_10y",
                     [openForm] {
                         Form* f = openForm("frmMoviContasPR", ModoNormal);
                         setPeriod(f, kFirst, kLast);
                         // "Contas à Receber", the tab the window opens on.
                         if (auto* tab = child<QTabWidget>(f, "tabContas")) tab->setCurrentIndex(0);
                         click(f, "btnPreenche");
                         return f;
                     },
                     {},
                     bare("SELECT Codigo, Data, Descricao, Valor, Vencimento, Pago, DataPagto FROM "
                          "ContasReceber WHERE Vencimento >= ? AND Vencimento < ? ORDER BY "
                          "Vencimento, Codigo"),
                     tenYears});
    cases.push_back({"window.cheques_10y",
                     [openWithPeriod] { return openWithPeriod("frmMoviCheques", ModoNormal); },
                     {},
                     bare("SELECT Codigo, CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, "
                          "Pago, Observacoes FROM Cheques WHERE Vencimento >= ? AND Vencimento < ? "
                          "ORDER BY Data, Codigo"),
                     tenYears});
    cases.push_back({"window.credit_sales_all",
                     [openWithAll] { return openWithAll("frmMoviFiados"); },
                     {},
                     bare("SELECT Fiados.Codigo, Fiados.CodOs, Clientes.Nome, Fiados.Data, "
                          "Fiados.Valor, Fiados.Vencimento, Fiados.Pago FROM Fiados JOIN Clientes "
                          "ON Clientes.Codigo = Fiados.CodCliente ORDER BY Fiados.Vencimento, "
                          "Fiados.Codigo"),
                     {}});
    cases.push_back({"window.client_account_10y",
                     [openForm, busiestClient] {
                         CodRegistro = static_cast<qint32>(busiestClient);
                         return openForm("frmMoviFiadosConta", ModoNormal);
                     },
                     {},
                     bare("SELECT Codigo, Data, Descricao, Entrada, Saida, Saldo FROM ContaFiado "
                          "WHERE CodCliente = ? ORDER BY Data, Codigo"),
                     {busiestClient}});
    cases.push_back({"window.stock_movements_10y",
                     [openForm, busiestPart] {
                         // The part's own movements (its window opened from the
                         // part); each date typed lists the period again.
                         CodRegistro = static_cast<qint32>(busiestPart);
                         Form* f = openForm("frmMoviEstoque", ModoEstoquePeca);
                         setPeriod(f, kFirst, kLast);
                         return f;
                     },
                     {},
                     bare("SELECT Codigo, Data, Descricao, Entrada, Saida, Estoque FROM Estoque "
                          "WHERE CodPeca = ? AND Data >= ? AND Data < ? ORDER BY Codigo"),
                     {busiestPart, day(kFirst), day(kLast.addDays(1))}});
    cases.push_back({"window.order_query_all",
                     [openWithAll] { return openWithAll("frmOSConsulta"); },
                     {},
                     bare("SELECT OrdemServico.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, "
                          "Veiculos.Placas, Clientes.Nome FROM OrdemServico JOIN Veiculos ON "
                          "Veiculos.Codigo = OrdemServico.CodVeiculo JOIN Clientes ON "
                          "Clientes.Codigo = OrdemServico.CodCliente ORDER BY OrdemServico.Codigo"),
                     {}});
    const auto registerCase = [openForm](const char* form) {
        return [openForm, form] {
            Form* f = openForm(form, ModoNormal);
            click(f, "btnTodos");
            return f;
        };
    };
    cases.push_back({"window.clients_all", registerCase("frmCadaCliente"),
                     {},
                     bare("SELECT Codigo, Nome, Endereco, Numero, Bairro, Cidade, Fone1, Fone2, "
                          "Celular, CPF, Email FROM Clientes ORDER BY Nome, Codigo"),
                     {}});
    cases.push_back({"window.vehicles_all", registerCase("frmCadaVeiculos"),
                     {},
                     bare("SELECT Veiculos.Codigo, Clientes.Nome, Veiculos.MarcaModelo, "
                          "Veiculos.Ano, Veiculos.Cor, Veiculos.Placas, Veiculos.Combustivel, "
                          "Veiculos.Observacoes FROM Veiculos INNER JOIN Clientes ON "
                          "Clientes.Codigo = Veiculos.CodCliente ORDER BY Veiculos.MarcaModelo, "
                          "Clientes.Nome, Veiculos.Codigo"),
                     {}});
    cases.push_back({"window.parts_all", registerCase("frmCadaPecas"),
                     {},
                     bare("SELECT Codigo, Nome, MarcaModelo, PS, UM, ValorCusto, ValorVenda, "
                          "EstoqueMinimo, ControlaEstoque FROM Pecas ORDER BY PS, Nome, "
                          "MarcaModelo, Codigo"),
                     {}});
    cases.push_back({"window.suppliers_all", registerCase("frmCadaFornecedor"),
                     {},
                     bare("SELECT Codigo, Nome, Contato, Fone1, Fone2, Celular FROM Fornecedores "
                          "ORDER BY Nome, Codigo"),
                     {}});
    // The report window's largest report: every order of the ten years.
    const auto ordersReport = [openForm](const QDate& first, const QDate& last) {
        return [openForm, first, last] {
            Form* dialog = openForm("frmRelaSelecaoOS", ModoRelaOS);
            setPeriod(dialog, first, last);
            choose(dialog, "cboPago", 2);  // "Todos"
            return openForm("frmRelatorio", ModoRelaOS);
        };
    };
    const char* ordersSql =
        "SELECT o.Codigo, c.Nome, v.MarcaModelo, o.DataIn, o.DataOut, o.KM, o.Valor, o.EmAberto, "
        "o.Pago, o.DataPagto, o.FormaPagto, o.Observacao, v.Placas FROM OrdemServico o JOIN "
        "Clientes c ON c.Codigo = o.CodCliente JOIN Veiculos v ON v.Codigo = o.CodVeiculo WHERE "
        "o.DataIn >= ? AND o.DataIn < ? ORDER BY o.Codigo";
    cases.push_back({"window.report_orders_10y", ordersReport(kFirst, kLast),
                     {QStringLiteral("frmRelaSelecaoOS")}, bare(ordersSql), tenYears});
    // "Peças/Serviços Vendidos" of the ten years, "Todos": the dialog's
    // "Preenche" fills the report window, shows it and closes the dialog.
    cases.push_back({"window.report_parts_sold_10y",
                     [openForm] {
                         Form* dialog = openForm("frmRelaSelecaoPecas", ModoNormal);
                         setPeriod(dialog, kFirst, kLast);
                         choose(dialog, "cboTipo", 0);  // "Todos"
                         click(dialog, "btnPreenche");
                         return Forms::find(QStringLiteral("frmRelatorio"));
                     },
                     {},
                     bare("SELECT i.CodPeca, i.Descricao, i.ValorUnit, SUM(i.Quantidade) AS q, "
                          "SUM(CAST(ROUND(i.ValorUnit * i.Quantidade * 100) AS INTEGER)), p.UM, "
                          "MIN(i.Codigo) FROM OSPecas i JOIN OrdemServico o ON o.Codigo = i.CodOS "
                          "LEFT JOIN Pecas p ON p.Codigo = i.CodPeca WHERE o.DataIn >= ? AND "
                          "o.DataIn < ? AND i.PSA IN ('P', 'S') AND i.CodPeca IS NOT NULL GROUP BY "
                          "i.CodPeca ORDER BY q DESC, i.CodPeca"),
                     tenYears});
    cases.push_back({"window.report_client_visits",
                     [openForm] { return openForm("frmRelatorio", ModoRelaVisitasClientes); },
                     {},
                     bare("SELECT c.Codigo, c.Nome, v.n, v.ultima FROM Clientes c JOIN (SELECT "
                          "CodCliente, COUNT(*) AS n, MAX(DataIn) AS ultima FROM OrdemServico "
                          "WHERE CodCliente IS NOT NULL GROUP BY CodCliente) v ON v.CodCliente = "
                          "c.Codigo ORDER BY c.Nome, c.Codigo"),
                     {}});

    for (const WindowCase& c : cases) {
        auto opened = std::make_shared<QStringList>(c.leavesOpen);
        auto program = [open = c.open, opened] {
            Form* f = open();
            if (!f) return;
            if (!opened->contains(f->formName())) opened->append(f->formName());
            Forms::show(f);
            settle();
        };
        auto baseline = [b = c.bare, values = c.values, teardown] { b->run(values); };
        add(c.name, program, baseline, [opened] {
            for (const QString& name : *opened) closeWindow(name);
        });
    }

    // ---- a back-dated alteration in the ten-year cash book ----
    // The first row of the ten years altered through the window (its amount
    // changed, saved with the re-chaining of the book, the list filled again),
    // against the bare update and the bare re-chaining in one transaction.
    {
        auto flip = std::make_shared<int>(0);
        auto update = bare("UPDATE Caixa SET Entrada = ?, Saida = ? WHERE Codigo = ?");
        auto first = std::make_shared<qint64>(
            db.scalar(QStringLiteral("SELECT Codigo FROM Caixa ORDER BY Data, Codigo LIMIT 1"))
                .toLongLong());
        add(
            "window.cash_book_alter_backdated",
            [openWithPeriod, flip] {
                Form* f = Forms::find(QStringLiteral("frmMoviCaixa"));
                if (!f) {
                    f = openWithPeriod("frmMoviCaixa", ModoNormal);
                    Forms::show(f);
                    settle();
                }
                auto* list = child<ListView>(f, "Lista");
                if (!list || list->count() == 0) return;
                list->setSelectedIndex(1);
                click(f, "btnAlterar");
                if (auto* value = child<QLineEdit>(f, "txtValor"))
                    value->setText(++*flip % 2 ? QStringLiteral("123,45")
                                               : QStringLiteral("54,32"));
                click(f, "btnAlterar");
                settle();
            },
            [raw, update, first, flip] {
                rawExec(raw, "BEGIN");
                update->insert({++*flip % 2 ? 123.45 : 54.32, QVariant(), *first});
                rawExec(raw,
                        "UPDATE Caixa SET Saldo = r.s / 100.0 FROM (SELECT Codigo AS c, "
                        "SUM(CASE WHEN Entrada IS NOT NULL THEN CAST(ROUND(Entrada * 100) AS "
                        "INTEGER) ELSE -CAST(ROUND(COALESCE(Saida, 0) * 100) AS INTEGER) END) "
                        "OVER (ORDER BY Data, Codigo ROWS UNBOUNDED PRECEDING) AS s FROM Caixa) "
                        "AS r WHERE Caixa.Codigo = r.c");
                rawExec(raw, "COMMIT");
            });
        // Closed by the next group of operations' own opening.
    }

    // ---- the login: the password checked and the main window loaded ----
    {
        auto main = std::make_shared<frmMDI*>(nullptr);
        add(
            "window.login_to_main",
            [&db, main] {
                benchmark::DoNotOptimize(
                    Operators::checkPassword(db, 1, QStringLiteral("1234")));
                *main = new frmMDI();
                (*main)->MDIForm_Load();
                settle();
            },
            [senha = bare("SELECT Codigo, Nome, Senha, Admin FROM Senha WHERE Codigo = 1")] {
                senha->run();
            },
            [main] {
                for (const QString& name : Forms::registeredNames()) closeWindow(name);
                delete *main;
                *main = nullptr;
                Forms::setMdiArea(area);
                settle();
            });
    }

    // ---- the first preview page ----
    const auto previewClose = [] {
        closeWindow(QStringLiteral("frmRelaPreVisualiza"));
    };
    {
        // The ten-year "LIVRO CAIXA" from the cash book's report mode, filled
        // before the timing; the time is the click on "Visualizar" until page
        // 1 is on show.
        auto setUp = std::make_shared<bool>(false);
        add(
            "window.preview_first_page_cash_book",
            [openWithPeriod, setUp] {
                Form* f = Forms::find(QStringLiteral("frmMoviCaixa"));
                if (!f || !*setUp) {
                    closeWindow(QStringLiteral("frmMoviCaixa"));
                    f = openWithPeriod("frmMoviCaixa", ModoRelaLivroCaixa);
                    Forms::show(f);
                    settle();
                    *setUp = true;
                }
                click(f, "btnPrevisualizar");
                settle();
            },
            [b = cases.front().bare, tenYears] { b->run(tenYears); },
            previewClose);
    }
    {
        const QDate first = kLast.addYears(-1).addDays(1);
        auto open = ordersReport(first, kLast);
        auto bareYear = bare(ordersSql);
        add(
            "window.preview_first_page_orders_year",
            [open] {
                Form* f = Forms::find(QStringLiteral("frmRelatorio"));
                if (!f) {
                    f = open();
                    Forms::show(f);
                    settle();
                }
                click(f, "btnPrevisualizar");
                settle();
            },
            [bareYear, first] { bareYear->run({day(first), day(kLast.addDays(1))}); },
            previewClose);
    }

    // ---- every window at once, for the resident memory ----
    if (!qEnvironmentVariableIsSet("VELUTRA_BENCH_ALL_WINDOWS")) return;
    add(
        "window.all_open",
        [cases] {
            for (const QString& name : Forms::registeredNames()) closeWindow(name);
            for (const WindowCase& c : cases) {
                // The same window as the visits.
                if (c.name == "window.report_orders_10y" ||
                    c.name == "window.report_parts_sold_10y")
                    continue;
                if (Form* f = c.open()) Forms::show(f);
                settle();
            }
            // The two previews' windows: the report mode of the cash book and
            // its ten-year listing.
            closeWindow(QStringLiteral("frmMoviCaixa"));
            ModoAbertura = ModoRelaLivroCaixa;
            Form* book = Forms::get(QStringLiteral("frmMoviCaixa"));
            setPeriod(book, kFirst, kLast);
            click(book, "btnPreenche");
            Forms::show(book);
            click(book, "btnPrevisualizar");
            settle();
        },
        [b = cases.front().bare, tenYears] { b->run(tenYears); },
        [] {
            for (const QString& name : Forms::registeredNames()) closeWindow(name);
        });
}
