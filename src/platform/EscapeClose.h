#pragma once
// Escape closes a window that has no closing button of its own (no "Voltar"
// for Escape to press), as its close box would: its unload hooks run and may
// refuse. The window's own cancel button, when it has one, still comes first.
class Form;

namespace EscapeClose {

void install(Form* form);

}  // namespace EscapeClose
