#include "editors/layer/Paste_Module_Layer.h"

#include "editors/layer/Copy_Module.h"
#include "editors/layer/WinCopyLayer.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/LayerIntClass.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "platform/CountedWords.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "platform/NestedLoop.h"

#include <QString>

namespace Paste_Module_Layer {

namespace {

// A whole layer block, else the user hears why nothing was written.
bool wholeLayer(const QByteArray& record) {
    if (record.size() == LayerIntClass::kBlockSize)
        return true;
    if (!record.isEmpty())
        Platform::TellUser(Platform::NoWindow, QStringLiteral("The layer holds %1 instead of %2; nothing was written.")
                               .arg(Platform::Counted(record.size(), QStringLiteral("byte"), QStringLiteral("bytes")))
                               .arg(LayerIntClass::kBlockSize));
    return false;
}

// A layer insert that could not go out: the count it had.
bool undo(NQ1ProgClass& program, int64_t count) {
    program.ProgramLayerNo = count;
    program.LayerTakenFrom(count, NQ1ProgClass::kNoProgram);
    return false;
}

// The words an edit of a layer the program does not hold is refused with.
QString noLayer(int channel, int64_t layer) {
    return QObject::tr("Nothing stored or sent: the program on channel %1 has no layer %2.")
        .arg(channel + 1)
        .arg(layer + 1);
}

} // namespace

bool Paste_Layer_Fun_One(int channel, int64_t layer, int mode, const QByteArray& record) {
    // Before the layer count is looked at: a program still arriving holds another's.
    if (EditPath::Waits({.kind = EditPath::Kind::Layer, .channel = channel, .index = int(layer)}))
        return false;
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program || layer < 0 || layer >= program->ProgramLayerNo) {
        Platform::LogError("Paste_Module_Layer::Paste_Layer_Fun_One", "no such layer; nothing written");
        Platform::SayWhereTheUserActs(noLayer(channel, layer));
        return false;
    }
    if (!wholeLayer(record))
        return false;
    return ModelOutbound::current().sendPart({.part = ModelOutbound::EditPart::Layer,
                                              .channel = channel,
                                              .layer = layer,
                                              .data = record,
                                              .flag = mode});
}

bool Insert_Layer(int channel, const QByteArray& record) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (!program) {
        Platform::LogError("Paste_Module_Layer::Insert_Layer",
                           "no edit program on the channel; nothing sent");
        return false;
    }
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
    // The slot the layer goes into is asked before the count grows: a common
    // naming one layer more goes out only when that layer can be written.
    if (EditPath::Waits({.kind = EditPath::Kind::Layer, .channel = channel, .index = int(n)}))
        return false;
    program->ProgramLayerNo = n + 1;
    // The new slot is the program's from now on: the common applied below
    // must not ask the instrument for it, nor mark it as arriving.
    program->LayerTakenFrom(n, program->CommonProgram());
    const ModelOutbound::PartSend common{
        .part = ModelOutbound::EditPart::ProgramCommon, .channel = channel, .apply = true};
    if (!ModelOutbound::current().sendPart(common))
        return undo(*program, n);
    if (!Paste_Layer_Fun_One(channel, n, 1, record)) {
        // The instrument is told the count it had: no layer was added.
        undo(*program, n);
        ModelOutbound::current().sendPart(common);
        return false;
    }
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
        Platform::SayWhereTheUserActs(noLayer(channel, layer));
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
