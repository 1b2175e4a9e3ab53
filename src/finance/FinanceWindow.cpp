#include "finance/FinanceWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include "common/Modulo.h"
#include "finance/ListTexts.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "shell/SqlConsole.h"

namespace FinanceWindow {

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

bool operatorIsAdmin() { return SqlConsole::isAdministrator(BancoDados(), CodOperador); }

QDate typedDate(const QLineEdit* field) {
    const auto d = PtBr::parseDate(field->text().trimmed());
    return d ? *d : QDate();
}

}  // namespace FinanceWindow
