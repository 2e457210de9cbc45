/*
 * Sends layer commands to the instrument and copies a layer into Copy_Layer. The three Fun_ calls
 * go through runCommand, which sends the command and then has the program's common part read back.
 * CALL_Layer_Copy asks for the layer, waits in runWait, and only after a successful wait takes the
 * copy from the edit program. Both paths use the same operation window and the same question about
 * asking again.
 */
#include "editors/layer/Copy_Module.h"

#include "model/EditPath.h"
#include "state/MacModule.h"
#include "windows/frame/OperationWindow.h"
#include "files/NQ1_File_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "platform/NestedLoop.h"

#include <QApplication>

namespace Copy_Module {

namespace {

// These numbers only choose the wording in LayerCommandText; what is sent is a
// ModelOutbound::LayerCommand.
constexpr int kAdd = 2;
constexpr int kDuplicate = 3;
constexpr int kDelete = 4;

// Asks the instrument (steps of one operation) in a wait over the window that
// asked: it shows what runs and takes Cancel; a time-out offers to ask again.
// True when the last step's answer came.
bool runWait(const std::vector<InstrumentOperation::Step>& steps, const char* where) {
    // Each pass runs all the steps again, so only requests that may be repeated belong here; a
    // layer command would be carried out twice.
    for (;;) {
        const InstrumentOperation::Result result =
            OperationWindow::Run(nullptr, steps, QStringLiteral("LayerCommandWait"));
        if (result.ok())
            return true;
        if (result.outcome == InstrumentOperation::Outcome::Cancelled) {
            Platform::LogError(where, "the wait for the instrument was cancelled");
            return false;
        }
        // Nothing went out, so the user gets the reason and no offer to ask again.
        if (result.notSent) {
            Platform::TellUser(Platform::NoWindow, result.report);
            return false;
        }
        // What remains is a wait that ended without its answer: yes goes round the loop, no ends
        // it as a failure.
        if (!Platform::AskUser(Platform::NoWindow, InstrumentOperation::AskAgainText(result)))
            return false;
    }
}

// Sends the command, asks for the program's common part (it carries the
// layer count) and waits for it. Asked again, only the program is asked for:
// the command went out once.
bool runCommand(int channel, ModelOutbound::LayerCommand command, int64_t layer, int64_t value,
                const QString& what, const QString& shown) {
    if (channel < 0 || channel > 15) {
        Platform::LogError("Copy_Module", "layer command for a channel out of range; nothing sent");
        return false;
    }
    // A layer added changes the common (its count); the others change their layer.
    const bool added = command == ModelOutbound::LayerCommand::Add;
    // When the edit path reports that this part must wait, the command is not sent and the caller
    // just gets false.
    if (EditPath::Waits({.kind = added ? EditPath::Kind::Common : EditPath::Kind::Layer,
                         .channel = channel,
                         .index = int(layer)}))
        return false;
    // This step awaits no answer of its own; the common part requested by the next step completes
    // the operation.
    InstrumentOperation::Step send;
    send.status = shown;
    send.send = [=] { return ModelOutbound::current().sendLayerCommand(command, channel, layer, value); };
    send.refusal = QStringLiteral("%1 could not be sent to the instrument").arg(what);
    send.done = QStringLiteral("%1 went to the instrument").arg(what.toLower());
    InstrumentOperation::Step ask;
    ask.status = shown;
    ask.send = [channel] {
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
        return true;
    };
    ask.await = OperationAwait::Part(channel, ModelNotifications::ProgramPart::Common);
    ask.waitsFor = QStringLiteral("the program of channel %1").arg(channel + 1);
    const InstrumentOperation::Result first =
        OperationWindow::Run(nullptr, {send, ask}, QStringLiteral("LayerCommandWait"));
    if (first.ok())
        return true;
    if (first.notSent) {
        Platform::TellUser(Platform::NoWindow, first.report);
        return false;
    }
    if (first.outcome == InstrumentOperation::Outcome::Cancelled) {
        Platform::LogError("Copy_Module", "the wait for the program after a layer command was cancelled");
        return false;
    }
    if (!Platform::AskUser(Platform::NoWindow, InstrumentOperation::AskAgainText(first)))
        return false;
    // The list holds ask alone: with send in it, a yes to the question would delete or duplicate a
    // second layer.
    return runWait({ask}, "Copy_Module");
}

} // namespace

void Copy_Layer_Fun(const QByteArray& name, const QByteArray& data) {
    QByteArray record = name;
    // The name must fill exactly 20 bytes, because CopiedLayerName and CopiedLayerBlock split the
    // record at that offset.
    MacModule::NameStrN(record, 20);
    Copy_Layer = record + NQ1_File_Module::Format_DATA(data);
}

QByteArray CopiedLayerName() {
    return Copy_Layer.left(20);
}

QByteArray CopiedLayerBlock() {
    // A record of 20 bytes or fewer has no block behind its name, so there is nothing to unframe.
    return Copy_Layer.size() > 20 ? NQ1_File_Module::U_Format_DATA(Copy_Layer.mid(20)) : QByteArray();
}

namespace {

// The layer as the channel's edit program holds it now.
bool copyEditLayer(int channel, int64_t layer) {
    // Checked here as well as before the wait: events run during the wait, and the program may
    // have lost the layer by then.
    const LayerIntClass* l = EditObjects::Read().layer(channel, layer);
    if (!l) {
        Platform::LogError("Copy_Module::CALL_Layer_Copy", "no such layer to copy");
        Platform::SayWhereTheUserActs(QObject::tr("Nothing copied: the program on channel %1 has no layer %2.")
                                          .arg(channel + 1)
                                          .arg(layer + 1));
        return false;
    }
    Copy_Layer_Fun(l->Layer_Name(), l->MLbL.toByteArray());
    return true;
}

} // namespace

bool CALL_Layer_Copy(int64_t skip, int channel, int64_t layer) {
    if (skip != 0)
        return false;
    // Tested before anything is asked for, so the user does not sit through a wait for a layer the
    // edit program lacks.
    if (!EditObjects::Read().layer(channel, layer)) {
        Platform::LogError("Copy_Module::CALL_Layer_Copy", "no such layer to copy");
        Platform::SayWhereTheUserActs(QObject::tr("Nothing copied: the program on channel %1 has no layer %2.")
                                          .arg(channel + 1)
                                          .arg(layer + 1));
        return false;
    }
    InstrumentOperation::Step ask;
    ask.status = QStringLiteral("Copying Layer...");
    ask.send = [channel, layer] {
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramLayer, 0, channel, int(layer));
        return true;
    };
    ask.await = OperationAwait::OfLayer({channel, int(layer)});
    ask.waitsFor = QStringLiteral("layer %1 of channel %2").arg(layer + 1).arg(channel + 1);
    if (!runWait({ask}, "Copy_Module::CALL_Layer_Copy"))
        return false;
    return copyEditLayer(channel, layer);
}

// Layers count from 0 in the code and from 1 in the text: kDelete with layer 0 gives "Deleting
// Layer 1 ...".
QString LayerCommandText(int command, int64_t layer) {
    const char* verb = command == kDelete ? "Deleting Layer " : "Duplicating Layer ";
    return QString::fromLatin1(verb) + QString::number(layer + 1) + QStringLiteral(" ...");
}

bool Fun_Duplicate_Layer(int channel, int64_t layer) {
    // The command takes the layer counted from 0, the message adds 1: layer 2 is passed on as 2
    // and shown as 3. The value is 0 because only Add takes one from its caller.
    return runCommand(channel, ModelOutbound::LayerCommand::Duplicate, layer, 0,
                      QStringLiteral("Duplicating layer %1").arg(layer + 1),
                      LayerCommandText(kDuplicate, layer));
}

bool Fun_Delete_Layer(int channel, int64_t layer) {
    return runCommand(channel, ModelOutbound::LayerCommand::Delete, layer, 0,
                      QStringLiteral("Deleting layer %1").arg(layer + 1), LayerCommandText(kDelete, layer));
}

// Takes value before layer, while runCommand takes layer before value; both are int64_t, so
// swapping them would compile without complaint.
bool Fun_Add_Layer(int channel, int64_t value, int64_t layer) {
    return runCommand(channel, ModelOutbound::LayerCommand::Add, layer, value,
                      QStringLiteral("Adding a layer"), LayerCommandText(kAdd, layer));
}

} // namespace Copy_Module
