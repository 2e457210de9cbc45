#include "params/AlgControl.h"

#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "params/Alg_Fun_Module.h"
#include "params/ModToVP_module.h"

void AlgControl::Constructor() {
    width = 450;
    height = 90;
}

void AlgControl::ALGTYPECONFIG(int64_t a, int64_t b, int64_t c, int64_t d) {
    BlockFunction = {a, b, c, d};
    SetAlg();
}

std::shared_ptr<AlgControl> AlgControl::FromLayer(int channel, int layer) {
    if (channel < 0 || channel >= ModToVP_module::kChannels || layer < 0 ||
        layer >= NQ1ProgClass::kLayerSlots)
        return nullptr;
    const LayerIntClass* layerX = EditObjects::Read().layerSlot(channel, layer);
    if (!layerX)
        return nullptr;
    auto diagram = std::make_shared<AlgControl>();
    diagram->Constructor();
    for (size_t s = 0; s < 5; ++s) {
        diagram->NoIns[s] = layerX->NoIns[s];
        if (s < 4)
            diagram->NoOuts[s] = layerX->NoOuts[s];
        diagram->ConnectIN[s] = layerX->ConnectIN[s];
    }
    diagram->AlgTypeNo = layerX->AlgType; // the layout decides the captions below
    const auto function = [&](const ModToVP_module::BoxTable& box) {
        return box[static_cast<size_t>(channel)][static_cast<size_t>(layer)][14];
    };
    diagram->ALGTYPECONFIG(function(ModToVP_module::Mod_A_Box), function(ModToVP_module::Mod_B_Box),
                           function(ModToVP_module::Mod_C_Box), function(ModToVP_module::Mod_D_Box));
    return diagram;
}

void AlgControl::FollowDecodedAlgorithms(QObject* context) {
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged, context,
                     [](int channel, int layer) {
                         if (auto diagram = FromLayer(channel, layer))
                             Alg_Fun_Module::AlgCnt = diagram;
                     });
}
