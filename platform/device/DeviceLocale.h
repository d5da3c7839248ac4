#pragma once
// The device's locale: ISO 639 language ("ko") and ISO 3166 country ("KR"). On the desktop it comes
// from the POSIX environment: LC_ALL, then LC_MESSAGES, then LANG ("ko_KR.UTF-8"); "C", "POSIX" and
// unset values are skipped.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace device {

struct DeviceLocale {
    std::string language;  // lower case; "en" when nothing says otherwise
    std::string country;   // upper case; empty when the locale names none

    bool operator==(const DeviceLocale&) const = default;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& variable)>;
std::optional<std::string> SystemEnvironment(const std::string& variable);

// "ko_KR.UTF-8@euro" -> {ko, KR}; nothing for "C", "POSIX" or text that is no locale.
std::optional<DeviceLocale> ParseLocale(std::string_view value);
DeviceLocale LocaleFromEnvironment(const EnvironmentLookup& environment = SystemEnvironment);

}  // namespace device
