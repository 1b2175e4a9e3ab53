#include "orders/ItemEntry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "common/Funcoes.h"
#include "orders/Items.h"
#include "orders/OrderLookup.h"
#include "platform/Dialogs.h"
#include "platform/FocusFilter.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"

namespace ItemEntry {

namespace {
const char* const kTag = "Tag";

void refuse(const QString& message, QWidget* field) {
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(field);
}
}  // namespace

QComboBox* editableCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(200);
    return c;
}

ListView* itemList(QWidget* parent, const char* name) {
    auto* l = new ListView(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSortOnHeaderClick(false);
    return l;
}

QLabel* totalPanel(QWidget* parent, const char* name, int minWidth) {
    QLabel* l = WindowBuild::valuePanel(parent, QString::fromLatin1(name), minWidth);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setText(QStringLiteral("0,00"));
    return l;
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
    f.value->setText(PtBr::money(PtBr::roundCents(part->valorVenda)));
    const QString code = PtBr::code(part->codigo);
    f.code->setText(code);
    f.code->setProperty(kTag, part->ps);
    f.quantity->setProperty(kTag, part->um);
    FocusSelectAll(f.quantity);
    return code;
}

void quantityGotFocus(QLineEdit* quantity) {
    if (!quantity->text().isEmpty()) return;
    quantity->setText(QStringLiteral("1"));
    quantity->selectAll();
}

void quantityLostFocus(QLineEdit* quantity) {
    const QString text = quantity->text();
    if (text.isEmpty()) return;
    const auto qty = Items::readNumber(text);
    if (!qty) return;  // left as typed; the add refuses it
    const QString unit = quantity->property(kTag).toString();
    QString formatted;
    if (!unit.isEmpty()) {
        formatted = FormatQtyByUnit(*qty, unit.toInt());
    } else {
        // A hand-typed quantity with a fraction keeps it, whichever separator
        // was typed.
        const bool fraction = std::llround(*qty * 1000) % 1000 != 0;
        formatted = PtBr::format(*qty, text.contains(QLatin1Char(',')) || fraction
                                           ? QStringLiteral("##,##0.000")
                                           : QStringLiteral("00"));
    }
    if (!formatted.isEmpty()) quantity->setText(formatted);
}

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

QString kindTag(const Fields& f) { return f.code->property(kTag).toString(); }

void clear(const Fields& f) {
    f.quantity->clear();
    f.quantity->setProperty(kTag, QString());
    f.value->clear();
    f.description->setEditText(QString());
    f.code->clear();
    f.code->setProperty(kTag, QString());
}

}  // namespace ItemEntry
