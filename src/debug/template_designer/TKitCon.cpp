/*
 * Runs the design canvas on a pool of controls in m_park: the first CntCount form the panel being
 * designed, and later ones wait to be taken up again. Adding, pasting, deleting, dragging and
 * loading address controls by index and emit select or removed so that the property panel can
 * follow. Deleting moves content between controls and keeps the control objects. The file commands
 * first set the dialog fields, then put the chosen path in xFileName, and only then read or write;
 * a load changes the panel only after the whole text has been parsed.
 */
#include "debug/template_designer/TKitCon.h"

#include "files/QRT_FileM_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/FileChooser.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>

TKitCon::TKitCon(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    // Control 0 must exist before Event_Open, which fills it in but does not create it.
    create();
}

TKitCon::~TKitCon() = default;

// Looks in the whole pool, so it also returns controls at or past CntCount; callers that mean the
// panel check the count themselves. An index outside the pool gives null.
ParameterKIT* TKitCon::ParK(int64_t index) const {
    return index >= 0 && index < int64_t(m_park.size()) ? m_park[size_t(index)] : nullptr;
}

ParameterKIT* TKitCon::create() {
    // The index is the pool size before the push_back below, so index() equals the position in
    // m_park. Signals, copying and deleting rely on that, so the vector must not be reordered. The
    // canvas is the Qt parent and owns the control.
    auto* c = new ParameterKIT(this, int(m_park.size()));
    c->setGeometry(0, 0, 59, 100);
    c->SliderColor = qRgb(0x14, 0x14, 0x16);
    c->ValueLabWidth = 100;
    c->HasBevel = true;
    c->SliderSize = 100;
    connect(c, &ParameterKIT::Right_Click, this, &TKitCon::ParK_Right_Click);
    connect(c, &ParameterKIT::ShowMenu, this, &TKitCon::ParK_ShowMenu);
    connect(c, &ParameterKIT::MouseIn, this, [this](ParameterKIT* m) { emit select(m->index()); });
    // The filter lets the canvas see a control's mouse events before the control does, which the
    // Shift+Alt drag needs.
    c->installEventFilter(this);
    m_park.push_back(c);
    c->show();
    return c;
}

ParameterKIT* TKitCon::MakeNew() {
    return create();
}

// Leaves the bindings alone: AddControl and NewProject set PCount to 0 themselves when they reuse
// a control.
void TKitCon::resetToUntitled(ParameterKIT& c) {
    c.Min = QStringLiteral("0");
    c.Max = QStringLiteral("100");
    c.CntType = QStringLiteral("3");
    c.Caption = QStringLiteral("Untitled");
}

// Ten controls to a row, 100 pixels apart both ways. Index 9 gives (900, 0) and index 10 gives (0,
// 100); index 23 starts at 2300, loses 1000 twice and ends at (300, 200).
QPoint TKitCon::GridPosition(int64_t index) {
    int64_t left = index * 100, top = 0;
    while (left > 900) {
        left -= 1000;
        top += 100;
    }
    return {int(left), int(top)};
}

void TKitCon::Event_Open() {
    if (ParameterKIT* c = ParK(0)) {
        resetToUntitled(*c);
        c->Init();
    }
    GEN_StrLayer_Module::LoadVLYRLabels();
    CntCount = 1;
}

void TKitCon::AddControl(bool) {
    if (CntCount >= TemplateFile::kMaxControls) {
        Platform::TellUser(this, QStringLiteral("A template holds at most %1 controls; no control was added.")
                               .arg(TemplateFile::kMaxControls));
        return;
    }
    // The count is also the index of the first control not in use. A control left there by a
    // deletion or a new project is reused, and one is created only when the pool ends here.
    const int64_t n = CntCount;
    ParameterKIT* c = ParK(n);
    if (!c)
        c = create();
    resetToUntitled(*c);
    // A member taken up again starts without the bindings of the control it last held.
    c->PCount = 0;
    c->Init();
    c->move(GridPosition(n));
    c->show();
    // Raised before the resize because the height is worked out from it: 11 controls ask for 11 /
    // 10 * 100 + 200 = 310 pixels.
    CntCount = n + 1;
    // Grown for the new row of controls, never shrunk below the window's layout (which would hide controls).
    resize(width(), std::max(height(), int(std::trunc(double(CntCount) / 10 * 100 + 200))));
    emit select(CntCount - 1);
}

// Fills the pool up to the index if needed and puts that control at its grid place, 100 by 100.
// CntCount stays as it is, so this alone does not make the control part of the panel.
void TKitCon::SetControl(int64_t index) {
    if (index < 0)
        return;
    while (!ParK(index))
        create();
    ParameterKIT* c = ParK(index);
    const QPoint at = GridPosition(index);
    c->setGeometry(at.x(), at.y(), 100, 100);
    c->show();
}

// Hides the controls past the first and keeps them in the pool for AddControl. Control 0 is reset
// but stays at the place and size it has.
void TKitCon::NewProject() {
    for (int64_t i = 1; i < CntCount; ++i)
        if (ParameterKIT* c = ParK(i))
            c->hide();
    if (ParameterKIT* c = ParK(0)) {
        c->hide();
        resetToUntitled(*c);
        c->PCount = 0;
        c->Init();
        c->show();
    }
    CntCount = 1;
    emit select(0);
}

// Copies only the entries that PCount covers. Older entries of the target past that count stay in
// its arrays, so readers must stop at PCount.
void TKitCon::CarbonOne(const KitContent& source, KitContent& target) {
    target.Caption = source.Caption;
    target.Min = source.Min;
    target.Max = source.Max;
    target.CntType = source.CntType;
    target.PCount = source.PCount;
    // PCount is copied as it stands, but the loop is held to the array size, so a negative count
    // copies no entries and one above 401 copies 401.
    const int64_t count = std::clamp<int64_t>(source.PCount, 0, KitContent::kSlots);
    for (int64_t i = 0; i < count; ++i) {
        const size_t k = size_t(i);
        target.PInx[k] = source.PInx[k];
        target.PLayer[k] = source.PLayer[k];
        target.PMin[k] = source.PMin[k];
        target.PMax[k] = source.PMax[k];
        target.PAct[k] = source.PAct[k];
    }
}

// Closes the gap by moving content down one control while places and sizes stay. With three
// controls, deleting index 1 puts the content of 2 into 1 and hides control 2. The last remaining
// control cannot be deleted.
void TKitCon::DelControl(int64_t index) {
    if (CntCount <= 1 || index < 0 || index >= CntCount)
        return;
    // Runs upward so that each control is read before the next step overwrites it.
    for (int64_t k = index; k <= CntCount - 2; ++k) {
        ParameterKIT* to = ParK(k);
        ParameterKIT* from = ParK(k + 1);
        to->hide();
        CarbonOne(from->content(), to->content());
        to->Init();
        to->show();
    }
    ParK(CntCount - 1)->hide();
    // Lowered before removed is emitted, so receivers already see the new count.
    --CntCount;
    emit removed(index);
}

void TKitCon::CopyControl(int64_t index) {
    ParameterKIT* c = ParK(index);
    if (!c || index >= CntCount)
        return;
    // The copy is independent of the control, so it survives later edits, a deletion or a new
    // project and can be pasted repeatedly.
    auto copy = std::make_unique<KitContent>();
    CarbonOne(c->content(), *copy);
    m_copy = std::move(copy);
}

void TKitCon::PasteControl() {
    if (!m_copy)
        return;
    // AddControl reports a full panel only by leaving the count unchanged. Without this comparison
    // a refused paste would overwrite the last existing control.
    const int64_t before = CntCount;
    AddControl(false);
    if (CntCount == before)
        return;
    ParameterKIT* c = ParK(CntCount - 1);
    CarbonOne(*m_copy, c->content());
    c->Init();
    c->reDraw(false);
    // The panel shows the pasted content, not the "Untitled" it had a moment ago.
    emit select(CntCount - 1);
}

// Returns the zero-based position of the chosen item in the list, or -1 when none was chosen.
// Empty strings are left out of the menu but still use up a position, which ValuesMenu depends on.
int TKitCon::KitPopMenu(const QStringList& items, int x, int y) {
    MenuTree tree;
    tree.dismissed = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i] == QLatin1String("-"))
            tree.entries.push_back(MenuEntry::Separator());
        else if (!items[i].isEmpty())
            tree.entries.push_back(MenuEntry::Item(items[i], int(i) + 1));
    }
    const int tag = tree.Exec(nullptr, QPoint(x, y));
    return tag > 0 ? tag - 1 : -1;
}

void TKitCon::ParK_Right_Click(ParameterKIT* member) {
    // Read before the menu opens, because the control may be gone once its loop returns.
    const int64_t n = member->index();
    const QPoint at = member->mapToGlobal(QPoint(100, 0));
    const QPointer<TKitCon> self(this); // the menu's loop may close the window
    const int chosen = KitPopMenu({QStringLiteral("Copy "), QStringLiteral("Delete")}, at.x(), at.y());
    if (!self)
        return;
    if (chosen == 0)
        CopyControl(n);
    else if (chosen == 1)
        DelControl(n);
}

// Places each value at the list position equal to itself and labels it one higher. For a range of
// 0 to 3 the menu shows 1 to 4, and picking "3" yields position 2, which is the value. Negative
// values and those above 1000 are not offered.
QStringList TKitCon::ValuesMenu(int64_t min, int64_t max) {
    QStringList items;
    items.reserve(1001);
    for (int i = 0; i <= 1000; ++i)
        items.append(QString());
    // Only values that have a place in the list are offered.
    for (int64_t v = std::max<int64_t>(min, 0); v <= std::min<int64_t>(max, 1000); ++v)
        items[int(v)] = QString::number(v + 1);
    return items;
}

void TKitCon::ParK_ShowMenu(ParameterKIT* member) {
    const QPoint at = member->mapToGlobal(QPoint(0, 0));
    const QPointer<ParameterKIT> alive(member); // the menu's loop may close the window
    const int g = KitPopMenu(ValuesMenu(member->minValue(), member->maxValue()), at.x(), at.y());
    if (g >= 0 && alive)
        member->ValueChanged(g);
}

void TKitCon::mousePressEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Noted before the base class handles the press, because Event_MouseDown receives only
    // coordinates and reads the modifiers from here.
    m_shiftAlt = (m & Qt::ShiftModifier) && (m & Qt::AltModifier);
    Platform::Canvas::mousePressEvent(event);
}

// Turns a Shift+Alt press on a control into a canvas drag. Returning true keeps the event from the
// control; other presses return false and reach it as usual.
bool TKitCon::eventFilter(QObject* watched, QEvent* event) {
    auto* member = qobject_cast<ParameterKIT*>(watched);
    if (!member)
        return false;
    // Positions arrive relative to the control, which itself moves during the drag, so they are
    // mapped to the canvas each time.
    const auto at = [&](QEvent* e) {
        return member->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint());
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const Qt::KeyboardModifiers m = static_cast<QMouseEvent*>(event)->modifiers();
        if (!(m & Qt::ShiftModifier) || !(m & Qt::AltModifier))
            return false;
        emit select(member->index());
        m_shiftAlt = true;
        const QPoint p = at(event);
        if (!Event_MouseDown(p.x(), p.y()))
            return false;
        // Remembers which control received the press, since moves and the release are taken over
        // only from that one. It is set only after a hit, so a missed press leaves the whole
        // gesture to the control.
        m_dragged = member;
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragged != member)
            return false;
        Event_MouseDrag(at(event).x(), at(event).y());
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_dragged != member)
            return false;
        m_dragged = nullptr;
        const QPoint p = at(event);
        Event_MouseUp(p.x(), p.y());
        return true;
    }
    default:
        return false;
    }
}

bool TKitCon::Event_MouseDown(int x, int y) {
    if (!m_shiftAlt)
        return false;
    // Searches by index, so where controls overlap the one with the lowest index is picked up.
    for (int64_t i = 0; i < CntCount; ++i) {
        ParameterKIT* c = ParK(i);
        if (!c)
            continue;
        const QRect r = c->geometry();
        // The edges are exclusive: a control at x 100 with width 59 is hit from 101 to 158.
        if (r.x() < x && x < r.x() + r.width() && r.y() < y && y < r.y() + r.height()) {
            Cur_TK = i;
            // The grab point within the control is kept, so the control does not jump to the
            // pointer when the drag starts.
            Cur_X = x - r.x();
            Cur_Y = y - r.y();
            MovePark = true;
            c->reDraw(false);
            return true;
        }
    }
    return false;
}

void TKitCon::Event_MouseDrag(int x, int y) {
    if (!MovePark)
        return;
    if (ParameterKIT* c = ParK(Cur_TK)) {
        c->move(int(x - Cur_X), int(y - Cur_Y));
        c->reDraw(false);
    }
}

void TKitCon::Event_MouseUp(int x, int y) {
    if (!MovePark)
        return;
    MovePark = false;
    if (ParameterKIT* c = ParK(Cur_TK)) {
        // Only the release holds the place at 0 or more; during the drag it may go negative.
        // Grabbed 30 pixels in and released at canvas x 10, the control would land at -20 and is
        // put at 0.
        c->move(int(std::max<int64_t>(x - Cur_X, 0)), int(std::max<int64_t>(y - Cur_Y, 0)));
        c->reDraw(false);
    }
    // The panel's Left and Top follow the move.
    emit select(Cur_TK);
}

// Takes the controls in use in index order, so a saved template keeps their order, places and
// sizes.
std::vector<TemplateFile::Record> TKitCon::Records() const {
    std::vector<TemplateFile::Record> records;
    records.reserve(size_t(std::max<int64_t>(CntCount, 0)));
    for (int64_t i = 0; i < CntCount; ++i) {
        const ParameterKIT* c = ParK(i);
        if (!c)
            break;
        TemplateFile::Record r;
        CarbonOne(c->content(), r.content);
        r.left = c->x();
        r.top = c->y();
        r.width = c->width();
        r.height = c->height();
        records.push_back(std::move(r));
    }
    return records;
}

QByteArray TKitCon::Kit_CollectAll() const {
    return TemplateFile::Kit_CollectAll(Records());
}

// Replaces the whole panel, reusing pool controls and creating more where the records outnumber
// them. Controls past the last record stay hidden.
void TKitCon::Apply(const std::vector<TemplateFile::Record>& records) {
    for (ParameterKIT* c : m_park)
        c->hide();
    for (size_t n = 0; n < records.size(); ++n) {
        while (!ParK(int64_t(n)))
            create();
        ParameterKIT* c = ParK(int64_t(n));
        c->hide();
        const TemplateFile::Record& r = records[n];
        // Assigns only the content part of the control, but with its full arrays, so no earlier
        // binding entries remain. The control's index and other fields are untouched.
        static_cast<KitContent&>(*c) = r.content;
        c->setGeometry(r.left, r.top, r.width, r.height);
        c->mValue = 0;
        c->Init();
        c->show();
    }
    CntCount = int64_t(records.size());
    emit select(0);
}

// Must run before Kit_ShowMeOpen, which reads the title, filter and extension set here. A mode
// other than 0 or 1 leaves the title as it was.
void TKitCon::Kit_Set_FileDial(int mode, const QString& fileName) {
    xDefaultExt = QStringLiteral(".q1t");
    xFILEFilter = KitFileTypes::ApplicationNq1Q1t() ? KitFileTypes::ApplicationNq1Q1t()->name
                                                    : QStringLiteral("application/nq1 q1t");
    if (mode == 0)
        xDialogTitle = QStringLiteral("Load Template");
    else if (mode == 1)
        xDialogTitle = QStringLiteral("Save Template");
    xFileName = fileName;
}

// Mode "s" asks for a path to save and "l" for one to load, in either case of letter. Any other
// mode, a cancelled dialog or a refused name gives an empty string.
QString TKitCon::Kit_ShowMeOpen(const QString& mode, const QString& suggested) {
    const QString m = mode.toLower();
    // With the extension ".q1t" both parts are ".q1t", and the filter becomes the type name
    // followed by " (*.q1t)".
    const QString first = xDefaultExt.left(4).toLower(), last = xDefaultExt.right(4).toLower();
    const QString filter = xFILEFilter + QStringLiteral(" (*") + first + QLatin1Char(')');
    if (m == QLatin1String("s")) {
        QString path = Platform::ChooseFilePath(Platform::FileChoice::Save, xDialogTitle, filter,
                                                QRT_FileM_Module::StartFolder(), suggested);
        if (path.isEmpty())
            return {};
        // Compared in lower case, so "Panel.Q1T" is kept as typed while "Panel" becomes
        // "Panel.q1t".
        const QString tail = path.right(4).toLower();
        if (tail != first && tail != last)
            path += xDefaultExt.left(4);
        QRT_FileM_Module::LastFolder = QFileInfo(path).absolutePath();
        return path;
    }
    if (m == QLatin1String("l")) {
        const QString path = Platform::ChooseFilePath(Platform::FileChoice::Open, xDialogTitle, filter,
                                                      QRT_FileM_Module::StartFolder(), QString());
        if (path.isEmpty())
            return {};
        const QString tail = path.right(4).toLower();
        // The folder is remembered even when the file name is refused below, so the next dialog
        // can start there.
        QRT_FileM_Module::LastFolder = QFileInfo(path).absolutePath();
        if (tail == first || tail == last)
            return path;
        if (xDefaultExt.size() > 10 && tail == xDefaultExt.mid(5, 4).toLower())
            return path;
        Platform::TellUser(this, QStringLiteral("\"%1\" is not a template file (its name does not end in %2); "
                                          "nothing was loaded.")
                               .arg(QFileInfo(path).fileName(), xDefaultExt));
        return {};
    }
    return {};
}

void TKitCon::Kit_Load_As() {
    Kit_Set_FileDial(0, QString());
    xFileName = Kit_ShowMeOpen(QStringLiteral("l"), QString());
    if (!xFileName.isEmpty())
        Kit_Load();
}

void TKitCon::Kit_Save_As() {
    Kit_Set_FileDial(1, QString());
    xFileName = Kit_ShowMeOpen(QStringLiteral("s"), QString());
    if (!xFileName.isEmpty())
        Kit_Save(Kit_CollectAll());
}

// Reads the file named by xFileName. Each failure tells the user and returns before Apply, so the
// current panel stays whole.
bool TKitCon::Kit_Load() {
    const QString name = QFileInfo(xFileName).fileName();
    QFile file(xFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Platform::TellUser(this, QStringLiteral("The template \"%1\" could not be read (%2). Nothing was changed.")
                               .arg(name, file.errorString()));
        return false;
    }
    // The largest panel (301 controls of 401 parameters) takes some 15 MB.
    if (file.size() > TemplateFile::kMaxFileBytes) {
        Platform::TellUser(this,
            QStringLiteral("The template \"%1\" was not loaded: at %2 bytes it is too large to be "
                           "a template file. Nothing was changed.")
                .arg(name)
                .arg(file.size()));
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    // A parameter number counts as known when it has a label, so the labels must be loaded first,
    // as Event_Open does.
    const TemplateFile::Read read =
        TemplateFile::Parse(text, [](int64_t n) { return !GEN_StrLayer_Module::Label(n).isEmpty(); });
    if (!read.refusal.isEmpty()) {
        Platform::TellUser(this,
            QStringLiteral("The template \"%1\" was not loaded: %2. It is not a template file or "
                           "it is damaged. Nothing was changed.")
                .arg(name, read.refusal));
        return false;
    }
    Apply(read.records);
    // Entries or controls left out do not fail the load: the rest is already applied, and the user
    // gets one message with the counts.
    QStringList notes;
    if (read.droppedEntries > 0)
        notes << QStringLiteral("%1 bound parameter(s) were left out: an unknown parameter number, a layer "
                                "outside 1 to 32 or a damaged entry")
                     .arg(read.droppedEntries);
    if (read.ignoredControls > 0)
        notes << QStringLiteral("%1 control(s) past the first %2 were left out")
                     .arg(read.ignoredControls)
                     .arg(TemplateFile::kMaxControls);
    if (!notes.isEmpty())
        Platform::TellUser(this, QStringLiteral("The template \"%1\" was loaded with %2 control(s); %3.")
                               .arg(name)
                               .arg(read.records.size())
                               .arg(notes.join(QStringLiteral("; "))));
    return true;
}

// Empty text returns false without a message and leaves the file alone; a failed write is reported
// to the user.
bool TKitCon::Kit_Save(const QByteArray& text) {
    if (text.isEmpty())
        return false;
    if (!Platform::WriteFileAtomically(xFileName, text)) {
        Platform::TellUser(this,
            QStringLiteral("The template could not be saved as \"%1\". The file there, if any, "
                           "is unchanged.")
                .arg(xFileName));
        return false;
    }
    return true;
}
