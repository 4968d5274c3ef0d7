/*
 * Registers MenuUI as a component and adds no behaviour here.
 */
#include "Korvane/UI/MenuUI.h"

#include "engine/core/ComponentRegistry.h"

namespace Korvane::UI {
ENGINE_REGISTER_COMPONENT(MenuUI)
}  // namespace Korvane::UI
