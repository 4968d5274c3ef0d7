#include "weapons/Projectile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

ENGINE_REGISTER_COMPONENT(Projectile)

namespace {

constexpr float kPushDistance = 4;
constexpr float kPushHeight = 0.5f;
constexpr float kPushSeconds = 0.2f;

// The knock-back hop. The enemy's body carries it: a chasing enemy moves its kinematic body every frame, and a
// tween of the bare transform would be overwritten by that move at the next physics step and snap back.
void KnockBack(EnemyCharacter& enemy, engine::Vector3 from) {
    engine::RigidBody* body = enemy.rigidbody.Get();
    engine::Transform& moved = body ? body->transform() : enemy.transform();
    const engine::Vector3 start = moved.position();
    engine::Vector3 direction = from - start;
    direction.y = 0;
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : engine::Vector3(0);
    const engine::Vector3 end = start - kPushDistance * direction;
    if (!body) {
        engine::TweenJump(moved, end, kPushHeight, 1, kPushSeconds);
        return;
    }
    // One tween of (position, progress): the start and its end are the tween's own values, so the setter keeps
    // only the body and stays inside std::function's inline storage (no allocation per hit). The manager's
    // start + (end - start) * t gives the same floats as interpolating the position by hand.
    const engine::Vector4 from4(start, 0.0f);
    engine::WorldOf(*body).tweens().To([from4] { return from4; },
                                       [body](engine::Vector4 v) {
                                           const float t = v.w;
                                           engine::Vector3 p(v);
                                           p.y += kPushHeight * 4 * t * (1 - t);
                                           body->MovePosition(p);
                                       },
                                       engine::Vector4(end, 1.0f), kPushSeconds, body);
}

}  // namespace

void Projectile::Describe(engine::Fields& f) {
    f("damage", damage)("colisionMask", colisionMask)("destroyOnTriggered", destroyOnTriggered);
    f("pushOnTriggered", pushOnTriggered);
}

void Projectile::Awake() {
    firstDamage_ = damage;
    // Only an unset kind is looked up, so one given before Awake is kept. The lookup comes before
    // the kind is saved below, so that reuse restores the kind that was found.
    if (weaponType == WeaponType::Null) {
        if (const Weapon* weapon = gameObject().GetComponentInParent<Weapon>(true)) weaponType = weapon->weaponType;
    }
    firstWeaponType_ = weaponType;
}

void Projectile::OnPoolReuse() {
    damage = firstDamage_;
    weaponType = firstWeaponType_;
}

void Projectile::SetWeaponType(engine::SceneObject& root, WeaponType kind) {
    // A walk rather than a gathered list: launchers call it on every shot.
    for (const auto& c : root.components()) {
        // The cast also matches classes derived from Projectile, and no active flag is checked, so
        // switched-off volumes are marked too.
        if (auto* p = dynamic_cast<Projectile*>(c.get())) p->weaponType = kind;
    }
    for (const auto& child : root.children()) SetWeaponType(*child, kind);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (!colisionMask.Includes(other.gameObject().layer)) return;
    engine::RigidBody* body = other.attachedRigidbody();
    OnTriggerAction(body ? &body->gameObject() : nullptr);
}

void Projectile::OnTriggerAction(engine::SceneObject* hit) {
    LevelC* level = LevelC::Instance();
    EnemysC* horde = level ? level->enemysC.Get() : nullptr;
    EnemyCharacter* enemy = horde ? horde->GetEnemy(hit) : nullptr;
    if (!enemy) return;

    // Read before the hit, because the tally counts health really lost. An enemy with 10 health
    // that takes 25 ends at -15 and adds 10 - 0 = 10, not 25; one already at zero or below adds
    // nothing.
    const float before = enemy->helth;
    enemy->TakeDamage(damage);
    if (WeaponC* registry = level->weaponC.Get(); registry && before > 0) {
        registry->AddDamage(weaponType, before - std::max(enemy->helth, 0.0f));
    }
    // The hit may have killed the enemy, so one that is being destroyed or is switched off is not
    // pushed.
    if (pushOnTriggered && !enemy->destroyRequested() && enemy->gameObject().activeInHierarchy()) {
        KnockBack(*enemy, transform().position());
    }
    if (destroyOnTriggered) world().Destroy(&gameObject());
}
