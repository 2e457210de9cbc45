// The arpeggiator window in its three layouts, after the real start-up.
#include "state/Declaration_Module.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/Arp_Con.h"
#include "editors/performance/SeqClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/Gallery.h"
#include "support/ProgramFixtures.h"
#include "support/StartedProgramFixture.h"
#include "support/TextFits.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests a started program, a way to open the window on a chosen arpeggiator section and
// a way to read a control's text. The tests overwrite edit slot 0 and the current channel, which
// is why the two ScopedValue members hold those globals.
class ArpGallery : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {ArpEdit::ifOpen()}; }

    // The command takes no argument, so the program reaches the window through globals: slot 0 and
    // the current channel must both be set before Run. The result is null when no window came up,
    // so callers check it before use.
    ArpEdit* open(const MemoryBlock& block) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(0);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(2));
        // Goes after Receive, so the caller's block is the section shown, whatever the layer
        // program brought with it.
        program->DAT_ARP = block;
        Program_Banks_Module::NQ1EDIT[0] = program;
        Declaration_Module::CUR_CHANNEL = 0;
        Commands::Run(Commands::Names::ProgramArpeggiator);
        return ArpEdit::ifOpen();
    }
    // The text a control shows.
    static QString shown(ArpEdit& w, int n) {
        VtXVirPRGCont* c = w.ArpX()->Control(n);
        // ValueLabel is a plain field; ImageX brings it up to date first, otherwise a text from an
        // earlier layout could be read.
        c->ImageX(0, 0);
        return c->ValueLabel;
    }

    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
};

} // namespace

TEST_F(ArpGallery, ArpSettingsInItsThreeLayouts) {
    ArpEdit* w = open(ProgramFixtures::ClassicArpeggiator());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->size(), QSize(828, 700));
    Gallery::Render(*w, QStringLiteral("ArpSettings_Classic"));
    ExpectNoTextCut(w);
    EXPECT_EQ(w->ArpX()->geometry(), QRect(6, 0, 828, 600));
    EXPECT_EQ(w->ArpX()->Control(9)->Left, 390);
    EXPECT_EQ(shown(*w, 9), QStringLiteral("Classic"));
    EXPECT_EQ(shown(*w, 17), QStringLiteral("120 bpm"));
    EXPECT_EQ(shown(*w, 1), QStringLiteral("1/16"));
    EXPECT_EQ(shown(*w, 2), QStringLiteral("80%"));
    EXPECT_TRUE(w->ArpX()->Control(20)->Visible); // "Fixed" velocity
    EXPECT_FALSE(w->ArpX()->Control(21)->Visible);
    EXPECT_FALSE(w->ArpSeq()->isVisible());

    // The same window is arranged anew in place. The eight steps show up twice below, in the
    // grid's NumOfSteps and as the text of control 10.
    ASSERT_TRUE(w->Arrange_Arp_Prg(ProgramFixtures::StepArpeggiator(8)));
    Gallery::Render(*w, QStringLiteral("ArpSettings_StepSequencer"));
    ExpectNoTextCut(w);
    EXPECT_EQ(w->ArpX()->height(), 122);
    EXPECT_EQ(w->ArpSeq()->geometry(), QRect(6, 115, 792, 581));
    EXPECT_EQ(w->ArpSeq()->NumOfSteps, 8);
    EXPECT_EQ(shown(*w, 10), QStringLiteral("8"));
    EXPECT_FALSE(w->ArpX()->Control(1)->Visible);
    // Every control the step sequencer shows lies inside its 122-pixel panel.
    for (int n : w->ArpX()->CntP()) {
        const VtXVirPRGCont* c = w->ArpX()->Control(n);
        // A control can be Visible and still be parked at a negative Left, outside the panel; its
        // bottom edge then says nothing about the layout.
        if (c->Visible && c->Left >= 0) {
            EXPECT_LE(c->Top + c->Height, 122) << n;
        }
    }
    EXPECT_TRUE(w->ArpX()->Control(8)->Visible) << "the Limit Option";

    ASSERT_TRUE(w->Arrange_Arp_Prg(ProgramFixtures::ClassicArpeggiator(-1)));
    Gallery::Render(*w, QStringLiteral("ArpSettings_Off"));
    ExpectNoTextCut(w);
    EXPECT_EQ(shown(*w, 9), QStringLiteral("Off"));
    // Control 9 shows the mode, so it is the one that stays when the arpeggiator is off.
    for (int n : w->ArpX()->CntP())
        EXPECT_EQ(w->ArpX()->Control(n)->Visible, n == 9) << n;
}

// Opened with nothing from the instrument (empty banks, an edit program
// without an arpeggiator part): laid out whole, every value in its range.
TEST_F(ArpGallery, ArpSettingsOpenedBeforeAnythingArrived) {
    // open() is not used here because it would put a section into the program.
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(0);
    Program_Banks_Module::NQ1EDIT[0] = program;
    Declaration_Module::CUR_CHANNEL = 0;
    Commands::Run(Commands::Names::ProgramArpeggiator);
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    Gallery::Render(*w, QStringLiteral("ArpSettings_Offline"));
    ExpectNoTextCut(w);
    EXPECT_EQ(w->ArpX()->geometry(), QRect(6, 0, 828, 600));
    EXPECT_EQ(shown(*w, 9), QStringLiteral("Classic"));
    // Without a section the values differ from the filled program's: the tempo is System instead
    // of 120 bpm, the duration 100% instead of 80%.
    const struct {
        int n;
        const char* text;
    } values[] = {{17, "System"}, {1, "1/16"}, {2, "100%"}};
    for (const auto& v : values)
        EXPECT_EQ(shown(*w, v.n), QString::fromLatin1(v.text)) << v.n;
    int visible = 0;
    for (int n : w->ArpX()->CntP()) {
        const VtXVirPRGCont* c = w->ArpX()->Control(n);
        if (!c->Visible || c->Left < 0)
            continue;
        ++visible;
        EXPECT_LE(c->Top + c->Height, w->ArpX()->height()) << n << " is inside the panel";
        EXPECT_GE(c->mValue, c->Min) << n;
        EXPECT_LE(c->mValue, c->Max) << n;
    }
    // Guards the loop above: with everything hidden or parked, its checks would pass without
    // having looked at a single control.
    EXPECT_GE(visible, 12);
}
