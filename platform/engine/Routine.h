#pragma once
// Step-wise routines: C++20 coroutines owned by a component and resumed by the engine.
//
//   engine::Routine Blink(Object* lamp) {
//       while (true) {
//           lamp->SetActive(!lamp->ActiveSelf());
//           co_await engine::Wait::Seconds(0.5f);   // game time: stands while the time scale is 0
//       }
//   }
//   RoutineHandle handle = StartRoutine(Blink(lamp));   // runs at once up to its first wait
//
// A routine can also `co_await` another Routine (run nested; the caller goes on when it ends) or a
// RoutineHandle (wait until that routine has finished or was stopped). Waits other than
// Wait::EndOfFrame resume at the earliest in the next frame's routine step. An exception that escapes
// a step (or a nested routine's, or a Wait::Until condition) is logged and ends the started routine
// there; the routines that await it go on.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/RoutineMemory.h"

namespace engine {

class Component;
class Routine;

namespace detail {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Handle };

struct RoutineRecord;

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineRecord> awaited;
};

// Suspends the routine whose innermost frame is `frame` on `request`.
void SuspendRoutine(std::coroutine_handle<> frame, RoutineRecord* record, WaitRequest&& request);

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one nested, if any
        bool threw = false;                    // ended by an exception: the whole routine is abandoned

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
        // Frames come from the kept blocks (RoutineMemory.h).
        static void* operator new(std::size_t size) { return detail::TakeRoutineBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::GiveRoutineBlock(frame, size); }
    };

    // Awaiting a routine runs it nested inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().record = parent.promise().record;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = other.handle;
            other.handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(handle); }
    NestedAwaiter operator co_await() const noexcept { return NestedAwaiter{handle}; }

    // Gives up the coroutine frame (the scheduler owns it from then on).
    Handle Release() {
        Handle released = handle;
        handle = nullptr;
        return released;
    }

private:
    explicit Routine(Handle frame) : handle(frame) {}
    Handle handle;
};

// What StartRoutine returns: a copyable handle that says whether the routine still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineRecord> started) : record(std::move(started)) {}

    bool IsRunning() const;
    bool IsValid() const { return static_cast<bool>(record); }
    const std::shared_ptr<detail::RoutineRecord>& Record() const { return record; }

    struct Awaiter {
        std::shared_ptr<detail::RoutineRecord> awaited;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle waiting);
        void await_resume() const noexcept {}
    };
    // Waits until this routine has finished or was stopped.
    Awaiter operator co_await() const { return Awaiter{record}; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.record == b.record; }

private:
    std::shared_ptr<detail::RoutineRecord> record;
};

namespace Wait {

struct Awaiter {
    detail::WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) {
        detail::SuspendRoutine(waiting, waiting.promise().record, std::move(request));
    }
    void await_resume() const noexcept {}
};

// Game seconds: scaled by the time scale, frozen while it is 0.
Awaiter Seconds(float seconds);
// Real seconds, whatever the time scale.
Awaiter RealSeconds(float seconds);
Awaiter NextFrame();
// Resumes after OnLateFrame of this frame (before the destruction step).
Awaiter EndOfFrame();
// Checked once a frame in the routine step, from the next frame on. Outside a co_await expression
// (a plain function that makes the awaiter) any condition is sound.
Awaiter UntilHolds(std::function<bool()> condition);
// g++ 12 destroys a lambda that is made inside a co_await expression twice, so a condition made in
// place may capture only what needs no destruction (pointers, references, plain values). One that
// owns its captures (a shared_ptr, a string) is made first as a named variable and passed by name.
template <typename Condition>
    requires std::is_lvalue_reference_v<Condition> ||
             std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>
Awaiter Until(Condition&& condition) {
    return UntilHolds(std::function<bool()>(std::forward<Condition>(condition)));
}

}  // namespace Wait

namespace detail {

struct RoutineRecord {
    Routine::Handle top;               // the started routine's frame, destroyed when it ends or stops
    std::coroutine_handle<> resumeAt;  // the innermost suspended frame (a nested routine's, if any)
    Component* owner = nullptr;
    std::uint64_t serial = 0;
    WaitRequest wait;
    double resumeTime = 0.0;
    std::int64_t suspendFrame = 0;
    std::uint64_t suspendEndOfFramePass = 0;
    bool running = true;
    bool executing = false;
    bool finished = false;
    bool stopRequested = false;
};

// Every running routine of one engine, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineRecord>& record);
    void StopAllOf(const Component* owner);
    // The routine step: resumes, in start order, every routine whose wait is over.
    void ResumeDue(double gameTime, double realTime, std::int64_t frame);
    // After OnLateFrame: resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    std::uint64_t EndOfFramePass() const { return endOfFramePass; }
    std::size_t RunningCount() const;
    // Destroys every routine's frame without resuming it (the engine's end).
    void StopEverything();

private:
    void Resume(RoutineRecord& record);
    // A Wait::Until condition; one that throws ends the routine (logged) and does not hold.
    bool UntilHolds(RoutineRecord& record);
    void Finish(RoutineRecord& record);
    void Compact();

    std::vector<std::shared_ptr<RoutineRecord>> records;
    std::uint64_t nextSerial = 1;
    std::uint64_t endOfFramePass = 0;
};

}  // namespace detail

}  // namespace engine
