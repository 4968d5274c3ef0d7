#include "engine/render/AnimationSystem.h"

#include <algorithm>

#include "engine/core/WorldBase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

AnimationSystem::AnimationSystem(WorldBase& world) : world_(world) {}

void AnimationSystem::Join(Animator& a) {
    if (a.registryIndex_ >= 0) return;
    Add(animators_, a);
    // Room for every enabled animator, so waking one never allocates.
    if (awake_.capacity() < animators_.capacity()) awake_.reserve(animators_.capacity());
    // An animator ends at most one state in a frame: an end event each, with room made here, not in a frame.
    if (pendingEvents_.capacity() < animators_.capacity()) pendingEvents_.reserve(animators_.capacity());
    a.awakeIndex_ = static_cast<int>(awake_.size());
    awake_.push_back(&a);
}

void AnimationSystem::MadeAnimator() {
    if (animators_.capacity() >= ++animatorsMade_) return;
    const size_t room = 2 * animatorsMade_;
    animators_.reserve(room);
    awake_.reserve(room);
    pendingEvents_.reserve(room);
}

void AnimationSystem::MadeParticleSystem() {
    if (particleSystems_.capacity() < ++particleSystemsMade_) particleSystems_.reserve(2 * particleSystemsMade_);
}

void AnimationSystem::Leave(Animator& a) {
    if (a.registryIndex_ < 0) return;
    if (a.parked()) {
        a.stateTime_ = a.stateTime();
    } else {
        Park(a);
    }
    Remove(animators_, a);
}

float AnimationSystem::ParkedTime(const Animator& a) const { return static_cast<float>(clock_ - a.parkedAt_); }

void AnimationSystem::Wake(Animator& a) {
    if (!a.parked()) return;
    a.stateTime_ = a.stateTime();
    a.awakeIndex_ = static_cast<int>(awake_.size());
    awake_.push_back(&a);
}

void AnimationSystem::Park(Animator& a) {
    const size_t i = static_cast<size_t>(a.awakeIndex_);
    awake_[i] = awake_.back();
    awake_[i]->awakeIndex_ = static_cast<int>(i);
    awake_.pop_back();
    a.awakeIndex_ = -1;
    a.parkedAt_ = clock_;
}

void AnimationSystem::Advance() {
    const float dt = world_.time.deltaTime;
    // Rigs are posed and particles simulated only where they can be seen: with a GL surface (made on the
    // first frame that asks).
    const bool simulate = world_.GetSystem<RenderSystem>().PrepareDrawing();

    // End events may deactivate objects (and so change the list): they run after every rig has advanced.
    pendingEvents_.clear();
    if (simulate) {
        // Every rig is posed each frame, in the order of the list.
        if (awake_.size() != animators_.size()) {
            for (Animator* a : animators_) Wake(*a);
        }
        for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->Advance(dt, true, pendingEvents_);
    } else {
        clock_ += dt;
        for (size_t i = 0; i < awake_.size();) {
            Animator* a = awake_[i];
            a->Advance(dt, false, pendingEvents_);
            if (a->AtRest()) {
                Park(*a);  // the last awake animator took this place
            } else {
                ++i;
            }
        }
        // The awake list is in no particular order; events run in the order of the list of all.
        std::sort(pendingEvents_.begin(), pendingEvents_.end(),
                  [](const Animator::PendingEvent& x, const Animator::PendingEvent& y) { return x.order < y.order; });
    }
    for (const Animator::PendingEvent& e : pendingEvents_) {
        if (auto* a = static_cast<Animator*>(Object::Resolve(e.animator))) a->RunEndEvent(e.state);
    }

    for (size_t i = 0; i < particleSystems_.size(); ++i) particleSystems_[i]->Advance(dt, simulate);
}

}  // namespace engine
