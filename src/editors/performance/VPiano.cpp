/*
 * Turns clicks on a drawn keyboard, two wheels and a sustain button into MIDI messages, and marks
 * incoming notes on the same keys. The two directions meet at Transp: outgoing notes add it to the
 * key number, incoming notes subtract it. Channel, velocity and the sustain state live in shared
 * modules, so the labels are only copies, which ShowBoxes reads again at each activation. The
 * three value labels share one slider, and Adj says which setting the slider writes. StartUp
 * registers the commands; the one window is built when it is first asked for.
 */
#include "editors/performance/VPiano.h"

#include "state/SettingsChange.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/TransWin.h"
#include "platform/CommandNames.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ChordClass.h"
#include "ui/widgets/canvas/GrandPiano_Class.h"
#include "ui/widgets/canvas/LabelClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParameterP.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QWheelEvent>

namespace {

namespace D = Declaration_Module;
namespace K = Key_Piano_Module;

// Turns null by itself when the window is destroyed, so instance() can build a new one and the
// handlers for incoming MIDI can test it.
QPointer<VPiano> s_window;

QLabel* box(QWidget* parent, const QRect& at, const QString& tip) {
    auto* l = new QLabel(parent);
    l->setGeometry(at);
    l->setToolTip(tip);
    l->setStyleSheet(QStringLiteral("color: rgb(166, 166, 255); background: transparent; font: 12px;"));
    return l;
}

QString chordName() {
    return D::Chord ? D::Chord->ChordName(D::Chord->ChordNo) : QStringLiteral("NONE");
}

} // namespace

VPiano& VPiano::instance() {
    if (!s_window)
        s_window = new VPiano();
    return *s_window;
}

VPiano::VPiano() {
    setObjectName(QStringLiteral("VPiano"));
    setWindowTitle(QStringLiteral("Piano"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::CustomizeWindowHint);
    // Only the width can change, from 200 to 1480; ResizeMe gives the keyboard what the side
    // controls leave.
    setMinimumSize(200, kHeight);
    setMaximumSize(1480, kHeight);
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(K::VPiano_Win);
    m_piano = new GrandPiano_Class(this);
    m_piano->setGeometry(70, 8, 639, 108);
    m_piano->DragMe = true;
    connect(m_piano, &GrandPiano_Class::Key_ON, this, &VPiano::GrandP_Key_ON);
    connect(m_piano, &GrandPiano_Class::Key_OFF, this, &VPiano::GrandP_Key_OFF);
    m_mod = new ParameterP(this);
    m_mod->setGeometry(37, 10, 19, 90);
    m_mod->CntType = 30;
    m_mod->SetMinMax(0, 127);
    m_mod->SetValue(0);
    m_pitch = new ParameterP(this);
    m_pitch->setGeometry(10, 10, 18, 90);
    m_pitch->CntType = 31;
    m_pitch->SetMinMax(0, 127);
    // Connected after the range and the start value are set, so that setup sends nothing through
    // this handler. Controller 1 is modulation; with MIDI_CH at 3 the status byte is 0xB3.
    connect(m_mod, &ParameterP::ValueChanged, this, [this] {
        const int v = int(std::clamp<int64_t>(m_mod->Value, 0, 127));
        m_piano->SetParamerStat(QStringLiteral("Modulation: ") + QString::number(v));
        send(0xB0 + K::MIDI_CH, 1, v);
    });
    connect(m_pitch, &ParameterP::ValueChanged, this, [this] {
        // The wheel has 7 bits, so it fills only the high byte of the 14-bit pitch value and the
        // low byte stays 0: 64 gives 64 * 128 = 8192, the centre.
        const int v = int(std::clamp<int64_t>(m_pitch->Value, 0, 127));
        m_piano->SetParamerStat(QStringLiteral("Pitch: ") + QString::number(v));
        send(0xE0 + K::MIDI_CH, 0, v);
    });
    // The pitch wheel springs back on release, while the modulation wheel stays where it is left.
    // The centre is sent here explicitly, so it goes out whatever SetValue reports.
    connect(m_pitch, &ParameterP::MouseUp, this, [this](int, int) {
        m_pitch->SetValue(64);
        send(0xE0 + K::MIDI_CH, 0x00, 0x40);
    });
    m_channel = box(this, {719, 29, 40, 13}, QStringLiteral("MIDI Channel"));
    m_velocity = box(this, {719, 48, 46, 13}, QStringLiteral("Piano Note Velocity"));
    m_octave = box(this, {719, 65, 53, 13}, QStringLiteral("Piano Octave"));
    // Clicks and wheel turns on these plain labels are picked up in eventFilter.
    for (QLabel* l : {m_channel, m_velocity, m_octave})
        l->installEventFilter(this);
    m_trans = new QWidget(this);
    m_trans->setGeometry(783, 7, 17, 18);
    m_trans->setToolTip(QStringLiteral("Window Transparency"));
    m_trans->installEventFilter(this);
    m_chordHeading = new QLabel(QStringLiteral("Play Chord:"), this);
    m_chordHeading->setGeometry(724, 83, 69, 13);
    m_chordHeading->setAlignment(Qt::AlignCenter);
    m_chordHeading->setStyleSheet(
        QStringLiteral("color: rgb(192, 192, 192); background: transparent; font: 11px;"));
    m_chord = new LabelClass(this);
    m_chord->setGeometry(719, 99, 74, 16);
    m_chord->Centered = true;
    m_chord->TextColor = qRgb(255, 255, 255);
    m_chord->BackColor = qRgb(0, 0, 0);
    m_chord->FontSize = 10;
    m_chord->setCaption(QStringLiteral("NONE"));
    connect(m_chord, &LabelClass::Click, this, &VPiano::LabChord_Click);
    m_slid = new QSlider(Qt::Vertical, this);
    m_slid->setGeometry(805, 21, 30, 82);
    m_slid->setSingleStep(1);
    m_slid->setPageStep(20);
    m_slid->hide();
    m_slid->installEventFilter(this);
    connect(m_slid, &QSlider::valueChanged, this, &VPiano::Slid_ValueChanged);
    m_sustain = new Button_Class(this);
    m_sustain->setGeometry(718, 6, 53, 20);
    m_sustain->Style = 100;
    m_sustain->FontSize = 9;
    m_sustain->TextColor = qRgb(229, 229, 229);
    m_sustain->SetCaption(QStringLiteral("SUSTAIN"));
    connect(m_sustain, &Button_Class::Click, this, &VPiano::SusBut_Click);
    // ShowBoxes does not write the octave, so its first text is set here: 36 / 12 shows as 3.
    m_octave->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
    ShowBoxes();
}

void VPiano::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::PianoShow, nullptr, [] {
        VPiano& w = instance();
        w.show();
        w.raise();
        w.activateWindow();
    });
    // Incoming notes and wheels on the piano channel, while the piano is shown.
    const auto shown = [](int channel) { return s_window && s_window->isVisible() && channel == K::MIDI_CH; };
    // Incoming messages test s_window instead of calling instance(), so MIDI traffic alone never
    // creates the piano.
    Commands::Register(N::PianoNoteOn, nullptr, [shown](int channel, int note) {
        if (shown(channel))
            s_window->NoteON(note);
    });
    Commands::Register(N::PianoNoteOff, nullptr, [shown](int channel, int note) {
        if (shown(channel))
            s_window->NoteOFF(note);
    });
    Commands::Register(N::PianoPitchWheel, nullptr, [shown](int channel, int value) {
        if (shown(channel) && value >= 0 && value <= 127)
            s_window->SlidWh()->SetValue(value);
    });
    Commands::Register(N::PianoModWheel, nullptr, [shown](int channel, int value) {
        if (shown(channel) && value >= 0 && value <= 127)
            s_window->SlidMd()->SetValue(value);
    });
}

// Without an outbound connection the message is dropped silently. Each argument is cut to one
// byte, so callers must pass values that already fit.
void VPiano::send(int status, int data1, int data2) {
    if (VtxOutbound* out = WidgetProviders::Outbound)
        out->SendControlChange(uint8_t(status), uint8_t(data1), uint8_t(data2));
}

void VPiano::NoteON(int note) {
    // A note from outside 0..127 (a damaged message) marks no key.
    if (note < 0 || note > 127)
        return;
    // Back from note to key number: with Transp at 36, note 60 marks key 24, the key that plays
    // note 60 when clicked.
    m_piano->Paint_KeyDN(note - Transp);
}

void VPiano::NoteOFF(int note) {
    if (note < 0 || note > 127)
        return;
    m_piano->Paint_KeyUP(note - Transp);
}

void VPiano::GrandP_Key_ON(int key) {
    // ChordNo of 0 or less means single notes. GrandP_Key_OFF makes the same test, so that a note
    // started alone is ended alone and a chord is ended as a chord.
    const int note = key + Transp;
    if (!D::Chord || D::Chord->ChordNo <= 0)
        K::FirePiano(note, D::MIDIVolume);
    else
        D::Chord->PlayChord(note);
    m_piano->SetParamerStat(QStringLiteral("Play Chn: %1 Key: %2 Vel: %3")
                                .arg(K::MIDI_CH + 1)
                                .arg(K::KEYLIST(note))
                                .arg(D::MIDIVolume));
}

void VPiano::GrandP_Key_OFF(int key) {
    const int note = key + Transp;
    if (!D::Chord || D::Chord->ChordNo <= 0) {
        // The check is needed because send keeps only the low 8 bits, and a MIDI data byte must
        // stay within 0..127.
        if (note >= 0 && note <= 127)
            send(0x80 + K::MIDI_CH, note, 0);
    } else {
        D::Chord->EndChord(note);
    }
}

// MIDI_CH counts from 0 and is shown from 1, so channel 0 reads "Chn. 1".
void VPiano::ShowBoxes() {
    m_velocity->setText(QStringLiteral("Vel.") + QString::number(D::MIDIVolume));
    m_channel->setText(QStringLiteral("Chn. ") + QString::number(K::MIDI_CH + 1));
    m_chord->setCaption(chordName());
}

// Channel, velocity and chord can be changed elsewhere while another window is active, so the
// labels are read again here.
void VPiano::onActivated() {
    ShowBoxes();
    setFocus();
}

void VPiano::OpenAdjuster(int box) {
    // Cleared first because setRange and setValue can fire valueChanged. If the slider stood at 0
    // for the channel and the velocity box were clicked, setRange(1, 127) would lift it to 1, and
    // with Adj still 1 that would change the channel.
    Adj = 0;
    // The velocity keeps 1..127: a note-on of velocity 0 would be a note-off.
    switch (box) {
    case 1:
        m_slid->setRange(0, 15);
        m_slid->setValue(K::MIDI_CH);
        break;
    case 2:
        m_slid->setRange(1, 127);
        m_slid->setValue(std::clamp(D::MIDIVolume, 1, 127));
        break;
    case 3:
        m_slid->setRange(0, 6);
        m_slid->setValue(Transp / 12);
        break;
    default:
        return;
    }
    // Only now do slider moves count for the chosen box, with range and value both in place.
    Adj = box;
    m_slid->show();
    m_slid->raise();
}

void VPiano::Slid_ValueChanged(int value) {
    switch (Adj) {
    case 1:
        K::MIDI_CH = value;
        m_channel->setText(QStringLiteral("Chn. ") + QString::number(value + 1));
        break;
    case 2:
        D::MIDIVolume = value;
        m_velocity->setText(QStringLiteral("Vel.") + QString::number(value));
        break;
    case 3:
        // The slider counts octaves and Transp semitones: position 4 stores 48, so key 24 then
        // plays note 72.
        Transp = value * 12;
        m_octave->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
        break;
    default:
        break;
    }
    SettingsChange::Made();
}

void VPiano::MIDIbox_MouseWheel(int deltaY) {
    const int step = Win_Manage_Module::Pref_Control[0];
    // Only the sign of deltaY counts; the distance comes from the preference. A step that would
    // leave 0..15 is refused, not shortened: from channel 14 a step of 4 gives 18 and the channel
    // stays 14.
    const int channel = deltaY < 0 ? K::MIDI_CH - step : deltaY > 0 ? K::MIDI_CH + step : K::MIDI_CH;
    if (channel < 0 || channel > 15)
        return;
    K::MIDI_CH = channel;
    SettingsChange::Made();
    m_channel->setText(QStringLiteral("Chn. ") + QString::number(channel + 1));
}

void VPiano::LabChord_Click() {
    if (!D::Chord)
        return;
    // The chooser opens at the lower left corner of the chord box, in screen coordinates. A result
    // of 999 leaves the caption as it is.
    const QPoint at = mapToGlobal(QPoint(m_chord->x(), m_chord->y() + m_chord->height()));
    if (D::Chord->PopMe(this, at.x(), at.y()) == 999)
        return;
    m_chord->setCaption(chordName());
}

void VPiano::SusBut_Click() {
    K::SUS_ON = !K::SUS_ON;
    // Controller 64 is the sustain pedal: 127 presses it, 0 lets it go.
    send(0xB0 + K::MIDI_CH, 64, K::SUS_ON ? 127 : 0);
    m_sustain->SetValue(K::SUS_ON);
}

void VPiano::ResizeMe() {
    // The 146 pixels are the 70 left of the keyboard plus 76 to its right. At a width of 841 the
    // keyboard gets 695, R is 765 and the boxes start at 771.
    m_piano->resize(width() - 146, m_piano->height());
    const int R = m_piano->x() + m_piano->width();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_channel, m_velocity, m_octave, m_chordHeading, m_chord, m_sustain})
        w->move(R + 6, w->y());
    m_trans->move(R + 50, m_trans->y());
    m_slid->move(R + 54, m_slid->y());
}

// Qt holds back the resize event of a hidden widget until it is shown, so the resize at the top of
// the constructor does not reach ResizeMe before the child widgets exist.
void VPiano::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

void VPiano::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(11, 19, 26));
}

void VPiano::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys without text, such as the arrows, count as 0 and so go to QWidget below, together with
    // control characters and Ctrl combinations.
    const int code = text.isEmpty() ? 0 : text.at(0).unicode();
    // Escape and the close key (Ctrl+W) close it, which hides it.
    if (CloseKey(this, event))
        return;
    if (code < 32 || event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A typed key sets the piano back to the channel being edited, as every
    // performance key does; the box shows it at the next activation.
    K::PlayNoteON(text);
}

bool VPiano::eventFilter(QObject* watched, QEvent* event) {
    const int box = watched == m_channel ? 1 : watched == m_velocity ? 2 : watched == m_octave ? 3 : 0;
    if (box > 0 && event->type() == QEvent::MouseButtonRelease) {
        OpenAdjuster(box);
        return true;
    }
    // The press is swallowed too, so that it does not travel on from the label to the window; the
    // adjuster opens on release.
    if (box > 0 && event->type() == QEvent::MouseButtonPress)
        return true;
    if (box == 1 && event->type() == QEvent::Wheel) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // The sign is turned here: a wheel delta of 120 becomes -1, which lowers the channel by
        // the preference's step.
        MIDIbox_MouseWheel(dy > 0 ? -1 : dy < 0 ? 1 : 0);
        return true;
    }
    if (watched == m_trans && event->type() == QEvent::MouseButtonPress) {
        TransWin::instance().ShowMe(this, kTransparencySlot);
        return true;
    }
    // Leaving the slider closes it and gives the keyboard focus back to the piano, so typed keys
    // play again. The event itself is still passed on.
    if (watched == m_slid && event->type() == QEvent::Leave) {
        m_slid->hide();
        setFocus();
    }
    return QWidget::eventFilter(watched, event);
}
