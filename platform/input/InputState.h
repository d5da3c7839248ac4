#pragma once
// What the game reads of the player's input in one frame. Screen points are in pixels with the
// origin at the bottom left and y up (a screen of 720x1280 by default), as the game's layout uses.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    math::Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;

    // Start of a frame: forgets this-frame edges and ended touches, moved touches become stationary.
    void BeginFrame();

    math::Vec2 PointerPosition() const { return pointer; }
    // Mouse buttons 0 (left), 1 (right), 2 (middle).
    bool MouseButtonDown(int button) const { return Valid(button) && down[button]; }
    bool MouseButton(int button) const { return Valid(button) && held[button]; }
    bool MouseButtonUp(int button) const { return Valid(button) && up[button]; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(index); }
    const std::vector<Touch>& Touches() const { return touches; }
    // The back key (Escape on desktop) went down this frame.
    bool BackKeyDown() const { return backKeyDown; }
    // Text typed on the keyboard this frame (UTF-8), for the selected input field.
    const std::string& TypedText() const { return typedText; }
    bool HasFocus() const { return hasFocus; }
    bool IsPaused() const { return paused; }

    // Written by input sources.
    void MovePointer(math::Vec2 position);
    void PressButton(int button);
    void ReleaseButton(int button);
    void BeginTouch(int id, math::Vec2 position);
    void MoveTouch(int id, math::Vec2 position);
    void EndTouch(int id, math::Vec2 position);
    void PressBackKey() { backKeyDown = true; }
    void TypeText(std::string_view typed) { typedText += typed; }
    void SetFocus(bool focus) { hasFocus = focus; }
    void SetPaused(bool pause) { paused = pause; }

private:
    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    Touch* FindTouch(int id);

    math::Vec2 pointer;
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> up{};
    std::vector<Touch> touches;
    bool backKeyDown = false;
    std::string typedText;
    bool hasFocus = true;
    bool paused = false;
};

// Polled by the engine in the first step of every frame (the SDL backend and the scripted input).
class InputSource {
public:
    virtual ~InputSource() = default;
    // `frame` is the number of the frame being started (1 for the first).
    virtual void Poll(long long frame, InputState& state) = 0;
};

}  // namespace input
