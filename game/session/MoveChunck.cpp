/*
 * Shifts a ground piece by a fixed step when a collider on a chosen layer enters the trigger.
 */
#include "session/MoveChunck.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "toolkit/Extensions.h"

ENGINE_REGISTER_COMPONENT(MoveChunck)

void MoveChunck::Describe(engine::Fields& f) {
    f("layerMask", layerMask)("transformToMove", transformToMove)("moveDiraction", moveDiraction);
}

void MoveChunck::OnTriggerEnter(engine::Collider& other) {
    if (!Extensions::Includes(static_cast<int>(layerMask.value), other.gameObject().layer)) return;
    engine::SceneObject* piece = transformToMove.Get();
    if (!piece) return;
    // The steps add up: with a displacement of 300 along z, two entries take the piece from 0 to
    // 600.
    piece->transform.SetPosition(piece->transform.position() + moveDiraction);
}
