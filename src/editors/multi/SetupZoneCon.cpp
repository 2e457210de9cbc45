/*
 * Shows one zone of the edit multi and lets the user change it. The constructor collects the
 * zone's rows from the shared table MLT_ZONE, builds the display, bars and button, and wires their
 * signals. UpdateZN fills the display and bars from the multi, then set_muted settles which rows
 * show and repaints. Edits go the other way: a bar or the program chooser puts its value into the
 * matching row, not into the multi directly. UpdateZN takes a zone number, but the visibility
 * rules and all edits use m_zone, so SetZone must have handed over the same zone first.
 */
#include "editors/multi/SetupZoneCon.h"

#include "state/Declaration_Module.h"
#include "editors/multi/CaptureWindows.h"
#include "files/NQ1Class.h"
#include "model/MultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/MultiZoneReads.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Picture.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneVelClass.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

namespace D = Declaration_Module;
using New_SetupModule::MLT_ZONE;

// Gives null for an index outside the table as well as for an empty slot, so callers test the
// result instead of checking the range themselves.
VtXVirPRGCont* zoneRow(int index) {
    return index >= 0 && size_t(index) < MLT_ZONE.size() ? MLT_ZONE[size_t(index)].get() : nullptr;
}

const MultiClass* editMulti() {
    return Program_Banks_Module::NQ1SET.get();
}

// The velocity-mode group: row 37 and the area it heads.
constexpr int kModeWidth = 200;
constexpr int kModeHeight = 74;

} // namespace

SetupZoneCon::SetupZoneCon(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("ZonePanel"));
    resize(kWidth, kHeight);
    // Multi rows take (0, zone): the pane's zone at every event.
    SetContextSource([this] { return std::pair<int64_t, int64_t>(0, m_zone.zone); });
    // Has to come before the loop below: a row that is still null there is left out, and the list
    // is not collected again later.
    New_SetupModule::Initialize_VTXSTP_IF_Zone();
    m_pic = std::make_shared<Picture>(kWidth, kHeight, 32);
    Graphics_Module::PunchGroupSkin(*m_pic);
    SetBackdrop(m_pic);
    std::vector<VtXVirPRGCont*> rows;
    // Keeps the order of kHosted, because the host paints and hit-tests the rows in the order of
    // this list.
    for (int i : kHosted)
        if (VtXVirPRGCont* c = zoneRow(i))
            rows.push_back(c);
    SetControls(std::move(rows));

    m_zoneKey = new ZoneKeyClass(this);
    m_zoneKey->setObjectName(QStringLiteral("ZoneKey"));
    m_zoneKey->setGeometry(417, 12, 336, 18);
    m_velZone = new ZoneVelClass(this);
    m_velZone->setObjectName(QStringLiteral("VelZone"));
    m_velZone->Caption = QStringLiteral("Vel Zone");
    m_velZone->setGeometry(784, 16, 55, 150);
    m_noteInd = new NoteIndClass(this);
    m_noteInd->setObjectName(QStringLiteral("NoteInd"));
    m_noteInd->setGeometry(449, 32, 307, 5);
    m_butP = new Button_Class(this);
    m_butP->setObjectName(QStringLiteral("ButP"));
    m_butP->SetCaption(QStringLiteral("Edit Program"));
    m_butP->TextColor = qRgb(0xDD, 0xDD, 0xDD);
    m_butP->FontSize = 10;
    m_butP->Bold = false;
    m_butP->RC = 15;
    m_butP->GC = 25;
    m_butP->BC = 35;
    m_butP->Style = 0;
    m_butP->setGeometry(131, 54, 92, 18);
    m_lcd = new LCDClass(this);
    m_lcd->setObjectName(QStringLiteral("LCD"));
    m_lcd->setGeometry(16, 14, 206, 33);
    m_lcd->Add_Label(2, 16, 40, 15, false, 10, false, qRgb(0xE9, 0xE9, 0xE9));
    // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter would
    // miss a pointer that merely rests over the display.
    m_lcd->setMouseTracking(true);
    m_lcd->installEventFilter(this);

    connect(m_zoneKey, &ZoneKeyClass::ValueChangedL, this, &SetupZoneCon::ZoneKey_ValueChangedL);
    connect(m_zoneKey, &ZoneKeyClass::ValueChangedR, this, &SetupZoneCon::ZoneKey_ValueChangedR);
    // Over a bar's end the arrow keys step that end's row.
    connect(m_zoneKey, &ZoneKeyClass::MoveL, this, [] {
        // Active is one static pointer for all rows, so the last place the pointer visited decides
        // what the keys step. ActiveReady follows it, so a missing row leaves the keys without a
        // target.
        VtXVirPRGCont::Active = zoneRow(17);
        VtXVirPRGCont::ActiveReady = VtXVirPRGCont::Active != nullptr;
    });
    connect(m_zoneKey, &ZoneKeyClass::MoveR, this, [] {
        VtXVirPRGCont::Active = zoneRow(18);
        VtXVirPRGCont::ActiveReady = VtXVirPRGCont::Active != nullptr;
    });
    connect(m_velZone, &ZoneVelClass::ValueChangedB, this, &SetupZoneCon::VelZone_ValueChangedB);
    connect(m_velZone, &ZoneVelClass::ValueChangedT, this, &SetupZoneCon::VelZone_ValueChangedT);
    // A click between the handles learns the range from played notes.
    connect(m_zoneKey, &ZoneKeyClass::Click, this, [this] {
        // Hands over the zone and both ends as they are at the click, so the capture starts from
        // the range now shown on the bar.
        Capture::NoteCatch::instance().ShowMe(QStringLiteral("Szone"), 0, m_zone.zone, m_zoneKey->mValueL,
                                              m_zoneKey->mValueR);
    });
    connect(m_velZone, &ZoneVelClass::Click, this, [this] {
        Capture::VeloCatch::instance().ShowMe(QStringLiteral("Szone"), 0, m_zone.zone, m_velZone->mValueB,
                                              m_velZone->mValueT);
    });
    connect(m_butP, &Button_Class::Click, this, &SetupZoneCon::ButP_Click);
    connect(m_lcd, &LCDClass::Click, this, &SetupZoneCon::LCD_Click);
}

SetupZoneCon::~SetupZoneCon() {
    // The rows belong to MLT_ZONE and outlive the pane. An empty list makes the host let go of
    // them while it still exists.
    SetControls({});
}

// Program 5 named "Piano" gives "5   Piano" and "0005", then its two category texts and an empty
// string. A category number outside its table gives an empty text, so the list has five entries in
// every case.
QStringList SetupZoneCon::ProgramTexts(int64_t program) {
    QByteArray name;
    int catM = 0, catS = 0;
    if (const auto& store = D::NQ1OBJ)
        if (const ObjProgramClass* p = NQ1Class::At(store->Program, program)) {
            name = p->Name();
            // The stored name may carry zero bytes as padding; the text ends at the first one.
            if (const int zero = name.indexOf('\0'); zero >= 0)
                name.truncate(zero);
            catM = p->CatM();
            catS = p->CatS();
        }
    const auto& mains = Program_Banks_Module::CategoryPrg_M;
    const auto& subs = Program_Banks_Module::CategoryPrg_S;
    const bool mainKnown = catM >= 0 && size_t(catM) < mains.size();
    const bool subKnown =
        catM >= 0 && size_t(catM) < subs.size() && catS >= 0 && size_t(catS) < subs[0].size();
    return {QString::number(program) + QStringLiteral("   ") + QString::fromLatin1(name),
            QStringLiteral("%1").arg(program, 4, 10, QLatin1Char('0')),
            mainKnown ? mains[size_t(catM)] : QString(),
            subKnown ? subs[size_t(catM)][size_t(catS)] : QString(), QString()};
}

void SetupZoneCon::UpdateZN(int zone) {
    // With no edit multi the pane keeps what it showed before.
    const MultiClass* m = editMulti();
    if (!m)
        return;
    const New_SetupModule::ZoneReads reads(zone);
    using New_SetupModule::ZoneValue;
    m_lcd->SetCaptions(ProgramTexts(m->read_ZONE_Common_Program(zone)), 0, 0);
    // Showing a zone never loads its program into the channel's edit program:
    // that would drop the user's unsaved edits there. Only an assignment does.
    m_zoneKey->Set_Zone(int(ZoneValue(43, zone, 17)), int(ZoneValue(43, zone, 18)));
    m_velZone->Set_Zone(int(ZoneValue(43, zone, 34)), int(ZoneValue(43, zone, 35)));
    // Passes false so that row 37 only sets visibility flags here; set_muted below ends with one
    // RefreshAll for the whole pane.
    for (int i : kHosted)
        Par_SetValueZn(i, false);
    set_muted();
}

int64_t SetupZoneCon::zoneValue(int index) const {
    return New_SetupModule::ZoneValue(43, m_zone.zone, index);
}

// Writes through the row, so a change made on a bar takes the same path as one made on the row
// itself.
void SetupZoneCon::putZone(int index, int64_t value) const {
    if (VtXVirPRGCont* row = zoneRow(index))
        row->PutValue(0, m_zone.zone, value);
}

void SetupZoneCon::setVisible(int index, bool visible) {
    if (VtXVirPRGCont* c = zoneRow(index))
        c->Visible = visible;
}

void SetupZoneCon::Par_SetValueZn(int index, bool repaint) {
    VtXVirPRGCont* c = zoneRow(index);
    if (!c)
        return;
    // Row 37 chooses what shares its area: at 0 rows 36, 31 and 33 show and row 38 is hidden, at
    // any other value the reverse. The rule applies only while row 2 holds 2, the active state;
    // otherwise it would bring back rows that set_muted has hidden.
    if (index == 37 && zoneValue(2) == 2) {
        const bool modeOn = zoneValue(37) != 0;
        setVisible(38, modeOn);
        for (int i : {36, 31, 33})
            setVisible(i, !modeOn);
        if (!repaint)
            return;
        // The host repaints the whole group, backdrop first, so a hidden row leaves nothing.
        update(QRect(int(c->Left), int(c->Top), kModeWidth, kModeHeight));
        RefreshAll();
        return;
    }
    // A hidden row is not redrawn, since it would paint over whatever now occupies its place.
    if (c->Visible)
        RefreshControl(c);
}

void SetupZoneCon::Update_Additional(int channel) {
    // Row 96 holds the zone's additional data; it is never placed on this pane.
    if (channel == m_zone.zone)
        Par_SetValueZn(96, true);
}

// The order matters. First every hosted row gets the same state, then row 2 is shown again so that
// a muted zone can be switched back on, and last row 37 hides the half of its group that is not in
// use. Run earlier, that last step would be undone by the loop.
void SetupZoneCon::set_muted() {
    const bool active = zoneValue(2) == 2;
    for (int i : kHosted)
        setVisible(i, active);
    m_velZone->setVisible(active);
    m_butP->setVisible(active);
    setVisible(2, true);
    Par_SetValueZn(37, false);
    RefreshAll();
}

void SetupZoneCon::ZoneKey_ValueChangedL(int key) {
    putZone(17, key);
}

void SetupZoneCon::ZoneKey_ValueChangedR(int key) {
    putZone(18, key);
}

void SetupZoneCon::VelZone_ValueChangedB(int velocity) {
    putZone(34, velocity);
}

void SetupZoneCon::VelZone_ValueChangedT(int velocity) {
    putZone(35, velocity);
}

void SetupZoneCon::ButP_Click() {
    Commands::Run(Commands::Names::ProgramEdit, m_zone.zone, true);
}

void SetupZoneCon::LCD_Click(int slot) {
    if (slot != 0)
        return;
    // The callback captures nothing and gets the zone back as an argument, so it neither needs
    // this pane to exist nor follows a change of zone made while the chooser is open.
    Commands::Run(Commands::Names::ProgramChooser, QStringLiteral("Szone"), m_zone.zone, nullptr,
                  [](int64_t zone, int program) {
                      if (VtXVirPRGCont* row = zoneRow(93))
                          row->PutValue(0, zone, program);
                  });
}

// The reads object must be made before the base class paints and must live until it has finished,
// hence a local of this scope.
void SetupZoneCon::paintEvent(QPaintEvent* event) {
    // The rows read their values as they draw: one zone's reads, planned.
    const New_SetupModule::ZoneReads reads(int(Context().second));
    VtxPageHost::paintEvent(event);
}

bool SetupZoneCon::eventFilter(QObject* watched, QEvent* event) {
    // Over the display the arrow keys step the zone's program and Return opens its value entry.
    if (watched == m_lcd && event->type() == QEvent::MouseMove)
        if (VtXVirPRGCont* row = zoneRow(93)) {
            VtXVirPRGCont::Active = row;
            VtXVirPRGCont::ActiveReady = true;
        }
    // The move is only observed here; the base class still decides whether the event goes on to
    // the display.
    return VtxPageHost::eventFilter(watched, event);
}
