#pragma once
// Shared set-up of the client, vehicle and quick-registration tests: a program
// folder with a real data file made by CriarDB, scripted boxes, and small
// stand-in windows under the names of the windows that receive hand-backs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/RegisterWindow.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

// A window with named line edits and trigger labels only; it counts its loads.
class StandIn : public Form {
  public:
    StandIn(const QStringList& fields, const QStringList& labels) {
        auto* lay = new QVBoxLayout(this);
        for (const QString& f : fields) {
            auto* e = new QLineEdit(this);
            e->setObjectName(f);
            lay->addWidget(e);
        }
        for (const QString& l : labels) {
            auto* c = new ChangeLabel(this);
            c->setObjectName(l);
            lay->addWidget(c);
            connect(c, &ChangeLabel::changed, this, [this, c] { triggers << c->objectName(); });
        }
    }
    void Form_Load() override { ++loads(); }
    static int& loads() {
        static int n = 0;
        return n;
    }
    QStringList triggers;
};

// Replaces whatever is registered under these names for this test program.
inline void installStandIns() {
    const auto reg = [](const QString& name, QStringList fields, QStringList labels = {}) {
        Forms::registerForm(name,
                            [fields, labels]() -> Form* { return new StandIn(fields, labels); });
    };
    reg("frmOSAbre", {"txtCodVeiculo", "txtCodPeca"});
    reg("frmOSAltera", {"txtCodPeca"});
    reg("frmOSOrcaNovo", {"txtCodCliente", "txtCodPeca"});
    reg("frmOSFormaPagto", {"txtCodCliente"});
    reg("frmMoviEntradaPeca", {"txtCodPeca", "txtCodFornecedor"});
    reg("frmMoviEstoque", {"txtCodPeca"});
    reg("frmRelaSelecaoNotasEntradas", {"txtCodForn"});
    reg("frmMoviFiadosConta", {"txtData"}, {"lblCodigo", "lblFone", "lblNome"});
}

template <class T = QWidget>
T* ctl(const QString& form, const QString& name) {
    Form* f = Forms::find(form);
    return f ? f->findChild<T*>(name) : nullptr;
}

// The field is the one its window gives the focus to (offscreen windows are
// not always activated, so QWidget::hasFocus is not a reliable witness).
inline bool focused(const QWidget* w) { return w && w->window()->focusWidget() == w; }

class RegisterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Forms::discardAll();
        flushClosed();
        installStandIns();
        StandIn::loads() = 0;
        ASSERT_TRUE(openNewDataFile(home, "Oficina Teste"));
    }
    void TearDown() override {
        Forms::discardAll();
        flushClosed();
        resetProgramValues();
    }
    Database& db() { return BancoDados(); }
    qint64 addClient(const QString& nome, const QString& extraCpf = QString()) {
        return db().insert("Clientes", {{"DataCadastro", "2024-03-05 00:00:00"},
                                        {"Nome", nome},
                                        {"Endereco", "RUA A"},
                                        {"Numero", 10},
                                        {"Estado", "SP"},
                                        {"Fone1", "(11) 2222-3333"},
                                        {"CPF", extraCpf.isEmpty() ? QVariant() : extraCpf}});
    }
    qint64 addVehicle(qint64 owner, const QString& marca, const QString& placa) {
        return db().insert("Veiculos",
                           {{"CodCliente", owner}, {"MarcaModelo", marca}, {"Placas", placa}});
    }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // Opens register window `form` in opening mode `mode`, as the menu does,
    // and makes it the active window (offscreen windows do not take it alone).
    template <class T>
    T* openRegister(const char* form, int mode) {
        ModoAbertura = static_cast<qint16>(mode);
        auto* f = qobject_cast<T*>(Forms::show(QString::fromLatin1(form)));
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    // The row (from 1) of register `form`'s list that shows record `code`; 0
    // when the list does not show it.
    static int listRowOf(const char* form, const QString& code) {
        auto* list = ctl<ListView>(QString::fromLatin1(form), QStringLiteral("Lista"));
        for (int i = 1; list && i <= list->count(); ++i)
            if (list->text(i) == code) return i;
        return 0;
    }
    static int listRowOf(const char* form, qint64 code) { return listRowOf(form, PtBr::code(code)); }
    // A click on row `i` of a register window's list: the row selected and its
    // record shown.
    static void clickListRow(Form* f, int i) {
        f->findChild<ListView*>(QStringLiteral("Lista"))->setSelectedIndex(i);
        qobject_cast<Registers::RegisterWindow*>(f)->Lista_ItemClick(i);
    }
    // A click on the row of record `code` in register `form`'s list.
    static void clickListRow(const char* form, qint64 code) {
        const int i = listRowOf(form, code);
        ASSERT_GT(i, 0);
        clickListRow(Forms::find(QString::fromLatin1(form)), i);
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};
