#include "midi/InstrumentReturn.h"

#include "midi/MIDI_IO.h"
#include "model/EditObjects.h"
#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace InstrumentReturn {

namespace {

const char* const kKeptText = "Not Connected: edits are kept in the editor, not on the instrument";

QString editedWhat() {
    QStringList channels;
    for (int c = 0; c < 16; ++c)
        if (InstrumentPresence::EditedWhileAway.test(size_t(c)))
            channels << QString::number(c + 1);
    QString what;
    if (!channels.isEmpty())
        what = (channels.size() == 1 ? QObject::tr("the program on channel %1") : QObject::tr("the programs on "
                                                                                              "channels %1"))
                   .arg(channels.join(QStringLiteral(", ")));
    if (InstrumentPresence::MultiEditedWhileAway)
        what += (what.isEmpty() ? QString() : QObject::tr(" and ")) + QObject::tr("the multi");
    return what;
}

// Sends each edited program whole into its channel's edit buffer.
void sendEditedPrograms() {
    for (int c = 0; c < 16; ++c) {
        if (!InstrumentPresence::EditedWhileAway.test(size_t(c)))
            continue;
        if (NQ1ProgClass* p = EditObjects::Get().program(c))
            p->Send(c, 0, true);
    }
}

void settle() {
    const bool edited = InstrumentPresence::EditedWhileAway.any() || InstrumentPresence::MultiEditedWhileAway;
    if (edited) {
        const QString what = editedWhat();
        const bool programs = InstrumentPresence::EditedWhileAway.any();
        const bool send =
            programs && Platform::AskUser(Platform::NoWindow, QObject::tr("The instrument is back. Edits made to %1 while it was "
                                                      "away are not on it. Send the edited program to the "
                                                      "instrument? No takes the instrument's instead.")
                                              .arg(what));
        if (send)
            sendEditedPrograms();
    }
    InstrumentPresence::Forget();
    emit ModelNotifications::instance().instrumentReturned();
}

} // namespace

void StartUp() {
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::editsKeptWhileAway, [] {
        if (InstrumentPresence::Away && MIDI_IO::exists())
            MIDI_IO::instance().SetNoAnswer(QObject::tr(kKeptText));
    });
}

void Gone() {
    InstrumentPresence::Away = true;
}

void Back() {
    if (!InstrumentPresence::Away)
        return;
    InstrumentPresence::Away = false;
    // Asked outside the reply that ended the start-up answers.
    QTimer::singleShot(0, [] { Platform::Guarded("the instrument came back", settle); });
}

} // namespace InstrumentReturn
