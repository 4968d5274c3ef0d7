#pragma once
// A small shake of the run's camera when the car is hit. It rides on the camera's follow rig (FollowTarget's
// jolt), so the follow itself never drifts; without a rig it moves the camera's own position and puts it back.
//
// The shake runs on game time: a pause (time scale 0) holds it where it is, and it goes on when the run resumes.
// Its strength falls linearly to zero over `duration`; the offset never leaves the ground-plane circle of radius
// `amplitude`. Shakes do not stack: a hit while one runs is ignored. The save record's CameraShakeEnabled setting
// (on unless a reduced-motion choice turns it off) is read at every hit.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/FollowTarget.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EventsC;

class CameraShake : public ImprovedBehaviour {
    ENGINE_COMPONENT(CameraShake)
public:
    float amplitude = 0.3f;  // world units at the start of a shake
    float duration = 0.3f;   // seconds until it has died away
    float frequency = 18;    // sways per second

    void Describe(engine::Fields& f) override {
        f("amplitude", amplitude)("duration", duration)("frequency", frequency);
    }

    // Starts a shake unless one is running or the setting is off. True when one started.
    bool Shake();
    // Hub handler: a hit on the car.
    void OnDamagePlayer(float value);

    bool IsShaking() const { return remaining_ > 0; }
    // The offset the camera has from its rest now (zero at rest).
    engine::Vector3 offset() const { return offset_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(engine::Vector3 offset);

    engine::Ref<EventsC> hub;         // where the subscription was made, so it can be removed
    engine::Ref<engine::FollowTarget> rig_;
    float remaining_ = 0;             // seconds of the running shake still to go
    float elapsed_ = 0;               // seconds since it started
    engine::Vector3 offset_{0};
};
