/*
 * Plays the dependency check's answer back immediately, from a separate thread or on demand.
 */
#include "services/analytics/RecordingAnalytics.h"

#include <utility>

void RecordingAnalytics::CheckAndFixDependencies(StatusAnswer answer) {
    ++checks;
    switch (answering) {
        case Answering::AtOnce:
            answer(status);
            break;
        case Answering::FromThread:
            // Assigning over a joinable std::thread terminates the process, so an earlier one is
            // joined first.
            JoinAnswerThread();
            answerThread = std::thread([answer = std::move(answer), status = status] { answer(status); });
            break;
        case Answering::Held:
            held = std::move(answer);
            break;
    }
}

void RecordingAnalytics::AnswerHeld() {
    if (!held) return;
    StatusAnswer answer = std::move(held);
    // Emptied before answering, so a check made from inside the answer can be held anew.
    held = nullptr;
    answer(status);
}

void RecordingAnalytics::JoinAnswerThread() {
    if (answerThread.joinable()) answerThread.join();
}
