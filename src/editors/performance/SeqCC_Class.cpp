/*
 * Keeps one lane's 65-byte block of step values and paints it in two layers: a picture per step,
 * and a buffer of the visible columns that Event_Paint copies to the canvas. The mouse handlers
 * find a step with FindIndex and edit it through SetValue, which stores, redraws and calls
 * Changed. Each edit is bracketed by undo_Pre and undo_Add, so a whole drag becomes one undo step.
 * InitializeCCS has to run before anything shows, because draw_Step skips a step that has no
 * picture yet.
 */
#include "editors/performance/SeqCC_Class.h"

#include "state/Win_Manage_Module.h"
#include "editors/performance/CCS_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStepWidth = 27;
constexpr int kSliderRows = 157;
constexpr int kTop = 3;

// The inverse of the drawing: draw_Step puts the knob at row 139 - v of a picture that sits kTop
// lower, and 143 - v is the row just under the knob's top. So y 143 gives 0, y 43 gives 100, and y
// 16 or less gives 127.
int valueAt(int y) {
    return std::clamp(143 - y, 0, 127);
}

} // namespace

SeqCC_Class::SeqCC_Class(int lane, QWidget* parent) : Platform::Canvas(parent), Lane(lane) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SeqCC_Class::~SeqCC_Class() = default;

// The step numbers are painted only here; the fills in draw_Step stop at row 156 and leave the
// strip below intact.
void SeqCC_Class::InitializeCCS() {
    resize(width(), kHeight);
    for (int s = 0; s < 64; ++s) {
        auto p = std::make_unique<Picture>(kStepWidth, kHeight);
        Graphics& g = p->graphics();
        g.setForeColor(qRgb(0x2A, 0x2A, 0x2A));
        g.fillRect(0, kStripTop, kStepWidth, 24);
        g.setForeColor(qRgb(0xDA, 0xDA, 0xDA));
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(10);
        g.setBold(false);
        const QString n = QString::number(s + 1);
        g.drawString(n, std::trunc((kStepWidth - g.stringWidth(n)) / 2.0), 164);
        m_steps[size_t(s)] = std::move(p);
    }
    // Starting values until others are loaded: step 0 holds 10, step 63 holds 73, and 0 in byte 64
    // leaves a single active step.
    for (int s = 0; s < 64; ++s)
        xValue.setByte(s, s + 10);
    xValue.setByte(64, 0);
}

// Rounds down to whole columns: a window of 600 with the lane at x 0 gives 590 / 28 = 21 columns,
// so 588 pixels. Event_Paint notices the new width and rebuilds the buffer.
void SeqCC_Class::ResizeMe(int windowWidth) {
    // Never a negative width: a window too narrow for one column leaves none.
    const int w = std::max(0, (windowWidth - x() - 10) / kSlot * kSlot);
    resize(w, height() > 0 ? height() : kHeight);
}

// Byte 64 is an index, hence the + 1. Last step 15 in a 280-pixel lane gives 15 - 10 + 1 = 6; last
// step 3 gives -6, which ScrollSetLeft treats as no scrolling.
void SeqCC_Class::set_Scroll_Max() {
    Scroll_Max = int(std::trunc(double(xValue.byteAt(64)) - double(width()) / kSlot + 1));
}

void SeqCC_Class::draw_Step(int step, bool refresh) {
    Picture* p = m_steps[size_t(step)].get();
    if (!p)
        return;
    const int v = xValue.byteAt(step);
    const int last = xValue.byteAt(64);
    Graphics& g = p->graphics();
    if (auto back = Pictures::SeqSuvBack())
        g.drawPicture(back.get(), 0, 0, kStepWidth, kSliderRows, 0, 0, kStepWidth, kSliderRows);
    else {
        g.setForeColor(qRgb(0x30, 0x30, 0x30));
        g.fillRect(0, 0, kStepWidth, kSliderRows);
    }
    // Steps past the last one show only the empty background, but their values stay in the block
    // and reappear when the length grows.
    const bool active = step <= last;
    if (active && v <= 127) {
        const int top = 139 - v;
        if (auto lit = Pictures::SeqSuvBackCol())
            g.drawPicture(lit.get(), 0, top, kStepWidth, kSliderRows - top, 0, top, kStepWidth, kSliderRows - top);
        else {
            g.setForeColor(qRgb(0x50, 0x70, 0x90));
            g.fillRect(0, top, kStepWidth, kSliderRows - top);
        }
    }
    if (active) {
        if (Selected[size_t(step)]) {
            g.setForeColor(QColor(255, 255, 255, 30)); // brightened, not covered
            g.fillRect(0, 0, kStepWidth, kSliderRows);
        }
        g.setTextFont(QStringLiteral("Arial"));
        g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
        g.setBold(false);
        if (v <= 127) {
            if (auto led = Pictures::SeqLedNew())
                g.drawPicture(led.get(), 0, 139 - v);
            g.setTextSize(9);
            const QString t = QString::number(v);
            g.drawString(t, std::trunc((kStepWidth - g.stringWidth(t)) / 2.0), 150 - v);
        } else {
            g.setTextSize(8);
            const QString t = QStringLiteral("SKIP");
            g.drawString(t, std::trunc((kStepWidth - g.stringWidth(t)) / 2.0), 148);
        }
    }
    // Step_Left lands at x 2. A column partly outside the buffer is still copied, one wholly
    // outside is not.
    const int left = kSlot * (step - Step_Left) + 2;
    if (m_buffer && left + kStepWidth > 0 && left < m_buffer->width())
        m_buffer->graphics().drawPicture(p, left, kTop);
    if (refresh)
        invalidateRect(kSlot * (step - Step_Left), 0, 30, height());
}

void SeqCC_Class::draw_All(bool refresh) {
    // Only the steps in view are drawn into the buffer; the others are drawn when they scroll in.
    if (m_buffer) {
        Graphics& b = m_buffer->graphics();
        b.setForeColor(qRgb(0x19, 0x19, 0x19));
        b.fillRect(0, 0, m_buffer->width(), m_buffer->height());
    }
    for (int s = 0; s < 64; ++s)
        draw_Step(s, false);
    if (refresh)
        invalidate();
}

void SeqCC_Class::composeBuffer() {
    m_buffer = std::make_unique<Picture>(std::max(1, width()), kHeight);
    draw_All(false);
}

// The buffer is built on the first paint and again after a width change; otherwise draw_Step and
// draw_All have already brought it up to date.
void SeqCC_Class::Event_Paint(Graphics& g) {
    if (!m_buffer || m_buffer->width() != std::max(1, width()))
        composeBuffer();
    g.drawPicture(m_buffer.get(), 0, 0);
}

void SeqCC_Class::setMemValues() {
    if (get_MemValues)
        get_MemValues(xValue);
    draw_All(true);
}

// The copy has 65 bytes whatever the size of the input, so byte 64 can be read after a short block
// too.
void SeqCC_Class::SetValueS(const MemoryBlock& values) {
    MemoryBlock copy(65);
    for (int i = 0; i < 65 && i < values.size(); ++i)
        copy.setByte(i, values.byteAt(i));
    xValue = copy;
    draw_All(true);
}

// 255 passes unclamped because it marks a skipped step, and Changed gets it as -1. Other values
// are limited: 200 becomes 127, -5 becomes 0.
void SeqCC_Class::SetValue(int step, int value, bool send) {
    if (step < 0 || step > 63)
        return;
    if (value != 255)
        value = std::clamp(value, 0, 127);
    xValue.setByte(step, value);
    draw_Step(step, true);
    if (send && Changed)
        Changed(step, value == 255 ? -1 : value);
}

// An unchanged length returns before the redraw and the signal; setSeq_Scroller is the way to send
// the signal regardless.
void SeqCC_Class::setSeq_Length(int lastStep) {
    if (xValue.byteAt(64) == lastStep)
        return;
    xValue.setByte(64, lastStep);
    set_Scroll_Max();
    draw_All(true);
    emit set_Seq_Scroller(lastStep, Scroll_Max);
}

void SeqCC_Class::setSeq_Scroller() {
    set_Scroll_Max();
    emit set_Seq_Scroller(xValue.byteAt(64), Scroll_Max);
}

// The limit is worked out afresh, since the width may have changed since the last call.
void SeqCC_Class::ScrollSetLeft(int step) {
    set_Scroll_Max();
    step = Scroll_Max < 0 ? 0 : std::clamp(step, 0, Scroll_Max);
    if (step == Step_Left)
        return;
    Step_Left = step;
    draw_All(true);
}

void SeqCC_Class::ChangeDrawMode(int mode) {
    CCS_Module::DrawMode = mode;
    draw_All(true);
}

// The old selection is dropped first, so ranges don't add up. Nothing is redrawn here; the caller
// has to trigger that.
void SeqCC_Class::SelectSliders(int first, int last, bool flag) {
    Selected.fill(false);
    for (int s = std::max(0, first); s <= std::min(63, last); ++s)
        Selected[size_t(s)] = flag;
}

// Both comparisons are strict, so the pixel between two columns hits nothing: x 28 gives -1, while
// x 30 with Step_Left 4 gives step 5.
int SeqCC_Class::FindIndex(int x) const {
    const int last = xValue.byteAt(64);
    for (int i = 0; i <= last && i < 64; ++i)
        if (kSlot * i < x && x < kSlot * i + kSlot) {
            const int step = i + Step_Left;
            return step > 63 ? -1 : step;
        }
    return -1;
}

bool SeqCC_Class::Event_MouseDown(int x, int y) {
    SlidDown = false;
    CurrentCnt = FindIndex(x);
    if (CurrentCnt < 0)
        return false;
    // The snapshot has to precede SetValue, or undo_Add would find no difference. A click on the
    // number strip is a complete edit; a press above it changes nothing until the pointer is
    // dragged.
    undo_Pre();
    if (y >= kStripTop && y < kHeight) {
        SetValue(CurrentCnt, 255, true);
        undo_Add();
        return false;
    }
    SlidDown = true;
    return true;
}

void SeqCC_Class::Event_MouseDrag(int x, int y) {
    if (!SlidDown)
        return;
    const int v = valueAt(y);
    // Mode 0 stays with the step that was pressed, mode 1 moves on to the step under the pointer.
    // Comparing with the stored value keeps Changed from repeating while the pointer stays on one
    // row.
    if (CCS_Module::DrawMode == 0) {
        if (CurrentCnt >= 0 && v != xValue.byteAt(CurrentCnt))
            SetValue(CurrentCnt, v, true);
    } else if (CCS_Module::DrawMode == 1) {
        CurrentCnt = FindIndex(x);
        if (CurrentCnt >= 0 && v != xValue.byteAt(CurrentCnt))
            SetValue(CurrentCnt, v, true);
    }
}

void SeqCC_Class::Event_MouseUp(int, int) {
    if (SlidDown)
        undo_Add();
}

bool SeqCC_Class::Event_MouseWheel(int x, int, int, int dy) {
    // A wheel event without movement changes and sends nothing.
    if (dy == 0)
        return false;
    const int step = FindIndex(x);
    if (step < 0)
        return false;
    // A skipped step counts up from 0, but the comparison uses the stored 255, so turning the
    // wheel down on it still sets 0.
    const int was = xValue.byteAt(step);
    const int from = was > 127 ? 0 : was;
    const int p = Win_Manage_Module::Pref_Control[0] == 0 ? 1 : Win_Manage_Module::Pref_Control[0];
    const int v = std::clamp(dy < 0 ? from - p : from + p, 0, 127);
    if (v != was) {
        undo_Pre();
        SetValue(step, v, true);
        undo_Add();
    }
    return false;
}

void SeqCC_Class::undo_Pre() {
    m_pre = xValue;
    m_hasPre = true;
}

// Recording clears m_hasPre, so a second call without a new undo_Pre adds nothing. A new edit also
// empties the redo list, whose snapshots no longer follow from the current state.
void SeqCC_Class::undo_Add() {
    if (!m_hasPre || m_pre == xValue)
        return;
    m_undo.push_back(m_pre);
    if (int(m_undo.size()) > kUndoLevels)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
    m_hasPre = false;
}

// The restored steps are stored and sent, so the instrument plays what the lane shows.
void SeqCC_Class::restore(const MemoryBlock& snapshot) {
    // Only steps that differ are set, and only those up to the last step are sent. Byte 64 is not
    // restored, so the length stays as it is.
    for (int s = 0; s < 64; ++s)
        if (snapshot.byteAt(s) != xValue.byteAt(s))
            SetValue(s, snapshot.byteAt(s), s <= xValue.byteAt(64));
    draw_All(true);
}

void SeqCC_Class::undo_Apply() {
    if (m_undo.empty())
        return;
    m_redo.push_back(xValue);
    const MemoryBlock back = m_undo.back();
    m_undo.pop_back();
    restore(back);
}

void SeqCC_Class::undo_Redo() {
    if (m_redo.empty())
        return;
    // No limit check is needed: undo and redo only move entries between the two lists, so together
    // they never exceed kUndoLevels.
    m_undo.push_back(xValue);
    const MemoryBlock next = m_redo.back();
    m_redo.pop_back();
    restore(next);
}

void SeqCC_Class::undo_Reset() {
    m_undo.clear();
    m_redo.clear();
    m_hasPre = false;
}
