/*
 * Lists the stored programs and copies the arpeggiator of the chosen one into the program on the
 * current channel. GridShow_Type decides which programs are listed, the grid fetches each cell's
 * text through Caption, and a plain click leads to SelectObject. That checks the stored section,
 * sends it to the instrument and then puts it into the edit model. Changes in the store come back
 * through followStore, which must select programs by the same rules as GridShow_Type.
 */
#include "editors/performance/ArpLib.h"

#include "model/EditPath.h"
#include "state/Declaration_Module.h"
#include "editors/performance/Arp_Module.h"
#include "files/NQ1Class.h"
#include "windows/frame/ObjectChooser.h"
#include "midi/ProtocolCodes.h"
#include "model/ArpBlock.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace D = Declaration_Module;

namespace {

// Empties itself when the window is deleted, either by its own closing or together with the modal
// window StartUp made its parent.
QPointer<ArpLib> s_window;

constexpr int kProgramType = int(ObjectType::Program);

Button_Class* skinned(QWidget* parent, QRect at, const char* caption, int fontSize, int skin) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->FontSize = fontSize;
    Global_Module::Set_But_RGB(*b, skin);
    b->SetCaption(QString::fromLatin1(caption));
    return b;
}

// Null when no store is loaded or it has no program n, so callers have to test the result.
const ObjProgramClass* storedProgram(int64_t n) {
    const auto& store = D::NQ1OBJ;
    return store ? NQ1Class::At(store->Program, n) : nullptr;
}

} // namespace

ArpLib& ArpLib::instance() {
    if (!s_window)
        s_window = new ArpLib();
    return *s_window;
}

void ArpLib::StartUp() {
    Commands::Register(Commands::Names::ArpLibrary, nullptr, [] {
        ArpLib& w = instance();
        // Used beside the arpeggiator window, which is modal: it belongs to
        // that window, or it would take no input under it.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal != &w && w.parentWidget() != modal)
            w.setParent(modal, w.windowFlags());
        // Has to follow setParent, which hides a widget. The window flags are handed to setParent
        // again because without them the library would become a plain child inside the modal
        // window.
        w.show();
        w.raise();
        w.activateWindow();
    });
}

ArpLib::ArpLib() {
    setObjectName(QStringLiteral("ArpLib"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Arp"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(kWidth, 428);
    setMaximumSize(2000, 2000);
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(Arp_Module::ArpLib_on);
    SetCleanUpName("ArpLib");
    SetForgetsEditAddress();

    m_grid = new VtxGridControl(this);
    m_grid->setGeometry(0, 22, 290, 440);
    m_grid->DisplayType = 2;
    m_grid->RowHeight = 20;
    m_grid->HeadHeight = 24;
    m_grid->TextSize = 12;
    m_grid->MultiSelect = false;
    m_grid->DragON = false;
    m_grid->Initialize(40, 124, 100, 3, 0xFF323438);
    m_grid->SetCustomColors(9, false);
    m_grid->ColorForeCatM = 0xFFC16100;
    // The grid asks for texts when it needs them and no copy is kept here, so a redraw is enough
    // to show changed names.
    m_grid->GetCaption = [this](int n, int column) { return Caption(n, column); };
    // A contextual click applies nothing: the row menu of a stored program's
    // arpeggiator is not offered here.
    connect(m_grid, &VtxGridControl::ValueChanged, this, [this](int n, int) {
        if (n >= 0 && !m_grid->isContextualClick())
            SelectObject(n);
    });
    // Closes only; the copying is done by the ValueChanged handler above.
    connect(m_grid, &VtxGridControl::Double_Click, this, &QWidget::close);

    m_lib = skinned(this, QRect(10, 2, 70, 18), "MANAGER", 10, 93);
    m_search = skinned(this, QRect(131, 2, 62, 18), "Found", 10, 92);
    connect(m_search, &Button_Class::Click, this, [this] {
        // Opens the menu at the button's lower edge, y 2 + 18 = 20 in window coordinates. A result
        // of 0 or less leaves the list as it is.
        const int v = ObjectChooser::ViewMenu().Exec(this, mapToGlobal(QPoint(m_search->x(), m_search->y() + m_search->height())));
        if (v > 0)
            GridShow_Type(v);
    });
    m_exit = skinned(this, QRect(300, 434, 52, 18), "OK", 11, 5);
    connect(m_exit, &Button_Class::Click, this, &QWidget::close);

    // Received, written, pasted or deleted programs join or leave the list at
    // once, once per burst.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        // Only the first notification of a burst passes; fifty programs received in one go cause
        // one refill.
        if (type != kProgramType || m_refillQueued)
            return;
        m_refillQueued = true;
        // Runs once control is back in the event loop. With this as context, Qt drops the call if
        // the window is deleted first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the refill, so a change reported during it queues another one.
            m_refillQueued = false;
            followStore();
        });
    });

    GridShow_Type(1);
    ResizeMe();
}

void ArpLib::followStore() {
    const auto& store = D::NQ1OBJ;
    // The view of all presets has a fixed set of rows, and without a store there is nothing to
    // search, so a redraw is enough.
    if (m_grid->ModeX != 1 || View == 3 || !store) {
        m_grid->reDraw(false);
        return;
    }
    // These arguments repeat the choice made in GridShow_Type: view 4 starts at 4096, view 2 asks
    // for sorting. A change to one place is needed in the other too.
    m_grid->FollowList(ObjectChooser::Found(*store, kProgramType, View == 4 ? 4096 : 1, 8191, View == 2));
}

void ArpLib::GridShow_Type(int mode) {
    static const char* const kHeadings[] = {"Found:", "Sorted A...Z:", "All Presets:", "User:"};
    static const char* const kCaptions[] = {"Found", "A...Z", "All", "User"};
    // Keeps mode - 1 within the four entries of both tables.
    if (mode < 1 || mode > 4)
        return;
    View = mode;
    if (mode == 3) {
        // Mode 3 passes no ids, only the count 8191, so rows without a stored program are listed
        // too.
        m_grid->ChangeMode(0, {}, 8191, QString::fromLatin1(kHeadings[2]));
    } else {
        // Stays empty without a store, which gives a list of no rows.
        std::vector<int> ids;
        if (const auto& store = D::NQ1OBJ)
            ids = ObjectChooser::Found(*store, kProgramType, mode == 4 ? 4096 : 1, 8191, mode == 2);
        m_grid->ChangeMode(1, ids, int(ids.size()), QString::fromLatin1(kHeadings[mode - 1]));
    }
    m_search->SetCaption(QString::fromLatin1(kCaptions[mode - 1]));
    m_search->PicUP();
}

QString ArpLib::Caption(int n, int column) const {
    // A slot without a program still shows its number, with name and type left blank.
    const ObjProgramClass* p = storedProgram(n);
    return RowText(n, column, p ? p->Name() : QByteArray(), p ? p->get_ARP_Type() : QByteArray());
}

QString ArpLib::RowText(int n, int column, const QByteArray& name, const QByteArray& type) {
    switch (column) {
    case 0:
        return QString::number(n);
    case 1:
        return QString::fromLatin1(name);
    case 2:
        return QString::fromLatin1(type);
    default:
        return {};
    }
}

bool ArpLib::SelectObject(int64_t n) {
    if (EditPath::Waits({.kind = EditPath::Kind::Arp, .channel = D::CUR_CHANNEL}))
        return false;
    // For n = 300 the bank is 2, the program 44 and Cur_Obj 300 again. They are set before the
    // section is checked, so they name the chosen row even when its copy is refused.
    MBn = n / 128;
    MPr = n % 128;
    Cur_Obj = MBn * 128 + MPr;
    const ObjProgramClass* stored = storedProgram(n);
    MemoryBlock section = stored ? stored->GET_ARP() : MemoryBlock();
    // A section too short for what it says it holds is not copied.
    if (section.size() < 10 || !ArpBlock::Load(section)) {
        // A missing program or an empty section is refused silently; only data that cannot be
        // decoded is logged.
        if (!section.isEmpty())
            Platform::LogError("arpeggiator library",
                               QStringLiteral("program %1's arpeggiator is damaged; not copied").arg(n).toUtf8().constData());
        return false;
    }
    // A running arpeggiator stays on whatever the chosen program stores.
    const bool forceOn = Arp_Module::ARP_VAL[16] == 1;
    const int channel = D::CUR_CHANNEL;
    ModelOutbound::PartSend part;
    part.part = ModelOutbound::EditPart::ProgramArp;
    part.channel = channel;
    // stored cannot be null here, since a missing program gives an empty section and has returned
    // above.
    part.data = stored->PACK_Arp_Data(forceOn).toByteArray();
    part.flag = 1;
    ModelOutbound::current().sendPart(part);
    // The edit program takes the same section, as if the instrument had sent it.
    if (forceOn)
        section.setByte(6, 1);
    // Without an edit program on the channel only the instrument gets the section, and the result
    // is still true. DAT_ARP is replaced before Display_Arp is called, so that the new section is
    // in place by then.
    if (NQ1ProgClass* program = EditObjects::Get().program(channel)) {
        program->DAT_ARP = section;
        program->Display_Arp();
    }
    return true;
}

void ArpLib::ResizeMe() {
    // The grid takes the height left below its top edge and keeps its width, while OK stays 60
    // from the right and 40 from the bottom: at the minimum height of 428 it sits at y 388.
    m_grid->ResizeMe(height() - m_grid->y(), m_grid->width());
    m_exit->move(width() - 60, height() - 40);
}

void ArpLib::onActivated() {
    m_grid->setFocus();
}

void ArpLib::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QWidget::keyPressEvent(event);
}

void ArpLib::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x32, 0x34, 0x38));
}

void ArpLib::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor sets the size before the grid exists, and ResizeMe uses both the grid and
    // the OK button.
    if (m_grid)
        ResizeMe();
}
