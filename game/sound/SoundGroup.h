#pragma once
// The groups of the mix: each effect belongs to one, and each group has its own level in the sound director
// (data), under the player's effects slider. Music is a group of its own too (the director's musicVolume, under
// the music slider).

#include "engine/core/Fields.h"

enum class SoundGroup { Weapons, Hits, Pickups, Interface };

ENGINE_ENUM_NAMES(SoundGroup, {"Weapons", SoundGroup::Weapons}, {"Hits", SoundGroup::Hits},
                  {"Pickups", SoundGroup::Pickups}, {"Interface", SoundGroup::Interface})
