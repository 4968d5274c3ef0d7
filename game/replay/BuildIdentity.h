#pragma once
// Which build and which data a replay was recorded with: the version, the executable's build id (the linker's
// hash of the program's contents) and a digest of every data file. Outcomes depend on all three, so a replay
// plays only where they match.

#include <string>

// "0.1.0 build 3f2a...  data 9c41..."; the build id reads "unknown" where the linker wrote none.
std::string BuildIdentity(const std::string& assetsDir);
// The digest of every file under `assetsDir` (names and contents), as 16 hex digits.
std::string AssetsDigest(const std::string& assetsDir);
