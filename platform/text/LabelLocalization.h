#pragma once
// What a localised label shows: the dictionary's text of its key, shaped for Arabic display when the
// player's UI language is Arabic, and always for the language picker's Arabic entry. The label
// widget applies the result (text, and its Arabic or non-Arabic font size).

#include <string>
#include <string_view>

#include "platform/text/ArabicShaper.h"
#include "platform/text/Localization.h"

namespace text {

inline constexpr std::string_view kArabicLanguage = "AR";
// The language picker's entry for Arabic reads in Arabic whatever the UI language is.
inline constexpr std::string_view kArabicEntryKey = "setting_arap";

struct LabelText {
    std::string text;
    bool arabic = false;  // the label takes its Arabic font size
};

// True when a label of `key` shows shaped Arabic while `lastLanguage` is the player's UI language.
bool ShowsArabic(std::string_view lastLanguage, std::string_view key);

// The localisation step of a label with a non-empty `key` (an empty key is the widget's business:
// it takes its current text as the key first). Digits stay Western.
LabelText LocalizeLabel(const Localization& dictionary, std::string_view key, std::string_view lastLanguage);

// For screens that build a text around a localised word: shaped when `lastLanguage` is Arabic,
// unchanged otherwise.
std::string ShapeWhenArabic(std::string_view text, std::string_view lastLanguage,
                            ArabicDigits digits = ArabicDigits::Western);

}  // namespace text
