// After the real start-up: the windows whose description gives them no place
// of their own open over the main window, wherever it stands, through the
// menu entries users open them with, once the window manager has answered
// for them.
#include "app/App.h"
#include "debug/fxcatalogue/GetFXAlg.h"
#include "midi/MIDI_IO.h"
#include "platform/MenuHandlers.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/Placed.h"
#include "ui/widgets/Global_Module.h"
#include "windows/main/VMAIN.h"

#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class WindowsOverTheMainWindow : public StartedProgram::WithInstrument {
protected:
    void SetUp() override {
        WithInstrument::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        main = &VMAIN::instance();
        App::AddMenuHandlers();
    }
    std::vector<QWidget*> WindowsToClose() override { return {GetFXAlg::ifOpen(), MIDI_IO::ifOpen()}; }
    QPointer<VMAIN> main;
};

TEST_F(WindowsOverTheMainWindow, TheCatalogueToolAndMidiSetupOpenOverTheMainWindowWhereverItStands) {
    const struct {
        const char* entry;
        const char* name;
        std::function<QWidget*()> window;
    } windows[] = {
        {"ReceiveDataGetFXAlgParam", "the catalogue tool", [] { return GetFXAlg::ifOpen(); }},
        {"MIDIMidiSetup", "MIDI Setup", [] { return MIDI_IO::ifOpen(); }},
    };
    const QRect area = main->screen()->availableGeometry();
    // Places the main window keeps: no wider than the test's screen, it stands
    // at its left edge, and partly off the screen.
    const int room = std::max(0, area.height() - TestSupport::FrameOf(*main).height());
    const QPoint places[] = {area.topLeft() + QPoint(0, room), area.topLeft(),
                             area.topLeft() + QPoint(0, room / 2), area.topLeft() + QPoint(-122, room / 2)};
    for (const auto& w : windows) {
        for (const QPoint& place : places) {
            SCOPED_TRACE(std::string(w.entry) + " with the main window at " + TestSupport::At(place));
            ASSERT_TRUE(TestSupport::DraggedTo(*main, place))
                << "the main window stands " << TestSupport::FrameText(TestSupport::FrameOf(*main));
            ASSERT_TRUE(Platform::MenuHandlers::Dispatch(w.entry));
            QPointer<QWidget> opened = w.window();
            ASSERT_TRUE(opened) << "the entry opened no window";
            const std::string fault = TestSupport::WaitCentred(*opened, w.name, *main, "the main window");
            EXPECT_TRUE(fault.empty()) << fault;
            opened->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(opened) << "closed, the window goes, so the next opening is a new one";
        }
    }
}

} // namespace
