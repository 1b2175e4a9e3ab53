#pragma once
// The window registry: one program-wide instance per window type, created and
// loaded on first use, brought forward on a later opening (its load does not run
// again), forgotten when the window closes.
//
// A window registers itself in its own .cpp:
//     VELUTRA_REGISTER_FORM(frmCadaCliente)
// and is reached by name or by type:
//     Forms::show("frmCadaCliente");
//     auto* f = Forms::get<frmCadaCliente>();
//     Forms::control<QLineEdit>("frmCadaVeiculos", "txtCodCliente")->setText(code);
#include <QtCore/qobjectdefs.h>

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Form.h"

class QMdiArea;

namespace Forms {

using Factory = std::function<Form*()>;

// Registers a window type under its name. Returns true (for the static
// registration idiom). A second registration of the same name replaces the
// first.
bool registerForm(const QString& name, Factory factory);
// True when a window of that name is built into this program.
bool isRegistered(const QString& name);
QStringList registeredNames();

// The live window of that name; when none is open, creates it and runs its
// load (without showing it). nullptr when no such window is built in.
Form* get(const QString& name);
// The live window of that name, or nullptr (nothing is created).
Form* find(const QString& name);
bool isOpen(const QString& name);

template <class T>
QString nameOf() {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "a window class needs Q_OBJECT");
    return QString::fromLatin1(T::staticMetaObject.className());
}
template <class T>
T* get() {
    return qobject_cast<T*>(get(nameOf<T>()));
}
template <class T>
T* find() {
    return qobject_cast<T*>(find(nameOf<T>()));
}

// Shows the window (loading it first when needed) inside the MDI area when one
// is set, else as a top-level window. A window already shown is only brought
// forward. Returns the window, or nullptr for an unknown name.
Form* show(const QString& name);
Form* show(Form* form);
template <class T>
T* show() {
    return qobject_cast<T*>(show(nameOf<T>()));
}

// Hides a window that stays loaded (a selection dialog behind the report it
// opened): in the MDI area its frame goes with it, so no empty frame stays on
// screen or comes forward when the windows in front of it close. show()
// brings it back whole.
void hide(Form* form);

// The main window's MDI area, where windows are shown (nullptr: top-level).
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// The named control (objectName) of a window. Writing into a control of a
// closed window loads that window (its load runs) without showing it.
// nullptr when the window is not built in or has no such control.
template <class T>
T* control(const QString& formName, const QString& controlName) {
    Form* f = get(formName);
    return f ? f->findChild<T*>(controlName) : nullptr;
}
template <class T>
T* control(Form* form, const QString& controlName) {
    return form ? form->findChild<T*>(controlName) : nullptr;
}

// Every window open now, in the order they were loaded.
QList<Form*> openForms();
// Closes every open window (their unload hooks run and may refuse). Returns
// true when all closed.
bool closeAll();
// Destroys every open window without asking their unload hooks (tests, and the
// end of the program).
void discardAll();

}  // namespace Forms

// Registers the window class under its own class name at static-init time.
#define VELUTRA_REGISTER_FORM(ClassName)                                          \
    namespace {                                                                   \
    const bool velutraFormRegistered_##ClassName = ::Forms::registerForm(         \
        QStringLiteral(#ClassName), []() -> ::Form* { return new ClassName(); }); \
    }
