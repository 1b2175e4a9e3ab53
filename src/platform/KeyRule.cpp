#include "platform/KeyRule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace {

const char* const kKeepCase = "keepCase";

// One application-wide filter: key events reach it before the focused field,
// and it finds the window with the rule by walking up from the receiver. This
// covers fields created after install and needs nothing per field.
class KeyRuleFilter : public QObject {
  public:
    QHash<const QWidget*, KeyRule::Options> windows;

    static KeyRuleFilter* instance(bool create) {
        static QPointer<KeyRuleFilter> filter;
        if (!filter && create && qApp) {
            filter = new KeyRuleFilter(qApp);
            qApp->installEventFilter(filter);
        }
        return filter;
    }

    // The nearest enclosing window with the rule, or nullptr.
    QWidget* ruleWindow(QWidget* w, KeyRule::Options* options) const {
        const QWidget* top = w->window();
        for (QWidget* p = w; p; p = p->parentWidget()) {
            auto it = windows.constFind(p);
            if (it != windows.constEnd()) {
                // A pop-up of a field (a combo's list) is its own window: the
                // rule belongs to the window that holds the focus.
                if (p->window() != top) return nullptr;
                if (options) *options = *it;
                return p;
            }
        }
        return nullptr;
    }

    static bool isTextField(QWidget* w) {
        if (qobject_cast<QLineEdit*>(w)) return true;
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable();
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return true;
        // The viewport of a multi-line field receives nothing by key, but be safe.
        if (w->parentWidget() && (qobject_cast<QPlainTextEdit*>(w->parentWidget()) ||
                                  qobject_cast<QTextEdit*>(w->parentWidget())))
            return true;
        return false;
    }

    static bool keepsCase(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (p->property(kKeepCase).toBool()) return true;
            // An editable combo's line edit follows its combo; stop at anything else.
            if (!qobject_cast<QLineEdit*>(p) && !qobject_cast<QComboBox*>(p)) break;
        }
        return false;
    }

    static bool isMultiLine(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p)) return true;
            if (p->isWindow()) break;
            if (!p->parentWidget() || qobject_cast<QAbstractScrollArea*>(p)) break;
        }
        return false;
    }

    // The focus goes to the next field in tab order within the window, as a Tab
    // keystroke would take it. Walked here rather than by sending Tab, because a
    // date field takes Tab to move between its own sections. Enter passes over
    // what typing cannot fill: an option button (the next typed text would be
    // lost) and a small picture button such as find, add or information (the
    // next Enter would open a window); Tab, the mouse and F1/F2 still reach them.
    // In every window it passes a button that deletes: with the buttons before
    // it disabled (a closed order's), the next Enter would press it.
    static void moveOn(QWidget* from, QWidget* window, bool passPickers) {
        for (QWidget* next = from->nextInFocusChain(); next && next != from;
             next = next->nextInFocusChain()) {
            if (!window->isAncestorOf(next)) continue;
            if (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
                !next->isVisibleTo(window) || next->focusProxy() || KeyRule::deletes(next) ||
                (passPickers && KeyRule::passedByEnter(next)))
                continue;
            // Moved by a key, as Tab moves it: the style then draws the
            // focus on a button or a check box (it does only once the
            // top-level window knows the keyboard moved it; a form inside
            // the main window's workspace is not one).
            next->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }

    // Accented letters typed with dead keys or a compose sequence arrive as an
    // input-method commit rather than a key press; they are capitalised too.
    bool inputMethod(QWidget* w, QInputMethodEvent* im) {
        KeyRule::Options options;
        if (im->commitString().isEmpty() || !ruleWindow(w, &options) || !options.upperCase)
            return false;
        const QString upper = im->commitString().toUpper();
        if (upper == im->commitString() || !isTextField(w) || keepsCase(w)) return false;
        QInputMethodEvent replacement(im->preeditString(), im->attributes());
        replacement.setCommitString(upper, im->replacementStart(), im->replacementLength());
        QCoreApplication::sendEvent(w, &replacement);
        return true;
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::InputMethod && obj->isWidgetType() &&
            inputMethod(static_cast<QWidget*>(obj), static_cast<QInputMethodEvent*>(event)))
            return true;
        if (event->type() != QEvent::KeyPress || !obj->isWidgetType())
            return QObject::eventFilter(obj, event);
        auto* w = static_cast<QWidget*>(obj);
        KeyRule::Options options;
        QWidget* window = ruleWindow(w, &options);
        if (!window) return QObject::eventFilter(obj, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);

        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            mods == Qt::NoModifier && options.enterMovesOn) {
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                if (b->isEnabled()) b->click();
                return true;
            }
            if (auto* b = qobject_cast<QToolButton*>(w)) {
                if (b->isEnabled()) b->click();
                return true;
            }
            if (qobject_cast<QAbstractItemView*>(w) || isMultiLine(w))
                return QObject::eventFilter(obj, event);
            // A combo with its list open keeps Enter to choose the item; that
            // list is another window, so its keys never reach here.
            moveOn(w, window, options.enterPassesPickers);
            return true;
        }

        if (key->key() == Qt::Key_Escape && options.escapeCloses && mods == Qt::NoModifier) {
            window->close();
            return true;
        }

        if (options.upperCase &&
            !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint()) {
                const QString upper = text.toUpper();
                if (upper != text && isTextField(w) && !keepsCase(w)) {
                    int code = key->key();
                    if (upper.size() == 1 && upper.at(0).unicode() < 0x80)
                        code = upper.at(0).unicode();
                    QKeyEvent replacement(QEvent::KeyPress, code, key->modifiers(), upper,
                                          key->isAutoRepeat(), key->count());
                    QCoreApplication::sendEvent(w, &replacement);
                    return true;
                }
            }
        }
        return QObject::eventFilter(obj, event);
    }

    explicit KeyRuleFilter(QObject* parent) : QObject(parent) {}
};

// F1 / F2 of one code field.
class FindAddFilter : public QObject {
  public:
    QPointer<QPushButton> find;
    QPointer<QPushButton> add;
    static inline const QString name = QStringLiteral("velutraFindAdd");
    explicit FindAddFilter(QObject* parent) : QObject(parent) { setObjectName(name); }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            QPushButton* b = key->key() == Qt::Key_F1   ? find.data()
                             : key->key() == Qt::Key_F2 ? add.data()
                                                        : nullptr;
            if (b && key->modifiers() == Qt::NoModifier) {
                if (b->isEnabled()) b->click();
                return true;
            }
        }
        return QObject::eventFilter(obj, event);
    }
};

}  // namespace

namespace KeyRule {

void install(QWidget* window, const Options& options) {
    if (!window) return;
    KeyRuleFilter* filter = KeyRuleFilter::instance(true);
    if (!filter) return;
    if (!filter->windows.contains(window)) {
        QObject::connect(window, &QObject::destroyed, filter,
                         [filter, window] { filter->windows.remove(window); });
    }
    filter->windows.insert(window, options);
}

void uninstall(QWidget* window) {
    if (KeyRuleFilter* filter = KeyRuleFilter::instance(false)) filter->windows.remove(window);
}

bool isInstalled(const QWidget* window) {
    KeyRuleFilter* filter = KeyRuleFilter::instance(false);
    return filter && filter->windows.contains(window);
}

bool passedByEnter(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QRadioButton*>(w)) return true;
    if (w->property("enterPasses").toBool()) return true;
    // A button whose caption holds no letter ("...", "+", "?", or a picture).
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (qobject_cast<const QCheckBox*>(w)) return false;
        for (const QChar c : b->text())
            if (c.isLetter()) return false;
        return true;
    }
    return false;
}

bool deletes(const QWidget* w) {
    if (!qobject_cast<const QAbstractButton*>(w)) return false;
    const QString name = w->objectName();
    return name.startsWith(QLatin1String("btnExcluir")) ||
           (name.startsWith(QLatin1String("btn")) && name.contains(QLatin1String("Remove")));
}

void passByEnter(QWidget* w, bool pass) {
    if (w) w->setProperty("enterPasses", pass);
}

void keepCase(QWidget* field, bool keep) {
    if (field) field->setProperty(kKeepCase, keep);
}

void setFindAdd(QLineEdit* field, QPushButton* find, QPushButton* add) {
    if (!field) return;
    // (Looked up by name: the filter class has no meta-object of its own.)
    auto* f = static_cast<FindAddFilter*>(
        field->findChild<QObject*>(FindAddFilter::name, Qt::FindDirectChildrenOnly));
    if (!f) {
        f = new FindAddFilter(field);
        field->installEventFilter(f);
    }
    f->find = find;
    f->add = add;
}

}  // namespace KeyRule
