/*
 * Compares its position from frame to frame and restores the scenery collected in Start after a
 * jump.
 */
#include "session/ChunkRenewal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "session/DestractableEnv.h"

ENGINE_REGISTER_COMPONENT(ChunkRenewal)

void ChunkRenewal::Describe(engine::Fields& f) { f("jumpDistance", jumpDistance); }

void ChunkRenewal::Start() {
    std::vector<DestractableEnv*> found;
    GetComponentsInChildren<DestractableEnv>(found, true);
    scenery.assign(found.begin(), found.end());
    // Keeps the first LateUpdate from measuring a jump from the origin.
    lastPosition = transform().position();
}

void ChunkRenewal::LateUpdate() {
    const engine::Vector3 now = transform().position();
    const bool carried = glm::length(now - lastPosition) >= jumpDistance;
    // Updated every frame, so small steps never add up: with the default 10, a step of 2 does not
    // count, one of 40 does.
    lastPosition = now;
    if (carried) Renew();
}

void ChunkRenewal::Renew() {
    for (const engine::Ref<DestractableEnv>& piece : scenery) {
        if (DestractableEnv* p = piece.Get()) p->Restore();
    }
}
