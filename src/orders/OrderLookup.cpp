/*
 * Finds a vehicle together with its client, or a part, from what the operator typed, and opens a
 * stored order in the query window. Both lookups return nullopt for an empty text or no match, and
 * when several rows match they take the one with the lowest code. showOrder checks that the order
 * exists before it sets the shared opening mode and record code and shows the window.
 */
#include "orders/OrderLookup.h"

#include <QVariant>
#include <vector>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/PtBr.h"

namespace OrderLookup {

namespace {

QString textOf(const QVariant& v) { return NullToEmpty(v).toString(); }

}  // namespace

std::optional<Vehicle> vehicle(Database& db, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    static const QString select = QStringLiteral(
        "SELECT Veiculos.Codigo, Veiculos.CodCliente, Veiculos.MarcaModelo, Veiculos.Ano, "
        "Veiculos.Cor, Veiculos.Placas, Veiculos.Combustivel, Veiculos.Observacoes, "
        "Veiculos.Chassi, Clientes.Codigo, Clientes.Nome, Clientes.Fone1, Clientes.Celular "
        "FROM Veiculos, Clientes WHERE Clientes.Codigo = Veiculos.CodCliente AND ");
    static const QString tail = QStringLiteral(" ORDER BY Veiculos.Codigo LIMIT 1");
    std::vector<QVariantList> rows;
    // A text that reads as a whole number is looked up only as a vehicle code, never as a plate.
    // When that lookup finds nothing, the text is tried as a chassis whichever kind it is.
    // Example: "123" finds vehicle 123, and failing that a chassis "123".
    if (const auto code = PtBr::wholeNumber(typed))
        rows = db.rows(select + QStringLiteral("Veiculos.Codigo = ?") + tail, {*code});
    else
        rows = db.rows(select + QStringLiteral("Veiculos.Placas = ?") + tail, {typed});
    if (rows.empty())
        rows = db.rows(select + QStringLiteral("Veiculos.Chassi = ?") + tail, {typed});
    if (rows.empty()) return std::nullopt;

    const QVariantList& row = rows.front();
    Vehicle v;
    v.codigo = row.value(0).toLongLong();
    v.marcaModelo = textOf(row.value(2));
    v.ano = textOf(row.value(3));
    v.cor = textOf(row.value(4));
    v.placas = textOf(row.value(5));
    v.combustivel = textOf(row.value(6));
    v.observacoes = textOf(row.value(7));
    v.chassi = textOf(row.value(8));
    // The client code comes from the joined Clientes row and is kept as text.
    v.codCliente = textOf(row.value(9));
    v.nome = textOf(row.value(10));
    v.fone1 = textOf(row.value(11));
    v.celular = textOf(row.value(12));
    return v;
}

std::optional<Part> part(Database& db, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    // One query matches either the internal code read from the text by PtBr::val or the external
    // code as typed; when these name different parts, the lower internal code wins.
    const auto rows =
        db.rows(QStringLiteral("SELECT Codigo, Nome, PS, UM, ValorVenda FROM Pecas "
                               "WHERE Codigo = ? OR CodExterno = ? ORDER BY Codigo LIMIT 1"),
                {PtBr::val(typed), typed});
    if (rows.empty()) return std::nullopt;
    const QVariantList& row = rows.front();
    Part p;
    p.codigo = row.value(0).toLongLong();
    p.nome = textOf(row.value(1));
    p.ps = textOf(row.value(2));
    p.um = textOf(row.value(3));
    p.valorVenda = row.value(4).toDouble();
    return p;
}

bool showOrder(qint64 order) {
    // A zero or negative code returns false without a message.
    if (order <= 0) return false;
    if (!BancoDados()
             .scalar(QStringLiteral("SELECT Codigo FROM OrdemServico WHERE Codigo = ?"), {order})
             .isValid()) {
        MsgBox(QStringLiteral("Código da O.S. não localizado"), MsgButtons::OK,
               MsgIcon::Exclamation);
        return false;
    }
    // The mode and record code are set before the window is shown.
    ModoAbertura = ModoVerOS;
    CodRegistro = static_cast<qint32>(order);
    Forms::show(QStringLiteral("frmOSConsulta"));
    return true;
}

}  // namespace OrderLookup
