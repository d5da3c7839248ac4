// The placement hook: a listening component hears of every change that moves or (de)activates its
// object, through any ancestor, and only while that ancestor is its ancestor.

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/testing/TestEngine.h"

namespace {

// Counts the calls of the hook. The component signs up for them in OnCreate, so it is already
// listening when the first case runs.
class Listener : public engine::Component {
public:
    int heard = 0;
    void OnCreate() override { ListenForPlacementChanges(); }
    void OnPlacementChanged() override { ++heard; }
};

// The cases form one sequence on a shared tree, and each starts from what the earlier ones left.
// Activating the board counts as a change only because the case before switched it off, and the
// row has to move under the other parent before the old grandparent can fall silent. Reordering or
// removing a case can therefore change the expected result of later ones.
TEST(PlacementHook, EveryChangeThroughAnyAncestorIsHeard) {
    engine::testing::TestEngine world;
    engine::Object* board = engine::CreateObject("Board");
    engine::Object* row = engine::CreateObject("Row", board);
    engine::Object* brick = engine::CreateObject("Brick", row);
    auto* listener = brick->AddComponent<Listener>();
    // A separate root at first, so moving it must not be heard until the row becomes its child.
    engine::Object* elsewhere = engine::CreateObject("Elsewhere");

    struct Case {
        const char* name;
        std::function<void()> change;
        bool heard;
    };
    const Case cases[] = {
        {"grandparent moved", [&] { board->SetLocalPosition({1, 2}); }, true},
        {"parent turned", [&] { row->SetLocalRotation(90.0f); }, true},
        {"parent scaled", [&] { row->SetLocalScale({2, 2, 1}); }, true},
        {"own world position", [&] { brick->SetWorldPosition({3, 3}); }, true},
        {"own world rotation", [&] { brick->SetWorldRotation(10.0f); }, true},
        {"grandparent deactivated", [&] { board->SetActive(false); }, true},
        {"grandparent activated", [&] { board->SetActive(true); }, true},
        {"component disabled", [&] { listener->SetEnabled(false); }, true},
        {"component enabled", [&] { listener->SetEnabled(true); }, true},
        {"an unrelated object moved", [&] { elsewhere->SetLocalPosition({5, 5}); }, false},
        {"moved under another parent", [&] { row->SetParent(elsewhere); }, true},
        {"the old grandparent moved", [&] { board->SetLocalPosition({0, 0}); }, false},
        {"the new parent moved", [&] { elsewhere->SetLocalPosition({0, 0}); }, true},
        {"the new parent destroyed", [&] { engine::Destroy(elsewhere); }, true},
    };
    for (const Case& entry : cases) {
        // Only whether the count grew is compared, so one change may call the hook more than once.
        const int before = listener->heard;
        entry.change();
        EXPECT_EQ(listener->heard > before, entry.heard) << entry.name;
    }
}

}  // namespace
