// Move, scale and rotate routines of CoroutineTemplate.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/CoroutineTemplate.h"

using engine::Component;
using engine::Routine;
using engine::SceneObject;
using engine::Space;
using engine::Transform;
using engine::Vector3;
using Axis = CoroutineTemplate::Axis;

namespace {
// The transform an operation works on: the one given, else the host's own. Null (with an error) when neither.
Transform* TargetOf(Component* host, Transform* transform) {
    // An explicit transform wins even when a host is given, so a component can animate another
    // object.
    if (transform) return transform;
    if (host) return &host->transform();
    engine::Log::Error("CoroutineTemplate: a transform routine has neither a transform nor a host");
    return nullptr;
}

// onEnd runs only while the target still exists: a routine whose target was destroyed has nothing to report.
CoroutineTemplate::Action EndWhileAlive(engine::Ref<SceneObject> owner, CoroutineTemplate::Action onEnd) {
    // Returning an empty action rather than an empty wrapper lets Base's own test skip the call.
    if (!onEnd) return nullptr;
    return [owner, onEnd = std::move(onEnd)] {
        if (owner) onEnd();
    };
}

// The start value and the later writes must use the same space; mixing them would make the object
// jump on the first step when its parent is offset.
Vector3 PositionIn(const Transform& t, Space space) { return space == Space::World ? t.position() : t.localPosition(); }
Vector3 AnglesIn(const Transform& t, Space space) {
    return space == Space::World ? t.eulerAngles() : t.localEulerAngles();
}
}  // namespace

// ---- builders ----

Routine CoroutineTemplate::MoveTo(Transform& transform, Vector3 target, float time, Axis axis, Space space,
                                  Action onEnd, const Settings& settings) {
    // The step keeps a Ref to the owning object, not the Transform reference, because the routine
    // outlives this call and the object may be destroyed between frames.
    engine::Ref<SceneObject> owner(&transform.gameObject());
    // Read once, at the call and not after the delay. Since it stays fixed, each repeat starts
    // again from the same place.
    const Vector3 from = PositionIn(transform, space);
    auto step = [owner, from, target, axis, space](float k) {
        SceneObject* o = owner.Get();
        if (!o) return;
        // The factor is applied unclamped: from 0 to 10, a curve value of 1.1 puts the object at
        // 11 for that frame.
        const Vector3 value = from + (target - from) * k;
        // Components outside the axis take the transform's value of this frame, so other movers can share it.
        const Vector3 moved = ApplyAxis(value, PositionIn(o->transform, space), axis);
        if (space == Space::World) {
            o->transform.SetPosition(moved);
        } else {
            o->transform.SetLocalPosition(moved);
        }
    };
    // The step returns early once the object is gone, but Base keeps counting time to the end of
    // the round; the wrapper then drops onEnd.
    return Base(time, step, EndWhileAlive(owner, std::move(onEnd)), settings);
}

// Scale works on the local value alone, hence no space parameter. Components outside the axis are
// read afresh at each step, as in moves, so two scale routines on different axes can run together.
Routine CoroutineTemplate::ScaleTo(Transform& transform, Vector3 target, float time, Axis axis, Action onEnd,
                                   const Settings& settings) {
    engine::Ref<SceneObject> owner(&transform.gameObject());
    // Captured at the call, so a ping-pong run returns to this scale on the chosen axis.
    const Vector3 from = transform.localScale();
    auto step = [owner, from, target, axis](float k) {
        SceneObject* o = owner.Get();
        if (!o) return;
        o->transform.SetLocalScale(ApplyAxis(from + (target - from) * k, o->transform.localScale(), axis));
    };
    return Base(time, step, EndWhileAlive(owner, std::move(onEnd)), settings);
}

// Blends the three angles as plain numbers rather than along the shortest arc. From 350 to 10 the
// halfway value is 180, so the object turns back the long way; from 90 to 450 it makes a full
// turn. Use a Quaternion Lerp where the short way is wanted.
Routine CoroutineTemplate::RotateTo(float time, Transform& transform, Vector3 target, Axis axis, Space space,
                                    Action onEnd, const Settings& settings) {
    engine::Ref<SceneObject> owner(&transform.gameObject());
    // The start angles are kept rather than read back at each step, because one orientation can be
    // expressed by several angle triples and a re-read could switch between them in mid-turn.
    const Vector3 from = AnglesIn(transform, space);
    auto step = [owner, from, target, axis, space](float k) {
        SceneObject* o = owner.Get();
        if (!o) return;
        // Unlike moves, the angles outside the axis stay at their values at the call.
        const Vector3 angles = ApplyAxis(from + (target - from) * k, from, axis);
        // All three angles are written in the space they were read in, so another routine turning
        // the same object on a different axis would be overwritten.
        if (space == Space::World) {
            o->transform.SetEulerAngles(angles);
        } else {
            o->transform.SetLocalEulerAngles(angles);
        }
    };
    return Base(time, step, EndWhileAlive(owner, std::move(onEnd)), settings);
}

// ---- handles ----

CoroutineTemplate::Item CoroutineTemplate::MoveTo(Component* host, Vector3 target, float time, Axis axis,
                                                  Space space, Action onEnd, const Settings& settings) {
    // The null transform makes TargetOf choose the host's own; the other short forms below do the
    // same.
    return MoveTo(host, nullptr, target, time, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::Item CoroutineTemplate::MoveTo(Component* host, Transform* transform, Vector3 target, float time,
                                                  Axis axis, Space space, Action onEnd, const Settings& settings) {
    // Resolved before the builder is called, since the builder takes a reference and reads the
    // start position at once.
    Transform* t = TargetOf(host, transform);
    // Passing the dereferenced transform first selects the builder overload. With no target, Run
    // still gets an empty Routine, so the caller receives its Item by the usual path, but onEnd is
    // not passed on and never runs.
    return Run(host, t ? MoveTo(*t, target, time, axis, space, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::Item CoroutineTemplate::MoveTo(Component* host, float time, float x, float y, float z, Axis axis,
                                                  Space space, Action onEnd, const Settings& settings) {
    // The three numbers are packed into a vector in full; axis still decides which of them count.
    return MoveTo(host, nullptr, Vector3(x, y, z), time, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::Item CoroutineTemplate::MoveTo(Component* host, float time, Transform* transform, float x,
                                                  float y, float z, Axis axis, Space space, Action onEnd,
                                                  const Settings& settings) {
    // A null transform is allowed here too, as the call ends in the form that resolves it.
    return MoveTo(host, transform, Vector3(x, y, z), time, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::Item CoroutineTemplate::ScaleTo(Component* host, Vector3 target, float time, Axis axis,
                                                   Action onEnd, const Settings& settings) {
    return ScaleTo(host, nullptr, target, time, axis, std::move(onEnd), settings);
}
CoroutineTemplate::Item CoroutineTemplate::ScaleTo(Component* host, Transform* transform, Vector3 target,
                                                   float time, Axis axis, Action onEnd, const Settings& settings) {
    // Same pattern as MoveTo: the host stands in for a missing transform, and if both are null an
    // empty Routine goes to Run.
    Transform* t = TargetOf(host, transform);
    return Run(host, t ? ScaleTo(*t, target, time, axis, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::Item CoroutineTemplate::RotateTo(Component* host, float time, Vector3 target, Axis axis,
                                                    Space space, Action onEnd, const Settings& settings) {
    return RotateTo(host, time, nullptr, target, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::Item CoroutineTemplate::RotateTo(Component* host, float time, Transform* transform,
                                                    Vector3 target, Axis axis, Space space, Action onEnd,
                                                    const Settings& settings) {
    // The target angles are absolute; Rotate is the relative counterpart.
    Transform* t = TargetOf(host, transform);
    return Run(host, t ? RotateTo(time, *t, target, axis, space, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::Item CoroutineTemplate::Rotate(Component* host, float time, Vector3 value, Axis axis,
                                                  Space space, Action onEnd, const Settings& settings) {
    return Rotate(host, time, nullptr, value, axis, space, std::move(onEnd), settings);
}
// Turns by an amount instead of to an angle: value is added to the present angles and the sum
// becomes the target of RotateTo. At 30, a value of 90 gives a target of 120; a value of 720 gives
// two full turns, because the angles are blended as numbers.
CoroutineTemplate::Item CoroutineTemplate::Rotate(Component* host, float time, Transform* transform, Vector3 value,
                                                  Axis axis, Space space, Action onEnd, const Settings& settings) {
    Transform* t = TargetOf(host, transform);
    // Leaves early because the target angles below are computed from the transform, which must
    // exist by then.
    if (!t) return Run(host, Routine());
    // RotateTo reads its start from the same transform in the same space within this call, so the
    // sweep equals value exactly. Components of value outside the axis have no effect, since
    // RotateTo holds those angles at their start.
    return Run(host, RotateTo(time, *t, AnglesIn(*t, space) + value, axis, space, std::move(onEnd), settings));
}
CoroutineTemplate::Item CoroutineTemplate::Rotate(Component* host, float time, float x, float y, float z, Axis axis,
                                                  Space space, Action onEnd, const Settings& settings) {
    // Here x, y and z are amounts to turn by, not final angles.
    return Rotate(host, time, nullptr, Vector3(x, y, z), axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::Item CoroutineTemplate::Rotate(Component* host, float time, Transform* transform, float x,
                                                  float y, float z, Axis axis, Space space, Action onEnd,
                                                  const Settings& settings) {
    return Rotate(host, time, transform, Vector3(x, y, z), axis, space, std::move(onEnd), settings);
}

// ---- chains ----

CoroutineTemplate::ChainItem CoroutineTemplate::MoveTo(Component* host, bool chainHead, Vector3 target, float time,
                                                       Axis axis, Space space, Action onEnd,
                                                       const Settings& settings) {
    // The chain forms mirror the handles above but return a ChainItem; chainHead is passed through
    // unchanged for Chain to interpret.
    return MoveTo(host, chainHead, nullptr, target, time, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::MoveTo(Component* host, bool chainHead, Transform* transform,
                                                       Vector3 target, float time, Axis axis, Space space,
                                                       Action onEnd, const Settings& settings) {
    Transform* t = TargetOf(host, transform);
    // The routine is built before Chain receives it, so its start position is the one at this
    // call, whatever moves the object before the routine runs. A missing target still goes to
    // Chain, as an empty Routine.
    return Chain(host, chainHead, t ? MoveTo(*t, target, time, axis, space, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::ChainItem CoroutineTemplate::MoveTo(Component* host, bool chainHead, float time, float x,
                                                       float y, float z, Axis axis, Space space, Action onEnd,
                                                       const Settings& settings) {
    return MoveTo(host, chainHead, nullptr, Vector3(x, y, z), time, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::MoveTo(Component* host, bool chainHead, float time,
                                                       Transform* transform, float x, float y, float z, Axis axis,
                                                       Space space, Action onEnd, const Settings& settings) {
    // Goes through the vector form, so the fallback to the host and the null handling stay in one
    // place.
    return MoveTo(host, chainHead, transform, Vector3(x, y, z), time, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::ScaleTo(Component* host, bool chainHead, Vector3 target, float time,
                                                        Axis axis, Action onEnd, const Settings& settings) {
    return ScaleTo(host, chainHead, nullptr, target, time, axis, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::ScaleTo(Component* host, bool chainHead, Transform* transform,
                                                        Vector3 target, float time, Axis axis, Action onEnd,
                                                        const Settings& settings) {
    // A null transform falls back to the host exactly as in the handle form, so both forms scale
    // the same object for the same arguments.
    Transform* t = TargetOf(host, transform);
    // The start scale, too, is taken now and not when the routine first steps.
    return Chain(host, chainHead, t ? ScaleTo(*t, target, time, axis, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::ChainItem CoroutineTemplate::RotateTo(Component* host, bool chainHead, float time,
                                                         Vector3 target, Axis axis, Space space, Action onEnd,
                                                         const Settings& settings) {
    return RotateTo(host, chainHead, time, nullptr, target, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::RotateTo(Component* host, bool chainHead, float time,
                                                         Transform* transform, Vector3 target, Axis axis,
                                                         Space space, Action onEnd, const Settings& settings) {
    Transform* t = TargetOf(host, transform);
    // The builder takes time before the transform, unlike those for moves and scales, so the
    // argument order here differs on purpose from the MoveTo chain.
    return Chain(host, chainHead,
                 t ? RotateTo(time, *t, target, axis, space, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::ChainItem CoroutineTemplate::Rotate(Component* host, bool chainHead, float time, Vector3 value,
                                                       Axis axis, Space space, Action onEnd,
                                                       const Settings& settings) {
    return Rotate(host, chainHead, time, nullptr, value, axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::Rotate(Component* host, bool chainHead, float time,
                                                       Transform* transform, Vector3 value, Axis axis, Space space,
                                                       Action onEnd, const Settings& settings) {
    Transform* t = TargetOf(host, transform);
    // Chain is called even without a target, so the caller gets a ChainItem in either case; onEnd
    // is dropped.
    if (!t) return Chain(host, chainHead, Routine());
    // Both ends of the turn are fixed at this call: with the object at 30 and a value of 90, the
    // routine runs from 30 to 120 even if the object has been turned in the meantime.
    return Chain(host, chainHead,
                 RotateTo(time, *t, AnglesIn(*t, space) + value, axis, space, std::move(onEnd), settings));
}
CoroutineTemplate::ChainItem CoroutineTemplate::Rotate(Component* host, bool chainHead, float time, float x,
                                                       float y, float z, Axis axis, Space space, Action onEnd,
                                                       const Settings& settings) {
    return Rotate(host, chainHead, time, nullptr, Vector3(x, y, z), axis, space, std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::Rotate(Component* host, bool chainHead, float time,
                                                       Transform* transform, float x, float y, float z, Axis axis,
                                                       Space space, Action onEnd, const Settings& settings) {
    // Only packs the amounts; the relative target is worked out in the vector form, once the
    // transform is known.
    return Rotate(host, chainHead, time, transform, Vector3(x, y, z), axis, space, std::move(onEnd), settings);
}
