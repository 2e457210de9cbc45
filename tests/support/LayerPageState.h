#pragma once

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"

#include <array>
#include <memory>

namespace TestSupport {

// The layer page tables with their owners and the page layout, the wheel
// stepping up, and whatever a test changes of them put back afterwards.
// `Bring` puts an edit program of some layers on the channel, its own ASR 2
// and LFO 2 in force and its last layer the one on display.
class LayerPageState {
public:
    explicit LayerPageState(int channel)
        : m_channel(channel), m_shownChannel{Declaration_Module::CUR_CHANNEL, channel} {
        LayerBoundsModule::MakeLayerBounds();
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::Initialize_VTXRQ8();
        New_ProgramModule::RegisterOwners();
        Win_Manage_Module::Pref_Control[0] = 1;
    }

    NQ1ProgClass& Bring(int layers) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(m_channel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(layers));
        Program_Banks_Module::NQ1EDIT[size_t(m_channel)] = program;
        program->Display_Common(m_channel);
        New_ProgramModule::PCMN_ValueChanged(m_channel, 100, 0);
        for (int i = 0; i < layers; ++i)
            program->Display_Layer(m_channel, i);
        Declaration_Module::CUR_LAYER = layers - 1;
        return *program;
    }

private:
    int m_channel;
    ScopedValue<ProgramPageCache> m_cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> m_modes{Declaration_Module::RQ8_MODE, std::array<bool, 16>{}};
    ScopedValue<int> m_shownChannel;
    ScopedValue<int> m_layer{Declaration_Module::CUR_LAYER, 0};
    ScopedValue<bool> m_gonot{Declaration_Module::GONOT, false};
    ScopedValue<std::array<int, 11>> m_prefs{Win_Manage_Module::Pref_Control};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> m_programs{Program_Banks_Module::NQ1EDIT};

public:
    OutboundRecorder out;
};

} // namespace TestSupport
