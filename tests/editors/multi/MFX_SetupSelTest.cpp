/*
 * Checks the modal dialog that picks a multi by number. A pick becomes an edit of parameter 42
 * when that slot of the master table is set up and the dialog was last shown with "M"; otherwise
 * nothing is sent. Each test starts from a fresh master and a newly initialized table, then reads
 * the recorded edits and the dialog's note.
 */
#include "editors/multi/MFX_SetupSel.h"

#include "editors/master/New_MasterModule.h"
#include "model/MasterClass.h"
#include "state/Declaration_Module.h"
#include "support/ArrivedObjects.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

namespace M = New_MasterModule;

class SelectMulti : public ::testing::Test {
protected:
    void SetUp() override {
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        TestSupport::MasterArrived(*Declaration_Module::NQ1MASTER);
        // Run for each test, so slot 42 is blank unless the test fills it.
        M::Initialize_MSTPAR();
    }
    void TearDown() override {
        if (SetupSel* w = SetupSel::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ScopedValue<std::shared_ptr<MasterClass>> m_master{Declaration_Module::NQ1MASTER};
    ScopedValue<decltype(M::MSTPAR)> m_table{M::MSTPAR};
    VtxOwners::ScopedOwner m_owner{{VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &M::Owner()};
};

TEST_F(SelectMulti, APickIntoTheBlankSlotIsToldThatNothingChanged) {
    TestSupport::OutboundRecorder out;
    SetupSel& w = SetupSel::instance();
    w.ShowMe(QStringLiteral("M"));
    EXPECT_EQ(w.windowTitle(), "Select Multi");
    EXPECT_TRUE(w.isModal()) << "the other windows take no input while it is up";
    EXPECT_EQ(QApplication::activeModalWidget(), &w);
    EXPECT_EQ(Declaration_Module::SetupSel_Win, 1);
    w.Pick(0);
    EXPECT_TRUE(out.edits.empty());
    // The refused pick has to be explained in the note, as no edit goes out.
    EXPECT_FALSE(w.Note().isEmpty());
}

TEST_F(SelectMulti, PicksGoToParameter42AndTheDialogStaysOpen) {
    // A multi choice among the MIDI settings.
    VtXVirPRGCont& c = *M::Slot(42);
    // Fills the slot that the test above leaves blank, giving the picks a parameter to edit.
    c.InitBounds(0, 0, 100, 24, true, 0);
    c.InitParams(42, QStringLiteral("Multi"), 711, 0, 2559, 0, 5555, 0, 0, 33, 1111);
    TestSupport::OutboundRecorder out;
    SetupSel& w = SetupSel::instance();
    w.ShowMe(QStringLiteral("M"));
    w.Pick(7);
    w.Pick(12);
    ASSERT_EQ(out.edits.size(), 2u);
    EXPECT_EQ(out.edits[0].number, 42);
    // The picked number goes out unchanged: Pick(12) sends 12.
    EXPECT_EQ(out.edits[1].value, 12);
    EXPECT_TRUE(w.Note().isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.SpGrid().GetCaption(7, 0), "7");
    // Another type puts nothing.
    w.ShowMe(QStringLiteral("X"));
    // Slot 42 is still set up here, so the type given to ShowMe alone stops the pick and the count
    // stays at 2.
    w.Pick(3);
    EXPECT_EQ(out.edits.size(), 2u);
}

} // namespace
