#pragma once
// Base class of every child window. It gives the windows the house appearance
// and the hooks named after the events the windows handle (load, unload,
// activate). One instance per window type lives in the window registry
// (Forms.h); closing a window destroys it and the registry forgets it, so the
// next opening starts from a fresh window and runs its load again.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QMdiSubWindow;

class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The registry's name of the window (its class name, e.g. "frmCadaCliente").
    QString formName() const { return formName_; }

    // Run once by the registry right after construction.
    virtual void Form_Load() {}
    // Asked first when the window is about to close; setting cancel keeps it open.
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }
    // Asked next; setting cancel keeps it open.
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    // The window became the active window (also at its first showing).
    virtual void Form_Activate() {}

    // The button that Escape presses anywhere in the window (the window's
    // "Voltar"). nullptr removes it.
    void setCancelButton(QPushButton* button);
    QPushButton* cancelButton() const;

    // Closes the window the way its close box would (the unload hooks run and
    // may refuse). Returns true when the window is closed.
    bool unload();

    // The MDI frame around the window, when it is shown inside the main
    // window's area.
    QMdiSubWindow* subWindow() const;

    // The named control of this window (objectName), or nullptr.
    template <class T>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }

    // True from the moment the window accepted to close (it is then about to
    // be destroyed and is no longer known to the registry).
    bool isClosing() const { return closing_; }

    // The house colours and font.
    static QColor backgroundColour();  // RGB(255, 224, 192)
    static QColor requiredColour();    // RGB(255, 255, 192): fields a save refuses empty
    static QFont houseFont();          // "Courier New" 8.25 pt

  signals:
    // Emitted once the window has accepted to close, before it is destroyed.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    friend class FormsRegistry;
    QString formName_;
    QPointer<QPushButton> cancelButton_;
    bool closing_ = false;
};
