#include "ui/widgets/virtual/VtXVirFMCont.h"

#include "state/Win_Manage_Module.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kFm = 901;

struct FmControl : ::testing::Test {
    VtxModelOwner owner;
    VtxOwners::ScopedOwner scoped{{VtxOwners::Domain::Fm, VtxOwners::kAnyGroup}, &owner};
    ScopedValue<int> wheel{Win_Manage_Module::Pref_Control[0], 1};
    VtXVirFMCont control;

    void setUp(int64_t param, int64_t min, int64_t max, int64_t value) {
        control.InitParams(27, QStringLiteral("Transpose"), kFm, min, max, 6, 5555, param, param, 600, 1111);
        control.mValue = value;
    }
};

} // namespace

// A step stays in the range; a value the instrument sent outside it steps
// back to the nearer end, never further out.
TEST_F(FmControl, StepsStayInTheRangeAndComeBackIntoIt) {
    struct Case {
        int64_t value, step;
        std::vector<int64_t> sent;
    };
    const Case cases[] = {
        {0, 1, {1}}, {48, 1, {}}, {-96, -1, {}}, {117, -1, {48}}, {117, 1, {}}, {-100, 1, {-96}}, {-100, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.step);
        owner.sent.clear();
        setUp(51, -96, 48, c.value);
        control.Step(0, 1, c.step);
        EXPECT_EQ(owner.sent, c.sent);
    }
}

// The wheel steps every control and reports the step consumed; the source
// boxes keep their value and take the wheel too; arrows step only while the
// FM controls take keys, and never a source box. The keys of the other
// controls do not let them in.
TEST_F(FmControl, WheelAndKeysStepAndReportConsumed) {
    setUp(71, -128, 127, 5);
    {
        ScopedValue<bool> others{VtXVirPRGCont::ActiveReady, true};
        control.EH_KeyDown(0, 1, QString(QChar(30)));
        EXPECT_EQ(owner.sent, std::vector<int64_t>{});
    }
    ScopedValue<bool> ready{VtXVirFMCont::KeysReady, true};
    EXPECT_TRUE(control.EH_MouseWheel(0, 1, 0, 0, 1));
    EXPECT_TRUE(control.EH_MouseWheel(0, 1, 0, 0, -1));
    control.EH_KeyDown(0, 1, QString(QChar(30)));
    EXPECT_EQ(owner.sent, (std::vector<int64_t>{6, 5, 6}));
    for (int64_t param : {VtXVirFMCont::kSources, VtXVirFMCont::kSourceLayers}) {
        SCOPED_TRACE(param);
        owner.sent.clear();
        setUp(param, -1, 998, 3);
        EXPECT_TRUE(control.EH_MouseWheel(0, 1, 0, 0, 1));
        EXPECT_EQ(owner.sent, std::vector<int64_t>{});
    }
    control.EH_KeyDown(0, 1, QString(QChar(30)));
    EXPECT_EQ(owner.sent, std::vector<int64_t>{4}) << "a source layer steps by the arrows";
    setUp(VtXVirFMCont::kSources, 0, 998, 3);
    owner.sent.clear();
    control.EH_KeyDown(0, 1, QString(QChar(30)));
    EXPECT_EQ(owner.sent, std::vector<int64_t>{});
}
