/*
 * Shows the program common page's controller sliders in a small window of their own. The sliders
 * are not copies: the command bound in StartUp collects pointers to the controls held in
 * New_ProgramModule::VTXCOM and gives them to a page host, which draws them over the backdrop made
 * by Punch. The host asks for its channel and layer through m_ref, which is renewed on activation
 * and whenever a program is selected. Changes made elsewhere arrive through Par_SetValueC, which
 * redraws the matching slider.
 */
#include "editors/program/SlidWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QKeyEvent>
#include <QPainter>

SlidWin::SlidWin() {
    SetUpForm(this, QStringLiteral("Controls"), QSize(702, 231),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetOpenFlag(Declaration_Module::Slid_Win);
    SetForgetsEditAddress();
    m_sliders = new VtxPageHost(this);
    m_sliders->setObjectName(QStringLiteral("CMN_Slid"));
    m_sliders->setGeometry(0, 0, 702, 231);
    m_sliders->SetBackColor(0xFF191A1C);
    // Needs m_sliders to exist already, since Punch ends by giving the host its backdrop.
    Punch(702, 231);
    // The host gets a function rather than fixed values, so assigning m_ref is enough to point the
    // sliders at another channel or layer.
    m_sliders->SetContextSource([this] { return std::pair<int64_t, int64_t>{m_ref.channel, m_ref.layer}; });
    m_exit = new Button_Class(m_sliders);
    m_exit->setGeometry(634, 193, 52, 18);
    m_exit->Caption = QStringLiteral("OK");
    m_exit->Bold = true;
    m_exit->FontSize = 10;
    m_exit->TextColor = 0xFFEFEFEF;
    m_exit->RC = m_exit->GC = m_exit->BC = 35;
    Global_Module::Set_But_RGB(*m_exit, 5);
    connect(m_exit, &Button_Class::Click, this, &QWidget::close);
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&ModelNotifications::instance(), &ModelNotifications::programSelected,
           [this](int, int) { m_ref = EditObjects::CurrentLayer(); });
}

VtxPageHost& SlidWin::CMN_Slid() {
    return *m_sliders;
}
Button_Class& SlidWin::ExitC() {
    return *m_exit;
}

// Draws the backdrop in two steps: the group skin, then a separately drawn letter strip copied
// onto it. The strip covers x 166 to 615, which ends short of the OK button at 634.
void SlidWin::Punch(int width, int height) {
    m_pic = std::make_shared<Picture>(width, height, 32);
    Graphics_Module::PunchGroupSkin(*m_pic);
    // The letter strip: a dark cell under each of the nine sliders "A" to "I".
    Picture strip(450, 13, 32);
    Graphics& g = strip.graphics();
    g.setForeColor(qRgb(0x19, 0x1A, 0x1C));
    g.fillRect(0, 0, 450, 13);
    g.setForeColor(qRgb(0x35, 0x32, 0x43));
    // Cells repeat every 50 pixels and are 48 wide, which leaves a two-pixel gap: cell 0 covers x
    // 1 to 48 and cell 1 starts at 51. The height of 15 is cut off by the 13-pixel strip.
    for (int j = 0; j < 9; ++j)
        g.fillRect(50 * j + 1, 0, 48, 15);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.setBold(true);
    g.setItalic(true);
    g.setForeColor(qRgb(0xB7, 0xB3, 0xC6));
    // Character code 65 is "A", so j = 0 to 8 gives "A" to "I", each 22 pixels into its 50-pixel
    // step.
    for (int j = 0; j < 9; ++j)
        g.drawString(QString(QChar(65 + j)), 50 * j + 22, 10);
    m_pic->graphics().drawPicture(&strip, kStripLeft, kStripTop);
    m_sliders->SetBackdrop(m_pic);
}

// Sets the type on the shared controls themselves, not on something private to this window. Hidden
// controls keep the type they had.
void SlidWin::AddGlass() {
    // The panel's sliders show the LED column; its backdrop is drawn under them by the host.
    for (VtXVirPRGCont* c : m_sliders->Controls())
        if (c && c->Visible)
            c->SliderType = 1;
    m_sliders->RefreshAll();
}

// A window that is already open is returned as it is, neither shown again nor raised; the command
// in StartUp does the raising.
SlidWin& SlidWin::instance() {
    SlidWin* w = ifOpen();
    if (!w) {
        w = new SlidWin();
        w->show();
    }
    return *w;
}

void SlidWin::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ProgramControllerSliders, nullptr, [] {
        // Keeps the order of kHosted, which is the hit-test order. An index past the end of
        // VTXCOM, an empty slot or a control of another group is left out, so the list may be
        // shorter than kHosted. The pointers are borrowed; VTXCOM keeps ownership.
        std::vector<VtXVirPRGCont*> sliders;
        for (int i : kHosted)
            if (size_t(i) < New_ProgramModule::VTXCOM.size())
                if (VtXVirPRGCont* c = New_ProgramModule::VTXCOM[size_t(i)].get(); c && c->Group == kGroup)
                    sliders.push_back(c);
        SlidWin& w = instance();
        w.SetSliders(std::move(sliders));
        // The program common window refreshes it: it closes with that window.
        Commands::Run(N::ProgramCommonClosesWith, &w);
        w.raise();
        w.activateWindow();
    });
}

// The host must have the new list before AddGlass runs, because AddGlass walks the host's
// controls.
void SlidWin::SetSliders(std::vector<VtXVirPRGCont*> controls) {
    m_sliders->SetControls(std::move(controls));
    AddGlass();
}

// No value is passed in: the matching control is only redrawn. Both index and group must match, so
// a parameter the window does not show changes nothing.
void SlidWin::Par_SetValueC(int64_t index) {
    for (VtXVirPRGCont* c : m_sliders->Controls())
        if (c && c->xIndex == index && c->Group == kGroup)
            m_sliders->RefreshControl(c);
}

void SlidWin::onActivated() {
    // The current channel or layer may have changed while another window was active, so it is read
    // again; taking the focus then lets key presses reach keyPressEvent.
    m_ref = EditObjects::CurrentLayer();
    setFocus();
}

void SlidWin::keyPressEvent(QKeyEvent* event) {
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    const bool command = event->modifiers() & Qt::ControlModifier;
    // The shared key handler gets the globally current channel and layer. A key it does not take
    // goes to QWidget, which by default ignores the event so that a parent may handle it.
    if (Win_Manage_Module::Win_Key_Down(this, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER,
                                        key, command))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void SlidWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x19, 0x1A, 0x1C));
}
