#pragma once
// The loot-box spawner of a level. From the start of the run (once in its life) it places a copy of its box
// template every 1 / spawnRate seconds on a circle of SpawnRadius around the car's last broadcast position
// (shifted by spawnOffSet), as its own child. Boxes stay until the car opens them.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "pickups/Box.h"

class EventsC;

class BoxC : public engine::Component {
    ENGINE_COMPONENT(BoxC)
public:
    engine::Ref<Box> boxTemplate;          // the box template; none: no box is made
    engine::Vector3 playerPosition{0};     // the car's last broadcast position
    engine::RoutineHandle spawnEnemy;      // the running spawn routine
    float spawnRate = 20;                  // boxes per second
    float SpawnRadius = 25;                // distance of a new box from the car
    engine::Vector3 spawnOffSet{0};        // added to every box position

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerPosition(engine::Vector3 value) { playerPosition = value; }
    void OnStartSession();
    engine::Routine Spawn();
    // A copy of the template at an angle drawn on the circle.
    void SpawnBox();
    engine::Ref<EventsC> hub;
    bool sessionSubscribed = false;
};
