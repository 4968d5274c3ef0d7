#pragma once
// A loot box. The car driving into it (a collider on a layer of triggerMask) opens it once: one pickup of its
// drop list, chosen at random, drops out at its position, the lid flips open, the opening burst plays, and the
// body sinks and shrinks; when the sequence ends the box is destroyed. A box with an empty list never opens.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactListener.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "pickups/Item.h"
#include "toolkit/PoolReuse.h"

class Box : public engine::Component, public engine::ContactListener, public PoolReuse {
    ENGINE_COMPONENT(Box)
public:
    engine::Ref<engine::SceneObject> box;          // the body, which turns, sinks and shrinks
    engine::Ref<engine::SceneObject> cup;          // the lid
    engine::Vector3 openCup{0};                    // the lid's local Euler angles when open, degrees
    engine::Vector3 closeCup{0};                   // the lid's local Euler angles when closed, degrees
    float moveDown = -4;                           // world height to which the body sinks when opened
    std::vector<engine::Ref<Item>> dropList;       // the possible contents (templates)
    bool isCupClosed = true;                       // the box can still be opened
    engine::Ref<engine::ParticleSystem> OpenVFX;   // opening burst; its main cycle sets how long the box lingers
    engine::Sequence boxSequence;                  // the opening animation
    engine::LayerMask triggerMask;                 // layers whose colliders open the box

    void Describe(engine::Fields& f) override;

    // The box's world position.
    engine::Vector3 Position() const { return transform().position(); }
    // Drops one random pickup of dropList and opens; nothing when the list is empty.
    virtual void OnTriggerAction();
    // Marks the box open, plays the burst and starts the opening sequence.
    void OpenCup();
    // The lid closed at once; the box can be opened.
    void CloseCupInstance();

    void OnTriggerEnter(engine::Collider& other) override;
    // A pooled box taken again: its opening stops; its Start turns and closes it again.
    void OnPoolReuse() override;

protected:
    void Start() override;
};
