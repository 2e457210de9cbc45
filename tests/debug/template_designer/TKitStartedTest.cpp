/*
 * Runs the template designer inside the started program, with a loopback MIDI rig in place of an
 * instrument. Edits in the property panel go to the control it shows; moving that control then
 * passes through its bound rows and the current channel's program to the MIDI output, where the
 * bytes are compared. The other tests cover what the designer shares with the program: menu keys,
 * the quit, parameter names and layout. The order matters throughout: ports exist before the
 * start-up, and the kit is discarded before the program is closed.
 */
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "debug/template_designer/TKit.h"
#include "debug/template_designer/TKitCon.h"
#include "debug/template_designer/TKitProp.h"
#include "debug/template_designer/TemplateFile.h"
#include "midi/MIDI_Module.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "platform/MenuItem.h"
#include "platform/ShutDown.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/ProgramFixtures.h"
#include "support/StartedProgramFixture.h"
#include "ui/widgets/LabelFamilies.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

namespace {

using B = MidiRig;

// The real start-up with an instrument whose input and output the test sees.
class StartedDesigner : public ::testing::Test {
protected:
    void SetUp() override {
        out = rig.loop.addDestination("Synth", "Vantrell");
        in = rig.loop.addSource("Synth", "Vantrell");
        // The port names are handed to ReadWriteMIDI and then cleared, so Open_Editor cannot
        // simply find them still standing in these two strings.
        MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral("Vantrell:Synth");
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        App::Open_Editor();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-started program.
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        TKit::Discard();
        // Widgets given to deleteLater are destroyed here, while the program still stands, and not
        // after Close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    // Declared first and so destroyed last, after the members below it.
    MidiRig rig;
    int32_t out = 0, in = 0;
    RecordingPrompt user;
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    // Empty functions replace the two working-copy hooks and App::Tell does nothing, so a test
    // neither loads or saves copies nor shows messages through them.
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

TEST_F(StartedDesigner, TheCommandOpensTheKitAndMovingAControlEditsTheBoundParameters) {
    ASSERT_TRUE(Commands::Run(Commands::Names::DebugTemplateKit));
    TKit* kit = TKit::ifOpen();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->isVisible());
    TKitProp& panel = kit->TKitP();
    TKitCon& canvas = kit->KitC();

    // A knob 0..127 bound to the level of layer 1 and, reversed, to the pan of layer 2.
    panel.MaxT->setText(QStringLiteral("127"));
    panel.AddParam();
    panel.ListP->item(0, 1)->setText(QStringLiteral("76"));
    panel.AddParam();
    panel.ListP->item(1, 1)->setText(QStringLiteral("79"));
    panel.ListP->item(1, 3)->setText(QStringLiteral("2"));
    panel.ListP->item(1, 4)->setText(QStringLiteral("127"));
    panel.ListP->item(1, 5)->setText(QStringLiteral("0"));
    ParameterKIT* knob = canvas.ParK(0);
    ASSERT_EQ(knob->PCount, 2);

    Declaration_Module::CUR_CHANNEL = 2;
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(2);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(2));
    // The program must be in place before the knob moves, since the edits go to the program of the
    // current channel.
    ScopedValue edit(Program_Banks_Module::NQ1EDIT[2], program);
    // Without this the sender could leave out address bytes it believes already sent, and the full
    // list below would not match.
    ModelOutbound::current().forgetEditAddress();
    rig.loop.clearSent(out);
    knob->PutValue(100);
    // Level of layer 1 (-96..24): -96 + trunc(100 x 120/127) = -2; pan of layer 2 reversed: 127 - 100 = 27.
    const std::vector<QByteArray> expected{
        B::bytes({0xB2, 0x6E, 0x02}), B::bytes({0xB2, 0x6F, 0x00}), B::bytes({0xB2, 0x70, 0x0B}),
        B::bytes({0xB2, 0x71, 0x00}), B::bytes({0xB2, 0x72, 0x01}), B::bytes({0xB2, 0x76, 0x3F}),
        B::bytes({0xB2, 0x77, 0x7E}), B::bytes({0xB2, 0x6F, 0x01}), B::bytes({0xB2, 0x70, 0x0B}),
        B::bytes({0xB2, 0x71, 0x00}), B::bytes({0xB2, 0x72, 0x11}), B::bytes({0xB2, 0x76, 0x40}),
        B::bytes({0xB2, 0x77, 0x1B})};
    EXPECT_EQ(rig.loop.sentTo(out), expected);
    EXPECT_EQ(knob->mValue, 100);

    // Switched off, the pan row sends no more.
    panel.ListP->item(1, 6)->setCheckState(Qt::Unchecked);
    rig.loop.clearSent(out);
    knob->PutValue(101);
    const std::vector<QByteArray> level = rig.loop.sentTo(out);
    // Guards the indexing below: with fewer than two messages, size() - 2 would wrap round. Only
    // the value bytes are compared, since how much of the address is repeated depends on what went
    // before.
    ASSERT_GE(level.size(), 2u);
    // -96 + trunc(101 x 120/127) = -96 + 95 = -1, which is 8191 and goes out as 3F 7F.
    EXPECT_EQ(level[level.size() - 2], B::bytes({0xB2, 0x76, 0x3F})); // -1
    EXPECT_EQ(level.back(), B::bytes({0xB2, 0x77, 0x7F}));
    EXPECT_EQ(std::count(level.begin(), level.end(), B::bytes({0xB2, 0x72, 0x11})), 0); // no pan

    // Closing hides; the command shows the same panel again.
    kit->close();
    EXPECT_FALSE(kit->isVisible());
    ASSERT_TRUE(Commands::Run(Commands::Names::DebugTemplateKit));
    // The same pointer and both rows must come back: closing keeps the design, and only TearDown
    // discards it.
    EXPECT_EQ(TKit::ifOpen(), kit);
    EXPECT_EQ(kit->KitC().ParK(0)->PCount, 2);
}

TEST_F(StartedDesigner, TheProgramsQuitAndPasteKeysReachTheDesignerWhileItIsInFront) {
    ASSERT_TRUE(Commands::Run(Commands::Names::DebugTemplateKit));
    TKit& kit = *TKit::ifOpen();
    // Two actions on one key leave both dead: the designer's own items show the keys only.
    for (const char* name : {"FileQuit", "EditPaste"}) {
        const QAction* action = kit.MenuBarKit().Item(QString::fromLatin1(name)).action();
        EXPECT_TRUE(action->shortcut().isEmpty()) << name;
        // Qt shows what follows a tab in an action's text in the shortcut column without making it
        // a working key.
        EXPECT_TRUE(action->text().contains(QLatin1Char('\t'))) << name;
    }
    const QAction* add = kit.MenuBarKit().Item(QStringLiteral("EditAddControl")).action();
    EXPECT_EQ(add->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(add->shortcutContext(), Qt::WindowShortcut);

    // The dispatch depends on which window is in front, so the kit is made the active one first.
    QApplication::setActiveWindow(&kit);
    kit.KitC().CopyControl(0);
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch(QStringLiteral("EditPaste")));
    // The designer starts with one control; each paste adds one, first through the menu handler
    // and then through the key itself.
    EXPECT_EQ(kit.KitC().CntCount, 2);
    QTest::keyClick(&kit, Qt::Key_V, Qt::ControlModifier); // the program's Paste greyed out
    EXPECT_EQ(kit.KitC().CntCount, 3);
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch(QStringLiteral("FileExit")));
    EXPECT_FALSE(kit.isVisible());
}

// The quit asks every window to close and is given up when one refuses: once
// the exit is answered Yes, the kit's close closes it, or the program would
// go on without its main window.
TEST_F(StartedDesigner, TheQuitClosesTheKitWhoseOwnCloseOnlyHidesIt) {
    ASSERT_TRUE(Commands::Run(Commands::Names::DebugTemplateKit));
    TKit* kit = TKit::ifOpen();
    ASSERT_TRUE(kit && kit->isVisible());
    App::OpenMainWindow();
    QPointer<QMainWindow> main = App::MainWindow();
    ASSERT_TRUE(main);
    // The menu bar is kept for the run: it must not go with the window the Yes closes.
    if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
        bar->widget()->setParent(nullptr);
    user.answer = true;
    ASSERT_TRUE(main->close());
    ASSERT_TRUE(Platform::ShutDown::Began()) << "Yes begins the quit";
    // QWidget::close returns false when the window ignores the event, so the result shows whether
    // the kit gave way. Outside a quit it merely hides and keeps its controls.
    EXPECT_TRUE(kit->close()) << "the kit refused the quit's close";
    EXPECT_FALSE(kit->isVisible());
}

TEST_F(StartedDesigner, TheLayerParameterCatalogueNamesItsNumbersForTheChoosers) {
    const auto label = [](int64_t n) {
        LabelFamilies::Query q;
        q.parameter = n;
        return LabelFamilies::Text(LabelFamilies::kCatalogueLabel, q);
    };
    EXPECT_EQ(label(76), QStringLiteral("Level"));
    EXPECT_EQ(label(218), QStringLiteral("Pitch Coarse"));
    // Both a gap inside the catalogue and a number such as 600 give an empty text, not an error.
    EXPECT_EQ(label(341), QString()); // a gap: the layer arrays' chooser steps over it
    EXPECT_EQ(label(600), QString());
}

TEST_F(StartedDesigner, Gallery) {
    ASSERT_TRUE(Commands::Run(Commands::Names::DebugTemplateKit));
    TKit& kit = *TKit::ifOpen();
    TKitCon& canvas = kit.KitC();
    TKitProp& panel = kit.TKitP();
    const struct {
        int kind;
        const char* caption;
        QRect place;
        int max, value;
    } controls[] = {
        {3, "Cutoff", {20, 20, 100, 100}, 127, 90},   {3, "Resonance", {130, 20, 100, 100}, 127, 30},
        {4, "Level", {250, 10, 100, 160}, 127, 100},  {2, "Pan", {370, 30, 210, 40}, 127, 64},
        {1, "Enable", {600, 20, 100, 40}, 1, 1},      {0, "Playback", {720, 20, 120, 40}, 3, 2},
        {5, "Transpose", {860, 20, 120, 40}, 48, 24},
    };
    for (size_t i = 0; i < std::size(controls); ++i) {
        // The kit opens with one control, so the first entry reuses it and six are added for the
        // seven entries.
        if (i > 0)
            canvas.AddControl(true);
        // The panel's fields write to the control it shows, so ShowMe has to come before them. The
        // value follows the limits, so 90 is set once Max is 127, and quietly, so nothing is sent.
        panel.ShowMe(int64_t(i));
        const auto& c = controls[i];
        panel.TypeT->setCurrentIndex(c.kind);
        panel.CaptionT->setText(QString::fromLatin1(c.caption));
        panel.MaxT->setText(QString::number(c.max));
        panel.LeftT->setText(QString::number(c.place.x()));
        panel.TopT->setText(QString::number(c.place.y()));
        panel.WidthT->setText(QString::number(c.place.width()));
        panel.HeightT->setText(QString::number(c.place.height()));
        canvas.ParK(int64_t(i))->setValueQuiet(c.value);
    }
    // The loop ended on the last control; without this the rows would be added to that one.
    panel.ShowMe(0);
    panel.AddParam();
    panel.ListP->item(0, 1)->setText(QStringLiteral("218"));
    panel.AddParam();
    panel.ListP->item(1, 1)->setText(QStringLiteral("76"));
    panel.ListP->item(1, 3)->setText(QStringLiteral("2"));
    panel.ListP->item(1, 6)->setCheckState(Qt::Unchecked);
    kit.show();
    QCoreApplication::processEvents();
    Gallery::Render(kit, QStringLiteral("TemplateDesignKit"));
    ExpectNoTextCut(&kit);
    EXPECT_EQ(canvas.size(), QSize(1021, 416));
    // The panel starts at 416, exactly where the canvas ends, and has the same width, so the two
    // neither overlap nor leave a gap.
    EXPECT_EQ(panel.geometry(), QRect(0, 416, 1021, 133));
    EXPECT_EQ(panel.ListP->geometry(), QRect(264, 5, 523, 122));
    // Column 2 was not typed: it is filled from the number 218 with the catalogue's name.
    EXPECT_EQ(panel.ListP->item(0, 2)->text(), QStringLiteral("Pitch Coarse"));
    // Shows that the place typed into the four fields reached the widget itself.
    EXPECT_EQ(canvas.ParK(2)->geometry(), QRect(250, 10, 100, 160));
}

} // namespace
