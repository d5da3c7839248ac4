/*
 * Turns the exception being handled into one log line and lets nothing escape, not even a failure
 * while building that line.
 */
#include "platform/engine/HookGuard.h"

#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"

namespace engine::detail {

void ReportEscapedException(std::string_view call, const Component* component) noexcept {
    try {
        std::string what = "an exception of an unknown kind";
        try {
            // Rethrows the current exception so its type can be examined; with none being handled,
            // this would end the program.
            throw;
        } catch (const std::exception& exception) {
            what = exception.what();
        } catch (...) {
        }
        const Object* object = component != nullptr ? component->GetObject() : nullptr;
        logging::Error("Engine > {0} of {1} threw: {2}; that call is abandoned", call,
                       object != nullptr ? object->Path() : std::string("(no object)"), what);
    } catch (...) {
        // Nothing is left to tell it with; the frame still goes on.
    }
}

}  // namespace engine::detail
