/*
 * Checks the rename panel from opening to closing: which ways out report a new name, and where the
 * bar and its parts are placed for a given host width. Both tests walk a table of cases and build
 * a new host for each, so no text, position or signal count carries over from one case to the
 * next.
 */
#include "ui/widgets/values/RenameContainer.h"

#include "ui/widgets/values/Button_Class.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The panel is a child of the window, which deletes it, so the raw pointer is valid as long as the
// Host lives.
struct Host {
    QWidget window;
    RenameContainer* panel = new RenameContainer(&window);
    Host() { window.resize(882, 580); }
};

} // namespace

// Every way out hides the panel once; RenameObj only for a changed name,
// carrying the text as typed and the host's kind and number.
TEST(RenameContainer, WaysOutAndWhatTheyReport) {
    struct Case {
        const char* shown;
        const char* typed; // nullptr: left as shown
        std::function<void(RenameContainer&)> out;
        bool renamed;
        // Compared only when renamed is true.
        const char* reported;
    };
    const auto ok = [](RenameContainer& p) { emit p.ExitOK()->Click(); };
    const auto ret = [](RenameContainer& p) { QTest::keyClick(p.EditF(), Qt::Key_Return); };
    const auto enter = [](RenameContainer& p) { QTest::keyClick(p.EditF(), Qt::Key_Enter); };
    const auto cancel = [](RenameContainer& p) { emit p.ExitCancel()->Click(); };
    const auto outside = [](RenameContainer& p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(5, 5)); };
    // The click goes to the panel itself, in panel coordinates. The bar's geometry is read at
    // click time, after ShowMe has placed it; here the point is (320, 141).
    const auto barEdge = [](RenameContainer& p) {
        QTest::mouseClick(&p, Qt::LeftButton, {}, p.BarCan4()->geometry().topLeft() + QPoint(0, 10));
    };
    const Case cases[] = {
        {"Lead", nullptr, ok, false, ""},
        {"Lead  ", nullptr, ret, false, ""},     // shown trimmed, unchanged
        {"Lead", "LEAD", ok, false, ""},         // letter case only
        {"Lead", "", ret, true, ""},             // cleared
        {"Lead", " Pad ", enter, true, " Pad "}, // as typed
        {"Lead", "Pad", cancel, false, ""},
        {"Lead", "Pad", outside, false, ""},
        {"Lead", "Pad", barEdge, false, ""}, // the bar's first column is outside
    };
    for (const Case& c : cases) {
        Host host;
        // A child of a hidden window is never visible, so without this the later isVisible check
        // would pass even if the panel had not hidden itself.
        host.window.show();
        RenameContainer& p = *host.panel;
        QSignalSpy renamed(&p, &RenameContainer::RenameObj);
        QSignalSpy hidden(&p, &RenameContainer::OnHide);
        QSignalSpy shown(&p, &RenameContainer::OnShow);
        p.ShowMe("VirDesc", c.shown, 0, 0, 882, 580, 7, 500);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(p.EditF()->text(), QString(c.shown).trimmed());
        EXPECT_EQ(p.geometry(), QRect(0, 0, 882, 580));
        // An empty string is not nullptr, so the cleared case does set the text.
        if (c.typed)
            p.EditF()->setText(c.typed);
        c.out(p);
        EXPECT_EQ(hidden.size(), 1) << c.shown << "/" << (c.typed ? c.typed : "");
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(p.geometry(), QRect(-1000, -1000, 100, 100));
        // Must stop the test on a mismatch, because front() below needs a non-empty list.
        ASSERT_EQ(renamed.size(), c.renamed ? 1 : 0) << (c.typed ? c.typed : "");
        if (c.renamed) {
            EXPECT_EQ(renamed.front().at(0).toString(), "VirDesc");
            EXPECT_EQ(renamed.front().at(1).toLongLong(), 7);
            EXPECT_EQ(renamed.front().at(2).toString(), QString(c.reported));
        }
    }
}

TEST(RenameContainer, BarSitsCentredButNotLeftOf320ExceptForEffectEntries) {
    struct Case {
        const char* kind;
        int hostWidth, barWidth, left;
    };
    // Centred left edges are (882 - 500) / 2 = 191, raised to 320, and (1400 - 290) / 2 = 555,
    // kept. Effect entries skip the limit whatever their letter case: 1000 gives 250, and 285
    // gives -107.5, cut towards zero to -107.
    const Case cases[] = {
        {"VirDesc", 882, 500, 320},
        {"Bank", 1400, 290, 555},
        {"FXMod", 285, 500, -107},
        {"fxmod", 1000, 500, 250},
    };
    for (const Case& c : cases) {
        Host host;
        host.panel->ShowMe(c.kind, "x", 0, 0, c.hostWidth, 400, 1, c.barWidth);
        EXPECT_EQ(host.panel->BarCan4()->geometry(), QRect(c.left, 131, c.barWidth, 91)) << c.kind;
        EXPECT_EQ(host.panel->EditF()->width(), c.barWidth - 40);
        EXPECT_EQ(host.panel->ExitOK()->pos(), QPoint(c.barWidth - 76, 60));
        EXPECT_EQ(host.panel->ExitCancel()->pos(), QPoint(c.barWidth - 140, 60));
    }
}
