/*
 * Offers the stored arpeggiator presets in a list and hands the chosen number to the arpeggiator
 * window. StartUp registers two commands: one opens the single window through instance() and
 * ShowArpSelect, the other passes a played note to the step editor of a window that is already
 * open. A choice arrives in ApplyToTarget, which puts it into control 22 of the open ArpEdit and
 * has that window display it.
 */
#include "editors/performance/ArpSelect.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/ArpLib.h"
#include "editors/performance/Arp_Con.h"
#include "editors/performance/PattShiftControl.h"
#include "editors/performance/PatternChooser.h"
#include "files/NQ1Class.h"
#include "windows/frame/LibControl.h"
#include "midi/ProtocolCodes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QLabel>
#include <QPointer>

namespace D = Declaration_Module;

namespace {

constexpr ObjectChooser::Kind kPresets{
    int(ObjectType::ArpPreset), "All Presets:", 4096, 8191, 20, "All", 3, "Found:"};

// Turns null by itself when the window is deleted on close, so the next instance() builds a new
// one.
QPointer<ArpSelect> s_window;

// Null while there is no object store, so callers test the result before using it.
const ObjArpClass* presetAt(int64_t n) {
    return D::NQ1OBJ ? NQ1Class::At(D::NQ1OBJ->Arp_Obj, n) : nullptr;
}

} // namespace

ArpSelect& ArpSelect::instance() {
    if (!s_window)
        s_window = new ArpSelect();
    return *s_window;
}

void ArpSelect::StartUp() {
    Commands::Register(Commands::Names::ArpPresetChooser, nullptr, [] { instance().ShowArpSelect(33); });
    Commands::Register(Commands::Names::ArpeggiatorSetByKey, nullptr, [](int note) {
        // ifOpen() rather than instance(): a played note must not create the window.
        if (ArpSelect* w = ifOpen())
            w->PSC()->SetByKey(note);
    });
}

ArpSelect::ArpSelect() : EditorWindow(kPresets) {
    setObjectName(QStringLiteral("ArpSelect"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Arp Preset Select"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Modal without a nested loop: no opener waits inside one while replies run.
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(kWidth, 428);
    setMaximumSize(2000, 2000);
    SetOpenFlag(D::ArpSelect_win);
    SetCleanUpName("ArpSelect");
    SetForgetsEditAddress();
    VtxGridControl& grid = *Grid();
    grid.setGeometry(0, 22, 290, 440);
    grid.Initialize(40, 124, 100, 3, 0xFF141618);
    grid.SetCustomColors(9, false);
    grid.ColorForeCatM = 0xFFC16100;
    // The store is read at each call; a slot without an object passes empty name and type to
    // RowText.
    grid.GetCaption = [](int n, int column) {
        const ObjArpClass* p = presetAt(n);
        return ArpLib::RowText(n, column, p ? p->Name() : QByteArray(), p ? p->getMode() : QByteArray());
    };
    ButSEARCH()->move(131, 2);
    Stat()->hide();
    SetCyclingViews(4);
    // Above the top edge, clear of the list and its scroll bar: 0 is outside the preset control's
    // range, so choosing none would only show the empty slot 0.
    m_none = PatternChooserBase::SelectNoneButton(*this, QRect(277, -59, 95, 18));
    m_none->hide();
    m_none->setFocusPolicy(Qt::NoFocus);
    // Runs after the chooser's own handler has laid the pane over the window or taken it away.
    connect(ButLib(), &Button_Class::Click, this, [this] { m_none->setVisible(!LibControl::ShownIn(this)); });
    // Placed at x 390, right of the opening width of 360.
    m_psc = PatternChooserBase::StepEditor(*this, QRect(390, 2, PattShiftControl::kWidth, 390), false);
    resize(kWidth, kHeight);
    GridShow_Type(1);
}

void ArpSelect::ShowArpSelect(int64_t domain) {
    DomX = domain;
    // The window may already be open, so the list is repainted here as well.
    Grid()->PaintMe();
    show();
    raise();
    activateWindow();
}

// Splits n so that MBn * 128 + MPr gives it back: 4100 becomes 32 and 4. Both are set even when no
// arpeggiator window is open.
void ArpSelect::ApplyToTarget(int64_t n) {
    MBn = n / 128;
    MPr = n % 128;
    ArpEdit* w = ArpEdit::ifOpen();
    if (!w)
        return;
    if (VtXVirPRGCont* preset = w->ArpX()->Control(22))
        preset->PutValue(w->Channel(), w->Zone(), n);
    // Putting the value may close the arpeggiator window.
    if ((w = ArpEdit::ifOpen()))
        w->DisplayPreset(n);
}

void ArpSelect::onActivated() {
    Grid()->setFocus();
}
