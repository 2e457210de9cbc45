/*
 * Builds stored programs and chains from hand-written byte blocks and checks how PVP_Class
 * describes the entries of the program's control map. Info and Map make the two blocks,
 * StoredProgram puts them into a program that refers to its chains by number, and the fixture
 * files chains 3, 4 and 5 in the shared store Declaration_Module::NQ1OBJ. The store must be filled
 * before Set_Program runs, because descriptions join the program's own info records with those of
 * the chains.
 */
#include "params/PVP_Class.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramClass.h"
#include "params/VPTClass.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The block opens with two big-endian words, 1 and the record count. A record is an eight-byte
// head, with the control at offset 2 and the name length at offset 6, followed by the name's
// bytes. The count is narrowed to one byte here, so 256 records would wrap to 0.
MemoryBlock Info(const std::vector<std::pair<int, QByteArray>>& records) {
    MemoryBlock b{0, 1, 0, uint8_t(records.size())};
    for (const auto& [control, name] : records) {
        MemoryBlock head(8);
        head.setUInt16BE(2, control);
        head.setUInt16BE(4, 1);
        head.setUInt16BE(6, int(name.size()));
        b.append(head);
        b.append(name);
    }
    return b;
}

// An entry is four bytes: {4, 20, 7, 74} is subsystem 4, control 20, a value of 7 that pvpDebug
// prints last, and destination 74.
MemoryBlock Map(const std::vector<std::array<int, 4>>& entries) {
    MemoryBlock b{0, 3, 0, uint8_t(entries.size())};
    for (const auto& e : entries)
        for (int v : e)
            b.append(uint8_t(v));
    return b;
}

// A stored chain of at least 200 bytes whose info section holds records.
std::shared_ptr<ObjFXChainClass> Chain(const std::vector<std::pair<int, QByteArray>>& records) {
    // The info section starts at offset 382: 5 + 15 bytes of padded name, 12 fixed bytes and a
    // block of 350.
    MemoryBlock image = MemoryBlock::fromByteArray(QByteArray("Chain") + QByteArray(15, '\0'));
    image.append(MemoryBlock{0x11, 0x22, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
    MemoryBlock block(350);
    block.setByte(0, 20);
    image.append(block);
    image.append(Info(records));
    auto c = std::make_shared<ObjFXChainClass>();
    c->CopyFrom(image);
    return c;
}

std::shared_ptr<ObjProgramClass> StoredProgram(const MemoryBlock& info, const MemoryBlock& map, int ins,
                                               int aux1, int aux2) {
    auto parts = ProgramFixtures::LayerProgram(1);
    parts.info = info;
    parts.controlMap = map;
    NQ1ProgClass edit;
    ProgramFixtures::Receive(edit, parts);
    auto p = std::make_shared<ObjProgramClass>();
    p->CopyFrom(edit.Render_Obj());
    // The chain numbers are written after CopyFrom, since loading the image would replace them.
    p->PAR_SET_Common(84, ins);
    p->PAR_SET_Common(96, aux1);
    p->PAR_SET_Common(108, aux2);
    return p;
}

class ProgramSummary : public testing::Test {
protected:
    // Members are constructed before SetUp runs, so the chains below go into this test's own
    // store.
    ScopedValue<std::shared_ptr<NQ1Class>> m_store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    void SetUp() override {
        auto& chains = Declaration_Module::NQ1OBJ->FXXChain;
        chains[3] = Chain({{20, "Ins 20"},
                           {30, "Ins 30"},
                           {31, "a"},
                           {32, "b"},
                           {33, "c"},
                           {34, "d"},
                           {35, "e"},
                           {36, "f"},
                           {37, "g"}});
        chains[4] = Chain({{20, "Aux1 20"}});
        chains[5] = Chain({{40, "Aux2 40"}, {41, "x"}, {42, "y"}, {43, "z"}});
    }
};

} // namespace

TEST_F(ProgramSummary, ShortAndLongDescriptionsFromEverySource) {
    // Control 10 has two info records, and control 20 has one here and one in each of chains 3 and
    // 4. Five info records against three map entries give a MostCount of 5.
    const auto program =
        StoredProgram(Info({{10, "A"}, {10, "B"}, {20, "Info 20"}, {50, "Spare"}, {51, "More"}}),
                      Map({{1, 10, 5, 74}, {1, 20, 6, 75}, {4, 20, 7, 74}}), 3, 4, 5);
    // Unless the insert number reads back, the descriptions below would fail for a reason outside
    // PVP_Class.
    ASSERT_EQ(program->PAR_GET_Common(84), 3);
    PVP_Class s;
    s.Set_Program(program);
    EXPECT_EQ(s.Item_Count_VP, 3);
    EXPECT_EQ(s.Item_Count_IP, 5);
    EXPECT_EQ(s.MostCount, 5);
    EXPECT_EQ(s.IDP_Aux2, 5);

    // The long form joins the matches in the order info, insert, aux 1. The short form keeps the
    // last match from the entry's own source.
    EXPECT_EQ(s.vp_DescriptionLg[0], "A + B");
    EXPECT_EQ(s.vp_DescriptionSh[0], "B");
    EXPECT_EQ(s.vp_DescriptionLg[1], "Info 20 + Ins 20 + Aux1 20");
    EXPECT_EQ(s.vp_DescriptionSh[1], "Info 20"); // subsystem 1: only the info record is its own
    EXPECT_EQ(s.vp_DescriptionSh[2], "Ins 20");  // subsystem 4: the insert chain's record
    // The chains' counts do not land in the insert table's fields.
    EXPECT_EQ(s.Item_Count_FX_ins, 0);

    // Entries 0 and 2 both lead to 74, and the first one answers. A destination without an entry
    // gives an empty text.
    EXPECT_EQ(s.VP_DestinationSh(74), "B");
    EXPECT_EQ(s.VP_DestinationLG(75), "Info 20 + Ins 20 + Aux1 20");
    EXPECT_EQ(s.VP_DestinationSh(99), "");

    // Rows are numbered from one and run to MostCount, so rows 4 and 5 exist although the map has
    // three entries.
    const auto rows = s.pvpDebug(program);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2], (QStringList{"3", "20", "Ins 20", "", "Prg Insert", "74", "7"}));
    EXPECT_EQ(rows[4][0], "5");

    // The channel's own table, decoded from the same blocks, describes the same.
    VPTClass table;
    table.Decode_IP(program->GET_Info());
    table.Decode_VP(program->GET_VPS());
    table.Get_Program_FX_ob(0, *program, *Declaration_Module::NQ1OBJ);
    s.MostCount = 3;
    EXPECT_EQ(s.Verdict(7, table), "BAD  7 0"); // the table takes the first info record, the summary the last
    // The table's name here is "A", so the match ignores case and surrounding spaces.
    s.vp_DescriptionSh[0] = " a ";
    EXPECT_EQ(s.Verdict(7, table), "OK 7");
}

TEST_F(ProgramSummary, ShortChainsAndAnEmptyProgramAddNothing) {
    Declaration_Module::NQ1OBJ->FXXChain[6] = std::make_shared<ObjFXChainClass>();
    const auto program = StoredProgram(Info({}), Map({{4, 20, 0, 1}}), 6, 0, 0);
    PVP_Class s;
    s.Set_Program(program);
    EXPECT_EQ(s.vp_DescriptionLg[0], "");
    // A null program leaves the previous summary in place: the count stays at the one entry loaded
    // above.
    s.Set_Program(nullptr);
    EXPECT_EQ(s.Item_Count_VP, 1);
}

TEST_F(ProgramSummary, InfoCountsBeyondTheDataAreHeldToWhatItHolds) {
    // The count word of a short program may name up to 65,535 records: the
    // summary reads the records the data holds, once, with one log line.
    for (const int count : {300, 0xFFFF}) {
        SCOPED_TRACE(count);
        const auto program = StoredProgram(Info({{10, "A"}, {20, "B"}}), Map({{1, 20, 0, 74}}), 0, 0, 0);
        // The count is the second word of the info section, so it is overwritten in the finished
        // program and the two real records stay intact.
        program->DATA.setUInt16BE(program->OF_Info() + 2, count);
        PVP_Class s;
        testing::internal::CaptureStderr();
        s.Set_Program(program);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_LE(std::count(log.begin(), log.end(), '\n'), 3) << log.substr(0, 400);
        ASSERT_GE(s.Item_Count_IP, 2);
        // The exact number is left open between 2 and 39, because bytes after the two real records
        // may also be read as records.
        ASSERT_LT(s.Item_Count_IP, 40) << "no more records than the bytes hold";
        EXPECT_EQ(s.MostCount, s.Item_Count_IP);
        EXPECT_EQ(s.pvpDebug(program).size(), size_t(s.Item_Count_IP));
    }
}
