#include "platform/FocusFilter.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

class FocusHandlers : public QObject {
  public:
    std::vector<std::function<void()>> lost;
    std::vector<std::function<void()>> got;
    bool running = false;
    // The field received the focus and has not lost it since. Qt names the new
    // focus widget before it tells the old one it lost the focus, so a handler
    // of the old field that moves the focus elsewhere makes Qt send a focus-out
    // to a field that was only about to be entered: that field was never left.
    bool entered = false;
    // A click gave the field the focus and its got-focus handler selected the
    // text: the press of that same click would put the caret where the mouse
    // is and drop the selection, so the digit typed next would land beside
    // the text instead of replacing it. That press (and its drag and release)
    // is kept from the field.
    bool keepSelectionFromClick = false;
    bool swallowingClick = false;

    explicit FocusHandlers(QWidget* field) : QObject(field), entered(field->hasFocus()) {
        setObjectName(QStringLiteral("velutraFocusHandlers"));
        field->installEventFilter(this);
    }

    static FocusHandlers* of(QWidget* field, bool create) {
        auto* h = field->findChild<FocusHandlers*>(QStringLiteral("velutraFocusHandlers"),
                                                   Qt::FindDirectChildrenOnly);
        if (!h && create) h = new FocusHandlers(field);
        return h;
    }

    // The operator left or entered the field: not a window being activated or
    // deactivated around it (a message box, another window, a pop-up list).
    static bool byOperator(const QFocusEvent* e) {
        switch (e->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                return false;
            default:
                return true;
        }
    }

    bool swallowsClick(QEvent* event) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                swallowingClick = std::exchange(keepSelectionFromClick, false) &&
                                  static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
                return swallowingClick;
            case QEvent::MouseMove:
                return swallowingClick;
            case QEvent::MouseButtonRelease:
                return std::exchange(swallowingClick, false);
            case QEvent::KeyPress:
            case QEvent::FocusOut:
                keepSelectionFromClick = swallowingClick = false;
                return false;
            default:
                return false;
        }
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (swallowsClick(event)) return true;
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
            auto* fe = static_cast<QFocusEvent*>(event);
            const bool in = event->type() == QEvent::FocusIn;
            // Kept up to date whatever the reason, and while a handler runs; a
            // focus-out counts only for a field that really had the focus.
            const bool hadFocus = std::exchange(entered, in);
            if (!running && (in || hadFocus) && byOperator(fe)) {
                const auto& handlers = in ? got : lost;
                if (!handlers.empty()) {
                    // Let the field finish its own focus handling first (a line
                    // edit hides its caret, deselects), then run the handlers.
                    // (QObject::event is public; it reaches the field's own.)
                    static_cast<QObject*>(obj)->event(event);
                    QPointer<FocusHandlers> self(this);
                    running = true;
                    const auto copy = handlers;  // a handler may add handlers
                    for (const auto& h : copy)
                        if (h) h();
                    if (!self) return true;
                    running = false;
                    if (in && fe->reason() == Qt::MouseFocusReason) {
                        auto* edit = qobject_cast<QLineEdit*>(obj);
                        keepSelectionFromClick = edit && edit->hasFocus() && edit->hasSelectedText();
                    }
                    return true;
                }
            }
        }
        return QObject::eventFilter(obj, event);
    }
};

}  // namespace

namespace FocusFilter {

void onLostFocus(QWidget* field, std::function<void()> handler) {
    if (field) FocusHandlers::of(field, true)->lost.push_back(std::move(handler));
}

void onGotFocus(QWidget* field, std::function<void()> handler) {
    if (field) FocusHandlers::of(field, true)->got.push_back(std::move(handler));
}

void clear(QWidget* field) {
    if (!field) return;
    if (auto* h = FocusHandlers::of(field, false)) {
        h->lost.clear();
        h->got.clear();
    }
}

void buttonsTakeFocus(QWidget* window) {
    if (!window) return;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->focusPolicy() != Qt::NoFocus) b->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace FocusFilter
