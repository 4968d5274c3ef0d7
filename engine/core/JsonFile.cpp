#include "engine/core/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string LoadError::ToString() const {
    std::string s = file;
    if (!place.empty()) s += ": " + place;
    return s + ": " + reason;
}

namespace {
// nlohmann reports a byte offset; designers want a line and a column.
std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out, LoadError& error) {
    out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!out.is_discarded()) return true;
    // Parse again with exceptions only to learn where and why it failed (cold path).
    try {
        const nlohmann::json again = nlohmann::json::parse(text, nullptr, true, true);
        (void)again;
    } catch (const nlohmann::json::parse_error& e) {
        error = {file, LineColumn(text, e.byte), "not valid JSON"};
        const std::string what = e.what();
        const size_t colon = what.rfind(": ");
        if (colon != std::string::npos) error.reason = "not valid JSON (" + what.substr(colon + 2) + ")";
        return false;
    }
    error = {file, "", "not valid JSON"};
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, LoadError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {path, "", "cannot be opened"};
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJsonText(buffer.str(), path, out, error);
}

}  // namespace engine
