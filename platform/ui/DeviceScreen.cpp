/*
 * Holds one process-wide screen description, default-constructed on first use; the setter
 * overwrites it and the getter returns a reference.
 */
#include "platform/ui/DeviceScreen.h"

namespace ui {
namespace {
DeviceScreen& Installed() {
    static DeviceScreen screen;
    return screen;
}
}  // namespace

const DeviceScreen& CurrentDeviceScreen() { return Installed(); }
void SetDeviceScreen(const DeviceScreen& screen) { Installed() = screen; }

}  // namespace ui
