#include "model/WriteStore.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "midi/Model_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <QObject>

#include <exception>
#include <optional>

namespace WriteStore {

namespace {

constexpr int kStoreFlag = 17;

QString quoted(const QByteArray& name) {
    return QString::fromLatin1(name).trimmed();
}

// Reads the object back behind the transfer window; true when the store
// announced the object during the read.
bool readBack(int type, int operation, int64_t id) {
    bool arrived = false;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &context,
                     [&](int changedType, int number) {
                         if (changedType == type && number == id)
                             arrived = true;
                     });
    ModelOutbound::current().readObject(operation, -1, 0, 0, id);
    return arrived;
}

// Runs the queue built by the caller; false (and the user told) when the
// instrument did not acknowledge every message.
bool runAcknowledged(const QString& what, int64_t id) {
    if (ModelOutbound::current().runQueue())
        return true;
    Platform::TellUser(Platform::NoWindow, QObject::tr("The instrument did not acknowledge the store command for %1 %2 (refused, "
                                   "no answer or cancelled). Nothing was stored.")
                           .arg(what)
                           .arg(id));
    return false;
}

bool userId(int64_t id) {
    return id >= kFirstUserId && id <= kLastUserId;
}

// The store command of area queued alone and run: nothing when the instrument
// acknowledged it, else why not (the user told). kind names the object for
// the user ("Multi", "Effect chain"), what for the acknowledgement note.
std::optional<Outcome> storeAcknowledged(const char* kind, const char* what, int area, int64_t id,
                                         const QByteArray& name, int64_t index = 0) {
    const QByteArray store = StoreCommand(area, id, 0, name, index);
    if (!userId(id) || store.isEmpty()) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("%1 %2 was not stored: only user slots (%3 to %4) are written.")
                               .arg(QLatin1String(kind))
                               .arg(id)
                               .arg(kFirstUserId)
                               .arg(kLastUserId));
        return Outcome::NotSent;
    }
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    if (!out.queueMessage(store, QStringLiteral("Storing... %1  %2").arg(id).arg(quoted(name)), area) ||
        !runAcknowledged(QLatin1String(what), id))
        return Outcome::NotAcknowledged;
    return std::nullopt;
}

} // namespace

QByteArray PrintableName(const QString& typed, int maxLength, QString* refused) {
    QByteArray name;
    QString left;
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= 32 && u <= 126) {
            if (name.size() < maxLength)
                name.append(char(u));
        } else if (!left.contains(c)) {
            left.append(c);
        }
    }
    if (refused)
        *refused = left;
    return name;
}

QString RefusedNote(const QString& refused) {
    if (refused.isEmpty())
        return {};
    QStringList shown;
    for (const QChar c : refused)
        shown << (c.unicode() >= 32 && c.unicode() != 127 ? QStringLiteral("\"%1\"").arg(c)
                                                          : QStringLiteral("code %1").arg(int(c.unicode())));
    return QObject::tr("A name holds only plain letters, digits and punctuation; left out: %1.")
        .arg(shown.join(QStringLiteral(", ")));
}

QByteArray StoreCommand(int area, int64_t id, int channel, const QByteArray& name, int64_t index) {
    if (id < 1)
        return {};
    return Model_Module::Dump_Print(id, area, channel, 0, index, MacModule::FixName(name) + char(0xF7),
                                    kStoreFlag);
}

Outcome StoreEditProgram(int channel, int64_t id, const QByteArray& name, int catM, int catS) {
    NQ1ProgClass* edit = EditObjects::Get().program(channel);
    const QByteArray store = StoreCommand(codeOf(Area::Program), id, channel, name);
    if (!userId(id) || !edit || store.isEmpty()) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("Program %1 was not stored: only user slots (%2 to %3) are written.")
                               .arg(id)
                               .arg(kFirstUserId)
                               .arg(kLastUserId));
        return Outcome::NotSent;
    }
    // Refused at once: with no instrument to take it, the store command would
    // only wait for an answer that cannot come.
    if (!ModelOutbound::current().instrumentConnected()) {
        const bool nothing = edit->DAT_C.size() < NQ1ProgClass::kCommonSize;
        const QString why = nothing ? QObject::tr("the instrument is not connected, and the edit program of "
                                                  "channel %1 holds nothing to write")
                                          .arg(channel + 1)
                                    : QObject::tr("the instrument is not connected");
        Platform::TellUser(Platform::NoWindow,
                           QObject::tr("Program %1 was not stored: %2.").arg(id).arg(why));
        return Outcome::NotSent;
    }
    // The store command stores the instrument's edit buffer under the name and
    // categories of the edit program: both must be the program the channel holds.
    if (const QString note = edit->MixedNote(channel, "written"); !note.isEmpty()) {
        Platform::LogError("program write", note.toUtf8().constData());
        emit ModelNotifications::instance().statusNote(note);
        return Outcome::NotSent;
    }
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    const QString label = QStringLiteral("Storing... %1  %2").arg(id).arg(quoted(name));
    // Categories chosen in the dialog reach the edit buffer first, acknowledged
    // before the store command takes the edit program.
    const bool categories = catM >= 0 && (edit->ProgramCatM != catM || edit->ProgramCatS != catS);
    const int64_t keptM = edit->ProgramCatM;
    const int64_t keptS = edit->ProgramCatS;
    if (categories) {
        edit->ProgramCatM = catM;
        edit->ProgramCatS = catS;
        QByteArray common;
        try {
            edit->CollectCommon();
            common = Model_Module::Dump_Print(0, codeOf(Area::Program), channel, 0, 0, edit->PackCommon(), 1);
        } catch (const std::exception&) {
            common.clear();
        }
        if (common.isEmpty()) {
            edit->ProgramCatM = keptM;
            edit->ProgramCatS = keptS;
            Platform::TellUser(Platform::NoWindow,
                QObject::tr("Program %1 was not stored: the categories cannot be set before the "
                            "edit program of channel %2 has arrived from the instrument.")
                    .arg(id)
                    .arg(channel + 1));
            return Outcome::NotSent;
        }
        out.queueMessage(common, label, codeOf(Area::Program));
    }
    if (!out.queueMessage(store, label, codeOf(Area::Program)) ||
        !runAcknowledged(QStringLiteral("program"), id)) {
        if (categories) {
            // The edit program keeps what the instrument is known to hold.
            edit->ProgramCatM = keptM;
            edit->ProgramCatS = keptS;
            edit->CollectCommon();
        }
        return Outcome::NotAcknowledged;
    }
    if (categories)
        emit ModelNotifications::instance().programPartChanged(channel,
                                                               ModelNotifications::ProgramPart::Common);
    // What the channel holds is the program just stored: the edit program is it.
    if (edit->WholeProgram() || !edit->AnyTaken())
        edit->TakenFrom(id);
    out.sendCommand(ModelOutbound::Command::ProgramChange, channel, id);
    if (!readBack(ObjProgramClass::kObjectType, codeOf(TransferOperation::ReadProgram), id)) {
        Platform::TellUser(Platform::NoWindow,
            QObject::tr("Program %1 \"%2\" was stored, but reading it back from the instrument "
                        "failed: the bank list still shows what it held before.")
                .arg(id)
                .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    return Outcome::Stored;
}

Outcome StoreEditMulti(int64_t id, const QByteArray& name) {
    if (const auto refused = storeAcknowledged("Multi", "multi", codeOf(Area::Multi), id, name))
        return *refused;
    ModelOutbound& out = ModelOutbound::current();
    // Read back before the multi change: the change loads the store's copy
    // into the edit multi, which must be the one just stored.
    if (!readBack(ObjMultiClass::kObjectType, codeOf(TransferOperation::ReadMulti), id)) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("Multi %1 \"%2\" was stored, but reading it back from the instrument "
                                       "failed: the current multi was not changed.")
                               .arg(id)
                               .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    out.sendCommand(ModelOutbound::Command::MultiChange, id);
    return Outcome::Stored;
}

const PresetKind kArpPreset{codeOf(Area::ArpPreset), codeOf(ObjectType::ArpPreset),
                            codeOf(TransferOperation::ReadArpPreset), "arpeggiator preset"};
const PresetKind kCCSPreset{codeOf(Area::CCSPreset), codeOf(ObjectType::CCSPreset),
                            codeOf(TransferOperation::ReadCCSPreset), "CC sequencer preset"};

Outcome StoreEditPreset(const PresetKind& kind, int64_t id, const QByteArray& name) {
    const QString what = QString::fromLatin1(kind.what);
    const QByteArray store = StoreCommand(kind.area, id, 0, name);
    if (id >= 1 && id < kFirstUserId && &kind == &kArpPreset) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("Cannot save object to the ROM area."));
        return Outcome::NotSent;
    }
    if (!userId(id) || store.isEmpty()) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("The %1 %2 was not stored: only user slots (%3 to %4) are written.")
                               .arg(what)
                               .arg(id)
                               .arg(kFirstUserId)
                               .arg(kLastUserId));
        return Outcome::NotSent;
    }
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    if (!out.queueMessage(store, QStringLiteral("Storing... %1  %2").arg(id).arg(quoted(name)), kind.area) ||
        !runAcknowledged(what, id))
        return Outcome::NotAcknowledged;
    const bool arrived = readBack(kind.objectType, kind.readOperation, id);
    if (!arrived) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("The %1 %2 \"%3\" was stored, but reading it back from the instrument "
                                       "failed: the list still shows what the slot held before.")
                               .arg(what)
                               .arg(id)
                               .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    return Outcome::Stored;
}

Outcome StoreEditChain(int64_t id, const QByteArray& name, int64_t chain) {
    if (const auto refused =
            storeAcknowledged("Effect chain", "effect chain", codeOf(Area::EffectChain), id, name, chain))
        return *refused;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::EffectBoxLeave, chain);
    // Read back once the store was acknowledged, not after a fixed delay.
    if (!readBack(codeOf(ObjectType::EffectChain), codeOf(TransferOperation::ReadChain), id)) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("Effect chain %1 \"%2\" was stored, but reading it back from the "
                                       "instrument failed: it was not made the chain of its effect.")
                               .arg(id)
                               .arg(quoted(name)));
        return Outcome::ReadBackMissing;
    }
    return Outcome::Stored;
}

} // namespace WriteStore
