#include "session/PlayerCharacter.h"

#include <algorithm>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "pickups/PoolParticle.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "toolkit/CoroutineTemplate.h"
#include "toolkit/PoolManager.h"

ENGINE_REGISTER_COMPONENT(PlayerCharacter)

void PlayerCharacter::Describe(engine::Fields& f) {
    CharecterC::Describe(f);
    f("wheelsSpeedQ", wheelsSpeedQ)("wheelsSpeed", wheelsSpeed)("MaxSpeed", MaxSpeed);
    f("acceleration", acceleration)("brake", brake)("rotateWheels", rotateWheels)("carBody", carBody);
    f("WheelAutoRotates", WheelAutoRotates)("CarHitPart", CarHitPart)("collider", collider);
    f("animCurveUp", animCurveUp)("animCurveDown", animCurveDown)("carRigidbodies", carRigidbodies);
    f("deathParticle", deathParticle)("isDeath", isDeath)("speedMyltiplayer", speedMyltiplayer);
    f("SpeedBust", SpeedBust)("Heal", Heal)("damageTaken", damageTaken).Range(0, 1000);
}

void PlayerCharacter::Start() {
    speed = 0;
    GameC* game = GameC::Instance();
    hub = game ? game->events.Get() : nullptr;
    if (EventsC* events = hub.Get()) {
        events->OnPlayerMoveStart.Add(this, &PlayerCharacter::OnPlayerMoveStart);
        events->OnPlayerMoveStop.Add(this, &PlayerCharacter::OnPlayerMoveStop);
        events->OnDamagePlayer.Add(this, &PlayerCharacter::OnDamagePlayer);
        events->OnItemTire.Add(this, &PlayerCharacter::OnItemTire);
        events->OnItemHealth.Add(this, &PlayerCharacter::OnItemHealth);
    }
    if (engine::SceneObject* body = carBody.Get()) {
        // Kept so that the flash can tell the body's own material from those of the parts on it.
        if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) carMaterial = renderer->material();
    }
}

void PlayerCharacter::OnDestroy() {
    if (EventsC* events = hub.Get()) {
        events->OnPlayerMoveStart.Remove(this, &PlayerCharacter::OnPlayerMoveStart);
        events->OnPlayerMoveStop.Remove(this, &PlayerCharacter::OnPlayerMoveStop);
        events->OnDamagePlayer.Remove(this, &PlayerCharacter::OnDamagePlayer);
        events->OnItemTire.Remove(this, &PlayerCharacter::OnItemTire);
        events->OnItemHealth.Remove(this, &PlayerCharacter::OnItemHealth);
    }
}

void PlayerCharacter::Update() {
    // Developer key: the car at zero health, wrecked as by a hit (a revive may hold it). A destroyed car, or one
    // held at zero health, is not destroyed again: a second run of the destruction would end the run twice.
    using Korvane::DeveloperUtilities::DeveloperKeys;
    if (!DeveloperKeys::GetKeyDown(DeveloperKeys::kDestroyCar) || isDeath || helth <= 0) return;
    helth = 0;
    if (EventsC* events = hub.Get()) events->PlayerHelthChange(0);
    if (holdDeath && holdDeath(*this)) return;
    OnDeath();
}

// ---- driving ----

void PlayerCharacter::Move(engine::Vector3 diraction, bool limits) {
    (void)limits;
    if (isDeath) return;
    engine::RigidBody* body = rigidbody.Get();
    if (!body) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 f = body->transform().forward();
    // The step is speed times multiplier times frame time: speed 10 with multiplier 1.5 over 0.02
    // seconds moves the car 0.3 units. The car goes along its present heading, not along the
    // stick's direction.
    body->MovePosition(engine::MoveTowards(p, p + f * speed, speed * speedMyltiplayer * engine::Time::deltaTime()));
    // A stick near its centre gives no usable heading, so the car drives straight on and only the
    // turning is skipped.
    if (glm::length(diraction) < 0.1f) return;

    const engine::Quaternion look = engine::LookRotation(diraction);
    // The largest turn per call grows with speed, so a standing car does not turn on the spot.
    body->MoveRotation(engine::RotateTowards(body->rotation(), look, speed / speedQ));
    for (const auto& wheel : rotateWheels) {
        if (engine::SceneObject* w = wheel.Get()) {
            // Starts from the body's rotation, not the wheel's own, so the steering angle does not
            // build up from frame to frame and stays within speed / wheelsSpeedQ of the body.
            w->transform.SetRotation(engine::RotateTowards(body->rotation(), look, speed / wheelsSpeedQ));
        }
    }
    // The body rolls into the turn by half the angle the front wheels are steered.
    engine::SceneObject* body3d = carBody.Get();
    engine::SceneObject* front = rotateWheels.empty() ? nullptr : rotateWheels.front().Get();
    if (body3d && front) {
        engine::Vector3 euler = body3d->transform.localEulerAngles();
        // Only z is replaced, because x carries the pitch that Accelerate sets. Wheels steered by
        // 30 degrees roll the body by 15.
        euler.z = 0.5f * engine::SignedAngle(body->transform().forward(), front->transform.forward(),
                                             body->transform().up());
        body3d->transform.SetLocalEulerAngles(euler);
    }
}

// Rolls the car straight ahead while it slows down. Brake needs it because PlayerC stops its
// steering routine on release, so Move is no longer called.
void PlayerCharacter::BrakeMove() {
    engine::RigidBody* body = rigidbody.Get();
    if (!body) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 t = p + body->transform().forward() * speed;
    body->MovePosition(engine::MoveTowards(p, t, speed * speedMyltiplayer * engine::Time::deltaTime()));
    // The target lies straight ahead, so the front wheels turn back in line with the body.
    const engine::Quaternion look = engine::LookRotation(t - transform().position());
    for (const auto& wheel : rotateWheels) {
        if (engine::SceneObject* w = wheel.Get()) {
            w->transform.SetRotation(engine::RotateTowards(body->rotation(), look, speed / speedQ));
        }
    }
}

void PlayerCharacter::SpinWheels() {
    for (const auto& spinner : WheelAutoRotates) {
        if (engine::AutoRotate* r = spinner.Get()) r->SetRotationSpeed({speed * wheelsSpeed, 0, 0});
    }
}

void PlayerCharacter::SwitchSpeedRoutine(engine::Routine routine) {
    // Accelerate and Brake share one handle, so they never pull `speed` in opposite directions at
    // once.
    if (speedCorotine.running()) StopRoutine(speedCorotine);
    speedCorotine = StartRoutine(std::move(routine));
}

engine::Routine PlayerCharacter::Accelerate() {
    // The routine ends at MaxSpeed and leaves `speed` there for Move to use until a brake begins.
    // Entering the loop with `speed` at zero or more means MaxSpeed is positive, so the division
    // for the curve below is sound.
    while (speed < MaxSpeed && !isDeath) {
        // With an acceleration of 5, a frame of 0.02 seconds adds 0.1; the clamp stops the last
        // step from passing MaxSpeed.
        speed = std::clamp(speed + acceleration * engine::Time::deltaTime(), 0.0f, MaxSpeed);
        SpinWheels();
        if (engine::SceneObject* body3d = carBody.Get()) {
            engine::Vector3 euler = body3d->transform.localEulerAngles();
            euler.x = animCurveUp.Evaluate(speed / MaxSpeed);
            body3d->transform.SetLocalEulerAngles(euler);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerCharacter::Brake() {
    for (;;) {
        if (speed <= 0 || isDeath) {
            // Clears any velocity the physics body still has, so the car does not drift after the
            // routine ends.
            if (engine::RigidBody* body = rigidbody.Get()) body->SetVelocity(engine::Vector3(0));
            co_return;
        }
        speed = std::max(0.0f, speed - brake * engine::Time::deltaTime());
        BrakeMove();
        SpinWheels();
        if (engine::SceneObject* body3d = carBody.Get()) {
            // Sets all three angles, so the roll left over from the last turn is dropped when
            // braking starts.
            body3d->transform.SetLocalEulerAngles({animCurveDown.Evaluate(speed / MaxSpeed), 0, 0});
        }
        co_await engine::NextFrame();
    }
}

void PlayerCharacter::OnPlayerMoveStart(engine::Vector3 value) {
    (void)value;
    SwitchSpeedRoutine(Accelerate());
}

void PlayerCharacter::OnPlayerMoveStop() { SwitchSpeedRoutine(Brake()); }

// ---- health ----

void PlayerCharacter::OnDamagePlayer(float value) {
    if (helth <= 0) return;
    helth -= value * damageTaken;
    OnTakeDamage();
    if (EventsC* events = hub.Get()) events->PlayerHelthChange(helth / maxHelth);
    if (helth <= 0) {
        if (holdDeath && holdDeath(*this)) return;
        OnDeath();
    }
}

void PlayerCharacter::OnTakeDamage() {
    if (emissionTween.IsActive()) return;
    LevelC* level = LevelC::Instance();
    engine::SceneObject* body = carBody.Get();
    if (!carMaterial.Get() || !level || !body) return;
    const float duration = level->GetEmissionDuration();
    flashColor_ = level->GetHitFlashColor();
    // The body alone is mostly hidden under the shell: the flash lights every part on it, each from its emission
    // of now (no flash runs, so it is at rest); the body itself goes back to the level's resting colour.
    flashRenderers_.clear();
    body->GetComponentsInChildren(flashRenderers_, true);
    flashParts_.clear();
    for (engine::MeshRenderer* r : flashRenderers_) {
        engine::Material* m = r->material();
        if (!m) continue;
        const bool isBody = m == carMaterial.Get();
        flashParts_.push_back({m, isBody ? level->GetEmissionDefoultColor() : m->emission});
    }
    engine::TweenManager& tweens = world().GetSystem<engine::TweenManager>();
    emissionTween =
        tweens.To([this] { return flash_; }, [this](float f) { SetFlash(f); }, 1.0f, duration, this)
            .OnComplete([this, duration] {
                emissionTween = world()
                                    .GetSystem<engine::TweenManager>()
                                    .To([this] { return flash_; }, [this](float f) { SetFlash(f); }, 0.0f, duration,
                                        this)
                                    .OnKill([this] { emissionTween = engine::Tween(); });
            });
}

void PlayerCharacter::SetFlash(float amount) {
    flash_ = amount;
    for (const FlashPart& part : flashParts_) {
        engine::Material* m = part.material.Get();
        // Blends from each part's own resting colour: a channel at 0 with a flash colour of 1
        // stands at 0.25 when the amount is 0.25, and amount 0 gives back the resting colour
        // exactly.
        if (m) m->SetColor(engine::ColorProperty::Emission, glm::mix(part.rest, flashColor_, amount));
    }
}

void PlayerCharacter::OnItemHealth(float value) {
    if (helth <= 0) return;
    if (engine::ParticleSystem* effect = Heal.Get()) effect->Play();
    // The value is a share of the full health, not points: 60 of 100 with a value of 0.5 would
    // reach 110 and is held at 100.
    helth = std::clamp(helth + maxHelth * value, 0.0f, maxHelth);
    if (EventsC* events = hub.Get()) events->PlayerHelthChange(helth / maxHelth);
}

void PlayerCharacter::OnItemTire(float duration) {
    // A second pickup during a boost starts the time afresh and does not add to it. The old
    // routine is stopped before it can reset the multiplier in the middle of the new boost.
    if (speedUpCorotine.running()) StopRoutine(speedUpCorotine);
    speedUpCorotine = StartRoutine(SpeedUp(duration));
}

engine::Routine PlayerCharacter::SpeedUp(float duration) {
    // Only the multiplier changes, not `speed`, so the car covers more ground while its turning,
    // wheel spin and body pitch stay as they were. The factor is set, not multiplied in, so boosts
    // do not stack.
    speedMyltiplayer = 1.5f;
    if (engine::ParticleSystem* effect = SpeedBust.Get()) effect->Play();
    co_await engine::WaitSeconds(duration);
    speedMyltiplayer = 1;
    if (engine::ParticleSystem* effect = SpeedBust.Get()) effect->Stop();
}

// ---- contacts and destruction ----

void PlayerCharacter::OnTriggerAction(engine::SceneObject* triggerObject) {
    if (!triggerObject) return;
    PoolManager* pools = PoolManager::Instance();
    PoolParticle* sparks = pools ? pools->ReuseObject(CarHitPart.Get(), &transform()) : nullptr;
    if (sparks) {
        sparks->PlayParticle();
        if (engine::Collider* own = collider.Get()) {
            sparks->transform().SetPosition(own->ClosestPoint(triggerObject->transform.position()));
        }
    }
    LevelC* level = LevelC::Instance();
    EnemysC* horde = level ? level->enemysC.Get() : nullptr;
    if (!horde) return;
    if (EnemyCharacter* enemy = horde->GetEnemy(triggerObject)) {
        // A contact acts on both sides. When the car hears of it first, the ram would return the enemy to its
        // pool before it hears of it, and its hit would be lost: the enemy lands it now. When the enemy came
        // first, its contact collider is already cooling down and it does not hit twice.
        if (enemy->ContactArmed() && enemy->colisionMask.Includes(gameObject().layer)) enemy->OnTriggerAction(&gameObject());
        if (ramSound) ramSound();
        if (EventsC* events = hub.Get()) events->EnemyDeath(enemy);
    }
}

void PlayerCharacter::OnDeath() {
    // Taken once at the start, so the event, the effect and the explosion share the same centre.
    const engine::Vector3 position = Position();
    if (EventsC* events = hub.Get()) {
        events->PlayerDeath(position);
        events->PlayVfx(deathParticle.Get(), position);
    }
    isDeath = true;
    for (const auto& part : carRigidbodies) {
        engine::RigidBody* body = part.Get();
        if (!body) continue;
        body->transform().SetParent(nullptr, true);
        // A kinematic body does not respond to forces, so this must come before the explosion. The
        // part is detached first so that it flies on its own and no longer follows the car.
        body->SetIsKinematic(false);
        body->AddExplosionForce(100, position, 8);
    }
    CoroutineTemplate::DoAfterDelayCoroutine(
        this,
        [] {
            // The game object is looked up when the delay ends, not when the car is destroyed, so
            // nothing happens if it is gone by then.
            if (GameC* game = GameC::Instance()) game->LevelEnd(false);
        },
        1);
}
