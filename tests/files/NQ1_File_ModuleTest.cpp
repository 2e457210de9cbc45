/*
 * Exercises the tagged text format in which banks and single objects are kept, from the search for
 * one section up to loading an algorithm file into a layer and sending it. Bank texts are built
 * from the global store, written to a temporary folder and loaded into another store, and the two
 * stores are then compared kind by kind. Much of the state is global: the store pointer, the
 * search cursor, the text buffer for user program banks, the edit programs and the modulation
 * boxes. The tests therefore swap in fresh stores and reset the cursor before they rely on either.
 * Refused input is checked as closely as good input: it must leave objects, files and the
 * instrument as they were.
 */
#include "files/NQ1_File_Module.h"

#include "state/Declaration_Module.h"
#include "model/FXChainClass.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/MidiOutbound.h"
#include "model/LayerIntClass.h"
#include "model/ModBoxRows.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/FileChooser.h"
#include "support/ChainFixture.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StoreFiller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace F = NQ1_File_Module;

namespace {

// The id is written as four digits after both tags, so id 1 with content "one" gives
// Song*Dat*>0001one<Song*Dat*0001. An empty record of this form takes 2 * (10 + 4) = 28 bytes, the
// figure behind the bank sizes checked further down.
QByteArray record(const char* open, const char* close, int id, const QByteArray& content) {
    const QByteArray d = F::Digits(id, 4);
    return open + d + content + close + d;
}

// A file that cannot be opened yields a marker text, not an empty array, so a comparison cannot
// mistake a missing file for an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A main store of its own and a dialog that answers with a fixed path.
class FileModule : public ::testing::Test, public Platform::FileChooser {
protected:
    // Runs after the fixture's members are built, so storeSlot is already bound to the global
    // pointer when it is replaced here.
    void SetUp() override { Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>(); }
    QString choosePath(Platform::FileChoice choice, const QString&, const QString&, const QString&,
                       const QString&) override {
        // Counting the calls lets a test prove that a refused save never got as far as asking for
        // a path.
        ++dialogs;
        return choice == Platform::FileChoice::Save ? savePath : openPath;
    }
    ScopedValue<std::shared_ptr<NQ1Class>> storeSlot{Declaration_Module::NQ1OBJ};
    Platform::ScopedFileChooser chooser{this};
    // Looks the global pointer up on each call, so it follows a test that swaps the store halfway.
    // A reference kept from before such a swap may point to a destroyed store.
    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString savePath;
    QString openPath;
    int dialogs = 0;
};

} // namespace

TEST(TaggedText, SectionSearch) {
    // Record 2 holds a zero byte and 0xFF to show that content is treated as binary. Its length is
    // passed explicitly because a QByteArray made from a plain literal would stop at the zero.
    // Record 3 is empty, so its result looks the same as that of an id that is absent.
    const QByteArray songs = "Song*Bank>" + record("Song*Dat*>", "<Song*Dat*", 1, "one") +
                             record("Song*Dat*>", "<Song*Dat*", 2, QByteArray("\x00\xFFzz", 4)) +
                             record("Song*Dat*>", "<Song*Dat*", 3, "") + "<Song*Bank";
    struct Case {
        QByteArray start, end, text, expected;
    } cases[] = {
        {"Song*Dat*>0002", "<Song*Dat*0002", songs, QByteArray("\x00\xFFzz", 4)},
        {"Song*Dat*>0003", "<Song*Dat*0003", songs, ""},
        {"Song*Bank>", "<Song*Bank", songs, songs.mid(10, songs.size() - 20)},
        {"Song*Dat*>0004", "<Song*Dat*0004", songs, ""},
        {"Song*Bank>", "<Song*Bank", "Song*Bank>" + QByteArray(30, 'x'), ""}, // not closed
        {"ab", "cd", "ab123456789cd", ""},                                    // 14 bytes or less
        {"S", "E", QByteArray(20, 'x') + "ES12E", ""},                        // closing tag found first
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::GET_DATA_FROM_FILE(c.start, c.end, c.text), c.expected) << c.start.constData();
}

// The fast search keeps its place in the global PosInString, which the caller must set to 0 before
// a new pass. Ids may be skipped going forward, but not revisited.
TEST(TaggedText, CursorSearchFindsRecordsInAscendingOrderOnly) {
    QByteArray text = "Song*Bank>";
    for (int id = 1; id <= 3; ++id)
        text += record("Song*Dat*>", "<Song*Dat*", id, "song" + QByteArray::number(id) + QByteArray(20, '-'));
    F::PosInString = 0;
    for (int id = 1; id <= 3; ++id) {
        const QByteArray d = F::Digits(id, 4);
        EXPECT_EQ(F::GET_DATA_FROM_FILE_fast("Song*Dat*>" + d, "<Song*Dat*" + d, text),
                  F::GET_DATA_FROM_FILE("Song*Dat*>" + d, "<Song*Dat*" + d, text));
    }
    F::PosInString = 0;
    // Jumping straight to record 3 works from the start of the text. The cursor then stands past
    // record 2, so the next search finds nothing although that record is in the text.
    EXPECT_FALSE(F::GET_DATA_FROM_FILE_fast("Song*Dat*>0003", "<Song*Dat*0003", text).isEmpty());
    EXPECT_TRUE(F::GET_DATA_FROM_FILE_fast("Song*Dat*>0002", "<Song*Dat*0002", text).isEmpty());
}

TEST(TaggedText, NumbersAfterTagsAndCopyBuffers) {
    // The id is read from the digits behind the tag and ends at the first other character: 4097abc
    // gives 4097 and 04x2 gives 4. A missing tag gives 0.
    EXPECT_EQ(F::Get_ID_Nu_File("xxProg*Dat*>4097abc", "Prog*Dat*>"), 4097);
    EXPECT_EQ(F::Get_ID_Nu_File("nothing here", "Prog*Dat*>"), 0);
    EXPECT_EQ(F::Get_ID_Nu_File("Prog*Dat*>04x2", "Prog*Dat*>"), 4);
    // -1 means that the text is no program bank, while 0 also stands for a program bank whose tag
    // carries no number. Callers have to keep the two apart.
    EXPECT_EQ(F::Get_File_Bank_No("Set**Bank>"), -1);
    EXPECT_EQ(F::Get_File_Bank_No("Prog*Bank>032Prog*Dat*>"), 32);
    EXPECT_EQ(F::Get_File_Bank_No("Prog*Bank>Prog*Dat*>"), 0);

    // Texts of 20 bytes or fewer are not framed and give an empty result. From 21 bytes on the
    // frame adds 20, hence 41 below, and unframing also finds the frame behind 20 bytes of other
    // text.
    EXPECT_TRUE(F::Format_DATA(QByteArray(20, 'n')).isEmpty());
    const QByteArray text(21, 'q');
    const QByteArray framed = F::Format_DATA(text);
    EXPECT_EQ(framed.size(), 41);
    EXPECT_EQ(F::U_Format_DATA(framed), text);
    EXPECT_EQ(F::U_Format_DATA(QByteArray(20, 'N') + framed), text);
}

// RecordOf builds a record from the table entry of a type id, while each object class has a
// formatter of its own. Both must agree to the byte, so a change to one format has to be made in
// the other as well.
TEST_F(FileModule, RecordsAreByteForByteTheObjectsOwn) {
    StoreFiller::Fill(store(), std::array{7});
    EXPECT_EQ(F::RecordOf(*F::KindOf(138), 7, store().Program[7]->DATA), store().Program[7]->Format_PRG(7));
    EXPECT_EQ(F::RecordOf(*F::KindOf(155), 7, store().Multi[7]->DATA), store().Multi[7]->Format_STP(7));
    EXPECT_EQ(F::RecordOf(*F::KindOf(156), 7, store().FXXChain[7]->DATA), store().FXXChain[7]->Format_FXC(7));
    EXPECT_EQ(F::RecordOf(*F::KindOf(149), 7, store().Alg[7]->DATA), store().Alg[7]->Format_Alg(7));
    EXPECT_EQ(F::RecordOf(*F::KindOf(112), 7, store().Song[7]->DATA), store().Song[7]->Format_ME(7));
    EXPECT_EQ(F::RecordOf(*F::KindOf(168), 7, store().Arp_Obj[7]->DATA), store().Arp_Obj[7]->Format_ME(7));
}

// The sizes follow from 20 bytes of bank tags plus one record per id. Ids 1 to 8191 at 28 bytes
// give 8191 * 28 + 20 = 229368, and at 48 bytes 393188. Type 103 has 132 ids: 132 * 28 + 20 =
// 3716. Empty algorithms are left out altogether, which leaves the 20 bytes of tags.
TEST_F(FileModule, BankTextsOfAnEmptyStoreHaveTheirSizes) {
    struct Case {
        int typeId;
        qsizetype size;
        const char* open;
        const char* close;
    } cases[] = {
        {112, 229368, "Song*Bank>", "<Song*Bank"}, {133, 229368, "KeyM*Bank>", "<KeyM*Bank"},
        {163, 229368, "PatS*Bank>", "<PatS*Bank"}, {164, 229368, "PatV*Bank>", "<PatV*Bank"},
        {168, 229368, "Arp *Bank>", "<Arp *Bank"}, {174, 229368, "CCS *Bank>", "<CCS *Bank"},
        {151, 229368, "FXpr*Bank>", "<FXpr*Bank"}, {103, 3716, "IntT*Bank>", "<IntT*Bank"},
        {156, 393188, "FX***Bank>", "<FX***Bank"}, {155, 393188, "Set**Bank>", "<Set**Bank"},
        {138, 393188, "Prog*Bank>", "<Prog*Bank"}, {149, 20, "Alg**Bank>", "<Alg**Bank"},
    };
    // Keymap 0 is never written: banks start at id 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        const QByteArray text = F::BankText(store(), c.typeId);
        EXPECT_EQ(text.size(), c.size);
        EXPECT_TRUE(text.startsWith(c.open));
        EXPECT_TRUE(text.endsWith(c.close));
    }
    // Skips the 10-byte bank tag to reach the first record.
    EXPECT_EQ(F::S_Format_NQ1_Song_Bank().mid(10, 28), "Song*Dat*>0001<Song*Dat*0001");
    // These records carry a second, inner pair of tags even when empty, which makes them 28 + 20 =
    // 48 bytes long.
    EXPECT_EQ(F::S_Format_NQ1_FX_Chain_Bank().mid(10, 48),
              "FX***Data>0001FX*-*Data><FX*-*Data<FX***Data0001");

    // The user bank covers ids 4096 to 8191, and its tags carry three digits at both ends: 4096 *
    // 48 + 2 * 13 = 196634.
    const QByteArray user = F::S_Format_NQ1_Program_Bank_USER_Prg();
    EXPECT_EQ(user.size(), 196634);
    EXPECT_TRUE(user.startsWith("ProgUBank>000Prog*Dat*>4096"));
    EXPECT_TRUE(user.endsWith("<Prog*Dat*8191<ProgUBank000"));

    // Two algorithms of 24 bytes add 28 + 24 = 52 bytes each to the 20 bytes of tags, so the bank
    // grows to 124.
    store().Alg[1]->DATA = MemoryBlock(24);
    store().Alg[4100]->DATA = MemoryBlock(24);
    EXPECT_EQ(F::S_Format_NQ1_Alg_Bank().size(), 124);
}

TEST_F(FileModule, EveryBankTextLoadsBackIntoTheSameIds) {
    // The ids sit on the edges: 1 is the first, 132 the last of type 103, 4095 and 4096 lie on
    // either side of the start of the user bank, and 8191 is the last.
    StoreFiller::Fill(store(), std::array{1, 2, 100, 132, 4095, 4096, 6000, 8191});
    for (const auto& kind : StoreFiller::kSizes) {
        SCOPED_TRACE(kind.typeId);
        // A new store for each kind, so that only what this bank text brought in can match.
        NQ1Class copy;
        const auto walk =
            Load_Obj_from_File_Module::LoadKind(kind.typeId, copy, F::BankText(store(), kind.typeId));
        EXPECT_TRUE(walk.sound()) << walk.damage.join("; ").toStdString();
        EXPECT_TRUE(StoreFiller::SameKind(store(), copy, kind.typeId));
    }
}

TEST_F(FileModule, BankFilesRoundTripThroughTheirFileKinds) {
    StoreFiller::Fill(store(), std::array{3, 77, 4100});
    // File kinds are numbered apart from type ids, and TypeOfFileKind translates between them.
    // Kind 15, the multi bank, is missing here because LoadTo_Bank_Obj refuses it.
    const int kinds[] = {1, 3, 17, 18, 19, 20, 21, 195, 197};
    for (int fileKind : kinds) {
        SCOPED_TRACE(fileKind);
        const QString file = path(QStringLiteral("bank%1").arg(fileKind));
        ASSERT_TRUE(F::Save_Bank_Obj(fileKind, false, file));
        NQ1Class copy;
        ASSERT_TRUE(F::LoadTo_Bank_Obj(fileKind, copy, false, file));
        EXPECT_TRUE(StoreFiller::SameKind(store(), copy, F::TypeOfFileKind(fileKind)));
    }
    // The multi bank is saved here and read by its own loader.
    ASSERT_TRUE(F::Save_Bank_Obj(15, false, path("multis")));
    // The copy has to be taken before the global pointer is replaced, since it is what the loaded
    // multis are compared with.
    const NQ1Class saved = store();
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    F::LoadTo_Bank_Setup(false, path("multis"), false);
    EXPECT_TRUE(StoreFiller::SameKind(saved, store(), 155));
}

TEST_F(FileModule, BankFilesRefuseWhatTheyCannotHold) {
    // No writer: nothing is offered, no dialog, no file.
    for (int fileKind : {4, 10, 22, 99}) {
        // The first flag is true, which asks for a dialog, so the count of 0 below shows that the
        // refusal comes before any question to the user.
        EXPECT_FALSE(F::Save_Bank_Obj(fileKind, true, QString()));
        EXPECT_FALSE(QFile::exists(path("none")));
    }
    EXPECT_EQ(dialogs, 0);

    store().Song[5]->DATA = StoreFiller::Image(112, 5, 300);
    ASSERT_TRUE(F::Save_Bank_Obj(21, false, path("songs")));
    NQ1Class other;
    // A marker at the same id as the stored song. Had the song bank been read as keymaps, this
    // block would be the one overwritten.
    other.KeyMap[5]->DATA = MemoryBlock(40);
    // A song bank chosen as keymaps, an unloadable kind, a missing file.
    EXPECT_FALSE(F::LoadTo_Bank_Obj(17, other, false, path("songs")));
    EXPECT_FALSE(F::LoadTo_Bank_Obj(15, other, false, path("songs")));
    EXPECT_FALSE(F::LoadTo_Bank_Obj(21, other, false, path("nothing")));
    EXPECT_EQ(other.KeyMap[5]->DATA, MemoryBlock(40));
    EXPECT_FALSE(other.Song[5]->OK());

    // A file cut in the middle of a record keeps the records before it; the
    // id of the broken record keeps its object.
    store().Song[9]->DATA = StoreFiller::Image(112, 9, 300);
    QByteArray text = F::S_Format_NQ1_Song_Bank();
    // The record's opening tag and id take 14 of these 100 bytes, so 86 bytes of its content stay.
    const qsizetype cut = text.indexOf("Song*Dat*>0009") + 100;
    // Continues 14 bytes after the start of the closing tag, which drops the rest of the content
    // together with that tag. The records from 10 on follow directly, so record 9 is opened but
    // never closed.
    const QByteArray damaged = text.left(cut) + text.mid(text.indexOf("<Song*Dat*0009") + 14);
    QFile f(path("damaged"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    // Closing flushes the buffered bytes. Without it the load below could read a file that is
    // still incomplete.
    f.close();
    other.Song[9]->DATA = MemoryBlock(7);
    // Damage inside a bank does not make the load fail as a whole: it returns true, song 5 is
    // taken in and the 7-byte marker at id 9 survives.
    EXPECT_TRUE(F::LoadTo_Bank_Obj(21, other, false, path("damaged")));
    EXPECT_EQ(other.Song[5]->DATA, store().Song[5]->DATA);
    EXPECT_EQ(other.Song[9]->DATA, MemoryBlock(7));
}

TEST_F(FileModule, UserProgramBankLoadsBackIntoTheSameIds) {
    StoreFiller::Fill(store(), std::array{4096, 4200, 8191});
    const NQ1Class saved = store();
    ASSERT_TRUE(F::Save_Bank_Program_USER(false, path("user")));
    // The empty store makes sure that the programs compared below came from the file.
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    EXPECT_TRUE(F::LoadTo_Bank_Program_USER(false, path("user"), false));
    EXPECT_TRUE(StoreFiller::SameKind(saved, store(), 138));

    // Files numbered 0001..1024 load where they always did: record n on 4096 + n.
    const MemoryBlock image = StoreFiller::Image(138, 1, 500);
    // LoadTo_Bank_Program_USER_Data takes its text from this global buffer, so the buffer must be
    // filled before the call.
    QRT_FileM_Module::FILEMANData = "ProgUBank>000" + F::RecordOf(*F::KindOf(138), 1, image) +
                                    F::RecordOf(*F::KindOf(138), 3, image) + "<ProgUBank000";
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    EXPECT_TRUE(F::LoadTo_Bank_Program_USER_Data(false));
    // Records 1 and 3 land on 4096 + 1 and 4096 + 3. Program 4096 stays empty because no record is
    // numbered 0.
    EXPECT_EQ(store().Program[4097]->DATA, image);
    EXPECT_EQ(store().Program[4099]->DATA, image);
    EXPECT_FALSE(store().Program[4096]->OK());

    // Record 2000 lies neither in 1 to 1024 nor among the user ids from 4096 on, so nothing can be
    // placed and the load reports failure.
    QRT_FileM_Module::FILEMANData =
        "ProgUBank>000" + F::RecordOf(*F::KindOf(138), 2000, image) + "<ProgUBank000";
    EXPECT_FALSE(F::LoadTo_Bank_Program_USER_Data(false));
}

// Bank 5 holds ids 5 * 128 + 1 = 641 to 768, whereas bank 32 begins at 4096 itself, not one later.
// Records numbered from 1 are accepted for a bank too, but ids that belong to another bank, such
// as 1000 for bank 5, are not.
TEST(ProgramBankForLibrary, ReadsTheRecordsOfItsBankNumber) {
    const auto& kind = *F::KindOf(138);
    auto bank = [&](const QByteArray& number, int first, int count) {
        QByteArray text = "Prog*Bank>" + number;
        for (int i = 0; i < count; ++i)
            text += F::RecordOf(kind, first + i, StoreFiller::Image(138, first + i, 300));
        return text + "<Prog*Bank" + number;
    };
    struct Case {
        const char* name;
        QByteArray text;
        bool ok;
        size_t count;
        int firstImageId;
    } cases[] = {
        {"bank 5", bank("005", 641, 128), true, 128, 641},
        {"bank 32", bank("032", 4096, 3), true, 3, 4096},
        {"bank 5 numbered from 1", bank("005", 1, 4), true, 4, 1},
        {"no bank number", bank("", 1, 2), true, 2, 1},
        {"other bank's records only", bank("005", 1000, 2), false, 0, 0},
        {"not closed", "Prog*Bank>000" + F::RecordOf(kind, 1, StoreFiller::Image(138, 1, 300)), false, 0, 0},
        {"no bank", "Set**Bank>", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MemoryBlock> programs;
        EXPECT_EQ(F::Bank_Programs_For_Lib(c.text, programs), c.ok);
        // This has to stop the test on a mismatch, because front() on an empty vector is
        // undefined.
        ASSERT_EQ(programs.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(programs.front(), StoreFiller::Image(138, c.firstImageId, 300));
        }
    }
}

// The file holds the algorithm followed by four modulation boxes, with 108 bytes in all around and
// after the algorithm itself. Box entries are stored as single bytes and read back unsigned, so -1
// returns as 255.
TEST(SingleObjectFiles, AlgorithmFileReadsBackItsModulationBlocks) {
    const QByteArray alg(29, 'a');
    F::ModBox a{}, b{}, c{}, d{};
    c.fill(7);
    a[0] = -1; // a signed entry keeps its byte
    const QByteArray text = F::S_Format_nQ1_AlgFun(alg, a, b, c, d);
    EXPECT_EQ(text.size(), 108 + alg.size());
    F::ModBox ra{}, rb{}, rc{}, rd{};
    QByteArray read;
    F::U_Format_NQ1_AlgFun(text, read, ra, rb, rc, rd);
    EXPECT_EQ(read, alg);
    EXPECT_EQ(rc, c);
    EXPECT_EQ(ra[0], 255);
    EXPECT_EQ(rb, b);

    // An algorithm or an entry whose bytes spell a tag moves nothing.
    QByteArray tagged = QByteArray(10, 'a') + "AlgFnData>" + QByteArray(9, 'a');
    F::ModBox spelled{};
    const QByteArray close = "<AlgFnData";
    // Box B now spells the closing tag of the section it is stored in, and the algorithm contains
    // the opening one. A reader that stopped at the first match would cut the section short or
    // shift the boxes.
    for (int i = 0; i < close.size(); ++i)
        spelled[size_t(i)] = static_cast<unsigned char>(close[i]);
    F::U_Format_NQ1_AlgFun(F::S_Format_nQ1_AlgFun(tagged, a, spelled, c, d), read, ra, rb, rc, rd);
    EXPECT_EQ(read, tagged);
    EXPECT_EQ(ra[0], 255);
    EXPECT_EQ(rb, spelled);
    EXPECT_EQ(rc, c);

    // Without a function section every entry is 0.
    rc.fill(9);
    // Cuts the text before the function section. The box was filled with 9 beforehand, so zeros
    // afterwards prove that the reader cleared it and did not merely leave it alone.
    F::U_Format_NQ1_AlgFun(text.left(text.indexOf("AlgFnData>")), read, ra, rb, rc, rd);
    EXPECT_EQ(rc, F::ModBox{});

    QByteArray buffer = "old";
    F::U_Format_NQ1_Alg(text, buffer);
    EXPECT_EQ(buffer, alg);
    // Algorithms of 24 bytes are accepted as well as those of 29, with or without a number behind
    // the tags. The 25-byte one below is refused, and the buffer then keeps its previous content.
    F::U_Format_NQ1_Alg("Alg**Data>" + QByteArray(24, 'x') + "<Alg**Data", buffer);
    EXPECT_EQ(buffer, QByteArray(24, 'x'));
    F::U_Format_NQ1_Alg("Alg**Data>0000" + QByteArray(25, 'y') + "<Alg**Data0000", buffer);
    EXPECT_EQ(buffer, QByteArray(24, 'x'));

    // Here the record is picked by its number and the 4-byte content is returned as it is. A
    // number that is not in the text gives an empty result.
    const QByteArray two = "Alg**Data>0001one_<Alg**Data0001Alg**Data>0002two_<Alg**Data0002";
    EXPECT_EQ(F::U_Format_NQ1_Alg_One(two, 2), "two_");
    EXPECT_TRUE(F::U_Format_NQ1_Alg_One(two, 3).isEmpty());
}

TEST_F(FileModule, StoredProgramAndMultiFiles) {
    // An empty multi writes nothing and shows no dialog.
    EXPECT_FALSE(F::Save_Single_Setup_ROM(12, true, "x"));
    EXPECT_EQ(dialogs, 0);

    store().Multi[12]->DATA = StoreFiller::Image(155, 12, 800);
    savePath = path("multi");
    // The dialog's answer decides where the file goes, not the proposed name with its slash. The
    // extension is appended to the chosen path.
    EXPECT_TRUE(F::Save_Single_Setup_ROM(12, true, "My/Multi"));
    EXPECT_EQ(fileBytes(path("multi.nq2se_mt")), store().Multi[12]->Format_STP(12));

    store().Program[7]->DATA = MemoryBlock(2000);
    savePath = path("prog");
    EXPECT_TRUE(F::Save_Single_Program_ROM(7, true, "P"));
    EXPECT_TRUE(QFile::exists(path("prog.nq2se_pr")));
    // 9000 is beyond the last program id, 8191, so the save is refused.
    EXPECT_FALSE(F::Save_Single_Program_ROM(9000, false, path("x")));
}

// An effect chain is written only when its block and every box arrived: the
// first part missing is told, nothing is written and no dialog opens; a
// whole chain goes to its file as its record.
TEST_F(FileModule, EffectChainFilesHoldOnlyChainsReceivedWhole) {
    RecordingPrompt user;
    FXChainClass chain;
    EXPECT_FALSE(F::Save_Single_FXChain(chain, true, "Hall Chain"));
    ASSERT_TRUE(chain.SetChain(
        ChainFixture::ChainPayload("Hall Chain", {{7, 300, {}}, {12, 301, {}}, {9, 302, {}}}), 35));
    // Boxes are addressed from 0 here, while the messages count from 1. With box 0 present the
    // first gap is index 1, reported as No. 2.
    ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload({7, 300, {1, 2}}), 0));
    EXPECT_FALSE(F::Save_Single_FXChain(chain, true, "Hall Chain"));
    // Filling index 2 does not change the message, because the gap at index 1 is still the first
    // one found.
    ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload({9, 302, {}}), 2));
    EXPECT_FALSE(F::Save_Single_FXChain(chain, true, "Hall Chain"));
    EXPECT_EQ(user.messages, (QStringList{"FXChain data missing - Receive object again.",
                                          "FXChain Box No. 2 - Receive object again.",
                                          "FXChain Box No. 2 - Receive object again."}));
    EXPECT_EQ(dialogs, 0);

    // Closes the last gap, after which the same call succeeds and opens its first dialog.
    ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload({12, 301, {}}), 1));
    savePath = path("chain");
    EXPECT_TRUE(F::Save_Single_FXChain(chain, true, "Hall Chain"));
    EXPECT_EQ(dialogs, 1);
    // Listing the folder shows that exactly one file was written, whatever extension it was given.
    const QStringList written = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith("chain")) << written[0].toStdString();
    EXPECT_EQ(fileBytes(path(written[0])), chain.Format_FXC(0));
    EXPECT_EQ(user.messages.size(), 3);
}

// An algorithm file loaded into layer 1 of channel 3's edit program: the
// algorithm goes to the instrument's edit buffer, the four modulation boxes
// into the layer, which is sent after it. A file without an algorithm sends
// the layer's own again; a file that cannot be read sends nothing.
TEST(SingleObjectFiles, AnAlgorithmFileLoadsIntoTheLayerAndIsSent) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ModelOutbound::Scope bound(MidiOutbound::instance());
    constexpr int kChannel = 3;
    constexpr int kLayer = 1;
    // The edit programs and the four box tables are global and are changed by the load, so each is
    // put under a guard before the test touches it.
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    ScopedValue<ModToVP_module::BoxTable> keepA{ModToVP_module::Mod_A_Box}, keepB{ModToVP_module::Mod_B_Box},
        keepC{ModToVP_module::Mod_C_Box}, keepD{ModToVP_module::Mod_D_Box};

    std::vector<int> values(24, 0);
    values[1] = 2;
    values[3] = 2;
    values.resize(51, 0);
    const QByteArray algorithm = MIDI_codec_Module::Data_EnCode(values, 28);
    ASSERT_EQ(algorithm.size(), 29);
    F::ModBox a{}, b{}, c{}, d{};
    // Distinct values 1 to 15 make a shifted or swapped entry of block A visible, while block C
    // gets the same 7 throughout.
    for (int i = 0; i < 15; ++i)
        a[size_t(i)] = i + 1;
    c.fill(7);
    QTemporaryDir dir;
    // The file object is destroyed when the lambda returns, which flushes and closes the file
    // before the path is used.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(name);
    };
    const QString whole = write("whole.nq2se_ag", F::S_Format_nQ1_AlgFun(algorithm, a, b, c, d));
    const auto algKey = DumpInstrument::Key(0, 5, kChannel, 1, kLayer);
    const auto layerKey = DumpInstrument::Key(0, 2, kChannel, 1, kLayer);
    // Gives an empty block until the instrument has received the layer, so the waits below can
    // call this repeatedly without a separate test.
    const auto sentLayer = [&] {
        const std::optional<QByteArray> packed = synth.part(layerKey);
        return packed ? MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(*packed)) : MemoryBlock();
    };

    ASSERT_TRUE(F::LoadTo_Single_Alg_Edit(kChannel, kLayer, false, whole));
    // Sending goes on after the load returns, so both parts are awaited. The size condition keeps
    // the byte checks below from starting on an empty layer.
    ASSERT_TRUE(
        InstrumentRig::WaitFor([&] { return synth.part(algKey) == algorithm && sentLayer().size() >= 318; }));
    const MemoryBlock layer = sentLayer();
    // Entry i of a block is expected at its kBoxFunctionByte + 1 + i. Entry 13 of block A, for
    // example, was set to 14 and must be found 14 bytes after that position.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layer.byteAt(ModToVP_module::kBoxFunctionByte[0] + 1 + i), i + 1) << "block A";
        EXPECT_EQ(layer.byteAt(ModToVP_module::kBoxFunctionByte[2] + 1 + i), 7) << "block C";
        EXPECT_EQ(layer.byteAt(ModToVP_module::kBoxFunctionByte[3] + 1 + i), 0) << "block D";
        EXPECT_EQ(ModToVP_module::Mod_C_Box[kChannel][kLayer][size_t(i)], 7);
    }
    EXPECT_EQ(program->LAY_X[kLayer]->MLbL, layer) << "the edit program holds what was sent";
    EXPECT_EQ(program->Alg_Data[kLayer], algorithm);

    // Without an algorithm section: the boxes are taken, the layer's own algorithm is sent again.
    LayerIntClass packed = *program->LAY_X[kLayer]; // packing changes the tables it packs
    const QByteArray own = packed.PackAlg();
    ASSERT_EQ(own.size(), 29);
    // Clears the algorithm held by the instrument. Otherwise the one sent earlier could satisfy
    // the wait below without anything being sent again.
    synth.setPart(algKey, QByteArray());
    // A value other than the earlier 7, so the wait can tell the new layer from the one already
    // received.
    c.fill(3);
    const QByteArray boxesOnly = F::S_Format_nQ1_AlgFun({}, a, b, c, d);
    const QString noAlgorithm = write("boxes.nq2se_ag", boxesOnly.mid(boxesOnly.indexOf("AlgFnData>")));
    ASSERT_TRUE(F::LoadTo_Single_Alg_Edit(kChannel, kLayer, false, noAlgorithm));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] {
        return synth.part(algKey) == own && sentLayer().byteAt(ModToVP_module::kBoxFunctionByte[2] + 1) == 3;
    }));

    const size_t received = synth.received().size();
    EXPECT_FALSE(F::LoadTo_Single_Alg_Edit(kChannel, kLayer, false, dir.filePath("missing.nq2se_ag")));
    // The table of edit programs has 17 slots, so 16 would be a valid index, yet the load must
    // refuse it as a channel.
    EXPECT_FALSE(F::LoadTo_Single_Alg_Edit(16, kLayer, false, whole));
    // Lets anything queued by the two refused loads go out before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(synth.received().size(), received);
}
