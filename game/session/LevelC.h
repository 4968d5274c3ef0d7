#pragma once
// The composition root of a level scene: its run's controllers sit below it, and any component of the level
// reaches them, and the emission colours that flash characters, through LevelC::Instance().

#include "app/MonoSingleton.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class CameraC;
class CollectrorC;
class EnemysC;
class EnvironmentC;
class ExpirienceC;
class ItemC;
class PlayerC;
class SesionTimeC;
class WeaponC;

class LevelC : public MonoSingleton<LevelC> {
    ENGINE_COMPONENT(LevelC)
public:
    engine::Ref<ItemC> itemC;              // the item controller; the first one on this object or below when empty
    engine::Ref<EnemysC> enemysC;          // the horde; the first one on this object or below when empty
    engine::Ref<PlayerC> playerC;          // the player controller; the first one on this object or below when empty
    engine::Ref<CameraC> cameraC;          // the camera controller; the first one on this object or below when empty
    engine::Ref<WeaponC> weaponC;          // the weapon registry; the first one on this object or below when empty
    engine::Ref<ExpirienceC> expirienceC;  // the experience counter; the first one on this object or below when empty
    engine::Ref<EnvironmentC> environmentC;// the environment marker; the first one on this object or below when empty
    engine::Ref<CollectrorC> collectrorC;  // the collector; the first one on this object or below when empty
    engine::Ref<SesionTimeC> sessionTimeC; // the session clock; the first one on this object or below when empty
    engine::Color emissionDefoultColor{0, 0, 0, 1};  // characters at rest
    engine::Color emissionDamageColor{1, 1, 1, 1};   // a character flashing from a hit
    engine::Color emissionIceColor{0.3f, 0.6f, 1, 1};// a frozen enemy
    float emissionDuration = 0.25f;                  // seconds of every emission-colour tween
    float reducedMotionFlash = 0.35f;                // how far a hit flash goes towards its colour with reduced motion

    void Describe(engine::Fields& f) override;

    engine::Color GetEmissionDefoultColor() const { return emissionDefoultColor; }
    engine::Color GetEmissionDamageColor() const { return emissionDamageColor; }
    // The colour a hit flashes to: the damage colour, or part of the way to it with reduced motion.
    engine::Color GetHitFlashColor() const;
    engine::Color GetEmissionIceColor() const { return emissionIceColor; }
    float GetEmissionDuration() const { return emissionDuration; }

protected:
    void Awake() override;
};
