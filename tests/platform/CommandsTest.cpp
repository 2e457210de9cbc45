// The command registry: registrations live as long as their owners, the
// newest live one runs, and a command nobody offers is logged once.
#include "platform/Commands.h"
#include "platform/CommandNames.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// The signature is part of the name's type; one command returns nothing and is used with Run, the
// other returns a value and is used with Call.
constexpr Commands::Name<void(int, QPoint)> kShow{"test.show"};
constexpr Commands::Name<int64_t(int)> kAnswer{"test.answer"};

// Gives a test a registry with no bindings and no misses logged yet; a name already logged would
// stay silent in the log test. Each test declares it first, so its local owners are destroyed
// while the test's own registry is still in place.
struct CleanRegistry {
    ScopedValue<decltype(Commands::Bound)> bound{Commands::Bound, decltype(Commands::Bound){}};
    ScopedValue<decltype(Commands::UnboundLogged)> logged{Commands::UnboundLogged,
                                                          decltype(Commands::UnboundLogged){}};
};

TEST(CommandRegistry, ARegistrationRunsWithItsArgumentsUntilItsOwnerGoes) {
    CleanRegistry clean;
    std::vector<std::pair<int, QPoint>> shown;
    auto window = std::make_unique<QObject>();
    Commands::Register(kShow, window.get(), [&](int layer, QPoint at) { shown.emplace_back(layer, at); });
    Commands::Register(kAnswer, window.get(), [](int n) -> int64_t { return n * 2; });
    EXPECT_TRUE(Commands::IsBound(kShow));
    EXPECT_TRUE(Commands::Run(kShow, 3, QPoint(4, 5)));
    // Call wraps the result in an optional, so an unbound command gives an empty one rather than a
    // made-up number.
    EXPECT_EQ(Commands::Call(kAnswer, 21), std::optional<int64_t>(42));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(3, QPoint(4, 5)));

    // Destroying the owner is all it takes; nothing unregisters by hand.
    window.reset();
    EXPECT_FALSE(Commands::IsBound(kShow)) << "dropped with its owner";
    EXPECT_FALSE(Commands::Run(kShow, 1, QPoint()));
    EXPECT_FALSE(Commands::Call(kAnswer, 1).has_value());
    EXPECT_EQ(shown.size(), 1u);
}

TEST(CommandRegistry, TheNewestLiveRegistrationRunsAndAnOwnerHoldsOneEach) {
    CleanRegistry clean;
    // A null owner is never destroyed, so this registration stays underneath the later ones.
    Commands::Register(kAnswer, nullptr, [&](int) -> int64_t { return 1; }); // for the run
    QObject first;
    Commands::Register(kAnswer, &first, [&](int) -> int64_t { return 2; });
    // The same owner and name again: the 2 is replaced, not stacked under the 3.
    Commands::Register(kAnswer, &first, [&](int) -> int64_t { return 3; }); // replaces its own
    EXPECT_EQ(Commands::Call(kAnswer, 0), 3);
    {
        // Newest while the block lasts, so it hides the 3 without removing it.
        ScopedCommand test(kAnswer, [](int) -> int64_t { return 4; });
        EXPECT_EQ(Commands::Call(kAnswer, 0), 4);
    }
    EXPECT_EQ(Commands::Call(kAnswer, 0), 3) << "the earlier registration is back";
    // One entry for the null owner and one for first; the scoped one left nothing behind.
    EXPECT_EQ(Commands::Bound["test.answer"].size(), 2u);
    // Null counts as one owner like any other, so 5 takes the place of 1 and the count stays at
    // two.
    Commands::Register(kAnswer, nullptr, [&](int) -> int64_t { return 5; });
    EXPECT_EQ(Commands::Bound["test.answer"].size(), 2u) << "the run's registration replaced too";
}

TEST(CommandRegistry, ACommandNobodyOffersLogsOnceAndRunsNothing) {
    CleanRegistry clean;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Commands::Run(kShow, 1, QPoint()));
    EXPECT_FALSE(Commands::Run(kShow, 2, QPoint()));
    EXPECT_FALSE(Commands::Call(kAnswer, 1).has_value());
    EXPECT_FALSE(Commands::IsBound(kAnswer)) << "asking is no miss";
    const std::string log = testing::internal::GetCapturedStderr();
    // Two misses of test.show give one line, since logging is once per name, not per call.
    EXPECT_EQ(log, "nq2se: error in commands: test.show: no window has bound it\n"
                   "nq2se: error in commands: test.answer: no window has bound it\n");
}

TEST(CommandRegistry, EveryNameIsUniqueAndReadable) {
    std::set<std::string> names;
    for (const char* name : Commands::Names::kAll) {
        const std::string n = name;
        // insert reports false when the set already holds the name, which is how a duplicate shows
        // up.
        EXPECT_TRUE(names.insert(n).second) << n << " stands twice";
        EXPECT_NE(n.find('.'), std::string::npos) << n << ": area.command";
        EXPECT_EQ(n.find(' '), std::string::npos) << n;
    }
}

} // namespace
