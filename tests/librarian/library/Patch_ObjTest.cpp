// A patch record carries one program as text: name, category byte and the
// tagged record; each change rewrites the whole text from the program, and
// its sends reach the edit buffer or a user slot, never a factory slot.
#include "librarian/library/Patch_Obj.h"

#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "midi/SpoolClass.h"

#include <gtest/gtest.h>

namespace {

Patch_Obj recordOf(const ProgramFixtures::ProgramParts& parts, int category) {
    NQ1ProgClass p;
    ProgramFixtures::Receive(p, parts);
    p.ProgramCatM = category;
    Patch_Obj r;
    QByteArray name = p.ProgramName();
    name = name.leftJustified(20, '\0', true);
    r.Data = name + char(category) + p.Format_PRG(0);
    return r;
}

} // namespace

TEST(PatchRecord, ReadersAndWritersFollowTheProgram) {
    Patch_Obj empty;
    EXPECT_EQ(empty.Name(), QByteArray());
    EXPECT_FALSE(empty.Exist());
    EXPECT_TRUE(empty.GetPage().isEmpty());
    EXPECT_TRUE(empty.GetVirTable().isEmpty());

    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    Patch_Obj r = recordOf(parts, 3);
    EXPECT_TRUE(r.Exist());
    EXPECT_EQ(r.Name(), parts.name);
    EXPECT_EQ(r.Cat(), 3);
    EXPECT_FALSE(r.GetVirTable().isEmpty()); // closes with the ">" form of its tag
    EXPECT_FALSE(r.GetPage().isEmpty());

    r.SetCat(7);
    EXPECT_EQ(r.Cat(), 7);
    r.Rename("A name of twenty-five b");
    EXPECT_EQ(r.Name(), QByteArray("A name of twenty-fiv").left(20));
    r.Rename("Short");
    EXPECT_EQ(r.Name(), "Short");
    EXPECT_EQ(r.Data.mid(5, 15), QByteArray(15, '\0'));
    EXPECT_EQ(r.Cat(), 7);
    // New info pages change that section alone.
    const QByteArray table = r.GetVirTable();
    const QByteArray page = r.GetPage();
    r.SetPage(QByteArray());
    EXPECT_NE(r.GetPage(), page);
    EXPECT_EQ(r.GetVirTable(), table);
}

TEST(PatchRecord, SendsGoToTheEditBufferOrAUserSlotOnly) {
    RecordingPrompt user;
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    FakeTransferWindow window;
    ScopedValue small{SpoolClass::SmallWindow, [&]() -> TransferProgress* { return &window; }};
    ScopedValue edits{Program_Banks_Module::NQ1EDIT};
    for (auto& p : Program_Banks_Module::NQ1EDIT)
        p = std::make_shared<NQ1ProgClass>();
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(1);
    const Patch_Obj r = recordOf(parts, 2);

    EXPECT_FALSE(Patch_Obj().LibSend_Edit_Patch(4));
    EXPECT_TRUE(r.LibSend_Edit_Patch(4));
    EXPECT_TRUE(InstrumentRig::WaitFor([&] { return synth.part(DumpInstrument::Key(0, 2, 4, 0, 0)).has_value(); }));

    // Bank 32, program 4: user object 4101, written part by part.
    window.Closed = false; // the transfer window opens again
    EXPECT_TRUE(r.LibSend_Write_Patch(32, 4));
    EXPECT_TRUE(InstrumentRig::WaitFor([&] { return synth.part(DumpInstrument::Key(4101, 2, 32, 0, 0)).has_value(); }));
    // Bank 3, program 5: object 390, a factory slot: refused.
    EXPECT_FALSE(r.LibSend_Write_Patch(3, 5));
    EXPECT_EQ(user.messages, QStringList({"Writing to ROM BANK is disabeld."}));
}
