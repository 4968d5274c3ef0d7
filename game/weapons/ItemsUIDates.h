#pragma once
// Per-weapon-kind interface data (name, icon, descriptions), kept on one object of the root scene.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "weapons/WeaponType.h"

struct ItemUIData {
    WeaponType weaponType = WeaponType::Null;
    std::string name;
    std::string icon;  // sprite name
    std::vector<std::string> descriptions;
    void Describe(engine::Fields& f) { f("weaponType", weaponType)("name", name)("icon", icon)("descriptions", descriptions); }
};

class ItemsUIDates : public engine::Component {
    ENGINE_COMPONENT(ItemsUIDates)
public:
    std::vector<ItemUIData> items;
    void Describe(engine::Fields& f) override { f("items", items); }
};
