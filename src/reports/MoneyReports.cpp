/*
 * Builds the money reports: an order's payment breakdown, the orders of a period, payables or
 * receivables, debtors and cheques. Each one has a List (columns, text rows, per-row icons, or a
 * compact TextTable) and a ReportPage::Layout for printing. The list functions read rows through
 * Database::forEachRow and turn cells into text with ReportCells. Sums are kept in cents and
 * formatted only for the totals rows. An empty result gives a single not-found row. Each layout
 * starts from pageOf, then sets label lines, a header and rowLines, where rowLines maps list
 * columns to fixed-width, padded text fields.
 */
#include "reports/MoneyReports.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "common/Funcoes.h"
#include "ledgers/Payments.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StoredDates.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"
#include "reports/ReportCells.h"

namespace Reports {

namespace {

using ReportPage::Fit;
using ReportPage::Label;

constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
const QString kSpace = QStringLiteral(" ");
const QString kNotFound = QStringLiteral("Registro Não Localizado");

using ReportCells::cents;
using ReportCells::money;
using ReportCells::yesNo;

QString textOf(const Database::RowReader& r, int col) { return ReportCells::text(r, col); }
qint64 centsOf(const Database::RowReader& r, int col) { return cents(r, col); }
QString moneyOf(const Database::RowReader& r, int col) { return money(r, col); }
QString dayOf(const Database::RowReader& r, int col) { return ReportCells::day(r, col); }

// These are the page defaults: a title 40 wide, a name 96 wide, rows at font size 10, and 50 rows
// per page. The layout functions below override what differs.
ReportPage::Layout pageOf(const QString& title) {
    ReportPage::Layout page;
    page.title = {title};
    page.titleWidth = 40;
    page.nameWidth = 96;
    page.rowFontSize = 10;
    page.rowsPerPage = 50;
    return page;
}

// Each date is padded to 10 characters, so the text " à " always sits at the same place.
QString period(const QDate& first, const QDate& last) {
    return PadRight(PtBr::date(first), 10) + QStringLiteral(" à ") + PadRight(PtBr::date(last), 10);
}

}  // namespace

// ---- payment breakdown -------------------------------------------------------------

namespace {

// The rows of the order's payments that the breakdown's own rows left out (an
// order closed again on another payment form: the new payment, or the
// earlier plan), payment by payment in the order they were made: a payment's
// receivables (its remainders too), else its sale on the client's account,
// else the money it brought into the books. `listed` holds the payments the
// list shows already. Each row in the receivables' six columns: first cell,
// description, value, due date, paid, day paid.
std::vector<QStringList> otherPayments(Database& db, qint64 order, const QSet<qint64>& listed,
                                       bool dayFirst) {
    std::vector<QStringList> out;
    // The payments are gathered in one pass first. The queries for each payment run afterwards.
    std::vector<std::pair<qint64, QString>> payments;  // code, day
    db.forEachRow(QStringLiteral("SELECT Codigo, Data FROM Pagamentos WHERE CodOs = ? "
                                 "ORDER BY Codigo"),
                  {order}, [&](const Database::RowReader& r) {
                      if (!listed.contains(r.toInt64(0)))
                          payments.push_back({r.toInt64(0), dayOf(r, 1)});
                  });
    // With dayFirst, the first cell is the row's day. Otherwise it is the instalment parsed from
    // the description in two digits (instalment 3 gives "03"), or empty when the description names
    // none.
    const auto first = [&](const QString& day, const QString& description) {
        if (dayFirst) return day;
        const PostingTexts::Parsed p = PostingTexts::parse(description);
        return p.instalment > 0 ? QStringLiteral("%1").arg(p.instalment, 2, 10, QLatin1Char('0'))
                                : QString();
    };
    for (const auto& [payment, day] : payments) {
        // The Fiados rows are read only when the payment has no receivables, and the cash fallback
        // only when it has neither. The counts before and after each query decide this.
        const size_t before = out.size();
        db.forEachRow(
            QStringLiteral("SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto "
                           "FROM ContasReceber WHERE CodPagamento = ? ORDER BY Codigo"),
            {payment}, [&](const Database::RowReader& r) {
                out.push_back({first(dayOf(r, 0), textOf(r, 1)), textOf(r, 1), moneyOf(r, 2),
                               dayOf(r, 3), yesNo(r.toInt64(4) != 0), dayOf(r, 5)});
            });
        if (out.size() > before) continue;
        db.forEachRow(
            QStringLiteral("SELECT Data, Valor, Vencimento, Pago FROM Fiados "
                           "WHERE CodPagamento = ? ORDER BY Codigo"),
            {payment}, [&](const Database::RowReader& r) {
                const QString description = QStringLiteral("VENDA NA CONTA DO CLIENTE");
                out.push_back({first(dayOf(r, 0), description), description, moneyOf(r, 1),
                               dayOf(r, 2), yesNo(r.toInt64(3) != 0), QString()});
            });
        if (out.size() > before) continue;
        // The fallback row is made only when the payment's state could be read, is not a payable
        // and has a positive whole. The payment's own day serves as the due date and as the day
        // paid.
        const Payments::State s = Payments::state(db, payment);
        if (s.ok && s.kind != Payments::Kind::Payable && s.whole > 0)
            out.push_back({first(day, QString()), QStringLiteral("PAGAMENTO À VISTA"),
                           PtBr::formatUnits(s.whole, 2), day, QStringLiteral("Sim"), day});
    }
    return out;
}

}  // namespace

// There are three shapes: cheques, a booklet, or otherwise the custom plan. Each one ends with the
// order's payments that its own rows did not cover.
List paymentBreakdown(Database& db, BreakdownKind kind, qint64 order) {
    List list;
    // The order's code, formatted as it appears in posting descriptions, is built once for the
    // LIKE patterns below.
    const QString code4 = PtBr::code(order);
    if (kind == BreakdownKind::Cheques) {
        list.columns = {{QStringLiteral("Data"), 1500},       {QStringLiteral("Banco"), 2000},
                        {QStringLiteral("Conta"), 2000},      {QStringLiteral("Cheque Nº"), 1500},
                        {QStringLiteral("Valor"), 1300, kRight}, {QStringLiteral("Vencimento"), 1300},
                        {QStringLiteral("Pago"), 700, kCentre}, {QStringLiteral("Observações"), 2500}};
        // These are the payments the cheque rows already stand for. A cheque with a Null
        // CodPagamento adds none.
        QSet<qint64> listed;
        db.forEachRow(QStringLiteral("SELECT Data, Banco, Conta, Numero, Valor, Vencimento, Pago, "
                                     "Observacoes, CodPagamento FROM Cheques WHERE CodOs = ? "
                                     "ORDER BY Codigo"),
                      {order}, [&](const Database::RowReader& r) {
                          list.rows.push_back({dayOf(r, 0), textOf(r, 1), textOf(r, 2),
                                               textOf(r, 3), moneyOf(r, 4), dayOf(r, 5),
                                               yesNo(r.toInt64(6) != 0), textOf(r, 7)});
                          if (!r.isNull(8)) listed.insert(r.toInt64(8));
                      });
        // The order's other payments: no bank, account nor number; their
        // description goes under "Observações".
        for (const QStringList& o : otherPayments(db, order, listed, true))
            list.rows.push_back({o[0], QString(), QString(), QString(), o[2], o[3], o[4], o[1]});
        // The not-found row fills only the first two columns.
        if (list.rows.isEmpty()) list.rows = {{kSpace, kNotFound}};
        return list;
    }
    list.columns = {{kind == BreakdownKind::Booklet ? QStringLiteral("Data")
                                                    : QStringLiteral("Parcela"),
                     1500},
                    {QStringLiteral("Descrição"), 3000},
                    {QStringLiteral("Valor"), 1300, kRight},
                    {QStringLiteral("Vencimento"), 1300},
                    {QStringLiteral("Pago"), 700, kCentre},
                    {QStringLiteral("Data Pagto.")}};
    // The last column is built with its caption alone and gets its width here.
    list.columns.last().twips = 1300;
    // A receivable belongs to the order when its text names that order, read
    // whole: the LIKE only narrows the rows the parser looks at. Under it come
    // the remainders of its partial settlements, found by its payment (their
    // texts name no instalment).
    struct Matched {
        int row;  // its place in the list
        qint64 codigo;
        qint64 payment;
    };
    std::vector<Matched> matched;
    // A row that the LIKE matched is still skipped when its parsed order differs or accept rejects
    // its kind. Each kept row records its place, its code and its payment for remainders() and
    // listedPayments().
    auto receivables = [&](const QString& pattern, auto accept, auto firstCell) {
        db.forEachRow(QStringLiteral("SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto, "
                                     "Codigo, CodPagamento FROM ContasReceber "
                                     "WHERE Descricao LIKE ? ESCAPE '\\' ORDER BY Codigo"),
                      {pattern}, [&](const Database::RowReader& r) {
                          const PostingTexts::Parsed p = PostingTexts::parse(textOf(r, 1));
                          if (p.order != order || !accept(p)) return;
                          matched.push_back({static_cast<int>(list.rows.size()), r.toInt64(6),
                                             r.toInt64(7)});
                          list.rows.push_back({firstCell(r, p), textOf(r, 1), moneyOf(r, 2),
                                               dayOf(r, 3), yesNo(r.toInt64(4) != 0),
                                               dayOf(r, 5)});
                      });
    };
    // The remainders, each under the first instalment of its payment, with
    // the instalment's first cell when `sameFirstCell` (so a sort by it keeps
    // them there), else their own day.
    auto remainders = [&](bool sameFirstCell) {
        // listed starts with the receivables already shown; done keeps each payment from being
        // expanded twice. shift counts the rows inserted so far, because the recorded places came
        // before any insertion. For example, two remainders inserted after row 0 make the match
        // recorded at row 1 sit at row 3.
        QSet<qint64> listed;
        for (const Matched& m : matched) listed.insert(m.codigo);
        QSet<qint64> done;
        int shift = 0;
        for (const Matched& m : matched) {
            // A receivable with no payment (zero or less) has no remainders to look up.
            if (m.payment <= 0 || done.contains(m.payment)) continue;
            done.insert(m.payment);
            const QString first = list.rows[m.row + shift].value(0);
            int at = m.row + shift + 1;
            db.forEachRow(
                QStringLiteral("SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto, Codigo "
                               "FROM ContasReceber WHERE CodPagamento = ? ORDER BY Codigo"),
                {m.payment}, [&](const Database::RowReader& r) {
                    // This skips the matched instalments themselves and any receivable an earlier
                    // payment has already inserted.
                    if (listed.contains(r.toInt64(6))) return;
                    listed.insert(r.toInt64(6));
                    list.rows.insert(at++, QStringList{sameFirstCell ? first : dayOf(r, 0), textOf(r, 1),
                                            moneyOf(r, 2), dayOf(r, 3),
                                            yesNo(r.toInt64(4) != 0), dayOf(r, 5)});
                    ++shift;
                });
        }
    };
    // The payments the list shows already, by its receivables.
    auto listedPayments = [&] {
        QSet<qint64> listed;
        for (const Matched& m : matched)
            if (m.payment > 0) listed.insert(m.payment);
        return listed;
    };
    // Gives two digits so the text sort below follows the instalment numbers: 3 gives "03", which
    // sorts before "10".
    auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (kind == BreakdownKind::Booklet) {
        receivables(
            QStringLiteral("CARNÊ Nº ") + code4 + QStringLiteral("-%"),
            [](const PostingTexts::Parsed& p) {
                return p.kind == PostingTexts::Kind::BookletInstalment;
            },
            [](const Database::RowReader& r, const PostingTexts::Parsed&) { return dayOf(r, 0); });
        remainders(false);
        for (const QStringList& o : otherPayments(db, order, listedPayments(), true))
            list.rows.push_back(o);
        if (list.rows.isEmpty()) list.rows = {{kSpace, kNotFound}};
        return list;
    }
    // The custom plan: its cash instalments, then every receivable of the
    // order (its cheques and its amounts on credit), each once, by instalment.
    QSet<qint64> cashPayments;
    // Cash instalments of the custom plan come from the cash book. Their payments are collected so
    // that otherPayments does not repeat them.
    db.forEachRow(QStringLiteral("SELECT Data, Descricao, Entrada, CodPagamento FROM Caixa "
                                 "WHERE Descricao LIKE ? ESCAPE '\\' ORDER BY Codigo"),
                  {QStringLiteral("O.S. ") + code4 + QStringLiteral(" PARCELA %")},
                  [&](const Database::RowReader& r) {
                      const PostingTexts::Parsed p = PostingTexts::parse(textOf(r, 1));
                      if (p.kind != PostingTexts::Kind::CustomCash || p.order != order) return;
                      if (!r.isNull(3)) cashPayments.insert(r.toInt64(3));
                      const QString day = dayOf(r, 0);
                      list.rows.push_back({twoDigits(p.instalment),
                                           QStringLiteral("PAGAMENTO À VISTA"), moneyOf(r, 2),
                                           day, QStringLiteral("Sim"), day});
                  });
    // The pattern needs only the code followed by a hyphen, so the parser's kind check decides
    // which receivables belong to the plan.
    receivables(
        QStringLiteral("%") + code4 + QStringLiteral("-%"),
        [](const PostingTexts::Parsed& p) {
            return p.kind == PostingTexts::Kind::CustomCheque ||
                   p.kind == PostingTexts::Kind::CustomPending ||
                   p.kind == PostingTexts::Kind::InstalmentCheque;
        },
        [&](const Database::RowReader&, const PostingTexts::Parsed& p) {
            return twoDigits(p.instalment);
        });
    // Remainders take their instalment's first cell, so the stable sort keeps each one right after
    // its instalment. On an equal number, a cash row stays before the receivables, since it was
    // added first.
    remainders(true);
    std::stable_sort(list.rows.begin(), list.rows.end(),
                     [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
    // The order's other payments follow the plan, in the order they were made.
    for (const QStringList& o : otherPayments(db, order, listedPayments() + cashPayments, false))
        list.rows.push_back(o);
    return list;
}

// ---- orders of a period --------------------------------------------------------------

List ordersList(Database& db, const QDate& first, const QDate& last, int situation) {
    List list;
    list.columns = {{QStringLiteral("Código"), 900},
                    {QStringLiteral("Cliente"), 2000},
                    {QStringLiteral("Veículo"), 2000},
                    {QStringLiteral("Data Entrada"), 1600},
                    {QStringLiteral("Data Saída"), 1600, kRight},
                    {QStringLiteral("KM"), 900},
                    {QStringLiteral("Valor"), 1200, kRight},
                    {QStringLiteral("Em Aberto"), 700, kCentre},
                    {QStringLiteral("Pago"), 700, kCentre},
                    {QStringLiteral("Data Pagto."), 1300},
                    {QStringLiteral("Forma Pagto."), 2000},
                    {QStringLiteral("Observações"), 2500},
                    {QStringLiteral("Placa"), 1300}};
    // The day bounds of the period are used both by the count and by the report query.
    const QVariantList period = PtBr::dayBounds(first, last);
    // How many orders the period holds, read from the index of opening
    // moments: the table is made room for at once, and a period that holds
    // a good part of the orders (years of them) reads the orders in code
    // order rather than through that index, which then costs a lookup per
    // order and a sort of them all (a quarter of the time of ten years).
    const qint64 inPeriod =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM OrdemServico WHERE DataIn BETWEEN ? AND ?"),
                  period)
            .toLongLong();
    // The total count is needed only when the period holds more than 1000 orders; otherwise it is
    // left at 0.
    const qint64 all =
        inPeriod > 1000
            ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM OrdemServico")).toLongLong()
            : 0;
    // For example, 50,000 orders out of 60,000 gives 250,000 > 60,000, so scan is true. 2,000 out
    // of 100,000 gives 10,000 < 100,000, so the index is used.
    const bool scan = inPeriod > 1000 && inPeriod * 5 > all;
    QString sql =
        QStringLiteral(
            "SELECT o.Codigo, c.Nome, v.MarcaModelo, o.DataIn, o.DataOut, o.KM, o.Valor, "
            "o.EmAberto, "
            "o.Pago, o.DataPagto, o.FormaPagto, o.Observacao, v.Placas FROM OrdemServico o "
            "JOIN Clientes c ON c.Codigo = o.CodCliente JOIN Veiculos v ON v.Codigo = o.CodVeiculo "
            "WHERE %1o.DataIn BETWEEN ? AND ?")
            .arg(scan ? QStringLiteral("+") : QString());
    // Situation 0 keeps paid orders and 1 keeps unpaid ones, with a Null Pago counted as unpaid.
    // Any other value keeps every order.
    if (situation == 0)
        sql += QStringLiteral(" AND o.Pago <> 0");
    else if (situation == 1)
        sql += QStringLiteral(" AND COALESCE(o.Pago, 0) = 0");
    sql += QStringLiteral(" ORDER BY o.Codigo");
    // Ten years are 50,000 rows: written straight into the compact table.
    TextTable& t = list.table;
    // The table has one text column for each of the 13 columns. The capped reservation leaves one
    // more row for the total.
    t = TextTable(int(list.columns.size()));
    t.reserve(int(std::min<qint64>(inPeriod, 10'000'000)) + 1, 160);
    qint64 total = 0;
    // Each order appends its 13 cells in column order and an icon flag of true.
    db.forEachRow(sql, period, [&](const Database::RowReader& r) {
        ListTexts::appendCode(t, r.toInt64(0));
        ReportCells::appendText(t, r, 1);
        ReportCells::appendText(t, r, 2);
        ReportCells::appendMoment(t, r, 3);
        ReportCells::appendMoment(t, r, 4, " ");
        ReportCells::appendText(t, r, 5);
        ReportCells::appendMoney(t, r, 6);
        ReportCells::appendYesNo(t, r.toInt64(7) != 0);
        ReportCells::appendYesNo(t, r.toInt64(8) != 0);
        ReportCells::appendDay(t, r, 9);
        ReportCells::appendText(t, r, 10);
        ReportCells::appendText(t, r, 11);
        ReportCells::appendText(t, r, 12);
        list.icon.push_back(true);
        total += centsOf(r, 6);
    });
    // An empty period swaps the table for a one-column one and reports through rows instead. It
    // also drops the icon flags.
    if (t.isEmpty()) {
        list.table = TextTable(1);
        list.rows = {{kSpace, kNotFound}};
        list.icon.clear();
        return list;
    }
    // The totals row gives 13 cells, with the sum under "Valor" (column 6). Its icon flag is
    // false.
    for (const QString& cell : {kSpace, QStringLiteral("TOTAL:"), kSpace, kSpace, kSpace, kSpace,
                                money(total), kSpace, kSpace, kSpace, kSpace, kSpace, QString()})
        t.append(QStringView(cell));
    list.icon.push_back(false);
    return list;
}

ReportPage::Layout ordersLayout(const QDate& first, const QDate& last,
                                const QString& situationText) {
    ReportPage::Layout page = pageOf(QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS"));
    page.labelLines = {
        {Label::today(QStringLiteral("Data.............: "))},
        {Label::text(QStringLiteral("O.S. Entre.......: "), period(first, last)),
         Label::text(QStringLiteral("          Situação.........: "),
                     PadRight(PtBr::upper(situationText), 15))},
        {Label::rowCount(QStringLiteral("Nº de Registros..: "))},
        {Label::showing(QStringLiteral("Exibindo.....: de: "))}};
    page.blankLines = 1;
    page.rowFontSize = 8;
    page.rowFontBeforeBlankLines = true;
    page.plainHeaderLines = 1;
    page.header = {
        QStringLiteral("C.O.S. - CLIENTE                        - VEÍCULO                      - "
                       "PLACAS   - DATA ENTR. - DATA SAÍDA - VALOR     "),
        QStringLiteral("ABERTA -  PAGO  - DATA PAGTO - FORMA PAGTO                    - "
                       "OBSERVAÇÕES                                             ")};
    // Each order prints on two text lines. The first holds the code, client, vehicle, plate
    // (column 12), entry, exit and value. The second holds open, paid, payment date, payment form
    // and notes.
    page.rowLines = {{{0, 6, Fit::PadRight},
                      {1, 30, Fit::PadRight},
                      {2, 28, Fit::PadRight},
                      {12, 8, Fit::PadRight},
                      {3, 10, Fit::PadRight},
                      {4, 10, Fit::PadRight},
                      {6, 10, Fit::PadLeft}},
                     {{7, 6, Fit::PadCentre},
                      {8, 6, Fit::PadCentre},
                      {9, 10, Fit::PadRight},
                      {10, 30, Fit::PadRight},
                      {11, 56, Fit::PadRight}}};
    page.underlinedRowLines = {1};
    // Fits 28 orders per page instead of pageOf's 50.
    page.rowsPerPage = 28;
    return page;
}

// ---- payables and receivables --------------------------------------------------------

List accountsList(Database& db, int kind, const QDate& first, const QDate& last, int show,
                  int order, bool clientNames) {
    List list;
    list.columns = {{QStringLiteral("Data"), 1500},
                    {QStringLiteral("Descricao"), 3500},
                    {QStringLiteral("Valor"), 1300, kRight},
                    {QStringLiteral("Vencimento"), 1500, kCentre},
                    {QStringLiteral("Pago"), 700, kCentre},
                    {QStringLiteral("Data Pagto."), 1300}};
    // Kind 0 reads the payables; any other kind reads the receivables.
    const QString table = kind == 0 ? QStringLiteral("ContasPagar") : QStringLiteral("ContasReceber");
    QString sql = QStringLiteral("SELECT Data, Descricao, Valor, Vencimento, Pago, DataPagto FROM ") +
                  table + QStringLiteral(" WHERE Vencimento BETWEEN ? AND ?");
    if (show == 0)
        sql += QStringLiteral(" AND Pago <> 0");
    else if (show == 1)
        sql += QStringLiteral(" AND COALESCE(Pago, 0) = 0");
    // An order index outside 0 to 3 falls back to sorting by code. For example, order 2 sorts by
    // "Valor, Codigo".
    static const char* const orders[] = {"Codigo", "Vencimento, Codigo", "Valor, Codigo",
                                         "Pago, Codigo"};
    sql += QStringLiteral(" ORDER BY ") +
           QString::fromLatin1(orders[order >= 0 && order <= 3 ? order : 0]);

    // The client of a cheque receivable: through its order, read whole.
    QHash<qint64, QString> names;
    // Looks up each order's client once and caches the name, so many cheques of one order cost a
    // single query.
    auto clientOf = [&](qint64 os) {
        auto it = names.constFind(os);
        if (it != names.constEnd()) return *it;
        const QString name =
            db.scalar(QStringLiteral("SELECT c.Nome FROM OrdemServico o JOIN Clientes c "
                                     "ON c.Codigo = o.CodCliente WHERE o.Codigo = ?"),
                      {os})
                .toString();
        names.insert(os, name);
        return name;
    };
    qint64 all = 0, paid = 0, open = 0;
    db.forEachRow(sql, PtBr::dayBounds(first, last), [&](const Database::RowReader& r) {
        QString description = textOf(r, 1);
        // The description of a cheque receivable is replaced by the client's name. When the parsed
        // text names no order, it reads "CHEQUE CLIENTE: " with nothing after it.
        if (clientNames && description.startsWith(QStringLiteral("CHEQUE CÓD "))) {
            const PostingTexts::Parsed p = PostingTexts::parse(description);
            description = QStringLiteral("CHEQUE CLIENTE: ") + (p.order ? clientOf(p.order) : QString());
        }
        const bool isPaid = r.toInt64(4) != 0;
        list.rows.push_back({dayOf(r, 0), description, moneyOf(r, 2), dayOf(r, 3), yesNo(isPaid),
                             dayOf(r, 5)});
        const qint64 v = centsOf(r, 2);
        all += v;
        (isPaid ? paid : open) += v;
    });
    if (list.rows.isEmpty()) {
        list.rows = {{kSpace, kNotFound}};
        return list;
    }
    const bool payables = kind == 0;
    const QStringList labels = {
        QStringLiteral("Total de Contas:"),
        payables ? QStringLiteral("Total de Contas Pagas:") : QStringLiteral("Total de Contas Recebidas:"),
        payables ? QStringLiteral("Total de Contas à Pagar:")
                 : QStringLiteral("Total de Contas à Receber:")};
    // Three totals rows follow: all accounts, the paid ones and the open ones, with the labels
    // chosen for payables or receivables.
    const qint64 sums[] = {all, paid, open};
    for (int i = 0; i < 3; ++i)
        list.rows.push_back({QString(), labels[i], money(sums[i]), kSpace, kSpace, QString()});
    return list;
}

ReportPage::Layout accountsLayout(int kind, const QDate& first, const QDate& last,
                                  const QString& showText) {
    ReportPage::Layout page =
        pageOf(kind == 0 ? QStringLiteral("CONTAS À PAGAR") : QStringLiteral("CONTAS À RECEBER"));
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::text(QStringLiteral("Contas Entre.....: "), period(first, last))},
                       {Label::rowCount(QStringLiteral("Nº de Registros..: ")),
                        Label::text(QStringLiteral("             Exibindo....: "), showText)},
                       {Label::showing(QStringLiteral("Exibindo.....: de: "))}};
    page.blankLines = 1;
    page.header = {QStringLiteral("DATA       - DESCRIÇÃO                             - VALOR      - "
                                  "VENCIM.    - PAGO - DATA PGTO.")};
    page.rowLines = {{{0, 10, Fit::PadRight},
                      {1, 37, Fit::PadRight},
                      {2, 10, Fit::PadLeft},
                      {3, 10, Fit::PadRight},
                      {4, 4, Fit::PadRight},
                      {5, 10, Fit::PadLeft}}};
    return page;
}

// ---- debtors -------------------------------------------------------------------------

List debtorsList(Database& db) {
    List list;
    list.columns = {{QString(), 300},
                    {QStringLiteral("Nome Cliente"), 5000},
                    {QStringLiteral("Saldo Devedor"), 1500, kRight},
                    {QStringLiteral("Data Últ. Registro"), 1500, kCentre}};
    struct Debtor {
        QDate last;
        qint64 client;
        bool registered;
        QStringList row;
    };
    std::vector<Debtor> debtors;
    bool anyRow = false;
    qint64 total = 0;
    // Each client's balance is the last row of the account in (Data, Codigo)
    // order: one pass over the accounts, the names joined.
    db.forEachRow(
        QStringLiteral("SELECT a.CodCliente, c.Codigo, c.Nome, a.Saldo, a.Data FROM ("
                       "SELECT CodCliente, Saldo, Data, ROW_NUMBER() OVER (PARTITION BY CodCliente "
                       "ORDER BY Data DESC, Codigo DESC) AS n FROM ContaFiado WHERE %1) a "
                       "LEFT JOIN Clientes c ON c.Codigo = a.CodCliente WHERE a.n = 1 "
                       "ORDER BY a.CodCliente")
            .arg(StoredDates::ordered(QStringLiteral("Data"))),
        {}, [&](const Database::RowReader& r) {
            // anyRow is set even for a zero balance. A set of accounts that are all settled
            // therefore shows only the TOTAL row and no not-found row.
            anyRow = true;
            const qint64 balance = centsOf(r, 3);
            if (balance == 0) return;
            // The LEFT JOIN keeps accounts whose client is gone. Those get no code, a placeholder
            // name and an icon flag of false.
            const bool registered = !r.isNull(1);
            const auto day = PtBr::fromDb(r.value(4));
            // A day that cannot be read leaves last invalid. A null QDate compares below every
            // valid date, so it sorts first.
            Debtor d{day ? day->date() : QDate(), r.toInt64(0), registered, {}};
            d.row = {registered ? PtBr::code(d.client) : QString(),
                     registered ? textOf(r, 2) : QStringLiteral("REGISTRO NÃO LOCALIZADO"),
                     money(balance), d.last.isValid() ? PtBr::date(d.last) : QString()};
            debtors.push_back(std::move(d));
            total += balance;
        });
    if (!anyRow) list.rows.push_back({QString(), NotFoundRow, QString(), QString()});
    // The oldest last entry first; a day shared keeps the clients' order.
    std::stable_sort(debtors.begin(), debtors.end(),
                     [](const Debtor& a, const Debtor& b) { return a.last < b.last; });
    for (const Debtor& d : debtors) {
        list.rows.push_back(d.row);
        list.icon.push_back(d.registered);
    }
    // With no account rows there are no debtors, so this single flag lines up with the not-found
    // row.
    if (!anyRow) list.icon.push_front(false);
    list.rows.push_back({QString(), QStringLiteral("TOTAL"), money(total), kSpace});
    list.icon.push_back(false);
    return list;
}

ReportPage::Layout debtorsLayout() {
    ReportPage::Layout page = pageOf(QStringLiteral("LISTA DE DEVEDORES"));
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::rowCount(QStringLiteral("Nº de Registros..: "))},
                       {Label::showing(QStringLiteral("Exibindo.....: de: "))}};
    page.blankLines = 2;
    page.header = {QStringLiteral("COD.CLI - NOME CLIENTE                                          "
                                  "       - SALDO DEV. - DATA U.LAN")};
    page.rowLines = {{{0, 7, Fit::PadRight},
                      {1, 60, Fit::PadRight},
                      {2, 10, Fit::PadLeft},
                      {3, 10, Fit::PadRight}}};
    return page;
}

// ---- cheques -------------------------------------------------------------------------

List chequesList(Database& db, const QDate& first, const QDate& last, int situation) {
    List list;
    const int u = 1300;
    list.columns = {{QString(), 280},
                    {QStringLiteral("Cód. O.S."), u},
                    {QStringLiteral("Data"), u + 50},
                    {QStringLiteral("Banco"), u},
                    {QStringLiteral("Conta"), u},
                    {QStringLiteral("Número"), u},
                    {QStringLiteral("Valor"), u, kRight},
                    {QStringLiteral("Vencimento"), u},
                    {QStringLiteral("Pago"), u, kCentre},
                    {QStringLiteral("Observações"), 3000}};
    // Situation 1 tests Pago = 0, so a cheque with a Null flag is left out of both filtered views
    // and appears only when every cheque is listed.
    QString sql = QStringLiteral(
        "SELECT Codigo, CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, Pago, Observacoes "
        "FROM Cheques WHERE Vencimento BETWEEN ? AND ?");
    // A cheque is cleared when its flag is set (-1); Null is neither.
    if (situation == 0)
        sql += QStringLiteral(" AND Pago <> 0");
    else if (situation == 1)
        sql += QStringLiteral(" AND Pago = 0");
    sql += QStringLiteral(" ORDER BY Codigo");
    qint64 all = 0, cleared = 0, open = 0;
    db.forEachRow(sql, PtBr::dayBounds(first, last), [&](const Database::RowReader& r) {
        const qint64 os = r.toInt64(1);
        // A Null flag counts as not cleared in the totals.
        const bool isCleared = !r.isNull(8) && r.toInt64(8) != 0;
        list.rows.push_back({PtBr::code(r.toInt64(0)), PtBr::code(os), dayOf(r, 2), textOf(r, 3),
                             textOf(r, 4), textOf(r, 5), moneyOf(r, 6), dayOf(r, 7),
                             yesNo(isCleared), textOf(r, 9)});
        // The icon is shown only for a cheque tied to an order.
        list.icon.push_back(os != 0);
        const qint64 v = centsOf(r, 6);
        all += v;
        (isCleared ? cleared : open) += v;
    });
    if (list.rows.isEmpty()) {
        // The not-found row puts a "0000" code first and the message in the "Banco" column.
        list.rows = {{QStringLiteral("0000"), QString(), QString(), kNotFound, kSpace}};
        return list;
    }
    const QString labels[] = {QStringLiteral("Total de Cheques:"),
                              QStringLiteral("Total de Cheques Compensados:"),
                              QStringLiteral("Total de Cheques não Compensados:")};
    const qint64 sums[] = {all, cleared, open};
    for (int i = 0; i < 3; ++i) {
        // The label goes in the "Número" column (5) and the sum in "Valor" (6), which is where
        // specialRow reads them.
        list.rows.push_back({QString(), kSpace, kSpace, kSpace, kSpace, labels[i], money(sums[i]),
                             QString(), QString(), QString()});
        list.icon.push_back(false);
    }
    return list;
}

ReportPage::Layout chequesLayout(const QDate& first, const QDate& last,
                                 const QString& situationText) {
    ReportPage::Layout page = pageOf(QStringLiteral("RELAÇÃO DE CHEQUES"));
    // The cheques report is printed landscape, with a wider title and name than pageOf gives.
    page.titleWidth = 56;
    page.nameWidth = 133;
    page.landscape = true;
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::text(QStringLiteral("Cheques Entre....: "), period(first, last))},
                       {Label::rowCount(QStringLiteral("Nº de Registros..: "))},
                       {Label::showing(QStringLiteral("Exibindo.....: de: ")),
                        Label::text(QStringLiteral("          Situação......: "), situationText)}};
    page.blankLines = 1;
    page.rowFontSize = 8;
    page.rowsPerPage = 38;
    page.header = {QStringLiteral(
        "Cod.Ch - O.S.   - Data       - Banco                - Conta           - Número Cheque - "
        "Valor      - Vencimento - Pago - Observações                                   ")};
    page.rowLines = {{{0, 6, Fit::PadRight},
                      {1, 6, Fit::PadRight},
                      {2, 10, Fit::PadRight},
                      {3, 20, Fit::PadRight},
                      {4, 15, Fit::PadRight},
                      {5, 13, Fit::PadRight},
                      {6, 10, Fit::PadLeft},
                      {7, 10, Fit::PadRight},
                      {8, 4, Fit::PadRight},
                      {9, 46, Fit::PadRight}}};
    // A totals row prints its label and sum right-aligned under the values,
    // the sum ending where the "Valor" column ends. A sum of thirteen
    // characters or more ("36.267.371,76") moves the label left so that one
    // space always parts them.
    page.specialRow = [](const QStringList& row) {
        const QString label = row.value(5);
        // Returns an empty string for every row that is not a totals row.
        if (!label.startsWith(QStringLiteral("Total de Cheques"))) return QString();
        const QString sum = row.value(6);
        const int sumWidth = std::max(13, static_cast<int>(sum.size()) + 1);
        // 98 is where the "Valor" field ends: the seven fields up to it are 80 characters wide,
        // plus six three-character separators as in the header. For example, "1.234,56" gives a
        // width of 13 and a label padded to 85; "36.267.371,76" gives a width of 14 and a label
        // padded to 84.
        return PadLeft(label, 98 - sumWidth) + PadLeft(sum, sumWidth);
    };
    return page;
}

}  // namespace Reports
