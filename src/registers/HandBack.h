#pragma once
// How a register hands a record back to the window that asked for it.
//
// A window that needs a client, vehicle, part or supplier sets ModoAbertura to
// the mode that names itself and its code field, and shows the register. When
// the operator picks a row (double-click or Enter) or saves a new record, the
// register asks this unit where the code goes for the mode in force *at that
// moment*: the code is written into the receiving window's field (which loads
// that window when it is closed), the register closes, the receiving window
// comes forward and its field gets the focus with the whole text selected. The
// receiver resolves the code when the field loses the focus.
//
// A pick hands the row's text as the list shows it ("0007"); an insert hands the
// new code as plain digits ("7"). One mode value can mean different things to
// different registers (19, 38), so every look-up names the register.
//
// A receiving window that is not built into the program (or lacks the field)
// receives nothing: the register then stays open, as if the mode named nobody.
#include <QString>
#include <QtGlobal>
#include <optional>

class Form;

namespace HandBack {

enum class Register { Clientes, Veiculos, Pecas, Fornecedores };
enum class Action { Pick, Insert };

struct Target {
    QString form;            // receiving window; empty = the asker of the parts register
    QString field;           // its code field (a line edit)
    bool resetMode = false;  // ModoAbertura back to ModoNormal after the hand-back
    bool focus = true;       // the field gets the focus with its text selected
};

// Where a pick or an insert of `reg` under `mode` hands its code; nullopt when
// that mode hands nothing back (the register stays open).
std::optional<Target> target(Register reg, Action action, int mode);

// The order or quote window (frmOSAbre, frmOSAltera, frmOSOrcaNovo,
// frmOSOrcaAltera) whose part find or add button opened the parts register:
// those buttons call this before they show it. Starts as "frmOSAbre".
void setPartsAsker(const QString& formName);
QString partsAsker();

// The text an insert hands over: plain digits, no leading zeros.
inline QString insertText(qint64 code) { return QString::number(code); }

// The hand-back of a pick: `rowText` is the picked row's own text (the code as
// the list shows it). True when the mode named a receiver that took the code
// (the register is then closed).
bool pick(Register reg, Form* source, const QString& rowText);
// The hand-back of an insert in an add mode. True when the code was handed over
// (the register is then closed); false when the mode names nobody.
bool insert(Register reg, Form* source, qint64 newCode);

// The client register's pick for the credit-account window
// (ModoBuscaClienteConta): the code, phone and name go into the captions of
// frmMoviFiadosConta's lblCodigo, lblFone and lblNome (the code label's change
// lists that client's account), the register closes and the date field gets
// the focus with its text selected. False when that window is not built in.
bool pickClientAccount(Form* source, const QString& code, const QString& fone, const QString& nome);

// The common step: writes `text` into `form`.`field`, closes `source`, brings
// `form` forward and, with `focus`, selects the field's whole text and gives it
// the focus. False, with nothing written and `source` left open, when the
// window or its field does not exist.
bool deliver(Form* source, const QString& form, const QString& field, const QString& text,
             bool focus = true);

}  // namespace HandBack
