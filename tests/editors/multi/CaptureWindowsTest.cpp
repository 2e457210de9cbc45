// Learning key and velocity ranges from played notes, after the real start-up.
#include "editors/multi/CaptureWindows.h"

#include "app/App.h"
#include "editors/layer/LAYR.h"
#include "editors/multi/SetupRiffCon.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "files/NQ1_File_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "support/Gallery.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneVelClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
using Capture::NoteCatch;
using Capture::VeloCatch;

// Count tells how many notes wait for a partner. With 72 then 60, the first note sets it to 1 and
// leaves the range alone; the second writes 60 to 72 in order and returns it to 0.
TEST(CaptureRanges, NotesPairLowestFirstAndRootNotesStandAlone) {
    const struct {
        const char* kind;
        std::vector<int> notes;
        int low, high, count;
    } cases[] = {
        {"Szone", {72, 60}, 60, 72, 0},
        {"Szone", {60, 72}, 60, 72, 0},
        {"LZone", {64, 64}, 64, 64, 0},
        {"Szone", {72, 60, 30}, 60, 72, 1}, // a third note starts a new pair
        {"Szone", {72, 60, 30, 90}, 30, 90, 0},
        {"Szone", {50}, 10, 20, 1}, // one note shows nothing yet
        {"S463", {50}, 50, 50, 0},
        {"s463", {50, 70}, 70, 70, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.notes.size()));
        Capture::NoteRange r;
        r.TypeX = QString::fromLatin1(c.kind);
        // A start of 10 to 20 that none of the notes match, so a range that was left untouched can
        // be told from one that was written.
        r.ValueL = 10;
        r.ValueH = 20;
        for (int n : c.notes)
            r.SetValue(n);
        EXPECT_EQ(r.ValueL, c.low);
        EXPECT_EQ(r.ValueH, c.high);
        EXPECT_EQ(r.Count, c.count);
    }
}

// The first velocity sets both ends and the second raises the upper one. With 100 then 40, the
// second is below the first, so both ends stay at 100 while the label still names the 40 that was
// played. A third velocity starts again with both ends.
TEST(CaptureRanges, VelocitiesSetLowThenHighNeverReversed) {
    const struct {
        std::vector<int> velocities;
        int low, high;
        const char* label;
    } cases[] = {
        {{40, 100}, 40, 100, "Hi 100"},
        {{100, 40}, 100, 100, "Hi 40"},
        {{40}, 40, 40, "Low 40"},
        {{40, 100, 70}, 70, 70, "Low 70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Capture::VelocityRange r;
        QString label;
        for (int v : c.velocities)
            label = r.SetValue(v);
        EXPECT_EQ(r.ValueL, c.low);
        EXPECT_EQ(r.ValueH, c.high);
        EXPECT_EQ(label, QString::fromLatin1(c.label));
    }
}

// Stands for the window gaining the focus. The capture windows take notes only after this event.
void activate(QWidget& w) {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &e);
}
void deactivate(QWidget& w) {
    QEvent e(QEvent::WindowDeactivate);
    QApplication::sendEvent(&w, &e);
}
// Hands the message straight to the MIDI input filter without any port, so the result can be
// checked on the next line. Channel 4, for example, gives the status byte 0x94.
void noteOn(int channel, int note, int velocity) {
    NQ1_MIDI_Module::SysexFilter(MidiRig::bytes({0x90 | channel, note, velocity}));
}
void click(QWidget& w) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The event's list of held buttons is empty on release, as Qt reports it once the button
        // is up.
        QMouseEvent e(type, QPointF(3, 3), w.mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
}

// The real start-up with a four-zone edit multi; the multi editor open on zone 3.
class CaptureAfterStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // The destination has to exist before the editor opens, since start-up looks for its ports
        // then.
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        auto m = std::make_shared<MultiClass>();
        ASSERT_TRUE(m->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(4))));
        // Each zone starts with keys 0 to 127 and velocities 1 to 127. The tests that expect
        // nothing to be written compare against these figures.
        for (int z = 0; z < 4; ++z) {
            m->w_MULTI_PAR_VALUE(43, z, 2, 2);
            m->w_MULTI_PAR_VALUE(43, z, 17, 0);
            m->w_MULTI_PAR_VALUE(43, z, 18, 127);
            m->w_MULTI_PAR_VALUE(43, z, 34, 1);
            m->w_MULTI_PAR_VALUE(43, z, 35, 127);
        }
        Program_Banks_Module::NQ1SET = m;
        ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
        ASSERT_NE(SetupWin::ifOpen(), nullptr);
        SetupWin::ifOpen()->ButZ_Click(2);
    }
    void TearDown() override {
        for (QWidget* w :
             std::initializer_list<QWidget*>{NoteCatch::ifOpen(), VeloCatch::ifOpen(), SetupWin::ifOpen()})
            if (w)
                w->close();
        // Only one test reaches for the layer window, so its existence is checked before
        // instance() is called.
        if (LAYR::exists())
            delete &LAYR::instance();
        // Runs the deletions that close() left pending before the program itself is shut down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    // Reads the edit multi directly and not the window, so it shows what was really stored. Zones
    // count from zero: zone(2, 17) is the lower key of the zone shown.
    static int64_t zone(int z, int index) {
        return Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(43, z, index);
    }
    static int64_t riff(int z, int index) {
        return Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(35, z, index);
    }

    MidiRig rig;
    RecordingPrompt user;
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    // Swallows start-up messages so that none of them can hold up the test.
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

TEST_F(CaptureAfterStartUp, ZoneKeyBarLearnsFromPlayedNotesIntoTheZoneShown) {
    SetupZoneCon& pane = *SetupWin::ifOpen()->ZonePanel();
    // Changes the bar only; the edit multi still holds 0 to 127. The opening range of 12 to 100
    // can therefore come only from the bar.
    pane.ZoneKey()->Set_Zone(12, 100);
    emit pane.ZoneKey()->Click();
    NoteCatch* w = NoteCatch::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->KeyZone()->ValueL[0], 12) << "the window opens on the bar's range";
    EXPECT_EQ(w->KeyZone()->ValueR[0], 100);
    EXPECT_EQ(w->Range.TypeX, QStringLiteral("Szone"));
    EXPECT_EQ(w->Range.Lindex, 2);
    EXPECT_FALSE(w->StatUse()->isVisibleTo(w));
    noteOn(4, 72, 1);
    EXPECT_EQ(w->Range.Count, 0) << "notes reach the window only once it is active";
    activate(*w);
    EXPECT_EQ(D::NoteCatch_Win, 1);
    // The two notes of the pair arrive on different channels, 4 and 9, and still belong together.
    // The note-off between them is skipped, otherwise the pair would end as 72 to 72.
    noteOn(4, 72, 100);
    noteOn(4, 72, 0); // a note-off
    noteOn(9, 60, 90);
    EXPECT_EQ(w->KeyZone()->ValueL[0], 60);
    EXPECT_EQ(w->KeyZone()->ValueR[0], 72);
    // Losing the focus and taking it back again leaves the window open.
    {
        // The block keeps the manual clock to this step; real time applies again after it.
        TestSupport::ManualTime time;
        deactivate(*w);
        activate(*w);
        // Moves past the whole closing delay. The window survives because becoming active again
        // called off the close that losing the focus had started.
        time.Advance(NoteCatch::kCloseMs);
    }
    ASSERT_EQ(NoteCatch::ifOpen(), w);
    emit w->ButOK()->Click();
    // Closing leaves the window's deletion pending, so it is carried out here before the test
    // checks that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NoteCatch::ifOpen(), nullptr);
    EXPECT_EQ(D::NoteCatch_Win, 0);
    EXPECT_EQ(zone(2, 17), 60);
    EXPECT_EQ(zone(2, 18), 72);
    EXPECT_EQ(zone(0, 17), 0) << "only the zone shown";
    // The bar on the page follows the new range too, not only the stored zone.
    EXPECT_EQ(pane.ZoneKey()->mValueL, 60);
    EXPECT_EQ(pane.ZoneKey()->mValueR, 72);
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(CaptureAfterStartUp, OpeningAgainRightAfterAClosePlaysIntoAFreshWindow) {
    SetupZoneCon& pane = *SetupWin::ifOpen()->ZonePanel();
    emit pane.ZoneKey()->Click();
    NoteCatch* first = NoteCatch::ifOpen();
    ASSERT_NE(first, nullptr);
    activate(*first);
    noteOn(0, 40, 100);
    emit first->ButCancel()->Click();
    // Two windows exist for a moment: the closed one waiting for deletion and the new one.
    emit pane.ZoneKey()->Click(); // before the closed window is gone
    NoteCatch* second = NoteCatch::ifOpen();
    ASSERT_NE(second, nullptr);
    activate(*second);
    // Destroys the first window while the second is active. Its end must not clear the shared
    // NoteCatch_Win flag, which now speaks for the second window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(D::NoteCatch_Win, 1);
    // The 40 played into the first window is not carried over, so 50 and 55 form a complete pair.
    EXPECT_EQ(second->Range.Count, 0) << "a fresh pair";
    noteOn(0, 50, 100);
    noteOn(0, 55, 100);
    EXPECT_EQ(second->Range.ValueL, 50);
    EXPECT_EQ(second->Range.ValueH, 55);
}

TEST_F(CaptureAfterStartUp, VelocityBarStoresWhatItSends) {
    SetupZoneCon& pane = *SetupWin::ifOpen()->ZonePanel();
    emit pane.VelZone()->Click();
    VeloCatch* w = VeloCatch::ifOpen();
    ASSERT_NE(w, nullptr);
    activate(*w);
    // The dash stands until the first velocity arrives.
    EXPECT_EQ(w->StatV()->text(), QStringLiteral("-"));
    noteOn(0, 60, 40);
    // A velocity of 0 does not become the upper value; the label still shows the low one.
    noteOn(0, 60, 0); // a note-off
    EXPECT_EQ(w->StatV()->text(), QStringLiteral("Low 40"));
    noteOn(0, 62, 100);
    EXPECT_EQ(w->StatV()->text(), QStringLiteral("Hi 100"));
    emit w->ButOK()->Click();
    EXPECT_EQ(zone(2, 34), 40);
    EXPECT_EQ(zone(2, 35), 100);
    // The bar takes the same two values as the zone, the lower in mValueB and the upper in
    // mValueT.
    EXPECT_EQ(pane.VelZone()->mValueB, 40);
    EXPECT_EQ(pane.VelZone()->mValueT, 100);
}

TEST_F(CaptureAfterStartUp, CancelAndFocusLossWriteNothing) {
    SetupZoneCon& pane = *SetupWin::ifOpen()->ZonePanel();
    // Both ways out start from a complete pair, 40 to 50, so there is something that could be
    // written by mistake.
    for (bool cancel : {true, false}) {
        emit pane.ZoneKey()->Click();
        NoteCatch* w = NoteCatch::ifOpen();
        ASSERT_NE(w, nullptr);
        activate(*w);
        noteOn(0, 40, 100);
        noteOn(0, 50, 100);
        if (cancel) {
            emit w->ButCancel()->Click();
        } else {
            // The platform's own activation of the new window comes first.
            ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == w; }));
            // Started only after the real activation has come through, which needs the ordinary
            // event loop and its time.
            TestSupport::ManualTime time;
            deactivate(*w);
            // Stops one millisecond short of the delay to show that the window is still open; the
            // single step after it completes the time.
            time.Advance(NoteCatch::kCloseMs - 1);
            EXPECT_EQ(NoteCatch::ifOpen(), w) << "open until its time is over";
            time.Advance(1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(NoteCatch::ifOpen(), nullptr) << cancel;
        // Still the range from SetUp, not the 40 to 50 that was played.
        EXPECT_EQ(zone(2, 17), 0);
        EXPECT_EQ(zone(2, 18), 127);
    }
}

// A dialog a command opens from a key in the window is its child: the close
// that losing the keyboard to it arms waits until the dialog has ended.
TEST_F(CaptureAfterStartUp, LosingTheKeyboardToABoxOverItClosesItOnceTheBoxHasEnded) {
    emit SetupWin::ifOpen()->ZonePanel()->ZoneKey()->Click();
    // A guarded pointer: it turns null when the window is destroyed, which is how the end of this
    // test sees that it has gone.
    const QPointer<NoteCatch> w = NoteCatch::ifOpen();
    ASSERT_TRUE(w);
    activate(*w);
    // The catcher is the box's parent, so destroying the catcher early would take the box with it,
    // in the middle of exec().
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, QString(), QStringLiteral("Go on?"),
                                                QMessageBox::Yes | QMessageBox::No, w);
    bool stayed = false;
    // Queued first because exec() blocks; this runs inside the box's own event loop.
    QTimer::singleShot(0, box, [&] {
        TestSupport::ManualTime time;
        deactivate(*w);
        // The full delay passes while the box is open. After any pending deletion has been carried
        // out as well, the catcher must still be visible.
        time.Advance(NoteCatch::kCloseMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stayed = w && w->isVisible();
        // Pressing the button ends exec(). The check covers the case where the box was destroyed
        // together with its parent.
        if (box)
            box->button(QMessageBox::Yes)->click();
    });
    box->exec();
    EXPECT_TRUE(stayed) << "the note catcher closed under the box over it";
    EXPECT_TRUE(box) << "the box went with the note catcher";
    delete box.data();
    QApplication::setActiveWindow(nullptr);
    // The manual clock ended with the queued function, so the remaining wait is in real time.
    // Pending deletions are carried out on each round, since the pointer clears only then.
    EXPECT_TRUE(TestSupport::WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !w;
    })) << "the note catcher closes once the box has ended";
}

TEST_F(CaptureAfterStartUp, EachKindWritesItsTarget) {
    const struct {
        const char* kind;
        int low, high;
        // A function and not a value, because it has to read the multi after ApplyKeyRange has
        // run.
        std::function<std::pair<int64_t, int64_t>()> stored;
        const char* message;
    } cases[] = {
        {"Szone", 20, 30,
         [] {
             return std::pair{zone(1, 17), zone(1, 18)};
         },
         ""},
        {"S466", 21, 31,
         [] {
             return std::pair{riff(1, 266), riff(1, 267)};
         },
         ""},
        {"S468", 22, 32,
         [] {
             return std::pair{riff(1, 268), riff(1, 269)};
         },
         ""},
        {"S463", 23, 23,
         [] {
             return std::pair{riff(1, 265), riff(1, 265)};
         },
         ""},
        {"S432", 24, 34,
         [] {
             return std::pair{int64_t(24), int64_t(34)};
         },
         "The key range was not written: the arpeggiator window is closed."},
        {"P432", 24, 34,
         [] {
             return std::pair{int64_t(24), int64_t(34)};
         },
         "The key range was not written: the arpeggiator window is closed."},
    };
    // Lindex 1 names the second zone. An empty answer from ApplyKeyRange means that the range was
    // written; otherwise the answer is the text for the user.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Capture::NoteRange r;
        r.TypeX = QString::fromLatin1(c.kind);
        r.Lindex = 1;
        r.ValueL = c.low;
        // Each kind uses its own pair of numbers, so a write to another kind's target would not
        // match. S463 holds a single note, so both halves of its pair read the same place.
        r.ValueH = c.high;
        EXPECT_EQ(Capture::ApplyKeyRange(r), QString::fromLatin1(c.message));
        EXPECT_EQ(c.stored(), (std::pair<int64_t, int64_t>(c.low, c.high)));
    }
}

TEST_F(CaptureAfterStartUp, ArpeggiatorKindsSayWhyNothingWasWritten) {
    // Opened directly with the kind and the range 10 to 20, because no arpeggiator window is open
    // to do it.
    NoteCatch::instance().ShowMe(QStringLiteral("P432"), 0, 1, 10, 20);
    NoteCatch* w = NoteCatch::ifOpen();
    ASSERT_NE(w, nullptr);
    // This kind shows the extra control that stays hidden for a zone's key range.
    EXPECT_TRUE(w->StatUse()->isVisibleTo(w));
    // OK closes the window even though nothing could be written; the reason reaches the user as a
    // message.
    emit w->ButOK()->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NoteCatch::ifOpen(), nullptr);
    EXPECT_EQ(user.messages, QStringList{"The key range was not written: the arpeggiator window is closed."});
}

TEST_F(CaptureAfterStartUp, RiffBarsAndTheLayerButtonOpenTheirKinds) {
    SetupWin& setup = *SetupWin::ifOpen();
    setup.DisplayCon(SetupWin::kRiff);
    auto* riffPane = qobject_cast<SetupRiffCon*>(setup.PageWidget(SetupWin::kRiff));
    // The cast gives null if the page is of another type, so this stops the test before its bars
    // are used.
    ASSERT_NE(riffPane, nullptr);
    const struct {
        ZoneKeyClass* bar;
        const char* kind;
    } bars[] = {{riffPane->ParZT(), "S466"}, {riffPane->ParZR(), "S468"}, {riffPane->ParRN(), "S463"}};
    for (const auto& b : bars) {
        emit b.bar->Click();
        ASSERT_NE(NoteCatch::ifOpen(), nullptr);
        EXPECT_EQ(NoteCatch::ifOpen()->Range.TypeX, QString::fromLatin1(b.kind));
        EXPECT_EQ(NoteCatch::ifOpen()->Range.Lindex, 2);
        // Each window is closed and destroyed before the next bar is clicked, so the kind read in
        // the next round belongs to a new window.
        NoteCatch::ifOpen()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    LAYR& layer = LAYR::instance();
    // The upper value is passed before the lower one here; the window then shows 12 as its low end
    // and 90 as its high end.
    layer.KeyZone->SetValueLR(0, 90, 12);
    click(*layer.ButK);
    NoteCatch* w = NoteCatch::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Range.TypeX, QStringLiteral("Lzone"));
    EXPECT_EQ(w->Range.ValueL, 12);
    EXPECT_EQ(w->Range.ValueH, 90);
    // For a layer the target is the current channel and layer, where the zone and riff bars give
    // the zone shown.
    EXPECT_EQ(w->Range.CIndex, D::CUR_CHANNEL);
    EXPECT_EQ(w->Range.Lindex, D::CUR_LAYER);
}

TEST_F(CaptureAfterStartUp, GalleryShowsBothWindowsAfterAPair) {
    SetupZoneCon& pane = *SetupWin::ifOpen()->ZonePanel();
    emit pane.ZoneKey()->Click();
    NoteCatch* keys = NoteCatch::ifOpen();
    ASSERT_NE(keys, nullptr);
    activate(*keys);
    noteOn(0, 72, 100);
    // The lower note comes second, so the picture shows a pair that had to be put in order.
    noteOn(0, 48, 100);
    EXPECT_EQ(Gallery::Render(*keys, QStringLiteral("NoteCatch")).size(), QSize(692, 91));
    keys->close();
    emit pane.VelZone()->Click();
    VeloCatch* velocities = VeloCatch::ifOpen();
    ASSERT_NE(velocities, nullptr);
    activate(*velocities);
    // The same key twice: this window goes by how hard a note is played, so 40 and 100 still form
    // a pair.
    noteOn(0, 60, 40);
    noteOn(0, 60, 100);
    EXPECT_EQ(Gallery::Render(*velocities, QStringLiteral("VeloCatch")).size(), QSize(201, 167));
}
