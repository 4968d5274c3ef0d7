#pragma once
// The common base of the end screens (win, lose and their reward variants).

#include "Korvane/UI/AnimatedPanelsScreenUI.h"

namespace Korvane::UI {

class BaseEndScreenUI : public AnimatedPanelsScreenUI {
    ENGINE_COMPONENT(BaseEndScreenUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.BaseEndScreenUI";
};

}  // namespace Korvane::UI
