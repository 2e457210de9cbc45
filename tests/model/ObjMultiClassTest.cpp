/*
 * Builds multi images in memory and checks how a stored multi walks, reads and edits them. Each
 * test copies an image into its own ObjMultiClass, so no state passes between tests. The offset
 * walk comes first in importance: zone reads, zone writes and the dependency list reach only the
 * zones that it could place. The later tests carry the same image through its file record, its
 * packed exports and an edit multi.
 */
#include "model/ObjMultiClass.h"

#include "midi/MIDI_codec_Module.h"
#include "model/MultiClass.h"
#include "support/MultiFixture.h"

#include <gtest/gtest.h>

using MultiFixture::buildImage;
using MultiFixture::buildZone;
using MultiFixture::ZoneSpec;

namespace {

// An old-layout image: zone count at 49, zone 1 at 369, used switch items of 153 bytes.
MemoryBlock oldImage(const std::vector<MemoryBlock>& zones) {
    MemoryBlock image(369);
    image.setByte(23, 3);
    image.setByte(24, 10);
    image.setByte(49, int(zones.size()));
    for (const auto& z : zones)
        image.append(z);
    return image;
}

} // namespace

TEST(StoredMulti, BothLayoutsWalkWithTheirOwnOffsets) {
    ZoneSpec used;
    used.switches = {true, false};
    ZoneSpec usedOld = used;
    usedOld.switchLength = 153;
    ObjMultiClass stored;
    stored.CopyFrom(buildImage({buildZone(used), buildZone(ZoneSpec{})}));
    EXPECT_EQ(stored.FUN_Zone_Count(), 2);
    ASSERT_TRUE(stored.Calculate_Offsets());
    // Index 1 is the second zone, so its offset is the start of the zones plus the length of the
    // first: 462 + 261 + 161 = 884. In the old layout below, the zones start at 369 and the used
    // switch item is 4 bytes shorter, which gives 369 + 261 + 157 = 787.
    EXPECT_EQ(stored.Zones().Zone_Offset[1], 462 + 261 + 161);
    EXPECT_EQ(stored.GET_FXData().size(), 394);
    EXPECT_EQ(stored.Zone_Version(0), 0);

    stored.CopyFrom(oldImage({buildZone(usedOld), buildZone(ZoneSpec{})}));
    EXPECT_EQ(stored.FUN_Zone_Count(), 2); // read from byte 49 of this image, whatever the last one was
    ASSERT_TRUE(stored.Calculate_Offsets());
    EXPECT_EQ(stored.Zones().Zone_Offset[1], 369 + 261 + 157);
    EXPECT_EQ(stored.GET_FXData().size(), 319);
    EXPECT_EQ(stored.GET_BASE().size(), 45);
}

TEST(StoredMulti, ZoneValuesAndDependencies) {
    ZoneSpec s;
    s.channel = 2;
    MemoryBlock zone = buildZone(s);
    zone.setByte(18, 36);
    zone.setByte(19, 96);
    zone.setUInt16BE(250, 4100); // program group + 1
    MemoryBlock other = buildZone(ZoneSpec{});
    other.setUInt16BE(250, 200);
    ObjMultiClass stored;
    stored.CopyFrom(buildImage({zone, zone, other}));
    EXPECT_EQ(stored.ZoneSumValues(0), (std::array<int64_t, 5>{0x10, 0x04, 36, 96, 2}));
    // The list follows zone order and keeps duplicates: two zones on program 4100 give two
    // entries.
    EXPECT_EQ(stored.Get_ObjDep_Setup(), (std::vector<int64_t>{4100, 4100, 200}));
    ASSERT_TRUE(stored.Change_Zone_Prg(2, 0x8000));
    // The program number is held in 16 bits and read back signed, so 0x8000 (32768) returns as
    // 32768 - 65536 = -32768.
    EXPECT_EQ(stored.FUN_Zone_Program(2), -32768);
    EXPECT_FALSE(stored.Change_Zone_Prg(3, 5)); // no such zone: nothing written
    EXPECT_EQ(stored.GET_ZONE(1), zone);
    EXPECT_TRUE(stored.GET_ZONE(5).isEmpty());
}

TEST(StoredMulti, DamagedZonesAreNeitherReadNorWritten) {
    MemoryBlock image = buildImage({buildZone(ZoneSpec{}), buildZone(ZoneSpec{})});
    image.resize(image.size() - 4); // the last zone is cut
    ObjMultiClass stored;
    stored.CopyFrom(image);
    const MemoryBlock before = stored.DATA;
    EXPECT_FALSE(stored.Calculate_Offsets());
    EXPECT_EQ(stored.WalkedZones(), 1);
    EXPECT_FALSE(stored.Change_Zone_Prg(1, 5));
    EXPECT_TRUE(stored.GET_ZONE(1).isEmpty());
    EXPECT_EQ(stored.DATA, before);
    // Only the zone that was walked contributes, so a damaged image gives a shorter list here and
    // not an empty one.
    EXPECT_EQ(stored.Get_ObjDep_Setup().size(), 1u);
}

TEST(StoredMulti, RecordRoundTripKeepsEveryByte) {
    ObjMultiClass stored;
    MemoryBlock image = buildImage({buildZone(ZoneSpec{})});
    // Image bytes that happen to spell the end tag are part of the image.
    const QByteArray tag = "<Set*-Dat*";
    for (int i = 0; i < tag.size(); ++i)
        image.setByte(100 + i, uint8_t(tag[i]));
    stored.CopyFrom(image);
    const QByteArray record = stored.Format_STP(5);
    // The framing is 48 bytes, 24 on each side: the opening is a 10-byte tag, the 4-digit number
    // and a second 10-byte tag.
    EXPECT_EQ(record.size(), 48 + image.size());
    EXPECT_TRUE(record.startsWith("Set**Dat*>0005Set*-Dat*>"));
    ObjMultiClass back;
    ASSERT_TRUE(back.U_Format_STP(record));
    EXPECT_EQ(back.DATA, image);
    // Records cut short are refused and change nothing.
    const MemoryBlock kept = back.DATA;
    EXPECT_FALSE(back.U_Format_STP(record.left(99)));
    // At 120 bytes the record passes the length limit, so this case is refused because its inner
    // opening tag is overwritten.
    EXPECT_FALSE(back.U_Format_STP(record.left(120).replace("Set*-Dat*>", "XXXXXXXXXX")));
    EXPECT_EQ(back.DATA, kept);
    // An empty image's record is under 100 bytes: reading it back changes nothing.
    EXPECT_EQ(ObjMultiClass().Format_STP(5).size(), 48);
}

TEST(StoredMulti, BaseExportImportAndZoneImport) {
    ObjMultiClass stored;
    stored.CopyFrom(buildImage({buildZone(ZoneSpec{})}, "PIANO"));
    const MemoryBlock base = stored.EXPORT_Base();
    EXPECT_EQ(base.mid(0, 6), (MemoryBlock{'P', 'I', 'A', 'N', 'O', 0}));
    const MemoryBlock before = stored.DATA;
    ASSERT_TRUE(stored.IMPORT_Base(base));
    EXPECT_EQ(stored.DATA, before);
    ObjMultiClass empty;
    EXPECT_FALSE(empty.IMPORT_Base(base));

    ZoneSpec changed;
    changed.channel = 7;
    ASSERT_TRUE(stored.IMPORT_Zone(0, MIDI_codec_Module::Data_Pack(buildZone(changed))));
    EXPECT_EQ(stored.ZoneSumValues(0)[4], 7);
    ZoneSpec longer;
    longer.controls = {true};
    const MemoryBlock kept = stored.DATA;
    // A zone can be replaced only by one of the same length. The added control makes this one
    // longer, so the import is refused before anything is written.
    EXPECT_FALSE(stored.IMPORT_Zone(0, MIDI_codec_Module::Data_Pack(buildZone(longer))));
    EXPECT_EQ(stored.DATA, kept);
    stored.New_Setup();
    EXPECT_EQ(stored.Name(), "INITIAL");
    EXPECT_EQ(stored.SpoolLabel(5), "Multi: 0005 INITIAL");
}

TEST(StoredMulti, BringsItsImageToTheEditMulti) {
    ObjMultiClass stored;
    MultiClass edit;
    EXPECT_FALSE(stored.Bring_Multi_Obj(0, edit));
    stored.CopyFrom(buildImage({buildZone(ZoneSpec{}), buildZone(ZoneSpec{})}, "BROUGHT"));
    ASSERT_TRUE(stored.Bring_Multi_Obj(0, edit));
    EXPECT_EQ(edit.getName(), "BROUGHT");
    EXPECT_EQ(edit.WalkedZones(), 2);
}
