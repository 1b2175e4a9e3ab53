// The information box of a client, a vehicle or a part, shown by the small
// information buttons beside those fields.
#include <QSqlQuery>
#include <cmath>

#include "common/Funcoes.h"
#include "platform/Dialogs.h"
#include "platform/PtBr.h"

namespace {

// Box lines end in carriage return and line feed.
const QString kEol = QStringLiteral("\r\n");

// A whole number typed as a code ("0007", " 12 "), or nothing.
std::optional<qint64> codeOf(const QString& key) {
    const auto v = PtBr::parseNumber(key);
    // A value with a fraction, or one above 9e15, is not a code; beyond about that size a double
    // no longer holds every whole number exactly.
    if (!v || *v != std::floor(*v) || std::abs(*v) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(*v);
}

QString textOf(const QVariant& v) { return NullToEmpty(v).toString(); }
// A null code shows as empty rather than as 0.
QString codeText(const QVariant& v) { return v.isNull() ? QString() : PtBr::code(v.toLongLong()); }
QString moneyText(const QVariant& v) {
    // The amount is rounded to cents before it is formatted.
    return v.isNull() ? QString() : PtBr::money(PtBr::roundCents(v.toDouble()));
}

QString clientBox(const QSqlQuery& q) {
    // Value indexes follow the client SELECT in ShowInfo; the street and its number share one
    // line, joined by ", ".
    return QStringLiteral("Código Cliente:\t") + codeText(q.value(0)) + kEol +
           QStringLiteral("Nome Cliente:\t") + textOf(q.value(1)) + kEol +
           QStringLiteral("Endereço:\t") + textOf(q.value(2)) + QStringLiteral(", ") +
           textOf(q.value(3)) + kEol + QStringLiteral("Complemento:\t") + textOf(q.value(4)) +
           kEol + QStringLiteral("Bairro:\t\t") + textOf(q.value(5)) + kEol +
           QStringLiteral("Cidade:\t\t") + textOf(q.value(6)) + kEol +
           QStringLiteral("Fone1:\t\t") + textOf(q.value(7)) + kEol + QStringLiteral("Fone2:\t\t") +
           textOf(q.value(8)) + kEol + QStringLiteral("Celular:\t\t") + textOf(q.value(9)) + kEol +
           kEol + QStringLiteral("Observações:") + kEol + textOf(q.value(10));
}

QString vehicleBox(const QSqlQuery& q) {
    // Index 7 is Clientes.Nome, the last column selected but printed second.
    return QStringLiteral("Código:\t\t") + codeText(q.value(0)) + kEol +
           QStringLiteral("Nome Cliente:\t") + textOf(q.value(7)) + kEol +
           QStringLiteral("Marca/Modelo:\t") + textOf(q.value(1)) + kEol +
           QStringLiteral("Ano:\t\t") + textOf(q.value(2)) + kEol + QStringLiteral("Cor:\t\t") +
           textOf(q.value(3)) + kEol + QStringLiteral("Placas:\t\t") + textOf(q.value(4)) + kEol +
           QStringLiteral("Combustível:\t") + textOf(q.value(5)) + kEol +
           QStringLiteral("Observações:") + kEol + textOf(q.value(6)) + kEol;
}

QString partBox(const QSqlQuery& q) {
    // The UM column sets how every quantity in the box is written.
    const int unit = q.value(4).toInt();
    QString s = QStringLiteral("Cód. Peça:\t") + codeText(q.value(0)) + kEol +
                QStringLiteral("Nome Peça:\t") + textOf(q.value(1)) + kEol +
                QStringLiteral("Aplicação:\t") + textOf(q.value(2)) + kEol +
                QStringLiteral("Unidade Med.:\t") + FormatQtyByUnit(QVariant(), unit, true) + kEol +
                QStringLiteral("Valor Custo:\t") + moneyText(q.value(5)) + kEol +
                QStringLiteral("Valor Venda:\t") + moneyText(q.value(6)) + kEol;
    // Stock-controlled parts hold -1 (any non-zero value counts as on).
    if (q.value(8).toInt() != 0)
        s += QStringLiteral("Estoque Mín.:\t") + FormatQtyByUnit(q.value(7), unit) + kEol +
             QStringLiteral("Estoque Atual:\t") + FormatQtyByUnit(q.value(9), unit) + kEol;
    return s;
}

}  // namespace

void ShowInfo(int kind, const QString& key) {
    Database& db = BancoDados();
    // With the data file closed, nothing is shown and no message appears.
    if (!db.isOpen()) return;
    QSqlQuery q;
    switch (kind) {
        case 0: {
            const auto code = codeOf(key);
            // A key that is not a whole-number code shows no box.
            if (!code) return;
            q = db.query(QStringLiteral("SELECT Codigo, Nome, Endereco, Numero, Complemento, "
                                        "Bairro, Cidade, Fone1, Fone2, Celular, Observacoes "
                                        "FROM Clientes WHERE Codigo = ?"),
                         {*code});
            break;
        }
        case 1: {
            // A key made of digits is a vehicle code; any other is a plate.
            const QString select = QStringLiteral(
                "SELECT Veiculos.Codigo, Veiculos.MarcaModelo, Veiculos.Ano, Veiculos.Cor, "
                "Veiculos.Placas, Veiculos.Combustivel, Veiculos.Observacoes, Clientes.Nome "
                "FROM Veiculos, Clientes WHERE Clientes.Codigo = Veiculos.CodCliente AND ");
            // A plate can match several vehicles; ORDER BY puts the lowest code first, and that is
            // the one shown.
            if (const auto code = codeOf(key))
                q = db.query(select + QStringLiteral("Veiculos.Codigo = ?"), {*code});
            else
                q = db.query(
                    select + QStringLiteral("Veiculos.Placas = ? ORDER BY Veiculos.Codigo"), {key});
            break;
        }
        case 2: {
            const auto code = codeOf(key);
            if (!code) return;
            q = db.query(
                QStringLiteral("SELECT Pecas.Codigo, Pecas.Nome, Pecas.MarcaModelo, Pecas.PS, "
                               "Pecas.UM, Pecas.ValorCusto, Pecas.ValorVenda, Pecas.EstoqueMinimo, "
                               "Pecas.ControlaEstoque, Estoque.Estoque FROM Pecas, Estoque "
                               "WHERE Pecas.Codigo = Estoque.CodPeca AND Pecas.Codigo = ? "
                               "ORDER BY Estoque.Codigo DESC"),
                {*code});
            break;
        }
        default:
            // Any other kind shows nothing.
            return;
    }
    // A failed query or a key with no matching row ends here without a message.
    if (!q.isActive() || !q.next()) return;
    // Only kinds 0, 1 and 2 reach this line, so the last branch always means a part.
    const QString text = kind == 0 ? clientBox(q) : kind == 1 ? vehicleBox(q) : partBox(q);
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}
