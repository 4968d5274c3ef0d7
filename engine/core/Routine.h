#pragma once
// Timed routines: C++20 coroutines hosted by a component.
//
//     engine::Routine Blink(Ref<SceneObject> lamp) {
//         for (;;) {
//             co_await engine::WaitSeconds(0.5f);     // scaled time; stands still at time scale 0
//             if (!lamp) co_return;                   // re-check references after every wait
//             lamp->SetActive(!lamp->activeSelf());
//         }
//     }
//     host->StartRoutine(Blink(lamp));
//
// A started routine runs synchronously up to its first wait, then resumes in the routine slot of the frame when
// its wait is over (never in the frame it was started in). It ends when its host's object is deactivated or
// destroyed, or when stopped. A Routine is a shared handle to the coroutine: starting a routine that was stopped
// part-way continues it from where it stopped. Coroutine frames come from a pool, so routines started every
// frame do not allocate once warm.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class AsyncOperation;
class Component;
class RoutineScheduler;

struct RoutineWait {
    enum class Kind : uint8_t { None, Frame, ScaledTime, RealTime, Routine, Async, Predicate };
    Kind kind = Kind::None;
    int notBeforeFrame = 0;
    double until = 0;
    uint64_t routineId = 0;  // Kind::Routine: the started routine awaited
    std::shared_ptr<AsyncOperation> async;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        int refs = 0;
        bool done = false;
        RoutineWait wait;
        Component* host = nullptr;  // valid while the routine is being resumed

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().done = true; }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // no exceptions in per-frame code: terminates
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h);
    Routine(const Routine& o);
    Routine(Routine&& o) noexcept;
    Routine& operator=(Routine o) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // True once the routine has run to its end.
    bool done() const { return !handle_ || handle_.promise().done; }
    Handle handle() const { return handle_; }

    // co_await another routine: starts it on the awaiting routine's host and waits until it ends.
    struct Awaiter {
        Routine* routine;
        bool await_ready() const { return routine->done(); }
        bool await_suspend(Handle awaiting);
        void await_resume() const {}
    };
    Awaiter operator co_await() & { return {this}; }
    Awaiter operator co_await() && { return {this}; }

private:
    Handle handle_;
};

// A started routine: what StartRoutine returns and StopRoutine takes. It names the routine by its id and does not
// own its frame, so a handle kept after the routine has ended (a component's last cooldown) does not keep the
// frame from its pool.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool valid() const { return id_ != 0; }
    // True while the routine is scheduled (started, not stopped, not ended).
    bool running() const;
    uint64_t id() const { return id_; }

    // co_await a started routine: wait until it ends (or is stopped).
    struct Awaiter {
        const RoutineHandle* handle;
        bool await_ready() const { return !handle->running(); }
        bool await_suspend(Routine::Handle awaiting);
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return {this}; }

private:
    friend class RoutineScheduler;
    RoutineHandle(uint64_t id, RoutineScheduler* s) : id_(id), scheduler_(s) {}
    uint64_t id_ = 0;
    RoutineScheduler* scheduler_ = nullptr;
};

// ---- waits ----

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Resume once `seconds` of scaled time have passed (at least one frame later).
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Resume once `seconds` of real time have passed; runs while the time scale is 0.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Resume in the first frame in which `condition` holds (checked once per frame).
// With GCC 12, a lambda written inside the co_await expression is destroyed twice, so one that captures a
// shared_ptr (or anything with a destructor) by value releases it early. Name the lambda first:
//     auto ready = [probe] { return probe->done(); };
//     co_await WaitUntil(ready);
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};
// Resume when an asynchronous operation (scene load or unload) has completed.
struct WaitFor {
    std::shared_ptr<AsyncOperation> operation;
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};

// Runs routines in the routine slot of each frame, in the order they were started. One per world.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs `routine` up to its first wait; schedules it unless it has already ended.
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(uint64_t id);
    void StopAll(Component& host);
    bool IsRunning(uint64_t id) const;
    // Resumes every routine whose wait is over.
    void Tick(int frameCount, double time, double realTime);
    int runningCount() const { return running_; }
    // Room for `count` routines running at once, so that starting one within that many grows no list.
    void Reserve(size_t count);
    void Clear();

private:
    struct Entry {
        Routine routine;
        Component* host = nullptr;
        engine::Handle hostHandle;
        uint64_t id = 0;  // 0: stopped, awaiting compaction
    };
    struct Slot {
        uint32_t generation = 1;
        uint32_t entry = 0;
        bool running = false;
    };
    static uint32_t SlotOf(uint64_t id) { return static_cast<uint32_t>(id >> 32); }
    static uint32_t GenerationOf(uint64_t id) { return static_cast<uint32_t>(id); }
    bool Ready(const RoutineWait& w, int frameCount, double time, double realTime) const;
    // Resumes one routine; false when it has ended.
    bool Resume(Entry& e);
    void Release(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 unused so that id 0 means "none"
    std::vector<uint32_t> freeSlots_;
    int running_ = 0;
    int frameCount_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
