#pragma once
// Opening links and mail on the desktop: the URL goes to the desktop's opener (xdg-open) as one
// argument of a program started directly, never through a shell, and only web and mail links are
// accepted, so that a link from a server or a table can neither run a command nor open a file.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceLocale.h"

namespace device {

// http://host..., https://host... or mailto:..., with no spaces or control characters.
bool IsOpenableUrl(std::string_view url);
// "mailto:" with every part percent-encoded, so that a subject cannot add headers.
std::string MailToUrl(std::string_view address, std::string_view subject, std::string_view body);
// Percent-encoding of everything but letters, digits and "-._~" (and the characters in `keep`).
std::string PercentEncode(std::string_view text, std::string_view keep = "");

// Starts `arguments[0]` found on PATH with the arguments as given, detached from this process;
// false when it could not be started.
bool LaunchDetached(const std::vector<std::string>& arguments);

class UrlLauncher {
public:
    using Launch = std::function<bool(const std::vector<std::string>& arguments)>;

    explicit UrlLauncher(Launch launch = LaunchDetached, EnvironmentLookup environment = SystemEnvironment);

    // False (with a log line) for a refused link, on a machine without a desktop, or when the
    // opener could not be started.
    bool Open(std::string_view url);

private:
    bool HasDesktop() const;

    Launch launch;
    EnvironmentLookup environment;
};

}  // namespace device
