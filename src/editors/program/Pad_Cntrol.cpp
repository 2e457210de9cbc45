/*
 * Builds the panel of one pad: controls 0 to 7 are its keys and 8 to 15 the velocities beside
 * them, drawn over a skin with the pad's number. The panel owns the controls and the host page
 * works on plain pointers to them. A changed control is redrawn through setParValue, and a release
 * that leaves ClickReleased set is passed on as Pop_Control.
 */
#include "editors/program/Pad_Cntrol.h"

#include "editors/program/PadsModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"

#include <QPointer>

Pad_Cntrol::Pad_Cntrol(int index, LayerRef ref, QWidget* parent)
    : VtxPageHost(parent), m_index(index), m_ref(ref) {
    resize(kWidth, kHeight);
    SetContextSource([this] { return std::pair<int64_t, int64_t>{m_ref.channel, 0}; });
    Construct_Conttols();
    Punch(kWidth, kHeight);
    SetBackdrop(m_pic);
    std::vector<VtXVirPRGCont*> list;
    for (auto& c : m_controls)
        list.push_back(c.get());
    SetControls(std::move(list));
}

Pad_Cntrol::~Pad_Cntrol() {
    // Members are destroyed before the base class, so the host must drop its pointers while the
    // controls still exist.
    SetControls({});
}

void Pad_Cntrol::Construct_Conttols() {
    for (int i = 0; i < 16; ++i) {
        auto c = std::make_unique<VtXCont>();
        c->OnChanged = [this](VtXCont& control) { setParValue(static_cast<int>(control.xIndex)); };
        c->MapToScreen = [this](QPoint p) { return mapToGlobal(p); };
        m_controls[static_cast<size_t>(i)] = std::move(c);
    }
    for (int r = 0; r < 8; ++r) {
        VtXCont& key = PadPar(r);
        VtXCont& vel = PadPar(r + 8);
        // Key and velocity of a note share a row; row 3 starts at 32 + 90 = 122.
        const int top = 32 + 30 * r;
        key.InitBounds(10, top, 76, 24, true, 0);
        vel.InitBounds(94, top, 86, 24, true, 0);
        key.InitParams(r, QStringLiteral("Key %1").arg(r + 1), 0, -1, 127, 0, 5555, 0, PadsModule::kNoteKey,
                       457, m_index);
        vel.InitParams(r + 8, QStringLiteral("Velocity "), 0, 1, 127, 0, 5555, 0, PadsModule::kNoteVelocity,
                       457, m_index);
        key.InitApear(5, 40, 1, false, true, 100);
        vel.InitApear(5, 40, 1, false, true, 100);
    }
}

void Pad_Cntrol::Punch(int w, int h) {
    m_pic = std::make_shared<Picture>(w, h, 32);
    Graphics_Module::PunchGroupSkin(*m_pic);
    Graphics& g = m_pic->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setTextSize(12);
    g.setForeColor(Global_Module::GetGrpCaptionColor());
    g.drawString(QStringLiteral("PAD ") + QString::number(m_index + 1), 22, 20);
    g.setBold(false);
}

void Pad_Cntrol::setParValue(int i) {
    if (i < 0 || i >= 16 || !PadPar(i).Visible)
        return;
    RefreshControl(&PadPar(i));
}

void Pad_Cntrol::setVeloMode(int64_t mode) {
    const bool perNote = mode < 0;
    // Control 8 stands for all eight velocities, since they are switched together. A negative mode
    // shows them, zero or more hides them.
    if (perNote != PadPar(8).Visible)
        for (int i = 8; i < 16; ++i)
            PadPar(i).Visible = perNote;
    RefreshAll();
}

void Pad_Cntrol::get_Values() {
    const int64_t channel = Context().first;
    for (int i = 0; i < 16; ++i)
        PadPar(i).Put_Value(channel);
}

void Pad_Cntrol::Event_MouseUp(int x, int y) {
    // Taken before the base handles the release, which may change the current control.
    const int current = CurrentControl();
    const QPointer<Pad_Cntrol> self(this);
    VtxPageHost::Event_MouseUp(x, y);
    // Handling the release may delete this panel; no member may be touched after that.
    if (!self)
        return;
    if (current >= 0 && PadPar(current).ClickReleased) {
        // Cleared before the signal, so one release is announced once.
        PadPar(current).ClickReleased = false;
        emit Pop_Control(this, current);
    }
}
