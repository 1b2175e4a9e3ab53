#pragma once
// The entry notes of one supplier, chosen in the selection dialog: each note
// with a check box that marks it paid (today) or unpaid at once, the total of
// the listed notes and how much of it is paid and unpaid, a note's items, and
// the listing printed or previewed with its three totals lines.
#include <QDate>
#include <QString>

#include "platform/Controls.h"
#include "platform/Form.h"

class frmMoviEntradaPecaConsultaFornecedor : public Form {
    Q_OBJECT
  public:
    frmMoviEntradaPecaConsultaFornecedor();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Lista_ItemCheck(int index, bool checked);
    void Lista_ItemClick();
    void btnPrint_Click();
    void btnPrevisualizar_Click();
    void btnVoltar_Click();

    // Output 1 fills the list from the data file; 4 prints the list's rows,
    // 5 previews them (neither queries again); any other code does nothing.
    void NotaEntradaUmFornecedor(qint32& destino, qint32& codForn, QString& dataInicio,
                                 QString& dataFim, qint16& situacao);
    void PG_Pecas(qint32& codigo);

  private:
    void showTotals();

    ListView *Lista_ = nullptr, *lstPecas_ = nullptr;
    QLabel *lblTotal_ = nullptr, *lblPagas_ = nullptr, *lblNaoPagas_ = nullptr;
    ChangeLabel* lblPrint_ = nullptr;
    // The amounts of the three labels, in cents.
    qint64 totalCents_ = 0, paidCents_ = 0, unpaidCents_ = 0;
    // The selection copied from the dialog at load.
    qint32 codForn_ = 0;
    QString dataInicio_, dataFim_;
    qint16 situacao_ = 1;
    QString supplierName_, situationText_;
};
