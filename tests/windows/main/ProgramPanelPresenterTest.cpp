/*
 * Checks the texts the presenter makes for the channel buttons and the program panel, with no
 * window involved. Captions come straight from the values passed in; the panel's lines come from a
 * program image put in a store made for the test and from the shared category names. The kind of
 * change passed along decides how much of a text is given.
 */
#include "windows/main/ProgramPanelPresenter.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/Program_Banks_Module.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

namespace {

using N = ModelNotifications;

// Only a selected organ program carries the organ mark: the mixer dump and
// the edit program's common part name the program without it.
TEST(ProgramPanelPresenter, ChannelCaptionsMarkOnlyASelectedOrganProgram) {
    // Channels count from 0 and are written from 01 in two digits, so 15 becomes 16. An empty name
    // leaves the three blanks after the number in place.
    const struct {
        int channel;
        N::ChannelProgram program;
        N::CaptionChange what;
        QString caption;
    } cases[] = {
        {0, {130, "Strings", false}, N::CaptionChange::ProgramSelected, "01:  130   Strings"},
        {15, {140, "Drawbars", true}, N::CaptionChange::ProgramSelected, "16:  140   Drawbars     -RQ8-"},
        {2, {140, "Drawbars", true}, N::CaptionChange::MixerDump, "03:  140   Drawbars"},
        {2, {8191, "", false}, N::CaptionChange::MixerDump, "03:  8191   "},
        {9, {7, "Edited", true}, N::CaptionChange::EditProgram, "10:  7   Edited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(ProgramPanelPresenter::ChannelCaption(c.channel, c.program, c.what), c.caption);
    }
}

// A selected program shows all five lines; its common part alone the first four.
TEST(ProgramPanelPresenter, ThePanelShowsWhatTheChangeTells) {
    ScopedValue store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue mainCategories{Program_Banks_Module::CategoryPrg_M};
    ScopedValue subCategories{Program_Banks_Module::CategoryPrg_S};
    Program_Banks_Module::CategoryPrg_M[7] = "SYNTH";
    Program_Banks_Module::CategoryPrg_S[7][2] = "Lead";
    MemoryBlock image(249 + 2 * 318 + 1);
    const QByteArray name = "Saw Lead";
    for (int k = 0; k < name.size(); ++k)
        image.setByte(k, static_cast<uint8_t>(name[k]));
    // The lines expected below come from these bytes: 30 is the main category, 31 the sub category
    // within it and 60 the number of layers. The name starts at byte 0.
    image.setByte(30, 7);
    image.setByte(31, 2);
    image.setByte(60, 2);
    NQ1Class::At(Declaration_Module::NQ1OBJ->Program, 300)->DATA = image;

    const auto selected = ProgramPanelPresenter::Changed(300, N::PanelChange::Selected);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->lines, (QStringList{"300   Saw Lead", "SYNTH", "Lead", "Layers: 2", ""}));
    EXPECT_EQ(selected->catM, 7);
    EXPECT_EQ(selected->catS, 2);
    const auto common = ProgramPanelPresenter::Changed(300, N::PanelChange::CommonReceived);
    ASSERT_TRUE(common);
    // The list ends after four entries and has no empty fifth one, so whoever shows it can tell a
    // line that is not known from one to be cleared.
    EXPECT_EQ(common->lines, selected->lines.mid(0, 4));
    EXPECT_FALSE(ProgramPanelPresenter::Changed(-1, N::PanelChange::Selected)) << "no such program";
}

} // namespace
