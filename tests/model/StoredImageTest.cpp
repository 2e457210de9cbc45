/*
 * Checks the behaviour that stored objects share: framing as a text record, reading back, naming,
 * and queueing for sending. An object keeps one byte image in DATA, with the name in the first 20
 * bytes and the data after it. Format_ME wraps that image in tags and a number, and U_Format_ME
 * unwraps it. The last test sets up the global store, connection and send queue before it spools,
 * because Spool_Object works on that shared state.
 */
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/IOClass.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "support/OutboundRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

MemoryBlock bytes(const QByteArray& text) {
    return MemoryBlock::fromByteArray(text);
}

// make returns a fresh object through the common base class, so one test body can run over every
// kind.
struct KindCase {
    const char* name;
    std::function<std::shared_ptr<StoredObject>()> make;
    const char* openTag;
    int typeId;
};

const KindCase kKinds[] = {
    {"song", [] { return std::make_shared<ObjSongClass>(); }, "Song*Dat*>", 112},
    {"shift", [] { return std::make_shared<ObjPatShiftClass>(); }, "PatS*Dat*>", 163},
    {"arp", [] { return std::make_shared<ObjArpClass>(); }, "Arp *Dat*>", 168},
    {"velocity", [] { return std::make_shared<ObjPatVelClass>(); }, "PatV*Dat*>", 164},
    {"intonation", [] { return std::make_shared<ObjPatIntClass>(); }, "IntT*Dat*>", 103},
    {"sample", [] { return std::make_shared<ObjSampleClass>(); }, "Samp*Dat*>", 158},
    {"keymap", [] { return std::make_shared<ObjKeyMapClass>(); }, "KeyM*Dat*>", 133},
};

} // namespace

TEST(StoredObjectFamily, RecordRoundTripsAndEmptyObjectGivesBareFrame) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto object = k.make();
        EXPECT_EQ(object->Kind().typeId(), k.typeId);
        const QByteArray open(k.openTag);
        // Takes nine of the tag's ten characters, dropping the ">". An empty song with number 5
        // thus becomes "Song*Dat*>0005<Song*Dat*0005".
        const QByteArray close = "<" + open.left(9);
        EXPECT_EQ(object->Format_ME(5), open + "0005" + close + "0005");

        QByteArray image = QByteArray("Name of the object  ") + QByteArray(120, '\x01');
        // A zero byte and 0xF7, the MIDI end-of-exclusive byte, sit inside the data to show that
        // neither cuts the record short or gets altered.
        image[30] = '\0';
        image[31] = char(0xF7);
        object->CopyFrom(bytes(image));
        const QByteArray record = object->Format_ME(4097);
        auto copy = k.make();
        copy->U_Format_ME(record);
        EXPECT_EQ(copy->DATA.toByteArray(), image);

        // A text without a record of this kind empties the object.
        copy->U_Format_ME(QByteArray(120, 'x'));
        // The copy still held the image from the round trip, so this shows that it was really
        // cleared. The 120 characters matter: a text under 100 is ignored instead, as the next
        // test shows.
        EXPECT_FALSE(copy->OK());
    }
}

TEST(StoredObjectFamily, ShortTextChangesNothing) {
    ObjKeyMapClass keymap;
    keymap.CopyFrom(bytes(QByteArray(30, 'k')));
    ObjKeyMapClass other;
    other.CopyFrom(bytes(QByteArray(40, 'o')));
    // The frame adds 28 bytes to the 40 of the image: two tags of ten characters and two numbers
    // of four.
    const QByteArray record = other.Format_ME(1); // 68 bytes: under 100
    keymap.U_Format_ME(record);
    EXPECT_EQ(keymap.DATA.size(), 30);
}

// An image under 20 bytes has no name. Otherwise the name ends at the first zero byte, unless that
// is the very first byte, in which case all 20 bytes are returned. Trailing spaces are kept.
TEST(StoredObjectFamily, NameRules) {
    struct Case {
        QByteArray image;
        QByteArray name;
    };
    const QByteArray twenty("ABCDEFGHIJKLMNOPQRS ");
    const Case cases[] = {
        {QByteArray(19, 'a'), ""},
        {twenty, twenty},
        {QByteArray("Fill") + QByteArray(16, '\0') + "data", "Fill"},
        {QByteArray(1, '\0') + "bc" + QByteArray(17, 'd'), QByteArray(1, '\0') + "bc" + QByteArray(17, 'd')},
    };
    for (const Case& c : cases) {
        ObjPatShiftClass pattern;
        pattern.CopyFrom(bytes(c.image));
        EXPECT_EQ(pattern.Name(), c.name);
    }
}

TEST(StoredObjectFamily, ReNameKeepsDataAndFailsOnShortImage) {
    ObjPatVelClass pattern;
    pattern.CopyFrom(bytes(QByteArray(24, 'x')));
    pattern.ReName("Short");
    // The new name is padded with zeros to 20 bytes, so "Short" gets 15 of them and the four data
    // bytes keep their place.
    EXPECT_EQ(pattern.DATA.toByteArray(), QByteArray("Short") + QByteArray(15, '\0') + "xxxx");

    ObjPatVelClass empty;
    // A pattern without an image cannot be renamed, unlike a song, which gets a 20-byte image from
    // its name alone.
    EXPECT_THROW(empty.ReName("Name"), std::out_of_range);
}

TEST(StoredObjectFamily, PutPutsNameFirstAndGetDataSkipsIt) {
    ObjPatShiftClass pattern;
    // The data is the first argument and the name the second, the reverse of their order in the
    // image.
    pattern.PUT(bytes(QByteArray(80, 'd')), bytes(QByteArray(20, 'n')));
    EXPECT_EQ(pattern.DATA.size(), 100);
    EXPECT_EQ(pattern.DATA.byteAt(0), 'n');
    EXPECT_EQ(pattern.Get_Data().toByteArray(), QByteArray(80, 'd'));

    pattern.CopyFrom(bytes(QByteArray(22, 'z')));
    // An image this short comes back whole, name bytes included, rather than as the two bytes
    // after the name.
    EXPECT_EQ(pattern.Get_Data().size(), 22);
}

// Both checks answer "Bad" for a failure and an empty text for a pass. OKN is content with the
// name, while OKD needs more than 100 bytes: 100 fails and 101 passes.
TEST(ObjSongClass, NameOnlySongIsNotSendable) {
    ObjSongClass song;
    EXPECT_EQ(song.OKN(), "Bad");
    song.ReName("Tune");
    EXPECT_EQ(song.DATA.size(), 20);
    EXPECT_EQ(song.OKN(), "");
    EXPECT_EQ(song.OKD(), "Bad");
    song.CopyFrom(bytes(QByteArray(100, 's')));
    EXPECT_EQ(song.OKD(), "Bad");
    song.CopyFrom(bytes(QByteArray(101, 's')));
    EXPECT_EQ(song.OKD(), "");
}

// Byte 61 selects the mode and byte 71 supplies the step count shown for mode 1. An unknown mode
// gives an empty text, even though byte 71 still holds 16.
TEST(ObjArpClass, ModeText) {
    ObjArpClass arp;
    EXPECT_EQ(arp.getMode(), "'");
    QByteArray image(80, '\0');
    arp.CopyFrom(bytes(image));
    EXPECT_EQ(arp.getMode(), "CLASSIC");
    image[61] = 1;
    image[71] = 16;
    arp.CopyFrom(bytes(image));
    EXPECT_EQ(arp.getMode(), "STEP. SEQ: 16");
    image[61] = 2;
    arp.CopyFrom(bytes(image));
    EXPECT_EQ(arp.getMode(), "");
}

TEST(StoredObjectFamily, SpoolQueuesOnlyChangedObjectsOncePerQueue) {
    TestSupport::RealOutbound outbound;
    Model_Module::Set_Model_NQE();
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    ObjectModule::I_O_I = std::make_shared<IOClass>();
    ObjectModule::Chunk_Size_OUT = 1024;
    Write_Module::SendSpool = std::make_shared<SpoolClass>();
    auto& store = *Declaration_Module::NQ1OBJ;

    ObjPatShiftClass fromFile;
    fromFile.PUT(bytes(QByteArray(30, 'd')), bytes(QByteArray("Fill").leftJustified(20, '\0')));
    fromFile.Spool_Object(4097, true);
    EXPECT_EQ(Write_Module::SendSpool->Count, 3);
    EXPECT_EQ(Write_Module::SendSpool->ItemDesc[1], "Shift Pattern: 4097 Fill");
    // The announced size is 30, the data alone, without the 20 bytes of name in the image.
    EXPECT_EQ(Write_Module::SendSpool->Item[0], IOClass::PPREPARE_OBJECT(163, 4097, 30, "Fill"));
    // The store records the image only once the instrument has saved it.
    EXPECT_FALSE(store.Patt_Shift[4097]->OK());

    fromFile.Spool_Object(4097, true); // already on this queue: nothing
    EXPECT_EQ(Write_Module::SendSpool->Count, 3);
    // With false the check for an earlier entry is skipped, so the same object adds its three
    // items again.
    fromFile.Spool_Object(4097, false);
    EXPECT_EQ(Write_Module::SendSpool->Count, 6);

    ObjSongClass nameOnly;
    nameOnly.ReName("Tune");
    // A song with only a name fails OKD, so nothing is queued even with the repeat check off.
    nameOnly.Spool_Object(5, false);
    EXPECT_EQ(Write_Module::SendSpool->Count, 6);
    Write_Module::SendSpool.reset();
}
