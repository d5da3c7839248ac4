/*
 * Keeps a list of the living roots, fits each root's scale to the screen on request, and feeds
 * pointer input to the UI. OnCreate gives an unscaled root its base scale; OnBegin and OnFrame
 * then go through UpdateScale, which does nothing until a fit is requested. OnFrame handles the
 * scale before the input, so the router works with the fitted tree.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/Widget.h"

namespace ui {
namespace {
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}

// The tolerance is relative, one epsilon of the larger value, because these scales are tiny: 2 /
// 1280 is 0.0015625.
bool SameWithinFloatStep(float a, float b) {
    return std::fabs(a - b) <= std::numeric_limits<float>::epsilon() * std::max(std::fabs(a), std::fabs(b));
}
}  // namespace

UIRoot::~UIRoot() { std::erase(Roots(), this); }

const std::vector<UIRoot*>& UIRoot::List() { return Roots(); }

void UIRoot::OnCreate() {
    Roots().push_back(this);
    // A root whose scale was already set to something other than one keeps it.
    if (ActiveHeight() > 0 && GetObject()->LocalScale() == engine::Vec3::One()) {
        const float s = 2.0f / static_cast<float>(ActiveHeight());
        GetObject()->SetLocalScale({s, s, s});
    }
}

void UIRoot::OnBegin() { UpdateScale(false); }

void UIRoot::OnFrame() {
    UpdateScale(true);
    // Only the front root routes, so the same input is not processed once per root.
    if (!Roots().empty() && Roots().front() == this) {
        router.Process(engine::Engine::Current().Input());
    }
}

// Needs a positive ActiveHeight, which UpdateScale checks first. On a 1080 x 2400 screen the
// design height is 1080 / 720 x 1280 = 1920, so y is stretched by 2400 / 1920 = 1.25 while x and z
// stay at s.
engine::Vec3 UIRoot::TargetScale() const {
    const float s = 2.0f / static_cast<float>(ActiveHeight());
    const engine::Engine& world = engine::Engine::Current();
    const float screenWidth = static_cast<float>(world.ScreenWidth());
    float screenHeight = static_cast<float>(world.ScreenHeight());
    const DeviceScreen& device = CurrentDeviceScreen();
    if (device.apiLevel >= kSafeAreaApiLevel && device.safeAreaHeight > 0.0f && device.safeAreaHeight != screenHeight) {
        screenHeight = device.safeAreaHeight;
    }
    const float designHeightAtWidth = screenWidth / kDesignWidth * kDesignHeight;
    if (designHeightAtWidth <= 0.0f) return {s, s, s};
    return {s, s * screenHeight / designHeightAtWidth, s};
}

void UIRoot::UpdateScale(bool updateAnchors) {
    if (!m_check_UpdateScale) return;
    m_check_UpdateScale = false;  // one fit per request
    if (ActiveHeight() <= 0) return;
    // Compared with the fitted scale itself: a root already at (s, s, s) on a tall screen still
    // needs its height stretched.
    const engine::Vec3 target = TargetScale();
    const engine::Vec3 current = GetObject()->LocalScale();
    // An unchanged scale also skips the anchor pass over all child widgets.
    if (SameWithinFloatStep(current.x, target.x) && SameWithinFloatStep(current.y, target.y) &&
        SameWithinFloatStep(current.z, target.z)) {
        return;
    }
    GetObject()->SetLocalScale(target);
    if (updateAnchors) {
        for (Widget* widget : GetObject()->GetComponentsInChildren<Widget>()) widget->UpdateAnchors();
    }
}

UIRoot* UIRoot::CreateWithCamera() {
    engine::Object* cameraNode = engine::CreateObject("UICamera");
    cameraNode->tag = "MainCamera";
    cameraNode->AddComponent<engine::Camera>()->orthographicSize = 1.0f;
    return engine::CreateObject("UI Root")->AddComponent<UIRoot>();
}

}  // namespace ui
