/*
 * Registers the component and lists its four settings by name, so code that walks a component's
 * fields can reach them.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Describe(Fields& f) {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                       ignoreParentGroups);
}

}  // namespace engine
