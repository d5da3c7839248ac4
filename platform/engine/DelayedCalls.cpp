/*
 * Keeps deferred callbacks in one flat list and runs those that are due on a game-time step. While
 * a pass runs, the list only grows: cancelling just clears an entry's live flag, and dead entries
 * are erased once the pass ends. That is why the pass can hold plain indices into the list, even
 * when callbacks add or cancel calls.
 */
#include "platform/engine/DelayedCalls.h"

#include <algorithm>

#include "platform/engine/HookGuard.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr double kTimeTolerance = 1e-6;

}  // namespace

void DelayedCalls::Add(Component* owner, std::string key, double dueTime, std::function<void()> call,
                       double interval) {
    // Keys are not checked for duplicates: two adds with the same owner and key both run, and one
    // Cancel ends both.
    calls.push_back({owner, std::move(key), dueTime, nextSerial++, std::move(call), interval, true});
}

void DelayedCalls::Cancel(const Component* owner, std::string_view key) {
    for (Call& call : calls) {
        if (call.owner == owner && call.key == key) call.live = false;
    }
}

void DelayedCalls::CancelAllOf(const Component* owner) {
    for (Call& call : calls) {
        if (call.owner == owner) call.live = false;
    }
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view key) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& call) { return call.live && call.owner == owner && call.key == key; });
}

void DelayedCalls::RunDue(double gameTime) {
    dueScratch.clear();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].live && calls[i].dueTime <= gameTime + kTimeTolerance) dueScratch.push_back(i);
    }
    if (!dueScratch.empty()) {
        // std::sort may reorder equal elements, so the serial settles ties in due time.
        std::sort(dueScratch.begin(), dueScratch.end(), [this](std::size_t a, std::size_t b) {
            if (calls[a].dueTime != calls[b].dueTime) return calls[a].dueTime < calls[b].dueTime;
            return calls[a].serial < calls[b].serial;
        });
        for (std::size_t index : dueScratch) {
            // Indexing again each time: a call may add calls, which can move the list.
            if (!calls[index].live) continue;
            const bool repeats = calls[index].interval > 0.0;
            if (repeats) {
                // Adds to the old due time, not to gameTime, so the rhythm doesn't drift. Due at
                // 1.0 with interval 0.5, a step at 2.2 runs it once and leaves 1.5, which is due
                // again next step.
                calls[index].dueTime += calls[index].interval;
            } else {
                calls[index].live = false;
            }
            // Moved to a local because the entry may change address while its own function runs.
            std::function<void()> call = std::move(calls[index].call);
            if (call) {
                try {
                    call();
                } catch (...) {
                    detail::ReportEscapedException(logging::Format("the delayed call \"{0}\"", calls[index].key),
                                                   calls[index].owner);
                }
            }
            // A repeating call goes back unless it was cancelled while it ran.
            if (repeats && calls[index].live) calls[index].call = std::move(call);
        }
    }
    std::erase_if(calls, [](const Call& call) { return !call.live; });
}

std::size_t DelayedCalls::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.live; }));
}

}  // namespace engine
