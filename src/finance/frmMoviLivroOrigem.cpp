#include "finance/frmMoviLivroOrigem.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "common/ReportOutput.h"
#include "finance/FinanceWindow.h"
#include "finance/OriginsBook.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmMoviLivroOrigem)

frmMoviLivroOrigem::frmMoviLivroOrigem() {
    setWindowTitle(QStringLiteral("Livro de Origem"));
    using Registers::button;
    using Registers::field;
    txtData_ = field(this, QStringLiteral("txtData"), 10);
    txtOrigem_ = field(this, QStringLiteral("txtOrigem"), 100);
    txtDinheiro_ = field(this, QStringLiteral("txtDinheiro"), 0);
    txtAvista_ = field(this, QStringLiteral("txtAvista"), 0);
    txtAPrazo_ = field(this, QStringLiteral("txtAPrazo"), 0);
    txtDuplicata_ = field(this, QStringLiteral("txtDuplicata"), 0);
    txtDataInicio_ =
        WindowBuild::datePicker(this, QStringLiteral("txtDataInicio"),
                                QStringLiteral("Selecione a Data de Início de Registros"));
    txtDataFim_ = WindowBuild::datePicker(this, QStringLiteral("txtDataFim"),
                                          QStringLiteral("Selecione a data Final de Registros"));
    btnIncluir_ = button(this, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"),
                         QStringLiteral("Clique aqui para Incluir um novo Registro"));
    btnAlterar_ = button(this, QStringLiteral("btnAlterar"), QStringLiteral("Alterar"),
                         QStringLiteral("Clique aqui para alterar o registro selecionado"));
    btnExcluir_ = button(this, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"),
                         QStringLiteral("Clique aqui para Excluir o registro atual"));
    btnVoltar_ = button(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
                        QStringLiteral("Clique aqui para voltar à Tela Inicial"));
    btnPreenche_ = button(this, QStringLiteral("btnPreenche"), QStringLiteral("Preencher"),
                          QStringLiteral("Clique aqui para atualizar a lista"));
    // Captions, as the cash book's: a disk picture read as saving.
    btnPrevisualizar_ = WindowBuild::pushButton(this, QStringLiteral("btnPrevisualizar"),
                                                QStringLiteral("Visualizar"),
                                                QStringLiteral("Pré-Visualizar a impressão"));
    btnPrint_ =
        WindowBuild::pushButton(this, QStringLiteral("btnPrint"), QStringLiteral("Imprimir"),
                                QStringLiteral("Imprime o relatório"));
    lblPrint_ = new ChangeLabel(QStringLiteral("0"), this);
    lblPrint_->setObjectName(QStringLiteral("lblPrint"));
    lblPrint_->hide();
    Lista_ = new ListView(this);
    Lista_->setObjectName(QStringLiteral("Lista"));

    int n = 0;
    const auto caption = [this, &n](const QString& text, QWidget* buddy) {
        QLabel* l = Registers::label(this, text, buddy);
        l->setObjectName(QStringLiteral("Rotulos_%1").arg(n++));
        return l;
    };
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

    auto* period = new QHBoxLayout;
    period->addWidget(caption(QStringLiteral("Período de:"), txtDataInicio_));
    period->addWidget(txtDataInicio_);
    period->addWidget(caption(QStringLiteral("Até:"), txtDataFim_));
    period->addWidget(txtDataFim_);
    period->addWidget(btnPreenche_);
    period->addStretch(1);
    period->addWidget(btnPrevisualizar_);
    period->addWidget(btnPrint_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnIncluir_, btnAlterar_, btnExcluir_, btnVoltar_})
        buttons->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addLayout(buttons);
    main->addLayout(period);
    main->addWidget(Lista_, 1);
    resize(860, 540);

    const QList<QWidget*> order = {txtData_,     txtOrigem_,        txtDinheiro_,   txtAvista_,
                                   txtAPrazo_,   txtDuplicata_,     btnIncluir_,    btnAlterar_,
                                   btnExcluir_,  btnVoltar_,        txtDataInicio_, txtDataFim_,
                                   btnPreenche_, btnPrevisualizar_, btnPrint_,      Lista_};
    WindowBuild::chainTabOrder(order);

    KeyRule::install(this);
    FocusFilter::buttonsTakeFocus(this);
    setCancelButton(btnVoltar_);
    InstallKeyPressNumeric(txtData_, false);
    InstallMaskInput(txtData_, MaskData);
    FinanceWindow::onF1(txtData_, [this] { txtData_->setText(PtBr::date(QDate::currentDate())); });
    for (QLineEdit* e : {txtDinheiro_, txtAvista_, txtAPrazo_, txtDuplicata_}) {
        Registers::limitTyping(e, 10);
        InstallKeyPressNumeric(e, true);
        InstallMaskInput(e, MaskValor);
    }

    connect(btnIncluir_, &QPushButton::clicked, this, [this] { btnIncluir_Click(); });
    connect(btnAlterar_, &QPushButton::clicked, this, [this] { btnAlterar_Click(); });
    connect(btnExcluir_, &QPushButton::clicked, this, [this] { btnExcluir_Click(); });
    connect(btnVoltar_, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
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
    txtDataInicio_->setDate(today.addDays(-30));
    txtDataFim_->setDate(today);
    btnPreenche_Click();
}

void frmMoviLivroOrigem::btnPreenche_Click() {
    const OriginsBook::Listing l =
        OriginsBook::list(BancoDados(), txtDataInicio_->date(), txtDataFim_->date());
    if (l.rows.isEmpty())
        Lista_->setRows({{QStringLiteral("0000"), QString(),
                          QStringLiteral("Registro Não Localizado"), QStringLiteral(" ")}});
    else
        Lista_->setRows(l.rows);
}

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
    if (!Registers::parseCode(txtData_->property("tag").toString(), &code)) return;
    if (!fieldsPass()) return;
    const OriginsBook::Entry e{txtData_->text(),   txtOrigem_->text(), txtDinheiro_->text(),
                               txtAvista_->text(), txtAPrazo_->text(), txtDuplicata_->text()};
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
}

void frmMoviLivroOrigem::btnExcluir_Click() {
    qint64 code = 0;
    if (!Registers::parseCode(txtData_->property("tag").toString(), &code)) return;
    if (!Registers::confirm(QStringLiteral("Excluir o Registro Selecionado"))) return;
    if (!OriginsBook::remove(BancoDados(), code))
        Registers::reportFailedWrite(QStringLiteral("O registro não foi excluído.\r\n"));
    afterWrite();
}

void frmMoviLivroOrigem::btnVoltar_Click() { unload(); }

void frmMoviLivroOrigem::Lista_ItemClick(int index) {
    if (index < 1) return;
    if (Lista_->text(index, 0).isEmpty()) {
        ClearControls(this, true, false, false, false, false, false);
        txtData_->setProperty("tag", QString());
        return;
    }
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
    return PrintReportPage(Destino, page, rows, formName());
}
