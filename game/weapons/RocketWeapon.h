#pragma once
// The rocket weapon: up to three rocket rails on the car. Grades set their damage and switch on the second
// rail at grade 3 and the third at grade 5; a rail switched on is never switched off.

#include "weapons/RocketLouncher.h"
#include "weapons/Weapon.h"

class RocketWeapon : public Weapon {
    ENGINE_COMPONENT(RocketWeapon)
public:
    engine::Ref<RocketLouncher> rocketLouncher;    // the first rail (its template has isActive set)
    engine::Ref<RocketLouncher> rocketLouncher_1;  // switched on from grade 3
    engine::Ref<RocketLouncher> rocketLouncher_2;  // switched on from grade 5

    void Describe(engine::Fields& f) override;
    // Damage = weaponDamage x grade on the first rail, and on the second from grade 3 and the third from grade 5.
    bool NextGraude() override;
};
