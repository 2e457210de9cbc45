/*
 * Shows the effect switches and AUX sends of the multi's zones as views on the rows of
 * New_SetupModule::MLT_MFX. Open_NQ2 takes the zone count, sizes the strips and hands the row
 * controls to their hosts; UpdateAFX then rereads the values for that same count. A turned knob
 * puts its value into the row found from its bus and zone. The surrounding window fills the pane
 * when ShowMe runs, asks the instrument for the effect part, and refreshes again on
 * multiEffectsChanged.
 */
#include "editors/multi/MFX_MultiFX.h"

#include "state/Win_Manage_Module.h"
#include "ui/widgets/virtual/CMN_MSTfxallocCon.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParControlRow.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

QPointer<MultiFX> s_window;

// Row index of the first zone's send level for AUX 1 and AUX 2. The zone counts from 0, so the
// third zone on AUX 2 is 3400 + 2 = 3402.
constexpr int kLevelBase[2] = {3300, 3400};

// Null for an index outside the table or for an empty slot, so callers test the result. The sign
// is checked before the cast, since -1 as size_t would be a huge number.
VtXVirPRGCont* row(int index) {
    auto& rows = New_SetupModule::MLT_MFX;
    return index >= 0 && size_t(index) < rows.size() ? rows[size_t(index)].get() : nullptr;
}

// A missing row reads as 0, which looks the same as a stored level of 0.
int64_t readRow(int index) {
    const VtXVirPRGCont* r = row(index);
    return r ? New_SetupModule::STP_ReadValue(*r, 0) : 0;
}

QLabel* label(QWidget* parent, const QString& text, QRect at, int points, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #D7D7D7; background: transparent;"));
    return l;
}

} // namespace

Multi_FXCon::Multi_FXCon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Multi_AFX"));
    resize(kWidth, kHeight);
    // Created first so that later siblings stack above it: the host covers the whole pane and
    // would otherwise lie over the switches and knobs.
    m_boxes = new VtxPageHost(this);
    m_boxes->setObjectName(QStringLiteral("Multi_FXCon_boxes"));
    m_boxes->setGeometry(0, 0, kWidth, kHeight);
    m_boxes->SetBackColor(0xFF141618);
    label(this, QStringLiteral("Allocate FX per Channel:"), {12, 4, 220, 16}, 11, false)
        ->setObjectName("ST1");
    label(this, QStringLiteral("AUX 1"), {12, 87, 56, 20}, 12, true)->setObjectName("ST2");
    label(this, QStringLiteral("AUX 2"), {12, 252, 56, 20}, 12, true)->setObjectName("ST3");
    m_alloc = new CMN_MSTfxallocCon(this);
    m_alloc->setObjectName(QStringLiteral("CMN_STPfxalloc"));
    m_alloc->setGeometry(12, 22, 940, 45);
    buildRow(0);
    buildRow(1);
    m_request = new Button_Class(this);
    m_request->setObjectName(QStringLiteral("BevelButton1"));
    m_request->FontSize = 11;
    m_request->RC = m_request->GC = m_request->BC = 35;
    m_request->TextColor = 0xFFEFEFEF;
    Global_Module::Set_But_RGB(*m_request, 5);
    m_request->SetCaption(QStringLiteral("Request"));
    // Parked above the pane's top left corner, out of sight: the window asks
    // for the effect part itself each time it is shown.
    m_request->setGeometry(kRequestPlace);
    m_request->hide();
    connect(m_request, &Button_Class::Click, this,
            [] { ModelOutbound::current().askPart(ModelOutbound::Part::SetupFX, 0, 0); });
    // Comes last because it uses the boxes host, the allocation strip and both send rows made
    // above.
    Open_NQ2();
}

void Multi_FXCon::buildRow(int aux) {
    auto* r = new ParControlRow(this);
    r->setObjectName(aux == 0 ? QStringLiteral("ParAux1") : QStringLiteral("ParAux2"));
    r->setGeometry(12, aux == 0 ? 114 : 279, 940, 94);
    r->CntType = 3;
    r->Caption = QStringLiteral("Send");
    r->Min = -1;
    r->Max = 100;
    r->SliderSize = 100;
    r->HasBevel = false;
    r->ValueLabWidth = 50;
    r->NumbOfControls = 15;
    r->CWidth = 52;
    r->Cwspace = 59;
    r->ParamType = 3;
    r->HadTop = true;
    r->HasBottom = true;
    r->ifAux = 13;
    r->hasFx = false;
    r->AuxNo = aux + 1;
    // Connected before Initialize(), so an eraser requested during it is already supplied. It is
    // filled with the pane's background colour, so that wiping with it leaves no patch. The row
    // shares ownership of the picture through LabP.
    connect(r, &ParControlRow::MakeEraser, this, [r](int w, int h) {
        auto eraser = std::make_shared<Picture>(w, h);
        Graphics& g = eraser->graphics();
        g.setForeColor(0xFF141618);
        g.fillRect(0, 0, w, h);
        r->LabP = eraser;
    });
    r->Initialize();
    // Levels read as per cent.
    r->CaptionType = 69;
    const int base = kLevelBase[aux];
    // The base is captured by value because the local is gone when the signal arrives. The
    // signal's index is the zone: index 2 on AUX 1 writes row 3302.
    connect(r, &ParControlRow::ValueChanged, this, [base](int64_t i, int64_t v) {
        if (VtXVirPRGCont* c = row(base + int(i)))
            c->PutValue(0, 0, v);
    });
    // Forwards the event to the row's own control with -1, -1 as the position. ActiveReady is set
    // after that call, and also when the row is missing.
    connect(r, &ParControlRow::Pop_Cnt, this, [base](int64_t i) {
        if (VtXVirPRGCont* c = row(base + int(i)))
            c->EH_MouseMove(0, 0, -1, -1);
        VtXVirPRGCont::ActiveReady = true;
    });
    m_aux[size_t(aux)] = r;
}

void Multi_FXCon::Open_NQ2() {
    const MultiClass* m = EditObjects::Read().multi();
    // No multi yet: no zone columns.
    m_zones = std::clamp(m ? m->Number_Of_Zones() : 0, 0, 16);
    // 58.5 pixels per zone, as the rows' columns; the strip also takes the
    // whole of its last switch (zone 16's ends at 949) and keeps in the pane.
    const int rowsWidth = int(std::trunc(58.5f * float(m_zones)));
    const int lastRight = m_zones > 0 ? 9 + 60 * (m_zones - 1) + 40 + 1 : 0;
    // With 4 zones the columns decide, 234 against 230; from 7 zones on the last switch does, 410
    // against 409. At 16 zones the strip is 950 wide, so its left edge moves from 12 to 2 and it
    // ends exactly at 952.
    const int allocWidth = std::max(rowsWidth, lastRight);
    m_alloc->setGeometry(std::min(12, kWidth - allocWidth), 22, allocWidth, 45);
    // Bare pointers: the controls stay owned by MLT_MFX, so replacing entries there calls for
    // another Open_NQ2. A missing row is left out of the list, not passed on as null.
    std::vector<VtXVirPRGCont*> switches;
    for (int z = 0; z < m_zones; ++z)
        if (VtXVirPRGCont* c = row(3000 + z)) {
            // Every zone in use takes clicks, not only the first four.
            c->Visible = true;
            switches.push_back(c);
        }
    m_alloc->SetSwitches(std::move(switches));
    m_alloc->SetContext(0, 0);
    for (ParControlRow* r : m_aux)
        r->resize(rowsWidth, r->height());

    std::vector<VtXVirPRGCont*> boxes;
    for (int index : kBoxes)
        // The two "Output" boxes lie left of the pane: hosted, never pressed.
        if (VtXVirPRGCont* c = row(index))
            boxes.push_back(c);
    m_boxes->SetControls(std::move(boxes));
    m_boxes->SetContext(0, 0);
}

// Works with the zone count of the last Open_NQ2 and does not lay out again, so a changed count
// needs Open_NQ2 first. The -999 put in below lies outside the knobs' range of -1 to 100 and
// cannot equal a real level.
void Multi_FXCon::UpdateAFX() {
    m_alloc->RefreshAll();
    for (int z = 0; z < m_zones; ++z)
        for (int aux = 0; aux < 2; ++aux) {
            ParControlRow* r = m_aux[size_t(aux)];
            r->nValue[size_t(z)] = -999; // shown anew even when the row holds it
            r->SetValue(z, readRow(kLevelBase[aux] + z));
        }
    m_boxes->RefreshAll();
}

MultiFX& MultiFX::instance() {
    if (!s_window)
        s_window = new MultiFX();
    return *s_window;
}

void MultiFX::ShowMe() {
    MultiFX& w = instance();
    ShowInFront(w);
    w.m_pane->UpdateAFX();
    // Asked after the pane has drawn what the edit multi already holds, so the window is not blank
    // while waiting; a later multiEffectsChanged redraws it.
    ModelOutbound::current().askPart(ModelOutbound::Part::SetupFX, 0, 0);
}

void MultiFX::StartUp() {
    Commands::Register(Commands::Names::MultiFxWindow, nullptr, [] { ShowMe(); });
}

MultiFX::MultiFX() {
    SetUpForm(this, QStringLiteral("Multi FX"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Unlike the other editors it can be resized; the pane keeps its place and size.
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);
    setObjectName(QStringLiteral("MultiFX"));
    SetOpenFlag(New_SetupModule::MultiFX_ON);
    SetCleanUpName("MultiFX");
    SetForgetsEditAddress();
    setFocusPolicy(Qt::StrongFocus);
    m_pane = new Multi_FXCon(this);
    m_pane->setGeometry(0, 0, Multi_FXCon::kWidth, Multi_FXCon::kHeight);
    // Connected once the pane exists, since the handler dereferences it.
    Follow(&ModelNotifications::instance(), &ModelNotifications::multiEffectsChanged,
           [this] { m_pane->UpdateAFX(); });
}

void MultiFX::keyPressEvent(QKeyEvent* event) {
    // The closing key is tested first and goes no further; of the rest, QWidget gets just what
    // Win_Key_Down declines.
    if (CloseKey(this, event))
        return;
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    if (!Win_Manage_Module::Win_Key_Down(this, 0, 0, key, event->modifiers().testFlag(Qt::ControlModifier)))
        QWidget::keyPressEvent(event);
}

void MultiFX::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Paints the part the pane does not cover: 518 - 454 = 64 pixels at the bottom, and more once
    // the window is enlarged. The colour matches the pane's.
    painter.fillRect(rect(), QColor(0x14, 0x16, 0x18));
}
