// The program properties window: a stored program's captions, report and the
// multi zones that play it, opened by its command; Reset, Escape and the
// rename in place.
#include "librarian/properties/ProgProp.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "windows/frame/RenWin.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "support/ProgramFixtures.h"
#include "platform/CommandNames.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MultiFixture.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

// Opens the program properties window on a small store built in memory and checks what it shows,
// how it refreshes and how it goes away. The first fixture puts one named program in slot 4100 and
// one multi that plays it; its tests reach the window through the command or directly and read its
// captions and reports. The second fixture runs inside a started program, because modality shows
// only against a real main window. Closing the window deletes it later, so tests deliver the
// deferred deletions before they expect it gone.
class ProgramProperties : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<NQ1Class>();
        ObjProgramClass p;
        p.DATA = ObjProgramClass::DefaultImage();
        p.ReName("Glass Pad-RQ8-");
        p.ReCatM(5);
        store->Program[4100]->CopyFrom(p.DATA);
        MultiFixture::ZonePlaces places;
        std::vector<MemoryBlock> zones;
        for (int z = 0; z < 2; ++z) {
            MemoryBlock zone = MultiFixture::buildZone({}, &places);
            // The first zone plays program 7 and the second 4100, so a search for 4100 has to name
            // zone index 1, shown as "Zone 2", and pass over the other. The number is a big-endian
            // 16-bit value starting one byte after places.program, an offset known only once
            // buildZone has run.
            zone.setUInt16BE(places.program + 1, z == 1 ? 4100 : 7);
            zones.push_back(zone);
        }
        store->Multi[12]->DATA = MultiFixture::buildImage(zones, "Split Keys");
        Property_Module::ResetProgamInSetups();
        ProgProp::StartUp(&owner);
    }
    void TearDown() override {
        // A test may leave the window open, or may have closed it already, when ifExists gives
        // null. It is deleted directly, while the store is still alive, since the fixture's
        // members go only after TearDown.
        if (ProgProp* w = ProgProp::ifExists())
            delete w;
        Property_Module::ResetProgamInSetups();
    }
    std::shared_ptr<NQ1Class> store;
    // This is constructed while store is still empty, as SetUp fills it later. Each test therefore
    // assigns D::NQ1OBJ itself, and this member puts the earlier value back at the end.
    ScopedValue<std::shared_ptr<NQ1Class>> bound{D::NQ1OBJ, store};
    QObject owner;
};

} // namespace

TEST_F(ProgramProperties, ShowsTheProgramAndTheZonesThatPlayIt) {
    D::NQ1OBJ = store;
    EXPECT_TRUE(Commands::Run(Commands::Names::ProgramProperties, int64_t(4100)));
    ProgProp* w = ProgProp::ifExists();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Properties");
    EXPECT_EQ(D::ProgProp_Win, 1);
    EXPECT_EQ(w->LAstChecked, 4100);
    EXPECT_TRUE(w->LCD()->Caption[0].endsWith("Glass Pad-RQ8-")) << w->LCD()->Caption[0].toStdString();
    EXPECT_TRUE(w->EditF()->toPlainText().contains("Split Keys")) << w->EditF()->toPlainText().toStdString();
    EXPECT_TRUE(w->EditF()->toPlainText().contains("Zone 2"));
    EXPECT_FALSE(w->EditP()->toPlainText().isEmpty());
    EXPECT_EQ(w->StatCap1()->text(), "Used in Setups:");
    Gallery::Render(*w, QStringLiteral("ProgramProperties"));
    ExpectNoTextCut(w);
    // The search's bar: gold segments, their middle rows darker, on the window's ground.
    PBarClass& bar = *w->pbAR();
    bar.show();
    bar.SetValue(2);
    const QImage drawn = bar.grab().toImage();
    EXPECT_EQ(drawn.pixel(6, 0), qRgb(0xE2, 0xB3, 0x10));
    EXPECT_EQ(drawn.pixel(7, 5), qRgb(0xE2, 0xB3, 0x10));
    // The darker gold is about four fifths of the bright one in each channel: red 183 against 226,
    // green 145 against 179.
    EXPECT_EQ(drawn.pixel(6, 2), qRgb(0xB7, 0x91, 0x0D));
    bar.hide();

    // An empty slot shows nothing new; Reset searches again.
    EXPECT_FALSE(ProgProp::DisplayStored(4101));
    // This takes away the only zone that plays 4100, so "Split Keys" can leave the report only if
    // Reset really reads the store again.
    store->Multi[12]->DATA = MemoryBlock();
    w->ResetB_Click();
    EXPECT_FALSE(w->EditF()->toPlainText().contains("Split Keys"));

    // The rename pop-up starts with the name without the organ tag.
    w->RenameProgHere();
    EXPECT_EQ(RenWin::instance().RenText->text(), "Glass Pad");
    RenWin::instance().HideMe();

    QTest::keyClick(w, Qt::Key_Escape);
    // No event loop runs here, so the deletion that Escape posts is delivered by hand. After this
    // w points to nothing and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ProgProp::ifExists(), nullptr);
    EXPECT_EQ(D::ProgProp_Win, 0);
}

TEST_F(ProgramProperties, ALibraryProgramHasNoNumberAndResetKeepsIt) {
    D::NQ1OBJ = store;
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("From Library");
    ProgProp& w = ProgProp::instance();
    w.Display(p, 0);
    EXPECT_EQ(w.LCD()->Caption[0], "From Library");
    EXPECT_TRUE(w.EditF()->toPlainText().isEmpty());
    // The program sits in no store slot, so Reset must rebuild the same report from the program
    // the window was handed.
    const QString report = w.EditP()->toPlainText();
    w.ResetB_Click();
    EXPECT_EQ(w.LCD()->Caption[0], "From Library");
    EXPECT_EQ(w.EditP()->toPlainText(), report);
}

namespace {

class ProgramPropertiesStarted : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {ProgProp::ifExists()}; }
};

} // namespace

// The window is modal: while it is up the main window's buttons open
// nothing; once it closes they answer again.
TEST_F(ProgramPropertiesStarted, ItKeepsTheOtherWindowsOutOfReachUntilItCloses) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("Modal Pad");
    D::NQ1OBJ->Program[4100]->CopyFrom(p.DATA);
    BankCont& bank = *VMAIN::instance().BankCnt();
    int menus = 0;
    // Stands in for the pop-up menu: it counts each opening and answers with no choice, so the
    // test never waits for a user.
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        ++menus;
        return std::nullopt;
    });
    // Through the window system, as a user's click comes, so that modality counts.
    const auto clickMidi = [&] {
        QWidget* top = bank.window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                          bank.mButMIDI->mapTo(top, bank.mButMIDI->rect().center()));
    };
    ASSERT_TRUE(bank.window()->isVisible());
    // This first click proves that the path to the button works; otherwise an unchanged count
    // under the modal window could just mean a missed click.
    clickMidi();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return menus == 1; })) << "the click reaches it";

    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramProperties, int64_t(4100)));
    // QPointer turns null when the window is destroyed, so the check after closing touches no dead
    // object.
    QPointer<ProgProp> w = ProgProp::ifExists();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), w.data());
    clickMidi();
    QCoreApplication::processEvents();
    EXPECT_EQ(menus, 1) << "nothing opens under the window";

    emit w->ExitO()->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    clickMidi();
    EXPECT_TRUE(TestSupport::WaitFor([&] { return menus == 2; }));
}

// A program given as a record text: kept in PCR unless it is a factory
// program, and the window shows.
TEST_F(ProgramProperties, ShowProgramPropKeepsTheRecordsProgram) {
    D::NQ1OBJ = store;
    NQ1ProgClass source;
    ProgramFixtures::Receive(source, ProgramFixtures::LayerProgram(2));
    source.pName = "Record Keys";
    const QByteArray record = source.Format_PRG(4100);
    ProgProp& w = ProgProp::instance();
    w.ShowProgramProp(4100, record, false);
    EXPECT_FALSE(w.ROM);
    ASSERT_NE(w.PCR, nullptr);
    // Only the 11 characters of "Record Keys" are compared, so anything that follows them in the
    // field does not matter.
    EXPECT_EQ(w.PCR->pName.left(11), QByteArray("Record Keys"));
    EXPECT_EQ(w.PCR->Format_PRG(4100), record) << "the whole program, not the name alone";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &w);

    // Cleared first, so that a null PCR afterwards shows that the factory call stored nothing.
    w.PCR.reset();
    w.ShowProgramProp(12, record, true);
    EXPECT_TRUE(w.ROM);
    EXPECT_EQ(w.PCR, nullptr) << "a factory program's record is not taken";
}
