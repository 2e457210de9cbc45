/*
 * Drives the transfer window through reads from the fake instrument and checks what the user sees
 * and what is left behind. ShowRecR returns only once the window has closed, so anything done to
 * the open window comes from a WhileOpen watcher set up before the call. Finished reads are noted
 * in the fixture through ReplyHooks::TransferCompleted, and the stored programs and the engine in
 * ObjectModule are inspected afterwards. The caption test needs no transfer and grabs the button
 * directly.
 */
#include "midi/M_BAR_PN.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/ClockWin.h"
#include "midi/IOClass.h"
#include "midi/MidiTraffic.h"
#include "midi/ObjectModule.h"
#include "midi/ReplyHooks.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs step on the transfer window from inside its loop: posted as the
// window shows (its exec has begun), and again as its status line is
// painted anew, until step returns true. A status set while the window is
// up is painted in that loop, so no change the step waits for is missed.
class WhileOpen : public QObject {
public:
    explicit WhileOpen(std::function<bool(M_BAR_PN&)> step) : m_step(std::move(step)) {
        // A filter on the application sees the events of its widgets, so the watcher can be set up
        // before the window is shown.
        qApp->installEventFilter(this);
    }
    ~WhileOpen() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // One step is queued at a time, however many paints arrive, and none after a step has
        // returned true.
        if (m_done || m_posted)
            return false;
        M_BAR_PN* w = nullptr;
        if (event->type() == QEvent::Show)
            w = dynamic_cast<M_BAR_PN*>(watched);
        else if (event->type() == QEvent::Paint)
            if (auto* owner = dynamic_cast<M_BAR_PN*>(watched->parent()); owner && watched == owner->Stat)
                w = owner;
        if (!w || !w->isWindow())
            return false;
        m_posted = true;
        // The step may click or close the window, so it is queued instead of being run inside the
        // show or paint event. With the window as context the call is dropped if the window is
        // deleted first.
        QTimer::singleShot(0, w, [this, open = QPointer<M_BAR_PN>(w)] {
            // Cleared before the step runs, so that a repaint during a step that returns false can
            // queue the next one.
            m_posted = false;
            if (open && open->isVisible() && !m_done)
                m_done = m_step(*open);
        });
        // The event is only watched; returning true would keep it from the widget.
        return false;
    }

private:
    std::function<bool(M_BAR_PN&)> m_step;
    bool m_posted = false;
    bool m_done = false;
};

class TransferWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<InstrumentRig>();
        // The text leaves out the second argument of ShowRecR: a call with (403, -1, 0, 0, 4100)
        // is noted as "403 0 0 4100".
        ReplyHooks::TransferCompleted = [this](int f, int c, int l, int p) {
            completed << QString("%1 %2 %3 %4").arg(f).arg(c).arg(l).arg(p);
        };
    }
    void TearDown() override {
        // The hook captures the fixture, so it is cleared before the fixture goes.
        ReplyHooks::TransferCompleted = nullptr;
        rig.reset();
    }

    std::unique_ptr<InstrumentRig> rig;
    RecordingPrompt user; // answers no
    QStringList completed;
};

} // namespace

TEST_F(TransferWindow, ReadsOneObjectRunsTheCompletionAndCloses) {
    // Up long enough for the look at the open window.
    ScopedValue<int> closing{M_BAR_PN::CloseMs, 100};
    rig->Objects().Put(138, 4100, "Lead", QByteArray(700, 'x'));
    QString caption;
    bool barHidden = false;
    const WhileOpen watch([&](M_BAR_PN& w) {
        caption = w.Stat->text();
        barHidden = !w.PBar->isVisible();
        return true;
    });
    M_BAR_PN::Get()->ShowRecR(403, -1, 0, 0, 4100);
    // Either caption is accepted, as the queued look may find the read at its start or already
    // under way.
    EXPECT_TRUE(caption.startsWith("Receiving Program...") || caption.startsWith("Receiving... 4100"));
    EXPECT_TRUE(barHidden);
    EXPECT_EQ(completed, QStringList({"403 0 0 4100"}));
    EXPECT_TRUE(Declaration_Module::NQ1OBJ->Program[4100]->OK());
}

TEST_F(TransferWindow, KindWithoutCaptionShowsReceiving) {
    // The dropped message keeps object 7 from arriving, so the window is still up when the step
    // presses Escape.
    rig->Objects().Faults.push_back({0x20, 7, FakeObjectProtocol::FaultKind::Drop, 0, 100});
    QString text;
    const WhileOpen watch([&](M_BAR_PN& w) {
        text = w.Stat->text();
        QTest::keyClick(&w, Qt::Key_Escape);
        return true;
    });
    M_BAR_PN::Get()->ShowRecR(500, -1, 0, 0, 7);
    EXPECT_EQ(text, "Receiving...");
}

TEST_F(TransferWindow, CancelClosesStopsTheEngineAndRunsNoCompletion) {
    rig->Objects().Faults.push_back({0x20, 4101, FakeObjectProtocol::FaultKind::Drop, 0, 100});
    const WhileOpen watch([&](M_BAR_PN& w) {
        QTest::mouseClick(w.Cancel, Qt::LeftButton, {}, QPoint(5, 5));
        return true;
    });
    M_BAR_PN::Get()->ShowRecR(403, -1, 0, 0, 4101);
    auto engine = ObjectModule::I_O_I;
    EXPECT_FALSE(engine->Receive_ON);
    EXPECT_TRUE(engine->Cancelled);
    EXPECT_FALSE(ClockWin::instance().TimerRR().isActive());
    EXPECT_TRUE(completed.isEmpty());
    // The object arriving afterwards is not taken, nor anything asked about it.
    int arrived = 0, sent = 0;
    ScopedValue<std::function<void(const QByteArray&)>> in{MidiTraffic::ReceivedSysex,
                                                           [&](const QByteArray&) { ++arrived; }};
    ScopedValue<std::function<void(const QByteArray&)>> out{MidiTraffic::SentSysex,
                                                            [&](const QByteArray&) { ++sent; }};
    // The announced length of 10 and this one chunk of 10 bytes make a complete object, so an
    // engine still receiving would have all it needs to store it.
    rig->Inject(FakeObjectProtocol::Info(138, 4101, 10, "Late"));
    rig->Inject(FakeObjectProtocol::DataChunk(138, 4101, 0, QByteArray(10, 'x')));
    // Waiting for both arrivals shows that the messages did come in, so an empty slot means they
    // were refused and not merely late.
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return arrived == 2; }));
    QCoreApplication::processEvents(); // what the arrivals queued
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(Declaration_Module::NQ1OBJ->Program[4101]->OK());
}

TEST_F(TransferWindow, FailedReadStaysOpenAndSaysWhy) {
    rig->Objects().Put(138, 4102, "Damaged", QByteArray(700, 'd'));
    rig->Objects().Faults.push_back({0x00, 4102, FakeObjectProtocol::FaultKind::CorruptChecksum});
    QString shown;
    QString button;
    const WhileOpen watch([&](M_BAR_PN& w) {
        // False asks for another run at the next repaint of the status line; the step acts only
        // when the failure text is up.
        if (!w.Stat->text().startsWith("Failed"))
            return false;
        shown = w.Stat->text();
        button = w.Cancel->Caption;
        // A failed read does not close the window by itself, so ShowRecR returns only after this
        // click.
        QTest::mouseClick(w.Cancel, Qt::LeftButton, {}, QPoint(5, 5));
        return true;
    });
    M_BAR_PN::Get()->ShowRecR(403, -1, 0, 0, 4102);
    EXPECT_TRUE(shown.contains("4102: bad checksum")) << shown.toStdString();
    EXPECT_EQ(button, "Close");
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_FALSE(Declaration_Module::NQ1OBJ->Program[4102]->OK());
}

// The button's caption is drawn inside its face, as "Cancel" while the
// transfer runs and as "Close" once it has failed.
TEST_F(TransferWindow, CancelAndCloseCaptionsAreDrawnInsideTheButton) {
    M_BAR_PN* w = M_BAR_PN::Get();
    // CloseNow may or may not delete the window. The pointer turns null if it does, and deleting
    // null does nothing.
    const QPointer<M_BAR_PN> alive(w);
    auto middleRows = [](Button_Class& b) {
        const QImage image = b.grab().toImage();
        // Four rows are cut off at the top and at the bottom, so a caption drawn only along the
        // edge would not count as shown.
        return image.copy(0, 4, image.width(), image.height() - 8);
    };
    for (const char* caption : {"Cancel", "Close"}) {
        SCOPED_TRACE(caption);
        w->Cancel->SetCaption(caption);
        // The same button is grabbed with and without its caption, so a difference between the
        // images can only be the text.
        const QImage shown = middleRows(*w->Cancel);
        w->Cancel->SetCaption(QString());
        const QImage blank = middleRows(*w->Cancel);
        EXPECT_GT(w->Cancel->FontSize, 0);
        EXPECT_NE(shown, blank);
    }
    w->CloseNow();
    delete alive.data();
}
