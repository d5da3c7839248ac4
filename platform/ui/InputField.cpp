/*
 * Keeps the edited text and tells listeners about it; typing, whether from code or from the
 * keyboard, goes through SetText, so the limit and the change event apply there too.
 */
#include "platform/ui/InputField.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace ui {

void InputField::SetText(std::string value, bool notify) {
    if (characterLimit > 0) {
        if (std::optional<std::u32string> codePoints = text::DecodeUtf8(value);
            codePoints && codePoints->size() > static_cast<std::size_t>(characterLimit)) {
            logging::Info("input field: text cut to {0} characters", characterLimit);
            codePoints->resize(static_cast<std::size_t>(characterLimit));
            value = text::EncodeUtf8(*codePoints);
        }
    }
    // Compared after the cut, so typing "d" onto a full "abc" with a limit of 3 changes nothing
    // and raises no event.
    if (value == text) return;
    text = std::move(value);
    if (!notify) return;
    const auto listeners = onChange;
    for (const auto& listener : listeners) listener(text);
}

void InputField::Type(const std::string& typed) { SetText(text + typed); }

void InputField::OnFrame() {
    if (!selected || !engine::Engine::HasCurrent()) return;
    const std::string& typed = engine::Engine::Current().Input().TypedText();
    if (!typed.empty()) Type(typed);
}

void InputField::Submit() {
    const auto listeners = onSubmit;
    // A copy, so the listeners all get the same text even when one of them edits the field.
    const std::string submitted = text;
    for (const auto& listener : listeners) listener(submitted);
}

}  // namespace ui
