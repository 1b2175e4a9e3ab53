#pragma once
// What the quote tests share: a program folder with a real data file, a few
// clients and parts, the scripted boxes, and the steps an operator takes in
// a window (type and leave a field, click a button, enter an item line).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

class QuoteFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        NomeEmpresa = QStringLiteral("OFICINA TESTE");
        installDefaultDialogTitle();
        ArquivoConfig = home.file("config.ini");
        ArquivoLogo = home.file("dados/logo.bmp");
        ASSERT_TRUE(BancoDados().create(home.file("dados/dados.db")));
        CriarDB(BancoDados());
        ASSERT_TRUE(EnsureConfigDefaults());
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
        Database& db = BancoDados();
        ana = db.insert("Clientes", {{"Nome", "ANA SOUZA"}, {"Fone1", "(13) 3222-1111"}});
        filtro = part("FILTRO DE OLEO", "P", 0, 25.9, "FLT-77");
        oleo = part("OLEO 5W30", "P", 2, 32.5, QVariant());
        alinhamento = part("ALINHAMENTO", "S", 0, 80, QVariant());
    }
    void TearDown() override {
        Forms::discardAll();
        flushClosed();
        resetProgramValues();
    }

    static void flushClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    qint64 part(const QString& nome, const QString& ps, int um, double venda,
                const QVariant& externo) {
        return BancoDados().insert("Pecas", {{"Nome", nome},
                                             {"PS", ps},
                                             {"UM", um},
                                             {"ValorVenda", venda},
                                             {"ControlaEstoque", 0},
                                             {"CodExterno", externo}});
    }

    template <class T>
    T* open(qint16 mode = ModoNormal) {
        ModoAbertura = mode;
        T* f = Forms::show<T>();
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        w = f;
        return f;
    }

    QLineEdit* edit(const char* name) { return w->control<QLineEdit>(name); }
    QComboBox* combo(const char* name) { return w->control<QComboBox>(name); }
    QLabel* label(const char* name) { return w->control<QLabel>(name); }
    ListView* list(const char* name) { return w->control<ListView>(name); }
    bool focused(const char* name) {
        QWidget* target = w->control<QWidget>(name);
        QWidget* fw = w->focusWidget();
        return target && fw && (fw == target || target->isAncestorOf(fw));
    }

    void typeAndLeave(QWidget* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(field)) c->lineEdit()->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void typeAndLeave(const char* name, const QString& text) {
        typeAndLeave(w->control<QWidget>(name), text);
    }
    void typeIn(const char* name, const QString& text) {
        auto* c = combo(name);
        c->setFocus(Qt::OtherFocusReason);
        c->lineEdit()->selectAll();
        QTest::keyClicks(c, text);
    }
    void click(const char* name) {
        auto* b = w->control<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // One item line: code (looked up when left), quantity, description,
    // unit value, then "Adicionar".
    void addItem(const QString& code, const QString& qty, const QString& desc,
                 const QString& value) {
        if (!code.isEmpty()) typeAndLeave("txtCodPeca", code);
        typeAndLeave("txtQuantidade", qty);
        if (!desc.isEmpty()) typeIn("txtDescricao", desc);
        if (!value.isEmpty()) typeAndLeave("txtValor", value);
        click("btnItemAdd");
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    Form* w = nullptr;
    qint64 ana = 0, filtro = 0, oleo = 0, alinhamento = 0;
};
