#pragma once
// What one running game owns below its systems: scenes and their objects, the component lifecycle, time,
// the random source, routines, layers, preferences and templates. The runtime's World derives from it, adds
// the systems (physics, tweens, rendering, the interface, input, the window) and runs the frame; modules
// below the runtime see only this base and reach their own systems, and those below, by type (FindSystem).
//
// One world is "current" at a time (the last one made, or MakeCurrent); the static facades (Time, Random, Prefs,
// Physics, Input, ...) reach it. Tests may make several worlds one after another.

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateStore.h"
#include "engine/core/Time.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

struct WorldOptions {
    std::string assetsDir = "assets";
    std::string saveDir;         // empty: no preferences file (kept in memory)
    bool headless = true;        // no window, no GL; fixed time step
    uint64_t seed = 1;
    float fixedStepSeconds = 1.0f / 60.0f;
};

class WorldBase {
public:
    virtual ~WorldBase();
    WorldBase(const WorldBase&) = delete;
    WorldBase& operator=(const WorldBase&) = delete;

    static WorldBase& Current();
    static WorldBase* CurrentOrNull();
    void MakeCurrent();

    const WorldOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    TimeState time;
    ScreenState screen;
    ApplicationState application;
    RandomSource random;
    RoutineScheduler routines;
    LayerTable layers;
    PrefsStore prefs;
    SceneList scenes{*this};
    TemplateStore templates{*this};

    // ---- systems ----
    // The system of type T that the runtime placed in this world, or nullptr.
    template <class T>
    T* FindSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < systems_.size() ? static_cast<T*>(systems_[slot]) : nullptr;
    }
    template <class T>
    T& GetSystem() const {
        T* system = FindSystem<T>();
        assert(system && "the world has no such system");
        return *system;
    }
    // Places (or, with nullptr, removes) the system of type T; the world does not own it.
    template <class T>
    void SetSystem(T* system) {
        const size_t slot = SystemSlot<T>();
        if (slot >= systems_.size()) systems_.resize(slot + 1, nullptr);
        systems_[slot] = system;
    }

    // ---- transform watches (TransformWatcher.h) ----
    // Registers `watcher` and returns its bit for Transform::SetWatched (-1 when all eight are taken).
    int AddTransformWatcher(TransformWatcher& watcher);
    void RemoveTransformWatcher(int bit);
    // Calls the watchers whose bits are in `bits` (Transform and SceneObject call it).
    void NotifyTransformMoved(Transform& transform, unsigned bits) {
        for (int b = 0; bits != 0; ++b, bits >>= 1) {
            if ((bits & 1u) && watchers_[b]) watchers_[b]->OnTransformMoved(transform);
        }
    }

    // ---- objects ----
    // A new empty object at the root of the active scene (or `scene`), active and live at once.
    SceneObject* CreateObject(std::string name, Scene* scene = nullptr);
    // Copies `original` (a template or any object) with its hierarchy, components and described fields;
    // references inside the copied hierarchy point into the copy, others are kept. The copy keeps the original's
    // active flags; it is placed under `parent` (local placement kept) or at the root of the active scene.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    // Copies without placing anywhere: the copy belongs to no scene and gets no lifecycle calls.
    std::unique_ptr<SceneObject> Clone(const SceneObject& original);
    // Places a built object (from Clone or a loader) in a scene or under a parent and runs its lifecycle.
    SceneObject* Attach(std::unique_ptr<SceneObject> object, Scene* scene, Transform* parent = nullptr);
    // Destroys a scene object (with its children) or a component at the end of this frame, or after
    // `delaySeconds` of scaled time. References to it read as absent afterwards. A pooled object (one with a
    // Recyclable component) goes back to its pool instead, at the same moment (it stays live for the rest of
    // the frame, as a destroyed object would), with a warning in development builds unless it asks for none.
    void Destroy(Object* target, float delaySeconds = 0);

    // The first active component of type T in the loaded scenes (load order, depth first), or nullptr.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            for (const auto& root : scenes.GetSceneAt(i)->rootObjects()) {
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            for (const auto& root : scenes.GetSceneAt(i)->rootObjects()) {
                root->GetComponentsInChildren<T>(out, includeInactive);
            }
        }
    }

    // Number of enabled and active components (for tools and benchmarks).
    int liveComponentCount() const { return liveCount_; }
    // Entries of the Update and LateUpdate lists: live components whose type has the hook (and those not called
    // yet, which are dropped after one call when the hook is the empty default). For tools and tests.
    int updateListSize() const { return static_cast<int>(updates_.size()); }
    int lateUpdateListSize() const { return static_cast<int>(lateUpdates_.size()); }

    // ---- lifecycle plumbing (SceneObject, Component and loaders call these) ----
    void OnActivated(SceneObject& object);    // object became active in a live hierarchy
    void OnDeactivated(SceneObject& object);  // object stopped being active in a live hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(SceneObject& object);     // immediate: scene unloads and shutdown
    // Counts components added to objects already active in a live hierarchy, so that a system that keys its
    // work on an object's components (the culling of renderers nothing listens to) can tell when to look again.
    void NoteComponentAddedLive() { ++liveAdditions_; }
    uint64_t componentsAddedLive() const { return liveAdditions_; }

protected:
    // Only the runtime's World is made (World::Current relies on it).
    explicit WorldBase(WorldOptions options = {});

    // The frame's pieces that belong to objects; the runtime calls them in its order.
    void AdvanceTime(float realDeltaSeconds);
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroyQueue();
    void CompactLive();
    // Makes this world current and unloads everything, while the systems still run (their components' hooks
    // may use them). Runs once; the base destructor calls it for worlds that did not.
    void Shutdown();

private:
    static size_t NewSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }

    // Hands `object` to its Recyclable component, if it has one that takes it back.
    bool Recycle(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void NotifyDestroy(SceneObject& object);

    WorldOptions options_;
    std::vector<void*> systems_;
    TransformWatcher* watchers_[8] = {};

    // Live components with an Update or a LateUpdate, each list in enable order; holes are nullptr.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    int liveCount_ = 0;
    uint64_t liveAdditions_ = 0;
    bool liveHoles_ = false;
    std::vector<Handle> startQueue_;
    struct DestroyRequest {
        Handle target;
        double atTime;
    };
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<DestroyRequest> timedDestroys_;
    WorldBase* previousCurrent_ = nullptr;
    WorldBase* outerAtShutdown_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
