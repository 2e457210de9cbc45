/*
 * Opens the intonation chooser through the program parameter's hook and checks where a choice ends
 * up. An outbound recorder catches the edits sent, while the fixture collects the messages shown
 * to the user. The mode set on the window decides which parameter receives the id and whether a
 * large id is accepted.
 */
#include "editors/performance/PatIntEdit.h"

#include "editors/master/New_MasterModule.h"
#include "files/NQ1Class.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/ProgCommExtraModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "support/ArrivedObjects.h"
#include "support/Gallery.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/StartedProgramFixture.h"
#include "support/TextFits.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <gtest/gtest.h>

namespace {

class IntonationChooser : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {PatIntEdit::ifOpen()}; }
};

} // namespace

TEST_F(IntonationChooser, AChoiceGoesToTheParameterThatOpenedItAndTooLargeAGlobalIdIsRefused) {
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(0);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(1));
    // Slot 0 matches the current channel set below, so the hook works on this program. The scoped
    // value above puts the old slots back at the end.
    Program_Banks_Module::NQ1EDIT[0] = program;
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 0};
    // The global settings have arrived: the master's intonation choice is taken.
    TestSupport::MasterArrived(*Declaration_Module::NQ1MASTER);
    // Gives object 40 a name padded with spaces to 60 bytes; the grid is expected to list it in
    // its first row.
    Declaration_Module::NQ1OBJ->Patt_Int[40]->DATA = MemoryBlock::fromByteArray(QByteArray("Just Major").leftJustified(60, ' '));
    TestSupport::OutboundRecorder recorder;
    ModelOutbound::Scope scope(recorder);

    // The program's "Intonation Map" opens it through its hook.
    ASSERT_TRUE(ProgCommExtraModule::ShowIntonationSelect);
    ProgCommExtraModule::ShowIntonationSelect();
    PatIntEdit* w = PatIntEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Intonation Select"));
    EXPECT_EQ(w->size(), QSize(384, 400));
    EXPECT_EQ(w->Grid()->rowValue(0), 40);
    Gallery::Render(*w, QStringLiteral("IntonationSelect"));
    ExpectNoTextCut(w);
    struct Case {
        int mode;
        int64_t id;
        bool sent;
        bool told;
    };
    // The same id 3000 is sent in mode 701 but refused with a message in mode 711, where 300 still
    // passes.
    const Case cases[] = {{701, 40, true, false}, {701, 3000, true, false}, {711, 300, true, false},
                          {711, 3000, false, true}};
    for (const Case& c : cases) {
        w->ModeX = c.mode;
        // Both logs start empty for each case; otherwise the edit from 711 with 300 would make the
        // refused 3000 look sent.
        recorder.edits.clear();
        user.messages.clear();
        w->SelectObject(c.id);
        EXPECT_EQ(!recorder.edits.empty(), c.sent) << c.mode << " " << c.id;
        if (!recorder.edits.empty()) {
            EXPECT_EQ(recorder.edits.back().value, c.id) << c.mode << " " << c.id;
        }
        EXPECT_EQ(!user.messages.isEmpty(), c.told) << c.mode << " " << c.id;
    }
    // Still the last id chosen in mode 701: the later choices in mode 711 did not touch this
    // parameter.
    EXPECT_EQ(program->CMN_E[400], 3000);
    // SELECT NONE gives the parameter 0 and closes.
    w->ModeX = 701;
    // The loop left the mode at 711, so it had to return to 701 for the 0 to reach this parameter.
    emit w->ButSelNone()->Click();
    EXPECT_EQ(program->CMN_E[400], 0);
}
