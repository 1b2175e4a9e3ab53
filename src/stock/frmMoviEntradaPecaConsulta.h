#pragma once
// The entry-notes consultation: the notes of a period (all, paid or unpaid)
// with their supplier, a note's items, its paid mark (key "P"), its
// observations, its deletion with its items, and a new note. Opened by the
// supplier entry-notes report (ModoRelaNotasFornecedor) it shows that report's
// note only, with its filters and most buttons hidden.
#include <QString>

#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviEntradaPecaConsulta : public Form {
    Q_OBJECT
  public:
    frmMoviEntradaPecaConsulta();

    void Form_Load() override;

    void btnTodos_Click();
    void cboOS_Click();
    void Lista_ItemClick();
    // The "P" key on the note list; true when the key was used.
    bool Lista_KeyDown(int key);
    void btnOBS_Click();
    void btnExcluir_Click();
    void btnNovo_Click();
    // Fills lstPecas with the items of note `codigo`.
    void PG_Pecas(qint32& codigo);

  private:
    qint64 selectedNote() const;
    void showNoteAgain(qint64 code);
    // A change of the note that was not written: the message with its reason,
    // then the list as the data file holds it.
    void noteNotWritten(const QString& what);

    QDateEdit *txtDataInicio_ = nullptr, *txtDataFim_ = nullptr;
    QComboBox* cboOS_ = nullptr;
    QPushButton *btnTodos_ = nullptr, *btnOBS_ = nullptr, *btnExcluir_ = nullptr,
                *btnNovo_ = nullptr;
    ListView *Lista_ = nullptr, *lstPecas_ = nullptr;
    QLabel *rotulo0_ = nullptr, *rotulo1_ = nullptr, *rotulo2_ = nullptr;
};
