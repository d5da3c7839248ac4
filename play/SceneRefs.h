#pragma once
// Null-safe steps on the controller's weak handles of scene objects and widgets: a handle whose
// object is gone, or was never bound, changes nothing.

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tween.h"

namespace scene_refs {

inline void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* present = object.Get()) present->SetActive(active);
}

inline void SetText(const engine::Ref<ui::Label>& label, const std::string& text) {
    if (ui::Label* present = label.Get()) present->SetText(text);
}

// A count as the badges and item buttons show it: "X12".
inline std::string TimesText(int count) { return "X" + std::to_string(count); }

inline bool IsShown(const engine::Ref<engine::Object>& object) {
    const engine::Object* present = object.Get();
    return present != nullptr && present->ActiveSelf();
}

inline void MoveToLocalX(const engine::Ref<engine::Object>& object, float x) {
    if (engine::Object* present = object.Get()) {
        const engine::Vec3 local = present->LocalPosition();
        present->SetLocalPosition({x, local.y, local.z});
    }
}

// Plays the tween from its start, from `from` to `to`.
template <typename TweenT, typename ValueT>
void PlayTween(const engine::Ref<TweenT>& reference, ValueT from, ValueT to) {
    TweenT* tween = reference.Get();
    if (tween == nullptr) return;
    tween->from = from;
    tween->to = to;
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Fades in from transparent, from the start of the tween.
inline void RestartFade(const engine::Ref<ui::TweenAlpha>& fade) { PlayTween(fade, 0.0f, 1.0f); }

}  // namespace scene_refs
