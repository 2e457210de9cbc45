// Copy and paste of programs and program common parts as the user does them
// in the running program: the real start-up, the program common window's and
// the organ editor's menus and the Edit menu, against a fake instrument.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/PrgCOMM.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/M_BAR_PN.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/MenuBar.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;
using ProgramFixtures::ProgramParts;

constexpr int kFrom = 2;
constexpr int kTo = 5;

class ProgramCopyPaste : public ::testing::Test {
protected:
    void SetUp() override {
        // The instrument is the remembered port: the start-up connects to it.
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        for (int c = 0; c < 16; ++c)
            D::RQ8_MODE[size_t(c)] = false;
    }

    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(PrgCOMM::ifOpen()), static_cast<QWidget*>(RQ8Win::ifOpen())})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
    }

    // The edit program of a channel as if it had been received.
    static NQ1ProgClass& Load(int channel, const ProgramParts& parts) {
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(channel);
        ProgramFixtures::Receive(*p, parts);
        Program_Banks_Module::NQ1EDIT[size_t(channel)] = p;
        return *p;
    }

    // The next menu shown chooses the item whose caption begins so; what it offered is kept.
    void Choose(const QString& caption) {
        MenuTree::Runner = [this, caption](const MenuTree& menu, QPoint) -> std::optional<int> {
            offered.clear();
            for (const MenuEntry& e : menu.entries) {
                offered << e.caption;
                if (e.tag && !e.caption.isEmpty() && e.caption.startsWith(caption) && e.enabled)
                    return *e.tag;
            }
            return std::nullopt;
        };
    }

    static void Activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    std::optional<QByteArray> Held(int channel, int part, int index = 0) const {
        return synth.part(DumpInstrument::Key(0, 2, channel, part, index));
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    RecordingPrompt user;
    QStringList offered;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
    ScopedValue<int> channel{D::CUR_CHANNEL, kFrom};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
};

// "Copy Program" takes the program as the instrument holds it; "Paste ..."
// sends it whole to another channel's edit buffer.
TEST_F(ProgramCopyPaste, ProgramFromTheEditMenuOfTheProgramWindow) {
    ProgramParts held = ProgramFixtures::LayerProgram(3);
    held.name = "Glass Bells";
    ProgramFixtures::Hold(synth, 0, kFrom, held);
    Load(kFrom, ProgramFixtures::LayerProgram(1)); // what the editor last saw: not what is copied
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM& w = *PrgCOMM::ifOpen();

    Choose(QStringLiteral("Copy Program"));
    w.ButC_Click(1);
    EXPECT_EQ(offered.value(1), QString()) << "nothing was copied before";
    ASSERT_TRUE(MidiRig::waitFor([] { return !Copy_Module::Copy_Program[0].isEmpty(); }, 5000));
    EXPECT_EQ(Copy_Module::Copy_Program[0].left(20), QByteArray("Glass Bells").leftJustified(20, ' '));

    D::CUR_CHANNEL = kTo;
    Load(kTo, ProgramFixtures::LayerProgram(1));
    Choose(QStringLiteral("Paste "));
    w.ButC_Click(1);
    EXPECT_EQ(offered.value(1), QStringLiteral("Paste Glass Bells         "));
    ASSERT_TRUE(MidiRig::waitFor([&] { return Held(kTo, 1, 2).has_value(); }, 5000));
    EXPECT_EQ(Held(kTo, 0), held.commonPart());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Held(kTo, 1, i), held.layerPart(size_t(i))) << i;
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kTo]->ProgramLayerNo, 1)
        << "only the instrument receives the program";
}

// File > "Initial Program " selects program 999 on the current channel.
TEST_F(ProgramCopyPaste, InitialProgramFromTheFileMenuSelectsProgram999) {
    Load(kFrom, ProgramFixtures::LayerProgram(1));
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    Choose(QStringLiteral("Initial Program "));
    PrgCOMM::ifOpen()->ButC_Click(0);
    const QByteArray change = QByteArray::fromHex("F007460300200207 67F7");
    ASSERT_TRUE(MidiRig::waitFor([&] {
        for (const QByteArray& m : synth.received())
            if (m == change)
                return true;
        return false;
    }));
    EXPECT_EQ(D::CUR_Prg[kFrom], 999);
}

// An instrument that does not answer: the transfer window says what did not
// arrive once the silence has passed, or the user cancels the wait; either
// way the copy keeps what it held.
TEST_F(ProgramCopyPaste, ACopyWithoutAnswerSaysSoAndKeepsTheEarlierCopy) {
    synth.loses = [](const QByteArray&) { return true; };
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        TestSupport::TestClock clock;
        Copy_Module::Copy_Program[0] = "earlier copy";
        Load(kFrom, ProgramFixtures::LayerProgram(1));
        ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
        auto window = [] { return dynamic_cast<M_BAR_PN*>(QApplication::activeModalWidget()); };
        const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, kFrom, 0, 0);
        const int asked = synth.asked(common);
        QString shown;
        // Once the instrument has lost the request for the program: the user
        // cancels, or the silence passes and the user reads what failed and closes.
        clock.When([&] { return window() && synth.asked(common) > asked; },
                   [&] {
                       if (cancel) {
                           QTest::mouseClick(window()->Cancel, Qt::LeftButton, {}, QPoint(5, 5));
                           return;
                       }
                       clock.PassSilence();
                       shown = window()->StatusText();
                       EXPECT_EQ(window()->Cancel->Caption, QStringLiteral("Close"));
                       window()->close();
                   });
        Choose(QStringLiteral("Copy Program"));
        PrgCOMM::ifOpen()->ButC_Click(1);
        EXPECT_EQ(window(), nullptr);
        EXPECT_FALSE(clock.Armed()) << "no wait is left behind";
        EXPECT_EQ(shown, cancel ? QString()
                                : QStringLiteral("Failed: The program of channel 3 did not arrive from the "
                                                 "instrument. Nothing was done yet."));
        EXPECT_EQ(Copy_Module::Copy_Program[0], QByteArray("earlier copy"));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    }
}

// "Copy Program Common" keeps the common part; "Paste '...' Common" sends it
// to the channel's edit buffer with the target's name and layer count.
TEST_F(ProgramCopyPaste, CommonPartFromTheEditMenuOfTheProgramWindow) {
    ProgramParts source = ProgramFixtures::LayerProgram(1);
    source.name = "Source Prog";
    Load(kFrom, source);
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM& w = *PrgCOMM::ifOpen();
    Choose(QStringLiteral("Copy Program Common"));
    w.ButC_Click(1);
    EXPECT_FALSE(Held(kFrom, 0)) << "a common copy sends nothing";
    ASSERT_FALSE(Copy_Module::Copy_ProgCom.isEmpty());

    D::CUR_CHANNEL = kTo;
    ProgramParts target = ProgramFixtures::LayerProgram(3);
    target.name = "Target";
    NQ1ProgClass& edit = Load(kTo, target);
    Choose(QStringLiteral("Paste '"));
    w.ButC_Click(1);
    EXPECT_EQ(offered.value(4), QStringLiteral("Paste 'Source Prog' Common"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return Held(kTo, 0).has_value(); }, 5000));
    EXPECT_EQ(synth.flagOf(DumpInstrument::Key(0, 2, kTo, 0, 0)), 1);
    NQ1ProgClass sent;
    ASSERT_TRUE(sent.Unpack_Common(*Held(kTo, 0)));
    EXPECT_EQ(sent.ProgramName(), QByteArray("Target"));
    EXPECT_EQ(sent.ProgramLayerNo, 3);
    NQ1ProgClass copied;
    ASSERT_TRUE(copied.Unpack_Common(source.commonPart()));
    EXPECT_EQ(sent.DAT_C.mid(40, 60).toByteArray(), copied.DAT_C.mid(40, 60).toByteArray());
    // The edit program takes it as if it had arrived.
    EXPECT_EQ(edit.ProgramName(), QByteArray("Target"));
    EXPECT_EQ(edit.DAT_C.mid(40, 60).toByteArray(), copied.DAT_C.mid(40, 60).toByteArray());
}

// With only the organ editor open, the menu bar's Edit > Copy and Edit >
// Paste copy and paste the organ program.
TEST_F(ProgramCopyPaste, OrganProgramFromTheMenuBarsEditMenu) {
    ProgramParts held = ProgramFixtures::OrganProgram();
    ProgramFixtures::Hold(synth, 0, kFrom, held);
    D::RQ8_MODE[kFrom] = true;
    Load(kFrom, held);
    ASSERT_TRUE(RQ8Win::ShowForCurrentChannel());
    RQ8Win& w = *RQ8Win::ifOpen();
    Activate(w);
    ASSERT_EQ(W::FRMcur, W::kEditOrgan);
    EXPECT_TRUE(App::MenuBar()->Item(QStringLiteral("EditCopy")).Enabled());
    EXPECT_FALSE(App::MenuBar()->Item(QStringLiteral("EditPaste")).Enabled()) << "nothing copied yet";

    App::EditCopy();
    ASSERT_TRUE(MidiRig::waitFor([] { return !Copy_Module::Copy_Program[0].isEmpty(); }, 5000));
    Activate(w); // the window comes back to the front when the transfer window closes
    EXPECT_EQ(W::FRM_Paste, QStringLiteral("Paste Tonewheel B         "));
    EXPECT_TRUE(App::MenuBar()->Item(QStringLiteral("EditPaste")).Enabled());

    D::CUR_CHANNEL = kTo;
    App::EditPaste();
    ASSERT_TRUE(MidiRig::waitFor([&] { return Held(kTo, 2).has_value() && Held(kTo, 1).has_value(); }, 5000));
    EXPECT_EQ(Held(kTo, 0), held.commonPart());
    EXPECT_EQ(Held(kTo, 2), held.organPart());
    EXPECT_EQ(Held(kTo, 1), held.layerPart(0));

    // The organ window's own Edit menu offers the paste of an organ program only.
    Choose(QStringLiteral("nothing"));
    w.ButF_Click(0);
    EXPECT_EQ(offered,
              (QStringList{"Copy RQ8 Program", "Paste Tonewheel B         ", "Add to Program Library"}));
}

} // namespace
