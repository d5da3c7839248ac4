/*
 * Hands out the installed device, or a desktop one built at the first call that finds none
 * installed.
 */
#include "platform/device/DeviceFacilities.h"

#include "platform/device/DesktopDevice.h"

namespace device {
namespace {
DeviceFacilities* installed = nullptr;
}

DeviceFacilities& Current() {
    if (installed != nullptr) return *installed;
    static DesktopDevice fallback;
    return fallback;
}

void SetCurrent(DeviceFacilities* facilities) { installed = facilities; }

}  // namespace device
