#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
//
// A Transform lives inside its SceneObject (one each) and is never created on its own. The hierarchy itself (who
// owns whom) is held by SceneObject; the Transform answers the geometric questions and caches the world matrix.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Space { World = 0, Self = 1 };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }
    // The parent's transform, or nullptr at the root of a scene or template.
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or a "A/B/C" path below this transform; nullptr when not found.
    Transform* Find(std::string_view path) const;
    // Moves this object under `newParent` (nullptr: to the root of its scene). With `worldPositionStays` the
    // world placement is kept; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Local placement.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // World scale, approximated from the world matrix (exact without skew).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 right() const { return rotation() * kRight; }
    Vector3 up() const { return rotation() * kUp; }
    void SetForward(Vector3 f) { SetRotation(LookRotation(f)); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = kUp);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }

    const Matrix4& localToWorldMatrix() const;
    // Kept beside the world matrix until the next move: a parent of many moved children inverts it once.
    const Matrix4& worldToLocalMatrix() const;

    // Changes whenever the world placement of this transform may have changed (own or an ancestor's move, a new
    // parent). Systems that mirror transforms (physics, rendering) compare it with the value they last saw. It is
    // the sum of the own stamps up the chain, so a move of an ancestor changes it without visiting descendants.
    uint32_t changeStamp() const;

    // Watches by the systems registered with the world (TransformWatcher.h): bit 0 .. 7.
    void SetWatched(int bit, bool on);
    bool watched(int bit) const { return (watchBits_ >> bit) & 1u; }
    // Tells the watchers as a move would, for a change of what they keep about this object without a move
    // (its layer, a renderer's mesh).
    void NotifyWatchers();

private:
    friend class SceneObject;
    friend class WorldBase;
    friend class SceneObjectAccess;
    // The local placement changed.
    void MarkDirty();
    // This transform now hangs under another parent (or none): `stampBefore` is changeStamp() as it was under
    // the old one, so the stamp still moves whatever the new chain adds up to.
    void Reparented(uint32_t stampBefore);
    // The world placement may have changed: the caches go, watchers hear, and so do descendants whose caches are
    // clean or who are watched.
    void Invalidate();
    void ComputeWorld() const;
    Matrix4 LocalMatrix() const;

    // Hot state first: a move touches these and nothing else of an unwatched transform.
    SceneObject& owner_;
    uint32_t stamp_ = 0;                         // own moves; changeStamp() adds the ancestors'
    mutable bool worldDirty_ = true;             // world_ and worldRotation_ are stale
    mutable bool inverseValid_ = false;          // inverse_ belongs to the current world_
    mutable bool hasCleanChild_ = false;         // a child computed its world placement since the last walk
    unsigned char watchBits_ = 0;
    unsigned char childWatchBits_ = 0;           // watch bits of the children (may hold stale bits)
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    mutable Quaternion worldRotation_{1, 0, 0, 0};  // the parent's world rotation times the local one
    mutable Matrix4 world_{1};
    mutable Matrix4 inverse_{1};
};

}  // namespace engine
