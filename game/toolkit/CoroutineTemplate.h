#pragma once
// Ready-made timed routines: call after the next frame, after a delay (scaled or real time), repeat, interpolate
// a value along a curve, move, scale, rotate or recolour, and an internet reachability probe.
//
// Sections: [handles] the operations that start at once and return a CoroutineItem; [chains] the same with a
// chainHead flag after the host, returning a CoroutineChainItem that starts only as a chain's head; [builders]
// the unstarted routines behind them; [settings] the interpolation settings and axes.
//
// Every routine is hosted by a component and ends when the host's object is deactivated or destroyed. Gameplay
// waits use scaled time (they stand still at time scale 0); the "Unscaled" wait uses real time. Targets
// (transforms, graphics) are re-checked after every wait: once a target is destroyed nothing more is written to it
// and its onEnd is not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "toolkit/CoroutineChainItem.h"
#include "toolkit/CoroutineItem.h"

namespace engine {
class Graphic;
}

class CoroutineTemplate {
public:
    using Action = std::function<void()>;
    using IndexAction = std::function<void(int)>;
    using FactorAction = std::function<void(float)>;
    template <class T>
    using ValueAction = std::function<void(T)>;
    using BoolAction = std::function<void(bool)>;
    using Item = std::shared_ptr<CoroutineItem>;
    using ChainItem = std::shared_ptr<CoroutineChainItem>;

    // ---- [settings] ----

    // The components of a vector that an operation changes; other values change nothing.
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

    // How an interpolation runs: delay, ping-pong, repeat, the wait after each pass and the curve.
    class Settings {
    public:
        // No delay, one forward pass, the linear curve.
        Settings();
        // All six values; an empty curve becomes the linear curve.
        Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval,
                 engine::Curve curve);

        bool invokeOnceBeforeDelay = false;  // apply curve(0) once before the delay
        float delay = 0;                     // seconds of scaled time before the first pass (not repeated)
        bool pingPong = false;               // after reaching the end, run back to the start
        bool repeat = false;                 // start over after each pass
        float interval = 0;                  // seconds of scaled time after each pass (also without a repeat)
        engine::Curve curve;                 // normalised time to interpolation factor
    };

    // The straight line from (0, 0) to (1, 1).
    static const engine::Curve& LinearCurve();
    // From (0, 0) to (1, 1) with zero slope at both ends (3t^2 - 2t^3).
    static const engine::Curve& EaseInOutCurve();

    // The echo server the probe asks when none is given; a setting, default a public web address.
    static const std::string& DefaultEchoServer();
    static void SetDefaultEchoServer(std::string url);

    // ---- [handles] ----

    // Waits one frame (never calls back in the frame it was started in), then `action()`.
    static Item DoAfterNextFrameCoroutine(engine::Component* host, Action action);
    // Waits `delay` seconds of scaled time, then `action()`.
    static Item DoAfterDelayCoroutine(engine::Component* host, Action action, float delay);
    // Waits `time` seconds of scaled time, then `action()`.
    static Item WaitAndDoCoroutine(engine::Component* host, float time, Action action);
    // Waits max(time, 0.001) seconds of real time (runs while the game is paused), then `action()`.
    static Item WaitAndDoCoroutineUnscaled(engine::Component* host, float time, Action action);
    // `repetitions` times: wait `interval` (scaled), then action(i), i = 0, 1, ...; then onEnd() if given.
    static Item RepeatCoroutine(engine::Component* host, int repetitions, float interval, IndexAction action,
                                Action onEnd = nullptr);
    // `repetitions` times: action(i), then wait a random time in [interval.x, interval.y]; then onEnd().
    static Item RepeatCoroutine(engine::Component* host, int repetitions, engine::Vector2 interval,
                                IndexAction action, Action onEnd = nullptr);
    // Endless: action(i), then wait `interval`; i counts up from 0.
    static Item RepeatCoroutine(engine::Component* host, float interval, IndexAction action);
    // Endless: action(i), then wait a random time in [interval.x, interval.y].
    static Item RepeatCoroutine(engine::Component* host, engine::Vector2 interval, IndexAction action);
    // The interpolation engine over `time` seconds, passing the curve value itself.
    static Item LerpCoroutine(engine::Component* host, float time, FactorAction action, Action onEnd = nullptr,
                              const Settings& settings = Settings());
    // Passes from + (to - from) * k with k the curve value, not clamped; float, Vector2, Vector3, Color and
    // Quaternion (unclamped spherical interpolation).
    template <class T>
        requires(std::is_same_v<T, float> || std::is_same_v<T, engine::Vector2> ||
                 std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Color> ||
                 std::is_same_v<T, engine::Quaternion>)
    static Item LerpCoroutine(engine::Component* host, float time, T from, T to,
                              std::type_identity_t<ValueAction<T>> action, Action onEnd = nullptr,
                              const Settings& settings = Settings()) {
        return Run(host, Lerp<T>(time, from, to, std::move(action), std::move(onEnd), settings));
    }
    // Interpolates the graphic's colour from its colour at the call to `to`.
    static Item ChangeColor(engine::Component* host, float time, engine::Graphic* graphic, engine::Color to,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    // ChangeColor towards the graphic's colour with alpha `to`.
    static Item ChangeAlpha(engine::Component* host, float time, engine::Graphic* graphic, float to,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    // Interpolates the position (world) or local position (Space::Self) from its value at the call to `target`.
    static Item MoveTo(engine::Component* host, engine::Vector3 target, float time, Axis axis = Axis::ALL,
                       engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    static Item MoveTo(engine::Component* host, engine::Transform* transform, engine::Vector3 target, float time,
                       Axis axis = Axis::ALL, engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    // MoveTo with the target as three numbers.
    static Item MoveTo(engine::Component* host, float time, float x = 0, float y = 0, float z = 0,
                       Axis axis = Axis::ALL, engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    static Item MoveTo(engine::Component* host, float time, engine::Transform* transform, float x = 0, float y = 0,
                       float z = 0, Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                       Action onEnd = nullptr, const Settings& settings = Settings());
    // Interpolates the local scale from its value at the call to `target`.
    static Item ScaleTo(engine::Component* host, engine::Vector3 target, float time, Axis axis = Axis::ALL,
                        Action onEnd = nullptr, const Settings& settings = Settings());
    static Item ScaleTo(engine::Component* host, engine::Transform* transform, engine::Vector3 target, float time,
                        Axis axis = Axis::ALL, Action onEnd = nullptr, const Settings& settings = Settings());
    // Interpolates the Euler angles (world or local) component by component from their values at the call.
    static Item RotateTo(engine::Component* host, float time, engine::Vector3 target, Axis axis = Axis::ALL,
                         engine::Space space = engine::Space::World, Action onEnd = nullptr,
                         const Settings& settings = Settings());
    static Item RotateTo(engine::Component* host, float time, engine::Transform* transform, engine::Vector3 target,
                         Axis axis = Axis::ALL, engine::Space space = engine::Space::World, Action onEnd = nullptr,
                         const Settings& settings = Settings());
    // RotateTo towards the angles at the call plus `value`.
    static Item Rotate(engine::Component* host, float time, engine::Vector3 value, Axis axis = Axis::ALL,
                       engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    static Item Rotate(engine::Component* host, float time, engine::Transform* transform, engine::Vector3 value,
                       Axis axis = Axis::ALL, engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    static Item Rotate(engine::Component* host, float time, float x, float y, float z, Axis axis = Axis::ALL,
                       engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    static Item Rotate(engine::Component* host, float time, engine::Transform* transform, float x, float y, float z,
                       Axis axis = Axis::ALL, engine::Space space = engine::Space::World, Action onEnd = nullptr,
                       const Settings& settings = Settings());
    // Sends an HTTP HEAD request to `echoServer` and calls callback(true) only for an answer with status 200 and
    // no connection or protocol error; false otherwise (also after `timeout` seconds without an answer).
    static Item CheckInternetConnection(engine::Component* host, BoolAction callback, float timeout = 5,
                                        std::string echoServer = DefaultEchoServer());

    // ---- [chains] ----
    // The same operations as chain items; each starts at once only when chainHead (chianHead) is true.

    static ChainItem DoAfterNextFrameCoroutine(engine::Component* host, bool chianHead, Action action);
    static ChainItem WaitAndDoCoroutine(engine::Component* host, bool chianHead, float time, Action action);
    static ChainItem RepeatCoroutine(engine::Component* host, bool chainHead, int repetitions, float interval,
                                     IndexAction action, Action onEnd = nullptr);
    static ChainItem RepeatCoroutine(engine::Component* host, bool chainHead, int repetitions,
                                     engine::Vector2 interval, IndexAction action, Action onEnd = nullptr);
    static ChainItem RepeatCoroutine(engine::Component* host, bool chainHead, float interval, IndexAction action);
    static ChainItem RepeatCoroutine(engine::Component* host, bool chainHead, engine::Vector2 interval,
                                     IndexAction action);
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, FactorAction action,
                                   Action onEnd = nullptr, const Settings& settings = Settings());
    template <class T>
        requires(std::is_same_v<T, float> || std::is_same_v<T, engine::Vector2> ||
                 std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Color> ||
                 std::is_same_v<T, engine::Quaternion>)
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, T from, T to,
                                   std::type_identity_t<ValueAction<T>> action, Action onEnd = nullptr,
                                   const Settings& settings = Settings()) {
        return Chain(host, chainHead, Lerp<T>(time, from, to, std::move(action), std::move(onEnd), settings));
    }
    static ChainItem ChangeColor(engine::Component* host, bool chainHead, float time, engine::Graphic* graphic,
                                 engine::Color to, Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem ChangeAlpha(engine::Component* host, bool chainHead, float time, engine::Graphic* graphic,
                                 float to, Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem MoveTo(engine::Component* host, bool chainHead, engine::Vector3 target, float time,
                            Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem MoveTo(engine::Component* host, bool chainHead, engine::Transform* transform,
                            engine::Vector3 target, float time, Axis axis = Axis::ALL,
                            engine::Space space = engine::Space::World, Action onEnd = nullptr,
                            const Settings& settings = Settings());
    static ChainItem MoveTo(engine::Component* host, bool chainHead, float time, float x = 0, float y = 0,
                            float z = 0, Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem MoveTo(engine::Component* host, bool chainHead, float time, engine::Transform* transform,
                            float x = 0, float y = 0, float z = 0, Axis axis = Axis::ALL,
                            engine::Space space = engine::Space::World, Action onEnd = nullptr,
                            const Settings& settings = Settings());
    static ChainItem ScaleTo(engine::Component* host, bool chainHead, engine::Vector3 target, float time,
                             Axis axis = Axis::ALL, Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem ScaleTo(engine::Component* host, bool chainHead, engine::Transform* transform,
                             engine::Vector3 target, float time, Axis axis = Axis::ALL, Action onEnd = nullptr,
                             const Settings& settings = Settings());
    static ChainItem RotateTo(engine::Component* host, bool chainHead, float time, engine::Vector3 target,
                              Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                              Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem RotateTo(engine::Component* host, bool chainHead, float time, engine::Transform* transform,
                              engine::Vector3 target, Axis axis = Axis::ALL,
                              engine::Space space = engine::Space::World, Action onEnd = nullptr,
                              const Settings& settings = Settings());
    static ChainItem Rotate(engine::Component* host, bool chainHead, float time, engine::Vector3 value,
                            Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem Rotate(engine::Component* host, bool chainHead, float time, engine::Transform* transform,
                            engine::Vector3 value, Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem Rotate(engine::Component* host, bool chainHead, float time, float x, float y, float z,
                            Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                            Action onEnd = nullptr, const Settings& settings = Settings());
    static ChainItem Rotate(engine::Component* host, bool chainHead, float time, engine::Transform* transform,
                            float x, float y, float z, Axis axis = Axis::ALL,
                            engine::Space space = engine::Space::World, Action onEnd = nullptr,
                            const Settings& settings = Settings());

    // ---- [builders] ----
    // Unstarted routines; start them with host->StartRoutine or wrap them in a CoroutineItem.

    static engine::Routine DoAfterNextFrame(Action action);
    static engine::Routine DoAfterDelay(Action action, float delay);
    static engine::Routine WaitAndDo(float time, Action action);
    static engine::Routine WaitAndDoUnscaled(float time, Action action);
    static engine::Routine Repeat(int repetitions, float interval, IndexAction action, Action onEnd = nullptr);
    static engine::Routine Repeat(int repetitions, engine::Vector2 interval, IndexAction action,
                                  Action onEnd = nullptr);
    static engine::Routine Repeat(float interval, IndexAction action);
    static engine::Routine Repeat(engine::Vector2 interval, IndexAction action);
    // The interpolation engine: delay, forward pass, optional way back, onEnd, interval, optional repeat.
    static engine::Routine Base(float time, FactorAction action, Action onEnd = nullptr,
                                Settings settings = Settings());
    // Value interpolation (float, Vector2, Vector3, Color, Quaternion).
    template <class T>
    static engine::Routine Lerp(float time, T from, T to, ValueAction<T> action, Action onEnd = nullptr,
                                const Settings& settings = Settings());
    static engine::Routine ChangeColor(float time, engine::Graphic& graphic, engine::Color to,
                                       Action onEnd = nullptr, const Settings& settings = Settings());
    static engine::Routine MoveTo(engine::Transform& transform, engine::Vector3 target, float time,
                                  Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                                  Action onEnd = nullptr, const Settings& settings = Settings());
    static engine::Routine ScaleTo(engine::Transform& transform, engine::Vector3 target, float time,
                                   Axis axis = Axis::ALL, Action onEnd = nullptr,
                                   const Settings& settings = Settings());
    static engine::Routine RotateTo(float time, engine::Transform& transform, engine::Vector3 target,
                                    Axis axis = Axis::ALL, engine::Space space = engine::Space::World,
                                    Action onEnd = nullptr, const Settings& settings = Settings());
    static engine::Routine CheckConnection(BoolAction callback, float timeout, std::string echoServer);

    // `value` where `axis` names a component, `others` elsewhere; `others` for an axis outside X .. ALL.
    static engine::Vector3 ApplyAxis(engine::Vector3 value, engine::Vector3 others, Axis axis);

private:
    static Item Run(engine::Component* host, engine::Routine routine);
    static ChainItem Chain(engine::Component* host, bool head, engine::Routine routine);
};
