#pragma once
// Boxes that let another computer act while a question of a window is on
// screen: `change` runs when a box whose text holds `when` is asked, and
// every box is answered Sim (or OK).
#include <QString>
#include <functional>
#include <utility>

#include "support/ScriptedDialogs.h"

class ActedWhileAsked : public ScriptedDialogs {
  public:
    ActedWhileAsked(QString when, std::function<void()> change)
        : when_(std::move(when)), change_(std::move(change)) {
        setPermissive(true);
    }
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        if (change_ && text.contains(when_)) std::exchange(change_, nullptr)();
        return ScriptedDialogs::message(text, buttons, icon, title);
    }

  private:
    QString when_;
    std::function<void()> change_;
};
