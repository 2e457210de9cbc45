// MIDI > Receive Data and Transmit Data after the real start-up, against a
// fake instrument that answers the object protocol.
#include "app/App.h"
#include "editors/effects/FXSelect.h"
#include "editors/multi/SetupArrangeClass.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/Menu_Module.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/loader/LoaderSends.h"
#include "midi/ClockWin.h"
#include "midi/IOClass.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/M_REC.h"
#include "midi/M_TRN.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/WriteStore.h"
#include "platform/CommandNames.h"
#include "platform/MenuHandlers.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/PowerCycle.h"
#include "support/ProgramLibraryState.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedInterval.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"
#include "support/WhileOpen.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/Static_Text.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/RenWin.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

namespace N = Commands::Names;
using Fault = FakeObjectProtocol::Fault;
using FK = FakeObjectProtocol::FaultKind;

QByteArray bytes(int size, char fill) {
    return QByteArray(size, fill);
}
// An object of the type: algorithms are 24 bytes, the others as asked.
QByteArray object(int type, int size, char fill) {
    return QByteArray(type == 149 ? 24 : size, fill);
}

class BulkTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        // As once the instrument said who it is: a transfer with none
        // connected is refused, and the start-up's look ends no test here.
        if (StartUpHandshake* handshake = StartUpHandshake::current())
            handshake->Cancel();
        Global_Module::offline = true;
        NQ1_File_Module::ForgetLoad();
        // As after the start-up's load: what a receive brings is written.
        App::WorkingCopiesSafeToSave = true;
        App::FollowStoredObjectChanges();
        connect();
    }
    // The working copy of type is on disk once the writes beside the window have ended.
    static bool copyWritten(int type) {
        const QString path =
            NQ1_File_Module::WorkingCopyFolder() + "/" + NQ1_File_Module::get_obj_data_file_name(type);
        return TestSupport::WaitFor([&] {
            return !NQ1_File_Module::WorkingCopyWriteRunning() && !Declaration_Module::NQ1OBJ->AnyChanged() &&
                   QFileInfo::exists(path);
        });
    }
    void TearDown() override {
        m_timers.clear();
        StartedProgram::CloseAfterTransfers();
    }
    void connect() {
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged,
                         &m_context, [this](int type, int number) {
                             if (number < 0)
                                 repainted << type;
                         });
    }

    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }
    bool holds(int type, int64_t id) {
        const MemoryBlock* image = store().ImageOf(type, id);
        return image != nullptr && image->size() > 0;
    }
    void put(int type, int64_t id, const QByteArray& name, const QByteArray& data) {
        ASSERT_TRUE(store().Visit(type, id, [&](auto& slot) {
            slot.PUT(MemoryBlock::fromByteArray(data),
                     MemoryBlock::fromByteArray(name.leftJustified(20, '\0')));
        }));
    }

    // Runs step on the open dialog of type T every 2 ms until it returns true.
    template <class T> void WhileOpen(std::function<bool(T&)> step) {
        TestSupport::RunWhileOpen<T>(m_timers, std::move(step));
    }
    // Types the range into the dialog's fields and presses Start, once.
    template <class T> void StartWith(int64_t from, int64_t to) {
        WhileOpen<T>([from, to](T& w) {
            w.E_From->setText(QString::number(from));
            w.E_To->setText(QString::number(to));
            QTest::mouseClick(w.StartCom, Qt::LeftButton);
            return true;
        });
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    RecordingPrompt user; // answers no
    ScopedValue<bool> saidWhoItIs{Global_Module::offline};
    QList<int> repainted;
    QObject m_context;
    std::vector<std::unique_ptr<QTimer>> m_timers;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    // What a receive brings is written beside the window, as in the program.
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{
        App::SaveWorkingCopies, [] { return NQ1_File_Module::PreSave_App(); }};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    // A silent object is asked again after this (a second for a user); a
    // finished scan closes its dialog after that (a fifth of a second).
    ScopedInterval repeat{ClockWin::instance().TimerRR(), 150};
    ScopedValue<int> closing{M_REC::CloseMs, 1};
};

struct KindCase {
    Commands::Name<bool()> command;
    int type;
    int first; // the dialog's default first number
    const char* title;
};

// Every receive command of the MIDI menu: the instrument holds the first and
// the third number of a range of three; the second is emptied in the store.
const KindCase kReceiveKinds[] = {
    {N::ReceiveProgramBank, 138, 4096, "Receive Programs:"},
    {N::ReceiveSetupBank, 155, 4096, "Receive Multi:"},
    {N::ReceiveDataFXData, 156, 4096, "Receive FX Chains:"},
    {N::ReceiveDataAlgorithms, 149, 4096, "Receive Algs:"},
    {N::ReceiveDataFXAlgs, 157, 1, "Receive FX Algs:"},
    {N::ReceiveDataSongs, 112, 4096, "Receive Songs:"},
    {N::ReceiveDataPatternsShift, 163, 4096, "Receive Shift Patterns:"},
    {N::ReceiveDataPatternsVelocity, 164, 4096, "Receive Velocity Patterns:"},
    {N::ReceiveDataPatternIntonation, 103, 32, "Receive Intonation Table:"},
    {N::ReceiveDataKeyMaps, 133, 4096, "Receive Keymaps:"},
    {N::ReceiveDataSamples, 158, 1, "Receive Samples:"},
    {N::ReceiveDataFXPresets, 151, 1, "Receive FX Presets:"},
    {N::ReceiveDataArpPresets, 168, 4096, "Receive Arp Presets:"},
    {N::ReceiveDataCCSeqPresets, 174, 1, "Receive CCS Presets:"},
};

TEST_F(BulkTransfer, ReceiveEveryKindFillsTheRangeEmptiesMissingSlotsSavesAndRepaints) {
    for (const KindCase& c : kReceiveKinds) {
        SCOPED_TRACE(c.command.text);
        repainted.clear();
        const int64_t a = c.first + 10;
        synth.objects.Put(c.type, a, "First", object(c.type, 300, 'a'));
        synth.objects.Put(c.type, a + 2, "Third", object(c.type, 2600, 'c')); // two chunks
        const bool kept = store().ImageOf(c.type, a + 1) != nullptr;
        if (kept)
            put(c.type, a + 1, "Stale", object(c.type, 40, 's'));
        QString title;
        WhileOpen<M_REC>([&](M_REC& w) {
            title = w.StatT->text();
            return true;
        });
        StartWith<M_REC>(a, a + 2);
        ASSERT_TRUE(Commands::Call(c.command).value_or(false));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(M_REC::ifOpen(), nullptr) << "closed after the scan";
        if (!kept)
            continue; // a kind the store does not keep: the scan runs all the same
        EXPECT_TRUE(holds(c.type, a));
        // The store never empties a sample setting.
        EXPECT_EQ(holds(c.type, a + 1), c.type == 158) << "a number the instrument does not have is emptied";
        EXPECT_TRUE(holds(c.type, a + 2));
        if (c.type != 149) {
            EXPECT_EQ(store().ImageOf(c.type, a + 2)->size(), 20 + 2600);
        }
        EXPECT_TRUE(repainted.contains(c.type));
        const QString copy = NQ1_File_Module::get_obj_data_file_name(c.type);
        if (!copy.isEmpty()) {
            EXPECT_TRUE(copyWritten(c.type)) << copy.toStdString();
        }
    }
}

// An open chain chooser shows every id once a receive of chains has ended,
// the new ones among them; a receive of another kind leaves its list as it is.
TEST_F(BulkTransfer, AChainReceiveShowsAllChainsInAnOpenChainChooser) {
    Commands::Run(N::EffectChainChooser, 503, 0, 0, int64_t(0));
    QPointer<FXSelect> w = &FXSelect::instance();
    ASSERT_EQ(w->Mode(), 1);
    synth.objects.Put(138, 4110, "Prog", object(138, 300, 'p'));
    StartWith<M_REC>(4110, 4110);
    ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Mode(), 1) << "programs received";
    synth.objects.Put(156, 4110, "Chain", object(156, 400, 'c'));
    StartWith<M_REC>(4110, 4110);
    ASSERT_TRUE(Commands::Call(N::ReceiveDataFXData).value_or(false));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Mode(), 3) << "chains received";
    w->close();
}

// Each fault of the instrument, and the user's cancel: what arrived is kept,
// the failure is named and the dialog does not close as if all went well.
TEST_F(BulkTransfer, ReceiveFaultsAreNamedAndWhatArrivedIsKept) {
    struct Case {
        const char* what;
        std::optional<Fault> fault;
        bool cancel;
        const char* named; // in the failure line; nullptr: no failure line (cancelled)
    };
    const Case cases[] = {
        {"checksum", Fault{0x00, 4102, FK::CorruptChecksum}, false, "4102: bad checksum"},
        {"offset", Fault{0x00, 4102, FK::WrongOffset}, false, "4102: chunk at offset"},
        {"short chunk", Fault{0x00, 4102, FK::ShortChunk}, false, "4102: chunk declares"},
        {"refused", Fault{0x20, 4102, FK::Refuse, 9}, false, "4102: object being edited"},
        {"silent", Fault{0x20, 4102, FK::Drop, 0, 100}, false, "4102: no reply from the instrument"},
        {"cancel", Fault{0x20, 4102, FK::Drop, 0, 100}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        NQ1_File_Module::ForgetLoad();
        Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
        synth.objects.Store.clear();
        synth.objects.Faults.clear();
        synth.objects.Put(138, 4100, "Lead", bytes(700, 'l'));
        synth.objects.Put(138, 4102, "Pad", bytes(700, 'p'));
        synth.objects.Put(138, 4103, "Bass", bytes(700, 'b'));
        if (c.fault)
            synth.objects.Faults.push_back(*c.fault);
        user.questions.clear();
        QString failed;
        QStringList seen;
        StartWith<M_REC>(4100, 4103);
        WhileOpen<M_REC>([&](M_REC& w) {
            if (seen.isEmpty() || seen.last() != w.Stat->text())
                seen << w.Stat->text();
            if (c.cancel && w.Stat->text().startsWith("Checking... 4101")) {
                QTest::mouseClick(w.CancelCom, Qt::LeftButton);
                return true;
            }
            if (!w.Stat->text().startsWith("Failed"))
                return false;
            failed = w.Stat->text();
            EXPECT_EQ(w.CancelCom->text(), "Close");
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        });
        testing::internal::CaptureStderr();
        const bool ran = Commands::Call(N::ReceiveProgramBank).value_or(false);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ran);
        EXPECT_EQ(M_REC::ifOpen(), nullptr);
        EXPECT_TRUE(holds(138, 4100)) << "what arrived stays";
        EXPECT_FALSE(holds(138, 4102)) << "the failed object is not taken";
        auto engine = ObjectModule::I_O_I;
        EXPECT_FALSE(engine->Receive_ON);
        EXPECT_FALSE(engine->Controls) << "the engine lets go of the dialog";
        EXPECT_FALSE(ClockWin::instance().TimerRR().isActive());
        if (c.named == nullptr) {
            EXPECT_TRUE(engine->Cancelled);
            EXPECT_EQ(log.find("error in"), std::string::npos) << "the user's cancel is no error: " << log;
            EXPECT_FALSE(holds(138, 4103));
            EXPECT_TRUE(copyWritten(138)) << "what arrived before the cancel is written";
            continue;
        }
        EXPECT_TRUE(failed.contains(c.named)) << failed.toStdString();
        if (c.fault->kind == FK::Drop) {
            // The scan waited on the silent number and then asked, once.
            EXPECT_TRUE(seen.contains("Checking... 4101")) << seen.join(" | ").toStdString();
            EXPECT_EQ(user.questions, QStringList{"Request object ID# 4102 again?"});
            EXPECT_FALSE(holds(138, 4103)) << "the scan ended at the silent number";
        } else {
            EXPECT_TRUE(holds(138, 4103)) << "the scan goes on after a failed object";
        }
    }
}

TEST_F(BulkTransfer, ReceiveStatusLineNamesEachNumber) {
    synth.objects.Put(138, 4100, "Lead", bytes(700, 'l'));
    // The instrument stays silent on 4101 once: the status line holds meanwhile.
    synth.objects.Faults.push_back({0x20, 4101, FK::Drop, 0, 1});
    QStringList seen;
    StartWith<M_REC>(4100, 4101);
    WhileOpen<M_REC>([&](M_REC& w) {
        if (seen.isEmpty() || seen.last() != w.Stat->text())
            seen << w.Stat->text();
        EXPECT_EQ(w.PBar->maximum(), 1);
        return false;
    });
    ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    // The instrument's names are 20 characters, blank-filled.
    EXPECT_TRUE(seen.contains("Receiving... 4100  Lead                ")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(user.questions.isEmpty()) << "one repeat brought the answer";
    EXPECT_FALSE(holds(138, 4101));
}

// A range the instrument holds nothing of (it answers "not found" for each
// number) is said on the dialog's line, which stays until closed.
TEST_F(BulkTransfer, AReceiveThatFindsNothingSaysSo) {
    synth.objects.Put(138, 4100, "Lead", bytes(700, 'l'));
    QString said;
    StartWith<M_REC>(5000, 5002);
    WhileOpen<M_REC>([&](M_REC& w) {
        if (w.CancelCom->text() != "Close")
            return false;
        said = w.StatusText();
        QTest::mouseClick(w.CancelCom, Qt::LeftButton);
        return true;
    });
    ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    EXPECT_EQ(said, "Nothing received: the instrument holds none from 5000 to 5002.");
    EXPECT_EQ(M_REC::ifOpen(), nullptr);
    EXPECT_TRUE(user.questions.isEmpty());
}

TEST_F(BulkTransfer, ReceiveRangeChecks) {
    struct Case {
        int command; // 0 programs, 1 intonation tables
        const char* from;
        const char* to;
        const char* fromShown; // the fields after typing and Start
        const char* toShown;
        bool wrong; // "Wrong Range!"
    };
    const Case cases[] = {
        {0, "4200", "4100", "4200", "4100", true},
        {0, "0", "4096", "1", "4096", false}, // typing 0 turns into 1
        {0, "4096", "9000", "4096", "8191", false},
        {0, "0012abc", "12.9", "12", "12", false}, // rewritten at Start
        {1, "32", "200", "32", "132", false},      // intonation tables end at 132
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        user.messages.clear();
        QString from, to;
        WhileOpen<M_REC>([&](M_REC& w) {
            w.E_From->setText(c.from);
            w.E_To->setText(c.to);
            // Only the range is looked at: the instrument answers nothing here.
            synth.objects.Faults.assign(1, Fault{0x20, -1, FK::Drop, 0, 1000});
            QTest::mouseClick(w.StartCom, Qt::LeftButton);
            from = w.E_From->text();
            to = w.E_To->text();
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        });
        ASSERT_TRUE(Commands::Call(c.command == 0 ? N::ReceiveProgramBank : N::ReceiveDataPatternIntonation)
                        .value_or(false));
        EXPECT_EQ(from, c.fromShown);
        EXPECT_EQ(to, c.toShown);
        EXPECT_EQ(user.messages, c.wrong ? QStringList{"Wrong Range!"} : QStringList{});
    }
    synth.objects.Faults.clear();
}

TEST_F(BulkTransfer, UnknownKindsOpenNoDialog) {
    for (int kind : {0, 2, 9999}) {
        EXPECT_FALSE(Commands::Call(N::BulkReceive, kind).value_or(true));
        EXPECT_FALSE(Commands::Call(N::BulkTransmit, kind).value_or(true));
    }
    // The receive-only kinds have no transmit.
    EXPECT_FALSE(Commands::Call(N::BulkTransmit, 301).value_or(true));
    EXPECT_FALSE(Commands::Call(N::BulkTransmit, 1313).value_or(true));
}

// Every transmit command of the MIDI menu sends the objects of the range
// that hold data, each acknowledged, and closes.
const KindCase kTransmitKinds[] = {
    {N::TransmitDataProgramBanks, 138, 4096, "Transmit Programs:"},
    {N::TransmitDataSetups, 155, 4096, "Transmit Multi"},
    {N::TransmitDataFXChains, 156, 4096, "Transmit FX Chains:"},
    {N::TransmitDataAlgorithms, 149, 4096, "Transmit Algs:"},
    {N::TransmitDataSongs, 112, 4096, "Transmit Songs:"},
    {N::TransmitDataShiftPatterns, 163, 4096, "Transmit Shift Pattern Data:"},
    {N::TransmitDataVelocityPatterns, 164, 4096, "Transmit Velocity Pattern Data:"},
    {N::TransmitDataIntonationTable, 103, 32, "Transmit Intonation Table Data:"},
    {N::TransmitDataKeyMaps, 133, 4096, "Transmit Keymap Data:"},
    {N::TransmitDataSamples, 158, 4096, "Transmit Sample Setting Data:"},
    {N::TransmitDataArpPreset, 168, 4096, "Transmit Arp Preset Data:"},
    {N::TransmitDataArpPresets, 168, 4096, "Transmit Arp Preset Data:"},
    {N::TransmitDataCCSeqPresets, 174, 4096, "Transmit CCS Preset Data:"},
};

TEST_F(BulkTransfer, TransmitEveryKindSendsTheObjectsThatHoldData) {
    for (const KindCase& c : kTransmitKinds) {
        SCOPED_TRACE(c.command.text);
        synth.objects.Store.clear();
        const int64_t a = c.first + 10;
        put(c.type, a, "First", object(c.type, 300, 'a'));
        put(c.type, a + 2, "Third", object(c.type, 1500, 'c')); // two data chunks
        QString title;
        WhileOpen<M_TRN>([&](M_TRN& w) {
            title = w.StatT->text();
            return true;
        });
        StartWith<M_TRN>(a, a + 2);
        ASSERT_TRUE(Commands::Call(c.command).value_or(false));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(M_TRN::ifOpen(), nullptr) << "closed when the last message was acknowledged";
        EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
        EXPECT_NE(synth.objects.Find(c.type, a), nullptr);
        EXPECT_EQ(synth.objects.Find(c.type, a + 1), nullptr) << "an empty slot is not sent";
        ASSERT_NE(synth.objects.Find(c.type, a + 2), nullptr);
        EXPECT_EQ(synth.objects.Find(c.type, a + 2)->data.size(), c.type == 149 ? 24 : 1500);
    }
}

// A range that holds nothing to send leaves the dialog up for another range,
// where it stood, saying so; Start on that one runs the queue in the same
// dialog.
TEST_F(BulkTransfer, TransmitAnEmptyRangeKeepsTheDialogForTheNext) {
    put(138, 4120, "Lead", bytes(300, 'l'));
    int starts = 0;
    int drags = 0;
    std::optional<QPoint> stood;
    QPoint cameBackAt;
    QString said;
    WhileOpen<M_TRN>([&](M_TRN& w) {
        if (Write_Module::SendSpoolON)
            return false;
        if (starts == 0) {
            // Where the user dragged it (the window manager moves the window),
            // once it has got there: a drag while the box is still held over
            // its window as it shows is taken back, and the user drags again.
            if (!stood)
                stood = w.frameGeometry().topLeft() + QPoint(37, 23);
            if (w.frameGeometry().topLeft() != *stood) {
                if (++drags > 2500) {
                    ADD_FAILURE() << "the dialog never stood where it was dragged: at "
                                  << w.frameGeometry().x() << "," << w.frameGeometry().y();
                    w.close();
                    return true;
                }
                w.windowHandle()->setFramePosition(*stood);
                return false;
            }
        } else {
            cameBackAt = w.frameGeometry().topLeft();
            said = w.StatusText();
        }
        w.E_From->setText(QString::number(starts == 0 ? 4100 : 4120));
        w.E_To->setText(QString::number(starts == 0 ? 4102 : 4120));
        ++starts;
        QTest::mouseClick(w.StartCom, Qt::LeftButton);
        return starts == 2;
    });
    ASSERT_TRUE(Commands::Call(N::TransmitDataProgramBanks).value_or(false));
    EXPECT_EQ(starts, 2) << "the dialog came back after the empty range";
    EXPECT_EQ(cameBackAt, stood.value_or(QPoint()));
    EXPECT_EQ(said, "Nothing sent: none from 4100 to 4102 is held here to send.");
    EXPECT_NE(synth.objects.Find(138, 4120), nullptr);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    EXPECT_EQ(M_TRN::ifOpen(), nullptr);
}

TEST_F(BulkTransfer, TransmitFaultsStopCancelAndWrongRange) {
    struct Case {
        const char* what;
        std::optional<Fault> fault;
        enum { Wait, Stop, Cancel, WrongRange } user;
        const char* named; // in the failure line
        bool thirdSent;    // the object at 4102 reached the instrument
    };
    const Case cases[] = {
        {"refused save", Fault{0x21, 4102, FK::Refuse, 8}, Case::Wait, "no memory to process", false},
        {"no acknowledgement", Fault{0x01, 4102, FK::Drop, 0, 100}, Case::Wait,
         "no acknowledgement from the instrument (Program: 4102", false},
        {"stopped", std::nullopt, Case::Stop, "Stopped", false},
        {"cancelled", Fault{0x01, 4102, FK::Drop, 0, 100}, Case::Cancel, nullptr, false},
        {"wrong range", std::nullopt, Case::WrongRange, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TestClock clock;
        synth.objects.Store.clear();
        synth.objects.Faults.clear();
        user.messages.clear();
        synth.objects.Requests.clear();
        // Stop pressed while the first program's save is on its way.
        synth.onRequest = [&c](const QByteArray& m) {
            if (c.user == Case::Stop && m.size() > 6 && m[6] == 0x21 && M_TRN::ifOpen())
                QTest::mouseClick(M_TRN::ifOpen()->StopCom, Qt::LeftButton);
        };
        put(138, 4100, "Lead", bytes(300, 'l'));
        put(138, 4102, "Pad", bytes(300, 'p'));
        if (c.fault)
            synth.objects.Faults.push_back(*c.fault);
        // The time-out passes once the instrument has dropped the data of 4102,
        // or once the stopped queue holds still after the save of 4100.
        if (c.user == Case::Wait && c.fault && c.fault->kind == FK::Drop)
            clock.PassSilenceWhen([&] { return synth.objects.Asked(0x01, 4102); });
        if (c.user == Case::Stop)
            clock.PassSilenceWhen([] { return Write_Module::SendSpool && Write_Module::SendSpool->Paused; });
        QString shown;
        int maximum = 0;
        bool startEnabled = true;
        WhileOpen<M_TRN>([&](M_TRN& w) {
            if (c.user == Case::WrongRange) {
                w.E_From->setText("4102");
                w.E_To->setText("4100");
            }
            QTest::mouseClick(w.StartCom, Qt::LeftButton);
            if (c.user == Case::WrongRange)
                QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        });
        WhileOpen<M_TRN>([&](M_TRN& w) {
            if (!Write_Module::SendSpoolON && c.user != Case::Wait)
                return false;
            startEnabled = startEnabled && w.StartCom->isEnabled();
            if (c.user == Case::Stop) {
                if (!w.Stat->text().startsWith("Stopped"))
                    return false;
            } else if (c.user == Case::Cancel) {
                if (synth.objects.Find(138, 4100) != nullptr) {
                    QTest::mouseClick(w.CancelCom, Qt::LeftButton);
                    return true;
                }
                return false;
            } else if (!w.Stat->text().startsWith("Failed")) {
                return false;
            }
            shown = w.Stat->text();
            maximum = w.PBar->maximum();
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        });
        ASSERT_TRUE(Commands::Call(N::TransmitDataProgramBanks).value_or(false));
        EXPECT_EQ(M_TRN::ifOpen(), nullptr);
        EXPECT_FALSE(Write_Module::SendSpoolON);
        EXPECT_EQ(synth.objects.Find(138, 4102) != nullptr, c.thirdSent);
        if (c.user == Case::WrongRange) {
            EXPECT_EQ(user.messages, QStringList{"Wrong Range!"});
            EXPECT_TRUE(synth.objects.Requests.empty()) << "nothing was sent";
            continue;
        }
        EXPECT_TRUE(startEnabled) << "Start is never disabled";
        EXPECT_NE(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done) << "no false success";
        if (c.named != nullptr) {
            EXPECT_TRUE(shown.contains(c.named)) << shown.toStdString();
            EXPECT_EQ(maximum, 6) << "two programs of prepare, data and save";
        }
        // A late acknowledgement drives nothing. What was sent before the
        // dialog ended may still be on its way to the instrument: it counts.
        TestSupport::SettleLog([&] { return synth.objects.Requests.size(); });
        const size_t sent = synth.objects.Requests.size();
        clock.PassSilence();
        TestSupport::SettleLog([&] { return synth.objects.Requests.size(); });
        EXPECT_EQ(synth.objects.Requests.size(), sent);
    }
    synth.onRequest = nullptr;
}

// Stop holds the queue after the message in flight; Start takes it up there,
// and everything left reaches the instrument.
TEST_F(BulkTransfer, TransmitStoppedThenStartedContinuesWhereItStood) {
    TestSupport::TestClock clock;
    synth.onRequest = [](const QByteArray& m) {
        if (m.size() > 6 && m[6] == 0x21 && M_TRN::ifOpen() && !Write_Module::SendSpool->Pause)
            QTest::mouseClick(M_TRN::ifOpen()->StopCom, Qt::LeftButton);
    };
    put(138, 4100, "Lead", bytes(300, 'l'));
    put(138, 4102, "Pad", bytes(300, 'p'));
    clock.PassSilenceWhen([] { return Write_Module::SendSpool && Write_Module::SendSpool->Paused; });
    StartWith<M_TRN>(4100, 4102);
    bool stoppedBeforeTheSecond = false;
    WhileOpen<M_TRN>([&](M_TRN& w) {
        if (!w.Stat->text().startsWith("Stopped"))
            return false;
        stoppedBeforeTheSecond = synth.objects.Find(138, 4100) != nullptr && !synth.objects.Asked(0x06, 4102);
        synth.onRequest = nullptr;
        EXPECT_TRUE(w.StartCom->isEnabled());
        QTest::mouseClick(w.StartCom, Qt::LeftButton);
        return true;
    });
    ASSERT_TRUE(Commands::Call(N::TransmitDataProgramBanks).value_or(false));
    EXPECT_TRUE(stoppedBeforeTheSecond);
    EXPECT_EQ(M_TRN::ifOpen(), nullptr) << "closed when the last message was acknowledged";
    EXPECT_FALSE(Write_Module::SendSpoolON);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    ASSERT_NE(synth.objects.Find(138, 4102), nullptr);
    EXPECT_EQ(synth.objects.Find(138, 4102)->data, bytes(300, 'p'));
}

// Stop then Start while a message is on its way: the stop is withdrawn, the
// run goes on at the acknowledgement, and nothing goes out twice.
TEST_F(BulkTransfer, TransmitStartedAgainBeforeTheStopTookHoldSendsNothingTwice) {
    synth.onRequest = [](const QByteArray& m) {
        if (m.size() > 6 && m[6] == 0x21 && M_TRN::ifOpen() && !Write_Module::SendSpool->Pause) {
            QTest::mouseClick(M_TRN::ifOpen()->StopCom, Qt::LeftButton);
            ASSERT_TRUE(Write_Module::SendSpool->Pause);
            QTest::mouseClick(M_TRN::ifOpen()->StartCom, Qt::LeftButton);
        }
    };
    put(138, 4100, "Lead", bytes(300, 'l'));
    put(138, 4102, "Pad", bytes(300, 'p'));
    StartWith<M_TRN>(4100, 4102);
    ASSERT_TRUE(Commands::Call(N::TransmitDataProgramBanks).value_or(false));
    synth.onRequest = nullptr;
    EXPECT_EQ(M_TRN::ifOpen(), nullptr);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    EXPECT_NE(synth.objects.Find(138, 4102), nullptr);
    int prepares = 0;
    for (const QByteArray& r : synth.objects.Requests)
        prepares += r.size() > 6 && r[6] == 0x06;
    EXPECT_EQ(prepares, 2) << "one prepare per program";
}

} // namespace

namespace {

// The main window's FILE and MIDI buttons open the menus of the bank shown;
// the MIDI menu's entries open the bulk dialogs for user programs or multis.
TEST_F(BulkTransfer, MainWindowMidiButtonOpensTheBankTransfers) {
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    Global_Module::offline = true; // the main window's opening asked again who is there
    struct Case {
        int mode; // Tarvo_SelectMode: 1 programs, 0 multis
        const char* entry;
        const char* title;
        QStringList offered;
    };
    const QStringList programs{"Receive USER programs ", "Send USER programs "};
    const QStringList multis{"Receive Multi All  Data", "-", "Send Multi All Data "};
    const Case cases[] = {
        {1, "Receive USER programs ", "Receive Programs:", programs},
        {1, "Send USER programs ", "Transmit USER Programs:", programs},
        {0, "Receive Multi All  Data", "Receive Multi:", multis},
        {0, "Send Multi All Data ", "Transmit Multi", multis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        BankCont::Tarvo_SelectMode(c.mode);
        QStringList offered;
        QPoint shownAt;
        MenuTree::Runner = [&](const MenuTree& menu, QPoint at) -> std::optional<int> {
            shownAt = at;
            std::optional<int> chosen;
            for (const MenuEntry& e : menu.entries) {
                offered << e.caption;
                if (e.caption == c.entry)
                    chosen = e.tag;
            }
            return chosen;
        };
        QString title;
        auto record = [&title](auto& w) {
            title = w.StatT->text();
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        };
        WhileOpen<M_REC>(record);
        WhileOpen<M_TRN>(record);
        QTest::mouseClick(bank->mButMIDI, Qt::LeftButton);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(shownAt, bank->mButMIDI->mapToGlobal(QPoint(0, bank->mButMIDI->height())))
            << "the menu opens just below the button";
        m_timers.clear();
    }
    BankCont::Tarvo_SelectMode(1);
    QStringList offered;
    MenuTree::Runner = [&](const MenuTree& menu, QPoint) -> std::optional<int> {
        for (const MenuEntry& e : menu.entries)
            offered << e.caption;
        return std::nullopt;
    };
    QTest::mouseClick(bank->mButFILE, Qt::LeftButton);
    EXPECT_EQ(offered, (QStringList{"Load User Program Data ", "Save User Program Data ", "-",
                                    "Program Object Loader "}));
    offered.clear();
    BankCont::Tarvo_SelectMode(0);
    QTest::mouseClick(bank->mButFILE, Qt::LeftButton);
    EXPECT_EQ(offered,
              (QStringList{"Load Multi User Data", "Save Multi User Data", "-",
                           "Load/Write Multi Arrangement from File", "Save Multi Arrangement As..."}));
    BankCont::Tarvo_SelectMode(1);
}

// Emptying a bank of the local store drops objects for good: it asks first.
TEST_F(BulkTransfer, EmptyingABankAsksFirst) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        user.answer = yes;
        user.questions.clear();
        repainted.clear();
        for (int n : {4096, 4097, 4224, 4225}) {
            put(138, n, "Prog", bytes(100, 'p'));
            put(155, n, "Multi", bytes(100, 'm'));
        }
        Menu_Module::HandlerPopUpBank(32, 700);
        ASSERT_EQ(user.questions.size(), 1);
        EXPECT_TRUE(user.questions[0].contains("4097 to 4224")) << user.questions[0].toStdString();
        EXPECT_TRUE(holds(138, 4096));
        EXPECT_EQ(holds(138, 4097), !yes);
        EXPECT_EQ(holds(138, 4224), !yes);
        EXPECT_TRUE(holds(138, 4225));
        Menu_Module::HandlerPopUpSetupBank(7);
        ASSERT_EQ(user.questions.size(), 2);
        EXPECT_EQ(holds(155, 4096), !yes);
        EXPECT_EQ(holds(155, 4225), !yes);
        EXPECT_EQ(repainted, yes ? (QList<int>{138, 155}) : QList<int>{});
    }
}

// After a bank file was loaded the lists are repainted and the user is
// offered to send the bank; No sends nothing.
TEST_F(BulkTransfer, LoadedBankFilesOfferToTransmit) {
    struct Case {
        int fileKind;
        const char* question;
        const char* title; // of the transmit dialog on Yes
        int type;
    };
    const Case cases[] = {
        {10, "Transmit Program Data to USER Bank \nThis will replace existing programs in USER Bank.",
         "Transmit USER Programs:", 138},
        {15, "Transmit Multi Data?\nThis may replace existing Multis.", "Transmit Multi", 155},
        {1, "Transmit Alg User Data?\nThis may replace existing User Algs.", "Transmit Algs:", 149},
    };
    // The algorithm bank is offered only from its window.
    ScopedValue<int> algBank{Declaration_Module::ALGBank_Win, 1};
    for (const Case& c : cases) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(c.fileKind * 10 + yes);
            user.answer = yes;
            user.questions.clear();
            repainted.clear();
            QString title;
            WhileOpen<M_TRN>([&title](M_TRN& w) {
                title = w.StatT->text();
                QTest::mouseClick(w.CancelCom, Qt::LeftButton);
                return true;
            });
            ASSERT_NE(NQ1_File_Module::AfterBankLoad, nullptr);
            NQ1_File_Module::AfterBankLoad(c.fileKind);
            EXPECT_EQ(user.questions, QStringList{c.question});
            EXPECT_EQ(user.boxesWithNo.value(user.boxesWithNo.size() - 1), true) << "the No/Yes/Cancel box";
            EXPECT_EQ(title, yes ? c.title : "");
            EXPECT_EQ(repainted, QList<int>{c.type});
            m_timers.clear();
        }
    }
    // Loaded without the algorithm bank window: repainted, nothing offered.
    Declaration_Module::ALGBank_Win = 0;
    user.answer = true;
    user.questions.clear();
    repainted.clear();
    NQ1_File_Module::AfterBankLoad(1);
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(repainted, QList<int>{149});
}

// An empty algorithm bank the program saves, and an empty multi bank, load
// back as nothing: the list is repainted and the transmit is still offered.
TEST_F(BulkTransfer, EmptyBankFilesLoadWithARepaintAndTheQuestion) {
    ScopedValue<int> algBank{Declaration_Module::ALGBank_Win, 1};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A store without algorithms: the program writes the bank's two tags only.
    ScopedValue<std::shared_ptr<NQ1Class>> empty{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    const QString algs = dir.filePath("empty.alg");
    ASSERT_TRUE(NQ1_File_Module::Save_Bank_Obj(1, false, algs));
    const QString multis = dir.filePath("empty.multis");
    {
        QFile f(multis);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Set**Bank><Set**Bank");
    }
    user.answer = false;
    NQ1_File_Module::LoadTo_Bank_Alg_File(false, algs);
    EXPECT_EQ(user.questions, QStringList{"Transmit Alg User Data?\nThis may replace existing User Algs."});
    EXPECT_EQ(repainted, QList<int>{149});
    user.questions.clear();
    repainted.clear();
    NQ1_File_Module::LoadTo_Bank_Setup(false, multis, true);
    EXPECT_EQ(user.questions, QStringList{"Transmit Multi Data?\nThis may replace existing Multis."});
    EXPECT_EQ(repainted, QList<int>{155});
}

} // namespace

namespace {

// The bank lists' context menus: what each slot offers, and the entries
// that write refuse factory slots and ask before replacing or deleting.
TEST_F(BulkTransfer, ContextMenusOfTheBankLists) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
    put(138, 12, "Factory", bytes(100, 'f'));
    put(138, 4100, "Lead", bytes(100, 'l'));
    put(155, 4100, "Split", bytes(100, 'm'));
    QStringList offered;
    std::optional<int> choice;
    MenuTree::Runner = [&](const MenuTree& menu, QPoint) -> std::optional<int> {
        offered.clear();
        for (const MenuEntry& e : menu.entries)
            offered << e.caption + (e.enabled ? "" : " (off)");
        return choice;
    };
    struct Case {
        bool multi;
        int number;
        QStringList entries; // none: no menu
    };
    const Case cases[] = {
        {false,
         12,
         {"Copy  12  Factory", "Add to Program Library", "-", "Info Page 12  Factory", "Program Properties"}},
        {false, 13, {}},
        {false, 4101, {"Paste/Write Program (off)", "Load/Write Program from File"}},
        {false,
         4100,
         {"Copy (4100)  Lead", "Paste/Write Program (off)", "Rename (4100)  Lead", "-",
          "Load/Write Program from File", "Save (4100)  Lead As...", "Add to Program Library", "-",
          "Delete (4100)  Lead", "-", "Info Page(4100)  Lead", "Program Properties"}},
        {false, 8192, {}},
        {true, 12, {}},
        {true, 4101, {"Paste/Write Multi (off)", "Load/Write Multi from File"}},
        {true,
         4100,
         {"Copy  4100 Split", "Paste/Write Multi (off)", "Rename  4100 Split", "-",
          "Load/Write Multi from File", "Save  4100 Split As...", "-", "Delete  4100 Split"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.number));
        offered.clear();
        const int tag = c.multi ? Menu_Module::PopUpSetupInBank(nullptr, c.number, 1, 2)
                                : Menu_Module::PopUpPrgInBank(nullptr, c.number, 1, 2);
        EXPECT_EQ(tag, 0);
        EXPECT_EQ(offered, c.entries);
    }
    // Delete asks first; No keeps the program and sends nothing.
    choice = 5;
    user.answer = false;
    synth.objects.Requests.clear();
    Menu_Module::PopUpPrgInBank(nullptr, 4100, 0, 0);
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].startsWith("Delete ")) << user.questions[0].toStdString();
    EXPECT_TRUE(user.questions[0].contains("4100")) << user.questions[0].toStdString();
    EXPECT_TRUE(holds(138, 4100));
    // A delete of a factory number never reaches the instrument.
    Commands::Run(N::DeleteStoredObject, nullptr, 138, int64_t(12));
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(holds(138, 12));
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_TRUE(synth.objects.Requests.empty());
}

// "Add to Program Library" of a program in the bank list reads the program
// from the instrument first and files what arrived, not the working copy's
// older image; a program the instrument does not hold adds nothing.
TEST_F(BulkTransfer, AddToProgramLibraryReadsTheProgramFirst) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [](const MenuTree&, QPoint) -> std::optional<int> { return 10; }};
    ProgramLibraryState::Reset();
    namespace L = Lib_Prg_Module;
    const auto program = [](const QByteArray& name) {
        ObjProgramClass p;
        p.DATA = ObjProgramClass::DefaultImage();
        p.ReName(name);
        p.ReCatM(3);
        return p.DATA;
    };
    const QByteArray fresh = program("Fresh Lead").toByteArray();
    synth.objects.Put(138, 4100, fresh.left(20), fresh.mid(20));
    store().Program[4100]->DATA = program("Stale Lead");
    synth.objects.Requests.clear();
    Menu_Module::PopUpPrgInBank(nullptr, 4100, 0, 0);
    ASSERT_TRUE(TestSupport::WaitFor([] { return L::Size(L::FiledCategory(3)) == 1; }))
        << "the program was filed: " << user.messages.join("; ").toStdString();
    ASSERT_FALSE(synth.objects.Requests.empty()) << "the program was asked of the instrument";
    const QByteArray library = L::F_Collect_Library_Program();
    EXPECT_TRUE(library.contains("Fresh Lead"));
    EXPECT_FALSE(library.contains("Stale Lead"));

    // Program 4101 is held only in the working copies: nothing is filed.
    store().Program[4101]->DATA = program("Only Here");
    const size_t asked = synth.objects.Requests.size();
    Menu_Module::PopUpPrgInBank(nullptr, 4101, 0, 0);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth.objects.Requests.size() > asked; }));
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_EQ(L::Size(L::FiledCategory(3)), 1);
    EXPECT_FALSE(L::F_Collect_Library_Program().contains("Only Here"));
    ProgramLibraryState::Reset();
}

// The main window's Edit > Copy reads the shown program or multi from the
// instrument first; Edit > Paste writes the copy into the shown user slot only,
// asking before it replaces an object.
TEST_F(BulkTransfer, MainWindowEditMenuCopiesFromTheInstrumentAndPastesIntoUserSlots) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    namespace D = Declaration_Module;
    namespace W = Win_Manage_Module;
    ScopedValue<int> mode{W::NQ1_Mode, 0};
    ScopedValue<int> front{W::FRMcur, 1};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<int> currentMulti{D::CUR_SetNo};
    struct Case {
        int mode;
        int type;
        int* shown;
    };
    const Case cases[] = {{0, 138, &D::CUR_Prg[0]}, {1, 155, &D::CUR_SetNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        W::NQ1_Mode = c.mode;
        const char kind = c.type == 138 ? 'P' : 'M';
        synth.objects.Put(c.type, 12, "Factory", bytes(100, 'f'));
        put(c.type, 12, "Stale", bytes(100, 's')); // the store's copy is not what the instrument holds
        *c.shown = 12;
        App::EditCopy();
        ASSERT_TRUE(TestSupport::WaitFor([kind] {
            return Commands::Call(N::CopyBuffer, kind).value_or(QByteArray()).startsWith("Factory");
        })) << "the copy is read from the instrument";

        // An empty user slot takes the copy and the instrument receives it.
        *c.shown = 4500;
        App::EditPaste();
        ASSERT_TRUE(TestSupport::WaitFor([&] { return synth.objects.Find(c.type, 4500) != nullptr; }));
        EXPECT_TRUE(synth.objects.Find(c.type, 4500)->data.endsWith(bytes(60, 'f')));
        const QByteArray stored = store().ImageOf(c.type, 4500)->toByteArray();
        EXPECT_TRUE(stored.startsWith("Factory")) << stored.left(20).toStdString();
        EXPECT_TRUE(stored.endsWith(bytes(60, 'f')));

        // A factory slot is refused; an occupied slot is replaced only after Yes.
        const int before = int(user.messages.size());
        *c.shown = 13;
        App::EditPaste();
        EXPECT_EQ(user.messages.size(), before + 1);
        EXPECT_FALSE(holds(c.type, 13));
        put(c.type, 4501, "Keep", bytes(100, 'k'));
        *c.shown = 4501;
        user.answer = false;
        App::EditPaste();
        EXPECT_EQ(user.questions.size(), c.mode + 1);
        EXPECT_TRUE(store().ImageOf(c.type, 4501)->toByteArray().startsWith("Keep"));
        TestSupport::SettleLog([&] { return synth.received().size(); });
        EXPECT_EQ(synth.objects.Find(c.type, 4501), nullptr);
        EXPECT_EQ(synth.objects.Find(c.type, 13), nullptr);
    }
}

// The main window's program display renames a user program through the
// rename pop-up: after Yes the instrument holds the new name at that id; a
// factory program's display opens nothing.
TEST_F(BulkTransfer, RenamePopUpWritesTheNameOfAUserProgramToTheInstrument) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    namespace D = Declaration_Module;
    namespace W = Win_Manage_Module;
    ScopedValue<int> mode{W::NQ1_Mode, 0};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    store().Program[4100]->DATA = BankFixture::ProgramImage("Bass Line", 8, 2);
    store().Program[12]->DATA = BankFixture::ProgramImage("Factory", 8, 2);
    BankCont& bank = *VMAIN::instance().BankCnt();
    Global_Module::offline = true; // the main window's opening asked again who is there
    RenWin& pop = RenWin::instance();
    const auto written = [&]() -> std::optional<QByteArray> {
        const auto part = synth.part(DumpInstrument::Key(4100, 2, 32, 0, 0));
        NQ1ProgClass p;
        if (!part || !p.Unpack_Common(part->chopped(1)))
            return std::nullopt;
        return p.ProgramName();
    };

    D::CUR_Prg[0] = 12;
    bank.ShowCurrentProgram();
    CanvasEvents::click(*bank.LCD_prg, 20, 30);
    EXPECT_FALSE(pop.isVisible()) << "a factory program is not renamed";

    D::CUR_Prg[0] = 4100;
    bank.ShowCurrentProgram();
    CanvasEvents::click(*bank.LCD_prg, 20, 30);
    ASSERT_TRUE(pop.isVisible());
    EXPECT_EQ(pop.RenText->text(), QStringLiteral("Bass Line"));
    pop.RenText->selectAll();
    QTest::keyClicks(pop.RenText, QStringLiteral("Fat Bass"));
    user.answer = true;
    Global_Module::offline = true; // still: the start-up's own look for the instrument has ended
    QTest::keyClick(pop.RenText, Qt::Key_Return);
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].contains("4100")) << user.questions[0].toStdString();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return written().has_value(); }))
        << "the name reaches the instrument";
    EXPECT_EQ(written()->left(8), "Fat Bass");
    EXPECT_EQ(written()->mid(8).count('\0'), written()->size() - 8) << "NUL-padded";
    EXPECT_EQ(store().Program[4100]->Name(), "Fat Bass");
    EXPECT_EQ(bank.LCD_prg->Caption[0], "4100   Fat Bass");
}

// "Rename" chosen in the program list's own right-click menu (the real
// menu, chosen by keys) opens the pop-up over the display's name line, and it
// stays open for typing once the press that opened the menu has ended.
TEST_F(BulkTransfer, RenameFromTheProgramListMenuOpensThePopUp) {
    namespace D = Declaration_Module;
    namespace W = Win_Manage_Module;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    ScopedValue<int> mode{W::NQ1_Mode, 0};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> realMenu{MenuTree::Runner,
                                                                                     nullptr};
    store().Program[4100]->DATA = BankFixture::ProgramImage("Bass Line", 8, 2);
    VMAIN& main = VMAIN::instance();
    main.show();
    BankCont& bank = *main.BankCnt();
    bank.ShowCurrentProgram();
    VtxPrgGridControl& grid = *bank.PRGGrid;
    int row = -1;
    for (int r = 0; r < grid.getRows(); ++r)
        if (grid.valueOf(r) == 4100)
            row = r;
    ASSERT_GE(row, 0) << "4100 is listed";
    QString offered;
    QTimer chooser;
    chooser.setInterval(5);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1String("Rename "))) {
                chooser.stop();
                offered = a->text();
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
    });
    chooser.start();
    const int y = grid.HeadHeight + grid.RowHeight * row + 5;
    CanvasEvents::press(grid, 150, y, Qt::RightButton);
    CanvasEvents::release(grid, 150, y, Qt::RightButton);
    EXPECT_EQ(offered, QStringLiteral("Rename (4100)  Bass Line"));
    RenWin& pop = RenWin::instance();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return pop.isVisible(); })) << "the pop-up opened nothing";
    EXPECT_EQ(pop.geometry().topLeft(), bank.LCD_prg->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(pop.RenText->text(), QStringLiteral("Bass Line"));
    pop.RenText->selectAll();
    QTest::keyClicks(pop.RenText, QStringLiteral("Fat Bass"));
    user.answer = true;
    Global_Module::offline = true; // still: the start-up's own look for the instrument has ended
    QTest::keyClick(pop.RenText, Qt::Key_Return);
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].contains("4100")) << user.questions[0].toStdString();
    EXPECT_EQ(store().Program[4100]->Name(), "Fat Bass");
    main.hide();
}

// With no instrument connected, Receive Data asks nothing and says so at
// once, as a stored-object write does: no dialog opens to wait for answers
// that cannot come, and no failure is told of a request never sent.
TEST_F(BulkTransfer, ReceiveWhileNoInstrumentIsConnectedIsRefusedAtOnce) {
    ScopedValue<bool> away{Global_Module::offline, false};
    synth.objects.Put(138, 4100, "Fake Grand", bytes(700, 'g'));
    bool opened = false;
    WhileOpen<M_REC>([&](M_REC& w) {
        opened = true;
        QTest::mouseClick(w.CancelCom, Qt::LeftButton);
        return true;
    });
    user.messages.clear();
    EXPECT_FALSE(Commands::Call(N::ReceiveProgramBank).value_or(true));
    EXPECT_FALSE(opened) << "the receive dialog opened";
    EXPECT_EQ(user.messages, QStringList{"Nothing was asked: the instrument is not connected."});
    EXPECT_TRUE(synth.objects.Requests.empty()) << "a request went out";
    EXPECT_FALSE(holds(138, 4100));
}

// With no instrument to take the name, "Rename" from the program list's
// menu is refused before its pop-up opens: nothing is typed for nothing.
TEST_F(BulkTransfer, RenameWhileTheInstrumentIsAwayIsRefusedBeforeThePopUpOpens) {
    namespace D = Declaration_Module;
    namespace W = Win_Manage_Module;
    ScopedValue<bool> connected{Global_Module::offline};
    ScopedValue<int> mode{W::NQ1_Mode, 0};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> realMenu{MenuTree::Runner,
                                                                                     nullptr};
    store().Program[4100]->DATA = BankFixture::ProgramImage("Bass Line", 8, 2);
    VMAIN& main = VMAIN::instance();
    main.show();
    BankCont& bank = *main.BankCnt();
    bank.ShowCurrentProgram();
    VtxPrgGridControl& grid = *bank.PRGGrid;
    int row = -1;
    for (int r = 0; r < grid.getRows(); ++r)
        if (grid.valueOf(r) == 4100)
            row = r;
    ASSERT_GE(row, 0) << "4100 is listed";
    // The main window's opening asked who is there; the instrument went after its answer.
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    Global_Module::offline = false;
    bool chosen = false;
    QTimer chooser;
    chooser.setInterval(5);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1String("Rename "))) {
                chooser.stop();
                chosen = true;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
    });
    chooser.start();
    user.messages.clear();
    const int y = grid.HeadHeight + grid.RowHeight * row + 5;
    CanvasEvents::press(grid, 150, y, Qt::RightButton);
    CanvasEvents::release(grid, 150, y, Qt::RightButton);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return !user.messages.isEmpty() || RenWin::instance().isVisible(); }));
    EXPECT_EQ(user.messages, QStringList{"Program 4100 was not renamed: the instrument is not connected."});
    EXPECT_FALSE(RenWin::instance().isVisible()) << "the pop-up opened for a name that cannot be written";
    EXPECT_EQ(store().Program[4100]->Name(), "Bass Line");
    main.hide();
}

// With the instrument away, every command that writes a stored object to it
// is refused at once, as Write is, in one message that says why: nothing is
// asked, the slot keeps what it holds here, and nothing goes out for it.
TEST_F(BulkTransfer, StoredObjectWritesAreRefusedWhileTheInstrumentIsAway) {
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
    ScopedValue<bool> away{Global_Module::offline, false};
    put(138, 4100, "Lead", bytes(100, 'l'));
    put(155, 4100, "Split", bytes(100, 'm'));
    std::optional<int> choice;
    MenuTree::Runner = [&](const MenuTree&, QPoint) { return choice; };
    BankCont& bank = *VMAIN::instance().BankCnt();
    const struct Case {
        const char* what;
        std::function<void()> run;
        QString told;
    } cases[] = {
        {"delete a program",
         [&] {
             choice = 5;
             Menu_Module::PopUpPrgInBank(nullptr, 4100, 0, 0);
         },
         "Program: 4100 Lead was not deleted: the instrument is not connected."},
        {"delete a multi",
         [&] {
             choice = 5;
             Menu_Module::PopUpSetupInBank(nullptr, 4100, 0, 0);
         },
         "Multi 4100 Split was not deleted: the instrument is not connected."},
        {"rename a program",
         [] { RenWin::Rename("ProgComRom", 4100, QByteArray("Other").leftJustified(20, '\0')); },
         "Program 4100 was not renamed: the instrument is not connected."},
        {"rename a multi",
         [] { RenWin::Rename("SetupRom", 4100, QByteArray("Other").leftJustified(20, '\0')); },
         "Multi 4100 was not renamed: the instrument is not connected."},
        {"a program's category", [&] { bank.ChangeCategory(4100, 7); },
         "Program 4100 did not get another category: the instrument is not connected."},
        {"write the multi", [] { WriteStore::StoreEditMulti(4100, "Other"); },
         "Multi 4100 was not stored: the instrument is not connected."},
        {"write an arpeggiator preset",
         [] { WriteStore::StoreEditPreset(WriteStore::kArpPreset, 4100, "Other"); },
         "Arpeggiator preset 4100 was not stored: the instrument is not connected."},
        {"send a loaded file's programs",
         [&] {
             NQ1Class loaded;
             loaded.Program[4100]->CopyFrom(store().Program[4100]->DATA);
             loaded.Program[4100]->ReName("Other");
             LoaderSends::SendKinds(loaded, {138}, false);
         },
         "Nothing was sent: the instrument is not connected."},
        {"send a multi arrangement",
         [] {
             SetupArrangeClass arrangement;
             arrangement.SetNo = 4100;
             EXPECT_EQ(arrangement.SendSetupArr(false).refusal, "the instrument is not connected");
         },
         "The arrangement was not sent: the instrument is not connected."},
        {"send a program arrangement",
         [&] {
             SetupArrangeClass arrangement;
             arrangement.SetNo = 4100;
             arrangement.ObjPrg[0].CopyFrom(store().Program[4100]->DATA);
             EXPECT_EQ(arrangement.SendProgramArr(false).refusal, "the instrument is not connected");
         },
         "The arrangement was not sent: the instrument is not connected."},
    };
    // What reached the instrument for a stored program or multi: a dump
    // send of area 2 or 11, or an object-protocol message.
    const auto writes = [&] {
        int n = 0;
        for (const QByteArray& m : synth.received())
            if (m.size() > 5 && m.startsWith(QByteArray::fromHex("F007460300")) &&
                (m.at(5) == 0x02 || m.at(5) == 0x0B || m.at(5) == 0x5A || m.at(5) == 0x06))
                ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.messages.clear();
        user.questions.clear();
        const int before = writes();
        const int category = store().Program[4100]->CatM();
        c.run();
        EXPECT_EQ(user.messages, QStringList{c.told});
        EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("; ").toStdString();
        EXPECT_EQ(store().Program[4100]->Name(), "Lead");
        EXPECT_EQ(store().Program[4100]->CatM(), category);
        EXPECT_EQ(store().Multi[4100]->Name(), "Split");
        EXPECT_EQ(writes(), before);
    }
}

// A received name is blank-filled to 20 bytes in the store; sent back, the
// instrument gets the name itself, zero-padded as the protocol pads it.
TEST_F(BulkTransfer, ANameRoundTripsWithoutItsBlankPadding) {
    synth.objects.Put(138, 4100, "Fake Grand", bytes(700, 'g'));
    StartWith<M_REC>(4100, 4100);
    ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    ASSERT_TRUE(holds(138, 4100));
    synth.objects.Store.clear();
    synth.objects.Requests.clear();
    StartWith<M_TRN>(4100, 4100);
    ASSERT_TRUE(Commands::Call(N::TransmitDataProgramBanks).value_or(false));
    QByteArray sentName;
    for (const QByteArray& m : synth.objects.Requests)
        if (m.size() > 33 && uint8_t(m[6]) == 0x06)
            sentName = m.mid(15, 18);
    EXPECT_EQ(sentName, QByteArray("Fake Grand") + QByteArray(8, '\0'));
}

} // namespace

// The instrument answers late (a held MIDI server going on): the replies to
// an object it stayed silent on twice come while "Request object ID# ... again?" is up,
// and the receive moves past that object underneath. The question then
// answers nothing: No does not give up a receive that works, Yes does not
// open again an object whose transfer runs. It is asked over the Receive
// dialog, and withdrawn once the transfer left the object.
TEST_F(BulkTransfer, RequestAgainIsDroppedOnceTheReceiveMovesPastTheObject) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "yes" : "no");
        Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
        synth.objects.Store.clear();
        synth.objects.Put(138, 4100, "Lead", bytes(700, 'l'));
        synth.objects.Put(138, 4101, "Late", bytes(700, 'm'));
        synth.objects.Put(138, 4102, "Pad", bytes(2600, 'p')); // two chunks
        const QByteArray open4101 = IOClass::OpenMessage(138, 4101);
        const QByteArray open4102 = IOClass::OpenMessage(138, 4102);
        const size_t mark = synth.received().size();
        bool holding = false, released = false;
        std::vector<QByteArray> held;
        synth.onRequest = [&](const QByteArray& m) {
            if (!released && m == open4101)
                holding = true;
        };
        synth.loses = [&](const QByteArray& m) {
            if (!holding)
                return false;
            held.push_back(m);
            return true;
        };
        user.questions.clear();
        user.answer = answer;
        QWidget* over = nullptr;
        bool withdrawn = false;
        user.whileAsked = [&] {
            over = Platform::PromptWindow(user.owners.last());
            const QPointer<QObject> asker(user.owners.last());
            holding = false;
            released = true;
            for (const QByteArray& m : held)
                synth.send(m);
            held.clear();
            // The receive goes on to the next object while the question is up.
            EXPECT_TRUE(MidiRig::waitFor([] {
                auto engine = ObjectModule::I_O_I;
                return engine && engine->mOb_ID == 4102;
            }));
            withdrawn = MidiRig::waitFor([&] { return asker.isNull(); });
        };
        QString failed;
        StartWith<M_REC>(4100, 4102);
        WhileOpen<M_REC>([&](M_REC& w) {
            if (!w.Stat->text().startsWith("Failed"))
                return false;
            failed = w.Stat->text();
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        });
        ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
        user.whileAsked = nullptr;
        ASSERT_EQ(user.questions, QStringList{"Request object ID# 4101 again?"});
        EXPECT_NE(over, nullptr) << "asked over the Receive dialog";
        EXPECT_TRUE(withdrawn) << "the question went once the receive moved past 4101";
        EXPECT_EQ(failed, QString()) << "the receive was not given up";
        EXPECT_TRUE(holds(138, 4101));
        EXPECT_TRUE(holds(138, 4102));
        EXPECT_EQ(store().ImageOf(138, 4102)->size(), 20 + 2600);
        int opens = 0;
        for (size_t i = mark; i < synth.received().size(); ++i)
            opens += synth.received()[i] == open4102;
        EXPECT_EQ(opens, 1) << "4102 was opened once";
        synth.onRequest = nullptr;
        synth.loses = nullptr;
    }
}

// The MIDI server stops during a receive: the Receive dialog says why it
// waits instead of standing on the number it asked for, and once the server
// and the instrument are back the receive goes on from there to its end.
TEST_F(BulkTransfer, TheReceiveDialogSaysWhyItWaitsWhileTheMidiServerIsStopped) {
    TestSupport::PutStartUpMasters(synth);
    synth.objects.Put(138, 4100, "Lead", bytes(700, 'l'));
    synth.objects.Put(138, 4101, "Late", bytes(700, 'm'));
    synth.objects.Faults.push_back({0x20, 4101, FK::Drop, 0, 1}); // the first open goes as the server stops
    const QByteArray open4101 = IOClass::OpenMessage(138, 4101);
    int state = 0;
    const QDeadlineTimer giveUp(5000);
    QStringList seen;
    StartWith<M_REC>(4100, 4101);
    WhileOpen<M_REC>([&](M_REC& w) {
        if (seen.isEmpty() || seen.last() != w.Stat->text())
            seen << w.Stat->text();
        if (giveUp.hasExpired()) { // it said nothing, the test gives up
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        }
        if (state == 0 &&
            std::count(synth.objects.Requests.begin(), synth.objects.Requests.end(), open4101) > 0) {
            rig.loop.setServiceRunning(false);
            MIDI_OSX_Module::FollowPortChanges();
            state = 1;
        } else if (state == 1 && w.Stat->text().startsWith("Waiting at 4101")) {
            rig.loop.setServiceRunning(true);
            MIDI_OSX_Module::FollowPortChanges();
            state = 2;
        } else if (state == 2) {
            MIDI_OSX_Module::FollowPortChanges(); // one back within the reconnection gap waits for it
        }
        return false;
    });
    ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    EXPECT_TRUE(seen.contains("Waiting at 4101 - Not Connected: the MIDI server stopped"))
        << seen.join(" | ").toStdString();
    EXPECT_TRUE(holds(138, 4101)) << "the receive went on once the server was back";
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join(" | ").toStdString();
}

namespace {

// Runs `then` once, from inside the loop of the transmit dialog's second
// showing: the run's own wait, after the range's.
class InTheRunsWait : public QObject {
public:
    explicit InTheRunsWait(std::function<void()> then) : m_then(std::move(then)) {
        qApp->installEventFilter(this);
    }
    ~InTheRunsWait() override { qApp->removeEventFilter(this); }
    bool ran = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && dynamic_cast<M_TRN*>(watched) && ++m_shows == 2)
            QTimer::singleShot(0, watched, [this] {
                ran = true;
                m_then();
            });
        return false;
    }

private:
    std::function<void()> m_then;
    int m_shows = 0;
};

} // namespace

// File > Exit chosen while a transmit of effect chains runs (started with
// its Start button) is refused with a word: it is not kept for the moment
// between the dialog's two waits, where it closed the main window and left
// the run's wait with nothing to end it. The transmit ends, the program stays.
TEST_F(BulkTransfer, AnExitDuringATransmitIsRefusedAndTheTransmitEnds) {
    ScopedValue<int> preference{Win_Manage_Module::Pref_StartUp[2], 0}; // the exit question is asked
    App::OpenMainWindow();
    put(156, 4120, "Room", bytes(300, 'r'));
    put(156, 4121, "Hall", bytes(1500, 'h'));
    bool refused = false;
    bool runUp = false;
    InTheRunsWait exit([&] {
        runUp = Write_Module::SendSpoolON;
        // The menu entry, and the command as code runs it.
        refused = !Platform::MenuHandlers::Dispatch(QStringLiteral("FileExit"));
        Commands::Call(N::FileExit);
    });
    StartWith<M_TRN>(4120, 4121);
    ASSERT_TRUE(Commands::Call(N::TransmitDataFXChains).value_or(false));
    ASSERT_TRUE(exit.ran) << "the run's wait never came";
    EXPECT_TRUE(runUp);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(user.questions.isEmpty()) << "the exit was asked during the transmit";
    EXPECT_EQ(M_TRN::ifOpen(), nullptr);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    EXPECT_NE(synth.objects.Find(156, 4121), nullptr);
    ASSERT_NE(App::MainWindow(), nullptr);
    EXPECT_TRUE(App::MainWindow()->isVisible()) << "the main window closed under the transmit";
}
