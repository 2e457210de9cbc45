#include "editors/layer/Copy_Module.h"
#include "windows/frame/OperationWindow.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/layer/Paste_Module_Layer.h"
#include "editors/layer/WinCopyLayer.h"

#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/SentMidi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using Controller = NRPN_Module::Controller;

namespace {

constexpr int kChannel = 2;

class LayerCommands : public ::testing::Test {
protected:
    void Bring(int layers) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(layers));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
    }
    // The instrument's answer to the request that follows the command.
    static void AnswerSoon(int channel) {
        QTimer::singleShot(0, &ModelNotifications::instance(), [channel] {
            emit ModelNotifications::instance().programPartChanged(channel,
                                                                   ModelNotifications::ProgramPart::Common);
        });
    }
    std::vector<Controller> Command(int b, int cHigh, int cLow, int dHigh, int dLow) const {
        const int s = 0xB0 + kChannel;
        return {{s, 115, 1},     {s, 111, 0},    {s, 112, b},  {s, 113, cHigh}, {s, 114, cLow},
                {s, 116, dHigh}, {s, 117, dLow}, {s, 118, 64}, {s, 119, 0}};
    }
    bool AskedForTheProgramAgain() const {
        return !out.asked.empty() && out.asked.back().part == ModelOutbound::Part::ProgramCommon &&
               out.asked.back().channel == kChannel;
    }

    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    TestSupport::TestClock clock;
    TestSupport::SentMidi sent;
    TestSupport::OutboundRecorder out{&MidiOutbound::instance()};
    RecordingPrompt prompt;
    // An append opens the paste-layer window; it goes with the test.
    struct PasteWindowGuard {
        ~PasteWindowGuard() {
            if (WinCopyLayer* w = WinCopyLayer::ifOpen())
                delete w;
        }
    } pasteWindow;
};

} // namespace

// Each command goes out as the instrument reads it, then the program is asked
// for again and the command ends when it has arrived.
TEST_F(LayerCommands, CommandsSendTheirControllersAndBringTheProgramBack) {
    struct Case {
        const char* what;
        std::function<bool()> run;
        std::vector<Controller> expected;
    };
    const Case cases[] = {
        {"duplicate layer 1", [] { return Copy_Module::Fun_Duplicate_Layer(kChannel, 0); },
         Command(3, 64, 0, 64, 0)},
        {"delete layer 32", [] { return Copy_Module::Fun_Delete_Layer(kChannel, 31); },
         Command(4, 64, 31, 64, 0)},
        {"add an FM layer", [] { return Copy_Module::Fun_Add_Layer(kChannel, 2043, 0); },
         Command(2, 79, 123, 64, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.asked.clear();
        sent.clear();
        AnswerSoon(kChannel);
        EXPECT_TRUE(c.run());
        EXPECT_EQ(sent.take(), c.expected);
        EXPECT_TRUE(AskedForTheProgramAgain());
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(LayerCommands, ProgramNotComingBackEndsTheWaitAndSaysWhat) {
    AnswerSoon(kChannel + 1); // another channel's program does not end this wait
    clock.PassSilenceWhen([] { return OperationWindow::Current() != nullptr; });
    EXPECT_FALSE(Copy_Module::Fun_Delete_Layer(kChannel, 4));
    EXPECT_TRUE(AskedForTheProgramAgain());
    EXPECT_TRUE(prompt.messages.isEmpty());
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_EQ(prompt.questions[0], "The program of channel 3 did not arrive from the instrument. Done: deleting "
                                   "layer 5 went to the instrument. Ask the instrument again?");

    // Asked again, only the program is asked for: the command goes out once.
    prompt.answer = true;
    out.asked.clear();
    sent.clear();
    clock.PassSilenceWhen([] { return OperationWindow::Current() != nullptr; });
    clock.When([this] { return prompt.questions.size() == 2 && OperationWindow::Current(); },
               [] { AnswerSoon(kChannel); });
    EXPECT_TRUE(Copy_Module::Fun_Delete_Layer(kChannel, 4));
    EXPECT_EQ(prompt.questions.size(), 2);
    EXPECT_EQ(sent.take(), Command(4, 64, 4, 64, 0));
    int asks = 0;
    for (const auto& a : out.asked)
        asks += a.part == ModelOutbound::Part::ProgramCommon && a.channel == kChannel;
    EXPECT_EQ(asks, 2);
}

// While the program is awaited a window says what the instrument is doing;
// its Cancel ends the wait at once, without a time-out message.
TEST_F(LayerCommands, WaitWindowSaysWhatRunsAndCancelEndsTheWait) {
    QString shown;
    bool visible = false;
    clock.When([] { return OperationWindow::Current() != nullptr; }, [&] {
        OperationWindow* wait = OperationWindow::Current();
        visible = wait->isVisible();
        shown = wait->Stat()->text();
        QTest::mouseClick(wait->CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(Copy_Module::Fun_Duplicate_Layer(kChannel, 1));
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown, "Duplicating Layer 2 ...");
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.questions.isEmpty());
    EXPECT_FALSE(OperationWindow::Current());
    EXPECT_FALSE(clock.Armed());
}

TEST_F(LayerCommands, RemovalKeepsTheOnlyLayer) {
    struct Case {
        int layers;
        int64_t layer;
        bool sends;
    };
    for (const Case& c : {Case{1, 0, false}, Case{31, 30, true}, Case{32, 31, true}, Case{32, 32, false}}) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, layer " << c.layer);
        Bring(c.layers);
        sent.clear();
        prompt.messages.clear();
        if (c.sends)
            AnswerSoon(kChannel);
        EXPECT_EQ(Paste_Module_Layer::Remove_Layer(kChannel, c.layer), c.sends);
        EXPECT_EQ(sent.take().empty(), !c.sends);
        EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->ProgramLayerNo, c.layers);
        if (c.layers == 1) {
            EXPECT_EQ(prompt.messages, QStringList{"Layer 1 cannot be removed!"});
        }
    }
}

namespace {

// The address bytes of an edit-buffer dump of the channel: part 0 the common part, 1 a layer.
QByteArray DumpHead(int part, int index) {
    return QByteArray("F0 07 46 03 00 02 00 00 ") + QByteArray::number(kChannel).rightJustified(2, '0') +
           " " + QByteArray::number(part).rightJustified(2, '0') + " " +
           QByteArray::number(index, 16).toUpper().rightJustified(2, '0') + " 01 ";
}

QByteArray Block(int fill) {
    QByteArray b = Paste_Module_Layer::Initial_Layer();
    b[100] = char(fill);
    return b;
}

} // namespace

TEST_F(LayerCommands, AppendingGoesCommonLayerCommonUpToThirtyTwoLayers) {
    ASSERT_EQ(Paste_Module_Layer::Initial_Layer().size(), LayerIntClass::kBlockSize);
    for (int layers : {1, 31}) {
        SCOPED_TRACE(layers);
        Bring(layers);
        sent.clear();
        const QByteArray block = Block(layers);
        ASSERT_TRUE(Paste_Module_Layer::Insert_Layer(kChannel, block));
        NQ1ProgClass& p = *Program_Banks_Module::NQ1EDIT[kChannel];
        EXPECT_EQ(p.ProgramLayerNo, layers + 1);
        EXPECT_EQ(p.LAY_X[size_t(layers)]->MLbL.toByteArray(), block);
        const auto out = sent.sysex();
        ASSERT_EQ(out.size(), 3u);
        EXPECT_TRUE(out[0].startsWith(DumpHead(0, 0))) << out[0].left(40).constData();
        EXPECT_TRUE(out[1].startsWith(DumpHead(1, layers))) << out[1].left(40).constData();
        EXPECT_TRUE(out[2].startsWith(DumpHead(0, 0)));
    }
    // Full now: refused, nothing sent.
    prompt.messages.clear();
    EXPECT_FALSE(Paste_Module_Layer::Insert_Layer(kChannel, Block(1)));
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->ProgramLayerNo, 32);
    EXPECT_TRUE(sent.sysex().empty());
    EXPECT_EQ(prompt.messages, QStringList{"Cannot insert more layers!"});
}

// Without its common part a program cannot take a layer: the user is told,
// and nothing changes or goes out.
TEST_F(LayerCommands, AddingALayerWithoutTheCommonPartIsRefused) {
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    program->ProgramLayerNo = 1;
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    sent.clear();
    Layer_Menu_Module::HandlerPopUpOne(kChannel, 0, 4); // "Add New Layer"
    EXPECT_FALSE(Paste_Module_Layer::Insert_Layer(kChannel, Block(1)));
    EXPECT_EQ(program->ProgramLayerNo, 1);
    EXPECT_TRUE(program->DAT_C.isEmpty());
    EXPECT_TRUE(sent.sysex().empty());
    EXPECT_FALSE(WinCopyLayer::ifOpen());
    EXPECT_EQ(
        prompt.messages,
        QStringList(2, "The program's common part has not arrived from the instrument; no layer was added."));
}

// A block that is not a whole layer writes nothing and adds no layer.
TEST_F(LayerCommands, PartialLayersAreRefusedWhole) {
    Bring(3);
    NQ1ProgClass& p = *Program_Banks_Module::NQ1EDIT[kChannel];
    const QByteArray before = p.LAY_X[1]->MLbL.toByteArray();
    sent.clear();
    for (int size : {0, 49, 50, 317, 319}) {
        SCOPED_TRACE(size);
        const QByteArray record(size, '\x11');
        EXPECT_FALSE(Paste_Module_Layer::Paste_Layer_Fun_One(kChannel, 1, 1, record));
        EXPECT_FALSE(Paste_Module_Layer::Insert_Layer(kChannel, record));
    }
    EXPECT_EQ(p.ProgramLayerNo, 3);
    EXPECT_EQ(p.LAY_X[1]->MLbL.toByteArray(), before);
    EXPECT_TRUE(sent.sysex().empty());
    EXPECT_EQ(prompt.messages.size(), 8); // the empty block says nothing
}

// Copy a layer of one program and paste it into the first and the last layer
// of another, through the copy buffer.
TEST_F(LayerCommands, CopiedLayerPastesIntoAnotherProgram) {
    ScopedValue buffer{Copy_Module::Copy_Layer};
    auto source = std::make_shared<NQ1ProgClass>();
    ProgramFixtures::Receive(*source, ProgramFixtures::LayerProgram(3));
    const QByteArray block = source->LAY_X[2]->MLbL.toByteArray();
    Copy_Module::Copy_Layer_Fun("Bass", block);
    EXPECT_EQ(Copy_Module::CopiedLayerName(), QByteArray("Bass", 4) + QByteArray(16, '\0'));
    ASSERT_EQ(Copy_Module::CopiedLayerBlock(), block);

    Bring(32);
    for (int64_t l : {0, 30, 31}) {
        SCOPED_TRACE(l);
        sent.clear();
        ASSERT_TRUE(Paste_Module_Layer::Paste_Layer_Fun_One(kChannel, l, 1, Copy_Module::CopiedLayerBlock()));
        EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[size_t(l)]->MLbL.toByteArray(), block);
        const auto out = sent.sysex();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].startsWith(DumpHead(1, int(l))));
    }
    // A layer beyond the program is no target.
    EXPECT_FALSE(Paste_Module_Layer::Paste_Layer_Fun_One(kChannel, 32, 1, block));

    // A name-only record (block of 20 bytes or less) holds no block.
    Copy_Module::Copy_Layer_Fun("A twenty-four byte name!", QByteArray(20, '\1'));
    EXPECT_EQ(Copy_Module::Copy_Layer, QByteArray("A twenty-four byte n"));
    EXPECT_TRUE(Copy_Module::CopiedLayerBlock().isEmpty());
}

namespace {

QStringList Captions(const MenuTree& t) {
    QStringList out;
    for (const MenuEntry& e : t.entries)
        out << (e.separator ? QStringLiteral("-")
                            : e.caption + QLatin1Char('=') + QString::number(e.tag.value_or(-1)));
    return out;
}

} // namespace

TEST_F(LayerCommands, MenusNameTheLayerAndTheCopy) {
    ScopedValue buffer{Copy_Module::Copy_Layer, QByteArray()};
    using namespace Layer_Menu_Module;
    // An empty buffer: a disabled "Paste" in the Edit menu, a blank entry in
    // the one-layer menu; both choose nothing.
    EXPECT_EQ(Captions(EditMenu(kChannel, 0)),
              (QStringList{"Copy Layer 1=1", "Paste=0", "Paste Layer From...=4"}));
    EXPECT_FALSE(EditMenu(kChannel, 0).entries[1].enabled);
    EXPECT_EQ(Captions(OneLayerMenu(kChannel, 31)),
              (QStringList{"Copy Layer 32=1", "=0", "-", "Paste Layer From...=3", "Import Layer=8",
                           "Add New Layer=4", "Duplicate Layer 32=9", "-", "Remove Layer 32=5", "-",
                           "Initialize Layer 32=6"}));
    EXPECT_EQ(Captions(MIDIMenu(kChannel, 0)), (QStringList{"Receive Layer 1=1", "Send Layer 1=2"}));
    // As the user sees them: the blank entry is an enabled row of its own.
    for (const auto& [menu, row, caption, enabled] : {std::tuple{EditMenu(kChannel, 0), 1, "Paste", false},
                                                      std::tuple{OneLayerMenu(kChannel, 0), 1, "", true}}) {
        QMenu shown;
        menu.fill(shown);
        ASSERT_GT(shown.actions().size(), row);
        const QAction* a = shown.actions()[row];
        EXPECT_FALSE(a->isSeparator());
        EXPECT_EQ(a->text(), caption);
        EXPECT_EQ(a->isEnabled(), enabled);
        EXPECT_EQ(a->data().toInt(), 0);
    }

    // A copied name is shown without the buffer's zero-byte padding.
    Copy_Module::Copy_Layer_Fun("Bass", Paste_Module_Layer::Initial_Layer());
    ASSERT_EQ(Copy_Module::CopiedLayerName(), QByteArray("Bass", 4) + QByteArray(16, '\0'));
    EXPECT_EQ(Captions(EditMenu(kChannel, 0)),
              (QStringList{"Copy Layer 1=1", "Paste Layer Bass=2", "Paste Layer From...=4"}));
    const QStringList one = Captions(OneLayerMenu(kChannel, 0));
    EXPECT_EQ(one.mid(0, 4),
              (QStringList{"Copy Layer 1=1", "Paste Layer Bass=2", "Paste-add Layer Bass=7", "-"}));
    // A name of the full 20 bytes is kept whole.
    Copy_Module::Copy_Layer_Fun("Twenty byte name ok!", Paste_Module_Layer::Initial_Layer());
    EXPECT_TRUE(Captions(OneLayerMenu(kChannel, 0)).contains("Paste-add Layer Twenty byte name ok!=7"));
}

// Copy a layer of the program on one channel and paste it into, and add it
// to, the program on another, through the menus' handlers.
TEST_F(LayerCommands, MenuCopyPasteAcrossPrograms) {
    ScopedValue buffer{Copy_Module::Copy_Layer, QByteArray()};
    auto other = std::make_shared<NQ1ProgClass>();
    other->SetChannel(kChannel + 1);
    ProgramFixtures::Receive(*other, ProgramFixtures::LayerProgram(3));
    Program_Banks_Module::NQ1EDIT[kChannel + 1] = other;
    // The copy reads the layer from the instrument: its reply leaves the layer as it is.
    QTimer::singleShot(0, &ModelNotifications::instance(),
                       [] { emit ModelNotifications::instance().layerChanged(kChannel + 1, 2); });
    Layer_Menu_Module::HandlerPopUpOne(kChannel + 1, 2, 1);
    const QByteArray copied = other->LAY_X[2]->MLbL.toByteArray();
    ASSERT_EQ(Copy_Module::CopiedLayerBlock(), copied);

    Bring(31);
    NQ1ProgClass& p = *Program_Banks_Module::NQ1EDIT[kChannel];
    sent.clear();
    Layer_Menu_Module::HandlerPopUpLayerEdit(kChannel, 0, 2); // paste into layer 1
    Layer_Menu_Module::HandlerPopUpOne(kChannel, 0, 7);       // paste-add: layer 32
    EXPECT_EQ(p.LAY_X[0]->MLbL.toByteArray(), copied);
    EXPECT_EQ(p.ProgramLayerNo, 32);
    EXPECT_EQ(p.LAY_X[31]->MLbL.toByteArray(), copied);
    EXPECT_EQ(sent.sysex().size(), 4u);                 // layer; common, layer, common
    Layer_Menu_Module::HandlerPopUpOne(kChannel, 0, 7); // full: refused
    EXPECT_EQ(p.ProgramLayerNo, 32);
    EXPECT_TRUE(sent.sysex().empty());
    Layer_Menu_Module::HandlerPopUpLayerEdit(kChannel, 0, 3); // no such choice in this menu
    EXPECT_TRUE(sent.sysex().empty());
}
