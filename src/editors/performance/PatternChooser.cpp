#include "editors/performance/PatternChooser.h"

#include "app/Declaration_Module.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/Arp_Con.h"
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

constexpr PatternChooserBase::Form kShift{
    {int(ObjectType::ShiftPattern), "All Patterns:", 4096, 8191, 20}, "Shift Pattern Select", "PatShiftEdit", 15,
    360, 472};
// The velocity chooser's step editor does not exist yet: the window keeps to the list.
constexpr PatternChooserBase::Form kVelocity{
    {int(ObjectType::VelocityPattern), "All Patterns:", 4096, 8191, 20}, "Velocity Pattern Select", "PatVelEdit",
    21, 384, 428};

QPointer<PatShiftEdit> s_shift;
QPointer<PatVelEdit> s_velocity;

} // namespace

Button_Class* PatternChooserBase::Build(ObjectChooser& w, const Form& form) {
    w.setAttribute(Qt::WA_DeleteOnClose);
    w.setWindowTitle(QString::fromLatin1(form.title));
    w.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowMaximizeButtonHint);
    w.setWindowModality(Qt::ApplicationModal);
    w.setMinimumSize(360, 428);
    w.setMaximumSize(2000, 2000);
    w.Grid()->setGeometry(0, 22, 193, 440);
    w.Grid()->Initialize(40, 130, 0, 2, 0xFF141618);
    w.Grid()->SetCustomColors(9, false);
    w.ButSEARCH()->move(131, 2);
    w.Stat()->hide();
    Button_Class* none = SelectNoneButton(w);
    w.resize(form.width, form.height);
    w.GridShow_Type(1);
    return none;
}

Button_Class* PatternChooserBase::SelectNoneButton(ObjectChooser& w) {
    auto* none = new Button_Class(&w);
    none->setGeometry(244, 404, 95, 18);
    none->FontSize = 11;
    Global_Module::Set_But_RGB(*none, 95);
    none->SetCaption(QStringLiteral("SELECT NONE "));
    QObject::connect(none, &Button_Class::Click, &w, [&w] {
        w.SelectObject(0);
        w.close();
    });
    return none;
}

void PatternChooserBase::Deliver(int control, int64_t n) {
    ArpEdit* w = ArpEdit::ifOpen();
    if (!w)
        return;
    if (VtXVirPRGCont* c = w->ArpX()->Control(control))
        c->PutValue(w->Channel(), w->Zone(), n);
}

void PatternChooserBase::Follow(Button_Class* none, const Button_Class* ok) {
    if (none && ok)
        none->move(none->x(), ok->y() - 30);
}

PatShiftEdit& PatShiftEdit::instance() {
    if (!s_shift)
        s_shift = new PatShiftEdit();
    return *s_shift;
}

PatShiftEdit::PatShiftEdit() : PatternChooser(kShift) {
    setObjectName(QStringLiteral("PatShiftEdit"));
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
}

namespace PatternChoosers {

void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ArpShiftPatternChooser, nullptr, [] { PatShiftEdit::instance().ShowMe(9); });
    Commands::Register(N::ArpVelocityPatternChooser, nullptr, [] { PatVelEdit::instance().ShowMe(10); });
}

} // namespace PatternChoosers
