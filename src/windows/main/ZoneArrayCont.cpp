/*
 * Shows zone summaries as a column of rows made once in the constructor and afterwards only shown,
 * hidden, moved and refilled. ShowSummary sets how many rows are visible through ArrZones and then
 * fills them; the scroll bar shifts the column through PosZones. Note marks go straight to the
 * rows and leave the layout alone.
 */
#include "windows/main/ZoneArrayCont.h"

#include "platform/Graphics.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/ZoneSummaryClass.h"
#include "ui/widgets/grids/LscrollClass.h"

#include <QPainter>

ZoneArrayCont::ZoneArrayCont(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < kLines; ++i) {
        auto* line = new ZoneSummaryClass(this);
        line->setGeometry(0, kPitch * i, 700, 24);
        line->Index = i;
        line->hide();
        m_lines[size_t(i)] = line;
        connect(line, &ZoneSummaryClass::Click, this, [this, i] { emit ZoneClicked(i); });
    }
    ScrollZn = new LscrollClass(this);
    ScrollZn->setGeometry(703, 0, 16, 474);
    ScrollZn->Orient = 0;
    ScrollZn->Max = kMaxScroll;
    ScrollZn->LargeChange = 4;
    ScrollZn->hide();
    // Value counts rows: at 2 the column moves up by two pitches.
    connect(ScrollZn, &LscrollClass::Changed, this, [this] { PosZones(-kPitch * int(ScrollZn->Value)); });
}

ZoneSummaryClass* ZoneArrayCont::ZoneSum(int index) const {
    return index >= 0 && index < kLines ? m_lines[size_t(index)] : nullptr;
}

void ZoneArrayCont::ArrZones(int n) {
    // n is the index of the last row shown, not a count: 0 shows one row, -1 none. It is stored
    // first because PosZones reads it for the scroll bar.
    NoOfZones = n;
    PosZones(0);
    for (int i = 0; i < kLines; ++i)
        m_lines[size_t(i)]->setVisible(i <= n);
}

void ZoneArrayCont::PosZones(int top) {
    ZoneTop = top;
    for (int i = 0; i < kLines; ++i)
        m_lines[size_t(i)]->move(0, kPitch * i + top);
    ScrollZn->setVisible(NoOfZones >= 0 && NoOfZones * kPitch >= height());
}

void ZoneArrayCont::ShowSummary(const std::vector<std::array<int64_t, 5>>& zones) {
    // Zones beyond kLines are not shown.
    const int count = std::min<int>(int(zones.size()), kLines);
    ArrZones(count - 1);
    for (int i = 0; i < count; ++i) {
        std::array<int, 5> values{};
        for (size_t k = 0; k < 5; ++k)
            values[k] = int(zones[size_t(i)][k]);
        m_lines[size_t(i)]->SetZone(values);
    }
}

void ZoneArrayCont::MarkNote(int channel, int note) {
    // The loop does not stop at the first hit, so rows that share a channel are all marked.
    for (ZoneSummaryClass* line : m_lines)
        if (line->Chan == channel)
            line->SetKeyNoteSm(note, true);
}

void ZoneArrayCont::ClearNotes() {
    for (ZoneSummaryClass* line : m_lines)
        line->ResetKeys();
}

void ZoneArrayCont::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    Global_Module::PaintBackground_MAIN(g, width(), height());
}

void ZoneArrayCont::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ScrollZn->setGeometry(ScrollZn->x(), 0, 16, height());
    // The scroll bar's visibility depends on the height, so it is decided again; this also puts
    // the rows back at the top.
    ArrZones(NoOfZones);
}
