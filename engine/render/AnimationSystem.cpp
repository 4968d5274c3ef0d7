#include "engine/render/AnimationSystem.h"

#include "engine/core/WorldBase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

AnimationSystem::AnimationSystem(WorldBase& world) : world_(world) {}

void AnimationSystem::Advance() {
    const float dt = world_.time.deltaTime;
    // Rigs are posed and particles simulated only where they can be seen: with a GL surface (made on the
    // first frame that asks).
    const bool simulate = world_.GetSystem<RenderSystem>().PrepareDrawing();

    // End events may deactivate objects (and so change the list): they run after every rig has advanced.
    pendingEvents_.clear();
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->Advance(dt, simulate, pendingEvents_);
    for (const Animator::PendingEvent& e : pendingEvents_) {
        if (auto* a = static_cast<Animator*>(Object::Resolve(e.animator))) a->RunEndEvent(e.state);
    }

    for (size_t i = 0; i < particleSystems_.size(); ++i) particleSystems_[i]->Advance(dt, simulate);
}

}  // namespace engine
