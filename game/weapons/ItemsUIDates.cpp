/*
 * Only registers the component; its lookup is inline in the class.
 */
#include "weapons/ItemsUIDates.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ItemsUIDates)
