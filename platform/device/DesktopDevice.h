#pragma once
// DesktopDevice: the device facilities of a desktop machine. Locale and reachability come from the
// machine itself; what a desktop does not have (API level, safe area, screen size, system features)
// comes from settings:
//   desktop.apiLevel (34), desktop.screenWidth (720), desktop.screenHeight (1280),
//   desktop.safeArea.x / .y / .width / .height (the whole screen), desktop.systemFeatures (none),
//   app.id, app.version, app.platform.
// Links open through the desktop's opener; quitting calls the handler the app installs.

#include <functional>
#include <string>
#include <utility>

#include "platform/device/DeviceFacilities.h"
#include "platform/device/UrlLauncher.h"

namespace settings {
class Settings;
}

namespace device {

class DesktopDevice : public DeviceFacilities {
public:
    // `configuration` (not owned) must outlive the device; nullptr reads settings::Current().
    explicit DesktopDevice(const settings::Settings* configuration = nullptr, UrlLauncher launcher = UrlLauncher(),
                           EnvironmentLookup environment = SystemEnvironment);

    void SetQuitHandler(std::function<void()> handler) { quitHandler = std::move(handler); }
    bool IsScreenKeptAwake() const { return screenKeptAwake; }

    DeviceLocale Locale() const override;
    bool IsInternetReachable() const override;
    int ApiLevel() const override;
    ScreenSize Screen() const override;
    SafeArea GetSafeArea() const override;
    bool HasSystemFeature(std::string_view feature) const override;
    bool OpenUrl(std::string_view url) override;
    bool OpenMail(std::string_view address, std::string_view subject, std::string_view body) override;
    void Quit() override;
    void KeepScreenAwake(bool awake) override;
    std::string ApplicationId() const override;
    std::string ApplicationVersion() const override;
    std::string PlatformName() const override;

private:
    const settings::Settings& Config() const;

    const settings::Settings* configuration;
    UrlLauncher launcher;
    EnvironmentLookup environment;
    std::function<void()> quitHandler;
    bool screenKeptAwake = false;
};

}  // namespace device
