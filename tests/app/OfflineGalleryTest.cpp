// The windows that wait for the instrument, drawn as a user first sees them:
// after the real start-up, with an instrument on the port that answers
// nothing and the banks empty. Their texts must be whole before anything came.

#include "editors/algorithm/AlgWin.h"
#include "editors/layer/LayMix.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/master/New_MasterModule.h"
#include "editors/multi/MFX_MultiFX.h"
#include "editors/multi/SetupWin.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/MixerP.h"
#include "editors/performance/ccsWin.h"
#include "librarian/library/window/Prg_LIB.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/Gallery.h"
#include "support/ScopedCommand.h"
#include "support/StartedProgramFixture.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace N = Commands::Names;

class OfflineGallery : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override {
        return {MasterNQX::ifOpen(),   Master_AFX::ifOpen(), MixerP::ifOpen(),  Prg_LIB::ifExists(),
                CC_Controls::ifOpen(), SetupWin::ifOpen(),   MultiFX::ifOpen(), LayMix::ifOpen(),
                ccsWin::ifOpen(),      AlgWin::ifOpen()};
    }
};

// Also the keys every such window takes from the computer keyboard: a letter
// plays a note, Escape closes the window, wherever its focus is.
TEST_F(OfflineGallery, WindowsThatWaitForTheInstrumentAreWholeBeforeAnythingArrivedAndTakeTheirKeys) {
    QStringList played;
    ScopedCommand play(N::PianoPlayKey, [&](const QString& k) { played << k; });
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> window;
    } cases[] = {
        {"MasterNQX", [] { Commands::Run(N::MainGlobal); }, [] { return MasterNQX::ifOpen(); }},
        {"Master_AFX", [] { Commands::Run(N::MainEffects); }, [] { return Master_AFX::ifOpen(); }},
        {"MixerP", [] { Commands::Run(N::MainMixer); }, [] { return MixerP::ifOpen(); }},
        {"Prg_LIB", [] { Commands::Run(N::MainLibrarian); }, [] { return Prg_LIB::ifExists(); }},
        {"CC_Controls", [] { Commands::Run(N::MainControls); }, [] { return CC_Controls::ifOpen(); }},
        {"SetupWin", [] { Commands::Run(N::SETUPEDITZones); }, [] { return SetupWin::ifOpen(); }},
        {"MultiFX", [] { Commands::Run(N::MultiFxWindow); }, [] { return MultiFX::ifOpen(); }},
        {"LayMix", [] { Commands::Run(N::LayerMixer); }, [] { return LayMix::ifOpen(); }},
        {"ccsWin", [] { Commands::Run(N::ProgramCCSequencer); }, [] { return ccsWin::ifOpen(); }},
        {"AlgWin", [] { Commands::Run(N::AlgorithmEditor); }, [] { return AlgWin::ifOpen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QPointer<QWidget> w = c.window();
        ASSERT_FALSE(w.isNull());
        ASSERT_TRUE(TestSupport::WaitFor([&] { return w && w->isVisible(); }, 2000));
        Gallery::Render(*w, QString::fromLatin1(c.name) + QStringLiteral("_Offline"));
        ExpectNoTextCut(w);
        const auto focused = [&]() -> QWidget* { return w->focusWidget() ? w->focusWidget() : w.data(); };
        played.clear();
        QTest::keyClick(focused(), Qt::Key_Z);
        EXPECT_EQ(played.join(","), "z");
        QTest::keyClick(focused(), Qt::Key_Escape);
        EXPECT_TRUE(TestSupport::WaitFor([&] { return !w || !w->isVisible(); }, 2000)) << "Escape closes it";
        if (w)
            w->close();
    }
}

// Nothing came: the master block holds zeros, which several label tables
// have no word for. Each box shows the value rather than nothing.
TEST_F(OfflineGallery, AGlobalValueWithoutAWordShowsItsNumber) {
    for (int n : {4,  6,  70,  24,  103, 104, 105, 106, 107, 109, 110, 111, 8,  10, 12,
                  14, 20, 204, 206, 207, 209, 210, 211, 43,  59,  53,  60,  58, 301}) {
        SCOPED_TRACE(n);
        VtXVirPRGCont* c = New_MasterModule::Slot(n);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->ValueText(0, 0).isEmpty());
    }
    const struct {
        int parameter;
        const char* text;
    } numbers[] = {{43, "0"}, {59, "0"}, {301, "0"}};
    for (const auto& c : numbers)
        EXPECT_EQ(New_MasterModule::Slot(c.parameter)->ValueText(0, 0), c.text) << c.parameter;
}

} // namespace
