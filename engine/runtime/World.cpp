#include "engine/runtime/World.h"

#include <chrono>
#include <iterator>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

World::World(WorldOptions options) : WorldBase(std::move(options)) {
    physics_ = std::make_unique<PhysicsWorld>(*this);
    SetSystem(physics_.get());
    tweens_ = std::make_unique<TweenManager>(*this);
    SetSystem(tweens_.get());
    animation_ = std::make_unique<AnimationSystem>(*this);
    SetSystem(animation_.get());
    render_ = std::make_unique<RenderSystem>(*this);
    SetSystem(render_.get());
    ui_ = std::make_unique<UiSystem>(*this);
    SetSystem(ui_.get());
    input_ = std::make_unique<Input>(*this);
    SetSystem(input_.get());
}

World::~World() {
    // Shutdown has to run while all the systems still exist. They then go in the reverse order of
    // their creation, each unregistered before it is deleted so that no lookup can return a dead
    // pointer.
    Shutdown();
    SetSystem<Input>(nullptr);
    input_.reset();
    SetSystem<UiSystem>(nullptr);
    ui_.reset();
    SetSystem<RenderSystem>(nullptr);
    render_.reset();
    SetSystem<AnimationSystem>(nullptr);
    animation_.reset();
    SetSystem<TweenManager>(nullptr);
    tweens_.reset();
    SetSystem<PhysicsWorld>(nullptr);
    physics_.reset();
}

void World::SetPlatform(Platform* platform) {
    // The platform is not owned: the destructor does not delete it, so its creator must keep it
    // alive while the world uses it.
    platform_ = platform;
    SetSystem(platform);
}

const char* World::FramePartName(FramePart part) {
    static const char* const kNames[] = {"input",  "physics",   "updates",    "routines",    "tweens", "late updates",
                                         "animation", "visibility", "render", "destruction", "scenes"};
    // Catches a missing or extra name but not a wrong order; the names must follow the order of
    // FramePart.
    static_assert(std::size(kNames) == static_cast<size_t>(FramePart::Count));
    return kNames[static_cast<int>(part)];
}

void World::Step(float realDeltaSeconds, bool draw) {
    MakeCurrent();
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark;
    if (frameTiming_) mark = Clock::now();
    // Charges the time since the last mark to `part`.
    auto done = [&](FramePart part) {
        if (!frameTiming_) return;
        const Clock::time_point now = Clock::now();
        partMs_[static_cast<int>(part)] = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    AdvanceTime(realDeltaSeconds);

    input_->BeginFrame();
    ui_->ProcessInput();
    done(FramePart::Input);
    if (time.deltaTime > 0) physics_->Step(time.deltaTime);
    done(FramePart::Physics);
    RunStarts();
    RunUpdates(false);
    done(FramePart::Updates);
    routines.Tick(time.frameCount, time.time, time.realtimeSinceStartup);
    done(FramePart::Routines);
    tweens_->Advance(time.deltaTime, time.unscaledDeltaTime);
    done(FramePart::Tweens);
    RunUpdates(true);
    done(FramePart::LateUpdates);
    animation_->Advance();
    done(FramePart::Animation);
    render_->UpdateVisibility();
    done(FramePart::Visibility);
    if (draw) {
        render_->Render();
        ui_->Render();
        render_->Present();
    }
    done(FramePart::Render);
    ProcessDestroyQueue();
    done(FramePart::Destruction);
    scenes.ProcessPending(time.frameCount);
    CompactLive();
    done(FramePart::Scenes);
}

void World::Redraw() {
    MakeCurrent();
    render_->Render();
    ui_->Render();
    render_->Present();
}

}  // namespace engine
