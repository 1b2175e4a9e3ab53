#pragma once
// The start-up window: the first window of the program. Its load runs the
// start-up steps in order while a progress bar and a growing log show, then
// shows the login window modally.
#include <QPointer>
#include <QWidget>

#include "platform/Controls.h"

class frmSplash : public QWidget {
    Q_OBJECT
  public:
    frmSplash();
    ~frmSplash() override;

    // The start-up window of the run, or nullptr once it is closed.
    static frmSplash* instance();

    // Runs the start-up. Returns when the login window has closed, or at once
    // when the program was asked to end.
    void Form_Load();
    void btnFechar_Click();

    // The log as shown (each stage one line).
    QString logText() const;
    bool hasPicture() const { return hasPicture_; }

  private:
    void appendLog(const QString& text);
    bool endAsked() const;

    QLabel* picture_ = nullptr;
    QLabel* lblTitulo_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QProgressBar* pnlBarra_ = nullptr;
    QLabel* lblVersao_ = nullptr;
    QPushButton* btnFechar_ = nullptr;
    int endRequestsAtStart_ = 0;
    bool hasPicture_ = false;
};
