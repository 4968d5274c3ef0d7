/*
 * Registers the end screens' base component, which adds no behaviour to its parent.
 */
#include "Korvane/UI/BaseEndScreenUI.h"

#include "engine/core/ComponentRegistry.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(BaseEndScreenUI)

}  // namespace Korvane::UI
