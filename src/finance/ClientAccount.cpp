/*
 * Reads a client's ContaFiado rows into a byte table, lists the clients that have such rows, steps
 * through that list, and writes rows typed by hand. insert, update and remove each run in one
 * Database::Transaction. The last step before each commit is Books::RecalculaSaldos for the
 * affected client only. update and remove, when given the row as the window showed it, read it
 * again inside that transaction and compare it through changedSince. A row changed since it was
 * shown is then neither rewritten nor deleted.
 */
#include "finance/ClientAccount.h"

#include "ledgers/Books.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace ClientAccount {

std::optional<Client> client(Database& db, qint64 codigo) {
    const auto rows = db.rows(
        QStringLiteral("SELECT Codigo, Nome, Fone1 FROM Clientes WHERE Codigo = ?"), {codigo});
    if (rows.empty()) return std::nullopt;
    return Client{rows[0][0].toLongLong(), rows[0][1].toString(), rows[0][2].toString()};
}

QVector<Client> clientsWithAccount(Database& db) {
    // One pass over the account's client index, joined to the clients; the
    // account rows themselves are not read.
    QVector<Client> out;
    // A client code found in ContaFiado but with no Clientes row is not returned, and the IN
    // subquery yields each client once.
    db.forEachRow(QStringLiteral("SELECT Clientes.Codigo, Clientes.Nome, Clientes.Fone1 FROM "
                                 "Clientes WHERE Clientes.Codigo IN (SELECT DISTINCT CodCliente "
                                 "FROM ContaFiado) ORDER BY Clientes.Codigo"),
                  {}, [&](const Database::RowReader& r) {
                      out.append({r.toInt64(0), r.text(1), r.text(2)});
                  });
    return out;
}

const Client* Stepper::first() {
    if (clients_.isEmpty()) return nullptr;
    position_ = 0;
    return &clients_[0];
}

const Client* Stepper::next(qint64 shown) {
    // Each pass moves one step and skips a client whose code equals shown. With codes 3, 5, 5, 8,
    // position 1 and shown 5, position 2 is skipped and 8 is returned at position 3. One more call
    // leaves the position at 4, equal to size(), and returns nullptr.
    while (position_ < size()) {
        ++position_;
        if (position_ >= size()) return nullptr;
        if (clients_[position_].codigo != shown) return &clients_[position_];
    }
    return nullptr;
}

const Client* Stepper::previous(qint64 shown) {
    // Mirrors next: when no earlier client has a code other than shown, it stops with the position
    // at -1.
    while (position_ >= 0) {
        --position_;
        if (position_ < 0) return nullptr;
        if (clients_[position_].codigo != shown) return &clients_[position_];
    }
    return nullptr;
}

qint64 orderOf(const QString& descricao) {
    const PostingTexts::Parsed p = PostingTexts::parse(descricao);
    // A payment text yields 0 even when it names an order; otherwise only the two account-debit
    // kinds give their parsed order.
    if (p.accountPayment || p.partialPayment) return 0;
    if (p.kind != PostingTexts::Kind::AccountDebit &&
        p.kind != PostingTexts::Kind::CustomAccountDebit)
        return 0;
    return p.order;
}

Listing list(Database& db, qint64 client) {
    Listing out;
    TextTable& t = out.rows;
    const QByteArray blank(" ");
    out.ok = db.forEachRow(
        QStringLiteral("SELECT Codigo, Data, Descricao, Entrada, Saida, Saldo FROM ContaFiado "
                       "WHERE CodCliente = ? ORDER BY Data, Codigo"),
        {client}, [&](const Database::RowReader& r) {
            ListTexts::appendCode(t, r.toInt64(0));
            ListTexts::appendDate(t, r.utf8(1));
            r.appendText(2, t);
            for (int col : {3, 4}) {
                if (r.isNull(col))
                    t.append(blank);
                else
                    ListTexts::appendMoney(t, ListTexts::cents(r.toDouble(col)));
            }
            ListTexts::appendMoney(t, ListTexts::cents(r.toDouble(5)));
            // The flag comes from orderOf on the description, not from the "O.S. " prefix the cash
            // book list tests. orderRows gains one entry per listed row.
            out.orderRows.append(orderOf(r.text(2)) != 0 ? 1 : 0);
        });
    return out;
}

Registers::FieldCheck check(const Entry& e) {
    // The checks run in field order and the first failure is returned, so a bad date is reported
    // even when the value is also bad.
    if (!PtBr::parseDate(e.data))
        return {QStringLiteral("txtData"), QStringLiteral("Data Inválida")};
    if (e.descricao.isEmpty() || e.descricao.size() > PostingTexts::DescriptionMax)
        return {QStringLiteral("txtDescricao"), QStringLiteral("Descrição Inválida")};
    if (!ListTexts::parseAmount(e.valor))
        return {QStringLiteral("txtValor"), QStringLiteral("Valor Inválido")};
    return Registers::passed();
}

qint64 insert(Database& db, qint64 client, const Entry& e) {
    // A failed check, a code of 0 or less, or a code with no client returns -1 before the
    // transaction opens. The dereferences of parseDate and parseAmount below rely on check having
    // accepted those texts.
    if (!check(e).ok() || client <= 0 || !ClientAccount::client(db, client)) return -1;
    Database::Transaction t(db);
    Books::Posting p;
    p.book = Books::Book::ContaFiado;
    p.client = client;
    p.date = *PtBr::parseDate(e.data);
    p.description = e.descricao;
    p.cents = *ListTexts::parseAmount(e.valor);
    p.direction = e.entrada ? Books::Direction::In : Books::Direction::Out;
    const Books::PostResult r = Books::LancaNoLivro(db, p);
    if (!r.ok) return -1;
    if (!Books::RecalculaSaldos(db, Books::Book::ContaFiado, client)) return -1;
    // The code from LancaNoLivro is returned only when the commit succeeds.
    return t.commit() ? r.codigo : -1;
}

namespace {

// An amount as the list shows it: nothing for a blank.
std::optional<qint64> listedCents(const QString& text) {
    // The list writes " " for an empty amount, so a blank after trimming means no amount; any
    // other text is parsed.
    if (text.trimmed().isEmpty()) return std::nullopt;
    return ListTexts::parseAmount(text.trimmed());
}

// "uma entrada de R$ 50,00", "um pagamento de R$ 50,00".
QString sideText(const std::optional<qint64>& in, const std::optional<qint64>& out) {
    QStringList parts;
    if (in) parts << QStringLiteral("uma entrada de R$ ") + ListTexts::money(*in);
    if (out) parts << QStringLiteral("um pagamento de R$ ") + ListTexts::money(*out);
    return parts.isEmpty() ? QStringLiteral("um registro sem valor")
                           : parts.join(QStringLiteral(" e "));
}

// Empty when the row stands as `shown`; otherwise what it holds now, in the
// words the other money windows use for a document changed since shown.
QString changedSince(const QVariantList& row, const Shown& shown) {
    const QDate date = [&] {
        const auto when = PtBr::fromDb(row.value(1));
        return when ? when->date() : QDate();
    }();
    const QString descricao = row.value(2).toString();
    const auto amount = [](const QVariant& v) -> std::optional<qint64> {
        if (v.isNull()) return std::nullopt;
        return ListTexts::cents(v.toDouble());
    };
    const std::optional<qint64> in = amount(row.value(3));
    const std::optional<qint64> out = amount(row.value(4));
    const std::optional<qint64> shownIn = listedCents(shown.entrada);
    const std::optional<qint64> shownOut = listedCents(shown.saida);

    QStringList changes;
    // Example: shown entrada "100,00" and saida " ", row Entrada 50.00 and Saida Null. Both hold
    // only an entry, so the value wording gives R$ 50,00 against R$ 100,00. A row that moved from
    // entry to exit, or holds both amounts or neither, is described through sideText instead.
    if (in != shownIn || out != shownOut) {
        if (in.has_value() == shownIn.has_value() && out.has_value() == shownOut.has_value() &&
            in.has_value() != out.has_value())
            changes << QStringLiteral("o valor agora é R$ %1 (a janela mostrava R$ %2)")
                           .arg(ListTexts::money(in ? *in : *out),
                                ListTexts::money(shownIn ? *shownIn : *shownOut));
        else
            changes << QStringLiteral("agora é %1 (a janela mostrava %2)")
                           .arg(sideText(in, out), sideText(shownIn, shownOut));
    }
    // The date is compared only when the shown date parses; a row date that is Null or unreadable
    // prints as "nenhuma".
    if (const auto shownDate = PtBr::parseDate(shown.data.trimmed());
        shownDate && *shownDate != date)
        changes << QStringLiteral("a data agora é %1 (a janela mostrava %2)")
                       .arg(date.isValid() ? PtBr::date(date) : QStringLiteral("nenhuma"),
                            PtBr::date(*shownDate));
    // Descriptions are compared trimmed, so surrounding spaces alone are not a change.
    if (descricao.trimmed() != shown.descricao.trimmed())
        changes << QStringLiteral("a descrição agora é \"%1\" (a janela mostrava \"%2\")")
                       .arg(descricao.trimmed(), shown.descricao.trimmed());
    if (changes.isEmpty()) return QString();
    return QStringLiteral("O registro \"%1\" foi alterado enquanto esta janela estava aberta: ")
               .arg(descricao.trimmed()) +
           changes.join(QStringLiteral("; ")) + QStringLiteral(". Nada foi alterado.");
}

}  // namespace

Saved update(Database& db, qint64 codigo, const Entry& e, const Shown* shown, QString* why) {
    // The typed entry is checked before anything is read. The row is then read inside the
    // transaction, so the comparison and the write see the same row.
    if (!check(e).ok()) return Saved::Failed;
    Database::Transaction t(db);
    const std::vector<QVariantList> rows = db.rows(
        QStringLiteral("SELECT CodCliente, Data, Descricao, Entrada, Saida FROM ContaFiado "
                       "WHERE Codigo = ?"),
        {codigo});
    // An empty result with no database error means the code is gone (Missing); with an error the
    // result is Failed.
    if (rows.empty()) return db.lastError().isEmpty() ? Saved::Missing : Saved::Failed;
    // Saved only over the row as the window showed it: a debit a reclosing
    // lowered meanwhile is not written back with the amount loaded.
    if (shown) {
        const QString changed = changedSince(rows.front(), *shown);
        if (!changed.isEmpty()) {
            if (why) *why = changed;
            return Saved::Changed;
        }
    }
    // The client comes from the stored row, so the balances re-chained are those of the row's own
    // client.
    const qint64 client = rows.front().value(0).toLongLong();
    const double amount = ListTexts::stored(*ListTexts::parseAmount(e.valor));
    const QVariant none;
    if (!db.update(QStringLiteral("ContaFiado"),
                   {{QStringLiteral("Data"), PtBr::toDbDate(*PtBr::parseDate(e.data))},
                    {QStringLiteral("Descricao"), e.descricao},
                    {QStringLiteral("Entrada"), e.entrada ? QVariant(amount) : none},
                    {QStringLiteral("Saida"), e.entrada ? none : QVariant(amount)}},
                   codigo))
        return Saved::Failed;
    if (!Books::RecalculaSaldos(db, Books::Book::ContaFiado, client)) return Saved::Failed;
    return t.commit() ? Saved::Written : Saved::Failed;
}

bool remove(Database& db, qint64 codigo, const Shown* shown, QString* why) {
    Database::Transaction t(db);
    const std::vector<QVariantList> rows =
        db.rows(QStringLiteral("SELECT CodCliente, Data, Descricao, Entrada, Saida FROM ContaFiado "
                               "WHERE Codigo = ?"),
                {codigo});
    // A row already gone, read without error, counts as deleted: true is returned with nothing
    // written.
    if (rows.empty()) return db.lastError().isEmpty();
    // Deleted only as the window showed it: a debit a reclosing lowered
    // meanwhile is not written off at a figure the operator never saw.
    if (shown) {
        const QString changed = changedSince(rows.front(), *shown);
        if (!changed.isEmpty()) {
            if (why) *why = changed;
            return false;
        }
    }
    const qint64 client = rows.front().value(0).toLongLong();
    if (!db.exec(QStringLiteral("DELETE FROM ContaFiado WHERE Codigo = ?"), {codigo})) return false;
    if (!Books::RecalculaSaldos(db, Books::Book::ContaFiado, client)) return false;
    return t.commit();
}

}  // namespace ClientAccount
