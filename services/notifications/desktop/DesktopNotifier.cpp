/*
 * Carries notices from the caller's thread to a detached worker and brings each outcome back to
 * the main loop. Both sides share one Worker under its mutex: Show adds to the queue, and Run
 * takes from the front and calls the sender with the mutex released.
 */
#include "services/notifications/desktop/DesktopNotifier.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/log/Log.h"

// Shared by the notifier and its thread, so that a thread still waiting on the service when the
// notifier goes keeps what it uses.
struct DesktopNotifier::Worker {
    std::shared_ptr<NotificationSender> sender;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<DesktopNotice> queue;
    bool busy = false;
    bool stopping = false;

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping alone does not end the loop: notices still queued would be sent first,
            // which is why the destructor clears the queue.
            if (queue.empty()) return;
            DesktopNotice notice = std::move(queue.front());
            queue.pop_front();
            // Set under the same lock as the pop; otherwise WaitUntilIdle could report idle with a
            // notice still on its way.
            busy = true;
            lock.unlock();
            SendOutcome outcome = sender->Send(notice);
            engine::MainLoopDispatcher::Post([notice = std::move(notice), outcome = std::move(outcome)] {
                if (outcome.shown) return;
                logging::WriteOnce(logging::Level::Warning,
                                   "Reminders > desktop notifications cannot be shown (" + outcome.failure +
                                       "); due reminders are written here instead");
                logging::Info("Reminders > due: {0}: {1}", notice.title, notice.text);
            });
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
};

DesktopNotifier::DesktopNotifier(std::shared_ptr<NotificationSender> sender) : worker(std::make_shared<Worker>()) {
    worker->sender = std::move(sender);
    // Detached, because joining could block for as long as Send does.
    std::thread([worker = worker] { worker->Run(); }).detach();
}

DesktopNotifier::~DesktopNotifier() {
    // Locks the mutex itself, so it must come before the lock below. With four notices of 200 ms
    // each, the wait ends at 500 ms during the third, and the fourth is dropped.
    WaitUntilIdle(kShutdownWait);
    std::lock_guard lock(worker->mutex);
    worker->stopping = true;
    worker->queue.clear();
    worker->changed.notify_all();
}

void DesktopNotifier::Show(DesktopNotice notice) {
    std::lock_guard lock(worker->mutex);
    worker->queue.push_back(std::move(notice));
    worker->changed.notify_all();
}

bool DesktopNotifier::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(worker->mutex);
    return worker->changed.wait_for(lock, limit, [this] { return worker->queue.empty() && !worker->busy; });
}
