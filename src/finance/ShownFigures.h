#pragma once
// A money document as a window showed it: the figures an action on it
// depends on (its amount, due date and paid or cleared mark). A window keeps
// them when it shows the document (a list row, the settling dialog's labels)
// and hands them to the action, which reads the document again inside its
// own transaction: changed since (a reclosing lowered it, another window paid
// it, another computer on the same data file corrected it), the action writes
// nothing and says what the document holds now, and the window shows it
// again. So a window left open never acts on what it no longer shows.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

class Database;
namespace Payments {
struct State;
}

namespace ShownFigures {

// The tables a window acts on.
enum class Document { Receivable, Payable, Cheque, Sale };

struct Figures {
    // The amount shown, in cents; nothing when the window showed none it
    // could read (then it is not compared).
    std::optional<qint64> cents;
    // The due date shown; invalid when none could be read (not compared).
    QDate due;
    // Paid (a cheque: cleared); nothing when the window refuses a paid
    // document in its own words (then it is not compared).
    std::optional<bool> paid;
    // What the posting question said the action brings into the books;
    // nothing when it asked none (then it is not compared).
    std::optional<qint64> toPost;
    // What the reversal question named as the payment's money in the books,
    // each book's share (Caixa, Banco 01, Banco 02) and their sum; nothing
    // when it asked none (then it is not compared).
    std::optional<qint64> toReverse;
    std::array<qint64, 3> toReverseBooks{};
};

// The figures of a list row as the window wrote them: "52,50", "14/01/2027".
Figures fromTexts(const QString& amount, const QString& due, bool paid);

// Empty when the document stands as `shown` (or is gone: the action's own
// check says so); otherwise the refusal in the operator's words, with the new
// figures: "A conta \"CARNÊ Nº 0012-02\" foi alterada enquanto esta janela
// estava aberta: o valor agora é R$ 26,25 (a janela mostrava R$ 52,50). Nada
// foi alterado." A failed read is said too. Reads only.
QString refusal(Database& db, Document document, qint64 codigo, const Figures& shown);

// The posting question as the operator reads it beside the row: `question`
// as it is when the action brings in `toPost`, the amount the row shows;
// otherwise it names what is brought in, and the row's amount: "Lançar
// Recebimento do Cheque no Livro Caixa: R$ 120,00, o que este pagamento ainda
// pede (a lista mostra R$ 100,00)". The counter takes what it is told.
QString postQuestion(const QString& question, qint64 toPost, const Figures& shown);

// Empty when the action brings in what its question named (or it named
// nothing); otherwise the refusal with the new figure: "O valor a lançar deste
// pagamento foi alterado enquanto esta janela estava aberta: agora é R$ 130,00
// (a pergunta dizia R$ 120,00). Nada foi alterado."
QString postRefusal(qint64 toPost, const Figures& shown);

// Empty when the payment's money in the books (`inBooks`, read in the
// action's transaction) is what the reversal question named (or it named
// nothing); otherwise the refusal with the new figure: "O valor a estornar
// deste pagamento foi alterado enquanto esta janela estava aberta: agora é
// R$ 20,00 (a pergunta dizia R$ 32,50). Nada foi alterado."
// Money moved between the books meanwhile, its sum the same, is refused
// too: the reversal would take out of each book what the question did not
// name.
QString reverseRefusal(const Payments::State& money, const Figures& shown);
// The same for `payment` as the data file holds it now, read inside the
// action's transaction just before it reverses: the refusal (empty: the
// reversal may go on), or nothing when the read fails.
std::optional<QString> reverseRefusalNow(Database& db, qint64 payment, const Figures& shown);

}  // namespace ShownFigures
