#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>

#include "platform/EscapeClose.h"

namespace FormsDetail {
void forget(Form* form);  // Forms.cpp
}

Form::Form(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, backgroundColour());
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(houseFont());
}

Form::~Form() { FormsDetail::forget(this); }

QColor Form::backgroundColour() { return QColor(255, 224, 192); }
QColor Form::requiredColour() { return QColor(255, 255, 192); }

QFont Form::houseFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(8.25);
    return f;
}

namespace {

// Escape presses the cancel button of the window that holds the focused field
// (or closes a window that has no closing button and asked for it).
// One application-wide filter sees the key before the field does, whatever
// field it is, and needs nothing per control.
const char* const kClosesOnEscape = "velutraClosesOnEscape";

class EscapeFilter : public QObject {
  public:
    explicit EscapeFilter(QObject* parent) : QObject(parent) {}

    static void ensure() {
        static QPointer<EscapeFilter> filter;
        if (!filter && qApp) {
            filter = new EscapeFilter(qApp);
            qApp->installEventFilter(filter);
        }
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !obj->isWidgetType())
            return QObject::eventFilter(obj, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(obj, event);
        auto* w = static_cast<QWidget*>(obj);
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (auto* form = qobject_cast<Form*>(p)) {
                // A pop-up (a combo's open list) is its own window and keeps
                // its Escape to close itself.
                if (form->window() != w->window()) break;
                if (form->isClosing()) break;
                QPushButton* b = form->cancelButton();
                if (!b) {
                    if (!form->property(kClosesOnEscape).toBool()) break;
                    form->unload();
                    return true;
                }
                if (b->isEnabled()) b->click();
                return true;
            }
        }
        return QObject::eventFilter(obj, event);
    }
};

}  // namespace

void Form::setCancelButton(QPushButton* button) {
    cancelButton_ = button;
    if (button) EscapeFilter::ensure();
}

QPushButton* Form::cancelButton() const { return cancelButton_.data(); }

namespace EscapeClose {

void install(Form* form) {
    if (!form) return;
    form->setProperty(kClosesOnEscape, true);
    EscapeFilter::ensure();
}

}  // namespace EscapeClose

bool Form::unload() {
    if (closing_) return true;
    if (QMdiSubWindow* sub = subWindow()) return sub->close() || closing_;
    return close() || closing_;
}

QMdiSubWindow* Form::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void Form::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (!cancel) Form_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    closing_ = true;
    // The registry forgets the window at once, so that an opening that follows
    // in the same handler builds a fresh one; the object itself goes later.
    FormsDetail::forget(this);
    emit unloaded();
    if (QMdiSubWindow* sub = subWindow()) {
        QMdiArea* mdi = sub->mdiArea();
        const bool wasActive = mdi && mdi->activeSubWindow() == sub;
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->hide();
        sub->deleteLater();
        // The window it was opened over comes forward again: the one on
        // screen that was active last (a window hidden behind it, such as a
        // selection dialog kept loaded, is passed over).
        if (wasActive) {
            const QList<QMdiSubWindow*> order =
                mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                if (*it == sub || !(*it)->isVisible()) continue;
                mdi->setActiveSubWindow(*it);
                break;
            }
        }
    }
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !closing_ && !subWindow()) Form_Activate();
    return QWidget::event(event);
}
