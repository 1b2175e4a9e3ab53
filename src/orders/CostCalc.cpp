/*
 * Checks the five rate and hour texts, then builds the price in whole cents. The third subtotal,
 * labour and parts make the cost. Expenses, profit and the two taxes each come from PercentOf on
 * the running total as text, are read back to cents and are added. The running total is written
 * with totalText after each stage, so every figure in steps and total is exact to the cent.
 */
#include "orders/CostCalc.h"

#include "common/Funcoes.h"
#include "orders/Items.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace CostCalc {

namespace {

// A figure read from a label or a looked-up value: not a number counts as 0.
qint64 cents(const QString& text) { return Items::readCents(text); }

// A negative number is refused as well as a text that is not a number; zero passes.
std::optional<double> rate(const QString& text) {
    const auto v = PtBr::parseNumber(text);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

}  // namespace

// Worked: 3860 gives "38" and a fraction of 60, so "38,60", then one trailing zero is chopped to
// "38,6". 10000 has no fraction and stays "100". 5 gives "0,05". -7288 is formatted from 7288 and
// gives "-72,88". Only one zero can be chopped, because a fraction of "00" never reaches the chop.
QString totalText(qint64 c) {
    const bool negative = c < 0;
    const qint64 a = negative ? -c : c;
    QString s = QString::number(a / 100);
    const qint64 frac = a % 100;
    if (frac != 0) {
        s += QLatin1Char(',');
        s += QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
        if (s.endsWith(QLatin1Char('0'))) s.chop(1);
    }
    return negative ? QLatin1Char('-') + s : s;
}

Result calculate(Database& db, const Input& e) {
    Result r;
    const struct {
        const QString* texto;
        const char* field;
        const char* message;
    } checks[] = {
        {&e.pDespesa, "txtPDespesa", "Taxa de Despesas Administrativas Inválida"},
        {&e.pLucro, "txtPTaxaLucro", "Taxa de Lucro Inválida"},
        {&e.pISS, "txtPISS", "Taxa de ISS Inválida"},
        {&e.pSimples, "txtPSimples", "Taxa de Simples Inválida"},
        {&e.horas, "txtHorasTrabalhadas", "Horas Trabalhadas Inválida"},
    };
    // The boxes are checked in the listed order and the first refusal ends the run, so a refused
    // result carries only error and errorControl.
    for (const auto& c : checks) {
        if (!rate(*c.texto)) {
            r.error = QString::fromUtf8(c.message);
            r.errorControl = QString::fromLatin1(c.field);
            return r;
        }
    }
    // Each text was accepted by the loop above, so each rate holds a value here.
    const double pDespesa = *rate(e.pDespesa);
    const double pLucro = *rate(e.pLucro);
    const double pISS = *rate(e.pISS);
    const double pSimples = *rate(e.pSimples);
    const double horas = *rate(e.horas);

    // 1. the third subtotal; 2. labour.
    qint64 total = cents(e.subtotalT);
    // An hourly rate that is not a number counts as 0 rather than being refused.
    const double valorHora = PtBr::parseNumber(e.valorHora).value_or(0);
    // Worked with the defaults: 1 hour at 18,60 gives 1860 cents of labour.
    const qint64 mo = PtBr::toCents(Items::lineTotal(horas, valorHora));
    r.totalMO = PtBr::money(PtBr::fromCents(mo));

    // 3. parts: as typed, or the cost price of every part row of the list.
    qint64 pecas = 0;
    // Any typed number, even a negative one, replaces the parts' own costs, and the box keeps the
    // text as typed.
    if (const auto typed = PtBr::parseNumber(e.custoPecas)) {
        pecas = PtBr::toCents(*typed);
        r.custoPecas = e.custoPecas;
    } else {
        // Rows of another kind and rows whose code is not a whole number add nothing. A quantity
        // that is not a number counts as 0, and each cost is rounded to the cent before it is
        // multiplied.
        for (const auto& linha : e.rows) {
            if (linha.tipo != Items::KindPart) continue;
            bool okCode = false;
            const qint64 codigo = linha.codigo.trimmed().toLongLong(&okCode);
            if (!okCode) continue;
            const QVariant custo =
                DLookup(db, QStringLiteral("ValorCusto"), QStringLiteral("Pecas"),
                        QStringLiteral("Codigo = ?"), {codigo});
            const double qtd = PtBr::parseNumber(linha.quantidade).value_or(0);
            pecas += PtBr::toCents(Items::lineTotal(qtd, PtBr::roundCents(custo.toDouble())));
        }
        r.custoPecas = PtBr::money(PtBr::fromCents(pecas));
    }

    // 4. the cost.
    total += pecas + mo;
    r.steps << totalText(total);
    // 5, 6. expenses on the cost.
    r.despesas = PercentOf(PtBr::fromCents(total), pDespesa);
    total += cents(r.despesas);
    r.steps << totalText(total);
    // 7, 8. profit on cost plus expenses.
    r.lucro = PercentOf(PtBr::fromCents(total), pLucro);
    total += cents(r.lucro);
    r.steps << totalText(total);
    // 9, 10, 11. both taxes on the same base.
    r.iss = PercentOf(PtBr::fromCents(total), pISS);
    r.simples = PercentOf(PtBr::fromCents(total), pSimples);
    total += cents(r.simples) + cents(r.iss);
    r.steps << totalText(total);
    // The price is the last entry written to steps.
    r.total = totalText(total);
    return r;
}

}  // namespace CostCalc
