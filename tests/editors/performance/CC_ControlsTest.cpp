// The Controllers window after the real start-up, against the fake instrument.
#include "editors/performance/CC_Controls.h"

#include "state/Declaration_Module.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/ParameterANY.h"
#include "midi/NQ1_MIDI_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/InstrumentFixture.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

class ControllersWindow : public StartedProgram::WithInstrument {
protected:
    void SetUp() override {
        WithInstrument::SetUp();
        ASSERT_TRUE(Commands::Call(Commands::Names::OptionsCC_Sliders).value_or(false));
        w = CC_Controls::ifOpen();
        ASSERT_NE(w, nullptr);
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
        // The opening ends with the platform's own activation of the window.
        ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == w; }));
        SkipReceived();
    }
    void TearDown() override {
        WithInstrument::TearDown();
        Key_Piano_Module::Reset();
    }
    std::vector<QWidget*> WindowsToClose() override { return {CC_Controls::ifOpen()}; }
    std::vector<std::string> sent(size_t atLeast) { return Received(atLeast); }

    CC_Controls* w = nullptr;
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    qint64 now = 0;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [this] { return now; }};
};

} // namespace

TEST_F(ControllersWindow, ShowsFiveColumnsOnTheCurrentChannel) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Controllers"));
    EXPECT_EQ(w->size(), QSize(489, 450));
    EXPECT_TRUE(D::CC_Control_Win);
    EXPECT_EQ(w->MIDIbox()->text(), QStringLiteral("Channel 1"));
    EXPECT_EQ(w->MIDIbox()->geometry(), QRect(392, 38, 77, 20));
    EXPECT_EQ(w->ParS(4)->geometry(), QRect(42, 136, 50, 186));
    EXPECT_EQ(w->ParK(8)->geometry(), QRect(290, 56, 50, 70));
    EXPECT_EQ(w->Stat()->geometry(), QRect(42, 431, 405, 16)) << "the status line narrows with the window";
    EXPECT_EQ(w->ParB(4)->Caption, QStringLiteral("1"));
    EXPECT_FALSE(w->ParS(3)->isVisible());
    EXPECT_EQ(w->ParS(4)->CCNumber, 24);
    EXPECT_EQ(w->ParK(4)->CCNumber, 14);
    EXPECT_EQ(w->ParB(8)->CCNumber, 90);
    EXPECT_EQ(w->ParS(4)->toolTip(), QStringLiteral("CC# 24"));
    const QImage image = Gallery::Render(*w, QStringLiteral("CC_Controls"));
    ExpectNoTextCut(w);
    EXPECT_EQ(image.size(), QSize(489, 450));
}

// The channel menu's loop closes the window and a channel is chosen: nothing
// reaches the window that went.
TEST_F(ControllersWindow, AChannelChosenAfterTheWindowWentReachesNothing) {
    QPointer<CC_Controls> window = w;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        window->close();
        delete window.data();
        return 3;
    });
    CanvasEvents::press(*w->MIDIbox(), 5, 5);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ControllersWindow, GesturesSendTheirControllersOnTheBoxChannel) {
    // Slider 4 dragged to 100 on channel 1.
    ParameterANY& slider = *w->ParS(4);
    CanvasEvents::press(slider, 25, 30);
    CanvasEvents::drag(slider, 25, 49);
    CanvasEvents::release(slider, 25, 49);
    std::vector<std::string> out = sent(1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), "B0 18 64");
    EXPECT_EQ(NQ1_MIDI_Module::CC_DATA[0][24], 100);
    EXPECT_EQ(slider.mValue, 100);
    // A button switches on and off; a wheel step on it gives 1, never more.
    ParameterANY& button = *w->ParB(4);
    CanvasEvents::click(button, 25, 12);
    CanvasEvents::click(button, 25, 12);
    EXPECT_EQ(sent(2), (std::vector<std::string>{"B0 55 7F", "B0 55 00"}));
    button.Increment(5);
    EXPECT_EQ(button.mValue, 1);
    EXPECT_EQ(sent(1), std::vector<std::string>{"B0 55 7F"});
    // After the current channel changed elsewhere, the controls follow the box.
    D::CUR_CHANNEL = 2;
    now += 1000;
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
    EXPECT_EQ(w->MIDIbox()->text(), QStringLiteral("Channel 3"));
    w->ParK(4)->PutValue(64);
    EXPECT_EQ(sent(1), std::vector<std::string>{"B2 0E 40"});
    // The keyboard plays notes in the window.
    QTest::keyClick(w, Qt::Key_Z);
    std::vector<std::string> notes = sent(1);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "92 3C 64");
}

TEST_F(ControllersWindow, ReceivedControllersMoveTheControlsOfTheirChannelOnly) {
    synth->send(MidiRig::bytes({0xB0, 24, 33}));
    synth->send(MidiRig::bytes({0xB1, 14, 99}));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ParS(4)->nValue == 33; }));
    EXPECT_EQ(NQ1_MIDI_Module::CC_DATA[1][14], 99);
    EXPECT_NE(w->ParK(4)->mValue, 99);
    // Bytes above 127 never reach the cache or a control.
    NQ1_MIDI_Module::Accept_CC(MemoryBlock::fromByteArray(MidiRig::bytes({0xB0, 24, 200})));
    NQ1_MIDI_Module::Accept_CC(MemoryBlock::fromByteArray(MidiRig::bytes({0xB0, 200, 5})));
    EXPECT_EQ(NQ1_MIDI_Module::CC_DATA[0][24], 33);
    EXPECT_EQ(w->ParS(4)->mValue, 33);
    // The box's menu puts every control on the chosen channel and reloads it.
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [](const MenuTree&, QPoint) { return std::optional<int>(2); }};
    w->MIDIbox_MouseDown();
    EXPECT_EQ(w->MIDIbox()->text(), QStringLiteral("Channel 2"));
    EXPECT_EQ(w->ParK(4)->Channel, 1);
    EXPECT_EQ(w->ParK(4)->mValue, 99);
}

// The other models' panels, which no window draws: the NQ2's organ labels,
// group brackets and captions on the NQ2 SE frame; the W5160's, nothing.
TEST_F(ControllersWindow, TheOtherModelsPanelsDrawTheirLabelsAndBrackets) {
    const QRgb ground = qRgb(0x15, 0x15, 0x15), edge = qRgb(0xA8, 0xA8, 0xA8);
    const auto light = [](const QImage& image, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) > 0x80;
        return n;
    };
    Picture se(w->width(), w->height());
    w->Frame_CC_NQ2_SE(se.graphics());
    Picture nq2(w->width(), w->height());
    w->Frame_CC_NQ2(nq2.graphics());
    const ParameterANY& b4 = *w->ParB(4);
    // Each label stands in its column, its baseline 24 and 8 pixels above the button.
    for (int above : {24, 8}) {
        SCOPED_TRACE(above);
        const QRect label(b4.x(), b4.y() - above - 9, b4.width(), 10);
        EXPECT_EQ(light(se.image(), label), 0);
        EXPECT_GT(light(nq2.image(), label), 5);
    }
    EXPECT_TRUE(nq2.graphics().italic()) << "the labels' style stays set";

    // The brackets: ticks at the centres of buttons 4 and 7, the edge erased
    // for ten pixels right of the second, kept between the two.
    const int B = b4.y() + b4.height();
    const int c4 = b4.x() + b4.width() / 2, c7 = w->ParB(7)->x() + w->ParB(7)->width() / 2;
    ASSERT_EQ(nq2.image().pixel(c7 + 5, B + 19), edge) << "the frame's bottom edge";
    ASSERT_EQ(nq2.image().pixel(c4, B + 12), ground);
    w->drawBottom(nq2.graphics());
    EXPECT_EQ(nq2.image().pixel(c4, B + 9), edge);
    EXPECT_EQ(nq2.image().pixel(c4, B + 12), edge);
    EXPECT_EQ(nq2.image().pixel(c7, B + 9), edge);
    EXPECT_EQ(nq2.image().pixel(c4, B + 8), ground);
    EXPECT_EQ(nq2.image().pixel(c4 + 5, B + 19), edge);
    EXPECT_EQ(nq2.image().pixel(c7 + 5, B + 19), ground);
    EXPECT_EQ(nq2.image().pixel(c7 + 11, B + 19), edge);

    // "PERCUSSION" centred over buttons 4 to 7, in a gap of the edge.
    const int span = w->ParB(7)->x() + w->ParB(7)->width() - b4.x();
    const int tw = nq2.graphics().stringWidth(QStringLiteral("PERCUSSION"));
    const int x = b4.x() + (span - tw) / 2;
    w->drawPerc(nq2.graphics(), span);
    EXPECT_EQ(nq2.image().pixel(x - 3, B + 19), ground);
    EXPECT_GT(light(nq2.image(), QRect(x, B + 23 - 9, tw, 10)), 5);

    const QImage before = se.image();
    w->Frame_CC_W5160(se.graphics());
    EXPECT_EQ(se.image(), before);
}
