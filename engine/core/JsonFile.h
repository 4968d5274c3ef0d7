#pragma once
// Reading JSON data files (comments allowed) with errors that name the file and the line.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneLoader.h"

namespace engine {

// Nesting deeper than this (objects and lists inside one another) is refused: everything that walks a data tree
// recurses, and the shipped files nest fewer than 20 levels.
inline constexpr int kMaxJsonDepth = 128;
// Error texts quote at most this many characters of a bad value.
inline constexpr size_t kMaxQuotedValue = 48;

// A short quotation of a value for an error text: scalars as written (cut with "..."), lists and objects by size.
std::string JsonExcerpt(const nlohmann::json& value);
// `text` cut to kMaxQuotedValue characters (with "..."), control characters shown as '?', for names and keys
// quoted in errors.
std::string ShortText(const std::string& text);
// Where `text` first nests deeper than kMaxJsonDepth ("line L, column C"), or "" when it does not (strings and
// comments are skipped).
std::string TooDeepAt(const std::string& text);

// Reads and parses `path`. On failure `error` names the file, "line L, column C" and the reason.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, LoadError& error);
// Parses text; `file` is only used for the error.
bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out, LoadError& error);

}  // namespace engine
