#pragma once
// Message boxes, input boxes and file choosers go through one replaceable
// interface, so that tests can script every answer and no test ever blocks on a
// modal box.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// YesNoDefaultNo: Yes and No with No as the default button, for a question
// whose Yes posts money a second time or deletes: Enter must not do it.
enum class MsgButtons {
    OK,
    OKCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
    YesNoDefaultNo
};
enum class MsgResult { OK, Cancel, Yes, No, Retry, Abort, Ignore };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box. Returns the button pressed; closing the box counts as
    // Cancel (or No / OK where the box has no Cancel button).
    virtual MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title) = 0;
    // An input box. Cancel gives "".
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText) = 0;
    // A file chooser for opening a file. Cancel gives "".
    virtual QString openFile(const QString& title, const QString& directory,
                             const QString& filter) = 0;
};

// The dialogs in force. The program starts with the Qt ones; tests install a
// scripted double. setDialogs does not take ownership; nullptr restores the
// Qt ones.
Dialogs& dialogs();
void setDialogs(Dialogs* d);

// The title a box gets when the caller gives none (the workshop name; set by
// the program-wide values).
void setDefaultDialogTitle(std::function<QString()> provider);

// The text as a box shows it: the line breaks the program writes ("\r\n", or
// a bare "\r" as the older texts have) become "\n", the only one Qt's boxes
// break lines at, and the space between "R$" and its figure a non-breaking
// one, so a box that wraps a long line never parts an amount from its sign.
QString boxLines(const QString& text);

// The width a box needs for the window frame's title bar to show `title`
// whole: the title in the title bars' bold font, the window's icon and its
// minimise, maximise and close buttons. The real message and input boxes are
// at least this wide.
int titleRoom(const QString& title);

// Short forms used everywhere in the windows. An empty title means the default
// title.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());
