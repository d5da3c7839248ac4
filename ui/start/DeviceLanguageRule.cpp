#include "ui/start/DeviceLanguageRule.h"

#include "platform/text/Localization.h"

// Stand-in until the rule's table is in: the country key when the texts have it, else "US".
std::string DeviceLanguageKey(const device::DeviceLocale& locale, const text::Localization& texts) {
    if (texts.HasLanguage(locale.country)) return locale.country;
    return "US";
}
