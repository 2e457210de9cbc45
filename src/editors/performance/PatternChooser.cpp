/*
 * Builds the two modal arpeggiator pattern choosers, shift and velocity, from one Form table each,
 * and binds the commands that open them. A command creates its window on demand through instance()
 * and shows it. A chosen number reaches ApplyToTarget, which splits it into MBn and MPr and passes
 * it to the open arpeggiator window through Deliver. The velocity chooser also loads the pattern
 * into its step editor, and one written there comes back through Written as a new choice.
 */
#include "editors/performance/PatternChooser.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/Arp_Con.h"
#include "editors/performance/PattShiftControl.h"
#include "files/NQ1Class.h"
#include "windows/frame/LibControl.h"
#include "midi/ProtocolCodes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QLabel>
#include <QPointer>

namespace D = Declaration_Module;

namespace {

constexpr PatternChooserBase::Form kShift{{int(ObjectType::ShiftPattern), "All Patterns:", 4096, 8191, 20},
                                          "Shift Pattern Select",
                                          "PatShiftEdit",
                                          15,
                                          360,
                                          472,
                                          360,
                                          440,
                                          QRect(244, 404, 95, 18),
                                          30,
                                          QRect(197, 2, PattShiftControl::kWidth, 390),
                                          false};
constexpr PatternChooserBase::Form kVelocity{
    {int(ObjectType::VelocityPattern), "All Patterns:", 4096, 8191, 20},
    "Velocity Pattern Select",
    "PatVelEdit",
    21,
    843,
    428,
    384,
    386,
    QRect(222, 400, 95, 18),
    0,
    QRect(197, 2, PattShiftControl::kWidth, 386),
    true};

// Build sets WA_DeleteOnClose, so closing destroys the window. QPointer then turns null by itself,
// and the next instance() call makes a new window instead of returning a dangling reference.
QPointer<PatShiftEdit> s_shift;
QPointer<PatVelEdit> s_velocity;

} // namespace

Button_Class* PatternChooserBase::Build(ObjectChooser& w, const Form& form, PattShiftControl*& editor) {
    w.setAttribute(Qt::WA_DeleteOnClose);
    w.setWindowTitle(QString::fromLatin1(form.title));
    // Flags and modality belong before the first show: setWindowFlags hides a visible window, and
    // a modality change on a visible one waits until it is shown again.
    w.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                     Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    w.setWindowModality(Qt::ApplicationModal);
    w.setMinimumSize(form.minWidth, 428);
    w.setMaximumSize(2000, 2000);
    w.Grid()->setGeometry(0, 22, 193, form.gridHeight);
    w.Grid()->Initialize(40, 130, 0, 2, 0xFF141618);
    w.Grid()->SetCustomColors(9, false);
    w.ButSEARCH()->move(131, 2);
    w.Stat()->hide();
    editor = StepEditor(w, form.editor, form.editorShown);
    Button_Class* none = SelectNoneButton(w, form.selectNone);
    if (form.editorShown) {
        none->Bold = true;
        w.ExitC()->Bold = true;
    }
    w.resize(form.width, form.height);
    w.GridShow_Type(1);
    return none;
}

PattShiftControl* PatternChooserBase::StepEditor(ObjectChooser& w, QRect at, bool shown) {
    auto* editor = new PattShiftControl(&w);
    editor->setGeometry(at);
    editor->setVisible(shown);
    // The buttons and the library pane stay above the editor's transparent parts.
    editor->lower();
    return editor;
}

Button_Class* PatternChooserBase::SelectNoneButton(ObjectChooser& w, QRect at) {
    auto* none = new Button_Class(&w);
    none->setGeometry(at);
    none->FontSize = 11;
    Global_Module::Set_But_RGB(*none, 95);
    none->SetCaption(QStringLiteral("SELECT NONE "));
    // The 0 is chosen before the window closes. close() only schedules the deletion, so the button
    // whose click is being handled still exists when the handler returns.
    QObject::connect(none, &Button_Class::Click, &w, [&w] {
        w.SelectObject(0);
        w.close();
    });
    return none;
}

// The number is dropped when the arpeggiator window is closed or its panel lacks the control.
// Channel and zone are read at the moment of the choice.
void PatternChooserBase::Deliver(int control, int64_t n) {
    ArpEdit* w = ArpEdit::ifOpen();
    if (!w)
        return;
    if (VtXVirPRGCont* c = w->ArpX()->Control(control))
        c->PutValue(w->Channel(), w->Zone(), n);
}

// Keeps the button a fixed distance over OK on a resize, with x unchanged: above 30 and OK at y
// 434 give y 404. none is null until Build has returned.
void PatternChooserBase::Follow(Button_Class* none, const Button_Class* ok, int above) {
    if (none && ok)
        none->move(none->x(), ok->y() - above);
}

PatShiftEdit& PatShiftEdit::instance() {
    if (!s_shift)
        s_shift = new PatShiftEdit();
    return *s_shift;
}

PatShiftEdit::PatShiftEdit() : PatternChooser(kShift) {
    setObjectName(QStringLiteral("PatShiftEdit"));
    SetCyclingViews(4);
    SetOpenFlag(D::PatShiftEdit_win);
    SetCleanUpName(kShift.cleanUpName);
    SetForgetsEditAddress();
}

PatVelEdit& PatVelEdit::instance() {
    if (!s_velocity)
        s_velocity = new PatVelEdit();
    return *s_velocity;
}

PatVelEdit::PatVelEdit() : PatternChooser(kVelocity) {
    setObjectName(QStringLiteral("PatVelEdit"));
    SetOpenFlag(D::PatVelEdit_win);
    SetCleanUpName(kVelocity.cleanUpName);
    SetForgetsEditAddress();
    PSC()->SetPatType(int(ObjectType::VelocityPattern));
    // Runs after the chooser's own handler has laid the pane over the window or taken it away.
    connect(ButLib(), &Button_Class::Click, this, [this] { PSC()->setVisible(!LibControl::ShownIn(this)); });
    // A written pattern is listed and chosen at once.
    connect(PSC(), &PattShiftControl::Written, this, [this](int64_t id) {
        GridShow_Type(3);
        SelectObject(id);
    });
}

// Does not call the template's version, since that would deliver the number without the mode test.
// MBn and MPr are set in every mode: 4100 gives 32 and 4.
void PatVelEdit::ApplyToTarget(int64_t n) {
    MBn = n / 128;
    MPr = n % 128;
    // In song mode a choice changes nothing.
    if (Win_Manage_Module::NQ1_Mode != 0 && Win_Manage_Module::NQ1_Mode != 1)
        return;
    Deliver(control(), n);
    // 0 and numbers past 8191 are never looked up in Patt_Vel. In that case, or when no pattern is
    // found, the editor keeps what it showed before.
    const ObjPatVelClass* pattern =
        n >= 1 && n <= 8191 && D::NQ1OBJ ? NQ1Class::At(D::NQ1OBJ->Patt_Vel, n) : nullptr;
    if (pattern)
        PSC()->SetPattern(n, pattern->Get_Data(), pattern->Name());
}

namespace PatternChoosers {

// No window is created here, only when a command runs. The note command uses ifOpen(), so playing
// does not open a chooser, and it serves the shift chooser's editor only.
void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ArpShiftPatternChooser, nullptr, [] { PatShiftEdit::instance().ShowMe(9); });
    Commands::Register(N::ArpVelocityPatternChooser, nullptr, [] { PatVelEdit::instance().ShowMe(10); });
    Commands::Register(N::ShiftPatternSetByKey, nullptr, [](int note) {
        if (PatShiftEdit* w = PatShiftEdit::ifOpen())
            w->PSC()->SetByKey(note);
    });
}

} // namespace PatternChoosers
