/*
 * Closes a service order with one of six forms of payment: cash, one post-dated cheque, an
 * instalment booklet, instalment cheques, a debit on a client's account, or a custom plan. The
 * caller hands the order over by writing the header labels. The ChangeLabel signals of the code,
 * total and amount labels reset the window, re-read the order's earlier payments and refill the
 * tab on show. The earlier payments read at hand-over (earlier_, with chargeShift_) set what is
 * left to pay. They are checked again in prepare before any prompt, and closeOrder reports when
 * they changed after that check. A closing button runs prepare for its tab and passes the
 * resulting Closing::Request to Closing::closeOrder; the window and the order query window unload
 * only on success.
 */
#include "closing/frmOSFormaPagto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/Books.h"
#include "ledgers/Payments.h"
#include "orders/Items.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/KeyRule.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmOSFormaPagto)

using PaymentPlans::CustomRow;
using PaymentPlans::Document;

namespace {

// Name of the property on lblNome_ that carries the order's client code; orderClient reads it back
// as text and converts it to a number.
const char* const kTag = "Tag";
// Shown by prepare when the cash received or the cheque value is below the amount to pay.
const QString kValorInferior =
    QStringLiteral("Valor Recebido Inferior ao Total da Ordem de Serviço");
// Used by dueDate when the typed due date does not parse.
const QString kDataInvalida = QStringLiteral("Data de Vencimento Inválida");
// Shown when the chosen instalment plan or the custom plan has no rows at closing time.
const QString kListaVazia = QStringLiteral("Lista de pagamentos vazia");
// Title of every cheque prompt that askText opens for the custom plan.
const QString kChequeTitle = QStringLiteral("Cadastro do Cheque Pré");
// One tooltip shared by all six closing buttons.
const QString kFecharTip =
    QStringLiteral("Clique Aqui para Fechar Ordem de Serviço com a Forma de Pagamento Selecionada");
// The longest cheque number an instalment plan keeps.
constexpr int kChequeNumberMax = 20;

// Indexed by tab number, in the same order as the tabs array that fills tabPagto_ at the end of
// the constructor.
const QString kTabCaptions[Closing::TabCount] = {
    QStringLiteral("À Vista"),         QStringLiteral("Cheque Pré"),
    QStringLiteral("Parcelado Carnê"), QStringLiteral("Parcelado Cheque"),
    QStringLiteral("Outros"),          QStringLiteral("Personalizado")};
// Each caption serves twice: as the text of that tab's closing button and as the yes/no question
// btnFechar_Click asks before closing.
const QString kFecharCaptions[Closing::TabCount] = {
    QStringLiteral("Fechar O.S. com Pagamento À Vista"),
    QStringLiteral("Fechar O.S. com Pagto. Cheque Pré"),
    QStringLiteral("Fechar O.S. com Pagto. Parc. Carnê"),
    QStringLiteral("Fechar O.S. com Pagto. Parc. Cheque"),
    QStringLiteral("Fechar O.S. com Pagto. Outros"),
    QStringLiteral("Fechar O.S. com Pagto Personalizado")};

// Builds indexed object names such as arrayName("txtValor", 1) giving "txtValor_1", so each
// per-tab widget carries its tab number.
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The house font at the given point size, bold unless the caller passes false.
QFont courier(double points, bool bold = true) {
    QFont f = WindowBuild::houseFont(bold);
    f.setPointSizeF(points);
    return f;
}

// Changes the WindowText role only, so a label's text takes the colour while its frame and
// background keep theirs.
void setTextColour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// Paints the field's Base role (its editing background) with the form's required-field colour.
void yellow(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Form::requiredColour());
    w->setPalette(pal);
}

// A sunken panel that is a ChangeLabel, so the handlers connected at the end of the constructor
// run on its changed signal.
ChangeLabel* changePanel(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* l = new ChangeLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// A big figure: money in Courier New 14.25 bold, right-aligned.
void bigFigure(QLabel* l, const QColor& colour) {
    // An invalid colour leaves the palette untouched; lblSaldo_ passes one because lblSaldo_Change
    // colours it by its sign.
    l->setFont(courier(14.25));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(150);
    if (colour.isValid()) setTextColour(l, colour);
    l->setText(QStringLiteral("0,00"));
}

// Reads a key from the [Config] section through ReadIni.
QString configValue(const char* key) {
    return ReadIni(QStringLiteral("Config"), QString::fromLatin1(key));
}

// The code typed in a code field, or 0.
qint64 typedCode(const QLineEdit* box) {
    // Text that does not parse as a code gives 0, which txtCodCliente_LostFocus treats as an
    // unknown client.
    qint64 code = 0;
    return Registers::parseCode(box->text(), &code) ? code : 0;
}

}  // namespace

// Builds every widget and layout and wires the handlers. The per-tab arrays are indexed by tab
// number and only the tabs that have a given field fill it: txtValor_ at 0, 1 and 5, txtBanco_ and
// txtConta_ at 1, 3 and 5, Lista_ at 2, 3 and 5.
frmOSFormaPagto::frmOSFormaPagto() {
    setObjectName(QStringLiteral("frmOSFormaPagto"));
    // Captions are named Rotulos_0, Rotulos_1 and so on in creation order, so moving a caption
    // call renames every later caption; the trailing numbers in the header track that order.
    int rotulo = 0;
    const auto caption = [&](const QString& text, QWidget* parent) {
        QLabel* l = WindowBuild::label(parent, QStringLiteral("Rotulos_%1").arg(rotulo++), text);
        return l;
    };
    // maxLength is handed straight to WindowBuild::lineEdit; every field made here gets the
    // required-field background.
    const auto field = [](QWidget* parent, const QString& name, int maxLength) {
        QLineEdit* e = WindowBuild::lineEdit(parent, name, maxLength);
        yellow(e);
        return e;
    };
    // Editable, so a bank not yet in the list can be typed; the list itself is loaded later
    // through ComboTexts.
    const auto bankBox = [](QWidget* parent, int i) {
        auto* b = new QComboBox(parent);
        b->setObjectName(arrayName("txtBanco", i));
        b->setEditable(true);
        b->setMinimumWidth(220);
        return b;
    };
    // Stores into btnBancoAdd_ and btnBancoRemove_ at the tab's index, so only indexes 1, 3 and 5
    // are ever set.
    const auto bankButtons = [this](QWidget* parent, int i) {
        btnBancoAdd_[i] = WindowBuild::iconButton(parent, arrayName("btnBancoAdd", i),
                                                  QStyle::SP_FileDialogNewFolder);
        btnBancoAdd_[i]->setToolTip(
            QStringLiteral("Clique Aqui para adicionar o texto à Lista de Bancos"));
        btnBancoRemove_[i] =
            WindowBuild::iconButton(parent, arrayName("btnBancoRemove", i), QStyle::SP_TrashIcon);
        btnBancoRemove_[i]->setToolTip(
            QStringLiteral("Clique Aqui para remover o texto da Lista de Bancos"));
    };
    // Stores the button in btnFechar_ at its tab index; the clicked connection later passes that
    // same index to btnFechar_Click.
    const auto closeButton = [this](QWidget* parent, int i) {
        btnFechar_[i] = WindowBuild::boldButton(parent, arrayName("btnFechar", i),
                                                kFecharCaptions[i], kFecharTip);
        return btnFechar_[i];
    };
    // Stores into Lista_ at the tab's index, which is only 2, 3 and 5.
    const auto planList = [this](QWidget* parent, int i) {
        auto* l = new ListView(parent);
        l->setObjectName(arrayName("Lista", i));
        // The plan is read in its own order by the closing and the printout.
        l->setSortOnHeaderClick(false);
        Lista_[i] = l;
        return l;
    };

    // ---- header ----
    lblCodigo_ = changePanel(this, QStringLiteral("lblCodigo"));
    lblPlacas_ = WindowBuild::valuePanel(this, QStringLiteral("lblPlacas"), 110);
    lblMarca_ = WindowBuild::valuePanel(this, QStringLiteral("lblMarca"), 260);
    lblAno_ = WindowBuild::valuePanel(this, QStringLiteral("lblAno"), 90);
    lblNome_ = WindowBuild::valuePanel(this, QStringLiteral("lblNome"), 260);
    // A ChangeLabel: writing the total from outside runs lblTotal_Change, which re-reads the
    // earlier payments.
    lblTotal_ = changePanel(this, QStringLiteral("lblTotal"));
    lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal_->setMinimumWidth(110);
    // Validated on losing focus by checkDiscount; an empty field means no discount.
    txtDesconto_ = field(this, QStringLiteral("txtDesconto"), 0);
    txtDesconto_->setToolTip(QStringLiteral("Digite o Valor de Desconto"));
    txtDesconto_->setAlignment(Qt::AlignRight);
    txtDesconto_->setMaximumWidth(120);
    // The amount to pay now, written by readEarlierPayments and checkDiscount; its changed signal
    // is connected to lblValor_Change.
    lblValor_ = changePanel(this, QStringLiteral("lblValor"));
    bigFigure(lblValor_, QColor(0, 192, 0));
    lblCodigo_->setMinimumWidth(70);
    btnPrint_ =
        WindowBuild::boldButton(this, QStringLiteral("btnPrint"), QStringLiteral("Imprimir"),
                                QStringLiteral("Imprimir a Ordem de Serviço"));
    btnVoltar_ =
        WindowBuild::boldButton(this, QStringLiteral("btnVoltar"), QStringLiteral("Cancelar"));
    // Its currentChanged signal is connected to tabPagto_Click, which refills the tab being shown.
    tabPagto_ = new QTabWidget(this);
    tabPagto_->setObjectName(QStringLiteral("tabPagto"));
    tabPagto_->setUsesScrollButtons(false);

    auto* header = new QGridLayout;
    header->addWidget(caption(QStringLiteral("Código O.S.:"), this), 0, 0);  // 0
    header->addWidget(lblCodigo_, 0, 1);
    header->addWidget(caption(QStringLiteral("Placas:"), this), 0, 2);  // 1
    header->addWidget(lblPlacas_, 0, 3);
    header->addWidget(caption(QStringLiteral("Marca/Modelo:"), this), 1, 0);  // 2
    header->addWidget(lblMarca_, 1, 1);
    header->addWidget(caption(QStringLiteral("Ano:"), this), 1, 2);  // 3
    header->addWidget(lblAno_, 1, 3);
    header->addWidget(caption(QStringLiteral("Nome Cliente:"), this), 2, 0);  // 4
    header->addWidget(lblNome_, 2, 1, 1, 3);
    header->addWidget(caption(QStringLiteral("Total O.S.:"), this), 3, 0);  // 5
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(lblTotal_);
    totalRow->addWidget(caption(QStringLiteral("Desconto:"), this));  // 6
    totalRow->addWidget(txtDesconto_);
    totalRow->addStretch(1);
    header->addLayout(totalRow, 3, 1);
    header->addWidget(caption(QStringLiteral("Valor Total:"), this), 3, 2);  // 7
    header->addWidget(lblValor_, 3, 3);
    // A reopened order: what its earlier closings paid (shown only then).
    lblAnteriorCaption_ = WindowBuild::label(this, QStringLiteral("RotuloAnterior"),
                                             QStringLiteral("Pago Anteriormente:"));
    lblAnterior_ = WindowBuild::valuePanel(this, QStringLiteral("lblAnterior"), 110);
    lblAnterior_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAnterior_->setText(QStringLiteral("0,00"));
    lblDescontoAnteriorCaption_ = WindowBuild::label(this, QStringLiteral("RotuloDescontoAnterior"),
                                                     QStringLiteral("Desconto:"));
    lblDescontoAnterior_ = WindowBuild::valuePanel(this, QStringLiteral("lblDescontoAnterior"), 90);
    lblEmAbertoCaption_ =
        WindowBuild::label(this, QStringLiteral("RotuloEmAberto"), QStringLiteral("Em Aberto:"));
    lblEmAberto_ = WindowBuild::valuePanel(this, QStringLiteral("lblEmAberto"), 110);
    // The earlier-payment row stays hidden until readEarlierPayments finds at least one payment.
    header->addWidget(lblAnteriorCaption_, 4, 0);
    auto* earlierRow = new QHBoxLayout;
    earlierRow->addWidget(lblAnterior_);
    earlierRow->addWidget(lblDescontoAnteriorCaption_);
    earlierRow->addWidget(lblDescontoAnterior_);
    earlierRow->addStretch(1);
    header->addLayout(earlierRow, 4, 1);
    header->addWidget(lblEmAbertoCaption_, 4, 2);
    header->addWidget(lblEmAberto_, 4, 3);
    for (QLabel* l : {lblDescontoAnterior_, lblEmAberto_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(QStringLiteral("0,00"));
    }
    for (QLabel* l : {lblAnteriorCaption_, lblAnterior_, lblDescontoAnteriorCaption_,
                      lblDescontoAnterior_, lblEmAbertoCaption_, lblEmAberto_})
        l->hide();
    header->setColumnStretch(1, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(btnPrint_);
    actions->addWidget(btnVoltar_);
    actions->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(header, 1);
    top->addLayout(actions);

    // ---- tab 0: cash ----
    auto* t0 = new QWidget;
    // The cash received; on losing focus it is formatted and the change is worked out from it.
    txtValor_[0] = field(t0, arrayName("txtValor", 0), 0);
    lblTroco_ = WindowBuild::valuePanel(t0, QStringLiteral("lblTroco"));
    // Change is the amount received less the amount to pay, written by txtValor_LostFocus.
    bigFigure(lblTroco_, QColor(255, 0, 0));
    {
        auto* g = new QGridLayout(t0);
        g->addWidget(caption(QStringLiteral("Valor Recebido:"), t0), 0, 0);
        g->addWidget(txtValor_[0], 0, 1);
        g->addWidget(caption(QStringLiteral("Troco:"), t0), 1, 0);
        g->addWidget(lblTroco_, 1, 1);
        g->addWidget(closeButton(t0, 0), 2, 0, 1, 3, Qt::AlignLeft);
        g->setColumnStretch(2, 1);
        g->setRowStretch(3, 1);
    }

    // ---- tab 1: one post-dated cheque ----
    auto* t1 = new QWidget;
    // Tab 1 is the only tab with a cheque number field (txtNumCheque_).
    txtBanco_[1] = bankBox(t1, 1);
    bankButtons(t1, 1);
    txtConta_[1] = field(t1, arrayName("txtConta", 1), 10);
    txtNumCheque_ = field(t1, arrayName("txtNumCheque", 1), 10);
    txtValor_[1] = field(t1, arrayName("txtValor", 1), 0);
    txtData_[1] = field(t1, arrayName("txtData", 1), 10);
    {
        auto* g = new QGridLayout(t1);
        g->addWidget(caption(QStringLiteral("Banco:"), t1), 0, 0);
        auto* bank = new QHBoxLayout;
        bank->addWidget(txtBanco_[1], 1);
        bank->addWidget(btnBancoAdd_[1]);
        bank->addWidget(btnBancoRemove_[1]);
        g->addLayout(bank, 0, 1, 1, 3);
        g->addWidget(caption(QStringLiteral("Nº da Conta:"), t1), 1, 0);
        g->addWidget(txtConta_[1], 1, 1);
        g->addWidget(caption(QStringLiteral("Nº do Cheque:"), t1), 1, 2);
        g->addWidget(txtNumCheque_, 1, 3);
        g->addWidget(caption(QStringLiteral("Valor Cheque:"), t1), 2, 0);
        g->addWidget(txtValor_[1], 2, 1);
        g->addWidget(caption(QStringLiteral("Data Vencimento:"), t1), 2, 2);
        g->addWidget(txtData_[1], 2, 3);
        g->addWidget(closeButton(t1, 1), 3, 0, 1, 4, Qt::AlignLeft);
        g->setColumnStretch(4, 1);
        g->setRowStretch(4, 1);
    }

    // ---- tabs 2 and 3: instalments ----
    QWidget* tInst[2] = {new QWidget, new QWidget};
    // The two instalment tabs share one build; tInst is indexed from 0, so tab i uses tInst[i -
    // 2].
    for (int i = 2; i <= 3; ++i) {
        QWidget* t = tInst[i - 2];
        // The instalment count starts at "01"; the "+" and "-" buttons rewrite it, and its changed
        // signal rebuilds the plan.
        lblParcelas_[i] = new ChangeLabel(QStringLiteral("01"), t);
        lblParcelas_[i]->setObjectName(arrayName("lblParcelas", i));
        lblParcelas_[i]->setFont(courier(12));
        btnParcelasAdd_[i] = WindowBuild::boldButton(
            t, arrayName("btnParcelasAdd", i), QStringLiteral("+"),
            QStringLiteral("Clique Aqui para Adicionar o Número de Parcelas"));
        btnParcelasMenos_[i] = WindowBuild::boldButton(
            t, arrayName("btnParcelasMenos", i), QStringLiteral("-"),
            QStringLiteral("Clique aqui para Diminuir o Número de Parcelas"));
        for (QPushButton* b : {btnParcelasAdd_[i], btnParcelasMenos_[i]}) b->setFixedWidth(32);
        planList(t, i);
        auto* g = new QGridLayout(t);
        auto* count = new QHBoxLayout;
        count->addWidget(caption(QStringLiteral("Nº de Parc."), t));
        count->addWidget(lblParcelas_[i]);
        count->addWidget(btnParcelasAdd_[i]);
        count->addWidget(btnParcelasMenos_[i]);
        count->addStretch(1);
        g->addLayout(count, 0, 0);
        g->addWidget(Lista_[i], 1, 0, 1, 2);
        auto* side = new QGridLayout;
        // Only the instalment-cheque tab asks for a bank and an account; the booklet tab has only
        // the count, the list and the closing button.
        if (i == 3) {
            txtBanco_[3] = bankBox(t, 3);
            bankButtons(t, 3);
            txtConta_[3] = field(t, arrayName("txtConta", 3), 10);
            side->addWidget(caption(QStringLiteral("Banco:"), t), 0, 0);
            auto* bank = new QHBoxLayout;
            bank->addWidget(txtBanco_[3], 1);
            bank->addWidget(btnBancoAdd_[3]);
            bank->addWidget(btnBancoRemove_[3]);
            side->addLayout(bank, 0, 1);
            side->addWidget(caption(QStringLiteral("Nº da Conta:"), t), 1, 0);
            side->addWidget(txtConta_[3], 1, 1);
        }
        side->addWidget(closeButton(t, i), 2, 0, 1, 2, Qt::AlignLeft);
        side->setRowStretch(3, 1);
        g->addLayout(side, 0, 2, 2, 1);
        g->setColumnStretch(1, 1);
    }

    // ---- tab 4: a debit on a client's account ----
    auto* t4 = new QWidget;
    // Shows the available credit that showAvailableCredit computes; prepare compares the amount
    // with it when PermiteLC is "N".
    lblLC_ = WindowBuild::valuePanel(t4, QStringLiteral("lblLC"));
    bigFigure(lblLC_, QColor(255, 0, 0));
    txtData_[4] = field(t4, arrayName("txtData", 4), 10);
    // An optional other client to debit; when it is left empty the debit goes to the order's
    // client.
    Frame1_ = new QGroupBox(QStringLiteral("Lançar Débito em outra conta:"), t4);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFont(WindowBuild::houseFont(true));
    txtCodCliente_ = field(Frame1_, QStringLiteral("txtCodCliente"), 8);
    btnClienteFind_ = WindowBuild::iconButton(Frame1_, QStringLiteral("btnClienteFind"),
                                              QStyle::SP_FileDialogContentsView);
    btnClienteFind_->setToolTip(QStringLiteral("Clique aqui para pesquisar o código do cliente"));
    lblNomeCliente_ = WindowBuild::valuePanel(Frame1_, QStringLiteral("lblNomeCliente"), 260);
    {
        auto* f = new QGridLayout(Frame1_);
        f->addWidget(caption(QStringLiteral("Código Cliente:"), Frame1_), 0, 0);
        auto* code = new QHBoxLayout;
        code->addWidget(txtCodCliente_);
        code->addWidget(btnClienteFind_);
        code->addStretch(1);
        f->addLayout(code, 0, 1);
        f->addWidget(caption(QStringLiteral("Nome:"), Frame1_), 1, 0);
        f->addWidget(lblNomeCliente_, 1, 1);
        f->setColumnStretch(1, 1);
        auto* g = new QGridLayout(t4);
        g->addWidget(caption(QStringLiteral("L.C.:"), t4), 0, 0);
        g->addWidget(lblLC_, 0, 1);
        g->addWidget(caption(QStringLiteral("Data Vencimento:"), t4), 1, 0);
        g->addWidget(txtData_[4], 1, 1);
        g->addWidget(Frame1_, 2, 0, 1, 3);
        g->addWidget(closeButton(t4, 4), 3, 0, 1, 3, Qt::AlignLeft);
        g->setColumnStretch(2, 1);
        g->setRowStretch(4, 1);
    }

    // ---- tab 5: the custom plan ----
    auto* t5 = new QWidget;
    planList(t5, 5);
    txtParcela_ = field(t5, arrayName("txtParcela", 5), 0);
    // Typing is held to two characters, while btnItemAdd_Click still checks the range 1 to 9999 on
    // what the field holds.
    Registers::limitTyping(txtParcela_, 2);
    txtData_[5] = field(t5, arrayName("txtData", 5), 10);
    txtValor_[5] = field(t5, arrayName("txtValor", 5), 0);
    const QString optTexts[3] = {QStringLiteral("Dinheiro à Vista"),
                                 QStringLiteral("Dinheiro à Prazo"), QStringLiteral("Cheque Pré")};
    const QString optTips[3] = {
        QStringLiteral("Selecione este item, se for receber o pagamento com DINHEIRO À VISTA"),
        QStringLiteral("Selecione este item, se for receber o pagamento com DINHEIRO À PRAZO"),
        QStringLiteral("Selecione este item, se for receber o pagamento com CHEQUE-PRÉ")};
    // Option k maps to a document kind in btnItemAdd_Click: 0 is cash now, 1 is cash on term, 2 is
    // a post-dated cheque.
    for (int k = 0; k < 3; ++k) {
        optDocumento_[k] = new QRadioButton(optTexts[k], t5);
        optDocumento_[k]->setObjectName(arrayName("optDocumento", k));
        optDocumento_[k]->setToolTip(optTips[k]);
        optDocumento_[k]->setFont(WindowBuild::houseFont(true));
    }
    optDocumento_[0]->setChecked(true);
    btnItemAdd_ = WindowBuild::iconButton(t5, QStringLiteral("btnItemAdd"), QStyle::SP_ArrowDown);
    btnItemAdd_->setToolTip(QStringLiteral("Clique aqui para adicionar o item à lista"));
    btnItemRemove_ =
        WindowBuild::iconButton(t5, QStringLiteral("btnItemRemove"), QStyle::SP_TrashIcon);
    btnItemRemove_->setToolTip(
        QStringLiteral("Clique aqui para Remover o item selecionado da lista"));
    // Shows the custom plan's balance against the amount to pay; lblSaldo_Change colours it by its
    // sign.
    lblSaldo_ = changePanel(t5, arrayName("lblSaldo", 5));
    bigFigure(lblSaldo_, QColor());
    txtBanco_[5] = bankBox(t5, 5);
    txtBanco_[5]->setToolTip(QStringLiteral("Digite aqui o nome do banco do cheque"));
    bankButtons(t5, 5);
    txtConta_[5] = field(t5, arrayName("txtConta", 5), 10);
    txtConta_[5]->setToolTip(QStringLiteral("Digite aqui o número da conta"));
    {
        auto* g = new QGridLayout(t5);
        g->addWidget(caption(QStringLiteral("Plano de Pagamento:"), t5), 0, 0, 1, 4);
        g->addWidget(Lista_[5], 1, 0, 1, 4);
        auto* entry = new QHBoxLayout;
        entry->addWidget(caption(QStringLiteral("Nº Parcela:"), t5));
        entry->addWidget(txtParcela_);
        txtParcela_->setMaximumWidth(50);
        entry->addWidget(caption(QStringLiteral("Data Venc.:"), t5));
        entry->addWidget(txtData_[5]);
        entry->addWidget(caption(QStringLiteral("V. Parcela:"), t5));
        entry->addWidget(txtValor_[5]);
        entry->addWidget(btnItemAdd_);
        entry->addWidget(btnItemRemove_);
        entry->addStretch(1);
        g->addLayout(entry, 2, 0, 1, 4);
        auto* opts = new QHBoxLayout;
        for (QRadioButton* o : optDocumento_) opts->addWidget(o);
        opts->addStretch(1);
        opts->addWidget(caption(QStringLiteral("Saldo:"), t5));
        opts->addWidget(lblSaldo_);
        g->addLayout(opts, 3, 0, 1, 4);
        auto* bank = new QHBoxLayout;
        bank->addWidget(caption(QStringLiteral("Banco:"), t5));
        bank->addWidget(txtBanco_[5], 1);
        bank->addWidget(btnBancoAdd_[5]);
        bank->addWidget(btnBancoRemove_[5]);
        bank->addWidget(caption(QStringLiteral("Nº da Conta:"), t5));
        bank->addWidget(txtConta_[5]);
        g->addLayout(bank, 4, 0, 1, 4);
        g->addWidget(closeButton(t5, 5), 5, 0, 1, 4, Qt::AlignLeft);
        g->setRowStretch(1, 1);
    }

    // Tab positions must agree with the Closing tab constants that the switches in tabPagto_Click,
    // lblValor_Change and prepare test against.
    QWidget* tabs[Closing::TabCount] = {t0, t1, tInst[0], tInst[1], t4, t5};
    for (int i = 0; i < Closing::TabCount; ++i) tabPagto_->addTab(tabs[i], kTabCaptions[i]);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(caption(QStringLiteral("Formas de Pagto.:"), this));
    main->addWidget(tabPagto_, 1);
    resize(760, 500);

    // ---- Enter order ----
    // One chain through the header and every tab. Enter skips what is hidden,
    // so from the discount it reaches the first field of the tab on show, and
    // each tab's fields lead to its closing button. The small buttons (bank
    // list, "+"/"-", client search, remove a row) come after the closing
    // button: Enter never lands on one by walking the fields, where it would
    // press it. On the custom plan the entry fields lead to the add button,
    // which adds the row and returns to the row number.
    const QList<QWidget*> perTab[Closing::TabCount] = {
        {txtValor_[0], btnFechar_[0]},
        {txtBanco_[1], txtConta_[1], txtNumCheque_, txtValor_[1], txtData_[1], btnFechar_[1],
         btnBancoAdd_[1], btnBancoRemove_[1]},
        {btnFechar_[2], btnParcelasAdd_[2], btnParcelasMenos_[2], Lista_[2]},
        {txtBanco_[3], txtConta_[3], btnFechar_[3], btnParcelasAdd_[3], btnParcelasMenos_[3],
         Lista_[3], btnBancoAdd_[3], btnBancoRemove_[3]},
        {txtData_[4], txtCodCliente_, btnFechar_[4], btnClienteFind_},
        {txtParcela_, txtData_[5], txtValor_[5], optDocumento_[0], optDocumento_[1],
         optDocumento_[2], btnItemAdd_, txtBanco_[5], txtConta_[5], btnFechar_[5], Lista_[5],
         btnItemRemove_, btnBancoAdd_[5], btnBancoRemove_[5]}};
    // The chain starts after the discount field, so Enter from the discount moves into the tabs.
    QWidget* previous = txtDesconto_;
    for (const QList<QWidget*>& order : perTab)
        for (QWidget* next : order) {
            setTabOrder(previous, next);
            previous = next;
        }

    // ---- keys, masks and focus handlers ----
    KeyRule::Options keys;
    keys.escapeCloses = true;
    KeyRule::install(this, keys);
    // Applied to the whole window after the widgets exist, so it reaches every button built above.
    FocusFilter::buttonsTakeFocus(this);
    // Enter stops at the chosen document only, as Tab does in a group of
    // options; the arrow keys change the choice there.
    const auto documentStops = [this] {
        for (QRadioButton* o : optDocumento_)
            o->setFocusPolicy(o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // Run once now for the default choice (option 0); afterwards each toggle recomputes every
    // option's focus policy.
    documentStops();
    for (QRadioButton* o : optDocumento_) connect(o, &QRadioButton::toggled, this, documentStops);
    setCancelButton(btnVoltar_);
    // The discount accepts only numeric typing; losing focus runs the same check that prepare runs
    // before closing.
    InstallKeyPressNumeric(txtDesconto_, true);
    FocusFilter::onLostFocus(txtDesconto_, [this] { txtDesconto_LostFocus(); });
    // Only tabs 0, 1 and 5 have an amount field; each one formats itself and updates the change
    // when it loses focus.
    for (int i : {0, 1, 5}) {
        // Ten typed characters; the amounts the window writes there itself
        // ("1.234.567,89") stay whole.
        Registers::limitTyping(txtValor_[i], 10);
        InstallKeyPressNumeric(txtValor_[i], true);
        FocusFilter::onLostFocus(txtValor_[i], [this, i] { txtValor_LostFocus(i); });
    }
    // Entering the custom amount selects it, so the value proposed after adding a row can be typed
    // over.
    FocusFilter::onGotFocus(txtValor_[5], [this] { FocusSelectAll(txtValor_[5]); });
    // The due-date fields of tabs 1, 4 and 5 take a date mask and are normalised on losing focus.
    for (int i : {1, 4, 5}) {
        InstallKeyPressNumeric(txtData_[i], false);
        InstallMaskInput(txtData_[i], MaskData);
        FocusFilter::onLostFocus(txtData_[i], [this, i] { txtData_LostFocus(i); });
    }
    FocusFilter::onGotFocus(txtData_[5], [this] { FocusSelectAll(txtData_[5]); });
    InstallKeyPressNumeric(txtParcela_, false);
    FocusFilter::onGotFocus(txtParcela_, [this] { FocusSelectAll(txtParcela_); });
    InstallKeyPressNumeric(txtCodCliente_, false);
    KeyRule::setFindAdd(txtCodCliente_, btnClienteFind_, nullptr);
    FocusFilter::onLostFocus(txtCodCliente_, [this] { txtCodCliente_LostFocus(); });
    // The three bank combos share ListaBancos; add and remove pass the combo's tab index.
    for (int i : {1, 3, 5}) {
        InstallComboAutoComplete(txtBanco_[i]);
        connect(btnBancoAdd_[i], &QPushButton::clicked, this, [this, i] { btnBancoAdd_Click(i); });
        connect(btnBancoRemove_[i], &QPushButton::clicked, this,
                [this, i] { btnBancoRemove_Click(i); });
    }

    // ---- buttons and triggers ----
    for (int i = 0; i < Closing::TabCount; ++i)
        connect(btnFechar_[i], &QPushButton::clicked, this, [this, i] { btnFechar_Click(i); });
    for (int i : {2, 3}) {
        connect(btnParcelasAdd_[i], &QPushButton::clicked, this,
                [this, i] { btnParcelasAdd_Click(i); });
        connect(btnParcelasMenos_[i], &QPushButton::clicked, this,
                [this, i] { btnParcelasMenos_Click(i); });
        // Rewriting the count label, whether by "+", "-" or reset, rebuilds that tab's plan
        // through its changed signal.
        connect(lblParcelas_[i], &ChangeLabel::changed, this, [this, i] { lblParcelas_Change(i); });
    }
    connect(btnVoltar_, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    // The new index is ignored: tabPagto_Click reads currentIndex itself.
    connect(tabPagto_, &QTabWidget::currentChanged, this, [this](int) { tabPagto_Click(); });
    // Handing over a new order code resets the window; see lblCodigo_Change.
    connect(lblCodigo_, &ChangeLabel::changed, this, [this] { lblCodigo_Change(); });
    connect(lblValor_, &ChangeLabel::changed, this, [this] { lblValor_Change(); });
    connect(lblTotal_, &ChangeLabel::changed, this, [this] { lblTotal_Change(); });
    connect(lblSaldo_, &ChangeLabel::changed, this, [this] { lblSaldo_Change(); });
    connect(btnClienteFind_, &QPushButton::clicked, this, [this] { btnClienteFind_Click(); });
    connect(btnItemAdd_, &QPushButton::clicked, this, [this] { btnItemAdd_Click(); });
    connect(btnItemRemove_, &QPushButton::clicked, this, [this] { btnItemRemove_Click(); });
}

// ---- load and hand-over -----------------------------------------------------------------

void frmOSFormaPagto::Form_Load() {
    // Signals are blocked while the cash tab is selected, so tabPagto_Click does not fill or focus
    // fields during load.
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Forma de Pagamento de O.S.]"));
    {
        const QSignalBlocker block(tabPagto_);
        tabPagto_->setCurrentIndex(Closing::TabAVista);
    }
    // The three plan lists share the columns that showInstalmentPlan and showCustomPlan fill:
    // number, due date, value.
    for (int i : {2, 3, 5}) {
        Lista_[i]->clearColumns();
        Lista_[i]->addColumn(QStringLiteral("Parcela"), 1500);
        Lista_[i]->addColumn(QStringLiteral("Data Vencim."), 1500);
        Lista_[i]->addColumn(QStringLiteral("Valor Parc."), 1500, Qt::AlignRight);
    }
    // The custom list gets a fourth column, matching the document text that showCustomPlan adds to
    // each row.
    Lista_[5]->addColumn(QStringLiteral("Documento"), 3000);
    // Loads the bank list into each combo with ComboTexts mode 1, the same mode tabPagto_Click
    // uses when a cheque tab is shown.
    for (int i : {1, 3, 5}) ComboTexts(txtBanco_[i], ListaBancos, 1);
    // Run once so the starting balance of 0,00 gets the zero colour.
    lblSaldo_Change();
}

// A different order handed to the window starts a fresh closing: nothing
// chosen for the order before (discount, plans, another client, cheque
// fields) may reach this one.
void frmOSFormaPagto::lblCodigo_Change() {
    // Rewriting the same code does nothing, so what the operator already typed for this order is
    // kept.
    if (lblCodigo_->text() == shownOrder_) return;
    shownOrder_ = lblCodigo_->text();
    // The reset comes first, because readEarlierPayments then works out the amount to pay from a
    // cleared discount.
    resetForNewOrder();
    readEarlierPayments();
}

// The order's earlier payments as the window keeps them until the closing:
// what they settle is shown and taken off the total; the closing is refused
// when they are not the same any more.
bool frmOSFormaPagto::readEarlierPayments() {
    // The order number is the code label read as a number; text that does not convert gives 0.
    earlier_ = Payments::orderPayments(BancoDados(), lblCodigo_->text().toLongLong());
    const bool any = !earlier_.payments.empty();
    for (QLabel* l : {lblAnteriorCaption_, lblAnterior_, lblDescontoAnteriorCaption_,
                      lblDescontoAnterior_, lblEmAbertoCaption_, lblEmAberto_})
        l->setVisible(any);
    // What came in, apart from the discount and from what is still open:
    // money arranged is never shown as paid. Open is what the payments still
    // ask as recording them brings it (a raise typed by hand included).
    lblAnterior_->setText(PaymentPlans::money(earlier_.in));
    lblDescontoAnterior_->setText(PaymentPlans::money(earlier_.discount));
    lblEmAberto_->setText(PaymentPlans::money(earlier_.asks));
    // On a failed read the labels already show whatever earlier_ holds, and lblValor_ and
    // chargeShift_ keep their old values.
    if (!earlier_.ok) {
        MsgBox(QStringLiteral("Os pagamentos anteriores desta O.S. não puderam ser lidos: ") +
                   BancoDados().lastError(),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // chargeShift_ is what the closing would charge minus the shown total. Example: total 10000
    // cents, charge 10500, shift 500, so leftCents adds 500. A failed charge gives a shift of 0.
    const Closing::Charge charge =
        Closing::chargeOf(BancoDados(), lblCodigo_->text().toLongLong(), totalCents(),
                          Items::isTabLayout(Items::currentLayout()));
    chargeShift_ = charge.ok ? charge.cents - totalCents() : 0;
    // What is left to pay follows, with the discount as typed.
    if (!txtDesconto_->text().trimmed().isEmpty()) {
        // Only the field's own signals are blocked while it is cleared, so the amount below is
        // what is left with no discount.
        const QSignalBlocker block(txtDesconto_);
        txtDesconto_->clear();
    }
    Items::setLabelText(lblValor_, PaymentPlans::money(leftCents()));
    return true;
}

// Clears everything the operator entered for a previous order: amounts, dates, accounts, cheque
// numbers, plans, the other client and the document choice. The header panels stay, because the
// caller writes them.
void frmOSFormaPagto::resetForNewOrder() {
    txtDesconto_->clear();
    for (QLineEdit* e :
         {txtValor_[0], txtValor_[1], txtValor_[5], txtData_[1], txtData_[4], txtData_[5],
          txtConta_[1], txtConta_[3], txtConta_[5], txtNumCheque_, txtParcela_, txtCodCliente_})
        e->clear();
    for (int i : {1, 3, 5}) txtBanco_[i]->setEditText(QString());
    lblTroco_->setText(QStringLiteral("0,00"));
    lblNomeCliente_->clear();
    otherClient_ = 0;
    lblLC_->setText(QStringLiteral("0,00"));
    optDocumento_[0]->setChecked(true);
    custom_.clear();
    // plans_[0] belongs to tab 2 and plans_[1] to tab 3, matching the plans_[index == 3] lookup
    // used everywhere else.
    plans_[0].clear();
    plans_[1].clear();
    for (int i : {2, 3, 5}) Lista_[i]->clear();
    // The count goes back to "01" with signals blocked, so no plan is built from an amount that
    // has not been recomputed yet.
    for (int i : {2, 3}) {
        const QSignalBlocker block(lblParcelas_[i]);
        lblParcelas_[i]->setText(QStringLiteral("01"));
    }
    // The cash tab is selected without running tabPagto_Click; the fields stay cleared until the
    // tab is shown again.
    const QSignalBlocker block(tabPagto_);
    tabPagto_->setCurrentIndex(Closing::TabAVista);
}

// Money read from a label; text that does not parse counts as 0 cents.
qint64 frmOSFormaPagto::totalCents() const {
    return PaymentPlans::readMoney(lblTotal_->text()).value_or(0);
}
qint64 frmOSFormaPagto::amountCents() const {
    return PaymentPlans::readMoney(lblValor_->text()).value_or(0);
}
// Never negative. Example: total 10000, shift 0 and 12000 already settled give 0, not -2000.
qint64 frmOSFormaPagto::leftCents() const {
    return std::max<qint64>(0, totalCents() + chargeShift_ - earlier_.settled);
}
// Reads the client code stored as a property on the name label; a missing or non-numeric property
// gives 0.
qint64 frmOSFormaPagto::orderClient() const {
    return lblNome_->property(kTag).toString().toLongLong();
}
// The other client applies only while both its code and its looked-up name are set, which
// txtCodCliente_LostFocus does together; otherwise the order's client is charged.
qint64 frmOSFormaPagto::clientToCharge() const {
    return otherClient_ > 0 && !lblNomeCliente_->text().isEmpty() ? otherClient_ : orderClient();
}
// The one source of "today" for due dates, instalment plans and the cash-now date in the custom
// plan.
QDate frmOSFormaPagto::today() const { return QDate::currentDate(); }

void frmOSFormaPagto::lblValor_Change() {
    // The amount to pay changed: the cash and cheque tabs copy it into their value field, the
    // instalment tabs rebuild their plan, and the others take nothing.
    switch (tabPagto_->currentIndex()) {
        case Closing::TabAVista:
        case Closing::TabChequePre:
            // For tabs 0 and 1 the tab index is also the index of the txtValor_ field.
            txtValor_[tabPagto_->currentIndex()]->setText(lblValor_->text());
            break;
        case Closing::TabCarne:
        case Closing::TabParcCheque:
            lblParcelas_Change(tabPagto_->currentIndex());
            break;
        default:
            break;
    }
    // The custom plan's balance follows the amount to pay.
    showCustomPlan();
}

void frmOSFormaPagto::lblTotal_Change() {
    // The order handed over again (its total changed): its payments too may
    // have.
    readEarlierPayments();
    // readEarlierPayments rewrites lblValor_ as well; the custom balance is then shown against the
    // new amount.
    showCustomPlan();
}

// ---- header -------------------------------------------------------------------------------

void frmOSFormaPagto::btnVoltar_Click() { unload(); }

// Refusals show a message and select the field again; the result is only used by prepare.
void frmOSFormaPagto::txtDesconto_LostFocus() { checkDiscount(); }

// The discount field against what is left to pay (the total, less what the
// earlier payments of a reopened order settle) and the [Config] Desconto
// maximum of it; on success the amount to pay is what is left less the
// discount. False (with the message shown and the field selected) when the
// discount is refused.
bool frmOSFormaPagto::checkDiscount() {
    const qint64 left = leftCents();
    if (txtDesconto_->text().trimmed().isEmpty()) {
        Items::setLabelText(lblValor_, PaymentPlans::money(left));
        return true;
    }
    const auto discount = PaymentPlans::readMoney(txtDesconto_->text());
    if (!discount) return refuse(QStringLiteral("Valor de Desconto inválido"), txtDesconto_);
    // An unparsable Desconto setting counts as a rate of 0; capping at left means no discount can
    // exceed what is left to pay.
    const qint64 rate = PaymentPlans::readRate(configValue("Desconto")).value_or(0);
    const qint64 max = std::min(left, PaymentPlans::maxDiscount(left, rate));
    if (*discount > max)
        return refuse(QStringLiteral("Desconto máximo é de R$ ") + PaymentPlans::money(max),
                      txtDesconto_);
    // Only an accepted discount changes the amount to pay, and the field is rewritten in money
    // format.
    lblValor_->setText(PaymentPlans::money(left - *discount));
    txtDesconto_->setText(PaymentPlans::money(*discount));
    return true;
}

// Always returns false, so a check can end with return refuse(...). A null focus only shows the
// message.
bool frmOSFormaPagto::refuse(const QString& message, QWidget* focus) {
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    if (focus) {
        // The field's tab comes forward so the field can take the focus.
        for (int i = 0; i < tabPagto_->count(); ++i)
            if (tabPagto_->widget(i)->isAncestorOf(focus) && tabPagto_->currentIndex() != i) {
                // Signals are blocked so tabPagto_Click does not run; on the cash and cheque tabs
                // it would overwrite the refused value with the amount to pay.
                const QSignalBlocker block(tabPagto_);
                tabPagto_->setCurrentIndex(i);
            }
        FocusSelectAll(focus);
    }
    return false;
}

void frmOSFormaPagto::tabPagto_Click() {
    // Each tab is refilled from the current amount on show: the cash and cheque values, the
    // instalment plans, and the credit of the client to charge. Tab 5 keeps its rows.
    const int tab = tabPagto_->currentIndex();
    switch (tab) {
        case Closing::TabAVista:
            txtValor_[0]->setText(lblValor_->text());
            FocusSelectAll(txtValor_[0]);
            break;
        case Closing::TabChequePre:
            txtValor_[1]->setText(lblValor_->text());
            // The cheque tabs reload the shared bank list, because another combo may have changed
            // it, and clear the bank typed earlier.
            ComboTexts(txtBanco_[1], ListaBancos, 1);
            txtBanco_[1]->setEditText(QString());
            txtBanco_[1]->setFocus();
            break;
        case Closing::TabCarne:
            lblParcelas_Change(2);
            break;
        case Closing::TabParcCheque:
            lblParcelas_Change(3);
            ComboTexts(txtBanco_[3], ListaBancos, 1);
            txtBanco_[3]->setEditText(QString());
            txtBanco_[3]->setFocus();
            break;
        case Closing::TabOutros:
            showAvailableCredit(clientToCharge());
            FocusSelectAll(txtData_[4]);
            break;
        default:
            break;
    }
}

void frmOSFormaPagto::txtValor_LostFocus(int index) {
    // Text that does not parse is left as typed; prepare refuses it when closing.
    const auto v = PaymentPlans::readMoney(txtValor_[index]->text());
    if (!v) return;
    txtValor_[index]->setText(PaymentPlans::money(*v));
    // Example: 5000 received against an amount of 4250 gives a change of 750; a value below the
    // amount gives a negative change.
    lblTroco_->setText(PaymentPlans::money(*v - amountCents()));
}

void frmOSFormaPagto::txtData_LostFocus(int index) {
    // Only dates that parse are rewritten in the standard form; a bad date stays for dueDate or
    // btnItemAdd_Click to refuse.
    if (const auto d = PtBr::parseDate(txtData_[index]->text()))
        txtData_[index]->setText(PtBr::date(*d));
}

// Modes 2 and 3 of ComboTexts work on the shared ListaBancos with the combo's text; the other
// combos see the change when their tab is next shown.
void frmOSFormaPagto::btnBancoAdd_Click(int index) { ComboTexts(txtBanco_[index], ListaBancos, 2); }
void frmOSFormaPagto::btnBancoRemove_Click(int index) {
    ComboTexts(txtBanco_[index], ListaBancos, 3);
}

// ---- tab 4: the client to charge ------------------------------------------------------------

// The client's credit limit less the balance of the client's account.
void frmOSFormaPagto::showAvailableCredit(qint64 client) {
    // The limit is looked up in Clientes by code and converted to cents; the balance comes from
    // the ContaFiado book. Example: limit 50000 cents and balance 12000 show 38000, and the result
    // may be negative.
    const qint64 limit =
        PtBr::toCents(DLookup(QStringLiteral("LimiteCredito"), QStringLiteral("Clientes"),
                              QStringLiteral("Codigo = ?"), {client})
                          .toDouble());
    const qint64 balance = Books::currentBalance(BancoDados(), Books::Book::ContaFiado, client);
    lblLC_->setText(PaymentPlans::money(limit - balance));
}

void frmOSFormaPagto::btnClienteFind_Click() {
    // The shared ModoAbertura is set before the client register opens, so it opens in the mode for
    // picking a client for this payment.
    ModoAbertura = ModoBuscaClientePagto;
    Forms::show(QStringLiteral("frmCadaCliente"));
}

void frmOSFormaPagto::txtCodCliente_LostFocus() {
    // Each outcome leaves otherClient_, the name label and the shown credit consistent with one
    // another.
    if (txtCodCliente_->text().isEmpty()) {
        // No other client: the debit goes to the order's own client again.
        lblNomeCliente_->clear();
        otherClient_ = 0;
        showAvailableCredit(orderClient());
        return;
    }
    // A code that does not parse gives 0 and is not looked up, so it takes the not-found path.
    const qint64 code = typedCode(txtCodCliente_);
    const QVariant nome = code > 0 ? DLookup(QStringLiteral("Nome"), QStringLiteral("Clientes"),
                                             QStringLiteral("Codigo = ?"), {code})
                                   : QVariant();
    if (!nome.isValid()) {
        lblNomeCliente_->clear();
        otherClient_ = 0;
        showAvailableCredit(orderClient());
        refuse(QStringLiteral("Código do Cliente não Localizado ou não Cadastrado"),
               txtCodCliente_);
        return;
    }
    lblNomeCliente_->setText(nome.toString());
    otherClient_ = code;
    showAvailableCredit(code);
    // The accepted code is rewritten in its standard format.
    txtCodCliente_->setText(PtBr::code(code));
}

// ---- tabs 2 and 3: instalment plans ----------------------------------------------------------

void frmOSFormaPagto::btnParcelasAdd_Click(int index) {
    // The label holds a zero-padded count such as "01", which toInt reads as 1; the count stays
    // within MinInstalments and MaxInstalments.
    const int n = lblParcelas_[index]->text().toInt();
    if (n < PaymentPlans::MaxInstalments)
        lblParcelas_[index]->setText(PaymentPlans::rowNumber(n + 1));
}

void frmOSFormaPagto::btnParcelasMenos_Click(int index) {
    const int n = lblParcelas_[index]->text().toInt();
    if (n > PaymentPlans::MinInstalments)
        lblParcelas_[index]->setText(PaymentPlans::rowNumber(n - 1));
}

void frmOSFormaPagto::lblParcelas_Change(int index) {
    // Only the two instalment tabs have a count; any other index is ignored.
    if (index != 2 && index != 3) return;
    auto& plan = plans_[index == 3];
    // The plan is cleared first, so a bad interest rate leaves an empty plan on screen and prepare
    // refuses it as an empty list.
    plan.clear();
    const auto rate = PaymentPlans::readRate(configValue("Juros"));
    if (!rate) {
        showInstalmentPlan(index);
        MsgBox(QStringLiteral("A taxa de juros das configurações não é um número válido"),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The plan is built from the current amount to pay, the count, the Juros rate and today's
    // date.
    plan = PaymentPlans::instalmentPlan(amountCents(), lblParcelas_[index]->text().toInt(), *rate,
                                        today());
    showInstalmentPlan(index);
}

void frmOSFormaPagto::showInstalmentPlan(int tab) {
    // One row per instalment in the column order Form_Load set: number, due date, value.
    QVector<QStringList> rows;
    for (const PaymentPlans::Instalment& p : plans_[tab == 3])
        rows.push_back(
            {PaymentPlans::rowNumber(p.number), PtBr::date(p.due), PaymentPlans::money(p.cents)});
    Lista_[tab]->setRows(rows);
}

// ---- tab 5: the custom plan --------------------------------------------------------------------

void frmOSFormaPagto::btnItemAdd_Click() {
    qint64 number = 0;
    // Checks run in order: row number, value, then document and date; the first failure refuses
    // and focuses its field.
    if (!Registers::parseCode(txtParcela_->text(), &number) || number < 1 || number > 9999) {
        refuse(QStringLiteral("Número da parcela inválido"), txtParcela_);
        return;
    }
    const auto value = PaymentPlans::readMoney(txtValor_[5]->text());
    if (!value || *value <= 0) {
        refuse(QStringLiteral("Valor da parcela inválido"), txtValor_[5]);
        return;
    }
    Document doc = Document::ChequePre;
    if (optDocumento_[0]->isChecked())
        doc = Document::DinheiroAVista;
    else if (optDocumento_[1]->isChecked())
        doc = Document::DinheiroAPrazo;
    // Cash paid now always takes today's date, whatever was typed.
    if (doc == Document::DinheiroAVista) txtData_[5]->setText(PtBr::date(today()));
    const auto due = PtBr::parseDate(txtData_[5]->text());
    if (!due) {
        refuse(QStringLiteral("Data de Vencimento da parcela inválida"), txtData_[5]);
        return;
    }
    // Rows are kept in the order entered, and the list shows them that way since sorting on header
    // click is off.
    const CustomRow row{static_cast<int>(number), *due, *value, doc};
    custom_.push_back(row);
    showCustomPlan();
    // The next row is proposed from the one just added, with the same value, and focus returns to
    // the row number.
    const CustomRow next = PaymentPlans::nextProposal(row);
    txtParcela_->setText(PaymentPlans::rowNumber(next.number));
    txtData_[5]->setText(PtBr::date(next.due));
    txtValor_[5]->setText(PaymentPlans::money(*value));
    FocusSelectAll(txtParcela_);
}

void frmOSFormaPagto::btnItemRemove_Click() {
    // The selection is treated as 1-based: 1 removes custom_[0], and anything outside 1 to size
    // does nothing.
    const int index = Lista_[5]->selectedIndex();
    if (index < 1 || index > static_cast<int>(custom_.size())) return;
    custom_.erase(custom_.begin() + (index - 1));
    showCustomPlan();
}

void frmOSFormaPagto::showCustomPlan() {
    QVector<QStringList> rows;
    for (const CustomRow& r : custom_)
        rows.push_back({PaymentPlans::rowNumber(r.number), PtBr::date(r.due),
                        PaymentPlans::money(r.cents), PaymentPlans::documentText(r.document)});
    Lista_[5]->setRows(rows);
    // The balance compares the amount to pay with the rows; lblSaldo_Change then colours it.
    lblSaldo_->setText(PaymentPlans::money(PaymentPlans::customBalance(amountCents(), custom_)));
}

void frmOSFormaPagto::lblSaldo_Change() {
    // Signed, so an overpaid plan reads as negative; text that does not parse counts as 0.
    const qint64 saldo = PaymentPlans::readSignedMoney(lblSaldo_->text()).value_or(0);
    setTextColour(lblSaldo_, saldo > 0    ? QColor(255, 0, 0)
                             : saldo == 0 ? QColor(255, 0, 255)
                                          : QColor(0, 0, 255));
}

// ---- closing --------------------------------------------------------------------------------

std::optional<QDate> frmOSFormaPagto::dueDate(QLineEdit* box, const QString& pastMessage) {
    // Every refusal here also selects the field and brings its tab forward.
    const auto d = PtBr::parseDate(box->text());
    if (!d) {
        refuse(kDataInvalida, box);
        return std::nullopt;
    }
    // Today and yesterday pass; the day before yesterday has passed.
    if (PtBr::daysBetween(*d, today()) > 1) {
        refuse(pastMessage, box);
        return std::nullopt;
    }
    return d;
}

// The bank name and account fit their cheque columns.
bool frmOSFormaPagto::bankFits(QComboBox* box, QLineEdit* conta) {
    // A null box or account skips that check; each text may hold at most Closing::ChequeTextMax
    // characters.
    if (box && box->currentText().size() > Closing::ChequeTextMax)
        return refuse(Registers::tooLongMessage(Closing::ChequeTextMax), box);
    if (conta && conta->text().size() > Closing::ChequeTextMax)
        return refuse(Registers::tooLongMessage(Closing::ChequeTextMax), conta);
    return true;
}

// One answer of a cheque prompt; an answer longer than its column is refused
// and asked again. Cancel (an empty answer) leaves the column empty.
bool frmOSFormaPagto::askText(const QString& prompt, const QString& proposal, QString* answer) {
    // The re-prompt proposes the first ChequeTextMax characters, so accepting it passes; the
    // function always returns true.
    QString text = InputBox(prompt, kChequeTitle, proposal);
    while (text.size() > Closing::ChequeTextMax) {
        MsgBox(Registers::tooLongMessage(Closing::ChequeTextMax), MsgButtons::OK,
               MsgIcon::Exclamation);
        text = InputBox(prompt, kChequeTitle, text.left(Closing::ChequeTextMax));
    }
    *answer = text;
    return true;
}

bool frmOSFormaPagto::askCustomCheques(std::vector<Closing::PlanRow>& rows) {
    // Only post-dated cheque rows are asked for, each with three prompts. Bank and account propose
    // the tab's entries, and the number starts blank.
    for (Closing::PlanRow& row : rows) {
        if (row.document != Document::ChequePre) continue;
        const QString n = PaymentPlans::rowNumber(row.number);
        askText(QStringLiteral("Digite o nome do Banco da parcela ") + n,
                txtBanco_[5]->currentText(), &row.cheque.banco);
        askText(QStringLiteral("Digite o Nº da conta do cheque da parcela ") + n,
                txtConta_[5]->text(), &row.cheque.conta);
        askText(QStringLiteral("Digite o Nº do cheque da parcela ") + n, QString(),
                &row.cheque.numero);
    }
    return true;
}

// The figures read again, as the window's labels show them: what came in
// (the discount apart), what the earlier payments still leave open, and
// what is left to pay. Money arranged is never called paid.
QString frmOSFormaPagto::changedMessage() const {
    // Built from earlier_ and leftCents, so it has to be called after readEarlierPayments has
    // refreshed them.
    QString text = QStringLiteral("Os pagamentos anteriores desta O.S. foram alterados enquanto "
                                  "esta janela estava aberta: nada foi gravado.\nPago "
                                  "anteriormente: R$ ") +
                   PaymentPlans::money(earlier_.in) + QLatin1Char('\n');
    // The discount line appears only when the earlier payments carried a discount.
    if (earlier_.discount > 0)
        text += QStringLiteral("Desconto: R$ ") + PaymentPlans::money(earlier_.discount) +
                QLatin1Char('\n');
    return text + QStringLiteral("Em aberto: R$ ") +
           PaymentPlans::money(earlier_.asks) +
           QStringLiteral("\nResta a pagar: R$ ") + PaymentPlans::money(leftCents()) +
           QStringLiteral("\nConfira o valor e feche a O.S. novamente.");
}

bool frmOSFormaPagto::earlierPaymentsStand() {
    // Reads the payments again for comparison; earlier_ stays untouched until a difference is
    // found.
    const Payments::OrderPayments now =
        Payments::orderPayments(BancoDados(), lblCodigo_->text().toLongLong());
    if (!now.ok)
        return refuse(QStringLiteral("Os pagamentos anteriores desta O.S. não puderam ser lidos: ") +
                          BancoDados().lastError(),
                      nullptr);
    // Both the settled sum and the fingerprint must match for the snapshot to stand.
    if (now.settled == earlier_.settled && now.fingerprint == earlier_.fingerprint) return true;
    // Refreshed first, so the labels, the amount to pay and the message show the new figures.
    readEarlierPayments();
    MsgBox(changedMessage(), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

std::optional<Closing::Request> frmOSFormaPagto::prepare(int tab) {
    // The amount to pay must follow from the discount as it stands now.
    if (!checkDiscount()) return std::nullopt;
    Closing::Request r;
    r.order = lblCodigo_->text().toLongLong();
    r.tab = tab;
    r.totalCents = totalCents();
    r.amountCents = amountCents();
    // The settled sum and fingerprint go with the request, so the closing can check them against
    // its own read and report paymentsChanged.
    r.earlierCents = earlier_.settled;
    r.earlierFingerprint = earlier_.fingerprint;
    r.client = orderClient();
    r.clientName = lblNome_->text();
    // The amount is taken before the payments are checked again; if they changed, the request is
    // dropped anyway.
    const qint64 amount = r.amountCents;
    // The earlier payments changed while the window was open: the new figure
    // is shown before anything is asked.
    if (!earlierPaymentsStand()) return std::nullopt;
    // Nothing to pay now: no tab writes a document, so none of its fields is
    // asked for.
    if (amount <= 0) return r;
    switch (tab) {
        case Closing::TabAVista: {
            const auto v = PaymentPlans::readMoney(txtValor_[0]->text());
            // A value that does not parse, or is below the amount, is refused; the cash value
            // itself is not stored in the request.
            if (!v || *v < amount) {
                refuse(kValorInferior, txtValor_[0]);
                return std::nullopt;
            }
            break;
        }
        case Closing::TabChequePre: {
            const auto v = PaymentPlans::readMoney(txtValor_[1]->text());
            if (!v || *v < amount) {
                refuse(kValorInferior, txtValor_[1]);
                return std::nullopt;
            }
            const auto due =
                dueDate(txtData_[1], QStringLiteral("Data de Vencimento do Cheque Pré já passou"));
            if (!due || !bankFits(txtBanco_[1], txtConta_[1])) return std::nullopt;
            // The cheque keeps its own value, which may be above the amount to pay.
            r.chequeCents = *v;
            r.due = *due;
            r.cheque = {txtBanco_[1]->currentText(), txtConta_[1]->text(), txtNumCheque_->text()};
            break;
        }
        case Closing::TabCarne:
        case Closing::TabParcCheque: {
            const auto& plan = plans_[tab == 3];
            if (plan.empty()) {
                // The focus goes to the tab's "+" button, because an instalment plan comes only
                // from its count.
                refuse(kListaVazia, btnParcelasAdd_[tab]);
                return std::nullopt;
            }
            if (tab == Closing::TabParcCheque && !bankFits(txtBanco_[3], txtConta_[3]))
                return std::nullopt;
            for (const PaymentPlans::Instalment& p : plan) {
                Closing::PlanRow row;
                row.number = p.number;
                row.due = p.due;
                row.cents = p.cents;
                // Every instalment cheque gets the same bank and account, and its number is asked
                // below.
                if (tab == Closing::TabParcCheque)
                    row.cheque = {txtBanco_[3]->currentText(), txtConta_[3]->text(), QString()};
                r.plan.push_back(row);
            }
            if (tab == Closing::TabParcCheque) {
                // Every number is asked before anything is written.
                for (Closing::PlanRow& row : r.plan)
                    row.cheque.numero =
                        InputBox(QStringLiteral("Digite o Número do Cheque da ") +
                                 PaymentPlans::rowNumber(row.number) + QStringLiteral("ª Parcela"))
                            .left(kChequeNumberMax);
            }
            break;
        }
        case Closing::TabOutros: {
            const auto due = dueDate(txtData_[4], QStringLiteral("Data de Vencimento já passou"));
            if (!due) return std::nullopt;
            r.due = *due;
            // The debit goes to the other client when one was accepted on this tab, otherwise to
            // the order's client.
            r.client = clientToCharge();
            // The credit is read now, for the client who will be charged.
            showAvailableCredit(r.client);
            // Only a PermiteLC of "N" blocks the closing. Example: credit 38000 and amount 40000
            // are refused; any other setting lets the debit pass the limit.
            if (configValue("PermiteLC") == QLatin1String("N") &&
                amount > PaymentPlans::readSignedMoney(lblLC_->text()).value_or(0)) {
                refuse(QStringLiteral("Limite de Crédito Indisponível."), nullptr);
                return std::nullopt;
            }
            break;
        }
        case Closing::TabPersonalizado: {
            if (custom_.empty()) {
                refuse(kListaVazia, txtParcela_);
                return std::nullopt;
            }
            if (!bankFits(txtBanco_[5], txtConta_[5])) return std::nullopt;
            // A plan short of the amount lets the client have the order for
            // less (the closing grants the difference as a discount), a
            // longer one charges more than the order: the operator says so
            // first.
            qint64 planned = 0;
            for (const CustomRow& c : custom_) planned += c.cents;
            // Equal sums close without a question; otherwise only a Yes answer goes on.
            if (planned != amountCents() &&
                MsgBox(QStringLiteral("A soma das parcelas (%1) é %2 que o valor a pagar (%3). "
                                      "Fechar assim mesmo?")
                           .arg(PaymentPlans::money(planned),
                                planned < amountCents() ? QStringLiteral("menor")
                                                        : QStringLiteral("maior"),
                                PaymentPlans::money(amountCents())),
                       MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
                return std::nullopt;
            for (const CustomRow& c : custom_) {
                Closing::PlanRow row;
                row.number = c.number;
                row.due = c.due;
                row.cents = c.cents;
                // The document kind is copied from each custom row; askCustomCheques then fills
                // the cheque fields of the post-dated ones.
                row.document = c.document;
                r.plan.push_back(row);
            }
            askCustomCheques(r.plan);
            break;
        }
        default:
            // No other tab index can close.
            return std::nullopt;
    }
    return r;
}

void frmOSFormaPagto::btnFechar_Click(int index) {
    // closing_ turns away a second click while this closing's dialogs are open; it is cleared on
    // every failure and stays set on success, because the window unloads.
    if (closing_ || index < 0 || index >= Closing::TabCount) return;
    if (MsgBox(kFecharCaptions[index], MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    closing_ = true;
    auto request = prepare(index);
    if (!request) {
        closing_ = false;
        return;
    }
    // The moment is taken after all prompts are answered, just before the write.
    request->now = QDateTime::currentDateTime();
    const Closing::Result result = Closing::closeOrder(BancoDados(), *request);
    if (!result.ok) {
        closing_ = false;
        // A later change in the payments is shown with the re-read figures, like the window's own
        // check.
        if (result.paymentsChanged) {
            // Changed between the window's check and the closing's own.
            readEarlierPayments();
            MsgBox(changedMessage(), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        MsgBox(QStringLiteral("A Ordem de Serviço não foi fechada; nada foi gravado.\n") +
                   result.error,
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The printouts read the closing moment from the order query window.
    if (Form* consulta = Forms::find(QStringLiteral("frmOSConsulta")))
        if (auto* out = consulta->findChild<QLabel*>(QStringLiteral("lblDataOut")))
            Items::setLabelText(out, PtBr::dateTime(result.dataOut));
    // When earlier payments cover the order, the message replaces the print offer; otherwise
    // printing is offered for the tab used.
    if (result.nothingLeft) {
        // An order that now charges less than its earlier payments: what was
        // taken off the open documents and what the client paid above it
        // are said, never hidden.
        // "Nada resta" only when nothing is open on any of its payments.
        QString text =
            result.openCents > 0
                ? QStringLiteral("A O.S. foi fechada com os pagamentos anteriores, que ainda "
                                 "têm R$ ") +
                      PaymentPlans::money(result.openCents) + QStringLiteral(" em aberto.")
                : QStringLiteral(
                      "Nada resta a pagar nesta O.S.: ela foi fechada com os pagamentos "
                      "anteriores.");
        if (result.loweredCents > 0)
            text += QStringLiteral("\nOs documentos em aberto desta O.S. foram reduzidos em R$ ") +
                    PaymentPlans::money(result.loweredCents) +
                    QStringLiteral(" ao que ela cobra agora (R$ ") +
                    PaymentPlans::money(result.chargedCents) + QStringLiteral(").");
        if (result.receivedAboveCents > 0)
            text += QStringLiteral("\nOs pagamentos anteriores passam o total da O.S. em R$ ") +
                    PaymentPlans::money(result.receivedAboveCents) +
                    QStringLiteral(" (dinheiro recebido ou cheques): valor a devolver ao cliente.");
        MsgBox(text, MsgButtons::OK, MsgIcon::Information);
    }
    else
        OfereceImpressao(index);
    // This window unloads first, then the order query window.
    unload();
    if (Form* consulta = Forms::find(QStringLiteral("frmOSConsulta"))) consulta->unload();
}
