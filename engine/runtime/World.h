#pragma once
// The world: everything one running game owns, and the frame that drives it. Objects, scenes and the
// component lifecycle come from WorldBase (engine/core); the world adds the modules' systems and runs them in
// order.
//
// Frame order (World::Step), which the game relies on:
//   1. input        platform events, key states, pointer events to the interface
//   2. physics      one step on scaled time, then trigger notifications
//   3. updates      Start for new components, then Update
//   4. routines     timed routines whose wait is over
//   5. tweens
//   6. late updates
//   7. animation    animators (then their end events) and particle systems, on scaled time
//   8. visibility   renderers seen or no longer seen by a camera
//   9. render       the world, then the interface (nothing in headless runs)
//  10. destruction  objects and components destroyed this frame (and timed destroys that are due)
//  11. scenes       asynchronous loads and unloads asked for in an earlier frame

#include <memory>

#include "engine/core/WorldBase.h"

namespace engine {

class PhysicsWorld;
class TweenManager;
class AnimationSystem;
class RenderSystem;
class UiSystem;
class Input;
class Platform;

class World : public WorldBase {
public:
    explicit World(WorldOptions options = {});
    ~World() override;

    // The current world (see WorldBase); every world a program makes is one of these.
    static World& Current() { return static_cast<World&>(WorldBase::Current()); }
    static World* CurrentOrNull() { return static_cast<World*>(WorldBase::CurrentOrNull()); }

    PhysicsWorld& physics() { return *physics_; }
    const PhysicsWorld& physics() const { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    AnimationSystem& animation() { return *animation_; }
    RenderSystem& render() { return *render_; }
    UiSystem& ui() { return *ui_; }
    Input& input() { return *input_; }
    // The window and its events; nullptr in headless runs.
    Platform* platform() const { return platform_; }
    void SetPlatform(Platform* platform);

    // Runs one frame. `realDeltaSeconds` is the wall-clock time since the last frame; worlds on the fixed step
    // (headless ones, and windows that run on it) ignore it. `draw` false leaves out the render slot: a window
    // that runs several fixed steps in one display frame draws only the last.
    void Step(float realDeltaSeconds = 0, bool draw = true);
    // Draws the world and the interface as the last step left them, without running a step (a display frame in
    // which no fixed step fell due).
    void Redraw();

    // The parts of the frame above, for finding what makes a frame slow (the developer's slow-frame log).
    enum class FramePart { Input, Physics, Updates, Routines, Tweens, LateUpdates, Animation, Visibility, Render,
                           Destruction, Scenes, Count };
    static const char* FramePartName(FramePart part);
    // Off by default: when on, every frame measures its parts (a clock read between parts).
    void SetFrameTiming(bool on) { frameTiming_ = on; }
    // Milliseconds each part of the last frame took; zeros while frame timing is off.
    double FramePartMs(FramePart part) const { return partMs_[static_cast<int>(part)]; }

private:
    double partMs_[static_cast<int>(FramePart::Count)] = {};
    bool frameTiming_ = false;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Input> input_;
    Platform* platform_ = nullptr;
};

// The world a component lives in, with its systems.
inline World& WorldOf(const Component& component) { return static_cast<World&>(component.world()); }

}  // namespace engine
