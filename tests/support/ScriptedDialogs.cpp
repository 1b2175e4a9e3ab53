#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QHash>

#include "support/LenientDefaults.h"

namespace {

// The guard against a question asked for ever. A question that the boxes
// answer on their own (lenient, permissive or Enter's default) with anything
// but the button that leaves it, and that comes back straight away with the
// same text more than kEndlessLimit times in a row, is a window asking for ever
// (the closing's "Imprimir Outra Via ?" when every copy prints): the test fails
// once and the question is answered No (or Cancel) to end the loop. Another
// message box, an input box, a file chooser or a scripted answer ends the run.
constexpr int kEndlessLimit = 100;

struct Run {
    QString text;
    int repeats = 0;
};

// Each set of boxes' current run (kept here so that the boxes' header, which
// nearly every test includes, stays as it is).
QHash<const ScriptedDialogs*, Run>& runs() {
    static QHash<const ScriptedDialogs*, Run> r;
    return r;
}

// The button that leaves a question without going on: No, else Cancel.
MsgResult leavingAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return MsgResult::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNoDefaultNo:
            return MsgResult::No;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        case MsgButtons::OKCancel:
        case MsgButtons::RetryCancel:
            break;
    }
    return MsgResult::Cancel;
}

// A message box: a new run unless it repeats the last one's text.
void noteBox(const ScriptedDialogs* boxes, const QString& text) {
    Run& run = runs()[boxes];
    if (run.text == text) return;
    run = {text, 0};
}

void endRun(const ScriptedDialogs* boxes) { runs()[boxes] = {}; }

// The answer the boxes give on their own, unless the question has come back
// too often in a row.
MsgResult ownAnswer(const ScriptedDialogs* boxes, const QString& text, MsgButtons buttons,
                    MsgResult answer) {
    const MsgResult leaving = leavingAnswer(buttons);
    if (buttons == MsgButtons::OK || answer == leaving) return answer;
    Run& run = runs()[boxes];
    if (++run.repeats <= kEndlessLimit) return answer;
    run.repeats = 0;
    ADD_FAILURE() << "The question \"" << text.toStdString() << "\" came back " << kEndlessLimit
                  << " times in a row, each time answered by the boxes on their own: the window "
                     "asks it for ever (a print offer whose every copy prints?). Script the "
                     "answers it should get; it is answered No (or Cancel) now to end the loop.";
    return leaving;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() {
    previous_ = &dialogs();
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    runs().remove(this);
    setDialogs(previous_);
}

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
    endRun(this);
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
    noteBox(this, text);
    if (buttons != MsgButtons::OK && buttons != MsgButtons::YesNoDefaultNo &&
        isDeletionQuestion(text))
        ADD_FAILURE() << "A deletion question whose default is not Não: " << text.toStdString();
    if (!messages_.empty()) {
        endRun(this);
        MsgResult r = messages_.front();
        messages_.pop_front();
        return r;
    }
    if (answerDefaults_) return ownAnswer(this, text, buttons, defaultAnswer(buttons));
    if (lenient_) {
        if (LenientDefaults::on() && buttons == MsgButtons::YesNoDefaultNo) return MsgResult::No;
        return ownAnswer(this, text, buttons,
                         (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ||
                          buttons == MsgButtons::YesNoDefaultNo)
                             ? MsgResult::Yes
                             : MsgResult::OK);
    }
    ADD_FAILURE() << "Unexpected message box: " << text.toStdString();
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    boxes_.append(
        {RecordedBox::Input, prompt, title, MsgButtons::OKCancel, MsgIcon::None, defaultText});
    endRun(this);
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
    endRun(this);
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
