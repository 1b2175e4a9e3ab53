#pragma once
// A label whose text, when set by code to a different text, emits changed():
// windows use it as a trigger between windows (a hidden print label, a code
// label whose change lists a record). Setting the same text again emits
// nothing, so a writer that wants a new trigger writes a new text (the print
// request counts up).
//
// setText hides QLabel::setText: write through a ChangeLabel pointer (e.g.
// Forms::control<ChangeLabel>(...)) for the signal to fire.
#include <QLabel>

class ChangeLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ChangeLabel(QWidget* parent = nullptr);
    explicit ChangeLabel(const QString& text, QWidget* parent = nullptr);

  public slots:
    void setText(const QString& text);
    void clear();

  signals:
    void changed();
};
