/*
 * Draws one effect box as a rack: a painted backdrop with title and on/off LED, an LCD with preset
 * and algorithm, three buttons and the parameter controls. The controls come from New_FXModule by
 * box and parameter, so SetBox only changes which ones the rack hosts. Select_FXPR and Select_FX
 * then fill in the preset, the algorithm and the visible parameters. Mouse events are checked
 * against the LED first and otherwise go to VtxPageHost. The on/off state lives in
 * New_FXModule::BoxOn, and each repaint copies it into FX_ON.
 */
#include "editors/effects/FXRackCon.h"

#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "model/FX_Alg_Class.h"
#include "editors/effects/New_FXModule.h"
#include "model/ModelOutbound.h"
#include "model/StoredObjectLookup.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <algorithm>
#include <vector>

namespace {

// The brushed skin and "On/Off", made once for every rack.
std::shared_ptr<Picture> sharedSkin() {
    // Built on first use and then only drawn from: each normal rack copies it into its own
    // backdrop before adding its title and LED.
    static std::shared_ptr<Picture> skin = [] {
        auto pic = std::make_shared<Picture>(FXRackCon::kWidth, FXRackCon::kHeight);
        Graphics_Module::PunchFxcSkin(*pic);
        Graphics& g = pic->graphics();
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(10);
        g.setBold(false);
        g.setForeColor(0xFFC1C1C1);
        g.drawString(QStringLiteral("On/Off"), 124, 18);
        return pic;
    }();
    return skin;
}

} // namespace

FXRackCon::FXRackCon(QWidget* parent, ChainRef chain, int box)
    : VtxPageHost(parent), BoxNumber(box), m_chain(chain) {
    setObjectName(QStringLiteral("FXRack%1").arg(box, 2, 10, QLatin1Char('0')));
    resize(kWidth, kHeight);
    SetContext(0, 0);
    // Must exist before SetBox at the end of the constructor, since that paints into it.
    m_backdrop = std::make_shared<Picture>(kWidth, kHeight);
    SetBackdrop(m_backdrop);

    m_lcd = new LCDClass(this);
    m_lcd->setObjectName(QStringLiteral("LCD"));
    m_lcd->setGeometry(19, 28, 165, 32);
    m_lcd->Add_Label(0, 0, 280, 20, false, 11, true, qRgb(0xFF, 0xFF, 0xFF));
    m_lcd->Add_Label(3, 13, 87, 15, false, 11, false, qRgb(0xEA, 0xEA, 0xEA));

    static const char* const kCaptions[] = {"Select", "Edit", "More"};
    static const int kColours[3][3] = {{15, 15, 15}, {15, 30, 50}, {15, 30, 50}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new Button_Class(this);
        b->setObjectName(QStringLiteral("ButC%1").arg(i));
        // The buttons start at x 19, 74 and 129 and end at 184, flush with the right edge of the
        // LCD above.
        b->setGeometry(19 + 55 * i, 65, 55, 18);
        b->FontSize = 10;
        b->RC = kColours[i][0];
        b->GC = kColours[i][1];
        b->BC = kColours[i][2];
        b->SetCaption(QString::fromLatin1(kCaptions[i]));
        Global_Module::Set_But_RGB(*b, 3);
        m_buttons[size_t(i)] = b;
    }
    // BoxNumber is read at the click, so the signal names the box set last by SetBox, not the one
    // given at construction.
    connect(m_buttons[0], &Button_Class::Click, this, [this] { emit selectPressed(BoxNumber); });
    connect(m_buttons[1], &Button_Class::Click, this, [this] {
        const Button_Class* b = m_buttons[1];
        emit editPressed(BoxNumber, b->mapToGlobal(QPoint(0, b->height())));
    });
    connect(m_buttons[2], &Button_Class::Click, this, [this] { emit morePressed(BoxNumber); });

    SetBox(box);
}

void FXRackCon::SetBox(int box) {
    // An index outside the range is pulled to the nearest box, which keeps the later BoxOn and
    // VTXFXR lookups in bounds.
    BoxNumber = std::clamp(box, 0, New_FXModule::kBoxes - 1);
    std::vector<VtXVirPRGCont*> controls;
    for (int p = 0; p < New_FXModule::kParameters; ++p)
        controls.push_back(New_FXModule::VTXFXR(BoxNumber, p));
    SetControls(std::move(controls));
    paintBackdrop();
}

void FXRackCon::InitializeMoreR(int height) {
    // Set before painting, because paintBackdrop chooses between the shared skin and one punched
    // at the backdrop's own size by this flag.
    MoreON = true;
    Initalized = true;
    for (Button_Class* b : m_buttons)
        b->hide();
    resize(kWidth, height);
    // The picture has a fixed size, so a new height needs a new one, and the host must be given it
    // before the old one is dropped.
    m_backdrop = std::make_shared<Picture>(kWidth, height);
    SetBackdrop(m_backdrop);
    paintBackdrop();
}

void FXRackCon::paintBackdrop() {
    Graphics& g = m_backdrop->graphics();
    if (MoreON) {
        Graphics_Module::PunchFxcSkin(*m_backdrop);
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(10);
        g.setForeColor(0xFFC1C1C1);
        g.drawString(QStringLiteral("On/Off"), 124, 18);
        // The strip behind the window's OK button.
        g.setForeColor(0xFF141618);
        g.fillRect(0, m_backdrop->height() - 32, kWidth, 32);
    } else if (auto skin = sharedSkin()) {
        g.drawPicture(skin.get(), 0, 0);
    }
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(12);
    g.setBold(true);
    g.setForeColor(0xFFBBF3FD);
    g.drawString(QStringLiteral("FX %1").arg(BoxNumber + 1), 20, 20);
    g.setBold(false);
    // Refreshed here on every paint, so Event_MouseUp toggles from the state last drawn.
    FX_ON = New_FXModule::BoxOn[size_t(BoxNumber)];
    auto led = m_ledPressed ? Pictures::iLedP2() : FX_ON ? Pictures::iLedP1() : Pictures::iLedP0();
    if (led)
        g.drawPicture(led.get(), kLed.x(), kLed.y());
    RefreshAll();
}

void FXRackCon::InitializeR() {
    Initalized = true;
}

void FXRackCon::Select_FXPR(int64_t preset, bool askBox) {
    FXPresetNo = preset;
    m_lcd->SetCaption(0, FXChainClass::ShownPresetName(preset), 0, 0);
    // The modulation window reads the chain without its boxes; the racks ask again once it has closed.
    if (askBox && Declaration_Module::FXMODWin_Win != 1)
        ModelOutbound::current().askChain(Declaration_Module::CUR_CHANNEL, m_chain.chain, BoxNumber);
}

void FXRackCon::Select_FX(int algorithm, int count, const QByteArray& category) {
    const FXChainClass* chain = EditObjects::Read().chain(m_chain);
    // Marks the parameters of this box that a routing of the chain acts on. ModExists holds the
    // box index of a routing, ModNo its parameter.
    std::array<bool, New_FXModule::kParameters> marks{};
    if (chain) {
        for (int m = 0; m < FXChainClass::kRoutings; ++m) {
            if (chain->ModExists[size_t(m)] != BoxNumber)
                continue;
            int n = chain->ModNo[size_t(m)];
            // Numbers above 65000 count as parameter 0; others outside the parameter range mark
            // nothing.
            if (n > 65000)
                n = 0;
            if (n >= 0 && n < New_FXModule::kParameters)
                marks[size_t(n)] = true;
        }
    }
    // Both racks of a box show the same controls: an editor rack's height
    // leaves the lower rows out, the enlarged rack shows them.
    for (int p = 0; p < New_FXModule::kParameters; ++p) {
        VtXVirPRGCont* c = New_FXModule::VTXFXR(BoxNumber, p);
        // With a count of 14, parameters 0 to 13 are set up and shown, and the rest are hidden, so
        // none stay visible from a longer algorithm.
        if (p >= count) {
            c->Visible = false;
            continue;
        }
        c->FXMoD = marks[size_t(p)];
        // A control without a routing gets its kept type back, unless none was kept (0). This
        // comes before InitializeFX so that the set-up starts from the restored type.
        if (!c->FXMoD && c->mcntTypex != 0)
            c->CntType = c->mcntTypex;
        c->InitializeFX(algorithm, p);
        c->Visible = true;
    }
    RACKID = algorithm;
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    const QByteArray name = catalogue ? catalogue->algName(algorithm) : QByteArray();
    // The number is padded to four digits, so algorithm 7 reads as the category, then 0007, then
    // the name. Without a catalogue the name is empty.
    m_lcd->SetCaption(1,
                      QString::fromLatin1(category) + QLatin1Char(' ') +
                          QStringLiteral("%1").arg(algorithm, 4, 10, QLatin1Char('0')) + QLatin1Char(' ') +
                          QString::fromLatin1(name),
                      0, 0);
    RefreshAll();
    show();
}

int FXRackCon::VisibleParameters() const {
    int n = 0;
    // Counts a control only if it fits completely: one whose lower edge passes the rack's height
    // is left out even though it is marked visible.
    for (const VtXVirPRGCont* c : Controls())
        n += c->Visible && c->Top + c->Height <= height() ? 1 : 0;
    return n;
}

void FXRackCon::Set_OnOff(bool on) {
    // Refused (the chain's program still arriving, said on the status line): the box shows what it was.
    if (!ModelOutbound::current().sendBoxCommand(on ? ModelOutbound::BoxCommand::Unbypass
                                                    : ModelOutbound::BoxCommand::Bypass,
                                                 m_chain.chain, BoxNumber))
        return;
    // Stored only after the command was accepted, and before the repaint, which reads the LED
    // state from here.
    New_FXModule::BoxOn[size_t(BoxNumber)] = on;
    paintBackdrop();
}

bool FXRackCon::onLed(int x, int y) {
    // The hit area is x 167 to 183 and y 10 to 18, both ends included.
    return x >= 167 && x <= 183 && y > 9 && y < 19;
}

bool FXRackCon::Event_MouseDown(int x, int y) {
    // Cleared on every press, so a press elsewhere starts as an ordinary control drag.
    m_ledPressed = false;
    if (onLed(x, y) && !isContextualClick()) {
        m_ledPressed = true;
        paintBackdrop();
        // Reports the press as handled without passing it on; a contextual click on the LED still
        // goes to the host.
        return true;
    }
    return VtxPageHost::Event_MouseDown(x, y);
}

void FXRackCon::Event_MouseDrag(int x, int y) {
    // A drag while the LED is held reaches no parameter.
    if (!m_ledPressed)
        VtxPageHost::Event_MouseDrag(x, y);
}

void FXRackCon::Event_MouseUp(int x, int y) {
    if (!m_ledPressed) {
        VtxPageHost::Event_MouseUp(x, y);
        return;
    }
    // Cleared before Set_OnOff, whose repaint would otherwise draw the pressed LED again.
    m_ledPressed = false;
    // A release off the LED shows the state again and sends it unchanged.
    Set_OnOff(onLed(x, y) ? !FX_ON : FX_ON);
}
