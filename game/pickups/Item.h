#pragma once
// A pickup lying on the ground: an experience gem, a health pack or a power-up. When the collector touches it,
// it hops into the car (colliders off, so it is collected once) and takes effect; using it always ends with the
// hub's OnItemUsed, on which the item controller removes it.
//
// Every pickup gets a serial number on its first frame from one counter shared by all pickups and never reset,
// so a larger ItemID means a younger pickup.

#include <vector>

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactListener.h"
#include "engine/tween/Tween.h"
#include "toolkit/PoolReuse.h"

class EventsC;

namespace engine {
class Collider;
}

class Item : public ImprovedBehaviour, public engine::ContactListener, public PoolReuse {
    ENGINE_COMPONENT(Item)
public:
    engine::Transform* myTransform = nullptr;              // own transform, cached on the first frame
    float speed = 5;                                       // flight speed, units per second
    int ItemID = 0;                                        // serial number from the shared counter (first frame)
    std::vector<engine::Ref<engine::Collider>> trigger;    // colliders on the pickup's own object (first frame)
    engine::Tween moveTween;                               // the running flight, if any

    void Describe(engine::Fields& f) override;

    // Collected flight: colliders off, a hop to `value` in the parent's space, then Use().
    virtual void MoveToUse(engine::Vector3 value);
    // Takes effect; the base raises OnItemUsed(this). Subclasses raise their effect first.
    virtual void Use();
    // A hop to a world position, without use.
    void MoveTo(engine::Vector3 value);
    // A hop to a position in the parent's space, without use.
    void LocalMoveTo(engine::Vector3 value);

    // The value the shared counter will give the next pickup (tools and tests).
    static int NextItemID();

    // A pooled pickup taken again: its flight stops and its first-frame set-up runs again (a new serial number).
    void OnPoolReuse() override;

protected:
    void Awake() override;
    void Start() override;
    // The first-frame set-up (colliders, transform, serial number), once; physics can meet a pickup made this
    // frame before its first frame comes, so the collector and the gems call it too.
    void Begin();
    // Turns every collider in `trigger` off.
    void DisableTriggers();
    // Seconds of a flight over `distance` at `speed`; an instant arrival when speed is not positive.
    float FlightTime(float distance) const;
    // The hub of the game root, or nullptr.
    static EventsC* Hub();
};
