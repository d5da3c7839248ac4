/*
 * Sends touches to an object named by its path, straight through PointerRouter's Send functions,
 * and steps the engine by whole frames. Touchable decides first whether a touch could reach the
 * object, and logs the reason if not. Click and Drag then repeat the order of events that
 * PointerRouter::Process uses without running a frame, so effects that need OnFrame show after
 * StepFrames or StepSeconds.
 */
#include "platform/ui/TestApi.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/ui/Collider.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/PointerRouter.h"

namespace ui {
namespace {

class BackKeyOnce : public input::InputSource {
public:
    void Poll(long long /*frame*/, input::InputState& state) override { state.PressBackKey(); }
};

// The object at `path` when it can take a touch now; nullptr (logged) when it cannot.
engine::Object* Touchable(std::string_view path, std::string_view action, bool needsCollider) {
    engine::Object* object = engine::FindObject(path);
    if (object == nullptr) {
        logging::Warning("ui {0}: '{1}' is not there or not active", std::string(action), std::string(path));
        return nullptr;
    }
    const Collider* collider = object->GetComponent<Collider>();
    if (collider == nullptr) {
        // No collider also means no cover test: Drag then sends its events even under another
        // object.
        if (!needsCollider) return object;
        logging::Warning("ui {0}: '{1}' has no collider", std::string(action), std::string(path));
        return nullptr;
    }
    if (!collider->IsEnabled()) {
        logging::Warning("ui {0}: the collider of '{1}' is disabled", std::string(action), std::string(path));
        return nullptr;
    }
    // Tested at the centre alone, so an object covered elsewhere still passes.
    const Collider* top = TopColliderAt(collider->WorldCenter());
    if (top != collider) {
        logging::Warning("ui {0}: '{1}' is covered by '{2}'", std::string(action), std::string(path),
                         top != nullptr ? top->GetObject()->Path() : std::string("nothing that shows"));
        return nullptr;
    }
    return object;
}

}  // namespace

bool Click(std::string_view path) {
    engine::Object* object = Touchable(path, "click", true);
    if (object == nullptr) return false;
    // The press handlers may destroy the object, so later sends go through the reference.
    engine::Ref<engine::Object> target(object);
    PointerRouter::SendPress(*object, true);
    if (target) PointerRouter::SendPress(*target, false);
    if (target) PointerRouter::SendClick(*target);
    return true;
}

bool Drag(std::string_view path, engine::Vec2 screenDelta) {
    engine::Object* object = Touchable(path, "drag", false);
    if (object == nullptr) return false;
    engine::Ref<engine::Object> target(object);
    PointerRouter::SendPress(*object, true);
    if (target) PointerRouter::SendDragStart(*target);
    // The whole way goes in one event with no threshold, so 3 pixels are a drag too.
    if (target) PointerRouter::SendDrag(*target, screenDelta);
    if (target) PointerRouter::SendPress(*target, false);
    if (target) PointerRouter::SendDragEnd(*target);
    return true;
}

void PressBack() {
    BackKeyOnce back;
    engine::Engine& world = engine::Engine::Current();
    world.SetInputSource(&back);
    world.Step(engine::Engine::kHeadlessFrameSeconds);
    // The source lives on this function's stack, so the engine must let go of it before the
    // return.
    world.SetInputSource(nullptr);
}

void StepFrames(int count, float realDelta) {
    engine::Engine& world = engine::Engine::Current();
    for (int frame = 0; frame < count; ++frame) world.Step(realDelta);
}

void StepSeconds(float realSeconds) {
    // A little is taken off before rounding up: half a second stays 30 frames even if the division
    // gives 30.00001, while 0.51 s, 30.6 frames, becomes 31.
    const int frames = static_cast<int>(std::ceil(realSeconds / engine::Engine::kHeadlessFrameSeconds - 1e-4f));
    StepFrames(frames);
}

}  // namespace ui
