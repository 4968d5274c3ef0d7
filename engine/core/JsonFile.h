#pragma once
// Reading JSON data files (comments allowed) with errors that name the file and the line.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneLoader.h"

namespace engine {

// Reads and parses `path`. On failure `error` names the file, "line L, column C" and the reason.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, LoadError& error);
// Parses text; `file` is only used for the error.
bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out, LoadError& error);

}  // namespace engine
