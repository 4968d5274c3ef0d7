#include "engine/runtime/World.h"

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
    platform_ = platform;
    SetSystem(platform);
}

void World::Step(float realDeltaSeconds) {
    MakeCurrent();
    AdvanceTime(realDeltaSeconds);

    input_->BeginFrame();
    ui_->ProcessInput();
    if (time.deltaTime > 0) physics_->Step(time.deltaTime);
    RunStarts();
    RunUpdates(false);
    routines.Tick(time.frameCount, time.time, time.realtimeSinceStartup);
    tweens_->Advance(time.deltaTime, time.unscaledDeltaTime);
    RunUpdates(true);
    animation_->Advance();
    render_->UpdateVisibility();
    render_->Render();
    ui_->Render();
    render_->Present();
    ProcessDestroyQueue();
    scenes.ProcessPending(time.frameCount);
    CompactLive();
}

}  // namespace engine
