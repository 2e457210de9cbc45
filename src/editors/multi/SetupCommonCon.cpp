/*
 * Shows the multi's common rows, which the page host draws from pointers held in MLT_COMM, and
 * paints a large tempo figure straight from the edit multi. Updates arrive by row index and must
 * pass the kHosted check before anything is redrawn. The clock source decides whether rows 1025
 * and 1027 and the figure appear, with 0 meaning the internal clock.
 */
#include "editors/multi/SetupCommonCon.h"

#include "editors/multi/SetupWin.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

using New_SetupModule::MLT_COMM;

VtXVirPRGCont* commonRow(int index) {
    return index >= 0 && size_t(index) < MLT_COMM.size() ? MLT_COMM[size_t(index)].get() : nullptr;
}

bool hosted(int index) {
    return std::find(SetupCommonCon::kHosted.begin(), SetupCommonCon::kHosted.end(), index) !=
           SetupCommonCon::kHosted.end();
}

const QRect kFigure(160, 166, 100, 20);
const QRect kLabel(100, 162, 50, 20);

} // namespace

SetupCommonCon::SetupCommonCon(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("SetupCommon"));
    resize(kWidth, kHeight);
    SetBackColor(qRgb(20, 22, 24));
    // The common rows address the multi's base values: zone 0 always.
    SetContext(0, 0);
    std::vector<VtXVirPRGCont*> rows;
    for (int i : kHosted)
        if (VtXVirPRGCont* c = commonRow(i))
            rows.push_back(c);
    SetControls(std::move(rows));
}

SetupCommonCon::~SetupCommonCon() {
    // MLT_COMM holds the rows, so the page only lets go of its pointers here.
    SetControls({});
}

// Pads a single digit, since 5 hundredths must read ".05" and not ".5"; 50 gives ".50".
QString SetupCommonCon::TempoText(int64_t bpm, int64_t hundredths) {
    return QString::number(bpm) + (hundredths < 10 ? QStringLiteral(".0") : QStringLiteral(".")) +
           QString::number(hundredths);
}

void SetupCommonCon::UpdateCM() {
    Par_SetValueS(1024);
}

void SetupCommonCon::DisplayTEMPO() {
    for (int i : {1025, 1026, 1027})
        Par_SetValueS(i);
    // Without an edit multi the clock counts as internal and the rows stay visible, although
    // paintEvent then draws no figure. Row 1026 is never hidden here.
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    const bool internal = !m || m->read_TEMPO_ClockSource() == 0;
    Par_SetVisibleS(1025, internal);
    Par_SetVisibleS(1027, internal);
}

void SetupCommonCon::Par_SetValueS(int index) {
    if (!hosted(index))
        return;
    if (VtXVirPRGCont* c = commonRow(index); c && c->Visible)
        RefreshControl(c);
    // A hidden row skips its own redraw, but the figure is still repainted for every hosted row
    // except 1024.
    if (index != 1024) {
        update(kFigure);
        update(kLabel);
    }
}

void SetupCommonCon::Par_SetVisibleS(int index, bool visible) {
    if (!hosted(index))
        return;
    // Unlike Par_SetValueS this acts on hidden rows too, or they could not come back.
    if (VtXVirPRGCont* c = commonRow(index)) {
        c->Visible = visible;
        RefreshControl(c);
    }
}

void SetupCommonCon::RestoreMe() {
    setGeometry(110, 250, kWidth, kHeight);
    setVisible(true);
    RefreshAll();
    if (SetupWin* w = SetupWin::ifOpen())
        w->AskMulti(true, -1);
    else
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupBase, 0, 0);
}

void SetupCommonCon::HideMe() {
    setVisible(false);
    setGeometry(80, -1001, 20, 10);
}

void SetupCommonCon::paintEvent(QPaintEvent* event) {
    VtxPageHost::paintEvent(event);
    QPainter p(this);
    const QColor caption = QColor::fromRgb(Global_Module::GetGrpCaptionColor());
    const QColor back(20, 22, 24);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(caption);
    p.drawText(21, 22, QStringLiteral("Common"));

    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    // Both areas are cleared before the clock test, so a change to an external clock wipes the old
    // tempo.
    p.fillRect(kLabel, back);
    p.fillRect(kFigure, back);
    if (!m || m->read_TEMPO_ClockSource() != 0)
        return; // an external clock shows no tempo
    font.setBold(false);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString text = TempoText(m->read_TEMPO_BPM(), m->read_TEMPO_Fract());
    const int w = QFontMetrics(font).horizontalAdvance(text);
    // Centres the text in the 100 pixel field: one 60 wide starts 20 in, at x 180, with its
    // baseline at y 186.
    p.drawText(kFigure.left() + (100 - w) / 2, kFigure.top() + 20, text);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(caption);
    p.drawText(100, 178, QStringLiteral("Tempo:"));
}
