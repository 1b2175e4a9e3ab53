// Typing a whole date into a date picker, however the picker was entered,
// with real key and mouse events.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/Form.h"
#include "platform/WindowBuild.h"

namespace {

struct PickerWindow {
    std::unique_ptr<Form> form = std::make_unique<Form>();
    QLineEdit* before = nullptr;
    QDateEdit* picker = nullptr;
    QLineEdit* after = nullptr;

    PickerWindow() {
        auto* lay = new QVBoxLayout(form.get());
        before = WindowBuild::lineEdit(form.get(), "txtAntes", 10);
        picker = WindowBuild::datePicker(form.get(), "txtDataInicio");
        after = WindowBuild::lineEdit(form.get(), "txtDepois", 10);
        for (QWidget* w : std::initializer_list<QWidget*>{before, picker, after})
            lay->addWidget(w);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Returns the first QLineEdit found among the picker's children, which is the text the picker
    // shows; it can be null, so the first test asserts on it before use.
    QLineEdit* edit() const { return picker->findChild<QLineEdit*>(); }
    void type(const char* keys) {
        // Sends one key click per character, with the picker as target, so a "/" in the typed text
        // arrives as a real key too.
        for (const char* k = keys; *k; ++k) QTest::keyClick(picker, *k);
    }
};

}  // namespace

TEST(DateTyping, EightDigitsGiveTheDateHoweverThePickerWasEntered) {
    PickerWindow w;
    QLineEdit* e = w.edit();
    ASSERT_NE(e, nullptr);
    const struct {
        const char* how;
        std::function<void()> enter;
    } ways[] = {
        {"Tab", [&] { w.before->setFocus(); QTest::keyClick(w.before, Qt::Key_Tab); }},
        {"click on the day", [&] {
             w.before->setFocus();
             // The point 4 pixels from the left edge falls on the day, the first part of
             // "dd/MM/yyyy", while focus starts in the field before the picker.
             QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
         }},
        {"click on the year", [&] {
             w.before->setFocus();
             QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 8, e->height() / 2));
         }},
        {"click in a picker already entered", [&] {
             // Focus is not moved first: the previous case left the picker focused, which the
             // assertion below checked.
             QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
         }},
        {"Ctrl+A", [&] {
             w.picker->setFocus();
             QTest::keyClick(w.picker, Qt::Key_A, Qt::ControlModifier);
         }},
    };
    // A day the month on show lacks (30 in February) must not throw the
    // following digits into the wrong places.
    const struct {
        QDate shown;
        const char* typed;
        QDate wanted;
    } dates[] = {
        {QDate(2026, 12, 14), "28022027", QDate(2027, 2, 28)},
        {QDate(2026, 2, 14), "30112027", QDate(2027, 11, 30)},
        {QDate(2026, 2, 14), "31/03/2027", QDate(2027, 3, 31)},
    };
    for (const auto& way : ways) {
        for (const auto& d : dates) {
            SCOPED_TRACE(std::string(way.how) + " " + d.typed);
            // The date is set before entering so the month on show is the one the typing starts
            // from; with February on show, a typed "30" is a day that month lacks.
            w.picker->setDate(d.shown);
            way.enter();
            ASSERT_TRUE(w.picker->hasFocus());
            // Made after entering, so only the changes caused by the typing are counted.
            QSignalSpy changed(w.picker, &QDateEdit::dateChanged);
            w.type(d.typed);
            EXPECT_EQ(w.picker->date(), d.wanted);
            EXPECT_EQ(e->text(), d.wanted.toString("dd/MM/yyyy"));
            // The date changes once, when it is whole.
            EXPECT_EQ(changed.count(), 1);
        }
    }
}

TEST(DateTyping, APartDateIsShownAndTakenWhenThePickerIsLeftIfItExists) {
    PickerWindow w;
    QLineEdit* e = w.edit();
    w.picker->setDate(QDate(2026, 12, 14));
    w.picker->setFocus();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
    w.type("0503");
    EXPECT_EQ(e->text(), "05/03/2026");
    // After four digits only the day and month are typed, so the date stays as it was.
    EXPECT_EQ(w.picker->date(), QDate(2026, 12, 14));  // not whole yet
    QTest::keyClick(w.picker, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), "05/02/2026");
    QTest::keyClick(w.picker, Qt::Key_Tab);
    EXPECT_EQ(w.picker->date(), QDate(2026, 2, 5));
    EXPECT_TRUE(w.after->hasFocus());

    // A day that does not exist is not taken: the picker keeps its date.
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    // The 31st of February does not exist, so the expectations below want the earlier date back,
    // in the picker and in its text.
    w.type("31022027");
    EXPECT_EQ(w.picker->date(), QDate(2026, 2, 5));
    EXPECT_EQ(e->text(), "05/02/2026");
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    w.type("3");
    // The click selects the day and "3" replaces the 0 in "05", giving "35".
    QTest::keyClick(w.picker, Qt::Key_Tab);  // "35/02/2026" is no date
    EXPECT_EQ(w.picker->date(), QDate(2026, 2, 5));
    EXPECT_EQ(e->text(), "05/02/2026");

    // The arrows still step the part of the date they are in.
    w.picker->setFocus();
    // Put on the day explicitly, so Up steps 5 to 6 whatever the last click or key selected.
    w.picker->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(w.picker, Qt::Key_Up);
    EXPECT_EQ(w.picker->date(), QDate(2026, 2, 6));
}
