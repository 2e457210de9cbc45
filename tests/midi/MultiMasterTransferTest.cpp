// The edit multi and the master travelling between the program and the fake
// instrument on the loopback: whole receives, the start-up requests and sends.
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/ObjMultiClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Bytes.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MultiFixture::buildImage;
using MultiFixture::buildZone;
using MultiFixture::ZoneSpec;
using MultiMasterParts::packed;

// Zones of different lengths: items of both sizes, pads, an arpeggiator
// pattern, a long entry list.
std::vector<MemoryBlock> mixedZones() {
    ZoneSpec items;
    items.controls = {true, false, true};
    items.switches = {false, true};
    ZoneSpec pads;
    pads.padTypes = {0, 1, 2, 3, 4, 7, -1, 0};
    ZoneSpec pattern;
    pattern.patternArp = true;
    pattern.patternBytes = {4, 2, 3, 9, 5};
    ZoneSpec longList;
    longList.entryCount = 40;
    // Zone index 4 is the last one, and the receive test reads this channel back to show that
    // zones of unequal length before it did not shift its data.
    longList.channel = 9;
    return {buildZone(items), buildZone(ZoneSpec{}), buildZone(pads), buildZone(pattern),
            buildZone(longList)};
}

// The dump parts asked for in area, in order: "part/index".
QStringList requestsOf(const DumpInstrument& synth, int area) {
    QStringList out;
    // A request is told from a dump by its 13 bytes and the 0 at offset 11, where a dump carries
    // its flag. Id and channel are not looked at.
    for (const QByteArray& m : synth.received())
        if (m.size() == 13 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == area && Bytes::at(m, 11) == 0)
            out << QString("%1/%2").arg(Bytes::at(m, 9)).arg(Bytes::at(m, 10));
    return out;
}

// Gives each test a fresh instrument rig and an empty multi and master in the program-wide
// pointers, with transfer windows replaced by the fixture's fake one.
class MultiMasterTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<InstrumentRig>();
        Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        SpoolClass::SmallWindow = [this] { return &window; };
    }
    void TearDown() override {
        SpoolClass::SmallWindow = nullptr;
        // The start-up test leaves this at 404, and the next test has to begin from 0.
        MIDI_Module::ON_START_Sequence = 0;
        // The rig goes first, so nothing can still arrive for the multi and the master released
        // after it.
        rig.reset();
        Program_Banks_Module::NQ1SET.reset();
        Declaration_Module::NQ1MASTER.reset();
    }

    std::unique_ptr<InstrumentRig> rig;
    FakeTransferWindow window;
};

TEST_F(MultiMasterTransfer, WholeMultiIsReceivedPartByPartFromTheInstrument) {
    const auto zones = mixedZones();
    const MemoryBlock image = buildImage(zones, "FIVE ZONES");
    MultiMasterParts::PutEditMulti(rig->AnswerDumps(), image, zones);

    auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
    fifo->StartRec(10, 0, 0, &window);
    // The window closing marks the end of the receive; the multi is not complete before that.
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return window.CloseFired > 0; }));

    const MultiClass& multi = *Program_Banks_Module::NQ1SET;
    EXPECT_EQ(multi.getName(), QByteArray("FIVE ZONES"));
    EXPECT_EQ(multi.DATA.size(), image.size());
    // The first 23 bytes are left out of this comparison; the name and the total size are checked
    // separately.
    EXPECT_EQ(multi.DATA.mid(23, image.size() - 23), image.mid(23, image.size() - 23));
    // Seven parts make up this multi: base, effects and five zones. The progress value counts from
    // 0 and so ends at 6.
    EXPECT_EQ(window.Maximum, 7);
    EXPECT_EQ(window.Value, 6);
    EXPECT_EQ(requestsOf(rig->AnswerDumps(), 11),
              QStringList({"0/0", "1/0", "2/0", "2/1", "2/2", "2/3", "2/4"}));
    auto& edit = *Program_Banks_Module::NQ1SET;
    EXPECT_EQ(edit.read_ZONE_Common_Channel(4), 9);
}

TEST_F(MultiMasterTransfer, StartUpAsksTheMasterBlocksOneAfterTheOther) {
    MemoryBlock midi(120);
    midi.setUInt16BE(25, 12050); // tempo 120.50
    MemoryBlock edit(902);
    // This word comes back below as CUR_MULTI.
    edit.setUInt16BE(2, 4097);
    MultiMasterParts::PutMaster(rig->AnswerDumps(), 0, midi);
    MultiMasterParts::PutMaster(rig->AnswerDumps(), 2, edit);
    // In each entry the first number ends up in CUR_Prg, the third in MasterPan and the fourth in
    // MasterVolume, in the order of the entries.
    MultiMasterParts::PutMaster(rig->AnswerDumps(), 3,
                                MultiMasterParts::MixerBlock({{4096, 1, 10, 100}, {5, 0, -20, 90}}));

    // Only this call starts the sequence; the later blocks are asked for as it goes on. VolpData
    // is filled by block 3, the last one, so waiting for it covers the whole start-up.
    MIDI_Module::POLL();
    const MasterClass& master = *Declaration_Module::NQ1MASTER;
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !master.VolpData.isEmpty(); }));

    EXPECT_EQ(MIDI_Module::ON_START_Sequence, 404);
    EXPECT_EQ(requestsOf(rig->AnswerDumps(), 4), QStringList({"0/0", "2/0", "3/0"}));
    // The stored 12050 is split into 12050 / 100 = 120 and the remainder 50.
    EXPECT_EQ(master.r_MASTER_TEMPO_bpm(), 120);
    EXPECT_EQ(master.r_MASTER_TEMPO_Fraction(), 50);
    EXPECT_EQ(Declaration_Module::CUR_MULTI, 4097);
    EXPECT_EQ(Declaration_Module::CUR_Prg[0], 4096);
    EXPECT_EQ(Declaration_Module::CUR_Prg[1], 5);
    EXPECT_EQ(master.MasterPan[1], -20);
    EXPECT_EQ(master.MasterVolume[0], 100);
}

TEST_F(MultiMasterTransfer, WholeMultiSentToTheEditBufferArrivesAsTheInstrumentsParts) {
    const auto zones = mixedZones();
    MultiClass& multi = *Program_Banks_Module::NQ1SET;
    ASSERT_TRUE(multi.OBJ_Set_Multi_Data(buildImage(zones, "SENT")));

    DumpInstrument& synth = rig->AnswerDumps();
    // No wait follows, so Send must not return until the instrument has every part.
    EXPECT_TRUE(multi.Send(0, true));
    // Zones are part 2 with the zone number as index, and carry flag 3, where the effects, part 1,
    // carry flag 1.
    for (int k = 0; k < int(zones.size()); ++k) {
        EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 2, k)), packed(zones[size_t(k)])) << "zone " << k;
        EXPECT_EQ(synth.flagOf(DumpInstrument::Key(0, 11, 0, 2, k)), 3);
    }
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 1, 0)), multi.PackFX());
    EXPECT_EQ(synth.flagOf(DumpInstrument::Key(0, 11, 0, 1, 0)), 1);
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 0, 0)), multi.PackBase());
}

TEST_F(MultiMasterTransfer, StoredMultiIsWrittenThroughTheObjectProtocol) {
    ObjMultiClass loaded; // a multi of a loaded file, not of the object store
    loaded.DATA = buildImage(mixedZones(), "PIANO");
    loaded.Send_ROM(4100, true);

    const auto* written = rig->Objects().Find(ObjMultiClass::kObjectType, 4100);
    ASSERT_NE(written, nullptr);
    // The object's data starts at offset 20 of the image, and the name is checked as a field of
    // its own.
    EXPECT_EQ(written->data, loaded.DATA.mid(20, loaded.DATA.size() - 20).toByteArray());
    EXPECT_TRUE(written->name.startsWith("PIANO"));
    // After the write the object store holds the same image as the instrument.
    EXPECT_EQ(Declaration_Module::NQ1OBJ->Multi[4100]->DATA, loaded.DATA);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);

    // The store's own multi, unchanged: nothing is queued.
    const size_t before = rig->Requests().size();
    // A new spool starts with a Count of 0, so anything Spool_Object queued would show.
    Write_Module::SendSpool = std::make_shared<SpoolClass>();
    Declaration_Module::NQ1OBJ->Multi[4100]->Spool_Object(4100, true);
    EXPECT_EQ(Write_Module::SendSpool->Count, 0);
    EXPECT_EQ(rig->Requests().size(), before);
}

} // namespace
