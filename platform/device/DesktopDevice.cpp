/*
 * Answers the game's questions about its device on a desktop. Values come from settings and are
 * checked where a bad one would break the layout, with a logged fallback; locale and network state
 * are asked of the system through helpers. Links and mail both end in the launcher, and quitting
 * is left to the installed handler. Settings are looked up on each call rather than cached here.
 */
#include "platform/device/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/device/NetworkReachability.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace device {
namespace {

constexpr int kDefaultApiLevel = 34;
// Beyond any real screen; a larger setting is a typo.
constexpr int kMaxScreenSide = 8192;

}  // namespace

DesktopDevice::DesktopDevice(const settings::Settings* settingsSource, UrlLauncher urlLauncher, EnvironmentLookup lookup)
    : configuration(settingsSource), launcher(std::move(urlLauncher)), environment(std::move(lookup)) {}

const settings::Settings& DesktopDevice::Config() const {
    // Resolved at every call, so a device built without its own settings follows whatever is
    // current at that moment.
    return configuration != nullptr ? *configuration : settings::Current();
}

DeviceLocale DesktopDevice::Locale() const { return LocaleFromEnvironment(environment); }

bool DesktopDevice::IsInternetReachable() const { return HasNetworkInterfaceUp(); }

int DesktopDevice::ApiLevel() const { return Config().GetInt("desktop.apiLevel", kDefaultApiLevel); }

ScreenSize DesktopDevice::Screen() const {
    ScreenSize screen;
    // The defaults are those of a fresh ScreenSize, 720 by 1280.
    const int width = Config().GetInt("desktop.screenWidth", screen.width);
    const int height = Config().GetInt("desktop.screenHeight", screen.height);
    // One bad side discards both, so a configured width is never paired with a default height.
    if (width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) {
        logging::Warning("Device > screen size {0}x{1} in the settings refused; {2}x{3} used", width, height, screen.width,
                         screen.height);
        return screen;
    }
    return {width, height};
}

SafeArea DesktopDevice::GetSafeArea() const {
    // Uses the checked size, so the area is measured against the screen the game is really told
    // about.
    const ScreenSize screen = Screen();
    const float screenWidth = static_cast<float>(screen.width);
    const float screenHeight = static_cast<float>(screen.height);
    const settings::Settings& config = Config();
    // Width and height default to the full screen, not to what the offset leaves. Setting only y
    // to 40 on a 1280-high screen gives 40 + 1280 = 1320, and the whole area is refused.
    SafeArea area{config.GetFloat("desktop.safeArea.x", 0.0f), config.GetFloat("desktop.safeArea.y", 0.0f),
                  config.GetFloat("desktop.safeArea.width", screenWidth),
                  config.GetFloat("desktop.safeArea.height", screenHeight)};
    // Kept inside the screen: a safe area larger than the screen would stretch the interface off it.
    const bool inside = area.x >= 0.0f && area.y >= 0.0f && area.width > 0.0f && area.height > 0.0f &&
                        area.x + area.width <= screenWidth && area.y + area.height <= screenHeight;
    if (!inside) {
        logging::Warning("Device > safe area in the settings is not inside the screen; the whole screen used");
        return {0.0f, 0.0f, screenWidth, screenHeight};
    }
    return area;
}

bool DesktopDevice::HasSystemFeature(std::string_view feature) const {
    const std::string listed = Config().GetString("desktop.systemFeatures");
    // A comma-separated list of names.
    std::size_t start = 0;
    // For "a,b" the names span 0..1 and 2..3, then start becomes 4 and the loop ends. A trailing
    // comma leaves start equal to the size, which is still a valid position for substr.
    while (start <= listed.size()) {
        const std::size_t end = std::min(listed.find(',', start), listed.size());
        // Names are compared exactly, with blanks kept, so "a, b" lists " b". Empty entries are
        // passed over, so an empty feature name never matches.
        if (std::string_view(listed).substr(start, end - start) == feature && end > start) return true;
        start = end + 1;
    }
    return false;
}

bool DesktopDevice::OpenUrl(std::string_view url) { return launcher.Open(url); }

bool DesktopDevice::OpenMail(std::string_view address, std::string_view subject, std::string_view body) {
    // Only the presence of '@' is checked, not the form of the address.
    if (address.empty() || address.find('@') == std::string_view::npos) {
        logging::Warning("Device > mail address refused: it has no '@'");
        return false;
    }
    return launcher.Open(MailToUrl(address, subject, body));
}

void DesktopDevice::Quit() {
    logging::Info("Device > quit asked");
    // Without a handler the request is just logged and the program goes on.
    if (quitHandler) quitHandler();
}

void DesktopDevice::KeepScreenAwake(bool awake) {
    // Remembers the last request for IsScreenKeptAwake; SDL isn't asked for its state.
    screenKeptAwake = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// These three identify the app from settings, each with a built-in default.
std::string DesktopDevice::ApplicationId() const { return Config().GetString("app.id", "com.varokgames.qelvo"); }
std::string DesktopDevice::ApplicationVersion() const { return Config().GetString("app.version", "1.0.0"); }
std::string DesktopDevice::PlatformName() const { return Config().GetString("app.platform", "Android"); }

}  // namespace device
