#include "finance/FinanceWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "common/Modulo.h"
#include "common/Operator.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

namespace FinanceWindow {

EntryButtons entryButtons(QWidget* parent) {
    EntryButtons b;
    b.incluir =
        WindowBuild::pushButton(parent, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"),
                                QStringLiteral("Clique aqui para Incluir um novo Registro"));
    b.alterar =
        WindowBuild::pushButton(parent, QStringLiteral("btnAlterar"), QStringLiteral("Alterar"),
                                QStringLiteral("Clique aqui para alterar o registro selecionado"));
    b.excluir =
        WindowBuild::pushButton(parent, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"),
                                QStringLiteral("Clique aqui para Excluir o registro atual"));
    b.voltar =
        WindowBuild::pushButton(parent, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
                                QStringLiteral("Clique aqui para voltar à Tela Inicial"));
    return b;
}

void setAltering(const EntryButtons& b, bool altering, bool admin) {
    b.incluir->setEnabled(!altering);
    b.excluir->setEnabled(!altering && admin);
    b.voltar->setText(altering ? QStringLiteral("Cancelar") : QStringLiteral("Voltar"));
    b.alterar->setText(altering ? QStringLiteral("Salvar") : QStringLiteral("Alterar"));
}

void fill(ListView* list, TextTable rows, const QVector<char>& icon, const QVector<qint64>& tag,
          bool scrollToEnd) {
    ListViewModel* model = list->listModel();
    model->beginBulk();
    model->resetTable(std::move(rows));
    const QIcon order = ListTexts::orderIcon();
    for (int r = 0; r < icon.size() && r < model->rowCount(); ++r) {
        if (!icon[r]) continue;
        ListViewModel::Extras& e = model->extrasFor(r);
        e.icon = order;
        if (r < tag.size() && tag[r] != 0) e.tag = tag[r];
    }
    model->endBulk();
    if (list->count() > 0) {
        list->setSelectedIndex(1);
        if (scrollToEnd) list->ensureVisible(list->count());
    }
}

namespace {
class F1Filter : public QObject {
  public:
    F1Filter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            handler_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> handler_;
};
}  // namespace

void onF1(QLineEdit* field, std::function<void()> handler) {
    field->installEventFilter(new F1Filter(field, std::move(handler)));
}

void showOrder(qint64 order) {
    if (order <= 0) return;
    ModoAbertura = ModoVerOS;
    CodRegistro = static_cast<qint32>(order);
    Forms::show(QStringLiteral("frmOSConsulta"));
}

bool operatorIsAdmin() { return Operator::isAdministrator(); }

QDate typedDate(const QLineEdit* field) {
    const auto d = PtBr::parseDate(field->text().trimmed());
    return d ? *d : QDate();
}

}  // namespace FinanceWindow
