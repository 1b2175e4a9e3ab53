#include "ledgers/PaymentLinks.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

#include "ledgers/Books.h"
#include "ledgers/PaymentTables.h"
#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace PaymentLinks {

namespace {

using Payments::Kind;
using Payments::Side;

constexpr Books::Book kBooks[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
const QString kAccount = QStringLiteral("ContaFiado");
const QString kPartialPrefix = QStringLiteral("P.P. ");

QString tableOf(int book) { return Books::tableName(kBooks[book]); }

QDate dateOf(const QString& day) { return QDate::fromString(day, Qt::ISODate); }

bool isChequeText(PostingTexts::Kind k) {
    return k == PostingTexts::Kind::PostDatedCheque || k == PostingTexts::Kind::InstalmentCheque ||
           k == PostingTexts::Kind::CustomCheque;
}

// The rule over the rows of one order, or of every order. The rows are read
// once into memory (a ten-year book has no index on its texts) and the links
// written by code.
class Rule {
  public:
    Rule(Database& db, qint64 order) : db_(db), order_(order) {}

    bool run() {
        return read() && remainderParents() && cheques() && sales() && booklets() && remainders() &&
               settlements() && saleEntries() && (order_ > 0 || cashClosings());
    }

  private:
    struct Receivable {
        qint64 codigo = 0;
        QString text;
        PostingTexts::Parsed p;
        qint64 cents = 0;
        bool paid = false;
        QString day;      // Data, yyyy-MM-dd
        QString paidDay;  // DataPagto
        qint64 payment = 0;
        qint64 order = 0;     // the text's, else CodOs
        qint64 parent = -1;   // index of the receivable settled in part into it
        qint64 child = -1;    // index of its remainder
        qint64 original = 0;  // its amount before settlements in part
        bool own() const { return !p.partialPayment && !p.accountPayment; }
    };
    // A row of a book or of a client's account.
    struct LedgerRow {
        qint64 codigo = 0;
        qint64 in = -1;  // cents of Entrada, -1 when Null
        qint64 out = -1;
        qint64 client = 0;
        QString day;
        qint64 payment = 0;
        int book = 0;  // 0..2 the books, 3 the client's account
    };
    using Ledger = QHash<QString, std::vector<LedgerRow>>;  // by text
    struct Sale {
        qint64 codigo = 0;
        qint64 order = 0;
        qint64 cents = 0;
        QString date;
        qint64 client = 0;
        qint64 payment = 0;
        bool paid = false;
    };

    Database& db_;
    const qint64 order_;
    std::vector<Receivable> receivables_;  // in order of entry
    QHash<qint64, std::vector<size_t>> receivablesOfOrder_;
    std::vector<Sale> sales_;  // of orders, in order of entry
    Ledger books_[3];
    Ledger account_;
    QSet<qint64> paymentsWithSale_;
    std::map<std::pair<qint64, qint64>, qint64> chequeCents_;  // (code, order): its amount
    QSet<qint64> paymentsWithReceivable_;
    // The "P.P. " entry that made a remainder, by the remainder's index.
    std::map<size_t, LedgerRow*> partialEntryOf_;

    // ---- reading ----------------------------------------------------------------------------

    // "instr(Descricao, '0012') > 0" for one order: every text of it names it.
    QString orderFilter(const QString& column) const {
        return order_ > 0 ? QStringLiteral(" AND instr(%1, ?) > 0").arg(column) : QString();
    }
    QVariantList orderValue() const {
        return order_ > 0 ? QVariantList{PtBr::code(order_)} : QVariantList{};
    }

    bool read() {
        bool ok = db_.forEachRow(
            QStringLiteral("SELECT Codigo, Descricao, Valor, Pago, date(Data), date(DataPagto), "
                           "CodPagamento, CodOs FROM ContasReceber WHERE 1%1 ORDER BY Codigo")
                .arg(order_ > 0 ? QStringLiteral(" AND (CodOs = ? OR instr(Descricao, ?) > 0)")
                                : QString()),
            order_ > 0 ? QVariantList{order_, PtBr::code(order_)} : QVariantList{},
            [&](const Database::RowReader& r) {
                Receivable x;
                x.codigo = r.toInt64(0);
                x.text = r.text(1);
                x.p = PostingTexts::parse(x.text);
                x.cents = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
                x.paid = !r.isNull(3) && r.toInt64(3) != 0;
                x.day = r.text(4);
                x.paidDay = r.isNull(5) ? QString() : r.text(5);
                x.payment = r.isNull(6) ? 0 : r.toInt64(6);
                x.order = x.p.order > 0 ? x.p.order : (r.isNull(7) ? 0 : r.toInt64(7));
                if (order_ > 0 && x.order != order_) return;
                receivables_.push_back(x);
            });
        for (size_t i = 0; i < receivables_.size(); ++i) {
            receivablesOfOrder_[receivables_[i].order].push_back(i);
            if (receivables_[i].payment) paymentsWithReceivable_.insert(receivables_[i].payment);
        }
        linkedChains();
        ok = ok &&
             db_.forEachRow(
                 QStringLiteral("SELECT Codigo, CodOs, Valor, Data, CodCliente, CodPagamento, "
                                "Pago FROM Fiados WHERE CodOs > 0%1 ORDER BY Codigo")
                     .arg(order_ > 0 ? QStringLiteral(" AND CodOs = ?") : QString()),
                 order_ > 0 ? QVariantList{order_} : QVariantList{},
                 [&](const Database::RowReader& r) {
                     Sale s;
                     s.codigo = r.toInt64(0);
                     s.order = r.toInt64(1);
                     s.cents = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
                     s.date = r.text(3);
                     s.client = r.isNull(4) ? 0 : r.toInt64(4);
                     s.payment = r.isNull(5) ? 0 : r.toInt64(5);
                     s.paid = !r.isNull(6) && r.toInt64(6) != 0;
                     if (s.payment) paymentsWithSale_.insert(s.payment);
                     sales_.push_back(s);
                 });
        ok = ok && db_.forEachRow(
                       QStringLiteral("SELECT Codigo, CodOs, Valor FROM Cheques WHERE CodOs > 0%1")
                           .arg(order_ > 0 ? QStringLiteral(" AND CodOs = ?") : QString()),
                       order_ > 0 ? QVariantList{order_} : QVariantList{},
                       [&](const Database::RowReader& r) {
                           if (!r.isNull(2))
                               chequeCents_[{r.toInt64(0), r.toInt64(1)}] =
                                   PtBr::toCents(r.toDouble(2));
                       });
        for (int i = 0; i < 3 && ok; ++i) ok = readLedger(tableOf(i), i, books_[i]);
        return ok && readLedger(kAccount, 3, account_);
    }

    // The rows without a payment, and every "P.P. " entry (a linked one too
    // tells which receivable a remainder came from).
    bool readLedger(const QString& table, int book, Ledger& into) {
        const bool isAccount = book == 3;
        const QString sql =
            QStringLiteral(
                "SELECT Codigo, Descricao, Entrada, Saida, %1, date(Data), "
                "CodPagamento FROM %2 WHERE (CodPagamento IS NULL%3)%4")
                .arg(
                    isAccount ? QStringLiteral("CodCliente") : QStringLiteral("0"), table,
                    isAccount ? QString() : QStringLiteral(" OR substr(Descricao, 1, 5) = 'P.P. '"),
                    orderFilter(QStringLiteral("Descricao")));
        return db_.forEachRow(sql, orderValue(), [&](const Database::RowReader& r) {
            LedgerRow row;
            row.codigo = r.toInt64(0);
            row.in = r.isNull(2) ? -1 : PtBr::toCents(r.toDouble(2));
            row.out = r.isNull(3) ? -1 : PtBr::toCents(r.toDouble(3));
            row.client = r.toInt64(4);
            row.day = r.text(5);
            row.payment = r.isNull(6) ? 0 : r.toInt64(6);
            row.book = book;
            into[r.text(1)].push_back(row);
        });
    }

    // ---- writing ----------------------------------------------------------------------------

    qint64 create(qint64 order, const QDate& date, Kind kind) {
        return Payments::create(db_, order, date, kind);
    }
    bool linkRow(LedgerRow& row, qint64 payment, qint64 receivable = 0) {
        row.payment = payment;
        const QString table = row.book == 3 ? kAccount : tableOf(row.book);
        if (receivable > 0)
            return db_.exec(QStringLiteral("UPDATE %1 SET CodPagamento = ?, CodReceber = ? WHERE "
                                           "Codigo = ?")
                                .arg(table),
                            {payment, receivable, row.codigo});
        return db_.exec(
            QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(table),
            {payment, row.codigo});
    }
    bool linkReceivable(Receivable& r, qint64 payment) {
        r.payment = payment;
        paymentsWithReceivable_.insert(payment);
        return Payments::link(db_, Side::Receivable, r.codigo, payment);
    }
    bool linkSale(Sale& s, qint64 payment) {
        s.payment = payment;
        paymentsWithSale_.insert(payment);
        return Payments::link(db_, Side::Sale, s.codigo, payment);
    }

    // The unlinked rows of `text` that `wanted` accepts, in order of entry.
    template <class Wanted>
    static std::vector<LedgerRow*> rowsOf(Ledger& ledger, const QString& text, Wanted wanted) {
        std::vector<LedgerRow*> out;
        auto it = ledger.find(text);
        if (it == ledger.end()) return out;
        for (LedgerRow& r : *it)
            if (!r.payment && wanted(r)) out.push_back(&r);
        return out;
    }
    template <class Wanted>
    bool linkAll(Ledger& ledger, const QString& text, qint64 payment, Wanted wanted) {
        for (LedgerRow* r : rowsOf(ledger, text, wanted))
            if (!linkRow(*r, payment)) return false;
        return true;
    }
    // The row linked only when it is the one row of its kind.
    template <class Wanted>
    bool linkOnly(Ledger& ledger, const QString& text, qint64 payment, Wanted wanted) {
        const std::vector<LedgerRow*> rows = rowsOf(ledger, text, wanted);
        return rows.size() != 1 || linkRow(*rows.front(), payment);
    }
    static bool entry(const LedgerRow& r) { return r.in >= 0; }
    static bool exit(const LedgerRow& r) { return r.out >= 0; }

    // ---- the steps --------------------------------------------------------------------------

    // The remainders linked before (a window acting on the order after the
    // first start): each was made by the settlement in part of a receivable
    // of its payment entered before it, the newest paid one without a
    // remainder yet. Known as such, an instalment is never given a second
    // remainder.
    void linkedChains() {
        QHash<qint64, std::vector<size_t>> ofPayment;
        for (size_t i = 0; i < receivables_.size(); ++i)
            if (receivables_[i].payment && receivables_[i].own())
                ofPayment[receivables_[i].payment].push_back(i);
        for (const std::vector<size_t>& mine : ofPayment) {
            for (const size_t ri : mine) {
                Receivable& r = receivables_[ri];
                if (r.p.kind != PostingTexts::Kind::PartialRemainder) continue;
                for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
                    Receivable& x = receivables_[*it];
                    if (x.codigo >= r.codigo || !x.paid || x.child >= 0) continue;
                    x.child = qint64(ri);
                    r.parent = qint64(*it);
                    break;
                }
            }
        }
    }

    // The first receivable of a chain of settlements in part (itself when it
    // came from none).
    const Receivable& rootOf(size_t xi) const {
        while (receivables_[xi].parent >= 0) xi = size_t(receivables_[xi].parent);
        return receivables_[xi];
    }
    // What a chain kept up to `xi`: the parts settled along it, `xi`'s
    // included.
    qint64 keptAlong(size_t xi) const {
        qint64 kept = receivables_[xi].cents;
        while (receivables_[xi].parent >= 0) {
            xi = size_t(receivables_[xi].parent);
            kept += receivables_[xi].cents;
        }
        return kept;
    }
    // The remainder a settlement in part of `xi` made, when no link tells
    // yet: the one remainder of its order left apart, dated the day `xi` was
    // paid and entered after it, when `xi` is the one receivable of the order
    // that may have been settled that day (-1 when not so).
    qint64 remainderMadeBy(size_t xi) const {
        const Receivable& x = receivables_[xi];
        if (!x.paid || x.child >= 0 || x.paidDay.isEmpty()) return -1;
        const auto of = receivablesOfOrder_.constFind(x.order);
        if (of == receivablesOfOrder_.constEnd()) return -1;
        const std::vector<size_t>& ofOrder = *of;
        qint64 made = -1;
        for (const size_t ci : ofOrder) {
            const Receivable& c = receivables_[ci];
            if (c.parent >= 0 || !c.own() || c.p.kind != PostingTexts::Kind::PartialRemainder ||
                c.day != x.paidDay || c.codigo <= x.codigo)
                continue;
            if (made >= 0) return -1;
            made = qint64(ci);
        }
        if (made < 0) return -1;
        for (const size_t yi : ofOrder) {
            const Receivable& y = receivables_[yi];
            if (yi != xi && y.paid && y.own() && y.child < 0 &&
                y.codigo < receivables_[size_t(made)].codigo &&
                (y.paidDay.isEmpty() || y.paidDay == x.paidDay))
                return -1;
        }
        return made;
    }
    // What a remainder stood for before its own settlements in part: what it
    // kept and what its remainder (linked, or the one its settlement made)
    // stands for; what it holds when it has none.
    qint64 chainAmount(size_t ri) const {
        qint64 total = 0;
        for (qint64 i = qint64(ri); i >= 0;) {
            total += receivables_[size_t(i)].cents;
            i = receivables_[size_t(i)].child >= 0 ? receivables_[size_t(i)].child
                                                    : remainderMadeBy(size_t(i));
        }
        return total;
    }
    // A remainder paired by what its chain stands for brings the chain with
    // it: each remainder its settlement in part made joins it, with the
    // "P.P. " entry of the part it kept when that is one entry.
    void joinChainOf(size_t ri) {
        for (qint64 ci = remainderMadeBy(ri); ci >= 0; ci = remainderMadeBy(ri)) {
            Receivable& r = receivables_[ri];
            Receivable& c = receivables_[size_t(ci)];
            c.parent = qint64(ri);
            r.child = ci;
            std::vector<LedgerRow*> entries;
            for (Ledger& book : books_) {
                auto it = book.find(PostingTexts::partialPayment(r.text));
                if (it == book.end()) continue;
                for (LedgerRow& row : *it)
                    if (row.day == c.day && row.in == r.cents &&
                        (row.payment == 0 || row.payment == r.payment))
                        entries.push_back(&row);
            }
            if (entries.size() == 1) partialEntryOf_[size_t(ci)] = entries.front();
            ri = size_t(ci);
        }
    }

    // A receivable settled in part that a remainder may have come from when
    // no entry tells: a custom plan's pending receivable or a cheque's
    // receivable, or a remainder of one, paid, without a remainder yet,
    // entered before `before`, paid on `day` (or on a day not recorded).
    bool mayHaveMadeRemainder(size_t xi, qint64 before, const QString& day) const {
        const Receivable& x = receivables_[xi];
        if (!x.paid || !x.own() || x.child >= 0 || x.codigo >= before) return false;
        if (x.p.kind != PostingTexts::Kind::CustomPending && !isChequeText(x.p.kind) &&
            x.p.kind != PostingTexts::Kind::PartialRemainder)
            return false;
        const PostingTexts::Kind root = rootOf(xi).p.kind;
        if (root != PostingTexts::Kind::CustomPending && !isChequeText(root)) return false;
        return x.paidDay.isEmpty() || x.paidDay == day;
    }
    // What the chain `xi` stands on stands for whole: the account debits of
    // a custom plan's instalment, or the amount of the cheque a cheque's
    // receivable names.
    std::vector<qint64> wholeOf(size_t xi) const {
        const Receivable& root = rootOf(xi);
        std::vector<qint64> out;
        if (isChequeText(root.p.kind)) {
            const auto cheque = chequeCents_.find({root.p.cheque, root.order});
            if (cheque != chequeCents_.end()) out.push_back(cheque->second);
            return out;
        }
        const auto debit =
            account_.constFind(PostingTexts::customAccountDebit(root.order, root.p.instalment));
        if (debit != account_.constEnd())
            for (const LedgerRow& d : *debit)
                if (d.in >= 0) out.push_back(d.in);
        return out;
    }

    // Which receivable each remainder came from: one settled in part of the
    // same order, entered before it, whose "P.P. " entry of the amount it
    // kept is dated the remainder's day. Remainders of one order and day pair
    // with such settlements in order of entry, when they are as many and in
    // one book.
    // Remainders of one order and day that their "P.P. " entries cannot
    // order (entries in several books, or a part settled with no book
    // ticked): a custom plan's pending receivable or a cheque's receivable
    // kept in part pairs with the remainder that makes its kept part whole
    // again, the amount of its instalment's account debit or of its cheque,
    // when exactly one remainder and one receivable agree so. A remainder
    // counts for what it stood for (chainAmount), not the kept part it holds
    // after a settlement in part of its own.
    // Only when the receivables of that day standing below their debit are
    // as many as the remainders: one more (a receivable lowered by hand and
    // settled, or one corrected before its settlement in part) means the sums
    // agree by chance with some of them.
    void byDebit(const std::vector<size_t>& rests) {
        std::map<size_t, std::vector<size_t>> partnersOf;  // remainder -> receivables
        std::map<size_t, int> claims;                       // receivable -> remainders
        const Receivable& first = receivables_[rests.front()];
        qint64 newest = 0;
        for (const size_t ri : rests) newest = std::max(newest, receivables_[ri].codigo);
        size_t below = 0;
        for (const size_t xi : receivablesOfOrder_.value(first.order)) {
            if (!mayHaveMadeRemainder(xi, newest, first.day)) continue;
            const qint64 kept = keptAlong(xi);
            for (const qint64 whole : wholeOf(xi))
                if (whole > kept) {
                    ++below;
                    break;
                }
        }
        if (below != rests.size()) return;
        for (const size_t ri : rests) {
            const Receivable& r = receivables_[ri];
            const qint64 stood = chainAmount(ri);
            for (const size_t xi : receivablesOfOrder_.value(r.order)) {
                if (!mayHaveMadeRemainder(xi, r.codigo, r.day)) continue;
                const qint64 kept = keptAlong(xi);
                int agreeing = 0;
                for (const qint64 whole : wholeOf(xi)) agreeing += whole == kept + stood ? 1 : 100;
                if (agreeing != 1) continue;  // no debit of that amount, or more than one debit
                partnersOf[ri].push_back(xi);
                ++claims[xi];
            }
        }
        // Twins: every remainder agrees with every receivable, all of one
        // amount and as many: whichever pairs with which, the money is the
        // same, so they pair in order of entry.
        std::vector<std::pair<size_t, size_t>> pairs;
        bool twins = partnersOf.size() == rests.size() && rests.size() > 1;
        for (const auto& [ri, partners] : partnersOf)
            twins = twins && partners.size() == rests.size() &&
                    chainAmount(ri) == chainAmount(rests.front()) &&
                    std::all_of(partners.begin(), partners.end(),
                                [this, kept = keptAlong(partners.front())](size_t xi) {
                                    return keptAlong(xi) == kept;
                                }) &&
                    std::equal(partners.begin(), partners.end(),
                               partnersOf.begin()->second.begin(),
                               partnersOf.begin()->second.end());
        if (twins) {
            std::vector<size_t> rs(rests.begin(), rests.end());
            std::vector<size_t> xs = partnersOf.begin()->second;
            std::sort(rs.begin(), rs.end());
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k < rs.size(); ++k)
                if (receivables_[xs[k]].codigo < receivables_[rs[k]].codigo)
                    pairs.push_back({rs[k], xs[k]});
            if (pairs.size() != rs.size()) pairs.clear();
        } else {
            for (const auto& [ri, partners] : partnersOf)
                if (partners.size() == 1 && claims[partners.front()] == 1)
                    pairs.push_back({ri, partners.front()});
        }
        for (const auto& [ri, xi] : pairs) {
            receivables_[ri].parent = qint64(xi);
            receivables_[xi].child = qint64(ri);
            joinChainOf(ri);
            // Its "P.P. " entry, when the part went into a book.
            std::vector<LedgerRow*> entries;
            for (Ledger& book : books_) {
                auto it = book.find(PostingTexts::partialPayment(receivables_[xi].text));
                if (it == book.end()) continue;
                for (LedgerRow& row : *it)
                    if (row.day == receivables_[ri].day && row.in == receivables_[xi].cents &&
                        (row.payment == 0 || row.payment == receivables_[xi].payment))
                        entries.push_back(&row);
            }
            if (entries.size() == 1) partialEntryOf_[ri] = entries.front();
        }
    }

    // Twin settlements in part of one order and day that neither their
    // "P.P. " entries (in several books, or alike in text and amount) nor
    // the amounts can order: as many settled receivables as remainders, the
    // receivables alike in what they kept and in what they stand for whole,
    // the remainders alike in what they stood for (chainAmount: a remainder
    // settled in part since holds only its kept part) and, those with no
    // remainder of their own, in their own settlement. Whichever pairs with
    // which, the money is the same: they pair in
    // order of entry, each receivable with its own entry when it has one,
    // else the entries alike in order of entry.
    bool twinSettlements(const QString& day, const std::vector<size_t>& rests) {
        const Receivable& r0 = receivables_[rests.front()];
        const qint64 stood = chainAmount(rests.front());
        const Receivable* settledAlike = nullptr;  // a remainder of no remainder of its own
        for (const size_t ri : rests) {
            const Receivable& r = receivables_[ri];
            if (chainAmount(ri) != stood) return false;
            if (r.child >= 0 || remainderMadeBy(ri) >= 0) continue;
            if (settledAlike &&
                (r.paid != settledAlike->paid || r.paidDay != settledAlike->paidDay))
                return false;
            settledAlike = &r;
        }
        qint64 newest = 0;
        for (const size_t ri : rests) newest = std::max(newest, receivables_[ri].codigo);
        std::vector<size_t> xs;
        std::vector<std::vector<LedgerRow*>> entriesOf;
        for (const size_t xi : receivablesOfOrder_.value(r0.order)) {
            const Receivable& x = receivables_[xi];
            if (!x.paid || !x.own() || x.child >= 0 || x.codigo >= newest) continue;
            if (!x.paidDay.isEmpty() && x.paidDay != day) continue;
            std::vector<LedgerRow*> rows;
            for (Ledger& book : books_) {
                auto it = book.find(PostingTexts::partialPayment(x.text));
                if (it == book.end()) continue;
                for (LedgerRow& row : *it)
                    if (row.day == day && row.in == x.cents &&
                        (row.payment == 0 || row.payment == x.payment))
                        rows.push_back(&row);
            }
            xs.push_back(xi);
            entriesOf.push_back(rows);
        }
        // The receivables settled that day with a "P.P. " entry of what they
        // kept; when none has one (the parts taken with no book ticked),
        // every receivable settled that day.
        const bool noEntries = std::all_of(entriesOf.begin(), entriesOf.end(),
                                           [](const auto& rows) { return rows.empty(); });
        if (!noEntries)
            for (size_t k = xs.size(); k-- > 0;)
                if (entriesOf[k].empty()) {
                    xs.erase(xs.begin() + qsizetype(k));
                    entriesOf.erase(entriesOf.begin() + qsizetype(k));
                }
        if (xs.size() != rests.size() || xs.size() < 2) return false;
        const Receivable& x0 = receivables_[xs.front()];
        const std::vector<qint64> whole0 = wholeOf(xs.front());
        for (const size_t xi : xs)
            if (receivables_[xi].cents != x0.cents || keptAlong(xi) != keptAlong(xs.front()) ||
                wholeOf(xi) != whole0 || rootOf(xi).p.kind != rootOf(xs.front()).p.kind)
                return false;
        // Each its own entry, or all of them the same entries alike.
        std::vector<LedgerRow*> own;
        bool alike = true;
        for (size_t k = 0; k < xs.size(); ++k) {
            if (entriesOf[k].size() == 1) own.push_back(entriesOf[k].front());
            alike = alike && entriesOf[k] == entriesOf.front();
        }
        std::vector<LedgerRow*> entries;
        if (noEntries) {
            entries.assign(xs.size(), nullptr);
        } else if (alike && entriesOf.front().size() == xs.size()) {
            entries = entriesOf.front();
            std::sort(entries.begin(), entries.end(), [](const LedgerRow* a, const LedgerRow* b) {
                return a->book != b->book ? a->book < b->book : a->codigo < b->codigo;
            });
        } else if (own.size() == xs.size() && QSet<LedgerRow*>(own.begin(), own.end()).size() ==
                                                  qsizetype(own.size())) {
            entries = own;
        } else {
            return false;
        }
        std::vector<size_t> rs(rests.begin(), rests.end());
        std::sort(rs.begin(), rs.end());
        for (size_t k = 0; k < rs.size(); ++k)
            if (receivables_[xs[k]].codigo >= receivables_[rs[k]].codigo) return false;
        for (size_t k = 0; k < rs.size(); ++k) {
            receivables_[rs[k]].parent = qint64(xs[k]);
            receivables_[xs[k]].child = qint64(rs[k]);
            if (entries[k]) partialEntryOf_[rs[k]] = entries[k];
            joinChainOf(rs[k]);
        }
        return true;
    }

    bool remainderParents() {
        // A remainder the rule left apart and a window then gave a payment of
        // its own (no receivable of that payment came before it) is still one
        // of its day's remainders: counted with them, it keeps the others as
        // undecided as they were, so none is paired by elimination. It keeps
        // its payment.
        std::map<std::pair<qint64, QString>, std::vector<size_t>> groups;
        for (size_t i = 0; i < receivables_.size(); ++i) {
            const Receivable& r = receivables_[i];
            if (r.parent < 0 && r.own() && r.p.kind == PostingTexts::Kind::PartialRemainder &&
                r.order > 0)
                groups[{r.order, r.day}].push_back(i);
        }
        for (const auto& [key, grouped] : groups) {
            // Less any remainder joined since with the chain it was measured in.
            std::vector<size_t> rests;
            for (const size_t ri : grouped)
                if (receivables_[ri].parent < 0) rests.push_back(ri);
            if (rests.empty()) continue;
            struct Candidate {
                size_t settled;
                LedgerRow* row;
            };
            std::vector<Candidate> found;
            for (const size_t s : receivablesOfOrder_.value(key.first)) {
                const Receivable& x = receivables_[s];
                if (!x.own() || x.child >= 0) continue;
                // Reopened since by a window (its amount perhaps made whole
                // again), or reopened and settled again on another day: its
                // "P.P. " entry of that day, linked to its payment, still
                // tells it was settled in part then, so a remainder of that
                // day is never paired with another settlement by elimination.
                const bool settledThatDay =
                    x.paid && (x.paidDay.isEmpty() || x.paidDay == key.second);
                if (!settledThatDay && !x.payment) continue;
                const QString pp = PostingTexts::partialPayment(x.text);
                std::vector<LedgerRow*> rows;
                for (Ledger& book : books_) {
                    auto it = book.find(pp);
                    if (it == book.end()) continue;
                    for (LedgerRow& row : *it)
                        if (row.day == key.second &&
                            (settledThatDay ? row.in == x.cents &&
                                                  (row.payment == 0 || row.payment == x.payment)
                                            : row.payment == x.payment))
                            rows.push_back(&row);
                }
                if (rows.size() == 1) found.push_back({s, rows.front()});
            }
            if (found.size() != rests.size()) {
                if (!twinSettlements(key.second, rests)) byDebit(rests);
                continue;
            }
            const int book = found.front().row->book;
            if (std::any_of(found.begin(), found.end(),
                            [book](const Candidate& c) { return c.row->book != book; })) {
                if (!twinSettlements(key.second, rests)) byDebit(rests);
                continue;
            }
            std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
                return a.row->codigo < b.row->codigo;
            });
            bool agree = true;
            for (size_t k = 0; k < rests.size(); ++k)
                agree =
                    agree && receivables_[found[k].settled].codigo < receivables_[rests[k]].codigo;
            if (!agree) continue;
            for (size_t k = 0; k < rests.size(); ++k) {
                receivables_[rests[k]].parent = qint64(found[k].settled);
                receivables_[found[k].settled].child = qint64(rests[k]);
                partialEntryOf_[rests[k]] = found[k].row;
            }
        }
        // Each receivable's amount before its settlements in part: what it
        // kept, and what its remainder (itself perhaps settled in part) held.
        for (size_t i = receivables_.size(); i-- > 0;) {
            Receivable& r = receivables_[i];
            r.original = r.cents + (r.child >= 0 ? receivables_[size_t(r.child)].original : 0);
        }
        return true;
    }

    bool cheques() {
        std::map<std::pair<qint64, qint64>, std::vector<size_t>> ofCheque;  // (code, order)
        for (size_t i = 0; i < receivables_.size(); ++i) {
            const Receivable& r = receivables_[i];
            if (isChequeText(r.p.kind) && r.own()) ofCheque[{r.p.cheque, r.p.order}].push_back(i);
        }
        std::vector<QVariantList> rows;
        if (!db_.forEachRow(
                QStringLiteral("SELECT Codigo, CodOs, Valor, Data FROM Cheques WHERE CodOs > 0 AND "
                               "CodPagamento IS NULL%1 ORDER BY Codigo")
                    .arg(order_ > 0 ? QStringLiteral(" AND CodOs = ?") : QString()),
                order_ > 0 ? QVariantList{order_} : QVariantList{},
                [&](const Database::RowReader& r) {
                    rows.push_back({r.value(0), r.value(1), r.value(2), r.value(3)});
                }))
            return false;
        for (const QVariantList& c : rows) {
            const qint64 code = c.value(0).toLongLong();
            const qint64 order = c.value(1).toLongLong();
            // Every receivable whose text names the cheque by its own code
            // and order is that cheque's money, however many there are
            // (written twice by the earlier version) and whatever either
            // amount reads now (an amount corrected by hand does not make it
            // another cheque's).
            const std::vector<size_t>& mine = ofCheque[{code, order}];
            QSet<qint64> had;
            for (const size_t i : mine)
                if (receivables_[i].payment) had.insert(receivables_[i].payment);
            if (had.size() > 1) continue;  // in two payments already: left as it is
            qint64 payment = 0;
            if (!had.isEmpty()) {
                // A receivable of it has a payment already (of no cheque):
                // the cheque joins it.
                const qint64 present = *had.begin();
                bool chequeLess = true;
                if (!db_.forEachRow(
                        QStringLiteral("SELECT 1 FROM Cheques WHERE CodPagamento = ? LIMIT 1"),
                        {present}, [&](const Database::RowReader&) { chequeLess = false; }))
                    return false;
                if (!chequeLess) continue;
                payment = present;
            }
            if (!payment) {
                const auto when = PtBr::fromDb(c.value(3));
                payment = create(order, when ? when->date() : QDate(), Kind::Cheque);
            }
            if (payment < 0 || !Payments::link(db_, Side::Cheque, code, payment)) return false;
            for (const size_t i : mine)
                if (!receivables_[i].payment && !linkReceivable(receivables_[i], payment))
                    return false;
            if (!linkOnly(books_[0], PostingTexts::clearedCheque(code, order), payment, entry))
                return false;
            ofCheque.erase({code, order});
        }
        // A receivable left unlinked that names a cheque linked before (a
        // window acted on the cheque first) is that cheque's money too.
        for (const auto& [key, mine] : ofCheque) {
            if (std::all_of(mine.begin(), mine.end(),
                            [this](size_t i) { return receivables_[i].payment != 0; }))
                continue;
            qint64 payment = 0;
            if (!db_.forEachRow(QStringLiteral("SELECT CodPagamento FROM Cheques WHERE Codigo = ? "
                                               "AND CodOs = ? AND CodPagamento IS NOT NULL"),
                                {key.first, key.second},
                                [&](const Database::RowReader& r) { payment = r.toInt64(0); }))
                return false;  // a failed read fails the linking
            if (payment <= 0) continue;
            for (const size_t i : mine)
                if (!receivables_[i].payment && !linkReceivable(receivables_[i], payment))
                    return false;
        }
        return true;
    }

    // The debit's instalment of a sale linked before: its payment's account
    // debit "ORDEM SERVIÇO Nº 0012 PARCELA 03" (-2 when the read fails).
    int linkedInstalment(qint64 payment, qint64 cents) {
        int instalment = -1;
        const bool read = db_.forEachRow(
            QStringLiteral("SELECT Descricao, Entrada FROM ContaFiado WHERE CodPagamento = ? AND "
                           "Entrada IS NOT NULL"),
            {payment}, [&](const Database::RowReader& r) {
                const PostingTexts::Parsed p = PostingTexts::parse(r.text(0));
                if (p.kind == PostingTexts::Kind::CustomAccountDebit &&
                    PtBr::toCents(r.toDouble(1)) == cents)
                    instalment = p.instalment;
            });
        return read ? instalment : -2;
    }

    // The sales of each order and its pending receivables, each in order of
    // entry, pair one by one where their amounts agree. A sale or a receivable
    // linked before takes part only while its payment lacks the other side
    // (and a linked sale only with the receivable of its debit's instalment).
    bool sales() {
        std::map<qint64, std::vector<size_t>> salesOf;
        std::map<qint64, int> salesOfOrder;  // linked or not
        for (const Sale& s : sales_) ++salesOfOrder[s.order];
        for (size_t i = 0; i < sales_.size(); ++i) {
            const Sale& s = sales_[i];
            if (s.payment == 0 || !paymentsWithReceivable_.contains(s.payment))
                salesOf[s.order].push_back(i);
        }
        for (auto& [order, mine] : salesOf) {
            std::vector<size_t> pending;
            for (const size_t i : receivablesOfOrder_.value(order)) {
                const Receivable& r = receivables_[i];
                if (r.p.kind == PostingTexts::Kind::CustomPending && r.own() &&
                    r.p.order == order &&
                    (r.payment == 0 || !paymentsWithSale_.contains(r.payment)))
                    pending.push_back(i);
            }
            // As many sales as pending receivables: each pairs with the one
            // of its position or with none, never with another instalment's.
            std::vector<size_t> allSales, allPending;
            for (size_t i = 0; i < sales_.size(); ++i)
                if (sales_[i].order == order) allSales.push_back(i);
            for (const size_t i : receivablesOfOrder_.value(order)) {
                const Receivable& r = receivables_[i];
                if (r.p.kind == PostingTexts::Kind::CustomPending && r.own() && r.p.order == order)
                    allPending.push_back(i);
            }
            if (allSales.size() == allPending.size()) {
                for (size_t k = 0; k < allSales.size(); ++k) {
                    Sale& s = sales_[allSales[k]];
                    Receivable& r = receivables_[allPending[k]];
                    if (s.payment && r.payment) continue;
                    if (s.payment && paymentsWithReceivable_.contains(s.payment)) continue;
                    if (r.payment && paymentsWithSale_.contains(r.payment)) continue;
                    const bool agree = s.cents == r.original ? !(!s.payment && debitDisagrees(s, r))
                                                             : debitHolds(s, r);
                    if (!agree) continue;
                    if (s.payment) {
                        const int instalment = linkedInstalment(s.payment, s.cents);
                        if (instalment == -2) return false;  // a failed read fails the linking
                        if (instalment != r.p.instalment) continue;
                    }
                    if (!pair(s, r)) return false;
                }
                for (size_t k = 0; k < allSales.size(); ++k)
                    if (!debitToLone(sales_[allSales[k]], receivables_[allPending[k]]))
                        return false;
                pending.clear();
            }
            size_t next = 0;
            for (const size_t pi : pending) {
                Receivable& r = receivables_[pi];
                for (size_t k = next; k < mine.size(); ++k) {
                    Sale& s = sales_[mine[k]];
                    if (s.cents != r.original) continue;
                    if (s.payment && r.payment) continue;
                    if (!s.payment && debitDisagrees(s, r)) continue;
                    if (s.payment) {
                        const int instalment = linkedInstalment(s.payment, s.cents);
                        if (instalment == -2) return false;  // a failed read fails the linking
                        if (instalment != r.p.instalment) continue;
                    }
                    next = k + 1;
                    if (!pair(s, r)) return false;
                    break;
                }
            }
            // Every sale of an order is a payment; the debit of an order sold
            // on the client's account once is its sale's.
            for (const size_t i : mine) {
                Sale& s = sales_[i];
                if (s.payment) continue;
                const qint64 payment = create(
                    order, PtBr::fromDb(QVariant(s.date)).value_or(QDateTime()).date(), Kind::Sale);
                if (payment < 0 || !linkSale(s, payment)) return false;
                const qint64 client = s.client;
                if (salesOfOrder[order] == 1 &&
                    !linkOnly(
                        account_, PostingTexts::accountDebit(order), payment,
                        [client](const LedgerRow& l) { return l.in >= 0 && l.client == client; }))
                    return false;
            }
        }
        return true;
    }

    // A pending receivable left apart from the sale of its position (the
    // sale corrected by hand to another amount) is that instalment's debt:
    // the one unlinked account debit of its instalment for the sale's client
    // that holds the receivable's amount (and not the sale's) goes with it,
    // in a payment of its own of no order when it has none yet, so settling
    // either half credits the client's account for it.
    bool debitToLone(const Sale& s, Receivable& r) {
        if (r.payment && paymentsWithSale_.contains(r.payment)) return true;
        if (s.cents == r.original) return true;
        const qint64 client = s.client, cents = r.original;
        const std::vector<LedgerRow*> debits =
            rowsOf(account_, PostingTexts::customAccountDebit(s.order, r.p.instalment),
                   [client, cents](const LedgerRow& l) {
                       return l.in == cents && l.client == client;
                   });
        if (debits.size() != 1) return true;
        if (!r.payment) {
            const qint64 payment = create(0, dateOf(r.day), Kind::Receivable);
            if (payment < 0 || !linkReceivable(r, payment)) return false;
        }
        return linkRow(*debits.front(), r.payment);
    }

    // The account holds the debit of the receivable's instalment for the
    // sale's client, of another amount: the receivable's amount (one kept
    // after a settlement in part whose remainder could not be told) agrees
    // with this sale by chance, the sale is another instalment's.
    bool debitDisagrees(const Sale& s, const Receivable& r) {
        const auto it = account_.find(PostingTexts::customAccountDebit(s.order, r.p.instalment));
        if (it == account_.end()) return false;
        bool any = false;
        for (const LedgerRow& l : *it) {
            if (l.in < 0 || l.client != s.client) continue;
            if (l.in == s.cents) return false;
            any = true;
        }
        return any;
    }

    // The account holds the debit of the receivable's instalment for the
    // sale's client of the sale's amount: the receivable's own amount was
    // typed over, or a remainder of it lowered or deleted, after the closing.
    bool debitHolds(const Sale& s, const Receivable& r) {
        const auto it = account_.find(PostingTexts::customAccountDebit(s.order, r.p.instalment));
        if (it == account_.end()) return false;
        return std::any_of(it->begin(), it->end(), [&s](const LedgerRow& l) {
            return l.in == s.cents && l.client == s.client;
        });
    }

    bool pair(Sale& s, Receivable& r) {
        qint64 payment = s.payment ? s.payment : r.payment;
        if (!payment) {
            payment = create(s.order, PtBr::fromDb(QVariant(s.date)).value_or(QDateTime()).date(),
                             Kind::Sale);
            if (payment < 0) return false;
        }
        if (!s.payment && !linkSale(s, payment)) return false;
        if (!r.payment && !linkReceivable(r, payment)) return false;
        // Its debit: the first of that instalment and amount not linked yet.
        const qint64 client = s.client, cents = s.cents;
        const std::vector<LedgerRow*> debits = rowsOf(
            account_, PostingTexts::customAccountDebit(s.order, r.p.instalment),
            [client, cents](const LedgerRow& l) { return l.in == cents && l.client == client; });
        return debits.empty() || linkRow(*debits.front(), payment);
    }

    // Booklet instalments: a payment each.
    bool booklets() {
        for (Receivable& r : receivables_) {
            if (r.payment || !r.own() || r.p.kind != PostingTexts::Kind::BookletInstalment)
                continue;
            const qint64 payment = create(r.p.order, dateOf(r.day), Kind::Booklet);
            if (payment < 0 || !linkReceivable(r, payment)) return false;
        }
        return true;
    }

    // A remainder joins the payment of the receivable it came from, and that
    // settlement's "P.P. " entry records the receivable it settled.
    bool remainders() {
        for (size_t i = 0; i < receivables_.size(); ++i) {
            Receivable& r = receivables_[i];
            if (r.parent < 0) continue;
            const Receivable& from = receivables_[size_t(r.parent)];
            if (!from.payment) continue;
            if (!r.payment && !linkReceivable(r, from.payment)) return false;
            LedgerRow* pp = partialEntryOf_[i];
            if (pp && !pp->payment && !linkRow(*pp, from.payment, from.codigo)) return false;
        }
        return true;
    }

    // The settlement rows of the receivables of orders: each with the one
    // receivable of its text settled for its amount on its day, else with the
    // payment every receivable of its text belongs to.
    bool settlements() {
        QHash<QString, std::vector<size_t>> byText;
        for (size_t i = 0; i < receivables_.size(); ++i)
            if (receivables_[i].own() && receivables_[i].p.isOrder())
                byText[receivables_[i].text.left(PostingTexts::DescriptionMax)].push_back(i);
        for (auto it = byText.cbegin(); it != byText.cend(); ++it) {
            const QString& text = it.key();
            const std::vector<size_t>& mine = it.value();
            QSet<qint64> payments;
            bool unlinked = false;
            for (const size_t i : mine) {
                if (receivables_[i].payment)
                    payments.insert(receivables_[i].payment);
                else
                    unlinked = true;
            }
            const qint64 common = payments.size() == 1 && !unlinked ? *payments.begin() : 0;
            // The receivables of this text settled for `cents` on `day`, in
            // order of entry.
            const auto agreeing = [&](qint64 cents, const QString& day) {
                std::vector<const Receivable*> out;
                for (const size_t i : mine) {
                    const Receivable& r = receivables_[i];
                    if (r.paid && r.cents == cents && (r.paidDay.isEmpty() || r.paidDay == day))
                        out.push_back(&r);
                }
                return out;
            };
            // `rows`: the unlinked rows of one text and one ledger that agree
            // in amount and day with `row` (itself included), in order of
            // entry. As many rows as receivables they agree with, all of
            // these linked and the rows in one book: they pair in order of
            // entry (equal in text, amount and day, whichever pairs with
            // which, each payment holds its money).
            const auto settle = [&](LedgerRow& row, qint64 cents,
                                    const std::vector<LedgerRow*>& rows) -> bool {
                const std::vector<const Receivable*> matches = agreeing(cents, row.day);
                const bool book = row.book < 3;
                if (matches.size() == 1 && matches.front()->payment)
                    return linkRow(row, matches.front()->payment,
                                   book ? matches.front()->codigo : 0);
                if (matches.size() > 1 && rows.size() == matches.size() &&
                    std::all_of(matches.begin(), matches.end(),
                                [](const Receivable* r) { return r->payment != 0; }) &&
                    std::all_of(rows.begin(), rows.end(),
                                [&row](const LedgerRow* r) { return r->book == row.book; })) {
                    const size_t k =
                        size_t(std::find(rows.begin(), rows.end(), &row) - rows.begin());
                    const Receivable* one = matches[k];
                    return linkRow(row, one->payment, book ? one->codigo : 0);
                }
                if (common)
                    return linkRow(
                        row, common,
                        book && mine.size() == 1 ? receivables_[mine.front()].codigo : 0);
                return true;
            };
            const auto settleAll = [&](std::vector<LedgerRow*> rows, bool in) -> bool {
                const auto cents = [in](const LedgerRow* r) { return in ? r->in : r->out; };
                std::vector<std::vector<LedgerRow*>> alike(rows.size());
                for (size_t i = 0; i < rows.size(); ++i)
                    for (LedgerRow* other : rows)
                        if (cents(other) == cents(rows[i]) && other->day == rows[i]->day)
                            alike[i].push_back(other);
                for (size_t i = 0; i < rows.size(); ++i)
                    if (!settle(*rows[i], cents(rows[i]), alike[i])) return false;
                return true;
            };
            for (const QString& t : {text, PostingTexts::partialPayment(text)}) {
                std::vector<LedgerRow*> rows;
                for (Ledger& ledger : books_)
                    for (LedgerRow* row : rowsOf(ledger, t, entry)) rows.push_back(row);
                if (!settleAll(rows, true)) return false;
            }
            if (!settleAll(rowsOf(account_, PostingTexts::accountPayment(text), exit), false))
                return false;
        }
        return true;
    }

    // "O.S. 0012" entries of an order sold on credit are its sales'
    // markings: linked to the one sale of that amount; of several sales of
    // that amount, with those marked paid when they are as many as the
    // entries, in order of entry (the money is the same whichever pairs with
    // which).
    bool saleEntries() {
        std::map<qint64, std::map<qint64, std::vector<const Sale*>>> byOrder;  // order, cents
        for (const Sale& s : sales_)
            if (s.payment) byOrder[s.order][s.cents].push_back(&s);
        for (const auto& [order, byCents] : byOrder)
            for (const auto& [cents, sales] : byCents) {
                const qint64 amount = cents;
                const auto ofAmount = [amount](const LedgerRow& r) { return r.in == amount; };
                if (sales.size() == 1) {
                    if (!linkAll(books_[0], PostingTexts::cashSale(order), sales.front()->payment,
                                 ofAmount))
                        return false;
                    continue;
                }
                std::vector<const Sale*> marked;
                for (const Sale* s : sales)
                    if (s->paid) marked.push_back(s);
                std::vector<LedgerRow*> entries =
                    rowsOf(books_[0], PostingTexts::cashSale(order), ofAmount);
                if (marked.empty() || entries.size() != marked.size()) continue;
                std::sort(entries.begin(), entries.end(),
                          [](const LedgerRow* a, const LedgerRow* b) { return a->codigo < b->codigo; });
                for (size_t k = 0; k < entries.size(); ++k)
                    if (!linkRow(*entries[k], marked[k]->payment)) return false;
            }
        return true;
    }

    // (The whole file only: a window acting on one order's row links its sides
    // and their money, never an entry typed since into the cash book.)
    // A cash closing: each "O.S. 0012" entry of an order sold without credit
    // (an order closed, reopened and closed again in cash has one per
    // closing), with the "DESCONTO DA O.S. 0012" exit its closing wrote right
    // after it on its day (the payment's discount), and each custom plan's
    // "O.S. 0012 Parcela 03": a payment each, so a reclosing counts every one
    // of them as settled.
    bool cashClosings() {
        QSet<qint64> soldOnCredit;
        for (const Sale& s : sales_) soldOnCredit.insert(s.order);
        std::vector<QString> texts;
        for (auto it = books_[0].cbegin(); it != books_[0].cend(); ++it)
            if (it.key().startsWith(QLatin1String("O.S. "))) texts.push_back(it.key());
        std::sort(texts.begin(), texts.end());
        const auto byCode = [](const LedgerRow* a, const LedgerRow* b) {
            return a->codigo < b->codigo;
        };
        for (const QString& text : texts) {
            std::vector<LedgerRow*> rows = rowsOf(books_[0], text, entry);
            if (rows.empty()) continue;
            const PostingTexts::Parsed p = PostingTexts::parse(text);
            if (p.kind != PostingTexts::Kind::CashSale && p.kind != PostingTexts::Kind::CustomCash)
                continue;
            if (order_ > 0 && p.order != order_) continue;
            if (p.kind == PostingTexts::Kind::CashSale && soldOnCredit.contains(p.order)) continue;
            std::sort(rows.begin(), rows.end(), byCode);
            std::vector<LedgerRow*> off;
            if (p.kind == PostingTexts::Kind::CashSale)
                off = rowsOf(books_[0], PostingTexts::discount(p.order), exit);
            std::sort(off.begin(), off.end(), byCode);
            for (size_t i = 0; i < rows.size(); ++i) {
                LedgerRow* row = rows[i];
                const qint64 payment = create(p.order, dateOf(row->day), Kind::Cash);
                if (payment < 0 || !linkRow(*row, payment)) return false;
                // Its discount: the one exit when the order has one entry, else
                // the one exit written after it, before the next entry, that day.
                std::vector<LedgerRow*> mine;
                for (LedgerRow* d : off)
                    if (rows.size() == 1 ||
                        (d->codigo > row->codigo && d->day == row->day &&
                         (i + 1 == rows.size() || d->codigo < rows[i + 1]->codigo)))
                        mine.push_back(d);
                if (mine.size() == 1 &&
                    (!linkRow(*mine.front(), payment) ||
                     !db_.exec(
                         QStringLiteral("UPDATE Pagamentos SET Desconto = ? WHERE Codigo = ?"),
                         {PtBr::fromCents(mine.front()->out), payment})))
                    return false;
            }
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

bool linkRows(Database& db, qint64 order) {
    Database::Transaction t(db);
    return Rule(db, order).run() && t.commit();
}

qint64 ownPayment(Database& db, Payments::Side side, qint64 codigo) {
    const QString table = Payments::tableName(side);
    const bool hasOrder = side != Side::Payable;
    std::vector<QVariantList> rows;
    if (!db.forEachRow(QStringLiteral("SELECT CodPagamento, Data, %1%2 FROM %3 WHERE Codigo = ?")
                           .arg(hasOrder ? QStringLiteral("CodOs") : QStringLiteral("0"),
                                side == Side::Receivable || side == Side::Payable
                                    ? QStringLiteral(", Descricao")
                                    : QStringLiteral(", ''"),
                                table),
                       {codigo}, [&](const Database::RowReader& r) {
                           rows.push_back({r.value(0), r.value(1), r.value(2), r.value(3)});
                       }))
        return -1;
    if (rows.empty()) return 0;
    if (const qint64 present = rows.front().value(0).toLongLong(); present > 0) return present;
    // A cheque or a sale names its order in its own row; a receivable the
    // rule could not join carries none.
    qint64 order = 0;
    Kind kind = Kind::Receivable;
    switch (side) {
        case Side::Cheque:
            order = rows.front().value(2).toLongLong();
            kind = Kind::Cheque;
            break;
        case Side::Sale:
            order = rows.front().value(2).toLongLong();
            kind = Kind::Sale;
            break;
        case Side::Payable:
            kind = Kind::Payable;
            break;
        case Side::Receivable:
            break;
    }
    Database::Transaction t(db);
    const auto when = PtBr::fromDb(rows.front().value(1));
    const qint64 payment =
        Payments::create(db, order, when ? when->date() : QDate::currentDate(), kind);
    if (payment < 0 || !Payments::link(db, side, codigo, payment)) return -1;
    if (side == Side::Cheque &&
        !db.exec(QStringLiteral("UPDATE Caixa SET CodPagamento = ? WHERE CodPagamento IS NULL AND "
                                "Entrada IS NOT NULL AND Descricao = ?"),
                 {payment, PostingTexts::clearedCheque(codigo, order)}))
        return -1;
    if (side == Side::Receivable) {
        // Its remainders and settlement rows follow it.
        const QString text = rows.front().value(3).toString();
        qint64 named = PostingTexts::orderNumber(text);
        if (named == 0) named = rows.front().value(2).toLongLong();
        if (named > 0 && PostingTexts::parse(text).isOrder() && !linkRows(db, named)) return -1;
    }
    if (!t.commit()) return -1;
    return payment;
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
    out.ok = held.isValid() && (!out.earlierRows || (Rule(db, 0).run() && recordKinds(db))) &&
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
