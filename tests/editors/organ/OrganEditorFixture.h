/*
 * Gives each organ editor test its own program, parameter tables and open-window handling. The
 * data members are constructed before SetUp runs, so the page cache, current channel and layer are
 * already in place when it fills the tables, stores the program in its channel's edit slot and
 * displays it. A test then opens the editor, drives it and reads the recorded edits. TearDown
 * closes the editor while those members still exist.
 */
#pragma once

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/organ/RQ8Win.h"
#include "editors/organ/RQ8_PageLayout.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/RQ_BoundsModule.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace OrganTest {

namespace D = Declaration_Module;
using namespace New_ProgramModule;
using TestSupport::OutboundRecorder;

using TestSupport::WaitFor;

// An organ program on channel 3 in the edit buffer, the page tables and
// their owners, and the organ editor closed again after each test.
class OrganEditor : public ::testing::Test {
protected:
    static constexpr int kChannel = 3;

    void SetUp() override {
        RQ_BoundsModule::MakeRQbounds();
        Visual_Par_Module::LoadValueBack(0);
        Initialize_VTXCOM();
        Initialize_VTXLAY();
        Initialize_VTXRQ8();
        RegisterOwners();
        RQ8_PageLayout::StartUp();
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::Receive(*p, ProgramFixtures::OrganProgram());
        Program_Banks_Module::NQ1EDIT[kChannel] = p;
        p->Display_Common(kChannel);
        p->Display_RQ8(kChannel);
        p->Display_Layer(kChannel, 0);
        p->Display_VPT(kChannel);
        // A plain pointer: the NQ1EDIT slot keeps the program alive once p goes out of scope, so
        // it stays valid only while that slot holds this program.
        program = p.get();
    }

    void TearDown() override {
        if (RQ8Win* w = RQ8Win::ifOpen())
            w->close();
        // Qt leaves deferred deletions to the event loop, which a test need not enter; delivering
        // them here lets a window scheduled for deletion go before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    RQ8Win& open() {
        EXPECT_TRUE(RQ8Win::ShowForCurrentChannel());
        RQ8Win* w = RQ8Win::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // The centre of organ control i in its panel.
    static QPoint centre(int i) {
        const VtXVirPRGCont& c = *VTXRQ8[size_t(i)];
        return {int(c.Left + c.width / 2), int(c.Top + c.Height / 2)};
    }

    // Sender and number must both match, since other senders use the same numbers for their own
    // parameters. Clearing out.edits restarts the count.
    int organEdits(int parameter) const {
        int n = 0;
        for (const auto& e : out.edits)
            n += e.sender == ModelOutbound::Sender::RQ8 && e.number == parameter ? 1 : 0;
        return n;
    }

    ScopedValue<ProgramPageCache> cache{Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    // Differs from layer 0, the one SetUp displays.
    ScopedValue<int> layer{D::CUR_LAYER, 2};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::map<LabelFamilies::Key, LabelFamilies::Family>> labels{LabelFamilies::Table()};
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock};
    ScopedValue<std::function<bool(int, int, const QString&)>> keys{Win_Manage_Module::ActiveControlKeyDown,
                                                                    &VtXVirPRGCont::ActiveKeyDown};
    OutboundRecorder out;
    // Declared after the recorder and the scoped values, so it is destroyed before them.
    std::unique_ptr<QObject> following = FollowModel();
    NQ1ProgClass* program = nullptr;
};

} // namespace OrganTest
