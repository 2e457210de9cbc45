// The write dialogs drawn after the real start-up, with a small fixture
// store, into the gallery.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "windows/frame/MsgWin.h"
#include "librarian/Property_Module.h"
#include "windows/frame/RenWin.h"
#include "librarian/WriteAlg.h"
#include "librarian/WriteFX.h"
#include "librarian/WriteObj.h"
#include "librarian/WritePRG.h"
#include "librarian/WritePreset.h"
#include "librarian/WriteSTP.h"
#include "model/ObjAlgClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/WriteStore.h"
#include "support/Gallery.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/TextFits.h"
#include "windows/main/BankCont.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "windows/main/VMAIN.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

// Each test starts from a freshly opened editor, prepares a dialog, draws it into the gallery and
// then checks sizes, positions and texts. Geometry is in pixels, so moving a control in a dialog
// means changing the numbers here as well.
class WriteDialogsGallery : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before the editor opens, so that the destination already exists when start-up
        // runs.
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        // These bytes follow a 20-byte name, so a stored program is 720 bytes long and the two
        // categories end up at bytes 30 and 31.
        QByteArray data(700, '\0');
        data[10] = 7; // main category SYNTH
        data[11] = 2; // sub-category Lead
        // They take the numbers 4096 to 4098, which makes Glass Bells 4097, the destination used
        // in the program tests.
        const char* programs[] = {"Warm Pad", "Glass Bells", "Solo Lead"};
        for (int i = 0; i < 3; ++i)
            D::NQ1OBJ->Program[size_t(4096 + i)]->DATA =
                MemoryBlock::fromByteArray(QByteArray(programs[i]).leftJustified(20, '\0') + data);
        // Stored as 4096 and 4097, which leaves 4098 as the next user number.
        const char* multis[] = {"Split Bass", "Layered"};
        for (int i = 0; i < 2; ++i) {
            ObjMultiClass& m = *D::NQ1OBJ->Multi[size_t(4096 + i)];
            m.DATA = MemoryBlock::fromByteArray(QByteArray(700, '\0'));
            m.ReName(multis[i]);
        }
    }
    // The rig and the prompt are members, so they still exist while the program closes.
    void TearDown() override { StartedProgram::Close(); }

    MidiRig rig;
    RecordingPrompt user;
};

TEST_F(WriteDialogsGallery, WriteProgram) {
    WritePRG d;
    // The last two arguments are the main category and the sub-category, the same 7 and 2 as in
    // the stored data; they come back as SYNTH and Lead in the two menus.
    d.Prepare(4097, WritePRG::kStoreEditProgram, "Glass Bells", 7, 2);
    const QImage image = Gallery::Render(d, QStringLiteral("WriteProgram"));
    ExpectNoTextCut(&d);
    EXPECT_EQ(image.size(), QSize(617, 214));
    EXPECT_EQ(d.BankList->geometry(), QRect(13, 38, 324, 162));
    EXPECT_EQ(d.EFT->geometry(), QRect(257, 8, 80, 22));
    // The button ends at 527 + 70 = 597, level with the category menu, which ends at 373 + 224.
    EXPECT_EQ(d.WriteB->geometry(), QRect(527, 185, 70, 20));
    EXPECT_EQ(d.CatMainMenu->geometry(), QRect(373, 101, 224, 20));
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4097"));
    EXPECT_EQ(d.CatMainMenu->currentText(), QStringLiteral("SYNTH"));
    EXPECT_EQ(d.CatSubMenu->currentText(), QStringLiteral("Lead"));
    // The list starts at 4096, so row 1 is program 4097. Column 1 holds the name and column 3 the
    // sub-category.
    EXPECT_EQ(d.BankList->model()->index(1, 1).data().toString(), QStringLiteral("Glass Bells"));
    EXPECT_EQ(d.BankList->model()->index(1, 3).data().toString(), QStringLiteral("Lead"));
}

// "Usage" shows the multis that play the program at the destination.
TEST_F(WriteDialogsGallery, WriteProgramWithUsage) {
    std::vector<MemoryBlock> zones;
    // One zone for each program. Program 20 is played by the multi too but must not turn up in the
    // usage of either destination.
    for (int program : {20, 4096, 4097}) {
        MultiFixture::ZonePlaces places;
        MemoryBlock zone = MultiFixture::buildZone({}, &places);
        // The program number is a big-endian 16-bit value one byte after the reported place: 4097
        // is stored as 0x10, 0x01.
        zone.setUInt16BE(places.program + 1, program);
        zones.push_back(zone);
    }
    // This multi has all three zones, so 4096 is in Zone 2 and 4097 in Zone 3. The next one has
    // the last zone alone, which makes 4097 its Zone 1.
    D::NQ1OBJ->Multi[12]->DATA = MultiFixture::buildImage(zones, "Split Bass");
    D::NQ1OBJ->Multi[4100]->DATA = MultiFixture::buildImage({zones[2]}, "Piano Duo");
    // Comes after the multis are in place and before the usage is asked for, so that the panel is
    // worked out from them.
    Property_Module::ResetProgamInSetups();
    WritePRG d;
    d.Prepare(4097, WritePRG::kStoreEditProgram, "Glass Bells", 7, 2);
    d.MoreB_Action();
    const QImage image = Gallery::Render(d, QStringLiteral("WriteProgramUsage"));
    ExpectNoTextCut(&d);
    // The panel adds 274 to the closed height of 214, and its text box starts below that, at 247.
    EXPECT_EQ(image.size(), QSize(617, 488));
    EXPECT_EQ(d.EditF->geometry(), QRect(13, 247, 324, 234));
    EXPECT_EQ(d.RefreshB->geometry(), QRect(373, 247, 70, 20));
    EXPECT_EQ(d.StatCap1->text(), QStringLiteral("4097   Glass Bells is used in Setups:"));
    // There is one line for each multi, in number order, with the number padded to four digits and
    // zones counted from 1.
    EXPECT_EQ(d.EditF->toPlainText(), QStringLiteral("0012  Split Bass:  Zone 3\n4100  Piano Duo:  Zone 1\n"));
    // Another destination shows its own multis; "Usage" again hides the panel.
    d.AssertObj(4096);
    // The text follows the new destination without reopening the panel. Multi 4100 doesn't play
    // 4096, so its line disappears.
    EXPECT_EQ(d.EditF->toPlainText(), QStringLiteral("0012  Split Bass:  Zone 2\n"));
    d.MoreB_Action();
    EXPECT_EQ(d.height(), 214);
    Property_Module::ResetProgamInSetups();
}

// No destination is passed, so the dialog picks one: 4096 and 4097 are taken, which gives 4098.
// Row 1 of the list is 4097, Layered.
TEST_F(WriteDialogsGallery, WriteMulti) {
    WriteSTP d;
    d.Prepare(WriteSTP::kStoreEditMulti, "Split Bass");
    const QImage image = Gallery::Render(d, QStringLiteral("WriteMulti"));
    EXPECT_EQ(image.size(), QSize(617, 214));
    EXPECT_EQ(d.DestID->geometry(), QRect(373, 0, 157, 20));
    EXPECT_EQ(d.NameText->geometry(), QRect(373, 44, 222, 22));
    EXPECT_EQ(d.WriteB->geometry(), QRect(525, 180, 70, 20));
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4098"));
    EXPECT_EQ(d.NameText->text(), QStringLiteral("Split Bass"));
    EXPECT_EQ(d.BankList->model()->index(1, 1).data().toString(), QStringLiteral("Layered"));
}

TEST_F(WriteDialogsGallery, WritePresets) {
    // The same dialog class serves both kinds, so both are held to the same layout. The fixture
    // stores no user presets, which is why 4096, the first user number, is offered.
    for (const auto* kind : {&WriteStore::kArpPreset, &WriteStore::kCCSPreset}) {
        WritePreset d(*kind);
        d.Prepare(kind == &WriteStore::kArpPreset ? "Edited Arp" : "Edited CC Seq");
        const QImage image =
            Gallery::Render(d, kind == &WriteStore::kArpPreset ? QStringLiteral("WriteArpPreset")
                                                               : QStringLiteral("WriteCCSPreset"));
        EXPECT_EQ(image.size(), QSize(617, 214));
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4096"));
        EXPECT_EQ(d.CancelB->geometry(), QRect(446, 180, 70, 20));
    }
}

TEST_F(WriteDialogsGallery, SaveFXChainAndWriteAlgorithm) {
    const char* chains[] = {"Hall", "Big Room", "Plate"};
    for (int i = 0; i < 3; ++i)
        D::NQ1OBJ->FXXChain[size_t(4096 + i)]->DATA =
            MemoryBlock::fromByteArray(QByteArray(chains[i]).leftJustified(20, '\0') + QByteArray(200, '\0'));
    // The blocks need no real content; having data is enough to make 4096 to 4098 count as taken.
    for (int id = 4096; id <= 4098; ++id)
        D::NQ1OBJ->Alg[size_t(id)]->DATA = MemoryBlock::fromByteArray(QByteArray(24, '\1'));
    WriteFX fx;
    // Although 4097 is passed in, the chain is offered 4099, the first number after the three
    // stored ones. The program dialog differs here, as it keeps the 4097 it is given.
    fx.Prepare(4097, WriteFX::kStoreEditChain, 0, "Big Room");
    EXPECT_EQ(Gallery::Render(fx, QStringLiteral("SaveFXChain")).size(), QSize(603, 202));
    EXPECT_EQ(fx.BankList->geometry(), QRect(13, 28, 324, 162));
    EXPECT_EQ(fx.WriteB->geometry(), QRect(515, 170, 70, 20));
    EXPECT_EQ(fx.DestID->text(), QStringLiteral("As ID# 4099"));
    WriteAlg alg;
    alg.Prepare(WriteAlg::kSaveLayerAlgorithm);
    EXPECT_EQ(Gallery::Render(alg, QStringLiteral("WriteAlgorithm")).size(), QSize(454, 202));
    EXPECT_EQ(alg.BankList->geometry(), QRect(27, 20, 216, 162));
    // This dialog's label has no "As" in front of the number, unlike the others.
    EXPECT_EQ(alg.DestID->text(), QStringLiteral("ID# 4099"));
}

TEST_F(WriteDialogsGallery, SaveVelocityPattern) {
    // Takes 4096, so the dialog must offer 4097.
    D::NQ1OBJ->Patt_Vel[4096]->DATA =
        MemoryBlock::fromByteArray(QByteArray("Soft Steps").leftJustified(20, '\0') + QByteArray(60, '\3'));
    // KindOf returns a pointer that is dereferenced at once, so 164 has to be a known kind; the
    // window title shows which one was found.
    WriteObj d(*WriteObj::KindOf(164));
    // The data has 80 bytes, the same length as the stored pattern's 20-byte name and 60 bytes of
    // content.
    d.Prepare(-1, 0, QByteArray(80, '\0'), "Accents");
    EXPECT_EQ(Gallery::Render(d, QStringLiteral("SaveVelocityPattern")).size(), QSize(603, 202));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Save Velocity Pattern"));
    EXPECT_EQ(d.NameText->geometry(), QRect(361, 52, 222, 22));
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4097"));
}

// The rename pop-up over the main window's program display, for a user program.
TEST_F(WriteDialogsGallery, RenamePopUp) {
    App::OpenMainWindow();
    ScopedValue<bool> connected{Global_Module::offline, true}; // a stored name is renamed only then
    // Read once, so the program number is put back in the same slot it was taken from.
    const int channel = D::CUR_CHANNEL;
    const int kept = D::CUR_Prg[size_t(channel)];
    D::CUR_Prg[size_t(channel)] = 4097;
    BankCont& bank = *VMAIN::instance().BankCnt();
    // The display has to show program 4097 before the rename starts, since the pop-up opens with
    // that program's name and lies over the display.
    bank.ShowCurrentProgram();
    bank.RenameProgramHere_prg();
    RenWin& pop = RenWin::instance();
    ASSERT_TRUE(pop.isVisible());
    EXPECT_EQ(pop.RenText->text(), QStringLiteral("Glass Bells"));
    EXPECT_EQ(pop.height(), 25);
    // The pop-up and the display are compared in screen coordinates, because positions inside two
    // different widgets can't be compared directly.
    EXPECT_EQ(pop.mapToGlobal(QPoint(0, 0)), bank.LCD_prg->mapToGlobal(QPoint(0, 0)));
    // The pop-up is passed along with the main window so that the picture shows both.
    Gallery::Render(VMAIN::instance(), QStringLiteral("RenamePopUp"), pop);
    pop.HideMe();
    D::CUR_Prg[size_t(channel)] = kept;
}

// The three buttons are 80 wide with gaps of 12: 162 + 80 + 12 is 254, and 254 + 80 + 12 is 346.
// Cancel is the default, so pressing Enter doesn't agree to replacing data.
TEST_F(WriteDialogsGallery, MessageBox) {
    MsgWin box;
    box.Prepare(QStringLiteral("Transmit Multi Data?\nThis may replace existing Multis."), true);
    const QImage image = Gallery::Render(box, QStringLiteral("MessageBox"));
    EXPECT_EQ(image.size(), QSize(453, 87));
    EXPECT_EQ(box.PushB[MsgWin::kNo]->geometry(), QRect(162, 54, 80, 20));
    EXPECT_EQ(box.PushB[MsgWin::kYes]->geometry(), QRect(254, 54, 80, 20));
    EXPECT_EQ(box.PushB[MsgWin::kCancel]->geometry(), QRect(346, 54, 80, 20));
    EXPECT_TRUE(box.PushB[MsgWin::kCancel]->isDefault());
}

} // namespace
