/*
 * Asks for a slot and a name for an effect chain, then stores the edited chain there and hands it
 * to its effect. Prepare fills the dialog, AssertObj moves the destination to a free slot, and
 * Write_Action checks the name and leaves the result in m_chosen. OpenForEditChain runs that
 * sequence modally, copies the result out, deletes the dialog and only then starts the store.
 */
#include "librarian/WriteFX.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjFXChainClass.h"
#include "model/WriteStore.h"
#include "params/FX_Module.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/values/FitLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

// An empty text doubles as the sign of a free slot: AssertObj and Write_Action both test column 1
// for it. A change to what this returns therefore also changes which slots may be written without
// a question.
QString cell(int id, int column) {
    if (column != 1)
        return {};
    const auto& store = Declaration_Module::NQ1OBJ;
    const ObjFXChainClass* c = store ? NQ1Class::At(store->FXXChain, id) : nullptr;
    return c ? QString::fromLatin1(c->Name()).trimmed() : QString();
}

} // namespace

WriteFX::WriteFX(QWidget* parent) : WriteSlotDialog(tr("Save FX Chain"), &cell, parent) {
    setFixedSize(603, 202);
    DestCap->setGeometry(13, 3, 75, 20);
    DestID->setGeometry(90, 3, 105, 20);
    EFT->setGeometry(257, 1, 80, 22);
    EFT->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    BankList->setGeometry(13, 28, 324, 162);
    NameCap->setGeometry(361, 35, 166, 20);
    NameText->setGeometry(361, 55, 222, 22);
    Stat = new FitLabel(QStringLiteral("-"), this);
    Stat->setGeometry(361, 3, 222, 13);
    Stat->hide();
    PBar = new QProgressBar(this);
    PBar->setGeometry(361, 19, 222, 13);
    PBar->setMaximum(100);
    PBar->setTextVisible(false);
    PBar->hide();
    CancelB->setGeometry(437, 170, 70, 20);
    WriteB->setGeometry(515, 170, 70, 20);
}

// The old choice is dropped so that a cancelled dialog reports nothing. AssertObj comes last and
// may move the destination past the one given.
void WriteFX::Prepare(int64_t destination, int code, int layer, const QByteArray& name) {
    TypeX = code;
    C_Layer = layer;
    NameText->setText(QString::fromLatin1(name).trimmed().left(16));
    m_chosen.reset();
    AssertObj(destination);
}

// Clamps the id into the user range, then searches upwards only. If 4100 and 4101 are taken and
// 4102 is free, asking for 4100 selects 4102. Free slots below the id are not considered, and when
// none is found the clamped id stays.
void WriteFX::AssertObj(int64_t id) {
    id = std::clamp<int64_t>(id, kFirst, kLast);
    for (int64_t i = id; i <= kLast; ++i)
        if (cell(int(i), 1).isEmpty()) {
            id = i;
            break;
        }
    WriteSlotDialog::AssertObj(id);
}

void WriteFX::Write_Action() {
    if (TypeX != kStoreEditChain && TypeX != kChooseForLoader)
        return;
    QString refused;
    const QByteArray name = WriteStore::PrintableName(NameText->text(), WriteStore::kNameLength, &refused);
    // A name with refused characters stops only a store. The cleaned name is put in the field and
    // the dialog stays open, so the user sees it before pressing Write again. When only choosing
    // an id for a loaded chain, the name does not hold up the choice.
    if (!refused.isEmpty() && TypeX == kStoreEditChain) {
        NameText->setText(QString::fromLatin1(name));
        Platform::TellUser(this, WriteStore::RefusedNote(refused));
        return;
    }
    const int64_t id = Destination();
    const QString held = cell(int(id), 1);
    // AssertObj skips taken slots, so a held name here normally means that none was free from this
    // id to the end, which is what the question says.
    if (!held.isEmpty() &&
        !Platform::AskUser(this, tr("Every user effect chain slot from %1 on is taken. Replace effect chain %1 \"%2\"?")
                               .arg(id)
                               .arg(held)))
        return;
    m_chosen = Choice{id, name};
    accept();
}

void WriteFX::OpenForEditChain(int64_t destination, int layer, const QByteArray& name, int chain) {
    namespace D = Declaration_Module;
    // A guarded pointer, because the dialog can be destroyed with its parent while exec runs its
    // own event loop. It then reads null and the function leaves without storing.
    QPointer<WriteFX> dialog = new WriteFX(OwnerWindow());
    dialog->Prepare(destination, kStoreEditChain, layer, name);
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog](int type, int) {
                if (type == ObjFXChainClass::kObjectType)
                    dialog->Refresh();
            });
    dialog->exec();
    if (!dialog)
        return;
    // Copied by value, since the dialog that holds the choice is deleted before the store begins.
    const std::optional<Choice> chosen = dialog->Chosen();
    const int chosenLayer = dialog->C_Layer;
    const QPointer<QWidget> asker = dialog->parentWidget(); // its messages show over the window that asked
    delete dialog.data();
    if (!chosen)
        return;
    D::Cur_FXChain = int(chosen->id);
    // Only a chain read back from the instrument is given to its effect.
    if (WriteStore::StoreEditChain(chosen->id, chosen->name, chain, asker) != WriteStore::Outcome::Stored)
        return;
    FX_Module::FXCHANGED = false; // the edited chain is written
    Commands::Run(Commands::Names::EffectChainGive, D::Cur_LayerPlus, D::Cur_FXChannel, chosenLayer,
                  chosen->id);
}
