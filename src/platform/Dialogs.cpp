/*
 * Puts message and input boxes on Qt's boxes behind the Dialogs interface, with one Qt instance
 * built on first use and an installable replacement that dialogs() returns instead. MsgBox and
 * InputBox fill in an empty title from the default-title provider, then call whichever Dialogs is
 * in force. The Qt boxes pass their text through boxLines and are kept at least titleRoom(title)
 * wide, the message box by a spacer row in its grid and the input box through FixedInputDialog.
 * The current pointer and the title provider are file-wide state that setDialogs and
 * setDefaultDialogTitle replace.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>

namespace {

// An input box of one size, as a message box is (the window frame draws its
// resize grips under the buttons of a box that can be resized), at least
// `width` wide. Its layout is made as it is shown.
class FixedInputDialog : public QInputDialog {
  public:
    FixedInputDialog(QWidget* parent, int width) : QInputDialog(parent), width_(width) {}

  protected:
    void showEvent(QShowEvent* event) override {
        // The fixed_ guard adds the spacer only at the first showing, so showing the same box
        // again does not stack a second spacer. The spacer leaves out the side margins so margins
        // plus spacer come to width_: width 400 with margins of 9 gives a 382 spacer.
        if (QLayout* l = layout(); l && !fixed_) {
            fixed_ = true;
            const QMargins m = l->contentsMargins();
            l->addItem(new QSpacerItem(width_ - m.left() - m.right(), 0, QSizePolicy::Fixed));
            // SetFixedSize pins the box to its layout's size hint, which is what removes the
            // resizing.
            l->setSizeConstraint(QLayout::SetFixedSize);
            l->activate();
        }
        QInputDialog::showEvent(event);
    }

  private:
    int width_;
    bool fixed_ = false;
};

class QtDialogs : public Dialogs {
public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(boxLines(text));
        switch (icon) {
            case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
            case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
            case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
            case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
            case MsgIcon::None: break;
        }
        QMessageBox::StandardButtons set;
        // The escape button is also what closing the box returns, so an OK-only box closed by its
        // frame gives OK.
        QMessageBox::StandardButton escape = QMessageBox::NoButton;
        QMessageBox::StandardButton preferred = QMessageBox::NoButton;
        switch (buttons) {
            case MsgButtons::OK: set = QMessageBox::Ok; escape = QMessageBox::Ok; break;
            case MsgButtons::OKCancel:
                set = QMessageBox::Ok | QMessageBox::Cancel;
                escape = QMessageBox::Cancel;
                break;
            case MsgButtons::YesNo:
                set = QMessageBox::Yes | QMessageBox::No;
                escape = QMessageBox::No;
                break;
            case MsgButtons::YesNoDefaultNo:
                set = QMessageBox::Yes | QMessageBox::No;
                escape = QMessageBox::No;
                preferred = QMessageBox::No;
                break;
            case MsgButtons::YesNoCancel:
                set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
                escape = QMessageBox::Cancel;
                break;
            case MsgButtons::RetryCancel:
                set = QMessageBox::Retry | QMessageBox::Cancel;
                escape = QMessageBox::Cancel;
                break;
            case MsgButtons::AbortRetryIgnore:
                set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
                escape = QMessageBox::Abort;
                break;
        }
        box.setStandardButtons(set);
        box.setEscapeButton(escape);
        if (preferred != QMessageBox::NoButton) box.setDefaultButton(preferred);
        // The box sizes itself to its text; a row of its grid as wide as the
        // title keeps it wide enough for the title bar to show the title.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(titleRoom(title), 0, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        switch (box.exec()) {
            case QMessageBox::Ok: return MsgResult::OK;
            case QMessageBox::Yes: return MsgResult::Yes;
            case QMessageBox::No: return MsgResult::No;
            case QMessageBox::Retry: return MsgResult::Retry;
            case QMessageBox::Abort: return MsgResult::Abort;
            case QMessageBox::Ignore: return MsgResult::Ignore;
            // Cancel and any result not listed above come out as Cancel.
            default: return MsgResult::Cancel;
        }
    }

    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        // The box's parent is the active window, which may be none; the box then stands as its own
        // top-level window.
        FixedInputDialog box(QApplication::activeWindow(), titleRoom(title));
        box.setInputMode(QInputDialog::TextInput);
        box.setWindowTitle(title);
        box.setLabelText(boxLines(prompt));
        box.setTextValue(defaultText);
        // A cancelled box and an accepted empty text both give an empty string.
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    }

    QString openFile(const QString& title, const QString& directory,
                     const QString& filter) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory,
                                            filter);
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs instance;
    return instance;
}

Dialogs* current = nullptr;
std::function<QString()> titleProvider;

// The provider is asked only for an empty title and only when one is set; what it returns is used
// as it is, even when empty.
QString titleOr(const QString& title) {
    if (!title.isEmpty() || !titleProvider) return title;
    return titleProvider();
}

}  // namespace

int titleRoom(const QString& title) {
    // Title bars draw in a bold font, often a little larger than the
    // program's, beside the window's icon and its three buttons.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // Whichever unit the font carries is scaled by 1.2; a pixel size goes in integers, so 10 px
    // becomes 12 and 11 px becomes 13.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.2);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 6 / 5);
    const QFontMetrics fm(font);
    const int button = fm.height() + 8;
    // The four buttons stand for the icon and the three title-bar buttons. With a font height of
    // 16 each is 24 wide, so a title 200 wide needs 200 + 96 + 32 = 328.
    return fm.horizontalAdvance(title) + 4 * button + 32;
}

QString boxLines(const QString& text) {
    QString out = text;
    // "\r\n" is replaced before the bare "\r"; the other way round each "\r\n" would become two
    // line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An amount is read whole: "R$" stays on the line of its figure.
    static const QRegularExpression currency(QStringLiteral("R\\$ (?=[-+]?\\d)"));
    out.replace(currency, QStringLiteral("R$\u00A0"));
    return out;
}

// With no double installed, the Qt instance answers.
Dialogs& dialogs() { return current ? *current : qtDialogs(); }

void setDialogs(Dialogs* d) { current = d; }

void setDefaultDialogTitle(std::function<QString()> provider) {
    titleProvider = std::move(provider);
}

// The title is settled here, before the Dialogs in force is called, so a scripted double receives
// the default title as well.
MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    return dialogs().message(text, buttons, icon, titleOr(title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return dialogs().input(prompt, titleOr(title), defaultText);
}
