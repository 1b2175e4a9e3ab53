#pragma once
// A client's credit account: the client's rows of ContaFiado, oldest first,
// each with the client's balance after it; the clients that have an account,
// to step through; and the rows typed by hand, each written together with the
// re-chaining of that client's balances.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"
#include "registers/RegisterCommon.h"

class Database;

namespace ClientAccount {

struct Client {
    qint64 codigo = 0;
    QString nome;
    QString fone;
};
// The client's name and first phone; nullopt when no client has the code.
std::optional<Client> client(Database& db, qint64 codigo);

// The registered clients that have account rows, by code, each once.
QVector<Client> clientsWithAccount(Database& db);

// The stepping through those clients: a position in the set (-1 before the
// first, size() past the last), moved to the nearest client, in the chosen
// direction, whose code differs from the one shown.
class Stepper {
  public:
    Stepper() = default;
    explicit Stepper(QVector<Client> clients) : clients_(std::move(clients)) {}
    bool isEmpty() const { return clients_.isEmpty(); }
    int size() const { return int(clients_.size()); }
    int position() const { return position_; }
    // Goes to the first client; nullptr when there is none.
    const Client* first();
    // The next (previous) client whose code differs from `shown`; nullptr,
    // with nothing shown changing, when there is none (the position then
    // stands past the end, or before the first).
    const Client* next(qint64 shown);
    const Client* previous(qint64 shown);

  private:
    QVector<Client> clients_;
    int position_ = -1;
};

// The list's rows of the client's account (code, date, description, in, out,
// balance; a blank " " for an empty amount) in (Data, Codigo) order.
struct Listing {
    TextTable rows{6};
    QVector<char> orderRows;  // 1 where the description names an order
    bool ok = true;
};
Listing list(Database& db, qint64 client);

// The order behind a row's description ("ORDEM SERVIÇO Nº 0123", also with
// " PARCELA 02" after it); 0 when none.
qint64 orderOf(const QString& descricao);

// The typed fields of a row.
struct Entry {
    QString data;
    QString descricao;
    QString valor;
    bool entrada = true;  // Entrada (a charge); false: Pagamento (a payment)
};
// "Data Inválida" (txtData), "Descrição Inválida" (txtDescricao, also for a
// text longer than the column), "Valor Inválido" (txtValor).
Registers::FieldCheck check(const Entry& entry);

// Adds the row to the client's account and re-chains the client's balances,
// in one transaction. The new row's code, or -1 (nothing written; also for a
// code that no client has).
qint64 insert(Database& db, qint64 client, const Entry& entry);

// A row as the list showed it when its alteration began: its date,
// description and the two amounts as listed (a blank " " for none).
struct Shown {
    QString data;
    QString descricao;
    QString entrada;
    QString saida;
};

enum class Saved { Written, Missing, Failed, Changed };
// Rewrites the row's date, description and amount (the other amount column
// becomes Null) and re-chains its client's balances, in one transaction.
// With `shown`, the row is read again inside that transaction: changed since
// the window showed it (a reclosing lowered a sale's debit, another computer
// altered it), nothing is written and `why` says what it holds now
// (Changed): "O registro "ORDEM SERVIÇO Nº 0001" foi alterado enquanto
// esta janela estava aberta: o valor agora é R$ 50,00 (a janela mostrava
// R$ 100,00). Nada foi alterado."
Saved update(Database& db, qint64 codigo, const Entry& entry, const Shown* shown = nullptr,
             QString* why = nullptr);

// Deletes the row and re-chains its client's balances, in one transaction.
// A row that no longer exists deletes nothing and succeeds.
// With `shown` (the row as the list showed it when "Excluir" was pressed),
// the row is read again inside that transaction: changed since (a reclosing
// lowered a sale's debit, another computer altered it), nothing is deleted,
// false is returned and `why` says what it holds now, in update's words.
bool remove(Database& db, qint64 codigo, const Shown* shown = nullptr, QString* why = nullptr);

}  // namespace ClientAccount
