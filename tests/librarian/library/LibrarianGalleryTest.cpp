// The librarian drawn after the real start-up, opened from the main window's
// LIBRARIAN button, with a small fixture store and library, in both banks.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/Prg_LIB.h"
#include "support/Gallery.h"
#include "support/MidiRig.h"
#include "support/ProgramLibraryState.h"
#include "support/RecordingPrompt.h"
#include "support/StartedProgram.h"
#include "support/TextFits.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace L = Lib_Prg_Module;

// Overwrites the contents of an existing store slot, so the store must be there first; SetUp calls
// this only after the start-up.
void put(int64_t id, const char* name, int category) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName(name);
    p.ReCatM(category);
    D::NQ1OBJ->Program[size_t(id)]->CopyFrom(p.DATA);
}

class LibrarianGallery : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftover library state is cleared and the MIDI destination added before the editor
        // opens, so the start-up meets both as the test wants them.
        ProgramLibraryState::Reset();
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        App::OpenMainWindow();
        // Slots 1 to 5 get categories 1, 2, 3, 4, 1. The user programs in 4096 to 4098 get 2, 3,
        // 4.
        const char* rom[] = {"Concert Grand", "Warm Pad", "Fat Bass", "Brass Section", "Nylon Guitar"};
        for (int i = 0; i < 5; ++i)
            put(1 + i, rom[i], 1 + i % 4);
        const char* user[] = {"My Lead", "Evening Pad", "Sub Bass"};
        for (int i = 0; i < 3; ++i)
            put(4096 + i, user[i], 2 + i);
        // Filed under 0 whatever category they carry, giving four rows in this order: Concert
        // Grand, Warm Pad, My Lead, Evening Pad. Fat Bass then goes alone into 3.
        for (int id : {1, 2, 4096, 4097})
            L::Libra_Program_AddItem(*D::NQ1OBJ->Program[size_t(id)], 0);
        L::Libra_Program_AddItem(*D::NQ1OBJ->Program[3], 3);
    }
    void TearDown() override {
        // ifExists avoids creating a window just to delete it. The window goes before the program
        // it shows is closed.
        if (Prg_LIB* w = Prg_LIB::ifExists())
            delete w;
        StartedProgram::Close();
        ProgramLibraryState::Reset();
    }

    MidiRig rig;
    RecordingPrompt user;
};

} // namespace

TEST_F(LibrarianGallery, BothBanksBesideTheLibrary) {
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    emit bank->mButLIB->Click();
    Prg_LIB* w = Prg_LIB::ifExists();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    // The bank list is addressed by program number and the library list by row, counted from 1.
    w->PRGGrid()->SetValue(2, false);
    w->LIBGrid()->SetValue(1, false);
    const QImage rom = Gallery::Render(*w, QStringLiteral("Librarian"));
    // The layout's 901 x 566 lie below the window's own menu bar.
    const int bar = w->menuBar()->isNativeMenuBar() ? 0 : w->menuBar()->sizeHint().height();
    EXPECT_EQ(rom.size(), QSize(901, 566 + bar));
    EXPECT_EQ(w->centralWidget()->geometry(), QRect(0, bar, 901, 566));
    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"File", "&Bank", "Librarian", "MIDI", "Options", "Help"}));
    EXPECT_EQ(w->ButBankF()->Caption, QStringLiteral("ROM Bank"));
    EXPECT_EQ(w->PRGGrid()->Heading, QStringLiteral("ROM Bank"));
    // The factory bank lists programs 1 to 4095, as number 0 has no row. The user bank below has
    // 4096 rows, 4096 to 8191.
    EXPECT_EQ(w->PRGGrid()->getRows(), 4095);
    EXPECT_EQ(w->LIBGrid()->getRows(), 4);
    // A category shows its count in brackets, or a dash when it is empty.
    EXPECT_EQ(w->CatNu(0)->text(), QStringLiteral("(4)"));
    EXPECT_EQ(w->CatNu(3)->text(), QStringLiteral("(1)"));
    EXPECT_EQ(w->CatNu(1)->text(), QStringLiteral("-"));
    EXPECT_EQ(w->CatN(7)->geometry(), QRect(405, 186, 100, 15));
    EXPECT_EQ(w->LIBGrid()->GetCaption(2, 1), QStringLiteral("Warm Pad"));
    EXPECT_EQ(w->LIBGrid()->GetCaption(2, 2), QStringLiteral("  SEND"));
    EXPECT_TRUE(w->MoveToCatBut()->HasPicture); // the red arrow beside the category
    EXPECT_EQ(w->PRGGrid()->x(), 6);
    EXPECT_EQ(w->LIBGrid()->x(), 601);
    ExpectNoTextCut(w);

    // The same button switches the bank, so the second picture comes from the same window with the
    // library side unchanged.
    emit w->ButBankF()->Click();
    w->PRGGrid()->SetValue(4097, false);
    // This local picture hides the fixture's prompt of the same name for the rest of the test.
    const QImage user = Gallery::Render(*w, QStringLiteral("LibrarianUserBank"));
    ExpectNoTextCut(w);
    EXPECT_EQ(user.size(), QSize(901, 566 + bar));
    EXPECT_EQ(w->ButBankF()->Caption, QStringLiteral("USER Bank"));
    EXPECT_EQ(w->PRGGrid()->getRows(), 4096);
    EXPECT_EQ(w->PRGGrid()->GetCaption(4097, 1), QStringLiteral("Evening Pad"));
}
