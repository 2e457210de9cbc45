#include "editors/layer/Paste_Module_Layer.h"

#include "editors/layer/Copy_Module.h"
#include "editors/layer/WinCopyLayer.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/LayerIntClass.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <QString>

namespace Paste_Module_Layer {

namespace {

// A whole layer block, else the user hears why nothing was written.
bool wholeLayer(const QByteArray& record) {
    if (record.size() == LayerIntClass::kBlockSize)
        return true;
    if (!record.isEmpty())
        Platform::TellUser(Platform::NoWindow, QStringLiteral("The layer holds %1 bytes instead of %2; nothing was written.")
                               .arg(record.size())
                               .arg(LayerIntClass::kBlockSize));
    return false;
}

} // namespace

bool Paste_Layer_Fun_One(int channel, int64_t layer, int mode, const QByteArray& record) {
    // Before the layer count is looked at: a program still arriving holds another's.
    if (EditPath::Waits({.kind = EditPath::Kind::Layer, .channel = channel, .index = int(layer)}))
        return false;
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program || layer < 0 || layer >= program->ProgramLayerNo) {
        Platform::LogError("Paste_Module_Layer::Paste_Layer_Fun_One", "no such layer; nothing written");
        return false;
    }
    if (!wholeLayer(record))
        return false;
    ModelOutbound::current().sendPart({.part = ModelOutbound::EditPart::Layer,
                                       .channel = channel,
                                       .layer = layer,
                                       .data = record,
                                       .flag = mode});
    return true;
}

bool Insert_Layer(int channel, const QByteArray& record) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (!program) {
        Platform::LogError("Paste_Module_Layer::Insert_Layer",
                           "no edit program on the channel; nothing sent");
        return false;
    }
    if (EditPath::Waits({.kind = EditPath::Kind::Common, .channel = channel}))
        return false;
    // The layer count lives in the common part: without it nothing can be
    // sent, so nothing changes.
    if (program->DAT_C.size() < NQ1ProgClass::kCommonSize) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral(
            "The program's common part has not arrived from the instrument; no layer was added."));
        return false;
    }
    const int64_t n = program->ProgramLayerNo;
    if (n > NQ1ProgClass::kMaxLayers - 1) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Cannot insert more layers!"));
        return false;
    }
    // Checked before the count grows, so a refused block leaves no layer
    // behind that holds whatever its slot held before.
    if (!wholeLayer(record))
        return false;
    program->ProgramLayerNo = n + 1;
    const ModelOutbound::PartSend common{
        .part = ModelOutbound::EditPart::ProgramCommon, .channel = channel, .apply = true};
    ModelOutbound::current().sendPart(common);
    Paste_Layer_Fun_One(channel, n, 1, record);
    ModelOutbound::current().sendPart(common);
    // The new layer may take a stored program's layer at once.
    WinCopyLayer::instance().ShowMe(QStringLiteral("A"), channel, int(n));
    return true;
}

bool Remove_Layer(int channel, int64_t layer) {
    if (EditPath::Waits({.kind = EditPath::Kind::Layer, .channel = channel, .index = int(layer)}))
        return false;
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program || layer < 0 || layer >= program->ProgramLayerNo) {
        Platform::LogError("Paste_Module_Layer::Remove_Layer", "no such layer; nothing sent");
        return false;
    }
    if (program->ProgramLayerNo <= 1) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Layer %1 cannot be removed!").arg(layer + 1));
        return false;
    }
    return Copy_Module::Fun_Delete_Layer(channel, layer);
}

QByteArray Initial_Layer() {
    ObjProgramClass initial;
    initial.NEW_Program();
    return initial.GET_Layer(0).toByteArray();
}

} // namespace Paste_Module_Layer
