/*
 * Runs coroutines in steps across frames. Start records a routine and runs it to its first wait;
 * SuspendRoutine stores in the record what it waits for, and ResumeDue or ResumeEndOfFrame
 * continues it once that is met. Finish ends a single routine, whether it completed, was stopped
 * or had a failing wait condition. Ended records stay in the list until Compact runs after a pass,
 * so indexes hold while routines start and stop each other.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HookGuard.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Clock sums of 1/60 s steps may land a hair below a whole wait.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // A nested routine that threw does not hand back to its caller: the started routine ends.
    if (promise.continuation && !promise.threw) return promise.continuation;
    // Only marks the end: the frame is still in use here, so Resume destroys it through Finish
    // once control is back.
    if (promise.record != nullptr) promise.record->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The exception goes no further; the final awaiter reads this flag to decide whether the
    // caller continues.
    threw = true;
    detail::ReportEscapedException("a routine step", record != nullptr ? record->owner : nullptr);
}

bool RoutineHandle::IsRunning() const { return record && record->running; }

// Waiting on an empty handle or an ended routine does not suspend at all.
bool RoutineHandle::Awaiter::await_ready() const noexcept { return !awaited || !awaited->running; }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) {
    detail::WaitRequest request;
    request.kind = detail::WaitKind::Handle;
    // The waiting record now shares ownership, so `running` can still be read after Compact has
    // dropped the awaited record from the list.
    request.awaited = std::move(awaited);
    detail::SuspendRoutine(waiting, waiting.promise().record, std::move(request));
}

namespace Wait {

Awaiter Seconds(float seconds) { return Awaiter{{detail::WaitKind::GameSeconds, seconds, {}, {}}}; }
Awaiter RealSeconds(float seconds) { return Awaiter{{detail::WaitKind::RealSeconds, seconds, {}, {}}}; }
Awaiter NextFrame() { return Awaiter{{detail::WaitKind::NextFrame, 0.0, {}, {}}}; }
Awaiter EndOfFrame() { return Awaiter{{detail::WaitKind::EndOfFrame, 0.0, {}, {}}}; }
Awaiter UntilHolds(std::function<bool()> condition) {
    return Awaiter{{detail::WaitKind::Until, 0.0, std::move(condition), {}}};
}

}  // namespace Wait

namespace detail {

void SuspendRoutine(std::coroutine_handle<> frame, RoutineRecord* record, WaitRequest&& request) {
    if (record == nullptr) {
        logging::Error("Routine > a wait outside a started routine");
        return;
    }
    Engine& world = Engine::Current();
    const Clock& clock = world.GetClock();
    // This may be a nested routine's frame. Resuming goes to this innermost frame, while
    // destruction goes through `top`, the outermost.
    record->resumeAt = frame;
    record->wait = std::move(request);
    record->suspendFrame = clock.FrameCount();
    record->suspendEndOfFramePass = world.Routines().EndOfFramePass();
    // Stored as a point in time: a wait of 2.5 begun at 10.0 is due at 12.5.
    if (record->wait.kind == WaitKind::GameSeconds) record->resumeTime = clock.GameTime() + record->wait.seconds;
    if (record->wait.kind == WaitKind::RealSeconds) record->resumeTime = clock.RealTime() + record->wait.seconds;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

void RoutineScheduler::StopEverything() {
    for (const auto& record : records) {
        if (!record->running) continue;
        // State is cleared before the frame is destroyed, so a local's destructor that calls Stop
        // finds nothing to do. The owner is not touched, and its routine count stays as it was.
        record->running = false;
        record->owner = nullptr;
        Routine::Handle top = record->top;
        record->top = nullptr;
        if (top) top.destroy();
    }
    records.clear();
}

// The owner must not be null. The first step runs inside this call, so a routine that reaches no
// wait has already ended when the handle is returned.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle top = routine.Release();
    if (!top) return {};
    auto record = std::allocate_shared<RoutineRecord>(RoutineAllocator<RoutineRecord>());
    record->top = top;
    record->resumeAt = top;
    record->owner = owner;
    record->serial = nextSerial++;
    top.promise().record = record.get();
    records.push_back(record);
    ++owner->runningRoutines;
    Resume(*record);
    return RoutineHandle(record);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineRecord>& record) {
    if (!record || !record->running) return;
    // A routine that is running right now stops at its next wait.
    if (record->executing) {
        // Destroying a coroutine that is not suspended is undefined, so only a flag is set and
        // Resume finishes the job.
        record->stopRequested = true;
        return;
    }
    Finish(*record);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Passes a copy of the pointer, because destructors run by Finish may start routines and
        // reallocate `records` under a reference into it.
        if (records[i]->owner == owner && records[i]->running) Stop(std::shared_ptr<RoutineRecord>(records[i]));
    }
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    // The old wait is cleared before resuming, since the step itself stores the next one; clearing
    // afterwards would erase it.
    record.wait.kind = WaitKind::None;
    record.wait.condition = nullptr;
    record.wait.awaited.reset();
    record.executing = true;
    record.resumeAt.resume();
    record.executing = false;
    if (record.finished || record.stopRequested) Finish(record);
}

void RoutineScheduler::Finish(RoutineRecord& record) {
    // Makes a second call harmless, including one from a destructor run by the destroy below.
    if (!record.running) return;
    record.running = false;
    if (record.owner != nullptr) --record.owner->runningRoutines;
    Routine::Handle top = record.top;
    record.top = nullptr;
    record.resumeAt = nullptr;
    record.wait = WaitRequest();
    // Destroying the frame runs the destructors of its locals (and of nested routines' frames).
    if (top) top.destroy();
}

bool RoutineScheduler::UntilHolds(RoutineRecord& record) {
    if (!record.wait.condition) return true;
    bool holds = false;
    // If the guarded call fails the routine ends, and `holds` is still false, so ResumeDue does
    // not resume the destroyed frame.
    if (!RunGuarded("a routine's wait condition", record.owner, [&record, &holds] { holds = record.wait.condition(); })) {
        Finish(record);
    }
    return holds;
}

void RoutineScheduler::ResumeDue(double gameTime, double realTime, std::int64_t frame) {
    // The count is fixed up front, so routines started during this pass are not visited until the
    // next.
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& record = *records[i];
        if (!record.running || record.executing) continue;
        // Even a wait of 0 seconds lasts until a later frame, so a loop of such waits cannot run
        // twice in one.
        bool laterFrame = frame > record.suspendFrame;
        bool due = false;
        switch (record.wait.kind) {
            // Sixty steps may add up to 0.9999999; the tolerance lets a one-second wait end on
            // that frame and not one later.
            case WaitKind::GameSeconds: due = laterFrame && gameTime + kTimeTolerance >= record.resumeTime; break;
            case WaitKind::RealSeconds: due = laterFrame && realTime + kTimeTolerance >= record.resumeTime; break;
            case WaitKind::NextFrame: due = laterFrame; break;
            case WaitKind::Until: due = laterFrame && UntilHolds(record); break;
            // Has no frame test: a waiter placed after the awaited routine in the list resumes in
            // the same pass, one placed before it in the next.
            case WaitKind::Handle: due = !record.wait.awaited || !record.wait.awaited->running; break;
            case WaitKind::EndOfFrame:
            case WaitKind::None: break;
        }
        if (due) Resume(record);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Raised before the loop to tell old waits from new. A wait stored at pass 4 resumes in pass
    // 5; if the routine waits again it stores 5, and 5 < 5 holds it until pass 6.
    ++endOfFramePass;
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& record = *records[i];
        if (!record.running || record.executing || record.wait.kind != WaitKind::EndOfFrame) continue;
        if (record.suspendEndOfFramePass < endOfFramePass) Resume(record);
    }
    Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& record) { return record->running; }));
}

void RoutineScheduler::Compact() {
    // Called only after a loop is done, as erasing during one would shift the indexes.
    std::erase_if(records, [](const std::shared_ptr<RoutineRecord>& record) { return !record->running; });
}

}  // namespace detail
}  // namespace engine
