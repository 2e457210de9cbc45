/*
 * Keeps on-screen controls and a shared store of controller values in step. A moved control goes
 * through valueChanged, which stores the value in ControllerCache and sends it out. Incoming
 * values come through the hooks bound in StartUp: SetStored writes them and TimCC shows them a
 * moment later. M_Channel selects whose values are shown, and giveChannel passes it to the
 * controls and reloads them from the cache. The backdrop is drawn once into m_buff, after the
 * controls have their final places, and paintEvent only copies it.
 */
#include "editors/performance/CC_Controls.h"

#include "state/Declaration_Module.h"
#include "platform/Miscellaneous.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/ParameterANY.h"
#include "params/VP_Module_Names.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/FitLabel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

namespace D = Declaration_Module;

// Turns null by itself when the closed window is deleted, so the hooks in StartUp can test it
// without building a window.
QPointer<CC_Controls> s_window;

// The front panel's controller number by kind (slider, knob, button) and column; -1 unknown.
int number(int kind, int index) {
    // Calling an empty std::function throws, so an unbound hook is answered with -1 here, which
    // SetSliders and valueChanged then skip.
    const auto& cache = CC_Controls::ControllerCache;
    return cache.number ? cache.number(kind, index) : -1;
}

} // namespace

// Builds the window on first use and again after a close, since WA_DeleteOnClose destroys it. The
// reference must not be kept: it dangles once the window is closed.
CC_Controls& CC_Controls::instance() {
    if (!s_window)
        s_window = new CC_Controls();
    return *s_window;
}

CC_Controls::CC_Controls() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CC_Controls"));
    setWindowTitle(QStringLiteral("Controllers"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(737, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    // The tables are indexed by kind. Kind 1, the knobs, thus gets top 56, height 70 and control
    // type 3, above the sliders at 136 and the buttons at 364.
    constexpr int kTops[3] = {136, 56, 364};
    constexpr int kHeights[3] = {186, 70, 24};
    constexpr int kKinds[3] = {4, 3, 5};
    constexpr const char* kCaptions[9] = {"12", "13", "22", "23", "24", "25", "26", "27", "28"};
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < 9; ++i) {
            auto* c = new ParameterANY(this);
            // Column i starts at 42 + 62 * i, so column 4 is at 290 until Event_Open shifts it.
            c->setGeometry(42 + 62 * i, kTops[kind], 50, kHeights[kind]);
            c->CntType = kKinds[kind];
            c->Min = 0;
            c->Max = 127;
            c->SliderSize = 120;
            c->Domain = -1;
            c->Index = i;
            c->Caption = QString::fromLatin1(kCaptions[i]);
            m_controls[size_t(kind)][size_t(i)] = c;
            connect(c, &ParameterANY::ValueChanged, this,
                    [this, c, kind, i](int64_t v) { valueChanged(*c, kind, i, v); });
        }
    m_box = new QLabel(QStringLiteral("Ch"), this);
    m_box->setGeometry(640, 38, 77, 20);
    m_box->setToolTip(QStringLiteral("MIDI Channel"));
    m_box->setStyleSheet(QStringLiteral("color: white; background: transparent; font: 12px \"Arial\";"));
    m_box->installEventFilter(this);
    m_stat = new FitLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(42, 431, 546, 16);
    m_stat->setStyleSheet(QStringLiteral("color: rgb(223, 223, 223); background: transparent; font: 11px;"));
    TimCC.setInterval(10);
    TimCC.setSingleShot(true);
    // One pass over all the controls serves a whole burst of values that SetStored left in mValue.
    connect(&TimCC, &QTimer::timeout, this, [this] {
        for (const auto& kind : m_controls)
            for (ParameterANY* c : kind)
                c->SetValue(c->mValue);
    });
    TimerStat.setInterval(1000);
    TimerStat.setSingleShot(true);
    connect(&TimerStat, &QTimer::timeout, this, [this] { m_stat->clear(); });
    SetOpenFlag(D::CC_Control_Win);
    // Comes last because it moves the controls and m_box and resizes m_stat, all made above.
    Event_Open();
}

CC_Controls::~CC_Controls() = default;

// Narrows the nine-column layout to five columns, numbers the controls and draws the backdrop. The
// shifts are relative to the current positions, so a second call on the same window would push
// everything left again.
void CC_Controls::Event_Open() {
    for (auto& kind : m_controls)
        for (int i = 0; i < 9; ++i) {
            ParameterANY* c = kind[size_t(i)];
            // Columns 4 to 8 move left by 248, four columns of 62: column 4 goes from 290 to 42,
            // column 8 from 538 to 290. Columns 0 to 3 move past the left edge (column 3 from 228
            // to -172) and are hidden, but still exist, so the indexes keep matching those of the
            // number hook.
            c->move(c->x() - (i < 4 ? 400 : 248), c->y());
            c->setVisible(i >= 4);
        }
    setFixedSize(kWidth, kHeight);
    m_box->move(m_box->x() - 248, m_box->y());
    // The status line was laid out for the wider window: it narrows with it,
    // so a long controller description is not cut at the window's edge.
    m_stat->resize(kWidth - 2 * m_stat->x(), m_stat->height());
    D::CC_Control_Win = true;
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < 9; ++i) {
            ParameterANY* c = m_controls[size_t(kind)][size_t(i)];
            c->CCNumber = number(kind, i);
            c->setToolTip(QStringLiteral("CC# ") + QString::number(c->CCNumber));
            // The visible buttons, columns 4 to 8, read 1 to 5 instead of the constructor's 24 to
            // 28.
            if (kind == 2)
                c->Caption = QString::number(i - 3);
            c->Open();
            if (kind == 0)
                c->SetMinMax(0, 127, false);
        }
    // Must follow the moves above: Frame_CC_NQ2_SE sizes the frame from the places of the knobs
    // and buttons.
    m_buff = std::make_unique<Picture>(kWidth, kHeight);
    Frame_CC_NQ2_SE(m_buff->graphics());
}

ParameterANY* CC_Controls::ParS(int i) const {
    // An index outside 0..8 gives null. The callers here use the result unchecked, so they must
    // pass a valid column.
    return i >= 0 && i < 9 ? m_controls[0][size_t(i)] : nullptr;
}
ParameterANY* CC_Controls::ParK(int i) const {
    return i >= 0 && i < 9 ? m_controls[1][size_t(i)] : nullptr;
}
ParameterANY* CC_Controls::ParB(int i) const {
    return i >= 0 && i < 9 ? m_controls[2][size_t(i)] : nullptr;
}

void CC_Controls::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::OptionsCC_Sliders, nullptr, [] {
        ShowCentred();
        return true;
    });
    Commands::Register(N::MainControls, nullptr, &CC_Controls::ShowCentred);
    Commands::Register(N::ProgramControllers, nullptr, &CC_Controls::ShowCentred);
    // The channel the controls send on; incoming controllers of that channel move them.
    Commands::Register(N::ControllersChannel, nullptr,
                       [] { return s_window ? int(s_window->ParS(0)->Channel) : -1; });
    Commands::Register(N::ControllersSetStatus, nullptr, [](int channel, int controller, int value) {
        if (s_window)
            s_window->setStat(channel, controller, value);
    });
    Commands::Register(N::ControllersSetStored, nullptr, [](int kind, int index, int value) {
        // With no window open the value is dropped here; the next window reads the cache on its
        // first activation.
        if (s_window)
            s_window->SetStored(kind, index, value);
    });
}

void CC_Controls::ShowCentred() {
    CC_Controls& w = instance();
    Miscellaneous::CenterWithSize(&w);
    w.show();
    w.raise();
    w.activateWindow();
}

// Hidden controls must get the channel too: the ControllersChannel command and onActivated both
// read it from slider 0, which is hidden.
void CC_Controls::giveChannel() {
    for (auto& kind : m_controls)
        for (ParameterANY* c : kind)
            c->Channel = M_Channel;
    SetSliders();
}

void CC_Controls::onActivated() {
    // The controls send on the channel the box shows, whichever window changed it.
    M_Channel = std::clamp(D::CUR_CHANNEL, 0, 15);
    m_box->setText(QStringLiteral("Channel ") + QString::number(M_Channel + 1));
    // NoDump is false only until the first activation, which fills the controls from the cache.
    // Later activations reload only after a channel change, so merely returning to the window
    // leaves the controls alone.
    if (!NoDump || ParS(0)->Channel != M_Channel)
        giveChannel();
    NoDump = true;
    setFocus();
}

void CC_Controls::SetSliders() {
    if (!ControllerCache.value)
        return;
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < 9; ++i) {
            const int n = number(kind, i);
            // A position whose number is unknown (-1) keeps the value it has.
            if (n >= 0 && n < 128)
                m_controls[size_t(kind)][size_t(i)]->SetValue(ControllerCache.value(M_Channel, n));
        }
}

// The control takes the value before the checks, so it follows the move even when nothing is
// stored or sent.
void CC_Controls::valueChanged(ParameterANY& c, int kind, int index, int64_t value) {
    c.SetValue(value);
    const int n = number(kind, index);
    const int channel = int(c.Channel);
    // Controllers 120..127 are channel mode messages, not controls.
    if (channel < 0 || channel > 15 || n < 0 || n > 119 || value < 0 || value > 127)
        return;
    if (ControllerCache.store)
        ControllerCache.store(channel, n, int(value));
    // A button counts 0 or 1 on screen and in the cache but is sent as 0 or 127. On channel index
    // 2 a pressed button stores 1 and sends status 0xB2 with value 127.
    const int sent = kind == 2 ? (value != 0 ? 127 : 0) : int(value);
    if (VtxOutbound* out = WidgetProviders::Outbound)
        out->SendControlChange(uint8_t(0xB0 + channel), uint8_t(c.CCNumber), uint8_t(sent));
}

// Writes mValue directly and leaves the showing to TimCC. Each call restarts its 10 ms, so
// messages that follow each other faster are shown once, after the last. The range check has to
// come first, as kind and index address m_controls.
void CC_Controls::SetStored(int kind, int index, int value) {
    if (kind < 0 || kind > 2 || index < 0 || index > 8 || value < 0 || value > 127)
        return;
    // A button is on or off: 127 coming back from the instrument is on.
    m_controls[size_t(kind)][size_t(index)]->mValue = kind == 2 ? (value != 0 ? 1 : 0) : value;
    TimCC.start();
}

// The value itself is not shown. Each call restarts the timer, so the text stays for one second
// after the latest message.
void CC_Controls::setStat(int channel, int controller, int) {
    m_stat->setText(VP_Module::Control_Description(channel, controller));
    TimerStat.start();
}

void CC_Controls::MIDIbox_MouseDown() {
    const QPoint at = mapToGlobal(m_box->pos());
    const QPointer<CC_Controls> self(this); // the menu's loop may close the window
    const int chosen = Key_Piano_Module::Popchannel(at.x(), at.y());
    if (!self)
        return;
    if (chosen >= 0) {
        M_Channel = chosen;
        m_box->setText(QStringLiteral("Channel ") + QString::number(M_Channel + 1));
    }
    // Runs after a dismissed menu (-1) too, which just reloads the unchanged channel. Choosing
    // "Channel 3" gives index 2.
    giveChannel();
}

bool CC_Controls::eventFilter(QObject* watched, QEvent* event) {
    // QLabel has no click signal, so the press is caught here. No member may be touched after
    // MIDIbox_MouseDown, since the window may be gone by then.
    if (watched == m_box && event->type() == QEvent::MouseButtonPress) {
        PromptGuard guard(this);
        MIDIbox_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CC_Controls::Frame_CC_NQ2_SE(Graphics& g) {
    g.setForeColor(qRgb(0x15, 0x15, 0x15));
    g.fillRect(0, 0, width(), height());
    const int L4 = ParK(4)->x(), L8 = ParK(8)->x(), TK = ParK(0)->y(), WK = ParK(0)->width();
    const int TB = ParB(0)->y(), HB = ParB(0)->height();
    // With the constructor's sizes and the shifted columns W is 290 + 50 - 42 + 30 = 328 and H is
    // 364 + 24 - 56 + 50 = 382. The frame lands at (27, 26), leaving a margin round the knobs,
    // sliders and buttons.
    const int W = L8 + WK - L4 + 30, H = TB + HB - TK + 50;
    Picture frame(W, H);
    Graphics& f = frame.graphics();
    f.setForeColor(qRgb(0x15, 0x15, 0x15));
    f.fillRect(0, 0, W, H);
    const auto corners = {Pictures::tk3frame_LT(), Pictures::tk3frame_RT(), Pictures::tk3frame_LB(),
                          Pictures::tk3frame_RB()};
    // The left top corner stands for all four: once its flag is set, none is touched again.
    if (const auto lt = Pictures::tk3frame_LT(); lt && lt->transparent() != 1)
        for (const auto& c : corners)
            if (c)
                c->setTransparent(1);
    f.setForeColor(qRgb(0xA8, 0xA8, 0xA8));
    // The edges stop short of the frame's corners, which the pictures drawn afterwards fill. The
    // top edge is a band 14 high that carries the caption.
    f.drawLine(0, 26, 0, H - 14);
    f.drawLine(W - 1, 25, W - 1, H - 14);
    f.drawLine(14, H - 1, W - 14, H - 1);
    f.fillRect(12, 0, W - 24, 14);
    f.drawPicture(Pictures::tk3frame_LT().get(), 0, 0);
    f.drawPicture(Pictures::tk3frame_RT().get(), W - 12, 0);
    f.drawPicture(Pictures::tk3frame_LB().get(), 0, H - 14);
    f.drawPicture(Pictures::tk3frame_RB().get(), W - 14, H - 14);
    f.setForeColor(qRgb(0, 0, 0));
    f.setTextFont(QStringLiteral("Arial"));
    f.setBold(true);
    f.setTextSize(11);
    const QString caption = QStringLiteral("CONTROL");
    f.drawString(caption, (W - f.stringWidth(caption)) / 2, 11);
    g.drawPicture(&frame, L4 - 15, TK - 30);
    // Colour and font are left set on purpose for what follows: the labels of Frame_CC_NQ2 are
    // drawn with them.
    g.setForeColor(qRgb(0xDB, 0xDB, 0xDB));
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(false);
    g.setItalic(true);
    g.setTextSize(10);
}

namespace {

// The NQ2 panel's organ section: drawbar footages under the sliders, switch
// names over the buttons.
constexpr const char* kFootages[9] = {"16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'"};
constexpr const char* kSwitches[9] = {"BRAKE",   "ON/OFF",    "CHOR/VIB",  "DEPTH",    "ON/OFF'",
                                      "LOUD/SOFT", "DECAY F/S", "PITCH H/L", "KEY CLICK"};

} // namespace

void CC_Controls::Frame_CC_NQ2(Graphics& g) {
    Frame_CC_NQ2_SE(g);
    for (int i = 0; i < 9; ++i) {
        drawBarVal(g, i);
        drawCap(g, i);
    }
}

void CC_Controls::Frame_CC_W5160(Graphics&) {}

void CC_Controls::drawColumnLabel(Graphics& g, int column, const QString& text, int above) {
    const ParameterANY* b = ParB(column);
    const int w = g.stringWidth(text);
    // Centres the text over the button. For a button at 42, 50 wide, a text of 31 starts at 51.5,
    // cut to 51.
    g.drawString(text, std::trunc(b->x() + (b->width() - w) / 2.0), b->y() - above);
}

void CC_Controls::drawBarVal(Graphics& g, int column) {
    if (column >= 0 && column < 9)
        drawColumnLabel(g, column, QString::fromLatin1(kFootages[column]), 24);
}

void CC_Controls::drawCap(Graphics& g, int column) {
    if (column >= 0 && column < 9)
        drawColumnLabel(g, column, QString::fromLatin1(kSwitches[column]), 8);
}

// The strip filled behind the text starts at 18 below the buttons and so interrupts the frame's
// bottom edge, which runs at 19. The caller's colour is put back at the end.
void CC_Controls::drawGroupCaption(Graphics& g, const QString& text, int anchor, int span) {
    const int w = g.stringWidth(text);
    const int x = int(std::trunc(ParB(anchor)->x() + (span - w) / 2.0));
    const int y = ParB(1)->y() + ParB(1)->height() + 23;
    const QColor colour = g.foreColor();
    g.setForeColor(qRgb(0x15, 0x15, 0x15));
    g.fillRect(x - 5, y - 5, w + 10, 5);
    g.setForeColor(qRgb(0xDB, 0xDB, 0xDB));
    g.drawString(text, x, y);
    g.setForeColor(colour);
}

void CC_Controls::drawChorus(Graphics& g, int span) {
    drawGroupCaption(g, QStringLiteral("CHORUS/VIBRATO"), 1, span);
}

void CC_Controls::drawPerc(Graphics& g, int span) {
    drawGroupCaption(g, QStringLiteral("PERCUSSION"), 4, span);
}

// Makes two brackets out of the frame's bottom edge, at B + 19. Ticks rise from it at the middles
// of buttons 1, 3, 4 and 7, and the edge is painted over just left of 1, between 3 and 4, and just
// right of 7. What remains joins 1 to 3 and 4 to 7.
void CC_Controls::drawBottom(Graphics& g) {
    const int B = ParB(1)->y() + ParB(1)->height();
    const auto c = [this](int k) { return ParB(k)->x() + ParB(k)->width() / 2; };
    const auto tick = [&](int x) { g.drawLine(x, B + 19, x, B + 9); };
    g.setForeColor(qRgb(0x15, 0x15, 0x15));
    g.fillRect(c(1) - 10, B + 18, 10, 5);
    g.setForeColor(qRgb(0xA8, 0xA8, 0xA8));
    tick(c(1));
    tick(c(3));
    g.setForeColor(qRgb(0x15, 0x15, 0x15));
    g.fillRect(c(3) + 1, B + 18, ParB(4)->x() - ParB(3)->x() - 1, 5);
    g.setForeColor(qRgb(0xA8, 0xA8, 0xA8));
    tick(c(4));
    tick(c(7));
    g.setForeColor(qRgb(0x15, 0x15, 0x15));
    g.fillRect(c(7) + 1, B + 18, 10, 5);
}

void CC_Controls::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_buff)
        p.drawImage(0, 0, m_buff->image());
}

void CC_Controls::keyPressEvent(QKeyEvent* event) {
    // Escape and the close key (Ctrl+W) close it; other typed keys play notes.
    if (CloseKey(this, event))
        return;
    // Keys without text, such as the arrows, and Ctrl combinations start nothing. The text ends up
    // in Key_Piano_Module's PlayNoteON.
    if (!event->text().isEmpty() && !event->modifiers().testFlag(Qt::ControlModifier))
        Commands::Run(Commands::Names::PianoPlayKey, event->text());
}

void CC_Controls::closeEvent(QCloseEvent* event) {
    D::CC_Control_Win = false;
    QWidget::closeEvent(event);
}
