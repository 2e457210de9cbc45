/*
 * Gives the layer array tests a program to edit and a record of what the windows send. A test
 * calls Bring to put a program with chosen levels (parameter 76) in the edit slot, opens a window,
 * then compares two results: Level reads the model, LevelEdits reads the recorder. The scoped
 * members set up the shared globals before SetUp runs.
 */
#pragma once

#include "state/Declaration_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/arrays/LRARR.h"
#include "editors/layer/arrays/LRMAKE.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/New_ProgramModule.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/values/ParameterControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The edit program of one channel, the layer page controls the windows edit
// through, and both windows closed and gone after each test.
class LayerArrayTest : public ::testing::Test {
protected:
    // Counted from zero: message texts show it as channel 6.
    static constexpr int kChannel = 5;

    void SetUp() override {
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::RegisterOwners();
        GEN_StrLayer_Module::LoadVLYRLabels();
    }
    void TearDown() override {
        // The members still exist here, so the windows go before the recorder and the scoped
        // globals do. exists() is asked first because instance() makes a window when there is
        // none, and a test may have closed its own.
        if (LRARR::exists())
            delete &LRARR::instance();
        if (LRMAKE::exists())
            delete &LRMAKE::instance();
    }

    // A layer program of the given levels (its layer count is their count).
    NQ1ProgClass& Bring(const std::vector<int64_t>& levels) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(int(levels.size())));
        for (size_t i = 0; i < levels.size(); ++i)
            Set(*program, int(i), 76, levels[i]);
        // The slot shares ownership, so the returned reference is good while the slot holds this
        // program; after another Bring, use the new reference.
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        return *program;
    }
    static void Set(NQ1ProgClass& p, int layer, int parameter, int64_t value) {
        LayerIntClass& l = *p.LAY_X[size_t(layer)];
        // Fallback when the setter returns false, so a start level does not depend on the setter
        // taking it.
        if (!l.SetParameterValue(parameter, value))
            l.DAT_L[size_t(parameter)] = value;
    }
    static int64_t Level(const NQ1ProgClass& p, int layer) { return p.LAY_X[size_t(layer)]->DAT_L[76]; }
    // The level edits recorded since from, as (layer, value).
    std::vector<std::pair<int, int64_t>> LevelEdits(size_t from = 0) const { return LevelEdits(from, out_); }
    // Takes the recorder as an argument for tests that use their own; a from at or past the end
    // gives an empty list.
    static std::vector<std::pair<int, int64_t>> LevelEdits(size_t from,
                                                           const TestSupport::OutboundRecorder& rec) {
        std::vector<std::pair<int, int64_t>> out;
        for (size_t i = from; i < rec.edits.size(); ++i) {
            const auto& e = rec.edits[i];
            // These checks do not stop the loop: an edit of another parameter fails the test but
            // still appears in the result.
            EXPECT_EQ(e.sender, ModelOutbound::Sender::Layer);
            EXPECT_EQ(e.channel, kChannel);
            EXPECT_EQ(e.number, 76);
            out.emplace_back(e.a1, e.value);
        }
        return out;
    }

    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE, std::array<bool, 16>{}};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, 0};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::array<std::array<int, 32>, 17>> solo{Layer_Module::SoloL_ON};
    ScopedValue<std::array<std::array<int, 32>, 17>> mute{Layer_Module::MuteL_ON};
    // Chooser names from the catalogue and plain numbers for values, as the start-up binds them.
    LabelFamilies::Scoped names{LabelFamilies::kParameterName, [](const LabelFamilies::Query& q) {
                                    return GEN_StrLayer_Module::Label(q.parameter);
                                }};
    LabelFamilies::Scoped texts{LabelFamilies::kEditedLayer,
                                [](const LabelFamilies::Query& q) { return QString::number(q.value); }};
    TestSupport::OutboundRecorder out_;
};
