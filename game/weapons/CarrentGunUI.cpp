#include "weapons/CarrentGunUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "weapons/ItemsUIDates.h"
#include "weapons/Weapon.h"

ENGINE_REGISTER_COMPONENT(CarrentGunUI)

void CarrentGunUI::Init(const ::Weapon& weapon) {
    if (engine::Image* image = Weapon.Get()) {
        const GameC* game = GameC::Instance();
        const ItemsUIDates* data = game ? game->ItemsDataUI.Get() : nullptr;
        const ItemUIData* record = data ? (*data)[weapon.GetWeaponType()] : nullptr;
        image->sprite = record ? record->iconSprite : engine::Sprite{};
    }
    // Stars are switched both on and off, so a slot can be refilled: level 2 shows stars 0 and 1
    // and hides the rest.
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (engine::Image* star = Stars[i].Get()) star->gameObject().SetActive(static_cast<int>(i) < weapon.GetLevel());
    }
}
