/*
 * Builds and drives the widgets the finance windows share: the four entry buttons and their
 * alter/browse states, a list fill done in one model reset with order icons, and the operator
 * questions about a reversal or an earlier version's order. The question helpers return the
 * operator's answer; askReversal also copies the booked money into the shown figures so the later
 * action can compare against what was asked. The table-refusal and read-failure helpers take their
 * reason from PaymentTables::unfit on the current database.
 */
#include "finance/FinanceWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/Operator.h"
#include "finance/PaymentPairs.h"
#include "ledgers/PaymentTables.h"
#include "ledgers/Payments.h"
#include "ledgers/StoredDates.h"
#include "orders/OrderLookup.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

namespace FinanceWindow {

EntryButtons entryButtons(QWidget* parent, bool bold) {
    // Object names are read as Latin-1, while captions and tips go through fromUtf8 so accented
    // text such as "à" is kept; bold picks the bold button builder.
    const auto make = [parent, bold](const char* name, const char* caption, const char* tip) {
        const QString n = QString::fromLatin1(name), c = QString::fromUtf8(caption),
                      t = QString::fromUtf8(tip);
        return bold ? WindowBuild::boldButton(parent, n, c, t)
                    : WindowBuild::pushButton(parent, n, c, t);
    };
    EntryButtons b;
    b.incluir = make("btnIncluir", "Incluir", "Clique aqui para Incluir um novo Registro");
    b.alterar = make("btnAlterar", "Alterar", "Clique aqui para alterar o registro selecionado");
    b.excluir = make("btnExcluir", "Excluir", "Clique aqui para Excluir o registro atual");
    b.voltar = make("btnVoltar", "Voltar", "Clique aqui para voltar à Tela Inicial");
    return b;
}

void setAltering(const EntryButtons& b, bool altering, bool admin) {
    b.incluir->setEnabled(!altering);
    b.excluir->setEnabled(!altering && admin);
    b.voltar->setText(altering ? QStringLiteral("Cancelar") : QStringLiteral("Voltar"));
    b.alterar->setText(altering ? QStringLiteral("Salvar") : QStringLiteral("Alterar"));
}

QHBoxLayout* entryRow(const EntryButtons& b) {
    return ListWindow::buttonRow({b.incluir, b.alterar, b.excluir, b.voltar});
}

void fill(ListView* list, TextTable rows, const QVector<char>& icon, const QVector<qint64>& tag,
          bool scrollToEnd) {
    ListViewModel* model = list->listModel();
    // beginBulk and endBulk bracket both the reset and the extras, so the view updates once; the
    // loop stops at whichever is shorter, the flags or the model's rows.
    model->beginBulk();
    model->resetTable(std::move(rows));
    const QIcon order = ListTexts::orderIcon();
    bool anyIcon = false;
    for (int r = 0; r < icon.size() && r < model->rowCount(); ++r) {
        if (!icon[r]) continue;
        ListViewModel::Extras& e = model->extrasFor(r);
        e.icon = order;
        anyIcon = true;
        // A flagged row gets the icon even when its tag is 0 or missing; only a nonzero tag is
        // stored.
        if (r < tag.size() && tag[r] != 0) e.tag = tag[r];
    }
    // Icon room is reserved only when at least one row received the icon.
    if (anyIcon) list->reserveIconRoom();
    model->endBulk();
    // Selection is 1-based, so index 1 is the first row; with scrollToEnd the row at count, the
    // last one, is brought into view.
    if (list->count() > 0) {
        list->setSelectedIndex(1);
        if (scrollToEnd) list->ensureVisible(list->count());
    }
}

void showOrder(qint64 order) { OrderLookup::showOrder(order); }

bool operatorIsAdmin() { return Operator::isAdministrator(); }

bool askReversal(const Payments::State& money, ShownFigures::Figures* shown) {
    // With no money in the books there is nothing to reverse, so nothing is asked and the result
    // is false.
    if (!money.ok || money.inBooks == 0) return false;
    if (shown) {
        shown->toReverse = money.inBooks;
        // The three per-book amounts are copied too, so the action can refuse if any book changed
        // since the question.
        for (int i = 0; i < 3; ++i) shown->toReverseBooks[i] = money.perBook[i];
    }
    return MsgBox(PaymentPairs::reverseQuestion(money), MsgButtons::YesNo, MsgIcon::Question) ==
           MsgResult::Yes;
}

bool askOrder(const PaymentPairs::OrderAsk& ask, const QString& lead, bool* beyond) {
    *beyond = false;
    if (!ask.ok) {
        MsgBox(lead + (ask.error.isEmpty() ? QStringLiteral("Falha ao ler o banco de dados")
                                           : ask.error),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // An empty question means nothing to ask: the result is true with beyond left false.
    if (!ask.question.isEmpty())
        *beyond = MsgBox(ask.question, MsgButtons::YesNoDefaultNo, MsgIcon::Question) ==
                  MsgResult::Yes;
    return true;
}

QLabel* notListedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #a00000"));
    label->hide();
    return label;
}

void showNotListed(QLabel* label, const QString& table) {
    const QString text = StoredDates::notListed(
        StoredDates::unreadable(BancoDados(), table, QStringLiteral("Vencimento")));
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QDate typedDate(const QLineEdit* field) {
    const auto d = PtBr::parseDate(field->text().trimmed());
    return d ? *d : QDate();
}

bool refusedByTables(const QString& lead) {
    const QString why = PaymentTables::unfit(BancoDados());
    if (why.isEmpty()) return false;
    MsgBox(lead + why, MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

QString readFailureText(const QString& engine) {
    QString text = QStringLiteral("A lista não pôde ser lida.");
    // With a table reason and an engine message the text has three lines joined by "\r\n"; each
    // extra line is left out when its text is empty.
    if (const QString why = PaymentTables::unfit(BancoDados()); !why.isEmpty())
        text += QStringLiteral("\r\n") + why;
    if (!engine.isEmpty()) text += QStringLiteral("\r\n") + engine;
    return text;
}

}  // namespace FinanceWindow
