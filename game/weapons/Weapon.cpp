#include "weapons/Weapon.h"

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(Weapon)

void Weapon::Awake() {
    // The call is virtual, so a derived weapon applies its grade 1 effect here.
    NextGraude();
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (EventsC* events = hub.Get()) events->OnPlayerDeath.Add(this, &Weapon::OnPlayerDeath);
}

void Weapon::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnPlayerDeath.Remove(this, &Weapon::OnPlayerDeath);
}

void Weapon::Update() {
    using Korvane::DeveloperUtilities::DeveloperKeys;
    if (!DeveloperKeys::GetKeyDown(DeveloperKeys::kRaiseGrades)) return;
    for (int i = 0; i < 7; ++i) NextGraude();
}

void Weapon::OnPlayerDeath(engine::Vector3 position) {
    for (const engine::Ref<engine::RigidBody>& part : rigidbodys) {
        engine::RigidBody* body = part.Get();
        if (!body) continue;
        body->transform().SetParent(nullptr, true);
        // Forces do not move a kinematic body, so this must come before the explosion force.
        body->SetIsKinematic(false);
        body->AddExplosionForce(500, position, 20, 0, engine::ForceMode::Force);
    }
}
