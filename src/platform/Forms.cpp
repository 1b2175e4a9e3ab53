#include "platform/Forms.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "platform/Dialogs.h"

namespace {

struct Registry {
    QHash<QString, Forms::Factory> factories;  // case-sensitive: class names
    QList<QPointer<Form>> open;                // load order
    QPointer<QMdiArea> mdi;
};

Registry& registry() {
    static Registry r;
    return r;
}

Form* liveByName(const QString& name) {
    for (const QPointer<Form>& f : registry().open)
        if (f && !f->isClosing() && f->formName() == name) return f;
    return nullptr;
}

}  // namespace

namespace FormsDetail {
void forget(Form* form) {
    auto& open = registry().open;
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        if (!open[i] || open[i] == form) open.removeAt(i);
}
}  // namespace FormsDetail

class FormsRegistry {
  public:
    static void setName(Form* f, const QString& name) { f->formName_ = name; }
};

namespace Forms {

bool registerForm(const QString& name, Factory factory) {
    registry().factories.insert(name, std::move(factory));
    return true;
}

bool isRegistered(const QString& name) { return registry().factories.contains(name); }

QStringList registeredNames() {
    QStringList names = registry().factories.keys();
    names.sort();
    return names;
}

Form* find(const QString& name) { return liveByName(name); }

bool isOpen(const QString& name) { return liveByName(name) != nullptr; }

Form* get(const QString& name) {
    if (Form* f = liveByName(name)) return f;
    auto it = registry().factories.constFind(name);
    if (it == registry().factories.constEnd() || !*it) return nullptr;
    Form* f = (*it)();
    if (!f) return nullptr;
    FormsRegistry::setName(f, name);
    if (f->objectName().isEmpty()) f->setObjectName(name);
    // Known before its load runs: a load that reaches its own controls through
    // the registry must find this instance, not build a second one.
    registry().open.append(f);
    f->Form_Load();
    return f;
}

Form* show(const QString& name) {
    Form* f = get(name);
    return f ? show(f) : nullptr;
}

namespace {

// A window opened in the main window's area lies wholly inside it: its title
// bar (and so its close box) below the toolbar, its foot above the status bar.
// One taller or wider than the area is made as small as the area, down to
// what its controls need, and then shows its title bar at the area's top.
void keepInside(QMdiSubWindow* sub, QMdiArea* mdi) {
    const QRect area = mdi->viewport()->rect();
    if (area.isEmpty()) return;
    const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    QSize size = sub->size();
    if (size.width() > area.width()) size.setWidth(std::max(area.width(), least.width()));
    if (size.height() > area.height()) size.setHeight(std::max(area.height(), least.height()));
    if (size != sub->size()) sub->resize(size);
    const int x = std::max(0, std::min(sub->x(), area.width() - size.width()));
    const int y = std::max(0, std::min(sub->y(), area.height() - size.height()));
    if (QPoint(x, y) != sub->pos()) sub->move(x, y);
}

}  // namespace

Form* show(Form* form) {
    if (!form || form->isClosing()) return nullptr;
    QMdiArea* mdi = registry().mdi;
    if (mdi) {
        QMdiSubWindow* sub = form->subWindow();
        if (!sub) {
            // The size a window gave itself while it was built; the frame
            // would otherwise shrink it to what its layout asks at least.
            const QSize asked = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
            sub = mdi->addSubWindow(form);
            // Wide enough for the title bar to show the title whole, as a
            // message box is; the area still bounds it.
            const int titled = form->maximumWidth() >= QWIDGETSIZE_MAX
                                   ? titleRoom(form->windowTitle())
                                   : 0;
            if (asked.isValid()) {
                const QSize frame = sub->sizeHint() - form->sizeHint();
                QSize size =
                    (asked + frame.expandedTo(QSize(0, 0))).expandedTo(sub->minimumSizeHint());
                size.setWidth(std::max(size.width(), titled));
                if (mdi->viewport()->isVisible()) size = size.boundedTo(mdi->viewport()->size());
                sub->resize(size);
            } else if (sub->sizeHint().width() < titled) {
                QSize size(titled, sub->sizeHint().height());
                if (mdi->viewport()->isVisible()) size = size.boundedTo(mdi->viewport()->size());
                sub->resize(size);
            }
            sub->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form,
                             [form](Qt::WindowStates oldState, Qt::WindowStates newState) {
                                 if ((newState & Qt::WindowActive) &&
                                     !(oldState & Qt::WindowActive) && !form->isClosing())
                                     form->Form_Activate();
                             });
            form->show();
            sub->show();  // the window places itself as it is shown (CentreForm)
            keepInside(sub, mdi);
            // Once more after the events of the opening, for a window that
            // sizes itself to what it shows once it is on screen.
            QTimer::singleShot(0, sub, [sub, area = QPointer<QMdiArea>(mdi)] {
                if (area) keepInside(sub, area);
            });
        } else {
            if (sub->isMinimized()) sub->showNormal();
            form->show();  // a window hidden by hide() comes back with its frame
            sub->show();
        }
        sub->raise();
        mdi->setActiveSubWindow(sub);
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
    return form;
}

void hide(Form* form) {
    if (!form) return;
    form->hide();
    if (QMdiSubWindow* sub = form->subWindow()) sub->hide();
}

void setMdiArea(QMdiArea* area) { registry().mdi = area; }
QMdiArea* mdiArea() { return registry().mdi; }

QList<Form*> openForms() {
    QList<Form*> out;
    for (const QPointer<Form>& f : registry().open)
        if (f && !f->isClosing()) out.append(f);
    return out;
}

bool closeAll() {
    bool all = true;
    const QList<Form*> forms = openForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        QPointer<Form> f = *it;
        if (f && !f->isClosing() && !f->unload()) all = false;
    }
    return all;
}

void discardAll() {
    const QList<Form*> forms = openForms();
    registry().open.clear();
    for (Form* f : forms) {
        if (QMdiSubWindow* sub = f->subWindow())
            delete sub;  // takes the window with it
        else
            delete f;
    }
}

}  // namespace Forms
