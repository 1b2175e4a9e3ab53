/*
 * Implements the client register's data rules over the Clientes table. check validates the typed
 * Fields and fills an empty limit, values turns them into the column list shared by insert and
 * update, and remove refuses clients still named by other tables. search and allSql build the list
 * statements with their parameters, and load reads one row back into the typed form. Dates and
 * amounts go through PtBr both ways, and the tax number is stored stripped by FormatDocNumber.
 * check should run before insert or update, because values writes NULL for any date or number it
 * cannot parse.
 */
#include "registers/Clients.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Funcoes.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Clients {

namespace {

using Registers::houseNumber;
using Registers::nullIfEmpty;

// The same stripping is used when saving and in the CPF search, so a typed punctuated number
// matches the stored one.
QString strippedDoc(const QString& cpf) { return FormatDocNumber(cpf, true).toString(); }

// These are the columns of both insert and update; neither Codigo nor DataCadastro is among them,
// so an update keeps both.
Database::Values values(const Fields& f) {
    const std::optional<QDate> nascimento = PtBr::parseDate(f.dataNascimento);
    const std::optional<double> limite = PtBr::parseNumber(f.limite);
    const std::optional<int> numero = houseNumber(f.numero);
    Database::Values v{{QStringLiteral("Nome"), f.nome}};
    // The house number goes in as an integer, or as NULL when houseNumber rejects the text.
    Registers::appendAddressValues(v, f, numero ? QVariant(*numero) : QVariant());
    v.insert(v.end(), {
        {QStringLiteral("RG"), nullIfEmpty(f.rg)},
        {QStringLiteral("CPF"), nullIfEmpty(strippedDoc(f.cpf))},
        {QStringLiteral("DataNascimento"),
         nascimento ? QVariant(PtBr::toDbDate(*nascimento)) : QVariant()},
        {QStringLiteral("Email"), nullIfEmpty(f.email.toLower())},
        {QStringLiteral("LimiteCredito"),
         limite ? QVariant(PtBr::roundCents(*limite)) : QVariant()},
        {QStringLiteral("Observacoes"), nullIfEmpty(f.observacoes)},
    });
    return v;
}

// The trailing space lets a WHERE or ORDER BY clause be appended directly.
QString listColumns() {
    return QStringLiteral(
        "SELECT Codigo, Nome, Endereco, Numero, Bairro, Cidade, Fone1, Fone2, Celular, CPF, "
        "Email FROM Clientes ");
}

}  // namespace

// Only the first failing control name and its message are returned, so the order of the checks
// decides which problem the operator sees first.
Registers::FieldCheck check(Fields& f) {
    if (f.nome.isEmpty()) return {QStringLiteral("txtNome"), QStringLiteral("Nome Inválido")};
    // The birth date is optional; only a non-empty text must be a valid date.
    if (!f.dataNascimento.isEmpty() && !PtBr::isDate(f.dataNascimento))
        return {QStringLiteral("txtDataNascimento"), QStringLiteral("Data de Nascimento Inválida")};
    if (f.endereco.isEmpty())
        return {QStringLiteral("txtEndereco"), QStringLiteral("Endereço Inválido")};
    // The column holds a whole number up to 32767.
    if (!houseNumber(f.numero))
        return {QStringLiteral("txtNumero"), QStringLiteral("Número do Endereço Inválido")};
    // Example: an empty limit becomes "0,00", passes isNumeric and is saved as 0. This is why f is
    // taken by non-const reference.
    if (f.limite.isEmpty()) f.limite = QStringLiteral("0,00");
    if (!PtBr::isNumeric(f.limite))
        return {QStringLiteral("txtLimite"), QStringLiteral("Limite de Crédito Inválido")};
    // Texts longer than their columns (pasted or set by code) are refused
    // rather than cut.
    return Registers::firstTooLong({{&f.nome, "txtNome", 200},
                                    {&f.cep, "txtCEP", 10},
                                    {&f.endereco, "txtEndereco", 200},
                                    {&f.complemento, "txtComplemento", 30},
                                    {&f.bairro, "txtBairro", 50},
                                    {&f.cidade, "txtCidade", 80},
                                    {&f.estado, "cboEstado", 50},
                                    {&f.pontoReferencia, "txtPontoReferencia", 120},
                                    {&f.fone1, "txtFone1", 14},
                                    {&f.fone2, "txtFone2", 14},
                                    {&f.celular, "txtCelular", 15},
                                    {&f.rg, "txtRG", 15},
                                    {&f.cpf, "txtCPF", 20},
                                    {&f.email, "txtEmail", 100},
                                    {&f.observacoes, "txtObservacoes", 200}});
}

qint64 insert(Database& db, const Fields& f) {
    Database::Values v = values(f);
    // DataCadastro is put at the front on insert only, with today's date.
    v.insert(v.begin(), {QStringLiteral("DataCadastro"), PtBr::toDbDate(QDate::currentDate())});
    return db.insert(QStringLiteral("Clientes"), v);
}

bool update(Database& db, qint64 code, const Fields& f) {
    return db.update(QStringLiteral("Clientes"), values(f), code);
}

bool exists(Database& db, qint64 code) {
    // An invalid QVariant from scalar means that no row matched.
    return db.scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Codigo = ?"), {code})
        .isValid();
}

DeleteResult remove(Database& db, qint64 code) {
    static const char* const referrers[] = {"Veiculos", "OrdemServico", "Orcamento", "Fiados",
                                            "ContaFiado"};
    // Each table is asked for any one row with this CodCliente. The first hit returns InUse and
    // nothing is deleted; the table names come from the fixed list above, not from input.
    for (const char* t : referrers) {
        const QVariant found = db.scalar(
            QStringLiteral("SELECT 1 FROM %1 WHERE CodCliente = ? LIMIT 1").arg(QLatin1String(t)),
            {code});
        if (found.isValid()) return DeleteResult::InUse;
    }
    // Failed means exec returned false after every reference check passed.
    return db.exec(QStringLiteral("DELETE FROM Clientes WHERE Codigo = ?"), {code})
               ? DeleteResult::Deleted
               : DeleteResult::Failed;
}

bool nameExists(Database& db, const QString& nome) {
    // An empty name never counts as a duplicate.
    if (nome.isEmpty()) return false;
    return db.scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Nome = ? LIMIT 1"), {nome})
        .isValid();
}

QStringList searchFields() { return Registers::contactSearchFields(QStringLiteral("CPF/CNPJ")); }

Search search(int position, const QString& text) {
    // Indexed by the cboPesquisa position. Slots 0 (code) and 1 (registration date) have their own
    // branches and are null here; slots 2 to 12 are LIKE columns, with 11 being CPF.
    static const char* const likeColumns[] = {nullptr,   nullptr,  "Nome", "Endereco", "Bairro",
                                              "Cidade",  "Estado", "CEP",  "Fone1",    "Fone2",
                                              "Celular", "CPF",    "Email"};
    const QString order = QStringLiteral(" ORDER BY Nome, Codigo");
    Search s;
    if (position == 0) {
        qint64 code = 0;
        // A text that parseCode rejects gives valid false and no SQL.
        if (!Registers::parseCode(text, &code)) return {QString(), {}, false};
        s.sql = listColumns() + QStringLiteral("WHERE Codigo = ?") + order;
        s.params = {code};
        return s;
    }
    if (position == 1) {
        if (!PtBr::isDate(text)) return {QString(), {}, false};
        // The SQL fragment and its parameters both come from SqlDateRange, so b.sql and b.values
        // must be used together.
        const SqlDateBounds b = SqlDateRange(text, 1);
        s.sql = listColumns() + QStringLiteral("WHERE DataCadastro = ") + b.sql + order;
        s.params = b.values;
        return s;
    }
    // This guards the array: a position above 12 would read past likeColumns.
    if (position < 2 || position > 12) return {QString(), {}, false};
    // The tax number is stored as digits alone.
    const QString wanted = position == 11 ? strippedDoc(text) : text;
    // The column name comes from the fixed table, never from `text`; the typed text reaches the
    // query only as the bound pattern.
    s.sql = listColumns() +
            QStringLiteral("WHERE %1 LIKE ?").arg(QLatin1String(likeColumns[position])) +
            Registers::kLikeEscape + order;
    s.params = {Registers::containsPattern(wanted)};
    return s;
}

QString allSql() { return listColumns() + QStringLiteral("ORDER BY Nome, Codigo"); }

TextTable listRows(Database& db, const QString& sql, const QVariantList& params, bool* ok) {
    return Registers::codeRows(db, sql, params, ok);
}

QString shownDocNumber(const QString& stored) {
    // 11 and 14 are the digit counts of a CPF and a CNPJ.
    if (stored.size() == 11 || stored.size() == 14)
        return FormatDocNumber(stored, false).toString();
    return stored;
}

std::optional<Loaded> load(Database& db, qint64 code) {
    QSqlQuery q = db.query(QStringLiteral("SELECT * FROM Clientes WHERE Codigo = ?"), {code});
    // A failed query and a missing code both give nullopt.
    if (!q.isActive() || !q.next()) return std::nullopt;
    const auto text = [&q](const char* column) {
        const QVariant v = q.value(QLatin1String(column));
        return v.isNull() ? QString() : v.toString();
    };
    Loaded l;
    l.codigo = q.value(QStringLiteral("Codigo")).toLongLong();
    // When fromDb gives no value, dataCadastro stays empty.
    if (const auto d = PtBr::fromDb(q.value(QStringLiteral("DataCadastro"))))
        l.dataCadastro = PtBr::date(d->date());
    l.f.nome = text("Nome");
    l.f.endereco = text("Endereco");
    l.f.numero = text("Numero");
    l.f.complemento = text("Complemento");
    l.f.bairro = text("Bairro");
    l.f.cidade = text("Cidade");
    l.f.estado = text("Estado");
    l.f.cep = text("CEP");
    l.f.pontoReferencia = text("PontoReferencia");
    l.f.fone1 = text("Fone1");
    l.f.fone2 = text("Fone2");
    l.f.celular = text("Celular");
    l.f.rg = text("RG");
    // The CPF stays as stored; shownDocNumber gives its display form.
    l.f.cpf = text("CPF");
    if (const auto d = PtBr::fromDb(q.value(QStringLiteral("DataNascimento"))))
        l.f.dataNascimento = PtBr::date(d->date());
    l.f.email = text("Email");
    const QVariant limite = q.value(QStringLiteral("LimiteCredito"));
    // A NULL limit leaves the field empty, and check turns that into "0,00" on the next save.
    if (!limite.isNull()) l.f.limite = PtBr::money(PtBr::roundCents(limite.toDouble()));
    l.f.observacoes = text("Observacoes");
    return l;
}

}  // namespace Clients
