#pragma once
// Binds a popup's template button (found by path under the popup) to one of its handlers.

#include <functional>
#include <string_view>

namespace engine {
class Object;
}

// False (logged) when the template has no such button.
bool BindPopupButton(engine::Object& popup, std::string_view path, std::function<void()> handler);
