#include "platform/Form.h"

#include <QCloseEvent>
#include <QFont>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

#include "platform/Forms.h"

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

void Form::setCancelButton(QPushButton* button) {
    cancelButton_ = button;
    if (!escape_) {
        escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape_->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape_, &QShortcut::activated, this, [this] {
            if (cancelButton_ && cancelButton_->isEnabled() && cancelButton_->isVisible())
                cancelButton_->click();
            else if (cancelButton_ && cancelButton_->isEnabled())
                cancelButton_->click();  // a hidden window still answers its Escape
        });
    }
    escape_->setEnabled(button != nullptr);
}

QPushButton* Form::cancelButton() const { return cancelButton_.data(); }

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
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->hide();
        sub->deleteLater();
    }
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !closing_ && !subWindow()) Form_Activate();
    return QWidget::event(event);
}
