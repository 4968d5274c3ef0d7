#pragma once
// The player's car. Joystick presses accelerate it towards its top speed while it steers towards the joystick
// direction; on release it brakes to a stop, coasting straight on. Enemies hurt it through the hub, health
// pickups heal it, the speed power-up speeds it up for a while, a contact on its layers throws sparks and kills
// an enemy on the spot, and at zero health it breaks apart and the run ends in a loss one second later.
//
// Driving steps turn by at most speed / speedQ degrees per call (per frame, not per second), so the turn circle
// grows with speed as on the original.

#include <vector>

#include "engine/core/AutoRotate.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "session/CharecterC.h"

class PoolParticle;

class EventsC;

class PlayerCharacter : public CharecterC {
    ENGINE_COMPONENT(PlayerCharacter)
public:
    // Heard when the car runs an enemy over; the sound director above the session sets it.
    static inline void (*ramSound)() = nullptr;
    // Asked when contact damage empties the car's health, before it breaks apart: true when something (a revive)
    // holds the destruction; the car then waits at zero health to be revived or let go (OnDeath).
    static inline bool (*holdDeath)(PlayerCharacter& car) = nullptr;

    float wheelsSpeedQ = 0;                                  // turn divisor of the front wheels
    float wheelsSpeed = 0;                                   // wheel spin, degrees per second per unit of speed
    float MaxSpeed = 10;                                     // top speed, units per second
    float acceleration = 10;                                 // speed gained per second while accelerating
    float brake = 10;                                        // speed lost per second while braking
    std::vector<engine::Ref<engine::SceneObject>> rotateWheels;  // steering wheels; the first sets the body roll
    engine::Ref<engine::SceneObject> carBody;                // the visible body, pitched and rolled here
    engine::Ref<engine::Material> carMaterial;               // the body's own material instance (first frame)
    std::vector<engine::Ref<engine::AutoRotate>> WheelAutoRotates;  // spin every wheel
    engine::Ref<PoolParticle> CarHitPart;                    // spark effect template at a ramming contact
    engine::Ref<engine::Collider> collider;                  // the car's contact collider
    engine::Curve animCurveUp;                               // body pitch (degrees) by speed fraction, accelerating
    engine::Curve animCurveDown;                             // body pitch (degrees) by speed fraction, braking
    std::vector<engine::Ref<engine::RigidBody>> carRigidbodies;  // loose parts thrown apart at death
    engine::Ref<PoolParticle> deathParticle;                 // explosion effect template at death
    bool isDeath = false;                                    // the car has been destroyed (final)
    engine::Tween emissionTween;                             // the running hit flash
    engine::RoutineHandle speedCorotine;                     // the running acceleration or braking routine
    float speedMyltiplayer = 1;                              // speed factor; 1.5 during a speed boost
    engine::Ref<engine::ParticleSystem> SpeedBust;           // speed-boost effect
    engine::RoutineHandle speedUpCorotine;                   // the running speed boost
    engine::Ref<engine::ParticleSystem> Heal;                // healing effect
    float damageTaken = 1;                                   // share of contact damage taken (armour lowers it)

    void Describe(engine::Fields& f) override;

    // One driving step towards `diraction` (x, 0, z); `limits` has no effect. Nothing once destroyed.
    virtual void Move(engine::Vector3 diraction, bool limits);
    // One braking step: straight on at the current speed, the wheels straightening.
    void BrakeMove();

    // Sparks at the contact; an enemy met this way is killed at once, without its death effect or drop.
    void OnTriggerAction(engine::SceneObject* triggerObject) override;
    // Breaks the car apart and ends the run in a loss one second later.
    void OnDeath() override;
    // Flashes the emission of the body and every part on it (the shell, cabin, lights) to the level's damage
    // colour and back, on game time; flashes do not stack.
    void OnTakeDamage() override;

    // Hub handlers.
    void OnPlayerMoveStart(engine::Vector3 value);
    void OnPlayerMoveStop();
    void OnDamagePlayer(float value);
    void OnItemTire(float duration);
    void OnItemHealth(float value);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Accelerate();
    engine::Routine Brake();
    engine::Routine SpeedUp(float duration);
    // The wheel spin for the current speed, on every auto-rotator.
    void SpinWheels();
    // Replaces the running speed routine with `routine`.
    void SwitchSpeedRoutine(engine::Routine routine);

    // Sets every flashing part's emission `amount` of the way from its rest to the damage colour.
    void SetFlash(float amount);

    engine::Ref<EventsC> hub;  // where the subscriptions were made, so they can be removed
    struct FlashPart {
        engine::Ref<engine::Material> material;  // a renderer's own instance
        engine::Color rest;                      // its emission at rest (a lamp keeps its glow)
    };
    std::vector<FlashPart> flashParts_;  // the body and every part on it, gathered as a flash starts
    std::vector<engine::MeshRenderer*> flashRenderers_;  // scratch for the gathering (keeps its capacity)
    float flash_ = 0;                    // 0 at rest, 1 at the damage colour
    engine::Color flashColor_{1};        // the damage colour of the running flash
};
