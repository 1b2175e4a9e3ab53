#pragma once
// The operator's way to change the "1" an item row offers: the part's code
// typed, a click into the quantity box, a digit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

// Types `code` into the window's txtCodPeca, clicks txtQuantidade at `x`
// pixels from its left edge and presses `digit`. The box must have taken the
// focus with its "1" selected, so that the digit replaces it.
inline void typeCodeClickQuantity(QWidget* window, const QString& code, Qt::Key digit, int x = 2) {
    auto* codeBox = window->findChild<QLineEdit*>(QStringLiteral("txtCodPeca"));
    auto* qty = window->findChild<QLineEdit*>(QStringLiteral("txtQuantidade"));
    ASSERT_NE(codeBox, nullptr);
    ASSERT_NE(qty, nullptr);
    codeBox->setFocus();
    QTest::keyClicks(codeBox, code);
    QTest::mouseClick(qty, Qt::LeftButton, {}, QPoint(x, qty->height() / 2));
    ASSERT_TRUE(qty->hasFocus());
    EXPECT_EQ(qty->selectedText(), QStringLiteral("1"));
    QTest::keyClick(qty, digit);
}
