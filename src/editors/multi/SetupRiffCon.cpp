/*
 * Edits one zone's riff settings: two key ranges, a root note, a tempo, and start and stop
 * positions of three fields each. UpdateRF loads the widgets from the zone's values, and their
 * signals write back through putRiff or, for the tempo's hundredths, through STP_ValueChanged.
 * Writes go to ZIndex while UpdateRF reads the zone it is given, so the caller must keep the two
 * equal. Entry 257 switches the riff on, and HideCnt shows or hides the settings to match.
 */
#include "editors/multi/SetupRiffCon.h"

#include "state/Win_Manage_Module.h"
#include "editors/multi/CaptureWindows.h"
#include "params/MultiZoneReads.h"
#include "params/New_SetupModule.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/values/ParameterSTP.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QLabel>
#include <QPainter>

namespace {

using New_SetupModule::MLT_RIFF;

// An entry is an index into MLT_RIFF. Out of range and an empty slot both give null, which callers
// must expect.
VtXVirPRGCont* riffRow(int entry) {
    return entry >= 0 && size_t(entry) < MLT_RIFF.size() ? MLT_RIFF[size_t(entry)].get() : nullptr;
}

// A value for a missing row is dropped silently. The address is (0, zone), the same pair the
// page's context source supplies.
void putRiff(int zone, int entry, int64_t value) {
    if (VtXVirPRGCont* row = riffRow(entry))
        row->PutValue(0, zone, value);
}

int64_t riffValue(int zone, int entry) {
    return New_SetupModule::ZoneValue(35, zone, entry);
}

// Pointer and ready flag change together, so a missing row clears both and no earlier row stays
// active by mistake.
void activeRow(int entry) {
    VtXVirPRGCont::Active = riffRow(entry);
    VtXVirPRGCont::ActiveReady = VtXVirPRGCont::Active != nullptr;
}

const QColor kBack(0x14, 0x16, 0x18);

} // namespace

SetupRiffCon::SetupRiffCon(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("SetupRiff"));
    resize(kWidth, kHeight);
    SetBackColor(kBack.rgb());
    // Riff rows take (0, zone): the zone the window handed.
    SetContextSource([this] { return std::pair<int64_t, int64_t>(0, ZIndex); });
    New_SetupModule::Initialize_VTXSTP_IF_riff();
    std::vector<VtXVirPRGCont*> rows;
    // The list is built only once, so an entry without a row at this point stays off the page for
    // its whole life.
    for (int e : kHosted)
        if (VtXVirPRGCont* c = riffRow(e))
            rows.push_back(c);
    SetControls(std::move(rows));

    const char* captions[3] = {"Trigger:", "Release:", "Root Note:"};
    const int tops[3] = {56, 87, 135};
    for (int i = 0; i < 3; ++i) {
        m_stt[size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        m_stt[size_t(i)]->setGeometry(100, tops[i], 54, 18);
        m_stt[size_t(i)]->setStyleSheet(QStringLiteral("color: #E4E4E4; background: transparent;"));
    }
    m_parZT = new ZoneKeyClass(this);
    m_parZT->setGeometry(159, 56, 336, 20);
    m_parZR = new ZoneKeyClass(this);
    m_parZR->setGeometry(159, 86, 336, 20);
    m_parRN = new ZoneKeyClass(this);
    m_parRN->setGeometry(159, 135, 336, 20);
    // The handlers read ZIndex when the signal fires, not when it is connected, so one set of
    // connections serves whichever zone the page shows.
    connect(m_parZT, &ZoneKeyClass::ValueChangedL, this, [this](int v) { putRiff(ZIndex, 266, v); });
    connect(m_parZT, &ZoneKeyClass::ValueChangedR, this, [this](int v) { putRiff(ZIndex, 267, v); });
    connect(m_parZR, &ZoneKeyClass::ValueChangedL, this, [this](int v) { putRiff(ZIndex, 268, v); });
    connect(m_parZR, &ZoneKeyClass::ValueChangedR, this, [this](int v) { putRiff(ZIndex, 269, v); });
    // Both handles of the root note bar edit the one note.
    connect(m_parRN, &ZoneKeyClass::ValueChangedL, this, [this](int v) { putRiff(ZIndex, 265, v); });
    connect(m_parRN, &ZoneKeyClass::ValueChangedR, this, [this](int v) { putRiff(ZIndex, 265, v); });
    // A click between the handles learns the range from played notes.
    for (auto [bar, kind] :
         {std::pair{m_parZT, "S466"}, std::pair{m_parZR, "S468"}, std::pair{m_parRN, "S463"}})
        connect(bar, &ZoneKeyClass::Click, this, [this, bar = bar, kind = kind] {
            // The capture starts from the range the bar shows at the moment of the click, and
            // addresses the zone current at that time.
            Capture::NoteCatch::instance().ShowMe(QString::fromLatin1(kind), 0, ZIndex, bar->mValueL,
                                                  bar->mValueR);
        });
    connect(m_parZT, &ZoneKeyClass::MoveL, this, [] { activeRow(266); });
    connect(m_parZT, &ZoneKeyClass::MoveR, this, [] { activeRow(267); });
    connect(m_parZR, &ZoneKeyClass::MoveL, this, [] { activeRow(268); });
    connect(m_parZR, &ZoneKeyClass::MoveR, this, [] { activeRow(269); });
    connect(m_parRN, &ZoneKeyClass::MoveL, this, [] { activeRow(265); });
    connect(m_parRN, &ZoneKeyClass::MoveR, this, [] { activeRow(265); });

    // The first box takes the whole tempo, 20 to 400, and the second its hundredths, 0 to 99. The
    // settings made after box() replace its defaults, such as the label width of 40.
    m_parW[0] = box(350, 234, 361, 20, 400, QString());
    m_parW[0]->CntType = 2;
    m_parW[0]->Param = 27;
    m_parW[0]->SliderSize = 280;
    m_parW[0]->ValueLabWidth = 60;
    m_parW[1] = box(717, 234, 41, 0, 99, QString());
    m_parW[1]->setToolTip(QStringLiteral("Fractional"));
    for (int i = 0; i < 2; ++i) {
        m_parW[size_t(i)]->MixP = 9;
        m_parW[size_t(i)]->Init();
        m_parW[size_t(i)]->hide();
        // The handler counts from 1, so box 0 reports as 1 and box 1 as 2.
        connect(m_parW[size_t(i)], &ParameterSTP::ValueChanged, this,
                [this, i](int64_t v) { ParW_ValueChanged(i + 1, v); });
    }
    const int lefts[3] = {185, 270, 315};
    const int widths[3] = {80, 40, 40};
    const int maxima[3] = {100, 4, 959};
    for (int i = 0; i < 3; ++i) {
        // The first two fields count from 1 and the third from 0, up to 959. Field i of the start
        // is entry 250 + i and of the stop 253 + i, so the last stop field writes entry 255.
        m_start[size_t(i)] = box(lefts[i], 260, widths[i], i == 2 ? 0 : 1, maxima[i], i == 0 ? "Start" : "");
        m_stop[size_t(i)] = box(lefts[i], 286, widths[i], i == 2 ? 0 : 1, maxima[i], i == 0 ? "Stop" : "");
        for (ParameterSTP* b : {m_start[size_t(i)], m_stop[size_t(i)]}) {
            // Label buttons in a control array: a drag or a wheel step changes them.
            b->CntType = ParameterControl::ValueField;
            b->Index = i;
            b->MixP = 8;
            b->Init();
        }
        connect(m_start[size_t(i)], &ParameterSTP::ValueChanged, this,
                [this, i](int64_t v) { putRiff(ZIndex, 250 + i, v); });
        connect(m_stop[size_t(i)], &ParameterSTP::ValueChanged, this,
                [this, i](int64_t v) { putRiff(ZIndex, 253 + i, v); });
    }
}

SetupRiffCon::~SetupRiffCon() {
    SetControls({});
}

// Gives the look the number boxes share. The page is the Qt parent and deletes them; the caller
// still has to set its own fields and call Init.
ParameterSTP* SetupRiffCon::box(int left, int top, int width, int min, int max, const QString& caption) {
    auto* b = new ParameterSTP(this);
    b->setGeometry(left, top, width, 24);
    b->Min = min;
    b->Max = max;
    b->setCaption(caption);
    b->HasBevel = true;
    b->Align = 1;
    b->ValueLabWidth = 40;
    b->SliderColor = qRgb(0x16, 0x14, 0x14);
    b->LayParLabColor = b->LayParCntColor = b->LayParCaptionColor = qRgb(0, 0, 0);
    return b;
}

void SetupRiffCon::UpdateRF(int zone) {
    // Stays in scope to the end of the method, so that it spans all the zone reads below.
    const New_SetupModule::ZoneReads reads(zone);
    m_active = riffValue(zone, 257) != 0;
    HideCnt(m_active);
    m_parZT->Set_Zone(int(riffValue(zone, 266)), int(riffValue(zone, 267)));
    m_parZR->Set_Zone(int(riffValue(zone, 268)), int(riffValue(zone, 269)));
    m_parRN->Set_Zone(int(riffValue(zone, 265)), int(riffValue(zone, 265)));
    const int64_t t = riffValue(zone, 276);
    // The values -2, -1 and 0 are not tempos to show. This test must follow HideCnt, which shows
    // both tempo boxes whenever the riff is on.
    const bool tempo = m_active && t != -2 && t != -1 && t != 0;
    for (ParameterSTP* w : m_parW)
        w->setVisible(tempo);
    // Entry 276 holds the tempo in hundredths: 12005 splits into 120 for the first box and 5 for
    // the second.
    m_parW[0]->SetValue(t / 100);
    m_parW[1]->SetValue(t - (t / 100) * 100);
    for (int i = 0; i < 3; ++i)
        m_start[size_t(i)]->SetValue(riffValue(zone, 250 + i));
    // The box and the row it hands its values to refuse the same bars, so
    // the box never shows a stop the zone does not hold.
    m_stop[0]->SetMinMax(New_SetupModule::RiffStopMinimum(zone), 100, false);
    for (int i = 0; i < 3; ++i)
        m_stop[size_t(i)]->SetValue(riffValue(zone, 253 + i));
    RefreshAll();
}

// Despite the name, true shows the settings and false hides them. The rows are not widgets, so
// they get a Visible flag and need the RefreshAll at the end, while the child widgets are switched
// directly.
void SetupRiffCon::HideCnt(bool show) {
    m_active = show;
    for (QWidget* w :
         {static_cast<QWidget*>(m_parZT), static_cast<QWidget*>(m_parZR), static_cast<QWidget*>(m_parRN)})
        w->setVisible(show);
    for (int e : kSettings)
        if (VtXVirPRGCont* c = riffRow(e))
            c->Visible = show;
    for (ParameterSTP* w : m_parW)
        w->setVisible(show);
    for (int i = 0; i < 3; ++i) {
        m_stt[size_t(i)]->setVisible(show);
        m_start[size_t(i)]->setVisible(show);
        m_stop[size_t(i)]->setVisible(show);
    }
    RefreshAll();
    update();
}

void SetupRiffCon::Par_SetValueS(int entry) {
    // A hidden row is not redrawn; HideCnt refreshes the page when it becomes visible again.
    if (VtXVirPRGCont* c = riffRow(entry); c && c->Visible)
        RefreshControl(c);
}

// The tempo is read as one number from entry 276 but written in two parts: the whole part to entry
// 292, the hundredths through row 277.
void SetupRiffCon::ParW_ValueChanged(int index, int64_t value) {
    ParW(index)->SetValue(value);
    if (index == 1) {
        // The hundredths make no sense alone, so their box follows the visibility of the whole
        // part.
        m_parW[1]->setVisible(m_parW[0]->isVisible());
        putRiff(ZIndex, 292, value);
    } else {
        // The hundredths change the multi's tempo as they go out at their
        // row's address, so what is shown, kept and sent agree (the row
        // itself has no range of its own to check them against).
        if (VtXVirPRGCont* row = riffRow(277); row && value >= 0 && value <= 99)
            New_SetupModule::STP_ValueChanged(*row, ZIndex, 277, value);
    }
    Win_Manage_Module::SetupHasChanged = true;
}

void SetupRiffCon::RestoreMe() {
    setGeometry(110, 250, kWidth, kHeight);
    setVisible(true);
    RefreshAll();
}

void SetupRiffCon::HideMe() {
    setVisible(false);
    // Parks the page small and far above its parent's top edge, which is why RestoreMe sets the
    // full geometry again.
    setGeometry(70, -1001, 20, 10);
}

void SetupRiffCon::paintEvent(QPaintEvent* event) {
    // The rows read their values as they draw: one zone's reads, planned.
    const New_SetupModule::ZoneReads reads(int(Context().second));
    VtxPageHost::paintEvent(event);
    QPainter p(this);
    // The frame spans y 170 to 320 and so encloses the tempo boxes at 234 and the position fields,
    // which end at 310. It goes by the flag HideCnt sets, so it disappears together with them.
    if (m_active) {
        p.setPen(QColor(0x4A, 0x4E, 0x60));
        p.drawRoundedRect(QRect(30, 170, 740, 150), 8, 8);
    }
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xF4, 0xF4, 0xF4));
    p.drawText(20, 22, QStringLiteral("Riff"));
}
