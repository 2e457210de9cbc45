// The Transmit dialog deleted while it waits: nothing of it is touched after
// its wait (a use after free the sanitizer builds catch).
#include "midi/M_TRN.h"

#include "support/TestClock.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(M_TRN, ADialogDeletedWhileItWaitsForAnAcknowledgementIsNotTouchedAfterItsWait) {
    TestSupport::TestClock clock;
    QPointer<M_TRN> dialog = M_TRN::Get();
    ASSERT_TRUE(dialog);
    // A queue runs with the dialog as its window: it waits for the first acknowledgement.
    dialog->SetMaximum(3);
    ASSERT_TRUE(clock.Armed());
    clock.When([&] { return dialog && dialog->isVisible(); }, [&] { delete dialog.data(); });
    dialog->ShowModal();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(M_TRN::ifOpen(), nullptr);
    EXPECT_FALSE(clock.Armed()) << "its wait went with it";
}
