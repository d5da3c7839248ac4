#pragma once
// The language the game's texts take from the device locale: the locale's country key when the
// texts hold a language under it ("KR"), else the language code's key ("ja" -> "JP"), else "US".
// A key the texts do not hold is never given: the texts would stay in "US" anyway.
//
// Three country codes spell the key of another language (Argentina "AR" is not Arabic, India "IN"
// not Indonesian, the Virgin Islands "VI" not Vietnamese); devices there go by their language code.

#include <string>

#include "platform/device/DeviceLocale.h"

namespace text {
class Localization;
}

std::string DeviceLanguageKey(const device::DeviceLocale& locale, const text::Localization& texts);
