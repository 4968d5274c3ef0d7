/*
 * Registers Probe as an engine component, in a single translation unit.
 */
#include "support/Probe.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Probe)
