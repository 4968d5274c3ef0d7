#pragma once
// Tween handles: a weak, generation-checked reference to a running tween or sequence.
//
// A tween lives in its world's TweenManager pool from its creation until it completes or is killed; after that
// every handle to it reads as dead (IsActive() false) and every call on it does nothing, so game code may keep
// and kill handles freely. Handles are plain values: copy them, store them in components, compare them.
//
// Options are set right after creation, by chaining:
//     TweenPosition(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Done(); });
// A tween advances from the next tween slot of the frame loop on (one made in Update advances in that frame's
// slot, one made by a tween callback from the next frame). It reads its start value when it starts (after its
// delay), unless From() gave one. Delays and loops must be set before it starts; easing may change at any time.
//
// Time: scaled game time by default (stands still at time scale 0); SetUpdate(true) uses unscaled time.
// Targets: a tween made for an object (transform tweens, or a value tween given a target) is killed, without
// callbacks, as soon as that object is destroyed; it never writes to it again.
// Callback order at the end: OnUpdate, OnStepComplete, OnComplete, then OnKill. Kill(false) runs OnKill only.

#include <cstdint>
#include <functional>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

namespace detail {
struct TweenNode;
}

// How each pass of a looping tween begins.
enum class LoopType : unsigned char {
    Restart,      // every pass starts again from the start value
    Yoyo,         // odd passes play backwards, so a two-pass yo-yo ends where it began
    Incremental,  // every pass continues from where the previous one ended (start and end move by the change)
};

// Looping for ever.
inline constexpr int kInfiniteLoops = -1;

class Tween {
public:
    // An empty handle: dead.
    Tween() = default;

    // True while the tween runs (including its delay); false once it completed, was killed or never existed.
    bool IsActive() const;
    // Ends the tween now. With `complete` it first jumps to its end value and runs OnComplete; OnKill runs in
    // both cases. Tweens inside a sequence end with their sequence only (logged and ignored here).
    void Kill(bool complete = false);

    // Easing of the whole tween (default kDefaultEase). Overshoot (Back) or amplitude and period (Elastic):
    // 0 keeps the defaults.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = 0, float period = 0);
    // A designer curve as the easing: the curve is read from its first to its last key. The tween shares the
    // curve's keys as they are now (no copy, no allocation); later changes to the curve do not reach it.
    Tween& SetEase(const Curve& curve);
    // Seconds to wait before starting (default 0). In a sequence, a tween's delay shifts its place in it.
    Tween& SetDelay(float seconds);
    // Number of passes (default 1; kInfiniteLoops or any negative: for ever) and how each pass begins.
    // Inside a sequence an endless tween plays one pass (logged).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance on unscaled time, so the tween runs while the time scale is 0 (default false).
    Tween& SetUpdate(bool unscaledTime);
    // True: the end value is an offset from the start value (default false).
    Tween& SetRelative(bool relative = true);
    // Identity for KillTweens/IsTweening and the liveness check; the tween dies with the object.
    Tween& SetTarget(Object* target);
    // A second object whose destruction kills the tween silently, typically the component whose callbacks
    // capture `this` (default none).
    Tween& SetLink(Object* owner);

    // Plays backwards from the given end value to the current one: the target jumps to the end value now.
    Tween& From();
    // Starts from `start`, applied to the target now, then tweens to the end value (positions, scales, values).
    Tween& From(float start);
    Tween& From(Vector2 start);
    Tween& From(Vector3 start);
    Tween& From(Vector4 start);

    // Callbacks, stored once; each replaces an earlier one of its kind.
    Tween& OnStart(std::function<void()> callback);         // when it starts, after its delay
    Tween& OnUpdate(std::function<void()> callback);        // after every advance that wrote a value
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of every pass
    Tween& OnComplete(std::function<void()> callback);      // at the end of the last pass
    Tween& OnKill(std::function<void()> callback);          // when it ends, completed or killed

    // Seconds of one pass (sequences: of their timeline).
    float duration() const;
    // Seconds played since the start, delay excluded, over all passes.
    float elapsed() const;
    // Passes finished so far.
    int completedLoops() const;
    // The manager that runs it, or nullptr when dead.
    TweenManager* manager() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    detail::TweenNode* Node() const;

    uint32_t managerId_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks that plays as one tween (with its own delay, loops, update mode
// and callbacks). Children are placed by time; a child must not have started yet and belongs to one sequence.
//     Sequence s = world.tweens().CreateSequence();
//     s.Append(TweenLocalRotation(lid, open, 0.5f)).AppendInterval(vfxLength);
//     s.Insert(0.5f, TweenPositionY(body, down, 0.5f)).Join(TweenScale(body, 0.0f, 0.25f));
//     s.OnComplete([this] { world().Destroy(&gameObject()); });
// Sequences play their timeline linearly (children keep their own easing). In yo-yo passes callbacks fire on
// the forward passes only. Incremental loops play as Restart on a sequence.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds `tween` at the current end of the timeline.
    Sequence& Append(Tween tween);
    // Adds `tween` at the start time of the tween last appended, joined or inserted (0 when none).
    Sequence& Join(Tween tween);
    // Adds `tween` at `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    // Extends the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Calls `callback` when the play head reaches the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    // Calls `callback` when the play head reaches `atSeconds`.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The common options, returning the sequence for chaining.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetTarget(Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& SetLink(Object* owner) { Tween::SetLink(owner); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }

private:
    friend class TweenManager;
};

}  // namespace engine
