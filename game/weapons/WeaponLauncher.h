#pragma once
// What every launcher on the car shares: the kind of the weapon above it (its shots carry it, for the damage
// tally), room under it for its shots, and its firing routine, started on its first frame and stopped by the
// car's death; the death handler is removed when the launcher is destroyed.
//
// A launcher names its shot template and its routine; one that handles more of the hub's events adds them in
// its own Start and OnDestroy, after calling these.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "weapons/WeaponType.h"

class EventsC;

class WeaponLauncher : public ImprovedBehaviour {
public:
    engine::RoutineHandle LauincherCoroutine;  // the firing routine (run time only)

    // Hub handler: the car was destroyed; the firing stops. Shots already on their way finish.
    void OnPlayerDeath(engine::Vector3 position);

    // The kind of the weapon `object` sits under (null when none): taken while a launcher still sits there.
    static WeaponType KindOfWeaponAbove(const engine::SceneObject& object);

protected:
    // The template copied for each shot.
    virtual const engine::Component* ShotTemplate() const = 0;
    // The firing routine.
    virtual engine::Routine Firing() = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The gameplay hub, from the first frame on (null before, or in a scene without a game root).
    EventsC* hub() const;

    WeaponType kind = WeaponType::Null;  // the weapon this launcher belongs to, for the damage tally

private:
    engine::Ref<EventsC> hub_;
};
