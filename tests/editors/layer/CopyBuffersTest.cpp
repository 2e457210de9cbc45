/*
 * Fills the program stores and edit slots with small known objects, copies them through
 * Copy_Module, and compares the copy buffers byte for byte. The fixture prepares one source for
 * each kind of copy; the tests then call the copy functions directly, through the request calls,
 * or through the transfer completion step. Program, multi and chain copies go into lists with a
 * running count, which a restart flag begins again at index 0. Zone, layer and effect box copies
 * each have a single buffer that the next copy replaces.
 */
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "model/FXChainClass.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/layer/Copy_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/LayerIntClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/MultiFixture.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;
using namespace Copy_Module;

// A store with a few stored objects, an edit program on channel 3, an edit
// multi and an edit chain: each kind of copy has something to take.
class CopyBuffers : public ::testing::Test {
protected:
    void SetUp() override {
        D::NQ1OBJ = std::make_shared<NQ1Class>();
        storedProgram(4096, "Brass", 7);
        storedProgram(12, "Strings", 2);

        auto edit = std::make_shared<NQ1ProgClass>();
        edit->SetChannel(3);
        ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
        parts.name = "Organ";
        ProgramFixtures::Receive(*edit, parts);
        // Distinct from the stored categories 7 and 2, so byte 20 of a program record shows which
        // source it came from.
        edit->ProgramCatM = 5;
        Program_Banks_Module::NQ1EDIT[3] = edit;

        // The stored multi has no zones and another name than the edit multi, so the first 20
        // bytes of a record tell the two apart.
        MemoryBlock multi = MultiFixture::buildImage({}, "Split");
        D::NQ1OBJ->Multi[40]->DATA = multi;
        Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
        MultiFixture::ZoneSpec spec;
        ASSERT_TRUE(Program_Banks_Module::NQ1SET->OBJ_Set_Multi_Data(
            MultiFixture::buildImage({MultiFixture::buildZone(spec)}, "Layered")));

        // Only the six letters are set, without the literal's terminator; the record is expected
        // to fill the rest of its 20-byte name field with blanks.
        MemoryBlock chain(200);
        for (int i = 0; i < 6; ++i)
            chain.setByte(i, uint8_t("Echoes"[i]));
        D::NQ1OBJ->FXXChain[77]->DATA = chain;
        auto editChain = std::make_shared<FXChainClass>();
        // The name fills 10 of the first 20 bytes and zeros the other 10. A copied record shows
        // those zeros as blanks in its own name field, while the chain block inside the record
        // keeps them.
        editChain->Chain = QByteArray("Hall Chain") + QByteArray(10, '\0') + QByteArray(30, 'c');
        // Three boxes means indexes 0 to 2. Box 1 has no ChainBox data and box 3 lies past the
        // count, so a chain record must hold boxes 0 and 2 alone.
        editChain->NoOfBoxes = 3;
        editChain->ChainBox[0] = "box zero";
        editChain->ChainBox[2] = "box two";
        editChain->ChainBox[3] = "beyond the count";
        // The number 9 links box 1 to the preset stored in FX_Box[9] below, which is where the
        // effect box copy gets the name "Plate".
        editChain->FXID[1] = 9;
        editChain->DAT_X[1] = MemoryBlock::fromByteArray("box one data");
        D::NQ1Chain[4] = editChain;
        MemoryBlock preset(30);
        for (int i = 0; i < 5; ++i)
            preset.setByte(i, uint8_t("Plate"[i]));
        D::NQ1OBJ->FX_Box[9]->DATA = preset;
    }

    // Builds a 400-byte stored image with the name from byte 0 and the category at byte 30. The
    // copy function moves that category to byte 20 of its record, straight after the name field.
    static void storedProgram(int number, const QByteArray& name, int category) {
        MemoryBlock image(400);
        for (int i = 0; i < name.size(); ++i)
            image.setByte(i, uint8_t(name[i]));
        image.setByte(30, category);
        D::NQ1OBJ->Program[size_t(number)]->DATA = image;
    }

    // These members are constructed with the fixture, before SetUp runs, so they take hold of the
    // globals before SetUp replaces them. The copy lists are not among them, which is why a test
    // begins its list with the restart flag set.
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::array<std::shared_ptr<FXChainClass>, 501>> chains{D::NQ1Chain};
};

TEST_F(CopyBuffers, ProgramRecordsAreTheBlankPaddedNameTheCategoryAndTheRecord) {
    // Channel 0 selects the stored program with the given number; a channel from 1 up selects that
    // channel's edit program. The last argument restarts the list.
    ASSERT_TRUE(Copy_Program_Fun(0, 4096, true));
    const QByteArray stored = Copy_Program[0];
    EXPECT_EQ(stored.left(20), QByteArray("Brass") + QByteArray(15, ' '));
    EXPECT_EQ(int(stored[20]), 7);
    // 20 name bytes and 1 category byte put the start of the formatted program at offset 21.
    EXPECT_EQ(stored.mid(21), D::NQ1OBJ->Program[4096]->Format_PRG(4096));
    EXPECT_TRUE(stored.mid(21).startsWith("Prog*Dat*>4096"));
    EXPECT_EQ(Copy_Program_count, 1);

    // The edit program of channel 3 replaces it, numbered 0, and reads back whole.
    ASSERT_TRUE(Copy_Program_Fun(3, 0, true));
    const QByteArray edit = Copy_Program[0];
    EXPECT_EQ(edit.left(20), QByteArray("Organ") + QByteArray(15, ' '));
    EXPECT_EQ(int(edit[20]), 5);
    EXPECT_EQ(Copy_Program_count, 1);
    NQ1ProgClass back;
    // The whole record is passed, so the reader has to find the program behind the 21 bytes of
    // name and category.
    ASSERT_TRUE(back.U_Format_PRG(edit));
    EXPECT_EQ(back.ProgramName(), QByteArray("Organ"));
    EXPECT_EQ(back.ProgramLayerNo, 2);
    EXPECT_EQ(BufferOf('P'), edit);
    EXPECT_TRUE(BufferOf('A').isEmpty());
}

TEST_F(CopyBuffers, ListsAppendWithoutRestartAndRefuseWhatTheyCannotTake) {
    ASSERT_TRUE(Copy_Program_Fun(0, 4096, true));
    ASSERT_TRUE(Copy_Program_Fun(0, 12, false));
    ASSERT_TRUE(Copy_Program_Fun(3, 0, false));
    EXPECT_EQ(Copy_Program_count, 3);
    EXPECT_TRUE(Copy_Program[1].startsWith("Strings"));
    EXPECT_TRUE(Copy_Program[2].startsWith("Organ"));

    const auto before = Copy_Program;
    // This program exists but has received no data, unlike channel 7, which has no object at all.
    Program_Banks_Module::NQ1EDIT[8] = std::make_shared<NQ1ProgClass>();
    const struct {
        const char* what;
        int channel;
        int64_t number;
    } nothing[] = {
        {"an empty slot", 0, 13},
        {"a number past the store", 0, 9000},
        {"a channel without an edit program", 7, 0},
        {"a channel whose program has not arrived", 8, 0},
        {"a channel out of range", 16, 0},
    };
    // Each refused call asks for a restart, yet the three records and the count stay. The source
    // must therefore be checked before the list is cleared.
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Copy_Program_Fun(c.channel, c.number, true));
        EXPECT_EQ(Copy_Program, before);
        EXPECT_EQ(Copy_Program_count, 3);
    }

    // A full list takes no record at index 1001, and keeps its count.
    Copy_Program_count = kListSize;
    // The count is set by hand instead of filling the list. The call must append, since a restart
    // would write at index 0 and not meet the limit.
    EXPECT_FALSE(Copy_Program_Fun(0, 12, false));
    EXPECT_EQ(Copy_Program_count, kListSize);
    EXPECT_EQ(Copy_Program, before);
}

TEST_F(CopyBuffers, MultiAndChainRecords) {
    ASSERT_TRUE(Copy_Setup_Fun(40, true));
    EXPECT_EQ(Copy_Setup[0],
              QByteArray("Split") + QByteArray(15, ' ') + D::NQ1OBJ->Multi[40]->Format_STP(40));
    // Number 0 selects the edit multi instead of a stored one.
    ASSERT_TRUE(Copy_Setup_Fun(0, true));
    EXPECT_EQ(Copy_Setup[0].left(20), QByteArray("Layered") + QByteArray(13, ' '));
    MultiClass back;
    // A multi record has no category byte, so its formatted part starts at offset 20, not 21 as
    // for programs.
    EXPECT_TRUE(back.U_Format_STP(Copy_Setup[0].mid(20)));
    EXPECT_EQ(Copy_Setup_count, 1);
    EXPECT_FALSE(Copy_Setup_Fun(41, true)) << "an empty slot";

    // A stored chain is numbered 0, as the edit chain is.
    ASSERT_TRUE(Copy_FXChain_Fun(0, 77, true));
    EXPECT_EQ(FX_menu_Module::Copy_FXChain[0],
              QByteArray("Echoes") + QByteArray(14, ' ') + D::NQ1OBJ->FXXChain[77]->Format_FXC(0));
    EXPECT_TRUE(FX_menu_Module::Copy_FXChain[0].mid(20).startsWith("FX***Data>0000"));
    // A first argument other than 0 selects that edit chain, and the stored number is then not
    // used.
    ASSERT_TRUE(Copy_FXChain_Fun(4, 0, true));
    // The chain block, then the boxes within the box count that hold data.
    EXPECT_EQ(FX_menu_Module::Copy_FXChain[0],
              QByteArray("Hall Chain") + QByteArray(10, ' ') + "FX***Data>0000FXCh*Data>" +
                  D::EditChain(4)->Chain +
                  "<FXCh*DataFXBX*Data>00box zero<FXBX*Data00FXBX*Data>02box two<FXBX*Data02<FX***Data0000");
    EXPECT_EQ(FX_menu_Module::Copy_FXChain_count, 1);
    EXPECT_FALSE(Copy_FXChain_Fun(5, 0, true)) << "an edit chain that holds nothing";
}

TEST_F(CopyBuffers, ZoneRecordsAreZeroPaddedNameAndFramedBlock) {
    // The block must be longer than 20 bytes to be framed into the record at all.
    const QByteArray block(300, '\x11');
    Copy_Zone_Fun(MultiClass::ZoneName(2).toLatin1(), block);
    EXPECT_EQ(CopiedZoneName(), QByteArray("Zone 3") + QByteArray(14, '\0'));
    EXPECT_EQ(CopiedZoneBlock(), block);
    EXPECT_EQ(Copy_Zone.mid(20), NQ1_File_Module::Format_DATA(block));
    // Twenty bytes or fewer: the name field alone.
    Copy_Zone_Fun("A name longer than twenty", QByteArray(20, '\1'));
    // The name is cut at byte 20, and a block of exactly 20 bytes still counts as too short, so
    // nothing follows the name.
    EXPECT_EQ(Copy_Zone, QByteArray("A name longer than t"));
    EXPECT_TRUE(CopiedZoneBlock().isEmpty());
}

TEST_F(CopyBuffers, AnEffectBoxCopyKeepsTheBoxAsItWas) {
    EXPECT_FALSE(Copy_FXBox_Fun(1, 1, ChainRef{4})) << "a skip flag does nothing";
    EXPECT_EQ(FX_menu_Module::Copy_FXBox, nullptr);
    ASSERT_TRUE(Copy_FXBox_Fun(0, 0, ChainRef{4}));
    ASSERT_TRUE(Copy_FXBox_Fun(0, 1, ChainRef{4}));
    const auto copy = FX_menu_Module::Copy_FXBox;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FromBX[0], 1) << "the second copy replaced the first";
    // The copied box always lands in slot 0, whatever its index in the chain: box 1 brings its
    // effect number 9, and through it the preset's name.
    EXPECT_EQ(copy->FID[0], 9);
    EXPECT_EQ(copy->NameX[0], QByteArray("Plate"));
    // Changing the source after the copy proves that the buffer has its own bytes and does not
    // share the chain's block.
    D::EditChain(4)->DAT_X[1].setByte(0, 'X');
    EXPECT_EQ(copy->DATAX[0].toByteArray(), QByteArray("box one data"));
    EXPECT_TRUE(copy->DATAX[1].isEmpty());
    EXPECT_FALSE(Copy_FXBox_Fun(0, 16, ChainRef{4}));
    EXPECT_FALSE(Copy_FXBox_Fun(0, 0, ChainRef{9}));
    // Comparing the pointer shows that a refused copy, for box 16 or for a chain with nothing in
    // it, neither clears nor rebuilds the earlier one.
    EXPECT_EQ(FX_menu_Module::Copy_FXBox, copy);
}

TEST_F(CopyBuffers, RequestsGoToTheirWindowsUnlessSkipped) {
    QStringList asked;
    ScopedCommand zone(Commands::Names::MultiCopyZone,
                       [&](int z) { asked << QStringLiteral("zone %1").arg(z); });
    ScopedCommand box(Commands::Names::EffectsCopyBox,
                      [&](int b) { asked << QStringLiteral("box %1").arg(b); });
    // A first argument other than 0 skips the request, so only the last two calls may reach the
    // handlers.
    CALL_Zone_Copy(1, 4);
    CALL_FXBox_Copy(1, 0, 2);
    CALL_Zone_Copy(0, 4);
    // The 99 does not show up in the request; the box number is the last argument.
    CALL_FXBox_Copy(0, 99, 2);
    EXPECT_EQ(asked, (QStringList{"zone 4", "box 2"}));
}

// The transfer window's completion step puts what arrived into its list.
TEST_F(CopyBuffers, CompletedTransfersFillTheirBuffers) {
    using Op = TransferOperation;
    // Gives the layer a recognisable block, so the layer copy can be compared in full after the
    // loop.
    Program_Banks_Module::NQ1EDIT[3]->LAY_X[1]->MLbL = ProgramFixtures::LayerBlock(4);
    const struct {
        Op op;
        int chanX, layerX, prNo;
        // A function, not a value, because the buffer has to be read after the transfer step has
        // filled it.
        std::function<QByteArray()> buffer;
        const char* startsWith;
    } cases[] = {
        {Op::CopyEditProgram, 3, 0, 3, [] { return Copy_Program[0]; }, "Organ      "},
        {Op::CopyStoredProgram, 0, 0, 12, [] { return Copy_Program[0]; }, "Strings     "},
        {Op::CopyStoredMulti, 0, 0, 40, [] { return Copy_Setup[0]; }, "Split     "},
        {Op::CopyEditChain, 0, 0, 4, [] { return FX_menu_Module::Copy_FXChain[0]; }, "Hall Chain     "},
        {Op::CopyEditLayer, 3, 1, 0, [] { return Copy_Layer; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(codeOf(c.op));
        TransferCompleted(codeOf(c.op), c.chanX, c.layerX, c.prNo);
        EXPECT_TRUE(c.buffer().startsWith(c.startsWith)) << c.buffer().left(20).toStdString();
    }
    EXPECT_EQ(CopiedLayerBlock(), ProgramFixtures::LayerBlock(4).toByteArray());
    const QByteArray before = Copy_Program[0];
    // Slot 4096 holds "Brass" while the buffer holds "Strings" from slot 12, so a copy made here
    // would change the first record.
    TransferCompleted(codeOf(Op::AddProgramToLibrary), 0, 0, 4096);
    EXPECT_EQ(Copy_Program[0], before) << "the library's own step is not a copy";
}

} // namespace
