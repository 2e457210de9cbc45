#pragma once

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/FM_Class.h"
#include "editors/layer/LAYR.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "ui/widgets/Global_Module.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The real start-up against a fake instrument on the loopback that holds a
// program whose layer kFmLayer is an FM layer (its other layers are not)
// and, unless asked otherwise, that layer's FM part. A test sets the parts
// it needs before start().
class FmLayerFixture : public ::testing::Test {
protected:
    static constexpr int kChannel = 2;
    static constexpr int kFmLayer = 1;

    FmLayerFixture() {
        for (size_t l = 0; l < parts.layers.size(); ++l) {
            const int flags = parts.layers[l].byteAt(17);
            parts.layers[l].setByte(17, int(l) == kFmLayer ? flags | 32 : flags & ~32);
        }
    }
    void TearDown() override {
        if (LAYR::exists())
            delete &LAYR::instance();
        StartedProgram::Close();
        NRPN_Module::Reset_NRPNs();
    }

    void start(bool holdFmPart = true) {
        ProgramFixtures::Hold(synth, 0, kChannel, parts);
        if (holdFmPart)
            holdFm(fmPart);
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        ProgramFixtures::Receive(*Program_Banks_Module::NQ1EDIT[kChannel], parts);
        Declaration_Module::CUR_CHANNEL = kChannel;
    }
    // The FM part the instrument answers for the FM layer.
    void holdFm(const MemoryBlock& block) {
        synth.setPart(DumpInstrument::Key(0, 2, kChannel, 9, kFmLayer),
                      MIDI_codec_Module::Data_Pack(block).toByteArray());
    }
    FM_Class& fm(int layer = kFmLayer) { return *Program_Banks_Module::NQ1EDIT[kChannel]->L_FM[size_t(layer)]; }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    MemoryBlock fmPart{MemoryBlock(1060)};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER};
};
