#include "weapons/Weapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Weapon)
