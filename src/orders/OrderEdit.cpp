/*
 * Reads a stored service order for the alteration window and writes its changes: item add, remove
 * and edit, header save, client move and deletion. Each item write opens a transaction, checks the
 * order's open mark with openState, writes the item row, checks with totalOfStoredItems that the
 * window's new total equals the stored items' total, then writes Valor and commits. Any earlier
 * return leaves the transaction uncommitted. saveHeader likewise rereads the order's marks inside
 * its transaction and writes only over what the window loaded. remove reads the money held in the
 * books first and deletes nothing while any remains.
 */
#include "orders/OrderEdit.h"
#include "orders/Items.h"

#include <QSqlQuery>

#include "common/Funcoes.h"
#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "orders/OrderQuery.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace OrderEdit {

namespace {

// Null reads as an empty text, so a Null column and an empty one compare equal in Marks.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Null and 0 are false and any other number is true, so a Null EmAberto reads as closed.
bool flag(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }
// An emptied header field is stored as Null rather than as an empty text.
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Valor is stored rounded to the cent; false when the update fails.
bool writeValue(Database& db, qint64 codOS, double valorOrdem) {
    return db.exec(QStringLiteral("UPDATE OrdemServico SET Valor = ? WHERE Codigo = ?"),
                   {PtBr::roundCents(valorOrdem), codOS});
}

// Whether the window's total, after its change, is the total of the items
// as they are stored now (read inside the write's transaction). Otherwise the
// window showed items that another computer has changed since, and its total
// would be written over theirs.
bool totalOfStoredItems(Database& db, qint64 codOS, double valorOrdem) {
    // The layout is read from the settings file at each call, so the comparison follows the layout
    // in force at the write, not the one in force when the window loaded.
    return OrderQuery::itemTotals(db, codOS)
        .shows(PtBr::toCents(valorOrdem), Items::isTabLayout(Items::currentLayout()));
}

// The order as an item write finds it inside its transaction: Ok while it is
// open, Closed once closed (EmAberto false or Null, as the window's load
// reads it), NotFound when it is gone. With Reopen a closed order is marked
// open again (inside the caller's transaction) and the write goes on.
Result openState(Database& db, qint64 codOS, WhenClosed whenClosed = WhenClosed::Refuse) {
    const auto rows =
        db.rows(QStringLiteral("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?"), {codOS});
    // No row, or a row without the column, counts as a vanished order.
    if (rows.empty() || rows.front().isEmpty()) return Result::NotFound;
    if (flag(rows.front().front())) return Result::Ok;
    if (whenClosed == WhenClosed::Refuse) return Result::Closed;
    // The reopen runs in the caller's transaction, so it is committed only together with the item
    // write that follows it.
    return db.exec(QStringLiteral("UPDATE OrdemServico SET EmAberto = 1 WHERE Codigo = ?"), {codOS})
               ? Result::Ok
               : Result::Failed;
}

// Gives the stored payment date as a date text with the time part dropped; a value PtBr::fromDb
// does not read gives an empty text.
QString paymentDate(const QVariant& v) {
    const auto d = PtBr::fromDb(v);
    return d ? PtBr::date(d->date()) : QString();
}

// The order's marks as they stand now; nullopt when it is gone or the read
// fails (`failed` tells which).
std::optional<Marks> storedMarks(Database& db, qint64 codOS, bool* failed) {
    // `failed` is dereferenced, so it must point to a bool; it becomes true only when no row came
    // back and the database reports an error, so a gone order with no error is NotFound in
    // saveHeader.
    const auto rows = db.rows(QStringLiteral("SELECT EmAberto, Pago, DataPagto, FormaPagto, "
                                             "DataOut FROM OrdemServico WHERE Codigo = ?"),
                              {codOS});
    *failed = !db.lastError().isEmpty() && rows.empty();
    // A row with fewer than five columns is treated like no row.
    if (rows.empty() || rows.front().size() < 5) return std::nullopt;
    const QVariantList& r = rows.front();
    // Built with the same text, flag and paymentDate readings as load, so the marks of an
    // unchanged order compare equal to Order::marks().
    return Marks{flag(r[0]), flag(r[1]), paymentDate(r[2]), text(r[3]), text(r[4])};
}

// A column size of zero or less falls back to `padrao`.
int columnSizeOr(Database& db, const QString& tabela, const QString& column, int padrao) {
    const int n = columnSize(db, tabela, column);
    return n > 0 ? n : padrao;
}

}  // namespace

// The inner joins drop the row when the order's vehicle or client is missing, which gives nullopt
// just as an absent order or an inactive query does.
std::optional<Order> load(Database& db, qint64 codigo) {
    QSqlQuery q = db.query(
        QStringLiteral(
            "SELECT Veiculos.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Placas, "
            "Veiculos.Combustivel, Veiculos.Cor, OrdemServico.KM, OrdemServico.Observacao, "
            "Clientes.Codigo, Clientes.Nome, Clientes.Fone1, Clientes.Celular, "
            "OrdemServico.Valor, OrdemServico.DataPagto, OrdemServico.FormaPagto, "
            "OrdemServico.Pago, OrdemServico.EmAberto, OrdemServico.Descricao, "
            "OrdemServico.Mecanico, OrdemServico.DataOut FROM OrdemServico "
            "JOIN Veiculos ON Veiculos.Codigo = OrdemServico.CodVeiculo "
            "JOIN Clientes ON Clientes.Codigo = OrdemServico.CodCliente "
            "WHERE OrdemServico.Codigo = ?"),
        {codigo});
    if (!q.isActive() || !q.next()) return std::nullopt;
    Order o;
    // Indices follow the SELECT list: 0 is the vehicle's code, 8 the client's.
    o.codVeiculo = q.value(0).toLongLong();
    o.marcaModelo = text(q.value(1));
    o.ano = text(q.value(2));
    o.placas = text(q.value(3));
    o.combustivel = text(q.value(4));
    o.cor = text(q.value(5));
    o.km = text(q.value(6));
    o.observacao = text(q.value(7));
    o.codCliente = q.value(8).toLongLong();
    o.nome = text(q.value(9));
    o.fone1 = text(q.value(10));
    o.celular = text(q.value(11));
    // Valor is rounded to the cent on reading, so the window starts from a whole-cent total.
    o.valor = PtBr::roundCents(q.value(12).toDouble());
    o.dataPagto = paymentDate(q.value(13));
    o.formaPagto = text(q.value(14));
    o.pago = flag(q.value(15));
    o.emAberto = flag(q.value(16));
    o.descricao = text(q.value(17));
    o.mecanico = text(q.value(18));
    // DataOut stays the stored text; saveHeader takes a non-empty one as the closing moment.
    o.dataOut = text(q.value(19));
    return o;
}

bool exists(Database& db, qint64 codigo) {
    return db.scalar(QStringLiteral("SELECT Codigo FROM OrdemServico WHERE Codigo = ?"), {codigo})
        .isValid();
}

int maxDescription(Database& db) {
    // 255 when the column's size cannot be read.
    return columnSizeOr(db, QStringLiteral("OSPecas"), QStringLiteral("Descricao"), 255);
}

Result addItem(Database& db, qint64 codOS, const Item& item, double valorOrdem, qint64* codigo) {
    // The length check runs before the transaction, so an overlong description is Refused even for
    // a closed or missing order.
    if (item.descricao.size() > maxDescription(db)) return Result::Refused;
    Database::Transaction t(db);
    if (const Result state = openState(db, codOS); state != Result::Ok) return state;
    // The insert comes before the total check because the check must find the new item among the
    // stored ones; a negative code means the insert failed.
    const qint64 novo = db.insert(QStringLiteral("OSPecas"),
                                  {{QStringLiteral("CodOS"), codOS},
                                   {QStringLiteral("CodPeca"), item.codPeca},
                                   {QStringLiteral("Quantidade"), item.quantidade},
                                   {QStringLiteral("Descricao"), item.descricao},
                                   {QStringLiteral("ValorUnit"), PtBr::roundCents(item.valorUnit)},
                                   {QStringLiteral("PSA"), item.psa}});
    if (novo < 0) return Result::Failed;
    // When the stored items, the new one included, do not add up to `valorOrdem`, the window's
    // view was out of date: Changed, with the insert left uncommitted.
    if (!totalOfStoredItems(db, codOS, valorOrdem)) return Result::Changed;
    if (!writeValue(db, codOS, valorOrdem) || !t.commit()) return Result::Failed;
    // The new code is handed out only after the commit, so `codigo` is left untouched on every
    // other result.
    if (codigo) *codigo = novo;
    return Result::Ok;
}

Result removeItem(Database& db, qint64 codOS, qint64 codItem, double valorOrdem,
                  WhenClosed whenClosed) {
    Database::Transaction t(db);
    // Unlike addItem, a closed order is reopened here when the caller passes Reopen.
    if (const Result state = openState(db, codOS, whenClosed); state != Result::Ok) return state;
    if (!db.exec(QStringLiteral("DELETE FROM OSPecas WHERE Codigo = ?"), {codItem}))
        return Result::Failed;
    // The check runs after the delete, so the stored items it sums no longer include the removed
    // one.
    if (!totalOfStoredItems(db, codOS, valorOrdem)) return Result::Changed;
    if (!writeValue(db, codOS, valorOrdem)) return Result::Failed;
    return t.commit() ? Result::Ok : Result::Failed;
}

Result updateItem(Database& db, qint64 codOS, qint64 codItem, const Item& item, double valorOrdem,
                  WhenClosed whenClosed) {
    if (item.descricao.size() > maxDescription(db)) return Result::Refused;
    Database::Transaction t(db);
    // The stored kind letter is read up front so it is at hand as the fallback for an empty
    // `item.psa`.
    const QVariant guardado =
        db.scalar(QStringLiteral("SELECT PSA FROM OSPecas WHERE Codigo = ?"), {codItem});
    const bool existe =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM OSPecas WHERE Codigo = ?"), {codItem})
            .toLongLong() > 0;
    // A missing item is reported before the order's open state is read, so NotFound wins over
    // Closed.
    if (!existe) return Result::NotFound;
    if (const Result state = openState(db, codOS, whenClosed); state != Result::Ok) return state;
    // Example: an item stored as "Z" and sent with an empty psa is rewritten as "Z".
    const QVariant psa = item.psa.isEmpty() ? guardado : QVariant(item.psa);
    if (!db.exec(QStringLiteral("UPDATE OSPecas SET CodPeca = ?, Quantidade = ?, Descricao = ?, "
                                "ValorUnit = ?, PSA = ? WHERE Codigo = ?"),
                 {item.codPeca, item.quantidade, item.descricao, PtBr::roundCents(item.valorUnit),
                  psa, codItem}))
        return Result::Failed;
    if (!totalOfStoredItems(db, codOS, valorOrdem)) return Result::Changed;
    if (!writeValue(db, codOS, valorOrdem)) return Result::Failed;
    return t.commit() ? Result::Ok : Result::Failed;
}

// Fields are checked in the listed order and the first too long is returned, so with KM and
// Mecanico both overlong the result names KM. Example: an 11-character KM against a size of 10 (or
// the default 10 when unknown) gives {"KM", 10}.
Overflow checkHeader(Database& db, const Header& c) {
    const QString tabela = QStringLiteral("OrdemServico");
    const struct {
        const char* column;
        const QString* texto;
        int padrao;
    } fields[] = {{"KM", &c.km, 10},
                  {"Observacao", &c.observacao, 250},
                  {"FormaPagto", &c.formaPagto, 40},
                  {"Descricao", &c.descricao, 255},
                  {"Mecanico", &c.mecanico, 200}};
    for (const auto& field : fields) {
        const QString column = QString::fromLatin1(field.column);
        const int n = columnSizeOr(db, tabela, column, field.padrao);
        // Length is QString::size, counted in UTF-16 units.
        if (field.texto->size() > n) return {column, n};
    }
    return {};
}

Result saveHeader(Database& db, qint64 codOS, const Header& c, const Marks& asLoaded) {
    // Both checks come before the transaction, so a Refused save reads no marks.
    if (!checkHeader(db, c).ok()) return Result::Refused;
    QVariant dataPagto;
    if (!c.dataPagto.isEmpty()) {
        const auto d = PtBr::parseDate(c.dataPagto);
        if (!d) return Result::Refused;
        // An empty date text stays a Null QVariant, which clears DataPagto.
        dataPagto = PtBr::toDbDate(*d);
    }
    Database::Transaction t(db);
    bool failed = false;
    const std::optional<Marks> now = storedMarks(db, codOS, &failed);
    // A failed read is Failed; an order that is gone is NotFound.
    if (!now) return failed ? Result::Failed : Result::NotFound;
    // A difference in any of the five marks, even only the payment form, returns Closed.
    if (!(*now == asLoaded)) return Result::Closed;
    // Example: an order open now with DataOut set, saved with its open mark cleared, is Reopened;
    // the same save on an order without DataOut writes EmAberto 0.
    if (now->emAberto && !c.emAberto && !now->dataOut.isEmpty()) return Result::Reopened;
    const bool ok = db.exec(
        QStringLiteral("UPDATE OrdemServico SET KM = ?, Observacao = ?, Pago = ?, EmAberto = ?, "
                       "DataPagto = ?, FormaPagto = ?, Descricao = ?, Mecanico = ? "
                       "WHERE Codigo = ?"),
        {nullIfEmpty(c.km), nullIfEmpty(c.observacao), c.pago ? 1 : 0, c.emAberto ? 1 : 0,
         dataPagto, nullIfEmpty(c.formaPagto), nullIfEmpty(c.descricao), nullIfEmpty(c.mecanico),
         codOS});
    // commit runs only when the update succeeded.
    return ok && t.commit() ? Result::Ok : Result::Failed;
}

// These steps run without a transaction; NotFound is reported before the client is looked up.
Result changeClient(Database& db, qint64 codOS, qint64 codCliente) {
    if (!exists(db, codOS)) return Result::NotFound;
    if (!db.scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Codigo = ?"), {codCliente})
             .isValid())
        return Result::ClientNotFound;
    return db.exec(QStringLiteral("UPDATE OrdemServico SET CodCliente = ? WHERE Codigo = ?"),
                   {codCliente, codOS})
               ? Result::Ok
               : Result::Failed;
}

Money moneyInBooks(Database& db, qint64 codOS) {
    Money out;
    const Payments::OrderMoney held = Payments::orderInBooks(db, codOS);
    out.ok = held.ok;
    // Index i of held.perBook and held.perBookDate is taken as books[i].
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1,
                                      Books::Book::Banco2};
    // Nothing is listed when the read failed, and books holding zero or less are left out, so ok
    // with empty `books` means no money held.
    for (int i = 0; held.ok && i < 3; ++i)
        if (held.perBook[i] > 0)
            out.books.push_back({Books::caption(books[i]), held.perBook[i], held.perBookDate[i]});
    return out;
}

Result remove(Database& db, qint64 codOS, Money* money) {
    Database::Transaction t(db);
    // The money is read inside the transaction before any delete and handed to `money` whatever
    // the outcome.
    const Money held = moneyInBooks(db, codOS);
    if (money) *money = held;
    if (!held.ok) return Result::Failed;
    if (!held.books.empty()) return Result::Refused;
    // The order row goes first, then its items; a failure of either delete returns before the
    // commit.
    if (!db.exec(QStringLiteral("DELETE FROM OrdemServico WHERE Codigo = ?"), {codOS}))
        return Result::Failed;
    if (!db.exec(QStringLiteral("DELETE FROM OSPecas WHERE CodOS = ?"), {codOS}))
        return Result::Failed;
    return t.commit() ? Result::Ok : Result::Failed;
}

QString refusalText(const Money& money) {
    QStringList held;
    for (const Money::Held& h : money.books) {
        // Each entry reads like "R$ 50,00 no Livro Caixa", with " em " and the date added only
        // when the date is valid.
        QString text = QStringLiteral("R$ %1 no %2").arg(ListTexts::money(h.cents), h.book);
        if (h.date.isValid()) text += QStringLiteral(" em ") + PtBr::date(h.date);
        held << text;
    }
    QString all = held.value(0);
    // Two entries join as "a e b", three as "a, b e c".
    if (held.size() > 1) {
        const QString last = held.takeLast();
        all = held.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
    }
    // The plural "os pagamentos" is used when more than one book holds money.
    return QStringLiteral("Esta O.S. tem %1. Estorne %2 antes de excluí-la.")
        .arg(all, money.books.size() > 1 ? QStringLiteral("os pagamentos")
                                         : QStringLiteral("o pagamento"));
}

}  // namespace OrderEdit
