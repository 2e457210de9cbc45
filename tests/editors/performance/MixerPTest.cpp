// The channel mixer after the real start-up, against the fake instrument.
#include "editors/performance/MixerP.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/ChanButClass.h"
#include "editors/performance/MixCatClass.h"
#include "editors/performance/MixComp.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/VPiano.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "ui/widgets/values/Button_Class.h"
#include "editors/algorithm/AlgBank.h"
#include "editors/algorithm/AlgWin.h"
#include "editors/layer/LAYR.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/ccsWin.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/VinfoP.h"
#include "editors/program/ProgSelect.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "midi/NRPN_Module.h"
#include "model/EditPath.h"
#include "platform/Bytes.h"
#include "model/ModelOutbound.h"
#include "model/EditObjects.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/PowerCycle.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "ui/widgets/Global_Module.h"
#include "support/SettledLog.h"
#include "support/WaitFor.h"
#include "ui/widgets/values/VtxBut.h"
#include "support/ConnectionWords.h"
#include "support/StartedProgramFixture.h"
#include "windows/frame/EditorWindow.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

namespace D = Declaration_Module;

// A program per channel whose mixer values tell the channel apart.
ProgramFixtures::ProgramParts channelProgram(int c) {
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(1);
    parts.name = QByteArray("Layer ") + QByteArray::number(c + 1) + " Keys";
    NQ1ProgClass p;
    ProgramFixtures::Receive(p, parts);
    p.CMN_E[55] = -2 * c;     // "Out Gain"
    p.CMN_E[58] = 4 * c - 30; // "Out Pan"
    p.CMN_E[86] = 5 * c;      // aux 1 send
    p.CMN_E[87] = 100 - c;    // aux 2 send
    p.CMN_E[176] = 1;
    p.CMN_E[177] = 1;
    p.CMN_E[186] = c % 2;
    p.CMN_E[100] = c % 3 == 0 ? 1 : 0;
    p.CollectCommon();
    parts.common = p.DAT_C.mid(0, NQ1ProgClass::kCommonSize);
    return parts;
}

// The mixer-volume dump: channel c plays program 4096 + c.
MemoryBlock mixerVolumes() {
    MemoryBlock b(128);
    for (int c = 0; c < 16; ++c) {
        b.setByte(8 * c + 2, (4096 + c) / 256);
        b.setByte(8 * c + 3, (4096 + c) % 256);
        b.setByte(8 * c + 6, 100);
    }
    return b;
}

class FileAnswer : public Platform::FileChooser {
public:
    QString path;
    std::function<void()> shown; // while the dialog is up
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString&) override {
        if (shown)
            shown();
        return path;
    }
};

class ChannelMixer : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        for (int c = 0; c < 16; ++c)
            ProgramFixtures::Hold(*synth, 0, c, channelProgram(c));
        MultiMasterParts::PutMaster(*synth, 3, mixerVolumes());
    }
    void TearDown() override {
        WithInstrument::TearDown();
        Mix_Module::Reset();
    }
    std::vector<QWidget*> WindowsToClose() override {
        return {MixerP::ifOpen(), PrgCOMM::ifOpen(), LAYR::ifOpen(), VinfoP::ifOpen(), ArpEdit::ifOpen(),
                ccsWin::ifOpen(), AlgWin::ifOpen(), AlgBank::ifOpen(), MasterNQX::ifOpen(), Master_AFX::ifOpen()};
    }
    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }
    // The requests for the common part of a channel the instrument took, in order.
    std::vector<int> commonRequests() const {
        std::vector<int> channels;
        for (const QByteArray& m : synth->received())
            if (m.size() == 13 &&
                m.startsWith(MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00})) &&
                m.mid(9, 4) == MidiRig::bytes({0x00, 0x00, 0x00, 0xF7}))
                channels.push_back(uint8_t(m[8]));
        return channels;
    }
    MixerP& openFilled() {
        EXPECT_TRUE(Commands::Call(Commands::Names::SETUPEDITMixer).value_or(false));
        MixerP* w = MixerP::ifOpen();
        EXPECT_NE(w, nullptr);
        activate(*w);
        EXPECT_TRUE(TestSupport::WaitFor([&] { return !Mix_Module::Mix_Rec_ON; }, 5000));
        return *w;
    }
    int commonEdit(int channel, int parameter) const {
        const auto a = NRPN_Module::Get_Prog_NRPN(parameter);
        return synth->editValue({channel, 1, 0, a[0], a[1], a[2]}).value_or(-9999);
    }
    // Chooses the menu entry with this caption when the next menu pops up.
    void choose(const QString& caption) {
        MenuTree::Runner = [caption](const MenuTree& tree, QPoint) -> std::optional<int> {
            for (const MenuEntry& e : tree.entries)
                if (e.caption == caption)
                    return e.tag;
            ADD_FAILURE() << "no entry " << caption.toStdString();
            return std::nullopt;
        };
    }

    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
    ScopedValue<std::array<int, 17>> programs{D::CUR_Prg};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    // The instrument on the port counts as connected: the mixer reads it. A
    // test that starts the handshake waits for it as before.
    ScopedValue<bool> connected{Global_Module::offline, true};
};

} // namespace

TEST_F(ChannelMixer, OpensFromItsCommandsAndFillsItsStripsChannelByChannel) {
    const size_t before = synth->received().size();
    MixerP& w = openFilled();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Channel Mixer"));
    EXPECT_EQ(w.size(), QSize(984, 740));
    EXPECT_EQ(D::MixerP_Win, 1);
    // The master volumes first, then each channel after the reply of the one before.
    std::vector<QByteArray> sent(synth->received().begin() + long(before), synth->received().end());
    const QByteArray volumes =
        MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7});
    const auto firstVolumes = std::find(sent.begin(), sent.end(), volumes);
    const QByteArray channel0 =
        MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7});
    ASSERT_NE(firstVolumes, sent.end());
    EXPECT_LT(firstVolumes - sent.begin(), std::find(sent.begin(), sent.end(), channel0) - sent.begin());
    std::vector<int> expected(16);
    std::iota(expected.begin(), expected.end(), 0);
    const std::vector<int> asked = commonRequests();
    ASSERT_GE(asked.size(), 16u);
    EXPECT_EQ(std::vector<int>(asked.end() - 16, asked.end()), expected);
    EXPECT_TRUE(w.Mix()->Status()->text().isEmpty());

    MixerNQ1Class& mix = *w.Mix();
    for (int c : {0, 4, 15}) {
        SCOPED_TRACE(c);
        const MixComp& strip = *mix.ChnV(c);
        EXPECT_EQ(strip.Par_Value[12], -2 * c);
        EXPECT_EQ(strip.Par_Value[11], 4 * c - 30);
        EXPECT_EQ(strip.Par_Value[4], 5 * c);
        EXPECT_EQ(strip.Par_Value[8], 100 - c);
        EXPECT_EQ(strip.Par_Value[6], c % 2);
        EXPECT_EQ(strip.Par_Value[0], c % 3 == 0 ? 1 : 0);
        EXPECT_EQ(strip.dbt[4], 1);
        EXPECT_EQ(mix.ChanBut(c)->xNum, QString::number(4096 + c));
        EXPECT_EQ(mix.ChanBut(c)->nCaption, QStringLiteral("Layer %1 Keys").arg(c + 1));
    }
    // The mixer block arriving again names the same programs, and the strips
    // keep the names the instrument gave them (the working copies hold none).
    ModelOutbound::current().askPart(ModelOutbound::Part::MasterVolp, 0, 0);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    for (int c : {0, 4, 15}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(mix.ChanBut(c)->xNum, QString::number(4096 + c));
        EXPECT_EQ(mix.ChanBut(c)->nCaption, QStringLiteral("Layer %1 Keys").arg(c + 1));
    }
    // The main window's MIXER opens the same window, which asks nothing more while in front.
    TestSupport::SettleLog([&] { return synth->received().size(); }); // the info parts the replies asked for come in
    const size_t now = synth->received().size();
    Commands::Run(Commands::Names::MainMixer);
    EXPECT_EQ(MixerP::ifOpen(), &w);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(synth->received().size(), now);
}

TEST_F(ChannelMixer, StripEditsAreStoredSentAndShownThroughTheCommonPath) {
    MixerP& w = openFilled();
    MixComp& strip = *w.Mix()->ChnV(2);
    const NQ1ProgClass& program = *EditObjects::Read().program(2);
    // The fader dragged to its top: "Out Gain" 24 dB on channel 3.
    int applied = synth->editsApplied();
    CanvasEvents::press(strip, 25, 420);
    CanvasEvents::drag(strip, 25, 300);
    CanvasEvents::release(strip, 25, 300);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }));
    EXPECT_EQ(commonEdit(2, 55), 24);
    EXPECT_EQ(program.CMN_E[55], 24);
    EXPECT_EQ(strip.Par_Value[12], 24);
    // The aux 1 pre/post switch.
    applied = synth->editsApplied();
    CanvasEvents::click(strip, 20, 168);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }));
    EXPECT_EQ(program.CMN_E[186], 1);
    EXPECT_EQ(strip.Par_Value[6], 1);
    // "Initialize Channel 3": sends, gain and pan of channel 2 only, four edits.
    applied = synth->editsApplied();
    choose(QStringLiteral("Initialize Channel 3"));
    w.Mix()->ToolB_VtxButAct(85, 5, -3);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() >= applied + 4; }));
    // The sends carry their pre/post switch above 127.
    for (int p : {86, 87, 55, 58})
        EXPECT_EQ(commonEdit(2, p) & 0x7F, 0) << p;
    EXPECT_EQ(commonEdit(2, 55), 0);
    EXPECT_EQ(commonEdit(2, 58), 0);
    for (int e : {4, 8, 11, 12})
        EXPECT_EQ(strip.Par_Value[size_t(e)], 0) << e;
    EXPECT_EQ(w.Mix()->ChnV(3)->Par_Value[12], -6);
}

// The strip's knobs and fader step with the wheel as every other control
// does: one value a notch, up or down as the preference says, each notch one
// edit; its switches and name fields take no wheel.
TEST_F(ChannelMixer, TheWheelStepsItsKnobsAndFaderAsThePreferenceSays) {
    ScopedValue<int> step{Win_Manage_Module::Pref_Control[0]};
    MixerP& w = openFilled();
    MixComp& strip = *w.Mix()->ChnV(2);
    const NQ1ProgClass& program = *EditObjects::Read().program(2);
    const auto wheel = [&](int element, bool up) {
        const QPointF at(double(strip.Par_Left[element] + strip.Par_Width[element] / 2),
                         double(strip.Par_Top[element] + strip.Par_Height[element] / 2));
        QWheelEvent e(at, strip.mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&strip, &e);
    };
    const struct {
        const char* what;
        int element;
        int parameter;
    } controls[] = {
        {"aux 1 send", 4, 86},
        {"aux 2 send", 8, 87},
        {"pan", 11, 58},
        {"gain fader", 12, 55},
    };
    // Pref_Control[0]: 1 "Scroll Down to Increase values", -1 "Scroll Up to Increase values".
    for (const int preference : {1, -1}) {
        Win_Manage_Module::Pref_Control[0] = preference;
        for (const bool up : {true, false}) {
            for (const auto& c : controls) {
                SCOPED_TRACE(std::string(c.what) + (up ? ", up" : ", down") +
                             (preference < 0 ? ", up increases" : ", down increases"));
                const int64_t before = strip.Par_Value[size_t(c.element)];
                const int64_t after = before + ((up == (preference < 0)) ? 1 : -1);
                const int applied = synth->editsApplied();
                wheel(c.element, up);
                ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }))
                    << "no edit went out";
                EXPECT_EQ(synth->editsApplied(), applied + 1);
                EXPECT_EQ(commonEdit(2, c.parameter) & 0x7F, after & 0x7F);
                EXPECT_EQ(program.CMN_E[size_t(c.parameter)], after);
                EXPECT_EQ(strip.Par_Value[size_t(c.element)], after);
            }
        }
    }
    // A pre/post switch and an effect name field under the wheel: nothing goes out.
    const size_t received = synth->received().size();
    for (const int element : {6, 1})
        wheel(element, true);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(synth->received().size(), received);
    EXPECT_EQ(strip.Par_Value[6], 0);
}

TEST_F(ChannelMixer, CopyPasteAndSnapshotFiles) {
    MixerP& w = openFilled();
    MixerNQ1Class& mix = *w.Mix();
    choose(QStringLiteral("Copy Channel 2  Layer 2 Keys"));
    mix.ToolB_VtxButAct(82, 5, -3);
    ASSERT_EQ(Mix_Module::COPY_MIXER_CH.size(), 100);
    choose(QStringLiteral("Paste to Channel 9"));
    int applied = synth->editsApplied();
    mix.ToolB_VtxButAct(83, 5, -3);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }));
    EXPECT_EQ(mix.ChnV(8)->Par_Value[12], -2);
    EXPECT_EQ(D::CUR_Prg[8], 4097);
    EXPECT_EQ(mix.ChnV(7)->Par_Value[12], -14);

    QTemporaryDir dir;
    FileAnswer answer;
    Platform::ScopedFileChooser chooser(&answer);
    answer.path = dir.filePath(QStringLiteral("set"));
    mix.ToolB_VtxButAct(81, 5, -3);
    QFile file(answer.path + QStringLiteral(".nq2se_mix"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    ASSERT_EQ(saved.size(), 1630);
    EXPECT_EQ(saved, mix.PackMixer(0));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("set.nq2se_mix")});

    // A damaged copy, and one whose channel 4 names a program no program
    // change carries, are refused whole on the mixer: nothing is selected or sent.
    QByteArray damaged = saved;
    damaged[15 + 100 * 10 + 94] = '?';
    QByteArray beyond = saved;
    beyond[15 + 100 * 3 + 6] = char(20000 / 256);
    beyond[15 + 100 * 3 + 7] = char(20000 % 256);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* said;
    } refused[] = {
        {"damaged", damaged, "The mixer file was not loaded: The block of channel 11 is damaged. Nothing was changed "
                             "or sent."},
        {"beyond", beyond, "The mixer file was not loaded: Channel 4 holds program 20000, which no program change "
                           "carries (the highest is 16383). Nothing was changed or sent."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        const QString path = dir.filePath(QString::fromLatin1(r.what) + QStringLiteral(".nq2se_mix"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(r.bytes);
        out.close();
        answer.path = path;
        user.messages.clear();
        user.owners.clear();
        const std::array<int, 17> programsBefore = D::CUR_Prg;
        TestSupport::SettleLog([&] { return synth->received().size(); });
        const size_t before = synth->received().size();
        mix.ToolB_VtxButAct(80, 5, -3);
        TestSupport::SettleLog([&] { return synth->received().size(); });
        EXPECT_EQ(synth->received().size(), before);
        EXPECT_EQ(D::CUR_Prg, programsBefore);
        EXPECT_EQ(user.messages, QStringList{QString::fromLatin1(r.said)});
        ASSERT_EQ(user.owners.size(), 1);
        EXPECT_EQ(user.owners[0], &mix) << "said on the mixer";
    }

    // The saved file loads back: channel 9 returns to its own settings.
    mix.ChannelSet(8, Mix_Module::ChannelBlock(Mix_Module::ReadBlock(mix.ChannelGet(0))), true);
    answer.path = answer.path.isEmpty() ? QString() : dir.filePath(QStringLiteral("set.nq2se_mix"));
    applied = synth->editsApplied();
    mix.ToolB_VtxButAct(80, 5, -3);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied + 16; }));
    // Channel 9's levels reach the instrument once its program, selected again, has arrived.
    EXPECT_TRUE(TestSupport::WaitFor([&] { return commonEdit(8, 55) == -2; }));
    EXPECT_FALSE(w.LoadON);
}

// The window goes while a tool menu, the channel menu or the load's file
// dialog is up, and an entry is chosen: nothing reaches the mixer that went.
TEST_F(ChannelMixer, ToolMenusReachNothingOfTheWindowThatWentUnderThem) {
    QPointer<MixerP> w;
    const auto closeWindow = [&] {
        if (w)
            delete w.data();
    };
    MenuTree::Runner = [&](const MenuTree& tree, QPoint) -> std::optional<int> {
        closeWindow();
        return tree.entries.front().tag;
    };
    struct ClosingChooser : Platform::FileChooser {
        std::function<void()> close;
        QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                           const QString&) override {
            close();
            return QStringLiteral("/nonexistent/mix.nq2se_mix");
        }
    } files;
    files.close = closeWindow;
    Platform::ScopedFileChooser chooser(&files);
    // The first entries copy channel 1 and choose channel 1: neither happens.
    Mix_Module::COPY_MIXER_CH = QByteArray("kept");
    D::CUR_CHANNEL = 5;
    for (const int command : {80, 82, 83, 84, 85, -1}) {
        SCOPED_TRACE(command);
        w = &openFilled();
        QPointer<MixerNQ1Class> mix = w->Mix();
        if (command < 0)
            emit mix->ButCN()->Click();
        else
            mix->ToolB_VtxButAct(command, 5, -3);
        EXPECT_TRUE(mix.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Mix_Module::COPY_MIXER_CH, QByteArray("kept"));
    EXPECT_EQ(D::CUR_CHANNEL, 5);
}

TEST_F(ChannelMixer, ARunEndsWhenAChannelDoesNotAnswerAndOnlyItsOwnRepliesMoveIt) {
    TestSupport::TestClock clock;
    // The instrument's reply for channel 6 is lost on the way.
    synth->loses = [](const QByteArray& m) {
        return m.size() > 12 && uint8_t(m[5]) == 0x02 && uint8_t(m[8]) == 5 && uint8_t(m[9]) == 0;
    };
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITMixer).value_or(false));
    MixerP& w = *MixerP::ifOpen();
    activate(w);
    // The request for channel 6 reached the instrument, whose answer is lost.
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return Mix_Module::WaitingFor() == 5 && !commonRequests().empty() && commonRequests().back() == 5;
    }));
    ASSERT_TRUE(Mix_Module::Mix_Rec_ON) << "the run waits while the silence lasts";
    clock.PassSilence();
    EXPECT_FALSE(Mix_Module::Mix_Rec_ON);
    EXPECT_EQ(w.Mix()->Status()->text(),
              QStringLiteral("Channel 6 did not answer: the mixer shows what it held before."));
    const std::vector<int> asked = commonRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 5);

    // A new run; a reply that another window asked for (channel 10) does not move it on.
    synth->loses = [](const QByteArray& m) {
        return m.size() > 12 && uint8_t(m[5]) == 0x02 && uint8_t(m[8]) == 1 && uint8_t(m[9]) == 0;
    };
    Mix_Module::Start_Request_Mixer();
    ASSERT_TRUE(TestSupport::WaitFor([] { return Mix_Module::WaitingFor() == 1; }));
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, 9);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(Mix_Module::WaitingFor(), 1);
}

TEST_F(ChannelMixer, GalleryShowsSixteenChannels) {
    MixerP& w = openFilled();
    const QImage image = Gallery::Render(w, QStringLiteral("MixerP"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(image.size(), QSize(984, 740));
    EXPECT_EQ(w.Mix()->ChnV(11)->geometry(), QRect(677, 109, 58, 584));
    EXPECT_EQ(w.Mix()->ChanBut(11)->geometry(), QRect(678, 62, 58, 44));
    EXPECT_EQ(w.Mix()->MixCat(0)->geometry(), QRect(6, 695, 58, 17));
    EXPECT_EQ(w.Mix()->ToolB(2)->geometry(), QRect(19, 15, 36, 14));
    EXPECT_EQ(w.Mix()->ToolB(1), nullptr);
}

TEST_F(ChannelMixer, WithoutAnswersItShowsAndEditsTheEditPrograms) {
    TestSupport::TestClock clock;
    NQ1ProgClass* program = EditObjects::Get().program(3);
    ASSERT_NE(program, nullptr);
    program->CMN_E[55] = -20;
    synth->loses = [](const QByteArray&) { return true; }; // nothing comes back
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITMixer).value_or(false));
    MixerP& w = *MixerP::ifOpen();
    EXPECT_EQ(w.Mix()->ChnV(3)->Par_Value[12], -20);
    activate(w);
    ASSERT_EQ(Mix_Module::WaitingFor(), 0);
    clock.PassSilence();
    EXPECT_FALSE(Mix_Module::Mix_Rec_ON);
    EXPECT_EQ(w.Mix()->Status()->text(),
              QStringLiteral("Channel 1 did not answer: the mixer shows what it held before."));
    // An edit is kept and shown all the same.
    MixComp& strip = *w.Mix()->ChnV(3);
    CanvasEvents::press(strip, 25, 420);
    CanvasEvents::drag(strip, 25, 300);
    CanvasEvents::release(strip, 25, 300);
    EXPECT_EQ(program->CMN_E[55], 24);
    EXPECT_EQ(strip.Par_Value[12], 24);
}

// Channels whose program has not arrived: a field whose message carries bits
// of the program's block is refused and told, nothing thrown, nothing stored;
// "Send All Channels" sends every channel that arrived and names the others.
TEST_F(ChannelMixer, EditsAProgramNotArrivedCannotCarryAreRefusedAndTold) {
    TestSupport::TestClock clock;
    // The instrument does not answer for channel 6: its program never arrives.
    synth->loses = [](const QByteArray& m) {
        return m.size() > 13 && m.startsWith(MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00})) &&
               m[8] == 5 && m[9] == 0;
    };
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITMixer).value_or(false));
    MixerP& w = *MixerP::ifOpen();
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([] { return Mix_Module::WaitingFor() == 5; }));
    clock.PassSilence();
    ASSERT_FALSE(Mix_Module::Mix_Rec_ON);
    MixerNQ1Class& mix = *w.Mix();
    const NQ1ProgClass& missing = *EditObjects::Read().program(5);
    ASSERT_TRUE(missing.DAT_C.isEmpty());
    ASSERT_GE(EditObjects::Read().program(4)->DAT_C.size(), NQ1ProgClass::kCommonSize);

    // The routing fields of channel 6, as the keys step them.
    for (int e : {5, 9}) {
        SCOPED_TRACE(e);
        MixComp& strip = *mix.ChnV(5);
        const int parameter = int(strip.Par_kIndex[size_t(e)]);
        const int64_t before = missing.CMN_E[size_t(parameter)];
        mix.ShowStatus(QString());
        strip.chValue[size_t(e)] = before == 0 ? 1 : 0;
        strip.Send_Change(e);
        EXPECT_EQ(mix.Status()->text(), QStringLiteral("Channel 6: its program has not arrived yet; nothing was changed"));
        EXPECT_EQ(missing.CMN_E[size_t(parameter)], before);
        EXPECT_EQ(strip.Par_Value[size_t(e)], before);
        EXPECT_EQ(commonEdit(5, parameter), -9999);
    }

    mix.ChnV(4)->Par_Value[12] = 10;
    choose(QStringLiteral("Send All Channels "));
    mix.ToolB_VtxButAct(84, 5, -3);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return commonEdit(4, 55) == 10; }));
    EXPECT_NE(commonEdit(4, 95), -9999) << "the channel before the missing one went whole";
    // The run stopped at channel 6: the programs after it have not arrived either.
    EXPECT_EQ(mix.Status()->text().toStdString(),
              "Not sent, their programs have not arrived yet: channel 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16");
    EXPECT_EQ(commonEdit(5, 55), -9999);
    EXPECT_EQ(commonEdit(15, 95), -9999);

    mix.ShowStatus(QString());
    choose(QStringLiteral("Send Channel 6"));
    mix.ToolB_VtxButAct(84, 5, -3);
    EXPECT_EQ(mix.Status()->text(), QStringLiteral("Channel 6 was not sent: its program has not arrived yet"));
}

TEST_F(ChannelMixer, InMultiModeABlocksProgramGoesToTheZoneOfItsChannel) {
    MixerP& w = openFilled();
    auto m = std::make_shared<MultiClass>();
    ASSERT_TRUE(m->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(4))));
    Program_Banks_Module::NQ1SET = m;
    auto stored = D::NQ1OBJ->Program[4100];
    stored->DATA = ObjProgramClass::DefaultImage();
    stored->ReName("Zone Keys");
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 1};
    Mix_Module::ChannelState s = Mix_Module::ReadBlock(w.Mix()->ChannelGet(2));
    s.program = 4100;
    const size_t before = synth->received().size();
    w.Mix()->ChannelSet(2, Mix_Module::ChannelBlock(s), true);
    EXPECT_EQ(m->r_MULTI_PAR_VALUE(43, 2, 11), 4100 / 128);
    EXPECT_EQ(m->r_MULTI_PAR_VALUE(43, 2, 12), 4100 % 128);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const QByteArray programChange = MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x20});
    for (size_t i = before; i < synth->received().size(); ++i)
        EXPECT_FALSE(synth->received()[i].startsWith(programChange))
            << "no channel program change in multi mode";
    // A block without a program selects nothing, in either mode, and sends none of its values.
    s.program = 0;
    const size_t quiet = synth->received().size();
    w.Mix()->ChannelSet(5, Mix_Module::ChannelBlock(s), true);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(synth->received().size(), quiet);
    EXPECT_EQ(w.Mix()->ChnV(5)->Par_Value[12], s.values[12]);
}

TEST_F(ChannelMixer, BackFromTheProgramWindowItAsksTheVolumesOnly) {
    qint64 now = 0;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now; }};
    MixerP& w = openFilled();
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM* editor = PrgCOMM::ifOpen();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    editor->setFocus();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w.DISREC; }));
    // The editor's own deferred request has gone out before the count is taken.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !editor->Dreq().isActive(); }, 5000));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const size_t before = commonRequests().size();
    now += 1000;
    activate(w);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(commonRequests().size(), before);
    EXPECT_FALSE(w.DISREC);
    editor->close();
}

TEST_F(ChannelMixer, ChannelButtonsPickTheChannelAndTheEditCornerOpensItsEditor) {
    MixerP& w = openFilled();
    MixerNQ1Class& mix = *w.Mix();
    // Released outside the number button, the press still picks its channel.
    CanvasEvents::press(*mix.ButCH(6), 20, 7);
    EXPECT_TRUE(mix.bDown);
    CanvasEvents::release(*mix.ButCH(6), 200, 300);
    EXPECT_FALSE(mix.bDown);
    EXPECT_EQ(D::CUR_CHANNEL, 6);
    // The program button's corner: the channel's editor, and no run of 16 channels on the way back.
    CanvasEvents::click(*mix.ChanBut(3), 50, 5);
    EXPECT_EQ(D::CUR_CHANNEL, 3);
    EXPECT_TRUE(w.DISREC);
    ASSERT_NE(PrgCOMM::ifOpen(), nullptr);
    PrgCOMM::ifOpen()->close();
}

// An organ program picked in the program chooser from a channel's program
// button: the channel's edit program becomes it whole. Held whole by the
// working copy, it is taken from there and nothing of it is asked; else the
// instrument is asked, its organ part once (not again by the pick).
TEST_F(ChannelMixer, AnOrganProgramPickedInTheChooserIsAskedOnlyForWhatIsMissing) {
    MixerP& w = openFilled();
    MixerNQ1Class& mix = *w.Mix();
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::OrganProgram();
    NQ1ProgClass organ;
    ProgramFixtures::Receive(organ, parts);
    ProgramFixtures::Hold(*synth, 0, 3, parts);
    auto stored = D::NQ1OBJ->Program[4100];
    if (!stored)
        stored = std::make_shared<ObjProgramClass>();
    ASSERT_TRUE(stored->Convert(organ));
    ASSERT_TRUE(stored->RQ8on());
    const struct Case {
        const char* what;
        int program;
        int organAsked;
    } cases[] = {
        {"held whole by the working copy", 4100, 0},
        {"not in the working copy", 4101, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::SettleLog([&] { return synth->received().size(); });
        const DumpInstrument::PartKey organPart = DumpInstrument::Key(0, 2, 3, 2, 0);
        const int before = synth->asked(organPart);
        CanvasEvents::click(*mix.ChanBut(3), 10, 30); // the body: the chooser
        ProgSelect* chooser = ProgSelect::ifOpen();
        ASSERT_NE(chooser, nullptr);
        emit chooser->PRGSGrid()->ValueChanged(c.program, 1);
        TestSupport::SettleLog([&] { return synth->received().size(); });
        EXPECT_EQ(D::CUR_Prg[3], c.program);
        EXPECT_TRUE(D::RQ8_MODE[3]) << "the channel holds an organ program";
        EXPECT_EQ(Program_Banks_Module::NQ1EDIT[3]->WholeProgram(), c.program);
        EXPECT_EQ(synth->asked(organPart) - before, c.organAsked);
        chooser->close();
    }
}

// The Cancel on the mixer's line stops the run over the channels where it is
// and keeps the window, as the other status-line waits do; Escape closes the
// window, during a run too, and the run ends with it.
TEST_F(ChannelMixer, TheLinesCancelStopsTheRunAndKeepsTheWindowEscapeClosesIt) {
    App::OpenMainWindow();
    ASSERT_TRUE(TestSupport::WaitFor([] { return Global_Module::offline; })) << "the instrument answered";
    TestSupport::TestClock clock;
    synth->loses = [](const QByteArray& m) {
        return m.size() > 12 && uint8_t(m[5]) == 0x02 && uint8_t(m[8]) == 5 && uint8_t(m[9]) == 0;
    };
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITMixer).value_or(false));
    const QPointer<MixerP> w = MixerP::ifOpen();
    ASSERT_TRUE(w);
    const struct {
        const char* how;
        std::function<void()> stop;
    } cases[] = {
        {"Cancel", [&] { emit w->Mix()->Status()->linkActivated(QStringLiteral("cancel")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Mix_Module::Start_Request_Mixer();
        ASSERT_TRUE(TestSupport::WaitFor([] { return Mix_Module::WaitingFor() == 5; }));
        EXPECT_TRUE(w->Mix()->Status()->text().startsWith(QStringLiteral("Reading channel 6  <a href=")))
            << w->Mix()->Status()->text().toStdString();
        c.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Mix_Module::Mix_Rec_ON);
        ASSERT_TRUE(w && w->isVisible()) << "the window stays";
        EXPECT_EQ(w->Mix()->Status()->text().toStdString(),
                  "Stopped at channel 6: from there the mixer shows what it held before.");
        EXPECT_FALSE(clock.Armed());
    }
    // During a run Escape closes the mixer, and the run ends.
    Mix_Module::Start_Request_Mixer();
    ASSERT_TRUE(TestSupport::WaitFor([] { return Mix_Module::WaitingFor() == 5; }));
    QTest::keyClick(w.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MixerP::ifOpen(), nullptr);
    EXPECT_FALSE(Mix_Module::Mix_Rec_ON);
    EXPECT_FALSE(clock.Armed());
}

// With the mixer open, alone and beside every other window that asks at a
// return (Program Common, the layer editor, the control map, the
// arpeggiator, the CC sequencer, the algorithm editor and bank, the global
// settings and their effects), the instrument comes back with edits kept and
// Yes sends them: the return, the send and the windows' own reading ask each
// part of every channel once, and the main window tells the mode once. The
// focus the question gives back when it closes (to the main window under it,
// or to a window, as the window manager chooses, and later than a quick
// second activation would come) asks nothing again.
TEST_F(ChannelMixer, AReturnWithTheMixerOpenAsksEachPartOnce) {
    qint64 now = 1'000'000;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now; }};
    App::OpenMainWindow();
    MixerP& mixer = openFilled();
    // Each window opened as its command opens it, the mixer's channel 1 current.
    const auto openEveryAsker = [] {
        D::CUR_CHANNEL = 0;
        D::CUR_LAYER = 0;
        namespace N = Commands::Names;
        const std::vector<std::pair<const char*, std::function<QWidget*()>>> askers = {
            {"Program Common", [] { PrgCOMM::ShowForCurrentChannel(); return static_cast<QWidget*>(PrgCOMM::ifOpen()); }},
            {"the layer editor", [] { LAYR::instance().Edit_Layer(0, true); return static_cast<QWidget*>(LAYR::ifOpen()); }},
            {"the control map", [] { Commands::Run(N::MainParams); return static_cast<QWidget*>(VinfoP::ifOpen()); }},
            {"the arpeggiator", [] { Commands::Run(N::ProgramArpeggiator); return static_cast<QWidget*>(ArpEdit::ifOpen()); }},
            {"the CC sequencer", [] { Commands::Run(N::ProgramCCSequencer); return static_cast<QWidget*>(ccsWin::ifOpen()); }},
            {"the algorithm editor", [] { Commands::Run(N::AlgorithmEditor); return static_cast<QWidget*>(AlgWin::ifOpen()); }},
            {"the algorithm bank", [] { Commands::Run(N::LayerAlgorithmBank, 0); return static_cast<QWidget*>(AlgBank::ifOpen()); }},
            {"the global settings", [] { Commands::Call(N::ModeMASTER); return static_cast<QWidget*>(MasterNQX::ifOpen()); }},
            {"the global effects", [] { Commands::Call(N::EffectsEffectSettings); return static_cast<QWidget*>(Master_AFX::ifOpen()); }},
        };
        for (const auto& [name, open] : askers)
            EXPECT_NE(open(), nullptr) << name << " opened";
        for (const auto& [name, open] : askers)
            EXPECT_NE(open(), nullptr) << name << " still open with every other";
    };
    const struct {
        const char* open;
        const char* focusBack;
        std::function<QWidget*()> window;
    } cases[] = {
        {"the mixer alone", "nowhere", [] { return nullptr; }},
        {"the mixer alone", "the main window", [] { return &VMAIN::instance(); }},
        {"the mixer alone", "the mixer", [&] { return &mixer; }},
        {"every window that asks", "nowhere", [] { return nullptr; }},
        {"every window that asks", "Program Common", [] { return PrgCOMM::ifOpen(); }},
        {"every window that asks", "the mixer", [&] { return &mixer; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("with ") + c.open + " open, the focus goes back to " + c.focusBack);
        if (&c == &cases[3]) {
            openEveryAsker();
            // Program Common asks a moment after it came to the front: that
            // ask goes out before the instrument goes, not into the count.
            ASSERT_TRUE(TestSupport::WaitFor([] { return PrgCOMM::ifOpen() && !PrgCOMM::ifOpen()->Dreq().isActive(); }))
                << "Program Common's ask never went out";
            ASSERT_TRUE(TestSupport::WaitFor([&] { return !Mix_Module::Mix_Rec_ON; }, 5000));
        }
        QWidget* const focusBack = c.window();
        now += 1000;
        TestSupport::SettleLog([&] { return synth->received().size(); });
        TestSupport::PutStartUpMasters(*synth);
        MultiMasterParts::PutMaster(*synth, 3, mixerVolumes());
        user.questions.clear();
        user.answer = true; // Yes: the edits made while away are sent
        // Once the answer's work is done, the window manager gives the focus back.
        user.whileAsked = [&] {
            QTimer::singleShot(0, [&] {
                now += 300;
                if (focusBack) {
                    QEvent e(QEvent::WindowActivate);
                    QApplication::sendEvent(focusBack, &e);
                }
            });
        };
        size_t returned = 0;
        ASSERT_TRUE(TestSupport::SwitchOffAndOn(*synth, [&] {
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24});
            returned = synth->received().size();
        }));
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !user.questions.isEmpty(); }, 5000));
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !Mix_Module::Mix_Rec_ON; }, 5000));
        if (&c >= &cases[3]) {
            // Program Common asks channel 1's layer summaries, whenever it
            // times its asks: what it asks with them is in once they are.
            const QByteArray summary =
                MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7});
            ASSERT_TRUE(TestSupport::WaitFor(
                [&] {
                    const auto& log = synth->received();
                    return std::find(log.begin() + std::ptrdiff_t(returned), log.end(), summary) != log.end();
                },
                5000))
                << "Program Common asked channel 1's layer summaries";
        }
        TestSupport::SettleLog([&] { return synth->received().size(); });
        user.whileAsked = nullptr;
        std::map<QByteArray, int> requests;
        int modeCommands = 0;
        for (size_t i = returned; i < synth->received().size(); ++i) {
            const QByteArray& m = synth->received()[i];
            if (m.size() == 13 && Bytes::at(m, 0) == 0xF0)
                ++requests[m.toHex(' ')];
            modeCommands += m == MidiRig::bytes({0xB0, 0x72, 0x0B}) ? 1 : 0; // the mode's address, class 12
        }
        for (int ch = 0; ch < 16; ++ch)
            EXPECT_TRUE(requests.count(
                MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, uint8_t(ch), 0, 0, 0, 0xF7})
                    .toHex(' ')))
                << "channel " << ch + 1 << " read again";
        for (const auto& [request, times] : requests)
            EXPECT_EQ(times, 1) << "asked " << times << " times: " << request.toStdString();
        EXPECT_EQ(modeCommands, 1) << "the mode told";
        EXPECT_EQ(user.questions.size(), 1);
    }
}

// The mixer, the piano, the controllers and the program chooser the mixer
// opens close with Escape and with Ctrl+W (as X11 and Windows give it),
// wherever their focus is, as every editor window does; each window's open
// flag follows.
TEST_F(ChannelMixer, TheMixerPianoControllersAndChooserCloseWithEscapeAndCtrlW) {
    App::OpenMainWindow();
    const auto fromMenu = [](const char* entry, QWidget* (*window)()) {
        return [entry, window]() -> QWidget* {
            App::MenuBar()->Item(QString::fromLatin1(entry)).action()->trigger();
            return window();
        };
    };
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        std::function<bool()> flagged; // the window's open flag
    } cases[] = {
        {"Channel Mixer", fromMenu("SETUPEDITMixer", []() -> QWidget* { return MixerP::ifOpen(); }), [] { return D::MixerP_Win > 0; }},
        {"Piano", fromMenu("OptionsVPiano", []() -> QWidget* { return VPiano::ifOpen(); }), [] { return Key_Piano_Module::VPiano_Win != 0; }},
        {"Controllers", fromMenu("OptionsCC_Sliders", []() -> QWidget* { return CC_Controls::ifOpen(); }), [] { return D::CC_Control_Win; }},
        {"Program Select",
         [&] {
             // From a channel button of the mixer.
             if (!MixerP::ifOpen())
                 App::MenuBar()->Item(QStringLiteral("SETUPEDITMixer")).action()->trigger();
             MixerP::ifOpen()->Mix()->ChanBut_showPRBanks(2);
             return static_cast<QWidget*>(ProgSelect::ifOpen());
         },
         [] { return ProgSelect::ifOpen() != nullptr && ProgSelect::ifOpen()->isVisible(); }},
    };
    const auto focused = [](QWidget* w) { return w->focusWidget() ? w->focusWidget() : w; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool ctrlW : {false, true}) {
            SCOPED_TRACE(ctrlW ? "Ctrl+W" : "Escape");
            QPointer<QWidget> w = c.open();
            ASSERT_TRUE(w);
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(w->isVisible());
            ASSERT_TRUE(c.flagged());
            if (ctrlW)
                QTest::sendKeyEvent(QTest::Click, focused(w), Qt::Key_W, QString(QChar(23)), Qt::ControlModifier);
            else
                QTest::keyClick(focused(w), Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(!w || !w->isVisible());
            EXPECT_FALSE(c.flagged());
            if (w && w->isVisible())
                w->close();
        }
    }
}

namespace {

// The real start-up with no instrument: the edit programs never arrived.
class ChannelMixerOffline : public StartedProgram::Fixture {
protected:
    void TearDown() override {
        Fixture::TearDown();
        Mix_Module::Reset();
    }
    std::vector<QWidget*> WindowsToClose() override { return {MixerP::ifOpen()}; }
    ScopedValue<std::array<bool, 16>> organs{D::RQ8_MODE};
    ScopedValue<std::array<int, 17>> programs{D::CUR_Prg};
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
};

// A snapshot loaded, or pasted, while the channels' programs have not
// arrived: what the programs cannot take (the routing switches, whose
// messages carry the program's block) is not sent to be refused; the mixer's
// line says once what was not applied and why, and the strips show what the
// programs hold. The rest is applied. The file dialogs of Load and Save take
// the focus from the mixer while they are up and give it back as they close:
// that activation reads nothing and leaves the line as the load left it; a
// later activation reads again.
TEST_F(ChannelMixerOffline, LevelsItsProgramsCannotTakeAreToldOnceOnTheLine) {
    ASSERT_FALSE(Global_Module::offline) << "no instrument answered";
    ScopedConnectionWords words(QStringLiteral("Not Connected"));
    qint64 now = 1'000'000;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now; }};
    Commands::Run(Commands::Names::MainMixer);
    const QPointer<MixerP> w = MixerP::ifOpen();
    ASSERT_TRUE(w);
    const auto activate = [&] {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    };
    activate();
    const QString nothingRead = w->Mix()->Status()->text();
    ASSERT_TRUE(nothingRead.startsWith(QStringLiteral("Nothing read"))) << nothingRead.toStdString();
    MixerNQ1Class& mix = *w->Mix();
    std::array<Mix_Module::ChannelState, 16> channels;
    for (int c = 0; c < 16; ++c) {
        channels[size_t(c)] = Mix_Module::ReadBlock(mix.ChannelGet(c));
        channels[size_t(c)].program = 4096 + c;
        channels[size_t(c)].values[5] = 1 - EditObjects::Read().program(c)->CMN_E[95];
        channels[size_t(c)].values[12] = -c;
    }
    QTemporaryDir dir;
    FileAnswer answer;
    answer.path = dir.filePath(QStringLiteral("offline.nq2se_mix"));
    QFile file(answer.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Mix_Module::Snapshot(channels, 0));
    file.close();
    Platform::ScopedFileChooser chooser(&answer);
    // The dialog takes the focus; once its loop has ended its close gives it back.
    int focusBack = 0;
    answer.shown = [&] {
        now += 1000;
        QEvent off(QEvent::WindowDeactivate);
        QApplication::sendEvent(w, &off);
        QTimer::singleShot(0, w.data(), [&] {
            now += 40;
            activate();
            ++focusBack;
        });
    };
    const std::string notApplied =
        "32 of the settings of channel 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 were not "
        "applied: their programs have not arrived from the instrument. Not Connected.";

    testing::internal::CaptureStderr();
    mix.ToolB_VtxButAct(80, 5, -3);
    const bool given = TestSupport::WaitFor([&] { return focusBack == 1; }, 5000);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(given) << "the dialog's close gave the focus back";
    EXPECT_EQ(mix.Status()->text().toStdString(), notApplied)
        << "the activation the Load's file dialog brings as it closes kept the line";
    EXPECT_EQ(log.find("EditPath::Apply"), std::string::npos) << "no level was sent to be refused:\n" << log;
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    for (int c = 0; c < 16; ++c) {
        SCOPED_TRACE(c);
        const NQ1ProgClass& p = *EditObjects::Read().program(c);
        EXPECT_EQ(D::CUR_Prg[size_t(c)], 4096 + c);
        EXPECT_EQ(p.CMN_E[55], -c) << "the fader's level is applied";
        EXPECT_EQ(mix.ChnV(c)->Par_Value[12], -c);
        EXPECT_EQ(mix.ChnV(c)->Par_Value[5], p.CMN_E[95]) << "the switch shows what the program holds";
    }

    // A channel pasted says so of that channel alone.
    Mix_Module::COPY_MIXER_CH = Mix_Module::ChannelBlock(channels[3]);
    MenuTree::Runner = [](const MenuTree&, QPoint) -> std::optional<int> { return 7; };
    mix.ToolB_VtxButAct(83, 5, -3);
    const std::string pasted = "2 of the settings of channel 7 were not applied: its program has not arrived "
                               "from the instrument. Not Connected.";
    EXPECT_EQ(mix.Status()->text().toStdString(), pasted);

    // A Save's dialog, closed, leaves the line as it is too.
    answer.path = dir.filePath(QStringLiteral("saved"));
    mix.ToolB_VtxButAct(81, 5, -3);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return focusBack == 2; }, 5000));
    EXPECT_EQ(mix.Status()->text().toStdString(), pasted)
        << "the activation the Save's file dialog brings as it closes kept the line";
    EXPECT_TRUE(QFile::exists(answer.path + QStringLiteral(".nq2se_mix")));

    // The user's own activation later reads again: nothing was left set.
    now += 1000;
    activate();
    EXPECT_EQ(mix.Status()->text(), nothingRead);
}

} // namespace
