/*
 * Drives the panel that adds a virtual parameter, without showing its host window on screen. A
 * test calls ShowMe to size the panel and rebuild its controller list from the info table of
 * channel 3, then types a description, picks a grid row and confirms. The outcome is read from the
 * AddVP and OnHide signals, from the recorded prompt messages and from the panel's own lists and
 * captions.
 */
#include "editors/program/VPaddCont.h"

#include "state/Declaration_Module.h"
#include "params/VP_Module.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are built in this order, so channel 3 is current before the panel exists; it is the same
// index the tests use in INFOVP. The window is the panel's Qt parent and deletes it.
struct Host {
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 3};
    QWidget window;
    VPaddCont* panel = new VPaddCont(&window);
    Host() { window.resize(882, 580); }
};

} // namespace

// Controllers the info table already names are not offered; the list is
// rebuilt at every showing, so an added one drops out.
TEST(VPaddCont, OffersControllersWithoutAnEntry) {
    Host h;
    h.panel->ShowMe(QStringLiteral("VirDesc"), 5, 7, 882, 580);
    EXPECT_EQ(h.panel->geometry(), QRect(0, 0, 882, 580));
    EXPECT_EQ(h.panel->BarCan4()->x(), (882 - 618) / 2);
    ASSERT_EQ(h.panel->AvailCont.size(), 126u);
    EXPECT_EQ(h.panel->AvailCont.front(), 1);
    EXPECT_EQ(h.panel->AvailCont.back(), 126);
    EXPECT_EQ(h.panel->CntGrid_GetCaption(1, 0), QStringLiteral("1"));
    EXPECT_EQ(h.panel->CntGrid_GetCaption(1, 2), QStringLiteral("---"));
    // Grid rows count from 1 while AvailCont counts from 0, so rows 0 and 127 lie just outside the
    // 126 controllers and give an empty caption.
    EXPECT_EQ(h.panel->CntGrid_GetCaption(0, 0), QString());
    EXPECT_EQ(h.panel->CntGrid_GetCaption(127, 0), QString());

    ASSERT_TRUE(VP_Module::INFOVP[3].Add_Parameter("Brightness", 7));
    h.panel->ShowMe(QStringLiteral("VirDesc"), 0, 0, 500, 580);
    EXPECT_EQ(h.panel->AvailCont.size(), 125u);
    // Index 6 held controller 7 until that was added to the table; now 8 stands there.
    EXPECT_EQ(h.panel->AvailCont[6], 8);   // later controllers move up one row
    // The bar is 618 wide and centred: (500 - 618) / 2 = -59.
    EXPECT_LT(h.panel->BarCan4()->x(), 0); // no lower limit for a narrow host
}

// Confirming refuses an empty description first, then a missing or stale
// selection; spaces are passed on as typed.
TEST(VPaddCont, ConfirmChecksInputInOrder) {
    struct Case {
        const char* text;
        int selectRow; // 0: none; past the list: a stale selection
        const char* message;
        int64_t controller;
    };
    // The second case has a valid row yet still gets the description message, which proves the
    // order of the checks.
    for (const Case c :
         {Case{"", 0, "Enter Parameter Description.", 0}, Case{"", 2, "Enter Parameter Description.", 0},
          Case{"Cutoff", 0, "Select Valid Parameter.", 0}, Case{"   ", 2, nullptr, 2},
          Case{"Cutoff", 126, nullptr, 126}}) {
        SCOPED_TRACE(c.text);
        Host h;
        RecordingPrompt prompt;
        h.panel->ShowMe(QStringLiteral("VirDesc"), 0, 0, 882, 580);
        h.panel->EditF()->setText(QString::fromLatin1(c.text));
        if (c.selectRow > 0)
            h.panel->CntGrid()->SetValue(c.selectRow, false);
        QSignalSpy added(h.panel, &VPaddCont::AddVP);
        QSignalSpy hidden(h.panel, &VPaddCont::OnHide);
        emit h.panel->ExitOK()->Click();
        if (c.message) {
            EXPECT_EQ(prompt.messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(added.count(), 0);
            // isHidden tells an explicit hide apart; isVisible would be false here anyway, because
            // the host window is never shown.
            EXPECT_FALSE(h.panel->isHidden());
        } else {
            EXPECT_TRUE(prompt.messages.isEmpty());
            ASSERT_EQ(added.count(), 1);
            EXPECT_EQ(added[0][0].toString(), QString::fromLatin1(c.text));
            EXPECT_EQ(added[0][1].toLongLong(), c.controller);
            EXPECT_EQ(hidden.count(), 1);
            EXPECT_TRUE(h.panel->isHidden());
        }
    }
}

TEST(VPaddCont, StaleSelectionAfterListShrinksIsRefused) {
    Host h;
    RecordingPrompt prompt;
    h.panel->ShowMe(QStringLiteral("VirDesc"), 0, 0, 882, 580);
    // Row 126 is the last one; adding controller 1 leaves 125 rows, so this selection then points
    // past the end.
    h.panel->CntGrid()->SetValue(126, false);
    ASSERT_TRUE(VP_Module::INFOVP[3].Add_Parameter("Mod", 1));
    h.panel->ShowMe(QStringLiteral("VirDesc"), 0, 0, 882, 580);
    h.panel->EditF()->setText(QStringLiteral("Wheel"));
    QSignalSpy added(h.panel, &VPaddCont::AddVP);
    QTest::keyClick(h.panel->EditF(), Qt::Key_Return);
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("Select Valid Parameter.")});
}

TEST(VPaddCont, ControllerWithoutTargetsHidesParameterGrid) {
    Host h;
    h.panel->ShowMe(QStringLiteral("VirDesc"), 0, 0, 882, 580);
    h.panel->DisplayPar(5);
    // With no targets there is no row to look up, so even row 1 must give an empty caption.
    EXPECT_TRUE(h.panel->ParamNo.empty());
    EXPECT_TRUE(h.panel->ParGrid()->isHidden());
    EXPECT_EQ(h.panel->ParGrid_GetCaption(1, 0), QString());
}

TEST(VPaddCont, Gallery) {
    Host h;
    h.panel->ShowMe(QStringLiteral("VirDesc"), 0, 0, 882, 580);
    h.panel->EditF()->setText(QStringLiteral("Brightness"));
    Gallery::Render(h.window, QStringLiteral("VPaddCont"));
    ExpectNoTextCut(&h.window);
}
