/*
 * Keeps a book of origins: dated entries, each with an origin text and four amounts (Dinheiro,
 * Cheque à Vista, Cheque à Prazo, Duplicata). The rows of a date period are listed through
 * OriginsBook::list. A row click copies the row into the fields and stores its code in the date
 * field's "tag" property, which Alterar and Excluir read as the chosen entry. Inclusion and
 * alteration first pass fieldsPass, and then afterWrite clears the fields, lists again and moves
 * the focus back. LivroOrigem prints or previews the rows as the list shows them.
 */
#include "finance/frmMoviLivroOrigem.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "finance/FinanceWindow.h"
#include "finance/OriginsBook.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmMoviLivroOrigem)

frmMoviLivroOrigem::frmMoviLivroOrigem() {
    setWindowTitle(QStringLiteral("Livro de Origem"));
    using Registers::field;
    txtData_ = field(this, QStringLiteral("txtData"), 10);
    txtOrigem_ = field(this, QStringLiteral("txtOrigem"), 100);
    txtDinheiro_ = field(this, QStringLiteral("txtDinheiro"), 0);
    txtAvista_ = field(this, QStringLiteral("txtAvista"), 0);
    txtAPrazo_ = field(this, QStringLiteral("txtAPrazo"), 0);
    txtDuplicata_ = field(this, QStringLiteral("txtDuplicata"), 0);
    // Period builds the start and end date editors and their row; Form_Load sets them.
    ListWindow::Period period(this);
    txtDataInicio_ = period.inicio;
    txtDataFim_ = period.fim;
    entryButtons_ = FinanceWindow::entryButtons(this, true);
    btnPreenche_ = ListWindow::fillButton(this, true);
    const ListWindow::PrintButtons print = ListWindow::printButtons(this);
    btnPrevisualizar_ = print.previsualizar;
    btnPrint_ = print.print;
    // A ChangeLabel whose change prints straight to the printer, as btnPrint_ does.
    lblPrint_ = print.lblPrint;
    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), true);

    WindowBuild::Captions caption(this);
    auto* g = new QGridLayout;
    g->addWidget(caption(QStringLiteral("Data:"), txtData_), 0, 0);
    g->addWidget(txtData_, 0, 1);
    g->addWidget(caption(QStringLiteral("Origem:"), txtOrigem_), 0, 2);
    g->addWidget(txtOrigem_, 0, 3, 1, 3);
    // The four amounts alike, each as wide as the date: an amount box
    // stretched over half the window read as a text field.
    for (QLineEdit* a : {txtDinheiro_, txtAvista_, txtAPrazo_, txtDuplicata_})
        a->setFixedWidth(txtData_->sizeHint().width());
    g->addWidget(caption(QStringLiteral("Dinheiro:"), txtDinheiro_), 1, 0);
    g->addWidget(txtDinheiro_, 1, 1);
    g->addWidget(caption(QStringLiteral("Cheque à Vista:"), txtAvista_), 1, 2);
    g->addWidget(txtAvista_, 1, 3, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Cheque à Prazo:"), txtAPrazo_), 2, 0);
    g->addWidget(txtAPrazo_, 2, 1);
    g->addWidget(caption(QStringLiteral("Duplicata:"), txtDuplicata_), 2, 2);
    g->addWidget(txtDuplicata_, 2, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);

    QHBoxLayout* periodRow = period.row(caption);
    periodRow->addWidget(btnPreenche_);
    periodRow->addStretch(1);
    periodRow->addWidget(btnPrevisualizar_);
    periodRow->addWidget(btnPrint_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addLayout(FinanceWindow::entryRow(entryButtons_));
    main->addLayout(periodRow);
    main->addWidget(Lista_, 1);
    resize(860, 540);

    ListWindow::inputAids(
        this,
        {txtData_, txtOrigem_, txtDinheiro_, txtAvista_, txtAPrazo_, txtDuplicata_,
         entryButtons_.incluir, entryButtons_.alterar, entryButtons_.excluir, entryButtons_.voltar,
         txtDataInicio_, txtDataFim_, btnPreenche_, btnPrevisualizar_, btnPrint_, Lista_},
        entryButtons_.voltar);
    ListWindow::dateField(txtData_);
    // Each amount is limited to 10 typed characters and set up as an amount field.
    for (QLineEdit* e : {txtDinheiro_, txtAvista_, txtAPrazo_, txtDuplicata_}) {
        Registers::limitTyping(e, 10);
        ListWindow::amountField(e);
    }

    FinanceWindow::connectEntryButtons(entryButtons_, this);
    connect(btnPreenche_, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(btnPrevisualizar_, &QPushButton::clicked, this, [this] { btnPrevisualizar_Click(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(lblPrint_, &ChangeLabel::changed, this, [this] { lblPrint_Change(); });
    connect(Lista_, &ListView::itemClicked, this, [this](int i) { Lista_ItemClick(i); });
}

void frmMoviLivroOrigem::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Livro de Origem]"));
    Lista_->clearColumns();
    Lista_->addColumn(QStringLiteral("Código"), 900);
    Lista_->addColumn(QStringLiteral("Data"), 1300);
    Lista_->addColumn(QStringLiteral("Origem"), 3200);
    Lista_->addColumn(QStringLiteral("Dinheiro"), 1200, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Cheque A V."), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Cheque Pré"), 1500, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Duplicata"), 1500, Qt::AlignRight);
    const QDate today = QDate::currentDate();
    // The period opens as the 30 days up to today and is listed at once.
    txtDataInicio_->setDate(today.addDays(-30));
    txtDataFim_->setDate(today);
    btnPreenche_Click();
}

void frmMoviLivroOrigem::btnPreenche_Click() {
    const OriginsBook::Listing l =
        OriginsBook::list(BancoDados(), txtDataInicio_->date(), txtDataFim_->date());
    // An empty period shows a placeholder row, which the report leaves uncounted as its last row.
    if (l.rows.isEmpty())
        ListWindow::showNotFound(Lista_, 2);
    else
        Lista_->setRows(l.rows);
}

// Validates the typed entry; an invalid one is reported and stops the write.
bool frmMoviLivroOrigem::fieldsPass() {
    const OriginsBook::Entry e{txtData_->text(),   txtOrigem_->text(), txtDinheiro_->text(),
                               txtAvista_->text(), txtAPrazo_->text(), txtDuplicata_->text()};
    if (!Registers::report(this, OriginsBook::check(e))) return false;
    // An amount that is not a number is written, and shown, as zero.
    for (QLineEdit* a : {txtDinheiro_, txtAvista_, txtAPrazo_, txtDuplicata_})
        if (!ListTexts::parseAmount(a->text())) a->setText(QStringLiteral("0,00"));
    return true;
}

void frmMoviLivroOrigem::afterWrite() {
    ClearControls(this, true, false, false, false, false, false);
    btnPreenche_Click();
    FocusSelectAll(txtData_);
}

void frmMoviLivroOrigem::btnIncluir_Click() {
    if (!fieldsPass()) return;
    // Built after fieldsPass so that amounts it zeroed are the ones inserted.
    const OriginsBook::Entry e{txtData_->text(),   txtOrigem_->text(), txtDinheiro_->text(),
                               txtAvista_->text(), txtAPrazo_->text(), txtDuplicata_->text()};
    if (OriginsBook::insert(BancoDados(), e) < 0) {
        Registers::reportFailedWrite(QStringLiteral("O registro não foi gravado.\r\n"));
        return;
    }
    afterWrite();
}

void frmMoviLivroOrigem::btnAlterar_Click() {
    qint64 code = 0;
    // The chosen entry is the code in the date field's tag; an empty or unparsable tag means none,
    // and nothing happens.
    if (!Registers::parseCode(txtData_->property("tag").toString(), &code)) return;
    if (!fieldsPass()) return;
    const OriginsBook::Entry e{txtData_->text(),   txtOrigem_->text(), txtDinheiro_->text(),
                               txtAvista_->text(), txtAPrazo_->text(), txtDuplicata_->text()};
    // Missing means no entry has that code any more, for example one deleted meanwhile.
    switch (OriginsBook::update(BancoDados(), code, e)) {
        case OriginsBook::Saved::Missing:
            MsgBox(QStringLiteral("Código Não Localizado"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        case OriginsBook::Saved::Failed:
            Registers::reportFailedWrite(QStringLiteral("O registro não foi gravado.\r\n"));
            return;
        case OriginsBook::Saved::Written:
            break;
    }
    afterWrite();
    // The altered entry stays selected and in view, the one Alterar and
    // Excluir act on (none when it left the list).
    ListTexts::selectCode(Lista_, code);
    // If the altered entry is not in the listed period, the choice is dropped so that Alterar and
    // Excluir act on nothing.
    if (Lista_->selectedIndex() < 1) txtData_->setProperty("tag", QString());
}

void frmMoviLivroOrigem::btnExcluir_Click() {
    qint64 code = 0;
    if (!Registers::parseCode(txtData_->property("tag").toString(), &code)) return;
    if (!Registers::confirmDeletion(QStringLiteral("Excluir o Registro Selecionado"))) return;
    // The list is refreshed even after a failed delete, so it shows the book as it stands.
    if (!OriginsBook::remove(BancoDados(), code))
        Registers::reportFailedWrite(QStringLiteral("O registro não foi excluído.\r\n"));
    afterWrite();
}

void frmMoviLivroOrigem::btnVoltar_Click() { unload(); }

void frmMoviLivroOrigem::Lista_ItemClick(int index) {
    if (index < 1) return;
    // A row without a code (the totals row or the placeholder) empties the fields and drops the
    // choice.
    if (Lista_->text(index, 0).isEmpty()) {
        ClearControls(this, true, false, false, false, false, false);
        txtData_->setProperty("tag", QString());
        return;
    }
    // The columns follow Form_Load's order: code, date, origin, then the four amounts.
    txtData_->setProperty("tag", Lista_->text(index, 0));
    txtData_->setText(Lista_->text(index, 1));
    txtOrigem_->setText(Lista_->text(index, 2));
    txtDinheiro_->setText(Lista_->text(index, 3));
    txtAvista_->setText(Lista_->text(index, 4));
    txtAPrazo_->setText(Lista_->text(index, 5));
    txtDuplicata_->setText(Lista_->text(index, 6));
}

void frmMoviLivroOrigem::btnPrevisualizar_Click() {
    ModoAbertura = ModoRelaLivroOrigem;
    LivroOrigem(DestinoPreVisualizacao);
}

void frmMoviLivroOrigem::btnPrint_Click() { LivroOrigem(DestinoImpressora); }

void frmMoviLivroOrigem::lblPrint_Change() { LivroOrigem(DestinoImpressora); }

int frmMoviLivroOrigem::LivroOrigem(qint32 Destino) {
    using namespace ReportPage;
    QList<QStringList> rows;
    // The rows are taken from the list as shown, totals row included, not read again from the
    // book.
    for (int i = 1; i <= Lista_->count(); ++i) rows.append(Lista_->row(i));
    Layout page;
    page.title = {QStringLiteral("RELATÓRIO DE ORIGENS")};
    page.labelLines = {{Label::today(QStringLiteral("Data.............: "))},
                       {Label::text(QStringLiteral("Período..........: "),
                                    QStringLiteral("de ") + PtBr::date(txtDataInicio_->date()) +
                                        QStringLiteral(" até ") + PtBr::date(txtDataFim_->date()))},
                       {Label::rowCount()},
                       {Label::showing()}};
    // The last list row is the totals row (or the placeholder of an empty
    // period): printed, not counted.
    page.uncountedRows = 1;
    page.header = {OriginsBook::kReportHeader};
    // Every piece is followed by three spaces, the last one too.
    page.rowLines = {{{1, 10, Fit::PadRight},
                      {2, 32, Fit::PadRight},
                      {3, 10, Fit::PadLeft},
                      {4, 10, Fit::PadLeft},
                      {5, 10, Fit::PadLeft},
                      {6, 10, Fit::PadLeft},
                      {-1, 0, Fit::PadRight}}};
    // The printing routine's result is returned, and every caller here discards it.
    return PrintReportPage(Destino, page, rows, formName());
}
