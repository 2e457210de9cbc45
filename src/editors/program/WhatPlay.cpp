/*
 * Shows played notes by drawing into one backing picture, m_ggg, which paintEvent copies to the
 * window. Event_Open draws the fixed parts once and works out the bar positions in CL and CT.
 * SetKeyNoteSm then adds a note's mark and colours the layer bars, and starts the timer whose
 * action wipes both. The window is made on the first call of instance and deletes itself on
 * closing.
 */
#include "editors/program/WhatPlay.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/ButtonLayerClass.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

namespace D = Declaration_Module;

// Turns null when the closed window is deleted, so instance() then makes a new one instead of
// returning a dangling reference.
QPointer<WhatPlay> s_window;

// Where a note marks within its octave. B stays left of the next C, so
// neighbouring notes never share a mark.
constexpr int kOffsets[12] = {0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 23};

} // namespace

WhatPlay& WhatPlay::instance() {
    if (!s_window)
        s_window = new WhatPlay();
    return *s_window;
}

WhatPlay::WhatPlay() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WhatPlay"));
    SetUpForm(this, QStringLiteral("Layer Monitor"), QSize(kWidth, kHeight),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    SetOpenFlag(D::WhatPlay_Win);
    SetCleanUpName("WhatPlay");
    TimerNT.setInterval(1000);
    TimerNT.setSingleShot(true);
    connect(&TimerNT, &QTimer::timeout, this, &WhatPlay::TimerNT_Action);
    Event_Open();
}

WhatPlay::~WhatPlay() = default;

void WhatPlay::StartUp() {
    // The command can run many times while both windows stay open; the unique connection keeps one
    // close per owner. Qt can only recognise the duplicate because the slot is a member function,
    // not a lambda.
    Commands::Register(Commands::Names::LayerMonitor, nullptr, [] {
        WhatPlay& w = instance();
        // It closes with the program common window it belongs to.
        if (PrgCOMM* owner = PrgCOMM::ifOpen())
            connect(owner, &QObject::destroyed, &w, &QWidget::close, Qt::UniqueConnection);
        w.show();
        w.raise();
    });
}

void WhatPlay::Event_Open() {
    m_ggg = std::make_unique<Picture>(kWidth, kHeight);
    Graphics& g = m_ggg->graphics();
    g.setForeColor(qRgb(0x0F, 0x22, 0x37));
    g.fillRect(0, 0, kWidth, kHeight);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    g.setTextSize(10);
    g.drawPicture(Pictures::uOct127().get(), 0, 7);
    // Two columns of 16 rows, 12 pixels apart: the last row starts at 45 + 12 * 15 = 225 and its 8
    // pixel frame ends inside the height of 240.
    for (int i = 0; i < 16; ++i) {
        CL[size_t(i)] = 30;
        CL[size_t(i + 16)] = 160;
        CT[size_t(i)] = CT[size_t(i + 16)] = 45 + 12 * i;
    }
    for (int i = 0; i < 32; ++i)
        g.drawString(QString::number(i + 1) + QLatin1Char('.'), CL[size_t(i)] - 18, CT[size_t(i)] + 8);
    g.setForeColor(qRgb(0x6C, 0x6C, 0x6C));
    for (int i = 0; i < 32; ++i)
        g.drawRoundRect(CL[size_t(i)], CT[size_t(i)], 100, 8, 4, 4);
    // From here on CL and CT mean the inside of a frame, not its corner: a 94 by 4 bar leaves 3
    // pixels at each side and 2 above and below in the 100 by 8 frame. This has to follow the
    // labels and frames, which use the corners.
    for (int i = 0; i < 32; ++i) {
        CL[size_t(i)] += 3;
        CT[size_t(i)] += 2;
    }
}

// The note must be 0..127, as it indexes the table. Note 60 lies at 5 * 25 + 0 = 125, and note 127
// at 10 * 25 + 15 = 265, so its 2 pixel mark still fits the width of 270.
int WhatPlay::MarkX(int note) {
    return (note / 12) * 25 + kOffsets[note % 12];
}

void WhatPlay::SetKeyNoteSm(int, int note) {
    if (note < 0 || note > 127)
        return;
    Graphics& g = m_ggg->graphics();
    g.setForeColor(qRgb(0x00, 0xFF, 0xFF));
    g.fillRect(MarkX(note), 0, 2, 5);
    // Without the owner window or its layer strip only the mark is drawn. L_Count is the last
    // index, not a count, and the loop also stops at the 32 bars.
    if (const PrgCOMM* owner = PrgCOMM::ifOpen())
        if (const LayerSumCon* strip = owner->LSUM())
            for (int i = 0; i <= strip->L_Count && i < 32; ++i)
                if (const ButtonLayerClass* layer = strip->LYR(i)) {
                    // Both ends of the key range belong to it. Bars follow the latest note alone,
                    // while marks add up until the timer clears them.
                    const bool sounds = layer->KeyL <= note && note <= layer->KeyR;
                    g.setForeColor(sounds ? qRgb(0x00, 0x84, 0x84) : qRgb(0x0F, 0x22, 0x37));
                    g.fillRect(CL[size_t(i)], CT[size_t(i)], 94, 4);
                }
    update();
    // Starting a running timer restarts it, so the second counts from the latest note.
    TimerNT.start();
}

void WhatPlay::TimerNT_Action() {
    Graphics& g = m_ggg->graphics();
    g.setForeColor(qRgb(0x11, 0x27, 0x40));
    // Six rows cover the 5 pixel marks and stop above the octave picture, which starts at y 7.
    g.fillRect(0, 0, 270, 6);
    for (int i = 0; i < 32; ++i)
        g.fillRect(CL[size_t(i)], CT[size_t(i)], 94, 4);
    update();
}

void WhatPlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0F, 0x22, 0x37));
    if (m_ggg)
        p.drawImage(0, 0, m_ggg->composed());
}

void WhatPlay::keyPressEvent(QKeyEvent* event) {
    // With the command key: Ctrl+W (Cmd+W) closes it as it closes the editors.
    if (!WindowKeys(this, event))
        QWidget::keyPressEvent(event);
}
