#pragma once
// A Dialogs double for tests: records every box and answers from a queue; a box nobody
// scripted fails the test (and answers Cancel / ""). A question before deleting ("Excluir …",
// "Deseja excluir …") fails it unless Não is its default (YesNoDefaultNo): one Enter too many
// must never delete. A question the boxes answer on their own that comes back the same 100 times
// in a row fails it and is then answered No: a window asking for ever (see the .cpp).
#include <QList>
#include <QString>
#include <deque>

#include "platform/Dialogs.h"

struct RecordedBox {
    enum Kind { Message, Input, OpenFile } kind = Message;
    QString text;  // message text or input prompt
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString defaultText;  // input boxes
};

class ScriptedDialogs : public Dialogs {
  public:
    // Installs itself on construction and restores the previous dialogs on
    // destruction.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Queue answers, taken in order by the boxes that follow.
    ScriptedDialogs& answer(MsgResult r);               // next message box
    ScriptedDialogs& answerInput(const QString& text);  // next input box ("" = Cancel)
    ScriptedDialogs& answerFile(const QString& path);   // next file chooser
    // Answer every message box with OK (or Yes) without scripting each; input
    // boxes still need a script.
    void setLenient(bool on) { lenient_ = on; }
    // Answers every box nobody scripted, for tests that press whatever a
    // window offers: message boxes Yes (or OK), input boxes `inputText`, file
    // choosers Cancel. Every box is still recorded.
    void setPermissive(bool on, const QString& inputText = QString()) {
        lenient_ = permissive_ = on;
        permissiveInput_ = inputText;
    }

    // Answers every message box nobody scripted with the button Enter presses
    // on the real box, its default (defaultAnswer); input boxes still need a
    // script. For tests of what a stray Enter does.
    void setAnswerDefaults(bool on) { answerDefaults_ = on; }
    static MsgResult defaultAnswer(MsgButtons buttons);
    static bool isDeletionQuestion(const QString& text);

    const QList<RecordedBox>& boxes() const { return boxes_; }
    QStringList texts() const;  // texts of every box so far
    const RecordedBox& last() const;
    int count() const { return boxes_.size(); }
    void clear();
    // True when every queued answer was used.
    bool allAnswered() const { return messages_.empty() && inputs_.empty() && files_.empty(); }

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const QString& title, const QString& directory,
                     const QString& filter) override;

  private:
    Dialogs* previous_ = nullptr;
    QList<RecordedBox> boxes_;
    std::deque<MsgResult> messages_;
    std::deque<QString> inputs_;
    std::deque<QString> files_;
    bool lenient_ = false;
    bool permissive_ = false;
    bool answerDefaults_ = false;
    QString permissiveInput_;
};
