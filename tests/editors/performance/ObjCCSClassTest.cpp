/*
 * Round-trips a controller sequence preset through its tagged text record, then feeds damaged
 * records to the class and to the bank loader. Both tests build their presets from a name and a
 * step image. A refused record must leave the earlier bytes of its target untouched, so the
 * refusal checks fill the target first and compare its whole block afterwards.
 */
#include "editors/performance/ObjCCSClass.h"

#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "support/ProgramFixtures.h"

#include <gtest/gtest.h>

namespace {

// Puts the name in the first 20 bytes and the step image behind it, so image offset n sits at byte
// 20 + n; longer names are cut at 20.
MemoryBlock Preset(const QByteArray& name, int steps) {
    MemoryBlock image(20);
    for (int i = 0; i < name.size() && i < 20; ++i)
        image.setByte(i, uint8_t(name[i]));
    image.append(ProgramFixtures::CCSequencer(steps));
    return image;
}

} // namespace

TEST(CCSPreset, TheRecordRoundTripsAndANameStartingWithZeroReadsEmpty) {
    ObjCCSClass preset;
    EXPECT_EQ(preset.Name(), QByteArray());
    EXPECT_EQ(preset.getMode(), QByteArray("'"));
    preset.CopyFrom(Preset("Wobble", 4));
    ASSERT_EQ(preset.DATA.size(), 312);
    EXPECT_EQ(preset.Name(), QByteArray("Wobble"));
    EXPECT_EQ(preset.getMode(), QByteArray("CLASSIC"));

    const QByteArray record = preset.Format_ME(4100);
    // 14 bytes of opening tag, the 312-byte block and 14 bytes of closing tag make 340.
    ASSERT_EQ(record.size(), 340);
    EXPECT_EQ(record.left(14), QByteArray("CCS *Dat*>4100"));
    EXPECT_EQ(record.right(14), QByteArray("<CCS *Dat*4100"));
    EXPECT_EQ(preset.Format_ME(7).left(14), QByteArray("CCS *Dat*>0007"));
    ObjCCSClass back;
    back.U_Format_ME(record);
    EXPECT_EQ(back.DATA, preset.DATA);

    preset.ReName(QByteArray("A name longer than twenty bytes"));
    EXPECT_EQ(preset.Name(), QByteArray("A name longer than t"));
    preset.DATA.setByte(0, 0);
    EXPECT_EQ(preset.Name(), QByteArray()) << "not twenty bytes of a damaged name";
    preset.DATA.setByte(61, 1);
    preset.DATA.setByte(71, 16);
    EXPECT_EQ(preset.getMode(), QByteArray("STEP. SEQ: 16"));
}

TEST(CCSPreset, DamagedRecordsAreRefusedAndLoseNothing) {
    const MemoryBlock good = Preset("Kept", 8);
    ObjCCSClass preset;
    preset.CopyFrom(good);
    const QByteArray record = preset.Format_ME(4100);
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"cut short before its closing tag", record.left(record.size() - 30)},
        {"closing tag of another number", record.left(record.size() - 4) + "4101"},
        {"a block shorter than its step count says", record.left(14) + good.toByteArray().left(200) +
                                                          "<CCS *Dat*4100" + QByteArray(100, 'x')},
        {"a step count above 64", [&] {
             QByteArray r = record;
             // Skips the 14-byte tag and the 20-byte name to reach the step count at image offset
             // 27; 90 exceeds the limit of 64.
             r[14 + 20 + 27] = char(90);
             return r;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjCCSClass target;
        target.CopyFrom(good);
        target.U_Format_ME(c.text);
        EXPECT_EQ(target.DATA, good);
    }

    // The bank loader refuses the same and reports it.
    NQ1Class store;
    store.CCS_Obj[4100]->CopyFrom(good);
    QByteArray bank = "CCS *Bank>" + cases[3].text + "<CCS *Bank";
    const auto report = Load_Obj_from_File_Module::LoadKind(174, store, bank);
    EXPECT_EQ(report.taken, 0);
    EXPECT_FALSE(report.damage.isEmpty());
    EXPECT_EQ(store.CCS_Obj[4100]->DATA, good);
    bank = "CCS *Bank>" + record + "<CCS *Bank";
    // Emptied first, so that the equality below can only come from the load.
    store.CCS_Obj[4100]->CopyFrom(MemoryBlock());
    EXPECT_EQ(Load_Obj_from_File_Module::LoadKind(174, store, bank).taken, 1);
    EXPECT_EQ(store.CCS_Obj[4100]->DATA, good);
}
