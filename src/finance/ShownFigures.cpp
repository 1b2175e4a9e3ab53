/*
 * Checks whether a money document still stands as a window showed it, and words the operator's
 * refusal when it does not. fromTexts turns a list row's texts into Figures. refusal reads the row
 * again and compares its amount, due date and mark. postQuestion, postRefusal and reverseRefusal
 * compare what a question named with what the action would bring in or take out now, and
 * reverseRefusalNow reads the payment's state before that comparison.
 */
#include "finance/ShownFigures.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "platform/Database.h"
#include "platform/ListTexts.h"
#include "platform/PtBr.h"

namespace ShownFigures {

namespace {

// A stored date as the lists write it; invalid when it is none.
QDate dateOf(const QVariant& stored) {
    // A date in the database's own form is taken first, a null is no date, and any other value is
    // parsed as a typed day.
    if (const auto when = PtBr::fromDb(stored)) return when->date();
    if (stored.isNull()) return QDate();
    // A day stored in another form is listed as it stands.
    const auto typed = PtBr::parseDate(stored.toString().trimmed());
    return typed ? *typed : QDate();
}

// "nenhum" stands for a missing date on either side of the refusal text.
QString dateText(const QDate& d) { return d.isValid() ? PtBr::date(d) : QStringLiteral("nenhum"); }

}  // namespace

// An amount that does not parse or is not finite leaves `cents` empty, and a due text that does
// not parse leaves `due` invalid, so refusal compares neither.
Figures fromTexts(const QString& amount, const QString& due, bool paid) {
    Figures f;
    if (const auto v = PtBr::parseNumber(amount.trimmed()); v && std::isfinite(*v))
        f.cents = PtBr::toCents(*v);
    if (const auto d = PtBr::parseDate(due.trimmed())) f.due = *d;
    f.paid = paid;
    return f;
}

// Every query reads Valor, Vencimento and Pago as its first three columns; the fourth feeds the
// subject (Descricao for accounts, CodOs for a sale), while a cheque's subject uses `codigo`
// itself.
QString refusal(Database& db, Document document, qint64 codigo, const Figures& shown) {
    QString sql;
    switch (document) {
        case Document::Receivable:
            sql = QStringLiteral(
                "SELECT Valor, Vencimento, Pago, Descricao FROM ContasReceber "
                "WHERE Codigo = ?");
            break;
        case Document::Payable:
            sql = QStringLiteral(
                "SELECT Valor, Vencimento, Pago, Descricao FROM ContasPagar "
                "WHERE Codigo = ?");
            break;
        case Document::Cheque:
            sql = QStringLiteral(
                "SELECT Valor, Vencimento, Pago, Codigo FROM Cheques WHERE "
                "Codigo = ?");
            break;
        case Document::Sale:
            sql = QStringLiteral(
                "SELECT Valor, Vencimento, Pago, CodOs FROM Fiados WHERE "
                "Codigo = ?");
            break;
    }
    const std::vector<QVariantList> rows = db.rows(sql, {codigo});
    // No row and no error means the document is gone: empty, so the action's own check reports it.
    if (rows.empty()) {
        // Gone: the action's own check says so. A failed read is said.
        const QString why = db.lastError();
        if (why.isEmpty()) return QString();
        return QStringLiteral("Não foi possível ler o documento: ") + why;
    }
    const QVariantList& row = rows.front();

    // As the windows' lists show them; a cheque is cleared only when its
    // mark is -1. An amount that is no money (Null, a text, a negative or an
    // absurd figure) is not compared: the action refuses it on its own.
    const std::optional<qint64> cents = Payments::storedCents(row.value(0));
    const QDate due = dateOf(row.value(1));
    const qint64 mark = row.value(2).toLongLong();
    // Only -1 clears a cheque, while any nonzero mark pays another document: a mark of 1 is not
    // cleared on a cheque but is paid on a receivable.
    const bool paid = document == Document::Cheque ? mark == -1 : mark != 0;

    const bool cheque = document == Document::Cheque;
    QStringList changes;
    // Compared only when both the shown and the stored amount are money.
    if (shown.cents && cents && *shown.cents != *cents)
        changes << QStringLiteral("o valor agora é R$ %1 (a janela mostrava R$ %2)")
                       .arg(ListTexts::money(*cents), ListTexts::money(*shown.cents));
    // A stored due date that cannot be read, against a valid shown one, is reported as "nenhum".
    if (shown.due.isValid() && shown.due != due)
        changes << QStringLiteral("o vencimento agora é %1 (a janela mostrava %2)")
                       .arg(dateText(due), dateText(shown.due));
    if (shown.paid && *shown.paid != paid) {
        if (cheque)
            changes << (paid ? QStringLiteral("agora está compensado")
                             : QStringLiteral("agora não está compensado"));
        else if (document == Document::Sale)
            changes << (paid ? QStringLiteral("agora está paga")
                             : QStringLiteral("agora não está paga"));
        else
            changes << (paid ? QStringLiteral("agora está paga")
                             : QStringLiteral("agora está em aberto"));
    }
    if (changes.isEmpty()) return QString();

    QString subject;
    switch (document) {
        case Document::Receivable:
        case Document::Payable:
            subject = QStringLiteral("A conta \"%1\" foi alterada")
                          .arg(row.value(3).toString().trimmed());
            break;
        case Document::Cheque:
            subject = QStringLiteral("O cheque %1 foi alterado").arg(PtBr::code(codigo));
            break;
        case Document::Sale:
            subject = QStringLiteral("A O.S. pendente %1 foi alterada")
                          .arg(PtBr::code(row.value(3).toLongLong()));
            break;
    }
    return subject + QStringLiteral(" enquanto esta janela estava aberta: ") +
           changes.join(QStringLiteral("; ")) + QStringLiteral(". Nada foi alterado.");
}

QString postQuestion(const QString& question, qint64 toPost, const Figures& shown) {
    // The question stays as it is when the shown amount is unknown, when `toPost` is negative (a
    // failed read), or when they match; toPost 12000 against a shown 10000 appends "R$ 120,00 ...
    // (a lista mostra R$ 100,00)".
    if (!shown.cents || toPost < 0 || toPost == *shown.cents) return question;
    return question +
           QStringLiteral(": R$ %1, o que este pagamento ainda pede (a lista mostra R$ %2)")
               .arg(ListTexts::money(toPost), ListTexts::money(*shown.cents));
}

QString postRefusal(qint64 toPost, const Figures& shown) {
    // Refused only when the question named a figure and the figure now differs.
    if (!shown.toPost || toPost == *shown.toPost) return QString();
    return QStringLiteral(
               "O valor a lançar deste pagamento foi alterado enquanto esta janela estava aberta: "
               "agora é R$ %1 (a pergunta dizia R$ %2). Nada foi alterado.")
        .arg(ListTexts::money(toPost), ListTexts::money(*shown.toPost));
}

QString reverseRefusal(const Payments::State& money, const Figures& shown) {
    if (!shown.toReverse) return QString();
    const std::array<qint64, 3> perBook{money.perBook[0], money.perBook[1], money.perBook[2]};
    // Refused when the sum differs or when any single book's share differs, even with the same
    // sum.
    if (money.inBooks == *shown.toReverse && perBook == shown.toReverseBooks) return QString();
    // Each book's share, where the money stands in more than one (before or
    // now): "R$ 7,50 no Livro Caixa e R$ 25,00 no Banco 01".
    constexpr Books::Book books[3] = {Books::Book::Caixa, Books::Book::Banco1, Books::Book::Banco2};
    // Lists only the books holding money, as absolute amounts: two parts read "a e b", three read
    // "a, b e c".
    const auto where = [&](const std::array<qint64, 3>& held) {
        QStringList parts;
        for (int i = 0; i < 3; ++i)
            if (held[i] != 0)
                parts << QStringLiteral("R$ %1 no %2")
                             .arg(ListTexts::money(std::abs(held[i])), Books::caption(books[i]));
        if (parts.size() < 2) return parts.join(QString());
        const QString last = parts.takeLast();
        return parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
    };
    const auto booksHolding = [](const std::array<qint64, 3>& held) {
        return std::count_if(held.begin(), held.end(), [](qint64 c) { return c != 0; });
    };
    // Per-book wording is used when either side spreads over more than one book, or when the sums
    // are equal, since only the split differs then: shown 3250 in Caixa, now 750 in Caixa and 2500
    // in Banco 01, reads by book.
    const bool byBook = booksHolding(perBook) > 1 || booksHolding(shown.toReverseBooks) > 1 ||
                        money.inBooks == *shown.toReverse;
    return QStringLiteral(
               "O valor a estornar deste pagamento foi alterado enquanto esta janela estava "
               "aberta: agora é %1 (a pergunta dizia %2). Nada foi alterado.")
        .arg(byBook ? where(perBook)
                    : QStringLiteral("R$ ") + ListTexts::money(std::abs(money.inBooks)),
             byBook ? where(shown.toReverseBooks)
                    : QStringLiteral("R$ ") + ListTexts::money(std::abs(*shown.toReverse)));
}

std::optional<QString> reverseRefusalNow(Database& db, qint64 payment, const Figures& shown) {
    const Payments::State money = Payments::state(db, payment);
    // A failed read gives nothing rather than an empty refusal, which would let the reversal go
    // on.
    if (!money.ok) return std::nullopt;
    return reverseRefusal(money, shown);
}

}  // namespace ShownFigures
