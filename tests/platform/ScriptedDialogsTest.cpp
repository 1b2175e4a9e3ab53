// The scripted boxes that every window test answers through: a question they
// answer on their own and that comes back for ever (a print offer whose every
// copy prints asks "Imprimir Outra Via ?" again and again) fails the test and
// is then left, instead of holding the run.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "support/ScriptedDialogs.h"

namespace {

// How many times in a row the boxes answer the same question on their own
// before they take it for a loop.
constexpr int kLimit = 100;

// Asks "Imprimir Outra Via ?" while the answer is Yes, as the closing's print
// offer does when every copy prints, up to `most` times; returns how many
// times it was answered Yes.
int copiesAskedFor(int most) {
    int yes = 0;
    while (yes < most && MsgBox(QStringLiteral("Imprimir Outra Via ?"), MsgButtons::YesNo,
                                MsgIcon::Question) == MsgResult::Yes)
        ++yes;
    return yes;
}

}  // namespace

TEST(ScriptedDialogs, AQuestionAnsweredOnItsOwnForEverFailsAndIsThenAnsweredNo) {
    const struct {
        const char* mode;
        void (*set)(ScriptedDialogs&);
    } modes[] = {
        {"permissive", [](ScriptedDialogs& b) { b.setPermissive(true); }},
        {"lenient", [](ScriptedDialogs& b) { b.setLenient(true); }},
        {"Enter's default", [](ScriptedDialogs& b) { b.setAnswerDefaults(true); }},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        ScriptedDialogs boxes;
        m.set(boxes);
        int yes = 0;
        EXPECT_NONFATAL_FAILURE(yes = copiesAskedFor(100000),
                                "\"Imprimir Outra Via ?\" came back 100 times in a row");
        EXPECT_EQ(yes, kLimit);
        EXPECT_EQ(boxes.count(), kLimit + 1);
    }
}

TEST(ScriptedDialogs, AnotherBoxOrAScriptedAnswerBreaksTheRun) {
    ScriptedDialogs boxes;
    boxes.setPermissive(true);
    // A hundred copies, a notice, a hundred more: two runs, neither endless.
    EXPECT_EQ(copiesAskedFor(kLimit), kLimit);
    MsgBox(QStringLiteral("Nenhuma impressora instalada."), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(copiesAskedFor(kLimit), kLimit);
    // A scripted Yes starts the count again as well.
    boxes.answer(MsgResult::Yes);
    EXPECT_EQ(copiesAskedFor(kLimit + 1), kLimit + 1);
    // The boxes' own No is not a run: a question left each time may come back.
    boxes.clear();
    boxes.setAnswerDefaults(true);
    for (int i = 0; i < 3 * kLimit; ++i)
        EXPECT_EQ(MsgBox(QStringLiteral("Lançar novamente?"), MsgButtons::YesNoDefaultNo,
                         MsgIcon::Question),
                  MsgResult::No);
}
