/*
 * Runs the modal dialog that files a multi under a user slot. Prepare sets the use code, name and
 * proposed slot, Write_Action checks the name and slot and fills m_chosen, and OpenForEditMulti
 * stores the result after the dialog is gone. Prepare has to come before exec(), since
 * Write_Action relies on the TypeX and m_noneFree it sets.
 */
#include "librarian/WriteSTP.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/ObjMultiClass.h"
#include "model/WriteStore.h"
#include "platform/UserPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Empty text stands for a free slot as well as for a column without content: the base class's
// Holds and the replace question both test column 1.
QString cell(int id, int column) {
    if (column != 1)
        return {};
    const auto& store = Declaration_Module::NQ1OBJ;
    const ObjMultiClass* m = store ? NQ1Class::At(store->Multi, id) : nullptr;
    return m && m->OK() ? QString::fromLatin1(m->Name()).trimmed() : QString();
}

} // namespace

WriteSTP::WriteSTP(QWidget* parent) : WriteSlotDialog(tr("Write Multi"), &cell, parent) {
    DestID->setGeometry(373, 0, 157, 20);
    NameCap->setGeometry(373, 20, 166, 20);
    NameText->setGeometry(373, 44, 222, 22);
    CancelB->setGeometry(446, 180, 70, 20);
    WriteB->setGeometry(525, 180, 70, 20);
}

void WriteSTP::Prepare(int code, const QByteArray& name) {
    TypeX = code;
    NameText->setText(QString::fromLatin1(name).trimmed().left(16));
    m_chosen.reset();
    const int free = FirstFree();
    // Taken once here and not renewed by Refresh, so the replace question depends on how full the
    // range was when the dialog was prepared.
    m_noneFree = free == 0;
    AssertObj(free > 0 ? free : kFirst);
}

void WriteSTP::Write_Action() {
    QString refused;
    const QByteArray name = WriteStore::PrintableName(NameText->text(), WriteStore::kNameLength, &refused);
    if (!refused.isEmpty()) {
        NameText->setText(QString::fromLatin1(name));
        Platform::TellUser(this, WriteStore::RefusedNote(refused));
        return;
    }
    // The base class calls Write_Action after checking the range, so the id fits an int.
    const int64_t id = Destination();
    // Said over the dialog, which stays open, as the program's Write does.
    if (TypeX == kStoreEditMulti)
        if (const QString note = WriteStore::EditMultiRefusal(id); !note.isEmpty()) {
            Platform::TellUser(this, note);
            return;
        }
    const QString held = cell(int(id), 1);
    if (m_noneFree && !held.isEmpty() &&
        !Platform::AskUser(this, tr("Every user multi slot is taken. Replace multi %1 \"%2\"?").arg(id).arg(held)))
        return;
    // Set just before accept(), so a cancelled or refused dialog leaves m_chosen empty.
    m_chosen = Choice{id, name};
    accept();
}

void WriteSTP::OpenForEditMulti() {
    // Without an edit multi the name field starts empty.
    const MultiClass* multi = EditObjects::Read().multi();
    QPointer<WriteSTP> dialog = new WriteSTP(OwnerWindow());
    dialog->Prepare(kStoreEditMulti, multi ? multi->getName() : QByteArray());
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog](int type, int) {
                if (type == ObjMultiClass::kObjectType)
                    dialog->Refresh();
            });
    dialog->exec();
    if (!dialog)
        return;
    const std::optional<Choice> chosen = dialog->Chosen();
    // Read while the dialog still exists; the QPointer turns null if that window closes before the
    // store is done.
    const QPointer<QWidget> asker = dialog->parentWidget(); // its messages show over the window that asked
    delete dialog.data();
    if (chosen)
        WriteStore::StoreEditMulti(chosen->id, chosen->name, asker);
}
