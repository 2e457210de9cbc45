// The program and multi write dialogs: what they propose and clamp, what
// they refuse, and the store against the fake instrument: store command,
// change and read-back, each only after the step before it was answered.
#include "librarian/WriteAlg.h"
#include "librarian/WriteFX.h"
#include "librarian/WriteObj.h"
#include "model/ModelNotifications.h"
#include "librarian/WritePRG.h"
#include "librarian/WritePreset.h"
#include "librarian/WriteSTP.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/M_BAR_PN.h"
#include "midi/Model_Module.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjCCSClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "support/MultiFixture.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/WriteStore.h"
#include "platform/CommandNames.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "model/CCS_Class.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace D = Declaration_Module;
namespace PB = Program_Banks_Module;

constexpr int kChannel = 3;

MemoryBlock image(const QByteArray& name, char fill, int catM = 0, int catS = 0) {
    QByteArray data(700, fill);
    data[10] = char(catM); // bytes 30 and 31 of the image
    data[11] = char(catS);
    return MemoryBlock::fromByteArray(name.leftJustified(20, '\0') + data);
}

void storeProgram(int id, const QByteArray& name, int catM = 0, int catS = 0) {
    D::NQ1OBJ->Program[size_t(id)]->DATA = image(name, 'p', catM, catS);
}

void storeMulti(int id, const QByteArray& name) {
    ObjMultiClass& m = *D::NQ1OBJ->Multi[size_t(id)];
    m.DATA = image("", 'm');
    m.ReName(name);
}

int row(const WriteSlotDialog& d) {
    return d.BankList->currentIndex().row();
}

QString cellText(const WriteSlotDialog& d, int id, int column) {
    return d.BankList->model()->index(id - WriteSlotDialog::kFirst, column).data().toString();
}

// Runs step on the modal window in front every 20 ms until it returns true.
class ModalDriver {
public:
    void WhileModal(std::function<bool(QWidget&)> step) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        QTimer* t = timer.get();
        QObject::connect(t, &QTimer::timeout, [t, step] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible() && step(*w))
                t->stop();
        });
        t->start();
        m_timers.push_back(std::move(timer));
    }
    // Closes every failed transfer window the user would close.
    void CloseFailedTransfers() {
        WhileModal([](QWidget& w) {
            if (auto* bar = dynamic_cast<M_BAR_PN*>(&w);
                bar && bar->Cancel->Caption == QLatin1String("Close"))
                QTest::mouseClick(bar->Cancel, Qt::LeftButton, {}, QPoint(5, 5));
            return false;
        });
    }

private:
    std::vector<std::unique_ptr<QTimer>> m_timers;
};

class WriteDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        D::NQ1OBJ = std::make_shared<NQ1Class>();
        NQ1_Program_Setup_Module::Category_NQS_Load();
    }

    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ};
    ScopedValue<std::array<QString, 257>> mainCategories{PB::CategoryPrg_M};
    ScopedValue<std::array<std::array<QString, 257>, 31>> subCategories{PB::CategoryPrg_S};
    RecordingPrompt user;
};

// The proposal: the caller's user id, else the lowest empty slot, else 4096;
// typed ids take effect from 4096 and are clamped to 8191.
TEST_F(WriteDialogs, ProgramDialogProposesAndClampsTheDestination) {
    storeProgram(4096, "One", 1, 2);
    storeProgram(4097, "Two", 7, 3);
    storeProgram(4098, "High", 45, 1);
    struct Case {
        int64_t given;
        int code;
        int64_t proposed;
    } cases[] = {{4100, 2, 4100}, {1, 2, 4099}, {8191, 2, 8191}, {9000, 2, 4099}, {4100, 987, 4096}};
    for (const Case& c : cases) {
        WritePRG d;
        d.Prepare(c.given, c.code, "Name", 1, 0);
        EXPECT_EQ(d.Destination(), c.proposed) << c.given;
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# %1").arg(c.proposed));
        EXPECT_EQ(d.EFT->text(), QString::number(c.proposed));
        EXPECT_EQ(row(d), c.proposed - 4096);
    }

    WritePRG d;
    d.Prepare(4100, 2, "Name", 1, 0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Write Program"));
    EXPECT_EQ(d.size(), QSize(617, 214));
    EXPECT_EQ(
        (QStringList{cellText(d, 4096, 0), cellText(d, 4096, 1), cellText(d, 4096, 2), cellText(d, 4096, 3)}),
        (QStringList{"4096", "One", "PIANO", "Japanese"}));
    EXPECT_EQ(cellText(d, 4097, 3), QStringLiteral("Bass"));
    EXPECT_EQ(cellText(d, 4098, 2), QString()) << "a main category above 30 names nothing";
    EXPECT_EQ(cellText(d, 4098, 3), QString());
    EXPECT_EQ((QStringList{cellText(d, 4200, 1), cellText(d, 4200, 2), cellText(d, 4200, 3)}),
              (QStringList{"", "-----------", ""}));

    d.EFT->setText("409");
    EXPECT_EQ(d.Destination(), 4100) << "below 4096 changes nothing";
    EXPECT_EQ(row(d), 4);
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 409")) << "the label says what Write is given";
    QTest::mouseClick(d.WriteB, Qt::LeftButton);
    EXPECT_FALSE(d.Chosen()) << "Write does nothing while the field is below 4096";
    EXPECT_EQ(user.messages, QStringList{"1 to 4095 are factory slots"}) << "and says why";
    d.EFT->setText("9000");
    EXPECT_EQ(d.EFT->text(), QStringLiteral("8191"));
    EXPECT_EQ(row(d), 4095);
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 8191"));
    // Typed as a user types: the label follows every digit, the destination
    // from the fourth on; an emptied field names none.
    d.EFT->selectAll();
    QTest::keyClick(d.EFT, Qt::Key_Backspace);
    EXPECT_EQ(d.DestID->text(), QStringLiteral("-"));
    QTest::keyClicks(d.EFT, "450");
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 450"));
    EXPECT_EQ(d.Destination(), 8191);
    QTest::keyClicks(d.EFT, "0");
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4500"));
    EXPECT_EQ(row(d), 404);
    d.BankList->setCurrentIndex(d.BankList->model()->index(904, 0));
    EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 5000"));
    EXPECT_EQ(d.EFT->text(), QStringLiteral("5000"));
}

TEST_F(WriteDialogs, ProgramDialogShowsCategoriesWithinTheirTables) {
    struct Case {
        int cat, sub;
        QString main, shownSub;
    } cases[] = {{0, 0, "PIANO", "--------"},
                 {10, 0, "MISC", "--------"},
                 {7, 2, "SYNTH", "Lead"},
                 {6, 3, "BRASS / WIND", "--------"},
                 {45, 3, "PIANO", "--------"}};
    for (const Case& c : cases) {
        WritePRG d;
        d.Prepare(4100, 2, "Name", c.cat, c.sub);
        EXPECT_EQ(d.CatMainMenu->currentText(), c.main) << c.cat;
        EXPECT_EQ(d.CatSubMenu->currentText(), c.shownSub) << c.cat;
        EXPECT_EQ(d.CatMainMenu->count(), 10);
    }
}

// A reply of the common part shows its categories but keeps a typed name.
TEST_F(WriteDialogs, ProgramDialogKeepsTheTypedNameWhenTheCommonPartArrives) {
    WritePRG d;
    d.Prepare(4100, 2, "Editor Name", 1, 0);
    d.Prog_Set("Buffer Name", 4, 1);
    EXPECT_EQ(d.NameText->text(), QStringLiteral("Buffer Name")) << "nothing typed yet";
    QTest::keyClicks(d.NameText, "X");
    d.Prog_Set("Other", 2, 3);
    EXPECT_EQ(d.NameText->text(), QStringLiteral("Buffer NameX"));
    EXPECT_EQ(d.CatMainMenu->currentText(), QStringLiteral("E. PIANO"));
    EXPECT_EQ(d.CatSubMenu->currentText(), QStringLiteral("Wurly"));
    // Categories the user chose stay too.
    d.CatMainMenu->setCurrentIndex(8);
    emit d.CatMainMenu->activated(8);
    d.Prog_Set("Other", 2, 3);
    EXPECT_EQ(d.CatMainMenu->currentText(), QStringLiteral("DRUM / PERC"));
}

// Writing the edited program over another stored program asks first, as a
// paste does; its own number, an empty slot and the arrangements' uses (whose
// callers ask) do not. No keeps the dialog open and writes nothing.
TEST_F(WriteDialogs, ProgramDialogAsksBeforeReplacingAnotherStoredProgram) {
    storeProgram(4100, "Own Pad");
    storeProgram(4101, "Fake Grand");
    const struct {
        int code;
        int64_t own;
        int64_t to;
        bool answer;
        bool asked;
        bool written;
    } cases[] = {
        {2, 4100, 4101, false, true, false}, {2, 4100, 4101, true, true, true},
        {2, 4100, 4100, false, false, true}, {2, 4100, 4102, false, false, true},
        {2, 1, 4101, true, true, true},      {987, 4100, 4101, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "use " << c.code << ", own " << c.own << ", to " << c.to << ", answer " << c.answer);
        user.questions.clear();
        user.answer = c.answer;
        WritePRG d;
        d.Prepare(c.own, c.code, "Pad", 1, 0);
        d.EFT->setText(QString::number(c.to));
        QTest::mouseClick(d.WriteB, Qt::LeftButton);
        EXPECT_EQ(user.questions, c.asked ? QStringList{QStringLiteral("Program %1 \"Fake Grand\" is stored "
                                                                       "there. Replace it?")
                                                            .arg(c.to)}
                                          : QStringList{});
        EXPECT_EQ(d.Chosen().has_value(), c.written);
        if (c.written) {
            EXPECT_EQ(d.Chosen()->id, c.to);
        }
        EXPECT_EQ(d.result() == QDialog::Accepted, c.written);
    }
}

// Names travel as printable ASCII of at most 16 characters; the user is told
// what was left out and writes the cleaned name knowingly.
TEST_F(WriteDialogs, NamesRefuseWhatIsNotPrintableAscii) {
    QString refused;
    EXPECT_EQ(WriteStore::PrintableName(QStringLiteral("Caf\u00e9 \x1b"
                                                       "Bar"),
                                        16, &refused),
              QByteArray("Caf Bar"));
    EXPECT_EQ(refused, QStringLiteral("\u00e9\x1b"));
    EXPECT_EQ(WriteStore::PrintableName(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 16),
              QByteArray("ABCDEFGHIJKLMNOP"));

    WritePRG program;
    program.Prepare(4100, 2, "", 1, 0);
    WriteSTP multi;
    multi.Prepare(11, "");
    for (WriteSlotDialog* d : std::initializer_list<WriteSlotDialog*>{&program, &multi}) {
        user.messages.clear();
        d->NameText->setText(QStringLiteral("Gr\u00fcn"));
        QTest::mouseClick(d->WriteB, Qt::LeftButton);
        EXPECT_EQ(d->NameText->text(), QStringLiteral("Grn"));
        ASSERT_EQ(user.messages.size(), 1);
        EXPECT_TRUE(user.messages[0].contains(QStringLiteral("\"\u00fc\"")))
            << user.messages[0].toStdString();
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->isHidden() && d->result() == QDialog::Accepted);
    }
    EXPECT_FALSE(program.Chosen());
    EXPECT_FALSE(multi.Chosen());
    QTest::mouseClick(program.WriteB, Qt::LeftButton);
    ASSERT_TRUE(program.Chosen());
    EXPECT_EQ(program.Chosen()->name, QByteArray("Grn"));
}

// With multis at 4096 and 4097 the proposal is 4098; with none free it is
// 4096, and replacing that multi is asked first.
TEST_F(WriteDialogs, MultiDialogProposesTheFirstFreeSlotAndAsksWhenNoneIsFree) {
    auto received = std::make_shared<MultiClass>(); // the edit multi the dialog writes
    ASSERT_TRUE(received->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(1), "Split")));
    ScopedValue<std::shared_ptr<MultiClass>> editMulti{PB::NQ1SET, received};
    storeMulti(4096, "First");
    storeMulti(4097, "Second");
    {
        WriteSTP d;
        d.Prepare(11, "Split");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Write Multi"));
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4098"));
        EXPECT_EQ(d.EFT->text(), QStringLiteral("4098"));
        EXPECT_EQ(row(d), 2);
        EXPECT_EQ(cellText(d, 4097, 1), QStringLiteral("Second"));
        d.EFT->setText("12000");
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 8191"));
        d.EFT->setText("100");
        EXPECT_EQ(d.Destination(), 8191);
        QTest::mouseClick(d.WriteB, Qt::LeftButton);
        EXPECT_FALSE(d.Chosen());
        EXPECT_EQ(user.messages, QStringList{"1 to 4095 are factory slots"});
        d.EFT->setText("4097");
        QTest::mouseClick(d.WriteB, Qt::LeftButton);
        ASSERT_TRUE(d.Chosen()) << "free slots exist: the user chose this one";
        EXPECT_EQ(d.Chosen()->id, 4097);
        EXPECT_TRUE(user.questions.isEmpty());
    }
    for (int id = 4098; id <= 8191; ++id)
        storeMulti(id, "Full");
    WriteSTP d;
    d.Prepare(11, "Split");
    EXPECT_EQ(d.Destination(), 4096);
    QTest::mouseClick(d.WriteB, Qt::LeftButton);
    EXPECT_EQ(user.questions,
              QStringList{QStringLiteral("Every user multi slot is taken. Replace multi 4096 \"First\"?")});
    EXPECT_FALSE(d.Chosen());
    user.answer = true;
    QTest::mouseClick(d.WriteB, Qt::LeftButton);
    ASSERT_TRUE(d.Chosen());
    EXPECT_EQ(d.Chosen()->name, QByteArray("Split"));
}

// "Write Algorithm": the lowest id without an algorithm, never an id of -1;
// writing over a stored algorithm only after Yes; the layer the caller named.
TEST_F(WriteDialogs, AlgorithmDialogProposesTheLowestFreeIdAndAsksBeforeWritingOver) {
    const auto storeAlg = [](int id) { D::NQ1OBJ->Alg[size_t(id)]->DATA = MemoryBlock::fromByteArray(QByteArray(24, 'a')); };
    for (int id = 4096; id <= 4100; ++id)
        storeAlg(id);
    {
        WriteAlg d;
        d.Prepare(WriteAlg::kSaveLayerAlgorithm);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Write Algorithm"));
        EXPECT_EQ(d.DestID->text(), QStringLiteral("ID# 4101"));
        EXPECT_EQ(cellText(d, 4096, 1), QStringLiteral("Alg # 4096"));
        EXPECT_EQ(cellText(d, 4100, 1), QStringLiteral("Alg # 4100"));
        EXPECT_EQ(cellText(d, 4101, 1), QString());
        d.BankList->setCurrentIndex(d.BankList->model()->index(10, 0));
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4106"));
        QTest::mouseClick(d.WriteB, Qt::LeftButton);
        ASSERT_TRUE(d.Chosen());
        EXPECT_EQ(*d.Chosen(), 4106);
        EXPECT_TRUE(user.questions.isEmpty());
    }
    for (int id = 4101; id <= 8191; ++id)
        storeAlg(id);
    WriteAlg d;
    d.Prepare(WriteAlg::kSaveLayerAlgorithm);
    EXPECT_EQ(d.DestID->text(), QStringLiteral("ID# 4096")) << "every id holds one: never ID# -1";
    QTest::mouseClick(d.WriteB, Qt::LeftButton);
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("User algorithm 4096 holds an algorithm. Write over it?")});
    EXPECT_FALSE(d.Chosen());
    user.answer = true;
    QTest::mouseClick(d.WriteB, Qt::LeftButton);
    ASSERT_TRUE(d.Chosen());

    // From its command: the save goes out for the layer the caller named.
    TestSupport::OutboundRecorder out;
    ScopedCommand<void(int, int)> none{Commands::Names::AlgorithmWriteDialog, &WriteAlg::OpenForLayer};
    D::NQ1OBJ->Alg[5000]->DATA = MemoryBlock();
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* w = dynamic_cast<WriteAlg*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        timer->stop();
        QTest::mouseClick(w->WriteB, Qt::LeftButton);
    });
    timer->start();
    Commands::Run(Commands::Names::AlgorithmWriteDialog, 2, 5);
    delete timer;
    ASSERT_EQ(out.writes.size(), 1u);
    EXPECT_EQ(out.writes[0].what, ModelOutbound::Write::StoreAlgorithm);
    EXPECT_EQ(out.writes[0].id, 5000);
    EXPECT_EQ(out.writes[0].channel, 2);
    EXPECT_EQ(out.writes[0].index, 5);
}

// The preset dialogs take as free only a slot where no preset is stored: a
// preset named with spaces or whose name starts with a zero byte is there all
// the same, and writing over any stored preset asks first.
TEST_F(WriteDialogs, PresetDialogsProposeOnlyASlotWithNoPresetAndAskBeforeReplacing) {
    const struct {
        const char* what;
        const WriteStore::PresetKind& kind;
        std::function<StoredImage&(int)> slot;
        const char* asked;
    } kinds[] = {
        {"arpeggiator", WriteStore::kArpPreset,
         [](int id) -> StoredImage& { return *D::NQ1OBJ->Arp_Obj[size_t(id)]; }, "Arpeggiator preset"},
        {"CC sequencer", WriteStore::kCCSPreset,
         [](int id) -> StoredImage& { return *D::NQ1OBJ->CCS_Obj[size_t(id)]; }, "CC sequencer preset"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        k.slot(4096).DATA = image("Taken", 't');
        k.slot(4097).DATA = image("", 'n'); // twenty zero bytes of name
        k.slot(4098).DATA = image("     ", 's');
        WritePreset d(k.kind);
        d.Prepare("Edited");
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4099"));
        const struct {
            int to;
            bool answer;
            const char* stored; // the name asked about; null: not asked
            bool written;
        } cases[] = {
            {4097, false, "", false},    {4098, false, "", false},     {4096, false, "Taken", false},
            {4096, true, "Taken", true}, {4099, false, nullptr, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.to);
            user.questions.clear();
            user.answer = c.answer;
            d.EFT->setText(QString::number(c.to));
            QTest::mouseClick(d.WriteB, Qt::LeftButton);
            EXPECT_EQ(user.questions,
                      c.stored ? QStringList{QStringLiteral("%1 %2 \"%3\" is stored there. Replace it?")
                                                 .arg(QLatin1String(k.asked))
                                                 .arg(c.to)
                                                 .arg(QLatin1String(c.stored))}
                               : QStringList{});
            EXPECT_EQ(d.Chosen().has_value(), c.written);
            if (c.written) {
                EXPECT_EQ(d.Chosen()->first, c.to);
            }
        }
    }
}

// Escape cancels the algorithm dialog; typed keys play notes wherever the
// focus stands, while the arrow keys still move the list.
TEST_F(WriteDialogs, AlgorithmDialogEscapeCancelsAndTypedKeysPlayNotes) {
    QStringList played;
    ScopedCommand piano(Commands::Names::PianoPlayKey, [&played](const QString& key) { played << key; });
    WriteAlg d;
    d.Prepare(WriteAlg::kSaveLayerAlgorithm);
    d.show();
    d.BankList->setFocus();
    d.BankList->setCurrentIndex(d.BankList->model()->index(3, 0));
    QTest::keyClick(d.BankList, Qt::Key_Down);
    EXPECT_EQ(row(d), 4);
    EXPECT_EQ(d.Destination(), 4100);
    QTest::keyClick(d.BankList, Qt::Key_A);
    QTest::keyClick(d.CancelB, Qt::Key_W);
    QTest::keyClick(&d, Qt::Key_4);
    EXPECT_EQ(played, (QStringList{"a", "w", "4"}));
    EXPECT_EQ(row(d), 4) << "a note key is no list search";
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.BankList, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.Chosen());
    EXPECT_EQ(played.size(), 3);
}

// The store command's bytes; nothing for a factory id.
TEST_F(WriteDialogs, StoreCommandBytes) {
    Model_Module::Set_Model_NQE();
    EXPECT_EQ(
        WriteStore::StoreCommand(2, 4100, 3, "Warm Pad").toHex(' '),
        QByteArray(
            "f0 07 46 03 00 02 20 04 03 00 00 11 57 61 72 6d 20 50 61 64 00 00 00 00 00 00 00 00 00 00 f7"));
    EXPECT_EQ(WriteStore::StoreCommand(11, 4098, 0, "ABCDEFGHIJKLMNOPQRST").size(), 31);
    TestSupport::OutboundRecorder out;
    ModelOutbound::Scope scope(out);
    auto edit = std::make_shared<NQ1ProgClass>();
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{PB::NQ1EDIT};
    PB::NQ1EDIT[kChannel] = edit;
    for (int64_t id : {int64_t(0), int64_t(100), int64_t(4095), int64_t(8192)}) {
        EXPECT_EQ(WriteStore::StoreEditProgram(kChannel, id, "X", 1, 0), WriteStore::Outcome::NotSent) << id;
        EXPECT_EQ(WriteStore::StoreEditMulti(id, "X"), WriteStore::Outcome::NotSent) << id;
    }
    EXPECT_TRUE(out.queued.empty());
    EXPECT_EQ(user.messages.size(), 8);

    // Categories left alone are not sent; chosen ones need the edit program's common part.
    user.messages.clear();
    out.runAnswer = true;
    WriteStore::StoreEditProgram(kChannel, 4100, "X", -1, -1);
    ASSERT_EQ(out.queued.size(), 1u);
    EXPECT_EQ(out.queued[0].message, WriteStore::StoreCommand(2, 4100, kChannel, "X"));
    out.queued.clear();
    user.messages.clear();
    // The program change after the store (recorded here, not run) makes the channel hold 4100.
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    D::CUR_Prg[kChannel] = 4100;
    EXPECT_EQ(WriteStore::StoreEditProgram(kChannel, 4100, "X", 3, 1), WriteStore::Outcome::NotSent);
    EXPECT_TRUE(out.queued.empty());
    EXPECT_EQ(edit->ProgramCatM, 0);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QLatin1String("edit program of channel 4 has arrived")));
}

// ---- against the fake instrument ----

class WriteToInstrument : public WriteDialogs {
protected:
    void SetUp() override {
        rig = std::make_unique<InstrumentRig>();
        synth = &rig->AnswerDumps();
        Global_Module::offline = true; // the instrument said who it is
        NQ1_Program_Setup_Module::Category_NQS_Load();
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramParts parts = ProgramFixtures::LayerProgram(1);
        parts.name = "Warm Pad";
        ProgramFixtures::Receive(*p, parts);
        p->ProgramCatM = 1;
        p->ProgramCatS = 0;
        p->CollectCommon();
        PB::NQ1EDIT[kChannel] = p;
        storeProgram(4100, "Old Pad");
        rig->SetEditImage(138, kChannel, image("", 'e', 7, 2).toByteArray().mid(20));
        rig->SetEditImage(155, 0, QByteArray(700, '\0'));
    }
    void TearDown() override {
        WriteStore::ForgetUnconfirmedStores();
        rig.reset();
    }

    using ProgramParts = ProgramFixtures::ProgramParts;

    // Indexes of the first message received that starts with these bytes; -1 when none.
    int received(const QByteArray& start) const {
        const auto& all = synth->received();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].startsWith(start))
                return int(i);
        return -1;
    }
    static QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

    // Writes through the dialog as the user does: name, Write.
    void WriteProgram(const QString& name, int catRow = -1, int subRow = -1) {
        driver.WhileModal([=, this](QWidget& w) {
            auto* d = dynamic_cast<WritePRG*>(&w);
            if (!d)
                return false;
            shownDest = d->DestID->text();
            d->NameText->setText(name);
            if (catRow >= 0) {
                d->CatMainMenu->setCurrentIndex(catRow);
                emit d->CatMainMenu->activated(catRow);
                d->CatSubMenu->setCurrentIndex(subRow);
                emit d->CatSubMenu->activated(subRow);
            }
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
            return true;
        });
        WritePRG::OpenForEditProgram();
    }

    std::unique_ptr<InstrumentRig> rig;
    DumpInstrument* synth = nullptr;
    TestSupport::RealOutbound outbound;
    ModalDriver driver;
    QString shownDest;
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{PB::NQ1EDIT};
    ScopedValue<std::shared_ptr<MultiClass>> editMulti{PB::NQ1SET};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<int> currentMulti{D::CUR_SetNo, 0};
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 0};
    ScopedValue<bool> answered{Global_Module::offline};
    TestSupport::TestClock clock;
};

// Write sends the categories, then the 31-byte store command, then the
// program change, then reads the program back; each after the answer before.
TEST_F(WriteToInstrument, WriteProgramStoresChangesAndReadsBack) {
    D::CUR_Prg[kChannel] = 4100;
    WriteProgram(QStringLiteral("Warm Pad 2"), 6, 2);
    EXPECT_EQ(shownDest, QStringLiteral("As ID# 4100"));

    ASSERT_EQ(synth->stores().size(), 1u);
    EXPECT_EQ(synth->stores()[0].area, 2);
    EXPECT_EQ(synth->stores()[0].id, 4100);
    EXPECT_EQ(synth->stores()[0].channel, kChannel);
    EXPECT_EQ(synth->stores()[0].name, QByteArray("Warm Pad 2"));
    const int common = received(hex("F00746030002000003000001"));
    const int store = received(WriteStore::StoreCommand(2, 4100, kChannel, "Warm Pad 2"));
    const int change = received(hex("F0074603002003200"
                                    "4F7"));
    const int open = received(hex("F0074603005A20"));
    ASSERT_GE(common, 0);
    EXPECT_LT(common, store);
    EXPECT_LT(store, change);
    EXPECT_LT(change, open);
    EXPECT_EQ(PB::NQ1EDIT[kChannel]->ProgramCatM, 7);
    EXPECT_EQ(PB::NQ1EDIT[kChannel]->ProgramCatS, 2);
    EXPECT_EQ(D::CUR_Prg[kChannel], 4100);
    const ObjProgramClass& stored = *D::NQ1OBJ->Program[4100];
    EXPECT_EQ(QString::fromLatin1(stored.Name()).trimmed(), QStringLiteral("Warm Pad 2"));
    EXPECT_EQ(stored.CatM(), 7);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// Faults of the instrument and a user's cancel: no false success, the slot
// keeps what it held, nothing follows the step that failed, the user is told
// once (the transfer window adds no failure of its own). A store sent and
// left unanswered is not called unstored: the instrument may still take it.
TEST_F(WriteToInstrument, WriteProgramFailuresAreNamedAndStopTheSequence) {
    enum class Fault { NoAnswer, ErrorStatus, Cancel, ReadBackRefused };
    struct Case {
        const char* what;
        Fault fault;
        bool changeSent;
        const char* told;
    } cases[] = {
        {"no acknowledgement", Fault::NoAnswer, false,
         "Program 4100 \"New Pad\" is not confirmed: the instrument did not answer the store command in time "
         "(or the wait was cancelled). It may still store it; the list shows it once the instrument confirms "
         "it."},
        {"error status", Fault::ErrorStatus, false,
         "Program 4100 \"New Pad\" was not stored: the instrument refused it (Error  ID#4100"},
        {"user cancel", Fault::Cancel, false, "Program 4100 \"New Pad\" is not confirmed"},
        {"read-back refused", Fault::ReadBackRefused, true, "was stored, but reading it back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.reset();
        SetUp();
        user.messages.clear();
        D::CUR_Prg[kChannel] = 4100;
        ModalDriver closer;
        // The silence passes once the instrument has taken the store command
        // and left it unacknowledged; an error status ends the run by itself.
        if (c.fault == Fault::NoAnswer)
            clock.PassSilenceWhen([this] { return !synth->stores().empty(); });
        synth->acknowledge = c.fault != Fault::NoAnswer;
        synth->sendStatus = c.fault == Fault::ErrorStatus ? 5 : 0;
        if (c.fault == Fault::ReadBackRefused)
            rig->Objects().Faults.push_back({0x20, 4100, FakeObjectProtocol::FaultKind::Refuse, 2});
        if (c.fault == Fault::Cancel) {
            synth->acknowledge = false;
            closer.WhileModal([](QWidget& w) {
                auto* bar = dynamic_cast<M_BAR_PN*>(&w);
                if (!bar)
                    return false;
                QTest::mouseClick(bar->Cancel, Qt::LeftButton, {}, QPoint(5, 5));
                return true;
            });
        }
        bool failureShown = false;
        closer.WhileModal([&](QWidget& w) {
            if (auto* bar = dynamic_cast<M_BAR_PN*>(&w);
                bar && bar->Cancel->Caption == QLatin1String("Close")) {
                failureShown = true;
                QTest::mouseClick(bar->Cancel, Qt::LeftButton, {}, QPoint(5, 5));
            }
            return false;
        });
        WriteProgram(QStringLiteral("New Pad"));
        EXPECT_EQ(failureShown, c.fault == Fault::ReadBackRefused) << "a second box: the transfer window's";
        EXPECT_EQ(received(hex("F0074603002003200"
                               "4F7")) >= 0,
                  c.changeSent);
        EXPECT_EQ(received(hex("F0074603005A20")) >= 0, c.changeSent) << "no read-back before the change";
        EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()), QStringLiteral("Old Pad"));
        ASSERT_EQ(user.messages.size(), 1);
        EXPECT_TRUE(user.messages[0].contains(QLatin1String(c.told))) << user.messages[0].toStdString();
    }
}

// The window that asked closes while the store waits for the instrument:
// the user is still told, and nothing reaches the window that went.
TEST_F(WriteToInstrument, TheWindowThatAskedMayCloseWhileTheStoreWaits) {
    D::CUR_Prg[kChannel] = 4100;
    user.messages.clear();
    synth->acknowledge = false;
    auto asker = std::make_unique<QWidget>();
    asker->show();
    clock.PassSilenceWhen([&] {
        if (synth->stores().empty())
            return false;
        asker.reset(); // closed by the user during the wait
        return true;
    });
    ModalDriver closer;
    closer.CloseFailedTransfers();
    EXPECT_EQ(WriteStore::StoreEditProgram(kChannel, 4100, "New Pad", -1, -1, asker.get()),
              WriteStore::Outcome::Unconfirmed);
    EXPECT_FALSE(asker);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QLatin1String("is not confirmed"))) << user.messages[0].toStdString();
}

// A slow instrument: the store command goes unanswered past the silence,
// the user is told once that it is not confirmed, and when the instrument
// then stores the program and acknowledges, the slot is read back: the bank
// and the working copy show what the instrument holds.
TEST_F(WriteToInstrument, AStoreAcknowledgedLateIsTakenIntoTheBank) {
    D::CUR_Prg[kChannel] = 4100;
    synth->acknowledge = false;
    clock.PassSilenceWhen([this] { return !synth->stores().empty(); });
    ModalDriver closer;
    closer.CloseFailedTransfers();
    QStringList notes;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, &context,
                     [&](const QString& note) { notes << note; });
    WriteProgram(QStringLiteral("New Pad"));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith(QLatin1String("Program 4100 \"New Pad\" is not confirmed")))
        << user.messages[0].toStdString();
    EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()), QStringLiteral("Old Pad"));

    // An acknowledgement of another slot takes nothing.
    const QByteArray other = WriteStore::StoreCommand(2, 4101, kChannel, "New Pad");
    synth->send(other.left(11) + hex("00F7"));
    const QByteArray store = WriteStore::StoreCommand(2, 4100, kChannel, "New Pad");
    synth->send(store.left(11) + hex("00F7"));
    ASSERT_TRUE(TestSupport::WaitFor([] {
        return QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()).trimmed() == QLatin1String("New Pad");
    })) << "the late acknowledgement was dropped";
    EXPECT_EQ(notes, QStringList{
                         "Program 4100 \"New Pad\" was stored after all: the instrument confirmed it late."});
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(received(hex("F0074603002003200"
                           "4F7")),
              -1)
        << "a late store does not move the channel";
}

// The store command goes unanswered and the instrument goes away: its
// acknowledgement never comes, but the instrument may have stored the
// program. When it is back the slot is read back, so the bank shows what the
// instrument holds, and the line says so.
TEST_F(WriteToInstrument, AStoreNeverAcknowledgedIsReadBackWhenTheInstrumentIsBack) {
    D::CUR_Prg[kChannel] = 4100;
    synth->acknowledge = false;
    clock.PassSilenceWhen([this] { return !synth->stores().empty(); });
    ModalDriver closer;
    closer.CloseFailedTransfers();
    QStringList notes;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::statusNote, &context,
                     [&](const QString& note) { notes << note; });
    WriteProgram(QStringLiteral("New Pad"));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith(QLatin1String("Program 4100 \"New Pad\" is not confirmed")));
    EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()), QStringLiteral("Old Pad"));

    emit ModelNotifications::instance().instrumentReturned();
    ASSERT_TRUE(TestSupport::WaitFor([] {
        return QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()).trimmed() == QLatin1String("New Pad");
    })) << "the slot was not read back";
    EXPECT_EQ(notes,
              QStringList{"Program 4100 \"New Pad\" was never confirmed: the slot was read back from the "
                          "instrument, which is back."});
    // Its acknowledgement after all reads nothing more.
    const QByteArray store = WriteStore::StoreCommand(2, 4100, kChannel, "New Pad");
    synth->send(store.left(11) + hex("00F7"));
    QCoreApplication::processEvents();
    EXPECT_EQ(notes.size(), 1);
}

// With no instrument to take it, Write is refused at once, in one message
// that says why, over the dialog, which stays open: no store command goes
// out and no transfer window waits.
TEST_F(WriteToInstrument, WriteProgramWithNoInstrumentIsRefusedAtOnce) {
    const struct Case {
        const char* what;
        bool nothingReceived;
        const char* told;
    } cases[] = {
        {"nothing received", true,
         "Program 4100 was not stored: the instrument is not connected, and the edit program of channel 4 "
         "holds "
         "nothing to write."},
        {"a program held", false, "Program 4100 was not stored: the instrument is not connected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.reset();
        SetUp();
        Global_Module::offline = false;
        if (c.nothingReceived) {
            PB::NQ1EDIT[kChannel] = std::make_shared<NQ1ProgClass>();
            PB::NQ1EDIT[kChannel]->SetChannel(kChannel);
        }
        user.messages.clear();
        D::CUR_Prg[kChannel] = 4100;
        bool waited = false;
        ModalDriver closer;
        closer.WhileModal([&](QWidget& w) {
            if (!dynamic_cast<M_BAR_PN*>(&w))
                return false;
            waited = true;
            clock.PassSilence();
            return false;
        });
        closer.CloseFailedTransfers();
        user.owners.clear();
        QObject* dialog = nullptr;
        bool stayedOpen = false;
        driver.WhileModal([&](QWidget& w) {
            auto* d = dynamic_cast<WritePRG*>(&w);
            if (!d)
                return false;
            dialog = d;
            d->NameText->setText(QStringLiteral("New Pad"));
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
            stayedOpen = d->isVisible();
            d->reject();
            return true;
        });
        WritePRG::OpenForEditProgram();
        EXPECT_EQ(user.messages, QStringList{c.told});
        EXPECT_TRUE(stayedOpen) << "the user cancels or writes once the instrument is back";
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(user.owners, QList<QObject*>{dialog}) << "over the dialog, not at the screen's centre";
        EXPECT_FALSE(waited) << "a transfer window waited for the instrument";
        EXPECT_TRUE(synth->stores().empty());
        EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->Program[4100]->Name()), QStringLiteral("Old Pad"));
    }
}

// The multi is read back before it becomes the current multi, so the edit
// multi is the stored one; the multi grid follows the store.
TEST_F(WriteToInstrument, WriteMultiStoresReadsBackThenChangesTheMulti) {
    storeMulti(4096, "First");
    storeMulti(4097, "Second");
    auto multi = std::make_shared<MultiClass>();
    ASSERT_TRUE(multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(1), "Split Bass")))
        << "a multi received from the instrument";
    PB::NQ1SET = multi;
    QString dest;
    driver.WhileModal([&](QWidget& w) {
        auto* d = dynamic_cast<WriteSTP*>(&w);
        if (!d)
            return false;
        dest = d->DestID->text();
        QTest::mouseClick(d->WriteB, Qt::LeftButton);
        return true;
    });
    WriteSTP::OpenForEditMulti();
    EXPECT_EQ(dest, QStringLiteral("As ID# 4098"));
    ASSERT_EQ(synth->stores().size(), 1u);
    EXPECT_EQ(synth->stores()[0].area, 11);
    EXPECT_EQ(synth->stores()[0].name, QByteArray("Split Bass"));
    const QByteArray changeMulti = hex("F00746030011200"
                                       "2F7");
    EXPECT_TRUE(InstrumentRig::WaitFor([&] { return received(changeMulti) >= 0; }));
    const int store = received(WriteStore::StoreCommand(11, 4098, 0, "Split Bass"));
    const int open = received(hex("F0074603005A20"));
    const int change = received(changeMulti);
    ASSERT_GE(store, 0);
    EXPECT_LT(store, open);
    EXPECT_LT(open, change);
    EXPECT_EQ(D::CUR_SetNo, 4098);
    EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->Multi[4098]->Name()).trimmed(), QStringLiteral("Split Bass"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// The preset dialogs propose the first empty user slot; their store
// commands carry only the name; the store takes the preset once read back.
TEST_F(WriteToInstrument, PresetsAreStoredOnlyOnceAcknowledgedAndReadBack) {
    EXPECT_EQ(WriteStore::StoreCommand(15, 300, 0, "Abc"),
              hex("F0074603000F022C00000011416263") + QByteArray(15, '\0') + hex("F7"));
    EXPECT_EQ(WriteStore::StoreCommand(6, 4200, 0, "Edited Arp"),
              hex("F00746030006206800000011") + QByteArray("Edited Arp") + QByteArray(8, '\0') + hex("F7"));
    struct Case {
        const char* what;
        const WriteStore::PresetKind& kind;
        std::function<void(const QByteArray&)> open;
        std::function<StoredImage&(int)> slot;
        QString title;
    } cases[] = {
        {"arpeggiator", WriteStore::kArpPreset, &WritePreset::OpenForArpeggiator,
         [](int id) -> StoredImage& { return *D::NQ1OBJ->Arp_Obj[size_t(id)]; }, "Write Arp Preset"},
        {"CC sequencer", WriteStore::kCCSPreset, &WritePreset::OpenForCCSequencer,
         [](int id) -> StoredImage& { return *D::NQ1OBJ->CCS_Obj[size_t(id)]; }, "Write CC Sequencer Preset"},
    };
    // The channel's CC sequencer came from the instrument: its preset may be written.
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ASSERT_TRUE(PB::NQ1EDIT[kChannel]->CC_S->InstallPreset(ProgramFixtures::CCSPreset("Sweep", 8), kChannel));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int id = 4096; id <= 4100; ++id)
            c.slot(id).DATA = image("Taken", 't');
        QString shown;
        for (bool acknowledged : {false, true}) {
            synth->acknowledge = acknowledged;
            user.messages.clear();
            const size_t stores = synth->stores().size();
            if (!acknowledged) // the silence passes once the store command went unanswered
                clock.PassSilenceWhen([&] { return synth->stores().size() > stores; });
            ModalDriver driver;
            driver.WhileModal([&](QWidget& w) {
                auto* d = dynamic_cast<WritePreset*>(&w);
                if (!d)
                    return false;
                shown = d->windowTitle() + " " + d->DestID->text() + " " + d->NameText->text();
                QTest::mouseClick(d->WriteB, Qt::LeftButton);
                return true;
            });
            driver.CloseFailedTransfers();
            c.open("Edited Preset");
            EXPECT_EQ(shown, c.title + " As ID# 4101 Edited Preset");
            EXPECT_EQ(synth->stores().back().area, c.kind.area);
            EXPECT_EQ(c.slot(4101).OK(), acknowledged) << "the store takes a preset only once acknowledged";
            EXPECT_EQ(user.messages.size(), acknowledged ? 0 : 1);
        }
        EXPECT_EQ(QString::fromLatin1(c.slot(4101).Name()).trimmed(), QStringLiteral("Edited Preset"));
    }
}

// "Save FX Chain": the first free id at or after the one asked for; the store
// command, the box-leave command and the read-back each after the answer
// before it; nothing is given to the effect after a failed step.
TEST_F(WriteToInstrument, EffectChainIsStoredOnceAcknowledgedThenReadBackAndAssigned) {
    for (int id = 4096; id <= 4100; ++id)
        D::NQ1OBJ->FXXChain[size_t(id)]->DATA = image("Hall", 'h');
    EXPECT_EQ(WriteStore::StoreCommand(13, 300, 0, "Hall", 5),
              hex("F0074603000D022C00000511") + QByteArray("Hall") + QByteArray(14, '\0') + hex("F7"));
    {
        WriteFX d;
        d.Prepare(12, WriteFX::kStoreEditChain, 0, "Room");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Save FX Chain"));
        EXPECT_EQ(d.DestID->text(), QStringLiteral("As ID# 4101")) << "a factory id proposes the first free one";
        d.BankList->setCurrentIndex(d.BankList->model()->index(2, 0));
        EXPECT_EQ(d.Destination(), 4101) << "an occupied row moves on to the next free one";
        d.EFT->setText("9000");
        EXPECT_EQ(d.Destination(), 8191);
        d.EFT->setText("4095");
        EXPECT_EQ(d.Destination(), 8191);
    }
    rig->SetEditImage(156, 0, QByteArray(200, 'c'));
    ScopedValue<int> chain{D::Cur_FXChain, 0};
    QString shown;
    for (bool acknowledged : {false, true}) {
        SCOPED_TRACE(acknowledged);
        synth->acknowledge = acknowledged;
        user.messages.clear();
        D::Cur_FXChain = 0;
        const size_t stores = synth->stores().size();
        if (!acknowledged) // the silence passes once the store command went unanswered
            clock.PassSilenceWhen([&] { return synth->stores().size() > stores; });
        ModalDriver driver;
        driver.WhileModal([&](QWidget& w) {
            auto* d = dynamic_cast<WriteFX*>(&w);
            if (!d)
                return false;
            shown = d->DestID->text();
            d->NameText->setText(QStringLiteral("Big Room"));
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
            return true;
        });
        driver.CloseFailedTransfers();
        const size_t before = synth->received().size();
        WriteFX::OpenForEditChain(4098, 0, "Room", 2);
        EXPECT_EQ(shown, QStringLiteral("As ID# 4101"));
        ASSERT_FALSE(synth->stores().empty());
        EXPECT_EQ(synth->stores().back().area, 13);
        EXPECT_EQ(synth->stores().back().id, 4101);
        EXPECT_EQ(synth->stores().back().name, QByteArray("Big Room"));
        const int leave = received(hex("F00746030013"));
        EXPECT_EQ(leave >= int(before), acknowledged) << "the box is left only once the store was acknowledged";
        EXPECT_EQ(D::NQ1OBJ->FXXChain[4101]->OK(), acknowledged);
        EXPECT_EQ(user.messages.size(), acknowledged ? 0 : 1);
    }
    EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->FXXChain[4101]->Name()).trimmed(), QStringLiteral("Big Room"));
    EXPECT_EQ(D::Cur_FXChain, 4101);
}

// "Save <kind>": proposals and clamps within the kind's ids; the object
// reaches the store only once the instrument acknowledged it; an occupied id
// is replaced only after Yes.
TEST_F(WriteToInstrument, ObjectDialogStoresOnlyAcknowledgedObjectsAndAsksBeforeReplacing) {
    // Every close saves the kind's working copy: none is left for later tests.
    struct RemoveWorkingCopies {
        ~RemoveWorkingCopies() { QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively(); }
    } removeWorkingCopies;
    const auto name = [](int type, int id) {
        QString n;
        D::NQ1OBJ->Visit(type, id, [&](auto& o) {
            n = QString::fromLatin1(o.Name()).trimmed();
            return true;
        });
        return n;
    };
    for (int id = 4096; id <= 4100; ++id)
        D::NQ1OBJ->Patt_Vel[size_t(id)]->DATA = image("Vel", 'v');
    struct Proposal {
        int type;
        int64_t destination;
        QString title;
        int64_t proposed;
        QString typed;
        int64_t afterTyping;
    };
    const Proposal proposals[] = {
        {164, 0, "Save Velocity Pattern", 4096, "9999", 8191},
        {164, -1, "Save Velocity Pattern", 4101, "4095", 4101},
        {164, 5, "Save Velocity Pattern", 4096, "word", 4096},
        {103, 200, "Save Intonation Table", 132, "5", 5},
        {103, -1, "Save Intonation Table", 1, "500", 132},
    };
    for (const Proposal& p : proposals) {
        SCOPED_TRACE(p.type * 10000 + p.destination);
        WriteObj d(*WriteObj::KindOf(p.type));
        d.Prepare(p.destination, 0, QByteArray(40, 'x'), "Pattern");
        EXPECT_EQ(d.windowTitle(), p.title);
        EXPECT_EQ(d.Destination(), p.proposed);
        EXPECT_EQ(d.BankList->model()->rowCount(), p.type == 103 ? 132 : 4096);
        d.EFT->setText(p.typed);
        EXPECT_EQ(d.Destination(), p.afterTyping);
    }

    QByteArray data = QByteArray("Soft Steps").leftJustified(20, '\0') + QByteArray(60, char(3));
    struct Case {
        bool acknowledged;
        int64_t destination;
        bool yes;
        bool stored;
        int questions;
    };
    const Case cases[] = {
        {false, 4200, false, false, 0},
        {true, 4200, false, true, 0},
        {true, 4096, false, false, 1}, // occupied: No keeps the old pattern
        {true, 4097, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.destination) + " " + std::to_string(c.acknowledged));
        rig->Objects().Faults.clear();
        if (!c.acknowledged)
            rig->Objects().Faults.push_back({0x21, -1, FakeObjectProtocol::FaultKind::Refuse, 3, 10});
        user.messages.clear();
        user.questions.clear();
        user.answer = c.yes;
        ModalDriver driver;
        driver.WhileModal([](QWidget& w) {
            auto* d = dynamic_cast<WriteObj*>(&w);
            if (!d)
                return false;
            QTest::mouseClick(d->WriteB, Qt::LeftButton);
            if (d->isVisible()) // the user said No: the dialog stays until Cancel
                QTest::mouseClick(d->CancelB, Qt::LeftButton);
            return true;
        });
        // The transfer window tells a refusal; the user closes it and is told nothing more.
        QString failure;
        driver.WhileModal([&failure](QWidget& w) {
            if (auto* bar = dynamic_cast<M_BAR_PN*>(&w);
                bar && bar->Cancel->Caption == QLatin1String("Close")) {
                failure = bar->StatusText();
                QTest::mouseClick(bar->Cancel, Qt::LeftButton, {}, QPoint(5, 5));
            }
            return false;
        });
        // The store's taking the object is announced, so open choosers list it.
        bool announced = false;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &context,
                         [&](int type, int id) { announced |= type == 164 && id == c.destination; });
        const bool stored = WriteObj::Open(c.destination, 164, data, "Soft Steps");
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(announced, c.stored);
        EXPECT_EQ(name(164, int(c.destination)) == QStringLiteral("Soft Steps"), c.stored);
        EXPECT_EQ(user.questions.size(), c.questions);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
        EXPECT_EQ(failure.startsWith(QLatin1String("Failed")), !c.acknowledged) << failure.toStdString();
        if (c.questions && !c.yes) {
            EXPECT_EQ(name(164, int(c.destination)), QStringLiteral("Vel"));
        }
    }
}

} // namespace
