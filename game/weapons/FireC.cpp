#include "weapons/FireC.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/CloudDrop.h"

ENGINE_REGISTER_COMPONENT(FireC)

void FireC::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("bullet", bullet)("radiusRange", radiusRange);
    f("gasDurationRange", gasDurationRange)("offset", offset)("GasSizeCurve", GasSizeCurve)("particle", particle);
}

void FireC::Start() {
    MakeRoomForCopies(gameObject(), bullet.Get());  // its clouds are laid under it as they leave
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (EventsC* events = hub.Get()) events->OnItemFire.Add(this, &FireC::OnItemFire);
}

void FireC::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnItemFire.Remove(this, &FireC::OnItemFire);
}

void FireC::OnItemFire(float value) {
    StopRoutine(trailRoutine);
    trailRoutine = StartRoutine(Trail(value));
}

engine::Routine FireC::Trail(float duration) {
    if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
    float remaining = duration;
    for (;;) {
        // Checked before each wait, so a zero or negative duration drops nothing and just stops
        // the effect.
        if (remaining <= 0) {
            if (engine::ParticleSystem* effect = particle.Get()) effect->Stop();
            co_return;
        }
        const float s = 1 / LauncherSpeed;
        // The interval is charged before the wait, so a started interval always finishes. At 0.5
        // clouds per second and duration 5, remaining goes 3, 1, -1: clouds fall at 2, 4 and 6
        // seconds.
        remaining -= s;
        co_await engine::WaitSeconds(s);
        // Built anew for each cloud, so field changes during the trail apply to the next one; kind
        // stays Null.
        CloudSettings settings;
        settings.damage = damage;
        settings.radiusRange = radiusRange;
        settings.gasDurationRange = gasDurationRange;
        settings.offset = offset;
        settings.sizeCurve = &GasSizeCurve;
        DropCloud(*this, bullet.Get(), settings);
    }
}
