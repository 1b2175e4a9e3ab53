#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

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
        switch (box.exec()) {
            case QMessageBox::Ok: return MsgResult::OK;
            case QMessageBox::Yes: return MsgResult::Yes;
            case QMessageBox::No: return MsgResult::No;
            case QMessageBox::Retry: return MsgResult::Retry;
            case QMessageBox::Abort: return MsgResult::Abort;
            case QMessageBox::Ignore: return MsgResult::Ignore;
            default: return MsgResult::Cancel;
        }
    }

    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        bool ok = false;
        QString answer = QInputDialog::getText(QApplication::activeWindow(), title, boxLines(prompt),
                                               QLineEdit::Normal, defaultText, &ok);
        return ok ? answer : QString();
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

QString titleOr(const QString& title) {
    if (!title.isEmpty() || !titleProvider) return title;
    return titleProvider();
}

}  // namespace

QString boxLines(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

Dialogs& dialogs() { return current ? *current : qtDialogs(); }

void setDialogs(Dialogs* d) { current = d; }

void setDefaultDialogTitle(std::function<QString()> provider) {
    titleProvider = std::move(provider);
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    return dialogs().message(text, buttons, icon, titleOr(title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return dialogs().input(prompt, titleOr(title), defaultText);
}
