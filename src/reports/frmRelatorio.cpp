/*
 * Runs many reports in one list window, picking the report by the global opening mode
 * ModoAbertura. On load it copies the choices of that mode's selection dialog (found by name
 * through Forms) into selection_, sets the title, fills the list through runReport(DestinoLista),
 * and then hides, unloads or keeps the dialog. Print and preview call runReport again with another
 * destination; the report functions then mostly print the rows the list already holds (listRows)
 * under a Reports layout, rather than reading the database again. showList is the single path by
 * which a Reports::List reaches the screen, and closing the window unloads the mode's dialog.
 */
#include "reports/frmRelatorio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/ReportOutput.h"
#include "orders/OrderLookup.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "reports/MoneyReports.h"
#include "reports/PartsSold.h"
#include "reports/ReportLists.h"

VELUTRA_REGISTER_FORM(frmRelatorio)

namespace {

// Owner name handed to PrintReportPage with every printout of this window.
const QString kOwner = QStringLiteral("frmRelatorio");

// A control of a selection dialog, read as its text ("" when the dialog or the
// control is not there).
QString dialogText(const QString& dialog, const QString& control) {
    // Returns "" when no dialog of that name is open. Otherwise it tries the control as a line
    // edit, a date picker, a label and a combo box, in that order.
    Form* form = Forms::find(dialog);
    if (!form) return {};
    if (auto* edit = form->control<QLineEdit>(control)) return edit->text();
    // Dates travel as PtBr date text and are parsed back by day() when a report runs.
    if (auto* date = form->control<QDateEdit>(control)) return PtBr::date(date->date());
    if (auto* label = form->control<QLabel>(control)) return label->text();
    if (auto* combo = form->control<QComboBox>(control)) return combo->currentText();
    return {};
}

// Returns -1 when the dialog or the combo box is absent, so a report sees -1 rather than a real
// choice.
qint16 dialogIndex(const QString& dialog, const QString& control) {
    Form* form = Forms::find(dialog);
    if (!form) return -1;
    auto* combo = form->control<QComboBox>(control);
    return combo ? qint16(combo->currentIndex()) : qint16(-1);
}

bool dialogTicked(const QString& dialog, const QString& control) {
    Form* form = Forms::find(dialog);
    if (!form) return false;
    // Looks the control up as any checkable button; a missing control reads as unticked.
    auto* box = form->findChild<QAbstractButton*>(control);
    return box && box->isChecked();
}

void hideDialog(const QString& dialog) { Forms::hide(Forms::find(dialog)); }

void unloadDialog(const QString& dialog) {
    // Unloads the dialog only when one of that name is open.
    if (Form* form = Forms::find(dialog)) form->unload();
}

}  // namespace

frmRelatorio::frmRelatorio() {
    setWindowTitle(QStringLiteral("Relatório"));
    Lista_ = new ListView(this);
    Lista_->setObjectName(QStringLiteral("Lista"));
    Lista_->setFont(QFont(QStringLiteral("Courier New"), 9));
    // Header clicks do not sort on their own; Lista_ColumnClick decides which reports may be
    // sorted.
    Lista_->setSortOnHeaderClick(false);

    // The print buttons and the print label come from ListWindow::printButtons; a change of the
    // label also starts a printout (see the connection below).
    const ListWindow::PrintButtons print = ListWindow::printButtons(this);
    btnPrevisualizar_ = print.previsualizar;
    btnPrint_ = print.print;
    lblPrint_ = print.lblPrint;
    btnVoltar_ =
        WindowBuild::pushButton(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
                                QStringLiteral("Clique aqui para Voltar à Tela Inicial"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrevisualizar_);
    buttons->addWidget(btnPrint_);
    buttons->addWidget(btnVoltar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lista_, 1);
    layout->addLayout(buttons);
    resize(760, 480);
    // The Voltar button is set as the cancel button, so it also closes the window when cancelled.
    setCancelButton(btnVoltar_);

    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPrevisualizar_, &QPushButton::clicked, this, [this] { btnPrevisualizar_Click(); });
    connect(btnVoltar_, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(lblPrint_, &ChangeLabel::changed, this, [this] { btnPrint_Click(); });
    // The activated row index is ignored; Lista_DblClick reads the selected index itself.
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    connect(Lista_, &ListView::columnClicked, this, [this](int c) { Lista_ColumnClick(c); });
}

// Only these four modes read a selection dialog here. Every other mode gets "", so readSelection
// leaves selection_ as it is and Form_Unload closes no dialog. The parts-sold dialog is absent
// because it fills the list itself.
QString frmRelatorio::dialogOf(qint16 mode) {
    switch (mode) {
        case ModoRelaNotasFornecedor:
            return QStringLiteral("frmRelaSelecaoNotasEntradas");
        case ModoRelaOS:
            return QStringLiteral("frmRelaSelecaoOS");
        case ModoRelaContas:
            return QStringLiteral("frmRelaSelecaoContasPR");
        case ModoRelaCheques:
            return QStringLiteral("frmRelaSelecaoCheques");
        default:
            return {};
    }
}

// Both dates are read as text for every dialog. The rest depends on the mode: the supplier's code
// and name for entry notes, four choices for accounts, and the cboPago choice for orders and
// cheques.
void frmRelatorio::readSelection(qint16 mode) {
    const QString dialog = dialogOf(mode);
    if (dialog.isEmpty()) return;
    selection_.first = dialogText(dialog, QStringLiteral("txtDataInicio"));
    selection_.last = dialogText(dialog, QStringLiteral("txtDataFim"));
    switch (mode) {
        case ModoRelaNotasFornecedor:
            // A code that is not a number reads as 0.
            selection_.code = dialogText(dialog, QStringLiteral("txtCodForn")).trimmed().toInt();
            selection_.caption = dialogText(dialog, QStringLiteral("lblFornecedor"));
            selection_.index = dialogIndex(dialog, QStringLiteral("cboPago"));
            selection_.choiceText = dialogText(dialog, QStringLiteral("cboPago"));
            break;
        case ModoRelaContas:
            selection_.index = dialogIndex(dialog, QStringLiteral("cboContas"));
            selection_.option = dialogTicked(dialog, QStringLiteral("chkNome"));
            selection_.show = dialogIndex(dialog, QStringLiteral("cboExibir"));
            selection_.order = dialogIndex(dialog, QStringLiteral("cboOrdem"));
            // choiceText is the shown text of the choice; the printed layouts use it in their
            // headings.
            selection_.choiceText = dialogText(dialog, QStringLiteral("cboExibir"));
            break;
        default:
            selection_.index = dialogIndex(dialog, QStringLiteral("cboPago"));
            selection_.choiceText = dialogText(dialog, QStringLiteral("cboPago"));
    }
}

// Returns the text that follows NomeEmpresa in the title; "" leaves the title "Relatório". The
// payment-breakdown modes name the order through the global CodRegistro.
QString frmRelatorio::captionFor(qint16 mode) const {
    switch (mode) {
        case ModoRelaNotasFornecedor:
            return QStringLiteral(" - [Relatório de Notas de Entrada do Fornecedor: ") +
                   selection_.caption + QLatin1Char(']');
        case ModoRelaEstoqueGeral:
            return QStringLiteral(" - [Relatório de Estoque Geral de Peças]");
        case ModoPagtoCheque:
        case ModoPagtoCarne:
        case ModoPagtoPersonalizado:
            return QStringLiteral(" - [Consulta Forma de Pagto O.S. ") + PtBr::code(CodRegistro) +
                   QLatin1Char(']');
        case ModoRelaOS:
            return QStringLiteral(" - [Relatório de Ordens de Serviços]");
        case ModoRelaContas: {
            QString head;
            // Index 0 is payables and 1 is receivables. Any other index, including -1 when the
            // dialog was gone, gives no caption; otherwise it yields " - [Relatório de Contas a
            // Receber de: <first> à <last>]".
            if (selection_.index == 0)
                head = QStringLiteral(" - [Relatório de Contas a Pagar de: ");
            else if (selection_.index == 1)
                head = QStringLiteral(" - [Relatório de Contas a Receber de: ");
            else
                return QString();
            return head + selection_.first + QStringLiteral(" à ") + selection_.last +
                   QLatin1Char(']');
        }
        case ModoRelaDevedores:
            return QStringLiteral(" - [Lista de Devedores]");
        case ModoRelaCheques:
            return QStringLiteral(" - [Relatório de Cheques]");
        case ModoRelaVisitasClientes:
            return QStringLiteral(" - [Relatório de Visitas de Clientes]");
        case ModoRelaVisitasVeiculos:
            return QStringLiteral(" - [Relatório de Visitas de Veículos]");
        case ModoRelaCompras:
            return QStringLiteral(" - [Lista de Compras]");
        case ModoRelaAniversariantes:
            return QStringLiteral(" - [Aniversariantes de ") +
                   Reports::monthName(QDate::currentDate().month()) + QLatin1Char(']');
        case ModoRelaPecas:
            return QStringLiteral(" - [Relatório de Peças]");
        case ModoRelaPecasVendidas:
            return QStringLiteral(" - [Relatório de Peças/Serviços Vendidos]");
        default:
            return QString();
    }
}

void frmRelatorio::Form_Load() {
    CentreForm(this, 0);
    // The mode is copied from the global before anything else, because later opens of other
    // windows may change ModoAbertura.
    mode_ = ModoAbertura;
    // The selection must be read before runReport, which uses only the copy in selection_. That
    // copy also lets the dialog be hidden and later unloaded without losing the choices.
    readSelection(mode_);
    const QString caption = captionFor(mode_);
    if (!caption.isEmpty()) setWindowTitle(NomeEmpresa + caption);
    runReport(DestinoLista);
    switch (mode_) {
        case ModoRelaNotasFornecedor:
        case ModoRelaOS:
        case ModoRelaContas:
        case ModoRelaCheques:
            // The dialog stays loaded but hidden; Form_Unload closes it with this window.
            hideDialog(dialogOf(mode_));
            break;
        case ModoRelaEstoqueGeral:
            unloadDialog(QStringLiteral("frmRelaSelecaoNotasEntradas"));
            break;
        case ModoPagtoCheque:
        case ModoPagtoCarne:
        case ModoPagtoPersonalizado:
            // The payment-breakdown modes have nothing to print, since runReport runs them only
            // for the list, so their print buttons are hidden.
            btnPrint_->hide();
            btnPrevisualizar_->hide();
            break;
        default:
            break;
    }
}

// Dispatches on the mode kept at load. Print and preview reuse the same call with another
// destination; a mode not listed does nothing.
void frmRelatorio::runReport(qint32 destino) {
    const Selection& s = selection_;
    switch (mode_) {
        case ModoRelaNotasFornecedor:
            NotaEntradaUmFornecedor(destino, s.code, s.first, s.last, s.index);
            break;
        case ModoRelaEstoqueGeral:
            EstoqueGeral(destino);
            break;
        case ModoPagtoCheque:
            // The payment-breakdown kind is passed as -1 for cheques, 0 for a booklet and 2 for a
            // custom plan.
            if (destino == DestinoLista) FormaPagto(destino, -1, CodRegistro);
            break;
        case ModoPagtoCarne:
            if (destino == DestinoLista) FormaPagto(destino, 0, CodRegistro);
            break;
        case ModoPagtoPersonalizado:
            if (destino == DestinoLista) FormaPagto(destino, 2, CodRegistro);
            break;
        case ModoRelaOS:
            OrdensServico(destino, s.first, s.last, s.index);
            break;
        case ModoRelaContas:
            // Printed without the names, as on screen they were asked for.
            ContasPagarReceber(destino, s.index, s.first, s.last,
                               destino == DestinoLista ? s.option : false);
            break;
        case ModoRelaDevedores:
            ListaDeFiados(destino);
            break;
        case ModoRelaCheques:
            Cheques(destino, s.first, s.last, s.index);
            break;
        case ModoRelaVisitasClientes:
            Visitas(destino, true, false);
            break;
        case ModoRelaVisitasVeiculos:
            Visitas(destino, false, true);
            break;
        case ModoRelaCompras:
            ListaDeCompras(destino);
            break;
        case ModoRelaAniversariantes:
            Aniversariantes(destino);
            break;
        case ModoRelaPecas:
            RelaPecas(destino);
            break;
        // The list is not filled here. For a printout RelaPecasVendidas uses only its layout and
        // the list's rows, so today's dates and "T" do not change what is printed.
        case ModoRelaPecasVendidas:
            // The dialog fills the list itself; print and preview use the list.
            if (destino != DestinoLista) {
                const QString today = PtBr::date(QDate::currentDate());
                RelaPecasVendidas(destino, today, today, QStringLiteral("T"));
            }
            break;
        default:
            break;
    }
}

void frmRelatorio::btnPrint_Click() { runReport(DestinoImpressora); }
void frmRelatorio::btnPrevisualizar_Click() { runReport(DestinoPreVisualizacao); }
void frmRelatorio::btnVoltar_Click() { unload(); }

// Closes the mode's selection dialog, which Form_Load only hid; cancel is never set, so the close
// always goes ahead.
void frmRelatorio::Form_Unload(bool& cancel) {
    (void)cancel;
    const QString dialog = dialogOf(mode_);
    if (!dialog.isEmpty()) unloadDialog(dialog);
}

void frmRelatorio::Lista_DblClick() {
    // The list's indices start at 1 (0 or less means no selection), while the model's row extras
    // start at 0, hence index - 1.
    const int index = Lista_->selectedIndex();
    if (index < 1) return;
    const QString text = Lista_->text(index);
    // Record rows carry an icon, while the not-found and totals rows do not, so rows without one
    // are ignored for entry notes and orders.
    const bool hasIcon = Lista_->listModel()->extras(index - 1) &&
                         !Lista_->listModel()->extras(index - 1)->icon.isNull();
    switch (mode_) {
        case ModoRelaNotasFornecedor:
            if (!hasIcon) return;
            // The opening mode and record code are set as globals before the next window is shown.
            ModoAbertura = ModoRelaNotasFornecedor;
            Forms::show(QStringLiteral("frmMoviEntradaPecaConsulta"));
            break;
        case ModoRelaEstoqueGeral:
            ModoAbertura = ModoEstoquePeca;
            // The stock mode does not check for an icon; a row whose text is not a number gives
            // code 0.
            CodRegistro = text.trimmed().toInt();
            Forms::show(QStringLiteral("frmMoviEstoque"));
            break;
        case ModoRelaOS:
            if (!hasIcon) return;
            OrderLookup::showOrder(text.trimmed().toInt());
            ModoAbertura = ModoRelaOS;
            break;
        case ModoRelaDevedores:
            if (text.trimmed().isEmpty()) return;
            ModoAbertura = ModoRelaDevedores;
            CodRegistro = text.trimmed().toInt();
            Forms::show(QStringLiteral("frmMoviFiadosConta"));
            break;
        default:
            break;
    }
}

// Only cheques and the two visit reports can be sorted. Clicking the sorted column flips the
// direction; another column sorts ascending. For example, clicks on column 2, column 2 and column
// 3 give 2 ascending, 2 descending, then 3 ascending.
void frmRelatorio::Lista_ColumnClick(int column) {
    if (mode_ != ModoRelaCheques && mode_ != ModoRelaVisitasClientes &&
        mode_ != ModoRelaVisitasVeiculos)
        return;
    if (column == sortKey_) {
        descending_ = !descending_;
    } else {
        sortKey_ = column;
        descending_ = false;
        sorted_ = true;
    }
    if (sorted_)
        Lista_->sortByColumn(sortKey_, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- the list and its printout -------------------------------------------------------

void frmRelatorio::showList(Reports::List report) {
    // Columns are rebuilt before any error check, so an error or empty report still shows the
    // right headers over an empty list.
    Lista_->clear();
    Lista_->clearColumns();
    for (const Reports::Column& c : report.columns)
        Lista_->addColumn(c.header, c.twips, c.alignment);
    // A column as narrow as its twips gives cut its header ("Unid. Med").
    WindowBuild::fitHeaders(Lista_);
    if (!report.error.isEmpty()) {
        MsgBox(QStringLiteral("Não foi possível ler os dados do relatório: ") + report.error,
               MsgButtons::OK, MsgIcon::Exclamation, NomeEmpresa);
        return;
    }
    if (!report.emptyMessage.isEmpty()) {
        // A plain empty message shows with no icon under AppTitle; any other shows with an
        // exclamation under NomeEmpresa.
        if (report.emptyMessagePlain)
            MsgBox(report.emptyMessage, MsgButtons::OK, MsgIcon::None, AppTitle);
        else
            MsgBox(report.emptyMessage, MsgButtons::OK, MsgIcon::Exclamation, NomeEmpresa);
        return;
    }
    // A long report's compact table goes into the list as it is.
    if (report.rows.isEmpty())
        Lista_->setTable(std::move(report.table));
    else
        Lista_->setRows(report.rows);
    // Runs after the rows are in, because it measures the cells the list now holds.
    showLabelRowsWhole(report);
    // One repaint for the icons of every row: a repaint per row took most of
    // the time of a list of ten years of orders.
    if (!report.icon.isEmpty())
        Lista_->setIcons(report.icon, style()->standardIcon(QStyle::SP_FileIcon));
    widenToColumns();
}

// The window opens as wide as its columns with every value whole (the main
// window's area bounds it when it is shown there); it never narrows.
void frmRelatorio::widenToColumns() {
    // The window's target width is the whole column width plus the list's two frame edges, a
    // vertical scroll bar, the layout margins and 2 pixels.
    const int margins = layout() ? layout()->contentsMargins().left() +
                                       layout()->contentsMargins().right()
                                 : 0;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Lista_);
    const int want =
        Lista_->wholeColumnsWidth() + 2 * Lista_->frameWidth() + scrollBar + margins + 2;
    int room = want;
    // The screen's free width bounds it; inside the main window's MDI area, that area's viewport
    // minus two sub-window frames replaces the screen bound.
    if (QScreen* screen = this->screen()) room = screen->availableGeometry().width();
    if (QMdiArea* area = Forms::mdiArea())
        room = area->viewport()->width() -
               2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, area);
    const int frame = isWindow() ? frameGeometry().width() - width() : 0;
    // The window decoration is taken off the room; only growth is applied. For example, want 900
    // and room 800 with no frame gives 800, which replaces a width of 760, while want 700 leaves
    // 760 as it is.
    const int width = std::min(want, room - frame);
    if (width > this->width()) resize(width, height());
}

// The rows without the record icon are the not-found row and the totals rows;
// their labels stand in whatever column the report gives them and show whole
// ("Registro Não Localizado" was cut to "Registro Não Loc" in a narrow column).
// A list without icons is measured only when it is the single not-found row.
void frmRelatorio::showLabelRowsWhole(const Reports::List& report) {
    // The rows as the list now holds them (a compact table has moved there).
    const int rows = Lista_->count();
    // A list without icons is measured only when it holds exactly one row.
    const bool single = report.icon.isEmpty() && rows == 1;
    if (report.icon.isEmpty() && !single) return;
    const QFontMetrics metrics(Lista_->font());
    const int margin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Lista_) + 1);
    QHeaderView* header = Lista_->header();
    for (int r = 0; r < rows; ++r) {
        // The rows measured are those with no icon flag or beyond the icon list. List rows start
        // at 1, hence r + 1.
        if (!single && (r >= report.icon.size() || report.icon[r])) continue;
        const QStringList cells = Lista_->row(r + 1);
        for (int c = 0; c < cells.size() && c < Lista_->columnCount(); ++c) {
            const int need = metrics.horizontalAdvance(cells[c]) + margin;
            // A column of width 1 or less is left alone; a column is only ever widened, to the
            // text width plus the focus-frame margins.
            if (header->sectionSize(c) > 1 && header->sectionSize(c) < need)
                header->resizeSection(c, need);
        }
    }
}

QList<QStringList> frmRelatorio::listRows() const {
    QList<QStringList> rows;
    rows.reserve(Lista_->count());
    // The list's rows start at 1, so i runs from 1 to count.
    for (int i = 1; i <= Lista_->count(); ++i) rows.push_back(Lista_->row(i));
    return rows;
}

void frmRelatorio::printRows(qint32 destino, const ReportPage::Layout& layout,
                             const QList<QStringList>& rows) {
    PrintReportPage(destino, layout, rows, kOwner);
}

void frmRelatorio::printList(qint32 destino, const ReportPage::Layout& layout) {
    printRows(destino, layout, listRows());
}

// ---- stock, parts, visits, shopping and birthdays ------------------------------------

void frmRelatorio::EstoqueGeral(qint32 Destino) {
    if (Destino == DestinoLista)
        showList(Reports::stockList(BancoDados()));
    else if (Destino == DestinoImpressora || Destino == DestinoPreVisualizacao)
        printList(Destino, Reports::stockLayout());
}

void frmRelatorio::RelaPecas(qint32 Destino) {
    if (Destino == DestinoLista) {
        showList(Reports::partsList(BancoDados()));
    } else if (Destino == DestinoImpressora || Destino == DestinoPreVisualizacao) {
        // Before each printout it asks whether to print the cost value; the answer picks the
        // layout. The printed rows are built from the rows on screen.
        const bool cost = MsgBox(QStringLiteral("Imprimir Valor Custo"), MsgButtons::YesNo,
                                 MsgIcon::Question, NomeEmpresa) == MsgResult::Yes;
        printRows(Destino, Reports::partsLayout(cost), Reports::partsPrintRows(listRows()));
    }
}

void frmRelatorio::Visitas(qint32 Destino, bool clientes, bool veiculos) {
    // Neither kind asked for gives no report; when both are asked for, clients win.
    if (!clientes && !veiculos) return;
    if (Destino == DestinoLista)
        showList(clientes ? Reports::clientVisits(BancoDados())
                          : Reports::vehicleVisits(BancoDados()));
    else if (Destino == DestinoImpressora || Destino == DestinoPreVisualizacao)
        printList(Destino, Reports::visitsLayout(clientes));
}

void frmRelatorio::ListaDeCompras(qint32 Destino) {
    if (Destino == DestinoLista)
        showList(Reports::shoppingList(BancoDados()));
    else if (Destino == DestinoImpressora || Destino == DestinoPreVisualizacao)
        printRows(Destino, Reports::shoppingLayout(), Reports::shoppingPrintRows(listRows()));
}

void frmRelatorio::Aniversariantes(qint32 Destino) {
    if (Destino == DestinoLista)
        showList(Reports::birthdayList(BancoDados(), QDate::currentDate()));
    else if (Destino == DestinoImpressora || Destino == DestinoPreVisualizacao)
        printList(Destino, Reports::birthdayLayout(QDate::currentDate()));
}

// ---- The reports that read a period from a selection dialog -----------------
// One supplier's entry notes, the payment breakdown of an order, the orders
// of a period, payables and receivables, debtors, cheques and parts sold.

namespace {

// Text that does not parse gives a null QDate, which is handed on to the report as it is.
QDate day(const QString& text) { return PtBr::parseDate(text).value_or(QDate()); }
bool prints(qint32 destino) {
    return destino == DestinoImpressora || destino == DestinoPreVisualizacao;
}

}  // namespace

void frmRelatorio::FormaPagto(qint32 Destino, qint16 tipo, qint32 codigo) {
    // The payment breakdown exists only as a list; any other destination does nothing.
    if (Destino != DestinoLista) return;
    // tipo -1 means cheques and 0 means a booklet; any other value, such as the 2 passed by
    // runReport, means a custom plan.
    const Reports::BreakdownKind kind = tipo == -1  ? Reports::BreakdownKind::Cheques
                                        : tipo == 0 ? Reports::BreakdownKind::Booklet
                                                    : Reports::BreakdownKind::Custom;
    showList(Reports::paymentBreakdown(BancoDados(), kind, codigo));
}

void frmRelatorio::OrdensServico(qint32 Destino, const QString& inicio, const QString& fim,
                                 qint16 situacao) {
    // The list reads the database with the dialog's period and situation. A printout reuses the
    // list's rows under a layout headed with the choice's text.
    if (Destino == DestinoLista)
        showList(Reports::ordersList(BancoDados(), day(inicio), day(fim), situacao));
    else if (prints(Destino))
        printList(Destino, Reports::ordersLayout(day(inicio), day(fim), selection_.choiceText));
}

void frmRelatorio::ContasPagarReceber(qint32 Destino, qint16 tipo, const QString& inicio,
                                      const QString& fim, bool nome) {
    // Only the list uses the show and order choices and the names option; a printout takes the
    // list's rows as shown.
    if (Destino == DestinoLista)
        showList(Reports::accountsList(BancoDados(), tipo, day(inicio), day(fim), selection_.show,
                                       selection_.order, nome));
    else if (prints(Destino))
        printList(Destino,
                  Reports::accountsLayout(tipo, day(inicio), day(fim), selection_.choiceText));
}

void frmRelatorio::ListaDeFiados(qint32 Destino) {
    if (Destino == DestinoLista)
        showList(Reports::debtorsList(BancoDados()));
    else if (prints(Destino))
        printList(Destino, Reports::debtorsLayout());
}

void frmRelatorio::Cheques(qint32 Destino, const QString& inicio, const QString& fim,
                           qint16 situacao) {
    if (Destino == DestinoLista)
        showList(Reports::chequesList(BancoDados(), day(inicio), day(fim), situacao));
    else if (prints(Destino))
        printList(Destino, Reports::chequesLayout(day(inicio), day(fim), selection_.choiceText));
}

void frmRelatorio::RelaPecasVendidas(qint32 Destino, const QString& inicio, const QString& fim,
                                     const QString& tipo) {
    // tipo is passed to Reports::partsSold unchanged; a printout ignores all three arguments and
    // prints the list's rows.
    if (Destino == DestinoLista)
        showList(Reports::partsSold(BancoDados(), day(inicio), day(fim), tipo));
    else if (prints(Destino))
        printList(Destino, Reports::partsSoldLayout());
}

void frmRelatorio::NotaEntradaUmFornecedor(qint32 Destino, qint32 fornecedor, const QString& inicio,
                                           const QString& fim, qint16 situacao) {
    // The printed heading names the supplier by the label text read from the dialog, while the
    // list query uses the numeric code.
    if (Destino == DestinoLista)
        showList(Reports::supplierNotes(BancoDados(), fornecedor, day(inicio), day(fim), situacao));
    else if (prints(Destino))
        printList(Destino, Reports::supplierNotesLayout(selection_.caption, day(inicio), day(fim),
                                                       selection_.choiceText));
}
