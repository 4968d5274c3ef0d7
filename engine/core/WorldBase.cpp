/*
 * Drives the lifecycle of scene objects and components, the per-frame time values, and which world
 * is current. Attach links a built object into a parent or scene, and OnActivated then wakes and
 * enables its components, which queues their Start. RunStarts drains that queue, and RunUpdates
 * calls only components that have started. Components remember their slots in the two update
 * lists, so disabling one just leaves a null hole; CompactLive closes the holes and must not run
 * inside an update loop. Destroy only records requests by handle, and ProcessDestroyQueue later
 * recycles the targets or notifies and frees them.
 */
#include "engine/core/WorldBase.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/DevelopmentBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Recyclable.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

namespace {
WorldBase* gCurrent = nullptr;
}

// The assert is the only check here, so code that may run without a world must use CurrentOrNull.
WorldBase& WorldBase::Current() {
    assert(gCurrent && "no current world");
    return *gCurrent;
}
WorldBase* WorldBase::CurrentOrNull() { return gCurrent; }
void WorldBase::MakeCurrent() { gCurrent = this; }

// One counter serves all system types and worlds, so a type keeps the same index in every world's
// systems_ for the life of the process.
size_t WorldBase::NewSystemSlot() {
    static size_t next = 0;
    return next++;
}

WorldBase::WorldBase(WorldOptions options) : random(options.seed), options_(std::move(options)) {
    // Remembered so that the destructor can hand the current role back to the world that held it
    // before.
    previousCurrent_ = gCurrent;
    gCurrent = this;
    time.fixedStep = options_.headless;
    time.fixedStepSeconds = options_.fixedStepSeconds;
    std::string error;
    const std::string layerFile = options_.assetsDir + "/layers.json";
    // A failed load is not fatal: construction goes on after the warning.
    if (!layers.Load(layerFile, error)) Log::Warning("World: " + error + "; using the default layer names");
    if (!options_.saveDir.empty()) prefs.Open(options_.saveDir);
}

void WorldBase::Shutdown() {
    // An explicit call followed by the destructor unloads only once.
    if (shutDown_) return;
    shutDown_ = true;
    // Saved before the next line overwrites it; the destructor uses it to tell whether some other
    // world was current when this one shut down.
    outerAtShutdown_ = gCurrent;
    gCurrent = this;  // destruction hooks may use the static facades
    // Routines go first, so none is left to resume on objects that the scene unload frees.
    routines.Clear();
    scenes.UnloadAll();
    templates.Clear();
}

WorldBase::~WorldBase() {
    Shutdown();
    // Hooks run during the unload may have started new routines, so they are cleared again.
    routines.Clear();
    WorldBase* outer = outerAtShutdown_;
    // If this world was current at shutdown, its predecessor takes over; otherwise the other world
    // stays current. With A made before B, destroying B gives the role back to A.
    gCurrent = outer == this ? previousCurrent_ : outer;
}

// The lowest free index is taken. Index b matches mask 1 << b in NotifyTransformMoved, so index 3
// answers to a mask of 8.
int WorldBase::AddTransformWatcher(TransformWatcher& watcher) {
    for (int b = 0; b < 8; ++b) {
        if (!watchers_[b]) {
            watchers_[b] = &watcher;
            return b;
        }
    }
    return -1;
}

// Out-of-range values are ignored, so the -1 of a failed registration may be passed back.
void WorldBase::RemoveTransformWatcher(int bit) {
    if (bit >= 0 && bit < 8) watchers_[bit] = nullptr;
}

// ---- the frame (pieces) ----

void WorldBase::AdvanceTime(float realDeltaSeconds) {
    float unscaled = time.fixedStep ? time.fixedStepSeconds : std::max(0.0f, realDeltaSeconds);
    time.realtimeSinceStartup += unscaled;
    // The cap comes after realtimeSinceStartup is advanced, so that clock keeps the full elapsed
    // time while game time is limited. With a cap of 0.1 and a timeScale of 0.5, a 0.5 s hitch
    // adds 0.5 to realtime, 0.1 to unscaledTime and 0.05 to time.
    unscaled = std::min(unscaled, time.maximumDeltaTime);
    time.unscaledDeltaTime = unscaled;
    time.unscaledTime += unscaled;
    time.deltaTime = unscaled * std::max(0.0f, time.timeScale);
    time.time += time.deltaTime;
    // The first frame seeds the average; starting from zero would make it read low for many
    // frames.
    time.smoothDeltaTime = time.frameCount == 0 ? time.deltaTime : time.smoothDeltaTime * 0.8f + time.deltaTime * 0.2f;
    ++time.frameCount;
}

void WorldBase::RunStarts() {
    // Components enabled during this loop (by another's Start) start in this frame too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(startQueue_[i]));
        // The queue holds handles because a component may be destroyed between being enabled and
        // its Start.
        if (!c) continue;
        // Cleared even when Start is skipped below, so a component disabled before its turn is
        // queued again when next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call, so disabling and re-enabling inside Start does not queue a second
        // Start.
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void WorldBase::RunUpdates(bool late) {
    // Index loop: components enabled during the loop are appended and wait for their Start next frame.
    std::vector<Component*>& list = late ? lateUpdates_ : updates_;
    // The count is fixed up front, so a component that disables and re-enables itself lands past
    // the end and is not called twice in this pass.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        if (late) {
            c->LateUpdate();
            // The empty default: this type never needs the call again.
            if (c->noLateUpdate_ && c->lateSlot_ == static_cast<int>(i)) {
                list[i] = nullptr;
                c->lateSlot_ = -1;
                liveHoles_ = true;
            }
        } else {
            c->Update();
            // Update may have disabled the component (slot -1) or also re-enabled it (a new slot
            // at the end). The entry is dropped only if it is still the component's own.
            if (c->noUpdate_ && c->updateSlot_ == static_cast<int>(i)) {
                list[i] = nullptr;
                c->updateSlot_ = -1;
                liveHoles_ = true;
            }
        }
    }
}

// Closes the holes in place, keeping enable order, and rewrites each slot to match. [A, null, B]
// becomes [A, B], and B's slot goes from 2 to 1.
void WorldBase::CompactLive() {
    if (!liveHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (Component* c = updates_[i]) {
            c->updateSlot_ = static_cast<int>(out);
            updates_[out++] = c;
        }
    }
    updates_.resize(out);
    out = 0;
    for (size_t i = 0; i < lateUpdates_.size(); ++i) {
        if (Component* c = lateUpdates_[i]) {
            c->lateSlot_ = static_cast<int>(out);
            lateUpdates_[out++] = c;
        }
    }
    lateUpdates_.resize(out);
    liveHoles_ = false;
}

// ---- lifecycle ----

void WorldBase::EnableComponent(Component& c) {
    if (c.live_) return;
    // Set before OnEnable, so a nested enable returns at once and a nested disable takes effect.
    c.live_ = true;
    if (!c.noUpdate_) {
        c.updateSlot_ = static_cast<int>(updates_.size());
        updates_.push_back(&c);
    }
    if (!c.noLateUpdate_) {
        c.lateSlot_ = static_cast<int>(lateUpdates_.size());
        lateUpdates_.push_back(&c);
    }
    ++liveCount_;
    c.OnEnable();
    // OnEnable may have disabled the component again, so live_ is checked afresh before Start is
    // queued.
    if (!c.started_ && !c.startQueued_ && c.live_) {
        c.startQueued_ = true;
        startQueue_.push_back(c.handle());
    }
}

void WorldBase::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // The slot is cleared rather than erased: erasing would shift later entries, making their
    // stored slots wrong and a running update loop skip one.
    if (c.updateSlot_ >= 0 && static_cast<size_t>(c.updateSlot_) < updates_.size() && updates_[c.updateSlot_] == &c) {
        updates_[c.updateSlot_] = nullptr;
        liveHoles_ = true;
    }
    c.updateSlot_ = -1;
    if (c.lateSlot_ >= 0 && static_cast<size_t>(c.lateSlot_) < lateUpdates_.size() &&
        lateUpdates_[c.lateSlot_] == &c) {
        lateUpdates_[c.lateSlot_] = nullptr;
        liveHoles_ = true;
    }
    c.lateSlot_ = -1;
    --liveCount_;
    c.OnDisable();
}

// Wakes an object's own components before its children. Awake runs once per component, while
// enabling repeats on every activation.
void WorldBase::OnActivated(SceneObject& object) {
    // Index loops: a creation hook may add components or children, or deactivate the object again.
    auto& components = SceneObjectAccess::Components(object);
    for (size_t i = 0; i < components.size(); ++i) {
        if (!object.activeInHierarchy()) return;
        Component& c = *components[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        // Awake may have changed any of these three states, so they are read after it.
        if (c.enabled_ && object.activeInHierarchy() && !c.live_) EnableComponent(c);
    }
    auto& children = SceneObjectAccess::Children(object);
    for (size_t i = 0; i < children.size(); ++i) {
        if (!object.activeInHierarchy()) return;
        SceneObject& child = *children[i];
        if (child.activeInHierarchy()) OnActivated(child);
    }
}

void WorldBase::OnDeactivated(SceneObject& object) {
    auto& components = SceneObjectAccess::Components(object);
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.live_) DisableComponent(c);
        // Deactivating the object stops its components' routines; DisableComponent by itself does
        // not.
        if (c.routineCount_ > 0) routines.StopAll(c);
    }
    auto& children = SceneObjectAccess::Children(object);
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = *children[i];
        // Children that were inactive on their own heard nothing when they went inactive before.
        if (child.activeSelf()) OnDeactivated(child);
    }
}

// ---- objects ----

SceneObject* WorldBase::CreateObject(std::string name, Scene* scene) {
    return Attach(std::make_unique<SceneObject>(std::move(name)), scene ? scene : scenes.activeScene());
}

// Takes ownership and returns a plain pointer to the placed object. With a parent, the scene
// argument is ignored and the parent's scene is used.
SceneObject* WorldBase::Attach(std::unique_ptr<SceneObject> object, Scene* scene, Transform* parent) {
    SceneObject* o = object.get();
    // Read before any relinking, so Reparented can compare against the stamp from before the move.
    const uint32_t stampBefore = o->transform.changeStamp();
    if (parent) {
        SceneObject& p = parent->gameObject();
        SceneObjectAccess::SetParentPointer(*o, &p);
        SceneObjectAccess::SetWorldRecursive(*o, this);
        SceneObjectAccess::SetSceneRecursive(*o, p.scene());
        SceneObjectAccess::Children(p).push_back(std::move(object));
        SceneObjectAccess::ComputeHierarchyFlags(*o, p.activeInHierarchy());
    } else {
        if (!scene) scene = scenes.activeScene();
        if (!scene) {
            Log::Error("World: no scene is loaded to place '" + o->name + "' in");
            // The object is still owned by the parameter here, so it is freed on return.
            return nullptr;
        }
        SceneObjectAccess::SetParentPointer(*o, nullptr);
        SceneObjectAccess::SetWorldRecursive(*o, this);
        SceneObjectAccess::SetSceneRecursive(*o, scene);
        scene->roots_.push_back(std::move(object));
        SceneObjectAccess::ComputeHierarchyFlags(*o, true);
    }
    o->transform.Reparented(stampBefore);
    // Under a parent that belongs to no scene, the object is linked but gets no lifecycle calls.
    if (o->scene() && o->activeInHierarchy()) OnActivated(*o);
    return o;
}

SceneObject* WorldBase::Instantiate(const SceneObject& original, Transform* parent) {
    return Attach(Clone(original), parent ? nullptr : scenes.activeScene(), parent);
}

SceneObject* WorldBase::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    std::unique_ptr<SceneObject> copy = Clone(original);
    SceneObject* o = copy.get();
    // Placed before attaching, so creation hooks see the final placement.
    if (parent) {
        const Matrix4& inv = parent->worldToLocalMatrix();
        // The arguments are world-space, so they are converted to the parent's space; w = 1 makes
        // the translation count. Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0,
        // 0) becomes local (2, 0, 0).
        o->transform.SetLocalPosition(Vector3(inv * Vector4(position, 1)));
        o->transform.SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        o->transform.SetLocalPositionAndRotation(position, rotation);
    }
    return Attach(std::move(copy), parent ? nullptr : scenes.activeScene(), parent);
}

void WorldBase::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (delaySeconds > 0) {
        // destroyRequested_ stays unset, so an immediate Destroy can still overtake a pending
        // timed one.
        timedDestroys_.push_back({target->handle(), time.time + delaySeconds});
        return;
    }
    if (target->destroyRequested_) return;
    target->destroyRequested_ = true;
    destroyQueue_.push_back({target->handle(), 0});
}

// The first Recyclable found decides: true means the object was taken back and must not be freed,
// false lets the caller destroy it.
bool WorldBase::Recycle(SceneObject& object) {
    for (const auto& c : SceneObjectAccess::Components(object)) {
        auto* recyclable = dynamic_cast<Recyclable*>(c.get());
        if (!recyclable) continue;
        if (!recyclable->RecycleInsteadOfDestroy()) return false;
        // Without this reset, Destroy would ignore the object the next time it is used and
        // discarded.
        object.destroyRequested_ = false;
        if constexpr (kDevelopmentBuild) {
            if (!recyclable->WarnWhenDestroyed()) return true;
            Log::Warning("World: '" + object.name +
                             "' belongs to a pool; Destroy returned it to its pool instead (return it through "
                             "the pool)",
                         &object);
        }
        return true;
    }
    return false;
}

void WorldBase::ProcessDestroyQueue() {
    if (!timedDestroys_.empty()) {
        for (size_t i = 0; i < timedDestroys_.size();) {
            // The small tolerance keeps rounding in the summed time from delaying a due request by
            // a frame.
            if (timedDestroys_[i].atTime <= time.time + 1e-6) {
                Destroy(Object::Resolve(timedDestroys_[i].target));
                // The last entry fills the gap, so i stays put to examine it next.
                timedDestroys_[i] = timedDestroys_.back();
                timedDestroys_.pop_back();
            } else {
                ++i;
            }
        }
    }
    // OnDestroy hooks may destroy more: keep going until the queue is empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = Object::Resolve(destroyQueue_[i].target);
        // The target may already be gone, for example as a child of an object destroyed earlier in
        // the queue.
        if (!o) continue;
        if (auto* so = dynamic_cast<SceneObject*>(o)) {
            if (!Recycle(*so)) DestroyNow(*so);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(*c);
        }
    }
    destroyQueue_.clear();
}

// Runs the hooks for the whole subtree, children first, before DestroyNow frees it, so a hook can
// still reach its parents.
void WorldBase::NotifyDestroy(SceneObject& object) {
    auto& children = SceneObjectAccess::Children(object);
    for (size_t i = 0; i < children.size(); ++i) NotifyDestroy(*children[i]);
    auto& components = SceneObjectAccess::Components(object);
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.live_) DisableComponent(c);
        if (c.routineCount_ > 0) routines.StopAll(c);
        if (c.awoken_) {
            // Cleared before the hook, so OnDestroy runs once even if destruction is re-entered,
            // and not at all for a component that never woke.
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
}

void WorldBase::DestroyNow(SceneObject& object) {
    // Hooks may free the object, so it is looked up again by handle instead of trusting the
    // reference.
    const Handle h = object.handle();
    NotifyDestroy(object);
    SceneObject* o = static_cast<SceneObject*>(Object::Resolve(h));
    if (!o) return;  // a hook destroyed it already
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (o->parent()) {
        list = &SceneObjectAccess::Children(*o->parent());
    } else if (o->scene()) {
        list = &o->scene()->roots_;
    }
    if (!list) return;  // unattached: its owner frees it
    // From the back: a scene unloads its roots last to first, so each is found at once (linear, not quadratic).
    auto rit = std::find_if(list->rbegin(), list->rend(), [&](const auto& p) { return p.get() == o; });
    if (rit != list->rend()) {
        // Ownership is moved out first, so the destructor runs after the list is consistent again.
        std::unique_ptr<SceneObject> dying = std::move(*rit);
        // Turns the reverse iterator into a forward one to the same element; for the last element,
        // that is end() - 1.
        list->erase(std::next(rit).base());
    }
}

void WorldBase::DestroyComponentNow(Component& c) {
    if (c.live_) DisableComponent(c);
    if (c.routineCount_ > 0) routines.StopAll(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    auto& components = SceneObjectAccess::Components(c.gameObject());
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != components.end()) {
        // As in DestroyNow, the component is freed only after its entry has left the list.
        std::unique_ptr<Component> dying = std::move(*it);
        components.erase(it);
    }
}

}  // namespace engine
