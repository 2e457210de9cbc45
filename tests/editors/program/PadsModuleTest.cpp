/*
 * Checks, without any window, the functions that turn a pad parameter number and value into
 * display text, and the ones that find, read and write that value in a program's pad part. PlaceOf
 * ties a parameter, pad and slot to both a byte offset in the part and the a3 and a4 of its edit
 * address, so the two must stay in step. Reads and writes go through MemoryBlock and report
 * failure when the part is too short. The program text also depends on the shared store in
 * Declaration_Module::NQ1OBJ, which its test replaces first.
 */
#include "editors/program/PadsModule.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjProgramClass.h"
#include "platform/MemoryBlock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace PadsModule;

TEST(PadsModule, ValueTextsOfEveryParameter) {
    struct Case {
        int64_t param, value;
        const char* text;
    };
    // Notes (107) split into a name and an octave of value / 12 - 1: 61 is 5 * 12 + 1, hence "C#
    // 4". Parameters 100 and 108 lie just outside the known range and give an empty text.
    const Case cases[] = {
        {101, -1, "PER NOTE"},
        {101, 0, "Auto"},
        {101, 64, "64"},
        {102, -1, "Current"},
        {102, 0, "Auto"},
        {102, 16, "Channel 16"},
        {103, -1, "Switch"},
        {103, 0, "Arp"},
        {103, 1, "CC Sequencer"},
        {103, 2, "Note/Chords"},
        {103, 3, "2"},
        {104, 0, "Current Program"},
        {105, 0, "Off"},
        {105, 1, "On"},
        {105, 7, "On"},
        {106, 1, "1"},
        {106, 127, "127"},
        {107, -1, "None"},
        {107, 0, "C -1"},
        {107, 11, "B -1"},
        {107, 12, "C 0"},
        {107, 60, "C 4"},
        {107, 61, "C# 4"},
        {107, 127, "G 9"},
        {100, 5, ""},
        {108, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pad_Labels(c.param, c.value), QString::fromLatin1(c.text)) << c.param << " " << c.value;
    // Only 0 to 11 name a key within an octave, so 12 and -1 are the nearest values outside.
    EXPECT_EQ(KeyNumString(12), QString());
    EXPECT_EQ(KeyNumString(-1), QString());
}

TEST(PadsModule, ProgramTextNamesTheStoredProgramAsItIsNow) {
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    EXPECT_EQ(capPad_Program(4097), QStringLiteral("4097   ")); // empty slot: number alone
    MemoryBlock image(40);
    const QByteArray name = "Glass Pad";
    for (int i = 0; i < name.size(); ++i)
        image.setByte(i, name[i]);
    Declaration_Module::NQ1OBJ->Program[300]->DATA = image;
    EXPECT_EQ(capPad_Program(300), QStringLiteral("300   Glass Pad"));
    // The text is built from the store on each call, so a rename shows without reloading anything.
    Declaration_Module::NQ1OBJ->Program[300]->ReName("Renamed");
    EXPECT_EQ(capPad_Program(300), QStringLiteral("300   Renamed"));
    EXPECT_EQ(capPad_Program(9000), QStringLiteral("9000   ")); // beyond the store: no name, no fault
}

TEST(PadsModule, PlacesAndEditAddressesOfThePadPart) {
    struct Case {
        int64_t param, pad, slot;
        int offset, a3, a4;
    };
    // Notes start at byte 28 and velocities at 156, eight per pad: note slot 2 of pad 3 is 28 + 8
    // * 3 + 2 = 54. Here a3 is the pad, and a4 is 37 + slot for notes, 45 + slot for velocities.
    const Case cases[] = {
        {103, 0, 0, 19, 0, 32},    {102, 0, 0, 27, 0, 34},    {104, 0, 0, 22, 0, 33},
        {101, 0, 0, 287, 0, 35},   {105, 0, 0, 291, 0, 36},   {107, 3, 2, 54, 3, 39},
        {106, 3, 2, 182, 3, 47},   {106, 5, 2, 198, 5, 47},   {107, 0, 0, 28, 0, 37},
        {107, 15, 7, 155, 15, 44}, {106, 15, 7, 283, 15, 52},
    };
    for (const Case& c : cases) {
        const auto place = PlaceOf(c.param, c.pad, c.slot);
        ASSERT_TRUE(place) << c.param;
        EXPECT_EQ(place->offset, c.offset) << c.param;
        EXPECT_EQ(place->a3, c.a3) << c.param;
        EXPECT_EQ(place->a4, c.a4) << c.param;
    }
    EXPECT_FALSE(PlaceOf(100, 0, 0));
    // Pads end at 15 and slots at 7; velocities are told apart by parameter 106, not by slots from
    // 8 up.
    EXPECT_FALSE(PlaceOf(107, 16, 0));
    EXPECT_FALSE(PlaceOf(106, 0, 8));
}

TEST(PadsModule, ReadsSignedAndTwoByteValuesAndNeverPastTheEnd) {
    MemoryBlock part(292);
    part.setByte(19, 255);
    part.setByte(27, 128);
    part.setByte(22, 1);
    part.setByte(23, 44);
    part.setByte(291, 200);
    part.setByte(54, 60);
    // Byte 255 reads as -1 for this parameter, while the program number is high byte first: 1 *
    // 256 + 44 = 300.
    EXPECT_EQ(ReadPadValue(part, 103, 0, 0), -1);
    EXPECT_EQ(ReadPadValue(part, 102, 0, 0), 128); // 128 stays itself
    EXPECT_EQ(ReadPadValue(part, 104, 0, 0), 300);
    EXPECT_EQ(ReadPadValue(part, 105, 0, 0), 200); // unsigned
    EXPECT_EQ(ReadPadValue(part, 107, 3, 2), 60);

    MemoryBlock shortPart(23); // the program's high byte is there, its low byte is not
    EXPECT_EQ(ReadPadValue(shortPart, 103, 0, 0), 0);
    EXPECT_FALSE(ReadPadValue(shortPart, 104, 0, 0));
    EXPECT_FALSE(ReadPadValue(shortPart, 107, 0, 0));
    EXPECT_FALSE(ReadPadValue(MemoryBlock(), 103, 0, 0));

    ASSERT_TRUE(WritePadValue(part, 104, 0, 0, 4096));
    EXPECT_EQ(part.byteAt(22), 16);
    EXPECT_EQ(part.byteAt(23), 0);
    ASSERT_TRUE(WritePadValue(part, 107, 15, 7, -1));
    EXPECT_EQ(part.byteAt(155), 255);
    EXPECT_EQ(ReadPadValue(part, 107, 15, 7), -1);
    // Parameter 101 lives at byte 287, far past these 23 bytes, so the write is refused.
    EXPECT_FALSE(WritePadValue(shortPart, 101, 0, 0, 5));
    EXPECT_EQ(shortPart.size(), 23); // never grown
}
