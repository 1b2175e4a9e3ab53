#pragma once
// What the register windows share: captions, the automatic fill setting, the
// search patterns, filling a list in one go while keeping its sort, the result
// of a field check, and the small builders of the windows' controls.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/TextTable.h"

class Database;
class QWidget;

namespace Registers {

// NomeEmpresa followed by the mode's caption text (" - [Cadastro de Clientes]").
QString caption(const QString& suffix);

// [Config] PreencheCadastroAutomatico is "S": a register lists every record
// as soon as it opens.
bool autoFillOnOpen();

// A LIKE pattern that finds `text` anywhere, with "%", "_" and the escape
// character itself matching only themselves; used with " ESCAPE '\'".
QString containsPattern(const QString& text);
inline const QString kLikeEscape = QStringLiteral(" ESCAPE '\\'");

// The rows of a query, each its columns as text (Null as ""); the first column
// is shown as a code ("0000"). One query, no per-row work beyond the texts.
TextTable codeRows(Database& db, const QString& sql, const QVariantList& params,
                   bool* ok = nullptr);
// Replaces the list's rows at once; once the operator has sorted the list,
// the new rows take their places in that order.
void fillList(ListView* list, const QVector<QStringList>& rows);
void fillList(ListView* list, TextTable rows);

// A text column's value: Null for an empty text.
QVariant nullIfEmpty(const QString& text);
// A house number the Numero column (16-bit) can hold, as a whole number;
// nullopt for anything else.
std::optional<int> houseNumber(const QString& text);
// Appends the address and telephone columns of a client or supplier row
// (Endereco to Celular, empty texts as Null) to `values`; `numero` is the
// Numero column's value as each register keeps it.
template <class RecordFields>
void appendAddressValues(std::vector<std::pair<QString, QVariant>>& values, const RecordFields& f,
                         const QVariant& numero) {
    values.insert(values.end(),
                  {{QStringLiteral("Endereco"), nullIfEmpty(f.endereco)},
                   {QStringLiteral("Numero"), numero},
                   {QStringLiteral("Complemento"), nullIfEmpty(f.complemento)},
                   {QStringLiteral("Bairro"), nullIfEmpty(f.bairro)},
                   {QStringLiteral("Cidade"), nullIfEmpty(f.cidade)},
                   {QStringLiteral("Estado"), f.estado},
                   {QStringLiteral("CEP"), nullIfEmpty(f.cep)},
                   {QStringLiteral("PontoReferencia"), nullIfEmpty(f.pontoReferencia)},
                   {QStringLiteral("Fone1"), nullIfEmpty(f.fone1)},
                   {QStringLiteral("Fone2"), nullIfEmpty(f.fone2)},
                   {QStringLiteral("Celular"), nullIfEmpty(f.celular)}});
}
// The search choices of the client and supplier registers, by position:
// "Código" to "Celular", then the register's tax number and "E-mail".
QStringList contactSearchFields(const QString& taxNumber);

// A whole number typed in a code field ("0012" -> 12); nullopt for anything
// else (letters pasted in, a sign, an empty text, a number too large).
bool parseCode(const QString& text, qint64* code);

// A list statement with its parameters, as the supplier and parts units word
// their searches.
struct Query {
    QString sql;
    QVariantList params;
};

// The outcome of deleting a record that other records may still name.
enum class DeleteResult { Deleted, InUse, Failed };

// The outcome of a data unit's checks that names the refused field by the
// unit's own enumeration (its None: every check passed), with the message.
template <class Field>
struct Refusal {
    Field field = Field::None;
    QString message;
    bool ok() const { return field == Field::None; }
};

// The outcome of a record's field checks: the control in error (objectName)
// and its message; an empty control means every check passed.
struct FieldCheck {
    QString control;
    QString message;
    bool ok() const { return control.isEmpty(); }
};
inline FieldCheck passed() { return {}; }
// The message for a text longer than its column.
QString tooLongMessage(int size);
// A typed text, the control that holds it and the most its column takes.
struct ColumnSize {
    const QString* text;
    const char* control;
    int size;
};
// The first text longer than its column, in the order given: its control with
// tooLongMessage; passed() when every text fits. Texts pasted or set by the
// program are refused rather than cut.
FieldCheck firstTooLong(std::initializer_list<ColumnSize> sizes);

// Shows the check's message (exclamation) and gives its control the focus with
// the text selected. Returns check.ok().
bool report(QWidget* window, const FieldCheck& check);

// The 27 federative units, alphabetical: the state lists of the client,
// supplier and quick registers.
QStringList allStates();
// Position in allStates() of the state a new client starts with ("SP").
int defaultStateIndex();
// Selects the entry equal to `state`; a stored state the list lacks is added
// at the end, so that an update writes it back unchanged. An empty state
// leaves the selection as it is.
void selectState(QComboBox* box, const QString& state);

// Builders of the windows' controls, in the house font.
QLineEdit* field(QWidget* parent, const QString& name, int maxLength, bool required = false);
// Limits what the operator types or pastes into `box` to `typed` characters
// while the program may still put a longer text there: a money or quantity
// field rewritten with its thousands separators, or a record loaded with a
// stored text longer than the field takes, shows whole and is written back
// whole. Deleting from such a text is allowed; growing it is not.
void limitTyping(QLineEdit* box, int typed);

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& toolTip);
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr);
QLabel* valueLabel(QWidget* parent, const QString& name);

// The record buttons under a register's fields (Incluir, Limpar Campos,
// Excluir, Alterar, Voltar), all at the size they share; each window words
// the first three tips its own way.
struct RecordButtons {
    QPushButton* incluir;
    QPushButton* cancelar;
    QPushButton* excluir;
    QPushButton* alterar;
    QPushButton* voltar;
};
RecordButtons recordButtons(QWidget* parent, const QString& incluirTip, const QString& cancelarTip,
                            const QString& excluirTip);

// The search row's buttons; the Localizar tip names the column it looks in.
struct SearchButtons {
    QPushButton* pesquisar;
    QPushButton* localizar;
    QPushButton* todos;
};
SearchButtons searchButtons(QWidget* parent, const QString& localizarTip);

// Asks `question` (Yes/No); true when the operator answers Yes.
bool confirm(const QString& question);
// Asks before deleting: the same, with Não as the default button, so an Enter
// too many never deletes.
bool confirmDeletion(const QString& question);

// A write the database refused: `message` followed by the database's own
// reason, as an exclamation.
void reportFailedWrite(const QString& message);

// The end of a search: rows found go into the list; a text that does not suit
// the searched field (or a failed query) says "Tipo de Dados Inválido para
// Pesquisa" and selects the text to retype. Returns ok.
bool showSearchRows(ListView* list, QLineEdit* text, bool ok, TextTable rows);

}  // namespace Registers
