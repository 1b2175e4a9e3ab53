#include "finance/frmMoviFiados.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "finance/CreditSales.h"
#include "finance/FinanceWindow.h"
#include "finance/PaymentPairs.h"
#include "finance/ShownFigures.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListTexts.h"
#include "platform/ListView.h"
#include "platform/WindowBuild.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmMoviFiados)

frmMoviFiados::frmMoviFiados() {
    setWindowTitle(QStringLiteral("Ordens de Serviços Pendentes"));
    Lista_ = ListWindow::list(this, QStringLiteral("Lista"), true);
    cboOS_ = new QComboBox(this);
    cboOS_->setObjectName(QStringLiteral("cboOS"));
    cboOS_->addItems(
        {QStringLiteral("Pagas"), QStringLiteral("Não Pagas"), QStringLiteral("Todas")});
    cboPesquisa_ = new QComboBox(this);
    cboPesquisa_->setObjectName(QStringLiteral("cboPesquisa"));
    cboPesquisa_->addItems({QStringLiteral("Nome Cliente"), QStringLiteral("Fone1 do Cliente"),
                            QStringLiteral("Celular do Cliente"),
                            QStringLiteral("Placa do Veículo")});
    cboPesquisa_->setToolTip(
        QStringLiteral("Selecione o tipo de Campo que você deseja fazer uma pesquisa"));
    for (QComboBox* c : {cboOS_, cboPesquisa_}) c->setFont(Form::houseFont());
    txtTexto_ = Registers::field(this, QStringLiteral("txtTexto"), 200);
    btnPesquisar_ = Registers::button(
        this, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"),
        QStringLiteral("Clique aqui para Pesquisar um Registro no Banco de Dados"));
    btnLocalizar_ = Registers::button(
        this, QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"),
        QStringLiteral(
            "Clique aqui para Localizar um Registro na Lista Acima Somente pelo campo NOME"));
    btnTodos_ = Registers::button(
        this, QStringLiteral("btnTodos"), QStringLiteral("Todos Registros"),
        QStringLiteral("Clique aqui para Visualizar Todos os Registro do Banco de Dados"));
    btnConta_ = WindowBuild::iconButton(this, QStringLiteral("btnConta"),
                                        QStyle::SP_FileDialogDetailedView);
    btnConta_->setToolTip(QStringLiteral("Visualizar Contas do Cliente"));
    // A picture alone among captioned buttons did not say what it opens.
    btnConta_->setText(QStringLiteral("Conta do Cliente"));
    btnConta_->setFont(WindowBuild::houseFont(true));
    btnConta_->setMinimumWidth(btnConta_->sizeHint().width());
    btnVoltar_ = Registers::button(this, QStringLiteral("btnVoltar"), QStringLiteral("Voltar"),
                                   QStringLiteral("Clique aqui para voltar à Tela Inicial"));

    WindowBuild::Captions caption(this);
    auto* main = new QVBoxLayout(this);
    main->addWidget(caption(QStringLiteral("Ordens de Serviços Pendentes:"), Lista_));
    main->addWidget(Lista_, 1);
    auto* row = new QHBoxLayout;
    auto* situacao = new QVBoxLayout;
    situacao->addWidget(caption(QStringLiteral("Situação:"), cboOS_));
    situacao->addWidget(cboOS_);
    auto* pesquisa = new QVBoxLayout;
    pesquisa->addWidget(caption(QStringLiteral("Pesquisar em:"), cboPesquisa_));
    pesquisa->addWidget(cboPesquisa_);
    row->addLayout(situacao);
    row->addLayout(pesquisa);
    auto* texto = new QVBoxLayout;
    texto->addStretch(1);
    texto->addWidget(txtTexto_);
    row->addLayout(texto, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPesquisar_);
    buttons->addWidget(btnLocalizar_);
    buttons->addWidget(btnTodos_);
    buttons->addWidget(btnConta_);
    buttons->addStretch(1);
    buttons->addWidget(btnVoltar_);
    main->addLayout(row);
    main->addLayout(buttons);
    resize(900, 520);

    ListWindow::inputAids(this,
                          {Lista_, cboOS_, cboPesquisa_, txtTexto_, btnPesquisar_, btnLocalizar_,
                           btnTodos_, btnConta_, btnVoltar_},
                          btnVoltar_);

    connect(cboOS_, &QComboBox::currentIndexChanged, this, [this](int) { cboOS_Click(); });
    connect(btnTodos_, &QPushButton::clicked, this, [this] { btnTodos_Click(); });
    connect(btnPesquisar_, &QPushButton::clicked, this, [this] { btnPesquisar_Click(); });
    connect(btnLocalizar_, &QPushButton::clicked, this, [this] { btnLocalizar_Click(); });
    connect(btnConta_, &QPushButton::clicked, this, [this] { btnConta_Click(); });
    connect(btnVoltar_, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(Lista_, &ListView::itemActivated, this, [this](int) { Lista_DblClick(); });
    // "P" on the list is the window's own key: the list does not search by it.
    Lista_->setCommandKeys({Qt::Key_P});
    connect(Lista_, &ListView::keyPressed, this, [this](int key, int) { Lista_KeyDown(key); });
}

void frmMoviFiados::Form_Load() {
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Ordens de Serviços Pendentes]"));
    cboOS_->setCurrentIndex(CreditSales::NaoPagas);
    Lista_->clearColumns();
    Lista_->addColumn(QString(), 900);  // the sale's code beside the order picture
    Lista_->addColumn(QStringLiteral("Cód. O.S."), 1200);
    Lista_->addColumn(QStringLiteral("Nome Cliente"), 4300);
    Lista_->addColumn(QStringLiteral("Data"), 1300);
    Lista_->addColumn(QStringLiteral("Valor"), 1200, Qt::AlignRight);
    Lista_->addColumn(QStringLiteral("Vencimento"), 1300);
    Lista_->addColumn(QStringLiteral("Pago"), 700);
    btnTodos_Click();
    cboPesquisa_->setCurrentIndex(CreditSales::NomeCliente);
    loaded_ = true;
}

void frmMoviFiados::show(CreditSales::Listing listing) {
    if (listing.rows.isEmpty())
        ListWindow::showNotFound(Lista_, 2);
    else
        FinanceWindow::fill(Lista_, std::move(listing.rows), listing.icons, listing.orders);
}

void frmMoviFiados::cboOS_Click() {
    if (loaded_ && isVisible()) btnTodos_Click();
}

void frmMoviFiados::btnTodos_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int situation = qBound(0, cboOS_->currentIndex(), 2);
    CreditSales::Listing l =
        CreditSales::list(BancoDados(), static_cast<CreditSales::Situation>(situation));
    show(std::move(l));
    QApplication::restoreOverrideCursor();
}

void frmMoviFiados::btnPesquisar_Click() {
    const QString text = txtTexto_->text();
    if (text.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int field = qBound(0, cboPesquisa_->currentIndex(), 3);
    CreditSales::Listing l =
        CreditSales::search(BancoDados(), static_cast<CreditSales::Field>(field), text);
    show(std::move(l));
    QApplication::restoreOverrideCursor();
}

void frmMoviFiados::btnLocalizar_Click() { FindInList(Lista_, txtTexto_->text(), 3, true, true); }

qint64 frmMoviFiados::selectedSale() const {
    const int i = Lista_->selectedIndex();
    qint64 code = 0;
    if (i < 1 || !Registers::parseCode(Lista_->text(i, 0), &code)) return 0;
    return code;
}

void frmMoviFiados::btnConta_Click() {
    const qint64 code = selectedSale();
    if (code == 0) return;
    const std::optional<CreditSales::Sale> s = CreditSales::find(BancoDados(), code);
    if (!s) return;
    ModoAbertura = ModoNormal;
    CodRegistro = static_cast<qint32>(s->codCliente);
    Forms::show(QStringLiteral("frmMoviFiadosConta"));
}

void frmMoviFiados::btnVoltar_Click() { unload(); }

void frmMoviFiados::Lista_DblClick() {
    const int i = Lista_->selectedIndex();
    if (i >= 1) FinanceWindow::showOrder(Lista_->tag(i).toLongLong());
}

bool frmMoviFiados::Lista_KeyDown(int key) {
    if (key != Qt::Key_P) return false;
    const qint64 code = selectedSale();
    if (code == 0) return true;
    const std::optional<CreditSales::Sale> s = CreditSales::find(BancoDados(), code);
    // A sale without an order (or whose order is gone) has nothing to mark.
    if (!s || s->codOs == 0 || !CreditSales::orderExists(BancoDados(), s->codOs)) return true;
    // The key acts on the sale as its row shows it (amount, due date, paid
    // mark; a search lists unpaid sales only): one changed since the list
    // was filled (lowered by a reclosing, marked or un-marked elsewhere) is
    // said with its new figures and shown again.
    const int row = Lista_->selectedIndex();
    ShownFigures::Figures shown = ShownFigures::fromTexts(
        Lista_->text(row, 4), Lista_->text(row, 5), Lista_->text(row, 6) == QStringLiteral("Sim"));
    const auto showAgain = [this, code] {
        btnTodos_Click();
        // The selection stays on the sale just marked, or on none when it
        // left the list: a second "P" must never mark another sale.
        ListTexts::selectCode(Lista_, code);
    };
    if (FinanceWindow::refusedByTables(QStringLiteral("A O.S. pendente não foi gravada.\r\n")))
        return true;
    if (const QString why =
            ShownFigures::refusal(BancoDados(), ShownFigures::Document::Sale, code, shown);
        !why.isEmpty()) {
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
        showAgain();
        return true;
    }
    // A sale whose amount is no money is never marked paid on nothing.
    if (!s->paid)
        if (const QString why = CreditSales::markRefusal(BancoDados(), code); !why.isEmpty()) {
            MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
            return true;
        }
    // A sale becoming paid brings in what its payment still misses in the
    // books; one whose money is all in a book already (its receivable's
    // settlements) is not offered again: the operator is told where it is.
    // One that misses nothing with nothing in a book (its receivable settled
    // into no book, its remainder cut to nothing by a reclosing) is offered
    // nothing: there is nothing to bring in. A sale marked unpaid again
    // offers to take its money back out of the books.
    bool post = false;
    bool reverse = false;
    bool beyond = false;
    std::optional<PaymentPairs::Entry> standing;
    if (!s->paid) {
        standing = CreditSales::standingEntry(BancoDados(), *s);
        // The question names what the posting brings in when the row shows
        // another amount (a receivable typed over by hand, a part settled),
        // and the marking brings in no other.
        const qint64 toPost = standing ? 0 : CreditSales::toPost(BancoDados(), *s);
        if (!standing && toPost != 0) {
            post = MsgBox(ShownFigures::postQuestion(
                              QStringLiteral("Lançar pagamento da O.S. pendente no Livro Caixa"),
                              toPost, shown),
                          MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
            if (toPost >= 0) shown.toPost = toPost;
        }
        // A sale of an earlier version's order asks before it brings in more
        // than the order lacks: Enter answers No.
        if (post && !FinanceWindow::askOrder(
                        CreditSales::orderAsk(BancoDados(), *s),
                        QStringLiteral("A O.S. pendente não foi gravada.\r\n"), &beyond))
            return true;
    } else {
        reverse = FinanceWindow::askReversal(CreditSales::moneyOf(BancoDados(), *s), &shown);
    }
    // Read again in the transaction: changed while the questions were on
    // screen, nothing is written.
    QString changed;
    if (!CreditSales::togglePaid(BancoDados(), *s, post, QDate::currentDate(), reverse, beyond,
                                 &shown, &changed)) {
        if (!changed.isEmpty())
            MsgBox(changed, MsgButtons::OK, MsgIcon::Exclamation);
        else
            Registers::reportFailedWrite(QStringLiteral("A O.S. pendente não foi gravada.\r\n"));
    } else if (standing) {
        MsgBox(PaymentPairs::alreadyPostedMessage(*standing), MsgButtons::OK, MsgIcon::Information);
    }
    showAgain();
    return true;
}
