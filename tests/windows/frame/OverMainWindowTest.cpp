// After the real start-up: the windows whose description gives them no place
// of their own open over the main window, wherever it stands, through the
// menu entries users open them with.
#include "windows/frame/OverMainWindow.h"

#include "app/App.h"
#include "debug/fxcatalogue/GetFXAlg.h"
#include "midi/MIDI_IO.h"
#include "platform/MenuHandlers.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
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

// Where a window of that frame centred over the main window lands: over its
// middle, unless that would put part of it off the screen.
QPoint CentredOver(const QSize& size, const QWidget& over) {
    const QRect area = over.screen()->availableGeometry();
    const QPoint at = over.frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    return {std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()))};
}

TEST_F(WindowsOverTheMainWindow, TheCatalogueToolAndMidiSetupOpenOverTheMainWindowWhereverItStands) {
    const struct {
        const char* entry;
        std::function<QWidget*()> window;
    } windows[] = {
        {"ReceiveDataGetFXAlgParam", [] { return GetFXAlg::ifOpen(); }},
        {"MIDIMidiSetup", [] { return MIDI_IO::ifOpen(); }},
    };
    const QRect area = main->screen()->availableGeometry();
    // Places the main window keeps: no wider than the test's screen, it stands at its left edge.
    const int room = std::max(0, area.height() - main->frameGeometry().height());
    const QPoint places[] = {area.topLeft() + QPoint(0, room), area.topLeft(),
                             area.topLeft() + QPoint(0, room / 2)};
    for (const auto& w : windows) {
        for (const QPoint& place : places) {
            SCOPED_TRACE(std::string(w.entry) + " with the main window at " + std::to_string(place.x()) +
                         "," + std::to_string(place.y()));
            main->windowHandle()->setFramePosition(place); // the user drags it there
            ASSERT_TRUE(MidiRig::waitFor([&] { return main->frameGeometry().topLeft() == place; }));
            ASSERT_TRUE(Platform::MenuHandlers::Dispatch(w.entry));
            QPointer<QWidget> opened = w.window();
            ASSERT_TRUE(opened) << "the entry opened no window";
            const QRect frame = opened->frameGeometry();
            const QPoint off = frame.topLeft() - CentredOver(frame.size(), *main);
            EXPECT_LE(std::abs(off.x()), 1) << "not centred across the main window: " << frame.x();
            EXPECT_LE(std::abs(off.y()), 1) << "not centred down the main window: " << frame.y();
            opened->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(opened) << "closed, the window goes, so the next opening is a new one";
        }
    }
}

} // namespace
