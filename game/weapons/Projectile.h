#pragma once
// The damage carrier of every weapon: a trigger volume that hits each enemy whose collider enters it. Blades
// (chain ball, saws), explosions, bullets, fire and gas clouds are all projectiles.
//
// Every entry of a collider on a colisionMask layer is one hit: an enemy standing inside is hit again only when
// it leaves and comes back, or when the volume is switched off and on. A hit on anything that is not a live
// enemy of the level's horde does nothing (the projectile stays, even with destroyOnTriggered).

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/physics/ContactListener.h"
#include "toolkit/PoolReuse.h"
#include "weapons/WeaponType.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class Projectile : public ImprovedBehaviour, public engine::ContactListener, public PoolReuse {
    ENGINE_COMPONENT(Projectile)
public:
    float damage = 0;                 // dealt to each enemy that enters; written by grade-ups and launchers
    engine::LayerMask colisionMask;   // layers whose colliders count as hits
    bool destroyOnTriggered = false;  // the projectile's object is destroyed after its first hit on an enemy
    bool pushOnTriggered = false;     // a hit enemy is knocked back

    // The weapon kind whose damage this is, for the run's damage tally (run time only; Null: not counted).
    // Launchers set it on the copies they make; a projectile placed under a weapon takes that weapon's kind.
    WeaponType weaponType = WeaponType::Null;

    void Describe(engine::Fields& f) override;

    float GetDamege() const { return damage; }

    // Applies a hit to the enemy whose scene object is `hit`.
    virtual void OnTriggerAction(engine::SceneObject* hit);

    // Filters entries by layer and passes the object of the entering collider's rigid body on.
    void OnTriggerEnter(engine::Collider& other) override;

    // Sets `kind` on every projectile of `root` and below, inactive ones included.
    static void SetWeaponType(engine::SceneObject& root, WeaponType kind);

    // A pooled projectile taken again deals its template's damage and belongs to no weapon until its launcher
    // says otherwise, as a new copy.
    void OnPoolReuse() override;

protected:
    void Awake() override;

private:
    float firstDamage_ = 0;
    WeaponType firstWeaponType_ = WeaponType::Null;
};
