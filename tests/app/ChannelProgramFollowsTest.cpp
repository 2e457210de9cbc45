// The edit program is always the program its channel holds, whole, after the
// real start-up against an instrument switched off and on onto other
// programs: what the editor shows, what it sends into the edit buffer and
// what Write stores are one program, and one question is asked per return,
// answered on what holds when it is answered.
#include "app/App.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/WinCopyLayer.h"
#include "editors/multi/SetupWin.h"
#include "editors/performance/ChanButClass.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/Program_Menu_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/CommandModule.h"
#include "librarian/WritePRG.h"
#include "librarian/WriteSTP.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/EditRefs.h"
#include "model/InstrumentOperation.h"
#include "model/InstrumentPresence.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/WriteStore.h"
#include "params/New_ProgramModule.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/FailedTransferCloser.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/PowerCycle.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "windows/frame/EditorWindow.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/LEDClass.h"
#include "windows/frame/RenWin.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

namespace D = Declaration_Module;
using ProgramFixtures::ProgramParts;
using State = StartUpHandshake::State;

constexpr int kLayerName = 290; // where a layer block holds its name

// A program of named layers, each layer block different from every other.
ProgramParts program(const QByteArray& name, const std::vector<QByteArray>& layers, int seed) {
    ProgramParts p = ProgramFixtures::LayerProgram(int(layers.size()));
    p.name = name;
    for (size_t i = 0; i < layers.size(); ++i) {
        MemoryBlock l = ProgramFixtures::LayerBlock(seed + int(i));
        for (int k = 0; k < 20; ++k)
            l.setByte(kLayerName + k, k < layers[i].size() ? uint8_t(layers[i][k]) : 0);
        p.layers[i] = l;
    }
    return p;
}

QByteArray layerName(const MemoryBlock& block) {
    QByteArray name = block.mid(kLayerName, 20).toByteArray();
    return name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
}

// A dump send into the edit buffer of channel 1: part, index, flag, unpacked data.
struct Sent {
    int part = -1;
    int index = 0;
    int flag = 0;
    MemoryBlock data;
};

std::vector<Sent> sentToEditBuffer(const std::vector<QByteArray>& messages) {
    std::vector<Sent> sent;
    for (const QByteArray& m : messages) {
        // Area 2 (programs), object 0 (the edit buffer), channel 1, a send (flag above 0).
        if (m.size() <= 13 || !m.startsWith(QByteArray::fromHex("F00746030002")) || Bytes::at(m, 6) != 0 ||
            Bytes::at(m, 7) != 0 || Bytes::at(m, 8) != 0 || Bytes::at(m, 11) == 0)
            continue;
        Sent s{Bytes::at(m, 9), Bytes::at(m, 10), Bytes::at(m, 11), {}};
        const QByteArray data = m.mid(12, m.size() - 13);
        s.data = s.part == 0 ? MemoryBlock::fromByteArray(data.left(20))
                             : MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(data));
        sent.push_back(s);
    }
    return sent;
}

class ChannelProgramFollows : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        putOn(4200, stack);
    }
    void SetUp() override {
        WithInstrument::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor(startedUp, 5000));
        ASSERT_EQ(D::CUR_Prg[0], 4200);
    }
    std::vector<QWidget*> WindowsToClose() override {
        return {LAYR::exists() ? &LAYR::instance() : nullptr, MixerP::ifOpen(), PrgCOMM::ifOpen()};
    }
    static bool startedUp() {
        auto* h = StartUpHandshake::current();
        return h && h->state() == State::Done && h->step() == StartUpState::MasterVolumesRequested;
    }
    static const NQ1ProgClass& editProgram() { return *EditObjects::Read().program(0); }
    static std::vector<QByteArray> layerNames(const NQ1ProgClass& p) {
        std::vector<QByteArray> names;
        for (int64_t i = 0; i < p.ProgramLayerNo; ++i)
            names.push_back(layerName(p.LAY_X[size_t(i)]->MLbL));
        return names;
    }
    static std::vector<QByteArray> layerNames(const ProgramParts& p) {
        std::vector<QByteArray> names;
        for (const MemoryBlock& l : p.layers)
            names.push_back(layerName(l));
        return names;
    }
    // Channel 1 of the instrument holds the program: its mixer entry and its edit buffer.
    void putOn(int number, const ProgramParts& parts) {
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{number, 1, 10, 100}}));
        for (int i = 0; i < NQ1ProgClass::kMaxLayers; ++i)
            synth->dropPart(DumpInstrument::Key(0, 2, 0, 1, i));
        ProgramFixtures::Hold(*synth, 0, 0, parts);
    }
    // Whether the edit program is the program, whole, as the instrument holds it.
    bool isWhole(int number, const ProgramParts& parts) const {
        const NQ1ProgClass& p = editProgram();
        return p.WholeProgram() == number && p.ProgramName() == parts.name &&
               layerNames(p) == layerNames(parts);
    }
    PrgCOMM& openEditor() {
        D::CUR_CHANNEL = 0;
        Commands::Run(Commands::Names::ProgramEdit, 0, true);
        PrgCOMM* w = PrgCOMM::ifOpen();
        EXPECT_NE(w, nullptr);
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
        return *w;
    }
    void powerCycle(const std::function<void()>& whileOff) {
        ScopedValue<int> gap{MIDI_OSX_Module::ReconnectGapMs, TestSupport::kShortReconnectGapMs};
        synth->switchOff();
        MIDI_OSX_Module::FollowPortChanges();
        ASSERT_TRUE(InstrumentPresence::Away);
        whileOff();
        synth->switchOn();
        MIDI_OSX_Module::FollowPortChanges();
        ASSERT_TRUE(MidiRig::waitFor([] { return startedUp() && !InstrumentPresence::Away; }, 5000));
    }
    // The instrument switched off and on again, back on 4101 (a duo) whose
    // common never answers: true once the return asked for that common and
    // the channel holds 4101.
    bool returnOntoADuoWhoseCommonNeverAnswers() {
        const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, 0, 0, 0);
        const int askedBefore = synth->asked(common);
        powerCycle([&] {
            putOn(4101, duo);
            synth->dropPart(common);
            synth->answerMissing = false;
        });
        if (!MidiRig::waitFor([&] { return synth->asked(common) > askedBefore; }, 5000))
            return false;
        TestSupport::SettleLog([&] { return synth->received().size(); });
        return D::CUR_Prg[0] == 4101;
    }
    // Until what the instrument took into the edit buffer after message `from`
    // ends with a common, as a whole program sent does.
    bool waitForProgramSentSince(size_t from) const {
        return MidiRig::waitFor(
            [&] {
                const auto sent = sentToEditBuffer(
                    {synth->received().begin() + std::ptrdiff_t(from), synth->received().end()});
                return !sent.empty() && sent.back().part == 0;
            },
            5000);
    }
    // The word last said to the user (on the window where the user acted:
    // these commands are called, not pressed, so which window that is is
    // left to the tests of that rule).
    QString said() const { return m_said; }
    QString m_said;
    QObject m_sayContext;
    const QMetaObject::Connection m_says =
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, &m_sayContext,
                         [this](const QString& text) { m_said = text; });
    // The send just refused said note; a Write of the edit program is refused
    // with the same words, and nothing went to the edit buffer or was stored
    // since the first `before` messages.
    void expectWriteRefusedAndNothingSentSince(size_t before, const QString& note) {
        EXPECT_EQ(said(), note);
        EXPECT_EQ(WriteStore::StoreEditProgram(0, 4300, "Stack Copy", -1, -1), WriteStore::Outcome::NotSent);
        EXPECT_EQ(said(), QString(note).replace("not sent", "not written"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            sentToEditBuffer({synth->received().begin() + std::ptrdiff_t(before), synth->received().end()})
                .empty());
        EXPECT_TRUE(synth->stores().empty());
    }

    // Opens a write dialog, checks it as it came, presses its Write and
    // closes it: true when it was still open after the Write; what the Write
    // said is told over it.
    template <class Dialog>
    bool writePressedIn(const std::function<void()>& open, const std::function<void(Dialog&)>& check = {}) {
        user.messages.clear();
        user.owners.clear();
        bool openAfterWrite = false;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            press.stop();
            if (check)
                check(*d);
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
            openAfterWrite = d->isVisible() && QApplication::activeModalWidget() == d;
            EXPECT_EQ(user.owners, QList<QObject*>{d}) << "told over the dialog";
            d->reject();
        });
        press.start(10);
        open();
        return openAfterWrite;
    }

    const ProgramParts stack = program("Stack Copy", {"Bright Piano", "Soft Strings", "Warm Pad"}, 0);
    const ProgramParts grand = program("Fake Grand", {"Grand Body"}, 10);
    const ProgramParts duo = program("Duo Keys", {"Duo Left", "Duo Right"}, 20);
    ScopedValue<int> shortTimeout{StartUpHandshake::TimeoutMs, 50};
    ScopedValue<int> retry{StartUpHandshake::RetryMs, 100};
    ScopedValue<int> channel{D::CUR_CHANNEL};
};

// A three-layer program edited, the instrument back on a one-layer program,
// then edited while away and back on a two-layer one: the editor shows each
// program whole, and Yes sends the edited program's own layers (selected
// first), No takes the instrument's program whole.
TEST_F(ChannelProgramFollows, TwoReturnsOntoOtherProgramsSendAndShowOnlyTheChannelsProgram) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes: the edited program sent" : "No: the instrument's taken");
        putOn(4200, stack);
        CommandModule::Select_Program(0, 4200, false);
        PrgCOMM& w = openEditor();
        ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000))
            << "the edit program holds every layer of the program, not only its common";

        user.questions.clear();
        powerCycle([&] { putOn(4096, grand); });
        ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000))
            << editProgram().ProgramName().toStdString() << ", " << editProgram().ProgramLayerNo << " layers";
        ASSERT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[3] == "Layers: 1"; }, 5000));
        EXPECT_EQ(w.LCD()->Caption[0], "4096   Fake Grand");
        EXPECT_TRUE(user.questions.isEmpty()) << "nothing was edited";

        user.answer = yes;
        // Under the question the mixer opens: its strip names the program the
        // channel holds, as not arrived, never the edited program before it.
        QString stripNumber, stripName;
        QWidget* askedOver = nullptr;
        user.whileAsked = [&] {
            askedOver = Platform::PromptWindow(user.owners.back());
            MixerP& mixer = MixerP::instance();
            const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, 0, 0, 0);
            const int asked = synth->asked(common);
            mixer.show();
            QEvent e(QEvent::WindowActivate);
            QApplication::sendEvent(&mixer, &e);
            // The mixer asks for channel 1's common; the answer is in once the log settles.
            EXPECT_TRUE(MidiRig::waitFor(
                [&] { return Mix_Module::WaitingFor() == 0 && synth->asked(common) > asked; }, 5000));
            TestSupport::SettleLog([&] { return synth->received().size(); });
            stripNumber = mixer.Mix()->ChanBut(0)->xNum;
            stripName = mixer.Mix()->ChanBut(0)->nCaption;
            mixer.close();
        };
        size_t returned = 0;
        powerCycle([&] {
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24});
            putOn(4097, duo);
            returned = synth->received().size();
        });
        ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }, 5000));
        EXPECT_EQ(
            user.questions,
            QStringList{"The instrument is back. Edits made to the program on channel 1 while it was away "
                        "are not on it. Channel 1 now holds program 4097, not the edited program 4096 "
                        "\"Fake Grand\"; Yes selects program 4096 first. Send the edited program to the "
                        "instrument? No takes the instrument's instead."});
        EXPECT_EQ(askedOver, App::MainWindow()) << "asked over the main window";
        EXPECT_EQ(stripNumber, "4097");
        EXPECT_EQ(stripName, "not arrived");
        user.whileAsked = nullptr;
        if (yes) {
            ASSERT_TRUE(waitForProgramSentSince(returned));
            const std::vector<QByteArray> after(synth->received().begin() + std::ptrdiff_t(returned),
                                                synth->received().end());
            const auto change =
                std::find(after.begin(), after.end(), QByteArray::fromHex("F00746030020002000F7"));
            ASSERT_NE(change, after.end()) << "program 4096 selected again first";
            const auto sent = sentToEditBuffer({change, after.end()});
            std::vector<QByteArray> layers;
            for (const Sent& s : sent)
                if (s.part == 1 && s.index < 1)
                    layers.push_back(layerName(s.data));
            EXPECT_EQ(layers, layerNames(grand)) << "only the channel's program's own layers";
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.back().part, 0) << "the common last, as the instrument takes a program";
            EXPECT_EQ(sent.back().flag, 1);
            EXPECT_EQ(QByteArray(sent.back().data.toByteArray().constData()), "Fake Grand");
            EXPECT_EQ(D::CUR_Prg[0], 4096);
            EXPECT_EQ(editProgram().WholeProgram(), 4096);
        } else {
            ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4097, duo); }, 5000))
                << editProgram().ProgramName().toStdString() << ", " << editProgram().ProgramLayerNo
                << " layers";
            ASSERT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[3] == "Layers: 2"; }, 5000));
            EXPECT_EQ(w.LCD()->Caption[0], "4097   Duo Keys");
            EXPECT_TRUE(sentToEditBuffer(
                            {synth->received().begin() + std::ptrdiff_t(returned), synth->received().end()})
                            .empty())
                << "nothing of program 4096 reached the instrument";
        }
        EXPECT_EQ(user.questions.size(), 1);
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Should an edit program ever hold parts of two programs, neither the send
// nor Write lets it out, and the status line says why.
TEST_F(ChannelProgramFollows, AMixedEditProgramIsNeitherSentNorWritten) {
    putOn(4200, stack);
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
    NQ1ProgClass& p = *EditObjects::Get().program(0);
    p.LayerTakenFrom(1, 4096);
    const size_t before = synth->received().size();
    EXPECT_FALSE(p.Send(0, 0, true));
    const QString note = "The edit program of channel 1 was not sent: it holds parts of another program than "
                         "program 4200, which the channel holds.";
    expectWriteRefusedAndNothingSentSince(before, note);
}

// The instrument back again while its question is up: one question stands,
// and it names what the channel holds now. A return onto another program
// withdraws the question up (its answer counts for nothing) and asks it anew
// naming that program; one that changes nothing leaves it up. The answer
// acts on the program the channel holds when it is given.
TEST_F(ChannelProgramFollows, AReturnWhileTheQuestionIsUpIsFoldedIntoIt) {
    const QString edited =
        "The instrument is back. Edits made to the program on channel 1 while it was away are "
        "not on it. Send the edited program to the instrument? No takes the instrument's "
        "instead.";
    const QString moved =
        "The instrument is back. Edits made to the program on channel 1 while it was away are "
        "not on it. Channel 1 now holds program 4097, not the edited program 4096 \"Fake "
        "Grand\"; Yes selects program 4096 first. Send the edited program to the instrument? "
        "No takes the instrument's instead.";
    struct Case {
        const char* what;
        int backOn;
        QStringList questions;
        bool selectedAgain;
    };
    const Case cases[] = {
        {"back again on another program", 4097, {edited, moved}, true},
        {"back again on the same program", 4096, {edited}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putOn(4096, grand);
        CommandModule::Select_Program(0, 4096, false);
        PrgCOMM& w = openEditor();
        ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
        user.questions.clear();
        // The first question is answered No: had it been taken, nothing would be sent.
        user.answer = false;
        int asked = 0;
        user.whileAsked = [&] {
            if (++asked > 1) {
                user.answer = true;
                return;
            }
            powerCycle([&] { putOn(c.backOn, c.backOn == 4097 ? duo : grand); });
            // What the return queued runs under the question, and the
            // editor's deferred ask with it.
            for (;;) {
                TestSupport::SettleLog([&] { return synth->received().size(); });
                if (!w.Dreq().isActive())
                    break;
                if (!MidiRig::waitFor([&] { return !w.Dreq().isActive(); })) {
                    ADD_FAILURE() << "the editor's deferred ask never went out";
                    break;
                }
            }
            if (c.questions.size() == 1)
                user.answer = true;
        };
        size_t returned = 0;
        powerCycle([&] {
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24});
            returned = synth->received().size();
        });
        ASSERT_TRUE(waitForProgramSentSince(returned));
        EXPECT_EQ(user.questions, c.questions);
        const std::vector<QByteArray> after(synth->received().begin() + std::ptrdiff_t(returned),
                                            synth->received().end());
        EXPECT_EQ(std::find(after.begin(), after.end(), QByteArray::fromHex("F00746030020002000F7")) !=
                      after.end(),
                  c.selectedAgain)
            << "program 4096 is selected again first when the channel holds another";
        EXPECT_EQ(D::CUR_Prg[0], 4096);
        EXPECT_EQ(editProgram().WholeProgram(), 4096);
        user.whileAsked = nullptr;
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The editor holds 4200 "Stack Copy" whole; channel 1 is put on 4096, whose
// common the instrument never answers. Until 4096 has arrived, nothing of
// the edit program goes out or is written as 4096, and the status line says
// it is still arriving.
TEST_F(ChannelProgramFollows, AProgramStillArrivingIsNeitherSentNorWritten) {
    FailedTransferCloser closer; // should a send or write wait in vain
    putOn(4200, stack);
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
    putOn(4096, grand);
    synth->dropPart(DumpInstrument::Key(0, 2, 0, 0, 0));
    synth->answerMissing = false;
    CommandModule::Select_Program(0, 4096, false);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->asked(DumpInstrument::Key(0, 2, 0, 0, 0)) > 0; }, 5000));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const size_t before = synth->received().size();
    NQ1ProgClass& p = *EditObjects::Get().program(0);
    EXPECT_EQ(p.ProgramName(), "Stack Copy") << "what the edit program held before";
    EXPECT_FALSE(p.Send(0, 0, true));
    const QString note =
        "The edit program of channel 1 was not sent: program 4096, which the channel holds, is "
        "still arriving from the instrument.";
    expectWriteRefusedAndNothingSentSince(before, note);

    // Write in the dialog says why over the dialog and leaves it open.
    EXPECT_TRUE(writePressedIn<WritePRG>([] { Commands::Run(Commands::Names::ProgramWriteDialog); },
                                         [](WritePRG& d) {
                                             EXPECT_EQ(d.NameText->text(), "")
                                                 << "not the name of the program before";
                                             EXPECT_EQ(d.CatMainMenu->currentText(), "");
                                             EXPECT_EQ(d.CatSubMenu->currentText(), "");
                                         }));
    EXPECT_EQ(user.messages, QStringList{QString(note).replace("not sent", "not written")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(synth->stores().empty());
}

// No multi received from the instrument (the start-up in program mode reads
// none): Write in the multi write dialog is refused over the dialog, which
// stays open, and nothing is stored.
TEST_F(ChannelProgramFollows, AMultiNeverReceivedIsNotStored) {
    FailedTransferCloser closer; // should a store wait in vain
    ASSERT_FALSE(EditObjects::Read().multi() && EditObjects::Read().multi()->Received());
    EXPECT_TRUE(writePressedIn<WriteSTP>([] { Commands::Run(Commands::Names::MultiWriteDialog); }));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].endsWith("was not stored: the multi was not received from the instrument."))
        << user.messages[0].toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(synth->stores().empty());
}

namespace {

// The instrument never answers for channel 1's common, from the start on.
class CommonWithheldFromTheStart : public ChannelProgramFollows {
protected:
    void BeforeStart() override {
        ChannelProgramFollows::BeforeStart();
        synth->dropPart(DumpInstrument::Key(0, 2, 0, 0, 0));
        synth->answerMissing = false;
    }
};

} // namespace

// The channel's first read asks for a common that never comes: Program
// Common names the program as arriving, an edit goes nowhere and says why,
// and the Write dialog offers no name or category; once the common has come
// the editor shows it, the dialog offers its name and an edit goes out.
TEST_F(CommonWithheldFromTheStart, TheProgramIsArrivingFromTheFirstRequest) {
    const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, 0, 0, 0);
    PrgCOMM& w = openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->asked(common) > 0; }, 5000));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(w.LCD()->Caption[0], "4200   arriving: edits wait");

    const size_t before = synth->received().size();
    const int applied = synth->editsApplied();
    const NQ1ProgClass& p = editProgram();
    New_ProgramModule::PCMN_ValueChanged(0, 55, p.CMN_E[55] + 1);
    EditPath::FlushBlockSends();
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(said(),
              "Program 4200 on channel 1 has not arrived from the instrument yet: edits wait until it has.");
    EXPECT_EQ(synth->editsApplied(), applied);
    EXPECT_TRUE(
        sentToEditBuffer({synth->received().begin() + std::ptrdiff_t(before), synth->received().end()}).empty());

    // The dialog offers nothing; the common's arrival offers its name.
    QString offered, offeredCategory, offeredOnArrival;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* d = qobject_cast<WritePRG*>(QApplication::activeModalWidget());
        if (!d)
            return;
        press.stop();
        offered = d->NameText->text();
        offeredCategory = d->CatMainMenu->currentText();
        ProgramFixtures::Hold(*synth, 0, 0, stack);
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, 0);
        MidiRig::waitFor([&] { return d->NameText->text() == "Stack Copy"; }, 5000);
        offeredOnArrival = d->NameText->text();
        d->reject();
    });
    press.start(10);
    Commands::Run(Commands::Names::ProgramWriteDialog);
    EXPECT_EQ(offered, "");
    EXPECT_EQ(offeredCategory, "");
    EXPECT_EQ(offeredOnArrival, "Stack Copy");
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
    EXPECT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[0] == "4200   Stack Copy"; }, 5000))
        << w.LCD()->Caption[0].toStdString();
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const int arrived = synth->editsApplied();
    const size_t sentBefore = synth->received().size();
    New_ProgramModule::PCMN_ValueChanged(0, 55, p.CMN_E[55] + 1);
    EditPath::FlushBlockSends();
    EXPECT_TRUE(MidiRig::waitFor(
        [&] { return synth->editsApplied() > arrived || synth->received().size() > sentBefore; }, 5000));
    w.close();
}

// Back on program 4101, whose common never answers: Program Common and the
// mixer strip name 4101 as arriving, never the program before, and no edit
// of any kind (through the pages' own entry points) is kept or reaches the
// instrument; the line says which program is arriving and that edits wait.
// Once 4101 has come, the editor shows it and an edit goes out.
TEST_F(ChannelProgramFollows, NoEditGoesOutForAProgramStillArriving) {
    using EditPath::Kind;
    putOn(4096, grand);
    CommandModule::Select_Program(0, 4096, false);
    PrgCOMM& w = openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[0] == "4096   Fake Grand"; }, 5000));
    MixerP& mixer = MixerP::instance();
    mixer.show();
    ASSERT_TRUE(returnOntoADuoWhoseCommonNeverAnswers());
    EXPECT_EQ(w.LCD()->Caption[0], "4101   arriving: edits wait");
    EXPECT_FALSE(w.LSUM()->LYR(0)->isVisible()) << "no layer row of the program before";
    EXPECT_EQ(mixer.Mix()->ChanBut(0)->xNum, "4101");
    EXPECT_EQ(mixer.Mix()->ChanBut(0)->nCaption, "not arrived");

    const QString waits =
        "Program 4101 on channel 1 has not arrived from the instrument yet: edits wait until it has.";
    const NQ1ProgClass& p = editProgram();
    const int64_t gain = p.CMN_E[55];
    const int64_t layerValue = New_ProgramModule::PRG_LAY(0, 0, 106);
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"common: Out Gain", [&] { New_ProgramModule::PCMN_ValueChanged(0, 55, gain + 1); }},
        {"common: a send type", [&] { New_ProgramModule::PCMN_ValueChanged(0, 176, 1); }},
        {"layer", [&] { New_ProgramModule::LAYR_ValueChanged(0, 0, 106, layerValue + 1); }},
        {"FM",
         [] { EditPath::Apply({.kind = Kind::Fm, .channel = 0, .index = 0, .number = 10, .value = 1}); }},
        {"organ", [] { New_ProgramModule::RQ8L_ValueChanged(0, 24, -6, true); }},
        {"control map",
         [] {
             EditPath::Apply({.kind = Kind::ControlMap, .channel = 0, .number = 0, .value = 64, .slot = 1});
         }},
        {"arpeggiator", [] { EditPath::Apply({.kind = Kind::Arp, .channel = 0, .number = 3, .value = 1}); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const size_t before = synth->received().size();
        const int applied = synth->editsApplied();
        const QByteArray commonBlock = p.DAT_C.toByteArray();
        e.edit();
        EditPath::FlushBlockSends();
        TestSupport::SettleLog([&] { return synth->received().size(); });
        EXPECT_EQ(said(), waits);
        EXPECT_EQ(synth->editsApplied(), applied) << "no edit reached the instrument";
        EXPECT_TRUE(
            sentToEditBuffer({synth->received().begin() + std::ptrdiff_t(before), synth->received().end()})
                .empty());
        EXPECT_EQ(p.CMN_E[55], gain);
        EXPECT_EQ(New_ProgramModule::PRG_LAY(0, 0, 106), layerValue);
        EXPECT_EQ(p.DAT_C.toByteArray(), commonBlock) << "nothing kept in the program before";
    }

    // 4101 answers the editor's own request: it shows, and edits go out.
    putOn(4101, duo);
    synth->answerMissing = true;
    // Brought to the front well after its last activation: it asks.
    const std::function<qint64()> realClock = EditorWindowBase::Clock;
    ScopedValue<std::function<qint64()>> later{
        EditorWindowBase::Clock, [realClock] { return realClock() + 10 * EditorWindowBase::kCoalesceMs; }};
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4101, duo); }, 5000));
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[0] == "4101   Duo Keys"; }, 5000));
    EXPECT_EQ(mixer.Mix()->ChanBut(0)->nCaption, "Duo Keys");
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const int applied = synth->editsApplied();
    const size_t before = synth->received().size();
    const int64_t arrivedGain = p.CMN_E[55];
    New_ProgramModule::PCMN_ValueChanged(0, 55, arrivedGain + 1);
    EditPath::FlushBlockSends();
    ASSERT_TRUE(MidiRig::waitFor(
        [&] { return synth->editsApplied() > applied || synth->received().size() > before; }, 5000));
    EXPECT_EQ(p.CMN_E[55], arrivedGain + 1);
    mixer.close();
    w.close();
}

// Back on program 4101, whose common never answers: the commands that change
// the channel's program on the instrument without a parameter edit (a layer's
// solo and mute, insert, duplicate, delete, paste, send and rename, a common
// pasted, an effect box inserted) send nothing and say that edits wait; once
// 4101 has come, the layer window's solo goes out.
TEST_F(ChannelProgramFollows, NoCommandGoesOutForAProgramStillArriving) {
    FailedTransferCloser closer; // should a command wait in vain
    putOn(4096, grand);
    CommandModule::Select_Program(0, 4096, false);
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
    LAYR& layerWindow = LAYR::instance();
    layerWindow.Edit_Layer(0, false);
    ASSERT_TRUE(returnOntoADuoWhoseCommonNeverAnswers());

    const QString waits =
        "Program 4101 on channel 1 has not arrived from the instrument yet: edits wait until it has.";
    const NQ1ProgClass& p = editProgram();
    const auto actions = Program_Menu_Module::StandardActions();
    const struct {
        const char* what;
        std::function<void()> press;
    } presses[] = {
        {"layer window: solo", [&] { emit layerWindow.SoloL->Click(1); }},
        {"layer window: mute", [&] { emit layerWindow.MuteL->Click(1); }},
        {"layer strip: insert a new layer", [] { Layer_Menu_Module::HandlerPopUpAdd(0, 1); }},
        {"layer strip: add the instrument's layer", [] { Layer_Menu_Module::HandlerPopUpAdd(0, 2); }},
        {"layer: duplicate", [] { Layer_Menu_Module::HandlerPopUpOne(0, 0, 9); }},
        {"layer: delete", [] { Layer_Menu_Module::HandlerPopUpOne(0, 0, 5); }},
        {"layer: initialize", [] { Layer_Menu_Module::HandlerPopUpOne(0, 0, 6); }},
        {"layer: send to the instrument", [] { Layer_Menu_Module::HandlerPopUpMIDI(0, 0, 2); }},
        {"layer: rename", [] { RenWin::Rename("LayerEdit", 0, QByteArray(20, 'R'), nullptr); }},
        {"program: rename", [] { RenWin::Rename("ProgComEdit", 0, QByteArray(20, 'R'), nullptr); }},
        {"common: paste", [&] { Program_Menu_Module::RunProgComEdit(0, 2, actions); }},
        {"effect box: insert", [] { FX_menu_Module::InsertBox(nullptr, ChainRef{1}, 0); }},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.what);
        emit ModelNotifications::instance().statusNote("before the press");
        const size_t before = synth->received().size();
        const int64_t layers = p.ProgramLayerNo;
        const auto solo = Layer_Module::SoloL_ON[0];
        const auto mute = Layer_Module::MuteL_ON[0];
        press.press();
        TestSupport::SettleLog([&] { return synth->received().size(); });
        EXPECT_EQ(said(), waits);
        EXPECT_EQ(synth->received().size(), before) << "nothing went to the instrument";
        EXPECT_EQ(p.ProgramLayerNo, layers);
        EXPECT_EQ(Layer_Module::SoloL_ON[0], solo);
        EXPECT_EQ(Layer_Module::MuteL_ON[0], mute);
    }
    EXPECT_EQ(layerWindow.SoloL->Value, 0) << "the switch shows what was sent";

    // 4101 answers the editor's own request: the solo goes out.
    putOn(4101, duo);
    synth->answerMissing = true;
    // Brought to the front well after its last activation: it asks.
    const std::function<qint64()> realClock = EditorWindowBase::Clock;
    ScopedValue<std::function<qint64()>> later{
        EditorWindowBase::Clock, [realClock] { return realClock() + 10 * EditorWindowBase::kCoalesceMs; }};
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4101, duo); }, 5000));
    layerWindow.Edit_Layer(0, false);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const size_t before = synth->received().size();
    emit layerWindow.SoloL->Click(1);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->received().size() > before; }, 5000));
    EXPECT_EQ(synth->received()[before].toHex(' ').toUpper(), "F0 07 46 03 00 22 00 00 01 F7");
    EXPECT_EQ(Layer_Module::SoloL_ON[0][0], 1);
    Layer_Module::SoloLayer(0, 0, 0);
}

// The rule sits in the one send path every command passes: a command with
// no line of its own (a send through the outbound as any window makes it) is
// refused while the program arrives, says so and sends nothing; once the
// program has come the same send goes out.
TEST_F(ChannelProgramFollows, TheSendPathRefusesEveryCommandOfAProgramStillArriving) {
    putOn(4096, grand);
    CommandModule::Select_Program(0, 4096, false);
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
    ASSERT_TRUE(returnOntoADuoWhoseCommonNeverAnswers());
    const QString waits =
        "Program 4101 on channel 1 has not arrived from the instrument yet: edits wait until it has.";
    using Out = ModelOutbound;
    const QByteArray layer = editProgram().LAY_X[0]->MLbL.toByteArray();
    const struct {
        const char* what;
        std::function<bool()> send;
    } sends[] = {
        {"a layer part",
         [&] {
             return Out::current().sendPart(
                 {.part = Out::EditPart::Layer, .channel = 0, .layer = 0, .data = layer, .flag = 1});
         }},
        {"the common part",
         [] { return Out::current().sendPart({.part = Out::EditPart::ProgramCommon, .channel = 0}); }},
        {"a layer command",
         [] { return Out::current().sendLayerCommand(Out::LayerCommand::Duplicate, 0, 0); }},
        {"a layer added", [] { return Out::current().sendLayerCommand(Out::LayerCommand::Add, 0, 1, 2043); }},
        {"a layer's name",
         [] {
             return Out::current().writeStored(
                 {.what = Out::Write::LayerNameEdit, .channel = 0, .index = 0, .data = QByteArray(20, 'N')});
         }},
        {"an effect box of the channel's chain",
         [] { return Out::current().sendBoxCommand(Out::BoxCommand::Bypass, 1, 0); }},
    };
    for (const auto& send : sends) {
        SCOPED_TRACE(send.what);
        emit ModelNotifications::instance().statusNote("before the send");
        const size_t before = synth->received().size();
        EXPECT_FALSE(send.send());
        TestSupport::SettleLog([&] { return synth->received().size(); });
        EXPECT_EQ(said(), waits);
        EXPECT_EQ(synth->received().size(), before) << "nothing went to the instrument";
    }

    putOn(4101, duo);
    synth->answerMissing = true;
    const std::function<qint64()> realClock = EditorWindowBase::Clock;
    ScopedValue<std::function<qint64()>> later{
        EditorWindowBase::Clock, [realClock] { return realClock() + 10 * EditorWindowBase::kCoalesceMs; }};
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4101, duo); }, 5000));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const size_t before = synth->received().size();
    EXPECT_TRUE(Out::current().sendPart({.part = Out::EditPart::Layer, .channel = 0, .layer = 0, .flag = 1}));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->received().size() > before; }, 5000));
    const auto sent =
        sentToEditBuffer({synth->received().begin() + std::ptrdiff_t(before), synth->received().end()});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(layerName(sent[0].data), "Duo Left");
}

// The instrument goes again before a return's common answers, after the
// return settled or right after its start-up's last answer, before it had
// settled: the edit program holds the program before it, none of which is
// the channel's program. Nothing of it is sent meanwhile, nor is an edit of
// it taken while away, nor are the windows told it is back while it is away;
// the channel's program is read anew at the return.
TEST_F(ChannelProgramFollows, TheInstrumentGoneBeforeAReturnsCommonAnswersSendsNothingOfThePastProgram) {
    const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, 0, 0, 0);
    for (const bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "gone after the return settled" : "gone before the return settled");
        FailedTransferCloser closer; // should a send wait in vain
        user.questions.clear();
        putOn(4200, stack);
        CommandModule::Select_Program(0, 4200, false);
        PrgCOMM& w = openEditor();
        ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
        int returns = 0;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::instrumentReturned, &context,
                         [&] { ++returns; });
        const int asked = synth->asked(common);
        powerCycle([&] {
            putOn(4096, grand);
            synth->dropPart(common);
            synth->answerMissing = false;
        });
        // The start-up has ended; the return settles on the loop's next turn.
        if (settled)
            ASSERT_TRUE(MidiRig::waitFor([&] { return returns > 0 && synth->asked(common) > asked; }, 5000));
        else
            ASSERT_EQ(returns, 0);
        size_t returned = 0;
        powerCycle([&] {
            if (!settled) {
                // What the return left to do is done while the instrument is away.
                bool turned = false;
                QTimer::singleShot(0, &context, [&] { turned = true; });
                EXPECT_TRUE(MidiRig::waitFor([&] { return turned; }, 5000));
                EXPECT_EQ(returns, 0) << "the windows were told it is back while it is away";
            }
            NQ1ProgClass& p = *EditObjects::Get().program(0);
            EXPECT_FALSE(p.Send(0, 0, true)) << "still arriving, with the instrument away";
            EXPECT_FALSE(EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24}).accepted);
            EXPECT_EQ(said(), "Program 4096 on channel 1 has not arrived from the instrument yet: edits wait "
                              "until it has.");
            putOn(4096, grand);
            synth->answerMissing = true;
            user.answer = true;
            returned = synth->received().size();
        });
        ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000))
            << editProgram().ProgramName().toStdString();
        EXPECT_TRUE(
            sentToEditBuffer({synth->received().begin() + std::ptrdiff_t(returned), synth->received().end()})
                .empty())
            << "nothing of \"Stack Copy\" went out as program 4096";
        EXPECT_TRUE(user.questions.isEmpty()) << "nothing was edited while away";
        ASSERT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[0] == "4096   Fake Grand"; }, 5000));
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// After a return whose program had not all arrived (its second layer never
// answered before the instrument went), Yes asks what is missing, then sends
// the program whole with the edits kept, and says what was done; should the
// missing part not come, nothing is sent and the line says what did not.
TEST_F(ChannelProgramFollows, YesAfterAReturnAsksWhatIsMissingThenSends) {
    for (const bool comes : {true, false}) {
        SCOPED_TRACE(comes ? "the missing layer comes" : "the missing layer does not come");
        putOn(4200, stack);
        CommandModule::Select_Program(0, 4200, false);
        PrgCOMM& w = openEditor();
        ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
        const DumpInstrument::PartKey second = DumpInstrument::Key(0, 2, 0, 1, 1);
        powerCycle([&] {
            putOn(4096, duo);
            synth->dropPart(second);
            synth->answerMissing = false;
        });
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth->asked(second) > 0; }, 5000));
        TestSupport::SettleLog([&] { return synth->received().size(); });
        ASSERT_EQ(editProgram().CommonProgram(), 4096);
        ASSERT_EQ(editProgram().LayerProgram(0), 4096);
        ASSERT_FALSE(editProgram().WholeProgram()) << "its second layer has not arrived";
        const int asked = synth->asked(second);
        TestSupport::TestClock clock;
        size_t returned = 0;
        int64_t edited = 0;
        powerCycle([&] {
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24});
            edited = editProgram().CMN_E[37];
            if (comes)
                putOn(4096, duo);
            user.answer = true;
            returned = synth->received().size();
        });
        // The open windows ask again at the return only once the program is
        // out: their answers, the instrument's program before, would replace the edits.
        std::optional<bool> sentWhenWindowsAsk;
        QObject context;
        QObject::connect(
            &ModelNotifications::instance(), &ModelNotifications::instrumentReturned, &context, [&] {
                const auto sent = sentToEditBuffer(
                    {synth->received().begin() + std::ptrdiff_t(returned), synth->received().end()});
                sentWhenWindowsAsk = !sent.empty() && sent.back().part == 0;
            });
        ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }, 5000));
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth->asked(second) > asked; }, 5000))
            << "the missing layer asked";
        if (comes) {
            ASSERT_TRUE(waitForProgramSentSince(returned));
            const auto sent = sentToEditBuffer(
                {synth->received().begin() + std::ptrdiff_t(returned), synth->received().end()});
            std::vector<QByteArray> layers;
            for (const Sent& s : sent)
                if (s.part == 1 && s.index < 2)
                    layers.push_back(layerName(s.data));
            EXPECT_EQ(layers, layerNames(duo));
            EXPECT_EQ(QByteArray(sent.back().data.toByteArray().constData()), "Duo Keys");
            TestSupport::SettleLog([&] { return synth->received().size(); });
            EXPECT_EQ(sentWhenWindowsAsk, true);
            EXPECT_EQ(editProgram().CMN_E[37], edited) << "the edit made while away is kept";
            EXPECT_EQ(editProgram().WholeProgram(), 4096);
            EXPECT_EQ(said(),
                      "Program 4096 was sent to channel 1 with the edits made while the instrument "
                      "was away, after layer 2 came from the instrument.");
        } else {
            TestSupport::SettleLog([&] { return synth->received().size(); });
            clock.PassSilence();
            EXPECT_EQ(said(),
                      "The edited program of channel 1 was not sent: layer 2 of program 4096 did "
                      "not arrive from the instrument.");
            EXPECT_TRUE(sentToEditBuffer(
                            {synth->received().begin() + std::ptrdiff_t(returned), synth->received().end()})
                            .empty());
            EXPECT_EQ(sentWhenWindowsAsk, false) << "the windows ask again once the wait has ended";
        }
        synth->answerMissing = true;
        user.questions.clear();
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Back on a one-layer program under editors of a three-layer one: the layer
// editor of a layer the program no longer has closes and says so, Program
// Common's layer rows never show the program before under the new header,
// and an edit of the gone layer is refused aloud, its value left as stored.
TEST_F(ChannelProgramFollows, EditorsOfTheProgramBeforeFollowTheProgramNow) {
    putOn(4200, stack);
    PrgCOMM& w = openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.LSUM()->LYR(2)->CapName == "Warm Pad"; }, 5000));
    Commands::Run(Commands::Names::LayerEdit, 0, 2, true);
    ASSERT_TRUE(LAYR::exists() && LAYR::instance().isVisible());

    QStringList notes;
    QStringList rowsUnderNewHeader;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, &context,
                     [&](const QString& text) { notes << text; });
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::programPartChanged, &context,
                     [&](int channel, ModelNotifications::ProgramPart part) {
                         if (channel == 0 && part == ModelNotifications::ProgramPart::Common &&
                             w.LCD()->Caption[0].startsWith("4096"))
                             rowsUnderNewHeader << w.LSUM()->LYR(0)->CapName;
                     });
    powerCycle([&] { putOn(4096, grand); });
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.LSUM()->LYR(0)->CapName == "Grand Body"; }, 5000));
    ASSERT_FALSE(rowsUnderNewHeader.isEmpty());
    for (const QString& row : rowsUnderNewHeader)
        EXPECT_TRUE(row.isEmpty() || row == "Grand Body") << row.toStdString();
    EXPECT_FALSE(LAYR::exists() && LAYR::instance().isVisible()) << "program 4096 has no layer 3";
    EXPECT_TRUE(notes.contains("Layer 3 closed: program 4096 on channel 1 has no layer 3."))
        << notes.join("\n").toStdString();

    notes.clear();
    const int64_t stored = New_ProgramModule::PRG_LAY(0, 2, 106);
    New_ProgramModule::LAYR_ValueChanged(0, 2, 106, stored + 1);
    EXPECT_EQ(New_ProgramModule::PRG_LAY(0, 2, 106), stored) << "the control shows what is stored";
    EXPECT_EQ(notes, QStringList{"Nothing stored or sent: the program on channel 1 has no layer 3."});
    w.close();
}

// A program chosen in the bank that the working copy holds whole is the edit
// program at once, every layer of it, before anything arrives; the next
// choice, one the working copy does not hold, is asked from the instrument
// whole and shows nothing of the program before meanwhile.
TEST_F(ChannelProgramFollows, AChosenProgramIsTheEditProgramWhole) {
    putOn(4200, stack);
    PrgCOMM& w = openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4200, stack); }, 5000));
    NQ1ProgClass image;
    ProgramFixtures::Receive(image, duo);
    D::NQ1OBJ->Program[4097]->DATA = image.Render_Obj();
    putOn(4097, duo);
    CommandModule::Select_Program(0, 4097, false);
    EXPECT_TRUE(isWhole(4097, duo)) << "taken from the working copy: "
                                    << editProgram().ProgramName().toStdString();
    EXPECT_EQ(w.LCD()->Caption[0], "4097   Duo Keys");

    putOn(4096, grand);
    CommandModule::Select_Program(0, 4096, false);
    EXPECT_FALSE(editProgram().WholeProgram()) << "nothing of 4097 counts as 4096";
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000))
        << editProgram().ProgramName().toStdString() << ", " << editProgram().ProgramLayerNo << " layers";
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.LCD()->Caption[3] == "Layers: 1"; }, 5000));
    EXPECT_EQ(w.LCD()->Caption[0], "4096   Fake Grand");
    w.close();
}

// A program that came from the instrument takes a layer from each insert:
// the common naming one layer more, the new layer and the common again reach
// the edit buffer, and the editor counts the layer it holds; nothing says
// the program has not arrived.
TEST_F(ChannelProgramFollows, ALayerInsertedIntoAProgramFromTheInstrumentIsWritten) {
    putOn(4096, grand);
    CommandModule::Select_Program(0, 4096, false);
    ASSERT_FALSE(editProgram().WholeProgram()) << "asked from the instrument, not taken from the copy";
    PrgCOMM& w = openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
    // The editor's own deferred request has been answered: an answer after a
    // press would bring back the common before it.
    ASSERT_TRUE(MidiRig::waitFor([&] { return !w.Dreq().isActive(); }, 5000));
    const struct {
        const char* what;
        std::function<void()> press;
    } presses[] = {
        {"layer strip: insert a new layer", [] { Layer_Menu_Module::HandlerPopUpAdd(0, 1); }},
        {"layer menu: add a new layer", [] { Layer_Menu_Module::HandlerPopUpOne(0, 0, 4); }},
        {"add menu: a new layer", [] { Layer_Menu_Module::HandlerPopUpOne(0, 0, 8); }},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.what);
        TestSupport::SettleLog([&] { return synth->received().size(); });
        emit ModelNotifications::instance().statusNote("before the press");
        const size_t before = synth->received().size();
        const int64_t layers = editProgram().ProgramLayerNo;
        press.press();
        ASSERT_TRUE(waitForProgramSentSince(before));
        TestSupport::SettleLog([&] { return synth->received().size(); });
        const auto sent =
            sentToEditBuffer({synth->received().begin() + std::ptrdiff_t(before), synth->received().end()});
        std::string parts;
        for (const Sent& x : sent)
            parts += std::to_string(x.part) + ":" + std::to_string(x.index) + " ";
        ASSERT_EQ(sent.size(), 3u) << parts << said().toStdString();
        EXPECT_EQ(sent[0].part, 0);
        EXPECT_EQ(sent[1].part, 1);
        EXPECT_EQ(sent[1].index, layers) << "the new last layer";
        EXPECT_EQ(sent[2].part, 0);
        EXPECT_TRUE(synth->part(DumpInstrument::Key(0, 2, 0, 1, int(layers))).has_value());
        EXPECT_EQ(editProgram().ProgramLayerNo, layers + 1);
        EXPECT_EQ(said(), "before the press");
        if (WinCopyLayer* copy = WinCopyLayer::ifOpen())
            copy->close();
    }
    w.close();
}

// During a return onto a program whose common never answers, the layer
// editor names that program as arriving, as Program Common does, never the
// layer of the program before; once the program has come it names its layer.
TEST_F(ChannelProgramFollows, TheLayerEditorSaysTheProgramIsArrivingDuringAReturn) {
    putOn(4096, grand);
    CommandModule::Select_Program(0, 4096, false);
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4096, grand); }, 5000));
    LAYR& layerWindow = LAYR::instance();
    layerWindow.Edit_Layer(0, false);
    ASSERT_TRUE(MidiRig::waitFor([&] { return layerWindow.LCD->text() == "01   Grand Body"; }, 5000))
        << layerWindow.LCD->text().toStdString();
    ASSERT_TRUE(returnOntoADuoWhoseCommonNeverAnswers());
    EXPECT_EQ(layerWindow.LCD->text(), "4101   arriving: edits wait");

    putOn(4101, duo);
    synth->answerMissing = true;
    const std::function<qint64()> realClock = EditorWindowBase::Clock;
    ScopedValue<std::function<qint64()>> later{
        EditorWindowBase::Clock, [realClock] { return realClock() + 10 * EditorWindowBase::kCoalesceMs; }};
    openEditor();
    ASSERT_TRUE(MidiRig::waitFor([&] { return isWhole(4101, duo); }, 5000));
    EXPECT_TRUE(MidiRig::waitFor([&] { return layerWindow.LCD->text() == "01   Duo Left"; }, 5000))
        << layerWindow.LCD->text().toStdString();
}

// The multi editor opened while the instrument is away says the multi was
// not received and why; once the instrument is back its line no longer says
// that nothing is connected.
TEST_F(ChannelProgramFollows, TheMultiEditorsLineFollowsTheConnection) {
    QPointer<SetupWin> multiWindow;
    QString whileAway;
    powerCycle([&] {
        Commands::Run(Commands::Names::SETUPEDITZones);
        multiWindow = SetupWin::ifOpen();
        ASSERT_TRUE(multiWindow);
        whileAway = multiWindow->Stat()->text();
    });
    ASSERT_TRUE(multiWindow);
    EXPECT_TRUE(whileAway.startsWith("The multi was not received. Not Connected")) << whileAway.toStdString();
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_FALSE(multiWindow->Stat()->text().contains("Not Connected"))
        << multiWindow->Stat()->text().toStdString();
    multiWindow->close();
}

} // namespace

namespace {

// The mixer open at a return: the start-up reads the volumes, the return
// asks the common of the channel it follows, the mixer the other channels;
// nothing is asked twice (the mixer's own request on top of the return's
// asked each part of the followed channel again).
TEST_F(ChannelProgramFollows, WithTheMixerOpenAReturnAsksEachPartOnce) {
    // The fake holds channel 1's program only: the mixer's run ends at
    // channel 2, once its silence passes on the test's clock.
    TestSupport::TestClock clock;
    const QByteArray second =
        Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7});
    const auto runEndsAtChannel2 = [&](size_t since) {
        const auto& all = synth->received();
        ASSERT_TRUE(MidiRig::waitFor(
            [&] {
                return Mix_Module::Running() && Mix_Module::WaitingFor() == 1 &&
                       std::find(all.begin() + std::ptrdiff_t(since), all.end(), second) != all.end();
            },
            5000))
            << "the mixer asked for channel 2 (running " << Mix_Module::Running() << ", waiting for "
            << Mix_Module::WaitingFor() << ", asked "
            << (std::find(all.begin() + std::ptrdiff_t(since), all.end(), second) != all.end()) << ")";
        TestSupport::SettleLog([&] { return synth->received().size(); });
        clock.PassSilence();
        ASSERT_TRUE(MidiRig::waitFor([] { return !Mix_Module::Running(); }, 5000));
    };
    MixerP& mixer = MixerP::instance();
    mixer.showMe();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&mixer, &e);
    ASSERT_NO_FATAL_FAILURE(runEndsAtChannel2(0));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    const size_t from = synth->received().size();

    powerCycle([] {});
    ASSERT_NO_FATAL_FAILURE(runEndsAtChannel2(from)) << "the mixer read the channels again";
    TestSupport::SettleLog([&] { return synth->received().size(); });
    std::map<QByteArray, int> asked;
    for (size_t i = from; i < synth->received().size(); ++i)
        if (const QByteArray& m = synth->received()[i]; m.size() == 13 && Bytes::at(m, 11) == 0)
            ++asked[m.toHex(' ').toUpper()];
    QStringList twice;
    for (const auto& [request, times] : asked)
        if (times > 1)
            twice << QString::fromLatin1(request) + QStringLiteral(" x%1").arg(times);
    EXPECT_TRUE(twice.isEmpty()) << twice.join(", ").toStdString();
    EXPECT_EQ(asked["F0 07 46 03 00 02 00 00 00 00 00 00 F7"], 1) << "the common of the followed channel";
    EXPECT_EQ(asked["F0 07 46 03 00 04 00 00 00 03 00 00 F7"], 1) << "the volumes, by the start-up";
}

} // namespace
