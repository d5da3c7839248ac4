#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

namespace {

class Host : public engine::Component {};

// A condition that holds a share of `flag`, made by name: the share lives exactly as long as the wait.
engine::Routine WaitOnSharedFlag(std::shared_ptr<bool> flag, long* useCountAfter) {
    auto flagIsUp = [flag] { return *flag; };
    co_await engine::Wait::Until(flagIsUp);
    *useCountAfter = flag.use_count();
}

template <typename Condition>
concept MadeInPlaceIsAccepted = requires(Condition condition) { engine::Wait::Until(std::move(condition)); };

}  // namespace

TEST(RoutineConditions, ACaptureOfTheConditionIsReleasedOnceWhenTheWaitEnds) {
    engine::testing::TestEngine world;
    Host* host = engine::CreateObject("Host")->AddComponent<Host>();
    auto flag = std::make_shared<bool>(false);
    long useCountAfter = -1;
    host->StartRoutine(WaitOnSharedFlag(flag, &useCountAfter));
    world.RunFrames(2);
    EXPECT_EQ(flag.use_count(), 4);  // ours, the routine's parameter, the named condition, the wait's copy
    *flag = true;
    world.RunFrames(2);
    EXPECT_EQ(useCountAfter, 3);
    EXPECT_EQ(flag.use_count(), 1);
}

TEST(RoutineConditions, AConditionMadeInPlaceMayNotOwnWhatItCaptures) {
    // The compiler destroys such a lambda twice inside a co_await expression.
    auto owning = [flag = std::make_shared<bool>(true)] { return *flag; };
    auto plain = [pointer = static_cast<bool*>(nullptr)] { return pointer == nullptr; };
    static_assert(!MadeInPlaceIsAccepted<decltype(owning)>);
    static_assert(MadeInPlaceIsAccepted<decltype(plain)>);
    SUCCEED();
}
