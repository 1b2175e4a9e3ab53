#include "ledgers/PaymentLinks.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "ledgers/Books.h"
#include "ledgers/PaymentDetails.h"
#include "ledgers/PaymentTables.h"
#include "ledgers/PostingTexts.h"
#include "ledgers/StoredDates.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace PaymentLinks {

namespace {

using Payments::Kind;
using Payments::Side;

bool isChequeText(PostingTexts::Kind k) {
    return k == PostingTexts::Kind::PostDatedCheque || k == PostingTexts::Kind::InstalmentCheque ||
           k == PostingTexts::Kind::CustomCheque;
}

QDate dateOf(const QVariant& stored) {
    const auto day = PtBr::dayFromDb(stored);
    return day ? *day : QDate();
}

// An amount that is no money counts as none (the windows refuse such a row).
qint64 money(const QVariant& stored) { return Payments::storedCents(stored).value_or(0); }

// `part` (its book's table as %1) for each of the three books, joined by
// `joint`.
QString eachBook(const QString& part, const QString& joint) {
    QStringList parts;
    for (const char* book : {"Caixa", "Banco1", "Banco2"}) parts << part.arg(QLatin1String(book));
    return parts.join(joint);
}

// The whole file's earlier rows, read once into memory (a ten-year book has
// no index on its texts), and the links written by code.
class Upgrade {
  public:
    explicit Upgrade(Database& db) : db_(db) {}

    bool run() {
        return read() && cheques() && sales() && receivables() && accountRows() &&
               cashClosings() && figures();
    }

  private:
    struct Receivable {
        qint64 codigo = 0;
        QString text;
        PostingTexts::Parsed p;
        qint64 cents = 0;
        bool paid = false;
        QDate due;
        QDate date;
        QDate paidDay;
        qint64 order = 0;  // the text's, else CodOs
        qint64 payment = 0;
    };
    struct Sale {
        qint64 codigo = 0;
        qint64 order = 0;
        qint64 cents = 0;
        bool paid = false;
        QDate due;
        QDate date;
        qint64 payment = 0;
    };
    struct Cheque {
        qint64 codigo = 0;
        qint64 order = 0;
        qint64 cents = 0;
        bool cleared = false;
        QDate date;
    };
    struct LedgerRow {
        qint64 codigo = 0;
        QString text;
        qint64 in = -1;  // cents of Entrada, -1 when Null
        qint64 out = -1;
        QDate day;
        qint64 payment = 0;
    };
    // A payment the upgrade made for earlier documents, with what they are.
    struct Made {
        qint64 code = 0;
        qint64 order = 0;
        Kind kind = Kind::Receivable;
        const Cheque* cheque = nullptr;
        const Sale* sale = nullptr;
        std::vector<const Receivable*> receivables;
        bool pendingAlone = false;  // a pending receivable with no sale beside it
        qint64 chequeCode = 0;      // the cheque its receivables name, its row gone
        qint64 linkedIn = 0;        // its clearing entry's money, linked
    };

    // A pending receivable the release before left in a payment of its own
    // (of no order, with no sale), and the money of that payment's book rows.
    struct Held {
        Receivable r;
        qint64 in = 0;
        bool joined = false;
    };

    Database& db_;
    std::vector<Receivable> receivables_;  // of no payment, in order of entry
    std::vector<Held> held_;
    std::vector<Sale> sales_;
    std::vector<Cheque> cheques_;
    std::vector<LedgerRow> account_;  // client-account rows of no payment
    std::vector<LedgerRow> cash_;     // cash-book entries and discounts of orders, of no payment
    QSet<qint64> soldOnCredit_;       // orders with a sale on the account, linked or not
    // Of those, the day of the order's first sale; invalid when a sale's day
    // cannot be read.
    QHash<qint64, QDate> firstSale_;
    std::vector<Made> made_;
    std::map<qint64, qint64> cashClosed_;  // order: what its cash closings' entries brought in

    // A receivable of the columns kReceivable names first.
    static constexpr const char* kReceivable =
        "r.Codigo, r.Descricao, r.Valor, r.Pago, r.Vencimento, r.CodOs, r.Data, r.DataPagto";
    static Receivable receivableOf(const Database::RowReader& r) {
        Receivable x;
        x.codigo = r.toInt64(0);
        x.text = r.text(1);
        x.p = PostingTexts::parse(x.text);
        x.cents = money(r.value(2));
        x.paid = !r.isNull(3) && r.toInt64(3) != 0;
        x.due = dateOf(r.value(4));
        x.order = x.p.order > 0 ? x.p.order : (r.isNull(5) ? 0 : r.toInt64(5));
        x.date = dateOf(r.value(6));
        x.paidDay = dateOf(r.value(7));
        return x;
    }

    bool read() {
        return db_.forEachRow(QStringLiteral("SELECT %1 FROM ContasReceber AS r WHERE "
                                             "r.CodPagamento IS NULL ORDER BY r.Codigo")
                                  .arg(QLatin1String(kReceivable)),
                              {},
                              [&](const Database::RowReader& r) {
                                  receivables_.push_back(receivableOf(r));
                              }) &&
               db_.forEachRow(
                   QStringLiteral("SELECT Codigo, CodOs, Valor, Pago, Vencimento, Data, "
                                  "CodPagamento FROM Fiados ORDER BY Codigo"),
                   {},
                   [&](const Database::RowReader& r) {
                       const qint64 order = r.isNull(1) ? 0 : r.toInt64(1);
                       if (order > 0) {
                           const QDate day = dateOf(r.value(5));
                           const auto first = firstSale_.find(order);
                           if (!soldOnCredit_.contains(order))
                               firstSale_.insert(order, day);
                           else if (first != firstSale_.end() && first->isValid() &&
                                    (!day.isValid() || day < *first))
                               *first = day;
                           soldOnCredit_.insert(order);
                       }
                       if (!r.isNull(6)) return;
                       Sale s;
                       s.codigo = r.toInt64(0);
                       s.order = order;
                       s.cents = money(r.value(2));
                       s.paid = !r.isNull(3) && r.toInt64(3) != 0;
                       s.due = dateOf(r.value(4));
                       s.date = dateOf(r.value(5));
                       sales_.push_back(s);
                   }) &&
               db_.forEachRow(QStringLiteral("SELECT Codigo, CodOs, Valor, Pago, Data FROM Cheques "
                                             "WHERE CodPagamento IS NULL ORDER BY Codigo"),
                              {},
                              [&](const Database::RowReader& r) {
                                  Cheque c;
                                  c.codigo = r.toInt64(0);
                                  c.order = r.isNull(1) ? 0 : r.toInt64(1);
                                  c.cents = money(r.value(2));
                                  c.cleared = !r.isNull(3) && r.toInt64(3) != 0;
                                  c.date = dateOf(r.value(4));
                                  cheques_.push_back(c);
                              }) &&
               readHeld() &&
               readLedger(QStringLiteral("SELECT Codigo, Descricao, Entrada, Saida, Data FROM "
                                         "ContaFiado WHERE CodPagamento IS NULL ORDER BY Codigo"),
                          account_) &&
               readLedger(QStringLiteral("SELECT Codigo, Descricao, Entrada, Saida, Data FROM Caixa "
                                         "WHERE CodPagamento IS NULL AND (substr(Descricao, 1, 5) "
                                         "= 'O.S. ' OR substr(Descricao, 1, 17) = 'DESCONTO DA "
                                         "O.S. ' OR substr(Descricao, 1, 11) = 'CHEQUE CÓD ') "
                                         "ORDER BY Codigo"),
                          cash_);
    }
    bool readHeld() {
        const QString prefix = QStringLiteral("O.S. PENDENTE: ");
        return db_.forEachRow(
            QStringLiteral("SELECT %1, r.CodPagamento, %2 FROM ContasReceber r JOIN Pagamentos p "
                           "ON p.Codigo = r.CodPagamento WHERE p.CodOs IS NULL AND "
                           "substr(r.Descricao, 1, ?) = ? AND NOT EXISTS (SELECT 1 FROM Fiados f "
                           "WHERE f.CodPagamento = r.CodPagamento) ORDER BY r.Codigo")
                .arg(QLatin1String(kReceivable),
                     eachBook(QStringLiteral("(SELECT IFNULL(SUM(IFNULL(Entrada, 0) - "
                                             "IFNULL(Saida, 0)), 0) FROM %1 WHERE CodPagamento "
                                             "= r.CodPagamento)"),
                              QStringLiteral(" + "))),
            {prefix.size(), prefix}, [&](const Database::RowReader& row) {
                Held h{receivableOf(row), PtBr::toCents(row.toDouble(9))};
                h.r.payment = row.toInt64(8);
                if (h.r.p.kind == PostingTexts::Kind::CustomPending && h.r.order > 0 &&
                    h.r.due.isValid())
                    held_.push_back(h);
            });
    }
    // A sale of no pending receivable joins the payment the release before
    // gave its order and due date's pending receivable (the one of its
    // amount, else the first): one instalment, one payment, of its order.
    bool joinHeld(Made& m, Sale& s) {
        Held* pick = nullptr;
        for (Held& h : held_) {
            if (h.joined || h.r.order != s.order || h.r.due != s.due) continue;
            if (!pick) pick = &h;
            if (h.r.cents == s.cents) {
                pick = &h;
                break;
            }
        }
        if (!pick) return true;
        if (!db_.exec(QStringLiteral("DELETE FROM Pagamentos WHERE Codigo = ?"), {m.code}) ||
            !db_.exec(QStringLiteral("UPDATE Pagamentos SET CodOs = ?, Tipo = ? WHERE Codigo = ?"),
                      {s.order, int(Kind::Sale), pick->r.payment}) ||
            !Payments::link(db_, Side::Sale, s.codigo, pick->r.payment))
            return false;
        pick->joined = true;
        m.code = s.payment = pick->r.payment;
        m.receivables.push_back(&pick->r);
        m.linkedIn += pick->in;
        // The same instalment's receivable written twice, each given a payment
        // of its own by that release, is one document: its rows join too.
        for (Held& h : held_) {
            if (h.joined || h.r.order != s.order || h.r.due != s.due ||
                h.r.p.instalment != pick->r.p.instalment)
                continue;
            h.joined = true;
            if (h.r.payment != pick->r.payment) {
                for (const char* table : {"ContasReceber", "Caixa", "Banco1", "Banco2", "ContaFiado",
                                          "Cheques", "Fiados"})
                    if (!db_.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE "
                                                 "CodPagamento = ?")
                                      .arg(QLatin1String(table)),
                                  {pick->r.payment, h.r.payment}))
                        return false;
                if (!db_.exec(QStringLiteral("DELETE FROM Pagamentos WHERE Codigo = ?"),
                              {h.r.payment}))
                    return false;
                m.linkedIn += h.in;
            }
            h.r.payment = pick->r.payment;
            m.receivables.push_back(&h.r);
        }
        return true;
    }
    bool readLedger(const QString& sql, std::vector<LedgerRow>& into) {
        return db_.forEachRow(sql, {}, [&](const Database::RowReader& r) {
            LedgerRow row;
            row.codigo = r.toInt64(0);
            row.text = r.text(1);
            row.in = r.isNull(2) ? -1 : PtBr::toCents(r.toDouble(2));
            row.out = r.isNull(3) ? -1 : PtBr::toCents(r.toDouble(3));
            row.day = dateOf(r.value(4));
            into.push_back(row);
        });
    }

    // ---- writing ----

    Made* make(qint64 order, const QDate& date, Kind kind) {
        const qint64 code = Payments::create(db_, order, date.isValid() ? date : QDate(), kind);
        if (code < 0) return nullptr;
        Made m;
        m.code = code;
        m.order = order;
        m.kind = kind;
        made_.push_back(m);
        return &made_.back();
    }
    bool linkReceivable(Made& m, Receivable& r) {
        r.payment = m.code;
        m.receivables.push_back(&r);
        return Payments::link(db_, Side::Receivable, r.codigo, m.code);
    }
    bool linkRow(const QString& table, LedgerRow& row, qint64 payment) {
        row.payment = payment;
        return db_.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(table),
                        {payment, row.codigo});
    }

    // ---- the pairs ----

    // A cheque with every receivable naming it by its code, and a cleared
    // cheque with the cash entry of its clearing ("CHEQUE CÓD 0031/0012"),
    // which names it by its code too (so a cheque returned can take it back
    // out).
    bool cheques() {
        QHash<QString, std::vector<LedgerRow*>> clearings;
        for (LedgerRow& row : cash_)
            if (row.in >= 0 && PostingTexts::parse(row.text).kind ==
                                   PostingTexts::Kind::ClearedCheque)
                clearings[row.text].push_back(&row);
        made_.reserve(cheques_.size() + sales_.size() + receivables_.size());
        QHash<qint64, std::vector<size_t>> naming;  // the cheque's code: receivables
        for (size_t i = 0; i < receivables_.size(); ++i)
            if (isChequeText(receivables_[i].p.kind) && receivables_[i].p.cheque > 0 &&
                !receivables_[i].p.accountPayment && !receivables_[i].p.partialPayment)
                naming[receivables_[i].p.cheque].push_back(i);
        for (const Cheque& c : cheques_) {
            // Its order: the one its receivables' texts name (the closing wrote
            // them; the cheque's own row may have been retyped), else its own.
            qint64 order = c.order;
            const std::vector<size_t> mine = naming.value(c.codigo);
            if (!mine.empty() && receivables_[mine.front()].order > 0)
                order = receivables_[mine.front()].order;
            Made* m = make(order, c.date, Kind::Cheque);
            if (!m || !Payments::link(db_, Side::Cheque, c.codigo, m->code)) return false;
            m->cheque = &c;
            for (const size_t i : mine)
                if (!linkReceivable(*m, receivables_[i])) return false;
            naming.remove(c.codigo);
            if (!c.cleared) continue;
            for (LedgerRow* row : clearings.value(PostingTexts::clearedCheque(c.codigo, c.order))) {
                if (!linkRow(QStringLiteral("Caixa"), *row, m->code)) return false;
                m->linkedIn += row->in;
            }
        }
        // A receivable naming a cheque that a payment holds already (a file
        // linked by the release before) joins that payment; the receivables
        // naming a cheque whose row is gone are one document all the same,
        // of one payment.
        for (auto it = naming.cbegin(); it != naming.cend(); ++it) {
            qint64 payment = 0;
            if (!db_.forEachRow(QStringLiteral("SELECT CodPagamento FROM Cheques WHERE Codigo = ? "
                                               "AND CodPagamento IS NOT NULL"),
                                {it.key()},
                                [&](const Database::RowReader& r) { payment = r.toInt64(0); }))
                return false;
            if (payment <= 0) {
                const Receivable& first = receivables_[it.value().front()];
                Made* m = make(first.order, first.date, Kind::Receivable);
                if (!m) return false;
                m->chequeCode = it.key();
                for (const size_t i : it.value())
                    if (!linkReceivable(*m, receivables_[i])) return false;
                continue;
            }
            for (const size_t i : it.value()) {
                receivables_[i].payment = payment;
                if (!Payments::link(db_, Side::Receivable, receivables_[i].codigo, payment))
                    return false;
            }
        }
        return true;
    }

    // A sale with the pending receivable of its order and due date, and that
    // instalment's account debit; every other sale alone, with its account
    // closing's debit where they are as many.
    bool sales() {
        std::map<std::pair<qint64, qint64>, std::vector<size_t>> pending;  // (order, due): rows
        for (size_t i = 0; i < receivables_.size(); ++i) {
            const Receivable& r = receivables_[i];
            if (r.payment == 0 && r.p.kind == PostingTexts::Kind::CustomPending &&
                !r.p.accountPayment && !r.p.partialPayment && r.order > 0 && r.due.isValid())
                pending[{r.order, r.due.toJulianDay()}].push_back(i);
        }
        std::set<size_t> taken;  // pending receivables paired
        std::map<std::pair<qint64, int>, std::vector<LedgerRow*>> instalmentDebits;
        std::map<qint64, std::vector<LedgerRow*>> closingDebits;
        // A sale's instalment is the one of the account debit its closing
        // wrote beside it ("… PARCELA 03"): the order's sales and instalment
        // debits, as many, in order of entry.
        std::map<qint64, std::vector<int>> debitInstalments;  // order: in order of entry
        for (LedgerRow& row : account_) {
            if (row.in < 0) continue;
            const PostingTexts::Parsed p = PostingTexts::parse(row.text);
            if (p.accountPayment || p.partialPayment) continue;
            if (p.kind == PostingTexts::Kind::CustomAccountDebit) {
                instalmentDebits[{p.order, p.instalment}].push_back(&row);
                debitInstalments[p.order].push_back(p.instalment);
            } else if (p.kind == PostingTexts::Kind::AccountDebit) {
                closingDebits[p.order].push_back(&row);
            }
        }
        std::map<qint64, size_t> salesOf;  // order: its sales
        for (const Sale& s : sales_) ++salesOf[s.order];
        std::map<qint64, size_t> seenOf;
        std::map<qint64, std::vector<Made*>> alone;  // order: sales of no receivable
        for (Sale& s : sales_) {
            const std::vector<int>& numbers = debitInstalments[s.order];
            const size_t place = seenOf[s.order]++;
            const int instalment = numbers.size() == salesOf[s.order] ? numbers[place] : -1;
            Made* m = make(s.order, s.date, Kind::Sale);
            if (!m || !Payments::link(db_, Side::Sale, s.codigo, m->code)) return false;
            m->sale = &s;
            s.payment = m->code;
            const std::pair<qint64, qint64> key{s.order,
                                                s.due.isValid() ? s.due.toJulianDay() : -1};
            // Of its order and due date, the one of its instalment, else the
            // first in order of entry: two instalments due on one day (a due
            // date retyped onto another's) pair each with its own receivable.
            const auto it = pending.find(key);
            std::optional<size_t> pick;
            if (it != pending.end())
                for (const size_t i : it->second) {
                    if (taken.count(i)) continue;
                    if (!pick) pick = i;
                    if (instalment >= 0 && receivables_[i].p.instalment == instalment) {
                        pick = i;
                        break;
                    }
                }
            if (!pick) {
                if (!joinHeld(*m, s)) return false;
                if (m->receivables.empty()) alone[s.order].push_back(m);
                continue;
            }
            taken.insert(*pick);
            Receivable& r = receivables_[*pick];
            if (!linkReceivable(*m, r)) return false;
            // The instalment's account debit, when it is the one of its text.
            const auto debits = instalmentDebits.find({r.order, r.p.instalment});
            if (debits != instalmentDebits.end() && debits->second.size() == 1 &&
                !linkRow(QStringLiteral("ContaFiado"), *debits->second.front(), m->code))
                return false;
        }
        for (auto& [order, mine] : alone) {
            std::vector<LedgerRow*>& debits = closingDebits[order];
            if (debits.size() != mine.size()) continue;
            for (size_t k = 0; k < mine.size(); ++k)
                if (debits[k]->in == mine[k]->sale->cents &&
                    !linkRow(QStringLiteral("ContaFiado"), *debits[k], mine[k]->code))
                    return false;
        }
        return true;
    }

    // Every other receivable: a payment of its own, of its order.
    bool receivables() {
        for (Receivable& r : receivables_) {
            if (r.payment) continue;
            const bool booklet = r.p.kind == PostingTexts::Kind::BookletInstalment;
            Made* m = make(r.p.isOrder() || r.order > 0 ? r.order : 0, r.date,
                           booklet ? Kind::Booklet : Kind::Receivable);
            if (!m || !linkReceivable(*m, r)) return false;
            m->pendingAlone = r.p.kind == PostingTexts::Kind::CustomPending;
        }
        return true;
    }

    // The client-account credits of settlements ("PAGAMENTO: " and the
    // receivable's text) with the one payment every receivable of that text
    // is in.
    bool accountRows() {
        QHash<QString, qint64> paymentOfText;  // -1: the text is in several payments
        for (const Receivable& r : receivables_) {
            const auto it = paymentOfText.find(r.text);
            if (it == paymentOfText.end())
                paymentOfText.insert(r.text, r.payment);
            else if (*it != r.payment)
                *it = -1;
        }
        const QString prefix = PostingTexts::accountPayment(QString());
        for (LedgerRow& row : account_) {
            if (row.payment || row.out < 0 || !row.text.startsWith(prefix)) continue;
            const qint64 payment = paymentOfText.value(row.text.mid(prefix.size()), 0);
            if (payment > 0 && !linkRow(QStringLiteral("ContaFiado"), row, payment)) return false;
        }
        return true;
    }

    // A cash closing: each "O.S. 0012" entry of an order sold without credit
    // (an order closed, reopened and closed again in cash has one per
    // closing), with the "DESCONTO DA O.S. 0012" exit its closing wrote right
    // after it on its day (the payment's discount), and each custom plan's
    // "O.S. 0012 Parcela 03": a payment each, so a reclosing counts every one
    // of them as settled. (An "O.S. 0012" entry of an order sold on credit is
    // a sale's marking: it stays the order's money, of no document; but one
    // written before the order's first sale marked none: the order was
    // closed in cash before it was reopened and closed on the account.)
    bool marking(qint64 order, const QDate& day) const {
        if (!soldOnCredit_.contains(order)) return false;
        const QDate first = firstSale_.value(order);
        return !first.isValid() || !day.isValid() || day >= first;
    }
    bool cashClosings() {
        std::map<qint64, std::vector<LedgerRow*>> entries, discounts;  // by order
        for (LedgerRow& row : cash_) {
            const PostingTexts::Parsed p = PostingTexts::parse(row.text);
            if (p.partialPayment || p.accountPayment || p.order <= 0) continue;
            if (p.kind == PostingTexts::Kind::Discount && row.out >= 0)
                discounts[p.order].push_back(&row);
            else if (row.in >= 0 && (p.kind == PostingTexts::Kind::CustomCash ||
                                     (p.kind == PostingTexts::Kind::CashSale &&
                                      !marking(p.order, row.day))))
                entries[p.order].push_back(&row);
        }
        const QString book = QStringLiteral("Caixa");
        for (auto& [order, rows] : entries) {
            const std::vector<LedgerRow*>& off = discounts[order];
            for (size_t i = 0; i < rows.size(); ++i) {
                LedgerRow* row = rows[i];
                const qint64 payment = Payments::create(db_, order, row->day, Kind::Cash);
                if (payment < 0 || !linkRow(book, *row, payment)) return false;
                cashClosed_[order] += row->in;
                if (PostingTexts::parse(row->text).kind != PostingTexts::Kind::CashSale) continue;
                // Its discount: the one exit when the order has one entry, else
                // the one exit written after it, before the next entry, that day.
                std::vector<LedgerRow*> mine;
                for (LedgerRow* d : off)
                    if (rows.size() == 1 ||
                        (d->codigo > row->codigo && d->day == row->day &&
                         (i + 1 == rows.size() || d->codigo < rows[i + 1]->codigo)))
                        mine.push_back(d);
                if (mine.size() == 1 &&
                    (!linkRow(book, *mine.front(), payment) ||
                     !db_.exec(
                         QStringLiteral("UPDATE Pagamentos SET Desconto = ? WHERE Codigo = ?"),
                         {PtBr::fromCents(mine.front()->out), payment})))
                    return false;
            }
        }
        return true;
    }

    // ---- what each payment had settled, and each order's figure ----

    static bool isRemainder(const Made& m) {
        return m.receivables.size() == 1 && !m.cheque && !m.sale &&
               m.receivables.front()->p.kind == PostingTexts::Kind::PartialRemainder;
    }

    // The figure counts each instalment once, whichever of its documents are
    // open and however many times one of them was written: its documents are
    // the cheque and every receivable naming it, the sale and the pending
    // receivables of its order and instalment, the booklet receivables of its
    // order and instalment. Settled on any side (a cheque cleared, a sale
    // marked, a receivable paid in full or in part) it counts nothing more:
    // what is left of it is in its remainders, which count themselves. Open,
    // it counts its largest document.
    struct Instalment {
        bool settled = false;
        qint64 largest = 0;
        bool sale = false;     // a sale is among its documents
        bool pending = false;  // ... a pending receivable
        void add(qint64 cents, bool paid) {
            settled = settled || paid;
            if (!paid) largest = std::max(largest, cents);
        }
        qint64 owed() const { return settled ? 0 : largest; }
        // Its payment for a reclosing: the first that settled any of it,
        // else the first. The one of its rows written twice left (0: none).
        qint64 payment = 0;
        bool paymentSettled = false;
        qint64 standsBy(qint64 code, bool paid) {
            if (payment && (paymentSettled || !paid)) return code;
            paymentSettled = paid;
            return std::exchange(payment, code);
        }
    };

    // A remainder written twice (the earlier version's save clicked twice) is
    // one document. Every remainder was left by a settlement in part of a row
    // of its order, one each: an instalment's, which left what the instalment
    // asked less what it kept (unknown where what it asked is), or less on
    // its day (typed down), the remainder's day perhaps typed over since; or
    // a remainder's, which left a row of its order written after it and
    // dated the day of its settlement (the earlier version wrote it then), so
    // that remainder stood at what it kept and that row, never above what the
    // order's instalments left. A settled remainder that left no such row
    // was settled in full and stood at what it kept.
    // The rows no remainder left are matched with the instalments'
    // settlements; an open row alike to another (an open one before it of
    // one day, due date and amount, or a settled one that stood at its
    // amount) left with none is that row written twice and counts nothing.
    // A day or due date that cannot be read tells nothing: never a copy.
    // Every remainder of an order and every instalment it settled
    // (rows linked by the release before too), in order of entry.
    struct RemainderRow {
        qint64 codigo = 0;
        QString text;
        qint64 cents = 0;  // open: its amount; settled: what it kept
        qint64 day = -1, due = -1, paidDay = -1;
        bool paid = false;
        qint64 entries = 0;  // settled: the book entries of its text on its day
        bool whole = false;  // settled in full
        qint64 left = -1;    // an instalment's: what its settlement left, -1 unknown
        qint64 stood = 0;    // a remainder's: what it stood at when written
        bool child = false;  // a remainder's: left by a remainder's settlement
        const Made* made = nullptr;
    };
    struct RemainderOrder {
        std::vector<RemainderRow> rests, parts;
    };
    // What a settlement in part left when nothing tells it: anything.
    static constexpr qint64 kUnknown = std::numeric_limits<qint64>::max();

    // What an instalment's receivable asked before any settlement (`asked`):
    // its cheque's amount, its sale's, or a booklet's share (its instalments
    // are of one amount, the order's total over their number: the highest
    // number its rows carry, as one deleted by hand leaves a gap); and the
    // payment of each earlier remainder's receivable (`madeOf`).
    bool askedBeforeSettling(std::map<qint64, qint64>& asked,
                             std::map<qint64, const Made*>& madeOf) {
        std::map<qint64, std::set<int>> numbers;  // order: its booklet instalments
        for (const Receivable& r : receivables_)
            if (r.order > 0 && r.p.kind == PostingTexts::Kind::BookletInstalment)
                numbers[r.order].insert(r.p.instalment);
        std::map<qint64, qint64> each;  // order: a booklet instalment's amount
        if (!numbers.empty() &&
            !db_.forEachRow(QStringLiteral("SELECT Codigo, ROUND(Valor * 100) FROM OrdemServico "
                                           "WHERE typeof(Valor) IN ('integer', 'real')"),
                            {}, [&](const Database::RowReader& row) {
                                const auto n = numbers.find(row.toInt64(0));
                                if (n == numbers.end() || n->second.empty()) return;
                                const qint64 total = row.toInt64(1);
                                const qint64 count = std::max<qint64>(
                                    qint64(n->second.size()), *n->second.rbegin());
                                if (total > 0 && total % count == 0) each[n->first] = total / count;
                            }))
            return false;
        for (const Made& m : made_)
            for (const Receivable* r : m.receivables) {
                if (m.cheque && m.cheque->cents > 0)
                    asked[r->codigo] = m.cheque->cents;
                else if (m.sale && m.sale->cents > 0)
                    asked[r->codigo] = m.sale->cents;
                else if (r->p.kind == PostingTexts::Kind::BookletInstalment && each.count(r->order))
                    asked[r->codigo] = each[r->order];
                if (m.order > 0 && isRemainder(m)) madeOf[r->codigo] = &m;
            }
        return true;
    }

    // Every remainder and every settled instalment, by order, with what each
    // instalment's settlement left where what it asked is known.
    bool readRemainders(const std::map<qint64, qint64>& asked,
                        const std::map<qint64, const Made*>& madeOf,
                        std::map<qint64, RemainderOrder>& orders) {
        const auto julian = [](const QVariant& stored) {
            const QDate d = dateOf(stored);
            return d.isValid() ? d.toJulianDay() : qint64(-1);
        };
        // A settlement's book entries on its day, whichever form of the day
        // either row stores (bare, or with a time joined by a space or "T"):
        // the range keeps the books' index on Data in use, the first ten
        // characters' equality keeps it to the day. (Plain text functions: a
        // test of each value's form here, per row of a ten-year file, doubles
        // the first start.)
        const QString bookRowsOfDay = QStringLiteral(
            "(SELECT COUNT(*) FROM %1 b WHERE b.Data >= substr(r.DataPagto, 1, 10) AND b.Data < "
            "substr(r.DataPagto, 1, 10) || 'U' AND substr(b.Data, 1, 10) = "
            "substr(r.DataPagto, 1, 10) AND b.Descricao = r.Descricao AND b.Entrada IS NOT NULL)");
        return db_.forEachRow(
            QStringLiteral("SELECT r.Codigo, r.Descricao, r.CodOs, r.Valor, r.Data, "
                           "r.Vencimento, IFNULL(r.Pago, 0), r.DataPagto, CASE WHEN "
                           "IFNULL(r.Pago, 0) <> 0 THEN %1 ELSE 0 END FROM "
                           "ContasReceber r WHERE IFNULL(r.Pago, 0) <> 0 OR r.Descricao LIKE "
                           "'PAG. PARCIAL O.S.:%' ORDER BY r.Codigo")
                .arg(eachBook(bookRowsOfDay, QStringLiteral(" + "))),
            {}, [&](const Database::RowReader& row) {
                RemainderRow x;
                x.text = row.text(1);
                const PostingTexts::Parsed p = PostingTexts::parse(x.text);
                const qint64 order = p.order > 0 ? p.order : row.isNull(2) ? 0 : row.toInt64(2);
                if (order <= 0) return;
                x.codigo = row.toInt64(0);
                x.cents = x.stood = money(row.value(3));
                x.day = julian(row.value(4));
                x.due = julian(row.value(5));
                x.paid = row.toInt64(6) != 0;
                x.paidDay = julian(row.value(7));
                x.entries = row.toInt64(8);
                const bool rest = p.kind == PostingTexts::Kind::PartialRemainder;
                if (rest) {
                    const auto m = madeOf.find(x.codigo);
                    x.made = m == madeOf.end() ? nullptr : m->second;
                } else if (const auto a = asked.find(x.codigo); a != asked.end()) {
                    // One that kept what it asked was settled in full.
                    x.whole = a->second == x.cents;
                    x.left = std::max<qint64>(0, a->second - x.cents);
                }
                if (rest || x.paid)
                    (rest ? orders[order].rests : orders[order].parts).push_back(x);
            });
    }

    // Of a day's settled rows of one text, as many as its entries or as
    // kept what they asked were settled in full; the others may have
    // been in part, those that may have left the most first.
    static void markSettledInFull(std::vector<RemainderRow>& rows) {
        std::map<std::pair<QString, qint64>, std::vector<RemainderRow*>> days;
        for (RemainderRow& x : rows)
            if (x.paid) days[{x.text, x.paidDay}].push_back(&x);
        for (auto& [key, day] : days) {
            const qint64 whole = std::count_if(day.begin(), day.end(),
                                               [](const RemainderRow* x) { return x->whole; });
            qint64 room = qint64(day.size()) - std::max(whole, day.front()->entries);
            std::stable_sort(day.begin(), day.end(),
                             [](const RemainderRow* a, const RemainderRow* b) {
                                 return (a->left < 0 ? kUnknown : a->left) >
                                        (b->left < 0 ? kUnknown : b->left);
                             });
            for (RemainderRow* x : day)
                if (!x->whole && room-- <= 0) x->whole = true;
        }
    }

    // The remainders of one order written twice (their payments into
    // `copies`): each remainder is matched with a settlement in part that can
    // have left it; one alike to another and left with none is a copy.
    static void copiesOfOrder(RemainderOrder& order, std::set<qint64>& copies) {
        // (Named, not bound: the lambdas below capture them.)
        std::vector<RemainderRow>& rests = order.rests;
        std::vector<RemainderRow>& parts = order.parts;
        markSettledInFull(parts);
        parts.erase(std::remove_if(parts.begin(), parts.end(),
                                   [](const RemainderRow& s) { return s.whole; }),
                    parts.end());
        // What a remainder stood at, at most: the most an instalment's
        // settlement in part left (none known: anything).
        qint64 most = parts.empty() ? kUnknown : 0;
        for (const RemainderRow& s : parts) most = s.left < 0 ? kUnknown : std::max(most, s.left);
        // A settled remainder left a row of its order written after it
        // and dated its settlement's day, the first no later one took;
        // with none such it was settled in full.
        const auto leaves = [&](const RemainderRow& p, const RemainderRow& y) {
            return !y.child && y.codigo > p.codigo && y.day == p.paidDay &&
                   (most == kUnknown || p.cents + y.cents <= most);
        };
        for (RemainderRow& p : rests)
            p.whole = p.paid && (p.paidDay < 0 ||
                                 std::none_of(rests.begin(), rests.end(),
                                              [&](const RemainderRow& y) { return leaves(p, y); }));
        markSettledInFull(rests);
        for (auto p = rests.rbegin(); p != rests.rend(); ++p) {
            if (!p->paid || p->whole) continue;
            for (RemainderRow& y : rests)
                if (leaves(*p, y)) {
                    y.child = true;
                    p->stood = p->cents + y.cents;
                    break;
                }
        }
        const auto alike = [](const RemainderRow& a, const RemainderRow& b) {
            return a.day >= 0 && a.due >= 0 && a.day == b.day && a.due == b.due;
        };
        // An open row alike to another: an open one before it of its
        // amount, or a settled one that stood at its amount.
        const auto twins = [&](const RemainderRow& x) {
            if (x.paid || x.child || !x.made) return size_t(0);
            return size_t(std::count_if(rests.begin(), rests.end(), [&](const RemainderRow& y) {
                return y.made && y.codigo != x.codigo && alike(x, y) && y.stood == x.cents &&
                       (y.paid || y.codigo < x.codigo);
            }));
        };
        const auto fits = [&](const RemainderRow& x, const RemainderRow& s) {
            return s.left < 0 || s.left == x.stood || (s.left > x.stood && x.day == s.paidDay);
        };
        // Rows alike that are each a remainder of its own were left by
        // settlements alike: as many that left their amount, or (typed
        // down on their day) as many that left one amount. A row that may
        // be a copy without them is read as one first, whatever its place
        // in the order of entry: its twin took the settlement that can
        // have left it.
        const auto tier = [&](const RemainderRow& x) {
            const size_t alikeRows = twins(x);
            if (alikeRows == 0) return 0;
            std::map<qint64, size_t> leftBy;  // what the settlements that fit it left
            for (const RemainderRow& s : parts)
                if (fits(x, s)) ++leftBy[s.left];
            const auto exact = leftBy.find(x.cents);
            const bool surely =
                exact != leftBy.end()
                    ? exact->second <= alikeRows
                    : std::none_of(leftBy.begin(), leftBy.end(),
                                   [&](const auto& b) { return b.second > alikeRows; });
            return surely ? 2 : 1;
        };
        // Kuhn's augmenting paths: each row, placed in turn, takes a
        // settlement it fits, moving the rows placed before when it must.
        std::vector<size_t> holder(parts.size(), rests.size());  // settlement: its row
        std::function<bool(size_t, std::vector<bool>&)> place = [&](size_t i,
                                                                   std::vector<bool>& seen) {
            for (size_t k = 0; k < parts.size(); ++k) {
                if (seen[k] || !fits(rests[i], parts[k])) continue;
                seen[k] = true;
                if (holder[k] == rests.size() || place(holder[k], seen)) {
                    holder[k] = i;
                    return true;
                }
            }
            return false;
        };
        for (const int level : {0, 1, 2})
            for (size_t i = 0; i < rests.size(); ++i) {
                if (rests[i].child || tier(rests[i]) != level) continue;
                std::vector<bool> seen(parts.size(), false);
                if (!place(i, seen) && level > 0) copies.insert(rests[i].made->code);
            }
    }

    bool remainderCopies(std::set<qint64>& copies) {
        // What each instalment asked before any settlement.
        std::map<qint64, qint64> asked;        // receivable: what its instalment asked
        std::map<qint64, const Made*> madeOf;  // receivable: an earlier remainder's payment
        if (!askedBeforeSettling(asked, madeOf)) return false;
        // The remainders and the settled instalments, by order.
        std::map<qint64, RemainderOrder> orders;
        if (!readRemainders(asked, madeOf, orders)) return false;
        // Each order's remainders matched with its settlements in part.
        for (auto& byOrder : orders) copiesOfOrder(byOrder.second, copies);
        return true;
    }

    bool figures() {
        using Key = std::tuple<char, qint64, qint64>;  // kind, order, instalment or code
        std::map<Key, Instalment> instalments;
        std::map<qint64, qint64> linkedIn;  // order: the earlier book rows linked here
        std::map<qint64, qint64> owed;      // order: its remainders and lone receivables
        std::set<qint64> booklets, chequesOrSales, withSales;  // orders
        const auto keyOf = [](const Receivable* r, char kind, qint64 fallback) {
            return Key{kind, r->order, r->p.instalment >= 0 ? r->p.instalment : -fallback};
        };
        std::set<qint64> twice;   // payments of rows written twice: they settle nothing
        std::set<qint64> copyOf;  // ... of remainders, which had settled nothing (Copia)
        if (!remainderCopies(copyOf)) return false;
        for (const Made& m : made_) {
            qint64 paidParts = 0;
            for (const Receivable* r : m.receivables)
                if (r->paid) paidParts += r->cents;
            qint64 settled = paidParts;
            if (m.cheque && m.cheque->cleared) settled = std::max(settled, m.cheque->cents);
            if (m.sale && m.sale->paid) settled = std::max(settled, m.sale->cents);
            // (What its linked clearing entry holds is in the books already.)
            const bool copy = copyOf.count(m.code) > 0;
            if (!db_.exec(QStringLiteral("UPDATE Pagamentos SET Anterior = ?, Copia = CASE WHEN ? "
                                         "THEN 1 ELSE Copia END WHERE Codigo = ?"),
                          {PtBr::fromCents(copy ? 0 : std::max<qint64>(0, settled - m.linkedIn)),
                           copy ? 1 : 0, m.code}))
                return false;
            if (m.order <= 0) continue;
            linkedIn[m.order] += m.linkedIn;
            if (m.kind == Kind::Booklet) booklets.insert(m.order);
            if (m.cheque || m.sale) chequesOrSales.insert(m.order);
            if (m.sale) withSales.insert(m.order);
            if (m.cheque || m.chequeCode) {
                Instalment& i =
                    instalments[{'C', m.order, m.cheque ? m.cheque->codigo : m.chequeCode}];
                if (m.cheque) i.add(m.cheque->cents, m.cheque->cleared);
                for (const Receivable* r : m.receivables) i.add(r->cents, r->paid);
            } else if (m.sale) {
                const Key key = m.receivables.empty()
                                    ? Key{'S', m.order, -m.code}
                                    : keyOf(m.receivables.front(), 'P', m.code);
                Instalment& i = instalments[key];
                i.sale = true;
                i.pending = i.pending || !m.receivables.empty();
                i.add(m.sale->cents, m.sale->paid);
                for (const Receivable* r : m.receivables) i.add(r->cents, r->paid);
            } else if (isRemainder(m)) {
                if (copy) continue;
                const Receivable* r = m.receivables.front();
                if (!r->paid) owed[m.order] += r->cents;
            } else if (m.pendingAlone || m.kind == Kind::Booklet) {
                const Receivable* r = m.receivables.front();
                Instalment& i = instalments[keyOf(r, m.pendingAlone ? 'P' : 'B', m.code)];
                i.pending = i.pending || m.pendingAlone;
                i.add(r->cents, r->paid);
                if (const qint64 copy = i.standsBy(m.code, r->paid)) twice.insert(copy);
            } else {
                for (const Receivable* r : m.receivables)
                    if (!r->paid) owed[m.order] += r->cents;
            }
        }
        // Sales and pending receivables that could not be paired (a due date
        // retyped) are the two halves of the order's instalments: as many of
        // each, they are its instalments in order of entry, each counted once
        // (settled on either side, nothing); otherwise the larger side.
        std::map<qint64, std::pair<std::vector<const Instalment*>, std::vector<const Instalment*>>>
            halves;  // order: sales alone (in order of entry), pending receivables alone
        for (const auto& [key, i] : instalments) {
            const qint64 order = std::get<1>(key);
            if (i.sale && !i.pending)
                halves[order].first.push_back(&i);
            else if (i.pending && !i.sale)
                halves[order].second.push_back(&i);
            else
                owed[order] += i.owed();
        }
        for (auto& [order, h] : halves) {
            auto& [sales, pending] = h;
            // (A lone sale's key holds its payment's code negated.)
            std::reverse(sales.begin(), sales.end());
            if (!sales.empty() && sales.size() == pending.size()) {
                for (size_t k = 0; k < sales.size(); ++k) {
                    Instalment both = *sales[k];
                    both.settled = both.settled || pending[k]->settled;
                    both.largest = std::max(both.largest, pending[k]->largest);
                    owed[order] += both.owed();
                }
                continue;
            }
            qint64 a = 0, b = 0;
            for (const Instalment* i : sales) a += i->owed();
            for (const Instalment* i : pending) b += i->owed();
            owed[order] += b > 0 && withSales.count(order) ? std::max(a, b) : a + b;
        }
        // The figure is measured against the money of the order's earlier
        // documents' book rows: the rows linked here count in it.
        std::set<qint64> orders;
        for (const Made& m : made_)
            if (m.order > 0) orders.insert(m.order);
        // With the order's total when it is closed (less what closings of
        // this program settle of it, and what the earlier version's cash
        // closings brought in, whose payments settle what their books hold):
        // its earlier documents settled the rest as a whole, write-offs
        // included, for a reclosing.
        for (const qint64 order : orders)
            if (!db_.exec(QStringLiteral(
                              "INSERT INTO OSAnteriores (CodOs, Devido, ValorOS) VALUES (?1, ?2, "
                              "(SELECT MAX(0, ROUND(o.Valor * 100) - IFNULL((SELECT "
                              "SUM(ROUND(IFNULL(p.ValorOS, 0) * 100)) FROM Pagamentos AS p WHERE "
                              "p.CodOs = o.Codigo AND p.Anterior IS NULL), 0) - ?3) / 100.0 FROM "
                              "OrdemServico AS o WHERE o.Codigo = ?1 AND o.EmAberto = 0 AND "
                              "typeof(o.Valor) IN ('integer', 'real')))"),
                          {order, PtBr::fromCents(owed[order] + linkedIn[order]),
                           cashClosed_[order]}) ||
                // That total on its earlier documents' payments, as a
                // closing of this program records what it charged for: what
                // their plan asks above it is its interest.
                !db_.exec(QStringLiteral(
                              "UPDATE Pagamentos SET TotalFechamento = (SELECT ValorOS FROM "
                              "OSAnteriores WHERE CodOs = ?1) WHERE CodOs = ?1 AND Anterior IS NOT "
                              "NULL AND TotalFechamento IS NULL"),
                          {order}) ||
                // The lines that total was for: the order's highest line now,
                // on its earlier documents' payments, so a reclosing tells
                // the lines added since from those the documents settled.
                // Only while they are the order's only payments: a closing
                // of this program charged for some of its lines.
                !db_.exec(QStringLiteral(
                              "UPDATE Pagamentos SET ItemFechamento = (SELECT IFNULL(MAX(Codigo), "
                              "0) FROM OSPecas WHERE CodOS = ?1) WHERE CodOs = ?1 AND Anterior IS "
                              "NOT NULL AND ItemFechamento IS NULL AND EXISTS (SELECT 1 FROM "
                              "OSAnteriores WHERE CodOs = ?1 AND ValorOS IS NOT NULL) AND NOT "
                              "EXISTS (SELECT 1 FROM Pagamentos WHERE CodOs = ?1 AND Anterior IS "
                              "NULL)"),
                          {order}))
                return false;
        // What a payment settles of its order for a reclosing: a row written
        // twice, none; a remainder on an order of cheques or sales, none (the
        // cheque's or sale's payment stands for the whole instalment; beside a
        // booklet's receivables, which keep only the part settled, its own
        // amount); a pending receivable no sale was paired with, beside sales,
        // none (the sales stand for the instalments).
        for (const Made& m : made_) {
            const bool none =
                twice.count(m.code) || copyOf.count(m.code) ||
                (isRemainder(m) && chequesOrSales.count(m.order) && !booklets.count(m.order)) ||
                (m.pendingAlone && withSales.count(m.order));
            if (none && !db_.exec(QStringLiteral("UPDATE Pagamentos SET ValorOS = 0 WHERE Codigo = ?"),
                                  {m.code}))
                return false;
        }
        return true;
    }
};

// Payments of a file linked by the version before kinds were recorded get
// theirs from their sides: a cheque, a sale, a payable, receivables (a
// booklet's text, or any other), else the cash they brought in; a cash
// payment its discount from its "DESCONTO DA O.S." exit.
bool recordKinds(Database& db) {
    const QString booklet = QStringLiteral("CARNÊ Nº ");
    const QString discount = QStringLiteral("DESCONTO DA O.S. ");
    return db.exec(QStringLiteral(
                       "UPDATE Pagamentos SET Tipo = CASE "
                       "WHEN EXISTS (SELECT 1 FROM Cheques WHERE CodPagamento = Pagamentos.Codigo) "
                       "THEN ? "
                       "WHEN EXISTS (SELECT 1 FROM Fiados WHERE CodPagamento = Pagamentos.Codigo) "
                       "THEN ? "
                       "WHEN EXISTS (SELECT 1 FROM ContasPagar WHERE CodPagamento = "
                       "Pagamentos.Codigo) THEN ? "
                       "WHEN EXISTS (SELECT 1 FROM ContasReceber WHERE CodPagamento = "
                       "Pagamentos.Codigo AND substr(Descricao, 1, ?) = ?) THEN ? "
                       "WHEN EXISTS (SELECT 1 FROM ContasReceber WHERE CodPagamento = "
                       "Pagamentos.Codigo) THEN ? "
                       "ELSE ? END WHERE IFNULL(Tipo, 0) = 0"),
                   {int(Kind::Cheque), int(Kind::Sale), int(Kind::Payable), booklet.size(), booklet,
                    int(Kind::Booklet), int(Kind::Receivable), int(Kind::Cash)}) &&
           db.exec(QStringLiteral(
                       "UPDATE Pagamentos SET Desconto = (SELECT SUM(Saida) FROM Caixa WHERE "
                       "CodPagamento = Pagamentos.Codigo AND Saida IS NOT NULL AND "
                       "substr(Descricao, 1, ?) = ?) WHERE Tipo = ? AND Desconto IS NULL AND "
                       "EXISTS (SELECT 1 FROM Caixa WHERE CodPagamento = Pagamentos.Codigo AND "
                       "Saida IS NOT NULL AND substr(Descricao, 1, ?) = ?)"),
                   {discount.size(), discount, int(Kind::Cash), discount.size(), discount});
}

// Whether the file holds rows of an earlier version: true or false, an invalid
// value when the read failed.
QVariant holdsEarlierRows(Database& db) {
    return db
        .scalar(QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM ContasReceber WHERE CodPagamento IS NULL) OR "
            "EXISTS (SELECT 1 FROM Cheques WHERE CodPagamento IS NULL) OR "
            "EXISTS (SELECT 1 FROM Fiados WHERE CodPagamento IS NULL) OR "
            "EXISTS (SELECT 1 FROM Caixa WHERE CodPagamento IS NULL) OR "
            "EXISTS (SELECT 1 FROM Pagamentos WHERE IFNULL(Tipo, 0) = 0)"));
}

}  // namespace

namespace {
// The row `codigo` of `side` as its own payment sees it: the payment it has,
// its day, and the order a payment of its own belongs to (a cheque's or a
// sale's row names it; any other row's is of no order).
struct OwnRow {
    bool ok = true;
    bool found = false;
    qint64 payment = 0;
    QVariant day;
    qint64 order = 0;
    Kind kind = Kind::Receivable;  // the kind of a payment of its own
};
OwnRow ownRow(Database& db, Payments::Side side, qint64 codigo) {
    OwnRow row;
    const bool hasOrder = side == Side::Cheque || side == Side::Sale;
    row.ok = db.forEachRow(QStringLiteral("SELECT CodPagamento, Data, %1 FROM %2 WHERE Codigo = ?")
                               .arg(hasOrder ? QStringLiteral("CodOs") : QStringLiteral("0"),
                                    Payments::tableName(side)),
                           {codigo}, [&](const Database::RowReader& r) {
                               if (row.found) return;
                               row.found = true;
                               row.payment = r.value(0).toLongLong();
                               row.day = r.value(1);
                               row.order = hasOrder ? r.value(2).toLongLong() : 0;
                           });
    if (side == Side::Cheque) row.kind = Kind::Cheque;
    if (side == Side::Sale) row.kind = Kind::Sale;
    if (side == Side::Payable) row.kind = Kind::Payable;
    return row;
}
}  // namespace

qint64 ownPayment(Database& db, Payments::Side side, qint64 codigo) {
    const OwnRow row = ownRow(db, side, codigo);
    if (!row.ok) return -1;
    if (!row.found) return 0;
    if (row.payment > 0) return row.payment;
    Database::Transaction t(db);
    const QDate when = dateOf(row.day);
    const qint64 payment = Payments::create(db, row.order,
                                            when.isValid() ? when : QDate::currentDate(), row.kind);
    if (payment < 0 || !Payments::link(db, side, codigo, payment) || !t.commit()) return -1;
    return payment;
}

qint64 linkedPayment(Database& db, Payments::Side side, qint64 codigo) {
    const OwnRow row = ownRow(db, side, codigo);
    if (!row.ok) return -1;
    return row.found && row.payment > 0 ? row.payment : 0;
}

Payments::State ownPaymentState(Database& db, Payments::Side side, qint64 codigo) {
    const OwnRow row = ownRow(db, side, codigo);
    if (!row.ok) {
        Payments::State failed;
        failed.ok = false;
        return failed;
    }
    if (!row.found) return Payments::state(db, 0);
    if (row.payment > 0) return Payments::state(db, row.payment);
    return Payments::stateOfOwn(db, side, codigo, row.order, row.kind);
}

OrderLeft orderLeft(Database& db, qint64 payment) {
    OrderLeft out;
    if (payment <= 0) return out;
    out.ok = db.forEachRow(
        QStringLiteral("SELECT o.CodOs, o.Devido FROM Pagamentos AS p JOIN OSAnteriores AS o ON "
                       "o.CodOs = p.CodOs WHERE p.Codigo = ? AND p.Anterior IS NOT NULL LIMIT 1"),
        {payment}, [&](const Database::RowReader& r) {
            out.applies = true;
            out.order = r.toInt64(0);
            out.owed = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
        });
    if (!out.ok || !out.applies) return out;
    // From the order's payments to their book rows, in that order (CROSS
    // JOIN keeps it): with the file's statistics the planner may otherwise
    // scan a whole book for the few payments of one order.
    const QString sql = eachBook(
        QStringLiteral("SELECT b.Entrada, b.Saida FROM Pagamentos AS p CROSS JOIN %1 AS b ON "
                       "b.CodPagamento = p.Codigo WHERE p.CodOs = ?1 AND p.Anterior IS NOT NULL"),
        QStringLiteral(" UNION ALL "));
    out.ok = db.forEachRow(sql, {out.order}, [&](const Database::RowReader& r) {
        out.since += (r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0))) -
                     (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1)));
    });
    return out;
}

bool lowerFigure(Database& db, qint64 order, qint64 cents) {
    return cents <= 0 ||
           db.exec(QStringLiteral("UPDATE OSAnteriores SET Devido = MAX(0, ROUND(IFNULL(Devido, "
                                  "0) * 100) - ?) / 100.0 WHERE CodOs = ?"),
                   {cents, order});
}

qint64 withinOrder(const OrderLeft& left, qint64 wanted) {
    if (!left.applies) return wanted;
    return std::clamp<qint64>(left.left(), 0, std::max<qint64>(0, wanted));
}

namespace {
// A remainder the earlier version wrote is the first row of the payment the
// upgrade gave it; one this program wrote joins the payment of the row
// settled in part, after it.
QString firstOfItsPayment(const char* row) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ContasReceber AS e WHERE e.CodPagamento = "
                          "%1.CodPagamento AND e.Codigo < %1.Codigo)")
        .arg(QLatin1String(row));
}
}  // namespace

Twin settledTwin(Database& db, qint64 codigo) {
    Twin out;
    // Only a row the earlier version left open may be a copy of another: one
    // it had settled (reopened since) is a remainder of its own, whatever
    // rows it is alike to now.
    // Through the order's payments (indexed), not the whole table: the twin
    // is any settled remainder of the order alike to this one, wherever its
    // row stands (the first of a payment of its own, or joined to the
    // payment of the row it came from by the release before). A twin settled
    // in part stood at its amount plus the remainder its settlement wrote
    // (dated that day, after it).
    out.ok = db.forEachRow(
        QStringLiteral(
            "SELECT r.Codigo, IFNULL(q.Copia, 0) FROM ContasReceber AS o JOIN Pagamentos AS q "
            "ON q.Codigo = o.CodPagamento AND q.Anterior IS NOT NULL AND ROUND(q.Anterior * "
            "100) = 0 AND q.CodOs > 0 JOIN "
            "Pagamentos AS p ON p.CodOs = q.CodOs JOIN ContasReceber AS r ON "
            "r.CodPagamento = p.Codigo WHERE o.Codigo = ?1 AND o.Descricao LIKE 'PAG. PARCIAL "
            "O.S.:%' AND %1 AND r.Codigo <> o.Codigo AND IFNULL(r.Pago, 0) <> 0 AND "
            "r.Descricao = o.Descricao AND %2 = %3 AND %4 = %5 AND "
            "(ROUND(r.Valor * 100) = ROUND(o.Valor * 100) OR EXISTS (SELECT 1 FROM Pagamentos AS "
            "px JOIN ContasReceber AS x ON x.CodPagamento = px.Codigo WHERE px.CodOs = q.CodOs "
            "AND x.Codigo > r.Codigo AND x.Codigo <> o.Codigo AND x.Descricao = o.Descricao AND "
            "%6 = %7 AND ROUND(r.Valor * 100) + ROUND(x.Valor * 100) = ROUND(o.Valor * 100))) "
            "ORDER BY r.Codigo LIMIT 1")
            .arg(firstOfItsPayment("o"), StoredDates::day(QStringLiteral("r.Data")),
                 StoredDates::day(QStringLiteral("o.Data")),
                 StoredDates::day(QStringLiteral("r.Vencimento")),
                 StoredDates::day(QStringLiteral("o.Vencimento")),
                 StoredDates::day(QStringLiteral("x.Data")),
                 StoredDates::day(QStringLiteral("r.DataPagto"))),
        {codigo}, [&](const Database::RowReader& row) {
            out.codigo = row.toInt64(0);
            out.counted = row.toInt64(1) == 0;
        });
    return out;
}

QStringList twinLines(Database& db) {
    QStringList lines;
    // The rows of an earlier order's payments alike, one of them an earlier
    // remainder still open (its settling is what asks).
    db.forEachRow(
        QStringLiteral("SELECT r.Descricao, MIN(r.Valor), GROUP_CONCAT(r.Codigo) FROM "
                       "ContasReceber AS r JOIN Pagamentos AS p ON p.Codigo = r.CodPagamento "
                       "WHERE p.CodOs > 0 AND r.Descricao LIKE 'PAG. PARCIAL O.S.:%' AND EXISTS "
                       "(SELECT 1 FROM OSAnteriores AS a WHERE a.CodOs = p.CodOs) GROUP BY "
                       "r.Descricao, %1, %2, ROUND(r.Valor * 100) HAVING COUNT(*) > 1 AND "
                       "MAX(IFNULL(r.Pago, 0) = 0 AND p.Anterior IS NOT NULL AND %3) = 1 "
                       "ORDER BY MIN(r.Codigo)")
            .arg(StoredDates::day(QStringLiteral("r.Data")),
                 StoredDates::day(QStringLiteral("r.Vencimento")), firstOfItsPayment("r")),
        {}, [&](const Database::RowReader& row) {
            QStringList codes;
            QList<qint64> sorted;
            for (const QString& c : row.text(2).split(QLatin1Char(',')))
                sorted << c.toLongLong();
            std::sort(sorted.begin(), sorted.end());
            for (const qint64 c : sorted) codes << PtBr::code(c);
            const QString last = codes.takeLast();
            lines << QStringLiteral("Restos iguais na tabela ContasReceber, registros %1 e %2 "
                                    "(%3, R$ %4): a baixa de cada um depois da primeira pergunta "
                                    "se é outro resto.")
                         .arg(codes.join(QStringLiteral(", ")), last, row.text(0).trimmed(),
                              ListTexts::money(PtBr::toCents(row.toDouble(1))));
        });
    return lines;
}

Outcome linkEarlierRows(Database& db) {
    Outcome out;
    const QVariant version = db.scalar(QStringLiteral("PRAGMA user_version"));
    if (!version.isValid()) {
        out.ran = true;
        out.ok = false;
        out.error = db.lastError();
        return out;
    }
    if (version.toLongLong() >= LinkedVersion) return out;
    out.ran = true;
    // A table in the way is said by name; the version mark waits for it.
    out.reason = PaymentTables::unfit(db);
    if (!out.reason.isEmpty()) {
        out.ok = false;
        return out;
    }
    QElapsedTimer clock;
    clock.start();
    Database::Transaction t(db);
    const QVariant held = holdsEarlierRows(db);
    out.earlierRows = held.toBool();
    out.ok = held.isValid() && (!out.earlierRows || (Upgrade(db).run() && recordKinds(db))) &&
             db.exec(QStringLiteral("PRAGMA user_version = %1").arg(LinkedVersion)) && t.commit();
    if (!out.ok) out.error = db.lastError();
    out.milliseconds = clock.elapsed();
    return out;
}

QString logLine(const Outcome& outcome) {
    if (!outcome.ran || (outcome.ok && !outcome.earlierRows)) return {};
    const QString lead = QStringLiteral("Vínculos dos pagamentos");
    if (!outcome.ok) {
        if (!outcome.reason.isEmpty()) return lead + QStringLiteral(" - ") + outcome.reason;
        QString line = lead + QStringLiteral(" - Os vínculos não foram gravados e serão refeitos "
                                             "no próximo início");
        if (!outcome.error.isEmpty()) line += QStringLiteral(": ") + outcome.error;
        return line;
    }
    return lead + QStringLiteral(": ") +
           PtBr::format(double(outcome.milliseconds) / 1000.0, QStringLiteral("0.0")) +
           QStringLiteral(" s");
}

}  // namespace PaymentLinks
