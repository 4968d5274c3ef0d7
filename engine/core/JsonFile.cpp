/*
 * Turns JSON text into a data tree, or into an error with file, place and reason. ReadJsonFile
 * loads the whole file and hands it to ParseJsonText, which checks nesting depth before it parses.
 * Both the depth check and the parser's errors get their place from LineColumn. The excerpt
 * helpers shorten values for error texts.
 */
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

std::string JsonExcerpt(const nlohmann::json& value) {
    if (value.is_array()) return "a list of " + std::to_string(value.size());
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
    // The replace handler keeps dump from throwing on invalid UTF-8, so building an error text
    // does not itself fail.
    std::string s = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > kMaxQuotedValue) s = s.substr(0, kMaxQuotedValue) + "...";
    return s;
}

std::string ShortText(const std::string& text) {
    return text.size() > kMaxQuotedValue ? text.substr(0, kMaxQuotedValue) + "..." : text;
}

std::string TooDeepAt(const std::string& text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the escaped character, so that \" does not end the string early and
                // expose its brackets to the count.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            // An unterminated comment is left for the parser to report.
            if (end == std::string::npos) return {};
            // Lands on the closing '/', and the loop's own increment moves past it.
            i = end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return LineColumn(text, i + 1);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out, LoadError& error) {
    // Must come before the parse, so that no overly deep tree is ever built.
    if (const std::string at = TooDeepAt(text); !at.empty()) {
        error = {file, at, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        out = nullptr;
        return false;
    }
    // Without exceptions, a syntax error shows up as a discarded value, which stays in `out` when
    // this returns false.
    out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!out.is_discarded()) return true;
    // Parse again with exceptions only to learn where and why it failed (cold path).
    try {
        const nlohmann::json again = nlohmann::json::parse(text, nullptr, true, true);
        (void)again;
    } catch (const nlohmann::json::parse_error& e) {
        error = {file, LineColumn(text, e.byte), "not valid JSON"};
        const std::string what = e.what();
        // Keeps only the text after the last ": " of the parser's message, since file and place
        // are already in the error.
        const size_t colon = what.rfind(": ");
        if (colon != std::string::npos) error.reason = "not valid JSON (" + what.substr(colon + 2) + ")";
        return false;
    }
    error = {file, "", "not valid JSON"};
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, LoadError& error) {
    // Binary mode leaves line endings untouched, so reported positions match the bytes on disk.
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
