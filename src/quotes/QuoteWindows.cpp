#include "quotes/QuoteWindows.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/ItemEntry.h"
#include "orders/Items.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "quotes/QuotePrint.h"
#include "quotes/Quotes.h"
#include "registers/HandBack.h"
#include "registers/RegisterCommon.h"

namespace QuoteWindows {

QLabel* caption(QWidget* parent, int index, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Rotulos_%1").arg(index));
    return l;
}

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
