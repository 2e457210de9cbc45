/*
 * Lays out the common canvas, sixteen pads and four page buttons as child widgets and keeps them
 * in step with the settings. A pad part arriving for m_ref's channel runs set_AllPads, which loads
 * the controls and then applies setting 0; that decides whether the pads show and, if they do,
 * applies the velocity mode. Later single changes come in through CommonChanged to
 * setCommParameters. SetRef only redirects the canvases, so new values show once a pad part
 * arrives or set_AllPads is called.
 */
#include "editors/program/PadsCon.h"

#include "editors/program/Cnt_STPOP_nor.h"
#include "editors/program/Pad_Cntrol.h"
#include "editors/program/Pad_CommonCon.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QPainter>

namespace {

constexpr int kPadLefts[4] = {6, 236, 466, 696};
constexpr int kPadTops[4] = {87, 363, 639, 915};
constexpr const char* kPageCaptions[4] = {"1 - 4", "5 - 8", "9 - 12", "13 - 16"};

} // namespace

Pad_Cntrol& PadsCon::Pad(int i) {
    return *m_pads[static_cast<size_t>(i)];
}
Pad_CommonCon& PadsCon::PadCom() {
    return *m_common;
}
Button_Class& PadsCon::ButP(int i) {
    return *m_pages[static_cast<size_t>(i)];
}

PadsCon::PadsCon(LayerRef ref, QWidget* parent) : QWidget(parent), m_ref(ref) {
    m_common = new Pad_CommonCon(ref, this);
    m_common->move(10, 0);
    connect(m_common, &Pad_CommonCon::CommonChanged, this, &PadsCon::setCommParameters);
    connect(m_common, &Pad_CommonCon::ProgramChooserRequested, this, &PadsCon::ChooseProgram);
    for (int n = 0; n < 16; ++n) {
        auto* pad = new Pad_Cntrol(n, ref, this);
        // n % 4 picks the column and n / 4 the row: pad 6 goes to left 466 in the second row, top
        // 363.
        pad->move(kPadLefts[n % 4], kPadTops[n / 4]);
        pad->hide();
        connect(pad, &Pad_Cntrol::Pop_Control, this, &PadsCon::Pad_Pop_Control);
        m_pads[static_cast<size_t>(n)] = pad;
    }
    for (int i = 0; i < 4; ++i) {
        auto* button = new Button_Class(this);
        button->setGeometry(696 + 56 * i, 56, 54, 20);
        button->Caption = QString::fromLatin1(kPageCaptions[i]);
        button->FontSize = 10;
        button->TextColor = 0xFFFFFFFF;
        Global_Module::Set_But_RGB(*button, 3);
        button->hide();
        connect(button, &Button_Class::Click, this, [this, i] { PadsPosition(i); });
        m_pages[static_cast<size_t>(i)] = button;
    }
    // A pad part that arrives for the channel being edited reloads the page.
    connect(&ModelNotifications::instance(), &ModelNotifications::programPartChanged, this,
            [this](int channel, ModelNotifications::ProgramPart part) {
                if (part == ModelNotifications::ProgramPart::Pads && channel == m_ref.channel)
                    set_AllPads();
            });
    PadsPosition(0);
}

void PadsCon::SetRef(LayerRef ref) {
    m_ref = ref;
    m_common->SetRef(ref);
    for (auto& pad : m_pads)
        pad->SetRef(ref);
}

// Row tops derive from the real heights: with the common canvas 86 high and pads 270 high, first
// is 88 and step 276, so page 1 puts the rows at -1000, 88, 364 and 640. Rows before the page go
// above the widget, out of sight; only y changes, x stays as built.
void PadsCon::PadsPosition(int t) {
    const int first = m_common->height() + 2;
    const int step = Pad(0).height() + 6;
    if (t == padTop)
        return;
    padTop = t;
    int tops[4];
    switch (t) {
    case 0:
        tops[0] = first, tops[1] = first + step, tops[2] = first + 2 * step, tops[3] = first + 3 * step;
        break;
    case 1:
        tops[0] = -1000, tops[1] = first, tops[2] = first + step, tops[3] = first + 2 * step;
        break;
    case 2:
        tops[0] = -1000, tops[1] = -600, tops[2] = first, tops[3] = first + step;
        break;
    case 3:
        tops[0] = -1000, tops[1] = -600, tops[2] = -2060, tops[3] = first;
        break;
    default:
        return;
    }
    for (int n = 0; n < 16; ++n)
        Pad(n).move(Pad(n).x(), tops[n / 4]);
}

bool PadsCon::PadsShown() const {
    // isHidden tells the pad's own hide or show; isVisible would also be false while a parent is
    // hidden, and a load at that time would misjudge the state. Pad 0 can speak for the rest
    // because showPads switches them together.
    return !m_pads[0]->isHidden();
}

void PadsCon::showPads(bool on) {
    for (auto& pad : m_pads)
        pad->setVisible(on);
    for (auto& button : m_pages)
        button->setVisible(on);
}

void PadsCon::setCommParameters(int i) {
    Pad_CommonCon& com = *m_common;
    const auto value = [&](int n) { return com.PadPar(n).mValue; };
    const auto show = [&](int n, bool on) { com.PadPar(n).Visible = on; };
    switch (i) {
    case 0:
        // Only value 2, Note/Chords, shows the pads; lower values such as 0 (Arp) hide the other
        // four settings, the pads and the page buttons.
        if (value(0) < 2) {
            for (int n = 1; n <= 4; ++n)
                show(n, false);
            com.RefreshAll();
            if (PadsShown())
                showPads(false);
        } else {
            show(1, true);
            // Pads Program follows Pads Channel: at -1 (Current) it hides, at 0 (Auto) or 1 to 16
            // it shows.
            show(2, value(1) >= 0);
            show(3, true);
            show(4, true);
            com.RefreshAll();
            if (!PadsShown())
                showPads(true);
            setVeloMode(value(3));
        }
        break;
    case 1:
        com.setParValue(1);
        show(2, value(1) >= 0);
        com.RefreshAll();
        break;
    case 3:
        com.setParValue(3);
        setVeloMode(value(3));
        break;
    default:
        com.setParValue(i);
        break;
    }
}

void PadsCon::setVeloMode(int64_t mode) {
    for (auto& pad : m_pads)
        pad->setVeloMode(mode);
}

void PadsCon::set_AllPads() {
    m_common->get_Values();
    for (auto& pad : m_pads)
        pad->get_Values();
    setCommParameters(0);
}

void PadsCon::Pad_Pop_Control(Pad_Cntrol* pad, int i) {
    if (!pad || i < 0 || i >= 16)
        return;
    VtXCont& c = pad->PadPar(i);
    // The anchor lies 80 pixels left of where the value label begins, and the same 80 is handed to
    // Show_Me. Left and Top are pad coordinates, hence the mapping to the screen.
    const QPoint at = pad->mapToGlobal(
        QPoint(static_cast<int>(c.Left + c.width - c.ValueLabWidth - 80), static_cast<int>(c.Top)));
    Cnt_STPOP_nor::instance().Show_Me(c, m_ref.channel, 0, c.mValue, at.x(), at.y(), 80, window());
}

void PadsCon::RequestPads() {
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramPad, 0, m_ref.channel);
}

void PadsCon::SelectProgram(int64_t number) {
    m_common->PadPar(2).set_Value(m_ref.channel, number);
}

void PadsCon::paintEvent(QPaintEvent*) {
    // The page's gaps show the program common window's ground, wherever the
    // page is drawn, not the platform's grey.
    QPainter(this).fillRect(rect(), QColor(0x14, 0x16, 0x18));
}
