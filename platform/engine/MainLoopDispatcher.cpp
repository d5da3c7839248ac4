/*
 * Hands work from any thread to the main loop through one process-wide list guarded by a mutex.
 * Post appends under the lock; RunPending takes the whole list under the same lock and runs it
 * after letting go.
 */
#include "platform/engine/MainLoopDispatcher.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

namespace {

struct Queue {
    std::mutex guard;
    std::vector<std::function<void()>> waiting;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainLoopDispatcher::Post(std::function<void()> work) {
    // An empty std::function would throw when called, so it is never queued or counted.
    if (!work) return;
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.guard);
    queue.waiting.push_back(std::move(work));
}

int MainLoopDispatcher::RunPending() {
    std::vector<std::function<void()>> due;
    {
        Queue& queue = TheQueue();
        std::lock_guard lock(queue.guard);
        // The swap leaves the shared list empty, so work that itself calls Post neither deadlocks
        // nor runs in this pass.
        due.swap(queue.waiting);
    }
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& error) {
            logging::Error("MainLoopDispatcher > posted work failed: {0}", error.what());
        } catch (...) {
            logging::Error("MainLoopDispatcher > posted work failed");
        }
    }
    // Work that threw is counted too.
    return static_cast<int>(due.size());
}

void MainLoopDispatcher::Clear() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.guard);
    queue.waiting.clear();
}

int MainLoopDispatcher::PendingCount() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.guard);
    return static_cast<int>(queue.waiting.size());
}

}  // namespace engine
