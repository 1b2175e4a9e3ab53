// The small procedures that windows call on their fields while they load and
// while the operator types: focus with selection, the number-key filter, Null
// in and out of fields, list search, remembered drop-down texts, clearing a
// window, drop-down completion, typing masks and field checks.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextEdit>

#include "common/Funcoes.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"

// ---- focus and selection ------------------------------------------------------

namespace {

// The whole text selected from its end back to its start: the caret stands at
// the start, so a text wider than its box shows its beginning, not its end.
void selectWholeText(QLineEdit* le) {
    const int n = static_cast<int>(le->text().size());
    le->setSelection(n, -n);
}

void selectWholeText(QWidget* control) {
    if (auto* le = qobject_cast<QLineEdit*>(control)) {
        selectWholeText(le);
    } else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* le = cb->lineEdit()) selectWholeText(le);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) {
        pe->selectAll();
    } else if (auto* te = qobject_cast<QTextEdit*>(control)) {
        te->selectAll();
    }
}

}  // namespace

void FocusSelectAll(QWidget* control) {
    if (!control) return;
    selectWholeText(control);
    control->setFocus(Qt::OtherFocusReason);
    // Taking the focus may move the caret; select again so the whole text
    // stays selected (a control that cannot take the focus keeps it too).
    selectWholeText(control);
}

// ---- number keys ---------------------------------------------------------------

int KeyPressNumeric(int keyCode, bool decimalsAllowed) {
    if (keyCode == 8) return keyCode;
    if (decimalsAllowed && (keyCode == 46 || keyCode == 44)) return keyCode;
    if (keyCode >= 48 && keyCode <= 57) return keyCode;
    QApplication::beep();
    return 0;
}

namespace {

class NumericKeyFilter : public QObject {
  public:
    NumericKeyFilter(QObject* parent, bool decimals) : QObject(parent), decimals_(decimals) {}
    void setDecimals(bool on) { decimals_ = on; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type no character, and edit shortcuts, belong to the field
        // and the window (Enter and Escape are the window's key rule and
        // cancel button).
        if (text.isEmpty()) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        for (const QChar c : text) {
            const int code = c.unicode();
            if ((code < 32 && code != 8) || code == 127) return false;
            if (KeyPressNumeric(code, decimals_) == 0) return true;  // beeped; swallowed
        }
        return false;
    }

  private:
    bool decimals_;
};

}  // namespace

void InstallKeyPressNumeric(QLineEdit* box, bool decimalsAllowed) {
    if (!box) return;
    static const QString kName = QStringLiteral("velutraNumericKeys");
    // The filter has no meta-object of its own, so it is found by name.
    if (QObject* existing = box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) {
        static_cast<NumericKeyFilter*>(existing)->setDecimals(decimalsAllowed);
        return;
    }
    auto* filter = new NumericKeyFilter(box, decimalsAllowed);
    filter->setObjectName(kName);
    box->installEventFilter(filter);
}

// ---- Null in and out -------------------------------------------------------------

QVariant NullIfEmpty(const QWidget* control) {
    QString text;
    if (const auto* le = qobject_cast<const QLineEdit*>(control))
        text = le->text();
    else if (const auto* cb = qobject_cast<const QComboBox*>(control))
        text = cb->currentText();
    else if (const auto* lb = qobject_cast<const QLabel*>(control))
        text = lb->text();
    else if (const auto* pe = qobject_cast<const QPlainTextEdit*>(control))
        text = pe->toPlainText();
    else if (const auto* te = qobject_cast<const QTextEdit*>(control))
        text = te->toPlainText();
    else
        return QVariant();
    if (text.isEmpty()) return QVariant();
    return text;
}

QVariant NullToEmpty(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString(QLatin1String(""));
    return value;
}

// ---- list search -------------------------------------------------------------------

int FindInList(ListView* list, const QString& text, int column, bool selectValue,
               bool stopAtFirst) {
    if (text.isEmpty()) return -1;
    if (!list || column < 1) return 0;
    const QString wanted = PtBr::upper(text);
    const qsizetype n = text.size();
    const int col = column - 1;  // 0 = the item's own text
    QItemSelectionModel* sm = list->selectionModel();
    for (int i = 1; i <= list->count(); ++i) {
        const QString cell = list->text(i, col);
        if (cell.size() < n || PtBr::upper(cell.left(n)) != wanted) continue;
        if (selectValue) {
            if (list->selectionMode() == QAbstractItemView::SingleSelection)
                list->setSelectedIndex(i);
            else if (sm)
                sm->select(list->listModel()->index(i - 1, 0),
                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        } else if (sm) {
            sm->select(list->listModel()->index(i - 1, 0),
                       QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        if (stopAtFirst) {
            list->ensureVisible(i);
            list->setFocus(Qt::OtherFocusReason);
            return i;
        }
    }
    return 0;
}

// ---- remembered drop-down texts ----------------------------------------------------

namespace {

// Qt gives an editable combo box its own inline completer; completion here is
// ComboAutoComplete's alone, under the program's switch.
void dropQtCompleter(QComboBox* box) {
    if (box->isEditable() && box->completer()) box->setCompleter(nullptr);
}

}  // namespace

void ComboTexts(QComboBox* box, int list, int action, QString& text) {
    if (!box || action < 1 || action > 3) return;
    dropQtCompleter(box);
    Database& db = BancoDados();

    if (action == 2) {
        const QString typed = box->currentText();
        if (typed.isEmpty()) return;
        if (typed.size() > 200) {
            MsgBox(QStringLiteral("O Campo ultrapassou o limite máximo de caracteres (200)"),
                   MsgButtons::OK, MsgIcon::Exclamation);
            FocusSelectAll(box);
            return;
        }
        // Exactly this text, as typed: the comparison ignores the column's
        // case-folding collation.
        const QVariant found =
            db.scalar(QStringLiteral(
                          "SELECT Texto FROM Combos WHERE Codigo = ? AND Texto = ? COLLATE BINARY"),
                      {list, typed});
        if (found.isValid()) {
            FocusSelectAll(box);
            return;
        }
        db.insert(QStringLiteral("Combos"),
                  {{QStringLiteral("Codigo"), list}, {QStringLiteral("Texto"), typed}});
    } else if (action == 3) {
        db.exec(QStringLiteral("DELETE FROM Combos WHERE Codigo = ? AND Texto = ? COLLATE BINARY"),
                {list, box->currentText()});
        text.clear();
    }

    // Refill in text order. Clearing and adding items must not change what
    // the box shows, so both run without signals and the text is put back.
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT Texto FROM Combos WHERE Codigo = ? ORDER BY Texto, Texto COLLATE BINARY"),
        {list});
    const QString shown = box->currentText();
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const QVariantList& row : rows) box->addItem(NullToEmpty(row.value(0)).toString());
        if (box->isEditable()) box->setEditText(shown);
    }
    if (rows.empty()) return;
    if (box->isEditable()) box->setEditText(text);
    FocusSelectAll(box);
}

void ComboTexts(QComboBox* box, int list, int action, const QString& text) {
    QString copy = text;
    ComboTexts(box, list, action, copy);
}

// ---- clearing a window ---------------------------------------------------------------

namespace {

// Members of the caption array "Rotulos": "Rotulos", "Rotulos_3", "Rotulos(3)",
// "Rotulos[3]".
bool isCaptionArrayMember(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^Rotulos(_\\d+|\\(\\d+\\)|\\[\\d+\\])?$"));
    return re.match(name).hasMatch();
}

// The line edit inside a combo or spin box is part of that control, not a text box.
bool isInnerEditor(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p));
}

void uncheckRadio(QRadioButton* rb) {
    if (QButtonGroup* g = rb->group()) {
        const bool exclusive = g->exclusive();
        g->setExclusive(false);
        rb->setChecked(false);
        g->setExclusive(exclusive);
    } else {
        const bool autoExclusive = rb->autoExclusive();
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(autoExclusive);
    }
}

}  // namespace

void ClearControls(QWidget* window, bool textBoxes, bool labels, bool comboLists, bool comboTexts,
                   bool optionButtons, bool checkBoxes) {
    if (!window) return;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (textBoxes && !isInnerEditor(w)) {
            if (auto* le = qobject_cast<QLineEdit*>(w))
                le->clear();
            else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
                pe->clear();
            else if (auto* te = qobject_cast<QTextEdit*>(w))
                te->clear();
        }
        if (labels) {
            auto* lb = qobject_cast<QLabel*>(w);
            const QString name = w->objectName();
            // Unnamed labels are Qt's own or fixed captions; labels holding a
            // picture are pictures, not captions.
            if (lb && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
                !isCaptionArrayMember(name) && lb->pixmap().isNull()) {
                if (auto* cl = qobject_cast<ChangeLabel*>(lb))
                    cl->setText(QString());
                else
                    lb->clear();
            }
        }
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (comboLists) cb->clear();
            // A list-only box has no text of its own to empty.
            if (comboTexts && cb->isEditable()) cb->setEditText(QString());
        }
        if (optionButtons)
            if (auto* rb = qobject_cast<QRadioButton*>(w)) uncheckRadio(rb);
        if (checkBoxes)
            if (auto* ch = qobject_cast<QCheckBox*>(w)) ch->setCheckState(Qt::Unchecked);
    }
}

// ---- drop-down completion ------------------------------------------------------------------

void ComboAutoComplete(QComboBox* box) {
    if (!box || !box->isEditable()) return;
    // The change caused by the completion itself finds the item and has
    // nothing to add.
    static const char* const kCompleting = "velutraAutoCompleting";
    if (box->property(kCompleting).toBool()) return;
    dropQtCompleter(box);
    const QString typed = box->currentText();
    // What the box showed at the previous change, and the part of it the
    // operator had typed. A change that only takes characters away from that
    // (Backspace or Delete over the completed part) is the operator erasing:
    // completing again would put back what was just erased and no shorter
    // text could ever be entered.
    static const char* const kShown = "velutraAutoCompleteShown";
    static const char* const kTyped = "velutraAutoCompleteTyped";
    const QString shown = box->property(kShown).toString();
    const QString before = box->property(kTyped).toString();
    box->setProperty(kShown, typed);
    box->setProperty(kTyped, typed);
    if (!AutoCompleteAtivo || typed.isEmpty()) return;
    if (shown.startsWith(typed) && typed.size() <= before.size()) return;

    const QString wanted = PtBr::upper(typed);
    const qsizetype n = typed.size();
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i);
        if (item.size() < n || PtBr::upper(item.left(n)) != wanted) continue;
        QPointer<QComboBox> guard(box);
        QCoreApplication::processEvents();
        // A key typed meanwhile has already been completed by its own change.
        if (!guard || box->currentText() != typed) return;
        const int position = static_cast<int>(std::min<qsizetype>(typed.size(), 255));
        box->setProperty(kCompleting, true);
        box->setEditText(item);
        box->setProperty(kCompleting, false);
        box->setProperty(kShown, item);
        if (QLineEdit* le = box->lineEdit())
            le->setSelection(position, static_cast<int>(item.size()) - position);
        return;
    }
}

void InstallComboAutoComplete(QComboBox* box) {
    if (!box || box->property("velutraAutoCompleteInstalled").toBool()) return;
    box->setProperty("velutraAutoCompleteInstalled", true);
    dropQtCompleter(box);
    QObject::connect(box, &QComboBox::editTextChanged, box, [box] { ComboAutoComplete(box); });
}

// ---- typing masks ----------------------------------------------------------------------------

void MaskInput(QLineEdit* box, int mode) {
    if (!box) return;
    QString t = box->text();
    // Sets the text (its own change runs again and finds nothing to add) and
    // puts the caret at `caret`, or at the end when that is beyond it.
    const auto put = [&](const QString& text, int caret) {
        box->setText(text);
        box->setCursorPosition(std::min(caret, static_cast<int>(box->text().size())));
        t = box->text();
    };
    switch (mode) {
        case 1:
            // A slash typed right after the one the mask put is absorbed.
            if (t.size() == 4 && t.endsWith(QStringLiteral("//"))) put(t.left(3), 3);
            if (t.size() == 7 && t.endsWith(QStringLiteral("//"))) put(t.left(6), 6);
            if (t.size() == 2) put(t + QLatin1Char('/'), 3);
            if (t.size() == 5) put(t + QLatin1Char('/'), 6);
            break;
        case 2:
            if (t.size() == 1) put(QLatin1Char('(') + t, 2);
            if (t.size() == 3) put(t + QStringLiteral(") "), 6);
            if (t.size() == 9) put(t + QLatin1Char('-'), 10);
            // Mobile numbers have nine digits after the area code: a field wide
            // enough for the eleventh digit moves the dash ("(11) 98765-4321"),
            // and erasing it moves the dash back for a ten-digit number.
            if (t.size() == 15 && t.at(9) == u'-') {
                const int caret = box->cursorPosition();
                put(t.left(9) + t.at(10) + QLatin1Char('-') + t.mid(11), caret);
            } else if (t.size() == 14 && t.at(10) == u'-') {
                const int caret = box->cursorPosition();
                put(t.left(9) + QLatin1Char('-') + t.at(9) + t.mid(11), caret);
            }
            break;
        case 3:
            if (const auto v = PtBr::parseNumber(t))
                put(PtBr::money(PtBr::roundCents(*v)), static_cast<int>(box->text().size()) + 20);
            break;
        case 4:
            if (t.size() == 6 && t.endsWith(QStringLiteral("//"))) put(t.left(5), 5);
            if (t.size() == 4) put(t + QLatin1Char('/'), 5);
            break;
        default:
            break;
    }
}

namespace {

// Runs the money mask when its box loses the focus.
class MoneyMaskHook : public QObject {
  public:
    explicit MoneyMaskHook(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusOut) MaskInput(box_, 3);
        return QObject::eventFilter(watched, event);
    }

  private:
    QLineEdit* box_;
};

constexpr const char* kMaskHook = "velutraMaskHook";

}  // namespace

void InstallMaskInput(QLineEdit* box, int mode) {
    if (!box || mode < 1 || mode > 4) return;
    // One mask per box: installing again replaces the previous one.
    if (QObject* old =
            box->findChild<QObject*>(QLatin1String(kMaskHook), Qt::FindDirectChildrenOnly)) {
        box->removeEventFilter(old);
        delete old;
    }
    QObject* hook = nullptr;
    if (mode == 3) {
        hook = new MoneyMaskHook(box);
        box->installEventFilter(hook);
    } else {
        hook = new QObject(box);
        QObject::connect(box, &QLineEdit::textChanged, hook, [box, mode] { MaskInput(box, mode); });
    }
    hook->setObjectName(QLatin1String(kMaskHook));
}

// ---- field checks ------------------------------------------------------------------------------

bool ValidateField(QWidget* box, const QString& message, int kind) {
    auto* le = qobject_cast<QLineEdit*>(box);
    if (!le) return false;
    bool passed = false;
    switch (kind) {
        case 1:
            passed = PtBr::isDate(le->text());
            break;
        case 3:
            passed = PtBr::isNumeric(le->text());
            break;
        case 5:
            passed = !le->text().isEmpty();
            break;
        default:
            return false;
    }
    if (passed) return true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    FocusSelectAll(le);
    return false;
}
