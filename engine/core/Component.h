#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, driven by World (see docs/ARCHITECTURE.md for the frame order):
//   Awake      once, when the object is first active in a live hierarchy (at once for an active copy);
//   OnEnable   after Awake and whenever the component becomes enabled and active again;
//   Start      once, before the component's first Update;
//   Update, LateUpdate   every frame while enabled and active;
//   OnDisable  when disabled or deactivated; OnDestroy once, when destroyed (only after Awake ran).
// A component describes its designer fields and callable operations once, in Describe(); loading, copying,
// dumping and inspecting all use that one description.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Fields;
class Routine;
class RoutineHandle;
class WorldBase;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform; }
    WorldBase& world() const { return *owner_->world(); }

    // The registered type name used in scene files ("RigidBody", "GameC").
    virtual const char* TypeName() const { return "Component"; }
    // Designer fields and callable operations, in declaration order. Derived classes call their base first.
    virtual void Describe(Fields&) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && live_; }
    bool awoken() const { return awoken_; }
    // Lets Start run again once the component is next enabled, as for a new component: pooled objects handed
    // out as new copies of their template use it. Nothing while the component is live.
    void StartAgainWhenEnabled() {
        if (!live_) started_ = false;
    }

    template <class T> T* GetComponent() const { return owner_->GetComponent<T>(); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        owner_->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

    // Timed routines hosted by this component. A routine runs synchronously up to its first wait, then once per
    // frame in the routine slot; it ends when this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults only note that the type has no such hook, so the world drops the component from that update
    // list after one call (most components have neither, and the city alone holds thousands of them).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class WorldBase;
    friend class SceneObject;
    friend class RoutineScheduler;
    friend class SceneObjectAccess;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable ran: the component is enabled and active in a live scene
    bool startQueued_ = false;
    bool noUpdate_ = false;      // its Update is the empty default (learned on the first call)
    bool noLateUpdate_ = false;  // its LateUpdate is the empty default
    int updateSlot_ = -1;        // place in the world's Update list, or -1
    int lateSlot_ = -1;          // place in the world's LateUpdate list, or -1
    int routineCount_ = 0;     // running routines hosted here, so deactivation skips the scan when zero
};

}  // namespace engine

// Declares the registered type name inside a component class.
#define ENGINE_COMPONENT(Type)                                             \
public:                                                                    \
    static constexpr const char* kTypeName = #Type;                        \
    const char* TypeName() const override { return kTypeName; }            \
                                                                           \
private:
