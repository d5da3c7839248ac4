#pragma once
// The language the game's texts take from the device locale: the locale's country key when the
// texts hold a language under it ("KR"), else the language code's key ("ja" -> "JP"), else "US".

#include <string>

#include "platform/device/DeviceLocale.h"

namespace text {
class Localization;
}

std::string DeviceLanguageKey(const device::DeviceLocale& locale, const text::Localization& texts);
