#pragma once
// One enemy of the horde: a pooled character that chases the car's broadcast position, leaps ahead of the car
// when it falls too far behind, hurts the car on contact, flashes when hit, freezes under the freeze power-up,
// dies under weapons, the nuke or the car's ramming, drops pickups and goes back to its pool when its death
// animation ends.

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/VisibilityListener.h"
#include "engine/tween/Tween.h"
#include "session/CharecterC.h"
#include "session/HordeChase.h"

class EventsC;
class EnemysC;
class Item;
class PoolParticle;

namespace engine {
class Collider;
}

class EnemyCharacter : public CharecterC, public engine::VisibilityListener {
    ENGINE_COMPONENT(EnemyCharacter)
public:
    // First, next to the health, speed and body of the character: what the chase reads every frame.
    engine::Ref<engine::Animator> animator;                   // body animation: triggers "Hit" and "Death"
    float speedMyltiplayer = 1;                               // speed factor; 0 while frozen
    float damage = 1;                                         // damage dealt to the car per contact
    static constexpr size_t kMaxDrops = 16;  // entries of each drop list: every one is a pickup at every death
    std::vector<engine::Ref<Item>> dropList;                  // pickup templates always dropped at death
    float dropChance = 0.1f;                                  // chance (0..1) of the second drop list
    std::vector<engine::Ref<Item>> dropListChance;            // pickup templates dropped with dropChance
    engine::Ref<PoolParticle> deathParticle;                  // death effect template
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;  // the body renderer, found at creation
    engine::Ref<engine::Material> enemyMaterial;              // the body's own material instance, flashed
    float defence = 5;                                        // kept for scene data; no rule reads it
    std::vector<engine::Ref<engine::Collider>> colliders;     // contact colliders; the first hurts the car
    engine::Vector2 scaleRandom{0.9f, 1.2f};                  // range of the random uniform scale
    bool isBoss = false;                                      // a nuke halves a boss instead of killing it
    engine::Tween emissionTween;                              // the running emission tween
    engine::RoutineHandle speedUpCorotine;                    // the running freeze

    void Describe(engine::Fields& f) override;

    // Prepares a placed enemy: health grown with the session time, random scale, subscriptions, colliders on.
    void Init();
    // Leaves the level and returns to the pool.
    void Destroy() override;
    using PoolObject::Destroy;
    // The end of the death animation: announces the death on the hub.
    void Death();
    // Base damage rule, then a damage number in every case.
    void TakeDamage(float damageValue) override;
    // The damage this enemy deals per contact.
    float GetDamage() const { return damage; }
    // The first collider is on: a contact now would hurt the car (it is off while cooling down or dying).
    bool ContactArmed() const;

    // Hub handlers.
    void MoveTo(engine::Vector3 distonation);
    void OnItemIce(float duration);
    virtual void OnNukeUse();

    void OnTriggerAction(engine::SceneObject* triggerObject) override;
    void OnDeath() override;
    void OnTakeDamage() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // Bookkeeping of the horde controller: the controller whose live list holds this enemy, or nullptr.
    EnemysC* liveIn = nullptr;

protected:
    void Awake() override;

private:
    void Drop();
    engine::Routine Freeze(float duration);
    engine::Routine ColliderCooldown();
    void TweenEmission(engine::Color to);
    void Unsubscribe();

    engine::Ref<EventsC> hub;
    float baseHelth = 0;           // the template's health, which the session-time growth multiplies
    bool subscribed = false;       // MoveTo (through the hub's horde chase) and OnItemIce are on the hub
    HordeChase::Ticket chaseTicket;
    bool nukeSubscribed = false;   // OnNukeUse is on the hub (while on screen)
    engine::RoutineHandle cooldownRoutine;
};
