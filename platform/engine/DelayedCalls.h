#pragma once
// Delayed calls of one engine, in game time. Due calls run in order of their due time, equal times
// in the order they were asked for.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class DelayedCalls {
public:
    // `interval` above 0 repeats the call every `interval` seconds (at most once a frame) until cancelled.
    void Add(Component* owner, std::string key, double dueTime, std::function<void()> call, double interval = 0.0);
    void Cancel(const Component* owner, std::string_view key);
    void CancelAllOf(const Component* owner);
    bool IsPending(const Component* owner, std::string_view key) const;
    // Runs every call due at `gameTime` that was pending when the step began.
    void RunDue(double gameTime);
    std::size_t PendingCount() const;

private:
    struct Call {
        Component* owner;
        std::string key;
        double dueTime;
        std::uint64_t serial;
        std::function<void()> call;
        double interval;
        bool live;
    };
    std::vector<Call> calls;
    std::vector<std::size_t> dueScratch;  // reused so that a frame does not allocate
    std::uint64_t nextSerial = 1;
};

}  // namespace engine
