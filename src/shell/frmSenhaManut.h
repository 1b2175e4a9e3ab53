#pragma once
// The operators window "Manutenção de Senhas": a modal dialog that lists the
// operators and adds, alters and deletes them. Passwords are typed, never
// shown: an alteration first asks for the operator's current password, then
// for a new one (leaving both password fields empty keeps the password).
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/Controls.h"

class Database;

class frmSenhaManut : public QDialog {
    Q_OBJECT
  public:
    // Builds the window and runs its load.
    frmSenhaManut();
    ~frmSenhaManut() override;

    // The operators window while it is open, else nullptr.
    static frmSenhaManut* instance();
    // Creates the window and shows it modally; returns when it has closed.
    // `prepare` gets the loaded window first (the login connects to its
    // signals).
    static void runModal(const std::function<void(frmSenhaManut&)>& prepare = {});
    // Tests replace the modal showing: the runner gets the loaded window and
    // must not block. An empty function restores exec().
    static void setModalRunner(std::function<void(frmSenhaManut&)> runner);

    void Form_Load();
    void btnAtualiza_Click();
    void Lista_ItemClick(int index);
    void btnIncluir_Click();
    void btnAlterar_Click();
    void btnOk_Click();
    void btnExcluir_Click();
    void btnLimpar_Click();
    void btnCancelar_Click();
    void txtCodigo_LostFocus();
    void txtSenha_Change();
    void txtConfirma_Change();

    // Closes the window without asking (the login does it once it succeeds).
    void closeWindow();

    ListView* Lista() const { return lista_; }

  signals:
    // An operator was registered (the login's notice that none exists stops).
    void operatorAdded();
    // "Voltar" closed the window (the login takes the focus back to its code).
    void returnedToLogin();

  protected:
    void reject() override;

  private:
    void endAlteration();
    // The list draws the chosen operator's row selected, or none: never a
    // row the fields do not show.
    void selectChosenRow();
    void lockForAlteration(bool locked);
    void refuse(const QString& text, QWidget* focus);
    // The code typed in txtCodigo; when it is not a number the operator is
    // told so and the field is selected.
    std::optional<int> typedCode();
    // Says that an operator could not be written, with the data file's reason.
    void sayNotSaved(Database& db);

    QLineEdit* txtCodigo_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QLineEdit* txtSenha_ = nullptr;
    QLineEdit* txtConfirma_ = nullptr;
    QCheckBox* chkAdmin_ = nullptr;
    ListView* lista_ = nullptr;
    QPushButton* btnIncluir_ = nullptr;
    QPushButton* btnAlterar_ = nullptr;
    QPushButton* btnExcluir_ = nullptr;
    QPushButton* btnLimpar_ = nullptr;
    QPushButton* btnAtualiza_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QPushButton* btnOk_ = nullptr;

    std::optional<int> chosen_;  // the operator last clicked in the list
    int wrong_ = 0;              // wrong current passwords in this alteration
    bool closing_ = false;
};
