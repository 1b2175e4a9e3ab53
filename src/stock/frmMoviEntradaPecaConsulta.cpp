#include "stock/frmMoviEntradaPecaConsulta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "stock/EntryNotes.h"
#include "stock/Rights.h"

VELUTRA_REGISTER_FORM(frmMoviEntradaPecaConsulta)

frmMoviEntradaPecaConsulta::frmMoviEntradaPecaConsulta() {
    using namespace WindowBuild;
    ListWindow::Period period(this);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    cboOS_ = new QComboBox(this);
    cboOS_->setObjectName(QStringLiteral("cboOS"));
    cboOS_->addItems(
        {QStringLiteral("Pagas"), QStringLiteral("Não Pagas"), QStringLiteral("Todas")});
    btnTodos_ = pushButton(
        this, QStringLiteral("btnTodos"), QStringLiteral("Todos Registros"),
        QStringLiteral("Clique aqui para Visualizar Todos os Registro do Banco de Dados"));
    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), true);
    lstPecas_ = ListWindow::list(this, QStringLiteral("lstPecas"), false);
    btnOBS_ = iconButton(this, QStringLiteral("btnOBS"), QStyle::SP_FileDialogDetailedView);
    btnOBS_->setToolTip(QStringLiteral("Alterar Observações"));
    btnExcluir_ = iconButton(this, QStringLiteral("btnExcluir"), QStyle::SP_TrashIcon);
    btnExcluir_->setToolTip(QStringLiteral("Excluir Nota de Entrada"));
    btnNovo_ = iconButton(this, QStringLiteral("btnNovo"), QStyle::SP_FileIcon);
    btnNovo_->setToolTip(QStringLiteral("Adicionar Nova Nota de Entrada"));

    WindowBuild::Captions caption(this);
    QHBoxLayout* filters = period.row(caption);
    rotulo0_ = period.de;
    rotulo1_ = period.ate;
    rotulo2_ = caption(QStringLiteral("Situação:"), cboOS_);
    filters->addWidget(rotulo2_);
    filters->addWidget(cboOS_);
    filters->addWidget(btnTodos_);
    filters->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(
        label(this, QStringLiteral("Rotulos_20"), QStringLiteral("Notas de Entrada Cadastradas:")));
    main->addWidget(Lista_, 3);
    main->addWidget(
        label(this, QStringLiteral("Rotulos_10"), QStringLiteral("Lista de Peças Adicionados:")));
    main->addWidget(lstPecas_, 2);
    main->addLayout(ListWindow::buttonRow({btnOBS_, btnExcluir_, btnNovo_}));
    resize(900, 600);

    // Enter moves on, letters arrive in capitals, Escape closes the window.
    KeyRule::Options keys;
    keys.escapeCloses = true;
    KeyRule::install(this, keys);

    connect(btnTodos_, &QPushButton::clicked, this, [this] { btnTodos_Click(); });
    connect(cboOS_, &QComboBox::activated, this, [this](int) { cboOS_Click(); });
    connect(Lista_, &ListView::itemClicked, this, [this](int) { Lista_ItemClick(); });
    // "P" is the window's own key: the list does not search by it.
    Lista_->setCommandKeys({Qt::Key_P});
    connect(Lista_, &ListView::keyPressed, this, [this](int key, int) { Lista_KeyDown(key); });
    connect(btnOBS_, &QPushButton::clicked, this, [this] { btnOBS_Click(); });
    connect(btnExcluir_, &QPushButton::clicked, this, [this] { btnExcluir_Click(); });
    connect(btnNovo_, &QPushButton::clicked, this, [this] { btnNovo_Click(); });
}

void frmMoviEntradaPecaConsulta::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Consulta Notas de Entrada]"));
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 1000);
    Lista_->addColumn(QStringLiteral("Fornecedor"), 2700);
    Lista_->addColumn(QStringLiteral("Data"), 1500);
    Lista_->addColumn(QStringLiteral("Valor"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Pago"), 700);
    Lista_->addColumn(QStringLiteral("Data Pagto."), 1500);
    Lista_->addColumn(QStringLiteral("Observações"), 2500);
    EntryNotes::setupItemColumns(lstPecas_);
    const QDate today = QDate::currentDate();
    txtDataInicio_->setDate(PtBr::addMonths(today, -1));
    txtDataFim_->setDate(today);
    cboOS_->setCurrentIndex(EntryNotes::All);
    btnTodos_Click();

    if (ModoAbertura != ModoRelaNotasFornecedor) return;
    // Opened on the note of the report window's selected row.
    QString reportRow;
    if (Form* report = Forms::find(QStringLiteral("frmRelatorio")))
        if (auto* l = report->findChild<ListView*>(QStringLiteral("Lista")))
            if (const int i = l->selectedIndex()) reportRow = l->text(i);
    // A note outside the period is not listed: no other note is then drawn
    // selected beside its items.
    if (reportRow.isEmpty() || FindInList(Lista_, reportRow, 1, true, true) <= 0)
        Lista_->setSelectedIndex(0);
    Lista_->setEnabled(false);
    qint32 code = qint32(PtBr::wholeNumber(reportRow).value_or(0));
    PG_Pecas(code);
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnExcluir_, btnTodos_, btnNovo_, rotulo0_, rotulo1_,
                                         rotulo2_, txtDataInicio_, txtDataFim_, cboOS_})
        w->hide();
}

qint64 frmMoviEntradaPecaConsulta::selectedNote() const {
    const int i = Lista_->selectedIndex();
    return i ? PtBr::wholeNumber(Lista_->text(i)).value_or(0) : 0;
}

void frmMoviEntradaPecaConsulta::btnTodos_Click() {
    lstPecas_->clear();
    Lista_->setTable(EntryNotes::consultationRows(BancoDados(), txtDataInicio_->date(),
                                                  txtDataFim_->date(), cboOS_->currentIndex()));
    // The row drawn selected is the note whose items are shown, or none: the
    // refill empties the items, so no note is selected until one is picked.
    Lista_->setSelectedIndex(0);
}

// After a change to a note: the refilled list selects it again and shows its
// items, as a click on it would, so the next key or button acts on the note
// drawn selected beside its own items.
void frmMoviEntradaPecaConsulta::showNoteAgain(qint64 code) {
    ListTexts::selectCode(Lista_, code);
    if (!Lista_->selectedIndex()) return;
    Lista_->setFocus(Qt::OtherFocusReason);
    Lista_ItemClick();
}

void frmMoviEntradaPecaConsulta::cboOS_Click() { btnTodos_Click(); }

void frmMoviEntradaPecaConsulta::Lista_ItemClick() {
    qint32 code = qint32(selectedNote());
    PG_Pecas(code);
}

void frmMoviEntradaPecaConsulta::PG_Pecas(qint32& codigo) {
    // The call asks for the note's items; they are shown whether or not the
    // note's row is in the list (a note dated before the period, from the
    // report window).
    EntryNotes::showItems(BancoDados(), codigo, lstPecas_);
}

bool frmMoviEntradaPecaConsulta::Lista_KeyDown(int key) {
    if (key != Qt::Key_P) return false;
    const qint64 code = selectedNote();
    if (!code) return false;
    const auto paid = EntryNotes::isPaid(BancoDados(), code);
    if (!paid) {
        // A note deleted meanwhile, or a read that failed: said, never silent.
        noteNotWritten(
            QStringLiteral("Não foi possível ler a Nota de Entrada %1.").arg(PtBr::code(code)));
        return true;
    }
    bool written = true;
    if (*paid) {
        written = EntryNotes::setPaid(BancoDados(), code, false);
    } else {
        const QString answer = InputBox(QStringLiteral("Digite a Data do Pagamento"), NomeEmpresa,
                                        PtBr::date(QDate::currentDate()));
        // Cancel (or an empty answer) leaves the note as it was.
        if (answer.trimmed().isEmpty()) return true;
        const auto date = PtBr::parseDate(answer);
        if (!date) {
            MsgBox(QStringLiteral("Data Inválida"), MsgButtons::OK, MsgIcon::Exclamation,
                   NomeEmpresa);
            return true;
        }
        written = EntryNotes::setPaid(BancoDados(), code, true, *date);
    }
    if (!written) {
        noteNotWritten(QStringLiteral("Não foi possível gravar o pagamento da Nota de Entrada "
                                      "%1. Nada foi gravado.")
                           .arg(PtBr::code(code)));
        return true;
    }
    btnTodos_Click();
    // The note stays selected for the next key.
    showNoteAgain(code);
    return true;
}

void frmMoviEntradaPecaConsulta::btnOBS_Click() {
    const int i = Lista_->selectedIndex();
    if (!i || Lista_->text(i).isEmpty()) return;
    const qint64 code = PtBr::wholeNumber(Lista_->text(i)).value_or(0);
    const QString answer =
        InputBox(QStringLiteral("Digite Observações"), NomeEmpresa, Lista_->text(i, 6));
    if (answer.isEmpty()) return;
    if (answer.size() > EntryNotes::ObservationsMax) {
        MsgBox(QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (200)"),
               MsgButtons::OK, MsgIcon::Exclamation, NomeEmpresa);
        return;
    }
    if (!EntryNotes::setObservations(BancoDados(), code, PtBr::upper(answer))) {
        noteNotWritten(QStringLiteral("Não foi possível gravar as observações da Nota de "
                                      "Entrada %1. Nada foi gravado.")
                           .arg(PtBr::code(code)));
        return;
    }
    btnTodos_Click();
    if (Lista_->isEnabled()) showNoteAgain(code);
}

void frmMoviEntradaPecaConsulta::noteNotWritten(const QString& what) {
    const QString reason = BancoDados().lastError();
    MsgBox(what + QChar(13) +
               (reason.isEmpty() ? QStringLiteral("A nota não está mais no arquivo de dados.")
                                 : reason),
           MsgButtons::OK, MsgIcon::Critical, NomeEmpresa);
    // The list shows the notes as the data file holds them.
    const qint64 code = selectedNote();
    btnTodos_Click();
    if (code && Lista_->isEnabled()) showNoteAgain(code);
}

void frmMoviEntradaPecaConsulta::btnExcluir_Click() {
    const qint64 code = selectedNote();
    if (!code) return;
    if (!StockRights::administratorOrRefuse()) return;
    if (MsgBox(QStringLiteral("Excluir o Registro Selecionado"), MsgButtons::YesNoDefaultNo,
               MsgIcon::Question, NomeEmpresa) != MsgResult::Yes)
        return;
    if (!EntryNotes::remove(BancoDados(), code)) {
        MsgBox(QStringLiteral("Não foi possível excluir a Nota de Entrada. Nada foi excluído.") +
                   QChar(13) + BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Critical, NomeEmpresa);
        return;
    }
    lstPecas_->clear();
    btnTodos_Click();
}

void frmMoviEntradaPecaConsulta::btnNovo_Click() {
    ModoAbertura = ModoNormal;
    unload();
    Forms::show(QStringLiteral("frmMoviEntradaPeca"));
}
