/*
 * Decides by language and key whether a text passes through the Arabic shaper, and returns it
 * shaped or as it was.
 */
#include "platform/text/LabelLocalization.h"

namespace text {

bool ShowsArabic(std::string_view lastLanguage, std::string_view key) {
    return lastLanguage == kArabicLanguage || key == kArabicEntryKey;
}

LabelText LocalizeLabel(const Localization& dictionary, std::string_view key, std::string_view lastLanguage) {
    if (key.empty()) return {};
    // Get reads the dictionary's own current language; `lastLanguage` only decides on the shaping.
    std::string value = dictionary.Get(key);
    if (!ShowsArabic(lastLanguage, key)) return {std::move(value), false};
    return {ArabicShaper::Shape(value, ArabicDigits::Western), true};
}

std::string ShapeWhenArabic(std::string_view text, std::string_view lastLanguage, ArabicDigits digits) {
    if (lastLanguage != kArabicLanguage) return std::string(text);
    return ArabicShaper::Shape(text, digits);
}

}  // namespace text
