/*
 * Redraws every slot on each call, so a lower count also turns won stars back into empty slots.
 */
#include "Korvane/UI/StarsUI.h"

#include "engine/core/ComponentRegistry.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(StarsUI)

void StarsUI::Describe(engine::Fields& f) {
    f("stars", stars)("starIcon", starIcon)("starBackgroundIcon", starBackgroundIcon);
}

void StarsUI::SetCount(int count) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (engine::Image* star = stars[i].Get()) {
            // Compared as int, since a negative count converted to unsigned would light the whole
            // row.
            star->sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
        }
    }
}

}  // namespace Korvane::UI
