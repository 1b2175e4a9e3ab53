#include "platform/FocusFilter.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

class FocusHandlers : public QObject {
  public:
    std::vector<std::function<void()>> lost;
    std::vector<std::function<void()>> got;
    bool running = false;

    explicit FocusHandlers(QWidget* field) : QObject(field) {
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

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
            auto* fe = static_cast<QFocusEvent*>(event);
            if (!running && byOperator(fe)) {
                const auto& handlers = event->type() == QEvent::FocusOut ? lost : got;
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
                    if (self) running = false;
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
