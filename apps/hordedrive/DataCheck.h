#pragma once
// The start-up check of the game's data: every scene of the build list built once without running it.

#include <string>

namespace engine {
class World;
}

// False with `error` set to the data's one-line error when a broken data file would stop a run in its middle:
// the physics settings, a build list without a level, a scene that does not load, a weapon without its parts or
// a weapon kind without its template and record. The designer warnings found on the way are logged.
bool ValidateData(engine::World& world, std::string& error);
