// The label that triggers its window when code sets a new text.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/ChangeLabel.h"

TEST(ChangeLabel, EmitsWhenCodeSetsADifferentText) {
    ChangeLabel lblPrint("0");
    QSignalSpy changed(&lblPrint, &ChangeLabel::changed);
    int seen = 0;
    QString textSeen;
    // The handler sees the new text already in place.
    QObject::connect(&lblPrint, &ChangeLabel::changed, [&] {
        ++seen;
        textSeen = lblPrint.text();
    });

    lblPrint.setText("1");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(textSeen, "1");
    lblPrint.setText("1");  // the same text again is no change
    EXPECT_EQ(changed.count(), 1);
    lblPrint.setText("2");
    EXPECT_EQ(changed.count(), 2);
    lblPrint.clear();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(lblPrint.text(), "");
    lblPrint.clear();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(seen, 3);
}

TEST(ChangeLabel, ConstructionIsNotAChange) {
    ChangeLabel lbl;
    QSignalSpy changed(&lbl, &ChangeLabel::changed);
    lbl.setText("");
    EXPECT_EQ(changed.count(), 0);
    lbl.setText("0042");
    EXPECT_EQ(changed.count(), 1);
}
