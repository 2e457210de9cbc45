#include "midi/MIDI_IO.h"

#include "app/MacModule.h"

namespace {
void setLook(QLabel* label, const char* colour, bool bold) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}
} // namespace

MIDI_IO& MIDI_IO::instance() {
    if (!s_instance)
        s_instance = new MIDI_IO();
    return *s_instance;
}

bool MIDI_IO::exists() {
    return !s_instance.isNull();
}

MIDI_IO::MIDI_IO() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("MIDI Setup"));
    StatC = new QLabel(QStringLiteral("-"), this);
    StatC->setGeometry(15, 3, 518, 16);
    StatC->setAlignment(Qt::AlignCenter);
    setLook(StatC, "#000080", true);
    if (MacModule::MACX)
        StatC->setText(
            tr("Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup"));

    TimerConn.setInterval(500);
    connect(&TimerConn, &QTimer::timeout, this, [this] { TimerConn_Action(); });
    TimerConn.start();
    SearchForIF.setInterval(1000);
    SearchForIF.setSingleShot(true);
    TimerNote.setInterval(10);
    TimerNTO.setInterval(10);
    TimerNTO.setSingleShot(true);
    TimerNT.setInterval(1000);
    TimerNT.setSingleShot(true);
    SpeakTmr.setInterval(10);
    SpeakTmr.setSingleShot(true);
    WinMIDITimer.setInterval(100);
}

void MIDI_IO::SetOffLine() {
    StatC->setVisible(true);
    StatC->setText(tr("Not Connected"));
    setLook(StatC, "#FF5959", true);
    TimerConn.start();
}

void MIDI_IO::SetOnLine(const QString& identity) {
    StatC->setVisible(true);
    StatC->setText(identity);
    setLook(StatC, "#FFFFFF", false);
    TimerConn.stop();
}

void MIDI_IO::TimerConn_Action() {
    if (!StatC->text().startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
        setLook(StatC, "#FFFFFF", false);
        StatC->setVisible(true);
        TimerConn.stop();
        return;
    }
    StatC->setVisible(!StatC->isVisible());
}
