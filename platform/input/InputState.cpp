/*
 * Keeps the pointer, button and touch state that input sources write and the game reads.
 * BeginFrame has to run before a source writes, since it clears the down and up edges, while held
 * buttons and unfinished touches carry over.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace input {

void InputState::BeginFrame() {
    down.fill(false);
    up.fill(false);
    backKeyDown = false;
    typedText.clear();
    // Must come before the phases are reset: an ended touch made Stationary first would never be
    // removed.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;
}

void InputState::MovePointer(math::Vec2 position) { pointer = position; }

void InputState::PressButton(int button) {
    if (!Valid(button)) return;
    down[button] = true;
    held[button] = true;
}

void InputState::ReleaseButton(int button) {
    // A release without a press before it raises no up edge.
    if (!Valid(button) || !held[button]) return;
    held[button] = false;
    up[button] = true;
}

Touch* InputState::FindTouch(int id) {
    for (Touch& touch : touches) {
        if (touch.id == id && touch.phase != TouchPhase::Ended) return &touch;
    }
    return nullptr;
}

void InputState::BeginTouch(int id, math::Vec2 position) {
    if (Touch* touch = FindTouch(id)) {
        touch->position = position;
        return;
    }
    touches.push_back({id, position, TouchPhase::Began});
}

void InputState::MoveTouch(int id, math::Vec2 position) {
    Touch* touch = FindTouch(id);
    if (touch == nullptr) return;
    // A touch that moves in its first frame stays Began, so readers still see it start.
    if (touch->position != position && touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    touch->position = position;
}

void InputState::EndTouch(int id, math::Vec2 position) {
    Touch* touch = FindTouch(id);
    if (touch == nullptr) return;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
}

}  // namespace input
