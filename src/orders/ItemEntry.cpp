/*
 * Builds the item entry row's controls under fixed object names, and holds the row's behaviour.
 * lookupPart fills the fields from a part and keeps the part's kind letter on the code field and
 * its unit on the quantity field, both as a "Tag" property. quantityLostFocus formats by that
 * unit. kindTag reads the kind when the window places the line. checkLine refuses a bad field with
 * a message and focus. clear resets both tags, so a hand-typed line that follows carries no kind
 * or unit from the previous part.
 */
#include "orders/ItemEntry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "common/Funcoes.h"
#include "common/ListWindow.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "orders/OrderLookup.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "registers/HandBack.h"

namespace ItemEntry {

namespace {
// The property name shared by the code and quantity fields: lookupPart writes it,
// quantityLostFocus and kindTag read it, and clear empties it.
const char* const kTag = "Tag";

// The message comes first, so the field is focused with its text selected once the box is closed.
void refuse(const QString& message, QWidget* field) {
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(field);
}
}  // namespace

// Only the remember and forget buttons take the suffix; the other controls have the same names in
// every window. Quantity and value take 10 characters each.
Row makeRow(QWidget* parent, int codeLength, int codeWidth, const char* listButtonSuffix) {
    const QString suffix = QString::fromLatin1(listButtonSuffix);
    Row r;
    r.txtCodPeca = WindowBuild::lineEdit(parent, "txtCodPeca", codeLength);
    r.txtCodPeca->setFixedWidth(codeWidth);
    r.btnPecaFind =
        smallButton(parent, "btnPecaFind", "...", "Clique aqui para pesquisar uma Peça/Serviço");
    r.btnPecaAdd =
        smallButton(parent, "btnPecaAdd", "+", "Clique aqui para Adicionar uma Peça/Serviço");
    r.txtQuantidade = WindowBuild::lineEdit(parent, "txtQuantidade", 10);
    r.txtQuantidade->setFixedWidth(80);
    r.txtDescricao = editableCombo(parent, "txtDescricao");
    // The pointer from qPrintable lives until the end of this full expression, and smallButton
    // copies it at once with fromLatin1.
    r.btnMarcaAdd = smallButton(parent, qPrintable(QStringLiteral("btnMarcaAdd") + suffix), "+",
                                "Clique Aqui para Adicionar o texto a lista de Descrição");
    r.btnMarcaRemove =
        smallButton(parent, qPrintable(QStringLiteral("btnMarcaRemove") + suffix), "-",
                    "Clique aqui Remover o Texto selecionado da Lista de Descrição");
    r.txtValor = WindowBuild::lineEdit(parent, "txtValor", 10);
    r.txtValor->setFixedWidth(90);
    r.btnItemAdd =
        WindowBuild::pushButton(parent, "btnItemAdd", QStringLiteral("Adicionar"),
                                QStringLiteral("Clique aqui para adicionar o item a lista"));
    r.btnItemRemove = WindowBuild::pushButton(
        parent, "btnItemRemove", QStringLiteral("Remover"),
        QStringLiteral("Clique aqui para Remover o item selecionado da lista"));
    return r;
}

// The captions are numbered firstCaption to firstCaption + 3, in the order code, quantity,
// description, value.
QHBoxLayout* rowLayout(QWidget* parent, const Row& r, int firstCaption) {
    auto* entry = new QHBoxLayout;
    entry->addWidget(caption(parent, firstCaption, QStringLiteral("Codigo P/S.:")));
    entry->addWidget(r.txtCodPeca);
    entry->addWidget(r.btnPecaFind);
    entry->addWidget(r.btnPecaAdd);
    entry->addWidget(caption(parent, firstCaption + 1, QStringLiteral("Quantidade:")));
    entry->addWidget(r.txtQuantidade);
    entry->addWidget(caption(parent, firstCaption + 2, QStringLiteral("Descrição:")));
    entry->addWidget(r.txtDescricao, 1);
    entry->addWidget(r.btnMarcaAdd);
    entry->addWidget(r.btnMarcaRemove);
    entry->addWidget(caption(parent, firstCaption + 3, QStringLiteral("V. Unit.:")));
    entry->addWidget(r.txtValor);
    return entry;
}

QHBoxLayout* buttonsLayout(const Row& r, QPushButton* extra) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(r.btnItemAdd);
    buttons->addWidget(r.btnItemRemove);
    if (extra) buttons->addWidget(extra);
    // The stretch after the buttons keeps them at the left.
    buttons->addStretch(1);
    return buttons;
}

QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* tip) {
    auto* b = WindowBuild::pushButton(parent, QString::fromLatin1(name), QString::fromUtf8(text),
                                      QString::fromUtf8(tip));
    b->setFixedWidth(28);
    return b;
}

QLabel* caption(QWidget* parent, int index, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Rotulos_%1").arg(index));
    return l;
}

// With NoInsert, pressing Enter does not add the typed text to the list; texts join the list only
// through rememberDescription.
QComboBox* editableCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(200);
    return c;
}

ListView* itemList(QWidget* parent, const char* name) {
    return ListWindow::list(parent, QString::fromLatin1(name), false);
}

QLabel* totalPanel(QWidget* parent, const char* name, int minWidth) {
    QLabel* l = ListWindow::amountPanel(parent, QString::fromLatin1(name), minWidth);
    l->setText(QStringLiteral("0,00"));
    return l;
}

void rememberDescription(QComboBox* description) {
    // Both buttons work on ListaDescricaoItens and differ only in the mode passed to ComboTexts.
    ComboTexts(description, ListaDescricaoItens, 2);
}

void forgetDescription(QComboBox* description) {
    ComboTexts(description, ListaDescricaoItens, 3);
}

void showPartsWindow(const QString& asker, qint16 mode) {
    // The asker and ModoAbertura are both set before the window is shown.
    HandBack::setPartsAsker(asker);
    ModoAbertura = mode;
    Forms::show(QStringLiteral("frmCadaPecas"));
}

// The services are asked in turn. An answer that is not a number skips only that service. Each
// accepted answer is written into the description, quantity and value fields before add runs, so
// add reads the line from the fields. The code field is not touched.
void addQuickItems(const Fields& f, const std::function<void()>& add) {
    static const struct {
        const char* prompt;
        const char* description;
    } kQuickItems[] = {
        {"Digite o Valor de Funilaria", "FUNILARIA"},
        {"Digite o Valor de Pintura", "PINTURA"},
        {"Digite o Valor de Tapeceiro/Vidraceiro", "TAP./VID."},
        {"Digite o Valor de Elétrica", "ELÉTRICA"},
        {"Digite o Valor de Mecânica", "MECÂNICA"},
        {"Digite o Valor de Serv. Tercerizados", "SERVIÇOS TERCERIZADOS"},
    };
    for (const auto& item : kQuickItems) {
        const QString answer = InputBox(QString::fromUtf8(item.prompt));
        if (!Items::readNumber(answer)) continue;
        f.description->setEditText(QString::fromUtf8(item.description));
        WindowBuild::showFromStart(f.description);
        f.quantity->setText(QStringLiteral("01"));
        f.value->setText(answer);
        add();
    }
}

void installRules(const Fields& f) {
    FocusFilter::onGotFocus(f.quantity, [q = f.quantity] { quantityGotFocus(q); });
    FocusFilter::onLostFocus(f.quantity, [q = f.quantity] { quantityLostFocus(q); });
    FocusFilter::onGotFocus(f.value, [v = f.value] { FocusSelectAll(v); });
    InstallKeyPressNumeric(f.quantity, true);
    InstallKeyPressNumeric(f.value, true);
    InstallMaskInput(f.value, MaskValor);
    InstallComboAutoComplete(f.description);
}

// The code is written back through PtBr::code, so the field shows the part's own code rather than
// the text typed. The sale price is rounded to the cent before it is shown.
std::optional<QString> lookupPart(const Fields& f) {
    const QString typed = f.code->text();
    if (typed.isEmpty()) return std::nullopt;
    // By its code (the text's leading number) or by its external code.
    const std::optional<OrderLookup::Part> part = OrderLookup::part(BancoDados(), typed);
    if (!part) {
        refuse(QStringLiteral("Código não Localizado"), f.code);
        return std::nullopt;
    }
    f.description->setEditText(part->nome);
    WindowBuild::showFromStart(f.description);
    f.value->setText(PtBr::money(PtBr::roundCents(part->valorVenda)));
    const QString code = PtBr::code(part->codigo);
    f.code->setText(code);
    f.code->setProperty(kTag, part->ps);
    f.quantity->setProperty(kTag, part->um);
    FocusSelectAll(f.quantity);
    return code;
}

void quantityGotFocus(QLineEdit* quantity) {
    // A quantity already typed is left as it is and is not selected here.
    if (!quantity->text().isEmpty()) return;
    quantity->setText(QStringLiteral("1"));
    quantity->selectAll();
}

// Worked without a unit: "2" has no comma and llround(2000) % 1000 is 0, so format "00" gives
// "02". "1.5" gives 500, so it takes three decimals. "3,0" has a comma and also takes three
// decimals. 2.0004 rounds to 2000 thousandths and counts as whole.
void quantityLostFocus(QLineEdit* quantity) {
    const QString text = quantity->text();
    if (text.isEmpty()) return;
    const auto qty = Items::readNumber(text);
    if (!qty) return;  // left as typed; the add refuses it
    const QString unit = quantity->property(kTag).toString();
    QString formatted;
    if (!unit.isEmpty()) {
        // A unit tag that is not a whole number reads as 0.
        formatted = FormatQtyByUnit(*qty, unit.toInt());
    } else {
        // A hand-typed quantity with a fraction keeps it, whichever separator
        // was typed.
        const bool fraction = std::llround(*qty * 1000) % 1000 != 0;
        formatted = PtBr::format(*qty, text.contains(QLatin1Char(',')) || fraction
                                           ? QStringLiteral("##,##0.000")
                                           : QStringLiteral("00"));
    }
    // An empty formatted text leaves the typed quantity in place.
    if (!formatted.isEmpty()) quantity->setText(formatted);
}

// The checks run in order, so only the first bad field is refused. The unit value is rounded to
// the cent, and the description's length is counted in QString characters.
std::optional<Line> checkLine(const Fields& f, int maxDescription) {
    const auto qty = Items::readNumber(f.quantity->text());
    if (!qty) {
        refuse(QStringLiteral("Quantidade Inválida"), f.quantity);
        return std::nullopt;
    }
    const auto unit = Items::readNumber(f.value->text());
    if (!unit) {
        refuse(QStringLiteral("Valor Unitário Inválido"), f.value);
        return std::nullopt;
    }
    const QString description = f.description->currentText();
    if (description.isEmpty() || description.size() > maxDescription) {
        refuse(QStringLiteral("Descrição da Peça/Serviço Inválido"), f.description);
        return std::nullopt;
    }
    return Line{*qty, PtBr::roundCents(*unit), description};
}

// Empty until a lookup finds a part, and again after clear.
QString kindTag(const Fields& f) { return f.code->property(kTag).toString(); }

// Both tags are reset, so the next line typed by hand is not taken as coded and its quantity is
// not formatted by the old unit.
void clear(const Fields& f) {
    f.quantity->clear();
    f.quantity->setProperty(kTag, QString());
    f.value->clear();
    f.description->setEditText(QString());
    f.code->clear();
    f.code->setProperty(kTag, QString());
}

}  // namespace ItemEntry
