/*
 * Lists the entry notes of one supplier, chosen in the frmRelaSelecaoNotasEntradas dialog. Each
 * note's check box writes its paid state to the data file at once, and clicking a note shows its
 * items below. Form_Load copies the dialog's supplier, period and situation into fields, fills the
 * list through NotaEntradaUmFornecedor with DestinoLista, then hides the dialog; unloading this
 * window unloads the dialog. The three cent totals are added to when the list fills and adjusted
 * on each check change, and showTotals writes them to the labels. The printed report reads those
 * labels and the listed rows, so printing and previewing never query again.
 */
#include "stock/frmMoviEntradaPecaConsultaFornecedor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "stock/EntryNotes.h"
#include "stock/frmRelaSelecaoNotasEntradas.h"

VELUTRA_REGISTER_FORM(frmMoviEntradaPecaConsultaFornecedor)

namespace {

// Column indexes of the note list, in the order Form_Load adds them. ColPago is the item text
// itself, which is why Lista_ItemCheck writes "Sim"/"Não" with setText and no column.
enum Col { ColPago = 0, ColCodigo = 1, ColData = 2, ColValor = 3, ColDataPagto = 4, ColObs = 5 };

// Parses a money text and scales it to two decimals as a whole number, so 12.5 gives 1250. Text
// that does not parse or does not scale gives 0.
qint64 centsOf(const QString& money) {
    qint64 c = 0;
    const auto v = PtBr::parseNumber(money);
    return v && PtBr::scaledUnits(*v, 2, &c) ? c : 0;
}

// The open selection dialog, or null once it is gone; every caller checks for null.
frmRelaSelecaoNotasEntradas* dialog() { return Forms::find<frmRelaSelecaoNotasEntradas>(); }

}  // namespace

frmMoviEntradaPecaConsultaFornecedor::frmMoviEntradaPecaConsultaFornecedor() {
    using namespace WindowBuild;
    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), true);
    lstPecas_ = ListWindow::list(this, QStringLiteral("lstPecas"), false);
    const auto amount = [this](const char* name) {
        QLabel* l = ListWindow::amountPanel(this, QString::fromLatin1(name));
        l->setText(QStringLiteral("0,00"));
        return l;
    };
    lblTotal_ = amount("lblTotal");
    lblPagas_ = amount("lblPagas");
    lblNaoPagas_ = amount("lblNaoPagas");
    auto* btnPrint = iconButton(this, QStringLiteral("btnPrint"), QStyle::SP_DialogSaveButton);
    btnPrint->setToolTip(QStringLiteral("Imprime o relatório"));
    auto* btnPrevisualizar =
        iconButton(this, QStringLiteral("btnPrevisualizar"), QStyle::SP_FileDialogContentsView);
    btnPrevisualizar->setToolTip(QStringLiteral("Pré-Visualizar a impressão"));
    auto* btnVoltar = iconButton(this, QStringLiteral("btnVoltar"), QStyle::SP_ArrowBack);
    btnVoltar->setToolTip(QStringLiteral("Clique aqui para Voltar à Tela Inicial"));
    // A hidden label whose change event prints just as the print button does, so a text change on
    // it starts printing.
    lblPrint_ = new ChangeLabel(QStringLiteral("0"), this);
    lblPrint_->setObjectName(QStringLiteral("lblPrint"));
    lblPrint_->hide();

    Captions caption(this, {QStringLiteral("Rotulos_2"), QStringLiteral("Rotulos_3"),
                            QStringLiteral("Rotulos_5")});
    QHBoxLayout* totals =
        ListWindow::totalsRow(caption, {{QStringLiteral("Total de Notas:"), lblTotal_},
                                        {QStringLiteral("Notas Pagas:"), lblPagas_},
                                        {QStringLiteral("Não Pagas:"), lblNaoPagas_}});
    for (QPushButton* b : {btnPrint, btnPrevisualizar, btnVoltar}) totals->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Lista_, 3);
    main->addWidget(lstPecas_, 2);
    main->addLayout(totals);
    resize(900, 560);

    // A check change is written to the data file at once by Lista_ItemCheck, and a click shows
    // that note's items.
    connect(Lista_, &ListView::itemChecked, this,
            [this](int index, bool checked) { Lista_ItemCheck(index, checked); });
    connect(Lista_, &ListView::itemClicked, this, [this](int) { Lista_ItemClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPrevisualizar, &QPushButton::clicked, this, [this] { btnPrevisualizar_Click(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(lblPrint_, &ChangeLabel::changed, this, [this] { btnPrint_Click(); });
}

void frmMoviEntradaPecaConsultaFornecedor::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Consulta Notas de Entrada de Fornecedor]"));
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Pago"), 700);
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Data"), 1500);
    Lista_->addColumn(QStringLiteral("Valor"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Data Pagto"), 1500);
    Lista_->addColumn(QStringLiteral("Observações"), 5000);
    EntryNotes::setupItemColumns(lstPecas_);

    // The selection is copied only while the dialog exists; otherwise the fields keep their
    // defaults (supplier 0, empty dates, situation 1).
    if (frmRelaSelecaoNotasEntradas* d = dialog()) {
        codForn_ = qint32(d->supplierCode());
        dataInicio_ = PtBr::date(d->firstDay());
        dataFim_ = PtBr::date(d->lastDay());
        situacao_ = qint16(d->situation());
        supplierName_ = d->supplierName();
        situationText_ = d->situationText();
    }
    // A local variable, because NotaEntradaUmFornecedor takes every argument by reference.
    qint32 destino = DestinoLista;
    NotaEntradaUmFornecedor(destino, codForn_, dataInicio_, dataFim_, situacao_);
    // The dialog is hidden, not closed, after the fill. Its getters keep answering for the print
    // header, and Form_Unload unloads it.
    Forms::hide(dialog());
}

void frmMoviEntradaPecaConsultaFornecedor::Form_Unload(bool& cancel) {
    (void)cancel;
    // cancel is never set, so closing always goes ahead and takes the dialog with it.
    if (frmRelaSelecaoNotasEntradas* d = dialog()) d->unload();
}

void frmMoviEntradaPecaConsultaFornecedor::showTotals() {
    // Each total is kept in cents and shown with two decimals, so 123450 shows as the pt-BR text
    // of 1234.50.
    lblTotal_->setText(PtBr::formatUnits(totalCents_, 2));
    lblPagas_->setText(PtBr::formatUnits(paidCents_, 2));
    lblNaoPagas_->setText(PtBr::formatUnits(unpaidCents_, 2));
}

void frmMoviEntradaPecaConsultaFornecedor::NotaEntradaUmFornecedor(qint32& destino, qint32& codForn,
                                                                   QString& dataInicio,
                                                                   QString& dataFim,
                                                                   qint16& situacao) {
    if (destino == DestinoLista) {
        Lista_->clear();
        const auto from = PtBr::parseDate(dataInicio);
        const auto to = PtBr::parseDate(dataFim);
        EntryNotes::SupplierNotes notes;
        // The query runs only when both dates parse. Otherwise notes stays empty and the "no
        // record" message below is shown.
        if (from && to)
            notes = EntryNotes::supplierRows(BancoDados(), codForn, *from, *to, situacao);
        // With no rows the list stays cleared and the totals and labels are left as they were.
        if (notes.rows.isEmpty()) {
            MsgBox(QStringLiteral("Nenhum Registro Localizado com sua pesquisa"), MsgButtons::OK,
                   MsgIcon::Exclamation, NomeEmpresa);
            return;
        }
        Lista_->setCheckBoxes(true);
        Lista_->setTable(std::move(notes.rows));
        // notes.paid counts from 0 while list rows count from 1, hence i + 1.
        for (int i = 0; i < notes.paid.size(); ++i)
            if (notes.paid.at(i)) Lista_->setChecked(i + 1, true);
        // The query's sums are added to the running totals, which Lista_ItemCheck later moves
        // between paid and unpaid.
        totalCents_ += notes.totalCents;
        paidCents_ += notes.paidCents;
        unpaidCents_ += notes.unpaidCents;
        showTotals();
        return;
    }
    // Only the printer and preview outputs go on; any other code ends here.
    if (destino != DestinoImpressora && destino != DestinoPreVisualizacao) return;

    // The header names the supplier, period and situation the dialog shows
    // now; once the dialog is gone, those the list was filled with.
    QString name = supplierName_, first = dataInicio_, last = dataFim_, situation = situationText_;
    if (frmRelaSelecaoNotasEntradas* d = dialog()) {
        name = d->supplierName();
        first = PtBr::date(d->firstDay());
        last = PtBr::date(d->lastDay());
        situation = d->situationText();
    }
    using namespace ReportPage;
    Layout page;
    page.title = {QStringLiteral("NOTAS DE ENTRADA DE FORNECEDOR")};
    page.labelLines = {
        {Label::today(QStringLiteral("Data.......: "))},
        {Label::text(QStringLiteral("Fornecedor.: "), name)},
        {Label::text(QStringLiteral("Período....: "),
                     QStringLiteral("de ") + first + QStringLiteral(" até ") + last)},
        {Label::text(QStringLiteral("Situação...: "), PadRight(situation, 20)), Label::rowCount(),
         Label::showing()}};
    // The column titles, padded with 30 spaces.
    page.header = {
        QStringLiteral("CÓDIGO - DATA       - VALOR      - PAGO - DATA PAGTO - OBSERVAÇÕES") +
        QString(30, QLatin1Char(' '))};
    // One printed line per row. Each entry takes a list column by index, with a width and a
    // padding side, so code is printed first and the paid mark fourth.
    page.rowLines = {{{ColCodigo, 6, Fit::PadRight},
                      {ColData, 10, Fit::PadRight},
                      {ColValor, 10, Fit::PadLeft},
                      {ColPago, 4, Fit::PadRight},
                      {ColDataPagto, 10, Fit::PadRight},
                      {ColObs, 42, Fit::PadRight}}};
    // Each sum stands under "VALOR"; one wider than the ten places there
    // (from ten million, "12.345.678,90") is printed whole, one space after
    // its label, and its line grows.
    const auto totalLine = [](const QString& label, const QString& sum) {
        // For example, "1.234,56" (8 characters) is padded to 12, while a 14-character sum stays
        // 14 wide.
        return label + QLatin1Char(' ') + PadLeft(sum, std::max(12, static_cast<int>(sum.size())));
    };
    // The sums are the labels' texts, that is, what showTotals last wrote after the fill and any
    // check changes.
    page.trailingLines = {totalLine(QStringLiteral("TOTAL NOTAS.......:"), lblTotal_->text()),
                          totalLine(QStringLiteral("TOTAL NOTAS PAGAS.:"), lblPagas_->text()),
                          totalLine(QStringLiteral("T. NOTAS NÃO PAGAS:"), lblNaoPagas_->text())};
    QList<QStringList> rows;
    rows.reserve(Lista_->count());
    // List rows run from 1 to count inclusive.
    for (int i = 1; i <= Lista_->count(); ++i) rows.append(Lista_->row(i));
    PrintReportPage(destino, page, rows, formName());
}

void frmMoviEntradaPecaConsultaFornecedor::Lista_ItemCheck(int index, bool checked) {
    // A row whose code column does not parse to a number gives 0 and is not written.
    const qint64 code = PtBr::wholeNumber(Lista_->text(index, ColCodigo)).value_or(0);
    if (!code) return;
    // One date serves both the stored payment and the shown Data Pagto, so the two agree.
    const QDate today = QDate::currentDate();
    if (!EntryNotes::setPaid(BancoDados(), code, checked, today)) {
        Lista_->setChecked(index, !checked);  // the mark shows what the file holds
        MsgBox(QStringLiteral("Não foi possível gravar a situação da Nota.") + QChar(13) +
                   BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical, NomeEmpresa);
        return;
    }
    // The note's value is read from the list, not the file, so the totals move by exactly what the
    // row shows.
    const qint64 value = centsOf(Lista_->text(index, ColValor));
    Lista_->setText(index, checked ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // Unchecking blanks the payment date with a single space.
    Lista_->setSubItem(index, ColDataPagto, checked ? PtBr::date(today) : QStringLiteral(" "));
    // For example, checking a note of "150,00" moves 15000 cents from unpaid to paid; the total of
    // the notes is unchanged.
    paidCents_ += checked ? value : -value;
    unpaidCents_ += checked ? -value : value;
    showTotals();
}

void frmMoviEntradaPecaConsultaFornecedor::Lista_ItemClick() {
    const int i = Lista_->selectedIndex();
    // Index 0 means no row is selected, and code 0 is passed on.
    qint32 code = i ? qint32(PtBr::wholeNumber(Lista_->text(i, ColCodigo)).value_or(0)) : 0;
    PG_Pecas(code);
}

void frmMoviEntradaPecaConsultaFornecedor::PG_Pecas(qint32& codigo) {
    // The item list is filled by EntryNotes::showItems for this code.
    EntryNotes::showItems(BancoDados(), codigo, lstPecas_);
}

void frmMoviEntradaPecaConsultaFornecedor::btnPrint_Click() {
    // The selection arguments are placeholders: for the print outputs NotaEntradaUmFornecedor
    // takes the header from the fields or the open dialog.
    qint32 destino = DestinoImpressora, cod = 0;
    QString a, b;
    qint16 s = 0;
    NotaEntradaUmFornecedor(destino, cod, a, b, s);
}

void frmMoviEntradaPecaConsultaFornecedor::btnPrevisualizar_Click() {
    // As for printing, but with the preview output.
    qint32 destino = DestinoPreVisualizacao, cod = 0;
    QString a, b;
    qint16 s = 0;
    NotaEntradaUmFornecedor(destino, cod, a, b, s);
}

void frmMoviEntradaPecaConsultaFornecedor::btnVoltar_Click() { unload(); }
