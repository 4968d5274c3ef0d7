// Waits, repeats, curves and the handle wrappers of CoroutineTemplate.
#include "toolkit/CoroutineTemplate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "toolkit/FreeListAllocator.h"

using engine::Component;
using engine::Routine;
using engine::Vector2;

namespace {
// A missing action is a caller's mistake; it is reported where it would have been called instead of ending the
// program.
bool Callable(const std::function<void()>& f) {
    if (!f) engine::Log::Error("CoroutineTemplate: a wait ended with no action to call");
    return static_cast<bool>(f);
}
// The repeat loops call this on each pass, so a missing action is reported once per pass while the
// loop keeps counting and waiting.
bool Callable(const std::function<void(int)>& f) {
    if (!f) engine::Log::Error("CoroutineTemplate: a repeat has no action to call");
    return static_cast<bool>(f);
}
}  // namespace

// ---- settings and curves ----

CoroutineTemplate::Settings::Settings() : curve(LinearCurve()) {}

// Inside the initialisers the bare names mean the parameters, so the emptiness test looks at the
// argument and not at the member being built.
CoroutineTemplate::Settings::Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat,
                                      float interval, engine::Curve curve)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay),
      delay(delay),
      pingPong(pingPong),
      repeat(repeat),
      interval(interval),
      curve(curve.empty() ? LinearCurve() : std::move(curve)) {}

// The curve is built on the first call and kept for the rest of the program, so callers may hold
// the reference.
const engine::Curve& CoroutineTemplate::LinearCurve() {
    static const engine::Curve curve = engine::Curve::Linear();
    return curve;
}

const engine::Curve& CoroutineTemplate::EaseInOutCurve() {
    static const engine::Curve curve = engine::Curve::EaseInOut();
    return curve;
}

// For example, value (1, 2, 3) with others (7, 8, 9) and XZ gives (1, 8, 3).
engine::Vector3 CoroutineTemplate::ApplyAxis(engine::Vector3 value, engine::Vector3 others, Axis axis) {
    switch (axis) {
        case Axis::X: return {value.x, others.y, others.z};
        case Axis::Y: return {others.x, value.y, others.z};
        case Axis::Z: return {others.x, others.y, value.z};
        case Axis::XY: return {value.x, value.y, others.z};
        case Axis::XZ: return {value.x, others.y, value.z};
        case Axis::YZ: return {others.x, value.y, value.z};
        case Axis::ALL: return value;
    }
    // Reached only when a number outside 0 to 6 was cast to Axis.
    return others;
}

// ---- wrappers ----

CoroutineTemplate::Item CoroutineTemplate::Run(Component* host, Routine routine) {
    // Helpers run all game long (burning bottles, delays): their handles reuse freed blocks.
    return std::allocate_shared<CoroutineItem>(FreeListAllocator<CoroutineItem>(), host, std::move(routine), true);
}

// The factory starts a head only after the shared pointer exists, because the item's Start calls
// shared_from_this.
CoroutineTemplate::ChainItem CoroutineTemplate::Chain(Component* host, bool head, Routine routine) {
    return CoroutineChainItem::Create(host, std::move(routine), head);
}

// ---- builders: waits and repeats ----

Routine CoroutineTemplate::DoAfterNextFrame(Action action) {
    // The action is a by-value parameter and so lives in the routine's own frame across the wait.
    // Whatever it captures by reference must still outlive that wait.
    co_await engine::NextFrame();
    if (Callable(action)) action();
}

Routine CoroutineTemplate::DoAfterDelay(Action action, float delay) {
    co_await engine::WaitSeconds(delay);
    if (Callable(action)) action();
}

Routine CoroutineTemplate::WaitAndDo(float time, Action action) {
    co_await engine::WaitSeconds(time);
    if (Callable(action)) action();
}

Routine CoroutineTemplate::WaitAndDoUnscaled(float time, Action action) {
    // The floor turns a zero or negative time into a short positive wait.
    co_await engine::WaitRealSeconds(std::max(time, 0.001f));
    if (Callable(action)) action();
}

Routine CoroutineTemplate::Repeat(int repetitions, float interval, IndexAction action, Action onEnd) {
    // Waits come first here: 3 repetitions at 0.5 s call action(0), action(1) and action(2) after
    // about 0.5, 1 and 1.5 s, with onEnd directly after the last. A count of zero or less goes
    // straight to onEnd.
    for (int i = 0; i < repetitions; ++i) {
        co_await engine::WaitSeconds(interval);
        if (Callable(action)) action(i);
    }
    // onEnd is optional, so it is tested directly and its absence logs no error, unlike a missing
    // action.
    if (onEnd) onEnd();
}

Routine CoroutineTemplate::Repeat(int repetitions, Vector2 interval, IndexAction action, Action onEnd) {
    for (int i = 0; i < repetitions; ++i) {
        // Unlike the fixed-interval version, this one acts before waiting, so action(0) has no
        // delay in front of it.
        if (Callable(action)) action(i);
        // A new length is drawn on each pass, and the last pass waits too: 3 repetitions with an
        // interval of (1, 2) reach onEnd after roughly 3 to 6 s.
        co_await engine::WaitSeconds(engine::Random::Range(interval.x, interval.y));
    }
    if (onEnd) onEnd();
}

Routine CoroutineTemplate::Repeat(float interval, IndexAction action) {
    // There is no exit condition: the loop runs until the routine is stopped or its host's object
    // is deactivated or destroyed, which is why this overload takes no onEnd.
    for (int i = 0;; ++i) {
        if (Callable(action)) action(i);
        co_await engine::WaitSeconds(interval);
    }
}

Routine CoroutineTemplate::Repeat(Vector2 interval, IndexAction action) {
    for (int i = 0;; ++i) {
        if (Callable(action)) action(i);
        // Drawn again on each pass, so the gaps between calls vary instead of repeating one random
        // length.
        co_await engine::WaitSeconds(engine::Random::Range(interval.x, interval.y));
    }
}

// ---- handles ----

CoroutineTemplate::Item CoroutineTemplate::DoAfterNextFrameCoroutine(Component* host, Action action) {
    // The builder only prepares the routine; Run wraps it in an item that starts it at once. The
    // other handle functions below follow the same path.
    return Run(host, DoAfterNextFrame(std::move(action)));
}
CoroutineTemplate::Item CoroutineTemplate::DoAfterDelayCoroutine(Component* host, Action action, float delay) {
    return Run(host, DoAfterDelay(std::move(action), delay));
}
CoroutineTemplate::Item CoroutineTemplate::WaitAndDoCoroutine(Component* host, float time, Action action) {
    return Run(host, WaitAndDo(time, std::move(action)));
}
CoroutineTemplate::Item CoroutineTemplate::WaitAndDoCoroutineUnscaled(Component* host, float time, Action action) {
    return Run(host, WaitAndDoUnscaled(time, std::move(action)));
}
CoroutineTemplate::Item CoroutineTemplate::RepeatCoroutine(Component* host, int repetitions, float interval,
                                                           IndexAction action, Action onEnd) {
    return Run(host, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
CoroutineTemplate::Item CoroutineTemplate::RepeatCoroutine(Component* host, int repetitions, Vector2 interval,
                                                           IndexAction action, Action onEnd) {
    return Run(host, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
// The routine does not end by itself, so a caller who wants to stop it before the host goes away
// must keep the returned item.
CoroutineTemplate::Item CoroutineTemplate::RepeatCoroutine(Component* host, float interval, IndexAction action) {
    return Run(host, Repeat(interval, std::move(action)));
}
CoroutineTemplate::Item CoroutineTemplate::RepeatCoroutine(Component* host, Vector2 interval, IndexAction action) {
    return Run(host, Repeat(interval, std::move(action)));
}

// ---- chains ----

CoroutineTemplate::ChainItem CoroutineTemplate::DoAfterNextFrameCoroutine(Component* host, bool chianHead,
                                                                          Action action) {
    // A missing action is logged but the routine still finishes, so the chain moves on to its next
    // item.
    return Chain(host, chianHead, DoAfterNextFrame(std::move(action)));
}
// The time counts from when the item is started, not from when it is created. A 1 s head followed
// by a 2 s item therefore runs the second action after about 3 s.
CoroutineTemplate::ChainItem CoroutineTemplate::WaitAndDoCoroutine(Component* host, bool chianHead, float time,
                                                                   Action action) {
    return Chain(host, chianHead, WaitAndDo(time, std::move(action)));
}
CoroutineTemplate::ChainItem CoroutineTemplate::RepeatCoroutine(Component* host, bool chainHead, int repetitions,
                                                                float interval, IndexAction action, Action onEnd) {
    // The next item starts only when this routine has finished, and so after onEnd has returned.
    return Chain(host, chainHead, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
CoroutineTemplate::ChainItem CoroutineTemplate::RepeatCoroutine(Component* host, bool chainHead, int repetitions,
                                                                Vector2 interval, IndexAction action,
                                                                Action onEnd) {
    return Chain(host, chainHead, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
// The type of the second argument selects the overload: true means a chain head here, while the
// int 3 would pick the counted repeat that returns a plain item. Since this routine has no end of
// its own, an item chained after it would not get its turn, so it belongs last in a chain.
CoroutineTemplate::ChainItem CoroutineTemplate::RepeatCoroutine(Component* host, bool chainHead, float interval,
                                                                IndexAction action) {
    return Chain(host, chainHead, Repeat(interval, std::move(action)));
}
// Also endless, so the same rule about its place in a chain applies.
CoroutineTemplate::ChainItem CoroutineTemplate::RepeatCoroutine(Component* host, bool chainHead, Vector2 interval,
                                                                IndexAction action) {
    return Chain(host, chainHead, Repeat(interval, std::move(action)));
}
