#pragma once

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/RecFX.h"
#include "midi/MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "support/ChainFixture.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "ui/widgets/Global_Module.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The effect editors' tests: the real start-up against Synth, an instrument
// on the loopback, and the state those tests change, put back.
template <class Synth> class ChainEditorRig : public ::testing::Test {
protected:
    // After synth holds the test's chain: the start-up with the instrument's
    // ports, the main window, offline, and the small effect catalogue.
    void StartProgram() {
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; }));
        FXALGModule::FX_Alg_Obj = ChainFixture::Catalogue();
    }
    // After the test's windows have gone.
    void StopProgram() {
        FXALGModule::FX_Alg_Obj = catalogue;
        StartedProgram::Close();
        NRPN_Module::Reset_NRPNs();
    }

    MidiRig rig;
    RecordingPrompt user;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    Synth synth{*device};
    std::shared_ptr<FX_Alg_Class> catalogue = FXALGModule::FX_Alg_Obj;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER};
    ScopedValue<int> curChain{ObjectModule::Cur_Chain};
    ScopedValue<ChainRef> edited{New_FXModule::EditedChain};
};
