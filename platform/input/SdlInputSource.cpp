/*
 * Drains SDL's event queue into an InputState. Poll hands queued events to Handle, which converts
 * a point with ToScreen or FingerToScreen and then calls the matching InputState method. The
 * fingers table and mouseDown outlive a single event, so that a move or release is matched to the
 * press that began it. A request to quit is latched in quitRequested and stays set for the owner
 * to read.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace input {

SdlInputSource::SdlInputSource(ScreenMapping screenMapping) : mapping(screenMapping) {
    // SDL returns 0 on success. After a failure Poll does nothing, while Handle still works on
    // events passed to it directly.
    ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!ready) logging::Error("Input.Sdl > cannot start SDL events: {0}", SDL_GetError());
}

SdlInputSource::~SdlInputSource() {
    // SDL counts subsystem starts, so a quit without a matching start could end events for another
    // user of SDL.
    if (ready) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

math::Vec2 SdlInputSource::ToScreen(float designX, float designY) const {
    // A design size of zero or less scales by 1 instead of dividing by it.
    const float scaleX = mapping.designWidth > 0 ? static_cast<float>(mapping.screenWidth) / static_cast<float>(mapping.designWidth) : 1.0f;
    const float scaleY = mapping.designHeight > 0 ? static_cast<float>(mapping.screenHeight) / static_cast<float>(mapping.designHeight) : 1.0f;
    // y is flipped after scaling: with a 720x1280 design on a 1440x2560 screen, (100, 200) becomes
    // (200, 2560 - 400) = (200, 2160).
    return {designX * scaleX, static_cast<float>(mapping.screenHeight) - designY * scaleY};
}

math::Vec2 SdlInputSource::FingerToScreen(std::uint32_t windowId, float normalX, float normalY) const {
    // Fingers come in window fractions; through the renderer they land in the letter-boxed design.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
            int windowWidth = 0;
            int windowHeight = 0;
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
            float logicalX = 0.0f;
            float logicalY = 0.0f;
            // SDL takes whole window pixels here, so the fraction is cut down: 0.5 of a width of
            // 801 is 400.
            SDL_RenderWindowToLogical(renderer, static_cast<int>(normalX * static_cast<float>(windowWidth)),
                                      static_cast<int>(normalY * static_cast<float>(windowHeight)), &logicalX, &logicalY);
            return ToScreen(logicalX, logicalY);
        }
    }
    // Without a window or renderer there are no letter-box bars to allow for, so the fraction is
    // taken of the whole design: 0.5 of 720 is 360.
    return ToScreen(normalX * static_cast<float>(mapping.designWidth), normalY * static_cast<float>(mapping.designHeight));
}

int SdlInputSource::TouchIdFor(std::int64_t sdlFinger, bool starting) {
    // A finger already held is looked up first, so a second down event for it reuses its id
    // instead of taking another slot.
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (fingers[slot].active && fingers[slot].sdlId == sdlFinger) return slot + 1;
    }
    // A move or lift of a finger that got no slot, such as an eleventh one, must not claim one
    // halfway through.
    if (!starting) return -1;
    // The lowest free slot wins: with fingers 1 and 2 down, lifting the first lets the next finger
    // be 1 while the other stays 2.
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (!fingers[slot].active) {
            fingers[slot] = {sdlFinger, true};
            return slot + 1;
        }
    }
    return -1;
}

void SdlInputSource::Poll(long long /*frame*/, InputState& state) {
    if (!ready) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, state);
}

void SdlInputSource::Handle(const SDL_Event& event, InputState& state) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const math::Vec2 point = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        state.MovePointer(point);
        // Motion that SDL makes up from a finger moves the pointer but not touch 0; the finger's
        // own events move its touch.
        if (mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) state.MoveTouch(0, point);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        int button = -1;
        if (event.button.button == SDL_BUTTON_LEFT) button = 0;
        if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
        if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
        if (button < 0) break;
        const math::Vec2 point = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // The pointer moves before the button changes, so the press or release is seen at its own
        // position.
        state.MovePointer(point);
        if (pressed) {
            state.PressButton(button);
        } else {
            state.ReleaseButton(button);
        }
        // A mouse made up from a finger already has that finger's touch.
        if (button != 0 || event.button.which == SDL_TOUCH_MOUSEID) break;
        // mouseDown means touch 0 has begun. A repeated press does not begin it twice, and a
        // release with no press before it ends nothing.
        if (pressed && !mouseDown) state.BeginTouch(0, point);
        if (!pressed && mouseDown) state.EndTouch(0, point);
        mouseDown = pressed;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = TouchIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) break;
        const math::Vec2 point = FingerToScreen(event.tfinger.windowID, event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERDOWN) {
            state.BeginTouch(id, point);
        } else if (event.type == SDL_FINGERMOTION) {
            state.MoveTouch(id, point);
        } else {
            state.EndTouch(id, point);
            // The slot is freed last, because TouchIdFor needs it active to find the id for this
            // very lift.
            fingers[id - 1].active = false;
        }
        break;
    }
    case SDL_KEYDOWN:
        // Holding a key makes SDL send repeats; skipping them gives one back press per hold.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            state.PressBackKey();
        }
        break;
    case SDL_TEXTINPUT: state.TypeText(event.text.text); break;  // for the selected input field
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: state.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: state.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: state.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: state.SetPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: quitRequested = true; break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: state.SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: state.SetPaused(false); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quitRequested = true; break;
    default: break;
    }
}

}  // namespace input
