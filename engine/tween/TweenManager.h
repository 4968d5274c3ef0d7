#pragma once
// The running tweens of one world, advanced in the tween slot of World::Step (after timed routines, before late
// updates).
//
// Tweens are pooled: a finished tween's slot and the capacity of its callbacks and sequence lists are reused,
// so once the pool is warm, running tweens allocate nothing per frame. Creating a tween stores its callbacks
// (std::function; small captures such as [this] stay inline) and allocates only while the pool grows.
// Tweens advance in creation order, so of two tweens writing one value the later one wins. A running one-pass
// value tween with no curve and no per-step callback is advanced in a fast lane (detail/PlainLane.h) that reads
// only its clock, values and setter; it keeps that order.
//
// Game code usually reaches the manager through the free functions of TransformTweens.h (which use the world of
// the transform's object) or through World::tweens(). See Tweens.h for how modules add tweens of their own.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class WorldBase;

// The value types of generic tweens.
template <class T>
concept TweenableValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>;

class TweenManager {
public:
    explicit TweenManager(WorldBase& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances scaled tweens by `deltaTime` and unscaled ones by `unscaledDeltaTime` (seconds).
    void Advance(float deltaTime, float unscaledDeltaTime);

    // A tween of any value through a getter (read once, when the tween starts) and a setter (called on every
    // advance), from the current value to `end` over `duration` seconds. T is float, Vector2, Vector3 or
    // Vector4 (Color). With a `target` the tween dies with that object and KillTweens(target) reaches it; the
    // getter and setter are never called once the target is destroyed, so they may hold a raw pointer to it.
    template <TweenableValue T, class Getter, class Setter>
        requires std::is_invocable_r_v<T, Getter&> && std::is_invocable_v<Setter&, T>
    Tween To(Getter getter, Setter setter, T end, float duration, Object* target = nullptr) {
        return CreateValue(
            Components<T>(), [get = std::move(getter)]() mutable { return ToVector4(get()); },
            [set = std::move(setter)](const Vector4& v) mutable { set(FromVector4<T>(v)); }, ToVector4(end),
            duration, target);
    }

    // A tween of a value kept in a plain field (`*field`, read when the tween starts and written on every
    // advance), from its current value to `end` over `duration` seconds: the cheapest tween, since it writes
    // the field itself instead of calling a setter. With a `target` (the object that holds the field) the
    // tween dies with that object and never writes the field again; without one the field must outlive it.
    template <TweenableValue T>
    Tween To(T* field, T end, float duration, Object* target = nullptr) {
        return CreateField(Components<T>(), reinterpret_cast<float*>(field), ToVector4(end), duration, target);
    }

    // An empty sequence, to be filled by Append, Join and Insert before the next advance.
    Sequence CreateSequence();
    // Makes room up front for `nodes` tweens and sequences alive at once, `sequences` of them sequences of up to
    // `sequenceItems` items each, so that play within those figures never grows a store of the manager.
    void Reserve(size_t nodes, size_t sequences, size_t sequenceItems);

    // Kills every tween and sequence whose target is `target` (not tweens inside sequences); returns how many.
    int KillTweens(const Object* target, bool complete = false);
    // Kills every tween; returns how many.
    int KillAll(bool complete = false);
    // True when a live tween or sequence has `target` as its target.
    bool IsTweening(const Object* target) const;
    // Live tweens and sequences at the top level (children of sequences are not counted).
    int activeCount() const;
    // Slots in the pool (live or free), for tools and benchmarks.
    int pooledCount() const;
    WorldBase& world() const { return world_; }

    // ---- plumbing for the tween functions of the engine's modules ----
    // A value tween of `components` floats (1 to 4) through type-erased accessors.
    Tween CreateValue(int components, std::function<Vector4()> get, std::function<void(const Vector4&)> set,
                      Vector4 end, float duration, Object* target = nullptr);
    // A value tween of `components` floats stored in a row at `field`.
    Tween CreateField(int components, float* field, Vector4 end, float duration, Object* target = nullptr);
    // A fresh pooled node of a plain tween with the given duration, owned by this manager.
    std::pair<Tween, detail::TweenNode*> Allocate(float duration);
    // The node of a live handle, or nullptr.
    detail::TweenNode* Resolve(uint32_t index, uint32_t generation) const;
    // The manager with the given id, or nullptr once it has been destroyed.
    static TweenManager* Find(uint32_t id);
    uint32_t id() const { return id_; }

    // Operations behind the Tween and Sequence handles (see there).
    // Brings a node's clock back from the lane of plain tweens, before anything reads or changes the node.
    void Settle(detail::TweenNode& node);
    void Kill(detail::TweenNode& node, bool complete);
    void ApplyFrom(detail::TweenNode& node, const Vector4* start);
    bool AddToSequence(detail::TweenNode& sequence, float at, const Tween& child, bool join);
    void AddCallback(detail::TweenNode& sequence, float at, std::function<void()> callback);

private:
    template <class T>
    static constexpr int Components() {
        if constexpr (std::is_same_v<T, float>) return 1;
        else return T::length();
    }
    template <class T>
    static Vector4 ToVector4(const T& v) {
        if constexpr (std::is_same_v<T, float>) return Vector4(v, 0, 0, 0);
        else if constexpr (std::is_same_v<T, Vector2>) return Vector4(v, 0, 0);
        else if constexpr (std::is_same_v<T, Vector3>) return Vector4(v, 0);
        else return v;
    }
    template <class T>
    static T FromVector4(const Vector4& v) {
        if constexpr (std::is_same_v<T, float>) return v.x;
        else if constexpr (std::is_same_v<T, Vector2>) return Vector2(v);
        else if constexpr (std::is_same_v<T, Vector3>) return Vector3(v);
        else return v;
    }

    struct Impl;
    WorldBase& world_;
    uint32_t id_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
