#include "files/Load_Obj_from_File_Module.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/ROM_Obj_Module.h"
#include "model/ObjProgramClass.h"
#include "state/MacModule.h"
#include "support/StoreFiller.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace L = Load_Obj_from_File_Module;
namespace F = NQ1_File_Module;

namespace {
QByteArray songRecord(int id, const QByteArray& content) {
    return F::RecordOf(*F::KindOf(112), id, MemoryBlock::fromByteArray(content));
}
// The same records with every closing tag damaged.
QByteArray unclosed(QByteArray records) {
    return records.replace("<Song*Dat*", "<Song#Dat*");
}
} // namespace

TEST(ObjectLoader, WalksRecordsInOrderAndReportsWhatItPassedOver) {
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<int> loaded;
        int damage;
    } cases[] = {
        {"empty text", "", {}, 0},
        {"user ids only", songRecord(4096, "a") + songRecord(4100, "b"), {4096, 4100}, 0},
        {"empty record keeps the object", songRecord(7, ""), {}, 0},
        {"out of order", songRecord(5, "a") + songRecord(3, "b") + songRecord(6, "c"), {5, 6}, 1},
        {"same id twice", songRecord(5, "a") + songRecord(5, "b"), {5}, 1},
        {"not closed", songRecord(2, "a") + "Song*Dat*>0003xyz" + songRecord(4, "d"), {2, 4}, 1},
        {"every closing tag damaged",
         unclosed(songRecord(2, "a") + songRecord(3, "b") + songRecord(4, "c")),
         {},
         3},
        {"sound records after unclosed ones",
         unclosed(songRecord(2, "a") + songRecord(3, "b")) + songRecord(4, "c"),
         {4},
         2},
        {"a stray closing tag before its record",
         "<Song*Dat*0001" + songRecord(1, "a") + songRecord(2, "b"),
         {1, 2},
         0},
        {"damaged number", "Song*Dat*>00x1abc<Song*Dat*00x1" + songRecord(4, "d"), {4}, 1},
        {"not closed between two records of one number",
         songRecord(5, "a") + unclosed(songRecord(6, "b")) + songRecord(5, "c") + songRecord(7, "d"),
         {5, 7},
         2},
        {"beyond the kind", songRecord(8192, "z"), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NQ1Class store;
        const auto walk = L::LoadKind(112, store, c.text);
        EXPECT_EQ(walk.damage.size(), c.damage);
        for (int id = 0; id <= 8191; ++id) {
            const bool expected = std::find(c.loaded.begin(), c.loaded.end(), id) != c.loaded.end();
            ASSERT_EQ(store.Song[id]->OK(), expected) << id;
        }
    }
    // Intonation tables stop at 132.
    NQ1Class store;
    const auto& intonation = *F::KindOf(103);
    L::LoadKind(103, store,
                F::RecordOf(intonation, 132, MemoryBlock(5)) + F::RecordOf(intonation, 133, MemoryBlock(5)));
    EXPECT_TRUE(store.Patt_Int[132]->OK());
    EXPECT_FALSE(store.Patt_Int[133]->OK());
}

TEST(ObjectLoader, ArrangementLoadersFlagFactoryObjects) {
    NQ1Class reference;
    reference.Alg[1]->DATA = StoreFiller::Image(149, 1, 24);
    reference.Alg[2]->DATA = StoreFiller::Image(149, 2, 24);
    NQ1Class file;
    file.Alg[1]->DATA = reference.Alg[1]->DATA;
    file.Alg[2]->DATA = reference.Alg[2]->DATA;
    file.Alg[2]->DATA.setByte(3, file.Alg[2]->DATA.byteAt(3) ^ 1);
    StoreFiller::Fill(file, std::array{10, 4096});
    const QByteArray all = F::BankText(file, 149) + F::BankText(file, 138);

    NQ1Class target;
    target.Program[10]->DATA = MemoryBlock(3);
    L::LoadTo_USER_Alg_All(target, reference, all);
    L::LoadTo_USER_Program_All(target, reference, all);
    EXPECT_TRUE(target.Alg[1]->ROM);
    EXPECT_FALSE(target.Alg[2]->ROM);
    EXPECT_EQ(target.Alg[2]->DATA, file.Alg[2]->DATA);
    EXPECT_TRUE(target.Program[10]->ROM);
    EXPECT_EQ(target.Program[10]->DATA, MemoryBlock(3)); // factory ids are not read
    EXPECT_EQ(target.Program[4096]->DATA, file.Program[4096]->DATA);
    EXPECT_FALSE(target.Program[4096]->ROM);
}

TEST(ObjectLoader, BuiltInStoreIsMadeOnce) {
    ROM_Obj_Module::Initialize_ROM_Obj();
    const auto first = ROM_Obj_Module::rom_OBJECT;
    ASSERT_TRUE(first);
    L::LoadedDATA = "kept";
    ROM_Obj_Module::Initialize_ROM_Obj();
    EXPECT_EQ(ROM_Obj_Module::rom_OBJECT, first);
    EXPECT_EQ(L::LoadedDATA, "kept");
}

namespace {
// image with text written over it at offset.
MemoryBlock holding(MemoryBlock image, int64_t at, const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        image.setByte(at + i, uint8_t(text[i]));
    return image;
}
} // namespace

// An image may hold its record's tags: a name typed as one, or bytes that
// happen to read so. Each record still ends where its image does (a
// program's at its own length), and what a bank wrote reads back the same,
// through the working copies' walk and a bank file's section alike.
TEST(ObjectLoader, ImagesHoldingTheirRecordsTagsReadBackWhole) {
    NQ1Class written;
    const auto named = [](const QByteArray& name, const QByteArray& tail = {}) {
        ObjProgramClass p;
        p.DATA = ObjProgramClass::DefaultImage();
        p.ReName(name);
        p.DATA.append(tail);
        return p.DATA;
    };
    written.Program[4100]->DATA = named("xxxxxx<Prog*Dat*4100"); // its own closing tag
    written.Program[4101]->DATA = named("<Prog_Dat*");           // its frame's closing tag
    // Longer than its layout says: read to the closing tag a record follows.
    written.Program[4102]->DATA = named("<Prog*Dat*4102", "tail");
    written.Song[5]->DATA = holding(StoreFiller::Image(112, 5, 2000), 100, "<Song*Dat*0005<Song*Bank");
    written.Song[6]->DATA = StoreFiller::Image(112, 6, 2000);
    written.Multi[9]->DATA = holding(StoreFiller::Image(155, 9, 2500), 300, "<Set*-Dat*<Set**Dat*0009");
    written.FXXChain[7]->DATA = holding(StoreFiller::Image(156, 7, 1200), 300, "<FX*-*Data<FX***Data0007");
    for (int type : {138, 112, 155, 156}) {
        SCOPED_TRACE(type);
        NQ1Class read;
        const auto walk = L::LoadKind(type, read, F::BankText(written, type));
        EXPECT_TRUE(walk.sound()) << walk.damage.join("; ").toStdString();
        EXPECT_TRUE(StoreFiller::SameKind(written, read, type));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("songs.nqb");
    ASSERT_TRUE(MacModule::Save_File(path, F::BankText(written, 112)));
    NQ1Class read;
    ASSERT_TRUE(F::LoadTo_Bank_Obj(21, read, false, path));
    EXPECT_TRUE(StoreFiller::SameKind(written, read, 112)) << "the bank section ends at its own closing tag";
}

// A kind with no layout of its own ends a record at a closing tag of its
// number that the next record follows: an image holding that pair (its own
// closing tag, then a record's opening tag) still reads back whole, not cut
// there with the rest read as the next object.
TEST(ObjectLoader, ImagesHoldingTheirClosingTagAndTheNextOpeningTagReadBackWhole) {
    struct Case {
        int type;
        // %1 the record's own closing tag and number, %2 an opening tag, %3 and
        // %4 the next two numbers, %5 a closing tag
        const char* held;
        int id;
    };
    const Case cases[] = {
        {112, "%1%2%3", 5},         // the next record's opening tag
        {133, "%1%2%4", 4200},      // a later record's opening tag
        {164, "%1%2%3abc%5%3", 7},  // a whole next record inside
        {163, "%1%2%3xx%1%2%3", 7}, // the pair twice
        {151, "%1%2%3", 1},         // presets
        {168, "%1%2%3", 8190},      {174, "%1%2%3", 4096},
        {103, "%1%2%3", 131}, // the intonation tables end at 132
    };
    for (const Case& c : cases) {
        const ObjectKind& kind = *F::KindOf(c.type);
        const auto number = [](int id) { return QString::number(id).rightJustified(4, '0'); };
        const QString held =
            QString::fromLatin1(c.held).arg(QString::fromLatin1(kind.recordClose, 10) + number(c.id),
                                            QString::fromLatin1(kind.recordOpen, 10), number(c.id + 1),
                                            number(c.id + 2), QString::fromLatin1(kind.recordClose, 10));
        SCOPED_TRACE(held.toStdString());
        NQ1Class written;
        written.Visit(c.type, c.id, [&](auto& object) {
            object.DATA = holding(StoreFiller::Image(c.type, c.id, 150), 40, held.toLatin1());
        });
        written.Visit(c.type, c.id + 1,
                      [&](auto& object) { object.DATA = StoreFiller::Image(c.type, c.id + 1, 150); });
        NQ1Class read;
        const auto walk = L::LoadKind(c.type, read, F::BankText(written, c.type));
        EXPECT_TRUE(walk.sound()) << walk.damage.join("; ").toStdString();
        EXPECT_TRUE(StoreFiller::SameKind(written, read, c.type));
    }
}

// A damaged record longer than the shortest record a reader takes, whose
// frame holds a shorter image: taken, that image would be written as a
// record no reader takes and read back as another object. It is refused and
// the object kept; the record the writer makes is read back as it was.
TEST(ObjectLoader, ADamagedRecordWithAShortImageIsRefusedAndTheObjectKept) {
    struct Case {
        int type;
        const char* innerOpen;
        const char* innerClose;
    };
    for (const Case& c : {Case{156, "FX*-*Data>", "<FX*-*Data"}, Case{155, "Set*-Dat*>", "<Set*-Dat*"},
                          Case{138, "Prog_Dat*>", "<Prog_Dat*"}}) {
        SCOPED_TRACE(c.type);
        const ObjectKind& kind = *F::KindOf(c.type);
        const int id = c.type == 138 ? 4100 : 3;
        const QByteArray number = QByteArray::number(id).rightJustified(4, '0');
        const QByteArray damaged = QByteArray(kind.recordOpen, 10) + number + c.innerOpen + QByteArray(78, 'i') +
                                   c.innerClose + QByteArray(40, 'j') + QByteArray(kind.recordClose, 10) + number;
        NQ1Class read;
        const NQ1Class fresh;
        const auto walk = L::LoadKind(c.type, read, damaged);
        EXPECT_EQ(walk.found, 1);
        EXPECT_EQ(walk.taken, 0);
        EXPECT_EQ(*read.ImageOf(c.type, id), *fresh.ImageOf(c.type, id));

        NQ1Class again;
        const QByteArray written = F::BankText(read, c.type);
        L::LoadKind(c.type, again, written);
        EXPECT_EQ(F::BankText(again, c.type), written);
    }
}
