#pragma once
// The experience counter of a run: adds up the experience that pickups report against a target that grows with
// the player's level, and when the target is reached moves to the next level (which opens the level-up choice).
// It lives in the level scene, so every level load starts again at level 0 with no experience.
//
// Target of level n: OffSetExp + b * (C + b) / L with b = OffSet + n * K, the division truncating (worked in
// doubles, so constants near the int limits cannot overflow); with the defaults 27, 63, 117, 189, ... One pickup gives at most one level: what lies beyond the
// target is lost.
//
// Once the car is destroyed the run is over: gems still flying in grant nothing and open no choice, so the loss
// follows on its own instead of waiting behind a level-up screen.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

class EventsC;

class ExpirienceC : public engine::Component {
    ENGINE_COMPONENT(ExpirienceC)
public:
    int level = 0;                  // the player's level in this run
    float currentExpirience = 0;    // experience gathered towards the next level
    float gainScale = 1;            // factor on every gem's experience (the garage raises it)
    int OffSet = 9;                 // formula constant
    int OffSetExp = 9;              // formula constant
    int C = 9;                      // formula constant
    int K = 9;                      // formula constant
    int L = 9;                      // formula divisor (0 is read as 1, with a warning)
    float TargetExpirience = 0;     // the target of the current level, cached on every computation
    engine::Ref<engine::ParticleSystem> levelUp;  // played on every level gained

    void Describe(engine::Fields& f) override;

    // Hub handler: adds `value`, reports the fill fraction, and raises OnLevelUp once the target is reached.
    void OnExpirienceUp(float value);
    // Hub handler of OnLevelUp: the next level with an empty bar; raises OnLevelUped(level).
    void LevelUp();
    // The target of the current level (also kept in TargetExpirience).
    float GetTargetExpirience();
    // Hub handler of OnPlayerDeath: from now on nothing is gained.
    void OnPlayerDeath(engine::Vector3 value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<EventsC> hub;
    bool warnedDivisor_ = false;
    bool carDestroyed_ = false;
};
