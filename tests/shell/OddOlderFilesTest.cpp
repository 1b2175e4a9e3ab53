// Data files the payments cannot be written to: an earlier version's file
// whose payment tables are not as the payments need them (a Pagamentos table
// made for something else, a receivables table without DataPagto, a book that
// is a view), and a file that cannot be written at all. The start-up says why
// in the operator's words, naming the table or column and what to do; the
// windows that move a payment's money refuse before they act, with the same
// words; SQLite's own message, where one is shown, comes after them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <functional>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "finance/Accounts.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "ledgers/PaymentLinks.h"
#include "finance/frmMoviFiados.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "shell/frmSenha.h"
#include "shell/frmSplash.h"
#include "support/OperatorSteps.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

const QString kWhatToDo =
    QStringLiteral(" Restaure uma cópia de segurança do arquivo de dados ou corrija a tabela.");

// Words SQLite says in English; none may open a text the operator reads.
bool soundsLikeTheEngine(const QString& text) {
    for (const char* w : {"no such", "has no column", "readonly", "already exists", "no column"})
        if (text.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

// The tables of the version before payments had codes, as the closings and
// settlements of that version left them; `odd` changes one of them.
struct OddFile {
    const char* name;
    const char* leftOut;      // a table not made from its definition ("" for none)
    const char* column;       // a column left out of ContasReceber ("" for none)
    const char* extra;        // SQL run on the file after its tables ("; " between statements)
    const char* reason;       // the start-up's reason, before what to do
    const char* creationBox;  // a table-creation box the schema shows, or ""
    bool receivablesUnread;   // the receivables cannot even be listed
};

const OddFile kOddFiles[] = {
    {"a Pagamentos table made for something else", "", "",
     "CREATE TABLE Pagamentos (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Data TEXT, "
     "Valor REAL, Historico VARCHAR(100))",
     "A tabela Pagamentos do arquivo de dados não tem a coluna CodOs.", "", false},
    {"receivables without DataPagto", "", ",DataPagto.Date", "",
     "A tabela ContasReceber do arquivo de dados não tem a coluna DataPagto.", "", true},
    {"a bank book that is a view", "Banco2", "", "CREATE VIEW Banco2 AS SELECT * FROM Caixa",
     "Banco2, no arquivo de dados, é uma consulta (view) e não uma tabela.",
     "Erro na Criação da Tabela Banco2\r\n", false},
    {"a cash book that is a view", "Caixa", "",
     "CREATE TABLE LivroAntigo (Codigo INTEGER PRIMARY KEY, Data TEXT, Descricao TEXT, "
     "Entrada REAL, Saida REAL, Saldo REAL); CREATE VIEW Caixa AS SELECT * FROM LivroAntigo",
     "Caixa, no arquivo de dados, é uma consulta (view) e não uma tabela.",
     "Erro na Criação da Tabela Caixa\r\n", false},
    // Rebuilt by another program: Codigo a plain column, and a second
    // receivable of code 2 that a settlement of the first would mark paid too.
    {"a receivables table rebuilt without its key", "ContasReceber", "",
     "CREATE TABLE ContasReceber (Codigo INTEGER, Data DATETIME, Descricao VARCHAR(100), "
     "Valor REAL, Vencimento DATETIME, Pago INTEGER, DataPagto DATETIME, CodOs INTEGER); "
     "INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
     "(2, date('now'), 'CARNÊ Nº 0012-02', 80, date('now', '+1 month'), 0)",
     "A coluna Codigo da tabela ContasReceber não é uma chave: dois registros podem ter o "
     "mesmo código.",
     "", false},
};

void makeEarlierFile(const QString& path, const OddFile& odd) {
    Database earlier(QStringLiteral("testOddEarlierFile"));
    ASSERT_TRUE(earlier.create(path));
    for (const char* t : {"Senha", "Clientes", "OrdemServico", "Caixa", "Banco1", "Banco2",
                          "ContasReceber", "ContasPagar", "Cheques", "Fiados", "ContaFiado"}) {
        const QString table = QString::fromLatin1(t);
        if (table == QLatin1String(odd.leftOut)) continue;
        QString definition = TableDefinition(table);
        definition.remove(QStringLiteral(",CodPagamento.Long"));
        if (table == QLatin1String("ContasReceber") && *odd.column)
            definition.remove(QString::fromLatin1(odd.column));
        ASSERT_TRUE(CreateTable(earlier, table, definition)) << t;
    }
    for (const QString& sql :
         QString::fromLatin1(odd.extra).split(QStringLiteral("; "), Qt::SkipEmptyParts))
        ASSERT_TRUE(earlier.exec(sql)) << earlier.lastError().toStdString();
    const QString today = PtBr::toDbDate(QDate::currentDate());
    const QStringList rows = {
        "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)",
        "INSERT INTO Clientes (Codigo, Nome) VALUES (5, 'ANA SILVA')",
        "INSERT INTO OrdemServico (Codigo, CodCliente, EmAberto, Pago) VALUES (12, 5, 0, 0)",
        // A cheque of the order with its receivable, a sale on the client's
        // account, a booklet instalment and two payables, one paid.
        "INSERT INTO Cheques (Codigo, CodOs, Data, Banco, Valor, Vencimento, Pago) VALUES "
        "(31, 12, :d, 'BANCO DO BRASIL', 120, :d, 0)",
        "INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
        "(1, :d, 'CHEQUE CÓD 0031/0012-00', 120, :d, 0)",
        "INSERT INTO Fiados (Codigo, CodOs, CodCliente, Data, Valor, Vencimento, Pago) VALUES "
        "(7, 12, 5, :d, 200, :d, 0)",
        "INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
        "(2, :d, 'CARNÊ Nº 0012-01', 80, :d, 0)",
        "INSERT INTO ContasPagar (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
        "(3, :d, 'LUZ', 50, :d, 0)",
        "INSERT INTO ContasPagar (Codigo, Data, Descricao, Valor, Vencimento, Pago, DataPagto) "
        "VALUES (4, :d, 'ÁGUA', 30, :d, 1, :d)",
    };
    for (QString sql : rows)
        ASSERT_TRUE(earlier.exec(sql.replace(QStringLiteral(":d"), u'\'' + today + u'\'')))
            << sql.toStdString() << ": " << earlier.lastError().toStdString();
    earlier.close();
}

// Sets or clears the file's immutable flag (which stops even root from
// writing it); false where the file system or the user cannot.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool canWrite(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite);
}

// A file can be made in the folder (and is removed again).
bool canCreateIn(const QString& folder) {
    QFile f(folder + QStringLiteral("/.probe"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.remove();
    return true;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OddOlderFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        Program::resetEndRequests();
        StartUp::setPause([] {});
        frmSenha::setModalRunner([this](frmSenha&) { ++logins_; });
    }
    void TearDown() override {
        Forms::discardAll();
        flush();
        frmSenha::setModalRunner({});
        StartUp::setPause({});
        StartUp::releaseInstanceLock();
        resetProgramValues();
        Program::resetEndRequests();
    }
    static void flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Runs the start-up window's load; returns the log's lines.
    QStringList start() {
        frmSplash splash;
        splash.Form_Load();
        return splash.logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Every row of the tables a payment's money moves, read with plain SQL.
    static QStringList money() {
        QStringList out;
        for (const char* t : {"Caixa", "Banco1", "ContasReceber", "ContasPagar", "Cheques",
                              "Fiados", "ContaFiado", "OrdemServico", "Pagamentos", "OSAnteriores"}) {
            for (const QVariantList& r :
                 BancoDados().rows(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                out << QString::fromLatin1(t) + u':' + cells.join(u'|');
            }
        }
        return out;
    }
    template <class T>
    T* open() {
        ModoAbertura = ModoNormal;
        return qobject_cast<T*>(Forms::show(Forms::nameOf<T>()));
    }

    ScriptedDialogs boxes_;
    int logins_ = 0;
};

}  // namespace

// At the start: the linking says which table or column is in the way and what
// to do, in place of SQLite's message, and is tried again at the next start;
// the table-creation box of a name a view holds keeps SQLite's description.
// Then each window that moves a payment's money refuses with the same words
// before it asks anything, and writes nothing.
TEST_F(OddOlderFilesTest, TheStartUpAndTheMoneyWindowsNameTheTableInTheWay) {
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.name);
        TempProgramFolder home;
        makeEarlierFile(home.file("dados/dados.db"), odd);
        if (HasFatalFailure()) return;
        resetProgramValues();
        Program::resetEndRequests();
        StartUp::releaseInstanceLock();
        boxes_.clear();
        boxes_.setPermissive(true);
        logins_ = 0;

        const QStringList log = start();
        const QString reason = QString::fromUtf8(odd.reason) + kWhatToDo;
        ASSERT_EQ(log.size(), 4) << log.join('|').toStdString();
        EXPECT_EQ(log.value(3), QStringLiteral("Vínculos dos pagamentos - ") + reason);
        EXPECT_EQ(logins_, 1);
        EXPECT_LT(BancoDados().scalar("PRAGMA user_version").toInt(), 2);
        if (*odd.creationBox) {
            ASSERT_EQ(boxes_.count(), 1) << boxes_.texts().join('|').toStdString();
            EXPECT_TRUE(boxes_.last().text.startsWith(QString::fromUtf8(odd.creationBox)))
                << boxes_.last().text.toStdString();
        } else {
            EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
        }

        // The main window's load makes the missing tables; the money windows
        // then open on the file as the operator finds it.
        CodOperador = 1;
        boxes_.clear();
        CriarDB(BancoDados());
        boxes_.clear();

        struct Action {
            const char* name;
            std::function<ListView*()> window;
            qint64 row;
            const char* lead;
            bool receivables = false;
        };
        frmMoviContasPR* accounts = nullptr;
        const Action actions[] = {
            {"a cheque cleared",
             [&] { return open<frmMoviCheques>()->findChild<ListView*>("Lista"); }, 31,
             "O cheque não foi gravado.\r\n"},
            {"a sale marked paid",
             [&] {
                 auto* f = open<frmMoviFiados>();
                 return f->findChild<ListView*>("Lista");
             },
             7, "A O.S. pendente não foi gravada.\r\n"},
            {"a receivable settled",
             [&] {
                 accounts = open<frmMoviContasPR>();
                 return accounts->list(Accounts::Table::Receber);
             },
             2, "A baixa não foi gravada: ", true},
            {"a payable paid",
             [&] {
                 accounts = open<frmMoviContasPR>();
                 accounts->findChild<QTabWidget*>("tabContas")->setCurrentIndex(1);
                 return accounts->list(Accounts::Table::Pagar);
             },
             3, "O pagamento não foi gravado: "},
            {"a payable reopened",
             [&] {
                 accounts = open<frmMoviContasPR>();
                 accounts->findChild<QTabWidget*>("tabContas")->setCurrentIndex(1);
                 return accounts->list(Accounts::Table::Pagar);
             },
             4, "A conta não foi reaberta: "},
        };
        for (const Action& a : actions) {
            SCOPED_TRACE(a.name);
            boxes_.clear();
            ListView* list = a.window();
            ASSERT_NE(list, nullptr);
            if (odd.receivablesUnread && a.receivables) {
                // A list the file cannot give says so and why in the same
                // words, SQLite's message last.
                EXPECT_EQ(listRowOf(list, a.row), 0);
                ASSERT_FALSE(boxes_.boxes().isEmpty());
                const QStringList lines = boxes_.last().text.split(QStringLiteral("\r\n"));
                ASSERT_EQ(lines.size(), 3) << boxes_.last().text.toStdString();
                EXPECT_EQ(lines[0], QStringLiteral("A lista não pôde ser lida."));
                EXPECT_EQ(lines[1], reason);
                EXPECT_TRUE(soundsLikeTheEngine(lines[2])) << lines[2].toStdString();
                Forms::discardAll();
                flush();
                continue;
            }
            for (const RecordedBox& b : boxes_.boxes())
                EXPECT_FALSE(soundsLikeTheEngine(b.text.section(QStringLiteral("\r\n"), 0, 1)))
                    << b.text.toStdString();
            const QStringList before = money();
            boxes_.clear();
            boxes_.setPermissive(true, PtBr::date(QDate::currentDate()));
            pressKeyOnRow(list, a.row);
            ASSERT_EQ(boxes_.count(), 1) << boxes_.texts().join('|').toStdString();
            EXPECT_EQ(boxes_.last().text, QString::fromUtf8(a.lead) + reason);
            EXPECT_EQ(Forms::find(QStringLiteral("frmMoviContasPRBaixa")), nullptr);
            EXPECT_EQ(money(), before);
            Forms::discardAll();
            flush();
        }
        StartUp::releaseInstanceLock();  // before its folder goes
        BancoDados().close();
    }
}

// A file of this version (linked before) whose receivables table another
// program rebuilt without its key, so that two receivables share code 2: the
// start-up names the table at every start, and "P" on either refuses with
// the same words before anything is asked; neither is marked paid.
TEST_F(OddOlderFilesTest, ALinkedFileRebuiltWithoutItsKeyIsNamedAtStartAndNotSettled) {
    TempProgramFolder home;
    {
        Database f(QStringLiteral("testRebuiltFile"));
        ASSERT_TRUE(f.create(home.file("dados/dados.db")));
        CreateSenhaTable(f);
        CriarDB(f);
        const QString today = PtBr::toDbDate(QDate::currentDate());
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', "
                                "'x', 1)"),
                 QStringLiteral("CREATE TABLE Copia AS SELECT * FROM ContasReceber"),
                 QStringLiteral("DROP TABLE ContasReceber"),
                 QStringLiteral("ALTER TABLE Copia RENAME TO ContasReceber"),
                 QStringLiteral("INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, "
                                "Vencimento, Pago) VALUES (2, :d, 'LUZ DO VIZINHO', 80, :d, 0)"),
                 QStringLiteral("INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, "
                                "Vencimento, Pago) VALUES (2, :d, 'ALUGUEL DA VAGA', 150, :d, 0)"),
                 QStringLiteral("PRAGMA user_version = %1").arg(PaymentLinks::LinkedVersion),
             })
            ASSERT_TRUE(f.exec(QString(sql).replace(QStringLiteral(":d"), u'\'' + today + u'\'')))
                << sql.toStdString() << ": " << f.lastError().toStdString();
        f.close();
    }
    boxes_.setPermissive(true);
    const QString reason = QStringLiteral(
                               "A coluna Codigo da tabela ContasReceber não é uma chave: dois "
                               "registros podem ter o mesmo código.") +
                           kWhatToDo;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        resetProgramValues();
        Program::resetEndRequests();
        StartUp::releaseInstanceLock();
        boxes_.clear();
        const QStringList log = start();
        ASSERT_EQ(log.size(), 4) << log.join('|').toStdString();
        EXPECT_EQ(log.value(3), QStringLiteral("Tabelas dos pagamentos - ") + reason);
        EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    }

    CodOperador = 1;
    auto* accounts = open<frmMoviContasPR>();
    ListView* list = accounts->list(Accounts::Table::Receber);
    const QStringList before = money();
    boxes_.clear();
    boxes_.setPermissive(true, PtBr::date(QDate::currentDate()));
    pressKeyOnRow(list, 2);
    ASSERT_EQ(boxes_.count(), 1) << boxes_.texts().join('|').toStdString();
    EXPECT_EQ(boxes_.last().text, QStringLiteral("A baixa não foi gravada: ") + reason);
    EXPECT_EQ(Forms::find(QStringLiteral("frmMoviContasPRBaixa")), nullptr);
    EXPECT_EQ(money(), before);
    EXPECT_EQ(BancoDados().scalar("SELECT COUNT(*) FROM ContasReceber WHERE Pago <> 0").toInt(), 0);
    StartUp::releaseInstanceLock();  // before its folder goes
    BancoDados().close();
}

// Dates stored in another form by another program (book dates and due
// dates): the start-up names each table that holds one, with the row's code
// and the text as stored (the first three, and how many more), and rewrites
// none; the receivables and cheques windows say under their lists how many
// rows they could not list, as the stored dates fall in no period.
TEST_F(OddOlderFilesTest, DatesTheProgramCannotReadAreNamedAtStartAndUnderTheirLists) {
    TempProgramFolder home;
    const QString today = PtBr::toDbDate(QDate::currentDate());
    const QStringList rows = {
        "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)",
        "INSERT INTO Caixa (Codigo, Data, Descricao, Entrada, Saldo) VALUES "
        "(11, :d, 'O.S. 0012', 100, 100)",
        "INSERT INTO Caixa (Codigo, Data, Descricao, Entrada, Saldo) VALUES "
        "(12, '25/03/2026', 'O.S. 0013', 50, 150)",
        "INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
        "(4, :d, 'CARNÊ Nº 0012-01', 80, :d, 0)",
        "INSERT INTO ContasReceber (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
        "(5, :d, 'CARNÊ Nº 0012-02', 80, '30/04/2026', 0)",
        "INSERT INTO ContasPagar (Codigo, Data, Descricao, Valor, Vencimento, Pago) VALUES "
        "(3, :d, 'LUZ', 50, :d, 0)",
        "INSERT INTO Cheques (Codigo, CodOs, Data, Banco, Valor, Vencimento, Pago) VALUES "
        "(30, 0, :d, 'BANCO DO BRASIL', 10, :d, 0), "
        "(31, 0, :d, 'BANCO DO BRASIL', 20, '10/05/2026', 0), "
        "(32, 0, :d, 'BANCO DO BRASIL', 30, '2026-02-30 00:00:00', 0), "
        "(33, 0, :d, 'BANCO DO BRASIL', 40, '', 0), "
        "(34, 0, :d, 'BANCO DO BRASIL', 50, '11/05/2026', 0)",
        QStringLiteral("PRAGMA user_version = %1").arg(PaymentLinks::LinkedVersion),
    };
    QStringList stored;  // every date column as stored, read with plain SQL
    const auto dates = [] {
        QStringList out;
        for (const char* sql :
             {"SELECT Codigo, Data FROM Caixa", "SELECT Codigo, Vencimento FROM ContasReceber",
              "SELECT Codigo, Vencimento FROM Cheques"})
            for (const QVariantList& r : BancoDados().rows(QString::fromLatin1(sql)))
                out << r[0].toString() + u'=' + r[1].toString();
        return out;
    };
    {
        Database f(QStringLiteral("testOddDatesFile"));
        ASSERT_TRUE(f.create(home.file("dados/dados.db")));
        CreateSenhaTable(f);
        CriarDB(f);
        for (QString sql : rows)
            ASSERT_TRUE(f.exec(sql.replace(QStringLiteral(":d"), u'\'' + today + u'\'')))
                << sql.toStdString() << ": " << f.lastError().toStdString();
        f.close();
    }
    boxes_.setPermissive(true);
    const QStringList log = start();
    ASSERT_EQ(log.size(), 6) << log.join('|').toStdString();
    EXPECT_EQ(log[3],
              QStringLiteral("Data ilegível na tabela Caixa, registro 0012: \"25/03/2026\""));
    EXPECT_EQ(log[4], QStringLiteral("Vencimento ilegível na tabela ContasReceber, registro 0005: "
                                     "\"30/04/2026\""));
    EXPECT_EQ(log[5], QStringLiteral("Vencimentos ilegíveis na tabela Cheques, 4 registros: 0031 "
                                     "\"10/05/2026\", 0032 \"2026-02-30 00:00:00\", 0033 \"\" e "
                                     "mais 1"));
    EXPECT_EQ(boxes_.count(), 0) << boxes_.texts().join('|').toStdString();
    stored = dates();
    EXPECT_TRUE(stored.contains(QStringLiteral("12=25/03/2026")));
    EXPECT_TRUE(stored.contains(QStringLiteral("5=30/04/2026")));

    CodOperador = 1;
    auto* accounts = open<frmMoviContasPR>();
    EXPECT_GT(listRowOf(accounts->list(Accounts::Table::Receber), 4), 0);
    EXPECT_EQ(listRowOf(accounts->list(Accounts::Table::Receber), 5), 0);
    auto* receivables = accounts->findChild<QLabel*>("lblNaoListados_0");
    auto* payables = accounts->findChild<QLabel*>("lblNaoListados_1");
    ASSERT_NE(receivables, nullptr);
    ASSERT_NE(payables, nullptr);
    EXPECT_FALSE(receivables->isHidden());
    EXPECT_EQ(receivables->text(),
              QStringLiteral("1 registro com vencimento ilegível não aparece na lista: 0005 "
                             "\"30/04/2026\""));
    EXPECT_TRUE(payables->isHidden());
    EXPECT_TRUE(payables->text().isEmpty());

    auto* cheques = open<frmMoviCheques>();
    EXPECT_GT(listRowOf(cheques->findChild<ListView*>("Lista"), 30), 0);
    auto* notListed = cheques->findChild<QLabel*>("lblNaoListados");
    ASSERT_NE(notListed, nullptr);
    EXPECT_FALSE(notListed->isHidden());
    EXPECT_EQ(notListed->text(),
              QStringLiteral("4 registros com vencimento ilegível não aparecem na lista: 0031 "
                             "\"10/05/2026\", 0032 \"2026-02-30 00:00:00\", 0033 \"\" e mais 1"));
    EXPECT_EQ(dates(), stored);
    Forms::discardAll();
    flush();
    StartUp::releaseInstanceLock();  // before its folder goes
    BancoDados().close();
}

// A data file that cannot be written is found out when it is opened, before
// any table is made: the program ends with the reason in the operator's words
// and SQLite's message after them, as for a file it cannot open, and the file
// is left as it was. A workshop program that cannot save its work is not
// started on it.
TEST_F(OddOlderFilesTest, ADataFileThatCannotBeWrittenEndsTheProgramWithTheReason) {
    const QString failure = QStringLiteral("Não foi possível abrir o banco de dados do sistema.\n");
    struct Case {
        const char* name;
        // Makes the file read only; false when this machine cannot.
        std::function<bool(const QString&)> protect;
        const char* reason;
        const char* engine;  // SQLite's message of the refused write
    } cases[] = {
        {"a file the file system will not let be written",
         [](const QString& path) {
             // Permissions stop an ordinary user; root is stopped by the
             // immutable flag only.
             QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             if (canWrite(path)) setImmutable(path, true);
             return !canWrite(path);
         },
         "Sem permissão para gravar o arquivo de dados: ", "attempt to write a readonly database"},
        {"a file SQLite may only read (written by a newer format)",
         [](const QString& path) {
             QFile f(path);
             if (!f.open(QIODevice::ReadWrite) || !f.seek(18)) return false;
             return f.write(QByteArray(1, char(3))) == 1;  // the write version
         },
         "O arquivo de dados não pode ser gravado: ", "attempt to write a readonly database"},
        {"a writable file in a folder that takes no journal (a read-only share)",
         [](const QString& path) {
             // The folder's permissions stop an ordinary user; root is
             // stopped by the folder's immutable flag only. The file itself
             // stays writable.
             const QString folder = QFileInfo(path).absolutePath();
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
             if (canCreateIn(folder)) setImmutable(folder, true);
             return !canCreateIn(folder) && canWrite(path);
         },
         "O arquivo de dados não pode ser gravado: ", "unable to open database file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home;
        const QString path = home.file("dados/dados.db");
        makeEarlierFile(path, kOddFiles[0]);
        if (HasFatalFailure()) return;
        struct Unprotect {
            QString path;
            ~Unprotect() {
                setImmutable(path, false);
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                const QString folder = QFileInfo(path).absolutePath();
                setImmutable(folder, false);
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        } unprotect{path};
        if (!c.protect(path)) {
            ADD_FAILURE() << "the file could not be made read only on this machine";
            continue;
        }
        const QByteArray bytes = bytesOf(path);
        resetProgramValues();
        Program::resetEndRequests();
        StartUp::releaseInstanceLock();
        boxes_.clear();
        boxes_.setPermissive(false);
        boxes_.answer(MsgResult::OK);
        logins_ = 0;

        const QStringList log = start();

        const QString reason = QString::fromUtf8(c.reason) + QFileInfo(path).absoluteFilePath();
        ASSERT_EQ(boxes_.count(), 1) << boxes_.texts().join('|').toStdString();
        const QStringList lines = boxes_.last().text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << boxes_.last().text.toStdString();
        EXPECT_EQ(lines[0] + QLatin1Char('\n'), failure);
        EXPECT_EQ(lines[1], reason);
        EXPECT_EQ(lines[2], QString::fromUtf8(c.engine));
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Critical);
        ASSERT_EQ(log.size(), 3) << log.join('|').toStdString();
        EXPECT_EQ(log[2], QStringLiteral("Iniciando Banco de Dados - ") + reason);
        EXPECT_EQ(Program::endRequests(), 1);
        EXPECT_EQ(logins_, 0);
        EXPECT_FALSE(BancoDados().isOpen());
        EXPECT_EQ(bytesOf(path), bytes);
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("dados.db")});
        StartUp::releaseInstanceLock();  // before its folder goes
    }
}

// For a person to look at: the whole screen as the operator sees it when the
// start-up has said which table is in the way and the login has opened over
// it. Run on a 1366x768 screen (xvfb-run -s "-screen 0 1366x768x24" with
// QT_QPA_PLATFORM=xcb).
TEST_F(OddOlderFilesTest, DISABLED_ShotOfTheStartUpOnAFileWithATableInTheWay) {
    TempProgramFolder home;
    makeEarlierFile(home.file("dados/dados.db"), kOddFiles[0]);
    if (HasFatalFailure()) return;
    resetProgramValues();
    boxes_.setPermissive(true);
    frmSenha::setModalRunner([](frmSenha& login) {
        login.show();
        QCoreApplication::processEvents();
        QWidget* splash = frmSplash::instance();
        ASSERT_NE(splash, nullptr);
        Shots::save(splash, QStringLiteral("odd_file_startup.png"), QStringLiteral("/tmp/shots"));
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(screen.save(Shots::dir(QStringLiteral("/tmp/shots")) +
                                QStringLiteral("/odd_file_startup_screen.png")));
        login.hide();
    });
    start();
    StartUp::releaseInstanceLock();
}
