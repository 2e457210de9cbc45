/*
 * Checks how the developer monitors present MIDI traffic: the one-line description of a message,
 * the rows of the traffic log, its byte editor, the text of parameter edits and the printout of a
 * control map. Messages are mostly built by reply and expected descriptions by slotsText, so the
 * case tables only name what differs. The same bytes read differently by direction: received, sent
 * or TrN, and the log has to pick the matching reading for a row. Each test builds its own log or
 * table, so nothing carries over from one to the next.
 */
#include "debug/monitor/MessageDescriptions.h"
#include "debug/monitor/DebNRPN.h"
#include "debug/monitor/TrafficLog.h"
#include "debug/senders/NRPNORAMA.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Header, type, object high/low, storage, part, index, status, then a payload.
QByteArray reply(int type, int storage, int part, int index, int status, int length = 16) {
    // These twelve bytes put the status at offset 11, the last one a description needs; the short
    // cases below cut around that offset.
    QByteArray m = bytes({0xF0, 0x07, 0x46, 0x03, 0x00, type, 0x00, 0x05, storage, part, index, status});
    // The length counts the whole message, F7 included: 16 leaves room for three 0x11 payload
    // bytes, 13 for none. A length below 13 still yields 13 bytes, which is why shorter messages
    // are cut with left().
    while (m.size() < length - 1)
        m.append(char(0x11));
    m.append(char(0xF7));
    return m;
}

// The eleven word slots, each followed by one blank.
QString slotsText(std::initializer_list<std::pair<int, const char*>> filled) {
    // Slots that are not named stay empty but still add their blank. A message with nothing to
    // tell therefore gives eleven blanks, while one too short to read gives an empty string.
    QString words[11];
    for (auto [slot, word] : filled)
        words[slot] = QString::fromLatin1(word);
    QString text;
    for (const QString& w : words)
        text += w + QLatin1Char(' ');
    return text;
}

// Cases with a payload carry status 1 and must show no error, since the status is reported only
// when no payload follows. The first expected text is typed out instead of built, so it also
// checks the spacing of slotsText: four blanks for slots 0 to 3, then Prg in slot 4. Cutting to 11
// bytes and adding F7 puts 0xF7 where the status is read, hence 247; with 11 bytes there is no
// status and the result is empty.
TEST(MessageDescriptions, NameWhatAMessageAddresses) {
    struct Case {
        const char* what;
        QByteArray message;
        QString expected;
    } cases[] = {
        {"stored program common", bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 5, 0x20, 0, 0, 1, 0x11, 0x22, 0x33, 0xF7}),
         QStringLiteral("    Prg   ROM Comm   ")},
        {"edit-buffer organ layer", reply(2, 3, 2, 0, 1), slotsText({{4, "Prg"}, {7, "BUF"}, {8, "RQ8L"}})},
        {"program part beyond the table", reply(2, 3, 6, 0, 1), slotsText({{4, "Prg"}, {7, "BUF"}})},
        {"master mixer", reply(4, 0x20, 3, 0, 1), slotsText({{4, "MASTER"}, {7, "ROM"}, {8, "Volp"}})},
        {"algorithm of a channel's layer", reply(5, 1, 0, 3, 1),
         slotsText({{4, "Alg"}, {7, "Ch:1"}, {9, "Lr:3"}})},
        {"multi zone", reply(11, 0x20, 2, 4, 1), slotsText({{4, "Mlt"}, {7, "ROM"}, {8, "Zone"}, {9, " no.4"}})},
        {"effect preset", reply(12, 0x20, 0, 0, 1), slotsText({{4, "FX Pst"}, {7, "ROM"}})},
        {"chain box 16", reply(13, 0, 16, 0, 1), slotsText({{4, "FX Box"}, {7, "BUF"}})},
        {"chain box 32", reply(13, 0, 32, 0, 1), slotsText({{4, "FX Box"}, {7, "BUF"}})},
        {"chain part 15", reply(13, 0, 15, 0, 1), slotsText({{7, "BUF"}})},
        {"chain part 33", reply(13, 0, 33, 0, 1), slotsText({{7, "BUF"}})},
        {"object protocol with payload", reply(0x5A, 0x20, 1, 0, 1), slotsText({{4, "Obj"}, {7, "ROM"}})},
        {"unknown type", reply(0x40, 0, 0, 0, 1), slotsText({{7, "BUF"}})},
        // Status as the receive dispatcher reads it: 0 acknowledges, others are errors.
        {"acknowledgement, no payload", reply(2, 0x20, 0, 0, 0, 13), slotsText({{0, "ACK"}})},
        {"error, no payload", reply(0x5B, 0x20, 0, 0, 5, 13), slotsText({{0, "ERR:  5"}, {4, "ObjDep"}})},
        {"12 bytes: F7 read as the status", reply(2, 0x20, 0, 0, 1).left(11) + bytes({0xF7}),
         slotsText({{0, "ERR:  247"}, {4, "Prg"}, {7, "ROM"}, {8, "Comm"}})},
        {"11 bytes", reply(2, 0x20, 0, 0, 1).left(11), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageDescriptions::getRecDesc(c.message), c.expected);
    }
    // Bytes past the twentieth never count.
    QByteArray longer = reply(2, 0x20, 1, 0, 1, 40);
    const QString before = MessageDescriptions::getRecDesc(longer);
    longer[25] = char(0x7F);
    EXPECT_EQ(MessageDescriptions::getRecDesc(longer), before);

    // A sent message carries no reply status: a dump request is no acknowledgement, an edit no error.
    const QByteArray request = bytes({0xF0, 7, 0x46, 3, 0, 2, 0, 5, 0x20, 0, 0, 0, 0xF7});
    // The 0x40 stands where a reply has its status. Read that way it would be an error, so the
    // sent description has to pass over it and still name zone 4.
    const QByteArray edit = reply(11, 0, 2, 4, 0x40, 16);
    // The whole 13-byte request gives blanks only, yet its first twelve bytes name program, ROM
    // and Comm: the length decides here, not the address.
    EXPECT_EQ(MessageDescriptions::getSentDesc(request), QString(11, QLatin1Char(' ')));
    EXPECT_EQ(MessageDescriptions::getSentDesc(request.left(12)),
              slotsText({{4, "Prg"}, {7, "ROM"}, {8, "Comm"}}));
    EXPECT_EQ(MessageDescriptions::getSentDesc(edit),
              slotsText({{4, "Mlt"}, {7, "BUF"}, {8, "Zone"}, {9, " no.4"}}));
    EXPECT_EQ(MessageDescriptions::getSentDesc(reply(0x5B, 0x20, 0, 0, 5, 13)), slotsText({{4, "ObjDep"}}));
    EXPECT_EQ(MessageDescriptions::getSentDesc(request.left(11)), QString());

    // Of these two types only 0x5A gets a word, and without its storage; type 2 leaves all eleven
    // slots blank. The limit of twelve bytes holds here as well.
    EXPECT_EQ(MessageDescriptions::getTrnDesc(reply(0x5A, 0, 0, 0, 1)), slotsText({{4, "Obj"}}));
    EXPECT_EQ(MessageDescriptions::getTrnDesc(reply(2, 0x20, 0, 0, 1)), QString(11, QLatin1Char(' ')));
    EXPECT_EQ(MessageDescriptions::getTrnDesc(reply(2, 0, 0, 0, 1).left(11)), QString());
}

TEST(TrafficLog, RowsShowLengthHexAndDescription) {
    TrafficLog log;
    // Thirty bytes is the most a row shows in hex. This message just fits, with one blank per byte
    // and no dots. With 0A appended, the text stops after the thirtieth byte, the F7 at index 29,
    // and the dots stand for the rest.
    QByteArray thirty(30, char(0x01));
    thirty[0] = char(0xF0);
    thirty[29] = char(0xF7);
    log.RecSysex(thirty);
    log.SendSysex(thirty + bytes({0x0A}));
    log.SendCC(0xB0, 7, 0);
    log.RecCC(0xA0, 1, 2); // outside A1..CF: not logged
    log.RecCC(0xD0, 1, 2);
    log.RecCC(0xCF, 0x0A, 0);
    log.TrnSysex(reply(0x5A, 0, 0, 0, 1));
    log.SendSysex(reply(2, 0x20, 0, 0, 0, 13));
    log.RecSysex(reply(2, 0x20, 0, 0, 0, 13));
    const auto& rows = log.Rows();
    // Nine calls leave seven rows, because A0 and D0 lie just outside the logged status range
    // while CF is its upper end. The assertion stops the test before the indexing below could run
    // past the rows.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].kind, "REC (30)");
    EXPECT_EQ(rows[0].hex.count(QLatin1Char(' ')), 30);
    EXPECT_FALSE(rows[0].hex.endsWith("..."));
    EXPECT_EQ(rows[1].kind, "SEND (31)");
    EXPECT_TRUE(rows[1].hex.endsWith("F7 ...")) << rows[1].hex.toStdString();
    EXPECT_EQ(rows[2].kind, "SENT: ");
    EXPECT_EQ(rows[2].hex, "B0 7 0");
    EXPECT_EQ(rows[3].kind, "RECV: ");
    // Short messages are written in hex without leading zeros, so 0x0A reads as A.
    EXPECT_EQ(rows[3].hex, "CF A 0");
    EXPECT_EQ(rows[4].kind, "TrN (16)");
    EXPECT_EQ(rows[4].description, slotsText({{4, "Obj"}}));
    // Rows keep their own message whatever short messages stand between them.
    EXPECT_EQ(log.Message(4), reply(0x5A, 0, 0, 0, 1));
    // A controller row has no SysEx bytes to give back, but it still takes an index; Message
    // counts rows, not SysEx messages.
    EXPECT_TRUE(log.Message(2).isEmpty());
    // The same bytes sent are a request, received an acknowledgement.
    EXPECT_EQ(rows[5].description, QString(11, QLatin1Char(' ')));
    EXPECT_EQ(rows[6].description, slotsText({{0, "ACK"}}));
    // The selection follows the newest row, here the last of seven.
    EXPECT_EQ(log.SelectedRow(), 6);
}

TEST(TrafficLog, StaysBoundedAndKeepsOlderSlotsAfterClearing) {
    TrafficLog log;
    for (int i = 0; i < 51; ++i)
        log.RecSysex(reply(2, 0x20, 0, i, 1));
    ASSERT_EQ(log.Rows().size(), 51u);
    // The list holds 51 rows. The next message empties it and becomes row 0, so Message(0) must
    // now return this one and not the first message of the earlier round.
    log.RecSysex(reply(4, 0x20, 0, 0, 1));
    ASSERT_EQ(log.Rows().size(), 1u);
    EXPECT_EQ(log.Togg(), 1);
    EXPECT_EQ(log.Message(0), reply(4, 0x20, 0, 0, 1));
    for (int i = 0; i < 200; ++i)
        log.SendCC(0xB0, 7, i % 128);
    EXPECT_LE(log.Rows().size(), 51u) << "controller streams are bounded too";
    for (int i = 0; i < 3000; ++i)
        log.PrintNRPN({0, 1, 2, 3, 4, 5, 64, i % 128});
    EXPECT_EQ(log.EditRows().size(), TrafficLog::kEditRows);
    // The newest edit has to survive the trimming: the last one has i = 2999, and 2999 - 23 x 128
    // = 55.
    EXPECT_EQ(log.EditRows().back()[7], 2999 % 128);
}

TEST(TrafficLog, ByteEditorWritesDataBytesOnlyAndSendRefusesBrokenMessages) {
    TrafficLog log;
    const QByteArray m = reply(2, 0x20, 0, 0, 1);
    log.RecSysex(m);
    struct Case {
        int position, value;
        bool written;
    } cases[] = {{0, 0x10, false}, {1, 127, true}, {15, 0x42, true}, {16, 0x10, false},
                 {3, 128, false},  {3, -1, false}, {3, 0, true}};
    // The message has offsets 0 to 15, so 16 lies past its end, and offset 0 with the F0 is
    // refused. Values must fit seven bits, 0 to 127. The cases run on one message, so their edits
    // add up.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.value);
        EXPECT_EQ(log.SetByte(0, c.position, c.value), c.written);
    }
    EXPECT_EQ(static_cast<unsigned char>(log.Message(0).at(1)), 127);
    EXPECT_EQ(log.Message(0).at(15), 0x42); // the F7 overwritten: no longer sendable
    EXPECT_FALSE(TrafficLog::Sendable(log.Message(0)));
    // The log edited its own copy: m still ends in F7.
    EXPECT_TRUE(TrafficLog::Sendable(m));
    EXPECT_FALSE(TrafficLog::Sendable(QByteArray()));
    EXPECT_FALSE(TrafficLog::Sendable(bytes({0x90, 0x40, 0xF7})));
    // Between F0 and F7 a byte with the top bit set is no data byte, so 0x80 bars sending; having
    // no data at all does not.
    EXPECT_FALSE(TrafficLog::Sendable(bytes({0xF0, 0x07, 0x80, 0xF7})));
    EXPECT_TRUE(TrafficLog::Sendable(bytes({0xF0, 0xF7})));
}

TEST(DeveloperSenders, ValueHalvesAndLogRows) {
    struct Case {
        int value, high, low;
    } cases[] = {{-127, 63, 1}, {-1, 63, 127}, {0, 64, 0}, {127, 64, 127}, {255, 65, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is moved up by 8192 and split into two seven-bit halves: -127 becomes 8065 =
        // 63 x 128 + 1, and 255 becomes 8447 = 65 x 128 + 127.
        EXPECT_EQ(NRPNORAMA::Halves(c.value), (std::array<int, 2>{c.high, c.low}));
    }
    // The first of the eight numbers does not appear in the text. The next five are printed in
    // decimal, the last two in hex, so 10 reads A.
    EXPECT_EQ(DebNRPN::RowText({0, 2, 1, 3, 4, 5, 10, 127}),
              "DOM: 2 LAY: 1 SEG: 3 INS: 4 PAG: 5 Param Value Sent MSB: A LSB: 7F");
    EXPECT_EQ(DebNRPN::RowText({0, -2, 0, 0, 0, 0, 0, 0}),
              "DOM: -2 LAY: 0 SEG: 0 INS: 0 PAG: 0 Param Value Sent MSB: 0 LSB: 0");
}

} // namespace

#include "debug/dumps/DebVPT.h"
#include "params/VPTClass.h"

namespace {

TEST(ControlMapPrintout, PrintsEachEntryAndNeverReadsPastTheTable) {
    VPTClass empty;
    EXPECT_EQ(DebVPT::InfoText(empty), "Version INFO 0\nItem Count INFO 0\n\n");
    EXPECT_EQ(DebVPT::VpText(empty), "Version VPT 0\nItem Count VPT 0\n\n");

    VPTClass t;
    t.PVP.Version_IP = 3;
    // The item counts, not the filled cells, decide how many entries are printed. Entries are
    // numbered from 1 although the arrays start at 0.
    t.PVP.Item_Count_IP = 1;
    t.ip_Cnt_No[0] = 7;
    t.ip_Cnt_Val[0] = -1;
    t.PVP.Version_VP = 2;
    t.PVP.Item_Count_VP = 1;
    t.PVP.vp_subsystem[0] = 1;
    t.PVP.vp_control_id[0] = 4;
    t.PVP.vp_value[0] = -1;
    t.PVP.vp_midi_cc[0] = 11;
    EXPECT_EQ(DebVPT::InfoText(t),
              "Version INFO 3\nItem Count INFO 1\n\n1\nINFO Cnt_No     7\nINFO Cnt_Val     -1\n\n\n\n");
    EXPECT_EQ(DebVPT::VpText(t), "Version VPT 2\nItem Count VPT 1\n\n1\nvp_subsystem  1\nvp_control_id   4\n"
                                 "vp_value           -1\nvp_midi_cc       11\n\n");
    t.PVP.Item_Count_VP = 100000; // a damaged count
    // The count is cut to the table's rows; a loop that trusted 100000 would read far past the
    // arrays.
    EXPECT_EQ(DebVPT::VpText(t).count(QStringLiteral("vp_midi_cc")), VPTClass::kRows);

    const QString listing = DebVPT::ReferenceListing();
    EXPECT_EQ(listing.count(QLatin1Char('\r')), 46);
    EXPECT_TRUE(listing.contains("vp 1, value 2, midi 1, name  Dist Drive Out Gain Warmth, subsys 4"));
}

} // namespace
