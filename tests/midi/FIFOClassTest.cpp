/*
 * Follows replies through FIFOClass from the raw message to its effect. The first half uses a
 * subclass that only notes which handler was reached, which isolates the dispatcher: routing by
 * slot, area and part, size checks, the identity exchange at start-up, object walks and
 * acknowledgements. The second half runs the real program handlers and checks what lands in the
 * edit buffers and what the notification hub announces. Much of the state is global, such as the
 * pending acknowledgement code, the start-up step and the current channel, so tests set it before
 * sending and the fixtures reset part of it afterwards.
 */
#include "midi/FIFOClass.h"

#include "state/Declaration_Module.h"
#include "state/NewMLTModule.h"
#include "editors/program/LayerSummaryPresenter.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "midi/Opcode_Module.h"
#include "midi/ReplyHooks.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/FakeTransferWindow.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/RequestLog.h"
#include "support/ScopedValue.h"
#include "ui/widgets/Global_Module.h"
#include "windows/main/ProgramPanelPresenter.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QStringList>

namespace {

// Records which handler each message reached.
class RecordingFIFO : public FIFOClass {
public:
    QStringList calls;

    // The overrides store nothing, so the models keep what the fixture put there and a test can
    // send filler bytes as payload.
    void ReceiveBUFR_Program(const MemoryBlock&, int slot, int, int part, int index, int) override {
        calls << QString("program %1 %2 %3").arg(slot).arg(part).arg(index);
    }
    void ReceiveBUFR_Master(const MemoryBlock&, int part) override {
        calls << QString("master %1").arg(part);
    }
    void ReceiveBUFR_Setup(const MemoryBlock&, int, int, int part, int, int) override {
        calls << QString("setup %1").arg(part);
    }
    void ReceiveFUN_Multi(const MemoryBlock&, int, int, int part, int, int) override {
        calls << QString("multi fun %1").arg(part);
    }
    // The size is noted as well, because it shows what the dispatcher passes on: the payload
    // including its closing F7.
    void Receive_Edit_Alg(int slot, int index, const QByteArray& payload) override {
        calls << QString("alg %1 %2 %3").arg(slot).arg(index).arg(payload.size());
    }
    void Receive_Edit_FX_Chain(const QByteArray&, int index) override {
        calls << QString("chain %1").arg(index);
    }
    void Receive_Edit_FX_ChainBox(const QByteArray&, int box) override {
        calls << QString("box %1").arg(box);
    }
    void Receive_Edit_FX_VP(const QByteArray&, int index) override { calls << QString("vp %1").arg(index); }
    void Receive_ROM_Prog_Comm_Cur(int64_t n, const QByteArray&) override {
        calls << QString("rom comm %1").arg(n);
    }
    void Receive_ROM_FX_Chain_Cur(int64_t n, const QByteArray&) override {
        calls << QString("rom chain %1").arg(n);
    }
    void Receive_ROM_FX_ChainBox_Cur(int64_t n, int box, const QByteArray&) override {
        calls << QString("rom box %1 %2").arg(n).arg(box);
    }
    // The returned text matters: the dispatcher puts it behind "Received: " in the progress
    // window.
    QString Receive_ROM_Alg(int64_t n, const QByteArray&, bool single) override {
        calls << QString("stored alg %1 %2").arg(n).arg(single);
        return "Alg " + QString::number(n);
    }
};

// F0 07 46 03 00, area, bank, program, slot, part, index, status, payload, F7.
MemoryBlock reply(int area, int number, int slot, int part, int index, int status, int payloadSize) {
    // Builds a complete message with filler data. The number is split into 7-bit halves, so 300
    // goes out as 2 and 44. With payloadSize 0 only F7 follows the status, which together with
    // status 0 is an acknowledgement.
    QByteArray m = QByteArray::fromHex("F007460300");
    for (int b : {area, number / 128, number % 128, slot, part, index, status})
        m.append(char(b));
    m.append(QByteArray(payloadSize, '\x11'));
    m.append(char(0xF7));
    return MemoryBlock::fromByteArray(m);
}

// A dump request as the dispatcher's follow-up asked for it: a stored object
// by number, an edit buffer by channel and layer.
QString describe(const TestSupport::RequestLog::Request& r) {
    // Number 0 stands for the edit buffer. For a stored object the channel is printed as 0, so
    // tests do not depend on which channel a request happened to carry. The layer index is printed
    // in both cases.
    const bool stored = r.id != 0;
    if (r.area == 4 && r.part == 0)
        return "ask master midi";
    if (r.area == 2 && r.part == 1)
        return QString("ask layer %1 %2 %3").arg(r.id).arg(stored ? 0 : r.channel).arg(r.index);
    if (r.area == 5)
        return QString("ask alg %1 %2 %3").arg(r.id).arg(stored ? 0 : r.channel).arg(stored ? 0 : r.index);
    if (r.area == 11 && r.part == 0)
        return QString("ask multi %1").arg(r.id);
    if (r.area == 13 && r.part == 0)
        return QString("ask chain %1").arg(r.id);
    // Box requests carry the box as part 16 + box, so 16 is taken off again.
    if (r.area == 13 && r.part >= 16)
        return QString("ask box %1 %2").arg(r.id).arg(r.part - 16);
    return QString("ask area %1 part %2").arg(r.area).arg(r.part);
}

// Holds the recording receiver, the request log and the prompt used by the dispatcher tests, with
// one prepared chain in the object store. The acknowledgement code is zeroed before and after each
// test, as a code left pending would swallow the next acknowledgement.
class FIFOFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Model_Module::Set_Model_NQE();
        // Stored chain 7 holds three boxes: its base marker 0 0 20 right after
        // the name, the box count 349 bytes on.
        Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
        QByteArray chain = QByteArray(20, 'c') + QByteArray::fromHex("000014") + QByteArray(400, '\0');
        // The marker's last byte sits at index 22, so the count lands at 22 + 349 = 371, inside
        // the 423-byte image.
        chain[22 + 349] = 3;
        Declaration_Module::NQ1OBJ->FXXChain[7]->CopyFrom(MemoryBlock::fromByteArray(chain));
        Opcode_Module::ACK_OPCODE = 0;
    }
    void TearDown() override { Opcode_Module::ACK_OPCODE = 0; }

    RecordingFIFO fifo;
    TestSupport::RequestLog requests{describe};
    RecordingPrompt user;
    // A reference into the prompt, so it has to be declared after user.
    QStringList& messages = user.messages;
    static QString online() { return MIDI_IO::instance().StatC->text(); }
    // Trims the expected text, so the blank in front of the names in the tables below does not
    // count.
    static QString said(const char* status) { return QString(status).trimmed(); }
};

} // namespace

TEST_F(FIFOFixture, RoutesDataRepliesBySlotAreaAndPart) {
    struct Case {
        MemoryBlock message;
        const char* expected; // "" = nothing
    };
    // Parts 16 to 32 of area 13 are boxes 0 to 16, and part 33 is already outside. The algorithm
    // case records 29 because F7 is passed on with its 28 data bytes. Slot 32 marks a stored
    // object and is looked at before the area.
    const Case cases[] = {
        {reply(2, 0, 3, 1, 4, 1, 20), "program 3 1 4"},
        {reply(4, 0, 0, 2, 0, 1, 20), "master 2"},
        {reply(5, 0, 1, 0, 2, 1, 28), "alg 1 2 29"},
        {reply(11, 0, 0, 2, 0, 1, 20), "setup 2"},
        {reply(13, 0, 0, 0, 7, 1, 20), "chain 7"},
        {reply(13, 0, 0, 16, 0, 1, 20), "box 0"},
        {reply(13, 0, 0, 32, 0, 1, 20), "box 16"},
        {reply(13, 0, 0, 33, 0, 1, 20), ""},
        {reply(13, 0, 0, 4, 3, 1, 20), "vp 3"},
        {reply(3, 0, 0, 0, 0, 1, 20), ""},
        {reply(99, 0, 0, 0, 0, 1, 20), ""},
        {reply(2, 0, 3, 1, 4, 1, 0), ""}, // no payload
        // A stored object goes to the stored-object handlers whatever its area.
        {reply(2, 300, 32, 0, 0, 1, 20), "rom comm 300"},
    };
    for (const Case& c : cases) {
        fifo.calls.clear();
        fifo.Receive(c.message);
        EXPECT_EQ(fifo.calls.join(", "), QString(c.expected));
    }
}

TEST_F(FIFOFixture, WrongSizeAlgorithmIsNotDecodedAndWarnsEverySecondTime) {
    // The sizes in the text leave one byte out: 12 header bytes, 27 data bytes and F7 make 40,
    // reported as 39. The second reply is wrong too but stays silent, as its 41 does not appear;
    // the third warns again.
    for (int payload : {27, 29, 27}) {
        fifo.Receive(reply(5, 0, 1, 0, 0, 1, payload));
    }
    EXPECT_TRUE(fifo.calls.isEmpty());
    EXPECT_EQ(messages, QStringList({"Expected size : 40 Received: 39", "Expected size : 40 Received: 39"}));
}

TEST_F(FIFOFixture, DataRepliesClearOnlyLowAcknowledgementCodes) {
    // 1301 is low enough to be cleared by a reply that carries data, while 3000 survives the same
    // reply. An empty reply clears neither, because it is dropped before that step.
    Opcode_Module::ACK_OPCODE = 1301;
    fifo.Receive(reply(2, 0, 0, 0, 0, 1, 0)); // no payload: untouched
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 1301);
    fifo.Receive(reply(2, 0, 0, 0, 0, 1, 10));
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0);
    Opcode_Module::ACK_OPCODE = 3000;
    fifo.Receive(reply(2, 0, 0, 0, 0, 1, 10));
    EXPECT_EQ(Opcode_Module::ACK_OPCODE, 3000);
}

TEST_F(FIFOFixture, OwnMessagesSkipTheWindowBranches) {
    // The same chain part reaches the "vp" handler through Receive, so Receive_OFF must be what
    // holds it back here.
    fifo.Receive_OFF(reply(13, 0, 0, 4, 3, 1, 20));
    fifo.Receive_OFF(reply(12, 0, 0, 0, 0, 1, 20));
    EXPECT_TRUE(fifo.calls.isEmpty());
    // While the multi receive pop-up waits, the instrument's multi parts take
    // its path; what we sent ourselves, and everything once it is down, the
    // normal one.
    {
        // The flag holds only inside this block; the last reply is sent after it and takes the
        // normal path again.
        ScopedValue<bool> waiting{NewMLTModule::RecMLT_ON, true};
        fifo.Receive(reply(11, 0, 0, 2, 0, 1, 20));
        fifo.Receive_OFF(reply(11, 0, 0, 2, 0, 1, 20));
    }
    fifo.Receive(reply(11, 0, 0, 2, 0, 1, 20));
    // In order: the pop-up's handler, our own message sent while the pop-up waits, and the
    // instrument's reply after it.
    EXPECT_EQ(fifo.calls, QStringList({"multi fun 2", "setup 2", "setup 2"}));
}

TEST_F(FIFOFixture, ForeignOrTruncatedMessagesAreDropped) {
    MemoryBlock foreign = reply(2, 0, 3, 1, 4, 1, 20);
    // Bytes 2 and 4 belong to the fixed header 07 46 03 00, and a difference in either makes the
    // message foreign.
    foreign.setByte(2, 0x45); // another family
    fifo.Receive(foreign);
    MemoryBlock otherDevice = reply(2, 0, 3, 1, 4, 1, 20);
    otherDevice.setByte(4, 0x05);
    fifo.Receive(otherDevice);
    // This one ends after the object number, before the slot, part, index and status that routing
    // needs. The next is an identity reply that stops before any maker or model bytes.
    fifo.Receive(MemoryBlock::fromByteArray(QByteArray::fromHex("F007460300020000")));
    fifo.Receive(MemoryBlock::fromByteArray(QByteArray::fromHex("F07E0006")));
    EXPECT_TRUE(fifo.calls.isEmpty());
}

TEST_F(FIFOFixture, IdentityReplyNamesTheModelAndStartsTheMasterRequests) {
    struct Case {
        const char* bytes;
        const char* status;
        bool answered;
    };
    // After 06 02 come the maker, two family bytes, two model bytes and the version as text. A
    // zero in the last place means a one-digit minor number, so "2.1" is shown as 2.01. Model 09
    // belongs to a known family and counts as answered, but its status line stays empty. Family 45
    // is reported as unknown.
    const Case cases[] = {
        {"F07E7F0602074600030032 2E 31 30F7", " Vantrell NQ2 SE OS Software version: 2.10", true},
        {"F07E7F0602074600030032 2E 31 00F7", " Vantrell NQ2 SE OS Software version: 2.01", true},
        {"F07E7F0602074100030032 2E 31 30F7", " Vantrell NQ2 SE OS Software version: 2.10", true},
        {"F07E7F0602074600090032 2E 31 30F7", "", true},
        {"F07E7F0602074500030032 2E 31 30F7", "Connected - Device Unknown", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Global_Module::offline = false;
        MIDI_Module::ON_START_Sequence = 101;
        requests.clear();
        fifo.Receive(MemoryBlock::fromByteArray(QByteArray::fromHex(QByteArray(c.bytes).replace(' ', ""))));
        EXPECT_EQ(online(), said(c.status));
        // The global named offline turns true when the family is recognised and stays false for
        // the unknown device.
        EXPECT_EQ(Global_Module::offline, c.answered);
        // Even the unknown device moves the start-up on to the master MIDI request.
        EXPECT_EQ(MIDI_Module::ON_START_Sequence, 202);
        EXPECT_EQ(requests, QStringList({"ask master midi"}));
    }
    // Outside start-up the reply asks for nothing.
    requests.clear();
    // The step is 202 by now, left there by the last case, and only step 101 starts the requests.
    fifo.Receive(MemoryBlock::fromByteArray(QByteArray::fromHex("F07E7F060207460003003232313130F7")));
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(FIFOFixture, OlderFamilyIsShownAndSomeModelsRefused) {
    Global_Module::offline = false;
    MIDI_Module::ON_START_Sequence = 101;
    // This family is named on the status line with its version digits shown as they come, without
    // a point. The start-up step stays at 101, so no master request follows.
    fifo.Receive(MemoryBlock::fromByteArray(QByteArray::fromHex("F07E7F06020700400F0F32313130F7")));
    EXPECT_EQ(online(), "Vantrell NQ1X OS Software version: 2110");
    EXPECT_FALSE(Global_Module::offline);
    EXPECT_EQ(MIDI_Module::ON_START_Sequence, 101);
    EXPECT_TRUE(user.refusals.isEmpty());
    fifo.Receive(MemoryBlock::fromByteArray(QByteArray::fromHex("F07E7F06020700400A0A32313130F7")));
    // The refusal goes through its own prompt, which is why the ordinary message list must stay
    // empty.
    EXPECT_EQ(user.refusals, QStringList({"This vesion will not work correctly with the NQ1T."}));
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(FIFOFixture, StartRecRequestsAndShowsWhatItAsksFor) {
    FakeTransferWindow window;
    fifo.StartRec(206, 3, 2, &window);
    // The window counts layers from one, so index 2 is announced as Layer 3, while the request
    // itself carries 2.
    EXPECT_EQ(window.Text, "Requesting Layer 3...");
    fifo.StartRec(9, 1, 5, &window);
    fifo.StartRec(201, 1, 5, &window);
    fifo.RequestOne(201, 133);
    fifo.StartRec(5, 1, 5, &window);
    // Type 5 is remembered as the receive type but adds no request: the list ends with algorithm
    // 133, asked for by RequestOne.
    EXPECT_EQ(fifo.RecType, 5);
    EXPECT_EQ(requests,
              QStringList({"ask layer 0 3 2", "ask multi 133", "ask alg 1 0 0", "ask alg 133 0 0"}));
}

TEST_F(FIFOFixture, StoredChainWalksBoxByBoxThenToTheNextChain) {
    FakeTransferWindow window;
    // Browse mode: chain 7 with three boxes.
    fifo.Receive(reply(13, 7, 32, 0, 0, 1, 20));
    fifo.Receive(reply(13, 7, 32, 16, 0, 1, 20));
    fifo.Receive(reply(13, 7, 32, 17, 0, 1, 20));
    fifo.Receive(reply(13, 7, 32, 18, 0, 1, 20));
    // The base asks for box 0, and each box asks for the next until the stored count of three is
    // reached. That count comes from the fixture's chain 7, which the recording handlers leave
    // unchanged. The reply for box 2 asks for nothing more.
    EXPECT_EQ(requests, QStringList({"ask box 7 0", "ask box 7 1", "ask box 7 2"}));

    // Walk of all chains: after the last box the next chain follows.
    requests.clear();
    fifo.StartRec(13, 0, 0, &window);
    fifo.Receive(reply(13, 7, 32, 18, 0, 1, 20));
    // Starting the walk asks for chain 1. The next number is taken from the reply and not from a
    // counter of its own, so the last box of chain 7 leads to chain 8.
    EXPECT_EQ(requests, QStringList({"ask chain 1", "ask chain 8"}));

    // One chain: the window closes after its last box.
    fifo.StartRec(501, 0, 7, &window);
    fifo.Receive(reply(13, 7, 32, 18, 0, 1, 20));
    EXPECT_EQ(window.CloseFired, 1);
}

TEST_F(FIFOFixture, AlgorithmWalkStopsOnAWrongSize) {
    FakeTransferWindow window;
    fifo.StartRec(200, 0, 0, &window);
    // Starting the walk has already asked for something; clearing the log leaves just the
    // follow-ups.
    requests.clear();
    fifo.Receive(reply(5, 12, 32, 0, 0, 1, 28));
    EXPECT_EQ(window.Text, "Received: Alg 12");
    // The progress value is the algorithm's number as it came in the reply.
    EXPECT_EQ(window.Value, 12);
    fifo.Receive(reply(5, 13, 32, 0, 0, 1, 27));
    // Algorithm 12 has the right size and leads to 13. The reply for 13 is one byte short, so 14
    // is never asked for and the walk ends there.
    EXPECT_EQ(requests, QStringList({"ask alg 13 0 0"}));
}

TEST_F(FIFOFixture, AcknowledgementGoesToThePendingFollowUpBeforeTheQueue) {
    auto spool = std::make_shared<SpoolClass>();
    FakeTransferWindow window;
    spool->Add("m0", "", -1);
    spool->Add("m1", "", -1);
    spool->Add("m2", "", -1);
    Write_Module::SendSpool = spool;
    // The callback runs while the spool's window is up, which is when a real instrument would
    // acknowledge. The first message is already out then, so the pointer stands at 1.
    window.WhileShown = [&] {
        Opcode_Module::ACK_OPCODE = 1301;
        // With a follow-up code pending, this acknowledgement is used up by the follow-up, which
        // clears the code; the pointer must not move. The second one finds no code and sends the
        // next message.
        fifo.Receive(reply(2, 300, 32, 1, 0, 0, 0));
        EXPECT_EQ(spool->Pointer, 1) << "the queue moved while a follow-up was pending";
        EXPECT_EQ(Opcode_Module::ACK_OPCODE, 0) << "the follow-up did not run";
        fifo.Receive(reply(2, 300, 32, 1, 0, 0, 0));
        EXPECT_EQ(MIDI_Module::SysexSend, "m1");
        window.CloseNow();
    };
    SpoolClass::SmallWindow = [&] { return &window; };
    spool->Start(1);
    // The hook and the global spool refer to objects of this test, so both are let go before it
    // ends.
    SpoolClass::SmallWindow = nullptr;
    Write_Module::SendSpool.reset();
}

// ---- Program edit-buffer replies ----

namespace {

// Builds a reply for the edit buffer of one channel, with number 0 and status 1. The payload must
// bring its own F7, which lets a test shorten or lengthen it freely.
MemoryBlock programReply(int slot, int part, int index, const QByteArray& payload) {
    QByteArray m = QByteArray::fromHex("F00746030002");
    for (int b : {0, 0, slot, part, index, 1})
        m.append(char(b));
    return MemoryBlock::fromByteArray(m + payload);
}

// A stored program's common reply in browse mode (slot 32).
MemoryBlock storedCommonReply(int number) {
    QByteArray m = QByteArray::fromHex("F00746030002");
    for (int b : {number / 128, number % 128, 32, 0, 0, 1})
        m.append(char(b));
    // 172 data bytes and F7 give the size of 184 that a program's common part must have. The
    // content is filler, so text shown after this reply cannot have come from it.
    return MemoryBlock::fromByteArray(m + QByteArray(172, '\x01') + '\xF7');
}

// Runs the real receiver against sixteen fresh edit programs, one per channel, and collects what
// the hub announces, turned into panel and caption text by the same presenter the windows use.
// TearDown clears the programs, the object store and the selection, since they are global.
class ProgramReplies : public ::testing::Test {
protected:
    void SetUp() override {
        Model_Module::Set_Model_NQE();
        for (int c = 0; c < 16; ++c) {
            Program_Banks_Module::NQ1EDIT[c] = std::make_shared<NQ1ProgClass>();
            Program_Banks_Module::NQ1EDIT[c]->SetChannel(c);
        }
        using N = ModelNotifications;
        auto& hub = N::instance();
        QObject::connect(&hub, &N::layerSummaryArrived, &followers,
                         [this](int, int k, const N::LayerSummary& b) { buttons.emplace_back(k, b); });
        QObject::connect(&hub, &N::programPanelChanged, &followers, [this](int64_t n, N::PanelChange what) {
            // The presenter may have nothing to show, and then the old lines stay. Tests clear
            // them first to tell the two apart.
            if (const auto panel = ProgramPanelPresenter::Changed(n, what))
                lines = panel->lines;
        });
        QObject::connect(&hub, &N::channelCaptionChanged, &followers,
                         [this](int c, const N::ChannelProgram& p, N::CaptionChange what) {
                             captions << QString::number(c) + "|" +
                                             ProgramPanelPresenter::ChannelCaption(c, p, what);
                         });
        QObject::connect(&hub, &N::storedObjectChanged, &followers, [this](int type, int) {
            if (type == ObjProgramClass::kObjectType)
                ++repaints;
        });
        QObject::connect(&hub, &N::programPropertiesChanged, &followers, [this](int n) { properties << n; });
    }
    void TearDown() override {
        Program_Banks_Module::NQ1EDIT.fill(nullptr);
        Declaration_Module::NQ1OBJ.reset();
        Declaration_Module::CUR_CHANNEL = 0;
        Declaration_Module::CUR_Prg.fill(0);
        Declaration_Module::PrgCOMM_Win = false;
        Declaration_Module::ProgProp_Win = 0;
    }
    NQ1ProgClass& program(int c) { return *Program_Banks_Module::NQ1EDIT[c]; }

    RecordingPrompt user;
    QStringList& messages = user.messages;
    std::vector<std::pair<int, ModelNotifications::LayerSummary>> buttons;
    QStringList lines;
    QStringList captions;
    int repaints = 0;
    QList<int> properties;
    QObject followers; // the windows' side of the hub, for this test only; goes first
};

} // namespace

TEST_F(ProgramReplies, WholeBlocksOfTheWrongSizeAreReportedAndNotStored) {
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::OrganProgram();
    struct Case {
        int part;
        QByteArray payload;
        int expected;
    };
    const Case cases[] = {
        {0, parts.commonPart(), 184},
        {1, parts.layerPart(0), 376},
        {2, parts.organPart(), 118},
    };
    for (const Case& c : cases) {
        for (int delta : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "part " << c.part << " delta " << delta);
            messages.clear();
            const MemoryBlock common = program(2).DAT_C;
            const MemoryBlock organ = program(2).DAT_K;
            const MemoryBlock layer = program(2).LAY_X[0]->MLbL;
            // A fresh receiver for each reply: the size warning is left out every second time on
            // the same object, and here each wrong size has to be seen.
            FIFOClass fifo;
            QByteArray payload = c.payload;
            // One byte less drops the last data byte and puts F7 back, so the message still ends
            // properly. One byte more adds a zero after F7.
            payload = delta < 0 ? payload.left(payload.size() - 2) + '\xF7' : payload + '\x00';
            fifo.Receive(programReply(2, c.part, 0, payload));
            EXPECT_EQ(messages, QStringList("Expected size : " + QString::number(c.expected) +
                                            " Received: " + QString::number(c.expected + delta)));
            EXPECT_EQ(program(2).DAT_C, common);
            EXPECT_EQ(program(2).DAT_K, organ);
            EXPECT_EQ(program(2).LAY_X[0]->MLbL, layer);
        }
        FIFOClass fifo;
        // The same part at its right size, on the same channel, shows that only the size stood in
        // the way; the checks after the loop compare what it stored.
        fifo.Receive(programReply(2, c.part, 0, c.payload));
    }
    EXPECT_EQ(program(2).PackCommon(), parts.commonPart());
    EXPECT_EQ(program(2).DAT_K, parts.organ);
    EXPECT_EQ(program(2).PackLayer(0), parts.layerPart(0));
}

TEST_F(ProgramReplies, RepliesOutsideTheChannelsAndLayersAreDropped) {
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(1);
    FIFOClass fifo;
    // Channels run from 0 to 15, so slot 16 belongs to none of them, and layer index 33 is past
    // the last layer. Both payloads have a valid size, so the address alone is the reason to drop
    // them.
    fifo.Receive(programReply(16, 0, 0, parts.commonPart()));
    fifo.Receive(programReply(2, 1, 33, parts.layerPart(0)));
    for (int c = 0; c < 16; ++c)
        EXPECT_TRUE(program(c).DAT_C.isEmpty()) << c;
    for (const auto& l : program(2).LAY_X)
        EXPECT_TRUE(l->MLbL.isEmpty());
}

TEST_F(ProgramReplies, LayerSummarySetsTheCountAndFillsTheStripOfTheShownChannel) {
    // Two records of 52 bytes each. The name takes 20 bytes from byte 2, so it ends just before
    // the keys.
    MemoryBlock records(52 * 2);
    records.setByte(2, 'P');
    records.setByte(22, 96); // highest key
    records.setByte(23, 36); // lowest key
    // Each of these bytes holds its own offset, so a value read from the wrong place shows up at
    // once.
    for (int i : {28, 29, 31, 36, 37, 38})
        records.setByte(i, i);
    // The gain is a signed byte: 250 reads as 250 - 256 = -6.
    records.setByte(40, 250);
    records.setByte(42, 7);
    // 33 has bit 5 set, so the second keymap at byte 46 counts. The other record has 31, with that
    // bit clear, and must report 0 although 300 is stored there too.
    records.setByte(43, 33);
    records.setUInt16BE(44, 258);
    records.setUInt16BE(46, 300);
    records.setByte(48, 2);
    records.setByte(52 + 40, 128);
    records.setByte(52 + 43, 31); // bit 5 clear: no second keymap
    records.setUInt16BE(52 + 46, 300);
    // The layer count is sent unpacked in front of the packed records.
    const QByteArray two = QByteArray(1, '\x02') + MIDI_codec_Module::Data_Pack(records).toByteArray();

    struct Case {
        const char* what;
        int channel, current;
        bool windowOpen;
        QByteArray payload;
        int64_t count; // the channel's count afterwards (it starts at 5)
        size_t buttons;
    };
    // The count is stored for the addressed channel whether or not it is shown; only the strip
    // needs the open window and the current channel. A count of 33, or one larger than the records
    // that came, is refused as a whole, so the 5 set beforehand remains.
    const Case cases[] = {
        {"shown channel", 2, 2, true, two, 2, 2},
        {"another channel", 5, 2, true, two, 2, 0},
        {"window closed", 2, 2, false, two, 2, 0},
        {"no layers", 2, 2, true, QByteArray(1, '\0') + '\xF7', 0, 0},
        {"more than 32 layers", 2, 2, true, QByteArray(1, '\x21') + two.mid(1), 5, 0},
        {"fewer records than layers", 2, 2, true, QByteArray(1, '\x03') + two.mid(1), 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buttons.clear();
        program(c.channel).ProgramLayerNo = 5;
        Declaration_Module::CUR_CHANNEL = c.current;
        Declaration_Module::PrgCOMM_Win = c.windowOpen;
        FIFOClass fifo;
        fifo.Receive(programReply(c.channel, 3, 0, c.payload));
        EXPECT_EQ(program(c.channel).ProgramLayerNo, c.count);
        EXPECT_EQ(buttons.size(), c.buttons);
    }
    buttons.clear();
    Declaration_Module::CUR_CHANNEL = 2;
    Declaration_Module::PrgCOMM_Win = true;
    FIFOClass fifo;
    fifo.Receive(programReply(2, 3, 0, two));
    ASSERT_EQ(buttons.size(), 2u);
    const auto& first = buttons[0].second;
    EXPECT_EQ(first.name, QByteArray("P") + QByteArray(19, '\0'));
    EXPECT_EQ(first.keyLow, 36);
    EXPECT_EQ(first.keyHigh, 96);
    EXPECT_EQ(std::vector<int>(first.asr, first.asr + 6), (std::vector<int>{28, 29, 31, 36, 37, 38}));
    EXPECT_EQ(LayerSummaryPresenter::Gain(first), "-6 dB");
    EXPECT_EQ(first.keymap1, 258);
    EXPECT_EQ(first.keymap2, 300);
    EXPECT_EQ(first.fxMode, 2);
    EXPECT_EQ(first.alt, 7);
    EXPECT_EQ(LayerSummaryPresenter::Gain(buttons[1].second), "-128 dB");
    EXPECT_EQ(buttons[1].second.keymap2, 0);
}

TEST_F(ProgramReplies, StoredProgramCommonShowsTheSelectedProgramFromTheStore) {
    Program_Banks_Module::CategoryPrg_M[4] = "ORGAN";
    Program_Banks_Module::CategoryPrg_S[4][2] = "British Combo";
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    const auto store = [](int number, bool organ) {
        // The image has room for three blocks of 318 bytes, in step with the layer count of 3 set
        // at byte 60.
        MemoryBlock image(249 + 3 * 318 + 1);
        const QByteArray name = "Strings";
        for (int k = 0; k < name.size(); ++k)
            image.setByte(k, static_cast<uint8_t>(name[k]));
        // Bytes 30 and 31 pick the category and its subcategory, here the two texts set above.
        image.setByte(30, 4);
        image.setByte(31, 2);
        image.setByte(60, 3);
        // A value of 120 at this byte makes the panel and the caption show -RQ8-, which takes the
        // place of the layer line.
        image.setByte(157, organ ? 120 : 0);
        NQ1Class::At(Declaration_Module::NQ1OBJ->Program, number)->DATA = image;
    };
    store(130, false);
    store(140, true);
    struct Case {
        int current, number;
        int progProp;
        QStringList lines;
        QString caption;
    };
    // The caption counts channels from one and pads them, so index 0 reads 01 and index 15 reads
    // 16. The properties follow only when their window flag is set.
    const Case cases[] = {
        {0, 130, 0, {"130   Strings", "ORGAN", "British Combo", "Layers: 3"}, "0|01:  130   Strings"},
        {15, 140, 1, {"140   Strings", "ORGAN", "British Combo", "-RQ8-"}, "15|16:  140   Strings     -RQ8-"},
    };
    for (const Case& c : cases) {
        lines.clear();
        captions.clear();
        properties.clear();
        Declaration_Module::CUR_CHANNEL = c.current;
        Declaration_Module::CUR_Prg[c.current] = c.number;
        Declaration_Module::ProgProp_Win = c.progProp;
        FIFOClass fifo;
        fifo.Receive(storedCommonReply(c.number));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(captions, QStringList(c.caption));
        EXPECT_EQ(properties, c.progProp ? QList<int>{c.number} : QList<int>{});
    }
    const int before = repaints;
    lines.clear();
    captions.clear();
    FIFOClass fifo;
    // The current channel is still 15 with program 140 selected, so a reply for 131 repaints the
    // lists but leaves the panel and the caption alone.
    fifo.Receive(storedCommonReply(131));
    EXPECT_EQ(repaints, before + 1);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(captions.isEmpty());
}

// Every part a reply stores is announced once, for the channel it came on;
// a part refused for its size is not.
TEST_F(ProgramReplies, EachStoredPartIsAnnouncedForItsChannel) {
    using N = ModelNotifications;
    const QMetaEnum partName = QMetaEnum::fromType<N::ProgramPart>();
    QStringList announced;
    // Declared after the list, so it goes first and no late signal can reach a list that is gone.
    QObject follower;
    QObject::connect(&N::instance(), &N::programPartChanged, &follower, [&](int c, N::ProgramPart p) {
        announced << QString::number(c) + " " + partName.valueToKey(int(p));
    });
    QObject::connect(&N::instance(), &N::layerChanged, &follower,
                     [&](int c, int l) { announced << QString("%1 layer %2").arg(c).arg(l); });
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    const ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    struct Case {
        int channel, part, index;
        QByteArray payload;
        QStringList expected;
    };
    // Each case uses its own channel number, so an announcement for the wrong channel cannot match
    // by luck. The last one cuts the common part to 100 bytes and closes it with F7, so it is
    // refused for its size alone.
    const Case cases[] = {
        {3, 0, 0, parts.commonPart(), {"3 Common"}},
        {3, 1, 1, parts.layerPart(1), {"3 layer 1"}},
        {4, 2, 0, organ.organPart(), {"4 Organ"}},
        {5, 4, 0, parts.infoPart(), {"5 Info"}},
        {6, 5, 0, parts.controlMapPart(), {"6 ControlMap"}},
        {7, 6, 0, parts.arpeggiatorPart(), {"7 Arp"}},
        {8, 7, 0, QByteArray("\x01\x02\xF7", 3), {"8 Extra"}},
        {9, 11, 0, parts.padsPart(), {"9 Pads"}},
        {10, 0, 0, parts.commonPart().left(100) + '\xF7', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(", ").toStdString());
        announced.clear();
        FIFOClass fifo;
        fifo.Receive(programReply(c.channel, c.part, c.index, c.payload));
        EXPECT_EQ(announced, c.expected);
    }
}
