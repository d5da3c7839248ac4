#pragma once
// MainLoopDispatcher: the one way back onto the main loop. An outside service whose answer arrives
// on a thread of its own (an analytics start-up check, a network read) posts the answer here; the
// engine runs what was posted at the start of the next frame, right after input, so the game's own
// state is only ever touched by the main loop and needs no locks.

#include <functional>

namespace engine {

class MainLoopDispatcher {
public:
    // From any thread. Work posted while the queue is being run waits for the next frame.
    static void Post(std::function<void()> work);
    // Main loop only: runs, in posting order, everything posted before this call. Returns how many.
    // A piece of work that throws is logged and dropped; the rest still run.
    static int RunPending();
    // Forgets what is waiting (an engine that ends drops its world's answers with it).
    static void Clear();
    static int PendingCount();
};

}  // namespace engine
