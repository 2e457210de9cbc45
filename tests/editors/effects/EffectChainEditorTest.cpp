// The effect chain editor as the running program opens and uses it: the real
// start-up, the chain chooser's EDIT, a fake instrument on the loopback that
// holds a six-box chain and takes the box commands.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "windows/frame/OperationWindow.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXChainPanel.h"
#include "editors/effects/FXMore.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXSelectPstID.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/RecFX.h"
#include "editors/effects/WinCopyFXBox.h"
#include "files/NQ1Class.h"
#include "librarian/WriteFX.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/MidiTraffic.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "model/EditObjects.h"
#include "model/InstrumentReplies.h"
#include "model/NQ1ProgClass.h"
#include "model/ModelNotifications.h"
#include "params/FX_Fun_Module.h"
#include "params/FX_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/ChainEditorRig.h"
#include "support/CanvasEvents.h"
#include "support/ChainFixture.h"
#include "ui/widgets/values/FxbButtonClass.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/PowerCycle.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "platform/MenuBar.h"
#include "state/Win_Manage_Module.h"
#include "support/TestClock.h"
#include "support/TextFits.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/FileChooser.h"
#include <QFile>
#include <QTemporaryDir>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

namespace D = Declaration_Module;
using ChainFixture::Box;

constexpr int kChain = 35;

QByteArray hex(const QByteArray& b) {
    return b.toHex(' ').toUpper();
}

// Answers the next question box with the button of answer.
// The instrument of the editor's tests: a chain stored from the edit chain is
// one the object protocol reads back.
class ChainSynth : public ObjectSynth {
public:
    using ObjectSynth::ObjectSynth;

protected:
    void stored(const StoreCommand& store) override {
        if (store.area == 13)
            objects.Put(156, store.id, store.name,
                        ChainFixture::StoredChainImage(store.name, ChainFixture::SixBoxes()).toByteArray().mid(20));
    }
};

class EffectChainEditor : public ChainEditorRig<ChainSynth> {
protected:
    void SetUp() override {
        ChainFixture::Hold(synth, 0, kChain, "Big Hall Chain", ChainFixture::SixBoxes());
        StartProgram();
        if (HasFatalFailure())
            return;
        D::CUR_CHANNEL = 0;
    }
    void TearDown() override {
        FX_Module::FXCHANGED = false;
        if (FXWin::exists())
            delete &FXWin::instance();
        if (FXSelect::exists())
            delete &FXSelect::instance();
        FX_menu_Module::Copy_FXBox.reset();
        StopProgram();
    }

    // The chooser of the program's insert chain, then its EDIT, until the chain and its boxes are shown.
    FXWin& openEditor() {
        Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(0));
        EXPECT_TRUE(FXSelect::exists());
        FXSelect& chooser = FXSelect::instance();
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Program Chn: 1  Select FX Chain for Insert"));
        emit chooser.ButEDIT().Click();
        EXPECT_TRUE(FXWin::exists());
        FXWin& w = FXWin::instance();
        EXPECT_TRUE(MidiRig::waitFor([&] { return chain().NoOfBoxes == 6 && w.FXRack(5).RACKID == 600; }));
        return w;
    }
    FXChainClass& chain() { return *D::EditChain(kChain); }
    // The chain's preset ids as the instrument now holds them.
    std::vector<int> instrumentPresets() {
        const auto payload = synth.part(DumpInstrument::Key(0, 13, 0, 0, kChain));
        if (!payload)
            return {};
        const MemoryBlock b = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload->mid(20)));
        std::vector<int> ids;
        for (int j = 0; j < b.byteAt(351); ++j)
            ids.push_back(b.uint16BE(352 + 2 * j));
        return ids;
    }
    std::vector<int> modelPresets() {
        std::vector<int> ids;
        for (int j = 0; j < chain().NoOfBoxes; ++j)
            ids.push_back(int(chain().FXID[size_t(j)]));
        return ids;
    }
    bool received(const QByteArray& hexText) const {
        for (const QByteArray& m : synth.received())
            if (hex(m) == hexText)
                return true;
        return false;
    }
};

} // namespace

// EDIT enters the chain, the editor asks for it, lays out the map and one
// rack per box, each rack shows its preset and its algorithm's controls.
TEST_F(EffectChainEditor, EditOpensTheChainWithOneRackPerBox) {
    FXWin& w = openEditor();
    EXPECT_TRUE(received("F0 07 46 03 00 12 00 23 F7")) << "the box enter command";
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Effect Chain"));
    EXPECT_EQ(w.size(), QSize(1026, 620));
    EXPECT_EQ(w.LCD().Caption[0], QStringLiteral("Big Hall Chain"));
    EXPECT_EQ(w.ChainMap().NoOfFX, 6);
    EXPECT_EQ(w.ChainMap().Captions[2], QStringLiteral("CHOR"));
    EXPECT_EQ(modelPresets(), (std::vector<int>{300, 301, 302, 303, 304, 305}));
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(w.FXRack(b).exists, b < 6) << b;
    // Five racks fit: 0..4 at the rack pitch, the sixth below the fold.
    EXPECT_TRUE(w.FXRack(4).isVisible());
    EXPECT_EQ(w.FXRack(4).y(), 4 * 103);
    EXPECT_FALSE(w.FXRack(5).isVisible());
    EXPECT_TRUE(w.ScrollMe().isVisible());
    EXPECT_EQ(w.FXRack(2).LCD().Caption[1], QStringLiteral("CHOR 0012 Stereo Chorus"));
    EXPECT_EQ(w.FXRack(2).VisibleParameters(), 6);
    EXPECT_EQ(w.FXRack(1).VisibleParameters(), 5);
    EXPECT_EQ(New_FXModule::VTXFXR(0, 1)->caption, QStringLiteral("Par 1"));
    EXPECT_EQ(New_FXModule::VTXFXR(0, 1)->getValue(0, 0), -40);
    // The chain map's click scrolls that box to the top.
    w.ManageBoxes(3);
    EXPECT_EQ(w.FXRack(3).y(), 0);
    EXPECT_FALSE(w.FXRack(2).isVisible());
}

// A parameter set on a rack's control goes out as one edit message of the
// chain's class and address, reaches the instrument and marks the chain changed.
// Every knob and value box of each box's rack holds the widest text any
// value of its range gives, as the rack shows it.
TEST_F(EffectChainEditor, EveryRackValueTextFitsItsPlaceAtItsWidestValue) {
    FXWin& w = openEditor();
    int checked = 0;
    for (int b = 0; b < w.ChainMap().NoOfFX; ++b) {
        SCOPED_TRACE(b);
        const std::vector<VtXVirPRGCont*> controls = w.FXRack(b).Controls();
        for (size_t n = 0; n < controls.size(); ++n)
            if (VtXVirPRGCont* c = controls[n]; c && c->Visible && c->Left >= 0)
                checked += TextFits::ExpectWidestValueTextFits(*c, int(n),
                                                               [](VtXVirPRGCont& s) { s.SetValueFXR(); })
                               ? 1
                               : 0;
    }
    EXPECT_GT(checked, 10) << "the racks' controls were measured";
}

TEST_F(EffectChainEditor, AParameterEditSendsTheExactMessage) {
    openEditor();
    const size_t before = synth.received().size();
    VtXVirPRGCont* c = New_FXModule::VTXFXR(2, 5);
    ASSERT_TRUE(c->Visible);
    c->PutValue(0, 0, 100);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editValue({0, 7, 3, 4, 2, 5}) == 100; }));
    QStringList sent;
    for (size_t i = before; i < synth.received().size(); ++i)
        sent << QString::fromLatin1(hex(synth.received()[i]));
    EXPECT_EQ(sent.join(QStringLiteral(", ")),
              QStringLiteral("B0 6E 07, B0 6F 03, B0 70 04, B0 71 02, B0 72 05, B0 76 40, B0 77 64"));
    EXPECT_EQ(chain().Values[2][5], 100);
    EXPECT_EQ(chain().BoxValue(2, 5), 100) << "the box block holds the value too";
    EXPECT_TRUE(FX_Module::FXCHANGED);
}

// The editor is a modal window: a value pop-up opened over it is its own, so
// Qt does not block it under the editor, and what the user types reaches it.
TEST_F(EffectChainEditor, AValuePopUpOverTheEditorTakesTheKeysTyped) {
    ScopedValue<VtxValueEntry*> entryBound{VtxOwners::ValueEntry};
    VirtualValueEntry::Install();
    FXWin& w = openEditor();
    ASSERT_TRUE(w.isModal());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    FXRackCon& rack = w.FXRack(2);
    VtXVirPRGCont* c = New_FXModule::VTXFXR(2, 5);
    ASSERT_TRUE(c->Visible);
    const QPointF at(double(c->Left + c->width / 2), double(c->Top + 10));
    QMouseEvent move(QEvent::MouseMove, at, rack.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&rack, &move);
    QTest::keyClick(&rack, Qt::Key_Return);
    Cnt_POP_nor* entry = Cnt_POP_nor::ifOpen();
    ASSERT_NE(entry, nullptr) << "Return over the control opened no pop-up";
    ASSERT_NE(entry->windowHandle(), nullptr);
    // Typed through the window system, as a user types: a blocked window takes nothing.
    QTest::keyClick(entry->windowHandle(), Qt::Key_1, Qt::NoModifier);
    QTest::keyClick(entry->windowHandle(), Qt::Key_2, Qt::NoModifier);
    EXPECT_EQ(entry->Combo()->lineEdit()->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.isVisible());
    entry->close();
}

// In front, the effect chain editor owns the Edit menu with every entry off:
// the Copy, Paste, Write and Rename of the window before it are gone.
TEST_F(EffectChainEditor, InFrontItOwnsTheEditMenuWithEveryEntryOff) {
    namespace W = Win_Manage_Module;
    ScopedValue<int> owner{W::FRMcur};
    App::FRM_FunctionSet(1);
    ASSERT_FALSE(W::FRM_Copy.isEmpty()) << "the main window's Copy";
    FXWin& w = openEditor();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(W::FRMcur, 300);
    for (const QString* label : {&W::FRM_Copy, &W::FRM_Paste, &W::FRM_Write, &W::FRM_Rename})
        EXPECT_TRUE(label->isEmpty()) << label->toStdString();
    for (const char* item : {"EditCopy", "EditPaste", "EditWrite", "EditRename"})
        EXPECT_FALSE(App::MenuBar()->Item(QString::fromLatin1(item)).Enabled()) << item;
}

// The LED bypasses the box on a click and brings it back on the next.
TEST_F(EffectChainEditor, TheLedBypassesAndUnbypassesItsBox) {
    FXWin& w = openEditor();
    FXRackCon& rack = w.FXRack(2);
    QTest::mousePress(&rack, Qt::LeftButton, {}, QPoint(170, 12));
    QTest::mouseRelease(&rack, Qt::LeftButton, {}, QPoint(175, 14));
    ASSERT_TRUE(MidiRig::waitFor([&] { return received("F0 07 46 03 00 25 00 23 02 F7"); }));
    EXPECT_FALSE(rack.FX_ON);
    EXPECT_TRUE(synth.bypassed(0, kChain, 2));
    QTest::mousePress(&rack, Qt::LeftButton, {}, QPoint(170, 12));
    QTest::mouseRelease(&rack, Qt::LeftButton, {}, QPoint(200, 18)); // off the LED: the state is sent again
    ASSERT_TRUE(MidiRig::waitFor([&] {
        return std::count_if(synth.received().begin(), synth.received().end(), [](const QByteArray& m) {
                   return hex(m) == "F0 07 46 03 00 25 00 23 02 F7";
               }) == 2;
    }));
    EXPECT_FALSE(rack.FX_ON);
}

// Every box operation through the transfer window, answered by the
// instrument: the instrument's chain changes and the editor reads it again.
TEST_F(EffectChainEditor, BoxOperationsChangeTheInstrumentsChainAndAreReadBack) {
    FXWin& w = openEditor();
    const ChainRef ref{kChain};

    RecFX::Result r = FX_menu_Module::RunCommand(&w, ref, 4, FX_menu_Module::kMoveUp);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    EXPECT_EQ(instrumentPresets(), (std::vector<int>{300, 301, 302, 304, 303, 305}));
    EXPECT_EQ(modelPresets(), instrumentPresets());
    EXPECT_EQ(chain().FXAlg[3], 12) << "the box data moved with its preset";

    r = FX_menu_Module::RunCommand(&w, ref, 1, FX_menu_Module::kInsertAfter);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    EXPECT_EQ(instrumentPresets(), (std::vector<int>{300, 301, 0, 302, 304, 303, 305}));
    EXPECT_EQ(modelPresets(), instrumentPresets());
    EXPECT_EQ(w.ChainMap().NoOfFX, 7);

    r = FX_menu_Module::RunCommand(&w, ref, 2, FX_menu_Module::kRemove);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    EXPECT_EQ(modelPresets(), (std::vector<int>{300, 301, 302, 304, 303, 305}));

    r = FX_menu_Module::RunCommand(&w, ref, 0, FX_menu_Module::kCopy);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    ASSERT_TRUE(FX_menu_Module::Copy_FXBox);
    EXPECT_EQ(FX_menu_Module::Copy_FXBox->FID[0], 300);
    r = FX_menu_Module::RunCommand(&w, ref, 5, FX_menu_Module::kPaste);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    EXPECT_EQ(modelPresets(), (std::vector<int>{300, 301, 302, 304, 303, 300}));
    EXPECT_EQ(chain().FXAlg[5], 7);
    EXPECT_TRUE(FX_Module::FXCHANGED);
}

// An insert goes out with one chain request at once and one more on its
// acknowledgement; a removal with two chain requests at once, none later.
TEST_F(EffectChainEditor, InsertAndRemoveAskForTheChainAsTheyGoOut) {
    FXWin& w = openEditor();
    const ChainRef ref{kChain};
    const QByteArray ask = "F0 07 46 03 00 0D 00 00 00 00 23 00 F7";
    struct Case {
        const char* what;
        int box, command;
        QByteArray message;
        int asked; // chain requests in all
    };
    const Case cases[] = {
        {"insert after box 2", 1, FX_menu_Module::kInsertAfter, "F0 07 46 03 00 23 00 23 02 F7", 2},
        {"remove box 3", 2, FX_menu_Module::kRemove, "F0 07 46 03 00 24 00 23 02 F7", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = synth.received().size();
        const RecFX::Result r = FX_menu_Module::RunCommand(&w, ref, c.box, c.command);
        EXPECT_TRUE(r.ok()) << r.report.toStdString();
        TestSupport::SettleLog([&] { return synth.received().size(); });
        std::vector<QByteArray> out;
        for (size_t i = before; i < synth.received().size(); ++i)
            out.push_back(hex(synth.received()[i]));
        ASSERT_GE(out.size(), 3u);
        EXPECT_EQ(out[0], c.message);
        EXPECT_EQ(out[1], ask) << "the chain is asked for right behind the command";
        if (c.command == FX_menu_Module::kRemove) {
            EXPECT_EQ(out[2], ask) << "twice";
        }
        EXPECT_EQ(std::count(out.begin(), out.end(), ask), c.asked);
        EXPECT_EQ(modelPresets(), instrumentPresets());
    }
}

// The box menu names a box as its rack's display does, also when the store
// lacks the box's preset; the box cells of the modulation rows name the
// preset alone.
TEST_F(EffectChainEditor, BoxMenuNamesTheBoxAsItsRackAndModulationCellsByItsPreset) {
    FXWin& w = openEditor();
    for (int box : {0, 3}) {
        SCOPED_TRACE(box);
        const QString shown = w.FXRack(box).LCD().Caption[0];
        EXPECT_TRUE(shown.startsWith(QString::number(300 + box) + QStringLiteral("  ")))
            << shown.toStdString();
        QStringList items;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* up = QApplication::activePopupWidget();
            if (!up)
                return;
            for (QAction* a : up->actions())
                items << a->text();
            up->close();
        });
        poll.start(0);
        emit w.FXRack(box).editPressed(box, QPoint(10, 10));
        poll.stop();
        const QString number = QString::number(box + 1);
        EXPECT_TRUE(items.contains(QStringLiteral("Copy FX ") + number + QStringLiteral(": ") + shown))
            << items.join(" | ").toStdString();
        EXPECT_TRUE(items.contains(QStringLiteral("Remove FX ") + number + QStringLiteral(": ") + shown));
        EXPECT_EQ(FX_Fun_Module::Let_FXMOD_VALUELAB(0, 501, 0, 0, box, 0),
                  QStringLiteral("Box ") + number + QStringLiteral(":   ") +
                      QString::fromLatin1(chain().FXBOXNAME(box)));
        EXPECT_FALSE(FX_Fun_Module::Let_FXMOD_VALUELAB(0, 501, 0, 0, box, 0).contains(shown));
    }
    // A box whose preset the store lacks keeps its number.
    ScopedValue<std::shared_ptr<NQ1Class>> emptyStore{D::NQ1OBJ, std::make_shared<NQ1Class>()};
    EXPECT_EQ(FXChainClass::ShownPresetName(301), QStringLiteral("301  "));
    EXPECT_EQ(FX_Fun_Module::Let_FXMOD_VALUELAB(0, 501, 0, 0, 1, 0), QStringLiteral("Box 2:   "));
}

// A refusal or a dropped answer ends the operation with a report of what
// was done, and the chain is read again; the next operation runs.
TEST_F(EffectChainEditor, ARefusedOrUnansweredBoxOperationEndsAndRereadsTheChain) {
    TestSupport::TestClock clock;
    FXWin& w = openEditor();
    const ChainRef ref{kChain};
    struct Case {
        const char* what;
        int status;
        bool answers;
        const char* report;
    };
    const Case cases[] = {
        {"refused", 5, true,
         "The acknowledgement of the removal of box 2: the instrument refused it (status 5). Nothing was "
         "done yet."},
        {"dropped", 0, false,
         "The acknowledgement of the removal of box 2 did not arrive from the instrument. Nothing was done "
         "yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        synth.boxStatus = c.status;
        synth.acknowledgeBoxes = c.answers;
        const size_t asked = synth.received().size();
        // The silence passes once the removal has reached the instrument.
        if (!c.answers)
            clock.PassSilenceWhen([&] { return RecFX::Running() && synth.received().size() > asked; });
        const RecFX::Result r = FX_menu_Module::RunCommand(&w, ref, 1, FX_menu_Module::kRemove);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.report, QString::fromLatin1(c.report));
        // Read again: what the instrument holds (a lost answer may follow a removal that was made).
        EXPECT_EQ(modelPresets(), instrumentPresets());
        bool reread = false;
        for (size_t i = asked; i < synth.received().size(); ++i)
            reread = reread || hex(synth.received()[i]) == "F0 07 46 03 00 0D 00 00 00 00 23 00 F7";
        EXPECT_TRUE(reread) << "the chain is read again";
        EXPECT_EQ(RecFX::Running(), nullptr);
    }
    synth.boxStatus = 0;
    synth.acknowledgeBoxes = true;
    EXPECT_EQ(instrumentPresets(), (std::vector<int>{300, 302, 303, 304, 305}))
        << "only the unanswered removal was made";
    const RecFX::Result r = FX_menu_Module::RunCommand(&w, ref, 1, FX_menu_Module::kRemove);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    EXPECT_EQ(modelPresets(), (std::vector<int>{300, 303, 304, 305}));
}

// While a move waits, the window's line follows what arrives: the chain
// ("Base: " and its name), then each box that comes ("Receiving FX Box: " and its number).
// Once the exchange is acknowledged the line names both boxes read back.
TEST_F(EffectChainEditor, TheReceivingLineFollowsTheChainAndItsBoxes) {
    FXWin& w = openEditor();
    QStringList seen;
    QStringList lines;
    QObject probe;
    // Connected once the window is up, so each runs after the line has been written.
    QTimer::singleShot(0, [&] {
        auto& hub = ModelNotifications::instance();
        const auto note = [&] {
            if (OperationWindow* r = RecFX::Running(); r && !seen.contains(r->Stat()->text()))
                seen << r->Stat()->text();
        };
        QObject::connect(&hub, &ModelNotifications::effectChainChanged, &probe, note);
        QObject::connect(&hub, &ModelNotifications::effectBoxChanged, &probe, note);
        if (OperationWindow* r = RecFX::Running()) {
            lines << r->Stat()->text();
            QObject::connect(&r->Operation(), &InstrumentOperation::statusChanged, &probe,
                             [&](const QString& text) { lines << text; });
        }
    });
    const RecFX::Result r = FX_menu_Module::RunCommand(&w, ChainRef{kChain}, 4, FX_menu_Module::kMoveUp);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    ASSERT_GE(seen.size(), 3) << seen.join(" | ").toStdString();
    EXPECT_EQ(seen[0].trimmed(), QStringLiteral("Base: Big Hall Chain"));
    // The racks ask for every box when the chain comes; the move's two are among them.
    EXPECT_TRUE(seen.contains(QStringLiteral("Receiving FX Box: 4"))) << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Receiving FX Box: 5")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("Moving Boxes 4 and 5"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Requesting Boxes 4 and 5")))
        << lines.join(" | ").toStdString();
}

// Cancel while a paste waits for the acknowledgement of the box it sent:
// the paste ends there, the chain is read again, and the acknowledgement
// that comes late sends nothing more and tells nothing.
TEST_F(EffectChainEditor, ACancelledPasteTakesNoLateAcknowledgement) {
    FXWin& w = openEditor();
    const ChainRef ref{kChain};
    ASSERT_TRUE(FX_menu_Module::RunCommand(&w, ref, 0, FX_menu_Module::kCopy).ok());
    const auto isSendOf = [](const QByteArray& m, int part) {
        return m.size() > 13 && Bytes::at(m, 5) == 13 && Bytes::at(m, 9) == part && Bytes::at(m, 11) != 0;
    };
    const auto sendsSince = [&](size_t from, int part) {
        int n = 0;
        for (size_t i = from; i < synth.received().size(); ++i)
            n += isSendOf(synth.received()[i], part);
        return n;
    };
    synth.acknowledge = false;
    const size_t before = synth.received().size();
    TestSupport::TestClock clock;
    clock.When([&] { return RecFX::Running() && sendsSince(before, 16 + 5) > 0; },
               [&] { RecFX::Running()->CancelButton()->click(); });
    const RecFX::Result r = FX_menu_Module::RunCommand(&w, ref, 5, FX_menu_Module::kPaste);
    EXPECT_EQ(r.outcome, InstrumentOperation::Outcome::Cancelled) << r.report.toStdString();
    EXPECT_EQ(r.report,
              QStringLiteral(
                  "Cancelled while waiting for the acknowledgement of box 6. Done: the chain was read."));
    EXPECT_EQ(RecFX::Running(), nullptr);
    EXPECT_EQ(sendsSince(before, 0), 0) << "the chain is not sent after Cancel";

    // The acknowledgement of the box comes late.
    synth.acknowledge = true;
    bool heard = false;
    QObject probe;
    QObject::connect(
        &InstrumentReplies::instance(), &InstrumentReplies::statusReplied, &probe,
        [&](const InstrumentReplies::StatusReply& reply) { heard = heard || reply.part == 16 + 5; });
    QList<QByteArray> sent;
    ScopedValue<std::function<void(const QByteArray&)>> tap{MidiTraffic::SentSysex,
                                                            [&](const QByteArray& m) { sent << m; }};
    synth.send(QByteArray::fromHex("F0074603000D0000001523"
                                   "00F7"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return heard; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty()) << "nothing more is sent";
    EXPECT_EQ(RecFX::Running(), nullptr);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
}

// Closing a changed chain asks; Cancel keeps the editor, No closes it and
// sends the leave command.
TEST_F(EffectChainEditor, ClosingAChangedChainAsks) {
    FXWin& w = openEditor();
    New_FXModule::VTXFXR(0, 0)->PutValue(0, 0, 50);
    ASSERT_TRUE(FX_Module::FXCHANGED);
    using Platform::UserPrompt;
    user.boxAnswer = UserPrompt::kBoxCancel;
    w.close();
    EXPECT_EQ(user.questions, QStringList{"Save FX Chain? "});
    EXPECT_EQ(user.boxesWithNo, QList<bool>{true}) << "the question box offers No";
    EXPECT_TRUE(FXWin::exists());
    EXPECT_TRUE(w.isVisible()) << "Cancel keeps the editor open";
    // Yes opens "Save FX Chain"; cancelling it keeps the editor and its edits.
    QString writeTitle;
    user.boxAnswer = UserPrompt::kBoxYes;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            writeTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    w.close();
    EXPECT_EQ(writeTitle, QStringLiteral("Save FX Chain"));
    EXPECT_TRUE(FXWin::exists());
    EXPECT_TRUE(w.isVisible()) << "a cancelled write keeps the editor open";
    EXPECT_TRUE(FX_Module::FXCHANGED);
    user.boxAnswer = UserPrompt::kBoxNo;
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FXWin::exists());
    EXPECT_TRUE(MidiRig::waitFor([&] { return received("F0 07 46 03 00 13 00 23 F7"); }))
        << "the leave command";
}

// "Select" opens FX Preset Select; every choice sends one box change, and
// when it closes the editor reads the chain again.
TEST_F(EffectChainEditor, ThePresetChooserSendsOneBoxChangePerChoice) {
    D::NQ1OBJ->FX_Box[304]->CopyFrom(ChainFixture::StoredPresetImage("Slow Chorus", 12));
    D::NQ1OBJ->FX_Box[305]->CopyFrom(ChainFixture::StoredPresetImage("Air EQ", 600));
    FXWin& w = openEditor();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        FXSelectPstID& chooser = FXSelectPstID::instance();
        seen << chooser.windowTitle() << QString::number(chooser.PFXGrid().rowCount());
        chooser.PFXGrid().setCurrentCell(0, 1);
        seen << chooser.ST().text();
        chooser.PFXGrid().setCurrentCell(1, 1);
        seen << chooser.ST().text();
        emit chooser.ButOK().Click();
    });
    emit w.FXRack(2).ButC(0).Click();
    EXPECT_EQ(seen.join(QStringLiteral(" | ")),
              QStringLiteral("FX Preset Select | 2 | 0012 Stereo Chorus | 0600 EQ 3 Band"));
    EXPECT_TRUE(received("F0 07 46 03 00 48 00 23 02 02 30 F7"));
    EXPECT_TRUE(received("F0 07 46 03 00 48 00 23 02 02 31 F7"));
    EXPECT_TRUE(FX_Module::FXCHANGED);
    EXPECT_EQ(modelPresets(), (std::vector<int>{300, 301, 305, 303, 304, 305}))
        << "read again after the choice";
}

// "More" shows the box in the enlarged rack: the same controls as the
// editor's rack, every row, and the LED state the editor's rack sent.
TEST_F(EffectChainEditor, MoreShowsTheBoxEnlargedWithTheSameControlsAndLed) {
    FXWin& w = openEditor();
    QTest::mousePress(&w.FXRack(4), Qt::LeftButton, {}, QPoint(170, 12));
    QTest::mouseRelease(&w.FXRack(4), Qt::LeftButton, {}, QPoint(175, 14));
    emit w.FXRack(4).ButC(2).Click();
    ASSERT_TRUE(FXMore::ifOpen());
    FXMore& more = FXMore::instance();
    EXPECT_EQ(more.windowTitle(), QStringLiteral("Effect"));
    EXPECT_EQ(more.FXRack().BoxNumber, 4);
    EXPECT_FALSE(more.FXRack().FX_ON) << "the editor's rack bypassed the box";
    EXPECT_EQ(more.FXRack().LCD().Caption[1], QStringLiteral("CHOR 0012 Stereo Chorus"));
    EXPECT_EQ(more.FXRack().VisibleParameters(), 6);
    EXPECT_EQ(more.FXRack().Controls()[3], w.FXRack(4).Controls()[3]) << "one control object for both racks";
    more.FXRack().Controls()[3]->PutValue(0, 0, 77);
    EXPECT_EQ(w.FXRack(4).Controls()[3]->getValue(0, 0), 77);
    user.boxAnswer = Platform::UserPrompt::kBoxNo;
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FXMore::ifOpen()) << "the editor's close closes it";
}

// "Paste FX Box from other FX Chains": a box of a stored chain goes into the
// box the menu was opened on, and the editor reads that box again.
TEST_F(EffectChainEditor, ABoxOfAStoredChainIsPastedIntoTheEditedChain) {
    D::NQ1OBJ->FXXChain[4100]->CopyFrom(
        ChainFixture::StoredChainImage("Warm Hall", ChainFixture::SixBoxes()));
    FXWin& w = openEditor();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        WinCopyFXBox& box = WinCopyFXBox::instance();
        seen << box.windowTitle() << QString::number(box.FXGrid().rowCount());
        box.ButAction(0);
        box.FXGrid().setCurrentCell(0, 1);
        seen << QString::number(box.FromPN) << box.ButL(4).mTypeCaption.left(4);
        seen << (box.ExitC1().isVisible() ? "Cancel shown" : "Cancel hidden");
        CanvasEvents::click(box.ButL(4), 90, 10);
        emit box.ExitC().Click();
    });
    const RecFX::Result r = FX_menu_Module::RunCommand(&w, ChainRef{kChain}, 1, FX_menu_Module::kPasteOther);
    EXPECT_TRUE(r.ok()) << r.report.toStdString();
    EXPECT_EQ(seen.join(QStringLiteral(" | ")),
              QStringLiteral("PasteFX Box From... | 1 | 4100 | CHOR | Cancel hidden"))
        << seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Select FX Chain!")})
        << "a box clicked before a chain";
    EXPECT_EQ(instrumentPresets(), (std::vector<int>{300, 304, 302, 303, 304, 305}));
    EXPECT_EQ(chain().FXAlg[1], 12) << "the box's data came with it";
    EXPECT_EQ(modelPresets(), instrumentPresets());
}

// Write opens "Save FX Chain" on the edited chain; Write stores it under the
// first free user id once acknowledged, leaves the box, reads it back and
// gives it to the effect the chooser was opened for.
TEST_F(EffectChainEditor, WriteStoresTheChainAndGivesItToTheChoosersEffect) {
    FXWin& w = openEditor();
    New_FXModule::VTXFXR(0, 0)->PutValue(0, 0, 50);
    ASSERT_TRUE(FX_Module::FXCHANGED);
    D::NQ1OBJ->FXXChain[4096]->CopyFrom(ChainFixture::StoredChainImage("Taken", {{7, 0, {}}}));
    QString proposed;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(2);
    QObject::connect(timer.get(), &QTimer::timeout, [&] {
        auto* d = qobject_cast<WriteFX*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        proposed = d->DestID->text();
        d->NameText->setText(QStringLiteral("Big Room"));
        QTest::mouseClick(d->WriteB, Qt::LeftButton);
    });
    timer->start();
    emit w.ButC(7).Click();
    EXPECT_EQ(proposed, QStringLiteral("As ID# 4097")) << "the first free user id";
    ASSERT_EQ(synth.stores().size(), 1u);
    EXPECT_EQ(synth.stores()[0].area, 13);
    EXPECT_EQ(synth.stores()[0].id, 4097);
    EXPECT_EQ(synth.stores()[0].name, QByteArray("Big Room"));
    EXPECT_TRUE(D::NQ1OBJ->FXXChain[4097]->OK()) << "read back into the store";
    EXPECT_EQ(New_ProgramModule::PRG_COM(0, 84), 4097) << "the program's insert chain is the written one";
    ASSERT_GT(D::FXSelect_Win, 0) << "the chooser the editor was opened from";
    ASSERT_TRUE(FXSelect::exists());
    EXPECT_EQ(FXSelect::instance().Cur_Obj, 4097) << "the chooser follows the written chain";
    EXPECT_FALSE(FX_Module::FXCHANGED);
    EXPECT_TRUE(MidiRig::waitFor([&] { return received("F0 07 46 03 00 13 00 23 F7"); }));
}

// "Receiving" in the gallery while a move waits for the instrument; its
// Cancel ends the move, says so, and the editor reads the chain again.
TEST_F(EffectChainEditor, ReceivingWhileAMoveWaitsInTheGallery) {
    FXWin& w = openEditor();
    synth.acknowledgeBoxes = false;
    bool drawn = false;
    QTimer::singleShot(0, [&] {
        OperationWindow* r = RecFX::Running();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Receiving"));
        EXPECT_EQ(r->size(), QSize(302, 36));
        EXPECT_EQ(r->Stat()->text(), QStringLiteral("Moving Boxes 4 and 5"));
        EXPECT_TRUE(r->CancelButton()->isVisible());
        Gallery::Render(*r, QStringLiteral("RecFX"));
        ExpectNoTextCut(r);
        drawn = true;
        synth.acknowledgeBoxes = true;
        r->CancelButton()->click();
    });
    const RecFX::Result result = FX_menu_Module::RunCommand(&w, ChainRef{kChain}, 4, FX_menu_Module::kMoveUp);
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.outcome, InstrumentOperation::Outcome::Cancelled);
}

// A chain that does not come is named as the user opened it: the program's
// aux or insert chain on its channel with the stored chain it holds, or the
// layer's insert chain; never the edit chain's internal index.
TEST_F(EffectChainEditor, AChainThatDoesNotComeIsNamedAsTheUserOpenedIt) {
    TestSupport::TestClock clock;
    synth.loses = [](const QByteArray& m) { return m.size() > 7 && Bytes::at(m, 5) == 0x0D; };
    NQ1ProgClass* program = EditObjects::Get().program(0);
    ASSERT_NE(program, nullptr);
    ScopedValue<int64_t> aux1{program->ID_Aux1, 300};
    ScopedValue<int64_t> insert{program->ID_Insert, 0};
    const struct {
        int context;
        int value;
        const char* words;
    } cases[] = {
        {501, 0, "The Aux 1 chain of channel 1 (effect chain 300) was not read."},
        {503, 0, "The insert chain of channel 1 was not read."},
        {504, 2, "The insert chain of layer 3 on channel 1 was not read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        user.messages.clear();
        const size_t asked = synth.received().size();
        clock.PassSilenceWhen([&] { return RecFX::Running() && synth.received().size() > asked; });
        FXWin::ShowFXEdit(c.context, c.value);
        ASSERT_TRUE(MidiRig::waitFor([&] { return !user.messages.isEmpty(); }));
        EXPECT_EQ(user.messages[0].toStdString(),
                  std::string(c.words) + " The chain did not arrive from the instrument. Nothing was done yet.");
        delete &FXWin::instance();
    }
}

// The instrument's return asks for the chain again, as the opening does.
TEST_F(EffectChainEditor, TheInstrumentsReturnAsksForTheChainAgain) {
    openEditor();
    const auto chainAsks = [&] {
        int n = 0;
        for (const QByteArray& m : synth.received())
            n += hex(m) == "F0 07 46 03 00 0D 00 00 00 00 23 00 F7";
        return n;
    };
    ASSERT_TRUE(MidiRig::waitFor([&] { return RecFX::Running() == nullptr; }));
    const int before = chainAsks();
    emit ModelNotifications::instance().instrumentReturned();
    EXPECT_TRUE(MidiRig::waitFor([&] { return chainAsks() > before && RecFX::Running() == nullptr; }));
}

namespace {

class EffectChainEditorReturns : public EffectChainEditor {
protected:
    void SetUp() override {
        TestSupport::PutStartUpMasters(synth);
        EffectChainEditor::SetUp();
    }
};

} // namespace

// A chain that does not come when the editor opens is told in a box: the
// user opened it. At the instrument's returns (two in a row) the editor
// asks again and says what did not come on its own line, with no box; the
// "Receive FX" button is the user asking and is told in a box again.
TEST_F(EffectChainEditorReturns, AChainNotReadAtAReturnIsSaidOnTheLineNotInABox) {
    TestSupport::TestClock clock;
    bool lose = true;
    synth.loses = [&](const QByteArray& m) { return lose && m.size() > 7 && Bytes::at(m, 5) == 0x0D; };
    const auto chainAsks = [&] {
        int n = 0;
        for (const QByteArray& m : synth.received())
            n += hex(m) == "F0 07 46 03 00 0D 00 00 00 00 23 00 F7";
        return n;
    };
    const auto silenceOnceAsked = [&] {
        const int before = chainAsks();
        clock.PassSilenceWhen([&, before] { return RecFX::Running() && chainAsks() > before; });
    };
    silenceOnceAsked();
    Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(0));
    ASSERT_TRUE(FXSelect::exists());
    emit FXSelect::instance().ButEDIT().Click();
    ASSERT_TRUE(MidiRig::waitFor([&] { return user.messages.size() == 1; }));
    const QString told = "The insert chain of channel 1 was not read. The chain did not arrive from the "
                         "instrument. Nothing was done yet.";
    EXPECT_EQ(user.messages[0], told);
    FXWin& w = FXWin::instance();
    EXPECT_EQ(w.Stat().text(), told);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int before = chainAsks();
        silenceOnceAsked();
        ASSERT_TRUE(TestSupport::SwitchOffAndOn(synth));
        ASSERT_TRUE(MidiRig::waitFor([&] { return chainAsks() > before && !RecFX::Running(); }, 8000));
        QCoreApplication::processEvents();
        EXPECT_EQ(user.messages.size(), 1) << "no box at a return";
        EXPECT_EQ(w.Stat().text(), told);
    }

    silenceOnceAsked();
    w.Button_Click(8);
    EXPECT_EQ(user.messages.size(), 2) << "the user asked: told in a box";
    lose = false;
    w.Button_Click(8);
    EXPECT_EQ(w.Stat().text().toStdString(), "") << "the chain came: the line says nothing more of it";
}

// "Load FX Chain " of the chain's file menu (a click on its name) sends the
// file's chain block, then each of its boxes, as the chain being edited, and
// reads the chain back, so the editor shows what the instrument took; a file
// without a chain is refused and sends nothing.
TEST_F(EffectChainEditor, LoadFXChainSendsTheFilesChainAndBoxesThenShowsThem) {
    FXWin& w = openEditor();
    QTemporaryDir dir;
    struct ChosenFile : Platform::FileChooser {
        QString path;
        QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                           const QString&) override {
            return path;
        }
    } chooser;
    Platform::ScopedFileChooser bound{&chooser};
    ScopedValue runner(MenuTree::Runner, [](const MenuTree& menu, QPoint) -> std::optional<int> {
        EXPECT_EQ(menu.entries.at(0).caption, QStringLiteral("Load FX Chain "));
        return menu.entries.at(0).tag;
    });
    const std::vector<ChainFixture::Box> boxes = {{12, 301, {3}}, {9, 302, {4, 5}}};
    FXChainClass file;
    ASSERT_TRUE(file.SetChain(ChainFixture::ChainPayload("Plate Chain", boxes), 0));
    for (int b = 0; b < 2; ++b)
        ASSERT_TRUE(file.SetChainBox(ChainFixture::BoxPayload(boxes[size_t(b)]), b));
    const QString good = dir.filePath("plate");
    const QString bad = dir.filePath("empty");
    for (const auto& [path, text] :
         {std::pair{good, file.Format_FXC(0)}, std::pair{bad, QByteArray("FX***Data>0000<FX***Data0000")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    FX_Module::FXCHANGED = false;

    chooser.path = bad;
    emit w.LCD().Click(0);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith("The file \"empty\" holds no whole effect chain"))
        << user.messages[0].toStdString();
    EXPECT_EQ(instrumentPresets(), (std::vector<int>{300, 301, 302, 303, 304, 305}));
    EXPECT_FALSE(FX_Module::FXCHANGED);

    chooser.path = good;
    user.messages.clear();
    emit w.LCD().Click(0);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    EXPECT_EQ(instrumentPresets(), (std::vector<int>{301, 302}));
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 13, 0, 17, kChain)), file.ChainBox[1]);
    ASSERT_TRUE(MidiRig::waitFor([&] { return chain().NoOfBoxes == 2; }));
    EXPECT_EQ(chain().ChainName(), QByteArray("Plate Chain"));
    EXPECT_EQ(modelPresets(), (std::vector<int>{301, 302}));
    EXPECT_EQ(chain().DAT_X[1], file.DAT_X[1]);
    EXPECT_TRUE(FX_Module::FXCHANGED) << "the edited chain is no longer the stored one";
}
