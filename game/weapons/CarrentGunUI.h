#pragma once
// One slot of the carried-weapon row: the kind's icon and one star per grade it has reached.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"

class Weapon;

class CarrentGunUI : public engine::Component {
    ENGINE_COMPONENT(CarrentGunUI)
public:
    engine::Ref<engine::Image> Weapon;               // the kind's icon
    std::vector<engine::Ref<engine::Image>> Stars;   // one per grade; star i is shown while i < the grade

    void Describe(engine::Fields& f) override { f("Weapon", Weapon)("Stars", Stars); }

    // Shows `weapon`'s kind and grade.
    void Init(const ::Weapon& weapon);
};
