#include "quotes/QuoteWindows.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/ItemEntry.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/WindowBuild.h"
#include "quotes/QuotePrint.h"
#include "quotes/Quotes.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"

namespace QuoteWindows {

QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* tip) {
    auto* b = WindowBuild::pushButton(parent, QString::fromLatin1(name), QString::fromUtf8(text),
                                      QString::fromUtf8(tip));
    b->setFixedWidth(28);
    return b;
}

ItemEntryWidgets itemEntry(QWidget* parent) {
    ItemEntryWidgets w;
    w.txtCodPeca = WindowBuild::lineEdit(parent, "txtCodPeca", 8);
    w.txtCodPeca->setFixedWidth(90);
    w.btnPecaFind =
        smallButton(parent, "btnPecaFind", "...", "Clique aqui para pesquisar uma Peça/Serviço");
    w.btnPecaAdd =
        smallButton(parent, "btnPecaAdd", "+", "Clique aqui para Adicionar uma Peça/Serviço");
    w.txtQuantidade = WindowBuild::lineEdit(parent, "txtQuantidade", 10);
    w.txtQuantidade->setFixedWidth(80);
    w.txtDescricao = ItemEntry::editableCombo(parent, "txtDescricao");
    w.btnMarcaAdd = smallButton(parent, "btnMarcaAdd_1", "+",
                                "Clique Aqui para Adicionar o texto a lista de Descrição");
    w.btnMarcaRemove = smallButton(parent, "btnMarcaRemove_1", "-",
                                   "Clique aqui Remover o Texto selecionado da Lista de Descrição");
    w.txtValor = WindowBuild::lineEdit(parent, "txtValor", 10);
    w.txtValor->setFixedWidth(90);
    w.btnItemAdd =
        WindowBuild::pushButton(parent, "btnItemAdd", QStringLiteral("Adicionar"),
                                QStringLiteral("Clique aqui para adicionar o item a lista"));
    w.btnItemRemove = WindowBuild::pushButton(
        parent, "btnItemRemove", QStringLiteral("Remover"),
        QStringLiteral("Clique aqui para Remover o item selecionado da lista"));
    w.Lista = itemList(parent, "Lista");
    w.lblTotal = ItemEntry::totalPanel(parent, "lblTotal", 110);
    return w;
}

QHBoxLayout* totalsRow(QWidget* parent, int listCaption, int totalCaption, QLabel* total) {
    auto* totals = new QHBoxLayout;
    totals->addWidget(caption(parent, listCaption, QStringLiteral("Lista de Peças/Serviços:")));
    totals->addStretch(1);
    totals->addWidget(caption(parent, totalCaption, QStringLiteral("Valor Total:")));
    totals->addWidget(total);
    return totals;
}

QHBoxLayout* buttonRow(QPushButton* print, std::initializer_list<QPushButton*> others) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch(1);
    for (QPushButton* b : others) buttons->addWidget(b);
    return buttons;
}

void stackWindow(QWidget* window, QLayout* grid, QLayout* entry, QLayout* entryButtons,
                 QLayout* totals, ListView* lista, QLayout* buttons) {
    auto* main = new QVBoxLayout(window);
    main->addLayout(grid);
    main->addLayout(entry);
    main->addLayout(entryButtons);
    main->addLayout(totals);
    main->addWidget(lista, 1);
    main->addLayout(buttons);
    window->resize(820, 560);
}

QLabel* caption(QWidget* parent, int index, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Rotulos_%1").arg(index));
    return l;
}

ListView* itemList(QWidget* parent, const char* name) {
    ListView* l = ItemEntry::itemList(parent, name);
    Items::setupItemColumns(l);
    // A caption wider than its column ("Quantidade") gets the room it needs,
    // and the description takes the list's spare width: the columns as given
    // are narrower than the list the window shows.
    QHeaderView* h = l->header();
    const int margins = 2 * l->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < l->columnCount(); ++c) {
        const int needed = h->fontMetrics().horizontalAdvance(l->columnText(c)) + margins + 4;
        if (h->sectionSize(c) < needed) h->resizeSection(c, needed);
    }
    h->setSectionResizeMode(Items::ColDesc, QHeaderView::Stretch);
    return l;
}

void fillYears(QComboBox* years) {
    years->clear();
    for (int y = QDate::currentDate().year(); y >= 1960; --y) years->addItem(QString::number(y));
    years->setCurrentIndex(0);
}

void loadLists(QComboBox* years, QComboBox* marca, QComboBox* descricao) {
    fillYears(years);
    ComboTexts(marca, ListaMarcaModelo, 1);
    ComboTexts(descricao, ListaDescricaoItens, 1);
}

bool selectYear(QComboBox* years, const QString& text) {
    const int i = years->findText(text, Qt::MatchExactly);
    if (i < 0) return false;
    years->setCurrentIndex(i);
    return true;
}

std::optional<QVariant> clientCode(const QLineEdit* field) {
    const QString t = field->text().trimmed();
    if (t.isEmpty()) return QVariant();
    qint64 code = 0;
    if (!Registers::parseCode(t, &code)) return std::nullopt;
    return QVariant(code);
}

bool checkHeaderFields(QComboBox* marca, QLineEdit* codCliente) {
    if (marca->currentText().size() > Quotes::MaxMarcaModelo) {
        MsgBox(Registers::tooLongMessage(Quotes::MaxMarcaModelo), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(marca);
        return false;
    }
    if (!clientCode(codCliente)) {
        MsgBox(QStringLiteral("Código do Cliente Inválido"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(codCliente);
        return false;
    }
    return true;
}

bool goOnWithoutPendingLine(const ItemEntry::Fields& entry) {
    if (entry.code->text().isEmpty() && entry.description->currentText().isEmpty() &&
        entry.value->text().isEmpty())
        return true;
    if (MsgBox(QStringLiteral(
                   "Há um item digitado que não foi adicionado à lista. Continuar sem ele?"),
               MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
        return true;
    FocusSelectAll(entry.code);
    return false;
}

bool printChecks(const QString& marca, QWidget* marcaFocus, int rowCount, QWidget* itemsFocus) {
    if (marca.isEmpty()) {
        MsgBox(QStringLiteral("Marca Inválida"), MsgButtons::OK, MsgIcon::Exclamation);
        FocusSelectAll(marcaFocus);
        if (marcaFocus) marcaFocus->setFocus();
        return false;
    }
    if (rowCount == 0) {
        MsgBox(QStringLiteral("Lista de Peças/Serviços Vazia"), MsgButtons::OK,
               MsgIcon::Exclamation);
        FocusSelectAll(itemsFocus);
        if (itemsFocus) itemsFocus->setFocus();
        return false;
    }
    return true;
}

bool askPrint(const QString& question) {
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

void editListTexts(QComboBox* marca, QComboBox* descricao, int index, int action) {
    if (index == 0)
        ComboTexts(marca, ListaMarcaModelo, action);
    else
        ComboTexts(descricao, ListaDescricaoItens, action);
}

void showPartsWindow(const QString& asker, qint16 mode) {
    HandBack::setPartsAsker(asker);
    ModoAbertura = mode;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

void fillDocument(QuotePrint::Document& doc, const QLineEdit* codCliente, const QLineEdit* nome,
                  const QLineEdit* fone, const QComboBox* marca, const QComboBox* ano,
                  const ListView* lista, const QLabel* total, const QLineEdit* obs) {
    doc.codCliente = codCliente->text();
    doc.nome = nome->text();
    doc.fone = fone->text();
    doc.marca = marca->currentText();
    doc.ano = ano->currentText();
    doc.rows = lista->listModel()->rows();
    doc.total = total->text();
    doc.obs = obs->text();
}

}  // namespace QuoteWindows
