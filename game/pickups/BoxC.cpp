/*
 * Turns the hub's session start into a steady stream of boxes. Start subscribes to the hub,
 * OnStartSession launches the Spawn loop, and each turn of the loop has SpawnBox place a copy
 * around the position that OnPlayerPosition last stored. OnDestroy stops the loop and drops the
 * subscriptions.
 */
#include "pickups/BoxC.h"

#include <cmath>
#include <numbers>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "session/EventsC.h"
#include "toolkit/PoolSpawn.h"

ENGINE_REGISTER_COMPONENT(BoxC)

void BoxC::Describe(engine::Fields& f) {
    // A negative rate would place a box every frame; zero places none.
    f("boxTemplate", boxTemplate)("spawnRate", spawnRate).Range(0, 1000)("SpawnRadius", SpawnRadius)("spawnOffSet", spawnOffSet);
}

void BoxC::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (!hub) return;
    hub->OnPlayerPosition.Add(this, &BoxC::OnPlayerPosition);
    hub->OnStartSession.Add(this, &BoxC::OnStartSession);
    sessionSubscribed = true;
}

void BoxC::OnDestroy() {
    StopRoutine(spawnEnemy);
    if (!hub) return;
    hub->OnPlayerPosition.Remove(this, &BoxC::OnPlayerPosition);
    if (sessionSubscribed) hub->OnStartSession.Remove(this, &BoxC::OnStartSession);
}

void BoxC::OnStartSession() {
    // The spawner starts once in its life.
    if (hub) hub->OnStartSession.Remove(this, &BoxC::OnStartSession);
    // Tells OnDestroy that this subscription is already gone.
    sessionSubscribed = false;
    spawnEnemy = StartRoutine(Spawn());
}

engine::Routine BoxC::Spawn() {
    // The wait comes first, so at the default rate of 20 the first box appears about 0.05 s after
    // the start.
    co_await engine::WaitSeconds(1 / spawnRate);
    for (;;) {
        SpawnBox();
        co_await engine::WaitSeconds(1 / spawnRate);
    }
}

void BoxC::SpawnBox() {
    Box* templ = boxTemplate.Get();
    if (!templ) return;
    // An angle from -pi to pi covers the full circle: 0 lands SpawnRadius away along z, pi / 2 the
    // same distance along x.
    const float a = engine::Random::Range(-1.0f, 1.0f) * std::numbers::pi_v<float>;
    const engine::Vector3 at(playerPosition.x + spawnOffSet.x + SpawnRadius * std::sin(a),
                             playerPosition.y + spawnOffSet.y,
                             playerPosition.z + spawnOffSet.z + SpawnRadius * std::cos(a));
    engine::SceneObject* copy = SpawnCopy(world(), templ->gameObject(), &transform());
    if (copy) copy->transform.SetPosition(at);
}
