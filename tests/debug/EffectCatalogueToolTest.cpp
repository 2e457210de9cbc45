#include "debug/fxcatalogue/CatalogueTables.h"
#include "debug/fxcatalogue/GetFXAlg.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/New_FXModule.h"
#include "files/Resource_Data_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/MidiTraffic.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "model/ModelNotifications.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "support/ChainFixture.h"
#include "support/Gallery.h"
#include "support/InstrumentFixture.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace N = Commands::Names;

// Removes the catalogue files a test writes into the data folder, before and after it.
class CatalogueFolderCleaner {
public:
    CatalogueFolderCleaner() { clean(); }
    ~CatalogueFolderCleaner() { clean(); }

private:
    static void clean() {
        QDir(Resource_Data_Module::CatalogueFolder()).removeRecursively();
        Resource_Data_Module::ForgetAll();
    }
};

// A reply as the dispatcher hands it on: four zero bytes, area 12, number,
// c, part, e, status, the record packed, F7.
QByteArray Reply(int number, int part, int e, int status, const QByteArray& record = {}) {
    QByteArray m(4, '\0');
    m += Bytes::chr(12);
    m += Bytes::chr(number / 128);
    m += Bytes::chr(number % 128);
    m += Bytes::chr(0);
    m += Bytes::chr(part);
    m += Bytes::chr(e);
    m += Bytes::chr(status);
    m += record.isEmpty() ? Bytes::chr(0xF7)
                          : MIDI_codec_Module::Data_Pack(MemoryBlock::fromByteArray(record)).toByteArray();
    return m;
}

// The last line of the tool's log, under its status line.
std::string LastLogged(const GetFXAlg& tool) {
    return tool.statC->toPlainText().split(QLatin1Char('\n')).last().toStdString();
}

// A reply as the instrument sends it, through the receive dispatcher the start-up bound.
void Deliver(const QByteArray& reply) {
    const QByteArray wire = Model_Module::SYSEX_HEADER() + reply.mid(4);
    NQ1_MIDI_Module::FIFO_Receive(MemoryBlock::fromByteArray(wire));
}

class EffectCatalogueTool : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override { ChainFixture::HoldCatalogue(*synth); }
    std::vector<QWidget*> WindowsToClose() override { return {GetFXAlg::ifOpen()}; }
    GetFXAlg& open() {
        EXPECT_TRUE(Commands::Run(N::ReceiveDataGetFXAlgParam));
        return GetFXAlg::instance();
    }
    static bool walkEnds(GetFXAlg& tool, GetFXAlg::Part part) {
        // A walk is 1500 round trips: the wait turns again as each arrives.
        return TestSupport::WaitFor([&] { return !tool.Walking(part); }, 30000);
    }
    CatalogueFolderCleaner cleaner;
};

// The requests the program sends from now on, seen as they leave.
struct SentRequests {
    std::vector<QByteArray> list;
    ScopedValue<std::function<void(const QByteArray&)>> tap{
        MidiTraffic::SentSysex, [this](const QByteArray& m) { list.push_back(m); }};
};

TEST_F(EffectCatalogueTool, WalksTheInstrumentAndWritesFilesTheCatalogueReadsBack) {
    GetFXAlg& tool = open();
    EXPECT_EQ(tool.windowTitle(), "Get Algs");
    ASSERT_EQ(tool.List[0]->count(), 1501);
    SkipReceived();
    tool.BevelButton1->click();
    EXPECT_EQ(tool.Seg, 0) << "a button changes nothing in the window";
    EXPECT_EQ(tool.ProgNo, 0);
    const auto first = Received(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "F0 07 46 03 00 0C 00 01 00 00 00 00 F7");
    ASSERT_TRUE(walkEnds(tool, GetFXAlg::Info))
        << tool.statA->text().toStdString() << " " << synth->received().size();
    EXPECT_EQ(tool.statA->text(), "Done: algorithm information up to 1500");
    EXPECT_EQ(tool.Tables().Alg(12).Name, QByteArray("Stereo Chorus").leftJustified(20, ' '));
    EXPECT_EQ(tool.Tables().Count(12), 6);

    tool.BevelButton2->click();
    ASSERT_TRUE(walkEnds(tool, GetFXAlg::Parameter));
    EXPECT_EQ(tool.Tables().Param(7, 3), ChainFixture::ParamRecord(7, 3));
    EXPECT_TRUE(tool.Tables().Param(7, 4).isEmpty()) << "the walk asks for the parameters the count names";
    EXPECT_EQ(tool.statC->toPlainText().count(QLatin1Char('\n')), 5)
        << "algorithm 12's six parameters are logged";
    tool.BevelButton3->click();
    ASSERT_TRUE(walkEnds(tool, GetFXAlg::PresetName));
    EXPECT_EQ(tool.List[2]->item(2)->text(), "Wide Chorus         ");

    // The running catalogue is not touched by the collection.
    const std::shared_ptr<FX_Alg_Class> running = FXALGModule::FX_Alg_Obj;
    const QByteArray countsBefore = running ? running->fx_alg_param_count : QByteArray();
    const QByteArray offsetsBefore = running ? running->fx_alg_param_pOffset : QByteArray();
    const QString folder = Resource_Data_Module::CatalogueFolder();
    ASSERT_TRUE(tool.SaveAlgInfo());
    // The line says where, from its start; the log below says it whole.
    EXPECT_EQ(LastLogged(tool), ("Written into " + folder +
                                 ": FXAlg_ParamNum.bin, FXAlg_Categories.bin, FXAlg_Names.bin, "
                                 "FXAlg_ParOffset.bin; the effect editors read them at the next start")
                                    .toStdString());
    EXPECT_EQ(tool.statA->text().toStdString(),
              tool.statA->fontMetrics()
                  .elidedText("Written into " + folder, Qt::ElideMiddle, TextFits::LineEditRoom(*tool.statA))
                  .toStdString());
    EXPECT_LE(tool.statA->fontMetrics().horizontalAdvance(tool.statA->text()),
              TextFits::LineEditRoom(*tool.statA));
    EXPECT_EQ(tool.statA->cursorPosition(), 0) << "the line shows its start";
    ASSERT_TRUE(tool.SaveAlgPar());
    EXPECT_EQ(LastLogged(tool), ("Written into " + folder +
                                 ": FXAlg_ParametersDat.bin; the effect editors read them at the next start")
                                    .toStdString());
    ASSERT_TRUE(tool.SavePresetNames());
    EXPECT_TRUE(tool.statA->text().startsWith("Written into "));

    // The two writers no control calls yet: the parameter records once more,
    // and the algorithm names after the user is told to receive the presets.
    const auto read = [&](const char* name) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray parameters = read(CatalogueFiles::kParameters);
    ASSERT_FALSE(parameters.isEmpty());
    ASSERT_TRUE(QFile::remove(folder + QLatin1Char('/') + QLatin1String(CatalogueFiles::kParameters)));
    ASSERT_TRUE(tool.SaveFXAlgPar());
    EXPECT_EQ(read(CatalogueFiles::kParameters), parameters);
    user.messages.clear();
    ASSERT_TRUE(tool.Save_AlgPresetNames());
    EXPECT_EQ(user.messages, QStringList{"Receive FX PRESET OBJECTS First"});
    EXPECT_EQ(read(CatalogueFiles::kAlgPresetNames).size(), 30020);
    EXPECT_EQ(read(CatalogueFiles::kAlgPresetNames), read(CatalogueFiles::kNames));
    if (running) {
        EXPECT_EQ(running->fx_alg_param_count, countsBefore);
        EXPECT_EQ(running->fx_alg_param_pOffset, offsetsBefore);
    }

    // The catalogue reads the files back from the data folder, as the fixture's own files give it.
    Resource_Data_Module::ForgetAll();
    auto reread = std::make_shared<FX_Alg_Class>();
    reread->Constructor();
    const std::shared_ptr<FX_Alg_Class> expected = ChainFixture::Catalogue();
    for (int alg : {0, 1, 7, 12, 600, 1000}) {
        SCOPED_TRACE(alg);
        EXPECT_EQ(reread->algName(alg), expected->algName(alg));
        EXPECT_EQ(reread->algCategory(alg), expected->algCategory(alg));
        EXPECT_EQ(reread->algParCount(alg), expected->algParCount(alg));
        EXPECT_EQ(reread->algParOffset(alg), expected->algParOffset(alg));
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(reread->get_Param_Name(alg, k), expected->get_Param_Name(alg, k));
            EXPECT_EQ(reread->get_Param_Min(alg, k), expected->get_Param_Min(alg, k));
            EXPECT_EQ(reread->get_Param_Max(alg, k), expected->get_Param_Max(alg, k));
        }
    }
    EXPECT_EQ(reread->PresetName(1), QByteArray("Big Plate").leftJustified(20, ' '));
    EXPECT_EQ(reread->PresetName(3), QByteArray(20, ' '));

    // The effect chain editor's catalogue, once the program reads these files.
    ScopedValue<std::shared_ptr<FX_Alg_Class>> catalogue{FXALGModule::FX_Alg_Obj, reread};
    ASSERT_TRUE(VtxOwners::EffectCatalogue.FxParam);
    const auto info = VtxOwners::EffectCatalogue.FxParam(12, 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Par 1");
    EXPECT_EQ(info->min, -100);
    EXPECT_EQ(info->max, 100);
}

TEST_F(EffectCatalogueTool, OnlyTheWalksOwnRepliesCarryItOnAndRepliesBeyondTheTablesAreDropped) {
    TestSupport::TestClock clock; // the walk waits as long as the test needs
    GetFXAlg& tool = open();
    // The instrument loses the reply for algorithm 3: the walk waits for it.
    synth->loses = [](const QByteArray& m) {
        return m.size() > 7 && Bytes::at(m, 7) == 3 && Bytes::at(m, 5) == 12;
    };
    tool.BevelButton1->click();
    ASSERT_TRUE(
        MidiRig::waitFor([&] { return synth->received().size() >= 3 && !tool.statA->text().isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(tool.Walking(GetFXAlg::Info));
    SentRequests sent;

    const struct {
        const char* what;
        QByteArray reply;
    } cases[] = {
        {"number beyond 1500", Reply(1600, 0, 0, 1, ChainFixture::InfoRecord(7))},
        {"parameter beyond 100", Reply(7, 1, 101, 1, ChainFixture::ParamRecord(7, 0))},
        {"another number than the walk's", Reply(5, 0, 0, 1, ChainFixture::InfoRecord(7))},
        {"another part", Reply(3, 1, 0, 1, ChainFixture::ParamRecord(7, 0))},
        {"part 3", Reply(3, 3, 0, 1, ChainFixture::InfoRecord(7))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.reply);
        EXPECT_TRUE(tool.Walking(GetFXAlg::Info));
    }
    EXPECT_TRUE(tool.Tables().Param(7, 0).isEmpty()) << "nothing stored beyond the tables";
    EXPECT_EQ(tool.Tables().Alg(5).Name, QByteArray("Plate Reverb").leftJustified(20, ' '))
        << "a reply in the tables is stored all the same";
    EXPECT_TRUE(sent.list.empty()) << "and asks for nothing";
    SkipReceived();

    // The awaited reply comes after all: the walk goes on with 4.
    synth->loses = nullptr;
    Deliver(Reply(3, 0, 0, 2));
    const auto next = Received(1);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "F0 07 46 03 00 0C 00 04 00 00 00 00 F7");
    // Stop cancels the walk; the reply to its last request, coming late, drives nothing.
    synth->loses = [](const QByteArray&) { return true; };
    tool.StopButton->click();
    EXPECT_FALSE(tool.AnyWalking());
    EXPECT_EQ(tool.statA->text(), "Stopped: algorithm information at 4");
    SentRequests afterStop;
    // Late replies, a record and an empty slot, leave the word that says how the walk ended.
    for (const QByteArray& late : {Reply(4, 0, 0, 1, ChainFixture::InfoRecord(7)), Reply(5, 0, 0, 2),
                                   Reply(1600, 0, 0, 1, ChainFixture::InfoRecord(7))}) {
        Deliver(late);
        EXPECT_EQ(tool.statA->text().toStdString(), "Stopped: algorithm information at 4");
    }
    EXPECT_FALSE(tool.AnyWalking());
    EXPECT_TRUE(afterStop.list.empty()) << "nothing more is asked";
    EXPECT_FALSE(clock.Armed()) << "and nothing waits";
    // A walk started again says its replies again.
    synth->loses = nullptr;
    tool.BevelButton3->click();
    ASSERT_TRUE(MidiRig::waitFor([&] { return tool.statA->text().startsWith("Big Plate"); }))
        << tool.statA->text().toStdString();
    tool.StopWalks();
}

// An empty slot reply is shown as empty, except for the last number, where
// the walks end and nothing changes.
TEST_F(EffectCatalogueTool, AnEmptyReplyForTheLastNumberChangesNothing) {
    GetFXAlg& tool = open();
    SentRequests sent;
    Deliver(Reply(1500, 0, 0, 2));
    Deliver(Reply(1500, 2, 0, 2));
    EXPECT_TRUE(tool.statA->text().isEmpty());
    EXPECT_EQ(tool.List[2]->item(1500)->text(), "1500");
    Deliver(Reply(9, 2, 0, 2));
    EXPECT_EQ(tool.statA->text(), "9 Empty");
    EXPECT_TRUE(tool.List[2]->item(9)->text().isEmpty());
    Deliver(Reply(7, 0, 0, 2));
    EXPECT_EQ(tool.statA->text(), "7 Empty ");
    EXPECT_EQ(tool.Tables().Count(7), 0);
    EXPECT_TRUE(sent.list.empty()) << "no walk runs, so nothing is asked";
}

// The instrument drops the reply: after the silence the walk stops and says
// which item did not come; the late reply, with the tool open or closed,
// drives nothing and opens nothing.
TEST_F(EffectCatalogueTool, AWalkThatHearsNothingStopsAndAReplyWithTheToolClosedOpensNothing) {
    TestSupport::TestClock clock;
    GetFXAlg& tool = open();
    synth->loses = [](const QByteArray& m) { return m.size() > 7 && Bytes::at(m, 5) == 12; };
    SkipReceived();
    tool.BevelButton3->click();
    ASSERT_EQ(Received(1).size(), 1u) << "the request went out";
    EXPECT_TRUE(tool.Walking(GetFXAlg::PresetName));
    clock.PassSilence();
    EXPECT_FALSE(tool.Walking(GetFXAlg::PresetName));
    EXPECT_EQ(tool.statA->text(), "No answer for preset names 1: the walk stopped");

    const QByteArray late = Reply(1, 2, 0, 1, QByteArray("Big Plate").leftJustified(20, ' '));
    SentRequests sent;
    Deliver(late);
    EXPECT_FALSE(tool.Walking(GetFXAlg::PresetName));
    EXPECT_EQ(tool.statA->text().toStdString(), "No answer for preset names 1: the walk stopped")
        << "the late reply says nothing";
    EXPECT_TRUE(sent.list.empty()) << "a late reply asks for nothing";
    tool.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(GetFXAlg::exists());

    Deliver(late);
    QCoreApplication::processEvents();
    EXPECT_FALSE(GetFXAlg::exists()) << "a preset reply never opens the tool";
    EXPECT_TRUE(sent.list.empty());
}

TEST_F(EffectCatalogueTool, AListRowStartsTheWalkOfItsPartThere) {
    GetFXAlg& tool = open();
    tool.List[0]->setCurrentRow(7);
    EXPECT_EQ(tool.Text1->text(), "7") << "the information list only shows its row";
    SkipReceived();
    emit tool.List[1]->itemClicked(tool.List[1]->item(200));
    EXPECT_EQ(tool.BankNo, 1);
    EXPECT_EQ(tool.ProgNo, 72);
    EXPECT_EQ(tool.Seg, 1);
    const auto sent = Received(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "F0 07 46 03 00 0C 01 48 00 01 00 00 F7");
    EXPECT_TRUE(tool.Walking(GetFXAlg::Parameter));
    tool.StopButton->click();
}

TEST_F(EffectCatalogueTool, AFileThatCannotBeWrittenStopsTheRestAndKeepsThePreviousFiles) {
    GetFXAlg& tool = open();
    ScopedValue<int> end{GetFXAlg::WalkEnd, 20};
    tool.BevelButton1->click();
    ASSERT_TRUE(walkEnds(tool, GetFXAlg::Info));
    const QString folder = Resource_Data_Module::CatalogueFolder();
    ASSERT_TRUE(QDir().mkpath(folder + "/FXAlg_Categories.bin")) << "a folder where the file should go";
    QFile old(folder + "/FXAlg_Names.bin");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old names");
    old.close();
    EXPECT_FALSE(tool.SaveAlgInfo());
    EXPECT_TRUE(tool.statA->text().startsWith("Not written into "));
    EXPECT_EQ(LastLogged(tool),
              ("Not written into " + folder +
               ": FXAlg_Categories.bin, FXAlg_Names.bin, FXAlg_ParOffset.bin (the previous files stay)")
                  .toStdString());
    EXPECT_EQ(QFileInfo(folder + "/FXAlg_ParamNum.bin").size(), 1501) << "the file before it is written";
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old names");
    EXPECT_FALSE(QFileInfo::exists(folder + "/FXAlg_ParOffset.bin"));
}

// A part is saved only once its walk has taken every number since it started
// from 1: a walk not run, or stopped, is refused with a word naming it and
// writes nothing; the walk carried on from where it stopped makes it whole.
TEST_F(EffectCatalogueTool, APartIsSavedOnlyOnceItsWalkHasTakenEveryNumber) {
    GetFXAlg& tool = open();
    ScopedValue<int> end{GetFXAlg::WalkEnd, 20};
    const QString folder = Resource_Data_Module::CatalogueFolder();
    const struct {
        GetFXAlg::Part part;
        QPushButton* get;
        std::function<bool()> save;
        const char* what;
        const char* button;
        QStringList files;
        std::function<void()> carryOn; // from the number that did not come
    } parts[] = {
        {GetFXAlg::Info,
         tool.BevelButton1,
         [&] { return tool.SaveAlgInfo(); },
         "algorithm information",
         "Get Alg Info",
         {"FXAlg_ParamNum.bin", "FXAlg_Categories.bin", "FXAlg_Names.bin", "FXAlg_ParOffset.bin"},
         [&] { tool.BevelButton1->click(); }},
        {GetFXAlg::Parameter,
         tool.BevelButton2,
         [&] { return tool.SaveAlgPar(); },
         "algorithm parameters",
         "Get Alg Param",
         {"FXAlg_ParametersDat.bin"},
         [&] { emit tool.List[1]->itemClicked(tool.List[1]->item(8)); }},
        {GetFXAlg::PresetName,
         tool.BevelButton3,
         [&] { return tool.SavePresetNames(); },
         "preset names",
         "Get Preset Name",
         {"FX_Preset_Names.bin"},
         [&] { emit tool.List[2]->itemClicked(tool.List[2]->item(8)); }},
    };
    const auto written = [&](const QStringList& files) {
        for (const QString& f : files)
            if (QFileInfo::exists(folder + QLatin1Char('/') + f))
                return true;
        return false;
    };
    for (const auto& c : parts) {
        SCOPED_TRACE(c.what);
        const QString word = QStringLiteral("Not saved: the %1 walk is not done").arg(QLatin1String(c.what));
        const QString how =
            QStringLiteral("press \"%1\" and let it run until it says \"Done\"; the previous files stay")
                .arg(QLatin1String(c.button));
        EXPECT_FALSE(c.save());
        EXPECT_EQ(tool.statA->text().toStdString(), word.toStdString());
        EXPECT_EQ(LastLogged(tool), (word + ": it has not run; " + how).toStdString());

        // The instrument loses the reply for number 8: the walk waits there, and is stopped.
        synth->loses = [](const QByteArray& m) {
            return m.size() > 7 && Bytes::at(m, 5) == 12 && Bytes::at(m, 7) == 8;
        };
        c.get->click();
        ASSERT_TRUE(MidiRig::waitFor([&] {
            return std::any_of(synth->received().begin(), synth->received().end(), [&](const QByteArray& m) {
                return m.size() > 9 && Bytes::at(m, 5) == 12 && Bytes::at(m, 7) == 8 &&
                       Bytes::at(m, 9) == c.part;
            });
        }));
        tool.StopButton->click();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(tool.statA->text().toStdString(), word.toStdString());
        EXPECT_EQ(LastLogged(tool), (word + ": 13 of 20 did not come, the first 8; " + how).toStdString());
        EXPECT_FALSE(written(c.files)) << "nothing is written";

        synth->loses = nullptr;
        c.carryOn();
        ASSERT_TRUE(walkEnds(tool, c.part));
        EXPECT_TRUE(tool.Whole(c.part));
        EXPECT_TRUE(c.save()) << tool.statA->text().toStdString();
        EXPECT_TRUE(written(c.files));

        // A walk from the start collects the part anew: stopped, it is not whole again.
        synth->loses = [](const QByteArray& m) {
            return m.size() > 7 && Bytes::at(m, 5) == 12 && Bytes::at(m, 7) == 8;
        };
        c.get->click();
        tool.StopButton->click();
        EXPECT_FALSE(tool.Whole(c.part));
        EXPECT_FALSE(c.save());
        synth->loses = nullptr;
    }
    EXPECT_FALSE(tool.Save_AlgPresetNames()) << "the algorithm names are the information walk's";
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_FALSE(tool.Save_FXAlgNames());
    EXPECT_FALSE(tool.SaveFXAlgPar()) << "the parameter records are the parameter walk's";
}

TEST_F(EffectCatalogueTool, Gallery) {
    GetFXAlg& tool = open();
    // The running catalogue is the fixture's, so the report has an algorithm to describe.
    ScopedValue<std::shared_ptr<FX_Alg_Class>> catalogue{FXALGModule::FX_Alg_Obj, ChainFixture::Catalogue()};
    ScopedValue<int> end{GetFXAlg::WalkEnd, 20};
    tool.BevelButton1->click();
    ASSERT_TRUE(walkEnds(tool, GetFXAlg::Info));
    tool.BevelButton2->click();
    ASSERT_TRUE(walkEnds(tool, GetFXAlg::Parameter));
    tool.List[0]->setCurrentRow(7);
    tool.BevelButton11->click();
    EXPECT_TRUE(tool.EditField1->toPlainText().startsWith("1  \nParamerer count: 0\n\n"))
        << "algorithm 1 is empty in the fixture's catalogue";
    // The report of an algorithm with parameters, as the button writes it for algorithm 1.
    ScopedValue<std::shared_ptr<FX_Alg_Class>> seven{FXALGModule::FX_Alg_Obj, [] {
                                                         auto c = ChainFixture::Catalogue();
                                                         c->fx_alg_names.replace(
                                                             20, 20, c->fx_alg_names.mid(140, 20));
                                                         c->fx_alg_param_count[1] = c->fx_alg_param_count[7];
                                                         c->FXAPar[1] = c->FXAPar[7];
                                                         return c;
                                                     }()};
    tool.BevelButton11->click();
    const QString report = tool.EditField1->toPlainText();
    EXPECT_TRUE(
        report.startsWith("1  Plate Reverb\nParamerer count: 4\n\nPar 0\n     min:  0\n     max:  200\n"));
    EXPECT_TRUE(report.contains("Par 1\n     min:  -100\n     max:  100\n     Dtyp:  0\n     Utyp:  0\n"));
    Gallery::Render(tool, QStringLiteral("debug-effect-catalogue"));
    ExpectNoTextCut(&tool);
}

TEST(CatalogueTables, FilesKeepEveryFieldInTheReadersLayout) {
    CatalogueTables t(QByteArray(3, char(9)));
    // A short name and category are padded; a long one is cut.
    t.SetInfo(5, QByteArray("Short"));
    QByteArray info = QByteArray("A name longer than twenty").left(20);
    info += '\0';
    info += char(3);
    info += char(7);
    info += char(9);
    info += "MOD";
    t.SetInfo(1000, info);
    t.SetInfo(1500, ChainFixture::InfoRecord(7));
    // Parameters 0 and 2 of 1000 (1 never arrived) and 60 of 7.
    t.SetParam(1000, 0, ChainFixture::ParamRecord(7, 0));
    t.SetParam(1000, 2, ChainFixture::ParamRecord(7, 1) + "longer than forty");
    t.SetParam(7, 60, ChainFixture::ParamRecord(7, 1));
    t.SetParam(7, 101, ChainFixture::ParamRecord(7, 1)); // beyond the table: dropped
    t.SetPresetName(2, "Hall");

    const QByteArray names = t.NamesFile();
    ASSERT_EQ(names.size(), 1501 * 20);
    EXPECT_EQ(names.mid(20 * 5, 20), QByteArray("Short").leftJustified(20, ' '));
    EXPECT_EQ(names.mid(20 * 1000, 20), QByteArray("A name longer than t"));
    EXPECT_EQ(names.mid(20 * 6, 20), QByteArray(20, ' '));
    const QByteArray categories = t.CategoriesFile();
    ASSERT_EQ(categories.size(), 1501 * 4);
    EXPECT_EQ(categories.mid(4 * 1000, 4), "MOD ");
    const QByteArray offsets = t.OffsetsFile();
    EXPECT_EQ(Bytes::at(offsets, 2 * 1000), 7);
    EXPECT_EQ(Bytes::at(offsets, 2 * 1500 + 1), 0) << "algorithm 1500 keeps its pair";
    ASSERT_EQ(offsets.size(), 2 * 1501);
    const QByteArray counts = t.ParamNumFile();
    ASSERT_EQ(counts.size(), 1501);
    EXPECT_EQ(Bytes::at(counts, 0), 9) << "counts not collected stay as the running catalogue had them";
    EXPECT_EQ(Bytes::at(counts, 1000), 3);
    EXPECT_EQ(t.PresetNamesFile().mid(40, 20), QByteArray("Hall").leftJustified(20, ' '));

    FX_Alg_Class c;
    c.Load(names, categories, counts, offsets, t.PresetNamesFile(), t.ParametersFile());
    EXPECT_EQ(c.algName(1000), "A name longer than t");
    EXPECT_EQ(c.algParOffset(1000), 9);
    EXPECT_EQ(c.get_Param_Name(1000, 0), "Par 0");
    EXPECT_EQ(c.get_Param_Name(1000, 1), "") << "a missing parameter keeps its place";
    EXPECT_EQ(c.get_Param_Name(1000, 2), "Par 1");
    EXPECT_EQ(c.get_Param_Min(1000, 2), -100);
    EXPECT_EQ(c.get_Param_Max(1000, 2), 100);
    EXPECT_EQ(c.get_Param_Name(7, 60), "Par 1") << "parameters beyond 50 are kept";
    EXPECT_TRUE(c.Get_Alg_Param(7, 61).isEmpty());
    EXPECT_EQ(t.Param(7, 101), QByteArray());
    EXPECT_EQ(c.PresetName(2), QByteArray("Hall").leftJustified(20, ' '));
}

TEST(CatalogueTables, TheDevelopersListHasARecordPerNamedAlgorithm) {
    CatalogueTables t;
    EXPECT_TRUE(t.NamesListFile().isEmpty());
    t.SetInfo(7, ChainFixture::InfoRecord(7));
    QByteArray many = ChainFixture::InfoRecord(12);
    many[21] = char(123);
    t.SetInfo(12, many);
    const QByteArray list = t.NamesListFile();
    EXPECT_EQ(list.left(34),
              QByteArray("00007 ") + QByteArray("Plate Reverb").leftJustified(20, ' ') + "0400Rvrb");
    EXPECT_EQ(list.mid(34),
              QByteArray("00012 ") + QByteArray("Stereo Chorus").leftJustified(20, ' ') + "12302Chor")
        << "a count of three digits makes the record 35 bytes";
}

TEST(CatalogueTables, SortedTextListsTheRecordAfterItsNameUpTo501Values) {
    EXPECT_EQ(CatalogueTables::SortedText(QByteArray(20, 'a')), "");
    EXPECT_EQ(CatalogueTables::SortedText(ChainFixture::ParamRecord(7, 1)).count(QLatin1Char(',')), 20);
    EXPECT_TRUE(CatalogueTables::SortedText(ChainFixture::ParamRecord(7, 1)).startsWith("255,156,0,100,"));
    EXPECT_EQ(CatalogueTables::SortedText(QByteArray(700, '\1')).count(QLatin1Char(',')), 501);
}

} // namespace

// The instrument's return carries a walk it cut on, from the item that did not come.
TEST_F(EffectCatalogueTool, TheInstrumentsReturnCarriesOnAWalkItCut) {
    TestSupport::TestClock clock;
    GetFXAlg& tool = open();
    synth->loses = [](const QByteArray& m) { return m.size() > 7 && Bytes::at(m, 5) == 12; };
    SentRequests first;
    tool.BevelButton3->click();
    ASSERT_EQ(first.list.size(), 1u);
    clock.PassSilence();
    ASSERT_FALSE(tool.Walking(GetFXAlg::PresetName));
    SentRequests again;
    emit ModelNotifications::instance().instrumentReturned();
    ASSERT_EQ(again.list.size(), 1u) << "the walk asks again";
    EXPECT_EQ(again.list[0].toHex(' ').toStdString(), first.list[0].toHex(' ').toStdString());
    EXPECT_TRUE(tool.Walking(GetFXAlg::PresetName));
    tool.StopWalks();
}

namespace {

// The effect chain editor's notice and the catalogue tool, as a user without
// the catalogue meets them after the real start-up: the instrument holds the
// catalogue and a chain of six boxes.
class CatalogueFromTheInstrument : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        ChainFixture::HoldCatalogue(*synth);
        ChainFixture::Hold(*synth, 0, kChain, "Big Hall Chain", ChainFixture::SixBoxes());
    }
    void TearDown() override {
        closeEditors();
        WithInstrument::TearDown();
    }
    std::vector<QWidget*> WindowsToClose() override { return {GetFXAlg::ifOpen()}; }
    static void closeEditors() {
        if (FXWin::exists())
            delete &FXWin::instance();
        if (FXSelect::exists())
            delete &FXSelect::instance();
    }
    // The insert chain's editor, as the program's chooser opens it, until its racks are there.
    FXWin& openEditor() {
        App::OpenMainWindow();
        EXPECT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; }));
        Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(0));
        EXPECT_TRUE(FXSelect::exists());
        emit FXSelect::instance().ButEDIT().Click();
        EXPECT_TRUE(FXWin::exists());
        FXWin& w = FXWin::instance();
        EXPECT_TRUE(MidiRig::waitFor([&] { return w.FXRack(5).RACKID == 600; }));
        return w;
    }
    // The menu entry a path of captions names ("MIDI > Receive Data > ..."), or null.
    static Platform::MenuItem* entry(const QStringList& path) {
        const std::vector<Platform::MenuItem*>* items = &App::MenuBar()->Menus();
        Platform::MenuItem* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            for (Platform::MenuItem* i : *items)
                if (i->Text().remove(QLatin1Char('&')) == caption)
                    found = i;
            if (!found)
                return nullptr;
            items = &found->children();
        }
        return found;
    }
    static constexpr int kChain = 35;
    CatalogueFolderCleaner cleaner;
    ScopedValue<bool> told{New_FXModule::CatalogueMissingTold, false};
    ScopedValue<int> end{GetFXAlg::WalkEnd, 700}; // past the fake's last algorithm, 600
    ScopedValue<ChainRef> edited{New_FXModule::EditedChain};
    std::shared_ptr<FX_Alg_Class> running = FXALGModule::FX_Alg_Obj;
    ~CatalogueFromTheInstrument() override { FXALGModule::FX_Alg_Obj = running; }
};

} // namespace

// Without catalogue files the chain editor says so once and names the way to
// them; that way is there in the program's menus: the entry opens the tool,
// whose buttons collect the catalogue from the instrument and write it where
// the start-up reads it. At the next start the racks name their algorithms.
TEST_F(CatalogueFromTheInstrument, TheNoticesWayLeadsToFilesTheRacksReadAtTheNextStart) {
    ASSERT_FALSE(FXALGModule::FX_Alg_Obj && FXALGModule::FX_Alg_Obj->Loaded()) << "no catalogue is shipped";
    FXWin& editor = openEditor();
    ASSERT_EQ(user.messages.size(), 1);
    const QString notice = user.messages[0];
    EXPECT_EQ(editor.FXRack(2).LCD().Caption[1].trimmed(), QStringLiteral("0012")) << "the number alone";
    closeEditors();

    // The menu entry the notice names, enabled in the program's menu bar.
    const QRegularExpression way(QStringLiteral("use (.+?), press"));
    const QRegularExpressionMatch m = way.match(notice);
    ASSERT_TRUE(m.hasMatch()) << notice.toStdString();
    Platform::MenuItem* item = entry(m.captured(1).split(QStringLiteral(" > ")));
    ASSERT_NE(item, nullptr) << m.captured(1).toStdString();
    EXPECT_EQ(item->Name(), QStringLiteral("ReceiveDataGetFXAlgParam"));
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(Commands::IsBound(N::ReceiveDataGetFXAlgParam));
    item->action()->trigger();
    ASSERT_TRUE(GetFXAlg::exists());
    GetFXAlg& tool = GetFXAlg::instance();
    EXPECT_TRUE(tool.isVisible());

    // The buttons the notice names, pressed in its order.
    const struct {
        QPushButton* button;
        std::optional<GetFXAlg::Part> walk;
    } steps[] = {{tool.BevelButton1, GetFXAlg::Info},       {tool.BevelButton2, GetFXAlg::Parameter},
                 {tool.BevelButton3, GetFXAlg::PresetName}, {tool.BevelButton10, std::nullopt},
                 {tool.BevelButton5, std::nullopt},         {tool.BevelButton9, std::nullopt}};
    qsizetype at = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button->text().toStdString());
        const qsizetype named = notice.indexOf(QLatin1Char('"') + step.button->text() + QLatin1Char('"'));
        EXPECT_GT(named, at) << "named by the notice, in its order";
        at = std::max(at, named);
        step.button->click();
        if (step.walk) {
            ASSERT_TRUE(TestSupport::WaitFor([&] { return !tool.Walking(*step.walk); }, 30000));
            EXPECT_TRUE(tool.statA->text().startsWith(QStringLiteral("Done")))
                << tool.statA->text().toStdString();
        } else {
            EXPECT_TRUE(tool.statA->text().startsWith(QStringLiteral("Written into ")))
                << tool.statA->text().toStdString();
        }
    }
    EXPECT_TRUE(notice.endsWith(QStringLiteral("and start the program again.")));
    tool.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next start reads the files: the racks name their algorithms, and nothing is said.
    StartedProgram::Close();
    Resource_Data_Module::ForgetAll();
    New_FXModule::CatalogueMissingTold = false;
    user.messages.clear();
    ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
    ASSERT_TRUE(FXALGModule::FX_Alg_Obj && FXALGModule::FX_Alg_Obj->Loaded());
    FXWin& again = openEditor();
    EXPECT_EQ(again.FXRack(2).LCD().Caption[1], QStringLiteral("CHOR 0012 Stereo Chorus"));
    EXPECT_EQ(again.FXRack(0).LCD().Caption[1], QStringLiteral("RVRB 0007 Plate Reverb"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
}

// The information walk stopped at 600, the other walks done, the three Saves:
// the information is not saved, with a word naming its walk, and the next
// start takes no half catalogue but says what is missing; the walk run to
// its "Done" and saved, the next start has the whole catalogue.
TEST_F(CatalogueFromTheInstrument, AWalkStoppedBeforeItsDoneIsNotSavedAndTheNextStartTakesNoHalfCatalogue) {
    ASSERT_TRUE(Commands::Run(N::ReceiveDataGetFXAlgParam));
    QPointer<GetFXAlg> tool = &GetFXAlg::instance();
    const auto run = [&](QPushButton* button, GetFXAlg::Part part) {
        button->click();
        return TestSupport::WaitFor([&] { return !tool->Walking(part); }, 30000);
    };
    // The reply for 600 does not come before Stop.
    synth->loses = [](const QByteArray& m) {
        return m.size() > 9 && Bytes::at(m, 5) == 12 && Bytes::at(m, 6) == 4 && Bytes::at(m, 7) == 88 &&
               Bytes::at(m, 9) == 0;
    };
    tool->BevelButton1->click();
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return tool->Tables().Alg(12).Name.startsWith("Stereo Chorus"); }, 30000));
    ASSERT_TRUE(MidiRig::waitFor([&] { return tool->statA->text().startsWith("599"); }));
    tool->StopButton->click();
    EXPECT_EQ(tool->statA->text().toStdString(), "Stopped: algorithm information at 600");
    Deliver(Reply(600, 0, 0, 2)); // its reply, late
    EXPECT_EQ(tool->statA->text().toStdString(), "Stopped: algorithm information at 600");
    synth->loses = nullptr;
    ASSERT_TRUE(run(tool->BevelButton2, GetFXAlg::Parameter));
    ASSERT_TRUE(run(tool->BevelButton3, GetFXAlg::PresetName));

    tool->BevelButton10->click();
    EXPECT_EQ(tool->statA->text().toStdString(), "Not saved: the algorithm information walk is not done");
    EXPECT_EQ(
        tool->statC->toPlainText().split('\n').last().toStdString(),
        "Not saved: the algorithm information walk is not done: 101 of 700 did not come, the first 600; "
        "press \"Get Alg Info\" and let it run until it says \"Done\"; the previous files stay");
    tool->BevelButton5->click();
    EXPECT_TRUE(tool->statA->text().startsWith("Written into ")) << tool->statA->text().toStdString();
    tool->BevelButton9->click();
    EXPECT_TRUE(tool->statA->text().startsWith("Written into ")) << tool->statA->text().toStdString();
    tool->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto restart = [&] {
        StartedProgram::Close();
        Resource_Data_Module::ForgetAll();
        New_FXModule::CatalogueMissingTold = false;
        user.messages.clear();
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
    };
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(FXALGModule::FX_Alg_Obj);
    EXPECT_FALSE(FXALGModule::FX_Alg_Obj->Loaded()) << "no half catalogue is taken";
    EXPECT_TRUE(FXALGModule::FX_Alg_Obj->Damage().contains("FXAlg_Names.bin is missing"))
        << FXALGModule::FX_Alg_Obj->Damage().join('\n').toStdString();
    FXWin& editor = openEditor();
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains("FXAlg_Names.bin is missing")) << user.messages[0].toStdString();
    EXPECT_EQ(editor.FXRack(5).LCD().Caption[1].trimmed().toStdString(), "0600") << "the number alone";
    closeEditors();

    // The information walk run to its "Done" and saved: the next start has the whole catalogue.
    ASSERT_TRUE(Commands::Run(N::ReceiveDataGetFXAlgParam));
    tool = &GetFXAlg::instance();
    ASSERT_TRUE(run(tool->BevelButton1, GetFXAlg::Info));
    tool->BevelButton10->click();
    EXPECT_TRUE(tool->statA->text().startsWith("Written into ")) << tool->statA->text().toStdString();
    tool->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(FXALGModule::FX_Alg_Obj && FXALGModule::FX_Alg_Obj->Loaded());
    EXPECT_EQ(FXALGModule::FX_Alg_Obj->algName(600).toStdString(), "EQ 3 Band");
    FXWin& again = openEditor();
    EXPECT_EQ(again.FXRack(5).LCD().Caption[1].trimmed().right(9).toStdString(), "EQ 3 Band");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
}
