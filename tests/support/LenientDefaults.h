#pragma once
// With lenient answers (ScriptedDialogs::setLenient), a question whose
// default button is No (the questions whose Yes posts money again) is
// answered No while this is on, as Enter does: the counter that presses
// whatever a window offers keeps every default.
namespace LenientDefaults {
bool& on();
struct Scope {
    Scope() { on() = true; }
    ~Scope() { on() = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};
}  // namespace LenientDefaults
