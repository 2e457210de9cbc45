/*
 * Pastes one zone of a stored multi into a chosen zone of the multi being edited. A choice in the
 * list goes to GridAction, which remembers the multi in FromPN and labels one button per zone; a
 * click on a button hands a single step to m_paste, which sends the zone and waits for the reply.
 * The zone buttons stay disabled from that click until ended runs, and ended settles the status
 * text and the highlight. ShowMeType sets the target zone, so it is the way to open the window.
 */
#include "editors/multi/WinCopyZone.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/CopyWindowParts.h"
#include "files/NQ1Class.h"
#include "windows/frame/OperationWindow.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/MultiClass.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/ZoneSumClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LayButtonClass.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int kZoneTops[16] = {48, 70, 92, 115, 140, 163, 186, 209, 234, 257, 280, 303, 328, 351, 374, 397};

// Null stands for three cases alike: no store, nothing under this id, or a multi that is not OK.
// Callers therefore test the pointer alone.
ObjMultiClass* stored(int id) {
    NQ1Class* store = EditObjects::Get().store();
    ObjMultiClass* m = store ? NQ1Class::At(store->Multi, id) : nullptr;
    return m && m->OK() ? m : nullptr;
}

} // namespace

// The new window has no parent and deletes itself on closing, so the reference must not be kept
// past that; the next call then makes another.
WinCopyZone& WinCopyZone::instance() {
    if (WinCopyZone* open = ifOpen())
        return *open;
    return *new WinCopyZone();
}

WinCopyZone::WinCopyZone() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinCopyZone"));
    SetUpForm(this, QStringLiteral("-"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kWidth, kHeight);
    SetOpenFlag(Declaration_Module::WinCopyZone_Win);
    SetCleanUpName("WinCopyZone");

    StatCompleted = new QLabel(QStringLiteral("Completed..."), this);
    StatCompleted->setObjectName(QStringLiteral("StatCompleted"));
    StatCompleted->setGeometry(14, 4, 100, 20);
    StatCompleted->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    StatCompleted->hide();

    ButF = CopyWindowParts::PushButton(this, QStringLiteral("Found"), QRect(14, 24, 60, 18), 92);
    ButF->setFocusPolicy(Qt::NoFocus);
    // GridMode already holds the view that comes next, so the click passes it on unchanged and
    // GridShow_Type stores the one after it.
    connect(ButF, &Button_Class::Click, this, [this] { GridShow_Type(GridMode); });

    SpGrid = new VtxGridControl(this);
    SpGrid->setObjectName(QStringLiteral("SpGrid"));
    SpGrid->setGeometry(14, 46, 227, 400);
    SpGrid->DisplayType = 2;
    SpGrid->RowHeight = 20;
    SpGrid->HeadHeight = 24;
    SpGrid->iTalk = QStringLiteral("Select Setup Zones");
    SpGrid->Initialize(40, 170, 100, 2, 0xFF141618);
    SpGrid->SetCustomColors(2, false);
    SpGrid->GetCaption = [this](int number, int column) { return SpGrid_GetCaption(number, column); };
    connect(SpGrid, &VtxGridControl::ValueChanged, this, [this](int number, int) { GridAction(number); });

    ZoneS = new ZoneSumClass(this);
    ZoneS->setObjectName(QStringLiteral("ZoneS"));
    ZoneS->setGeometry(123, 4, 336, 38);
    ZoneS->hide();

    for (int i = 0; i < 16; ++i) {
        auto* b = CopyWindowParts::SourceButton(this, QRect(255, kZoneTops[i], 203, 20), 0);
        b->setObjectName(QStringLiteral("ButL%1").arg(i));
        connect(b, &LayButtonClass::Click, this, [this, i] { ButL_Click(i); });
        ButL[size_t(i)] = b;
    }
    ExitC = CopyWindowParts::PushButton(this, QStringLiteral("OK"), QRect(406, 428, 52, 18), 5);
    ExitC->setObjectName(QStringLiteral("ExitC"));
    connect(ExitC, &Button_Class::Click, this, [this] { close(); });

    // An empty text is ignored, which leaves the last status standing instead of blanking the
    // label.
    m_paste = new OperationLine(this, [this](const QString& text) {
        if (!text.isEmpty())
            StatCompleted->setText(text);
    });
    connect(m_paste, &OperationLine::ended, this, &WinCopyZone::ended);
    TimerComp.setSingleShot(true);
    TimerComp.setInterval(kHideMs);
    connect(&TimerComp, &QTimer::timeout, StatCompleted, &QWidget::hide);
    // Comes after the grid and the view button are made, because GridShow_Type dereferences both.
    GridShow_Type(1);
}

void WinCopyZone::ShowMeType(int zone) {
    // Zones count from 0 here and from 1 in the texts: zone 3 gives the title "Paste to Zone 4
    // From...", and zone 20 is taken as 15.
    ToZone = std::clamp(zone, 0, 15);
    setWindowTitle(QStringLiteral("Paste to Zone %1 From...").arg(ToZone + 1));
    show();
    raise();
    activateWindow();
    SpGrid->setFocus();
}

void WinCopyZone::GridShow_Type(int mode) {
    // The lambda answers nullopt for a number without a usable multi, which keeps it apart from a
    // multi whose name is empty.
    GridMode = CopyWindowParts::ShowStoredView(*SpGrid, *ButF, mode,
                                               "All Setups:", [](int n) -> std::optional<QByteArray> {
                                                   if (const ObjMultiClass* m = stored(n))
                                                       return m->Name();
                                                   return std::nullopt;
                                               });
}

QString WinCopyZone::SpGrid_GetCaption(int number, int column) const {
    switch (column) {
    case 0:
        return QString::number(number);
    case 1: {
        const ObjMultiClass* m = stored(number);
        return m ? QString::fromLatin1(m->Name()) : QString();
    }
    default:
        return QString();
    }
}

void WinCopyZone::GridAction(int n) {
    // 0 in FromPN means that nothing is chosen, so a number below 1 must not get there.
    if (n < 1)
        return;
    FromPN = n;
    // The highlight belongs to a paste from the multi chosen before and would mislead beside the
    // new captions.
    for (LayButtonClass* b : ButL)
        if (b->mValue)
            b->SetValue(false);
    ObjMultiClass* m = stored(n);
    if (m)
        Speech_Module::Talk(QStringLiteral("Multi %1  %2").arg(n).arg(QString::fromLatin1(m->Name())));
    // A number without a usable multi counts as zero zones, so the loop below hides all sixteen
    // buttons.
    const int count = m ? std::clamp(m->FUN_Zone_Count(), 0, 16) : 0;
    const NQ1Class* store = EditObjects::Read().store();
    for (int z = 0; z < 16; ++z) {
        LayButtonClass* b = ButL[size_t(z)];
        if (z >= count) {
            b->hide();
            continue;
        }
        const int64_t p = m->FUN_Zone_Program(z);
        const ObjProgramClass* program = store ? NQ1Class::At(store->Program, p) : nullptr;
        // Zone 0 with program 12 reads "1    0012  " and then the program's name; the name stays
        // empty when the program is missing or not OK.
        b->SetCaption(QStringLiteral("%1    %2  %3")
                          .arg(z + 1)
                          .arg(p, 4, 10, QLatin1Char('0'))
                          .arg(program && program->OK() ? QString::fromLatin1(program->Name()) : QString()));
        b->reDraw(false);
        b->show();
    }
}

void WinCopyZone::setZoneButtonsEnabled(bool on) {
    for (LayButtonClass* b : ButL)
        b->setEnabled(on);
}

bool WinCopyZone::Waiting() const {
    return m_paste->Running();
}

void WinCopyZone::CancelWait() {
    m_paste->Cancel();
}

void WinCopyZone::ButL_Click(int index) {
    if (FromPN == 0) {
        Platform::TellUser(this, QStringLiteral("Select Multi from the List"));
        return;
    }
    if (Waiting())
        return;
    for (int k = 0; k < 16; ++k)
        ButL[size_t(k)]->SetValue(k == index);
    // Copied because the list stays usable while the paste runs: another choice there changes
    // FromPN, and ShowMeType may change ToZone, but this paste keeps its own source and target.
    const int from = FromPN;
    const int to = ToZone;
    // A timeout still due from the previous paste would otherwise hide the status line of this
    // one.
    TimerComp.stop();
    setZoneButtonsEnabled(false);
    // A paste is the user's own: what does not come is offered again whatever was answered before.
    m_paste->StartAsked([this, from, index, to] {
        InstrumentOperation::Step paste;
        paste.status = QStringLiteral("Sending...");
        // The paste stores the zone in the multi being edited and sends it.
        paste.send = [this, from, index, to] {
            // Looked up when the step is sent, not when the button is clicked. Without an edit
            // multi, or when it does not take the zone, false is returned before the change flag
            // is set or the summary is shown.
            MultiClass* edit = EditObjects::Get().multi();
            if (!edit || !edit->Function_Paste_Zone_From(from, index, to))
                return false;
            Win_Manage_Module::SetupHasChanged = true;
            const auto values = edit->ZoneSumValues(to);
            std::array<int, 5> shown{};
            for (size_t k = 0; k < 5; ++k)
                shown[k] = int(values[k]);
            ZoneS->SetZone(shown);
            ZoneS->show();
            StatCompleted->show();
            return true;
        };
        paste.refusal = QStringLiteral("Zone %1 of multi %2 was not pasted: the stored multi holds no whole zone "
                                       "there, or zone %3 of the multi being edited cannot take it")
                            .arg(index + 1)
                            .arg(from)
                            .arg(to + 1);
        paste.sent = QStringLiteral("zone %1 was pasted into the multi being edited and sent").arg(to + 1);
        // The reply is matched on the zone counted from 0, while the texts around it add 1.
        paste.await = OperationAwait::Reply(codeOf(Area::Multi), -1, codeOf(MultiPart::Zone), to);
        paste.waitsFor = QStringLiteral("the acknowledgement of zone %1").arg(to + 1);
        return std::vector<InstrumentOperation::Step>{paste};
    });
}

// The buttons come back on success and failure alike. Success leaves "Completed." up for kHideMs.
// On failure the highlight goes only if nothing was sent; after a send without its acknowledgement
// it stays, since the multi being edited already holds the zone.
void WinCopyZone::ended(const InstrumentOperation::Result& result) {
    setZoneButtonsEnabled(true);
    if (result.ok()) {
        StatCompleted->setText(QStringLiteral("Completed."));
        TimerComp.start();
        return;
    }
    for (LayButtonClass* b : ButL)
        if (result.notSent)
            b->SetValue(false);
    // The message tells what did not come; the line does not keep it.
    StatCompleted->hide();
}

void WinCopyZone::paintEvent(QPaintEvent*) {
    CopyWindowParts::PaintBackground(*this);
}

void WinCopyZone::keyPressEvent(QKeyEvent* event) {
    // Only the real keys: Ctrl+[ and Ctrl+C type Escape's and Enter's codes.
    if (event->key() == Qt::Key_Escape && Waiting()) {
        CancelWait();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Swallowed, so Enter neither pastes nor reaches the common key handling below.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // With Ctrl (Cmd) held, W closes it as it closes the editors.
    Win_Manage_Module::Win_Key_Down(this, 0, Declaration_Module::CUR_CHANNEL,
                                    Win_Manage_Module::KeyCodeText(*event),
                                    event->modifiers().testFlag(Qt::ControlModifier));
}

