/*
 * Checks the preset object on 312-byte images built by ProgramFixtures. An image is copied in,
 * wrapped into a tagged text record, read back and compared, then damaged to see which input is
 * refused. The last test swaps the outbound side for a recorder and inspects what a preset puts on
 * the queue.
 */
#include "model/ObjCCSClass.h"

#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"

#include <gtest/gtest.h>

TEST(CCSPreset, TheRecordRoundTripsAndANameStartingWithZeroIsItsTwentyBytes) {
    ObjCCSClass preset;
    EXPECT_EQ(preset.Name(), QByteArray());
    EXPECT_EQ(preset.getMode(), QByteArray("'"));
    preset.CopyFrom(ProgramFixtures::CCSPreset("Wobble", 4));
    ASSERT_EQ(preset.DATA.size(), 312);
    EXPECT_EQ(preset.Name(), QByteArray("Wobble"));
    EXPECT_EQ(preset.getMode(), QByteArray("CLASSIC"));

    const QByteArray record = preset.Format_ME(4100);
    // 340 bytes are the 312 of the image plus a 14-byte tag on either side, each ending in the
    // number padded to four digits.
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
    EXPECT_EQ(preset.Name(), QByteArray("\0 name longer than t", 20))
        << "the twenty name bytes as they stand";
    // With byte 61 set, the mode text changes from CLASSIC to a step count taken from byte 71,
    // here 16.
    preset.DATA.setByte(61, 1);
    preset.DATA.setByte(71, 16);
    EXPECT_EQ(preset.getMode(), QByteArray("STEP. SEQ: 16"));
}

TEST(CCSPreset, ARecordIsReadOnlyUpToItsOwnClosingTagAndAnIncompleteBlockIsNeverInstalled) {
    const MemoryBlock good = ProgramFixtures::CCSPreset("Kept", 8);
    ObjCCSClass preset;
    preset.CopyFrom(good);
    const QByteArray record = preset.Format_ME(4100);
    // The first record loses its 14-byte closing tag and 16 image bytes; the second keeps its full
    // length but closes with 4101 after opening with 4100.
    for (const QByteArray& damaged : {record.left(record.size() - 30), record.left(record.size() - 4) + "4101"}) {
        ObjCCSClass target;
        target.CopyFrom(good);
        // The filler makes both inputs longer than a whole record (410 and 440 bytes against 340),
        // so the refusal has to come from the closing tag and not from the length.
        target.U_Format_ME(damaged + QByteArray(100, 'x'));
        EXPECT_EQ(target.DATA, good) << "a record not closed by its own number changes nothing";
    }
    // A record followed by another: only its own bytes.
    ObjCCSClass next;
    next.CopyFrom(ProgramFixtures::CCSPreset("Next", 4));
    ObjCCSClass target;
    target.U_Format_ME(record + next.Format_ME(4101));
    EXPECT_EQ(target.DATA, good);

    EXPECT_TRUE(ObjCCSClass::Fits(good));
    // Two images are too short, at 200 and 311 bytes. The third keeps all 312 bytes and differs in
    // byte 47 alone, so Fits has to look at values as well as the size.
    for (MemoryBlock bad : {good.mid(0, 200), good.mid(0, good.size() - 1), [&] {
             MemoryBlock b = good;
             b.setByte(20 + 27, 90);
             return b;
         }()}) {
        EXPECT_FALSE(ObjCCSClass::Fits(bad));
        ObjCCSClass damaged;
        damaged.CopyFrom(bad);
        EXPECT_FALSE(damaged.DisplayCCSPreset(0)) << "nothing installed";
        EXPECT_NO_THROW(damaged.getMode());
    }
}

TEST(CCSPreset, ItIsQueuedUnderItsTypeAndLabel) {
    TestSupport::OutboundRecorder out;
    out.queueExists = true;
    ObjCCSClass preset;
    preset.Spool_Object(4100, false);
    EXPECT_TRUE(out.objects.empty()) << "an empty preset sends nothing";
    preset.CopyFrom(ProgramFixtures::CCSPreset("Wobble", 4));
    preset.Spool_Object(4100, false);
    ASSERT_EQ(out.objects.size(), 1u);
    EXPECT_EQ(out.objects[0].type, 174);
    EXPECT_EQ(out.objects[0].id, 4100);
    EXPECT_EQ(out.objects[0].name, QByteArray("Wobble"));
    EXPECT_EQ(out.objects[0].prefix, QStringLiteral("CCS Preset: "));
    EXPECT_EQ(out.objects[0].image, preset.DATA);
}
