#include "ledgers/Payments.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "ledgers/PostingTexts.h"
#include "platform/Database.h"
#include "platform/PtBr.h"

namespace Payments {

namespace {

constexpr Books::Book kBooks[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};

qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : PtBr::toCents(v.toDouble()); }

const QString kReversal = QStringLiteral("ESTORNO: ");

QString reversalText(const QString& text) {
    return (kReversal + text).left(PostingTexts::DescriptionMax);
}

}  // namespace

QString tableName(Side side) {
    switch (side) {
        case Side::Cheque:
            return QStringLiteral("Cheques");
        case Side::Sale:
            return QStringLiteral("Fiados");
        case Side::Receivable:
            return QStringLiteral("ContasReceber");
        case Side::Payable:
            return QStringLiteral("ContasPagar");
    }
    return {};
}

qint64 create(Database& db, qint64 order, const QDate& date, Kind kind, qint64 discountCents) {
    return db.insert(
        QStringLiteral("Pagamentos"),
        {{QStringLiteral("CodOs"), order > 0 ? QVariant(order) : QVariant()},
         {QStringLiteral("Data"), PtBr::toDbDate(date)},
         {QStringLiteral("Tipo"), static_cast<int>(kind)},
         {QStringLiteral("Desconto"),
          discountCents > 0 ? QVariant(PtBr::fromCents(discountCents)) : QVariant()}});
}

bool link(Database& db, Side side, qint64 codigo, qint64 payment) {
    return db.exec(
        QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(tableName(side)),
        {payment, codigo});
}

qint64 of(Database& db, Side side, qint64 codigo) {
    return db
        .scalar(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Codigo = ?").arg(tableName(side)),
                {codigo})
        .toLongLong();
}

qint64 ensure(Database& db, Side side, qint64 codigo) {
    const auto rows =
        db.rows(QStringLiteral("SELECT CodPagamento FROM %1 WHERE Codigo = ?").arg(tableName(side)),
                {codigo});
    if (rows.empty()) return 0;
    const qint64 present = rows.front().value(0).toLongLong();
    if (present > 0) return present;
    Database::Transaction t(db);
    const qint64 payment = create(db, 0, QDate::currentDate(),
                                  side == Side::Payable   ? Kind::Payable
                                  : side == Side::Cheque  ? Kind::Cheque
                                  : side == Side::Sale    ? Kind::Sale
                                                          : Kind::Receivable);
    if (payment < 0 || !link(db, side, codigo, payment) || !t.commit()) return -1;
    return payment;
}

qint64 State::missing() const {
    const qint64 moved = payable ? -inBooks : inBooks;
    return std::max<qint64>(0, whole - moved);
}

State state(Database& db, qint64 payment) {
    State s;
    s.payment = payment;
    if (payment <= 0) return s;
    // Three reads by the payment's code: its sides (and its order), its book
    // rows, its client-account rows.
    qint64 chequeCents = 0, saleCents = 0, payableCents = 0, receivableCents = 0;
    s.ok = db.forEachRow(
        QStringLiteral(
            "SELECT 0, Codigo, CodOs, Tipo, Desconto FROM Pagamentos WHERE Codigo = ? "
            "UNION ALL SELECT 1, Codigo, Valor, Pago, NULL FROM Cheques WHERE CodPagamento = ? "
            "UNION ALL SELECT 2, Codigo, Valor, Pago, CodCliente FROM Fiados WHERE CodPagamento = "
            "? "
            "UNION ALL SELECT 3, Codigo, Valor, Pago, NULL FROM ContasPagar WHERE CodPagamento = ? "
            "UNION ALL SELECT 4, Codigo, Valor, Pago, NULL FROM ContasReceber WHERE "
            "CodPagamento = ?"),
        {payment, payment, payment, payment, payment}, [&](const Database::RowReader& r) {
            const qint64 code = r.toInt64(1);
            const qint64 cents = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
            const bool paid = !r.isNull(3) && r.toInt64(3) != 0;
            switch (r.toInt64(0)) {
                case 0:
                    s.order = r.toInt64(2);
                    s.kind = static_cast<Kind>(r.isNull(3) ? 0 : r.toInt64(3));
                    s.discount = r.isNull(4) ? 0 : PtBr::toCents(r.toDouble(4));
                    break;
                case 1:
                    if (!s.cheque) s.cheque = code, chequeCents = cents;
                    break;
                case 2:
                    if (!s.sale)
                        s.sale = code, saleCents = cents, s.salePaid = paid,
                        s.client = r.toInt64(4);
                    break;
                case 3:
                    if (!s.payable) s.payable = code, payableCents = cents;
                    break;
                default:
                    ++s.receivables;
                    receivableCents += cents;
                    if (!paid) ++s.openReceivables;
            }
        });
    s.ok = s.ok && db.forEachRow(QStringLiteral(
                      "SELECT 0, Data, Descricao, Entrada, Saida FROM Caixa WHERE CodPagamento = ? "
                      "UNION ALL SELECT 1, Data, Descricao, Entrada, Saida FROM Banco1 WHERE "
                      "CodPagamento = ? UNION ALL SELECT 2, Data, Descricao, Entrada, Saida FROM "
                      "Banco2 WHERE CodPagamento = ?"),
                  {payment, payment, payment}, [&](const Database::RowReader& r) {
                      const int i = static_cast<int>(r.toInt64(0));
                      const qint64 in = r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3));
                      const qint64 out = r.isNull(4) ? 0 : PtBr::toCents(r.toDouble(4));
                      s.perBook[i] += in - out;
                      s.inBooks += in - out;
                      const bool moves = s.payable ? out > 0 : in > 0;
                      if (!moves) return;
                      const auto when = PtBr::fromDb(QVariant(r.text(1)));
                      const QDate d = when ? when->date() : QDate();
                      if (!s.newest || d >= s.newest->date)
                          s.newest = BookRow{kBooks[i], d, r.text(2)};
                  });
    s.ok = s.ok && db.forEachRow(QStringLiteral("SELECT CodCliente, Entrada, Saida, Descricao FROM ContaFiado "
                                 "WHERE CodPagamento = ? ORDER BY Data, Codigo"),
                  {payment}, [&](const Database::RowReader& r) {
                      if (s.client == 0) s.client = r.toInt64(0);
                      const qint64 in = r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1));
                      const qint64 out = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
                      s.accountDebt += in - out;
                      if (in > 0 && !r.text(3).startsWith(kReversal)) s.accountDebited += in;
                  });
    switch (s.kind) {
        case Kind::Cheque:
            s.whole = chequeCents;
            break;
        case Kind::Sale:
            s.whole = saleCents;
            break;
        case Kind::Booklet:
        case Kind::Receivable:
            s.whole = receivableCents;
            break;
        case Kind::Payable:
            s.whole = payableCents;
            break;
        case Kind::Cash:
            s.whole = std::max<qint64>(0, s.inBooks);
            break;
        case Kind::Unknown:
            // A payment the upgrade has not given its kind yet: read from the
            // side it has.
            if (s.cheque)
                s.whole = chequeCents;
            else if (s.sale)
                s.whole = saleCents;
            else if (s.receivables)
                s.whole = receivableCents;
            else if (s.payable)
                s.whole = payableCents;
            else
                s.whole = std::max<qint64>(0, s.inBooks);
    }
    return s;
}

qint64 receivableInBooks(Database& db, qint64 receivable) {
    qint64 net = 0;
    const bool ok = db.forEachRow(
        QStringLiteral("SELECT Entrada, Saida FROM Caixa WHERE CodReceber = ? UNION ALL "
                       "SELECT Entrada, Saida FROM Banco1 WHERE CodReceber = ? UNION ALL "
                       "SELECT Entrada, Saida FROM Banco2 WHERE CodReceber = ?"),
        {receivable, receivable, receivable}, [&](const Database::RowReader& r) {
            net += (r.isNull(0) ? 0 : PtBr::toCents(r.toDouble(0))) -
                   (r.isNull(1) ? 0 : PtBr::toCents(r.toDouble(1)));
        });
    return ok ? net : -1;
}

Books::PostResult post(Database& db, qint64 payment, Books::Posting posting) {
    posting.codPagamento = payment;
    return Books::LancaNoLivro(db, posting);
}

qint64 creditAccount(Database& db, qint64 payment, qint64 cents, const QDate& date,
                     const QString& description, const State* known) {
    const State s = known ? *known : state(db, payment);
    if (!s.ok) return -1;
    const qint64 amount = std::min(cents, s.accountDebt);
    if (amount <= 0 || s.client <= 0) return 0;
    QString text = description;
    if (text.isEmpty()) {
        text = PostingTexts::accountPayment(
            db.scalar(QStringLiteral("SELECT Descricao FROM ContaFiado WHERE CodPagamento = ? AND "
                                     "Entrada IS NOT NULL ORDER BY Codigo LIMIT 1"),
                      {payment})
                .toString());
    }
    Books::Posting p;
    p.book = Books::Book::ContaFiado;
    p.client = s.client;
    p.date = date;
    p.description = text.left(PostingTexts::DescriptionMax);
    p.cents = amount;
    p.direction = Books::Direction::Out;
    p.codPagamento = payment;
    return Books::LancaNoLivro(db, p).ok ? amount : -1;
}

bool markSale(Database& db, qint64 sale, bool paid) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("UPDATE Fiados SET Pago = ? WHERE Codigo = ?"),
                 {paid ? 1 : 0, sale}))
        return false;
    // The order is paid when none of its sales is left unpaid.
    if (!db.exec(QStringLiteral(
                     "UPDATE OrdemServico SET Pago = NOT EXISTS (SELECT 1 FROM Fiados "
                     "WHERE Fiados.CodOs = OrdemServico.Codigo AND IFNULL(Fiados.Pago, 0) = 0) "
                     "WHERE Codigo = (SELECT CodOs FROM Fiados WHERE Codigo = ?) AND Codigo <> 0"),
                 {sale}))
        return false;
    return t.commit();
}

bool settle(Database& db, qint64 payment, const QDate& date, bool credit,
            const QString& description, const State* known) {
    Database::Transaction t(db);
    // (Marking the receivables paid changes nothing else a state holds.)
    const State s = known ? *known : state(db, payment);
    if (!s.ok) return false;
    if (s.openReceivables > 0 &&
        !db.exec(QStringLiteral("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE "
                                "CodPagamento = ? AND IFNULL(Pago, 0) = 0"),
                 {PtBr::toDbDate(date), payment}))
        return false;
    if (s.sale && !s.salePaid && !markSale(db, s.sale, true)) return false;
    if (credit && creditAccount(db, payment, s.accountDebt, date, description, &s) < 0)
        return false;
    return t.commit();
}

bool reopen(Database& db, qint64 payment) {
    Database::Transaction t(db);
    if (!db.exec(QStringLiteral("UPDATE ContasReceber SET Pago = 0, DataPagto = NULL WHERE "
                                "CodPagamento = ?"),
                 {payment}))
        return false;
    const State s = state(db, payment);
    if (!s.ok) return false;
    if (s.sale && s.salePaid && !markSale(db, s.sale, false)) return false;
    // A cheque or sale whose amount was corrected after its receivable was
    // settled: the reopened receivables stand for the whole of it again, so
    // the open amounts and the books stay in step.
    if ((s.cheque || s.sale) && s.receivables > 0) {
        const qint64 sum = PtBr::toCents(
            db.scalar(QStringLiteral("SELECT IFNULL(SUM(Valor), 0) FROM ContasReceber WHERE "
                                     "CodPagamento = ?"),
                      {payment})
                .toDouble());
        if (sum != s.whole) {
            const auto newest = db.rows(QStringLiteral("SELECT Codigo, Valor FROM ContasReceber "
                                                       "WHERE CodPagamento = ? ORDER BY Codigo "
                                                       "DESC LIMIT 1"),
                                        {payment});
            const qint64 rest = centsOf(newest.front().value(1)) + s.whole - sum;
            if (rest >= 0 && !db.exec(QStringLiteral("UPDATE ContasReceber SET Valor = ? WHERE "
                                                     "Codigo = ?"),
                                      {PtBr::fromCents(rest), newest.front().value(0)}))
                return false;
        }
    }
    return t.commit();
}

bool reverse(Database& db, qint64 payment, const QDate& date) {
    Database::Transaction t(db);
    const State s = state(db, payment);
    if (!s.ok) return false;
    // The money in each book, per receivable whose settlement brought it in
    // (0: money of no receivable, a cheque's clearing or a sale's marking),
    // so each reversing row takes out one receivable's money and carries it:
    // a reversed part no longer counts as that receivable's money in a book.
    std::map<std::pair<int, qint64>, qint64> net;
    const bool read = db.forEachRow(
        QStringLiteral("SELECT 0, CodReceber, Entrada, Saida FROM Caixa WHERE CodPagamento = ? "
                       "UNION ALL SELECT 1, CodReceber, Entrada, Saida FROM Banco1 WHERE "
                       "CodPagamento = ? UNION ALL SELECT 2, CodReceber, Entrada, Saida FROM "
                       "Banco2 WHERE CodPagamento = ?"),
        {payment, payment, payment}, [&](const Database::RowReader& r) {
            const qint64 in = r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2));
            const qint64 out = r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3));
            net[{static_cast<int>(r.toInt64(0)), r.isNull(1) ? 0 : r.toInt64(1)}] += in - out;
        });
    if (!read) return false;
    for (const auto& [key, cents] : net) {
        if (cents == 0) continue;
        const auto [i, receivable] = key;
        const QString text =
            db.scalar(QStringLiteral("SELECT Descricao FROM %1 WHERE CodPagamento = ? AND "
                                     "Descricao NOT LIKE 'ESTORNO: %' ORDER BY Data DESC, "
                                     "Codigo DESC LIMIT 1")
                          .arg(Books::tableName(kBooks[i])),
                      {payment})
                .toString();
        Books::Posting p;
        p.book = kBooks[i];
        p.date = date;
        p.description = reversalText(text);
        p.cents = std::abs(cents);
        p.direction = cents > 0 ? Books::Direction::Out : Books::Direction::In;
        if (s.order > 0) p.codOs = s.order;
        p.codReceber = receivable;
        if (!post(db, payment, p).ok) return false;
    }
    const qint64 credited = s.accountDebited - s.accountDebt;
    if (credited > 0 && s.client > 0) {
        const QString text =
            db.scalar(QStringLiteral("SELECT Descricao FROM ContaFiado WHERE CodPagamento = ? AND "
                                     "Saida IS NOT NULL ORDER BY Data DESC, Codigo DESC LIMIT 1"),
                      {payment})
                .toString();
        Books::Posting p;
        p.book = Books::Book::ContaFiado;
        p.client = s.client;
        p.date = date;
        p.description = reversalText(text);
        p.cents = credited;
        p.direction = Books::Direction::In;
        p.codPagamento = payment;
        if (!Books::LancaNoLivro(db, p).ok) return false;
    }
    return t.commit();
}

qint64 orderPaymentsWhole(Database& db, qint64 order) {
    if (order <= 0) return 0;
    qint64 sum = 0;
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT Codigo FROM Pagamentos WHERE CodOs = ? ORDER BY Codigo"),
                 {order}))
        sum += state(db, r.value(0).toLongLong()).whole;
    return sum;
}

// ---- files of earlier versions --------------------------------------------------------------

namespace {

// Links the rows of a file made before payments had codes, from the texts the
// closing and the settlements wrote. The books and the client accounts are
// read once into memory (a ten-year book has no index on its texts) and the
// links are written by code.
class EarlierLinks {
  public:
    explicit EarlierLinks(Database& db) : db_(db) {}

    bool run() {
        return readLedgers() && cheques() && sales() && otherReceivables() && remainders() &&
               settlements() && saleEntries() && cashClosings();
    }

  private:
    struct Receivable {
        qint64 codigo = 0;
        QString text;
        qint64 payment = 0;
    };
    // A row of a book or of a client's account not linked yet.
    struct LedgerRow {
        qint64 codigo = 0;
        qint64 in = -1;  // cents of Entrada, -1 when Null
        qint64 out = -1;
        qint64 client = 0;
        QString date;
        bool linked = false;
    };
    using Ledger = QHash<QString, std::vector<LedgerRow>>;  // by text

    Database& db_;
    std::vector<Receivable> receivables_;
    bool receivablesRead_ = false;
    Ledger books_[3];
    Ledger account_;
    // Payments whose receivable was settled in part, by order.
    std::map<qint64, QSet<qint64>> partialByOrder_;

    static QString tableOf(int book) { return Books::tableName(kBooks[book]); }

    bool readLedger(const QString& table, bool withClient, Ledger& into) {
        const QString sql =
            QStringLiteral(
                "SELECT Codigo, Descricao, Entrada, Saida, %1, Data FROM %2 WHERE "
                "CodPagamento IS NULL")
                .arg(withClient ? QStringLiteral("CodCliente") : QStringLiteral("0"), table);
        return db_.forEachRow(sql, {}, [&](const Database::RowReader& r) {
            LedgerRow row;
            row.codigo = r.toInt64(0);
            row.in = r.isNull(2) ? -1 : PtBr::toCents(r.toDouble(2));
            row.out = r.isNull(3) ? -1 : PtBr::toCents(r.toDouble(3));
            row.client = r.toInt64(4);
            row.date = r.text(5);
            into[r.text(1)].push_back(row);
        });
    }
    bool readLedgers() {
        for (int i = 0; i < 3; ++i)
            if (!readLedger(tableOf(i), false, books_[i])) return false;
        return readLedger(QStringLiteral("ContaFiado"), true, account_);
    }

    bool setLink(const QString& table, LedgerRow& row, qint64 payment) {
        row.linked = true;
        return db_.exec(
            QStringLiteral("UPDATE %1 SET CodPagamento = ? WHERE Codigo = ?").arg(table),
            {payment, row.codigo});
    }
    // The rows of `text` not linked yet that `wanted` accepts.
    template <class Wanted>
    static std::vector<LedgerRow*> rowsOf(Ledger& ledger, const QString& text, Wanted wanted) {
        std::vector<LedgerRow*> out;
        auto it = ledger.find(text);
        if (it == ledger.end()) return out;
        for (LedgerRow& r : *it)
            if (!r.linked && wanted(r)) out.push_back(&r);
        return out;
    }
    // Every such row linked to `payment`.
    template <class Wanted>
    bool linkAll(Ledger& ledger, const QString& table, const QString& text, qint64 payment,
                 Wanted wanted) {
        for (LedgerRow* r : rowsOf(ledger, text, wanted))
            if (!setLink(table, *r, payment)) return false;
        return true;
    }
    // The row linked only when it is the one row of its kind.
    template <class Wanted>
    bool linkOnly(Ledger& ledger, const QString& table, const QString& text, qint64 payment,
                  Wanted wanted) {
        const std::vector<LedgerRow*> rows = rowsOf(ledger, text, wanted);
        return rows.size() != 1 || setLink(table, *rows.front(), payment);
    }
    static bool entry(const LedgerRow& r) { return r.in >= 0; }
    static bool exit(const LedgerRow& r) { return r.out >= 0; }

    std::vector<Receivable>& allReceivables() {
        if (!receivablesRead_) {
            db_.forEachRow(QStringLiteral("SELECT Codigo, Descricao, CodPagamento FROM "
                                          "ContasReceber ORDER BY Codigo"),
                           {}, [&](const Database::RowReader& r) {
                               receivables_.push_back({r.toInt64(0), r.text(1), r.toInt64(2)});
                           });
            receivablesRead_ = true;
        }
        return receivables_;
    }

    bool linkReceivable(Receivable& r, qint64 payment) {
        r.payment = payment;
        return link(db_, Side::Receivable, r.codigo, payment);
    }

    bool cheques() {
        std::map<qint64, std::vector<size_t>> byCheque;  // cheque code -> receivables
        auto& all = allReceivables();
        for (size_t i = 0; i < all.size(); ++i) {
            const PostingTexts::Parsed p = PostingTexts::parse(all[i].text);
            const bool cheque = p.kind == PostingTexts::Kind::PostDatedCheque ||
                                p.kind == PostingTexts::Kind::InstalmentCheque ||
                                p.kind == PostingTexts::Kind::CustomCheque;
            if (cheque && !p.partialPayment && !p.accountPayment) byCheque[p.cheque].push_back(i);
        }
        const auto rows = db_.rows(QStringLiteral(
            "SELECT Codigo, CodOs, Data FROM Cheques WHERE CodOs > 0 ORDER BY Codigo"));
        for (const QVariantList& c : rows) {
            const qint64 code = c.value(0).toLongLong();
            const qint64 order = c.value(1).toLongLong();
            std::vector<size_t> mine;
            for (size_t i : byCheque[code])
                if (PostingTexts::parse(all[i].text).order == order) mine.push_back(i);
            if (mine.size() > 1) continue;  // more than one: left as it is
            const auto when = PtBr::fromDb(c.value(2));
            const qint64 payment = create(db_, order, when ? when->date() : QDate(), Kind::Cheque);
            if (payment < 0 || !link(db_, Side::Cheque, code, payment)) return false;
            if (!mine.empty() && !linkReceivable(all[mine.front()], payment)) return false;
            if (!linkOnly(books_[0], tableOf(0), PostingTexts::clearedCheque(code, order), payment,
                          entry))
                return false;
        }
        return true;
    }

    bool sales() {
        auto& all = allReceivables();
        // Pending receivables by (order, due day), by instalment: the k-th of
        // them pairs with the k-th sale of the order due that day.
        std::map<std::pair<qint64, QString>, std::vector<std::pair<int, size_t>>> pending;
        QHash<qint64, QString> dueOf;
        db_.forEachRow(
            QStringLiteral("SELECT Codigo, date(Vencimento) FROM ContasReceber WHERE "
                           "Descricao LIKE 'O.S. PENDENTE: %'"),
            {}, [&](const Database::RowReader& r) { dueOf.insert(r.toInt64(0), r.text(1)); });
        for (size_t i = 0; i < all.size(); ++i) {
            if (!dueOf.contains(all[i].codigo)) continue;
            const PostingTexts::Parsed p = PostingTexts::parse(all[i].text);
            if (p.kind != PostingTexts::Kind::CustomPending || p.partialPayment || p.accountPayment)
                continue;
            pending[{p.order, dueOf.value(all[i].codigo)}].push_back({p.instalment, i});
        }
        for (auto& [key, list] : pending)
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        std::map<std::pair<qint64, QString>, size_t> taken;
        std::map<qint64, int> salesOfOrder;
        const auto rows = db_.rows(QStringLiteral(
            "SELECT Codigo, CodOs, Data, date(Vencimento), CodCliente FROM Fiados WHERE CodOs > 0 "
            "ORDER BY Codigo"));
        for (const QVariantList& s : rows) ++salesOfOrder[s.value(1).toLongLong()];
        for (const QVariantList& s : rows) {
            const qint64 code = s.value(0).toLongLong();
            const qint64 order = s.value(1).toLongLong();
            const qint64 client = s.value(4).toLongLong();
            const auto ofClient = [client](const LedgerRow& r) {
                return r.in >= 0 && r.client == client;
            };
            const auto when = PtBr::fromDb(s.value(2));
            const qint64 payment = create(db_, order, when ? when->date() : QDate(), Kind::Sale);
            if (payment < 0 || !link(db_, Side::Sale, code, payment)) return false;
            const std::pair<qint64, QString> key{order, s.value(3).toString()};
            const size_t k = taken[key]++;
            const auto found = pending.find(key);
            if (found != pending.end() && k < found->second.size()) {
                Receivable& r = all[found->second[k].second];
                if (!linkReceivable(r, payment)) return false;
                if (!linkOnly(account_, QStringLiteral("ContaFiado"),
                              PostingTexts::customAccountDebit(order, found->second[k].first),
                              payment, ofClient))
                    return false;
            } else if (salesOfOrder[order] == 1) {
                if (!linkOnly(account_, QStringLiteral("ContaFiado"),
                              PostingTexts::accountDebit(order), payment, ofClient))
                    return false;
            }
        }
        return true;
    }

    // Booklet instalments that no cheque or sale took: a payment each.
    bool otherReceivables() {
        for (Receivable& r : allReceivables()) {
            if (r.payment) continue;
            const PostingTexts::Parsed p = PostingTexts::parse(r.text);
            if (p.kind != PostingTexts::Kind::BookletInstalment || p.partialPayment ||
                p.accountPayment)
                continue;
            const qint64 payment = create(db_, p.order, QDate(), Kind::Booklet);
            if (payment < 0 || !linkReceivable(r, payment)) return false;
        }
        return true;
    }

    // A partial settlement's remainder ("PAG. PARCIAL O.S.: 0012") belongs to
    // the payment settled in part ("P.P. " and its text in a book), when the
    // order has only one such payment.
    bool remainders() {
        QHash<QString, QSet<qint64>> paymentsOfText;
        for (const Receivable& r : allReceivables())
            if (r.payment)
                paymentsOfText[r.text.left(PostingTexts::DescriptionMax)].insert(r.payment);
        const QString prefix = QStringLiteral("P.P. ");
        for (const Ledger& book : books_)
            for (auto it = book.cbegin(); it != book.cend(); ++it) {
                if (!it.key().startsWith(prefix)) continue;
                const QString text = it.key().mid(prefix.size());
                const auto found = paymentsOfText.constFind(text);
                if (found == paymentsOfText.constEnd() || found->size() != 1) continue;
                const qint64 order = PostingTexts::orderNumber(text);
                if (order > 0) partialByOrder_[order].insert(*found->begin());
            }
        for (Receivable& r : allReceivables()) {
            if (r.payment) continue;
            const PostingTexts::Parsed p = PostingTexts::parse(r.text);
            if (p.kind != PostingTexts::Kind::PartialRemainder) continue;
            const auto it = partialByOrder_.find(p.order);
            if (it == partialByOrder_.end() || it->second.size() != 1) continue;
            if (!linkReceivable(r, *it->second.begin())) return false;
        }
        return true;
    }

    // The book and account rows of the settlements: the receivable's text (or
    // "P.P. " and it, or "PAGAMENTO: " and it) when every receivable of that
    // text belongs to one payment.
    bool settlements() {
        QHash<QString, QSet<qint64>> paymentsOfText;
        QHash<QString, int> unlinkedOfText;
        for (const Receivable& r : allReceivables()) {
            const QString text = r.text.left(PostingTexts::DescriptionMax);
            if (r.payment)
                paymentsOfText[text].insert(r.payment);
            else
                ++unlinkedOfText[text];
        }
        for (auto it = paymentsOfText.cbegin(); it != paymentsOfText.cend(); ++it) {
            if (it->size() != 1 || unlinkedOfText.value(it.key()) > 0) continue;
            const qint64 payment = *it->begin();
            const QString& text = it.key();
            for (int b = 0; b < 3; ++b)
                for (const QString& t : {text, PostingTexts::partialPayment(text)})
                    if (!linkAll(books_[b], tableOf(b), t, payment, entry)) return false;
            if (!linkAll(account_, QStringLiteral("ContaFiado"), PostingTexts::accountPayment(text),
                         payment, exit))
                return false;
        }
        return true;
    }

    // "O.S. 0012" entries of an order sold on credit are its sales' markings:
    // linked to the one sale of that amount.
    bool saleEntries() {
        std::map<qint64, std::vector<std::pair<qint64, qint64>>> salesByOrder;  // cents, payment
        db_.forEachRow(
            QStringLiteral("SELECT CodOs, Valor, CodPagamento FROM Fiados WHERE "
                           "CodPagamento IS NOT NULL"),
            {}, [&](const Database::RowReader& r) {
                salesByOrder[r.toInt64(0)].push_back({PtBr::toCents(r.toDouble(1)), r.toInt64(2)});
            });
        for (const auto& [order, sales] : salesByOrder) {
            std::map<qint64, std::vector<qint64>> byCents;
            for (const auto& [cents, payment] : sales) byCents[cents].push_back(payment);
            for (const auto& [cents, payments] : byCents) {
                if (payments.size() != 1) continue;
                const qint64 amount = cents;
                if (!linkAll(books_[0], tableOf(0), PostingTexts::cashSale(order), payments.front(),
                             [amount](const LedgerRow& r) { return r.in == amount; }))
                    return false;
            }
        }
        return true;
    }

    // A cash closing: the order's "O.S. 0012" entry (with its "DESCONTO DA
    // O.S. 0012" exit) of an order sold without credit, and each custom
    // plan's "O.S. 0012 Parcela 03", when it is the only row of its text.
    bool cashClosings() {
        const QString lead = QStringLiteral("O.S. ");
        std::vector<QString> texts;
        for (auto it = books_[0].cbegin(); it != books_[0].cend(); ++it)
            if (it.key().startsWith(lead)) texts.push_back(it.key());
        std::sort(texts.begin(), texts.end());
        for (const QString& text : texts) {
            std::vector<LedgerRow*> rows = rowsOf(books_[0], text, entry);
            if (rows.size() != 1) continue;
            const PostingTexts::Parsed p = PostingTexts::parse(text);
            if (p.kind != PostingTexts::Kind::CashSale && p.kind != PostingTexts::Kind::CustomCash)
                continue;
            if (p.kind == PostingTexts::Kind::CashSale &&
                db_.scalar(QStringLiteral("SELECT 1 FROM Fiados WHERE CodOs = ?"), {p.order})
                    .isValid())
                continue;
            const auto when = PtBr::fromDb(QVariant(rows.front()->date));
            const qint64 payment = create(db_, p.order, when ? when->date() : QDate(), Kind::Cash);
            if (payment < 0 || !setLink(tableOf(0), *rows.front(), payment)) return false;
            if (p.kind == PostingTexts::Kind::CashSale) {
                std::vector<LedgerRow*> off =
                    rowsOf(books_[0], PostingTexts::discount(p.order), exit);
                if (off.size() == 1 &&
                    (!setLink(tableOf(0), *off.front(), payment) ||
                     !db_.exec(QStringLiteral("UPDATE Pagamentos SET Desconto = ? WHERE Codigo = ?"),
                               {PtBr::fromCents(off.front()->out), payment})))
                    return false;
            }
        }
        return true;
    }
};

}  // namespace

bool linkEarlierRows(Database& db) {
    if (db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong() >= 1) return true;
    Database::Transaction t(db);
    // A file whose rows carry codes already (this version made it) has
    // nothing to link.
    const bool fresh = !db.scalar(QStringLiteral("SELECT 1 FROM Pagamentos LIMIT 1")).isValid();
    if (fresh && !EarlierLinks(db).run()) return false;
    if (!db.exec(QStringLiteral("PRAGMA user_version = 1"))) return false;
    return t.commit();
}

}  // namespace Payments
