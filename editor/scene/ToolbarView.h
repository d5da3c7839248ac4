#pragma once
// The toolbar drawn: under the editor's own object, one object per group with its title and its
// buttons in rows, each button named as the dispatcher knows it. A click runs `press` with the
// button's name.

#include <functional>
#include <string_view>

namespace engine {
class Object;
}

namespace toolbar {

constexpr float kWidth = 790.0f;
constexpr int kColumns = 8;
constexpr float kButtonWidth = 94.0f;
constexpr float kButtonHeight = 36.0f;

// Builds every group from `top` down, the toolbar's left edge at the object's origin; returns the
// height it takes.
float Build(engine::Object* toolbarObject, float top, std::function<void(std::string_view button)> press);

}  // namespace toolbar
