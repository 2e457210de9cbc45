/*
 * Checks the table of object kinds against expected values written out by hand, then checks that
 * each type number leads to its own array in the store. The first test walks kRows and
 * ObjectKinds::All() with one shared index, so both must list the same kinds in the same order.
 * The second fills slot 7 of every kind by type number, reads it back through the named arrays,
 * and then renews it. A new kind therefore needs a row in kRows and an entry in the list of
 * arrays.
 */
#include "model/ObjectKinds.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>

namespace {

// Null equals only null here, so a missing word and an empty one count as different. The null
// check has to come first because strcmp must not be given a null pointer.
bool same(const char* a, const char* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// Expected values for one kind. A null pointer or a 0 means the kind has no such item, as with the
// bank tag of type 158 or the delete area of type 151. The closing bank tag has no field because
// the test derives it from bankOpen.
struct Row {
    int type;
    const char* recordOpen;
    const char* recordClose;
    const char* bankOpen;
    int lastId;
    const char* workingCopy; // the file's whole name; "" none
    int deleteArea;          // 0: no delete command
    const char* deletePrefix;
    int readBack; // transfer-window operation that reads a deleted slot back; 0 none
    // Only the presence of a factory text is compared, not its wording.
    bool factorySet;
    const char* transferPrefix; // null: the class names its own transfers
};

// clang-format off
const Row kRows[] = {
    {103, "IntT*Dat*>", "<IntT*Dat*", "IntT*Bank>", 132, "NQ2SE_Pat_Int_Data.dat", 14, "Intonation Table: ", 503, true, "Intonation Table: "},
    {112, "Song*Dat*>", "<Song*Dat*", "Song*Bank>", 8191, "NQ2SE_Song_Data.dat", 8, "Song: : ", 509, true, "Song: "},
    {133, "KeyM*Dat*>", "<KeyM*Dat*", "KeyM*Bank>", 8191, "NQ2SE_KeyMap_Data.dat", 16, "KeyMap: ", 0, true, "Keymap: "},
    {138, "Prog*Dat*>", "<Prog*Dat*", "Prog*Bank>", 8191, "NQ2SE_Program Data.dat", 2, "Program: ", 506, true, nullptr},
    {149, "Alg**Data>", "<Alg**Data", "Alg**Bank>", 8191, "NQ2SE_Alg Data.dat", 5, "Alg ID: ", 0, true, nullptr},
    {151, "FXps*Dat*>", "<FXps*Dat*", "FXpr*Bank>", 8191, "NQ2SE_FX_Preset_Data.dat", 0, nullptr, 0, false, nullptr},
    {155, "Set**Dat*>", "<Set**Dat*", "Set**Bank>", 8191, "NQ2SE_Setup Data.dat", 11, "Multi ", 508, true, nullptr},
    {156, "FX***Data>", "<FX***Data", "FX***Bank>", 8191, "NQ2SE_FX Chain Data.dat", 13, "FX Chain:  ", 501, true, nullptr},
    {158, "Samp*Dat*>", "<Samp*Dat*", nullptr, 8191, "", 17, "Sample: ", 0, false, "Sample Setting: "},
    {163, "PatS*Dat*>", "<PatS*Dat*", "PatS*Bank>", 8191, "NQ2SE_Pat_Shift_Data.dat", 9, "Shift Pattern:  ", 504, true, "Shift Pattern: "},
    {164, "PatV*Dat*>", "<PatV*Dat*", "PatV*Bank>", 8191, "NQ2SE_Pat_Vel_Data.dat", 10, "Velocity Pattern: ", 505, true, "Velocity Pattern: "},
    {168, "Arp *Dat*>", "<Arp *Dat*", "Arp *Bank>", 8191, "NQ2SE_Arp_Data.dat", 33, "Arp Preset:  ", 5045, true, "Arp Preset: "},
    {174, "CCS *Dat*>", "<CCS *Dat*", "CCS *Bank>", 8191, "NQ2SE_CCS_Data.dat", 55, "CCS Preset:  ", 6551, true, "CCS Preset: "},
};
// clang-format on

} // namespace

TEST(ObjectKinds, EveryKindCarriesItsTypeTagsFilesAndDeleteWords) {
    // Stops the test on a size mismatch, because the loop below indexes All() by the length of
    // kRows and would run past a shorter table.
    ASSERT_EQ(ObjectKinds::All().size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.type);
        const ObjectKind& kind = ObjectKinds::All()[i];
        EXPECT_EQ(kind.typeId(), row.type) << "kinds stand in type order";
        // Compares addresses: Find has to return the table's own entry, not an equal copy.
        ASSERT_EQ(ObjectKinds::Find(row.type), &kind);
        EXPECT_TRUE(same(kind.recordOpen, row.recordOpen));
        EXPECT_TRUE(same(kind.recordClose, row.recordClose));
        EXPECT_TRUE(same(kind.bankOpen, row.bankOpen));
        if (row.bankOpen != nullptr) {
            // The closing tag is the opening one without its last character and with "<" in front:
            // "Song*Bank>" gives "<Song*Bank".
            EXPECT_EQ(QByteArray(kind.bankClose), "<" + QByteArray(row.bankOpen).chopped(1));
        }
        EXPECT_EQ(kind.lastId, row.lastId);
        EXPECT_EQ(kind.skipEmpty, row.type == 149) << "only the algorithm bank leaves empty objects out";
        EXPECT_EQ(NQ1_File_Module::get_obj_data_file_name(row.type), QString::fromLatin1(row.workingCopy));
        EXPECT_EQ(kind.factoryText != nullptr, row.factorySet);
        EXPECT_TRUE(same(kind.transferPrefix, row.transferPrefix));

        // The area is optional in the table, so it is dereferenced only when set; 0 stands for
        // none on both sides.
        EXPECT_EQ(kind.deleteArea ? codeOf(*kind.deleteArea) : 0, row.deleteArea);
        EXPECT_TRUE(same(kind.deletePrefix, row.deletePrefix));
        // The reverse lookup is skipped for a kind without a delete area, since 0 is not an area
        // to search for.
        if (row.deleteArea != 0) {
            EXPECT_EQ(ObjectKinds::ByDeleteArea(row.deleteArea), &kind);
        }
        EXPECT_EQ(kind.readBack ? codeOf(*kind.readBack) : 0, row.readBack);

        // Files know every kind but samples, which have no bank.
        EXPECT_EQ(NQ1_File_Module::KindOf(row.type), row.bankOpen != nullptr ? &kind : nullptr);
    }
    // The inner frames of the three large kinds.
    EXPECT_STREQ(ObjectKinds::Of(ObjectType::Program).innerOpen, "Prog_Dat*>");
    EXPECT_STREQ(ObjectKinds::Of(ObjectType::Multi).innerClose, "<Set*-Dat*");
    EXPECT_STREQ(ObjectKinds::Of(ObjectType::EffectChain).innerOpen, "FX*-*Data>");
    EXPECT_EQ(ObjectKinds::Of(ObjectType::Song).innerOpen, nullptr);
    // 157 lies in the gap between the stored kinds 156 and 158, so Find must match exactly and not
    // settle for a neighbour.
    EXPECT_EQ(ObjectKinds::Find(157), nullptr) << "effect algorithm data is no stored kind";
    // Areas 11 and 13 are in use but 12 is not, and the lookup must answer null for it.
    EXPECT_EQ(ObjectKinds::ByDeleteArea(12), nullptr);
}

// A type must reach its own array: a program written through type 138 is
// the Program array's, not another kind's.
TEST(ObjectKinds, EveryTypeReachesItsOwnArrayOfTheStore) {
    NQ1Class store;
    for (const ObjectKind& kind : ObjectKinds::All()) {
        const MemoryBlock marker = MemoryBlock::fromByteArray(QByteArray::number(kind.typeId()));
        // The lambda takes auto& so that one body fits whatever object class the type selects.
        // Each slot receives its own type number as text, for example "138" for a program.
        EXPECT_TRUE(store.Visit(kind.typeId(), 7, [&](auto& object) { object.DATA = marker; }))
            << kind.typeId();
    }
    struct Slot {
        int type;
        const MemoryBlock& data;
    };
    // Names each array directly, without going through the type lookup, so two swapped types show
    // up as a wrong number.
    const Slot arrays[] = {
        {103, store.Patt_Int[7]->DATA},   {112, store.Song[7]->DATA},     {133, store.KeyMap[7]->DATA},
        {138, store.Program[7]->DATA},    {149, store.Alg[7]->DATA},      {151, store.FX_Box[7]->DATA},
        {155, store.Multi[7]->DATA},      {156, store.FXXChain[7]->DATA}, {158, store.Sample[7]->DATA},
        {163, store.Patt_Shift[7]->DATA}, {164, store.Patt_Vel[7]->DATA}, {168, store.Arp_Obj[7]->DATA},
        {174, store.CCS_Obj[7]->DATA},
    };
    for (const Slot& slot : arrays)
        EXPECT_EQ(slot.data.toByteArray(), QByteArray::number(slot.type)) << slot.type;

    // Renewal empties the type's own slot and leaves samples alone.
    for (const Slot& slot : arrays) {
        // Renew reports whether it did anything: false for samples, whose slot still holds "158"
        // afterwards, and true for the rest.
        EXPECT_EQ(store.Renew(slot.type, 7), slot.type != 158) << slot.type;
        EXPECT_EQ(store.ImageOf(slot.type, 7)->isEmpty(), slot.type != 158) << slot.type;
    }
}
