/*
 * Runs a load test that sends two ramps of gain and pan edits to sixteen channels on each timer
 * tick. Start clears the counters and notes the time, the timer calls Timer1_Action, and Stop or
 * the destructor halts it. Each tick compares what was issued with what left by wrapping the
 * SentEdit hook while the controls are written.
 */
#include "debug/senders/TestXPM.h"

#include "midi/MidiTraffic.h"
#include "params/New_ProgramModule.h"
#include "platform/WaitClock.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
QPointer<TestXPM> s_window;
constexpr int kOutGain = 55, kOutPan = 58;
} // namespace

TestXPM& TestXPM::instance() {
    if (!s_window)
        s_window = new TestXPM();
    return *s_window;
}

TestXPM::TestXPM() {
    s_window = this;
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("Test I/O XPM"), QSize(462, 126),
              Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    PushButton1 = new QPushButton(QStringLiteral("Start"), this);
    PushButton1->setGeometry(20, 88, 80, 26);
    PushButton2 = new QPushButton(QStringLiteral("Stop"), this);
    PushButton2->setGeometry(110, 88, 80, 26);
    auto* numCaption = new QLabel(QStringLiteral("Number of xpm messages sent: "), this);
    numCaption->setGeometry(20, 10, 220, 18);
    NumS = new QLabel(this);
    NumS->setGeometry(20, 30, 200, 20);
    auto* timeCaption = new QLabel(QStringLiteral("Time duration: "), this);
    timeCaption->setGeometry(250, 10, 200, 18);
    TimeS = new QLabel(this);
    TimeS->setGeometry(250, 30, 200, 20);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Timer1_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

TestXPM::~TestXPM() {
    m_timer.stop();
    s_window = nullptr;
}

// The ramps are not reset, so a new run carries on from the last values. Pressing Start during a
// run restarts the counters and the clock.
void TestXPM::PushButton1_Action() {
    Issued = 0;
    Sent = 0;
    m_started = Platform::WaitClock::Now();
    m_timer.start();
}

void TestXPM::PushButton2_Action() {
    m_timer.stop();
}

void TestXPM::Timer1_Action() {
    // Gain climbs from -96 to 24 and wraps, 121 values in all; pan climbs from -63 to 63, 127
    // values. The first tick of a new window sends 1 for both.
    ValueQ = ValueQ + 1 > 24 ? -96 : ValueQ + 1;
    valueP = valueP + 1 > 63 ? -63 : valueP + 1;
    // What went out is counted where edits leave, whatever the monitors hook there.
    auto before = MidiTraffic::SentEdit;
    int64_t sent = 0;
    // The wrapper counts, then passes the message on to the earlier hook, so monitors still see
    // the traffic. It refers to locals of this tick and must be taken out before the method
    // returns.
    MidiTraffic::SentEdit = [&sent, &before](const std::array<int64_t, 8>& v) {
        ++sent;
        if (before)
            before(v);
    };
    const auto& gain = New_ProgramModule::VTXCOM[kOutGain];
    const auto& pan = New_ProgramModule::VTXCOM[kOutPan];
    for (int64_t c = 0; c < 16; ++c) {
        if (gain)
            gain->PutValue(c, 0, ValueQ);
        if (pan)
            pan->PutValue(c, 0, valueP);
        // Two for each channel, so a full tick adds 32.
        Issued += 2;
    }
    // Puts the earlier hook back; otherwise the next tick would wrap a lambda whose locals are
    // gone.
    MidiTraffic::SentEdit = before;
    Sent += sent;
    NumS->setText(QString::number(Sent));
    const qint64 elapsed = Platform::WaitClock::Now() - m_started;
    TimeS->setText(QString::number(static_cast<double>(elapsed) / 1000.0) + QStringLiteral(" sec."));
}

void TestXPM::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
