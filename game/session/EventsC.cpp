/*
 * Registers the hub as a component; its methods are inline in the header.
 */
#include "session/EventsC.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(EventsC)
