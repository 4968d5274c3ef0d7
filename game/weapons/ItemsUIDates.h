#pragma once
// Per-weapon-kind interface data (name, icon, one description per grade step), kept on one object of the root
// scene and reached as GameC::ItemsDataUI.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Sprite.h"
#include "weapons/WeaponType.h"

struct ItemUIData {
    WeaponType weaponType = WeaponType::Null;  // the kind it describes
    engine::Sprite iconSprite;                 // the kind's icon
    // Entry i describes the step from grade i to grade i + 1 (entry 0: a new weapon). A line break is stored as
    // the two characters backslash and n.
    std::vector<std::string> descriptionText;
    std::string name;  // the record's own (asset) name: the weapon name shown on an offer

    void Describe(engine::Fields& f) {
        f("weaponType", weaponType)("iconSprite", iconSprite)("descriptionText", descriptionText)("name", name);
    }
};

class ItemsUIDates : public engine::Component {
    ENGINE_COMPONENT(ItemsUIDates)
public:
    std::vector<ItemUIData> itemsUIDates;

    void Describe(engine::Fields& f) override { f("itemsUIDates", itemsUIDates); }

    // The first record of that kind, or nullptr.
    const ItemUIData* operator[](WeaponType kind) const {
        for (const ItemUIData& data : itemsUIDates) {
            if (data.weaponType == kind) return &data;
        }
        return nullptr;
    }
};
