#pragma once
// A pooled object that stands in for a copy made and destroyed: pickups, loot boxes, bullets and the other
// projectiles of the launchers. Each take hands it out as a new copy of its template would come: every object
// of its hierarchy back at its first placement, active flag and component enabled flags, its particles gone,
// Start run again on every component (at the same point of the frame as a new copy's Start), and its
// PoolReuse components cleared. Every tween of its objects and components dies when it goes back, so nothing
// of its last life moves it or calls back into it. World::Destroy returns it at the end of the frame, as it
// would destroy a copy, without a warning: the code that made copies returns it unchanged.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "toolkit/PoolObject.h"

class PoolReuse;

class FreshPoolObject : public PoolObject {
    ENGINE_COMPONENT(FreshPoolObject)
public:
    using PoolObject::Destroy;

    void OnObjectReuse() override;
    void Destroy() override;
    bool WarnWhenDestroyed() const override { return false; }

    // Lives the instance has begun (tools and tests).
    int Lives() const { return lives_; }

protected:
    void Awake() override;

private:
    struct Placement {
        engine::Ref<engine::SceneObject> object;
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
        engine::Vector3 scale{1};
        bool active = true;
    };
    struct Part {
        engine::Ref<engine::Component> component;
        bool enabled = true;
        PoolReuse* reuse = nullptr;  // the component as PoolReuse, or nullptr
    };

    // Remembers the hierarchy as the template's copy came: when it wakes, at its making by the pool.
    void Capture();
    void Capture(engine::SceneObject& object);
    void Restore();
    void KillTweens();

    std::vector<Placement> placements_;  // the root first
    std::vector<Part> parts_;
    int lives_ = 0;
};
