#pragma once
// Where the game's data files are when --assets does not say.

#include <string>

// The installed data beside the executable (`<exe>/../share/hordedrive`, as the package lays it out) when it
// holds a build list; otherwise `builtIn`, the source tree's assets folder that a development build points at.
std::string FindDataFolder(const std::string& executablePath, const std::string& builtIn);

// The running executable's path, or empty when the system does not tell.
std::string ExecutablePath();
