/*
 * Builds a full-window overlay once, hidden, and reuses it each time a channel is picked. ShowMe
 * sizes it to the host, places the panel and the OK button and emits Shown; HideMe, reached from
 * OK or a press beside the panel, parks it and emits Hidden. The channel buttons only report a
 * choice through ChannelChosen, and the highlight moves when MarkChannel is called. Children are
 * placed in two coordinate systems: the channel buttons sit in the panel, while OK is a child of
 * the overlay and has to be moved along with the panel.
 */
#include "windows/main/ChannelCon.h"

#include "state/Declaration_Module.h"
#include "editors/performance/Mix_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjProgramClass.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/ButtonChanClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The panel's skin, drawn once at its laid-out size when the panel is first
// shown: most sessions never open the channel picker.
class SkinPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // Later paints only copy the kept image. Its size must match the geometry the constructor
        // gives BarCan4, since it is drawn unscaled.
        if (!m_skin) {
            m_skin = std::make_shared<Picture>(267, 454);
            Graphics_Module::PunchGroupSkin(*m_skin);
        }
        QPainter p(this);
        p.drawImage(0, 0, m_skin->image());
    }

private:
    std::shared_ptr<Picture> m_skin;
};

} // namespace

namespace {
// Left and width of a channel button less the width of OK: 15 + 237 - 52 = 200, so both end at
// 252.
constexpr int kOkLeft = 15 + 237 - 52; // in the panel
constexpr int kOkTop = 5;
} // namespace

ChannelCon::ChannelCon(QWidget* parent) : QWidget(parent) {
    BarCan4 = new SkinPanel(this);
    BarCan4->setGeometry(8, 115, 267, 454);
    Lab = new QLabel(QStringLiteral("Select Channel:"), BarCan4);
    Lab->setGeometry(21, 7, 183, 18);
    Lab->setStyleSheet(QStringLiteral("color: #D1D1D1; background: transparent; font: 11px \"Arial\";"));
    for (int i = 0; i < 16; ++i) {
        auto* b = new ButtonChanClass(BarCan4);
        b->Index = i;
        b->FontSize = 12;
        b->NotCentered = true;
        b->RC = b->GC = 21;
        b->BC = 30;
        b->Text_Color = b->Text_Color_Sel = qRgb(0, 0, 0);
        // ButtonTop counts from the overlay's top and the panel starts at 115, hence the
        // subtraction. Every fourth button adds a gap of 3: button 3 lands at 105, button 4 at 133
        // rather than 130.
        b->setGeometry(15, ButtonTop(i) - 115, 237, 20);
        // The store is looked up on each call, so a store replaced later is still found. With no
        // store or no such program the name is empty.
        b->ProgramName = [](int id) {
            const auto store = Declaration_Module::NQ1OBJ;
            const ObjProgramClass* p = store ? NQ1Class::At(store->Program, id) : nullptr;
            return p ? p->Name() : QByteArray();
        };
        m_buttons[size_t(i)] = b;
        connect(b, &ButtonChanClass::Click, this, [this, i] { emit ChannelChosen(i); });
    }
    ExitC = new Button_Class(this);
    ExitC->SetCaption(QStringLiteral("OK"));
    ExitC->FontSize = 11;
    ExitC->RC = ExitC->GC = ExitC->BC = 35;
    Global_Module::Set_But_RGB(*ExitC, 5);
    ExitC->setGeometry(302, 517, 52, ExitC->height());
    connect(ExitC, &Button_Class::Click, this, &ChannelCon::HideMe);
    setGeometry(-512, -29, 66, 15);
    hide();
}

ChannelCon::~ChannelCon() = default;

ButtonChanClass* ChannelCon::ChanBut(int index) const {
    return index >= 0 && index < 16 ? m_buttons[size_t(index)] : nullptr;
}

void ChannelCon::ShowMe(QSize host) {
    setGeometry(0, 0, host.width(), host.height());
    // A host 1280 wide gives 506; one 900 wide would give 316 and is held at 320.
    const int x = std::max(320, int(float(host.width() - BarCan4->width()) / 2.0f));
    BarCan4->move(x, 115);
    // Inside the panel's frame, on the title's line and flush with the
    // buttons' right edge: beside the panel it floated over the window.
    ExitC->move(x + kOkLeft, BarCan4->y() + kOkTop);
    show();
    // Siblings created after the picker would otherwise stay above it and take its presses.
    raise();
    emit Shown();
}

void ChannelCon::HideMe() {
    setGeometry(-100, -100, 90, 90);
    hide();
    emit Hidden();
}

// A channel outside 0..15 matches no button and so leaves all of them unmarked.
void ChannelCon::MarkChannel(int channel) {
    for (int i = 0; i < 16; ++i) {
        ButtonChanClass* b = m_buttons[size_t(i)];
        const bool current = i == channel;
        b->RC = b->GC = current ? 31 : 21;
        b->BC = current ? 40 : 30;
        b->Selected = current;
        b->Bold = current;
        b->reDraw(false);
    }
}

void ChannelCon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    // The size is kept at 1 or more even for an empty widget, and nothing is drawn if no dimmer
    // comes back. Children paint after their parent, so the panel and OK are not dimmed.
    if (auto dimmer = Global_Module::MakeDimmer(std::max(1, width()), std::max(1, height()), 127))
        g.drawPicture(dimmer.get(), 0, 0);
}

void ChannelCon::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QRect panel = BarCan4->geometry();
    // Accepting keeps the press from passing on to the browser underneath.
    event->accept();
    // Presses on the bare panel also arrive here, because a plain QWidget passes them to its
    // parent, so the position has to be tested. The comparisons are strict: the panel's first
    // column and first row count as outside.
    const bool inside = panel.left() < at.x() && at.x() < panel.left() + panel.width() &&
                        panel.top() < at.y() && at.y() < panel.top() + panel.height();
    if (!inside)
        HideMe();
}

void ChannelCon::BarButClick(int code) {
    switch (code) {
    case 0: Commands::Run(Commands::Names::MainMixer); break;
    case 1: Mix_Module::Start_Request_Mixer(); break;
    case 3: Commands::Run(Commands::Names::ProgramWrite); break;
    // Code 2 has no command and ends here, like any unknown code.
    default: break;
    }
}
