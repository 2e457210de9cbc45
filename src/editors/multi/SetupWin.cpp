#include "editors/multi/SetupWin.h"

#include "state/Declaration_Module.h"
#include "windows/frame/OperationWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/multi/ControllerPage.h"
#include "editors/multi/ControllerPageFactory.h"
#include "editors/multi/MultiStatusPresenter.h"
#include "editors/multi/Multi_RibbonCon.h"
#include "editors/multi/SetupCommonCon.h"
#include "editors/multi/SetupRiffCon.h"
#include "editors/multi/SetupZoneCon.h"
#include "editors/multi/Setup_Menu_Module.h"
#include "librarian/CommandModule.h"
#include "midi/Connection.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/values/JustCont.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <string_view>

namespace {

namespace D = Declaration_Module;

QPointer<SetupWin> s_window;

struct PageButton {
    int page;
    const char* caption;
    int left, top; // after opening; a negative left parks the button
    bool shown;
};
// The page column as the window opens: COMMON and MULTI FX, the controller
// pages, ARP; the riff, ribbon, keys, pressure and pads pages have buttons but
// this model hides them.
constexpr PageButton kPageButtons[] = {
    {0, "COMMON", 9, 64, true},         {8, "MULTI FX", 9, 95, true},   {1, "WHEEL", 9, 155, true},
    {4, "SW PEDAL", 9, 185, true},      {5, "CC PEDAL", 9, 215, true},  {3, "SWITCH", 9, 245, true},
    {2, "SLIDER", 9, 275, true},        {22, "KNOB", 9, 305, true},     {6, "ARP", 9, 360, true},
    {21, "PRESSURE", -150, 245, false}, {20, "KEYS", -425, 335, false}, {23, "RIBBON", 9, 424, false},
    {24, "PADS", 9, 456, false},        {7, "RIFF", -108, 95, false},
};
constexpr int kZoneLefts[16] = {129, 174, 219, 264, 312, 357, 402, 447,
                                495, 540, 585, 631, 679, 724, 769, 814};
// The status line right of the menu buttons: two lines above the zone
// buttons (top 26), three down to the zone pane (top 55) beside them.
constexpr int kStatLeft = 585;
constexpr int kStatWidth = 380;
constexpr int kStatShort = 25;
constexpr int kStatTall = 53;

// The order in which a page switch hides the pages that are not wanted.
constexpr int kHideOrder[] = {0, 1, 21, 24, 2, 22, 23, 3, 4, 5, 7, 20};

// White under the pointer, &cDDDDDD once it leaves.
void lightOnHover(Button_Class* b) {
    const auto paint = [b](QRgb colour) {
        b->TextColor = colour;
        b->PicUP();
    };
    QObject::connect(b, &Button_Class::MouseEnter, b, [paint] { paint(qRgb(0xFF, 0xFF, 0xFF)); });
    QObject::connect(b, &Button_Class::MouseExit, b, [paint] { paint(qRgb(0xDD, 0xDD, 0xDD)); });
}

Button_Class* menuButton(QWidget* parent, const QString& caption, QRect at) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    b->TextColor = qRgb(0xDD, 0xDD, 0xDD);
    b->FontSize = 10;
    b->RC = b->GC = b->BC = 35;
    b->Style = 100;
    b->setGeometry(at);
    lightOnHover(b);
    return b;
}

Button_Class* pageButton(QWidget* parent, const QString& caption, QRect at) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    b->TextColor = qRgb(0xE9, 0xE9, 0xE9);
    b->FontSize = 11;
    b->RC = 10;
    b->GC = 21;
    b->BC = 26;
    b->Style = 100;
    b->setGeometry(at);
    lightOnHover(b);
    return b;
}

// A page made by the controller page factory refreshes itself from the
// current zone through its Update_Controls slot when it has one.
void updateControls(QWidget* page) {
    if (page && page->metaObject()->indexOfMethod("Update_Controls()") >= 0)
        QMetaObject::invokeMethod(page, "Update_Controls", Qt::DirectConnection);
}

QString baseText() {
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    if (!m || !m->Received())
        return QString::number(D::CUR_SetNo) + QObject::tr("   not received");
    return QString::number(D::CUR_SetNo) + QStringLiteral("   ") + QString::fromLatin1(m->getName());
}

} // namespace

SetupWin& SetupWin::instance() {
    if (!s_window)
        s_window = new SetupWin();
    return *s_window;
}

void SetupWin::ShowMe() {
    SetupWin& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

SetupWin::SetupWin() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Multi"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setObjectName(QStringLiteral("SetupWin"));
    resize(kWidth, kHeight);
    m_ask = new OperationLine(this, [this](const QString& text) {
        if (m_ask && m_ask->Running()) {
            if (!text.isEmpty())
                Status(text);
            return;
        }
        // A wait's outcome stays on the line until it says something else;
        // one that brought its answer takes an outcome shown before away.
        if (text.isEmpty()) {
            if (m_stat->text() == m_outcome)
                m_stat->setText(QString());
            m_outcome.clear();
            return;
        }
        m_timerStat.stop();
        m_outcome = text;
        m_stat->setText(text);
    });
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::Setup_Win);
    SetCleanUpName("SetupWin");
    Win_Manage_Module::EditOps ops;
    ops.write = [] {
        if (D::CUR_SetNo >= 1)
            Commands::Run(Commands::Names::MultiWriteDialog);
    };
    ops.copy = [this] { Setup_Menu_Module::HandlerPopUp_ZoneEdit(m_zone.zone, 700); };
    ops.paste = [this] { Setup_Menu_Module::HandlerPopUp_ZoneEdit(m_zone.zone, 1200); };
    SetEditOps(Win_Manage_Module::kEditMulti, ops);
    SetForgetsEditAddress();
    m_timerStat.setSingleShot(true);
    m_timerStat.setInterval(kStatusMs);
    connect(&m_timerStat, &QTimer::timeout, this, [this] { m_stat->setText(QString()); });

    // Opening: zone 1, the zone pane alone.
    build();
    chooseZone(0);
    follow();
    m_butZ[0]->mValue = true;
    Display_Multi_Base(baseText());
    Display_Zone(m_zone.zone);
    // A multi without zones (nothing received yet) shows zone 1 as a muted zone.
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    if (!m || m->read_ZONE_COUNT() < 1)
        m_zonePanel->UpdateZN(m_zone.zone);
    sayIfNothingReceived();
    connect(&Connection::instance(), &Connection::changed, this, [this] { connectionChanged(); });
}

void SetupWin::build() {
    m_lcd = new LCDClass(this);
    m_lcd->setObjectName(QStringLiteral("LCD"));
    m_lcd->setGeometry(19, 2, 220, 20);
    m_lcd->Add_Label(0, 0, 220, 20, true, 13, false, qRgb(0xFF, 0xFF, 0xFF));

    const char* menus[4] = {"File", "Edit", "MIDI", "Write"};
    const int menuLefts[4] = {302, 373, 444, 514};
    for (int i = 0; i < 4; ++i) {
        m_buttM[size_t(i)] = menuButton(this, QString::fromLatin1(menus[i]), QRect(menuLefts[i], 2, 65, 20));
        m_buttM[size_t(i)]->setObjectName(QStringLiteral("ButtM%1").arg(i));
        connect(m_buttM[size_t(i)], &Button_Class::Click, this, [this, i] { ButtM_Click(i); });
    }

    // The line wraps over the header's free right part, down to the pane
    // when the zone buttons leave room (set_Buttons places it); a text longer
    // still is cut with an ellipsis, and its tip holds the whole.
    m_stat = new FitLabel(QStringLiteral("-"), this);
    m_stat->setObjectName(QStringLiteral("Stat"));
    m_stat->setGeometry(kStatLeft, 1, kStatWidth, kStatTall);
    m_stat->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_stat->setWordWrap(true);
    m_stat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont statFont = m_stat->font();
    statFont.setPixelSize(11);
    m_stat->setFont(statFont);
    // A click on the line asks again for what did not arrive.
    m_ask->AskAgainOn(m_stat);

    m_swZones = new JustCont(this);
    m_swZones->setObjectName(QStringLiteral("SwZones"));
    m_swZones->CommandType = 2;
    m_swZones->Align = 1;
    m_swZones->SliderSize = 100;
    m_swZones->ValueLabWidth = 70;
    m_swZones->setGeometry(19, 32, 70, 20);
    m_swZones->Init();
    connect(m_swZones, &JustCont::ValueChanged, this,
            [](int64_t zone) { Edit_Zone(int(zone)); });

    for (int i = 0; i < 16; ++i) {
        auto* b = new Button_Class(this);
        b->SetCaption(QString::number(i + 1));
        b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
        b->FontSize = 10;
        b->RC = 25;
        b->GC = 60;
        b->BC = 80;
        b->Style = 102;
        b->setObjectName(QStringLiteral("ButZ%1").arg(i));
        b->setGeometry(kZoneLefts[i], 26, 40, 25);
        b->hide();
        connect(b, &Button_Class::Click, this, [this, i] { ButZ_Click(i); });
        m_butZ[size_t(i)] = b;
    }

    m_zonePanel = new SetupZoneCon(this);
    m_zonePanel->setGeometry(110, 55, SetupZoneCon::kWidth, SetupZoneCon::kHeight);

    for (const PageButton& p : kPageButtons) {
        Button_Class* b = pageButton(this, QString::fromLatin1(p.caption), QRect(p.left, p.top, 88, 20));
        b->setObjectName(QStringLiteral("Butt%1").arg(p.page));
        b->setVisible(p.shown);
        const int page = p.page;
        connect(b, &Button_Class::Click, this, [this, page] { Butt_Click(page); });
        m_butt[p.page] = b;
    }
    m_butCCseq = pageButton(this, QStringLiteral("CC SEQ"), QRect(9, 390, 88, 20));
    m_butCCseq->setObjectName(QStringLiteral("ButCCseq"));
    connect(m_butCCseq, &Button_Class::Click, this, [] { Commands::Run(Commands::Names::MultiCCSequencer); });
}

void SetupWin::follow() {
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::multiBaseChanged, [this] {
        Display_Multi_Base(baseText());
        // The word that nothing was received goes once the multi has come.
        const MultiClass* m = Program_Banks_Module::NQ1SET.get();
        if (m && m->Received() && !m_outcome.isEmpty() && m_stat->text() == m_outcome && !m_ask->Running()) {
            m_stat->setText(QString());
            m_outcome.clear();
        }
    });
    Follow(&hub, &ModelNotifications::zoneSelected, [this](int zone) { setZone(ZoneRef{zone}); });
    // A zone duplicated: no page of its own, the zone pane alone (the new zone follows).
    Follow(&hub, &ModelNotifications::zoneDuplicating, [this] { DisplayCon(-1); });
    Follow(&hub, &ModelNotifications::multiZoneChanged, [this](int zone) {
        if (zone != m_zone.zone)
            return;
        Display_Zone(zone);
        if (zone == 0 && PageShown(kCommon))
            m_common->DisplayTEMPO();
    });
    // A base reply on the ribbon page asks for the zone being edited, whose
    // ribbon settings the section panes show.
    Follow(&hub, &ModelNotifications::multiBaseReceived, [this] {
        if (PageShown(kRibbon))
            AskMulti(false, m_zone.zone);
    });
    Follow(&hub, &ModelNotifications::multiEffectsChanged, [this] { Display_FX(); });
    Follow(&hub, &ModelNotifications::multiNoDump, [this](bool flag) { Set_No_Dump(flag); });
    Follow(&hub, &ModelNotifications::transferStatus,
           [this](ModelNotifications::StatusLine line, const ModelNotifications::TransferStep& step) {
               if (line == ModelNotifications::StatusLine::Multi)
                   Status(MultiStatusPresenter::Text(step));
           });
    Follow(&hub, &ModelNotifications::noteArrived, [this](int accept, int, int note) {
        if (accept == 2)
            m_zonePanel->NoteInd()->set_Left(note);
    });
    Follow(&hub, &ModelNotifications::notesCleared, [this](int accept) {
        if (accept == 2)
            m_zonePanel->NoteInd()->Reset();
    });
}

Button_Class* SetupWin::Butt(int page) const {
    const auto it = m_butt.find(page);
    return it == m_butt.end() ? nullptr : it->second;
}

QWidget* SetupWin::PageWidget(int page) const {
    if (page == kCommon)
        return m_common;
    const auto it = m_pages.find(page);
    return it == m_pages.end() ? nullptr : it->second.data();
}

// ---------------------------------------------------------------- pages

namespace {

// Closes another window through its row of the clean-up table, when it is open.
void closeByCleanUpName(const char* name) {
    Commands::Run(Commands::Names::CloseByCleanUpName, name);
}

} // namespace

QRect SetupWin::placeOf(int page) {
    switch (page) {
    case kCommon:
        return QRect(110, 250, 786, 400);
    case kRiff:
        return QRect(110, 250, 786, 420);
    case kWheels:
    case kPedalSW:
    case kPedalCC:
    case kPressure:
        return QRect(110, 250, 860, 420);
    default:
        return QRect(110, 55, 860, 670);
    }
}

bool SetupWin::coversZonePane(int page) {
    switch (page) {
    case kSliders:
    case kSwitches:
    case kKeys:
    case kKnobs:
    case kRibbon:
    case kPads:
        return true;
    default:
        return false;
    }
}

QWidget* SetupWin::makePage(int page) {
    if (page == kCommon) {
        if (!m_common) {
            m_common = new SetupCommonCon(this);
            m_common->HideMe();
        }
        return m_common;
    }
    if (QWidget* w = PageWidget(page))
        return w;
    // The one place where a controller page is made.
    QWidget* w = page == kRiff     ? new SetupRiffCon(this)
                 : page == kRibbon ? new Multi_RibbonCon(this)
                                   : MakeControllerPage(page, this);
    if (!w)
        return nullptr;
    if (auto* controls = qobject_cast<ControllerPage*>(w))
        controls->SetZone(m_zone);
    w->setGeometry(-1000, -50, w->width(), w->height());
    w->hide();
    m_pages[page] = w;
    return w;
}

void SetupWin::hidePage(int page) {
    if (m_shown != page)
        return;
    m_shown = -1;
    if (page == kCommon) {
        m_common->HideMe();
        return;
    }
    if (auto* riff = qobject_cast<SetupRiffCon*>(PageWidget(page))) {
        riff->HideMe();
    } else if (auto* ribbon = qobject_cast<Multi_RibbonCon*>(PageWidget(page))) {
        ribbon->HideMe();
    } else if (auto* controls = qobject_cast<ControllerPage*>(PageWidget(page))) {
        controls->HideMe();
    } else if (QWidget* w = PageWidget(page)) {
        w->hide();
        w->setGeometry(50, -1001, 20, 10);
    }
}

void SetupWin::showPage(int page) {
    const int zone = m_zone.zone;
    if (page == kCommon) {
        m_common->ZIndex = zone;
        m_common->UpdateCM();
        m_common->DisplayTEMPO();
        m_common->RestoreMe();
        m_shown = page;
        Commands::Run(Commands::Names::RequestMasterMidi);
        return;
    }
    QWidget* w = PageWidget(page);
    if (auto* riff = qobject_cast<SetupRiffCon*>(w)) {
        riff->ZIndex = zone;
        riff->UpdateRF(zone);
        riff->RestoreMe();
        m_shown = page;
        return;
    }
    if (auto* ribbon = qobject_cast<Multi_RibbonCon*>(w)) {
        ribbon->ZIndex = zone;
        ribbon->UpdateRBN_FROMBase();
        ribbon->RestoreMe();
        m_shown = page;
        AskMulti(true, -1);
        return;
    }
    // A controller page places itself and refreshes, asking once, as it shows.
    if (auto* controls = qobject_cast<ControllerPage*>(w)) {
        controls->RestoreMe();
        m_shown = page;
        return;
    }
    updateControls(w);
    w->setGeometry(placeOf(page));
    w->show();
    m_shown = page;
}

void SetupWin::DisplayCon(int page) {
    if (page == kArp) {
        // The arpeggiator window opens for the current zone and asks for it.
        Commands::Run(Commands::Names::MultiArpeggiator);
        return;
    }
    if (page == kMultiFX) {
        // The multi effects window opens and asks for the multi's effects.
        Commands::Run(Commands::Names::MultiFxWindow);
        return;
    }
    // The page wanted, when there is one to show.
    const bool container =
        page == kCommon || (page >= 1 && page <= 5) || page == kRiff || (page >= kKeys && page <= kPads);
    QWidget* wanted = container ? makePage(page) : nullptr;
    if (wanted && coversZonePane(page)) {
        m_zonePanel->hide();
        m_zonePanel->move(m_zonePanel->x(), -1000);
    } else if (!m_zonePanel->isVisible()) {
        m_zonePanel->move(110, 55);
        m_zonePanel->show();
    }
    for (int p : kHideOrder)
        if (p != page)
            hidePage(p);
    // Any page but MULTI FX closes the multi effects window.
    closeByCleanUpName("MultiFX");
    if (page == kMasterFX) {
        Commands::Run(Commands::Names::EffectsEffectSettings);
        return;
    }
    // The page shown again refreshes nothing, but the ribbon page asks for the base every time.
    if (!wanted || (m_shown == page && page != kRibbon))
        return;
    showPage(page);
}

void SetupWin::Select_Zone(int zone) {
    setZone(ZoneRef{zone});
    set_Buttons();
    if (PageShown(kCommon)) {
        m_common->ZIndex = zone;
        m_common->UpdateCM();
    } else if (auto* riff = qobject_cast<SetupRiffCon*>(PageWidget(m_shown)); riff && m_shown == kRiff) {
        riff->ZIndex = zone;
        riff->UpdateRF(m_zone.zone);
    } else if (auto* ribbon = shownRibbon()) {
        ribbon->ZIndex = zone;
        ribbon->UpdateRBN_FROMBase();
        ribbon->UpdateRBN_FROMzone();
    } else if (m_shown >= 0 && m_shown != kPads) {
        updateControls(PageWidget(m_shown));
    }
    m_swZones->SetValue(m_zone.zone);
}

void SetupWin::Display_Zone(int zone) {
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    if (!m || zone < 0 || zone > m->read_ZONE_COUNT() - 1)
        return;
    m_zonePanel->UpdateZN(zone);
    if (m_shown == kRiff)
        qobject_cast<SetupRiffCon*>(PageWidget(m_shown))->UpdateRF(zone);
    else if (auto* ribbon = shownRibbon())
        ribbon->UpdateRBN_FROMzone();
    else if (m_shown >= 0 && m_shown != kCommon)
        updateControls(PageWidget(m_shown));
}

void SetupWin::Display_Multi_Base(const QString& text) {
    m_lcd->SetCaption(0, text, 0, 0);
    set_Buttons();
    if (PageShown(kCommon))
        m_common->DisplayTEMPO(), m_common->UpdateCM();
    // The ribbon's section rows of a zone are edited as base values: both follow.
    if (auto* ribbon = shownRibbon()) {
        ribbon->UpdateRBN_FROMBase();
        ribbon->UpdateRBN_FROMzone();
    }
}

Multi_RibbonCon* SetupWin::shownRibbon() const {
    return PageShown(kRibbon) ? qobject_cast<Multi_RibbonCon*>(PageWidget(kRibbon)) : nullptr;
}

void SetupWin::setZone(ZoneRef zone) {
    m_zone = zone;
    m_zonePanel->SetZone(zone);
    if (m_common)
        m_common->ZIndex = zone.zone;
    for (const auto& [page, widget] : m_pages) {
        if (auto* controls = qobject_cast<ControllerPage*>(widget.data()))
            controls->SetZone(zone);
        else if (auto* riff = qobject_cast<SetupRiffCon*>(widget.data()))
            riff->ZIndex = zone.zone;
        else if (auto* ribbon = qobject_cast<Multi_RibbonCon*>(widget.data()))
            ribbon->ZIndex = zone.zone;
    }
}

void SetupWin::chooseZone(int zone) {
    D::CUR_CHANNEL = zone;
    emit ModelNotifications::instance().zoneSelected(zone);
    setZone(ZoneRef{zone});
}

void SetupWin::Display_FX() {
    // The multi effects window follows the multi's effects itself while it is open.
}

void SetupWin::Set_No_Dump(bool flag) {
    No_Dump_A = flag;
    No_Dump_D = flag;
}

void SetupWin::set_Buttons() {
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    const int n = m ? m->Number_Of_Zones() : 0;
    // The pressed zone button is always a shown one: when the zone count
    // drops below the current zone, the last zone becomes current.
    if (n > 0 && m_zone.zone > n - 1) {
        chooseZone(n - 1);
        m_zonePanel->UpdateZN(m_zone.zone);
    }
    m_swZones->SetMinMax(0, std::max(0, n - 1), true);
    // The status line comes down beside the zone buttons only while none stands under it.
    const bool under = std::any_of(std::begin(kZoneLefts), std::begin(kZoneLefts) + std::clamp(n, 0, 16),
                                   [](int left) { return left + 40 > kStatLeft; });
    m_stat->resize(kStatWidth, under ? kStatShort : kStatTall);
    for (int i = 0; i < 16; ++i) {
        Button_Class* b = m_butZ[size_t(i)];
        b->setVisible(i < n);
        if (i == m_zone.zone) {
            if (!b->mValue)
                b->SetValue(true);
        } else if (b->mValue) {
            b->SetValue(false);
        }
    }
}

void SetupWin::Status(const QString& text) {
    m_timerStat.start();
    const int zone = Declaration_Module::CUR_CHANNEL;
    MultiClass* m = Program_Banks_Module::NQ1SET.get();
    if (m && zone >= 0 && zone < int(m->Repair_Zone_EE.size()) && m->Repair_Zone_EE[size_t(zone)]) {
        m->Repair_Zone_EE[size_t(zone)] = false;
        m_stat->setText(QStringLiteral("Repearing Zone ") + QString::number(zone + 1));
        // The stored zone, cut to its own end, goes back to the instrument.
        MemoryBlock block = m->GET_ZONE(zone);
        m->Function_Paste_Zone(zone, block);
        return;
    }
    m_stat->setText(text);
}

void SetupWin::sayIfNothingReceived() {
    // Nothing to wait for: the line says what a wait would have said, why, and how it comes.
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    if (Global_Module::offline || (m && m->Received()))
        return;
    m_timerStat.stop();
    m_outcome = OperationLine::NotReceivedText(tr("The multi was not received."),
                                               tr("Its settings show here once the instrument answers."));
    m_notReceived = m_outcome;
    m_stat->setText(m_outcome);
}

void SetupWin::connectionChanged() {
    // The words name the connection as it was: they follow it, and go once the instrument answered.
    if (m_notReceived.isEmpty() || m_stat->text() != m_notReceived || m_ask->Running())
        return;
    m_stat->setText(QString());
    m_outcome.clear();
    m_notReceived.clear();
    if (Connection::instance().state() != Connection::State::Answered)
        sayIfNothingReceived();
}

void SetupWin::AskMulti(bool base, int zone) {
    auto ask = [](bool b, int z) {
        ModelOutbound& out = ModelOutbound::current();
        if (b)
            out.askPart(ModelOutbound::Part::SetupBase, 0, 0);
        if (z >= 0)
            out.askPart(ModelOutbound::Part::SetupZone, 0, 0, z);
    };
    // No instrument answers, or a wait already runs: the asks only go out.
    if (!Global_Module::offline || m_ask->Running()) {
        ask(base, zone);
        sayIfNothingReceived();
        return;
    }
    m_ask->Start([base, zone] {
        std::vector<InstrumentOperation::Step> steps;
        if (base) {
            InstrumentOperation::Step b;
            b.send = [] {
                ModelOutbound::current().askPart(ModelOutbound::Part::SetupBase, 0, 0);
                return true;
            };
            b.await = OperationAwait::Base();
            b.waitsFor = QStringLiteral("the multi's common settings");
            b.done = QStringLiteral("the multi's common settings came");
            steps.push_back(b);
        }
        if (zone >= 0) {
            InstrumentOperation::Step z;
            z.send = [zone] {
                ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, zone);
                return true;
            };
            z.await = OperationAwait::OfZone({zone});
            z.waitsFor = QStringLiteral("zone %1 of the multi").arg(zone + 1);
            steps.push_back(z);
        }
        return steps;
    });
}

// ---------------------------------------------------------------- buttons

void SetupWin::Butt_Click(int page) {
    DisplayCon(page);
}

void SetupWin::ButtM_Click(int index) {
    Set_No_Dump(true);
    const Button_Class* b = m_buttM[size_t(std::clamp(index, 0, 3))];
    const QPoint at = mapToGlobal(QPoint(b->x(), b->y() + b->height()));
    switch (index) {
    case 0:
        Setup_Menu_Module::PopUpFile(this, m_zone.zone, at);
        break;
    case 1:
        Setup_Menu_Module::PopUpZoneEdit(this, m_zone.zone, at);
        break;
    case 2:
        Setup_Menu_Module::PopUpMIDI(this, m_zone.zone, at);
        break;
    case 3:
        if (D::CUR_SetNo >= 1)
            Commands::Run(Commands::Names::MultiWriteDialog);
        break;
    default:
        break;
    }
}

void SetupWin::Edit_Setup(bool show) {
    if (!show)
        return;
    const bool inFront = ifOpen() && ifOpen()->isActiveWindow();
    ShowMe();
    // An activation asks by itself; a window already in front takes none.
    if (inFront) {
        ModelOutbound& out = ModelOutbound::current();
        out.askPart(ModelOutbound::Part::SetupBase, 0, 0);
        out.askPart(ModelOutbound::Part::SetupZone, 0, 0, Declaration_Module::CUR_CHANNEL);
    }
}

void SetupWin::Edit_Zone(int zone) {
    if (zone < 0 || zone > 15)
        return;
    Declaration_Module::CUR_CHANNEL = zone;
    emit ModelNotifications::instance().zoneSelected(zone);
    if (MultiClass* m = Program_Banks_Module::NQ1SET.get())
        m->Display_Zone(zone);
    if (SetupWin* w = ifOpen())
        w->Select_Zone(zone);
    CommandModule::AskDeferred(CommandModule::Deferred::Zone);
}

void SetupWin::ButZ_Click(int zone) {
    Edit_Zone(zone);
}

// ---------------------------------------------------------------- events

void SetupWin::onActivated() {
    setFocus();
    // Another window may have chosen another zone since.
    setZone(EditObjects::CurrentZone());
    if (!No_Dump_A)
        AskMulti(true, m_zone.zone);
    Set_No_Dump(false);
    D::Accept_Note = 2;
    m_swZones->SetValue(m_zone.zone);
}

void SetupWin::deactivated() {
    if (!No_Dump_D)
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupSummary, 0, 0);
    Set_No_Dump(false);
    D::Accept_Note = 0;
}

bool SetupWin::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate && isVisible())
        deactivated();
    return EditorWindow<SetupWin, QWidget>::event(e);
}

void SetupWin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && m_ask->Running()) {
        m_ask->Cancel(); // the wait goes, the window stays
        return;
    }
    // The editors' keys: Escape closes, Return and the arrows reach the active control, others play.
    const QString key = Win_Manage_Module::KeyCodeText(*e);
    const bool done = Win_Manage_Module::Win_Key_Down(this, 0, m_zone.zone, key,
                                                      e->modifiers().testFlag(Qt::ControlModifier));
    if (!done && isVisible())
        QWidget::keyPressEvent(e);
}

void SetupWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 22, 24));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(0xCF, 0xCF, 0xCF));
    p.drawText(25, 144, QStringLiteral("Controls:"));
    p.drawText(14, 360 - 12, QStringLiteral("Arp/Sequence:"));
}

void SetupWin::closeEvent(QCloseEvent* e) {
    D::Accept_Note = 0;
    // The arpeggiator window open for a zone goes with the multi editor.
    closeByCleanUpName("ArpEdit");
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- start-up

void SetupWin::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::SETUPEDITZones, nullptr, [] {
        Edit_Setup(true);
        return true;
    });
    Commands::Register(N::MainEditMulti, nullptr, [] { Edit_Setup(true); });
    Commands::Register(N::MultiEditZone, nullptr, [](int zone) {
        Edit_Setup(true);
        Edit_Zone(zone);
    });
    // The wait window's request of the current zone: the window takes its
    // reply as this activation's.
    Commands::Register(N::MultiRequestCurrentZone, nullptr, [] {
        if (SetupWin* w = ifOpen())
            w->Set_No_Dump(true);
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, D::CUR_CHANNEL);
    });
}
