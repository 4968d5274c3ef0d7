/*
 * Finds the access code by trying the environment, the settings file and the built-in default in
 * turn. FromFile returns nullopt for every kind of failure, so Configured simply moves on to the
 * next source. Values from the first two sources must pass IsValid before they are returned.
 */
#include "Korvane/DeveloperUtilities/AccessCode.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace Korvane::DeveloperUtilities {

namespace {

// The code of developer.json, if the file exists and holds a valid one. Parse errors name the place only: the
// parser's own reason quotes the text it read, which may be the code.
std::optional<std::string> FromFile(const std::string& saveDir) {
    // Without this check an empty folder would give the relative path "developer.json", and the
    // working directory would be searched.
    if (saveDir.empty()) return std::nullopt;
    const std::string path = (std::filesystem::path(saveDir) / AccessCode::kFileName).string();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as absent,
    // without a warning.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    nlohmann::json j;
    engine::LoadError error;
    if (!engine::ReadJsonFile(path, j, error)) {
        engine::Log::Warning("AccessCode: " + path + ": " + error.place +
                             ": not valid JSON; the code is not taken from it");
        return std::nullopt;
    }
    // The lookup by key is made only on an object. Valid JSON of another shape, such as [1], takes
    // end() and is reported as missing the key.
    const auto it = j.is_object() ? j.find("accessCode") : j.end();
    if (!j.is_object() || it == j.end()) {
        engine::Log::Warning("AccessCode: " + path + ": /accessCode: missing; the code is not taken from it");
        return std::nullopt;
    }
    // The type is tested first because get<std::string>() throws on a non-string; a bare number
    // such as 1234 is therefore refused, not converted.
    if (!it->is_string() || !AccessCode::IsValid(it->get<std::string>())) {
        engine::Log::Warning("AccessCode: " + path +
                             ": /accessCode: not a string of four decimal digits; ignored");
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

bool AccessCode::IsValid(const std::string& code) {
    if (code.size() != 4) return false;
    for (char c : code) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string AccessCode::Configured(const std::string& saveDir) {
    // getenv gives null only for an unset variable. One set to an empty string is reported as
    // invalid, and the file is tried next.
    if (const char* env = std::getenv(kEnvironmentVariable)) {
        if (IsValid(env)) return env;
        engine::Log::Warning(std::string("AccessCode: ") + kEnvironmentVariable +
                             ": not four decimal digits; ignored");
    }
    if (auto fromFile = FromFile(saveDir)) return *fromFile;
    return kDefault;
}

}  // namespace Korvane::DeveloperUtilities
