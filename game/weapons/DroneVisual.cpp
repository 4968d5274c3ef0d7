#include "weapons/DroneVisual.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(DroneVisual)

void DroneVisual::Describe(engine::Fields& f) {
    f("Visual", Visual)("radiusRange", radiusRange)("speed", speed)("damage", damage)("droneLauncher", droneLauncher);
}

void DroneVisual::Start() {
    // The first leg is planned before the detachments, while the body's local height is still
    // measured from its parent.
    Move();
    if (engine::SceneObject* body = Visual.Get()) body->transform.SetParent(nullptr, true);
    transform().SetParent(nullptr, true);
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (EventsC* events = hub.Get()) {
        events->OnPlayerPosition.Add(this, &DroneVisual::OnPlayerPosition);
        events->OnPlayerDeath.Add(this, &DroneVisual::OnPlayerDeath);
    }
}

void DroneVisual::OnDestroy() {
    // The hub reference may be empty if no game or hub was found in Start.
    if (EventsC* events = hub.Get()) {
        events->OnPlayerPosition.Remove(this, &DroneVisual::OnPlayerPosition);
        events->OnPlayerDeath.Remove(this, &DroneVisual::OnPlayerDeath);
    }
    // The body flies free of this object, so it goes with it.
    if (engine::SceneObject* body = Visual.Get(); body && body->parent() == nullptr) world().Destroy(body);
}

void DroneVisual::OnPlayerPosition(engine::Vector3 value) { transform().SetPosition(value); }

void DroneVisual::OnPlayerDeath(engine::Vector3 value) {
    (void)value;
    sequence.Kill();
}

void DroneVisual::Move() {
    if (DroneLauncher* launcher = droneLauncher.Get()) launcher->Launch(damage);
    engine::SceneObject* body = Visual.Get();
    if (!body) return;
    engine::Transform& t = body->transform;
    const engine::Vector3 anchor = transform().position();
    const float r = engine::Random::Range(radiusRange.x, radiusRange.y);
    const float a = engine::Random::Range(-1.0f, 1.0f) * std::numbers::pi_v<float>;
    const engine::Vector3 waypoint(anchor.x + r * std::sin(a), t.localPosition().y + anchor.y, anchor.z + r * std::cos(a));
    const engine::Vector3 from = t.position();
    const float time = speed > 0 ? glm::length(waypoint - from) / speed : 0.0f;

    sequence.Kill();
    sequence = engine::WorldOf(*this).tweens().CreateSequence();
    sequence.Append(engine::TweenPositionX(t, waypoint.x, time).SetEase(engine::Ease::Linear));
    sequence.Join(engine::TweenPositionZ(t, waypoint.z, time).SetEase(engine::Ease::Linear));
    sequence.Join(engine::TweenLocalRotation(t, engine::LookRotation(waypoint - from), std::min(time, 0.5f))
                      .SetEase(engine::Ease::Linear));
    sequence.SetDelay(0.5f).SetTarget(body).SetLink(this).OnComplete([this] { Move(); });
}
