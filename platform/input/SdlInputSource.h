#pragma once
// SdlInputSource: the desktop's input, read from SDL's event queue once a frame. The mouse acts as
// touch 0 and the left button at once (as a finger does on the phone); real fingers, where SDL
// reports them, are touches of their own; Escape and the Android back key are the back key; the
// window's focus and its minimise/restore are the app's focus and pause; closing the window asks
// the app to quit.
//
// Points arrive in the canvas's design pixels (SDL maps the mouse through the renderer's logical
// size; fingers are mapped here) and leave as screen pixels with the origin at the bottom left.

#include <array>
#include <cstdint>

#include "platform/input/InputState.h"

union SDL_Event;

namespace input {

struct ScreenMapping {
    int designWidth = 720;  // what SDL reports the window's points in
    int designHeight = 1280;
    int screenWidth = 720;  // the engine's screen
    int screenHeight = 1280;
};

class SdlInputSource : public InputSource {
public:
    // Starts SDL's event subsystem (needs no display).
    explicit SdlInputSource(ScreenMapping mapping = {});
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    bool IsReady() const { return ready; }
    void Poll(long long frame, InputState& state) override;
    // Also usable on events that did not come through the queue.
    void Handle(const SDL_Event& event, InputState& state);

    // The window was closed (or the system asked the app to end).
    bool QuitRequested() const { return quitRequested; }

    math::Vec2 ToScreen(float designX, float designY) const;

private:
    static constexpr int kMaxFingers = 10;
    struct Finger {
        std::int64_t sdlId = 0;
        bool active = false;
    };
    // Touch ids start after the mouse's touch 0; -1 when every slot is taken.
    int TouchIdFor(std::int64_t sdlFinger, bool starting);
    math::Vec2 FingerToScreen(std::uint32_t windowId, float normalX, float normalY) const;

    ScreenMapping mapping;
    std::array<Finger, kMaxFingers> fingers{};
    bool mouseDown = false;
    bool ready = false;
    bool quitRequested = false;
};

}  // namespace input
