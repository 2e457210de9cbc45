/*
 * Runs the modal dialog that files an arpeggiator or CC sequence preset. A static opener picks the
 * kind, open() proposes a name and slot and waits in exec(), Write_Action leaves its decision in
 * m_chosen, and open() passes that to WriteStore once the dialog is deleted. The list, the
 * free-slot search and the replace question read the store through the same storedName, so they
 * agree on which slots are taken.
 */
#include "librarian/WritePreset.h"

#include "state/Declaration_Module.h"
#include "model/ObjCCSClass.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjArpClass.h"
#include "model/WriteStore.h"
#include "platform/UserPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

template <class T> QByteArray storedName(const NQ1Class::Array<T>& array, int id) {
    const T* object = NQ1Class::Filled(array, id);
    return object ? object->Name() : QByteArray();
}

// The stored preset's name as it stands: empty only where no preset is stored.
QByteArray storedName(const WriteStore::PresetKind& kind, int id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store)
        return {};
    // The kind is recognised by its address, so callers pass kArpPreset itself; a copy of it would
    // be looked up among the CC sequences.
    return &kind == &WriteStore::kArpPreset ? storedName(store->Arp_Obj, id) : storedName(store->CCS_Obj, id);
}

QString shown(const QByteArray& name) {
    return QString::fromLatin1(name).remove(QChar(0)).trimmed();
}

WriteSlotDialog::CellText cellsOf(const WriteStore::PresetKind& kind) {
    // The kind is captured by reference and read at each paint, so it must outlive the dialog.
    return [&kind](int id, int column) -> QString {
        return column == 1 ? shown(storedName(kind, id)) : QString();
    };
}

} // namespace

WritePreset::WritePreset(const WriteStore::PresetKind& kind, QWidget* parent)
    : WriteSlotDialog(&kind == &WriteStore::kArpPreset ? tr("Write Arp Preset")
                                                       : tr("Write CC Sequencer Preset"),
                      cellsOf(kind), parent),
      m_kind(kind) {
    DestID->setGeometry(373, 0, 157, 20);
    DestID->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 64); }"));
    NameCap->setGeometry(373, 20, 166, 20);
    NameText->setGeometry(373, 44, 222, 22);
    CancelB->setGeometry(446, 180, 70, 20);
    WriteB->setGeometry(525, 180, 70, 20);
}

// FirstFree gives 0 when the range is full; the destination then falls back to 4096, and
// Write_Action asks before replacing what is there. Blanks are trimmed before the cut to 16, so
// leading ones use up no characters.
void WritePreset::Prepare(const QByteArray& name) {
    NameText->setText(QString::fromLatin1(name).trimmed().left(16));
    m_chosen.reset();
    const int free = FirstFree();
    AssertObj(free > 0 ? free : kFirst);
}

void WritePreset::Write_Action() {
    QString refused;
    const QByteArray name = WriteStore::PrintableName(NameText->text(), WriteStore::kNameLength, &refused);
    if (!refused.isEmpty()) {
        NameText->setText(QString::fromLatin1(name));
        Platform::TellUser(this, WriteStore::RefusedNote(refused));
        return;
    }
    // The raw name is tested, not the trimmed one of the list, so a preset named with blanks still
    // brings up the question.
    const QByteArray held = storedName(m_kind, int(Destination()));
    if (!held.isEmpty()) {
        QString what = QString::fromLatin1(m_kind.what);
        what[0] = what[0].toUpper();
        if (!Platform::AskUser(this, QStringLiteral("%1 %2 \"%3\" is stored there. Replace it?")
                                         .arg(what)
                                         .arg(Destination())
                                         .arg(shown(held))))
            return;
    }
    m_chosen = std::make_pair(Destination(), name);
    accept();
}

// The base class would judge by the displayed cell, where a name of blanks looks like a free slot.
bool WritePreset::Holds(int id) const {
    return !storedName(m_kind, id).isEmpty();
}

void WritePreset::open(const WriteStore::PresetKind& kind, const QByteArray& name) {
    // The window that asked: the dialog opens over it, and what is said once
    // the dialog has gone is said over it.
    const QPointer<QWidget> asker = OwnerWindow();
    // exec() runs its own event loop, in which the owner window can be destroyed and take the
    // dialog along; the QPointer then reads null and nothing is stored.
    QPointer<WritePreset> dialog = new WritePreset(kind, asker);
    dialog->Prepare(name);
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog, type = kind.objectType](int changed, int) {
                if (changed == type)
                    dialog->Refresh();
            });
    dialog->exec();
    if (!dialog)
        return;
    // Copied, because Chosen() refers to a member that goes with the dialog on the next line.
    const auto chosen = dialog->Chosen();
    delete dialog.data();
    if (chosen)
        WriteStore::StoreEditPreset(kind, chosen->first, chosen->second, asker);
}

void WritePreset::OpenForArpeggiator(const QByteArray& name) {
    open(WriteStore::kArpPreset, name);
}

void WritePreset::OpenForCCSequencer(const QByteArray& name) {
    open(WriteStore::kCCSPreset, name);
}
