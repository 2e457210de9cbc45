#include "librarian/WriteAlg.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/AlgDiagramTables.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/ObjAlgClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

bool holdsAlgorithm(int id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    const ObjAlgClass* a = store ? NQ1Class::At(store->Alg, id) : nullptr;
    return a && a->OK();
}

QString cell(int id, int column) {
    return column == 1 && holdsAlgorithm(id) ? QStringLiteral("Alg # ") + QString::number(id) : QString();
}

} // namespace

WriteAlg::WriteAlg(QWidget* parent) : WriteSlotDialog(tr("Write Algorithm"), &cell, parent) {
    setFixedSize(454, 202);
    BankList->setGeometry(27, 20, 216, 162);
    DestCap->setText(tr("Save alg as:"));
    DestCap->setGeometry(281, 20, 70, 18);
    DestID->setGeometry(355, 19, 79, 20);
    DestID->setFont(DestCap->font());
    CancelB->setGeometry(281, 162, 70, 20);
    WriteB->setGeometry(364, 162, 70, 20);
    // The id is picked from the list only; the field keeps it for Write.
    EFT->hide();
    NameCap->hide();
    NameText->hide();
    // The list and the buttons would take typed keys for themselves (a search, a press).
    for (QWidget* w :
         {static_cast<QWidget*>(BankList), static_cast<QWidget*>(CancelB), static_cast<QWidget*>(WriteB)})
        w->installEventFilter(this);
}

bool WriteAlg::key(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
        return false;
    Commands::Run(Commands::Names::PianoPlayKey, text);
    return true;
}

void WriteAlg::keyPressEvent(QKeyEvent* event) {
    if (key(event))
        return;
    WriteSlotDialog::keyPressEvent(event);
}

bool WriteAlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && key(static_cast<QKeyEvent*>(event)))
        return true;
    return WriteSlotDialog::eventFilter(watched, event);
}

void WriteAlg::Prepare(int code) {
    TypeX = code;
    m_chosen.reset();
    const int free = FirstFree();
    AssertObj(free > 0 ? free : kFirst);
    // The proposal reads "ID# n" until the user picks a row.
    DestID->setText(QStringLiteral("ID# ") + QString::number(Destination()));
}

void WriteAlg::Write_Action() {
    const int64_t id = Destination();
    if (holdsAlgorithm(int(id)) && TypeX == kSaveLayerAlgorithm &&
        !Platform::AskUser(this, tr("User algorithm %1 holds an algorithm. Write over it?").arg(id)))
        return;
    m_chosen = id;
    accept();
}

void WriteAlg::OpenForLayer(int channel, int layer) {
    QPointer<WriteAlg> dialog = new WriteAlg(OwnerWindow());
    dialog->Prepare(kSaveLayerAlgorithm);
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog](int type, int) {
                if (type == ObjAlgClass::kObjectType)
                    dialog->Refresh();
            });
    dialog->exec();
    if (!dialog)
        return;
    const std::optional<int64_t> chosen = dialog->Chosen();
    delete dialog.data();
    if (!chosen)
        return;
    // The layer the caller named, not whatever layer is current by now. The
    // instrument stores its edit buffer: what the diagram shows goes there
    // first, so an edit it did not take is stored all the same.
    ModelOutbound& out = ModelOutbound::current();
    if (const std::optional<QByteArray> record = CurrentAlgorithmRecord(channel, layer)) {
        ModelOutbound::PartSend send;
        send.part = ModelOutbound::EditPart::Algorithm;
        send.channel = channel;
        send.layer = layer;
        send.data = *record;
        send.flag = 1;
        // Refused while the program arrives: nothing is stored either.
        if (!out.sendPart(send))
            return;
    }
    out.writeStored({.what = ModelOutbound::Write::StoreAlgorithm, .id = *chosen, .channel = channel, .index = layer});
}
