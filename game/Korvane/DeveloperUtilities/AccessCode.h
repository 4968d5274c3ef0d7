#pragma once
// The developer access code: a setting, never part of the scene data and never written to the log.
//
// Where it comes from, first found wins:
//   1. the environment variable HORDEDRIVE_ACCESS_CODE;
//   2. developer.json in the save folder: {"accessCode": "1234"};
//   3. the default "5827".
// A code must be four decimal digits. A value that is not (or a developer.json that cannot be read) is
// reported with a warning that names the source and the reason but never the value, and the next source is
// used.

#include <string>

namespace Korvane::DeveloperUtilities {

class AccessCode {
public:
    static constexpr const char* kDefault = "5827";
    static constexpr const char* kEnvironmentVariable = "HORDEDRIVE_ACCESS_CODE";
    static constexpr const char* kFileName = "developer.json";

    // The configured code for a save folder (empty: no file is looked for).
    static std::string Configured(const std::string& saveDir);
    // Four decimal digits.
    static bool IsValid(const std::string& code);
};

}  // namespace Korvane::DeveloperUtilities
