#include "weapons/DroneLauncher.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/WeaponLauncher.h"

ENGINE_REGISTER_COMPONENT(DroneLauncher)

void DroneLauncher::Describe(engine::Fields& f) { f("rocket", rocket)("currentRocket", currentRocket); }

void DroneLauncher::Awake() {
    // Taken while the drone still sits under its weapon: it flies free of it from its first frame on.
    kind = WeaponLauncher::KindOfWeaponAbove(gameObject());
    MakeRoomForCopies(gameObject(), rocket.Get());  // its shots are laid under it as they leave
    if (Rocket* hanging = currentRocket.Get()) Projectile::SetWeaponType(hanging->gameObject(), kind);
}

void DroneLauncher::Launch(float damage) {
    if (Rocket* bomb = currentRocket.Get()) {
        engine::Transform& t = bomb->transform();
        t.SetParent(nullptr, true);
        engine::Vector3 ground = transform().position();
        // Ground is taken as world height 0, straight below the dropper.
        ground.y = 0;
        engine::TweenPosition(t, ground, 0.5f).OnComplete([bomb, damage] {
            engine::SceneObject* object = &bomb->gameObject();
            bomb->Damage([object] { object->world()->Destroy(object); }, damage);
        });
    }
    // Runs even when nothing was hanging, so a launch with no bomb still hangs one for the next.
    SpavnRocket();
}

void DroneLauncher::SpavnRocket() {
    Rocket* templ = rocket.Get();
    if (!templ) return;
    engine::SceneObject* copy = SpawnCopy(world(), templ->gameObject(), &transform());
    Rocket* hanging = copy ? copy->GetComponent<Rocket>() : nullptr;
    if (!hanging) return;
    Projectile::SetWeaponType(*copy, kind);
    currentRocket = hanging;
}
