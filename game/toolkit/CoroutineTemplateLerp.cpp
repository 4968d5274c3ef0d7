// The interpolation engine of CoroutineTemplate and the value interpolations built on it.
#include "engine/core/Time.h"
#include "toolkit/CoroutineTemplate.h"

using engine::Component;
using engine::Routine;

// Turns elapsed frame time into curve factors and feeds them to a callback; Base is the coroutine
// that does the timing, and the other routines here wrap their work as its action. A round runs
// forward, optionally back again, calls onEnd, then waits out the interval before it ends or
// repeats. Lerp adds the blending of typed values, and the LerpCoroutine forms hand a Base routine
// to Run or Chain.
Routine CoroutineTemplate::Base(float time, FactorAction action, Action onEnd, Settings settings) {
    // The reference stays valid across suspensions because settings is taken by value and so lives
    // in the coroutine frame.
    const engine::Curve& curve = settings.curve;
    if (settings.delay > 0) {
        // Shows the start value during the delay; without it the target keeps its old state until
        // the wait is over.
        if (settings.invokeOnceBeforeDelay && action) action(curve.Evaluate(0));
        co_await engine::WaitSeconds(settings.delay);
    }
    for (;;) {
        float t = 0;
        // A time of zero or less skips the loop, so the division is never by zero and the round
        // goes straight to its final value. With time 1 and frames of 0.4, the factors come from
        // 0, 0.4 and 0.8.
        while (t < time) {
            if (action) action(curve.Evaluate(t / time));
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
        }
        if (settings.pingPong) {
            // The forward pass usually overshoots, so the way back restarts from exactly time.
            t = time;
            while (t > 0) {
                if (action) action(curve.Evaluate(t / time));
                co_await engine::NextFrame();
                t -= engine::Time::deltaTime();
            }
            if (action) action(curve.Evaluate(0));
        } else if (action) {
            // Frame steps rarely land on the end, so it is applied explicitly: after 0.8 in a
            // 1-second run, this call supplies the 1.
            action(curve.Evaluate(1));
        }
        // Runs once per round, before the interval, so a repeating routine calls it again and
        // again.
        if (onEnd) onEnd();
        co_await engine::WaitSeconds(settings.interval);
        if (!settings.repeat) co_return;
    }
}

namespace {
// k is not clamped, so a curve may overshoot: from 2 to 10, 0.25 gives 4 and 1.25 gives 12.
template <class T>
T Blend(const T& from, const T& to, float k) {
    return from + (to - from) * k;
}
// Rotations need a spherical blend; the unclamped form keeps the same overshoot as the other
// types.
template <>
engine::Quaternion Blend(const engine::Quaternion& from, const engine::Quaternion& to, float k) {
    return engine::SlerpUnclamped(from, to, k);
}
}  // namespace

template <class T>
Routine CoroutineTemplate::Lerp(float time, T from, T to, ValueAction<T> action, Action onEnd,
                                const Settings& settings) {
    FactorAction step;
    // An empty action leaves step empty, so Base skips it but still keeps time and calls onEnd.
    if (action) step = [from, to, action = std::move(action)](float k) { action(Blend(from, to, k)); };
    return Base(time, std::move(step), std::move(onEnd), settings);
}

// The template body is visible only in this file, so a further value type needs its own
// instantiation here to link.
template Routine CoroutineTemplate::Lerp<float>(float, float, float, ValueAction<float>, Action, const Settings&);
template Routine CoroutineTemplate::Lerp<engine::Vector2>(float, engine::Vector2, engine::Vector2,
                                                          ValueAction<engine::Vector2>, Action, const Settings&);
template Routine CoroutineTemplate::Lerp<engine::Vector3>(float, engine::Vector3, engine::Vector3,
                                                          ValueAction<engine::Vector3>, Action, const Settings&);
template Routine CoroutineTemplate::Lerp<engine::Color>(float, engine::Color, engine::Color,
                                                        ValueAction<engine::Color>, Action, const Settings&);
template Routine CoroutineTemplate::Lerp<engine::Quaternion>(float, engine::Quaternion, engine::Quaternion,
                                                             ValueAction<engine::Quaternion>, Action,
                                                             const Settings&);

CoroutineTemplate::Item CoroutineTemplate::LerpCoroutine(Component* host, float time, FactorAction action,
                                                         Action onEnd, const Settings& settings) {
    return Run(host, Base(time, std::move(action), std::move(onEnd), settings));
}

CoroutineTemplate::ChainItem CoroutineTemplate::LerpCoroutine(Component* host, bool chainHead, float time,
                                                              FactorAction action, Action onEnd,
                                                              const Settings& settings) {
    return Chain(host, chainHead, Base(time, std::move(action), std::move(onEnd), settings));
}
