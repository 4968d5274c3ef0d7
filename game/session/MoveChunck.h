#pragma once
// A trigger volume at the edge of a ground piece: when the car crosses it, the piece is moved ahead by a fixed
// displacement, so that a handful of pieces make an endless ground.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactListener.h"

class MoveChunck : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(MoveChunck)
public:
    engine::LayerMask layerMask;                        // layers whose colliders move the piece
    engine::Ref<engine::SceneObject> transformToMove;   // the ground piece to move
    engine::Vector3 moveDiraction{0};                   // world displacement per crossing

    void Describe(engine::Fields& f) override;

    // Every entry from a collider on layerMask moves the piece once more.
    void OnTriggerEnter(engine::Collider& other) override;
};
