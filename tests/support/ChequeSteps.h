#pragma once
// The operator's steps in Relação de Cheques, as the closing's and the
// finance folders' tests take them: real clicks and key events on the
// offscreen platform, the boxes answered through the scripted dialogs.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ListView.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"

// How the questions that saving a cheque asks are answered: each from the
// answers the test queued (a box nobody queued fails it), or every one Sim.
enum class ChequeQuestions { Scripted, AllYes };

// In the cheques window `f`, already listed: the row of `cheque` picked,
// "Alterar" (the button turns to "Salvar"), the amount field's whole text
// typed over with `amount`, and "Salvar"; the button must read "Alterar"
// again, the change taken. The window is left open for the caller to close.
inline void typeChequeOver(QWidget* f, qint64 cheque, const QString& amount, ScriptedDialogs& boxes,
                           ChequeQuestions questions) {
    ASSERT_NE(f, nullptr);
    auto* l = f->findChild<ListView*>(QStringLiteral("Lista"));
    auto* alterar = f->findChild<QPushButton*>(QStringLiteral("btnAlterar"));
    auto* valor = f->findChild<QLineEdit*>(QStringLiteral("txtValor"));
    ASSERT_TRUE(l && alterar && valor);
    const int i = listRowOf(l, cheque);
    ASSERT_GT(i, 0);
    l->setSelectedIndex(i);
    QTest::mouseClick(alterar, Qt::LeftButton);
    ASSERT_EQ(alterar->text(), "Salvar");
    valor->setFocus();
    valor->selectAll();
    QTest::keyClicks(valor, amount);
    if (questions == ChequeQuestions::AllYes) {
        boxes.setLenient(true);
        QTest::mouseClick(alterar, Qt::LeftButton);
        boxes.setLenient(false);
    } else {
        QTest::mouseClick(alterar, Qt::LeftButton);
    }
    ASSERT_EQ(alterar->text(), "Alterar") << boxes.texts().join('|').toStdString();
}
