#pragma once
// The effect controller of a level: turns the hub's effect events into pooled particle effects placed under one
// container, and drives the car's tyre trails every frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "pickups/PoolParticle.h"
#include "session/TrailC.h"

class EventsC;

class VfxC : public engine::Component {
    ENGINE_COMPONENT(VfxC)
public:
    std::vector<engine::Ref<TrailC>> TrailCs;      // the tyre-trail controllers, driven in this order
    engine::Ref<PoolParticle> vfxIce;              // freeze power-up effect template
    engine::Ref<PoolParticle> vfxNuke;             // nuke power-up effect template
    engine::Ref<PoolParticle> vfxNukeCalm;         // played instead with reduced motion (none: vfxNuke)
    engine::Ref<PoolParticle> vfxMagnet;           // magnet power-up effect template
    engine::Ref<engine::SceneObject> vfxParent;    // container of the played effects, made on the first frame

    void Describe(engine::Fields& f) override;

    // Takes an instance of `particle` from its pool at `position`; it starts playing one frame later.
    void OnPlayVfx(PoolParticle* particle, engine::Vector3 position);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayIceVFX(engine::Vector3 position);
    void OnPlayNukeVFX(engine::Vector3 position);
    void OnPlayMagnetVFX(engine::Vector3 position);
    // One frame after placement, so the effect never starts at the instance's previous position.
    engine::Routine PlayNextFrame(engine::Ref<PoolParticle> instance);

    engine::Ref<EventsC> hub;
};
