#include "librarian/WritePreset.h"

#include "state/Declaration_Module.h"
#include "model/ObjCCSClass.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjArpClass.h"
#include "model/WriteStore.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

template <class T> QString nameIn(const NQ1Class::Array<T>& array, int id) {
    const T* object = NQ1Class::Filled(array, id);
    return object ? QString::fromLatin1(object->Name()).trimmed() : QString();
}

WriteSlotDialog::CellText cellsOf(const WriteStore::PresetKind& kind) {
    const bool arp = &kind == &WriteStore::kArpPreset;
    return [arp](int id, int column) -> QString {
        const auto& store = Declaration_Module::NQ1OBJ;
        if (column != 1 || !store)
            return {};
        return arp ? nameIn(store->Arp_Obj, id) : nameIn(store->CCS_Obj, id);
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
    m_chosen = std::make_pair(Destination(), name);
    accept();
}

void WritePreset::open(const WriteStore::PresetKind& kind, const QByteArray& name) {
    QPointer<WritePreset> dialog = new WritePreset(kind, QApplication::activeWindow());
    dialog->Prepare(name);
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog, type = kind.objectType](int changed, int) {
                if (changed == type)
                    dialog->Refresh();
            });
    dialog->exec();
    if (!dialog)
        return;
    const auto chosen = dialog->Chosen();
    const QPointer<QWidget> asker = dialog->parentWidget(); // its messages show over the window that asked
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
