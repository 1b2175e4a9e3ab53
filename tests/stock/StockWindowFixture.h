/*
 * Sets up each stock window test on a new data file with two operators, code 1 and code 2, where
 * only code 1 passes the administrator checks the tests make. Operator 1 is made the current one.
 * The static helpers insert parts and suppliers and read back ledger rows and row counts. The
 * other helpers find a window's child controls by object name and type, click and read them as an
 * operator would. TearDown closes every form before it restores the hash strength and the program
 * values, and the members give each test its own program folder and scripted message boxes.
 */
#pragma once
// What the stock window tests share: a program folder with a real data file
// made by the schema creation, an administrator and a clerk, parts and
// suppliers, and the operator's typing and clicking on a window's controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

class StockWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startOnNewDataFile());
        // Set before the two operators are added, so both passwords are hashed at this strength;
        // TearDown puts back Interactive for the tests that follow.
        Operators::setHashStrength(Operators::HashStrength::Minimal);
        // The last argument is what separates the two operators: the tests that set CodOperador to
        // 2 get "Somente o administrador" refusals that operator 1 never gets.
        ASSERT_EQ(Operators::add(db(), 1, "CHEFE", "1", true), Operators::Result::Ok);
        ASSERT_EQ(Operators::add(db(), 2, "BALCAO", "2", false), Operators::Result::Ok);
        CodOperador = 1;
    }
    void TearDown() override {
        Forms::discardAll();
        Operators::setHashStrength(Operators::HashStrength::Interactive);
        resetProgramValues();
    }

    static Database& db() { return BancoDados(); }

    // Returns the new row's key; a key of zero or less is only an EXPECT failure, so the test goes
    // on with the returned value.
    static qint64 insert(const QString& table, const Database::Values& values) {
        const qint64 c = db().insert(table, values);
        EXPECT_GT(c, 0) << table.toStdString() << " " << db().lastError().toStdString();
        return c;
    }
    // A part with stock control (`controlled`), its unit and cost.
    static qint64 part(const QString& nome, int um, double custo, bool controlled,
                       const QString& externo = QString(), const QString& ps = "P") {
        // ControlaEstoque takes -1 for a controlled part and 0 otherwise, the sale value is twice
        // the cost, and the minimum of 2.0 is shown by the stock window as "02"; an empty external
        // code is stored as Null.
        return insert("Pecas", {{"Nome", nome},
                                {"PS", ps},
                                {"UM", um},
                                {"ValorCusto", custo},
                                {"ValorVenda", custo * 2},
                                {"EstoqueMinimo", 2.0},
                                {"ControlaEstoque", controlled ? -1 : 0},
                                {"CodExterno", externo.isEmpty() ? QVariant() : QVariant(externo)}});
    }
    static qint64 supplier(const QString& nome) { return insert("Fornecedores", {{"Nome", nome}}); }

    // The ledger of a part: description, Entrada, Saida, Estoque (Null as "-").
    static QStringList ledger(qint64 peca) {
        // Rows come in Codigo order, which is the order of insertion, so a back-dated movement
        // stays where it was posted; QString::number gives "4" for 4.0 and "2.5" for 2.5, as in
        // "COMPRA BALCAO|2.5|-|6.5".
        QStringList out;
        for (const QVariantList& r : db().rows(
                 "SELECT Descricao, Entrada, Saida, Estoque FROM Estoque WHERE CodPeca = ? "
                 "ORDER BY Codigo",
                 {peca})) {
            QStringList cells{r[0].toString()};
            for (int c = 1; c < 4; ++c)
                cells << (r[c].isNull() ? QStringLiteral("-") : QString::number(r[c].toDouble()));
            out << cells.join('|');
        }
        return out;
    }
    static int count(const QString& table) {
        // The table name is put into the SQL as written.
        return db().scalar("SELECT COUNT(*) FROM " + table).toInt();
    }

    // Shows a window as the menu does, in `mode`.
    template <class W>
    W* open(qint16 mode = ModoNormal) {
        return showFromMenu<W>(mode);
    }

    template <class T = QWidget>
    T* ctl(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(QWidget* w, const char* name) {
        // Tries a line edit, then a combo box, then a label of that name; when none is found, ctl
        // reports it and the null label is dereferenced.
        if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name))) return e->text();
        if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(name))) return c->currentText();
        return ctl<QLabel>(w, name)->text();
    }
    // The field that has the focus, selected whole.
    bool focusedSelected(QWidget* w, const char* name) {
        QWidget* target = ctl(w, name);
        QWidget* fw = w->focusWidget();
        // Counts the focus as the field's when the focused widget is the field itself or one of
        // its children, such as a combo box's line edit.
        if (!target || !fw || !(fw == target || target->isAncestorOf(fw))) return false;
        if (auto* e = qobject_cast<QLineEdit*>(target))
            return e->text().isEmpty() || e->selectedText() == e->text();
        if (auto* c = qobject_cast<QComboBox*>(target))
            return c->currentText().isEmpty() || c->lineEdit()->selectedText() == c->currentText();
        // A focused control that is neither a line edit nor a combo box counts as selected.
        return true;
    }

    // Types into a field and leaves it with Enter (the key rule moves on, so
    // the field's lost-focus handler runs).
    void typeAndLeave(QWidget* w, const char* name, const QString& typed) {
        QWidget* field = ctl(w, name);
        field->setFocus(Qt::OtherFocusReason);
        // The whole text is selected so that the Delete and the typing replace it.
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(field)) c->lineEdit()->selectAll();
        if (!typed.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
        } else {
            QTest::keyClick(field, Qt::Key_Delete);
        }
        // Return makes the window move the focus on, so the field's lost-focus handler runs; type
        // below leaves it out and the handler does not run.
        QTest::keyClick(field, Qt::Key_Return);
    }
    void type(QWidget* w, const char* name, const QString& typed) {
        QWidget* field = ctl(w, name);
        field->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(field)) c->lineEdit()->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
    }
    void click(QWidget* w, const char* name) {
        auto* b = ctl<QPushButton>(w, name);
        // An ASSERT inside a void helper returns only from the helper; the test goes on after the
        // failure.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QStringList column(ListView* l, int col) {
        QStringList out;
        // Rows are numbered from 1 and columns from 0, so column 0 is the code column.
        for (int i = 1; i <= l->count(); ++i) out << l->text(i, col);
        return out;
    }

    // Declared before boxes, so it is built first and destroyed last.
    TempProgramFolder home;
    ScriptedDialogs boxes;
};
