/*
 * Checks the exact bytes that the edit-buffer sends of Sent_Module put out and what those sends
 * change in the editor. SentMidi collects the outgoing messages, while RecordingFIFO stands in for
 * the shared dispatcher and notes which handlers a send reaches when it is told to apply its data
 * locally as well. The sends work on global state: the programs in NQ1EDIT, the edit chains and
 * Cur_Chain. The fixture therefore sets up programs, dispatcher and current chain before each test
 * and resets them afterwards.
 */
#include "midi/Sent_Module.h"

#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Write_Module.h"
#include "model/EditChains.h"
#include "state/Declaration_Module.h"
#include "model/FXChainClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/ChainFixture.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A dispatcher that records which edit-buffer handlers the sends reach.
class RecordingFIFO : public FIFOClass {
public:
    // One entry for each recorded handler call, in call order, so a test can compare the sequence
    // as well as the arguments.
    QStringList calls;
    void ReceiveBUFR_Program(const MemoryBlock& reply, int slot, int, int part, int index,
                             int status) override {
        // The size stands last so that a test can match the start of an entry and leave the packed
        // length open.
        calls << QString("program ch%1 part%2 index%3 status%4 size%5")
                     .arg(slot)
                     .arg(part)
                     .arg(index)
                     .arg(status)
                     .arg(reply.size());
    }
    void Receive_Edit_Alg(int ch, int layer, const QByteArray& data) override {
        calls << QString("alg ch%1 layer%2 %3").arg(ch).arg(layer).arg(QString(data.toHex()));
    }
    // Just the box number is noted; the bytes that reach the chain are checked on the chain
    // itself.
    void Receive_Edit_FX_ChainBox(const QByteArray&, int box) override {
        calls << QString("box %1").arg(box);
    }
};

class EditSends : public ::testing::Test {
protected:
    void SetUp() override {
        fifo = std::make_shared<RecordingFIFO>();
        // The sends find their dispatcher through this global, so it has to be in place before the
        // first of them.
        NQ1_MIDI_Declarations_Module::FIFO = fifo;
        const auto parts = ProgramFixtures::LayerProgram(3);
        // Each of these channels gets an object of its own, unpacked from the same three-layer
        // program. Nothing is put on channel 2 here: the sends to it bring their own bytes.
        for (int ch : {0, 1, 3}) {
            auto program = std::make_shared<NQ1ProgClass>();
            ASSERT_TRUE(program->Unpack_Common(parts.commonPart()));
            for (size_t i = 0; i < parts.layers.size(); ++i)
                ASSERT_TRUE(program->Unpack_Layer(static_cast<int64_t>(i), parts.layerPart(i)));
            Program_Banks_Module::NQ1EDIT[static_cast<size_t>(ch)] = program;
        }
        // Starting from 0 means that a 7 seen later was set by a send.
        ObjectModule::Cur_Chain = 0;
        sent.clear();
    }
    void TearDown() override {
        NQ1_MIDI_Declarations_Module::Reset_FIFO();
        for (int ch : {0, 1, 3})
            Program_Banks_Module::NQ1EDIT[static_cast<size_t>(ch)].reset();
        ObjectModule::Cur_Chain = 0;
    }
    TestSupport::SentMidi sent;
    std::shared_ptr<RecordingFIFO> fifo;
};

} // namespace

TEST_F(EditSends, PartsGoToTheEditBufferToTheByte) {
    // The payload brings its own closing F7, and the expected messages end with that one, not with
    // a second.
    const QByteArray data("\x01\x02\xF7", 3);
    // Twelve header bytes precede the payload. For box 3 of chain 7 the tenth is 13, hex 10 plus
    // the box number, followed by chain 07 and flag 01. The order of the cases matters: the first
    // makes chain 7 current, which is why the base send further down carries 07 although it names
    // 40.
    const std::vector<TestSupport::SysexCase> cases = {
        {"box 3 of chain 7", [&] { Sent_Module::Send_Edit_FXChainBox(7, 3, data, 1, false); },
         "F0 07 46 03 00 0D 00 00 00 13 07 01 01 02 F7"},
        {"empty box", [] { Sent_Module::Send_Edit_FXChainBox(9, 3, {}, 1, false); }, {}},
        {"base of the current chain, whatever chain is named",
         [&] { Sent_Module::Send_Edit_FXBase_JS(40, data, 1); },
         "F0 07 46 03 00 0D 00 00 00 00 07 01 01 02 F7"},
        {"arpeggiator carries index 1",
         [] {
             Sent_Module::Send_Edit_Prog_Arp(2, MemoryBlock{0x05, 0xF7}, 1, false);
         },
         "F0 07 46 03 00 02 00 00 02 06 01 01 05 F7"},
        {"empty info", [] { Sent_Module::Send_Edit_Prog_Info(2, MemoryBlock(), 3, false); }, {}},
        {"info from the info editor",
         [] {
             Sent_Module::Send_Edit_Prog_Info(2, MemoryBlock{0x05, 0xF7}, 3, false);
         },
         "F0 07 46 03 00 02 00 00 02 04 00 03 05 F7"},
        {"algorithm of layer 0 on channel 1", [&] { Sent_Module::Send_Edit_Alg(1, 0, data, 1, false); },
         "F0 07 46 03 00 05 00 00 01 01 00 01 01 02 F7"},
    };
    TestSupport::ExpectSysex(sent, cases);
    EXPECT_EQ(ObjectModule::Cur_Chain, 7) << "the empty box send leaves the chain alone";
    // The algorithm is stored in the program of channel 1 even though the send was told not to
    // apply it.
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[1]->Alg_Data[0], data);
    EXPECT_TRUE(fifo->calls.isEmpty()) << "nothing was asked to apply locally";
}

TEST_F(EditSends, CommonAndLayerAreAppliedAsIfTheInstrumentSentThemBack) {
    // Empty data does not mean an empty send here: the common part is packed from the program on
    // channel 3.
    Sent_Module::Send_Edit_ProgCom(3, {}, 1, false);
    auto out = sent.sysex();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].startsWith("F0 07 46 03 00 02 00 00 03 00 00 01 "));
    // Twelve header bytes at three characters each, two digits and a space, make 36, so the rest
    // is the packed part.
    EXPECT_EQ(out[0].mid(36), Program_Banks_Module::NQ1EDIT[3]->PackCommon().toHex(' ').toUpper());
    EXPECT_TRUE(fifo->calls.isEmpty());

    Sent_Module::Send_Edit_ProgCom(3, {}, 1, true);
    // A layer pasted with its modulations goes with flag 5, and is still taken in as data.
    Sent_Module::Send_Edit_Layer(0, 2, {}, 5);
    // Each call hands over what was sent since the previous one: two messages now, not three.
    out = sent.sysex();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[1].startsWith("F0 07 46 03 00 02 00 00 00 01 02 05 "));
    ASSERT_EQ(fifo->calls.size(), 2);
    EXPECT_TRUE(fifo->calls[0].startsWith("program ch3 part0 index0 status1"));
    // Flag 5 stays in the outgoing message; the local handler is given status 1, with part 1 for a
    // layer and index 2 for which layer.
    EXPECT_TRUE(fifo->calls[1].startsWith("program ch0 part1 index2 status1"));

    fifo->calls.clear();
    const QByteArray data("\x01\x02\xF7", 3);
    Sent_Module::Send_Edit_Alg(1, 0, data, 1, true);
    Sent_Module::Send_Edit_FXChainBox(7, 3, data, 1, true);
    EXPECT_EQ(fifo->calls, (QStringList{"alg ch1 layer0 0102f7", "box 3"}));
}

// A chain or a box sent to the edit buffer is kept in the edit chain whether
// or not it is applied locally as well, and goes out as kept.
TEST_F(EditSends, ChainAndBoxSendsKeepWhatTheySendInTheEditChain) {
    // Puts a fresh chain in slot 7 for this test and gives the slot its former content back at the
    // end.
    ScopedValue<std::shared_ptr<FXChainClass>> held{Declaration_Module::NQ1Chain[7],
                                                    std::make_shared<FXChainClass>()};
    Declaration_Module::NQ1Chain[7]->Number = 7;
    FXChainClass* c = Declaration_Module::EditChain(7);
    ASSERT_NE(c, nullptr);
    const QByteArray base = ChainFixture::ChainPayload("Sent Chain", ChainFixture::SixBoxes());
    // Built from the fixture's box at index 2 but sent as box 3, so it must be filed under the
    // number in the call.
    const QByteArray box = ChainFixture::BoxPayload(ChainFixture::SixBoxes()[2]);
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        // Both passes start from another name and an empty box, so the second cannot succeed on
        // what the first left behind.
        ASSERT_TRUE(c->SetChain(ChainFixture::ChainPayload("Before", {}), 7));
        c->ChainBox[3].clear();
        // Throws away anything collected so far, so the count below covers just the two sends.
        sent.sysex();
        Sent_Module::Send_Edit_FXBase(7, base, 1, apply);
        Sent_Module::Send_Edit_FXChainBox(7, 3, box, 1, apply);
        EXPECT_EQ(c->Chain, base);
        EXPECT_EQ(c->ChainBox[3], box);
        EXPECT_EQ(c->ChainName().trimmed(), QByteArray("Sent Chain"));
        const auto out = sent.sysex();
        ASSERT_EQ(out.size(), 2u);
        EXPECT_TRUE(out[0].startsWith("F0 07 46 03 00 0D 00 00 00 00 07 01 "));
        EXPECT_TRUE(out[1].startsWith("F0 07 46 03 00 0D 00 00 00 13 07 01 "));
        EXPECT_EQ(ObjectModule::Cur_Chain, 7);
    }
}
