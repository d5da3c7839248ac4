#pragma once
// How an implementation of the games service answers: on the main loop, never inside the call.

#include <utility>

#include "platform/engine/MainLoopDispatcher.h"

namespace games {

// Runs answer(values...) at the start of the next frame; nothing for an empty answer.
template <typename Answer, typename... Values>
void PostAnswer(Answer answer, Values... values) {
    if (!answer) return;
    engine::MainLoopDispatcher::Post(
        [answer = std::move(answer), ... values = std::move(values)]() mutable { answer(std::move(values)...); });
}

}  // namespace games
