#include "engine/core/Routine.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldBase.h"

namespace engine {

// ---- coroutine frames from a pool ----
namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap directly.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;
struct FramePool {
    std::vector<void*> free[kClasses];
    std::size_t made[kClasses] = {};  // frames of each class taken from the heap
    ~FramePool() {
        for (auto& list : free) {
            for (void* p : list) std::free(p);
        }
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
// Rounds up to whole granules: 64 bytes gives class 1, 65 gives class 2. From 4033 bytes the
// result is 64 or more, which bypasses the pool.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t k = ClassOf(size);
    if (k < kClasses) {
        auto& list = Pool().free[k];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        // Room for every frame of the class in its free list now, not in the frame in which they all end.
        if (list.capacity() < ++Pool().made[k]) list.reserve(2 * Pool().made[k]);
        return std::malloc(k * kGranule);
    }
    return std::malloc(size);
}

// The size must be the one passed to operator new, as it alone decides whether the block goes back
// to a list or to the heap.
void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t k = ClassOf(size);
    if (k < kClasses) {
        Pool().free[k].push_back(p);
        return;
    }
    std::free(p);
}

void Routine::promise_type::unhandled_exception() { std::terminate(); }

// ---- Routine ----

Routine::Routine(Handle h) : handle_(h) {
    // The count lives in the promise, so all copies share it. The frame stays suspended after its
    // last statement, and done() remains readable until the last Routine lets go.
    if (handle_) ++handle_.promise().refs;
}
Routine::Routine(const Routine& o) : handle_(o.handle_) {
    if (handle_) ++handle_.promise().refs;
}
Routine::Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
Routine& Routine::operator=(Routine o) noexcept {
    std::swap(handle_, o.handle_);
    return *this;
}
Routine::~Routine() {
    if (handle_ && --handle_.promise().refs == 0) handle_.destroy();
}

// Returning false resumes the awaiting routine at once. That happens when it has no host, which is
// set only during Resume, and when the awaited routine could not start or finished without
// waiting.
bool Routine::Awaiter::await_suspend(Handle awaiting) {
    Component* host = awaiting.promise().host;
    if (!host) return false;
    RoutineHandle started = host->StartRoutine(*routine);
    if (!started.running()) return false;  // ended at once: continue without waiting
    awaiting.promise().wait.kind = RoutineWait::Kind::Routine;
    awaiting.promise().wait.routineId = started.id();
    return true;
}

bool RoutineHandle::running() const { return scheduler_ && id_ != 0 && scheduler_->IsRunning(id_); }

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle awaiting) {
    awaiting.promise().wait.kind = RoutineWait::Kind::Routine;
    // No frame number is set, so the wait can end within the same Tick if the awaited routine sits
    // earlier in the entries; one that sits later is noticed in the next Tick.
    awaiting.promise().wait.routineId = handle->id();
    return true;
}

// ---- waits ----
namespace {
TimeState& Clock() { return WorldBase::Current().time; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Frame;
    w.notBeforeFrame = Clock().frameCount + 1;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w.kind = RoutineWait::Kind::ScaledTime;
    // Both conditions must hold, so even a wait of 0 seconds lasts until the next frame.
    w.notBeforeFrame = Clock().frameCount + 1;
    w.until = Clock().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w.kind = RoutineWait::Kind::RealTime;
    w.notBeforeFrame = Clock().frameCount + 1;
    w.until = Clock().realtimeSinceStartup + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Predicate;
    w.notBeforeFrame = Clock().frameCount + 1;
    // The condition has already been tested once in await_ready, and is tested again from the next
    // frame on.
    w.predicate = std::move(condition);
}

// A missing operation counts as completed, so awaiting it does not suspend.
bool WaitFor::await_ready() const { return !operation || operation->isDone(); }

void WaitFor::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Async;
    w.async = std::move(operation);
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Reserve(size_t count) {
    entries_.reserve(count);
    slots_.reserve(count + 1);
    freeSlots_.reserve(slots_.capacity());
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    if (!host.gameObject().scene() || !host.gameObject().activeInHierarchy()) {
        Log::Warning(std::string("Routines: cannot start a routine on '") + host.gameObject().name +
                         "': its object is not active",
                     &host);
        return {};
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
        if (freeSlots_.capacity() < slots_.size()) freeSlots_.reserve(slots_.capacity());  // all may end at once
    }
    const uint64_t id = (static_cast<uint64_t>(slot) << 32) | slots_[slot].generation;
    slots_[slot].running = true;
    slots_[slot].entry = static_cast<uint32_t>(entries_.size());
    entries_.push_back({routine, &host, host.handle(), id});
    ++running_;
    ++host.routineCount_;
    RoutineHandle handle(id, this);
    // Runs synchronously up to the first wait.
    if (!Resume(entries_.back())) {
        Stop(id);
    }
    return handle;
}

bool RoutineScheduler::Resume(Entry& e) {
    // Local copies: the routine may stop itself (or start others, growing entries_) while it runs.
    Routine keepAlive = e.routine;
    Component* host = e.host;
    Routine::promise_type& promise = keepAlive.handle().promise();
    // The old wait is dropped before resuming, so a stopped routine that is started again
    // continues past the wait it was in.
    promise.wait = {};
    promise.host = host;
    keepAlive.handle().resume();
    promise.host = nullptr;
    return !promise.done;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const uint32_t slot = SlotOf(id);
    // Slot 0 is never handed out, which makes id 0 read as not running.
    return slot > 0 && slot < slots_.size() && slots_[slot].generation == GenerationOf(id) && slots_[slot].running;
}

// Blanks the entry but leaves it in place, along with its Routine, until Compact or Clear. The
// slot can be reused at once because its generation has moved on.
void RoutineScheduler::Release(size_t index) {
    Entry& e = entries_[index];
    if (e.id == 0) return;
    const uint32_t slot = SlotOf(e.id);
    slots_[slot].running = false;
    ++slots_[slot].generation;
    freeSlots_.push_back(slot);
    // The host may already be destroyed, so its counter is touched only if the handle still
    // resolves.
    if (Object::Resolve(e.hostHandle)) --e.host->routineCount_;
    e.id = 0;
    --running_;
    dirty_ = true;
}

void RoutineScheduler::Stop(uint64_t id) {
    if (!IsRunning(id)) return;
    const uint32_t index = slots_[SlotOf(id)].entry;
    if (index < entries_.size() && entries_[index].id == id) Release(index);
}

void RoutineScheduler::StopAll(Component& host) {
    // The host's own counter ends the scan as soon as its last routine is released.
    for (size_t i = 0; i < entries_.size() && host.routineCount_ > 0; ++i) {
        if (entries_[i].id != 0 && entries_[i].host == &host) Release(i);
    }
}

bool RoutineScheduler::Ready(const RoutineWait& w, int frameCount, double time, double realTime) const {
    // A small tolerance so that 30 steps of 1/60 s count as half a second.
    constexpr double kEpsilon = 1e-6;
    // Time and predicate waits also demand a later frame, whereas routine and async waits depend
    // on completion alone. A stopped routine counts as ended here.
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Frame: return frameCount >= w.notBeforeFrame;
        case RoutineWait::Kind::ScaledTime: return frameCount >= w.notBeforeFrame && time + kEpsilon >= w.until;
        case RoutineWait::Kind::RealTime: return frameCount >= w.notBeforeFrame && realTime + kEpsilon >= w.until;
        case RoutineWait::Kind::Routine: return !IsRunning(w.routineId);
        case RoutineWait::Kind::Async: return !w.async || w.async->isDone();
        case RoutineWait::Kind::Predicate: return frameCount >= w.notBeforeFrame && (!w.predicate || w.predicate());
    }
    return true;
}

void RoutineScheduler::Tick(int frameCount, double time, double realTime) {
    frameCount_ = frameCount;
    // Routines started during this loop already ran to their first wait; they are checked from the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].id == 0) continue;
        // The handle is checked first, since the host pointer may only be followed while the
        // object exists.
        if (!Object::Resolve(entries_[i].hostHandle) || !entries_[i].host->gameObject().activeInHierarchy()) {
            Release(i);
            continue;
        }
        if (!Ready(entries_[i].routine.handle().promise().wait, frameCount, time, realTime)) continue;
        const uint64_t id = entries_[i].id;
        // Resume gets a copy because starting another routine may reallocate entries_ under a
        // reference.
        Entry copy = entries_[i];
        const bool alive = Resume(copy);
        // entries_ may have grown (and moved) during the resume: look the entry up again.
        if (!alive && IsRunning(id)) Stop(id);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == 0) continue;
        if (out != i) entries_[out] = std::move(entries_[i]);
        // Each survivor's slot must learn its new index, or Stop would look at the wrong entry.
        slots_[SlotOf(entries_[out].id)].entry = static_cast<uint32_t>(out);
        ++out;
    }
    entries_.resize(out);
    dirty_ = false;
}

void RoutineScheduler::Clear() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Releasing each entry, rather than just clearing the vector, makes outstanding handles
        // report not running and keeps the host counters right.
        if (entries_[i].id != 0) Release(i);
    }
    entries_.clear();
    dirty_ = false;
}

}  // namespace engine
