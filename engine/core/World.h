#pragma once
// The world: everything one running game owns, and the frame that drives it.
//
// Frame order (World::Step), which the game relies on:
//   1. input        platform events, key states, pointer events to the interface
//   2. physics      one step on scaled time, then trigger notifications
//   3. updates      Start for new components, then Update
//   4. routines     timed routines whose wait is over
//   5. tweens
//   6. late updates
//   7. visibility   renderers seen or no longer seen by a camera
//   8. render       the world, then the interface (nothing in headless runs)
//   9. destruction  objects and components destroyed this frame (and timed destroys that are due)
//  10. scenes       asynchronous loads and unloads asked for in an earlier frame
//
// One world is "current" at a time (the last one made, or MakeCurrent); the static facades (Time, Random, Prefs,
// Physics, Input, ...) reach it. Tests may make several worlds one after another.

#include <memory>
#include <string>
#include <vector>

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

namespace engine {

class PhysicsWorld;
class TweenManager;
class RenderSystem;
class UiSystem;
class Input;
class Platform;

struct WorldOptions {
    std::string assetsDir = "assets";
    std::string saveDir;         // empty: no preferences file (kept in memory)
    bool headless = true;        // no window, no GL; fixed time step
    uint64_t seed = 1;
    float fixedStepSeconds = 1.0f / 60.0f;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    const WorldOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    TimeState time;
    ScreenState screen;
    RandomSource random;
    RoutineScheduler routines;
    LayerTable layers;
    PrefsStore prefs;
    SceneList scenes{*this};
    TemplateStore templates{*this};

    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    RenderSystem& render() { return *render_; }
    UiSystem& ui() { return *ui_; }
    Input& input() { return *input_; }
    // The window and its events; nullptr in headless runs.
    Platform* platform() const { return platform_; }
    void SetPlatform(Platform* platform) { platform_ = platform; }

    // Runs one frame. `realDeltaSeconds` is the wall-clock time since the last frame; headless worlds ignore it
    // and advance by the fixed step.
    void Step(float realDeltaSeconds = 0);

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
    // `delaySeconds` of scaled time. References to it read as absent afterwards.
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

    // Number of components receiving Update (for tools and benchmarks).
    int liveComponentCount() const { return liveCount_; }

    // ---- lifecycle plumbing (SceneObject, Component and loaders call these) ----
    void OnActivated(SceneObject& object);    // object became active in a live hierarchy
    void OnDeactivated(SceneObject& object);  // object stopped being active in a live hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(SceneObject& object);     // immediate: scene unloads and shutdown

private:
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroyQueue();
    void CompactLive();
    void AdvanceTime(float realDeltaSeconds);
    void DestroyComponentNow(Component& c);
    void NotifyDestroy(SceneObject& object);

    WorldOptions options_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Input> input_;
    Platform* platform_ = nullptr;

    std::vector<Component*> live_;  // enabled and active components, in enable order; holes are nullptr
    int liveCount_ = 0;
    bool liveHoles_ = false;
    std::vector<Handle> startQueue_;
    struct DestroyRequest {
        Handle target;
        double atTime;
    };
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<DestroyRequest> timedDestroys_;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
