#pragma once
// The drone: a body that flies for ever from one random point around the car to the next, and drops a bomb at
// the start of every leg through its DroneLauncher. Once it has started, its own transform is only an anchor
// that follows the car's broadcast position; the body flies free in the world. The car's destruction freezes it.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "weapons/DroneLauncher.h"

class EventsC;

class DroneVisual : public ImprovedBehaviour {
    ENGINE_COMPONENT(DroneVisual)
public:
    engine::Ref<engine::SceneObject> Visual;    // the drone's body, which flies
    engine::Vector2 radiusRange{5, 15};         // nearest and farthest waypoint from the car
    float speed = 30;                           // flight speed, units per second
    float damage = 0;                           // each bomb's damage; written by the drone weapon's grade-ups
    engine::Ref<DroneLauncher> droneLauncher;   // the bomb dropper, riding on the body
    engine::Sequence sequence;                  // the current leg (run time only)

    void Describe(engine::Fields& f) override;

    // Starts the next leg: drops the hanging bomb, picks a waypoint around the car and flies there after a
    // half-second pause.
    void Move();

    // Hub handlers.
    void OnPlayerPosition(engine::Vector3 value);
    void OnPlayerDeath(engine::Vector3 value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<EventsC> hub;
};
