/*
 * Shows one effect box of a chain in a single window built around an enlarged rack. ShowBox leads
 * to show, which checks the chain and box, sizes the window from the parameter count and then
 * loads the preset and algorithm into the rack. Notifications for the same chain and box come back
 * here: a changed box runs show again, a changed parameter only refreshes the controls.
 */
#include "editors/effects/FXMore.h"

#include "state/Declaration_Module.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/New_FXModule.h"
#include "model/ModelNotifications.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace {

// Turns null when the window is destroyed, so the next instance() call builds a new one.
QPointer<FXMore> s_window;

} // namespace

FXMore& FXMore::instance() {
    if (!s_window)
        s_window = new FXMore();
    return *s_window;
}

bool FXMore::exists() {
    return !s_window.isNull();
}

int FXMore::Xlines(int count) {
    // Rows below the first, by the number of parameters after the first.
    struct Band {
        int last, lines;
    };
    // Ascending order matters because the first match wins. A count of 10 gives n = 9 and no extra
    // line, a count of 11 gives n = 10 and one.
    static constexpr Band kBands[] = {{9, 0}, {22, 1}, {35, 2}, {48, 3}, {61, 4}, {72, 5}};
    const int n = count - 1;
    if (n < 0)
        return -1;
    for (const Band& b : kBands)
        if (n <= b.last)
            return b.lines;
    return -1;
}

int FXMore::HeightFor(int xlines) {
    return 92 * xlines + 132;
}

void FXMore::ShowBox(ChainRef chain, int box) {
    instance().show(chain, box);
}

FXMore::FXMore() {
    SetUpForm(this, QStringLiteral("Effect"), QSize(kWidth, kCreatedHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FXMore"));
    SetOpenFlag(Declaration_Module::FXMore_Win);
    SetCleanUpName("FXMore");
    SetForgetsEditAddress();
    m_rack = new FXRackCon(this, m_chain, 0);
    m_rack->move(0, 0);
    m_rack->InitializeMoreR(HeightFor(0));
    m_ok = new Button_Class(m_rack);
    m_ok->setObjectName(QStringLiteral("ExitOK"));
    m_ok->setGeometry(919, HeightFor(0) - 27, 52, 18);
    m_ok->FontSize = 11;
    m_ok->SetCaption(QStringLiteral("OK"));
    Global_Module::Set_But_RGB(*m_ok, 5);
    connect(m_ok, &Button_Class::Click, this, [this] { close(); });
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::effectBoxChanged, [this](int chain, int box) {
        if (chain == m_chain.chain && box == m_rack->BoxNumber)
            show(m_chain, box);
    });
    Follow(&hub, &ModelNotifications::effectBoxParameterChanged, [this](int chain, int box, int) {
        if (chain == m_chain.chain && box == m_rack->BoxNumber)
            m_rack->RefreshAll();
    });
}

void FXMore::show(ChainRef chain, int box) {
    const FXChainClass* c = EditObjects::Read().chain(chain);
    // Returns before any member changes, so a bad chain or box leaves the previous content in
    // place.
    if (!c || box < 0 || box >= FXChainClass::kBoxes)
        return;
    m_chain = chain;
    New_FXModule::EditedChain = chain;
    m_rack->SetChain(chain);
    m_rack->SetBox(box);
    const auto b = size_t(box);
    // A count the bands do not cover keeps the rows shown before.
    if (const int lines = Xlines(int(c->NoOfBoxParam[b])); lines >= 0)
        m_xlines = lines;
    // With 25 parameters there are 2 extra lines and 92 * 2 + 132 = 316 pixels. Window, rack and
    // OK button all take their place from this height and must change together.
    const int h = HeightFor(m_xlines);
    setFixedSize(kWidth, h);
    m_rack->InitializeMoreR(h);
    m_ok->move(919, h - 27);
    // Passing false keeps the rack from requesting the chain, which matters because
    // effectBoxChanged also ends up here.
    m_rack->Select_FXPR(c->FXID[b], false);
    m_rack->Select_FX(c->FXAlg[b], c->NoOfBoxParam[b], c->AlgCat[b]);
    QWidget::show();
    raise();
}

void FXMore::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QWidget::keyPressEvent(event);
}
