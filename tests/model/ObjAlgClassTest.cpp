#include "model/ObjAlgClass.h"

#include "midi/MIDI_codec_Module.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"

#include <gtest/gtest.h>

namespace {

// Layout type 5 (bytes 1..3 = 2, 0, 2), stage inputs and outputs, sources.
MemoryBlock Record() {
    MemoryBlock r(24);
    r.setByte(1, 2);
    r.setByte(3, 2);
    for (int i = 5; i < 15; ++i)
        r.setByte(i, i % 4);
    r.setByte(15, 1);
    r.setByte(19, 1);
    r.setByte(22, 1);
    return r;
}

// The payload of an algorithm reply: 28 septets and the closing F7.
QByteArray ReplyPayload(const MemoryBlock& record) {
    return MIDI_codec_Module::Data_Pack(record).toByteArray();
}

} // namespace

// The reply's payload becomes both the stored algorithm of its number and the
// algorithm of the edit program's layer, decoded the same way.
TEST(StoredAlgorithm, AlgorithmReplyAppliesToTheStoreAndTheLayer) {
    const MemoryBlock record = Record();
    const QByteArray payload = ReplyPayload(record);
    ASSERT_EQ(payload.size(), 29);

    ObjAlgClass stored;
    ASSERT_TRUE(stored.Import_Old(MemoryBlock::fromByteArray(payload)));
    EXPECT_EQ(stored.DATA, record);
    EXPECT_EQ(stored.AlgTypeNo(), 5);

    NQ1ProgClass edit;
    edit.SetAlgData(2, payload);
    ASSERT_TRUE(
        edit.LAY_X[2]->UnPackAlg(MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload))));
    EXPECT_EQ(edit.Alg_Data[2], payload);
    EXPECT_EQ(edit.LAY_X[2]->AlgType, stored.AlgTypeNo());
    EXPECT_EQ(edit.LAY_X[2]->NoIns[0], 1);
    EXPECT_EQ(edit.LAY_X[2]->NoIns[4], 1);
}

TEST(StoredAlgorithm, OnlyWholeRecordsAreTaken) {
    const MemoryBlock record = Record();
    const MemoryBlock packed = MIDI_codec_Module::Data_Pack(record);
    struct Case {
        const char* label;
        MemoryBlock source;
        bool taken;
    };
    const Case cases[] = {
        {"24 bytes", record, true},
        {"packed with F7", packed, true},
        {"packed without F7", packed.mid(0, 28), true},
        {"packed cut short", packed.mid(0, 20), false},
        {"23 bytes", record.mid(0, 23), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ObjAlgClass a;
        a.CopyFrom(MemoryBlock{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
        const MemoryBlock before = a.DATA;
        a.CopyFrom(c.source);
        EXPECT_EQ(a.DATA, c.taken ? record : before);
        a.mCopyFrom(c.source);
        EXPECT_EQ(a.mDATA.size(), c.source.size() == 24 ? 24 : 0);
    }
    ObjAlgClass cleared;
    cleared.CopyFrom(record);
    cleared.CopyFrom(MemoryBlock());
    EXPECT_FALSE(cleared.OK());
}

TEST(StoredAlgorithm, RecordNameAndLayoutType) {
    ObjAlgClass a;
    EXPECT_EQ(a.Format_Alg(12), "Alg**Data>0012<Alg**Data0012");
    EXPECT_EQ(a.Name(), "Alg");
    EXPECT_EQ(a.AlgTypeNo(), 0);
    a.PUT(Record(), MemoryBlock(20));
    EXPECT_EQ(a.DATA, Record());
    const QByteArray rec = a.Format_Alg(12);
    EXPECT_EQ(rec.size(), 52);

    ObjAlgClass b;
    b.U_Format_ME(rec); // one record alone is shorter than 100 bytes
    EXPECT_FALSE(b.OK());
    b.U_Format_ME(rec + QByteArray(60, ' '));
    EXPECT_EQ(b.DATA, Record());
    b.U_Format_ME(QByteArray(120, 'x')); // no record: the algorithm is kept
    EXPECT_EQ(b.DATA, Record());

    b.Get_Data().setByte(1, 1);
    b.Get_Data().setByte(2, 1);
    b.Get_Data().setByte(3, 1);
    EXPECT_EQ(b.AlgTypeNo(), 0);
}
