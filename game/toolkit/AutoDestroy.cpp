/*
 * Each enable hands the object to the world for destruction, passing the delay as it stands then.
 */
#include "toolkit/AutoDestroy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"

ENGINE_REGISTER_COMPONENT(AutoDestroy)

void AutoDestroy::Describe(engine::Fields& f) { f("delayInSeconds", delayInSeconds); }

void AutoDestroy::OnEnable() { engine::WorldOf(*this).Destroy(&gameObject(), delayInSeconds); }
