#pragma once
// The application's version string ("0.1.0"), from the project's version in the build.

namespace engine {

// Valid for the life of the process.
const char* ApplicationVersion();

}  // namespace engine
