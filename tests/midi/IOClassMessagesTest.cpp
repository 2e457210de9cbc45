/*
 * Compares the system exclusive messages that IOClass builds for opening, reading, writing, saving
 * and deleting objects with their expected bytes, then checks how a whole object is queued for
 * sending. The spooling test takes its expected items from the same builders the other tests
 * check. The model, the last message sent and the spool are static state shared by the tests, so
 * the model is set before anything is built.
 */
#include "midi/IOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/Model_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray hex(const QByteArray& m) {
    return Bytes::hex(m);
}

MemoryBlock filled(int size) {
    // Multiplying by the odd 37 gives 256 different values before repeating. From index 4 (4 * 37
    // + 11 = 159) some have the top bit set, which a seven-bit message byte can't hold without
    // packing.
    MemoryBlock block(size);
    for (int i = 0; i < size; ++i)
        block.setByte(i, (i * 37 + 11) & 0xFF);
    return block;
}

} // namespace

TEST(IOClassMessages, WorkedExamples) {
    Model_Module::Set_Model_NQE();
    struct Case {
        const char* what;
        QByteArray message;
        const char* bytes;
    };
    // Numbers travel as seven-bit groups, low group first. Types and ids take two: 138 is 10 + 1 *
    // 128, so 0A 01, and 4096 is 0 + 32 * 128, so 00 20. Sizes and offsets take three: 20000 is 32
    // + 28 * 128 + 1 * 16384, so 20 1C 01.
    const Case cases[] = {
        {"open program 1", IOClass::OpenMessage(138, 1), "F0 07 46 03 00 5A 20 00 0A 01 01 00 F7"},
        {"open program 4096", IOClass::OpenMessage(138, 4096), "F0 07 46 03 00 5A 20 00 0A 01 00 20 F7"},
        {"read 2048 at 2048", IOClass::ReadChunkMessage(138, 1, 2048, 2048),
         "F0 07 46 03 00 5A 00 00 0A 01 01 00 00 10 00 00 10 00 F7"},
        {"save", IOClass::SAVE_OBJECT(155, 4097), "F0 07 46 03 00 5A 21 00 1B 01 01 20 F7"},
        {"prepare size 20000", IOClass::PPREPARE_OBJECT(138, 1, 20000, "AB"),
         "F0 07 46 03 00 5A 06 00 0A 01 01 00 20 1C 01 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "F7"},
        {"algorithm prepare is named Alg", IOClass::PPREPARE_OBJECT(149, 2, 24, "Whatever"),
         "F0 07 46 03 00 5A 06 00 15 01 02 00 18 00 00 41 6C 67 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "F7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(c.message), QByteArray(c.bytes));
    }
}

TEST(IOClassMessages, NameFieldIsSixteenBytesAndTwoNuls) {
    Model_Module::Set_Model_NQE();
    const QByteArray sixteen(16, 'n');
    // The name follows the 12 bytes that end with the id. With the closing F7 the message is 12 +
    // 18 + 1 = 31 bytes, even for an empty name.
    EXPECT_EQ(IOClass::SAVE_OBJECT_AS(138, 1, sixteen).mid(12, 18), sixteen + QByteArray(2, '\0'));
    EXPECT_EQ(IOClass::SAVE_OBJECT_AS(138, 1, QByteArray(20, 'm')).mid(12, 18),
              QByteArray(16, 'm') + QByteArray(2, '\0'));
    EXPECT_EQ(IOClass::SAVE_OBJECT_AS(138, 1, {}).mid(12, 18), QByteArray(18, '\0'));
    EXPECT_EQ(IOClass::SAVE_OBJECT_AS(138, 1, {}).size(), 31);
}

TEST(IOClassMessages, DataChunkCarriesLengthPackedBytesAndChecksum) {
    Model_Module::Set_Model_NQE();
    // The 29 bytes are 12 up to the id, 3 of offset, 3 of length, 8 of packed data, 2 of checksum
    // and the F7. The length field counts bytes before packing, hence 7 and not 8.
    const QByteArray seven = IOClass::Format_Object(filled(7), 0, 138, 1);
    EXPECT_EQ(seven.size(), 29);
    EXPECT_EQ(hex(seven.mid(15, 3)), "07 00 00");

    // A checksum is the packed bytes' sum modulo 16384, low group first.
    MemoryBlock packed(0);
    for (int i = 0; i < 200; ++i)
        packed.append(100); // sum 20000
    EXPECT_EQ(IOClass::MakeCheckSum(packed), 3616);
    EXPECT_EQ(IOClass::MakeCheckSum(MemoryBlock()), 0);

    const QByteArray empty = IOClass::Format_Object(MemoryBlock(), 0, 138, 1);
    EXPECT_EQ(hex(empty.right(3)), "00 00 F7");
    EXPECT_EQ(empty.size(), 21);
}

TEST(IOClassMessages, OpenTestSendsAndShowsHex) {
    Model_Module::Set_Model_NQE();
    IOClass engine;
    const QString text = engine.Open_Object_Test(138, 1);
    EXPECT_EQ(text, "F0  07  46  03  00  5A  20  00  0A  01  01  00  F7  ");
    EXPECT_EQ(text.size(), 52);
    EXPECT_EQ(MIDI_Module::SysexSend, IOClass::OpenMessage(138, 1));
}

TEST(IOClassMessages, DeleteBuildsMessageAndMarksEngineWithoutSending) {
    Model_Module::Set_Model_NQE();
    IOClass engine;
    // The buffer is static and may still hold a message sent by an earlier test.
    MIDI_Module::SysexSend.clear();
    EXPECT_EQ(hex(engine.DELETE_OBJECT(138, 4100)), "F0 07 46 03 00 5A 07 00 0A 01 04 20 F7");
    EXPECT_EQ(engine.Action_Type, IOClass::kActionDeleted);
    EXPECT_TRUE(MIDI_Module::SysexSend.isEmpty());
}

TEST(IOClassMessages, SpoolObjectQueuesPrepareChunksAndSave) {
    Model_Module::Set_Model_NQE();
    struct Case {
        int size;
        std::vector<std::pair<int, int>> chunks; // offset, length
    };
    const Case cases[] = {
        {2500, {{0, 1024}, {1024, 1024}, {2048, 452}}},
        {2048, {{0, 1024}, {1024, 1024}}},
        {1000, {{0, 1000}}},
        {0, {{0, 0}}},
    };
    ObjectModule::Chunk_Size_OUT = 1024;
    ObjectModule::I_O_I = std::make_shared<IOClass>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // SPOOL_OBJECT appends to this static spool, so a new one per case keeps the counts apart.
        Write_Module::SendSpool = std::make_shared<SpoolClass>();
        const MemoryBlock data = filled(c.size);
        ObjectModule::I_O_I->SPOOL_OBJECT(data, "Name", 138, 4100, "Program: 4100 Name");
        auto& spool = *Write_Module::SendSpool;
        // The two extra items are the prepare in front and the save at the end. An empty object
        // still gets one chunk, of length 0.
        ASSERT_EQ(spool.Count, static_cast<int>(c.chunks.size()) + 2);
        EXPECT_EQ(spool.Item[0], IOClass::PPREPARE_OBJECT(138, 4100, c.size, "Name"));
        EXPECT_EQ(spool.ItemDesc[0], "");
        EXPECT_EQ(spool.itemType[0], 138);
        for (size_t k = 0; k < c.chunks.size(); ++k) {
            const auto [offset, length] = c.chunks[k];
            EXPECT_EQ(spool.Item[int(k) + 1],
                      IOClass::Format_Object(data.mid(offset, length), offset, 138, 4100));
            EXPECT_EQ(spool.ItemDesc[int(k) + 1], "Program: 4100 Name");
            // Data chunks carry -1 where the prepare in item 0 carries the object type.
            EXPECT_EQ(spool.itemType[int(k) + 1], -1);
        }
        EXPECT_EQ(spool.Item.last(), IOClass::SAVE_OBJECT(138, 4100));
    }
    Write_Module::SendSpool.reset();
}
