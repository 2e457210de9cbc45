// The program loader, the destination chooser, the loading-mode dialogs and
// the data-file loader, drawn after the real start-up.
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/ProgCont.h"
#include "librarian/ProgramLoader.h"
#include "model/ModelOutbound.h"
#include "librarian/loader/NQ1LoadCont.h"
#include "librarian/loader/NQ1_Loader.h"
#include "support/ArrangementImages.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MultiFixture.h"
#include "support/StartedProgramFixture.h"
#include "support/StoreFiller.h"
#include "ui/widgets/values/Button_Class.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Stores nine linked objects: 2 programs, 3 chains, 3 algs and 1 multi. Program 4100 names chains
// 4300, 4301 and 4310 and algs 4500 and 4501, program 4101 names alg 4502, and the multi's two
// zones name the programs. Each id named is stored too. The row counts and captions in the tests
// rest on this set, so a change here can change them.
void fill(NQ1Class& store) {
    store.Program[4100]->DATA = ArrangementImages::Program("Warm Strings", 4300, 4301, 0,
                                                           {{1, 4310, 4500}, {0, 0, 4501}, {0, 0, 4500}});
    // The widest category name: the display strips show it whole.
    store.Program[4100]->DATA.setByte(30, 8);
    store.Program[4101]->DATA = ArrangementImages::Program("Round Bass", 0, 0, 0, {{0, 0, 4502}});
    store.FXXChain[4300]->DATA = ArrangementImages::Chain("Hall Reverb", 4300);
    store.FXXChain[4301]->DATA = ArrangementImages::Chain("Tape Delay", 4301);
    store.FXXChain[4310]->DATA = ArrangementImages::Chain("Chorus Box", 4310);
    for (int a = 4500; a < 4503; ++a)
        store.Alg[size_t(a)]->DATA = StoreFiller::Image(149, a, 24);
    ObjMultiClass m;
    // The copy comes first, as it brings in the multi's data; the zones are then aimed at the two
    // programs, and DATA is stored once both are set.
    m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(2), "Evening Split"));
    m.Change_Zone_Prg(0, 4100);
    m.Change_Zone_Prg(1, 4101);
    store.Multi[4200]->DATA = m.DATA;
}

// The process's working folder for one scope.
struct InFolder {
    explicit InFolder(const QString& path) : before(QDir::currentPath()) { QDir::setCurrent(path); }
    ~InFolder() { QDir::setCurrent(before); }
    // Destroying a copy would switch the folder back while the first object was still in use.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    QString before;
};

// Runs each test with an empty factory store in place of the ROM objects, already marked as
// filled.
class LoadersGallery : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override {
        return {ProgramLoader::ifOpen(), NQ1_Loader::ifOpen()};
    }
    // Declared before rom, which takes it as its value: members are set up in the order they are
    // declared.
    std::shared_ptr<NQ1Class> factory = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> rom{ROM_Obj_Module::rom_OBJECT, factory};
    ScopedValue<bool> romFilled{ROM_Obj_Module::rom_OBJECT_intialized, true};
};

} // namespace

TEST_F(LoadersGallery, ProgramLoaderAndItsDialogs) {
    fill(*Declaration_Module::NQ1OBJ);
    ProgramLoader& w = ProgramLoader::instance();
    // The id has to be set before the load. Loading this way skips ShowMeX, which the next test
    // uses and which reports a missing instrument.
    w.ArrPrgC()->mPrgID = 4100;
    ASSERT_TRUE(w.ArrPrgC()->Internal_Load_Prg_Arr(false));
    w.show();
    EXPECT_EQ(w.Content()->size(), QSize(903, 379));
    EXPECT_EQ(w.ButtF(3)->geometry(), QRect(215, 4, 65, 18));
    EXPECT_EQ(w.SetLab()->geometry(), QRect(373, 6, 245, 18));
    EXPECT_EQ(w.ButtonO()->geometry(), QRect(831, 4, 65, 18));
    EXPECT_TRUE(w.ButtonO()->isVisible());
    EXPECT_EQ(w.ArrPrgC()->DepList()->topLevelItemCount(), 6);
    EXPECT_EQ(w.ArrPrgC()->Caption(0)->text(), "Warm Strings");
    // The name comes from the 8 that fill puts in byte 30.
    EXPECT_EQ(w.ArrPrgC()->Caption(1)->text(), "GUITAR / BASS");
    Gallery::Render(w, QStringLiteral("ProgramLoader"));
    ExpectNoTextCut(&w);

    ObjSelect chooser;
    chooser.Fill(*w.ArrPrgC()->SA, *Declaration_Module::NQ1OBJ, QStringLiteral("INSRT"), 4300,
                 QStringLiteral("Hall Reverb"));
    EXPECT_EQ(chooser.size(), QSize(390, 396));
    EXPECT_EQ(chooser.ListB()->geometry(), QRect(0, 47, 390, 257));
    Gallery::Render(chooser, QStringLiteral("ObjSelect"));
    ExpectNoTextCut(&chooser);

    SelectLoad mode;
    mode.StatO()->setText(ProgramLoader::LoadCaption("Warm Strings", 4100));
    EXPECT_EQ(mode.size(), QSize(294, 193));
    Gallery::Render(mode, QStringLiteral("SelectLoad"));
    ExpectNoTextCut(&mode);
}

// With no instrument connected the loader says so once, over itself, and
// shows its list, instead of asking for every object whether to ask again.
TEST_F(LoadersGallery, ProgramLoaderOfflineSaysOnceThatTheInstrumentIsNotConnected) {
    fill(*Declaration_Module::NQ1OBJ);
    // The expected message depends on this, so a connected instrument ends the test here.
    ASSERT_FALSE(ModelOutbound::current().instrumentConnected());
    ProgramLoader& w = ProgramLoader::instance();
    w.ShowMeX(0, 4100);
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("; ").toStdString();
    EXPECT_EQ(user.messages, QStringList{"The instrument is not connected: the objects were not asked for again, "
                                         "the list shows them as the editor holds them."});
    EXPECT_EQ(user.owners, QList<QObject*>{&w});
    EXPECT_EQ(w.ArrPrgC()->DepList()->topLevelItemCount(), 6);
}

// Writes a filled store to a file and reads it back through the loader. The store is local, so the
// loader has to take these objects from the file and not from the editor's own store.
TEST_F(LoadersGallery, ObjectLoaderAndLoadModeChoice) {
    NQ1Class file;
    fill(file);
    QByteArray text;
    for (int type : {138, 155, 156, 149})
        text += NQ1_File_Module::BankText(file, type);
    // Opened from its own folder: the loader's title line shows the same path every run.
    QTemporaryDir folder;
    // Declared after folder and so destroyed before it: the process leaves the folder before it is
    // deleted, which some platforms refuse for a folder in use.
    const InFolder in(folder.path());
    // Where the temporary path goes through a symbolic link, the current path can be the resolved
    // one, hence canonicalPath.
    ASSERT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    const QString path = QStringLiteral("evening.vnq2se");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();

    NQ1_Loader& w = NQ1_Loader::instance();
    ASSERT_TRUE(w.LoadTo_ALLarr(false, path));
    SelectLoadALL choice;
    w.FillCounts(choice);
    // Set before BevB_Action, so that the choice can already get its rows from the loader; it
    // holds w by reference.
    choice.Lister = [&](int type) { return w.NQ1PrgC()->DisplayObjElse(type); };
    choice.BevB_Action(1);
    // Type 1 is programs, as LoadObject(4100) after DisplayObj(1) below shows, and the file holds
    // two.
    EXPECT_EQ(choice.NObj(1)->text(), "(2)");
    EXPECT_EQ(choice.PopM()->y(), 40);
    EXPECT_EQ(choice.size(), QSize(439, 181));
    Gallery::Render(choice, QStringLiteral("SelectLoadALL"));
    ExpectNoTextCut(&choice);

    w.NQ1PrgC()->Loaded = true;
    w.NQ1PrgC()->DisplayObj(0);
    w.NQ1PrgC()->ListObj()->topLevelItem(0)->setSelected(true);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Object Loader");
    EXPECT_EQ(w.PathL()->text(), path);
    EXPECT_EQ(w.NQ1PrgC()->DependList()->topLevelItemCount(), 9);
    Gallery::Render(w, QStringLiteral("NQ1_Loader"));
    ExpectNoTextCut(&w);
    w.NQ1PrgC()->ShowReport(false);
    Gallery::Render(w, QStringLiteral("NQ1_LoaderProgramsDependencies"));
    ExpectNoTextCut(&w);
    // A program's strip names its category whole.
    w.NQ1PrgC()->DisplayObj(1);
    w.NQ1PrgC()->LoadObject(4100);
    EXPECT_EQ(w.NQ1PrgC()->LCDp(1)->text(), "GUITAR / BASS");
    // A widget counts as visible only while its window is shown, so this check needs the show()
    // above.
    EXPECT_TRUE(w.NQ1PrgC()->LCDp(1)->isVisible());
    ExpectNoTextCut(&w);
}
