#pragma once
// UIRoot: the top of a UI tree, scaling the interface from a 720 x 1280 design to the screen. Every
// root is in the list of roots while it lives; the first one also routes pointer input to the UI.
//
// Its scale is (s, s, s) with s = 2 / active height when made. Setting m_check_UpdateScale asks for
// one fit at its next scale update (when it begins and every frame): the height is stretched by the
// ratio of the real height (the safe area's from API level 35) to what a 720 x 1280 design would
// have at this width.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerRouter.h"

namespace ui {

class UIRoot : public engine::Component {
public:
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;
    static constexpr int kSafeAreaApiLevel = 35;

    ~UIRoot() override;

    static const std::vector<UIRoot*>& List();
    // A scene's UI: the UI camera, whose orthographic size 1 shows the 2 world units that the root's
    // 1280 units fill, and the object "UI Root" with its UIRoot.
    static UIRoot* CreateWithCamera();

    bool m_check_UpdateScale = false;
    int manualWidth = static_cast<int>(kDesignWidth);
    int manualHeight = static_cast<int>(kDesignHeight);

    // The height in design units the root maps onto the screen's height.
    int ActiveHeight() const { return manualHeight; }
    // The root's fit (see above); the per-frame run also tells the widgets to update their anchors.
    void UpdateScale(bool updateAnchors);
    // The scale the fit sets for the current screen and device.
    engine::Vec3 TargetScale() const;

    PointerRouter& Router() { return router; }

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;

private:
    PointerRouter router;
};

}  // namespace ui
