#include "support/ScriptedDialogs.h"

#include "support/LenientDefaults.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs() {
    previous_ = &dialogs();
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() { setDialogs(previous_); }

ScriptedDialogs& ScriptedDialogs::answer(MsgResult r) {
    messages_.push_back(r);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const QString& text) {
    inputs_.push_back(text);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFile(const QString& path) {
    files_.push_back(path);
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& b : boxes_) out << b.text;
    return out;
}

const RecordedBox& ScriptedDialogs::last() const {
    static RecordedBox none;
    return boxes_.isEmpty() ? none : boxes_.last();
}

void ScriptedDialogs::clear() {
    boxes_.clear();
    messages_.clear();
    inputs_.clear();
    files_.clear();
}

MsgResult ScriptedDialogs::defaultAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
        case MsgButtons::OKCancel:
            return MsgResult::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::YesNoDefaultNo:
            return MsgResult::No;
        case MsgButtons::RetryCancel:
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Retry;
    }
    return MsgResult::Cancel;
}

bool ScriptedDialogs::isDeletionQuestion(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(QStringLiteral("Excluir"), Qt::CaseInsensitive) ||
           t.startsWith(QStringLiteral("Deseja excluir"), Qt::CaseInsensitive);
}

MsgResult ScriptedDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
    boxes_.append({RecordedBox::Message, text, title, buttons, icon, {}});
    if (buttons != MsgButtons::OK && buttons != MsgButtons::YesNoDefaultNo &&
        isDeletionQuestion(text))
        ADD_FAILURE() << "A deletion question whose default is not Não: " << text.toStdString();
    if (!messages_.empty()) {
        MsgResult r = messages_.front();
        messages_.pop_front();
        return r;
    }
    if (answerDefaults_) return defaultAnswer(buttons);
    if (lenient_) {
        if (LenientDefaults::on() && buttons == MsgButtons::YesNoDefaultNo) return MsgResult::No;
        return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ||
                buttons == MsgButtons::YesNoDefaultNo)
                   ? MsgResult::Yes
                   : MsgResult::OK;
    }
    ADD_FAILURE() << "Unexpected message box: " << text.toStdString();
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    boxes_.append(
        {RecordedBox::Input, prompt, title, MsgButtons::OKCancel, MsgIcon::None, defaultText});
    if (!inputs_.empty()) {
        QString r = inputs_.front();
        inputs_.pop_front();
        return r;
    }
    if (permissive_) return permissiveInput_;
    ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
    return QString();
}

QString ScriptedDialogs::openFile(const QString& title, const QString&, const QString&) {
    boxes_.append({RecordedBox::OpenFile, title, title, MsgButtons::OKCancel, MsgIcon::None, {}});
    if (!files_.empty()) {
        QString r = files_.front();
        files_.pop_front();
        return r;
    }
    if (permissive_) return QString();
    ADD_FAILURE() << "Unexpected file chooser: " << title.toStdString();
    return QString();
}

namespace LenientDefaults {
bool& on() {
    static bool value = false;
    return value;
}
}  // namespace LenientDefaults
