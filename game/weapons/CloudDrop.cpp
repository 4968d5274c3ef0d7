/*
 * Spawns a projectile copy at the host, sets its damage and kind, detaches it and lets two tweens
 * run its life. The position tween is only a short drift; the scale tween decides how long the
 * cloud exists.
 */
#include "weapons/CloudDrop.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "toolkit/PoolSpawn.h"

Projectile* DropCloud(engine::Component& host, Projectile* cloud, const CloudSettings& settings) {
    if (!cloud) return nullptr;
    engine::SceneObject* copy = SpawnCopy(host.world(), cloud->gameObject(), &host.transform());
    Projectile* dropped = copy ? copy->GetComponent<Projectile>() : nullptr;
    if (!dropped) return nullptr;
    dropped->damage = settings.damage;
    Projectile::SetWeaponType(*copy, settings.kind);
    engine::Transform& t = copy->transform;
    // Without a parent the cloud stays where it was dropped instead of being carried along by the
    // host.
    t.SetParent(nullptr, true);
    t.SetPosition(t.position() + t.right() * engine::Random::Range(-settings.offset, settings.offset));

    engine::TweenPosition(t, t.position() - 2.0f * t.forward(), 0.5f);
    const float size = engine::Random::Range(settings.radiusRange.x, settings.radiusRange.y);
    const float life = engine::Random::Range(settings.gasDurationRange.x, settings.gasDurationRange.y);
    engine::Tween grow = engine::TweenScale(t, size, life);
    if (settings.sizeCurve && !settings.sizeCurve->empty()) {
        grow.SetEase(*settings.sizeCurve);
    } else {
        grow.SetEase(engine::Ease::Linear);
    }
    // Destruction hangs on the growth tween, so its length, life, is the cloud's whole lifetime.
    grow.OnComplete([copy] { copy->world()->Destroy(copy); });
    return dropped;
}
