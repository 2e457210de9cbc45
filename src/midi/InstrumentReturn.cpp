#include "midi/InstrumentReturn.h"

#include "midi/Connection.h"
#include "model/ChannelPrograms.h"
#include "model/EditObjects.h"
#include "model/InstrumentOperation.h"
#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/StoredObjectLookup.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <bitset>
#include <utility>

namespace InstrumentReturn {

namespace {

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

// By channel, whether it came back on another program than its edits were made on.
using Moved = std::bitset<16>;

Moved movedChannels() {
    Moved moved;
    for (int c = 0; c < 16; ++c)
        moved[size_t(c)] =
            InstrumentPresence::EditedWhileAway.test(size_t(c)) &&
            Declaration_Module::CUR_Prg[size_t(c)] != InstrumentPresence::EditedProgram[size_t(c)];
    return moved;
}

// A program by number and, where known, name: program 4096 "Fake Grand".
QString programText(int number, const QByteArray& name) {
    const QByteArray shown = name.trimmed();
    return shown.isEmpty() ? QObject::tr("program %1").arg(number)
                           : QObject::tr("program %1 \"%2\"").arg(number).arg(QString::fromLatin1(shown));
}

QByteArray storedName(int number) {
    const auto store = Declaration_Module::NQ1OBJ;
    const ObjProgramClass* p = store ? StoredObjectLookup::Program(*store, number) : nullptr;
    return p && p->OK() ? p->Name() : QByteArray();
}

// The program the edit program of the channel is: the one its parts were
// taken from, else the channel's program at the last edit while away.
int editedProgram(int c) {
    const NQ1ProgClass* p = EditObjects::Read().program(c);
    const int64_t of = p ? p->CommonProgram() : NQ1ProgClass::kNoProgram;
    return of != NQ1ProgClass::kNoProgram ? int(of) : InstrumentPresence::EditedProgram[size_t(c)];
}

// For each channel that came back on another program: which one it holds
// now, and that Yes selects the edited one first.
QString movedWhat(const Moved& moved) {
    QString text;
    for (int c = 0; c < 16; ++c) {
        if (!moved.test(size_t(c)))
            continue;
        const int now = Declaration_Module::CUR_Prg[size_t(c)];
        const int edited = editedProgram(c);
        const NQ1ProgClass* p = EditObjects::Read().program(c);
        text += QObject::tr(" Channel %1 now holds %2, not the edited %3; Yes selects program %4 first.")
                    .arg(QString::number(c + 1), programText(now, storedName(now)),
                         programText(edited, p ? p->ProgramName() : QByteArray()), QString::number(edited));
    }
    return text;
}

void tell(const QString& note) {
    emit ModelNotifications::instance().statusNote(note);
}

// Edit programs still being completed before they are sent; the open
// windows ask again only once they are out, or their answers (the
// instrument's program before the send) would replace the edits.
int s_completing = 0;
// Whether the instrument has answered since the start, and the starts so far.
bool s_answeredBefore = false;
int s_starts = 0;
bool s_returnHeld = false;

// asked: the user answered the return's question just before.
void announceReturn(bool asked = false) {
    if (s_completing > 0) {
        s_returnHeld = true;
        return;
    }
    s_returnHeld = false;
    struct Told {
        explicit Told(bool asked) { InstrumentPresence::ReturnJustAsked = asked; }
        ~Told() { InstrumentPresence::ReturnJustAsked = false; }
    } told(asked);
    // Every open window asks again; a part one of them (or the return) has
    // asked already goes out once.
    const ModelOutbound::AtReturn once;
    emit ModelNotifications::instance().instrumentReturned();
}

// Sends the edit program once the instrument has brought what it lacked of
// the channel's program (asked here), and says what was done. False when
// nothing was asked.
bool completeAndSend(int c) {
    const int program = Declaration_Module::CUR_Prg[size_t(c)];
    const QString missing = ChannelPrograms::Missing(c);
    ++s_completing;
    const bool asked =
        ChannelPrograms::AskMissing(c, [c, program, missing](const InstrumentOperation::Result& result) {
            const struct Done {
                ~Done() {
                    if (--s_completing == 0 && s_returnHeld)
                        announceReturn();
                }
            } done;
            NQ1ProgClass* p = EditObjects::Get().program(c);
            if (result.outcome == InstrumentOperation::Outcome::Cancelled)
                return; // the program quits
            if (!result.ok() || !p) {
                // Gone again meanwhile: the edits are kept for its next return.
                if (InstrumentPresence::Away) {
                    InstrumentPresence::EditedWhileAway.set(size_t(c));
                    InstrumentPresence::EditedProgram[size_t(c)] = program;
                }
                tell(QObject::tr("The edited program of channel %1 was not sent: %2 did not arrive from the "
                                 "instrument.")
                         .arg(c + 1)
                         .arg(result.missing));
                return;
            }
            // The send refuses, and says why, what is not the channel's program whole.
            if (!p->Send(c, 0, true))
                return;
            ChannelPrograms::HeldAsIs(c);
            tell(QObject::tr("Program %1 was sent to channel %2 with the edits made while the instrument was "
                             "away, after %3 came from the instrument.")
                     .arg(program)
                     .arg(c + 1)
                     .arg(missing));
        });
    if (!asked)
        --s_completing;
    return asked;
}

// Sends each edited program whole into its channel's edit buffer; a channel
// that came back on another program first selects the edited one again, so
// no program's edits reach another program's buffer. An edit program that
// lacks part of its program is sent once the instrument brought the rest.
void sendEditedPrograms(const Moved& moved) {
    for (int c = 0; c < 16; ++c) {
        if (!InstrumentPresence::EditedWhileAway.test(size_t(c)))
            continue;
        NQ1ProgClass* p = EditObjects::Get().program(c);
        if (!p)
            continue;
        const int edited = editedProgram(c);
        if (p->CommonArriving()) {
            // The edits were made on what the edit program held before: none
            // of it is the program's. The channel's program is followed below.
            tell(QObject::tr(
                     "The edits made to channel %1 while the instrument was away were not sent: nothing "
                     "of program %2 had arrived from the instrument when they were made. The "
                     "instrument's program is read again.")
                     .arg(c + 1)
                     .arg(edited));
            continue;
        }
        if (moved.test(size_t(c)))
            ModelOutbound::current().sendCommand(ModelOutbound::Command::ProgramChange, c, edited);
        const int held = Declaration_Module::CUR_Prg[size_t(c)];
        if (p->CommonProgram() == held && p->WholeProgram() != held && !p->HoldsPartsOfOtherThan(held)) {
            // Its replies are the program's again, not kept edits overwritten.
            InstrumentPresence::EditedWhileAway.reset(size_t(c));
            if (completeAndSend(c))
                continue;
        }
        // The send itself refuses an edit program that is not the program
        // the channel holds, whole, and says so.
        if (p->Send(c, 0, true))
            ChannelPrograms::HeldAsIs(c);
    }
}

// One question at a time: a return while it is asked is folded into it, and
// the answer acts on what holds when it is given. Its text follows: a return
// that changes what it says withdraws it, and it is asked anew.
bool s_asking = false;
QPointer<QObject> s_asker;
QString s_asked;
bool s_withdrawn = false;

QString question() {
    return QObject::tr("The instrument is back. Edits made to %1 while it was away are not on it.%2 Send the "
                       "edited program to the instrument? No takes the instrument's instead.")
        .arg(editedWhat(), movedWhat(movedChannels()));
}

// Asks until answered; false for No or no answer.
bool ask() {
    for (;;) {
        QWidget* owner = Commands::Call(Commands::Names::MainWindowAsks).value_or(nullptr);
        // The question's own asker: deleted, the box goes.
        QPointer<QObject> asker = new QObject(owner);
        s_asker = asker;
        s_asked = question();
        s_withdrawn = false;
        const bool yes = Platform::AskUser(asker, s_asked);
        delete asker.data();
        if (!std::exchange(s_withdrawn, false) || InstrumentPresence::Away ||
            !InstrumentPresence::EditedWhileAway.any())
            return yes;
    }
}

void settle() {
    // Gone again before this return settled: what it would ask goes into
    // nothing yet would count as asked. The next return settles.
    if (InstrumentPresence::Away)
        return;
    if (s_asking) {
        // The question up answers for this return too; it says what holds now.
        if (s_asker && question() != s_asked) {
            s_withdrawn = true;
            delete s_asker.data();
        }
        return;
    }
    const bool asked = InstrumentPresence::EditedWhileAway.any();
    if (asked) {
        s_asking = true;
        bool send = false;
        {
            struct Asked {
                ~Asked() { s_asking = false; }
            } asked;
            send = ask();
        }
        // Gone again under the question: the edits stay kept for its next return.
        if (InstrumentPresence::Away)
            return;
        if (send)
            sendEditedPrograms(movedChannels());
    }
    InstrumentPresence::Forget();
    // Every edit program that holds something becomes again what its channel
    // holds now, read from the instrument.
    ChannelPrograms::FollowFilled();
    announceReturn(asked);
}

} // namespace

void Forget() {
    s_answeredBefore = false;
    ++s_starts;
    // A new start has asked nothing yet.
    ModelOutbound::ReturnBegins();
}

void StartUp() {
    Forget();
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::editsKeptWhileAway, [] {
        if (InstrumentPresence::Away)
            Connection::instance().EditsKept();
    });
}

void Gone() {
    InstrumentPresence::Away = true;
    ChannelPrograms::InstrumentGone();
}

void Back() {
    const bool first = !std::exchange(s_answeredBefore, true);
    if (!InstrumentPresence::Away) {
        // Windows opened before the instrument first answered (switched on
        // late, or a MIDI server slow to take the program) asked into nothing.
        if (first)
            QTimer::singleShot(0, [start = s_starts] {
                if (start == s_starts) // not for a later start's windows
                    emit ModelNotifications::instance().instrumentAnsweredFirst();
            });
        return;
    }
    InstrumentPresence::Away = false;
    ModelOutbound::ReturnBegins();
    // Asked outside the reply that ended the start-up answers.
    QTimer::singleShot(0, [] { Platform::Guarded("the instrument came back", settle); });
}

} // namespace InstrumentReturn
