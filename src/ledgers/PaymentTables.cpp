#include "ledgers/PaymentTables.h"

#include <QStringList>

#include "platform/Database.h"

namespace PaymentTables {
namespace {

struct Needed {
    const char* table;
    const char* columns;  // the columns the payments read or write, by name
};

// A book's rows carry the order, the payment and the receivable settled;
// the accounts their payment and, for the receivables, their order.
const char* const kBook = "Codigo,Data,Descricao,Entrada,Saida,Saldo,CodOs,CodPagamento,CodReceber";
const Needed kNeeded[] = {
    {"Pagamentos", "Codigo,CodOs,Data,Tipo,Desconto,Anterior"},
    {"OSAnteriores", "Codigo,CodOs,Devido"},
    {"Caixa", kBook},
    {"Banco1", kBook},
    {"Banco2", kBook},
    {"ContasReceber", "Codigo,Data,Descricao,Valor,Vencimento,Pago,DataPagto,CodOs,CodPagamento"},
    {"ContasPagar", "Codigo,Data,Descricao,Valor,Vencimento,Pago,DataPagto,CodPagamento"},
    {"Cheques", "Codigo,CodOs,Data,Valor,Vencimento,Pago,CodPagamento"},
    {"Fiados", "Codigo,CodOs,CodCliente,Data,Valor,Vencimento,Pago,CodPagamento"},
    {"ContaFiado", "Codigo,CodCliente,Data,Descricao,Entrada,Saida,Saldo,CodPagamento"},
    {"OrdemServico", "Codigo,Pago"},
    // A closing records the order's highest line (ItemFechamento) and a
    // reclosing tells the lines added since by their Codigo; the windows
    // find, change and take off a line by it.
    {"OSPecas", "Codigo,CodOS"},
};

// What the operator can do: the program cannot mend a table it did not make.
const QString kWhatToDo =
    QStringLiteral(" Restaure uma cópia de segurança do arquivo de dados ou corrija a tabela.");

}  // namespace

QString unfit(Database& db) {
    if (!db.isOpen()) return {};
    for (const Needed& n : kNeeded) {
        const QString table = QString::fromLatin1(n.table);
        QString kind;  // "table" or "view"; tables and views share their names
        const bool read = db.forEachRow(
            QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND "
                           "type IN ('table', 'view')"),
            {table}, [&](const Database::RowReader& r) { kind = r.text(0); });
        if (!read) return {};
        if (kind.isEmpty())
            return QStringLiteral("O arquivo de dados não tem a tabela %1.").arg(table) + kWhatToDo;
        if (kind != QLatin1String("table"))
            return QStringLiteral(
                       "%1, no arquivo de dados, é uma consulta (view) e não uma "
                       "tabela.")
                       .arg(table) +
                   kWhatToDo;
        QStringList present;
        int keyColumns = 0;
        bool codigoIsRowKey = false;  // Codigo declared INTEGER PRIMARY KEY
        if (!db.forEachRow(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"),
                           {table}, [&](const Database::RowReader& r) {
                               present << r.text(0);
                               if (r.toInt64(2) == 0) return;
                               ++keyColumns;
                               codigoIsRowKey = r.text(0).compare(QLatin1String("Codigo"),
                                                                  Qt::CaseInsensitive) == 0 &&
                                                r.text(1).compare(QLatin1String("INTEGER"),
                                                                  Qt::CaseInsensitive) == 0;
                           }))
            return {};
        for (const QString& column : QString::fromLatin1(n.columns).split(u',')) {
            if (!present.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("A tabela %1 do arquivo de dados não tem a coluna %2.")
                           .arg(table, column) +
                       kWhatToDo;
        }
        // Every row is found, changed and marked paid by its Codigo, and a new
        // row's Codigo is the number SQLite gives it: only Codigo as the
        // table's INTEGER PRIMARY KEY does both. A table rebuilt by another
        // program may have lost the key (two rows of one code, each marked by
        // a settlement of the other), or keep one of another kind (a unique
        // index, INT PRIMARY KEY, WITHOUT ROWID) under which a new row gets no
        // code. SQLite gives the one kind no index of its own; the others
        // have one of origin "pk".
        bool ownKeyIndex = false;
        if (!db.forEachRow(QStringLiteral("SELECT 1 FROM pragma_index_list(?) WHERE origin = 'pk'"),
                           {table}, [&](const Database::RowReader&) { ownKeyIndex = true; }))
            return {};
        if (keyColumns != 1 || !codigoIsRowKey || ownKeyIndex)
            return QStringLiteral(
                       "A coluna Codigo da tabela %1 não é uma chave: dois registros podem ter o "
                       "mesmo código.")
                       .arg(table) +
                   kWhatToDo;
    }
    return {};
}

}  // namespace PaymentTables
