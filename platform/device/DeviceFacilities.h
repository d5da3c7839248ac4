#pragma once
// What the game asks of the device it runs on: locale, reachability, OS API level, screen and safe
// area, links and mail, quitting, keeping the screen awake, and who the app is. The desktop answers
// through DesktopDevice; tests may install their own.

#include <string>
#include <string_view>

#include "platform/device/DeviceLocale.h"

namespace device {

struct ScreenSize {
    int width = 720;
    int height = 1280;
};

// Pixels of the screen not covered by a notch or system bars; origin at the bottom left.
struct SafeArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 720.0f;
    float height = 1280.0f;
};

class DeviceFacilities {
public:
    virtual ~DeviceFacilities() = default;

    virtual DeviceLocale Locale() const = 0;
    virtual bool IsInternetReachable() const = 0;
    virtual int ApiLevel() const = 0;
    virtual ScreenSize Screen() const = 0;
    virtual SafeArea GetSafeArea() const = 0;
    // A named feature of the system (phones report hardware and desktop-mode features here).
    virtual bool HasSystemFeature(std::string_view feature) const = 0;

    // False when nothing was opened.
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual bool OpenMail(std::string_view address, std::string_view subject, std::string_view body) = 0;
    virtual void Quit() = 0;
    virtual void KeepScreenAwake(bool awake) = 0;

    virtual std::string ApplicationId() const = 0;
    virtual std::string ApplicationVersion() const = 0;
    virtual std::string PlatformName() const = 0;
};

// The facilities in use; a desktop default answering from the real machine when none was set.
DeviceFacilities& Current();
// Installs `facilities` (not owned); nullptr restores the default.
void SetCurrent(DeviceFacilities* facilities);

}  // namespace device
