#pragma once
// What the UI root needs to know of the device beyond the window size: the OS API level and the
// height of the safe area (the part of the screen not covered by a notch or the system bars). The
// device-facilities service sets it at start-up; tests set it directly.

namespace ui {

struct DeviceScreen {
    int apiLevel = 0;
    // Pixels; 0 or less when the device reports no safe area.
    float safeAreaHeight = 0.0f;
};

const DeviceScreen& CurrentDeviceScreen();
void SetDeviceScreen(const DeviceScreen& screen);

}  // namespace ui
