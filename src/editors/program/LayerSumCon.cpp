/*
 * Builds all the layer buttons once and afterwards only shows, hides and moves them. Set_BLayers
 * stacks the rows from the top and lets ScrollON decide whether the scroll bar is needed;
 * ScrollMe_Changed restacks them from the bar's position. Clicks and menu choices go through the
 * LYR_ handlers to the functions the host has set, and an unset one is skipped.
 */
#include "editors/program/LayerSumCon.h"

#include "platform/Graphics.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"

#include <QPainter>

#include <algorithm>

LayerSumCon::LayerSumCon(LayerRef ref, QWidget* parent) : QWidget(parent), m_ref(ref) {
    resize(955, 324);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new ButtonLayerClass(this);
        b->Index = i;
        b->RC = 10;
        b->GC = 10;
        b->BC = 28;
        b->EnvColor_F = 0xFF000000;
        b->EnvColor_D = 0xFF000000;
        // These heights are provisional: Set_BLayers stacks the shown buttons from 0, kPitch
        // apart.
        b->setGeometry(-23, i == 0 ? 180 : m_buttons[i - 1]->y() + 50, 13, 34);
        b->HideMe();
        connect(b, &ButtonLayerClass::Click, this, [this, i] { LYR_Click(i); });
        connect(b, &ButtonLayerClass::Pop, this, [this, i](int x, int y) { LYR_Pop(i, x, y); });
        connect(b, &ButtonLayerClass::PopMute, this, [this, i](int s) { LYR_PopMute(i, s); });
        connect(b, &ButtonLayerClass::PopSolo, this, [this, i](int s) { LYR_PopSolo(i, s); });
        m_buttons[i] = b;
    }
    m_noteInd = new NoteIndClass(this);
    m_noteInd->setGeometry(494, 36, 378, 5);
    m_scroll = new LscrollClass(this);
    m_scroll->Orient = 0;
    m_scroll->Value = 0;
    m_scroll->Max = 100;
    m_scroll->LargeChange = 10;
    m_scroll->setGeometry(939, 0, LscrollClass::kThickness, 324);
    connect(m_scroll, &LscrollClass::Changed, this, &LayerSumCon::ScrollMe_Changed);
}

ButtonLayerClass* LayerSumCon::LYR(int index) const {
    return index >= 0 && index < kButtons ? m_buttons[index] : nullptr;
}

void LayerSumCon::Set_BLayers(int last) {
    // -1: a program without layers (nothing received) shows no row.
    L_Count = std::clamp(last, -1, kButtons - 1);
    if (L_Count >= 0)
        m_buttons[0]->ShowMe();
    else
        m_buttons[0]->HideMe();
    // The first row returns to the top even after scrolling, because each later row is placed from
    // the one before it.
    m_buttons[0]->move(m_buttons[0]->x(), 0);
    for (int i = 1; i < kButtons; ++i) {
        if (i <= L_Count) {
            m_buttons[i]->ShowMe();
            m_buttons[i]->move(m_buttons[i]->x(), m_buttons[i - 1]->y() + kPitch);
        } else {
            m_buttons[i]->HideMe();
        }
    }
    ScrollON();
}

void LayerSumCon::ScrollON() {
    const int needed = L_Count * kPitch;
    if (height() < needed) {
        // Max counts rows, not pixels. With L_Count 11 and a height of 324, needed is 440 and Max
        // becomes 116 / 40 + 2 = 4.
        m_scroll->Max = (needed - height()) / kPitch + 2;
        m_scroll->update();
        m_scroll->show();
    } else {
        m_scroll->hide();
    }
}

void LayerSumCon::ResizeMe(int width, int height) {
    // The given height includes the space above the strip, so the strip's own y is taken off.
    resize(width, height - y());
    m_scroll->move(width - m_scroll->width(), m_scroll->y());
    // The parameter hides the member function; this->height() is the strip's height after the
    // resize above. ScrollON must follow, as it compares the rows with that height.
    m_scroll->resize(m_scroll->width(), std::max(0, this->height() - m_scroll->y() - 16));
    ScrollON();
}

void LayerSumCon::LYR_Click(int index) {
    if (EditLayer)
        EditLayer(m_ref.channel, index);
}

void LayerSumCon::LYR_Pop(int index, int x, int y) {
    if (PopOneLayer)
        PopOneLayer(index, m_buttons[index]->mapToGlobal(QPoint(x, y)));
}

// The button has already flipped its mark; it goes back until the message
// is out, so the strip never shows a state the instrument was not told.
void LayerSumCon::LYR_PopMute(int index, int state) {
    ButtonLayerClass* b = m_buttons[index];
    b->Set_Mute(state == 0 ? 1 : 0);
    // The mode sent is one above the mark: 0 goes out as 1 and 1 as 2.
    if (MuteLayer && MuteLayer(m_ref.channel, index, state + 1))
        b->Set_Mute(state);
}

void LayerSumCon::LYR_PopSolo(int index, int state) {
    ButtonLayerClass* b = m_buttons[index];
    // Puts the former mark back; it stays if there is no service or the message did not go out.
    b->Set_Solo(state == 0 ? 1 : 0);
    if (!SoloLayer || !SoloLayer(m_ref.channel, index, state))
        return;
    // One layer at most is marked solo, so the other marks go before this one is set. With state 0
    // none is left.
    for (ButtonLayerClass* other : m_buttons)
        if (other->Solo != 0)
            other->Set_Solo(0);
    b->Set_Solo(state);
}

void LayerSumCon::ScrollMe_Changed() {
    // A position past the last button shows it at the top instead of failing half-way.
    const int v = static_cast<int>(std::clamp<int64_t>(m_scroll->Value, 0, kButtons - 1));
    // Buttons before v are parked out of sight above the strip. With v = 3, button 3 lies at 0,
    // button 4 at 40 and button 5 at 80.
    for (int i = 0; i < v; ++i)
        m_buttons[i]->move(m_buttons[i]->x(), -1000);
    m_buttons[v]->move(m_buttons[v]->x(), 0);
    for (int j = v + 1; j < kButtons; ++j)
        m_buttons[j]->move(m_buttons[j]->x(), m_buttons[j - 1]->y() + kPitch);
}

void LayerSumCon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    Global_Module::PaintBackground_EDIT(g, width(), height());
}
