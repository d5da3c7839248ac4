/*
 * Turns vertical sync off and sets the target frame rate on creation, then repeats both on focus
 * gain or resume while reapplyOnFocus is set; surviving scene loads keeps those callbacks coming.
 */
#include "core/time/FrameSync60_OptionA_Boot.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

void FrameSync60_OptionA_Boot::OnCreate() {
    engine::KeepAcrossScenes(GetObject());
    Apply();
}

void FrameSync60_OptionA_Boot::OnAppFocus(bool hasFocus) {
    if (reapplyOnFocus && hasFocus) Apply();
}

void FrameSync60_OptionA_Boot::OnAppPause(bool paused) {
    if (reapplyOnFocus && !paused) Apply();
}

void FrameSync60_OptionA_Boot::Apply() const {
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}
