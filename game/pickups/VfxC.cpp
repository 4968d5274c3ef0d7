#include "pickups/VfxC.h"

#include "app/GameC.h"
#include "app/PlayerSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "session/EventsC.h"
#include "toolkit/PoolManager.h"

ENGINE_REGISTER_COMPONENT(VfxC)

void VfxC::Describe(engine::Fields& f) {
    f("TrailCs", TrailCs)("vfxIce", vfxIce)("vfxNuke", vfxNuke)("vfxNukeCalm", vfxNukeCalm)("vfxMagnet", vfxMagnet);
}

void VfxC::Start() {
    vfxParent = gameObject().CreateChild("VfxParent");
    if (GameC* game = GameC::Instance()) hub = game->events;
    // Without a hub no effect events arrive here, but Update still drives the trails.
    if (!hub) return;
    hub->OnPlayVfx.Add(this, &VfxC::OnPlayVfx);
    hub->OnPlayIceVFX.Add(this, &VfxC::OnPlayIceVFX);
    hub->OnPlayNukeVFX.Add(this, &VfxC::OnPlayNukeVFX);
    hub->OnPlayMagnetVFX.Add(this, &VfxC::OnPlayMagnetVFX);
}

void VfxC::OnDestroy() {
    if (!hub) return;
    hub->OnPlayVfx.Remove(this, &VfxC::OnPlayVfx);
    hub->OnPlayIceVFX.Remove(this, &VfxC::OnPlayIceVFX);
    hub->OnPlayNukeVFX.Remove(this, &VfxC::OnPlayNukeVFX);
    hub->OnPlayMagnetVFX.Remove(this, &VfxC::OnPlayMagnetVFX);
}

void VfxC::Update() {
    for (const engine::Ref<TrailC>& trail : TrailCs) {
        if (TrailC* t = trail.Get()) t->RayCast();
    }
}

void VfxC::OnPlayVfx(PoolParticle* particle, engine::Vector3 position) {
    PoolManager* pools = PoolManager::Instance();
    engine::SceneObject* parent = vfxParent.Get();
    // A template left unset arrives as null and ends here, so the forwarding handlers need no
    // check of their own.
    if (!pools || !particle) return;
    PoolParticle* instance = pools->ReuseObject(particle, parent ? &parent->transform : &transform());
    if (!instance) return;
    instance->transform().SetPosition(position);
    StartRoutine(PlayNextFrame(instance));
}

engine::Routine VfxC::PlayNextFrame(engine::Ref<PoolParticle> instance) {
    co_await engine::NextFrame();
    // The instance may have been destroyed or switched off during the wait, so it is looked up
    // again through its reference before playing.
    if (PoolParticle* p = instance.Get(); p && p->gameObject().activeInHierarchy()) p->PlayParticle();
}

void VfxC::OnPlayIceVFX(engine::Vector3 position) { OnPlayVfx(vfxIce.Get(), position); }

void VfxC::OnPlayNukeVFX(engine::Vector3 position) {
    // The blast fills the screen with light: reduced motion plays the calm one.
    PoolParticle* effect = PlayerSettings::ReducedMotion() && vfxNukeCalm ? vfxNukeCalm.Get() : vfxNuke.Get();
    OnPlayVfx(effect, position);
}

void VfxC::OnPlayMagnetVFX(engine::Vector3 position) { OnPlayVfx(vfxMagnet.Get(), position); }
