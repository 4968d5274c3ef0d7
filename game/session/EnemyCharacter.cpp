#include "session/EnemyCharacter.h"

#include <cmath>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialTweens.h"
#include "pickups/Item.h"
#include "pickups/PoolParticle.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"

ENGINE_REGISTER_COMPONENT(EnemyCharacter)

void EnemyCharacter::Describe(engine::Fields& f) {
    CharecterC::Describe(f);
    f("damage", damage)("dropList", dropList).MaxItems(kMaxDrops)("dropChance", dropChance);
    f("dropListChance", dropListChance).MaxItems(kMaxDrops);
    f("deathParticle", deathParticle);
    f("skinnedMeshRenderer", skinnedMeshRenderer)("animator", animator)("defence", defence)("colliders", colliders);
    f("scaleRandom", scaleRandom)("isBoss", isBoss)("speedMyltiplayer", speedMyltiplayer);
    f.Operation("Death", &EnemyCharacter::Death);
}

void EnemyCharacter::Awake() {
    CharecterC::Awake();
    // Must be read before the first Init, which overwrites maxHelth with the grown value.
    baseHelth = maxHelth;
    skinnedMeshRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (engine::SkinnedMeshRenderer* r = skinnedMeshRenderer.Get()) enemyMaterial = r->material();
    animator = GetComponentInChildren<engine::Animator>(true);
}

void EnemyCharacter::Init() {
    // Health grows by a tenth per minute of the run. It is taken from the template's health, not from the value
    // of the instance's previous use, so a pooled enemy does not compound the growth every time it comes back.
    int t = 0;
    if (LevelC* level = LevelC::Instance(); level && level->sessionTimeC) t = level->sessionTimeC->time;
    const float f = 1 + static_cast<float>(t) * 0.1f / 60;
    maxHelth = baseHelth * f;
    helth = maxHelth;

    const float s = engine::Random::Range(scaleRandom.x, scaleRandom.y);
    transform().SetLocalScale(engine::Vector3(s));

    if (!hub) {
        if (GameC* game = GameC::Instance()) hub = game->events;
    }
    if (hub && !subscribed) {
        chaseTicket = hub->hordeChase.Join(*this);  // MoveTo on OnPlayerPosition
        hub->OnItemIce.Add(this, &EnemyCharacter::OnItemIce);
        subscribed = true;
    }

    // A freeze cut short by the return to the pool left the instance frozen and icy: it comes back thawed.
    StopRoutine(speedUpCorotine);
    speedMyltiplayer = 1;
    if (emissionTween.IsActive()) emissionTween.Kill();
    if (engine::Material* m = enemyMaterial.Get()) {
        if (LevelC* level = LevelC::Instance()) m->SetColor(engine::ColorProperty::Emission, level->GetEmissionDefoultColor());
    }

    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    for (const engine::Ref<engine::Collider>& c : colliders) {
        if (c) c->SetEnabled(true);
    }
}

void EnemyCharacter::Unsubscribe() {
    if (!hub) return;
    if (subscribed) {
        hub->hordeChase.Leave(chaseTicket);
        hub->OnItemIce.Remove(this, &EnemyCharacter::OnItemIce);
        subscribed = false;
    }
    // Deactivation stops the renderers being seen; the nuke handler goes with them here rather than relying on
    // the order of those notifications.
    if (nukeSubscribed) {
        hub->OnNukeUse.Remove(this, &EnemyCharacter::OnNukeUse);
        nukeSubscribed = false;
    }
}

// Leaves the hub before going back to the pool, so that an idle instance no longer follows
// broadcasts or reacts to ice and nukes.
void EnemyCharacter::Destroy() {
    Unsubscribe();
    PoolObject::Destroy();
}

void EnemyCharacter::Death() {
    if (hub) hub->EnemyDeath(this);
}

void EnemyCharacter::MoveTo(engine::Vector3 distonation) {
    if (helth <= 0) return;
    engine::RigidBody* body = rigidbody.Get();
    engine::Transform& bodyTransform = body ? body->transform() : transform();
    engine::Vector3 position = bodyTransform.position();
    const engine::Vector3 toCar = distonation - position;
    const float d = glm::length(toCar);
    if (d < 0.1f) return;
    if (d > 45) {
        // Leap ahead: reappear 40 units beyond the car, on the side away from where the enemy was.
        const engine::Vector3 u = d > 1e-5f ? toCar / d : engine::Vector3(0);
        position = distonation + u * 40.0f;
        bodyTransform.SetPosition(position);
    }
    const engine::Vector3 next =
        engine::MoveTowards(position, distonation, speed * speedMyltiplayer * engine::Time::deltaTime());
    // Facing the car horizontally (the look rotation of the direction with y = 0), unless frozen.
    const engine::Animator* a = animator.Get();
    const bool turn = a && a->enabled();
    if (body) {
        if (turn) {
            body->Move(next, engine::LookRotationPlanar(distonation - position));
        } else {
            body->MovePosition(next);
        }
    } else {
        bodyTransform.SetPosition(next);
        if (turn) bodyTransform.SetRotation(engine::LookRotationPlanar(distonation - position));
    }
}

void EnemyCharacter::OnTriggerAction(engine::SceneObject* triggerObject) {
    (void)triggerObject;
    if (hub) hub->DamagePlayer(damage);
    if (colliders.empty()) return;
    // Switching this collider off spaces out the hits; ColliderCooldown arms it again after half a
    // second.
    if (engine::Collider* first = colliders[0].Get()) first->SetEnabled(false);
    cooldownRoutine = StartRoutine(ColliderCooldown());
}

bool EnemyCharacter::ContactArmed() const {
    const engine::Collider* first = colliders.empty() ? nullptr : colliders[0].Get();
    return helth > 0 && first && first->enabled();
}

engine::Routine EnemyCharacter::ColliderCooldown() {
    co_await engine::WaitSeconds(0.5f);
    // The enemy may have died during the wait, and OnDeath's switched-off colliders must then stay
    // off.
    if (helth > 0 && !colliders.empty()) {
        if (engine::Collider* first = colliders[0].Get()) first->SetEnabled(true);
    }
}

void EnemyCharacter::TakeDamage(float damageValue) {
    CharecterC::TakeDamage(damageValue);
    if (hub) hub->DamageUI(damageValue, transform().position());
}

void EnemyCharacter::TweenEmission(engine::Color to) {
    engine::Material* m = enemyMaterial.Get();
    LevelC* level = LevelC::Instance();
    if (!m || !level) {
        // Drops the old handle, so that emissionTween does not go on naming an earlier tween.
        emissionTween = {};
        return;
    }
    emissionTween = engine::TweenEmission(world(), *m, to, level->GetEmissionDuration());
    emissionTween.SetLink(this);
}

void EnemyCharacter::OnTakeDamage() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Hit");
    if (emissionTween.IsActive()) emissionTween.Kill();
    LevelC* level = LevelC::Instance();
    if (!level) return;
    TweenEmission(level->GetHitFlashColor());
    emissionTween.OnComplete([this] {
        if (LevelC* l = LevelC::Instance()) TweenEmission(l->GetEmissionDefoultColor());
    });
}

void EnemyCharacter::OnDeath() {
    if (hub) hub->PlayVfx(deathParticle.Get(), Position());
    for (const engine::Ref<engine::Collider>& c : colliders) {
        if (c) c->SetEnabled(false);
    }
    if (engine::Animator* a = animator.Get()) {
        // A frozen enemy's animator is off; the death animation must still play, for its end announces the death
        // and takes the enemy off the field.
        a->SetEnabled(true);
        a->SetTrigger("Death");
    }
    // The nuke path sets health to zero before coming here, so it passes this test too.
    if (helth <= 0) {
        Drop();
    } else {
        engine::Log::Info("NoDrop", this);
    }
}

void EnemyCharacter::Drop() {
    if (!hub) return;
    const engine::Vector3 at = Position();
    for (const engine::Ref<Item>& item : dropList) hub->SpawnItem(item.Get(), at);
    // One roll decides the whole second list: at a chance of 0.1 a draw of 0.07 drops every entry
    // and 0.4 drops none.
    if (dropChance > engine::Random::value()) {
        for (const engine::Ref<Item>& item : dropListChance) hub->SpawnItem(item.Get(), at);
    }
}

// Joining the nuke event only while visible is what limits a nuke to enemies on screen.
void EnemyCharacter::OnBecameVisible() {
    if (!hub || nukeSubscribed) return;
    hub->OnNukeUse.Add(this, &EnemyCharacter::OnNukeUse);
    nukeSubscribed = true;
}

void EnemyCharacter::OnBecameInvisible() {
    if (!hub || !nukeSubscribed) return;
    hub->OnNukeUse.Remove(this, &EnemyCharacter::OnNukeUse);
    nukeSubscribed = false;
}

void EnemyCharacter::OnNukeUse() {
    if (isBoss) {
        // Half of full health, not of what is left: with maxHelth 200 the hit is 100 however hurt
        // the boss already is.
        TakeDamage(maxHelth * 0.5f);
        return;
    }
    // An enemy already dying has played its effect and dropped its pickups once.
    if (helth <= 0) return;
    // Going straight to OnDeath skips TakeDamage, so no damage number is shown.
    helth = 0;
    OnDeath();
}

void EnemyCharacter::OnItemIce(float duration) {
    // A new freeze replaces the running one, whose wake-up would otherwise thaw the enemy early: 5
    // seconds picked up 3 seconds into another freeze end at second 8.
    StopRoutine(speedUpCorotine);
    speedUpCorotine = StartRoutine(Freeze(duration));
}

engine::Routine EnemyCharacter::Freeze(float duration) {
    speedMyltiplayer = 0;
    // A damage flash left running would fade the ice tint back to the default colour.
    if (emissionTween.IsActive()) emissionTween.Kill();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    if (LevelC* level = LevelC::Instance()) TweenEmission(level->GetEmissionIceColor());
    co_await engine::WaitSeconds(duration);
    speedMyltiplayer = 1;
    if (LevelC* level = LevelC::Instance()) TweenEmission(level->GetEmissionDefoultColor());
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}
