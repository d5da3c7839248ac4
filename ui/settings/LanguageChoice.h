#pragma once
// LanguageChoice: the languages the player can pick in the settings, each shown under its own name,
// and the pick itself: the texts switch at once (every open screen's localised labels relabel,
// Arabic shaped at its own font size), the profile's language follows, and the pick is kept in the
// preference "ChosenLanguage" so that the next start takes it instead of the device's language.

#include <array>
#include <string>
#include <string_view>

#include "platform/device/DeviceLocale.h"

namespace text {
class Localization;
}

struct LanguageOption {
    std::string_view key;       // the texts' column ("US", "KR", ...)
    std::string_view ownName;   // the language's name in itself
    std::string_view nameKey;   // a text key that shows the name instead (Arabic, shaped in every language)
};

class LanguageChoice {
public:
    static constexpr std::string_view kPreferenceKey = "ChosenLanguage";
    // In the texts' column order. "ID" and "IN" are both Indonesian: devices give either code.
    static constexpr std::array<LanguageOption, 18> kOptions{{
        {"US", "English", ""},
        {"KR", "한국어", ""},
        {"JP", "日本語", ""},
        {"CN", "中文", ""},
        {"ID", "Bahasa Indonesia", ""},
        {"VI", "Tiếng Việt", ""},
        {"IN", "Bahasa Indonesia", ""},
        {"TH", "ไทย", ""},
        {"ES", "Español", ""},
        {"IT", "Italiano", ""},
        {"TR", "Türkçe", ""},
        {"RU", "Русский", ""},
        {"MY", "Bahasa Melayu", ""},
        {"FR", "Français", ""},
        {"DE", "Deutsch", ""},
        {"AR", "العربية", "setting_arap"},
        {"PT", "Português", ""},
        {"HI", "हिन्दी", ""},
    }};

    // Switches the game to `key` and keeps the pick. False (logged, nothing changed) for a
    // language that is not offered or that the texts do not hold.
    static bool Choose(std::string_view key);
    // The language the game shows now.
    static std::string Current();

    // What a start sets the texts to: the kept pick when the texts hold it, else the device's
    // language (DeviceLanguageKey).
    static std::string StartLanguage(const device::DeviceLocale& locale, const text::Localization& texts);

    static bool IsOffered(std::string_view key);
};
