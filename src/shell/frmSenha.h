#pragma once
// The login window: a modal dialog where an operator types his code and
// password. The code is looked up as soon as the code field is left; OK checks
// the password against the operator's stored hash. A successful login loads and
// shows the main window; three wrong passwords or Cancel end the program. While
// no operator exists a notice blinks beside the operators button.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/Controls.h"

class frmSenha : public QDialog {
    Q_OBJECT
  public:
    // Builds the window and runs its load.
    frmSenha();
    ~frmSenha() override;

    // The login window while it is open, else nullptr.
    static frmSenha* instance();

    // Creates the window and shows it modally; returns when it has closed.
    static void runModal();
    // Tests replace the modal showing: the runner gets the loaded window
    // (not yet shown) and must not block. An empty function restores exec().
    static void setModalRunner(std::function<void(frmSenha&)> runner);

    void Form_Load();
    void txtCodigo_Change();
    void txtCodigo_LostFocus();
    void txtSenha_Change();
    void btnOk_Click();
    void btnCancelar_Click();
    void btnManutencao_Click();
    void tmrAnima_Timer();

    // Stops the notice that no operator exists (the operators window calls it
    // once it has registered one).
    void stopNotice();

    QLineEdit* txtCodigo() const { return txtCodigo_; }
    QLineEdit* txtSenha() const { return txtSenha_; }
    QLabel* Rotulos(int index) const { return rotulos_.value(index); }
    QTimer* tmrAnima() const { return tmrAnima_; }
    QPushButton* btnManutencao() const { return btnManutencao_; }
    int wrongPasswords() const { return wrong_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void clearOperator();
    // The code typed, or nullopt when it is not a number.
    std::optional<int> typedCode() const;
    // The password typed, in capitals.
    QString typedPassword() const;
    // The operator of the typed code, looking him up again when the code was
    // changed since the last lookup. False when there is none.
    bool operatorFound();
    // Counts a wrong password; true when it was the third (the program ends).
    bool countWrongPassword();
    void loginSucceeded(int code);
    void endProgram();

    QLineEdit* txtCodigo_ = nullptr;
    QLineEdit* txtSenha_ = nullptr;
    QLabel* lblOperador_ = nullptr;
    QLabel* lblTitulo_ = nullptr;
    QLabel* lblVersao_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QPushButton* btnManutencao_ = nullptr;
    QList<QLabel*> rotulos_;
    QTimer* tmrAnima_ = nullptr;

    std::optional<int> found_;     // the operator found by the last lookup
    std::optional<int> lookedUp_;  // the code of the last lookup, found or not
    int wrong_ = 0;
    bool finished_ = false;  // logged in or ending: closing is not a Cancel
};
