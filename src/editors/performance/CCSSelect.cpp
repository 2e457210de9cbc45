/*
 * Offers the stored CC-sequence presets and applies the chosen one to the edited channel, and also
 * supplies the list layout and SELECT NONE button that the library window uses. ApplyToTarget
 * checks the number against the preset control's range and the stored data for completeness before
 * it changes the sequencer; then it installs the preset's block, puts the number into the control
 * and updates the name on the sequencer window if that is open. Preset 0 means none: no block is
 * installed, but the number is still set.
 */
#include "editors/performance/CCSSelect.h"

#include "state/Declaration_Module.h"
#include "editors/performance/CCS_Module.h"
#include "model/ObjCCSClass.h"
#include "editors/performance/ccsWin.h"
#include "files/NQ1Class.h"
#include "midi/ProtocolCodes.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

constexpr ObjectChooser::Kind kPresets{int(ObjectType::CCSPreset), "All Presets:", 4096, 8191, 20};

QPointer<CCSSelect> s_window;

const ObjCCSClass* presetAt(int64_t n) {
    const auto& store = Declaration_Module::NQ1OBJ;
    return store ? NQ1Class::At(store->CCS_Obj, n) : nullptr;
}

} // namespace

namespace CCSChooserFrame {

// The third column's text comes from the caller's function, which moves into the grid's callback
// and so must stay callable as long as the grid does. The callback holds the window by reference,
// so it must not run after the window is gone.
void SetUp(ObjectChooser& window, QRgb listBack, std::function<QString(int n)> thirdColumn) {
    window.setMinimumSize(CCSSelect::kWidth, 428);
    window.setMaximumSize(2000, 2000);
    window.resize(CCSSelect::kWidth, CCSSelect::kHeight);
    VtxGridControl* grid = window.Grid();
    grid->setGeometry(0, 22, 290, 440);
    grid->Initialize(40, 124, 100, 3, listBack);
    grid->SetCustomColors(9, false);
    grid->ColorForeCatM = 0xFFC16100;
    grid->GetCaption = [&window, third = std::move(thirdColumn)](int n, int column) {
        return column == 2 ? third(n) : window.Caption(n, column);
    };
    window.ButSEARCH()->move(131, 2);
    window.Stat()->hide();
    // The view button steps through found, sorted and all, and names the list shown.
    window.SetCyclingViews(3);
}

// On screen, beside the view button: choosing none is a choice the user must be able to make.
Button_Class* SelectNone(ObjectChooser& window) {
    // The window owns the button as its Qt parent; the click has no effect on the window until the
    // caller connects it.
    auto* b = new Button_Class(&window);
    b->setGeometry(200, 2, 95, 18);
    b->FontSize = 11;
    b->RC = 80;
    b->GC = 20;
    b->BC = 60;
    Global_Module::Set_But_RGB(*b, 95);
    b->SetCaption(QStringLiteral("SELECT NONE "));
    return b;
}

} // namespace CCSChooserFrame

CCSSelect& CCSSelect::instance() {
    if (!s_window)
        s_window = new CCSSelect();
    return *s_window;
}

CCSSelect::CCSSelect() : EditorWindow(kPresets) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CCSSelect"));
    setWindowTitle(QStringLiteral("CC Seq Preset Select"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    SetOpenFlag(CCS_Module::CCSSelect_win);
    SetForgetsEditAddress();
    CCSChooserFrame::SetUp(*this, 0xFF141618, [](int n) {
        const ObjCCSClass* p = presetAt(n);
        return p ? QString::fromLatin1(p->getMode()) : QString();
    });
    m_none = CCSChooserFrame::SelectNone(*this);
    // Object 0 is selected before the close; the library's button of the same name only closes.
    connect(m_none, &Button_Class::Click, this, [this] {
        SelectObject(0);
        close();
    });
    GridShow_Type(1);
    ResizeMe();
}

CCSSelect::~CCSSelect() {
    CCS_Module::CCSSelect_win = false;
}

void CCSSelect::ShowCCSSelect(int domain) {
    DomX = domain;
    Grid()->reDraw(false);
    show();
    raise();
    activateWindow();
}

void CCSSelect::ApplyToTarget(int64_t n) {
    // Null until Initialize_CCS has created the controls.
    VtXVirCCSCont* number = CCS_Module::Control(CCS_Module::kPreset);
    if (!number)
        return;
    // The instrument takes preset numbers the control can hold: a larger one
    // would leave it playing another preset than the editor shows.
    if (n < number->Min || n > number->Max) {
        Platform::TellUser(this, tr("CC sequence preset %1 cannot be chosen here: the sequencer's preset number "
                              "goes from %2 to %3.")
                               .arg(n)
                               .arg(number->Min)
                               .arg(number->Max));
        return;
    }
    // Recorded only after the range check, so a refused number leaves both as they were; with the
    // control's range of 0 to 127, 128 is refused.
    MBn = n / 128;
    MPr = n % 128;
    const ObjCCSClass* preset = n > 0 ? presetAt(n) : nullptr;
    // Only a preset that reports OK but doesn't fit stops the choice here. A number with no stored
    // preset passes, and is set without a block being installed.
    if (preset && preset->OK() && !ObjCCSClass::Fits(preset->DATA)) {
        Platform::TellUser(this, tr("CC sequence preset %1 is damaged in the librarian (its sequence is not complete): "
                              "nothing was chosen.")
                               .arg(n));
        return;
    }
    const int channel = ccsWin::EditedChannel();
    const bool installed = preset && preset->DisplayCCSPreset(channel);
    // The number is set whether or not a block was installed. Without one the caption is blanked,
    // so the window doesn't keep the previous preset's name.
    number->PutValue(channel, 0, n);
    if (ccsWin* w = ccsWin::ifOpen())
        w->ccsLCD()->SetCaption(0, installed ? QString::fromLatin1(preset->Name()).trimmed() : QString(), 0, 0);
}

void CCSSelect::closeEvent(QCloseEvent* event) {
    CCS_Module::CCSSelect_win = false;
    QWidget::closeEvent(event);
}

void CCSSelect::onActivated() {
    Grid()->setFocus();
}
