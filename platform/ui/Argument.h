#pragma once
// A fixed parameter of a click-list entry or a click listener: nothing, a flag, a number, a text or
// an object.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace ui {

using Argument = std::variant<std::monostate, bool, int, float, std::string, engine::Ref<engine::Object>>;

// A component whose methods can be bound by name in a click list (as templates do). It answers
// false for a name it does not have or arguments it cannot take.
class NamedMethods {
public:
    virtual ~NamedMethods() = default;
    virtual bool CallNamed(std::string_view method, const std::vector<Argument>& arguments) = 0;
};

}  // namespace ui
