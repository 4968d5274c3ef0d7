#pragma once
// The animators and particle systems of one world, advanced once a frame in their own slot (World::Step,
// after late updates and before visibility) on scaled time: a pause (time scale 0) freezes them.
//
// Gameplay reads this slot: an animator's end event (an enemy's death state calling Death()) may return an
// object to its pool, so end events run after every animator has advanced and before visibility is worked
// out, and an object put away there is not seen in that frame. Rigs are posed and particles simulated only
// when the world is drawn; headless runs keep states, triggers, events and emission timing. Headless, animators
// at rest (see Animator.h) leave the list advanced every frame until something can change their state; end
// events still run in the order of the list of every enabled animator.

#include <vector>

#include "engine/render/Animator.h"

namespace engine {

class ParticleSystem;
class WorldBase;

class AnimationSystem {
public:
    // Room for `animators` enabled at once, so that enabling up to that many allocates nothing.
    void Reserve(size_t animators) {
        animators_.reserve(animators);
        awake_.reserve(animators);
    }
    explicit AnimationSystem(WorldBase& world);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Advances every enabled animator, runs their end events, then advances every enabled particle system.
    void Advance();

    // Enabled particle systems (drawing, tools, tests) and animators.
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    int animatorCount() const { return static_cast<int>(animators_.size()); }
    // Enabled animators advanced every frame (the others are at rest; tools, tests).
    int awakeAnimatorCount() const { return static_cast<int>(awake_.size()); }

private:
    friend class Animator;
    friend class ParticleSystem;

    // Removal swaps with the last entry; each item keeps its place in `registryIndex_`.
    template <class T>
    static void Add(std::vector<T*>& list, T& item) {
        if (item.registryIndex_ >= 0) return;
        item.registryIndex_ = static_cast<int>(list.size());
        list.push_back(&item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T& item) {
        const int i = item.registryIndex_;
        if (i < 0) return;
        T* last = list.back();
        list[static_cast<size_t>(i)] = last;
        last->registryIndex_ = i;
        list.pop_back();
        item.registryIndex_ = -1;
    }

    // Registration (Animator::OnEnable / OnDisable): an enabled animator starts awake; one that leaves is
    // brought up to date first, so it freezes at the time it stopped.
    void Join(Animator& a);
    // An animator or a particle system was made (Awake): the lists of enabled ones have room for every one there
    // is, so that a pooled one enabled in play (an enemy, a blast) grows none of them.
    void MadeAnimator();
    void MadeParticleSystem();
    void Leave(Animator& a);
    // Brings a parked animator's state time up to date and advances it every frame again.
    void Wake(Animator& a);
    void Park(Animator& a);
    // Scaled seconds that passed since `a` was parked.
    float ParkedTime(const Animator& a) const;

    WorldBase& world_;
    std::vector<Animator*> animators_;   // every enabled animator; end events run in this order
    std::vector<Animator*> awake_;       // those advanced every frame
    double clock_ = 0;                   // scaled seconds advanced so far
    std::vector<ParticleSystem*> particleSystems_;
    size_t animatorsMade_ = 0;
    size_t particleSystemsMade_ = 0;
    std::vector<Animator::PendingEvent> pendingEvents_;
};

}  // namespace engine
