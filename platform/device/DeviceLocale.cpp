/*
 * Turns POSIX locale settings into a language and country pair. LocaleFromEnvironment asks for
 * each variable through the lookup it is given, hands the value to ParseLocale and takes the first
 * that parses, otherwise falling back to English with no country.
 */
#include "platform/device/DeviceLocale.h"

#include <cctype>
#include <cstdlib>

namespace device {
namespace {

bool AllLetters(std::string_view text) {
    for (char character : text) {
        // isalpha is undefined for negative values, which a plain char above 0x7f can be, hence
        // the cast. Empty text passes, so callers check the size themselves.
        if (std::isalpha(static_cast<unsigned char>(character)) == 0) return false;
    }
    return true;
}

std::string Cased(std::string_view text, bool upper) {
    std::string result(text);
    for (char& character : result) {
        const auto byte = static_cast<unsigned char>(character);
        character = static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
    }
    return result;
}

}  // namespace

std::optional<std::string> SystemEnvironment(const std::string& variable) {
    const char* value = std::getenv(variable.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<DeviceLocale> ParseLocale(std::string_view value) {
    // Codeset and modifier say nothing of language or country.
    value = value.substr(0, value.find_first_of(".@"));
    // Tested after the cut above, so "C.UTF-8" is skipped as well.
    if (value.empty() || value == "C" || value == "POSIX") return std::nullopt;
    const std::size_t separator = value.find_first_of("_-");
    const std::string_view language = value.substr(0, separator);
    // Without a separator, separator + 1 would wrap to 0 and return the whole value as the
    // country.
    const std::string_view country = separator == std::string_view::npos ? std::string_view{} : value.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;
    if (!country.empty() && (country.size() != 2 || !AllLetters(country))) return std::nullopt;
    return DeviceLocale{Cased(language, false), Cased(country, true)};
}

DeviceLocale LocaleFromEnvironment(const EnvironmentLookup& environment) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environment(variable);
        if (!value) continue;
        if (std::optional<DeviceLocale> locale = ParseLocale(*value)) return *locale;
    }
    return {"en", ""};
}

}  // namespace device
