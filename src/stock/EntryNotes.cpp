/*
 * Builds, saves and reads supplier entry notes over the Database wrapper, turning stored doubles
 * into whole cents at each boundary. save writes the note row first, then its lines, then each
 * part's cost price and stock ledger row, all under one Database::Transaction whose commit is the
 * last step. The listing functions share situationFilter and period, so both windows filter by the
 * same paid rule and the same whole-day bounds. showItems relies on itemRows keeping its rows and
 * codes vectors in step, one code per row.
 */
#include "stock/EntryNotes.h"

#include <QSqlQuery>
#include <limits>

#include "common/Funcoes.h"
#include "ledgers/StockLedger.h"
#include "orders/Items.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

namespace EntryNotes {

namespace {

// Kept as UTF-8 bytes because the table cells are appended as byte arrays; "Não" is converted once
// rather than on every row.
const QByteArray kSim = QByteArrayLiteral("Sim");
const QByteArray kNao = QStringLiteral("Não").toUtf8();

// A stored amount as "###,##0.00"; "" for Null.
void appendAmount(TextTable& t, const Database::RowReader& r, int col) {
    // A Null amount gives an empty cell, so it is not shown as 0,00.
    if (r.isNull(col))
        t.appendEmpty();
    else
        ListTexts::appendMoney(t, PtBr::toCents(r.toDouble(col)));
}

// The day bounds of a period, both days whole.
QVariantList period(const QDate& from, const QDate& to) {
    return PtBr::dayBounds(from, to);
}

// Paid keeps nonzero marks; Unpaid also takes NULL, so a note never marked counts as unpaid; All,
// or any other index, adds no condition.
QString situationFilter(const QString& column, int situation) {
    switch (situation) {
        case Paid:
            return QStringLiteral(" AND ") + column + QStringLiteral(" <> 0");
        case Unpaid:
            return QStringLiteral(" AND (") + column + QStringLiteral(" = 0 OR ") + column +
                   QStringLiteral(" IS NULL)");
        default:
            return QString();
    }
}

}  // namespace

// Empty text returns before any query is run.
std::optional<Part> findPart(Database& db, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    // The same text is bound twice, its leading number against Codigo and the whole text against
    // CodExterno; ORDER BY with LIMIT 1 keeps the lowest code when both match different parts.
    QSqlQuery q =
        db.query(QStringLiteral("SELECT Codigo, Nome, PS, UM, ValorCusto FROM Pecas "
                                "WHERE Codigo = ? OR CodExterno = ? ORDER BY Codigo LIMIT 1"),
                 {qint64(PtBr::val(typed)), typed});
    if (!q.next()) return std::nullopt;
    Part p;
    p.codigo = q.value(0).toLongLong();
    p.nome = q.value(1).toString();
    p.ps = q.value(2).toString();
    p.um = q.value(3).toInt();
    p.costCents = PtBr::toCents(q.value(4).toDouble());
    return p;
}

std::optional<QString> supplierName(Database& db, qint64 codigo) {
    QSqlQuery q =
        db.query(QStringLiteral("SELECT Nome FROM Fornecedores WHERE Codigo = ?"), {codigo});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Example: 1,5 units (1500) at 3,33 (333) gives 499500; adding 500 and dividing by 1000 gives 500
// cents. For -1500 the magnitude is rounded and the sign put back, giving -500 rather than -499.
qint64 lineTotalCents(qint64 quantityMilli, qint64 unitCents) {
    // Exact in integers: thousandths x cents = hundred-thousandths of a real.
    // Ten digits of quantity times ten of cost pass 64 bits: widen.
    const __int128 p = __int128(quantityMilli) * unitCents;
    const __int128 half = 500;
    const __int128 t = p >= 0 ? (p + half) / 1000 : -((-p + half) / 1000);
    // The clamp is symmetric at ±max, so the result never reaches the qint64 minimum.
    const __int128 hi = std::numeric_limits<qint64>::max();
    return t > hi ? qint64(hi) : t < -hi ? qint64(-hi) : qint64(t);
}

qint64 totalCents(const std::vector<Line>& lines) {
    qint64 sum = 0;
    // Each line is rounded before summing, so Valor equals the sum of the line totals the window
    // shows.
    for (const Line& l : lines) sum += lineTotalCents(l.quantityMilli, l.unitCents);
    return sum;
}

SaveResult save(Database& db, qint64 codForn, const QDate& data, const std::vector<Line>& lines,
                const QVariant& observacoes) {
    SaveResult result;
    // Every failure sets codigo to -1 and returns before commit, so the caller gets the failing
    // table's name plus the driver's last error.
    const auto fail = [&](const QString& what) {
        result.codigo = -1;
        result.error = what + QStringLiteral(": ") + db.lastError();
        return result;
    };
    Database::Transaction transaction(db);
    const qint64 codigo = db.insert(QStringLiteral("NotasEntradas"),
                                    {{QStringLiteral("CodForn"), codForn},
                                     {QStringLiteral("Data"), PtBr::toDbDate(data)},
                                     {QStringLiteral("Valor"), PtBr::fromCents(totalCents(lines))},
                                     {QStringLiteral("Observacoes"), observacoes},
                                     {QStringLiteral("Pago"), 0},
                                     {QStringLiteral("DataPagto"), QVariant()}});
    if (codigo < 0) return fail(QStringLiteral("NotasEntradas"));

    for (const Line& l : lines) {
        if (db.insert(QStringLiteral("NotasPecas"),
                      {{QStringLiteral("CodNota"), codigo},
                       {QStringLiteral("CodPeca"), l.codPeca},
                       {QStringLiteral("Quantidade"), double(l.quantityMilli) / 1000.0},
                       {QStringLiteral("Descricao"), l.descricao},
                       {QStringLiteral("ValorUnit"), PtBr::fromCents(l.unitCents)},
                       {QStringLiteral("PSA"), l.psa}}) < 0)
            return fail(QStringLiteral("NotasPecas"));
    }

    // One text serves every ledger row of this note.
    const QString stockText = entryNoteText(codigo);
    for (const Line& l : lines) {
        if (l.codPeca == 0) continue;  // a free line names no part
        QSqlQuery q = db.query(
            QStringLiteral("SELECT ValorCusto, ControlaEstoque FROM Pecas WHERE Codigo = ?"),
            {l.codPeca});
        // An inactive query is a failed read and aborts the save; a part that is simply not found
        // is skipped, with no cost update and no ledger row.
        if (!q.isActive()) return fail(QStringLiteral("Pecas"));
        if (!q.next()) continue;
        const QVariant cost = q.value(0);
        const bool controlled = q.value(1).toInt() != 0;
        // The read is finished before the UPDATE and ledger write run on the same connection.
        q.finish();
        // Compared in cents, so a stored cost that rounds to the line's cent is not rewritten.
        if (cost.isNull() || PtBr::toCents(cost.toDouble()) != l.unitCents) {
            if (!db.exec(QStringLiteral("UPDATE Pecas SET ValorCusto = ? WHERE Codigo = ?"),
                         {PtBr::fromCents(l.unitCents), l.codPeca}))
                return fail(QStringLiteral("Pecas"));
        }
        // Stock control is the part's own flag, so a part without any ledger
        // row yet still gets its row (its stock then starts from 0).
        if (controlled && LancaNoEstoque(db, l.codPeca, data, stockText, StockOperation::In,
                                         double(l.quantityMilli) / 1000.0) < 0)
            return fail(QStringLiteral("Estoque"));
    }
    if (!transaction.commit()) return fail(QStringLiteral("COMMIT"));
    result.codigo = codigo;
    return result;
}

// The note row goes first; if either DELETE fails the function returns before commit.
bool remove(Database& db, qint64 codNota) {
    Database::Transaction transaction(db);
    if (!db.exec(QStringLiteral("DELETE FROM NotasEntradas WHERE Codigo = ?"), {codNota}))
        return false;
    if (!db.exec(QStringLiteral("DELETE FROM NotasPecas WHERE CodNota = ?"), {codNota}))
        return false;
    return transaction.commit();
}

bool setPaid(Database& db, qint64 codNota, bool paid, const QDate& dataPagto) {
    // Unmarking always clears DataPagto as well.
    if (!paid)
        return db.exec(
            QStringLiteral("UPDATE NotasEntradas SET Pago = 0, DataPagto = NULL WHERE Codigo = ?"),
            {codNota});
    // An invalid date sets only the mark and leaves DataPagto untouched.
    if (!dataPagto.isValid())
        return db.exec(QStringLiteral("UPDATE NotasEntradas SET Pago = 1 WHERE Codigo = ?"),
                       {codNota});
    return db.exec(
        QStringLiteral("UPDATE NotasEntradas SET Pago = 1, DataPagto = ? WHERE Codigo = ?"),
        {PtBr::toDbDate(dataPagto), codNota});
}

std::optional<bool> isPaid(Database& db, qint64 codNota) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT COALESCE(Pago, 0) FROM NotasEntradas WHERE Codigo = ?"), {codNota});
    // An invalid value means no row matched; COALESCE makes a NULL mark read as unpaid.
    if (!v.isValid()) return std::nullopt;
    return v.toInt() != 0;
}

bool setObservations(Database& db, qint64 codNota, const QString& text) {
    // The optional is tested for presence, not its value: any existing note, paid or unpaid, gets
    // its text rewritten.
    if (!isPaid(db, codNota)) return false;
    return db.exec(QStringLiteral("UPDATE NotasEntradas SET Observacoes = ? WHERE Codigo = ?"),
                   {text, codNota});
}

TextTable consultationRows(Database& db, const QDate& from, const QDate& to, int situation) {
    TextTable t(7);
    const QString sql =
        QStringLiteral(
            "SELECT n.Codigo, f.Nome, n.Data, n.Valor, n.Pago, n.DataPagto, n.Observacoes "
            "FROM NotasEntradas n JOIN Fornecedores f ON f.Codigo = n.CodForn "
            "WHERE n.Data BETWEEN ? AND ?") +
        situationFilter(QStringLiteral("n.Pago"), situation) + QStringLiteral(" ORDER BY n.Codigo");
    // The two bounds bind the BETWEEN placeholders; the cells are appended in the SELECT's column
    // order.
    db.forEachRow(sql, period(from, to), [&t](const Database::RowReader& r) {
        ListTexts::appendCode(t, r.toInt64(0));
        r.appendText(1, t);
        ListTexts::appendDate(t, r.utf8(2));
        appendAmount(t, r, 3);
        t.append(r.toInt64(4) != 0 ? kSim : kNao);
        ListTexts::appendDate(t, r.utf8(5));
        r.appendText(6, t);
    });
    return t;
}

SupplierNotes supplierRows(Database& db, qint64 codForn, const QDate& from, const QDate& to,
                           int situation) {
    SupplierNotes out;
    // The supplier code comes first to match the first placeholder, then the two day bounds.
    QVariantList params{codForn};
    params += period(from, to);
    const QString sql = QStringLiteral(
                            "SELECT Codigo, Data, Valor, Pago, DataPagto, Observacoes "
                            "FROM NotasEntradas WHERE CodForn = ? AND Data BETWEEN ? AND ?") +
                        situationFilter(QStringLiteral("Pago"), situation) +
                        QStringLiteral(" ORDER BY Codigo");
    db.forEachRow(sql, params, [&out](const Database::RowReader& r) {
        // Unlike the consultation, the paid mark is the first cell here.
        const bool paid = r.toInt64(3) != 0;
        const qint64 cents = PtBr::toCents(r.toDouble(2));
        out.rows.append(paid ? kSim : kNao);
        ListTexts::appendCode(out.rows, r.toInt64(0));
        ListTexts::appendDate(out.rows, r.utf8(1));
        appendAmount(out.rows, r, 2);
        ListTexts::appendDate(out.rows, r.utf8(4));
        r.appendText(5, out.rows);
        out.paid.append(paid);
        // A row adds its cents to the total and to exactly one of paid or unpaid, so the two
        // always sum to totalCents.
        out.totalCents += cents;
        (paid ? out.paidCents : out.unpaidCents) += cents;
    });
    return out;
}

NoteItems itemRows(Database& db, qint64 codNota) {
    NoteItems out;
    // LEFT JOIN keeps free lines and lines whose part is gone; their UM is NULL and read as 0.
    db.forEachRow(
        QStringLiteral("SELECT n.Codigo, n.CodPeca, n.PSA, n.Quantidade, n.Descricao, "
                       "n.ValorUnit, p.UM FROM NotasPecas n LEFT JOIN Pecas p "
                       "ON p.Codigo = n.CodPeca WHERE n.CodNota = ? ORDER BY n.Codigo"),
        {codNota}, [&out](const Database::RowReader& r) {
            const double qty = r.toDouble(3);
            // The unit is rounded to cents before the line total, so the total matches the unit
            // shown.
            const double unit = PtBr::roundCents(r.toDouble(5));
            const int um = r.isNull(6) ? 0 : int(r.toInt64(6));
            // The arguments follow the column order of setupItemColumns: code, kind, quantity,
            // description, unit, total.
            out.rows.append(::Items::LinhaItem(r.toInt64(1), r.text(2), FormatQtyByUnit(qty, um),
                                               r.text(4), unit, ::Items::lineTotal(qty, unit)));
            out.codes.append(r.toInt64(0));
        });
    return out;
}

void setupItemColumns(ListView* list) {
    list->clearColumns();
    list->addColumn(QStringLiteral("Código"), 800);
    list->addColumn(QStringLiteral("Tipo"), 600);
    list->addColumn(QStringLiteral("Quantidade"), 1100, Qt::AlignRight);
    list->addColumn(QStringLiteral("Descrição"), 4600);
    list->addColumn(QStringLiteral("V. Unit."), 1300, Qt::AlignRight);
    list->addColumn(QStringLiteral("V. Total"), 1300, Qt::AlignRight);
}

void showItems(Database& db, qint64 codNota, ListView* list) {
    list->clear();
    // The list is emptied even when no note is chosen.
    if (codNota <= 0) return;
    NoteItems items = itemRows(db, codNota);
    list->setRows(items.rows);
    // Tags are set from index 1, the first row taking codes[0].
    for (int i = 0; i < items.codes.size(); ++i) list->setTag(i + 1, items.codes.at(i));
}

}  // namespace EntryNotes
