/*
 * Holds the vehicle register's rules outside the widgets. check and checkQuick refuse a save by
 * naming the control at fault, and `values` turns Fields and an owner code into Veiculos columns.
 * insert, update and remove write them, while load, ownerName and plateExists read. Each vehicle
 * is tied to a client through CodCliente, so the checks confirm that client still exists and the
 * list statements join Clientes for its name. quickRegister saves a vehicle for an existing
 * client, or a new client and its vehicle in one transaction.
 */
#include "registers/Vehicles.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Vehicles {

namespace {

QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The model-year mask adds a slash after the fourth digit; a year typed alone
// keeps that slash, which is not part of what was typed.
QString storedYear(const QString& ano) {
    // "2010/" becomes "2010"; "2010/2011" has nine characters and is kept whole.
    return ano.size() == 5 && ano.endsWith(QLatin1Char('/')) ? ano.chopped(1) : ano;
}

// A year of four digits, or a year and its model year ("2010/2011").
bool wholeYear(const QString& ano) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}(/[0-9]{4})?$"));
    // An empty year passes; "2010/11" fails, since the model year needs four digits.
    return ano.isEmpty() || form.match(ano).hasMatch();
}

Database::Values values(qint64 owner, const Fields& f) {
    // Observacoes and Chassi are the last two pairs, which quickRegister relies on when it drops
    // them.
    return {{QStringLiteral("CodCliente"), owner},
            {QStringLiteral("MarcaModelo"), f.marca},
            {QStringLiteral("Ano"), nullIfEmpty(storedYear(f.ano))},
            {QStringLiteral("Cor"), nullIfEmpty(f.cor)},
            {QStringLiteral("Placas"), nullIfEmpty(f.placa)},
            {QStringLiteral("Combustivel"), nullIfEmpty(f.combustivel)},
            {QStringLiteral("Observacoes"), nullIfEmpty(f.observacoes)},
            {QStringLiteral("Chassi"), nullIfEmpty(f.chassi)}};
}

bool clientExists(Database& db, qint64 code) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Codigo = ?"), {code})
        .isValid();
}

Registers::FieldCheck sizes(const Fields& f) {
    const Registers::FieldCheck tooLong =
        Registers::firstTooLong({{&f.marca, "cboMarca", 200},
                                 {&f.ano, "txtAno", 9},
                                 {&f.cor, "txtCor", 30},
                                 {&f.placa, "txtPlaca", 10},
                                 {&f.combustivel, "txtCombustivel", 30},
                                 {&f.chassi, "txtChassi", 50},
                                 {&f.observacoes, "txtObservacoes", 200}});
    // Sizes are tested before the year's form, so an over-long year is reported as too long rather
    // than invalid.
    if (!tooLong.ok()) return tooLong;
    // The mask's trailing slash is dropped first, so "2010/" passes as "2010".
    if (!wholeYear(storedYear(f.ano)))
        return {QStringLiteral("txtAno"), QStringLiteral("Ano/Modelo Inválido")};
    return Registers::passed();
}

// The text ends in a space so that a WHERE or ORDER BY can follow it directly.
const QString kListColumns = QStringLiteral(
    "SELECT Veiculos.Codigo, Clientes.Nome, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Cor, "
    "Veiculos.Placas, Veiculos.Combustivel, Veiculos.Observacoes FROM Veiculos INNER JOIN "
    "Clientes ON Clientes.Codigo = Veiculos.CodCliente ");

}  // namespace

Registers::FieldCheck check(Database& db, const Fields& f, const QString& nomeCliente) {
    // An empty nomeCliente refuses the owner as well; parseCode runs only on a non-empty code, and
    // clientExists reads the database only when that code parsed.
    qint64 owner = 0;
    // A client deleted since the code was resolved is no owner either.
    if (f.codCliente.isEmpty() || nomeCliente.isEmpty() ||
        !Registers::parseCode(f.codCliente, &owner) || !clientExists(db, owner))
        return {QStringLiteral("txtCodCliente"), QStringLiteral("Código do Cliente Inválido")};
    // The brand is tested only after the owner, so an invalid owner is reported first.
    if (f.marca.isEmpty())
        return {QStringLiteral("cboMarca"), QStringLiteral("Marca/Modelo Inválido")};
    return sizes(f);
}

qint64 insert(Database& db, const Fields& f) {
    qint64 owner = 0;
    // The code is parsed again here; a text that does not parse gives -1 with nothing written.
    if (!Registers::parseCode(f.codCliente, &owner)) return -1;
    return db.insert(QStringLiteral("Veiculos"), values(owner, f));
}

bool update(Database& db, qint64 code, const Fields& f) {
    qint64 owner = 0;
    if (!Registers::parseCode(f.codCliente, &owner)) return false;
    return db.update(QStringLiteral("Veiculos"), values(owner, f), code);
}

bool exists(Database& db, qint64 code) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM Veiculos WHERE Codigo = ?"), {code})
        .isValid();
}

DeleteResult remove(Database& db, qint64 code) {
    // One OrdemServico row naming the vehicle is enough to refuse, so LIMIT 1 stops there; nothing
    // is deleted when the result is InUse.
    if (db.scalar(QStringLiteral("SELECT 1 FROM OrdemServico WHERE CodVeiculo = ? LIMIT 1"), {code})
            .isValid())
        return DeleteResult::InUse;
    return db.exec(QStringLiteral("DELETE FROM Veiculos WHERE Codigo = ?"), {code})
               ? DeleteResult::Deleted
               : DeleteResult::Failed;
}

bool plateExists(Database& db, const QString& placa) {
    // An empty plate never counts as taken, so vehicles without plates do not clash.
    if (placa.isEmpty()) return false;
    return db
        .scalar(QStringLiteral("SELECT Placas FROM Veiculos WHERE Placas = ? LIMIT 1"), {placa})
        .isValid();
}

std::optional<QString> ownerName(Database& db, const QString& codeText) {
    qint64 code = 0;
    if (!Registers::parseCode(codeText, &code)) return std::nullopt;
    const QVariant v =
        db.scalar(QStringLiteral("SELECT Nome FROM Clientes WHERE Codigo = ?"), {code});
    // No row gives nullopt, while a client with a Null name gives an empty string, so the two
    // cases stay apart.
    if (!v.isValid()) return std::nullopt;
    return v.isNull() ? QString() : v.toString();
}

QStringList searchFields() {
    // The order matches the column table in search: position 0 is the client's name.
    return {QStringLiteral("Nome do Cliente"),
            QStringLiteral("Marca/Modelo"),
            QStringLiteral("Placa"),
            QStringLiteral("Ano"),
            QStringLiteral("Cor"),
            QStringLiteral("Chassi")};
}

Search search(int position, const QString& text) {
    static const char* const columns[] = {"Clientes.Nome",   "Veiculos.MarcaModelo",
                                          "Veiculos.Placas", "Veiculos.Ano",
                                          "Veiculos.Cor",    "Veiculos.Chassi"};
    // Out-of-range positions fall back to the client's name, so 7 searches Clientes.Nome; unlike
    // the supplier search, this one never refuses.
    if (position < 0 || position > 5) position = 0;
    // The column comes only from the fixed table, the typed text is bound as a parameter, and
    // results go by vehicle code.
    return {kListColumns + QStringLiteral("WHERE %1 LIKE ?").arg(QLatin1String(columns[position])) +
                Registers::kLikeEscape + QStringLiteral(" ORDER BY Veiculos.Codigo"),
            {Registers::containsPattern(text)}};
}

QString allSql() {
    return kListColumns +
           QStringLiteral("ORDER BY Veiculos.MarcaModelo, Clientes.Nome, Veiculos.Codigo");
}

TextTable listRows(Database& db, const QString& sql, const QVariantList& params, bool* ok) {
    return Registers::codeRows(db, sql, params, ok);
}

std::optional<Loaded> load(Database& db, qint64 code) {
    QSqlQuery q = db.query(
        QStringLiteral("SELECT Veiculos.Codigo, Veiculos.CodCliente, Clientes.Nome, "
                       "Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Cor, Veiculos.Placas, "
                       "Veiculos.Combustivel, Veiculos.Observacoes, Veiculos.Chassi FROM Veiculos "
                       "INNER JOIN Clientes ON Clientes.Codigo = Veiculos.CodCliente WHERE "
                       "Veiculos.Codigo = ?"),
        {code});
    // Because of the inner join, a vehicle whose client row is gone also gives nullopt.
    if (!q.isActive() || !q.next()) return std::nullopt;
    const auto text = [&q](int i) {
        return q.value(i).isNull() ? QString() : q.value(i).toString();
    };
    Loaded l;
    l.codigo = q.value(0).toLongLong();
    l.codCliente = q.value(1).toLongLong();
    l.nomeCliente = text(2);
    // The owner code also goes into Fields as text, so a later save through check parses it back.
    l.f.codCliente = PtBr::code(l.codCliente);
    l.f.marca = text(3);
    l.f.ano = text(4);
    l.f.cor = text(5);
    l.f.placa = text(6);
    l.f.combustivel = text(7);
    l.f.observacoes = text(8);
    l.f.chassi = text(9);
    return l;
}

Registers::FieldCheck checkQuick(Database& db, const QString& codCliente, const QuickClient& c,
                                 const QString& marca, const Fields& v) {
    // Name and brand come first, then the client: an existing client's code when one is typed,
    // otherwise the new client's fields.
    if (c.nome.isEmpty()) return {QStringLiteral("txtNome"), QStringLiteral("Nome Inválido")};
    if (marca.isEmpty())
        return {QStringLiteral("cboMarca"), QStringLiteral("Marca/Modelo Inválido")};
    if (!codCliente.isEmpty()) {
        qint64 owner = 0;
        if (!Registers::parseCode(codCliente, &owner) || !clientExists(db, owner))
            return {QStringLiteral("txtCodCliente"),
                    QStringLiteral("Código do Cliente não localizado")};
    } else {
        // A house number must fit the Numero column (whole, up to 32767).
        if (!c.numero.isEmpty()) {
            const std::optional<double> n = PtBr::parseNumber(c.numero);
            // The number must be whole and within 0 to 32767: 12.5 fails the whole-number test and
            // 40000 exceeds the bound.
            if (!n || *n != static_cast<double>(static_cast<qint64>(*n)) || *n < 0 || *n > 32767)
                return {QStringLiteral("txtNumero"), QStringLiteral("Número do Endereço Inválido")};
        }
        const struct {
            const QString* text;
            const char* control;
            int size;
        } s[] = {{&c.nome, "txtNome", 200},         {&c.fone1, "txtFone1", 14},
                 {&c.celular, "txtCelular", 15},    {&c.cep, "txtCEP", 10},
                 {&c.endereco, "txtEndereco", 200}, {&c.complemento, "txtComplemento", 30},
                 {&c.bairro, "txtBairro", 50},      {&c.cidade, "txtCidade", 80}};
        // The first over-long text in table order is the one reported.
        for (const auto& x : s)
            if (x.text->size() > x.size)
                return {QString::fromLatin1(x.control), Registers::tooLongMessage(x.size)};
    }
    // The vehicle's sizes and year are checked on both paths.
    return sizes(v);
}

qint64 quickRegister(Database& db, const QString& codCliente, const QuickClient& c,
                     const Fields& v) {
    // The client and its vehicle are one registration: both rows or neither.
    Database::Transaction tx(db);
    qint64 owner = 0;
    if (!codCliente.isEmpty()) {
        // An existing client's code is only parsed here, not looked up again.
        if (!Registers::parseCode(codCliente, &owner)) return -1;
    } else {
        // A number that parses is stored as an int, anything else as Null.
        const std::optional<double> n = PtBr::parseNumber(c.numero);
        // The new client is dated today; Estado is stored as given, not turned to Null.
        owner =
            db.insert(QStringLiteral("Clientes"),
                      {{QStringLiteral("DataCadastro"), PtBr::toDbDate(QDate::currentDate())},
                       {QStringLiteral("Nome"), c.nome},
                       {QStringLiteral("Endereco"), nullIfEmpty(c.endereco)},
                       {QStringLiteral("Numero"), n ? QVariant(static_cast<int>(*n)) : QVariant()},
                       {QStringLiteral("Complemento"), nullIfEmpty(c.complemento)},
                       {QStringLiteral("Bairro"), nullIfEmpty(c.bairro)},
                       {QStringLiteral("Cidade"), nullIfEmpty(c.cidade)},
                       {QStringLiteral("Estado"), c.estado},
                       {QStringLiteral("CEP"), nullIfEmpty(c.cep)},
                       {QStringLiteral("Fone1"), nullIfEmpty(c.fone1)},
                       {QStringLiteral("Celular"), nullIfEmpty(c.celular)}});
        // A failed client insert returns before any vehicle is written.
        if (owner < 0) return -1;
    }
    Database::Values vv = values(owner, v);
    // `values` ends with these two pairs, so dropping the last two removes exactly them.
    vv.erase(vv.end() - 2, vv.end());  // Observacoes and Chassi stay empty
    const qint64 vehicle = db.insert(QStringLiteral("Veiculos"), vv);
    // A failed commit also gives -1, so the caller sees a code only when both rows are saved.
    if (vehicle < 0 || !tx.commit()) return -1;
    return vehicle;
}

}  // namespace Vehicles
