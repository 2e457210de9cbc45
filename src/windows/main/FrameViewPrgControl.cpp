/*
 * Lays out six view buttons and a hidden search box in a fixed 316 by 96 frame, and turns each
 * button's click into one ViewChosen signal carrying its view code. It keeps no record of the
 * current view and changes no list itself; whoever receives the signal does that.
 */
#include "windows/main/FrameViewPrgControl.h"

#include "windows/frame/YOXSearchCombo.h"
#include "platform/Graphics.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/VMAIN_Module.h"

#include <QPainter>

namespace {

// An empty tip means no tooltip. Strong focus lets the buttons be reached with Tab, which is why
// their creation order matters.
Button_Class* viewButton(QWidget* parent, const QString& caption, int left, int top, const QString& tip) {
    auto* b = new Button_Class(parent);
    b->Style = 102;
    b->FontSize = 11;
    b->TextColor = qRgb(0xE5, 0xE5, 0xE5);
    b->SetCaption(caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setGeometry(left, top, 92, 25);
    return b;
}

} // namespace

FrameViewPrgControl::FrameViewPrgControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(316, 96);
    // Creation order is the tab order.
    BBank3 = viewButton(this, QStringLiteral("All Programs"), 12, 60, {});
    ButAZ = viewButton(this, QStringLiteral("A...Z"), 112, 24, {});
    ButFOUND = viewButton(this, QStringLiteral("Found"), 112, 60, {});
    ButSEARCH = viewButton(this, QStringLiteral("By Name"), 212, 24, QStringLiteral("Search by Name"));
    ButSEARCHID = viewButton(this, QStringLiteral("By ID"), 212, 60, QStringLiteral("Search by ID#"));
    BUser = viewButton(this, QStringLiteral("USER"), 12, 24, {});
    SearchBox_prg = new YOXSearchCombo(this);
    // Ends at 18, above the first button row at 24, so showing it covers no button.
    SearchBox_prg->setGeometry(96, -2, 191, 20);
    SearchBox_prg->hide();
    // Pairs each button with its code explicitly, so the tab order can change without changing
    // what a button asks for.
    const std::pair<Button_Class*, ViewCode> views[] = {
        {ButAZ, ViewCode::AtoZ},       {ButFOUND, ViewCode::Found}, {ButSEARCH, ViewCode::ByName},
        {ButSEARCHID, ViewCode::ById}, {BUser, ViewCode::User},     {BBank3, ViewCode::All}};
    for (const auto& [button, code] : views)
        connect(button, &Button_Class::Click, this, [this, code = code] {
            // A click that still arrives while the frame is disabled is dropped.
            if (isEnabled())
                emit ViewChosen(code);
        });
}

void FrameViewPrgControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    VMAIN_Module::NQ2_Frame_It(g, width(), height(), QStringLiteral("VIEW"));
}
