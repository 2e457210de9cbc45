/*
 * Shows one program's captions, report and setup usage in a single window that is created on
 * demand and destroyed when it closes. A registered command, the followed model signal and Reset
 * lead to DisplayStored, which looks the number up in the shared store and hands the program to
 * Display. Display then fills the panel and both text areas before showing the window. LAstChecked
 * carries the number from one Display to a later Reset, so the search can be repeated for the same
 * program.
 */
#include "librarian/properties/ProgProp.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "windows/frame/RenWin.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "platform/CommandNames.h"
#include "platform/Progress.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

namespace D = Declaration_Module;

namespace {

// Becomes null by itself when the window is deleted on close, so the next instance() builds a
// fresh one and ifExists() returns null in between.
QPointer<ProgProp> s_window;

QPlainTextEdit* textArea(QWidget* parent, QRect at, const char* colour, int size) {
    auto* e = new QPlainTextEdit(parent);
    e->setReadOnly(true); // reports only
    e->setGeometry(at);
    e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #%1; background: #000017; font-size: %2pt; }")
                         .arg(QLatin1String(colour))
                         .arg(size));
    return e;
}

Button_Class* button(QWidget* parent, QRect at, const QString& caption, QRgb colour) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->TextColor = colour;
    b->FontSize = 10;
    b->RC = b->GC = b->BC = 96;
    b->Style = 100;
    b->SetCaption(caption);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The where-used search moves the window's bar.
class BarSteps : public Platform::StepProgress {
public:
    // The bar is borrowed, not owned: a BarSteps must not outlive the window that holds it, which
    // Display ensures by keeping it on the stack.
    explicit BarSteps(PBarClass* bar) : m_bar(bar) {}
    void showProgress(bool shown) override { m_bar->setVisible(shown); }
    void stepTo(int64_t step) override { m_bar->SetValue(step); }

private:
    PBarClass* m_bar;
};

// Each entry ends with a newline, the last one too; an empty list gives an empty text, which
// clears the area it is put in.
QString lines(const STCollection& list) {
    QString text;
    for (int64_t i = 0; i < list.Count; ++i)
        text += QString::fromLatin1(list.Item[size_t(i)]) + QLatin1Char('\n');
    return text;
}

} // namespace

// The reference holds only until the window closes, so fetch it again for each use instead of
// keeping it.
ProgProp& ProgProp::instance() {
    if (!s_window)
        s_window = new ProgProp();
    return *s_window;
}

ProgProp* ProgProp::ifExists() {
    return s_window.data();
}

void ProgProp::StartUp(QObject* owner) {
    // Registering needs no window; one is created only when a command number leads to a usable
    // program.
    Commands::Register(Commands::Names::ProgramProperties, owner, [](int64_t number) { DisplayStored(number); });
}

ProgProp::ProgProp() {
    // Closing destroys the window with its child widgets, LAstChecked and PCR; nothing kept here
    // survives to the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // Modal without a nested loop: the opener returns at once, and the other
    // windows stay out of reach until it closes.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Properties"));
    setMinimumSize(64, 64);
    resize(kWidth, kHeight);
    SetOpenFlag(D::ProgProp_Win);
    SetCleanUpName("ProgProp");

    m_lcd = new LCDClass(this);
    m_lcd->setGeometry(16, 3, 293, 38);
    // Display passes at most four captions, matching these four labels; the first is also the one
    // RenameProgHere reads the name from.
    m_lcd->Add_Label(0, 0, 280, 20, false, 14, true, 0xFFFFFFFF);
    m_lcd->Add_Label(3, 21, 87, 15, false, 11, false, 0xFFE9E9E9);
    m_lcd->Add_Label(93, 21, 107, 15, false, 11, false, 0xFFE9E9E9);
    m_lcd->Add_Label(206, 21, 81, 15, false, 11, false, 0xFFE9E9E9);
    m_editP = textArea(this, QRect(16, 51, 291, 297), "E1E1E1", 10);
    m_cap = new QLabel(QStringLiteral("Used in Setups:"), this);
    m_cap->setGeometry(321, 3, 243, 20);
    m_cap->setStyleSheet(QStringLiteral("color: #C4A809; background: transparent; font-size: 11pt;"));
    m_editF = textArea(this, QRect(321, 26, 245, 322), "F5D20A", 11);
    m_bar = new PBarClass(this);
    m_bar->setGeometry(16, 360, 293, 6);
    m_bar->Multip = 3;
    m_bar->Forecolor = qRgb(0xE2, 0xB3, 0x10);
    m_bar->BAckColor = qRgb(0xB7, 0x91, 0x0D);
    m_reset = button(this, QRect(450, 354, 52, 18), QStringLiteral("Reset"), 0xFFC0C0C0);
    m_ok = button(this, QRect(514, 354, 52, 18), QStringLiteral("OK"), 0xFFEFEFEF);
    connect(m_reset, &Button_Class::Click, this, [this] { ResetB_Click(); });
    connect(m_ok, &Button_Class::Click, this, [this] { close(); });
    // The window follows the program the instrument reports current.
    Follow(&ModelNotifications::instance(), &ModelNotifications::programPropertiesChanged,
           [](int number) { DisplayStored(number); });
}

ProgProp::~ProgProp() {
    // Clears the open flag that the constructor handed to SetOpenFlag.
    D::ProgProp_Win = 0;
}

// A program that is not OK leaves the window and LAstChecked as they were.
void ProgProp::Display(const ObjProgramClass& program, int64_t number) {
    if (!program.OK())
        return;
    LAstChecked = number;
    STCollection used;
    // Number 0 skips the search, so the usage list is emptied rather than left showing the
    // previous program's setups.
    if (number > 0) {
        BarSteps steps(m_bar);
        Property_Module::FindProgamInSetups(number, used, &steps);
    }
    m_lcd->SetCaptions(program.propertyCaptions(int(number)).mid(0, 4), program.CatM(), program.CatS());
    m_editF->setPlainText(lines(used));
    STCollection report;
    program.propertyReport(report);
    m_editP->setPlainText(lines(report));
    show();
    raise();
    activateWindow();
}

bool ProgProp::DisplayStored(int64_t number) {
    NQ1Class* store = D::NQ1OBJ.get();
    // The store may not exist yet and At may give null; both end in false before instance() is
    // called, so a failed lookup never creates a window.
    const ObjProgramClass* program = store ? NQ1Class::At(store->Program, number) : nullptr;
    if (!program || !program->OK())
        return false;
    instance().Display(*program, number);
    return true;
}

void ProgProp::ShowProgramProp(int64_t, const QByteArray& text, bool rom) {
    ROM = rom;
    if (!rom) {
        // A fresh object replaces the one from an earlier call, so no fields of the old program
        // remain; with rom set, PCR is left untouched.
        PCR = std::make_unique<NQ1ProgClass>();
        PCR->U_Format_PRG(text);
    }
    show();
    raise();
    activateWindow();
}

void ProgProp::ResetB_Click() {
    Property_Module::ResetProgamInSetups();
    // The display is refreshed only for a stored program: after Display with number 0 the reset
    // still runs, but nothing is redrawn.
    if (LAstChecked >= 1)
        DisplayStored(LAstChecked);
}

void ProgProp::RenameProgHere() {
    // The name starts after seven leading characters. With "Piano -RQ8-" behind them, chopping the
    // five-character suffix leaves "Piano ", and trimming gives "Piano". A caption of seven
    // characters or fewer gives an empty name.
    QString name = m_lcd->Caption[0].mid(7);
    if (name.endsWith(QLatin1String("-RQ8-")))
        name.chop(5);
    name = name.trimmed();
    RenWin::instance().ShowMe(QStringLiteral("ProgComRom"), D::CUR_Prg[size_t(D::CUR_CHANNEL)], name, 13,
                              QColor(0x84, 0x8A, 0xDD), QColor(Qt::white), x() + m_lcd->x(), y() + m_lcd->y(),
                              m_lcd->width(), 25);
}

void ProgProp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x00, 0x00, 0x17));
}

// A key that WindowKeys reports as handled stops here; only the rest goes on to the default
// handling.
void ProgProp::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QWidget::keyPressEvent(event);
}
