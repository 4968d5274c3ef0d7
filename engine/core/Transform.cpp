/*
 * Keeps each object's local placement and derives its world placement on demand. Setters store
 * local values and call MarkDirty, which raises the own stamp and lets Invalidate notify watchers
 * and mark caches stale down the tree. Readers such as localToWorldMatrix recompute a stale cache
 * from the parent upwards. The walk down may stop early because a clean child implies clean
 * ancestors, with hasCleanChild_ and childWatchBits_ telling a parent whether its children need a
 * visit. SetParent and the sibling calls also move ownership between the child lists and scene
 * root lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform;
}

// Consumes one name per round: "A/B" looks for A here, then B below it. Among children of equal
// name the first one wins and later ones are not tried. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->owner_.children_) {
            if (child->name == part) {
                next = &child->transform;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Counts a transform as a child of itself, which is how SetParent also refuses to hang an object
// under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = owner_;
    SceneObject* newParentObject = newParent ? &newParent->owner_ : nullptr;
    if (newParentObject == self.parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle

    // These values and the stamp depend on the old chain of parents, so they are read before
    // anything is detached.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const uint32_t stampBefore = changeStamp();

    // Detach from the old owner.
    std::vector<std::unique_ptr<SceneObject>>* from = nullptr;
    if (self.parent_) {
        from = &self.parent_->children_;
    } else if (self.scene_) {
        from = &self.scene_->roots_;
    }
    // Takes over ownership between the two lists; erasing the entry while it still owned the
    // object would destroy it.
    std::unique_ptr<SceneObject> holder;
    if (from) {
        auto it = std::find_if(from->begin(), from->end(), [&](const auto& p) { return p.get() == &self; });
        if (it == from->end()) return;
        holder = std::move(*it);
        from->erase(it);
    } else {
        return;  // unattached objects are placed with World::Attach
    }

    Scene* newScene = newParentObject ? newParentObject->scene_ : self.scene_;
    if (!newParentObject && !newScene && self.world_) newScene = self.world_->scenes.activeScene();
    self.parent_ = newParentObject;
    if (newParentObject) {
        newParentObject->children_.push_back(std::move(holder));
    } else if (newScene) {
        newScene->roots_.push_back(std::move(holder));
    }
    SceneObjectAccess::SetSceneRecursive(self, newScene);
    // Must follow the change of parent_, since it sums the stamps up the new chain.
    Reparented(stampBefore);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 3 gives local 2. A parent axis of 0 gives 0
        // instead of dividing by it. The field is written directly, so the MarkDirty below has to
        // announce it.
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1);
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    }
    MarkDirty();
    SceneObjectAccess::RefreshActivation(self);
}

int Transform::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<SceneObject>>* list =
        owner_.parent_ ? &owner_.parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == &owner_) return static_cast<int>(i);
    }
    return 0;
}

// The index is the final position. Moving A to 2 in A, B, C first leaves B, C, and inserting at 2
// then gives B, C, A. Placement is unaffected, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* list =
        owner_.parent_ ? &owner_.parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    auto item = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(item));
}

// The huge index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Switching a bit off leaves the parent's childWatchBits_ as it is; a leftover bit costs only an
// extra visit until the next walk recounts.
void Transform::SetWatched(int bit, bool on) {
    const auto mask = static_cast<unsigned char>(1u << bit);
    watchBits_ = on ? static_cast<unsigned char>(watchBits_ | mask) : static_cast<unsigned char>(watchBits_ & ~mask);
    // The parent's walk must reach a watched child even while that child's caches are stale.
    if (on && owner_.parent_) owner_.parent_->transform.childWatchBits_ |= mask;
}

void Transform::NotifyWatchers() {
    if (watchBits_ == 0) return;
    if (WorldBase* world = owner_.world()) world->NotifyTransformMoved(*this, watchBits_);
}

// The sum may wrap around, so compare stamps for being different, not for being larger.
uint32_t Transform::changeStamp() const {
    uint32_t sum = stamp_;
    for (const SceneObject* p = owner_.parent_; p; p = p->parent_) sum += p->transform.stamp_;
    return sum;
}

// The stamp rises first, so a watcher called from Invalidate already sees the new changeStamp().
void Transform::MarkDirty() {
    ++stamp_;
    Invalidate();
}

// With 12 before, an own stamp of 5 and new ancestors adding up to 20, the own stamp becomes 12 +
// 1 - 20, which wraps as unsigned, and the new sum is 13.
void Transform::Reparented(uint32_t stampBefore) {
    // Chosen so that the sum up the new chain is one more than it was up the old one; the descendants' sums,
    // which include this one, move by one as well.
    stamp_ = stampBefore + 1u - (changeStamp() - stamp_);
    Invalidate();
    // SetWatched told only the parent of that time, so the new parent has to learn the bits here.
    if (owner_.parent_) owner_.parent_->transform.childWatchBits_ |= watchBits_;
}

// Watchers are told before the stale check, so a direct move is reported even when the caches were
// stale already.
void Transform::Invalidate() {
    NotifyWatchers();
    // A stale transform's descendants are stale already (a child only computes its caches after its ancestors)
    // and their watchers heard when they went stale, so the walk stops here.
    if (worldDirty_) return;
    worldDirty_ = true;
    inverseValid_ = false;
    // Children that are all stale and unwatched need no visit: a horde's bones are not touched by every move of
    // their body.
    if (!hasCleanChild_ && childWatchBits_ == 0) return;
    // Cleared before the walk, not after it: a child that computes its matrix during the walk sets
    // it again, and that must survive.
    hasCleanChild_ = false;
    // Counted afresh from the children, which drops bits left by those unwatched or moved away.
    unsigned char bits = 0;
    for (const auto& child : owner_.children_) {
        child->transform.Invalidate();
        bits = static_cast<unsigned char>(bits | child->transform.watchBits_);
    }
    childWatchBits_ = bits;
}

// A point is scaled, then rotated, then moved: without rotation, scale 2 and position x 10 take x
// 1 to 12.
Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// Asking the parent for its matrix brings stale ancestors up to date first. Rotation is multiplied
// separately because the matrix also carries scale.
void Transform::ComputeWorld() const {
    if (const SceneObject* po = owner_.parent_) {
        const Transform& p = po->transform;
        world_ = p.localToWorldMatrix() * LocalMatrix();
        worldRotation_ = p.rotation() * localRotation_;
        // Without this the parent's next move would skip its children and leave this cache wrongly
        // clean.
        p.hasCleanChild_ = true;
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    inverseValid_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldDirty_) ComputeWorld();
    return world_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    // Comes before the check because a recompute resets inverseValid_.
    const Matrix4& m = localToWorldMatrix();
    if (!inverseValid_) {
        inverse_ = glm::inverse(m);
        inverseValid_ = true;
    }
    return inverse_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Repeated multiplication drifts from unit length, and the rotation matrix built from this
    // assumes it.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return QuaternionToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

// At a root the local value is the world value, so the answer leaves a stale matrix stale. Below a
// parent it is the matrix's translation column.
Vector3 Transform::position() const {
    if (!owner_.parent_) return localPosition_;
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    SetLocalPosition(par ? Vector3(par->worldToLocalMatrix() * Vector4(p, 1)) : p);
}

Quaternion Transform::rotation() const {
    if (!owner_.parent_) return localRotation_;
    if (worldDirty_) ComputeWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(EulerToQuaternion(degrees)); }

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // The values SetPosition and SetRotation would give, with one move instead of two.
    if (const Transform* par = parent()) {
        localPosition_ = Vector3(par->worldToLocalMatrix() * Vector4(p, 1));
        localRotation_ = glm::normalize(glm::inverse(par->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

// Multiplies scales per axis up the chain, so 2 under 3 gives 6; rotations between the levels do
// not enter.
Vector3 Transform::lossyScale() const {
    const Transform* par = parent();
    return par ? par->lossyScale() * localScale_ : localScale_;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // In Self space the delta turns with the object but is not scaled, so its length stays in
    // world units.
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 d = worldPoint - position();
    // A point within about 0.000001 units gives no usable direction, so the rotation stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(LookRotation(d, worldUp));
}

// Applies scale and position as well as rotation, whereas TransformDirection only rotates.
Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(localToWorldMatrix() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

}  // namespace engine
