/*
 * Turns a device locale into a language key by checking candidates against the loaded texts, the
 * country first and the language second, with a constant as the last resort. Both codes are
 * brought to one case before they are compared, so the tables need a single spelling.
 */
#include "ui/start/DeviceLanguageRule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/text/Localization.h"

namespace {

// The texts' language keys by the locale's language code ("in" is Indonesian's old code).
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kKeyOfLanguage = {{
    {"id", "ID"}, {"vi", "VI"}, {"in", "IN"}, {"th", "TH"}, {"zh", "CN"}, {"es", "ES"}, {"it", "IT"}, {"tr", "TR"},
    {"ru", "RU"}, {"ms", "MY"}, {"fr", "FR"}, {"de", "DE"}, {"ar", "AR"}, {"pt", "PT"}, {"hi", "HI"}, {"ja", "JP"},
}};

// Country codes that are also the key of a language their people do not read by default.
constexpr std::array<std::string_view, 3> kCountriesNamingAnotherLanguage = {"AR", "IN", "VI"};

// The character goes through unsigned char because toupper and tolower are undefined for negative
// values other than EOF.
std::string InCase(std::string_view text, int (*change)(int)) {
    std::string changed(text);
    std::transform(changed.begin(), changed.end(), changed.begin(),
                   [change](unsigned char c) { return static_cast<char>(change(c)); });
    return changed;
}

bool NamesAnotherLanguage(std::string_view country) {
    return std::find(kCountriesNamingAnotherLanguage.begin(), kCountriesNamingAnotherLanguage.end(), country) !=
           kCountriesNamingAnotherLanguage.end();
}

}  // namespace

std::string DeviceLanguageKey(const device::DeviceLocale& locale, const text::Localization& texts) {
    const std::string country = InCase(locale.country, std::toupper);
    // For "hi" with "IN" the country is passed over, and the loop below gives "HI" if the texts
    // hold it.
    if (!country.empty() && !NamesAnotherLanguage(country) && texts.HasLanguage(country)) return country;

    const std::string language = InCase(locale.language, std::tolower);
    for (const auto& [code, key] : kKeyOfLanguage) {
        if (code == language && texts.HasLanguage(key)) return std::string(key);
    }
    return std::string(text::Localization::kFallbackLanguage);
}
