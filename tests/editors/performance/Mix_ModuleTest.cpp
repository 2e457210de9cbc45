/*
 * Checks the byte format in which the mixer's channels are copied and saved. A ChannelState
 * becomes a 100-byte block and is read back from it; sixteen blocks between an opening and a
 * closing tag of 15 bytes each form a snapshot of 1630 bytes. FindSnapshot looks for such a
 * snapshot in arbitrary bytes and returns where its first block starts, or -1 with a reason. It
 * checks the whole before accepting it, so a damaged file is refused before a channel is touched.
 */
#include "editors/performance/Mix_Module.h"

#include "platform/Bytes.h"

#include <gtest/gtest.h>

namespace {

Mix_Module::ChannelState channel(int c) {
    Mix_Module::ChannelState s;
    s.channel = c;
    s.program = 100 + c;
    s.sendType1 = c % 2;
    // The values strain the format: 300 + c and 999 don't fit in one byte, 120 and 101 exceed a
    // percentage, and the last two are the lowest pan and gain.
    s.values = {1, 300 + c, 0, 8191, 120, 1, 0, 999, 101, 0, 1, -64, -96};
    return s;
}

std::array<Mix_Module::ChannelState, 16> channels() {
    std::array<Mix_Module::ChannelState, 16> all;
    for (int c = 0; c < 16; ++c)
        all[size_t(c)] = channel(c);
    return all;
}

} // namespace

TEST(MixerRecords, ChannelBlockLaysOutTheWorkedExample) {
    Mix_Module::ChannelState s;
    s.channel = 3;
    s.program = 1234;
    s.values[12] = -6; // "Out Gain"
    s.values[11] = 0;  // "Out Pan"
    const QByteArray b = Mix_Module::ChannelBlock(s);
    // The frame "<Chn_" and the channel number stand at both ends, bytes 0 to 5 and 94 to 99.
    ASSERT_EQ(b.size(), 100);
    EXPECT_EQ(b.left(5), QByteArray("<Chn_"));
    EXPECT_EQ(b.mid(94, 5), QByteArray("<Chn_"));
    EXPECT_EQ(Bytes::at(b, 5), 3);
    EXPECT_EQ(Bytes::at(b, 99), 3);
    // The program takes two bytes, the high one first: 4 × 256 + 210 = 1234.
    EXPECT_EQ(Bytes::at(b, 6), 4);
    EXPECT_EQ(Bytes::at(b, 7), 210);
    EXPECT_EQ(Bytes::at(b, 8), 0);
    // Gain -6 is stored as a signed byte: 256 - 6 = 250.
    EXPECT_EQ(Bytes::at(b, 26), 250);
    EXPECT_EQ(Bytes::at(b, 25), 0);
    EXPECT_EQ(b.mid(27, 67), QByteArray(67, '\0'));
}

TEST(MixerRecords, BlocksAndSnapshotsReadBackWhatTheyHold) {
    // Sends above 100 (a send type of 0), chain numbers above 255 and the
    // lowest pan and gain survive the trip.
    const Mix_Module::ChannelState s = channel(9);
    const Mix_Module::ChannelState back = Mix_Module::ReadBlock(Mix_Module::ChannelBlock(s));
    EXPECT_EQ(back.channel, 9);
    EXPECT_EQ(back.program, s.program);
    EXPECT_EQ(back.sendType1, s.sendType1);
    EXPECT_EQ(back.values, s.values);

    const QByteArray snap = Mix_Module::Snapshot(channels(), 0);
    ASSERT_EQ(snap.size(), Mix_Module::kSnapshotSize);
    EXPECT_EQ(snap.left(15), QByteArray("<NQ1MixerCh0000"));
    EXPECT_EQ(snap.right(15), QByteArray(">NQ1MixerCh0000"));
    EXPECT_EQ(Mix_Module::FindSnapshot(snap, 0, nullptr), 15);
    // The last block starts after the tag and fifteen blocks, and channel(15) has program 100 +
    // 15.
    EXPECT_EQ(Mix_Module::ReadBlock(snap.mid(15 + 100 * 15, 100)).program, 115);
}

TEST(MixerRecords, TagsCarryTheNumberInFourDigits) {
    EXPECT_EQ(Mix_Module::OpeningTag(0), QByteArray("<NQ1MixerCh0000"));
    EXPECT_EQ(Mix_Module::OpeningTag(7), QByteArray("<NQ1MixerCh0007"));
    EXPECT_EQ(Mix_Module::ClosingTag(42), QByteArray(">NQ1MixerCh0042"));
    EXPECT_EQ(Mix_Module::OpeningTag(1234), QByteArray("<NQ1MixerCh1234"));
}

TEST(MixerRecords, OnlyAWholeSnapshotIsFound) {
    const QByteArray good = Mix_Module::Snapshot(channels(), 0);
    QByteArray badFrame = good;
    // The third byte of channel 7's opening frame; below, the first byte of channel 16's end frame
    // is spoiled.
    badFrame[15 + 100 * 6 + 2] = 'X';
    QByteArray badEnd = good;
    badEnd[15 + 100 * 15 + 94] = '!';
    QByteArray noClose = good.left(good.size() - 15) + QByteArray(15, 'x');
    // Channel 4 on program 16384 and on 16383, the last a program change carries.
    const auto onProgram = [&](int64_t program) {
        std::array<Mix_Module::ChannelState, 16> all = channels();
        all[3].program = program;
        return Mix_Module::Snapshot(all, 0);
    };
    struct Case {
        const char* what;
        QByteArray text;
        qsizetype start; // -1: refused
        const char* reason;
    };
    // A found start is the byte after the opening tag: 15, or 26 behind the 11 bytes of "some
    // header". A block's two program bytes can hold up to 65535, but a program change stops at
    // 16383, so such numbers need a check of their own.
    const Case cases[] = {
        {"whole", good, 15, ""},
        {"bytes before it", "some header" + good, 26, ""},
        {"two snapshots: the first", good + Mix_Module::Snapshot({}, 0), 15, ""},
        {"empty", QByteArray(), -1, "no mixer snapshot"},
        {"another number only", Mix_Module::Snapshot(channels(), 1), -1, "no mixer snapshot"},
        {"cut inside channel 12", good.left(15 + 100 * 11 + 40), -1, "cut short"},
        {"closing tag cut", good.left(good.size() - 1), -1, "cut short"},
        {"a block without its frame", badFrame, -1, "channel 7"},
        {"a block without its end frame", badEnd, -1, "channel 16"},
        {"no closing tag", noClose, -1, "closing tag"},
        {"the last program a program change carries", onProgram(16383), 15, ""},
        {"a program no program change carries", onProgram(16384), -1,
         "Channel 4 holds program 16384, which no program change carries (the highest is 16383)."},
        {"the highest a block holds", onProgram(65535), -1, "Channel 4 holds program 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString problem;
        EXPECT_EQ(Mix_Module::FindSnapshot(c.text, 0, &problem), c.start);
        EXPECT_TRUE(problem.contains(QString::fromLatin1(c.reason))) << problem.toStdString();
        // The reason is filled exactly when the snapshot is refused. For accepted cases this is
        // the real check, since any text contains the empty reason.
        EXPECT_EQ(problem.isEmpty(), c.start >= 0);
    }
}
