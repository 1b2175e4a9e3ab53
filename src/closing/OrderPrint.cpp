#include "closing/OrderPrint.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <set>

#include "closing/OrderPage.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/Payments.h"
#include "orders/Items.h"
#include "orders/OrderQuery.h"
#include "platform/Database.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"

namespace OrderPrint {

namespace {

const QString kTitle = QStringLiteral("ORDEM DE SERVIÇO Nº ");
const QString kObsLabel = QStringLiteral("OBSERVAÇÕES.........: ");

QString spaces(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

QString clientText(const Order& o) {
    bool ok = false;
    const qint64 code = o.codCliente.trimmed().toLongLong(&ok);
    const QString codeText = ok ? PtBr::code(code) : o.codCliente;
    return codeText + QStringLiteral(" - ") + o.nome;
}

// A value right-aligned in `width`; an amount up to two characters wider is
// printed whole (nothing follows it on its line).
QString rightWhole(const QString& text, int width) {
    if (text.size() > width && text.size() <= width + 2) return text;
    return PadLeft(text, width);
}

// ---- data lines (the same in the three layouts) -------------------------------------

// The observation on data line 7, whole: wrapped at the value's 80
// characters, further lines under the first.
void observationLines(OrderPage& p, const QString& obs) {
    if (obs.isEmpty()) {
        p.blank();
        return;
    }
    const QStringList parts = PrintWrapped(obs, 80);
    p.field(kObsLabel, parts.first(), 80);
    for (qsizetype i = 1; i < parts.size(); ++i) p.line(spaces(22) + PadRight(parts.at(i), 80));
}

struct DataLineOptions {
    bool observation = false;         // line 7 (layouts 2 and 3)
    bool chassisAndMechanic = false;  // layout 3 of the query window
};

void dataLines(OrderPage& p, const Order& o, DataLineOptions opt) {
    p.field(QStringLiteral("DATA ENTRADA........: "), o.dataIn, 20, false);
    p.field(QStringLiteral("           DATA SAÍDA...: "), o.dataOut, 20);
    p.field(QStringLiteral("CÓD. / NOME CLIENTE.: "), clientText(o), 58);
    p.field(QStringLiteral("FONE 1..............: "), o.fone1, 15, false);
    p.field(QStringLiteral("                CELULAR......: "), o.celular, 15);
    p.field(QStringLiteral("VEÍCULO MARCA/MODELO: "), o.marca, 80);
    p.field(QStringLiteral("ANO.................: "), o.ano, 9, false);
    p.field(QStringLiteral("                      PLACAS.......: "), o.placas, 9);
    if (opt.chassisAndMechanic && !o.chassi.isEmpty())
        p.field(QStringLiteral("CHASSI..............: "), o.chassi, 20);
    if (opt.chassisAndMechanic) {
        p.field(QStringLiteral("QUILOMETRAGEM.......: "), o.km, 20, false);
        p.piece(spaces(4));
        p.field(QStringLiteral("MECÂNICO RESP.......: "), o.mecanico, 30);
    } else {
        p.field(QStringLiteral("QUILOMETRAGEM.......: "), o.km, 20);
    }
    if (opt.observation) observationLines(p, o.observacao);
}

// The rule and the address line at Y 26 of layouts 2 and 3. The rule is as
// wide as the item table: 96 spaces at 10 points.
void addressFooter(OrderPage& p, const Context& ctx) {
    PrintSurface& out = p.surface();
    out.setCurrentY(26);
    out.setCurrentX(0);
    p.setSize(10);
    p.setBold(false);
    p.setUnderline(true);
    p.line(spaces(96));
    p.setUnderline(false);
    p.setSize(8);
    p.line(PadCentre(
        ctx.endereco + QStringLiteral(" - ") + ctx.bairro + QStringLiteral(" - ") + ctx.telefone,
        120));
}

// Logo and title of layouts 2 and 3.
void headTop(OrderPage& p, const Order& o, const Context& ctx) {
    PrintSurface& out = p.surface();
    p.setSize(12);
    p.setBold(false);
    p.setUnderline(false);
    out.paintPicture(ctx.logo, 0, 1, 12, 3.5);
    p.setSize(14);
    p.setBold(true);
    out.setCurrentY(2);
    out.setCurrentX(12);
    p.line(kTitle + o.codigo);
    p.setBold(false);
}

bool valueAboveZero(const Order& o) { return Items::readCents(o.valor) > 0; }

// ---- the order's rows and their subtotals ----------------------------------------------

const QString kPartsTotal = QStringLiteral("VALOR TOTAL PEÇAS....:");
const QString kServicesTotal = QStringLiteral("VALOR TOTAL SERVIÇOS.:");
const QString kOutsourcedTotal = QStringLiteral("VALOR TOTAL TERCERIZADOS.:");
const QString kTypedTotal = QStringLiteral("VALOR TOTAL AVULSOS..:");
const QString kOtherTotal = QStringLiteral("VALOR TOTAL OUTROS...:");

// Every row of the order in one table: the window's lists one after the
// other, whichever way it holds them.
QVector<QStringList> allRows(const Order& o) { return o.pecas + o.servicosRows + o.tercerizados; }

struct Subtotal {
    QString label;  // 83 characters
    QString value;
};

// The subtotals under a list that holds every row of the order. Tabbed: one
// per list that has rows, the window's label of that list. One list: one per
// kind of row it holds, the window's labels of "P", "S" and "A" rows, and the
// sum of the rows of any other letter (which the window counts in the order's
// total only).
QVector<Subtotal> tableSubtotals(const Order& o) {
    QVector<Subtotal> out;
    const auto add = [&](const QString& label, const QString& value) {
        out.push_back({OrderPage::totalLabel(label), value});
    };
    if (o.tabbed) {
        if (!o.pecas.isEmpty()) add(kPartsTotal, o.totalP);
        if (!o.servicosRows.isEmpty()) add(kServicesTotal, o.totalS);
        if (!o.tercerizados.isEmpty()) add(kOutsourcedTotal, o.totalT);
        return out;
    }
    bool parts = false, services = false, typed = false, other = false;
    qint64 otherCents = 0;
    for (const QStringList& r : allRows(o)) {
        const QString kind = r.value(Items::ColKind);
        if (kind == Items::KindPart) {
            parts = true;
        } else if (kind == Items::KindService) {
            services = true;
        } else if (kind == Items::KindTyped) {
            typed = true;
        } else {
            other = true;
            otherCents += Items::readCents(r.value(Items::ColTotal));
        }
    }
    if (parts) add(kPartsTotal, o.totalP);
    if (services) add(kServicesTotal, o.totalS);
    if (typed) add(kTypedTotal, o.totalT);
    if (other) add(kOtherTotal, PtBr::formatUnits(otherCents, 2));
    return out;
}

// The subtotals over the order's total in the item table of layouts 1 and 2:
// a table of one kind of row (or one list) is accounted for by the order's
// total alone, as the page has always printed it.
QVector<Subtotal> subtotalsOverTotal(const Order& o) {
    QVector<Subtotal> out = tableSubtotals(o);
    if (out.size() < 2) out.clear();
    return out;
}

void subtotalLines(OrderPage& p, const QVector<Subtotal>& subtotals, bool boldAfter = false) {
    for (const Subtotal& s : subtotals) p.totalLine(s.label, s.value, boldAfter);
}

}  // namespace

// ---- payment section ----------------------------------------------------------------------

namespace {

void indentedLine(OrderPage& p, int indent, const QString& text) {
    p.piece(spaces(indent));
    p.line(text);
}

void labelledLine(OrderPage& p, int indent, const QString& label, const QString& value) {
    p.setBold(true);
    p.piece(spaces(indent));
    p.piece(label);
    p.setBold(false);
    p.line(value);
}

void planHeader(OrderPage& p, int indent, const QString& header) {
    p.piece(spaces(indent));
    p.setBold(true);
    p.setUnderline(true);
    p.line(header);
    p.setBold(false);
    p.setUnderline(false);
}

void planRows(OrderPage& p, int indent, const QString& header, const Payment& pay, bool custom) {
    p.keepLines(2);
    planHeader(p, indent, header);
    // A plan longer than the page goes on under its header on the next page.
    p.setContinuation([indent, header](OrderPage& q) {
        q.setSize(10);
        planHeader(q, indent, header);
    });
    for (const QStringList& r : pay.plan) {
        const auto at = [&](int i) { return i < r.size() ? r.at(i) : QString(); };
        QString text = spaces(indent) + PadLeft(at(0), custom ? 7 : 10) + QStringLiteral("   ") +
                       PadRight(at(1), 10) + QStringLiteral("   ") + rightWhole(at(2), 10);
        if (custom) text += QStringLiteral("   ") + PadRight(at(3), 20);
        p.line(text);
    }
    p.setContinuation({});
}

// A reclosed order's earlier payments: what was received, and apart from it
// what is still open with its due dates, so the page never reads as paid
// while an instalment is due.
void earlierLines(OrderPage& p, const Earlier& e) {
    const auto money = [](qint64 cents) {
        return QStringLiteral("R$ ") + PtBr::formatUnits(cents, 2);
    };
    QString received = QStringLiteral("Pagamentos anteriores recebidos: ") + money(e.receivedCents);
    if (e.discountCents > 0)
        received += QStringLiteral("; desconto concedido: ") + money(e.discountCents);
    p.line(PadCentre(received + QStringLiteral("."), 96));
    qint64 open = 0;
    for (const Earlier::Open& o : e.open) {
        open += o.cents;
        p.line(PadCentre(QStringLiteral("Em aberto: ") + money(o.cents) +
                             QStringLiteral(" com vencimento em ") + PtBr::date(o.due) +
                             QStringLiteral("."),
                         96));
    }
    if (e.open.size() > 1)
        p.line(
            PadCentre(QStringLiteral("Total em aberto: ") + money(open) + QStringLiteral("."), 96));
}

void paymentSection(OrderPage& p, const Payment& pay) {
    // The title stays with the first lines of the section.
    p.setSize(10);
    const double lines10 = p.lineHeight() * 4;
    p.setSize(12);
    p.keepHeight(p.lineHeight() + lines10);
    p.line(PadCentre(QStringLiteral("FORMA DE PAGAMENTO"), 80));
    p.setSize(10);
    p.blank();
    p.setBold(false);
    const QString pre = QStringLiteral("PARCELA - VENCIMENTO - VALOR");
    if (pay.earlier) earlierLines(p, *pay.earlier);
    switch (pay.tab) {
        case 0:
            p.line(PadCentre(QStringLiteral("Pagamento à vista no valor de R$ ") +
                                 moneyText(pay.amount) + QStringLiteral("."),
                             96));
            break;
        case 1:
            indentedLine(p, 32, QStringLiteral("Pagamento com cheque pré: "));
            labelledLine(p, 32, QStringLiteral("BANCO......: "), PadRight(pay.bank, 30));
            labelledLine(p, 32, QStringLiteral("Nº CONTA...: "), PadRight(pay.account, 20));
            labelledLine(p, 32, QStringLiteral("Nº CHEQUE..: "), PadRight(pay.chequeNo, 20));
            labelledLine(p, 32, QStringLiteral("VALOR......: "),
                         rightWhole(moneyText(pay.value), 10));
            labelledLine(p, 32, QStringLiteral("VENCIMENTO.: "),
                         PadRight(dateText(pay.dueDate), 10));
            break;
        case 2:
            indentedLine(p, 30, QStringLiteral("Pagamento parcelado com Carnê: "));
            planRows(p, 30, QStringLiteral("   ") + pre + QStringLiteral("     "), pay, false);
            break;
        case 3:
            indentedLine(p, 30, QStringLiteral("Pagamento parcelado com Cheques: "));
            labelledLine(p, 30, QStringLiteral("BANCO......: "), PadRight(pay.bank, 30));
            labelledLine(p, 30, QStringLiteral("Nº CONTA...: "), PadRight(pay.account, 20));
            planRows(p, 30, QStringLiteral("   ") + pre + QStringLiteral("     "), pay, false);
            break;
        case 4:
            indentedLine(p, 32, QStringLiteral("Outras formas de pagamento: "));
            labelledLine(p, 32, QStringLiteral("VENCIMENTO.: "),
                         PadRight(dateText(pay.dueDate), 10));
            break;
        case 5:
            indentedLine(p, 20, QStringLiteral("Pagamento Personalizado: "));
            labelledLine(p, 20, QStringLiteral("BANCO......: "), PadRight(pay.bank, 30));
            labelledLine(p, 20, QStringLiteral("Nº CONTA...: "), PadRight(pay.account, 20));
            planRows(p, 20, pre + QStringLiteral("      - DOCUMENTO           "), pay, true);
            break;
        default:
            break;
    }
    p.setSize(10);
    p.setBold(false);
    p.setUnderline(false);
}

}  // namespace

// ---- layout 1 -------------------------------------------------------------------------------

void layout1(PrintSurface& out, const Order& o, const Context& ctx, const Payment* payment) {
    out.setColorMode(2);
    // The head of the first page; a page that the flow goes on to repeats it.
    OrderPage::Frame frame;
    frame.head = [&](OrderPage& p) {
        p.setSize(12);
        p.setBold(false);
        p.setUnderline(false);
        p.surface().paintPicture(ctx.logo, 4, 1.5, 12, 4);
        p.setSize(24);
        p.setY(5);
        p.line(QStringLiteral(" "));
        p.setBold(true);
        p.line(PadCentre(kTitle + o.codigo, 40));
        p.setBold(false);
        p.setSize(10);
        p.blank();
        dataLines(p, o, {});
        p.blank();
    };
    OrderPage p(out, frame);
    p.start();

    // What follows the rows: the total, the observation, the payment section
    // and the footer block.
    const QVector<QStringList> rows = allRows(o);
    const QVector<Subtotal> subtotals = subtotalsOverTotal(o);
    const auto closing = [&](OrderPage& q) {
        subtotalLines(q, subtotals, true);
        q.totalLine(OrderPage::totalLabel(QStringLiteral("VALOR TOTAL.....:")), o.valor, true);
        q.blank(3);
        if (!o.observacao.isEmpty()) {
            // The whole observation, wrapped at its 90 characters.
            const QStringList parts = PrintWrapped(o.observacao, 90);
            q.piece(QStringLiteral("OBS:"));
            q.setBold(false);
            q.line(PadRight(parts.first(), 90));
            for (qsizetype i = 1; i < parts.size(); ++i)
                q.line(spaces(4) + PadRight(parts.at(i), 90));
            q.setBold(true);
            if (payment) q.blank(3);
        }
        if (!payment) q.blank(3);
        if (payment) {
            paymentSection(q, *payment);
            q.blank(2);
        }
        // The footer block stays whole.
        q.keepLines(5);
        const QStringList footer = {ctx.nomeEmpresa, ctx.endereco, ctx.bairro, ctx.telefone,
                                    QStringLiteral("DATA: ") + PtBr::date(ctx.today)};
        for (const QString& l : footer) q.line(PadCentre(l, 96));
    };

    p.itemHeader();
    p.setContinuation([](OrderPage& q) { q.itemHeader(); });
    // The last row goes on to the next page with the closing block when the
    // two do not fit on this one, so no page holds only the head and the
    // footer (when the block is taller than a page it simply flows).
    const double room = p.bodyBottom() - p.y();
    const double keep = p.lineHeight() + OrderPage::measure(closing);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i == rows.size() - 1 && keep <= room) p.keepHeight(keep);
        p.itemRow(rows.at(i));
    }
    p.setContinuation({});
    closing(p);
    p.finish(false);
}

// ---- layout 2 -------------------------------------------------------------------------------

void layout2(PrintSurface& out, const Order& o, const Context& ctx, const Payment* payment) {
    out.setColorMode(2);
    const QVector<QStringList> items = allRows(o);
    const int rows = static_cast<int>(items.size());
    int next = 0;  // the next row to print (0-based)
    OrderPage::Frame frame;
    frame.head = [&](OrderPage& p) {
        headTop(p, o, ctx);
        p.setY(4);
        p.setSize(10);
        dataLines(p, o, {.observation = true});
        p.blank();
        // The item header heads the pages that hold rows.
        if (next < rows || rows == 0) p.itemHeader();
    };
    frame.footer = [&](OrderPage& p) { addressFooter(p, ctx); };
    frame.bodyBottom = 26;
    OrderPage p(out, frame);
    p.start();

    // Pages of 40 rows, then 45; a page that cannot hold them (a long
    // observation in its head) goes on earlier.
    int onPage = 0;
    int pageNo = 1;
    while (next < rows) {
        const int limit = pageNo == 1 ? 40 : 45;
        if (onPage == limit || !p.fits(1)) {
            p.breakPage();
            ++pageNo;
            onPage = 0;
        }
        p.itemRow(items.at(next));
        ++next;
        ++onPage;
    }
    if (rows > 0) {
        if (valueAboveZero(o)) {
            // The subtotals and the total stay together.
            const QVector<Subtotal> subtotals = subtotalsOverTotal(o);
            p.keepLines(static_cast<int>(subtotals.size()) + 1);
            subtotalLines(p, subtotals);
            p.totalLine(OrderPage::totalLabel(QStringLiteral("VALOR TOTAL.....:")), o.valor);
        }
        if (payment && ctx.printFormaPagto) {
            p.setSize(10);
            p.blank(5);
            paymentSection(p, *payment);
        }
    }
    p.finish();
}

// ---- layout 3 -------------------------------------------------------------------------------

void layout3(PrintSurface& out, const Order& o, const Context& ctx, Source source,
             const Payment* payment) {
    out.setColorMode(2);
    const bool query = source == Source::QueryWindow;
    OrderPage::Frame frame;
    frame.head = [&](OrderPage& p) {
        headTop(p, o, ctx);
        p.setY(4);
        p.setSize(10);
        p.blank(2);
        dataLines(p, o, {.observation = true, .chassisAndMechanic = query});
    };
    frame.footer = [&](OrderPage& p) { addressFooter(p, ctx); };
    frame.bodyBottom = 26;
    OrderPage p(out, frame);
    p.start();

    struct Section {
        const QVector<QStringList>* rows;
        QString title;
        QString totalLabel;
        QString total;
        bool parts;
        bool services;
    };
    const Section sections[] = {
        {&o.pecas, QStringLiteral("RELAÇÃO DE PEÇAS:"), OrderPage::totalLabel(kPartsTotal),
         o.totalP, true, false},
        {&o.servicosRows, QStringLiteral("RELAÇÃO DE SERVIÇOS:"),
         OrderPage::totalLabel(kServicesTotal), o.totalS, false, true},
        {&o.tercerizados, QStringLiteral("SERVIÇOS TERCERIZADOS:"),
         OrderPage::totalLabel(kOutsourcedTotal), o.totalT, false, false},
    };
    const auto sectionHead = [](OrderPage& q, const QString& title) {
        q.blank();
        q.setUnderline(true);
        q.setSize(12);
        q.setBold(true);
        q.line(PadCentre(title, 80));
        q.setUnderline(false);
        q.setSize(10);
        q.itemHeader();
    };
    for (const Section& s : sections) {
        if (s.rows->isEmpty()) continue;
        // A later section that would begin low on the page begins on the next.
        if (!s.parts && p.y() >= 23) p.breakPage();
        // The title stays with its header and a first row.
        p.setSize(10);
        p.keepLines(4);
        sectionHead(p, s.title);
        const QString title = s.title;
        p.setContinuation([sectionHead, title](OrderPage& q) { sectionHead(q, title); });
        const qsizetype n = s.rows->size();
        for (qsizetype i = 0; i < n; ++i) {
            p.itemRow(s.rows->at(i));
            if (i == n - 1) {
                if (s.services && query && !o.servicos.isEmpty()) {
                    p.setBold(true);
                    p.blank();
                    p.line(QStringLiteral("Descrição dos Serviços Executados:"));
                    p.setBold(false);
                    p.wrapped(o.servicos, 96);
                    p.blank();
                }
                if (s.parts && !o.tabbed) {
                    // The one list holds every kind of row: a subtotal for
                    // each kind it holds, kept together.
                    if (valueAboveZero(o)) {
                        const QVector<Subtotal> subtotals = tableSubtotals(o);
                        p.keepLines(static_cast<int>(subtotals.size()));
                        subtotalLines(p, subtotals);
                    }
                } else if (!s.parts || valueAboveZero(o)) {
                    p.totalLine(s.totalLabel, s.total);
                }
            }
            // Low on the page: the section goes on under its title on the next.
            if (p.y() >= 24.5) p.breakPage();
        }
        p.setContinuation({});
    }
    if (p.y() >= 25) p.breakPage();
    p.setSize(12);
    p.keepLines(3);
    p.blank();
    p.setUnderline(true);
    p.setBold(true);
    p.line(PadCentre(QStringLiteral("TOTAL O.S....: ") + moneyText(o.valor), 80));
    p.setUnderline(false);
    p.setBold(false);
    p.blank();
    if (payment && ctx.printFormaPagto) {
        p.setSize(12);
        p.blank(2);
        paymentSection(p, *payment);
    }
    p.finish(!(query && ctx.footerOffLastPage));
}

// ---- data ---------------------------------------------------------------------------------

Context Context::current() {
    Context c;
    c.nomeEmpresa = NomeEmpresa;
    c.endereco = ReadIni(QStringLiteral("Config"), QStringLiteral("Endereco"));
    c.bairro = ReadIni(QStringLiteral("Config"), QStringLiteral("Bairro"));
    c.telefone = ReadIni(QStringLiteral("Config"), QStringLiteral("Telefone"));
    c.logo = ArquivoLogo;
    c.today = QDate::currentDate();
    c.printFormaPagto =
        ReadIni(QStringLiteral("Config"), QStringLiteral("PrintFormaPagto")) == QStringLiteral("S");
    c.footerOffLastPage = ReadIni(QStringLiteral("Config"), QStringLiteral("Personalizacao")) ==
                          QStringLiteral("2-2");
    return c;
}

std::optional<Earlier> readEarlier(Database& db, const std::vector<qint64>& payments) {
    Earlier e;
    // Each payment's account as the closing window reads it (its order's
    // payments read once): what came in and what is still open are its
    // figures, so the page says what the window says.
    std::map<qint64, Payments::OrderPayments::Entry> accounts;
    std::set<qint64> ordersRead;
    for (const qint64 payment : payments) {
        const Payments::State s = Payments::state(db, payment);
        if (!s.ok) return std::nullopt;
        if (ordersRead.insert(s.order).second) {
            const Payments::OrderPayments read = Payments::orderPayments(db, s.order);
            if (!read.ok) return std::nullopt;
            for (const Payments::OrderPayments::Entry& a : read.payments) accounts[a.payment] = a;
        }
        Payments::OrderPayments::Entry a;
        if (const auto it = accounts.find(payment); it != accounts.end()) {
            a = it->second;
        } else {
            // A payment of no order: its account from its own state.
            const Payments::Account own = Payments::account(s, s.settles(), 0);
            a.discount = own.discount;
            a.in = own.in;
            a.open = own.open;
            a.held = own.held;
            a.asks = own.asks;
        }
        // Its open documents with their due dates: its open receivables (its
        // remainders too), else its unpaid sale, else a cheque of no
        // receivable.
        std::vector<Earlier::Open> docs;
        const auto add = [&](const Database::RowReader& r) {
            const auto due = PtBr::fromDb(QVariant(r.text(1)));
            docs.push_back({due ? due->date() : QDate(), PtBr::toCents(r.toDouble(0))});
        };
        bool ok = db.forEachRow(QStringLiteral("SELECT Valor, Vencimento FROM ContasReceber "
                                               "WHERE CodPagamento = ? AND IFNULL(Pago, 0) = 0 "
                                               "ORDER BY Codigo"),
                                {payment}, add);
        if (ok && s.receivables == 0 && s.sale && !s.salePaid)
            ok = db.forEachRow(QStringLiteral("SELECT Valor, Vencimento FROM Fiados "
                                              "WHERE Codigo = ?"),
                               {s.sale}, add);
        else if (ok && s.receivables == 0 && s.cheque)
            ok = db.forEachRow(QStringLiteral("SELECT Valor, Vencimento FROM Cheques "
                                              "WHERE Codigo = ?"),
                               {s.cheque}, add);
        if (!ok) return std::nullopt;
        // What the account still asks (cheques held included, and a cheque's
        // receivable raised above its paper) is all the page asks of this
        // payment: a document whose money is in the books
        // already (reopened or un-marked with the reversal declined) asks
        // nothing more. Money in pays the earliest due first.
        std::stable_sort(docs.begin(), docs.end(), [](const Earlier::Open& x, const Earlier::Open& y) {
            return x.due < y.due;
        });
        qint64 listed = 0;
        for (const Earlier::Open& o : docs) listed += std::max<qint64>(0, o.cents);
        qint64 paidOff = std::max<qint64>(0, listed - a.asks);
        for (Earlier::Open& o : docs) {
            const qint64 off = std::min(paidOff, std::max<qint64>(0, o.cents));
            o.cents -= off;
            paidOff -= off;
            if (o.cents > 0) e.open.push_back(o);
        }
        // What came in, as the closing window shows it: never a write-off,
        // never a cheque still held.
        e.receivedCents += a.in;
        e.discountCents += a.discount;
    }
    std::stable_sort(e.open.begin(), e.open.end(),
                     [](const Earlier::Open& a, const Earlier::Open& b) { return a.due < b.due; });
    return e;
}

void lookUpPhones(Database& db, Order& o) {
    bool ok = false;
    const qint64 code = o.codCliente.trimmed().toLongLong(&ok);
    if (!ok) {
        o.fone1.clear();
        o.celular.clear();
        return;
    }
    o.fone1 = DLookup(db, QStringLiteral("Fone1"), QStringLiteral("Clientes"),
                      QStringLiteral("Codigo = ?"), {code})
                  .toString();
    o.celular = DLookup(db, QStringLiteral("Celular"), QStringLiteral("Clientes"),
                        QStringLiteral("Codigo = ?"), {code})
                    .toString();
}

std::optional<Order> fromDatabase(Database& db, qint64 codigo, bool tabLayout) {
    const auto d = OrderQuery::loadDetail(db, codigo);
    if (!d) return std::nullopt;
    Order o;
    o.tabbed = tabLayout;
    o.codigo = PtBr::code(d->codigo);
    o.dataIn = d->dataIn;
    o.dataOut = d->dataOut;
    o.codCliente = QString::number(d->codCliente);
    o.nome = d->nome;
    o.marca = d->marcaModelo;
    o.ano = d->ano;
    o.placas = d->placas;
    o.chassi = d->chassi;
    o.km = d->km;
    o.mecanico = d->mecanico;
    o.observacao = d->observacao;
    o.servicos = d->descricao;
    // The rows as the query window lists them, and its totals of them.
    qint64 total = 0, p = 0, s = 0, t = 0;
    for (const OrderQuery::Item& it : OrderQuery::items(db, d->codigo)) {
        const auto list = Items::listForSavedKind(it.psa, tabLayout);
        if (list == Items::ListKind::Material) continue;
        QString kind = it.psa;
        if (tabLayout && (kind == Items::KindOtherService || kind == Items::KindOutsourced))
            kind = Items::KindTyped;
        const double lineTotal = it.lineTotal();
        const QStringList row = Items::LinhaItem(it.codPeca, kind, it.quantityText(),
                                                 it.descricao, it.valorUnit, lineTotal);
        const qint64 cents = PtBr::toCents(lineTotal);
        total += cents;
        switch (list) {
            case Items::ListKind::Services:
                o.servicosRows.push_back(row);
                s += cents;
                break;
            case Items::ListKind::Outsourced:
                o.tercerizados.push_back(row);
                t += cents;
                break;
            default:
                o.pecas.push_back(row);
                // One list: the subtotals go by the row's letter, as the
                // window's do; a letter of its own counts in the total only.
                if (tabLayout || kind == Items::KindPart)
                    p += cents;
                else if (kind == Items::KindService)
                    s += cents;
                else if (kind == Items::KindTyped)
                    t += cents;
                break;
        }
    }
    o.valor = PtBr::formatUnits(total, 2);
    o.totalP = PtBr::formatUnits(p, 2);
    o.totalS = PtBr::formatUnits(s, 2);
    o.totalT = PtBr::formatUnits(t, 2);
    lookUpPhones(db, o);
    return o;
}

QString moneyText(const QString& text) {
    const auto n = Items::readNumber(text);
    if (!n) return text;
    qint64 cents = 0;
    if (!PtBr::scaledUnits(*n, 2, &cents)) return text;
    return PtBr::formatUnits(cents, 2);
}

QString dateText(const QString& text) {
    const auto d = PtBr::parseDate(text);
    return d ? PtBr::date(*d) : text;
}

}  // namespace OrderPrint
