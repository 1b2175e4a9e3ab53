// Older data files walked at random. A file of the version before payments
// had codes is written row by row as that version's windows wrote it: orders
// closed in cash, on the client's account, in booklets, in post-dated and
// instalment cheques and in custom plans; receivables settled in full and in
// part (into a book or with no book ticked) without the other side marked;
// sales marked paid in O.S. Pendentes with their "O.S. nnnn" entry and the
// receivable left open; amounts lowered by hand (written off), remainders
// deleted or their day retyped, sales corrected by hand; twins (equal
// instalments, a receivable written twice, a second pending receivable with
// no sale of its own, an order closed twice on the account); cheques whose
// row names no order or another one while their receivables name them by
// code; remainders alike in every stored field (written twice beside a
// settlement in full with no book ticked or beside a forgiven remainder, or
// two real ones whose days came to be one); and amounts that are no money
// (stored as text, negative, absurd).
// The start-up's linking upgrades it, and the walk goes on with the money
// windows: settling in full and in part, marking and un-marking sales,
// clearing and un-clearing cheques, reopening receivables in Contas a
// Receber (written-off ones and ones with a part taken with no book among
// them), typing a receivable's amount over with interest in "Alterar",
// leaving the settling dialog filled while another window acts on a
// document of the same order (a sale, a cheque, a receivable reopened or the
// receivable itself typed over) and saving it after, and reopening an
// earlier order in "Altera O.S.", adding an item and closing it again in
// cash or on a booklet with interest, with the operator's answers drawn.
//
// The walk's own account of each order, kept apart from the program: what the
// client still owes on it when the file is upgraded, from the story that
// wrote it. Which earlier book row paid which document the stored data often
// cannot say, so the order is the unit: after every action, whatever was
// answered, the money brought into the books for the order since the upgrade
// never exceeds what it owed unless a question ("… Lançar novamente?") was
// answered Yes; and it never falls short of what it owed less what its open
// documents still stand for, less what the operator chose to leave out of
// the books since (a settlement with no book ticked, a posting offer answered
// No). A raise typed by hand is owed, and so is what a reclosing charges
// (the item added, and the interest its booklet's receivables ask): each
// adds to what the order owes. Once every document is settled that is: equal to what it owed, short
// only by what was left out. A No to a question never excuses money lost. A
// remainder the story wrote twice owes nothing: its open amount is no slack
// (unless money its settlements brought in was taken back out); where its
// rows read the same as two real remainders' (a forgiven part equal to its
// first's), the order may bring it in as one without a Yes.
// The question of a remainder alike to one received ("Receber também
// este?") is answered with its default button mostly (Yes where the row is
// counted a remainder of its own, No where it was read as a copy), at times
// with the other: a Yes is the operator's (it is another remainder), a No
// must leave the row open with nothing written, and the row it names must
// be a received remainder alike to the one settled, each as it stood before
// its settlements.
// Orders whose documents share a cheque naming another order are judged as
// one. A question that says the money is in already is asked only when it
// is: the money of the document's instalment, or of its order, in the books
// (or taken with no book) goes beyond what is being settled. A document whose
// amount is no money is refused with a message, never marked paid on
// nothing; one that reads as money ('1.234,56') may be settled for what it
// reads.
//
// A failing walk is cut down to its fewest actions and printed with its seed.
// VELUTRA_OLDER_SEED, VELUTRA_OLDER_STEPS and VELUTRA_OLDER_RUNS walk longer;
// VELUTRA_OLDER_MATCH (a pattern) looks past every report that does not match;
// VELUTRA_OLDER_STORIES (letters: p plan, a account, c cheque, b no money, k
// cash; d, f, r remainders alike) and VELUTRA_OLDER_OPS narrow the older
// file's stories
// and VELUTRA_OLDER_PLAIN=1 leaves out the copies and the odd cheque rows (to
// find one fault apart); VELUTRA_OLDER_ALL reports every failing seed, not
// only the first; VELUTRA_OLDER_TALLY=1 prints how many seeds wrote each
// shape of the file and walked each action to its end (to see that a long
// run reached them all); VELUTRA_OLDER_TRACE prints each action; VELUTRA_OLDER_ACTIONS
// (names, with commas: SettleFull, StaleSettle, RaiseReceivable, RecloseOrder,
// …) walks only those actions. Every shape is walked and judged: the ones
// once left out (a raise on an order closed again or beside a cheque or a
// sale, a reclosing after a raise or beside an instalment written twice)
// are named where their pinned cases are.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "finance/Accounts.h"
#include "closing/frmOSFormaPagto.h"
#include "finance/frmMoviCheques.h"
#include "finance/frmMoviContasPR.h"
#include "finance/frmMoviContasPRBaixa.h"
#include "finance/frmMoviFiados.h"
#include "ledgers/Books.h"
#include "ledgers/PaymentLinks.h"
#include "ledgers/PostingTexts.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "support/Postings.h"
#include "support/TempProgramFolder.h"

namespace {

// ---- the texts the walk recognises in the boxes (one place, to follow the windows' wording) ----

// A question that says the money may be in a book already and offers to bring
// it in again (or to tie the money found to the document): Yes brings it in.
const QRegularExpression kAgainQuestion(QStringLiteral("novamente\\s*\\?|já (foi|está) lançad|"
                                                       "sem documento|não pertence"),
                                        QRegularExpression::CaseInsensitiveOption);
// A question about money of the order in a book that no document, or only an
// unpaired one, explains ("… Lançar assim mesmo?"): Yes brings the new money
// in, No ties that money to the document. (It was answered Yes by the
// fallback below and not counted as a Yes, so a posting the operator chose
// was reported as money brought in twice.) It names the order's money, not
// the document's.
const QRegularExpression kOrderMoneyQuestion(QStringLiteral("assim mesmo\\s*\\?"),
                                             QRegularExpression::CaseInsensitiveOption);
// The question of a remainder alike in every stored field to one of its
// order already received ("Este resto de R$ … é igual ao resto 0011, já
// recebido …"): within the order's figure it ends "Receber também este?"
// (Yes brings it in, No leaves it open); beyond it, the question to bring
// money in again follows the same lead.
const QRegularExpression kTwinLead(QStringLiteral("igual ao resto (\\d+), já recebido"),
                                   QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kTwinQuestion(QStringLiteral("Receber também este\\s*\\?"),
                                       QRegularExpression::CaseInsensitiveOption);
// A box that tells the money is in a book already (no question).
const QRegularExpression kAlreadyPosted(QStringLiteral("^Este pagamento já foi lançado"),
                                        QRegularExpression::CaseInsensitiveOption);
// The offer to post what a marked sale or a cleared cheque brings in.
const QRegularExpression kPostingOffer(QStringLiteral("^Lançar (pagamento|recebimento)"),
                                       QRegularExpression::CaseInsensitiveOption);
// The offer to take a payment's money back out of the books.
const QRegularExpression kReversal(QStringLiteral("estorno\\s*\\?"),
                                   QRegularExpression::CaseInsensitiveOption);

Database& db() { return BancoDados(); }

const QDate kDay(2025, 6, 2);
const qint64 kClient = 7;
const char* const kOldTables[] = {"Clientes",      "OrdemServico", "Caixa",   "Banco1", "Banco2",
                                  "ContasReceber", "ContasPagar",  "Cheques", "Fiados", "ContaFiado"};
const char* const kBooks[3] = {"Caixa", "Banco1", "Banco2"};

// A stored amount read as the walk reads it: a number, or nothing.
std::optional<qint64> moneyOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QString) return std::nullopt;
    const double d = v.toDouble();
    if (d < 0 || d > 1e9) return std::nullopt;
    return PtBr::toCents(d);
}

qint64 sqlNumber(const QString& sql, const QVariantList& args = {}) {
    return db().scalar(sql, args).toLongLong();
}

bool chance(quint32 r, int percent) { return static_cast<int>(r % 100) < percent; }

// VELUTRA_OLDER_TALLY=1 prints, after the seeds, how many of them wrote each
// shape of the older file and walked each action to its end, so a long run
// can tell which stories it reached (a shape a switch leaves out reads 0).
// Counted on each seed's file and first walk only, not on the cutting down.
struct Tally {
    bool on = false;
    std::set<std::string> seed;                // the shapes of the seed walked now
    std::map<std::string, long> seeds, times;  // seeds that had each shape; how often
    long walked = 0;
    void operator()(const std::string& what) {
        if (!on) return;
        seed.insert(what);
        ++times[what];
    }
    void endSeed() {
        for (const std::string& what : seed) ++seeds[what];
        seed.clear();
        ++walked;
        on = false;
    }
};
Tally& tally() {
    static Tally t;
    return t;
}

// ---- the operator at the boxes -----------------------------------------------------------------

class OlderBoxes : public Dialogs {
  public:
    OlderBoxes() : previous_(&dialogs()) { setDialogs(this); }
    ~OlderBoxes() override { setDialogs(previous_); }
    OlderBoxes(const OlderBoxes&) = delete;
    OlderBoxes& operator=(const OlderBoxes&) = delete;

    MsgResult again = MsgResult::No;
    MsgResult posting = MsgResult::Yes;
    MsgResult reversal = MsgResult::No;
    bool twinOther = false;  // the twin question answered with the button that is not its default
    QStringList seen;
    bool askedAgain = false, toldPosted = false, offeredPosting = false, offeredReversal = false;
    bool askedOrder = false;
    bool askedTwin = false;  // "Receber também este?"
    MsgResult twinAnswer = MsgResult::No;   // ... as answered
    bool twinAtDefault = true;              // ... with its default button
    qint64 twinNamed = 0;    // the remainder a question said is alike and received
    qint64 orderMoneyAsked = 0;  // the money the order question named
    bool warned = false;

    void clear() {
        seen.clear();
        askedAgain = toldPosted = offeredPosting = offeredReversal = warned = askedOrder = false;
        askedTwin = false;
        twinNamed = 0;
        orderMoneyAsked = 0;
    }
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString&) override {
        seen << text;
        if (icon == MsgIcon::Exclamation || icon == MsgIcon::Critical) warned = true;
        if (buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel) {
            if (kAlreadyPosted.match(text).hasMatch())
                toldPosted = true;
            else
                warned = true;
            return MsgResult::OK;
        }
        if (const auto m = kTwinLead.match(text); m.hasMatch()) twinNamed = m.captured(1).toLongLong();
        if (kTwinQuestion.match(text).hasMatch()) {
            askedTwin = true;
            const MsgResult byDefault =
                buttons == MsgButtons::YesNoDefaultNo ? MsgResult::No : MsgResult::Yes;
            twinAtDefault = !twinOther;
            twinAnswer = twinOther ? (byDefault == MsgResult::Yes ? MsgResult::No : MsgResult::Yes)
                                   : byDefault;
            return twinAnswer;
        }
        if (kReversal.match(text).hasMatch()) {
            offeredReversal = true;
            return reversal;
        }
        if (kAgainQuestion.match(text).hasMatch()) {
            askedAgain = true;
            return again;
        }
        if (kOrderMoneyQuestion.match(text).hasMatch()) {
            askedOrder = true;
            static const QRegularExpression amount(QStringLiteral("^Há R\\$ ([0-9.,]+)"));
            const QRegularExpressionMatch m = amount.match(text);
            if (m.hasMatch()) orderMoneyAsked = PtBr::toCents(PtBr::parseNumber(m.captured(1)).value_or(0));
            return again;
        }
        if (kPostingOffer.match(text).hasMatch()) {
            offeredPosting = true;
            return posting;
        }
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        return MsgResult::Yes;
    }
    QString input(const QString& prompt, const QString&, const QString&) override {
        seen << prompt;
        return QStringLiteral("1");
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }

  private:
    Dialogs* previous_;
};

// ---- the story of the older file: each order, its claims and their documents -----------------

// One debt of the client: an instalment, a cheque, a sale on the account,
// with every document that stands for its money.
struct Claim {
    qint64 order = 0;
    int group = 0;     // equal claims of one plan, never touched by hand, share a group
    qint64 owed = 0;   // what the client still owes on it at the upgrade (most)
    qint64 least = 0;  // ... at least (a sale corrected by hand apart from its receivable)
    qint64 inBooks = 0;  // its money the earlier version put into the books
    qint64 takenWithNoBook = 0;  // ... and what was taken with no book ticked
    qint64 whole = 0;     // its whole amount
    bool noMoney = false;            // a document of it is no money
    std::optional<qint64> readsAs;   // ... unless it reads as this
};

struct Story {
    std::vector<Claim> claims;
    std::map<std::pair<char, qint64>, int> docs;  // ('R'/'S'/'C', code) -> claim
    std::set<qint64> orders;
    // A cheque's receivables written twice: the cheque.
    std::map<qint64, qint64> chequeOfReceivable;
    // An order number a book row may name, and the order it is judged with:
    // a cheque whose row names another order (one of the story's, or one
    // with no documents) joins the two.
    std::map<qint64, qint64> unit;
    // Every cheque: its order in the story (its row may name none).
    std::map<qint64, qint64> chequeOrder;
    // Remainders the story wrote twice: the second row, which owes nothing
    // of its own (its claim's money is the first row's).
    std::set<qint64> copies;
    // An order whose rows read the same as another story in which its copy
    // is a remainder of its own: that copy's amount.
    std::map<qint64, qint64> eitherReading;
    // Each remainder: the receivable whose settlement in part wrote it.
    std::map<qint64, qint64> parentOf;
    // Each order's kind of story (its VELUTRA_OLDER_STORIES letter).
    std::map<qint64, char> kind;
    // Orders with an instalment's receivable written twice (a second click
    // on the earlier version's save).
    std::set<qint64> instalmentCopied;
    // Claims whose amount was typed down by hand and settled (written off).
    std::set<int> writtenOff;

    // The order `n` is judged with, or 0 when no order of the story has it.
    qint64 unitOf(qint64 n) const {
        if (!orders.count(n) && !unit.count(n)) return 0;
        for (auto it = unit.find(n); it != unit.end() && it->second != n; it = unit.find(n))
            n = it->second;
        return n;
    }
    void join(qint64 a, qint64 b) {
        const qint64 ra = unitOf(a) ? unitOf(a) : a, rb = unitOf(b) ? unitOf(b) : b;
        unit[a] = ra;
        unit[b] = ra;
        if (ra == rb) return;
        for (auto& [n, root] : unit)
            if (root == rb) root = ra;
        unit[rb] = ra;
    }
};

// Writes the older file's rows as the earlier version's windows wrote them.
class OlderFileWriter {
  public:
    OlderFileWriter(Story& s, std::mt19937_64& rng) : s_(s), rng_(rng) {}

    quint32 draw() { return static_cast<quint32>(rng_()); }

    qint64 add(const char* table, const Database::Values& v) {
        return db().insert(QString::fromLatin1(table), v);
    }
    void post(Books::Book book, const QDate& on, const QString& text, qint64 cents,
              Books::Direction d = Books::Direction::In, qint64 client = 0) {
        Books::LancaNoLivro(db(), posting(book, on, cents, d, text, client));
    }
    qint64 receivable(const QString& text, const QVariant& valor, const QDate& due,
                      qint64 order = 0, const QDate& data = kDay) {
        return add("ContasReceber", {{"Data", PtBr::toDbDate(data)},
                                     {"Descricao", text},
                                     {"Valor", valor},
                                     {"Vencimento", PtBr::toDbDate(due)},
                                     {"Pago", 0},
                                     {"CodOs", order > 0 ? QVariant(order) : QVariant()}});
    }
    qint64 sale(qint64 order, const QVariant& valor, const QDate& due) {
        return add("Fiados", {{"CodOs", order},
                              {"CodCliente", kClient},
                              {"Data", PtBr::toDbDate(kDay)},
                              {"Valor", valor},
                              {"Vencimento", PtBr::toDbDate(due)},
                              {"Pago", 0}});
    }
    qint64 cheque(qint64 order, const QVariant& valor, const QDate& due) {
        return add("Cheques", {{"CodOs", order},
                               {"Data", PtBr::toDbDate(kDay)},
                               {"Banco", "BANCO"},
                               {"Numero", QString::number(draw() % 900 + 100)},
                               {"Valor", valor},
                               {"Vencimento", PtBr::toDbDate(due)},
                               {"Pago", 0}});
    }
    Books::Book book() { return static_cast<Books::Book>(static_cast<int>(Books::Book::Caixa) +
                                                         static_cast<int>(draw() % 3)); }
    QString textOf(qint64 r) {
        return db().scalar("SELECT Descricao FROM ContasReceber WHERE Codigo = ?", {r}).toString();
    }

    int claim(qint64 order, qint64 cents, int group) {
        Claim c;
        c.order = order;
        c.group = group;
        c.owed = c.least = c.whole = cents;
        s_.claims.push_back(c);
        return static_cast<int>(s_.claims.size()) - 1;
    }
    Claim& at(int i) { return s_.claims[static_cast<size_t>(i)]; }

    // The earlier version's settlement in full: the receivable paid, its text
    // (and, for a pending receivable, the account's payment) posted.
    void settleFull(int c, qint64 r, const QDate& on, bool intoBook, bool account) {
        const auto v = moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {r}));
        db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ? WHERE Codigo = ?",
                  {PtBr::toDbDate(on), r});
        const qint64 cents = v.value_or(0);
        if (intoBook) {
            post(book(), on, textOf(r), cents);
            at(c).inBooks += cents;
        } else {
            at(c).takenWithNoBook += cents;
        }
        if (account)
            post(Books::Book::ContaFiado, on, PostingTexts::accountPayment(textOf(r)), cents,
                 Books::Direction::Out, kClient);
        at(c).owed -= cents;
        at(c).least -= cents;
    }
    // ... in part: the receivable keeps what was paid, the remainder is a new
    // receivable of the order.
    qint64 settlePart(int c, qint64 r, qint64 order, qint64 paid, const QDate& on, bool intoBook,
                      std::optional<Books::Book> into = std::nullopt,
                      std::optional<QDate> due = std::nullopt) {
        const qint64 open =
            moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {r})).value_or(0);
        const QString text = textOf(r);
        db().exec("UPDATE ContasReceber SET Pago = 1, DataPagto = ?, Valor = ? WHERE Codigo = ?",
                  {PtBr::toDbDate(on), PtBr::fromCents(paid), r});
        const qint64 rest = receivable(PostingTexts::partialRemainder(order),
                                       PtBr::fromCents(open - paid), due ? *due : on.addDays(30),
                                       order, on);
        s_.docs[{'R', rest}] = c;
        s_.parentOf[rest] = r;
        if (intoBook) {
            post(into ? *into : book(), on, PostingTexts::partialPayment(text), paid);
            at(c).inBooks += paid;
        } else {
            at(c).takenWithNoBook += paid;
        }
        at(c).owed -= paid;
        at(c).least -= paid;
        return rest;
    }
    // The earlier version's "P" in O.S. Pendentes: the sale paid and "O.S.
    // nnnn" in the cash book; the receivable beside it left open.
    void markSale(int c, qint64 sale, qint64 order, const QDate& on) {
        // (A sale keeps no day of payment.)
        const qint64 cents =
            moneyOf(db().scalar("SELECT Valor FROM Fiados WHERE Codigo = ?", {sale})).value_or(0);
        db().exec("UPDATE Fiados SET Pago = 1 WHERE Codigo = ?", {sale});
        post(Books::Book::Caixa, on, PostingTexts::cashSale(order), cents);
        at(c).inBooks += cents;
        at(c).owed -= cents;
        at(c).least -= cents;
    }
    // A receivable's amount typed over by hand.
    void setAmount(qint64 r, qint64 cents) {
        db().exec("UPDATE ContasReceber SET Valor = ? WHERE Codigo = ?", {PtBr::fromCents(cents), r});
    }

    // VELUTRA_OLDER_PLAIN=1 leaves out the copies and the odd cheque rows.
    static bool plain() {
        static const bool p = qEnvironmentVariableIsSet("VELUTRA_OLDER_PLAIN");
        return p;
    }
    // Sometimes a receivable written twice, as a second click on the
    // earlier version's save did: the same text, amount, due day and claim.
    // (For a custom plan's pending receivable, a second one with no sale of
    // its own.)
    qint64 maybeCopy(int c, qint64 r, qint64 cheque) {
        if (plain() || !chance(draw(), 10)) return 0;
        tally()("copy: instalment's receivable written twice");
        const qint64 copy = add("ContasReceber",
                                {{"Data", db().scalar("SELECT Data FROM ContasReceber WHERE Codigo = ?", {r})},
                                 {"Descricao", textOf(r)},
                                 {"Valor", db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {r})},
                                 {"Vencimento", db().scalar("SELECT Vencimento FROM ContasReceber WHERE Codigo = ?", {r})},
                                 {"Pago", 0}});
        s_.docs[{'R', copy}] = c;
        s_.instalmentCopied.insert(at(c).order);
        if (cheque > 0) {
            s_.chequeOfReceivable[r] = cheque;
            s_.chequeOfReceivable[copy] = cheque;
        }
        return copy;
    }
    // Sometimes a cheque whose own row names no order, or another one (an
    // order of the story written before, or a number no order has), while
    // its receivables name it by its code and their order.
    void maybeOddCheque(qint64 order, qint64 cheque) {
        s_.chequeOrder[cheque] = order;
        if (plain() || !chance(draw(), 15)) return;
        const int how = static_cast<int>(draw() % 3);
        tally()(how == 0   ? "odd cheque: its row names no order"
                : how == 1 ? "odd cheque: its row names an order with no documents"
                           : "odd cheque: its row names another order (or none before)");
        if (how == 0) {
            db().exec("UPDATE Cheques SET CodOs = NULL WHERE Codigo = ?", {cheque});
            return;
        }
        qint64 other = order + 90;  // an order number with no documents
        if (how == 2 && order > *s_.orders.begin())
            other = *s_.orders.begin() + static_cast<qint64>(draw() % static_cast<quint32>(
                                                                 order - *s_.orders.begin()));
        db().exec("UPDATE Cheques SET CodOs = ? WHERE Codigo = ?", {other, cheque});
        s_.join(order, other);
    }
    // The order a cheque's own row names (0 for none), as the earlier
    // version's clearing wrote it.
    qint64 namedOrder(qint64 cheque) {
        return sqlNumber("SELECT IFNULL(CodOs, 0) FROM Cheques WHERE Codigo = ?", {cheque});
    }

    // ---- the stories ----

    // A plan of instalments: booklet receivables, instalment cheques with
    // their receivables, or a custom plan's sales with their pending
    // receivables. Equal instalments are twins.
    void plan(qint64 order) {
        const int kind = static_cast<int>(draw() % 3);  // 0 booklet, 1 cheques, 2 sales
        const int count = 2 + static_cast<int>(draw() % 3);
        const qint64 each = chance(draw(), 60) ? 10000 : 2000 + (draw() % 80) * 100;
        const int group = static_cast<int>(order * 10);
        add("OrdemServico", {{"Codigo", order},
                             {"CodCliente", kClient},
                             {"Valor", PtBr::fromCents(each * count)},
                             {"EmAberto", 0},
                             {"Pago", 0}});
        struct Row {
            int claim;
            qint64 receivable = 0, sale = 0, cheque = 0;
        };
        std::vector<Row> rows;
        for (int i = 1; i <= count; ++i) {
            Row row{claim(order, each, group)};
            const QDate due = kDay.addMonths(i);
            if (kind == 0) {
                row.receivable = receivable(PostingTexts::bookletInstalment(order, i),
                                            PtBr::fromCents(each), due);
            } else if (kind == 1) {
                row.cheque = cheque(order, PtBr::fromCents(each), due);
                row.receivable = receivable(PostingTexts::instalmentCheque(row.cheque, order, i),
                                            PtBr::fromCents(each), due);
                s_.docs[{'C', row.cheque}] = row.claim;
                maybeOddCheque(order, row.cheque);
            } else {
                row.sale = sale(order, PtBr::fromCents(each), due);
                post(Books::Book::ContaFiado, kDay, PostingTexts::customAccountDebit(order, i), each,
                     Books::Direction::In, kClient);
                row.receivable = receivable(PostingTexts::customPending("ANA", order, i),
                                            PtBr::fromCents(each), due);
                s_.docs[{'S', row.sale}] = row.claim;
            }
            s_.docs[{'R', row.receivable}] = row.claim;
            maybeCopy(row.claim, row.receivable, row.cheque);
            rows.push_back(row);
        }
        // What the earlier version's windows did to each instalment.
        const QDate partDay = kDay.addDays(3 + static_cast<int>(draw() % 3));
        const qint64 samePart = 1000 + (draw() % 5) * 500;
        for (Row& row : rows) {
            const int c = row.claim;
            const bool sales = row.sale > 0;
            const QDate on = kDay.addDays(1 + static_cast<int>(draw() % 20));
            int story = static_cast<int>(draw() % 14);
            // VELUTRA_OLDER_OPS: only these stories of an instalment (numbers).
            static const QStringList only = qEnvironmentVariable("VELUTRA_OLDER_OPS")
                                                .split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (!only.isEmpty()) story = only[static_cast<int>(draw() % only.size())].toInt();
            switch (story) {
                case 0:
                case 1:
                    break;  // left open
                case 2: {  // settled in full (the other side never marked)
                    const bool intoBook = !chance(draw(), 15);
                    if (!intoBook) tally()("file: instalment settled in full with no book");
                    settleFull(c, row.receivable, on, intoBook, sales);
                    break;
                }
                case 3:  // its sale marked paid, the receivable left open
                    if (sales) {
                        tally()("file: sale marked paid, its receivable open");
                        markSale(c, row.sale, order, on);
                    }
                    break;
                case 4: {  // lowered by hand and settled: a write-off
                    if (kind == 1) break;  // a cheque is its own amount
                    tally()("file: write-off (instalment typed down, settled)");
                    s_.writtenOff.insert(c);
                    const qint64 lower = each - 500;
                    setAmount(row.receivable, lower);
                    at(c).owed = at(c).least = at(c).whole = lower;
                    at(c).group = -c - 1;
                    settleFull(c, row.receivable, on, true, sales);
                    break;
                }
                case 5: {  // in part, the remainder lowered by hand and settled
                    if (kind == 1) break;  // a cheque is its own amount
                    tally()("file: write-off (remainder typed down, settled)");
                    s_.writtenOff.insert(c);
                    const qint64 paid = each * 7 / 10;
                    const qint64 rest = settlePart(c, row.receivable, order, paid, on, true);
                    setAmount(rest, each - paid - 500);
                    at(c).owed = at(c).least = each - paid - 500;
                    at(c).whole = each - 500;
                    at(c).group = -c - 1;
                    settleFull(c, rest, on.addDays(2), true, sales);
                    break;
                }
                case 6: {  // in part, the remainder deleted
                    if (kind == 1) break;  // a cheque is its own amount
                    tally()("file: remainder deleted");
                    const qint64 paid = each * 9 / 10;
                    const qint64 rest = settlePart(c, row.receivable, order, paid, on, true);
                    db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {rest});
                    at(c).owed = at(c).least = 0;
                    at(c).whole = paid;
                    at(c).group = -c - 1;
                    break;
                }
                case 7:  // in part on one day, the same amount as its twins
                    tally()("file: parts of one day and amount");
                    settlePart(c, row.receivable, order, std::min(samePart, each - 100), partDay,
                               true);
                    break;
                case 8: {  // in part with no book ticked, the remainder lowered by hand
                    if (kind == 1) break;  // a cheque is its own amount
                    tally()("file: part with no book, remainder typed down (write-off)");
                    s_.writtenOff.insert(c);
                    const qint64 paid = each / 4;
                    const qint64 rest =
                        settlePart(c, row.receivable, order, paid, partDay, false);
                    setAmount(rest, each - paid - 500);
                    at(c).owed = at(c).least = each - paid - 500;
                    at(c).whole = each - 500;
                    at(c).group = -c - 1;
                    break;
                }
                case 9:  // a sale corrected by hand, its receivable as it was
                    if (sales) {
                        tally()("file: sale corrected by hand");
                        db().exec("UPDATE Fiados SET Valor = ? WHERE Codigo = ?",
                                  {PtBr::fromCents(each + 500), row.sale});
                        at(c).owed = at(c).whole = each + 500;
                        at(c).group = -c - 1;
                    }
                    break;
                case 10: {  // a remainder of a remainder, the second part with no book
                    tally()("file: remainder of a remainder, part with no book");
                    const qint64 r1 = settlePart(c, row.receivable, order, each * 3 / 10, on, true);
                    settlePart(c, r1, order, each * 3 / 10, on.addDays(3), false);
                    break;
                }
                case 11:  // in part into a book
                    tally()("file: part into a book");
                    settlePart(c, row.receivable, order, each / 2, on, true);
                    break;
                case 12: {  // in part, then its remainder in part on one day for the same
                            // amount as its twins', into the cash book
                    tally()("file: remainder in part again on one day");
                    const qint64 r1 = settlePart(c, row.receivable, order, each / 2, on, true);
                    settlePart(c, r1, order, std::min(samePart, each / 2 - 100),
                               partDay.addDays(25), true, Books::Book::Caixa);
                    break;
                }
                case 13: {  // in part into a book, the remainder's day retyped in "Alterar"
                            // (earlier, later or the day of another settlement), and at times
                            // settled in part again
                    tally()("file: remainder's day retyped");
                    const qint64 r1 = settlePart(c, row.receivable, order, each * 2 / 5, on, true);
                    static const int shifts[] = {-1, 1, 12, -20};
                    db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?",
                              {PtBr::toDbDate(chance(draw(), 30) ? partDay
                                                                : on.addDays(shifts[draw() % 4])),
                               r1});
                    if (!plain() && chance(draw(), 25)) {  // ... and written twice
                        tally()("copy: retyped remainder written twice");
                        const qint64 twin = add(
                            "ContasReceber",
                            {{"Data", db().scalar("SELECT Data FROM ContasReceber WHERE Codigo = ?", {r1})},
                             {"Descricao", textOf(r1)},
                             {"Valor", db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {r1})},
                             {"Vencimento", db().scalar("SELECT Vencimento FROM ContasReceber WHERE Codigo = ?", {r1})},
                             {"Pago", 0},
                             {"CodOs", order}});
                        s_.docs[{'R', twin}] = c;
                        s_.copies.insert(twin);
                    }
                    if (chance(draw(), 50))
                        settlePart(c, r1, order, std::min(samePart, each / 2 - 100),
                                   partDay.addDays(25), true);
                    break;
                }
            }
        }
    }

    // A post-dated cheque and its receivable, sometimes written twice;
    // cleared or its receivable settled by the earlier version.
    void chequeStory(qint64 order) {
        const qint64 cents = 3000 + (draw() % 50) * 100;
        add("OrdemServico", {{"Codigo", order},
                             {"CodCliente", kClient},
                             {"Valor", PtBr::fromCents(cents)},
                             {"EmAberto", 0},
                             {"Pago", 0}});
        const int c = claim(order, cents, static_cast<int>(order * 10));
        const qint64 ch = cheque(order, PtBr::fromCents(cents), kDay.addDays(30));
        s_.docs[{'C', ch}] = c;
        maybeOddCheque(order, ch);
        const qint64 r = receivable(PostingTexts::postDatedCheque(ch, order), PtBr::fromCents(cents),
                                    kDay.addDays(30));
        s_.docs[{'R', r}] = c;
        s_.chequeOfReceivable[r] = ch;
        if (chance(draw(), 50)) {
            tally()("copy: post-dated cheque's receivable written twice");
            const qint64 copy = receivable(PostingTexts::postDatedCheque(ch, order),
                                           PtBr::fromCents(cents), kDay.addDays(30));
            s_.docs[{'R', copy}] = c;
            s_.chequeOfReceivable[copy] = ch;
        }
        const int fate = static_cast<int>(draw() % 3);
        tally()(fate == 0   ? "file: post-dated cheque cleared, receivable open"
                : fate == 1 ? "file: post-dated cheque's receivable settled"
                              : "file: post-dated cheque open");
        switch (fate) {
            case 0: {  // cleared, the receivable left open
                db().exec("UPDATE Cheques SET Pago = -1 WHERE Codigo = ?", {ch});  // cleared
                post(Books::Book::Caixa, kDay.addDays(30),
                     PostingTexts::clearedCheque(ch, namedOrder(ch)), cents);
                at(c).inBooks = cents;
                at(c).owed = at(c).least = 0;
                break;
            }
            case 1:
                settleFull(c, r, kDay.addDays(31), true, false);
                break;
            default:
                break;
        }
    }

    // Closed on the client's account, sometimes twice for the same amount (a
    // second debt as its documents say); a sale marked paid with its entry.
    void accountStory(qint64 order) {
        const qint64 cents = 3000 + (draw() % 50) * 100;
        const int twice = chance(draw(), 50) ? 2 : 1;
        if (twice == 2) tally()("copy: order closed twice on the account");
        add("OrdemServico", {{"Codigo", order},
                             {"CodCliente", kClient},
                             {"Valor", PtBr::fromCents(cents)},
                             {"EmAberto", 0},
                             {"Pago", 0}});
        for (int i = 0; i < twice; ++i) {
            const int c = claim(order, cents, static_cast<int>(order * 10));
            const qint64 s = sale(order, PtBr::fromCents(cents), kDay.addDays(20 + i));
            post(Books::Book::ContaFiado, kDay, PostingTexts::accountDebit(order), cents,
                 Books::Direction::In, kClient);
            s_.docs[{'S', s}] = c;
            if (chance(draw(), 50)) markSale(c, s, order, kDay.addDays(10 + i));
        }
    }

    // A cash closing (with its discount) and, sometimes, a second one after a
    // reopening: nothing is left open.
    void cashStory(qint64 order) {
        add("OrdemServico", {{"Codigo", order}, {"CodCliente", kClient}, {"EmAberto", 0}, {"Pago", 1}});
        post(Books::Book::Caixa, kDay, PostingTexts::cashSale(order), 9000);
        post(Books::Book::Caixa, kDay, PostingTexts::discount(order), 500, Books::Direction::Out);
        if (chance(draw(), 50)) post(Books::Book::Caixa, kDay.addDays(2),
                                     PostingTexts::cashSale(order), 2500);
    }

    // ---- remainders alike in every stored field ----

    // A booklet of `count` instalments of `each`, its order written; the
    // receivables and the claims, in instalment order.
    std::vector<std::pair<int, qint64>> booklet(qint64 order, int count, qint64 each) {
        add("OrdemServico", {{"Codigo", order},
                             {"CodCliente", kClient},
                             {"Valor", PtBr::fromCents(each * count)},
                             {"EmAberto", 0},
                             {"Pago", 0}});
        std::vector<std::pair<int, qint64>> out;
        for (int i = 1; i <= count; ++i) {
            // Each its own group: two of them settled alike are told apart by
            // their remainders only.
            const int c = claim(order, each, -static_cast<int>(s_.claims.size()) - 1);
            const qint64 r = receivable(PostingTexts::bookletInstalment(order, i),
                                        PtBr::fromCents(each), kDay.addMonths(i));
            s_.docs[{'R', r}] = c;
            out.emplace_back(c, r);
        }
        return out;
    }
    // The remainder `r` written a second time, as a second click on the
    // earlier version's save did: every field alike. The copy owes nothing.
    qint64 writtenTwice(int c, qint64 r) {
        Database::Values v;
        for (const char* field : {"Data", "Descricao", "Valor", "Vencimento", "CodOs"})
            v.push_back({QString::fromLatin1(field),
                         db().scalar(QStringLiteral("SELECT %1 FROM ContasReceber WHERE Codigo = ?")
                                         .arg(QLatin1String(field)),
                                     {r})});
        v.push_back({QStringLiteral("Pago"), 0});
        const qint64 copy = add("ContasReceber", v);
        tally()("copy: remainder written twice, every field alike");
        s_.docs[{'R', copy}] = c;
        s_.copies.insert(copy);
        return copy;
    }
    qint64 eachOfTwins() { return chance(draw(), 50) ? 10000 : 3000 + (draw() % 60) * 100; }
    qint64 partOf(qint64 each) { return 500 + (draw() % static_cast<quint32>(each / 500 - 1)) * 500; }

    // A remainder written twice on a day that also holds a settlement in
    // full with no book ticked (so the day's settlements leave room for two
    // remainders); a third instalment at times open.
    void twinBesideOffBooksStory(qint64 order) {
        const qint64 each = eachOfTwins();
        const auto rows = booklet(order, 2 + static_cast<int>(draw() % 2), each);
        const QDate on = kDay.addDays(2 + static_cast<int>(draw() % 10));
        const qint64 rest = settlePart(rows[0].first, rows[0].second, order, partOf(each), on, true);
        writtenTwice(rows[0].first, rest);
        settleFull(rows[1].first, rows[1].second, on, false, false);
    }
    // A remainder written twice in an order where another settlement in
    // part had its remainder deleted (forgiven) on a later day; the second
    // instalment at times settled in full into a book on the copy's day.
    void twinBesideForgivenStory(qint64 order) {
        const qint64 each = eachOfTwins();
        const auto rows = booklet(order, 3, each);
        const QDate on = kDay.addDays(2 + static_cast<int>(draw() % 10));
        const qint64 first = partOf(each);
        const qint64 rest = settlePart(rows[0].first, rows[0].second, order, first, on, true);
        writtenTwice(rows[0].first, rest);
        if (chance(draw(), 50)) settleFull(rows[1].first, rows[1].second, on, true, false);
        const int c = rows[2].first;
        const qint64 paid = partOf(each);
        // Of the part of the first, the rows are those of two real remainders
        // whose days came to be one (the forgiven one's retyped onto the
        // other's): nothing stored tells the copy, so either reading holds.
        if (paid == first) {
            tally()("copy: beside a forgiven part equal to its first's (either reading)");
            s_.eitherReading[order] += each - first;
        }
        const qint64 forgiven =
            settlePart(c, rows[2].second, order, paid, on.addDays(3 + static_cast<int>(draw() % 5)),
                       !chance(draw(), 20));
        db().exec("DELETE FROM ContasReceber WHERE Codigo = ?", {forgiven});
        at(c).owed = at(c).least = 0;
        at(c).whole = paid;
    }
    // Two real remainders of one amount and due date, from two settlements
    // in part on two days; one's day retyped in "Alterar" onto the other's.
    void realTwinsRetypedStory(qint64 order) {
        const qint64 each = eachOfTwins();
        const auto rows = booklet(order, 2 + static_cast<int>(draw() % 2), each);
        const qint64 paid = partOf(each);
        const QDate first = kDay.addDays(2 + static_cast<int>(draw() % 10));
        const QDate second = first.addDays(1 + static_cast<int>(draw() % 8));
        const QDate due = second.addDays(30);
        const qint64 r1 = settlePart(rows[0].first, rows[0].second, order, paid, first, true,
                                     std::nullopt, due);
        const qint64 r2 = settlePart(rows[1].first, rows[1].second, order, paid, second,
                                     !chance(draw(), 20), std::nullopt, due);
        // The later one's day onto the earlier's, or the other way.
        if (chance(draw(), 50))
            db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?", {PtBr::toDbDate(first), r2});
        else
            db().exec("UPDATE ContasReceber SET Data = ? WHERE Codigo = ?", {PtBr::toDbDate(second), r1});
    }

    // Documents whose amount is no money: a receivable, a cheque or a sale
    // stored as text, negative or absurd.
    void badAmountStory(qint64 order) {
        static const QVariant amounts[] = {QVariant(QStringLiteral("1.234,56")),
                                           QVariant(QStringLiteral("abc")), QVariant(QString()),
                                           QVariant(-50.0), QVariant(1e300), QVariant(-60.0)};
        const QVariant v = amounts[draw() % 6];
        tally()("file: amount that is no money");
        add("OrdemServico", {{"Codigo", order}, {"CodCliente", kClient}, {"EmAberto", 0}, {"Pago", 0}});
        const int c = claim(order, 0, -1 - static_cast<int>(s_.claims.size()));
        at(c).noMoney = true;
        if (v.typeId() == QMetaType::QString && v.toString() == QStringLiteral("1.234,56"))
            at(c).readsAs = 123456;
        switch (draw() % 3) {
            case 0:
                s_.docs[{'R', receivable(PostingTexts::bookletInstalment(order, 1), v,
                                         kDay.addDays(30))}] = c;
                break;
            case 1: {
                const qint64 ch = cheque(order, v, kDay.addDays(30));
                s_.docs[{'C', ch}] = c;
                break;
            }
            default: {
                const qint64 s = sale(order, v, kDay.addDays(30));
                s_.docs[{'S', s}] = c;
                break;
            }
        }
    }

  private:
    Story& s_;
    std::mt19937_64& rng_;
};

// ---- the actions after the upgrade -------------------------------------------------------------

enum Kind : int { SettleFull, SettlePart, MarkSale, UnmarkSale, ClearCheque, UnclearCheque,
                  ReopenReceivable, StaleSettle, RaiseReceivable, RecloseOrder, KindCount };
const char* kindName(int k) {
    static const char* names[] = {"SettleFull",      "SettlePart",    "MarkSale",
                                  "UnmarkSale",      "ClearCheque",   "UnclearCheque",
                                  "ReopenReceivable", "StaleSettle",  "RaiseReceivable",
                                  "RecloseOrder"};
    return names[k];
}

struct Action {
    int kind = 0;
    quint32 r[5] = {};
};
std::string describe(const Action& a) {
    std::string s = std::string(kindName(a.kind)) + "(";
    for (int i = 0; i < 5; ++i) s += (i ? ", " : "") + std::to_string(a.r[i]);
    return s + ")";
}

qint64 pick(const QString& sql, quint32 r) {
    const auto rows = db().rows(sql);
    if (rows.empty()) return 0;
    return rows[r % rows.size()].value(0).toLongLong();
}

// The money of each order in the books' rows after `after` (Codigo per book),
// the order read from the row's text by the walk's own pattern (a cheque's
// row that names no order by the cheque's code), kept under the order it is
// judged with.
std::map<qint64, qint64> moneyByOrder(const Story& s, const std::array<qint64, 3>& after,
                                      QStringList* strays) {
    std::map<qint64, qint64> out;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (int b = 0; b < 3; ++b)
        db().forEachRow(QStringLiteral("SELECT Codigo, Descricao, Entrada, Saida FROM %1 WHERE "
                                       "Codigo > ?")
                            .arg(QString::fromLatin1(kBooks[b])),
                        {after[static_cast<size_t>(b)]}, [&](const Database::RowReader& r) {
                            const qint64 net = (r.isNull(2) ? 0 : PtBr::toCents(r.toDouble(2))) -
                                               (r.isNull(3) ? 0 : PtBr::toCents(r.toDouble(3)));
                            qint64 order = 0;
                            auto it = number.globalMatch(r.text(1));
                            while (it.hasNext()) {
                                const qint64 n = it.next().captured(0).toLongLong();
                                if (s.unitOf(n)) order = s.unitOf(n);
                            }
                            static const QRegularExpression cheque(QStringLiteral("CÓD\\s*(\\d+)"));
                            if (const auto m = cheque.match(r.text(1)); !order && m.hasMatch()) {
                                const auto c = s.chequeOrder.find(m.captured(1).toLongLong());
                                if (c != s.chequeOrder.end()) order = s.unitOf(c->second);
                            }
                            if (order)
                                out[order] += net;
                            else if (strays && net)
                                *strays << QStringLiteral("%1 row %2 \"%3\" names no order")
                                               .arg(QString::fromLatin1(kBooks[b]))
                                               .arg(r.toInt64(0))
                                               .arg(r.text(1));
                        });
    return out;
}

std::array<qint64, 3> lastRows() {
    std::array<qint64, 3> out{};
    for (int b = 0; b < 3; ++b)
        out[static_cast<size_t>(b)] =
            sqlNumber(QStringLiteral("SELECT IFNULL(MAX(Codigo), 0) FROM %1")
                          .arg(QString::fromLatin1(kBooks[b])));
    return out;
}

// What the walk knows of each order (or orders judged as one) as it goes.
struct OrderState {
    qint64 owed = 0, least = 0;  // at the upgrade
    bool yes = false;            // a question answered Yes
    // What the operator chose to leave out of the books since the upgrade:
    // settled with no book ticked, or marked paid with the posting offer
    // answered No. The order may fall short by that, never by more.
    qint64 leftOut = 0;
    // A copy whose rows read as a remainder of its own as well: the order
    // may bring it in as one without a Yes.
    qint64 eitherReading = 0;
    bool declined = false;  // a question or an offer answered No, or no book ticked
    bool noMoney = false;
    // What reclosings in this program charged (in cash or on new
    // receivables): money of the order, but none its earlier documents may
    // bring in.
    qint64 recharged = 0;
};

class Walk {
  public:
    Walk(OlderBoxes& boxes, const Story& story, const std::array<qint64, 3>& upgraded)
        : boxes_(boxes), story_(story), upgraded_(upgraded) {
        for (const Claim& c : story.claims) {
            OrderState& o = orders_[story.unitOf(c.order)];
            if (c.noMoney) {
                o.noMoney = true;
                continue;
            }
            o.owed += std::max<qint64>(0, c.owed);
            o.least += std::max<qint64>(0, c.least);
        }
        for (const auto& [order, cents] : story.eitherReading)
            orders_[story.unitOf(order)].eitherReading += cents;
        docs_ = story.docs;
        parentOf_ = story.parentOf;
    }

    QStringList problems;
    QStringList* log = nullptr;  // each action, its row and the boxes it showed

    void run(const Action& a) {
        problems.clear();
        boxes_.clear();
        boxes_.again = chance(a.r[3], 15) ? MsgResult::Yes : MsgResult::No;
        boxes_.posting = chance(a.r[3] / 100, 15) ? MsgResult::No : MsgResult::Yes;
        boxes_.reversal = chance(a.r[4], 60) ? MsgResult::Yes : MsgResult::No;
        // Mostly its default button, sometimes the other.
        boxes_.twinOther = chance(a.r[4] / 1000, 20);
        const auto before = moneyByOrder(story_, upgraded_, nullptr);
        lastReceivable_ = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        acted_ = -1;
        actedReceivable_ = 0;
        traced_.clear();
        tally()(std::string("action drawn: ") + kindName(a.kind));
        switch (a.kind) {
            case SettleFull:
            case SettlePart:
                settle(a, a.kind == SettlePart);
                break;
            case MarkSale:
            case UnmarkSale:
                toggleSale(a, a.kind == MarkSale);
                break;
            case ClearCheque:
            case UnclearCheque:
                toggleCheque(a, a.kind == ClearCheque);
                break;
            case ReopenReceivable:
                reopen(a);
                break;
            case StaleSettle:
                staleSettle(a);
                break;
            case RaiseReceivable:
                raise(a);
                break;
            case RecloseOrder:
                reclose(a);
                break;
        }
        Forms::discardAll();
        // New remainders belong to the claim of the receivable they came from.
        // A remainder stands in the chain of the receivable settled in part.
        if (acted_ >= 0)
            for (const QVariantList& r :
                 db().rows("SELECT Codigo FROM ContasReceber WHERE Codigo > ?", {lastReceivable_})) {
                docs_[{'R', r[0].toLongLong()}] = acted_;
                if (actedReceivable_ > 0) {
                    chainOf_[r[0].toLongLong()] = chainRoot(actedReceivable_);
                    parentOf_[r[0].toLongLong()] = actedReceivable_;
                }
            }
        const QString line = QStringLiteral("%1 on %2: %3")
                                 .arg(QString::fromLatin1(kindName(a.kind)), traced_,
                                      boxes_.seen.join(QStringLiteral(" / ")));
        if (log) *log << line;
        if (qEnvironmentVariableIsSet("VELUTRA_OLDER_TRACE")) qInfo("%s", qPrintable(line));
        QStringList strays;
        const auto after = moneyByOrder(story_, upgraded_, &strays);
        problems << strays;
        check(after);
        (void)before;
    }

  private:
    OlderBoxes& boxes_;
    const Story& story_;
    std::array<qint64, 3> upgraded_;
    std::map<qint64, OrderState> orders_;
    std::map<std::pair<char, qint64>, int> docs_;
    qint64 lastReceivable_ = 0;
    int acted_ = -1;
    qint64 actedReceivable_ = 0;  // the receivable the action settled
    std::map<qint64, qint64> chainOf_;  // a remainder made after the upgrade: its chain's first
    std::map<qint64, qint64> parentOf_;  // a remainder: the receivable it came from
    QString traced_;  // the row the action picked

    qint64 chainRoot(qint64 receivable) const {
        const auto it = chainOf_.find(receivable);
        return it == chainOf_.end() ? receivable : it->second;
    }

    const Claim& claimOf(int c) const { return story_.claims[static_cast<size_t>(c)]; }
    // The order claim `c` is judged with.
    qint64 unitOf(int c) const { return story_.unitOf(claimOf(c).order); }

    // The claims that stand for the same money as claim `c` (equal twins).
    std::vector<int> groupOf(int c) const {
        std::vector<int> out;
        for (size_t i = 0; i < story_.claims.size(); ++i)
            if (story_.claims[i].group == claimOf(c).group) out.push_back(static_cast<int>(i));
        return out;
    }
    // What a side of the group's documents has been credited with (paid
    // receivables, paid sales, cleared cheques), read from the file. The
    // receivables of one cheque written twice are copies of one document:
    // what their chains (a copy and the remainders of its settlements in
    // part) were credited counts once, the largest; for the copy being
    // settled, its own chain's, as what the other copy was credited is the
    // same document's money, so that money in a book is this document's.
    qint64 sideCredited(const std::vector<int>& group, char side) const {
        qint64 sum = 0;
        std::map<qint64, std::map<qint64, qint64>> copies;  // cheque -> chain -> credited
        for (const auto& [doc, c] : docs_) {
            if (doc.first != side || std::find(group.begin(), group.end(), c) == group.end())
                continue;
            const char* table = side == 'R' ? "ContasReceber" : side == 'S' ? "Fiados" : "Cheques";
            const auto row = db().rows(QStringLiteral("SELECT Valor, IFNULL(Pago, 0) FROM %1 "
                                                      "WHERE Codigo = ?")
                                           .arg(QString::fromLatin1(table)),
                                       {doc.second});
            if (row.empty() || row[0][1].toLongLong() == 0) continue;
            const qint64 cents = moneyOf(row[0][0]).value_or(0);
            const qint64 root = side == 'R' ? chainRoot(doc.second) : 0;
            const auto cheque = story_.chequeOfReceivable.find(root);
            if (side == 'R' && cheque != story_.chequeOfReceivable.end())
                copies[cheque->second][root] += cents;
            else
                sum += cents;
        }
        const qint64 acting = actedReceivable_ > 0 ? chainRoot(actedReceivable_) : 0;
        const auto actingCheque = story_.chequeOfReceivable.find(acting);
        for (const auto& [cheque, chains] : copies) {
            qint64 largest = 0;
            for (const auto& [root, cents] : chains) largest = std::max(largest, cents);
            if (actingCheque != story_.chequeOfReceivable.end() && actingCheque->second == cheque)
                largest = chains.count(acting) ? chains.at(acting) : 0;
            sum += largest;
        }
        return sum;
    }
    std::map<int, qint64> postedOnGroup_;

    // A question or a notice that says the money is in already, while the
    // side `side` of claim `c` is settled: the money must be in.
    // The group's money before the action: in the books, taken with no book,
    // and what the side acted on had been credited with.
    // And the order's: its money brought in since the upgrade, what was left
    // out of the books since, and the amount being settled.
    struct Before {
        qint64 in = 0, noBook = 0, credited = 0, whole = 0, least = 0;
        qint64 orderIn = 0, orderLeftOut = 0, amount = 0;
        // The net money in the books of the rows that carry the acted
        // receivable's CodPagamento (what this program posted for it since the
        // upgrade, reversals netted): a question that says that money is in
        // tells the truth.
        qint64 ownIn = 0;
    };
    Before before(int c, char side, qint64 amount) {
        Before b;
        b.orderIn = orderMoney(claimOf(c).order);
        b.orderLeftOut = orders_[unitOf(c)].leftOut;
        b.amount = amount;
        const auto group = groupOf(c);
        for (int g : group) {
            b.in += claimOf(g).inBooks;
            b.noBook += claimOf(g).takenWithNoBook;
            b.whole += claimOf(g).whole;
            b.least += std::max<qint64>(0, claimOf(g).least);
        }
        b.in += postedOnGroup_[claimOf(c).group];
        b.noBook += noBookOnGroup_[claimOf(c).group] + declinedOnGroup_[claimOf(c).group];
        b.least -= postedOnGroup_[claimOf(c).group];
        b.credited = sideCredited(group, side);
        if (side == 'R' && actedReceivable_ > 0) {
            for (const char* book : kBooks)
                b.ownIn += sqlNumber(
                    QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100) - "
                                   "ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 WHERE CodPagamento "
                                   "= (SELECT CodPagamento FROM ContasReceber WHERE Codigo = ?)")
                        .arg(QLatin1String(book)),
                    {actedReceivable_});
        }
        return b;
    }
    // What the group's settlements since the upgrade took with no book ticked.
    std::map<int, qint64> noBookOnGroup_;
    // What a sale marked, or a cheque cleared, with its posting declined took
    // as paid with no book.
    std::map<int, qint64> declinedOnGroup_;
    void postingDeclined(int c, const char* table, qint64 code, bool paidNow) {
        if (!paidNow || !boxes_.offeredPosting || boxes_.posting != MsgResult::No) return;
        const auto row = db().rows(
            QStringLiteral("SELECT Valor FROM %1 WHERE Codigo = ?").arg(QLatin1String(table)),
            {code});
        if (row.empty()) return;
        // A sale's or a cheque's instalment whose receivable was typed over
        // above it is owed as typed (the question names that figure):
        // declining its posting leaves that out.
        const qint64 cents = moneyOf(row[0][0]).value_or(0) + raisedOnClaim_[c];
        declinedOnGroup_[claimOf(c).group] += cents;
        orders_[unitOf(c)].leftOut += cents;
    }

    bool unitSpansOrders(qint64 order) const {
        const qint64 unit = story_.unitOf(order);
        for (const qint64 other : story_.orders)
            if (other != order && story_.unitOf(other) == unit) return true;
        return false;
    }

    void judgeQuestion(int c, const Before& b, char side, const QString& what) {
        if (!boxes_.askedAgain && !boxes_.toldPosted && !boxes_.askedOrder) return;
        const Claim& claim = claimOf(c);
        OrderState& o = orders_[unitOf(c)];
        const bool asked = boxes_.askedAgain || boxes_.askedOrder;
        if (asked && boxes_.again == MsgResult::Yes) o.yes = true;
        if (asked && boxes_.again == MsgResult::No) o.declined = true;
        if (claim.noMoney) return;
        // The order question names money of the order, not of this document:
        // it is true when the order has money in a book. Answered No, that
        // money is tied to the document: from then on it is its money in the
        // books (and what is told after the No is that money).
        if (boxes_.askedOrder && boxes_.again == MsgResult::No)
            postedOnGroup_[claim.group] += boxes_.orderMoneyAsked;
        if (boxes_.askedOrder && !boxes_.askedAgain) {
            qint64 earlier = 0;
            for (const Claim& other : story_.claims)
                if (other.order == claim.order) earlier += other.inBooks;
            if (earlier + orderMoney(claim.order) <= 0)
                problems << QStringLiteral("%1 of order %2 asked about the order's money in a "
                                           "book though it has none there")
                                .arg(what)
                                .arg(claim.order);
            return;
        }
        if (boxes_.askedAgain && b.amount > 0 && b.ownIn >= b.amount) return;
        // A receivable reopened without its reversal keeps its own money in a
        // book: the question naming that entry ("Este pagamento já foi
        // lançado no … em …. Lançar novamente?") is true even when the entry
        // holds less than is now settled (No posts only what is not there).
        static const QRegularExpression ownEntry(QStringLiteral("^Este pagamento já foi lançado"));
        if (boxes_.askedAgain && b.ownIn > 0 &&
            std::any_of(boxes_.seen.begin(), boxes_.seen.end(),
                        [](const QString& t) { return ownEntry.match(t).hasMatch(); }))
            return;
        // The question of what the O.S. still owed names that one order's
        // figure; orders joined by a cheque whose row names another order
        // are judged as one for money, so its truth cannot be judged here.
        if (boxes_.askedAgain && unitSpansOrders(claim.order) &&
            boxes_.seen.join(QLatin1Char('|')).contains(QStringLiteral("ainda devia")))
            return;
        const qint64 in = b.in, whole = b.whole, credited = b.credited;
        if (b.in + b.noBook > credited || in >= whole) return;
        // The order's money: what came in since the upgrade (or was left out
        // of the books) and this document's amount go beyond what the order
        // owed at the upgrade.
        if (b.orderIn + b.orderLeftOut + b.amount > o.least - o.recharged) return;
        problems << QStringLiteral("%1 of order %2 %3 though none of its money is in a book: "
                                   "%4 in the books before, %5 credited to its %6 of %7")
                        .arg(what)
                        .arg(claim.order)
                        .arg(boxes_.askedAgain ? QStringLiteral("asked \"… Lançar novamente?\"")
                                               : QStringLiteral("said it was posted already"))
                        .arg(in)
                        .arg(credited)
                        .arg(side == 'R' ? "receivables" : side == 'S' ? "sales" : "cheques")
                        .arg(whole);
    }

    // What a receivable stood at before its settlements in part (by the
    // earlier version or since): what it kept and what each remainder they
    // wrote stood at when written (a raise typed over on a remainder since
    // came after the settlement that wrote it).
    qint64 stood(qint64 row) const {
        qint64 own = sqlNumber("SELECT IFNULL(ROUND(Valor * 100), 0) FROM ContasReceber WHERE "
                               "Codigo = ?",
                               {row});
        for (const auto& [rest, parent] : parentOf_)
            if (parent == row) {
                const auto raised = raisedRow_.find(rest);
                own += stood(rest) - (raised == raisedRow_.end() ? 0 : raised->second);
            }
        return own;
    }
    // What each receivable was typed over by (RaiseReceivable).
    std::map<qint64, qint64> raisedRow_;

    // The question of a remainder alike to one received: the row it names is
    // a remainder of the order, received, alike in every stored field to the
    // one settled (each as it stood before its settlements; `fields` and
    // `stoodAt` the settled one's, read before the action). It is answered
    // with its default button mostly, at times the other: a Yes is the
    // operator's (another remainder: money beyond what the order owed is
    // then the operator's choice); a No writes nothing and leaves the row
    // open. A Yes at its default on a row the story wrote as a copy is the
    // program's reading, not the operator's: money it brings beyond what the
    // order owed is then judged as at any default.
    void judgeTwin(int c, qint64 code, const QVariantList& fields, qint64 stoodAt, bool paidNow,
                   qint64 in, const QString& what) {
        if (!boxes_.askedTwin && boxes_.twinNamed == 0) return;
        const auto named = db().rows("SELECT Descricao, Data, Vencimento, ROUND(Valor * 100), "
                                     "IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?",
                                     {boxes_.twinNamed});
        bool alike = !named.empty() && named[0][4].toLongLong() != 0;
        for (int i = 0; alike && i < 3; ++i) alike = named[0][i] == fields[i];
        if (alike)
            alike = named[0][3].toLongLong() == fields[3].toLongLong() ||
                    stood(boxes_.twinNamed) == stoodAt;
        if (!alike)
            problems << QStringLiteral("%1 of order %2 named remainder %3 as one alike already "
                                       "received, and it is not")
                            .arg(what)
                            .arg(claimOf(c).order)
                            .arg(boxes_.twinNamed);
        if (!boxes_.askedTwin) return;
        if (boxes_.twinAnswer == MsgResult::Yes) {
            if (!boxes_.twinAtDefault || !story_.copies.count(chainRoot(code)))
                orders_[unitOf(c)].yes = true;
        } else if (paidNow || in != 0) {
            problems << QStringLiteral("%1 of order %2: \"Receber também este?\" answered No (%3), "
                                       "yet the row is %4 and %5 came into the books")
                            .arg(what)
                            .arg(claimOf(c).order)
                            .arg(boxes_.twinAtDefault ? "its default" : "not its default")
                            .arg(paidNow ? "paid" : "open")
                            .arg(in);
        }
    }

    // A document that is no money, acted on: refused with a message, or
    // settled for what it reads; never marked paid on nothing.
    void judgeNoMoney(int c, bool paidNow, qint64 posted, const QString& what) {
        const Claim& claim = claimOf(c);
        if (!claim.noMoney) return;
        if (!paidNow) {
            if (boxes_.seen.isEmpty())
                problems << what + QStringLiteral(" (amount no money) was refused without a word");
            return;
        }
        if (claim.readsAs && posted == *claim.readsAs) return;
        if (claim.readsAs && !orders_[unitOf(c)].declined) {
            problems << QStringLiteral("%1 (stored '1.234,56') was settled with %2 in the books")
                            .arg(what)
                            .arg(posted);
            return;
        }
        if (!claim.readsAs)
            problems << QStringLiteral("%1, whose amount is no money, was marked paid (%2 in the "
                                       "books, %3)")
                            .arg(what)
                            .arg(posted)
                            .arg(boxes_.seen.isEmpty() ? QStringLiteral("nothing said")
                                                       : boxes_.seen.join(" / "));
    }

    // Every order, after every action whatever was answered: what came in
    // since the upgrade against what it owed. Beyond it only after a Yes;
    // short of it by no more than its open documents still stand for (each
    // counted whole, whichever side of an instalment it is) and what the
    // operator left out of the books. Once every document is settled that is
    // the money it owed, less what was left out: a No never loses money.
    void check(const std::map<qint64, qint64>& money) {
        for (auto& [order, o] : orders_) {
            const qint64 in = money.count(order) ? money.at(order) : 0;
            if (!o.yes && in > o.owed + o.eitherReading)
                problems << QStringLiteral("order %1 brought %2 into the books since the upgrade; "
                                           "its documents left %3 open")
                                .arg(order)
                                .arg(in)
                                .arg(o.owed);
            if (o.noMoney) continue;
            const qint64 open = stillOpen(order);
            if (in + o.leftOut + open >= o.least) continue;
            problems << QStringLiteral("order %1 lost %2: %3 brought into the books since the "
                                       "upgrade, %4 left out of them by the operator, %5 still "
                                       "open on its documents (%6); it owed %7")
                            .arg(order)
                            .arg(o.least - in - o.leftOut - open)
                            .arg(in)
                            .arg(o.leftOut)
                            .arg(open)
                            .arg(open ? QStringLiteral("not all settled")
                                      : QStringLiteral("every one settled"))
                            .arg(o.least);
        }
    }
    // What the open documents of the order (judged as one) stand for, each
    // at its amount as it stands.
    qint64 stillOpen(qint64 unit) const {
        qint64 sum = 0;
        for (const auto& [doc, c] : docs_) {
            if (unitOf(c) != unit) continue;
            // A remainder written twice stands for no money of its own (nor
            // what is left of it after a settlement in part), but for what
            // was taken back out of what it brought in (below).
            if (doc.first == 'R' && story_.copies.count(chainRoot(doc.second))) continue;
            const char* table =
                doc.first == 'R' ? "ContasReceber" : doc.first == 'S' ? "Fiados" : "Cheques";
            const auto row = db().rows(
                QStringLiteral("SELECT IFNULL(Pago, 0), Valor FROM %1 WHERE Codigo = ?")
                    .arg(QString::fromLatin1(table)),
                {doc.second});
            if (!row.empty() && row[0][0].toLongLong() == 0)
                sum += moneyOf(row[0][1]).value_or(0);
        }
        for (const auto& [root, reversed] : copyReversed_) {
            const auto c = docs_.find({'R', root});
            if (c == docs_.end() || unitOf(c->second) != unit) continue;
            qint64 open = 0;
            for (const auto& [doc, claim] : docs_)
                if (doc.first == 'R' && chainRoot(doc.second) == root &&
                    sqlNumber("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?",
                              {doc.second}) == 0)
                    open += moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?",
                                                {doc.second}))
                                .value_or(0);
            sum += std::min(open, reversed);
        }
        return sum;
    }
    // A copy's chain: the money taken back out of what its settlements brought in.
    std::map<qint64, qint64> copyReversed_;

    int claimOfDoc(char side, qint64 code) const {
        auto it = docs_.find({side, code});
        return it == docs_.end() ? -1 : it->second;
    }
    qint64 orderMoney(qint64 order) const {
        const auto m = moneyByOrder(story_, upgraded_, nullptr);
        const qint64 unit = story_.unitOf(order);
        return m.count(unit) ? m.at(unit) : 0;
    }
    void posted(int c, qint64 cents) {
        if (cents) postedOnGroup_[claimOf(c).group] += cents;
    }

    // The settling dialog on an open receivable, filled and saved.
    void settle(const Action& a, bool partial, const std::function<void(qint64, int)>& between = {}) {
        const qint64 code = pick(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo", a.r[0]);
        const int c = claimOfDoc('R', code);
        traced_ = QStringLiteral("receivable %1").arg(code);
        if (c < 0) return;
        acted_ = c;
        actedReceivable_ = code;
        const qint64 order = claimOf(c).order;
        const auto open = moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?",
                                              {code}));
        qint64 paid = open.value_or(0);
        if (partial) {
            if (!open || *open <= 1) return;
            paid = 1 + static_cast<qint64>(a.r[2] % static_cast<quint32>(*open - 1));
        }
        const bool intoBook = !chance(a.r[1], 10);
        const int book = static_cast<int>(a.r[1] / 100 % 3);
        traced_ = QStringLiteral("receivable %1, %2 into %3")
                      .arg(code)
                      .arg(paid)
                      .arg(intoBook ? QString::fromLatin1(kBooks[book]) : QStringLiteral("no book"));
        auto* dlg = Forms::show<frmMoviContasPRBaixa>();
        dlg->target(code, Accounts::DescribeReceivable(db(), code));
        const QString day = PtBr::date(kDay.addDays(60 + static_cast<int>(a.r[2] % 20)));
        dlg->findChild<QTabWidget*>(QStringLiteral("tabPagto"))->setCurrentIndex(partial ? 1 : 0);
        if (partial) {
            dlg->findChild<QLineEdit*>(QStringLiteral("txtDataPagto"))->setText(day);
            dlg->findChild<QLineEdit*>(QStringLiteral("txtValor"))
                ->setText(PtBr::formatUnits(paid, 2));
            dlg->findChild<QLineEdit*>(QStringLiteral("txtNovaData"))
                ->setText(PtBr::date(kDay.addDays(90)));
        } else {
            dlg->findChild<QLineEdit*>(QStringLiteral("txtVencimento"))->setText(day);
        }
        dlg->findChild<QCheckBox*>(QStringLiteral("chkCaixa"))->setChecked(intoBook);
        static const char* options[] = {"optCaixa", "optBanco1", "optBanco2"};
        dlg->findChild<QRadioButton*>(QString::fromLatin1(options[book]))->setChecked(true);
        // Another window acts on the order while the dialog stays filled on
        // screen; what the save does is judged from the rows as they are
        // then.
        if (between) {
            const QString mine = traced_;
            between(code, c);
            traced_ = mine + QStringLiteral(", saved after ") + traced_;
            // What the other window's boxes said was judged with its action;
            // the save is judged by its own boxes alone (the seen texts kept
            // for the trace).
            const QStringList seen = boxes_.seen;
            boxes_.clear();
            boxes_.seen = seen;
            acted_ = c;
            actedReceivable_ = code;
            lastReceivable_ = sqlNumber("SELECT IFNULL(MAX(Codigo), 0) FROM ContasReceber");
        }
        if (sqlNumber("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {code}) != 0 ||
            sqlNumber("SELECT COUNT(*) FROM ContasReceber WHERE Codigo = ?", {code}) == 0) {
            // Paid or gone meanwhile: the save must write nothing.
            const auto was = moneyByOrder(story_, upgraded_, nullptr);
            dlg->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
            QCoreApplication::processEvents();
            if (moneyByOrder(story_, upgraded_, nullptr) != was)
                problems << QStringLiteral("settling receivable %1, paid meanwhile, brought money "
                                           "in")
                                .arg(code);
            return;
        }
        const qint64 before = orderMoney(order);
        const Before was = this->before(c, 'R', paid);
        const QVariantList fields =
            db().rows("SELECT Descricao, Data, Vencimento, ROUND(Valor * 100) FROM ContasReceber "
                      "WHERE Codigo = ?",
                      {code})
                .front();
        const qint64 stoodAt = stood(code);
        const qint64 valueThen = sqlNumber(
            "SELECT IFNULL(ROUND(Valor * 100), 0) FROM ContasReceber WHERE Codigo = ?", {code});
        dlg->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
        QCoreApplication::processEvents();
        const bool paidNow =
            sqlNumber("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {code}) != 0;
        // A dialog that showed another amount than the row holds now saves
        // nothing (it shows the row again).
        if (between && !partial && paidNow && valueThen != open.value_or(0) && !claimOf(c).noMoney)
            problems << QStringLiteral("settling receivable %1, its amount changed from %2 to %3 "
                                       "while the dialog was open, was saved")
                            .arg(code)
                            .arg(open.value_or(0))
                            .arg(valueThen);
        const qint64 in = orderMoney(order) - before;
        posted(c, in);
        const QString what = QStringLiteral("settling receivable %1%2").arg(code).arg(
            partial ? QStringLiteral(" in part") : QString());
        if (!intoBook && paidNow) {
            orders_[unitOf(c)].declined = true;
            orders_[unitOf(c)].leftOut += paid;
            noBookOnGroup_[claimOf(c).group] += paid;
        }
        if (paidNow) {
            tally()(std::string("action done: settled ") + (partial ? "in part" : "in full") +
                    (intoBook ? "" : " with no book") +
                    (between ? " after another window acted" : ""));
            if (story_.copies.count(chainRoot(code)) || boxes_.askedTwin)
                tally()("action done: settled a remainder alike to another");
        }
        judgeTwin(c, code, fields, stoodAt, paidNow, in, what);
        judgeQuestion(c, was, 'R', what);
        judgeNoMoney(c, paidNow, in, what);
        // Settled into a book with nothing asked nor told: what the client
        // paid of what the instalment still owed reaches the book.
        if (intoBook && paidNow && !claimOf(c).noMoney && !boxes_.askedAgain &&
            !boxes_.askedOrder && !boxes_.toldPosted && in < std::min(paid, std::max<qint64>(0, was.least)))
            problems << QStringLiteral("%1 of order %2 for %3 into %4 asked nothing and brought %5 "
                                       "in; its instalment still owed %6")
                            .arg(what)
                            .arg(order)
                            .arg(paid)
                            .arg(QString::fromLatin1(kBooks[book]))
                            .arg(in)
                            .arg(was.least);
    }

    // The sales window (all sales listed), the sale's row picked and "P".
    void toggleSale(const Action& a, bool mark) {
        const qint64 code =
            choose(mark ? "SELECT Codigo FROM Fiados WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"
                      : "SELECT Codigo FROM Fiados WHERE IFNULL(Pago, 0) <> 0 ORDER BY Codigo",
                 a.r[0]);
        const int c = claimOfDoc('S', code);
        traced_ = QStringLiteral("sale %1").arg(code);
        if (c < 0) return;
        acted_ = c;
        const qint64 order = claimOf(c).order;
        const qint64 before = orderMoney(order);
        const Before was = this->before(
            c, 'S', moneyOf(db().scalar("SELECT Valor FROM Fiados WHERE Codigo = ?", {code})).value_or(0));
        auto* f = Forms::show<frmMoviFiados>();
        f->findChild<QComboBox*>(QStringLiteral("cboOS"))->setCurrentIndex(2);  // Todas
        pressP(f->findChild<ListView*>(QStringLiteral("Lista")), code);
        const bool paidNow =
            sqlNumber("SELECT IFNULL(Pago, 0) FROM Fiados WHERE Codigo = ?", {code}) != 0;
        const qint64 in = orderMoney(order) - before;
        posted(c, in);
        const QString what = QStringLiteral("%1 sale %2").arg(mark ? "marking" : "un-marking").arg(code);
        if (paidNow == mark) tally()(mark ? "action done: sale marked" : "action done: sale un-marked");
        if (mark) {
            if (boxes_.offeredPosting && boxes_.posting == MsgResult::No)
                orders_[unitOf(c)].declined = true;
            postingDeclined(c, "Fiados", code, paidNow);
            judgeQuestion(c, was, 'S', what);
            judgeNoMoney(c, paidNow, in, what);
        }
    }

    // The cheques window (every due date listed), the cheque's row and "P".
    void toggleCheque(const Action& a, bool clear) {
        const qint64 code =
            choose(clear ? "SELECT Codigo FROM Cheques WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"
                       : "SELECT Codigo FROM Cheques WHERE IFNULL(Pago, 0) <> 0 ORDER BY Codigo",
                 a.r[0]);
        const int c = claimOfDoc('C', code);
        traced_ = QStringLiteral("cheque %1").arg(code);
        if (c < 0) return;
        acted_ = c;
        const qint64 order = claimOf(c).order;
        const qint64 before = orderMoney(order);
        const Before was = this->before(
            c, 'C', moneyOf(db().scalar("SELECT Valor FROM Cheques WHERE Codigo = ?", {code})).value_or(0));
        auto* f = Forms::show<frmMoviCheques>();
        const auto dates = f->findChildren<QDateEdit*>();
        if (dates.size() >= 2) {
            dates[0]->setDate(QDate(2000, 1, 1));
            dates[1]->setDate(QDate(2099, 12, 31));
        }
        f->btnPreenche_Click();
        pressP(f->findChild<ListView*>(QStringLiteral("Lista")), code);
        const bool paidNow =
            sqlNumber("SELECT IFNULL(Pago, 0) FROM Cheques WHERE Codigo = ?", {code}) != 0;
        const qint64 in = orderMoney(order) - before;
        posted(c, in);
        const QString what = QStringLiteral("%1 cheque %2").arg(clear ? "clearing" : "un-clearing").arg(code);
        if (paidNow == clear) {
            tally()(clear ? "action done: cheque cleared" : "action done: cheque un-cleared");
            if (!story_.chequeOrder.count(code) || sqlNumber("SELECT IFNULL(CodOs, 0) FROM Cheques "
                                                             "WHERE Codigo = ?", {code}) !=
                                                       story_.chequeOrder.at(code))
                tally()("action done: odd cheque cleared or un-cleared");
        }
        if (clear) {
            if (boxes_.offeredPosting && boxes_.posting == MsgResult::No)
                orders_[unitOf(c)].declined = true;
            // (A receivable of the cheque settled with no book ticked may
            // leave the cheque's money to post; its clearing still brings
            // the order no more than it owed.)
            postingDeclined(c, "Cheques", code, paidNow);
            judgeQuestion(c, was, 'C', what);
            judgeNoMoney(c, paidNow, in, what);
        }
    }

    // A paid receivable reopened: "P" on its row in Contas a Receber, the
    // reversal as drawn.
    void reopen(const Action& a) {
        const qint64 code = choose(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) <> 0 ORDER BY Codigo", a.r[0]);
        const int c = claimOfDoc('R', code);
        traced_ = QStringLiteral("receivable %1").arg(code);
        if (c < 0) return;
        const qint64 order = claimOf(c).order;
        const qint64 before = orderMoney(order);
        frmMoviContasPR* f = accountsWindow();
        pressP(f->list(Accounts::Table::Receber), code);
        f->unload();
        if (boxes_.offeredReversal)
            traced_ += boxes_.reversal == MsgResult::Yes ? QStringLiteral(", reversed")
                                                         : QStringLiteral(", not reversed");
        const qint64 in = orderMoney(order) - before;
        if (sqlNumber("SELECT IFNULL(Pago, 0) FROM ContasReceber WHERE Codigo = ?", {code}) == 0) {
            tally()(boxes_.offeredReversal && boxes_.reversal == MsgResult::Yes
                        ? "action done: receivable reopened, its money reversed"
                        : "action done: receivable reopened, its money left");
            if (story_.writtenOff.count(c)) tally()("action done: written-off receivable reopened");
            if (claimOf(c).takenWithNoBook > 0)
                tally()("action done: receivable with a part taken with no book reopened");
        }
        posted(c, in);
        // Money a copy's settlements brought in, taken back out: the debt it
        // paid is owed again, and the copy's open rows are where it stands.
        if (in < 0 && story_.copies.count(chainRoot(code))) copyReversed_[chainRoot(code)] -= in;
    }

    // Orders (judged as one) with a receivable typed over by hand since the upgrade.
    std::set<qint64> raisedUnits_;
    // Orders (judged as one) closed again in this program.
    std::set<qint64> reclosedUnits_;
    // Each claim: what its receivables were raised by by hand.
    std::map<int, qint64> raisedOnClaim_;

    // The row the next action picks, when a step between another window's
    // fill and its save names it; else one drawn.
    qint64 forced_ = 0;
    qint64 choose(const char* sql, quint32 r) {
        if (forced_) return std::exchange(forced_, 0);
        return pick(QString::fromLatin1(sql), r);
    }

    // Contas a Receber with every due date listed.
    frmMoviContasPR* accountsWindow() {
        ModoAbertura = ModoNormal;
        auto* f = Forms::show<frmMoviContasPR>();
        f->findChild<QTabWidget*>(QStringLiteral("tabContas"))->setCurrentIndex(0);
        const auto dates = f->findChildren<QDateEdit*>();
        if (dates.size() >= 2) {
            dates[0]->setDate(QDate(2000, 1, 1));
            dates[1]->setDate(QDate(2099, 12, 31));
        }
        f->btnPreenche_Click();
        return f;
    }

    // The settling dialog filled on an open receivable and left on screen
    // while another window acts on a document of the same order (a sale
    // marked or un-marked, a cheque cleared or un-cleared, a receivable
    // reopened, or the receivable itself typed over), then saved.
    void staleSettle(const Action& a) {
        settle(a, chance(a.r[4] / 7, 30), [this, &a](qint64 code, int c) {
            const qint64 unit = unitOf(c);
            std::vector<std::pair<int, qint64>> options;  // (what, row)
            for (const auto& [doc, claim] : docs_) {
                if (unitOf(claim) != unit || doc.second == code) continue;
                const char* table =
                    doc.first == 'R' ? "ContasReceber" : doc.first == 'S' ? "Fiados" : "Cheques";
                const auto row = db().rows(QStringLiteral("SELECT IFNULL(Pago, 0) FROM %1 WHERE "
                                                          "Codigo = ?")
                                               .arg(QString::fromLatin1(table)),
                                           {doc.second});
                if (row.empty()) continue;
                const bool paid = row[0][0].toLongLong() != 0;
                if (doc.first == 'S') options.push_back({paid ? UnmarkSale : MarkSale, doc.second});
                if (doc.first == 'C')
                    options.push_back({paid ? UnclearCheque : ClearCheque, doc.second});
                if (doc.first == 'R' && paid) options.push_back({ReopenReceivable, doc.second});
            }
            if (raisable(code)) options.push_back({RaiseReceivable, code});
            if (options.empty()) return;
            const auto& [what, row] = options[(a.r[4] / 13) % options.size()];
            Action inner = a;
            inner.kind = what;
            forced_ = row;
            switch (what) {
                case MarkSale:
                case UnmarkSale:
                    toggleSale(inner, what == MarkSale);
                    break;
                case ClearCheque:
                case UnclearCheque:
                    toggleCheque(inner, what == ClearCheque);
                    break;
                case ReopenReceivable:
                    reopen(inner);
                    break;
                default:
                    raise(inner);
                    break;
            }
            forced_ = 0;
        });
    }

    // A receivable whose amount a raise may be judged on: of money, not a
    // row the story wrote twice, not one of a cheque written twice.
    bool raisable(qint64 code) const {
        const int c = claimOfDoc('R', code);
        if (c < 0 || claimOf(c).noMoney) return false;
        if (story_.copies.count(chainRoot(code))) return false;
        if (story_.chequeOfReceivable.count(chainRoot(code))) return false;
        // (A raise on an order closed again, and on the receivable of an
        // instalment with a cheque or a sale, were once left out of the walk:
        // clearing the cheque, or marking the sale, of a raised receivable
        // brought the paper's amount alone
        // (EarlierTypedWithInterest.ClearingTheChequeOfARaisedReceivableBringsTheRaise,
        // EarlierTypedWithInterest.MarkingTheSaleOfARaisedReceivableBringsTheRaise), a
        // raise after a reclosing lowered the reclosing's remainders when
        // they were reopened (EarlierTypedWithInterest.ARaiseOnAnEarlierRemainderLeavesThe
        // Reclosings…), and a raise on the part an earlier settlement left on
        // a sale's receivable was read as in the books
        // (EarlierRaiseOnAPart.ARaiseOnThePartLeftOnAReceivable…). Each
        // passes now, and so did seeds 121000 to 122599 with them walked.)
        return moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code}))
                   .value_or(0) > 0;
    }
    // "Alterar" on an open receivable in Contas a Receber: its amount typed
    // over with the interest of paying late (1 to 10%), a due date ahead,
    // "Alterar" again to save. A raise is owed: the order owes that much more.
    void raise(const Action& a) {
        const qint64 code = choose(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo", a.r[0]);
        traced_ = QStringLiteral("receivable %1").arg(code);
        if (!raisable(code)) return;
        const int c = claimOfDoc('R', code);
        const qint64 was =
            moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code})).value_or(0);
        const qint64 raised = was + std::max<qint64>(1, was * (1 + a.r[2] % 10) / 100);
        traced_ += QStringLiteral(" typed over from %1 to %2").arg(was).arg(raised);
        frmMoviContasPR* f = accountsWindow();
        ListView* l = f->list(Accounts::Table::Receber);
        int at = 0;
        for (int i = 1; i <= l->count(); ++i)
            if (l->text(i) == PtBr::code(code)) at = i;
        if (at == 0) {
            problems << QStringLiteral("row %1 is not listed").arg(code);
            return;
        }
        l->setSelectedIndex(at);
        f->findChild<QPushButton*>(QStringLiteral("btnAlterar"))->click();
        if (!f->isAltering()) {
            problems << QStringLiteral("\"Alterar\" on receivable %1 did not start: %2")
                            .arg(code)
                            .arg(boxes_.seen.join(QStringLiteral(" / ")));
            return;
        }
        f->findChild<QLineEdit*>(QStringLiteral("txtValor"))->setText(PtBr::formatUnits(raised, 2));
        f->findChild<QLineEdit*>(QStringLiteral("txtVencimento"))
            ->setText(PtBr::date(QDate::currentDate().addDays(30)));
        f->findChild<QPushButton*>(QStringLiteral("btnAlterar"))->click();
        f->unload();
        const qint64 now =
            moneyOf(db().scalar("SELECT Valor FROM ContasReceber WHERE Codigo = ?", {code})).value_or(0);
        if (now != was && now != raised)
            problems << QStringLiteral("receivable %1 typed over to %2 reads %3").arg(code).arg(raised).arg(now);
        if (now == raised) {
            tally()("action done: receivable raised");
            raisedRow_[code] += raised - was;
            raisedUnits_.insert(unitOf(c));
            raisedOnClaim_[c] += raised - was;
            OrderState& o = orders_[unitOf(c)];
            o.owed += raised - was;
            o.least += raised - was;
        }
    }

    // An earlier order reopened in "Altera O.S.", an item added and closed
    // again: in cash, or on a booklet of two or three instalments with the
    // interest [Config] Juros charges. The order then owes the item too (and
    // the booklet's interest: what its new receivables ask, at least the
    // item).
    void reclose(const Action& a) {
        std::vector<qint64> eligible;
        for (const qint64 order : story_.orders) {
            if (!reclosable(order)) continue;
            // (A reclosing after a raise typed over on the order's documents
            // took the raise from what it charged
            // (EarlierTypedWithInterest.ARaiseTypedOverIsNotTakenFrom…), one beside an
            // instalment written twice counted it as two documents, lowering
            // them and the order's figure though it charged more
            // (EarlierTypedWithInterest.AnInstalmentWrittenTwiceIsNotLowered…), and with
            // both a raise beside the copy was taken from the charge
            // (seeds 96250, 96584, 96831: EarlierRaiseAtReclosing.ARaiseBeside
            // AnInstalmentWritten…, EarlierRaisesBesideCopies.ARaiseOnAnInstalmentWritten
            // Twice…). Each passes now: such orders are closed again too.)
            if (sqlNumber("SELECT IFNULL(EmAberto, 0) FROM OrdemServico WHERE Codigo = ?", {order}))
                continue;
            eligible.push_back(order);
        }
        if (eligible.empty()) return;
        const qint64 order = eligible[a.r[0] % eligible.size()];
        int claim = -1;
        for (size_t i = 0; i < story_.claims.size() && claim < 0; ++i)
            if (story_.claims[i].order == order) claim = static_cast<int>(i);
        const qint64 item = 1000 + static_cast<qint64>(a.r[2] % 40) * 100;
        const bool booklet = chance(a.r[1], 50);
        const int more = 1 + static_cast<int>(a.r[1] / 100 % 2);
        traced_ = QStringLiteral("order %1, an item of %2 added, closed %3")
                      .arg(order)
                      .arg(item)
                      .arg(booklet ? QStringLiteral("on a booklet of %1").arg(more + 1)
                                   : QStringLiteral("in cash"));
        acted_ = claim;
        const qint64 before = orderMoney(order);
        auto* w = Forms::show<frmOSAltera>();
        w->findChild<QLineEdit*>(QStringLiteral("txtCodOS"))->setText(QString::number(order));
        auto* include = w->findChild<QPushButton*>(QStringLiteral("btnIncluir"));
        include->setEnabled(true);
        w->txtCodOS_LostFocus();
        include->setEnabled(true);
        w->findChild<QRadioButton*>(QStringLiteral("optSim2"))->setChecked(true);
        include->click();
        w->unload();
        if (sqlNumber("SELECT IFNULL(EmAberto, 0) FROM OrdemServico WHERE Codigo = ?", {order}) != 1) {
            problems << QStringLiteral("order %1 was not reopened: %2")
                            .arg(order)
                            .arg(boxes_.seen.join(QStringLiteral(" / ")));
            return;
        }
        db().insert("OSPecas", {{"CodOS", order},
                                {"CodPeca", 0},
                                {"Quantidade", 1},
                                {"Descricao", "ALINHAMENTO"},
                                {"ValorUnit", PtBr::fromCents(item)},
                                {"PSA", "A"}});
        db().exec("UPDATE OrdemServico SET Valor = ROUND(Valor + ?, 2) WHERE Codigo = ?",
                  {PtBr::fromCents(item), order});
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        auto* list = query->findChild<ListView*>(QStringLiteral("Lista"));
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(order)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        query->findChild<QPushButton*>(QStringLiteral("btnFechar"))->click();
        auto* pay = Forms::find<frmOSFormaPagto>();
        if (!pay) {
            problems << QStringLiteral("order %1 reopened: the closing did not show: %2")
                            .arg(order)
                            .arg(boxes_.seen.join(QStringLiteral(" / ")));
            return;
        }
        if (booklet) {
            pay->findChild<QTabWidget*>(QStringLiteral("tabPagto"))->setCurrentIndex(2);
            QCoreApplication::processEvents();
            for (int i = 0; i < more; ++i)
                QTest::mouseClick(pay->findChild<QPushButton*>(QStringLiteral("btnParcelasAdd_2")),
                                  Qt::LeftButton);
            QTest::mouseClick(pay->findChild<QPushButton*>(QStringLiteral("btnFechar_2")),
                              Qt::LeftButton);
        } else {
            pay->findChild<QTabWidget*>(QStringLiteral("tabPagto"))->setCurrentIndex(0);
            QCoreApplication::processEvents();
            QTest::mouseClick(pay->findChild<QPushButton*>(QStringLiteral("btnFechar_0")),
                              Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        Forms::discardAll();
        if (sqlNumber("SELECT IFNULL(EmAberto, 0) FROM OrdemServico WHERE Codigo = ?", {order}) != 0) {
            problems << QStringLiteral("order %1 was not closed again: %2")
                            .arg(order)
                            .arg(boxes_.seen.join(QStringLiteral(" / ")));
            return;
        }
        OrderState& o = orders_[story_.unitOf(order)];
        qint64 charged = item;
        if (booklet) {
            charged = sqlNumber("SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber "
                                "WHERE Codigo > ?",
                                {lastReceivable_});
            if (charged < item)
                problems << QStringLiteral("order %1 closed again on a booklet for an item of %2 "
                                           "asks %3 of its new receivables")
                                .arg(order)
                                .arg(item)
                                .arg(charged);
        }
        o.owed += charged;
        o.least += charged;
        o.recharged += charged;
        reclosedUnits_.insert(story_.unitOf(order));
        tally()(booklet ? "action done: order reclosed on a booklet" : "action done: order reclosed in cash");
        traced_ += QStringLiteral(", %1 in").arg(orderMoney(order) - before);
    }
    // An order the walk can reclose and judge: a total, a story whose
    // documents as the earlier version left them settle that total (no sale
    // corrected apart from its receivable, no order closed twice on the
    // account), of money.
    bool reclosable(qint64 order) const {
        const auto kind = story_.kind.find(order);
        if (kind == story_.kind.end() || !QByteArray("pcdfra").contains(kind->second)) return false;
        int claims = 0;
        for (const Claim& c : story_.claims) {
            if (c.order != order) continue;
            ++claims;
            if (c.noMoney || c.owed != c.least) return false;
        }
        if (kind->second == 'a' && claims != 1) return false;
        return claims > 0;
    }

    void pressP(ListView* l, qint64 code) {
        if (!l) return;
        for (int i = 1; i <= l->count(); ++i)
            if (l->text(i) == PtBr::code(code)) {
                l->setSelectedIndex(i);
                l->setFocus();
                QTest::keyClick(l, Qt::Key_P);
                return;
            }
        problems << QStringLiteral("row %1 is not listed").arg(code);
    }
};

// ---- the fixture -----------------------------------------------------------------------------

quint64 envNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

class OlderFilesWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The real windows, whatever stand-in another test file registered.
        Forms::registerForm("frmMoviContasPRBaixa", [] { return new frmMoviContasPRBaixa; });
        Forms::registerForm("frmMoviFiados", [] { return new frmMoviFiados; });
        Forms::registerForm("frmMoviCheques", [] { return new frmMoviCheques; });
        Forms::registerForm("frmMoviContasPR", [] { return new frmMoviContasPR; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
    }
    void TearDown() override {
        Forms::discardAll();
        db().close();
        resetProgramValues();
    }

    // The older file of `seed` written, upgraded by the start-up's linking and
    // kept as the template every replay starts from.
    bool writeOlderFile(quint64 seed) {
        db().close();
        resetProgramValues();
        ArquivoConfig = home_.file(QStringLiteral("config.ini"));
        live_ = home_.file(QStringLiteral("dados/dados.db"));
        template_ = live_ + QStringLiteral(".older");
        QFile::remove(live_);
        QFile::remove(template_);
        if (!db().create(live_)) return false;
        for (const char* t : kOldTables) {
            QString definition = TableDefinition(QString::fromLatin1(t));
            definition.remove(QStringLiteral(",CodPagamento.Long"));
            if (!CreateTable(db(), QString::fromLatin1(t), definition)) return false;
        }
        db().insert("Clientes", {{"Codigo", kClient}, {"Nome", "ANA"}, {"LimiteCredito", 90000.0}});
        story_ = Story();
        std::mt19937_64 rng(seed);
        OlderFileWriter w(story_, rng);
        const int orders = 5 + static_cast<int>(rng() % 4);
        for (int i = 0; i < orders; ++i) {
            const qint64 order = 7301 + i;
            story_.orders.insert(order);
            // VELUTRA_OLDER_STORIES: only these kinds of order (p plan, a account,
            // c cheque, b amounts that are no money, k cash; remainders alike: d
            // written twice beside a settlement in full with no book, f written
            // twice beside a forgiven remainder, r two real ones, a day retyped).
            static const QString kinds = qEnvironmentVariable("VELUTRA_OLDER_STORIES");
            static const char letters[] = "ppppaaccbkdfr";
            const int many = static_cast<int>(sizeof letters) - 1;
            int story = static_cast<int>(rng() % many);
            if (!kinds.isEmpty())
                while (!kinds.contains(QLatin1Char(letters[story])))
                    story = static_cast<int>(rng() % many);
            story_.kind[order] = letters[story];
            tally()(std::string("story ") + letters[story]);
            switch (story) {
                case 0:
                case 1:
                case 2:
                case 3:
                    w.plan(order);
                    break;
                case 4:
                case 5:
                    w.accountStory(order);
                    break;
                case 6:
                case 7:
                    w.chequeStory(order);
                    break;
                case 8:
                    w.badAmountStory(order);
                    break;
                case 9:
                    w.cashStory(order);
                    break;
                case 10:
                    w.twinBesideOffBooksStory(order);
                    break;
                case 11:
                    w.twinBesideForgivenStory(order);
                    break;
                default:
                    w.realTwinsRetypedStory(order);
                    break;
            }
        }
        CriarDB(db());
        // What a reopening and a closing in this program need of each order:
        // a vehicle, its days, and one line of work worth its total; the
        // administrator (who may type an amount over) at the keyboard; the
        // interest of paying in instalments.
        const qint64 vehicle = db().insert("Veiculos", {{"CodCliente", kClient},
                                                        {"MarcaModelo", "VW GOL"},
                                                        {"Ano", "2010"},
                                                        {"Placas", "ABC1234"}});
        db().exec("UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, KM = '1000'",
                  {vehicle, PtBr::toDbDate(kDay), PtBr::toDbDate(kDay)});
        for (const QVariantList& o :
             db().rows("SELECT Codigo, Valor FROM OrdemServico WHERE typeof(Valor) IN ('integer', "
                       "'real') ORDER BY Codigo"))
            db().insert("OSPecas", {{"CodOS", o[0]},
                                    {"CodPeca", 0},
                                    {"Quantidade", 1},
                                    {"Descricao", "REVISAO"},
                                    {"ValorUnit", o[1]},
                                    {"PSA", "A"}});
        if (!db().hasTable(QStringLiteral("Senha"))) CreateSenhaTable(db());
        db().exec("INSERT OR REPLACE INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)");
        WriteIni(QStringLiteral("Config"), QStringLiteral("Juros"), QStringLiteral("0,05"));
        if (!PaymentLinks::linkEarlierRows(db()).ok) return false;
        upgraded_ = lastRows();
        NomeEmpresa = QStringLiteral("OFICINA TESTE");
        db().close();
        return QFile::copy(live_, template_);
    }

    struct Outcome {
        int failedAt = -1;
        QStringList problems;
    };
    Outcome replay(const std::vector<Action>& actions, QStringList* log = nullptr) {
        db().close();
        QFile::remove(live_);
        if (!QFile::copy(template_, live_) || db().open(live_) != Database::OpenResult::Ok)
            return {0, {"the older file did not open"}};
        db().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        CodOperador = 1;
        Walk walk(boxes_, story_, upgraded_);
        walk.log = log;
        for (size_t i = 0; i < actions.size(); ++i) {
            walk.run(actions[i]);
            QStringList v = walk.problems;
            if (!match_.pattern().isEmpty() &&
                std::none_of(v.begin(), v.end(),
                             [this](const QString& t) { return match_.match(t).hasMatch(); }))
                v.clear();
            if (!v.isEmpty()) return {static_cast<int>(i), v};
        }
        return {};
    }
    std::vector<Action> shrink(std::vector<Action> actions) {
        int n = 2;
        while (actions.size() >= 2) {
            const size_t chunk = (actions.size() + n - 1) / n;
            bool cut = false;
            for (size_t start = 0; start < actions.size(); start += chunk) {
                std::vector<Action> rest(actions.begin(), actions.begin() + start);
                rest.insert(rest.end(), actions.begin() + std::min(actions.size(), start + chunk),
                            actions.end());
                if (!rest.empty() && replay(rest).failedAt >= 0) {
                    actions = rest;
                    n = std::max(n - 1, 2);
                    cut = true;
                    break;
                }
            }
            if (!cut) {
                if (chunk == 1) break;
                n = std::min<int>(static_cast<int>(actions.size()), n * 2);
            }
        }
        return actions;
    }
    static std::vector<Action> walkOf(quint64 seed, int steps) {
        std::mt19937_64 rng(seed * 7919 + 17);
        static const std::array<int, KindCount> weights = [] {
            std::array<int, KindCount> w = {30, 12, 22, 8, 14, 5, 6, 8, 6, 3};
            // VELUTRA_OLDER_ACTIONS: only these actions (their names, with commas).
            const QStringList only = qEnvironmentVariable("VELUTRA_OLDER_ACTIONS")
                                         .split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (!only.isEmpty())
                for (int k = 0; k < KindCount; ++k)
                    if (!only.contains(QString::fromLatin1(kindName(k)))) w[static_cast<size_t>(k)] = 0;
            return w;
        }();
        std::discrete_distribution<int> kind(weights.begin(), weights.end());
        std::vector<Action> actions;
        for (int i = 0; i < steps; ++i) {
            Action a;
            a.kind = kind(rng);
            for (quint32& r : a.r) r = static_cast<quint32>(rng());
            actions.push_back(a);
        }
        return actions;
    }

    // Walks `runs` seeds from `seed`; the first failing one cut down and reported.
    void walkSeeds(quint64 seed, int steps, int runs) {
        struct Print {
            ~Print() {
                if (!qEnvironmentVariableIsSet("VELUTRA_OLDER_TALLY")) return;
                std::string text =
                    "of " + std::to_string(tally().walked) + " seeds walked (seeds / times):\n";
                for (const auto& [what, seeds] : tally().seeds)
                    text += "  " + what + ": " + std::to_string(seeds) + " / " +
                            std::to_string(tally().times[what]) + "\n";
                std::printf("%s", text.c_str());
            }
        } print;
        for (int run = 0; run < runs; ++run) {
            const quint64 s = seed + run;
            tally().on = true;
            ASSERT_TRUE(writeOlderFile(s)) << "seed " << s << ": the older file was not written";
            const std::vector<Action> actions = walkOf(s, steps);
            const Outcome first = replay(actions);
            tally().endSeed();
            if (first.failedAt < 0) continue;
            const std::vector<Action> head(actions.begin(), actions.begin() + first.failedAt + 1);
            const std::vector<Action> smallest = shrink(head);
            QStringList log;
            const Outcome last = replay(smallest, &log);
            std::string text = "seed " + std::to_string(s) +
                               ": an order's money went wrong after action " +
                               std::to_string(first.failedAt + 1) +
                               "; the shortest walk that still fails (" +
                               std::to_string(smallest.size()) + " actions):\n";
            for (const Action& a : smallest) text += "  " + describe(a) + "\n";
            for (const QString& v : log) text += "  | " + v.toStdString() + "\n";
            for (const QString& v : last.problems) text += "  -> " + v.toStdString() + "\n";
            // The rows of the orders named, as the walk left them.
            static const QRegularExpression named(QStringLiteral("order (\\d+)"));
            std::set<qint64> shown;
            for (const QString& v : last.problems)
                if (const auto m = named.match(v); m.hasMatch())
                    shown.insert(m.captured(1).toLongLong());
            for (qint64 order : shown) text += rowsOf(order, story_).toStdString();
            ADD_FAILURE() << text;
            if (!qEnvironmentVariableIsSet("VELUTRA_OLDER_ALL")) return;
        }
    }

    // Every row of the order in the receivables, sales, cheques and books.
    static QString rowsOf(qint64 order, const Story& story) {
        const auto kind = story.kind.find(order);
        QString out = QStringLiteral("  order %1 (story %2):\n")
                          .arg(order)
                          .arg(QLatin1Char(kind == story.kind.end() ? '?' : kind->second));
        const QString like = QStringLiteral("%") + QString::number(order) + QStringLiteral("%");
        const auto dump = [&](const QString& title, const QString& sql, const QVariantList& args) {
            for (const QVariantList& r : db().rows(sql, args)) {
                QStringList cells;
                for (const QVariant& v : r)
                    cells << (v.isNull() ? QStringLiteral("-") : v.toString());
                out += QStringLiteral("    %1 %2\n").arg(title, cells.join(QStringLiteral(" | ")));
            }
        };
        dump("ContasReceber", "SELECT Codigo, Descricao, Valor, Pago, CodPagamento FROM "
                              "ContasReceber WHERE Descricao LIKE ? OR CodOs = ?",
             {like, order});
        dump("Fiados", "SELECT Codigo, Valor, Pago, CodPagamento FROM Fiados WHERE CodOs = ?",
             {order});
        // ... and the cheques of the order whose own row names no order or another.
        QStringList cheques;
        for (const auto& [cheque, of] : story.chequeOrder)
            if (story.unitOf(of) == story.unitOf(order)) cheques << QString::number(cheque);
        const QString ours = cheques.isEmpty() ? QStringLiteral("0") : cheques.join(',');
        dump("Cheques", QStringLiteral("SELECT Codigo, Valor, Pago, CodPagamento, CodOs FROM "
                                       "Cheques WHERE CodOs = ? OR Codigo IN (%1)")
                            .arg(ours),
             {order});
        QString named;
        for (const QString& c : cheques)
            named += QStringLiteral(" OR Descricao LIKE 'CHEQUE CÓD %1/%'")
                         .arg(c.rightJustified(4, QLatin1Char('0')));
        for (const char* b : kBooks)
            dump(QString::fromLatin1(b),
                 QStringLiteral("SELECT Codigo, substr(Data, 1, 10), Descricao, Entrada, Saida, "
                                "CodPagamento FROM %1 WHERE Descricao LIKE ?%2")
                     .arg(QString::fromLatin1(b), named),
                 {like});
        return out;
    }

    TempProgramFolder home_;
    OlderBoxes boxes_;
    Story story_;
    std::array<qint64, 3> upgraded_{};
    QString live_, template_;
    QRegularExpression match_{qEnvironmentVariable("VELUTRA_OLDER_MATCH")};
};

// Four seeds in the suite; the switches at the top of the file walk more
// (VELUTRA_OLDER_RUNS, VELUTRA_OLDER_SEED, VELUTRA_OLDER_ALL, …).
TEST_F(OlderFilesWalk, RandomWalksOnUpgradedFilesBringEachOrdersMoneyInOnce) {
    walkSeeds(envNumber("VELUTRA_OLDER_SEED", 20261215),
              static_cast<int>(envNumber("VELUTRA_OLDER_STEPS", 60)),
              static_cast<int>(envNumber("VELUTRA_OLDER_RUNS", 4)));
}

}  // namespace
