#pragma once
// The report window: shows one list report in its list, prints it (output 4)
// or draws it into the preview (5). Which report is the opening mode
// (ModoAbertura 21 to 38) at load; the report procedures are public so that
// the selection dialogs and the parts-sold dialog can run them.
//
// The window keeps the report it was loaded for, and the selection it read
// from its dialog then: print, preview, double-click, sorting and closing act
// on that report even when another window changed the opening mode since, or
// the dialog was closed meanwhile (a report printed with another report's
// procedure would print the wrong texts under the wrong headings).
#include <QString>

#include "platform/Controls.h"
#include "platform/Form.h"

namespace Reports {
struct List;
}
namespace ReportPage {
struct Layout;
}

class frmRelatorio : public Form {
    Q_OBJECT
  public:
    frmRelatorio();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void btnPrint_Click();
    void btnPrevisualizar_Click();
    void btnVoltar_Click();
    void Lista_DblClick();
    void Lista_ColumnClick(int column);

    // ---- the report procedures (Destino: 1 fill the list, 4 print, 5 preview) ----
    void NotaEntradaUmFornecedor(qint32 Destino, qint32 fornecedor, const QString& inicio,
                                 const QString& fim, qint16 situacao);
    void EstoqueGeral(qint32 Destino);
    void RelaPecas(qint32 Destino);
    void FormaPagto(qint32 Destino, qint16 tipo, qint32 codigo);
    void OrdensServico(qint32 Destino, const QString& inicio, const QString& fim, qint16 situacao);
    void ContasPagarReceber(qint32 Destino, qint16 tipo, const QString& inicio, const QString& fim,
                            bool nome);
    void ListaDeFiados(qint32 Destino);
    void Cheques(qint32 Destino, const QString& inicio, const QString& fim, qint16 situacao);
    void Visitas(qint32 Destino, bool clientes, bool veiculos);
    void ListaDeCompras(qint32 Destino);
    void Aniversariantes(qint32 Destino);
    void RelaPecasVendidas(qint32 Destino, const QString& inicio, const QString& fim,
                           const QString& tipo);

    // The report the window was loaded for (0 before its load).
    qint16 reportMode() const { return mode_; }

    // For the report procedures: the list, filled from a report's rows (with
    // the record icon where the report gives it), and a printout of the list's
    // rows as they stand (output 4 or 5) on the text report page.
    ListView* list() const { return Lista_; }
    void showList(Reports::List report);
    void showLabelRowsWhole(const Reports::List& report);
    void widenToColumns();
    void printList(qint32 destino, const ReportPage::Layout& layout);
    // The same with rows made for printing from the list's rows.
    void printRows(qint32 destino, const ReportPage::Layout& layout,
                   const QList<QStringList>& rows);
    QList<QStringList> listRows() const;

  private:
    // The selection a dialog held when the report loaded.
    struct Selection {
        qint32 code = 0;      // supplier (21)
        QString first, last;  // the period, "dd/mm/yyyy"
        qint16 index = 0;     // the dialog's situation or account kind
        bool option = false;  // the dialog's name option (27)
        QString caption;      // the supplier's name (21)
        int show = 2;         // which accounts (27)
        int order = 1;        // their order (27)
        QString choiceText;   // the situation or accounts shown, as printed
    };
    // Runs the report of the loaded mode with the output code.
    void runReport(qint32 destino);
    QString captionFor(qint16 mode) const;
    // The selection dialog the mode reads ("" for none).
    static QString dialogOf(qint16 mode);
    void readSelection(qint16 mode);

    ListView* Lista_ = nullptr;
    QPushButton *btnPrevisualizar_ = nullptr, *btnPrint_ = nullptr, *btnVoltar_ = nullptr;
    ChangeLabel* lblPrint_ = nullptr;
    qint16 mode_ = 0;
    Selection selection_;
    // Column sorting of modes 29 to 31: the key, the order, and whether the
    // list is sorted yet.
    int sortKey_ = 0;
    bool descending_ = false;
    bool sorted_ = false;
};
