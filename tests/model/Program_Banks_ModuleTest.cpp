/*
 * Checks the lookup tables for programs and the start-up state of the edit objects. The tables and
 * edit objects are globals, so a test first calls the function that fills what it reads, such as
 * configLayerMap before LMN. The last two tests follow how start-up builds the channel programs
 * and how a mode switch changes the current channel.
 */
#include "model/Program_Banks_Module.h"

#include "state/Declaration_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Program_Banks_Module;

// A zero entry in LMN counts as unmapped, as for parameter 133. The total of 165 catches an entry
// added or lost outside the sampled pairs.
TEST(LayerMap, MapsEveryParameterWithAByte) {
    configLayerMap();
    EXPECT_EQ(std::count_if(LMN.begin(), LMN.end(), [](int64_t v) { return v != 0; }), 165);
    struct MapCase {
        int parameter;
        int64_t offset;
    };
    for (const auto& c :
         {MapCase{0, 142}, MapCase{19, 1}, MapCase{43, 83}, MapCase{76, 208}, MapCase{133, 0},
          MapCase{144, 96}, MapCase{185, 163}, MapCase{217, 217}, MapCase{218, 148}, MapCase{227, 157},
          MapCase{299, 158}, MapCase{300, 160}, MapCase{301, 131}, MapCase{326, 226}})
        EXPECT_EQ(LMN[c.parameter], c.offset) << c.parameter;
}

TEST(ProgramVocabulary, CategoriesAndBankNames) {
    NQ1_Program_Setup_Module::Category_NQS_Load();
    EXPECT_EQ(CategoryPrg_M[0], QString("-----------"));
    EXPECT_EQ(CategoryPrg_M[10], QString("MISC"));
    EXPECT_TRUE(CategoryPrg_M[11].isEmpty());
    EXPECT_EQ(CategoryPrg_S[7][3], QString("Bass"));
    EXPECT_EQ(CategoryPrg_S[8][1], QString("Bass"));
    EXPECT_EQ(CategoryPrg_S[4][4], QString("Pipe"));
    EXPECT_EQ(CategoryPrg_S[2][1], QString("77 Rhodes"));
    EXPECT_EQ(CategoryPrg_S[2][3], QString("Wurly"));
    EXPECT_EQ(CategoryPrg_S[4][1], QString("B3"));
    EXPECT_TRUE(CategoryPrg_S[6][1].isEmpty());
    EXPECT_TRUE(CategoryPrg_S[1][0].isEmpty());
    // Bank numbers start at 0 while the names count from 1 within each group: 7 is the eighth ROM
    // bank and 8 the first USER bank. Numbers outside the range give an empty name.
    EXPECT_EQ(BankNameLG(7), QString("ROM Bank 8"));
    EXPECT_EQ(BankNameLG(8), QString("USER Bank 1"));
    EXPECT_TRUE(BankNameLG(16).isEmpty());
    EXPECT_TRUE(BankNameLG(-1).isEmpty());
    EXPECT_EQ(BankNameLGx(0), QString("ROM Bank"));
    EXPECT_EQ(BankNameLGx(2), QString("USER Bank"));
    const QStringList menu = ProgramCategoryNames();
    // Categories 0 to 10 have names and 11 is empty, which makes eleven entries. The assertion
    // also guards front() and back(), which need a list that is not empty.
    ASSERT_EQ(menu.size(), 11) << "up to the first unnamed category";
    EXPECT_EQ(menu.front(), CategoryPrg_M[0]);
    EXPECT_EQ(menu.back(), QString("MISC"));
}

TEST(EditObjects, StartUpMakesSixteenChannelPrograms) {
    NQ1_Program_Setup_Module::InitializeNQ1Class();
    for (int c = 0; c < 16; ++c) {
        ASSERT_TRUE(NQ1EDIT[c]);
        EXPECT_EQ(NQ1EDIT[c]->Channel(), c);
        EXPECT_EQ(Declaration_Module::CUR_Prg[c], 1);
        EXPECT_EQ(NQ1EDIT[c]->LAY_X.size(), 33u);
        EXPECT_FALSE(NQ1EDIT[c]->L_FM[8]);
        EXPECT_FALSE(NQ1EDIT[c]->DAT_EX);
    }
    // The array reaches past the sixteen channels, and the entry after the last one stays unset.
    EXPECT_FALSE(NQ1EDIT[16]);
    EXPECT_NE(NQ1EDIT[0], NQ1EDIT[1]);
    EXPECT_EQ(Declaration_Module::CUR_SetNo, 1);
    EXPECT_TRUE(Declaration_Module::NQ1MASTER);
    EXPECT_TRUE(NQ1SET);
    const auto oldMaster = Declaration_Module::NQ1MASTER;
    const auto oldProgram = NQ1EDIT[0];
    NQ1_Program_Setup_Module::InitializeNQ1Class(); // a restart replaces every object
    EXPECT_NE(Declaration_Module::NQ1MASTER, oldMaster);
    EXPECT_NE(NQ1EDIT[0], oldProgram);
    // Both results are five characters long, and a negative number is formatted like any other.
    EXPECT_EQ(NQ1_Program_Setup_Module::BANKNOPROGNO(12), QString("12   "));
    EXPECT_EQ(NQ1_Program_Setup_Module::BANKNOPROGNO(-1), QString("-1   "));
}

TEST(EditObjects, EachModeKeepsItsOwnChannel) {
    NQ1_Program_Setup_Module::Change_Mode(0);
    NQ1_Program_Setup_Module::Select_Prg_Channel(3);
    // Mode 1 takes its channel from this variable, so setting it while in mode 0 must not disturb
    // channel 3, which comes back on the return to mode 0.
    NQ1_Program_Setup_Module::zCUR_CHANNEL = 5;
    NQ1_Program_Setup_Module::Change_Mode(1);
    EXPECT_EQ(Declaration_Module::CUR_CHANNEL, 5);
    NQ1_Program_Setup_Module::Change_Mode(0);
    EXPECT_EQ(Declaration_Module::CUR_CHANNEL, 3);
    NQ1_Program_Setup_Module::Select_Prg_Program(3, -1);
    NQ1_Program_Setup_Module::Select_Prg_Program(3, 130);
    EXPECT_EQ(Declaration_Module::CUR_Prg[3], 130);
    // The current channel is global, so it is put back to 0 for whatever runs next.
    NQ1_Program_Setup_Module::Select_Prg_Channel(0);
}
