/*
 * Builds the controls and rows that the list windows make alike and hands them back to the window,
 * which keeps them and lays them out. A Period makes its two date pickers when it is constructed,
 * and makes its captions only when `row` or `cells` lays it out. The print buttons come with a
 * hidden label that starts at "0". F1 handling is an event filter owned by the field it watches,
 * and `dateField` and `amountField` add that filter or the numeric key rule and mask to a line
 * edit.
 */
#include "common/ListWindow.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Funcoes.h"
#include "platform/ChangeLabel.h"
#include "platform/FocusFilter.h"
#include "platform/Form.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

namespace ListWindow {

// The pickers exist from construction on, so `inicio` and `fim` can be const; `de` and `ate` stay
// null until a layout call.
Period::Period(QWidget* parent)
    : inicio(WindowBuild::datePicker(parent, QStringLiteral("txtDataInicio"),
                                     QStringLiteral("Selecione a Data de Início de Registros"))),
      fim(WindowBuild::datePicker(parent, QStringLiteral("txtDataFim"),
                                  QStringLiteral("Selecione a data Final de Registros"))) {}

QHBoxLayout* Period::row(WindowBuild::Captions& caption) {
    // `de` and `ate` hold the captions of the latest `row` or `cells` call; both methods set them.
    de = caption(QStringLiteral("Período de:"), inicio);
    ate = caption(QStringLiteral("Até:"), fim);
    auto* row = new QHBoxLayout;
    row->addWidget(de);
    row->addWidget(inicio);
    row->addWidget(ate);
    row->addWidget(fim);
    return row;
}

void Period::cells(QGridLayout* grid, int row, int column, WindowBuild::Captions& caption) {
    de = caption(QStringLiteral("Período de:"), inicio);
    ate = caption(QStringLiteral("Até:"), fim);
    grid->addWidget(de, row, column);
    grid->addWidget(inicio, row, column + 1);
    grid->addWidget(ate, row, column + 2);
    grid->addWidget(fim, row, column + 3);
}

QPushButton* fillButton(QWidget* parent, bool bold) {
    const QString name = QStringLiteral("btnPreenche");
    const QString caption = QStringLiteral("Preencher");
    const QString tip = QStringLiteral("Clique aqui para atualizar a lista");
    return bold ? WindowBuild::boldButton(parent, name, caption, tip)
                : WindowBuild::pushButton(parent, name, caption, tip);
}

ListView* list(QWidget* parent, const QString& name, bool sortsOnHeaderClick) {
    auto* l = new ListView(parent);
    l->setObjectName(name);
    // Only the false case touches the setting; otherwise the ListView's own default stands.
    if (!sortsOnHeaderClick) l->setSortOnHeaderClick(false);
    return l;
}

void showNotFound(ListView* list, int textColumn) {
    // `textColumn` must be at least 1 so that row[0] exists; with 2 the row is "0000", "",
    // "Registro Não Localizado", " ".
    QStringList row(textColumn, QString());
    row[0] = QStringLiteral("0000");
    row << QStringLiteral("Registro Não Localizado") << QStringLiteral(" ");
    list->setRows({row});
}

QLabel* amountPanel(QWidget* parent, const QString& name, int minWidth) {
    QLabel* l = WindowBuild::valuePanel(parent, name, minWidth);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QHBoxLayout* totalsRow(WindowBuild::Captions& caption,
                       std::initializer_list<std::pair<QString, QLabel*>> totals) {
    auto* row = new QHBoxLayout;
    for (const auto& [text, panel] : totals) {
        // Each caption gets a null buddy, because a total panel takes no input.
        row->addWidget(caption(text, nullptr));
        row->addWidget(panel);
    }
    // The stretch comes after the totals, so they sit at the left; buttonRow puts it first, so
    // buttons sit at the right.
    row->addStretch(1);
    return row;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

PrintButtons printButtons(QWidget* parent) {
    PrintButtons b;
    // Captioned: a disk picture on the print button read as saving.
    b.previsualizar = WindowBuild::pushButton(parent, QStringLiteral("btnPrevisualizar"),
                                              QStringLiteral("Visualizar"),
                                              QStringLiteral("Pré-Visualizar a impressão"));
    b.print =
        WindowBuild::pushButton(parent, QStringLiteral("btnPrint"), QStringLiteral("Imprimir"),
                                QStringLiteral("Imprime o relatório"));
    // The label is hidden and starts at "0"; it carries no visible text of its own.
    b.lblPrint = new ChangeLabel(QStringLiteral("0"), parent);
    b.lblPrint->setObjectName(QStringLiteral("lblPrint"));
    b.lblPrint->hide();
    return b;
}

namespace {
class F1Filter : public QObject {
  public:
    F1Filter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    // F1 is consumed (true) so the field never receives it; every other event goes on to the base
    // filter.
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
    // The filter is parented to the field, so it is deleted with it and needs no other owner.
    field->installEventFilter(new F1Filter(field, std::move(handler)));
}

void dateField(QLineEdit* field) {
    // The numeric key rule is installed before the mask.
    InstallKeyPressNumeric(field, false);
    InstallMaskInput(field, MaskData);
    // The lambda keeps only the field's pointer; the filter that calls it lives and dies with the
    // field.
    onF1(field, [field] { field->setText(PtBr::date(QDate::currentDate())); });
}

void amountField(QLineEdit* field) {
    InstallKeyPressNumeric(field, true);
    InstallMaskInput(field, MaskValor);
}

void inputAids(Form* window, const QList<QWidget*>& tabOrder, QPushButton* cancel) {
    // The tab order is chained first, then the key rule, the focus filter and the cancel button
    // are installed on the window.
    WindowBuild::chainTabOrder(tabOrder);
    KeyRule::install(window);
    FocusFilter::buttonsTakeFocus(window);
    window->setCancelButton(cancel);
}

}  // namespace ListWindow
