/*
 * Keeps each object's scene, world and activation state in step with the hierarchy when components
 * or children are added or a flag changes. State is written through the whole subtree first, and
 * only then is WorldBase told, so lifecycle code sees finished flags. Objects without a scene or
 * world get the state changes but no lifecycle calls.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

// Clearing in the body lets these destructors run while transform, name and tag still exist; those
// members are declared later and would otherwise be destroyed first.
SceneObject::~SceneObject() {
    // Components first, then children (each child's destructor does the same below it).
    components_.clear();
    children_.clear();
}

// Affects this object only; children keep their own layers.
void SceneObject::SetLayer(int newLayer) {
    if (layer == newLayer) return;
    layer = newLayer;
    transform.NotifyWatchers();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneObjectAccess::RefreshActivation(*this);
}

std::string SceneObject::Path() const {
    if (!parent_) return name;
    return parent_->Path() + "/" + name;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    SceneObjectAccess::SetOwner(*c, *this);
    components_.push_back(std::move(component));
    if (scene_ && world_ && activeInHierarchy_) {
        world_->NoteComponentAddedLive();
        if (!c->awoken_) {
            // Set before the call, so code that runs from inside Awake already sees the component
            // as awoken.
            c->awoken_ = true;
            c->Awake();
        }
        // The flags are read again because Awake may have disabled the component, deactivated the
        // object or already caused the enabling.
        if (c->enabled_ && activeInHierarchy_ && !c->live_) world_->EnableComponent(*c);
    }
    return c;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject* c = child.get();
    // Must be read before the parent link changes; Reparented needs the earlier stamp.
    const uint32_t stampBefore = c->transform.changeStamp();
    c->parent_ = this;
    children_.push_back(std::move(child));
    // Its world placement is now relative to this object: caches computed while it stood alone are stale.
    c->transform.Reparented(stampBefore);
    SceneObjectAccess::SetWorldRecursive(*c, world_);
    SceneObjectAccess::SetSceneRecursive(*c, scene_);
    SceneObjectAccess::ComputeHierarchyFlags(*c, activeInHierarchy_);
    if (scene_ && world_ && c->activeInHierarchy_) world_->OnActivated(*c);
    return c;
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

// ---- internal access ----

void SceneObjectAccess::SetSceneRecursive(SceneObject& object, Scene* scene) {
    object.scene_ = scene;
    for (const auto& child : object.children_) SetSceneRecursive(*child, scene);
}

void SceneObjectAccess::SetWorldRecursive(SceneObject& object, WorldBase* world) {
    object.world_ = world;
    for (const auto& child : object.children_) SetWorldRecursive(*child, world);
}

void SceneObjectAccess::SetOwner(Component& c, SceneObject& o) { c.owner_ = &o; }

void SceneObjectAccess::ComputeHierarchyFlags(SceneObject& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (const auto& child : o.children_) ComputeHierarchyFlags(*child, o.activeInHierarchy_);
}

// A root counts as having an active parent. Setting the own flag under an inactive parent leaves
// `was` and `now` both false, so nothing below changes and no call is made.
void SceneObjectAccess::RefreshActivation(SceneObject& o) {
    const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
    const bool was = o.activeInHierarchy_;
    const bool now = parentActive && o.activeSelf_;
    if (was == now) return;
    ComputeHierarchyFlags(o, parentActive);
    if (!o.scene_ || !o.world_) return;  // templates and objects being built get no lifecycle calls
    if (now) {
        o.world_->OnActivated(o);
    } else {
        o.world_->OnDeactivated(o);
    }
}

}  // namespace engine
