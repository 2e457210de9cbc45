// The Multi Loader window against the fake instrument: a multi with its
// objects saved to an arrangement file, loaded back, renumbered and sent.
#include "librarian/SetupLoader.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/multi/SetupWin.h"
#include "files/NQ1Class.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/SetProgCont.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "platform/MenuItem.h"
#include "support/ArrangementImages.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/StoreFiller.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct PathChooser : Platform::FileChooser {
    QString path;
    QStringList asked;
    QString choosePath(Platform::FileChoice, const QString& title, const QString& filter, const QString&,
                       const QString& name) override {
        asked << title + QLatin1Char('|') + filter + QLatin1Char('|') + name;
        return path;
    }
};

// A program of n layers, each on its own algorithm 4500 + layer, layer 1 on its own insert chain 4310.
MemoryBlock Program(const QByteArray& name, int insert, int layers) {
    std::vector<ArrangementImages::Layer> spec;
    for (int l = 0; l < layers; ++l)
        spec.push_back({l == 0 ? 1 : 0, l == 0 ? 4310 : 0, 4500 + l});
    return ArrangementImages::Program(name, insert, 0, 0, spec);
}

MemoryBlock Chain(const QByteArray& name, int seed) {
    return ArrangementImages::Chain(name, seed);
}

class MultiLoader : public ::testing::Test {
protected:
    void SetUp() override {
        SetupLoader::StartUp();
        NQ1Class& store = *Declaration_Module::NQ1OBJ;
        ObjMultiClass m;
        m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(3), "Three Zones"));
        const int64_t programs[3] = {4100, 4101, 4102};
        for (int z = 0; z < 3; ++z)
            m.Change_Zone_Prg(z, programs[z]);
        store.Multi[4200]->DATA = m.DATA;
        store.Program[4100]->DATA = Program("Strings", 4300, 2);
        store.Program[4101]->DATA = Program("Bass", 0, 1);
        store.Program[4102]->DATA = Program("Lead", 4301, 0);
        store.FXXChain[4300]->DATA = Chain("Warm Room", 4300);
        store.FXXChain[4301]->DATA = Chain("Delay Line", 4301);
        store.FXXChain[4310]->DATA = Chain("Chorus Box", 4310);
        for (int a = 4500; a < 4502; ++a)
            store.Alg[size_t(a)]->DATA = StoreFiller::Image(149, a, 24);
        // The instrument holds the same: a reload reads them again.
        put(155, 4200, store.Multi[4200]->DATA, true);
        for (int64_t p = 4100; p < 4103; ++p)
            put(138, p, store.Program[size_t(p)]->DATA, true);
        for (int64_t c : {4300, 4301, 4310})
            put(156, c, store.FXXChain[size_t(c)]->DATA, true);
        for (int64_t a : {4500, 4501})
            put(149, a, store.Alg[size_t(a)]->DATA, false);
    }
    void put(int type, int64_t id, const MemoryBlock& image, bool named) {
        const QByteArray bytes = image.toByteArray();
        rig.Objects().Put(type, id, named ? bytes.left(20) : QByteArray(), named ? bytes.mid(20) : bytes);
    }
    // The objects asked of the instrument (0x20) or written to it (0x06), as (type, number), in order.
    std::vector<std::pair<int64_t, int64_t>> objects(int command = 0x20) const {
        std::vector<std::pair<int64_t, int64_t>> out;
        for (const QByteArray& m : rig.Requests())
            if (uint8_t(m.at(6)) == command)
                out.emplace_back(uint8_t(m.at(8)) + 128 * uint8_t(m.at(9)),
                                 uint8_t(m.at(10)) + 128 * uint8_t(m.at(11)));
        return out;
    }
    void TearDown() override {
        if (SetupLoader* w = SetupLoader::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    InstrumentRig rig;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    TestSupport::RealOutbound real;
    RecordingPrompt user;
    PathChooser chooser;
    Platform::ScopedFileChooser chooserBound{&chooser};
    QTemporaryDir folder;
    std::shared_ptr<NQ1Class> factory = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> rom{ROM_Obj_Module::rom_OBJECT, factory};
    ScopedValue<bool> romFilled{ROM_Obj_Module::rom_OBJECT_intialized, true};
};

QStringList column(QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

} // namespace

// Save from the multi's command: the file holds exactly the rendered
// arrangement; loading it back lists the same objects; a destination and
// the write dialog's number send the multi and its objects there.
TEST_F(MultiLoader, SaveLoadAndSendAnArrangement) {
    chooser.path = folder.filePath(QStringLiteral("three"));
    Commands::Run(Commands::Names::MultiArrangementSave, int64_t(4200));
    const QString file = chooser.path + QStringLiteral(".nq2se_mlt");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(chooser.asked.value(0).contains("NQ2SE Multi Arrangement")) << chooser.asked.value(0).toStdString();
    EXPECT_TRUE(chooser.asked.value(0).endsWith("|Three Zones"));
    EXPECT_EQ(SetupLoader::ifOpen(), nullptr) << "a saved arrangement closes the window";
    SetupArrangeClass expected;
    expected.Reset();
    expected.ObjSet.CopyFrom(Declaration_Module::NQ1OBJ->Multi[4200]->DATA);
    expected.CollectSetup(*Declaration_Module::NQ1OBJ);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected.RenderSTP(4200));

    chooser.path = file;
    user.choice = 1;
    Commands::Run(Commands::Names::MultiArrangementLoad, int64_t(4200));
    EXPECT_EQ(user.windowQuestions, QStringList{"Three Zones     ( USER ID# 4200 )"});
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Content()->size(), QSize(903, 379)) << "below the menu bar";
    EXPECT_EQ(w->windowTitle(), "Multi Loader");
    EXPECT_EQ(w->ButtF(3)->geometry(), QRect(215, 4, 65, 18));
    EXPECT_TRUE(w->ButtonO()->isVisible());
    QTreeWidget* list = w->SetPrgC()->List();
    EXPECT_EQ(column(list, 1), (QStringList{"PROG_1", "INSRT", "Lr INS 1", "Lr ALG 1", "Lr ALG 2", "PROG_2",
                                            "Lr INS 1", "Lr ALG 1", "PROG_3", "INSRT"}));
    EXPECT_EQ(column(list, 4).value(2).trimmed(), "- Chorus Box");
    EXPECT_EQ(column(list, 5), QStringList(10, QStringLiteral("USER")));

    // Program 4100 to 4700, through the destination cell.
    user.numberFor = [](const QString& caption, int64_t current) {
        EXPECT_EQ(caption.trimmed(), "Strings");
        EXPECT_EQ(current, 4100);
        return int64_t(4700);
    };
    w->SetPrgC()->ChooseDestination(0);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "4700");
    // The last zone's insert chain is not sent.
    list->topLevelItem(9)->setCheckState(0, Qt::Unchecked);

    FakeTransferWindow window;
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    user.writeFor = [](const QString& dialog, const SetProgCont::Written& offered) {
        EXPECT_EQ(dialog, "Write Multi");
        EXPECT_EQ(offered.number, 4200);
        EXPECT_EQ(offered.name, "Three Zones");
        return std::optional<SetProgCont::Written>({4250, "Copied Three"});
    };
    w->ButtF_Click(3);
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    ObjMultiClass sent;
    sent.CopyFrom(store.Multi[4250]->DATA);
    EXPECT_EQ(sent.Name(), "Copied Three");
    EXPECT_EQ(sent.FUN_Zone_Program(0), 4700);
    EXPECT_EQ(store.Program[4700]->Name().trimmed(), "Strings");
    const auto* onInstrument = rig.Objects().Find(155, 4250);
    ASSERT_NE(onInstrument, nullptr);
    EXPECT_TRUE(onInstrument->name.startsWith("Copied Three"));
    EXPECT_NE(rig.Objects().Find(138, 4700), nullptr);
    EXPECT_NE(rig.Objects().Find(156, 4310), nullptr);
    const auto written = objects(0x06);
    EXPECT_EQ(std::count(written.begin(), written.end(), std::pair<int64_t, int64_t>{156, 4301}), 0)
        << "a row that is not ticked is not sent";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// A damaged file is refused with its reason and the arrangement shown stays;
// a file without a multi says so.
TEST_F(MultiLoader, DamagedFileLeavesTheArrangementShown) {
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    QTreeWidget* list = w->SetPrgC()->List();
    ASSERT_EQ(list->topLevelItemCount(), 10);
    const auto writeFile = [&](const QByteArray& text) {
        chooser.path = folder.filePath(QStringLiteral("damaged.nq2se_mlt"));
        QFile f(chooser.path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    };
    writeFile(QByteArray("Set**Dat*>4200Set*-Dat*>") + QByteArray(300, 'x'));
    w->LoadSetup(4200);
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_EQ(user.messages.last(),
              "The arrangement file is damaged: the multi's record is cut off. Nothing was loaded.");
    EXPECT_EQ(SetupLoader::ifOpen(), w);
    EXPECT_EQ(list->topLevelItemCount(), 10);
    writeFile(QByteArray(500, 'y'));
    w->LoadSetup(4200);
    EXPECT_EQ(user.messages.last(), "The file holds no multi. Nothing was loaded.");
    EXPECT_EQ(list->topLevelItemCount(), 10);
}

// A multi naming more than 16 zones lists the first 16 and says so.
TEST_F(MultiLoader, ZonesPastSixteenAreTold) {
    ObjMultiClass m;
    m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(17), "Seventeen"));
    for (int z = 0; z < 17; ++z)
        m.Change_Zone_Prg(z, 4101);
    Declaration_Module::NQ1OBJ->Multi[4201]->DATA = m.DATA;
    put(155, 4201, m.DATA, true);
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4201));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->SetPrgC()->List(), 1).filter(QStringLiteral("PROG_")).size(), 16);
    EXPECT_EQ(user.messages.value(0), "The multi names 17 zones: only the first 16 are listed and sent.");
}

// Objects of a loaded arrangement replace other stored objects at their
// numbers only after asking; No sends nothing.
TEST_F(MultiLoader, ReplacingStoredObjectsAsksFirst) {
    chooser.path = folder.filePath(QStringLiteral("three"));
    Commands::Run(Commands::Names::MultiArrangementSave, int64_t(4200));
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    store.FXXChain[4301]->DATA = Chain("Other Delay", 999);
    const MemoryBlock other = store.FXXChain[4301]->DATA;
    chooser.path += QStringLiteral(".nq2se_mlt");
    user.choice = 1;
    Commands::Run(Commands::Names::MultiArrangementLoad, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    FakeTransferWindow window;
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    user.writeFor = [](const QString&, const SetProgCont::Written& offered) {
        return std::optional<SetProgCont::Written>({4250, offered.name});
    };
    user.answer = false;
    w->ButtF_Click(3);
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_EQ(user.questions[0], "Sending replaces this stored object:\nEffect chain 4301 Other Delay\nReplace it?");
    EXPECT_EQ(store.FXXChain[4301]->DATA, other);
    EXPECT_EQ(rig.Objects().Find(155, 4250), nullptr);
}

// Showing a multi reads it from the instrument first, then each object its
// zones name once (a program or chain two zones share too), a factory one
// never; the list then shows what the instrument holds. Reload All reads
// them again.
TEST_F(MultiLoader, ShowingAMultiReadsItThenEachUserObjectOnce) {
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    factory->FXXChain[12]->DATA = Chain("Factory Hall", 12);
    store.FXXChain[12]->DATA = factory->FXXChain[12]->DATA;
    put(156, 12, store.FXXChain[12]->DATA, true);
    store.Program[4102]->DATA = Program("Lead", 12, 0);
    put(138, 4102, store.Program[4102]->DATA, true);
    // On the instrument zone 2 now plays program 4103, which the working copies lack.
    ObjMultiClass moved;
    moved.CopyFrom(store.Multi[4200]->DATA);
    moved.Change_Zone_Prg(1, 4103);
    put(155, 4200, moved.DATA, true);
    put(138, 4103, Program("Bass Moved", 0, 1), true);
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    QTreeWidget* list = w->SetPrgC()->List();

    const std::vector<std::pair<int64_t, int64_t>> want = {{155, 4200}, {138, 4100}, {156, 4300},
                                                           {156, 4310}, {149, 4500}, {149, 4501},
                                                           {138, 4103}, {138, 4102}};
    EXPECT_EQ(objects(), want) << "the multi, then each user object once; chain 12 is a factory one";
    ObjMultiClass reloaded;
    reloaded.CopyFrom(store.Multi[4200]->DATA);
    EXPECT_EQ(reloaded.FUN_Zone_Program(1), 4103);
    EXPECT_EQ(store.Program[4103]->Name().trimmed(), "Bass Moved");
    EXPECT_EQ(column(list, 1), (QStringList{"PROG_1", "INSRT", "Lr INS 1", "Lr ALG 1", "Lr ALG 2", "PROG_2",
                                            "Lr INS 1", "Lr ALG 1", "PROG_3", "INSRT"}));
    EXPECT_EQ(column(list, 2).value(5), "4103");
    EXPECT_EQ(column(list, 5).value(5), "USER") << "the program the store lacked arrived";
    EXPECT_EQ(column(list, 5).value(9), "ROM");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    const size_t shown = objects().size();
    w->SetPrgC()->ReloadAll();
    EXPECT_EQ(objects().size(), 2 * shown) << "Reload All reads them again";

    // An arrangement from a file is not reloaded.
    chooser.path = folder.filePath(QStringLiteral("moved.nq2se_mlt"));
    ASSERT_TRUE(w->SetPrgC()->Save_Setup_Arrangement(false, chooser.path));
    ASSERT_TRUE(w->SetPrgC()->Load_Setup_Arrangement(false, chooser.path));
    const size_t asked = rig.Requests().size();
    w->SetPrgC()->ReloadAll();
    EXPECT_EQ(rig.Requests().size(), asked);
}

// A number below 1 shows multi 1, read from the instrument; a window that
// showed an arrangement from a file shows the multi asked for, read afresh.
TEST_F(MultiLoader, ShowingANumberBelowOneShowsMultiOne) {
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    store.Multi[1]->DATA = store.Multi[4200]->DATA;
    put(155, 1, store.Multi[4200]->DATA, true);
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(0));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SetPrgC()->mSetID, 1);
    ASSERT_FALSE(objects().empty());
    EXPECT_EQ(objects().front(), (std::pair<int64_t, int64_t>{155, 1}));
    EXPECT_EQ(w->SetPrgC()->Caption()->text(), "Three Zones");

    chooser.path = folder.filePath(QStringLiteral("one.nq2se_mlt"));
    ASSERT_TRUE(w->SetPrgC()->Save_Setup_Arrangement(false, chooser.path));
    ASSERT_TRUE(w->SetPrgC()->Load_Setup_Arrangement(false, chooser.path));
    ASSERT_TRUE(w->SetPrgC()->ImpType);
    const size_t before = objects().size();
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    EXPECT_FALSE(w->SetPrgC()->ImpType);
    ASSERT_GT(objects().size(), before);
    EXPECT_EQ(objects()[before], (std::pair<int64_t, int64_t>{155, 4200}));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// Saving the arrangement of the multi being edited reads it and its user
// objects from the instrument first: a program the working copies lack is
// in the file, and the file holds the multi as the instrument has it.
TEST_F(MultiLoader, SavingTheEditedMultiReadsItFirst) {
    ScopedValue<int> current{Declaration_Module::CUR_SetNo, 4200};
    auto edit = std::make_shared<MultiClass>();
    ASSERT_TRUE(edit->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(2), "Edit Two")));
    ScopedValue<std::shared_ptr<MultiClass>> editMulti{Program_Banks_Module::NQ1SET, edit};
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    ObjMultiClass moved;
    moved.CopyFrom(store.Multi[4200]->DATA);
    moved.Change_Zone_Prg(1, 4103);
    put(155, 4200, moved.DATA, true);
    put(138, 4103, Program("Bass Moved", 0, 1), true);
    ASSERT_TRUE(store.Program[4103]->DATA.isEmpty());

    chooser.path = folder.filePath(QStringLiteral("edited"));
    Commands::Run(Commands::Names::MultiArrangementSave, int64_t(4200));
    const QString file = chooser.path + QStringLiteral(".nq2se_mlt");
    ASSERT_TRUE(QFile::exists(file)) << user.messages.join("; ").toStdString();
    ASSERT_FALSE(objects().empty());
    EXPECT_EQ(objects().front(), (std::pair<int64_t, int64_t>{155, 4200}));
    ObjMultiClass read;
    read.CopyFrom(store.Multi[4200]->DATA);
    EXPECT_EQ(read.FUN_Zone_Program(1), 4103) << "the working copy is the instrument's multi now";
    SetupArrangeClass expected;
    expected.Reset();
    expected.ObjSet.CopyFrom(store.Multi[4200]->DATA);
    expected.CollectSetup(store);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_EQ(written, expected.RenderSTP(4200));
    EXPECT_TRUE(written.contains("Prog*Dat*>4103")) << "the program only the instrument held";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// Reading the arrangement's objects again shows the edit multi, not the
// stored one the loader lists, on the main window's zone strip: its zones,
// at most 16, as a summary reply would.
TEST_F(MultiLoader, AReloadShowsTheEditMultiOnTheZoneStrip) {
    auto edit = std::make_shared<MultiClass>();
    ASSERT_TRUE(edit->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(2), "Edit Two")));
    ScopedValue<std::shared_ptr<MultiClass>> editMulti{Program_Banks_Module::NQ1SET, edit};
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    std::vector<ModelNotifications::ZoneSummary> shown;
    QObject follower;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiSummaryChanged, &follower,
                     [&](const ModelNotifications::ZoneSummary& zones) { shown.push_back(zones); });
    w->SetPrgC()->ReloadAll();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(),
              (ModelNotifications::ZoneSummary{edit->ZoneSumValues(0), edit->ZoneSumValues(1)}));
}

// The panel: the multi's name on its display, the dependency list right of it
// in the light rows and the column widths of the program loader's list. A
// click on a new number acts only on an arrangement from a file; a click on
// the data column of one from the instrument reads that row's object again.
TEST_F(MultiLoader, TheListsClicksActByWhereTheArrangementCameFrom) {
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    SetProgCont* panel = w->SetPrgC();
    QTreeWidget* list = panel->List();
    EXPECT_EQ(panel->Caption()->text(), "Three Zones");
    EXPECT_EQ(panel->Caption()->geometry(), QRect(63, 0, 220, 20));
    EXPECT_EQ(list->geometry(), QRect(353, 1, 538, panel->height() - 6));
    const int widths[] = {50, 60, 50, 50, 200};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(list->header()->sectionSize(c), widths[c]) << c;
    EXPECT_GE(list->header()->sectionSize(5), 100) << "the last column takes the rest of the list";
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0xF1, 0xF6, 0xFE));
    EXPECT_EQ(list->palette().color(QPalette::AlternateBase), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(list->alternatingRowColors());

    int asked = 0;
    user.numberFor = [&asked](const QString&, int64_t current) {
        ++asked;
        EXPECT_EQ(current, 4100);
        return int64_t(4700);
    };
    panel->CellClicked(0, 3);
    EXPECT_EQ(asked, 0) << "what the instrument holds keeps its numbers";
    EXPECT_EQ(list->topLevelItem(0)->text(3), "");
    const size_t before = objects().size();
    ASSERT_EQ(list->topLevelItem(1)->text(1), "INSRT");
    panel->CellClicked(1, 5);
    ASSERT_EQ(objects().size(), before + 1);
    EXPECT_EQ(objects().back(), (std::pair<int64_t, int64_t>{156, 4300}));
    EXPECT_EQ(list->topLevelItemCount(), 10) << "the list is built again from the store";

    chooser.path = folder.filePath(QStringLiteral("clicks.nq2se_mlt"));
    ASSERT_TRUE(panel->Save_Setup_Arrangement(false, chooser.path));
    ASSERT_TRUE(panel->Load_Setup_Arrangement(false, chooser.path));
    const size_t loaded = rig.Requests().size();
    panel->CellClicked(1, 5);
    EXPECT_EQ(rig.Requests().size(), loaded) << "a file's arrangement is not read from the instrument";
    panel->CellClicked(0, 3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "4700");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// The window's own bar: File and MIDI with their entries and keys, each entry
// the window's command. Close closes; the content keeps its resizing rule
// below the bar.
TEST_F(MultiLoader, MenuBarEntriesKeysAndCommands) {
    Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
    } rows[] = {
        {"EditImportCurrentSetup", "Import Current Multi", "Ctrl+I"},
        {"FileLoadSetup", "Load Multi Arrangement", "Ctrl+L"},
        {"FileSaveSetup", "Save Multi Arrangement", "Ctrl+S"},
        {"FileQuit", "Close", ""},
        {"MIDIReloadAllSetupObjects", "Reload All Setup Objects", "Ctrl+O"},
    };
    QStringList names;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        names << QString::fromLatin1(r.name);
        const Platform::MenuItem& item = w->MenuBar().Item(QString::fromLatin1(r.name));
        EXPECT_EQ(item.Text(), r.caption);
        EXPECT_EQ(item.action()->shortcut(), QKeySequence(QString::fromLatin1(r.keys)));
        EXPECT_EQ(item.action()->shortcutContext(), Qt::WindowShortcut);
        EXPECT_TRUE(item.Visible() && item.Enabled());
    }
    EXPECT_EQ(QStringList(w->MenuBar().CommandNames().begin(), w->MenuBar().CommandNames().end()), names);
    QStringList menus;
    for (const Platform::MenuItem* m : w->MenuBar().Menus())
        menus << m->Text();
    EXPECT_EQ(menus, (QStringList{"&File", "MIDI"}));
    EXPECT_EQ(w->MenuBar().Item("FileMenu").children().size(), 6u) << "two separators among four entries";
    EXPECT_EQ(w->menuBar(), w->MenuBar().widget());

    // A content 200 high gives the panel 152; its width stays.
    const int bar = w->height() - w->Content()->height();
    w->resize(w->width() + 100, 200 + bar);
    EXPECT_EQ(w->SetPrgC()->geometry(), QRect(7, 28, 890, 152));

    ASSERT_TRUE(w->MenuBar().RunCommand("MIDIReloadAllSetupObjects"));
    EXPECT_EQ(objects().front(), (std::pair<int64_t, int64_t>{155, 4200})) << "the multi is read again";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    ASSERT_TRUE(w->MenuBar().RunCommand("FileQuit"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->MenuBar().RunCommand("FileMenu"));
}

namespace {

// The real start-up, with multi 4200 in the store and another multi in the
// edit buffer; the user's file dialogs are answered "cancel".
class StartedMultiLoader : public StartedProgram::Fixture {
protected:
    void SetUp() override {
        StartedProgram::Fixture::SetUp();
        App::OpenMainWindow(); // as the splash window does: the application bar is in it
        writeDialog.emplace(Commands::Names::MultiWriteDialog, [this] { ++writes; });
        chooserBound = std::make_unique<Platform::ScopedFileChooser>(&chooser);
        NQ1Class& store = *Declaration_Module::NQ1OBJ;
        ObjMultiClass m;
        m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(2), "Stored Pair"));
        m.Change_Zone_Prg(0, 4100);
        m.Change_Zone_Prg(1, 4101);
        store.Multi[4200]->DATA = m.DATA;
        store.Program[4100]->DATA = Program("Strings", 0, 1);
        store.Program[4101]->DATA = Program("Bass", 0, 1);
        store.FXXChain[4310]->DATA = Chain("Chorus Box", 4310);
        store.Alg[4500]->DATA = StoreFiller::Image(149, 4500, 24);
        auto edit = std::make_shared<MultiClass>();
        ObjMultiClass e;
        e.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(1), "Edited Single"));
        e.Change_Zone_Prg(0, 4100);
        ASSERT_TRUE(edit->OBJ_Set_Multi_Data(e.DATA));
        Program_Banks_Module::NQ1SET = edit;
    }
    std::vector<QWidget*> WindowsToClose() override { return {SetupLoader::ifOpen(), SetupWin::ifOpen()}; }
    // Ctrl+<key> as the user presses it in the active window w.
    static void press(QWidget* w, Qt::Key key) {
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, key, Qt::ControlModifier);
    }

    PathChooser chooser;
    std::unique_ptr<Platform::ScopedFileChooser> chooserBound;
    ScopedValue<int> multiNumber{Declaration_Module::CUR_SetNo, 4200};
    int writes = 0;
    std::optional<ScopedCommand<void()>> writeDialog;
    std::shared_ptr<NQ1Class> factory = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> rom{ROM_Obj_Module::rom_OBJECT, factory};
    ScopedValue<bool> romFilled{ROM_Obj_Module::rom_OBJECT_intialized, true};
};

} // namespace

// Ctrl+S is also the application's Write (the multi editor's "Write Multi"),
// and Qt runs neither of two live entries on one key: while the loader is in
// front its keys run its commands; behind another window, or closed, Ctrl+S
// is Write's again.
TEST_F(StartedMultiLoader, ItsKeysRunItsCommandsWhileInFrontAndWriteGetsCtrlSBack) {
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* editor = SetupWin::ifOpen();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    press(editor, Qt::Key_S);
    ASSERT_EQ(writes, 1) << "the multi editor's Write asks where to write";

    ASSERT_TRUE(Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(4200)));
    SetupLoader* w = SetupLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->SetPrgC()->Caption()->text(), "Stored Pair");
    press(w, Qt::Key_S);
    ASSERT_EQ(chooser.asked.size(), 1) << "Save Multi Arrangement opens the save dialog";
    EXPECT_TRUE(chooser.asked[0].contains("NQ2SE Multi Arrangement")) << chooser.asked[0].toStdString();
    EXPECT_TRUE(chooser.asked[0].endsWith("|Stored Pair"));
    EXPECT_EQ(writes, 1);
    press(w, Qt::Key_L);
    ASSERT_EQ(chooser.asked.size(), 2) << "Load Multi Arrangement opens the open dialog";
    EXPECT_TRUE(chooser.asked[1].contains("NQ2SE Multi Arrangement")) << chooser.asked[1].toStdString();
    ASSERT_EQ(SetupLoader::ifOpen(), w) << "a cancelled load keeps the window";
    press(w, Qt::Key_I);
    EXPECT_EQ(w->SetPrgC()->Caption()->text().left(13), "Edited Single") << "Import Current Multi";

    press(editor, Qt::Key_S);
    EXPECT_EQ(writes, 2) << "behind the multi editor the loader gives Ctrl+S back";
    EXPECT_EQ(chooser.asked.size(), 2);
    press(w, Qt::Key_S);
    EXPECT_EQ(chooser.asked.size(), 3) << "in front again, the loader holds Ctrl+S again";
    EXPECT_EQ(writes, 2);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    press(editor, Qt::Key_S);
    EXPECT_EQ(writes, 3) << "closed, the loader gives Ctrl+S back";
    EXPECT_EQ(chooser.asked.size(), 3);
}
