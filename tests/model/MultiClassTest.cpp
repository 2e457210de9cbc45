/*
 * Exercises MultiClass on images that MultiFixture builds: a fixed part with base and effects,
 * then zones of varying length from offset 462. A walk over the image fills tables of zone,
 * section and item offsets, and the page and number reads and writes find their bytes through
 * those tables. The tests compare the tables with lengths added up by hand and compare whole
 * images before and after writes. Others cover transfer parts, the stored record, zone editing and
 * planned reads. Changing DATA directly does not by itself refresh the tables, so tests call
 * Calculate_Offsets afterwards or leave it out on purpose.
 */
#include "model/MultiClass.h"
#include "model/ObjMultiClass.h"

#include "state/Declaration_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using MultiFixture::buildImage;
using MultiFixture::buildZone;
using MultiFixture::ZonePlaces;
using MultiFixture::ZoneSpec;

namespace {

// Zone specs with their lengths worked out by hand from the zone layout.
struct SizedZone {
    ZoneSpec spec;
    // Worked out by hand and not taken from the built block, so an error in the walk cannot
    // confirm itself.
    int64_t length;
};

// Each zone after the first departs from the plain 261-byte zone in one respect. Other tests pick
// zones by index and rely on the lengths, which are 261, 535, 294, 275, 274 and 421 in this order,
// so append new samples at the end.
std::vector<SizedZone> sampleZones() {
    std::vector<SizedZone> zones;
    // 35 common + 8 + 8 headers + 8 pads of 10 + 4 effects + 70 arpeggiator + 44 riff + 8 program + 1 + 3.
    zones.push_back({ZoneSpec{}, 261});
    // True builds a full item and false a short one that ends at its Mode byte. A controller then
    // takes 53 or 3 bytes and a switch 157 or 4.
    ZoneSpec items;
    items.controls = {true, false, true};  // 53 + 3 + 53
    items.switches = {false, true, false}; // 4 + 157 + 4
    zones.push_back({items, 261 + 109 + 165});
    // The pad type decides the pad's length. The plain zone has eight pads of 10 bytes, so this
    // set adds 113 - 80 = 33.
    ZoneSpec pads;
    pads.padTypes = {0, 1, 2, 3, 4, 7, -1, 0}; // 10 + 12 + 21 + 39 + 9 + 6 + 6 + 10 = 113
    zones.push_back({pads, 261 + 33});
    ZoneSpec pattern;
    pattern.patternArp = true;
    pattern.patternBytes = {4, 2, 3, 9, 5}; // section 84 instead of 70
    zones.push_back({pattern, 261 + 14});
    ZoneSpec blocks;
    blocks.arpBlocks = {10, 0, 3, 0}; // 70 + 13
    zones.push_back({blocks, 261 + 13});
    // An entry takes 4 bytes, so 40 of them add 160.
    ZoneSpec longList;
    longList.entryCount = 40; // 1 + 160 instead of 1
    zones.push_back({longList, 261 + 160});
    return zones;
}

std::vector<MemoryBlock> blocks(const std::vector<SizedZone>& zones) {
    std::vector<MemoryBlock> out;
    for (const auto& z : zones)
        out.push_back(buildZone(z.spec));
    return out;
}

// Loads through OBJ_Set_Multi_Data, so the multi comes back already walked. A refused image is
// reported as a failure, but the multi is still returned and the test goes on.
MultiClass multiOf(const std::vector<MemoryBlock>& zones) {
    MultiClass m;
    EXPECT_TRUE(m.OBJ_Set_Multi_Data(buildImage(zones)));
    return m;
}

} // namespace

TEST(MultiWalk, ZonesOfDifferentLengthsSitWhereTheLayoutPutsThem) {
    for (int count : {0, 1, 16}) {
        std::vector<SizedZone> zones;
        const auto samples = sampleZones();
        // Sixteen zones need more than the six samples, so they repeat in turn: zone 6 is sample 0
        // again.
        for (int i = 0; i < count; ++i)
            zones.push_back(samples[size_t(i) % samples.size()]);
        MultiClass m = multiOf(blocks(zones));
        ASSERT_EQ(m.WalkedZones(), count);
        // The first zone starts at 462, and each following one starts where the previous one ends.
        // The last offset must equal the size of the image, so no byte is left over.
        int64_t offset = 462;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << count << " zones, zone " << i);
            EXPECT_EQ(m.Zone_Offset[size_t(i)], offset);
            EXPECT_EQ(m.Zone_Length[size_t(i)], zones[size_t(i)].length);
            EXPECT_EQ(m.Zone_Offset_Controls[size_t(i)], offset + 35);
            offset += zones[size_t(i)].length;
        }
        EXPECT_EQ(m.DATA.size(), offset);
    }
}

// Zone 1 holds a short then a full controller (3 + 53 = 56) and a full then a short switch (157 +
// 4 = 161). Starting at 723, its switches come at 723 + 35 + 8 + 56 + 8 = 830 and its arpeggiator
// entry at 830 + 161 + 80 + 4 + 1 = 1076.
TEST(MultiWalk, SectionTablesFollowTheItems) {
    ZoneSpec s;
    s.controls = {false, true};
    s.switches = {true, false};
    s.entryCount = 2;
    ZonePlaces p;
    const MemoryBlock zone = buildZone(s, &p);
    MultiClass m = multiOf({MemoryBlock(buildZone(ZoneSpec{})), zone});
    const int64_t z = 462 + 261;
    EXPECT_EQ(m.Zone_Offset[1], z);
    EXPECT_EQ(m.Zone_Control_num[1], 2);
    EXPECT_EQ(m.Zone_Switch_num[1], 2);
    EXPECT_EQ(m.Zone_Offset_Switches[1], z + 35 + 8 + 3 + 53 + 8);
    EXPECT_EQ(m.Zone_Offset_Arp[1], z + 35 + 8 + 56 + 8 + 161 + 80 + 4 + 1);
    // The arpeggiator table points one byte past the start of its section, so that one is taken
    // off before the section length of 70 is added.
    EXPECT_EQ(m.Zone_Riff_Offset[1], m.Zone_Offset_Arp[1] - 1 + 70);
    EXPECT_EQ(m.Zone_Offset_ProgramGroup[1], m.Zone_Riff_Offset[1] + 44 + 1);
    EXPECT_EQ(m.O_Zone_EntryExit[1], m.Zone_Offset_ProgramGroup[1] + 7);
    EXPECT_EQ(m.offset_ZONE_Control(1, 0), z + 35 + 8);
    EXPECT_EQ(m.offset_ZONE_Control(1, 1), z + 35 + 8 + 3);
    EXPECT_EQ(m.offset_ZONE_Switch(1, 1), m.Zone_Offset_Switches[1] + 157);
    // Switch 2 does not exist. Zero serves as "no such item", since real items lie beyond offset
    // 462.
    EXPECT_EQ(m.offset_ZONE_Switch(1, 2), 0);
}

// Each image is offered to a multi that already holds a good zone. A refusal must leave both the
// bytes and the walk of that multi as they were, so a bad transfer costs nothing that was loaded.
TEST(MultiWalk, ImagesThatDoNotFitAreRefused) {
    const auto zones = blocks(sampleZones());
    struct Case {
        const char* what;
        MemoryBlock image;
    };
    std::vector<Case> cases;
    {
        // One more than the sixteen zones a multi can hold; sixteen are accepted in the first walk
        // test.
        std::vector<MemoryBlock> seventeen(17, buildZone(ZoneSpec{}));
        cases.push_back({"17 zones", buildImage(seventeen)});
    }
    {
        MemoryBlock cut = buildImage(zones);
        cut.resize(cut.size() - 1);
        cases.push_back({"last zone cut short", cut});
    }
    {
        MemoryBlock image = buildImage({zones[0]});
        // Byte 67 of the image is the zone count. It now announces two zones where one follows.
        image.setByte(67, 2);
        cases.push_back({"count above the zones held", image});
    }
    {
        MemoryBlock image = buildImage({zones[0]});
        image.setByte(462 + 35 + 8, 0xFF); // 255 controller items
        cases.push_back({"controller count past the image", image});
    }
    {
        ZoneSpec s;
        s.entryCount = -1;
        cases.push_back({"negative entry/exit count", buildImage({buildZone(s)})});
    }
    {
        ZoneSpec s;
        s.entryCount = 30000;
        MemoryBlock zone = buildZone(ZoneSpec{});
        // The plain zone's entry/exit count. At 4 bytes an entry, 30000 entries would need 120000
        // bytes.
        zone.setUInt16BE(257, 30000);
        cases.push_back({"entry/exit count past the image", buildImage({zone})});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MultiClass m = multiOf({zones[1]});
        const MemoryBlock before = m.DATA;
        EXPECT_FALSE(m.OBJ_Set_Multi_Data(c.image));
        EXPECT_EQ(m.DATA, before);
        EXPECT_EQ(m.WalkedZones(), 1);
    }
}

// A list whose items run past the zone is refused, and a Mode byte outside
// the zone is refused as any read past it is.
TEST(MultiWalk, ItemListsPastTheZoneAreRefusedByWhereTheyLeaveIt) {
    struct Case {
        const char* what;
        int64_t countAt; // low byte of the count, in the zone
        int64_t zoneSize;
        const char* why;
    };
    // Controller items from 43 (Mode at +3, 53 bytes), switch items from 51 (Mode at +4, 157 bytes).
    const Case cases[] = {
        {"controller step past the zone", 43, 261, "controller list runs past the image"},
        {"controller Mode byte past the zone", 43, 204, "a count or length leads past the image"},
        {"switch step past the zone", 51, 261, "switch list runs past the image"},
        {"switch Mode byte past the zone", 51, 210, "a count or length leads past the image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryBlock zone = buildZone(ZoneSpec{});
        ASSERT_EQ(zone.size(), 261);
        zone.setByte(c.countAt, 255);
        // Cut after the count is set, because the size decides which check fails. Full controllers
        // step from 43 to 96, 149 and 202. In 204 bytes the Mode at 205 is already outside; in 261
        // bytes the walk gets to 255, reads the Mode at 258, and the step to 308 leaves the zone.
        // Switches do the same from 51 to 208, with their Mode at 212.
        zone.resize(c.zoneSize);
        QString why;
        // Walks a bare zone block from offset 0 without a MultiClass around it. The last argument
        // receives the reason for a refusal.
        EXPECT_FALSE(MultiZoneWalk::WalkZone(zone, 0, MultiZoneWalk::NewLayout.switchItemLength, &why));
        EXPECT_EQ(why.toStdString(), c.why);
    }
}

// The items of the zones that walked stand when a later zone does not walk.
TEST(MultiWalk, ItemsOfTheZonesBeforeOneThatDoesNotWalkAreRead) {
    ZoneSpec s;
    s.controls = {true, false, true};
    s.switches = {false, true, true};
    MultiClass m = multiOf({buildZone(s), buildZone(s)});
    // Noted before the damage, to show that the failed walk does not move the items of zone 0.
    const int64_t controls[3] = {m.offset_ZONE_Control(0, 0), m.offset_ZONE_Control(0, 1),
                                 m.offset_ZONE_Control(0, 2)};
    for (int zone = 0; zone < 2; ++zone) {
        // Page 37 numbers are item * 10 + code and page 39 numbers item * 100 + code, so 20 and
        // 200 both mean item 2, code 0.
        m.w_MULTI_PAR_VALUE(37, zone, 20, 300 + zone);  // controller 2 Destination
        m.w_MULTI_PAR_VALUE(39, zone, 200, 400 + zone); // switch 2 Destination
    }
    // Zone 2's switch count now leads past the image.
    m.DATA.setByte(m.offset_ZONE_Switch(1, 0) - 8 + 7, 200);
    // The walk reports failure but keeps the zone it got through. Zone 1 then reads zero and has
    // no item offsets, even though its bytes are still in the image.
    EXPECT_FALSE(m.Calculate_Offsets());
    ASSERT_EQ(m.WalkedZones(), 1);
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(m.offset_ZONE_Control(0, item), controls[item]);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(37, 0, 20), 300);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(39, 0, 200), 400);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(37, 1, 20), 0);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(39, 1, 200), 0);
    EXPECT_EQ(m.offset_ZONE_Control(1, 0), 0);
}

TEST(MultiWalk, NewMultiHasNoZonesAndShortImagesAreNotWalked) {
    MultiClass m;
    EXPECT_EQ(m.read_ZONE_COUNT(), 0);
    EXPECT_TRUE(m.Calculate_Offsets());
    EXPECT_EQ(m.WalkedZones(), 0);
    EXPECT_EQ(m.read_ZONE_Common_Channel(0), 0);
    // An image of 99 bytes ends long before the first zone's place at 462.
    EXPECT_FALSE(m.OBJ_Set_Multi_Data(MemoryBlock(99)));
}

TEST(MultiWalk, ReadsChangeNothingAndTheVersionComesWithTheBase) {
    const auto zones = blocks(sampleZones());
    MultiClass m = multiOf({zones[0], zones[1]});
    m.set_Int(23, 9);
    // Whole-image copy taken before the reads, so a read that stores something as a side effect is
    // noticed.
    const MemoryBlock before = m.DATA;
    const int major = m.Version_Mj;
    EXPECT_EQ(m.read_ZONE_COUNT(), 2);
    EXPECT_EQ(m.Number_Of_Zones(), 2);
    (void)m.r_MULTI_PAR_VALUE(43, 1, 3);
    (void)m.r_MULTI_PAR_VALUE(470, 1, 10);
    (void)m.DisplayLines();
    (void)m.Find_Controller_Volume(1);
    EXPECT_EQ(m.DATA, before);
    EXPECT_EQ(m.Version_Mj, major);
    // The version numbers come from the first two bytes of a base block and are taken over when
    // Set_Base accepts it. Plain reads leave them alone, as checked just above.
    MemoryBlock base = m.EXPORT_BASE();
    base.setByte(0, 5);
    base.setByte(1, 6);
    ASSERT_TRUE(m.Set_Base("V", base));
    EXPECT_EQ(m.Version_Mj, 5);
    EXPECT_EQ(m.Version_Mn, 6);
}

// Takes each route by which the bytes of a multi can change and compares its tables with those of
// a fresh multi given the same bytes. Tables left over from the old image would differ from the
// fresh ones.
TEST(MultiWalk, EveryWayTheBytesChangeIsWalkedAgain) {
    const auto zones = blocks(sampleZones());
    const int64_t controlCount = 462 + 35 + 8; // low byte of zone 0's controller count
    struct Path {
        const char* what;
        std::function<void(MultiClass&)> change;
    };
    const Path paths[] = {
        {"image edited in place", [&](MultiClass& m) { m.DATA.setByte(controlCount, 1); }},
        {"byte primitive", [&](MultiClass& m) { m.set_Int(controlCount, 1); }},
        {"zone count", [](MultiClass& m) { m.write_ZONE_COUNT(1); }},
        {"zone received", [&](MultiClass& m) { ASSERT_TRUE(m.Set_Zone(0, zones[5])); }},
        {"image replaced",
         [&](MultiClass& m) {
             m.DATA = buildImage({zones[2], zones[3], zones[4]});
         }},
        {"record read",
         [&](MultiClass& m) { ASSERT_TRUE(m.U_Format_STP(multiOf({zones[4]}).Format_STP(1))); }},
    };
    // The offset arrays have room for more zones than are in use, so the lengths are cut to the
    // zones walked before they are compared.
    const auto walkedLengths = [](const MultiClass& m) {
        return std::vector<int64_t>(m.Zone_Length.begin(), m.Zone_Length.begin() + m.WalkedZones());
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        MultiClass m = multiOf({zones[0], zones[1]});
        ASSERT_TRUE(m.Calculate_Offsets());
        const auto lengths = walkedLengths(m);
        path.change(m);
        // The result is not checked: an edited count may make the image unwalkable, and then both
        // multis have to stop at the same zone.
        m.Calculate_Offsets();
        MultiClass fresh;
        // Assigned straight to DATA, because OBJ_Set_Multi_Data would refuse an image that does
        // not walk.
        fresh.DATA = m.DATA;
        fresh.Calculate_Offsets();
        // Makes sure the change really altered the layout. Without this, stale tables could pass
        // the comparison that follows.
        EXPECT_NE(walkedLengths(m), lengths);
        EXPECT_EQ(walkedLengths(m), walkedLengths(fresh));
        EXPECT_EQ(m.GET_ZONE(0), fresh.GET_ZONE(0));
    }
}

// The walk remembers where items are, but whether an item has fields beyond its Mode is decided
// from the Mode byte at the time of the read. A long item turned short must stop answering at
// once, without a new walk.
TEST(MultiWalk, ItemFieldsFollowAModeByteChangedSinceTheWalk) {
    ZoneSpec s;
    s.controls = {true};
    s.switches = {true};
    MultiClass m = multiOf({buildZone(s)});
    m.w_MULTI_PAR_VALUE(37, 0, 0, 300); // controller 0 Destination
    m.w_MULTI_PAR_VALUE(39, 0, 0, 400); // switch 0 Destination
    // Item offsets point one byte before the item, which puts the Mode at +3 for a controller, the
    // last byte of a short one, and at +4 for a switch.
    const int64_t controlMode = m.offset_ZONE_Control(0, 0) + 3, switchMode = m.offset_ZONE_Switch(0, 0) + 4;
    struct Case {
        const char* what;
        int64_t modeByte;
        int page;
        // Either value is negative as a signed byte, and a negative Mode marks a short item.
        int shortMode;
        int64_t value;
    };
    const Case cases[] = {{"controller", controlMode, 37, 0xFF, 300}, {"switch", switchMode, 39, 0x80, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m.r_MULTI_PAR_VALUE(c.page, 0, 0), c.value);
        // Written past the multi's own writers, with no walk since: the item is short now.
        m.DATA.setByte(c.modeByte, c.shortMode);
        EXPECT_EQ(m.r_MULTI_PAR_VALUE(c.page, 0, 0), 0);
        // With the Mode back at 0 the item is long again. Its other bytes were not touched, so the
        // old value returns.
        m.DATA.setByte(c.modeByte, 0);
        EXPECT_EQ(m.r_MULTI_PAR_VALUE(c.page, 0, 0), c.value);
    }
}

// An index below the count replaces that zone, and an index equal to the count appends one.
// Anything higher would leave a gap and is refused.
TEST(MultiZones, SetZoneReplacesAppendsAndIgnoresZonesPastTheEnd) {
    const auto zones = blocks(sampleZones());
    MultiClass m = multiOf({zones[0], zones[1]});
    EXPECT_TRUE(m.Set_Zone(0, zones[5])); // longer zone moves zone 1 up
    EXPECT_EQ(m.Zone_Offset[1], 462 + 421);
    EXPECT_TRUE(m.Set_Zone(2, zones[3])); // equal to the count: appended
    EXPECT_EQ(m.read_ZONE_COUNT(), 3);
    EXPECT_FALSE(m.Set_Zone(4, zones[0]));
    EXPECT_EQ(m.read_ZONE_COUNT(), 3);
    // The 261-byte zone gave way to one of 421, the 535-byte zone stayed, and 275 bytes were
    // appended.
    EXPECT_EQ(m.DATA.size(), 462 + 421 + 535 + 275);
}

// During a transfer the base may arrive before its zones and announce more of them than the image
// holds. The image still has to walk between the parts, or later zones could not be placed.
TEST(MultiZones, ReceivingZonesAfterABaseThatAnnouncesMoreKeepsTheImageWalkable) {
    const auto zones = blocks(sampleZones());
    MultiClass m = multiOf({zones[1]});
    MemoryBlock base = m.EXPORT_BASE();
    // Byte 44 of a base block is the zone count.
    base.setByte(44, 3);
    ASSERT_TRUE(m.Set_Base("NEW", base));
    ASSERT_TRUE(m.Set_Zone(0, zones[2]));
    // Zones 1 and 2 have not arrived: they stand as empty zones until they do.
    EXPECT_TRUE(m.Calculate_Offsets());
    EXPECT_EQ(m.Zone_Length[1], 261);
    ASSERT_TRUE(m.Set_Zone(1, zones[4]));
    ASSERT_TRUE(m.Set_Zone(2, zones[5]));
    // No 261-byte placeholder is left: the three received zones of 294, 274 and 421 bytes make up
    // everything after 462.
    EXPECT_EQ(m.DATA.size(), 462 + 294 + 274 + 421);
}

TEST(MultiZones, ZoneBlockLongerThanItsWalkIsCutAndBrokenBlockIsRefused) {
    const auto zones = blocks(sampleZones());
    MultiClass m = multiOf({zones[0], zones[1]});
    // Ten bytes more than the zone's own counts account for. They are dropped, since otherwise
    // zone 1 would start ten bytes too late.
    MemoryBlock padded = zones[2];
    padded.resize(padded.size() + 10);
    ASSERT_TRUE(m.Set_Zone(0, padded));
    EXPECT_EQ(m.Zone_Length[0], 294);
    EXPECT_EQ(m.Zone_Offset[1], 462 + 294);
    MemoryBlock broken = zones[1];
    // A 535-byte zone cut to 200 bytes breaks off inside its items, so it cannot be walked and
    // nothing is stored.
    broken.resize(200);
    const MemoryBlock before = m.DATA;
    EXPECT_FALSE(m.Set_Zone(0, broken));
    EXPECT_EQ(m.DATA, before);
}

TEST(MultiBytes, PrimitivesStoreBigEndianAndTwosComplement) {
    MultiClass m;
    m.set_Int32(100, -1);
    m.set_Int32(104, -2);
    m.set_Int32(108, 15360);
    m.set_Int16(112, 0x1234);
    // 65537 is 0x10001. The low 16 bits are kept, which gives the 00 01 at the end of the expected
    // bytes.
    m.set_Int16(114, 65537);
    const MemoryBlock expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,
                               0x00, 0x00, 0x3C, 0x00, 0x12, 0x34, 0x00, 0x01};
    EXPECT_EQ(m.DATA.mid(100, 16), expected);
    EXPECT_EQ(m.get_Int32(100), -1);
    EXPECT_EQ(m.get_Int32(104), -2);
    m.set_Int8(120, 0xFF);
    // Against its name get_uInt8 reads the byte as signed, while get_Int returns the same 0xFF as
    // 255.
    EXPECT_EQ(m.get_uInt8(120), -1);
    EXPECT_EQ(m.get_Int(120), 255);
}

namespace {

// One field per row: page, number, the field's absolute position worked out
// from the fixture, its width, and a value that fits it.
struct FieldCase {
    int page;
    int number;
    // Counted from the start of DATA and not from the zone, so it can be used on the whole image.
    int64_t position;
    int width;
    int64_t value;
};

} // namespace

TEST(MultiDispatch, FieldsRoundTripThroughTheTablesAtTheirPlaces) {
    ZoneSpec s;
    // The short item 1 among both the controllers and the switches shifts the items after it. A
    // position calculated as item times a fixed length would miss items 11, 18 and 30.
    s.controls = {true, false, true, true, true, true, true, true, true, true, true, true};
    s.switches = std::vector<bool>(31, true);
    s.switches[1] = false;
    s.entryCount = 2;
    ZonePlaces p;
    const MemoryBlock zone1 = buildZone(s, &p);
    MultiClass m = multiOf({buildZone(ZoneSpec{}), zone1});
    // Zone 1 is the one addressed. With a plain zone before it, an offset that forgot the zone
    // would hit other bytes.
    const int64_t z = 462 + 261;
    const int64_t c11 = z + p.controlItems[11];
    const int64_t s18 = z + p.switchItems[18];
    const int64_t s30 = z + p.switchItems[30];
    const int64_t riff = z + p.riff, pg = z + p.program + 1;
    // Numbers carry both item and code: 116 on page 370 is item 11, code 6, and 1812 on page 39 is
    // item 18, code 12. For effects the last two digits are the entry, so 3305 is entry 5 of the
    // AUX 1 levels at 68 + 34 + 2 * 5.
    const FieldCase cases[] = {
        {43, 3, z + 3, 1, 9},      // MIDI channel
        {43, 21, z + 21, 2, -12},  // transpose
        {43, 31, z + 27, 2, 300},  // velocity scale
        {43, 37, z + 34, 1, 2},    // mode
        {43, 38, z + 35, 1, 1},    // mode, fixed setting
        {43, 95, pg + 2, 1, -3},   // bend range down
        {43, 26, pg + 11, 1, 100}, // volume: inside the entry/exit list
        {43, 28, pg + 15, 1, -20}, // pan
        {37, 110, z + p.controlItems[11] + 4, 2, 7},
        {370, 116, c11 + 18, 1, 3},      // curve of item 11
        {39, 1812, s18 + 48, 1, 60},     // key 2 of switch item 18
        {39, 3019, s30 + 54, 1, 1},      // trigger of item 30
        {111, 1808, s18 + 54, 1, 2},     // DoKey of item 18
        {111, 1809, s18 + 55, 1, 3},     // Do
        {45, 3002, s30 + 25, 2, -300},   // ONValue
        {35, 260, riff + 3, 4, 4100},    // song
        {35, 285, riff + 31, 4, -1},     // stop position
        {35, 276, riff + 19, 2, 13550},  // riff tempo
        {35, 291, riff + 36, 2, 480},    // tick offset
        {17, 3305, 68 + 34 + 10, 2, -1}, // AUX 1 level, entry 5
        {25, 3215, 68 + 163 + 30, 1, 2}, // AUX 2 route, entry 15
        {99, 3174, 68 + 244, 1, 5},      // override 1 modulation, from any page
        {3, 1016, 39, 1, 1},             // mutes
        {4, 1029, 54, 1, 1},             // pads control
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " number " << c.number);
        const int zone = 1;
        const MemoryBlock before = m.DATA;
        m.w_MULTI_PAR_VALUE(c.page, zone, c.number, c.value);
        EXPECT_EQ(m.r_MULTI_PAR_VALUE(c.page, zone, c.number), c.value);
        // Exactly the field's bytes changed, big-endian, two's complement.
        MemoryBlock expected = before;
        // Builds the expected bytes from the highest to the lowest. For -12 in two bytes the
        // shifts by 8 and 0 give 0xFF and 0xF4.
        for (int i = 0; i < c.width; ++i)
            expected.setByte(c.position + i, int((uint64_t(c.value) >> (8 * (c.width - 1 - i))) & 0xFF));
        EXPECT_EQ(m.DATA, expected);
    }
}

namespace {

// The value a field of kind k reads back after v was written.
int64_t keptBits(MultiFields::Kind k, int64_t v) {
    switch (k) {
    case MultiFields::Kind::U8:
        return v & 0xFF;
    case MultiFields::Kind::S8:
        return int8_t(v);
    case MultiFields::Kind::S16:
        return int16_t(v);
    case MultiFields::Kind::S32:
        return int32_t(v);
    }
    return 0;
}

} // namespace

// Finds out by experiment which bytes a field row reads, then holds each row to that footprint: as
// wide as its kind, in one piece, inside its own section, shared with no other row but the one
// known pair. Afterwards it writes through the row and checks that nothing outside the footprint
// moved. A new row in the field table is covered without changes here.
TEST(MultiFields, EveryRowOwnsItsBytesInsideWhatItAddressesAndRoundTrips) {
    using MultiFields::Section;
    ZoneSpec s;
    s.controls = {true, true};
    s.switches = {true, true};
    s.entryCount = 2;
    MultiClass m = multiOf({buildZone(ZoneSpec{}), buildZone(s), buildZone(ZoneSpec{})});
    // The middle zone, the second item and the sixth entry have neighbours on both sides or at
    // least before them, so an index that is off lands in bytes of something else.
    const int zone = 1, item = 1, entry = 5;
    const auto rows = MultiFields::All();
    // The item argument means an effect entry for FxEntry rows and an item number for the others.
    const auto itemOf = [&](const MultiFields::Field& f) {
        return f.section == Section::FxEntry ? entry : item;
    };
    // Where a row's bytes may lie: its section of zone 1, or its item there.
    const auto span = [&](const MultiFields::Field& f) -> std::pair<int64_t, int64_t> {
        const int64_t zoneEnd = m.Zone_Offset[1] + m.Zone_Length[1];
        const int64_t control = m.offset_ZONE_Control(zone, item), sw = m.offset_ZONE_Switch(zone, item);
        switch (f.section) {
        case Section::Base:
            return {MultiClass::Offset_Base(), MultiClass::Offset_ZoneNo()};
        case Section::Fx:
        case Section::FxEntry:
            return {MultiClass::Offset_FXData(), MultiClass::Offset_Zone_One()};
        case Section::Zone:
            return {m.Zone_Offset[1], zoneEnd};
        case Section::ProgramGroup:
            return {m.O_Zone_Program[1], m.O_Zone_EntryExit[1]};
        case Section::EntryList:
            // The last three bytes of a zone are its trailer and do not belong to the list.
            return {m.O_Zone_EntryExit[1], zoneEnd - 3};
        case Section::Riff:
            return {m.O_Zone_RIFF[1], m.O_Zone_Program[1]};
        case Section::Arp:
            return {m.O_Zone_ARP[1], m.O_Zone_RIFF[1]};
        case Section::ControlItem:
            // Item offsets point one before the item's first byte, so both ends of the half-open
            // range are moved up by one.
            return {control + 1, m.Calc_Zone_Controls_Item(control) + 1};
        case Section::SwitchItem:
            return {sw + 1, m.Calc_Zone_Switches_Item(sw) + 1};
        }
        return {0, 0};
    };
    // Only DoKey and Trigger share a byte.
    const auto aliases = [](const MultiFields::Field& a, const MultiFields::Field& b) {
        return a.section == Section::SwitchItem && b.section == Section::SwitchItem && a.offset == 54 &&
               b.offset == 54;
    };
    const auto readAll = [&] {
        std::vector<int64_t> values;
        for (const auto& f : rows)
            values.push_back(m.FieldValue(f, zone, itemOf(f)));
        return values;
    };

    // Which bytes each row reads: change one byte at a time and see who notices.
    std::vector<std::vector<int64_t>> footprint(rows.size());
    const std::vector<int64_t> plain = readAll();
    const int64_t last = m.Zone_Offset[1] + m.Zone_Length[1];
    for (int64_t p = MultiClass::Offset_Base(); p < last; ++p) {
        const int old = m.DATA.byteAt(p);
        // XOR with a nonzero value is certain to change the byte. 0x5A also leaves the top bit
        // alone, so a Mode byte keeps its sign and its item stays long while the other rows are
        // read.
        m.DATA.setByte(p, old ^ 0x5A);
        const std::vector<int64_t> changed = readAll();
        m.DATA.setByte(p, old);
        for (size_t i = 0; i < rows.size(); ++i)
            if (changed[i] != plain[i])
                footprint[i].push_back(p);
    }
    // Every byte has been put back by now, but DATA was changed directly, so the tables are walked
    // again before they are used.
    ASSERT_TRUE(m.Calculate_Offsets());
    for (size_t i = 0; i < rows.size(); ++i) {
        const MultiFields::Field& f = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " number " << f.number << " offset " << f.offset);
        // Looking the row up by group and number must lead to this very row. Two rows with one
        // number in the same group would hide one another. Rows without a number are reached
        // directly and are skipped here.
        if (f.number != MultiFields::kNoNumber) {
            EXPECT_EQ(MultiFields::Find(MultiFields::GroupOf(f.section), f.number), &f);
        }
        const auto& bytes = footprint[i];
        // Stops the test if the footprint has the wrong size, which also keeps front() and back()
        // below from being called on an empty list.
        ASSERT_EQ(int64_t(bytes.size()), MultiFields::Width(f.kind));
        // First and last byte are exactly the width apart, so the field has no hole.
        EXPECT_EQ(bytes.back() - bytes.front() + 1, MultiFields::Width(f.kind));
        const auto [lo, hi] = span(f);
        EXPECT_GE(bytes.front(), lo);
        EXPECT_LT(bytes.back(), hi);
        for (size_t j = 0; j < rows.size(); ++j) {
            if (j != i && !aliases(f, rows[j])) {
                for (int64_t b : footprint[j])
                    EXPECT_TRUE(std::find(bytes.begin(), bytes.end(), b) == bytes.end())
                        << "shares with row " << j;
            }
        }

        // A write changes exactly those bytes, reads back, and leaves the zone layout alone.
        const MemoryBlock before = m.DATA;
        // Each of the four bytes goes up by one from row to row: 0x5A5A5A5A for row 0, 0x5B5B5B5B
        // for row 1. A signed row of one byte reads back negative once its low byte reaches 0x80,
        // as for row 38, which gives -128.
        const int64_t value = 0x5A5A5A5A + 0x01010101 * int64_t(i);
        m.SetFieldValue(f, zone, itemOf(f), value);
        // Rows marked Never can be read, but a write to them is ignored, so the image must be
        // unchanged.
        if (f.store == MultiFields::Store::Never) {
            EXPECT_EQ(m.DATA, before);
            continue;
        }
        EXPECT_EQ(m.FieldValue(f, zone, itemOf(f)), keptBits(f.kind, value));
        for (int64_t p = 0; p < m.DATA.size(); ++p) {
            const bool own = std::find(bytes.begin(), bytes.end(), p) != bytes.end();
            if (!own) {
                EXPECT_EQ(m.DATA.byteAt(p), before.byteAt(p)) << "byte " << p;
            }
        }
        // Loading the written bytes into a new multi walks them from scratch. Equal tables prove
        // that the field does not take part in the layout.
        MultiClass fresh;
        ASSERT_TRUE(fresh.OBJ_Set_Multi_Data(m.DATA));
        EXPECT_EQ(fresh.Zone_Length, m.Zone_Length);
        EXPECT_EQ(fresh.O_Zone_EntryExit, m.O_Zone_EntryExit);
        EXPECT_EQ(fresh.offset_ZONE_Switch(zone, item), m.offset_ZONE_Switch(zone, item));
        // Each row starts from the same image, so the effect of one write cannot hide that of
        // another.
        m.DATA = before;
        ASSERT_TRUE(m.Calculate_Offsets());
    }
}

// The AUX 1 levels start at 34 in the effects area and take two bytes each. Entry 16 would fall on
// 34 + 32 = 66, the first AUX 2 level, which is why indexes outside 0 to 15 must neither read nor
// write.
TEST(MultiFields, EffectEntriesOutsideTheSixteenChannelsLeadNowhere) {
    MultiClass m = multiOf({buildZone(ZoneSpec{})});
    const MemoryBlock before = m.DATA;
    for (int n : {-1, 16, 100}) {
        m.write_FX_AUX_1_Lev(n, 5);
        m.write_FX_AUX_2_Rt(n, 5);
        EXPECT_EQ(m.read_FX_AUX_1_Lev(n), 0);
    }
    EXPECT_EQ(m.DATA, before);
    m.write_FX_AUX_2_Lev(15, -2);
    EXPECT_EQ(m.read_FX_AUX_2_Lev(15), -2);
    // 68 for the effects area, 66 for the AUX 2 levels and 2 * 15 for the last entry.
    EXPECT_EQ(m.get_Int16(68 + 66 + 30), -2);
}

// Writes 77 to addresses with no writable field behind them and demands an unchanged image each
// time. Item 1 is short and item 2 absent, so both ways an item field can be without bytes are
// covered.
TEST(MultiDispatch, AddressesThatLeadNowhereReadZeroAndStoreNothing) {
    ZoneSpec s;
    s.controls = {true, false};
    s.switches = {true};
    MultiClass m = multiOf({buildZone(s)});
    const MemoryBlock before = m.DATA;
    struct Case {
        int page, number;
    };
    const Case cases[] = {
        {37, 10},   // Destination of a short controller item (only its Mode exists)
        {37, 20},   // item 2 does not exist
        {370, 1},   // code 1
        {39, 8},    // DoKey is a key-control code only
        {45, 19},   // Trigger is not on the pad page
        {39, 20},   // per-key velocity is written from the pad page only
        {43, 26},   // volume: the entry/exit list is empty, the byte belongs to the trailer
        {43, 28},   // pan
        {35, 261},  // riff number without a field
        {15, 3505}, // effect rows the image does not hold
        {3, 1020},  // arpeggiator globals row
        {470, 9},   // the arpeggiator's mode and step count shape the zone
        {470, 10},
        {12345, 7}, // no such page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " number " << c.number);
        m.w_MULTI_PAR_VALUE(c.page, 0, c.number, 77);
        EXPECT_EQ(m.DATA, before);
    }
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(37, 0, 10), 0);
    // Code 7 is the Mode, the one field a short item still has. It is stored as a negative byte
    // and is therefore the exception among these reads.
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(37, 0, 17), -1); // the short item's Mode
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(43, 0, 26), 0);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(5, 0, 3), 0);
}

// Volume and pan live inside the entry/exit list. The plain zone's list is empty, so writing at
// their usual distance would reach beyond the list. Both the direct writers and the page write
// have to notice this.
TEST(MultiDispatch, VolumeAndPanWritesNeverTouchTheNextZone) {
    const MemoryBlock zone = buildZone(ZoneSpec{});
    MultiClass m = multiOf({zone, zone});
    const MemoryBlock before = m.DATA;
    m.write_ZONE_Common_Volume(0, 127);
    m.write_ZONE_Common_Pan(0, -64);
    m.w_MULTI_PAR_VALUE(43, 0, 26, 127);
    EXPECT_EQ(m.DATA, before);
    // The channel stands near the start of a zone and would be among the first bytes hit by an
    // overrun from zone 0.
    EXPECT_EQ(m.read_ZONE_Common_Channel(1), ZoneSpec{}.channel);
}

// Page 372 ignores the zone it is given: a write for zone 1 lands in zone 0, and even zone 5,
// which does not exist, reads it back. Number 114 is controller item 11, code 4.
TEST(MultiDispatch, RibbonPageAlwaysAddressesZoneZero) {
    ZoneSpec s;
    s.controls = std::vector<bool>(12, true);
    MultiClass m = multiOf({buildZone(s), buildZone(ZoneSpec{})});
    m.w_MULTI_PAR_VALUE(372, 1, 114, 42);
    EXPECT_EQ(m.read_ZONE_Control_EntryPos(0, 11), 42);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(372, 5, 114), 42);
    // Number 1003 is no item field on this page; it is kept in byte 26, ahead of the zones.
    m.w_MULTI_PAR_VALUE(372, 5, 1003, 2);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(372, 5, 1003), 2);
    EXPECT_EQ(m.DATA.byteAt(26), 2);
}

// A Mode decides whether its item is 53 or 3 bytes long (157 or 4 for a switch). Storing a new one
// alone would leave the rest of the zone at the wrong place, so the pages drop the edit.
TEST(MultiDispatch, ModeEditsAreNotStoredAndKeysShareTriggerByte) {
    ZoneSpec s;
    s.controls = {true};
    s.switches = {true};
    MultiClass m = multiOf({buildZone(s)});
    const MemoryBlock before = m.DATA;
    m.w_MULTI_PAR_VALUE(37, 0, 7, 5);
    m.w_MULTI_PAR_VALUE(39, 0, 7, 5);
    EXPECT_EQ(m.DATA, before);
    // DoKey and Trigger are two names for the byte at 54 of a switch item, so the write to one is
    // seen by the other.
    m.write_ZONE_Switch_DoKey(0, 0, 9);
    EXPECT_EQ(m.read_ZONE_Switch_Trigger(0, 0), 9);
}

TEST(MultiDispatch, ValuesHeldBesideTheImage) {
    MultiClass m = multiOf({buildZone(ZoneSpec{})});
    // Number 1820 is item 18, code 20, a per-key velocity. The zone has no switch items at all,
    // yet the value is kept, because it is held outside the image.
    m.w_MULTI_PAR_VALUE(45, 0, 1820, 90);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(39, 0, 1820), 90);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(39, 3, 1820), 0); // each zone keeps its own per-key velocities
    // Pages 39 and 111 show these velocities but page 39 does not store them, so the 90 written
    // from page 45 survives.
    m.w_MULTI_PAR_VALUE(39, 0, 1820, 50);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(111, 0, 1820), 90);
    m.w_MULTI_PAR_VALUE(43, 0, 96, 11);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(43, 0, 96), 11);
}

TEST(MultiRiff, PositionsInBarsBeatsAndTicksAndTempo) {
    MultiClass m = multiOf({buildZone(ZoneSpec{})});
    // A beat is 960 ticks and a bar four beats, 3840 ticks. Bars and beats count from one, so
    // 15360 / 3840 = 4 full bars is bar 5, beat 1.
    m.write_RIFF_Start_1(0, 15360); // bar 5, beat 1, tick 0
    EXPECT_EQ(m.r_MULTI_PAR_VALUE_riff(0, 250), 5);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE_riff(0, 251), 1);
    // Writing one part keeps the others. Bar 5 stays, beat 3 adds two beats and tick 100 follows:
    // 15360 + 1920 + 100 = 17380.
    m.w_MULTI_PAR_VALUE_riff(0, 251, 3);
    m.w_MULTI_PAR_VALUE_riff(0, 252, 100);
    EXPECT_EQ(m.read_RIFF_Start_1(0), 4 * 3840 + 2 * 960 + 100);
    // Number 292 gives whole bpm from a tempo in hundredths, 13550 / 100 = 135. Stored values
    // below 20 stand for 120, and 20 itself is already divided and gives 0. Number 276 returns the
    // stored value unchanged.
    const struct {
        int64_t stored, bpm;
    } tempos[] = {{-1, 120}, {19, 120}, {20, 0}, {13550, 135}, {12050, 120}};
    for (const auto& t : tempos) {
        m.write_RIFF_Tempo(0, t.stored);
        EXPECT_EQ(m.r_MULTI_PAR_VALUE_riff(0, 292), t.bpm) << t.stored;
        EXPECT_EQ(m.r_MULTI_PAR_VALUE_riff(0, 276), t.stored);
    }
    // Values with no bytes of their own never change the stop position or the sync fields.
    m.write_RIFF_Stop_1(0, 960);
    m.write_RIFF_SyncZone(0, 4);
    m.w_MULTI_PAR_VALUE_riff(0, 288, 100);
    m.w_MULTI_PAR_VALUE_riff(0, 290, 300);
    m.w_MULTI_PAR_VALUE_riff(0, 274, 9);
    EXPECT_EQ(m.read_RIFF_Stop_1(0), 960);
    EXPECT_EQ(m.read_RIFF_SyncZone(0), 4);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE_riff(0, 288), 100);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE_riff(0, 274), 9);
}

TEST(MultiTempo, MultiTempoLivesInZoneZero) {
    // Two zones, so that a tempo read by zone shows where it comes from: tempo is written to zone
    // 0 and asked for with zones 7 and 1 below.
    MultiClass m = multiOf({buildZone(ZoneSpec{}), buildZone(ZoneSpec{})});
    m.write_ZONE_Arp_Tempo(0, 13550);
    EXPECT_EQ(m.read_TEMPO_ClockSource(), 0);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(4, 7, 1025), 135);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(470, 1, 17), 135);
    EXPECT_EQ(m.read_TEMPO_Fract(), 50);
    // The bpm write keeps the fraction: 90 * 100 + 50 = 9050. The fraction write likewise keeps
    // the bpm.
    m.write_TEMPO_BPM(90);
    EXPECT_EQ(m.read_ZONE_Arp_Tempo(0), 9050);
    m.write_TEMPO_Fract(5);
    EXPECT_EQ(m.read_ZONE_Arp_Tempo(0), 9005);
    // Clock source has no field of its own here. Source 1 is stored as tempo 0, which then reads
    // as 19 bpm, and going back to source 0 sets 12000, so the earlier 9005 is lost.
    m.write_TEMPO_ClockSource(1);
    EXPECT_EQ(m.read_ZONE_Arp_Tempo(0), 0);
    EXPECT_EQ(m.read_TEMPO_BPM(), 19);
    m.write_TEMPO_ClockSource(0);
    EXPECT_EQ(m.read_ZONE_Arp_Tempo(0), 12000);
    // A negative tempo also counts as source 1. The fraction is the C++ remainder, which keeps the
    // sign: -150 % 100 = -50.
    m.write_ZONE_Arp_Tempo(0, -150);
    EXPECT_EQ(m.read_TEMPO_ClockSource(), 1);
    EXPECT_EQ(m.read_TEMPO_Fract(), -50);
}

TEST(MultiArp, StepLanesFollowNumberSteps) {
    ZoneSpec s;
    s.patternArp = true;
    s.patternBytes = {4, 4, 4, 4, 4};
    ZonePlaces p;
    MemoryBlock zone = buildZone(s, &p);
    // Lane positions depend on the number of steps. With four steps each, the notes start at 52,
    // the velocities at 62 and the durations at 72, so step 3 of the durations is at 75.
    const int a = p.arp + 1;
    // A signed byte: 0xF4 is 244 - 256 = -12.
    zone.setByte(a + 52, 0xF4); // note of step 0
    zone.setByte(a + 62, 33);   // velocity of step 0
    zone.setByte(a + 75, 44);   // duration of step 3
    MultiClass m = multiOf({zone});
    EXPECT_EQ(m.read_ZONE_Arp_Mode(0), 1);
    EXPECT_EQ(m.read_ZONE_Arp_NumberSteps(0), 4);
    EXPECT_EQ(m.read_ZONE_Arp_SQ_NOTE(0, 0), -12);
    EXPECT_EQ(m.read_ZONE_Arp_SQ_VEL(0, 0), 33);
    EXPECT_EQ(m.read_ZONE_Arp_SQ_DUR(0, 3), 44);
    // Steps run from 0 to 3. Step 4 and step -1 read zero, where an unchecked index would read a
    // neighbouring byte.
    EXPECT_EQ(m.read_ZONE_Arp_SQ_NOTE(0, 4), 0);
    EXPECT_EQ(m.read_ZONE_Arp_SQ_BEAT(0, -1), 0);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE_arp(0, 22), 0);
}

// The order matters to the caller that sends the list: zones first, then the effects, and the base
// last. The kinds are 2 for a zone, 1 for the effects and 0 for the base.
TEST(MultiTransfer, SpoolQueuesZonesThenEffectsThenBase) {
    MultiClass m = multiOf({buildZone(ZoneSpec{}), buildZone(ZoneSpec{}), buildZone(ZoneSpec{})});
    m.pName = "PIANO";
    auto parts = m.SpoolParts(0);
    ASSERT_EQ(parts.size(), 5u);
    const char* names[] = {"PIANO Zone 1", "PIANO Zone 2", "PIANO Zone 3", "PIANO FX Data", "PIANO Base"};
    const int kinds[] = {2, 2, 2, 1, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(parts[i].description, names[i]);
        EXPECT_EQ(parts[i].kind, kinds[i]);
    }
    EXPECT_EQ(parts[3].flag, 1);
    EXPECT_EQ(parts[3].payload.size(), 452);
    EXPECT_EQ(parts[4].payload.size(), 73);
    // With a number other than 0 the description is prefixed with it. The number is split for
    // 7-bit MIDI data: 4099 is 32 * 128 + 3, and c carries the 32.
    parts = m.SpoolParts(4099);
    EXPECT_EQ(parts[0].description, "4099 PIANO Zone 1");
    EXPECT_EQ(parts[0].c, 32);
    EXPECT_EQ(parts[3].flag, 3);
    EXPECT_EQ(MultiClass().SpoolParts(0).size(), 2u); // no zones: effects and base
}

TEST(MultiTransfer, ReceivedPartsLoopBack) {
    MultiClass source = multiOf({buildZone(sampleZones()[1].spec)});
    source.pName = "LOOP";
    MultiClass m;
    // The base goes first because it brings the zone count; the effects and zone 0 then fill in
    // the image. Each pack function is checked against its unpack function.
    ASSERT_TRUE(m.Unpack_Base(MemoryBlock::fromByteArray(source.PackBase())));
    ASSERT_TRUE(m.Unpack_FX(MemoryBlock::fromByteArray(source.PackFX())));
    ASSERT_TRUE(m.Unpack_Zone(0, MemoryBlock::fromByteArray(source.PackZone(0))));
    EXPECT_EQ(m.getName(), "LOOP");
    EXPECT_EQ(m.EXPORT_FX(), source.EXPORT_FX());
    EXPECT_EQ(m.EXPORT_ZONE(0), source.EXPORT_ZONE(0));
    EXPECT_FALSE(m.Unpack_Base(MemoryBlock::fromByteArray(source.PackBase().left(40))));
    EXPECT_FALSE(m.Unpack_FX(MemoryBlock(100)));
}

TEST(MultiTransfer, AdditionalDataNeverReadsPastTheBlock) {
    MultiClass m;
    // The entries start after 19 leading bytes. An entry opens with its own length, which counts
    // the length byte too.
    MemoryBlock block(19);
    block.append(13); // entry 0: 13 bytes, values 1..8
    for (int i = 1; i <= 12; ++i)
        block.append(uint8_t(i <= 4 ? 0 : i - 4));
    block.append(12); // entry 1: too short to carry values
    for (int i = 1; i < 12; ++i)
        block.append(99);
    block.append(200); // entry 2 runs past the end
    m.Additional_Zone_Data(0, MIDI_codec_Module::Data_Pack(block));
    // Values are looked up as entry * 100 + 20 + k. Entry 1 is one byte short of holding all
    // eight, so its 120 reads zero and not 99.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(m.AdditionalSwitchValue(20 + k), k + 1);
    EXPECT_EQ(m.AdditionalSwitchValue(120), 0);
}

TEST(MultiRecord, RecordWritesAndReadsBack) {
    MultiClass m = multiOf(blocks(sampleZones()));
    EXPECT_EQ(MultiClass().Format_STP(0).size(), 593);
    const QByteArray record = m.Format_STP(12);
    EXPECT_TRUE(record.startsWith("Set**Dat*>0012Set**BASE>TESTMULTI"));
    EXPECT_TRUE(record.endsWith("<Set**Dat*0012"));
    // Zones are numbered from zero in the record, so the sixth sample zone is 005.
    EXPECT_TRUE(record.contains("Set**Zone>005"));
    MultiClass back;
    ASSERT_TRUE(back.U_Format_STP(record));
    EXPECT_EQ(back.Format_STP(12), record);
    // The first 20 bytes are left out of the comparison; the name is checked separately below.
    EXPECT_EQ(back.DATA.mid(20, back.DATA.size() - 20), m.DATA.mid(20, m.DATA.size() - 20));
    EXPECT_EQ(back.getName(), "TESTMULTI");
    // A record cut anywhere is refused and changes nothing.
    for (qsizetype cut : {qsizetype(20), qsizetype(600), record.size() - 5}) {
        const MemoryBlock before = back.DATA;
        EXPECT_FALSE(back.U_Format_STP(record.left(cut))) << cut;
        EXPECT_EQ(back.DATA, before);
    }
}

TEST(MultiNames, NamesLinesAndZoneSummary) {
    ZoneSpec s;
    s.channel = 2;
    MemoryBlock zone = buildZone(s);
    zone.setByte(18, 36);
    zone.setByte(19, 96);
    zone.setByte(257 - 7, 0x10); // program 0x1005 at the program group
    zone.setByte(257 - 6, 0x05);
    MultiClass m = multiOf({zone, zone, zone});
    // Program 0x1005 is split into its two bytes 16 and 5, followed by low key 36, high key 96 and
    // the channel.
    EXPECT_EQ(m.ZoneSumValues(1), (std::array<int64_t, 5>{16, 5, 36, 96, 2}));
    EXPECT_EQ(MultiClass::ZoneName(15), "Zone 16");
    // The multi's number is not in the object: DisplayLines takes it from this global.
    Declaration_Module::CUR_SetNo = 4096;
    EXPECT_EQ(m.DisplayLines(), (QStringList{"4096   TESTMULTI", "", "Zones: 3"}));
    MemoryBlock unnamed = buildImage({zone}, QByteArray());
    ASSERT_TRUE(m.OBJ_Set_Multi_Data(unnamed));
    EXPECT_EQ(m.getName(), "");
    EXPECT_EQ(Declaration_Module::CUR_CHANNEL, 0);
}

namespace {

// The multi's dump parts and zone commands (command, zone) as the recorder saw them.
struct SentParts {
    TestSupport::OutboundRecorder out;
    // Refers to the recorder declared just above it, which therefore has to be constructed first.
    std::vector<TestSupport::OutboundRecorder::Dump>& parts = out.dumps;
    RecordingPrompt user;
    std::vector<std::pair<int, int>> commands() const {
        std::vector<std::pair<int, int>> zoneCommands;
        // The recorder also holds commands of other kinds; the tests here compare the zone
        // commands alone.
        for (const auto& c : out.commands)
            if (c.command == ModelOutbound::Command::Zone)
                zoneCommands.push_back({int(c.a), int(c.b)});
        return zoneCommands;
    }
};

} // namespace

TEST(MultiZoneEdit, PasteKeepsTheChannelAndSends) {
    SentParts sent;
    ZoneSpec target;
    target.channel = 2;
    ZoneSpec pasted;
    pasted.channel = 9;
    pasted.controls = {true, true};
    MultiClass m = multiOf({buildZone(target), buildZone(target)});
    MemoryBlock block = buildZone(pasted);
    // The pasted zone takes over everything except the channel: the target keeps 2 and does not
    // get 9. Its two full controllers add 2 * 53 = 106 bytes, so zone 1 moves up by that much.
    ASSERT_TRUE(m.Function_Paste_Zone(0, block));
    EXPECT_EQ(m.read_ZONE_Common_Channel(0), 2);
    EXPECT_EQ(m.Zone_Offset[1], 462 + 261 + 106);
    ASSERT_EQ(sent.parts.size(), 1u);
    EXPECT_EQ(sent.parts[0].part, 2);
    EXPECT_EQ(sent.parts[0].flag, 1);
    // The block sent out must already carry the kept channel in byte 3. Otherwise the instrument
    // and the image would disagree.
    EXPECT_EQ(MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(sent.parts[0].data)).byteAt(3), 2);
}

TEST(MultiZoneEdit, PasteFromAShortSourceReportsFailure) {
    SentParts sent;
    MultiClass m = multiOf({buildZone(ZoneSpec{})});
    MemoryBlock tooShort = buildZone(ZoneSpec{});
    tooShort.resize(199);
    EXPECT_FALSE(m.Function_Paste_Zone(0, tooShort));
    ObjMultiClass empty;
    EXPECT_FALSE(m.Function_Paste_Zone_From(empty, 0, 0));
    // A stored multi whose zone is cut to 150 bytes gives nothing to paste: no success, nothing sent.
    ObjMultiClass stored;
    MemoryBlock shortZone = buildZone(ZoneSpec{});
    shortZone.resize(150);
    stored.CopyFrom(buildImage({buildZone(ZoneSpec{})}));
    EXPECT_TRUE(m.Function_Paste_Zone_From(stored, 0, 0)); // a whole zone pastes
    // Drops the part sent by the successful paste, so that the final check is about the failed
    // one.
    sent.parts.clear();
    // Put together by hand: an image without zones, its count set to 1, then 150 bytes of a zone.
    // CopyFrom stores it as it is, and the paste has to find out that the zone is too short.
    MemoryBlock tinyImage = buildImage({});
    tinyImage.setByte(67, 1);
    tinyImage.append(shortZone);
    stored.CopyFrom(tinyImage);
    EXPECT_FALSE(m.Function_Paste_Zone_From(stored, 0, 0));
    EXPECT_TRUE(sent.parts.empty());
}

TEST(MultiZoneEdit, DuplicateAndDelete) {
    SentParts sent;
    const auto zones = blocks(sampleZones());
    MultiClass m = multiOf({zones[0], zones[1], zones[2], zones[3], zones[4]});
    // The copy goes to the end and not next to its source: zone 2 becomes zone 5, and the current
    // channel follows it.
    ASSERT_TRUE(m.Function_Duplicate_Zone(2));
    EXPECT_EQ(m.read_ZONE_COUNT(), 6);
    EXPECT_EQ(m.EXPORT_ZONE(5), zones[2]);
    EXPECT_EQ(Declaration_Module::CUR_CHANNEL, 5);
    ASSERT_TRUE(m.Function_Delete_Zone(1));
    EXPECT_EQ(m.read_ZONE_COUNT(), 5);
    EXPECT_EQ(m.EXPORT_ZONE(1), zones[2]);
    EXPECT_EQ(m.DATA.size(), 462 + 261 + 294 + 275 + 274 + 294);
    // Zone 4 is the last one. Deleting it while it is current moves the current channel down to 3,
    // the new last zone.
    Declaration_Module::CUR_CHANNEL = 4;
    ASSERT_TRUE(m.Function_Delete_Zone(4));
    EXPECT_EQ(Declaration_Module::CUR_CHANNEL, 3);
    const MemoryBlock before = m.DATA;
    EXPECT_FALSE(m.Function_Delete_Zone(0)); // four zones stay
    EXPECT_EQ(m.DATA, before);
    EXPECT_EQ(sent.user.messages, QStringList{"Zone 1 cannot be removed!"});
    // Duplicate is command 9 and delete command 10, each with the zone it was asked for. The
    // refused delete shows a message and sends nothing.
    EXPECT_EQ(sent.commands(), (std::vector<std::pair<int, int>>{{9, 2}, {10, 1}, {10, 4}}));
}

TEST(MultiZoneEdit, TheDeferredZoneRequestOfAZoneCommandDiesWithItsMulti) {
    SentParts sent;
    std::vector<std::function<void()>> pending;
    // Replaces the timed wait by a list, so the test decides when each continuation runs and can
    // destroy the multi in between. ScopedValue puts the original hook back at the end.
    ScopedValue wait(MultiClass::WaitThen, [&](const QString&, int, std::function<void()> then) {
        pending.push_back(std::move(then));
    });
    const auto asked = [&] {
        return std::count_if(sent.out.asked.begin(), sent.out.asked.end(),
                             [](const auto& a) { return a.part == ModelOutbound::Part::SetupZone; });
    };
    const auto zones = blocks(sampleZones());
    auto m = std::make_unique<MultiClass>(multiOf({zones[0], zones[1], zones[2], zones[3], zones[4]}));
    ASSERT_TRUE(m->Function_Duplicate_Zone(2));
    ASSERT_TRUE(m->Function_Delete_Zone(1));
    // Copied while two requests of the original are still pending. The copy must not share the
    // original's lifetime mark, or its own request would be dropped once the original is gone.
    MultiClass copy = *m;
    ASSERT_TRUE(copy.Function_Duplicate_Zone(0));
    ASSERT_EQ(pending.size(), 3u);
    pending[0]();
    EXPECT_EQ(asked(), 1) << "the multi is there: the zone is asked for again";
    // Destroys the multi with its second request still waiting. The continuation must notice this
    // before it touches the object.
    m.reset();
    pending[1]();
    EXPECT_EQ(asked(), 1) << "the multi is gone: nothing is asked";
    pending[2]();
    EXPECT_EQ(asked(), 2) << "a copy's request is its own and lives with the copy";
}

TEST(MultiSenders, EditAddresses) {
    struct Case {
        bool fx;
        int p;
        int cls, a2, a3, a4;
    };
    // Effect addresses are calculated from the byte offset. The AUX 1 levels start at 34 with two
    // bytes a channel, so 35 gives (35 - 34) / 2 = 0 and 64 gives (64 - 34) / 2 = 15. Either byte
    // of a level leads to the same entry.
    const Case cases[] = {
        {true, 2, 6, 1, 0, 0},    {true, 35, 6, 1, 0, 2},     {true, 64, 6, 1, 15, 2},
        {true, 98, 6, 1, 0, 4},   {true, 162, 6, 0, 0, 0},    {true, 175, 6, 0, 0, 7},
        {false, 16, 4, 0, 0, 3},  {false, 1025, 5, 5, 0, 24}, {false, 13, 4, 1, 2, 2},
        {false, 29, 4, 0, 0, 11},
    };
    for (const auto& c : cases) {
        MultiClass::EditMessage msg;
        ASSERT_TRUE(c.fx ? MultiClass::FxAddress(c.p, msg) : MultiClass::CommandAddress(c.p, msg)) << c.p;
        EXPECT_EQ(std::tuple(msg.cls, msg.a2, msg.a3, msg.a4), std::tuple(c.cls, c.a2, c.a3, c.a4)) << c.p;
    }
    MultiClass::EditMessage msg;
    EXPECT_FALSE(MultiClass::FxAddress(189, msg)); // equaliser rows have no multi address
    EXPECT_FALSE(MultiClass::CommandAddress(1026, msg));
}

TEST(MultiControllers, VolumeAndPanLookups) {
    ZoneSpec s;
    s.controls = std::vector<bool>(20, true);
    s.controls[5] = false;
    ZonePlaces p;
    MemoryBlock zone = buildZone(s, &p);
    MultiClass m = multiOf({zone});
    // Gives all long controllers destination 1, so the 7 set below is the one volume controller.
    // The write to the short item 5 goes nowhere.
    for (int item = 0; item < 20; ++item)
        m.write_ZONE_Control_Destination(0, item, 1);
    m.write_ZONE_Control_Destination(0, 19, 7);
    EXPECT_EQ(m.Find_Controller_Volume(0), 194); // item 5 is short, so knob 19 is found
    // With two candidates the earlier one is found. The result is item * 10 + 4: 64 for item 6,
    // and 194 for item 19.
    m.write_ZONE_Control_Destination(0, 6, 7);
    EXPECT_EQ(m.Find_Controller_Volume(0), 64);
    EXPECT_EQ(m.Find_Controller_Pan(0), -1);
    // Returns the number itself if it belongs to the volume controller and -1 if not. Number 60 is
    // the same item 6 but another code, so it does not count.
    EXPECT_EQ(m.is_Controller_Volume(0, 64), 64);
    EXPECT_EQ(m.is_Controller_Volume(0, 60), -1);
    EXPECT_EQ(m.is_Controller_Pan(0, 64), -1);
    const auto nq2 = MultiClass::Array_controller_Slider_NQ2();
    ASSERT_EQ(nq2.size(), 63u);
    EXPECT_EQ(std::vector<int64_t>(nq2.begin(), nq2.begin() + 10),
              (std::vector<int64_t>{47, 42, 43, 44, 45, 46, 40, 57, 50, 52}));
    const auto tk3 = MultiClass::Array_controller_Slider_TK3();
    ASSERT_EQ(tk3.size(), 84u);
    EXPECT_EQ(std::vector<int64_t>(tk3.begin() + 35, tk3.begin() + 42),
              (std::vector<int64_t>{197, 190, 192, 193, 194, 195, 196}));
}

namespace {

// A zone with some controllers and switches left out, for damage that cuts
// into its items.
MemoryBlock ItemsZone() {
    ZoneSpec items;
    items.controls = {true, false, true, true};
    items.switches = {false, true, true, false, true};
    return buildZone(items);
}

struct DamageCase {
    const char* what;
    std::function<void(MultiClass&)> damage; // after the fields are filled
};

// A multi as it came, and damaged as a bad transfer or an edit past the walk
// leaves it.
std::vector<DamageCase> Damages() {
    return {
        {"sound", [](MultiClass&) {}},
        {"bytes named anew, not walked", [](MultiClass& m) { m.DATA.data(); }},
        {"cut short and walked again",
         [](MultiClass& m) {
             m.DATA.resize(m.DATA.size() - 1);
             // Some damages are followed by a walk and some are not. Without one the tables still
             // describe the old image, and reads may lead to bytes that are gone.
             m.Calculate_Offsets();
         }},
        {"cut short, not walked", [](MultiClass& m) { m.DATA.resize(m.DATA.size() - 30); }},
        {"controller count past the image",
         [](MultiClass& m) {
             // Controller count of zone 0, so the walk already fails at the first zone.
             m.DATA.setByte(462 + 35 + 8, 0xFF);
             m.Calculate_Offsets();
         }},
        {"count above the zones held",
         [](MultiClass& m) {
             m.DATA.setByte(67, 12);
             m.Calculate_Offsets();
         }},
        {"modes made short since the walk",
         [](MultiClass& m) {
             // Zone 1 is the middle zone in the first set of zones. Nothing is walked afterwards,
             // so the stored offsets still assume the long items.
             m.DATA.setByte(m.offset_ZONE_Control(1, 0) + 3, 0xFF);
             m.DATA.setByte(m.offset_ZONE_Switch(1, 2) + 4, 0x80);
         }},
    };
}

// Each damage, filled first, on a multi whose middle zone has short items
// and on the sound zones.
template <typename Filled, typename Check>
void OnEveryDamagedMulti(const std::vector<MemoryBlock>& zones, Filled filled, Check check) {
    // Needs at least three zones, since indexes 0 and 2 are used unchecked.
    const std::vector<std::vector<MemoryBlock>> multis = {{zones[0], ItemsZone(), zones[2]}, zones};
    for (const auto& zoneSet : multis)
        for (const DamageCase& c : Damages()) {
            SCOPED_TRACE(c.what);
            // Filled before the damage: afterwards the writes might no longer reach their fields.
            MultiClass m = filled(multiOf(zoneSet));
            c.damage(m);
            check(m);
        }
}

// What a page read answers, worked out from the field table and the values
// kept beside the image; a refusal is an exception.
int64_t expectedPageRead(const MultiClass& m, int page, int zone, int number) {
    using MultiFields::Group;
    const auto zoneChecked = [zone] {
        // Zones 0 to 16 pass and anything else is refused by an exception, which the callers
        // compare as an outcome of its own.
        if (zone < 0 || zone > 16)
            throw std::out_of_range("zone");
    };
    // An item code refuses a zone outside the table even where no field answers it.
    const auto field = [&](Group g, int code, int item) -> int64_t {
        if (g == Group::Control || g == Group::Switch)
            zoneChecked();
        // A negative number gives a negative code, because C++ division rounds toward zero: -12 on
        // page 37 is item -1, code -2. No field has such a code, so the answer is 0.
        const MultiFields::Field* f = code >= 0 ? MultiFields::Find(g, code) : nullptr;
        return f ? m.FieldValue(*f, zone, item) : 0;
    };
    switch (page) {
    case 7:
    case 37:
        return field(Group::Control, number - 10 * (number / 10), number / 10);
    case 39:
    case 45:
    case 111: {
        const int item = number / 100, code = number - 100 * item;
        // Per-key velocities are kept beside the image and looked up by the full number, not by
        // item and code.
        if (code >= 20 && code <= 28)
            return m.AdditionalSwitchValue(number, zone);
        // DoKey and Do answer on the key page only, Trigger not on the pad page.
        if (((code == 8 || code == 9) && page != 111) || (code == 19 && page == 45))
            return 0;
        return field(Group::Switch, code, item);
    }
    // Numbers 96, 27 and 29 have no bytes in the image and are answered from values kept beside
    // it; the rest goes to the table. The value for 96 takes no zone, so it is one for the whole
    // multi.
    case 43:
        if (number == 96)
            return m.AdditionalZoneValue();
        if (number == 27)
            return m.read_ZONE_Common_VolExit(zone);
        if (number == 29)
            return m.read_ZONE_Common_PanExit(zone);
        return field(Group::ZoneCommon, number, 0);
    case 35: {
        using Read = int64_t (MultiClass::*)(int) const;
        // Riff numbers that are worked out from other fields or kept beside the image. The
        // remaining ones are looked up in the table.
        const std::pair<int, Read> worked[] = {
            {250, &MultiClass::read_RIFF_RiffStartMS},       {251, &MultiClass::read_RIFF_RiffStartLS},
            {252, &MultiClass::read_RIFF_RiffStartFraction}, {253, &MultiClass::read_RIFF_RiffStopMS},
            {254, &MultiClass::read_RIFF_RiffStopLS},        {255, &MultiClass::read_RIFF_RiffStopFraction},
            {274, &MultiClass::read_RIFF_RelSyncZone},       {275, &MultiClass::read_RIFF_RelSyncType},
            {277, &MultiClass::read_RIFF_TempoFractional},   {288, &MultiClass::read_RIFF_Velocity},
            {290, &MultiClass::read_RIFF_Duration},          {292, &MultiClass::read_RIFF_TempoBPM},
        };
        for (const auto& [n, read] : worked)
            if (n == number)
                return (m.*read)(zone);
        return field(Group::Riff, number, 0);
    }
    default:
        // A page without an expectation counts as a failure, so a range added for it cannot pass
        // by agreeing on zero.
        ADD_FAILURE() << "page " << page;
        return 0;
    }
}

} // namespace

namespace {

using PageRanges = std::vector<std::pair<int, std::pair<int, int>>>; // page, first and last number

// Every number of the ranges read from every zone (and from the zones
// outside the table) agrees with the field table, on each damaged multi.
void PageReadsAgreeWithTheFieldTable(const std::vector<MemoryBlock>& zones, const PageRanges& ranges) {
    // Every field, and every value kept beside the image, holds a value of its own.
    const auto filled = [&ranges](MultiClass m) {
        // Neighbouring numbers get values 37 apart within a cycle of 251, so reading a neighbour's
        // byte shows. For page 37, zone 0, number 20 this is 777 % 251 - 120 = -96.
        for (int zone = 0; zone < m.WalkedZones(); ++zone)
            for (const auto& [page, range] : ranges)
                for (int n = range.first; n <= range.second; ++n)
                    m.w_MULTI_PAR_VALUE(page, zone, n, (n * 37 + zone * 11 + page) % 251 - 120);
        return m;
    };
    // The value read, or whether it was refused.
    const auto outcome = [](const std::function<int64_t()>& read) -> std::pair<int64_t, bool> {
        // Keeps a refusal apart from a read that returns 0. The kind of exception does not matter
        // here.
        try {
            return {read(), false};
        } catch (const std::exception&) {
            return {0, true};
        }
    };
    OnEveryDamagedMulti(zones, filled, [&](const MultiClass& m) {
        // One zone below the table and one above it are included, to compare refusals as well as
        // values.
        for (int zone = -1; zone <= 17; ++zone)
            for (const auto& pageRange : ranges) {
                // A structured binding is not captured by clang 14's lambdas.
                const auto page = pageRange.first;
                const auto& range = pageRange.second;
                for (int n = range.first; n <= range.second; ++n)
                    ASSERT_EQ(outcome([&] { return m.r_MULTI_PAR_VALUE(page, zone, n); }),
                              outcome([&] { return expectedPageRead(m, page, zone, n); }))
                        << "zone " << zone << " page " << page << " number " << n;
            }
    });
}

} // namespace

TEST(MultiPageReads, AgreeWithTheFieldTableOnSoundAndDamagedMultis) {
    // The ranges begin below zero and run past the items the sample zones hold, so numbers that
    // lead nowhere are compared too.
    const PageRanges ranges = {
        {37, {-12, 320}},    {7, {-12, 320}}, {39, {-102, 1000}}, {45, {-102, 1000}},
        {111, {-102, 1000}}, {43, {-3, 130}}, {35, {240, 300}},
    };
    PageReadsAgreeWithTheFieldTable(blocks(sampleZones()), ranges);
}

// Zones with more items than an instrument's zone holds read their last
// items as the field table says, past the quick reads' rows.
TEST(MultiPageReads, ZonesOfManyItemsAgreeWithTheFieldTable) {
    ZoneSpec many;
    // Short items are mixed in throughout, so the position of a late item depends on all those
    // before it.
    for (int i = 0; i < 40; ++i)
        many.controls.push_back(i % 4 != 1);
    for (int i = 0; i < 56; ++i)
        many.switches.push_back(i % 3 == 0);
    const MemoryBlock zone = buildZone(many);
    // Around the last items the quick reads hold (32 controllers, 48 switches).
    const PageRanges ranges = {{37, {250, 420}}, {39, {4000, 5800}}, {45, {4700, 4900}}, {111, {4700, 4900}}};
    // The numbers also go beyond the last items: 420 on page 37 is controller 42 where 39 is the
    // last, and 5800 on page 39 is switch 58 where 55 is the last.
    PageReadsAgreeWithTheFieldTable({zone, zone, zone}, ranges);
}

TEST(MultiPlannedReads, AgreeWithTheCheckedReadsOnSoundAndDamagedMultis) {
    const auto zones = blocks(sampleZones());
    // A plan is made from page and number alone, before any multi exists, and is then used on all
    // the multis and zones below. It must therefore hold nothing that depends on one image.
    std::vector<MultiClass::PlannedRead> plan;
    const auto addRange = [&plan](int page, int first, int last) {
        for (int n = first; n <= last; ++n)
            plan.push_back(MultiClass::PlanRead(page, n));
    };
    for (int page : {3, 4, 13, 372, 470})
        addRange(page, -2, 140);
    addRange(43, -2, 130);
    addRange(35, 240, 300);
    for (int page : {7, 37, 70, 370, 441})
        addRange(page, -2, 120);
    for (int page : {39, 41, 45, 111})
        addRange(page, -2, 799);
    // Every field holds a value of its own, so a read from the wrong byte shows.
    const auto filled = [&plan](MultiClass m) {
        for (int zone = 0; zone < m.WalkedZones(); ++zone)
            for (const auto& r : plan)
                m.w_MULTI_PAR_VALUE(r.page, zone, r.number, (r.number * 37 + zone * 11 + r.page) % 251 - 120);
        return m;
    };
    // The value read, or the refusal.
    const auto outcome = [](const std::function<int64_t()>& read) -> std::pair<int64_t, std::string> {
        // Unlike the page comparison above, this one keeps the text of the exception: the quick
        // read has to refuse with the same words as the checked read.
        try {
            return {read(), ""};
        } catch (const std::exception& e) {
            return {0, e.what()};
        }
    };
    OnEveryDamagedMulti(zones, filled, [&](const MultiClass& m) {
        // Zones outside the table, and bytes past a cut image, are refused alike.
        for (int zone = -1; zone <= 17; ++zone) {
            // Made after the damage and once for each zone, then used for the whole plan. Zones
            // outside the table get a reader too, and the comparison covers what its reads do.
            const MultiClass::ZoneReader reader = m.ReadZone(zone);
            for (const auto& r : plan)
                ASSERT_EQ(outcome([&] { return reader.Read(r); }),
                          outcome([&] { return m.r_MULTI_PAR_VALUE(r.page, zone, r.number); }))
                    << "zone " << zone << " page " << r.page << " number " << r.number;
        }
    });
    // A reader made before a change reads what the checked read finds after it.
    MultiClass m = filled(multiOf({ItemsZone()}));
    const MultiClass::ZoneReader reader = m.ReadZone(0);
    const auto destination = MultiClass::PlanRead(37, 20); // controller 2 Destination
    m.w_MULTI_PAR_VALUE(37, 0, 20, 77);
    EXPECT_EQ(reader.Read(destination), 77);
    // Turns controller 2 short behind the reader's back. The reader may not rely on what it saw
    // when it was made.
    m.DATA.setByte(m.offset_ZONE_Control(0, 2) + 3, 0xFF);
    EXPECT_EQ(reader.Read(destination), 0);
    EXPECT_EQ(m.r_MULTI_PAR_VALUE(37, 0, 20), 0);
}

// Exit volume and pan have no bytes in the image and are kept beside it:
// they stay through the same multi's base arriving again and go when another
// multi arrives (another name or number, or a stored multi brought whole),
// so the zone page never shows another multi's values.
TEST(MultiBeside, ExitVolumeAndPanGoWithTheirMulti) {
    // The current number is part of what identifies a multi, so the test sets it. Both globals get
    // their old values back at the end.
    ScopedValue<int> setNo{Declaration_Module::CUR_SetNo, 5};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
    MultiClass first = multiOf({buildZone(sampleZones()[0].spec)});
    first.pName = "FIRST";
    MultiClass other = multiOf({buildZone(sampleZones()[0].spec)});
    other.pName = "OTHER";
    const auto base = [](const MultiClass& m) { return MemoryBlock::fromByteArray(m.PackBase()); };
    const struct {
        const char* what;
        std::function<void(MultiClass&)> arrive;
        // Whether exit volume and pan are expected to survive the arrival.
        bool kept;
    } cases[] = {
        {"the same multi's base again", [&](MultiClass& m) { m.Unpack_Base(base(first)); }, true},
        {"another multi's base", [&](MultiClass& m) { m.Unpack_Base(base(other)); }, false},
        {"the same name under another number",
         [&](MultiClass& m) {
             Declaration_Module::CUR_SetNo = 6;
             m.Unpack_Base(base(first));
         },
         false},
        {"a stored multi brought whole", [&](MultiClass& m) { m.OBJ_Set_Multi_Data(first.DATA); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, because one of them changes the number to 6.
        Declaration_Module::CUR_SetNo = 5;
        MultiClass m;
        ASSERT_TRUE(m.Unpack_Base(base(first)));
        ASSERT_TRUE(m.Unpack_Zone(0, MemoryBlock::fromByteArray(first.PackZone(0))));
        // Number 27 is the exit volume and 29 the exit pan, both of zone 0.
        m.w_MULTI_PAR_VALUE(43, 0, 27, 90);
        m.w_MULTI_PAR_VALUE(43, 0, 29, -20);
        ASSERT_EQ(m.r_MULTI_PAR_VALUE(43, 0, 27), 90);
        c.arrive(m);
        // A whole image clears the values even when it is the first multi's own data; the name and
        // number are compared when a base arrives.
        EXPECT_EQ(m.r_MULTI_PAR_VALUE(43, 0, 27), c.kept ? 90 : 0);
        EXPECT_EQ(m.r_MULTI_PAR_VALUE(43, 0, 29), c.kept ? -20 : 0);
    }
}
