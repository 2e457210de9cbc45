// Layer copy, paste and file load as the running program does them: the real
// start-up, the layer window, the Edit menu and the layer File menu, against a
// fake instrument on the loopback.
#include "windows/frame/EditorWindow.h"
#include "windows/frame/OperationWindow.h"
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Copy_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_codec_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/UserPrompt.h"
#include "params/GEN_StrLayer_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/FileChooser.h"
#include "platform/MenuBar.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "ui/widgets/values/Button_Class.h"
#include "support/StartedProgram.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 2;

QByteArray packed(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

QByteArray layerFile(const QByteArray& number, const QByteArray& record) {
    return "Layer*Dat>" + number + record + "<Layer*Dat" + number;
}

class LayerCopyAndLoad : public ::testing::Test, public Platform::FileChooser {
protected:
    void TearDown() override {
        if (LAYR::exists())
            delete &LAYR::instance();
        StartedProgram::Close();
    }

    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString&) override {
        ++dialogs;
        if (whileChoosing)
            whileChoosing();
        return openPath;
    }

    // The program starts with the instrument's ports saved, the instrument
    // answers who it is, and the editor holds the program it last saw.
    void start() {
        ProgramFixtures::Hold(synth, 0, kChannel, parts);
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow(); // as the splash window does; it asks who is there
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        Platform::BindFileChooser(this);
        ProgramFixtures::Receive(*Program_Banks_Module::NQ1EDIT[kChannel], parts);
        D::CUR_CHANNEL = kChannel;
    }

    // The layer window on a layer, active, its own request on activation answered.
    LAYR& openLayerWindow(int layer) {
        D::CUR_LAYER = layer;
        int arrived = 0;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerChanged, &context,
                         [&](int ch, int l) { arrived += ch == kChannel && l == layer; });
        LAYR& w = LAYR::instance();
        w.show();
        activate(w);
        EXPECT_TRUE(MidiRig::waitFor([&] { return arrived > 0; }));
        return w;
    }
    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    const LayerIntClass& editLayer(int layer) const {
        return *Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[size_t(layer)];
    }
    // What the instrument holds in a layer of the channel's edit buffer.
    std::optional<QByteArray> instrumentLayer(int layer) const {
        return synth.part(DumpInstrument::Key(0, 2, kChannel, 1, layer));
    }
    // Layer dumps sent to the channel's edit buffer (requests: asked for) that reached the instrument.
    int layerMessages(bool requests) const {
        QApplication::processEvents();
        int n = 0;
        for (const QByteArray& m : synth.received())
            n += (m.size() == 13) == requests && m.startsWith(QByteArray::fromHex("f007460300")) &&
                 m[5] == 2 && m[8] == kChannel && m[9] == 1;
        return n;
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    RecordingPrompt user;
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<QByteArray> buffer{Copy_Module::Copy_Layer, QByteArray()};
    TestSupport::TestClock clock;
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<int> layer{D::CUR_LAYER};
    Platform::ScopedFileChooser chooser{this};
    QString openPath;
    int dialogs = 0;
    std::function<void()> whileChoosing; // what happens while the dialog is up
};

} // namespace

// A layer changed on the instrument's own panel is copied as the instrument
// holds it, and Edit > Paste in the layer window writes it into another layer
// of the program and onto the instrument.
TEST_F(LayerCopyAndLoad, CopyTakesTheInstrumentsLayerAndEditPastePutsItBack) {
    start();
    LAYR& w = openLayerWindow(1);
    const MemoryBlock seen = editLayer(1).MLbL;
    MemoryBlock onPanel = ProgramFixtures::LayerBlock(40);
    // An ordinary layer: the copy of an FM layer adds a note that its FM settings stay behind.
    onPanel.setByte(17, onPanel.byteAt(17) & ~32);
    synth.setPart(DumpInstrument::Key(0, 2, kChannel, 1, 1), packed(onPanel));

    EXPECT_FALSE(App::MenuBar()->Item("EditPaste").Enabled()) << "nothing copied yet";
    ASSERT_TRUE(App::EditCopy());
    EXPECT_EQ(Copy_Module::CopiedLayerBlock(), onPanel.toByteArray());
    EXPECT_NE(Copy_Module::CopiedLayerBlock(), seen.toByteArray());
    EXPECT_EQ(Copy_Module::CopiedLayerName(), QByteArray("Layer 41") + QByteArray(12, '\0'));
    EXPECT_EQ(editLayer(1).MLbL.toByteArray(), onPanel.toByteArray()) << "the editor now shows it too";
    EXPECT_EQ(App::CopyBuffer('L'), Copy_Module::Copy_Layer);

    // The user goes to layer 3 and pastes from the Edit menu.
    activate(w); // as the window system does once the wait window has gone
    D::CUR_LAYER = 2;
    ASSERT_TRUE(App::MenuBar()->Item("EditPaste").Enabled()) << "the copy is offered at once";
    EXPECT_EQ(Win_Manage_Module::FRM_Paste, "Paste Layer Layer 41") << "the name's NUL padding is no part of the label";
    ASSERT_TRUE(App::EditPaste());
    EXPECT_EQ(editLayer(2).MLbL.toByteArray(), onPanel.toByteArray());
    ASSERT_TRUE(MidiRig::waitFor([&] { return instrumentLayer(2) == packed(onPanel); }));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();

    // The layer mixer's layer edit menu reaches the same copy and paste.
    ASSERT_TRUE(GEN_StrLayer_Module::HandlerPopUpLayerEdit && GEN_StrLayer_Module::InitializeLayer);
    GEN_StrLayer_Module::InitializeLayer(kChannel, 2);
    EXPECT_NE(editLayer(2).MLbL.toByteArray(), onPanel.toByteArray()) << "layer 3 is a new layer again";
    GEN_StrLayer_Module::HandlerPopUpLayerEdit(kChannel, 2, 2);
    EXPECT_EQ(editLayer(2).MLbL.toByteArray(), onPanel.toByteArray());
}

// The Edit keys reach the layer window although the menu bar sits in the
// main window: Ctrl+C copies the layer on display, Ctrl+V pastes it.
TEST_F(LayerCopyAndLoad, EditKeysWorkInTheLayerWindow) {
    start();
    LAYR& w = openLayerWindow(0);
    const auto inFront = [&w] {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    };
    ASSERT_TRUE(inFront());
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(Copy_Module::CopiedLayerBlock(), parts.layers[0].toByteArray());
    D::CUR_LAYER = 2;
    ASSERT_TRUE(inFront()); // the wait window of the copy has had the focus
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editLayer(2).MLbL.toByteArray(), parts.layers[0].toByteArray());
}

// No answer in time: the user hears which layer did not come and is offered
// to ask again; declined, the buffer keeps the copy it held.
TEST_F(LayerCopyAndLoad, LayerNotArrivingInTimeLeavesTheBufferAsItWas) {
    start();
    openLayerWindow(1);
    Copy_Module::Copy_Layer_Fun("Kept", ProgramFixtures::LayerBlock(7).toByteArray());
    const QByteArray before = Copy_Module::Copy_Layer;
    synth.loses = [](const QByteArray& m) { return m.size() > 13 && m[5] == 2 && m[9] == 1; };
    user.messages.clear();
    user.questions.clear();

    clock.PassSilenceWhen([] { return OperationWindow::Current() != nullptr; });
    ASSERT_TRUE(App::EditCopy());
    EXPECT_EQ(Copy_Module::Copy_Layer, before);
    EXPECT_TRUE(user.messages.isEmpty());
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_EQ(user.questions[0], "Layer 2 of channel 3 did not arrive from the instrument. Nothing was done yet. "
                                 "Ask the instrument again?");
}

// The copy is always read from the instrument, also while no identity answer
// is on record: the editor's own layer is never taken in its place. The Edit
// menu then offers it.
TEST_F(LayerCopyAndLoad, CopyAsksTheInstrumentAlsoBeforeItAnsweredWhoItIs) {
    start();
    LAYR& w = openLayerWindow(0);
    MemoryBlock onPanel = ProgramFixtures::LayerBlock(40);
    onPanel.setByte(17, onPanel.byteAt(17) & ~32); // an ordinary layer
    synth.setPart(DumpInstrument::Key(0, 2, kChannel, 1, 0), packed(onPanel));
    MIDI_Module::Set_OnOffLine(false); // as while an identity request waits for its answer
    const int asked = layerMessages(true);
    ASSERT_TRUE(App::EditCopy());
    EXPECT_EQ(layerMessages(true), asked + 1) << "the layer is asked for";
    EXPECT_EQ(Copy_Module::CopiedLayerBlock(), onPanel.toByteArray());
    EXPECT_NE(Copy_Module::CopiedLayerBlock(), parts.layers[0].toByteArray());
    activate(w); // as the window system does once the wait window has gone
    EXPECT_TRUE(App::MenuBar()->Item("EditPaste").Enabled());
    EXPECT_FALSE(Copy_Module::CALL_Layer_Copy(1, kChannel, 1)) << "a skip does nothing";
    EXPECT_EQ(Copy_Module::CopiedLayerBlock(), onPanel.toByteArray());
}

// "Load Layer from file" of the layer window's File menu: the file's layer
// replaces the layer on display and goes to the instrument; the number written
// in the file does not matter.
TEST_F(LayerCopyAndLoad, LayerFileReplacesTheLayerAndIsSent) {
    start();
    LAYR& w = openLayerWindow(0);
    QTemporaryDir dir;
    openPath = dir.filePath("Bass.nq2se_lr");
    const MemoryBlock fromFile = ProgramFixtures::LayerBlock(77);
    QFile file(openPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(layerFile("003", packed(fromFile)));
    file.close();

    ScopedValue runner{MenuTree::Runner, [](const MenuTree& t, QPoint) -> std::optional<int> {
                           EXPECT_EQ(t.entries.at(1).caption, "Load Layer from file");
                           return 2;
                       }};
    // The window's activations while the dialog is up and the one that gives
    // it back the focus when the dialog closes ask for no layer: the file's
    // layer is the one sent. A later activation asks again.
    qint64 now = EditorWindowBase::Clock() + 1000;
    ScopedValue<std::function<qint64()>> time{EditorWindowBase::Clock, [&] { return now; }};
    const int asked = layerMessages(true);
    whileChoosing = [&] {
        EXPECT_TRUE(w.NoDump);
        now += 1000;
        activate(w);
    };
    emit w.ButL[0]->Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(w.NoDump);
    activate(w);
    EXPECT_EQ(layerMessages(true), asked) << "no layer request around the load";
    EXPECT_EQ(editLayer(0).MLbL.toByteArray(), fromFile.toByteArray());
    EXPECT_EQ(editLayer(1).MLbL.toByteArray(), parts.layers[1].toByteArray());
    ASSERT_TRUE(MidiRig::waitFor([&] { return instrumentLayer(0) == packed(fromFile); }));
    EXPECT_EQ(synth.flagOf(DumpInstrument::Key(0, 2, kChannel, 1, 0)), 1);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
    now += 1000;
    activate(w);
    EXPECT_EQ(layerMessages(true), asked + 1);
}

// Saving an FM layer tells what the file leaves out; the edit program is
// replaced while that note is up: the save reads the new one, never the old.
TEST_F(LayerCopyAndLoad, ALayerSavedAfterTheProgramWasReplacedUnderItsNoteReadsTheNewOne) {
    const auto fmProgram = [this] {
        ProgramFixtures::ProgramParts fm = parts;
        fm.layers[1].setByte(17, fm.layers[1].byteAt(17) | 32);
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::Receive(*p, fm);
        return p;
    };
    Program_Banks_Module::NQ1EDIT[kChannel] = fmProgram();
    struct ReplacingPrompt : Platform::UserPrompt {
        std::function<void()> replace;
        int told = 0;
        void message(QObject*, const QString&) override {
            ++told;
            replace();
        }
        bool askYesNo(QObject*, const QString&) override { return false; }
        void refuseAndQuit(QObject*, const QString&) override {}
        Platform::ScopedUserPrompt binding{this};
    } prompt;
    prompt.replace = [&] { Program_Banks_Module::NQ1EDIT[kChannel] = fmProgram(); };
    openPath.clear(); // the save dialog is cancelled
    Layer_Menu_Module::HandlerPopUpFile(kChannel, 1, 1);
    EXPECT_EQ(prompt.told, 1);
    EXPECT_EQ(dialogs, 1);
}

// A damaged or short layer record is refused with a message; the layer and
// the instrument stay as they were. A cancelled dialog says nothing.
TEST_F(LayerCopyAndLoad, DamagedOrShortLayerFilesAreRefused) {
    start();
    QTemporaryDir dir;
    const QByteArray good = packed(ProgramFixtures::LayerBlock(77));
    QByteArray highByte = good;
    highByte[120] = char(0x85);
    const struct {
        const char* what;
        QByteArray text;
        bool told;
    } cases[] = {
        {"an empty file", "", true},
        {"no layer section", "Prog*Dat*>0000" + good + "<Prog*Dat*0000", true},
        {"a short record", layerFile("000", good.left(99)), true},
        {"a record cut short", layerFile("000", good.left(good.size() - 6) + '\xF7'), true},
        {"one byte too many", layerFile("000", good.left(good.size() - 1) + "\x01\x02\xF7"), true},
        {"a byte that is not 7-bit data", layerFile("000", highByte), true},
        {"no closing tag", "Layer*Dat>000" + good, true},
        {"the dialog cancelled", {}, false},
    };
    const QByteArray before = editLayer(1).MLbL.toByteArray();
    const int sends = layerMessages(false);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.messages.clear();
        openPath.clear();
        if (c.told) {
            openPath = dir.filePath(QStringLiteral("case%1.nq2se_lr").arg(++n));
            QFile file(openPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        Layer_Menu_Module::HandlerPopUpFile(kChannel, 1, 2);
        EXPECT_EQ(editLayer(1).MLbL.toByteArray(), before);
        ASSERT_EQ(user.messages.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(user.messages[0].endsWith("Layer 2 was not changed."))
                << user.messages[0].toStdString();
        }
    }
    // Replies to the refused loads would have arrived by now, as the good one's do.
    Layer_Menu_Module::HandlerPopUpFile(kChannel, 1, 2); // cancelled again
    openPath = dir.filePath("good.nq2se_lr");
    QFile file(openPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(layerFile("001", good));
    file.close();
    Layer_Menu_Module::HandlerPopUpFile(kChannel, 1, 2);
    ASSERT_TRUE(MidiRig::waitFor([&] { return instrumentLayer(1) == good; }));
    EXPECT_EQ(layerMessages(false), sends + 1) << "only the good file reached the instrument";
}
