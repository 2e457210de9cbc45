/*
 * Stores a song, pattern, table or preset given as raw bytes under an id the user picks. The
 * kKinds table supplies the title and id range for each type, so one dialog serves them all.
 * Prepare loads the data and name, Write_Action merges the edited name into the data and records
 * the choice, and Open sends the result through ModelOutbound once the dialog has gone. Other
 * windows are notified only after the transfer has succeeded.
 */
#include "librarian/WriteObj.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/WriteStore.h"
#include "platform/UserPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>


namespace {

// The name takes the first 20 bytes of the object's data, so this is both the field's length limit
// and the size of the part Write_Action overwrites.
constexpr int kNameBytes = 20;

// Each row is the object type, the title word and the first and last id that may be written.
// Dialogs keep a reference to their row, so the table must have static lifetime.
const WriteObj::Kind kKinds[] = {
    {112, "Song", 4096, 8191},          {163, "Shift Pattern", 4096, 8191},
    {168, "Arp Preset", 4096, 8191},    {174, "CCS Preset", 4096, 8191},
    {164, "Velocity Pattern", 4096, 8191}, {103, "Intonation Table", 1, 132},
};

// Gives an empty name when there is no store or when the object is not OK. The list and the
// replace question both rely on this.
QString nameAt(int type, int64_t id) {
    QString name;
    if (const auto& store = Declaration_Module::NQ1OBJ)
        store->Visit(type, id, [&](auto& object) {
            if (object.OK())
                name = QString::fromLatin1(object.Name()).trimmed();
            return true;
        });
    return name;
}

} // namespace

const WriteObj::Kind* WriteObj::KindOf(int type) {
    for (const Kind& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

WriteObj::WriteObj(const Kind& kind, QWidget* parent)
    : WriteSlotDialog(QStringLiteral("Save ") + QLatin1String(kind.name),
                      [type = kind.type](int id, int column) { return column == 1 ? nameAt(type, id) : QString(); },
                      parent),
      m_kind(kind) {
    setFixedSize(603, 202);
    // Replaces the base dialog's range with that of the kind. Intonation tables, for instance, use
    // 1 to 132 while the other kinds use 4096 to 8191.
    SetRange(kind.first, kind.last);
    DestCap->setGeometry(13, 3, 75, 20);
    DestID->setGeometry(90, 3, 105, 20);
    DestID->setStyleSheet(QStringLiteral("QLabel { color: #000040; }"));
    EFT->setGeometry(257, 1, 80, 22);
    EFT->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    BankList->setGeometry(13, 28, 324, 162);
    NameCap->setGeometry(361, 32, 166, 20);
    NameText->setGeometry(361, 52, 222, 22);
    NameText->setMaxLength(kNameBytes);
    CancelB->setGeometry(438, 170, 70, 20);
    WriteB->setGeometry(513, 170, 70, 20);
}

void WriteObj::Prepare(int64_t destination, int mode, const QByteArray& data, const QByteArray& name) {
    TypeX = mode;
    m_data = data;
    m_chosen.reset();
    QByteArray shown = name;
    // Stored names are padded with zero bytes. Removing them keeps the padding out of the text
    // field, where it would count as characters: "Bass" in a 20-byte field loses 16.
    while (shown.endsWith('\0'))
        shown.chop(1);
    NameText->setText(QString::fromLatin1(shown));
    // Only -1 asks for a proposal. When no slot is free it falls back to the first id of the kind,
    // and Write then asks before replacing what is there.
    if (destination == -1) {
        const int free = FirstFree();
        destination = free > 0 ? free : First();
    }
    AssertObj(destination);
}

void WriteObj::Write_Action() {
    // Choosing an id needs neither a name check nor a replace question, and the choice carries no
    // data.
    if (TypeX == kChooseOnly) {
        m_chosen = Choice{Destination(), {}};
        accept();
        return;
    }
    QString refused;
    const QByteArray name = WriteStore::PrintableName(NameText->text(), kNameBytes, &refused);
    if (!refused.isEmpty()) {
        NameText->setText(QString::fromLatin1(name));
        Platform::TellUser(this, WriteStore::RefusedNote(refused));
        return;
    }
    const int64_t id = Destination();
    const QString held = nameAt(m_kind.type, id);
    if (!held.isEmpty() &&
        !Platform::AskUser(this, tr("%1 %2 \"%3\" is stored there. Replace it?")
                               .arg(QLatin1String(m_kind.name))
                               .arg(id)
                               .arg(held)))
        return;
    QByteArray data = m_data;
    // Data shorter than the name field is grown with zeros first, so the replace below covers
    // exactly 20 bytes and whatever follows the name keeps its offset. A shorter name is padded
    // with zeros, which also wipes the rest of the old one.
    if (data.size() < kNameBytes)
        data.resize(kNameBytes, '\0');
    data.replace(0, kNameBytes, name.leftJustified(kNameBytes, '\0'));
    m_chosen = Choice{id, data};
    accept();
}

// Returns false for an unknown type, a missing store, a cancelled dialog or a failed transfer, and
// true only when the queue ran to its end.
bool WriteObj::Open(int64_t destination, int type, const QByteArray& data, const QByteArray& name) {
    const Kind* kind = KindOf(type);
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!kind || !store)
        return false;
    QPointer<WriteObj> dialog = new WriteObj(*kind, OwnerWindow());
    dialog->Prepare(destination, 0, data, name);
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog, type](int changed, int) {
                if (changed == type)
                    dialog->Refresh();
            });
    dialog->exec();
    std::optional<Choice> chosen;
    QPointer<QWidget> asker; // its messages show over the window that asked
    // If the dialog was destroyed during exec, chosen stays empty and the store step is skipped.
    if (dialog) {
        chosen = dialog->Chosen();
        asker = dialog->parentWidget();
        delete dialog.data();
    }
    bool stored = false;
    if (chosen && !chosen->data.isEmpty() &&
        !WriteStore::RefusedOffline(
            asker, QObject::tr("%1 %2 was not stored").arg(QLatin1String(kind->name)).arg(chosen->id))) {
        // The store's slot takes the object only once the instrument acknowledged it.
        const MemoryBlock image = MemoryBlock::fromByteArray(chosen->data);
        ModelOutbound::ObjectWrite write;
        write.type = type;
        write.id = chosen->id;
        write.image = &image;
        write.name = chosen->data.left(kNameBytes);
        while (write.name.endsWith('\0'))
            write.name.chop(1);
        const QByteArray prefix = QByteArray(kind->name) + ' ';
        write.prefix = prefix.constData();
        ModelOutbound& out = ModelOutbound::current();
        out.newQueue();
        const bool queued = out.queueObject(write);
        // The queue runs only if the object was accepted into it. The two failures are kept apart
        // because just the unqueued one still needs a message here.
        stored = queued && out.runQueue();
        // The store holds it now: open choosers list it.
        if (stored)
            emit ModelNotifications::instance().storedObjectChanged(type, int(chosen->id));
        // A run that ended unstored has said why in its transfer window (or the user cancelled it
        // there); only a write that never got that far is told here.
        if (!queued)
            Platform::TellUser(asker,
                               QObject::tr("The instrument did not acknowledge %1 %2 (refused, no answer or "
                                           "cancelled): it was not stored.")
                                   .arg(QLatin1String(kind->name))
                                   .arg(chosen->id));
    }
    // The store marked the kind it took: its working copy follows beside the window.
    return stored;
}
