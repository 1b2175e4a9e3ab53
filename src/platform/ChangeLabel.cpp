/*
 * Sets label text, emitting changed() only when the new text differs from the current one.
 */
#include "platform/ChangeLabel.h"

ChangeLabel::ChangeLabel(QWidget* parent) : QLabel(parent) {}

ChangeLabel::ChangeLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ChangeLabel::setText(const QString& text) {
    if (text == QLabel::text()) return;
    QLabel::setText(text);
    emit changed();
}

// Clearing a label that is already empty emits nothing.
void ChangeLabel::clear() { setText(QString()); }
