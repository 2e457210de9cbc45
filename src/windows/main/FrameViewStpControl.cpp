/*
 * Lays out the multi list's view buttons and a hidden search box, and reports clicks as signals
 * without changing any list. Five buttons live in an array whose index is the view code sent with
 * ViewChosen; USER stands apart with its own signal, UserChosen.
 */
#include "windows/main/FrameViewStpControl.h"

#include "windows/frame/YOXSearchCombo.h"
#include "platform/Graphics.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/VMAIN_Module.h"

#include <QPainter>

namespace {

Button_Class* viewButton(QWidget* parent, const QString& caption, int left, int top, const QString& tip) {
    auto* b = new Button_Class(parent);
    b->Style = 102;
    b->FontSize = 11;
    b->TextColor = qRgb(0xE5, 0xE5, 0xE5);
    b->RC = 21;
    b->GC = 32;
    b->BC = 33;
    b->SetCaption(caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setGeometry(left, top, 92, 25);
    return b;
}

} // namespace

FrameViewStpControl::FrameViewStpControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(316, 96);
    // Creation order is the tab order.
    m_org[1] = viewButton(this, QStringLiteral("A...Z"), 112, 24, {});
    m_org[3] = viewButton(this, QStringLiteral("By Name"), 212, 24, QStringLiteral("Search by Name"));
    m_org[0] = viewButton(this, QStringLiteral("All Multis"), 12, 60, {});
    m_org[4] = viewButton(this, QStringLiteral("By ID"), 212, 60, QStringLiteral("Search by ID#"));
    m_org[2] = viewButton(this, QStringLiteral("Found"), 112, 60, {});
    BUser = viewButton(this, QStringLiteral("USER"), 12, 24, {});
    // Created after the buttons, so it stacks above "By ID" at the same corner, 212, 60, once it
    // is shown.
    SearchBox_mlt = new YOXSearchCombo(this);
    SearchBox_mlt->setGeometry(212, 60, 191, 20);
    SearchBox_mlt->hide();
    for (int i = 0; i < 5; ++i)
        connect(m_org[size_t(i)], &Button_Class::Click, this, [this, i] { emit ViewChosen(i); });
    connect(BUser, &Button_Class::Click, this, &FrameViewStpControl::UserChosen);
}

// Gives null outside 0..4. Code 5 is no exception: USER is reached through BUser.
Button_Class* FrameViewStpControl::BOrg(int index) const {
    return index >= 0 && index < 5 ? m_org[size_t(index)] : nullptr;
}

void FrameViewStpControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    VMAIN_Module::NQ2_Frame_It(g, width(), height(), QStringLiteral("VIEW"));
}
