#pragma once
// The compact settings: the two switch buttons fade in beside the settings button and fade out again, on scaled
// time over 0.2 s. A toggle while a fade runs starts the opposite fade from its beginning.

#include "Korvane/UI/BaseSettingsUI.h"
#include "engine/core/Routine.h"

namespace Korvane::UI {

class SettingsUI : public BaseSettingsUI {
    ENGINE_COMPONENT(SettingsUI)
protected:
    void TogglePanel() override;

private:
    engine::Routine OpenClose(bool open);
    void SetAlpha(float a);
};

}  // namespace Korvane::UI
