#pragma once
// Game code that throws loses the call it was in, never the frame: an exception that escapes a
// component hook, a routine step or a delayed call is logged with the object's path, that call is
// abandoned and the engine goes on with the rest of the frame.

#include <string_view>

namespace engine {

class Component;

namespace detail {

// Logs the exception being handled; call it only from inside a catch block. `call` names what
// threw ("OnFrame", "a routine step", ...); `component` may be null.
void ReportEscapedException(std::string_view call, const Component* component) noexcept;

// Runs `hook`; false when it threw (logged).
template <typename Hook>
bool RunGuarded(std::string_view call, const Component* component, Hook&& hook) noexcept {
    try {
        hook();
        return true;
    } catch (...) {
        ReportEscapedException(call, component);
        return false;
    }
}

}  // namespace detail
}  // namespace engine
