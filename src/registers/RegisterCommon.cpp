/*
 * Implements what the register windows share. It reads the automatic fill setting, escapes LIKE
 * patterns, and reads query rows straight into text tables for list views, which keep their
 * current sort. It parses codes and house numbers, checks field lengths and reports a refusal by
 * focusing its control, lists the states, and builds fields, buttons and labels in the house
 * style. TypingLimit is a validator that lets the program put a longer text into a field than the
 * operator may type. Questions, errors and refusals all go through MsgBox.
 */
#include "registers/RegisterCommon.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QValidator>
#include <algorithm>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

namespace Registers {

QString caption(const QString& suffix) { return NomeEmpresa + suffix; }

// Only the exact value "S" turns automatic filling on; any other value leaves it off.
bool autoFillOnOpen() {
    return ReadIni(QStringLiteral("Config"), QStringLiteral("PreencheCadastroAutomatico")) ==
           QLatin1String("S");
}

// Each "%", "_" and backslash gets a backslash before it, and the result is wrapped in "%", so
// "10%_a" becomes "%10\%\_a%"; the four extra reserved characters cover at least the two wrapping
// signs.
QString containsPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The table takes its column count from the first row, so a query that returns no rows gives back
// a default table.
TextTable codeRows(Database& db, const QString& sql, const QVariantList& params, bool* ok) {
    // Read straight from the data file into one table: the stored UTF-8 of
    // each cell is copied as it is, no string per cell.
    TextTable rows;
    bool first = true;
    const bool done = db.forEachRow(sql, params, [&](const Database::RowReader& r) {
        if (first) {
            rows = TextTable(r.count());
            first = false;
        }
        char code[32];
        rows.append(QByteArrayView(code, PtBr::writeCode(r.toInt64(0), code)));
        // Starts at 1 because column 0 has already been written as a code.
        for (int c = 1; c < r.count(); ++c) r.appendText(c, rows);
    });
    if (ok) *ok = done;
    // A failed query drops the rows already read.
    if (!done) rows.clear();
    return rows;
}

// The current sort is applied again only when a sort column is set (sortColumn() of 0 or more);
// otherwise the rows keep the query's order.
void fillList(ListView* list, const QVector<QStringList>& rows) {
    if (!list) return;
    list->setRows(rows);
    if (list->sortColumn() >= 0) list->sortByColumn(list->sortColumn(), list->sortOrder());
}

void fillList(ListView* list, TextTable rows) {
    if (!list) return;
    list->setTable(std::move(rows));
    if (list->sortColumn() >= 0) list->sortByColumn(list->sortColumn(), list->sortOrder());
}

QVariant nullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Takes only a whole value from 0 to 32767: 12 gives 12, while 12.5, -3 or 40000 give nullopt.
std::optional<int> houseNumber(const QString& text) {
    const std::optional<double> v = PtBr::parseNumber(text);
    if (!v || *v != static_cast<double>(static_cast<qint64>(*v)) || *v < 0 || *v > 32767)
        return std::nullopt;
    return static_cast<int>(*v);
}

QStringList contactSearchFields(const QString& taxNumber) {
    return {QStringLiteral("Código"),   QStringLiteral("Data Cadastro"), QStringLiteral("Nome"),
            QStringLiteral("Endereço"), QStringLiteral("Bairro"),        QStringLiteral("Cidade"),
            QStringLiteral("Estado"),   QStringLiteral("CEP"),           QStringLiteral("Fone1"),
            QStringLiteral("Fone2"),    QStringLiteral("Celular"),       taxNumber,
            QStringLiteral("E-mail")};
}

// Only 1 to 18 digits are accepted, so toLongLong cannot overflow, and the value must then fit 32
// bits: "0012" gives 12, "2147483648" is refused. code may be null when only the check is wanted.
bool parseCode(const QString& text, qint64* code) {
    if (text.isEmpty() || text.size() > 18) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v > 2147483647) return false;  // codes are 32-bit
    if (code) *code = v;
    return true;
}

QString tooLongMessage(int size) {
    return QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (%1)").arg(size);
}

// Sizes are measured in QChar units, and the first text over its limit wins even when later ones
// are also too long.
FieldCheck firstTooLong(std::initializer_list<ColumnSize> sizes) {
    for (const ColumnSize& s : sizes)
        if (s.text->size() > s.size)
            return {QString::fromLatin1(s.control), tooLongMessage(s.size)};
    return passed();
}

// The control is looked up by objectName among the window's children; with a null window only the
// message is shown.
bool report(QWidget* window, const FieldCheck& check) {
    if (check.ok()) return true;
    MsgBox(check.message, MsgButtons::OK, MsgIcon::Exclamation);
    if (window) FocusSelectAll(window->findChild<QWidget*>(check.control));
    return false;
}

QStringList allStates() {
    return {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
}

int defaultStateIndex() {
    // Computed once on the first call and reused after that.
    static const int index = int(allStates().indexOf(QStringLiteral("SP")));
    return index;
}

void selectState(QComboBox* box, const QString& state) {
    if (!box || state.isEmpty()) return;
    // The match is exact and case-sensitive, so "sp" does not select "SP" but is added as a new
    // last entry.
    int i = box->findText(state, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0) {
        box->addItem(state);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

QLineEdit* field(QWidget* parent, const QString& name, int maxLength, bool required) {
    QLineEdit* e = WindowBuild::lineEdit(parent, name, maxLength);
    if (required) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, Form::requiredColour());
        e->setPalette(pal);
    }
    return e;
}

namespace {

// Judges only what the operator does: the program's own setText bypasses it.
// A text the program puts in leaves the field unmodified; what the operator
// types or pastes modifies it. The longest the operator may make the text is
// the typing limit, or the length of the text the program last put in.
class TypingLimit : public QValidator {
  public:
    TypingLimit(QLineEdit* box, int typed)
        : QValidator(box), box_(box), typed_(typed), programmed_(box->text().size()) {
        // A change not made by the operator, or any change to an empty text, resets the allowance
        // to the new length; clearing the field therefore leaves only the typing limit in force.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!box_->isModified() || t.isEmpty()) programmed_ = t.size();
        });
    }
    State validate(QString& input, int&) const override {
        if (!box_->isModified()) return Acceptable;  // set by the program
        // With a typing limit of 10 and a 14-character text set by the program, the operator may
        // keep up to 14 characters; after the field is cleared, only 10.
        return input.size() <= std::max<qsizetype>(typed_, programmed_) ? Acceptable : Invalid;
    }

  private:
    QLineEdit* box_;
    int typed_;
    qsizetype programmed_;
};

}  // namespace

void limitTyping(QLineEdit* box, int typed) {
    if (!box) return;
    // The box's own maximum is raised so that it never cuts a text the program sets; the
    // validator, parented to the box, does the limiting.
    box->setMaxLength(32767);
    box->setValidator(new TypingLimit(box, typed));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& toolTip) {
    return WindowBuild::boldButton(parent, name, caption, toolTip);
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy) {
    QLabel* l = WindowBuild::label(parent, QString(), text);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLabel* valueLabel(QWidget* parent, const QString& name) {
    return WindowBuild::valuePanel(parent, name, 80);
}

RecordButtons recordButtons(QWidget* parent, const QString& incluirTip, const QString& cancelarTip,
                            const QString& excluirTip) {
    const RecordButtons r{
        button(parent, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), incluirTip),
        button(parent, QStringLiteral("btnCancelar"), QStringLiteral("Limpar Campos"), cancelarTip),
        button(parent, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), excluirTip),
        button(parent, QStringLiteral("btnAlterar"), QStringLiteral("Alterar"),
               QStringLiteral("Clique aqui para alterar dados do registro selecionado")),
        button(parent, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
               QStringLiteral("Clique aqui para voltar à Tela Inicial"))};
    // 1215 x 435 twips, widened where the caption needs more room ("Limpar Campos")
    for (QPushButton* b : {r.incluir, r.cancelar, r.excluir, r.alterar, r.voltar}) {
        b->setFixedHeight(29);
        // An explicit minimum replaces the button's own, so it must cover the caption.
        b->setMinimumWidth(std::max(81, b->sizeHint().width()));
    }
    return r;
}

SearchButtons searchButtons(QWidget* parent, const QString& localizarTip) {
    return {
        button(parent, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"),
               QStringLiteral("Clique aqui para Pesquisar um Registro no Banco de Dados")),
        button(parent, QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"), localizarTip),
        button(parent, QStringLiteral("btnTodos"), QStringLiteral("Todos Registros"),
               QStringLiteral("Clique aqui para Visualizar Todos os Registro do Banco de "
                              "Dados"))};
}

bool confirm(const QString& question) {
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

bool confirmDeletion(const QString& question) {
    return MsgBox(question, MsgButtons::YesNoDefaultNo, MsgIcon::Question) == MsgResult::Yes;
}

void reportFailedWrite(const QString& message) {
    // The database's last error is appended directly after message with no separator, so any
    // spacing has to come from message itself.
    MsgBox(message + BancoDados().lastError(), MsgButtons::OK, MsgIcon::Exclamation);
}

bool showSearchRows(ListView* list, QLineEdit* text, bool ok, TextTable rows) {
    // A failed search leaves the list unchanged and selects the search text for retyping; rows are
    // used only when ok is true.
    if (!ok) {
        MsgBox(QStringLiteral("Tipo de Dados Inválido para Pesquisa"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(text);
        return false;
    }
    fillList(list, std::move(rows));
    return true;
}

}  // namespace Registers
