#include "platform/DateTyping.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/PtBr.h"

namespace {

// Where the eight digits of "dd/MM/yyyy" stand in the text.
constexpr int kDigitAt[8] = {0, 1, 3, 4, 6, 7, 8, 9};

class DateTypingFilter : public QObject {
  public:
    DateTypingFilter(QDateEdit* picker, QLineEdit* edit)
        : QObject(picker), picker_(picker), edit_(edit) {
        picker->installEventFilter(this);
        edit->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (watched == picker_) return key(static_cast<QKeyEvent*>(event));
                break;
            case QEvent::FocusIn:
                if (watched == picker_) typed_.clear();
                break;
            case QEvent::FocusOut:
                if (watched == picker_) settle();
                break;
            case QEvent::MouseButtonPress:
                settle();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool key(QKeyEvent* e) {
        const QString text = e->text();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                               Qt::MetaModifier));
        if (plain && text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
            if (typed_.isEmpty()) start_ = picker_->date();
            typed_ += text;
            if (typed_.size() < 8) {
                show(overlay(), kDigitAt[typed_.size() - 1] + 1);
            } else {
                const QString whole = overlay();
                typed_.clear();
                take(whole);
            }
            return true;
        }
        if (plain && text == QLatin1String("/")) return true;
        if (e->key() == Qt::Key_Backspace && !typed_.isEmpty()) {
            typed_.chop(1);
            show(overlay(), typed_.isEmpty() ? 0 : kDigitAt[typed_.size() - 1] + 1);
            return true;
        }
        // Any other key (moving on, the arrows, Ctrl+A, a window's own keys)
        // first settles what was typed, then does what it does.
        settle();
        return false;
    }

    // The date the picker showed when typing began, with the digits typed so
    // far written over its own from the left.
    QString overlay() const {
        QString s = PtBr::date(start_);
        for (int i = 0; i < typed_.size(); ++i) s[kDigitAt[i]] = typed_.at(i);
        return s;
    }

    // The text shown while typing; the picker does not read it as its date.
    void show(const QString& text, int caret) {
        const QSignalBlocker blocker(edit_);
        edit_->setText(text);
        edit_->setCursorPosition(caret);
    }

    // A whole date becomes the picker's date; one that does not exist beeps
    // and the picker shows its own date again.
    void take(const QString& whole) {
        const auto d = PtBr::parseDate(whole);
        if (d && d->isValid() && *d >= picker_->minimumDate() && *d <= picker_->maximumDate()) {
            picker_->setDate(*d);
            show(PtBr::date(*d), 0);
            edit_->selectAll();
        } else {
            QApplication::beep();
            show(PtBr::date(picker_->date()), 0);
            edit_->selectAll();
        }
    }

    // Typing that stops before the eighth digit: the date shown is taken when
    // it is whole and exists.
    void settle() {
        if (typed_.isEmpty()) return;
        const QString shown = overlay();
        typed_.clear();
        take(shown);
    }

    QDateEdit* picker_;
    QLineEdit* edit_;
    QString typed_;
    QDate start_;
};

}  // namespace

namespace DateTyping {

void install(QDateEdit* picker) {
    if (!picker) return;
    auto* edit = picker->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (edit) new DateTypingFilter(picker, edit);
}

}  // namespace DateTyping
