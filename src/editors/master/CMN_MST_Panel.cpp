/*
 * Builds one of three fixed pages of global parameter controls and keeps it in step with the
 * master object. The constructor picks the parameter list by kind, draws skin and caption into one
 * picture, and hands picture and controls to the page host. Later value changes come in through
 * Par_SetValue, which redraws a control when the page lists it. The MIDI page also paints the
 * tempo as text over the host's drawing, reading it from the master object at paint time.
 */
#include "editors/master/CMN_MST_Panel.h"

#include "state/Declaration_Module.h"
#include "editors/master/New_MasterModule.h"
#include "model/MasterClass.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// This build's lists: Main 2 leaves out "User Type" (205) and "SW 3" (208).
const std::vector<int> kMain1 = {4, 6, 70, 24, 103, 104, 105, 106, 107, 109, 110, 111};
const std::vector<int> kMain2 = {8, 10, 12, 14, 20, 204, 206, 207, 209, 210, 211};
const std::vector<int> kMidi = {43, 59, 53, 60, 58, 301, 400, 401};

} // namespace

CMN_MST_Panel::CMN_MST_Panel(Kind kind, QWidget* parent) : VtxPageHost(parent), m_kind(kind) {
    switch (kind) {
    case Kind::Main1:
        setObjectName(QStringLiteral("CMN_MST_main1"));
        m_list = kMain1;
        break;
    case Kind::Main2:
        setObjectName(QStringLiteral("CMN_MST_main2"));
        m_list = kMain2;
        break;
    case Kind::Midi:
        setObjectName(QStringLiteral("CMN_MST_main3"));
        m_list = kMidi;
        break;
    }
    resize(kWidth, kHeight);
    makeGlass();
    std::vector<VtXVirPRGCont*> controls;
    for (int n : m_list)
        if (VtXVirPRGCont* c = New_MasterModule::Slot(n))
            controls.push_back(c);
    SetControls(std::move(controls));
    SetContext(0, 0);
}

bool CMN_MST_Panel::Lists(int param) const {
    return std::find(m_list.begin(), m_list.end(), param) != m_list.end();
}

void CMN_MST_Panel::makeGlass() {
    // The same picture serves as the host's backdrop and as the source paintEvent copies from to
    // erase old tempo text, so nothing that changes may be drawn into it.
    m_glass = std::make_shared<Picture>(kWidth, kHeight);
    Graphics_Module::PunchGroupSkin(*m_glass);
    Graphics& g = m_glass->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setTextSize(12);
    g.setForeColor(Global_Module::GetGrpCaptionColor());
    const char* caption = m_kind == Kind::Main1 ? "Main 1" : m_kind == Kind::Main2 ? "Main 2" : "MIDI";
    g.drawString(QString::fromLatin1(caption), 22, 20);
    if (m_kind == Kind::Midi) {
        g.setBold(false);
        g.setTextSize(11);
        g.drawString(QStringLiteral("Tempo:"), 26, 250);
    }
    SetBackdrop(m_glass);
}

void CMN_MST_Panel::Par_SetValue(int n) {
    // Only listed controls: a control of another panel must not be drawn here.
    if (!Lists(n))
        return;
    RefreshControl(New_MasterModule::Slot(n));
    // The tempo text is not a control, so its box needs a repaint request of its own; a change to
    // either row can alter the text.
    if (m_kind == Kind::Midi && (n == 400 || n == 401))
        update(kTempoLeft, kTempoTop, kTempoWidth, kTempoHeight);
}

QString CMN_MST_Panel::TempoText(int64_t bpm, int64_t hundredths) {
    // Hundredths below 10 get a leading zero: 120 and 5 give 120.05, 120 and 25 give 120.25. The
    // argument is expected to be 0 to 99.
    return QString::number(bpm) + (hundredths > 9 ? QStringLiteral(".") : QStringLiteral(".0")) +
           QString::number(hundredths);
}

QString CMN_MST_Panel::ShownTempo() const {
    const MasterClass* m = Declaration_Module::NQ1MASTER.get();
    // Without a master object the text is empty and the box shows bare glass.
    return m ? TempoText(m->r_MASTER_TEMPO_bpm(), m->r_MASTER_TEMPO_Fraction()) : QString();
}

void CMN_MST_Panel::paintEvent(QPaintEvent* event) {
    // The host paints first, so the tempo text lands on top of its drawing.
    VtxPageHost::paintEvent(event);
    if (m_kind != Kind::Midi || !event->rect().intersects({kTempoLeft, kTempoTop, kTempoWidth, kTempoHeight}))
        return;
    QPainter painter(this);
    Graphics g(painter, width(), height());
    // The glass under the box wipes the previous text.
    g.drawPicture(m_glass.get(), kTempoLeft, kTempoTop, kTempoWidth, kTempoHeight, kTempoLeft, kTempoTop,
                  kTempoWidth, kTempoHeight);
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(false);
    g.setTextSize(20);
    g.setForeColor(qRgb(255, 255, 255));
    const QString text = ShownTempo();
    // Centres the text in the box: a text 60 wide starts at 80 + (100 - 60) / 2 = 100.
    g.drawString(text, kTempoLeft + (kTempoWidth - g.stringWidth(text)) / 2, kTempoTop + kTempoHeight);
}
