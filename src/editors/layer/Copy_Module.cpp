#include "editors/layer/Copy_Module.h"

#include "app/EditorWindow.h"
#include "app/MacModule.h"
#include "editors/layer/LayerCommandWait.h"
#include "files/NQ1_File_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"

#include <QApplication>

namespace Copy_Module {

namespace {

constexpr int kAdd = 2;
constexpr int kDuplicate = 3;
constexpr int kDelete = 4;

// Sends the command, asks for the program's common part (it carries the
// layer count) and waits, in a window the user may cancel, until it arrives
// or the time-out passes.
bool runCommand(int channel, ModelOutbound::LayerCommand command, int64_t layer, int64_t value,
                const QString& what, const QString& shown) {
    if (channel < 0 || channel > 15) {
        Platform::LogError("Copy_Module", "layer command for a channel out of range; nothing sent");
        return false;
    }
    if (!ModelOutbound::current().sendLayerCommand(command, channel, layer, value)) {
        Platform::TellUser(QStringLiteral("%1 could not be sent to the instrument.").arg(what));
        return false;
    }
    LayerCommandWait wait(channel, shown);
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
    switch (wait.Wait(LayerCommandTimeoutMs)) {
    case LayerCommandWait::Outcome::Arrived:
        return true;
    case LayerCommandWait::Outcome::Cancelled:
        Platform::LogError("Copy_Module", "the wait for the program after a layer command was cancelled");
        return false;
    case LayerCommandWait::Outcome::TimedOut:
        break;
    }
    Platform::TellUser(
        QStringLiteral("%1: the program of channel %2 did not arrive from the instrument "
                       "afterwards, so its layers may not be shown as the instrument holds them.")
            .arg(what)
            .arg(channel + 1));
    return false;
}

} // namespace

void Copy_Layer_Fun(const QByteArray& name, const QByteArray& data) {
    QByteArray record = name;
    MacModule::NameStrN(record, 20);
    Copy_Layer = record + NQ1_File_Module::Format_DATA(data);
}

QByteArray CopiedLayerName() {
    return Copy_Layer.left(20);
}

QByteArray CopiedLayerBlock() {
    return Copy_Layer.size() > 20 ? NQ1_File_Module::U_Format_DATA(Copy_Layer.mid(20)) : QByteArray();
}

namespace {

// The layer as the channel's edit program holds it now.
bool copyEditLayer(int channel, int64_t layer) {
    const LayerIntClass* l = EditObjects::Read().layer(channel, layer);
    if (!l) {
        Platform::LogError("Copy_Module::CALL_Layer_Copy", "no such layer to copy");
        return false;
    }
    Copy_Layer_Fun(l->Layer_Name(), l->MLbL.toByteArray());
    return true;
}

} // namespace

bool CALL_Layer_Copy(int64_t skip, int channel, int64_t layer) {
    if (skip != 0)
        return false;
    if (!EditObjects::Read().layer(channel, layer)) {
        Platform::LogError("Copy_Module::CALL_Layer_Copy", "no such layer to copy");
        return false;
    }
    // No instrument has answered: the editor's layer is the only one there is,
    // and waiting for a reply that cannot come would only delay the copy.
    if (!Global_Module::offline)
        return copyEditLayer(channel, layer);
    LayerCommandWait wait(channel, int(layer), QStringLiteral("Copying Layer..."));
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramLayer, 0, channel, int(layer));
    // The window under the wait asks for nothing when it gets the focus back.
    PromptGuard guard(QApplication::activeWindow());
    switch (wait.Wait(LayerCommandTimeoutMs)) {
    case LayerCommandWait::Outcome::Arrived:
        return copyEditLayer(channel, layer);
    case LayerCommandWait::Outcome::Cancelled:
        Platform::LogError("Copy_Module::CALL_Layer_Copy",
                           "the wait for the layer was cancelled; nothing copied");
        return false;
    case LayerCommandWait::Outcome::TimedOut:
        break;
    }
    Platform::TellUser(QStringLiteral("Layer %1 of channel %2 did not arrive from the instrument, so it was "
                                      "not copied. The copy buffer keeps what it held.")
                           .arg(layer + 1)
                           .arg(channel + 1));
    return false;
}

QString LayerCommandText(int command, int64_t layer) {
    const char* verb = command == kDelete ? "Deleting Layer " : "Duplicating Layer ";
    return QString::fromLatin1(verb) + QString::number(layer + 1) + QStringLiteral(" ...");
}

bool Fun_Duplicate_Layer(int channel, int64_t layer) {
    return runCommand(channel, ModelOutbound::LayerCommand::Duplicate, layer, 0,
                      QStringLiteral("Duplicating layer %1").arg(layer + 1),
                      LayerCommandText(kDuplicate, layer));
}

bool Fun_Delete_Layer(int channel, int64_t layer) {
    return runCommand(channel, ModelOutbound::LayerCommand::Delete, layer, 0,
                      QStringLiteral("Deleting layer %1").arg(layer + 1), LayerCommandText(kDelete, layer));
}

bool Fun_Add_Layer(int channel, int64_t value, int64_t layer) {
    return runCommand(channel, ModelOutbound::LayerCommand::Add, layer, value,
                      QStringLiteral("Adding a layer"), LayerCommandText(kAdd, layer));
}

} // namespace Copy_Module
