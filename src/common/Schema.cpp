// The data file's tables: their definitions, their creation from a compact
// definition text, and the creation and upgrade run at every start.
#include <QRegularExpression>
#include <QSet>

#include "common/Funcoes.h"
#include "platform/Dialogs.h"

namespace {

struct TableDef {
    const char* name;
    const char* definition;
};

// CodReceber: the receivable whose settlement brought the row's money in.
const char* const kCaixa =
    "Codigo.Counter,Data.Date,Descricao.Text;100,Entrada.Single,Saida.Single,Saldo.Single,"
    "CodOs.Long,CodPagamento.Long,CodReceber.Long";
const char* const kContas =
    "Codigo.Counter,Data.date,Descricao.text;100,Valor.Single,Vencimento.Date,Pago.Boolean,"
    "DataPagto.Date,CodOs.Long,CodPagamento.Long";

// In the order of their creation; the column order is part of the format.
const TableDef kTables[] = {
    {"Combos", "Codigo.integer,Texto.Text;250"},
    {"Clientes",
     "Codigo.Counter,DataCadastro.Date,Nome.Text;200,Endereco.Text;200,Numero.Integer,"
     "Complemento.Text;30,Bairro.Text;50,Cidade.Text;80,Estado.Text;50,CEP.Text;10,"
     "PontoReferencia.Text;120,Fone1.Text;14,Fone2.Text;14,Celular.Text;15,RG.Text;15,"
     "CPF.Text;20,DataNascimento.Date,Email.Text;100,LimiteCredito.Single,"
     "Observacoes.Text;200"},
    {"Veiculos",
     "Codigo.Counter,CodCliente.Long,MarcaModelo.text;200,Ano.text;9,Cor.text;30,"
     "Placas.text;10,Combustivel.text;30,Observacoes.text;200,Chassi.text;50"},
    {"Pecas",
     "Codigo.Counter,Nome.Text;200,MarcaModelo.text;200,PS.text;1,UM.Integer,"
     "ValorCusto.Single,ValorVenda.Single,EstoqueMinimo.Single,ControlaEstoque.Integer,"
     "CodExterno.text;20,ICMS.Integer,ClassFiscal.text;20"},
    {"Fornecedores",
     "Codigo.Counter,DataCadastro.Date,Nome.Text;200,Contato.Text;200,Endereco.Text;200,"
     "Numero.Integer,Complemento.Text;30,Bairro.Text;50,Cidade.Text;80,Estado.Text;2,"
     "CEP.Text;10,PontoReferencia.Text;120,Fone1.Text;14,Fone2.Text;14,Celular.Text;15,"
     "CNPJ.Text;15,Email.Text;100,Observacoes.Text;200"},
    {"Estoque",
     "Codigo.Counter,CodPeca.Long,Data.date,Descricao.Text;50,Entrada.single,Saida.single,"
     "Estoque.single"},
    {"OrdemServico",
     "Codigo.Counter,CodCliente.Long,CodVeiculo.Long,DataIn.Date,DataOut.Date,KM.text;10,"
     "Observacao.text;250,Valor.Single,EmAberto.boolean,Pago.boolean,DataPagto.Date,"
     "FormaPagto.text;40,Descricao.text;255,Mecanico.Text;200"},
    {"OSPecas",
     "Codigo.Counter,CodOS.Long,CodPeca.Long,Quantidade.Single,Descricao.Text;255,"
     "ValorUnit.single,PSA.Text;1"},
    {"Caixa", kCaixa},
    {"Banco1", kCaixa},
    {"Banco2", kCaixa},
    {"ContasReceber", kContas},
    {"ContasPagar", kContas},
    {"Cheques",
     "Codigo.Counter,CodOs.Long,Data.Date,Banco.text;50,Conta.text;50,Numero.text;50,"
     "Valor.single,Vencimento.Date,Pago.Integer,Observacoes.text;250,CodPagamento.Long"},
    {"Fiados",
     "Codigo.Counter,CodOs.Long,CodCliente.Long,Data.Date,Valor.Single,Vencimento.Date,"
     "Pago.boolean,CodPagamento.Long"},
    {"ContaFiado",
     "Codigo.Counter,CodCliente.Long,Data.Date,Descricao.Text;100,Entrada.single,"
     "Saida.Single,Saldo.Single,CodPagamento.Long"},
    {"Orcamento",
     "Codigo.Counter,Data.date,MarcaModelo.Text;200,Ano.text;9,CodCliente.Long,"
     "NomeCliente.text;250,Fone.text;25,Observacoes.text;250,Valor.Single"},
    {"OrcaPecas",
     "Codigo.Counter,CodOrca.Long,CodPeca.Long,Quantidade.Single,Descricao.Text;200,"
     "ValorUnit.single,PSA.Text;1"},
    {"NotasEntradas",
     "Codigo.Counter,CodForn.Long,Data.Date,Valor.Single,Observacoes.Text;200,Pago.Boolean,"
     "DataPagto.Date"},
    {"NotasPecas",
     "Codigo.Counter,CodNota.Long,CodPeca.Long,Quantidade.Single,Descricao.Text;200,"
     "ValorUnit.Single,PSA.Text;1"},
    // One row per payment of an order (or per account settled on its own):
    // every row that stands for a side of the payment, or moves its money,
    // carries its Codigo in CodPagamento. Tipo is its kind (Payments::Kind);
    // Desconto the discount its closing granted; Juros the interest its
    // closing charged for paying later (part of its amount that pays for no
    // item of the order); ValorOS what it settles of its order as its closing
    // charged it, so an amount typed over later does not change what a
    // reclosing counts as paid. Anterior, on a payment the upgrade of an
    // earlier version's file made for that version's documents, is what those
    // documents had settled by then (money no row of this program brought
    // in); Null on every other payment. Copia, on such a payment of a
    // remainder, 1 when the upgrade read it as another remainder written
    // twice (its order's figure does not count it). AjusteCheque, on a
    // cheque payment whose cheque was corrected in "Alterar": what the cheque
    // was typed over while none of its receivables was open (raised, or
    // lowered: below 0), which they do not carry; Null until the first
    // correction. AjusteReceber, on a payment of an earlier version's
    // documents: what its receivables were typed over by hand since the
    // upgrade (raised, or lowered below 0; an open one deleted, its amount
    // below 0), Null until the first such edit: the earlier version's own
    // edits cannot be seen, so what its documents stand for as typed is
    // measured from these. AjusteLivros: what the payment's book rows were
    // typed over or deleted by hand in the cash book window (entries less
    // exits: below 0 when money was taken out), Null until the first such
    // edit: money the books no longer hold never came in, whatever its
    // documents' paid mark says. ValorOSPlano and JurosPlano: ValorOS and
    // Juros as the closing that made the payment wrote them, which no
    // reclosing changes (a reclosing for less lowers ValorOS and Juros, and
    // turns interest into what the payment settles): the plan's own charge
    // and interest, from which every reclosing prices the order. Null on a
    // payment whose closing recorded no ValorOS; a file of the release before
    // them gets ValorOS and Juros as they stand at its upgrade.
    // TotalFechamento: the order's total as the closing that made the payment
    // charged it (Null on a payment no closing made, or made before it was
    // kept): how far a reclosing brings the lines the payment was charged
    // for below it, which is all its write-off may take off the reclosing's
    // excess. ItemFechamento: the highest code of the order's
    // lines (OSPecas.Codigo) when that closing charged it, 0 for an order of
    // none (Null as TotalFechamento; on the payments the upgrade made for an
    // earlier version's documents of an order closed then, its highest line
    // at the upgrade, their total being OSAnteriores.ValorOS): the lines with
    // a code above it were added since, so what the payment was charged for
    // is the order's total less them, and only their fall may take its
    // write-off. AjusteChequeOS, on a cheque payment corrected in "Alterar"
    // after a reclosing that charged less: what its raises asked again of the
    // order's price, which the order's other documents gave up for it, and
    // what they left unasked because the order's other payments hold its
    // price: what its open receivable was left below the paper, or, with
    // none of its receivables open, what the cheque stands above them and
    // what it carries (AjusteCheque) (Null when none): typed back down, the
    // cheque gives that back first (the unasked part as paper it never
    // asked), and only a lowering beyond it is a write-off.
    // AjustePago: what money held above the order's price paid, at
    // reclosings that charged less, of a raise typed by hand on this
    // payment's documents whose charge such a reclosing took whole in that
    // money's place (summed; Null when none, as on every payment written
    // before it was kept). The order's money carries it, the newest
    // first, and pays no item with it: the payment holding it settles that
    // much less of the order, and what a reclosing gives back leaves it
    // out; what no money holds any more is asked again. CodAjustePago: the
    // build before wrote there the raised payment, with the figure on the
    // paying one; nothing writes or reads it now (an order's figures count
    // the sum of its payments' AjustePago alone, whichever carries it).
    // MaterialFechamento: whether the order's total that closing charged
    // counted the consumables (1; the one-list layout's total) or left them
    // out (0; the tabs'); Null on a payment no closing made, or made before
    // it was kept. A reclosing charges the order's lines counted as its
    // earlier closings counted them, whatever the layout of the computer
    // that closes it again, so an order whose lines did not change charges
    // what it charged.
    {"Pagamentos",
     "Codigo.Counter,CodOs.Long,Data.Date,Tipo.Integer,Desconto.Single,Juros.Single,"
     "ValorOS.Single,Anterior.Single,Copia.Integer,AjusteCheque.Single,AjusteReceber.Single,"
     "AjusteLivros.Single,ValorOSPlano.Single,JurosPlano.Single,TotalFechamento.Single,"
     "ItemFechamento.Long,AjusteChequeOS.Single,AjustePago.Single,CodAjustePago.Long,"
     "MaterialFechamento.Integer"},
    // An order of an earlier version's file: what its documents still left
    // owed when the file was upgraded, with what the earlier book rows the
    // upgrade linked to them hold (Devido): the one figure the money of its
    // earlier documents' book rows is measured against from then on. ValorOS:
    // the order's total when it was upgraded closed (Null when open), which
    // its earlier documents settled as a whole, write-offs included; a
    // reclosing that charges less brings it down with the order.
    {"OSAnteriores", "Codigo.Counter,CodOs.Long,Devido.Single,ValorOS.Single"},
};

// The tables whose rows belong to a payment; files of earlier versions get
// the column at the end of the table.
const char* const kPaymentTables[] = {"Caixa",       "Banco1",  "Banco2", "ContasReceber",
                                      "ContasPagar", "Cheques", "Fiados", "ContaFiado"};

// Columns appended, in this order, to files made before they existed, each
// with what fills it then (nothing when `fill` is null).
struct AddedColumn {
    const char* table;
    const char* column;
    const char* type;
    const char* fill = nullptr;
};
// The total of an earlier order upgraded before its total was kept: the
// order's total now, when it is closed, less what the payments this program
// made for it settle (a reclosing since that charged more is theirs). The
// file no longer tells what it was at the upgrade; an order open now keeps
// none.
const char* const kFillUpgradeTotal =
    "UPDATE OSAnteriores SET ValorOS = (SELECT MAX(0, ROUND(o.Valor * 100) - IFNULL((SELECT "
    "SUM(ROUND(IFNULL(p.ValorOS, 0) * 100)) FROM Pagamentos AS p WHERE p.CodOs = o.Codigo AND "
    "p.Anterior IS NULL), 0)) / 100.0 FROM OrdemServico AS o WHERE o.Codigo = OSAnteriores.CodOs "
    "AND o.EmAberto = 0 AND typeof(o.Valor) IN ('integer', 'real'))";
// A file of the release before the plan's figures were kept: each payment's
// charge and interest as they stand at the upgrade are its plan's from then
// on, so the reclosings after it price the order at that rate instead of at
// what each of them leaves (a reclosing before the upgrade cannot be undone).
const char* const kFillPlanCharge = "UPDATE Pagamentos SET ValorOSPlano = ValorOS";
const char* const kFillPlanInterest =
    "UPDATE Pagamentos SET JurosPlano = Juros WHERE ValorOSPlano IS NOT NULL";
const AddedColumn kAddedColumns[] = {
    {"Pagamentos", "Tipo", "SMALLINT"},
    {"Pagamentos", "Desconto", "REAL"},
    {"Caixa", "CodReceber", "INTEGER"},
    {"Banco1", "CodReceber", "INTEGER"},
    {"Banco2", "CodReceber", "INTEGER"},
    {"Pagamentos", "Juros", "REAL"},
    {"Pagamentos", "ValorOS", "REAL"},
    {"Pagamentos", "Anterior", "REAL"},
    {"OSAnteriores", "ValorOS", "REAL", kFillUpgradeTotal},
    {"Pagamentos", "Copia", "SMALLINT"},
    {"Pagamentos", "AjusteCheque", "REAL"},
    {"Pagamentos", "AjusteReceber", "REAL"},
    {"Pagamentos", "AjusteLivros", "REAL"},
    {"Pagamentos", "ValorOSPlano", "REAL", kFillPlanCharge},
    {"Pagamentos", "JurosPlano", "REAL", kFillPlanInterest},
    {"Pagamentos", "TotalFechamento", "REAL"},
    {"Pagamentos", "ItemFechamento", "INTEGER"},
    {"Pagamentos", "AjusteChequeOS", "REAL"},
    {"Pagamentos", "AjustePago", "REAL"},
    {"Pagamentos", "CodAjustePago", "INTEGER"},
    {"Pagamentos", "MaterialFechamento", "SMALLINT"},
};

// The book of origins ends its last item with ")": the carried type makes
// Duplicata a single like Aprazo.
const TableDef kLivroOrigem = {
    "LivroOrigem",
    "Codigo.Counter,Data.Date,Origem.text;100,Dinheiro.Single,Avista.Single,Aprazo.single,"
    "Duplicata.Single)"};

// Senha.Senha holds a password hash, longer than the 15 characters a plain
// password needed.
const TableDef kSenha = {"Senha",
                         "Codigo.Integer,Nome.Text;50,Senha.Text;255,Admin.Boolean,"
                         "Acessos.Text;255"};

const TableDef kRelaPecas = {
    "RelaPecas", "CodPeca.Long,Descricao.Text;200,Quantidade.single,Unit.single,Total.single"};

// Column upgrades for files made by earlier versions: each appends a column at
// the end of its table, so old files end with the same column positions.
const char* const kUpgrades[] = {
    "ALTER TABLE Pecas ADD COLUMN CodExterno VARCHAR(20) COLLATE NOCASE_PT",
    "ALTER TABLE ContasReceber ADD COLUMN CodOS INTEGER",
    "ALTER TABLE Caixa ADD COLUMN CodOs INTEGER",
    "ALTER TABLE OrdemServico ADD COLUMN Descricao VARCHAR(255) COLLATE NOCASE_PT",
    "ALTER TABLE Pecas ADD COLUMN ICMS SMALLINT",
    "ALTER TABLE Pecas ADD COLUMN ClassFiscal VARCHAR(20) COLLATE NOCASE_PT",
    "ALTER TABLE OrdemServico ADD COLUMN Mecanico VARCHAR(200) COLLATE NOCASE_PT",
    "ALTER TABLE Veiculos ADD COLUMN Chassi VARCHAR(50) COLLATE NOCASE_PT",
};

// Text columns made wider after files existed with the narrower size. SQLite
// keeps a column's declared size only in the table's definition (the program
// reads it back with columnSize), and cannot change it in place, so such a
// table is rebuilt with the present definition and its rows copied across.
struct Widening {
    const char* table;
    const char* column;
    int size;
};
const Widening kWidenings[] = {
    // Mobile numbers have eleven digits: "(11) 98765-4321".
    {"Clientes", "Celular", 15},
    {"Fornecedores", "Celular", 15},
};

// Indexes for the program's own lookups and listings; they change no column.
struct IndexDef {
    const char* table;
    const char* column;
    const char* column2 = nullptr;  // a second key column
    // The key's collation when not the column's own: BINARY for an exact
    // match on the program's own texts, which connections without the
    // program's collations (backup tools, the test oracles) can still write.
    const char* collation = nullptr;
};
const IndexDef kIndexes[] = {
    {"Combos", "Codigo"},
    {"Clientes", "Nome"},
    {"Veiculos", "CodCliente"},
    {"Veiculos", "Placas"},
    {"Pecas", "Nome"},
    {"Fornecedores", "Nome"},
    {"Estoque", "CodPeca"},
    // A reclosing reads what the order's earlier closings issued by their
    // text ("VENDA O.S. 0012"): without it, a scan of the whole ledger.
    {"Estoque", "Descricao", nullptr, "BINARY"},
    {"OrdemServico", "CodCliente"},
    {"OrdemServico", "CodVeiculo"},
    {"OrdemServico", "DataIn"},
    {"OSPecas", "CodOS"},
    {"OSPecas", "CodPeca"},
    {"Caixa", "Data"},
    {"Banco1", "Data"},
    {"Banco2", "Data"},
    {"ContasReceber", "Vencimento"},
    {"ContasPagar", "Vencimento"},
    {"Cheques", "CodOs"},
    {"Cheques", "Vencimento"},
    {"Fiados", "CodOs"},
    {"Fiados", "CodCliente"},
    {"ContaFiado", "CodCliente"},
    // A client's account in (Data, Codigo) order: its balance and its postings.
    {"ContaFiado", "CodCliente", "Data"},
    {"Orcamento", "CodCliente"},
    {"OrcaPecas", "CodOrca"},
    {"NotasEntradas", "CodForn"},
    {"NotasPecas", "CodNota"},
    {"NotasPecas", "CodPeca"},
    {"LivroOrigem", "Data"},
    {"Caixa", "CodPagamento"},
    {"Banco1", "CodPagamento"},
    {"Banco2", "CodPagamento"},
    {"ContasReceber", "CodPagamento"},
    {"ContasPagar", "CodPagamento"},
    {"Cheques", "CodPagamento"},
    {"Fiados", "CodPagamento"},
    {"ContaFiado", "CodPagamento"},
    {"Pagamentos", "CodOs"},
    {"OSAnteriores", "CodOs"},
    {"Caixa", "CodReceber"},
    {"Banco1", "CodReceber"},
    {"Banco2", "CodReceber"},
};

// The version's numbers as the upgrades test them.
constexpr int kMajorMinor = AppVersionMajor * 10 + AppVersionMinor;

QString quoteName(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

enum class ColumnKind { None, Counter, Text, Boolean, Integer, Long, Single, Date };

QString sqlType(ColumnKind kind, int size) {
    switch (kind) {
        case ColumnKind::Counter:
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case ColumnKind::Text:
            return QStringLiteral("VARCHAR(%1) COLLATE NOCASE_PT").arg(size);
        case ColumnKind::Boolean:
            return QStringLiteral("BOOLEAN");
        case ColumnKind::Integer:
            return QStringLiteral("SMALLINT");
        case ColumnKind::Long:
            return QStringLiteral("INTEGER");
        case ColumnKind::Single:
            return QStringLiteral("REAL");
        case ColumnKind::Date:
            return QStringLiteral("TEXT");
        case ColumnKind::None:
            break;
    }
    return {};
}

// Turns a definition into the column list of a CREATE TABLE, or says why it
// cannot.
bool buildColumns(const QString& definition, QStringList& columns, QString& error) {
    ColumnKind kind = ColumnKind::None;  // carried from item to item
    int size = 0;
    const QStringList items = definition.split(u',');
    for (const QString& item : items) {
        const qsizetype dot = item.indexOf(u'.');
        if (dot < 0) {
            error = QStringLiteral("Item sem tipo de campo: \"%1\"").arg(item);
            return false;
        }
        const QString name = item.left(dot);
        QString word = item.mid(dot + 1).toUpper();
        if (name.trimmed().isEmpty()) {
            error = QStringLiteral("Item sem nome de campo: \"%1\"").arg(item);
            return false;
        }
        const qsizetype semi = word.indexOf(u';');
        if (semi >= 0) {
            bool ok = false;
            const int n = word.mid(semi + 1).trimmed().toInt(&ok);
            if (!ok || n < 1 || n > 255) {
                error = QStringLiteral("Tamanho inválido no campo %1").arg(name);
                return false;
            }
            size = n;
            word = QStringLiteral("TEXT");
        }
        if (word == u"COUNTER")
            kind = ColumnKind::Counter;
        else if (word == u"TEXT") {
            if (semi < 0) {
                error = QStringLiteral("Campo %1 do tipo texto sem tamanho").arg(name);
                return false;
            }
            kind = ColumnKind::Text;
        } else if (word == u"BOOLEAN")
            kind = ColumnKind::Boolean;
        else if (word == u"INTEGER")
            kind = ColumnKind::Integer;
        else if (word == u"LONG")
            kind = ColumnKind::Long;
        else if (word == u"SINGLE")
            kind = ColumnKind::Single;
        else if (word == u"DATE")
            kind = ColumnKind::Date;
        // any other word keeps the type of the item before
        if (kind == ColumnKind::None) {
            error = QStringLiteral("Tipo de campo desconhecido no campo %1").arg(name);
            return false;
        }
        columns << quoteName(name) + u' ' + sqlType(kind, size);
    }
    return true;
}

}  // namespace

bool CreateTable(Database& db, const QString& name, const QString& definition) {
    QString error;
    QStringList columns;
    bool ok = false;
    if (!db.isOpen()) {
        error = QStringLiteral("O arquivo de dados não está aberto");
    } else if (buildColumns(definition, columns, error)) {
        ok = db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                         .arg(quoteName(name), columns.join(QStringLiteral(", "))));
        if (!ok) error = db.lastError();
    }
    if (!ok) {
        MsgBox(QStringLiteral("Erro na Criação da Tabela ") + name + QStringLiteral("\r\n") + error,
               MsgButtons::OK, MsgIcon::Critical, NomeEmpresa);
    }
    return ok;
}

bool CreateTable(const QString& name, const QString& definition) {
    return CreateTable(BancoDados(), name, definition);
}

QString TableDefinition(const QString& name) {
    auto matches = [&](const TableDef& t) {
        return name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0;
    };
    for (const TableDef& t : kTables)
        if (matches(t)) return QString::fromLatin1(t.definition);
    for (const TableDef* t : {&kLivroOrigem, &kSenha, &kRelaPecas})
        if (matches(*t)) return QString::fromLatin1(t->definition);
    return {};
}

bool CreateSenhaTable(Database& db) {
    return CreateTable(db, QLatin1String(kSenha.name), QLatin1String(kSenha.definition));
}

namespace {

// Rebuilds `table` with its present definition, keeping every row, its codes
// and the table's next code. The indexes are made again by CriarDB's loop.
// Runs inside CriarDB's transaction; nothing changes when a step fails.
bool rebuildTable(Database& db, const QString& table) {
    const QString definition = TableDefinition(table);
    QStringList wanted;
    QString error;
    if (definition.isEmpty() || !buildColumns(definition, wanted, error)) return false;
    QStringList names;
    for (const QString& item : definition.split(u',')) names << item.left(item.indexOf(u'.'));
    const QStringList present = db.columns(table);
    // A column the definition does not know would be lost: leave such a table.
    for (const QString& c : present)
        if (!names.contains(c, Qt::CaseInsensitive)) return false;
    QStringList copied;
    for (const QString& c : present) copied << quoteName(c);
    const QString list = copied.join(QStringLiteral(", "));
    const QString fresh = table + QStringLiteral("_Novo");
    const QVariant next =
        db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});

    Database::Transaction t(db);
    bool ok = db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(quoteName(fresh), wanted.join(QStringLiteral(", ")))) &&
              db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                          .arg(quoteName(fresh), list, quoteName(table))) &&
              db.exec(QStringLiteral("DROP TABLE %1").arg(quoteName(table))) &&
              db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                          .arg(quoteName(fresh), quoteName(table)));
    if (ok && next.isValid() && !next.isNull())
        ok = db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                     {next, table});
    return ok && t.commit();
}

}  // namespace

void CriarDB(Database& db) {
    // Whole names: a table whose name merely begins with a wanted name (say
    // CaixaAntiga) must not hide the missing table.
    QSet<QString> existing;
    for (const QString& t : db.tables()) existing.insert(t.toUpper());

    Database::Transaction transaction(db);
    for (const TableDef& t : kTables) {
        const QString name = QString::fromLatin1(t.name);
        if (!existing.contains(name.toUpper()))
            CreateTable(db, name, QString::fromLatin1(t.definition));
    }
    if (ReadIni(QStringLiteral("Config"), QStringLiteral("Personalizacao")) == u"1-1" &&
        !existing.contains(QStringLiteral("LIVROORIGEM")))
        CreateTable(db, QLatin1String(kLivroOrigem.name), QLatin1String(kLivroOrigem.definition));

    if (kMajorMinor == 21 && AppVersionRevision >= 20) {
        for (const char* statement : kUpgrades)
            db.exec(QString::fromLatin1(statement));  // fails when the column is there
    }

    for (const char* name : kPaymentTables) {
        const QString table = QString::fromLatin1(name);
        const QStringList present = db.columns(table);
        if (!present.isEmpty() &&
            !present.contains(QStringLiteral("CodPagamento"), Qt::CaseInsensitive))
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN CodPagamento INTEGER")
                        .arg(quoteName(table)));
    }

    for (const AddedColumn& c : kAddedColumns) {
        const QString table = QString::fromLatin1(c.table);
        const QStringList present = db.columns(table);
        if (present.isEmpty() ||
            present.contains(QString::fromLatin1(c.column), Qt::CaseInsensitive))
            continue;
        if (db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(quoteName(table), quoteName(QString::fromLatin1(c.column)),
                             QString::fromLatin1(c.type))) &&
            c.fill)
            db.exec(QString::fromLatin1(c.fill));
    }

    for (const Widening& w : kWidenings) {
        const QString table = QString::fromLatin1(w.table);
        const int size = columnSize(db, table, QString::fromLatin1(w.column));
        if (size > 0 && size < w.size) rebuildTable(db, table);
    }

    for (const IndexDef& ix : kIndexes) {
        const QString table = QString::fromLatin1(ix.table);
        const QString column = QString::fromLatin1(ix.column);
        QString name = QStringLiteral("ix_%1_%2").arg(table, column);
        QString keys = quoteName(column);
        if (ix.collation) keys += QStringLiteral(" COLLATE ") + QString::fromLatin1(ix.collation);
        if (ix.column2) {
            const QString second = QString::fromLatin1(ix.column2);
            name += QLatin1Char('_') + second;
            keys += QStringLiteral(", ") + quoteName(second);
        }
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(quoteName(name), quoteName(table), keys));  // a missing table: no index
    }
    transaction.commit();
}

void CriarDB() { CriarDB(BancoDados()); }

int columnSize(Database& db, const QString& table, const QString& column) {
    const QVariant type =
        db.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? "
                                 "COLLATE NOCASE"),
                  {table, column});
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = varchar.match(type.toString());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int columnSize(const QString& table, const QString& column) {
    return columnSize(BancoDados(), table, column);
}
